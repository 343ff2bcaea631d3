#include <gtest/gtest.h>

#include <algorithm>

#include "common/OffsetLingua.h"
#include "common/ServiziProgetto.h"
#include "common/Testo.h"
#include "ladder/ElencoOperandi.h"
#include "ladder/EsportaLadder.h"
#include "ladder/NumeriVariabile.h"
#include "ladder/ReteDiProva.h"
#include "ladder/StatoLadder.h"
#include "platform/EventPump.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"
#include "support/TempFolder.h"

namespace parvela::ladder::test {
namespace {

// A small interpreted-ladder terminal in a fresh program folder, English interface.
class StatoLadderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetProgramFolder(cartella.path());
        catalogo::ResetTerminale();
        comune::ResetComune();
        ResetLadder();
        comune::ImpostaOffsetLingua(10000);
        auto& c = catalogo::Terminale().ConfigurazioneTerminale;
        c.LineaModello = "Model=QO_711";
        c.Ladder_Interpretato = "YES";
        c.Data = "DATA_0..DATA_99";
        c.Keys = "F_1..F_16,KEY_1..KEY_5";
        // As loading the model sets them.
        catalogo::ImpostaPrefissiAree(catalogo::Terminale());
        auto& d = comune::Comune().Dimensioni;
        d.NumData = 100;
        d.NumIngressi = 8;
        d.NumUscite = 8;
        d.NumTimer = 4;
        d.NumSys = 8;
        d.NumTastiFunzione = 16;
        d.NumTastiSistema = 5;
    }
    void TearDown() override {
        comune::ImpostaOffsetLingua(0);
        platform::SetProgramFolder({});
        ResetLadder();
        catalogo::ResetTerminale();
        comune::ResetComune();
    }
    parvela::test::TempFolder cartella;
    platform::RecordingMessageSink messaggi;
};

// The instruction table is made from the terminal it is given: its ladder kind picks the mnemonics,
// CAN or home automation (in any letter case) the flag reset's, its timer list the timer reset's area.
TEST(TabellaIstruzioniTerminale, ReadsTheTerminalItIsGiven) {
    struct Caso {
        const char *interpretato, *canOpen, *domotica, *timers, *salto, *resetFlag, *areaTimer;
    };
    for (const Caso& k : {Caso{"YES", "NO", "NO", "TMR_0..TMR_63", "JMPNOT", "RESFLAG", "NUM=64"},
                          Caso{"yes", "No", "Yes", "NONE", "JMPNOT", "RESFLAGS", "NUM=0"},
                          Caso{"Yes", "yes", "NO", "TMR_0..TMR_3", "JMPNOT", "RESFLAGS", "NUM=4"},
                          Caso{"NO", "YES", "YES", "TMR_0..TMR_15", "JMP_NOT", "RES_FLAG", "NUM=16"}}) {
        SCOPED_TRACE(std::string(k.interpretato) + " " + k.canOpen + " " + k.domotica + " " + k.timers);
        catalogo::StatoTerminale t;
        t.ConfigurazioneTerminale.Ladder_Interpretato = k.interpretato;
        t.ConfigurazioneTerminale.Can_Open = k.canOpen;
        t.ConfigurazioneTerminale.Domotica = k.domotica;
        t.ConfigurazioneTerminale.Timers = k.timers;
        StatoLadder s;
        CreaTabellaIstruzioni(s, t);
        EXPECT_EQ(s.Istruzioni[2].Nome, k.salto);
        EXPECT_EQ(s.Istruzioni[71].Nome, k.resetFlag);
        EXPECT_EQ(s.Istruzioni[73].AreeOperandi, k.areaTimer);
        EXPECT_EQ(s.Istruzioni[5].NumOperandi, 1);  // SBR and its label
        EXPECT_EQ(s.Istruzioni[95].Nome, "");
    }
}

using LadderStateTest = StatoLadderTest;

// The translation's timer count is the terminal's own: another document's model, not the open
// project's; the open project's is the program-wide count its load keeps.
TEST_F(LadderStateTest, TranslationOptionsTakeTheTerminalsTimerCount) {
    catalogo::StatoTerminale altro;
    altro.ConfigurazioneTerminale.Timers = "TMR_0..TMR_63";
    EXPECT_EQ(OpzioniDi(altro).numTimer, 64);
    EXPECT_EQ(OpzioniDi(catalogo::Terminale()).numTimer, 4);
}

const RecordSimbolo* Voce(const std::string& indirizzo) {
    for (const auto& r : Ladder().TabellaSimboli)
        if (r.Indirizzo == indirizzo) return &r;
    return nullptr;
}

// The file without its writing moment, which changes at every export.
std::string SenzaData(const std::filesystem::path& file) {
    std::string t = comune::LeggiFile(file);
    const size_t p = t.find("Current_Date=");
    if (p != std::string::npos) t.erase(p + 13, t.find("\r\n", p) - p - 13);
    return t;
}

