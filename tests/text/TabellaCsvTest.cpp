#include <gtest/gtest.h>

#include <filesystem>

#include "common/Testo.h"
#include "text/TabellaCsv.h"

namespace parvela::text {
namespace {

std::string Golden(const std::string& nome) {
    bool esiste = false;
    std::string b = LeggiFile(std::filesystem::path(PARVELA_TEST_DATA) / "text" / "csv" / nome, &esiste);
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

TEST(CsvTable, BadFilesNameTheLineAndChangeNothing) {
    struct Caso { const char* file; std::size_t riga; } casi[] = {{"aperta.csv", 2}, {"colonne.csv", 3}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.file);
        Righe r{"a", "b", "c"};
        const EsitoCsv e = ImportaCsv(Golden(c.file), false, r);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.riga, c.riga);
        EXPECT_EQ(r, (Righe{"a", "b", "c"}));
    }
    // Texts the format cannot carry refuse the export, naming the row; nothing is produced.
    for (const char* t : {"a\r\nb", "line\nend", "a\",\"b"}) {
        std::string bytes = "before";
        const EsitoCsv e = EsportaCsv({"ok", t}, false, bytes);
        EXPECT_FALSE(e.ok) << t;
        EXPECT_EQ(e.riga, 2u);
        EXPECT_EQ(bytes, "before");
    }
}

}  // namespace
}  // namespace parvela::text
