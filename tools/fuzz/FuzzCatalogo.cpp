// libFuzzer harness over the catalogue a user may edit (built by fuzz.sh, not by CMake): the input
// is Parvela.cfg; every model still loads, its constants and macro vocabulary read, without fault.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "CartellaFuzz.h"
#include "catalogue/CaricamentoModello.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/VocabolarioMacro.h"
#include "platform/MessageSink.h"

namespace catalogo = parvela::catalogo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static parvela::platform::RecordingMessageSink sink;
    const std::filesystem::path& dir = fuzz::CartellaProgramma();
    sink.messaggi.clear();
    const std::string cfg(reinterpret_cast<const char*>(data), size);
    std::ofstream(dir / "Parvela.cfg", std::ios::binary | std::ios::trunc) << cfg;
    for (const char* modello : {"Model=TXT_40", "Model=GR_COLOR", "Model=LADDER_I"}) {
        catalogo::ResetTerminale();
        parvela::comune::ResetComune();
        catalogo::Terminale().ConfigurazioneTerminale.LineaModello = modello;
        catalogo::LeggiConfigurazioneTerminale(catalogo::Terminale(), modello);
        for (const catalogo::DefinizioneMacro& d :
             catalogo::LeggiVocabolarioMacro(cfg, catalogo::TerminaleMacro::Da(catalogo::Terminale()),
                                             catalogo::ProfiloMacro::Fisico).macro)
            for (int j : {0, 1}) (void)d.Etichetta(j, j == 0);
    }
    parvela::comune::CaricaValoriCostanti(dir / "Parvela.cfg");
    return 0;
}
