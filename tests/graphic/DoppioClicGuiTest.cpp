// A double click on a placed text or picture of the page and alarm editors, offscreen through the real
// windows: the dialog's answer reaches the model, the file and the compiled pages; a text's handles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "../support/Mouse.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "compile/Fixture.h"
#include "compile/LettoreImmagine.h"
#include "common/ui/TestoUi.h"
#include "graphic/Bitmap.h"
#include "graphic/StrumentiGrafici.h"
#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/frmAllarmiGraph.h"
#include "graphic/ui/frmMenuGraph.h"
#include "platform/MessageSink.h"
#include "platform/SettingsStore.h"
#include "project/DocumentoProgetto.h"
#include "project/FileProgetto.h"
#include "project/StringaImmagine.h"
#include "support/Modali.h"
#include "shell/StatoShell.h"
#include "support/TempFolder.h"
#include "graphic/SessioneGrafica.h"
#include "ProfiloMono.h"

namespace parvela::grafico::ui {
using parvela::test::Trascina;

namespace {

using progetto::FunzioneGrafica;
using progetto::Ub;

// A 240 x 128 display of 40 x 16 cells, two languages, one page and one graphic alarm.
class DoppioClicTest : public ::testing::Test {
protected:
    grafico::SessioneGrafica sessione;  // the windows' shared state
    test::TempFolder home;
    progetto::ModelloProgetto p;
    std::unique_ptr<progetto::DocumentoProgetto> doc;
    platform::RecordingMessageSink messaggi;
    // What the injected text dialog was opened with, and how often.
    DatiInput aperto;
    int aperture = 0;

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
        Display("No");
        sessione.Reset();
        sessione.Finestre().EditorAllarmiAttivo = 0;
        p.Lingue.resize(3);
        for (auto& l : p.Lingue) {
            progetto::RedimPreserve(l.Pagine, 1);
            progetto::RedimPreserve(l.PagineAllarmi, 1);
        }
        doc = std::make_unique<progetto::DocumentoProgetto>(p);
        sessione.dialoghi = {};
        Rispondi("AB", "D11");
    }
    void TearDown() override {
        catalogo::ResetTerminale();
        sessione.Reset();
        sessione.Finestre().EditorAllarmiAttivo = 0;
        sessione.dialoghi = {};
        unsetenv("XDG_CONFIG_HOME");
    }
    static void Display(const char* colori) {
        auto& c = catalogo::Terminale().ConfigurazioneTerminale;
        c.X_max = 239, c.Y_max = 127, c.N_cols = 40, c.N_rows = 16, c.DisplayColori = colori, c.Keys = "MATRIX";
        c.LineaModello = "Model=QO_670";
    }
    // The first alarm's first object in both languages as a file that never set its third and fourth
    // colours holds it, the project saved.
    void SenzaTerzoEQuartoColore() {
        ASSERT_EQ(Ub(p.Lingue[1].PagineAllarmi[1].FunzioniGrafiche), 1);
        doc->Esegui([](progetto::ModelloProgetto& m) {
            for (int l = 1; l <= 2; ++l) {
                auto& o = m.Lingue[size_t(l)].PagineAllarmi[1].FunzioniGrafiche[1];
                o.ThirdColor.clear(), o.FourthColor.clear();
            }
        });
        doc->Salvato();
    }
    // The text dialog's next answers: OK with this text and size (an empty text: Annulla).
    void Rispondi(const std::string& testo, const std::string& dim) {
        sessione.dialoghi.Testo = [this, testo, dim](DatiInput& d) {
            aperto = d;
            ++aperture;
            d.testoRisultato = testo.empty() ? d.testoIniziale : testo;
            if (!testo.empty()) d.dimensione = dim;
        };
    }
    const FunzioneGrafica& Ogg(int i, int l = 1) { return p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche[size_t(i)]; }
    // A 6 x 8 picture object of picture 1 at (30, 20) on page 1, through the document; its index.
    int OggettoImmagine() {
        const int n = AggiungiOggetto(p, 1);
        doc->Esegui([n](progetto::ModelloProgetto& m) {
            auto& o = m.Lingue[1].Pagine[1].FunzioniGrafiche[size_t(n)];
            o.Tipo = "IMAGE", o.X = "30", o.Y = "20", o.Attr = "6", o.Attr2 = "8", o.Modo = "DEL", o.Attr3 = "1";
        });
        return n;
    }
    const FunzioneGrafica& OggAllarme(int i, int l = 1) {
        return p.Lingue[size_t(l)].PagineAllarmi[1].FunzioniGrafiche[size_t(i)];
    }
    void Strumento(int s) {
        sessione.strumenti.StrumentoGrafico = s;
        sessione.strumenti.Notifica();
    }
    // The press that selects, then the double click.
    static void DoppioClic(QWidget* tela, QPoint pos) {
        QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, pos);
        QTest::mouseDClick(tela, Qt::LeftButton, Qt::NoModifier, pos);
    }
    static std::string Box(const FunzioneGrafica& f) { return f.Car + " " + f.Attr + "x" + f.Attr2 + " " + f.Attr3; }
    static std::string Dove(const FunzioneGrafica& f) { return f.X + " " + f.Y + " " + f.Attr + " " + f.Attr2; }

