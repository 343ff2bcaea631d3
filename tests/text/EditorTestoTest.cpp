#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "common/TabellaStringhe.h"
#include "platform/EventPump.h"
#include "text/EditorTesto.h"

namespace parvela::text {
namespace {

using progetto::ContestoModifica;
using progetto::InterfacciaProgetto;
using progetto::ModelloProgetto;
using progetto::ProfiloTerminale;

constexpr int kOffsetInglese = 10000;

struct UiMessaggi : InterfacciaProgetto {
    std::vector<int> messaggi;  // string numbers of the texts shown, read back from the table
    bool Conferma(const std::string&, int) override { return true; }
    void Messaggio(const std::string& testo, int, int) override {
        for (int id : {kMsgLimiteVariabili, kMsgSpostaVariabile, kMsgAllineaVariabile, kMsgCopiaNonEntra})
            if (testo == comune::TestoTabella(id + kOffsetInglese)) return messaggi.push_back(id);
        messaggi.push_back(-1);
    }
    std::string ChiediTesto(int, int, int) override { return ""; }
};

// A text project with two languages, two pages and two alarms on a cols x rows display, all blank.
class EditorTestoTest : public ::testing::Test {
protected:
    ModelloProgetto p;
    ProfiloTerminale t;
    UiMessaggi ui;
    progetto::DocumentoProgetto d{p};
    AmbienteTesto a{t, ui, kOffsetInglese};
    StatoTesto s;
    EditorTesto ed{d, a, s, false};
    EditorTesto al{d, a, s, true};

    void SetUp() override { Progetto(40, 4); }

