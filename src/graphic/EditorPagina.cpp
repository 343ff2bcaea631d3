#include "graphic/EditorPagina.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "common/Testo.h"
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

namespace {

std::string Num(long v) { return std::to_string(v); }
long Intero(const std::string& s) { return static_cast<long>(ArrotondaPari(Val(s))); }
int32_t Arrotonda(double v) { return static_cast<int32_t>(ArrotondaPari(v)); }

// The page of every language, grown to hold `pagina` where a language lacks it.
Pagina& PaginaDi(Lingua& l, int pagina) {
    if (pagina >= static_cast<int>(l.Pagine.size())) RedimPreserve(l.Pagine, pagina);
    return l.Pagine[static_cast<size_t>(pagina)];
}

template <class F>
void OgniLingua(ModelloProgetto& p, int pagina, F f) {
    for (int l = 1; l <= Ub(p.Lingue); ++l) f(l, PaginaDi(p.Lingue[static_cast<size_t>(l)], pagina));
}

const Pagina* Pagina1(const ModelloProgetto& p, int pagina) {
    if (Ub(p.Lingue) < 1) return nullptr;
    const auto& pagine = p.Lingue[1].Pagine;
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
    if (font <= 0 || !c.Colori()) return static_cast<int>(testo.size()) * c.PixelPerColonna * moltiplicatore;
    CaricaLarghezzeFont(std::to_string(font), "TEXT");
    return CalcolaLarghezzaTesto(testo, font, moltiplicatore, "TEXT");
}

// One language's record `f` of an object whose language-1 record is `f1`: the text sizing rule.
void MisuraTesto(FunzioneGrafica& f, const FunzioneGrafica& f1, const std::string& testo, int cifraL, int cifraA,
                 const ContestoEditor& c) {
    if (f1.X.empty() || f1.Y.empty()) return;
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
    // A text taller than the room stops at the top.
    while (y > 0 && y + h - 1 > fondo) y = std::max(0L, y - passo);
    f.Y = Num(y);
    f.Attr2 = Num(h);
}

// A picture into an IMAGE record: its size rounded up to whole text cells, its image in the registry.
void ImmagineInOggetto(FunzioneGrafica& f1, const Pixel& img, std::vector<std::string>& registro, const ContestoEditor& c) {
    auto multiplo = [](int v, int passo) { return passo > 0 && v % passo ? (v / passo + 1) * passo : v; };
    f1.Car.clear();
    f1.Modo = "DEL";
    f1.Attr = Num(multiplo(img.larghezza, c.PixelPerColonna));
    f1.Attr2 = Num(multiplo(img.altezza, c.PixelPerRiga));
    f1.Attr3 = Num(TrovaIdImmagine(registro, CreaStringaImmagine(img, c.Colori())));
    f1.Tipo = "IMAGE";
}

FunzioneGrafica* Oggetto(ModelloProgetto& p, int pagina, int oggetto, int lingua) {
    if (lingua < 1 || lingua > Ub(p.Lingue) || pagina < 1) return nullptr;
    auto& pagine = p.Lingue[static_cast<size_t>(lingua)].Pagine;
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
    float x = static_cast<float>(Val(f.X) * c.zoom), y = static_cast<float>(Val(f.Y) * c.zoom);
    AllineaGrigliaDisplay(x, y, false, c.inGriglia, c.display, c.zoom);
    f.X = Num(Arrotonda(x) / c.zoom);
    f.Y = Num(Arrotonda(y) / c.zoom);
}

int AggiungiVariabile(ModelloProgetto& p, int pagina) {
    const int m = Ub(PaginaDi(p.Lingue[1], pagina).Celle) + 1;
    OgniLingua(p, pagina, [&](int, Pagina& pg) { RedimPreserve(pg.Celle, m); });
    return m;
}

int ContaVar(const Pagina& pg) {
    int n = 0;
    for (int i = 1; i <= Ub(pg.FunzioniGrafiche); ++i) n += pg.FunzioniGrafiche[static_cast<size_t>(i)].Tipo == "VAR";
    return n;
}

// The numbers the VAR objects 1..u of the page use.
std::set<long> NumeriUsati(const Pagina& pg, int u) {
    std::set<long> s;
    for (int i = 1; i <= u && i <= Ub(pg.FunzioniGrafiche); ++i) {
        const auto& f = pg.FunzioniGrafiche[static_cast<size_t>(i)];
        if (f.Tipo == "VAR") s.insert(static_cast<long>(Val(f.Map)));
    }
    return s;
}

// The smallest number above `dopo` that none of the page's earlier VAR objects use.
long NumeroLibero(const std::set<long>& usati, long dopo) {
    for (long v = dopo + 1; v <= dopo + 256; ++v)
        if (!usati.count(v)) return v;
    return dopo + 1;
}

}  // namespace

bool TipoEliminabile(const std::string& t) {
    static const char* tipi[] = {"VAR",  "RECTA",      "IMAGE", "TEXT",       "CIRCLE", "WINKEY", "KEYS",
                                 "LINE", "ROUNDRECTA", "MENU",  "WINKEYGRID", "TACHI",  "TACHI_2"};
    for (const char* x : tipi)
        if (t == x) return true;
    return false;
}

bool ModelloCorniceGriglia(const std::string& riga) {
    static const char* modelli[] = {"HOR_610",  "HOR_610D", "HOR_620", "BRE_620", "BRE_640", "BRE_760", "HOR_620D",
                                    "HOV_58",   "QO_671",   "QO_650D", "BRE_610D", "QO_690B", "QO_671M", "QO_685",
                                    "QO_686",   "QO_686C",  "QO_671I", "QO_690R", "QO_735",  "DUX"};
    for (const char* m : modelli)
        if (riga == std::string("Model=") + m) return true;
    return false;
}

int NumeroOggetti(const ModelloProgetto& p, int pagina) {
    const Pagina* pg = Pagina1(p, pagina);
    return pg ? Ub(pg->FunzioniGrafiche) : 0;
}

int AggiungiOggetto(ModelloProgetto& p, int pagina) {
    const int n = Ub(PaginaDi(p.Lingue[1], pagina).FunzioniGrafiche) + 1;
    OgniLingua(p, pagina, [&](int, Pagina& pg) { RedimPreserve(pg.FunzioniGrafiche, n); });
    return n;
}

void RimuoviOggetto(ModelloProgetto& p, int pagina, int indice) {
    const int n = NumeroOggetti(p, pagina);
    if (indice < 1 || indice > n) return;
    OgniLingua(p, pagina, [&](int, Pagina& pg) {
        auto& v = pg.FunzioniGrafiche;
        if (indice < static_cast<int>(v.size())) v.erase(v.begin() + indice);
        RedimPreserve(v, n - 1);
    });
}

std::string SegnapostoVariabile(const progetto::Variabile& v, bool segno) {
    std::string s(static_cast<size_t>(std::max<int>(0, v.cifreVar)), 'V');
    if (v.puntoVar > 0) s += "." + std::string(static_cast<size_t>(v.puntoVar), 'V');
    if (segno && (v.tipoVar == "INT" || v.tipoVar == "INT_0")) s = "+" + s;
    return s;
}

