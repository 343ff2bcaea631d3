// Printing from the main window and from the ladder window onto a PDF file, read back with the
// PDF tools.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QProcess>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QDate>
#include <QLocale>

#include <cctype>
#include <csignal>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <sys/resource.h>
#include <sstream>

#include "common/IdComando.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "common/ui/Dialoghi.h"
#include "graphic/SessioneBanco.h"
#include "graphic/SessioneGrafica.h"
#include "ladder/StatoLadder.h"
#include "ladder/ui/DialoghiLadderQt.h"
#include "ladder/ui/frmPrincipale.h"
#include "platform/EventPump.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "print/ui/ComandiStampa.h"
#include "print/ui/SuperficieQt.h"
#include "print/ui/frmPrint.h"
#include "print/ui/SuperficieQt.h"
#include "project/ui/DocumentoQt.h"
#include "support/Modali.h"
#include "support/BancoPrincipale.h"
#include "support/TempFolder.h"
#include "support/DiscoPieno.h"
#include "BancoStampa.h"
#include "ladder/ReteDiProva.h"

namespace parvela::stampa::ui {
namespace {

namespace fs = std::filesystem;

// The share of dark pixels in a rendered sheet.
double Inchiostro(const fs::path& png) {
    const QImage i(QString::fromStdString(png.string()));
    if (i.isNull()) return 0;
    long scuri = 0;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            if (qGray(i.pixel(x, y)) < 128) ++scuri;
    return double(scuri) / (double(i.width()) * i.height());
}

using PrintingToPdf = BancoStampa;

// Today as the system writes it short: the form of every date a printout carries.
std::string DataBreve() { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString(); }

TEST_F(PrintingToPdf, ATextProjectComesOutWithItsSectionsAndTheEditorsAsTheyWere) {
    Apri("text_nue780.vrl");
    main->Operazioni().progetto.selezionaPagina(2);
    ASSERT_EQ(Documento().Sessione().PaginaCorrente, 2);
    const bool modificato = Documento().Modificato();
    const auto lingue = Documento().Modello().Lingue;
    ASSERT_TRUE(main->Azione("mnuStampa")->isEnabled());
    Scegli();
    main->Azione("mnuStampa")->trigger();
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{124});
    ASSERT_TRUE(fs::exists(pdf));
    // "Printing done!" says where the PDF went.
    EXPECT_EQ(messaggi.messaggi.back().testo, "Printing done!\nFile written: " + pdf.string());

    const std::string t = Testo();
    const size_t intestazione = t.find("text_nue780.vrl Pag. 0 ");
    ASSERT_NE(intestazione, std::string::npos) << t;
    EXPECT_EQ(t.rfind("File: /", intestazione), t.find("File: /"));
    const std::string stelle(20, '*');
    const std::vector<std::string> ordine = {"Project: ", stelle + " Language 1 Italiano", stelle + " Pagina 0; Italiano",
                                             "Id Num Var Address", stelle + " 100 Italiano", stelle + " Language 2 English",
                                             "String Variables", "Bit String Variables"};
    size_t dove = 0;
    for (const std::string& s : ordine) {
        SCOPED_TRACE(s);
        const size_t i = t.find(s, dove);
        ASSERT_NE(i, std::string::npos) << t;
        dove = i;
    }
    // The page pictures are on the sheets, not just the headings.
    EXPECT_GT(Inchiostro(Rendi(1)), 0.005);
    EXPECT_EQ(Documento().Sessione().PaginaCorrente, 2);
    EXPECT_EQ(Documento().Sessione().LinguaCorrente, 1);
    // Printing is no edit.
    EXPECT_EQ(Documento().Modificato(), modificato);
    for (size_t l = 1; l < lingue.size(); ++l) EXPECT_TRUE(Documento().Modello().Lingue[l].Pagine == lingue[l].Pagine);
    QLabel* pannello = main->Pannello(9);
    ASSERT_NE(pannello, nullptr);
    EXPECT_FALSE(pannello->isVisible());
}

TEST_F(PrintingToPdf, AGraphicProjectPrintsAtZoomOneAndPutsTheZoomAndToolWindowsBack) {
    Apri("touch_hor610.vrl");
    auto& strumenti = test::SessioneDi(*main).strumenti;
    strumenti.FattoreZoom = 4;
    strumenti.Notifica();
    main->Operazioni().progetto.cambiaLingua(2);
    auto* tool = main->findChild<QMdiSubWindow*>("frmToolWindow");
    ASSERT_NE(tool, nullptr);
    const QPoint posto = tool->pos();
    // The palette and the property window stay where they are while the printout runs: the
    // captures render the editor itself, whatever stands over it.
    struct Mosse : QObject {
        int mosse = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Move && platform::OperazioneLunga::StampaInCorso()) ++mosse;
            return false;
        }
    } mosse;
    tool->installEventFilter(&mosse);
    QWidget* proprieta = main->findChild<QWidget*>("frmProprieta");
    while (proprieta && !qobject_cast<QMdiSubWindow*>(proprieta)) proprieta = proprieta->parentWidget();
    ASSERT_NE(proprieta, nullptr);
    proprieta->installEventFilter(&mosse);
    Scegli();
    main->Azione("mnuStampa")->trigger();
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{124});
    // The completion message of a graphic printout comes from the print command, naming the PDF.
    EXPECT_EQ(messaggi.messaggi.back().testo, "Printing done!\nFile written: " + pdf.string());
    EXPECT_EQ(mosse.mosse, 0);
    const std::string t = Testo();
    EXPECT_NE(t.find(std::string(20, '*') + " Pagina 0; English"), std::string::npos) << t;
    EXPECT_NE(t.find(std::string(20, '*') + " Allarme 0 English"), std::string::npos) << t;
    // The touch key that opens page 2 is in the key-macro table of page 1.
    EXPECT_NE(t.find("MAC_PAGE"), std::string::npos) << t;
    EXPECT_GT(Inchiostro(Rendi(1)), 0.005);
    EXPECT_EQ(strumenti.FattoreZoom, 4);
    EXPECT_EQ(tool->pos(), posto);
    EXPECT_EQ(Documento().Sessione().LinguaCorrente, 2);
}