    // "AB" drawn at (24, 24) with the text tool in editor `f` over page or alarm list `lista`, the
    // project saved, the text selected with the select tool; the text object.
    template <class Finestra>
    const FunzioneGrafica& TestoSelezionato(Finestra& f, std::vector<progetto::Pagina> progetto::Lingua::*lista) {
        QWidget* tela = f.Tela();
        QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {50, 50});  // hands the palette to this editor
        Strumento(Strumento::Testo);
        Trascina(tela, {24, 24}, {60, 30});
        doc->Salvato();  // which leaves nothing selected
        Strumento(Strumento::Seleziona);
        QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {30, 28});
        const auto& oggetti = (p.Lingue[1].*lista)[1].FunzioniGrafiche;
        EXPECT_EQ(Ub(oggetti), 1);
        EXPECT_EQ(f.OggettoSelezionato(), 1);
        EXPECT_NE(f.Sopra().selezionato, nullptr) << "the selected text shows its handles";
        return oggetti[1];
    }

    // No handle of a text resizes it: a press on one, beside the text or on its corner, is ignored, so
    // the text stays selected where it was; a press on the text itself still moves it.
    template <class Finestra>
    void PressioneSullaManigliaDiUnTesto(std::vector<progetto::Pagina> progetto::Lingua::*lista) {
        Finestra f(*doc, sessione);
        f.show();
        QWidget* tela = f.Tela();
        const FunzioneGrafica& testo = TestoSelezionato(f, lista);
        ASSERT_EQ(Dove(testo), "24 24 12 8");
        // Handle 0 covers (23..25, 23..25), handle 4 (34..36, 30..32).
        for (const QPoint m : {QPoint(23, 23), QPoint(25, 25), QPoint(35, 31)}) {
            SCOPED_TRACE(std::to_string(m.x()) + "," + std::to_string(m.y()));
            Trascina(tela, m, m + QPoint(30, 16));
            EXPECT_EQ(f.OggettoSelezionato(), 1);
            EXPECT_NE(f.Sopra().selezionato, nullptr);
            EXPECT_EQ(Dove(testo), "24 24 12 8");
        }
        EXPECT_FALSE(doc->Modificato());
        Trascina(tela, {30, 28}, {60, 44});
        EXPECT_EQ(Dove(testo), "54 40 12 8");
    }

    // A text changed by a double click stays selected with its handles hidden, so a press where one
    // was is an ordinary press; OK with nothing changed leaves them shown.
    template <class Finestra>
    void TestoModificatoNascondeLeManiglie(std::vector<progetto::Pagina> progetto::Lingua::*lista) {
        Finestra f(*doc, sessione);
        f.show();
        QWidget* tela = f.Tela();
        const FunzioneGrafica& testo = TestoSelezionato(f, lista);
        Rispondi("AB", "D11");
        DoppioClic(tela, {30, 28});
        EXPECT_NE(f.Sopra().selezionato, nullptr) << "nothing changed: the handles stay";

        Rispondi("ABCD", "D11");
        DoppioClic(tela, {30, 28});
        EXPECT_EQ(Box(testo), "ABCD 24x8 D11");
        EXPECT_EQ(f.OggettoSelezionato(), 1);
        EXPECT_EQ(f.Sopra().selezionato, nullptr) << "the edited text's handles are hidden";
        QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {23, 23});
        EXPECT_EQ(f.OggettoSelezionato(), -1) << "a press beside the text selects nothing";
        QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {30, 28});
        EXPECT_NE(f.Sopra().selezionato, nullptr) << "selected again, it shows them";
        EXPECT_EQ(Dove(testo), "24 24 24 8");
    }
};