std::string TipoVariabileOggetto(const Pagina& l1, const FunzioneGrafica& f) {
    if (f.Tipo != "VAR") return {};
    const long m = static_cast<long>(Val(f.Map));
    if (m < 1 || m > Ub(l1.Celle)) return {};
    return Maiuscolo(l1.Celle[static_cast<size_t>(m)].Var->tipoVar);
}

int TrovaOggetto(const Pagina& l1, double x, double y, int zoom, bool& crescente, CRect& r) {
    const int n = Ub(l1.FunzioniGrafiche);
    const bool su = crescente;
    crescente = !crescente;
    for (int k = 0; k < n; ++k) {
        const int i = su ? k + 1 : n - k;
        const FunzioneGrafica& f = l1.FunzioniGrafiche[static_cast<size_t>(i)];
        CRect c;
        c.Carica(f, zoom);
        bool colpito = false;
        const std::string& t = f.Tipo;
        if (t == "RECTA" || t == "ROUNDRECTA" || t == "WINKEY" || t == "CIRCLE")
            colpito = (f.Modo == "DRAW" || f.Modo == "DEL") ? c.PtBordoRect(x, y) : c.PtInRect(x, y);
        else if (t == "IMAGE" || t == "TEXT" || t == "VAR" || t == "KEYS" || t == "MENU" || t == "WINKEYGRID" ||
                 t == "TACHI" || t == "TACHI_2")
            colpito = c.PtInRect(x, y);
        else if (t == "LINE")
            colpito = c.PtInLine(x, y);
        if (colpito) {
            r = c;
            return i;
        }
    }
    return 0;
}

bool StrumentoTestoUnitario(int s) {
    return s == Strumento::IstoOrizzontale || s == Strumento::IstoVerticale || s == Strumento::Grafico ||
           s == Strumento::Menu || s == Strumento::Tachimetro || s == Strumento::Slide || s == Strumento::Tachimetro2;
}

bool StrumentoAllinea(int s) { return s == Strumento::Testo || (s >= Strumento::Cornice && s <= Strumento::Tachimetro2); }

bool TipoConVariabile(const std::string& tipo) {
    return tipo == "VAR" || tipo == "TACHI" || tipo == "TACHI_2" || tipo == "SLIDE";
}

void AggiornaOggettoVariabile(ModelloProgetto& p, int pagina, int oggetto, const ContestoEditor& c) {
    if (oggetto < 1 || oggetto > NumeroOggetti(p, pagina)) return;
    Pagina& pg1 = p.Lingue[1].Pagine[static_cast<size_t>(pagina)];
    FunzioneGrafica& f1 = pg1.FunzioniGrafiche[static_cast<size_t>(oggetto)];
    const long m = Intero(f1.Map);
    if (m < 1 || m > Ub(pg1.Celle)) return;
    const progetto::Variabile& v = pg1.Celle[static_cast<size_t>(m)].Var;
    const std::string tipo = Maiuscolo(v.tipoVar);
    // Bars, graphs and gauges keep their size; only the placeholder follows the variable.
    if (TipoIsto(tipo)) {
        f1.Car = SegnapostoVariabile(v, false);
        return;
    }
    f1.Car = SegnapostoVariabile(v, true);
    if (tipo == "OBJ" || tipo == "BIT_OBJ") return;
    const std::string car = f1.Car, dim = f1.Attr3;
    for (int l = 1; l <= Ub(p.Lingue); ++l) RidimensionaTestoGrafico(p, pagina, oggetto, l, car, dim, c);
}

std::pair<int, int> CifreDimensione(const std::string& d) {
    const int cl = d.size() > 1 ? std::clamp(d[1] - '0', 1, 4) : 1;
    const int ca = d.size() > 2 ? std::clamp(d[2] - '0', 1, 4) : 1;
    return {cl, ca};
}

void RidimensionaTestoGrafico(ModelloProgetto& p, int pagina, int oggetto, int lingua, const std::string& testo,
                              const std::string& dimensione, const ContestoEditor& c) {
    FunzioneGrafica* f = Oggetto(p, pagina, oggetto, lingua);
    const FunzioneGrafica* f1 = Oggetto(p, pagina, oggetto, 1);
    if (!f || !f1) return;
    const auto [cl, ca] = CifreDimensione(dimensione);
    MisuraTesto(*f, *f1, testo, cl, ca, c);
}

DatiInput InputOggettoTesto(ModelloProgetto& p, int pagina, int oggetto, int lingua, const ContestoEditor& c) {
    DatiInput d;
    FunzioneGrafica* f = Oggetto(p, pagina, oggetto, lingua);
    const FunzioneGrafica* f1 = Oggetto(p, pagina, oggetto, 1);
    if (!f || !f1) return d;
    d.testoIniziale = f->Car;
    d.dimensione = f1->Attr3;
    if (c.Colori()) {
        if (f->ThirdColor.empty()) f->ThirdColor = "0";
        if (f->FourthColor.empty()) f->FourthColor = "0";
        d.colori = {static_cast<int32_t>(Intero(f->ForeColor)), static_cast<int32_t>(Intero(f->BackColor)),
                    static_cast<int32_t>(Intero(f->ThirdColor)), static_cast<int32_t>(Intero(f->FourthColor))};
        d.font = f->Font;
    }
    return d;
}

bool FormaSenzaDialogo(const std::string& tipo) {
    static const char* const kForme[] = {"LINE", "RECTA", "CIRCLE", "ROUNDRECTA", "WINKEY", "WINKEYGRID"};
    return std::any_of(std::begin(kForme), std::end(kForme), [&](const char* t) { return tipo == t; });
}

bool ColoriVuotiAZero(ModelloProgetto& p, int pagina, int oggetto, const ContestoEditor& c) {
    if (!c.Colori() || Ub(p.Lingue) < 1) return false;
    auto& pagine = p.Lingue[1].Pagine;
    if (pagina < 1 || pagina > Ub(pagine) || oggetto < 1 || oggetto > Ub(pagine[size_t(pagina)].FunzioniGrafiche)) return false;
    FunzioneGrafica& f = pagine[size_t(pagina)].FunzioniGrafiche[size_t(oggetto)];
    if (!FormaSenzaDialogo(f.Tipo)) return false;
    bool cambiato = false;
    for (std::string* colore : {&f.ThirdColor, &f.FourthColor})
        if (colore->empty()) *colore = "0", cambiato = true;
    return cambiato;
}

bool ApplicaInputTesto(ModelloProgetto& p, int pagina, int oggetto, int lingua, const DatiInput& d,
                       const ContestoEditor& c) {
    FunzioneGrafica* f = Oggetto(p, pagina, oggetto, lingua);
    FunzioneGrafica* f1 = Oggetto(p, pagina, oggetto, 1);
    // The dialog refuses an empty text: an empty answer can only be a bad caller.
    if (!f || !f1 || d.testoRisultato.empty()) return false;
    const bool coloriCambiati = c.Colori() && (Intero(f->ForeColor) != d.colori[0] || Intero(f->BackColor) != d.colori[1] ||
                                               Intero(f->ThirdColor) != d.colori[2] || f->Font != d.font);
    if (!coloriCambiati && d.dimensione == f1->Attr3 && d.testoRisultato == f->Car) return false;
    f->Car = d.testoRisultato;
    if (c.Colori()) {
        f->ForeColor = Num(d.colori[0]);
        f->BackColor = Num(d.colori[1]);
        f->ThirdColor = Num(d.colori[2]);
        f->Font = static_cast<int16_t>(d.font);
    }
    if (!d.dimensione.empty()) f1->Attr3 = d.dimensione;
    const std::string dim = f1->Attr3;
    for (int l = 1; l <= Ub(p.Lingue); ++l)
        if (FunzioneGrafica* fl = Oggetto(p, pagina, oggetto, l)) RidimensionaTestoGrafico(p, pagina, oggetto, l, fl->Car, dim, c);
    return true;
}

