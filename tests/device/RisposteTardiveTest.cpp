// Replies that come after their wait. A reply bears no mark of the request it answers, so the
// debugger and the on-line mode must never take a late one for a later request's: each word shows
// its own value or none. The clock runs ten times fast; the delays are the terminal's, in protocol
// time: within the wait, past it, past twice it (the debugger's, then the on-line mode's), and far past it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "common/OffsetLingua.h"
#include "device/LadderOnline.h"
#include "device/SessioneDebug.h"
#include "ladder/TabellaIstruzioni.h"
#include "platform/MessageSink.h"
#include "platform/SerialLine.h"
#include "platform/SettingsStore.h"
#include "sim/SimTerminale.h"
#include "support/OraReale.h"
#include "support/TempFolder.h"

using namespace parvela::device::debug;
using parvela::platform::SerialLine;
using parvela::sim::SimTerminale;

namespace {

constexpr int kVelocita = 10;
constexpr int kRitardiTardivi[] = {900, 1200, 1700, 2500, 3500, 5000};

int64_t OraVeloce() { return parvela::test::OraRealeMs() * kVelocita; }

struct RisposteTardive : ::testing::Test {
    SimTerminale sim;
    parvela::test::TempFolder conf;
    parvela::platform::RecordingMessageSink messaggi;
    SerialLine porta;
    int lingua = 0;

