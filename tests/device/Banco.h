#pragma once
// Test bench: a simulated terminal on a pty, the serial line pointed at it, a recording transfer
// view and a fast clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "device/DebugValori.h"
#include "device/PortaTerminale.h"
#include "device/SessioneDebug.h"
#include "device/Tempo.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/SettingsStore.h"
#include "support/TempFolder.h"
#include "device/Trasmissione.h"
#include "platform/SerialLine.h"
#include "sim/OrologioDelSimulatore.h"
#include "sim/SimTerminale.h"

namespace parvela::test {

class VistaRegistrata : public device::VistaTrasferimento {
public:
    std::vector<std::string> stati;
    std::string info[5];
    std::string porta, percentuale, titolo;
    int barraMax = 0, barraVal = 0;

    void Titolo(const std::string& t) override { titolo = t; }
    // When each state was shown and when the window went, on the program's clock.
    std::vector<double> tempiStati;
    double tempoChiusura = -1;
    std::function<void(const std::string&)> alloStato;  // told each state as it is shown
    void Stato(const std::string& s) override {
        stati.push_back(s);
        tempiStati.push_back(platform::NowMs());
        if (alloStato) alloStato(s);
    }
    void Mostra(bool si) override {
        if (!si) tempoChiusura = platform::NowMs();
    }
    void Porta(const std::string& p) override { porta = p; }
    std::string dettaglio;  // the detail line shown now
    void Dettaglio(const std::string& d) override { dettaglio = d; }
    void Info(int i, const std::string& t) override { if (i >= 0 && i < 5) info[i] = t; }
    void Barra(int, int mx, int v) override { barraMax = mx; barraVal = v; }
    std::vector<std::string> percentuali;  // every percentage shown, in order
    void Percentuale(const std::string& p) override {
        percentuale = p;
        percentuali.push_back(p);
    }
};

// What a simulated terminal holds over [da, a), 0xFF where nothing is written.
inline std::vector<uint8_t> MemoriaTerminale(const sim::SimTerminale& t, uint32_t da, uint32_t a) {
    const auto m = t.memoria();
    std::vector<uint8_t> v;
    for (uint32_t x = da; x < a; ++x) v.push_back(m.count(x) ? m.at(x) : 0xFF);
    return v;
}

// The reset wire: a rising DTR or RTS edge restarts the chip's boot loader.
inline bool FiloDiReset(const platform::SerialLine::EventoLinea& e) {
    using Tipo = platform::SerialLine::EventoLinea::Tipo;
    return (e.tipo == Tipo::Dtr || e.tipo == Tipo::Rts) && e.valore;
}

class Banco : public ::testing::Test {
protected:
    explicit Banco(sim::SimTerminale::Modo modo = sim::SimTerminale::Modo::Terminale,
                   sim::SimTerminale::Famiglia fam = sim::SimTerminale::Famiglia::H8S)
        : sim(modo, fam) {
        avvisi.messaggi.clear();
        percorso = sim.percorso();
        // Port 1 is the simulator; every other port number names a device that does not exist.
        platform::SetSettingsFile(conf / "settings.ini");
        platform::SaveSetting("Porte", "COM1", percorso);
        for (int n = 2; n <= 9; ++n) platform::SaveSetting("Porte", "COM" + std::to_string(n), "/nonexistent/tty" + std::to_string(n));
        device::AzzeraTrasmissione();
        device::Tempo::ImpostaScala(0.1);
        porta.setOsservatore([this](const platform::SerialLine::EventoLinea& e) {
            if (FiloDiReset(e)) sim.reset();
            if (e.tipo == platform::SerialLine::EventoLinea::Tipo::Rts) sim.rts(e.valore);
        });
    }
    // Puts `chip` on port 1 in the simulator's place, its boot loader restarted by the reset wire, for
    // a run against a chip of its own; the messages emptied.
    void CollegaChip(sim::SimTerminale& chip) {
        platform::SaveSetting("Porte", "COM1", chip.percorso());
        porta.setOsservatore([&chip](const platform::SerialLine::EventoLinea& e) {
            if (FiloDiReset(e)) chip.reset();
        });
        avvisi.messaggi.clear();
    }
    // The next case of a table: the simulator restarted with its block counters cleared and `guasti`
    // set, the messages and the transfer's result emptied.
    void NuovoCaso(const sim::SimTerminale::Guasti& guasti) {
        sim.reset();
        sim.azzeraContatori();
        sim.impostaGuasti(guasti);
        avvisi.messaggi.clear();
        device::AzzeraTrasmissione();
    }
    ~Banco() override {
        // A reply a test left on its way is not the next test's, whose terminal may get the same device name.
        if (!porta.lastDevice().empty()) device::PrendiRispostaLasciata(porta.lastDevice());
        platform::SetSettingsFile({});
        platform::HiResTimer::Instance().SetCounterSource({});
        device::Tempo::ImpostaScala(1.0);
    }
    // A time-out must not decide a test the simulator answers: its clock stands still (waits end at
    // once), however late a loaded machine lets the simulator reply.
    static void FermaOrologio() { platform::HiResTimer::Instance().SetCounterSource([] { return int64_t{0}; }); }
    static void OrologioReale() { platform::HiResTimer::Instance().SetCounterSource({}); }
    device::ContestoTx Ctx() { return device::ContestoTx{porta, vista, term, opz}; }
    // A debugger or on-line session left once its request went unanswered in its wait (the window
    // closed, its port with it), on a terminal whose reply to that request comes `tardaMs` late (real
    // time: past the wait, well within the time a late reply can still take).
    using TipoScambio = device::debug::ScambioMemoria::Tipo;
    void LasciaSessione(TipoScambio tipo, int tardaMs = 300) {
        sim.abilitaMemoria();
        sim.impostaGuastiMemoria({.tarda = sim.richiesteMemoria() + 1, .tardaMs = tardaMs});
        porta.setPortNumber(1);
        ASSERT_TRUE(porta.setSettings("19200,N,8,1"));
        ASSERT_EQ(porta.open(), platform::SerialLine::Esito::Ok);
        using device::debug::DebugWidth;
        const std::string frame = tipo == TipoScambio::Scrittura ? device::debug::RichiestaScrittura("0001", DebugWidth::Word, 5, false)
                                                         : device::debug::RichiestaLettura("0001", DebugWidth::Word, false);
        device::debug::ScambioMemoria s(porta);
        ASSERT_TRUE(s.Avvia(tipo, frame, device::Tempo::AdessoMs(), false));
        while (s.InAttesa()) {
            s.Avanza(device::Tempo::AdessoMs());
            porta.waitReadable(1);
        }
        ASSERT_FALSE(s.Risposto());
        s.Lascia(device::Tempo::AdessoMs());
        porta.close();
    }

    TempFolder conf;
    platform::RecordingMessageSink avvisi;
    sim::SimTerminale sim;
    std::string percorso;
    platform::SerialLine porta;
    VistaRegistrata vista;
    device::TerminaleTx term;
    device::OpzioniTx opz;
};

}  // namespace parvela::test
