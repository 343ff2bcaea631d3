// Replies that come after their wait. A reply bears no mark of the request it answers, so the
// debugger and the on-line mode must never take a late one for a later request's: each word shows
// its own value or none. The clock runs ten times fast; the delays are the terminal's, in protocol
// time: within the wait, past it, past twice it (the debugger's, then the on-line mode's), and far past it.
// The farthest stays 200 ms (real time) inside the 6 s a late reply may take: a reply later than that is
// one no exchange can tell from the next request's. The clock stands still while the terminal has a
// request or a due reply in hand, so a loaded machine that holds the terminal back moves no reply past
// its wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "Banco.h"
#include "common/OffsetLingua.h"
#include "device/Frame.h"
#include "device/LadderOnline.h"
#include "device/PortaTerminale.h"
#include "device/SessioneDebug.h"
#include "ladder/TabellaIstruzioni.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/SerialLine.h"
#include "platform/SettingsStore.h"
#include "sim/Lontani.h"
#include "sim/SimTerminale.h"
#include "support/OraReale.h"
#include "support/TempFolder.h"

using namespace parvela::device::debug;
using parvela::platform::SerialLine;
using parvela::sim::SimTerminale;

namespace {

constexpr int kVelocita = 10;
constexpr int kRitardiTardivi[] = {900, 1200, 1700, 2500, 3500, int(parvela::device::kRispostaTardivaMs) - 200 * kVelocita};

// The exchanges' clock: the terminal's (it stands still while the terminal works), or ten times real
// time for a terminal left on real time.
std::atomic<bool> g_sulTerminale{false};
int64_t OraVeloce() {
    return g_sulTerminale ? static_cast<int64_t>(parvela::platform::NowMs()) : parvela::test::OraRealeMs() * kVelocita;
}

// A contact of the on-line mode's pass on a flag.
parvela::ladder::CComponente flag(const char* operando) {
    parvela::ladder::CComponente c;
    c.Strumento = 2;
    c.BitMap = 5;
    c.Indirizzo = operando;
    return c;
}

struct RisposteTardive : ::testing::Test {
    SimTerminale sim;
    parvela::test::TempFolder conf;
    parvela::platform::RecordingMessageSink messaggi;
    SerialLine porta;
    int lingua = 0;
    std::optional<parvela::test::OrologioDelSimulatore> orologio;

