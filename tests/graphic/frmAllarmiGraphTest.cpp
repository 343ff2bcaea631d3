// The graphic alarm editor window driven with the mouse and keys offscreen: objects stay inside the
// alarm window, go to other alarms through the clipboards and reach the file and the compiled pages.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>
#include <cstdlib>

#include "../support/Mouse.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "compile/Fixture.h"
#include "graphic/EditorPagina.h"
#include "graphic/StrumentiGrafici.h"
#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/frmAllarmiGraph.h"
#include "platform/MessageSink.h"
#include "project/DocumentoProgetto.h"
#include "project/FileProgetto.h"
#include "project/ModelloVuoto.h"
#include "project/StrutturaProgetto.h"
#include "shell/StatoShell.h"
#include "support/TempFolder.h"
#include "graphic/SessioneGrafica.h"
#include "ProfiloMono.h"

namespace parvela::grafico::ui {
using parvela::test::Trascina;

namespace {

using progetto::FunzioneGrafica;
using progetto::Ub;

struct UiMuta : progetto::InterfacciaProgetto {
    bool Conferma(const std::string&, int) override { return true; }
    void Messaggio(const std::string&, int, int) override {}
    std::string ChiediTesto(int, int, int) override { return ""; }
};

// A 240 x 128 monochrome display of 40 x 16 cells, two languages, one graphic alarm: its window
// spans (6, 8)-(234, 120) and the area (10, 12)-(230, 116) display pixels.
class frmAllarmiGraphTest : public ::testing::Test {
protected:
    grafico::SessioneGrafica sessione;  // the windows' shared state
    test::TempFolder home;
    progetto::ModelloProgetto p;
    std::unique_ptr<progetto::DocumentoProgetto> doc;
    platform::RecordingMessageSink messaggi;

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
        auto& c = catalogo::Terminale().ConfigurazioneTerminale;
        c.X_max = 239, c.Y_max = 127, c.N_cols = 40, c.N_rows = 16, c.DisplayColori = "No", c.Keys = "MATRIX";
        c.LineaModello = "Model=QO_670";
        sessione.Reset();
        sessione.Finestre().EditorAllarmiAttivo = 0;
        p.Lingue.resize(3);
        for (auto& l : p.Lingue) progetto::RedimPreserve(l.PagineAllarmi, 1);
        doc = std::make_unique<progetto::DocumentoProgetto>(p);
        sessione.dialoghi = {};
        sessione.dialoghi.Testo = [](DatiInput& d) {
            d.testoRisultato = "ALARM";
            d.dimensione = "D11";
        };
    }
    void TearDown() override {
        catalogo::ResetTerminale();
        sessione.Reset();
        sessione.Finestre().EditorAllarmiAttivo = 0;
        sessione.dialoghi = {};
        unsetenv("XDG_CONFIG_HOME");
    }
    const FunzioneGrafica& Ogg(int i, int l = 1, int allarme = 1) {
        return p.Lingue[size_t(l)].PagineAllarmi[size_t(allarme)].FunzioniGrafiche[size_t(i)];
    }
    int Numero(int allarme = 1, int l = 1) { return Ub(p.Lingue[size_t(l)].PagineAllarmi[size_t(allarme)].FunzioniGrafiche); }
    std::string Geometria(int i, int allarme = 1) {
        const auto& o = Ogg(i, 1, allarme);
        return o.X + " " + o.Y + " " + o.Attr + " " + o.Attr2;
    }
    void Strumento(int s) {
        sessione.strumenti.StrumentoGrafico = s;
        sessione.strumenti.Notifica();
    }
};

using GraphicAlarmWindowTest = frmAllarmiGraphTest;

TEST_F(GraphicAlarmWindowTest, EditAlarmsSaveReopenAndCompile) {
    frmAllarmiGraph f(*doc, sessione);
    f.show();
    QWidget* tela = f.Tela();
    ASSERT_EQ(tela->size(), QSize(241, 129));

    // A press outside the area does nothing; the first press inside hands the palette to alarms.
    sessione.strumenti.StrumentoGrafico = Strumento::Variabile;
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {5, 5});
    EXPECT_EQ(sessione.strumenti.StrumentoGrafico, Strumento::Variabile);
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {50, 50});
    EXPECT_EQ(sessione.strumenti.StrumentoGrafico, Strumento::Seleziona);
    EXPECT_EQ(sessione.Finestre().EditorAllarmiAttivo, 1);

    // A text and a rectangle; the rectangle dragged past the area stops at its edge.
    Strumento(Strumento::Testo);
    Trascina(tela, {24, 24}, {60, 30});
    ASSERT_EQ(Numero(), 1);
    EXPECT_EQ(Ogg(1).Tipo, "TEXT");
    EXPECT_EQ(Ogg(1, 2).Car, "ALARM");
    Strumento(Strumento::RettangoloPieno);
    Trascina(tela, {100, 60}, {300, 200});
    ASSERT_EQ(Numero(), 2);
    EXPECT_EQ(Geometria(2), "100 60 130 56");  // cut at the area's right and bottom edges
    EXPECT_EQ(f.OggettoSelezionato(), 2);

    // Moved by (-20, -10) with the select tool; then far left, where the area's left edge holds it.
    Strumento(Strumento::Seleziona);
    Trascina(tela, {120, 80}, {100, 70});
    EXPECT_EQ(Ogg(2).X + " " + Ogg(2).Y, "80 50");
    Trascina(tela, {100, 70}, {0, 70});
    EXPECT_EQ(Ogg(2).X, "10");
    EXPECT_TRUE(doc->Modificato());

    // A second alarm through the project's own structure edit.
    UiMuta ui;
    const progetto::ProfiloTerminale profilo = test::ProfiloMono240("MATRIX");
    doc->Esegui([&](progetto::ModelloProgetto& m) {
        progetto::ContestoModifica c{m, profilo, ui, 10000};
        progetto::AggiungiAllarmeNew(c, 640);
    });
    ASSERT_EQ(Ub(p.Lingue[1].PagineAllarmi), 2);
    doc->ImpostaAllarme(1);

    // Copy the text (a click selects it) and paste it into alarm 2, reached with Page Up.
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {30, 28});
    ASSERT_EQ(f.OggettoSelezionato(), 1);
    ASSERT_TRUE(f.Chiama("CopiaSelezioneInAppunti"));
    QTest::keyClick(tela, Qt::Key_PageUp);
    EXPECT_EQ(f.Allarme(), 2);
    QTest::keyClick(tela, Qt::Key_PageUp);  // no wrap past the last alarm
    EXPECT_EQ(f.Allarme(), 2);
    ASSERT_TRUE(f.Chiama("IncollaZonaCopiata"));
    ASSERT_EQ(Numero(2), 1);
    EXPECT_EQ(Ogg(1, 2, 2).Car, "ALARM");
    EXPECT_EQ(Geometria(1, 2), Geometria(1, 1));

    // Delete asks first: No keeps the object, Yes removes it in every language.
    QTest::keyClick(tela, Qt::Key_Home);
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {15, 70});
    ASSERT_EQ(f.OggettoSelezionato(), 2);
    messaggi.risposte = {platform::Risposta::No};
    QTest::keyClick(tela, Qt::Key_Delete);
    EXPECT_EQ(Numero(), 2);
    EXPECT_EQ(messaggi.messaggi.back().idTitolo, 144);
    messaggi.risposte = {platform::Risposta::Yes};
    QTest::keyClick(tela, Qt::Key_Delete);
    EXPECT_EQ(Numero(), 1);
    EXPECT_EQ(Numero(1, 2), 1);
    EXPECT_EQ(f.OggettoSelezionato(), 1);  // the property list, refilled, takes its first entry
    // Put a rectangle back for the compiler.
    Strumento(Strumento::Rettangolo);
    Trascina(tela, {40, 60}, {80, 90});
    ASSERT_EQ(Numero(), 2);

    // Save, reopen: both alarms come back; compile: each alarm object reaches pages.s20.
    const std::string file = progetto::ScriviProgetto(p, profilo);
    auto carica = [&](const std::string&, progetto::ProfiloTerminale& t) {
        t = profilo;
        return true;
    };
    progetto::EsitoLettura r = progetto::LeggiProgetto(file, carica);
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    ASSERT_EQ(Ub(r.modello.Lingue[1].PagineAllarmi), 2);
    const auto& letti = r.modello.Lingue[1].PagineAllarmi[1].FunzioniGrafiche;
    ASSERT_EQ(Ub(letti), 2);
    EXPECT_EQ(letti[1].Tipo, "TEXT");
    EXPECT_EQ(letti[2].Tipo + " " + letti[2].X + " " + letti[2].Y, "RECTA " + Ogg(2).X + " " + Ogg(2).Y);
    EXPECT_EQ(r.modello.Lingue[2].PagineAllarmi[2].FunzioniGrafiche[1].Car, "ALARM");

    fixture::Cartella dir;
    auto compilato = [&](progetto::ModelloProgetto m) {
        compile::ContestoS20 c = fixture::Grafico(false, 40, 16, 240, 128);
        c.fileUscita = dir / "pages.s20";
        EXPECT_TRUE(compile::CompilaPagine(m, c));
        return compile::Compilato().righe;
    };
    const auto tutto = compilato(r.modello);
    ASSERT_FALSE(tutto.empty());
    for (int i = 1; i <= 2; ++i) {
        progetto::ModelloProgetto senza = r.modello;
        CancellaControlloAllarme(senza, 1, i);
        EXPECT_NE(compilato(senza), tutto) << "object " << i;
    }
}

