#include "project/Progetto.h"

#include "project/Testi.h"

namespace parvela::progetto {

namespace {
ModelloProgetto& Istanza() {
    static ModelloProgetto p;
    return p;
}
}  // namespace

ModelloProgetto& Progetto() { return Istanza(); }

void ResetProgetto() { Istanza() = ModelloProgetto{}; }

const std::string& ImmagineOggetto(const std::vector<std::string>& registro, const FunzioneGrafica& f) {
    static const std::string nessuna;
    if (!f.Map.empty() || f.Tipo != "IMAGE") return f.Map;
    const long n = ValoreCifre(f.Attr3);
    return n >= 1 && n <= Ub(registro) ? registro[static_cast<size_t>(n)] : nessuna;
}

}  // namespace parvela::progetto
