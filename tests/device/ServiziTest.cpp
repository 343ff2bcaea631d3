// Service commands, version text, line-by-line pages and the modem link against the simulator.
#include <chrono>
#include <filesystem>
#include <thread>

#include "Banco.h"
#include "Srec.h"
#include "common/OffsetLingua.h"
#include "device/EEprom.h"
#include "device/Frame.h"
#include "device/Modem.h"
#include "device/PaginePerRiga.h"
#include "device/Servizi.h"
#include "sim/Lontani.h"
#include "support/TempFolder.h"

using namespace parvela;
using namespace parvela::test;

namespace {

class Servizi : public Banco {};

using Services = Servizi;

TEST_F(Services, ClockFrameOfTheWorkedExampleAndItsReply) {
    std::tm t{};
    t.tm_year = 124, t.tm_mon = 2, t.tm_mday = 5, t.tm_wday = 2, t.tm_hour = 9, t.tm_min = 7, t.tm_sec = 3;
    EXPECT_EQ(device::DatiOrologio(t), "105032024090703");
    t.tm_wday = 0;
    EXPECT_EQ(device::DatiOrologio(t).substr(0, 1), "6");  // Sunday
    t.tm_wday = 2;
    device::InviaDataOra(Ctx(), &t);
    EXPECT_EQ(sim.frame(), std::vector<std::string>{"00O105032024090703A3"});
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{705, 703}));
    EXPECT_FALSE(porta.isOpen());
    sim.impostaGuasti({.silenzio = true});
    avvisi.messaggi.clear();
    device::InviaDataOra(Ctx(), &t);
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{705, 704}));
    avvisi.messaggi.clear();
    avvisi.risposte = {7};
    device::InviaDataOra(Ctx(), &t);
    EXPECT_EQ(sim.frame().size(), 2u);  // declined: nothing sent
}

// The result box comes once the countdown is gone, whether the terminal set its clock or not.
TEST_F(Services, TheClocksResultComesAfterItsCountdownIsGone) {
    struct Sink : platform::RecordingMessageSink {
        VistaRegistrata* vista = nullptr;
        std::vector<std::string> dettagli;  // the detail line at each box
        int Mostra(const platform::Messaggio& m) override {
            dettagli.push_back(vista->dettaglio);
            return RecordingMessageSink::Mostra(m);
        }
    } sink;
    sink.vista = &vista;
    std::tm t{};
    t.tm_year = 124, t.tm_mday = 1;
    for (bool silenzio : {false, true}) {
        sim.impostaGuasti({.silenzio = silenzio});
        sink.dettagli.clear();
        device::InviaDataOra(Ctx(), &t);
        EXPECT_EQ(sink.dettagli, (std::vector<std::string>{"", ""})) << "silent: " << silenzio;
        sink.messaggi.clear();
    }
}

TEST_F(Services, RemoteResetWritesSixteenWordsThenReleasesTheLine) {
    FermaOrologio();  // every word answered: a loaded machine's late answer must not bring a second try
    device::SetDefaultRemoto(Ctx());
    auto f = sim.frame();
    ASSERT_EQ(f.size(), 16u);
    EXPECT_EQ(f[0], "00E0000FFFF\x04" "81");
    EXPECT_EQ(f[15], "00E000FFFFF\x04" "97");
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{1026, 249}));
    EXPECT_FALSE(porta.isOpen());
    // A silent terminal: three tries of the first word, then the failure.
    OrologioReale();
    sim.impostaGuasti({.silenzio = true});
    avvisi.messaggi.clear();
    device::SetDefaultRemoto(Ctx());
    // The simulator reads the last try on its own thread, on a loaded machine after the reset gave up.
    sim.attendi([&] { return sim.frame().size() >= 19u; }, 2000);
    EXPECT_EQ(sim.frame().size(), 19u);
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{1026, 202}));
}

// Every acknowledgement comes past its try's wait (160 ms real is 1.6 s here, within the 6 s a late
// reply may take): it answers that try alone, never the next try's or the next word's, so the first
// word goes three times, each try after the one before's late reply, and the reset fails.
TEST_F(Services, RemoteResetTakesALateAcknowledgementForNoLaterTryOrWord) {
    sim.impostaGuasti({.ritardoMs = 160});
    device::SetDefaultRemoto(Ctx());
    EXPECT_EQ(sim.frame(), std::vector<std::string>(3, "00E0000FFFF\x04" "81"));
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{1026, 202}));
    EXPECT_FALSE(porta.isOpen());
}

// The same with a terminal that acknowledges a bare OK, which has no checksum: each try waits only
// until its late OK came, and the last try's is known whole by the line's next exchange.
TEST_F(Services, RemoteResetKnowsALateBareOkWhole) {
    sim.impostaGuasti({.ritardoMs = 160, .eepromOk = true});
    const int64_t prima = device::Tempo::AdessoMs();
    device::SetDefaultRemoto(Ctx());
    const int64_t durata = device::Tempo::AdessoMs() - prima;
    EXPECT_EQ(sim.frame(), std::vector<std::string>(3, "00E0000FFFF\x04" "81"));
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{1026, 202}));
    // Two tries waited out to the end of a late reply's window would take twice that window.
    EXPECT_LT(durata, device::kRispostaTardivaMs + 1500);
    device::RegolaIntera intera;
    ASSERT_GT(device::PrendiRispostaLasciata(sim.percorso(), &intera), 0);
    EXPECT_TRUE(intera("OK\r"));
    EXPECT_FALSE(intera("O"));
}