void SostituisciImmagine(ModelloProgetto& p, int pagina, int oggetto, const Pixel& immagine, const ContestoEditor& c) {
    FunzioneGrafica* f1 = Oggetto(p, pagina, oggetto, 1);
    if (!f1 || immagine.larghezza <= 0 || immagine.altezza <= 0) return;
    ImmagineInOggetto(*f1, immagine, p.RegistroImmagini, c);
}

// ---- Multiple selection ----

RettangoloShape RegolaDimensioneShape(double xs, double ys, double x, double y, int zoom) {
    RettangoloShape r;
    r.left = x > xs ? xs : x;
    r.width = x > xs ? x - xs : xs - x;
    r.top = y > ys ? ys : y;
    r.height = y > ys ? y - ys : ys - y;
    r.width += zoom - 1;
    r.height += zoom - 1;
    return r;
}

std::vector<int> MultiSelezione(const Pagina& l1, const RettangoloShape& b, int zoom) {
    std::vector<int> scelti;
    for (int i = 1; i <= Ub(l1.FunzioniGrafiche); ++i) {
        const FunzioneGrafica& f = l1.FunzioniGrafiche[static_cast<size_t>(i)];
        const std::string& t = f.Tipo;
        const bool linea = t == "LINE";
        const bool area = t == "RECTA" || t == "IMAGE" || t == "TEXT" || t == "VAR" || t == "WINKEY" || t == "KEYS" ||
                          t == "ROUNDRECTA" || t == "MENU" || t == "WINKEYGRID" || t == "TACHI" || t == "TACHI_2" ||
                          t == "CIRCLE";
        if (!linea && !area) continue;
        CRect r;
        r.Carica(f, zoom);
        bool tocca = false;
        for (double a = 1; a <= b.width && !tocca; a += 10)
            for (double h = 1; h <= b.height && !tocca; h += 10) {
                const double x = b.left + a, y = b.top + h;
                tocca = linea ? r.PtInLine(x, y) : r.PtInRect(x, y);
            }
        if (tocca) scelti.push_back(i);
    }
    return scelti;
}

std::vector<std::pair<double, double>> PosizioniQuadrati(double L, double T, double W, double H, int zoom) {
    const double h = 3.0 * zoom / 2;
    const double sx = L - h + 0.5, mx = L + W / 2 - h, dx = L + W - h - 0.5;
    const double ay = T - h + 0.5, my = T + H / 2 - h, by = T + H - h - 0.5;
    return {{sx, ay}, {mx, ay}, {dx, ay}, {dx, my}, {dx, by}, {mx, by}, {sx, by}, {sx, my}};
}

std::vector<std::pair<double, double>> PosizioniMarcatori(const FunzioneGrafica& f, int zoom) {
    const double L = Val(f.X) * zoom, T = Val(f.Y) * zoom;
    double W = Val(f.Attr) * zoom, H = Val(f.Attr2) * zoom;
    if (f.Tipo == "LINE") {
        W -= L;
        H -= T;
    } else if (f.Tipo == "CIRCLE") {
        H = W;
    }
    return PosizioniQuadrati(L, T, W, H, zoom);
}

// ---- String objects ----

namespace {

template <class Voce>
int TrovaVoceStringa(const ModelloProgetto& p, int pagina, int n, const std::vector<Voce>& voci) {
    const Pagina* pg = Pagina1(p, pagina);
    if (!pg || n < 1 || n > Ub(pg->Celle)) return 0;
    const progetto::Variabile& v = pg->Celle[static_cast<size_t>(n)].Var;
    const std::string plc = v.indPlc == 0 ? "None" : std::to_string(v.indPlc);
    for (int i = 1; i <= Ub(voci); ++i) {
        const Voce& e = voci[static_cast<size_t>(i)];
        const std::string plcVoce = e.IndPlc.empty() ? "None" : e.IndPlc;
        if (CodaNomeVar(e.NomeVar) == v.idVariabile && e.Com == v.valCom && (plcVoce == "0" || plcVoce == plc)) return i;
    }
    return 0;
}

}  // namespace

int TrovaIdArrayObj(const ModelloProgetto& p, int pagina, int n) {
    return Ub(p.Lingue) < 1 ? 0 : TrovaVoceStringa(p, pagina, n, p.Lingue[1].ObjStringhe);
}

int TrovaIdArrayBitObj(const ModelloProgetto& p, int pagina, int n) {
    return Ub(p.Lingue) < 1 ? 0 : TrovaVoceStringa(p, pagina, n, p.Lingue[1].ObjBitStringhe);
}

int CreaLinea(ModelloProgetto& p, int pagina, double x1, double y1, double x2, double y2, bool inchiostro,
              const ContestoEditor& c) {
    const int n = AggiungiOggetto(p, pagina);
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    auto div = [&](double v) { return static_cast<long>(std::floor(ArrotondaPari(v) / c.zoom)); };
    FunzioneGrafica& f = p.Lingue[1].Pagine[static_cast<size_t>(pagina)].FunzioniGrafiche[static_cast<size_t>(n)];
    f.Tipo = "LINE";
    f.X = Num(std::max(0L, div(x1)));
    f.Y = Num(std::max(0L, div(y1)));
    f.Attr = Num(std::min<long>(div(x2), c.display.X_max));
    f.Attr2 = Num(std::min<long>(div(y2), c.display.Y_max + 1));
    f.Modo = inchiostro ? "DRAW" : "DEL";
    Colori(f, c);
    return n;
}

