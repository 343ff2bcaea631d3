#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "common/OffsetLingua.h"
#include "common/ServiziProgetto.h"
#include "ladder/EditorLadder.h"
#include "ladder/FileLadder.h"
#include "ladder/PropagaSimboli.h"
#include "ladder/StatoLadder.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "support/TempFolder.h"

namespace parvela::ladder::test {
namespace {

using namespace ComandiLadder;

// The window around the engine: answers for the insert dialog and the element dialogs.
struct FintoServizi : ServiziEditor {
    int inserimento = 1;
    bool elementoOk = true;
    std::string operando = "INP_01";
    std::vector<int16_t> dialoghi;
    int modificato = 0;
    int ChiediInserimento(int) override { return inserimento; }
    std::optional<std::string> simbolo;  // the symbol an element dialog gives, when it gives one
    std::optional<int16_t> fronte;       // the edge it gives, when it gives one
    std::function<void()> durante;       // what else it does while open (a symbol written, carried)
    bool DialogoElemento(CNetwork&, CComponente& c, int16_t s, bool&) override {
        dialoghi.push_back(s);
        if (durante) durante();
        if (elementoOk) c.Indirizzo = operando;
        if (elementoOk && simbolo) c.Dato1 = *simbolo;
        if (elementoOk && fronte) c.Stato = *fronte;
        return elementoOk;
    }
    std::function<void()> fissi;  // what writing the fixed symbols does to the program
    void SimboliciFissi() override {
        if (fissi) fissi();
    }
    bool TraduciProgramma() override { return true; }
    void RicostruisciSimboli() override {}
    std::function<bool(int16_t)> dialogo;  // what a dialog does to the program
    std::function<void()> nuovo;           // the new-program command's replacement
    void NuovoProgramma() override {
        if (nuovo) nuovo();
    }
    bool Dialogo(int16_t id) override {
        dialoghi.push_back(id);
        return dialogo ? dialogo(id) : false;
    }
    bool Modifica(const std::function<void()>& m, const CNetwork*) override {
        m();
        ++modificato;
        return true;
    }
    TabelleProgramma tabelle;  // none unless a test gives them
    TabelleProgramma Tabelle() override { return tabelle; }
};

class EditorLadderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetProgramFolder(cartella.path());
        catalogo::ResetTerminale();
        comune::ResetComune();
        ResetLadder();
        comune::ImpostaOffsetLingua(10000);
        Ladder().ProgettoCorrente = NuovoProgramma("prova");
    }
    void TearDown() override {
        comune::ImpostaOffsetLingua(0);
        platform::SetProgramFolder({});
        ResetLadder();
        catalogo::ResetTerminale();
        comune::ResetComune();
    }
    CNetwork& Rete() { return e.Network(); }
    bool Esiste(int n) {
        e.undo.Attendi();
        return std::filesystem::exists(e.undo.File(n));
    }

    parvela::test::TempFolder cartella;
    platform::RecordingMessageSink messaggi;
    FintoServizi s;
    TabellaIstruzioni tab{};
    EditorLadder e{Ladder().ProgettoCorrente, tab, s, cartella / "Roll-Back"};
};

using LadderEditorTest = EditorLadderTest;

TEST_F(LadderEditorTest, CommandsIgnoredOnLine) {
    e.modoOnline = true;
    const int celle = static_cast<int>(Rete().NumeroCelle());
    for (int16_t id : {CmdDelRiga, CmdInsRighe, CmdInsNetwork, CmdDelNetwork, CmdCopia, CmdIncolla, CmdTaglia,
                       CmdAnnulla, CmdInsCella, CmdGoToNet, CmdEditSimbolico}) {
        e.ComandoUtenteLadder(id);
        EXPECT_TRUE(e.pollingOnline) << id;
    }
    EXPECT_TRUE(messaggi.messaggi.empty());
    EXPECT_TRUE(s.dialoghi.empty());
    EXPECT_EQ(static_cast<int>(Rete().NumeroCelle()), celle);
    EXPECT_FALSE(Esiste(0));
    e.ComandoUtenteLadder(CmdTrova);  // allowed on line
    EXPECT_EQ(s.dialoghi, std::vector<int16_t>{CmdTrova});
    // Masking on line works and takes its snapshot pair; an empty cell is ignored.
    e.casellaAttiva = 1;
    e.ComandoUtenteLadder(CmdCommenta);
    EXPECT_TRUE(Rete().Componente(0, 0)->Commentato);
    EXPECT_TRUE(Esiste(1));
    e.casellaAttiva = 5;
    e.ComandoUtenteLadder(CmdCommenta);
    EXPECT_FALSE(Rete().Componente(4, 0)->Commentato);
}

TEST_F(LadderEditorTest, RefusalsLeaveNoChangeAndNoSnapshot) {
    // The minimal program has three rows; take them down to one.
    messaggi.risposte = {platform::Risposta::Yes, platform::Risposta::Yes};
    e.ComandoUtenteLadder(CmdDelRiga);
    e.ComandoUtenteLadder(CmdDelRiga);
    ASSERT_EQ(Rete().Dimensione_Y, 1);
    messaggi.messaggi.clear();
    e.ComandoUtenteLadder(CmdDelRiga);
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{514});
    EXPECT_EQ(Rete().Dimensione_Y, 1);
    // A network as wide as the window refuses a column delete; one column wider accepts it once.
    messaggi.messaggi.clear();
    e.ComandoUtenteLadder(CmdDelCol);
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{659});
    e.colonneVisibili = 11;
    messaggi.risposte = {platform::Risposta::Yes};
    e.ComandoUtenteLadder(CmdDelCol);
    EXPECT_EQ(Rete().Dimensione_X, 11);
    // Answering No changes nothing.
    messaggi.risposte = {platform::Risposta::No};
    e.colonneVisibili = 5;
    e.ComandoUtenteLadder(CmdDelCol);
    EXPECT_EQ(Rete().Dimensione_X, 11);
}

