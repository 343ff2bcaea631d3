// The graphic menu editor opened from the page editor offscreen: the MENU tool creates a menu only
// through its OK, a double click edits it, Annulla leaves the page as it was, and the menu reaches the
// project file and the page source.
#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <fstream>

#include "../support/Mouse.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "common/ui/TestoUi.h"
#include "compile/Fixture.h"
#include "compile/asm/PagineGnu.h"
#include "graphic/StrumentiGrafici.h"
#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/QuadroAnteprima.h"
#include "graphic/ui/frmMenuGraph.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "project/DocumentoProgetto.h"
#include "project/FileProgetto.h"
#include "support/Attesa.h"
#include "support/TempFolder.h"
#include "graphic/ui/frmCaratteriSpeciali.h"
#include "graphic/SessioneGrafica.h"
#include "ProfiloMono.h"

namespace parvela::grafico::ui {
using parvela::test::Trascina;

namespace {

using progetto::MenuGrafico;
using progetto::Ub;
using comune::ui::AByte;

const char kMacro[] =
    "\r\n[Macro]\r\nMAC_NULL=NONE,0,0,0,0\r\nMAC_PAGE=1,0,0,1,0,Pagina,Page\r\n"
    "MAC_WRITE=2,0,0,2,0,Indirizzo,Valore,Address,Value\r\n\r\n";

class MenuGraficoTest : public ::testing::Test {
protected:
    grafico::SessioneGrafica sessione;  // the windows' shared state
    test::TempFolder home;
    fixture::Cartella cartella;  // the program folder with Parvela.cfg
    progetto::ModelloProgetto p = fixture::Progetto(2, 1);
    std::unique_ptr<progetto::DocumentoProgetto> doc;
    platform::RecordingMessageSink messaggi;

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
        std::ofstream(cartella / "Parvela.cfg", std::ios::app | std::ios::binary) << kMacro;
        auto& t = catalogo::Terminale();
        auto& c = t.ConfigurazioneTerminale;
        c.X_max = 239, c.Y_max = 127, c.N_cols = 40, c.N_rows = 16, c.DisplayColori = "No", c.Keys = "TOUCH";
        c.LineaModello = "Model=QO_670";
        c.PlcPresente = true;
        c.Ricette = "NONE";
        t.PrefissiAree.Data = "DATA.";
        t.TabellaSezioneModello.push_back({"Var_Attr", "ENA,COM_0,INTERNAL"});
        comune::Comune().Dimensioni.NumData = 2048;
        sessione.Reset();
        doc = std::make_unique<progetto::DocumentoProgetto>(p);
        sessione.dialoghi = {};
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QDialog")) delete w;
        catalogo::ResetTerminale();
        comune::ResetComune();
        sessione.Reset();
        sessione.dialoghi = {};
        unsetenv("XDG_CONFIG_HOME");
    }
    const progetto::Pagina& Pag(int l = 1) { return p.Lingue[size_t(l)].Pagine[1]; }

    // The menu tool's band on the canvas; the editor it opens.
    frmMenuGraph* CreaConStrumento(FinestraGrafica& f, QPoint da = {12, 16}) {
        sessione.strumenti.StrumentoGrafico = Strumento::Menu;
        sessione.strumenti.Notifica();
        Trascina(f.Tela(), da, da + QPoint(40, 20));
        return f.findChild<frmMenuGraph*>();
    }
    // A menu of one item "ONE" made with the tool and stored by OK, the dialog closed.
    void MenuDiUnaVoce(FinestraGrafica& f) {
        frmMenuGraph* m = CreaConStrumento(f);
        ASSERT_TRUE(m);
        Scrivi(m, "txtTesto_0", "ONE");
        QTest::mouseClick(Trova<QPushButton>(m, "cmdOk"), Qt::LeftButton);
        ATTENDI_VERO(!f.findChild<frmMenuGraph*>());
        ASSERT_EQ(Ub(Pag().MenuGrafici), 1);
    }
    template <class T>
    static T* Trova(QWidget* w, const char* nome) {
        T* c = w->findChild<T*>(nome);
        EXPECT_TRUE(c) << nome;
        return c;
    }
    static void Scegli(QWidget* w, const char* nome, const QString& testo) {
        auto* c = Trova<QComboBox>(w, nome);
        const int i = c->findText(testo);
        ASSERT_GE(i, 0) << nome << " " << testo.toStdString();
        c->setCurrentIndex(i);
    }
    static void Scrivi(QWidget* w, const char* nome, const QString& testo) {
        auto* e = Trova<QLineEdit>(w, nome);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, testo);
    }
};

