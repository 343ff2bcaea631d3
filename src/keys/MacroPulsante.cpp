#include "keys/MacroPulsante.h"

#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "common/ListaIntervalli.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "common/Testo.h"
#include "keys/LedPagina.h"

namespace parvela::tasti {

namespace {

const progetto::PulsantePagina* RecordMacroPulsante(const progetto::ModelloProgetto& p, int pagina, int tasto) {
    if (p.Lingue.size() < 2 || pagina < 1 || size_t(pagina) >= p.Lingue[1].Pagine.size()) return nullptr;
    const auto& tasti = p.Lingue[1].Pagine[size_t(pagina)].Pulsanti;
    return tasto >= 1 && size_t(tasto) < tasti.size() ? &tasti[size_t(tasto)] : nullptr;
}

}  // namespace

progetto::ContestoMacro ContestoFisico(const progetto::ModelloProgetto& p) {
    return progetto::ContestoMacroTerminale(p, ProfiloMacro::Fisico);
}

bool LedNelDialogo(const progetto::ModelloProgetto& p, int tasto, const std::string& lineaModello) {
    const std::string m = Maiuscolo(lineaModello);
    if (m == "MODEL=QO_683D" || m == "MODEL=QO_683AD") return false;
    if (lineaModello == "Model=HOZ_620" && tasto >= 15 && tasto <= 25) return false;
    const auto* primo = RecordMacroPulsante(p, 1, tasto);
    return primo && primo->Led != 0;
}

std::optional<TastoInModifica> ApriTasto(const progetto::ModelloProgetto& p, int pagina, int tasto,
                                         const std::string& lineaModello, VocabolarioMacro vocabolario,
                                         progetto::ContestoMacro contesto, TastoNonApribile* perche) {
    const auto* r = RecordMacroPulsante(p, pagina, tasto);
    if (!r) {
        const bool pagine = p.Lingue.size() > 1 && pagina >= 1 && size_t(pagina) < p.Lingue[1].Pagine.size();
        if (perche) *perche = pagine ? TastoNonApribile::TastoMancante : TastoNonApribile::PaginaMancante;
        return std::nullopt;
    }
    if (perche) *perche = TastoNonApribile::Nessuno;
    TastoInModifica t{pagina, tasto,
                      progetto::GruppiMacro(std::move(contesto), std::move(vocabolario), progetto::MacroTasto::Da(*r))};
    t.led = LedNelDialogo(p, tasto, lineaModello);
    t.ledAcceso = r->LedAct != 0;
    return t;
}

unsigned ScriviTasto(progetto::DocumentoProgetto& documento, const TastoInModifica& t, const std::string& lineaModello) {
    if (!RecordMacroPulsante(documento.Modello(), t.pagina, t.tasto)) return 0;
    const GruppoLed gruppo = Check_Pulsante(t.tasto, lineaModello);
    return documento.Esegui([&](progetto::ModelloProgetto& m) {
        auto& tasti = m.Lingue[1].Pagine[size_t(t.pagina)].Pulsanti;
        t.gruppi.Record().Scrivi(tasti[size_t(t.tasto)]);
        if (!t.led) return;
        // A key of a LED group brings the whole group to its own state.
        for (int n : gruppo.led)
            if (n >= 1 && size_t(n) < tasti.size()) tasti[size_t(n)].LedAct = t.ledAcceso ? -1 : 0;
    });
}

std::string NomeTastoPagina(const progetto::ModelloProgetto& p, int pagina, int tasto) {
    if (p.Lingue.size() < 2 || pagina < 1 || size_t(pagina) >= p.Lingue[1].Pagine.size()) return {};
    const auto& tasti = p.Lingue[1].Pagine[size_t(pagina)].Pulsanti;
    return tasto >= 1 && size_t(tasto) < tasti.size() ? tasti[size_t(tasto)].NomeTasto : std::string();
}

}  // namespace parvela::tasti
