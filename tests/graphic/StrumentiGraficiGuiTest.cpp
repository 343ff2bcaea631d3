// The graphic tool windows offscreen: colour picker, property window, text dialog and picture list.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <utility>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/CaratteriTerminale.h"
#include "common/StatoComune.h"
#include "common/ui/TestoUi.h"
#include "graphic/SelezioneGrafica.h"
#include "graphic/draw/ImmaginiTela.h"
#include "graphic/ui/FileImmagini.h"
#include "graphic/ui/frmColori.h"
#include "graphic/ui/frmEditObj.h"
#include "graphic/ui/frmInput.h"
#include "graphic/ui/StrisciaTitolo.h"
#include "graphic/ui/frmProprieta.h"
#include "platform/MessageSink.h"
#include "platform/SettingsStore.h"
#include "project/DocumentoProgetto.h"
#include "project/FileProgetto.h"
#include "project/ProfiloCatalogo.h"
#include "project/Tavolozza.h"
#include "project/ui/DocumentoQt.h"
#include "support/Modali.h"
#include "support/TempFolder.h"
#include "graphic/ui/frmCaratteriSpeciali.h"
#include "common/OffsetLingua.h"
#include "graphic/SessioneGrafica.h"

using namespace parvela;
using namespace parvela::grafico;
using parvela::progetto::FunzioneGrafica;
using parvela::comune::ui::AByte;

namespace {

FunzioneGrafica Oggetto(const char* tipo, const char* x, const char* y, const char* a, const char* a2,
                        const char* modo = "DRAW") {
    FunzioneGrafica f;
    f.Tipo = tipo, f.X = x, f.Y = y, f.Attr = a, f.Attr2 = a2, f.Modo = modo, f.ForeColor = "0", f.BackColor = "16777215";
    return f;
}

class StrumentiGui : public ::testing::Test {
protected:
    grafico::SessioneGrafica sessione;  // the windows' shared state
    void SetUp() override {
        platform::SetSettingsFile(cartella_ / "settings.ini");
        catalogo::Terminale().ConfigurazioneTerminale.X_max = 239;
        catalogo::Terminale().ConfigurazioneTerminale.Y_max = 127;
        catalogo::Terminale().ConfigurazioneTerminale.N_cols = 40;
        catalogo::Terminale().ConfigurazioneTerminale.N_rows = 8;
        Colori(true);
        modello_.Lingue.resize(3);
        for (int l = 1; l <= 2; ++l) {
            auto& pagine = modello_.Lingue[size_t(l)].Pagine;
            pagine.resize(3);
            pagine[1].FunzioniGrafiche = {{}, Oggetto("RECTA", "10", "10", "40", "20"), Oggetto("CIRCLE", "100", "50", "20", "255"),
                                          Oggetto("TEXT", "0", "0", "30", "16"), Oggetto("KEYS", "60", "60", "30", "20")};
        }
        modello_.Flag.PaginaCorrente = 1;
    }
    void TearDown() override {
        catalogo::ResetTerminale();
        comune::ResetComune();
        sessione.selezionePagina.Svuota();
        ui::RispostaSceltaBmp() = nullptr;
        ui::RispostaSalvaBmp() = nullptr;
        platform::SetSettingsFile({});
    }
    void Colori(bool si) { catalogo::Terminale().ConfigurazioneTerminale.DisplayColori = si ? "YES" : "NO"; }
    const FunzioneGrafica& Oggetto1(int i, int lingua = 1) const {
        return modello_.Lingue[size_t(lingua)].Pagine[1].FunzioniGrafiche[size_t(i)];
    }