TEST_F(LadderEditorTest, BeyondTheGridLimits) {
    Rete().Dimensione_Y = LimitiGriglia::kMaxRighe;  // a network at the row limit
    Rete().AdattaGriglia();
    const size_t celle = Rete().NumeroCelle();
    e.ComandoUtenteLadder(CmdInsRighe);
    e.InserisciDaTasto(false, false);
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{9661, 9661}));
    EXPECT_EQ(Rete().Dimensione_Y, LimitiGriglia::kMaxRighe);
    EXPECT_EQ(Rete().NumeroCelle(), celle);
    EXPECT_FALSE(Esiste(0));
}

// Rows and columns inserted up to the limit leave a program, and snapshots, that read back: empty
// cells are not written, so a grid of mostly empty cells is held in few bytes.
TEST_F(LadderEditorTest, WhatTheInsertsLetGrowReadsBack) {
    struct Caso {
        bool colonna;
        int32_t x, y;
    };
    for (const Caso k : {Caso{false, 12, LettoreLad::kCelleSenzaTesto / 12 - 2}, Caso{true, 1000, 65}}) {
        SCOPED_TRACE(k.colonna ? "columns" : "rows");
        Rete().Dimensione_X = k.x;
        Rete().Dimensione_Y = k.y;
        Rete().AdattaGriglia();
        messaggi.messaggi.clear();
        for (int i = 0; i < 12; ++i) e.InserisciDaTasto(k.colonna, true);
        EXPECT_FALSE(messaggi.Numeri().empty());  // the limit was reached
        std::vector<RecordSimbolo> simboli;
        LettoreLad file;
        file.AnalizzaFile(TestoLad(e.Programma(), simboli, "-"), false);
        ASSERT_FALSE(file.errore);
        ASSERT_TRUE(file.ProgettoCaricato());
        EXPECT_EQ(file.ProgettoCaricato()->Networks.front().Dimensione_X, Rete().Dimensione_X);
        EXPECT_EQ(file.ProgettoCaricato()->Networks.front().Dimensione_Y, Rete().Dimensione_Y);
        const std::string testo = AnelloUndo::TestoNetwork(Rete());
        EXPECT_LE(MisuraMinimaNetwork(Rete()), testo.size());
        LettoreLad istantanea;
        istantanea.AnalizzaFile(testo, false);
        EXPECT_FALSE(istantanea.errore);
        // The last insert is undone.
        const int32_t celle = Rete().Dimensione_X * Rete().Dimensione_Y;
        e.ComandoUtenteLadder(CmdAnnulla);
        EXPECT_LT(Rete().Dimensione_X * Rete().Dimensione_Y, celle);
    }
}

// A network paste that would make the program more cells than its file can give back is refused
// whole, with no snapshot; one that fits goes on as before.
TEST_F(LadderEditorTest, APasteTheFileCouldNotGiveBackIsRefused) {
    Rete().Dimensione_Y = LettoreLad::kCelleSenzaTesto / 12 - 100;  // mostly empty rows
    Rete().AdattaGriglia();
    e.ComandoUtenteLadder(CmdCopiaNetwork);
    s.inserimento = 1;
    e.ComandoUtenteLadder(CmdInsNetwork);
    const std::string prima = AnelloUndo::TestoProgramma(e.Programma(), "-");
    const int16_t indice = e.undo.Indice();
    messaggi.messaggi.clear();
    e.ComandoUtenteLadder(CmdIncollaNetwork);
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{kMsgReteTroppoGrande});
    EXPECT_EQ(AnelloUndo::TestoProgramma(e.Programma(), "-"), prima);
    EXPECT_EQ(e.undo.Indice(), indice);
    std::vector<RecordSimbolo> simboli;
    LettoreLad file;
    file.AnalizzaFile(TestoLad(e.Programma(), simboli, "-"), false);
    EXPECT_FALSE(file.errore);
    // The first network, one row left, is copied and pasted.
    e.ComandoUtenteLadder(CmdFirstNet);
    Rete().Dimensione_Y = 3;
    Rete().AdattaGriglia();
    e.ComandoUtenteLadder(CmdCopiaNetwork);
    e.ComandoUtenteLadder(CmdLastNet);
    messaggi.messaggi.clear();
    e.ComandoUtenteLadder(CmdIncollaNetwork);
    EXPECT_TRUE(messaggi.messaggi.empty());
    EXPECT_EQ(Rete().Dimensione_Y, 3);
    EXPECT_EQ(Rete().Componente(0, 0)->Indirizzo, e.Programma().Networks.front().Componente(0, 0)->Indirizzo);
}

