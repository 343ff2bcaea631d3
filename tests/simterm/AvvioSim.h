#pragma once
// parvela-sim started as a user starts it: `args` after the program's name, its standard input a
// pipe the test writes commands into (`comandi`), its output and its errors in out.txt and err.txt of
// `cartella`, each emptied first.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace parvela::test {

inline ::testing::AssertionResult AvviaSim(std::vector<std::string> args, const std::filesystem::path& cartella,
                                           pid_t& pid, int& comandi) {
    const std::string programma = (std::filesystem::path(PARVELA_BIN_DIR) / "parvela-sim").string();
    args.insert(args.begin(), programma);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) return ::testing::AssertionFailure() << "no pipe";
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_adddup2(&azioni, tubo[0], 0);
    const std::string out = (cartella / "out.txt").string(), err = (cartella / "err.txt").string();
    posix_spawn_file_actions_addopen(&azioni, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&azioni, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int esito = posix_spawn(&pid, programma.c_str(), &azioni, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&azioni);
    ::close(tubo[0]);
    if (esito != 0) {
        ::close(tubo[1]);
        return ::testing::AssertionFailure() << programma << " did not start";
    }
    comandi = tubo[1];
    return ::testing::AssertionSuccess();
}

}  // namespace parvela::test