TEST_F(LadderStateTest, NewProgramSaveAndLoad) {
    NuovoProgettoLadder(progetto::DocumentoAperto(), "", true);
    EXPECT_EQ(Ladder().ProgettoCorrente.Nome, "Ladder");
    ASSERT_NE(Voce("KEY.16"), nullptr);
    EXPECT_EQ(Voce("KEY.16")->Simbolico, "ENTER");
    EXPECT_EQ(Voce("DATA.06")->Simbolico, "ALRM 000-015");

    Ladder().TabellaSimboli[40].Simbolico = "SPEED";
    Ladder().ProgettoCorrente.Networks[0].Titolo = "Start";
    // KEY.16 is the sixteenth function key and the first other one: each keeps its own texts.
    const auto tasti16 = [] {
        std::vector<RecordSimbolo*> v;
        for (RecordSimbolo& r : Ladder().TabellaSimboli)
            if (r.Indirizzo == "KEY.16") v.push_back(&r);
        return v;
    };
    ASSERT_EQ(tasti16().size(), 2u);
    EXPECT_EQ(tasti16()[1]->Simbolico, "ENTER");
    tasti16()[0]->Commento = "function";
    tasti16()[1]->Simbolico = "OK";
    tasti16()[1]->Commento = "front";
    const auto file = cartella / "prog.lad";
    ASSERT_TRUE(SalvaProgettoLadder(Ladder(), file));

    ResetLadder();
    InizializzaMemoriaLadder(progetto::DocumentoAperto(), true);
    ASSERT_TRUE(CaricaProgettoLadder(progetto::DocumentoAperto(), file));
    EXPECT_EQ(Ladder().ProgettoCorrente.Networks[0].Titolo, "Start");
    EXPECT_EQ(Voce("DATA.40")->Simbolico, "SPEED");
    EXPECT_EQ(Voce("KEY.16")->Simbolico, "ENTER");
    ASSERT_EQ(tasti16().size(), 2u);
    EXPECT_EQ(tasti16()[0]->Commento, "function");
    EXPECT_EQ(tasti16()[1]->Simbolico, "OK");
    EXPECT_EQ(tasti16()[1]->Commento, "front");
    const auto ancora = cartella / "again.lad";
    ASSERT_TRUE(SalvaProgettoLadder(Ladder(), ancora));
    EXPECT_EQ(SenzaData(ancora), SenzaData(file));

    // What the symbol sections held that no entry took comes back from a save, and a table made
    // afresh for a new project holds none of it.
    std::string testo = comune::LeggiFile(file);
    testo.insert(testo.find("End_Operands"), "Q.77=ELSEWHERE\r\n");
    testo += "Tail=1\r\n";
    parvela::test::WriteFileBytes(file, testo);
    ASSERT_TRUE(CaricaProgettoLadder(progetto::DocumentoAperto(), file));
    const auto copia = cartella / "copy.lad";
    ASSERT_TRUE(SalvaProgettoLadder(Ladder(), copia));
    const std::string salvato = comune::LeggiFile(copia);
    EXPECT_NE(salvato.find("Q.77=ELSEWHERE\r\nEnd_Operands\r\n"), std::string::npos);
    EXPECT_EQ(salvato.substr(salvato.find("End_Commenti")), "End_Commenti\r\nTail=1\r\n");
    NuovoProgettoLadder(progetto::DocumentoAperto(), "", true);
    ASSERT_TRUE(SalvaProgettoLadder(Ladder(), copia));
    EXPECT_EQ(comune::LeggiFile(copia).find("ELSEWHERE"), std::string::npos);
    ASSERT_TRUE(CaricaProgettoLadder(progetto::DocumentoAperto(), file));
    messaggi.messaggi.clear();

    // Bad files keep the program that is open.
    parvela::test::WriteFileBytes(cartella / "empty.lad", "");
    parvela::test::WriteFileBytes(cartella / "huge.lad", "Project_Name=X\r\nN_Name=Net_0000\r\nN_X=99999\r\nN_Y=99999\r\nN_Position=0\r\n");
    EXPECT_FALSE(CaricaProgettoLadder(progetto::DocumentoAperto(), cartella / "empty.lad"));
    EXPECT_FALSE(CaricaProgettoLadder(progetto::DocumentoAperto(), cartella / "huge.lad"));
    EXPECT_FALSE(CaricaProgettoLadder(progetto::DocumentoAperto(), cartella / "missing.lad"));
    ASSERT_EQ(messaggi.messaggi.size(), 3u);
    EXPECT_EQ(messaggi.messaggi[0].testo, std::string(comune::TestoLingua(512)) + "\n" + (cartella / "empty.lad").string());
    // A grid beyond the limits is named by its file and line.
    EXPECT_EQ(messaggi.messaggi[1].testo, std::string(comune::TestoLingua(512)) + "\n" + (cartella / "huge.lad").string() +
                                              "\n" + std::string(comune::TestoLingua(kMsgLadderTroncato)) + "5");
    EXPECT_EQ(messaggi.messaggi[2].testo, comune::TestoLingua(546));
    EXPECT_EQ(messaggi.messaggi[2].titolo, "Ladder");
    EXPECT_EQ(Ladder().ProgettoCorrente.Networks[0].Titolo, "Start");
    EXPECT_EQ(Voce("DATA.40")->Simbolico, "SPEED");
}

