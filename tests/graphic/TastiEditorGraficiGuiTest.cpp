// The keys of both graphic editors, driven offscreen: a key marks the project only when it changes it.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "catalogue/ConfigurazioneTerminale.h"
#include "graphic/SessioneGrafica.h"
#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/frmAllarmiGraph.h"
#include "platform/MessageSink.h"
#include "project/DocumentoProgetto.h"
#include "shell/StatoShell.h"
#include "support/Mouse.h"
#include "support/TempFolder.h"

namespace parvela::grafico::ui {

namespace {

using progetto::Ub;

// Two languages, two pages and two alarms on a 240 x 128 monochrome display; page 1 and alarm 1
// hold one filled rectangle at (40, 40), 40 x 20.
class GraphicEditorKeys : public ::testing::Test {
protected:
    grafico::SessioneGrafica sessione;  // the windows' shared state
    test::TempFolder home;
    // The document is built on this model and edits it in place, so the tests read the effect of
    // each key here. Declared before doc, it is destroyed after it.
    progetto::ModelloProgetto p;
    std::unique_ptr<progetto::DocumentoProgetto> doc;
    // Takes the answers to message boxes from risposte and records the number of each message, so
    // Delete gets its Yes or No with no user present.
    platform::RecordingMessageSink messaggi;

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
        auto& c = catalogo::Terminale().ConfigurazioneTerminale;
        c.X_max = 239, c.Y_max = 127, c.N_cols = 40, c.N_rows = 16, c.DisplayColori = "No", c.Keys = "MATRIX";
        c.LineaModello = "Model=QO_670";
        sessione.Reset();
        sessione.Finestre().EditorAllarmiAttivo = 0;
        // Sizes 0 to 2; languages 1 and 2 are the ones the tests check. The RedimPreserve calls
        // below take the highest index instead, so 2 gives pages 1 and 2.
        p.Lingue.resize(3);
        for (auto& l : p.Lingue) {
            progetto::RedimPreserve(l.Pagine, 2);
            progetto::RedimPreserve(l.PagineAllarmi, 2);
            for (auto* pg : {&l.Pagine[1], &l.PagineAllarmi[1]}) {
                progetto::RedimPreserve(pg->FunzioniGrafiche, 1);
                auto& f = pg->FunzioniGrafiche[1];
                // The rectangle spans x 40 to 80 and y 40 to 60, so a press at (50, 50) falls
                // inside it. Page 2 and alarm 2 get no object.
                f.Tipo = "RECTA", f.Modo = "DRAW_FILL", f.X = "40", f.Y = "40", f.Attr = "40", f.Attr2 = "20";
            }
        }
        // Made after the model is filled by direct writes, so the document starts out unmodified.
        doc = std::make_unique<progetto::DocumentoProgetto>(p);
    }
    // The catalogue and the environment variable outlive the fixture, so they are put back for the
    // next test.
    void TearDown() override {
        catalogo::ResetTerminale();
        sessione.Reset();
        sessione.Finestre().EditorAllarmiAttivo = 0;
        unsetenv("XDG_CONFIG_HOME");
    }

    // Paging there and back, arrows, letters and a refused Delete leave the project as it was; a
    // confirmed Delete removes the object and marks it.
    template <class Finestra>
    void Verifica(int (progetto::FlagProgetto::*corrente), std::vector<progetto::Pagina> progetto::Lingua::*lista) {
        Finestra f(*doc, sessione);
        f.show();
        QWidget* tela = f.Tela();
        // PageUp counts upwards, from page 1 to page 2.
        QTest::keyClick(tela, Qt::Key_PageUp);
        EXPECT_EQ(p.Flag.*corrente, 2);
        QTest::keyClick(tela, Qt::Key_Home);
        EXPECT_EQ(p.Flag.*corrente, 1);
        EXPECT_FALSE(doc->Modificato());

        sessione.strumenti.StrumentoGrafico = Strumento::Seleziona;
        QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {50, 50});
        ASSERT_EQ(f.OggettoSelezionato(), 1);
        // Sent while the object is selected, so an arrow that moved it would mark the project.
        // Just the page left after the last key is checked: it must be 1 again.
        for (int k : {int(Qt::Key_Left), int(Qt::Key_Down), int(Qt::Key_A), int(Qt::Key_Space), int(Qt::Key_End),
                      int(Qt::Key_PageDown)})
            QTest::keyClick(tela, Qt::Key(k));
        EXPECT_EQ(p.Flag.*corrente, 1);
        EXPECT_FALSE(doc->Modificato()) << "a key that changes nothing marks nothing";

        // Selects the object again after the paging keys. Without a selection, the refused Delete
        // would leave the count at 1 for the wrong reason.
        QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {50, 50});
        ASSERT_EQ(f.OggettoSelezionato(), 1);
        // The answer is set before the key because the question is asked while keyClick is still
        // running.
        messaggi.risposte = {platform::Risposta::No};
        QTest::keyClick(tela, Qt::Key_Delete);
        EXPECT_EQ(Ub((p.Lingue[1].*lista)[1].FunzioniGrafiche), 1);
        EXPECT_FALSE(doc->Modificato());

