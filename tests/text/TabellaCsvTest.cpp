#include <gtest/gtest.h>
#include "support/GiriFuzz.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "common/Testo.h"
#include "text/TabellaCsv.h"

namespace parvela::text {
namespace {

std::string Golden(const std::string& nome) {
    bool esiste = false;
    std::string b = comune::LeggiFile(std::filesystem::path(PARVELA_TEST_DATA) / "text" / "csv" / nome, &esiste);
    EXPECT_TRUE(esiste) << nome;
    return b;
}

using Righe = std::vector<std::string>;

TEST(CsvTable, ExportIsByteExactAndReadsBackTheSame) {
    const Righe righe{"Alfa", "", "a\"b", "x,y;z", "\x01\x83\xA0\xFF\ttab", " "};
    std::string bytes;
    ASSERT_TRUE(EsportaCsv(righe, false, bytes).ok);
    EXPECT_EQ(bytes, Golden("esportata.csv"));
    Righe lette(righe.size(), "old");
    ASSERT_TRUE(ImportaCsv(bytes, false, lette).ok);
    EXPECT_EQ(lette, righe);
    std::string ancora;
    ASSERT_TRUE(EsportaCsv(lette, false, ancora).ok);
    EXPECT_EQ(ancora, bytes);

    ASSERT_TRUE(EsportaCsv({""}, false, bytes).ok);
    EXPECT_EQ(bytes, Golden("vuota.csv"));
}

TEST(CsvTable, LineEndsOfEveryKindWithAndWithoutAFinalOne) {
    for (const char* nome : {"solo_cr.csv", "solo_lf.csv"}) {
        SCOPED_TRACE(nome);
        Righe r{"a", "b", "c", "d"};
        ASSERT_TRUE(ImportaCsv(Golden(nome), false, r).ok);
        EXPECT_EQ(r, (Righe{"uno", "due", "tre", "d"}));  // fewer lines than rows: the last row keeps its text
    }
    Righe r{"a", "b"};
    ASSERT_TRUE(ImportaCsv(Golden("lunga.csv"), false, r).ok);  // more lines than rows: the rest is ignored
    EXPECT_EQ(r, (Righe{"1", "2"}));
}

TEST(CsvTable, LineRulesOfAPlainLanguage) {
    Righe r(9, "keep");
    ASSERT_TRUE(ImportaCsv(Golden("regole.csv"), false, r).ok);
    // "" -> empty; x whole; "a"b" drops only the outer quotes; a lone quote and a 2-byte line whole;
    // the empty line 6 leaves its row; line 8 has no line end.
    EXPECT_EQ(r, (Righe{"", "x", "a\"b", "\"", "ab", "keep", "hello,world", "ok", "keep"}));
}

TEST(CsvTable, CyrillicLanguagesMapThroughCodePage1251) {
    EXPECT_TRUE(LinguaCirillica("Russo"));
    EXPECT_TRUE(LinguaCirillica("lingua cirillico"));
    EXPECT_FALSE(LinguaCirillica("Bulgarian"));
    std::string bytes;
    const EsitoCsv e = EsportaCsv({"A?"}, true, bytes);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(bytes, Golden("russo.csv"));
    // The question mark comes back as 255: the row is named as one that will not survive.
    EXPECT_EQ(e.righePerse, std::vector<std::size_t>{1});
    Righe r{"x", "y", "z", "w", "v"};
    ASSERT_TRUE(ImportaCsv(std::string(Golden("russo.csv")) + ";\r\nab\r\n;\xC0\"\r\n\xC0\xC0\xC0\r\n", true, r).ok);
    EXPECT_EQ(r, (Righe{"A\xFF", "y", "ab", "A\"", "AAA"}));
    // A plain language passes every byte unchanged.
    Righe piana{""};
    ASSERT_TRUE(ImportaCsv(Golden("russo.csv"), false, piana).ok);
    EXPECT_EQ(piana[0], "\xC0?");
}

// Code page 1251 does not give every terminal code back (the question mark, the Cyrillic keyboard's
// digits 239..248, 200..223): a line as the export wrote the row's text leaves the row as it is, so an
// unedited table goes back whole; a line changed in the file, or one for another row, is mapped back.
TEST(CsvTable, CyrillicRowsLeftAsExportedReadBackTheSame) {
    const Righe righe{"A?", "\xEF\xF0\xF8", "\xC8\xDF x", "", "B"};
    std::string bytes;
    const EsitoCsv e = EsportaCsv(righe, true, bytes);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.righePerse, (std::vector<std::size_t>{1, 2, 3}));
    Righe lette = righe;
    ASSERT_TRUE(ImportaCsv(bytes, true, lette).ok);
    EXPECT_EQ(lette, righe);
    // Row 1 edited in the file, row 2 read into a row that holds another text: both mapped back.
    std::string cambiati = bytes;
    cambiati.replace(0, 4, "\"\xC0?!\"");
    Righe altre = righe;
    altre[1] = "other";
    ASSERT_TRUE(ImportaCsv(cambiati, true, altre).ok);
    EXPECT_EQ(altre[0], "A\xFF!");
    EXPECT_NE(altre[1], righe[1]);
    EXPECT_EQ(altre[2], righe[2]);
}

// A file in Unicode (a byte-order mark at its start) holds its characters in several bytes each: it
// is refused and no row changes, whatever follows the mark. The same lines without it import.
TEST(CsvImport, AFileInUnicodeChangesNoRow) {
    const std::string righeFile = "\"Caf\xC3\xA9\"\r\n\"b\"\r\n";
    const std::string le = std::string("\"\0C\0a\0\"\0\r\0\n\0", 12), be = std::string("\0\"\0C\0a\0\"\0\r\0\n", 12);
    for (const auto& [segno, resto] : {std::pair{std::string("\xEF\xBB\xBF"), righeFile},
                                       std::pair{std::string("\xFF\xFE"), le},
                                       std::pair{std::string("\xFE\xFF"), be}}) {
        for (const bool cirillico : {false, true}) {
            SCOPED_TRACE(testing::PrintToString(segno) + (cirillico ? " cyrillic" : ""));
            Righe r{"x", "y"};
            const EsitoCsv e = ImportaCsv(segno + resto, cirillico, r);
            EXPECT_FALSE(e.ok);
            EXPECT_TRUE(e.altraCodifica);
            EXPECT_EQ(r, (Righe{"x", "y"}));
        }
    }
    Righe r{"x", "y"};
    ASSERT_TRUE(ImportaCsv(righeFile, false, r).ok);
    EXPECT_EQ(r, (Righe{"Caf\xC3\xA9", "b"}));
}

// Nothing inside a text is escaped: the first and the last character of a quoted line are dropped,
// and quotes, commas and semicolons inside are text.
TEST(CsvTable, QuotedLineLosesItsFirstAndLastCharacter) {
    Righe r0{"a", "b", "c"};
    ASSERT_TRUE(ImportaCsv(Golden("colonne.csv"), false, r0).ok);
    EXPECT_EQ(r0[2], "3\",\"tre");  // no second column
    std::string bytes;
    ASSERT_TRUE(EsportaCsv({"a\",\"b", "x\";\"y"}, false, bytes).ok);
    EXPECT_EQ(bytes, "\"a\",\"b\"\r\n\"x\";\"y\"\r\n");
    Righe r(2);
    ASSERT_TRUE(ImportaCsv(bytes, false, r).ok);
    EXPECT_EQ(r, (Righe{"a\",\"b", "x\";\"y"}));
}

// A line that opens with a quote and does not close with one would lose its last character: the
// file is refused naming the line, and no row changes, in either kind of language. A line that only
// ends with a quote, holds none, or is too short to lose a character, is a text as it stands.
TEST(CsvImport, AnUnclosedQuoteChangesNoRow) {
    struct Caso { std::string bytes; std::size_t riga; } casi[] = {
        {Golden("aperta.csv"), 2},
        {"\"uno\"\r\n\r\n\"tr;\r\n", 3},     // the empty line still counts
        {"\"uno\"\n\"d\xC3\xA9\n", 2},          // LF only, non-ASCII
        {"\"uno\"\r\n\"due\"\r\n\"tr", 3},    // cut short at the end of the file
    };
    for (const auto& c : casi)
        for (const bool cirillico : {false, true}) {
            SCOPED_TRACE(testing::PrintToString(c.bytes) + (cirillico ? " cyrillic" : ""));
            Righe r{"a", "b", "c"};
            const EsitoCsv e = ImportaCsv(c.bytes, cirillico, r);
            EXPECT_FALSE(e.ok);
            EXPECT_FALSE(e.altraCodifica);
            EXPECT_EQ(e.riga, c.riga);
            EXPECT_EQ(r, (Righe{"a", "b", "c"}));
        }
    Righe r{"a", "b", "c"};
    ASSERT_TRUE(ImportaCsv("uno\"\r\nd,ue\r\n\"a\r\n", false, r).ok);
    EXPECT_EQ(r, (Righe{"uno\"", "d,ue", "\"a"}));
    // A line past the last row is never read, so it refuses nothing.
    Righe uno{"a"};
    EXPECT_TRUE(ImportaCsv("\"x\"\r\n\"y\r\n", false, uno).ok);
    EXPECT_EQ(uno, (Righe{"x"}));
}

// A line end inside a text would read back as two rows, shifting every row after it: the export is
// refused, naming the row, and nothing is produced.
TEST(CsvTable, TextWithALineEndRefusesTheExport) {
    for (const char* t : {"a\r\nb", "line\nend", "cr\ronly"}) {
        std::string bytes = "before";
        const EsitoCsv e = EsportaCsv({"ok", t}, false, bytes);
        EXPECT_FALSE(e.ok) << t;
        EXPECT_EQ(e.riga, 2u);
        EXPECT_EQ(bytes, "before");
    }
}

// The peak resident memory of the process so far, in bytes.
std::size_t Picco() {
    std::ifstream in("/proc/self/status");
    std::string riga;
    while (std::getline(in, riga))
        if (riga.rfind("VmHWM:", 0) == 0) return std::stoull(riga.substr(6)) * 1024;
    return 0;
}

// Lines beyond the rows are never looked at: a file of endless line ends for a two-row table costs
// no more than its bytes.
TEST(CsvImport, LinesBeyondTheRowsCostNothing) {
    std::string bytes = "\"a\"\r\n\"b\"\r\n";
    bytes.append(std::size_t(30) << 20, '\n');
    const std::size_t prima = Picco();
    Righe righe(2);
    ASSERT_TRUE(ImportaCsv(bytes, false, righe).ok);
    EXPECT_EQ(righe, (Righe{"a", "b"}));
    EXPECT_LT(Picco() - prima, std::size_t(16) << 20);
}

// Random damage to an exported table never crashes the import, which takes every line; what it
// read writes back the same rows. PARVELA_FUZZ_ROUNDS sets
// the rounds.
TEST(CsvImport, FuzzedImportNeverCrashes) {
    const ::parvela::test::GiriFuzz giri(1500);
    std::mt19937 rng(2024);
    const Righe righe{"Alfa", "", "a\"b", "x,y;z", "\x01\x83\xA0\xFF\ttab", " ", "Omega"};
    const std::string pezzi[] = {"\"", "\",\"", "\";\"", "\r", "\n", "\r\n", ";", "\x1A", std::string(1, '\0')};
    int accettate = 0;
    for (int i = 0; giri.Ancora(i); ++i) {
        const bool cirillico = rng() % 3 == 0;
        std::string bytes;
        ASSERT_TRUE(EsportaCsv(righe, cirillico, bytes).ok);
        for (int m = 0, n = 1 + int(rng() % 4); m < n && !bytes.empty(); ++m) {
            const std::size_t at = rng() % bytes.size();
            switch (rng() % 4) {
                case 0: bytes[at] = static_cast<char>(rng() & 0xFF); break;
                case 1: bytes.erase(at, 1 + rng() % 8); break;
                case 2: bytes.insert(at, pezzi[rng() % std::size(pezzi)]); break;
                default: bytes.resize(at);
            }
        }
        Righe lette(righe.size(), "old");
        const EsitoCsv e = ImportaCsv(bytes, cirillico, lette);
        // Damage that puts a byte-order mark first, or leaves a quote open, is refused whole.
        if (!e.ok) {
            ASSERT_TRUE(e.altraCodifica || e.riga > 0);
            ASSERT_EQ(lette, Righe(righe.size(), "old"));
            continue;
        }
        ASSERT_EQ(lette.size(), righe.size());
        ++accettate;
        std::string ancora;
        if (!EsportaCsv(lette, cirillico, ancora).ok) continue;
        Righe rilette(righe.size(), "x");
        ASSERT_TRUE(ImportaCsv(ancora, cirillico, rilette).ok);
        if (!cirillico) {
            ASSERT_EQ(rilette, lette);
        }
    }
    RecordProperty("accepted", accettate);
    // Refusals are rare (damage that puts a mark first): a run that read nothing checked nothing.
    if (giri.Giri() > 0) {
        EXPECT_GT(accettate, 0);
    }
}

}  // namespace
}  // namespace parvela::text