int CreaOggetto(ModelloProgetto& p, int pagina, int strumento, const Banda& b, const ContestoEditor& c,
                const DialoghiCreazione& d) {
    if (b.width <= 1 && b.height <= 1) return 0;
    if (b.left < 0 || b.top < 0) return 0;
    if (strumento < Strumento::Testo || strumento == Strumento::Linea || strumento == Strumento::Poligono) return 0;
    const int n = AggiungiOggetto(p, pagina);
    auto oggetto = [&](int l) -> FunzioneGrafica& {
        return p.Lingue[static_cast<size_t>(l)].Pagine[static_cast<size_t>(pagina)].FunzioniGrafiche[static_cast<size_t>(n)];
    };
    FunzioneGrafica& f1 = oggetto(1);
    auto div = [&](double v) { return Num(Arrotonda(v) / c.zoom); };
    f1.X = div(b.left);
    f1.Y = div(b.top);
    f1.Attr = div(b.width);
    f1.Attr2 = div(b.height);
    for (int l = 1; l <= Ub(p.Lingue); ++l) Colori(oggetto(l), c);
    bool togli = false;
    const int L = c.fattoreLarghezza, A = c.fattoreAltezza;

    switch (strumento) {
    case Strumento::Testo: {
        for (int l = 2; l <= Ub(p.Lingue); ++l) {
            auto& f = oggetto(l);
            f.X = f1.X, f.Y = f1.Y, f.Attr = f1.Attr, f.Attr2 = f1.Attr2;
        }
        DatiInput dati;
        dati.dimensione = "D" + Num(L) + Num(A);
        dati.colori = {c.foreNuovi, c.backNuovi, 0, 0};
        if (d.Testo) d.Testo(dati);
        if (dati.testoRisultato.empty()) {
            togli = true;
            break;
        }
        const auto [cl, ca] = CifreDimensione(dati.dimensione);
        const std::string dim = "D" + Num(cl) + Num(ca);
        // The colours and font chosen in the dialog come first: the font decides the size.
        for (int l = 1; l <= Ub(p.Lingue); ++l) {
            auto& f = oggetto(l);
            if (c.Colori()) {
                f.ForeColor = Num(dati.colori[0]);
                f.BackColor = Num(dati.colori[1]);
                f.ThirdColor = Num(dati.colori[2]);
                f.Font = static_cast<int16_t>(dati.font);
            }
            MisuraTesto(f, f1, dati.testoRisultato, cl, ca, c);
        }
        if (f1.Car.empty()) {
            togli = true;
            break;
        }
        for (int l = 1; l <= Ub(p.Lingue); ++l) {
            auto& f = oggetto(l);
            f.Attr3 = dim;
            f.Modo = "DRAW";
            f.Tipo = "TEXT";
        }
        break;
    }
    case Strumento::Rettangolo:
    case Strumento::RettangoloPieno:
    case Strumento::Arrotondato:
    case Strumento::ArrotondatoPieno:
        f1.Tipo = strumento <= Strumento::RettangoloPieno ? "RECTA" : "ROUNDRECTA";
        f1.Modo = ModoBanda(b);
        break;
    case Strumento::Cerchio:
    case Strumento::CerchioPieno: {
        f1.Tipo = "CIRCLE";
        f1.Modo = ModoBanda(b);
        const double lato = std::min(b.width, b.height);
        f1.Attr = TestoGenerale(ArrotondaPari(lato) / c.zoom, 15);
        f1.Attr2 = "255";
        break;
    }
    case Strumento::Cornice:
        f1.Tipo = ModelloCorniceGriglia(c.modello) ? "WINKEYGRID" : "WINKEY";
        f1.Modo = ModoBanda(b);
        break;
    case Strumento::Variabile: {
        AllineaPunto(f1, c);
        const int m = AggiungiVariabile(p, pagina);
        if (!d.Variabile || !d.Variabile(p, pagina, m, {})) {
            togli = true;
            break;
        }
        auto& pg1 = p.Lingue[1].Pagine[static_cast<size_t>(pagina)];
        auto& v = pg1.Celle[static_cast<size_t>(m)].Var.Modifica();
        auto& f = oggetto(1);
        f.Map = Num(m);
        f.Car = SegnapostoVariabile(v, true);
        const auto [cl, ca] = CifreDimensione(v.varDim);
        std::string dim = "D11";
        const std::string tipo = Maiuscolo(v.tipoVar);
        if (tipo != "OBJ" && tipo != "BIT_OBJ") {
            const std::string car = f.Car;
            for (int l = 1; l <= Ub(p.Lingue); ++l) MisuraTesto(oggetto(l), f, car, cl, ca, c);
            dim = "D" + Num(cl) + Num(ca);
        }
        f.Attr3 = dim;
        v.varDim = dim;
        f.Modo = "DRAW";
        f.Tipo = "VAR";
        for (int l = 2; l <= Ub(p.Lingue); ++l) {
            oggetto(l).Attr = f.Attr;
            oggetto(l).Attr2 = f.Attr2;
            oggetto(l).Car = f.Car;
        }
        break;
    }
    case Strumento::IstoOrizzontale:
    case Strumento::IstoVerticale:
    case Strumento::Grafico:
    case Strumento::Tachimetro:
    case Strumento::Slide:
    case Strumento::Tachimetro2: {
        static const char* tipi[] = {"H_ISTO", "V_ISTO", "GRAPH", "", "", "TACHI", "SLIDE", "TACHI_2"};
        const std::string tag = tipi[strumento - Strumento::IstoOrizzontale];
        const int m = AggiungiVariabile(p, pagina);
        const bool ok = d.Variabile && d.Variabile(p, pagina, m, tag);
        auto& pg1 = p.Lingue[1].Pagine[static_cast<size_t>(pagina)];
        auto& v = pg1.Celle[static_cast<size_t>(m)].Var.Modifica();
        auto& f = oggetto(1);
        f.Map = Num(m);
        f.Car = SegnapostoVariabile(v, false);
        const std::string dim = "D" + Num(L) + Num(A);
        if (Val(f.Attr) <= c.PixelPerColonna * L) f.Attr = Num(c.PixelPerColonna * L);
        if (Val(f.Attr2) <= c.PixelPerRiga * A) f.Attr2 = Num(c.PixelPerRiga * A);
        f.Attr3 = dim;
        v.varDim = dim;
        f.Modo = "DRAW";
        f.Tipo = "VAR";
        togli = !ok;
        break;
    }
    case Strumento::Pulsante: {
        AllineaPunto(f1, c);
        f1.Tipo = "KEYS";
        f1.Attr3 = Num(c.formaPulsante);
        f1.Modo = c.Colori() ? "DRAW" : (b.colore == b.inchiostro ? "DRAW" : "DEL");
        const int k = Ub(p.Lingue[1].Pagine[static_cast<size_t>(pagina)].PulsantiGrafici) + 1;
        f1.Map = Num(k);
        OgniLingua(p, pagina, [&](int, Pagina& pg) { RedimPreserve(pg.PulsantiGrafici, k); });
        if (d.Pulsante) d.Pulsante(p, pagina, k);
        break;
    }
    case Strumento::Immagine: {
        Pixel img;
        if (!d.Immagine || !d.Immagine(img) || img.larghezza <= 0 || img.altezza <= 0) {
            togli = true;
            break;
        }
        // A picture larger than the display is cut to it.
        const int w = std::min(img.larghezza, c.display.X_max + 1), h = std::min(img.altezza, c.display.Y_max + 1);
        if (w != img.larghezza || h != img.altezza) {
            Pixel cut{w, h, {}};
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) cut.rgb.push_back(img.rgb[static_cast<size_t>(y) * img.larghezza + x]);
            img = std::move(cut);
        }
        ImmagineInOggetto(f1, img, p.RegistroImmagini, c);
        break;
    }
    case Strumento::Menu: {
        const int m = Ub(p.Lingue[1].Pagine[static_cast<size_t>(pagina)].MenuGrafici) + 1;
        OgniLingua(p, pagina, [&](int, Pagina& pg) { RedimPreserve(pg.MenuGrafici, m); });
        if (!d.Menu || !d.Menu(p, pagina, m)) {
            OgniLingua(p, pagina, [&](int, Pagina& pg) { Redim(pg.MenuGrafici, 0); });
            togli = true;
            break;
        }
        auto& f = oggetto(1);
        f.Map = Num(m);
        f.Car.clear();
        if (Val(f.Attr2) <= c.PixelPerRiga * A) f.Attr2 = Num(c.PixelPerRiga * A);
        f.Attr3.clear();
        f.Modo = "DRAW";
        f.Tipo = "MENU";
        break;
    }
    default: togli = true; break;
    }
    if (togli) {
        RimuoviOggetto(p, pagina, n);
        return 0;
    }
    return n;
}

