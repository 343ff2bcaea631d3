/*
 * Checks the shell's start-up on real files: claiming one of the work names Temp0.lad to
 * Temp3.lad, the first-start check that unpacks Sys_Trv.zip and rewrites First.txt, and the texts
 * of the main title and the grid caption. The tests that touch files build their starting state in
 * temporary folders of their own, call the code and then read back what is on disk. Sample
 * archives are made by running the zip command through the system shell, so zip has to be
 * installed where these tests run.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "common/OffsetLingua.h"
#include "common/TabellaStringhe.h"
#include "platform/MessageSink.h"
#include "shell/Didascalie.h"
#include "shell/FileLavoro.h"
#include "shell/PrimoAvvio.h"
#include "support/TempFolder.h"

using namespace parvela;
using namespace parvela::shell;
using parvela::progetto::TitoloMain;
namespace fs = std::filesystem;

namespace {

TEST(WorkFile, ClaimsTheFirstFreeName) {
    test::TempFolder t;
    // A file that merely exists makes its name taken while other names are still free, so the
    // claim moves on to Temp1.
    test::WriteFileBytes(t / "Temp0.lad", "live");
    FileLavoro f;
    ASSERT_TRUE(f.Rivendica(t.path()));
    EXPECT_EQ(f.Percorso(), t / "Temp1.lad");
    f.Rilascia();
    EXPECT_FALSE(fs::exists(t / "Temp1.lad"));
    EXPECT_TRUE(fs::exists(t / "Temp0.lad"));
}

TEST(WorkFile, AllFourLeftBehindAreClearedAndTemp0Taken) {
    test::TempFolder t;
    for (int n = 0; n < 4; ++n) test::WriteFileBytes(t / ("Temp" + std::to_string(n) + ".lad"), "old");
    FileLavoro f;
    ASSERT_TRUE(f.Rivendica(t.path()));
    EXPECT_EQ(f.Percorso(), t / "Temp0.lad");
    // The loop includes Temp0.lad itself: a claim reserves the name but leaves no file there.
    for (int n = 0; n < 4; ++n) EXPECT_FALSE(fs::exists(t / ("Temp" + std::to_string(n) + ".lad"))) << n;
}

TEST(WorkFile, NeverTakesTheFileOfARunningInstance) {
    test::TempFolder t;
    for (int n = 0; n < 4; ++n) test::WriteFileBytes(t / ("Temp" + std::to_string(n) + ".lad"), "live");
    FileLavoro altro;  // another instance holds Temp0 (claimed before the others appeared)
    // Opens one gap so that the claim below gets Temp0 as a free name, while Temp1 to Temp3 stay
    // as leftovers.
    fs::remove(t / "Temp0.lad");
    ASSERT_TRUE(altro.Rivendica(t.path()));
    ASSERT_EQ(altro.Percorso(), t / "Temp0.lad");
    // The claim left no file, so one is written by hand; its content shows later whether the child
    // touched it.
    test::WriteFileBytes(t / "Temp0.lad", "ladder of the other instance");
    // A separate process, as a second instance would be.
    const pid_t pid = fork();
    if (pid == 0) {
        FileLavoro mio;
        // All four names exist again, but Temp0 is held, so the clearing must spare it and the
        // first name to be had is Temp1.
        const bool ok = mio.Rivendica(t.path()) && mio.Percorso() == t / "Temp1.lad" &&
                        test::ReadFileBytes(t / "Temp0.lad") == "ladder of the other instance";
        // The verdict travels as the exit status, because a failed expectation in the child would
        // not reach the parent's test run. _exit also skips destructors, so the child's copy of
        // altro releases nothing.
        _exit(ok ? 0 : 1);
    }
    int stato = 0;
    waitpid(pid, &stato, 0);
    // WEXITSTATUS means something only after a normal exit, so a child killed by a signal fails
    // here too.
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
    EXPECT_EQ(test::ReadFileBytes(t / "Temp0.lad"), "ladder of the other instance");
}

TEST(FirstStart, MarkerLine) {
    test::TempFolder t;
    struct Caso { std::string testo; bool atteso; };
    // The marker must fill a whole line exactly: case and a trailing blank count, while the line
    // ending may be CR LF, LF or absent, and the line need not be the first.
    const Caso casi[] = {
        {"PRIMO AVVIO\r\n", true},
        {"qualcosa\nPRIMO AVVIO\n", true},
        {"PRIMO AVVIO", true},
        {"primo avvio\r\n", false},
        {"PRIMO AVVIO \r\n", false},
        {"FATTO\r\n", false},
    };
    for (const Caso& c : casi) {
        test::WriteFileBytes(t / "First.txt", c.testo);
        EXPECT_EQ(MarcatorePrimoAvvio(t / "First.txt"), c.atteso) << c.testo;
    }
    EXPECT_FALSE(MarcatorePrimoAvvio(t / "missing.txt"));
}

// Builds Sys_Trv.zip in the folder from the given files (relative names inside the archive).
void CreaArchivio(const fs::path& cartella, const fs::path& sorgente) {
    // Changing into the source folder first keeps the entry names relative to it, so they unpack
    // directly under the program folder.
    const std::string cmd = "cd '" + sorgente.string() + "' && zip -qr '" + (cartella / "Sys_Trv.zip").string() + "' .";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
}

TEST(FirstStart, FirstStartUnpacksAndWritesTheMarker) {
    test::TempFolder t, sorgente;
    test::WriteFileBytes(sorgente / "QO_719/QO_719.s20", "S0030000FC\r\n");
    test::WriteFileBytes(sorgente / "Parvela.cfg", "[Constants]\r\n");
    CreaArchivio(t.path(), sorgente.path());
    // An older copy is already in place, to show that the archive's file replaces it.
    test::WriteFileBytes(t / "Parvela.cfg", "older");
    test::WriteFileBytes(t / "First.txt", "PRIMO AVVIO\r\n");
    int scelte = 0;
    const EsitoPrimoAvvio e = VerificaPrimoAvvio(t.path(), [&] { ++scelte; });
    EXPECT_TRUE(e.eseguito);
    EXPECT_TRUE(e.scompattato);
    EXPECT_EQ(scelte, 1);
    EXPECT_EQ(test::ReadFileBytes(t / "QO_719/QO_719.s20"), "S0030000FC\r\n");
    EXPECT_EQ(test::ReadFileBytes(t / "Parvela.cfg"), "[Constants]\r\n");
    EXPECT_EQ(test::ReadFileBytes(t / "First.txt"), "FATTO\r\n");
    // Done and the reference image present: nothing at the next start.
    EXPECT_FALSE(VerificaPrimoAvvio(t.path(), [&] { ++scelte; }).eseguito);
    EXPECT_EQ(scelte, 1);
}

// A program folder named beyond ASCII, blanks among its letters, is unpacked in place.
TEST(FirstStart, AProgramFolderNamedBeyondAsciiIsUnpacked) {
    test::TempFolder base, sorgente;
    const fs::path t = base / fs::path("Prova \u00e8/\u0141\u00f3d\u017a");
    fs::create_directories(t);
    test::WriteFileBytes(sorgente / "QO_719/QO_719.s20", "S0030000FC\r\n");
    CreaArchivio(t, sorgente.path());
    test::WriteFileBytes(t / "First.txt", "PRIMO AVVIO\r\n");
    const EsitoPrimoAvvio e = VerificaPrimoAvvio(t, {});
    EXPECT_TRUE(e.scompattato);
    EXPECT_EQ(test::ReadFileBytes(t / "QO_719/QO_719.s20"), "S0030000FC\r\n");
    EXPECT_EQ(test::ReadFileBytes(t / "First.txt"), "FATTO\r\n");
}

TEST(FirstStart, MissingImageRunsAgainAndAMissingArchiveStillWritesTheMarker) {
    test::TempFolder t;
    EXPECT_TRUE(ServeVerificaPrimoAvvio(t.path()));
    // Passes an empty callback, which the check has to accept.
    const EsitoPrimoAvvio e = VerificaPrimoAvvio(t.path(), {});
    EXPECT_TRUE(e.eseguito);
    EXPECT_FALSE(e.scompattato);
    EXPECT_EQ(test::ReadFileBytes(t / "First.txt"), "FATTO\r\n");
    // Image present and no marker: no check, and no marker is created.
    test::TempFolder u;
    test::WriteFileBytes(u / "QO_719/QO_719.s20", "x");
    EXPECT_FALSE(ServeVerificaPrimoAvvio(u.path()));
}

TEST(FirstStart, AnArchiveThatCannotBeUnpackedIsNamed) {
    test::TempFolder t;
    test::WriteFileBytes(t / "Sys_Trv.zip", "not an archive");
    platform::RecordingMessageSink sink;
    // The language offset is global, so the destructor puts it back to 0 even when an ASSERT
    // leaves the test early.
    struct Inglese {
        Inglese() { ImpostaOffsetLingua(10000); }
        ~Inglese() { ImpostaOffsetLingua(0); }
    } inglese;
    const EsitoPrimoAvvio e = VerificaPrimoAvvio(t.path(), {});
    EXPECT_FALSE(e.scompattato);
    // The sink is handed to nobody; it records just by being alive during the call. ASSERT stops
    // here so that element 0 is not read from an empty list.
    ASSERT_EQ(sink.messaggi.size(), 1u);
    EXPECT_EQ(sink.messaggi[0].testo, "Cannot unpack the data archive: " + (t / "Sys_Trv.zip").string());
    EXPECT_EQ(test::ReadFileBytes(t / "First.txt"), "FATTO\r\n");
    // idTesto carries no language offset, so adding each offset must find a text in all three
    // languages.
    for (int lingua : {0, 10000, 20000}) EXPECT_FALSE(TestoTabella(sink.messaggi[0].idTesto + lingua).empty());
}

TEST(FirstStart, NoEntryLandsOutsideTheProgramFolder) {
    test::TempFolder base, sorgente;
    const fs::path programma = base / "prog";
    fs::create_directories(programma);
    fs::create_directories(sorgente / "a/b");
    test::WriteFileBytes(sorgente / "a/b/dentro.txt", "in");
    test::WriteFileBytes(sorgente / "fuori.txt", "out");
    // The --symlinks option below stores the link itself; without it zip would follow the link and
    // pack what it points to.
    fs::create_symlink(base.path(), sorgente / "link");
    // An archive whose entries climb out ("../../fuori.txt") and a link out of the folder.
    const std::string cmd = "cd '" + (sorgente / "a/b").string() + "' && zip -q --symlinks '" +
                            (programma / "Sys_Trv.zip").string() + "' dentro.txt ../../fuori.txt ../../link";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Entries that are refused do not make the whole unpacking fail.
    EXPECT_TRUE(UnZip(programma));
    EXPECT_EQ(test::ReadFileBytes(programma / "dentro.txt"), "in");
    // Two levels up from a staging folder inside the program folder is base; from the program
    // folder itself it is base's parent. Both places are checked.
    EXPECT_FALSE(fs::exists(base / "fuori.txt"));
    EXPECT_FALSE(fs::exists(fs::path(base.path().parent_path()) / "fuori.txt"));
    EXPECT_FALSE(fs::is_symlink(programma / "link"));
    // rfind with position 0 matches only at the start of the name, so Sys_Trv.zip, which has no
    // leading dot, is not taken for staging.
    for (const auto& e : fs::directory_iterator(programma))
        EXPECT_EQ(e.path().filename().string().rfind(".Sys_Trv", 0), std::string::npos) << "staging left behind";
}

TEST(Captions, TitleAndGrid) {
    const std::string base(TestoTabella(165));
    EXPECT_EQ(TitoloMain(0, "", false, 0, ""), base);
    EXPECT_EQ(TitoloMain(0, "/p/a.vrl", true, 0, "/p/Plc.plc"), base + "/p/a.vrl ; [PLC] - /p/Plc.plc");
    // Only the fourth argument differs from the case above: 1 instead of 0 drops the PLC part.
    EXPECT_EQ(TitoloMain(0, "/p/a.vrl", true, 1, "/p/Plc.plc"), base + "/p/a.vrl");
    // Paths are the file system's UTF-8 bytes, shown as they stand; a name an older version kept as
    // single-byte text is shown by its code page. Polish letters of the table kept.
    EXPECT_EQ(TitoloMain(20000, "/p/\xE8.vrl", true, 0, "/p/\xE8.plc"),
              "Parvela [Projektowanie] - /p/\xC3\xA8.vrl ; [PLC] - /p/\xC3\xA8.plc");
    // These bytes are already valid UTF-8 and must not be converted again, unlike the lone E8
    // above, which becomes C3 A8.
    EXPECT_EQ(TitoloMain(0, "/p/\xC5\x82\xC3\xA8.vrl", true, 0, "/p/\xC3\xA8.plc"),
              base + "/p/\xC5\x82\xC3\xA8.vrl ; [PLC] - /p/\xC3\xA8.plc");
    // The counts are size divided by cell: 240 / 40 = 6 and 128 / 16 = 8.
    EXPECT_EQ(TestoGriglia(0, 240, 40, 128, 16), std::string(TestoTabella(390)) + "6 x 8");
    // A cell size of zero gives a count of 0 instead of a division by zero.
    EXPECT_EQ(TestoGriglia(0, 240, 0, 128, 16), std::string(TestoTabella(390)) + "0 x 8");
}

}  // namespace