    void Progetto(int cols, int rows) {
        t.Display = "TEXT";
        t.N_cols = cols;
        t.N_rows = rows;
        p = ModelloProgetto{};
        progetto::Redim(p.Lingue, 2);
        for (auto& l : p.Lingue) {
            progetto::Redim(l.Pagine, 2);
            for (auto& pg : l.Pagine) pg.Celle.assign(size_t(cols * rows + 1), progetto::Cella{" ", {}});
            progetto::Redim(l.AllarmiTesto, 2);
            for (auto& a : l.AllarmiTesto) {
                a.Stringhe.assign(size_t(cols * rows + 1), " ");
                for (size_t x = 1; x <= 7; ++x) a.Stringhe[x] = "*";  // as a new alarm is made
            }
        }
        s.CellaCorrente = 1;
    }
    progetto::Cella& Cella(int lingua, int x) { return p.Lingue[size_t(lingua)].Pagine[1].Celle[size_t(x)]; }
    // Writes `testo` into page 1 of `lingua` from cell x on.
    void Scrivi(int lingua, int x, const std::string& testo) {
        for (size_t i = 0; i < testo.size(); ++i) Cella(lingua, x + int(i)).Carattere = std::string(1, testo[i]);
    }
    // The characters of a row of page 1, blank for an empty text, "#" for a placeholder cell.
    std::string Riga(int lingua, int r) {
        std::string out;
        for (int k = 1; k <= t.N_cols; ++k) {
            const auto& ch = Cella(lingua, r * t.N_cols + k).Carattere;
            out += ch.empty() ? ' ' : ch.size() > 1 ? '#' : ch[0];
        }
        return out;
    }
    // A variable over `larghezza` cells from x: placeholder texts in every language, data in language 1.
    void Variabile(int x, int larghezza, int cifre, int punto = 0, const std::string& tipo = "WORD") {
        for (int i = 0; i < larghezza; ++i) {
            for (int l = 1; l <= 2; ++l) Cella(l, x + i).Carattere = "9R";
            auto& v = Cella(1, x + i).Var.Modifica();
            v.inizioVariabile = int16_t(x);
            v.tipoVar = tipo;
            v.cifreVar = int16_t(cifre);
            v.puntoVar = int16_t(punto);
        }
    }
    int Inizio(int x) { return Cella(1, x).Var->inizioVariabile; }
    void Angoli(EditorTesto& e, int a, int b) { e.AngoloZona1 = a, e.AngoloZona2 = b; }
};

using TextEditorTest = EditorTestoTest;

TEST_F(TextEditorTest, TypingAdvancesWithinTheRowAndBackspaceStepsBack) {
    ed.KeyPress('A');
    ed.KeyPress('B');
    EXPECT_EQ(Riga(1, 0).substr(0, 3), "AB ");
    EXPECT_EQ(s.CellaCorrente, 3);
    EXPECT_TRUE(d.Modificato());

    s.CellaCorrente = 40;  // last column: the next character overwrites this one
    ed.KeyPress('X');
    ed.KeyPress('Y');
    EXPECT_EQ(Cella(1, 40).Carattere, "Y");
    EXPECT_EQ(s.CellaCorrente, 40);

    s.CellaCorrente = 1;
    ed.KeyPress(8);
    EXPECT_EQ(Cella(1, 1).Carattere, " ");
    EXPECT_EQ(s.CellaCorrente, 160);
    s.CellaCorrente = 41;
    ed.KeyPress(8);
    EXPECT_EQ(s.CellaCorrente, 40);
    EXPECT_EQ(Cella(1, 40).Carattere, "Y");  // the cell stepped to keeps its character

    Variabile(81, 3, 3);
    s.CellaCorrente = 81;
    ed.KeyPress('Q');
    ed.KeyPress(8);
    EXPECT_EQ(Riga(1, 2).substr(0, 3), "###");
    EXPECT_EQ(s.CellaCorrente, 81);

    ed.KeyPress(-1);
    ed.KeyPress(300);
    EXPECT_EQ(s.CellaCorrente, 81);
}

TEST_F(TextEditorTest, CyrillicKeyboardMapsOnlyWithTheCyrillicSet) {
    struct Caso { const char* set; bool cirillica; int tasto, codice; } casi[] = {
        {"1", true, 'A', 160}, {"1", true, ' ', 32}, {"0", true, 'A', 65}, {"1", false, 'A', 65},
        {"1", true, 130, 130}, {"0", false, 130, 130},
    };
    for (const auto& k : casi) {
        p.Dati.setCaratteri = k.set;
        s.TastieraCirillica = k.cirillica;
        s.CellaCorrente = 1;
        ed.KeyPress(k.tasto);
        EXPECT_EQ(static_cast<unsigned char>(Cella(1, 1).Carattere[0]), k.codice) << k.set << k.cirillica << k.tasto;
    }
}

TEST_F(TextEditorTest, CursorKeysStopAtTheEdges) {
    struct Caso { int da, tasto, a; } casi[] = {
        {1, 37, 1},     {41, 37, 41},  {42, 37, 41}, {40, 39, 40}, {39, 39, 40}, {160, 39, 160},
        {5, 38, 5},     {45, 38, 5},   {125, 40, 125}, {85, 40, 125}, {77, 35, 160}, {77, 36, 1},
    };
    for (const auto& k : casi) {
        s.CellaCorrente = k.da;
        ed.KeyDown(k.tasto);
        EXPECT_EQ(s.CellaCorrente, k.a) << k.da << " key " << k.tasto;
    }
    EXPECT_FALSE(d.Modificato());  // only Delete marks the page editor's keys
}

TEST_F(TextEditorTest, CursorCollapsesOntoAVariable) {
    Variabile(5, 4, 4);
    s.CellaCorrente = 7;
    ed.AggiornaPosizioneCursore();
    EXPECT_EQ(s.CellaCorrente, 5);
    EXPECT_EQ(ed.AngoloZona1, 5);
    EXPECT_EQ(ed.AngoloZona2, 8);
}

TEST_F(TextEditorTest, DeleteBlanksACharacterOrRemovesAWholeVariableInEveryLanguage) {
    Scrivi(1, 1, "A");
    Scrivi(2, 1, "B");
    p.Flag.LinguaCorrente = 2;
    ed.KeyDown(46);
    EXPECT_EQ(Cella(2, 1).Carattere, " ");
    EXPECT_EQ(Cella(1, 1).Carattere, "A");
    EXPECT_EQ(s.CellaCorrente, 2);

    Variabile(10, 5, 3, 1);
    s.CellaCorrente = 12;
    ed.AggiornaPosizioneCursore();
    ed.KeyDown(46);
    for (int x = 10; x <= 14; ++x) {
        EXPECT_EQ(Inizio(x), 0);
        EXPECT_EQ(Cella(1, x).Carattere, " ");
        EXPECT_EQ(Cella(2, x).Carattere, " ");
    }
    EXPECT_EQ(s.CellaCorrente, 11);
}

// A variable's cell of one character (a variable without digits shows "R", a stored file may show
// plain characters) is still the variable's: typing leaves it, Delete removes the whole variable.
TEST_F(TextEditorTest, OneCharacterCellsOfAVariableAreStillTheVariables) {
    Variabile(81, 1, 0, 0, "NODIG");
    for (int l = 1; l <= 2; ++l) Cella(l, 81).Carattere = "R";
    Variabile(85, 3, 3);
    Scrivi(1, 85, "123");
    for (int x : {81, 85}) {
        s.CellaCorrente = x;
        ed.KeyPress('Q');
        ed.KeyPress(8);
        EXPECT_EQ(s.CellaCorrente, x);
    }
    EXPECT_EQ(Riga(1, 2).substr(0, 8), "R   123 ");
    for (int x : {81, 85, 86, 87}) EXPECT_EQ(Inizio(x), x < 85 ? 81 : 85) << x;

    s.CellaCorrente = 85;
    ed.KeyDown(46);
    for (int x = 85; x <= 87; ++x) {
        EXPECT_EQ(Inizio(x), 0) << x;
        EXPECT_EQ(Cella(2, x).Carattere, " ") << x;
    }
    EXPECT_EQ(Riga(1, 2).substr(0, 8), "R       ");
}

// Reading cells never sizes what is stored: a short page or alarm reads as empty past its end.
TEST_F(TextEditorTest, ReadsDoNotSizeTheStoredCells) {
    p.Flag.PaginaCorrente = 1;
    p.Flag.AllarmeCorrente = 1;
    p.Lingue[1].Pagine[1].Celle.resize(50);
    p.Lingue[1].AllarmiTesto[1].Stringhe.resize(20);
    const auto prima = p.Lingue;
    std::vector<std::optional<std::string_view>> testi;
    for (EditorTesto* e : {&ed, &al}) {
        EXPECT_EQ(e->Testo(100), "");
        EXPECT_EQ(e->Testo(5), e == &ed ? " " : "*");
        e->TestiCelle(testi);
        ASSERT_EQ(testi.size(), 160u);
        EXPECT_TRUE(testi[4].has_value());
        EXPECT_FALSE(testi[99].has_value());
    }
    EXPECT_EQ(ed.Record(100), nullptr);
    EXPECT_EQ(p.Lingue, prima);
    EXPECT_FALSE(d.Modificato());
}

TEST_F(TextEditorTest, AlarmReservedCellsTakeNoInput) {
    int a = 1;
    al.CaricaAllarme(a);
    const auto prima = p.Lingue;
    s.CellaCorrente = 3;
    al.KeyPress(8);
    al.KeyDown(46);
    al.KeyPress('A');
    EXPECT_EQ(p.Lingue, prima);
    EXPECT_EQ(s.CellaCorrente, 3);
    EXPECT_FALSE(d.Modificato());

    s.CellaCorrente = 8;
    al.KeyPress('Z');
    EXPECT_EQ(p.Lingue[1].AllarmiTesto[1].Stringhe[8], "Z");
    s.CellaCorrente = 8;
    al.KeyPress(8);
    EXPECT_EQ(p.Lingue[1].AllarmiTesto[1].Stringhe[8], " ");
    EXPECT_EQ(s.CellaCorrente, 7);
    // Stepped back onto the marks, typing is ignored until the caret moves on.
    al.KeyPress('Q');
    EXPECT_EQ(p.Lingue[1].AllarmiTesto[1].Stringhe[7], "*");
    EXPECT_EQ(p.Lingue[1].AllarmiTesto[1].Stringhe[8], " ");
    EXPECT_EQ(s.CellaCorrente, 7);
}

TEST_F(TextEditorTest, DragSetsCornersAndCollapsesOntoAVariable) {
    ed.Trascina(12, 5);
    EXPECT_EQ(ed.AngoloZona1, 5);
    EXPECT_EQ(ed.AngoloZona2, 12);
    const Zona z = ZonaDaAngoli(45, 2, 40);
    EXPECT_EQ(z.primaRiga, 0);
    EXPECT_EQ(z.ultimaRiga, 1);
    EXPECT_EQ(z.primaColonna, 2);
    EXPECT_EQ(z.colonneMenoUno, 3);

    Variabile(50, 3, 3);
    ed.Trascina(10, 55);
    EXPECT_EQ(s.CellaCorrente, 50);
    EXPECT_EQ(ed.AngoloZona1, 50);
    EXPECT_EQ(ed.AngoloZona2, 52);
}

TEST_F(TextEditorTest, PageAlignment) {
    Progetto(10, 2);
    struct Caso { const char* riga; int verso; const char* atteso; } casi[] = {
        {"  AB  C   ", -1, "AB  C     "},
        {"  AB  C   ", 1, "     AB  C"},
        {"  AB  C   ", 0, "  AB  C   "},
        {" AB  C    ", 0, "  AB  C   "},
        {"     ABC  ", 0, "    ABC   "},
        {"          ", -1, "          "},
    };
    for (const auto& k : casi) {
        Scrivi(1, 11, k.riga);
        Angoli(ed, 13, 13);
        k.verso < 0 ? ed.AllineaSinistra() : k.verso > 0 ? ed.AllineaDestra() : ed.AllineaCentro();
        EXPECT_EQ(Riga(1, 1), k.atteso) << '"' << k.riga << "\" " << k.verso;
    }
    EXPECT_TRUE(ui.messaggi.empty());

    Scrivi(1, 1, " A        ");
    Variabile(5, 2, 2);
    Angoli(ed, 1, 1);
    ed.AllineaSinistra();
    EXPECT_EQ(ui.messaggi, std::vector<int>{kMsgAllineaVariabile});
    EXPECT_EQ(Riga(1, 0), " A  ##    ");
}

TEST_F(TextEditorTest, AlarmAlignmentKeepsTheMarksOfTheFirstRow) {
    int a = 1;
    al.CaricaAllarme(a);
    auto& st = p.Lingue[1].AllarmiTesto[1].Stringhe;
    auto riga = [&](int r) {
        std::string out;
        for (int k = 1; k <= 40; ++k) out += st[size_t(r * 40 + k)].empty() ? ' ' : st[size_t(r * 40 + k)][0];
        return out;
    };
    for (int i = 0; i < 3; ++i) st[size_t(20 + i)] = std::string(1, char('X' + i));
    Angoli(al, 3, 3);
    al.AllineaSinistra();
    EXPECT_EQ(riga(0), "*******XYZ" + std::string(30, ' '));
    al.AllineaDestra();
    EXPECT_EQ(riga(0), "*******" + std::string(30, ' ') + "XYZ");
    al.AllineaCentro();
    EXPECT_EQ(riga(0), "*******" + std::string(30, ' ') + "XYZ");

    st[41] = "Q";
    Angoli(al, 50, 50);
    al.AllineaCentro();
    EXPECT_EQ(riga(1), std::string(19, ' ') + "Q" + std::string(20, ' '));
}

TEST_F(TextEditorTest, ZonePasteClipsAtTheRightEdgeAndTheBottom) {
    Scrivi(1, 1, "ABCD");
    Scrivi(1, 41, "EFGH");
    Angoli(ed, 44, 1);  // dragged from the bottom-right: the same rectangle
    ed.CopiaZonaSelezionata();

    Angoli(ed, 38, 38);
    ed.IncollaZonaSelezionata();
    EXPECT_EQ(Riga(1, 0).substr(37), "ABC");
    EXPECT_EQ(Riga(1, 1).substr(37), "EFG");
    EXPECT_EQ(Riga(1, 1).substr(0, 4), "EFGH");  // nothing wrapped onto the next row

    Angoli(ed, 125, 125);
    ed.IncollaZonaSelezionata();
    EXPECT_EQ(Riga(1, 3).substr(4, 5), "ABCD ");
    EXPECT_EQ(Riga(1, 0).substr(0, 4), "ABCD");

    // Copied in language 1, pasted while language 2 is shown: only language 2 receives it.
    p.Flag.LinguaCorrente = 2;
    Angoli(ed, 90, 90);
    ed.IncollaZonaSelezionata();
    EXPECT_EQ(Riga(2, 2).substr(9, 4), "ABCD");
    EXPECT_EQ(Riga(1, 2), std::string(40, ' '));

    // A zone of the page editor is not pasted by the alarm editor.
    int a = 1;
    al.CaricaAllarme(a);
    al.IncollaZonaSelezionata();
    EXPECT_EQ(p.Lingue[2].AllarmiTesto[1].Stringhe[8], " ");
}

TEST_F(TextEditorTest, AlarmCutAndPasteKeepTheMarks) {
    int a = 1;
    al.CaricaAllarme(a);
    auto& st = p.Lingue[1].AllarmiTesto[1].Stringhe;
    st[41] = "K";
    Angoli(al, 1, 42);
    al.TagliaZonaSelezionata();
    EXPECT_EQ(st[1], "*");
    EXPECT_EQ(st[41], "");  // emptied; drawn as a blank
    Angoli(al, 3, 3);
    al.IncollaZonaSelezionata();
    EXPECT_EQ(st[3], "*");
    EXPECT_EQ(st[43], "K");
}

TEST_F(TextEditorTest, CutRemovesOnlyVariablesWhollyInsideTheZone) {
    // Six cells, four digits: a sign and a decimal point make it wider than its digit count.
    Variabile(5, 6, 4, 1, "INT");
    Variabile(45, 2, 2);
    Scrivi(1, 3, "ab");
    Angoli(ed, 3, 8);  // ends inside the first variable
    ed.TagliaZonaSelezionata();
    for (int x = 5; x <= 10; ++x) EXPECT_EQ(Inizio(x), 5) << x;
    EXPECT_EQ(Riga(1, 0).substr(2, 8), "  ######");
    EXPECT_EQ(Riga(2, 0).substr(4, 6), "######");

    Angoli(ed, 41, 50);
    ed.TagliaZonaSelezionata();
    EXPECT_EQ(Inizio(45), 0);
    EXPECT_EQ(Inizio(46), 0);
    EXPECT_EQ(Riga(1, 1), std::string(40, ' '));
    EXPECT_EQ(Riga(2, 1), std::string(40, ' '));
    EXPECT_TRUE(ui.messaggi.empty());
}

TEST_F(TextEditorTest, PastedVariablesAreRebasedOrRefused) {
    Variabile(3, 3, 3);
    Scrivi(1, 1, "xy");
    Angoli(ed, 1, 5);
    ed.CopiaZonaSelezionata();

    Angoli(ed, 41, 41);
    ed.IncollaZonaSelezionata();
    EXPECT_EQ(Riga(1, 1).substr(0, 6), "xy### ");
    for (int x = 43; x <= 45; ++x) EXPECT_EQ(Inizio(x), 43);
    EXPECT_EQ(Riga(2, 1).substr(2, 3), "###");  // placeholders reach the other language at the reload
    EXPECT_FALSE(s.SpostamentoRifiutato);

    // Onto an existing variable: refused, its cells untouched; the plain characters still land.
    ui.messaggi.clear();
    Angoli(ed, 42, 42);
    ed.IncollaZonaSelezionata();
    EXPECT_EQ(ui.messaggi, std::vector<int>{kMsgSpostaVariabile});
    EXPECT_TRUE(s.SpostamentoRifiutato);
    for (int x = 43; x <= 45; ++x) EXPECT_EQ(Inizio(x), 43);
    EXPECT_EQ(Inizio(46), 0);

    // Past the end of the row: refused by the row test.
    ui.messaggi.clear();
    Angoli(ed, 117, 117);
    ed.IncollaZonaSelezionata();
    EXPECT_EQ(ui.messaggi, std::vector<int>{kMsgSpostaVariabile});
    EXPECT_EQ(Riga(1, 2).substr(36), "xy  ");
}

// A sign and a decimal point make a variable wider than the width the row test counts: its cells are
// pasted all together or not at all, never cut at the end of a row.
TEST_F(TextEditorTest, AVariableWiderThanItsDigitsIsPastedWholeOrNotAtAll) {
    Variabile(1, 6, 3, 1, "INT");  // "+VVV.V": six cells, the row test counts five
    Angoli(ed, 1, 6);
    ed.CopiaZonaSelezionata();
    Angoli(ed, 76, 76);  // columns 36 to 41: one cell past the row
    ed.IncollaZonaSelezionata();
    EXPECT_EQ(ui.messaggi, std::vector<int>{kMsgSpostaVariabile});
    for (int x = 76; x <= 80; ++x) EXPECT_EQ(Inizio(x), 0) << x;
    EXPECT_EQ(Riga(1, 1), std::string(40, ' '));
    Angoli(ed, 75, 75);
    ed.IncollaZonaSelezionata();
    for (int x = 75; x <= 80; ++x) EXPECT_EQ(Inizio(x), 75) << x;

    // A whole page taken on a wider display: the variable that would cross the narrower row stays out.
    ed.CopiaIntera();
    Progetto(39, 4);
    ui.messaggi.clear();
    ed.IncollaIntera();
    EXPECT_EQ(ui.messaggi, (std::vector<int>{kMsgSpostaVariabile, kMsgSpostaVariabile}));  // in each language
    for (int x = 1; x <= 6; ++x) EXPECT_EQ(Inizio(x), 1) << x;
    for (int x = 74; x <= 78; ++x) EXPECT_EQ(Inizio(x), 0) << x;
    EXPECT_EQ(Riga(1, 1), std::string(39, ' '));
}

// The row test counts every cell of the variable, its decimals too: one that would run past the end of
// its row is refused, even where the cells copied with it stop at the row's end.
TEST_F(TextEditorTest, TheRowTestCountsEveryCellOfTheVariable) {
    Variabile(35, 7, 4, 2);  // "VVVV.VV" from column 35, run on into the next row as a file may hold it
    Angoli(ed, 35, 40);
    ed.CopiaZonaSelezionata();
    Angoli(ed, 115, 115);  // columns 35 to 41 of row 3
    ed.IncollaZonaSelezionata();
    EXPECT_EQ(ui.messaggi, std::vector<int>{kMsgSpostaVariabile});
    for (int x = 115; x <= 120; ++x) EXPECT_EQ(Inizio(x), 0) << x;
    ui.messaggi.clear();
    Angoli(ed, 114, 114);  // columns 34 to 40
    ed.IncollaZonaSelezionata();
    EXPECT_TRUE(ui.messaggi.empty());
    EXPECT_EQ(Inizio(114), 114);

    // The whole page likewise: in each language, for each row the variable stands in.
    ed.CopiaIntera();
    ui.messaggi.clear();
    ed.IncollaIntera();
    EXPECT_EQ(ui.messaggi, std::vector<int>(4, kMsgSpostaVariabile));
    for (int x = 35; x <= 41; ++x) EXPECT_EQ(Inizio(x), 0) << x;
    EXPECT_EQ(Inizio(114), 114);
}

TEST_F(TextEditorTest, VariableLimitEndsThePaste) {
    EXPECT_TRUE(ed.ControllaNumeroVariabili(32));
    Variabile(1, 1, 1);
    Variabile(3, 1, 1);
    Angoli(ed, 1, 3);
    ed.CopiaZonaSelezionata();
    for (int x = 1; x <= 3; ++x) Cella(1, x) = progetto::Cella{" ", {}};
    for (int i = 0; i < 31; ++i) Variabile(41 + 2 * i, 1, 1);
    // 31 on the page: the first pasted variable fits, the second meets the limit and ends the paste.
    Angoli(ed, 1, 1);
    ed.IncollaZonaSelezionata();
    EXPECT_EQ(Inizio(1), 1);
    EXPECT_EQ(Inizio(3), 0);
    EXPECT_EQ(ui.messaggi, std::vector<int>{kMsgLimiteVariabili});
    ui.messaggi.clear();
    EXPECT_FALSE(ed.ControllaNumeroVariabili(32));
    EXPECT_EQ(ui.messaggi, std::vector<int>{kMsgLimiteVariabili});
}

TEST_F(TextEditorTest, PasteAfterOpeningASmallerProjectStaysInsideBoth) {
    for (int r = 0; r < 4; ++r) Scrivi(1, r * 40 + 1, std::string(40, char('a' + r)));
    Variabile(55, 4, 4);
    Angoli(ed, 1, 160);
    ed.CopiaZonaSelezionata();

    Progetto(20, 2);
    Angoli(ed, 1, 1);
    ed.IncollaZonaSelezionata();
    EXPECT_EQ(Riga(1, 0), std::string(20, 'a'));
    EXPECT_EQ(Riga(1, 1), std::string(14, 'b') + "####bb");
    for (int x = 35; x <= 38; ++x) EXPECT_EQ(Inizio(x), 35);
    EXPECT_TRUE(ui.messaggi.empty());

    // The alarm clipboard likewise.
    int a = 1;
    Progetto(40, 4);
    al.CaricaAllarme(a);
    p.Lingue[1].AllarmiTesto[1].Stringhe[160] = "Z";
    Angoli(al, 121, 160);
    al.CopiaZonaSelezionata();
    Progetto(20, 2);
    al.CaricaAllarme(a);
    Angoli(al, 40, 40);
    al.IncollaZonaSelezionata();
    EXPECT_EQ(p.Lingue[1].AllarmiTesto[1].Stringhe[40], " ");
}

TEST_F(TextEditorTest, CongruenceCopiesPlaceholdersFromTheFirstLanguage) {
    Cella(2, 7).Carattere = "5R";  // a placeholder text only language 2 has
    Cella(1, 9).Carattere = "7R";
    Cella(2, 9).Carattere = "x";
    ed.VerificaCongruenzaVariabili();
    EXPECT_EQ(Cella(2, 7).Carattere, " ");
    EXPECT_EQ(Cella(2, 9).Carattere, "7R");
    // The repair changes what would be saved, so it counts as an edit.
    EXPECT_TRUE(d.Modificato());
}

// Every change goes through the document: its listeners hear real edits, once each, and only those.
TEST_F(TextEditorTest, EditsGoThroughTheDocumentAndOnlyRealOnesCount) {
    std::vector<unsigned> notizie;
    d.Ascolta([&](unsigned parti) { notizie.push_back(parti); });
    auto modifica = [&] { return !notizie.empty() && (notizie.back() & progetto::ParteLingue); };
    int a = 1;
    al.CaricaAllarme(a);  // showing an alarm is not an edit
    EXPECT_TRUE(notizie.empty());

    struct Caso { const char* nome; std::function<void()> azione; bool reale; } casi[] = {
        {"arrow", [&] { ed.KeyDown(39); }, false},
        {"nothing picked", [&] { ed.KeyPress(-1); }, false},
        {"delete a blank", [&] { s.CellaCorrente = 5; ed.KeyDown(46); }, false},
        {"type", [&] { s.CellaCorrente = 1; ed.KeyPress('A'); }, true},
        {"same again", [&] { s.CellaCorrente = 1; ed.KeyPress('A'); }, false},
        {"align", [&] { Angoli(ed, 1, 1); ed.AllineaDestra(); }, true},
        {"cut zone", [&] { Angoli(ed, 40, 40); ed.TagliaZonaSelezionata(); }, true},
        {"paste page", [&] { ed.CopiaIntera(); ed.IncollaIntera(); }, false},
        {"next page", [&] { ed.KeyDown(34); ed.KeyDown(33); }, false},
        {"alarm typing", [&] { s.CellaCorrente = 9; al.KeyPress('Z'); }, true},
        {"alarm reserved cell", [&] { s.CellaCorrente = 3; al.KeyPress(8); }, false},
        {"typed on a mark", [&] { s.CellaCorrente = 3; al.KeyPress('Y'); }, false},
    };
    for (auto& k : casi) {
        d.Salvato();
        notizie.clear();
        k.azione();
        EXPECT_EQ(d.Modificato(), k.reale) << k.nome;
        EXPECT_EQ(modifica(), k.reale) << k.nome;
        const auto edits = std::count_if(notizie.begin(), notizie.end(), [](unsigned n) { return n & progetto::ParteLingue; });
        EXPECT_EQ(edits, k.reale ? 1 : 0) << k.nome;
    }
    EXPECT_EQ(Cella(1, 40).Carattere, " ");
}

// A long operation holds references into the project: the editor changes nothing meanwhile.
TEST_F(TextEditorTest, NoEditWhileALongOperationRuns) {
    {
        platform::OperazioneLunga lunga;
        ed.KeyPress('Q');
    }
    EXPECT_EQ(Cella(1, 1).Carattere, " ");
    EXPECT_FALSE(d.Modificato());
}

TEST_F(TextEditorTest, LoadersClampOrFallBack) {
    for (int i = 3; i <= 5; ++i) {
        for (auto& l : p.Lingue) progetto::RedimPreserve(l.Pagine, i);
    }
    int n = 0;
    p.Flag.PaginaCorrente = 2;
    ed.CaricaPagina(n);
    EXPECT_EQ(p.Flag.PaginaCorrente, 2);
    n = 99;
    ed.CaricaPagina(n);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(p.Flag.PaginaCorrente, 5);
    EXPECT_EQ(ed.StatoPannello1(), "Pag: 4 Tot: 5");

    // A stale alarm number loads alarm 1 instead of leaving the old alarm on screen.
    int ridisegni = 0;
    al.Ridisegna = [&] { ++ridisegni; };
    p.Flag.AllarmeCorrente = 2;
    n = 99;
    al.CaricaAllarme(n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(p.Flag.AllarmeCorrente, 1);
    EXPECT_EQ(ridisegni, 1);
    EXPECT_EQ(p.Lingue[1].AllarmiTesto[1].Stringhe[7], "*");

    // Page Up is the next page, Page Down the previous one; both stop at the ends.
    ed.KeyDown(33);
    EXPECT_EQ(p.Flag.PaginaCorrente, 5);
    ed.KeyDown(34);
    EXPECT_EQ(p.Flag.PaginaCorrente, 4);
    ed.Prima();
    ed.KeyDown(34);
    EXPECT_EQ(p.Flag.PaginaCorrente, 1);
}

TEST_F(TextEditorTest, WholePageCutAndPasteInEveryLanguage) {
    for (auto& l : p.Lingue) progetto::Redim(l.Pagine[1].Pulsanti, 2), progetto::Redim(l.Pagine[2].Pulsanti, 2);
    Scrivi(1, 1, "uno");
    Scrivi(2, 1, "one");
    Variabile(42, 3, 3);
    p.Lingue[1].Pagine[1].Pulsanti[2].MacroP = "MAC_PAGE";
    p.Lingue[1].Pagine[2].Nome = "Dest";

    ed.TagliaIntera();
    EXPECT_EQ(Riga(1, 0), std::string(40, ' '));
    EXPECT_EQ(Riga(2, 1), std::string(40, ' '));
    EXPECT_EQ(Inizio(42), 0);
    EXPECT_EQ(p.Lingue[1].Pagine[1].Pulsanti[2].MacroP, "MAC_NULL");

    // A zone paste does nothing while the clipboard holds a whole page.
    ed.IncollaZonaSelezionata();
    EXPECT_EQ(Riga(1, 0), std::string(40, ' '));

    for (int volte = 0; volte < 2; ++volte) {
        p.Flag.PaginaCorrente = 2;
        ed.IncollaIntera();
        const auto& dst = p.Lingue[1].Pagine[2];
        EXPECT_EQ(dst.Celle[1].Carattere + dst.Celle[2].Carattere + dst.Celle[3].Carattere, "uno");
        EXPECT_EQ(p.Lingue[2].Pagine[2].Celle[1].Carattere, "o");
        EXPECT_EQ(dst.Celle[43].Var->inizioVariabile, 42);
        EXPECT_EQ(p.Lingue[2].Pagine[2].Celle[44].Carattere, "9R");
        EXPECT_EQ(dst.Pulsanti[2].MacroP, "MAC_PAGE");
        EXPECT_EQ(dst.Nome, "Dest");
    }
    EXPECT_TRUE(ui.messaggi.empty());

    // Pasted into a smaller display: what fits, nothing read past the copy.
    Progetto(20, 2);
    ed.IncollaIntera();
    EXPECT_EQ(Riga(1, 0).substr(0, 4), "uno ");
    EXPECT_EQ(Riga(1, 1).substr(0, 5), " ### ");

    // Another model's keys take the copied macros under their own names: the name is the model's.
    for (auto& l : p.Lingue) progetto::Redim(l.Pagine[1].Pulsanti, 3);
    p.Lingue[1].Pagine[1].Pulsanti[1].NomeTasto = "K_1";
    p.Lingue[1].Pagine[1].Pulsanti[2].NomeTasto = "K_2";
    ed.IncollaIntera();
    EXPECT_EQ(p.Lingue[1].Pagine[1].Pulsanti[1].NomeTasto, "K_1");
    EXPECT_EQ(p.Lingue[1].Pagine[1].Pulsanti[2].NomeTasto, "K_2");
    EXPECT_EQ(p.Lingue[1].Pagine[1].Pulsanti[2].MacroP, "MAC_PAGE");
}

// A whole copy whose text the new grid has no place for is refused whole, in any language, rather
// than pasted cut; the destination stays as it was.
TEST_F(TextEditorTest, WholePasteRefusedWhenTheNewDisplayWouldCutItsText) {
    struct Caso {
        const char* nome;
        bool allarme;
        int lingua, cella;  // the one text beyond a 20 x 2 grid; language 0: a variable there
    };
    for (const Caso& c : {Caso{"page, right half, language 2", false, 2, 30}, Caso{"page, bottom row", false, 1, 125},
                          Caso{"page, a variable in the bottom row", false, 0, 125}, Caso{"alarm, right half", true, 1, 70},
                          Caso{"alarm, bottom row, language 2", true, 2, 150}}) {
        SCOPED_TRACE(c.nome);
        Progetto(40, 4);
        ui.messaggi.clear();
        EditorTesto& e = c.allarme ? al : ed;
        int uno = 1;
        if (c.allarme) al.CaricaAllarme(uno), p.Lingue[size_t(c.lingua)].AllarmiTesto[1].Stringhe[size_t(c.cella)] = "Z";
        else if (c.lingua == 0) Variabile(c.cella, 3, 3);
        else Scrivi(c.lingua, c.cella, "Z");
        e.CopiaIntera();

        Progetto(20, 2);
        Scrivi(1, 1, "own");
        p.Lingue[1].AllarmiTesto[1].Stringhe[9] = "A";
        if (c.allarme) al.CaricaAllarme(uno);
        const auto prima = p.Lingue;
        e.IncollaIntera();
        EXPECT_TRUE(p.Lingue == prima);
        EXPECT_FALSE(d.Modificato());
        EXPECT_EQ(ui.messaggi, std::vector<int>{kMsgCopiaNonEntra});
    }
}

TEST_F(TextEditorTest, WholeAlarmCutKeepsMarksAndPasteKeepsTheName) {
    int a = 1;
    al.CaricaAllarme(a);
    for (int l = 1; l <= 2; ++l) p.Lingue[size_t(l)].AllarmiTesto[1].Stringhe[9] = l == 1 ? "A" : "B";
    p.Lingue[1].AllarmiTesto[2].NomeVar = "Secondo";
    al.TagliaIntera();
    EXPECT_EQ(p.Lingue[1].AllarmiTesto[1].Stringhe[1], "*");
    EXPECT_EQ(p.Lingue[1].AllarmiTesto[1].Stringhe[9], " ");
    EXPECT_EQ(p.Lingue[2].AllarmiTesto[1].Stringhe[9], " ");

    a = 2;
    al.CaricaAllarme(a);
    al.IncollaIntera();
    EXPECT_EQ(p.Lingue[1].AllarmiTesto[2].Stringhe[9], "A");
    EXPECT_EQ(p.Lingue[2].AllarmiTesto[2].Stringhe[9], "B");
    EXPECT_EQ(p.Lingue[1].AllarmiTesto[2].NomeVar, "Secondo");
}

// A copy reads: cells a language does not store are copied as empty, and nothing stored is sized.
TEST_F(TextEditorTest, WholeCopiesChangeNothingStored) {
    Scrivi(1, 60, "Q");
    p.Lingue[2].Pagine[1].Celle.resize(50);
    p.Lingue[1].AllarmiTesto[1].Stringhe.resize(100);
    const auto prima = p.Lingue;
    ed.CopiaIntera();
    int a = 1;
    al.CaricaAllarme(a);
    al.CopiaIntera();
    EXPECT_TRUE(p.Lingue == prima);
    EXPECT_FALSE(d.Modificato());

    int n = 2;
    ed.CaricaPagina(n);
    s.AppuntiPagina = true;
    ed.IncollaIntera();
    EXPECT_EQ(Riga(1, 1)[19], 'Q');
    EXPECT_EQ(p.Lingue[2].Pagine[2].Celle[60].Carattere, "");  // not language 1's text
}

// An alarm inserted before the current one is made as an appended one is, marks included in every
// language, since showing an alarm writes nothing; the alarms after it move up unchanged.
TEST_F(TextEditorTest, InsertedAndAppendedAlarmsStartAlike) {
    ContestoModifica c{p, t, ui, kOffsetInglese};
    for (int l = 1; l <= 2; ++l) {
        p.Lingue[size_t(l)].AllarmiTesto[0] = {};  // the template alarm as a project read from file has it
        p.Lingue[size_t(l)].AllarmiTesto[1].Stringhe[41] = l == 1 ? "K" : "L";
    }
    const auto primo = p.Lingue[2].AllarmiTesto[1].Stringhe;
    p.Flag.AllarmeCorrente = 1;
    progetto::RichiestaInserimentoAllarme(c);
    progetto::AggiungiAllarmeNew(c, t.N_cols * t.N_rows);
    ASSERT_EQ(progetto::Ub(p.Lingue[2].AllarmiTesto), 4);
    for (size_t l = 1; l <= 2; ++l) {
        const auto& a = p.Lingue[l].AllarmiTesto;
        ASSERT_EQ(a[1].Stringhe.size(), a[4].Stringhe.size());
        EXPECT_TRUE(std::equal(a[1].Stringhe.begin() + 1, a[1].Stringhe.end(), a[4].Stringhe.begin() + 1)) << l;
        EXPECT_EQ(a[1].Stringhe[7], "*") << l;
        EXPECT_EQ(a[2].Stringhe[41], l == 1 ? "K" : "L");
    }
    EXPECT_EQ(p.Lingue[2].AllarmiTesto[2].Stringhe, primo);
}

}  // namespace
}  // namespace parvela::text
