#include <gtest/gtest.h>

#include "project/DocumentoProgetto.h"
#include "project/FileProgetto.h"
#include "project/ProfiliTest.h"
#include "support/TempFolder.h"
#include "text/TabellaTesti.h"

namespace parvela::text {
namespace {

namespace pg = progetto;
using Righe = std::vector<std::string>;

pg::Cella C(const std::string& s) { return pg::Cella{s, {}}; }

// A text terminal of 4 columns by 2 rows, two languages, two pages, one alarm, an INT variable of
// two cells (6 and 7) on page 1 that shows string entry 1, a bit string on page 2 (cells 1 and 2).
struct TabellaTesti_ : ::testing::Test {
    pg::ModelloProgetto p;
    pg::DocumentoProgetto doc{p};
    pg::ProfiloTerminale t;

    void SetUp() override {
        t.Display = "TEXT", t.N_cols = 4, t.N_rows = 2;
        p.Lingue.resize(3);
        for (int l = 1; l <= 2; ++l) {
            auto& L = p.Lingue[size_t(l)];
            L.Pagine.resize(3);
            L.Pagine[1].Celle = {C(""), C("A"), C("bR"), C(" "), C(""), C("x"), C("y"), C("z"), C("w")};
            L.Pagine[2].Celle = std::vector<pg::Cella>(9, C("P"));
            L.AllarmiTesto.resize(2);
            L.AllarmiTesto[1].Stringhe = {"", "!", "", "", "", "", "", "", ""};
            pg::Redim(L.VarStringhe, 2);
            L.VarStringhe[1].Stringhe = {"", "one", "\x83two", " "};
            L.VarStringhe[2].Stringhe = {"", "unused"};
            pg::Redim(L.VarBitStringhe, 1);
            L.VarBitStringhe[1].Falso[1] = "f0", L.VarBitStringhe[1].Vero[16] = "v15";
        }
        auto& l1 = p.Lingue[1];
        l1.VarStringhe[1].NomeVar = "DATA5", l1.VarStringhe[1].Com = "COM_0", l1.VarStringhe[1].IndPlc = "NONE";
        l1.VarStringhe[2].NomeVar = "DATA6", l1.VarStringhe[2].Com = "COM_0";
        l1.VarBitStringhe[1].NomeVar = "B9", l1.VarBitStringhe[1].Com = "COM_0";
        Var(1, 6, "STR", "5");  // cells 6 and 7: row 2, columns 2 and 3
        Var(2, 1, "BIT_STR", "9");
    }
    void Var(int pagina, int cella, const std::string& tipo, const std::string& id) {
        auto& celle = p.Lingue[1].Pagine[size_t(pagina)].Celle;
        for (int j = cella; j < cella + 2; ++j) {
            auto& v = celle[size_t(j)].Var.Modifica();
            v.inizioVariabile = int16_t(cella), v.tipoVar = tipo, v.idVariabile = id, v.valCom = "COM_0", v.cifreVar = 2;
        }
    }
};

using TextTableRows = TabellaTesti_;

TEST_F(TextTableRows, RowsComeInTheFixedOrder) {
    const Righe r = RigheTabella(p, t, 2);
    ASSERT_EQ(r.size(), 2u + 2u + 2u + 3u + 32u);
    EXPECT_EQ(r[0], std::string("Ab \0", 4));  // "bR" shows b; " " a space; empty is code 0
    EXPECT_EQ(r[1], "x  w");  // the variable's cells show spaces
    EXPECT_EQ(r[2], "  PP");
    EXPECT_EQ(r[4], "!   ");  // alarm cells that are empty show spaces
    EXPECT_EQ(r[6], "one");
    EXPECT_EQ(r[7], "\x83two");  // 131 (an arrow of the terminal fonts) is shown as itself
    EXPECT_EQ(r[9], "f0");
    EXPECT_EQ(r[9 + 31], "v15");
    // Only used string variables: entry 2 is on no page.
    for (const auto& s : r) EXPECT_NE(s, "unused");
    EXPECT_TRUE(ControllaUsoVarStringa(p, 1, "STR"));
    EXPECT_FALSE(ControllaUsoVarStringa(p, 2, "STR"));
    EXPECT_TRUE(ControllaUsoVarStringa(p, 1, "BIT_STR"));
    EXPECT_FALSE(ControllaUsoVarStringa(p, 1, "INT"));
    p.Lingue[1].VarBitStringhe[1].Com = "COM_1";  // another port: no longer shown
    EXPECT_FALSE(ControllaUsoVarStringa(p, 1, "BIT_STR"));
    p.Lingue[1].VarBitStringhe[1].Com = "COM_0";
    t.Display = "NONE";
    EXPECT_TRUE(RigheTabella(p, t, 1).empty());
}

// Language 1 is the master copy of what is not per language: the entries of language 2 carry no
// name, port or PLC index, yet their texts are listed, as many rows as language 1 has texts.
TEST_F(TextTableRows, SecondLanguageTextsOfVariablesNamedInTheFirst) {
    auto& l2 = p.Lingue[2];
    ASSERT_TRUE(l2.VarStringhe[1].NomeVar.empty() && l2.VarBitStringhe[1].NomeVar.empty());
    l2.VarStringhe[1].Stringhe = {"", "uno", "due", "tre"};
    l2.VarBitStringhe[1].Falso[1] = "spento";
    const Righe r = RigheTabella(p, t, 2);
    ASSERT_EQ(r.size(), 2u + 2u + 2u + 3u + 32u);
    EXPECT_EQ((Righe{r[6], r[7], r[8], r[9]}), (Righe{"uno", "due", "tre", "spento"}));
    EXPECT_EQ(RigheTabella(p, t, 1)[6], "one");
}

// Applying the table with no edit changes nothing: the reverse mark, the 131, the lone space and
// the empty alarm cells stay, and the document is not modified.
TEST_F(TextTableRows, WriteBackOfUnchangedRowsKeepsTheTexts) {
    const auto prima = p.Lingue;
    ScriviTabella(doc, t, 2, RigheTabella(p, t, 2));
    EXPECT_EQ(p.Lingue, prima);
    EXPECT_FALSE(doc.Modificato());
}

// A row edited in one place changes that cell alone: the other cells keep their texts, a reverse
// mark included.
TEST_F(TextTableRows, AnEditedRowKeepsTheCellsItDidNotChange) {
    Righe r = RigheTabella(p, t, 2);
    r[0][0] = 'Q';   // "Ab \0": cell 1 was A
    r[7] = "\x83tw";  // the string edited: its 131 stays
    ScriviTabella(doc, t, 2, r);
    const auto& c = p.Lingue[2].Pagine[1].Celle;
    EXPECT_EQ(c[1].Carattere, "Q");
    EXPECT_EQ(c[2].Carattere, "bR");
    EXPECT_EQ(c[3].Carattere, " ");
    EXPECT_EQ(c[4].Carattere, "");
    EXPECT_EQ(p.Lingue[2].VarStringhe[1].Stringhe[2], "\x83tw");
    EXPECT_TRUE(doc.Modificato());
}

// Code 222 in a page or alarm row is a character (the Cyrillic keyboard's slash), not a mark: an
// edit elsewhere in the row keeps it in its cell and the cells after it where they were.
TEST_F(TextTableRows, CellRowsKeepCode222InItsCell) {
    auto& c = p.Lingue[2].Pagine[1].Celle;
    auto& a = p.Lingue[2].AllarmiTesto[1].Stringhe;
    c[2].Carattere = "\xDE", c[3].Carattere = "k";
    a[2] = "\xDE", a[3] = "m";
    Righe r = RigheTabella(p, t, 2);
    ASSERT_EQ(r[0], std::string("A\xDEk\0", 4));
    ASSERT_EQ(r[4], "!\xDEm ");
    r[0][0] = 'Q';
    r[4][3] = 'n';
    ScriviTabella(doc, t, 2, r);
    EXPECT_EQ((Righe{c[1].Carattere, c[2].Carattere, c[3].Carattere, c[4].Carattere}), (Righe{"Q", "\xDE", "k", ""}));
    EXPECT_EQ((Righe{a[1], a[2], a[3], a[4]}), (Righe{"!", "\xDE", "m", "n"}));
    EXPECT_EQ(RigheTabella(p, t, 2)[0], std::string("Q\xDEk\0", 4));
}

// A text row loses its marks only when framed by one at both ends: a text that merely starts with
// 222 (a slash typed on the Cyrillic keyboard) keeps every character.
TEST_F(TextTableRows, TextRowsStartingWithCode222KeepTheirCharacters) {
    Righe r = RigheTabella(p, t, 2);
    r[6] = "\xDEmin";
    r[7] = "\xDE";
    r[8] = "\xFE" "ab\xDE";
    ScriviTabella(doc, t, 2, r);
    EXPECT_EQ(p.Lingue[2].VarStringhe[1].Stringhe, (Righe{"", "\xDEmin", "\xDE", "\xFE" "ab\xDE"}));
}

TEST_F(TextTableRows, WriteBackRules) {
    Righe r = RigheTabella(p, t, 2);
    r[0] = std::string("\xFEQ\x02");  // the variable mark is dropped, STX is a space, the rest spaces
    r[1] = "1234";                   // cells 6 and 7 hold the variable and keep their texts
    r[4] = "ab";                     // alarm rows shorter than the display leave empty cells
    r[6] = "\xDEquoted\xDE";
    r.resize(7);                     // rows missing at the end leave their texts
    ScriviTabella(doc, t, 2, r);
    const auto& c = p.Lingue[2].Pagine[1].Celle;
    EXPECT_EQ(c[1].Carattere, "Q");
    EXPECT_EQ(c[2].Carattere, " ");
    EXPECT_EQ(c[3].Carattere, " ");
    EXPECT_EQ(c[5].Carattere, "1");
    EXPECT_EQ(c[6].Carattere, "y");
    EXPECT_EQ(c[8].Carattere, "4");
    EXPECT_EQ(p.Lingue[2].AllarmiTesto[1].Stringhe[3], "");
    EXPECT_EQ(p.Lingue[2].VarStringhe[1].Stringhe[1], "quoted");
    EXPECT_EQ(p.Lingue[2].VarStringhe[1].Stringhe[2], "\x83two");
    EXPECT_TRUE(doc.Modificato());
}

// A day of the week shows three cells where its digits say one (as the variable editor writes it):
// a row typed over in the table keeps every cell the variable holds, in either language, as the
// compile sends the terminal spaces there; only the cell past it takes the text.
TEST_F(TextTableRows, AnEditedRowKeepsEveryCellOfAVariableWiderThanItsDigits) {
    for (int l = 1; l <= 2; ++l)
        for (int j = 5; j <= 7; ++j) p.Lingue[size_t(l)].Pagine[2].Celle[size_t(j)].Carattere = "VR";
    for (int j = 5; j <= 7; ++j) {
        auto& v = p.Lingue[1].Pagine[2].Celle[size_t(j)].Var.Modifica();
        v.inizioVariabile = 5, v.tipoVar = "DOW", v.idVariabile = "3", v.valCom = "COM_0", v.cifreVar = 1;
    }
    for (int l = 1; l <= 2; ++l) {
        SCOPED_TRACE(l);
        Righe r = RigheTabella(p, t, l);
        ASSERT_EQ(r[3], "   P");
        r[3] = "abcd";
        ScriviTabella(doc, t, l, r);
        const auto& c = p.Lingue[size_t(l)].Pagine[2].Celle;
        EXPECT_EQ((Righe{c[5].Carattere, c[6].Carattere, c[7].Carattere, c[8].Carattere}), (Righe{"VR", "VR", "VR", "d"}));
    }
}

TEST(TextTable, GraphicProjectsListObjectsMenusVariablesAndKeyFaces) {
    pg::ModelloProgetto p;
    pg::ProfiloTerminale t;
    t.Display = "GRAPHIC";
    p.Lingue.resize(2);
    auto& L = p.Lingue[1];
    L.Pagine.resize(2);
    auto& pg1 = L.Pagine[1];
    pg1.FunzioniGrafiche.resize(4);
    pg1.FunzioniGrafiche[1].Tipo = "text", pg1.FunzioniGrafiche[1].Car = "Title";
    pg1.FunzioniGrafiche[2].Tipo = "MENU";
    pg1.FunzioniGrafiche[3].Tipo = "VAR", pg1.FunzioniGrafiche[3].Map = "1";
    pg1.MenuGrafici.resize(2);
    pg1.MenuGrafici[1].NumItem = 2;
    pg1.MenuGrafici[1].Voci[1].Text = "Start", pg1.MenuGrafici[1].Voci[2].Text = "Stop";
    pg1.Celle.resize(2);
    pg1.Celle[1].Var.Modifica().tipoVar = "STR", pg1.Celle[1].Var.Modifica().idVariabile = "3", pg1.Celle[1].Var.Modifica().valCom = "COM_0";
    pg1.PulsantiGrafici.resize(2);
    pg1.PulsantiGrafici[1].Testi.resize(2);
    pg1.PulsantiGrafici[1].Testi[1].Testo = "Key";
    pg::Redim(L.VarStringhe, 1);
    L.VarStringhe[1].NomeVar = "D3", L.VarStringhe[1].Com = "COM_0";
    L.VarStringhe[1].Stringhe = {"", " "};
    EXPECT_TRUE(ControllaUsoVarStringaGraph(p, 1, "STR"));
    Righe r = RigheTabella(p, t, 1);
    EXPECT_EQ(r, (Righe{"Title", "Start", "Stop", " ", "Key"}));
    pg::DocumentoProgetto doc(p);
    r = {"\xFETitolo\xFE", "", "Stop", " ", "Tasto"};
    ScriviTabella(doc, t, 1, r);
    EXPECT_EQ(pg1.FunzioniGrafiche[1].Car, "Titolo");
    EXPECT_EQ(pg1.MenuGrafici[1].Voci[1].Text, "");
    EXPECT_EQ(L.VarStringhe[1].Stringhe[1], " ");  // a space stays a space on graphic projects
    EXPECT_EQ(pg1.PulsantiGrafici[1].Testi[1].Testo, "Tasto");

    // A face text is held to its key's width from its place: 30 pixels of 6-pixel cells hold five.
    t.N_cols = 40, t.LarghezzaPixel = 240;
    pg1.FunzioniGrafiche.resize(5);
    pg1.FunzioniGrafiche[4].Tipo = "KEYS", pg1.FunzioniGrafiche[4].Map = "1", pg1.FunzioniGrafiche[4].Attr = "30";
    pg1.PulsantiGrafici[1].Testi[1].Attr3 = "D11";
    const Righe prima = RigheTabella(p, t, 1);
    Righe nuove = prima;
    nuove.back() = "ABCDE";
    EXPECT_EQ(ControllaRigheImportate(prima, nuove, LimitiTabella(p, t, 1)).riga, 0u);
    EXPECT_EQ(CaratteriFacciaNelTasto(p, t, 1, 1, 1, 1, "ABCDEF"), 5u);
    nuove.back() = "ABCDEF";
    const RigaRifiutata e = ControllaRigheImportate(prima, nuove, LimitiTabella(p, t, 1));
    EXPECT_EQ(e.riga, nuove.size());
    EXPECT_NE(e.motivo.find("5 fit"), std::string::npos) << e.motivo;
}

// A graphic alarm's text is held to the alarm window's area, as the alarm editor holds it, a page's to
// the display: at X 200 of a 240-pixel display of 6-pixel cells, whose alarm area ends at 230, a page
// text takes six characters and an alarm text five (two at double width).
TEST(TextTable, AnAlarmTextIsHeldToTheAlarmArea) {
    pg::ModelloProgetto p;
    pg::ProfiloTerminale t;
    t.Display = "GRAPHIC", t.DisplayColori = "No", t.Modello = "Model=XX_1";
    t.N_cols = 40, t.N_rows = 16, t.LarghezzaPixel = 240, t.AltezzaPixel = 128;
    p.Lingue.resize(2);
    auto testo = [](pg::Pagina& pg, const std::string& dimensione) {
        pg.FunzioniGrafiche.resize(2);
        auto& f = pg.FunzioniGrafiche[1];
        f.Tipo = "TEXT", f.X = "200", f.Y = "40", f.Attr3 = dimensione, f.Car = "A";
    };
    p.Lingue[1].Pagine.resize(2);
    p.Lingue[1].PagineAllarmi.resize(3);
    testo(p.Lingue[1].Pagine[1], "D11");
    testo(p.Lingue[1].PagineAllarmi[1], "D11");
    testo(p.Lingue[1].PagineAllarmi[2], "D21");
    const Righe prima = RigheTabella(p, t, 1);
    ASSERT_EQ(prima.size(), 3u);
    struct Caso {
        std::size_t riga;
        std::size_t caratteri;
        std::size_t rifiutata;
    } casi[] = {{0, 6, 0}, {0, 7, 1}, {1, 5, 0}, {1, 6, 2}, {2, 2, 0}, {2, 3, 3}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.riga) + ": " + std::to_string(c.caratteri));
        Righe nuove = prima;
        nuove[c.riga] = std::string(c.caratteri, 'x');
        EXPECT_EQ(ControllaRigheImportate(prima, nuove, LimitiTabella(p, t, 1)).riga, c.rifiutata);
    }
    // Where the area reaches a cell further at zoom 2 (to 234 on this model, 228 at zoom 1), a text
    // the editor lets reach it is taken: five characters from X 204.
    t.Modello = "Model=HOV_58";
    p.Lingue[1].PagineAllarmi[1].FunzioniGrafiche[1].X = "204";
    for (auto [caratteri, rifiutata] : {std::pair{5u, 0u}, std::pair{6u, 2u}}) {
        Righe nuove = prima;
        nuove[1] = std::string(caratteri, 'x');
        EXPECT_EQ(ControllaRigheImportate(prima, nuove, LimitiTabella(p, t, 1)).riga, rifiutata) << caratteri;
    }
}

