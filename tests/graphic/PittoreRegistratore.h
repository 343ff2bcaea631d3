/*
 * Turns drawing calls into lines of text instead of pixels, so a test can compare what was drawn
 * and in what order. The drawing overrides hand a name, their integers and a colour to one
 * formatter, which appends the line to a public list. Nothing here empties that list, so a reused
 * recorder keeps its earlier calls.
 */
#pragma once
// A painter that records its calls, one line each, for tests of what a routine draws per object kind.
#include <sstream>
#include <string>
#include <vector>

#include "graphic/draw/Pittore.h"

namespace parvela::grafico {

class PittoreRegistratore : public Pittore {
public:
    std::vector<std::string> chiamate;

    int Larghezza() const override { return 4096; }
    int Altezza() const override { return 4096; }
    void Pulisci(ColoreRGB c) override { Scrivi("Pulisci", {}, c); }
    void Blocco(int l, int t, int r, int b, ColoreRGB c) override { Scrivi("Blocco", {l, t, r, b}, c); }
    void Contorno(int l, int t, int r, int b, ColoreRGB c) override { Scrivi("Contorno", {l, t, r, b}, c); }
    // The fill flag is recorded in the name, not among the numbers, so filled and outlined shapes
    // are looked up separately.
    void RettangoloArrotondato(int l, int t, int r, int b, int al, int aa, ColoreRGB c, bool pieno) override {
        Scrivi(pieno ? "ArrotondatoPieno" : "Arrotondato", {l, t, r, b, al, aa}, c);
    }
    void Linea(int x1, int y1, int x2, int y2, ColoreRGB c) override { Scrivi("Linea", {x1, y1, x2, y2}, c); }
    void Arco(int l, int t, int r, int b, int xa, int ya, int xb, int yb, ColoreRGB c, bool pieno) override {
        Scrivi(pieno ? "Settore" : "Arco", {l, t, r, b, xa, ya, xb, yb}, c);
    }
    void Riempi(int x, int y, ColoreRGB c) override { Scrivi("Riempi", {x, y}, c); }
    // The image is not recorded, so two prints differing only in their picture give the same line;
    // the operation is the last number before the constant #0.
    void Stampa(int l, int t, int r, int b, const QImage&, OperazioneRaster op) override {
        Scrivi("Stampa", {l, t, r, b, static_cast<int>(op)}, 0);
    }
    void ContornoXor(int l, int t, int r, int b) override { Scrivi("ContornoXor", {l, t, r, b}, 0); }
    void Punto(int x, int y, ColoreRGB c) override { Scrivi("Punto", {x, y}, c); }

    // The calls whose text starts with `nome`.
    std::vector<std::string> Di(const std::string& nome) const {
        std::vector<std::string> v;
        // The added space demands a whole name: "Contorno" does not also return "ContornoXor"
        // lines. Even a call without numbers has that space, before its #.
        for (const auto& s : chiamate)
            if (s.rfind(nome + " ", 0) == 0) v.push_back(s);
        return v;
    }

private:
    void Scrivi(const char* nome, std::initializer_list<int> valori, ColoreRGB c) {
        std::ostringstream o;
        o << nome;
        for (int v : valori) o << ' ' << v;
        // Hex is switched on only after the coordinates, which stay decimal: Blocco(1, 2, 30, 40,
        // 0xFF) gives "Blocco 1 2 30 40 #ff", without leading zeros.
        o << " #" << std::hex << c;
        chiamate.push_back(o.str());
    }
};

}  // namespace parvela::grafico
