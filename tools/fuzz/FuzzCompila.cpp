// libFuzzer harness over what the compile does with a project file it read (built by fuzz.sh, not by
// CMake): a file the reader takes compiles, or is refused with a message; an image it compiles
// decodes back without fault.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../../tests/compile/Fixture.h"
#include "../../tests/project/ProfiliTest.h"
#include "CartellaFuzz.h"
#include "compile/CompilatoreS20.h"
#include "device/DecodificaS20.h"
#include "project/FileProgetto.h"

namespace pg = parvela::progetto;
namespace cm = parvela::compile;
namespace dc = parvela::device::decodifica;

namespace {

// The compile's terminal for a fixture model, as its profile describes it.
cm::ContestoS20 Contesto(const pg::ProfiloTerminale& t) {
    cm::ContestoS20 c = t.Display == "GRAPHIC"
                            ? fixture::Grafico(t.DisplayColori == "YES", t.N_cols, t.N_rows, t.LarghezzaPixel, t.AltezzaPixel)
                            : fixture::Testo(t.N_cols, t.N_rows);
    c.terminale.LineaModello = t.Modello;
    c.terminale.Display = t.Display;
    c.terminale.PlcPresente = t.Plc != "NONE" && !t.Plc.empty();
    c.terminale.Ladder_Interpretato = t.Ladder_Interpretato.empty() ? "NO" : t.Ladder_Interpretato;
    c.terminale.Memory = "&H100000";
    c.numeroIngressi = t.NumeroIngressi;
    c.numeroTimer = t.NumeroTimer;
    c.numeroContatori = t.NumeroContatori;
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& sink = fuzz::PrimaDellaProva();
    pg::OpzioniLettura o;
    o.fili = 1;
    const pg::EsitoLettura r = pg::LeggiProgetto(std::string_view(reinterpret_cast<const char*>(data), size),
                                                 pg::test::ProfiloFixture, o);
    if (!r.ok || r.profilo.Display == "NONE") return 0;
    const cm::ContestoS20 c = Contesto(r.profilo);
    cm::ResetCompilato();
    if (!cm::CompilaPagine(r.modello, c)) {
        if (sink.messaggi.empty()) std::abort();
        return 0;
    }
    dc::ContestoDecodifica d;
    d.configurazione = [&](const std::string& linea) -> std::optional<parvela::catalogo::ConfigurazioneTerminale> {
        if (linea != c.terminale.LineaModello) return std::nullopt;
        return c.terminale;
    };
    d.unFilo = true;
    (void)dc::DecodificaS20(cm::Compilato().righe, d);
    return 0;
}