// ---- Drag and resize ----

bool ManigliaRidimensiona(const Pagina& l1, const FunzioneGrafica& f, int maniglia) {
    if (maniglia < 0 || maniglia > 7) return false;
    const std::string& t = f.Tipo;
    if (t == "LINE") return maniglia == 0 || maniglia == 4;
    if (t == "IMAGE" || t == "TEXT" || t == "MENU") return false;
    const bool basso = maniglia >= 3 && maniglia <= 5;
    if (t == "VAR") return TipoIsto(TipoVariabileOggetto(l1, f)) && basso;
    if (t == "KEYS" || t == "WINKEYGRID") return basso;
    return true;
}

std::vector<int> ManigliaVisibili(const FunzioneGrafica& f) {
    if (f.Tipo == "LINE") return {0, 4};
    return {0, 1, 2, 3, 4, 5, 6, 7};
}

std::vector<std::pair<double, double>> PosizioniManiglie(const CRect& r, int zoom) {
    return PosizioniQuadrati(r.Left, r.Top, r.Width(), r.Height(), zoom);
}

int ManigliaInPunto(const FunzioneGrafica& f, int zoom, double x, double y) {
    CRect r;
    r.Carica(f, zoom);
    const auto pos = PosizioniManiglie(r, zoom);
    const double lato = 3.0 * zoom;
    for (int m : ManigliaVisibili(f)) {
        const auto [l, t] = pos[static_cast<size_t>(m)];
        if (x >= l && x < l + lato && y >= t && y < t + lato) return m;
    }
    return -1;
}

void Trascinamento::IniziaSposta(const Pagina& l1, int oggetto, const CRect& r0, double x, double y,
                                 const ContestoEditor& c) {
    const FunzioneGrafica& f = l1.FunzioniGrafiche[static_cast<size_t>(oggetto)];
    oggetto_ = oggetto;
    tipo_ = f.Tipo;
    tipoVar_ = TipoVariabileOggetto(l1, f);
    font_ = f.Font;
    c_ = c;
    r = r0;
    const int32_t x0 = Arrotonda(x), y0 = Arrotonda(y);
    // The canvas is X_max * zoom + 1 by Y_max * zoom + 1 pixels: the pointer is kept where the whole
    // rectangle stays on it.
    const int32_t W = c.display.X_max * c.zoom + 1, H = c.display.Y_max * c.zoom + 1;
    int32_t margineDestro, margineBasso, margineAlto;
    if (tipo_ == "LINE") {
        margineDestro = r.Right - x0;
        margineBasso = std::max(r.Top, r.Bottom) - y0;
        margineAlto = y0 - std::min(r.Top, r.Bottom);
        limiteDestro_ = W - 1 - margineDestro;
        limiteBasso_ = H - margineBasso;
    } else {
        margineDestro = r.Right - x0 - 1;
        margineBasso = r.Bottom - y0 - 1;
        margineAlto = y0 - r.Top;
        limiteDestro_ = W - 1 - margineDestro;
        limiteBasso_ = H - margineBasso - 2;
    }
    presaX_ = x0 - r.Left;
    presaY_ = y0 - r.Top;
    minX_ = presaX_;
    minY_ = margineAlto;
    if (c.area) {  // the whole rectangle stays inside the area
        minX_ += c.area->Left;
        minY_ += c.area->Top;
        limiteDestro_ = c.area->Right - margineDestro;
        limiteBasso_ = c.area->Bottom - margineBasso;
    }
    modo = ModoTrascinamento::Sposta;
    Contorno();
}

bool Trascinamento::IniziaRidimensiona(const Pagina& l1, int oggetto, int m, const ContestoEditor& c) {
    if (oggetto < 1 || oggetto > Ub(l1.FunzioniGrafiche)) return false;
    const FunzioneGrafica& f = l1.FunzioniGrafiche[static_cast<size_t>(oggetto)];
    if (!ManigliaRidimensiona(l1, f, m)) return false;
    oggetto_ = oggetto;
    tipo_ = f.Tipo;
    tipoVar_ = TipoVariabileOggetto(l1, f);
    font_ = f.Font;
    c_ = c;
    r.Carica(f, c.zoom);
    maniglia = m;
    modo = ModoTrascinamento::Ridimensiona;
    Contorno();
    return true;
}

void Trascinamento::Muovi(double xd, double yd) {
    if (modo == ModoTrascinamento::Nessuno) return;
    int32_t x = Arrotonda(xd), y = Arrotonda(yd);
    Contorno();
    if (modo == ModoTrascinamento::Sposta) {
        // The confined pointer.
        x = std::clamp(x, minX_, std::max(minX_, limiteDestro_));
        y = std::clamp(y, minY_, std::max(minY_, limiteBasso_));
        const int32_t w = r.Right - r.Left, h = r.Bottom - r.Top;
        r.Left = std::max(0, x - presaX_);
        r.Top = std::max(0, y - presaY_);
        r.Right = r.Left + w;
        r.Bottom = r.Top + h;
    } else {
        switch (maniglia) {
        case 0: r.Left = x, r.Top = y; break;
        case 1: r.Top = y; break;
        case 2: r.Right = x, r.Top = y; break;
        case 3: r.Right = x; break;
        case 4: r.Right = x, r.Bottom = y; break;
        case 5: r.Bottom = y; break;
        case 6: r.Left = x, r.Bottom = y; break;
        case 7: r.Left = x; break;
        default: break;
        }
    }
    Contorno();
}

CRect Trascinamento::Contorno() const {
    auto& self = const_cast<Trascinamento&>(*this);
    CRect& q = self.r;
    if (!SeiTestuali(tipo_)) return q;
    const int z = c_.zoom;
    if (q.Right - q.Left < c_.PixelPerColonna * z) q.Right = q.Left + c_.PixelPerColonna * z;
    if (q.Bottom - q.Top < c_.PixelPerRiga * z) q.Bottom = q.Top + c_.PixelPerRiga * z;
    float x = static_cast<float>(q.Left), y = static_cast<float>(q.Top);
    float w = static_cast<float>(q.Right - q.Left), h = static_cast<float>(q.Bottom - q.Top);
    AllineaGrigliaDisplay(x, y, false, c_.inGriglia, c_.display, z);
    const bool colori = c_.Colori();
    bool nessuna = false, forza = false;
    if ((tipo_ == "TEXT" || tipo_ == "MENU") && font_ > 0 && colori) nessuna = true;
    if (tipo_ == "VAR") {
        if (TipoIsto(tipoVar_)) forza = true;
        else if (tipoVar_ == "OBJ" || tipoVar_ == "BIT_OBJ") nessuna = true;
        else if (font_ > 0 && colori) nessuna = true;
    }
    if (!nessuna) AllineaGrigliaDisplay(w, h, forza, c_.inGriglia, c_.display, z);
    q.Left = Arrotonda(x);
    q.Top = Arrotonda(y);
    q.Right = q.Left + Arrotonda(w);
    q.Bottom = q.Top + Arrotonda(h);
    return q;
}