// A file cut short: Open and the import refuse it naming the line, leaving the program and the work
// file as they were; the project's own ladder still loads, with the same line and what a save loses.
TEST_F(LadderStateTest, FileCutShortIsToldByItsLine) {
    NuovoProgettoLadder(progetto::DocumentoAperto(), "", true);
    Ladder().ProgettoCorrente.Networks[0].Titolo = "Start";
    const auto intero = cartella / "prog.lad";
    ASSERT_TRUE(SalvaProgettoLadder(Ladder(), intero));
    const std::string testo = parvela::test::ReadFileBytes(intero);
    const size_t operandi = testo.find("Operands:");
    ASSERT_NE(operandi, std::string::npos);
    const auto tronco = cartella / "cut.lad";
    parvela::test::WriteFileBytes(tronco, testo.substr(0, testo.find("End_Operands")));
    const size_t riga = static_cast<size_t>(std::count(testo.begin(), testo.begin() + static_cast<long>(operandi), '\n')) + 1;
    const std::string dove = std::string(comune::TestoLingua(512)) + "\n" + tronco.string() + "\n" +
                             std::string(comune::TestoLingua(kMsgLadderTroncato)) + std::to_string(riga);
    const auto lavoro = cartella / "Temp0.lad";
    parvela::test::WriteFileBytes(lavoro, "work");

    Ladder().ProgettoCorrente.Networks[0].Titolo = "Open";
    EXPECT_FALSE(ApriLadder(progetto::DocumentoAperto(), tronco, lavoro));
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, dove);
    EXPECT_EQ(Ladder().ProgettoCorrente.Networks[0].Titolo, "Open");
    EXPECT_EQ(parvela::test::ReadFileBytes(lavoro), "work");

    ASSERT_TRUE(CaricaProgettoLadder(progetto::DocumentoAperto(), tronco));
    ASSERT_EQ(messaggi.messaggi.size(), 2u);
    EXPECT_EQ(messaggi.messaggi[1].testo, dove + "\n" + std::string(comune::TestoLingua(kMsgLadderTroncatoCaricato)));
    EXPECT_EQ(messaggi.messaggi[1].stile, platform::Stile::Exclamation);
    EXPECT_EQ(Ladder().ProgettoCorrente.Networks[0].Titolo, "Start");

    ASSERT_TRUE(EsportaSubroutine(Ladder().ProgettoCorrente, cartella / "rung", 0, 0));
    const std::string sub = parvela::test::ReadFileBytes(cartella / "rung.sub");
    parvela::test::WriteFileBytes(cartella / "cut.sub", sub.substr(0, sub.rfind("C_Dato3=")));
    EXPECT_FALSE(ImportaSubroutine(progetto::DocumentoAperto(), cartella / "cut.sub", false, 0));
    EXPECT_EQ(messaggi.messaggi.back().testo.rfind(std::string(comune::TestoLingua(512)) + "\n" + (cartella / "cut.sub").string() + "\n", 0), 0u);
    EXPECT_EQ(Ladder().ProgettoCorrente.Networks.size(), 1u);
}