// The bytes of the compiled image of `tipo` number 1, read back from pages.s20.
std::string ByteCompilati(const progetto::ModelloProgetto& m, compile::TipoElemento tipo) {
    fixture::Cartella dir;
    compile::ContestoS20 c = fixture::Grafico(false, 40, 16, 240, 128);
    c.fileUscita = dir / "pages.s20";
    EXPECT_TRUE(compile::CompilaPagine(m, c));
    const lettore::Memoria mem = lettore::CaricaS20(test::ReadFileBytes(dir / "pages.s20"));
    EXPECT_TRUE(mem.errori.empty());
    std::string byte;
    for (const auto& e : compile::Compilato().elementi) {
        if (e.tipo != tipo || e.numero != 1) continue;
        for (std::uint32_t a = e.indirizzo; a < e.indirizzo + e.byte.size(); ++a)
            if (const auto it = mem.byte.find(a); it != mem.byte.end()) byte += char(it->second);
    }
    return byte;
}

using DoubleClickTest = DoppioClicTest;

TEST_F(DoubleClickTest, PageTextEditedSavedReopenedAndCompiled) {
    FinestraGrafica f(*doc, sessione);
    f.show();
    QWidget* tela = f.Tela();
    Strumento(Strumento::Testo);
    Trascina(tela, {60, 40}, {90, 50});
    ASSERT_EQ(Ub(p.Lingue[1].Pagine[1].FunzioniGrafiche), 1);
    doc->Esegui([](progetto::ModelloProgetto& m) { m.Lingue[2].Pagine[1].FunzioniGrafiche[1].Car = "CD"; });
    aperture = 0;

    // With another tool, or on an empty spot, a double click opens nothing.
    Strumento(Strumento::Rettangolo);
    QTest::mouseDClick(tela, Qt::LeftButton, Qt::NoModifier, {62, 42});
    Strumento(Strumento::Seleziona);
    DoppioClic(tela, {200, 100});
    EXPECT_EQ(aperture, 0);

    // Annulla leaves the object as it was.
    Rispondi("", "");
    DoppioClic(tela, {62, 42});
    EXPECT_EQ(aperture, 1);
    EXPECT_EQ(aperto.testoIniziale, "AB");
    EXPECT_EQ(aperto.dimensione, "D11");
    EXPECT_EQ(Box(Ogg(1)), "AB 12x8 D11");

    // OK: the new text and size; language 2 keeps its text, re-sized.
    Rispondi("NEW TEXT", "D21");
    DoppioClic(tela, {62, 42});
    EXPECT_EQ(Box(Ogg(1)), "NEW TEXT 96x8 D21");
    EXPECT_EQ(Ogg(1, 2).Car + " " + Ogg(1, 2).Attr, "CD 24");
    EXPECT_EQ(f.OggettoSelezionato(), 1);
    EXPECT_TRUE(doc->Modificato());

    const progetto::ProfiloTerminale profilo = test::ProfiloMono240("MATRIX");
    const progetto::EsitoLettura r =
        progetto::LeggiProgetto(progetto::ScriviProgetto(p, profilo), [&](const std::string&, progetto::ProfiloTerminale& t) {
            t = profilo;
            return true;
        });
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    EXPECT_EQ(Box(r.modello.Lingue[1].Pagine[1].FunzioniGrafiche[1]), "NEW TEXT 96x8 D21");
    const std::string byte = ByteCompilati(r.modello, compile::TipoElemento::Pagina);
    EXPECT_NE(byte.find("NEW TEXT"), std::string::npos);
    EXPECT_EQ(byte.find("AB"), std::string::npos);
}