// The page editor as the user left it, active as it is once the project is open: the same size and
// the same part of the page in view after a graphic printout, also after a zoom, a size of the
// user's and a scroll (the printout draws at zoom 1 and puts the zoom back).
TEST_F(PrintingToPdf, TheGraphicPageEditorKeepsItsSizeAndViewAfterAPrintout) {
    Apri("touch_hor610.vrl");
    auto* editor = main->findChild<QMdiSubWindow*>(QString::fromStdString(main->Finestra(comune::RuoloFinestra::Pagine)));
    ASSERT_NE(editor, nullptr);
    auto* vista = editor->findChild<QScrollArea*>();
    ASSERT_NE(vista, nullptr);
    auto* zoom = main->findChild<QComboBox*>("cmbZoom");
    ASSERT_NE(zoom, nullptr);
    struct Strada {
        const char* nome;
        std::function<void()> lascia;
    };
    const Strada strade[] = {
        {"as opened", [] {}},
        {"x4, made smaller and scrolled", [&] {
             zoom->setCurrentIndex(zoom->findData(4));
             emit zoom->activated(zoom->currentIndex());
             QApplication::processEvents();
             editor->resize(400, 300);
             QApplication::processEvents();
             vista->horizontalScrollBar()->setValue(300);
             vista->verticalScrollBar()->setValue(200);
         }},
    };
    for (const Strada& s : strade) {
        SCOPED_TRACE(s.nome);
        s.lascia();
        const QSize misura = editor->size();
        const QPoint vista0(vista->horizontalScrollBar()->value(), vista->verticalScrollBar()->value());
        fs::remove(pdf);
        messaggi.messaggi.clear();
        Scegli();
        main->Azione("mnuStampa")->trigger();
        ASSERT_EQ(messaggi.Numeri(), std::vector<int>{124});
        QApplication::processEvents();
        EXPECT_EQ(editor->size(), misura);
        EXPECT_FALSE(editor->isMinimized());
        EXPECT_EQ(QPoint(vista->horizontalScrollBar()->value(), vista->verticalScrollBar()->value()), vista0);
    }
}

// The mean difference of two pictures of one size, per colour channel (0-255); 255 for two sizes.
double Distanza(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return 255;
    double somma = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            somma += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return somma / (3.0 * a.width() * a.height());
}

// Each page's picture is that page as its editor shows it once the user has chosen it, not the
// page before it or the first one (the walk has the editor alone draw each page). The PDF holds
// the pictures compressed with loss: each is nearest to its own page. For every display kind: a
// text editor's picture is its window, a graphic one's its canvas, monochrome or in colour.
class PagePictures : public BancoStampa, public ::testing::WithParamInterface<const char*> {};

TEST_P(PagePictures, EachPagePictureIsThatPageAsItsEditorShowsIt) {
    Apri(GetParam());
    const int pagine = progetto::Ub(Documento().Modello().Lingue[1].Pagine);
    ASSERT_GE(pagine, 2);
    ASSERT_EQ(Documento().Sessione().LinguaCorrente, 1);
    Scegli([](frmPrint& d) {
        for (int i : {3, 9}) d.chkPrint[size_t(i)]->setChecked(false);  // the pages alone, language 1 first
    });
    main->Azione("mnuStampa")->trigger();
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{124});
    Uscita("pdfimages -png '" + pdf.string() + "' '" + (cartella / "img").string() + "'");
    auto* editor = main->findChild<QMdiSubWindow*>(QString::fromStdString(main->Finestra(comune::RuoloFinestra::Pagine)));
    ASSERT_NE(editor, nullptr);
    const bool grafico = comune::Maiuscolo(Documento().Terminale().ConfigurazioneTerminale.Display) == "GRAPHIC";
    QWidget* tela = grafico ? editor->findChild<QWidget*>("picDisplay") : nullptr;
    ASSERT_EQ(tela != nullptr, grafico);
    std::vector<QImage> stampate, mostrate;
    for (int n = 1; n <= pagine; ++n) {
        char nome[32];
        std::snprintf(nome, sizeof nome, "img-%03d.png", n - 1);
        stampate.emplace_back(QString::fromStdString((cartella / nome).string()));
        ASSERT_FALSE(stampate.back().isNull()) << nome;
        main->Operazioni().progetto.selezionaPagina(n);
        QApplication::processEvents();
        // What the printout takes: the canvas, or the text editor's window black on white.
        mostrate.push_back(grafico ? tela->grab().toImage().convertToFormat(QImage::Format_RGB32)
                                   : CreaImmagineDaForm(editor).convertToFormat(QImage::Format_RGB32));
    }
    ASSERT_GT(Distanza(mostrate[0], mostrate[1]), 1.0) << "the pages look alike: nothing to tell apart";
    for (int n = 0; n < pagine; ++n) {
        ASSERT_EQ(stampate[size_t(n)].size(), mostrate[size_t(n)].size());
        for (int m = 0; m < pagine; ++m) {
            if (m == n) continue;
            EXPECT_LT(Distanza(stampate[size_t(n)], mostrate[size_t(n)]), Distanza(stampate[size_t(n)], mostrate[size_t(m)]))
                << n << " " << m;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDisplayKind, PagePictures,
                         ::testing::Values("text_nue780.vrl", "graphic_mono_ho610.vrl", "graphic_colour_qo721.vrl",
                                           "touch_hor610.vrl"));

// The options sheet is the options window's picture: the window at least as wide as its captions
// in the interface language need (its layout's minimum), even where the screen (800 pixels here) is
// narrower than that.
TEST_F(PrintingToPdf, TheOptionsSheetShowsEveryCaptionWhole) {
    Apri("plc_ladder_hov610.vrl");
    // English, and Polish, whose captions are longer.
    for (const char* lingua : {"mnuLingua_1", "mnuLingua_2"}) {
        SCOPED_TRACE(lingua);
        main->Azione(lingua)->trigger();
        fs::remove(pdf);
        messaggi.messaggi.clear();
        Scegli();
        main->Azione("mnuStampa")->trigger();
        ASSERT_EQ(messaggi.Numeri(), std::vector<int>{124});
        QWidget* opzioni = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == "frmOpzioniPrg") opzioni = w;
        ASSERT_NE(opzioni, nullptr);
        // Kept for its next opening, it is the main window's again once the walk has ended.
        EXPECT_EQ(opzioni->parent(), main.get());
        EXPECT_FALSE(opzioni->isVisible());
        ASSERT_GT(opzioni->minimumSizeHint().width(), 808) << "the window fits the screen: nothing to show";
        // The first picture of the PDF is the options window, with its 4-pixel margin.
        std::istringstream lista(Uscita("pdfimages -list '" + pdf.string() + "' 2>/dev/null"));
        std::string riga;
        std::getline(lista, riga), std::getline(lista, riga);
        int pagina = 0, numero = 0, larghezza = 0;
        std::string tipo;
        ASSERT_TRUE(lista >> pagina >> numero >> tipo >> larghezza) << Uscita("pdfimages -list '" + pdf.string() + "'");
        EXPECT_GE(larghezza, opzioni->minimumSizeHint().width());
    }
    main->Azione("mnuLingua_1")->trigger();
}

