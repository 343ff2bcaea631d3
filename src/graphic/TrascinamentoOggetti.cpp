#include "graphic/EditorPagina.h"
#include "project/PuliziaImmagini.h"
#include "graphic/EditorPaginaInterno.h"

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

using namespace interno;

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
    // What moves is the outline, at the kind's minimum and snapped size, so the pointer is held by
    // that size: a text narrower than a cell would otherwise be laid past the far edge by the cell
    // it grows to.
    r = r0;
    const CRect contorno = Contorno();
    CRect m = r0;
    m.Right = m.Left + contorno.Width();
    m.Bottom = m.Top + contorno.Height();
    r = r0;
    const int32_t x0 = Arrotonda(x), y0 = Arrotonda(y);
    // A line's ends stay on the display's last pixel column and row; any other rectangle may reach
    // the display's right and bottom edges, (X_max + 1) * zoom and (Y_max + 1) * zoom, so that an
    // object can be laid flush with them at every zoom.
    const int32_t W = c.display.X_max * c.zoom + 1, H = c.display.Y_max * c.zoom + 1;
    int32_t margineDestro, margineBasso, margineAlto;
    if (tipo_ == "LINE") {
        margineDestro = r.Right - x0;
        margineBasso = std::max(r.Top, r.Bottom) - y0;
        margineAlto = y0 - std::min(r.Top, r.Bottom);
        limiteDestro_ = W - 1 - margineDestro;
        limiteBasso_ = H - margineBasso;
    } else {
        margineDestro = m.Right - x0 - 1;
        margineBasso = m.Bottom - y0 - 1;
        margineAlto = y0 - r.Top;
        // A circle's diameter is cut where it passes the display's last pixel column or row: its square
        // stops one pixel short of the edge, so a move never shrinks it.
        const int32_t cerchio = tipo_ == "CIRCLE" ? 1 : 0;
        limiteDestro_ = (c.display.X_max + 1) * c.zoom - 1 - margineDestro - cerchio;
        limiteBasso_ = (c.display.Y_max + 1) * c.zoom - 1 - margineBasso - cerchio;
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
    Mostra();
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
    Mostra();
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
        // The pointer stays in the editor's window, which is the canvas: a handle never takes an edge
        // past it, so no object gets a negative place or leaves the display. A line's end stays on
        // the display's last pixel, any other edge may lie flush with the display's edge.
        const int32_t z = c_.zoom;
        const bool linea = tipo_ == "LINE";
        const int32_t xMax = linea ? c_.display.X_max * z + z - 1 : (c_.display.X_max + 1) * z;
        const int32_t yMax = linea ? c_.display.Y_max * z + z - 1 : (c_.display.Y_max + 1) * z;
        x = std::clamp(x, 0, std::max(0, xMax)), y = std::clamp(y, 0, std::max(0, yMax));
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
    Mostra();
    Contorno();
}

CRect Trascinamento::Contorno() const {
    auto& self = const_cast<Trascinamento&>(*this);
    CRect& q = self.r;
    if (!SeiTestuali(tipo_)) return q;
    const int z = c_.zoom;
    q = AlMinimo(q);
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
    const float w0 = w, h0 = h;
    if (!nessuna) AllineaGrigliaDisplay(w, h, forza, c_.inGriglia, c_.display, z);
    // A place or a size one pixel short of a grid line snaps up onto it; where that would lay an
    // outline that fitted past the far edge, it takes the line below.
    const float destro = static_cast<float>(c_.area ? c_.area->Right + 1 : (c_.display.X_max + 1) * z);
    const float basso = static_cast<float>(c_.area ? c_.area->Bottom + 1 : (c_.display.Y_max + 1) * z);
    const float xa = static_cast<float>(q.Left), ya = static_cast<float>(q.Top);
    auto sotto = [&](float& v, float prima, bool forzato, bool orizzontale) {
        float a = orizzontale ? prima - 1 : 0, b = orizzontale ? 0 : prima - 1;
        AllineaGrigliaDisplay(a, b, forzato, c_.inGriglia, c_.display, z);
        v = orizzontale ? a : b;
    };
    if (xa + w0 <= destro && x + w > destro) {
        if (x > xa) sotto(x, xa, false, true);
        if (x + w > destro && w > w0) sotto(w, w0, forza, true);
    }
    if (ya + h0 <= basso && y + h > basso) {
        if (y > ya) sotto(y, ya, false, false);
        if (y + h > basso && h > h0) sotto(h, h0, forza, false);
    }
    q.Left = Arrotonda(x);
    q.Top = Arrotonda(y);
    q.Right = q.Left + Arrotonda(w);
    q.Bottom = q.Top + Arrotonda(h);
    return q;
}