    test::TempFolder cartella_;
    progetto::ModelloProgetto modello_;
    progetto::ui::DocumentoQt documento_{modello_};
};

template <class T = QWidget>
T* Trova(QWidget* w, const char* nome) {
    T* t = w->findChild<T*>(nome);
    EXPECT_NE(t, nullptr) << nome;
    return t;
}

// ---- pictures between QImage and their strings ----

TEST(CanvasPictures, EncodeProgressAndOverlay) {
    QImage img(3, 3, QImage::Format_RGB32);
    img.fill(Qt::black);
    EXPECT_EQ(CreaStringaImmagine(img, false), "0000300003FF80");
    std::vector<int> passi;
    EXPECT_EQ(CreaStringaImmagineAttesa(img, false, [&](int p) { passi.push_back(p); }), "0000300003FF80");
    EXPECT_EQ(passi, (std::vector<int>{0, 11, 22, 33, 44, 55, 66, 77, 88}));  // before each pixel, never 100
    // A picture one pixel high shows 0 % first and every share once as it grows.
    QImage riga(300, 1, QImage::Format_RGB32);
    riga.fill(Qt::white);
    passi.clear();
    EXPECT_EQ(CreaStringaImmagineAttesa(riga, true, [&](int p) { passi.push_back(p); }).size(), 10u + 6 * 300);
    ASSERT_EQ(passi.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(passi[size_t(i)], i);
    const progetto::Pixel p{2, 1, {progetto::RgbValore(255, 0, 0), 0xFFFFFF}};
    EXPECT_EQ(grafico::PixelDaQImage(QImageDaPixel(p)).rgb, p.rgb);

    // White source pixels leave the target as it was.
    QImage bersaglio(4, 4, QImage::Format_RGB32);
    bersaglio.fill(Qt::blue);
    IngrandisciImmagine(QImageDaPixel(p), bersaglio, 1, 2);
    EXPECT_EQ(bersaglio.pixel(1, 2), qRgb(255, 0, 0));
    EXPECT_EQ(bersaglio.pixel(2, 2), qRgb(0, 0, 255));
}

// ---- colour picker ----

using GraphicToolsGui = StrumentiGui;

TEST_F(GraphicToolsGui, ColourPickerClosingWays) {
    const int32_t blu = progetto::RgbValore(0, 0, 255);
    struct Caso {
        const char* nome;
        std::function<void(QWidget*)> azione;
        int32_t atteso;
    } casi[] = {
        {"OK", [](QWidget* w) { Trova<QPushButton>(w, "lblColor_5")->click(), Trova<QPushButton>(w, "cmdOK")->click(); },
         progetto::RgbValore(153, 255, 255)},
        {"Esc", [](QWidget* w) { Trova<QPushButton>(w, "lblColor_5")->click(), QTest::keyClick(w, Qt::Key_Escape); }, blu},
        {"close box", [](QWidget* w) { Trova<QPushButton>(w, "lblColor_0")->click(), w->close(); }, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::AllaProssimaModale(c.azione);
        EXPECT_EQ(ui::ScegliColore(nullptr, blu), c.atteso);
    }
}

TEST_F(GraphicToolsGui, ColourPickerLayouts) {
    ui::frmColori f(progetto::RgbValore(153, 0, 102));
    f.show();
    auto visibili = [&] {
        int n = 0;
        for (int i = 0; i < 256; ++i) n += f.findChild<QPushButton*>(QString("lblColor_%1").arg(i))->isVisible();
        return n;
    };
    EXPECT_EQ(visibili(), 256);
    EXPECT_EQ(f.width(), 9105 / 15);
    QPushButton* altri = Trova<QPushButton>(&f, "cmdMoreColors");
    EXPECT_EQ(altri->text(), comune::ui::TestoUi(907));
    altri->click();
    EXPECT_EQ(visibili(), 36);
    // Wider only by what the view button's caption needs beyond its place.
    const int oltre = std::max(0, altri->fontMetrics().horizontalAdvance(altri->text()) + 6 - 1215 / 15);
    EXPECT_EQ(f.width(), 3110 / 15 + oltre);
    EXPECT_EQ(f.Colore(), 0);  // not a base colour: black
    QWidget* cornice = Trova(&f, "shpColorSelect");
    EXPECT_EQ(cornice->geometry().center(), Trova(&f, "lblColor_0")->geometry().center());
}

// The buttons' captions are drawn whole in every language and view, inside the dialog, clear of each other and of
// the preview.
TEST_F(GraphicToolsGui, ColourPickerButtonsHoldTheirCaptions) {
    for (const int lingua : {0, 10000, 20000}) {
        comune::ImpostaOffsetLingua(lingua);
        ui::frmColori f(progetto::RgbValore(153, 0, 102));
        f.show();
        QPushButton* altri = Trova<QPushButton>(&f, "cmdMoreColors");
        QPushButton* annulla = Trova<QPushButton>(&f, "cmdAnnulla");
        QPushButton* ok = Trova<QPushButton>(&f, "cmdOK");
        const QWidget* anteprima = Trova(&f, "shpAnteprima");
        for (int vista = 0; vista < 2; ++vista) {
            SCOPED_TRACE(testing::Message() << "language " << lingua << " view " << vista);
            for (QPushButton* b : {altri, annulla, ok})
                EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 6) << b->text().toStdString();
            EXPECT_LE(altri->geometry().right(), f.width() - 1);
            EXPECT_FALSE(altri->geometry().intersects(anteprima->geometry()));
            EXPECT_FALSE(annulla->geometry().intersects(altri->geometry()));
            EXPECT_FALSE(annulla->geometry().intersects(ok->geometry()));
            altri->click();
        }
    }
    comune::ImpostaOffsetLingua(0);
}

// ---- property window ----

TEST_F(GraphicToolsGui, PropertyWindowAppliesTypedValues) {
    ui::frmProprieta w(documento_, sessione);
    w.show();
    auto* lista = Trova<QComboBox>(&w, "cmbShape");
    ASSERT_EQ(lista->count(), 4);
    EXPECT_EQ(lista->itemText(3), "KEYS_4");
    EXPECT_EQ(w.Oggetto(), 1);

    auto* x = Trova<QLineEdit>(&w, "txtDato_0");
    EXPECT_EQ(x->text(), "10");
    x->setText("300");
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_EQ(Oggetto1(1).X, "200");
    EXPECT_EQ(x->text(), "200");
    EXPECT_TRUE(documento_.Documento().Modificato());

    // The keyboard lets only digits in.
    auto* larghezza = Trova<QLineEdit>(&w, "txtDato_2");
    larghezza->clear();
    QTest::keyClicks(larghezza, "a-0");
    EXPECT_EQ(larghezza->text(), "0");
    QTest::keyClick(larghezza, Qt::Key_Return);
    EXPECT_EQ(Oggetto1(1).Attr, "1");
    EXPECT_EQ(larghezza->text(), "1");

    // The canvas picks the touch key: its operand name shows; a typed width fits its face again.
    sessione.selezionePagina.Imposta({4});
    EXPECT_EQ(w.Oggetto(), 4);
    EXPECT_EQ(Trova<QLabel>(&w, "lblOpKey")->text(), "KEY_01");
    EXPECT_FALSE(Trova(&w, "txtDato_4")->isVisible());
    int adattato = 0;
    QObject::connect(&w, &ui::frmProprieta::tastoRidimensionato, [&](int i) { adattato = i; });
    larghezza->setText("2");
    QTest::keyClick(larghezza, Qt::Key_Return);
    EXPECT_EQ(Oggetto1(4).Attr, "6");
    EXPECT_EQ(larghezza->text(), "6");
    EXPECT_EQ(adattato, 4);

    // Picking the circle in the list selects it on the canvas too.
    lista->setCurrentIndex(1);
    emit lista->activated(1);
    EXPECT_EQ(sessione.selezionePagina.Indici(), std::vector<int>{2});
    EXPECT_EQ(Trova<QLabel>(&w, "lblInfo_3")->text(), comune::ui::TestoUi(282));
    EXPECT_FALSE(Trova(&w, "txtDato_3")->isVisible());
}

TEST_F(GraphicToolsGui, PropertyWindowSectorsModeAndColours) {
    ui::frmProprieta w(documento_, sessione);
    w.show();
    w.SelezionaShapeDaLista(2);
    QWidget* spicchi = Trova(&w, "picSpicchi");
    ASSERT_TRUE(spicchi->isVisible());
    QTest::mousePress(spicchi, Qt::LeftButton, {}, QPoint(25, 15));
    EXPECT_EQ(Oggetto1(2).Attr2, "253");
    QTest::mousePress(spicchi, Qt::LeftButton, {}, QPoint(20, 5));  // on the axis: nothing
    EXPECT_EQ(Oggetto1(2).Attr2, "253");

    // Colour of a text object: the current language only.
    documento_.Documento().ImpostaLingua(2);
    w.SelezionaShapeDaLista(3);
    test::AllaProssimaModale([](QWidget* d) {
        Trova<QPushButton>(d, "lblColor_2")->click();
        Trova<QPushButton>(d, "cmdOK")->click();
    });
    Trova<QPushButton>(&w, "cmdForeColor")->click();
    EXPECT_EQ(Oggetto1(3, 2).ForeColor, std::to_string(progetto::RgbValore(0, 0, 255)));
    EXPECT_EQ(Oggetto1(3, 1).ForeColor, "0");
    // ...a rectangle's in language 1, and a cancelled picker changes nothing.
    w.SelezionaShapeDaLista(1);
    EXPECT_FALSE(Trova(&w, "cmdBackColor")->isVisible());
    test::AllaProssimaModale([](QWidget* d) {
        Trova<QPushButton>(d, "lblColor_2")->click();
        Trova<QPushButton>(d, "cmdAnnulla")->click();
    });
    Trova<QPushButton>(&w, "cmdForeColor")->click();
    EXPECT_EQ(Oggetto1(1).ForeColor, "0");
    // ...also for a colour never set, which stays unset and leaves the project unmodified.
    modello_.Lingue[1].Pagine[1].FunzioniGrafiche[1].ForeColor = "";
    documento_.Documento().Salvato();
    test::AllaProssimaModale([](QWidget* d) { Trova<QPushButton>(d, "cmdAnnulla")->click(); });
    Trova<QPushButton>(&w, "cmdForeColor")->click();
    EXPECT_EQ(Oggetto1(1).ForeColor, "");
    EXPECT_FALSE(documento_.Documento().Modificato());

    // Monochrome: the reverse box swaps the draw mode; colours hidden.
    Colori(false);
    w.SelezionaShapeDaLista(1);
    auto* reverse = Trova<QCheckBox>(&w, "chkReverse");
    ASSERT_TRUE(reverse->isVisible());
    EXPECT_FALSE(Trova(&w, "cmdForeColor")->isVisible());
    QTest::mouseClick(reverse, Qt::LeftButton);
    EXPECT_EQ(Oggetto1(1).Modo, "DEL");
}

// Objects deleted or inserted before the shown one, in the page editor or the alarm editor: the window
// shows the editor's selection, whichever heard the change first, or nothing once the editor has none;
// an edit goes to the object the editor shows, in the model and in the saved file.
TEST_F(GraphicToolsGui, PropertyWindowFollowsTheEditorsSelectionAcrossChanges) {
    for (size_t l = 1; l <= 2; ++l) modello_.Lingue[l].PagineAllarmi = modello_.Lingue[l].Pagine;
    modello_.Flag.AllarmeCorrente = 1;
    const std::vector<progetto::Lingua> base = modello_.Lingue;
    struct Caso {
        const char* nome;
        bool inserito;          // an object inserted at the top, else the first one deleted
        bool editorPrima;       // the editor hears the change before the window
        bool tieneScelta;       // the editor keeps the circle selected at its new number
        bool svuotaPrima;       // the editor drops its selection before it deletes, as its own delete does
    };
    const Caso casi[] = {
        {"deleted before it, the selection dropped first", false, false, false, true},
        {"deleted before it, the selection dropped after the window heard", false, false, false, false},
        {"inserted before it, the editor heard first", true, true, true, false},
        {"inserted before it, the editor heard after", true, false, true, false},
    };
    for (int editore : {0, 1}) {
        SelezioneGrafica& sel = editore == 1 ? sessione.selezioneAllarme : sessione.selezionePagina;
        for (const Caso& k : casi) {
            SCOPED_TRACE(std::string(editore ? "alarm: " : "page: ") + k.nome);
            modello_.Lingue = base;
            const int cerchio = k.inserito ? 3 : 1;  // the circle's number after the change
            bool sentito = false;  // the editor acts on this change only, not on the window's own edits
            auto editor = [&] {
                if (std::exchange(sentito, true)) return;
                if (k.tieneScelta) sel.Imposta({cerchio});
                else sel.Svuota();
            };
            QObject prima, dopo;
            if (k.editorPrima) QObject::connect(&documento_, &progetto::ui::DocumentoQt::cambiato, &prima, editor);
            ui::frmProprieta w(documento_, sessione);
            w.show();
            w.ImpostaEditore(editore);
            if (!k.editorPrima) QObject::connect(&documento_, &progetto::ui::DocumentoQt::cambiato, &dopo, editor);
            sel.Imposta({2});
            ASSERT_EQ(w.Oggetto(), 2);
            if (k.svuotaPrima) sel.Svuota();
            documento_.Documento().Esegui([&](progetto::ModelloProgetto& m) {
                for (size_t l = 1; l <= 2; ++l) {
                    auto& f = (editore ? m.Lingue[l].PagineAllarmi : m.Lingue[l].Pagine)[1].FunzioniGrafiche;
                    if (k.inserito) f.insert(f.begin() + 1, Oggetto("LINE", "0", "0", "5", "5"));
                    else f.erase(f.begin() + 1);
                }
            });
            auto* lista = Trova<QComboBox>(&w, "cmbShape");
            const auto& oggetti = (editore ? modello_.Lingue[1].PagineAllarmi : modello_.Lingue[1].Pagine)[1].FunzioniGrafiche;
            ASSERT_EQ(lista->count(), progetto::Ub(oggetti));
            auto* x = Trova<QLineEdit>(&w, "txtDato_0");
            if (!k.tieneScelta) {
                EXPECT_EQ(w.Oggetto(), 0);
                EXPECT_EQ(lista->currentIndex(), -1);
                EXPECT_EQ(x->text(), "");
                EXPECT_FALSE(Trova(&w, "picSpicchi")->isVisible());
                x->setText("7");
                QTest::keyClick(x, Qt::Key_Return);
                for (int i = 1; i <= progetto::Ub(oggetti); ++i) EXPECT_NE(oggetti[size_t(i)].X, "7") << i;
                // The editor picks the circle again: the window shows it.
                sel.Imposta({cerchio});
            }
            ASSERT_EQ(w.Oggetto(), cerchio);
            EXPECT_EQ(lista->currentText(), "CIRCLE_" + QString::number(cerchio));
            EXPECT_EQ(x->text(), "100");
            QTest::mousePress(Trova(&w, "picSpicchi"), Qt::LeftButton, {}, QPoint(25, 15));
            if (editore == 0) {
                x->setText("120");
                QTest::keyClick(x, Qt::Key_Return);
            }
            EXPECT_EQ(oggetti[size_t(cerchio)].Tipo, "CIRCLE");
            EXPECT_EQ(oggetti[size_t(cerchio)].Attr2, "253");
            EXPECT_EQ(oggetti[size_t(cerchio)].X, editore == 0 ? "120" : "100");
            progetto::ProfiloTerminale profilo = progetto::ProfiloDaTerminale(documento_.Terminale());
            profilo.Display = "GRAPHIC";
            const auto letto = progetto::LeggiProgetto(progetto::ScriviProgetto(modello_, profilo),
                                                       [&profilo](const std::string&, progetto::ProfiloTerminale& out) {
                                                           out = profilo;
                                                           return true;
                                                       });
            ASSERT_TRUE(letto.ok) << letto.dettaglio;
            const auto& l1 = letto.modello.Lingue[1];
            const auto& riletti = (editore ? l1.PagineAllarmi : l1.Pagine)[1].FunzioniGrafiche;
            ASSERT_LE(size_t(cerchio), riletti.size() - 1);
            EXPECT_EQ(riletti[size_t(cerchio)].Tipo, "CIRCLE");
            EXPECT_EQ(riletti[size_t(cerchio)].Attr2, "253");
            EXPECT_EQ(riletti[size_t(cerchio)].X, oggetti[size_t(cerchio)].X);
        }
        sel.Svuota();
    }
}

// A value read from a file that its field cannot carry shows whole (the fields take four digits typed,
// and a cut "7000" would have been stored on the next apply); applying any field refuses it naming the
// field and its range, and leaves the object as it was.
TEST_F(GraphicToolsGui, PropertyWindowRefusesAValueOutsideItsField) {
    modello_.Lingue[1].Pagine[1].FunzioniGrafiche[1].X = "70000";
    ui::frmProprieta w(documento_, sessione);
    w.show();
    auto* x = Trova<QLineEdit>(&w, "txtDato_0");
    EXPECT_EQ(x->text(), "70000");
    auto* y = Trova<QLineEdit>(&w, "txtDato_1");
    y->setText("12");
    platform::RecordingMessageSink sink;
    QTest::keyClick(y, Qt::Key_Return);
    ASSERT_EQ(sink.Numeri(), std::vector<int>{9845});
    EXPECT_NE(sink.messaggi[0].testo.find("X = 70000 (0 .. 65535)"), std::string::npos) << sink.messaggi[0].testo;
    EXPECT_EQ(Oggetto1(1).X, "70000");
    EXPECT_EQ(Oggetto1(1).Y, "10");
    EXPECT_FALSE(documento_.Documento().Modificato());
    // Corrected, it applies (and is kept inside the display).
    x->setText("5");
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_EQ(sink.messaggi.size(), 1u);
    EXPECT_EQ(Oggetto1(1).X, "5");
    EXPECT_EQ(Oggetto1(1).Y, "12");
}

// A kind word with an underscore of its own (a project file's TACHI_2 object): its entry still names its
// own object, its fields show its own values, and a typed value goes to it, not to the object its kind's
// digit would name.
TEST_F(GraphicToolsGui, PropertyWindowEntryOfAKindWithAnUnderscore) {
    modello_.Lingue[1].Pagine[1].FunzioniGrafiche.push_back(Oggetto("TACHI_2", "100", "20", "30", "30"));
    ui::frmProprieta w(documento_, sessione);
    w.show();
    auto* lista = Trova<QComboBox>(&w, "cmbShape");
    ASSERT_EQ(lista->itemText(4), "TACHI_2_5");
    lista->setCurrentIndex(4);
    emit lista->activated(4);
    EXPECT_EQ(w.Oggetto(), 5);
    EXPECT_EQ(sessione.selezionePagina.Indici(), std::vector<int>{5});
    auto* x = Trova<QLineEdit>(&w, "txtDato_0");
    EXPECT_EQ(x->text(), "100");
    x->setText("7");
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_EQ(Oggetto1(5).X, "7");
    EXPECT_EQ(Oggetto1(5).Y, "20");  // its own, not the fields the object shown before left
    EXPECT_EQ(Oggetto1(5).Attr, "30");
    EXPECT_EQ(Oggetto1(2).X, "100");
}

TEST_F(GraphicToolsGui, PropertyWindowOnAnEmptyPageOrWithoutEditor) {
    modello_.Flag.PaginaCorrente = 2;
    ui::frmProprieta w(documento_, sessione);
    w.show();
    EXPECT_EQ(Trova<QComboBox>(&w, "cmbShape")->count(), 0);
    EXPECT_FALSE(Trova(&w, "Image1")->isVisible());
    EXPECT_FALSE(Trova(&w, "picSpicchi")->isVisible());
    EXPECT_FALSE(Trova(&w, "cmdForeColor")->isVisible());
    auto* x = Trova<QLineEdit>(&w, "txtDato_0");
    x->setText("5");
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_FALSE(documento_.Documento().Modificato());

    documento_.Documento().ImpostaPagina(1);  // the list follows the page
    EXPECT_EQ(Trova<QComboBox>(&w, "cmbShape")->count(), 4);
    w.ImpostaEditore(-1);
    x->setText("5");
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_FALSE(documento_.Documento().Modificato());
}

TEST_F(GraphicToolsGui, PropertyWindowCaptionStripCollapsesAndExpands) {
    ui::frmProprieta w(documento_, sessione);
    w.resize(230, 330);
    w.show();
    auto* strip = w.findChild<ui::StrisciaTitolo*>("picCaption");
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->Titolo(), comune::ui::TestoUi(284));
    EXPECT_FALSE(Trova(&w, "cmdWindowAction_1")->isEnabled());
    QTest::mouseClick(Trova<QAbstractButton>(&w, "cmdWindowAction_0"), Qt::LeftButton);
    EXPECT_TRUE(strip->Ridotta());
    EXPECT_EQ(w.width(), strip->width());
    QTest::mouseDClick(strip, Qt::LeftButton, Qt::NoModifier, {8, 100});
    EXPECT_FALSE(strip->Ridotta());
    EXPECT_EQ(w.width(), 230);
}

// ---- text dialog ----

TEST_F(GraphicToolsGui, TextDialogOkCancelAndSizes) {
    DatiInput d;
    d.testoIniziale = "Old";
    d.graficoTesto = true;
    d.dimensione = "D12";
    {
        ui::frmInput f(d, 0, true, {"D11", "D12", "D21", "D22"});
        f.show();
        auto* dim = Trova<QComboBox>(&f, "cmbDimensione");
        EXPECT_EQ(dim->currentText(), "D12");
        auto* font = Trova<QComboBox>(&f, "cmbFont");
        font->setCurrentIndex(1);
        emit font->activated(1);
        EXPECT_EQ(dim->count(), 1);
        EXPECT_EQ(dim->currentText(), "D22");
        EXPECT_FALSE(Trova(&f, "optTastiera_0")->isVisible());
        EXPECT_FALSE(Trova(&f, "picCirillico")->isVisible());
        f.reject();
    }
    EXPECT_EQ(d.testoRisultato, "Old");
    EXPECT_EQ(d.font, 0);  // Annulla gives the font back
    EXPECT_FALSE(d.graficoTesto);

    platform::RecordingMessageSink sink;
    d.graficoTesto = true;
    d.font = 1;  // a proportional font: only D22 is offered
    ui::frmInput f(d, 0, true, {"D11", "D22"});
    f.show();
    auto* testo = Trova<QLineEdit>(&f, "txtInput");
    // The text field has the focus from the start: typing reaches it.
    EXPECT_EQ(f.focusWidget(), testo);
    testo->clear();
    QTest::keyClick(testo, Qt::Key_Return);
    ASSERT_EQ(sink.Numeri(), std::vector<int>{121});
    // "String Error!" under the program's title, with the error icon.
    EXPECT_EQ(sink.messaggi[0].testo, std::string(comune::TestoLingua(121)));
    EXPECT_EQ(sink.messaggi[0].titolo, "Parvela");
    EXPECT_EQ(sink.messaggi[0].stile & platform::Stile::Critical, platform::Stile::Critical);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.focusWidget(), testo);
    // A character the code page cannot hold is refused with the text kept, not stored as "?".
    for (const QString& estraneo : {QString::fromUtf8("Nuovo \u4E2D"), QString::fromUtf8("\xF0\x9F\x99\x82")}) {
        testo->setText(estraneo);
        QTest::keyClick(testo, Qt::Key_Return);
        EXPECT_EQ(sink.Numeri().back(), 9684);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(testo->text(), estraneo);
        EXPECT_EQ(d.testoRisultato, "Old");  // from the cancel above, untouched
    }
    testo->clear();
    QTest::keyClicks(f.focusWidget(), "New");
    QTest::keyClick(testo, Qt::Key_Return);
    EXPECT_EQ(d.testoRisultato, "New");
    EXPECT_EQ(d.dimensione, "D22");
}