// After a zoom the pictures are the editors as at zoom 1: the same size as when no zoom was ever
// set, not the large window the zoom made with the canvas in a corner.
TEST_F(PrintingToPdf, PicturesAfterAZoomAreTheSizeOfZoomOne) {
    Apri("touch_hor610.vrl");
    const auto immagini = [this] {
        std::string r;
        std::istringstream righe(Uscita("pdfimages -list '" + pdf.string() + "' 2>/dev/null"));
        std::string riga;
        for (int n = 0; std::getline(righe, riga); ++n) {
            std::istringstream campi(riga);
            std::string pagina, numero, tipo, larghezza, altezza;
            if (n >= 2 && campi >> pagina >> numero >> tipo >> larghezza >> altezza) r += larghezza + "x" + altezza + " ";
        }
        return r;
    };
    Scegli();
    main->Azione("mnuStampa")->trigger();
    const std::string allo1 = immagini();
    ASSERT_FALSE(allo1.empty());
    fs::remove(pdf);
    // Chosen in the palette's list, as a user does: the editors' windows grow with it.
    auto* zoom = main->findChild<QComboBox*>("cmbZoom");
    ASSERT_NE(zoom, nullptr);
    zoom->setCurrentIndex(zoom->findData(4));
    emit zoom->activated(zoom->currentIndex());
    QApplication::processEvents();
    Scegli();
    main->Azione("mnuStampa")->trigger();
    EXPECT_EQ(immagini(), allo1);
    EXPECT_EQ(test::SessioneDi(*main).strumenti.FattoreZoom, 4);
}

// The page and alarm pictures are the canvas at zoom 1, nothing of its window, however the user left
// the editors: maximised, made larger by hand, at x2 or x4.
TEST_F(PrintingToPdf, PageAndAlarmPicturesAreTheCanvasAtZoomOneHoweverTheEditorsWereLeft) {
    Apri("touch_hor610.vrl");
    using comune::RuoloFinestra;
    auto editore = [&](RuoloFinestra r) {
        return main->findChild<QMdiSubWindow*>(QString::fromStdString(main->Finestra(r)));
    };
    QMdiSubWindow* pagine = editore(RuoloFinestra::Pagine);
    QMdiSubWindow* allarmi = editore(RuoloFinestra::Allarmi);
    ASSERT_TRUE(pagine && allarmi);
    auto* zoom = main->findChild<QComboBox*>("cmbZoom");
    ASSERT_NE(zoom, nullptr);
    auto scegliZoom = [&](int z) {
        zoom->setCurrentIndex(zoom->findData(z));
        emit zoom->activated(zoom->currentIndex());
        QApplication::processEvents();
    };
    const QSize tela = pagine->findChild<QWidget*>("picDisplay")->size();
    // The pictures of the pages, then of the alarms; the sizes of the PDF's pictures.
    auto dimensioni = [this] {
        std::vector<std::string> r;
        std::istringstream righe(Uscita("pdfimages -list '" + pdf.string() + "' 2>/dev/null"));
        std::string riga;
        for (int n = 0; std::getline(righe, riga); ++n) {
            std::istringstream campi(riga);
            std::string pagina, numero, tipo, larghezza, altezza;
            if (n >= 2 && campi >> pagina >> numero >> tipo >> larghezza >> altezza) r.push_back(larghezza + "x" + altezza);
        }
        return r;
    };
    const std::string atteso = std::to_string(tela.width()) + "x" + std::to_string(tela.height());
    struct Strada {
        const char* nome;
        std::function<void()> lascia;
    };
    const Strada strade[] = {
        {"page editor maximised", [&] { pagine->showMaximized(); }},
        {"alarm editor maximised", [&] { allarmi->showMaximized(); }},
        {"editors made larger", [&] { for (QMdiSubWindow* w : {pagine, allarmi}) w->resize(w->size() + QSize(300, 200)); }},
        {"left large after x8 and back at x1", [&] { scegliZoom(8); scegliZoom(1); }},
        {"x2, page editor maximised", [&] { scegliZoom(2); pagine->showMaximized(); }},
        {"x4", [&] { scegliZoom(4); }},
    };
    for (const Strada& s : strade) {
        SCOPED_TRACE(s.nome);
        s.lascia();
        QApplication::processEvents();
        fs::remove(pdf);
        Scegli([](frmPrint& d) {
            for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 10}) d.chkPrint[size_t(i)]->setChecked(false);  // pages and alarms alone
        });
        main->Azione("mnuStampa")->trigger();
        ASSERT_EQ(messaggi.Numeri().back(), 124);
        const std::vector<std::string> viste = dimensioni();
        ASSERT_FALSE(viste.empty());
        for (size_t i = 0; i < viste.size(); ++i) EXPECT_EQ(viste[i], atteso) << "picture " << i;
        for (QMdiSubWindow* w : {pagine, allarmi}) w->showNormal();
        scegliZoom(1);
    }
}

TEST_F(PrintingToPdf, APrinterThatCannotOpenReportsAndLeavesTheProjectAsItWas) {
    Apri("graphic_mono_ho610.vrl");
    pdf = cartella / "no/such/folder/stampa.pdf";
    auto& strumenti = test::SessioneDi(*main).strumenti;
    strumenti.FattoreZoom = 2;
    Scegli();
    messaggi.risposte = {platform::Risposta::Ok};
    main->Azione("mnuStampa")->trigger();
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo.rfind("Error ", 0), 0u) << messaggi.messaggi[0].testo;
    EXPECT_EQ(messaggi.messaggi[0].stile & platform::Stile::MascheraIcona, platform::Stile::Critical);
    EXPECT_EQ(strumenti.FattoreZoom, 2);
    EXPECT_FALSE(fs::exists(pdf));
}