// A project without alarm pages (one read back from a terminal that held none) opens in the editor as
// it is; the first object drawn makes its first alarm page in every language, named as a new
// project's, and a text whose dialog gives nothing leaves it without one.
TEST_F(GraphicAlarmWindowTest, TheFirstObjectDrawnMakesTheFirstAlarmPage) {
    for (auto& l : p.Lingue) progetto::Redim(l.PagineAllarmi, 0);
    p.Lingue[1].Nome = "Italiano";
    frmAllarmiGraph f(*doc, sessione);
    f.show();
    QWidget* tela = f.Tela();
    sessione.dialoghi.Testo = [](DatiInput& d) { d.testoRisultato.clear(); };
    Strumento(Strumento::Testo);
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {50, 50});
    EXPECT_EQ(Ub(p.Lingue[1].PagineAllarmi), 0);
    EXPECT_FALSE(doc->Modificato());

    Strumento(Strumento::RettangoloPieno);
    Trascina(tela, {40, 40}, {80, 70});
    for (int l = 1; l <= 2; ++l) {
        SCOPED_TRACE(l);
        ASSERT_EQ(Ub(p.Lingue[size_t(l)].PagineAllarmi), 1);
        ASSERT_EQ(Numero(1, l), 1);
    }
    EXPECT_EQ(Ogg(1).Tipo, "RECTA");
    EXPECT_EQ(p.Lingue[1].PagineAllarmi[1].Nome, progetto::NomeAllarmeDefault(1, comune::OffsetLingua()));
    EXPECT_EQ(p.Lingue[1].PagineAllarmi[1].Attributi, "2");  // a new monochrome alarm's frame
    EXPECT_EQ(f.OggettoSelezionato(), 1);
    EXPECT_TRUE(doc->Modificato());
}