// A word's acknowledgement sent twice, its copy taken for the next word's answer while that word was
// refused: the refusal comes where no word awaits a reply (before the next word goes out, behind the
// copy's end mark, or once the last word is answered), so the reset cannot say which words were
// written and fails.
TEST_F(Services, RemoteResetTakesNoCopiedAcknowledgementForTheNextWord) {
    struct Caso {
        const char* nome;
        sim::SimTerminale::Guasti g;
    };
    const Caso casi[] = {
        {"the copy read apart, word 5 refused", {.baudRitmo = 19200, .nakEEprom = 5, .eepromDoppio = 4, .eepromCopiaSola = true}},
        {"the copy read apart, the last word refused", {.baudRitmo = 19200, .nakEEprom = 16, .eepromDoppio = 15, .eepromCopiaSola = true}},
        {"the copy and the refusal read together", {.nakEEprom = 5, .eepromDoppio = 4}},
    };
    // The refusal comes 20 ms (real) behind the copy: the listening after the last word (200 ms of
    // the protocol's) is kept well longer than that.
    device::Tempo::ImpostaScala(0.5);
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        sim.impostaGuasti(caso.g);
        sim.azzeraContatori();
        avvisi.messaggi.clear();
        device::SetDefaultRemoto(Ctx());
        EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{1026, 202}));
        EXPECT_FALSE(porta.isOpen());
    }
    sim.impostaGuasti({});
}

// A 31000/31010 image: companion record before the version record, data read from column 9.
std::string ImmagineOs(bool ordine) {
    const std::string comp = Srec('2', 0x031000, std::vector<uint8_t>{'C', 'o', 'm', 'p', 'a', 'g', 'n', 'o', '-', '1', '2', '3', '4', '5', '6', '7'});
    const std::string ver = Srec('2', 0x031010, std::vector<uint8_t>{'V', 'e', 'r', ' ', '1', '.', '2', ' ', '2', '0', '2', '4', '-', '0', '3', '!'});
    return ordine ? Righe({Srec('0', 0, {}), comp, ver}) : Righe({ver, comp});
}

TEST_F(Services, VersionTextOfTheImageAndTheQuery) {
    TempFolder d;
    term.fileSistema = (d / "os.s20").string();
    term.lineaModello = "Model=QO_999";
    WriteFileBytes(d / "os.s20", ImmagineOs(true));
    // Column 9 of an S2 record starts with the address's low byte: 0x00 then 0x10.
    const std::string v = device::FindVersion(term);
    const std::string versione = std::string(1, '\x10') + "Ver 1.2 2024-0";
    const std::string compagno = std::string(1, '\0') + "Compagno-12345";
    EXPECT_EQ(v, versione.substr(8, 7) + " " + versione.substr(0, 7) + " " + compagno);
    WriteFileBytes(d / "os.s20", ImmagineOs(false));
    EXPECT_EQ(device::FindVersion(term), "");
    WriteFileBytes(d / "os.s20", "");
    EXPECT_EQ(device::FindVersion(term), "");
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{512});
    term.fileSistema = (d / "missing.s20").string();
    EXPECT_THROW(device::FindVersion(term), platform::ErroreSeriale);

    // The query: equal text -> 7, different -> 6, protocol other than 1 -> 7 without a frame. The
    // simulator answers every query, and a word model's reply, which has no end mark, is listened to
    // for the whole try: at half the terminal's time (a tenth was cut short on a loaded machine, and
    // the query asked again).
    device::Tempo::ImpostaScala(0.5);
    term.fileSistema = (d / "os.s20").string();
    WriteFileBytes(d / "os.s20", ImmagineOs(true));
    term.ladderInterpretato = "NO";
    opz.protoTx = 1;
    sim.impostaGuasti({.versione = v + std::string(28, ' ')});
    EXPECT_EQ(device::Aggiornamento_Automatico(Ctx()), 6);
    sim.impostaGuasti({.versione = v});
    EXPECT_EQ(v.size(), 31u);
    EXPECT_EQ(device::Aggiornamento_Automatico(Ctx()), 7);
    EXPECT_EQ(sim.frame().back(), "00vD6");
    // A reply changed on the line (it has no checksum) is asked again before the system goes; one
    // that differs twice sends it.
    sim.impostaGuasti({.versione = v, .versioneStorta = 1});
    std::size_t prima = sim.frame().size();
    EXPECT_EQ(device::Aggiornamento_Automatico(Ctx()), 7);
    EXPECT_EQ(sim.frame().size() - prima, 2u);
    EXPECT_FALSE(porta.isOpen());
    sim.impostaGuasti({.versione = v + std::string(28, ' ')});
    prima = sim.frame().size();
    EXPECT_EQ(device::Aggiornamento_Automatico(Ctx()), 6);
    EXPECT_EQ(sim.frame().size() - prima, 2u);
    sim.impostaGuasti({.versione = v});
    const std::size_t frame = sim.frame().size();
    opz.protoTx = 2;
    EXPECT_EQ(device::Aggiornamento_Automatico(Ctx()), 7);
    EXPECT_EQ(sim.frame().size(), frame);
    EXPECT_FALSE(porta.isOpen());
}

