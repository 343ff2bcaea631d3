#include "graphic/InterazioneGrafica.h"

#include <algorithm>
#include <cmath>

#include "common/Testo.h"
#include "graphic/EditorAllarme.h"
#include "graphic/EditorPaginaInterno.h"
#include "graphic/FacciaTasto.h"
#include "graphic/Griglia.h"
#include "project/DocumentoProgetto.h"

namespace parvela::grafico {

using progetto::Ub;

namespace {

bool BandaPagina(int t) {
    return t == Strumento::Testo || t == Strumento::Linea || (t >= Strumento::Rettangolo && t <= Strumento::Tachimetro2);
}

bool BandaAllarme(int t) {
    return t == Strumento::Testo || t == Strumento::Linea || (t >= Strumento::Rettangolo && t <= Strumento::Cornice) ||
           t == Strumento::Immagine;
}

int TrovaPagina(const Pagina& l1, double x, double y, int zoom, bool& crescente, CRect& r) {
    return TrovaOggetto(l1, x, y, zoom, crescente, r);
}

// An alarm page holds only the alarm kinds: any other record is never hit, and the scan goes on.
int TrovaAllarme(const Pagina& l1, double x, double y, int zoom, bool& crescente, CRect& r) {
    Pagina vista = l1;
    for (auto& f : vista.FunzioniGrafiche)
        if (!TipoOggettoAllarme(f.Tipo)) f.Tipo.clear();
    return TrovaOggetto(vista, x, y, zoom, crescente, r);
}

bool ManigliaAllarme(const Pagina&, const FunzioneGrafica& f, int m) { return ManigliaRidimensionaAllarme(f, m); }

std::vector<int> BandaSelezionePagina(const Pagina& l1, PuntoTela da, PuntoTela a, int zoom) {
    return MultiSelezione(l1, RegolaDimensioneShape(da.x, da.y, a.x, a.y, zoom), zoom);
}

std::vector<int> BandaSelezioneAllarme(const Pagina& l1, PuntoTela da, PuntoTela a, int zoom) {
    CRect b;
    b.Left = static_cast<int32_t>(std::min(da.x, a.x));
    b.Top = static_cast<int32_t>(std::min(da.y, a.y));
    b.Right = static_cast<int32_t>(std::max(da.x, a.x)) + zoom - 1;
    b.Bottom = static_cast<int32_t>(std::max(da.y, a.y)) + zoom - 1;
    return MultiSelezioneAllarme(l1, b, zoom);
}

}  // namespace

RegoleInterazione RegolePagina() {
    RegoleInterazione r;
    r.pagine = &progetto::Lingua::Pagine;
    r.strumentoBanda = BandaPagina;
    r.allineaPressione = r.allineaMovimento = StrumentoAllinea;
    r.scansioneOgniStrumento = true;
    r.invioApreVariabile = true;
    r.testoUnitario = true;
    r.formeCreazione = true;
    r.trova = TrovaPagina;
    r.maniglia = ManigliaRidimensiona;
    r.selezioneBanda = BandaSelezionePagina;
    return r;
}

RegoleInterazione RegoleAllarme() {
    RegoleInterazione r;
    r.pagine = kPagineAllarmi;
    r.confinata = true;
    r.strumentoBanda = BandaAllarme;
    // One grid for both editors: an object's corners land on it at the press and while moving.
    r.allineaPressione = r.allineaMovimento = StrumentoAllinea;
    r.bandaOgniBottone = true;
    r.bandaSelezionaUltimo = true;
    r.trova = TrovaAllarme;
    r.maniglia = ManigliaAllarme;
    r.selezioneBanda = BandaSelezioneAllarme;
    return r;
}

PuntoTela PuntoCreazione(int strumento, PuntoTela inizio, PuntoTela p, const ContestoEditor& c) {
    // At least `lato` from the press, on the pointer's side; on the left when it falls on the press.
    auto almeno = [](double da, double v, double lato) {
        const double d = da - v;
        if (std::abs(d) < lato) v = d < 0 ? da + lato : da - lato;
        return v;
    };
    float fx = static_cast<float>(p.x), fy = static_cast<float>(p.y);
    if (strumento == Strumento::Testo || strumento == Strumento::Variabile) {
        AllineaGrigliaCaratteri(fx, fy, 1, c.PixelPerColonna, c.PixelPerRiga, c.zoom, c.fattoreLarghezza,
                                c.fattoreAltezza);
        const double w = double(c.PixelPerColonna) * c.fattoreLarghezza * c.zoom;
        const double h = double(c.PixelPerRiga) * c.fattoreAltezza * c.zoom;
        return {almeno(inizio.x, fx, w), inizio.y + h};
    }
    // Bars, graphs, gauges and sliders are at least one text cell: a click makes that smallest one.
    const bool strumentoVariabile = (strumento >= Strumento::IstoOrizzontale && strumento <= Strumento::Grafico) ||
                                    (strumento >= Strumento::Tachimetro && strumento <= Strumento::Tachimetro2);
    if (strumento == Strumento::Immagine || strumento == Strumento::Menu || strumentoVariabile) {
        // The picture and the menu give their own size: a click keeps the band's corner on the press,
        // one cell across, so that it is not taken for nothing.
        const double w = double(c.PixelPerColonna) * c.zoom, h = double(c.PixelPerRiga) * c.zoom;
        auto oltre = [](double da, double v, double lato) { return std::abs(v - da) < lato ? da + lato : v; };
        return {oltre(inizio.x, p.x, w), oltre(inizio.y, p.y, h)};
    }
    if (strumento == Strumento::Pulsante) {
        AllineaGrigliaDisplay(fx, fy, false, c.inGriglia, c.display, c.zoom);
        const double w = double(c.PixelPerColonna) * c.zoom, h = double(c.PixelPerRiga) * c.zoom;
        return {almeno(inizio.x, fx, w), almeno(inizio.y, fy, h)};
    }
    return p;
}

std::string ChiaveCursoreStrumento(int strumento) {
    // By tool number 1-24: select, pen and polygon keep the arrow.
    static const char* const kChiavi[] = {"",          "Cancella",         "Zoom",            "",
                                          "Testo",     "Linea",            "",                "Rettangolo Vuoto",
                                          "Rettangolo Pieno", "Cerchio Vuoto", "Cerchio Pieno", "Round Ret Vuoto",
                                          "Round Ret Pieno", "Cornice",   "Variabile",       "Immagine",
                                          "H Isto",    "V Isto",           "Grafico",         "Pulsante",
                                          "Menu",      "Tachi",            "Slide",           "Tachi_2"};
    if (strumento < 1 || strumento > 24) return {};
    return kChiavi[strumento - 1];
}

namespace {

// The pointer of a creation, as the editor's window confines it from the press to the release: on
// the canvas, a pointer past it standing on the display's right or bottom edge, so that a band drawn
// out past the canvas takes the last column and row at every zoom. A line's ends and a circle, cut
// where it meets the edge, keep their own rules.
PuntoTela SullaTela(int strumento, PuntoTela p, const ContestoEditor& c) {
    if (strumento == Strumento::Linea || strumento == Strumento::Cerchio || strumento == Strumento::CerchioPieno) return p;
    const double xMax = double(c.display.X_max + 1) * c.zoom, yMax = double(c.display.Y_max + 1) * c.zoom;
    return {std::clamp(p.x, 0.0, std::max(0.0, xMax)), std::clamp(p.y, 0.0, std::max(0.0, yMax))};
}

}  // namespace

Banda BandaCerchio(PuntoTela centro, PuntoTela p, const ContestoEditor& c) {
    const double r = std::floor(std::hypot(p.x - centro.x, p.y - centro.y));
    Banda b;
    b.left = std::max(0.0, centro.x - r);
    b.top = std::max(0.0, centro.y - r);
    b.width = b.height = 2 * r + c.zoom - 1;
    // The preview moves inside at the top and left, and is cut at the display's right and bottom.
    const double xMax = double(c.display.X_max) * c.zoom, yMax = double(c.display.Y_max) * c.zoom;
    if (b.left + b.width >= xMax) b.width = std::max(0.0, xMax - b.left);
    if (b.top + b.height >= yMax) b.height = std::max(0.0, yMax - b.top);
    return b;
}

Banda BandaCreazione(const RegoleInterazione& r, int strumento, PuntoTela inizio, PuntoTela fine,
                     const ContestoEditor& c, const StrumentiGrafici& s) {
    const int zoom = c.zoom;
    // The corners stand on the display pixels under the press and the pointer: one drag makes one
    // object at every zoom, wherever inside those pixels the mouse fell.
    auto pixel = [zoom](double v) { return std::floor(v / zoom) * zoom; };
    Banda b;
    b.left = pixel(std::min(inizio.x, fine.x));
    b.top = pixel(std::min(inizio.y, fine.y));
    b.width = pixel(std::max(inizio.x, fine.x)) - b.left;
    b.height = pixel(std::max(inizio.y, fine.y)) - b.top;
    const bool punto = b.width < 1 && b.height < 1;
    // Not past the display's far edges, where a pointer beyond the canvas stands.
    b.width = std::min(b.width + zoom - 1, std::max(0.0, double(c.display.X_max + 1) * zoom - b.left));
    b.height = std::min(b.height + zoom - 1, std::max(0.0, double(c.display.Y_max + 1) * zoom - b.top));
    if (punto) b.width = b.height = 1;
    if (r.formeCreazione && (strumento == Strumento::Cerchio || strumento == Strumento::CerchioPieno))
        b = BandaCerchio(inizio, fine, c);
    b.pieno = strumento == Strumento::RettangoloPieno || strumento == Strumento::CerchioPieno ||
              strumento == Strumento::ArrotondatoPieno;
    b.colore = s.ColoreAttivo;
    b.inchiostro = s.ColoreInchiostro;
    return b;
}

InterazioneGrafica::InterazioneGrafica(RegoleInterazione regole, progetto::DocumentoProgetto& doc,
                                       OspiteInterazione& ospite, StrumentiGrafici& strumenti)
    : regole_(std::move(regole)), doc_(doc), ospite_(ospite), strumenti_(strumenti) {}

const Pagina* InterazioneGrafica::Pagina1() const {
    const auto& m = doc_.Modello();
    if (Ub(m.Lingue) < 1) return nullptr;
    const auto& pagine = Pagine(m.Lingue[1], regole_.pagine);
    const int n = ospite_.PaginaCorrente();
    // A project without alarm pages is drawn into as into a blank first one: the alarm editor makes
    // that page with the first object drawn in it.
    static const Pagina kPrimoAllarme;
    if (regole_.pagine == &progetto::Lingua::PagineAllarmi && Ub(pagine) == 0 && n == 1) return &kPrimoAllarme;
    return n >= 1 && n <= Ub(pagine) ? &pagine[static_cast<size_t>(n)] : nullptr;
}

void InterazioneGrafica::Xor() {
    ospite_.ContornoXor(trascina_.Contorno());
    contorno_ = !contorno_;
    if (contorno_) MostraContorno(true);
}

void InterazioneGrafica::MostraContorno(bool attivo) {
    auto& c = strumenti_.contorno;
    c.attivo = attivo;
    c.allarme = regole_.pagine == &progetto::Lingua::PagineAllarmi;
    c.oggetto = selezionato_;
    if (attivo) c.campi = trascina_.Campi();
    strumenti_.NotificaContorno();
}

void InterazioneGrafica::RidisegnaContorno() {
    contorno_ = false;
    if (Trascinando()) Xor();
}

void InterazioneGrafica::InterrompiTrascinamento() {
    if (!Trascinando()) return;
    if (contorno_) Xor();
    trascina_.modo = ModoTrascinamento::Nessuno;
    contorno_ = false;
    MostraContorno(false);
}

void InterazioneGrafica::Premi(unsigned b, double x, double y) {
    const ContestoEditor c = ospite_.Contesto();
    if (regole_.confinata && c.area && !DentroArea(*c.area, x, y)) {
        inizio_ = fine_ = {};
        return;
    }
    // A press on the canvas makes this the active editor.
    ospite_.Attiva();
    const Pagina* pg = Pagina1();
    if (!pg) return;
    StrumentiGrafici& s = strumenti_;
    const int t = s.StrumentoGrafico;

    // A press on a shown handle of the selected object belongs to the handle: it starts a resize, or
    // does nothing where that handle does not resize the object, which stays selected where it is.
    if (b == Bottone::Sinistro && t == Strumento::Seleziona && ManiglieMostrate() &&
        selezionato_ <= Ub(pg->FunzioniGrafiche)) {
        const FunzioneGrafica& f = pg->FunzioniGrafiche[size_t(selezionato_)];
        const int m = ManigliaInPunto(f, c.zoom, x, y);
        if (m >= 0) {
            if (regole_.maniglia(*pg, f, m) && trascina_.IniziaRidimensiona(*pg, selezionato_, m, c)) {
                contorno_ = false;
                Xor();
                ospite_.Aggiorna();
            }
            return;
        }
    }

    selezionato_ = -1;
    maniglieNascoste_ = false;
    ospite_.Selezionato(-1);
    // A right press leaves the band selection's marks: the band that follows replaces them.
    if (b != Bottone::Destro) marcati_.clear();
    if (b == Bottone::Sinistro && (regole_.scansioneOgniStrumento || t == Strumento::Seleziona || t == Strumento::Cancella)) {
        CRect r;
        const int colpito = regole_.trova(*pg, x, y, c.zoom, crescente_, r);
        if (t == Strumento::Seleziona && colpito > 0) {
            selezionato_ = colpito;
            trascina_.IniziaSposta(*pg, colpito, r, x, y, c);
            ospite_.Selezionato(colpito);
            contorno_ = false;
            Xor();
            ospite_.Aggiorna();
            return;
        }
        if (t == Strumento::Cancella) {
            if (colpito > 0) ospite_.Elimina(colpito, false);
            return;
        }
    }
    const bool altroBottone = regole_.bandaOgniBottone && b != 0;
    if (t == Strumento::Seleziona && b == Bottone::Destro) {
        // The band of the multiple selection, from the press point as it is.
        inizio_ = fine_ = {comune::ArrotondaPari(x), comune::ArrotondaPari(y)};
        strumentoBanda_ = t;
        bottoneBanda_ = b;
        ospite_.Aggiorna();
        return;
    }
    if (t == Strumento::Penna) {
        if (b == Bottone::Sinistro || (altroBottone && b == Bottone::Destro)) ospite_.Penna(x, y, b == Bottone::Sinistro);
        return;
    }
    if (b != Bottone::Sinistro && !altroBottone) return;
    if (!regole_.strumentoBanda(t)) return;
    if (const int msg = ospite_.Rifiuto(t)) {
        ospite_.Messaggio(msg);
        return;
    }
    float fx = static_cast<float>(comune::ArrotondaPari(x)), fy = static_cast<float>(comune::ArrotondaPari(y));
    // Every tool starts on the display: the canvas's last column and row lie one past it.
    AllineaAngoloDisplay(fx, fy, regole_.allineaPressione(t), c.inGriglia, c.display, c.zoom);
    PuntoTela p{fx, fy};
    if (regole_.confinata && c.area) std::tie(p.x, p.y) = NellArea(*c.area, p.x, p.y);
    if (regole_.testoUnitario && StrumentoTestoUnitario(t)) {
        s.FattoreLarghezzaTesto = s.FattoreAltezzaTesto = 1;
        s.Notifica();
    }
    inizio_ = fine_ = p;
    strumentoBanda_ = t;
    bottoneBanda_ = b;
    ospite_.Aggiorna();
}

void InterazioneGrafica::Muovi(unsigned bs, double x, double y) {
    const ContestoEditor c = ospite_.Contesto();
    StrumentiGrafici& s = strumenti_;
    auto tieni = [&](PuntoTela p) {
        if (regole_.confinata && c.area) std::tie(p.x, p.y) = NellArea(*c.area, p.x, p.y);
        return p;
    };
    // The drag follows the left button alone: with another button held too it stands still.
    if (Trascinando() && bs == Bottone::Sinistro) {
        if (contorno_) Xor();
        const PuntoTela p = tieni({x, y});
        trascina_.Muovi(p.x, p.y);
        Xor();
    } else if (strumentoBanda_ == Strumento::Seleziona && (bs & Bottone::Destro)) {
        fine_ = tieni({x, y});
    } else if (s.StrumentoGrafico == Strumento::Penna && (bs == Bottone::Sinistro || bs == Bottone::Destro)) {
        ospite_.Penna(x, y, bs == Bottone::Sinistro);
    } else if (inizio_.x >= 0 && strumentoBanda_ > 0 && (bs & bottoneBanda_)) {
        const PuntoTela q = SullaTela(strumentoBanda_, {x, y}, c);
        float fx = static_cast<float>(q.x), fy = static_cast<float>(q.y);
        if (regole_.allineaMovimento(strumentoBanda_)) AllineaGrigliaDisplay(fx, fy, false, c.inGriglia, c.display, c.zoom);
        PuntoTela p{std::max(0.f, fx), std::max(0.f, fy)};
        if (regole_.formeCreazione) p = PuntoCreazione(strumentoBanda_, inizio_, p, c);
        fine_ = tieni(p);
    }
    // The palette reads display pixels: a band from its press point to where it reaches, a dragged
    // object's rectangle, else the pointer alone, with no size.
    if (inizio_.x >= 0 && strumentoBanda_ > 0) {
        auto misura = [&](double da, double a) { return static_cast<int>(comune::ArrotondaPari(std::abs(da - a))) / c.zoom; };
        s.X = static_cast<int>(inizio_.x) / c.zoom, s.Y = static_cast<int>(inizio_.y) / c.zoom;
        s.W = misura(inizio_.x, fine_.x), s.H = misura(inizio_.y, fine_.y);
    } else if (Trascinando()) {
        const CRect& r = trascina_.r;
        s.X = r.Left / c.zoom, s.Y = r.Top / c.zoom, s.W = r.Width() / c.zoom, s.H = r.Height() / c.zoom;
    } else {
        // A tool that snaps its press shows where its object would start.
        float fx = static_cast<float>(comune::ArrotondaPari(x)), fy = static_cast<float>(comune::ArrotondaPari(y));
        if (regole_.allineaMovimento(s.StrumentoGrafico)) AllineaGrigliaDisplay(fx, fy, false, c.inGriglia, c.display, c.zoom);
        s.X = static_cast<int>(fx) / c.zoom, s.Y = static_cast<int>(fy) / c.zoom;
        s.W = s.H = StrumentiGrafici::kSenzaMisura;
    }
    s.NotificaCoordinate();
    ospite_.Aggiorna();
}

void InterazioneGrafica::Rilascia(unsigned b, double x, double y) {
    // A release that arrives while an earlier one runs (a dialog of the creation) is dropped.
    if (rilascioInCorso_) return;
    rilascioInCorso_ = true;
    const ContestoEditor c = ospite_.Contesto();
    const int pagina = ospite_.PaginaCorrente();
    auto fineBanda = [&] {
        inizio_ = fine_ = {};
        strumentoBanda_ = 0;
        bottoneBanda_ = 0;
    };
    if (b == Bottone::Sinistro && Trascinando()) {
        if (contorno_) Xor();
        const int sel = selezionato_;
        EsitoRidimensionaTasto tasto;
        doc_.Esegui([&](ModelloProgetto& p) {
            const Pagina* pg = regole_.pagine == &progetto::Lingua::Pagine ? interno::Pagina1(p, pagina, regole_.pagine) : nullptr;
            auto misura = [&] {
                return pg && sel >= 1 && sel <= progetto::Ub(pg->FunzioniGrafiche)
                           ? pg->FunzioniGrafiche[size_t(sel)].Attr + "x" + pg->FunzioniGrafiche[size_t(sel)].Attr2
                           : std::string();
            };
            const std::string prima = misura();
            trascina_.Termina(p, pagina, regole_.pagine);
            // A touch key's face follows its key's new size; a move leaves it as it is.
            if (pg && misura() != prima) tasto = ControllaVariazioneDimensioneTasto(p, pagina, sel, c);
        });
        AvvisaTestiRimossi(tasto);
        trascina_.modo = ModoTrascinamento::Nessuno;
        ospite_.Ridisegna();
        selezionato_ = sel;
        ospite_.Selezionato(sel);
        // What the fields showed was the outline; the object now says what it holds.
        MostraContorno(false);
    } else if (strumentoBanda_ == Strumento::Seleziona && b == Bottone::Destro) {
        const Pagina* pg = Pagina1();
        marcati_ = pg ? regole_.selezioneBanda(*pg, inizio_, fine_, c.zoom) : std::vector<int>{};
        fineBanda();
        selezionato_ = regole_.bandaSelezionaUltimo && !marcati_.empty() ? marcati_.back() : -1;
        ospite_.BandaScelta(marcati_);
        if (regole_.bandaSelezionaUltimo) {
            ospite_.Ridisegna();
            ospite_.Selezionato(selezionato_);
        }
        ospite_.Aggiorna();
    } else if (inizio_.x >= 0 && strumentoBanda_ > 0 && b == bottoneBanda_) {
        const int t = strumentoBanda_;
        if (x >= 0) {
            fine_ = SullaTela(t, {std::max(0.0, x), std::max(0.0, y)}, c);
            if (regole_.confinata && c.area) std::tie(fine_.x, fine_.y) = NellArea(*c.area, x, y);
            // A click with no drag still makes the tool's smallest shape; in either editor a text
            // clicked in place takes at least one cell of the current size, and a picture stands
            // where it was clicked.
            if (regole_.formeCreazione || t == Strumento::Testo || t == Strumento::Immagine)
                fine_ = PuntoCreazione(t, inizio_, fine_, c);
        }
        const PuntoTela da = inizio_, a = fine_;
        fineBanda();
        const int nuovo = ospite_.Crea(t, da, a);
        ospite_.Ridisegna();
        if (nuovo >= 0) {
            selezionato_ = nuovo > 0 ? nuovo : -1;
            ospite_.Selezionato(selezionato_);
        }
    }
    rilascioInCorso_ = false;
}

void InterazioneGrafica::Tasto(TastoGrafico t) {
    // A key marks the project only through what it changes: a deletion, a variable edited.
    switch (t) {
    case TastoGrafico::Invio:
        if (regole_.invioApreVariabile) ospite_.ApriVariabileSelezionata();
        break;
    case TastoGrafico::Canc: ospite_.Elimina(selezionato_, true); break;
    case TastoGrafico::PaginaSu: ospite_.Sfoglia(Sfoglio::Avanti); break;
    case TastoGrafico::PaginaGiu: ospite_.Sfoglia(Sfoglio::Indietro); break;
    case TastoGrafico::Fine: ospite_.Sfoglia(Sfoglio::Ultima); break;
    case TastoGrafico::Inizio: ospite_.Sfoglia(Sfoglio::Prima); break;
    case TastoGrafico::Altro: break;
    }
}

}  // namespace parvela::grafico
