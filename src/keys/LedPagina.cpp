#include "keys/LedPagina.h"

#include <algorithm>

#include "common/ListaIntervalli.h"
#include "common/Testo.h"

namespace parvela::tasti {

namespace {

constexpr const char* kModelloQuadrati = "Model=HOZ_620";

// The key records of a page of language 1, or null when the page does not exist.
const std::vector<progetto::PulsantePagina>* Record(const progetto::ModelloProgetto& p, int pagina) {
    if (p.Lingue.size() < 2) return nullptr;
    const auto& pagine = p.Lingue[1].Pagine;
    if (pagina < 1 || static_cast<size_t>(pagina) >= pagine.size()) return nullptr;
    return &pagine[static_cast<size_t>(pagina)].Pulsanti;
}

}  // namespace

int& TastoCorrente() {
    static int tasto = 0;
    return tasto;
}

int Check_Index(int indice, const std::string& lineaModello, const PianoPulsanti& piano) {
    if (lineaModello != kModelloQuadrati) return 0;
    const std::string tag = indice >= 1 && static_cast<size_t>(indice) <= piano.tasti.size()
                                ? piano.tasti[static_cast<size_t>(indice - 1)].tag
                                : std::string();
    if (tag == "START") return 3;
    if (tag == "STOP" || tag == "ALR") return 1;
    return 2;
}

GruppoLed Check_Pulsante(int indice, const std::string& lineaModello) {
    if (lineaModello == kModelloQuadrati) {
        static const std::vector<GruppoLed> gruppi = {{{11, 15, 16, 17}, 3}, {{12, 18, 19, 20}, 1}, {{13, 21}, 1}};
        for (const auto& g : gruppi)
            if (std::find(g.led.begin(), g.led.end(), indice) != g.led.end()) return g;
    }
    return {{indice}, -1};
}

std::vector<StatoLed> AggiornaLedPagina(const progetto::ModelloProgetto& p, const PianoPulsanti& piano,
                                        const std::string& lineaModello, const std::string& leds) {
    std::vector<StatoLed> r(piano.led.size());
    if (Maiuscolo(leds) == "NONE") return r;
    const auto* record = Record(p, p.Flag.PaginaCorrente);
    auto acceso = [record](int n) {
        return record && n >= 1 && static_cast<size_t>(n) < record->size() && (*record)[static_cast<size_t>(n)].LedAct == -1;
    };
    // Only the panel's own LEDs are read: a stored mark beyond them names no LED image.
    for (size_t i = 0; i < r.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const GruppoLed g = Check_Pulsante(n, lineaModello);
        const int ultimo = *std::max_element(g.led.begin(), g.led.end());
        r[i].acceso = acceso(ultimo <= static_cast<int>(r.size()) ? ultimo : n);
        r[i].colore = g.colore >= 0 ? g.colore : Check_Index(n, lineaModello, piano);
    }
    return r;
}

unsigned ClickLed(progetto::DocumentoProgetto& documento, int indice, const PianoPulsanti& piano,
                  const std::string& lineaModello) {
    if (indice < 1 || static_cast<size_t>(indice) > piano.led.size()) return 0;
    const auto& p = documento.Modello();
    const int pagina = p.Flag.PaginaCorrente;
    const auto* record = Record(p, pagina);
    if (!record || static_cast<size_t>(indice) >= record->size()) return 0;
    const bool accendi = (*record)[static_cast<size_t>(indice)].LedAct != -1;
    GruppoLed g = Check_Pulsante(indice, lineaModello);
    return documento.Esegui([&](progetto::ModelloProgetto& m) {
        auto& pulsanti = m.Lingue[1].Pagine[static_cast<size_t>(pagina)].Pulsanti;
        for (int n : g.led)
            if (n >= 1 && static_cast<size_t>(n) < pulsanti.size() && static_cast<size_t>(n) <= piano.led.size())
                pulsanti[static_cast<size_t>(n)].LedAct = accendi ? -1 : 0;
    });
}

bool MacroPulsanteAttiva(const progetto::ModelloProgetto& p, int tasto, const std::string& keysMacro) {
    const auto* record = Record(p, 1);
    if (!record || tasto < 1 || static_cast<size_t>(tasto) >= record->size()) return false;
    const std::string& nome = (*record)[static_cast<size_t>(tasto)].NomeTasto;
    const auto voci = EspandiLista(keysMacro);
    return std::find(voci.begin() + (voci.empty() ? 0 : 1), voci.end(), nome) != voci.end();
}

}  // namespace parvela::tasti