// The text tool takes a plain click, as in the page editor: the text goes where it was clicked, in
// every language, and a second click with no drag makes a second text.
TEST_F(GraphicAlarmWindowTest, TheTextToolTakesAClick) {
    frmAllarmiGraph f(*doc, sessione);
    f.show();
    QWidget* tela = f.Tela();
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {50, 50});
    ASSERT_EQ(sessione.Finestre().EditorAllarmiAttivo, 1);
    Strumento(Strumento::Testo);
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {24, 24});
    ASSERT_EQ(Numero(), 1);
    EXPECT_EQ(Ogg(1).Tipo, "TEXT");
    EXPECT_EQ(Ogg(1).X + " " + Ogg(1).Y, "24 24");
    EXPECT_EQ(Ogg(1, 2).Car, "ALARM");
    Strumento(Strumento::Testo);
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {60, 80});
    ASSERT_EQ(Numero(), 2);
    EXPECT_EQ(Ogg(2).X + " " + Ogg(2).Y, "60 80");
    EXPECT_EQ(Geometria(2), "60 80 30 8");
}

// A resize through the handles stays inside the area, as a move does: the far corner stops at the
// area's right and bottom edges, the near one at its left and top edges.
TEST_F(GraphicAlarmWindowTest, HandlesResizeInsideTheArea) {
    frmAllarmiGraph f(*doc, sessione);
    f.show();
    QWidget* tela = f.Tela();
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {50, 50});
    Strumento(Strumento::Rettangolo);
    Trascina(tela, {50, 50}, {100, 80});
    ASSERT_EQ(Numero(), 1);
    ASSERT_EQ(f.OggettoSelezionato(), 1);
    Strumento(Strumento::Seleziona);
    auto maniglia = [&](int m) {
        CRect r;
        r.Carica(Ogg(1), 1);
        const auto [l, t] = PosizioniManiglie(r, 1)[size_t(m)];
        return QPoint(int(l) + 1, int(t) + 1);
    };
    auto destro = [&] { return comune::Val(Ogg(1).X) + comune::Val(Ogg(1).Attr); };
    auto basso = [&] { return comune::Val(Ogg(1).Y) + comune::Val(Ogg(1).Attr2); };
    Trascina(tela, maniglia(4), {300, 200});
    EXPECT_EQ(Ogg(1).X + " " + Ogg(1).Y, "50 50");
    EXPECT_LE(destro(), 231);
    EXPECT_LE(basso(), 117);
    EXPECT_GE(destro(), 229);
    EXPECT_GE(basso(), 115);
    ASSERT_EQ(f.OggettoSelezionato(), 1);
    Trascina(tela, maniglia(0), {0, 0});
    EXPECT_GE(comune::Val(Ogg(1).X), 10);
    EXPECT_GE(comune::Val(Ogg(1).Y), 12);
    EXPECT_LE(comune::Val(Ogg(1).X), 11);
    EXPECT_LE(comune::Val(Ogg(1).Y), 13);
    EXPECT_LE(destro(), 231);
    EXPECT_LE(basso(), 117);
}