// Imported rows are held to what their objects carry, and what is taken comes back the same after
// save and reopen: page cells to the display's columns (code 0 an empty cell), a graphic text to
// the display's width from its place, and no code 0 in a text.
TEST(TextTable, ImportedRowsFitTheirObjectsAndSurviveSaveAndReopen) {
    struct Caso {
        const char* nome;
        const char* file;
        std::size_t riga;         // the row changed, from 0
        std::string testo;        // its new text
        std::size_t rifiutata;    // the row refused (from 1), 0 when the import is taken
    } casi[] = {
        {"text page row of the display's width", "txt_min.vrl", 0, "abcdefghijklmnopqrst", 0},
        {"text page row with empty cells", "txt_min.vrl", 1, std::string("ab\0\0cd", 6), 0},
        {"text page row one too long", "txt_min.vrl", 1, std::string(21, 'x'), 2},
        {"alarm row with an empty cell", "txt_min.vrl", 2, std::string("a\0b", 3), 0},
        {"alarm row one too long", "txt_min.vrl", 3, std::string(21, 'x'), 4},
        {"variable marks are not counted", "txt_min.vrl", 0, "\xFE" + std::string(20, 'y') + "\xFE", 0},
        {"monochrome text across the display", "gfx_mono_2lang.vrl", 0, std::string(21, 'm'), 0},
        {"monochrome text beyond the display", "gfx_mono_2lang.vrl", 0, std::string(22, 'm'), 1},
        {"colour text up to the right edge", "gfx_colour_3lang.vrl", 0, std::string(310, 'c'), 0},
        {"colour text of 100,000 characters", "gfx_colour_3lang.vrl", 0, std::string(100000, 'c'), 1},
        {"code 0 in a graphic text", "gfx_colour_3lang.vrl", 0, std::string("ab\0cd", 5), 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string bytes = test::ReadFileBytes(std::string(PARVELA_TEST_DATA) + "/project/" + c.file);
        pg::EsitoLettura r = pg::LeggiProgetto(bytes, pg::test::ProfiloFixture);
        ASSERT_TRUE(r.ok) << r.dettaglio;
        const Righe prima = RigheTabella(r.modello, r.profilo, 1);
        ASSERT_GT(prima.size(), c.riga);
        Righe nuove = prima;
        nuove[c.riga] = c.testo;
        const RigaRifiutata e = ControllaRigheImportate(prima, nuove, LimitiTabella(r.modello, r.profilo, 1));
        EXPECT_EQ(e.riga, c.rifiutata) << e.motivo;
        if (e.riga != 0) continue;
        pg::DocumentoProgetto doc(r.modello);
        ScriviTabella(doc, r.profilo, 1, nuove);
        const Righe scritte = RigheTabella(r.modello, r.profilo, 1);
        pg::EsitoLettura riletto = pg::LeggiProgetto(pg::ScriviProgetto(r.modello, r.profilo), pg::test::ProfiloFixture);
        ASSERT_TRUE(riletto.ok) << riletto.dettaglio;
        EXPECT_EQ(RigheTabella(riletto.modello, riletto.profilo, 1), scritte);
        EXPECT_EQ(riletto.modello.Lingue, r.modello.Lingue);
    }
    // A row left as it was is not judged: an export read back in always goes back.
    const Righe lunga = {std::string(50, 'z')};
    EXPECT_EQ(ControllaRigheImportate(lunga, lunga, {LimiteRiga{10, false, {}}}).riga, 0u);
}

}  // namespace
}  // namespace parvela::text