TEST_F(DoubleClickTest, APressOnATextsHandleInThePageEditorIsIgnored) {
    PressioneSullaManigliaDiUnTesto<FinestraGrafica>(&progetto::Lingua::Pagine);
}

TEST_F(DoubleClickTest, APressOnATextsHandleInTheAlarmEditorIsIgnored) {
    PressioneSullaManigliaDiUnTesto<frmAllarmiGraph>(&progetto::Lingua::PagineAllarmi);
}

TEST_F(DoubleClickTest, AnEditedPageTextHidesItsHandles) {
    TestoModificatoNascondeLeManiglie<FinestraGrafica>(&progetto::Lingua::Pagine);
}

TEST_F(DoubleClickTest, AnEditedAlarmTextHidesItsHandles) {
    TestoModificatoNascondeLeManiglie<frmAllarmiGraph>(&progetto::Lingua::PagineAllarmi);
}

TEST_F(DoubleClickTest, ColourTextThroughTheRealDialogAndPictureReplaced) {
    Display("YES");
    // The text tool keeps the font and ink picked in the dialog.
    sessione.dialoghi.Testo = [](DatiInput& d) {
        d.testoRisultato = "WW";
        d.colori[0] = 0xFF;
        d.font = 1;
    };
    FinestraGrafica f(*doc, sessione);
    f.show();
    QWidget* tela = f.Tela();
    Strumento(Strumento::Testo);
    Trascina(tela, {12, 16}, {40, 30});
    ASSERT_EQ(Ub(p.Lingue[1].Pagine[1].FunzioniGrafiche), 1);
    EXPECT_EQ(Ogg(1).ForeColor + " " + std::to_string(Ogg(1).Font), "255 1");
    EXPECT_EQ(Box(Ogg(1)), "WW 24x19 D11");

    // A double click opens the real dialog on the object's text, colours and font; OK stores them.
    sessione.dialoghi.Testo = nullptr;
    Strumento(Strumento::Seleziona);
    test::AllaProssimaModale([](QWidget* w) {
        EXPECT_EQ(w->objectName().toStdString(), "frmInput");
        auto* testo = w->findChild<QLineEdit*>("txtInput");
        auto* font = w->findChild<QComboBox*>("cmbFont");
        ASSERT_TRUE(testo && font);
        EXPECT_EQ(testo->text().toStdString(), "WW");
        EXPECT_EQ(font->currentIndex(), 1);
        testo->setText("W");
        font->setCurrentIndex(0);
        emit font->activated(0);
        w->findChild<QPushButton*>("cmdInput_1")->click();
    });
    DoppioClic(tela, {14, 18});
    EXPECT_EQ(Box(Ogg(1)), "W 6x8 D11");
    EXPECT_EQ(Ogg(1).ForeColor + " " + std::to_string(Ogg(1).Font), "255 0");

    // An image takes the new picture's size in whole cells; a cancelled choice changes nothing.
    const int n = AggiungiOggetto(p, 1);
    doc->Esegui([n](progetto::ModelloProgetto& m) {
        auto& o = m.Lingue[1].Pagine[1].FunzioniGrafiche[size_t(n)];
        o.Tipo = "IMAGE", o.X = "120", o.Y = "60", o.Attr = "6", o.Attr2 = "8", o.Modo = "DEL";
    });
    f.Ridisegna();
    sessione.dialoghi.Immagine = [](progetto::Pixel&) { return false; };
    DoppioClic(tela, {122, 62});
    EXPECT_EQ(Ogg(n).Attr + "x" + Ogg(n).Attr2, "6x8");
    sessione.dialoghi.Immagine = [](progetto::Pixel& img) {
        img = progetto::Pixel{25, 9, std::vector<int32_t>(225, 0xFF)};
        return true;
    };
    DoppioClic(tela, {122, 62});
    EXPECT_EQ(Ogg(n).Attr + "x" + Ogg(n).Attr2 + " " + Ogg(n).X + "," + Ogg(n).Y, "30x16 120,60");
    EXPECT_EQ(Ogg(n).Attr3, std::to_string(p.RegistroImmagini.size() - 1));

    // A picture wider than the display is cut to it, as when it is placed with the picture tool.
    sessione.dialoghi.Immagine = [](progetto::Pixel& img) {
        img = progetto::Pixel{300, 9, std::vector<int32_t>(300 * 9, 0xFF)};
        return true;
    };
    DoppioClic(tela, {122, 62});
    EXPECT_EQ(Ogg(n).Attr + "x" + Ogg(n).Attr2, "240x16");
    EXPECT_TRUE(p.RegistroImmagini.at(std::stoul(Ogg(n).Attr3)) ==
                progetto::CreaStringaImmagine(progetto::Pixel{240, 9, std::vector<int32_t>(240 * 9, 0xFF)}, true));
}