// The picture tool takes a click too: the picture at the clicked point, at its own size.
TEST_F(GraphicAlarmWindowTest, ThePictureToolTakesAClick) {
    sessione.dialoghi.Immagine = [](progetto::Pixel& img) {
        img = progetto::Pixel{6, 8, std::vector<int32_t>(48, 0)};
        return true;
    };
    frmAllarmiGraph f(*doc, sessione);
    f.show();
    QWidget* tela = f.Tela();
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {50, 50});
    ASSERT_EQ(sessione.Finestre().EditorAllarmiAttivo, 1);
    Strumento(Strumento::Immagine);
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {60, 80});
    ASSERT_EQ(Numero(), 1);
    EXPECT_EQ(Ogg(1).Tipo, "IMAGE");
    EXPECT_EQ(Geometria(1), "60 80 6 8");
}

TEST_F(GraphicAlarmWindowTest, BandSelectionCutAndWholeAlarmPaste) {
    frmAllarmiGraph f(*doc, sessione);
    f.show();
    f.Attiva();  // the activation picks the select tool: the user chooses a tool after it
    QWidget* tela = f.Tela();
    Strumento(Strumento::Rettangolo);
    Trascina(tela, {20, 20}, {40, 40});
    Trascina(tela, {60, 20}, {80, 40});
    Strumento(Strumento::Linea);
    Trascina(tela, {20, 60}, {80, 60});
    ASSERT_EQ(Numero(), 3);
    EXPECT_EQ(Ogg(3).Tipo, "LINE");

    // The select tool's right button draws a band; it takes the objects its probes fall on.
    Strumento(Strumento::Seleziona);
    Trascina(tela, {15, 15}, {90, 50}, Qt::RightButton);
    EXPECT_EQ(f.SelezioneMultipla(), (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}}));

    // The whole alarm cut leaves it empty; pasted back it holds the three objects again.
    ASSERT_TRUE(f.Chiama("TagliaAllarmeGraph"));
    EXPECT_EQ(Numero(), 0);
    EXPECT_EQ(Numero(1, 2), 0);
    EXPECT_EQ(sessione.Finestre().StatoAppuntiOggetti, 4);
    ASSERT_TRUE(f.Chiama("IncollaAllarmeGraph"));
    EXPECT_EQ(Numero(), 3);
    EXPECT_EQ(Ogg(3).Tipo, "LINE");

    // The eraser removes without a question.
    Strumento(Strumento::Cancella);
    const size_t domande = messaggi.messaggi.size();
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {20, 30});
    EXPECT_EQ(Numero(), 2);
    EXPECT_EQ(messaggi.messaggi.size(), domande);
}

