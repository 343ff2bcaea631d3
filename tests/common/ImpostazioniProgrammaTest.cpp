/*
 * Checks how the program settings pass between their text form, the shared state and the menus.
 * The plain tests work on strings alone: a text is parsed into a record, the record is written
 * back and the results are compared. The fixture tests load and save Parvela.ini in a temporary
 * folder, with the per-user store beside it and a fake object in place of the menus. Folder, store
 * path, menu pointer and shared state outlive a single test, so the fixture sets up the first
 * three beforehand and clears them all afterwards.
 */
#include "common/ImpostazioniProgramma.h"
#include "common/OffsetLingua.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "support/GiriFuzz.h"
#include "support/Mutazioni.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <map>

using namespace parvela;
using parvela::test::ReadFileBytes;
using parvela::test::TempFolder;
using parvela::test::WriteFileBytes;

namespace {

// Keeps the last value given for each menu name. lingua starts at -1, which is no language offset,
// so a test can tell that ImpostaLinguaPc was not called.
struct FakeMenus : comune::MenuImpostazioniUi {
    std::map<std::string, int> voci;
    std::map<std::string, bool> spunte;
    int lingua = -1;
    void SpuntaVoce(const std::string& m, int v) override { voci[m] = v; }
    void Spunta(const std::string& m, bool s) override { spunte[m] = s; }
    void ImpostaLinguaPc() override { lingua = comune::OffsetLingua(); }
};

struct SettingsFileTest : ::testing::Test {
    TempFolder home;
    FakeMenus menus;
    platform::RecordingMessageSink sink;
    void SetUp() override {
        platform::SetProgramFolder(home.path());
        platform::SetSettingsFile(home / "store.ini");
        comune::InstallMenuImpostazioniUi(&menus);
    }
    // Runs before the fixture's members are destroyed, so the pointer to menus is withdrawn while
    // the object still exists.
    void TearDown() override {
        comune::InstallMenuImpostazioniUi(nullptr);
        platform::SetSettingsFile({});
        platform::SetProgramFolder({});
        comune::ImpostaOffsetLingua(0);
        comune::ResetComune();
    }
};

// The exact bytes of a default file, with its key order and CR LF line ends; the load test edits a
// copy of it to get its expected file.
const std::string kDefaults =
    "COM=1\r\nLINGUA=1\r\nNLINGUE=0\r\nSFONDO=1\r\nVERSHOV58=1\r\nBAUDRATE_HOR620=2\r\nBAUDRATE_ONLINE=2\r\n"
    "WAITCOMPILA=2500\r\nPROTO_TX=1\r\n";

}  // namespace

TEST(ProgramSettings, DefaultFileBytes) { EXPECT_EQ(comune::TestoSettaggi({}), kDefaults); }

TEST(ProgramSettings, ReadingRules) {
    // One text mixes LF and a bare CR as line ends, gives a key in lower case and leaves the last
    // line unended; PROTO_TX, WAITCOMPILA and LINGUA must still be read.
    const auto s = comune::LeggiSettaggi(
        "PROTO_TX=2\nwaitcompila=3000\rSFONDO =2\nno equals\nCOM=abc\nVERSHOV58=99999\nCOM=3\nCOM=4\nBAUDRATE_ONLINE= 4 \n"
        "LINGUA=-2");
    EXPECT_EQ(s.PROTO_TX, 2);
    EXPECT_EQ(s.WAITCOMPILA, 3000);
    EXPECT_EQ(s.SFONDO, 1);      // "SFONDO " is no key
    EXPECT_EQ(s.COM, 4);         // the later line wins; letters are ignored
    EXPECT_EQ(s.VERSHOV58, 1);   // out of 16-bit range: ignored
    EXPECT_EQ(s.BAUDRATE_ONLINE, 4);
    EXPECT_EQ(s.LINGUA, -2);
    // Seventeen characters are "COM=4", CR, LF, "LINGUA=-2" and CR: 5 + 2 + 9 + 1.
    EXPECT_EQ(comune::TestoSettaggi(s).substr(0, 17), "COM=4\r\nLINGUA=-2\r");
}

// Seeded damage to the file: whatever is read is written and read again to the same record.
TEST(ProgramSettings, DamagedFilesReadToARecordThatSavesAlike) {
    parvela::test::Mutatore m(2026);
    const parvela::test::GiriFuzz giri(100, std::chrono::seconds(10), 50);
    comune::ImpostazioniProgramma strane;
    // Both 16-bit limits and the largest 32-bit value, so damage also starts from the longest
    // numbers. Odd rounds use this record, even ones the defaults.
    strane.COM = -32768, strane.WAITCOMPILA = 2147483647, strane.LINGUA = 32767;
    for (int giro = 0; giri.Ancora(giro); ++giro) {
        const auto letta = comune::LeggiSettaggi(m.Muta(comune::TestoSettaggi(giro % 2 ? strane : comune::ImpostazioniProgramma{})));
        const std::string scritta = comune::TestoSettaggi(letta);
        // The damaged text itself can't be the reference, since ignored lines are lost in reading.
        // The first saved text is, and another read and write must leave it unchanged.
        ASSERT_EQ(comune::TestoSettaggi(comune::LeggiSettaggi(scritta)), scritta) << giro;
    }
}