// A PDF the disk does not take whole (writes past a file-size limit fail, as on a full disk) is no
// printout: the error is said, "Printing done!" is not, and no PDF is left.
TEST_F(PrintingToPdf, APdfNotWrittenWholeIsAFailure) {
    Apri("text_nue780.vrl");
    Scegli();
    messaggi.risposte = {platform::Risposta::Ok};
    parvela::test::DiscoPieno pieno(4096);
    ASSERT_TRUE(pieno.Attivo());
    main->Azione("mnuStampa")->trigger();
    pieno.Togli();
    ASSERT_EQ(messaggi.messaggi.size(), 1u) << messaggi.messaggi.back().testo;
    EXPECT_EQ(messaggi.messaggi[0].testo.rfind("Error ", 0), 0u) << messaggi.messaggi[0].testo;
    EXPECT_NE(messaggi.messaggi[0].testo.find("PDF"), std::string::npos) << messaggi.messaggi[0].testo;
    EXPECT_FALSE(fs::exists(pdf));

    // A device that takes no byte (a full disk's answer to every write) fails the same way.
    pdf = "/dev/full";
    Scegli();
    messaggi.messaggi.clear();
    messaggi.risposte = {platform::Risposta::Ok};
    main->Azione("mnuStampa")->trigger();
    ASSERT_EQ(messaggi.messaggi.size(), 1u) << messaggi.messaggi.back().testo;
    EXPECT_EQ(messaggi.messaggi[0].testo.rfind("Error ", 0), 0u) << messaggi.messaggi[0].testo;
    EXPECT_TRUE(fs::exists("/dev/full")) << "a device is never removed";
}

// The print progress window of the main window, once the printout has made it.
comune::ui::frmProgress* FinestraProgresso(QWidget& main) {
    return main.findChild<comune::ui::frmProgress*>("frmProgressStampa");
}

// The sheet a progress window names ("Sheet 3": 3), 0 for none.
int FoglioDi(const comune::ui::frmProgress& f) {
    const QString t = f.lblInfo1[1]->text();
    return t.startsWith("Sheet ") ? t.mid(6).toInt() : 0;
}

// A selection that, once the printout runs, presses its progress window's Cancel as the second sheet
// is being written; `premuto` tells that it did.
std::function<void(frmPrint&)> AnnullaDalSecondoFoglio(QWidget& main, bool& premuto) {
    return [&main, &premuto](frmPrint&) {
        QTimer::singleShot(0, [&main, &premuto] {
            auto* f = FinestraProgresso(main);
            ASSERT_NE(f, nullptr);
            QObject::connect(f->pBar1, &QProgressBar::valueChanged, f, [&premuto, f] {
                if (premuto || FoglioDi(*f) < 2) return;
                premuto = true;
                f->cmdAnnulla->click();
            });
        });
    };
}

// The progress window counts the sheets one by one as they are written, its bar runs to the last
// picture, and it is gone when the printout has ended.
TEST_F(PrintingToPdf, TheProgressWindowCountsTheSheets) {
    Apri("text_nue780.vrl");
    std::vector<int> fogli;
    int barra = -1, massimo = -1;
    Scegli([&](frmPrint&) {
        // The window exists once the printout has begun: its first events hook onto it.
        QTimer::singleShot(0, [&] {
            auto* f = FinestraProgresso(*main);
            ASSERT_NE(f, nullptr);
            QObject::connect(f->pBar1, &QProgressBar::valueChanged, f, [&, f](int v) {
                barra = v, massimo = f->pBar1->maximum();
                if (fogli.empty() || fogli.back() != FoglioDi(*f)) fogli.push_back(FoglioDi(*f));
                EXPECT_TRUE(f->isVisible());
                EXPECT_EQ(f->lblInfo1[0]->text(), "PRINTING! WAIT PLEASE...");
            });
        });
    });
    main->Azione("mnuStampa")->trigger();
    ASSERT_TRUE(fs::exists(pdf));
    const std::string info = Uscita("pdfinfo '" + pdf.string() + "'");
    const auto p = info.find("Pages:");
    ASSERT_NE(p, std::string::npos);
    const int pagine = std::stoi(info.substr(p + 6));
    ASSERT_GE(pagine, 2);
    EXPECT_EQ(barra, massimo);
    ASSERT_GE(fogli.size(), 2u);
    EXPECT_EQ(fogli.front(), 1);
    for (size_t i = 1; i < fogli.size(); ++i) EXPECT_EQ(fogli[i], fogli[i - 1] + 1);
    EXPECT_LE(fogli.back(), pagine);
    EXPECT_EQ(FinestraProgresso(*main), nullptr);
}

// Cancel pressed once the second sheet is written drops the job: no PDF, no message, and the
// project, its page and language as they were.
TEST_F(PrintingToPdf, CancelLeavesNoFileAndTheProjectAsItWas) {
    Apri("text_nue780.vrl");
    main->Operazioni().progetto.selezionaPagina(2);
    const auto prima = Documento().Modello().Lingue;
    const bool modificato = Documento().Modificato();
    const int lingua = Documento().Sessione().LinguaCorrente;
    bool premuto = false;
    Scegli(AnnullaDalSecondoFoglio(*main, premuto));
    main->Azione("mnuStampa")->trigger();
    ASSERT_TRUE(premuto);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi[0].testo;
    EXPECT_TRUE(Documento().Modello().Lingue == prima);
    EXPECT_EQ(Documento().Modificato(), modificato);
    EXPECT_EQ(Documento().Sessione().PaginaCorrente, 2);
    EXPECT_EQ(Documento().Sessione().LinguaCorrente, lingua);
    EXPECT_EQ(FinestraProgresso(*main), nullptr);
    EXPECT_FALSE(platform::OperazioneLunga::InCorso());
}