// An image that does not hold its version text whole (a record cut short, the text running into the
// checksum or past the last line, digits that are no hex) gives no version and says which line to
// look at; nothing past a record's own bytes is read as text. The sound image of each rule reads.
TEST_F(Services, AVersionTextTheImageDoesNotHoldWholeIsRefusedNamingTheLine) {
    TempFolder d;
    const std::string file = (d / "os.s20").string();
    const std::vector<uint8_t> ver{'V', 'e', 'r', ' ', '1', '.', '2', ' ', '2', '0', '2', '4', '-', '0', '3', '!'};
    const std::string comp = Srec('2', 0x031000, Byte(16, 'a'));
    const std::string versione = Srec('2', 0x031010, ver);
    std::string storta = versione;
    storta.replace(12, 2, "ZZ");
    // ARM: the version record's last two bytes and the record after it.
    const std::string arm1 = Srec('3', 0x080041A0, Byte(32, 'A')), arm2 = Srec('3', 0x080041C0, Byte(32, 'b'));
    // 36109, QO_722: the version record and the two after it.
    std::vector<uint8_t> v722 = Byte(16, 'x');
    std::copy(ver.begin(), ver.begin() + 12, v722.begin() + 4);
    const std::string l1 = Srec('1', 0x1160, v722), l2 = Srec('1', 0x1170, Byte(16, 'c')), l3 = Srec('1', 0x1180, Byte(16, 'd'));
    enum Regola { Colonna9, Arm, Micro722 };
    struct Caso {
        const char* nome;
        Regola regola;
        std::vector<std::string> righe;
        std::size_t riga;  // 0: sound
        int motivo;
    };
    const Caso casi[] = {
        {"column 9, sound", Colonna9, {Srec('0', 0, {}), comp, versione}, 0, 0},
        {"column 9, version record of 13 bytes: its text reaches the checksum", Colonna9,
         {Srec('0', 0, {}), comp, Srec('2', 0x031010, std::vector<uint8_t>(ver.begin(), ver.begin() + 13))}, 3, 9501},
        {"column 9, version line cut short of its count", Colonna9, {Srec('0', 0, {}), comp, versione.substr(0, versione.size() - 10)}, 3, 9501},
        {"column 9, companion line cut short of its count", Colonna9, {comp.substr(0, 20), versione}, 1, 9501},
        {"column 9, no hex digits in the version text", Colonna9, {Srec('0', 0, {}), comp, storta}, 3, 9503},
        {"ARM, sound", Arm, {Srec('0', 0, {}), arm1, arm2}, 0, 0},
        {"ARM, the version record the image's last", Arm, {Srec('0', 0, {}), arm1}, 3, 9502},
        {"ARM, the record after it cut", Arm, {Srec('0', 0, {}), arm1, arm2.substr(0, 40)}, 3, 9501},
        {"36109, sound", Micro722, {l1, l2, l3}, 0, 0},
        {"36109, the third record past the image's end", Micro722, {Srec('0', 0, {}), l1, l2}, 4, 9502},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        term = {};
        term.fileSistema = file;
        term.lineaModello = caso.regola == Arm ? "Model=DUX" : caso.regola == Micro722 ? "Model=QO_722" : "Model=QO_999";
        term.cpuArm = caso.regola == Arm ? "YES" : "NO";
        term.micro36109 = caso.regola == Micro722;
        WriteFileBytes(file, Righe(caso.righe));
        avvisi.messaggi.clear();
        const std::string v = device::FindVersion(term);
        if (caso.riga == 0) {
            EXPECT_FALSE(v.empty());
            EXPECT_TRUE(avvisi.messaggi.empty());
            continue;
        }
        EXPECT_EQ(v, "");
        ASSERT_EQ(avvisi.messaggi.size(), 1u);
        EXPECT_EQ(avvisi.messaggi[0].testo, comune::TestoLinguaCon(9500, file, std::to_string(caso.riga),
                                                                   std::string(comune::TestoLingua(caso.motivo))));
    }

    // Before an application: the box, then the update's own, and the application goes as it is.
    term = {};
    term.fileSistema = file;
    term.lineaModello = "Model=QO_999";
    term.ladderInterpretato = "NO";
    WriteFileBytes(file, Righe({Srec('0', 0, {}), comp, versione.substr(0, versione.size() - 10)}));
    device::Tempo::ImpostaScala(0.5);
    opz.protoTx = 1;
    sim.impostaGuasti({.versione = std::string(31, 'v')});
    avvisi.messaggi.clear();
    EXPECT_EQ(device::Aggiornamento_Automatico(Ctx()), 7);
    ASSERT_EQ(avvisi.messaggi.size(), 2u);
    EXPECT_NE(avvisi.messaggi[0].testo.find(file), std::string::npos);
    EXPECT_EQ(avvisi.Numeri().back(), 1018);
    EXPECT_FALSE(porta.isOpen());
}

