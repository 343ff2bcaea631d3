#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <utility>

#include "device/CorsoScambio.h"
#include "device/Frame.h"
#include "device/LadderOnline.h"
#include "device/OperandiDebug.h"
#include "device/PortaTerminale.h"
#include "device/SessioneDebug.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/SerialLine.h"
#include "platform/SettingsStore.h"
#include "shell/LogDebugger.h"
#include "sim/OrologioDelSimulatore.h"
#include "sim/SimTerminale.h"
#include "support/DiscoPieno.h"
#include "support/OraReale.h"
#include "support/TempFolder.h"

using namespace parvela::device::debug;
using parvela::platform::SerialLine;
using parvela::sim::SimTerminale;

namespace {


LineaDebug Linea(const char* op, DebugWidth w, int tipo = Tipo::WORD) {
    LineaDebug l;
    l.operando = op;
    l.width = w;
    l.tipo = tipo;
    return l;
}

struct DebugLinea : ::testing::Test {
    SimTerminale sim;
    parvela::test::TempFolder conf;
    SerialLine porta;
    parvela::platform::RecordingMessageSink messaggi;
    bool orologioFinto = false;
    bool orologioFermo = false;  // the fake clock moves only when the test moves it
    int64_t ora = 0;
    int beep = 0;
    std::vector<int> aggiornate;
    // As each line is told: the request then out on the line ("" for none) and the line's value.
    std::vector<std::string> inVolo;
    std::vector<double> detti;
    int guasto = 0;
    int cadute = 0;
    std::function<bool(const std::string&)> parolaSeguente;  // none: every word has one after it
    std::unique_ptr<PollDebugger> poll;

    void SetUp() override {
        parvela::platform::SetSettingsFile(conf / "settings.ini");
        parvela::platform::SaveSetting("Porte", "COM1", sim.percorso());
        porta.setPortNumber(1);
        ASSERT_TRUE(porta.setSettings("115200,N,8,1"));
        ASSERT_EQ(porta.open(), SerialLine::Esito::Ok);
        sim.abilitaMemoria();
    }
    void TearDown() override { parvela::platform::SetSettingsFile({}); }

