// The tool palette offscreen: the colours of new objects picked from the terminal's palette and given
// to the objects drawn next, the text sizes each model offers, the swatches and the captions.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "common/ui/TestoUi.h"
#include "graphic/SessioneGrafica.h"
#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/StrisciaTitolo.h"
#include "graphic/ui/frmColori.h"
#include "graphic/ui/frmToolWindow.h"
#include "project/Tavolozza.h"
#include "project/ui/DocumentoQt.h"
#include "support/Modali.h"
#include "support/Mouse.h"
#include "support/TempFolder.h"

namespace parvela::grafico::ui {

namespace {

using progetto::Ub;

class Palette : public ::testing::Test {
protected:
    grafico::SessioneGrafica sessione;  // the windows' shared state
    test::TempFolder home;
    progetto::ModelloProgetto p;
    std::unique_ptr<progetto::ui::DocumentoQt> qt;

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
        Colori(true, "Model=QO_721");
        sessione.Reset();
        p.Lingue.resize(2);
        progetto::RedimPreserve(p.Lingue[1].Pagine, 1);
        p.Lingue[1].Pagine[1].ColoreSfondo = "0";
        qt = std::make_unique<progetto::ui::DocumentoQt>(p);
    }
    void TearDown() override {
        qt.reset();
        catalogo::ResetTerminale();
        sessione.Reset();
        comune::ImpostaOffsetLingua(0);
        unsetenv("XDG_CONFIG_HOME");
    }
    static void Colori(bool colori, const char* modello, bool plc = true) {
        auto& c = catalogo::Terminale().ConfigurazioneTerminale;
        c.X_max = 319, c.Y_max = 239, c.N_cols = 40, c.N_rows = 30, c.Keys = "MATRIX";
        c.DisplayColori = colori ? "YES" : "No";
        c.LineaModello = modello;
        c.PlcPresente = plc;
    }
    // The next colour picker: swatch `swatch` and OK (its colour into `scelto`), or Annulla.
    static void Scegli(int swatch, int32_t* scelto) {
        test::AllaProssimaModale([=](QWidget* w) {
            auto* f = qobject_cast<frmColori*>(w);
            ASSERT_TRUE(f);
            if (!scelto) {
                w->findChild<QPushButton*>("cmdAnnulla")->click();
                return;
            }
            *scelto = f->Scelta().ColoreSwatch(swatch);
            w->findChild<QPushButton*>(QString("lblColor_%1").arg(swatch))->click();
            w->findChild<QPushButton*>("cmdOK")->click();
        });
    }
    const progetto::FunzioneGrafica& Ultimo() {
        const auto& o = p.Lingue[1].Pagine[1].FunzioniGrafiche;
        return o[size_t(Ub(o))];
    }
};

template <class T>
T* Trova(QWidget* w, const char* nome) {
    auto* c = w->findChild<T*>(nome);
    EXPECT_TRUE(c) << nome;
    return c;
}

}  // namespace

TEST_F(Palette, NewObjectsTakeTheColoursPickedFromTheTerminalPalette) {
    FinestraGrafica f(qt->Documento(), sessione);
    frmToolWindow palette(*qt, sessione);
    f.show();
    palette.show();
    auto* fore = Trova<QPushButton>(&palette, "cmdForeColor");
    ASSERT_TRUE(fore);
    EXPECT_TRUE(fore->isVisible());
    EXPECT_FALSE(Trova<QLabel>(&palette, "picActiveColor")->isVisible());

    // A cancelled picker changes nothing and marks nothing.
    Scegli(0, nullptr);
    fore->click();
    EXPECT_EQ(p.Dati.ForeColorSelected, 0xFFFFFF);
    EXPECT_FALSE(qt->Documento().Modificato());

    int32_t rosso = -1, blu = -1;
    Scegli(4, &rosso);
    fore->click();
    // A swatch only shows its colour: a click opens no picker and changes nothing.
    Trova<QPushButton>(&palette, "PicColor_1")->click();
    EXPECT_EQ(p.Dati.BackColorSelected, 0);
    Scegli(20, &blu);
    Trova<QPushButton>(&palette, "cmdBackColor")->click();
    ASSERT_NE(rosso, blu);
    EXPECT_EQ(p.Dati.ForeColorSelected, rosso);
    EXPECT_EQ(p.Dati.BackColorSelected, blu);
    EXPECT_TRUE(qt->Documento().Modificato());
    EXPECT_TRUE(Trova<QPushButton>(&palette, "PicColor_0")->styleSheet().contains(ColoreQt(rosso).name()));

    // A solid rectangle drawn now shows in the new fore colour on the black page.
    sessione.strumenti.StrumentoGrafico = 9;
    sessione.strumenti.Notifica();
    test::Trascina(f.Tela(), {20, 20}, {80, 60});
    ASSERT_EQ(Ultimo().Tipo, "RECTA");
    EXPECT_EQ(Ultimo().ForeColor, std::to_string(rosso));
    EXPECT_EQ(Ultimo().BackColor, std::to_string(blu));
    EXPECT_EQ(f.Immagine().Colore(50, 40), static_cast<ColoreRGB>(rosso));
    EXPECT_EQ(f.Immagine().Colore(150, 150), 0u);
}

