// libFuzzer harness over the EEPROM dump reader (built by fuzz.sh, not by CMake): a dump read gives
// only addresses inside the memory.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "device/EEprom.h"

using namespace parvela::device;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string testo(reinterpret_cast<const char*>(data), size);
    for (std::int64_t dimensione : {std::int64_t(2048), std::int64_t(1) << 20}) {
        std::string errore;
        const auto d = LeggiDump(testo, dimensione, &errore);
        if (!d) {
            if (errore.empty()) std::abort();
            continue;
        }
        for (const auto& [indirizzo, byte] : d->byte)
            if (indirizzo < 0 || indirizzo >= dimensione) std::abort();
    }
    return 0;
}