CRect Trascinamento::AlMinimo(CRect q) const {
    if (!SeiTestuali(tipo_)) return q;
    const int z = c_.zoom;
    if (q.Right - q.Left < c_.PixelPerColonna * z) q.Right = q.Left + c_.PixelPerColonna * z;
    if (q.Bottom - q.Top < c_.PixelPerRiga * z) q.Bottom = q.Top + c_.PixelPerRiga * z;
    return q;
}

std::array<int, 4> Trascinamento::Campi() const {
    const int z = std::max(1, c_.zoom);
    const CRect& q = mostrato_;
    const bool linea = tipo_ == "LINE";
    const int32_t w = linea ? q.Right : q.Right - q.Left, h = linea ? q.Bottom : q.Bottom - q.Top;
    return {q.Left / z, q.Top / z, std::abs(w / z), std::abs(h / z)};
}

void Trascinamento::Termina(ModelloProgetto& p, int pagina) { Termina(p, pagina, c_.pagine); }

void Trascinamento::Termina(ModelloProgetto& p, int pagina, ListaPagine lp) {
    if (modo == ModoTrascinamento::Nessuno) return;
    Contorno();
    auto& pg = PaginaDi(p.Lingue[1], pagina, lp);
    if (oggetto_ >= 1 && oggetto_ <= Ub(pg.FunzioniGrafiche))
        // A gauge's radius follows its box on display pages only; an alarm page leaves it as it was.
        r.Salva(pg.FunzioniGrafiche[static_cast<size_t>(oggetto_)], c_.zoom, c_.Misure(), &pg.Celle,
                lp != &progetto::Lingua::PagineAllarmi);
    modo = ModoTrascinamento::Nessuno;
}

// ---- Delete ----

void CancellaOggetto(ModelloProgetto& p, int pagina, int indice, bool touch) {
    const ListaPagine lp = &Lingua::Pagine;
    const int n = NumeroOggetti(p, pagina, lp);
    if (indice < 1 || indice > n) return;
    const std::string tipo = Pagine(p.Lingue[1], lp)[static_cast<size_t>(pagina)].FunzioniGrafiche[static_cast<size_t>(indice)].Tipo;
    if (tipo == "MENU") OgniLingua(p, pagina, lp, [&](int, Pagina& pg) { Redim(pg.MenuGrafici, 0); });
    if (TipoEliminabile(tipo)) RimuoviOggetto(p, pagina, indice, lp);
    if (touch) progetto::PuliziaPulsantiGraph(p);
}

void CancellaConGomma(ModelloProgetto& p, int pagina, int indice, bool touch) {
    const ListaPagine lp = &Lingua::Pagine;
    if (indice < 1 || indice > NumeroOggetti(p, pagina, lp)) return;
    const std::string tipo = Pagine(p.Lingue[1], lp)[static_cast<size_t>(pagina)].FunzioniGrafiche[static_cast<size_t>(indice)].Tipo;
    if (tipo == "MENU") OgniLingua(p, pagina, lp, [&](int, Pagina& pg) { Redim(pg.MenuGrafici, 0); });
    RimuoviOggetto(p, pagina, indice, lp);
    // The clean-up drops every touch key of the project that no KEYS object names: after a line or a
    // plain shape it would take keys the user never touched.
    static const char* const kPulisce[] = {"IMAGE", "TEXT", "VAR", "KEYS", "MENU", "WINKEYGRID", "TACHI", "TACHI_2"};
    if (touch && std::find(std::begin(kPulisce), std::end(kPulisce), tipo) != std::end(kPulisce))
        progetto::PuliziaPulsantiGraph(p);
}

void CancellaTutto(ModelloProgetto& p, int pagina, ListaPagine lp) {
    for (int i = NumeroOggetti(p, pagina, lp); i >= 1; --i) RimuoviOggetto(p, pagina, i, lp);
    OgniLingua(p, pagina, lp, [&](int, Pagina& pg) {
        Redim(pg.PulsantiGrafici, 0);
        Redim(pg.MenuGrafici, 0);
    });
}

}  // namespace parvela::grafico
