/*
 * Finds, adds, resizes, creates and removes the graphic objects of a page in the project model.
 * Objects are counted from 1 in one list per language, and an index must mean the same object in
 * every language, so lists grow and shrink through OgniLingua. Language 1 holds the fields that
 * are shared, such as the map to a variable cell, while texts may differ by language. CreaOggetto
 * first appends an object and fills in its rectangle and colours, then lets the maker for the tool
 * run the dialog and complete it, and removes the object again if the maker returns false.
 * Measuring a text can shorten it, which is reported once after all languages are done.
 */
#include "graphic/EditorPagina.h"
#include "graphic/EditorPaginaInterno.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "common/Testo.h"
#include "graphic/FontTerminale.h"
#include "graphic/ListaImmagini.h"
#include "project/CelleVariabile.h"
#include "project/ModelloVuoto.h"
#include "project/TipiGrafici.h"
#include "project/VociStringa.h"

namespace parvela::grafico {

using progetto::Cella;
using progetto::Lingua;
using progetto::MenuGrafico;
using progetto::PulsanteGrafico;
using progetto::Redim;
using progetto::RedimPreserve;
using progetto::Ub;

using namespace interno;

// The match is exact and case-sensitive, so an empty type or one in lower case is refused.
bool TipoEliminabile(const std::string& t) {
    static const char* tipi[] = {"VAR",  "RECTA",      "IMAGE", "TEXT",       "CIRCLE", "WINKEY", "KEYS",
                                 "LINE", "ROUNDRECTA", "MENU",  "WINKEYGRID", "TACHI",  "TACHI_2"};
    for (const char* x : tipi)
        if (t == x) return true;
    return false;
}

// The count is also the last valid index. A page that is not found counts as 0, which lets callers
// reject any index of 1 or more with a single range test.
int NumeroOggetti(const ModelloProgetto& p, int pagina, ListaPagine lp) {
    const Pagina* pg = Pagina1(p, pagina, lp);
    return pg ? Ub(pg->FunzioniGrafiche) : 0;
}

// The new index comes from language 1 and is imposed on every language, so all lists end with the
// same upper bound. The page must exist, as it is not checked here. References to objects taken
// before the call may dangle once the list has grown.
int AggiungiOggetto(ModelloProgetto& p, int pagina, ListaPagine lp) {
    const int n = Ub(PaginaDi(p.Lingue[1], pagina, lp).FunzioniGrafiche) + 1;
    OgniLingua(p, pagina, lp, [&](int, Pagina& pg) { RedimPreserve(pg.FunzioniGrafiche, n); });
    return n;
}

// Later objects move down by one: removing 2 out of 4 turns 3 and 4 into 2 and 3, so an index kept
// by the caller beyond the removed one must be adjusted. An index out of range changes nothing.
void RimuoviOggetto(ModelloProgetto& p, int pagina, int indice, ListaPagine lp) {
    const int n = NumeroOggetti(p, pagina, lp);
    if (indice < 1 || indice > n) return;
    OgniLingua(p, pagina, lp, [&](int, Pagina& pg) {
        auto& v = pg.FunzioniGrafiche;
        // Entry 0 takes up the first element, so begin() + indice is the object itself. A list too
        // short to hold it has nothing to erase, and the resize that follows brings it to the
        // common length.
        if (indice < static_cast<int>(v.size())) v.erase(v.begin() + indice);
        RedimPreserve(v, n - 1);
    });
}

// For a VAR object, Map is the index of its cell in the page's Celle. The empty string stands for
// both "not a variable" and "cell out of range". The type is returned in upper case so that
// callers can compare it directly.
std::string TipoVariabileOggetto(const Pagina& l1, const FunzioneGrafica& f) {
    if (f.Tipo != "VAR") return {};
    const long m = comune::ParteIntera(comune::Val(f.Map));
    if (m < 1 || m > Ub(l1.Celle)) return {};
    return comune::Maiuscolo(l1.Celle[static_cast<size_t>(m)].Var->tipoVar);
}

// The search direction flips on each call, hit or not, so repeated clicks on overlapping objects
// reach both the lowest and the highest of them. With three objects the order is 1, 2, 3 on one
// call and 3, 2, 1 on the next. The rectangle r is written only on a hit; 0 means that nothing was
// hit.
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
        // A shape in mode DRAW or DEL is hit on its border only, so a click in its interior can
        // still select an object lying inside it. In other modes its whole area counts.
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

// The range test relies on the numeric order of the Strumento constants: a tool inserted between
// Cornice and Tachimetro2 is aligned too.
bool StrumentoAllinea(int s) { return s == Strumento::Testo || (s >= Strumento::Cornice && s <= Strumento::Tachimetro2); }

bool TipoConVariabile(const std::string& tipo) { return progetto::TipoOggettoConVariabile(tipo); }

// Brings an object back in line with its variable after the variable has changed. The placeholder
// is rebuilt from the cell in language 1, then measured in every language with the size already
// stored in the object. An object whose Map points to no cell is left untouched.
void AggiornaOggettoVariabile(ModelloProgetto& p, int pagina, int oggetto, const ContestoEditor& c) {
    const ListaPagine lp = c.pagine;
    if (oggetto < 1 || oggetto > NumeroOggetti(p, pagina, lp)) return;
    Pagina& pg1 = Pagine(p.Lingue[1], lp)[static_cast<size_t>(pagina)];
    FunzioneGrafica& f1 = pg1.FunzioniGrafiche[static_cast<size_t>(oggetto)];
    const long m = Intero(f1.Map);
    if (m < 1 || m > Ub(pg1.Celle)) return;
    const progetto::Variabile& v = pg1.Celle[static_cast<size_t>(m)].Var;
    const std::string tipo = comune::Maiuscolo(v.tipoVar);
    // Bars, graphs and gauges keep their size; only the placeholder follows the variable.
    if (TipoIsto(tipo)) {
        f1.Car = progetto::SegnapostoGrafico(v);
        return;
    }
    f1.Car = progetto::SegnapostoGrafico(v);
    // These two types take the new placeholder but are not measured as text, so their rectangle
    // stays as it was.
    if (tipo == "OBJ" || tipo == "BIT_OBJ") return;
    // Copies are needed because the first pass measures language 1's own object and may shorten
    // its Car. A reference would hand the shortened text to the other languages.
    const std::string car = f1.Car, dim = f1.Attr3;
    bool tagliato = false;
    for (int l = 1; l <= Ub(p.Lingue); ++l) tagliato |= RidimensionaTestoGrafico(p, pagina, oggetto, l, car, dim, c);
    // A variable stays on the page even when none of its placeholder fits: only a cut is said.
    if (tagliato && !f1.Car.empty()) AvvisaTestoTagliato(f1.Car);
}

// Reads the width digit, then the height digit, each forced into 1 to 4, with 1 for a missing one.
// "D23" gives {2, 3}, "D" gives {1, 1} and "D90" gives {4, 1}. The first character is not checked.
std::pair<int, int> CifreDimensione(const std::string& d) {
    const int cl = d.size() > 1 ? std::clamp(d[1] - '0', 1, 4) : 1;
    const int ca = d.size() > 2 ? std::clamp(d[2] - '0', 1, 4) : 1;
    return {cl, ca};
}

// Returns true when the text had to be cut. An object missing in this language or in language 1
// gives false, which the caller cannot tell from a text that fitted.
bool RidimensionaTestoGrafico(ModelloProgetto& p, int pagina, int oggetto, int lingua, const std::string& testo,
                              const std::string& dimensione, const ContestoEditor& c) {
    const ListaPagine lp = c.pagine;
    FunzioneGrafica* f = Oggetto(p, pagina, oggetto, lingua, lp);
    const FunzioneGrafica* f1 = Oggetto(p, pagina, oggetto, 1, lp);
    if (!f || !f1) return false;
    const auto [cl, ca] = CifreDimensione(dimensione);
    return MisuraTesto(*f, *f1, testo, cl, ca, c);
}

// The text and colours come from the language being edited, but the size comes from language 1,
// the only place where ApplicaInputTesto stores it. A missing object gives the default DatiInput.
// Without colours, the colour and font fields keep their defaults too.
DatiInput InputOggettoTesto(ModelloProgetto& p, int pagina, int oggetto, int lingua, const ContestoEditor& c) {
    const ListaPagine lp = c.pagine;
    DatiInput d;
    FunzioneGrafica* f = Oggetto(p, pagina, oggetto, lingua, lp);
    const FunzioneGrafica* f1 = Oggetto(p, pagina, oggetto, 1, lp);
    if (!f || !f1) return d;
    d.testoIniziale = f->Car;
    d.dimensione = f1->Attr3;
    if (c.Colori()) {
        // A page's text opens with its empty colours set to "0"; an alarm's is left as it is until
        // the dialog brings a change back (an empty colour is black either way).
        if (lp != &progetto::Lingua::PagineAllarmi) {
            if (f->ThirdColor.empty()) f->ThirdColor = "0";
            if (f->FourthColor.empty()) f->FourthColor = "0";
        }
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

// Works on language 1 only and returns whether anything was written. With an empty third colour
// and a fourth of "5" it leaves "0" and "5" and returns true; a second call returns false.
bool ColoriVuotiAZero(ModelloProgetto& p, int pagina, int oggetto, const ContestoEditor& c) {
    const ListaPagine lp = c.pagine;
    if (!c.Colori() || Ub(p.Lingue) < 1) return false;
    auto& pagine = Pagine(p.Lingue[1], lp);
    if (pagina < 1 || pagina > Ub(pagine) || oggetto < 1 || oggetto > Ub(pagine[size_t(pagina)].FunzioniGrafiche)) return false;
    FunzioneGrafica& f = pagine[size_t(pagina)].FunzioniGrafiche[size_t(oggetto)];
    if (!FormaSenzaDialogo(f.Tipo)) return false;
    bool cambiato = false;
    for (auto* colore : {&f.ThirdColor, &f.FourthColor})
        if (colore->empty()) *colore = "0", cambiato = true;
    return cambiato;
}

// Returns true only if the model was changed. Text, colours and font go to the given language,
// while the size goes to language 1 and so applies to all.
bool ApplicaInputTesto(ModelloProgetto& p, int pagina, int oggetto, int lingua, const DatiInput& d,
                       const ContestoEditor& c) {
    const ListaPagine lp = c.pagine;
    FunzioneGrafica* f = Oggetto(p, pagina, oggetto, lingua, lp);
    FunzioneGrafica* f1 = Oggetto(p, pagina, oggetto, 1, lp);
    // The dialog refuses an empty text: an empty answer can only be a bad caller.
    if (!f || !f1 || d.testoRisultato.empty()) return false;
    const bool coloriCambiati = c.Colori() && (Intero(f->ForeColor) != d.colori[0] || Intero(f->BackColor) != d.colori[1] ||
                                               Intero(f->ThirdColor) != d.colori[2] || f->Font != d.font);
    // An OK that brings back the same values stops here, before anything is written or measured.
    if (!coloriCambiati && d.dimensione == f1->Attr3 && d.testoRisultato == f->Car) return false;
    f->Car = d.testoRisultato;
    if (c.Colori()) {
        f->ForeColor = Num(d.colori[0]);
        f->BackColor = Num(d.colori[1]);
        f->ThirdColor = Num(d.colori[2]);
        f->Font = static_cast<int16_t>(d.font);
    }
    if (!d.dimensione.empty()) f1->Attr3 = d.dimensione;
    // A copy, because the loop measures language 1's object while this size is still in use.
    const std::string dim = f1->Attr3;
    bool tagliato = false;
    // Every language is measured again with its own text, since a change of size affects them all
    // and each text may be cut at a different point.
    for (int l = 1; l <= Ub(p.Lingue); ++l)
        if (FunzioneGrafica* fl = Oggetto(p, pagina, oggetto, l, lp))
            tagliato |= RidimensionaTestoGrafico(p, pagina, oggetto, l, fl->Car, dim, c);
    if (tagliato) AvvisaTestoTagliato(f->Car);
    return true;
}

void SostituisciImmagine(ModelloProgetto& p, int pagina, int oggetto, const progetto::Pixel& immagine, const ContestoEditor& c,
                         const DialoghiCreazione* d) {
    const ListaPagine lp = c.pagine;
    FunzioneGrafica* f1 = Oggetto(p, pagina, oggetto, 1, lp);
    // An image without pixels leaves the present one in place.
    if (!f1 || immagine.larghezza <= 0 || immagine.altezza <= 0) return;
    ImmagineInOggetto(*f1, immagine, p.RegistroImmagini, c, d);
}

// ---- Multiple selection ----

RettangoloShape RegolaDimensioneShape(double xs, double ys, double x, double y, int zoom) {
    // The band can be dragged in any direction: left and top become the smaller coordinates. From
    // x 50 back to 20, left is 20 and the width is 30 before the zoom is added.
    RettangoloShape r;
    r.left = x > xs ? xs : x;
    r.width = x > xs ? x - xs : xs - x;
    r.top = y > ys ? ys : y;
    r.height = y > ys ? y - ys : ys - y;
    // Extends the band over the whole of the last enlarged pixel. At zoom 4 a click without
    // movement is 3 wide instead of 0; at zoom 1 nothing is added.
    r.width += zoom - 1;
    r.height += zoom - 1;
    return r;
}

// Returns the indices in rising order. Unlike TrovaOggetto, a shape drawn as an outline is also
// selected through its interior.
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
        // The band is sampled on a grid of 10 screen pixels starting 1 pixel inside, and one point
        // within the object is enough. A band 25 wide is tried at offsets 1, 11 and 21. Both loops
        // stop at the first hit.
        for (double a = 1; a <= b.width && !tocca; a += 10)
            for (double h = 1; h <= b.height && !tocca; h += 10) {
                const double x = b.left + a, y = b.top + h;
                tocca = linea ? r.PtInLine(x, y) : r.PtInRect(x, y);
            }
        if (tocca) scelti.push_back(i);
    }
    return scelti;
}

// Gives the top left corners of eight squares, clockwise from the top left one. h is half the side
// of a square three zoomed pixels wide, so subtracting it centres the square on its point. With L
// 0, W 100 and zoom 2, h is 3 and the x values are -2.5, 47 and 96.5.
std::vector<std::pair<double, double>> PosizioniQuadrati(double L, double T, double W, double H, int zoom) {
    const double h = 3.0 * zoom / 2;
    const double sx = L - h + 0.5, mx = L + W / 2 - h, dx = L + W - h - 0.5;
    const double ay = T - h + 0.5, my = T + H / 2 - h, by = T + H - h - 0.5;
    return {{sx, ay}, {mx, ay}, {dx, ay}, {dx, my}, {dx, by}, {mx, by}, {sx, by}, {sx, my}};
}

std::vector<std::pair<double, double>> PosizioniMarcatori(const FunzioneGrafica& f, int zoom) {
    const double L = comune::Val(f.X) * zoom, T = comune::Val(f.Y) * zoom;
    double W = comune::Val(f.Attr) * zoom, H = comune::Val(f.Attr2) * zoom;
    // A line stores its end point in Attr and Attr2 rather than a size, so the start is
    // subtracted. With X 10, Attr 30 and zoom 2, L is 20 and W is 60 - 20 = 40. H is negative for
    // a line that rises to the right, and the squares still fall on its ends.
    if (f.Tipo == "LINE") {
        W -= L;
        H -= T;
    } else if (f.Tipo == "CIRCLE") {
        // A circle keeps its diameter in Attr, and its Attr2 is not a height.
        H = W;
    }
    return PosizioniQuadrati(L, T, W, H, zoom);
}

// ---- String objects ----

namespace {

template <class Voce>
int TrovaVoceStringa(const ModelloProgetto& p, int pagina, int n, const std::vector<Voce>& voci, ListaPagine lp) {
    // The variable of cell n is matched against name, port and PLC address together, and the first
    // match wins. Missing pages, cells and entries all give 0, which is no valid index.
    const Pagina* pg = Pagina1(p, pagina, lp);
    if (!pg || n < 1 || n > Ub(pg->Celle)) return 0;
    const progetto::Variabile& v = pg->Celle[static_cast<size_t>(n)].Var;
    for (int i = 1; i <= Ub(voci); ++i) {
        const Voce& e = voci[static_cast<size_t>(i)];
        if (progetto::VoceImmaginiDellaVariabile(e.NomeVar, e.Com, e.IndPlc, v)) return i;
    }
    return 0;
}

}  // namespace

// The entries are read from language 1 only. The test on the number of languages must come first,
// because Lingue[1] would otherwise be read out of range.
int TrovaIdArrayObj(const ModelloProgetto& p, int pagina, int n, ListaPagine lp) {
    return Ub(p.Lingue) < 1 ? 0 : TrovaVoceStringa(p, pagina, n, p.Lingue[1].ObjStringhe, lp);
}

int TrovaIdArrayBitObj(const ModelloProgetto& p, int pagina, int n, ListaPagine lp) {
    return Ub(p.Lingue) < 1 ? 0 : TrovaVoceStringa(p, pagina, n, p.Lingue[1].ObjBitStringhe, lp);
}

int CreaLinea(ModelloProgetto& p, int pagina, double x1, double y1, double x2, double y2, bool inchiostro,
              const ContestoEditor& c) {
    const ListaPagine lp = c.pagine;
    const int n = AggiungiOggetto(p, pagina, lp);
    // Both coordinates are swapped together, so the line keeps its slope while X is always the
    // left end. Y may still be greater than Attr2.
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // Turns screen pixels into page pixels, rounding down: 37 at zoom 4 gives 9.
    auto div = [&](double v) { return static_cast<long>(std::floor(comune::ArrotondaPari(v) / c.zoom)); };
    FunzioneGrafica& f = Pagine(p.Lingue[1], lp)[static_cast<size_t>(pagina)].FunzioniGrafiche[static_cast<size_t>(n)];
    f.Tipo = "LINE";
    // A start left of or above the page is pulled back to 0, where CreaOggetto refuses such a
    // band.
    f.X = Num(std::max(0L, div(x1)));
    f.Y = Num(std::max(0L, div(y1)));
    f.Attr = Num(std::min<long>(div(x2), c.display.X_max));
    f.Attr2 = Num(std::min<long>(div(y2), c.display.Y_max + 1));
    f.Modo = inchiostro ? "DRAW" : "DEL";
    Colori(f, c);
    return n;
}

namespace {

// The object being made by a band: object n of the page, in every language, with what the editor
// and its dialogs offer.
struct OggettoInCreazione {
    ModelloProgetto& p;
    int pagina;
    ListaPagine lp;
    int n;
    const Banda& b;
    const ContestoEditor& c;
    const DialoghiCreazione& d;