TEST_F(SettingsFileTest, LoadTicksMenusAndReadsTheStore) {
    WriteFileBytes(home / "Parvela.ini", "PROTO_TX=2\r\nBAUDRATE_ONLINE=4\r\nCOM=17\r\n");
    platform::SaveSetting("Inizializzazione", "PcLang", "10000");
    platform::SaveSetting("Inizializzazione", "AsciiEditorName", "gedit");
    platform::SaveSetting("Startup", "Griglia", "2");
    platform::SaveSetting("Startup", "Link", "0");
    comune::CaricaSettaggiProgramma();
    EXPECT_TRUE(sink.messaggi.empty());
    EXPECT_EQ(comune::Comune().Impostazioni.PROTO_TX, 2);
    EXPECT_EQ(menus.voci["mnuProtoTX"], 1);
    // Menu positions count from 0 and settings from 1, so the 4 in the file ticks item 3. The grid
    // type below comes from the store and is passed on as it is.
    EXPECT_EQ(menus.voci["mnuBaudOnline"], 3);
    EXPECT_EQ(menus.voci["mnuCOM"], -1);  // beyond the sixteen ports: no item ticked
    EXPECT_EQ(menus.voci["mnuTipoGriglia"], 2);
    // The fake reads the offset during the call, so this also proves that the loader sets the
    // language before it tells the menus.
    EXPECT_EQ(menus.lingua, 10000);
    EXPECT_EQ(comune::Comune().Utente.AsciiEditorName, "gedit");
    EXPECT_EQ(comune::Comune().Utente.ImageEditorName, "MSPaint.exe");
    EXPECT_FALSE(menus.spunte["mnuCavo"]);
    EXPECT_FALSE(menus.spunte["mnuBarraLink"]);
    EXPECT_TRUE(menus.spunte["mnuAutoUpdate"]);
    ASSERT_TRUE(comune::SalvaSettaggiProgramma());
    // The file held three keys, yet a save writes the full set in fixed order. COM=17 survives
    // although no menu item stands for it.
    std::string expected = kDefaults;
    expected.replace(expected.find("COM=1"), 5, "COM=17");
    expected.replace(expected.find("BAUDRATE_ONLINE=2"), 17, "BAUDRATE_ONLINE=4");
    expected.replace(expected.find("PROTO_TX=1"), 10, "PROTO_TX=2");
    EXPECT_EQ(ReadFileBytes(home / "Parvela.ini"), expected);
}

// An empty settings file stops the loading after its message: defaults, no menu ticked, nothing
// read from the per-user store. A missing one is reported and the per-user settings are read.
TEST_F(SettingsFileTest, EmptyFileStopsTheLoadingAMissingOneDoesNot) {
    platform::SaveSetting("Inizializzazione", "PcLang", "20000");
    platform::SaveSetting("Inizializzazione", "AsciiEditorName", "gedit");
    comune::ImpostaOffsetLingua(0);
    // Values other than the defaults show which fields the load resets and which it leaves alone.
    comune::Comune().Impostazioni.COM = 5;
    comune::Comune().Impostazioni.NLINGUE = 3;
    WriteFileBytes(home / "Parvela.ini", "");
    comune::CaricaSettaggiProgramma();
    EXPECT_EQ(sink.Numeri(), std::vector<int>{512});
    EXPECT_EQ(comune::Comune().Impostazioni.COM, 1);
    EXPECT_EQ(comune::Comune().Impostazioni.NLINGUE, 3);  // kept: the loader has no default for it
    EXPECT_EQ(comune::OffsetLingua(), 0);
    EXPECT_EQ(menus.lingua, -1);
    EXPECT_TRUE(menus.voci.empty());
    EXPECT_TRUE(menus.spunte.empty());
    EXPECT_NE(comune::Comune().Utente.AsciiEditorName, "gedit");
    std::filesystem::remove(home / "Parvela.ini");
    comune::CaricaSettaggiProgramma();
    // The sink keeps earlier messages, so each further load without a usable file adds one more
    // 512 to the list.
    EXPECT_EQ(sink.Numeri(), (std::vector<int>{512, 512}));
    EXPECT_EQ(comune::OffsetLingua(), 20000);
    EXPECT_EQ(menus.voci["mnuCOM"], 0);
    EXPECT_EQ(comune::Comune().Utente.AsciiEditorName, "gedit");
    platform::SaveSetting("Inizializzazione", "PcLang", "12345");  // not a language base
    comune::CaricaSettaggiProgramma();
    EXPECT_EQ(sink.Numeri(), (std::vector<int>{512, 512, 512}));
    // The offset was 20000 after the previous load, so an unknown base resets it to 0 and does not
    // keep the old one.
    EXPECT_EQ(comune::OffsetLingua(), 0);
    ASSERT_TRUE(comune::SalvaSettaggiProgramma());  // a missing file is created on save
    EXPECT_EQ(ReadFileBytes(home / "Parvela.ini").substr(0, 7), "COM=1\r\n");
}

// A save that fails says why, naming the file: the window shows the reason as it is.
TEST_F(SettingsFileTest, AFailedSaveSaysWhy) {
    // A folder under the file's name makes the save fail; it must be removed before the real file
    // can be written there.
    std::filesystem::create_directories(home / "Parvela.ini");
    std::string perche;
    EXPECT_FALSE(comune::SalvaSettaggiProgramma(&perche));
    EXPECT_EQ(perche, (home / "Parvela.ini").string() + ": una cartella, non un file");
    std::filesystem::remove(home / "Parvela.ini");
    WriteFileBytes(home / "Parvela.ini", "COM=3\r\n");
    std::filesystem::permissions(home / "Parvela.ini", std::filesystem::perms::owner_read);
    EXPECT_FALSE(comune::SalvaSettaggiProgramma(&perche));
    EXPECT_EQ(perche, (home / "Parvela.ini").string() + ": accesso negato: mancano i permessi");
    // The refused save leaves the old content whole. Owner read permission was kept so that the
    // test can check this.
    EXPECT_EQ(ReadFileBytes(home / "Parvela.ini"), "COM=3\r\n");
}
