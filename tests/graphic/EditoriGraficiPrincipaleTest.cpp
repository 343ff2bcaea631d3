// The graphic editors inside the main window over a real colour project and a new one: moving
// between pages and alarms leaves the project unmodified, the text tool answers a plain click, a zoom
// grows the editor windows within the main window's area, the tool windows stay inside when it
// shrinks, the palette's read-out follows the pointer in the projects made after, and a main window
// closed after a reload leaves nothing listening to the graphic session.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <array>
#include <map>

#include "catalogue/ConfigurazioneTerminale.h"
#include "graphic/EditorPagina.h"
#include "graphic/SessioneGrafica.h"
#include "graphic/ui/EditorAttivo.h"
#include "common/OffsetLingua.h"
#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/frmAllarmiGraph.h"
#include "platform/SettingsStore.h"
#include "platform/MessageSink.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"
#include "project/ui/DocumentoQt.h"
#include "shell/ui/FinestraEditor.h"
#include "graphic/SessioneBanco.h"
#include "support/BancoProgettoColore.h"
#include "support/Mouse.h"
#include "support/TempFolder.h"

namespace parvela::grafico::ui {
namespace {

namespace fs = std::filesystem;

class EditoriPrincipale : public test::ProgettoColoreAperto {
protected:
    SessioneGrafica& Sessione() { return test::SessioneDi(*main); }
    QMdiSubWindow* Finestra(const char* nome) {
        main->MostraFinestra(nome, true);
        return main->Editor(nome);
    }
};

TEST_F(EditoriPrincipale, MovingBetweenPagesAndAlarmsNeverMarksTheProject) {
    QMdiSubWindow* pagine = Finestra("frmDisplayGraph");
    QMdiSubWindow* allarmi = Finestra("frmAllarmiGraph");
    ASSERT_TRUE(pagine && allarmi);
    main->Area()->setActiveSubWindow(pagine);
    for (const char* voce : {"mnuUltimaPagina", "mnuPrimaPagina", "mnuPaginaSuccessiva", "mnuPaginaPrecedente"}) {
        SCOPED_TRACE(voce);
        main->Azione(voce)->trigger();
        EXPECT_FALSE(Documento().Modificato());
    }
    main->Azione("mnuUltimaPagina")->trigger();
    EXPECT_EQ(Documento().Modello().Flag.PaginaCorrente, 2);
    // The alarm editor shown and moved through with its keys.
    main->Area()->setActiveSubWindow(allarmi);
    auto* tela = allarmi->widget()->findChild<QWidget*>("picDisplay");
    ASSERT_NE(tela, nullptr);
    for (Qt::Key k : {Qt::Key_End, Qt::Key_Home, Qt::Key_PageUp, Qt::Key_PageDown}) {
        QTest::keyClick(tela, k);
        EXPECT_FALSE(Documento().Modificato()) << k;
    }
    // Back to the pages: the page editor reloads its page.
    main->Area()->setActiveSubWindow(pagine);
    QTest::keyClick(pagine->widget()->findChild<QWidget*>("picDisplay"), Qt::Key_Home);
    EXPECT_EQ(Documento().Modello().Flag.PaginaCorrente, 1);
    EXPECT_FALSE(Documento().Modificato());
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
}

// A new colour project, one page added and saved: its pages and alarm, never drawn before, are loaded
// and shown without the project becoming modified.
TEST_F(EditoriPrincipale, ANewProjectsPagesLoadedForTheFirstTimeStayUnmodified) {
    test::NuovoProgettoDelModello(*main, "QO_721", "nuovo");
    ASSERT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=QO_721");
    main->Azione("mnuAddPage")->trigger();
    // No text editor on a graphic project.
    EXPECT_EQ(main->Editor("frmDisplayText"), nullptr);
    const fs::path salvato = cartella / "nuovo.vrl";
    test::AllaProssimaModale([&](QWidget* w) { test::ScegliFile(w, salvato); });
    main->Azione("mnuSalva")->trigger();
    ASSERT_FALSE(Documento().Modificato());
    QMdiSubWindow* pagine = Finestra("frmDisplayGraph");
    QMdiSubWindow* allarmi = Finestra("frmAllarmiGraph");
    ASSERT_TRUE(pagine && allarmi);
    main->Area()->setActiveSubWindow(pagine);
    for (const char* voce : {"mnuUltimaPagina", "mnuPrimaPagina", "mnuPaginaSuccessiva"}) {
        main->Azione(voce)->trigger();
        EXPECT_FALSE(Documento().Modificato()) << voce;
    }
    main->Area()->setActiveSubWindow(allarmi);
    QTest::keyClick(allarmi->widget()->findChild<QWidget*>("picDisplay"), Qt::Key_End);
    main->Area()->setActiveSubWindow(pagine);
    EXPECT_FALSE(Documento().Modificato());
}

// The text tool picked on the palette: its pointer over the canvas and the palette, and a click with no drag opens the
// text dialog with the typing going into its text field.
TEST_F(EditoriPrincipale, TextToolClickOpensTheDialogReadyForTyping) {
    QMdiSubWindow* pagine = Finestra("frmDisplayGraph");
    ASSERT_NE(pagine, nullptr);
    main->Area()->setActiveSubWindow(pagine);
    auto* tela = pagine->widget()->findChild<QWidget*>("picDisplay");
    EXPECT_EQ(tela->cursor().shape(), Qt::ArrowCursor);
    QWidget* palette = main->Editor("frmToolWindow")->widget();
    EXPECT_EQ(palette->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(palette->findChild<QWidget*>("Toolbar1_5"), Qt::LeftButton);
    ASSERT_EQ(Sessione().strumenti.StrumentoGrafico, Strumento::Testo);
    EXPECT_EQ(tela->cursor().shape(), Qt::BitmapCursor);
    // Over the palette and its buttons too.
    EXPECT_EQ(palette->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(palette->findChild<QWidget*>("Toolbar1_8")->cursor().shape(), Qt::BitmapCursor);
    const auto& oggetti = Documento().Modello().Lingue[1].Pagine[1].FunzioniGrafiche;
    const int prima = progetto::Ub(oggetti);
    test::AllaProssimaModale([](QWidget* w) {
        ASSERT_EQ(w->objectName().toStdString(), "frmInput");
        QWidget* campo = w->focusWidget();
        ASSERT_NE(campo, nullptr);
        EXPECT_EQ(campo->objectName().toStdString(), "txtInput");
        QTest::keyClicks(campo, "Ok");
        QTest::keyClick(campo, Qt::Key_Return);
    });
    QTest::mouseClick(tela, Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_EQ(progetto::Ub(oggetti), prima + 1);
    EXPECT_EQ(oggetti.back().Tipo, "TEXT");
    EXPECT_EQ(oggetti.back().Car, "Ok");
    EXPECT_TRUE(Documento().Modificato());
}

TEST_F(EditoriPrincipale, ZoomGrowsTheEditorWindowsWithinTheArea) {
    QMdiSubWindow* allarmi = Finestra("frmAllarmiGraph");
    QMdiSubWindow* pagine = Finestra("frmDisplayGraph");
    ASSERT_TRUE(pagine && allarmi);
    main->Area()->setActiveSubWindow(pagine);
    allarmi->raise();  // the alarm window in front of the active page editor
    auto* tela = pagine->widget()->findChild<QWidget*>("picDisplay");
    const QSize prima = tela->size();
    QWidget* strumenti = main->Editor("frmToolWindow");
    ASSERT_NE(strumenti, nullptr);
    auto* zoom = strumenti->findChild<QComboBox*>("cmbZoom");
    ASSERT_NE(zoom, nullptr);
    zoom->setCurrentIndex(zoom->findData(2));
    emit zoom->activated(zoom->currentIndex());
    QApplication::processEvents();
    ASSERT_GE(tela->width(), 2 * prima.width() - 1);
    ASSERT_GE(tela->height(), 2 * prima.height() - 1);
    const QRect area = main->Area()->viewport()->rect();
    for (QMdiSubWindow* f : {pagine, allarmi}) {
        SCOPED_TRACE(f->objectName().toStdString());
        // The whole canvas shows: the window holds it, inside the area.
        EXPECT_TRUE(f->widget()->rect().contains(f->widget()->findChild<QWidget*>("picDisplay")->geometry()));
        EXPECT_GE(f->widget()->width(), tela->width());
        EXPECT_TRUE(area.contains(f->geometry())) << f->geometry().x() << "," << f->geometry().y();
    }
    // The active editor comes to the front of the editors; the palettes stay in front of it.
    QList<QMdiSubWindow*> ordine = main->Area()->subWindowList(QMdiArea::StackingOrder);
    ordine.removeIf([](const QMdiSubWindow* w) { return w->windowFlags() & Qt::WindowStaysOnTopHint; });
    ASSERT_FALSE(ordine.isEmpty());
    EXPECT_EQ(ordine.back(), pagine);
    // A zoom larger than the area: the window stays inside it.
    zoom->setCurrentIndex(zoom->findData(4));
    emit zoom->activated(zoom->currentIndex());
    EXPECT_TRUE(area.contains(pagine->geometry()));
    zoom->setCurrentIndex(zoom->findData(1));
    emit zoom->activated(zoom->currentIndex());
}

// The zoom list stays in reach at every zoom, the editor goes back to its size at 1x, and a zoom
// chosen while the editor is minimised leaves it minimised, drawn at the new zoom when restored.
TEST_F(EditoriPrincipale, ZoomKeepsThePaletteInReachAndShrinksBack) {
    QMdiSubWindow* pagine = Finestra("frmDisplayGraph");
    ASSERT_TRUE(pagine);
    main->Area()->setActiveSubWindow(pagine);
    QMdiSubWindow* strumenti = main->Editor("frmToolWindow");
    ASSERT_NE(strumenti, nullptr);
    auto* zoom = strumenti->findChild<QComboBox*>("cmbZoom");
    ASSERT_NE(zoom, nullptr);
    auto scegli = [&](int z) {
        zoom->setCurrentIndex(zoom->findData(z));
        emit zoom->activated(zoom->currentIndex());
        QApplication::processEvents();
    };
    scegli(1);
    const QSize auno = pagine->size();
    auto* tela = pagine->widget()->findChild<QWidget*>("picDisplay");
    ASSERT_NE(tela, nullptr);
    for (int z : {2, 4, 8}) {
        SCOPED_TRACE(z);
        scegli(z);
        // The palette's zoom list is not under the editor: a click on it reaches it.
        const QPoint centro = zoom->mapTo(main->Area()->viewport(), zoom->rect().center());
        QWidget* sotto = main->Area()->viewport()->childAt(centro);
        ASSERT_NE(sotto, nullptr);
        EXPECT_TRUE(sotto == zoom || zoom->isAncestorOf(sotto) || sotto->isAncestorOf(zoom))
            << "under the zoom list: " << sotto->objectName().toStdString() << " ["
            << sotto->metaObject()->className() << "]";
    }
    scegli(1);
    EXPECT_EQ(pagine->size(), auno);

    // Minimised, zoomed, restored: the window comes back as the zoom on a normal window makes it, the
    // page whole at 2x and the area's whole at 4x, not at the size it had before it shrank.
    auto* scorre = pagine->widget()->findChild<QScrollArea*>("scrDisplay");
    ASSERT_NE(scorre, nullptr);
    for (int z : {2, 4}) {
        SCOPED_TRACE(z);
        scegli(z);
        const QSize normale = pagine->size();
        scegli(1);
        pagine->showMinimized();
        QApplication::processEvents();
        scegli(z);
        EXPECT_TRUE(pagine->isMinimized());
        pagine->showNormal();
        QApplication::processEvents();
        EXPECT_EQ(tela->width(), z * (catalogo::Terminale().ConfigurazioneTerminale.X_max + 1) + 1);
        EXPECT_TRUE(pagine->widget()->isVisible());
        EXPECT_EQ(pagine->size(), normale);
        EXPECT_TRUE(main->Area()->viewport()->rect().contains(pagine->geometry()));
        if (z == 2) {
            EXPECT_GE(scorre->viewport()->width(), tela->width());
            EXPECT_GE(scorre->viewport()->height(), tela->height());
        }
        scegli(1);
    }
}

// At 8x both editors draw every display pixel as 8 x 8, their canvases scroll to the far corner inside
// the area, and a rectangle drawn with the mouse lands on the display pixels under the pointer. The
// stored zoom is 8, and an editor loaded afterwards starts at 1.
TEST_F(EditoriPrincipale, ZoomEightDrawsScrollsAndEditsInBothEditors) {
    QMdiSubWindow* pagine = Finestra("frmDisplayGraph");
    QMdiSubWindow* allarmi = Finestra("frmAllarmiGraph");
    ASSERT_TRUE(pagine && allarmi);
    auto* zoom = main->Editor("frmToolWindow")->findChild<QComboBox*>("cmbZoom");
    ASSERT_TRUE(zoom);
    const int otto = zoom->findData(8);
    ASSERT_GE(otto, 0);
    zoom->setCurrentIndex(otto);
    emit zoom->activated(otto);
    QApplication::processEvents();
    EXPECT_EQ(platform::GetSetting("Inizializzazione", "Zoom"), "8");
    const auto& t = catalogo::Terminale().ConfigurazioneTerminale;
    const QRect area = main->Area()->viewport()->rect();
    const ContestoEditor ca = ContestoAllarme(catalogo::Terminale(), Sessione().strumenti);
    ASSERT_TRUE(ca.area);
    auto* editorPagine = dynamic_cast<FinestraGrafica*>(pagine->widget());
    auto* editorAllarmi = dynamic_cast<frmAllarmiGraph*>(allarmi->widget());
    ASSERT_TRUE(editorPagine && editorAllarmi);
    struct Caso {
        QMdiSubWindow* finestra;
        const PittoreImmagine& immagine;
        QPoint da;  // display pixels: a corner of the rectangle drawn
        bool allarme;
    } casi[] = {{pagine, editorPagine->Immagine(), {t.X_max - 12, t.Y_max - 9}, false},
                {allarmi, editorAllarmi->Immagine(), {ca.area->Left / 8 + 4, ca.area->Top / 8 + 4}, true}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.finestra->objectName().toStdString());
        main->Area()->setActiveSubWindow(k.finestra);
        auto* tela = k.finestra->widget()->findChild<QWidget*>("picDisplay");
        auto* scorre = k.finestra->widget()->findChild<QScrollArea*>("scrDisplay");
        ASSERT_TRUE(tela && scorre);
        EXPECT_EQ(tela->size(), QSize((t.X_max + 1) * 8 + 1, (t.Y_max + 1) * 8 + 1));
        EXPECT_EQ(k.immagine.Larghezza(), (t.X_max + 1) * 8 + 1);
        EXPECT_TRUE(area.contains(k.finestra->geometry()));
        scorre->horizontalScrollBar()->setValue(scorre->horizontalScrollBar()->maximum());
        scorre->verticalScrollBar()->setValue(scorre->verticalScrollBar()->maximum());
        const QPoint angolo = tela->mapTo(scorre->viewport(), QPoint(tela->width() - 1, tela->height() - 1));
        EXPECT_TRUE(scorre->viewport()->rect().contains(angolo)) << angolo.x() << "," << angolo.y();

        // A filled rectangle pressed and released in the middle of zoomed pixels 5 and 3 display
        // pixels apart: 5 x 3 display pixels from the press, each drawn as 8 x 8.
        Sessione().strumenti.StrumentoGrafico = Strumento::RettangoloPieno;
        Sessione().strumenti.Notifica();
        const QImage prima = k.immagine.Immagine().copy();
        const QPoint da = k.da * 8 + QPoint(3, 3), a = (k.da + QPoint(5, 3)) * 8 + QPoint(3, 3);
        QTest::mousePress(tela, Qt::LeftButton, Qt::NoModifier, da);
        QMouseEvent m(QEvent::MouseMove, QPointF(a), tela->mapToGlobal(QPointF(a)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(tela, &m);
        QTest::mouseRelease(tela, Qt::LeftButton, Qt::NoModifier, a);
        const auto& l1 = Documento().Modello().Lingue[1];
        const auto& oggetti = (k.allarme ? l1.PagineAllarmi : l1.Pagine)[1].FunzioniGrafiche;
        ASSERT_GE(progetto::Ub(oggetti), 1);
        const auto& o = oggetti.back();
        EXPECT_EQ(o.Tipo, "RECTA");
        EXPECT_EQ(o.X + "," + o.Y + " " + o.Attr + "x" + o.Attr2,
                  std::to_string(k.da.x()) + "," + std::to_string(k.da.y()) + " 5x3");
        const QImage& dopo = k.immagine.Immagine();
        QRect cambiati;
        for (int y = 0; y < dopo.height(); ++y)
            for (int x = 0; x < dopo.width(); ++x)
                if (dopo.pixel(x, y) != prima.pixel(x, y)) cambiati |= QRect(x, y, 1, 1);
        EXPECT_EQ(cambiati, QRect(k.da * 8, QSize(5 * 8, 3 * 8)));
    }
    // An editor loaded now reads the stored 8 as 1.
    std::unique_ptr<QWidget> caricato(CorpoEditorGrafico(test::SessioneCondivisaDi(*main), {})(main->Documento(), {}));
    EXPECT_EQ(Sessione().strumenti.FattoreZoom, 1);
    EXPECT_EQ(caricato->findChild<QWidget*>("picDisplay")->size(), QSize(t.X_max + 2, t.Y_max + 2));
}

// A menu's items stand one text row apart, as the terminal lists them, and so touch. At x1 and at x4
// each item keeps to its own row, the x4 rows four times the x1 rows: none drawn over the next by
// rounding or by a zoom applied twice.
TEST_F(EditoriPrincipale, MenuItemsKeepToTheirRowsAtZoomOneAndFour) {
    const fs::path mono = cartella / "mono.vrl";
    fs::copy_file(fs::path(PARVELA_TEST_DATA) / "real/graphic_mono_ho610.vrl", mono);
    ASSERT_TRUE(main->caricaProgetto(mono.string()));
    QMdiSubWindow* pagine = Finestra("frmDisplayGraph");
    ASSERT_NE(pagine, nullptr);
    main->Area()->setActiveSubWindow(pagine);
    auto* tela = pagine->widget()->findChild<QWidget*>("picDisplay");
    auto* zoom = main->Editor("frmToolWindow")->findChild<QComboBox*>("cmbZoom");
    ASSERT_TRUE(tela && zoom);
    const int X = 12, Y = 16, W = 90, H = 30;
    const int pagina = Documento().Modello().Flag.PaginaCorrente;
    int n = 0;
    Documento().Esegui([&](progetto::ModelloProgetto& p) { n = AggiungiOggetto(p, pagina); });
    // The menu with the given items' texts (an empty one is not drawn), its canvas at x1 and x4.
    auto tele = [&](std::array<const char*, 3> testi) {
        Documento().Esegui([&](progetto::ModelloProgetto& p) {
            for (int l = 1; l <= progetto::Ub(p.Lingue); ++l) {
                progetto::Pagina& pg = p.Lingue[size_t(l)].Pagine[size_t(pagina)];
                progetto::FunzioneGrafica& f = pg.FunzioniGrafiche[size_t(n)];
                f.Tipo = "MENU", f.Modo = "DRAW", f.Map = "1";
                f.X = std::to_string(X), f.Y = std::to_string(Y), f.Attr = std::to_string(W), f.Attr2 = std::to_string(H);
                progetto::RedimPreserve(pg.MenuGrafici, 1);
                progetto::MenuGrafico& m = pg.MenuGrafici[1];
                m.NumItem = 3, m.DimItem = "D11";
                for (size_t k = 0; k < 3; ++k) m.Voci[k + 1].Text = testi[k];
            }
        });
        std::map<int, QImage> t;
        for (int z : {4, 1}) {  // the zoom changes each time, so the page is drawn anew
            zoom->setCurrentIndex(zoom->findData(z));
            emit zoom->activated(zoom->currentIndex());
            QApplication::processEvents();
            t[z] = tela->grab().toImage().convertToFormat(QImage::Format_RGB32);
        }
        return t;
    };
    // Letters that reach the top and the bottom of their glyphs.
    const std::array<const char*, 3> voci = {"Agy", "WJq", "_|g"};
    auto tutte = tele(voci), nessuna = tele({"", "", ""});
    for (int k = 0; k < 3; ++k) {
        std::array<const char*, 3> sola = {"", "", ""};
        sola[size_t(k)] = voci[size_t(k)];
        auto sole = tele(sola);
        for (int z : {1, 4}) {
            SCOPED_TRACE("item " + std::to_string(k + 1) + " at x" + std::to_string(z));
            // From the left of the texts to before the frame's right edge and bottom.
            const QRect zona(z * (X + 20), z * Y, z * (W - 21), z * (H - 1));
            const int alto = z * (Y + 8 * k), basso = z * (Y + 8 * (k + 1)) - 1;
            const QRect riga(zona.left(), alto, zona.width(), basso - alto + 1);
            EXPECT_EQ(tutte[z].copy(riga), sole[z].copy(riga)) << "a neighbour drawn over the row";
            // What the item alone adds to the empty menu: its own row, and down to its last line.
            int primo = -1, ultimo = -1;
            for (int y = zona.top(); y <= zona.bottom(); ++y)
                for (int x = zona.left(); x <= zona.right(); ++x)
                    if (sole[z].pixel(x, y) != nessuna[z].pixel(x, y)) {
                        if (primo < 0) primo = y;
                        ultimo = y;
                    }
            EXPECT_EQ(ultimo, basso);
            if (k > 0) EXPECT_EQ(primo, alto);  // the first row starts on the frame's own top line
            else { EXPECT_GE(primo, alto); }
        }
    }
    zoom->setCurrentIndex(zoom->findData(1));
    emit zoom->activated(zoom->currentIndex());
}

TEST_F(EditoriPrincipale, ToolWindowsStayInsideWhenTheMainWindowShrinks) {
    QMdiSubWindow* strumenti = Finestra("frmToolWindow");
    QMdiSubWindow* proprieta = Finestra("frmProprieta");
    ASSERT_TRUE(strumenti && proprieta);
    strumenti->move(900, 700);
    proprieta->move(1000, 100);
    main->resize(700, 500);
    QApplication::processEvents();
    const QSize area = main->Area()->viewport()->size();
    ASSERT_LT(area.width(), 900);
    EXPECT_EQ(strumenti->x(), area.width() - strumenti->width());
    EXPECT_EQ(strumenti->y(), 3);  // 50 twips below the toolbars
    EXPECT_EQ(proprieta->x(), area.width() - proprieta->width());
    // Its bottom past the lower area's: up until it meets it.
    EXPECT_EQ(proprieta->y(), std::min(100, area.height() - proprieta->height()));
    EXPECT_TRUE(QRect(QPoint(), area).contains(proprieta->geometry()));
    // A hidden one is left where it is.
    proprieta->hide();
    proprieta->move(2000, 100);
    main->resize(690, 500);
    QApplication::processEvents();
    EXPECT_EQ(proprieta->x(), 2000);
}

// On a screen of 1024 x 768 the area is lower than the tool palette placed by the layout: the palette
// keeps its place and ends inside the area, its rows scroll, and every tool it offers can be seen and
// clicked; with room again it is as before. So also when the project is opened in the small window.
TEST_F(EditoriPrincipale, EveryToolOfThePaletteIsReachableInALowArea) {
    ASSERT_TRUE(Finestra("frmDisplayGraph"));
    QMdiSubWindow* strumenti = Finestra("frmToolWindow");
    ASSERT_NE(strumenti, nullptr);
    const QRect grande = strumenti->geometry();
    auto* scorri = strumenti->findChild<QScrollArea*>("scrStrumenti");
    ASSERT_NE(scorri, nullptr);
    QWidget* vista = main->Area()->viewport();
    auto raggiungibili = [&] {
        ASSERT_TRUE(QRect(QPoint(0, 0), vista->size()).contains(strumenti->geometry()))
            << strumenti->geometry().bottom() << " in " << vista->height();
        int provati = 0;
        for (int id = 1; id <= 24; ++id) {
            auto* b = strumenti->findChild<QAbstractButton*>(QString("Toolbar1_%1").arg(id));
            ASSERT_NE(b, nullptr);
            if (b->isHidden() || !b->isEnabled()) continue;
            SCOPED_TRACE(id);
            scorri->ensureWidgetVisible(b, 0, 0);
            QApplication::processEvents();
            const QPoint centro = b->mapTo(vista, b->rect().center());
            QWidget* sotto = vista->childAt(centro);
            ASSERT_TRUE(sotto == b || b->isAncestorOf(sotto)) << (sotto ? sotto->objectName().toStdString() : "nothing");
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_EQ(Sessione().strumenti.StrumentoGrafico, id);
            ++provati;
        }
        EXPECT_GE(provati, 15);
        // The last row of the body, the coordinates, too.
        auto* ultima = strumenti->findChild<QWidget*>("lblHPos");
        scorri->ensureWidgetVisible(ultima, 0, 0);
        EXPECT_TRUE(vista->rect().contains(ultima->mapTo(vista, ultima->rect().bottomRight())));
        QTest::mouseClick(strumenti->findChild<QAbstractButton*>("Toolbar1_1"), Qt::LeftButton);
    };
    for (const QSize dimensione : {QSize(1024, 768), QSize(1024 * 4 / 5, 768 * 4 / 5)}) {
        SCOPED_TRACE(dimensione.height());
        main->resize(dimensione);
        QApplication::processEvents();
        ASSERT_LT(vista->height(), grande.bottom());
        EXPECT_EQ(strumenti->pos(), grande.topLeft()) << "the layout's place";
        ASSERT_NO_FATAL_FAILURE(raggiungibili());
    }
    main->resize(1200, 900);
    QApplication::processEvents();
    EXPECT_EQ(strumenti->geometry(), grande);
    EXPECT_EQ(scorri->verticalScrollBar()->maximum(), 0);

    main->resize(1024 * 4 / 5, 768 * 4 / 5);
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    ASSERT_TRUE(Finestra("frmDisplayGraph"));
    strumenti = Finestra("frmToolWindow");
    ASSERT_NE(strumenti, nullptr);
    scorri = strumenti->findChild<QScrollArea*>("scrStrumenti");
    QApplication::processEvents();
    EXPECT_EQ(strumenti->pos(), grande.topLeft());
    ASSERT_NO_FATAL_FAILURE(raggiungibili());
}

// In an area narrower or lower than the property window's place (a small main window) the window
// moves left until its right edge meets the area's, and up until its bottom does, so its fields and
// colour buttons stay in reach, where it ran past the edge; so also when the project is opened in the
// small window.
TEST_F(EditoriPrincipale, ThePropertyWindowStaysWithinANarrowArea) {
    ASSERT_TRUE(Finestra("frmDisplayGraph"));
    QMdiSubWindow* proprieta = Finestra("frmProprieta");
    ASSERT_NE(proprieta, nullptr);
    const QPoint posto = proprieta->pos();
    QWidget* vista = main->Area()->viewport();
    auto inVista = [&] {
        EXPECT_GE(proprieta->x(), 0);
        EXPECT_LE(proprieta->geometry().right(), vista->width() - 1) << proprieta->x() << " in " << vista->width();
        EXPECT_EQ(proprieta->y(), std::max(0, std::min(posto.y(), vista->height() - proprieta->height())));
        EXPECT_LE(proprieta->geometry().bottom(), vista->height() - 1) << proprieta->y() << " in " << vista->height();
        for (const char* nome : {"cmbShape", "cmdBackColor", "cmdForeColor"}) {
            auto* w = proprieta->findChild<QWidget*>(nome);
            ASSERT_NE(w, nullptr) << nome;
            if (w->isHidden()) continue;
            EXPECT_LE(w->mapTo(vista, w->rect().topRight()).x(), vista->width() - 1) << nome;
        }
    };
    for (const QSize dimensione : {QSize(800, 600), QSize(640, 480)}) {
        SCOPED_TRACE(dimensione.width());
        main->resize(dimensione);
        QApplication::processEvents();
        ASSERT_GT(posto.x() + proprieta->width(), vista->width()) << "the layout's place fits";
        inVista();
    }
    main->resize(640, 480);
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    ASSERT_TRUE(Finestra("frmDisplayGraph"));
    proprieta = Finestra("frmProprieta");
    ASSERT_NE(proprieta, nullptr);
    QApplication::processEvents();
    inVista();
}

// Copied objects are positions in the project they were copied from: opening a project forgets
// them, so Paste brings none of the new project's objects in their place.
TEST_F(EditoriPrincipale, OpeningAProjectForgetsTheCopiedObjects) {
    QMdiSubWindow* pagine = Finestra("frmDisplayGraph");
    ASSERT_TRUE(pagine);
    main->Area()->setActiveSubWindow(pagine);
    auto oggetti = [&] { return progetto::Ub(Documento().Modello().Lingue[1].Pagine[1].FunzioniGrafiche); };
    const int n = oggetti();
    ASSERT_GE(n, 2);
    Sessione().selezionePagina.Imposta({1, 2});
    main->Azione("mnuCopia")->trigger();
    ASSERT_EQ(Sessione().appunti.Lista.size(), 2u);

    ASSERT_TRUE(main->caricaProgetto(file.string()));
    pagine = Finestra("frmDisplayGraph");
    main->Area()->setActiveSubWindow(pagine);
    messaggi.messaggi.clear();
    main->Azione("mnuIncolla")->trigger();
    EXPECT_EQ(oggetti(), n) << "objects of the project opened were pasted for the copied ones";
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{kMsgNienteDaIncollare});
    EXPECT_FALSE(Documento().Modificato());
}

// Inserting or deleting a page gives the pages after it new numbers: the copied objects, named by
// page and number, are forgotten with the selection, so Paste brings none of another page's objects
// and says there is nothing to paste, and no object of the page shown is left selected. A cut keeps
// its objects and pastes as before.
TEST_F(EditoriPrincipale, InsertingOrDeletingAPageForgetsTheCopiedObjects) {
    struct Caso {
        const char* voce;
        int copiata;  // the page copied from; the edit is made on page 1
        std::vector<int> copiati;
        int pagine;  // after the edit
    };
    // Copied on page 2 and a page inserted at 1: the pairs would name the objects of the old page 1.
    // Copied on page 1 and page 1 deleted: they would name those of the old page 2.
    for (const Caso& c : {Caso{"mnuInsPage", 2, {1}, 3}, Caso{"mnuDelPage", 1, {1, 2}, 1}}) {
        SCOPED_TRACE(c.voce);
        messaggi.risposte = {platform::Risposta::No};  // the edits of the last case are not saved
        ASSERT_TRUE(main->caricaProgetto(file.string()));
        messaggi.risposte.clear();
        QMdiSubWindow* pagine = Finestra("frmDisplayGraph");
        ASSERT_TRUE(pagine);
        main->Area()->setActiveSubWindow(pagine);
        auto* editor = dynamic_cast<FinestraGrafica*>(pagine->widget());
        ASSERT_TRUE(editor);
        Documento().ImpostaPagina(c.copiata);
        Sessione().selezionePagina.Imposta(c.copiati);
        main->Azione("mnuCopia")->trigger();
        ASSERT_EQ(Sessione().appunti.Lista.size(), c.copiati.size());
        Documento().ImpostaPagina(1);
        Sessione().selezionePagina.Imposta({1});
        ASSERT_EQ(editor->OggettoSelezionato(), 1);

        if (std::string(c.voce) == "mnuDelPage") {
            // A deletion answered No keeps the copy.
            messaggi.risposte = {platform::Risposta::No};
            main->Azione(c.voce)->trigger();
            ASSERT_EQ(Sessione().appunti.Lista.size(), c.copiati.size());
            ASSERT_EQ(editor->OggettoSelezionato(), 1);
        }
        main->Azione(c.voce)->trigger();  // the question answered Yes
        ASSERT_EQ(progetto::Ub(Documento().Modello().Lingue[1].Pagine), c.pagine);
        EXPECT_LE(editor->OggettoSelezionato(), 0) << "an object of the page shown is selected";
        EXPECT_TRUE(Sessione().selezionePagina.Vuota());
        const std::vector<progetto::Lingua> prima = Documento().Modello().Lingue;
        messaggi.messaggi.clear();
        main->Azione("mnuIncolla")->trigger();
        EXPECT_TRUE(Documento().Modello().Lingue == prima) << "another page's objects were pasted";
        EXPECT_EQ(messaggi.Numeri(), std::vector<int>{kMsgNienteDaIncollare});
    }
    // An object cut, then a page inserted: the cut object is pasted on the new page.
    const progetto::FunzioneGrafica tagliato = Documento().Modello().Lingue[1].Pagine[1].FunzioniGrafiche[1];
    Sessione().selezionePagina.Imposta({1});
    main->Azione("mnuTaglia")->trigger();
    ASSERT_EQ(progetto::Ub(Documento().Modello().Lingue[1].Pagine[1].FunzioniGrafiche), 0);
    main->Azione("mnuInsPage")->trigger();
    ASSERT_EQ(progetto::Ub(Documento().Modello().Lingue[1].Pagine), 2);
    messaggi.messaggi.clear();
    main->Azione("mnuIncolla")->trigger();
    const auto& nuova = Documento().Modello().Lingue[1].Pagine[1].FunzioniGrafiche;
    ASSERT_EQ(progetto::Ub(nuova), 1);
    EXPECT_EQ(nuova[1].Tipo + nuova[1].X + "," + nuova[1].Y, tagliato.Tipo + tagliato.X + "," + tagliato.Y);
    EXPECT_TRUE(messaggi.messaggi.empty());
}

// The same for alarms: inserting or deleting one, the last one too (another may be appended in its
// place), forgets the alarm editor's copied objects and its selection; a cut pastes as before.
TEST_F(EditoriPrincipale, InsertingOrDeletingAnAlarmForgetsTheCopiedObjects) {
    const ContestoEditor ca = ContestoAllarme(catalogo::Terminale(), Sessione().strumenti);
    ASSERT_TRUE(ca.area && ca.zoom == 1);
    // Object j of an alarm: a rectangle told apart from the others by its place.
    auto posto = [&](int allarme, int j) { return QPoint(ca.area->Left + 4 + 20 * j, ca.area->Top + 4 + 8 * allarme); };
    auto metti = [&](int allarme, int quanti) {
        Documento().Esegui([&](progetto::ModelloProgetto& p) {
            for (size_t l = 1; l < p.Lingue.size(); ++l) {
                auto& allarmi = p.Lingue[l].PagineAllarmi;
                if (progetto::Ub(allarmi) < allarme) progetto::RedimPreserve(allarmi, allarme);
                auto& o = allarmi[size_t(allarme)].FunzioniGrafiche;
                progetto::Redim(o, quanti);
                for (int j = 1; j <= quanti; ++j) {
                    progetto::FunzioneGrafica& r = o[size_t(j)];
                    r.Tipo = "RECTA", r.Modo = "DRAW_FILL", r.Attr = "10", r.Attr2 = "5";
                    r.X = std::to_string(posto(allarme, j).x()), r.Y = std::to_string(posto(allarme, j).y());
                }
            }
        });
    };
    auto numero = [&] { return progetto::Ub(Documento().Modello().Lingue[1].PagineAllarmi); };
    struct Caso {
        const char* nome;
        int copiato;  // the alarm whose first object is copied
        int toccato;  // the alarm inserted at or deleted
        const char* voce;
        int allarmi;    // after the edit
        bool aggiungi;  // then an alarm appended, with an object
    };
    QWidget* tela = nullptr;
    for (const Caso& c : {Caso{"insert", 2, 1, "mnuInsPage", 4, false}, Caso{"delete", 1, 1, "mnuDelPage", 2, false},
                          Caso{"delete the last", 3, 3, "mnuDelPage", 2, true}}) {
        SCOPED_TRACE(c.nome);
        messaggi.risposte = {platform::Risposta::No};  // the edits of the last case are not saved
        ASSERT_TRUE(main->caricaProgetto(file.string()));
        messaggi.risposte.clear();
        metti(1, 1), metti(2, 2), metti(3, 1);
        QMdiSubWindow* allarmi = Finestra("frmAllarmiGraph");
        ASSERT_TRUE(allarmi);
        main->Area()->setActiveSubWindow(allarmi);
        auto* editor = dynamic_cast<frmAllarmiGraph*>(allarmi->widget());
        ASSERT_TRUE(editor);
        tela = allarmi->widget()->findChild<QWidget*>("picDisplay");
        Documento().ImpostaAllarme(c.copiato);
        QTest::mouseClick(tela, Qt::LeftButton, {}, posto(c.copiato, 1) + QPoint(5, 2));
        ASSERT_EQ(editor->OggettoSelezionato(), 1);
        main->Azione("mnuCopia")->trigger();
        ASSERT_EQ(Sessione().appuntiAllarme.lista, (std::vector<std::pair<int, int>>{{c.copiato, 1}}));
        Documento().ImpostaAllarme(c.toccato);
        QTest::mouseClick(tela, Qt::LeftButton, {}, posto(c.toccato, 1) + QPoint(5, 2));
        ASSERT_EQ(editor->OggettoSelezionato(), 1);

        main->Azione(c.voce)->trigger();
        ASSERT_EQ(numero(), c.allarmi);
        EXPECT_LE(editor->OggettoSelezionato(), 0) << "an object of the alarm shown is selected";
        if (c.aggiungi) {
            main->Azione("mnuAddPage")->trigger();
            ASSERT_EQ(numero(), c.allarmi + 1);
            metti(numero(), 1);
        }
        Documento().ImpostaAllarme(1);
        const std::vector<progetto::Lingua> prima = Documento().Modello().Lingue;
        // The copy, then the selection copied again.
        for (const char* voce : {"mnuIncolla", "mnuCopia"}) {
            SCOPED_TRACE(voce);
            if (std::string(voce) == "mnuCopia") main->Azione(voce)->trigger();
            messaggi.messaggi.clear();
            main->Azione("mnuIncolla")->trigger();
            EXPECT_TRUE(Documento().Modello().Lingue == prima) << "another alarm's objects were pasted";
            EXPECT_EQ(messaggi.Numeri(), std::vector<int>{kMsgNienteDaIncollare});
        }
    }
    // An object cut on alarm 2, then an alarm inserted before it: the cut object is pasted on the new one.
    Documento().ImpostaAllarme(2);
    QTest::mouseClick(tela, Qt::LeftButton, {}, posto(2, 2) + QPoint(5, 2));
    main->Azione("mnuTaglia")->trigger();
    ASSERT_EQ(progetto::Ub(Documento().Modello().Lingue[1].PagineAllarmi[2].FunzioniGrafiche), 1);
    Documento().ImpostaAllarme(1);
    main->Azione("mnuInsPage")->trigger();
    ASSERT_EQ(numero(), 4);
    messaggi.messaggi.clear();
    main->Azione("mnuIncolla")->trigger();
    const auto& nuovo = Documento().Modello().Lingue[1].PagineAllarmi[1].FunzioniGrafiche;
    ASSERT_EQ(progetto::Ub(nuovo), 1);
    EXPECT_EQ(QPoint(std::stoi(nuovo[1].X), std::stoi(nuovo[1].Y)), posto(2, 2));
    EXPECT_TRUE(messaggi.messaggi.empty());
}

// A cut object waits in the editor, outside the project: a save in between, which drops the pictures
// nothing in the project uses and renumbers the rest, must not leave the cut picture behind.
TEST_F(EditoriPrincipale, ACutPictureSurvivesASaveBeforeItsPaste) {
    QMdiSubWindow* pagine = Finestra("frmDisplayGraph");
    ASSERT_TRUE(pagine);
    main->Area()->setActiveSubWindow(pagine);
    const progetto::ModelloProgetto& p = Documento().Modello();
    auto oggetti = [&] { return progetto::Ub(p.Lingue[1].Pagine[1].FunzioniGrafiche); };
    int immagine = 0;
    for (int i = 1; i <= oggetti(); ++i)
        if (p.Lingue[1].Pagine[1].FunzioniGrafiche[size_t(i)].Tipo == "IMAGE") immagine = i;
    ASSERT_GT(immagine, 0);
    const std::string figura(progetto::ImmagineOggetto(p.RegistroImmagini, p.Lingue[1].Pagine[1].FunzioniGrafiche[size_t(immagine)]));
    ASSERT_FALSE(figura.empty());
    const int n = oggetti();
    Sessione().selezionePagina.Imposta({immagine});
    main->Azione("mnuTaglia")->trigger();
    ASSERT_EQ(oggetti(), n - 1);
    main->Azione("mnuSalva")->trigger();
    ASSERT_FALSE(Documento().Modificato());
    messaggi.messaggi.clear();
    main->Azione("mnuIncolla")->trigger();
    ASSERT_EQ(oggetti(), n);
    const progetto::FunzioneGrafica& incollato = p.Lingue[1].Pagine[1].FunzioniGrafiche[size_t(n)];
    EXPECT_EQ(incollato.Tipo, "IMAGE");
    EXPECT_EQ(progetto::ImmagineOggetto(p.RegistroImmagini, incollato), figura) << "the pasted object shows another picture";
    // Saved and read back, the page holds the picture again.
    main->Azione("mnuSalva")->trigger();
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    const auto& riletti = Documento().Modello().Lingue[1].Pagine[1].FunzioniGrafiche;
    ASSERT_EQ(progetto::Ub(riletti), n);
    EXPECT_EQ(progetto::ImmagineOggetto(Documento().Modello().RegistroImmagini, riletti[size_t(n)]), figura);
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
}

// The go-to window stays open over the project it listed: another project opened with fewer pages, a
// page of the first chosen there names none of the open one, and selects nothing. A paste then lands
// on a page the project has, and no page is made up to the one chosen.
TEST_F(EditoriPrincipale, AGoToListOfAnotherProjectSelectsNoPageBeyondTheLast) {
    QMdiSubWindow* pagine = Finestra("frmDisplayGraph");
    main->Area()->setActiveSubWindow(pagine);
    for (int i = 0; i < 3; ++i) main->Azione("mnuAddPage")->trigger();
    const fs::path grande = cartella / "grande.vrl";
    test::AllaProssimaModale([&](QWidget* w) { test::ScegliFile(w, grande); });
    main->Azione("mnuSalvaConNome")->trigger();
    ASSERT_EQ(progetto::Ub(Documento().Modello().Lingue[1].Pagine), 5);
    main->Azione("mnuVaiPagina")->trigger();
    QWidget* vaiA = nullptr;
    for (auto* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmGoPage" && w->isVisible()) vaiA = w;
    ASSERT_TRUE(vaiA);
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    const auto& lingue = Documento().Modello().Lingue;
    ASSERT_EQ(progetto::Ub(lingue[1].Pagine), 2);
    pagine = Finestra("frmDisplayGraph");
    main->Area()->setActiveSubWindow(pagine);
    Sessione().selezionePagina.Imposta({1});
    main->Azione("mnuTaglia")->trigger();
    const int pagina = Documento().Modello().Flag.PaginaCorrente;

    if (vaiA->isVisible()) {
        auto* cmb = vaiA->findChild<QComboBox*>("cmbPagine");
        cmb->setCurrentIndex(cmb->count() - 1);
        vaiA->findChild<QPushButton*>("cmdGoPage_0")->click();
    }
    EXPECT_EQ(Documento().Modello().Flag.PaginaCorrente, pagina);
    main->Area()->setActiveSubWindow(pagine);
    main->Azione("mnuIncolla")->trigger();
    for (int l = 1; l <= progetto::Ub(lingue); ++l) EXPECT_EQ(progetto::Ub(lingue[size_t(l)].Pagine), 2) << l;
}

// A value typed in the property window is taken when its field loses the focus, as it does when a
// menu opens: a save from a key or a tool button, which leaves the focus where it is, writes it too.
TEST_F(EditoriPrincipale, ASaveFromAKeyTakesTheValueTypedInThePropertyWindow) {
    QMdiSubWindow* pagine = Finestra("frmDisplayGraph");
    QMdiSubWindow* proprieta = Finestra("frmProprieta");
    main->Area()->setActiveSubWindow(pagine);
    Sessione().selezionePagina.Imposta({2});
    main->Area()->setActiveSubWindow(proprieta);
    auto* x = proprieta->widget()->findChild<QLineEdit*>("txtDato_0");
    ASSERT_TRUE(x);
    const auto& oggetto = Documento().Modello().Lingue[1].Pagine[1].FunzioniGrafiche[2];
    ASSERT_EQ(x->text().toStdString(), oggetto.X);
    ASSERT_NE(oggetto.X, "30");
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    x->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), x);
    x->selectAll();
    QTest::keyClicks(x, "30");
    QTest::keyClick(main.get(), Qt::Key_F8, Qt::ShiftModifier);  // the save key
    EXPECT_EQ(oggetto.X, "30");
    EXPECT_FALSE(Documento().Modificato());
    const std::string f = test::ReadFileBytes(file);
    const size_t pagina = f.find("[funzPagina1]");
    ASSERT_NE(pagina, std::string::npos);
    EXPECT_EQ(f.compare(f.find("\r\n0002X=", pagina), 12, "\r\n0002X=30\r\n"), 0);
    EXPECT_EQ(QApplication::focusWidget(), x);
}

// Deleting the last page shows the new last one, and a paste lands there: no page past the end is
// made in one language alone.
TEST_F(EditoriPrincipale, APasteAfterTheLastPageWasDeletedLandsOnTheNewLastPage) {
    QMdiSubWindow* pagine = Finestra("frmDisplayGraph");
    ASSERT_TRUE(pagine);
    main->Area()->setActiveSubWindow(pagine);
    const auto& lingue = Documento().Modello().Lingue;
    const int n = progetto::Ub(lingue[1].Pagine[1].FunzioniGrafiche);
    Documento().ImpostaPagina(2);
    main->Azione("mnuDelPage")->trigger();  // answered Yes
    ASSERT_EQ(progetto::Ub(lingue[1].Pagine), 1);
    EXPECT_EQ(Documento().Modello().Flag.PaginaCorrente, 1);
    Sessione().selezionePagina.Imposta({1});
    main->Azione("mnuCopia")->trigger();
    main->Azione("mnuIncolla")->trigger();
    for (int l = 1; l <= progetto::Ub(lingue); ++l) EXPECT_EQ(progetto::Ub(lingue[size_t(l)].Pagine), 1) << l;
    EXPECT_EQ(progetto::Ub(lingue[1].Pagine[1].FunzioniGrafiche), n + 1);
}

// A tool picked on the palette and then Escape, on the palette and on the canvas: the tool stays, the
// palette stays, nothing is marked, and the next drag makes the tool's object.
TEST_F(EditoriPrincipale, EscapeKeepsTheChosenTool) {
    QMdiSubWindow* pagine = Finestra("frmDisplayGraph");
    ASSERT_NE(pagine, nullptr);
    main->Area()->setActiveSubWindow(pagine);
    auto* tela = pagine->widget()->findChild<QWidget*>("picDisplay");
    QWidget* palette = main->Editor("frmToolWindow")->widget();
    QTest::mouseClick(palette->findChild<QWidget*>("Toolbar1_9"), Qt::LeftButton);
    ASSERT_EQ(Sessione().strumenti.StrumentoGrafico, 9);
    QTest::keyClick(palette, Qt::Key_Escape);
    tela->setFocus();
    QTest::keyClick(tela, Qt::Key_Escape);
    EXPECT_EQ(Sessione().strumenti.StrumentoGrafico, 9);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_FALSE(Documento().Modificato());
    const auto& oggetti = Documento().Modello().Lingue[1].Pagine[1].FunzioniGrafiche;
    const int prima = progetto::Ub(oggetti);
    test::Trascina(tela, {10, 10}, {50, 30});
    ASSERT_EQ(progetto::Ub(oggetti), prima + 1);
    EXPECT_EQ(oggetti.back().Tipo, "RECTA");
    EXPECT_EQ(oggetti.back().Modo.substr(oggetti.back().Modo.size() - 5), "_FILL");
}

// A new user's page: a new page, a rectangle drawn, picked, copied and pasted through the menu with
// the property window clicked last, a copy deleted with the Delete key, saved and opened again.
TEST_F(EditoriPrincipale, ANewUsersPageThroughTheMenusSurvivesASaveAndReopen) {
    QMdiSubWindow* pagine = Finestra("frmDisplayGraph");
    ASSERT_NE(pagine, nullptr);
    main->Area()->setActiveSubWindow(pagine);
    main->Azione("mnuAddPage")->trigger();
    const int pagina = Documento().Modello().Flag.PaginaCorrente;
    auto oggetti = [&]() -> const std::vector<progetto::FunzioneGrafica>& {
        return Documento().Modello().Lingue[1].Pagine[size_t(pagina)].FunzioniGrafiche;
    };
    ASSERT_EQ(progetto::Ub(oggetti()), 0) << pagina;
    main->Area()->setActiveSubWindow(pagine);
    auto* tela = pagine->widget()->findChild<QWidget*>("picDisplay");
    QWidget* palette = main->Editor("frmToolWindow")->widget();
    QTest::mouseClick(palette->findChild<QWidget*>("Toolbar1_9"), Qt::LeftButton);
    test::Trascina(tela, {10, 10}, {50, 30});
    ASSERT_EQ(progetto::Ub(oggetti()), 1);
    QTest::mouseClick(palette->findChild<QWidget*>("Toolbar1_1"), Qt::LeftButton);
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {20, 20});
    ASSERT_EQ(Sessione().selezionePagina.Indici(), std::vector<int>{1});
    // The property window shows it and takes the focus; the menu's commands still serve the page.
    QMdiSubWindow* proprieta = main->Editor("frmProprieta");
    ASSERT_NE(proprieta, nullptr);
    main->Area()->setActiveSubWindow(proprieta);
    EXPECT_EQ(proprieta->widget()->findChild<QComboBox*>("cmbShape")->currentText(), "RECTA_1");
    main->Azione("mnuCopia")->trigger();
    main->Azione("mnuIncolla")->trigger();
    ASSERT_EQ(progetto::Ub(oggetti()), 2);
    EXPECT_EQ(oggetti()[2].X + "," + oggetti()[2].Y, oggetti()[1].X + "," + oggetti()[1].Y);
    EXPECT_TRUE(Documento().Modificato());
    // The copy, on top, is deleted with the key after the question.
    main->Area()->setActiveSubWindow(pagine);
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {20, 20});
    ASSERT_EQ(Sessione().selezionePagina.Indici().size(), 1u);
    messaggi.risposte = {platform::Risposta::Yes};
    QTest::keyClick(tela, Qt::Key_Delete);
    ASSERT_EQ(progetto::Ub(oggetti()), 1);
    const progetto::FunzioneGrafica rettangolo = oggetti()[1];
    main->Azione("mnuSalva")->trigger();
    ASSERT_FALSE(Documento().Modificato());
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    const auto& letti = Documento().Modello().Lingue[1].Pagine;
    ASSERT_GE(progetto::Ub(letti), pagina);
    ASSERT_EQ(progetto::Ub(letti[size_t(pagina)].FunzioniGrafiche), 1);
    EXPECT_EQ(letti[size_t(pagina)].FunzioniGrafiche[1], rettangolo);
    for (const auto& m : messaggi.messaggi)
        if (m.idTitolo != 144) ADD_FAILURE() << m.testo;  // the delete's question alone
}

// The palette's read-out follows the pointer over the canvas of a project made after another, of
// either kind of display: the windows of the project replaced go after the new ones are up, and
// take nothing of theirs along.
TEST_F(EditoriPrincipale, ThePalettesReadOutFollowsThePointerInTheNextProjects) {
    ASSERT_TRUE(Finestra("frmToolWindow"));
    for (const char* modello : {"QO_671", "QO_721"}) {
        SCOPED_TRACE(modello);
        messaggi.risposte = {platform::Risposta::No};  // the new project before is not saved
        test::NuovoProgettoDelModello(*main, modello, "nuovo");
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QMdiSubWindow* pagine = Finestra("frmDisplayGraph");
        QMdiSubWindow* palette = Finestra("frmToolWindow");
        ASSERT_TRUE(pagine && palette);
        auto* tela = pagine->widget()->findChild<QWidget*>("picDisplay");
        auto* x = palette->widget()->findChild<QLabel*>("lblXpos");
        auto* y = palette->widget()->findChild<QLabel*>("lblYPos");
        ASSERT_TRUE(tela && x && y);
        for (const QPoint a : {QPoint(24, 16), QPoint(48, 32)}) {
            QMouseEvent m(QEvent::MouseMove, QPointF(a), tela->mapToGlobal(QPointF(a)), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(tela, &m);
            const SessioneGrafica& s = Sessione();
            EXPECT_EQ((x->text() + "," + y->text()).toStdString(), std::to_string(s.strumenti.X) + "," + std::to_string(s.strumenti.Y));
        }
        EXPECT_NE(x->text().toStdString(), "0");
    }
}

// The page editor's caption is "Display: " and the project language's name in every interface language.
TEST_F(EditoriPrincipale, ThePageEditorsCaptionIsTheSameInEveryLanguage) {
    QMdiSubWindow* f = Finestra("frmDisplayGraph");
    ASSERT_NE(f, nullptr);
    const QString nome = QString::fromStdString(progetto::Progetto().Lingue[1].Nome);
    for (int lingua : {20000, 0, 10000}) {
        comune::ImpostaOffsetLingua(lingua);
        main->CaptionEditor();
        EXPECT_EQ(f->windowTitle(), "Display: " + nome) << lingua;
    }
}

TEST_F(EditoriPrincipale, AClosedMainWindowLeavesNoListenerBehind) {
    ASSERT_TRUE(Finestra("frmProprieta"));
    // Reopening unloads the first editors; closing the main window then takes them all along.
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    const std::shared_ptr<SessioneGrafica> sessione = test::SessioneCondivisaDi(*main);
    EXPECT_FALSE(sessione->ascoltatoriEditore.empty());
    main.reset();
    // No window is left holding the session, and none listens to it.
    EXPECT_EQ(sessione.use_count(), 1);
    EXPECT_TRUE(sessione->ascoltatoriEditore.empty());
    // A change of editor reaches nobody.
    AttivaEditoreGrafico(*sessione, 1);
    AttivaEditoreGrafico(*sessione, 0);
    sessione->selezionePagina.Imposta({1});
    sessione->selezionePagina.Svuota();
}

}  // namespace
}  // namespace parvela::grafico::ui