// Cancel pressed while the ladder diagram prints (after its first network, with more to come)
// drops the job as in the other sections: no PDF, no message, the project and the program as
// they were.
TEST_F(PrintingToPdf, CancelStopsTheLadderSectionsToo) {
    Apri("plc_ladder_hov610.vrl");
    const auto prima = Documento().Modello();
    const auto reti = ladder::Ladder().ProgettoCorrente.Networks;
    ASSERT_GE(reti.size(), 2u);
    const bool modificato = Documento().Modificato();
    int premutoA = -1, fine = -1;
    Scegli([&](frmPrint& d) {
        for (int i : {0, 3, 4, 5, 9}) d.chkPrint[size_t(i)]->setChecked(false);
        QTimer::singleShot(0, [&] {
            auto* f = FinestraProgresso(*main);
            ASSERT_NE(f, nullptr);
            QObject::connect(f->pBar1, &QProgressBar::valueChanged, f, [&, f](int v) {
                if (premutoA >= 0 || v < 1) return;
                premutoA = v, fine = f->pBar1->maximum();
                f->cmdAnnulla->click();
            });
        });
    });
    main->Azione("mnuStampa")->trigger();
    ASSERT_EQ(premutoA, 1);
    EXPECT_EQ(fine, int(reti.size()));
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi[0].testo;
    EXPECT_TRUE(Documento().Modello().Lingue == prima.Lingue);
    EXPECT_TRUE(Documento().Modello().Plc == prima.Plc);
    EXPECT_TRUE(ladder::Ladder().ProgettoCorrente.Networks == reti);
    EXPECT_EQ(Documento().Modificato(), modificato);
    EXPECT_EQ(FinestraProgresso(*main), nullptr);
    EXPECT_FALSE(platform::OperazioneLunga::InCorso());
}

// The printout captures the editors page by page: a page command or the exit that arrives while it
// runs is refused and said, and every page's picture is still that page's.
TEST_F(PrintingToPdf, PageCommandsAndTheExitAreRefusedWhileItPrints) {
    Apri("touch_hor610.vrl");
    const int pagine = progetto::Ub(Documento().Modello().Lingue[1].Pagine);
    ASSERT_GE(pagine, 2);
    main->Operazioni().progetto.selezionaPagina(1);
    bool provato = false;
    Scegli([&](frmPrint& d) {
        for (int i : {3, 9}) d.chkPrint[size_t(i)]->setChecked(false);
        QTimer::singleShot(0, [&] {
            auto* f = FinestraProgresso(*main);
            ASSERT_NE(f, nullptr);
            QObject::connect(f->pBar1, &QProgressBar::valueChanged, f, [&] {
                if (provato) return;
                provato = true;
                const int pagina = Documento().Sessione().PaginaCorrente;
                main->Azione("mnuPaginaSuccessiva")->trigger();
                EXPECT_EQ(Documento().Sessione().PaginaCorrente, pagina);
                main->close();
                EXPECT_TRUE(main->isVisible());
            });
        });
    });
    main->Azione("mnuStampa")->trigger();
    ASSERT_TRUE(provato);
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{progetto::kMsgStampaInCorso, progetto::kMsgStampaInCorso, 124}));
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(Documento().Sessione().PaginaCorrente, 1);
    // Once it has ended, the same command goes through.
    main->Comando(comune::CmdPaginaSuccessiva);
    EXPECT_EQ(Documento().Sessione().PaginaCorrente, 2);
}

// Whatever moves the page editor between the loading of a page and its capture (here a page chosen
// while the capture is under way), that sheet would show another page: the printout ends with its
// error, never with "Printing done!".
TEST_F(PrintingToPdf, APageMovedDuringItsCaptureIsNoPrintout) {
    Apri("touch_hor610.vrl");
    ASSERT_GE(progetto::Ub(Documento().Modello().Lingue[1].Pagine), 2);
    auto* editor = main->findChild<QMdiSubWindow*>(QString::fromStdString(main->Finestra(comune::RuoloFinestra::Pagine)));
    ASSERT_NE(editor, nullptr);
    // The canvas is painted for its capture: the page is moved right then, once.
    struct Sposta : QObject {
        shell::ui::MDIMain* main = nullptr;
        progetto::DocumentoProgetto* doc = nullptr;
        bool fatto = false;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && !fatto && doc->Sessione().PaginaCorrente == 2) {
                fatto = true;
                main->Operazioni().progetto.selezionaPagina(1);
            }
            return false;
        }
    } sposta;
    sposta.main = main.get(), sposta.doc = &Documento();
    QWidget* tela = editor->findChild<QWidget*>("picDisplay");
    ASSERT_NE(tela, nullptr);
    tela->installEventFilter(&sposta);
    Scegli([](frmPrint& d) {
        for (int i : {3, 9}) d.chkPrint[size_t(i)]->setChecked(false);
    });
    messaggi.risposte = {platform::Risposta::Ok};
    main->Azione("mnuStampa")->trigger();
    tela->removeEventFilter(&sposta);
    ASSERT_TRUE(sposta.fatto);
    ASSERT_EQ(messaggi.messaggi.size(), 1u) << messaggi.messaggi.back().testo;
    EXPECT_EQ(messaggi.messaggi[0].testo,
              "Error 482 : the page editor was moved to another page while the printout captured it");
    EXPECT_FALSE(fs::exists(pdf));
}

// A print asked for while a build runs does not start, and says why.
TEST_F(PrintingToPdf, PrintDuringABuildSaysWhyItCannotRun) {
    Apri("text_nue780.vrl");
    {
        platform::OperazioneLunga build;
        main->Azione("mnuStampa")->trigger();
    }
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{progetto::kMsgStampaNonAvviata});
    EXPECT_FALSE(fs::exists(pdf));
}

// The PDF path a link to another file: Cancel leaves the link and the file it leads to as they
// were, and a printout run to its end replaces that file and keeps the link.
TEST_F(PrintingToPdf, CancelThroughALinkLeavesTheLinkAndItsFileAsTheyWere) {
    Apri("text_nue780.vrl");
    const fs::path vero = cartella / "vero.pdf";
    const std::string prima = "the user's own file\n";
    {
        std::ofstream(vero, std::ios::binary) << prima;
    }
    pdf = cartella / "collegamento.pdf";
    fs::create_symlink(vero, pdf);
    bool premuto = false;
    Scegli(AnnullaDalSecondoFoglio(*main, premuto));
    main->Azione("mnuStampa")->trigger();
    ASSERT_TRUE(premuto);
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi[0].testo;
    auto contenuto = [](const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_TRUE(fs::is_symlink(pdf));
    EXPECT_EQ(contenuto(vero), prima);
    for (const auto& voce : fs::directory_iterator(cartella.path()))
        EXPECT_EQ(voce.path().filename().string().find(".vero.pdf"), std::string::npos) << voce.path();

    Scegli();
    main->Azione("mnuStampa")->trigger();
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{124});
    EXPECT_TRUE(fs::is_symlink(pdf));
    EXPECT_EQ(contenuto(vero).rfind("%PDF", 0), 0u);
    EXPECT_NE(Testo().find("Project"), std::string::npos);
}

