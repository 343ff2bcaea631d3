/*
 * Measures, fits and edits the face of a touch key, which is either a list of texts or one or two
 * pictures. Apri looks the key up in the project and copies it into working state: cell size, key
 * size, texts or previews. The mouse, text and picture methods change that copy alone, and Salva
 * writes it back, so a successful Apri has to come before them. Texts are held in key pixels while
 * edited; on a display without colours Salva turns their positions back into character cells. The
 * closing functions work on the project directly, refitting a stored face after its key changes
 * size.
 */
#include "graphic/FacciaTasto.h"

#include <algorithm>
#include <cmath>

#include "common/MessaggioRisorsa.h"
#include "common/Testo.h"
#include "project/Tavolozza.h"
#include "graphic/Bitmap.h"
#include "graphic/EditorPaginaInterno.h"
#include "graphic/FontTerminale.h"
#include "graphic/Griglia.h"
#include "graphic/StrumentiGrafici.h"
#include "project/CampiAdattati.h"
#include "project/DocumentoProgetto.h"

namespace parvela::grafico {

using interno::Intero;
using interno::LarghezzaTesto;
using interno::Num;
using progetto::PulsanteGrafico;
using progetto::TestoPulsante;
using progetto::Ub;

namespace {

// The mask keeps the low 24 bits, so two stored forms of one colour that differ above them compare
// equal.
int32_t Colore(const std::string& s) { return progetto::NumeroColore(s) & 0xFFFFFF; }

// A cell of 0 pixels (a model without rows or columns) would never end the fitting loops.
int CellaL(const ContestoEditor& c) { return std::max(1, c.PixelPerColonna); }
int CellaA(const ContestoEditor& c) { return std::max(1, c.PixelPerRiga); }

// Pages and objects count from 1, and both numbers are checked before they index anything. The
// pointer looks into p, so it lasts only as long as language 1's lists are not resized. An object
// of another type than KEYS gives null as well.
const FunzioneGrafica* OggettoTasto(const ModelloProgetto& p, int pagina, int oggetto) {
    if (Ub(p.Lingue) < 1 || pagina < 1 || pagina > Ub(p.Lingue[1].Pagine)) return nullptr;
    const auto& pg = p.Lingue[1].Pagine[size_t(pagina)];
    if (oggetto < 1 || oggetto > Ub(pg.FunzioniGrafiche)) return nullptr;
    const FunzioneGrafica& f = pg.FunzioniGrafiche[size_t(oggetto)];
    return f.Tipo == "KEYS" ? &f : nullptr;
}

// The height of a face text for the fitting: a proportional font's whole line, else its rows.
int AltezzaAdatta(const FunzioneGrafica& o, int h, const ContestoEditor& c) {
    // Font 0 takes the cell branch below even on a colour display. NuovoTesto relies on this when
    // it fits a text before storing its font.
    if (o.Font > 0 && c.Colori()) return CaricaLarghezzeFont(std::to_string(o.Font), "TEXT");
    return CellaA(c) * h;
}

// The picture of a registry number at its own size, or none for a number the registry lacks.
std::optional<progetto::Pixel> ImmagineRegistro(const ModelloProgetto& p, const std::string& numero, bool colori) {
    const long n = Intero(numero);
    // The range test stands first, so the string is read only for a number the registry holds. A
    // string under 10 characters counts as no picture.
    if (n < 1 || n > Ub(p.RegistroImmagini) || p.RegistroImmagini[size_t(n)].size() < 10) return std::nullopt;
    const std::string& s = p.RegistroImmagini[size_t(n)];
    progetto::Pixel img = PixelDaStringa(s, colori);
    if (img.larghezza <= 0 || img.altezza <= 0) return std::nullopt;
    return img;
}

// A picture put at (0, 0) on a w x h background: cut or extended at the right and bottom.
progetto::Pixel SuSfondo(const std::optional<progetto::Pixel>& img, int w, int h, int32_t sfondo) {
    // Nothing is scaled here, unlike AnteprimaImmagine. A 100 x 40 picture on an 80 x 60
    // background loses columns 80 to 99, and rows 40 to 59 keep the background colour. Negative
    // sizes become 0 and give an empty picture.
    progetto::Pixel out{std::max(0, w), std::max(0, h), {}};
    out.rgb.assign(size_t(out.larghezza) * size_t(out.altezza), sfondo);
    if (!img) return out;
    for (int y = 0; y < std::min(h, img->altezza); ++y)
        for (int x = 0; x < std::min(w, img->larghezza); ++x)
            out.rgb[size_t(y) * size_t(w) + size_t(x)] = img->rgb[size_t(y) * size_t(img->larghezza) + size_t(x)];
    return out;
}

}  // namespace

ColoriTasto ColoriOggetto(const FunzioneGrafica& f) {
    return {Colore(f.ForeColor), Colore(f.BackColor), Colore(f.ThirdColor), Colore(f.FourthColor), f.Font};
}

// The KEYS object holds the key's number in Map and its size in Attr and Attr2. Once OggettoTasto
// has found the object, language 1 and the page are known to exist, so the lookups here and in the
// callers need no further test on them. A negative size is read as 0.
std::optional<ChiaveTasto> TrovaTasto(const ModelloProgetto& p, int pagina, int oggetto) {
    const FunzioneGrafica* f = OggettoTasto(p, pagina, oggetto);
    if (!f) return std::nullopt;
    const long k = Intero(f->Map);
    if (k < 1 || k > Ub(p.Lingue[1].Pagine[size_t(pagina)].PulsantiGrafici)) return std::nullopt;
    return ChiaveTasto{int(k), int(std::max(0L, Intero(f->Attr))), int(std::max(0L, Intero(f->Attr2)))};
}

std::pair<int, int> MoltiplicatoriDimensione(int indice) {
    // An index outside 0 to 11 takes the nearest end of the table instead of reading past it.
    const int* d = kDimensioniTesto[std::clamp(indice, 0, 11)];
    return {d[0], d[1]};
}

BoxFaccia MisuraBoxFaccia(const std::string& testo, int font, const std::string& dimensione, bool colori, int cellaL,
                          double altezza) {
    const auto [w, h] = CifreDimensione(dimensione);
    cellaL = std::max(1, cellaL);
    // Without colours each character fills w cells: 5 characters on 8-pixel cells with w = 2 make
    // 80 pixels. The height cannot be worked out from the arguments here, so the caller's value
    // goes back unchanged.
    if (!colori) return {double(testo.size()) * cellaL * w, altezza};
    font = std::clamp(font, 0, 8);
    const int L = CaricaLarghezzeFont(std::to_string(font), "TEXT");
    // The halving is done in whole numbers before the conversion: h = 3 and L = 15 give 22, not
    // 22.5.
    return {double(LarghezzaTestoDisplay(testo, font, w, "TEXT", cellaL)), double(h * L / 2)};
}

void MisuraTestoFaccia(FunzioneGrafica& o, const ContestoEditor& c) {
    const BoxFaccia b = MisuraBoxFaccia(o.Car, o.Font, o.Attr3, c.Colori(), CellaL(c), comune::Val(o.Attr2));
    o.Attr = Num(long(b.larghezza));
    // Without colours the measured height is just the old Attr2 handed back, so there is nothing
    // to store.
    if (c.Colori()) o.Attr2 = Num(long(b.altezza));
}

// Cuts characters off the end until the last pixel, x + width - 1, is no greater than K. With x =
// 10, K = 50 and 8 pixels a character, 6 characters end at 57 and 5 end at 49, so one is dropped.
// The caller's string is shortened too, which is how callers notice a cut. If not even one
// character fits, the text ends up empty.
void RidimensionaLarghezzaTestoGrafico(FunzioneGrafica& o, std::string& testo, int w, int K, const ContestoEditor& c) {
    ContestoEditor cc = c;
    cc.PixelPerColonna = CellaL(c);
    // The string is captured by reference, so each call measures what is left after the last cut.
    auto misura = [&] { return LarghezzaTesto(testo, o.Font, w, cc); };
    if (o.X.empty() || testo.empty()) return;
    const long x = Intero(o.X);
    while (!testo.empty() && x + misura() - 1 > K) testo.pop_back();
    o.Testo = o.Car = testo;
    o.Attr = Num(misura());
}

// Moves a text up until its bottom row fits in K2, and empties it if that would need a row above
// the top. Callers recognise the failure by the empty text, so they have to test for it after this
// call.
void RidimensionaAltezzaTestoGrafico(FunzioneGrafica& o, std::string& testo, int h, int K2, const ContestoEditor& c) {
    const int altezza = AltezzaAdatta(o, h, c);
    if (o.Y.empty()) return;
    long y = Intero(o.Y);
    const long passo = c.Colori() ? 1 : CellaA(c);
    // Up by whole steps until it fits or passes the top, the steps counted at once (a file's Y may
    // lie far below).
    if (y + altezza - 1 > K2 && y >= 0) {
        // The first count reaches the fit, the second is the first step that makes y negative.
        // With y = 70, height 16, K2 = 60 and steps of 16, the overflow is 25, so 2 steps lead to
        // y = 38 and the last row is 53. With y = 10, height 80 and the same step, the limit of 1
        // step wins and y becomes -6, the sign of no fit.
        const long finoADentro = static_cast<long>(std::ceil(double(y + altezza - 1 - K2) / double(passo)));
        y -= std::min(finoADentro, y / passo + 1) * passo;
    }
    o.Y = Num(y);
    if (y < 0) {
        testo.clear();
        o.Testo.clear();
        o.Car.clear();
    }
    o.Attr2 = Num(altezza);
}

// Each side is limited on its own, so a picture too large is squeezed without keeping its
// proportions, while a smaller one keeps its size. A 100 x 20 picture on an 80 x 60 key becomes 80
// x 20, with maxX = 0 and maxY = 40 left for shifting it.
AdattamentoImmagine AdattaImmagine(int larghezza, int altezza, int K, int K2) {
    AdattamentoImmagine a;
    a.w = std::clamp(larghezza, 0, std::max(0, K));
    a.h = std::clamp(altezza, 0, std::max(0, K2));
    a.maxX = std::max(0, K - a.w);
    a.maxY = std::max(0, K2 - a.h);
    return a;
}

progetto::Pixel AnteprimaImmagine(const progetto::Pixel* sorgente, int K, int K2, int x, int y, int32_t sfondo) {
    progetto::Pixel out = SuSfondo(std::nullopt, K, K2, sfondo);
    // Without a usable source the result is a plain background of the key's size, which is what
    // CancellaImmagine asks for.
    if (!sorgente || sorgente->larghezza <= 0 || sorgente->altezza <= 0) return out;
    const AdattamentoImmagine a = AdattaImmagine(sorgente->larghezza, sorgente->altezza, K, K2);
    const progetto::Pixel s = Stira(*sorgente, a.w, a.h);
    for (int yy = 0; yy < a.h; ++yy)
        for (int xx = 0; xx < a.w; ++xx) {
            const int dx = x + xx, dy = y + yy;
            // The offsets are the caller's, so pixels that would land outside the preview are
            // skipped rather than written.
            if (dx < 0 || dy < 0 || dx >= K || dy >= K2) continue;
            out.rgb[size_t(dy) * size_t(K) + size_t(dx)] = s.rgb[size_t(yy) * size_t(a.w) + size_t(xx)];
        }
    return out;
}

// ---- The edited key ----

bool FacciaTasto::Apri(const ModelloProgetto& p, int pagina, int oggetto, const ContestoEditor& c,
                       const ColoriTasto& colori0) {
    // The lookup comes before the first assignment: when it fails, the key opened earlier stays as
    // it was.
    const auto chiave = TrovaTasto(p, pagina, oggetto);
    if (!chiave) return false;
    c_ = c;
    pagina_ = pagina;
    oggetto_ = oggetto;
    chiave_ = *chiave;
    // The clamp needs an upper bound of at least 1, which the successful lookup has just proved.
    lingua_ = std::clamp(p.Flag.LinguaCorrente, 1, Ub(p.Lingue));
    colori = colori0;
    // A copy of the language 1 key. Salva takes only the macros and their parameters back from it;
    // the face comes from testi or the previews.
    record = p.Lingue[1].Pagine[size_t(pagina)].PulsantiGrafici[size_t(chiave_.tasto)];
    immagine = Intero(record.Tipo) != 0;
    cirillico = comune::Val(p.Dati.setCaratteri) != 0;
    testi.clear();
    // The previews filled below have no source bitmap, so colour and offset changes leave them
    // alone until CaricaImmagine supplies one.
    sorgente_.reset();
    fit_ = {};
    offX_ = offY_ = 0;
    scelta = 0;
    // Positions in testi count from 0, so -1 stands for no text; entries in the project count from
    // 1.
    corrente = daCopiare = -1;
    strumento = Strumento::Seleziona;
    maniglie = trascina_ = disegna_ = false;
    const int K = chiave_.larghezza, K2 = chiave_.altezza;
    // Both previews start from the stored pictures, whatever the face kind, so that a switch to the
    // picture face shows what the key holds; a number the registry lacks shows an empty preview.
    anteprime[0] = SuSfondo(ImmagineRegistro(p, record.Immagine, c.Colori()), K, K2, c.Colori() ? colori.back : 0xFFFFFF);
    anteprime[1] = SuSfondo(c.Colori() ? ImmagineRegistro(p, record.Img_Back, true) : std::nullopt, K, K2, colori.fourth);
    // For a picture face testi stays empty: the key's stored texts are not loaded.
    if (immagine) return true;
    const auto& l1 = p.Lingue[1].Pagine[size_t(pagina)].PulsantiGrafici[size_t(chiave_.tasto)].Testi;
    const auto& pgL = p.Lingue[size_t(lingua_)].Pagine;
    const std::vector<TestoPulsante>* lL = nullptr;
    // The current language may have fewer pages, keys or texts than language 1. Where an entry is
    // missing, the loop below falls back to the language 1 text.
    if (pagina <= Ub(pgL) && chiave_.tasto <= Ub(pgL[size_t(pagina)].PulsantiGrafici))
        lL = &pgL[size_t(pagina)].PulsantiGrafici[size_t(chiave_.tasto)].Testi;
    for (int i = 1; i <= Ub(l1); ++i) {
        // Position, size and Modo come from language 1 for every language, while the wording, font
        // and colours come from the current one.
        const TestoPulsante& g = l1[size_t(i)];
        const TestoPulsante t = lL && i <= Ub(*lL) ? (*lL)[size_t(i)] : g;
        FunzioneGrafica e;
        e.Map = Num(i);  // the entry it came from, in every language
        e.Testo = t.Testo;
        e.Car = t.Car;
        e.Attr = g.Attr;
        e.Attr2 = g.Attr2;
        e.Attr3 = g.Attr3;
        e.Modo = g.Modo;
        if (c.Colori()) {
            e.X = g.X;
            e.Y = g.Y;
            e.Font = static_cast<int16_t>(std::clamp<long>(Intero(t.Font), 0, 8));
            e.ForeColor = t.ForeColor;
            e.BackColor = t.BackColor;
        } else {
            // Cells become pixels, so that the mouse code works in one unit: column 3 on 8-pixel
            // cells is 24. Salva divides by the same cell size.
            e.X = Num(Intero(g.X) * CellaL(c));
            e.Y = Num(Intero(g.Y) * CellaA(c));
        }
        testi.push_back(std::move(e));
    }
    return true;
}

void FacciaTasto::RidisegnaAnteprima() {
    // The second preview can be chosen on a colour display only; otherwise index 0 is used
    // whatever scelta holds.
    const int q = c_.Colori() && scelta == 1 ? 1 : 0;
    const int32_t sfondo = c_.Colori() ? Sfondo(q) : 0xFFFFFF;
    anteprime[q] = grafico::AnteprimaImmagine(sorgente_ ? &*sorgente_ : nullptr, chiave_.larghezza, chiave_.altezza, offX_,
                                              offY_, sfondo);
}

void FacciaTasto::CaricaImmagine(const progetto::Pixel& img) {
    sorgente_ = img;
    // The fit has to follow each new bitmap, because ImpostaOffset takes its limits from it.
    fit_ = AdattaImmagine(img.larghezza, img.altezza, chiave_.larghezza, chiave_.altezza);
    offX_ = offY_ = 0;
    RidisegnaAnteprima();
}

void FacciaTasto::ImpostaOffset(int x, int y) {
    offX_ = std::clamp(x, 0, fit_.maxX);
    offY_ = std::clamp(y, 0, fit_.maxY);
    // Without a source a redraw would replace the stored picture with bare background, so only the
    // offsets change.
    if (sorgente_) RidisegnaAnteprima();
}

void FacciaTasto::CancellaImmagine() {
    const int q = c_.Colori() && scelta == 1 ? 1 : 0;
    anteprime[q] = grafico::AnteprimaImmagine(nullptr, chiave_.larghezza, chiave_.altezza, 0, 0, c_.Colori() ? Sfondo(q) : 0xFFFFFF);
    // With the source gone, a later change of offset or colour cannot bring the deleted picture
    // back.
    sorgente_.reset();
}

void FacciaTasto::Scegli(int quale) {
    scelta = c_.Colori() ? std::clamp(quale, 0, 1) : 0;
    // The offsets belong to the bitmap loaded for the other preview.
    sorgente_.reset();
}

void FacciaTasto::CambiaSfondo(int32_t colore) {
    // The second picture has the fourth colour as its background; text faces and the first picture
    // use back.
    if (immagine && c_.Colori() && scelta == 1) colori.fourth = colore;
    else colori.back = colore;
    // A preview taken from the registry already has its background mixed into its pixels, so the
    // new colour shows only where a loaded bitmap can be drawn again.
    if (immagine && sorgente_) RidisegnaAnteprima();
}

// ---- Face editing ----

CRect FacciaTasto::Rettangolo(int i) const {
    CRect r;
    // The zoom is applied here, so the rectangle can be compared directly with mouse positions.
    if (i >= 0 && i < int(testi.size())) r.Carica(testi[size_t(i)], c_.zoom, true);
    return r;
}

// Searches from the end, so where texts overlap the later one in the list is hit, a freshly pasted
// copy before its original.
int FacciaTasto::Colpito(double x, double y) const {
    for (int k = int(testi.size()) - 1; k >= 0; --k)
        if (Rettangolo(k).PtInRect(x, y)) return k;
    return -1;
}

void FacciaTasto::Snap(int& x, int& y) const {
    float fx = float(x), fy = float(y);
    AllineaGrigliaDisplay(fx, fy, false, c_.inGriglia, c_.display, c_.zoom);
    x = int(std::lrint(fx));
    y = int(std::lrint(fy));
}

// Any press, with either button, first drops the selection and its handles. The result is true
// only if the press deleted a text; dragging and drawing report their changes later, through
// Rilascia and NuovoTesto.
bool FacciaTasto::Premi(bool sinistro, double x, double y) {
    maniglie = false;
    corrente = -1;
    if (!sinistro) return false;
    if (strumento == Strumento::Seleziona || strumento == Strumento::Cancella) {
        const int k = Colpito(x, y);
        if (k >= 0) {
            corrente = k;
            if (strumento == Strumento::Cancella) return Cancella();
            r_ = Rettangolo(k);
            // The distance from the corner to the pointer is kept for the whole drag, so the text
            // does not jump to the pointer. Pressing at 47 on a text starting at 40 stores 7, and
            // moving to 60 asks for a left edge of 53.
            presaX_ = int(std::lrint(x)) - r_.Left;
            presaY_ = int(std::lrint(y)) - r_.Top;
            // The outline starts on the grid: a click alone already puts the text there.
            int l = r_.Left, t = r_.Top, w = r_.Width(), h = r_.Height();
            Snap(l, t);
            Snap(w, h);
            r_ = CRect{l, t, l + w, t + h};
            trascina_ = true;
            return false;
        }
    }
    if (strumento == Strumento::Testo) {
        int px = int(std::lrint(x)), py = int(std::lrint(y));
        Snap(px, py);
        pressX_ = fineX_ = px;
        pressY_ = fineY_ = py;
        // The unrounded press is kept beside the snapped one, because Muovi must tell a real
        // movement from a repeat of the same point.
        premutoX_ = x;
        premutoY_ = y;
        mosso_ = false;
        disegna_ = true;
    }
    return false;
}

void FacciaTasto::Muovi(double x, double y) {
    const int z = c_.zoom;
    if (trascina_) {
        const int w = r_.Width(), h = r_.Height();
        // The pointer is held over the key: the outline stays on the canvas.
        const int maxL = std::max(0, chiave_.larghezza * z - w), maxT = std::max(0, chiave_.altezza * z - h);
        int l = std::clamp(int(std::lrint(x)) - presaX_, 0, maxL);
        int t = std::clamp(int(std::lrint(y)) - presaY_, 0, maxT);
        Snap(l, t);
        // Snapping can round past the limit again: with maxL = 97 and a grid of 10, 97 would go to
        // 100. The second limit wins over the grid.
        r_.Left = std::min(l, maxL);
        r_.Top = std::min(t, maxT);
        r_.Right = r_.Left + w;
        r_.Bottom = r_.Top + h;
    } else if (disegna_) {
        // A move to the press point itself is no line: a plain click keeps the text at the press.
        if (!mosso_ && x == premutoX_ && y == premutoY_) return;
        mosso_ = true;
        // The free end goes to the grid of the chosen text size, a step to the right, so that a line
        // drawn leftwards starts on that grid.
        float fx = float(x), fy = float(y);
        AllineaGrigliaDisplay(fx, fy, false, c_.inGriglia, c_.display, z);
        AllineaGrigliaCaratteri(fx, fy, 1, CellaL(c_), CellaA(c_), z, moltL, moltA);
        // The bounds are in zoomed pixels: a key 80 wide at zoom 2 lets the end run from 0 to 160.
        fineX_ = std::clamp(double(fx), 0.0, double(chiave_.larghezza * z));
        fineY_ = std::clamp(double(fy), 0.0, double(chiave_.altezza * z));
    }
}

CRect FacciaTasto::Linea() const {
    const int z = c_.zoom;
    // Not dragged: the line is the one pixel of the press.
    if (!mosso_) {
        const int32_t l = int32_t(std::lrint(pressX_)), t = int32_t(std::lrint(pressY_));
        return CRect{l, t, l + 1, t + 1};
    }
    // A drawn line is one character row high, starting at the press, whatever height the pointer
    // ended at.
    const double cw = double(CellaL(c_)) * moltL * z, ch = double(CellaA(c_)) * moltA * z;
    double x2 = fineX_;
    // The line is at least one character wide, on the side it was drawn to. With cw = 16, a press
    // at 40 and an end at 45 give 40 to 56; an end straight above or below the press goes left, to
    // 24.
    if (std::abs(pressX_ - x2) < cw) x2 = pressX_ - x2 < 0 ? pressX_ + cw : pressX_ - cw;
    CRect r;
    r.Left = int32_t(std::lrint(std::min(pressX_, x2)));
    r.Right = int32_t(std::lrint(std::max(pressX_, x2)));
    r.Top = int32_t(std::lrint(pressY_));
    r.Bottom = int32_t(std::lrint(pressY_ + ch));
    // Shifting the right edge by the same amount keeps the width: -8 to 8 becomes 0 to 16.
    if (r.Left < 0) {
        r.Right -= r.Left;
        r.Left = 0;
    }
    return r;
}

// The pointer position is not needed, as Muovi has already put the outline where it belongs. A
// line being drawn is left pending for NuovoTesto, which ends it.
bool FacciaTasto::Rilascia(double, double) {
    if (trascina_) {
        trascina_ = false;
        if (corrente >= 0 && corrente < int(testi.size())) {
            FunzioneGrafica& o = testi[size_t(corrente)];
            // The whole record is compared afterwards, so a click that leaves the text as it was
            // is not reported as a change.
            const FunzioneGrafica prima = o;
            r_.SalvaFaccia(o, c_.zoom);
            // Handles come on at the end of a press on a text, even one without movement, and
            // Copia needs them.
            maniglie = true;
            return !(o == prima);
        }
        return false;
    }
    return false;
}

bool FacciaTasto::NuovoTesto(const std::string& testo, const std::string& dimensione, int font, int32_t fore,
                             int32_t back) {
    // Cleared before the test for an empty text, so giving up the input also ends the line.
    disegna_ = false;
    const CRect r = Linea();
    const int z = std::max(1, c_.zoom);
    FunzioneGrafica o;
    // Zoomed pixels go back to key pixels, dropping the remainder: 45 at zoom 2 becomes 22.
    o.X = Num(r.Left / z);
    o.Y = Num(r.Top / z);
    o.Attr = Num(r.Width() / z);
    o.Attr2 = Num(r.Height() / z);
    o.ThirdColor = o.FourthColor = "0";
    o.Font = 0;
    o.ForeColor = c_.Colori() ? Num(fore) : "0";
    o.BackColor = c_.Colori() ? Num(back) : "0";
    std::string t = testo;
    if (t.empty()) return false;
    const auto [w, h] = CifreDimensione(dimensione);
    // Fitted with the cell-wide font before the chosen font is stored.
    RidimensionaLarghezzaTestoGrafico(o, t, w, chiave_.larghezza, c_);
    const bool tagliato = t.size() < testo.size();
    RidimensionaAltezzaTestoGrafico(o, t, h, chiave_.altezza, c_);
    // Either fit can empty the text: no room for one character before the right edge, or no
    // position at or below the top for its height.
    if (o.Testo.empty()) {
        comune::MessaggioRisorsa(kMsgTestoNonEntraTasto, 0, platform::Stile::Exclamation);
        return false;
    }
    if (tagliato) comune::MessaggioRisorsa(kMsgTestoTagliatoTasto, 0, platform::Stile::Exclamation, "\n" + t);
    // The two multipliers follow the letter as digits, so w = 2 and h = 3 are stored as "D23".
    o.Attr3 = "D" + std::to_string(w) + std::to_string(h);
    if (h * CellaA(c_) >= Intero(o.Attr2)) o.Attr2 = Num(h * CellaA(c_));
    o.Modo = "DRAW";
    o.Tipo = "TEXT";
    if (c_.Colori()) o.Font = static_cast<int16_t>(std::clamp(font, 0, 8));
    // Map is still empty here, which tells Salva that the text has no earlier entry in any
    // language.
    testi.push_back(std::move(o));
    corrente = int(testi.size()) - 1;
    maniglie = false;
    return true;
}

bool FacciaTasto::CambiaTesto(const std::string& testo, const std::string& dimensione, int font, int32_t fore,
                              int32_t back) {
    // Works on the text in place and keeps its Map, so Salva still finds its other languages.
    // False means that nothing changed, whether the input was the same, unusable or did not fit.
    if (corrente < 0 || corrente >= int(testi.size()) || testo.empty()) return false;
    FunzioneGrafica& o = testi[size_t(corrente)];
    const bool cambiato = testo != o.Car || dimensione != o.Attr3 ||
                          (c_.Colori() && (font != o.Font || Num(fore) != o.ForeColor || Num(back) != o.BackColor));
    if (!cambiato) return false;
    const FunzioneGrafica prima = o;
    o.Testo = o.Car = testo;
    o.Attr3 = dimensione;
    if (c_.Colori()) {
        // Unlike in NuovoTesto, the font is stored before the fit, so the text is measured with
        // the font it will have.
        o.Font = static_cast<int16_t>(std::clamp(font, 0, 8));
        o.ForeColor = Num(fore);
        o.BackColor = Num(back);
    }
    const auto [w, h] = CifreDimensione(dimensione);
    // A first size counted in cells. The two fits overwrite it, except where an empty X or Y makes
    // them return early.
    o.Attr = Num(long(CellaL(c_)) * long(testo.size()) * w);
    o.Attr2 = Num(long(CellaA(c_)) * h);
    std::string t = testo;
    RidimensionaLarghezzaTestoGrafico(o, t, w, chiave_.larghezza, c_);
    const bool tagliato = t.size() < testo.size();
    RidimensionaAltezzaTestoGrafico(o, t, h, chiave_.altezza, c_);
    if (o.Car.empty()) {
        // A text that fits nowhere on the key keeps its old form rather than vanish, and says so.
        o = prima;
        comune::MessaggioRisorsa(kMsgTestoModificatoResta, 0, platform::Stile::Exclamation, "\n" + prima.Car);
        return false;
    }
    if (tagliato) comune::MessaggioRisorsa(kMsgTestoTagliatoTasto, 0, platform::Stile::Exclamation, "\n" + t);
    maniglie = false;
    return true;
}

bool FacciaTasto::Cancella() {
    if (corrente < 0 || corrente >= int(testi.size())) return false;
    // A drag in progress refers to the text by its position, so it has to end before the erase
    // shifts the list.
    InterrompiTrascinamento();
    testi.erase(testi.begin() + corrente);
    corrente = -1;
    // The remembered position would now name another text or none.
    daCopiare = -1;
    maniglie = false;
    return true;
}

// Only the position is remembered, not the content, so a change made to the text before Incolla
// goes into the copy.
bool FacciaTasto::Copia() {
    daCopiare = maniglie && corrente >= 0 && corrente < int(testi.size()) ? corrente : -1;
    return daCopiare >= 0;
}

bool FacciaTasto::Incolla() {
    const bool ok = PuoIncollare();
    if (ok) {
        // The copy becomes the current text: a move under way would carry it off.
        InterrompiTrascinamento();
        // The position is used without a check of its own, so PuoIncollare has to vouch for it.
        // The copy lands exactly on its original.
        FunzioneGrafica o = testi[size_t(daCopiare)];
        o.Map.clear();  // a new text: the copied one keeps its own entry
        if (!c_.Colori()) {
            o.ForeColor = o.BackColor = o.ThirdColor = o.FourthColor = "0";
            o.Font = 0;
        }
        testi.push_back(std::move(o));
        corrente = int(testi.size()) - 1;
        r_ = Rettangolo(corrente);
    }
    // Reset whether or not the paste worked, so each paste needs its own Copia.
    daCopiare = -1;
    return ok;
}

std::vector<std::pair<double, double>> FacciaTasto::Maniglie() const {
    if (!maniglie || corrente < 0 || corrente >= int(testi.size())) return {};
    const CRect r = Rettangolo(corrente);
    return PosizioniQuadrati(r.Left, r.Top, r.Width(), r.Height(), c_.zoom);
}

std::string FacciaTasto::FacciaFuoriCampo() const {
    if (immagine) return {};
    // The offsets as Salva stores them: pixels on a colour display, character cells otherwise.
    progetto::PulsanteGrafico r;
    r.Tipo = "0";
    const bool colori = c_.Colori();
    for (const FunzioneGrafica& e : testi) {
        TestoPulsante& g = r.Testi.emplace_back();
        g.X = colori ? e.X : Num(Intero(e.X) / CellaL(c_));
        g.Y = colori ? e.Y : Num(Intero(e.Y) / CellaA(c_));
    }
    const std::vector<std::string> fuori = progetto::TastoTouchFuoriCampo(r);
    return fuori.empty() ? std::string() : fuori.front();
}

void FacciaTasto::Salva(ModelloProgetto& p) const {
    // The project may have changed since Apri; if the object no longer leads to a key, nothing is
    // written.
    if (!TrovaTasto(p, pagina_, oggetto_)) return;
    const size_t pg = size_t(pagina_), k = size_t(chiave_.tasto);
    PulsanteGrafico& r1 = p.Lingue[1].Pagine[pg].PulsantiGrafici[k];
    r1.MacroP = record.MacroP;
    r1.MacroR = record.MacroR;
    r1.ParametriP = record.ParametriP;
    r1.ParametriR = record.ParametriR;
    const bool colori = c_.Colori();
    if (immagine) {
        r1.Tipo = "1";
        // What is stored is the preview at key size, with the fit, offset and background already
        // drawn in, not the loaded bitmap.
        r1.Immagine = Num(progetto::TrovaIdImmagine(p.RegistroImmagini, progetto::CreaStringaImmagine(anteprime[0], colori)));
        if (colori) r1.Img_Back = Num(progetto::TrovaIdImmagine(p.RegistroImmagini, CreaStringaImmagine(anteprime[1], true)));
    } else {
        const int n = int(testi.size());
        for (int l = 1; l <= Ub(p.Lingue); ++l) {
            auto& pagine = p.Lingue[size_t(l)].Pagine;
            // Languages with fewer pages or keys are extended first, because the loops below index
            // all of them without asking.
            if (pagina_ > Ub(pagine)) RedimPreserve(pagine, pagina_);
            auto& tasti = pagine[pg].PulsantiGrafici;
            if (chiave_.tasto > Ub(tasti)) RedimPreserve(tasti, chiave_.tasto);
            // Each text keeps, in every language, the entry it was loaded from: a text deleted in the
            // dialog takes its other languages' texts with it, where matching by number gave them to
            // the texts after it and lost the last. A text new in the dialog starts empty (copied below).
            std::vector<TestoPulsante>& vecchi = tasti[k].Testi;
            std::vector<TestoPulsante> nuovi(size_t(n) + 1);
            if (!vecchi.empty()) nuovi[0] = vecchi[0];
            for (int i = 1; i <= n; ++i) {
                // If texts 1, 2 and 3 were loaded and 2 was deleted, the Maps left are 1 and 3, so
                // new entry 2 takes old entry 3. The Maps name the entries as Apri found them and
                // are not renumbered here, so saving again needs a new Apri.
                const long da = testi[size_t(i - 1)].Map.empty() ? 0 : Intero(testi[size_t(i - 1)].Map);
                if (da >= 1 && da <= Ub(vecchi)) nuovi[size_t(i)] = vecchi[size_t(da)];
            }
            vecchi = std::move(nuovi);
        }
        for (int i = 1; i <= n; ++i) {
            const FunzioneGrafica& e = testi[size_t(i - 1)];
            // This pass runs after every language has its n entries. The current language takes
            // the edited wording, and the loop below fills other languages only where a field is
            // still empty, so existing translations stay.
            TestoPulsante& cur = p.Lingue[size_t(lingua_)].Pagine[pg].PulsantiGrafici[k].Testi[size_t(i)];
            cur.Testo = e.Testo;
            cur.Car = e.Car;
            if (colori) {
                cur.Font = std::to_string(e.Font);
                cur.ForeColor = e.ForeColor;
                cur.BackColor = e.BackColor;
            }
            for (int l = 1; l <= Ub(p.Lingue); ++l) {
                TestoPulsante& t = p.Lingue[size_t(l)].Pagine[pg].PulsantiGrafici[k].Testi[size_t(i)];
                if (t.Car.empty()) {
                    t.Testo = e.Testo;
                    t.Car = e.Car;
                }
                if (t.Font.empty()) t.Font = std::to_string(e.Font);
                if (t.ForeColor.empty()) t.ForeColor = e.ForeColor;
                if (t.BackColor.empty()) t.BackColor = e.BackColor;
            }
            TestoPulsante& g = p.Lingue[1].Pagine[pg].PulsantiGrafici[k].Testi[size_t(i)];
            g.Attr = e.Attr;
            g.Attr2 = e.Attr2;
            g.Attr3 = e.Attr3;
            // Position and size go to language 1 alone, where Apri reads them. Without colours the
            // division drops a part of a cell: 27 on 8-pixel cells becomes column 3.
            g.X = colori ? e.X : Num(Intero(e.X) / CellaL(c_));
            g.Y = colori ? e.Y : Num(Intero(e.Y) / CellaA(c_));
            g.Modo = e.Modo;
        }
        p.Lingue[1].Pagine[pg].PulsantiGrafici[k].Tipo = "0";
    }
    if (colori) {
        // The working colours reach the KEYS object; a value already there keeps its own text.
        FunzioneGrafica& f = p.Lingue[1].Pagine[pg].FunzioniGrafiche[size_t(oggetto_)];
        auto metti = [](comune::StringaCompatta& campo, int32_t v) {
            if (campo.empty() || Colore(campo) != v) campo = Num(v);
        };
        // The local flag colori hides the member of the same name, hence this->.
        metti(f.ForeColor, this->colori.fore);
        metti(f.BackColor, this->colori.back);
        metti(f.ThirdColor, this->colori.third);
        metti(f.FourthColor, this->colori.fourth);
    }
}

// ---- A resized key ----

EsitoRidimensionaTasto ControllaVariazioneDimensioneTasto(ModelloProgetto& p, int pagina, int oggetto,
                                                          const ContestoEditor& c) {
    EsitoRidimensionaTasto e;
    const auto chiave = TrovaTasto(p, pagina, oggetto);
    if (!chiave) return e;
    const FunzioneGrafica f = p.Lingue[1].Pagine[size_t(pagina)].FunzioniGrafiche[size_t(oggetto)];
    const size_t pg = size_t(pagina), k = size_t(chiave->tasto);
    PulsanteGrafico& r1 = p.Lingue[1].Pagine[pg].PulsantiGrafici[k];
    const int K = chiave->larghezza, K2 = chiave->altezza;
    if (Intero(r1.Tipo) != 0) {
        const auto img = ImmagineRegistro(p, r1.Immagine, c.Colori());
        // A picture already at the key's size returns with cambiato unset, so the registry is not
        // touched.
        if (img && img->larghezza == K && img->altezza == K2) return e;
        const std::string prima = r1.Immagine, primaB = r1.Img_Back;
        // The picture is cut or extended, not stretched; one missing from the registry becomes
        // plain background.
        r1.Immagine = Num(progetto::TrovaIdImmagine(p.RegistroImmagini,
                                                    progetto::CreaStringaImmagine(SuSfondo(img, K, K2, c.Colori() ? Colore(f.BackColor) : 0xFFFFFF),
                                                                                  c.Colori())));
        if (c.Colori()) {
            const auto back = ImmagineRegistro(p, r1.Img_Back, true);
            r1.Img_Back = Num(progetto::TrovaIdImmagine(p.RegistroImmagini,
                                                        progetto::CreaStringaImmagine(SuSfondo(back, K, K2, Colore(f.FourthColor)), true)));
        }
        e.cambiato = true;
        return e;
    }
    int n = Ub(r1.Testi);
    if (n == 0) return e;
    const int lingue = Ub(p.Lingue);
    auto testi = [&](int l) -> std::vector<TestoPulsante>* {
        auto& pagine = p.Lingue[size_t(l)].Pagine;
        if (pagina > Ub(pagine) || chiave->tasto > Ub(pagine[pg].PulsantiGrafici)) return nullptr;
        return &pagine[pg].PulsantiGrafici[k].Testi;
    };
    // The index advances only when nothing was removed, because after an erase the next text has
    // moved into position i.
    for (int i = 1; i <= n;) {
        bool tolto = false;
        // A text that overflows in one language is removed from all of them, which keeps the entry
        // numbers matching. The loop stops at once then, as g and t refer to erased entries.
        for (int j = 1; j <= lingue && !tolto; ++j) {
            std::vector<TestoPulsante>* tj = testi(j);
            if (!tj || i > Ub(*tj)) continue;
            const TestoPulsante& g = (*testi(1))[size_t(i)];
            TestoPulsante& t = (*tj)[size_t(i)];
            const auto [w, h] = CifreDimensione(g.Attr3);
            long x, y, larg, alt;
            if (c.Colori()) {
                const int font = int(std::clamp<long>(Intero(t.Font), 0, 8));
                const int L = CaricaLarghezzeFont(std::to_string(font), "TEXT");
                // Wording and font differ by language, so each one is measured by itself and its
                // size stored in its own entry.
                larg = LarghezzaTestoDisplay(t.Testo, font, w, "TEXT", CellaL(c));
                alt = h * L / 2;
                t.Attr = Num(larg);
                t.Attr2 = Num(alt);
                x = Intero(g.X);
                y = Intero(g.Y);
            } else {
                x = Intero(g.X) * CellaL(c);
                y = Intero(g.Y) * CellaA(c);
                // Only language 1 is sure to hold the size (the dialog stores it there).
                larg = Intero(t.Attr.empty() ? g.Attr : t.Attr);
                alt = Intero(t.Attr2.empty() ? g.Attr2 : t.Attr2);
            }
            // Ending exactly at the edge is allowed: with K = 100 and x = 60 a width of 40 stays
            // and 48 is removed.
            if (x + larg > K || y + alt > K2) {
                // The wording is saved before the erase below, which invalidates t.
                e.rimossi.push_back(t.Car);
                for (int l = 1; l <= lingue; ++l)
                    if (auto* tl = testi(l); tl && i <= Ub(*tl)) tl->erase(tl->begin() + i);
                --n;
                tolto = true;
            }
        }
        if (!tolto) ++i;
    }
    // Set for any key with texts, even if none was removed, since the sizes may have been
    // rewritten.
    e.cambiato = true;
    return e;
}

void AvvisaTestiRimossi(const EsitoRidimensionaTasto& e) {
    for (const std::string& t : e.rimossi)
        comune::MessaggioRisorsa(kMsgTestoRimosso, 0, platform::Stile::Exclamation, "\n" + t);
}

void AdattaTastoRidimensionato(progetto::DocumentoProgetto& doc, int pagina, int oggetto, const ContestoEditor& c) {
    EsitoRidimensionaTasto e;
    // The result leaves through a captured local, so the change must have run by the time Esegui
    // returns. The messages come after it, outside the change to the project.
    doc.Esegui([&](ModelloProgetto& p) { e = ControllaVariazioneDimensioneTasto(p, pagina, oggetto, c); });
    AvvisaTestiRimossi(e);
}

}  // namespace parvela::grafico