    void SetUp() override {
        lingua = parvela::comune::OffsetLingua();
        parvela::comune::ImpostaOffsetLingua(10000);
        parvela::platform::SetSettingsFile(conf / "settings.ini");
        parvela::platform::SaveSetting("Porte", "COM1", sim.percorso());
        // A read an earlier test's session left unanswered on a line of the same name (the names of
        // pseudo-terminals come round again) is no concern of this test's clocks, which may stand still.
        (void)parvela::device::PrendiRispostaLasciata(sim.percorso());
        sim.abilitaMemoria();
        sim.impostaParola(1, 111);
        sim.impostaParola(2, 222);
        sim.impostaParola(3, 333);
        sim.impostaParola(12001, 0x0002);  // FLAG_17 on
        sim.impostaParola(12002, 0x0000);  // FLAG_33 off
        orologio.emplace(sim, kVelocita);
        g_sulTerminale = true;
    }
    // The terminal's replies in real time, against a clock of the test's own or a terminal of its own.
    void SuTempoReale() {
        g_sulTerminale = false;
        orologio.reset();
    }
    void TearDown() override {
        SuTempoReale();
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
    // One step of the poll, after which no word may show another word's value: its own, or none yet.
    void PassoProprio(PollDebugger& poll, const std::string& fatti = {}) {
        Passo(poll);
        for (int i = 0; i < 3; ++i) {
            const double v = poll.linee[std::size_t(i)].valore;
            ASSERT_TRUE(v == ValoreNessuno || v == kPropri[i]) << poll.linee[std::size_t(i)].operando << " shows " << v << fatti;
        }
    }
    // The poll's three lines, DATA_1 to DATA_3, whose words hold 111, 222 and 333.
    static constexpr double kPropri[] = {111, 222, 333};
    static void TreParole(PollDebugger& poll) {
        LineaDebug l;
        for (const char* op : {"DATA_1", "DATA_2", "DATA_3"}) {
            l.operando = op;
            poll.linee.push_back(l);
        }
    }
    // The poll run for two whole cycles (within `msMax`), no word showing another's value at any
    // step; then each shows its own.
    void DueCicliPropri(PollDebugger& poll, int msMax) {
        const int64_t limite = parvela::test::OraRealeMs() + msMax;
        while (!poll.Fermo() && parvela::test::OraRealeMs() < limite && poll.CicliCompiuti() < 2) {
            ASSERT_NO_FATAL_FAILURE(PassoProprio(poll));
        }
        ASSERT_EQ(poll.CicliCompiuti(), 2);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(poll.linee[std::size_t(i)].valore, kPropri[i]) << poll.linee[std::size_t(i)].operando;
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
            bool visti[3] = {};
            auto tuttiVisti = [&] { return visti[0] && visti[1] && visti[2]; };
            const int64_t limite = parvela::test::OraRealeMs() + 5000;
            while (!poll.Fermo() && parvela::test::OraRealeMs() < limite && !tuttiVisti()) {
                ASSERT_NO_FATAL_FAILURE(PassoProprio(poll));
                for (int i = 0; i < 3; ++i) visti[i] = visti[i] || poll.linee[std::size_t(i)].valore == kPropri[i];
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
    // Three rounds past the doubled reply.
    const int64_t limite = parvela::test::OraRealeMs() + 5000;
    while (!poll.Fermo() && parvela::test::OraRealeMs() < limite &&
           (poll.InCorso() || sim.richiesteMemoria() < gm.doppia + 9)) {
        ASSERT_NO_FATAL_FAILURE(PassoProprio(poll));
    }
    ASSERT_FALSE(poll.Fermo());
    ASSERT_GE(sim.richiesteMemoria(), gm.doppia + 9);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(poll.linee[std::size_t(i)].valore, kPropri[i]) << poll.linee[std::size_t(i)].operando;
}

// A reply that comes twice, the copy in a write of its own a moment behind it, in before the next
// request goes out: that copy is dropped with the input before it, never taken for the next word's.
TEST_F(RisposteTardive, DebuggerDropsACopyComeBeforeTheNextRequest) {
    ASSERT_NO_FATAL_FAILURE(Tardi(false, 0));
    SimTerminale::GuastiMemoria gm;
    gm.ripetuta = sim.richiesteMemoria() + 1;
    gm.ripetutaMs = 20;
    // The next word's own reply comes well after the copy, so a copy taken would be read alone.
    gm.tarda = gm.ripetuta + 1;
    gm.tardaMs = 40;
    sim.impostaGuastiMemoria(gm);
    PollDebugger::Ganci g;
    g.oraMs = OraVeloce;
    PollDebugger poll(porta, {}, g);
    TreParole(poll);
    // The first reply judged, the next request waits until the copy is in (a loaded machine can hold
    // the simulator's write back for half a second and more). The terminal's clock moves as it is read.
    bool primo = true;
    poll.Scambio().traccia = [&](const ScambioMemoria::Tempi&) {
        for (int i = 0; primo && i < 5000 && porta.bytesWaiting() == 0; ++i) {
            OraVeloce();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (primo) {
            EXPECT_GT(porta.bytesWaiting(), 0) << "the copy never came before the next request";
        }
        primo = false;
    };
    ASSERT_NO_FATAL_FAILURE(DueCicliPropri(poll, 15000));
    ASSERT_FALSE(primo);
}

// Noise that holds an end mark (a CR, an ETX) come alone ahead of the reply: no frame began before
// it, so the reply may still come, and is this request's answer, never the next one's.
TEST_F(RisposteTardive, DebuggerTakesNoNoiseForTheEndOfAReply) {
    for (const std::string& rumore : {std::string("\r"), std::string("\x03"), std::string("x\r\n"), std::string()}) {
        SCOPED_TRACE(rumore.empty() ? std::string("our request echoed") : parvela::device::TestoLeggibile(rumore));
        ASSERT_NO_FATAL_FAILURE(Tardi(false, 0));
        SimTerminale::GuastiMemoria gm;
        gm.preceduta = sim.richiesteMemoria() + 1;
        gm.precedutaDa = rumore;
        gm.precedutaMs = 20;
        // The next word's own reply well after it, so that a reply taken late would be read alone.
        gm.tarda = gm.preceduta + 1;
        gm.tardaMs = 40;
        sim.impostaGuastiMemoria(gm);
        PollDebugger::Ganci g;
        g.oraMs = OraVeloce;
        PollDebugger poll(porta, {}, g);
        TreParole(poll);
        ASSERT_NO_FATAL_FAILURE(DueCicliPropri(poll, 5000));
    }
}

TEST_F(RisposteTardive, OnlineModeShowsEachContactItsOwnState) {
    const auto istruzioni = parvela::ladder::CreaTabellaIstruzioni(false, false, 64);
    OpzioniOnline o;
    o.aree = parvela::catalogo::CalcolaAreeMemoria(false);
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

// The on-line mode's reads meet what the debugger's do: a reply that came twice, its copy ahead of
// the next read's own reply; noise with an end mark, or our own request come back, ahead of the
// reply. No contact is drawn in a state it does not have, and the reply behind the noise or the echo
// is the read's answer.
TEST_F(RisposteTardive, OnlineModeTakesNoCopyNoiseOrEchoForAReply) {
    const auto istruzioni = parvela::ladder::CreaTabellaIstruzioni(false, false, 64);
    OpzioniOnline o;
    o.aree = parvela::catalogo::CalcolaAreeMemoria(false);
    struct Caso {
        const char* nome;
        bool doppia;
        std::string rumore;
    };
    const Caso casi[] = {{"the first reply twice", true, ""},
                         {"our request echoed", false, ""},
                         {"a stray CR", false, "\r"},
                         {"a stray ETX", false, "\x03"},
                         {"noise ending in CR LF", false, "x\r\n"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(Tardi(false, 0));
        SimTerminale::GuastiMemoria gm;
        if (c.doppia) {
            gm.doppia = sim.richiesteMemoria() + 1;
        } else {
            gm.preceduta = sim.richiesteMemoria() + 1;
            gm.precedutaDa = c.rumore;
            gm.precedutaMs = 20;
        }
        sim.impostaGuastiMemoria(gm);
        MonitorOnline m(porta, o, istruzioni, OraVeloce);
        for (int passata = 0; passata < 3; ++passata) {
            ASSERT_TRUE(m.AvviaPassata({flag("FLAG_17"), flag("FLAG_33")}));
            while (!m.Avanza()) AttendiLinea(m.Scambio());
            ASSERT_EQ(m.Esiti().size(), 2u);
            const int acceso = m.Esiti()[0].immagine, spento = m.Esiti()[1].immagine;
            ASSERT_TRUE(acceso == 0 || acceso == 1) << "FLAG_17 drawn " << acceso << " in pass " << passata;
            ASSERT_TRUE(spento == 0 || spento == 2) << "FLAG_33 drawn " << spento << " in pass " << passata;
            // Behind noise or an echo the reply came in time: it is the answer at once.
            if (!c.doppia || passata > 0) {
                EXPECT_EQ(acceso, 1) << "pass " << passata;
                EXPECT_EQ(spento, 2) << "pass " << passata;
            }
        }
        EXPECT_FALSE(m.ChiamataCaduta());
    }
}

// A stray for another word taken as a line's value, its own reply come after it: the exchange that
// meets a second reply withdraws the value, and the log, which keeps what the screen showed only a
// moment, records that line's read as without value, never with the other word's.
TEST_F(RisposteTardive, TheLogRecordsAWithdrawnValueAsNone) {
    using GM = SimTerminale::GuastiMemoria;
    ASSERT_NO_FATAL_FAILURE(Tardi(false, 0));
    for (int volta = 0; volta < 4; ++volta) {
        SCOPED_TRACE(volta);
        GM gm;
        gm.altroIndirizzo = sim.richiesteMemoria() + 2;  // DATA_2's read, DATA_3's word ahead of its own
        gm.altroMs = 30;
        // Or DATA_3's read meets DATA_2's own reply alone: only DATA_1's exchange finds the stray out.
        gm.altroStaccoMs = volta % 2 ? 20 : 0;
        sim.impostaGuastiMemoria(gm);
        parvela::test::TempFolder cartella;
        LogDebugger log;
        ASSERT_TRUE(log.Apri(cartella / "LogDebugger.txt"));
        PollDebugger::Ganci g;
        g.oraMs = OraVeloce;
        {
            PollDebugger poll(porta, {}, g);
            TreParole(poll);
            poll.log = &log;
            poll.scriviLog = true;
            const int64_t limite = parvela::test::OraRealeMs() + 8000;
            while (!poll.Fermo() && parvela::test::OraRealeMs() < limite && poll.CicliCompiuti() < 3) Passo(poll);
            ASSERT_EQ(poll.CicliCompiuti(), 3);
            const int64_t fine = parvela::test::OraRealeMs() + 5000;
            while (poll.InCorso() && parvela::test::OraRealeMs() < fine)
                if (!poll.Avanza()) AttendiLinea(poll.Scambio());
            poll.ChiudiLog();
        }
        log.Chiudi();
        const std::string testo = parvela::test::ReadFileBytes(cartella / "LogDebugger.txt");
        int record = 0, senza = 0;
        for (std::size_t da = 0, a; (a = testo.find("\r\n", da)) != std::string::npos; da = a + 2, ++record) {
            const std::string riga = testo.substr(da, a - da);
            const std::string operando = riga.substr(16, 12), valore = riga.substr(riga.size() - 12);
            const int i = operando.back() - '1';
            ASSERT_TRUE(i >= 0 && i < 3) << riga;
            senza += valore == "        ????";
            EXPECT_TRUE(valore == "        ????" || valore == LogDebugger::Destra12(std::to_string(int(kPropri[i])))) << riga;
        }
        EXPECT_EQ(record, 9) << testo;
        EXPECT_GE(senza, 1) << testo;
    }
}

// Replies sent astray in each way a line can: late by one request, come twice (with the next
// request's reply, or apart), after the next request's reply, cut at the end mark (that mark late, or
// never come), behind a valid reply for another word (in the same burst, or apart), behind our own
// request come back, of two words where one was asked. The debugger shows no word another's value
// and the on-line mode no contact a state it does not have, nor the link sound after a pass that read
// not every contact; past the fault every word is read as ever. The fault falls on the second request
// of each run.
TEST_F(RisposteTardive, RepliesGoneAstrayAreTakenForNoOtherWord) {
    using GM = SimTerminale::GuastiMemoria;
    struct Caso {
        const char* nome;
        int GM::*quale;
        int GM::*ms;  // none: the fault has no time of its own
        int valoreMs;  // real time
        // A value taken can be told a stray by the next exchange alone, and is withdrawn then.
        bool ritirata = false;
        int dopo = 0;  // a reply cut after this many bytes rather than at its end mark
        int stacco = 0;  // the reply after the faulty one's own this long behind it, apart
        // The lines read after the stray's until an exchange meets the reply that tells it one.
        int oltre = 0;
    };
    const Caso casi[] = {
        {"late by one request", &GM::tarda, &GM::tardaMs, 1200 / kVelocita},
        {"twice, with the next reply", &GM::doppia, nullptr, 0},
        {"twice, apart", &GM::ripetuta, &GM::ripetutaMs, 30},
        // Come alone after the next request went out, it is met only by the exchange after.
        {"after the next reply", &GM::scambiata, &GM::scambiataMs, 2, true},
        {"cut at its end mark, the mark late", &GM::tagliata, &GM::tagliataMs, 1200 / kVelocita},
        {"cut at its end mark for good", &GM::tagliata, &GM::tagliataMs, 0},
        {"in two pieces, the tail past the wait", &GM::tagliata, &GM::tagliataMs, 1200 / kVelocita, false, 3},
        {"in two pieces, the tail past a late reply's time", &GM::tagliata, &GM::tagliataMs, 7000 / kVelocita, false, 3},
        {"in two pieces, only its STX in time", &GM::tagliata, &GM::tagliataMs, 1200 / kVelocita, false, 1},
        {"behind a reply for another word, in one burst", &GM::altroIndirizzo, &GM::altroMs, 0},
        {"behind a reply for another word, apart", &GM::altroIndirizzo, &GM::altroMs, 30, true},
        {"behind a reply for another word, apart, the next reply apart from it", &GM::altroIndirizzo, &GM::altroMs, 30, true, 0, 20, 1},
        {"behind our own request", &GM::preceduta, &GM::precedutaMs, 20},
        {"a word more than asked", &GM::altraLunghezza, nullptr, 0},
    };
    const auto guasta = [&](const Caso& c) {
        ASSERT_NO_FATAL_FAILURE(Tardi(false, 0));
        GM gm;
        gm.*c.quale = sim.richiesteMemoria() + 2;
        if (c.ms) gm.*c.ms = c.valoreMs;
        gm.tagliataDopo = c.dopo;
        gm.altroStaccoMs = c.stacco;
        sim.impostaGuastiMemoria(gm);
        // FLAG_49 on: a reply for the word after FLAG_33's, taken for FLAG_33's, would draw it on.
        sim.impostaParola(12003, 0x0002);
    };
    const auto istruzioni = parvela::ladder::CreaTabellaIstruzioni(false, false, 64);
    OpzioniOnline o;
    o.aree = parvela::catalogo::CalcolaAreeMemoria(false);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(guasta(c));
        {
            PollDebugger::Ganci g;
            g.oraMs = OraVeloce;
            PollDebugger poll(porta, {}, g);
            TreParole(poll);
            const int64_t limite = parvela::test::OraRealeMs() + 8000;
            while (!poll.Fermo() && parvela::test::OraRealeMs() < limite && poll.CicliCompiuti() < 4) {
                if (!c.ritirata) {
                    ASSERT_NO_FATAL_FAILURE(PassoProprio(poll));
                    continue;
                }
                // A stray taken in time shows only until an exchange finds the reply behind it: the
                // next line's, or one later when the reply behind came alone.
                Passo(poll);
                for (int i = 0; i < 3; ++i) {
                    const double v = poll.linee[std::size_t(i)].valore;
                    ASSERT_TRUE(v == ValoreNessuno || v == kPropri[i] || (poll.LastPolledLine() - i + 3) % 3 <= c.oltre)
                        << poll.linee[std::size_t(i)].operando << " still shows " << v << " after line " << poll.LastPolledLine();
                }
            }
            ASSERT_EQ(poll.CicliCompiuti(), 4);
            for (int i = 0; i < 3; ++i) EXPECT_EQ(poll.linee[std::size_t(i)].valore, kPropri[i]) << poll.linee[std::size_t(i)].operando;
            const int64_t fine = parvela::test::OraRealeMs() + 5000;
            while (poll.InCorso() && parvela::test::OraRealeMs() < fine)
                if (!poll.Avanza()) AttendiLinea(poll.Scambio());
        }
        // A pass is shown as its last read ends: a stray one read further from its end is met by no
        // exchange of its own pass.
        if (c.oltre > 0) continue;
        ASSERT_NO_FATAL_FAILURE(guasta(c));
        MonitorOnline m(porta, o, istruzioni, OraVeloce);
        // Three words in a row, the fault on the middle one's read: the read behind it, in the same
        // pass, is the one that may find the stray out.
        for (int passata = 0; passata < 4; ++passata) {
            ASSERT_TRUE(m.AvviaPassata({flag("FLAG_17"), flag("FLAG_33"), flag("FLAG_49")}));
            while (!m.Avanza()) AttendiLinea(m.Scambio());
            ASSERT_EQ(m.Esiti().size(), 3u);
            const int acceso = m.Esiti()[0].immagine, spento = m.Esiti()[1].immagine, terzo = m.Esiti()[2].immagine;
            ASSERT_TRUE(acceso == 0 || acceso == 1) << "FLAG_17 drawn " << acceso << " in pass " << passata;
            ASSERT_TRUE(spento == 0 || spento == 2) << "FLAG_33 drawn " << spento << " in pass " << passata;
            ASSERT_TRUE(terzo == 0 || terzo == 1) << "FLAG_49 drawn " << terzo << " in pass " << passata;
            // A pass that read not every contact says the link is not sound.
            const bool giusti = acceso == 1 && spento == 2 && terzo == 1;
            EXPECT_EQ(m.LetturaOnlineOk(), giusti) << "pass " << passata;
            if (passata == 3) {
                EXPECT_TRUE(giusti) << acceso << spento << terzo;
            }
        }
        EXPECT_FALSE(m.ChiamataCaduta());
        const int64_t fine = parvela::test::OraRealeMs() + 5000;
        while (m.Scambio().Occupato() && parvela::test::OraRealeMs() < fine)
            if (!m.Scambio().Avanza(OraVeloce())) AttendiLinea(m.Scambio());
    }
}

// A session left while its unanswered read waits for its late reply (the debugger closed, on-line mode
// left) and the port opened again at once, by the same window or the other one, on a terminal that
// answers every request late: the reply of the read left behind comes after the new session's first
// request, and is no answer to it nor to any later one, which would each take the reply before theirs.
TEST_F(RisposteTardive, ASessionTakesNoLateReplyOfTheSessionBefore) {
    const auto istruzioni = parvela::ladder::CreaTabellaIstruzioni(false, false, 64);
    OpzioniOnline o;
    o.aree = parvela::catalogo::CalcolaAreeMemoria(false);
    for (const bool primoDebugger : {true, false}) {
        for (const bool poiDebugger : {true, false}) {
            SCOPED_TRACE(std::string(primoDebugger ? "debugger" : "on-line mode") + " then " +
                         (poiDebugger ? "debugger" : "on-line mode"));
            // The round before may have ended on a read told unanswered, whose late reply the line still
            // waited for: this round starts once that reply has come, and is dropped, or cannot come.
            if (const int64_t resta = parvela::device::PrendiRispostaLasciata(sim.percorso()); resta > 0) {
                // On the terminal's clock, which moves as the program's is read.
                for (const int64_t fine = OraVeloce() + resta; OraVeloce() < fine;) {
                    porta.waitReadable(5);
                    if (porta.isOpen()) (void)porta.readAll();
                }
            }
            // Past the first session's wait, so late that it comes within the next session's first.
            ASSERT_NO_FATAL_FAILURE(Tardi(true, (primoDebugger ? 800 : 1500) + 700));
            // The session is left once its read has gone unanswered in its wait (the user sees none).
            auto finoAlSilenzio = [this](ScambioMemoria& s, const std::function<bool()>& avanza) {
                const int64_t fine = OraVeloce() + (s.MsAllaScadenza(OraVeloce()) + 100);
                while (OraVeloce() < fine) {
                    ASSERT_FALSE(avanza());
                    AttendiLinea(s);
                }
            };
            // The debugger window keeps its poll when it closes, and hands the wait on; the ladder window
            // drops its monitor.
            std::unique_ptr<PollDebugger> chiuso;
            if (primoDebugger) {
                chiuso = std::make_unique<PollDebugger>(porta, PollDebugger::Opzioni{}, PollDebugger::Ganci{.oraMs = OraVeloce});
                PollDebugger& lasciato = *chiuso;
                TreParole(lasciato);
                lasciato.ImpostaPollLine(2);  // DATA_3: the next session reads DATA_1 first
                ASSERT_TRUE(lasciato.Tick());
                ASSERT_NO_FATAL_FAILURE(finoAlSilenzio(lasciato.Scambio(), [&] { return lasciato.Avanza(); }));
                lasciato.Scambio().Lascia(OraVeloce());
            } else {
                MonitorOnline lasciato(porta, o, istruzioni, OraVeloce);
                ASSERT_TRUE(lasciato.AvviaPassata({flag("FLAG_33")}));
                // Its pass ends with the wait, drawn plain; the read still holds the line.
                ASSERT_NO_FATAL_FAILURE(finoAlSilenzio(lasciato.Scambio(), [&] {
                    lasciato.Avanza();
                    return !lasciato.Scambio().Occupato();
                }));
            }
            porta.close();
            ASSERT_EQ(porta.open(), SerialLine::Esito::Ok);
            porta.discardInput();
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            // As in one session: no word shows another's value; a terminal always late past the wait
            // stops the poll, or ends on-line mode, with its message, and one late within it is read.
            const int64_t limite = parvela::test::OraRealeMs() + 5000;
            if (poiDebugger) {
                PollDebugger poll(porta, {}, {.oraMs = OraVeloce});
                TreParole(poll);
                int viste = 0;
                while (!poll.Fermo() && parvela::test::OraRealeMs() < limite && viste != 7) {
                    ASSERT_NO_FATAL_FAILURE(PassoProprio(poll));
                    for (int i = 0; i < 3; ++i)
                        if (poll.linee[std::size_t(i)].valore == kPropri[i]) viste |= 1 << i;
                }
                EXPECT_TRUE(poll.Fermo() || viste == 7);
                continue;
            }
            MonitorOnline m(porta, o, istruzioni, OraVeloce);
            bool giuste = false;
            while (!m.ChiamataCaduta() && parvela::test::OraRealeMs() < limite && !giuste) {
                ASSERT_TRUE(m.AvviaPassata({flag("FLAG_17"), flag("FLAG_33")}));
                while (!m.Avanza()) AttendiLinea(m.Scambio());
                const int acceso = m.Esiti()[0].immagine, spento = m.Esiti()[1].immagine;
                ASSERT_TRUE(acceso == 0 || acceso == 1) << "FLAG_17 drawn " << acceso;
                ASSERT_TRUE(spento == 0 || spento == 2) << "FLAG_33 drawn " << spento;
                giuste = acceso == 1 && spento == 2;
            }
            EXPECT_TRUE(m.ChiamataCaduta() || giuste);
        }
    }
}

// A session left once its read's wait has run out, though nothing looked at the read after it went
// out (the window's timer had not come round again): its late reply is still no answer to the next
// session's first request. The clock stands still from then on, so that only the order in which the
// replies come decides.
TEST_F(RisposteTardive, ASessionLeftPastAWaitNotLookedAtSinceHoldsTheNext) {
    const auto istruzioni = parvela::ladder::CreaTabellaIstruzioni(false, false, 64);
    OpzioniOnline o;
    o.aree = parvela::catalogo::CalcolaAreeMemoria(false);
    SuTempoReale();
    for (const bool primoDebugger : {true, false}) {
        SCOPED_TRACE(primoDebugger ? "debugger closed" : "on-line mode left");
        // Every reply comes 300 ms (real time) after its request, the next session's first one asked
        // for 100 ms after the read left behind: the reply left comes alone, well before its own.
        ASSERT_NO_FATAL_FAILURE(Tardi(true, 300 * kVelocita));
        int64_t ora = 0;
        PollDebugger::Ganci g;
        g.oraMs = [&ora] { return ora; };
        if (primoDebugger) {
            PollDebugger lasciato(porta, {}, g);
            TreParole(lasciato);
            lasciato.ImpostaPollLine(2);  // DATA_3: the next session reads DATA_1 first
            ASSERT_TRUE(lasciato.Tick());
            ASSERT_FALSE(lasciato.Avanza());
            ora += 801;
            lasciato.Scambio().Lascia(ora);
        } else {
            MonitorOnline lasciato(porta, o, istruzioni, g.oraMs);
            ASSERT_TRUE(lasciato.AvviaPassata({flag("FLAG_33")}));
            ASSERT_FALSE(lasciato.Avanza());
            ora += 1501;
        }
        porta.close();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_EQ(porta.open(), SerialLine::Esito::Ok);
        PollDebugger poll(porta, {}, g);
        TreParole(poll);
        int viste = 0;
        const int64_t limite = parvela::test::OraRealeMs() + 5000;
        while (parvela::test::OraRealeMs() < limite && viste != 7) {
            ASSERT_NO_FATAL_FAILURE(PassoProprio(poll));
            for (int i = 0; i < 3; ++i)
                if (poll.linee[std::size_t(i)].valore == kPropri[i]) viste |= 1 << i;
        }
        EXPECT_EQ(viste, 7);
    }
}

// The debugger's writes among replies gone astray: write-all writes DATA_1, then DATA_3 (each the
// value its word holds, so that every read after still has one right answer), and the cycles read on.
// An acknowledgement carries no mark of its write either: a late or repeated one is never taken for a
// read's value, and one taken by a write the terminal went on to refuse is never left standing as the
// answer: the user hears of it.
TEST_F(RisposteTardive, WritesTakeNoReplyGoneAstrayForTheirAnswer) {
    using GM = SimTerminale::GuastiMemoria;
    struct Caso {
        const char* nome;
        int GM::*quale;
        int GM::*ms;
        int valoreMs;  // real time
        int su;        // the write the fault falls on: 1 or 2
        bool rifiutaSeconda = false;
        bool sola = false;  // a copy in a write of its own
    };
    const Caso casi[] = {
        {"an acknowledgement late by one request", &GM::tarda, &GM::tardaMs, 1200 / kVelocita, 1},
        {"an acknowledgement twice, with the next read's reply", &GM::doppia, nullptr, 0, 2},
        {"an acknowledgement twice, apart, ahead of the next read's reply", &GM::ripetuta, &GM::ripetutaMs, 20, 2},
        {"an acknowledgement twice, with the next write's refusal", &GM::doppia, nullptr, 0, 1, true},
        {"an acknowledgement twice, apart, ahead of the next write's refusal", &GM::doppia, nullptr, 0, 1, true, true},
        {"an acknowledgement after the next read's reply", &GM::scambiata, &GM::scambiataMs, 2, 2},
        {"an acknowledgement cut at its end mark, the mark late", &GM::tagliata, &GM::tagliataMs, 1200 / kVelocita, 2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(Tardi(false, 0));
        GM gm;
        const int prima = sim.richiesteMemoria();
        gm.*c.quale = prima + c.su;
        if (c.ms) gm.*c.ms = c.valoreMs;
        gm.doppiaSola = c.sola;
        if (c.rifiutaSeconda) {
            gm.rifiutata = prima + 2;
            // The refusal well behind a copy sent alone, so that the copy is what the second write takes.
            gm.tarda = prima + 2;
            gm.tardaMs = 40;
        }
        sim.impostaGuastiMemoria(gm);
        PollDebugger::Ganci g;
        g.oraMs = OraVeloce;
        int beep = 0;
        g.beep = [&beep] { ++beep; };
        PollDebugger poll(porta, {}, g);
        TreParole(poll);
        poll.linee[0].nuovo = 111;
        poll.linee[2].nuovo = 333;
        poll.RichiediScrittura(1);
        ASSERT_NO_FATAL_FAILURE(DueCicliPropri(poll, 8000));
        EXPECT_GE(sim.richiesteMemoria(), prima + 2);
        if (c.rifiutaSeconda) {
            // A copy taken for its answer is found out by the refusal come behind it, and said in a box;
            // a copy come with the refusal leaves the write unanswered, which beeps.
            if (c.sola) {
                EXPECT_FALSE(messaggi.messaggi.empty()) << "the refused write of DATA_3 passed for written";
            } else {
                EXPECT_GT(beep, 0) << "the refused write of DATA_3 passed for written";
            }
        }
        const int64_t fine = parvela::test::OraRealeMs() + 5000;
        while (poll.InCorso() && parvela::test::OraRealeMs() < fine)
            if (!poll.Avanza()) AttendiLinea(poll.Scambio());
    }
}

// A bit's write changes one bit of the word the terminal holds, read just before it. A copy of the
// reply before, come alone ahead of that read's own, is another word's: the write built on it would
// put that word's bits into the flags. The read's own reply may come before the write would go, within
// the next exchange's wait, or past it: in each case nothing is written, and the user is told.
TEST_F(RisposteTardive, ABitsWriteIsNotBuiltOnAnotherWordsReply) {
    struct Caso {
        const char* nome;
        int tardaMs;          // the read's own reply behind the copy (real time)
        bool attendiPropria;  // nothing more goes out until that reply is in
    };
    // Behind the next request, the read's own reply comes with that request's just behind it: neither
    // is taken, and the word stays unread.
    const Caso casi[] = {
        {"the read's own reply in before anything more goes out", 40, true},
        {"the read's own reply only after the next request went out", 40, false},
        {"the read's own reply past the next request's wait", 1200 / kVelocita, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(Tardi(false, 0));
        SimTerminale::GuastiMemoria gm;
        gm.doppia = sim.richiesteMemoria() + 1;  // DATA_1's read
        gm.doppiaSola = true;
        // The bit's own reply well behind the copy, so that the copy is read alone.
        gm.tarda = gm.doppia + 1;
        gm.tardaMs = c.tardaMs;
        sim.impostaGuastiMemoria(gm);
        sim.impostaParola(12001, 0x0002);
        PollDebugger::Ganci g;
        g.oraMs = OraVeloce;
        int beep = 0;
        g.beep = [&beep] { ++beep; };
        PollDebugger poll(porta, {}, g);
        LineaDebug l;
        l.operando = "DATA_1";
        poll.linee.push_back(l);
        l.operando = "FLAG_17";
        l.nuovo = 1;
        poll.linee.push_back(l);
        const auto finoAllaFine = [&] {
            const int64_t fine = parvela::test::OraRealeMs() + 5000;
            while (poll.InCorso() && parvela::test::OraRealeMs() < fine)
                if (!poll.Avanza()) AttendiLinea(poll.Scambio());
        };
        ASSERT_TRUE(poll.Tick());
        finoAllaFine();
        ASSERT_EQ(poll.linee[0].valore, 111);
        // The bit's read goes out before the copy is sent: the copy is what it takes. Held, the next
        // request waits until the read's own reply is in (a loaded machine can hold the simulator's
        // write back).
        bool letta = !c.attendiPropria;
        poll.Scambio().traccia = [&](const ScambioMemoria::Tempi&) {
            for (int i = 0; !letta && i < 5000 && porta.bytesWaiting() == 0; ++i) {
                OraVeloce();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            letta = true;
        };
        poll.RichiediScrittura(2, 1);
        ASSERT_TRUE(poll.Tick());
        finoAllaFine();
        EXPECT_EQ(sim.parola(12001), 0x0002) << "DATA_1's bits written into the flags";
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].idTesto, 9710);
        EXPECT_GT(beep, 0);
        // The replies still owed come in before the next case opens the port afresh.
        poll.Scambio().traccia = nullptr;
        const int64_t fine = parvela::test::OraRealeMs() + 2000;
        while (parvela::test::OraRealeMs() < fine && (!sim.uscitaVuota() || porta.bytesWaiting() > 0)) {
            porta.discardInput();
            OraVeloce();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

// A terminal whose replies misbehave at random, a fresh one each run (the line may be dropped),
// reproducibly by its seed: no word ever shows another's value or a value changed on the line, and
// the on-line mode draws no contact in a state it does not have.
struct RisposteDispettose : RisposteTardive {
    std::unique_ptr<SimTerminale> lontano;
    void Nuovo(unsigned seme) {
        SuTempoReale();
        porta.close();
        lontano = std::make_unique<SimTerminale>();
        lontano->abilitaMemoria();
        lontano->impostaParola(1, 111);
        lontano->impostaParola(2, 222);
        lontano->impostaParola(3, 333);
        lontano->impostaParola(12001, 0x0002);
        lontano->impostaParola(12002, 0x0000);
        SimTerminale::Guasti g = parvela::sim::Dispetti(seme);
        g.dispettiTardaMs = 700 / kVelocita;
        lontano->impostaGuasti(g);
        parvela::platform::SaveSetting("Porte", "COM1", lontano->percorso());
        porta.setPortNumber(1);
        ASSERT_TRUE(porta.setSettings("19200,N,8,1"));
        ASSERT_EQ(porta.open(), SerialLine::Esito::Ok);
        messaggi.messaggi.clear();
    }
};

TEST_F(RisposteDispettose, DebuggerShowsEachWordItsOwnValueOrNone) {
    for (const unsigned seme : parvela::sim::Semi(6)) {
        SCOPED_TRACE("seed " + std::to_string(seme));
        ASSERT_NO_FATAL_FAILURE(Nuovo(seme));
        PollDebugger::Ganci g;
        g.oraMs = OraVeloce;
        bool guasto = false;
        g.guastoPorta = [&](int, const std::string&) {
            guasto = true;
            porta.close();
        };
        g.senzaRisposta = [&] { porta.close(); };
        PollDebugger poll(porta, {}, g);
        TreParole(poll);
        const int64_t limite = parvela::test::OraRealeMs() + 1500;
        while (!poll.Fermo() && !guasto && parvela::test::OraRealeMs() < limite) {
            ASSERT_NO_FATAL_FAILURE(PassoProprio(poll, " " + parvela::sim::Fatti(*lontano)));
        }
        // Stopped, the port is closed and the user told; a line that failed says so.
        if (poll.Fermo() || guasto) {
            EXPECT_FALSE(porta.isOpen());
            EXPECT_FALSE(messaggi.messaggi.empty());
        }
        if (guasto) {
            EXPECT_FALSE(lontano->collegato());
        }
    }
}

TEST_F(RisposteDispettose, OnlineModeShowsEachContactItsOwnState) {
    const auto istruzioni = parvela::ladder::CreaTabellaIstruzioni(false, false, 64);
    OpzioniOnline o;
    o.aree = parvela::catalogo::CalcolaAreeMemoria(false);
    for (const unsigned seme : parvela::sim::Semi(6)) {
        SCOPED_TRACE("seed " + std::to_string(seme));
        ASSERT_NO_FATAL_FAILURE(Nuovo(seme));
        MonitorOnline m(porta, o, istruzioni, OraVeloce);
        const int64_t limite = parvela::test::OraRealeMs() + 1500;
        while (!m.ChiamataCaduta() && parvela::test::OraRealeMs() < limite) {
            ASSERT_TRUE(m.AvviaPassata({flag("FLAG_17"), flag("FLAG_33")}));
            while (!m.Avanza()) AttendiLinea(m.Scambio());
            ASSERT_EQ(m.Esiti().size(), 2u);
            const int acceso = m.Esiti()[0].immagine, spento = m.Esiti()[1].immagine;
            ASSERT_TRUE(acceso == 0 || acceso == 1) << "FLAG_17 drawn " << acceso << " " << parvela::sim::Fatti(*lontano);
            ASSERT_TRUE(spento == 0 || spento == 2) << "FLAG_33 drawn " << spento << " " << parvela::sim::Fatti(*lontano);
            EXPECT_EQ(m.LetturaOnlineOk(), acceso == 1 && spento == 2);
        }
        if (m.ChiamataCaduta() && !m.Fine()->lineaPersa.empty()) {
            EXPECT_FALSE(lontano->collegato());
        }
    }
}

}  // namespace