// A change of the program, the symbols or the MOVT tables is one edit of the project's document:
// judged by comparing them before and after, refused whole while a long operation holds the
// project, and an edit started inside another counts as part of it.
TEST_F(LadderStateTest, AnEditOfTheLadderIsJudgedByWhatItChanged) {
    progetto::ModelloProgetto modello;
    progetto::DocumentoProgetto doc(modello);
    StatoLadder& s = LadderDi(doc);
    NuovoProgettoLadder(doc, "Plant", true);
    std::vector<unsigned> notizie;
    doc.Ascolta([&notizie](unsigned parti) { notizie.push_back(parti); });
    int corse = 0;
    EXPECT_TRUE(EseguiModificaLadder(doc, [&] { ++corse; }));
    EXPECT_FALSE(doc.Modificato());
    {
        platform::OperazioneLunga build;
        EXPECT_FALSE(EseguiModificaLadder(doc, [&] {
            ++corse;
            s.TabelleMOVT.push_back({"RAMP", {"1"}});
        }));
    }
    EXPECT_EQ(corse, 1);
    EXPECT_TRUE(s.TabelleMOVT.empty());
    EXPECT_TRUE(notizie.empty());
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{kMsgProgettoFermo});
    messaggi.messaggi.clear();
    const std::string commento = s.TabellaSimboli[3].Commento;
    const struct {
        const char* caso;
        std::function<void()> modifica;
    } casi[] = {
        {"program", [&s] { s.ProgettoCorrente.Networks[0].Componente(0, 0)->Indirizzo = "INP.01"; }},
        {"symbols", [&s] { s.TabellaSimboli[3].Commento = "door"; }},
        {"symbols taken back", [&s, commento] { s.TabellaSimboli[3].Commento = commento; }},
        {"MOVT tables", [&s] { s.TabelleMOVT.push_back({"RAMP", {"1"}}); }},
        {"MOVT tables taken back", [&s] { s.TabelleMOVT.pop_back(); }},
        {"inside another", [&doc, &s] {
             EXPECT_TRUE(EseguiModificaLadder(doc, [&s] { s.TabellaSimboli[3].Simbolico = "DOOR"; }));
         }},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.caso);
        doc.Salvato();
        notizie.clear();
        EXPECT_TRUE(EseguiModificaLadder(doc, k.modifica));
        EXPECT_TRUE(doc.Modificato());
        EXPECT_EQ(notizie, std::vector<unsigned>{progetto::PartePlc | progetto::ParteModificato});
    }
    // Tables changed outside an edit are what the next edit starts from.
    s.TabellaSimboli[3].Commento = "gate";
    s.TabelleMOVT.push_back({"LIFT", {"3"}});
    doc.Salvato();
    EXPECT_TRUE(EseguiModificaLadder(doc, [] {}));
    EXPECT_FALSE(doc.Modificato());
    // The open project's ladder is another document's: a change there is no edit of this one.
    doc.Salvato();
    ASSERT_NE(&Ladder(), &s);
    EXPECT_TRUE(EseguiModificaLadder(doc, [] { Ladder().TabelleMOVT.push_back({"OTHER", {"2"}}); }));
    EXPECT_FALSE(doc.Modificato());
}

// An edit of one document's ladder started inside an edit of another's is that document's own edit:
// it marks its document modified and tells its views, and the running one stays as it was.
TEST_F(LadderStateTest, AnEditOfAnotherDocumentsLadderInsideAnEditIsThatDocumentsOwn) {
    progetto::ModelloProgetto modelloA, modelloB;
    progetto::DocumentoProgetto a(modelloA), b(modelloB);
    NuovoProgettoLadder(a, "A", true);
    NuovoProgettoLadder(b, "B", true);
    std::vector<unsigned> notizieA, notizieB;
    a.Ascolta([&notizieA](unsigned parti) { notizieA.push_back(parti); });
    b.Ascolta([&notizieB](unsigned parti) { notizieB.push_back(parti); });
    EXPECT_TRUE(EseguiModificaLadder(a, [&] {
        EXPECT_TRUE(EseguiModificaLadder(b, [&] { LadderDi(b).TabelleMOVT.push_back({"RAMP", {"1"}}); }));
    }));
    EXPECT_TRUE(b.Modificato());
    EXPECT_EQ(notizieB, std::vector<unsigned>{progetto::PartePlc | progetto::ParteModificato});
    EXPECT_FALSE(a.Modificato());
    EXPECT_TRUE(notizieA.empty());
}

// A user action that tries several edits under a long operation is told once; the next action,
// once the first has ended, is told again.
TEST_F(LadderStateTest, ARefusedActionIsToldOnce) {
    NuovoProgettoLadder(progetto::DocumentoAperto(), "Plant", true);
    progetto::ModelloProgetto modello;
    progetto::DocumentoProgetto doc(modello);
    std::vector<std::function<void()>> rinviati;
    progetto::ImpostaFineAzione([&rinviati](std::function<void()> fine) { rinviati.push_back(std::move(fine)); });
    int corse = 0;
    {
        platform::OperazioneLunga build;
        for (int azione = 1; azione <= 2; ++azione) {
            for (int tentativo = 0; tentativo < 3; ++tentativo)
                EXPECT_FALSE(EseguiModificaLadder(doc, [&] { ++corse; }));
            EXPECT_EQ(messaggi.messaggi.size(), size_t(azione));
            ASSERT_EQ(rinviati.size(), 1u);
            auto fine = std::move(rinviati.front());
            rinviati.clear();
            fine();
        }
    }
    progetto::ImpostaFineAzione({});
    EXPECT_EQ(corse, 0);
    EXPECT_FALSE(doc.Modificato());
    ASSERT_EQ(messaggi.messaggi.size(), 2u);
    EXPECT_EQ(messaggi.messaggi[0].idTesto, kMsgProgettoFermo);
    EXPECT_EQ(messaggi.messaggi[0].testo, comune::TestoLingua(kMsgProgettoFermo));
    EXPECT_FALSE(messaggi.messaggi[0].testo.empty());
}

