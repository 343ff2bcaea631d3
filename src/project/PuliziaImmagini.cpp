#include "project/PuliziaImmagini.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_set>

#include "common/Indice.h"
#include "project/CampiAdattati.h"
#include "project/Testi.h"
#include "project/VociStringa.h"

namespace parvela::progetto {

namespace {

bool Corrisponde(const std::string& nomeVar, const std::string& com, const std::string& indPlc, const Variabile& v) {
    return VoceImmaginiDellaVariabile(nomeVar, com, indPlc, v);
}

// Visits every picture reference of language 1 in the fixed order; the visitor returns true to stop.
// It is handed a std::string or an object's compact text, which read and assign alike.
template <class F>
void Riferimenti(ModelloProgetto& p, const ProfiloTerminale& t, F&& f) {
    Lingua& l = p.Lingue[1];
    for (int pg = 1; pg <= Ub(l.Pagine); ++pg)
        for (int o = 1; o <= Ub(l.Pagine[comune::Z(pg)].FunzioniGrafiche); ++o) {
            FunzioneGrafica& x = l.Pagine[comune::Z(pg)].FunzioniGrafiche[comune::Z(o)];
            if (x.Tipo == "IMAGE" && f(x.Attr3)) return;
        }
    for (int pg = 1; pg <= Ub(l.Pagine); ++pg)
        for (int k = 1; k <= Ub(l.Pagine[comune::Z(pg)].PulsantiGrafici); ++k) {
            PulsanteGrafico& x = l.Pagine[comune::Z(pg)].PulsantiGrafici[comune::Z(k)];
            if (ValoreCifre(x.Tipo) != 1) continue;
            if (f(x.Immagine)) return;
            if (!x.Img_Back.empty() && t.Colori() && f(x.Img_Back)) return;
        }
    for (int s = 1; s <= Ub(l.ObjStringhe); ++s)
        for (int e = 1; e <= Ub(l.ObjStringhe[comune::Z(s)].Stringhe); ++e)
            if (f(l.ObjStringhe[comune::Z(s)].Stringhe[comune::Z(e)])) return;
    for (int b = 1; b <= Ub(l.ObjBitStringhe); ++b)
        for (size_t e = 1; e <= 16; ++e) {
            if (f(l.ObjBitStringhe[comune::Z(b)].Falso[e])) return;
            if (f(l.ObjBitStringhe[comune::Z(b)].Vero[e])) return;
        }
    for (int a = 1; a <= Ub(l.PagineAllarmi); ++a)
        for (int o = 1; o <= Ub(l.PagineAllarmi[comune::Z(a)].FunzioniGrafiche); ++o) {
            FunzioneGrafica& x = l.PagineAllarmi[comune::Z(a)].FunzioniGrafiche[comune::Z(o)];
            if (x.Tipo == "IMAGE" && f(x.Attr3)) return;
        }
}

}  // namespace

namespace {

// The string and bit-string objects RiordinaVarOBJ would keep, by index (0: none found), and whether
// it would change the maximum of a cell's variable.
struct OrdineVarOBJ {
    std::vector<int> stringhe, bitStringhe;
    bool massimoCambia = false;
};

OrdineVarOBJ OrdinaVarOBJ(const ModelloProgetto& p) {
    OrdineVarOBJ r;
    const Lingua& l = p.Lingue[1];
    for (int pg = 1; pg <= Ub(l.Pagine); ++pg) {
        const Pagina& pag = l.Pagine[comune::Z(pg)];
        for (int o = 1; o <= Ub(pag.FunzioniGrafiche); ++o) {
            const FunzioneGrafica& x = pag.FunzioniGrafiche[comune::Z(o)];
            if (x.Tipo != "VAR") continue;
            const long c = ValoreCifre(x.Map);
            if (x.Map.empty() || c < 0 || c > Ub(pag.Celle)) continue;
            const Variabile& v = pag.Celle[comune::Z(static_cast<int>(c))].Var;
            if (v.tipoVar == "OBJ") {
                for (int s = 1; s <= Ub(l.ObjStringhe); ++s) {
                    const VarStringa& e = l.ObjStringhe[comune::Z(s)];
                    if (!Corrisponde(e.NomeVar, e.Com, e.IndPlc, v)) continue;
                    r.stringhe.push_back(s);
                    const auto m = MassimoImmagini(v.minimo, Ub(e.Stringhe));
                    if (m && v.massimo != *m) r.massimoCambia = true;
                    break;
                }
            } else if (v.tipoVar == "BIT_OBJ") {
                for (int b = 1; b <= Ub(l.ObjBitStringhe); ++b) {
                    const VarBitStringa& e = l.ObjBitStringhe[comune::Z(b)];
                    if (!Corrisponde(e.NomeVar, e.Com, e.IndPlc, v)) continue;
                    r.bitStringhe.push_back(b);
                    break;
                }
            }
        }
    }
    return r;
}

// True when the list holds a blank entry 0 and then exactly the entries named, in that order.
template <typename T>
bool ListaUguale(const std::vector<T>& lista, const std::vector<int>& tenute) {
    if (lista.size() != tenute.size() + 1 || !(lista[0] == T{})) return false;
    for (size_t i = 0; i < tenute.size(); ++i)
        if (tenute[i] != static_cast<int>(i) + 1 && !(lista[i + 1] == lista[::parvela::comune::Z(tenute[i])])) return false;
    return true;
}

}  // namespace

void RiordinaVarOBJ(ModelloProgetto& p) {
    Lingua& l = p.Lingue[1];
    std::vector<VarStringa> st{VarStringa{}};
    std::vector<VarBitStringa> bit{VarBitStringa{}};
    for (int pg = 1; pg <= Ub(l.Pagine); ++pg) {
        Pagina& pag = l.Pagine[comune::Z(pg)];
        for (int o = 1; o <= Ub(pag.FunzioniGrafiche); ++o) {
            const FunzioneGrafica& x = pag.FunzioniGrafiche[comune::Z(o)];
            if (x.Tipo != "VAR") continue;
            const long c = ValoreCifre(x.Map);
            if (x.Map.empty() || c < 0 || c > Ub(pag.Celle)) continue;
            Variabile& v = pag.Celle[comune::Z(static_cast<int>(c))].Var.Modifica();
            if (v.tipoVar == "OBJ") {
                for (int s = 1; s <= Ub(l.ObjStringhe); ++s) {
                    const VarStringa& e = l.ObjStringhe[comune::Z(s)];
                    if (!Corrisponde(e.NomeVar, e.Com, e.IndPlc, v)) continue;
                    st.push_back(e);
                    // One value per picture from the minimum: the compile then takes the whole list.
                    const auto m = MassimoImmagini(v.minimo, Ub(e.Stringhe));
                    if (m && v.massimo != *m) v.massimo = *m;
                    break;
                }
            } else if (v.tipoVar == "BIT_OBJ") {
                for (int b = 1; b <= Ub(l.ObjBitStringhe); ++b) {
                    const VarBitStringa& e = l.ObjBitStringhe[comune::Z(b)];
                    if (!Corrisponde(e.NomeVar, e.Com, e.IndPlc, v)) continue;
                    bit.push_back(e);
                    break;
                }
            }
        }
    }
    l.ObjStringhe = std::move(st);
    l.ObjBitStringhe = std::move(bit);
}

bool ControllaUsoImmagine(const ModelloProgetto& p, const ProfiloTerminale& t, int n) {
    bool usata = false;
    const std::string s = std::to_string(n);
    Riferimenti(const_cast<ModelloProgetto&>(p), t, [&](auto& r) { return usata = (r == s); });
    return usata;
}

void PuliziaImmagini(ModelloProgetto& p, const ProfiloTerminale& t) {
    if (Ub(p.Lingue) < 1) return;
    RiordinaVarOBJ(p);
    auto& reg = p.RegistroImmagini;
    if (reg.empty()) reg.emplace_back();
    // One pass gathers the numbers in use.
    std::vector<bool> usata(reg.size(), false);
    Riferimenti(p, t, [&](auto& r) {
        if (!r.empty() && r.find_first_not_of("0123456789") == std::string::npos && r.size() < 7) {
            const long n = ValoreCifre(r);
            if (n >= 1 && n <= Ub(reg)) usata[comune::Z(static_cast<int>(n))] = true;
        }
        return false;
    });
    std::vector<std::string> salvate{std::string()};
    std::vector<int> nuovo(reg.size(), 0);
    for (int n = 1; n <= Ub(reg); ++n)
        if (usata[comune::Z(n)]) {
            // An image string kept twice maps every reference to its first copy.
            int id = 0;
            for (int k = 1; k <= Ub(salvate); ++k)
                if (salvate[comune::Z(k)] == reg[comune::Z(n)]) {
                    id = k;
                    break;
                }
            if (id == 0) {
                salvate.push_back(reg[comune::Z(n)]);
                id = Ub(salvate);
            }
            nuovo[comune::Z(n)] = id;
        }
    Riferimenti(p, t, [&](auto& r) {
        if (r.empty()) return false;
        const long n = r.find_first_not_of("0123456789") == std::string::npos && r.size() < 7 ? ValoreCifre(r) : 0;
        // A reference that names no picture is cleared rather than pointed at an arbitrary one.
        r = n >= 1 && n <= Ub(reg) && nuovo[comune::Z(static_cast<int>(n))] ? std::to_string(nuovo[comune::Z(static_cast<int>(n))]) : "";
        return false;
    });
    reg = std::move(salvate);
}

namespace {

// The touch key a KEYS object names. The compile reads a Map with blanks, a sign or a fraction
// (rounded) as the key of that number, so the clean-up must not drop that key: read as the compile
// reads it, else by its leading digits.
long TastoNominato(std::string_view map) {
    static const CampoAdattato campo{"Map", 0, 100000000, nullptr};
    if (const auto v = ValoreOggetto(campo, map)) return static_cast<long>(*v);
    return ValoreCifre(map);
}

}  // namespace

void PuliziaPulsantiGraph(ModelloProgetto& p) {
    if (Ub(p.Lingue) < 1) return;
    const auto tasto = [](const FunzioneGrafica& f) { return Maiuscolo(f.Tipo) == "KEYS"; };
    for (int pg = 1; pg <= Ub(p.Lingue[1].Pagine); ++pg) {
        // Which keys are referenced is decided by language 1 alone.
        const auto& ogg = p.Lingue[1].Pagine[comune::Z(pg)].FunzioniGrafiche;
        const int n = Ub(p.Lingue[1].Pagine[comune::Z(pg)].PulsantiGrafici);
        std::vector<bool> usato(comune::Z(n) + 1, false);
        for (int o = 1; o <= Ub(ogg); ++o)
            if (tasto(ogg[comune::Z(o)])) {
                const long k = TastoNominato(ogg[comune::Z(o)].Map);
                if (k >= 1 && k <= n) usato[comune::Z(static_cast<int>(k))] = true;
            }
        std::vector<int> tolti;  // ascending
        for (int k = 1; k <= n; ++k)
            if (!usato[comune::Z(k)]) tolti.push_back(k);
        if (tolti.empty()) continue;
        const int restano = n - static_cast<int>(tolti.size());
        // Every language drops the same keys and renumbers its own KEYS objects: a reference above a
        // dropped key moves down by one for each dropped key below it.
        for (int l = 1; l <= Ub(p.Lingue); ++l) {
            auto& pag = p.Lingue[comune::Z(l)].Pagine;
            if (pg > Ub(pag)) continue;
            auto& tasti = pag[comune::Z(pg)].PulsantiGrafici;
            std::vector<PulsanteGrafico> resto{tasti.empty() ? PulsanteGrafico{} : tasti[0]};
            for (int k = 1; k <= n && k <= Ub(tasti); ++k)
                if (usato[comune::Z(k)]) resto.push_back(std::move(tasti[comune::Z(k)]));
            resto.resize(comune::Z(restano) + 1);
            tasti = std::move(resto);
            for (FunzioneGrafica& f : pag[comune::Z(pg)].FunzioniGrafiche) {
                if (!tasto(f)) continue;
                const long m = TastoNominato(f.Map);
                const long sotto = std::count_if(tolti.begin(), tolti.end(), [m](int k) { return k < m; });
                if (sotto > 0) f.Map = std::to_string(m - sotto);
            }
        }
    }
}

bool PuliziaImmaginiCambia(const ModelloProgetto& p, const ProfiloTerminale& t) {
    if (Ub(p.Lingue) < 1) return false;
    const Lingua& l = p.Lingue[1];
    const OrdineVarOBJ ordine = OrdinaVarOBJ(p);
    if (ordine.massimoCambia || !ListaUguale(l.ObjStringhe, ordine.stringhe) || !ListaUguale(l.ObjBitStringhe, ordine.bitStringhe))
        return true;
    const auto& reg = p.RegistroImmagini;
    if (reg.empty() || !reg[0].empty()) return true;
    // With the lists as they are, the registry stays only when every picture is used and none is
    // kept twice; then every reference must already be written as the clean-up writes it.
    std::vector<bool> usata(reg.size(), false);
    bool cambia = false;
    Riferimenti(const_cast<ModelloProgetto&>(p), t, [&](auto& r) {
        if (r.empty()) return false;
        const bool cifre = r.find_first_not_of("0123456789") == std::string::npos && r.size() < 7;
        const long n = cifre ? ValoreCifre(r) : 0;
        if (n < 1 || n > Ub(reg) || r != std::to_string(n)) return cambia = true;
        usata[comune::Z(static_cast<int>(n))] = true;
        return false;
    });
    if (cambia) return true;
    for (int n = 1; n <= Ub(reg); ++n)
        if (!usata[comune::Z(n)]) return true;
    std::unordered_set<std::string_view> viste;
    for (int n = 1; n <= Ub(reg); ++n)
        if (!viste.insert(reg[comune::Z(n)]).second) return true;
    return false;
}

}  // namespace parvela::progetto
