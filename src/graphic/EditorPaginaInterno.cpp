#include "graphic/EditorPaginaInterno.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "catalogue/FinestraAllarme.h"
#include "common/MessaggioRisorsa.h"
#include "common/Testo.h"
#include "graphic/CRect.h"
#include "graphic/FontTerminale.h"
#include "graphic/ListaImmagini.h"
#include "project/ModelloVuoto.h"

namespace parvela::grafico {

using progetto::Cella;
using progetto::Lingua;
using progetto::MenuGrafico;
using progetto::PulsanteGrafico;
using progetto::Redim;
using progetto::RedimPreserve;
using progetto::Ub;

namespace interno {

std::string Num(long v) { return std::to_string(v); }
// Held within 32 bits, so that the sums and cell multiples taken of it stay far inside a long.
long Intero(const std::string& s) { return comune::AInt32(comune::Val(s)); }
int32_t Arrotonda(double v) { return comune::AInt32(v); }

// The page of every language, grown to hold `pagina` where a language lacks it.
Pagina& PaginaDi(Lingua& l, int pagina, ListaPagine lp) {
    if (pagina >= static_cast<int>(Pagine(l, lp).size())) RedimPreserve(Pagine(l, lp), pagina);
    return Pagine(l, lp)[static_cast<size_t>(pagina)];
}


const Pagina* Pagina1(const ModelloProgetto& p, int pagina, ListaPagine lp) {
    if (Ub(p.Lingue) < 1) return nullptr;
    const auto& pagine = Pagine(p.Lingue[1], lp);
    if (pagina < 1 || pagina > Ub(pagine)) return nullptr;
    return &pagine[static_cast<size_t>(pagina)];
}

bool TipoIsto(const std::string& t) {
    return t == "V_ISTO" || t == "H_ISTO" || t == "GRAPH" || t == "GRAPH_GAUSS" || t == "GRAPH_XY" || t == "TACHI" ||
           t == "TACHI_2" || t == "SLIDE";
}

bool SeiTestuali(const std::string& t) {
    return t == "TEXT" || t == "VAR" || t == "KEYS" || t == "IMAGE" || t == "MENU" || t == "WINKEYGRID";
}

// Width of a text in display pixels: a proportional font's own widths on colour displays, cells otherwise.
int LarghezzaTesto(const std::string& testo, int font, int moltiplicatore, const ContestoEditor& c) {
    if (!c.Colori()) return static_cast<int>(testo.size()) * c.PixelPerColonna * moltiplicatore;
    return LarghezzaTestoDisplay(testo, font, moltiplicatore, "TEXT", c.PixelPerColonna);
}

// One language's record `f` of an object whose language-1 record is `f1`: the text sizing rule.
bool MisuraTesto(FunzioneGrafica& f, const FunzioneGrafica& f1, const std::string& testo, int cifraL, int cifraA,
                 const ContestoEditor& c) {
    if (f1.X.empty() || f1.Y.empty()) return false;
    f.X = f1.X;
    std::string t = testo;
    const long x = Intero(f.X);
    const double destro = c.area ? static_cast<double>(c.area->Right) / c.zoom + 1 : c.display.X_max + 1;
    while (!t.empty() && x + LarghezzaTesto(t, f.Font, cifraL, c) > destro) t.pop_back();
    f.Car = t;
    f.Attr = Num(LarghezzaTesto(t, f.Font, cifraL, c));
    // A proportional font's line is its own height; the rows of the size are the least a text takes.
    const long righe = static_cast<long>(c.PixelPerRiga) * cifraA;
    const long h = f.Font > 0 && c.Colori() ? std::max<long>(CaricaLarghezzeFont(std::to_string(f.Font), "TEXT"), righe) : righe;
    if (f.Y.empty()) f.Y = f1.Y;
    const double fondo = c.area ? static_cast<double>(c.area->Bottom) / c.zoom : c.display.Y_max;
    const long passo = c.Colori() ? 1 : std::max(1, c.PixelPerRiga);
    long y = Intero(f.Y);
    // Moved up by whole steps until it fits, a text taller than the room stopping at the top: the
    // steps counted at once, for a Y a file holds far below.
    if (y > 0 && y + h - 1 > fondo) y = std::max(0L, y - static_cast<long>(std::ceil((y + h - 1 - fondo) / passo)) * passo);
    f.Y = Num(y);
    f.Attr2 = Num(h);
    return t.size() < testo.size();
}

void MisuraTestoIncollato(FunzioneGrafica& f, const std::string& dimensione, const ContestoEditor& c) {
    const auto [cl, ca] = CifreDimensione(dimensione);
    f.Attr = Num(LarghezzaTesto(f.Car, f.Font, cl, c));
    const long righe = static_cast<long>(c.PixelPerRiga) * ca;
    f.Attr2 = Num(f.Font > 0 && c.Colori() ? std::max<long>(CaricaLarghezzeFont(std::to_string(f.Font), "TEXT"), righe) : righe);
}

void AvvisaTestoTagliato(const std::string& tenuto) {
    if (tenuto.empty()) comune::MessaggioRisorsa(kMsgTestoFuori, 0, platform::Stile::Exclamation);
    else comune::MessaggioRisorsa(kMsgTestoTagliato, 0, platform::Stile::Exclamation, "\n" + tenuto);
}

// A picture into an IMAGE record: its size rounded up to whole text cells, its image in the registry.
void ImmagineInOggetto(FunzioneGrafica& f1, progetto::Pixel img, std::vector<std::string>& registro, const ContestoEditor& c,
                       const DialoghiCreazione* d) {
    // A picture larger than the display is cut to it, placed new or replacing another.
    const int w = std::min(img.larghezza, c.display.X_max + 1), h = std::min(img.altezza, c.display.Y_max + 1);
    if (w != img.larghezza || h != img.altezza) {
        progetto::Pixel cut{w, h, {}};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) cut.rgb.push_back(img.rgb[static_cast<size_t>(y) * img.larghezza + x]);
        img = std::move(cut);
    }
    auto multiplo = [](int v, int passo) { return passo > 0 && v % passo ? (v / passo + 1) * passo : v; };
    f1.Car.clear();
    f1.Modo = "DEL";
    f1.Attr = Num(multiplo(img.larghezza, c.PixelPerColonna));
    f1.Attr2 = Num(multiplo(img.altezza, c.PixelPerRiga));
    const std::string s = d && d->Codifica ? d->Codifica(img, c.Colori()) : progetto::CreaStringaImmagine(img, c.Colori());
    f1.Attr3 = Num(progetto::TrovaIdImmagine(registro, s));
    // A picture string held in the object itself would win over the new number.
    f1.Map.clear();
    f1.Tipo = "IMAGE";
    // Wider or taller than the room right of or below its corner, it would run past the edge: it
    // moves in, as a pasted object does, so the whole picture is seen and shown.
    NelRecinto(f1, RecintoDi(c));
}

FunzioneGrafica* Oggetto(ModelloProgetto& p, int pagina, int oggetto, int lingua, ListaPagine lp) {
    if (lingua < 1 || lingua > Ub(p.Lingue) || pagina < 1) return nullptr;
    auto& pagine = Pagine(p.Lingue[static_cast<size_t>(lingua)], lp);
    if (pagina > Ub(pagine)) return nullptr;
    auto& oggetti = pagine[static_cast<size_t>(pagina)].FunzioniGrafiche;
    if (oggetto < 1 || oggetto > Ub(oggetti)) return nullptr;
    return &oggetti[static_cast<size_t>(oggetto)];
}

void Colori(FunzioneGrafica& f, const ContestoEditor& c) {
    f.Font = 0;
    if (c.Colori()) {
        f.ForeColor = Num(c.foreNuovi);
        f.BackColor = Num(c.backNuovi);
    } else {
        f.ForeColor = f.BackColor = "0";
    }
    f.ThirdColor = f.FourthColor = "0";
}

std::string ModoBanda(const Banda& b) {
    const bool inchiostro = b.colore == b.inchiostro;
    if (b.pieno) return inchiostro ? "DRAW_FILL" : "DEL_FILL";
    return inchiostro ? "DRAW" : "DEL";
}

// Snaps a display point through the canvas grid (not forced) and back to display pixels.
void AllineaPunto(FunzioneGrafica& f, const ContestoEditor& c) {
    float x = static_cast<float>(comune::Val(f.X) * c.zoom), y = static_cast<float>(comune::Val(f.Y) * c.zoom);
    AllineaAngoloDisplay(x, y, true, c.inGriglia, c.display, c.zoom);
    f.X = Num(Arrotonda(x) / c.zoom);
    f.Y = Num(Arrotonda(y) / c.zoom);
}

int AggiungiVariabile(ModelloProgetto& p, int pagina, ListaPagine lp) {
    const int m = Ub(PaginaDi(p.Lingue[1], pagina, lp).Celle) + 1;
    OgniLingua(p, pagina, lp, [&](int, Pagina& pg) { RedimPreserve(pg.Celle, m); });
    return m;
}

int ContaVar(const Pagina& pg) {
    int n = 0;
    for (int i = 1; i <= Ub(pg.FunzioniGrafiche); ++i) n += pg.FunzioniGrafiche[static_cast<size_t>(i)].Tipo == "VAR";
    return n;
}

// The page-variable numbers the objects 1..u of the page use. A gauge or slider written into the file
// by hand under its own kind word names its variable as a VAR object does: a paste that took its
// number would take over that gauge's variable, and a copy would trim the array below it.
std::set<long> NumeriUsati(const Pagina& pg, int u) {
    std::set<long> s;
    for (int i = 1; i <= u && i <= Ub(pg.FunzioniGrafiche); ++i) {
        const auto& f = pg.FunzioniGrafiche[static_cast<size_t>(i)];
        if (TipoConVariabile(f.Tipo)) s.insert(comune::ParteIntera(comune::Val(f.Map)));
    }
    return s;
}

// The smallest number above `dopo` that none of the page's earlier objects use. The search has no
// bound of its own: the gauges a file holds do not count towards the page's 32 variables, so a bound
// could be reached, and the set being finite ends it.
long NumeroLibero(const std::set<long>& usati, long dopo) {
    long v = dopo + 1;
    while (usati.count(v)) ++v;
    return v;
}

Recinto RecintoDi(const ContestoEditor& c) {
    if (!c.area) return {0, 0, c.display.X_max, c.display.Y_max, true};
    const catalogo::FinestraAllarme a = catalogo::AreaAllarmeDisplay(c.modello, c.display.X_max + 1, c.display.Y_max + 1,
                                                                     c.PixelPerColonna, c.PixelPerRiga);
    return {a.sinistra, a.alto, a.destra, a.basso, false};
}

std::pair<int32_t, int32_t> Fino(const FunzioneGrafica& f, const Recinto& d) {
    const std::string tipo = comune::Maiuscolo(f.Tipo);
    const bool linea = tipo == "LINE", cerchio = d.display && tipo == "CIRCLE";
    return {linea || cerchio ? d.destra : d.destra + 1, cerchio ? d.basso : d.basso + 1};
}

std::string NelRecinto(FunzioneGrafica& f, const Recinto& d) {
    CRect r;
    r.Carica(f, 1);
    const bool linea = comune::Maiuscolo(f.Tipo) == "LINE";
    const auto [finoX, finoY] = Fino(f, d);
    // A box of no size still takes its first pixel.
    auto spinta = [linea](int32_t a, int32_t b, int32_t inizio, int32_t fino) {
        const int32_t primo = std::min(a, b);
        if (primo < inizio) return inizio - primo;
        const int32_t fine = linea ? std::max(a, b) : std::max({a, b, primo + 1});
        return std::max(std::min(0, fino - fine), inizio - primo);
    };
    const int32_t dx = spinta(r.Left, r.Right, d.sinistra, finoX), dy = spinta(r.Top, r.Bottom, d.alto, finoY);
    if (dx == 0 && dy == 0) return {};
    const std::string prima = f.X + "," + f.Y;
    f.X = Num(Intero(f.X) + dx), f.Y = Num(Intero(f.Y) + dy);
    if (linea) f.Attr = Num(Intero(f.Attr) + dx), f.Attr2 = Num(Intero(f.Attr2) + dy);
    return f.Tipo + " " + prima + " -> " + f.X + "," + f.Y;
}

}  // namespace interno

}  // namespace parvela::grafico