TEST_F(LadderStateTest, EdgesLeftOutAreAWarningNamingTheirCell) {
    NuovoProgettoLadder(progetto::DocumentoAperto(), "Plant", true);
    Cella salita{0, 0, 2, "INP.01", "LR"};
    salita.stato = 1;
    Cella discesa{1, 0, 2, "INP.02", "LR"};
    discesa.stato = 2;
    CNetwork fronti = Rete(3, 1, {salita, discesa, {2, 0, 4, "OUT.01", "L"}}, "Net_0004");
    fronti.Posizione = 1;
    Ladder().ProgettoCorrente.Add(fronti);
    ASSERT_TRUE(CompilaLadderVerticale(Ladder(), progetto::DocumentoAperto().Terminale()));
    EXPECT_TRUE(std::filesystem::exists(cartella / "Plc.plc"));
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    const std::string& t = messaggi.messaggi[0].testo;
    EXPECT_EQ(t.substr(t.find('\n')), "\nNetwork : Net_0004 - Row : 0 - Column : 1");
    EXPECT_EQ(messaggi.messaggi[0].stile, platform::Stile::Exclamation);
}

TEST_F(LadderStateTest, TranslationWritesPlcOrReportsTheWiring) {
    NuovoProgettoLadder(progetto::DocumentoAperto(), "Plant", true);
    Ladder().TabelleMOVT = {{"Tab1", {"1"}}};
    ASSERT_TRUE(CompilaLadderVerticale(Ladder(), progetto::DocumentoAperto().Terminale()));
    const std::string plc = parvela::test::ReadFileBytes(cartella / "Plc.plc");
    EXPECT_EQ(plc,
              ";;;\r\n;;;;;; NET_0000 - \r\n;;;  \r\n    END\r\n    SBR       INITIALIZE\r\n    ENDSBR\r\n"
              ";;;\r\n;;; TAB1\r\n;;;\r\n    LBL         TAB1\r\n    WORD        1\r\n\r\n");
    EXPECT_TRUE(messaggi.messaggi.empty());

    CNetwork rotto = Rete(3, 3, {{1, 2, 2, "INP.01", "B"}}, "Net_0001");
    rotto.Posizione = 1;
    Ladder().ProgettoCorrente.Add(rotto);
    EXPECT_FALSE(CompilaLadderVerticale(Ladder(), progetto::DocumentoAperto().Terminale()));
    EXPECT_FALSE(std::filesystem::exists(cartella / "Plc.plc"));
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, "Network : Net_0001" + std::string(comune::TestoLingua(515)) + "2 - " +
                                               std::string(comune::TestoLingua(434)) + " : 1 !");
    EXPECT_EQ(messaggi.messaggi[0].stile, platform::Stile::Critical);
    EXPECT_EQ(Ladder().ListaIstruzioniPLC.size(), 6u + 3u);

    // Without the network that failed its check the list is written again.
    Ladder().ProgettoCorrente.Networks.pop_back();
    EXPECT_TRUE(CompilaLadderVerticale(Ladder(), progetto::DocumentoAperto().Terminale()));
    // An operand's description takes the document's symbols.
    const_cast<RecordSimbolo*>(Voce("DATA.03"))->Simbolico = "SPEED";
    const auto descrivi = [](const std::string& operando) {
        const progetto::DocumentoProgetto& d = progetto::DocumentoAperto();
        return DescriviOperando(operando, ModelloSimboli::Di(d), LadderDi(d).TabellaSimboli, LadderDi(d).Basi);
    };
    EXPECT_EQ(descrivi("DATA.03"), "DATA.03 - SPEED");
    EXPECT_EQ(descrivi("DATA.04"), "DATA.04 - Blink LED 1");  // a fixed name
    EXPECT_EQ(descrivi("DATA.90"), "DATA.90");
}

