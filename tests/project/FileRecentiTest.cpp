/*
 * Checks the list of recent files with real processes and the form its entries take. The fixture
 * points the settings at a file in a temporary folder, which the forked children inherit, so
 * parent and children share one stored list. Each round clears that list, lets four children add
 * one path each, then reads it back in the parent once all have exited.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/SettingsStore.h"
#include "project/FileRecenti.h"
#include "support/TempFolder.h"

namespace parvela::progetto {
namespace {

struct RecentList : ::testing::Test {
    parvela::test::TempFolder folder;
    void SetUp() override { platform::SetSettingsFile(folder / "settings.ini"); }
    void TearDown() override { platform::SetSettingsFile({}); }
};

// Two instances of the program saving their projects at the same moment each put their own at the
// front of the list they read: both entries stay, whichever writes last.
TEST_F(RecentList, InstancesSavingAtOnceKeepEachOthersEntry) {
    for (int giro = 0; giro < 6; ++giro) {
        SCOPED_TRACE(giro);
        ASSERT_TRUE(platform::DeleteSetting("FileRecentiParvela"));
        int via[2];
        ASSERT_EQ(::pipe(via), 0);
        std::vector<std::string> attesi;
        std::vector<pid_t> figli;
        for (int i = 0; i < 4; ++i) {
            attesi.push_back("/p/" + std::to_string(giro) + "_" + std::to_string(i) + ".vrl");
            const pid_t pid = ::fork();
            // The child closes its copy of the write end, or its own read would never see end of
            // file. It leaves by _exit, so no fixture cleanup runs in it.
            if (pid == 0) {
                ::close(via[1]);
                char c;
                // Every instance starts when the pipe closes, so their saves overlap.
                (void)!::read(via[0], &c, 1);
                CaricaMenuRecentFiles(attesi.back());
                ::_exit(0);
            }
            ASSERT_GT(pid, 0);
            figli.push_back(pid);
        }
        ::close(via[0]);
        ::close(via[1]);
        for (const pid_t pid : figli) {
            int st = 0;
            ASSERT_EQ(::waitpid(pid, &st, 0), pid);
            ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
        }
        // The empty path must add no entry, since the result has to equal the four expected paths.
        const auto voci = CaricaMenuRecentFiles("");
        std::vector<std::string> lista(voci.begin(), voci.end());
        // Order depends on which child wrote last; attesi is already sorted, as its names end in 0
        // to 3.
        std::sort(lista.begin(), lista.end());
        EXPECT_EQ(lista, attesi);
    }
}

TEST(RecentEntry, IsTheWholePathWithoutDotSteps) {
    const std::string qui = std::filesystem::current_path().string();
    // Empty stays empty instead of becoming the current folder, and a relative path is anchored
    // there.
    const struct {
        std::string percorso, voce;
    } casi[] = {
        {"", ""},
        {"/p/q/linea.vrl", "/p/q/linea.vrl"},
        {"/p/./q/../linea.vrl", "/p/linea.vrl"},
        {"prj/./a.vrl", qui + "/prj/a.vrl"},
        {"/p/R&D\t1.vrl", "/p/R&D\t1.vrl"},
    };
    for (const auto& c : casi) EXPECT_EQ(VoceRecente(c.percorso), c.voce) << c.percorso;
}

}  // namespace
}  // namespace parvela::progetto