// A paste of a network over a large program, after edits of networks at both ends of it that took
// network snapshots only: undo gives the program back byte for byte as it was before the paste, and
// redo as the paste left it, however the whole-program snapshots share what they found unchanged.
TEST_F(LadderEditorTest, UndoOfANetworkPasteOverALargeProgramGivesItBackByteForByte) {
    CProgetto& p = Ladder().ProgettoCorrente;
    const CNetwork modello = p.Networks.front();
    for (int i = 1; i < 600; ++i) {
        CNetwork n = modello;
        n.Nome = "Net_" + std::to_string(1000 + i);
        n.Posizione = i;
        n.Dimensione_X = 12;
        n.Dimensione_Y = 6;
        n.AdattaGriglia();
        CComponente& c = *n.Componente(i % 12, i % 6);
        c.Strumento = StrContattoAperto;
        c.BitMap = 2;
        c.Indirizzo = "INP_0" + std::to_string(1 + i % 8);
        ImpostaContatti(2, c);
        p.Add(std::move(n));
    }
    size_t celle = 0;
    for (const CNetwork& n : p.Networks) celle += n.NumeroCelle();
    ASSERT_GT(celle, 40000u);  // a program large enough to be looked at in two halves
    e.ComandoUtenteLadder(CmdCopiaNetwork);
    e.ComandoUtenteLadder(CmdLastNet);
    e.ComandoUtenteLadder(CmdIncollaNetwork);  // the whole-program snapshots' first copies
    for (int rete : {3, 596}) {
        e.ApriNetwork(rete);
        e.PortaCursore(5, 4);
        e.InserisciStrumentoDaTastiera(ToolContattoAperto);
    }
    e.ApriNetwork(300);
    const std::string prima = AnelloUndo::TestoProgramma(e.Programma(), "-");
    e.ComandoUtenteLadder(CmdIncollaNetwork);
    const std::string dopo = AnelloUndo::TestoProgramma(e.Programma(), "-");
    ASSERT_NE(dopo, prima);
    // Texts of megabytes: a difference is told by where it starts, not by a diff of both.
    auto uguale = [](const std::string& a, const std::string& b) -> ::testing::AssertionResult {
        if (a == b) return ::testing::AssertionSuccess();
        const size_t corto = std::min(a.size(), b.size());
        const size_t da = size_t(std::mismatch(a.begin(), a.begin() + long(corto), b.begin()).first - a.begin());
        return ::testing::AssertionFailure() << "differs from byte " << da << ": \"" << a.substr(da, 80)
                                             << "\" against \"" << b.substr(da, 80) << "\"";
    };
    e.ComandoUtenteLadder(CmdAnnulla);
    EXPECT_TRUE(uguale(AnelloUndo::TestoProgramma(e.Programma(), "-"), prima));
    e.ComandoUtenteLadder(CmdRipeti);
    EXPECT_TRUE(uguale(AnelloUndo::TestoProgramma(e.Programma(), "-"), dopo));
    // Two undos further the contact put in the last network but one is gone again, and the rest stays.
    e.ComandoUtenteLadder(CmdAnnulla);
    e.ComandoUtenteLadder(CmdAnnulla);
    EXPECT_EQ(e.Programma().Networks[596].Componente(5, 4)->BitMap, 1);
    EXPECT_EQ(e.Programma().Networks[3].Componente(5, 4)->Strumento, StrContattoAperto);
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
}

// A program read from a file may hold two networks of one name: an edit of one of them is undone on
// that one, and the other keeps what it holds.
TEST_F(LadderEditorTest, UndoOfANetworkWhoseNameAnotherSharesRestoresThatOne) {
    s.inserimento = 1;
    e.ComandoUtenteLadder(CmdInsNetwork);
    Rete().Nome = e.Programma().Networks.front().Nome;
    const CNetwork altra = e.Programma().Networks.front();
    e.PortaCursore(2, 0);
    e.InserisciStrumentoDaTastiera(ToolContattoAperto);
    ASSERT_EQ(Rete().Posizione, 1);
    e.ComandoUtenteLadder(CmdAnnulla);
    EXPECT_EQ(Rete().Posizione, 1);
    EXPECT_EQ(Rete().Componente(2, 0)->BitMap, 1);
    EXPECT_EQ(AnelloUndo::TestoNetwork(e.Programma().Networks.front()), AnelloUndo::TestoNetwork(altra));
    e.ComandoUtenteLadder(CmdRipeti);
    EXPECT_EQ(Rete().Posizione, 1);
    EXPECT_EQ(Rete().Componente(2, 0)->Strumento, StrContattoAperto);
    EXPECT_EQ(AnelloUndo::TestoNetwork(e.Programma().Networks.front()), AnelloUndo::TestoNetwork(altra));
    // A typed row comment, a step closed later, likewise.
    ASSERT_TRUE(e.undo.ApriPasso(e.Programma(), Rete()));
    Rete().CommLinea = "0000#typed";
    e.undo.ChiudiPasso(e.Programma());
    e.ComandoUtenteLadder(CmdAnnulla);
    EXPECT_EQ(Rete().CommLinea, "");
    e.ComandoUtenteLadder(CmdRipeti);
    EXPECT_EQ(Rete().Posizione, 1);
    EXPECT_EQ(Rete().CommLinea, "0000#typed");
    EXPECT_EQ(AnelloUndo::TestoNetwork(e.Programma().Networks.front()), AnelloUndo::TestoNetwork(altra));
}

TEST_F(LadderEditorTest, InsertAndDeleteNetwork) {
    s.inserimento = 1;  // at the end of the program
    e.ComandoUtenteLadder(CmdInsNetwork);
    ASSERT_EQ(e.Programma().Networks.size(), 2u);
    EXPECT_EQ(Rete().Nome, "Net_0001");
    EXPECT_EQ(Rete().Posizione, 1);
    EXPECT_EQ(Rete().Dimensione_Y, 1);
    s.inserimento = 0;  // in this position: the shown one and the later ones move on
    e.ComandoUtenteLadder(CmdInsNetwork);
    EXPECT_EQ(Rete().Nome, "Net_0002");
    EXPECT_EQ(Rete().Posizione, 1);
    EXPECT_EQ(e.Programma().Networks[1].Posizione, 2);
    EXPECT_EQ(e.undo.Indice(), 3);
    // Delete: the network at position 0 is opened, positions close up.
    messaggi.risposte = {platform::Risposta::Yes};
    e.ComandoUtenteLadder(CmdDelNetwork);
    ASSERT_EQ(e.Programma().Networks.size(), 2u);
    EXPECT_EQ(Rete().Posizione, 0);
    EXPECT_EQ(e.Programma().Networks[1].Posizione, 1);
    // Undo brings the deleted network back.
    e.ComandoUtenteLadder(CmdAnnulla);
    EXPECT_EQ(e.Programma().Networks.size(), 3u);
}