// Annulla in the real dialog after a font and a colour were picked leaves the object as it was: its
// text, font, colours and box in every language.
TEST_F(DoubleClickTest, AnnullaAfterAFontAndAColourWerePickedLeavesTheObject) {
    Display("YES");
    sessione.dialoghi.Testo = [](DatiInput& d) { d.testoRisultato = "WWWWWW"; };
    FinestraGrafica f(*doc, sessione);
    f.show();
    QWidget* tela = f.Tela();
    Strumento(Strumento::Testo);
    Trascina(tela, {12, 16}, {40, 30});
    ASSERT_EQ(Ub(p.Lingue[1].Pagine[1].FunzioniGrafiche), 1);
    ASSERT_EQ(Ogg(1).Car, "WWWWWW");
    const auto prima = p.Lingue;
    const bool modificato = doc->Modificato();

    sessione.dialoghi.Testo = nullptr;
    Strumento(Strumento::Seleziona);
    bool scelto = false;
    test::AllaProssimaModale([&scelto](QWidget* w) {
        auto* font = w->findChild<QComboBox*>("cmbFont");
        ASSERT_NE(font, nullptr);
        font->setCurrentIndex(1);
        emit font->activated(1);
        test::AllaProssimaModale([](QWidget* colori) { static_cast<QDialog*>(colori)->accept(); });
        if (auto* fore = w->findChild<QPushButton*>("cmdForeColor")) fore->click();
        scelto = true;
        w->findChild<QPushButton*>("cmdInput_0")->click();
    });
    DoppioClic(tela, {14, 18});
    ASSERT_TRUE(scelto);
    EXPECT_EQ(p.Lingue, prima);
    EXPECT_EQ(Box(Ogg(1)), Box(prima[1].Pagine[1].FunzioniGrafiche[1]));
    EXPECT_EQ(doc->Modificato(), modificato);
}

