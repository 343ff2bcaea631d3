/*
 * Opens one key record as a working copy for the macro dialog and writes it back in one edit.
 * ApriTasto loads the macros and LED state from the chosen page, and the caller changes the
 * returned TastoInModifica. Nothing reaches the project until ScriviTasto.
 */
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

// The result points into the model and is not a copy, so it must not be kept across an edit.
const progetto::PulsantePagina* RecordMacroPulsante(const progetto::ModelloProgetto& p, int pagina, int tasto) {
    if (p.Lingue.size() < 2 || pagina < 1 || size_t(pagina) >= p.Lingue[1].Pagine.size()) return nullptr;
    const auto& tasti = p.Lingue[1].Pagine[size_t(pagina)].Pulsanti;
    return tasto >= 1 && size_t(tasto) < tasti.size() ? &tasti[size_t(tasto)] : nullptr;
}

}  // namespace

progetto::ContestoMacro ContestoFisico(const progetto::ModelloProgetto& p, const catalogo::StatoTerminale& terminale) {
    return progetto::ContestoMacroTerminale(p, terminale, catalogo::ProfiloMacro::Fisico);
}

namespace {

// Asks page 1 whichever page is being edited, because the LED mark is read there.
bool HaLed(const progetto::ModelloProgetto& p, int tasto) {
    const auto* primo = RecordMacroPulsante(p, 1, tasto);
    return primo && primo->Led != 0;
}

}  // namespace

bool LedNelDialogo(const progetto::ModelloProgetto& p, int tasto, const PianoPulsanti& piano) {
    return HaLed(p, tasto) && PostoNelDialogo(piano, tasto).led;
}

std::optional<TastoInModifica> ApriTasto(const progetto::ModelloProgetto& p, int pagina, int tasto,
                                         const PianoPulsanti& piano, catalogo::VocabolarioMacro vocabolario,
                                         progetto::ContestoMacro contesto, TastoNonApribile* perche) {
    const auto* r = RecordMacroPulsante(p, pagina, tasto);
    if (!r) {
        // Repeats the page test only to tell the two failures apart: an existing page means the
        // key index was out of range.
        const bool pagine = p.Lingue.size() > 1 && pagina >= 1 && size_t(pagina) < p.Lingue[1].Pagine.size();
        if (perche) *perche = pagine ? TastoNonApribile::TastoMancante : TastoNonApribile::PaginaMancante;
        return std::nullopt;
    }
    // Reset on success too, so a variable reused by the caller does not keep an earlier reason.
    if (perche) *perche = TastoNonApribile::Nessuno;
    TastoInModifica t{pagina, tasto,
                      progetto::GruppiMacro(std::move(contesto), std::move(vocabolario), progetto::MacroTasto::Da(*r))};
    // These two can differ: a key may have a LED that its dialog hides, and ScriviTasto goes by
    // ledTasto.
    t.ledTasto = HaLed(p, tasto);
    t.led = LedNelDialogo(p, tasto, piano);
    t.ledAcceso = r->LedAct != 0;
    return t;
}

unsigned ScriviTasto(progetto::DocumentoProgetto& documento, const TastoInModifica& t, const PianoPulsanti& piano) {
    // Checked again at writing time, since the edit below indexes page and key unchecked.
    if (!RecordMacroPulsante(documento.Modello(), t.pagina, t.tasto)) return 0;
    const GruppoLed gruppo = Check_Pulsante(t.tasto, piano);
    return documento.Esegui([&](progetto::ModelloProgetto& m) {
        auto& tasti = m.Lingue[1].Pagine[size_t(t.pagina)].Pulsanti;
        t.gruppi.Record().Scrivi(tasti[size_t(t.tasto)]);
        // Without a LED the macros are still written, but no LedAct is touched.
        if (!t.ledTasto) return;
        // A key of a LED group brings the whole group to its own state, also where the dialog shows no LED.
        for (int n : gruppo.led)
            if (n >= 1 && size_t(n) < tasti.size()) tasti[size_t(n)].LedAct = t.ledAcceso ? -1 : 0;
    });
}

// An empty result can also mean an existing record with no name.
std::string NomeTastoPagina(const progetto::ModelloProgetto& p, int pagina, int tasto) {
    if (p.Lingue.size() < 2 || pagina < 1 || size_t(pagina) >= p.Lingue[1].Pagine.size()) return {};
    const auto& tasti = p.Lingue[1].Pagine[size_t(pagina)].Pulsanti;
    return tasto >= 1 && size_t(tasto) < tasti.size() ? tasti[size_t(tasto)].NomeTasto : std::string();
}

}  // namespace parvela::tasti
