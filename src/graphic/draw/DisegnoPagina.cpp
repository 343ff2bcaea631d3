#include "graphic/draw/DisegnoPagina.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/Testo.h"
#include "graphic/CRect.h"
#include "graphic/EditorAllarme.h"
#include "graphic/EditorPagina.h"
#include "graphic/FontTerminale.h"
#include "graphic/draw/DisegnoFaccia.h"
#include "graphic/draw/TestoTerminale.h"
#include "project/StringaImmagine.h"

namespace parvela::grafico {

using progetto::FunzioneGrafica;
using progetto::Pagina;
using progetto::RedimPreserve;
using progetto::Ub;

namespace {

ColoreRGB ColoreDi(const std::string& s) { return static_cast<ColoreRGB>(comune::ParteIntera(comune::Val(s)) & 0xFFFFFF); }

std::string Trim(const std::string& s) { return comune::TrimSpazi(s); }

StileTesto StileDi(const ParametriDisegno& d, const progetto::ModelloProgetto& m) {
    StileTesto s;
    s.colori = d.colori;
    s.cirillico = comune::Val(m.Dati.setCaratteri) != 0;
    s.PixelPerColonna = d.PixelPerColonna;
    s.PixelPerRiga = d.PixelPerRiga;
    return s;
}

// The items of the page's menu in the language shown, one text line each, right of the arrow.
void DisegnaVociMenu(Tela t, const ParametriDisegno& d, const progetto::ModelloProgetto& m, const Pagina& pg1,
                     const Pagina& pgL, int lingua, const FunzioneGrafica& f, double X, double Y) {
    if (Ub(pg1.MenuGrafici) < 1) return;
    const progetto::MenuGrafico& menu = pg1.MenuGrafici[1];
    const progetto::MenuGrafico& menuL = lingua != 1 && Ub(pgL.MenuGrafici) >= 1 ? pgL.MenuGrafici[1] : menu;
    const int ml = menu.DimItem.size() > 1 ? std::clamp(menu.DimItem[1] - '0', 1, 4) : 1;
    const int mh = menu.DimItem.size() > 2 ? std::clamp(menu.DimItem[2] - '0', 1, 4) : 1;
    StileTesto stile = StileDi(d, m);
    stile.font = d.colori ? f.Font : 0;
    // An item takes its rows of the menu's text cells, or its font's line where that is taller: the
    // items never overlap.
    const int linea = d.colori ? CaricaLarghezzeFont(std::to_string(stile.font), "TEXT") * mh / 2 : 0;
    const int riga = std::max(d.PixelPerRiga * mh, linea);
    const ColoreRGB inchiostro = d.colori ? ColoreDi(f.ForeColor) : kColoreInchiostro;
    const ColoreRGB carta = d.colori ? ColoreDi(f.BackColor) : d.sfondoEditor;
    const int n = std::clamp<int>(menu.NumItem, 0, static_cast<int>(menu.Voci.size()) - 1);
    for (int k = 1; k <= n; ++k) {
        const std::string& testo = menuL.Voci[static_cast<size_t>(k)].Text;
        if (testo.empty()) continue;
        const double x = X + 20, y = Y + (k - 1) * riga;
        const QImage maschera = MascheraTesto(TestoVisibile(t, testo, x, stile), ml, mh, t.zoom, stile);
        DisegnaRettangolo(t, true, x, y, double(maschera.width()) / t.zoom, double(maschera.height()) / t.zoom,
                          inchiostro);
        CreaImmagineTesto(t, testo, ml, mh, x, y, stile, carta, false);
    }
}

struct Stato {
    bool pieno = false;
    ColoreRGB colore = 0;
};

}  // namespace

void CreaGrigliaPannello(Pittore& p, const ParametriDisegno& d, const std::string& coloreSfondoPagina) {
    if (d.tipoGriglia != 1 && d.tipoGriglia != 2) return;
    const int sx = std::max(1, d.PixelPerColonna * d.zoom), sy = std::max(1, d.PixelPerRiga * d.zoom);
    const int w = (d.X_max + 1) * d.zoom, h = (d.Y_max + 1) * d.zoom;
    if (d.tipoGriglia == 1) {
        const ColoreRGB c = d.colori && coloreSfondoPagina != "65535" ? 0x00FFFF : 0;
        const int lato = d.zoom == 4 ? 2 : 1;
        for (int x = 0; x <= w; x += sx)
            for (int y = 0; y <= h; y += sy) p.Blocco(x, y, x + lato, y + lato, c);
        return;
    }
    const ColoreRGB c = d.colori ? 0xFFFFFF : 0xC0C0C0;
    for (int y = 0; y <= h; y += sy) p.Linea(0, y, w, y, c);
    for (int x = 0; x <= w; x += sx) p.Linea(x, 0, x, h, c);
}

namespace {

// A run of one colour along a row of a picture: `lunghezza` points from (x, y) on.
struct TrattoImmagine {
    int x, y, lunghezza;
    int32_t rgb;
};

// A picture's points (row by row) as runs: each point next to the one before it on its row, and of
// its colour, lengthens that run. Drawn in order, the runs cover the points as they did one by one.
std::vector<TrattoImmagine> TrattiDaPunti(const std::vector<progetto::PuntoImmagine>& punti) {
    std::vector<TrattoImmagine> r;
    for (const progetto::PuntoImmagine& q : punti) {
        if (!r.empty()) {
            TrattoImmagine& u = r.back();
            if (u.y == q.y && u.rgb == q.rgb && u.x + u.lunghezza == q.x) {
                ++u.lunghezza;
                continue;
            }
        }
        r.push_back({q.x, q.y, 1, q.rgb});
    }
    return r;
}

// The runs of the pictures drawn last: a page shows the same pictures at every redraw, and a
// printout draws every page once per language.
const std::vector<TrattoImmagine>& TrattiRecenti(const std::string& immagine, bool colori) {
    struct Voce {
        std::string immagine;
        bool colori;
        std::vector<TrattoImmagine> tratti;
    };
    static std::vector<Voce> recenti;
    constexpr std::size_t kVoci = 16;
    for (std::size_t i = 0; i < recenti.size(); ++i)
        if (recenti[i].colori == colori && recenti[i].immagine == immagine) {
            std::rotate(recenti.begin(), recenti.begin() + static_cast<std::ptrdiff_t>(i), recenti.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return recenti.front().tratti;
        }
    if (recenti.size() == kVoci) recenti.pop_back();
    recenti.insert(recenti.begin(), Voce{immagine, colori, TrattiDaPunti(progetto::PuntiDaStringa(immagine, colori))});
    return recenti.front().tratti;
}

}  // namespace

void DisegnaImmagineDaStringa(Tela t, const std::string& immagine, double x, double y, bool colori) {
    const int z = t.zoom;
    const int x0 = static_cast<int>(std::lrint(x * z)), y0 = static_cast<int>(std::lrint(y * z));
    for (const TrattoImmagine& q : TrattiRecenti(immagine, colori))
        t.p.Blocco(x0 + q.x * z, y0 + q.y * z, x0 + (q.x + q.lunghezza) * z, y0 + (q.y + 1) * z,
                   static_cast<ColoreRGB>(q.rgb));
}

std::string TestoVisibile(Tela t, const std::string& testo, double x, const StileTesto& stile) {
    if (stile.PixelPerColonna < 1) return testo;
    const double visibili = std::max(0.0, double(t.p.Larghezza()) / std::max(1, t.zoom) - x) + 2;
    return double(testo.size()) > visibili ? testo.substr(0, static_cast<size_t>(visibili)) : testo;
}

void CreaImmagineTesto(Tela t, const std::string& testo, int moltL, int moltA, double x, double y,
                       const StileTesto& stile, ColoreRGB carta, bool inverso) {
    if (testo.empty()) return;
    const QImage inchiostro = MascheraTesto(TestoVisibile(t, testo, x, stile), moltL, moltA, t.zoom, stile);
    const int z = t.zoom;
    const int l = static_cast<int>(std::lrint(x * z)), tp = static_cast<int>(std::lrint(y * z));
    const int r = l + inchiostro.width(), b = tp + inchiostro.height();
    // Pass 1: the paper turns black, the ink keeps the colour under it.
    t.p.Stampa(l, tp, r, b, inchiostro, OperazioneRaster::Et);
    if (inverso) return;
    // Pass 2: black ink on the paper colour, or-ed in: the paper takes its colour.
    QImage seconda = inchiostro;
    const QRgb cartaQt = QtDaColore(carta);
    for (int yy = 0; yy < seconda.height(); ++yy) {
        auto* riga = reinterpret_cast<QRgb*>(seconda.scanLine(yy));
        for (int xx = 0; xx < seconda.width(); ++xx) riga[xx] = riga[xx] == 0xFFFFFFFF ? 0xFF000000 : cartaQt;
    }
    t.p.Stampa(l, tp, r, b, seconda, OperazioneRaster::O);
}

void CreaImmagineTesto(Tela t, const std::string& testo, int moltL, int moltA, double x, double y, int cellaL,
                       int cellaA, ColoreRGB carta, bool inverso) {
    StileTesto s;
    s.PixelPerColonna = std::max(1, cellaL);
    s.PixelPerRiga = std::max(1, cellaA);
    CreaImmagineTesto(t, testo, moltL, moltA, x, y, s, carta, inverso);
}

namespace {

// One pass over a page: the canvas, its parameters, and the page in language 1 and in the language
// shown (copies: the pass repairs them for the picture only).
struct PassoPagina {
    Tela t;
    const ParametriDisegno& d;
    const progetto::ModelloProgetto& m;
    Pagina& pg1;
    Pagina& pgL;
    int lingua;
    int pagina;
};

// The object's place and size as the project holds them.
struct RiquadroOggetto {
    double X, Y, W, H;
};

// No object lies left of or above the page, and every box but a line's is at least 2 x 2. A circle's
// Attr2 is its sector mask, not a size: raised to 2 it showed the second eighth for a circle the
// compile sends, and the terminal draws, with the first alone (or none).
void CorreggiPosizioneOggetto(FunzioneGrafica& f) {
    // One character, not a one-letter literal: GCC 12 at -O3 takes the literal's copy for an overlap.
    if (comune::Val(f.X) < 0) f.X = '0';
    if (comune::Val(f.Y) < 0) f.Y = '0';
    const std::string tipo = comune::Maiuscolo(f.Tipo);
    if (tipo != "LINE") {
        if (comune::Val(f.Attr) <= 1) f.Attr = '2';
        if (tipo != "CIRCLE" && comune::Val(f.Attr2) <= 1) f.Attr2 = '2';
    }
}

// An object that names no mode is drawn unfilled, in the colour of the one before it (on a colour
// display, in its own).
void ModoOggetto(Stato& s, const FunzioneGrafica& f, bool colori) {
    if (f.Modo == "DRAW") s = {false, kColoreInchiostro};
    else if (f.Modo == "DEL") s = {false, kColoreCarta};
    else if (f.Modo == "DRAW_FILL") s = {true, kColoreInchiostro};
    else if (f.Modo == "DEL_FILL") s = {true, kColoreCarta};
    else s.pieno = false;
    if (colori) s.colore = ColoreDi(f.ForeColor);
}

// The arrow of the preview, then the items' own texts where the preview has bars.
void DisegnaMenuOggetto(const PassoPagina& c, Stato& s, const FunzioneGrafica& f, const RiquadroOggetto& r) {
    const auto& [X, Y, W, H] = r;
    const ParametriDisegno& d = c.d;
    const MisureAnteprima ma{d.PixelPerColonna, d.PixelPerRiga, 0};
    const ColoreRGB inchiostro = d.colori ? ColoreDi(f.ForeColor) : kColoreInchiostro;
    if (d.colori) {
        DisegnaRettangolo(c.t, true, X, Y, W, H, ColoreDi(f.BackColor));
    } else {
        s.colore = kColoreInchiostro;
        DisegnaRettangolo(c.t, s.pieno, X, Y, W, H, kColoreInchiostro);
    }
    DisegnaAnteprimaVariabile(c.t, true, X, Y, W, H, inchiostro, "MENU", ma);
    DisegnaVociMenu(c.t, d, c.m, c.pg1, c.pgL, c.lingua, f, X, Y);
}

// A line runs left to right.
void DisegnaLineaOggetto(const PassoPagina& c, const Stato& s, FunzioneGrafica& f) {
    if (comune::Val(f.Attr) < comune::Val(f.X)) {
        std::swap(f.X, f.Attr);
        std::swap(f.Y, f.Attr2);
    }
    DisegnaLinea(c.t, comune::Val(f.X), comune::Val(f.Y), comune::Val(f.Attr), comune::Val(f.Attr2), s.colore);
}

void DisegnaImmagineOggetto(const PassoPagina& c, FunzioneGrafica& f, const RiquadroOggetto& r) {
    const long k = comune::ParteIntera(comune::Val(f.Attr3));
    if (k >= 1 && k <= Ub(c.m.RegistroImmagini)) f.Map = c.m.RegistroImmagini[static_cast<size_t>(k)];
    DisegnaImmagineDaStringa(c.t, f.Map, r.X, r.Y, c.d.colori);
}

// The outline of a touch key by its shape: 0 square, 1 round, 2 square and 3 round with a frame of
// that width.
void DisegnaFormaTasto(const PassoPagina& c, const Stato& s, const FunzioneGrafica& f, double X, double Y, double w,
                       double h) {
    const Tela& t = c.t;
    const bool colori = c.d.colori;
    const long forma = comune::ParteIntera(comune::Val(f.Attr3));
    const ColoreRGB faccia = ColoreDi(f.BackColor);
    switch (forma) {
    case 0:
        DisegnaRettangolo(t, s.pieno, X, Y, w, h, s.colore);
        if (colori) DisegnaRettangolo(t, true, X + 1, Y + 1, w - 2, h - 2, faccia);
        DisegnaCornice(t, s.pieno, X, Y, w, h, s.colore, 0.0);
        break;
    case 1:
        if (colori) {
            DisegnaRettangoloArrotondato(t, s.pieno, X - 1, Y - 1, w + 2, h + 2, 7, 7, s.colore);
            DisegnaRettangolo(t, true, X, Y, w, h, faccia);
            DisegnaCornice(t, s.pieno, X, Y, w + 1, h + 1, s.colore, 1.0);
        } else {
            DisegnaRettangoloArrotondato(t, s.pieno, X - 2, Y - 2, w + 6, h + 6, 7, 7, s.colore);
            DisegnaCornice(t, s.pieno, X, Y, w + 4, h + 4, s.colore, 1.0);
        }
        break;
    case 2:
    case 3:
        if (forma == 2) DisegnaRettangolo(t, s.pieno, X - 1, Y - 1, w + 2, h + 2, s.colore);
        else DisegnaRettangoloArrotondato(t, s.pieno, X - 1, Y - 1, w + 2, h + 2, 7, 7, s.colore);
        if (colori) DisegnaRettangolo(t, true, X, Y, w, h, faccia);
        DisegnaCornice(t, s.pieno, X, Y, w, h, s.colore, static_cast<double>(forma));
        break;
    default: break;
    }
}

// The face of a touch key: its picture, or its texts.
void DisegnaFacciaTasto(const PassoPagina& c, const FunzioneGrafica& f, double X, double Y) {
    const ParametriDisegno& d = c.d;
    const Pagina& pg1 = c.pg1;
    const long k = std::max(0L, comune::ParteIntera(comune::Val(f.Map)));
    // A key beyond the page's keys shows as the blank template, entry 0.
    const progetto::PulsanteGrafico& tasto1 =
        pg1.PulsantiGrafici[static_cast<size_t>(k <= Ub(pg1.PulsantiGrafici) ? k : 0)];
    if (comune::ParteIntera(comune::Val(tasto1.Tipo)) != 0) {
        const long im = comune::ParteIntera(comune::Val(tasto1.Immagine));
        if (im >= 1 && im <= Ub(c.m.RegistroImmagini))
            DisegnaImmagineDaStringa(c.t, c.m.RegistroImmagini[static_cast<size_t>(im)], X, Y, d.colori);
        return;
    }
    const auto& tastoL = c.lingua != 1 && c.pgL.PulsantiGrafici.size() > static_cast<size_t>(k)
                             ? c.pgL.PulsantiGrafici[static_cast<size_t>(k)]
                             : tasto1;
    for (int j = 1; j <= Ub(tasto1.Testi); ++j) {
        const auto& f1 = tasto1.Testi[static_cast<size_t>(j)];
        const auto& fl = j <= Ub(tastoL.Testi) ? tastoL.Testi[static_cast<size_t>(j)] : f1;
        const double l = X + comune::Val(f1.X) * (d.colori ? 1 : d.PixelPerColonna);
        const double tp = Y + comune::Val(f1.Y) * (d.colori ? 1 : d.PixelPerRiga);
        // As the key dialog's face canvas draws it: the text in its own font (the
        // language's), its geometry from language 1.
        StileTesto stile = StileDi(d, c.m);
        stile.font = d.colori ? static_cast<int>(std::clamp<long>(comune::ParteIntera(comune::Val(fl.Font)), 0, 8)) : 0;
        DisegnaTestoFaccia(c.t, fl.Testo, f1.Attr3, std::trunc(l), std::trunc(tp),
                           MisuraBoxFaccia(fl.Testo, stile.font, f1.Attr3, d.colori, d.PixelPerColonna,
                                           comune::Val(f1.Attr2)),
                           stile, d.colori ? ColoreDi(fl.ForeColor) : 0,
                           d.colori ? ColoreDi(fl.BackColor) : d.sfondoEditor);
    }
}

void DisegnaTastoOggetto(const PassoPagina& c, const Stato& s, const FunzioneGrafica& f, const RiquadroOggetto& r) {
    DisegnaFormaTasto(c, s, f, r.X, r.Y, std::trunc(r.W), std::trunc(r.H));
    DisegnaFacciaTasto(c, f, r.X, r.Y);
}

// A text or variable as the pass draws it: language 1's object, the one of the language shown, its
// character multipliers and its variable.
struct CampoDisegno {
    FunzioneGrafica& f;
    FunzioneGrafica& fl;
    bool testo;
    int ml, mh;
    std::string tipoVar;
    const progetto::Variabile* var = nullptr;
    double w, h;
};

// The object of the language shown, taking language 1's colours where it has none.
FunzioneGrafica& OggettoNellaLingua(const PassoPagina& c, FunzioneGrafica& f, int i) {
    FunzioneGrafica& fl = c.lingua != 1 && i < static_cast<int>(c.pgL.FunzioniGrafiche.size())
                              ? c.pgL.FunzioniGrafiche[static_cast<size_t>(i)]
                              : f;
    if (c.lingua != 1) {
        if (fl.ForeColor.empty()) fl.ForeColor = f.ForeColor;
        if (fl.BackColor.empty()) fl.BackColor = f.BackColor;
        if (fl.ThirdColor.empty()) fl.ThirdColor = f.ThirdColor;
    }
    return fl;
}

// The variables drawn as a shape, not as characters.
bool SenzaMisuraTesto(const std::string& tipoVar) {
    return tipoVar == "OBJ" || tipoVar == "BIT_OBJ" || tipoVar == "H_ISTO" || tipoVar == "V_ISTO" ||
           tipoVar == "GRAPH" || tipoVar == "GRAPH_GAUSS" || tipoVar == "GRAPH_XY" || tipoVar == "SLIDE" ||
           tipoVar == "TACHI" || tipoVar == "TACHI_2";
}

// Colour displays measure the text in its font and store the size.
void MisuraCampoColori(const PassoPagina& c, CampoDisegno& k) {
    const std::string misura = k.testo || k.tipoVar == "STR" || k.tipoVar == "BIT_STR" ? "TEXT" : "VAR";
    FunzioneGrafica& dest = k.testo ? k.fl : k.f;
    const int riga = CaricaLarghezzeFont(std::to_string(dest.Font), misura);
    dest.Attr = std::to_string(LarghezzaTestoDisplay(dest.Car, dest.Font, k.ml, misura, c.d.PixelPerColonna));
    dest.Attr2 = std::to_string(k.mh * riga / 2);
    k.w = comune::Val(dest.Attr);
    k.h = comune::Val(dest.Attr2);
}

// Bars, graphs and the slider: the frame in the third colour, then the preview.
void DisegnaBarraVariabile(const PassoPagina& c, const Stato& s, const CampoDisegno& k, double X, double Y) {
    const ParametriDisegno& d = c.d;
    const double w = k.w, h = k.h;
    const ColoreRGB coloreT = d.colori ? ColoreDi(k.f.ThirdColor) : kColoreInchiostro;
    const ColoreRGB coloreF = d.colori ? ColoreDi(k.f.ForeColor) : kColoreInchiostro;
    DisegnaRettangolo(c.t, s.pieno, X, Y, w, h, coloreT);
    if (k.tipoVar == "SLIDE")
        DisegnaRettangolo(c.t, true, X - 4, Y + h / 2 - 8, w + 8, 8, ColoreDi(k.f.ForeColor));
    else
        DisegnaAnteprimaVariabile(c.t, true, X, Y, w, h, coloreF, k.tipoVar, {d.PixelPerColonna, d.PixelPerRiga, 0});
}

// The round gauge: its dial in the box's shorter side, the hub, the needle and the value's window.
void DisegnaTachimetroVariabile(const PassoPagina& c, const Stato& s, const CampoDisegno& k, double X, double Y) {
    const ParametriDisegno& d = c.d;
    const Tela& t = c.t;
    const double w = k.w, h = k.h;
    const ColoreRGB coloreT = d.colori ? ColoreDi(k.f.ThirdColor) : kColoreInchiostro;
    const ColoreRGB coloreF = d.colori ? ColoreDi(k.f.ForeColor) : kColoreInchiostro;
    const bool pieno = d.colori || s.pieno;
    const double D = w < h ? w : h;
    const double cx0 = w < h ? X : X + (w - h) / 2, cy0 = w < h ? Y + (h - w) / 2 : Y;
    const double cx = cx0 + D / 2, cy = Y + h / 2;
    DisegnaTachimetro(159, t, pieno, cx0, cy0, D, coloreT, 1, d.colori);
    if (d.colori) {
        DisegnaTachimetro(159, t, pieno, cx0 + 2, cy0 + 2, D - 4, ColoreDi(k.f.BackColor), 1, d.colori);
        DisegnaTachimetro(159, t, false, cx0, cy0, D, coloreT, 1, d.colori);
    } else {
        DisegnaTachimetro(159, t, pieno, cx0 + 2, cy0 + 2, D - 4, coloreT, 1, d.colori);
    }
    DisegnaTachimetro(255, t, true, cx - 4, cy - 4, 8, coloreT, 0, d.colori);
    DisegnaLinea(t, cx, cy, cx0 + 0.2 * D, Y + h / 2, coloreF);
    DisegnaRettangolo(t, false, comune::ArrotondaPari(X + w / 2) - 0.4 * D, comune::ArrotondaPari(Y + h / 2 + 0.2 * D) - 3,
                      0.8 * D, 0.12 * D, coloreT);
}

// The quarter gauge in the box's lower right corner.
void DisegnaQuartoTachimetroVariabile(const PassoPagina& c, const CampoDisegno& k, double X, double Y) {
    const ParametriDisegno& d = c.d;
    const Tela& t = c.t;
    const double w = k.w, h = k.h;
    const ColoreRGB coloreT = d.colori ? ColoreDi(k.f.ThirdColor) : kColoreInchiostro;
    const ColoreRGB coloreF = d.colori ? ColoreDi(k.f.ForeColor) : kColoreInchiostro;
    const double R = w < h ? w : h;
    const double ax = X + w - R, ay = Y + h - R;
    if (d.colori) {
        DisegnaTachimetro(12, t, true, ax, ay, 2 * R, ColoreDi(k.f.BackColor), 0, true);
        DisegnaTachimetro(12, t, false, ax, ay, 2 * R, coloreT, 2, true);
        DisegnaTachimetro(12, t, true, ax + R / 8, ay + R / 8, 2 * R - R / 4, ColoreDi(k.f.BackColor), 0, true);
    } else {
        DisegnaTachimetro(12, t, false, ax, ay, 2 * R, coloreT, 2, false);
        DisegnaTachimetro(12, t, true, ax + R / 8, ay + R / 8, 2 * R - R / 4, d.sfondoEditor, 0, false);
    }
    DisegnaTachimetro(12, t, false, ax + 2, ay + 2, 2 * R - 4, coloreT, 0, d.colori);
    DisegnaRettangolo(t, true, X + w - 1, Y + h - R, 2, R, coloreT);
    DisegnaRettangolo(t, true, X + w - R, Y + h - 1, R, 2, coloreT);
    const double r2 = std::trunc(R / 2);
    DisegnaLinea(t, X + w - r2, Y + h - r2, X + w, Y + h, coloreF);
    DisegnaTachimetro(12, t, true, X + w - r2, Y + h - r2, R, coloreT, 0, d.colori);
}

// The number in the image registry of an OBJ variable's first value, or of a BIT_OBJ bit's 0 state;
// 0 when the variable has no such picture.
long NumeroImmagineVariabile(const PassoPagina& c, const CampoDisegno& k) {
    const progetto::ModelloProgetto& m = c.m;
    const ListaPagine lp = c.d.allarmi ? &progetto::Lingua::PagineAllarmi : &progetto::Lingua::Pagine;
    const int mv = comune::AInt32(std::trunc(comune::Val(k.f.Map)));
    std::string numero;
    if (k.tipoVar == "OBJ") {
        const int n = TrovaIdArrayObj(m, c.pagina, mv, lp);
        if (n > 0 && Ub(m.Lingue[1].ObjStringhe[static_cast<size_t>(n)].Stringhe) >= 1)
            numero = m.Lingue[1].ObjStringhe[static_cast<size_t>(n)].Stringhe[1];
    } else {
        const int n = TrovaIdArrayBitObj(m, c.pagina, mv, lp);
        const long b = comune::ParteIntera(comune::Val(k.var->bitIndex));
        if (n > 0 && b >= 0 && b <= 15) numero = m.Lingue[1].ObjBitStringhe[static_cast<size_t>(n)].Falso[static_cast<size_t>(b + 1)];
    }
    const long p = numero.empty() ? 0 : comune::ParteIntera(comune::Val(numero));
    return p >= 1 && p <= Ub(m.RegistroImmagini) ? p : 0;
}

// A picture variable: its picture at the picture's own size, in an outline; without one, its box.
void DisegnaImmagineVariabile(const PassoPagina& c, const Stato& s, CampoDisegno& k, double X, double Y) {
    const long p = NumeroImmagineVariabile(c, k);
    if (p == 0) {
        DisegnaRettangolo(c.t, s.pieno, X, Y, k.w, k.h, s.colore);
        return;
    }
    const std::string& immagine = c.m.RegistroImmagini[static_cast<size_t>(p)];
    k.f.Attr = std::to_string(comune::ParteIntera(comune::Val(immagine.substr(0, 5))));
    k.f.Attr2 = std::to_string(comune::ParteIntera(comune::Val(immagine.size() > 5 ? immagine.substr(5, 5) : "")));
    k.w = comune::Val(k.f.Attr);
    k.h = comune::Val(k.f.Attr2);
    DisegnaRettangolo(c.t, false, X, Y, k.w, k.h, kColoreInchiostro);
    DisegnaImmagineDaStringa(c.t, immagine, X, Y, c.d.colori);
}

// Text: the box in the ink colour, then the stamp.
void DisegnaStampaCampo(const PassoPagina& c, const CampoDisegno& k, const FunzioneGrafica& sorg,
                        const std::string& car, const StileTesto& stile, double X, double Y) {
    const ParametriDisegno& d = c.d;
    const FunzioneGrafica& f = k.f;
    ColoreRGB inchiostro;
    if (d.colori) inchiostro = ColoreDi(sorg.ForeColor);
    else if (!k.testo) inchiostro = 0x0000FF;
    else inchiostro = f.Modo == "DRAW" ? 0x000000 : d.sfondoEditor;
    DisegnaRettangolo(c.t, true, X, Y, k.w, k.h, inchiostro);
    const ColoreRGB coloreT = d.colori ? ColoreDi(f.ThirdColor) : kColoreInchiostro;
    if (k.var && k.var->BOX == 1) DisegnaRettangolo(c.t, false, X - 1, Y - 1, k.w + 2, k.h + 2, coloreT);
    const bool inverso = k.testo && f.Modo != "DRAW";
    CreaImmagineTesto(c.t, car, k.ml, k.mh, std::trunc(X), std::trunc(Y), stile,
                      d.colori ? ColoreDi(sorg.BackColor) : d.sfondoEditor, inverso);
}

// A text, or a page variable (object i of the page), over its background.
void DisegnaCampoOggetto(const PassoPagina& c, const Stato& s, FunzioneGrafica& f, int i, const RiquadroOggetto& r) {
    const ParametriDisegno& d = c.d;
    const bool testo = f.Tipo == "TEXT";
    CampoDisegno k{f, OggettoNellaLingua(c, f, i), testo,
                   f.Attr3.size() > 1 ? std::clamp(f.Attr3[1] - '0', 1, 4) : 1,
                   f.Attr3.size() > 2 ? std::clamp(f.Attr3[2] - '0', 1, 4) : 1,
                   {}, nullptr, r.W, r.H};
    const FunzioneGrafica& sorg = testo ? k.fl : f;
    if (!testo) {
        const long mv = comune::ParteIntera(comune::Val(f.Map));
        if (mv >= 1 && mv <= Ub(c.pg1.Celle)) {
            k.var = &*c.pg1.Celle[static_cast<size_t>(mv)].Var;
            k.tipoVar = comune::Maiuscolo(k.var->tipoVar);
        }
    }
    if (testo && !d.colori) k.w = static_cast<double>(k.fl.Car.size()) * d.PixelPerColonna * k.ml;
    const bool stampato = testo || !SenzaMisuraTesto(k.tipoVar);
    if (d.colori && stampato) MisuraCampoColori(c, k);
    StileTesto stile = StileDi(d, c.m);
    stile.font = d.colori ? sorg.Font : 0;
    stile.segnaposto = !testo && k.tipoVar != "STR" && k.tipoVar != "BIT_STR";
    std::string car = sorg.Car;
    // Another language's shorter text keeps the cells of language 1's, as paper.
    if (testo && c.lingua > 1 && !d.colori && car.size() < f.Car.size()) car.resize(f.Car.size(), ' ');
    car = TestoVisibile(c.t, car, std::trunc(r.X), stile);
    // The box holds the whole stamp: at a zoom the pen of a proportional font may round past
    // the measured width by a pixel or two.
    if (stampato && !car.empty())
        k.w = std::max(k.w, double(MascheraTesto(car, k.ml, k.mh, c.t.zoom, stile).width()) / c.t.zoom);
    ColoreRGB sfondo = d.sfondoEditor;
    if (d.colori) sfondo = (k.tipoVar == "TACHI" || k.tipoVar == "TACHI_2") ? ColoreDi(c.pg1.ColoreSfondo)
                                                                           : ColoreDi(sorg.BackColor);
    DisegnaRettangolo(c.t, true, r.X, r.Y, k.w, k.h, sfondo);
    const std::string& tv = k.tipoVar;
    if ((tv == "OBJ" || tv == "BIT_OBJ") && k.var) DisegnaImmagineVariabile(c, s, k, r.X, r.Y);
    else if (tv == "H_ISTO" || tv == "V_ISTO" || tv == "GRAPH" || tv == "GRAPH_GAUSS" || tv == "GRAPH_XY" ||
             tv == "SLIDE")
        DisegnaBarraVariabile(c, s, k, r.X, r.Y);
    else if (tv == "TACHI") DisegnaTachimetroVariabile(c, s, k, r.X, r.Y);
    else if (tv == "TACHI_2") DisegnaQuartoTachimetroVariabile(c, k, r.X, r.Y);
    else DisegnaStampaCampo(c, k, sorg, car, stile, r.X, r.Y);
}

void DisegnaOggetto(const PassoPagina& c, Stato& s, FunzioneGrafica& f, int i, const RiquadroOggetto& r) {
    const auto& [X, Y, W, H] = r;
    const std::string& tipo = f.Tipo;
    // An alarm shows only the kinds an alarm holds: a variable, key or menu record there is never
    // compiled, so it is not drawn either.
    if (c.d.allarmi && !TipoOggettoAllarme(tipo)) return;
    if (tipo == "ROUNDRECTA") {
        DisegnaRettangoloArrotondato(c.t, s.pieno, X, Y, W, H, 7, 7, s.colore);
    } else if (tipo == "RECTA") {
        DisegnaRettangolo(c.t, s.pieno, X, Y, W, H, s.colore);
    } else if (tipo == "WINKEY" || tipo == "WINKEYGRID") {
        DisegnaRettangolo(c.t, s.pieno, X, Y, W, H, s.colore);
        DisegnaCornice(c.t, s.pieno, std::trunc(X), std::trunc(Y), std::trunc(W), std::trunc(H), s.colore,
                       tipo == "WINKEY" ? 4.0 : 6.0);
    } else if (tipo == "CIRCLE") {
        DisegnaTachimetro(static_cast<uint8_t>(comune::ParteIntera(H) & 0xFF), c.t, s.pieno, X, Y, W, s.colore, 0,
                          c.d.colori);
    } else if (tipo == "MENU") {
        DisegnaMenuOggetto(c, s, f, r);
    } else if (tipo == "LINE") {
        DisegnaLineaOggetto(c, s, f);
    } else if (tipo == "IMAGE") {
        DisegnaImmagineOggetto(c, f, r);
    } else if (tipo == "KEYS") {
        DisegnaTastoOggetto(c, s, f, r);
    } else if (tipo == "TEXT" || tipo == "VAR") {
        DisegnaCampoOggetto(c, s, f, i, r);
    }
}

}  // namespace

int DisegnaOggetti(Pittore& p, const progetto::ModelloProgetto& m, int pagina, const ParametriDisegno& d) {
    auto pagine = [&](const progetto::Lingua& l) -> const std::vector<Pagina>& { return d.allarmi ? l.PagineAllarmi : l.Pagine; };
    if (Ub(m.Lingue) < 1 || pagina < 1 || pagina > Ub(pagine(m.Lingue[1]))) return 0;
    const int lingua = std::clamp(d.lingua, 1, Ub(m.Lingue));
    // The pass works on copies of the page: its repairs (sizes, reversed lines, missing touch keys,
    // measured texts) shape the picture only, so viewing a page never changes the project.
    Pagina pg1 = pagine(m.Lingue[1])[static_cast<size_t>(pagina)];
    const auto& lingueL = pagine(m.Lingue[static_cast<size_t>(lingua)]);
    Pagina pgL = lingua == 1 ? Pagina{} : (pagina <= Ub(lingueL) ? lingueL[static_cast<size_t>(pagina)] : Pagina{});
    if (lingua == 1) pgL.ColoreSfondo = pg1.ColoreSfondo;
    const PassoPagina c{Tela{p, d.zoom}, d, m, pg1, pgL, lingua, pagina};

    if (d.sottofondo) d.sottofondo(p);
    else p.Pulisci(d.colori ? ColoreDi(pg1.ColoreSfondo) : d.sfondoEditor);
    CreaGrigliaPannello(p, d, pgL.ColoreSfondo);

    int contaVar = 0;
    Stato s;
    const int n = Ub(pg1.FunzioniGrafiche);
    for (int i = 1; i <= n; ++i) {
        FunzioneGrafica& f = pg1.FunzioniGrafiche[static_cast<size_t>(i)];
        CorreggiPosizioneOggetto(f);
        ModoOggetto(s, f, d.colori);
        if (f.Tipo == "VAR") ++contaVar;
        auto v = [](const std::string& campo) { return CoordinataEntro(comune::Val(Trim(campo))); };
        DisegnaOggetto(c, s, f, i, {v(f.X), v(f.Y), v(f.Attr), v(f.Attr2)});
    }
    return contaVar;
}

}  // namespace parvela::grafico