TEST_F(DoubleClickTest, AlarmTextEditedAndCompiled) {
    frmAllarmiGraph f(*doc, sessione);
    f.show();
    QWidget* tela = f.Tela();
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {50, 50});  // hands the palette to alarms
    Strumento(Strumento::Testo);
    Trascina(tela, {24, 24}, {60, 30});
    Strumento(Strumento::RettangoloPieno);
    Trascina(tela, {100, 60}, {140, 90});
    ASSERT_EQ(Ub(p.Lingue[1].PagineAllarmi[1].FunzioniGrafiche), 2);
    aperture = 0;

    // A rectangle has nothing to edit.
    Strumento(Strumento::Seleziona);
    DoppioClic(tela, {110, 70});
    EXPECT_EQ(aperture, 0);

    // A long text is cut at the area's right edge (230) in every language.
    Rispondi("OVERHEATING IN THE SECOND OVEN", "D11");
    DoppioClic(tela, {26, 26});
    EXPECT_EQ(aperture, 1);
    EXPECT_EQ(aperto.testoIniziale, "AB");
    EXPECT_EQ(Box(OggAllarme(1)), "OVERHEATING IN THE SECOND OVEN 180x8 D11");
    Rispondi("OVERHEATING IN THE SECOND OVEN AND THE THIRD", "D11");
    DoppioClic(tela, {26, 26});
    EXPECT_EQ(Box(OggAllarme(1)), "OVERHEATING IN THE SECOND OVEN AND 204x8 D11");
    EXPECT_EQ(OggAllarme(1, 2).Attr, "12");
    EXPECT_EQ(f.OggettoSelezionato(), 1);

    const std::string byte = ByteCompilati(p, compile::TipoElemento::AllarmeGrafico);
    EXPECT_NE(byte.find("OVEN AND"), std::string::npos);
}

// On a colour display too, a double click on an alarm's shape leaves its record as it was.
TEST_F(DoubleClickTest, AnAlarmShapeIsLeftAsItWasOnAColourDisplay) {
    Display("Yes");
    frmAllarmiGraph f(*doc, sessione);
    f.show();
    QWidget* tela = f.Tela();
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {50, 50});
    Strumento(Strumento::RettangoloPieno);
    Trascina(tela, {100, 60}, {140, 90});
    ASSERT_NO_FATAL_FAILURE(SenzaTerzoEQuartoColore());
    const FunzioneGrafica prima = OggAllarme(1);
    Strumento(Strumento::Seleziona);
    DoppioClic(tela, {110, 70});
    EXPECT_EQ(aperture, 0);
    EXPECT_EQ(OggAllarme(1).ThirdColor, prima.ThirdColor);
    EXPECT_EQ(OggAllarme(1).FourthColor, prima.FourthColor);
    EXPECT_FALSE(doc->Modificato());
}

// A text whose third and fourth colours were never set is opened and cancelled: nothing is written.
TEST_F(DoubleClickTest, AnAlarmTextCancelledIsLeftAsItWasOnAColourDisplay) {
    Display("Yes");
    frmAllarmiGraph f(*doc, sessione);
    f.show();
    QWidget* tela = f.Tela();
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {50, 50});
    Rispondi("AB", "D11");
    Strumento(Strumento::Testo);
    Trascina(tela, {24, 24}, {60, 30});
    ASSERT_NO_FATAL_FAILURE(SenzaTerzoEQuartoColore());
    const auto prima = p.Lingue;
    Rispondi("", "");
    aperture = 0;
    Strumento(Strumento::Seleziona);
    DoppioClic(tela, {26, 26});
    EXPECT_EQ(aperture, 1);
    EXPECT_EQ(OggAllarme(1).ThirdColor + "|" + OggAllarme(1).FourthColor, "|");
    EXPECT_EQ(p.Lingue, prima);
    EXPECT_FALSE(doc->Modificato());
}

TEST_F(DoubleClickTest, FileThatIsNoPictureLeavesTheImageAndIsReported) {
    FinestraGrafica f(*doc, sessione);
    f.show();
    const int n = OggettoImmagine();
    f.Ridisegna();
    const std::filesystem::path falso = home.path() / "note.bmp";
    test::WriteFileBytes(falso, "not a picture");
    const size_t immagini = p.RegistroImmagini.size();
    Strumento(Strumento::Seleziona);
    test::AllaProssimaModale([falso](QWidget* w) { test::ScegliFile(w, falso); });
    DoppioClic(f.Tela(), {32, 22});
    // Says what is wrong and with which file, not that the file was not found.
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{9825});
    EXPECT_NE(messaggi.messaggi[0].testo.find(falso.string()), std::string::npos) << messaggi.messaggi[0].testo;
    EXPECT_EQ(Ogg(n).Attr + "x" + Ogg(n).Attr2 + " " + Ogg(n).Attr3, "6x8 1");
    EXPECT_EQ(p.RegistroImmagini.size(), immagini);
}

