// The debugger's poll and the ladder's on-line monitor against far ends that never answer: a line
// that echoes every byte, one that babbles, a NAK storm (a bare NAK and the NAK frame) and a
// terminal that answers after the wait. No value may show, no write may count, and each ends with
// its message and its port released.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <thread>

#include "common/OffsetLingua.h"
#include "device/Frame.h"
#include "device/LadderOnline.h"
#include "device/SessioneDebug.h"
#include "device/Trasmissione.h"
#include "ladder/StatoLadder.h"
#include "ladder/TabellaIstruzioni.h"
#include "platform/MessageSink.h"
#include "platform/SerialLine.h"
#include "platform/SettingsStore.h"
#include "sim/Lontani.h"
#include "sim/SimTerminale.h"
#include "support/OraReale.h"
#include "support/TempFolder.h"

using namespace parvela::device::debug;
using parvela::platform::SerialLine;
using parvela::sim::PariOstile;
using parvela::sim::SimTerminale;

namespace {

// The exchanges' clock, three times fast: a line that never answers holds each request for seconds
// of protocol time, in case a late reply still comes. The late terminal's delays stay within that.
constexpr int kTriplo = 3;
int64_t AdessoTriplo() { return parvela::test::OraRealeMs() * kTriplo; }

using parvela::sim::kLontani;
using parvela::sim::Lontano;

struct DebugOstile : ::testing::Test {
    SimTerminale sim;
    parvela::test::TempFolder conf;
    parvela::platform::RecordingMessageSink messaggi;
    std::unique_ptr<PariOstile> pari;
    SerialLine porta;

    int lingua = 0;

    void SetUp() override {
        lingua = parvela::comune::OffsetLingua();
        parvela::comune::ImpostaOffsetLingua(10000);
        parvela::platform::SetSettingsFile(conf / "settings.ini");
        sim.abilitaMemoria();
        sim.impostaParola(1, 1234);
        sim.impostaParola(10000, 0xFFFF);
    }
    void TearDown() override {
        parvela::platform::SetSettingsFile({});
        parvela::comune::ImpostaOffsetLingua(lingua);
    }