TEST_F(GraphicToolsGui, TextDialogCyrillicAndPlainName) {
    DatiInput d;
    d.graficoTesto = true;
    d.dimensione = "D11";
    comune::Comune().TipoTastiera = 1;
    {
        ui::frmInput f(d, 1, false, {"D11"});
        f.show();
        EXPECT_TRUE(Trova<QAbstractButton>(&f, "optTastiera_1")->isChecked());
        QTest::keyClicks(Trova<QLineEdit>(&f, "txtInput"), "A");
        EXPECT_EQ(AByte(Trova<QLineEdit>(&f, "txtInput")->text(), comune::CodePage::TerminaleCirillico), "\xA0");
        // The choice is the program's: the main window is told.
        int avvisi = 0;
        comune::AscoltatoreTipoTastiera() = [&avvisi] { ++avvisi; };
        QTest::mouseClick(Trova<QAbstractButton>(&f, "optTastiera_0"), Qt::LeftButton);
        QTest::mouseClick(Trova<QAbstractButton>(&f, "optTastiera_1"), Qt::LeftButton);
        comune::AscoltatoreTipoTastiera() = nullptr;
        EXPECT_EQ(avvisi, 2);
        EXPECT_EQ(comune::Comune().TipoTastiera, 1);
        f.accept();
    }
    EXPECT_EQ(d.testoRisultato, std::string(1, char(160)));

    // The terminal writes С, Т and О with the Latin letters' codes: a text opened and confirmed under
    // the Cyrillic keyboard keeps them, and only the key typed goes through the keyboard map.
    DatiInput stop;
    stop.graficoTesto = true;
    stop.dimensione = "D11";
    stop.testoIniziale = "CTO\xA8";  // СТОП
    {
        ui::frmInput f(stop, 1, false, {"D11"});
        f.show();
        auto* testo = Trova<QLineEdit>(&f, "txtInput");
        EXPECT_EQ(AByte(testo->text(), comune::CodePage::TerminaleCirillico), "CTO\xA8");
        testo->end(false);
        QTest::keyClicks(testo, "a");
        f.accept();
    }
    EXPECT_EQ(stop.testoRisultato, "CTO\xA8\xB3");

    DatiInput nome;
    nome.soloNome = true;
    nome.lunghezzaMassima = 16;
    ui::frmInput f(nome, 1, true, {"D11"});
    f.show();
    for (const char* n : {"cmbFont", "cmdForeColor", "PicColor_0", "cmbDimensione", "optTastiera_0", "cmdSpeciali", "picCirillico"})
        EXPECT_FALSE(Trova(&f, n)->isVisible()) << n;
    QTest::keyClicks(Trova<QLineEdit>(&f, "txtInput"), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(Trova<QLineEdit>(&f, "txtInput")->text().size(), 16);
}

// Windows reports AltGr as Ctrl and Alt together: "[" and "@" typed that way go through the keyboard
// map as the plain key does, while Ctrl alone stays a shortcut and types nothing.
TEST_F(GraphicToolsGui, TextDialogAltGrKeysGoThroughTheKeyboardMap) {
    comune::Comune().TipoTastiera = 1;
    const Qt::KeyboardModifiers altGr = Qt::ControlModifier | Qt::AltModifier;
    const struct {
        char tasto;
        Qt::KeyboardModifiers mod;
        std::string atteso;
    } casi[] = {
        {'[', Qt::NoModifier, std::string(1, char(comune::ConvertiCarattereSpeciale('[')))},
        {'[', altGr, std::string(1, char(comune::ConvertiCarattereSpeciale('[')))},
        {'@', altGr | Qt::ShiftModifier, std::string(1, char(comune::ConvertiCarattereSpeciale('@')))},
        {'b', Qt::ControlModifier, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(1, c.tasto) + " " + std::to_string(int(c.mod)));
        DatiInput d;
        d.graficoTesto = true;
        d.dimensione = "D11";
        {
            ui::frmInput f(d, 1, false, {"D11"});
            f.show();
            QTest::keyClick(Trova<QLineEdit>(&f, "txtInput"), c.tasto, c.mod);
            f.accept();
        }
        EXPECT_EQ(d.testoRisultato, c.atteso);
    }
}

// The text dialog reads the project it is opened for: its character set and its terminal's sizes,
// not those of the open project beside it.
TEST_F(GraphicToolsGui, TextDialogReadsTheProjectItIsOpenedFor) {
    progetto::ModelloProgetto cirillico;
    cirillico.Dati.setCaratteri = "1";
    catalogo::StatoTerminale terminale = catalogo::Terminale();
    terminale.TabellaSezioneModello.push_back({"Var_Dim", "D11,D21"});
    const progetto::DocumentoProgetto consegnato(cirillico, terminale);
    struct Visto {
        bool tastiera = false;
        int dimensioni = -1;
    };
    auto apri = [](const progetto::DocumentoProgetto& documento) {
        Visto v;
        test::AllaProssimaModale([&v](QWidget* w) {
            v.tastiera = Trova(w, "optTastiera_0")->isVisible();
            v.dimensioni = Trova<QComboBox>(w, "cmbDimensione")->count();
            qobject_cast<QDialog*>(w)->reject();
        });
        DatiInput d;
        d.graficoTesto = true;
        d.dimensione = "D11";
        ui::MostraInput(nullptr, documento, d);
        return v;
    };
    const Visto visto = apri(consegnato);
    EXPECT_TRUE(visto.tastiera);
    EXPECT_EQ(visto.dimensioni, 2);
    const Visto aperto = apri(progetto::DocumentoAperto());
    EXPECT_FALSE(aperto.tastiera);
    EXPECT_NE(aperto.dimensioni, 2);
}

TEST_F(GraphicToolsGui, TextDialogSpecialCharactersGoInAtTheCaret) {
    for (int setCaratteri : {0, 1}) {
        SCOPED_TRACE(setCaratteri);
        DatiInput d;
        d.graficoTesto = true;
        d.dimensione = "D11";
        d.testoIniziale = "ABCDE";
        ui::frmInput f(d, setCaratteri, false, {"D11"});
        f.show();
        auto* testo = Trova<QLineEdit>(&f, "txtInput");
        testo->setCursorPosition(3);
        QTest::mouseClick(Trova<QPushButton>(&f, "cmdSpeciali"), Qt::LeftButton);
        grafico::ui::frmCaratteriSpeciali* picker = grafico::ui::PickerAperto();
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->objectName(), setCaratteri ? "frmCirillico" : "frmSpeciali");
        picker->Scegli(200);
        picker->Scegli(201);
        EXPECT_EQ(testo->text().toLatin1(), QByteArray("ABC\xC8\xC9" "DE"));
        testo->setCursorPosition(0);
        QTest::mouseClick(Trova<QPushButton>(&f, "cmdSpeciali"), Qt::LeftButton);
        ASSERT_TRUE(grafico::ui::PickerAperto());
        grafico::ui::PickerAperto()->Scegli(202);
        EXPECT_EQ(testo->text().toLatin1().at(0), '\xCA');
        f.accept();
        EXPECT_EQ(d.testoRisultato, "\xCA" "ABC\xC8\xC9" "DE");
    }
}