using GraphicMenuTest = MenuGraficoTest;

TEST_F(GraphicMenuTest, CreatedWithTheToolStoredSavedAndCompiled) {
    FinestraGrafica f(*doc, sessione);
    f.show();
    frmMenuGraph* m = CreaConStrumento(f);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(Ub(Pag().FunzioniGrafiche), 0) << "nothing is on the page before OK";

    // The defaults of a new menu on a PLC terminal.
    EXPECT_EQ(Trova<QComboBox>(m, "cmbDimMenu")->currentText(), "D11");
    EXPECT_EQ(Trova<QComboBox>(m, "cmbCursorShape")->currentText(), "0");
    EXPECT_EQ(Trova<QLineEdit>(m, "txtAddrPos")->text(), "1000");
    EXPECT_EQ(Trova<QLabel>(m, "lblAddrPosDATA")->text(), "DATA.");
    EXPECT_EQ(Trova<QComboBox>(m, "cmbMacro_0")->currentText(), "MAC_NULL");
    EXPECT_EQ(Trova<QComboBox>(m, "cmbCom_0")->currentText(), "INTERNAL");
    EXPECT_EQ(Trova<QComboBox>(m, "cmbIndPlc_0")->count(), 32);
    EXPECT_FALSE(Trova<QLineEdit>(m, "txtIndirizzo_0")->isVisible());
    EXPECT_FALSE(Trova<QWidget>(m, "fraItem_1")->isVisible());
    EXPECT_FALSE(Trova<QWidget>(m, "cmbFont")->isVisible());
    EXPECT_FALSE(Trova<QWidget>(m, "optTastiera_0")->isVisible());
    EXPECT_TRUE(Trova<QWidget>(m, "cmdSpeciali")->isVisible());

    Scegli(m, "cmbNumItem", "2");
    EXPECT_TRUE(Trova<QWidget>(m, "fraItem_1")->isVisible());
    Scegli(m, "cmbDimMenu", "D12");
    Scegli(m, "cmbCursorShape", "2");
    Scrivi(m, "txtAddrPos", "12x00");
    EXPECT_EQ(Trova<QLineEdit>(m, "txtAddrPos")->text(), "1200");
    Scrivi(m, "txtTesto_0", "START");
    Scegli(m, "cmbMacro_0", "MAC_PAGE");
    EXPECT_TRUE(Trova<QLineEdit>(m, "txtIndirizzo_0")->isVisible());
    EXPECT_FALSE(Trova<QLineEdit>(m, "txtValore_0")->isVisible());
    EXPECT_EQ(Trova<QLabel>(m, "lblParamA_0")->text(), "Pagina");
    Scrivi(m, "txtIndirizzo_0", "3");
    Scrivi(m, "txtTesto_1", "STOP ALL");
    Scegli(m, "cmbMacro_1", "MAC_WRITE");
    Scrivi(m, "txtIndirizzo_1", "99999");
    EXPECT_EQ(Trova<QLineEdit>(m, "txtIndirizzo_1")->text(), "65535");
    Scrivi(m, "txtValore_1", "7");
    Scegli(m, "cmbIndPlc_1", "5");

    QTest::mouseClick(Trova<QPushButton>(m, "cmdOk"), Qt::LeftButton);
    EXPECT_TRUE(messaggi.messaggi.empty());
    ATTENDI_VERO(!f.findChild<frmMenuGraph*>());
    ASSERT_EQ(Ub(Pag().FunzioniGrafiche), 1);
    const auto& o = Pag().FunzioniGrafiche[1];
    EXPECT_EQ(o.Tipo, "MENU");
    EXPECT_EQ(o.Map, "1");
    EXPECT_EQ(o.Attr, "60");   // 6 x 1 x (8 + 2)
    EXPECT_EQ(o.Attr2, "32");  // 8 x 2 x 2
    EXPECT_EQ(Pag(2).FunzioniGrafiche[1].Attr2, "32");
    EXPECT_EQ(f.OggettoSelezionato(), 1);
    EXPECT_TRUE(doc->Modificato());
    const MenuGrafico& menu = Pag().MenuGrafici[1];
    EXPECT_EQ(menu.NumItem, 2);
    EXPECT_EQ(menu.DimItem, "D12");
    EXPECT_EQ(menu.CursorShape, 3);
    EXPECT_EQ(menu.AddrPos, "DATA.1200");
    EXPECT_EQ(menu.Voci[1].Text, "START");
    EXPECT_EQ(menu.Voci[1].Macro, "MAC_PAGE");
    EXPECT_EQ(menu.Voci[1].Address, "3");
    EXPECT_EQ(menu.Voci[2].Address, "65535");
    EXPECT_EQ(menu.Voci[2].Value, 7);
    EXPECT_EQ(menu.Voci[2].IndPlc, "5");
    EXPECT_EQ(menu.Voci[2].ValCom, "INTERNAL");
    EXPECT_EQ(Pag(2).MenuGrafici[1].Voci[1].Text, "");

    // Saved and read back, then compiled into the page source of an interpreted-ladder terminal.
    const progetto::ProfiloTerminale profilo = test::ProfiloMono240();
    const std::string file = progetto::ScriviProgetto(p, profilo);
    progetto::EsitoLettura r = progetto::LeggiProgetto(file, [&](const std::string&, progetto::ProfiloTerminale& t) {
        t = profilo;
        return true;
    });
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    EXPECT_EQ(r.modello.Lingue[1].Pagine[1].MenuGrafici[1], menu);
    EXPECT_EQ(r.modello.Lingue[1].Pagine[1].FunzioniGrafiche[1].Attr, "60");

    compile::ContestoS20 c = fixture::Grafico(false, 40, 16, 240, 128);
    c.terminale.Ladder_Interpretato = "YES";
    c.fileUscita = cartella / "pages.s20";
    ASSERT_TRUE(compile::CompilaPagine(r.modello, c));
    const std::string asm_ = compile::gnu::TestoPagesAsm(r.modello, compile::Compilato().s20, c.terminale);
    const size_t at = asm_.find("menu_000:");
    ASSERT_NE(at, std::string::npos);
    const std::string dopo = asm_.substr(at);
    EXPECT_EQ(dopo.find("menu_000:\r\n       .byte   2       ; Number of items\r\n       .byte   2,2       ; Menu"), 0u)
        << dopo.substr(0, 200);
    EXPECT_NE(dopo.find(".byte   D12"), std::string::npos);
    EXPECT_NE(dopo.find(".word   1200      ; Address Save Position"), std::string::npos);
    EXPECT_NE(dopo.find(".ASCII   \"STOP ALL\\0\""), std::string::npos);
}

