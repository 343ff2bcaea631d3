/*
 * Checks the help in two steps: first the lookups, from window name to topic and from topic and
 * language offset to a page file, then the pages that ship with the program. The page lookup runs
 * on a small made-up folder, so its results do not depend on the shipped text. The later tests
 * read the real pages through Leggi and compare them with the topic list and the menu table, so a
 * new topic or menu key needs its help in all three languages.
 */
#include "docs/Guida.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/MenuPrincipale.h"
#include "support/TempFolder.h"

using namespace parvela;
namespace fs = std::filesystem;

namespace {

// Several windows may share one topic; an unknown or empty window name leads to the index.
TEST(Help, WindowsOpenTheirTopic) {
    const std::pair<const char*, const char*> casi[] = {
        {"MDIMain", "main-window"},         {"frmDisplayGraph", "editor-windows"},
        {"frmAllarmiText", "editor-windows"}, {"frmEditorAscii", "outside-editors"},
        {"frmTrasmetti", "transfers"},      {"frmNewPrj", "new-project"},
        {"frmPulsanti", "keys-and-macros"}, {"frmAutoLink", "keys-and-macros"},
        {"frmRiferimenti", "cross-references"}, {"frmEsporta", "translation-files"},
        {"frmDebug", "online"},             {"frmEEprom", "online"},
        {"frmSconosciuta", "index"},        {"", "index"},
    };
    for (const auto& [finestra, argomento] : casi) EXPECT_EQ(docs::ArgomentoFinestra(finestra), argomento) << finestra;
}

// The three files cover the cases: "build" exists in two languages, "options" in English only,
// "transfers" in none. Offset 0 asks for Italian and 10000 for English.
TEST(Help, PageInTheUiLanguageElseEnglish) {
    test::TempFolder cartella;
    test::WriteFileBytes(cartella / "Help/eng/build.html", "<p>build</p>");
    test::WriteFileBytes(cartella / "Help/ita/build.html", "<p>compila</p>");
    test::WriteFileBytes(cartella / "Help/eng/options.html", "<p>options</p>");
    EXPECT_EQ(docs::PaginaGuida(cartella.path(), 0, "build"), cartella / "Help/ita/build.html");
    EXPECT_EQ(docs::PaginaGuida(cartella.path(), 10000, "build"), cartella / "Help/eng/build.html");
    // No Polish page, no Italian one: English.
    EXPECT_EQ(docs::PaginaGuida(cartella.path(), 20000, "build"), cartella / "Help/eng/build.html");
    EXPECT_EQ(docs::PaginaGuida(cartella.path(), 0, "options"), cartella / "Help/eng/options.html");
    // German and values outside the menu read English.
    EXPECT_EQ(docs::PaginaGuida(cartella.path(), 30000, "build"), cartella / "Help/eng/build.html");
    EXPECT_EQ(docs::PaginaGuida(cartella.path(), 123, "build"), cartella / "Help/eng/build.html");
    // With no page even in English the result is an empty path, not the name of a file that does
    // not exist.
    EXPECT_TRUE(docs::PaginaGuida(cartella.path(), 0, "transfers").empty());
}

// A file that cannot be opened gives an empty string, which the shortcut test relies on to notice
// a missing page.
std::string Leggi(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Every topic has its page in every language, and every link between shipped pages lands on a page.
TEST(Help, ShippedPagesAreCompleteAndLinked) {
    const fs::path help = fs::path(PARVELA_SHIPPED_DATA) / "Help";
    // A language's pages link among themselves, so each language has them all.
    for (const char* lingua : {"eng", "ita", "pol"})
        for (const docs::Argomento& a : docs::Argomenti())
            EXPECT_TRUE(fs::is_regular_file(help / lingua / (std::string(a.nome) + ".html"))) << lingua << " " << a.nome;
    int pagine = 0;
    for (const auto& e : fs::recursive_directory_iterator(help)) {
        if (e.path().extension() != ".html") continue;
        ++pagine;
        const std::string testo = Leggi(e.path());
        EXPECT_NE(testo.find("<h1>"), std::string::npos) << e.path();
        // The target starts 6 characters after the match, the length of the searched text. With
        // the match at 0 and a target "a.html", the closing quote is at 12 and 12 - 6 gives its 6
        // characters. The whole target is taken as a file name relative to the page's folder, so a
        // link with a "#" part would fail here.
        for (size_t i = testo.find("href=\""); i != std::string::npos; i = testo.find("href=\"", i + 1)) {
            const std::string bersaglio = testo.substr(i + 6, testo.find('"', i + 6) - (i + 6));
            if (bersaglio.find(':') != std::string::npos) continue;  // a web address
            EXPECT_TRUE(fs::is_regular_file(e.path().parent_path() / bersaglio)) << e.path() << " -> " << bersaglio;
        }
    }
    // Only a lower bound, since pages of all languages are counted together.
    EXPECT_GE(pagine, static_cast<int>(docs::Argomenti().size()));
}

// Every key of the main window's menus is in the shortcut list of every language.
TEST(Help, ShortcutListHasEveryMenuKey) {
    for (const char* lingua : {"eng", "ita", "pol"}) {
        const std::string pagina = Leggi(fs::path(PARVELA_SHIPPED_DATA) / "Help" / lingua / "shortcuts.html");
        ASSERT_FALSE(pagina.empty()) << lingua;
        for (const shell::VoceMenu& v : shell::VociMenu())
            if (*v.scorciatoia) {
                // The surrounding tags are part of the search, so F1 is not taken as found inside
                // F12 or Ctrl+F1. The page must spell each key exactly as the menu table does.
                EXPECT_NE(pagina.find("<tt>" + std::string(v.scorciatoia) + "</tt>"), std::string::npos)
                    << lingua << ": " << v.nome << " " << v.scorciatoia;
            }
    }
}

}  // namespace
