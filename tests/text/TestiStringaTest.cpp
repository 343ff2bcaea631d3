/*
 * Checks how the texts of a string variable travel between the project and an editing grid. A key
 * made by Id shapes a GrigliaStringhe, CaricaValoriArrayStringa fills it and returns the index of
 * the matching entry or -1, and SalvaValoriArrayStringa writes the grid back through the document
 * using that index, so loading comes before storing. The fixture puts the key fields in language 1
 * alone, and the index found there serves the texts of the other languages too. The block
 * clipboard is tried on a grid that is never loaded.
 */
#include <gtest/gtest.h>

#include "project/DocumentoProgetto.h"
#include "text/TestiStringa.h"

namespace parvela::text {
namespace {

namespace pg = progetto;

// Three languages; language 1 holds two string entries with the same key and one bit string.
struct TestiStringa_ : ::testing::Test {
    pg::ModelloProgetto p;
    // Must stay declared after p, which it is built on: members are initialised in order of
    // declaration. The tests store through doc and read the result in p.
    pg::DocumentoProgetto doc{p};
    const std::vector<std::string> lingue{"Italiano", "English", "Polski"};

    void SetUp() override {
        // Languages count from 1, so three of them need size 4 and slot 0 stays unused. The text
        // lists follow the same habit, with an empty string first.
        p.Lingue.resize(4);
        for (int l = 1; l <= 3; ++l) {
            auto& L = p.Lingue[size_t(l)];
            L.Nome = lingue[size_t(l - 1)];
            pg::Redim(L.VarStringhe, 2);
            pg::Redim(L.VarBitStringhe, 1);
            L.VarStringhe[1].Stringhe = {"", "off" + std::to_string(l), "on" + std::to_string(l), "err"};
            L.VarStringhe[2].Stringhe = {"", "second"};
            L.VarBitStringhe[1].Falso[1] = "F0-" + std::to_string(l);
            L.VarBitStringhe[1].Vero[16] = "V15-" + std::to_string(l);
        }
        for (int i = 1; i <= 2; ++i) {
            auto& v = p.Lingue[1].VarStringhe[size_t(i)];
            // The names differ only before the number; port and PLC index are equal, which makes
            // the two entries compete for one key.
            v.NomeVar = i == 1 ? "DATA12" : "FLAG12", v.Com = "COM_1", v.IndPlc = "3";
        }
        auto& b = p.Lingue[1].VarBitStringhe[1];
        b.NomeVar = "DATA7", b.Com = "COM_1", b.IndPlc = "3";
    }