TEST_F(GraphicMenuTest, CancelLeavesThePageAsItWas) {
    FinestraGrafica f(*doc, sessione);
    f.show();
    const progetto::ContenutoProgetto prima = progetto::ContenutoProgetto::Da(p);
    frmMenuGraph* m = CreaConStrumento(f);
    ASSERT_TRUE(m);
    Scrivi(m, "txtTesto_0", "X");
    QTest::mouseClick(Trova<QPushButton>(m, "cmdAnnulla"), Qt::LeftButton);
    ATTENDI_VERO(!f.findChild<frmMenuGraph*>());
    EXPECT_EQ(progetto::ContenutoProgetto::Da(p), prima);
    EXPECT_FALSE(doc->Modificato());
    EXPECT_EQ(f.OggettoSelezionato(), -1);
    // The tool can be used again.
    m = CreaConStrumento(f);
    ASSERT_TRUE(m);
    m->close();
    ATTENDI_VERO(!f.findChild<frmMenuGraph*>());
    EXPECT_EQ(progetto::ContenutoProgetto::Da(p), prima);
}

// A menu at its largest, as a file holds it (eight items, one text past the typing limit, stored
// choices the lists do not offer at first, an item without macro, one without port): OK without an
// edit stores it back as it was.
TEST_F(GraphicMenuTest, OkOnAnUneditedMenuStoresItAsItWas) {
    const std::string lunga = "AN ITEM OF 24 CHARACTER";
    for (int l = 1; l <= 2; ++l) {
        progetto::Pagina& pg = p.Lingue[size_t(l)].Pagine[1];
        pg.FunzioniGrafiche.resize(2);
        auto& o = pg.FunzioniGrafiche[1];
        o.Tipo = "MENU", o.Map = "1", o.X = "12", o.Y = "16", o.Attr = "156", o.Attr2 = "64";
        pg.MenuGrafici.resize(2);
        MenuGrafico& m = pg.MenuGrafici[1];
        m.NumItem = 8, m.DimItem = "D11", m.CursorShape = 3, m.AddrPos = "DATA.1200";
        for (int i = 1; i <= 8; ++i) {
            auto& v = m.Voci[size_t(i)];
            v.Text = (i < 8 ? "ITEM " + std::to_string(i) + " OF EIGHT ROW" : lunga) + std::to_string(l);  // 20, 24
            v.Macro = i % 2 ? "MAC_WRITE" : "MAC_PAGE", v.Address = std::to_string(100 + i), v.Value = i;
            v.ValCom = i == 8 ? "COM_0" : "INTERNAL", v.IndPlc = i == 8 ? "3" : std::to_string(i + 20);
        }
        // No macro and no port, as a menu made without the configuration file or ports holds them.
        m.Voci[2].Macro.clear(), m.Voci[3].ValCom.clear();
    }
    ASSERT_GT(Pag().MenuGrafici[1].Voci[8].Text.size(), 20u);
    const progetto::ContenutoProgetto prima = progetto::ContenutoProgetto::Da(p);
    QWidget padre;
    QPointer<frmMenuGraph> m = ModificaMenuGrafico(&padre, *doc, 1, 1, {});
    ASSERT_TRUE(m);
    QTest::mouseClick(Trova<QPushButton>(m, "cmdOk"), Qt::LeftButton);
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
    ATTENDI_VERO(!m);
    const MenuGrafico& dopo = Pag().MenuGrafici[1];
    EXPECT_EQ(dopo.Voci[8].Text, lunga + "1");
    EXPECT_EQ(dopo.Voci[2].Macro, "");
    EXPECT_EQ(dopo.Voci[3].ValCom, "");
    EXPECT_EQ(progetto::ContenutoProgetto::Da(p), prima);
    EXPECT_FALSE(doc->Modificato());
}