    void Crea(std::vector<LineaDebug> linee, PollDebugger::Opzioni o = {}) {
        PollDebugger::Ganci g;
        g.oraMs = [this] { return orologioFinto ? ora : parvela::test::OraRealeMs(); };
        g.beep = [this] { ++beep; };
        g.lineaAggiornata = [this](int l) {
            aggiornate.push_back(l);
            inVolo.push_back(poll->Scambio().InAttesa() ? poll->Scambio().Richiesta() : "");
            detti.push_back(poll->linee[std::size_t(l)].valore);
        };
        g.guastoPorta = [this](int n, const std::string&) { guasto = n; };
        g.chiamataCaduta = [this] { ++cadute; };
        g.parolaSeguente = parolaSeguente;
        poll = std::make_unique<PollDebugger>(porta, o, g);
        poll->linee = std::move(linee);
    }
    // One tick to its end, waiting on the port without any event loop.
    void Giro() {
        ASSERT_TRUE(poll->Tick());
        for (int i = 0; i < 100000 && !poll->Avanza(); ++i) {
            porta.waitReadable(orologioFinto ? 2 : 1 + int(poll->Scambio().MsAllaScadenza(parvela::test::OraRealeMs())));
            if (orologioFinto && !orologioFermo) ora += 50;
        }
        ASSERT_FALSE(poll->InCorso());
    }
    // One cycle to its end, as Giro.
    void GiroCiclo() {
        ASSERT_TRUE(poll->Ciclo());
        for (int i = 0; i < 100000 && !poll->Avanza(); ++i)
            porta.waitReadable(1 + int(poll->Scambio().MsAllaScadenza(parvela::test::OraRealeMs())));
        ASSERT_FALSE(poll->InCorso());
    }
    std::string Testo(int i) const { return FormatCurValue(poll->linee[std::size_t(i)], false); }
    // The fixture's line, made a modem call: the simulator turns into a modem and is dialled.
    void Chiama() {
        sim.impostaModo(SimTerminale::Modo::Modem);
        porta.write("ATD0123\r");
        std::string r;
        for (int i = 0; i < 2000 && r.find("CONNECT") == std::string::npos; ++i) {
            porta.waitReadable(1);
            r += porta.readAll();
        }
        ASSERT_NE(r.find("CONNECT"), std::string::npos) << r;
        ASSERT_TRUE(sim.chiamataInCorso());
    }
};

using DebuggerLine = DebugLinea;

TEST_F(DebuggerLine, ReadsTheLinesInTurnWithTheExactRequests) {
    sim.impostaParola(12, 0x1A2B);
    sim.impostaParola(0, 0x0001);
    sim.impostaParola(1, 0xFFFF);
    sim.impostaParola(10001, 0x0002);
    Crea({Linea("DATA_12", DebugWidth::Word), Linea("DATA_0", DebugWidth::Long, Tipo::HEXA),
          Linea("INP_17", DebugWidth::Word)});
    for (int i = 0; i < 4; ++i) Giro();
    EXPECT_EQ(aggiornate, (std::vector<int>{0, 1, 2, 0}));
    const std::vector<std::string> attese = {"00d000C01F8", "00d000002E6", "00d271101F0", "00d000C01F8"};
    EXPECT_EQ(sim.frame(), attese);
    EXPECT_EQ(sim.ricevuto(), "\x02" "00d000C01F8\x03" "\x02" "00d000002E6\x03" "\x02" "00d271101F0\x03"
                              "\x02" "00d000C01F8\x03");
    EXPECT_EQ(Testo(0), "6699");
    EXPECT_EQ(Testo(1), "0001FFFF");
    EXPECT_EQ(Testo(2), "1");
    EXPECT_EQ(beep, 0);
}

TEST_F(DebuggerLine, CycleReadsEveryLineOnceEachRequestAfterTheLastReply) {
    sim.impostaParola(1, 11);
    sim.impostaParola(2, 22);
    sim.impostaParola(3, 33);
    Crea({Linea("DATA_1", DebugWidth::Word), Linea("LED_3", DebugWidth::Word), Linea("DATA_2", DebugWidth::Word),
          Linea("DATA_3", DebugWidth::Word)});
    poll->linee[1].valore = 5;
    poll->ImpostaPollLine(2);
    ASSERT_TRUE(poll->Ciclo());
    EXPECT_FALSE(poll->Ciclo());  // one at a time
    EXPECT_FALSE(poll->Tick());
    while (!poll->Avanza()) {
        // Never two requests out at once: each goes when the reply before it is in.
        EXPECT_LE(sim.richiesteMemoria(), static_cast<int>(aggiornate.size()) + 1);
        porta.waitReadable(1 + int(poll->Scambio().MsAllaScadenza(parvela::test::OraRealeMs())));
    }
    EXPECT_EQ(aggiornate, (std::vector<int>{2, 3, 0, 1}));
    EXPECT_EQ(sim.frame(), (std::vector<std::string>{"00d000201E7", "00d000301E8", "00d000101E6"}));
    EXPECT_EQ(Testo(0), "11");
    EXPECT_EQ(Testo(1), "?????");  // no address: nothing sent, no value
    EXPECT_EQ(Testo(3), "33");
    EXPECT_EQ(poll->PollLine(), 2);
    EXPECT_EQ(poll->CicliCompiuti(), 1);

    // A write asked for during a cycle goes out between two of its reads, and the cycle still makes
    // all its reads.
    poll->linee[0].nuovo = 9;
    ASSERT_TRUE(poll->Ciclo());
    poll->RichiediScrittura(2, 0);
    while (!poll->Avanza()) porta.waitReadable(1 + int(poll->Scambio().MsAllaScadenza(parvela::test::OraRealeMs())));
    EXPECT_EQ(sim.parola(1), 9);
    EXPECT_EQ(sim.richiesteMemoria(), 3 + 1 + 3);
    EXPECT_EQ(poll->RichiestaInAttesa(), 0);
    EXPECT_EQ(poll->CicliCompiuti(), 2);
}

TEST_F(DebuggerLine, ALineReadIsToldOnceTheNextRequestIsOut) {
    sim.impostaParola(1, 11);
    sim.impostaParola(2, 22);
    sim.impostaParola(3, 33);
    Crea({Linea("DATA_1", DebugWidth::Word), Linea("DATA_2", DebugWidth::Word), Linea("DATA_3", DebugWidth::Word)});
    GiroCiclo();
    EXPECT_EQ(aggiornate, (std::vector<int>{0, 1, 2}));
    // The line waits on nothing but the reply: the next request is out before the window hears of
    // the line just read, whose value is in; after the cycle's last line nothing is out.
    EXPECT_EQ(inVolo, (std::vector<std::string>{RichiestaLettura("0002", DebugWidth::Word, false),
                                                RichiestaLettura("0003", DebugWidth::Word, false), ""}));
    EXPECT_EQ(detti, (std::vector<double>{11, 22, 33}));
}

TEST_F(DebuggerLine, ModemReadsAddressStationOneAndWritesStationZero) {
    Crea({Linea("DATA_12", DebugWidth::Word)}, {.modem = true});
    Giro();
    poll->linee[0].nuovo = 7;
    poll->RichiediScrittura(2, 0);
    Giro();
    ASSERT_EQ(sim.frame().size(), 2u);
    EXPECT_EQ(sim.frame()[0], "01d000C01F9");
    EXPECT_EQ(sim.frame()[1].substr(0, 11), "00D000C0007");
    EXPECT_EQ(sim.parola(12), 7);
}

TEST_F(DebuggerLine, WrittenLongIsHeldAndReadBackOnBothCpus) {
    for (bool arm : {false, true}) {
        SCOPED_TRACE(arm);
        SimTerminale s;
        s.abilitaMemoria(arm);
        parvela::platform::SaveSetting("Porte", "COM1", s.percorso());
        porta.close();
        ASSERT_EQ(porta.open(), SerialLine::Esito::Ok);
        Crea({Linea("DATA_12", DebugWidth::Long)}, {.cpuArm = arm});
        poll->linee[0].nuovo = 305419896;
        poll->RichiediScrittura(2, 0);
        Giro();
        // A write does not read back: the line keeps its old value until the next read.
        EXPECT_EQ(poll->linee[0].valore, ValoreNessuno);
        Giro();
        ASSERT_EQ(s.frame().size(), 2u);
        EXPECT_EQ(s.frame()[0], arm ? std::string("00D000C56781234\x04" "1F") : std::string("00D000C12345678\x04" "1F"));
        EXPECT_EQ(s.parola(12), 0x1234);
        EXPECT_EQ(s.parola(13), 0x5678);
        EXPECT_EQ(poll->linee[0].valore, 305419896.0);
    }
}

TEST_F(DebuggerLine, WriteAllServesEveryNewValueInOneTick) {
    std::vector<LineaDebug> l;
    for (const char* op : {"DATA_0", "DATA_1", "DATA_2", "DATA_3", "DATA_4"}) l.push_back(Linea(op, DebugWidth::Word));
    l[0].nuovo = 100;
    l[2].nuovo = 300;
    Crea(l);
    poll->RichiediScrittura(1);
    Giro();
    EXPECT_EQ(sim.frame().size(), 2u);
    EXPECT_EQ(sim.parola(0), 100);
    EXPECT_EQ(sim.parola(2), 300);
    EXPECT_EQ(poll->LastPolledLine(), 2);
    Giro();
    EXPECT_EQ(sim.frame().back(), "00d000301E8");
    // New values stay: asking again writes them again.
    EXPECT_EQ(poll->linee[0].nuovo, 100);
}

// Silence leaves no value, and the line carries no other request until a late reply can no longer
// come: a reply bears no mark of its request.
TEST_F(DebuggerLine, SilenceHoldsTheLineUntilALateReplyCanNoLongerCome) {
    for (bool modem : {false, true}) {
        SCOPED_TRACE(modem);
        sim.impostaGuastiMemoria({.silenzio = true});
        orologioFinto = true;
        beep = 0;
        Crea({Linea("DATA_1", DebugWidth::Word)}, {.modem = modem});
        poll->linee[0].valore = 5;
        const int64_t inizio = ora;
        Giro();
        EXPECT_GE(ora - inizio, parvela::device::kRispostaTardivaMs);
        EXPECT_LE(ora - inizio, parvela::device::kRispostaTardivaMs + 100);
        EXPECT_EQ(beep, 2);
        EXPECT_EQ(Testo(0), "?????");
    }
}

// The line is told unanswered, with its two beeps, as its wait runs out, not once the line is free
// again: until then its cell would show the value read before as if it were still the terminal's.
TEST_F(DebuggerLine, AReadUnansweredInItsWaitShowsNoValueAtOnce) {
    sim.impostaGuastiMemoria({.silenzio = true});
    orologioFinto = orologioFermo = true;
    Crea({Linea("DATA_1", DebugWidth::Word), Linea("DATA_2", DebugWidth::Word)});
    poll->linee[0].valore = 5;
    ASSERT_TRUE(poll->Ciclo());
    ora = 700;
    EXPECT_FALSE(poll->Avanza());
    EXPECT_EQ(beep, 0);
    ora = 900;
    EXPECT_FALSE(poll->Avanza());
    EXPECT_EQ(beep, 2);
    EXPECT_EQ(Testo(0), "?????");
    EXPECT_EQ(aggiornate, std::vector<int>{0});
    // The next line is asked for only once the late reply can no longer come.
    EXPECT_TRUE(poll->InCorso());
    EXPECT_FALSE(poll->Tick());
    ora = 5000;
    EXPECT_FALSE(poll->Avanza());
    EXPECT_EQ(poll->Scambio().Richiesta(), "\x02" "00d000101E6\x03");
    ora = 6100;
    EXPECT_FALSE(poll->Avanza());
    EXPECT_EQ(poll->Scambio().Richiesta(), "\x02" "00d000201E7\x03");
}

TEST_F(DebuggerLine, BadChecksumLeavesNoValueSilently) {
    sim.impostaParola(1, 5);
    sim.impostaGuastiMemoria({.checksumSbagliato = true});
    Crea({Linea("DATA_1", DebugWidth::Word)});
    poll->linee[0].valore = 5;
    Giro();
    EXPECT_EQ(Testo(0), "?????");
    EXPECT_EQ(beep, 0);
}

// A refusal is NAK first, whatever the terminal adds behind it within a sound reply (a code of its
// own); a refusal whose checksum is wrong is a reply garbled on the line.
TEST_F(DebuggerLine, RefusedWriteIsReportedAndChangesNothing) {
    using parvela::device::Frame;
    const std::string nak(1, parvela::device::NAK);
    struct Caso {
        std::string testo;  // between STX and ETX
        int id;
        const char* box;
    };
    const Caso casi[] = {{"", 0, "NAK"},
                         {Frame(nak + "01").substr(1, 5), 0, "NAK"},
                         {nak + "0115", 209, nullptr}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(parvela::device::TestoLeggibile(caso.testo));
        beep = 0;
        messaggi.messaggi.clear();
        sim.impostaParola(1, 5);
        sim.impostaGuastiMemoria({.nak = true, .testoNak = caso.testo});
        Crea({Linea("DATA_1", DebugWidth::Word)});
        poll->linee[0].nuovo = 9;
        poll->RichiediScrittura(2, 0);
        Giro();
        EXPECT_EQ(sim.parola(1), 5);
        EXPECT_EQ(beep, 1);
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].idTesto, caso.id);
        if (caso.box) {
            EXPECT_EQ(messaggi.messaggi[0].testo, caso.box);
        }
        EXPECT_EQ(messaggi.messaggi[0].titolo, "Debug");
    }
}

