#pragma once
// The program folder the fuzzing drivers run in.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "../../tests/compile/Fixture.h"
#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"

namespace fuzz {

// A fresh program folder for this process, removed when it ends (kept on the heap: the exit
// handler runs after the statics are destroyed).
inline const std::filesystem::path& CartellaProgramma() {
    static const std::filesystem::path* const dir = [] {
        const auto* d = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                                  ("parvela-fuzz-" + std::to_string(getpid())));
        std::filesystem::create_directories(*d);
        parvela::platform::SetProgramFolder(*d);
        std::atexit([] {
            std::error_code e;
            std::filesystem::remove_all(*dir, e);
        });
        return d;
    }();
    return *dir;
}

// The compile tests' program folder, with their Parvela.cfg as the decode tests read it.
inline void PreparaCartella() {
    const auto& dir = CartellaProgramma();
    std::ifstream in(std::string(PARVELA_TEST_DATA) + "/compile/Parvela.cfg", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (ss.str().empty()) std::abort();
    std::ofstream(dir / "Parvela.cfg", std::ios::binary) << fixture::CfgDecodifica(ss.str());
    parvela::comune::ResetComune();
    parvela::comune::CaricaValoriCostantiVestrel();
}

// Before each run of a driver of the compile or the decoder: the folder made once, and the messages
// of the last run forgotten.
inline parvela::platform::RecordingMessageSink& PrimaDellaProva() {
    static parvela::platform::RecordingMessageSink sink;
    static const bool pronta = (PreparaCartella(), true);
    (void)pronta;
    sink.messaggi.clear();
    return sink;
}

}  // namespace fuzz
