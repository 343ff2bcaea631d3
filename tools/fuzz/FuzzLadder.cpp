// libFuzzer harness over the ladder program and symbol file readers and the translation of what
// they read (built by fuzz.sh, not by CMake): a program read writes a text that loads, and from the
// second writing on reads and writes alike.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ladder/FileLadder.h"
#include "ladder/Traduzione.h"

using namespace parvela::ladder;

namespace {
std::vector<RecordSimbolo> Simboli() {
    return {{"DATA.00", "", ""}, {"DATA.01", "SPEED", "motor speed"}, {"INP.01", "ABCDEFGHIJKLMNO", ""},
            {"OUT.01", "LAMP", "red"}};
}
std::string Riscritto(std::string_view letto, const CProgetto& p) {
    auto s = Simboli();
    CaricaSimboliLadder(letto, s);
    return TestoLad(p, s, "20240101 000000");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view testo(reinterpret_cast<const char*>(data), size);
    const EsitoCaricamento e = CaricaLad(testo);
    if (!e.riuscito) return 0;
    int64_t celle = 0;
    for (const CNetwork& n : e.programma.Networks) {
        if (n.NumeroCelle() != size_t(n.Dimensione_X) * size_t(n.Dimensione_Y)) std::abort();
        celle += int64_t(n.NumeroCelle());
    }
    for (bool interpretato : {true, false}) {
        OpzioniTraduzione o;
        o.interpretato = interpretato;
        (void)GeneraListaIstruzioni(e.programma, o);
    }
    const std::string primo = Riscritto(testo, e.programma);
    const EsitoCaricamento e2 = CaricaLad(primo);
    // A large sparse grid held in proportion only by lines a save does not write back may not load.
    if (!e2.riuscito) {
        if (LettoreLad::InProporzione(celle, int64_t(primo.size()))) std::abort();
        return 0;
    }
    const std::string secondo = Riscritto(primo, e2.programma);
    const EsitoCaricamento e3 = CaricaLad(secondo);
    if (!e3.riuscito || Riscritto(secondo, e3.programma) != secondo) std::abort();
    return 0;
}