// Edits tried while the printout runs are refused as during a build: the PDF has every page and
// language the project had, and so has the project afterwards.
TEST_F(PrintingToPdf, ThePrintoutHoldsTheProjectStill) {
    Apri("text_nue780.vrl");
    const auto prima = Documento().Modello().Lingue;
    ASSERT_GE(progetto::Ub(prima), 2);
    main->Operazioni().progetto.cambiaLingua(progetto::Ub(prima));
    bool provato = false;
    // Once the selection is confirmed, the first event the printout lets run tries the edits.
    Scegli([&](frmPrint&) {
        QTimer::singleShot(0, [&] {
            main->Azione("mnuDelPage")->trigger();
            main->Azione("mnuEliminaLingua")->trigger();
            main->Operazioni().progetto.aggiungiPagina();
            provato = true;
        });
    });
    main->Azione("mnuStampa")->trigger();
    ASSERT_TRUE(provato);
    // The user's two commands, in one turn of the event loop, are told once; the routine call is not a user's.
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{progetto::kMsgProgettoFermo, 124}));
    EXPECT_TRUE(Documento().Modello().Lingue == prima);
    EXPECT_EQ(Documento().Sessione().LinguaCorrente, progetto::Ub(prima));
    const std::string t = Testo();
    for (int l = 1; l <= progetto::Ub(prima); ++l)
        EXPECT_NE(t.find(std::string(20, '*') + " Language " + std::to_string(l) + " "), std::string::npos) << t;
    // Once it has ended, the same edit goes through.
    main->Operazioni().progetto.aggiungiPagina();
    EXPECT_EQ(progetto::Ub(Documento().Modello().Lingue[1].Pagine), progetto::Ub(prima[1].Pagine) + 1);
}

// Captions from the string table and project texts with accents both come out as written, and the
// header's date is the ladder printout's form.
TEST_F(PrintingToPdf, PolishCaptionsAndAccentedNamesPrintAsWritten) {
    Apri("text_nue780.vrl");
    Documento().Esegui([](progetto::ModelloProgetto& m) { m.Lingue[2].Nome = "Fran\xE7" "ais"; });
    comune::ImpostaOffsetLingua(20000);
    Scegli();
    main->Azione("mnuStampa")->trigger();
    comune::ImpostaOffsetLingua(10000);
    const std::string t = Testo();
    EXPECT_NE(t.find("J\xC4\x99zyk 1"), std::string::npos) << t;
    EXPECT_NE(t.find("J\xC4\x99zyk 2 Fran\xC3\xA7" "ais"), std::string::npos) << t;
    EXPECT_EQ(t.find("\xC3\x84\xE2\x84\xA2"), std::string::npos);  // "Ä™": UTF-8 read as single-byte
    EXPECT_NE(t.find("Pag. 0 " + DataBreve() + " "), std::string::npos) << t;
}

// A project in a folder whose path is wider than the sheet: the headers of the project and of the
// ladder printout keep their sheet number, date and time whole, the path losing its start.
TEST_F(PrintingToPdf, ALongPathLeavesTheHeadersDateAndTimeWhole) {
    fs::path profonda = cartella.path();
    for (int i = 0; i < 6; ++i) profonda /= "a folder with a rather long name " + std::to_string(i);
    fs::create_directories(profonda);
    const fs::path file = profonda / "plc_ladder_hov610.vrl";
    fs::copy_file(fs::path(PARVELA_TEST_DATA) / "real" / "plc_ladder_hov610.vrl", file);
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    messaggi.messaggi.clear();
    Scegli([](frmPrint& d) {
        for (int i : {3, 9}) d.chkPrint[size_t(i)]->setChecked(false);
    });
    main->Azione("mnuStampa")->trigger();
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{124});
    const std::string t = Testo();
    const std::string data = DataBreve();
    // The project's header: "Pag. 0", the date and the time whole at the line's end, both in the
    // system's short form.
    const size_t testa = t.find("Pag. 0 " + data + " ");
    ASSERT_NE(testa, std::string::npos) << t;
    const size_t dopo = testa + 8 + data.size();
    const std::string ora = t.substr(dopo, t.find('\n', dopo) - dopo);
    EXPECT_TRUE(QLocale::system().toTime(QString::fromStdString(ora), QLocale::ShortFormat).isValid()) << ora;
    const size_t riga = t.rfind("File: ", testa);
    ASSERT_NE(riga, std::string::npos);
    EXPECT_EQ(t.substr(riga, 9), "File: ...");
    EXPECT_NE(t.substr(riga, testa - riga).find("plc_ladder_hov610.vrl"), std::string::npos) << t.substr(riga, testa - riga);
    // The ladder printout's own header, with its short date whole.
    const size_t ladder = t.find(" " + data + "\n", testa);
    ASSERT_NE(ladder, std::string::npos) << t;
    const size_t rigaLadder = t.rfind("File: ", ladder);
    ASSERT_GT(rigaLadder, testa);
    EXPECT_EQ(t.substr(rigaLadder, 9), "File: ...");
    EXPECT_NE(t.substr(rigaLadder, ladder - rigaLadder).find("plc_ladder_hov610.vrl Pag. "), std::string::npos)
        << t.substr(rigaLadder, ladder - rigaLadder);
}

// A project without a name (read back from a terminal: the session keeps the path of the project
// open before it) is no file's: neither header names the earlier file.
TEST_F(PrintingToPdf, AProjectWithoutANameNamesNoFile) {
    Apri("plc_ladder_hov610.vrl");
    Documento().Sessione().ProgettoSenzaNome = true;
    Scegli([](frmPrint& d) {
        for (int i : {3, 9}) d.chkPrint[size_t(i)]->setChecked(false);
    });
    main->Azione("mnuStampa")->trigger();
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{124});
    const std::string t = Testo();
    EXPECT_EQ(t.find("plc_ladder_hov610"), std::string::npos) << t;
    EXPECT_NE(t.find("File: Pag. 0 "), std::string::npos) << t;
    EXPECT_NE(t.find("File: Pag. 1 "), std::string::npos) << t;
}

