/*
 * Checks the order in which the program folder is chosen and how a requested path is matched to
 * the spelling on disk; the override and PARVELA_HOME outlast a test, so the first test puts both
 * back.
 */
#include "platform/ProgramFolder.h"
#include "support/AllaFine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <cstdlib>

using parvela::platform::FindIgnoringCase;
using parvela::platform::ProgramFolder;
using parvela::platform::SetProgramFolder;

TEST(ProgramFolder, EnvironmentThenExecutableFolderThenOverride) {
    parvela::test::TempFolder home;
    const parvela::test::AllaFine ripristino([] {
        SetProgramFolder({});
        unsetenv("PARVELA_HOME");
    });
    // An override left set would win over the variable tested next.
    SetProgramFolder({});
    setenv("PARVELA_HOME", home.path().c_str(), 1);
    EXPECT_EQ(ProgramFolder(), home.path());
    setenv("PARVELA_HOME", "", 1);  // set but empty counts as unset
    EXPECT_EQ(ProgramFolder(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
    parvela::test::TempFolder other;
    SetProgramFolder(other.path());
    EXPECT_EQ(ProgramFolder(), other.path());
}

TEST(ProgramFolder, FindsShippedFilesWithoutRegardToCase) {
    parvela::test::TempFolder f;
    parvela::test::WriteFileBytes(f / "QO_719/qo_719.S20", "S9030000FC\r\n");
    // The backslash separates folders too, and each part takes its on-disk spelling: qo_719 gives
    // QO_719, then QO_719.s20 gives qo_719.S20.
    EXPECT_EQ(FindIgnoringCase(f.path(), "qo_719\\QO_719.s20"), f / "QO_719/qo_719.S20");
    // What is not there keeps the spelling asked for, below the part that matched.
    EXPECT_EQ(FindIgnoringCase(f.path(), "Qo_719/New/File.txt"), f / "QO_719/New/File.txt");
    // With no part matched, the result is still a full path under the root, not an empty one.
    EXPECT_EQ(FindIgnoringCase(f.path(), "Missing/X"), f / "Missing/X");
}
