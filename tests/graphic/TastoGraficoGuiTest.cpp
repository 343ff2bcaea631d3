// The touch-key dialog offscreen: opened by the KEYS tool and by a double click, its macros and face
// texts edited with the mouse and keys, a picture face loaded from a file, Annulla leaving the project
// as it was, and the key reaching the project file and the compiled page image.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <cstdlib>
#include <fstream>

#include "common/ui/TestoUi.h"
#include "compile/LettoreImmagine.h"
#include "device/DecodificaS20.h"
#include "../support/Mouse.h"
#include "catalogue/CaricamentoModello.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/VocabolarioMacro.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "common/Testo.h"
#include "compile/CompilatoreS20.h"
#include "compile/Fixture.h"
#include "graphic/Bitmap.h"
#include "graphic/SessioneGrafica.h"
#include "graphic/StrumentiGrafici.h"
#include "graphic/ui/FileImmagini.h"
#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/frmMacroPulsanteGraph.h"
#include "graphic/draw/TestoTerminale.h"
#include "keys/ui/frmMacroPagina.h"
#include "platform/MessageSink.h"
#include "project/DocumentoProgetto.h"
#include "project/FileProgetto.h"
#include "project/ProfiloCatalogo.h"
#include "project/Tavolozza.h"
#include "support/Modali.h"
#include "support/AllaFine.h"
#include "support/Attesa.h"
#include "support/TempFolder.h"
#include "ProfiloMono.h"

namespace parvela::grafico::ui {
using parvela::test::Trascina;

namespace {

// A saved project opened again for `profilo`.
progetto::EsitoLettura RilettoCon(const std::string& file, const progetto::ProfiloTerminale& profilo) {
    return progetto::LeggiProgetto(file, [&](const std::string&, progetto::ProfiloTerminale& t) {
        t = profilo;
        return true;
    });
}

using progetto::PulsanteGrafico;
using progetto::Ub;

const char kMacroConStampa[] =
    "\r\n[Macro]\r\nMAC_NULL=NONE,0,0,0,0\r\nMAC_PAGE=1,0,0,1,0,Pagina,Page\r\n"
    "MAC_WRITE=2,0,0,2,0,Indirizzo,Valore,Address,Value\r\nMAC_PRINT=1,0,0,1,0,Porta,Port\r\n\r\n";

class TastoGraficoTest : public ::testing::Test {
protected:
    grafico::SessioneGrafica sessione;  // the windows' shared state
    test::TempFolder home;
    fixture::Cartella cartella;
    progetto::ModelloProgetto p = fixture::Progetto(2, 1);
    std::unique_ptr<progetto::DocumentoProgetto> doc;
    platform::RecordingMessageSink messaggi;

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
        // The group the decoder reads the ports back through, and the touch-key macros.
        std::string cfg = comune::LeggiFile(cartella / "Parvela.cfg");
        cfg.insert(cfg.find('\n') + 1, ";attribute=\r\nCOM_0=0x01\r\nCOM_1=0x02\r\nCOM_2=0x03\r\n");
        std::ofstream(cartella / "Parvela.cfg", std::ios::binary) << cfg << kMacroConStampa;
        // The terminal's glyphs, which the face texts are drawn with.
        std::filesystem::create_directories(cartella / "Pictures");
        std::filesystem::create_directory_symlink(std::filesystem::path(PARVELA_SHIPPED_DATA) / "Pictures" / "Font",
                                                  cartella / "Pictures" / "Font");
        comune::CaricaValoriCostantiVestrel();
        auto& c = catalogo::Terminale().ConfigurazioneTerminale;
        c.X_max = 239, c.Y_max = 127, c.N_cols = 40, c.N_rows = 16, c.DisplayColori = "No", c.Keys = "TOUCH";
        c.LineaModello = "Model=QO_670";
        c.PlcPresente = false;
        c.Ricette = "NONE";
        catalogo::Terminale().TabellaSezioneModello.push_back({"Var_Attr", "ENA,COM_0,INTERNAL"});
        sessione.Reset();
        doc = std::make_unique<progetto::DocumentoProgetto>(p);
    }
    void TearDown() override {
        RispostaSceltaBmp() = nullptr;
        catalogo::ResetTerminale();
        comune::ResetComune();
        sessione.Reset();
        unsetenv("XDG_CONFIG_HOME");
    }
    PulsanteGrafico& Tasto(int l = 1) { return p.Lingue[size_t(l)].Pagine[1].PulsantiGrafici[1]; }
    progetto::FunzioneGrafica& Oggetto() { return p.Lingue[1].Pagine[1].FunzioniGrafiche[1]; }

    // A KEYS object of 60 x 32 pixels at (12, 16) with its key, in both languages.
    void MettiTasto() {
        doc->Esegui([](progetto::ModelloProgetto& m) {
            for (int l = 1; l <= 2; ++l) {
                auto& pg = m.Lingue[size_t(l)].Pagine[1];
                progetto::RedimPreserve(pg.FunzioniGrafiche, 1);
                progetto::RedimPreserve(pg.PulsantiGrafici, 1);
            }
            auto& f = m.Lingue[1].Pagine[1].FunzioniGrafiche[1];
            f.Tipo = "KEYS", f.X = "12", f.Y = "16", f.Attr = "60", f.Attr2 = "32", f.Map = "1", f.Modo = "DRAW";
        });
    }
    // The dialog on the key, shown without a modal loop.
    std::unique_ptr<frmMacroPulsanteGraph> Dialogo(FacciaTasto& f) {
        EXPECT_TRUE(f.Apri(p, 1, 1, ContestoTerminale(catalogo::Terminale(), sessione.strumenti), ColoriOggetto(Oggetto())));
        progetto::GruppiMacro macro(ContestoTattile(p, catalogo::Terminale()),
                                    catalogo::LeggiVocabolarioMacro(comune::LeggiFile(cartella / "Parvela.cfg"), catalogo::TerminaleMacro::Da(catalogo::Terminale()),
                                                                    catalogo::ProfiloMacro::Tattile),
                                    progetto::MacroTasto::Da(f.record));
        auto d = std::make_unique<frmMacroPulsanteGraph>(f, *doc, std::move(macro), false, sessione.dialoghi);
        d->show();
        return d;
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
        emit c->activated(i);
    }
    static void Scrivi(QWidget* w, const char* nome, const QString& testo) {
        auto* e = Trova<QLineEdit>(w, nome);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, testo);
    }
    void Rispondi(const std::string& testo, const std::string& dim = "D11") {
        sessione.dialoghi.Testo = [testo, dim](DatiInput& d) {
            d.testoRisultato = testo;
            d.dimensione = dim;
        };
    }
};

using TouchKeyDialog = TastoGraficoTest;