TEST_F(GraphicMenuTest, RefusedOkKeepsTheDialogAndDoubleClickEditsTheMenu) {
    FinestraGrafica f(*doc, sessione);
    f.show();
    frmMenuGraph* m = CreaConStrumento(f, {180, 104});
    ASSERT_TRUE(m);
    Scegli(m, "cmbNumItem", "3");
    Scrivi(m, "txtTesto_0", "ONE");
    Scrivi(m, "txtTesto_2", "THREE");
    QTest::mouseClick(Trova<QPushButton>(m, "cmdOk"), Qt::LeftButton);
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, "Errore controllo Stringa!\r\nRiga : 2");
    EXPECT_EQ(messaggi.messaggi[0].stile & platform::Stile::MascheraIcona, platform::Stile::Critical);
    Scrivi(m, "txtTesto_1", "  ");  // blanks pass the text check, the object at (180, 104) does not fit
    Scegli(m, "cmbNumItem", "5");
    Scrivi(m, "txtTesto_4", "A LONG HIDDEN TEXT");
    Scegli(m, "cmbNumItem", "3");  // hidden by the count, still measured
    QTest::mouseClick(Trova<QPushButton>(m, "cmdOk"), Qt::LeftButton);
    ASSERT_EQ(messaggi.messaggi.size(), 2u);
    EXPECT_NE(messaggi.messaggi[1].testo.find("X= 010 Y= 003 "), std::string::npos) << messaggi.messaggi[1].testo;
    EXPECT_NE(messaggi.messaggi[1].testo.find("X= 020 Y= 003 "), std::string::npos) << messaggi.messaggi[1].testo;
    EXPECT_EQ(Ub(Pag().FunzioniGrafiche), 0);
    Trova<QLineEdit>(m, "txtTesto_4")->clear();
    QTest::mouseClick(Trova<QPushButton>(m, "cmdOk"), Qt::LeftButton);
    ATTENDI_VERO(!f.findChild<frmMenuGraph*>());
    ASSERT_EQ(Ub(Pag().FunzioniGrafiche), 1);
    const progetto::ContenutoProgetto dopoCreazione = progetto::ContenutoProgetto::Da(p);

    // A double click opens the stored menu; Annulla changes nothing, OK in language 2 writes its texts.
    sessione.strumenti.StrumentoGrafico = Strumento::Seleziona;
    const QPoint dentro(182, 106);
    QTest::mouseDClick(f.Tela(), Qt::LeftButton, Qt::NoModifier, dentro);
    m = f.findChild<frmMenuGraph*>();
    ASSERT_TRUE(m);
    EXPECT_EQ(Trova<QComboBox>(m, "cmbNumItem")->currentText(), "3");
    EXPECT_EQ(Trova<QLineEdit>(m, "txtTesto_2")->text(), "THREE");
    QTest::mouseClick(Trova<QPushButton>(m, "cmdAnnulla"), Qt::LeftButton);
    ATTENDI_VERO(!f.findChild<frmMenuGraph*>());
    EXPECT_EQ(progetto::ContenutoProgetto::Da(p), dopoCreazione);
    EXPECT_EQ(f.OggettoSelezionato(), -1);

    doc->ImpostaLingua(2);  // drops the selection: a click selects the menu again
    QTest::mouseClick(f.Tela(), Qt::LeftButton, Qt::NoModifier, dentro);
    QTest::mouseDClick(f.Tela(), Qt::LeftButton, Qt::NoModifier, dentro);
    m = f.findChild<frmMenuGraph*>();
    ASSERT_TRUE(m);
    EXPECT_EQ(Trova<QLineEdit>(m, "txtTesto_0")->text(), "");  // language 2 has no texts yet
    Scegli(m, "cmbNumItem", "1");
    Scrivi(m, "txtTesto_0", "EINS");
    QTest::mouseClick(Trova<QPushButton>(m, "cmdOk"), Qt::LeftButton);
    ATTENDI_VERO(!f.findChild<frmMenuGraph*>());
    EXPECT_EQ(Pag(2).MenuGrafici[1].Voci[1].Text, "EINS");
    EXPECT_EQ(Pag(1).MenuGrafici[1].Voci[1].Text, "ONE");
    EXPECT_EQ(Pag(1).MenuGrafici[1].NumItem, 1);
    EXPECT_EQ(Pag(1).MenuGrafici[1].Voci[3].Text, "");  // language 1's slot emptied by the count
    EXPECT_EQ(Pag(1).FunzioniGrafiche[1].Attr2, "8");
}