// An object deleted renumbers those behind it: a band's choice made before names nothing any more, so a
// copy of it cannot take other objects; the whole alarm deleted leaves none chosen either.
TEST_F(GraphicAlarmWindowTest, ADeletedObjectEndsTheBandsChoice) {
    frmAllarmiGraph f(*doc, sessione);
    f.show();
    f.Attiva();
    QWidget* tela = f.Tela();
    Strumento(Strumento::Rettangolo);
    Trascina(tela, {20, 20}, {40, 40});
    Trascina(tela, {60, 20}, {80, 40});
    Trascina(tela, {100, 20}, {120, 40});
    ASSERT_EQ(Numero(), 3);
    Strumento(Strumento::Seleziona);
    Trascina(tela, {15, 15}, {90, 50}, Qt::RightButton);
    ASSERT_EQ(f.SelezioneMultipla(), (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}}));
    ASSERT_GE(f.OggettoSelezionato(), 1);
    messaggi.risposte = {platform::Risposta::Yes};
    QTest::keyClick(tela, Qt::Key_Delete);
    ASSERT_EQ(Numero(), 2);
    EXPECT_TRUE(f.SelezioneMultipla().empty());

    Trascina(tela, {15, 15}, {130, 50}, Qt::RightButton);
    ASSERT_EQ(f.SelezioneMultipla().size(), 2u);
    ASSERT_TRUE(f.Chiama("CancellaTutto"));
    EXPECT_EQ(Numero(), 0);
    EXPECT_TRUE(f.SelezioneMultipla().empty());
}

// Alarms have no key macros: a whole alarm cut or pasted leaves the key macros of the page with the
// alarm's number as they were, and the page editor's own page clipboard is not the alarm's.
TEST_F(GraphicAlarmWindowTest, WholeAlarmCutAndPasteLeaveThePagesKeyMacrosAlone) {
    for (auto& l : p.Lingue) progetto::RedimPreserve(l.Pagine, 1);
    auto& tasti = p.Lingue[1].Pagine[1].Pulsanti;
    progetto::RedimPreserve(tasti, 2);
    tasti[1].NomeTasto = "F_1", tasti[1].MacroP = "MAC_PAGE", tasti[1].ParametriP[1] = "1", tasti[1].LedAct = 1;
    const std::vector<progetto::PulsantePagina> macro = tasti;
    frmAllarmiGraph f(*doc, sessione);
    f.show();
    f.Attiva();
    Strumento(Strumento::Rettangolo);
    Trascina(f.Tela(), {20, 20}, {40, 40});
    ASSERT_EQ(Numero(), 1);
    ASSERT_TRUE(f.Chiama("TagliaAllarmeGraph"));
    ASSERT_EQ(Numero(), 0);
    EXPECT_EQ(p.Lingue[1].Pagine[1].Pulsanti, macro) << "the alarm cut cleared page 1's key macros";
    EXPECT_FALSE(sessione.appunti.PaginaTagliata) << "the page editor's Paste Page would paste the alarm";
    ASSERT_TRUE(f.Chiama("IncollaAllarmeGraph"));
    ASSERT_EQ(Numero(), 1);
    EXPECT_EQ(p.Lingue[1].Pagine[1].Pulsanti, macro);
    // A page copied and its macros changed since: pasting a copied alarm brings none of them.
    sessione.appunti.MacroTasti = {progetto::PulsantePagina{}, progetto::PulsantePagina{}};
    ASSERT_TRUE(f.Chiama("CopiaAllarmeGraph"));
    ASSERT_TRUE(f.Chiama("IncollaAllarmeGraph"));
    EXPECT_EQ(p.Lingue[1].Pagine[1].Pulsanti, macro) << "the alarm paste wrote page 1's key macros";
}

