// libFuzzer harness over the project file reader (built by fuzz.sh, not by CMake): a file is refused
// with a message and its reason, or read into a model that writes a file reading back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "project/FileProgetto.h"
#include "../../tests/project/ProfiliTest.h"

using namespace parvela::progetto;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    OpzioniLettura o;
    o.fili = 1;
    const EsitoLettura r = LeggiProgetto(bytes, test::ProfiloFixture, o);
    if (!r.ok) {
        if (r.messaggio == 0 || r.dettaglio.empty()) std::abort();
        return 0;
    }
    const std::string scritto = ScriviProgetto(r.modello, r.profilo);
    const EsitoLettura r2 = LeggiProgetto(scritto, test::ProfiloFixture, o);
    if (!r2.ok) std::abort();
    // A symbol cut to its twelve characters may end in a blank the next reading trims: from the
    // second writing on the file reads and writes alike.
    const std::string secondo = ScriviProgetto(r2.modello, r2.profilo);
    const EsitoLettura r3 = LeggiProgetto(secondo, test::ProfiloFixture, o);
    if (!r3.ok || ScriviProgetto(r3.modello, r3.profilo) != secondo) std::abort();
    return 0;
}