// A stored value that its field in the page source cannot carry (a file's, not typed: typing is
// filtered) is refused by OK with its item, field and range; the dialog stays until it is corrected.
TEST_F(GraphicMenuTest, OkRefusesAValueItsFieldCannotCarry) {
    FinestraGrafica f(*doc, sessione);
    f.show();
    ASSERT_NO_FATAL_FAILURE(MenuDiUnaVoce(f));
    frmMenuGraph* m = nullptr;
    p.Lingue[1].Pagine[1].MenuGrafici[1].Voci[1].Value = 70000;
    sessione.strumenti.StrumentoGrafico = Strumento::Seleziona;
    QTest::mouseDClick(f.Tela(), Qt::LeftButton, Qt::NoModifier, QPoint(14, 18));
    m = f.findChild<frmMenuGraph*>();
    ASSERT_TRUE(m);
    QTest::mouseClick(Trova<QPushButton>(m, "cmdOk"), Qt::LeftButton);
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, std::string(comune::TestoLingua(9874)) + "\r\n" + std::string(comune::TestoLingua(9871)) +
                                              " 1: Value = 70000 (-32768 .. 65535)");
    EXPECT_EQ(messaggi.messaggi[0].stile & platform::Stile::MascheraIcona, platform::Stile::Critical);
    EXPECT_EQ(f.findChild<frmMenuGraph*>(), m);
    Trova<QLineEdit>(m, "txtValore_0")->setText("65535");
    QTest::mouseClick(Trova<QPushButton>(m, "cmdOk"), Qt::LeftButton);
    ATTENDI_VERO(!f.findChild<frmMenuGraph*>());
    EXPECT_EQ(Pag().MenuGrafici[1].Voci[1].Value, 65535);
    EXPECT_EQ(messaggi.messaggi.size(), 1u);
}

