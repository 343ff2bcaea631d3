/*
 * Checks the rows listed for a page's variables and the moving of a variable up or down among
 * them, on a project built in memory with two languages of one page each. The fixture starts from
 * a blank text page. Each test then lays variables on its cells or rebuilds it as a graphic page,
 * and compares whole columns of the list. The list is built anew for every comparison, so it shows
 * edits made to the project in between.
 */
#include <gtest/gtest.h>

#include "text/VariabiliPagina.h"

namespace parvela::text {
namespace {

using progetto::ModelloProgetto;

class VariabiliPaginaTest : public ::testing::Test {
protected:
    ModelloProgetto p;
    // Constructed from `p`, so it has to be declared after it.
    progetto::DocumentoProgetto d{p};
    ContestoGriglia c;

    void SetUp() override {
        c.profilo.Display = "TEXT";
        c.profilo.N_cols = 40;
        c.profilo.N_rows = 4;
        c.numeri.D = 100;
        c.simbolo = [](const std::string& op) { return op == "DATA_05" ? std::string("PRESSIONE") : std::string(); };
        progetto::Redim(p.Lingue, 2);
        for (auto& l : p.Lingue) {
            progetto::Redim(l.Pagine, 1);
            // 40 x 4 cells plus the unused entry 0: cells count from 1 to 160.
            l.Pagine[1].Celle.assign(161, progetto::Cella{" ", {}});
        }
    }
    // Gives every cell of the run the same record, in language 1 only. The shared
    // `inizioVariabile` tells one variable from an adjacent one. The run must end by cell 160, as
    // nothing checks it here.
    void Testo(int inizio, int larghezza, const std::string& com, const std::string& id) {
        for (int i = 0; i < larghezza; ++i) {
            auto& v = p.Lingue[1].Pagine[1].Celle[size_t(inizio + i)].Var.Modifica();
            v.inizioVariabile = int16_t(inizio), v.tipoVar = "WORD", v.valCom = com, v.idVariabile = id, v.indVarInt = "DATA";
        }
    }
    // A graphic page: objects of the kinds given, each VAR object mapped to its own record.
    void Grafica(const std::vector<std::string>& tipi) {
        c.profilo.Display = "GRAPHIC";
        for (size_t l = 1; l < p.Lingue.size(); ++l) {
            auto& pg = p.Lingue[l].Pagine[1];
            // Leaves only entry 0, so the records pushed below are numbered from 1.
            pg.Celle.assign(1, progetto::Cella{});
            progetto::Redim(pg.FunzioniGrafiche, int(tipi.size()));
            for (size_t k = 1; k <= tipi.size(); ++k) {
                auto& o = pg.FunzioniGrafiche[k];
                o.Tipo = tipi[k - 1];
                // `Car` carries language and object number ("L2O3"), so a moved object can still
                // be recognised.
                o.X = std::to_string(10 * k), o.Y = "5", o.Car = "L" + std::to_string(l) + "O" + std::to_string(k);
                if (o.Tipo != "VAR") continue;
                pg.Celle.push_back({" ", {}});
                // The record just pushed: with VAR objects at 3 and 5, their maps are "1" and "2".
                o.Map = std::to_string(pg.Celle.size() - 1);
                pg.Celle.back().Var.Modifica().tipoVar = "INT";
                pg.Celle.back().Var.Modifica().valCom = "INTERNAL";
                // The object's number, not the record's, so column 2 shows which objects are
                // listed and in what order.
                pg.Celle.back().Var.Modifica().idVariabile = std::to_string(k);
            }
        }
    }
    std::vector<std::string> Colonna(int col) {
        std::vector<std::string> out;
        for (const auto& r : ElencoVariabiliPagina(p, 1, c)) out.push_back(r.celle[size_t(col)]);
        return out;
    }
};

using PageVariablesTest = VariabiliPaginaTest;

TEST_F(PageVariablesTest, TextPageOneLinePerVariable) {
    Testo(41, 3, "INTERNAL", "5");
    Testo(44, 2, "COM_0", "12");  // adjacent: a second row
    const auto righe = ElencoVariabiliPagina(p, 1, c);
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].cella, 41);
    EXPECT_EQ(Colonna(0), (std::vector<std::string>{"0", "1"}));
    // Row and column count from 0: cell 41 is (41 - 1) / 40 = row 1, column 0, and cell 44 is row
    // 1, column 3.
    EXPECT_EQ(Colonna(4), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(Colonna(5), (std::vector<std::string>{"0", "3"}));
    EXPECT_EQ(Colonna(2), (std::vector<std::string>{"5", "DATA12"}));
    EXPECT_EQ(Colonna(3), (std::vector<std::string>{"PRESSIONE", "-"}));
    EXPECT_EQ(Colonna(10), (std::vector<std::string>{"x", "x"}));
    EXPECT_EQ(IntestazioniGriglia(c.profilo)[4], "R");
}

TEST_F(PageVariablesTest, GraphicPageVarObjectsInOrder) {
    Grafica({"TEXT", "LINE", "VAR", "BOX", "VAR"});
    // Names take the object's place among all objects, not among the VAR ones.
    EXPECT_EQ(Colonna(1), (std::vector<std::string>{"VAR_3", "VAR_5"}));
    EXPECT_EQ(Colonna(0), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(Colonna(4), (std::vector<std::string>{"30", "50"}));
    // A map naming no record is left out.
    p.Lingue[1].Pagine[1].FunzioniGrafiche[5].Map = "99";
    EXPECT_EQ(Colonna(1), std::vector<std::string>{"VAR_3"});
    Grafica({"TEXT"});
    EXPECT_TRUE(ElencoVariabiliPagina(p, 1, c).empty());
}

TEST_F(PageVariablesTest, MoveSwapsTheObjectsInEveryLanguage) {
    Grafica({"VAR", "TEXT", "VAR", "LINE", "VAR", "VAR"});
    // Rows count from 1 and `true` moves down: the last of four rows can't go down nor the first
    // up, and a refused move leaves the document unmodified.
    EXPECT_FALSE(SpostaVariabile(d, 1, 4, true));
    EXPECT_FALSE(SpostaVariabile(d, 1, 1, false));
    EXPECT_FALSE(d.Modificato());
    ASSERT_TRUE(SpostaVariabile(d, 1, 2, true));  // the second and third VAR objects: 3 and 5
    EXPECT_TRUE(d.Modificato());
    for (int l : {1, 2}) {
        const auto& f = p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche;
        EXPECT_EQ(f[3].Car, "L" + std::to_string(l) + "O5") << l;
        EXPECT_EQ(f[5].Car, "L" + std::to_string(l) + "O3") << l;
        // The LINE between the two swapped objects keeps its place.
        EXPECT_EQ(f[4].Car, "L" + std::to_string(l) + "O4") << l;
    }
    EXPECT_EQ(Colonna(2), (std::vector<std::string>{"1", "5", "3", "6"}));
    // A row is the grid's row: an object the grid leaves out (its map names no record) is not counted.
    Grafica({"VAR", "VAR", "VAR", "VAR"});
    p.Lingue[1].Pagine[1].FunzioniGrafiche[1].Map = "99";
    ASSERT_EQ(Colonna(2), (std::vector<std::string>{"2", "3", "4"}));
    // Row 2 is object 3, which changes places with object 4. Were object 1 counted, objects 2 and
    // 3 would swap instead.
    ASSERT_TRUE(SpostaVariabile(d, 1, 2, true));
    EXPECT_EQ(Colonna(2), (std::vector<std::string>{"2", "4", "3"}));
    // Row 3 is the last one listed, although the page has four VAR objects.
    EXPECT_FALSE(SpostaVariabile(d, 1, 3, true));
}

}  // namespace
}  // namespace parvela::text