    void SetUp() override {
        lingua = parvela::comune::OffsetLingua();
        parvela::comune::ImpostaOffsetLingua(10000);
        parvela::platform::SetSettingsFile(conf / "settings.ini");
        parvela::platform::SaveSetting("Porte", "COM1", sim.percorso());
        sim.abilitaMemoria();
        sim.impostaParola(1, 111);
        sim.impostaParola(2, 222);
        sim.impostaParola(3, 333);
        sim.impostaParola(12001, 0x0002);  // FLAG_17 on
        sim.impostaParola(12002, 0x0000);  // FLAG_33 off
    }
    void TearDown() override {
        parvela::platform::SetSettingsFile({});
        parvela::comune::ImpostaOffsetLingua(lingua);
    }
    // Until the exchange in flight may move on: a reply come, or its time-out near on the
    // exchanges' clock, which runs kVelocita times fast.
    void AttendiLinea(ScambioMemoria& s) {
        porta.waitReadable(std::clamp<int>(int(s.MsAllaScadenza(OraVeloce()) / kVelocita), 1, 5));
    }
    // One step of the poll as the window's timer takes it: a new cycle, or the exchange moved on.
    void Passo(PollDebugger& poll) {
        if (!poll.InCorso()) poll.Ciclo();
        else if (!poll.Avanza()) AttendiLinea(poll.Scambio());
    }
    // The poll's three lines, DATA_1 to DATA_3, whose words hold 111, 222 and 333.
    static void TreParole(PollDebugger& poll) {
        LineaDebug l;
        for (const char* op : {"DATA_1", "DATA_2", "DATA_3"}) {
            l.operando = op;
            poll.linee.push_back(l);
        }
    }
    // Every reply `ms` late, or only the next one (those after it waiting their turn behind it); the
    // port opened afresh.
    void Tardi(bool tutte, int ms) {
        porta.close();
        SimTerminale::Guasti g;
        SimTerminale::GuastiMemoria gm;
        if (tutte) {
            g.ritardoMs = ms / kVelocita;
        } else {
            gm.tarda = sim.richiesteMemoria() + 1;
            gm.tardaMs = ms / kVelocita;
        }
        sim.impostaGuasti(g);
        sim.impostaGuastiMemoria(gm);
        porta.setPortNumber(1);
        ASSERT_TRUE(porta.setSettings("19200,N,8,1"));
        ASSERT_EQ(porta.open(), SerialLine::Esito::Ok);
        messaggi.messaggi.clear();
    }
    static std::string Caso(bool tutte, int ms) {
        return std::string(tutte ? "every reply " : "one reply ") + std::to_string(ms) + " ms late";
    }
};

TEST_F(RisposteTardive, DebuggerShowsEachWordItsOwnValueOrNone) {
    for (const bool tutte : {false, true}) {
        for (const int ms : kRitardiTardivi) {
            SCOPED_TRACE(Caso(tutte, ms));
            ASSERT_NO_FATAL_FAILURE(Tardi(tutte, ms));
            PollDebugger::Ganci g;
            g.oraMs = OraVeloce;
            PollDebugger poll(porta, {}, g);
            TreParole(poll);
            const double propri[] = {111, 222, 333};
            bool visti[3] = {};
            auto tuttiVisti = [&] { return visti[0] && visti[1] && visti[2]; };
            const int64_t limite = parvela::test::OraRealeMs() + 5000;
            while (!poll.Fermo() && parvela::test::OraRealeMs() < limite && !tuttiVisti()) {
                Passo(poll);
                for (int i = 0; i < 3; ++i) {
                    const double v = poll.linee[std::size_t(i)].valore;
                    ASSERT_TRUE(v == ValoreNessuno || v == propri[i]) << poll.linee[std::size_t(i)].operando << " shows " << v;
                    if (v == propri[i]) visti[i] = true;
                }
            }
            // Past the one late reply every word is read as ever. A terminal always late stops the
            // poll with its message, unless its replies came within the wait, each its own.
            if (tutte) {
                EXPECT_TRUE(poll.Fermo() || tuttiVisti());
            } else {
                EXPECT_TRUE(tuttiVisti());
            }
            // The cycle's last request may still be out: its reply, delayed as the next case says
            // if the terminal reads it late, would otherwise come in the next case's first wait.
            const int64_t fine = parvela::test::OraRealeMs() + 5000;
            while (poll.InCorso() && parvela::test::OraRealeMs() < fine)
                if (!poll.Avanza()) AttendiLinea(poll.Scambio());
        }
    }
}

// A reply that comes twice, the copy a moment behind it: the next request has gone out, and the
// copy comes with that request's own reply. No word ever shows another's value, and once the poll
// has gone round again every word shows its own.
TEST_F(RisposteTardive, DebuggerShowsNoWordAnothersValueAfterAReplyThatCameTwice) {
    ASSERT_NO_FATAL_FAILURE(Tardi(false, 0));
    SimTerminale::GuastiMemoria gm;
    gm.doppia = sim.richiesteMemoria() + 2;
    sim.impostaGuastiMemoria(gm);
    PollDebugger::Ganci g;
    g.oraMs = OraVeloce;
    PollDebugger poll(porta, {}, g);
    TreParole(poll);
    const double propri[] = {111, 222, 333};
    // Three rounds past the doubled reply.
    const int64_t limite = parvela::test::OraRealeMs() + 5000;
    while (!poll.Fermo() && parvela::test::OraRealeMs() < limite &&
           (poll.InCorso() || sim.richiesteMemoria() < gm.doppia + 9)) {
        Passo(poll);
        for (int i = 0; i < 3; ++i) {
            const double v = poll.linee[std::size_t(i)].valore;
            ASSERT_TRUE(v == ValoreNessuno || v == propri[i]) << poll.linee[std::size_t(i)].operando << " shows " << v;
        }
    }
    ASSERT_FALSE(poll.Fermo());
    ASSERT_GE(sim.richiesteMemoria(), gm.doppia + 9);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(poll.linee[std::size_t(i)].valore, propri[i]) << poll.linee[std::size_t(i)].operando;
}

TEST_F(RisposteTardive, OnlineModeShowsEachContactItsOwnState) {
    const auto istruzioni = parvela::ladder::CreaTabellaIstruzioni(false, false, 64);
    OpzioniOnline o;
    o.aree = parvela::catalogo::CalcolaAreeMemoria(false);
    auto flag = [](const char* op) {
        parvela::ladder::CComponente c;
        c.Strumento = 2;
        c.BitMap = 5;
        c.Indirizzo = op;
        return c;
    };
    for (const bool tutte : {false, true}) {
        for (const int ms : kRitardiTardivi) {
            SCOPED_TRACE(Caso(tutte, ms));
            ASSERT_NO_FATAL_FAILURE(Tardi(tutte, ms));
            MonitorOnline m(porta, o, istruzioni, OraVeloce);
            bool giusti = false;
            const int64_t limite = parvela::test::OraRealeMs() + 8000;
            while (!m.ChiamataCaduta() && parvela::test::OraRealeMs() < limite && !giusti) {
                ASSERT_TRUE(m.AvviaPassata({flag("FLAG_17"), flag("FLAG_33")}));
                while (!m.Avanza()) AttendiLinea(m.Scambio());
                ASSERT_EQ(m.Esiti().size(), 2u);
                const int acceso = m.Esiti()[0].immagine, spento = m.Esiti()[1].immagine;
                ASSERT_TRUE(acceso == 0 || acceso == 1) << "FLAG_17 drawn " << acceso;
                ASSERT_TRUE(spento == 0 || spento == 2) << "FLAG_33 drawn " << spento;
                giusti = acceso == 1 && spento == 2;
            }
            if (tutte) {
                EXPECT_TRUE(m.ChiamataCaduta() || giusti);
            } else {
                EXPECT_TRUE(giusti);
            }
        }
    }
}

}  // namespace