// A network that does not translate: the printout goes on, the diagram whole, and its completion
// message names the network the instruction list stops at.
// The ladder sections print the project of the document the surface is handed, under its file
// name, and leave the open project's ladder state as it was.
TEST_F(PrintingToPdf, TheLadderSectionsPrintTheDocumentTheSurfaceIsHanded) {
    Apri("plc_ladder_hov610.vrl");
    progetto::ModelloProgetto modello = Documento().Modello();
    modello.Flag.PercorsoProgetto = (cartella / "Consegnato.vrl").string();
    catalogo::StatoTerminale terminale = Documento().Terminale();
    progetto::DocumentoProgetto consegnato(modello, terminale);
    ladder::LadderDi(consegnato) = ladder::LadderDi(std::as_const(Documento()));
    ladder::LadderDi(Documento()).ListaIstruzioniPLC = {"open project's list"};
    {
        QPrinter stampante(QPrinter::HighResolution);
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(QString::fromStdString(pdf.string()));
        SuperficieQt superficie(stampante, consegnato);
        int foglio = 1;
        EXPECT_GT(superficie.Ladder({.diagramma = true}, 0, foglio), 0);
        superficie.Chiudi();
    }
    const std::string t = Testo();
    EXPECT_NE(t.find("Consegnato.vrl"), std::string::npos) << t;
    EXPECT_EQ(t.find("plc_ladder_hov610.vrl"), std::string::npos) << t;
    EXPECT_EQ(ladder::LadderDi(std::as_const(Documento())).ListaIstruzioniPLC, std::vector<std::string>{"open project's list"});
    EXPECT_FALSE(ladder::LadderDi(std::as_const(consegnato)).ListaIstruzioniPLC.empty());
}

TEST_F(PrintingToPdf, ANetworkThatDoesNotTranslateIsNamedAndThePrintoutGoesOn) {
    Apri("plc_ladder_hov610.vrl");
    auto& programma = ladder::Ladder().ProgettoCorrente;
    ASSERT_FALSE(programma.Networks.empty());
    // A line of two contacts that ends in no coil.
    ladder::CNetwork rotto =
        ladder::test::Rete(3, 2, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 2, "INP.02", "LR"}}, "Net_Rotto");
    rotto.Posizione = int32_t(programma.Networks.size());
    programma.Add(rotto);
    Scegli([](frmPrint& d) {
        for (int i : {0, 3, 4, 5, 9}) d.chkPrint[size_t(i)]->setChecked(false);
    });
    main->Azione("mnuStampa")->trigger();
    ASSERT_FALSE(messaggi.messaggi.empty());
    // The translation's own box, then "Printing done!" with the file and the network.
    EXPECT_EQ(messaggi.messaggi.back().idTesto, 124);
    EXPECT_NE(messaggi.messaggi.back().testo.find(
                  "\nThis network does not translate: the diagram is printed whole, the instruction list stops at it: "
                  "Net_Rotto"),
              std::string::npos)
        << messaggi.messaggi.back().testo;
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_NE(Testo().find("Net_Rotto"), std::string::npos);
}

// A ladder program whose translation cannot be written ends the printout as a failure, with no PDF
// left behind as if it were the printout.
TEST_F(PrintingToPdf, ALadderThatDoesNotTranslateIsNoPrintout) {
    Apri("plc_ladder_hov610.vrl");
    fs::create_directory(cartella / "Plc.plc");  // the translation cannot write its file
    Scegli();
    main->Azione("mnuStampa")->trigger();
    ASSERT_FALSE(messaggi.messaggi.empty());
    EXPECT_EQ(messaggi.messaggi.back().testo.rfind("Error 482", 0), 0u) << messaggi.messaggi.back().testo;
    for (int n : messaggi.Numeri()) EXPECT_NE(n, 124);
    EXPECT_FALSE(fs::exists(pdf));
}

// The instruction list alone is the whole job: it begins on the first sheet, with no blank sheet
// ejected before it.
TEST_F(PrintingToPdf, TheInstructionListAloneIsOneSheetWithoutABlankOneBeforeIt) {
    Apri("plc_ladder_hov610.vrl");
    Scegli([](frmPrint& d) {
        for (int i = 0; i < 11; ++i) d.chkPrint[size_t(i)]->setChecked(i == 7);
    });
    main->Azione("mnuStampa")->trigger();
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{124});
    const std::string info = Uscita("pdfinfo '" + pdf.string() + "'");
    const auto p = info.find("Pages:");
    ASSERT_NE(p, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(p + 6)), 1);
    EXPECT_NE(Testo().find("Instructions List"), std::string::npos);
    EXPECT_GT(Inchiostro(Rendi(1)), 0.0005);
}

TEST_F(PrintingToPdf, TheLadderWindowPrintsThroughTheSameSelection) {
    Apri("plc_ladder_hov610.vrl");
    main->Azione("mnuLadder")->trigger();
    ladder::ui::frmPrincipale* f = ladder::ui::FinestraLadderAperta();
    ASSERT_NE(f, nullptr);
    Scegli([](frmPrint& d) {
        EXPECT_TRUE(d.frmLadder->isVisibleTo(&d));
        for (int i : {0, 3, 4, 5, 9}) d.chkPrint[size_t(i)]->setChecked(false);
    });
    f->Azione("mnuStampa")->trigger();
    ASSERT_TRUE(fs::exists(pdf));
    const std::string t = Testo();
    EXPECT_EQ(t.find("Language 1"), std::string::npos) << t;
    EXPECT_NE(t.find("Instructions List"), std::string::npos) << t;
    EXPECT_NE(t.find("Symbolic"), std::string::npos) << t;
    EXPECT_GT(Inchiostro(Rendi(1)), 0.0005);
}

