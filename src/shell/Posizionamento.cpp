/*
 * Turns a terminal's model line into the default arrangement of the editor windows, and works out
 * frames that keep windows within reach. The model line is first reduced to a one-letter group,
 * and both the layout and the choice of focused editor branch on that letter, so the two agree on
 * the display kind. The layouts are plain data in twips, with some coordinates given relative to
 * another window. The remaining functions are pure geometry on values passed in and returned, and
 * no state is kept between calls.
 */
#include "shell/Posizionamento.h"
#include "common/Testo.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace parvela::shell {
namespace {

// The whole line must equal the prefix plus one model, letter case included: "Model=DUX" matches
// "DUX", but "model=DUX" or a line with a trailing space does not.
bool In(const std::string& linea, std::initializer_list<const char*> modelli) {
    return std::any_of(modelli.begin(), modelli.end(), [&](const char* m) { return linea == std::string("Model=") + m; });
}

// The first list that holds the model decides. An empty or unlisted line ends in 'G', the group
// whose display kind comes from the caller's `display`. Moving a model between lists changes both
// its layout and the editor that takes the focus.
char Gruppo(const std::string& l) {
    if (In(l, {"NUA_680", "NUA_630", "NUE_630", "WYL_31", "WYL_33", "WYL_35", "WYL_37", "QO_660N", "NUE_780",
               "NUY_680", "NUA_780", "WYL_41", "WYL_41R", "WYL_41S", "WYL_41DS", "WYL_43", "NUA_681", "QO_660S",
               "QO_660M", "QO_660C", "QO_670", "WYL_41DR", "QO_745", "WYL_35D", "CIL_31D", "QO_674D", "NUA_681D",
               "QO_670M", "WYL_43D", "QO_734", "QO_670N", "QO_670O", "WYL_31D", "QO_683D", "QO_683M", "QO_683P",
               "QO_692P", "QO_691", "QO_692A", "QO_705", "QO_711R", "QO_711S", "QO_711Q", "WYL_45", "QO_719",
               "QO_716", "QO_722", "QO_683AD"}))
        return 'A';
    if (In(l, {"NUO_780", "NUY_780", "NUI_780"})) return 'B';
    if (In(l, {"NUI_2780"})) return 'C';
    if (In(l, {"HO_52", "HOV_52", "HOV_58", "QO_671", "QO_671M", "QO_671I", "QO_690B", "QO_690R", "QO_721",
               "QO_721R", "QO_735", "DUX"}))
        return 'D';
    if (In(l, {"HO_610", "HOV_610"})) return 'E';
    if (In(l, {"HOR_620", "HOR_620D", "BRE_610", "HOR_610", "QO_685", "QO_686", "HOR_610D", "QO_650D", "BRE_620",
               "BRE_610D", "BRE_640", "QO_686C", "BRE_760"}))
        return 'F';
    return 'G';
}

using R = RuoloFinestra;

Coordinata C(int t) { return Coordinata{t, {}, 0}; }
// `piu` is added to the other window's edge: Di(R::Pagine, 'B', 100) is 100 twips under the bottom
// of Pagine. The window referred to needs its row earlier in the same layout, so that its place is
// already set when this row is applied.
Coordinata Di(R finestra, char misura, int piu = 0) { return Coordinata{piu, finestra, misura}; }
RigaLayout N(R f, Coordinata l, Coordinata t) { return RigaLayout{f, false, l, t}; }
RigaLayout M(R f) { return RigaLayout{f, true, {}, {}}; }

// Both names stay in capitals because they are compared with text already passed through
// `Maiuscolo`.
const char* const kLayoutTesto = "TEXT";
const char* const kLayoutGrafico = "GRAPHIC";

}  // namespace