// Renumbering, the network manager and the network settings change names, places and titles that
// a network's snapshots record: undoing an edit made before them must restore that network alone,
// under its name and at its place, and keep what they did.
TEST_F(LadderEditorTest, UndoAcrossRenamesMovesAndTitles) {
    e.ComandoUtenteLadder(CmdInsNetwork);  // Net_0001 at the end
    e.ApriNetwork(0);
    s.inserimento = 0;
    e.ComandoUtenteLadder(CmdInsNetwork);  // Net_0002 before Net_0000, shown
    ASSERT_EQ(Rete().Nome, "Net_0002");
    e.ClicCella(0, 0, ToolContattoAperto);
    auto contatto = [&](const char* nome) {
        const int i = IndiceNome(e.Programma(), nome);
        const CComponente* c = i < 0 ? nullptr : e.Programma().Networks[static_cast<size_t>(i)].Componente(0, 0);
        return c && c->Strumento == StrContattoAperto;
    };
    auto posti = [&] {
        std::vector<std::string> v(e.Programma().Networks.size());
        for (const CNetwork& n : e.Programma().Networks)
            if (n.Posizione >= 0 && n.Posizione < static_cast<int32_t>(v.size())) v[static_cast<size_t>(n.Posizione)] += n.Nome;
        return v;
    };
    using V = std::vector<std::string>;
    ASSERT_EQ(posti(), (V{"Net_0002", "Net_0000", "Net_0001"}));

    messaggi.risposte = {platform::Risposta::Yes};
    e.ComandoUtenteLadder(CmdNumeriNet);
    ASSERT_EQ(posti(), (V{"Net_0000", "Net_0001", "Net_0002"}));
    e.ComandoUtenteLadder(CmdAnnulla);  // the new names go first
    EXPECT_EQ(posti(), (V{"Net_0002", "Net_0000", "Net_0001"}));
    EXPECT_TRUE(contatto("Net_0002"));
    e.ComandoUtenteLadder(CmdRipeti);

    // The manager moves the edited network down one place and titles another.
    s.dialogo = [&](int16_t id) {
        if (id != CmdGestNet) return false;
        for (CNetwork& n : e.Programma().Networks) {
            if (n.Posizione == 0) n.Posizione = 1;
            else if (n.Posizione == 1) n.Posizione = 0;
            if (n.Nome == "Net_0002") n.Titolo = "pumps";
        }
        return true;
    };
    e.ComandoUtenteLadder(CmdGestNet);
    ASSERT_EQ(posti(), (V{"Net_0001", "Net_0000", "Net_0002"}));
    e.ComandoUtenteLadder(CmdAnnulla);
    EXPECT_EQ(posti(), (V{"Net_0000", "Net_0001", "Net_0002"}));
    EXPECT_TRUE(contatto("Net_0000"));
    e.ComandoUtenteLadder(CmdAnnulla);  // the renumbering
    e.ComandoUtenteLadder(CmdAnnulla);  // the contact, on the network that bore it
    EXPECT_EQ(posti(), (V{"Net_0002", "Net_0000", "Net_0001"}));
    EXPECT_FALSE(contatto("Net_0002"));
    for (int i = 0; i < 3; ++i) e.ComandoUtenteLadder(CmdRipeti);
    EXPECT_EQ(posti(), (V{"Net_0001", "Net_0000", "Net_0002"}));
    EXPECT_TRUE(contatto("Net_0000"));

    // The header's settings on the network edited first: a title of its own step.
    e.ApriNetwork(1);
    ASSERT_EQ(Rete().Nome, "Net_0000");
    EXPECT_TRUE(e.ImpostazioniNetwork([](CNetwork& n) {
        n.Titolo = "start";
        return true;
    }));
    e.ComandoUtenteLadder(CmdAnnulla);
    EXPECT_EQ(Rete().Titolo, "");
    e.ComandoUtenteLadder(CmdRipeti);
    EXPECT_EQ(Rete().Titolo, "start");
    EXPECT_FALSE(e.ImpostazioniNetwork([](CNetwork&) { return false; }));  // cancelled: no step
    EXPECT_FALSE(e.undo.PuoRipetere());
    const int16_t indice = e.undo.Indice();
    EXPECT_FALSE(e.ImpostazioniNetwork([](CNetwork&) { return false; }));
    EXPECT_EQ(e.undo.Indice(), indice);
}

TEST_F(LadderEditorTest, UndoAfterANewProgramBringsTheLastOneBackWhole) {
    e.ComandoUtenteLadder(CmdInsNetwork);
    e.ApriNetwork(0);
    e.ClicCella(5, 0, ToolContattoAperto);
    s.nuovo = [&] { e.Programma() = NuovoProgramma("altro"); };
    messaggi.risposte = {platform::Risposta::Yes};
    e.ComandoUtenteLadder(CmdNuovo);
    ASSERT_EQ(e.Programma().Networks.size(), 1u);
    ASSERT_EQ(Rete().Componente(5, 0)->BitMap, 1);
    e.ComandoUtenteLadder(CmdAnnulla);
    ASSERT_EQ(e.Programma().Networks.size(), 2u);
    EXPECT_EQ(e.Programma().Nome, "prova");
    EXPECT_EQ(Rete().Componente(5, 0)->Strumento, StrContattoAperto);
    e.ComandoUtenteLadder(CmdRipeti);
    EXPECT_EQ(e.Programma().Networks.size(), 1u);
    EXPECT_EQ(e.Programma().Nome, "altro");
}