TEST_F(Services, ReducedVersionReplyOfCanOpenTerminals) {
    TempFolder d;
    term.fileSistema = (d / "os.s20").string();
    term.canOpen = true;
    term.ladderInterpretato = "YES";
    const std::string ver = Srec('2', 0x031010, Byte(15, 'A'));
    const std::string comp = Srec('2', 0x031000, Byte(15, 'a'));
    WriteFileBytes(d / "os.s20", Righe({ver, comp}));
    const std::string v = device::FindVersion(term);
    ASSERT_FALSE(v.empty());
    // Asked for: the query runs only under the standard protocol. Every query is answered: on the
    // terminal's own clock (a framed reply ends the wait at its end mark).
    device::Tempo::ImpostaScala(1.0);
    opz.protoTx = 1;
    sim.impostaGuasti({.versione = std::string(1, '\x02') + v + "XX\x03"});
    EXPECT_EQ(device::Aggiornamento_Automatico(Ctx()), 7);
    EXPECT_EQ(sim.frame().size(), 1u);
    // Noise or our request ahead of the frame, in every reply, is no part of the version: the
    // versions match at the first reply.
    const sim::SimTerminale::Guasti prima[] = {{.primaServizio = "\r"}, {.primaServizio = "x\x03"},
                                                 {.primaServizio = "zz"}, {.ecoServizio = true}};
    for (sim::SimTerminale::Guasti g : prima) {
        SCOPED_TRACE(g.ecoServizio ? "echo" : device::TestoLeggibile(g.primaServizio));
        g.versione = std::string(1, '\x02') + v + "XX\x03";
        sim.impostaGuasti(g);
        const std::size_t frame = sim.frame().size();
        EXPECT_EQ(device::Aggiornamento_Automatico(Ctx()), 7);
        EXPECT_EQ(sim.frame().size() - frame, 1u);
        EXPECT_TRUE(avvisi.messaggi.empty());
    }
    // What came behind the end mark in the same read is no part of the version text: the reply is
    // reduced from its frame, and no operating system is offered for a matching terminal.
    for (const char* dopo : {"\r\n", "\x06", "\x02"}) {
        SCOPED_TRACE(device::TestoLeggibile(dopo));
        sim.impostaGuasti({.versione = std::string(1, '\x02') + v + "XX\x03" + dopo});
        const std::size_t frame = sim.frame().size();
        EXPECT_EQ(device::Aggiornamento_Automatico(Ctx()), 7);
        EXPECT_EQ(sim.frame().size() - frame, 1u);
    }
}

// A catalogue entry whose Ladder_Interpretato is neither YES nor NO (or missing) says nothing of the
// reply's form: each try waits for the reply, which ends at its end mark or, without one, is taken
// whole at the try's end. A reply that comes a while after the request is asked for once, never six
// times back to back with only what one look found compared.
TEST_F(Services, AVersionQueryOfAModelOfNeitherKindWaitsForTheReply) {
    TempFolder d;
    term.fileSistema = (d / "os.s20").string();
    device::Tempo::ImpostaScala(0.5);
    opz.protoTx = 1;
    for (const char* interpretato : {"", "SI"}) {
        term.ladderInterpretato = interpretato;
        for (const bool cornice : {false, true}) {
            SCOPED_TRACE(std::string(interpretato) + (cornice ? " framed" : " word model"));
            term.canOpen = cornice;
            WriteFileBytes(d / "os.s20", cornice ? Righe({Srec('2', 0x031010, Byte(15, 'A')), Srec('2', 0x031000, Byte(15, 'a'))})
                                                 : ImmagineOs(true));
            const std::string v = device::FindVersion(term);
            ASSERT_FALSE(v.empty());
            sim.impostaGuasti({.ritardoMs = 200, .versione = cornice ? std::string(1, '\x02') + v + "XX\x03" : v});
            const std::size_t prima = sim.frame().size();
            EXPECT_EQ(device::Aggiornamento_Automatico(Ctx()), 7);
            EXPECT_EQ(sim.frame().size() - prima, 1u);
            EXPECT_TRUE(avvisi.messaggi.empty()) << ::testing::PrintToString(avvisi.Numeri());
            EXPECT_FALSE(porta.isOpen());
        }
    }
}

// The query against a terminal whose replies misbehave at random, a fresh one each run, for a
// terminal that holds the image's version, in the reply without a frame and in the framed one: the
// system is said needed only after two replies came wrong, and a query given up is told and stops
// the send. Each way out, the port closed.
TEST_F(Services, VersionQueryAgainstAMisbehavingTerminal) {
    TempFolder d;
    term.fileSistema = (d / "os.s20").string();
    opz.protoTx = 1;
    for (const bool cornice : {false, true}) {
        term.canOpen = cornice;
        term.ladderInterpretato = cornice ? "YES" : "NO";
        WriteFileBytes(d / "os.s20", cornice ? Righe({Srec('2', 0x031010, Byte(15, 'A')), Srec('2', 0x031000, Byte(15, 'a'))})
                                             : ImmagineOs(true));
        const std::string v = device::FindVersion(term);
        ASSERT_FALSE(v.empty());
        for (const unsigned seme : sim::Semi(6)) {
            SCOPED_TRACE(std::string(cornice ? "framed" : "bare") + " seed " + std::to_string(seme));
            sim::SimTerminale lontano;
            sim::SimTerminale::Guasti g = sim::Dispetti(seme, ~0u, 30);
            g.versione = cornice ? std::string(1, '\x02') + v + "XX\x03" : v;
            lontano.impostaGuasti(g);
            platform::SaveSetting("Porte", "COM1", lontano.percorso());
            avvisi.messaggi.clear();
            device::Trasmissione().EsitoTrasmissione = true;
            const int esito = device::Aggiornamento_Automatico(Ctx());
            EXPECT_FALSE(porta.isOpen());
            if (esito == 6) { EXPECT_GE(lontano.dispettiFatti().size(), 2u) << sim::Fatti(lontano); }
            if (!device::Trasmissione().EsitoTrasmissione) { EXPECT_FALSE(avvisi.messaggi.empty()) << sim::Fatti(lontano); }
            else { EXPECT_TRUE(avvisi.messaggi.empty()) << sim::Fatti(lontano); }
        }
    }
}

