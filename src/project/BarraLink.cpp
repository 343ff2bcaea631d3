/*
 * Lists a page's keys that lead to another page and lays them out from left to right. Both
 * functions read language 1, keep the keys that pass Link and take the target from Pagina1.
 * LinkPagina also maps key names to slots by terminal model, while LinkPaginaGrafica numbers touch
 * keys in order. A page out of range gives an empty list.
 */
#include "project/BarraLink.h"

#include <set>

#include "catalogue/ConfigurazioneTerminale.h"

namespace parvela::progetto {

namespace {

template <class Tasto>
bool Link(const Tasto& k) { return k.MacroP == "MAC_PAGE" || k.MacroR == "MAC_PAGE"; }

// Call only on a key that passed Link: without MAC_PAGE in MacroP it takes the R parameters
// unchecked. When both macros change page, P wins.
template <class Tasto>
const std::string& Pagina1(const Tasto& k) { return k.MacroP == "MAC_PAGE" ? k.ParametriP[1] : k.ParametriR[1]; }

// On these models the D key takes slot 3 and picture 7, as R does, instead of slot 1 and picture
// 5.
bool DGiu(const std::string& modello) {
    static const std::set<std::string> m = {"WYL_31",  "WYL_31D",  "WYL_33",  "WYL_35",  "WYL_35D", "WYL_37",
                                            "WYL_41",  "WYL_41R",  "WYL_41DR", "WYL_41S", "WYL_41DS", "CIL_31D",
                                            "QO_674D", "QO_745",   "WYL_43",  "QO_716",  "WYL_43D"};
    return m.count(modello) > 0;
}

}  // namespace

std::vector<VoceLink> LinkPagina(const ModelloProgetto& p, const std::string& modelLine, int pagina) {
    std::vector<VoceLink> r;
    if (Ub(p.Lingue) < 1 || pagina < 1 || pagina > Ub(p.Lingue[1].Pagine)) return r;
    const std::string modello = catalogo::NomeModello(modelLine);
    const bool qo719 = modello == "QO_719";
    const auto& tasti = p.Lingue[1].Pagine[static_cast<size_t>(pagina)].Pulsanti;
    // Needs its own pass, because one function key anywhere on the page shifts the pictures, even
    // those listed before it.
    bool funzioni = false;
    for (size_t k = 1; k < tasti.size(); ++k)
        if (Link(tasti[k]) && tasti[k].NomeTasto.rfind("F_", 0) == 0) funzioni = true;
    int j = 0, prossimaF = 6;
    for (size_t k = 1; k < tasti.size() && j < 14; ++k) {
        const PulsantePagina& t = tasti[k];
        if (!Link(t)) continue;
        // Two characters are compared, so "U" matches only that exact name, while "F_" matches as
        // a prefix.
        const std::string n = t.NomeTasto.substr(0, 2);
        VoceLink v;
        int slot = -1;
        if (qo719) {
            slot = n == "A" ? 1 : n == "B" ? 2 : n == "C" ? 3 : 4;
            v.immagine = slot;
        } else if (n == "F_") {
            slot = prossimaF++;
            v.etichetta = true;
        } else if (n == "U") {
            slot = 0;
        } else if (n == "D") {
            slot = DGiu(modello) ? 3 : 1;
            v.immagine = slot == 3 ? 7 : 5;
        } else if (n == "L") {
            slot = 2, v.immagine = 6;
        } else if (n == "R") {
            slot = 3, v.immagine = 7;
        } else if (n == "E") {
            slot = 4, v.immagine = 8;
        } else if (n == "C") {
            slot = 5;
        }
        // Drops unknown names and function keys past the eighth, whose slot would be 14. They do
        // not advance j, so no gap is left.
        if (slot < 0 || slot > 13) continue;
        v.slot = slot;
        if (v.etichetta) {
            v.left = 40 + 1150 * j;
            v.didascalia = "F" + t.NomeTasto.substr(std::min<size_t>(2, t.NomeTasto.size()));
            v.leftPagina = v.left + 495;
        } else {
            // With function keys present, the second entry (j = 1) stands at 1070 + 1020 = 2090
            // and its page number at 2450.
            v.left = (funzioni && !qo719 ? 1070 : 40) + 1020 * j;
            v.leftPagina = v.left + 360;
        }
        v.pagina = Pagina1(t);
        r.push_back(v);
        ++j;
    }
    return r;
}

std::vector<VoceLink> LinkPaginaGrafica(const ModelloProgetto& p, int pagina) {
    std::vector<VoceLink> r;
    if (Ub(p.Lingue) < 1 || pagina < 1 || pagina > Ub(p.Lingue[1].Pagine)) return r;
    const auto& tasti = p.Lingue[1].Pagine[static_cast<size_t>(pagina)].PulsantiGrafici;
    for (size_t k = 1; k < tasti.size() && r.size() < 12; ++k) {
        if (!Link(tasti[k])) continue;
        VoceLink v;
        v.etichetta = true;
        // Counts the links found so far, so a fifth button that is the third link gets slot 2,
        // caption "K3" and left 2340.
        v.slot = static_cast<int>(r.size());
        v.left = 40 + 1150 * v.slot;
        v.didascalia = "K" + std::to_string(v.slot + 1);
        v.pagina = Pagina1(tasti[k]);
        v.leftPagina = v.left + 495;
        r.push_back(v);
    }
    return r;
}

}  // namespace parvela::progetto
