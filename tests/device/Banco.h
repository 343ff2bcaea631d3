#pragma once
// Test bench: a simulated terminal on a pty, the serial line pointed at it, a recording transfer
// view and a fast clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/Tempo.h"
#include "device/Trasmissione.h"
#include "platform/SerialLine.h"
#include "sim/SimTerminale.h"

namespace parvela::test {

class VistaRegistrata : public tx::VistaTrasferimento {
public:
    std::vector<std::string> stati;
    std::vector<tx::Avviso> avvisi;
    std::string info[5];
    std::string porta, percentuale, titolo;
    int barraMax = 0, barraVal = 0;
    int risposta = 6;  // answer to Yes/No questions

    void Titolo(const std::string& t) override { titolo = t; }
    void Stato(const std::string& s) override { stati.push_back(s); }
    void Porta(const std::string& p) override { porta = p; }
    void Info(int i, const std::string& t) override { if (i >= 0 && i < 5) info[i] = t; }
    void Barra(int, int mx, int v) override { barraMax = mx; barraVal = v; }
    void Percentuale(const std::string& p) override { percentuale = p; }
    int Messaggio(const tx::Avviso& a) override {
        avvisi.push_back(a);
        return (a.stile & 4) ? risposta : 1;
    }
    std::vector<int> idAvvisi() const {
        std::vector<int> v;
        for (auto& a : avvisi)
            if (!a.ids.empty()) v.push_back(a.ids.front());
        return v;
    }
};

class Banco : public ::testing::Test {
protected:
    explicit Banco(sim::SimTerminale::Modo modo = sim::SimTerminale::Modo::Terminale,
                   sim::SimTerminale::Famiglia fam = sim::SimTerminale::Famiglia::H8S)
        : sim(modo, fam) {
        percorso = sim.percorso();
        const std::string p = percorso;
        SerialLine::setRisolutorePorta([p](int n) { return n == 1 ? p : std::string("/nonexistent/tty") + std::to_string(n); });
        tx::AzzeraTrasmissione();
        tx::Tempo::ImpostaScala(0.05);
        porta.setOsservatore([this](const SerialLine::EventoLinea& e) {
            // The reset wire: a rising DTR or RTS edge restarts the chip's boot loader.
            if ((e.tipo == SerialLine::EventoLinea::Tipo::Dtr || e.tipo == SerialLine::EventoLinea::Tipo::Rts) && e.valore)
                sim.reset();
        });
    }
    ~Banco() override {
        SerialLine::setRisolutorePorta({});
        tx::Tempo::ImpostaScala(1.0);
    }
    tx::ContestoTx Ctx() { return tx::ContestoTx{porta, vista, term, opz}; }

    sim::SimTerminale sim;
    std::string percorso;
    SerialLine porta;
    VistaRegistrata vista;
    tx::TerminaleTx term;
    tx::OpzioniTx opz;
};

}  // namespace parvela::test