// A stored size that is no size code (a hand-edited file) is refused by OK with the code, and nothing is
// stored until a size the terminal knows is chosen: its digits would have sized the object.
TEST_F(GraphicMenuTest, OkRefusesASizeThatIsNoSizeCode) {
    FinestraGrafica f(*doc, sessione);
    f.show();
    ASSERT_NO_FATAL_FAILURE(MenuDiUnaVoce(f));
    frmMenuGraph* m = nullptr;
    sessione.strumenti.StrumentoGrafico = Strumento::Seleziona;
    for (const char* codice : {"D-1", "D5", "D15"}) {
        SCOPED_TRACE(codice);
        messaggi.messaggi.clear();
        p.Lingue[1].Pagine[1].MenuGrafici[1].DimItem = codice;
        const progetto::ContenutoProgetto prima = progetto::ContenutoProgetto::Da(p);
        QTest::mouseClick(f.Tela(), Qt::LeftButton, Qt::NoModifier, QPoint(14, 18));
        QTest::mouseDClick(f.Tela(), Qt::LeftButton, Qt::NoModifier, QPoint(14, 18));
        m = f.findChild<frmMenuGraph*>();
        ASSERT_TRUE(m);
        QTest::mouseClick(Trova<QPushButton>(m, "cmdOk"), Qt::LeftButton);
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].testo, std::string(comune::TestoLingua(9650)) + " \"" + codice + "\"");
        EXPECT_EQ(messaggi.messaggi[0].stile & platform::Stile::MascheraIcona, platform::Stile::Critical);
        EXPECT_EQ(f.findChild<frmMenuGraph*>(), m);
        EXPECT_EQ(progetto::ContenutoProgetto::Da(p), prima);
        Scegli(m, "cmbDimMenu", "D12");
        QTest::mouseClick(Trova<QPushButton>(m, "cmdOk"), Qt::LeftButton);
        ATTENDI_VERO(!f.findChild<frmMenuGraph*>());
        EXPECT_EQ(Pag().MenuGrafici[1].DimItem, "D12");
        EXPECT_EQ(Pag().FunzioniGrafiche[1].Attr2, "16");
        EXPECT_EQ(messaggi.messaggi.size(), 1u);
    }
}