// A copy takes along the symbols, comments and MOVT tables its cells name. Pasted into another
// program opened in the window, it brings in what that program lacks; a name the program already
// gives another meaning is never overwritten, and the paste lists each one. The pasted cells show
// the program's symbols, and the network paste stays one undo step.
TEST_F(LadderEditorTest, APasteIntoAnotherProgramBringsTheSymbolsAndTablesItsCellsName) {
    ModelloSimboli m;
    m.lineaModello = "Model=PROVA";
    m.prefissi = catalogo::CalcolaPrefissiAree(true);
    m.dimensioni.NumData = 4;
    m.dimensioni.NumIngressi = 6;
    m.dimensioni.NumUscite = 2;
    BasiAree basi;
    std::vector<RecordSimbolo> tabella;
    RicostruisciTabella(tabella, m, true, basi);
    std::vector<TabellaMOVT> movt = {{"TAB1", {"10", "20"}}, {"TAB2", {"1"}}};
    s.tabelle = {&tabella, &basi, m, &movt};
    std::vector<std::string> inp;
    std::string dato;
    for (const RecordSimbolo& r : tabella) {
        if (r.Indirizzo.compare(0, 3, "INP") == 0) inp.push_back(r.Indirizzo);
        if (dato.empty() && r.Indirizzo.compare(0, 3, "DAT") == 0) dato = r.Indirizzo;
    }
    ASSERT_GE(inp.size(), 5u);
    auto voce = [&](const std::string& indirizzo) -> RecordSimbolo& {
        for (RecordSimbolo& r : tabella)
            if (r.Indirizzo == indirizzo) return r;
        ADD_FAILURE() << indirizzo;
        return tabella.front();
    };
    auto contatto = [&](int32_t x, int32_t y, const std::string& ind, const std::string& simbolo) {
        CComponente& c = *Rete().Componente(x, y);
        c.Strumento = StrContattoAperto;
        c.BitMap = 2;
        c.Indirizzo = ind;
        c.Dato1 = simbolo;
        ImpostaContatti(2, c);
    };
    auto movtBox = [&](int32_t x, const char* tab) {
        CComponente& c = *Rete().Componente(x, 0);
        c.Strumento = StrFunzione;
        c.BitMap = 42;
        c.Indirizzo = "MOVT";
        c.Dato1 = tab;
        c.Dato2 = dato;
        c.Dato3 = "#0";
        ImpostaContatti(42, c);
    };
    voce(inp[0]) = {inp[0], "START", "start button"};
    voce(inp[1]).Simbolico = "STOP";
    voce(inp[2]).Simbolico = "LAMP";
    voce(inp[4]).Simbolico = "PUMP";
    voce(dato).Simbolico = "SPEED";
    // The first program: a cell copied from its second network, then its first network copied.
    s.inserimento = 1;
    e.ComandoUtenteLadder(CmdInsNetwork);
    contatto(0, 0, inp[4], "PUMP");
    e.ComandoUtenteLadder(CmdCopia);
    e.ApriNetwork(0);
    contatto(0, 0, inp[0], "START");
    contatto(1, 0, inp[1], "STOP");
    contatto(2, 0, inp[2], "LAMP");
    movtBox(3, "#TAB1");
    movtBox(4, "#TAB2");
    e.ComandoUtenteLadder(CmdCopiaNetwork);

    // Another program, whose table names the operands otherwise.
    s.nuovo = [&] {
        e.Programma() = NuovoProgramma("altro");
        RicostruisciTabella(tabella, m, true, basi);
        voce(inp[1]).Simbolico = "ESTOP";
        voce(inp[3]).Simbolico = "LAMP";
        movt = {{"tab2", {"5"}}};
    };
    messaggi.risposte = {platform::Risposta::Yes};
    e.ComandoUtenteLadder(CmdNuovo);
    const std::string nuovo = AnelloUndo::TestoProgramma(e.Programma(), "-");
    messaggi.messaggi.clear();
    e.ComandoUtenteLadder(CmdIncollaNetwork);

    EXPECT_EQ(voce(inp[0]).Simbolico, "START");
    EXPECT_EQ(voce(inp[0]).Commento, "start button");
    EXPECT_EQ(voce(inp[1]).Simbolico, "ESTOP");
    EXPECT_EQ(voce(inp[2]).Simbolico, "");
    EXPECT_EQ(voce(inp[3]).Simbolico, "LAMP");
    EXPECT_EQ(voce(dato).Simbolico, "SPEED");
    EXPECT_EQ(movt, (std::vector<TabellaMOVT>{{"tab2", {"5"}}, {"TAB1", {"10", "20"}}}));
    EXPECT_EQ(Rete().Componente(0, 0)->Dato1, "START");
    EXPECT_EQ(Rete().Componente(0, 0)->Commento, "start button");
    EXPECT_EQ(Rete().Componente(1, 0)->Dato1, "ESTOP");
    EXPECT_EQ(Rete().Componente(2, 0)->Dato1, "");
    EXPECT_EQ(Rete().Componente(3, 0)->Dato1, "#TAB1");
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{kMsgSimboliTenuti});
    EXPECT_EQ(messaggi.messaggi[0].testo, "Pasted. This program already gives the names below another meaning: its symbols and "
                                          "MOVT tables stay as they are, and the pasted cells show them. Copied, and in "
                                          "brackets what this program has:\n" +
                                              inp[1] + " = STOP  (" + inp[1] + " = ESTOP)\n" + inp[2] + " = LAMP  (" + inp[3] +
                                              " = LAMP)\n#TAB2 = {1}  (#tab2 = {5})");

    // One step back gives the new program's network; the symbols stay, as after any undo.
    const std::string incollato = AnelloUndo::TestoProgramma(e.Programma(), "-");
    e.ComandoUtenteLadder(CmdAnnulla);
    EXPECT_EQ(AnelloUndo::TestoProgramma(e.Programma(), "-"), nuovo);
    e.ComandoUtenteLadder(CmdRipeti);
    EXPECT_EQ(AnelloUndo::TestoProgramma(e.Programma(), "-"), incollato);

    // The cell copied in the first program brings its symbol too, with nothing to report.
    messaggi.messaggi.clear();
    e.PortaCursore(6, 0);
    e.ComandoUtenteLadder(CmdIncolla);
    EXPECT_EQ(voce(inp[4]).Simbolico, "PUMP");
    EXPECT_EQ(Rete().Componente(6, 0)->Indirizzo, inp[4]);
    EXPECT_EQ(Rete().Componente(6, 0)->Dato1, "PUMP");
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
}