// The read-out follows the pointer in display pixels: a band from its press point with its size, the
// pointer alone with no size, an object being moved with its own rectangle.
TEST_F(Palette, CoordinatesFollowTheBandThePointerAndTheDraggedObject) {
    sessione.strumenti.FattoreZoom = 2;
    FinestraGrafica f(qt->Documento(), sessione);
    frmToolWindow palette(*qt, sessione);
    f.show();
    palette.show();
    QWidget* tela = f.Tela();
    auto muovi = [tela](QPoint a, Qt::MouseButtons b) {
        QMouseEvent m(QEvent::MouseMove, QPointF(a), tela->mapToGlobal(QPointF(a)), Qt::NoButton, b, Qt::NoModifier);
        QCoreApplication::sendEvent(tela, &m);
    };
    auto letto = [&palette] {
        std::string v;
        for (const char* n : {"lblXpos", "lblYPos", "lblWPos", "lblHPos"}) v += Trova<QLabel>(&palette, n)->text().toStdString() + ";";
        return v;
    };
    sessione.strumenti.StrumentoGrafico = 9;  // filled: a press inside it takes it
    sessione.strumenti.Notifica();
    QTest::mousePress(tela, Qt::LeftButton, Qt::NoModifier, {40, 40});
    muovi({120, 80}, Qt::LeftButton);
    EXPECT_EQ(letto(), "20;20;40;20;");
    QTest::mouseRelease(tela, Qt::LeftButton, Qt::NoModifier, {120, 80});
    ASSERT_EQ(Ultimo().Tipo, "RECTA");
    muovi({201, 101}, Qt::NoButton);
    EXPECT_EQ(letto(), "100;50;;;");
    // On the grid the text tool shows where its text would start: the cell of 16 canvas pixels.
    sessione.strumenti.InGriglia = true;
    sessione.strumenti.StrumentoGrafico = 5;
    sessione.strumenti.Notifica();
    muovi({201, 101}, Qt::NoButton);
    EXPECT_EQ(letto(), "96;48;;;");
    sessione.strumenti.InGriglia = false;

    sessione.strumenti.StrumentoGrafico = 1;
    sessione.strumenti.Notifica();
    QTest::mousePress(tela, Qt::LeftButton, Qt::NoModifier, {60, 60});
    muovi({80, 70}, Qt::LeftButton);
    EXPECT_EQ(letto(), "30;25;" + Ultimo().Attr + ";" + Ultimo().Attr2 + ";");
    QTest::mouseRelease(tela, Qt::LeftButton, Qt::NoModifier, {80, 70});
    EXPECT_EQ(Ultimo().X + "," + Ultimo().Y, "30,25");
}

// Only the sizes of the model's own list: the text dialog offers no other, so a 3 x 2 or 3 x 4 text
// would silently have become 1 x 1. The last size offered reaches the text dialog as it is.
TEST_F(Palette, SizesOutsideTheModelsListAreNotOffered) {
    Colori(true, "Model=HOR_610", false);
    catalogo::Terminale().TabellaSezioneModello.push_back({"Var_Dim", "D11,D12,D21,D22,D13,D23,D31,D33,D14,D24,D44"});
    frmToolWindow palette(*qt, sessione);
    auto* cmb = Trova<QComboBox>(&palette, "cmbDimensione");
    ASSERT_TRUE(cmb);
    std::vector<std::string> offerte;
    for (int i = 0; i < cmb->count(); ++i) offerte.push_back(cmb->itemText(i).toStdString());
    EXPECT_EQ(offerte, (std::vector<std::string>{"1 x 1", "2 x 1", "3 x 1", "1 x 2", "2 x 2", "1 x 3", "2 x 3",
                                                 "3 x 3", "2 x 4", "4 x 4"}));
    for (int i = 0; i < cmb->count(); ++i) {
        emit cmb->activated(i);
        const auto& s = sessione.strumenti;
        const std::string codice = "D" + std::to_string(s.FattoreLarghezzaTesto) + std::to_string(s.FattoreAltezzaTesto);
        EXPECT_NE(std::string("D11,D12,D21,D22,D13,D23,D31,D33,D14,D24,D44").find(codice), std::string::npos) << codice;
    }
}