// Every caption in the interface language: English here, with no Italian word left over.
TEST_F(GraphicMenuTest, CaptionsInTheInterfaceLanguage) {
    p.Dati.setCaratteri = "1";
    comune::ImpostaOffsetLingua(10000);
    FinestraGrafica f(*doc, sessione);
    f.show();
    frmMenuGraph* m = CreaConStrumento(f);
    ASSERT_TRUE(m);
    EXPECT_EQ(Trova<QLabel>(m, "lblAnteprima_0")->text(), "Preview");
    EXPECT_EQ(Trova<QRadioButton>(m, "optTastiera_0")->text(), "Standard Keyboard");
    EXPECT_EQ(Trova<QRadioButton>(m, "optTastiera_1")->text(), "Cyrillic Keyboard");
    EXPECT_EQ(Trova<QPushButton>(m, "cmdSpeciali")->text(), "Special Characters");
    auto* annulla = Trova<QPushButton>(m, "cmdAnnulla");
    EXPECT_EQ(annulla->text(), "Cancel");
    for (QLabel* l : m->findChildren<QLabel*>())
        for (const char* italiano : {"Anteprima", "Tastiera", "Caratteri", "Annulla"})
            EXPECT_FALSE(l->text().contains(italiano)) << l->objectName().toStdString();
    QTest::mouseClick(annulla, Qt::LeftButton);
    ATTENDI_VERO(!f.findChild<frmMenuGraph*>());
    comune::ImpostaOffsetLingua(0);
}

TEST_F(GraphicMenuTest, CyrillicKeyboardPreviewAndSpecialCharacters) {
    p.Dati.setCaratteri = "1";
    comune::Comune().TipoTastiera = 1;
    FinestraGrafica f(*doc, sessione);
    f.show();
    frmMenuGraph* m = CreaConStrumento(f);
    ASSERT_TRUE(m);
    EXPECT_TRUE(Trova<QRadioButton>(m, "optTastiera_1")->isChecked());
    Scrivi(m, "txtTesto_0", "A B");
    auto* anteprima = Trova<QuadroAnteprima>(m, "picCirillico_0");
    ASSERT_EQ(anteprima->Glifi().size(), 3u);
    EXPECT_EQ(anteprima->Glifi()[0].striscia, StrisciaGlifi::Cirillica);
    EXPECT_EQ(anteprima->Glifi()[0].x, 5 * 160);
    EXPECT_EQ(anteprima->Glifi()[1].x, 5 * 32);

    // A picked character goes in at the caret of the focused item.
    auto* testo = Trova<QLineEdit>(m, "txtTesto_0");
    testo->setFocus();
    testo->setCursorPosition(1);
    QTest::mouseClick(Trova<QPushButton>(m, "cmdSpeciali"), Qt::LeftButton);
    grafico::ui::frmCaratteriSpeciali* picker = grafico::ui::PickerAperto();
    ASSERT_TRUE(picker);
    picker->Scegli(200);
    picker->Scegli(201);
    EXPECT_EQ(AByte(testo->text(), comune::CodePage::TerminaleCirillico), "\xA0\xC8\xC9 \xA1");
    picker->close();

    // The keyboard chosen here is the program's: the main window is told at each choice.
    int avvisi = 0;
    comune::AscoltatoreTipoTastiera() = [&avvisi] { ++avvisi; };
    QTest::mouseClick(Trova<QRadioButton>(m, "optTastiera_0"), Qt::LeftButton);
    EXPECT_EQ(comune::Comune().TipoTastiera, 0);
    EXPECT_EQ(avvisi, 1);
    QTest::mouseClick(Trova<QRadioButton>(m, "optTastiera_1"), Qt::LeftButton);
    comune::AscoltatoreTipoTastiera() = nullptr;
    EXPECT_EQ(comune::Comune().TipoTastiera, 1);
    EXPECT_EQ(avvisi, 2);

    QTest::mouseClick(Trova<QPushButton>(m, "cmdOk"), Qt::LeftButton);
    ATTENDI_VERO(!f.findChild<frmMenuGraph*>());
    EXPECT_EQ(Pag().MenuGrafici[1].Voci[1].Text, "\xA0\xC8\xC9 \xA1");
}

