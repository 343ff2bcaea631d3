#pragma once
// The program folder the fuzzing drivers run in.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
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

// The compile tests' program folder: their Parvela.cfg with the types and ports the decode tests add.
inline void PreparaCartella() {
    const auto& dir = CartellaProgramma();
    std::ifstream in(std::string(PARVELA_TEST_DATA) + "/compile/Parvela.cfg", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string cfg = ss.str();
    if (cfg.empty()) std::abort();
    cfg.insert(cfg.find('\n') + 1, ";attribute=\r\nCOM_0=0x01\r\nCOM_1=0x02\r\nCOM_2=0x03\r\n");
    const std::string obj = "BIT_OBJ=0x78\n";
    cfg.insert(cfg.find(obj) + obj.size(), "H_ISTO=0x80\nV_ISTO=0x88\nGRAPH=0x90\nTACHI=0x98\nTACHI_2=0xa0\nGRAPH_XY=0xa8\nGRAPH_GAUSS=0xb0\nSLIDE=0xb8\n");
    cfg.insert(cfg.find(obj) + obj.size(),
               "HEXA=0x08\nINT_0=0x18\nBIN=0x20\nFLOAT=0x28\nASCII=0x30\nTIMER=0x38\nTIME=0x40\nDATE=0x48\nDOW=0x50\nWORD_64=0x58\n");
    const std::string largo = "WORD_WIDE=0x01\n";
    cfg.insert(cfg.find(largo) + largo.size(), "LONG_WIDE=0x02\nDOUBLE_WIDE=0x03\nFLOAT_WIDE=0x04\n");
    std::ofstream(dir / "Parvela.cfg", std::ios::binary) << cfg;
    parvela::comune::ResetComune();
    parvela::comune::CaricaValoriCostantiVestrel();
}

}  // namespace fuzz