    // Leaves minimo at its default, which works as 0: a maximum of "3" gives four rows, for values
    // 0 to 3. Tests that need another minimum set it before building the grid.
    IdentitaStringa Id(const std::string& tipo, const std::string& numero, const std::string& massimo) {
        IdentitaStringa id;
        id.tipo = tipo, id.com = "COM_1", id.indPlc = "3", id.numero = numero, id.area = "DATA", id.massimo = massimo;
        return id;
    }
};

using StringTexts = TestiStringa_;

TEST_F(StringTexts, LoadFindsTheFirstMatchingEntryInEveryLanguage) {
    auto id = Id("STR", "12", "3");
    GrigliaStringhe g(id, lingue);
    ASSERT_EQ(g.Righe(), 4);
    EXPECT_EQ(CaricaValoriArrayStringa(p, id, g), 1);  // FLAG12 has the same key: the lower index wins
    // Rows are values and columns are languages, both from 1, with column 0 for the labels. Row 1
    // is value 0 and shows Stringhe[1].
    EXPECT_EQ(g.Testo(1, 1), "off1");
    EXPECT_EQ(g.Testo(2, 3), "on3");
    EXPECT_EQ(g.Testo(4, 2), "");  // beyond the stored texts
    EXPECT_EQ(g.Etichetta(4), "3");
    EXPECT_EQ(g.Intestazione(0), "Id");
    EXPECT_EQ(g.Intestazione(2), "English");
    // The key is compared as text: "012" is not "12"; another port or PLC address is another variable.
    for (auto [numero, com, plc] : {std::tuple{"012", "COM_1", "3"}, {"12", "COM_2", "3"}, {"12", "COM_1", "03"}}) {
        auto altro = Id("STR", numero, "1");
        altro.com = com, altro.indPlc = plc;
        GrigliaStringhe g2(altro, lingue);
        EXPECT_EQ(CaricaValoriArrayStringa(p, altro, g2), -1) << numero << com << plc;
        // A failed search leaves the cells blank.
        EXPECT_EQ(g2.Testo(1, 1), "");
    }
}

TEST_F(StringTexts, StoreWritesEveryLanguageAndCutsToTheRows) {
    auto id = Id("STR", "12", "1");  // the maximum was lowered from 3 to 1
    GrigliaStringhe g(id, lingue);
    int indice = CaricaValoriArrayStringa(p, id, g);
    g.ImpostaTesto(2, 2, "ON");
    // Two rows remain, for values 0 and 1, so the third stored text, "err", is dropped in every
    // language.
    SalvaValoriArrayStringa(doc, id, g, indice);
    EXPECT_EQ(p.Lingue[1].VarStringhe[1].Stringhe, (std::vector<std::string>{"", "off1", "on1"}));
    EXPECT_EQ(p.Lingue[2].VarStringhe[1].Stringhe, (std::vector<std::string>{"", "off2", "ON"}));
    EXPECT_EQ(p.Lingue[1].VarStringhe[1].NomeVar, "DATA12");  // key fields of an entry are never rewritten
    EXPECT_TRUE(doc.Modificato());
    // A second store of the same grid changes nothing and leaves the flag to the save.
    doc.Salvato();
    SalvaValoriArrayStringa(doc, id, g, indice);
    EXPECT_FALSE(doc.Modificato());
}

TEST_F(StringTexts, NoEntryAppendsOneInEveryLanguageWithTheKeyInLanguage1) {
    auto id = Id("STR", "40", "0");  // 0..0: one hidden value row
    GrigliaStringhe g(id, lingue);
    EXPECT_TRUE(g.RigaNascosta());
    int indice = CaricaValoriArrayStringa(p, id, g);
    ASSERT_EQ(indice, -1);
    SalvaValoriArrayStringa(doc, id, g, indice);
    // The store replaces the -1 with the new entry's index, so the caller's variable now points at
    // the appended entry.
    EXPECT_EQ(indice, 3);
    for (int l = 1; l <= 3; ++l) {
        ASSERT_EQ(pg::Ub(p.Lingue[size_t(l)].VarStringhe), 3) << l;
        EXPECT_EQ(p.Lingue[size_t(l)].VarStringhe[3].Stringhe, (std::vector<std::string>{"", ""}));
        EXPECT_EQ(p.Lingue[size_t(l)].VarStringhe[3].NomeVar, l == 1 ? "DATA40" : "");
    }
    EXPECT_EQ(p.Lingue[1].VarStringhe[3].Com, "COM_1");
}

TEST_F(StringTexts, GridShapesAndCorrectedLimits) {
    // Building the grid corrects the maximum inside id. From 0 to 70000 the rows stop at 9999, so
    // the last value is 9998; from 5 to 2 the maximum rises to 5, leaving one row. TACHI has one
    // row whatever its limits and keeps its maximum; its label is still "0" here because nothing
    // has been loaded. BIT_STR has 16 rows for bits 0 to 15, and two columns for each of the three
    // languages.
    struct Caso { const char* tipo; const char* minimo; const char* massimo; int righe; const char* massimoCorretto; const char* ultima; } casi[] = {
        {"STR", "0", "70000", 9999, "9998", "9998"},
        {"STR", "5", "2", 1, "5", "5"},
        {"TACHI", "7", "90", 1, "90", "0"},
        {"BIT_STR", "0", "20", 16, "15", "15"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tipo + std::string(" ") + c.massimo);
        auto id = Id(c.tipo, "1", c.massimo);
        id.minimo = c.minimo;
        GrigliaStringhe g(id, lingue);
        EXPECT_EQ(g.Righe(), c.righe);
        EXPECT_EQ(id.massimo, c.massimoCorretto);
        EXPECT_EQ(g.Etichetta(g.Righe()), c.ultima);
        EXPECT_EQ(g.Colonne(), std::string(c.tipo) == "BIT_STR" ? 6 : 3);
    }
}

TEST_F(StringTexts, TachiKeepsOneTextAndTakesTheMinimumWhenTheEntryIsEmpty) {
    // Only the unused slot 0 is left, so the entry has no text of its own and the load labels the
    // row with the minimum, 20. The store then keeps that number in Inizio.
    p.Lingue[1].VarStringhe[1].Stringhe = {""};
    auto id = Id("TACHI", "12", "100");
    id.minimo = "20";
    GrigliaStringhe g(id, lingue);
    int indice = CaricaValoriArrayStringa(p, id, g);
    EXPECT_EQ(g.Etichetta(1), "20");
    SalvaValoriArrayStringa(doc, id, g, indice);
    EXPECT_EQ(p.Lingue[1].VarStringhe[1].Inizio, 20);
    EXPECT_EQ(p.Lingue[2].VarStringhe[1].Stringhe, (std::vector<std::string>{"", "off2"}));
}

TEST_F(StringTexts, BitStringsLoadAndStoreBothStatesAndRewriteTheKey) {
    auto id = Id("BIT_STR", "7", "15");
    // The stored name is DATA7, yet the entry is found: the area takes no part in the search.
    // Storing then writes the new area with the number, giving MW7, whereas a string entry keeps
    // its name.
    id.area = "MW";
    GrigliaStringhe g(id, lingue);
    int indice = CaricaValoriArrayStringa(p, id, g);
    ASSERT_EQ(indice, 1);
    EXPECT_EQ(g.Testo(1, 1), "F0-1");
    // Language l has state 0 in column 2l - 1 and state 1 in column 2l, so column 6 is state 1 of
    // the third language; row 16 is bit 15.
    EXPECT_EQ(g.Testo(16, 6), "V15-3");
    EXPECT_EQ(g.Intestazione(3), "0-English");
    EXPECT_EQ(g.Intestazione(4), "1-English");
    g.ImpostaTesto(2, 4, "yes  ");
    g.ImpostaTesto(3, 3, " ");
    SalvaValoriArrayStringa(doc, id, g, indice);
    // The terminal pads both states to the variable's width: the blanks that end one are not stored.
    EXPECT_EQ(p.Lingue[2].VarBitStringhe[1].Vero[2], "yes");
    EXPECT_EQ(p.Lingue[2].VarBitStringhe[1].Falso[3], "");
    EXPECT_EQ(p.Lingue[1].VarBitStringhe[1].NomeVar, "MW7");
}

TEST_F(StringTexts, BlockClipboardSkipsWhatFallsOutside) {
    auto id = Id("STR", "1", "4");  // 5 rows
    GrigliaStringhe g(id, lingue);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c) g.ImpostaTesto(r, c, std::to_string(r) + std::to_string(c));
    g.Copia(3, 2, 1, 1);  // corners in reverse order
    // The block is 3 rows by 2 columns and its top left corner goes to row 4, column 2. Rows 4 and
    // 5 exist and a row 6 does not, so 2 * 2 = 4 cells are written and reported.
    const auto scritte = g.Incolla(4, 2);  // one row above the last
    EXPECT_EQ(g.Testo(4, 2), "11");
    EXPECT_EQ(g.Testo(5, 2), "21");
    EXPECT_EQ(g.Testo(4, 3), "12");
    EXPECT_EQ(g.Testo(5, 3), "22");
    EXPECT_EQ(scritte.size(), 4u);
    // Cutting empties the cell and replaces the copied block, so the next paste brings this one
    // text.
    g.Taglia(1, 1, 1, 1);
    EXPECT_EQ(g.Testo(1, 1), "");
    g.Incolla(5, 1);
    EXPECT_EQ(g.Testo(5, 1), "11");
    g.SvuotaAppunti();
    EXPECT_TRUE(g.Incolla(1, 1).empty());
}

}  // namespace
}  // namespace parvela::text