TEST_F(LadderStateTest, SubroutineExportAndImport) {
    NuovoProgettoLadder(progetto::DocumentoAperto(), "", true);
    Cella contatto{0, 0, 2, "INP.01", "LR"};
    contatto.d1 = "OLD";
    CNetwork n = Rete(2, 1, {contatto, {1, 0, 4, "OUT.01", "L"}}, "Net_0001");
    n.Posizione = 1;
    Ladder().ProgettoCorrente.Add(n);
    EXPECT_FALSE(EsportaSubroutine(Ladder().ProgettoCorrente, cartella / "x", 1, 0));
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{716});
    ASSERT_TRUE(EsportaSubroutine(Ladder().ProgettoCorrente, cartella / "rung", 1, 1));
    ASSERT_TRUE(std::filesystem::exists(cartella / "rung.sub"));

    const_cast<RecordSimbolo*>(Voce("INP.01"))->Simbolico = "START";
    ASSERT_TRUE(ImportaSubroutine(progetto::DocumentoAperto(), cartella / "rung.sub", true, 0));
    const CProgetto& p = Ladder().ProgettoCorrente;
    ASSERT_EQ(p.Networks.size(), 3u);
    const CNetwork* primo = p.InOrdine()[0];
    EXPECT_EQ(primo->Nome, "Net_0002");
    EXPECT_EQ(primo->Componente(0, 0)->Dato1, "START");
    EXPECT_EQ(p.InOrdine()[2]->Componente(0, 0)->Dato1, "OLD");  // networks already there keep theirs
    EXPECT_FALSE(ImportaSubroutine(progetto::DocumentoAperto(), cartella / "missing.sub", false, 0));
    EXPECT_EQ(messaggi.messaggi.back().testo, comune::TestoLingua(512));

    // The file picked for an import: one ending in ".sub" in any letter case is read as picked, where
    // putting ".sub" in its place named another file here; another ending gives way to ".sub".
    std::filesystem::rename(cartella / "rung.sub", cartella / "RUNG.SUB");
    const std::string scelto = (cartella / "RUNG.SUB").string();
    EXPECT_EQ(FileSubScelto(scelto), scelto);
    EXPECT_TRUE(ImportaSubroutine(progetto::DocumentoAperto(), FileSubScelto(scelto), false, 0));
    EXPECT_EQ(FileSubScelto("/a/rung.txt"), "/a/rung.sub");
    EXPECT_EQ(FileSubScelto("ab"), "ab");
}

// The export also remembers its folder in the per-user settings, kept in the test folder.
class EsportaLadderTest : public StatoLadderTest {
protected:
    void SetUp() override {
        StatoLadderTest::SetUp();
        platform::SetSettingsFile(cartella / "settings.ini");
    }
    void TearDown() override {
        platform::SetSettingsFile({});
        StatoLadderTest::TearDown();
    }
};

using LadderExportTest = EsportaLadderTest;

TEST_F(LadderExportTest, WritesTheProgramAndItsSymbols) {
    NuovoProgettoLadder(progetto::DocumentoAperto(), "Plant", true);
    Ladder().TabellaSimboli[40].Simbolico = "SPEED";
    Ladder().TabellaSimboli[40].Commento = "belt speed";
    CNetwork& n = Ladder().ProgettoCorrente.Networks[0];
    n.Titolo = "Start";
    n.CommLinea = "0000#first row";
    auto testo = [] { return TestoLad(Ladder().ProgettoCorrente, Ladder().TabellaSimboli, "-"); };
    const std::string prima = testo();
    ASSERT_TRUE(EsportaLadder(Ladder(), cartella / "plant"));
    EXPECT_EQ(SenzaData(cartella / "plant.lad"), comune::LeggiFile(std::filesystem::path(PARVELA_TEST_DATA) / "ladder/esportato.lad"));
    EXPECT_EQ(testo(), prima);  // the program is not touched
    EXPECT_EQ(platform::GetSetting("Generale", "PathPlcImpExp"), cartella.path().string());
    EXPECT_TRUE(messaggi.messaggi.empty());

    // The extension is appended unless the name ends in ".lad" in that very case.
    const struct {
        const char* scelto;
        const char* scritto;
    } nomi[] = {{"a", "a.lad"}, {"b.lad", "b.lad"}, {"C.LAD", "C.LAD.lad"}, {"d.sub", "d.sub.lad"}};
    for (const auto& k : nomi) {
        SCOPED_TRACE(k.scelto);
        EXPECT_EQ(FileEsportazioneLadder(cartella / k.scelto), cartella / k.scritto);
    }
    EXPECT_EQ(FileEsportazioneLadder(".lad"), ".lad.lad");

    // A folder that does not exist: the failure is reported with the path, nothing is called done.
    const auto cattivo = cartella / "no" / "such" / "x.lad";
    EXPECT_FALSE(EsportaLadder(Ladder(), cattivo));
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_NE(messaggi.messaggi[0].testo.find(cattivo.string()), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(cattivo));
}

// The propagation over the whole project: pages of the project model, the ladder when the project
// is programmed in ladder, the work file when no window shows the program.
class PropagaTest : public StatoLadderTest {
protected:
    void SetUp() override {
        StatoLadderTest::SetUp();
        progetto::ResetProgetto();
    }
    void TearDown() override {
        ImpostaVisteSimboli({});
        progetto::ResetProgetto();
        StatoLadderTest::TearDown();
    }
};

using PropagationTest = PropagaTest;

