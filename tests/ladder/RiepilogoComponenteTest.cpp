/*
 * Checks DatiComponente, which turns one ladder cell into the captions, visibility flags and texts
 * of an address row, a comment row and four data rows. A table of cells, one or more per kind,
 * runs through a single loop that compares all of these. The operand lookup is passed in as a
 * function, so Cerca supplies known symbols, and the instruction table holds a single entry that
 * decides how many rows a function box shows.
 */
#include <gtest/gtest.h>

#include "common/OffsetLingua.h"
#include "ladder/RiepilogoComponente.h"

namespace parvela::ladder {
namespace {

std::string T(int n, const char* dopo) { return std::string(comune::TestoLingua(n)) + dopo; }

// Two operands in the table: one with a symbol, one with a symbol and a comment.
EsitoRicercaOperando Cerca(const std::string& o) {
    EsitoRicercaOperando e;
    if (o == "DATA_01") e.SimbolicoTrovato = "LEVEL";
    if (o == "DATA_02") {
        e.SimbolicoTrovato = "SPEED";
        e.CommentoTrovato = "rpm";
    }
    // An operand with no symbol, such as "#12" or "START", is reported as not found, and its row
    // is then expected to show the bare operand.
    e.Trovato = !e.SimbolicoTrovato.empty();
    return e;
}

CComponente Cella(int strumento, const char* indirizzo, const char* d1, const char* d2 = "", const char* d3 = "",
                  const char* d4 = "") {
    CComponente c;
    c.Strumento = strumento;
    c.Indirizzo = indirizzo;
    c.Dato1 = d1;
    c.Dato2 = d2;
    c.Dato3 = d3;
    c.Dato4 = d4;
    c.Commento = "note";
    return c;
}

TEST(ComponentSummary, CaptionsRowsAndTextsByKind) {
    TabellaIstruzioni tab;
    tab[0].Nome = "ADD";
    // Three operands make the ADD box show rows 1 to 3 and hide row 4. The lower-case "add"
    // matches no entry, and then all four rows show.
    tab[0].NumOperandi = 3;
    struct Caso {
        const char* nome;
        CComponente cella;
        std::array<std::string, 4> etichette;
        std::array<bool, 4> visibili;
        // Texts are filled for hidden rows too: the timer expects "x" in row 3, which has no
        // caption and is not visible.
        std::array<std::string, 4> testi;
    } casi[] = {
        // A contact: the address is not looked up, its symbol is in Dato1.
        {"contact", Cella(StrContattoAperto, "DATA_01", "START"), {T(578, ":"), "", "", ""},
         {true, false, false, false}, {"START", "", "", ""}},
        {"box with 3 operands", Cella(StrFunzione, "ADD", "DATA_01", "DATA_02", "#12", "DATA_01"),
         {T(550, " 1:"), T(550, " 2:"), T(550, " 3:"), T(550, " 4:")}, {true, true, true, false},
         {"DATA_01:LEVEL", "DATA_02:SPEED-rpm", "#12", "DATA_01:LEVEL"}},
        {"unknown mnemonic", Cella(StrFunzione, "add", "A", "B", "C", "D"),
         {T(550, " 1:"), T(550, " 2:"), T(550, " 3:"), T(550, " 4:")}, {true, true, true, true}, {"A", "B", "C", "D"}},
        {"timer", Cella(StrTimer, "TIM_01", "T1", "100", "x"), {T(578, ":"), T(387, ":"), "", ""},
         {true, true, false, false}, {"T1", "100", "x", ""}},
        {"counter", Cella(StrContatore, "CNT_01", "C1", "10", "DATA_02"), {T(578, ":"), T(387, ":"), "Reset:", ""},
         {true, true, true, false}, {"C1", "10", "DATA_02:SPEED-rpm", ""}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const Riepilogo r = DatiComponente(c.cella, c.cella.Strumento, tab, Cerca);
        EXPECT_EQ(r.etichettaIndirizzo, T(158, ":"));
        EXPECT_EQ(r.etichettaCommento, T(561, ":"));
        EXPECT_EQ(r.indirizzo, c.cella.Indirizzo);
        EXPECT_EQ(r.commento, "note");
        for (size_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(r.dati[k].etichetta, c.etichette[k]);
            EXPECT_EQ(r.dati[k].visibile, c.visibili[k]);
            EXPECT_EQ(r.dati[k].testo, c.testi[k]);
            // stretta is expected just where the operand brought a comment: true for
            // "DATA_02:SPEED-rpm", false for "DATA_01:LEVEL".
            EXPECT_EQ(r.dati[k].stretta, c.testi[k].find("-rpm") != std::string::npos);
        }
    }
    // The timer dialog passes the kind before the cell is linked: the captions follow the kind given.
    const Riepilogo r = DatiComponente(Cella(0, "", ""), StrContatore, tab, Cerca);
    // Row 3 tells the kinds apart, since a timer leaves this caption empty.
    EXPECT_EQ(r.dati[2].etichetta, "Reset:");
}

}  // namespace
}  // namespace parvela::ladder