// The fixed symbols are no step of their own: the names they carry into the cells are newer than
// every snapshot, so the ring starts afresh when a cell took one, or an undo and a redo would give the
// cell back a name no operand bears. Names that change no cell leave the ring as it was.
TEST_F(LadderEditorTest, FixedSymbolsThatRenameCellsStartTheUndoRingAfresh) {
    s.simbolo = "OLD";
    e.ClicCella(5, 0, ToolContattoAperto);
    ASSERT_EQ(Rete().Componente(5, 0)->Dato1, "OLD");
    e.ClicCella(6, 0, ToolContattoAperto);
    s.fissi = [this] { Rete().Componente(5, 0)->Dato1 = "NEW"; };
    e.ComandoUtenteLadder(CmdImpostaSimbolici);
    EXPECT_FALSE(e.undo.PuoAnnullare());
    e.ComandoUtenteLadder(CmdAnnulla);
    e.ComandoUtenteLadder(CmdAnnulla);
    e.ComandoUtenteLadder(CmdRipeti);
    e.ComandoUtenteLadder(CmdRipeti);
    EXPECT_EQ(Rete().Componente(5, 0)->Dato1, "NEW");
    EXPECT_EQ(Rete().Componente(6, 0)->Strumento, StrContattoAperto);

    e.ClicCella(7, 0, ToolContattoAperto);
    s.fissi = [] {};
    e.ComandoUtenteLadder(CmdImpostaSimbolici);
    EXPECT_TRUE(e.undo.PuoAnnullare());
}

// A file may give a contact an edge its picture does not show. The edge the dialog sets then moves
// the picture among the open contact's pictures, its wiring kept, and never out of the pictures; an
// edge left as it was leaves the picture too.
TEST_F(LadderEditorTest, AnEdgeChangeKeepsTheContactPictureInRange) {
    struct Caso {
        int32_t bitmap;
        int16_t letto, nuovo;
        int32_t atteso;
    };
    // Place 1 of each group: 3 no edge, 55 rising, 48 falling; 10 a closed contact.
    for (const Caso k : {Caso{3, 0, 1, 55}, Caso{55, 1, 2, 48}, Caso{3, 1, 2, 48}, Caso{55, 0, 1, 55},
                         Caso{48, 0, 0, 48}, Caso{10, 1, 0, 10}}) {
        SCOPED_TRACE(k.bitmap * 100 + k.letto * 10 + k.nuovo);
        CComponente& c = *Rete().Componente(2, 1);
        c.Strumento = k.bitmap == 10 ? StrContattoChiuso : StrContattoAperto;
        c.Indirizzo = "INP_01";
        c.BitMap = k.bitmap;
        ImpostaContatti(c.BitMap, c);
        c.Stato = k.letto;
        s.fronte = k.nuovo;
        e.PortaCursore(2, 1);
        e.DoppioClic(true);
        EXPECT_EQ(Rete().Componente(2, 1)->BitMap, k.atteso);
        EXPECT_EQ(Rete().Componente(2, 1)->Stato, k.nuovo);
        EXPECT_TRUE(Rete().Componente(2, 1)->Contact_Top && Rete().Componente(2, 1)->Contact_Right);
    }
}

// A symbol written from an element dialog is carried into the cells of other networks too: that
// step is then one of the whole program, so undoing it and an earlier edit of another network, and
// redoing both, gives each state back whole, the carried symbol with it.
TEST_F(LadderEditorTest, ASymbolFromAnElementDialogIsAStepOfTheWholeProgram) {
    ModelloSimboli m;
    m.lineaModello = "Model=QO_711";
    m.prefissi = catalogo::CalcolaPrefissiAree(true);
    m.dimensioni.NumFlag = 32;
    BasiAree b;
    std::vector<RecordSimbolo> t;
    RicostruisciTabella(t, m, true, b);
    auto simbolo = [&t](const std::string& indirizzo, const std::string& nuovo) {
        std::vector<std::string> prima;
        for (RecordSimbolo& r : t) {
            prima.push_back(r.Simbolico);
            if (r.Indirizzo == indirizzo) r.Simbolico = nuovo;
        }
        return prima;
    };
    (void)simbolo("FLAG.01", "OLD");
    s.operando = "FLAG.01";
    s.simbolo = "OLD";
    e.ClicCella(5, 0, ToolContattoAperto);  // shows OLD in the first network
    s.inserimento = 1;
    e.ComandoUtenteLadder(CmdInsNetwork);
    e.ApriNetwork(0);
    e.ClicCella(6, 0, ToolContattoAperto);  // the earlier edit of that network
    e.ApriNetwork(1);
    s.simbolo.reset();
    s.operando = "FLAG.02";
    const std::string primaDelDialogo = AnelloUndo::TestoProgramma(e.Programma(), "-");
    s.durante = [&] {
        const std::vector<std::string> prima = simbolo("FLAG.01", "NEW");
        PropagaSimboliLadder(e.Programma(), t, prima, b, m);
    };
    e.ClicCella(0, 0, ToolContattoAperto);
    s.durante = nullptr;
    const int primo = IndicePosizione(e.Programma(), 0);
    ASSERT_EQ(e.Programma().Networks[static_cast<size_t>(primo)].Componente(5, 0)->Dato1, "NEW");
    const std::string dopo = AnelloUndo::TestoProgramma(e.Programma(), "-");
    e.ComandoUtenteLadder(CmdAnnulla);
    EXPECT_EQ(AnelloUndo::TestoProgramma(e.Programma(), "-"), primaDelDialogo);
    e.ComandoUtenteLadder(CmdAnnulla);
    e.ComandoUtenteLadder(CmdRipeti);
    e.ComandoUtenteLadder(CmdRipeti);
    EXPECT_EQ(AnelloUndo::TestoProgramma(e.Programma(), "-"), dopo);
    EXPECT_FALSE(e.undo.PuoRipetere());
    // A dialog whose symbol changes no other network keeps the step to the shown one.
    e.ApriNetwork(1);  // a whole program's undo shows the first network
    const int16_t indice = e.undo.Indice();
    e.ClicCella(1, 0, ToolContattoAperto);
    e.ComandoUtenteLadder(CmdAnnulla);
    EXPECT_EQ(e.Network().Posizione, 1);
    EXPECT_EQ(e.undo.Indice(), indice + 1);
}