TEST_F(PropagationTest, PagesAlwaysLadderOnlyWhenProgrammedInLadder) {
    NuovoProgettoLadder(progetto::DocumentoAperto(), "P", true);
    Cella box{0, 0, 7, "MOV", "L"};
    box.d1 = "DATA.05";
    Ladder().ProgettoCorrente.Add(Rete(1, 1, {box}, "Net_0001"));
    auto operando = [] { return Ladder().ProgettoCorrente.Networks.back().Componente(0, 0)->Dato1; };
    progetto::ModelloProgetto& p = progetto::Progetto();
    p.Lingue[1].Pagine.resize(2);
    p.Lingue[1].Pagine[1].Celle.resize(3);
    progetto::Variabile& v = p.Lingue[1].Pagine[1].Celle[1].Var.Modifica();
    v.tipoVar = "NUM", v.idVariabile = "5", v.valCom = "INTERNAL", v.inizioVariabile = 1;
    const auto lavoro = cartella / "work.lad";
    p.Flag.FileLadderLavoro = lavoro.string();
    auto voce = [](const std::string& a) -> RecordSimbolo& { return *const_cast<RecordSimbolo*>(Voce(a)); };
    voce("DATA.05").Simbolico = "SPEED";
    SalvaSimboliPrecedenti(Ladder());
    voce("DATA.05").Simbolico.clear();
    voce("DATA.07").Simbolico = "SPEED";

    // An instruction-list project: the page variable moves, the ladder and its file stay.
    PropagaSimboli(progetto::DocumentoAperto());
    EXPECT_EQ(v.idVariabile, "7");
    EXPECT_EQ(operando(), "DATA.05");
    EXPECT_FALSE(std::filesystem::exists(lavoro));

    // Ladder, window hidden: the program moves and is written to the work file at once.
    p.Dati.Programmazione = 1;
    PropagaSimboli(progetto::DocumentoAperto());
    EXPECT_EQ(operando(), "DATA.07");
    EXPECT_EQ(v.idVariabile, "7");
    ASSERT_TRUE(std::filesystem::exists(lavoro));
    EXPECT_NE(comune::LeggiFile(lavoro).find("DATA.07"), std::string::npos);

    // With the windows hooked in: the pages go through the document, the shown window redraws
    // and no file is written; the wait window is up around the work, closed before the redraw.
    std::filesystem::remove(lavoro);
    std::string passi;
    ImpostaVisteSimboli({[&](std::function<void(progetto::ModelloProgetto&)> r) {
                             passi += "pages ";
                             r(progetto::Progetto());
                         },
                         [&] {
                             passi += "redraw ";
                             return true;
                         },
                         [&](bool mostra) {
                             passi += mostra ? "wait " : (operando() == "DATA.05" ? "moved " : "") + std::string("done ");
                         },
                         {}});
    SalvaSimboliPrecedenti(Ladder());
    voce("DATA.07").Simbolico.clear();
    voce("DATA.05").Simbolico = "SPEED";
    PropagaSimboli(progetto::DocumentoAperto());
    EXPECT_EQ(passi, "wait pages moved done redraw ");
    EXPECT_FALSE(std::filesystem::exists(lavoro));
}


// The views hooked in are the open project's windows: a propagation in another document neither
// redraws nor restarts them, and writes that document's program to its own work file.
TEST_F(PropagationTest, AnotherDocumentsPropagationWritesItsOwnWorkFile) {
    progetto::ModelloProgetto modello;
    modello.Dati.Programmazione = 1;
    const auto lavoro = cartella / "other.lad";
    modello.Flag.FileLadderLavoro = lavoro.string();
    progetto::DocumentoProgetto altro(modello);
    NuovoProgettoLadder(altro, "P", true);
    StatoLadder& s = LadderDi(altro);
    Cella box{0, 0, 7, "MOV", "L"};
    box.d1 = "DATA.05";
    s.ProgettoCorrente.Add(Rete(1, 1, {box}, "Net_0001"));
    s.TabellaSimboli[5].Simbolico = "SPEED";
    SalvaSimboliPrecedenti(s);
    s.TabellaSimboli[5].Simbolico.clear();
    s.TabellaSimboli[7].Simbolico = "SPEED";
    std::string passi;
    ImpostaVisteSimboli({[&](std::function<void(progetto::ModelloProgetto&)>) { passi += "pages "; },
                         [&] {
                             passi += "redraw ";
                             return true;
                         },
                         [&](bool) { passi += "wait "; },
                         [&] { passi += "restart "; }});
    PropagaSimboli(altro);
    EXPECT_EQ(passi, "");
    EXPECT_EQ(s.ProgettoCorrente.Networks.back().Componente(0, 0)->Dato1, "DATA.07");
    ASSERT_TRUE(std::filesystem::exists(lavoro));
    EXPECT_NE(comune::LeggiFile(lavoro).find("DATA.07"), std::string::npos);
}

