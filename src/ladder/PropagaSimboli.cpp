#include "ladder/PropagaSimboli.h"

#include <optional>

#include "common/Testo.h"
#include "project/VociStringa.h"

namespace parvela::ladder {

namespace {

bool ParolaArea(const std::string& s) {
    static const char* const kAree[] = {"DAT", "FLA", "SYS", "KEY", "LED", "INP", "OUT",
                                        "TIM", "CNT", "COU", "BLI", "FRZ", "RTF"};
    for (const char* a : kAree)
        if (s.compare(0, 3, a) == 0) return true;
    return false;
}

// The number a text holds from its 1-based character `da` on (0 when it is shorter).
int64_t NumeroDa(const std::string& s, size_t da) {
    return s.size() < da ? 0 : static_cast<int64_t>(comune::AInt32(comune::Val(std::string_view(s).substr(da - 1))));
}

// The first record (from 1) on the variable's port and PLC index whose name ends in the old number.
template <class R>
std::string* NomeLegato(std::vector<R>& lista, const progetto::Variabile& v, const std::string& vecchio) {
    for (size_t i = 1; i < lista.size(); ++i) {
        R& r = lista[i];
        const std::optional<int64_t> ind = comune::InteroDecimale(r.IndPlc);
        if (r.Com == v.valCom && ind && *ind == v.indPlc && progetto::NumeroNomeVoce(r.NomeVar) == vecchio) return &r.NomeVar;
    }
    return nullptr;
}

std::string* NomeListaLegata(progetto::Lingua& l, const progetto::Variabile& v, const std::string& vecchio) {
    const std::string& t = v.tipoVar;
    if (t == "STR" || t == "TACHI" || t == "TACHI_2") return NomeLegato(l.VarStringhe, v, vecchio);
    if (t == "BIT_STR") return NomeLegato(l.VarBitStringhe, v, vecchio);
    if (t == "OBJ") return NomeLegato(l.ObjStringhe, v, vecchio);
    if (t == "BIT_OBJ") return NomeLegato(l.ObjBitStringhe, v, vecchio);
    return nullptr;
}

}  // namespace

std::string IdVariabileDaIndirizzo(const std::string& indirizzo, const std::string& attuale,
                                   const ladder::ConfigurazioneNumeri& c) {
    const std::string area = comune::Maiuscolo(std::string_view(indirizzo).substr(0, 3));
    if (area == "DAT") return std::to_string(NumeroDa(indirizzo, 6));
    if (area == "TIM") return std::to_string(c.Tb + NumeroDa(indirizzo, 7));
    if (area == "COU") return std::to_string(c.Cb + NumeroDa(indirizzo, 9));
    if (area == "INP") return std::to_string(c.I);
    if (area == "OUT") return std::to_string(c.O);
    if (area == "FLA") {
        // A flag word such as FLAG.16..FLAG.31 as the variable editor writes it; a single flag
        // counts in sixteenths of a word, halves going to the even word.
        const std::string parola = ladder::CheckIdVarFromAddress(indirizzo, c);
        if (!parola.empty()) return parola;
        const std::string cifre = indirizzo.substr(std::min<size_t>(5, indirizzo.size()), 3);
        return std::to_string(c.F + static_cast<int64_t>(comune::ArrotondaPari(comune::Val(cifre) / 16.0)));
    }
    return attuale;
}

bool PropagaSimboliPagine(progetto::Lingua& lingua, const std::vector<RecordSimbolo>& tabella,
                          const std::vector<std::string>& precedenti, const BasiAree& basi, const ModelloSimboli& m,
                          const ladder::ConfigurazioneNumeri& numeri) {
    bool cambiato = false;
    for (size_t pg = 1; pg < lingua.Pagine.size(); ++pg) {
        std::vector<progetto::Cella>& celle = lingua.Pagine[pg].Celle;
        int16_t inizio = 0;
        std::string vecchio, nuovo;  // the number the variable at `inizio` had and took
        for (size_t k = 1; k < celle.size(); ++k) {
            if (celle[k].Var->tipoVar.empty()) continue;
            progetto::Variabile& v = celle[k].Var.Modifica();
            if (v.inizioVariabile == inizio) {
                // Every cell the variable covers holds a copy: the copies follow its first cell.
                if (vecchio != nuovo && v.idVariabile == vecchio) v.idVariabile = nuovo;
                continue;
            }
            inizio = v.inizioVariabile;
            vecchio = nuovo = v.idVariabile;
            if (v.valCom != "INTERNAL") continue;
            const std::string indirizzo = ladder::CheckAddressFromIdVar(v.idVariabile, numeri).indirizzo;
            if (indirizzo.empty()) continue;
            size_t e = 0;
            while (e < tabella.size() && !comune::UgualiSenzaMaiuscole(tabella[e].Indirizzo, indirizzo)) ++e;
            if (e == tabella.size()) continue;
            const std::string prima = e < precedenti.size() ? precedenti[e] : std::string();
            const SimboloIndirizzo r = RisolviSimboloIndirizzo(prima, indirizzo, tabella, basi, m);
            nuovo = IdVariabileDaIndirizzo(r.indirizzo, vecchio, numeri);
            if (nuovo == vecchio) continue;
            v.idVariabile = nuovo;
            cambiato = true;
            if (std::string* nome = NomeListaLegata(lingua, v, vecchio)) *nome = comune::SostituisciTutti(*nome, vecchio, nuovo);
        }
    }
    return cambiato;
}

SimboloIndirizzo RisolviSimboloIndirizzo(const std::string& simbolo, const std::string& indirizzo,
                                         const std::vector<RecordSimbolo>& tabella, const BasiAree& basi,
                                         const ModelloSimboli& m) {
    SimboloIndirizzo r{comune::TrimSpazi(simbolo), comune::TrimSpazi(indirizzo)};
    EsitoRicercaOperando e;
    AnalizzaIndirizzo(r.indirizzo, tabella, basi, m, e);
    if (!r.simbolo.empty()) {
        // A symbol its own operand still carries has not moved: the fixed names give some names to a
        // word and to a bit both, and the first of the two must not draw the other's users to it.
        // The texts compare without blanks at their ends: the cells hold them so, while the symbol
        // editor stores a symbol as typed.
        auto uguale = [&r](std::string_view simbolico) {
            const size_t a = simbolico.find_first_not_of(' ');
            if (a == std::string_view::npos) return false;
            return SimboliUguali(simbolico.substr(a, simbolico.find_last_not_of(' ') + 1 - a), r.simbolo);
        };
        if (e.Trovato && uguale(e.SimbolicoTrovato)) {
            r.indirizzo = tabella[static_cast<size_t>(e.IndiceSimbolo)].Indirizzo;
            return r;
        }
        for (const RecordSimbolo& voce : tabella) {
            if (uguale(voce.Simbolico)) {
                r.indirizzo = voce.Indirizzo;
                return r;
            }
        }
    }
    if (e.Trovato) r.simbolo = e.SimbolicoTrovato;
    return r;
}

namespace {
RetiPrimaDellaPropagazione* g_raccolta = nullptr;
}  // namespace

RetiPrimaDellaPropagazione::RetiPrimaDellaPropagazione(const CProgetto& programma)
    : programma_(programma), esterna_(std::exchange(g_raccolta, this)) {}

RetiPrimaDellaPropagazione::~RetiPrimaDellaPropagazione() { g_raccolta = esterna_; }

RetiPrimaDellaPropagazione* RetiPrimaDellaPropagazione::Di(const CProgetto& programma) {
    return g_raccolta && &g_raccolta->programma_ == &programma ? g_raccolta : nullptr;
}

void RetiPrimaDellaPropagazione::Tieni(size_t indice, const CNetwork& rete) {
    // A second pass in the same edit finds the network changed already: the first state is the one.
    for (const auto& r : reti)
        if (r.first == indice) return;
    reti.emplace_back(indice, rete);
}

bool PropagaSimboliLadder(CProgetto& programma, const std::vector<RecordSimbolo>& tabella,
                          const std::vector<std::string>& precedenti, const BasiAree& basi, const ModelloSimboli& m) {
    bool cambiato = false;
    RetiPrimaDellaPropagazione* const raccolta = RetiPrimaDellaPropagazione::Di(programma);
    size_t indice = 0;
    bool tenuta = false;  // the network being walked was kept as it was
    auto cambia = [&](std::string& campo, std::string valore) {
        if (campo == valore) return;
        if (raccolta && !tenuta) raccolta->Tieni(indice, programma.Networks[indice]);
        tenuta = true;
        campo = std::move(valore);
        cambiato = true;
    };
    for (; indice < programma.Networks.size(); ++indice) {
        CNetwork& n = programma.Networks[indice];
        tenuta = false;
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
                        if (fatto[i] || !comune::UgualiSenzaMaiuscole(*ops[i], tabella[e].Indirizzo)) continue;
                        const std::string prima = e < precedenti.size() ? precedenti[e] : std::string();
                        cambia(*ops[i], RisolviSimboloIndirizzo(prima, *ops[i], tabella, basi, m).indirizzo);
                        fatto[i] = true;
                        ++fatti;
                    }
                }
                continue;
            }
            const SimboloIndirizzo r = RisolviSimboloIndirizzo(c.Dato1, c.Indirizzo, tabella, basi, m);
            cambia(c.Dato1, r.simbolo);
            cambia(c.Indirizzo, r.indirizzo);
            EsitoRicercaOperando e;
            AnalizzaIndirizzo(c.Indirizzo, tabella, basi, m, e);
            cambia(c.Commento, e.CommentoTrovato);
        }
    }
    return cambiato;
}

}  // namespace parvela::ladder