// The exchanges that open the line straight after a debugger or on-line session left a request
// waiting for its late reply: that reply, come after their own request went out, is taken for none of
// their answers. A late acknowledgement of a write is no clock set, a late word read no EEPROM block,
// a late on-line read no version text.
TEST_F(Services, AnExchangeTakesNoLateReplyOfTheSessionBefore) {
    // The terminal refuses the clock set: only its own refusal may answer it.
    auto OrologioRifiutato = [this] {
        sim.impostaGuasti({.nakComandi = true});
        std::tm t{};
        t.tm_year = 124, t.tm_mday = 1;
        avvisi.messaggi.clear();
        device::InviaDataOra(Ctx(), &t);
        EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{705, 704}));
        EXPECT_EQ(sim.frame().back().substr(0, 3), "00O");
    };
    {
        SCOPED_TRACE("debugger write left, then the clock refused");
        ASSERT_NO_FATAL_FAILURE(LasciaSessione(TipoScambio::Scrittura));
        ASSERT_NO_FATAL_FAILURE(OrologioRifiutato());
        EXPECT_FALSE(porta.isOpen());
        sim.impostaGuasti({});
    }
    {
        SCOPED_TRACE("debugger write left, the debugger opened and closed again while it held its first read back");
        ASSERT_NO_FATAL_FAILURE(LasciaSessione(TipoScambio::Scrittura));
        ASSERT_EQ(porta.open(), platform::SerialLine::Esito::Ok);
        {
            device::debug::ScambioMemoria riaperta(porta);
            ASSERT_TRUE(riaperta.Avvia(TipoScambio::Lettura, device::debug::RichiestaLettura("0002", device::debug::DebugWidth::Word, false),
                                       device::Tempo::AdessoMs(), false));
            EXPECT_FALSE(riaperta.Avanza(device::Tempo::AdessoMs()));
        }
        porta.close();
        ASSERT_NO_FATAL_FAILURE(OrologioRifiutato());
        sim.impostaGuasti({});
    }
    {
        SCOPED_TRACE("clock left unanswered, then a debugger write refused");
        device::Tempo::ImpostaScala(0.5);  // the clock's wait ends 500 ms (real) before its reply comes
        sim.impostaGuasti({.ritardoMs = 2800});
        std::tm t{};
        t.tm_year = 124, t.tm_mday = 1;
        avvisi.messaggi.clear();
        device::InviaDataOra(Ctx(), &t);
        EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{705, 704}));
        sim.impostaGuasti({});
        sim.abilitaMemoria();
        sim.impostaGuastiMemoria({.nak = true});
        ASSERT_EQ(porta.open(), platform::SerialLine::Esito::Ok);
        device::debug::ScambioMemoria s(porta);
        ASSERT_TRUE(s.Avvia(TipoScambio::Scrittura, device::debug::RichiestaScrittura("0001", device::debug::DebugWidth::Word, 5, false),
                            device::Tempo::AdessoMs(), false));
        while (!s.Avanza(device::Tempo::AdessoMs())) porta.waitReadable(1);
        EXPECT_EQ(device::debug::ValutaScrittura(s.Risposta()), device::debug::EsitoScrittura::Nak);
        porta.close();
        sim.impostaGuastiMemoria({});
        device::Tempo::ImpostaScala(0.1);
    }
    {
        SCOPED_TRACE("debugger read left, then an EEPROM read");
        std::vector<uint8_t> e(16384, 0xFF);
        for (std::size_t i = 0; i < 32; ++i) e[i] = uint8_t(i * 7);
        sim.impostaEEprom(e);
        ASSERT_NO_FATAL_FAILURE(LasciaSessione(TipoScambio::Lettura));
        avvisi.messaggi.clear();
        const std::filesystem::path dump = conf / "dump.txt";
        EXPECT_TRUE(device::LeggiEEprom(Ctx(), device::UnitaEEprom::Byte, 0, 32, {"Model=QO_670", "", "17.12.2026", "16K"},
                                        dump, {}))
            << (avvisi.messaggi.empty() ? "" : avvisi.messaggi.back().testo);
        const std::string testo = ReadFileBytes(dump);
        EXPECT_NE(testo.find("BYTE 00031[dec]= D9 h"), std::string::npos) << testo;
        EXPECT_FALSE(porta.isOpen());
    }
    {
        SCOPED_TRACE("on-line read left, then the version query");
        TempFolder d;
        term.fileSistema = (d / "os.s20").string();
        term.canOpen = true;
        term.ladderInterpretato = "YES";
        WriteFileBytes(d / "os.s20", Righe({Srec('2', 0x031010, Byte(15, 'A')), Srec('2', 0x031000, Byte(15, 'a'))}));
        const std::string v = device::FindVersion(term);
        ASSERT_FALSE(v.empty());
        opz.protoTx = 1;
        sim.impostaGuasti({.versione = std::string(1, '\x02') + v + "XX\x03"});
        ASSERT_NO_FATAL_FAILURE(LasciaSessione(TipoScambio::Online));
        avvisi.messaggi.clear();
        const std::size_t prima = sim.frame().size();
        EXPECT_EQ(device::Aggiornamento_Automatico(Ctx()), 7);
        // The terminal's own reply matched at once: the version was asked once.
        EXPECT_EQ(sim.frame().size() - prima, 1u);
        EXPECT_TRUE(avvisi.messaggi.empty());
        EXPECT_FALSE(porta.isOpen());
    }
}