// A document on another terminal lays its symbols out by that terminal and its project's expansion
// modules, and names its fixed operands by that terminal's family; the open project keeps its own.
TEST_F(LadderStateTest, EachDocumentsSymbolsFollowItsOwnTerminal) {
    progetto::ModelloProgetto modello;
    modello.Dati.Espansioni = 2;
    catalogo::StatoTerminale terminale;
    auto& c = terminale.ConfigurazioneTerminale;
    c.LineaModello = "Model=QO_36109";
    c.Ladder_Interpretato = "YES";
    c.Micro36109 = "YES";
    c.Can_Open = "NO";
    c.Data = "DATA_0..DATA_199";
    c.Inputs = "INP_0..INP_15";
    c.Flags = "FLAG_0..FLAG_63";
    c.Keys = "NONE";
    catalogo::ImpostaPrefissiAree(terminale);
    progetto::DocumentoProgetto altro(modello, terminale);
    progetto::ModelloProgetto modelloAperto;
    progetto::DocumentoProgetto aperto(modelloAperto);

    const ModelloSimboli m = ModelloSimboli::Di(altro);
    EXPECT_EQ(m.lineaModello, "Model=QO_36109");
    EXPECT_EQ(m.dimensioni.NumData, 200);
    EXPECT_EQ(m.dimensioni.NumIngressi, 16);
    EXPECT_EQ(m.dimensioni.NumIngressiEspansione, 16);
    EXPECT_EQ(m.dimensioni.NumFlag, 64);
    EXPECT_EQ(m.dimensioni.NumTastiFunzione, 0);
    const ConfigurazioneNumeri n = ConfigurazioneNumeri::Di(terminale);
    EXPECT_EQ(n.D, 200);
    EXPECT_EQ(n.NF, 64);
    // The open project's are the program-wide counts its model load keeps.
    EXPECT_EQ(ModelloSimboli::Di(aperto).dimensioni.NumData, 100);
    EXPECT_EQ(ModelloSimboli::Di(aperto).dimensioni.NumIngressi, 8);

    StatoLadder& s = LadderDi(altro);
    RicostruisciTabella(s.TabellaSimboli, m, true, s.Basi);
    ImpostaSimboliciFissi(s, terminale);
    StatoLadder& t = LadderDi(aperto);
    RicostruisciTabella(t.TabellaSimboli, ModelloSimboli::Di(aperto), true, t.Basi);
    ImpostaSimboliciFissi(t, aperto.Terminale());
    const auto simbolo = [](const StatoLadder& l, const std::string& a) {
        for (const RecordSimbolo& r : l.TabellaSimboli)
            if (r.Indirizzo == a) return r.Simbolico;
        return std::string("<none>");
    };
    EXPECT_EQ(simbolo(s, "DATA.04"), "ALRM 000-015");
    EXPECT_EQ(simbolo(t, "DATA.06"), "ALRM 000-015");
    EXPECT_NE(simbolo(t, "DATA.04"), "ALRM 000-015");
    EXPECT_EQ(simbolo(s, "DATA.150"), "");
    EXPECT_EQ(simbolo(t, "DATA.150"), "<none>");
    EXPECT_EQ(simbolo(t, "KEY.16"), "ENTER");
    EXPECT_EQ(simbolo(s, "KEY.16"), "<none>");
}

// A document on another terminal loads, opens and imports a program by its own terminal's operands:
// one its inputs carry is neither warned of nor refused there, while the open project, which lacks
// them, still refuses it naming its own model.
TEST_F(LadderStateTest, AProgramIsJudgedByItsDocumentsTerminal) {
    catalogo::StatoTerminale terminale;
    auto& c = terminale.ConfigurazioneTerminale;
    c.LineaModello = "Model=QO_36109";
    c.Ladder_Interpretato = "YES";
    c.Data = "DATA_0..DATA_199";
    c.Inputs = "INP_0..INP_15";
    c.Outputs = "OUT_0..OUT_15";
    c.Keys = "NONE";
    catalogo::ImpostaPrefissiAree(terminale);
    progetto::ModelloProgetto modello;
    progetto::DocumentoProgetto altro(modello, terminale);
    NuovoProgettoLadder(altro, "", true);
    StatoLadder& s = LadderDi(altro);
    CreaTabellaIstruzioni(s, terminale);
    CNetwork n = Rete(2, 1, {{0, 0, 2, "INP.12", "LR"}, {1, 0, 4, "OUT.01", "L"}}, "Net_0001");
    n.Posizione = 1;
    s.ProgettoCorrente.Add(n);
    const auto file = cartella / "wide.lad";
    ASSERT_TRUE(SalvaProgettoLadder(s, file));
    ASSERT_TRUE(EsportaSubroutine(s.ProgettoCorrente, cartella / "wide", 1, 1));
    NuovoProgettoLadder(progetto::DocumentoAperto(), "", true);

    EXPECT_TRUE(CaricaProgettoLadder(altro, file));
    EXPECT_TRUE(ApriLadder(altro, file, {}));
    EXPECT_TRUE(ImportaSubroutine(altro, cartella / "wide.sub", false, 0));
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
    EXPECT_EQ(s.ProgettoCorrente.Networks.size(), 3u);

    EXPECT_FALSE(ApriLadder(progetto::DocumentoAperto(), file, {}));
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, std::string(comune::TestoLingua(kMsgOperandiEstranei)) + "\nQO_711: INP.12");
}

}  // namespace
}  // namespace parvela::ladder::test