// Counts the wait windows shown.
struct SpiaAttesa : QObject {
    int mostrate = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->objectName() == "frmWait") ++mostrate;
        return false;
    }
};

// A picture is chosen through the shared bitmap dialog: its title and filter, opened in the remembered
// folder, which the choice then moves to; a cancelled dialog keeps the folder and the object.
TEST_F(DoubleClickTest, PictureIsChosenInTheSharedBitmapDialog) {
    FinestraGrafica f(*doc, sessione);
    f.show();
    const int n = OggettoImmagine();
    f.Ridisegna();
    const std::filesystem::path prima = home.path() / "prima", cartella = home.path() / "figure";
    std::filesystem::create_directories(prima);
    std::filesystem::create_directories(cartella);
    platform::SaveSetting("Generale", "PathBmp", prima.string());
    const std::filesystem::path bmp = cartella / "logo.bmp";
    const std::vector<uint8_t> dati = ScriviBitmap(progetto::Pixel{7, 9, std::vector<int32_t>(63, 0)});
    test::WriteFileBytes(bmp, std::string(dati.begin(), dati.end()));
    Strumento(Strumento::Seleziona);

    std::string titolo, filtro, iniziale;
    test::AllaProssimaModale([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        titolo = d->windowTitle().toStdString();
        filtro = d->nameFilters().join("|").toStdString();
        iniziale = d->directory().absolutePath().toStdString();
        d->reject();
    });
    DoppioClic(f.Tela(), {32, 22});
    EXPECT_EQ(titolo, comune::ui::TestoUi(225).toStdString());
    EXPECT_EQ(filtro, comune::ui::TestoUi(988).toStdString() + " (*.bmp)");
    EXPECT_EQ(iniziale, prima.string());
    EXPECT_EQ(platform::GetSetting("Generale", "PathBmp"), prima.string());
    EXPECT_EQ(Ogg(n).Attr + "x" + Ogg(n).Attr2 + " " + Ogg(n).Attr3, "6x8 1");

    // The picture is encoded under the wait window, which closes when the string is made.
    SpiaAttesa spia;
    qApp->installEventFilter(&spia);
    test::AllaProssimaModale([bmp](QWidget* w) { test::ScegliFile(w, bmp); });
    DoppioClic(f.Tela(), {32, 22});
    qApp->removeEventFilter(&spia);
    EXPECT_EQ(spia.mostrate, 1);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), "frmWait");
    EXPECT_EQ(platform::GetSetting("Generale", "PathBmp"), cartella.string());
    EXPECT_EQ(Ogg(n).Attr + "x" + Ogg(n).Attr2, "12x16");
    EXPECT_EQ(p.RegistroImmagini[size_t(std::stoi(Ogg(n).Attr3))].substr(0, 10), "0000700009");
}


TEST_F(DoubleClickTest, MenuEditorOpensUnderTheWaitWindow) {
    SpiaAttesa spia;
    qApp->installEventFilter(&spia);
    {
        frmMenuGraph m(TerminaleMenu{}, "[Macro]\r\nMAC_NULL=NONE,0,0,0,0\r\n", true, StatoMenu{}, nullptr, nullptr, 0, 0);
        EXPECT_EQ(spia.mostrate, 1);
        for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->objectName() == "frmWait" && w->isVisible());
    }
    qApp->removeEventFilter(&spia);
}

}  // namespace
}  // namespace parvela::grafico::ui