class Pagine : public Banco {
protected:
    Pagine() {
        file = (d / "pages.s20").string();
        righe = {Srec('1', 0x100, Byte(16, 1)), Srec('1', 0x110, Byte(16, 2)), Srec('9', 0, {})};
        WriteFileBytes(file, Righe(righe));
    }
    TempFolder d;
    std::string file;
    std::vector<std::string> righe;
};

using Pages = Pagine;

TEST_F(Pages, EveryLineFramedAndAcknowledged) {
    term.lineaModello = "Model=HOV_610";
    EXPECT_TRUE(device::Invia_Progetto(Ctx(), file, 3));
    EXPECT_EQ(sim.frame(), (std::vector<std::string>{"SC", righe[0], righe[1], righe[2]}));
    EXPECT_EQ(vista.stati.back(), device::Testo(105));
    EXPECT_EQ(porta.settings(), "19200,n,8,1");
    EXPECT_FALSE(porta.isOpen());
    EXPECT_EQ(device::ImpostazioniPagine("Model=HOR_620", 1), "19200,n,8,1");
    EXPECT_EQ(device::ImpostazioniPagine("Model=HOR_620", 2), "38400,n,8,1");
    EXPECT_EQ(device::ImpostazioniPagine("model=hor_610", 2), "38400,n,8,1");
}

// The terminal ends its erase long after accepting it, so its two acknowledgements never share a
// read however long the editor takes to read the first; a paused editor still sends every line.
TEST_F(Pages, TheEndOfTheEraseComesApartFromItsAcceptanceHoweverLateThatIsRead) {
    term.lineaModello = "Model=HOV_610";
    struct VistaLenta : VistaRegistrata {
        bool fermata = false;
        void Dettaglio(const std::string& d) override {
            // The first countdown of the acceptance's wait: well past the terminal's 200 ms erase.
            if (!fermata && d.rfind(device::Testo(151), 0) == 0) {
                fermata = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
            VistaRegistrata::Dettaglio(d);
        }
    } lenta;
    EXPECT_TRUE(device::Invia_Progetto(device::ContestoTx{porta, lenta, term, opz}, file, 3));
    EXPECT_TRUE(lenta.fermata);
    EXPECT_EQ(sim.frame(), (std::vector<std::string>{"SC", righe[0], righe[1], righe[2]}));
    EXPECT_EQ(lenta.stati.back(), device::Testo(105));
}

// The first line is acknowledged twice, the copy read only once the second line is about to go (the
// window slow to show it), and the second line gets no answer: the copy is not its answer, and the
// download fails at that line rather than say done with a line the terminal never took.
TEST_F(Pages, ASecondAcknowledgementOfTheLineBeforeIsNoAnswer) {
    term.lineaModello = "Model=HOV_610";
    sim.impostaGuasti({.rigaDueAck = 1, .rigaMuta = 2});
    struct VistaLenta : VistaRegistrata {
        std::string attesa;
        void Dettaglio(const std::string& d) override {
            // Well past the terminal's 20 ms between its two acknowledgements.
            if (d == attesa) std::this_thread::sleep_for(std::chrono::milliseconds(200));
            VistaRegistrata::Dettaglio(d);
        }
    } lenta;
    lenta.attesa = righe[1];
    EXPECT_FALSE(device::Invia_Progetto(device::ContestoTx{porta, lenta, term, opz}, file, 3));
    EXPECT_EQ(lenta.stati.back(), device::Testo(150));
    EXPECT_EQ(sim.frame(), (std::vector<std::string>{"SC", righe[0], righe[1]}));
    EXPECT_FALSE(porta.isOpen());
}

TEST_F(Pages, AnAcknowledgementWithAnExtraByteNeverMatches) {
    term.lineaModello = "Model=HOV_610";
    sim.impostaGuasti({.ackLineaDoppio = true});
    const int64_t t0 = device::Tempo::AdessoMs();
    EXPECT_FALSE(device::Invia_Progetto(Ctx(), file, 3));
    EXPECT_GE(device::Tempo::AdessoMs() - t0, 5000);  // the line's 5 s wait ran out
    EXPECT_EQ(vista.stati.back(), device::Testo(150));
    EXPECT_FALSE(porta.isOpen());
    // The erase was done: a box that stays says the pages are gone and none of the lines is in.
    ASSERT_EQ(avvisi.Numeri(), std::vector<int>{150});
    EXPECT_EQ(avvisi.messaggi[0].testo,
              device::Testo(150) + "\r\n" + device::Testo(9692) + "\r\n" + file + ": 0 / 3" + device::Testo(9694));
    avvisi.messaggi.clear();
    // Silent terminal: the erase request gets no answer within 10 s. The window closes with its last
    // line; a box that stays says so and what to check.
    sim.impostaGuasti({.silenzio = true});
    vista = VistaRegistrata{};
    EXPECT_FALSE(device::Invia_Progetto(Ctx(), file, 3));
    EXPECT_EQ(vista.stati.back(), device::Testo(147));
    ASSERT_EQ(avvisi.messaggi.size(), 1u);
    EXPECT_EQ(avvisi.messaggi[0].testo, device::Testo(9482) + std::to_string(opz.com) + device::Testo(9483) + "\r\n" +
                                            device::Testo(9596));
}

// No image to send (no build yet, or an empty one): the terminal is not asked to erase its pages.
TEST_F(Pages, AMissingOrEmptyImageLeavesTheTerminalsPagesAlone) {
    term.lineaModello = "Model=HOV_610";
    const struct {
        const char* nome;
        bool esiste;
        int messaggio;
    } casi[] = {{"missing", false, 512}, {"empty", true, 9471}};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        std::filesystem::remove(file);
        if (k.esiste) WriteFileBytes(file, "");
        avvisi.messaggi.clear();
        EXPECT_FALSE(device::Invia_Progetto(Ctx(), file, 3));
        EXPECT_TRUE(sim.frame().empty());
        ASSERT_EQ(avvisi.messaggi.size(), 1u);
        EXPECT_EQ(avvisi.messaggi[0].idTesto, k.messaggio);
        EXPECT_NE(avvisi.messaggi[0].testo.find(file), std::string::npos) << avvisi.messaggi[0].testo;
        EXPECT_FALSE(porta.isOpen());
    }
}