    // Looks the object up by index on each call, so this struct stays usable when a list is
    // resized. A reference returned earlier does not survive growth of the list it points into.
    // The indices are not checked here.
    FunzioneGrafica& In(int l) const {
        return Pagine(p.Lingue[static_cast<size_t>(l)], lp)[static_cast<size_t>(pagina)].FunzioniGrafiche[static_cast<size_t>(n)];
    }
    Pagina& Pagina1() const { return Pagine(p.Lingue[1], lp)[static_cast<size_t>(pagina)]; }
};

// Each maker returns false when the object is not made (a dialog cancelled, nothing to show).

bool CreaTestoBanda(const OggettoInCreazione& o) {
    const ModelloProgetto& p = o.p;
    const ContestoEditor& c = o.c;
    FunzioneGrafica& f1 = o.In(1);
    // CreaOggetto has filled the rectangle in language 1 only; the others need it before their own
    // text is measured.
    for (int l = 2; l <= Ub(p.Lingue); ++l) {
        auto& f = o.In(l);
        f.X = f1.X, f.Y = f1.Y, f.Attr = f1.Attr, f.Attr2 = f1.Attr2;
    }
    DatiInput dati;
    dati.dimensione = "D" + Num(c.fattoreLarghezza) + Num(c.fattoreAltezza);
    dati.colori = {c.foreNuovi, c.backNuovi, 0, 0};
    if (o.d.Testo) o.d.Testo(dati);
    // A cancelled dialog and a missing handler both end here with an empty text, and CreaOggetto
    // then drops the object.
    if (dati.testoRisultato.empty()) return false;
    const auto [cl, ca] = CifreDimensione(dati.dimensione);
    // The code is rebuilt from the limited digits, so an answer of "D90" is stored as "D41", the
    // size that was really measured.
    const std::string dim = "D" + Num(cl) + Num(ca);
    // The colours and font chosen in the dialog come first: the font decides the size.
    bool tagliato = false;
    for (int l = 1; l <= Ub(p.Lingue); ++l) {
        auto& f = o.In(l);
        if (c.Colori()) {
            f.ForeColor = Num(dati.colori[0]);
            f.BackColor = Num(dati.colori[1]);
            f.ThirdColor = Num(dati.colori[2]);
            f.Font = static_cast<int16_t>(dati.font);
        }
        tagliato |= MisuraTesto(f, f1, dati.testoRisultato, cl, ca, c);
    }
    if (tagliato) AvvisaTestoTagliato(f1.Car);
    // A text of which nothing fits makes no object, whereas a variable is kept even with an empty
    // placeholder.
    if (f1.Car.empty()) return false;
    for (int l = 1; l <= Ub(p.Lingue); ++l) {
        auto& f = o.In(l);
        f.Attr3 = dim;
        f.Modo = "DRAW";
        f.Tipo = "TEXT";
    }
    return true;
}

bool CreaFiguraBanda(const OggettoInCreazione& o, int strumento) {
    FunzioneGrafica& f1 = o.In(1);
    f1.Modo = ModoBanda(o.b);
    switch (strumento) {
    case Strumento::Rettangolo:
    case Strumento::RettangoloPieno:
    case Strumento::Arrotondato:
    case Strumento::ArrotondatoPieno:
        // The comparison relies on both plain rectangle constants being numbered before the
        // rounded ones.
        f1.Tipo = strumento <= Strumento::RettangoloPieno ? "RECTA" : "ROUNDRECTA";
        return true;
    case Strumento::Cerchio:
    case Strumento::CerchioPieno: {
        f1.Tipo = "CIRCLE";
        // The smaller side of the band becomes the diameter: a band of 100 by 60 at zoom 2 gives
        // 30.
        const double lato = std::min(o.b.width, o.b.height);
        f1.Attr = comune::TestoGenerale(comune::ArrotondaPari(lato) / o.c.zoom, 15);
        f1.Attr2 = "255";
        return true;
    }
    case Strumento::Cornice:
        f1.Tipo = progetto::ModelloCorniceGriglia(o.c.modello) ? "WINKEYGRID" : "WINKEY";
        return true;
    default: return false;
    }
}

// A variable shown as its digits: the dialog fills it, the text takes the size its digits need.
bool CreaVariabileBanda(const OggettoInCreazione& o) {
    ModelloProgetto& p = o.p;
    AllineaPunto(o.In(1), o.c);
    // The cell must exist before the dialog opens, since the dialog is given its index m to fill.
    const int m = AggiungiVariabile(p, o.pagina, o.lp);
    if (!o.d.Variabile || !o.d.Variabile(p, o.pagina, m, {})) return false;
    // The variable and the object are fetched only after the dialog, which has had the whole
    // project in its hands and may have resized the lists.
    auto& v = o.Pagina1().Celle[static_cast<size_t>(m)].Var.Modifica();
    auto& f = o.In(1);
    f.Map = Num(m);
    f.Car = progetto::SegnapostoGrafico(v);
    const auto [cl, ca] = CifreDimensione(v.varDim);
    std::string dim = "D11";
    const std::string tipo = comune::Maiuscolo(v.tipoVar);
    if (tipo != "OBJ" && tipo != "BIT_OBJ") {
        // A copy again, because the first pass measures f itself and may shorten its Car.
        const std::string car = f.Car;
        bool tagliato = false;
        for (int l = 1; l <= Ub(p.Lingue); ++l) tagliato |= MisuraTesto(o.In(l), f, car, cl, ca, o.c);
        if (tagliato && !f.Car.empty()) AvvisaTestoTagliato(f.Car);
        dim = "D" + Num(cl) + Num(ca);
    }
    // The same size goes into the object and into its variable, so that the two agree. OBJ and
    // BIT_OBJ skip the measuring and get D11 in both.
    f.Attr3 = dim;
    v.varDim = dim;
    f.Modo = "DRAW";
    f.Tipo = "VAR";
    // The other languages end with language 1's width, height and placeholder, whatever their own
    // measuring gave.
    for (int l = 2; l <= Ub(p.Lingue); ++l) {
        o.In(l).Attr = f.Attr;
        o.In(l).Attr2 = f.Attr2;
        o.In(l).Car = f.Car;
    }
    return true;
}

// A bar, graph, gauge or slider: a variable of that kind, at least one cell of the current size.
bool CreaStrumentoBanda(const OggettoInCreazione& o, int strumento) {
    const ContestoEditor& c = o.c;
    const int L = c.fattoreLarghezza, A = c.fattoreAltezza;
    static const char* tipi[] = {"H_ISTO", "V_ISTO", "GRAPH", "", "", "TACHI", "SLIDE", "TACHI_2"};
    // The tag is found by distance from IstoOrizzontale, so the table must follow the order of the
    // constants. The empty entries hold places that CreaPerStrumento does not send here.
    const std::string tag = tipi[strumento - Strumento::IstoOrizzontale];
    const int m = AggiungiVariabile(o.p, o.pagina, o.lp);
    // A refused dialog does not stop the filling below; the result is returned at the end, and
    // CreaOggetto then removes the object.
    const bool ok = o.d.Variabile && o.d.Variabile(o.p, o.pagina, m, tag);
    auto& v = o.Pagina1().Celle[static_cast<size_t>(m)].Var.Modifica();
    auto& f = o.In(1);
    f.Map = Num(m);
    f.Car = progetto::SegnapostoGrafico(v);
    const std::string dim = "D" + Num(L) + Num(A);
    // With columns of 6 pixels and a width factor of 2, a band 10 wide is raised to 12.
    if (comune::Val(f.Attr) <= c.PixelPerColonna * L) f.Attr = Num(c.PixelPerColonna * L);
    if (comune::Val(f.Attr2) <= c.PixelPerRiga * A) f.Attr2 = Num(c.PixelPerRiga * A);
    f.Attr3 = dim;
    // Where the terminal sizes graphs and gauges itself, the variable keeps the size its editor chose.
    const std::string modello = comune::Maiuscolo(c.modello);
    const bool dimensioneDelTerminale = (modello == "MODEL=HOR_620" || modello == "MODEL=HOR_610" || c.plc) &&
                                        (tag == "GRAPH" || tag == "TACHI" || tag == "TACHI_2");
    if (!dimensioneDelTerminale) v.varDim = dim;
    // A colour terminal without an ARM processor draws bars and graphs in whole text cells.
    if (c.Colori() && !c.cpuArm && (tag == "GRAPH" || tag == "H_ISTO" || tag == "V_ISTO")) {
        // The division rounds down to whole cells after adding 1, so a size one pixel short still
        // counts as full. With 6 pixel columns, 11 becomes 12 but 10 becomes 6. The minimum set
        // above keeps the result from reaching 0.
        f.Attr = Num((Intero(f.Attr) + 1) / c.PixelPerColonna * c.PixelPerColonna);
        f.Attr2 = Num((Intero(f.Attr2) + 1) / c.PixelPerRiga * c.PixelPerRiga);
    }
    f.Modo = "DRAW";
    f.Tipo = "VAR";
    return ok;
}

// A touch key: a new key entry in every language, then its dialog.
bool CreaPulsanteBanda(const OggettoInCreazione& o) {
    const ContestoEditor& c = o.c;
    FunzioneGrafica& f1 = o.In(1);
    AllineaPunto(f1, c);
    f1.Tipo = "KEYS";
    f1.Attr3 = Num(c.formaPulsante);
    // On a monochrome display the mode follows the band's colour: DRAW if it is the ink, DEL
    // otherwise.
    f1.Modo = c.Colori() ? "DRAW" : (o.b.colore == o.b.inchiostro ? "DRAW" : "DEL");
    const int k = Ub(o.Pagina1().PulsantiGrafici) + 1;
    f1.Map = Num(k);
    // The key list must reach k in every language before the default port is set and the dialog
    // opens, as both work on entry k.
    OgniLingua(o.p, o.pagina, o.lp, [&](int, Pagina& pg) { RedimPreserve(pg.PulsantiGrafici, k); });
    // The key's macros start on the main port, as the project reader and the dialog's OK leave a key
    // without one: a key whose dialog is cancelled builds the same port byte before a save as after.
    if (c.touch && o.lp == &progetto::Lingua::Pagine)
        progetto::PortaMacroDefault(o.Pagina1().PulsantiGrafici[static_cast<size_t>(k)], o.p.Dati.MainCom, false, true);
    // The dialog's answer is ignored: the key stays on the page with its defaults even after a
    // cancel.
    if (o.d.Pulsante) o.d.Pulsante(o.p, o.pagina, k);
    return true;
}

bool CreaImmagineBanda(const OggettoInCreazione& o) {
    const ContestoEditor& c = o.c;
    progetto::Pixel img;
    // A missing handler, a refusal and an image without pixels all mean that no object is made.
    if (!o.d.Immagine || !o.d.Immagine(img) || img.larghezza <= 0 || img.altezza <= 0) return false;
    ImmagineInOggetto(o.In(1), img, o.p.RegistroImmagini, c, &o.d);
    return true;
}

// A menu: a new menu entry in every language, taken back when its dialog is cancelled.
bool CreaMenuBanda(const OggettoInCreazione& o) {
    const int m = Ub(o.Pagina1().MenuGrafici) + 1;
    // The entry is added in every language before the dialog opens, because storing a menu needs
    // it to exist in all of them.
    OgniLingua(o.p, o.pagina, o.lp, [&](int, Pagina& pg) { RedimPreserve(pg.MenuGrafici, m); });
    if (!o.d.Menu || !o.d.Menu(o.p, o.pagina, m)) {
        OgniLingua(o.p, o.pagina, o.lp, [&](int, Pagina& pg) { Redim(pg.MenuGrafici, 0); });
        return false;
    }
    auto& f = o.In(1);
    f.Map = Num(m);
    f.Car.clear();
    // The height is at least one text row of the current size: with 8 pixel rows and a factor of
    // 2, 10 becomes 16.
    if (comune::Val(f.Attr2) <= o.c.PixelPerRiga * o.c.fattoreAltezza) f.Attr2 = Num(o.c.PixelPerRiga * o.c.fattoreAltezza);
    f.Attr3.clear();
    f.Modo = "DRAW";
    f.Tipo = "MENU";
    return true;
}

// A tool without a maker returns false, so the object appended for it is removed again. Lines do
// not pass through here; CreaLinea makes them.
bool CreaPerStrumento(const OggettoInCreazione& o, int strumento) {
    switch (strumento) {
    case Strumento::Testo: return CreaTestoBanda(o);
    case Strumento::Rettangolo:
    case Strumento::RettangoloPieno:
    case Strumento::Arrotondato:
    case Strumento::ArrotondatoPieno:
    case Strumento::Cerchio:
    case Strumento::CerchioPieno:
    case Strumento::Cornice: return CreaFiguraBanda(o, strumento);
    case Strumento::Variabile: return CreaVariabileBanda(o);
    case Strumento::IstoOrizzontale:
    case Strumento::IstoVerticale:
    case Strumento::Grafico:
    case Strumento::Tachimetro:
    case Strumento::Slide:
    case Strumento::Tachimetro2: return CreaStrumentoBanda(o, strumento);
    case Strumento::Pulsante: return CreaPulsanteBanda(o);
    case Strumento::Immagine: return CreaImmagineBanda(o);
    case Strumento::Menu: return CreaMenuBanda(o);
    default: return false;
    }
}

}  // namespace

// Returns the new object's index, or 0 when none was made. The refusals come before
// AggiungiOggetto, so they leave nothing to undo. Only a band that is at most 1 in both directions
// is too small: 1 by 40 is accepted.
int CreaOggetto(ModelloProgetto& p, int pagina, int strumento, const Banda& b, const ContestoEditor& c,
                const DialoghiCreazione& d) {
    const ListaPagine lp = c.pagine;
    if (b.width <= 1 && b.height <= 1) return 0;
    if (b.left < 0 || b.top < 0) return 0;
    if (strumento < Strumento::Testo || strumento == Strumento::Linea || strumento == Strumento::Poligono) return 0;
    const int n = AggiungiOggetto(p, pagina, lp);
    const OggettoInCreazione o{p, pagina, lp, n, b, c, d};
    FunzioneGrafica& f1 = o.In(1);
    auto div = [&](double v) { return Num(Arrotonda(v) / c.zoom); };
    f1.X = div(b.left);
    f1.Y = div(b.top);
    f1.Attr = div(b.width);
    f1.Attr2 = div(b.height);
    // Colours are set in every language before the maker runs, so that the choices made in a
    // dialog replace them.
    for (int l = 1; l <= Ub(p.Lingue); ++l) Colori(o.In(l), c);
    if (!CreaPerStrumento(o, strumento)) {
        // The object was appended at the end, so taking it out shifts no earlier index.
        RimuoviOggetto(p, pagina, n, lp);
        return 0;
    }
    return n;
}

}  // namespace parvela::grafico