TEST_F(Palette, SizesSwatchesAndCaptionsFollowTheTerminalAndTheLanguage) {
    struct Caso {
        const char* modello;
        bool plc;
        std::vector<const char*> dimensioni;
    } casi[] = {
        {"Model=QO_721", true, {"1 x 1", "2 x 1", "1 x 2", "2 x 2"}},
        {"Model=QO_735", true, {"1 x 1", "2 x 1", "1 x 2", "2 x 2", "1 x 3", "2 x 3"}},
        {"Model=QO_670", false, {"1 x 1", "2 x 1", "3 x 1", "1 x 2", "2 x 2", "3 x 2", "1 x 3", "2 x 3", "3 x 3"}},
        {"Model=HOR_610", false, {"1 x 1", "2 x 1", "3 x 1", "1 x 2", "2 x 2", "3 x 2", "1 x 3", "2 x 3", "3 x 3",
                                  "2 x 4", "3 x 4", "4 x 4"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modello);
        Colori(true, c.modello, c.plc);
        frmToolWindow palette(*qt, sessione);
        auto* cmb = Trova<QComboBox>(&palette, "cmbDimensione");
        ASSERT_TRUE(cmb);
        std::vector<std::string> offerte;
        for (int i = 0; i < cmb->count(); ++i) offerte.push_back(cmb->itemText(i).toStdString());
        EXPECT_EQ(offerte, std::vector<std::string>(c.dimensioni.begin(), c.dimensioni.end()));
        // The last size sets both multipliers.
        emit cmb->activated(cmb->count() - 1);
        const int* ultima = kDimensioniTesto[DimensioniOfferte(c.modello, c.plc).back()];
        EXPECT_EQ(sessione.strumenti.FattoreLarghezzaTesto, ultima[0]);
        EXPECT_EQ(sessione.strumenti.FattoreAltezzaTesto, ultima[1]);
    }

    // Monochrome: no colour buttons; the reverse swatch makes the active colour the erasing orange.
    Colori(false, "Model=QO_670");
    comune::ImpostaOffsetLingua(10000);
    frmToolWindow mono(*qt, sessione);
    mono.show();
    EXPECT_FALSE(Trova<QPushButton>(&mono, "cmdForeColor")->isVisible());
    EXPECT_TRUE(Trova<QLabel>(&mono, "picActiveColor")->isVisible());
    Trova<QPushButton>(&mono, "PicColor_1")->click();
    EXPECT_EQ(sessione.strumenti.ColoreAttivo, 0x0080FF);
    Trova<QPushButton>(&mono, "PicColor_0")->click();
    EXPECT_EQ(sessione.strumenti.ColoreAttivo, 0x000000);
    EXPECT_EQ(Trova<QLabel>(&mono, "lblNorm")->text(), "Normal:");
    EXPECT_EQ(Trova<QLabel>(&mono, "lblReve")->text(), "Reverse:");
    EXPECT_EQ(Trova<QWidget>(&mono, "Toolbar1_8")->toolTip(), "Rectangle");
    EXPECT_EQ(Trova<QLabel>(&mono, "lblDimTesto")->text(), "Character Dimension");

    // Another language at the next activation.
    comune::ImpostaOffsetLingua(0);
    mono.ChangeLangTools();
    EXPECT_EQ(Trova<QWidget>(&mono, "Toolbar1_8")->toolTip(), "Rettangolo");
    EXPECT_EQ(Trova<QWidget>(&mono, "Toolbar1_24")->toolTip(), "Tachimetro 2");
    // The fixed texts stay in every language.
    comune::ImpostaOffsetLingua(20000);
    mono.ChangeLangTools();
    mono.ImpostaColoriDisplay();
    EXPECT_EQ(Trova<QWidget>(&mono, "Toolbar1_23")->toolTip(), "Slide");
    EXPECT_EQ(Trova<QWidget>(&mono, "Toolbar1_21")->toolTip(), "Menu");
    EXPECT_EQ(Trova<QLabel>(&mono, "lblReve")->text(), "Reverse:");
    std::vector<std::string> zoom;
    auto* cmbZoom = Trova<QComboBox>(&mono, "cmbZoom");
    for (int i = 0; i < cmbZoom->count(); ++i) zoom.push_back(cmbZoom->itemText(i).toStdString());
    EXPECT_EQ(zoom, (std::vector<std::string>{"1x", "2x", "4x", "8x"}));
}

// A caption longer than its strip closes its letters up rather than losing the last ones below the edge.
TEST(CaptionStrip, ShowsEveryLetterOfALongCaption) {
    QWidget finestra;
    StrisciaTitolo strip(&finestra);
    strip.resize(16, 200);
    strip.ScriviCaptionToolbar(QString(20, QChar('I')));
    const QImage img = strip.grab().toImage();
    const QRgb fondo = img.pixel(0, img.height() - 1);
    int lettere = 0;
    bool dentro = false;
    for (int y = 30; y < img.height(); ++y) {
        bool inchiostro = false;
        for (int x = 3; x < img.width(); ++x) inchiostro = inchiostro || img.pixel(x, y) != fondo;
        if (inchiostro && !dentro) ++lettere;
        dentro = inchiostro;
    }
    EXPECT_EQ(lettere, 20);
}

// The caption strip narrows the palette to itself and back and its close button hides it; the
// touch-key shapes are offered as pictures of their frames, not as numbers.
TEST_F(Palette, CaptionStripAndKeyShapePictures) {
    frmToolWindow palette(*qt, sessione);
    palette.resize(260, 520);
    palette.show();
    auto* strip = palette.findChild<StrisciaTitolo*>("picCaption");
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->Titolo(), comune::ui::TestoUi(283));
    QTest::mouseClick(Trova<QAbstractButton>(&palette, "cmdWindowAction_0"), Qt::LeftButton);
    EXPECT_TRUE(strip->Ridotta());
    EXPECT_EQ(palette.width(), strip->width());
    QTest::mouseDClick(strip, Qt::LeftButton, Qt::NoModifier, {8, 200});
    EXPECT_FALSE(strip->Ridotta());
    EXPECT_EQ(palette.width(), 260);

    auto* forme = Trova<QComboBox>(&palette, "cmbFormaPulsante");
    ASSERT_TRUE(forme);
    ASSERT_EQ(forme->count(), 4);
    std::vector<QImage> figure;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(forme->itemText(i).isEmpty()) << i;
        ASSERT_FALSE(forme->itemIcon(i).isNull()) << i;
        figure.push_back(forme->itemIcon(i).pixmap(forme->iconSize()).toImage());
        for (int j = 0; j < i; ++j) EXPECT_NE(figure[size_t(i)], figure[size_t(j)]) << j << " " << i;
    }
    emit forme->activated(2);
    EXPECT_EQ(sessione.strumenti.FormaPulsante, 2);

    QTest::mouseClick(Trova<QAbstractButton>(&palette, "cmdWindowAction_1"), Qt::LeftButton);
    EXPECT_TRUE(palette.isHidden());
}


// Every way of closing the picker: Esc and Annulla give back the opening colour, however many swatches
// were clicked; the close box and Enter keep the last one clicked.
TEST_F(Palette, ThePickerClosedEachWayGivesTheColourItShould) {
    const int32_t apertura = progetto::RgbValore(153, 0, 102);  // entry 110: the large layout
    struct Caso {
        const char* modo;
        bool annullato;
    } casi[] = {{"esc", true}, {"annulla", true}, {"chiusura", false}, {"invio", false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modo);
        frmColori f(apertura);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        for (int s : {4, 200, 17}) f.findChild<QPushButton*>(QString("lblColor_%1").arg(s))->click();
        const int32_t ultimo = f.Scelta().ColoreSwatch(17);
        ASSERT_NE(ultimo, apertura);
        if (std::string(c.modo) == "esc") QTest::keyClick(&f, Qt::Key_Escape);
        else if (std::string(c.modo) == "annulla") f.findChild<QPushButton*>("cmdAnnulla")->click();
        else if (std::string(c.modo) == "chiusura") f.close();
        else QTest::keyClick(&f, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.Colore(), c.annullato ? apertura : ultimo);
    }
}

}  // namespace parvela::grafico::ui