// The terminal writes whole words: a bit line or a byte line changes only its part of the word, as
// the terminal holds that word right before the write (the PLC may have changed its other bits since
// the last poll), read twice alike. A bit line is one word at any width. Whole-word lines go out as they are.
TEST_F(DebuggerLine, BitAndByteWritesChangeOnlyTheirPartOfTheWordAsItIsNow) {
    auto corpo = [](const std::string& f) { return f.substr(1, f.size() - 2); };
    struct Caso {
        const char* operando;
        DebugWidth width;
        double nuovo;
        uint16_t indirizzo, prima, dopo;
        bool leggePrima;
        const char* mostrato;  // read back after the write
    };
    for (const Caso& c : {Caso{"INP_17", DebugWidth::Word, 1, 10001, 0x8005, 0x8007, true, "1"},
                          Caso{"INP_17", DebugWidth::Word, 0, 10001, 0xFFFF, 0xFFFD, true, "0"},
                          Caso{"INP_33", DebugWidth::Long, 1, 10002, 0x0000, 0x0002, true, "1"},
                          Caso{"FLAG_15", DebugWidth::Word, 1, 12000, 0x0001, 0x8001, true, "1"},
                          Caso{"DATA_20", DebugWidth::Byte, 0x34, 20, 0x12AB, 0x34AB, true, "52"},
                          Caso{"DATA_20", DebugWidth::Word, 0x34, 20, 0x12AB, 0x0034, false, "52"}}) {
        SCOPED_TRACE(std::string(c.operando) + " " + NomeWidth(c.width));
        sim.impostaParola(c.indirizzo, 0x1111);
        sim.impostaParola(uint16_t(c.indirizzo + 1), 0x5555);
        Crea({Linea(c.operando, c.width)});
        Giro();  // the last read, before the PLC changes the word
        sim.impostaParola(c.indirizzo, c.prima);
        const auto frame = sim.frame().size();
        poll->linee[0].nuovo = c.nuovo;
        poll->RichiediScrittura(2, 0);
        Giro();
        EXPECT_EQ(sim.parola(c.indirizzo), c.dopo);
        EXPECT_EQ(sim.parola(uint16_t(c.indirizzo + 1)), 0x5555);
        const std::string ind = NumToHexStrFill(c.indirizzo, 4);
        std::vector<std::string> attese;
        if (c.leggePrima) attese.insert(attese.end(), 2, corpo(RichiestaLettura(ind, DebugWidth::Word, false)));
        attese.push_back(corpo(RichiestaScrittura(ind, DebugWidth::Word, c.dopo, false)));
        const std::vector<std::string> tutti = sim.frame();
        EXPECT_EQ(std::vector<std::string>(tutti.begin() + std::ptrdiff_t(frame), tutti.end()), attese);
        Giro();
        EXPECT_EQ(Testo(0), c.mostrato);
    }
    EXPECT_TRUE(messaggi.messaggi.empty());

    // Two bits of one word in one "write all": each write takes the word the one before left.
    sim.impostaParola(10001, 0x0100);
    Crea({Linea("INP_16", DebugWidth::Word), Linea("DATA_1", DebugWidth::Word), Linea("INP_31", DebugWidth::Word)});
    poll->linee[0].nuovo = 1;
    poll->linee[1].nuovo = 9;
    poll->linee[2].nuovo = 1;
    poll->RichiediScrittura(1);
    Giro();
    EXPECT_EQ(sim.parola(10001), 0x8101);
    EXPECT_EQ(sim.parola(1), 9);

    // The word could not be read first: nothing is written, and the user is told which line.
    sim.impostaParola(10001, 0x8005);
    Crea({Linea("INP_17", DebugWidth::Word)});
    sim.impostaGuastiMemoria({.checksumSbagliato = true});
    poll->linee[0].nuovo = 1;
    poll->RichiediScrittura(2, 0);
    const auto frame = sim.frame().size();
    Giro();
    EXPECT_EQ(sim.parola(10001), 0x8005);
    EXPECT_EQ(sim.frame().size(), frame + 1);
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].idTesto, 9710);
    EXPECT_NE(messaggi.messaggi[0].testo.find("INP_17"), std::string::npos);

    // The word read differently the second time (the PLC changed it, or a reply was another word's):
    // nothing is written, and the user is told so.
    messaggi.messaggi.clear();
    sim.impostaGuastiMemoria({});
    sim.impostaParola(10001, 0x8005);
    Crea({Linea("INP_17", DebugWidth::Word)});
    poll->linee[0].nuovo = 1;
    bool cambiata = false;
    poll->Scambio().traccia = [&](const ScambioMemoria::Tempi&) {
        if (!std::exchange(cambiata, true)) sim.impostaParola(10001, 0x0005);
    };
    poll->RichiediScrittura(2, 0);
    Giro();
    EXPECT_EQ(sim.parola(10001), 0x0005);
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].idTesto, 9567);
    EXPECT_NE(messaggi.messaggi[0].testo.find("INP_17"), std::string::npos);
}

