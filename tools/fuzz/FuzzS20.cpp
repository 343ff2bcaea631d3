// libFuzzer harness over the page image decoder, as a hostile terminal's pages.s20 reaches it (built
// by fuzz.sh, not by CMake). The records' checksums are made right first, unless the input starts
// with '!', so that the damage reaches the image's structure; the models are the compile tests'.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../tests/compile/Fixture.h"
#include "CartellaFuzz.h"
#include "device/DecodificaS20.h"
#include "platform/RecordS.h"

namespace dc = parvela::device::decodifica;
using parvela::catalogo::ConfigurazioneTerminale;

namespace {

// The terminals of the compile tests' golden images, by their model lines.
std::optional<ConfigurazioneTerminale> Configurazione(const std::string& linea) {
    static const std::vector<ConfigurazioneTerminale> terminali = [] {
        std::vector<ConfigurazioneTerminale> v;
        for (auto fixture : {fixture::TestoMinimo, fixture::ConPlc, fixture::GraficoMono, fixture::GraficoColori}) {
            parvela::compile::ContestoS20 c;
            (void)fixture(c);
            v.push_back(c.terminale);
        }
        return v;
    }();
    for (const ConfigurazioneTerminale& t : terminali)
        if (t.LineaModello == linea) return t;
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)fuzz::PrimaDellaProva();
    std::string testo(reinterpret_cast<const char*>(data), size);
    if (!testo.starts_with('!')) {
        std::string giusto;
        for (std::size_t p = 0; p < testo.size();) {
            std::size_t e = testo.find_first_of("\r\n", p);
            if (e == std::string::npos) e = testo.size();
            std::string riga = testo.substr(p, e - p);
            if (riga.size() >= 12 && riga[0] == 'S') {
                char cs[3];
                std::snprintf(cs, sizeof cs, "%02X", parvela::platform::ChecksumRigaS(riga.substr(0, riga.size() - 2)));
                riga.replace(riga.size() - 2, 2, cs);
            }
            giusto += riga;
            std::size_t f = e;
            while (f < testo.size() && (testo[f] == '\r' || testo[f] == '\n') && f - e < 2) giusto += testo[f++];
            p = f;
        }
        testo = std::move(giusto);
    }
    dc::ContestoDecodifica c;
    c.configurazione = Configurazione;
    c.tasti = [](parvela::progetto::ModelloProgetto& p, const std::string&, int pagina) {
        auto& t = p.Lingue[1].Pagine[size_t(pagina)].Pulsanti;
        parvela::progetto::Redim(t, 3);
        t[1].NomeTasto = "E";
        t[2].NomeTasto = "C";
        t[3].NomeTasto = "F_1";
    };
    c.unFilo = true;
    const dc::EsitoDecodifica e = dc::DecodificaS20(testo, c);
    if (!e.riuscito && e.messaggio != dc::Msg::StringaCorrotta && e.messaggio != dc::Msg::Upload &&
        e.messaggio != dc::Msg::FileNonValido && e.messaggio != dc::Msg::SenzaPagine &&
        e.messaggio != dc::Msg::SenzaDisplay && e.messaggio != dc::Msg::SenzaProgrammaPlc)
        std::abort();
    return 0;
}