void Trascinamento::Termina(ModelloProgetto& p, int pagina) {
    if (modo == ModoTrascinamento::Nessuno) return;
    Contorno();
    auto& pg = PaginaDi(p.Lingue[1], pagina);
    if (oggetto_ >= 1 && oggetto_ <= Ub(pg.FunzioniGrafiche))
        r.Salva(pg.FunzioniGrafiche[static_cast<size_t>(oggetto_)], c_.zoom, c_.Misure(), &pg.Celle, true);
    modo = ModoTrascinamento::Nessuno;
}

// ---- Delete ----

void PuliziaPulsantiGraph(ModelloProgetto& p) {
    if (Ub(p.Lingue) < 1) return;
    for (int pg = 1; pg <= Ub(p.Lingue[1].Pagine); ++pg) {
        int t = Ub(p.Lingue[1].Pagine[static_cast<size_t>(pg)].PulsantiGrafici);
        for (int k = t; k >= 1; --k) {
            const auto& oggetti = p.Lingue[1].Pagine[static_cast<size_t>(pg)].FunzioniGrafiche;
            bool usato = false;
            for (int i = 1; i <= Ub(oggetti) && !usato; ++i) {
                const auto& f = oggetti[static_cast<size_t>(i)];
                usato = Maiuscolo(f.Tipo) == "KEYS" && static_cast<long>(Val(f.Map)) == k;
            }
            if (usato) continue;
            OgniLingua(p, pg, [&](int, Pagina& pag) {
                auto& tasti = pag.PulsantiGrafici;
                if (k < static_cast<int>(tasti.size())) tasti.erase(tasti.begin() + k);
                for (auto& f : pag.FunzioniGrafiche)
                    if (Maiuscolo(f.Tipo) == "KEYS" && static_cast<long>(Val(f.Map)) > k)
                        f.Map = Num(static_cast<long>(Val(f.Map)) - 1);
                RedimPreserve(tasti, t - 1);
            });
            --t;
        }
    }
}

void CancellaOggetto(ModelloProgetto& p, int pagina, int indice, bool touch) {
    const int n = NumeroOggetti(p, pagina);
    if (indice < 1 || indice > n) return;
    const std::string tipo = p.Lingue[1].Pagine[static_cast<size_t>(pagina)].FunzioniGrafiche[static_cast<size_t>(indice)].Tipo;
    if (tipo == "MENU") OgniLingua(p, pagina, [&](int, Pagina& pg) { Redim(pg.MenuGrafici, 0); });
    if (TipoEliminabile(tipo)) RimuoviOggetto(p, pagina, indice);
    if (touch) PuliziaPulsantiGraph(p);
}

void CancellaTutto(ModelloProgetto& p, int pagina) {
    for (int i = NumeroOggetti(p, pagina); i >= 1; --i) RimuoviOggetto(p, pagina, i);
    OgniLingua(p, pagina, [&](int, Pagina& pg) {
        Redim(pg.PulsantiGrafici, 0);
        Redim(pg.MenuGrafici, 0);
    });
}

// ---- Clipboard ----

void CopiaSelezione(Appunti& a, const std::vector<std::pair<int, int>>& selezione) {
    a.Stato = 1;
    a.Lista = selezione;
}

namespace {

// Takes object `i` of the page into cut entry `e` (texts, variable, key, menu).
void Taglia(ModelloProgetto& p, int pagina, int i, bool coloriOggetto, const ContestoEditor& c, Appunti& a) {
    const auto& pg1 = p.Lingue[1].Pagine[static_cast<size_t>(pagina)];
    FunzioneGrafica f = pg1.FunzioniGrafiche[static_cast<size_t>(i)];
    if (!coloriOggetto) f.ForeColor = f.BackColor = f.ThirdColor = f.FourthColor = "";
    std::vector<TestoTagliato> testi(p.Lingue.size());
    std::vector<PulsanteGrafico> tasti;
    std::vector<MenuGrafico> menu;
    const long k = static_cast<long>(Val(f.Map));
    for (int l = 1; l <= Ub(p.Lingue); ++l) {
        const auto& pg = PaginaDi(p.Lingue[static_cast<size_t>(l)], pagina);
        const auto& fl = pg.FunzioniGrafiche[static_cast<size_t>(i)];
        auto& t = testi[static_cast<size_t>(l)];
        t.Car = fl.Car;
        if (c.Colori()) {
            t.Font = fl.Font;
            t.ForeColor = fl.ForeColor, t.BackColor = fl.BackColor;
            t.ThirdColor = fl.ThirdColor, t.FourthColor = fl.FourthColor;
        }
        if (f.Tipo == "KEYS" && k >= 1 && k <= Ub(pg.PulsantiGrafici)) {
            if (tasti.empty()) tasti.resize(p.Lingue.size());
            tasti[static_cast<size_t>(l)] = pg.PulsantiGrafici[static_cast<size_t>(k)];
        }
        if (f.Tipo == "MENU") {
            if (menu.empty()) menu.resize(p.Lingue.size());
            if (Ub(pg.MenuGrafici) >= 1) menu[static_cast<size_t>(l)] = pg.MenuGrafici[1];
        }
    }
    Cella cella;
    if (f.Tipo == "VAR") {
        const long m = Intero(f.Map);
        if (m >= 1 && m <= Ub(pg1.Celle)) cella = pg1.Celle[static_cast<size_t>(m)];
    }
    a.Oggetti.push_back(f);
    a.Testi.push_back(std::move(testi));
    a.Variabili.push_back(cella);
    a.Pulsanti.push_back(std::move(tasti));
    if (f.Tipo == "MENU") {
        a.Menu = std::move(menu);
        OgniLingua(p, pagina, [&](int, Pagina& pg) { Redim(pg.MenuGrafici, 0); });
    }
}

void SvuotaTagli(Appunti& a) {
    a.Oggetti.clear();
    a.Testi.clear();
    a.Variabili.clear();
    a.Pulsanti.clear();
    a.Menu.clear();
}

// The common checks of a zone paste: the message number that refuses it, 0 when it may go on.
int Controlla(const Pagina& pg, const std::vector<std::string>& tipi) {
    if (tipi.empty()) return kMsgNienteDaIncollare;
    int var = ContaVar(pg);
    for (const auto& t : tipi) {
        if (t == "MENU" && Ub(pg.MenuGrafici) >= 1) return kMsgMenuPresente;
        if (t == "VAR" && ++var > kMaxVariabiliPagina) return kMsgTroppeVariabili;
    }
    return 0;
}

// The page-variable numbers of the pasted entries (0 for kinds other than VAR): each the smallest
// above the previous one that none of the page's VAR objects 1..u uses; and the array length they need.
struct NumeriPasta {
    std::vector<long> numeri;
    long ultimo = 0, massimo = 0;
};
NumeriPasta NumeriVariabili(const Pagina& pg, int u, const std::vector<std::string>& tipi) {
    const std::set<long> usati = NumeriUsati(pg, u);
    NumeriPasta r;
    for (const auto& t : tipi) r.numeri.push_back(t == "VAR" ? (r.ultimo = NumeroLibero(usati, r.ultimo)) : 0);
    r.massimo = std::max(r.ultimo, usati.empty() ? 0L : *usati.rbegin());
    return r;
}

// A copy pair that still names an object of the project.
const FunzioneGrafica* Sorgente(const ModelloProgetto& p, int lingua, std::pair<int, int> coppia) {
    if (lingua < 1 || lingua > Ub(p.Lingue)) return nullptr;
    const auto& pagine = p.Lingue[static_cast<size_t>(lingua)].Pagine;
    if (coppia.first < 1 || coppia.first > Ub(pagine)) return nullptr;
    const auto& o = pagine[static_cast<size_t>(coppia.first)].FunzioniGrafiche;
    if (coppia.second < 1 || coppia.second > Ub(o)) return nullptr;
    return &o[static_cast<size_t>(coppia.second)];
}

// A pasted OBJ or BIT_OBJ variable `v` gets a string object of its own, with the identity and the
// pictures of the one its source uses (the same key finds the source's, which is copied).
void CopiaOggettoStringa(ModelloProgetto& p, int pagina, int v) {
    auto& l1 = p.Lingue[1];
    const std::string tipo = Maiuscolo(l1.Pagine[static_cast<size_t>(pagina)].Celle[static_cast<size_t>(v)].Var->tipoVar);
    if (tipo == "OBJ") {
        if (const int i = TrovaIdArrayObj(p, pagina, v)) {
            progetto::VarStringa s = l1.ObjStringhe[static_cast<size_t>(i)];
            s.Inizio = 1;
            l1.ObjStringhe.push_back(std::move(s));
        }
    } else if (tipo == "BIT_OBJ") {
        if (const int i = TrovaIdArrayBitObj(p, pagina, v)) {
            progetto::VarBitStringa s = l1.ObjBitStringhe[static_cast<size_t>(i)];
            l1.ObjBitStringhe.push_back(std::move(s));
        }
    }
}

}  // namespace

