/*
 * Builds the text rows of a page's key grid, with defaults already resolved instead of the raw
 * stored values. RigheMacroPagina picks the physical or the touch keys and fills the first two
 * columns; the Macro template then fills the other ten in the same way for either key type. The
 * project is only read.
 */
#include "keys/GrigliaMacroPagina.h"

#include <type_traits>

#include "project/RegoleMacro.h"

namespace parvela::tasti {

namespace {

template <class T>
void Macro(RigaMacroPagina& r, const T& t, const progetto::ModelloProgetto& p) {
    const auto& d = p.Dati;
    // Each key shows the PLC address it is compiled with: a physical key without one of its own the
    // one of its port, a touch key the one a single-PLC line gives every touch key.
    constexpr bool tattile = std::is_same_v<T, progetto::PulsanteGrafico>;
    // Writes five columns from c on: macro, two parameters, port, PLC address. Press takes columns
    // 2 to 6 and release 7 to 11, in step with the headers.
    const auto gruppo = [&](size_t c, const std::string& macro, const std::array<std::string, 6>& par) {
        r[c] = macro.empty() ? "MAC_NULL" : macro;
        r[c + 1] = par[1];
        r[c + 2] = par[2];
        // A key's own port counts only when it is set and MultiPort is 1; otherwise the main port
        // is shown.
        r[c + 3] = !par[3].empty() && d.MultiPort == 1 ? par[3] : d.MainCom;
        if constexpr (tattile) r[c + 4] = progetto::IndPlcTouch(par[4], d.MultiPlc != 0, d.MainCom, p.PorteSeriali);
        else r[c + 4] = progetto::TestoPlcMacroFisico(par[4], par[3], d.MainCom, p.PorteSeriali);
    };
    gruppo(2, t.MacroP, t.ParametriP);
    gruppo(7, t.MacroR, t.ParametriR);
}

}  // namespace

const std::array<const char*, 12>& IntestazioniMacroPagina() {
    static const std::array<const char*, 12> h = {"",         "Led",      "P: Macro", "P: Par.1", "P: Par.2", "P: COM",
                                                  "P: PLC",   "R: Macro", "R: Par.1", "R: Par.2", "R: COM",   "R: PLC"};
    return h;
}

std::vector<RigaMacroPagina> RigheMacroPagina(const progetto::ModelloProgetto& p, int pagina, bool touch) {
    std::vector<RigaMacroPagina> r;
    // Languages, pages and keys are counted from 1 here, so two languages in the vector are the
    // least that gives a language 1.
    if (p.Lingue.size() < 2 || pagina < 1 || size_t(pagina) >= p.Lingue[1].Pagine.size()) return r;
    const progetto::Pagina& pg = p.Lingue[1].Pagine[size_t(pagina)];
    if (touch) {
        for (size_t k = 1; k < pg.PulsantiGrafici.size(); ++k) {
            RigaMacroPagina riga;
            riga[0] = std::to_string(k);
            riga[1] = "None";
            Macro(riga, pg.PulsantiGrafici[k], p);
            r.push_back(riga);
        }
        if (r.empty()) r.push_back({});
        return r;
    }
    for (size_t k = 1; k < pg.Pulsanti.size(); ++k) {
        const auto& t = pg.Pulsanti[k];
        RigaMacroPagina riga;
        // A key without a name on this page shows the name of the same slot on page 1, if that
        // page has the slot.
        riga[0] = t.NomeTasto.empty() && p.Lingue[1].Pagine.size() > 1 && k < p.Lingue[1].Pagine[1].Pulsanti.size()
                      ? p.Lingue[1].Pagine[1].Pulsanti[k].NomeTasto
                      : t.NomeTasto;
        riga[1] = t.LedAct != 0 ? "True" : "False";
        Macro(riga, t, p);
        r.push_back(riga);
    }
    return r;
}

}  // namespace parvela::tasti