// ---- picture list ----

class ListaGui : public StrumentiGui {
protected:
    VariabileImmagini Var(const char* tipo) {
        return {.tipo = tipo, .com = "COM1", .indPlc = "1", .area = "DATA_", .indirizzo = "10", .minimo = 0, .massimo = 15};
    }
    std::filesystem::path Bmp(const char* nome, const std::vector<uint8_t>& dati) {
        const auto p = cartella_ / nome;
        test::WriteFileBytes(p, std::string(dati.begin(), dati.end()));
        return p;
    }
    static std::vector<uint8_t> Figura(int w, int h) {
        progetto::Pixel p{w, h, {}};
        for (int i = 0; i < w * h; ++i) p.rgb.push_back(progetto::RgbValore(i * 7 % 256, i * 3 % 256, 40));
        return ScriviBitmap(p);
    }
    void Scegli(const std::filesystem::path& p) {
        ui::RispostaSceltaBmp() = [p] { return p.string(); };
    }
    QAction* Azione(QWidget* w, const char* chiave) { return w->findChild<QAction*>(chiave); }
};

using PictureListGui = ListaGui;

TEST_F(PictureListGui, ImportedPictureExportsIdenticalAndApplies) {
    const std::vector<uint8_t> dati = Figura(7, 5);
    Scegli(Bmp("in.bmp", dati));
    ui::frmEditObj f(documento_, Var("OBJ"), 1);
    f.show();
    Azione(&f, "Aggiungi Immagine")->trigger();
    EXPECT_EQ(Trova<QLineEdit>(&f, "txtTotImg")->text(), "1");
    EXPECT_EQ(platform::GetSetting("Generale", "PathBmp"), cartella_.path().string());
    const auto uscita = cartella_ / "out.bmp";
    ui::RispostaSalvaBmp() = [uscita] { return uscita.string(); };
    QTest::keyClick(&f, Qt::Key_F9);
    EXPECT_EQ(test::ReadFileBytes(uscita), std::string(dati.begin(), dati.end()));
    EXPECT_FALSE(documento_.Documento().Modificato());  // nothing written before Apply

    Azione(&f, "Applica")->trigger();
    ASSERT_EQ(progetto::Ub(modello_.Lingue[1].ObjStringhe), 1);
    EXPECT_EQ(modello_.Lingue[1].ObjStringhe[1].Stringhe.size(), 2u);
    EXPECT_EQ(Oggetto1(1).Attr, "7");  // the nearest width offered to the picture's own
    EXPECT_EQ(Oggetto1(1).Attr2, "16");
    EXPECT_EQ(f.Massimo(), "1");
    EXPECT_TRUE(documento_.Documento().Modificato());
}