// A Cyrillic 240 x 128 terminal and a stored menu of `voci` items for it.
TerminaleMenu TerminaleCirillico() {
    TerminaleMenu tm;
    tm.setCaratteri = 1;
    tm.varAttr = {"INTERNAL"};
    tm.varDim = {"D11"};
    tm.larghezza = 240, tm.altezza = 128;
    tm.prefissoData = "DATA.";
    tm.ultimoData = 2047;
    return tm;
}
progetto::MenuGrafico MenuMemorizzato(int voci) {
    progetto::MenuGrafico menu;
    menu.NumItem = static_cast<int16_t>(voci);
    menu.DimItem = "D11";
    menu.AddrPos = "DATA.1000";
    return menu;
}

// A Cyrillic project's item text is the terminal's codes: 193..195 are ш, ъ, ы. The box names those
// letters and the preview draws three glyphs of their own, none of them the A of the Western set.
TEST_F(GraphicMenuTest, CyrillicItemTextShowsTheTerminalsLetters) {
    platform::SetProgramFolder(PARVELA_SHIPPED_DATA);  // the shipped glyph strips
    const TerminaleMenu tm = TerminaleCirillico();
    progetto::MenuGrafico menu = MenuMemorizzato(1);
    menu.Voci[1] = {"\xC1\xC2\xC3 A", "MAC_NULL", "0", 0, "0", "INTERNAL"};
    frmMenuGraph m(tm, kMacro, true, StatoMenu{}, &menu, &menu, 8, 8);
    m.show();
    EXPECT_EQ(Trova<QLineEdit>(&m, "txtTesto_0")->text(), QString::fromUtf8("шъы A"));
    auto* anteprima = Trova<QuadroAnteprima>(&m, "picCirillico_0");
    const QImage img = anteprima->grab().toImage();
    // Glyph j of the preview sits at x = 8j + 2, stretched over 6 x 15 pixels.
    auto glifo = [&img](int j) { return img.copy(8 * j + 2, 1, 6, 15); };
    EXPECT_NE(glifo(0), glifo(4));
    EXPECT_NE(glifo(1), glifo(4));
    EXPECT_NE(glifo(2), glifo(4));
    EXPECT_NE(glifo(0), glifo(1));
    EXPECT_NE(glifo(1), glifo(2));
    EXPECT_NE(glifo(4), glifo(3)) << "the A is drawn";
    platform::SetProgramFolder((cartella / "Parvela.cfg").parent_path());
}

// The terminal writes С, Т and О with the Latin letters' codes. A stored text opened and confirmed
// under the Cyrillic keyboard keeps them: only a key as it is typed goes through the keyboard map.
TEST_F(GraphicMenuTest, CyrillicKeyboardKeepsTheLettersAlreadyThere) {
    comune::Comune().TipoTastiera = 1;
    const TerminaleMenu tm = TerminaleCirillico();
    progetto::MenuGrafico menu = MenuMemorizzato(2);
    menu.Voci[1] = {"CTO\xA8", "MAC_NULL", "0", 0, "0", "INTERNAL"};  // СТОП
    menu.Voci[2] = {"ABC", "MAC_NULL", "0", 0, "0", "INTERNAL"};       // АВС
    frmMenuGraph m(tm, kMacro, true, StatoMenu{}, &menu, &menu, 8, 8);
    std::optional<StatoMenu> confermato;
    m.Conferma = [&confermato](const StatoMenu& s, const SpazioMenu&) { confermato = s; };
    m.show();
    ASSERT_TRUE(Trova<QRadioButton>(&m, "optTastiera_1")->isChecked());
    auto* testo = Trova<QLineEdit>(&m, "txtTesto_1");
    testo->setFocus();
    testo->end(false);
    QTest::keyClicks(testo, "a");
    QTest::mouseClick(Trova<QPushButton>(&m, "cmdOk"), Qt::LeftButton);
    ASSERT_TRUE(confermato);
    EXPECT_EQ(confermato->voci[0].testo, "CTO\xA8");
    EXPECT_EQ(confermato->voci[1].testo, "ABC\xB3");  // the typed key a, through the keyboard map
}

}  // namespace
}  // namespace parvela::grafico::ui
