// libFuzzer harness over the translation file import (built by fuzz.sh, not by CMake), into the
// project fixtures, as a new language and over the first: a refusal leaves every language as it
// was, and what an import took exports and imports again to the same file.
// PARVELA_FUZZ_SEMI=<folder> writes the fixtures' own exports there as seeds and ends.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../../tests/project/ProfiliTest.h"
#include "project/FileProgetto.h"
#include "project/InterfacciaProgetto.h"
#include "text/FileTestiLingua.h"

namespace pg = parvela::progetto;
using namespace parvela::text;

namespace {

// Stands in for the user during an import: each confirmation is granted and each text request gets
// an empty string, so a run never waits for input.
struct UiMuta : pg::InterfacciaProgetto {
    bool Conferma(const std::string&, int) override { return true; }
    void Messaggio(const std::string&, int, int) override {}
    std::string ChiediTesto(int, int, int) override { return {}; }
};

struct Progetto {
    pg::ModelloProgetto p;
    pg::ProfiloTerminale t;
};

// Reads the fixtures in binary, so the parser gets their bytes unchanged. A fixture that is
// refused aborts at once, since without it no later check would mean anything.
std::vector<Progetto> Progetti() {
    std::vector<Progetto> v;
    for (const char* f : {"txt_plc_il_2lang.vrl", "gfx_mono_2lang.vrl", "gfx_colour_3lang.vrl"}) {
        std::ifstream in(std::string(PARVELA_TEST_DATA) + "/project/" + f, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        pg::EsitoLettura r = pg::LeggiProgetto(bytes, pg::test::ProfiloFixture);
        if (!r.ok) std::abort();
        v.push_back({std::move(r.modello), std::move(r.profilo)});
    }
    return v;
}

// Shared by every export here, so two exports of the same language can differ only through the
// project's content.
const TestaFileTesti kTesta{"/prj/demo.vrl", "Model=X", "DEMO", "17.12.2026"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* semi = std::getenv("PARVELA_FUZZ_SEMI")) {
        int n = 0;
        // Numbering follows the fixture order, from seme1 to seme3. The folder must already exist,
        // as the stream creates none.
        for (const Progetto& x : Progetti())
            std::ofstream(std::string(semi) + "/seme" + std::to_string(++n), std::ios::binary)
                << EsportaTesti(x.p, x.t, 1, kTesta);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Parsed once, on the first input, and const from then on, so no input can affect the next.
    static const std::vector<Progetto> progetti = Progetti();
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    UiMuta ui;
    for (const Progetto& x : progetti)
        for (bool sopra : {false, true}) {
            // A fresh copy for each pass: the overwriting pass must not see a language added by
            // the other, and x.p stays untouched for comparison.
            pg::ModelloProgetto copia = x.p;
            const DestinazioneImport dove{.sovrascrivi = sopra, .lingua = 1};
            const auto esito = ImportaTesti(file, copia, x.t, sopra ? dove : DestinazioneImport{},
                                            StrutturaDiProgetto(x.t, ui, "8", "X", 10000));
            if (esito.esito != EsitoImport::Fatto) {
                if (!(copia.Lingue == x.p.Lingue) || DescriviRifiuto(esito).empty()) std::abort();
                continue;
            }
            // A new language has the index the import reports; an overwritten one keeps index 1.
            const int lingua = sopra ? 1 : esito.lingua;
            const std::string ancora = EsportaTesti(copia, x.t, lingua, kTesta);
            pg::ModelloProgetto ripresa = copia;
            const auto r = ImportaTesti(ancora, ripresa, x.t, {.sovrascrivi = true, .lingua = lingua},
                                        StrutturaDiProgetto(x.t, ui, "8", "X", 10000));
            // The comparison is with the first export, not the fuzzed input, which may spell the
            // same texts differently.
            if (r.esito != EsitoImport::Fatto || EsportaTesti(ripresa, x.t, lingua, kTesta) != ancora) std::abort();
        }
    return 0;
}
