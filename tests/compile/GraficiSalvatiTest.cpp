// Graphs, bars and dials keep their references and counts in fields of their own, which the project
// file stores under the index keys: a project compiled, saved, reopened and compiled again gives the
// same image, and that image carries those values.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "compile/asm/PagineGnu.h"
#include "platform/MessageSink.h"
#include "project/FileProgetto.h"

namespace {

namespace cm = parvela::compile;
namespace pg = parvela::progetto;

class GraficiSalvati : public ::testing::Test {
protected:
    void TearDown() override {
        parvela::comune::ImpostaOffsetLingua(0);
        parvela::platform::SetProgramFolder({});
        parvela::comune::ResetComune();
    }
};

// A variable of `tipo` on cell `cella`, with what the variable editor leaves in the index fields of a
// variable first made as an indexed INT (the boxes keep their text when the type changes).
pg::Variabile Grafica(const std::string& tipo, int cella) {
    pg::Variabile v;
    v.inizioVariabile = std::int16_t(cella);
    v.idVariabile = std::to_string(10 + cella);
    v.tipoVar = tipo;
    v.dimVar = "WORD_WIDE";
    v.varDim = "D11";
    v.indVarInt = "DATA";
    v.valCom = "COM_0";
    v.minimo = "0";
    v.massimo = "100";
    v.indIndex = "7";
    v.nEleIndex = 4;
    v.bitIndex = "24";
    v.tMaxENG = 16;
    return v;
}

std::string RecordVariabile(int n) {
    const cm::ElementoCompilato* e = fixture::Elemento(cm::TipoElemento::Variabile, n);
    return e ? fixture::Hex(e->byte, 0, e->byte.size()) : std::string();
}

}  // namespace

using SavedGraphics = GraficiSalvati;

TEST_F(SavedGraphics, ReopenedProjectCompilesToTheSameImage) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = fixture::GraficoMono(c);
    auto& pagina = p.Lingue[1].Pagine[1];
    pagina.Celle[1].Var.Modifica().inizioVariabile = 1;  // the file keeps a variable under the cell it starts on
    // As the editor stores them: the graph's two references and its count, the bar's count cleared,
    // the dial's radius as its count.
    pg::Variabile graph = Grafica("GRAPH", 2);
    graph.Ref0 = 1000, graph.Ref1 = -250, graph.Num_Ref = 2, graph.Div_AsseY = 3;
    pg::Variabile xy = Grafica("GRAPH_XY", 3);
    xy.Ref0 = 5, xy.Ref1 = 9, xy.Num_Ref = 12;
    pg::Variabile bar = Grafica("H_ISTO", 4);
    pg::Variabile dial = Grafica("TACHI", 5);
    dial.Num_Ref = 6, dial.Div_AsseY = 2;
    // The same graph again, its index text left otherwise by the editor: the file drops that text, so
    // it is one variable before the save as after.
    pg::Variabile again = graph;
    again.inizioVariabile = 6, again.indIndex = "9";
    for (const auto* v : {&graph, &xy, &bar, &dial, &again}) {
        pagina.Celle[size_t(v->inizioVariabile)].Var = *v;
        pagina.FunzioniGrafiche.push_back(
            fixture::Oggetto("VAR", 0, 0, 24, 16, "DRAW", {}, std::to_string(v->inizioVariabile)));
    }

    c.fileUscita = dir / "pages.s20";
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    const std::string prima = parvela::test::ReadFileBytes(c.fileUscita);
    ASSERT_FALSE(prima.empty());
    std::vector<std::string> record;
    for (int n = 1; n <= 5; ++n) record.push_back(RecordVariabile(n));

    // The compiled records carry the references and counts (record fields by their byte offsets).
    ASSERT_EQ(record[1].size(), 78u);
    EXPECT_EQ(record[1].substr(2 * 28, 8), "000003E8") << "graph reference 1";
    EXPECT_EQ(record[1].substr(2 * 32, 8), "FFFFFF06") << "graph reference 2";
    EXPECT_EQ(record[1].substr(2 * 38, 2), "02") << "graph count";
    EXPECT_EQ(record[2].substr(2 * 38, 2), "12") << "GRAPH_XY count in decimal";
    EXPECT_EQ(record[3].substr(2 * 38, 2), "00") << "bar count";
    EXPECT_EQ(record[4].substr(2 * 2, 2), "06") << "dial count";
    // The page source of the other dialect carries the same values.
    const std::string sorgente = parvela::compile::gnu::TestoPagesAsm(p, cm::Compilato().s20, c.terminale);
    for (const char* riga : {"       .byte    0x2    ; num of references || num curve\r\n",
                             "       .word    1000    ; Graph : Reference 1\r\n",
                             "       .word    -250    ; Graph : Reference 2\r\n", "       .word    6\r\n"})
        EXPECT_NE(sorgente.find(riga), std::string::npos) << riga;

    const pg::CaricaProfilo profilo = fixture::ProfiloDi(c.terminale);
    pg::ProfiloTerminale t;
    profilo(c.terminale.LineaModello, t);
    pg::EsitoLettura r = pg::LeggiProgetto(pg::ScriviProgetto(p, t), profilo);
    ASSERT_TRUE(r.ok) << "line " << r.riga << ": " << r.dettaglio;
    cm::ResetCompilato();
    ASSERT_TRUE(cm::CompilaPagine(r.modello, c));
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(RecordVariabile(n), record[size_t(n - 1)]) << "variable " << n;
    EXPECT_TRUE(parvela::test::ReadFileBytes(c.fileUscita) == prima);
    EXPECT_EQ(parvela::compile::gnu::TestoPagesAsm(r.modello, cm::Compilato().s20, c.terminale), sorgente);
}