void TagliaZonaSelezionata(ModelloProgetto& p, int pagina, int indice, const ContestoEditor& c, Appunti& a) {
    const int n = NumeroOggetti(p, pagina);
    if (n == 0 || indice < 1 || indice > n) return;
    a.PaginaCopiata = a.PaginaTagliata = false;
    a.Stato = 2;
    if (!TipoEliminabile(p.Lingue[1].Pagine[static_cast<size_t>(pagina)].FunzioniGrafiche[static_cast<size_t>(indice)].Tipo))
        return;
    SvuotaTagli(a);
    Taglia(p, pagina, indice, true, c, a);
    RimuoviOggetto(p, pagina, indice);
    a.Lista.clear();  // a removal empties the copied pairs
    if (c.touch) PuliziaPulsantiGraph(p);
}

void CopiaPaginaGraph(const ModelloProgetto& p, int pagina, const ContestoEditor& c, Appunti& a) {
    a.Lista.clear();
    for (int i = 1; i <= NumeroOggetti(p, pagina); ++i) a.Lista.emplace_back(pagina, i);
    if (!c.touch) a.MacroTasti = progetto::SalvaMacroTasti(p, pagina);
    a.PaginaCopiata = true;
    a.PaginaTagliata = false;
    a.Stato = 1;
}

void TagliaPaginaGraph(ModelloProgetto& p, int pagina, const ContestoEditor& c, Appunti& a) {
    CopiaPaginaGraph(p, pagina, c, a);
    a.PaginaCopiata = false;
    a.PaginaTagliata = true;
    a.Stato = 2;
    SvuotaTagli(a);
    // Objects of kinds the editor does not know stay in the page: nothing of theirs is dropped.
    for (int i = 1; i <= NumeroOggetti(p, pagina);) {
        if (!TipoEliminabile(p.Lingue[1].Pagine[static_cast<size_t>(pagina)].FunzioniGrafiche[static_cast<size_t>(i)].Tipo)) {
            ++i;
            continue;
        }
        Taglia(p, pagina, i, c.Colori(), c, a);
        RimuoviOggetto(p, pagina, i);
    }
    OgniLingua(p, pagina, [&](int, Pagina& pg) { Redim(pg.PulsantiGrafici, 0); });
    if (!c.touch) progetto::AzzeraMacroTasti(p, pagina);
}

EsitoIncolla IncollaZonaCopiata(ModelloProgetto& p, int pagina, const ContestoEditor& c, const Appunti& a) {
    // Pairs that no longer name an object are skipped: such an object is never read.
    std::vector<std::pair<int, int>> coppie;
    std::vector<std::string> tipi;
    for (auto cp : a.Lista)
        if (const FunzioneGrafica* f = Sorgente(p, 1, cp)) {
            coppie.push_back(cp);
            tipi.push_back(f->Tipo);
        }
    EsitoIncolla e;
    const Pagina& dest1 = PaginaDi(p.Lingue[1], pagina);
    if ((e.messaggio = Controlla(dest1, tipi))) return e;
    const int u = Ub(dest1.FunzioniGrafiche);
    const int n = static_cast<int>(coppie.size());
    // A copy is read before anything is written, so pasting into the page it came from reads the
    // objects as they were.
    const ModelloProgetto sorgente = p;
    const NumeriPasta nv = NumeriVariabili(dest1, u, tipi);
    const std::vector<long>& numeriVar = nv.numeri;
    const long ultimoVar = nv.ultimo, massimo = nv.massimo;

    for (int l = 1; l <= Ub(p.Lingue); ++l) {
        Pagina& dest = PaginaDi(p.Lingue[static_cast<size_t>(l)], pagina);
        if (a.PaginaCopiata && !coppie.empty()) {
            const auto& srcPg = sorgente.Lingue[static_cast<size_t>(l)].Pagine;
            if (coppie[0].first <= Ub(srcPg)) {
                const Pagina& sp = srcPg[static_cast<size_t>(coppie[0].first)];
                dest.Attributi = sp.Attributi;
                if (c.Colori()) {
                    dest.ColoreSfondo = sp.ColoreSfondo;
                    dest.ForeScritta = sp.ForeScritta;
                }
            }
        }
        RedimPreserve(dest.FunzioniGrafiche, u + n);
        if (ultimoVar > 0) RedimPreserve(dest.Celle, static_cast<int>(massimo));
        for (int t = 0; t < n; ++t) {
            const auto [sp, so] = coppie[static_cast<size_t>(t)];
            const FunzioneGrafica* fl = Sorgente(sorgente, l, {sp, so});
            const FunzioneGrafica& f1 = *Sorgente(sorgente, 1, {sp, so});
            FunzioneGrafica& nuovo = dest.FunzioniGrafiche[static_cast<size_t>(u + t + 1)];
            nuovo = fl ? *fl : FunzioneGrafica{};
            const Pagina& src = sorgente.Lingue[static_cast<size_t>(l)].Pagine[static_cast<size_t>(sp)];
            const long k = static_cast<long>(Val(f1.Map));
            if (f1.Tipo == "KEYS") {
                PulsanteGrafico tasto = k >= 1 && k <= Ub(src.PulsantiGrafici) ? src.PulsantiGrafici[static_cast<size_t>(k)]
                                                                               : PulsanteGrafico{};
                dest.PulsantiGrafici.push_back(tasto);
                nuovo.Map = Num(Ub(dest.PulsantiGrafici));
            } else if (f1.Tipo == "MENU") {
                MenuGrafico menu = k >= 1 && k <= Ub(src.MenuGrafici) ? src.MenuGrafici[static_cast<size_t>(k)] : MenuGrafico{};
                dest.MenuGrafici.push_back(menu);
                nuovo.Map = Num(Ub(dest.MenuGrafici));
            } else if (f1.Tipo == "VAR") {
                const long v = numeriVar[static_cast<size_t>(t)];
                if (l == 1) {
                    const Pagina& src1 = sorgente.Lingue[1].Pagine[static_cast<size_t>(sp)];
                    const long m = Intero(f1.Map);
                    Cella cella = m >= 1 && m <= Ub(src1.Celle) ? src1.Celle[static_cast<size_t>(m)] : Cella{};
                    cella.Var.Modifica().inizioVariabile = static_cast<int16_t>(v);
                    dest.Celle[static_cast<size_t>(v)] = cella;
                    CopiaOggettoStringa(p, pagina, static_cast<int>(v));
                }
                nuovo.Map = Num(v);
            }
        }
    }
    e.ultimo = u + n;
    return e;
}