TEST_F(TouchKeyDialog, KeysToolOpensItAndTheKeyReachesFileAndPageImage) {
    for (int l = 1; l <= 2; ++l) progetto::Redim(p.Lingue[size_t(l)].Pagine, 4);  // pages 0 to 3 for MAC_PAGE
    FinestraGrafica f(*doc, sessione);
    f.show();
    sessione.strumenti.StrumentoGrafico = Strumento::Pulsante;
    sessione.strumenti.Notifica();
    bool aperto = false;
    test::AllaProssimaModale([&](QWidget* w) {
        auto* d = qobject_cast<frmMacroPulsanteGraph*>(w);
        ASSERT_TRUE(d);
        aperto = true;
        EXPECT_EQ(d->windowTitle(), "Macro & Link");
        EXPECT_TRUE(Trova<QRadioButton>(d, "optTipo_1")->isChecked()) << "a new key opens as a text face";
        Scegli(d, "cmbMacro_0", "MAC_PAGE");
        EXPECT_TRUE(Trova<QLineEdit>(d, "txtIndirizzo_0")->isVisible());
        EXPECT_FALSE(Trova<QLineEdit>(d, "txtValore_0")->isVisible());
        Scrivi(d, "txtIndirizzo_0", "3x");
        EXPECT_EQ(Trova<QLineEdit>(d, "txtIndirizzo_0")->text(), "3");
        // A text drawn with the Text tool on the face.
        Trova<QAction>(d, "Testo")->trigger();
        EXPECT_TRUE(Trova<QWidget>(d, "fraTesto")->isVisible());
        EXPECT_FALSE(Trova<QWidget>(d, "lblTesto_9")->isVisible()) << "no 2x4 without a PLC";
        Rispondi("GO");
        QWidget* tela = Trova<QWidget>(d, "picDisplay");
        Trascina(tela, {7, 1}, {30, 3});
        ASSERT_EQ(d->Faccia().testi.size(), 1u);
        QTest::mouseClick(Trova<QPushButton>(d, "cmdMacro"), Qt::LeftButton);
    });
    Trascina(f.Tela(), {12, 16}, {72, 48});
    EXPECT_TRUE(aperto);
    ASSERT_EQ(Ub(p.Lingue[1].Pagine[1].FunzioniGrafiche), 1);
    EXPECT_EQ(Tasto().MacroP, "MAC_PAGE");
    EXPECT_EQ(Tasto().ParametriP[1], "3");
    EXPECT_EQ(Tasto().MacroR, "MAC_NULL");
    EXPECT_EQ(Tasto().Tipo, "0");
    ASSERT_EQ(Ub(Tasto().Testi), 1);
    EXPECT_EQ(Tasto().Testi[1].Car, "GO");
    EXPECT_EQ(Tasto().Testi[1].X, "1") << "cells on a monochrome display";
    EXPECT_EQ(Tasto(2).Testi[1].Car, "GO");
    EXPECT_TRUE(doc->Modificato());

    // Saved and read back unchanged.
    const progetto::ProfiloTerminale profilo = test::ProfiloMono240();
    const std::string file = progetto::ScriviProgetto(p, profilo);
    const progetto::EsitoLettura r = RilettoCon(file, profilo);
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    const auto& letto = r.modello.Lingue[1].Pagine[1].PulsantiGrafici[1];
    EXPECT_EQ(letto.MacroP, "MAC_PAGE");
    EXPECT_EQ(letto.ParametriP[1], "3");
    ASSERT_EQ(Ub(letto.Testi), 1);
    EXPECT_EQ(letto.Testi[1].Car, "GO");
    EXPECT_EQ(r.modello.Lingue[2].Pagine[1].PulsantiGrafici[1].Testi[1].Car, "GO");
    // Read back and written again: the key's lines are the same bytes.
    auto righeTasto = [](const std::string& testo) {
        std::vector<std::string> v;
        for (size_t i = 0; i < testo.size();) {
            const size_t fine = std::min(testo.find("\r\n", i), testo.size());
            const std::string riga = testo.substr(i, fine - i);
            for (const char* k : {"MacroP0001", "MacroR0001", "ParametriP0001", "ParametriR0001", "Tipo0001", "Testo0001"})
                if (riga.rfind(k, 0) == 0) v.push_back(riga);
            i = fine + 2;
        }
        return v;
    };
    EXPECT_EQ(righeTasto(file).size(), 10u) << ::testing::PrintToString(righeTasto(file));
    EXPECT_EQ(righeTasto(progetto::ScriviProgetto(r.modello, profilo)), righeTasto(file));

    // Compiled: the key's press macro and its face text in the bytes of pages.s20.
    compile::ContestoS20 c = fixture::Grafico(false, 40, 16, 240, 128);
    c.fileUscita = cartella / "pages.s20";
    ASSERT_TRUE(compile::CompilaPagine(r.modello, c));
    const lettore::Memoria m = lettore::CaricaS20(comune::LeggiFile(c.fileUscita));
    ASSERT_TRUE(m.errori.empty());
    std::vector<uint8_t> b;
    for (const auto& [a, v] : m.byte) b.push_back(v);
    auto trova = [&](std::vector<uint8_t> s) { return std::search(b.begin(), b.end(), s.begin(), s.end()) != b.end(); };
    // Key 1, a plain frame, at column 2, row 2, 10 by 4 cells; after the face pointer MAC_PAGE (1) on
    // COM_0 (1), PLC 1, page 3, then MAC_NULL on release.
    const std::vector<uint8_t> testa{0x01, 0x05, 0x02, 0x02, 0x0A, 0x04};
    const auto at = std::search(b.begin(), b.end(), testa.begin(), testa.end());
    ASSERT_NE(at, b.end());
    ASSERT_GE(b.end() - at, 24);
    EXPECT_EQ(std::vector<uint8_t>(at + 10, at + 24),
              (std::vector<uint8_t>{0x01, 0x01, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_TRUE(trova({0x01, 0x00, 0x00, 0x00, 'G', 'O', 0x00})) << "x 1, y 0, D11, DRAW, the text";

    // Decoded and compiled again: the key comes back and the image is the same.
    const std::string righe = compile::Compilato().righe;
    device::decodifica::ContestoDecodifica cd;
    cd.configurazione = [&](const std::string& linea) -> std::optional<catalogo::ConfigurazioneTerminale> {
        if (linea != c.terminale.LineaModello) return std::nullopt;
        return c.terminale;
    };
    cd.tasti = [](progetto::ModelloProgetto&, const std::string&, int) {};
    const device::decodifica::EsitoDecodifica e = device::decodifica::DecodificaS20(righe, cd);
    ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
    const auto& deco = e.progetto.Lingue[1].Pagine[1].PulsantiGrafici[1];
    EXPECT_EQ(deco.MacroP, "MAC_PAGE");
    ASSERT_EQ(Ub(deco.Testi), 1);
    EXPECT_EQ(deco.Testi[1].Testo, "GO");
    compile::ResetCompilato();
    ASSERT_TRUE(compile::CompilaPagine(e.progetto, c));
    EXPECT_EQ(compile::Compilato().righe, righe);
}

// A new key whose dialog is cancelled stays on the page. Its macros are on the main port already, as
// the project reader gives a key without one: saved and opened again it is the same key, not one
// that built port 0 before the save and the main port after it.
TEST_F(TouchKeyDialog, ANewKeyWhoseDialogIsCancelledReadsBackAsItWas) {
    FinestraGrafica f(*doc, sessione);
    f.show();
    sessione.strumenti.StrumentoGrafico = Strumento::Pulsante;
    sessione.strumenti.Notifica();
    test::AllaProssimaModale([&](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    Trascina(f.Tela(), {12, 16}, {72, 48});
    ASSERT_EQ(Ub(p.Lingue[1].Pagine[1].PulsantiGrafici), 1);
    EXPECT_EQ(Tasto().ParametriP[3], "COM_0");
    progetto::ProfiloTerminale profilo = progetto::ProfiloDaTerminale(catalogo::Terminale());
    profilo.Display = "GRAPHIC";
    profilo.Keys = "TOUCH";
    const std::string file = progetto::ScriviProgetto(p, profilo);
    const progetto::EsitoLettura r = RilettoCon(file, profilo);
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    const auto& letto = r.modello.Lingue[1].Pagine[1].PulsantiGrafici[1];
    EXPECT_EQ(letto.ParametriP, Tasto().ParametriP);
    EXPECT_EQ(letto.ParametriR, Tasto().ParametriR);
}

TEST_F(TouchKeyDialog, DoubleClickOpensItAndAnnullaLeavesTheProjectAsItWas) {
    MettiTasto();
    doc->Salvato();
    FinestraGrafica f(*doc, sessione);
    f.show();
    const progetto::ContenutoProgetto prima = progetto::ContenutoProgetto::Da(p);
    test::AllaProssimaModale([&](QWidget* w) {
        auto* d = qobject_cast<frmMacroPulsanteGraph*>(w);
        ASSERT_TRUE(d);
        Scegli(d, "cmbMacro_1", "MAC_WRITE");
        Trova<QRadioButton>(d, "optTipo_0")->setChecked(true);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    sessione.strumenti.StrumentoGrafico = Strumento::Seleziona;
    QTest::mouseClick(f.Tela(), Qt::LeftButton, {}, {30, 30});
    QTest::mouseDClick(f.Tela(), Qt::LeftButton, {}, {30, 30});
    EXPECT_EQ(progetto::ContenutoProgetto::Da(p), prima);
    EXPECT_FALSE(doc->Modificato());
}

TEST_F(TouchKeyDialog, FaceTextsAreEditedWithMouseAndKeys) {
    MettiTasto();
    sessione.strumenti.FattoreZoom = 2;
    Tasto().Testi.resize(3);
    Tasto(2).Testi.resize(3);
    Tasto().Testi[1] = {"0", "0", "AB", "AB", "12", "8", "D11", "DRAW", "0", "0", "0"};
    Tasto().Testi[2] = {"2", "1", "CD", "CD", "12", "8", "D11", "DRAW", "0", "0", "0"};
    FacciaTasto faccia;
    auto d = Dialogo(faccia);
    QWidget* tela = Trova<QWidget>(d.get(), "picDisplay");
    EXPECT_EQ(tela->size(), QSize(120, 64));
    QAction* incolla = Trova<QAction>(d.get(), "Incolla");
    EXPECT_FALSE(incolla->isEnabled());

    // Select the first text and drag it far up-left: it stops at the key's corner.
    Trascina(tela, {20, 4}, {100, 40});
    EXPECT_EQ(faccia.testi[0].X, "36");
    EXPECT_EQ(faccia.testi[0].Y, "16");
    EXPECT_EQ(faccia.Maniglie().size(), 8u);
    Trascina(tela, {80, 40}, {2, 2});
    EXPECT_EQ(faccia.testi[0].X, "0");
    EXPECT_EQ(faccia.testi[0].Y, "0");

    // Ctrl+C, Ctrl+V twice: one copy over the original. The dialog's coming back to the front turns
    // the Paste button off again, the copy still remembered for the keys.
    QTest::keyClick(tela, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(incolla->isEnabled());
    QEvent attiva(QEvent::WindowActivate);
    QApplication::sendEvent(d.get(), &attiva);
    EXPECT_FALSE(incolla->isEnabled());
    QTest::keyClick(tela, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(tela, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(faccia.testi.size(), 3u);
    EXPECT_EQ(faccia.testi[2].X, "0");
    EXPECT_FALSE(incolla->isEnabled());

    // The copy is current: Delete removes it.
    QTest::keyClick(tela, Qt::Key_Delete);
    EXPECT_EQ(faccia.testi.size(), 2u);
    // A double click changes the text under the pointer.
    Rispondi("XYZ");
    QTest::mouseClick(tela, Qt::LeftButton, {}, {2, 2});
    QTest::mouseDClick(tela, Qt::LeftButton, {}, {2, 2});
    EXPECT_EQ(faccia.testi[0].Car, "XYZ");
    // The Delete tool removes what it is pressed on.
    Trova<QAction>(d.get(), "Cancella")->trigger();
    QTest::mouseClick(tela, Qt::LeftButton, {}, {26, 18});
    ASSERT_EQ(faccia.testi.size(), 1u);
    EXPECT_EQ(faccia.testi[0].Car, "XYZ");

    // The canvas shows the text's ink inside its box (3 cells by a row at zoom 2) and nothing elsewhere.
    const QImage img = d->Tela().Immagine();
    int dentro = 0, fuori = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == QColor(0, 0, 0).rgb()) ++(x < 36 && y < 16 ? dentro : fuori);
    EXPECT_GT(dentro, 0);
    EXPECT_EQ(fuori, 0);
    EXPECT_EQ(img.pixel(119, 63), QColor(0xC0, 0xFF, 0xFF).rgb());

    d->accept();
    const progetto::ContenutoProgetto prima = progetto::ContenutoProgetto::Da(p);
    doc->Esegui([&](progetto::ModelloProgetto& m) { faccia.Salva(m); });
    EXPECT_NE(progetto::ContenutoProgetto::Da(p), prima);
    ASSERT_EQ(Ub(Tasto().Testi), 1);
    EXPECT_EQ(Tasto().Testi[1].Car, "XYZ");
    EXPECT_EQ(Ub(Tasto(2).Testi), 1);
}

// Ctrl+V while a face text is being moved: the copy stands where its original does, and the move ends
// there, so the pointer carries neither the copy nor the text it held; the next move works as ever.
TEST_F(TouchKeyDialog, APasteDuringAMoveEndsTheMove) {
    MettiTasto();
    sessione.strumenti.FattoreZoom = 2;
    for (int l = 1; l <= 2; ++l) {
        Tasto(l).Testi.resize(3);
        Tasto(l).Testi[1] = {"0", "0", "AB", "AB", "12", "8", "D11", "DRAW", "0", "0", "0"};
        Tasto(l).Testi[2] = {"2", "1", "CD", "CD", "12", "8", "D11", "DRAW", "0", "0", "0"};
    }
    FacciaTasto faccia;
    auto d = Dialogo(faccia);
    QWidget* tela = Trova<QWidget>(d.get(), "picDisplay");
    auto dove = [&] {
        std::string s;
        for (const auto& t : faccia.testi) s += t.Car + " " + t.X + "," + t.Y + "; ";
        return s;
    };
    auto muovi = [&](QPoint a) {
        QMouseEvent m(QEvent::MouseMove, QPointF(a), tela->mapToGlobal(QPointF(a)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(tela, &m);
    };
    QTest::mouseClick(tela, Qt::LeftButton, {}, {4, 4});
    QTest::keyClick(tela, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(faccia.PuoIncollare());

    QTest::mousePress(tela, Qt::LeftButton, {}, {30, 20});
    muovi({60, 36});
    ASSERT_TRUE(faccia.Trascinando());
    QTest::keyClick(tela, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(faccia.Trascinando());
    muovi({90, 50});
    QTest::mouseRelease(tela, Qt::LeftButton, {}, {90, 50});
    EXPECT_EQ(dove(), "AB 0,0; CD 12,8; AB 0,0; ");

    Trascina(tela, {30, 20}, {54, 36});
    EXPECT_EQ(dove(), "AB 0,0; CD 24,16; AB 0,0; ");

    d->accept();
    doc->Esegui([&](progetto::ModelloProgetto& m) { faccia.Salva(m); });
    const progetto::ProfiloTerminale profilo = test::ProfiloMono240();
    const progetto::EsitoLettura r = RilettoCon(progetto::ScriviProgetto(p, profilo), profilo);
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    const auto& letti = r.modello.Lingue[1].Pagine[1].PulsantiGrafici[1].Testi;
    ASSERT_EQ(Ub(letti), 3);
    std::string file;
    for (int i = 1; i <= 3; ++i) file += letti[size_t(i)].Car + " " + letti[size_t(i)].X + "," + letti[size_t(i)].Y + "; ";
    EXPECT_EQ(file, "AB 00,00; CD 04,02; AB 00,00; ") << "cells on a monochrome display";
}

// A colour display with 8-pixel text columns: a Standard-font face text is drawn whole in every size
// the dialog offers (every H of "HHHH" with the same ink), and a text in another font is stamped in
// that font, never in the Standard one.
TEST_F(TouchKeyDialog, FaceTextsAreDrawnWholeInEverySizeAndInTheirFont) {
    auto& c = catalogo::Terminale().ConfigurazioneTerminale;
    c.X_max = 319, c.Y_max = 239, c.N_cols = 40, c.N_rows = 30, c.DisplayColori = "YES";
    MettiTasto();
    doc->Esegui([](progetto::ModelloProgetto& m) {
        auto& f = m.Lingue[1].Pagine[1].FunzioniGrafiche[1];
        f.Attr = "140", f.Attr2 = "40";
    });
    const ColoreRGB rosso = 0x0000FF;
    auto apri = [&](const std::string& dim, const std::string& font) {
        Tasto().Testi.resize(2);
        Tasto(2).Testi.resize(2);
        Tasto().Testi[1] = {"0", "0", "HHHH", "HHHH", "", "", dim, "DRAW", font, std::to_string(rosso), "16777215"};
        Tasto(2).Testi[1] = Tasto().Testi[1];
    };
    for (int i = 0; i < DimensioniOfferte(false); ++i) {
        const auto [ml, mh] = MoltiplicatoriDimensione(i);
        SCOPED_TRACE(testing::Message() << ml << "x" << mh);
        apri("D" + std::to_string(ml) + std::to_string(mh), "0");
        FacciaTasto faccia;
        auto d = Dialogo(faccia);
        std::vector<int> ink(4, 0);
        for (int k = 0; k < 4; ++k)
            for (int y = 0; y < 8 * mh; ++y)
                for (int x = k * 8 * ml; x < (k + 1) * 8 * ml; ++x) ink[size_t(k)] += d->Tela().Colore(x, y) == rosso;
        EXPECT_GT(ink[0], 0);
        EXPECT_EQ(ink, std::vector<int>(4, ink[0])) << "every H whole";
    }
    // Font 3 at 2x2: the canvas shows that font's glyphs where its mask has ink, and only there.
    apri("D22", "3");
    FacciaTasto faccia;
    auto d = Dialogo(faccia);
    const QImage m = MascheraTesto("HHHH", 2, 2, 1, {.font = 3, .colori = true});
    ASSERT_EQ(m.height(), 22);
    int diverse = 0, ink = 0;
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
            const bool atteso = m.pixel(x, y) == 0xFFFFFFFFu;
            ink += atteso;
            diverse += (d->Tela().Colore(x, y) == rosso) != atteso;
        }
    EXPECT_GT(ink, 20);
    EXPECT_EQ(diverse, 0);
    EXPECT_NE(m, MascheraTesto("HHHH", 2, 2, 1, {.colori = true}));
}

// The page draws a key's face as the dialog's canvas does, pixel for pixel inside the key's frame:
// texts in several fonts and sizes, a code of 128-159 in a proportional font, on both display kinds.
TEST_F(TouchKeyDialog, ThePageShowsTheFaceAsTheDialogDrawsIt) {
    auto& c = catalogo::Terminale().ConfigurazioneTerminale;
    for (const bool colori : {true, false}) {
        SCOPED_TRACE(colori ? "colour" : "monochrome");
        c.X_max = 319, c.Y_max = 239, c.N_cols = 40, c.N_rows = 30, c.DisplayColori = colori ? "YES" : "No";
        MettiTasto();
        doc->Esegui([](progetto::ModelloProgetto& m) {
            auto& k = m.Lingue[1].Pagine[1].FunzioniGrafiche[1];
            k.Attr = "80", k.Attr2 = "48", k.BackColor = std::to_string(0x40C0C0);
        });
        Tasto().Tipo = "0";
        Tasto().Testi.resize(3);
        Tasto(2).Testi.resize(3);
        // Monochrome faces keep their places in text cells.
        Tasto().Testi[1] = {colori ? "3" : "1", colori ? "2" : "0", "Ok\x84", "Ok\x84", "", "8", "D21", "DRAW", "2",
                            std::to_string(0x0000FF), std::to_string(0xFFFF00)};
        Tasto().Testi[2] = {colori ? "6" : "2", colori ? "24" : "3", "AB", "AB", "", "8", "D11", "DRAW", "0",
                            std::to_string(0x00FF00), std::to_string(0x800080)};
        Tasto(2).Testi = Tasto().Testi;
        FacciaTasto faccia;
        auto d = Dialogo(faccia);
        FinestraGrafica f(*doc, sessione);
        int testo = 0, diverse = 0;
        for (int y = 2; y < 46; ++y)
            for (int x = 2; x < 78; ++x) {
                const ColoreRGB q = d->Tela().Colore(x, y);
                testo += q != (colori ? 0x40C0C0u : 0xFFFFC0u);
                diverse += f.Immagine().Colore(12 + x, 16 + y) != q;
            }
        EXPECT_GT(testo, 100) << "the texts are drawn";
        EXPECT_EQ(diverse, 0);
    }
}

// Monochrome display with the dark background: a face text's paper is the dark page colour, as on the
// page itself, and the light one with the light background.
TEST_F(TouchKeyDialog, MonochromeTextPaperFollowsTheBackgroundSetting) {
    MettiTasto();
    Tasto().Testi.resize(2);
    Tasto(2).Testi.resize(2);
    Tasto().Testi[1] = {"0", "0", "AB", "AB", "12", "8", "D11", "DRAW", "0", "0", "0"};
    for (auto [sfondo, carta] : {std::pair{2, kSfondoScuro}, std::pair{1, kSfondoChiaro}}) {
        SCOPED_TRACE(sfondo);
        comune::Comune().Impostazioni.SFONDO = int16_t(sfondo);
        FacciaTasto faccia;
        auto d = Dialogo(faccia);
        int paper = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x) paper += d->Tela().Colore(x, y) == carta;
        EXPECT_GT(paper, 40);
    }
}

// A project in the Cyrillic character set shows codes 160-255 of a face text with the Cyrillic
// glyphs, as the terminal does; the standard set shows the standard ones.
TEST_F(TouchKeyDialog, CyrillicFaceTextsShowTheCyrillicGlyphs) {
    MettiTasto();
    Tasto().Testi.resize(2);
    Tasto(2).Testi.resize(2);
    Tasto().Testi[1] = {"0", "0", "\xA5\xA6", "\xA5\xA6", "12", "8", "D11", "DRAW", "0", "0", "0"};
    auto faccia = [&](const char* set) {
        p.Dati.setCaratteri = set;
        FacciaTasto f;
        auto d = Dialogo(f);
        return d->Tela().Immagine().copy(0, 0, 12, 8);
    };
    const QImage cirillica = faccia("1"), standard = faccia("0");
    EXPECT_NE(cirillica, standard);
    // The program folder holds the shipped glyphs.
    const QImage m = MascheraTesto("\xA5\xA6", 1, 1, 1, {.cirillico = true});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(QColor(cirillica.pixel(x, y)) == QColor(Qt::black), m.pixel(x, y) == 0xFFFFFFFFu) << x << "," << y;
}

// The face canvas stays where it is while the tools change: the size panel the text tool shows keeps
// its room when another tool hides it.
TEST_F(TouchKeyDialog, TheFaceCanvasStaysPutWhenTheToolChanges) {
    MettiTasto();
    FacciaTasto faccia;
    auto d = Dialogo(faccia);
    QWidget* tela = Trova<QWidget>(d.get(), "picDisplay");
    QApplication::processEvents();
    const QPoint posto = tela->mapTo(d.get(), QPoint(0, 0));
    for (const char* strumento : {"Testo", "Freccia", "Cancella", "Testo", "Freccia"}) {
        Trova<QAction>(d.get(), strumento)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(tela->mapTo(d.get(), QPoint(0, 0)), posto) << strumento;
    }
    EXPECT_TRUE(Trova<QWidget>(d.get(), "fraTesto")->isHidden());
}

TEST_F(TouchKeyDialog, PictureFaceLoadsFitsAndRefusesWhatIsNotAPicture) {
    MettiTasto();
    const std::filesystem::path bmp = cartella / "faccia.bmp", falso = cartella / "falso.bmp";
    {
        progetto::Pixel img{100, 20, std::vector<int32_t>(2000, 0)};
        const std::vector<uint8_t> byte = ScriviBitmap(img);
        std::ofstream(bmp, std::ios::binary).write(reinterpret_cast<const char*>(byte.data()), std::streamsize(byte.size()));
        std::ofstream(falso, std::ios::binary) << "not a bitmap";
    }
    FacciaTasto faccia;
    auto d = Dialogo(faccia);
    Trova<QRadioButton>(d.get(), "optTipo_0")->setChecked(true);
    EXPECT_TRUE(Trova<QWidget>(d.get(), "cmdImmagine")->isVisible());
    EXPECT_FALSE(Trova<QWidget>(d.get(), "picDisplay")->isVisible());
    EXPECT_FALSE(Trova<QWidget>(d.get(), "cmbImmagine")->isVisible()) << "monochrome: one picture";

    RispostaSceltaBmp() = [&] { return falso.string(); };
    QTest::mouseClick(Trova<QPushButton>(d.get(), "cmdImmagine"), Qt::LeftButton);
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{9825});
    EXPECT_FALSE(Trova<QWidget>(d.get(), "txtTop")->isVisible()) << "nothing loaded";

    RispostaSceltaBmp() = [&] { return bmp.string(); };
    QTest::mouseClick(Trova<QPushButton>(d.get(), "cmdImmagine"), Qt::LeftButton);
    EXPECT_TRUE(Trova<QWidget>(d.get(), "txtTop")->isVisible());
    EXPECT_EQ(faccia.MassimoX(), 0) << "100 pixels shrunk to the 60 of the key";
    EXPECT_EQ(faccia.MassimoY(), 12);
    // The letter is dropped and the digit that takes the offset past the key is refused, the limit named.
    Scrivi(d.get(), "txtTop", "2a5");
    EXPECT_EQ(Trova<QLineEdit>(d.get(), "txtTop")->text(), "2");
    ASSERT_EQ(messaggi.Numeri(), (std::vector<int>{9825, 9827}));
    EXPECT_EQ(messaggi.messaggi[1].testo, comune::TestoLinguaCon(9827, "Alto", "12"));
    Scrivi(d.get(), "txtTop", "7");
    EXPECT_EQ(faccia.anteprime[0].rgb[6 * 60], 0xFFFFFF);
    EXPECT_EQ(faccia.anteprime[0].rgb[7 * 60], 0);

    // "Cancella Immagine": No keeps the picture, Yes clears it.
    messaggi.risposte = {platform::Risposta::No, platform::Risposta::Yes};
    QTest::mouseClick(Trova<QPushButton>(d.get(), "cmdDelImage"), Qt::LeftButton);
    EXPECT_EQ(faccia.anteprime[0].rgb[7 * 60], 0);
    QTest::mouseClick(Trova<QPushButton>(d.get(), "cmdDelImage"), Qt::LeftButton);
    EXPECT_EQ(faccia.anteprime[0].rgb[7 * 60], 0xFFFFFF);
    d->accept();
}

// A number past what its box takes is not cut down to the limit: the box keeps what it had, the message names
// the limit, and OK stores what the boxes show.
TEST_F(TouchKeyDialog, NumbersPastTheirLimitAreRefusedWithTheLimitNamed) {
    MettiTasto();
    p.Dati.MultiPlc = 1;  // a key takes a PLC address of its own on a multi-PLC line only
    FacciaTasto faccia;
    auto d = Dialogo(faccia);
    struct Caso {
        const char* macro;
        const char* box;
        const char* battuto;
        const char* resta;
        const char* limite;  // nullptr: taken
        const char* campo;   // the caption the refusal names
    } casi[] = {
        {"MAC_WRITE", "txtIndirizzo_0", "7x0000", "7000", "65535", "Indirizzo"},
        {"MAC_WRITE", "txtValore_0", "65535", "65535", nullptr, nullptr},
        {"MAC_WRITE", "txtValore_1", "65536", "6553", "65535", "Valore"},
        {"MAC_PAGE", "txtIndirizzo_0", "1", "0", "0", "Pagina"},  // the project's one page is page 0
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.box) + " " + c.battuto);
        messaggi.messaggi.clear();
        Scegli(d.get(), c.box[strlen(c.box) - 1] == '0' ? "cmbMacro_0" : "cmbMacro_1", c.macro);
        Scrivi(d.get(), c.box, c.battuto);
        EXPECT_EQ(Trova<QLineEdit>(d.get(), c.box)->text(), c.resta);
        if (!c.limite) {
            EXPECT_TRUE(messaggi.messaggi.empty());
            continue;
        }
        ASSERT_EQ(messaggi.Numeri(), std::vector<int>{9827});
        EXPECT_EQ(messaggi.messaggi[0].testo, comune::TestoLinguaCon(9827, c.campo, c.limite));
    }
    // The PLC address takes digits only, and an emptied one ends as "0" in the box as in the key.
    Scegli(d.get(), "cmbMacro_0", "MAC_WRITE");
    Scrivi(d.get(), "txtIndirizzo_0", "7000");
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));  // leaving a box needs the focus to move
    QLineEdit* plc0 = Trova<QComboBox>(d.get(), "cmbIndPlc_0")->lineEdit();
    QLineEdit* plc1 = Trova<QComboBox>(d.get(), "cmbIndPlc_1")->lineEdit();
    plc0->setFocus();
    plc0->selectAll();
    QTest::keyClicks(plc0, "1x2");
    EXPECT_EQ(plc0->text(), "12");
    EXPECT_EQ(plc1->text(), "1") << "the port's PLC address";
    // One byte on the terminal: the digit past 255 is refused with the limit named.
    messaggi.messaggi.clear();
    plc1->setFocus();
    plc1->end(false);
    QTest::keyClicks(plc1, "999");
    EXPECT_EQ(plc1->text(), "199");
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{9827});
    EXPECT_EQ(messaggi.messaggi[0].testo, comune::TestoLinguaCon(9827, "Ind.PLC", "255"));
    plc1->setFocus();
    plc1->selectAll();
    QTest::keyClick(plc1, Qt::Key_Backspace);
    Trova<QLineEdit>(d.get(), "txtValore_0")->setFocus();
    EXPECT_EQ(plc1->text(), "0");
    d->accept();
    EXPECT_EQ(faccia.record.ParametriP[1], "7000");
    EXPECT_EQ(faccia.record.ParametriP[4], "12");
    EXPECT_EQ(faccia.record.ParametriR[2], "6553");
    EXPECT_EQ(faccia.record.ParametriR[4], "0");
}

TEST_F(TouchKeyDialog, KeyShrunkOnThePageDropsTheTextsThatNoLongerFit) {
    MettiTasto();
    for (int l = 1; l <= 2; ++l) {
        Tasto(l).Tipo = "0";
        Tasto(l).Testi.resize(3);
        Tasto(l).Testi[1] = {"0", "0", "AB", "AB", "12", "8", "D11", "DRAW", "0", "0", "0"};
        Tasto(l).Testi[2] = {"6", "0", "CD", "CD", "12", "8", "D11", "DRAW", "0", "0", "0"};
    }
    FinestraGrafica f(*doc, sessione);
    f.show();
    sessione.strumenti.StrumentoGrafico = Strumento::Seleziona;
    QTest::mouseClick(f.Tela(), Qt::LeftButton, {}, {30, 30});
    ASSERT_EQ(f.OggettoSelezionato(), 1);
    // The lower right handle dragged in: the key becomes 30 pixels wide.
    Trascina(f.Tela(), {71, 47}, {41, 47});
    EXPECT_EQ(Oggetto().Attr, "30");
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{1025});
    EXPECT_NE(messaggi.messaggi[0].testo.find("\nCD"), std::string::npos);
    for (int l = 1; l <= 2; ++l) {
        ASSERT_EQ(Ub(Tasto(l).Testi), 1);
        EXPECT_EQ(Tasto(l).Testi[1].Car, "AB");
    }
    // A plain move keeps what fits.
    Trascina(f.Tela(), {20, 20}, {26, 20});
    EXPECT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(Ub(Tasto().Testi), 1);
}

// The dialog's captions and picture items in the interface language, and the key column of the page
// key-macro grid.
TEST_F(TouchKeyDialog, TextsFollowTheInterfaceLanguage) {
    catalogo::Terminale().ConfigurazioneTerminale.DisplayColori = "YES";
    MettiTasto();
    const test::AllaFine italiano([] { comune::ImpostaOffsetLingua(0); });
    const struct {
        int offset;
        std::vector<QString> testi;  // Frame4, Frame3, lblZoomImg, cmdImmagine, cmdDelImage, two items, key column
    } casi[] = {
        {0,
         {"Pulsante Premuto", "Pulsante Rilasciato", "Immagine visualizzata con lo Zoom : x1 !", "Carica Immagine",
          "Cancella Immagine", "Immagine \"RILASCIATO\"", "Immagine \"PREMUTO\"", "Tasto"}},
        {10000,
         {"Pressed Button", "Released Button", "Image view with the Zoom : x1 !", "Load Image", "Delete Image",
          "Image \"RELEASED\"", "Image \"PRESSED\"", "Button"}},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.offset);
        comune::ImpostaOffsetLingua(k.offset);
        FacciaTasto faccia;
        auto d = Dialogo(faccia);
        auto* immagini = Trova<QComboBox>(d.get(), "cmbImmagine");
        ASSERT_EQ(immagini->count(), 2);
        const tasti::ui::ModelloMacroPagina griglia;
        const std::vector<QString> visti{Trova<QGroupBox>(d.get(), "Frame4")->title(),
                                         Trova<QGroupBox>(d.get(), "Frame3")->title(),
                                         Trova<QLabel>(d.get(), "lblZoomImg")->text(),
                                         Trova<QPushButton>(d.get(), "cmdImmagine")->text(),
                                         Trova<QPushButton>(d.get(), "cmdDelImage")->text(),
                                         immagini->itemText(0),
                                         immagini->itemText(1),
                                         griglia.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString()};
        EXPECT_EQ(visti, k.testi);
    }
    // The design's own texts stay in every language: the caption, "Macro", "Sx", "Alto", the grid's
    // macro headers.
    comune::ImpostaOffsetLingua(20000);
    FacciaTasto faccia;
    auto d = Dialogo(faccia);
    EXPECT_EQ(d->windowTitle(), "Macro & Link");
    EXPECT_EQ(Trova<QLabel>(d.get(), "lblLeft")->text(), "Sx");
    EXPECT_EQ(Trova<QLabel>(d.get(), "lblTop")->text(), "Alto");
    QStringList etichette;
    for (QLabel* l : Trova<QGroupBox>(d.get(), "Frame4")->findChildren<QLabel*>()) etichette << l->text();
    EXPECT_TRUE(etichette.contains("Macro")) << etichette.join("|").toStdString();
    const tasti::ui::ModelloMacroPagina griglia;
    EXPECT_EQ(griglia.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "P: Macro");
    EXPECT_EQ(griglia.headerData(7, Qt::Horizontal, Qt::DisplayRole).toString(), "R: Macro");
}

// The touch keys of the shipped models with CANopen take their ports from Var_Attr, INTERNAL among
// them, and their printer ports from Serial, each port as the model lists it whether the project has
// its record or not (this project has COM_0's alone). The port chosen is kept through OK and the file.
TEST_F(TouchKeyDialog, PortListsOfTheCanOpenTouchModelsComeFromVarAttrAndSerial) {
    test::WriteFileBytes(cartella / "Parvela.cfg",
                         test::ReadFileBytes(std::filesystem::path(PARVELA_SHIPPED_DATA) / "Parvela.cfg"));
    MettiTasto();
    doc->Esegui([](progetto::ModelloProgetto& m) { progetto::RedimPreserve(m.PorteSeriali, 1); });
    const QStringList due{"COM_0", "COM_1", "INTERNAL"}, tre{"COM_0", "COM_1", "COM_2", "INTERNAL"};
    const struct {
        const char* modello;
        QStringList porte, stampanti;
    } casi[] = {
        {"BRE_620", due, {"COM_0", "COM_1"}},          {"BRE_640", tre, {"COM_0", "COM_1", "COM_2"}},
        {"BRE_760", tre, {"COM_0", "COM_1", "COM_2"}}, {"QO_685", due, {"COM_0", "COM_1"}},
        {"QO_686", due, {"COM_0", "COM_1"}},           {"QO_686C", due, {"COM_0", "COM_1"}},
        {"QO_690B", due, {"COM_0", "COM_1"}},
    };
    auto voci = [](QComboBox* c) {
        QStringList v;
        for (int i = 0; i < c->count(); ++i) v << c->itemText(i);
        return v;
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.modello);
        catalogo::Terminale().ConfigurazioneTerminale.LineaModello = std::string("Model=") + k.modello;
        catalogo::LeggiConfigurazioneTerminale(catalogo::Terminale(), std::string("Model=") + k.modello);
        ASSERT_EQ(comune::Maiuscolo(catalogo::Terminale().ConfigurazioneTerminale.Can_Open), "YES");
        ASSERT_EQ(catalogo::Terminale().ConfigurazioneTerminale.Keys, "TOUCH");
        FacciaTasto faccia;
        auto d = Dialogo(faccia);
        for (const char* n : {"cmbCom_0", "cmbCom_1"}) EXPECT_EQ(voci(Trova<QComboBox>(d.get(), n)), k.porte) << n;
        for (const char* n : {"cmbCom_2", "cmbCom_3"}) EXPECT_EQ(voci(Trova<QComboBox>(d.get(), n)), k.stampanti) << n;
        for (const char* n : {"cmbMacro_0", "cmbMacro_1"}) Scegli(d.get(), n, "MAC_WRITE");
        Scegli(d.get(), "cmbCom_0", "INTERNAL");
        Scegli(d.get(), "cmbCom_1", k.porte[k.porte.size() - 2]);
        QTest::mouseClick(Trova<QPushButton>(d.get(), "cmdMacro"), Qt::LeftButton);
        EXPECT_EQ(faccia.record.ParametriP[3], "INTERNAL");
        EXPECT_EQ(faccia.record.ParametriR[3], k.porte[k.porte.size() - 2].toStdString());

        // Saved and read back with the port chosen.
        progetto::ModelloProgetto salvato = p;
        faccia.Salva(salvato);
        const progetto::ProfiloTerminale profilo = test::ProfiloMono240("TOUCH", std::string("Model=") + k.modello, catalogo::Terminale().ConfigurazioneTerminale.DisplayColori);
        progetto::EsitoLettura r =
            progetto::LeggiProgetto(progetto::ScriviProgetto(salvato, profilo), [&](const std::string&, progetto::ProfiloTerminale& t) {
                t = profilo;
                return true;
            });
        ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
        const auto& letto = r.modello.Lingue[1].Pagine[1].PulsantiGrafici[1];
        EXPECT_EQ(letto.ParametriP[3], "INTERNAL");
        EXPECT_EQ(letto.ParametriR[3], k.porte[k.porte.size() - 2].toStdString());
    }
}

// MAC_PRINT names its printer port in the address's place, and keeps it as the port's number plus one.
TEST_F(TouchKeyDialog, PrintMacroPicksItsPrinterPort) {
    MettiTasto();
    doc->Esegui([](progetto::ModelloProgetto& m) { progetto::RedimPreserve(m.PorteSeriali, 1); });
    catalogo::Terminale().ConfigurazioneTerminale.PlcPresente = true;  // the printer port is offered with a PLC
    catalogo::Terminale().TabellaSezioneModello.push_back({"Serial", "COM_0"});
    FacciaTasto faccia;
    auto d = Dialogo(faccia);
    auto* stampante = Trova<QComboBox>(d.get(), "cmbCom_2");
    EXPECT_FALSE(stampante->isVisibleTo(d.get()));
    Scegli(d.get(), "cmbMacro_0", "MAC_PRINT");
    EXPECT_TRUE(stampante->isVisibleTo(d.get()));
    EXPECT_FALSE(Trova<QLineEdit>(d.get(), "txtIndirizzo_0")->isVisibleTo(d.get()));
    Scegli(d.get(), "cmbCom_2", "COM_0");
    QTest::mouseClick(Trova<QPushButton>(d.get(), "cmdMacro"), Qt::LeftButton);
    EXPECT_EQ(faccia.record.MacroP, "MAC_PRINT");
    EXPECT_EQ(faccia.record.ParametriP[1], "1");
}

// A page change or no macro keeps the port it holds, as the project reader keeps it: OK on an
// untouched key, or on a port the user chose, writes no other; only an empty port gets the main one.
TEST_F(TouchKeyDialog, AFreeMacroKeepsItsPortThroughOk) {
    MettiTasto();
    ASSERT_EQ(p.Dati.MainCom, "COM_0");
    Tasto().MacroP = "MAC_PAGE";
    Tasto().ParametriP = {"", "0", "0", "INTERNAL", "0", ""};
    Tasto().MacroR = "MAC_NULL";
    {
        FacciaTasto faccia;
        auto d = Dialogo(faccia);
        QTest::mouseClick(Trova<QPushButton>(d.get(), "cmdMacro"), Qt::LeftButton);
        EXPECT_EQ(faccia.record.ParametriP[3], "INTERNAL") << "untouched";
        EXPECT_EQ(faccia.record.ParametriR[3], "COM_0") << "none stored";
    }
    Tasto().ParametriP[3] = "COM_0";
    FacciaTasto faccia;
    auto d = Dialogo(faccia);
    Scegli(d.get(), "cmbCom_0", "INTERNAL");
    QTest::mouseClick(Trova<QPushButton>(d.get(), "cmdMacro"), Qt::LeftButton);
    EXPECT_EQ(faccia.record.ParametriP[3], "INTERNAL") << "chosen";
}

// A stored port the model's list does not offer (this one offers COM_0 and INTERNAL) is shown as the
// key's, not as the main port, and an edit of the group's other fields keeps it.
TEST_F(TouchKeyDialog, AStoredPortTheListDoesNotOfferIsShownAndKept) {
    MettiTasto();
    Tasto().MacroP = "MAC_WRITE";
    Tasto().ParametriP = {"", "10", "20", "COM_1", "0", ""};
    FacciaTasto faccia;
    auto d = Dialogo(faccia);
    EXPECT_EQ(Trova<QComboBox>(d.get(), "cmbCom_0")->currentText(), "COM_1");
    Scrivi(d.get(), "txtIndirizzo_0", "12");
    QTest::mouseClick(Trova<QPushButton>(d.get(), "cmdMacro"), Qt::LeftButton);
    EXPECT_EQ(faccia.record.ParametriP[1], "12");
    EXPECT_EQ(faccia.record.ParametriP[3], "COM_1");
    // A port chosen from the list replaces it.
    Tasto().ParametriP = faccia.record.ParametriP;
    FacciaTasto altra;
    auto d2 = Dialogo(altra);
    Scegli(d2.get(), "cmbCom_0", "INTERNAL");
    QTest::mouseClick(Trova<QPushButton>(d2.get(), "cmdMacro"), Qt::LeftButton);
    EXPECT_EQ(altra.record.ParametriP[3], "INTERNAL");
}

// A key without a PLC address of its own is compiled with the main port's (here COM_1's record, 5),
// not its port's (COM_0's, 3): the dialog shows that one, and an edit of the group's other fields
// stores it, so the terminal gets the address it got before and the dialog showed.
TEST_F(TouchKeyDialog, AnEmptyPlcAddressShowsAndKeepsTheOneTheKeyIsCompiledWith) {
    MettiTasto();
    p.Dati.MainCom = "COM_1";
    p.Dati.MultiPlc = 1;
    p.PorteSeriali.resize(3);
    p.PorteSeriali[1].indPlc = "3";
    p.PorteSeriali[2].indPlc = "5";
    Tasto().MacroP = "MAC_PAGE";
    Tasto().ParametriP = {"", "1", "0", "COM_0", "", ""};
    auto plcCompilato = [&] {
        compile::ContestoS20 c = fixture::Grafico(false, 40, 16, 240, 128);
        c.fileUscita = cartella / "pages.s20";
        EXPECT_TRUE(compile::CompilaPagine(p, c)) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
        std::vector<uint8_t> b;
        for (const auto& [a, v] : lettore::CaricaS20(comune::LeggiFile(c.fileUscita)).byte) b.push_back(v);
        // Key 1 at column 2, row 2, 10 by 4 cells; then the face pointer, the macro, the port, the PLC.
        const std::vector<uint8_t> testa{0x01, 0x05, 0x02, 0x02, 0x0A, 0x04};
        const auto at = std::search(b.begin(), b.end(), testa.begin(), testa.end());
        return b.end() - at > 12 ? int(at[12]) : -1;
    };
    EXPECT_EQ(plcCompilato(), 5);
    FacciaTasto faccia;
    auto d = Dialogo(faccia);
    EXPECT_EQ(Trova<QComboBox>(d.get(), "cmbIndPlc_0")->currentText(), "5");
    Scrivi(d.get(), "txtIndirizzo_0", "0");
    QTest::mouseClick(Trova<QPushButton>(d.get(), "cmdMacro"), Qt::LeftButton);
    EXPECT_EQ(faccia.record.ParametriP[4], "5");
    doc->Esegui([&](progetto::ModelloProgetto& m) { faccia.Salva(m); });
    EXPECT_EQ(plcCompilato(), 5);

    // On the terminal's own memory the key speaks to no PLC: the box shows 0, and an edit stores the
    // 0 it shows, which the image then carries.
    Tasto().ParametriP = {"", "1", "0", "INTERNAL", "", ""};
    FacciaTasto interno;
    auto di = Dialogo(interno);
    EXPECT_EQ(Trova<QComboBox>(di.get(), "cmbIndPlc_0")->currentText(), "0");
    Scrivi(di.get(), "txtIndirizzo_0", "0");
    QTest::mouseClick(Trova<QPushButton>(di.get(), "cmdMacro"), Qt::LeftButton);
    EXPECT_EQ(interno.record.ParametriP[4], "0");
    doc->Esegui([&](progetto::ModelloProgetto& m) { interno.Salva(m); });
    EXPECT_EQ(plcCompilato(), 0);

    // On a single-PLC line the key's own address gives way to the main port's in the image: the
    // dialog shows that one, in a box that takes no other.
    p.Dati.MultiPlc = 0;
    Tasto().ParametriP[4] = "3";
    EXPECT_EQ(plcCompilato(), 5);
    FacciaTasto singolo;
    auto d2 = Dialogo(singolo);
    auto* box = Trova<QComboBox>(d2.get(), "cmbIndPlc_0");
    EXPECT_EQ(box->currentText(), "5");
    EXPECT_FALSE(box->isEnabled());
    // Its tip says why it takes none; the box of a multi-PLC line has no such tip.
    EXPECT_EQ(box->toolTip(), comune::ui::TestoUi(9594));
    EXPECT_FALSE(box->toolTip().isEmpty());
    EXPECT_TRUE(Trova<QComboBox>(d.get(), "cmbIndPlc_0")->toolTip().isEmpty());
}

TEST_F(TouchKeyDialog, StoredMacroTheConstantsLackIsKeptWithAWarning) {
    MettiTasto();
    Tasto().MacroP = "MAC_UNKNOWN";
    Tasto().MacroR = "MAC_PAGE";
    FacciaTasto faccia;
    auto d = Dialogo(faccia);
    EXPECT_EQ(Trova<QComboBox>(d.get(), "cmbMacro_0")->currentText(), "MAC_UNKNOWN");
    QTest::mouseClick(Trova<QPushButton>(d.get(), "cmdMacro"), Qt::LeftButton);
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{9826});
    EXPECT_EQ(faccia.record.MacroP, "MAC_UNKNOWN");
    EXPECT_EQ(faccia.record.MacroR, "MAC_PAGE");
    // Choosing the other group's macro leaves it as the dialog shows it.
    FacciaTasto altra;
    auto d2 = Dialogo(altra);
    Scegli(d2.get(), "cmbMacro_1", "MAC_WRITE");
    EXPECT_EQ(Trova<QComboBox>(d2.get(), "cmbMacro_0")->currentText(), "MAC_UNKNOWN");
    QTest::mouseClick(Trova<QPushButton>(d2.get(), "cmdMacro"), Qt::LeftButton);
    EXPECT_EQ(altra.record.MacroP, "MAC_UNKNOWN");
    EXPECT_EQ(altra.record.MacroR, "MAC_WRITE");
}

TEST_F(TouchKeyDialog, ColourBackgroundRedrawsTheFaceAndAnnullaTakesItBack) {
    auto& t = catalogo::Terminale().ConfigurazioneTerminale;
    t.X_max = 319, t.Y_max = 239, t.N_cols = 40, t.N_rows = 30, t.DisplayColori = "YES";
    MettiTasto();
    doc->Esegui([](progetto::ModelloProgetto& m) {
        auto& f = m.Lingue[1].Pagine[1].FunzioniGrafiche[1];
        f.ForeColor = "0", f.BackColor = "255", f.ThirdColor = "0", f.FourthColor = "0";
        for (int l = 1; l <= 2; ++l) {
            auto& k = m.Lingue[size_t(l)].Pagine[1].PulsantiGrafici[1];
            k.Tipo = "0";
            k.Testi.resize(2);
            k.Testi[1] = {"4", "4", "OK", "OK", "", "", "D11", "DRAW", "1", "0", "16777215"};
        }
    });
    doc->Salvato();
    const progetto::ContenutoProgetto prima = progetto::ContenutoProgetto::Da(p);
    FinestraGrafica f(*doc, sessione);
    f.show();
    sessione.strumenti.StrumentoGrafico = Strumento::Seleziona;
    test::AllaProssimaModale([&](QWidget* w) {
        auto* d = qobject_cast<frmMacroPulsanteGraph*>(w);
        ASSERT_TRUE(d);
        EXPECT_TRUE(Trova<QWidget>(d, "PicColor_1")->isVisible());
        EXPECT_FALSE(Trova<QWidget>(d, "cmbImmagine")->isVisible());
        EXPECT_EQ(d->Tela().Colore(0, 0), 255u);
        // Font 1 at 1x1: a box half the 19-pixel line high.
        EXPECT_EQ(d->Faccia().testi[0].Attr2, "9");
        test::AllaProssimaModale([](QWidget* c) {
            Trova<QPushButton>(c, "lblColor_5")->click();
            Trova<QPushButton>(c, "cmdOK")->click();
        });
        QTest::mouseClick(Trova<QPushButton>(d, "cmdBackColor"), Qt::LeftButton);
        EXPECT_EQ(d->Faccia().colori.back, progetto::RgbValore(153, 255, 255));
        EXPECT_EQ(d->Tela().Colore(0, 0), ColoreRGB(progetto::RgbValore(153, 255, 255))) << "the face redrawn on it";
        QTest::mouseClick(Trova<QPushButton>(d, "cmdAnnulla"), Qt::LeftButton);
    });
    QTest::mouseClick(f.Tela(), Qt::LeftButton, {}, {30, 30});
    QTest::mouseDClick(f.Tela(), Qt::LeftButton, {}, {30, 30});
    EXPECT_EQ(progetto::ContenutoProgetto::Da(p), prima) << "the KEYS object's colours as they were";
    EXPECT_FALSE(doc->Modificato());
}

// The background button of a picture face on the pressed picture: a cancelled pick leaves both
// backgrounds as they were; a colour chosen goes to the pressed picture's background alone.
TEST_F(TouchKeyDialog, ACancelledBackgroundPickChangesNoBackground) {
    auto& t = catalogo::Terminale().ConfigurazioneTerminale;
    t.X_max = 319, t.Y_max = 239, t.N_cols = 40, t.N_rows = 30, t.DisplayColori = "YES";
    MettiTasto();
    Oggetto().ForeColor = "0", Oggetto().BackColor = "255", Oggetto().ThirdColor = "0", Oggetto().FourthColor = "65280";
    Tasto().Tipo = "1";
    FacciaTasto faccia;
    auto d = Dialogo(faccia);
    Scegli(d.get(), "cmbImmagine", QString::fromStdString(std::string(comune::TestoLingua(915))));
    ASSERT_EQ(faccia.scelta, 1);
    test::AllaProssimaModale([](QWidget* c) {
        Trova<QPushButton>(c, "lblColor_5")->click();
        Trova<QPushButton>(c, "cmdAnnulla")->click();
    });
    QTest::mouseClick(Trova<QPushButton>(d.get(), "cmdBackColor"), Qt::LeftButton);
    EXPECT_EQ(faccia.colori.back, 255);
    EXPECT_EQ(faccia.colori.fourth, 65280) << "cancelled";
    test::AllaProssimaModale([](QWidget* c) {
        Trova<QPushButton>(c, "lblColor_5")->click();
        Trova<QPushButton>(c, "cmdOK")->click();
    });
    QTest::mouseClick(Trova<QPushButton>(d.get(), "cmdBackColor"), Qt::LeftButton);
    EXPECT_EQ(faccia.colori.back, 255);
    EXPECT_EQ(faccia.colori.fourth, progetto::RgbValore(153, 255, 255));
}

}  // namespace
}  // namespace parvela::grafico::ui