TEST_F(LadderEditorTest, SingleNetworkRefusedWithAPairOfSnapshots) {
    messaggi.risposte = {platform::Risposta::Yes};
    e.ComandoUtenteLadder(CmdDelNetwork);
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{521, 518}));
    EXPECT_EQ(e.Programma().Networks.size(), 1u);
    EXPECT_TRUE(Esiste(0));
    EXPECT_TRUE(Esiste(1));
}

TEST_F(LadderEditorTest, ToolsDialogsAndCancel) {
    e.ClicCella(2, 0, ToolSelezione);
    EXPECT_EQ(e.casellaAttiva, 3);
    EXPECT_TRUE(s.dialoghi.empty());
    e.ClicCella(0, 1, ToolContattoAperto);
    EXPECT_EQ(Rete().Componente(0, 1)->Strumento, StrContattoAperto);
    EXPECT_EQ(Rete().Componente(0, 1)->Indirizzo, "INP_01");
    // A cancelled dialog leaves the cell but the pair of snapshots is taken.
    s.elementoOk = false;
    e.ClicCella(1, 1, ToolBobina);
    EXPECT_EQ(Rete().Componente(1, 1)->BitMap, 1);
    EXPECT_EQ(e.undo.Indice(), 3);
    s.elementoOk = true;
    s.operando = "OUT_01";
    e.InserisciStrumentoDaTastiera(ToolBobina);  // at the cursor (1, 1)
    EXPECT_EQ(Rete().Componente(1, 1)->Strumento, StrBobina);
    e.ComandoUtenteLadder(CmdAnnulla);
    EXPECT_EQ(Rete().Componente(1, 1)->BitMap, 1);
    EXPECT_EQ(Rete().Componente(0, 1)->Indirizzo, "INP_01");
    e.ComandoUtenteLadder(CmdRipeti);
    EXPECT_EQ(Rete().Componente(1, 1)->Indirizzo, "OUT_01");
    EXPECT_GT(s.modificato, 0);
}

TEST_F(LadderEditorTest, PastingAnEmptyCellKeepsThePairs) {
    e.ComandoUtenteLadder(CmdIncolla);  // nothing copied yet
    EXPECT_TRUE(Esiste(0));
    EXPECT_TRUE(Esiste(1));
    EXPECT_FALSE(e.undo.PuoRipetere());
    e.ComandoUtenteLadder(CmdAnnulla);
    EXPECT_TRUE(e.undo.PuoRipetere());
}

// A copied vertical wire pasted onto a contact does what the wire tool does there: the contact gets
// its link down and keeps its operand, symbol and edge; where the tool is refused (the last row)
// the paste changes nothing.
TEST_F(LadderEditorTest, PastedVerticalWireIsTheWireTool) {
    s.inserimento = 1;
    e.ComandoUtenteLadder(CmdInsNetwork);
    e.InserisciDaTasto(false, true);  // a second row to link down to
    ASSERT_EQ(Rete().Dimensione_Y, 2);
    auto contatto = [&](int32_t x, int32_t y) {
        e.PortaCursore(x, y);
        e.InserisciStrumentoDaTastiera(ToolContattoAperto);
        CComponente& c = *Rete().Componente(x, y);
        c.Dato1 = "START";
        c.BitMap += ModificaCelle::VariazioneFronte(c.Stato, 1);
        c.Stato = 1;
    };
    contatto(1, 0);
    contatto(2, 1);
    e.PortaCursore(4, 0);
    e.InserisciStrumentoDaTastiera(ToolFiloVerticale);
    ASSERT_EQ(Rete().Componente(4, 0)->Strumento, StrFiloVerticale);
    e.ComandoUtenteLadder(CmdCopia);
    const CNetwork primaDelTool = Rete();
    e.PortaCursore(1, 0);
    e.InserisciStrumentoDaTastiera(ToolFiloVerticale);
    const CComponente colTool = *Rete().Componente(1, 0);
    ASSERT_EQ(colTool.Indirizzo, "INP_01");
    ASSERT_TRUE(colTool.Contact_Bottom);
    Rete() = primaDelTool;

    e.ComandoUtenteLadder(CmdIncolla);
    const CComponente& incollato = *Rete().Componente(1, 0);
    EXPECT_EQ(incollato.Indirizzo, "INP_01");
    EXPECT_EQ(incollato.Dato1, "START");
    EXPECT_EQ(incollato.Stato, 1);
    EXPECT_EQ(incollato.BitMap, colTool.BitMap);
    EXPECT_EQ(incollato, colTool);
    const CComponente ultimaRiga = *Rete().Componente(2, 1);
    e.PortaCursore(2, 1);
    e.ComandoUtenteLadder(CmdIncolla);
    EXPECT_EQ(*Rete().Componente(2, 1), ultimaRiga);
}

