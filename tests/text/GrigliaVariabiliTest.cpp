// The page variable grid offscreen: moving and opening its variables, its columns, its selection
// across the document's changes.
#include <gtest/gtest.h>

#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "catalogue/ConfigurazioneTerminale.h"
#include "project/FileProgetto.h"
#include "support/Modali.h"
#include "text/frmVariabileFixture.h"
#include "text/ui/frmVariabiliPagina.h"
#include "text/ui/frmVariabile.h"

namespace parvela::text::ui {
namespace {
// The grid over a graphic page with four variables among other objects.
class GrigliaTest : public frmVariabileTest {
protected:
    void SetUp() override {
        frmVariabileTest::SetUp();
        const std::vector<std::string> tipi{"VAR", "TEXT", "VAR", "VAR", "LINE", "VAR"};
        for (size_t l = 1; l <= 2; ++l) {
            auto& pg = p.Lingue[l].Pagine[1];
            pg.Celle.assign(1, progetto::Cella{});
            progetto::Redim(pg.FunzioniGrafiche, int(tipi.size()));
            for (size_t k = 1; k <= tipi.size(); ++k) {
                auto& o = pg.FunzioniGrafiche[k];
                o.Tipo = tipi[k - 1], o.Car = std::to_string(l) + ":" + std::to_string(k);
                if (o.Tipo != "VAR") continue;
                pg.Celle.push_back({" ", {}});
                o.Map = std::to_string(pg.Celle.size() - 1);
                pg.Celle.back().Var.Modifica().inizioVariabile = int16_t(pg.Celle.size() - 1);
                pg.Celle.back().Var.Modifica().tipoVar = "WORD";
                pg.Celle.back().Var.Modifica().idVariabile = std::to_string(k);
            }
        }
        c.profilo.Display = "GRAPHIC";
    }
    ContestoGriglia c;
};

using GridTest = GrigliaTest;

TEST_F(GridTest, MovesAndOpens) {
    frmVariabiliPagina g(documento, [this] { return c; });
    std::vector<int> aperte;
    g.apriEditor = [&aperte](int cella, int oggetto, const std::string&) {
        aperte.push_back(cella * 100 + oggetto);
        return false;
    };
    g.show();
    auto* tabella = g.findChild<QTableView*>("MSHF1");
    ASSERT_EQ(tabella->model()->rowCount(), 4);
    EXPECT_TRUE(g.findChild<QToolButton*>("cmdDown")->isVisible());
    tabella->setFocus();
    tabella->selectRow(1);
    QTest::mouseClick(g.findChild<QToolButton*>("cmdDown"), Qt::LeftButton);
    for (int l : {1, 2}) {
        EXPECT_EQ(p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche[3].Car, std::to_string(l) + ":4");
        EXPECT_EQ(p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche[4].Car, std::to_string(l) + ":3");
    }
    EXPECT_EQ(tabella->currentIndex().row(), 2);
    EXPECT_EQ(tabella->model()->index(1, 2).data().toString(), "4");  // the listing follows the document
    QTest::keyClick(tabella, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(aperte.empty());
    QTest::keyClick(tabella, Qt::Key_Return);
    EXPECT_EQ(aperte, std::vector<int>{2 * 100 + 4});  // record 2 now sits on object 4
    tabella->selectRow(3);
    QTest::mouseClick(g.findChild<QToolButton*>("cmdDown"), Qt::LeftButton);  // the last row: nothing
    EXPECT_EQ(p.Lingue[1].Pagine[1].FunzioniGrafiche[6].Car, "1:6");
}

// Objects deleted or inserted before the chosen variable, or the variable edited elsewhere: the grid
// reloads and its selection stays on that variable, never on the one that took its row; gone, none
// is selected. The arrow then moves the variable the user chose, in the model and in the saved file.
TEST_F(GridTest, TheSelectionFollowsTheVariableWhenThePageChanges) {
    const std::vector<progetto::Lingua> base = p.Lingue;
    auto togli = [this](size_t k) {
        documento.Documento().Esegui([k](progetto::ModelloProgetto& m) {
            for (size_t l = 1; l <= 2; ++l) {
                auto& f = m.Lingue[l].Pagine[1].FunzioniGrafiche;
                f.erase(f.begin() + std::ptrdiff_t(k));
            }
        });
    };
    struct Caso {
        const char* nome;
        std::function<void()> cambia;
        std::string id;  // the chosen variable's name, empty when no row should stay selected
    };
    const Caso casi[] = {
        {"variable deleted before it", [&] { togli(1); }, "4"},
        {"variable inserted before it",
         [&] {
             documento.Documento().Esegui([](progetto::ModelloProgetto& m) {
                 for (size_t l = 1; l <= 2; ++l) {
                     auto& f = m.Lingue[l].Pagine[1].FunzioniGrafiche;
                     f.insert(f.begin() + 1, f[6]);
                 }
             });
         },
         "4"},
        {"edited in place",
         [&] { documento.Documento().Esegui([](progetto::ModelloProgetto& m) { m.Lingue[1].Pagine[1].Celle[3].Var.Modifica().idVariabile = "X"; }); },
         "X"},
        {"the variable itself deleted", [&] { togli(4); }, ""},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        p.Lingue = base;
        frmVariabiliPagina g(documento, [this] { return c; });
        g.show();
        auto* tabella = g.findChild<QTableView*>("MSHF1");
        tabella->setFocus();
        tabella->selectRow(2);  // object 4, variable "4"
        k.cambia();
        const QModelIndex i = tabella->currentIndex();
        if (k.id.empty()) {
            EXPECT_FALSE(i.isValid());
            continue;
        }
        ASSERT_TRUE(i.isValid());
        EXPECT_EQ(tabella->model()->index(i.row(), 2).data().toString().toStdString(), k.id);
    }

    // After a deletion before it, the up arrow swaps the chosen variable with the one above it.
    p.Lingue = base;
    frmVariabiliPagina g(documento, [this] { return c; });
    g.show();
    auto* tabella = g.findChild<QTableView*>("MSHF1");
    tabella->selectRow(2);
    togli(2);  // the text object: the variables keep their rows, their objects move up
    ASSERT_EQ(tabella->currentIndex().row(), 2);
    togli(1);  // the first variable: "4" now sits on object 2, in row 1
    ASSERT_EQ(tabella->currentIndex().row(), 1);
    QTest::mouseClick(g.findChild<QToolButton*>("cmdUp"), Qt::LeftButton);
    for (size_t l = 1; l <= 2; ++l) {
        EXPECT_EQ(p.Lingue[l].Pagine[1].FunzioniGrafiche[1].Car, std::to_string(l) + ":4");
        EXPECT_EQ(p.Lingue[l].Pagine[1].FunzioniGrafiche[2].Car, std::to_string(l) + ":3");
    }
    EXPECT_EQ(tabella->currentIndex().row(), 0);
    const auto letto = progetto::LeggiProgetto(progetto::ScriviProgetto(p, c.profilo),
                                               [this](const std::string&, progetto::ProfiloTerminale& out) {
                                                   out = c.profilo;
                                                   return true;
                                               });
    ASSERT_TRUE(letto.ok) << letto.dettaglio;
    const auto& riletti = letto.modello.Lingue[1].Pagine[1].FunzioniGrafiche;
    ASSERT_GE(progetto::Ub(riletti), 2);
    EXPECT_EQ(riletti[1].Car, "1:4");
    EXPECT_EQ(riletti[2].Car, "1:3");
}

TEST_F(GridTest, ColumnsAreWideEnoughForWhatTheyHold) {
    p.Lingue[1].Pagine[1].Celle[2].Var.Modifica().idVariabile = "DATA_20000";
    frmVariabiliPagina g(documento, [this] { return c; });
    g.show();
    auto* tabella = g.findChild<QTableView*>("MSHF1");
    ASSERT_EQ(tabella->model()->index(1, 2).data().toString(), "DATA_20000");
    for (int k = 0; k < tabella->model()->columnCount(); ++k) {
        if (tabella->isColumnHidden(k)) continue;
        for (int r = 0; r < tabella->model()->rowCount(); ++r) {
            const QString t = tabella->model()->index(r, k).data().toString();
            EXPECT_GT(tabella->columnWidth(k), tabella->fontMetrics().horizontalAdvance(t)) << k << " " << t.toStdString();
        }
    }
}

// A variable stored from the grid gets its placeholder fitted in every language, as the page editor
// fits it, not only language 1's text.
TEST_F(GridTest, AVariableStoredFromTheGridIsRefittedInEveryLanguage) {
    auto& cfg = catalogo::Terminale().ConfigurazioneTerminale;
    cfg.X_max = 239, cfg.Y_max = 127, cfg.N_cols = 40, cfg.N_rows = 16;
    for (size_t l = 1; l <= 2; ++l) {
        auto& o = p.Lingue[l].Pagine[1].FunzioniGrafiche[1];
        o.X = "12", o.Y = "8", o.Attr = "1", o.Attr2 = "1", o.Attr3 = "D21";
    }
    frmVariabiliPagina g(documento, [this] { return c; });
    g.show();
    auto* tabella = g.findChild<QTableView*>("MSHF1");
    tabella->setFocus();
    tabella->selectRow(0);
    test::AllaProssimaModale([](QWidget* w) {
        auto* f = qobject_cast<frmVariabile*>(w);
        ASSERT_NE(f, nullptr);
        f->EseguiComando(1);
        if (f->isVisible()) {
            ADD_FAILURE() << "the variable was not stored";
            f->EseguiComando(0);
        }
    });
    QTest::keyClick(tabella, Qt::Key_Return);
    const auto& o1 = p.Lingue[1].Pagine[1].FunzioniGrafiche[1];
    const auto& o2 = p.Lingue[2].Pagine[1].FunzioniGrafiche[1];
    EXPECT_NE(o1.Car, "1:1");
    EXPECT_EQ(o2.Car, o1.Car);
    // Double width: two cells of 6 pixels per character, in both languages.
    EXPECT_EQ(o1.Attr, std::to_string(12 * o1.Car.size()));
    EXPECT_EQ(o2.Attr, o1.Attr);
    EXPECT_EQ(o2.Attr2, o1.Attr2);
    catalogo::ResetTerminale();
}

}  // namespace
}  // namespace parvela::text::ui
