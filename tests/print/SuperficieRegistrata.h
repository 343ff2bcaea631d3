#pragma once
// A print surface that records what a printout writes, for tests: lines with their place and size,
// pictures, new sheets, the ladder call, and the end of the job. It can be told to fail at a call.
#include <string>
#include <vector>

#include "print/SuperficieStampa.h"

namespace parvela::test {

class SuperficieRegistrata : public stampa::SuperficieStampa {
public:
    struct Voce {
        std::string tipo;  // "testo", "immagine", "foglio", "ladder"
        int x = 0, y = 0, punti = 0, foglio = 1;
        std::string testo;
        int altezza = 0;
    };

    int altezza = 16000, larghezza = 11000;
    int riga = 200;        // one line at every size, to keep the arithmetic readable
    int guastoAlla = -1;   // the call that throws, counted from 0
    std::vector<Voce> voci;
    int fogli = 1;
    int retiLadder = 0;  // the networks the ladder printout tells it printed
    bool chiuso = false, annullato = false;
    stampa::SceltaLadderStampa ladder;

    int AltezzaFoglio() const override { return altezza; }
    int LarghezzaFoglio() const override { return larghezza; }
    int FoglioCorrente() const override { return fogli; }
    int AltezzaRiga(int) const override { return riga; }
    int LarghezzaCarattere(int punti) const override { return punti * 12; }
    void Testo(int x, int y, int punti, const std::string& t) override { Aggiungi({"testo", x, y, punti, fogli, t, 0}); }
    void Immagine(int x, int y, const stampa::ImmagineStampa& i) override {
        Aggiungi({"immagine", x, y, 0, fogli, {}, i.altezza});
    }
    void NuovoFoglio() override {
        Aggiungi({"foglio", 0, 0, 0, 0, {}, 0});
        ++fogli;
    }
    int Ladder(const stampa::SceltaLadderStampa& s, int y, int& numeroFoglio) override {
        Aggiungi({"ladder", 0, y, 0, fogli, {}, 0});
        ladder = s;
        for (int n = 0; n < retiLadder && s.passo; ++n) s.passo(true);
        ++numeroFoglio;
        return y;
    }
    void Chiudi() override { chiuso = true; }
    void Annulla() override { annullato = true; }

    std::vector<std::string> Testi() const {
        std::vector<std::string> t;
        for (const Voce& v : voci)
            if (v.tipo == "testo") t.push_back(v.testo);
        return t;
    }

private:
    void Aggiungi(Voce v) {
        if (int(voci.size()) == guastoAlla) throw stampa::ErroreStampa(comune::kMsgFoglioRifiutato);
        v.foglio = fogli;
        voci.push_back(std::move(v));
    }
};

}  // namespace parvela::test