// Every structural edit on a network holding a function box, a timer, a masked contact, links and row
// comments (a cut reaching past the window's last column among them) is undone to the program's very
// text and redone to the text it made, and leaves every grid whole.
TEST_F(LadderEditorTest, StructuralEditsUndoAndRedoToTheSameText) {
    CNetwork& n = Rete();
    n.Dimensione_X = 14;
    n.AdattaGriglia();
    auto metti = [&](int32_t x, int32_t y, int32_t strumento, int32_t bitmap, const char* op) {
        CComponente& c = *n.Componente(x, y);
        c.Strumento = strumento;
        c.BitMap = bitmap;
        c.Indirizzo = op;
        c.Dato1 = "D1";
        c.Dato2 = "D2";
        ImpostaContatti(bitmap, c);
    };
    metti(0, 0, StrContattoAperto, 2, "INP_01");
    n.Componente(0, 0)->Commentato = true;
    metti(1, 0, StrFunzione, 42, "MOV");
    metti(2, 1, StrTimer, 43, "TIM_01");
    metti(13, 1, StrBobina, 16, "OUT_01");
    metti(13, 2, StrContattoAperto, 4, "INP_02");
    n.CommLinea = "0000#primo 12#0001#secondo0002#terzo";
    struct Passo {
        const char* nome;
        std::function<void()> fai;
    };
    auto si = [&] { messaggi.risposte = {platform::Risposta::Yes}; };
    auto rettangolo = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        e.PortaCursore(x0, y0);
        e.ClicDestro(x0, y0);
        e.ClicDestro(x1, y1);
    };
    const std::vector<Passo> passi = {
        {"column at the last column", [&] { e.PortaCursore(13, 0); e.InserisciDaTasto(true, false); }},
        {"row at row 0", [&] { e.PortaCursore(0, 0); e.InserisciDaTasto(false, false); }},
        {"row appended", [&] { e.InserisciDaTasto(false, true); }},
        {"middle row deleted", [&] { si(); e.PortaCursore(1, 1); e.ComandoUtenteLadder(CmdDelRiga); }},
        {"column deleted", [&] { si(); e.PortaCursore(1, 0); e.ComandoUtenteLadder(CmdDelCol); }},
        {"rectangle cut", [&] { rettangolo(0, 0, 13, 1); e.ComandoUtenteLadder(CmdTaglia); }},
        {"rectangle pasted", [&] { e.PortaCursore(5, 1); e.ComandoUtenteLadder(CmdIncolla); }},
        {"cell pasted", [&] {
             e.PortaCursore(1, 0);
             e.ComandoUtenteLadder(CmdCopia);
             e.PortaCursore(7, 0);
             e.ComandoUtenteLadder(CmdIncolla);
         }},
        {"network inserted", [&] {
             e.ComandoUtenteLadder(CmdCopiaNetwork);
             s.inserimento = 1;
             e.ComandoUtenteLadder(CmdInsNetwork);
         }},
        {"network pasted", [&] { e.ComandoUtenteLadder(CmdIncollaNetwork); }},
    };
    for (const Passo& p : passi) {
        const std::string prima = AnelloUndo::TestoProgramma(e.Programma(), "-");
        p.fai();
        const std::string dopo = AnelloUndo::TestoProgramma(e.Programma(), "-");
        EXPECT_NE(dopo, prima) << p.nome;
        e.ComandoUtenteLadder(CmdAnnulla);
        EXPECT_EQ(AnelloUndo::TestoProgramma(e.Programma(), "-"), prima) << p.nome;
        e.ComandoUtenteLadder(CmdRipeti);
        EXPECT_EQ(AnelloUndo::TestoProgramma(e.Programma(), "-"), dopo) << p.nome;
        for (const CNetwork& r : e.Programma().Networks) {
            ASSERT_EQ(r.NumeroCelle(), static_cast<size_t>(r.Dimensione_X * r.Dimensione_Y)) << p.nome;
            for (int32_t y = 0; y < r.Dimensione_Y; ++y)
                for (int32_t x = 0; x < r.Dimensione_X; ++x) {
                    const CComponente* c = r.Componente(x, y);
                    ASSERT_TRUE(c && c->Coord_X == x && c->Coord_Y == y) << p.nome << " " << x << "," << y;
                }
        }
    }
}

TEST_F(LadderEditorTest, CursorAndScrolling) {
    Rete().Dimensione_Y = 30;
    Rete().Dimensione_X = 20;
    Rete().AdattaGriglia();
    e.righeVisibili = 10;
    e.colonneVisibili = 12;
    for (int i = 0; i < 40; ++i) e.MuoviCursore(1);
    EXPECT_EQ(e.origineY, 20);  // the last row at the bottom, never beyond
    EXPECT_EQ(e.Cursore().second, 29);
    for (int i = 0; i < 40; ++i) e.MuoviCursore(3);
    EXPECT_EQ(e.origineX, 8);
    EXPECT_EQ(e.Cursore().first, 19);
    e.MuoviCursore(0);
    EXPECT_EQ(e.Cursore().second, 28);
    // A network that fits: Down on its last row does nothing.
    Rete().Dimensione_Y = 3;
    Rete().AdattaGriglia();
    e.origineY = 0;
    e.casellaAttiva = 25;
    e.MuoviCursore(1);
    EXPECT_EQ(e.casellaAttiva, 25);
    e.colonneVisibili = 0;
    EXPECT_EQ(e.Cursore(), (std::pair<int32_t, int32_t>{0, 0}));
}

}  // namespace
}  // namespace parvela::ladder::test