// A stray that holds the word as it is takes the first of a bit's two reads, and each reply after it
// comes one request late: the second read takes the first's, and the second's comes in the write's
// wait ahead of the write's own answer. The write is built on the word as it is and goes right; only its
// own answer judges it, so a correct write shows nothing, and a refused or unanswered one still does.
TEST_F(DebuggerLine, ABitsWriteIsJudgedByItsOwnAnswerBehindAReadsReply) {
    struct Caso {
        const char* nome;
        bool rifiuta;        // the write is refused
        bool senzaRisposta;  // the write's answer would come only with a later request's
        std::vector<int> messaggi;
        bool beep;
    };
    const Caso casi[] = {
        {"acknowledged", false, false, {}, false},
        {"refused", true, false, {0}, true},
        {"not answered", false, true, {}, true},
    };
    // Every reply well behind its request, the stray well ahead of the first read's own.
    SimTerminale::Guasti lenti;
    lenti.ritardoMs = 100;
    sim.impostaGuasti(lenti);
    orologioFinto = true;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // What the case before still owed is in, and dropped.
        for (int i = 0; i < 2000 && (!sim.uscitaVuota() || porta.bytesWaiting() > 0); ++i) {
            porta.discardInput();
            porta.waitReadable(1);
        }
        (void)parvela::device::PrendiRispostaLasciata(sim.percorso());
        messaggi.messaggi.clear();
        beep = 0;
        sim.impostaParola(12001, 0x0002);
        SimTerminale::GuastiMemoria gm;
        const int prima = sim.richiesteMemoria();
        gm.preceduta = prima + 1;
        gm.precedutaDa = parvela::device::Frame("0002");
        gm.precedutaMs = 50;
        if (c.rifiuta) gm.rifiutata = prima + 3;
        if (c.senzaRisposta) gm.scambiata = prima + 3;
        sim.impostaGuastiMemoria(gm);
        Crea({Linea("FLAG_18", DebugWidth::Word)});
        poll->linee[0].nuovo = 1;
        poll->RichiediScrittura(2, 0);
        ASSERT_TRUE(poll->Tick());
        // The clock stands still until every request is out and every reply owed is in: no wait runs
        // out on a machine that holds the terminal back.
        for (int i = 0; i < 100000 && !poll->Avanza(); ++i) {
            porta.waitReadable(2);
            if (sim.richiesteMemoria() >= prima + 3 && sim.uscitaVuota() && porta.bytesWaiting() == 0) ora += 50;
        }
        ASSERT_FALSE(poll->InCorso());
        EXPECT_EQ(sim.richiesteMemoria(), prima + 3);
        EXPECT_EQ(sim.parola(12001), c.rifiuta ? 0x0002 : 0x0006);
        EXPECT_EQ(messaggi.Numeri(), c.messaggi);
        EXPECT_EQ(beep > 0, c.beep);
    }
}

// The terminal is never asked for a word past its area's end: a byte at the last word is read with
// that word alone, a long there is neither read nor written, and the user is told.
TEST_F(DebuggerLine, NoRequestReachesPastTheEndOfTheArea) {
    auto corpo = [](const std::string& f) { return f.substr(1, f.size() - 2); };
    const std::vector<AreaOperandi> aree = {{"DATA_", 0, 255}};
    parolaSeguente = [aree](const std::string& op) { return ParolaSeguenteInArea(op, aree); };
    sim.impostaParola(254, 0x0001);
    sim.impostaParola(255, 0x12AB);
    sim.impostaParola(256, 0x5555);
    Crea({Linea("DATA_254", DebugWidth::Long, Tipo::HEXA), Linea("DATA_255", DebugWidth::Byte),
          Linea("DATA_255", DebugWidth::Long, Tipo::HEXA)});
    poll->linee[2].valore = 7;
    for (int i = 0; i < 6; ++i) Giro();
    const std::vector<std::string> letture = {corpo(RichiestaLettura("00FE", DebugWidth::Long, false)),
                                              corpo(RichiestaLettura("00FF", DebugWidth::Word, false))};
    EXPECT_EQ(sim.frame(), (std::vector<std::string>{letture[0], letture[1], letture[0], letture[1]}));
    EXPECT_EQ(Testo(0), "000112AB");
    EXPECT_EQ(Testo(1), "18");  // the high byte, as a byte read with two words shows it
    EXPECT_EQ(Testo(2), "?????");
    // Told once, not at every read.
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{9584});
    EXPECT_NE(messaggi.messaggi[0].testo.find("DATA_255"), std::string::npos);
    EXPECT_EQ(beep, 0);

    poll->linee[2].nuovo = 0x11112222;
    poll->RichiediScrittura(2, 2);
    Giro();
    EXPECT_EQ(sim.frame().size(), 4u);
    EXPECT_EQ(sim.parola(255), 0x12AB);
    EXPECT_EQ(sim.parola(256), 0x5555);
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{9584, 9585}));
    EXPECT_NE(messaggi.messaggi[1].testo.find("DATA_255"), std::string::npos);
    EXPECT_EQ(beep, 1);
    // A byte written there changes its word alone, as ever.
    poll->linee[1].nuovo = 0x34;
    poll->RichiediScrittura(2, 1);
    Giro();
    EXPECT_EQ(sim.parola(255), 0x34AB);
    EXPECT_EQ(sim.parola(256), 0x5555);
}

