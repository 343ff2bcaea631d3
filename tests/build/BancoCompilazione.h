#pragma once
// The bench of the build tests: a fresh program folder with one model folder, the loaded terminal and an
// instruction-list project, the batch played by a script or run by our own runner and tools.
#include "build/Banco.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "compile/build/Compilazione.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/Progetto.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace parvela::test::costruzione {

namespace fs = std::filesystem;
namespace pf = parvela::platform;
using namespace parvela::compile;

// A fresh program folder with one model folder, the loaded terminal and an instruction-list project.
// `programma` and `lista` name the program folder under the temporary one and the instruction list.
struct Banco {
    TempFolder dir;
    pf::RecordingMessageSink sink;
    fs::path cartella;
    int chiamateAttesa = 0;
    int annullaDopo = -1;

    Banco(const std::string& modello, const std::string& nomeCartella, bool interpretato = false,
          const fs::path& programma = {}, const std::string& lista = "progetto.plc") {
        parvela::catalogo::ResetTerminale();
        ResetCompilazione();
        parvela::progetto::ResetProgetto();
        const fs::path base = dir / programma;
        pf::SetProgramFolder(base);
        pf::SetSettingsFile(dir / "settings.ini");
        pf::HiResTimer::Instance().SetScale(50);
        auto& ct = parvela::catalogo::Terminale().ConfigurazioneTerminale;
        ct.LineaModello = modello;
        ct.Ladder_Interpretato = interpretato ? "YES" : "NO";
        ct.CpuARM = "NO";
        ct.Can_Open = "NO";
        ct.Display = "TEXT";
        ct.PlcPresente = true;
        cartella = base / nomeCartella;
        fs::create_directories(cartella);
        WriteFileBytes(cartella / "plc.lnk", "");
        auto& dati = parvela::progetto::Progetto().Dati;
        dati.Programmazione = 0;
        dati.PLC_Dir = (base / lista).string();
        WriteFileBytes(dati.PLC_Dir, "    ld inp_1\r\n    out out_1\r\n    end\r\n    sbr initialize\r\n    endsbr\r\n");
        Compilazione().turniAttesa = 20000;
        Compilazione().cartellaStrumenti = PARVELA_BIN_DIR;
        // The page image is the fixture's own (the page compiler has its own tests).
        Compilazione().servizi.compilaPagine = [] { return true; };
        parvela::comune::ImpostaOffsetLingua(10000);
        Compilazione().servizi.attesaAnnullata = [this] { return annullaDopo >= 0 && ++chiamateAttesa > annullaDopo; };
    }
    ~Banco() {
        pf::SetProgramFolder({});
        pf::SetSettingsFile({});
        pf::HiResTimer::Instance().Reset();
        ResetCompilazione();
        parvela::catalogo::ResetTerminale();
        parvela::progetto::ResetProgetto();
        parvela::comune::ImpostaOffsetLingua(0);
    }
    // The batch is played by a script run in the model folder.
    void Runner(const std::string& corpo) {
        WriteScript(dir / "runner", corpo);
        Compilazione().runner = dir / "runner";
    }
    std::string Testo() const { return sink.messaggi.empty() ? std::string() : sink.messaggi.back().testo; }
    // The images an earlier build left, which a send would take.
    void ImmaginiPrecedenti() {
        for (const char* f : {"plc.s20", "user.s20", "pages.s20"}) WriteFileBytes(cartella / f, "S9030000FC\r\n");
    }
    std::vector<std::string> ImmaginiRimaste() const {
        std::vector<std::string> r;
        for (const char* f : {"plc.s20", "user.s20", "pages.s20"})
            if (fs::exists(cartella / f)) r.push_back(f);
        return r;
    }
    // The runner is a process of its own: on a loaded machine it may not have written a thing by the
    // time the driver's scaled turns run out, so a case that needs its files holds the first turn.
    void TurniDopo(const std::string& nome) {
        Compilazione().servizi.tempoAttesa = [this, nome](const std::string&) {
            for (int i = 0; i < 2000 && !fs::exists(cartella / nome); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        };
    }
};

// Real builds: our runner, tarnac and mellis with the H8/300 assembler and linker.
struct BancoReale : Banco {
    BancoReale(const std::string& modello, const std::string& nomeCartella, const fs::path& programma = {},
               const std::string& lista = "progetto.plc")
        : Banco(modello, nomeCartella, false, programma, lista) {
        fs::copy(fs::path(PARVELA_SHIPPED_DATA) / "models" / nomeCartella, cartella,
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        WriteFileBytes(dir / programma / "pages.s20", ImmagineS2(0x30000, 48, 0x5A));
        Compilazione().runner.clear();
        Compilazione().turniAttesa = 120000;
    }
    std::string Info(const std::string& file) {
        std::string out;
        parvela::test::Shell(cartella, "srec_info " + file, out);
        return out;
    }
};

}  // namespace parvela::test::costruzione