// A stop once the terminal began its erase says in a box that stays how many lines of the image it
// holds: the lines acknowledged before the one that went unanswered. A terminal that never ends its
// erase holds none.
TEST_F(Pages, AStopAfterTheEraseSaysHowManyLinesTheTerminalHolds) {
    term.lineaModello = "Model=HOV_610";
    const struct {
        sim::SimTerminale::Guasti g;
        int testo;
        const char* tenute;
    } casi[] = {{{.rigaMuta = 1}, 150, "0 / 3"}, {{.rigaMuta = 3}, 150, "2 / 3"}, {{.eraseMai = true}, 149, "0 / 3"}};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.tenute);
        NuovoCaso(k.g);
        // The 45 s wait for the end of the erase runs fast; the lines keep the bench's pace.
        device::Tempo::ImpostaScala(k.g.eraseMai ? 0.05 : 0.1);
        EXPECT_FALSE(device::Invia_Progetto(Ctx(), file, 3));
        ASSERT_EQ(avvisi.Numeri(), std::vector<int>{k.testo});
        EXPECT_EQ(avvisi.messaggi[0].titolo, device::Testo(120));
        EXPECT_EQ(avvisi.messaggi[0].testo, device::Testo(k.testo) + "\r\n" + device::Testo(9692) + "\r\n" + file + ": " +
                                                k.tenute + device::Testo(9694));
        EXPECT_FALSE(porta.isOpen());
    }
    NuovoCaso({});
    EXPECT_TRUE(device::Invia_Progetto(Ctx(), file, 3));
    EXPECT_TRUE(avvisi.messaggi.empty());
}

TEST_F(Pages, ALineLostMidTransferIsBoxedUnderTheDownloadsTitle) {
    term.lineaModello = "Model=HOV_610";
    sim.impostaGuasti({.tagliaDopoByte = 30});  // after the erase request, inside the first line
    EXPECT_FALSE(device::Invia_Progetto(Ctx(), file, 3));
    ASSERT_EQ(avvisi.messaggi.size(), 1u);
    EXPECT_EQ(avvisi.messaggi[0].titolo, device::Testo(120));
    // The erase was done: the box says so too.
    EXPECT_NE(avvisi.messaggi[0].testo.find(file + ": 0 / 3" + device::Testo(9694)), std::string::npos) << avvisi.messaggi[0].testo;
    EXPECT_FALSE(porta.isOpen());
}

class Modem : public Banco {
protected:
    Modem() : Banco(sim::SimTerminale::Modo::Modem) {
        device::AzzeraStatoModem();
        f.chiediNumero = [] { device::StatoModem().NumeroTelefono = "0123456"; };
    }
    device::FinestreModem f;
};

TEST_F(Modem, GsmDialAndHangUp) {
    device::ConnettiModemGSM(Ctx(), f);
    EXPECT_TRUE(device::StatoModem().ModemGsmConnesso);
    EXPECT_TRUE(device::StatoModem().DebugSuModem);
    EXPECT_FALSE(porta.isOpen());
    device::DisconnettiModemGSM(Ctx());
    EXPECT_FALSE(device::StatoModem().ModemGsmConnesso);
    EXPECT_EQ(sim.comandiModem(), (std::vector<std::string>{"ATE0&C0&D0&S0&R1&H0&I0", "ATD0123456", "+++", "ATH0"}));
    EXPECT_TRUE(avvisi.messaggi.empty());
}

