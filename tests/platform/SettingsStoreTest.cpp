#include "platform/SettingsStore.h"
#include "support/AllaFine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A section written twice in the file (appended by hand or by another program) reads as one: a key
// from the first copy that holds it; a save changes the key where it is read from, and a deletion
// takes every copy, so nothing deleted comes back.
TEST_F(SettingsTest, RepeatedSectionIsOneSection) {
    const std::string originale = "[Porte]\r\nCOM1=/dev/a\r\n\r\n[Altro]\r\nk=1\r\n[porte]\r\nCOM1=/dev/vecchio\r\nCOM2=/dev/b\r\n";
    parvela::test::WriteFileBytes(folder / "settings.ini", originale);
    EXPECT_EQ(GetSetting("Porte", "COM1"), "/dev/a");
    EXPECT_EQ(GetSetting("Porte", "COM2"), "/dev/b");
    EXPECT_EQ(GetAllSettings("Porte"),
              (std::vector<std::pair<std::string, std::string>>{{"COM1", "/dev/a"}, {"COM2", "/dev/b"}}));
    ASSERT_TRUE(SaveSetting("Porte", "COM2", "/dev/c"));
    EXPECT_EQ(ReadFileBytes(folder / "settings.ini"),
              "[Porte]\r\nCOM1=/dev/a\r\n\r\n[Altro]\r\nk=1\r\n[porte]\r\nCOM1=/dev/vecchio\r\nCOM2=/dev/c\r\n");
    ASSERT_TRUE(DeleteSetting("Porte", "COM1"));
    EXPECT_EQ(GetSetting("Porte", "COM1", "-"), "-");
    ASSERT_TRUE(DeleteSetting("PORTE"));
    EXPECT_TRUE(GetAllSettings("Porte").empty());
    EXPECT_EQ(ReadFileBytes(folder / "settings.ini"), "[Altro]\r\nk=1\r\n");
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

// A file full of lines that are no setting (3 MB of them: binary junk, lines without "=", keys above
// the first header) keeps every one of them in its place through a save: the save adds what it was
// asked to and drops nothing it could not read.
TEST_F(SettingsTest, LinesThatAreNoSettingSurviveASave) {
    const auto file = folder / "settings.ini";
    std::string junk;
    std::vector<std::string> righe = {"loose=above any header", "no equals sign here"};
    for (int i = 0; junk.size() < (3u << 20); ++i) {
        std::string r = "junk " + std::to_string(i) + " \x01\x7F\xFE\xFF";
        if (i % 97 == 0) r = "[Sezione" + std::to_string(i) + "]";
        else if (i % 13 == 0) r = "key" + std::to_string(i) + "=v";
        righe.push_back(r);
        junk += r + "\n";
    }
    junk = righe[0] + "\n" + righe[1] + "\n" + junk;
    {
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        f << junk;
    }
    SetSettingsFile(file);
    EXPECT_EQ(GetSetting("Sezione97", "key104"), "v");
    ASSERT_TRUE(SaveSetting("Inizializzazione", "PcLang", "10000"));
    const std::string dopo = ReadFileBytes(file);
    size_t da = 0;
    for (const std::string& r : righe) {
        const size_t at = dopo.find(r + "\n", da);
        ASSERT_NE(at, std::string::npos) << r;
        da = at + r.size();
    }
    EXPECT_EQ(GetSetting("Inizializzazione", "PcLang"), "10000");
    EXPECT_EQ(GetSetting("Sezione97", "key104"), "v");
}

// A file written by another editor is read whatever its line ends or its UTF-16 form, and a save keeps
// every other setting and the comments in their places.
TEST_F(SettingsTest, EveryLineEndAndUtf16ReadAndCommentsKept) {
    const auto file = folder / "settings.ini";
    auto utf16le = [](const std::string& a) {
        std::string r = "\xFF\xFE";
        for (char c : a) r += std::string{c, '\0'};
        return r;
    };
    const std::string testo = "; devices of this desk\r[Porte]\rCOM1=/dev/ttyUSB0\r[Tools]\r# the PLC compiler\rvorsk=/opt/v\r";
    const std::string lf = "; devices of this desk\n[Porte]\nCOM1=/dev/ttyUSB0\n[Tools]\n# the PLC compiler\nvorsk=/opt/v\n";
    const std::string crlf =
        "; devices of this desk\r\n[Porte]\r\nCOM1=/dev/ttyUSB0\r\n[Tools]\r\n# the PLC compiler\r\nvorsk=/opt/v";
    // The new section is added in the file's own line ends; what was there stays as it was. A UTF-16
    // file is written back as UTF-8, which every reader of the file takes.
    struct Caso {
        const char* nome;
        std::string bytes, atteso;
    } casi[] = {
        {"CR", testo, testo + "\r[Inizializzazione]\rPcLang=10000\r\r"},
        {"LF", lf, lf + "\n[Inizializzazione]\nPcLang=10000\n\n"},
        {"CR LF", crlf, crlf + "\r\n\r\n[Inizializzazione]\r\nPcLang=10000\r\n\r\n"},
        {"UTF-8 mark", "\xEF\xBB\xBF" + testo, "\xEF\xBB\xBF" + testo + "\r[Inizializzazione]\rPcLang=10000\r\r"},
        {"UTF-16", utf16le(testo), testo + "\r[Inizializzazione]\rPcLang=10000\r\r"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        {
            std::ofstream f(file, std::ios::binary | std::ios::trunc);
            f << c.bytes;
        }
        SetSettingsFile(file);
        EXPECT_EQ(SettingsProblem(), "");
        EXPECT_EQ(GetSetting("Porte", "COM1"), "/dev/ttyUSB0");
        EXPECT_EQ(GetSetting("tools", "VORSK"), "/opt/v");
        ASSERT_TRUE(SaveSetting("Inizializzazione", "PcLang", "10000"));
        EXPECT_EQ(ReadFileBytes(file), c.atteso);
    }
}

// A file written by hand: one change through the store touches that one line and no other byte (its
// spacing, escapes the store would write otherwise, blank lines, an empty section, CR LF line ends, no
// line end on the last line).
TEST_F(SettingsTest, AnEditChangesOnlyItsOwnLine) {
    const auto file = folder / "settings.ini";
    const std::string testa = "; desk settings\r\n\r\n[Porte]\r\nCOM1 = /dev/ttyUSB0\r\n";
    const std::string percorso = "Path=C:\\dir\\new\r\n";
    const std::string coda = "\r\n\r\n[Vuota]\r\n\r\n; tools below\r\n[Tools]\r\nvorsk=/opt/v";
    const std::string originale = testa + percorso + coda;
    struct Caso {
        const char* nome;
        std::function<bool()> modifica;
        std::string atteso;
    } casi[] = {
        {"value changed", [] { return SaveSetting("tools", "vorsk", "/opt/w"); },
         testa + percorso + "\r\n\r\n[Vuota]\r\n\r\n; tools below\r\n[Tools]\r\nvorsk=/opt/w\r\n"},
        {"key added", [] { return SaveSetting("Porte", "COM2", "/dev/ttyS1"); },
         testa + percorso + "COM2=/dev/ttyS1\r\n" + coda},
        {"key added after the last line", [] { return SaveSetting("Tools", "nuovo", "1"); },
         originale + "\r\nnuovo=1\r\n"},
        {"key removed", [] { return DeleteSetting("Porte", "path"); }, testa + coda},
        {"same value stored", [] { return SaveSetting("Tools", "vorsk", "/opt/v"); }, originale},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        parvela::test::WriteFileBytes(file, originale);
        SetSettingsFile(file);
        ASSERT_TRUE(c.modifica());
        EXPECT_EQ(ReadFileBytes(file), c.atteso);
    }
}

// Something at the path that is no readable settings file is named and never written over.
TEST_F(SettingsTest, AFileThatCannotBeReadIsNamedAndKept) {
    const auto file = folder / "settings.ini";
    std::filesystem::create_directory(file);
    EXPECT_NE(SettingsProblem().find("settings.ini"), std::string::npos);
    // The number the start-up box words in the interface language.
    EXPECT_EQ(SettingsProblemNumber(), EISDIR);
    EXPECT_FALSE(SaveSetting("A", "B", "C"));
    EXPECT_TRUE(std::filesystem::is_directory(file));
    std::filesystem::remove(file);
    {
        std::ofstream f(file, std::ios::binary);
        f << std::string("\xFF\xFE[\0A\0\0\xD8\x41\0", 10);  // a high surrogate with no low one
    }
    SetSettingsFile(file);
    EXPECT_NE(SettingsProblem().find("UTF-16"), std::string::npos);
    EXPECT_EQ(SettingsProblemNumber(), EILSEQ);
    const std::string prima = ReadFileBytes(file);
    EXPECT_FALSE(SaveSetting("A", "B", "C"));
    EXPECT_EQ(ReadFileBytes(file), prima);
}

// The file as a user writes it by hand, which the build's own message shows as "[Tools] vorsk = ...":
// blanks around a key, around "=" and after a header's "]" do not hide the setting, and a change of
// it replaces that line rather than adding a second one that the next hand edit would not see.
TEST_F(SettingsTest, HandWrittenSpacingIsReadAsTheSetting) {
    const auto file = folder / "settings.ini";
    const struct {
        const char *testo, *sezione, *chiave, *valore;
    } casi[] = {
        {"[Tools]\nvorsk = /opt/vorsk/vorsk\n", "Tools", "vorsk", "/opt/vorsk/vorsk"},
        {"[Porte]\n\tCOM1\t=\t/dev/ttyUSB0 \r\n", "Porte", "COM1", "/dev/ttyUSB0"},
        {"[Inizializzazione]\nPcLang=0\n[Porte] \nCOM1=/dev/ttyUSB1\n", "Porte", "COM1", "/dev/ttyUSB1"},
        {"[Startup]\n  Cavo=1\n", "Startup", "Cavo", "1"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        parvela::test::WriteFileBytes(file, c.testo);
        SetSettingsFile(file);
        EXPECT_EQ(GetSetting(c.sezione, c.chiave), c.valore);
        EXPECT_EQ(GetAllSettings(c.sezione), (std::vector<std::pair<std::string, std::string>>{{c.chiave, c.valore}}));
        ASSERT_TRUE(SaveSetting(c.sezione, c.chiave, "nuovo"));
        EXPECT_EQ(GetAllSettings(c.sezione), (std::vector<std::pair<std::string, std::string>>{{c.chiave, "nuovo"}}));
    }
    // What the hand wrote stays as written around the one line a save changes.
    parvela::test::WriteFileBytes(file, "[Porte] \n COM1 = /dev/ttyUSB0\n");
    SetSettingsFile(file);
    ASSERT_TRUE(SaveSetting("Porte", "COM2", "/dev/ttyUSB1"));
    EXPECT_EQ(ReadFileBytes(file), "[Porte] \n COM1 = /dev/ttyUSB0\nCOM2=/dev/ttyUSB1\n");
    // Blanks the program itself stores at a value's ends come back as they were stored.
    ASSERT_TRUE(SaveSetting("Startup", "File", " /a b/c.plc\t "));
    EXPECT_EQ(GetSetting("Startup", "File"), " /a b/c.plc\t ");
}

// A save waits while another instance of the program holds the settings lock, and stores its value
// once that lets go; a holder that never lets go delays a save by a short while, never blocks it.
TEST_F(SettingsTest, ASaveWaitsForAnotherInstancesLockButNotForever) {
    const auto lock = folder / "settings.ini.lock";
    const int altro = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(altro, 0);
    ASSERT_EQ(::flock(altro, LOCK_EX), 0);
    std::atomic<bool> fatto{false};
    bool salvato = false;
    std::thread t([&] {
        salvato = SaveSetting("A", "B", "1");
        fatto = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(fatto);
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.ini"));
    ::close(altro);  // the other instance's save is done
    t.join();
    EXPECT_TRUE(salvato);
    EXPECT_EQ(GetSetting("A", "B"), "1");

    const int fermo = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fermo, 0);
    ASSERT_EQ(::flock(fermo, LOCK_EX), 0);
    const auto inizio = std::chrono::steady_clock::now();
    EXPECT_TRUE(SaveSetting("A", "B", "2"));
    const auto atteso = std::chrono::steady_clock::now() - inizio;
    ::close(fermo);
    EXPECT_EQ(GetSetting("A", "B"), "2");
    EXPECT_GE(atteso, std::chrono::seconds(1));
    EXPECT_LT(atteso, std::chrono::seconds(10));
}