        messaggi.risposte = {platform::Risposta::Yes};
        QTest::keyClick(tela, Qt::Key_Delete);
        EXPECT_EQ(Ub((p.Lingue[1].*lista)[1].FunzioniGrafiche), 0);
        // The object goes from the second language too, though the edit was made in the first.
        EXPECT_EQ(Ub((p.Lingue[2].*lista)[1].FunzioniGrafiche), 0);
        EXPECT_TRUE(doc->Modificato());
        // One question for the refused Delete and one for the confirmed one; no other key raised a
        // message.
        EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{145, 145}));
    }

    // A key that shows another page or deletes an object while an object is being dragged: the drag
    // ends with nothing written, neither into the page now shown nor into the object that took the
    // deleted one's number.
    template <class Finestra>
    void KeyDuringADrag(std::vector<progetto::Pagina> progetto::Lingua::*lista) {
        // Looks the list up again at each call, so no reference is held across a deletion.
        auto oggetti = [&](int pagina) -> std::vector<progetto::FunzioneGrafica>& {
            return (p.Lingue[1].*lista)[size_t(pagina)].FunzioniGrafiche;
        };
        // Position and size as one string: "40 40 40 20" is x, y, width and height.
        auto dove = [](const progetto::FunzioneGrafica& o) { return o.X + " " + o.Y + " " + o.Attr + " " + o.Attr2; };
        for (int l = 1; l <= 2; ++l) {
            auto& pagine = p.Lingue[size_t(l)].*lista;
            // Copied before page 1 gets its second object. Page 2 so holds one rectangle at the
            // same place and number as the dragged one, where a stray write would show.
            pagine[2] = pagine[1];
            progetto::RedimPreserve(pagine[1].FunzioniGrafiche, 2);
            auto& secondo = pagine[1].FunzioniGrafiche[2];
            secondo = pagine[1].FunzioniGrafiche[1];
            // Spans x 150 to 180 and y 80 to 90, clear of the press at (50, 50), so the first
            // rectangle is the one dragged.
            secondo.X = "150", secondo.Y = "80", secondo.Attr = "30", secondo.Attr2 = "10";
        }
        Finestra f(*doc, sessione);
        f.show();
        QWidget* tela = f.Tela();
        sessione.strumenti.StrumentoGrafico = Strumento::Seleziona;
        // Presses and moves 20 right and 10 down without releasing, which leaves the drag open for
        // the key that follows.
        auto premiEMuovi = [&] {
            QTest::mousePress(tela, Qt::LeftButton, Qt::NoModifier, {50, 50});
            // A move event names no button of its own but lists the left one as held, which makes
            // it part of a drag.
            QMouseEvent m(QEvent::MouseMove, QPointF(70, 60), tela->mapToGlobal(QPointF(70, 60)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(tela, &m);
        };

        premiEMuovi();
        QTest::keyClick(tela, Qt::Key_PageUp);
        QTest::mouseRelease(tela, Qt::LeftButton, Qt::NoModifier, {70, 60});
        EXPECT_EQ(dove(oggetti(2)[1]), "40 40 40 20") << "the page shown took the drag of another";
        EXPECT_EQ(dove(oggetti(1)[1]), "40 40 40 20");
        // Back to page 1, where the second half needs both objects.
        QTest::keyClick(tela, Qt::Key_Home);

        premiEMuovi();
        messaggi.risposte = {platform::Risposta::Yes};
        QTest::keyClick(tela, Qt::Key_Delete);
        // Two objects less one: the former number 2 is now number 1, the number the drag began
        // with. The check also guards the index used below.
        ASSERT_EQ(Ub(oggetti(1)), 1);
        QTest::mouseRelease(tela, Qt::LeftButton, Qt::NoModifier, {70, 60});
        EXPECT_EQ(dove(oggetti(1)[1]), "150 80 30 10") << "the object after the deleted one took its drag";
        // The next drag works as ever.
        QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {160, 85});
        test::Trascina(tela, {160, 85}, {170, 85});
        // The drag of 10 pixels to the right takes x from 150 to 160; y and the size stay.
        EXPECT_EQ(dove(oggetti(1)[1]), "160 80 30 10");
    }
};

TEST_F(GraphicEditorKeys, AKeyDuringADragOfThePageEditorWritesNothing) {
    KeyDuringADrag<FinestraGrafica>(&progetto::Lingua::Pagine);
}

TEST_F(GraphicEditorKeys, AKeyDuringADragOfTheAlarmEditorWritesNothing) {
    KeyDuringADrag<frmAllarmiGraph>(&progetto::Lingua::PagineAllarmi);
}

TEST_F(GraphicEditorKeys, PageEditorKeyMarksOnlyWhatItChanges) {
    // The page counter and the page list must belong to the same window: the checks read both
    // through these member pointers.
    Verifica<FinestraGrafica>(&progetto::FlagProgetto::PaginaCorrente, &progetto::Lingua::Pagine);
}

TEST_F(GraphicEditorKeys, AlarmEditorKeyMarksOnlyWhatItChanges) {
    // The same steps on the alarm counter and the alarm pages.
    Verifica<frmAllarmiGraph>(&progetto::FlagProgetto::AllarmeCorrente, &progetto::Lingua::PagineAllarmi);
}

}  // namespace

}  // namespace parvela::grafico::ui
