/*
 * Checks how Parvela.cfg is read: the list of models, the loading of one model's section or of the
 * variable attributes, and the lookups in what was loaded. The tests work on a copy of the sample
 * file in a temporary folder that is made the program folder, so they may overwrite, rename or
 * delete it. Loading fills tables in the state that Terminale() returns, and a lookup answers from
 * the last load that succeeded.
 */
#include "catalogue/FileConfigurazione.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace parvela;
using parvela::test::ReadFileBytes;
using parvela::test::TempFolder;
using parvela::test::WriteFileBytes;

namespace {
struct CatalogueTest : ::testing::Test {
    TempFolder home;
    void SetUp() override {
        // The readers are given no path and find the file through the program folder, so it is set
        // before a test loads anything.
        platform::SetProgramFolder(home.path());
        Install(ReadFileBytes(std::string(PARVELA_TEST_DATA) + "/catalogue/Parvela.cfg"));
    }
    void TearDown() override {
        // The program folder and the terminal tables outlive a test. Both are put back here, while
        // home still exists, or the next test would start with this one's.
        platform::SetProgramFolder({});
        catalogo::ResetTerminale();
    }
    void Install(const std::string& bytes) { WriteFileBytes(home / "Parvela.cfg", bytes); }
};

// The search resumes after the inserted text, so a replacement that itself holds from is not
// replaced again. from must not be empty: it would match at each position and the loop would not
// end.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size()) s.replace(p, from.size(), to);
    return s;
}
}  // namespace

TEST_F(CatalogueTest, ModelListInFileOrderWithLinesAsWritten) {
    bool valido = false;
    EXPECT_EQ(catalogo::LeggiTerminaliDisponibiliFileConfigurazione(&valido),
              (std::vector<std::string>{"TXT_40", "GR_COLOR", "LADDER_I", "TXT_40", " BLANKED"}));
    EXPECT_TRUE(valido);
}

TEST_F(CatalogueTest, SectionLoadingWithEveryLineEnding) {
    const std::string crlf = ReadFileBytes(home / "Parvela.cfg");
    for (const std::string& bytes : {crlf, Replace(crlf, "\r\n", "\n"), Replace(crlf, "\r\n", "\r")}) {
        Install(bytes);
        ASSERT_TRUE(catalogo::LeggiSezioneModello(catalogo::Terminale(), "Model=TXT_40"));
        EXPECT_EQ(catalogo::TrovaChiaveModello(catalogo::Terminale(), "Display"), "text");  // the first of the two TXT_40 sections
        EXPECT_EQ(catalogo::TrovaChiaveModello(catalogo::Terminale(), "Page_Addr"), "31744");
        EXPECT_EQ(catalogo::TrovaChiaveModello(catalogo::Terminale(), "TMR_Addr"), "256");
        EXPECT_EQ(catalogo::TrovaChiaveModello(catalogo::Terminale(), "Can_Open"), "NO");  // the section ends at the next header
        EXPECT_EQ(catalogo::TrovaChiaveModello(catalogo::Terminale(), "Plc"), "");
        EXPECT_EQ(catalogo::TrovaChiaveModello(catalogo::Terminale(), ""), "");
        ASSERT_TRUE(catalogo::LeggiSezioneModello(catalogo::Terminale(), "Model=LADDER_I"));
        EXPECT_EQ(catalogo::TrovaChiaveModello(catalogo::Terminale(), "Keys"), "");  // the blank before "=" belongs to the key
        EXPECT_EQ(catalogo::TrovaChiaveModello(catalogo::Terminale(), "Keys "), "NONE");
        EXPECT_EQ(catalogo::TrovaChiaveModello(catalogo::Terminale(), "Serial"), "COM_1");  // trailing blank trimmed
        ASSERT_TRUE(catalogo::LeggiSezioneVarAttr(catalogo::Terminale()));
        EXPECT_EQ(catalogo::TrovaAttributiVariabile(catalogo::Terminale(), "INT"), "1,2,3");
        EXPECT_EQ(catalogo::TrovaAttributiVariabile(catalogo::Terminale(), "BOOL"), "0");  // the last section runs to the end
    }
}

TEST_F(CatalogueTest, AbsentSectionsGiveEmptyTables) {
    for (const char* name : {"Model=lower", "model=lower", "Model=NOPE", "Model=BLANKED", "Model=HIDDEN"}) {
        ASSERT_TRUE(catalogo::LeggiSezioneModello(catalogo::Terminale(), name));
        // One entry, not none: loading an absent section succeeds and leaves a table of size 1, so
        // empty() does not tell that nothing was found.
        EXPECT_EQ(catalogo::Terminale().TabellaSezioneModello.size(), 1u) << name;
    }
}

TEST_F(CatalogueTest, EmptyOrMissingFileKeepsTheTablesAndSays512) {
    ASSERT_TRUE(catalogo::LeggiSezioneModello(catalogo::Terminale(), "Model=TXT_40"));
    platform::RecordingMessageSink sink;
    Install("");
    EXPECT_FALSE(catalogo::LeggiSezioneModello(catalogo::Terminale(), "Model=GR_COLOR"));
    EXPECT_EQ(catalogo::TrovaChiaveModello(catalogo::Terminale(), "Display"), "text");
    bool valido = true;
    EXPECT_TRUE(catalogo::LeggiTerminaliDisponibiliFileConfigurazione(&valido).empty());
    EXPECT_FALSE(valido);
    std::filesystem::remove(home / "Parvela.cfg");
    EXPECT_FALSE(catalogo::LeggiSezioneVarAttr(catalogo::Terminale()));
    // One 512 for each failed read: the section and the list from the empty file, then the
    // attributes from the deleted one.
    EXPECT_EQ(sink.Numeri(), (std::vector<int>{512, 512, 512}));
    Install("; nothing but a comment\r\n");
    EXPECT_TRUE(catalogo::LeggiTerminaliDisponibiliFileConfigurazione(&valido).empty());
    // The list is empty as after a failed read; valido alone tells the two apart.
    EXPECT_TRUE(valido);
}

TEST_F(CatalogueTest, FileIsFoundWithoutRegardToCase) {
    std::filesystem::rename(home / "Parvela.cfg", home / "PARVELA.CFG");
    EXPECT_EQ(catalogo::LeggiTerminaliDisponibiliFileConfigurazione().size(), 5u);
}