// The strip shows each picture as Apply captures it at the chosen size, pixel for pixel: a picture 14
// wide shown 12 wide, where the view's own stretching took other columns than the capture stored.
TEST_F(PictureListGui, StripShowsWhatApplyStores) {
    Scegli(Bmp("in.bmp", Figura(14, 20)));
    ui::frmEditObj f(documento_, Var("OBJ"), 1);
    f.show();
    Azione(&f, "Aggiungi Immagine")->trigger();
    auto* larghezza = Trova<QComboBox>(&f, "cmbLarghezza");
    larghezza->setCurrentText("12");
    emit larghezza->lineEdit()->editingFinished();
    ASSERT_EQ(f.Editor().Larghezza(), 12);
    const int w = 12, h = f.Editor().Altezza();
    const QImage vista = Trova(&f, "picScroll1")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const progetto::Pixel atteso = Stira(f.Editor().Strip(0).immagini[0].pixel, w, h);
    for (int y = 3; y < h - 3; ++y)  // inside the frame of the current picture
        for (int x = 3; x < w - 3; ++x)
            ASSERT_EQ(ColoreDaQt(vista.pixel(x, y)) & 0xFFFFFF, uint32_t(atteso.rgb[size_t(y * w + x)])) << x << "," << y;
}

// The window's keys act while a size box has the focus too: F7 adds, Enter applies and closes, and
// Esc closes without applying.
TEST_F(PictureListGui, KeysActWhileASizeBoxHasTheFocus) {
    Scegli(Bmp("in.bmp", Figura(7, 5)));
    for (const Qt::Key chiudi : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(chiudi);
        ui::frmEditObj f(documento_, Var("OBJ"), 1);
        f.show();
        QLineEdit* riga = Trova<QComboBox>(&f, "cmbAltezza")->lineEdit();
        riga->setFocus();
        QTest::keyClick(riga, Qt::Key_F7);
        EXPECT_EQ(f.Editor().Strip(0).Conta(), 1);
        QTest::keyClick(riga, chiudi);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), chiudi == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(progetto::Ub(modello_.Lingue[1].ObjStringhe), chiudi == Qt::Key_Return ? 1 : 0);
    }
}

