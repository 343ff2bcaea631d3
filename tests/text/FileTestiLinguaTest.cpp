#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "common/Codifica.h"
#include "common/OffsetLingua.h"
#include "text/CodificaFileTesti.h"
#include "text/FileTestiLingua.h"
#include "support/GiriFuzz.h"
#include "support/Mutazioni.h"
#include "support/TempoProcessore.h"

namespace parvela::text {
namespace {

namespace pg = progetto;
const std::string kStx(1, '\x02');

std::string Leggi(const std::string& nome) {
    std::ifstream in(std::string(PARVELA_TEST_DATA) + "/text/translation/" + nome, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// `file` with the first `da` in it made `a`.
std::string Cambiato(std::string file, const std::string& da, const std::string& a) {
    file.replace(file.find(da), da.size(), a);
    return file;
}

// Every line but the language name's.
std::vector<std::string> SenzaNomeLingua(const std::string& file) {
    std::vector<std::string> r = RigheFileTesti(file);
    if (r.size() > 5) r.erase(r.begin() + 5);
    return r;
}

// Tells what the structure routines show; answers nothing.
struct UiRegistrata : pg::InterfacciaProgetto {
    std::vector<std::string> messaggi;
    bool Conferma(const std::string&, int) override { return true; }
    void Messaggio(const std::string& testo, int, int) override { messaggi.push_back(testo); }
    std::string ChiediTesto(int, int, int) override { return {}; }
};

void Var(pg::Pagina& pagina, int cella, const std::string& tipo, const std::string& id, int cifre, int punto = 0) {
    auto& v = pagina.Celle[size_t(cella)].Var.Modifica();
    v.inizioVariabile = int16_t(cella), v.tipoVar = tipo, v.idVariabile = id, v.valCom = "COM_0";
    v.cifreVar = int16_t(cifre), v.puntoVar = int16_t(punto);
}

// The text terminal of the worked example: 16 by 2, a label, an INT variable of six cells, a second
// page with a string variable and a bit string that runs over the row end, a one-row alarm.
struct Testo_ : ::testing::Test {
    pg::ModelloProgetto p;
    pg::ProfiloTerminale t;
    TestaFileTesti testa{"/prj/demo.vrl", "Model=TX16", "DEMO", "17.12.2026"};

    void SetUp() override {
        t.Display = "TEXT", t.N_cols = 16, t.N_rows = 2, t.Modello = "Model=TX16";
        p.Dati.Modello = "Model=TX16", p.Dati.NomeProgetto = "DEMO";
        auto& l = p.Lingue[1];
        l.Nome = "Italiano";
        pg::Redim(l.Pagine, 2);
        for (auto* pagina : {&l.Pagine[1], &l.Pagine[2]}) pg::Redim(pagina->Celle, 32);
        const std::string riga1 = "LABEL 123456    ";  // the variable's cells hold texts of their own
        for (int j = 1; j <= 16; ++j) l.Pagine[1].Celle[size_t(j)].Carattere = riga1.substr(size_t(j - 1), 1);
        l.Pagine[1].Celle[1].Carattere = "LR";  // a reverse mark is not written
        l.Pagine[1].Celle[17].Carattere = "O", l.Pagine[1].Celle[18].Carattere = "KR";
        for (int j = 7; j <= 12; ++j) Var(l.Pagine[1], j, "INT", "1", 3, 1), l.Pagine[1].Celle[size_t(j)].Var.Modifica().inizioVariabile = 7;
        Var(l.Pagine[2], 1, "STR", "5", 4);
        Var(l.Pagine[2], 16, "BIT_STR", "9", 2);
        pg::Redim(l.AllarmiTesto, 1);
        l.AllarmiTesto[1].Stringhe = {"", "H", "I", "\x05", ""};
        l.AllarmiTesto[1].Stringhe.resize(17);
        pg::Redim(l.VarStringhe, 2);
        l.VarStringhe[1].NomeVar = "DATA5", l.VarStringhe[1].Com = "COM_0", l.VarStringhe[1].IndPlc = "NONE";
        l.VarStringhe[1].Stringhe = {"", "one", "\x83two", "", "\xE8"};
        l.VarStringhe[2].NomeVar = "DATA6", l.VarStringhe[2].Com = "COM_0", l.VarStringhe[2].Stringhe = {"", "unused"};
        pg::Redim(l.VarBitStringhe, 1);
        l.VarBitStringhe[1].NomeVar = "B9", l.VarBitStringhe[1].Com = "COM_0";
        l.VarBitStringhe[1].Falso[1] = "f0", l.VarBitStringhe[1].Vero[16] = "v\x83";
    }
};

// The graphic terminal: 240 by 64 pixels in 40 by 8 cells of 6 by 8. Page 1 holds two text objects
// (one off the cell grid), a menu, two variables and three touch keys, the middle one without faces.
struct Grafico_ : ::testing::Test {
    pg::ModelloProgetto p;
    pg::ProfiloTerminale t;
    TestaFileTesti testa{"/prj/graph.vrl", "Model=GX240", "GRAPH", "17.12.2026"};

    static pg::FunzioneGrafica F(const char* tipo, const char* x, const char* y, const char* modo, const char* car) {
        pg::FunzioneGrafica f;
        f.Tipo = tipo, f.X = x, f.Y = y, f.Attr3 = "D11", f.Modo = modo, f.Car = car;
        return f;
    }

    void SetUp() override {
        t.Display = "GRAPHIC", t.N_cols = 40, t.N_rows = 8, t.LarghezzaPixel = 240, t.AltezzaPixel = 64;
        t.Keys = "TOUCH", t.Modello = "Model=GX240";
        p.Dati.Modello = "Model=GX240";
        auto& l = p.Lingue[1];
        l.Nome = "Italiano";
        pg::Redim(l.Pagine, 2);
        auto& pag = l.Pagine[1];
        pg::Redim(pag.Celle, 2);
        Var(pag, 1, "STR", "5", 4);
        Var(pag, 2, "BIT_STR", "9", 4);
        pag.FunzioniGrafiche = {{}, F("TEXT", "24", "16", "DRAW", "abc"), F("text", "13", "0", "DEL", ""),
                                F("VAR", "0", "0", "DRAW", ""), F("MENU", "0", "24", "", ""), F("KEYS", "0", "0", "", "")};
        pag.FunzioniGrafiche[3].Map = "1";
        pag.FunzioniGrafiche.push_back(F("VAR", "0", "0", "DRAW", ""));
        pag.FunzioniGrafiche.back().Map = "2";
        pg::Redim(pag.MenuGrafici, 1);
        pag.MenuGrafici[1].NumItem = 2, pag.MenuGrafici[1].DimItem = "10";
        pag.MenuGrafici[1].Voci[1].Text = "Uno", pag.MenuGrafici[1].Voci[2].Text = "\xE8";
        pg::Redim(pag.PulsantiGrafici, 3);
        pg::Redim(pag.PulsantiGrafici[1].Testi, 1);
        pag.PulsantiGrafici[1].Testi[1].Testo = "ON";
        pg::Redim(pag.PulsantiGrafici[3].Testi, 2);
        pag.PulsantiGrafici[3].Testi[1].Testo = "A", pag.PulsantiGrafici[3].Testi[2].Testo = "B";
        pg::Redim(l.PagineAllarmi, 1);
        l.PagineAllarmi[1].FunzioniGrafiche = {{}, F("TEXT", "6", "8", "DRAW", "ALM\xE0")};
        pg::Redim(l.VarStringhe, 1);
        l.VarStringhe[1].NomeVar = "DATA5", l.VarStringhe[1].Com = "COM_0", l.VarStringhe[1].Stringhe = {"", "x\x83"};
        pg::Redim(l.VarBitStringhe, 1);
        l.VarBitStringhe[1].NomeVar = "B9", l.VarBitStringhe[1].Com = "COM_0", l.VarBitStringhe[1].Falso[1] = "off\x83";
    }
};

using TranslationFileText = Testo_;
using TranslationFileGraphic = Grafico_;

TEST_F(TranslationFileText, ExportMatchesTheGoldenFile) {
    const auto prima = p.Lingue;
    EXPECT_EQ(EsportaTesti(p, t, 1, testa), Leggi("text-16x2.txt"));
    EXPECT_EQ(p.Lingue, prima);
    t.Display = "NONE";
    EXPECT_TRUE(EsportaTesti(p, t, 1, testa).empty());
}

TEST_F(TranslationFileGraphic, ExportMatchesTheGoldenFile) {
    EXPECT_EQ(EsportaTesti(p, t, 1, testa), Leggi("graphic-240x64.txt"));
}

// A text holding a CR or LF code (a glyph of the terminal fonts) would cut its line in two and the
// file would not read back: nothing is written, and the first such line is named with its block.
TEST_F(TranslationFileText, ATextWithALineEndIsNoFile) {
    struct Caso {
        std::function<void(pg::Lingua&)> cambia;
        int riga;
        const char* blocco;
    } casi[] = {
        {[](pg::Lingua& l) { l.Pagine[1].Celle[2].Carattere = "\n"; }, 10, "PAG 000"},
        {[](pg::Lingua& l) { l.Pagine[2].Celle[20].Carattere = "\r"; }, 17, "PAG 001"},
        {[](pg::Lingua& l) { l.AllarmiTesto[1].Stringhe[3] = "\r"; }, 22, "ALL 000"},
        {[](pg::Lingua& l) { l.VarStringhe[1].Stringhe[2] = "a\r\nb"; }, 27, "VAR_STR 000"},
        {[](pg::Lingua& l) { l.VarBitStringhe[1].Vero[1] = "\n"; }, 50, "VAR_BIT 000"},
        {[](pg::Lingua& l) { l.Nome = "two\nlines"; }, 6, ""},
    };
    ASSERT_FALSE(EsportaTesti(p, t, 1, testa).empty());
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.blocco);
        pg::ModelloProgetto prima = p;
        c.cambia(p.Lingue[1]);
        RifiutoEsportazione r;
        EXPECT_TRUE(EsportaTesti(p, t, 1, testa, &r).empty());
        EXPECT_EQ(r.riga, c.riga);
        EXPECT_EQ(r.blocco, c.blocco);
        // The line it would be on, in the file of the language as it was.
        if (*c.blocco) { EXPECT_EQ(RigheFileTesti(EsportaTesti(prima, t, 1, testa)).at(size_t(c.riga - 1)).substr(0, 1), kStx); }
        p = prima;
    }
}

TEST_F(TranslationFileGraphic, ATextWithALineEndIsNoFile) {
    struct Caso {
        std::function<void(pg::Pagina&)> cambia;
        const char* blocco;
    } casi[] = {
        {[](pg::Pagina& g) { g.FunzioniGrafiche[1].Car = "a\nb"; }, "PAG 000"},
        {[](pg::Pagina& g) { g.MenuGrafici[1].Voci[2].Text = "\r"; }, "PAG 000"},
        {[](pg::Pagina& g) { g.PulsantiGrafici[3].Testi[2].Testo = "\n"; }, "PULS 002"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.blocco);
        pg::ModelloProgetto prima = p;
        c.cambia(p.Lingue[1].Pagine[1]);
        RifiutoEsportazione r;
        EXPECT_TRUE(EsportaTesti(p, t, 1, testa, &r).empty());
        EXPECT_GT(r.riga, 7);
        EXPECT_EQ(r.blocco, c.blocco);
        p = prima;
        r = {};
        EXPECT_FALSE(EsportaTesti(p, t, 1, testa, &r).empty());
        EXPECT_EQ(r.riga, 0);
    }
}

TEST_F(TranslationFileText, VariableCellsByTypeDigitsAndPoint) {
    struct Caso {
        const char* tipo;
        int cifre, punto, celle;
    };
    for (const Caso c : {Caso{"INT_0", 4, 0, 5}, Caso{"STR", 8, 0, 8}, Caso{"INT", 3, 2, 7}, Caso{"UINT", 2, 1, 4},
                         Caso{"DATE", 8, 0, 10}, Caso{"TIMER", 5, 1, 5}}) {
        SCOPED_TRACE(c.tipo);
        auto& celle = p.Lingue[1].Pagine[2].Celle;
        for (auto& cella : celle) cella.Var = pg::Variabile{};
        Var(p.Lingue[1].Pagine[2], 30, c.tipo, "1", c.cifre, c.punto);  // near the page's end: never past it
        Var(p.Lingue[1].Pagine[2], 3, c.tipo, "1", c.cifre, c.punto);
        const auto r = RigheFileTesti(EsportaTesti(p, t, 1, testa));
        const std::string riga = r[15].substr(1, 16);
        EXPECT_EQ(riga.find_first_not_of('\xFE', 2), size_t(2 + c.celle));
        EXPECT_EQ(r[16].substr(14), std::string("\xFE\xFE\xFE\x02"));
    }
}

// A day of the week takes three cells where its digits say one, each of them the variable's (as the
// variable editor writes it): the file marks all three, and a translator's text over them is not
// taken, in the first language as in another, as the compile sends the terminal spaces there.
TEST_F(TranslationFileText, EveryCellAVariableHoldsIsMarked) {
    auto& celle = p.Lingue[1].Pagine[2].Celle;
    for (int j = 20; j <= 22; ++j) {
        celle[size_t(j)].Carattere = "VR";
        Var(p.Lingue[1].Pagine[2], j, "DOW", "3", 1);
        celle[size_t(j)].Var.Modifica().inizioVariabile = 20;
    }
    std::string file = EsportaTesti(p, t, 1, testa);
    const std::string riga = RigheFileTesti(file)[16];  // page 2, row 2: cells 20 to 22 are its 4th to 6th
    EXPECT_EQ(riga.substr(4, 3), "\xFE\xFE\xFE");
    std::string scritta = riga;
    scritta.replace(4, 3, "XYZ");
    file.replace(file.find(riga), riga.size(), scritta);
    for (int l = 1; l <= 2; ++l) {
        SCOPED_TRACE(l);
        pg::ModelloProgetto copia = p;
        pg::RedimPreserve(copia.Lingue, 2);
        copia.Lingue[2] = copia.Lingue[1];
        UiRegistrata ui;
        const auto esito = ImportaTesti(file, copia, t, {.sovrascrivi = true, .lingua = l}, StrutturaDiProgetto(t, ui, "8", "", 10000));
        ASSERT_EQ(esito.esito, EsitoImport::Fatto) << esito.riga;
        const auto& c = copia.Lingue[size_t(l)].Pagine[2].Celle;
        EXPECT_EQ((std::vector<std::string>{c[20].Carattere, c[21].Carattere, c[22].Carattere}), (std::vector<std::string>{"VR", "VR", "VR"}));
    }
}

// Export, import as a new language, export that language: the same file but for the name line.
TEST_F(TranslationFileText, RoundTripThroughANewLanguage) {
    const std::string a = EsportaTesti(p, t, 1, testa);
    pg::ModelloProgetto copia = p;
    UiRegistrata ui;
    const auto esito = ImportaTesti(a, copia, t, {}, StrutturaDiProgetto(t, ui, "8", "Tedesco", 10000));
    ASSERT_EQ(esito.esito, EsitoImport::Fatto) << esito.riga;
    ASSERT_EQ(esito.lingua, 2);
    EXPECT_EQ(copia.Lingue[2].Nome, "Tedesco");
    const std::string b = EsportaTesti(copia, t, 2, testa);
    EXPECT_EQ(SenzaNomeLingua(a), SenzaNomeLingua(b));
    EXPECT_EQ(RigheFileTesti(b)[5], "Nome Lingua:'TEDESCO'");
    EXPECT_EQ(copia.Lingue[1], p.Lingue[1]);
    // Bytes above 127 arrive as they were, 131 (an arrow of the terminal fonts) too; the unused string
    // kept its text; the cells the file gives back as they were keep their reverse marks.
    EXPECT_EQ(copia.Lingue[2].VarStringhe[1].Stringhe[4], "\xE8");
    EXPECT_EQ(copia.Lingue[2].VarStringhe[1].Stringhe[2], "\x83two");
    EXPECT_EQ(copia.Lingue[2].VarBitStringhe[1].Vero[16], "v\x83");
    for (size_t k = 1; k < p.Lingue[1].Pagine.size(); ++k)
        for (size_t j = 1; j < p.Lingue[1].Pagine[k].Celle.size(); ++j)
            EXPECT_EQ(copia.Lingue[2].Pagine[k].Celle[j].Carattere, p.Lingue[1].Pagine[k].Celle[j].Carattere) << k << " " << j;
    EXPECT_EQ(copia.Lingue[2].AllarmiTesto[1].Stringhe, p.Lingue[1].AllarmiTesto[1].Stringhe);
    EXPECT_EQ(copia.Lingue[2].VarStringhe[2].Stringhe[1], "unused");
    EXPECT_EQ(copia.Lingue[2].Pagine[1].Celle[20].Carattere, "");  // byte 0 is an empty cell
}

// The glyphs 0 and 2 of the terminal fonts are written as their bytes, which also mean an empty
// page cell and a frame: given back in their place they stay; an STX put over a letter is a blank.
TEST_F(TranslationFileText, GlyphsZeroAndTwoComeBackAsTheyWere) {
    auto& l = p.Lingue[1];
    l.Pagine[2].Celle[20].Carattere = std::string(1, '\0');
    l.Pagine[2].Celle[21].Carattere = "\x02";
    l.AllarmiTesto[1].Stringhe[8] = "\x02";
    l.AllarmiTesto[1].Stringhe[9] = std::string(1, '\0');
    std::string file = EsportaTesti(p, t, 1, testa);
    pg::ModelloProgetto copia = p;
    UiRegistrata ui;
    auto esito = ImportaTesti(file, copia, t, {true, 1}, StrutturaDiProgetto(t, ui, "8", "", 10000));
    ASSERT_EQ(esito.esito, EsitoImport::Fatto) << esito.riga;
    EXPECT_EQ(copia.Lingue, p.Lingue);
    EXPECT_FALSE(esito.lingueCambiate);
    // Page 2, row 2 (cells 17 to 32): the bit string's last cell, two empty cells, the glyphs.
    const std::string riga = kStx + "\xFE" + std::string(3, '\0') + "\x02";
    file.replace(file.find(riga), riga.size(), kStx + "\xFE" + std::string(2, '\0') + "AB");
    file.replace(file.find(kStx + "HI\x05"), 4, kStx + kStx + "I\x05");
    esito = ImportaTesti(file, copia, t, {true, 1}, StrutturaDiProgetto(t, ui, "8", "", 10000));
    ASSERT_EQ(esito.esito, EsitoImport::Fatto) << esito.riga;
    EXPECT_EQ(copia.Lingue[1].Pagine[2].Celle[20].Carattere, "A");
    EXPECT_EQ(copia.Lingue[1].Pagine[2].Celle[21].Carattere, "B");
    EXPECT_EQ(copia.Lingue[1].AllarmiTesto[1].Stringhe[1], " ");
    EXPECT_EQ(copia.Lingue[1].AllarmiTesto[1].Stringhe[8], "\x02");
}

// Glyph 2 in a graphic text is written as its byte between the frames: inside the text or at its
// end, or alone, it comes back whole, over the language and into a new one.
TEST_F(TranslationFileGraphic, GlyphTwoInAGraphicTextComesBack) {
    for (const std::string car : {"a\x02" "bc", "abc\x02", "\x02"}) {
        SCOPED_TRACE(::testing::PrintToString(car));
        p.Lingue[1].Pagine[1].FunzioniGrafiche[1].Car = car;
        p.Lingue[1].VarStringhe[1].Stringhe[1] = car;
        p.Lingue[1].VarBitStringhe[1].Vero[3] = car;
        const std::string file = EsportaTesti(p, t, 1, testa);
        for (const DestinazioneImport& d : {DestinazioneImport{true, 1}, DestinazioneImport{false, 0}}) {
            pg::ModelloProgetto copia = p;
            UiRegistrata ui;
            const auto esito = ImportaTesti(file, copia, t, d, StrutturaDiProgetto(t, ui, "8", "X", 10000));
            ASSERT_EQ(esito.esito, EsitoImport::Fatto) << DescriviRifiuto(esito);
            const pg::Lingua& l = copia.Lingue[size_t(esito.lingua)];
            EXPECT_EQ(l.Pagine[1].FunzioniGrafiche[1].Car, car);
            EXPECT_EQ(l.VarStringhe[1].Stringhe[1], car);
            EXPECT_EQ(l.VarBitStringhe[1].Vero[3], car);
            if (d.sovrascrivi) {
                EXPECT_FALSE(esito.lingueCambiate);
            }
        }
    }
}

TEST_F(TranslationFileGraphic, RoundTripThroughANewLanguageAndUtf16) {
    const std::string a = EsportaTesti(p, t, 1, testa);
    // The same file saved as UTF-16 with a byte-order mark by a translator's editor.
    std::string utf16 = "\xFF\xFE";
    for (char c : a) utf16 += c, utf16 += '\0';
    for (const std::string& file : {a, utf16}) {
        pg::ModelloProgetto copia = p;
        UiRegistrata ui;
        const auto esito = ImportaTesti(file, copia, t, {}, StrutturaDiProgetto(t, ui, "8", "English", 10000));
        ASSERT_EQ(esito.esito, EsitoImport::Fatto) << esito.riga;
        EXPECT_EQ(SenzaNomeLingua(a), SenzaNomeLingua(EsportaTesti(copia, t, 2, testa)));
        const auto& f = copia.Lingue[2].Pagine[1].FunzioniGrafiche;
        EXPECT_EQ(f[2].X, "13");  // off the cell grid, still in its column: kept
        EXPECT_EQ(f[2].Modo, "DEL");  // the padding is not the mode's
        EXPECT_EQ(copia.Lingue[2].Pagine[1].MenuGrafici[1].Voci[2].Text, "\xE8");
    }
}

TEST_F(TranslationFileGraphic, ImportOverwritesTextsOfAnExistingLanguage) {
    pg::RedimPreserve(p.Lingue, 2);
    p.Lingue[2] = p.Lingue[1];
    p.Lingue[2].Nome = "English";
    std::string file = Leggi("graphic-240x64.txt");
    const auto sostituisci = [&](const std::string& da, const std::string& a) { file.replace(file.find(da), da.size(), a); };
    sostituisci(kStx + "04,02,D11,DRAW" + kStx + "abc", kStx + "05,03,D22,DEL " + kStx + "Hello");
    sostituisci(kStx + "Uno" + kStx + "\xE8" + kStx, kStx + "One" + kStx + "Two" + kStx + "Three" + kStx);
    sostituisci("00,03,10,02", "00,03,10,03");
    sostituisci(kStx + "B" + kStx, kStx + "Bee" + kStx);
    sostituisci("PULS 000\r\n" + kStx + "ON", "PULS 000\r\n" + kStx + "Go");
    UiRegistrata ui;
    const auto esito = ImportaTesti(file, p, t, {.sovrascrivi = true, .lingua = 2}, StrutturaDiProgetto(t, ui, "8", "", 10000));
    ASSERT_EQ(esito.esito, EsitoImport::Fatto) << esito.riga;
    EXPECT_EQ(pg::Ub(p.Lingue), 2);
    const auto& pag = p.Lingue[2].Pagine[1];
    EXPECT_EQ(pag.FunzioniGrafiche[1].Car, "Hello");
    EXPECT_EQ(pag.FunzioniGrafiche[1].X, "30");
    EXPECT_EQ(pag.FunzioniGrafiche[1].Y, "24");
    EXPECT_EQ(pag.FunzioniGrafiche[1].Attr3, "D22");
    EXPECT_EQ(pag.MenuGrafici[1].NumItem, 3);
    EXPECT_EQ(pag.MenuGrafici[1].Voci[3].Text, "Three");
    EXPECT_EQ(pag.PulsantiGrafici[1].Testi[1].Testo, "Go");
    EXPECT_EQ(pag.PulsantiGrafici[3].Testi[2].Testo, "Bee");
    EXPECT_EQ(p.Lingue[1].Pagine[1].FunzioniGrafiche[1].Car, "abc");
    EXPECT_EQ(p.Dati.NomeProgetto, "GRAPH");
}

TEST(TranslationFileLines, EndsBytesAndUtf16) {
    // Every byte of an 8-bit file is kept; a line of any length comes whole.
    const std::string lunga(300, 'x');
    EXPECT_EQ(RigheFileTesti("a\xE8\xFE\r\n\r\n" + lunga + "\nb\rc"),
              (std::vector<std::string>{"a\xE8\xFE", "", lunga, "b", "c"}));
    // UTF-16, either byte order: Cyrillic letters become the terminal's codes, Latin-1 its bytes.
    const std::string le("\xFF\xFE" "A\0\x11\x04\xE8\0\r\0\n\0", 12);
    const std::string be("\xFE\xFF\0A\x04\x11\0\xE8\0\r\0\n", 12);
    for (const std::string& f : {le, be}) EXPECT_EQ(RigheFileTesti(f), (std::vector<std::string>{"A\xA0\xE8"}));
}

TEST(TranslationFileName, ExtensionBecomesTxt) {
    for (const auto& [scelto, atteso] : std::vector<std::pair<std::string, std::string>>{
             {"/d/list.doc", "/d/list.txt"}, {"/d/list.db", "/d/list.txt"}, {"/d/list", "/d/list.txt"},
             {"/d.x/list", "/d.x/list.txt"}, {"/d/list.txt", "/d/list.txt"}, {"/d/.hidden", "/d/.hidden.txt"},
             {"/d/LIST.TXT", "/d/LIST.TXT"}, {"/d/list.Txt", "/d/list.Txt"}, {"/d/list.TXTX", "/d/list.txt"}})
        EXPECT_EQ(NomeFileTesti(scelto), atteso) << scelto;
}

// Files that do not fit: nothing is reported done, and no language is added or overwritten.
TEST_F(TranslationFileText, BadFilesAreRefused) {
    const std::string buono = EsportaTesti(p, t, 1, testa);
    const auto cambia = [&](const std::string& da, const std::string& a) { return Cambiato(buono, da, a); };
    struct Caso {
        const char* nome;
        std::string file;
        EsitoImport esito;
    };
    const Caso casi[] = {
        {"empty", "", EsitoImport::FileVuoto},
        {"another model", cambia("Model=TX16", "Model=TX16R"), EsitoImport::ModelloErrato},
        {"a shorter model name", cambia("Model=TX16", "Model=TX1"), EsitoImport::ModelloErrato},
        {"no model", cambia("Model=TX16", ""), EsitoImport::ModelloErrato},
        {"truncated", buono.substr(0, buono.size() / 2), EsitoImport::Errore},
        {"binary", std::string("\x7F" "ELF\x02\x01\x01\0\0\0\0", 11) + std::string(500, '\0'), EsitoImport::Errore},
        {"page two past the last", cambia("PAG 001", "PAG 003"), EsitoImport::Errore},
        // The whole number counts, not its last three digits (which would overwrite page 1).
        {"page 1000", cambia("PAG 000", "PAG 1000"), EsitoImport::Errore},
        {"block number not a number", cambia("PAG 001", "PAG 0x1"), EsitoImport::Errore},
        {"string line too short", cambia(kStx + "one" + kStx, ""), EsitoImport::Errore},
        {"string line without its first frame", cambia(kStx + "one" + kStx, "one" + kStx), EsitoImport::Errore},
        {"bit block without BITS=1", cambia("BITS=1", "BITS=2"), EsitoImport::Errore},
        {"alarm block repeated", cambia("ALL 000", "ALL 000\r\n" + std::string(18, '\x02') + "\r\n" + kStx + "AB" +
                                                       std::string(14, ' ') + kStx + "\r\n" + std::string(18, '\x02') +
                                                       "\r\n\r\nALL 000"),
         EsitoImport::Errore},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        pg::ModelloProgetto copia = p;
        UiRegistrata ui;
        EXPECT_EQ(ImportaTesti(c.file, copia, t, {}, StrutturaDiProgetto(t, ui, "8", "X", 10000)).esito, c.esito);
    }
    // The model named alone, or in other letter case, is the same model.
    pg::ModelloProgetto copia = p;
    UiRegistrata ui;
    EXPECT_EQ(ImportaTesti(cambia("Model=TX16", "model=tx16 "), copia, t, {}, StrutturaDiProgetto(t, ui, "8", "X", 10000)).esito,
              EsitoImport::Fatto);
    // A file that begins at its model line.
    copia = p;
    EXPECT_EQ(ImportaTesti(cambia("/prj/demo.vrl\r\nModel=TX16", "MODEL=TX16"), copia, t, {}, StrutturaDiProgetto(t, ui, "8", "Y", 10000)).esito,
              EsitoImport::Fatto);
}

// A file's strings and bit texts are held to what the text table lets a row carry: one display line
// and no code 0 (which would end the text on the terminal). The texts the project holds already come
// back as they are, however long. The project name is kept as the project file can give it back.
TEST_F(TranslationFileText, TextsAreHeldToTheTableLimitsAndTheNameToWhatTheFileKeeps) {
    using namespace std::string_literals;
    const std::string buono = EsportaTesti(p, t, 1, testa);
    const auto cambia = [&](const std::string& da, const std::string& a) { return Cambiato(buono, da, a); };
    const auto riquadro = [](const std::string& s) { return kStx + s + kStx; };
    struct Caso {
        const char* nome;
        std::string file;
        EsitoImport esito;
        MotivoImport motivo;
        int valore;
    };
    const Caso casi[] = {
        {"a string of a whole line", cambia(riquadro("one"), riquadro(std::string(16, 's'))), EsitoImport::Fatto, {}, 0},
        {"a string one past the line", cambia(riquadro("one"), riquadro(std::string(17, 's'))), EsitoImport::Errore,
         MotivoImport::TestoLungo, 16},
        {"a bit text one past the line", cambia(riquadro("f0"), riquadro(std::string(17, 'f'))), EsitoImport::Errore,
         MotivoImport::TestoLungo, 16},
        {"a line of ten megabytes", cambia(riquadro("one"), riquadro(std::string(10u << 20, 'm'))), EsitoImport::Errore,
         MotivoImport::TestoLungo, 16},
        {"code 0 in a string", cambia(riquadro("one"), riquadro("o\0e"s)), EsitoImport::Errore, MotivoImport::CodiceZero, 0},
        {"code 0 in a bit text", cambia(riquadro("v\x83"), riquadro("\0"s)), EsitoImport::Errore, MotivoImport::CodiceZero, 0},
        {"code 0 in the project name", cambia("\r\nDEMO\r\n", "\r\nDE\0MO\r\n"s), EsitoImport::Errore,
         MotivoImport::NomeCodiceZero, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        pg::ModelloProgetto copia = p;
        UiRegistrata ui;
        const auto esito = ImportaTesti(c.file, copia, t, {}, StrutturaDiProgetto(t, ui, "8", "X", 10000));
        EXPECT_EQ(esito.esito, c.esito);
        if (c.esito == EsitoImport::Fatto) continue;
        EXPECT_EQ(esito.motivo, c.motivo);
        EXPECT_EQ(esito.valore, c.valore);
        EXPECT_TRUE(copia.Lingue == p.Lingue);
        EXPECT_EQ(copia.Dati.NomeProgetto, "DEMO");
        // The message names the line and shows its start, never megabytes of it.
        const std::string messaggio = DescriviRifiuto(esito);
        EXPECT_NE(messaggio.find(std::to_string(esito.numeroRiga)), std::string::npos);
        EXPECT_LT(messaggio.size(), 400u) << messaggio.substr(0, 400);
    }
    // The name's closing blanks are not kept, as the project file would not give them back.
    pg::ModelloProgetto nome = p;
    UiRegistrata ui;
    ASSERT_EQ(ImportaTesti(cambia("\r\nDEMO\r\n", "\r\nNEU  \r\n"), nome, t, {}, StrutturaDiProgetto(t, ui, "8", "X", 10000)).esito,
              EsitoImport::Fatto);
    EXPECT_EQ(nome.Dati.NomeProgetto, "NEU");
    // Texts the project holds past the line, code 0 in them, come back from their own file, over the
    // language and into a new one.
    auto& l = p.Lingue[1];
    l.VarStringhe[1].Stringhe[1] = std::string(20, 'L') + "\0z"s;
    l.VarBitStringhe[1].Vero[3] = std::string(30, 'v');
    const std::string proprio = EsportaTesti(p, t, 1, testa);
    for (const DestinazioneImport& d : {DestinazioneImport{true, 1}, DestinazioneImport{}}) {
        pg::ModelloProgetto copia = p;
        const auto esito = ImportaTesti(proprio, copia, t, d, StrutturaDiProgetto(t, ui, "8", "X", 10000));
        ASSERT_EQ(esito.esito, EsitoImport::Fatto) << DescriviRifiuto(esito);
        EXPECT_EQ(copia.Lingue[std::size_t(esito.lingua)].VarStringhe[1].Stringhe[1], l.VarStringhe[1].Stringhe[1]);
        EXPECT_EQ(SenzaNomeLingua(EsportaTesti(copia, t, esito.lingua, testa)), SenzaNomeLingua(proprio));
    }
}

// On a graphic project: a menu item holds what its editor takes, a string one display line, and no
// text, object or key face takes code 0.
TEST_F(TranslationFileGraphic, TextsAreHeldToTheTableLimits) {
    using namespace std::string_literals;
    const std::string buono = EsportaTesti(p, t, 1, testa);
    const auto cambia = [&](const std::string& da, const std::string& a) { return Cambiato(buono, da, a); };
    const std::string voce = kStx + "Uno" + kStx;
    struct Caso {
        const char* nome;
        std::string file;
        MotivoImport motivo;
        int valore;
    };
    const Caso casi[] = {
        {"a menu item of its editor's length", cambia(voce, kStx + std::string(20, 'u') + kStx), MotivoImport::Nessuno, 0},
        {"a menu item one past", cambia(voce, kStx + std::string(21, 'u') + kStx), MotivoImport::TestoLungo, 20},
        {"a string of a whole line", cambia(kStx + "x\x83" + kStx, kStx + std::string(40, 'x') + kStx), MotivoImport::Nessuno, 0},
        {"a string one past the line", cambia(kStx + "x\x83" + kStx, kStx + std::string(41, 'x') + kStx),
         MotivoImport::TestoLungo, 40},
        {"code 0 in a menu item", cambia(voce, kStx + "U\0o"s + kStx), MotivoImport::CodiceZero, 0},
        {"code 0 in a text object", cambia(kStx + "abc" + kStx, kStx + "a\0c"s + kStx), MotivoImport::CodiceZero, 0},
        {"code 0 in a key face", cambia(kStx + "ON" + kStx, kStx + "O\0"s + kStx), MotivoImport::CodiceZero, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        pg::ModelloProgetto copia = p;
        UiRegistrata ui;
        const auto esito = ImportaTesti(c.file, copia, t, {}, StrutturaDiProgetto(t, ui, "8", "X", 10000));
        EXPECT_EQ(esito.motivo, c.motivo) << DescriviRifiuto(esito);
        EXPECT_EQ(esito.valore, c.valore);
        EXPECT_EQ(esito.esito == EsitoImport::Fatto, c.motivo == MotivoImport::Nessuno);
        if (esito.esito != EsitoImport::Fatto) {
            EXPECT_TRUE(copia.Lingue == p.Lingue);
        }
    }
}

TEST_F(TranslationFileText, FullLanguagesAreNeverOverwritten) {
    pg::RedimPreserve(p.Lingue, 2);
    p.Lingue[2] = p.Lingue[1];
    const auto prima = p.Lingue;
    UiRegistrata ui;
    const auto esito = ImportaTesti(EsportaTesti(p, t, 1, testa), p, t, {}, StrutturaDiProgetto(t, ui, "2", "Terza", 10000));
    EXPECT_EQ(esito.esito, EsitoImport::LinguaNonAggiunta);
    EXPECT_EQ(p.Lingue, prima);
    ASSERT_EQ(ui.messaggi.size(), 1u);  // the add-language refusal, with the limit
    EXPECT_NE(ui.messaggi[0].find("2"), std::string::npos);
}

TEST_F(TranslationFileText, PageOnePastTheLastIsAddedToEveryLanguage) {
    pg::RedimPreserve(p.Lingue, 2);
    p.Lingue[2] = p.Lingue[1];
    std::string file = EsportaTesti(p, t, 1, testa);
    const std::string blocco = "PAG 001\r\n" + std::string(18, '\x02') + "\r\n";
    const std::string nuovo = "PAG 002\r\n" + std::string(18, '\x02') + "\r\n" + kStx + "NEW PAGE        " + kStx + "\r\n" +
                              kStx + std::string(16, '\xFE') + kStx + "\r\n" + std::string(18, '\x02') + "\r\n\r\n";
    file.insert(file.find("ALL 000"), nuovo);
    UiRegistrata ui;
    const auto esito = ImportaTesti(file, p, t, {.sovrascrivi = true, .lingua = 2}, StrutturaDiProgetto(t, ui, "8", "", 10000));
    ASSERT_EQ(esito.esito, EsitoImport::Fatto) << esito.riga;
    ASSERT_EQ(pg::Ub(p.Lingue[1].Pagine), 3);
    ASSERT_EQ(pg::Ub(p.Lingue[2].Pagine), 3);
    EXPECT_EQ(p.Lingue[2].Pagine[3].Celle[1].Carattere, "N");
    EXPECT_EQ(p.Lingue[2].Pagine[3].Celle[17].Carattere, " ");  // a new page's cell the file leaves alone
    EXPECT_EQ(p.Lingue[1].Pagine[3].Celle[1].Carattere, " ");
}

// The import works on the project itself: a file refused after it has added a page and a language
// and passed blocks that would change texts leaves the project as it was, session included.
TEST_F(TranslationFileText, ARefusedFileLeavesTheProjectItselfAsItWas) {
    pg::RedimPreserve(p.Lingue, 2);
    p.Lingue[2] = p.Lingue[1];
    p.Flag.PaginaCorrente = 2, p.Flag.AllarmeCorrente = 1, p.Flag.LinguaCorrente = 2;
    std::string file = EsportaTesti(p, t, 1, testa);
    file.replace(file.find("LABEL"), 5, "ETIKE");
    const std::string nuova = "PAG 002\r\n" + std::string(18, '\x02') + "\r\n" + kStx + "NEW PAGE        " + kStx + "\r\n" +
                              kStx + std::string(16, ' ') + kStx + "\r\n" + std::string(18, '\x02') + "\r\n\r\n";
    file.insert(file.find("ALL 000"), nuova);
    const std::string buono = file;
    file.insert(file.find("      END"), "VAR_STR 007\r\n" + kStx + "x" + kStx + "\r\n\r\n");
    const pg::ModelloProgetto prima = p;
    for (const DestinazioneImport& d : {DestinazioneImport{true, 2}, DestinazioneImport{false, 0}}) {
        SCOPED_TRACE(d.sovrascrivi);
        UiRegistrata ui;
        const auto esito = ImportaTesti(file, p, t, d, StrutturaDiProgetto(t, ui, "8", "Terza", 10000));
        EXPECT_EQ(esito.esito, EsitoImport::Errore);
        EXPECT_EQ(esito.motivo, MotivoImport::VariabileSconosciuta);
        EXPECT_TRUE(p.Lingue == prima.Lingue);
        EXPECT_TRUE(p.Dati == prima.Dati);
        EXPECT_EQ(p.Flag.PaginaCorrente, 2);
        EXPECT_EQ(p.Flag.LinguaCorrente, 2);
    }
    // The same file without its bad block goes in whole, and the session is still the caller's.
    UiRegistrata ui;
    const auto esito = ImportaTesti(buono, p, t, {true, 2}, StrutturaDiProgetto(t, ui, "8", "", 10000));
    ASSERT_EQ(esito.esito, EsitoImport::Fatto) << esito.riga;
    EXPECT_EQ(p.Lingue[2].Pagine[1].Celle[2].Carattere, "T");
    EXPECT_EQ(p.Lingue[1].Pagine[1].Celle[2].Carattere, "A");
    EXPECT_EQ(pg::Ub(p.Lingue[1].Pagine), 3);
    EXPECT_EQ(p.Flag.PaginaCorrente, 2);
    EXPECT_TRUE(esito.lingueCambiate);
}

// Through the document: an import is one edit that names what changed, and a file of the texts a
// language already has is no edit at all.
TEST_F(TranslationFileGraphic, TheDocumentIsModifiedOnlyByTextsThatChange) {
    pg::RedimPreserve(p.Lingue, 2);
    p.Lingue[2] = p.Lingue[1];
    // As a project file gives a second language back: the objects' kind and place and the menu's
    // item count and size are kept once, in language 1.
    for (auto& f : p.Lingue[2].Pagine[1].FunzioniGrafiche) f.Tipo = f.X = f.Y = f.Attr3 = f.Modo = f.Map = "";
    p.Lingue[2].Pagine[1].MenuGrafici[1].NumItem = 0, p.Lingue[2].Pagine[1].MenuGrafici[1].DimItem = "";
    p.Dati.NomeProgetto = "GRAPH";
    pg::DocumentoProgetto doc(p);
    UiRegistrata ui;
    const std::string uguale = EsportaTesti(p, t, 2, testa);
    auto esito = ImportaNelDocumento(doc, uguale, t, {true, 2}, StrutturaDiProgetto(t, ui, "8", "", 10000));
    ASSERT_EQ(esito.esito, EsitoImport::Fatto) << esito.riga;
    EXPECT_FALSE(doc.Modificato());
    std::string file = uguale;
    file.replace(file.find(kStx + "abc" + kStx), 5, kStx + "xyz" + kStx);
    esito = ImportaNelDocumento(doc, file, t, {true, 2}, StrutturaDiProgetto(t, ui, "8", "", 10000));
    ASSERT_EQ(esito.esito, EsitoImport::Fatto) << esito.riga;
    EXPECT_TRUE(doc.Modificato());
    EXPECT_EQ(p.Lingue[2].Pagine[1].FunzioniGrafiche[1].Car, "xyz");
    EXPECT_TRUE(esito.lingueCambiate);
    EXPECT_FALSE(esito.nomeCambiato);
}

// What a file names that the project lacks, a text longer than its place, a cut line, a line with
// no place and a missing END each refuse the whole file, naming the line and the reason.
TEST_F(TranslationFileGraphic, AFileIsTakenWholeOrRefusedWithItsLineAndReason) {
    const std::string buono = EsportaTesti(p, t, 1, testa);
    const auto cambia = [&](const std::string& da, const std::string& a) { return Cambiato(buono, da, a); };
    std::string utf8Senza;  // "abc" as "abł": no byte of the code page holds "ł"
    for (char c : cambia("abc", "ab\x01")) utf8Senza += c == '\x01' ? std::string("\xC5\x82") : comune::DaSingoloByte(std::string(1, c));
    struct Caso {
        const char* nome;
        std::string file;
        MotivoImport motivo;
        int riga, valore;
    };
    const Caso casi[] = {
        {"a page the project lacks", cambia("PAG 001", "PAG 002"), MotivoImport::PaginaSconosciuta, 13, 2},
        {"an alarm the project lacks", cambia("ALL 000", "ALL 001"), MotivoImport::AllarmeSconosciuto, 15, 1},
        {"a text longer than its row", cambia("abc", std::string(300, 'x')), MotivoImport::TestoLungo, 9, 36},
        // As the text table holds them: a double-width text has half the row, an alarm's text the
        // alarm window's area (10,12 - 230,52 here), not the display.
        {"a double-width text longer than its row", cambia("D11,DRAW" + kStx + "abc", "D21,DRAW" + kStx + std::string(20, 'x')),
         MotivoImport::TestoLungo, 9, 18},
        {"an alarm text moved below the alarm area", cambia("01,01,D11", "01,07,D11"), MotivoImport::Campo, 16, 0},
        {"an alarm text moved past the alarm area's edge", cambia("01,01,D11", "39,01,D11"), MotivoImport::Campo, 16, 0},
        // The cells of the window's frame, left of and above the area, are no place for a text either.
        {"an alarm text moved left of the alarm area", cambia("01,01,D11", "00,01,D11"), MotivoImport::Campo, 16, 0},
        {"an alarm text moved above the alarm area", cambia("01,01,D11", "01,00,D11"), MotivoImport::Campo, 16, 0},
        {"a page text moved below the display", cambia("04,02,D11", "04,08,D11"), MotivoImport::Campo, 9, 0},
        {"a menu moved below the display", cambia("00,03,10,02", "00,08,10,02"), MotivoImport::Campo, 11, 0},
        {"a string block no variable has", cambia("VAR_STR 000", "VAR_STR 001"), MotivoImport::VariabileSconosciuta, 18, 1},
        {"a touch key the project lacks", cambia("PULS 002", "PULS 009"), MotivoImport::PulsanteSconosciuto, 0, 9},
        {"a line cut in half", cambia(kStx + "x\x83" + kStx, kStx + "x"), MotivoImport::RigaTroncata, 19, 0},
        // A frame lost at either end would take a character of the text for it.
        {"a string line without its first frame", cambia(kStx + "x\x83" + kStx, "x\x83" + kStx), MotivoImport::RigaTroncata, 19, 0},
        {"a key face cut", cambia("PULS 000\r\n" + kStx + "ON" + kStx, "PULS 000\r\n" + kStx + "ON"), MotivoImport::RigaTroncata, 0, 0},
        {"a key face without its first frame", cambia("PULS 000\r\n" + kStx + "ON" + kStx, "PULS 000\r\nON" + kStx),
         MotivoImport::RigaTroncata, 0, 0},
        {"a line with no place", cambia(kStx + "x\x83" + kStx + "\r\n", kStx + "x" + kStx + "\r\n" + kStx + "y" + kStx + "\r\n"),
         MotivoImport::RigaInPiu, 20, 0},
        // The block's closing blank line would become the last face and the first would take the second's.
        {"a key face's line removed", cambia(kStx + "A" + kStx + "\r\n", ""), MotivoImport::RigaTroncata, 0, 0},
        {"a bit text's line removed", cambia(kStx + kStx + "\r\n\r\n", "\r\n"), MotivoImport::RigaTroncata, 0, 0},
        // A text object's or a menu's text is the one between its frames: none is cut or dropped.
        {"a text object's line without its last frame", cambia("DRAW" + kStx + "abc" + kStx, "DRAW" + kStx + "abc"),
         MotivoImport::RigaTroncata, 9, 0},
        {"a text after a text object's last frame", cambia("DRAW" + kStx + "abc" + kStx, "DRAW" + kStx + "ab" + kStx + "c"),
         MotivoImport::FuoriCornice, 9, 0},
        {"a text before a text object's first frame", cambia(kStx + "04,02,D11,DRAW", "x" + kStx + "04,02,D11,DRAW"),
         MotivoImport::FuoriCornice, 9, 0},
        {"a menu item past the item count", cambia(kStx + "\xE8" + kStx, kStx + "\xE8" + kStx + "Tre" + kStx),
         MotivoImport::FuoriCornice, 11, 0},
        // A string's or a bit's text typed after its frames would be dropped, the line taken as empty.
        {"a text after a string line's last frame", cambia(kStx + "x\x83" + kStx, kStx + "x\x83" + kStx + "y"),
         MotivoImport::FuoriCornice, 19, 0},
        {"a bit text typed after its frames", cambia("BITS=1\r\n" + kStx + kStx, "BITS=1\r\n" + kStx + kStx + "On"),
         MotivoImport::FuoriCornice, 40, 0},
        // A block given twice would have one of its two texts dropped, whichever came first.
        {"a page block repeated", cambia("PAG 001", "PAG 000"), MotivoImport::BloccoRipetuto, 13, 0},
        {"a key block repeated", cambia("PULS 002", "PULS 000"), MotivoImport::BloccoRipetuto, 0, 0},
        {"no END", cambia("      END", ""), MotivoImport::SenzaFine, 0, 0},
        {"a head mistyped before the first block", cambia("PAG 000", "PGA 000"), MotivoImport::RigaInPiu, 8, 0},
        {"a character the code page lacks", utf8Senza, MotivoImport::Carattere, 9, 0x142},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        pg::ModelloProgetto copia = p;
        UiRegistrata ui;
        const auto esito = ImportaTesti(c.file, copia, t, {}, StrutturaDiProgetto(t, ui, "8", "X", 10000));
        EXPECT_EQ(esito.esito, EsitoImport::Errore);
        EXPECT_EQ(esito.motivo, c.motivo);
        if (c.riga) {
            EXPECT_EQ(esito.numeroRiga, c.riga);
        }
        EXPECT_EQ(esito.valore, c.valore);
        EXPECT_NE(DescriviRifiuto(esito).find(std::to_string(esito.numeroRiga)), std::string::npos);
    }
    // The character is named in the message, with its code.
    pg::ModelloProgetto copia = p;
    UiRegistrata ui;
    const auto esito = ImportaTesti(utf8Senza, copia, t, {}, StrutturaDiProgetto(t, ui, "8", "X", 10000));
    EXPECT_NE(DescriviRifiuto(esito).find("U+0142 '\xC5\x82'"), std::string::npos) << DescriviRifiuto(esito);
    // Inside the area an alarm text goes where the file puts it and runs up to the area's edge.
    pg::ModelloProgetto spostata = p;
    const auto preso = ImportaTesti(cambia("01,01,D11,DRAW" + kStx + "ALM\xE0", "02,05,D11,DRAW" + kStx + std::string(36, 'y')),
                                    spostata, t, {}, StrutturaDiProgetto(t, ui, "8", "X", 10000));
    ASSERT_EQ(preso.esito, EsitoImport::Fatto) << DescriviRifiuto(preso);
    const pg::FunzioneGrafica& f = spostata.Lingue[2].PagineAllarmi[1].FunzioniGrafiche[1];
    EXPECT_EQ(f.X + "," + f.Y + " " + f.Car, "12,40 " + std::string(36, 'y'));
    // Moved into the cells the area's left and top edges cross, it stands at those edges.
    pg::ModelloProgetto alBordo = p;
    auto& lontano = alBordo.Lingue[1].PagineAllarmi[1].FunzioniGrafiche[1];
    lontano.X = "30", lontano.Y = "24";
    std::string daBordo = EsportaTesti(alBordo, t, 1, testa);
    daBordo.replace(daBordo.find("05,03,D11"), 5, "01,01");
    const auto accostato = ImportaTesti(daBordo, alBordo, t, {}, StrutturaDiProgetto(t, ui, "8", "X", 10000));
    ASSERT_EQ(accostato.esito, EsitoImport::Fatto) << DescriviRifiuto(accostato);
    const pg::FunzioneGrafica& g = alBordo.Lingue[2].PagineAllarmi[1].FunzioniGrafiche[1];
    EXPECT_EQ(g.X + "," + g.Y, "10,12");
    // A text the object holds, given double width, has half the row like any other.
    pg::ModelloProgetto largo = p;
    largo.Lingue[1].Pagine[1].FunzioniGrafiche[1].Car = std::string(30, 'w');
    std::string file = EsportaTesti(largo, t, 1, testa);
    file.replace(file.find("D11,DRAW" + kStx + "www"), 8, "D21,DRAW");
    const auto doppio = ImportaTesti(file, largo, t, {}, StrutturaDiProgetto(t, ui, "8", "X", 10000));
    EXPECT_EQ(doppio.motivo, MotivoImport::TestoLungo);
    EXPECT_EQ(doppio.valore, 18);
}

// A translator's editor writes UTF-8, with its mark or without: the texts arrive as the 8-bit file's.
TEST_F(TranslationFileGraphic, Utf8FilesAreConvertedToTheProjectsCodePage) {
    const std::string a = EsportaTesti(p, t, 1, testa);
    const std::string utf8 = comune::DaSingoloByte(a);
    ASSERT_NE(utf8, a);
    for (const std::string& file : {utf8, "\xEF\xBB\xBF" + utf8}) {
        pg::ModelloProgetto copia = p;
        UiRegistrata ui;
        const auto esito = ImportaTesti(file, copia, t, {}, StrutturaDiProgetto(t, ui, "8", "English", 10000));
        ASSERT_EQ(esito.esito, EsitoImport::Fatto) << DescriviRifiuto(esito);
        EXPECT_EQ(SenzaNomeLingua(a), SenzaNomeLingua(EsportaTesti(copia, t, 2, testa)));
        EXPECT_EQ(copia.Lingue[2].PagineAllarmi[1].FunzioniGrafiche[1].Car, "ALM\xE0");
    }
    // Cut inside a character, in its head or at its end, with its mark or without: read as 8-bit, every
    // other letter would arrive as two. It is refused at the cut, and nothing is taken; UTF-16 too.
    std::string testaTagliata = utf8;
    testaTagliata.replace(testaTagliata.find("GRAPH\r\n"), 7, "GRAPH\xC3\r\n");
    const std::string fineTagliata = utf8.substr(0, utf8.find("x\xC6\x92") + 2);  // the string's "x\x83"
    // In UTF-16, half of a surrogate pair.
    std::string utf16 = "\xFF\xFE";
    for (char c : a) utf16 += c, utf16 += '\0';
    const std::string nome16("G\0R\0A\0P\0H\0", 10);
    utf16.insert(utf16.find(nome16) + nome16.size(), "\x3D\xD8");
    for (const auto& [file, riga] : {std::pair{testaTagliata, 3}, std::pair{"\xEF\xBB\xBF" + testaTagliata, 3},
                                     std::pair{fineTagliata, 19}, std::pair{"\xEF\xBB\xBF" + fineTagliata, 19},
                                     std::pair{utf16, 3}}) {
        SCOPED_TRACE(riga);
        pg::ModelloProgetto copia = p;
        UiRegistrata ui;
        const auto esito = ImportaTesti(file, copia, t, {}, StrutturaDiProgetto(t, ui, "8", "English", 10000));
        EXPECT_EQ(esito.esito, EsitoImport::Errore);
        EXPECT_EQ(esito.motivo, MotivoImport::CarattereRotto);
        EXPECT_EQ(esito.numeroRiga, riga);
        EXPECT_EQ(copia.Lingue, p.Lingue);
        EXPECT_EQ(copia.Dati.NomeProgetto, p.Dati.NomeProgetto);
        EXPECT_NE(DescriviRifiuto(esito).find(std::string(comune::TestoLingua(9563))), std::string::npos);
    }
}

// The project's path names a file and is UTF-8, like the file system's names; the file is 8-bit, so
// the path goes in the project's code page. A folder named in letters the code page lacks leaves a
// file of plain ASCII texts readable, and is not taken for a UTF-8 file.
TEST_F(TranslationFileGraphic, AProjectFolderNamedInAnyLettersKeepsTheFileReadable) {
    p.Lingue[1].Pagine[1].MenuGrafici[1].Voci[2].Text = "e";
    p.Lingue[1].PagineAllarmi[1].FunzioniGrafiche[1].Car = "ALM";
    p.Lingue[1].VarStringhe[1].Stringhe[1] = "x";
    p.Lingue[1].VarBitStringhe[1].Falso[1] = "off";
    for (const std::string cartella : {"/home/pawe\xC5\x82/", "/home/jos\xC3\xA9/"}) {
        SCOPED_TRACE(cartella);
        testa.percorsoProgetto = cartella + "graph.vrl";
        const std::string file = EsportaTesti(p, t, 1, testa);
        const auto righe = RigheFileTesti(file);
        ASSERT_FALSE(righe.empty());
        EXPECT_EQ(righe[0], comune::ASingoloByte(testa.percorsoProgetto));
        pg::ModelloProgetto copia = p;
        UiRegistrata ui;
        const auto esito = ImportaTesti(file, copia, t, {}, StrutturaDiProgetto(t, ui, "8", "English", 10000));
        ASSERT_EQ(esito.esito, EsitoImport::Fatto) << DescriviRifiuto(esito);
        EXPECT_EQ(copia.Lingue[2].Pagine[1].FunzioniGrafiche[1].Car, "abc");
    }
    // A folder an older version named in single-byte text: its letter, not a '?'.
    testa.percorsoProgetto = "/home/jos\xE9/graph.vrl";
    EXPECT_EQ(RigheFileTesti(EsportaTesti(p, t, 1, testa)).front(), testa.percorsoProgetto);
}

TEST_F(TranslationFileText, RowsLongerOrCutAreRefused) {
    const std::string buono = EsportaTesti(p, t, 1, testa);
    const std::string riga = kStx + "OK" + std::string(14, '\0') + kStx;
    ASSERT_NE(buono.find(riga), std::string::npos);
    const auto cambia = [&](const std::string& a) {
        std::string f = buono;
        f.replace(f.find(riga), riga.size(), a);
        return f;
    };
    for (const auto& [file, motivo] : std::vector<std::pair<std::string, MotivoImport>>{
             {cambia(kStx + std::string(17, 'L') + kStx), MotivoImport::TestoLungo},
             {cambia(kStx + "O"), MotivoImport::RigaTroncata},
             {cambia("OK" + std::string(14, '\0') + kStx), MotivoImport::RigaTroncata},
             {cambia(""), MotivoImport::RigaTroncata},
             // The row's line gone: the bottom frame would be taken for the row and blank it.
             {cambia("").erase(buono.find(riga), 2), MotivoImport::RigaTroncata}}) {
        pg::ModelloProgetto copia = p;
        UiRegistrata ui;
        const auto esito = ImportaTesti(file, copia, t, {}, StrutturaDiProgetto(t, ui, "8", "X", 10000));
        EXPECT_EQ(esito.motivo, motivo);
        EXPECT_EQ(esito.numeroRiga, 11);
    }
}

// Pages a file would add stop where the project file stops holding them, and a file of line ends
// costs time and memory by its size alone.
// A touch-key face is drawn from its place on the key: a text wider than the rest of the key is
// refused naming its line and what fits, never taken to be drawn past the key; the texts the project
// holds come back whatever their width.
TEST_F(TranslationFileGraphic, AKeyFaceWiderThanItsKeyIsRefused) {
    auto& tasto = p.Lingue[1].Pagine[1].FunzioniGrafiche[5];
    tasto.Map = "1", tasto.Attr = "30";  // key 1, 30 pixels: five cells of 6 from the face's column 0
    p.Lingue[1].Pagine[1].PulsantiGrafici[1].Testi[1].Attr3 = "D11";
    const std::string buono = EsportaTesti(p, t, 1, testa);
    const auto faccia = [&](const std::string& testo) {
        std::string f = buono;
        f.replace(f.find(kStx + "ON" + kStx), 4, kStx + testo + kStx);
        return f;
    };
    UiRegistrata ui;
    pg::ModelloProgetto copia = p;
    auto esito = ImportaTesti(faccia("ABCDE"), copia, t, {}, StrutturaDiProgetto(t, ui, "8", "X", 10000));
    ASSERT_EQ(esito.esito, EsitoImport::Fatto) << esito.riga;
    EXPECT_EQ(copia.Lingue[2].Pagine[1].PulsantiGrafici[1].Testi[1].Testo, "ABCDE");

    copia = p;
    esito = ImportaTesti(faccia("ABCDEF"), copia, t, {}, StrutturaDiProgetto(t, ui, "8", "X", 10000));
    EXPECT_EQ(esito.esito, EsitoImport::Errore);
    EXPECT_EQ(esito.motivo, MotivoImport::TestoLungo);
    EXPECT_EQ(esito.valore, 5);
    EXPECT_EQ(esito.riga, kStx + "ABCDEF" + kStx);
    EXPECT_EQ(copia.Lingue, p.Lingue);

    // A face the key holds already, wider since the key was made narrower, and a text object whose
    // font fits more letters than cells remain in its row: the project's own texts come back.
    p.Lingue[1].Pagine[1].PulsantiGrafici[1].Testi[1].Testo = "ABCDEFGH";
    p.Lingue[1].Pagine[1].FunzioniGrafiche[1].Car = std::string(38, 'x');
    copia = p;
    esito = ImportaTesti(EsportaTesti(p, t, 1, testa), copia, t, {true, 1}, StrutturaDiProgetto(t, ui, "8", "", 10000));
    ASSERT_EQ(esito.esito, EsitoImport::Fatto) << esito.riga;
    EXPECT_FALSE(esito.lingueCambiate);
    EXPECT_EQ(copia.Lingue, p.Lingue);
    // Moved a column to the right, the same text would run off the display.
    std::string spostato = EsportaTesti(p, t, 1, testa);
    spostato.replace(spostato.find(kStx + "04,02,D11"), 6, kStx + "05,02");
    esito = ImportaTesti(spostato, copia, t, {true, 1}, StrutturaDiProgetto(t, ui, "8", "", 10000));
    EXPECT_EQ(esito.motivo, MotivoImport::TestoLungo);
    EXPECT_EQ(copia.Lingue, p.Lingue);
}

// A converted text short enough to sit inside its string reads right once the decoded file has
// moved and the place it came from holds something else: the text is read from the object that
// owns it, never through a view left pointing at the old place.
TEST(TranslationFileDecoding, AShortConvertedTextFollowsItsObject) {
    using namespace std::string_literals;
    for (const auto& [file, testo] : {std::pair{"x\xC3\xA9"s, "x\xE9"s}, std::pair{"\xFF\xFE" "A\0B\0"s, "AB"s}}) {
        TestoFile a = DecodificaFileTesti(file);
        ASSERT_FALSE(a.senzaPosto);
        TestoFile b = std::move(a);
        a.convertito.assign(a.convertito.capacity(), 'z');
        a = DecodificaFileTesti("zzzz");
        EXPECT_EQ(b.Testo(), testo) << ::testing::PrintToString(file);
    }
}

// Every file of up to 16 bytes is read to a result with no read outside its memory (the suite runs
// under the address sanitizer): the short files that broke the decoder, then a bounded random walk
// over the bytes that steer it (byte-order marks, UTF-8 leads and tails, surrogates, line ends, STX),
// alone and after a sound head.
TEST_F(TranslationFileText, EveryShortFileIsReadSafely) {
    UiRegistrata ui;
    const auto leggi = [&](const std::string& file) {
        pg::ModelloProgetto copia = p;
        (void)RigheFileTesti(file);
        const auto esito = ImportaTesti(file, copia, t, {}, StrutturaDiProgetto(t, ui, "8", "X", 10000));
        if (esito.esito != EsitoImport::Fatto) {
            EXPECT_EQ(copia.Lingue.size(), p.Lingue.size()) << esito.riga;
        }
    };
    using namespace std::string_literals;
    const std::vector<std::string> noti = {
        ""s, "x"s, "x\xC3\xA9"s, "\xFF\xFE" "A\0B\0"s, "\xFE\xFF\0A\0B"s, "\xEF\xBB\xBF"s, "\xEF\xBB\xBFx"s, "\xFF\xFE"s,
        "\xFF\xFE\x41"s, "\xFF\xFE\0\xD8\0\xDC"s, "\xFF\xFE\0\xD8"s, "\xC3"s, "\xE2\x82"s, "\xF0\x9F\x98"s,
        "\r"s, "\n"s, "\r\n\r\n"s, "Model=TX16"s, "/\r\nModel=TX16\r\n"s, "\xFF\xFE\x0D\0\x0A\0\x04\x20"s};
    for (const std::string& f : noti) {
        SCOPED_TRACE(::testing::PrintToString(f));
        leggi(f);
    }
    // The short converted text is read whole and right: the refusal names the line as it was in the file.
    for (const auto& [file, riga] : {std::pair{"/\r\nModel=\xC3\xA9"s, "Model=\xE9"s},
                                     std::pair{"\xFF\xFE/\0\n\0M\0=\0x\0"s, "M=x"s},
                                     std::pair{"\xEF\xBB\xBF/\nModel=QX"s, "Model=QX"s}}) {
        pg::ModelloProgetto copia = p;
        const auto esito = ImportaTesti(file, copia, t, {}, StrutturaDiProgetto(t, ui, "8", "X", 10000));
        EXPECT_EQ(esito.esito, EsitoImport::ModelloErrato);
        EXPECT_EQ(esito.riga, riga) << ::testing::PrintToString(file);
    }
    const std::string alfabeto = "\0\x02\r\n x0PAG\xC3\xA9\xE2\x82\xAC\xEF\xBB\xBF\xFF\xFE\xD8\xDC\x80\xF0\x9F\x83\x04"s;
    const std::string sana = "/prj/demo.vrl\r\nModel=TX16\r\nDEMO\r\nDate: 1\r\n";
    std::mt19937 caso(62);
    for (int n = 0; n < 4000; ++n) {
        std::string f(caso() % 17, '\0');
        for (char& c : f) c = alfabeto[caso() % alfabeto.size()];
        SCOPED_TRACE(::testing::PrintToString(f));
        leggi(f);
        leggi(sana + f);
        if (HasFailure()) return;
    }
}

TEST_F(TranslationFileText, HostileFilesAreBoundedAndRefused) {
    const std::string buono = EsportaTesti(p, t, 1, testa);
    const std::string testa = buono.substr(0, buono.find("PAG 000"));
    std::string pagine = testa;
    const std::string corpo = "\r\n" + std::string(18, '\x02') + "\r\n" + kStx + std::string(16, 'a') + kStx + "\r\n" + kStx +
                              std::string(16, 'b') + kStx + "\r\n" + std::string(18, '\x02') + "\r\n";
    for (int n = 0; n < 11000; ++n) {
        char numero[16];
        std::snprintf(numero, sizeof numero, "PAG %03d", n);
        pagine += numero + corpo;
    }
    pagine += "      END\r\n";
    pg::ModelloProgetto copia = p;
    UiRegistrata ui;
    auto esito = ImportaTesti(pagine, copia, t, {}, StrutturaDiProgetto(t, ui, "8", "X", 10000));
    EXPECT_EQ(esito.motivo, MotivoImport::TroppePagine);
    EXPECT_EQ(esito.valore, 9999);
    EXPECT_EQ(esito.riga, "PAG 9999");

    // Line ends by the tens of millions take time in proportion: four times the input, not much over
    // four times the processor time (a pass over the lines before for each line would take sixteen).
    // A ratio, as a loaded machine stretches both alike where it stretches a fixed bound past itself.
    const auto secondiPer = [&](std::size_t righe) {
        const std::string aCapo = testa + "PAG 000\r\n" + std::string(righe, '\n') + "      END\r\n";
        pg::ModelloProgetto altra = p;
        const test::TempoProcessore inizio;
        esito = ImportaTesti(aCapo, altra, t, {}, StrutturaDiProgetto(t, ui, "8", "X", 10000));
        const double s = inizio.Secondi();
        EXPECT_EQ(esito.motivo, MotivoImport::RigaTroncata) << righe << " line ends";
        return s;
    };
    const double quarto = secondiPer(8u << 20), intero = secondiPer(32u << 20);
    EXPECT_LT(intero, 8 * quarto + 0.05) << "a quarter " << quarto << " s, the whole " << intero << " s";
}


// Seeded damage of every kind to each golden file, imported as a new language and over the first:
// a refusal leaves every language as it was, and texts an import took export and import again.
template <typename Fixture>
void ImportaDanneggiati(Fixture& f, const std::string& buono) {
    parvela::test::Mutatore m(2026);
    const ::parvela::test::GiriFuzz giri(40, std::chrono::seconds(20), 20);
    UiRegistrata ui;
    int presi = 0;
    for (int giro = 0; giri.Ancora(giro); ++giro) {
        const std::string file = m.Muta(buono);
        pg::ModelloProgetto copia = f.p;
        const bool sopra = giro % 2 == 1;
        const DestinazioneImport dove{.sovrascrivi = sopra, .lingua = 1};
        const auto esito = ImportaTesti(file, copia, f.t, sopra ? dove : DestinazioneImport{},
                                        StrutturaDiProgetto(f.t, ui, "8", "X", 10000));
        if (esito.esito != EsitoImport::Fatto) {
            ASSERT_EQ(copia.Lingue, f.p.Lingue) << giro;
            ASSERT_FALSE(DescriviRifiuto(esito).empty()) << giro;
            continue;
        }
        ++presi;
        const int lingua = sopra ? 1 : esito.lingua;
        const std::string ancora = EsportaTesti(copia, f.t, lingua, f.testa);
        pg::ModelloProgetto ripresa = copia;
        const auto r = ImportaTesti(ancora, ripresa, f.t, {.sovrascrivi = true, .lingua = lingua},
                                    StrutturaDiProgetto(f.t, ui, "8", "X", 10000));
        ASSERT_EQ(r.esito, EsitoImport::Fatto) << giro << ": " << DescriviRifiuto(r);
        ASSERT_EQ(EsportaTesti(ripresa, f.t, lingua, f.testa), ancora) << giro;
    }
    // Both roads were walked: an import that refused every damaged file would pass unseen otherwise.
    EXPECT_GT(presi, 0);
}

TEST_F(TranslationFileText, DamagedFilesAreRefusedWholeOrTakenWhole) { ImportaDanneggiati(*this, Leggi("text-16x2.txt")); }

TEST_F(TranslationFileGraphic, DamagedFilesAreRefusedWholeOrTakenWhole) {
    ImportaDanneggiati(*this, Leggi("graphic-240x64.txt"));
}

}  // namespace
}  // namespace parvela::text
