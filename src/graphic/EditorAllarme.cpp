#include "graphic/EditorAllarme.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>

#include "catalogue/FinestraAllarme.h"
#include "common/Testo.h"
#include "project/ModelloVuoto.h"

namespace parvela::grafico {

using progetto::RedimPreserve;
using progetto::Ub;

namespace {

using catalogo::NomeModello;
using comune::Tra;

bool TipoAllarme(const std::string& t) {
    return Tra(t, {"RECTA", "IMAGE", "TEXT", "CIRCLE", "WINKEY", "LINE", "ROUNDRECTA", "WINKEYGRID"});
}

// The alarm with its objects of other kinds (pasted from pages) made kindless, so that neither the
// hit test nor the band takes them.
Pagina SoloTipiAllarme(const Pagina& a) {
    Pagina vista = a;
    for (auto& f : vista.FunzioniGrafiche)
        if (!TipoAllarme(f.Tipo)) f.Tipo.clear();
    return vista;
}

}  // namespace

int CellaPixel(int pixel, int celle) { return catalogo::CellaPixel(pixel, celle); }

GeometriaAllarme DimensionaFinestraDisponibile(const std::string& modello, int W, int H, int c, int r, int z) {
    const catalogo::FinestraAllarme f = catalogo::FinestraAllarmeModello(modello, W, H, c, r, z);
    GeometriaAllarme g;
    g.X = f.X, g.Y = f.Y, g.larghezza = f.larghezza, g.altezza = f.altezza;
    g.area.Left = f.sinistra, g.area.Top = f.alto, g.area.Right = f.destra, g.area.Bottom = f.basso;
    return g;
}

int StileCorniceAllarme(const std::string& modello) {
    return Tra(NomeModello(modello), {"HOR_610", "HOR_610D", "HOR_620", "HOR_620D", "QO_650D", "BRE_610D", "QO_671M",
                                      "QO_690B", "QO_690R", "QO_721", "QO_721R", "QO_735", "DUX"})
               ? 6
               : 4;
}

MarcatoreAllarme MarcatoreContatore(const std::string& modello, bool colori, int c, int r, int z) {
    const std::string m = NomeModello(modello);
    MarcatoreAllarme k;
    auto testo = [&](int x, int y) { k.x = x * z, k.y = y * z; };
    auto scatola = [&](double x, double y, double w, double h) {
        k.scatola = true;
        k.bx = x, k.by = y, k.bw = w, k.bh = h;
    };
    if (m == "DUX") testo(2 * c, 0);
    else if (m == "HO_52") testo(2 * c, 2 * r);
    else if (Tra(m, {"QO_721", "QO_721R"})) testo(3 * c, r);
    else if (m == "QO_735") testo(4 * c, 2 * r);
    else if (m == "HOV_52") scatola(2 * c, r, 13 * c, r), testo(3 * c, r);
    else if (Tra(m, {"HOV_610", "BRE_620", "BRE_640", "QO_686C", "QO_686", "BRE_760"})) {
        if (colori) {
            k.testo = "Alr:***/*** ";
            k.dy = 2;
            k.scatolaForeScritta = true;
            scatola(4 * c, 2 * r, 12 * c, 2 * r);
        } else {
            scatola(3 * c, r, 13 * c, 2 * r);
        }
        testo(4 * c, 2 * r);
    } else if (Tra(m, {"BRE_610", "BRE_610D", "QO_685"})) scatola(3 * c, 2 * r, 13 * c, 3 * r), testo(4 * c, 3 * r);
    else if (Tra(m, {"HOR_610", "HOR_610D", "QO_650D"})) scatola(3 * c + 4, 3 * r, 13 * c, 3 * r), testo(4 * c, 3 * r);
    else if (Tra(m, {"HOV_58", "QO_671", "QO_671M", "QO_671I", "QO_690B", "QO_690R"}))
        scatola(3 * c, r, 13 * c, r), testo(4 * c, r);
    else if (m == "HOR_620D") testo(4 * c, 2 * r);
    else testo(3 * c, 3 * r);
    return k;
}

bool TipoOggettoAllarme(const std::string& t) { return TipoAllarme(t); }

bool StrumentoAllarme(int s) { return s >= Strumento::Seleziona && s <= Strumento::Immagine && s != Strumento::Variabile; }

int NumeroAllarmi(const ModelloProgetto& p) { return Ub(p.Lingue) < 1 ? 0 : Ub(p.Lingue[1].PagineAllarmi); }

const Pagina* Allarme1(const ModelloProgetto& p, int allarme) {
    if (allarme < 1 || allarme > NumeroAllarmi(p)) return nullptr;
    return &p.Lingue[1].PagineAllarmi[static_cast<size_t>(allarme)];
}

bool CreaPrimoAllarme(ModelloProgetto& p, bool colori, int offsetLingua) {
    if (Ub(p.Lingue) < 1 || NumeroAllarmi(p) > 0) return false;
    for (int l = 1; l <= Ub(p.Lingue); ++l) {
        auto& allarmi = p.Lingue[static_cast<size_t>(l)].PagineAllarmi;
        progetto::Redim(allarmi, 1);
        progetto::Redim(allarmi[1].Celle, 0);
        progetto::Redim(allarmi[1].FunzioniGrafiche, 0);
    }
    p.Lingue[1].PagineAllarmi[1].Nome = progetto::NomeAllarmeDefault(1, offsetLingua);
    progetto::DefaultPrimoAllarmeGrafico(p, colori);
    return true;
}

void TogliPrimoAllarme(ModelloProgetto& p) {
    for (int l = 1; l <= Ub(p.Lingue); ++l) progetto::Redim(p.Lingue[static_cast<size_t>(l)].PagineAllarmi, 0);
}

int NumeroOggettiAllarme(const ModelloProgetto& p, int allarme) {
    const Pagina* a = Allarme1(p, allarme);
    return a ? Ub(a->FunzioniGrafiche) : 0;
}

int AllarmeDopo(int corrente, int numero, MossaAllarme m) {
    if (numero < 1) return corrente;
    switch (m) {
    case MossaAllarme::Avanti: return corrente < numero ? corrente + 1 : corrente;
    case MossaAllarme::Indietro: return corrente > 1 ? corrente - 1 : corrente;
    case MossaAllarme::Prima: return 1;
    case MossaAllarme::Ultima: return numero;
    }
    return corrente;
}

bool DentroArea(const CRect& a, double x, double y) { return x >= a.Left && x <= a.Right && y >= a.Top && y <= a.Bottom; }

std::pair<double, double> NellArea(const CRect& a, double x, double y) {
    return {std::clamp<double>(x, a.Left, a.Right), std::clamp<double>(y, a.Top, a.Bottom)};
}

int CreaOggettoAllarme(ModelloProgetto& p, int allarme, int strumento, Banda b, const ContestoEditor& c,
                       const DialoghiCreazione& d) {
    if (!StrumentoAllarme(strumento) || strumento < Strumento::Testo || strumento == Strumento::Linea ||
        strumento == Strumento::Poligono || allarme < 1 || allarme > NumeroAllarmi(p))
        return 0;
    if (c.area && strumento != Strumento::Immagine) {
        // The band never leaves the area (a picture keeps its own size from the press point).
        const CRect& a = *c.area;
        const double l = std::max<double>(b.left, a.Left), t = std::max<double>(b.top, a.Top);
        const double r = std::min<double>(b.left + b.width, a.Right + 1), s = std::min<double>(b.top + b.height, a.Bottom + 1);
        b.left = l, b.top = t, b.width = std::max(0.0, r - l), b.height = std::max(0.0, s - t);
    }
    ContestoEditor ca = c;
    ca.touch = false;
    ca.pagine = kPagineAllarmi;
    const int n = CreaOggetto(p, allarme, strumento, b, ca, d);
    if (n < 1 || !c.area) return n;
    auto& l1 = p.Lingue[1].PagineAllarmi[static_cast<size_t>(allarme)].FunzioniGrafiche[static_cast<size_t>(n)];
    if (l1.Tipo != "TEXT") return n;
    // The text's bottom is kept inside the area: moved up a pixel (colour) or a cell row at a time.
    const double fondo = static_cast<double>(c.area->Bottom) / c.zoom;
    const int passo = c.Colori() ? 1 : std::max(1, c.PixelPerRiga);
    for (int l = 1; l <= Ub(p.Lingue); ++l) {
        auto& f = p.Lingue[static_cast<size_t>(l)].PagineAllarmi[static_cast<size_t>(allarme)].FunzioniGrafiche[static_cast<size_t>(n)];
        long y = static_cast<long>(comune::Val(f.Y));
        const long k = static_cast<long>(comune::Val(f.Attr2));
        while (y + k - 1 > fondo && y > 0) y -= passo;
        f.Y = std::to_string(std::max(0L, y));
    }
    return n;
}

int CreaLineaAllarme(ModelloProgetto& p, int allarme, double x1, double y1, double x2, double y2, bool inchiostro,
                     const ContestoEditor& c) {
    if (allarme < 1 || allarme > NumeroAllarmi(p)) return 0;
    if (c.area) {
        std::tie(x1, y1) = NellArea(*c.area, x1, y1);
        std::tie(x2, y2) = NellArea(*c.area, x2, y2);
    }
    ContestoEditor ca = c;
    ca.pagine = kPagineAllarmi;
    return CreaLinea(p, allarme, x1, y1, x2, y2, inchiostro, ca);
}

int TrovaOggettoAllarme(const ModelloProgetto& p, int allarme, double x, double y, int zoom, bool& crescente, CRect& r) {
    const Pagina* a = Allarme1(p, allarme);
    if (!a) return 0;
    return TrovaOggetto(SoloTipiAllarme(*a), x, y, zoom, crescente, r);
}

bool ManigliaRidimensionaAllarme(const FunzioneGrafica& f, int maniglia) {
    if (!TipoOggettoAllarme(f.Tipo)) return false;
    return ManigliaRidimensiona(Pagina{}, f, maniglia);
}

void TerminaTrascinamentoAllarme(Trascinamento& t, ModelloProgetto& p, int allarme) {
    if (allarme < 1 || allarme > NumeroAllarmi(p)) return;
    t.Termina(p, allarme, kPagineAllarmi);
}

bool CancellaControlloAllarme(ModelloProgetto& p, int allarme, int indice) {
    const int n = NumeroOggettiAllarme(p, allarme);
    if (indice < 1 || indice > n) return false;
    if (!TipoOggettoAllarme(Allarme1(p, allarme)->FunzioniGrafiche[static_cast<size_t>(indice)].Tipo)) return false;
    RimuoviOggetto(p, allarme, indice, kPagineAllarmi);
    return true;
}

void CancellaTuttoAllarme(ModelloProgetto& p, int allarme) {
    // Every object goes, whatever its kind: an alarm pasted over is emptied first.
    for (int i = NumeroOggetti(p, allarme, kPagineAllarmi); i >= 1; --i) RimuoviOggetto(p, allarme, i, kPagineAllarmi);
}

std::string DomandaCancella(const std::string& testo145, const std::string& tipo, int indice) {
    return testo145 + tipo + "_" + std::to_string(indice) + "?";
}

std::vector<int> MultiSelezioneAllarme(const Pagina& l1, const CRect& banda, int zoom) {
    return MultiSelezione(SoloTipiAllarme(l1), {double(banda.Left), double(banda.Top), double(banda.Width()), double(banda.Height())}, zoom);
}

void CopiaZonaAllarme(AppuntiAllarme& aa, Appunti& a, const std::vector<std::pair<int, int>>& selezione) {
    aa.lista = selezione;
    // The list is no longer a whole alarm's: its paste keeps the alarm's own attributes and colours,
    // and an alarm paste does not empty an alarm for it.
    aa.allarmeCopiato = false;
    a.Stato = 3;
}

void TagliaZonaAllarme(ModelloProgetto& p, int allarme, int indice, const ContestoEditor& c, AppuntiAllarme& aa,
                       Appunti& a) {
    const int n = NumeroOggettiAllarme(p, allarme);
    if (n == 0) return;
    aa.allarmeCopiato = aa.allarmeTagliato = false;
    a.Stato = 4;
    if (indice < 1 || indice > n || !TipoOggettoAllarme(Allarme1(p, allarme)->FunzioniGrafiche[static_cast<size_t>(indice)].Tipo))
        return;
    ContestoEditor ca = c;
    ca.touch = false;
    ca.pagine = kPagineAllarmi;
    // As for the whole-alarm cut: the page routine's removal moves alarm objects only, so the page
    // editor's copied pairs and page copy stay; its page cut does not, the store now holds this one.
    const std::vector<std::pair<int, int>> lista = a.Lista;
    const bool copiata = a.PaginaCopiata;
    TagliaZonaSelezionata(p, allarme, indice, ca, a);
    a.Lista = lista;
    a.PaginaCopiata = copiata, a.PaginaTagliata = false;
    a.Stato = 4;
    aa.lista.clear();  // the indexes behind the removed object changed
}

void CopiaAllarmeGraph(const ModelloProgetto& p, int allarme, AppuntiAllarme& aa, Appunti& a) {
    aa.lista.clear();
    for (int i = 1; i <= NumeroOggettiAllarme(p, allarme); ++i) aa.lista.emplace_back(allarme, i);
    aa.allarmeCopiato = true;
    aa.allarmeTagliato = false;
    a.Stato = 3;
}

void TagliaAllarmeGraph(ModelloProgetto& p, int allarme, const ContestoEditor& c, AppuntiAllarme& aa, Appunti& a) {
    CopiaAllarmeGraph(p, allarme, aa, a);
    aa.allarmeCopiato = false;
    aa.allarmeTagliato = true;
    // The cut store then holds the alarm's objects, none for an alarm without objects: an earlier cut
    // (a page's, of kinds no alarm holds) is never pasted in their place.
    ContestoEditor ca = c;
    ca.touch = false;
    ca.pagine = kPagineAllarmi;
    // The page routine fills the shared cut store; the page editor's copied pairs and its page copy
    // are its own and stay. A page cut does not: the store no longer holds it.
    const std::vector<std::pair<int, int>> lista = a.Lista;
    const bool copiata = a.PaginaCopiata;
    TagliaPaginaGraph(p, allarme, ca, a);
    a.Lista = lista;
    a.PaginaCopiata = copiata, a.PaginaTagliata = false;
    a.Stato = 4;
}

namespace {

// The page clipboard the page routines read, made from the alarm editor's.
Appunti PerPagine(const AppuntiAllarme& aa, const Appunti& a) {
    Appunti x = a;
    x.Lista = aa.lista;
    x.PaginaCopiata = aa.allarmeCopiato;
    x.PaginaTagliata = aa.allarmeTagliato;
    return x;
}

// The shared cut store may hold a page's cut (made after the alarm's, or left by an alarm cut that cut
// nothing): of it an alarm takes the kinds it holds, never a variable, touch key or menu, whose
// records an alarm page has no place for.
void SoloOggettiAllarme(Appunti& x) {
    Appunti r = x;
    r.Oggetti.clear(), r.Testi.clear(), r.Variabili.clear(), r.Pulsanti.clear(), r.Menu.clear(), r.Figure.clear();
    for (size_t i = 0; i < x.Oggetti.size(); ++i) {
        if (!TipoAllarme(x.Oggetti[i].Tipo)) continue;
        r.Oggetti.push_back(x.Oggetti[i]);
        r.Testi.push_back(i < x.Testi.size() ? x.Testi[i] : std::vector<TestoTagliato>{});
        r.Variabili.push_back(i < x.Variabili.size() ? x.Variabili[i] : progetto::Cella{});
        r.Pulsanti.push_back({});
        r.Figure.push_back(i < x.Figure.size() ? x.Figure[i] : Appunti::FigureTaglio{});
    }
    x = std::move(r);
}

// A whole-alarm copy also takes the counter's back colour, which pages lack (colour displays).
void CopiaBackAlarm(ModelloProgetto& p, int allarme, const ContestoEditor& c, const AppuntiAllarme& aa,
                    const std::vector<std::string>& prima) {
    if (!aa.allarmeCopiato || aa.lista.empty() || !c.Colori()) return;
    for (int l = 1; l <= Ub(p.Lingue) && l < static_cast<int>(prima.size()); ++l) {
        auto& pa = p.Lingue[static_cast<size_t>(l)].PagineAllarmi;
        if (allarme <= Ub(pa)) pa[static_cast<size_t>(allarme)].BackAlarm = prima[static_cast<size_t>(l)];
    }
}

std::vector<std::string> BackAlarmSorgente(const ModelloProgetto& p, const AppuntiAllarme& aa) {
    std::vector<std::string> v(p.Lingue.size());
    if (aa.lista.empty()) return v;
    const int s = aa.lista.front().first;
    for (int l = 1; l <= Ub(p.Lingue); ++l) {
        const auto& pa = p.Lingue[static_cast<size_t>(l)].PagineAllarmi;
        if (s >= 1 && s <= Ub(pa)) v[static_cast<size_t>(l)] = pa[static_cast<size_t>(s)].BackAlarm;
    }
    return v;
}

}  // namespace

EsitoIncolla IncollaZonaAllarme(ModelloProgetto& p, int allarme, const ContestoEditor& c, const AppuntiAllarme& aa,
                                const Appunti& a) {
    if (allarme < 1 || allarme > NumeroAllarmi(p) || (a.Stato != 3 && a.Stato != 4)) return {};
    Appunti x = PerPagine(aa, a);
    // An alarm cut that found nothing to cut leaves the store as a page cut filled it.
    if (a.Stato == 4) SoloOggettiAllarme(x);
    const auto back = BackAlarmSorgente(p, aa);
    ContestoEditor ca = c;
    ca.pagine = kPagineAllarmi;
    const EsitoIncolla e = a.Stato == 3 ? IncollaZonaCopiata(p, allarme, ca, x) : IncollaZonaTagliata(p, allarme, ca, x);
    if (a.Stato == 3 && e.messaggio == 0) CopiaBackAlarm(p, allarme, c, aa, back);
    return e;
}

EsitoIncolla IncollaAllarmeGraph(ModelloProgetto& p, int allarme, const ContestoEditor& c, const AppuntiAllarme& aa,
                                 const Appunti& a) {
    if (allarme < 1 || allarme > NumeroAllarmi(p) || (!aa.allarmeCopiato && !aa.allarmeTagliato)) return {};
    Appunti x = PerPagine(aa, a);
    if (!aa.allarmeCopiato) SoloOggettiAllarme(x);
    // Tested before the alarm is emptied: nothing to paste leaves the alarm as it was.
    if (aa.allarmeCopiato ? aa.lista.empty() : x.Oggetti.empty()) {
        EsitoIncolla niente;
        niente.messaggio = kMsgNienteDaIncollare;
        return niente;
    }
    const auto back = BackAlarmSorgente(p, aa);
    ContestoEditor ca = c;
    ca.pagine = kPagineAllarmi;
    const EsitoIncolla e = IncollaPaginaGraph(p, allarme, ca, x);
    if (aa.allarmeCopiato && e.messaggio == 0) CopiaBackAlarm(p, allarme, c, aa, back);
    return e;
}

}  // namespace parvela::grafico
