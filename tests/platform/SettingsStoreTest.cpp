#include "platform/SettingsStore.h"
#include "support/AllaFine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <sys/stat.h>

using namespace parvela::platform;
using parvela::test::ReadFileBytes;
using parvela::test::TempFolder;

namespace {
struct SettingsTest : ::testing::Test {
    TempFolder folder;
    void SetUp() override { SetSettingsFile(folder / "settings.ini"); }
    void TearDown() override { SetSettingsFile({}); }
};
}  // namespace

TEST(SettingsStoreFile, FollowsXdgConfigHome) {
    SetSettingsFile({});
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const parvela::test::AllaFine ripristino([home] {
        unsetenv("XDG_CONFIG_HOME");
        setenv("HOME", home.c_str(), 1);
    });
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(SettingsFile(), std::filesystem::path("/somewhere/config/Parvela/settings.ini"));
    setenv("XDG_CONFIG_HOME", "", 1);
    setenv("HOME", "/home/user", 1);
    EXPECT_EQ(SettingsFile(), std::filesystem::path("/home/user/.config/Parvela/settings.ini"));
}

TEST_F(SettingsTest, KeysAndSectionsIgnoreCase) {
    EXPECT_EQ(GetSetting("Inizializzazione", "PcLang", "0"), "0");  // absent: the default
    ASSERT_TRUE(SaveSetting("Inizializzazione", "PcLang", "10000"));
    EXPECT_EQ(GetSetting("INIZIALIZZAZIONE", "pclang"), "10000");
    ASSERT_TRUE(SaveSetting("inizializzazione", "PCLANG", "20000"));  // same key, replaced
    EXPECT_EQ(GetAllSettings("Inizializzazione").size(), 1u);
    EXPECT_EQ(GetSetting("Inizializzazione", "PcLang"), "20000");
    EXPECT_EQ(ReadFileBytes(folder / "settings.ini"), "[Inizializzazione]\nPcLang=20000\n\n");
}

TEST_F(SettingsTest, AnyValueSurvivesAndDeletesWork) {
    const std::string odd = "C:\\dir\\a=b\r\n[x]\n;y\xe8";
    ASSERT_TRUE(SaveSetting("Startup", "File", odd));
    ASSERT_TRUE(SaveSetting("FileRecentiLadder", "File0", "/a"));
    ASSERT_TRUE(SaveSetting("FileRecentiLadder", "File1", "/b"));
    EXPECT_EQ(GetSetting("Startup", "File"), odd);
    ASSERT_TRUE(DeleteSetting("FileRecentiLadder", "file0"));
    EXPECT_EQ(GetAllSettings("FileRecentiLadder"),
              (std::vector<std::pair<std::string, std::string>>{{"File1", "/b"}}));
    ASSERT_TRUE(DeleteSetting("FileRecentiLadder"));
    EXPECT_TRUE(GetAllSettings("FileRecentiLadder").empty());
    EXPECT_EQ(GetSetting("Startup", "File"), odd);
    EXPECT_FALSE(SaveSetting("Startup", "bad=key", "v"));
}

TEST_F(SettingsTest, UnwritableFolderReportsFailure) {
    SetSettingsFile("/proc/no-such-place/settings.ini");
    EXPECT_FALSE(SaveSetting("A", "B", "C"));
    EXPECT_EQ(GetSetting("A", "B", "d"), "d");
}

// Reads are served from memory while the file is unchanged; a save by another program (a new file
// renamed over it, or the same file rewritten) or its removal is seen at the next read.
TEST_F(SettingsTest, ChangesMadeOutsideAreSeen) {
    const auto file = folder / "settings.ini";
    ASSERT_TRUE(SaveSetting("A", "B", "1"));
    EXPECT_EQ(GetSetting("A", "B"), "1");
    parvela::test::WriteFileBytes(folder / "other.ini", "[A]\nB=2\n");
    std::filesystem::rename(folder / "other.ini", file);
    EXPECT_EQ(GetSetting("A", "B"), "2");
    parvela::test::WriteFileBytes(file, "[A]\nB=three\n");
    EXPECT_EQ(GetSetting("A", "B"), "three");
    std::filesystem::remove(file);
    EXPECT_EQ(GetSetting("A", "B", "gone"), "gone");
    std::filesystem::create_directory(file);
    EXPECT_FALSE(SaveSetting("A", "B", "4"));
}

// Storing the value a key already holds leaves the file alone: no replacement, no disk flush.
TEST_F(SettingsTest, StoringTheSameValueAgainWritesNothing) {
    ASSERT_TRUE(SaveSetting("Inizializzazione", "PcLang", "10000"));
    const auto inode = [&] {
        struct stat st {};
        return ::stat((folder / "settings.ini").c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    const ino_t first = inode();
    ASSERT_NE(first, ino_t{0});
    ASSERT_TRUE(SaveSetting("inizializzazione", "pclang", "10000"));
    EXPECT_EQ(inode(), first);
    ASSERT_TRUE(SaveSetting("Inizializzazione", "PcLang", "20000"));
    EXPECT_NE(inode(), first);  // a change still replaces the file whole
    EXPECT_EQ(ReadFileBytes(folder / "settings.ini"), "[Inizializzazione]\nPcLang=20000\n\n");
}