TEST_F(Modem, BusyEmptyNumberAndAnalogCall) {
    sim.impostaGuasti({.modemOccupato = true});
    device::ConnettiModemGSM(Ctx(), f);
    EXPECT_FALSE(device::StatoModem().ModemGsmConnesso);
    ASSERT_EQ(avvisi.Numeri(), std::vector<int>{701});
    EXPECT_NE(avvisi.messaggi[0].testo.find(" Error:"), std::string::npos);
    EXPECT_NE(avvisi.messaggi[0].testo.find("BUSY"), std::string::npos) << avvisi.messaggi[0].testo;
    // Number dialog discarded: GSM ends silently.
    avvisi.messaggi.clear();
    device::FinestreModem vuoto;
    vuoto.chiediNumero = [] { device::StatoModem().NumeroTelefono.clear(); };
    device::ConnettiModemGSM(Ctx(), vuoto);
    EXPECT_TRUE(avvisi.messaggi.empty());
    // Analog call: set-up, dial, the debugger runs over the link, hang-up.
    sim.impostaGuasti({});
    bool debugger = false;
    f.debugger = [&](platform::SerialLine& linea) { debugger = device::StatoModem().DebugSuModem && &linea == &porta && linea.isOpen(); };
    device::ConnettiModemAnalogico(Ctx(), f);
    EXPECT_TRUE(debugger);
    EXPECT_FALSE(device::StatoModem().DebugSuModem);
    auto c = sim.comandiModem();
    ASSERT_GE(c.size(), 3u);
    EXPECT_EQ(c[c.size() - 1], "ATH0Z1");
    EXPECT_FALSE(porta.isOpen());
}

// The analog set-up's second text is answered only by its own OK: the first one's, come twice, is no
// answer to it. A modem silent to it ends the call before the dial, with the box.
TEST_F(Modem, TheFirstSetUpsOkComeTwiceAnswersNotTheSecond) {
    device::Tempo::ImpostaScala(0.2);  // the 500 ms pause before the second text: the copy is in by then
    sim.impostaGuasti({.modemOkDoppio = 1, .modemMutoComando = 2});
    bool debugger = false;
    f.debugger = [&](platform::SerialLine&) { debugger = true; };
    device::ConnettiModemAnalogico(Ctx(), f);
    EXPECT_FALSE(debugger);
    EXPECT_EQ(sim.comandiModem(), (std::vector<std::string>{"ATB0E1F1L2M1Q0V1X4Y1", "AT&A1&B1&C0&D0&H0&I0&K1&M4&N0&P0&R1&S0&T5&U0&Y1"}));
    ASSERT_EQ(avvisi.Numeri(), std::vector<int>{701});
    EXPECT_NE(avvisi.messaggi[0].testo.find("   Error:"), std::string::npos);
    EXPECT_FALSE(device::StatoModem().DebugSuModem);
    EXPECT_FALSE(porta.isOpen());
}

// The calls against a modem whose replies misbehave at random, a fresh one each run: the link is
// said up only over a call that is up, the debugger runs only over one, and a hang-up said without a
// message left no call up. Each way out, the port closed.
TEST_F(Modem, CallsAgainstAMisbehavingModemSayWhatHappened) {
    device::Tempo::ImpostaScala(0.02);
    for (const unsigned seme : sim::Semi(6)) {
        SCOPED_TRACE("seed " + std::to_string(seme));
        sim::SimTerminale lontano(sim::SimTerminale::Modo::Modem);
        lontano.impostaGuasti(sim::Dispetti(seme, ~0u, 25));
        platform::SaveSetting("Porte", "COM1", lontano.percorso());
        device::AzzeraStatoModem();
        avvisi.messaggi.clear();
        device::ConnettiModemGSM(Ctx(), f);
        EXPECT_FALSE(porta.isOpen());
        if (device::StatoModem().ModemGsmConnesso) {
            EXPECT_TRUE(lontano.chiamataInCorso()) << sim::Fatti(lontano);
            EXPECT_TRUE(avvisi.messaggi.empty()) << sim::Fatti(lontano);
        } else {
            EXPECT_FALSE(avvisi.messaggi.empty()) << sim::Fatti(lontano);
        }
        avvisi.messaggi.clear();
        device::DisconnettiModemGSM(Ctx());
        EXPECT_FALSE(device::StatoModem().ModemGsmConnesso);
        EXPECT_FALSE(porta.isOpen());
        if (lontano.collegato() && avvisi.messaggi.empty()) { EXPECT_FALSE(lontano.chiamataInCorso()) << sim::Fatti(lontano); }

        sim::SimTerminale analogico(sim::SimTerminale::Modo::Modem);
        analogico.impostaGuasti(sim::Dispetti(seme + 1000, ~0u, 25));
        platform::SaveSetting("Porte", "COM1", analogico.percorso());
        avvisi.messaggi.clear();
        int debugger = 0;
        f.debugger = [&](platform::SerialLine& linea) {
            ++debugger;
            EXPECT_TRUE(analogico.chiamataInCorso()) << sim::Fatti(analogico);
            EXPECT_TRUE(linea.isOpen());
        };
        device::ConnettiModemAnalogico(Ctx(), f);
        EXPECT_FALSE(device::StatoModem().DebugSuModem);
        EXPECT_FALSE(porta.isOpen());
        if (debugger == 0) { EXPECT_FALSE(avvisi.messaggi.empty()) << sim::Fatti(analogico); }
        if (analogico.collegato() && avvisi.messaggi.empty()) { EXPECT_FALSE(analogico.chiamataInCorso()) << sim::Fatti(analogico); }
    }
}

}  // namespace