LayoutModello LayoutFinestreModello(const std::string& l, const std::string& display, const std::string& canOpen) {
    switch (Gruppo(l)) {
        case 'A': {
            // Extra twips between the top of Allarmi and the top of VariabiliPagina. Allarmi is at
            // 3800, so VariabiliPagina lands at 3800 by default, at 4600 for QO_670 and at 5900
            // for QO_719.
            int extra = 0;
            if (In(l, {"QO_670", "QO_670M", "QO_670N", "QO_670O", "QO_683AD", "QO_692P", "QO_692A", "QO_705",
                       "QO_711R", "QO_711S", "QO_711Q", "QO_722", "QO_691"}))
                extra = 800;
            if (In(l, {"QO_719"})) extra = 2100;
            return {kLayoutTesto,
                    {N(R::Pagine, C(In(l, {"CIL_31D", "QO_719"}) ? 1000 : 100), C(500)),
                     N(R::Allarmi, Di(R::Pagine, 'L'), C(3800)), N(R::Pulsanti, C(5250), Di(R::Pagine, 'T')),
                     N(R::VariabiliPagina, Di(R::Pulsanti, 'L'), Di(R::Allarmi, 'T', extra))}};
        }
        case 'B': {
            LayoutModello r{kLayoutTesto,
                            {N(R::Pagine, C(100), C(200)), N(R::Allarmi, Di(R::Pagine, 'L'), C(3000)),
                             N(R::Pulsanti, C(6500), Di(R::Pagine, 'T'))}};
            r.righe.push_back(In(l, {"NUI_780"}) ? M(R::VariabiliPagina) : N(R::VariabiliPagina, C(5300), C(4300)));
            return r;
        }
        case 'C':
            return {kLayoutTesto,
                    {N(R::Pagine, C(1000), C(200)), N(R::Pulsanti, C(2200), C(2650)), M(R::Allarmi),
                     M(R::VariabiliPagina)}};
        case 'D': {
            // The prefix is in capitals too, since the whole line is converted before the
            // comparison.
            const bool hov58 = comune::Maiuscolo(l) == "MODEL=HOV_58";
            LayoutModello r{kLayoutGrafico,
                            {N(R::Pagine, C(3800), C(1000)), N(R::Allarmi, C(3800), Di(R::Pagine, 'B', 100)),
                             N(R::Strumenti, C(100), C(1500)), N(R::Proprieta, C(9000), C(1500))}};
            r.righe.push_back(comune::Maiuscolo(canOpen) == "YES"
                                  ? N(R::Pulsanti, C(hov58 ? 3800 : 9000), C(hov58 ? 5000 : 4000))
                                  : M(R::Pulsanti));
            r.righe.push_back(M(R::VariabiliPagina));
            return r;
        }
        case 'E':
            return {kLayoutGrafico,
                    {N(R::Pagine, C(4000), C(100)), N(R::Strumenti, C(100), C(1500)),
                     N(R::Proprieta, C(9000), C(1500)), N(R::Pulsanti, C(In(l, {"HOV_610"}) ? 3930 : 3500), C(3000)),
                     M(R::Allarmi), M(R::VariabiliPagina)}};
        // This group has no row for Pulsanti, neither placed nor minimized, so code that walks the
        // rows must not expect one for every role.
        case 'F':
            return {kLayoutGrafico,
                    {N(R::Pagine, C(3400), C(350)), N(R::Strumenti, C(300), C(1500)),
                     N(R::Proprieta, C(9000), C(1500)), M(R::Allarmi), M(R::VariabiliPagina)}};
        default:
            if (comune::Maiuscolo(display) == kLayoutTesto)
                return {kLayoutTesto,
                        {N(R::Pagine, C(200), C(300)), N(R::Allarmi, C(3950), C(300)),
                         N(R::Pulsanti, C(7640), C(300)), N(R::VariabiliPagina, C(200), C(3000))}};
            // Any display other than "TEXT" gets this layout, an empty one included.
            return {kLayoutGrafico,
                    {N(R::Pagine, C(3400), C(350)), N(R::Strumenti, C(100), C(1500)),
                     N(R::Proprieta, C(9300), C(1500)), M(R::Allarmi), M(R::VariabiliPagina), M(R::Pulsanti)}};
    }
}

std::string DisplayEditorPrincipale(const std::string& l, const std::string& display) {
    switch (Gruppo(l)) {
        case 'A': case 'B': case 'C': return kLayoutTesto;
        case 'D': case 'E': case 'F': return kLayoutGrafico;
        // Unlike the layout, which falls back to the graphic one, an unknown display gives an
        // empty string here, so no editor takes the focus.
        default: {
            const std::string d = comune::Maiuscolo(display);
            return d == kLayoutTesto || d == kLayoutGrafico ? d : std::string();
        }
    }
}