// The ladder window on its own (no main window's printout around it) prints the ladder alone, and
// a PDF that cannot be written is said, in the interface language, not passed over in silence.
TEST_F(PrintingToPdf, TheLadderWindowOnItsOwnSaysWhyNothingCameOut) {
    Apri("plc_ladder_hov610.vrl");
    main->Azione("mnuLadder")->trigger();
    ladder::ui::frmPrincipale* f = ladder::ui::FinestraLadderAperta();
    ASSERT_NE(f, nullptr);
    f->comandoPrincipale = nullptr;
    const fs::path buono = pdf;
    struct Caso {
        int lingua;
        const char* testo;
    } casi[] = {{10000, "Error 482 : the PDF file could not be written: "},
                {0, "Errore 482 : impossibile scrivere il file PDF: "}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        comune::ImpostaOffsetLingua(c.lingua);
        pdf = cartella / "no/such/folder/stampa.pdf";
        messaggi.messaggi.clear();
        f->Azione("mnuStampa")->trigger();
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].testo.rfind(c.testo, 0), 0u) << messaggi.messaggi[0].testo;
        EXPECT_NE(messaggi.messaggi[0].testo.find("no/such/folder"), std::string::npos) << messaggi.messaggi[0].testo;
        EXPECT_EQ(messaggi.messaggi[0].stile & platform::Stile::MascheraIcona, platform::Stile::Critical);
        EXPECT_FALSE(fs::exists(pdf));
    }
    comune::ImpostaOffsetLingua(10000);
    // A printer that opens prints, with nothing to say.
    pdf = buono;
    messaggi.messaggi.clear();
    f->Azione("mnuStampa")->trigger();
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
    ASSERT_TRUE(fs::exists(pdf));
    const std::string t = Testo();
    EXPECT_NE(t.find("Instructions List"), std::string::npos) << t;
    EXPECT_EQ(t.find("Language 1"), std::string::npos) << t;
}

// The ladder window's own printout writes its PDF beside the user's earlier one and puts it in its
// place only once whole: a printout that stops half way leaves the earlier file as it was and
// nothing beside it.
TEST_F(PrintingToPdf, TheLadderWindowReplacesAnEarlierPdfOnlyWhenWhole) {
    Apri("plc_ladder_hov610.vrl");
    main->Azione("mnuLadder")->trigger();
    ladder::ui::frmPrincipale* f = ladder::ui::FinestraLadderAperta();
    ASSERT_NE(f, nullptr);
    f->comandoPrincipale = nullptr;
    const auto leggi = [this] {
        std::ifstream in(pdf, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string prima = "%PDF-1.4 the user's earlier printout\n%%EOF\n";
    std::ofstream(pdf, std::ios::binary) << prima;
    const auto nellaCartella = [this] {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(cartella.path()))
            if (e.is_regular_file() && e.path().filename().string().rfind("stampa", 0) == 0)
                n.push_back(e.path().filename().string());
        return n;
    };
    // The disk takes no more than a few bytes of the new PDF.
    messaggi.risposte = {platform::Risposta::Ok};
    {
        parvela::test::DiscoPieno pieno(4096);
        ASSERT_TRUE(pieno.Attivo());
        f->Azione("mnuStampa")->trigger();
    }
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_NE(messaggi.messaggi[0].testo.find("PDF"), std::string::npos) << messaggi.messaggi[0].testo;
    EXPECT_EQ(leggi(), prima);
    EXPECT_EQ(nellaCartella(), std::vector<std::string>{"stampa.pdf"});
    // A printout that ends whole takes the earlier file's place.
    messaggi.messaggi.clear();
    f->Azione("mnuStampa")->trigger();
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
    EXPECT_NE(leggi(), prima);
    EXPECT_NE(Testo().find("Instructions List"), std::string::npos);
    EXPECT_EQ(nellaCartella(), std::vector<std::string>{"stampa.pdf"});
}

// Cancel in the printer dialog is told as the error the dialog reports it as, as the project
// printout and the ladder window's own printout both have it; the print selection's own Cancel
// says nothing.
TEST_F(PrintingToPdf, CancelInThePrinterDialogIsTold) {
    Apri("plc_ladder_hov610.vrl");
    main->Azione("mnuLadder")->trigger();
    ladder::ui::frmPrincipale* f = ladder::ui::FinestraLadderAperta();
    ASSERT_NE(f, nullptr);
    ladder::ui::ImpostaSceltaStampante([](QPrinter&, QWidget*) { return false; });
    const auto lingue = Documento().Modello().Lingue;
    for (bool proprio : {false, true}) {
        SCOPED_TRACE(proprio ? "ladder window on its own" : "project printout");
        if (proprio) f->comandoPrincipale = nullptr;
        messaggi.messaggi.clear();
        messaggi.risposte = {platform::Risposta::Ok};
        (proprio ? f->Azione("mnuStampa") : main->Azione("mnuStampa"))->trigger();
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].testo, "Error 32755 : Cancel was selected");
        EXPECT_EQ(messaggi.messaggi[0].stile & platform::Stile::MascheraIcona, platform::Stile::Critical);
        EXPECT_FALSE(fs::exists(pdf));
    }
    EXPECT_TRUE(Documento().Modello().Lingue == lingue);
    EXPECT_FALSE(platform::OperazioneLunga::InCorso());
    ladder::ui::ImpostaSceltaStampante([this](QPrinter& p, QWidget*) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    messaggi.messaggi.clear();
    test::AllaProssimaModale([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    main->Azione("mnuStampa")->trigger();
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
    EXPECT_FALSE(fs::exists(pdf));
}

// While the project prints, the open ladder editor's panel 9 says so; afterwards it is gone.
TEST_F(PrintingToPdf, TheLadderWindowSaysItIsPrinting) {
    Apri("plc_ladder_hov610.vrl");
    main->Azione("mnuLadder")->trigger();
    ladder::ui::frmPrincipale* f = ladder::ui::FinestraLadderAperta();
    ASSERT_NE(f, nullptr);
    auto* pannello = f->findChild<QLabel*>("StatusBar_9");
    ASSERT_NE(pannello, nullptr);
    // What the panel showed when it came up.
    struct Osserva : QObject {
        QStringList visti;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show) visti << static_cast<QLabel*>(o)->text();
            return false;
        }
    } osserva;
    pannello->installEventFilter(&osserva);
    Scegli([](frmPrint& d) {
        for (int i : {0, 3, 4, 5, 9}) d.chkPrint[size_t(i)]->setChecked(false);
    });
    main->Azione("mnuStampa")->trigger();
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(osserva.visti, QStringList{"PRINTING! WAIT PLEASE..."});
    EXPECT_FALSE(pannello->isVisibleTo(f));
}

}  // namespace
}  // namespace parvela::stampa::ui
