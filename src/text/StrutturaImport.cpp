// The project's own structure routines as the translation import calls them: a language, a text
// page and a text alarm added at the end, each answering whether it was.
#include <algorithm>

#include "project/StrutturaProgetto.h"
#include "text/FileTestiLingua.h"

namespace parvela::text {

StrutturaImport StrutturaDiProgetto(const progetto::ProfiloTerminale& t, progetto::InterfacciaProgetto& ui, std::string maxLang,
                                    std::string nome, int offsetLingua) {
    const auto conta = [&t, &ui, offsetLingua](auto routine, auto misura) {
        return [&t, &ui, offsetLingua, routine, misura](progetto::ModelloProgetto& p) {
            const int prima = misura(p);
            progetto::ContestoModifica c{p, t, ui, offsetLingua};
            routine(c);
            return misura(p) > prima;
        };
    };
    StrutturaImport s;
    s.aggiungiLingua = conta([maxLang, nome](progetto::ContestoModifica& c) { progetto::AggiungiLingua(c, maxLang, nome); },
                             [](const progetto::ModelloProgetto& p) { return progetto::Ub(p.Lingue); });
    s.aggiungiPagina = conta([](progetto::ContestoModifica& c) { progetto::AggiungiPagina(c); },
                             [](const progetto::ModelloProgetto& p) { return progetto::Ub(p.Lingue[1].Pagine); });
    s.aggiungiAllarme = conta(
        [](progetto::ContestoModifica& c) {
            const auto& a = c.p.Lingue[1].AllarmiTesto;
            progetto::AggiungiAllarmeNew(c, progetto::Ub(a) >= 1 ? progetto::Ub(a[1].Stringhe) : std::max(1, c.t.N_cols * c.t.N_rows));
        },
        [](const progetto::ModelloProgetto& p) { return progetto::Ub(p.Lingue[1].AllarmiTesto); });
    return s;
}

}  // namespace parvela::text