PostoFinestra PosizionaFinestraFiglia(PostoFinestra f, int larghezzaFinestra, int altezzaFinestra, int larghezzaMain,
                                      int altezzaMain, int limiteSinistro, int limiteAlto) {
    // With a main width of 1000, a window 300 wide at 900 moves to 700. When the window is wider
    // than the room available, the outer `max` lets the left limit win and the right edge stays
    // outside.
    if (f.left < limiteSinistro) f.left = limiteSinistro;
    else if (f.left + larghezzaFinestra > larghezzaMain) f.left = std::max(limiteSinistro, larghezzaMain - larghezzaFinestra);
    if (f.top < limiteAlto || f.top >= altezzaMain) f.top = limiteAlto;
    else if (f.top + altezzaFinestra > altezzaMain) f.top = std::max(limiteAlto, altezzaMain - altezzaFinestra);
    return f;
}

namespace {

bool Coprono(const Riquadro& a, const Riquadro& b) {
    // The comparisons are strict, so frames that merely share an edge do not cover each other: one
    // ending at x = 100 and one starting there are both left alone.
    return a.x < b.x + b.larghezza && b.x < a.x + a.larghezza && a.y < b.y + b.altezza && b.y < a.y + a.altezza;
}

Riquadro DentroArea(Riquadro r, int larghezza, int altezza) {
    // The inner `max` keeps the upper bound from going below 0, because `std::clamp` is undefined
    // when its bounds are reversed. A frame larger than the area therefore ends at 0.
    r.x = std::clamp(r.x, 0, std::max(0, larghezza - r.larghezza));
    r.y = std::clamp(r.y, 0, std::max(0, altezza - r.altezza));
    return r;
}

}  // namespace

// Windows are settled in vector order, each one giving way to those before it. A fixed window is
// skipped but still counts as an obstacle for the windows that follow it, so its position in the
// vector matters.
std::vector<Riquadro> SenzaCoprirsi(std::vector<Riquadro> finestre, int larghezzaArea, int altezzaArea) {
    constexpr int kDistacco = 4;
    for (size_t i = 0; i < finestre.size(); ++i) {
        Riquadro& r = finestre[i];
        if (r.fisso) continue;
        r = DentroArea(r, larghezzaArea, altezzaArea);
        // Each move clears one window placed before; a few rounds settle any layout of a few windows.
        for (size_t giro = 0; giro < finestre.size() * 2; ++giro) {
            // The search stops before element i, so a window is never compared with itself or with
            // later ones, and reaching that end means nothing is covered.
            const auto coperta = std::find_if(finestre.begin(), finestre.begin() + long(i),
                                              [&](const Riquadro& b) { return Coprono(r, b); });
            if (coperta == finestre.begin() + long(i)) break;
            // Each candidate changes one coordinate and goes just past the covered window, so a
            // move always increases x or y and the window cannot swing back and forth.
            Riquadro destra = r, sotto = r;
            destra.x = coperta->x + coperta->larghezza + kDistacco;
            sotto.y = coperta->y + coperta->altezza + kDistacco;
            const bool entraDestra = destra.x + destra.larghezza <= larghezzaArea;
            const bool entraSotto = sotto.y + sotto.altezza <= altezzaArea;
            // The layout set it beside the other (further right than down) or under it: it keeps that.
            const bool accanto = r.x - coperta->x >= r.y - coperta->y;
            // In a 1000 by 600 area, a 300 by 200 window at (200, 50) covers one of the same size
            // at (0, 0). Its offset is larger to the right, and 304 + 300 fits, so it moves to
            // (304, 50).
            if (entraDestra && (accanto || !entraSotto)) r = destra;
            else if (entraSotto) r = sotto;
            else break;  // no room either way: it stays where the layout put it
        }
    }
    return finestre;
}

Riquadro DentroArea(Riquadro f, int larghezzaVoluta, int altezzaVoluta, int larghezzaMinima, int altezzaMinima,
                    int larghezzaArea, int altezzaArea) {
    // The least size is applied last and wins over the area: 900 wanted, 600 available and 700
    // least gives 700. The incoming width and height are overwritten.
    f.larghezza = std::max(std::min(larghezzaVoluta, larghezzaArea), larghezzaMinima);
    f.altezza = std::max(std::min(altezzaVoluta, altezzaArea), altezzaMinima);
    // This uses the size just computed, so it must come after it. A window 500 wide at x = 200 in
    // an area of 600 moves to 100, and one wider than the area goes to 0.
    f.x = std::clamp(f.x, 0, std::max(0, larghezzaArea - f.larghezza));
    f.y = std::clamp(f.y, 0, std::max(0, altezzaArea - f.altezza));
    return f;
}

}  // namespace parvela::shell
