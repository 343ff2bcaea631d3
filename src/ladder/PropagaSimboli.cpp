#include "ladder/PropagaSimboli.h"

#include "common/Testo.h"

namespace parvela::ladder {

namespace {

bool ParolaArea(const std::string& s) {
    static const char* const kAree[] = {"DAT", "FLA", "SYS", "KEY", "LED", "INP", "OUT",
                                        "TIM", "CNT", "COU", "BLI", "FRZ", "RTF"};
    for (const char* a : kAree)
        if (s.compare(0, 3, a) == 0) return true;
    return false;
}

}  // namespace

SimboloIndirizzo RisolviSimboloIndirizzo(const std::string& simbolo, const std::string& indirizzo,
                                         const std::vector<RecordSimbolo>& tabella, const BasiAree& basi,
                                         const ModelloSimboli& m) {
    SimboloIndirizzo r{TrimSpazi(simbolo), TrimSpazi(indirizzo)};
    if (!r.simbolo.empty()) {
        for (const RecordSimbolo& e : tabella) {
            if (UgualiSenzaMaiuscole(e.Simbolico, r.simbolo)) {
                r.indirizzo = e.Indirizzo;
                return r;
            }
        }
    }
    EsitoRicercaOperando e;
    AnalizzaIndirizzo(r.indirizzo, tabella, basi, m, e);
    if (e.Trovato) r.simbolo = e.SimbolicoTrovato;
    return r;
}

void PropagaSimboliLadder(CProgetto& programma, const std::vector<RecordSimbolo>& tabella,
                          const std::vector<std::string>& precedenti, const BasiAree& basi, const ModelloSimboli& m) {
    for (CNetwork& n : programma.Networks) {
        for (const auto& pc : n.Componenti()) {
            CComponente& c = *pc;
            if (c.Indirizzo.empty()) continue;
            if (c.Strumento == StrFunzione) {
                std::string* ops[4] = {&c.Dato1, &c.Dato2, &c.Dato3, &c.Dato4};
                bool fatto[4];
                int fatti = 0;
                for (int i = 0; i < 4; ++i) {
                    fatto[i] = ops[i]->empty() || !ParolaArea(*ops[i]);
                    fatti += fatto[i];
                }
                if (fatti == 4) continue;
                for (size_t e = 0; e < tabella.size() && fatti < 4; ++e) {
                    for (int i = 0; i < 4; ++i) {
                        if (fatto[i] || !UgualiSenzaMaiuscole(*ops[i], tabella[e].Indirizzo)) continue;
                        const std::string prima = e < precedenti.size() ? precedenti[e] : std::string();
                        *ops[i] = RisolviSimboloIndirizzo(prima, *ops[i], tabella, basi, m).indirizzo;
                        fatto[i] = true;
                        ++fatti;
                    }
                }
                continue;
            }
            const SimboloIndirizzo r = RisolviSimboloIndirizzo(c.Dato1, c.Indirizzo, tabella, basi, m);
            c.Dato1 = r.simbolo;
            c.Indirizzo = r.indirizzo;
            EsitoRicercaOperando e;
            AnalizzaIndirizzo(c.Indirizzo, tabella, basi, m, e);
            c.Commento = e.CommentoTrovato;
        }
    }
}

}  // namespace parvela::ladder