// One exchange's course as the poll and the on-line monitor both live through it: judged once, when
// its reply is in or its wait runs out; one judged unanswered holds the line until its late reply can
// no longer come, and only then frees it. The clock is the test's own.
TEST_F(DebuggerLine, AnExchangeIsJudgedOnceAndHoldsTheLineAfterItsTimeOut) {
    ScambioMemoria s(porta);
    CorsoScambio corso(s);
    CorsoScambio::Passo p = corso.Avanza(0);
    EXPECT_TRUE(p.libera);
    EXPECT_FALSE(p.giudica);
    sim.impostaParola(12, 0x1A2B);
    const std::string frame = RichiestaLettura("000C", DebugWidth::Word, false);
    ASSERT_TRUE(s.Avvia(ScambioMemoria::Tipo::Lettura, frame, 0, false));
    corso.Avviato();
    EXPECT_FALSE(corso.FinitoAllAvvio(0));
    int giudizi = 0;
    for (int i = 0; i < 2000 && !(p = corso.Avanza(0)).libera; ++i) {
        giudizi += p.giudica;
        porta.waitReadable(5);
    }
    giudizi += p.giudica;
    EXPECT_EQ(giudizi, 1);
    EXPECT_FALSE(p.rilasciata);
    ASSERT_TRUE(s.Risposta());
    EXPECT_EQ(DecodificaLettura(*s.Risposta(), DebugWidth::Word, false), 0x1A2Bu);
    EXPECT_FALSE(corso.Avanza(0).giudica);
    EXPECT_FALSE(corso.InVolo());

    sim.impostaGuastiMemoria({.silenzio = true});
    ASSERT_TRUE(s.Avvia(ScambioMemoria::Tipo::Lettura, frame, 1000, false));
    corso.Avviato();
    p = corso.Avanza(1700);
    EXPECT_FALSE(p.giudica || p.libera);
    p = corso.Avanza(1801);
    EXPECT_TRUE(p.giudica);
    EXPECT_FALSE(p.libera);
    EXPECT_TRUE(corso.Giudicato());
    EXPECT_FALSE(s.Risposta());
    // Held: no other request goes out, and nothing is judged twice.
    EXPECT_FALSE(s.Avvia(ScambioMemoria::Tipo::Lettura, frame, 2000, false));
    p = corso.Avanza(1000 + parvela::device::kRispostaTardivaMs - 1);
    EXPECT_FALSE(p.giudica || p.libera);
    p = corso.Avanza(1000 + parvela::device::kRispostaTardivaMs);
    EXPECT_TRUE(p.libera);
    EXPECT_TRUE(p.rilasciata);
    EXPECT_FALSE(p.giudica);
    EXPECT_FALSE(corso.InVolo());
}

TEST_F(DebuggerLine, OneExchangeAtATimeAndNothingSentWithoutAnAddress) {
    // The clock stands still: on a loaded machine the reply may come later than the time-out. The
    // reply is held back too, or a descheduled test could find it already there within the first tick.
    orologioFinto = orologioFermo = true;
    SimTerminale::Guasti g;
    g.ritardoMs = 300;
    sim.impostaGuasti(g);
    Crea({Linea("DATA_1", DebugWidth::Word), Linea("LED_3", DebugWidth::Word)});
    ASSERT_TRUE(poll->Tick());
    EXPECT_FALSE(poll->Tick());  // the first read still waits for its reply
    EXPECT_FALSE(poll->Scambio().Avvia(ScambioMemoria::Tipo::Lettura, "x", parvela::test::OraRealeMs(), false));
    while (!poll->Avanza()) porta.waitReadable(5);
    poll->linee[1].valore = 3;
    Giro();
    EXPECT_EQ(sim.richiesteMemoria(), 1);
    EXPECT_EQ(Testo(1), "?????");
    EXPECT_EQ(poll->PollLine(), 0);
}