// The whole cut of an alarm without objects leaves nothing to paste: an earlier cut (here a page's,
// with a kind no alarm holds) is not pasted over another alarm in its place.
TEST_F(GraphicAlarmWindowTest, AWholeCutOfAnEmptyAlarmLeavesNothingToPaste) {
    for (auto& l : p.Lingue) progetto::RedimPreserve(l.Pagine, 1), progetto::RedimPreserve(l.PagineAllarmi, 2);
    AggiungiOggetto(p, 1);
    auto& v = p.Lingue[1].Pagine[1].FunzioniGrafiche[1];
    v.Tipo = "KEYS", v.X = "10", v.Y = "10", v.Attr = "20", v.Attr2 = "20", v.Map = "0";
    ContestoEditor pagina;
    pagina.display = {239, 127, 40, 16, false};
    TagliaPaginaGraph(p, 1, pagina, sessione.appunti);
    ASSERT_EQ(sessione.appunti.Oggetti.size(), 1u);
    ASSERT_TRUE(sessione.appunti.PaginaTagliata);
    frmAllarmiGraph f(*doc, sessione);
    f.show();
    f.Attiva();
    doc->ImpostaAllarme(2);
    Strumento(Strumento::Rettangolo);
    Trascina(f.Tela(), {20, 20}, {40, 40});
    ASSERT_EQ(Numero(2), 1);
    doc->ImpostaAllarme(1);
    ASSERT_TRUE(f.Chiama("TagliaAllarmeGraph"));
    // The page's cut is gone from the store: the page editor's Paste Page would clear its page for nothing.
    EXPECT_FALSE(sessione.appunti.PaginaTagliata);
    doc->ImpostaAllarme(2);
    const progetto::Pagina prima = p.Lingue[1].PagineAllarmi[2];
    messaggi.messaggi.clear();
    ASSERT_TRUE(f.Chiama("IncollaAllarmeGraph"));
    EXPECT_TRUE(p.Lingue[1].PagineAllarmi[2] == prima) << Ogg(1, 1, 2).Tipo;
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{kMsgNienteDaIncollare});
    messaggi.messaggi.clear();
    ASSERT_TRUE(f.Chiama("IncollaZonaTagliata"));
    EXPECT_EQ(Numero(2), 1);
}

// A page's cut pasted into an alarm: the object above and left of the window's area moves in, the
// user is told which and where, the object inside keeps its place.
TEST_F(GraphicAlarmWindowTest, APageCutPastedIntoAnAlarmIsMovedIntoTheAreaAndNamed) {
    for (auto& l : p.Lingue) progetto::RedimPreserve(l.Pagine, 1);
    for (const char* x : {"0", "50"}) {
        AggiungiOggetto(p, 1);
        auto& o = p.Lingue[1].Pagine[1].FunzioniGrafiche.back();
        o.Tipo = "RECTA", o.X = x, o.Y = x, o.Attr = "20", o.Attr2 = "10", o.Modo = "DRAW";
    }
    ContestoEditor pagina;
    pagina.display = {239, 127, 40, 16, false};
    TagliaPaginaGraph(p, 1, pagina, sessione.appunti);
    frmAllarmiGraph f(*doc, sessione);
    f.show();
    f.Attiva();
    messaggi.messaggi.clear();
    ASSERT_TRUE(f.Chiama("IncollaZonaTagliata"));
    ASSERT_EQ(Numero(), 2);
    EXPECT_EQ(Geometria(1), "10 12 20 10");
    EXPECT_EQ(Geometria(2), "50 50 20 10");
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{kMsgIncollatiNellArea});
    const std::string& testo = messaggi.messaggi[0].testo;
    EXPECT_NE(testo.find("1: RECTA 0,0 -> 10,12"), std::string::npos) << testo;
    EXPECT_EQ(testo.find("2:"), std::string::npos) << testo;
}

}  // namespace
}  // namespace parvela::grafico::ui