EsitoIncolla IncollaZonaTagliata(ModelloProgetto& p, int pagina, const ContestoEditor& c, const Appunti& a) {
    std::vector<std::string> tipi;
    for (const auto& f : a.Oggetti) tipi.push_back(f.Tipo);
    EsitoIncolla e;
    const Pagina& dest1 = PaginaDi(p.Lingue[1], pagina);
    if ((e.messaggio = Controlla(dest1, tipi))) return e;
    const int u = Ub(dest1.FunzioniGrafiche);
    const int n = static_cast<int>(a.Oggetti.size());
    const NumeriPasta nv = NumeriVariabili(dest1, u, tipi);
    const std::vector<long>& numeriVar = nv.numeri;
    const long ultimoVar = nv.ultimo, massimo = nv.massimo;

    for (int l = 1; l <= Ub(p.Lingue); ++l) {
        Pagina& dest = PaginaDi(p.Lingue[static_cast<size_t>(l)], pagina);
        RedimPreserve(dest.FunzioniGrafiche, u + n);
        // The variable array never shrinks here.
        if (ultimoVar > 0) RedimPreserve(dest.Celle, std::max<int>(static_cast<int>(massimo), Ub(dest.Celle)));
        for (int i = 0; i < n; ++i) {
            FunzioneGrafica& nuovo = dest.FunzioniGrafiche[static_cast<size_t>(u + i + 1)];
            nuovo = a.Oggetti[static_cast<size_t>(i)];
            const auto& testi = a.Testi[static_cast<size_t>(i)];
            if (l < static_cast<int>(testi.size())) {
                const TestoTagliato& t = testi[static_cast<size_t>(l)];
                nuovo.Car = t.Car;
                if (c.Colori()) {
                    nuovo.Font = t.Font;
                    nuovo.ForeColor = t.ForeColor, nuovo.BackColor = t.BackColor;
                    nuovo.ThirdColor = t.ThirdColor, nuovo.FourthColor = t.FourthColor;
                }
            }
            const std::string& tipo = tipi[static_cast<size_t>(i)];
            if (tipo == "VAR") {
                const long v = numeriVar[static_cast<size_t>(i)];
                Cella cella = a.Variabili[static_cast<size_t>(i)];
                cella.Var.Modifica().inizioVariabile = static_cast<int16_t>(v);
                dest.Celle[static_cast<size_t>(v)] = cella;
                nuovo.Map = Num(v);
            } else if (tipo == "KEYS") {
                const auto& tasti = a.Pulsanti[static_cast<size_t>(i)];
                dest.PulsantiGrafici.push_back(l < static_cast<int>(tasti.size()) ? tasti[static_cast<size_t>(l)]
                                                                                 : PulsanteGrafico{});
                nuovo.Map = Num(Ub(dest.PulsantiGrafici));
            } else if (tipo == "MENU") {
                MenuGrafico m = a.Menu.size() > 1 ? a.Menu[1] : MenuGrafico{};
                if (l < static_cast<int>(a.Menu.size()))
                    for (size_t j = 0; j < m.Voci.size(); ++j) m.Voci[j].Text = a.Menu[static_cast<size_t>(l)].Voci[j].Text;
                dest.MenuGrafici.push_back(m);
                nuovo.Map = Num(Ub(dest.MenuGrafici));
            }
        }
    }
    e.ultimo = u + n;
    return e;
}

EsitoIncolla IncollaPaginaGraph(ModelloProgetto& p, int pagina, const ContestoEditor& c, const Appunti& a) {
    if (a.PaginaCopiata) {
        // The copy's pairs are read before the page is cleared, so a page pasted over itself comes back.
        ModelloProgetto copia = p;
        CancellaTutto(p, pagina);
        if (!c.touch) progetto::RipristinaMacroTasti(p, pagina, a.MacroTasti);
        EsitoIncolla e;
        std::vector<std::string> tipi;
        for (auto cp : a.Lista)
            if (const FunzioneGrafica* f = Sorgente(copia, 1, cp)) tipi.push_back(f->Tipo);
        if ((e.messaggio = Controlla(p.Lingue[1].Pagine[static_cast<size_t>(pagina)], tipi))) return e;
        // Put the cleared page into the copy and paste there, then take the page back.
        for (int l = 1; l <= Ub(copia.Lingue); ++l) {
            auto& pagine = copia.Lingue[static_cast<size_t>(l)].Pagine;
            RedimPreserve(pagine, Ub(pagine) + 1);
            pagine.back() = p.Lingue[static_cast<size_t>(l)].Pagine[static_cast<size_t>(pagina)];
        }
        const int scratch = Ub(copia.Lingue[1].Pagine);
        e = IncollaZonaCopiata(copia, scratch, c, a);
        for (int l = 1; l <= Ub(p.Lingue); ++l)
            p.Lingue[static_cast<size_t>(l)].Pagine[static_cast<size_t>(pagina)] =
                copia.Lingue[static_cast<size_t>(l)].Pagine[static_cast<size_t>(scratch)];
        p.RegistroImmagini = copia.RegistroImmagini;
        p.Lingue[1].ObjStringhe = copia.Lingue[1].ObjStringhe;
        p.Lingue[1].ObjBitStringhe = copia.Lingue[1].ObjBitStringhe;
        return e;
    }
    if (a.PaginaTagliata) {
        CancellaTutto(p, pagina);
        if (!c.touch) progetto::RipristinaMacroTasti(p, pagina, a.MacroTasti);
        return IncollaZonaTagliata(p, pagina, c, a);
    }
    return {};
}

}  // namespace parvela::grafico