    // COM1 pointed at the far end and opened; the late one is the simulator answering `ritardoMs`
    // after each request, past the wait and into the quiet that follows it.
    void Punta(Lontano l, int ritardoMs) {
        porta.close();
        pari.reset();
        sim.impostaGuasti({});
        pari = parvela::sim::PariPer(l);
        if (l == Lontano::Tardo) {
            SimTerminale::Guasti g;
            g.ritardoMs = ritardoMs;
            sim.impostaGuasti(g);
        }
        parvela::platform::SaveSetting("Porte", "COM1", pari ? pari->percorso() : sim.percorso());
        porta.setPortNumber(1);
        ASSERT_TRUE(porta.setSettings("19200,N,8,1"));
        ASSERT_EQ(porta.open(), SerialLine::Esito::Ok);
        messaggi.messaggi.clear();
    }
    bool Rilasciata() const { return parvela::sim::PortaRilasciata(porta); }
    // What the on-line tests watch: an input contact of a terminal without an interpreted ladder.
    static parvela::ladder::CComponente Contatto() {
        parvela::ladder::CComponente c;
        c.Strumento = 2;
        c.BitMap = 5;
        c.Indirizzo = "INP_05";
        return c;
    }
    static OpzioniOnline Opzioni() {
        OpzioniOnline o;
        o.aree = parvela::catalogo::CalcolaAreeMemoria(false);
        return o;
    }
};

// One case a far end: each waits out its own time-outs, and side by side they end sooner.
struct DebugOstileOgni : DebugOstile, ::testing::WithParamInterface<Lontano> {};

TEST_P(DebugOstileOgni, PollShowsNoValueCountsNoWriteAndStopsWithAMessage) {
    const Lontano l = GetParam();
    Punta(l, 1200);
    int fine = 0;
    PollDebugger::Ganci g;
    g.oraMs = AdessoTriplo;
    g.senzaRisposta = [&] {
        ++fine;
        porta.close();  // as the window does when it closes
    };
    PollDebugger poll(porta, {}, g);
    LineaDebug dato, lungo;
    dato.operando = "DATA_1";
    lungo.operando = "DATA_2";
    lungo.width = DebugWidth::Long;
    dato.nuovo = 77;
    poll.linee = {dato, lungo};
    poll.RichiediScrittura(2, 0);
    const int64_t limite = parvela::test::OraRealeMs() + 30000;
    while (!poll.Fermo() && parvela::test::OraRealeMs() < limite) {
        if (!poll.InCorso()) poll.Ciclo();
        else if (!poll.Avanza()) porta.waitReadable(std::clamp<int>(int(poll.Scambio().MsAllaScadenza(AdessoTriplo()) / kTriplo), 1, 20));
        for (const LineaDebug& x : poll.linee) ASSERT_EQ(x.valore, ValoreNessuno) << x.operando;
    }
    ASSERT_TRUE(poll.Fermo());
    EXPECT_EQ(fine, 1);
    ASSERT_FALSE(messaggi.messaggi.empty());
    const auto& m = messaggi.messaggi.back();
    EXPECT_EQ(m.idTesto, 8300);
    if (l == Lontano::Eco) {
        EXPECT_NE(m.testo.find("our own requests"), std::string::npos) << m.testo;
    }
    if (l == Lontano::Tardo) {
        EXPECT_NE(m.testo.find("did not answer in time"), std::string::npos) << m.testo;
    }
    EXPECT_FALSE(poll.Ciclo());  // nothing more goes out
    EXPECT_TRUE(Rilasciata());
}

TEST_P(DebugOstileOgni, OnlineModeShowsNoStateAndEndsWithAMessage) {
    const auto istruzioni = parvela::ladder::CreaTabellaIstruzioni(false, false, 64);
    const Lontano l = GetParam();
    Punta(l, 1600);
    MonitorOnline m(porta, Opzioni(), istruzioni, AdessoTriplo);
    const parvela::ladder::CComponente c = Contatto();
    const int64_t limite = parvela::test::OraRealeMs() + 30000;
    while (!m.ChiamataCaduta() && parvela::test::OraRealeMs() < limite) {
        ASSERT_TRUE(m.AvviaPassata({c}));
        while (!m.Avanza()) porta.waitReadable(std::clamp<int>(int(m.Scambio().MsAllaScadenza(AdessoTriplo()) / kTriplo), 1, 20));
        if (!m.Esiti().empty()) {
            EXPECT_EQ(m.Esiti()[0].immagine, 0);  // drawn plain, never on or off
        }
        EXPECT_FALSE(m.LetturaOnlineOk());
        EXPECT_EQ(m.TestoLink(), "ONLINE ERROR!");
    }
    ASSERT_TRUE(m.ChiamataCaduta());
    EXPECT_FALSE(m.Perche()->empty());
    EXPECT_FALSE(m.AvviaPassata({c}));
    porta.close();
    EXPECT_TRUE(Rilasciata());
}

// A line that never keeps quiet and never brings an end mark (one held in break reads as NULs, or a
// device streaming text): no exchange waits on it for ever. The poll and the on-line mode stop with
// their message and what came, no value shown. The clock runs ten times fast: an 800 ms wait is still
// 80 ms of the far end's, in which a loaded machine lets it write what the message must show.
TEST_F(DebugOstile, ALineThatNeverKeepsQuietEndsEveryExchange) {
    const auto istruzioni = parvela::ladder::CreaTabellaIstruzioni(false, false, 64);
    auto veloce = [] { return parvela::test::OraRealeMs() * 10; };
    for (const std::string& flusso : {std::string(4, '\0'), std::string("ABCD")}) {
        SCOPED_TRACE(parvela::device::TestoLeggibile(flusso));
        porta.close();
        pari = std::make_unique<PariOstile>(PariOstile::Modo::Flusso, flusso);
        parvela::platform::SaveSetting("Porte", "COM1", pari->percorso());
        ASSERT_EQ(porta.open(), SerialLine::Esito::Ok);
        messaggi.messaggi.clear();
        PollDebugger::Ganci g;
        g.oraMs = veloce;
        PollDebugger poll(porta, {}, g);
        LineaDebug dato;
        dato.operando = "DATA_1";
        poll.linee = {dato};
        const int64_t limite = parvela::test::OraRealeMs() + 30000;
        while (!poll.Fermo() && parvela::test::OraRealeMs() < limite) {
            if (!poll.InCorso()) poll.Ciclo();
            else if (!poll.Avanza()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ASSERT_EQ(poll.linee[0].valore, ValoreNessuno);
        }
        ASSERT_TRUE(poll.Fermo());
        ASSERT_EQ(messaggi.Numeri(), std::vector<int>{8300});
        EXPECT_NE(messaggi.messaggi[0].testo.find(parvela::device::TestoLeggibile(flusso)), std::string::npos)
            << messaggi.messaggi[0].testo;

        MonitorOnline m(porta, Opzioni(), istruzioni, veloce);
        const parvela::ladder::CComponente c = Contatto();
        while (!m.ChiamataCaduta() && parvela::test::OraRealeMs() < limite + 30000) {
            ASSERT_TRUE(m.AvviaPassata({c}));
            while (!m.Avanza() && parvela::test::OraRealeMs() < limite + 30000) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_EQ(m.TestoLink(), "ONLINE ERROR!");
        }
        ASSERT_TRUE(m.ChiamataCaduta());
        EXPECT_FALSE(m.Perche()->empty());
    }
}

// What the ladder window is lent: the mode it starts ends on an echoing line once its reads went
// unanswered, and at once on a lost line (the cable pulled); the message then asked for says which
// (the replies, or the port and its line), never a lost call.
TEST_F(DebugOstile, OnlineServicesTellWhyTheLinkEnded) {
    parvela::progetto::ModelloProgetto modello;
    parvela::progetto::DocumentoProgetto documento(modello);
    parvela::ladder::LadderDi(documento).Istruzioni = parvela::ladder::CreaTabellaIstruzioni(false, false, 64);
    const parvela::ladder::CComponente c = Contatto();
    for (const bool persa : {false, true}) {
        SCOPED_TRACE(persa ? "line lost" : "echoing line");
        Punta(persa ? Lontano::Tardo : Lontano::Eco, 0);
        porta.close();
        const parvela::ladder::ServiziOnline servizi = ServiziOnlineLadder(documento);
        auto monitor = servizi.avvia(porta);
        ASSERT_TRUE(porta.isOpen());
        int passate = 0;
        auto passata = [&] {
            ASSERT_TRUE(monitor->AvviaPassata({c}));
            for (int i = 0; i < 2000 && !monitor->Avanza(); ++i) porta.waitReadable(5);
            ASSERT_FALSE(monitor->InCorso());
            ++passate;
        };
        if (persa) {
            passata();
            ASSERT_TRUE(monitor->LetturaOnlineOk());
            sim.scollega();
            passate = 0;
        }
        while (passate < 10 && !monitor->ChiamataCaduta()) passata();
        ASSERT_TRUE(monitor->ChiamataCaduta());
        EXPECT_EQ(passate, persa ? 1 : MonitorOnline::kLettureMancateMax);
        EXPECT_EQ(monitor->TestoLink(), "ONLINE ERROR!");
        EXPECT_FALSE(monitor->AvviaPassata({c}));
        // As the window leaves on-line mode: its port closed and its monitor dropped before the message.
        porta.close();
        monitor.reset();
        servizi.chiamataCaduta();
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        const std::string& testo = messaggi.messaggi[0].testo;
        if (persa) {
            EXPECT_EQ(testo.rfind(parvela::device::Testo(9481) + "1: ", 0), 0u) << testo;
        } else {
            EXPECT_EQ(messaggi.Numeri(), std::vector<int>{8304});
            EXPECT_NE(testo.find("our own requests"), std::string::npos) << testo;
            EXPECT_TRUE(Rilasciata());
        }
    }
}

// A line that goes the moment its port opens (the adapter pulled as the user turns on-line mode on):
// the mode starts as over a port that did not open, the lost line told once, the port closed.
TEST_F(DebugOstile, OnlineModeStartsOnALineLostAsItOpens) {
    parvela::progetto::ModelloProgetto modello;
    parvela::progetto::DocumentoProgetto documento(modello);
    parvela::ladder::LadderDi(documento).Istruzioni = parvela::ladder::CreaTabellaIstruzioni(false, false, 64);
    Punta(Lontano::Tardo, 0);
    porta.close();
    porta.setOsservatore([this](const SerialLine::EventoLinea& e) {
        if (e.tipo == SerialLine::EventoLinea::Tipo::Apertura) sim.scollega();
    });
    const parvela::ladder::ServiziOnline servizi = ServiziOnlineLadder(documento);
    std::unique_ptr<parvela::ladder::MonitorLadder> monitor;
    ASSERT_NO_THROW(monitor = servizi.avvia(porta));
    porta.setOsservatore({});
    ASSERT_TRUE(monitor);
    EXPECT_FALSE(porta.isOpen());
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo.rfind(parvela::device::Testo(9481) + "1: ", 0), 0u) << messaggi.messaggi[0].testo;
    ASSERT_TRUE(monitor->AvviaPassata({Contatto()}));
    for (int i = 0; i < 100 && !monitor->Avanza(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(monitor->InCorso());
    EXPECT_FALSE(monitor->LetturaOnlineOk());
}

INSTANTIATE_TEST_SUITE_P(Lontani, DebugOstileOgni, ::testing::ValuesIn(kLontani), [](const auto& info) {
    std::string nome;
    for (char c : std::string(parvela::sim::NomeLontano(info.param)))
        if (std::isalnum(static_cast<unsigned char>(c))) nome += c;
    return nome;
});

}  // namespace