TEST_F(PictureListGui, PicturesRefusedLeaveTheProjectUnchanged) {
    std::vector<uint8_t> profondita = Figura(4, 4);
    profondita[28] = 2;
    std::vector<uint8_t> tronco = Figura(4, 4);
    tronco.resize(tronco.size() - 5);
    struct Caso {
        const char* nome;
        std::vector<uint8_t> dati;
        int messaggio;
    } casi[] = {{"depth.bmp", profondita, 9361}, {"cut.bmp", tronco, 9360}, {"large.bmp", Figura(241, 10), 9362}};
    ui::frmEditObj f(documento_, Var("BIT_OBJ"), 1);
    f.show();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        platform::RecordingMessageSink sink;
        Scegli(Bmp(c.nome, c.dati));
        QTest::keyClick(&f, Qt::Key_F7);
        EXPECT_EQ(sink.Numeri(), std::vector<int>{c.messaggio});
        EXPECT_EQ(f.Editor().Strip(0).Conta(), 0);
    }
    platform::RecordingMessageSink sink;
    QTest::keyClick(&f, Qt::Key_F9);  // nothing to extract
    EXPECT_EQ(sink.Numeri(), std::vector<int>{990});
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(documento_.Documento().Modificato());
    EXPECT_EQ(progetto::Ub(modello_.Lingue[1].ObjBitStringhe), 0);
}

TEST_F(PictureListGui, BitListCompletedOnApply) {
    Scegli(Bmp("a.bmp", Figura(6, 16)));
    ui::frmEditObj f(documento_, Var("BIT_OBJ"), 1);
    f.show();
    for (int i = 0; i < 3; ++i) QTest::keyClick(&f, Qt::Key_F7);
    QTest::mouseClick(Trova(&f, "picScroll2"), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::keyClick(&f, Qt::Key_F6);
    EXPECT_EQ(f.Editor().Strip(1).Conta(), 1);
    platform::RecordingMessageSink sink;
    f.RichiestaApplicaModifiche();
    ASSERT_EQ(sink.messaggi.size(), 1u);
    EXPECT_NE(sink.messaggi[0].testo.find("2"), std::string::npos);
    const auto& r = modello_.Lingue[1].ObjBitStringhe[1];
    EXPECT_FALSE(r.Falso[3].empty());
    EXPECT_TRUE(r.Falso[4].empty());
}

}  // namespace