// Edits made while a tick is on the line: a reply is kept only by a line that still watches the word
// it was asked for, and a write still to go is not sent once its line has no new value left.
TEST_F(DebuggerLine, EditsDuringATickKeepRepliesAndWritesToTheirOwnWord) {
    sim.impostaParola(1, 11);
    sim.impostaParola(2, 22);
    sim.impostaParola(3, 33);
    SimTerminale::Guasti g;
    g.ritardoMs = 20;  // the reply is not in before the edit
    sim.impostaGuasti(g);
    Crea({Linea("DATA_1", DebugWidth::Word), Linea("DATA_2", DebugWidth::Word), Linea("DATA_3", DebugWidth::Word)});
    auto finisci = [&] {
        for (int i = 0; i < 100000 && !poll->Avanza(); ++i)
            porta.waitReadable(1 + int(poll->Scambio().MsAllaScadenza(parvela::test::OraRealeMs())));
        ASSERT_FALSE(poll->InCorso());
    };
    struct Caso {
        const char* nome;
        std::function<void()> modifica;
        const char* operando;
    } casi[] = {
        {"another word", [&] { poll->linee[0].operando = "DATA_3"; }, "DATA_3"},
        {"another width", [&] { poll->linee[0].width = DebugWidth::Long; }, "DATA_1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        poll->linee[0] = Linea("DATA_1", DebugWidth::Word);
        poll->ImpostaPollLine(0);
        ASSERT_TRUE(poll->Tick());
        c.modifica();
        finisci();
        EXPECT_EQ(poll->linee[0].operando, c.operando);
        EXPECT_EQ(poll->linee[0].valore, ValoreNessuno) << "the reply for DATA_1 as a WORD";
    }

    poll->linee[0] = Linea("DATA_1", DebugWidth::Word);
    poll->linee[0].nuovo = 100;
    poll->linee[2].nuovo = 300;
    poll->RichiediScrittura(1);
    ASSERT_TRUE(poll->Tick());
    poll->linee[2].nuovo = ValoreNessuno;  // emptied while DATA_1 is written
    finisci();
    EXPECT_EQ(sim.parola(1), 100);
    EXPECT_EQ(sim.parola(3), 33);
    EXPECT_EQ(sim.frame().back().substr(0, 7), "00D0001");
}

// The value cell of another line clicked while a read is on the line: the read just made is the one
// shown and logged, with its own value, and the line clicked is the one the next tick reads.
TEST_F(DebuggerLine, ALineChosenDuringAReadIsReadNextAndTheReadMadeIsTheOneLogged) {
    parvela::test::TempFolder cartella;
    LogDebugger log;
    ASSERT_TRUE(log.Apri(cartella / "LogDebugger.txt"));
    sim.impostaParola(1, 11);
    sim.impostaParola(2, 22);
    sim.impostaParola(3, 33);
    SimTerminale::Guasti g;
    g.ritardoMs = 20;  // the reply is not in before the click
    sim.impostaGuasti(g);
    orologioFinto = orologioFermo = true;
    Crea({Linea("DATA_1", DebugWidth::Word), Linea("DATA_2", DebugWidth::Word), Linea("DATA_3", DebugWidth::Word)});
    poll->linee[2].valore = 7;  // what line 2 showed from an earlier read
    poll->log = &log;
    poll->scriviLog = true;
    ASSERT_TRUE(poll->Tick());
    poll->ImpostaPollLine(2);
    for (int i = 0; i < 100000 && !poll->Avanza(); ++i) porta.waitReadable(2);
    ASSERT_FALSE(poll->InCorso());
    EXPECT_EQ(aggiornate, std::vector<int>{0});
    EXPECT_EQ(poll->LastPolledLine(), 0);
    EXPECT_EQ(poll->PollLine(), 2);
    Giro();
    EXPECT_EQ(aggiornate, (std::vector<int>{0, 2}));
    EXPECT_EQ(sim.frame(), (std::vector<std::string>{"00d000101E6", "00d000301E8"}));
    poll->ChiudiLog();  // the last record waits for an exchange after it
    log.Chiudi();
    EXPECT_EQ(parvela::test::ReadFileBytes(cartella / "LogDebugger.txt"),
              "00:00:00.00 s ;       DATA_1 ;              ;           11\r\n"
              "00:00:00.00 s ;       DATA_3 ;              ;           33\r\n");
}

TEST_F(DebuggerLine, PollLineNeverLeavesTheUsedLines) {
    Crea({Linea("DATA_1", DebugWidth::Word), Linea("DATA_2", DebugWidth::Word)});
    poll->ImpostaPollLine(1);
    Giro();
    EXPECT_EQ(poll->PollLine(), 0);
    poll->ImpostaPollLine(5);  // an empty line past the table: ignored
    EXPECT_EQ(poll->PollLine(), 0);
}

TEST_F(DebuggerLine, LostLineEndsTheExchangeAndReportsThePort) {
    SimTerminale::Guasti g;
    g.tagliaDopoByte = 1;
    sim.impostaGuasti(g);
    Crea({Linea("DATA_1", DebugWidth::Word), Linea("DATA_2", DebugWidth::Word)});
    for (int i = 0; i < 3 && guasto == 0; ++i) Giro();
    EXPECT_NE(guasto, 0);
    EXPECT_FALSE(poll->InCorso());
}

TEST_F(DebuggerLine, LogMatchesTheGoldenFileByteForByte) {
    parvela::test::TempFolder cartella;
    LogDebugger log;
    ASSERT_TRUE(parvela::shell::ApriFileLog(cartella.path(), 10000));
    ASSERT_TRUE(log.Apri(cartella / "LogDebugger.txt"));
    sim.impostaParola(5, 1234);
    sim.impostaGuastiMemoria({});
    orologioFinto = orologioFermo = true;
    ora = 1000;
    auto d5 = Linea("DATA_05", DebugWidth::Word);
    auto d6 = Linea("DATA_6", DebugWidth::Word);
    d6.simbolo = "Motore";
    Crea({d6, d5});
    poll->log = &log;
    Giro();  // the first tick sets the start and is not logged (box not ticked)
    poll->scriviLog = true;
    ora = 1000 + 65250;
    Giro();
    sim.impostaGuastiMemoria({.checksumSbagliato = true});
    ora = 1000 + 3600000 + 61010;
    Giro();
    // A tick that serves a write logs nothing.
    poll->linee[0].nuovo = 1;
    poll->RichiediScrittura(2, 0);
    Giro();
    log.Chiudi();
    EXPECT_EQ(parvela::test::ReadFileBytes(cartella / "LogDebugger.txt"),
              parvela::test::ReadFileBytes(std::string(PARVELA_TEST_DATA) + "/debugger/LogDebugger.txt"));
}

// The time of a record is written with the separator of the user's locale.
TEST_F(DebuggerLine, LogTimesTakeTheLocalesDecimalSeparator) {
    parvela::test::TempFolder cartella;
    LogDebugger log;
    ASSERT_TRUE(log.Apri(cartella / "LogDebugger.txt"));
    sim.impostaParola(5, 1234);
    orologioFinto = orologioFermo = true;
    ora = 1000;
    Crea({Linea("DATA_05", DebugWidth::Word)});
    poll->log = &log;
    poll->separatoreLog = ',';
    Giro();  // the start
    poll->scriviLog = true;
    ora = 1000 + 65250;
    Giro();
    poll->ChiudiLog();
    log.Chiudi();
    EXPECT_EQ(parvela::test::ReadFileBytes(cartella / "LogDebugger.txt"),
              "00:01:05,25 s ;      DATA_05 ;              ;         1234\r\n");
}

// A record the disk has no room for leaves the log with whole records only; logging stops and says
// why, and once ticked again goes on with the next record.
TEST_F(DebuggerLine, ALogRecordThatDoesNotFitLeavesWholeRecordsAndStopsLogging) {
    parvela::test::TempFolder cartella;
    const auto file = cartella / "LogDebugger.txt";
    ASSERT_TRUE(parvela::shell::ApriFileLog(cartella.path(), 10000));
    LogDebugger log;
    ASSERT_TRUE(log.Apri(file));
    sim.impostaParola(5, 1234);
    orologioFinto = orologioFermo = true;
    Crea({Linea("DATA_05", DebugWidth::Word)});
    std::vector<std::string> perche;
    poll->log = &log;
    poll->scriviLog = true;
    Giro();
    poll->ChiudiLog();
    const std::string intero = parvela::test::ReadFileBytes(file);
    ASSERT_NE(intero.find("DATA_05 ;              ;         1234\r\n"), std::string::npos) << intero;
    PollDebugger::Ganci g;
    g.oraMs = [this] { return ora; };
    g.logNonScritto = [&](const std::string& p) { perche.push_back(p); };
    poll = std::make_unique<PollDebugger>(porta, PollDebugger::Opzioni{}, g);
    poll->linee = {Linea("DATA_05", DebugWidth::Word)};
    poll->log = &log;
    poll->scriviLog = true;
    {
        parvela::test::DiscoPieno pieno(intero.size() + 20);
        if (!pieno.Attivo()) GTEST_SKIP() << "no file-size limit here";
        Giro();
        Giro();
    }
    EXPECT_EQ(parvela::test::ReadFileBytes(file), intero);
    ASSERT_EQ(perche.size(), 1u);
    EXPECT_FALSE(perche[0].empty());
    EXPECT_FALSE(poll->scriviLog);
    poll->scriviLog = true;
    Giro();
    poll->ChiudiLog();
    log.Chiudi();
    EXPECT_EQ(parvela::test::ReadFileBytes(file), intero + intero.substr(intero.find("\r\n") + 2));
}

TEST_F(DebuggerLine, PacedLogKeepsTheReadSpeedAndTakesTheLinesInTurn) {
    parvela::test::TempFolder cartella;
    LogDebugger log;
    ASSERT_TRUE(log.Apri(cartella / "LogDebugger.txt"));
    for (uint16_t a = 0; a < 3; ++a) sim.impostaParola(a, static_cast<uint16_t>(10 + a));
    orologioFinto = orologioFermo = true;
    Crea({Linea("DATA_0", DebugWidth::Word), Linea("DATA_1", DebugWidth::Word), Linea("DATA_2", DebugWidth::Word)});
    poll->log = &log;
    poll->scriviLog = true;
    poll->periodoLogMs = 200;
    // Whole cycles every 100 ms: one record every 200 ms, each line in its turn.
    for (int c = 0; c < 8; ++c) {
        ora = 100 * c;
        GiroCiclo();
    }
    log.Chiudi();
    const std::string t = parvela::test::ReadFileBytes(cartella / "LogDebugger.txt");
    EXPECT_EQ(t, "00:00:00.00 s ;       DATA_0 ;              ;           10\r\n"
                 "00:00:00.20 s ;       DATA_1 ;              ;           11\r\n"
                 "00:00:00.40 s ;       DATA_2 ;              ;           12\r\n"
                 "00:00:00.60 s ;       DATA_0 ;              ;           10\r\n");
}

// 32 word lines polled back to back at 115,200 baud: the CPU the poll spends and its cycle time
// against the time the bytes take on the line.
TEST_F(DebuggerLine, PollOf32LinesKeepsUpWithTheLine) {
    std::vector<LineaDebug> l;
    for (int i = 0; i < 32; ++i) l.push_back(Linea(("DATA_" + std::to_string(i)).c_str(), DebugWidth::Word));
    SimTerminale::Guasti g;
    g.baudRitmo = 115200;
    sim.impostaGuasti(g);
    Crea(l);
    rusage r0{}, r1{};
    const int cicli = 10;
    getrusage(RUSAGE_THREAD, &r0);
    const auto t0 = std::chrono::steady_clock::now();
    for (int c = 0; c < cicli; ++c) GiroCiclo();
    const auto t1 = std::chrono::steady_clock::now();
    getrusage(RUSAGE_THREAD, &r1);
    const double reale = std::chrono::duration<double, std::milli>(t1 - t0).count() / cicli;
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    const double cpu = (ms(r1.ru_utime) + ms(r1.ru_stime) - ms(r0.ru_utime) - ms(r0.ru_stime)) / cicli;
    // Request 13 bytes and reply 8 bytes per line, 10 bits a byte.
    const double linea = 32 * (13 + 8) * 10 * 1000.0 / 115200;
    std::printf("poll of 32 lines: cycle %.1f ms, line time %.1f ms, CPU %.1f ms (%.1f%%)\n", reale, linea, cpu,
                100 * cpu / reale);
    EXPECT_EQ(poll->linee[31].valore, 0);
    EXPECT_LT(cpu, reale * 0.5);
    // However the simulator makes up its own lateness, its line is never faster than its rate.
    EXPECT_GE(reale, linea);
    // Its own account of each reply: due the request's and the reply's time on the line after the
    // moment it counted the request from (never after it read it), and written no earlier.
    const auto m = sim.momenti();
    ASSERT_EQ(m.size(), std::size_t(32 * cicli));
    for (const auto& r : m) {
        EXPECT_EQ(r.dovutoUs - r.inizioUs, 1128 + 694);  // 13 bytes of request, 8 of reply
        EXPECT_LE(r.inizioUs, r.lettoUs);
        EXPECT_LE(r.svegliaUs, r.lettoUs);
        EXPECT_GE(r.scrittoUs, r.dovutoUs);
        EXPECT_GE(r.inviatoUs, r.scrittoUs);
    }
    EXPECT_TRUE(sim.momenti().empty());  // taken once
}

TEST_F(DebuggerLine, ModemCallThatDropsEndsThePollOnceWithoutBeeps) {
    Chiama();
    sim.impostaParola(12, 0x1A2B);
    Crea({Linea("DATA_12", DebugWidth::Word), Linea("DATA_0", DebugWidth::Word)}, {.modem = true});
    Giro();
    EXPECT_EQ(Testo(0), "6699");
    EXPECT_EQ(sim.frame().back(), "01d000C01F9");
    // The modem's CR LF comes first and is not a reply; its NO CARRIER then ends the tick.
    sim.cadeChiamata();
    Giro();
    EXPECT_EQ(cadute, 1);
    EXPECT_EQ(beep, 0);
    const std::string inviato = sim.ricevuto();
    EXPECT_FALSE(poll->Tick());
    EXPECT_EQ(sim.ricevuto(), inviato);
}

TEST_F(DebuggerLine, NoCarrierSplitBetweenReadsStillEndsTheCall) {
    ScambioMemoria s(porta);
    s.Scarta("\r\nNO CAR");
    EXPECT_FALSE(s.ChiamataCaduta());
    s.Scarta("RIER\r\n");
    EXPECT_TRUE(s.ChiamataCaduta());
    // Every later exchange ends at once, unsent and unanswered.
    EXPECT_TRUE(s.Avvia(ScambioMemoria::Tipo::Lettura, "\x02" "01d000C01F9\x03", parvela::test::OraRealeMs(), true));
    EXPECT_TRUE(s.Avanza(parvela::test::OraRealeMs()));
    EXPECT_FALSE(s.Risposto());
    EXPECT_FALSE(s.Risposta());
    EXPECT_TRUE(sim.ricevuto().empty());
}

TEST_F(DebuggerLine, OnlineReadsOfTheLadderMonitor) {
    sim.impostaParola(0x10, 0x12AB);
    sim.impostaParola(0x11, 0x0001);
    ScambioMemoria s(porta);
    // The clock runs ten times fast: the waits below are protocol time.
    auto veloce = [] { return parvela::test::OraRealeMs() * 10; };
    auto leggi = [&](const std::string& indirizzo, bool lungo) {
        EXPECT_TRUE(s.Avvia(ScambioMemoria::Tipo::Online, *RichiestaOnline(indirizzo, lungo), veloce(), false));
        while (!s.Avanza(veloce())) porta.waitReadable(1 + int(s.MsAllaScadenza(veloce()) / 10));
        return DecodificaOnline(s.Buffer(), lungo, false);
    };
    EXPECT_EQ(leggi("10", false), "12AB");
    EXPECT_TRUE(s.Risposto());
    EXPECT_EQ(leggi("10", true), "12AB0001");
    EXPECT_EQ(sim.frame().back(), "00d001002E7");
    // Silence ends the read after 1.5 s with no answer, and the line then carries no other request
    // until a late reply can no longer come.
    sim.impostaGuastiMemoria({.silenzio = true});
    const int64_t inizio = veloce();
    EXPECT_EQ(leggi("10", false), std::nullopt);
    EXPECT_FALSE(s.Risposto());
    EXPECT_GE(veloce() - inizio, parvela::device::kRispostaTardivaMs);
    EXPECT_LT(veloce() - inizio, parvela::device::kRispostaTardivaMs + 1000);
}

TEST_F(DebuggerLine, OnlinePassReadsEachWordOnceAndReportsTheLink) {
    sim.impostaParola(10000, 0x0020);
    sim.impostaParola(12001, 0x0002);
    const auto istruzioni = parvela::ladder::CreaTabellaIstruzioni(false, false, 64);
    OpzioniOnline o;
    // The clock runs ten times fast (a silent read holds the line for seconds of protocol time), and
    // stands still while the terminal has a reply in hand: a loaded machine holding the simulator back
    // does not run out a read it answers.
    parvela::test::OrologioDelSimulatore orologio(sim, 10);
    auto veloce = [] { return static_cast<int64_t>(parvela::platform::NowMs()); };
    MonitorOnline m(porta, o, istruzioni, veloce);
    auto elemento = [](const char* op) {
        parvela::ladder::CComponente c;
        c.Strumento = 2;
        c.BitMap = 5;
        c.Indirizzo = op;
        return c;
    };
    auto passata = [&](std::vector<parvela::ladder::CComponente> v) {
        ASSERT_TRUE(m.AvviaPassata(std::move(v)));
        if (porta.isOpen()) {
            EXPECT_FALSE(m.AvviaPassata({}));  // one pass at a time
        }
        while (!m.Avanza()) porta.waitReadable(1 + int(m.Scambio().MsAllaScadenza(veloce()) / 10));
    };
    EXPECT_EQ(m.TestoLink(), "ONLINE OFF");
    passata({elemento("INP_05"), elemento("FLAG_17"), elemento("INP_06"), elemento("FLAG_18")});
    ASSERT_EQ(m.Esiti().size(), 4u);
    EXPECT_EQ(m.Esiti()[0].immagine, 1);
    EXPECT_EQ(m.Esiti()[1].immagine, 1);
    EXPECT_EQ(m.Esiti()[2].immagine, 2);
    EXPECT_EQ(m.TestoLink(), "ONLINE OK!");
    EXPECT_TRUE(m.LetturaOnlineOk());
    EXPECT_EQ(sim.richiesteMemoria(), 2);

    // A pass dropped while its read is out ends with states of its own elements, plain for the reads
    // it never took: not those of the pass before, read for other elements.
    ASSERT_TRUE(m.AvviaPassata({elemento("INP_06"), elemento("FLAG_17")}));
    m.Interrompi();
    while (!m.Avanza()) porta.waitReadable(1 + int(m.Scambio().MsAllaScadenza(veloce()) / 10));
    EXPECT_EQ(m.Elementi().size(), 2u);
    ASSERT_EQ(m.Esiti().size(), 2u);
    EXPECT_EQ(m.Esiti()[0].immagine, 0);
    EXPECT_EQ(m.Esiti()[1].immagine, 0);

    sim.impostaGuastiMemoria({.silenzio = true});
    passata({elemento("INP_05")});
    EXPECT_EQ(m.Esiti()[0].immagine, 0);
    EXPECT_EQ(m.TestoLink(), "ONLINE ERROR!");
    EXPECT_FALSE(m.LetturaOnlineOk());

    // A closed port: nothing sent, the pass ends at once and the link text stays. A wire reads nothing
    // and shows the link as it stands: down, it is drawn plain like the contact after it.
    porta.close();
    parvela::ladder::CComponente filo;
    filo.Strumento = parvela::ladder::StrFiloOrizzontale;
    filo.BitMap = 2;
    passata({filo, elemento("INP_05")});
    ASSERT_EQ(m.Esiti().size(), 2u);
    EXPECT_EQ(m.Esiti()[0].immagine, 0);
    EXPECT_EQ(m.Esiti()[1].immagine, 0);
    EXPECT_EQ(m.TestoLink(), "ONLINE ERROR!");
}

// A read unanswered in its 1.5 s marks the link down and ends its pass, drawn plain, at once; the line
// then carries no other read until the late reply can no longer come. The monitor's clock is the
// test's own: nothing here hangs on the machine's speed.
TEST_F(DebuggerLine, OnlineReadUnansweredInItsWaitShowsTheLinkDownAtOnce) {
    sim.impostaParola(10000, 0x0020);
    const auto istruzioni = parvela::ladder::CreaTabellaIstruzioni(false, false, 64);
    int64_t ora = 0;
    MonitorOnline m(porta, OpzioniOnline{}, istruzioni, [&ora] { return ora; });
    parvela::ladder::CComponente c;
    c.Strumento = 2;
    c.BitMap = 5;
    c.Indirizzo = "INP_05";
    auto finisci = [&] {
        for (int i = 0; i < 2000 && !m.Avanza(); ++i) porta.waitReadable(5);
    };
    ASSERT_TRUE(m.AvviaPassata({c}));
    finisci();
    ASSERT_EQ(m.Esiti().size(), 1u);
    ASSERT_EQ(m.Esiti()[0].immagine, 1);
    const int richieste = sim.richiesteMemoria();

    sim.impostaGuastiMemoria({.silenzio = true});
    ASSERT_TRUE(m.AvviaPassata({c}));
    ora = 1400;
    EXPECT_FALSE(m.Avanza());
    EXPECT_EQ(m.TestoLink(), "ONLINE OK!");  // still within its wait
    ora = 1600;
    EXPECT_TRUE(m.Avanza());
    EXPECT_FALSE(m.InCorso());
    ASSERT_EQ(m.Esiti().size(), 1u);
    EXPECT_EQ(m.Esiti()[0].immagine, 0);
    EXPECT_FALSE(m.LetturaOnlineOk());
    EXPECT_EQ(m.TestoLink(), "ONLINE ERROR!");

    // The next pass is taken but waits for the line; once the late reply can no longer come it reads.
    // (The terminal answers again only once it has let the unanswered request go by.)
    for (int i = 0; i < 2000 && sim.richiesteMemoria() == richieste; ++i) porta.waitReadable(5);
    ASSERT_EQ(sim.richiesteMemoria(), richieste + 1);
    sim.impostaGuastiMemoria({});
    ASSERT_TRUE(m.AvviaPassata({c}));
    EXPECT_FALSE(m.AvviaPassata({c}));  // one pass at a time
    ora = 5000;
    EXPECT_FALSE(m.Avanza());
    EXPECT_TRUE(m.InCorso());
    ora = 6100;
    finisci();
    ASSERT_EQ(m.Esiti().size(), 1u);
    EXPECT_EQ(m.Esiti()[0].immagine, 1);
    EXPECT_EQ(m.TestoLink(), "ONLINE OK!");
    EXPECT_EQ(sim.richiesteMemoria(), richieste + 2);  // the unanswered read and this one, nothing between
}

TEST_F(DebuggerLine, OnlineMonitorOverAModemStopsWhenTheCallDrops) {
    Chiama();
    sim.impostaParola(10000, 0x0020);
    const auto istruzioni = parvela::ladder::CreaTabellaIstruzioni(false, false, 64);
    OpzioniOnline o;
    o.modem = true;
    MonitorOnline m(porta, o, istruzioni, parvela::test::OraRealeMs);
    parvela::ladder::CComponente c;
    c.Strumento = 2;
    c.BitMap = 5;
    c.Indirizzo = "INP_05";
    auto passata = [&] {
        ASSERT_TRUE(m.AvviaPassata({c}));
        while (!m.Avanza()) porta.waitReadable(1 + int(m.Scambio().MsAllaScadenza(parvela::test::OraRealeMs())));
    };
    passata();
    ASSERT_EQ(m.Esiti().size(), 1u);
    EXPECT_EQ(m.Esiti()[0].immagine, 1);
    EXPECT_EQ(sim.frame().back(), "00d271002F0");  // the monitor's station is 00 over a modem too
    sim.cadeChiamata();
    passata();
    EXPECT_TRUE(m.ChiamataCaduta());
    EXPECT_EQ(m.TestoLink(), "ONLINE ERROR!");
    EXPECT_FALSE(m.AvviaPassata({c}));
}

}  // namespace
