#include "graphic/ui/frmAllarmiGraph.h"

#include <QPainter>
#include <algorithm>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/Testo.h"
#include "graphic/StrumentiGrafici.h"
#include "graphic/draw/DisegnoAllarme.h"
#include "graphic/ui/EditorAttivo.h"
#include "graphic/ui/FinestraGrafica.h"
#include "platform/MessageSink.h"
#include "platform/SettingsStore.h"
#include "project/DocumentoProgetto.h"
#include "project/ui/DocumentoQt.h"
#include "shell/StatoShell.h"

namespace parvela::grafico::ui {

using progetto::ModelloProgetto;
using progetto::Ub;

namespace {

bool StrumentoBanda(int t) {
    return t == Strumento::Testo || t == Strumento::Linea || (t >= Strumento::Rettangolo && t <= Strumento::Cornice) ||
           t == Strumento::Immagine;
}

}  // namespace

frmAllarmiGraph::frmAllarmiGraph(progetto::DocumentoProgetto& documento, QWidget* genitore, bool ascolta)
    : QWidget(genitore), doc_(documento) {
    setObjectName("frmAllarmiGraph");
    tela_ = TelaGrafica::Metti(*this, *this);
    Strumenti().FattoreZoom = ZoomValido(Strumenti().FattoreZoom);
    chiaveStrumenti_ = Strumenti().Ascolta([this] {
        if (Parametri().LarghezzaTela() != pittore_.Larghezza()) Ridisegna();
        else tela_->update();
    });
    if (ascolta) chiaveDocumento_ = doc_.Ascolta([this](unsigned parti) { DocumentoCambiato(parti); });
    // The page editor's activation leaves nothing selected here.
    chiaveEditore_ = AscoltaEditoreAttivo([this] {
        if (EditoreGraficoAttivo() != 1) Seleziona(-1);
    });
    // An object chosen in the property window's list.
    chiaveSelezione_ = SelezioneAllarmeGrafico().Ascolta([this] {
        const int n = SelezioneAllarmeGrafico().Unico();
        if (n > 0 && n != selezionato_ && trascina_.modo == ModoTrascinamento::Nessuno) {
            selezionato_ = n;
            tela_->update();
        }
    });
    // The property window's Enter and Delete on one of this alarm's objects.
    RegistraAzioniEditore(1, {[this](int n) {
                                  Seleziona(n);
                                  DoppioClic();
                              },
                              [this](int n) { Elimina(n, true); }, this});
    Ridisegna();
}

frmAllarmiGraph::~frmAllarmiGraph() {
    TogliAzioniEditore(1, this);
    SmettiEditoreAttivo(chiaveEditore_);
    SelezioneAllarmeGrafico().Smetti(chiaveSelezione_);
    SelezioneAllarmeGrafico().Svuota();
    Strumenti().Smetti(chiaveStrumenti_);
    if (chiaveDocumento_) doc_.Smetti(chiaveDocumento_);
}

QWidget* frmAllarmiGraph::Tela() const { return tela_; }

void frmAllarmiGraph::DocumentoCambiato(unsigned parti) {
    if (!(parti & (progetto::ParteSessione | progetto::ParteLingue | progetto::ParteFile | progetto::ParteImmagini)))
        return;
    // Showing an alarm leaves nothing selected (`CaricaPaginaGrafica`).
    if (parti & (progetto::ParteSessione | progetto::ParteFile)) Seleziona(-1);
    if (parti & progetto::ParteFile) multipla_.clear();
    Ridisegna();
}

int frmAllarmiGraph::Allarme() const {
    return std::clamp(doc_.Sessione().AllarmeCorrente, 1, std::max(1, NumeroAllarmi(doc_.Modello())));
}

ContestoEditor frmAllarmiGraph::Contesto() const { return ContestoAllarme(); }

ContestoEditor ContestoAllarme() {
    ContestoEditor c = ContestoTerminale();
    c.touch = false;
    c.area = DimensionaFinestraDisponibile(c.modello, c.display.X_max + 1, c.display.Y_max + 1, c.PixelPerColonna,
                                           c.PixelPerRiga, c.zoom)
                 .area;
    return c;
}

ParametriDisegno frmAllarmiGraph::Parametri() const {
    const ContestoEditor c = ContestoTerminale();
    return ParametriAllarme(ParametriDisegnoDa(c, doc_.Modello()), doc_.Modello(), Allarme(), c.modello);
}

void frmAllarmiGraph::Ridisegna() {
    const ParametriDisegno d = Parametri();
    if (pittore_.Larghezza() != d.LarghezzaTela() || pittore_.Altezza() != d.AltezzaTela())
        pittore_.Ridimensiona(d.LarghezzaTela(), d.AltezzaTela(), 0);
    tela_->setFixedSize(d.LarghezzaTela(), d.AltezzaTela());
    contornoDisegnato_ = false;
    DisegnaOggetti(pittore_, doc_.Modello(), Allarme(), d);
    if (trascina_.modo != ModoTrascinamento::Nessuno) Xor();
    tela_->update();
}

void frmAllarmiGraph::Xor() {
    const CRect o = trascina_.Contorno();
    pittore_.ContornoXor(o.Left, o.Top, o.Right, o.Bottom);
    contornoDisegnato_ = !contornoDisegnato_;
}

void frmAllarmiGraph::Attiva() {
    // The palette hides the tools alarms lack, the property window lists the alarm's objects and the
    // page editor lets its selection go: they follow the change.
    if (AttivaEditoreGrafico(1)) return;
    StrumentiGrafici& s = Strumenti();
    if (!StrumentoAllarme(s.StrumentoGrafico)) {
        s.StrumentoGrafico = Strumento::Seleziona;
        s.Notifica();
    }
}

void frmAllarmiGraph::Seleziona(int indice) {
    selezionato_ = indice;
    if (indice > 0) SelezioneAllarmeGrafico().Imposta({indice});
    else SelezioneAllarmeGrafico().Svuota();
    tela_->update();
}

void frmAllarmiGraph::Elimina(int indice, bool chiedi) {
    const progetto::Pagina* a = Allarme1(doc_.Modello(), Allarme());
    if (!a || indice < 1 || indice > Ub(a->FunzioniGrafiche)) return;
    const std::string tipo = a->FunzioniGrafiche[size_t(indice)].Tipo;
    if (chiedi) {
        const int r = platform::MessaggioRisorsa(145, 144, platform::Stile::YesNo + platform::Stile::Question,
                                                 DomandaCancella({}, tipo, indice));
        if (r != platform::Risposta::Yes) return;
    }
    const int allarme = Allarme();
    bool tolto = false;
    doc_.Esegui([&](ModelloProgetto& p) { tolto = CancellaControlloAllarme(p, allarme, indice); });
    if (!tolto) return;
    Seleziona(-1);
    AppuntiAllarmeGrafici().lista.clear();  // the indexes behind the removed object changed
    Ridisegna();
}

void frmAllarmiGraph::Esito(const EsitoIncolla& e) {
    if (e.messaggio) platform::MessaggioRisorsa(e.messaggio, 0, platform::Stile::Information);
    Ridisegna();
    if (!e.messaggio && e.ultimo > 0) Seleziona(e.ultimo);
}

void frmAllarmiGraph::Premi(Qt::MouseButton b, QPointF pos) {
    const ContestoEditor c = Contesto();
    multipla_.clear();
    if (!DentroArea(*c.area, pos.x(), pos.y())) {
        inizio_ = fine_ = QPointF(-1, -1);
        return;
    }
    Attiva();
    const progetto::Pagina* a = Allarme1(doc_.Modello(), Allarme());
    if (!a) return;
    const int t = Strumenti().StrumentoGrafico;

    // A press on a handle of the selected object starts a resize.
    if (b == Qt::LeftButton && t == Strumento::Seleziona && selezionato_ > 0 && selezionato_ <= Ub(a->FunzioniGrafiche)) {
        const auto& f = a->FunzioniGrafiche[size_t(selezionato_)];
        const int m = ManigliaInPunto(f, c.zoom, pos.x(), pos.y());
        if (m >= 0 && ManigliaRidimensionaAllarme(f, m) && trascina_.IniziaRidimensiona(*a, selezionato_, m, c)) {
            Xor();
            tela_->update();
            return;
        }
    }

    Seleziona(-1);
    if (b == Qt::LeftButton && (t == Strumento::Seleziona || t == Strumento::Cancella)) {
        CRect r;
        const int colpito = TrovaOggettoAllarme(doc_.Modello(), Allarme(), pos.x(), pos.y(), c.zoom, ricercaCrescente_, r);
        if (colpito > 0 && t == Strumento::Seleziona) {
            Seleziona(colpito);
            multipla_ = {{Allarme(), colpito}};
            trascina_.IniziaSposta(*a, colpito, r, pos.x(), pos.y(), c);
            Xor();
            tela_->update();
        } else if (colpito > 0) {
            Elimina(colpito, false);
        }
        return;
    }
    // The select tool's right button draws the selection band; the drawing tools take any button.
    if (!(t == Strumento::Seleziona && b == Qt::RightButton) && !StrumentoBanda(t)) return;
    float x = static_cast<float>(ArrotondaPari(pos.x())), y = static_cast<float>(ArrotondaPari(pos.y()));
    if (t == Strumento::Testo || t == Strumento::Immagine) AllineaGrigliaDisplay(x, y, false, c.inGriglia, c.display, c.zoom);
    const auto [cx, cy] = NellArea(*c.area, x, y);
    inizio_ = fine_ = QPointF(cx, cy);
    strumentoBanda_ = t;
    bottoneBanda_ = b;
    tela_->update();
}

void frmAllarmiGraph::Muovi(Qt::MouseButtons b, QPointF pos) {
    const ContestoEditor c = Contesto();
    if (trascina_.modo != ModoTrascinamento::Nessuno && (b & Qt::LeftButton)) {
        if (contornoDisegnato_) Xor();
        const auto [x, y] = NellArea(*c.area, pos.x(), pos.y());
        trascina_.Muovi(x, y);
        Xor();
    } else if (inizio_.x() >= 0 && (b & bottoneBanda_)) {
        float x = static_cast<float>(pos.x()), y = static_cast<float>(pos.y());
        if (strumentoBanda_ == Strumento::Cornice || strumentoBanda_ == Strumento::Immagine)
            AllineaGrigliaDisplay(x, y, false, c.inGriglia, c.display, c.zoom);
        const auto [cx, cy] = NellArea(*c.area, x, y);
        fine_ = QPointF(cx, cy);
    }
    StrumentiGrafici& s = Strumenti();
    s.X = static_cast<int>(pos.x()) / c.zoom;
    s.Y = static_cast<int>(pos.y()) / c.zoom;
    tela_->update();
}

void frmAllarmiGraph::Rilascia(Qt::MouseButton b, QPointF pos) {
    const ContestoEditor c = Contesto();
    const StrumentiGrafici& s = Strumenti();
    const int allarme = Allarme();
    if (b == Qt::LeftButton && trascina_.modo != ModoTrascinamento::Nessuno) {
        if (contornoDisegnato_) Xor();
        const int sel = selezionato_;
        doc_.Esegui([&](ModelloProgetto& p) {
            TerminaTrascinamentoAllarme(trascina_, p, allarme);
        });
        trascina_.modo = ModoTrascinamento::Nessuno;
        Ridisegna();
        Seleziona(sel);
        return;
    }
    if (inizio_.x() < 0 || b != bottoneBanda_) return;
    if (pos.x() >= 0) {
        const auto [x, y] = NellArea(*c.area, pos.x(), pos.y());
        fine_ = QPointF(x, y);
    }
    const int t = strumentoBanda_;
    const QRectF r = QRectF(inizio_, fine_).normalized();
    int nuovo = 0;
    if (t == Strumento::Seleziona) {
        CRect banda;
        banda.Left = int(r.left()), banda.Top = int(r.top());
        banda.Right = int(r.right()) + c.zoom - 1, banda.Bottom = int(r.bottom()) + c.zoom - 1;
        if (const progetto::Pagina* a = Allarme1(doc_.Modello(), allarme))
            for (int i : MultiSelezioneAllarme(*a, banda, c.zoom)) multipla_.emplace_back(allarme, i);
        // The last object the band took is the current one.
        nuovo = multipla_.empty() ? -1 : multipla_.back().second;
    } else if (t == Strumento::Linea) {
        const bool inchiostro = c.Colori() ? true : s.ColoreAttivo == s.ColoreInchiostro;
        doc_.Esegui([&](ModelloProgetto& p) {
            nuovo = CreaLineaAllarme(p, allarme, inizio_.x(), inizio_.y(), fine_.x(), fine_.y(), inchiostro, c);
        });
    } else {
        Banda banda{r.left(), r.top(), r.width() + c.zoom - 1, r.height() + c.zoom - 1, false, s.ColoreAttivo,
                    s.ColoreInchiostro};
        if (r.width() < 1 && r.height() < 1) banda.width = banda.height = 1;
        banda.pieno = t == Strumento::RettangoloPieno || t == Strumento::CerchioPieno || t == Strumento::ArrotondatoPieno;
        const DialoghiCreazione d = DialoghiFinestra(this);
        doc_.Esegui([&](ModelloProgetto& p) {
            nuovo = CreaOggettoAllarme(p, allarme, t, banda, c, d);
        });
    }
    inizio_ = fine_ = QPointF(-1, -1);
    strumentoBanda_ = 0;
    bottoneBanda_ = Qt::NoButton;
    Ridisegna();
    Seleziona(nuovo > 0 ? nuovo : -1);
}

void frmAllarmiGraph::Tasto(int tasto) {
    switch (tasto) {
    case Qt::Key_PageUp: Chiama("AllarmeAvanti"); break;
    case Qt::Key_PageDown: Chiama("AllarmeIndietro"); break;
    case Qt::Key_End: Chiama("AllarmeUltima"); break;
    case Qt::Key_Home: Chiama("AllarmePrima"); break;
    case Qt::Key_Delete: Chiama("CancellaOggetto"); break;
    default: break;
    }
}

void frmAllarmiGraph::DoppioClic() {
    if (Strumenti().StrumentoGrafico != Strumento::Seleziona || selezionato_ < 1) return;
    const int n = selezionato_;
    if (!ModificaTestoOImmagine(this, doc_, Allarme(), n, true, Contesto())) return;
    Ridisegna();
    Seleziona(n);
}

bool frmAllarmiGraph::Chiama(std::string_view r, int argomento) {
    const int allarme = Allarme();
    const ContestoEditor c = Contesto();
    Appunti& a = AppuntiGrafici();
    AppuntiAllarme& aa = AppuntiAllarmeGrafici();
    const int numero = NumeroAllarmi(doc_.Modello());
    auto vai = [&](MossaAllarme m) {
        const int n = AllarmeDopo(allarme, numero, m);
        if (n != allarme) doc_.ImpostaAllarme(n);
    };
    auto stato = [&] { shell::Shell().StatoAppuntiOggetti = a.Stato; };
    if (r == "AllarmeAvanti") vai(MossaAllarme::Avanti);
    else if (r == "AllarmeIndietro") vai(MossaAllarme::Indietro);
    else if (r == "AllarmePrima") vai(MossaAllarme::Prima);
    else if (r == "AllarmeUltima") vai(MossaAllarme::Ultima);
    else if (r == "CaricaPaginaGrafica") {
        if (argomento >= 1 && argomento <= numero) doc_.ImpostaAllarme(argomento);
    } else if (r == "RidisegnaTutto" || r == "DisegnaOggetti") Ridisegna();
    else if (r == "CopiaSelezioneInAppunti") {
        CopiaZonaAllarme(aa, a, multipla_);
        stato();
    } else if (r == "TagliaZonaSelezionata") {
        const int s = selezionato_;
        Seleziona(-1);
        doc_.Esegui([&](ModelloProgetto& p) { TagliaZonaAllarme(p, allarme, s, c, aa, a); });
        stato();
        Ridisegna();
    } else if (r == "CopiaAllarmeGraph") {
        CopiaAllarmeGraph(doc_.Modello(), allarme, aa, a);
        multipla_ = aa.lista;
        stato();
    } else if (r == "TagliaAllarmeGraph") {
        Seleziona(-1);
        doc_.Esegui([&](ModelloProgetto& p) { TagliaAllarmeGraph(p, allarme, c, aa, a); });
        stato();
        Ridisegna();
    } else if (r == "IncollaZonaCopiata" || r == "IncollaZonaTagliata" || r == "IncollaAllarmeGraph") {
        EsitoIncolla e;
        Appunti x = a;
        if (r == "IncollaZonaCopiata") x.Stato = 3;
        if (r == "IncollaZonaTagliata") x.Stato = 4;
        doc_.Esegui([&](ModelloProgetto& p) {
            e = r == "IncollaAllarmeGraph" ? IncollaAllarmeGraph(p, allarme, c, aa, x) : IncollaZonaAllarme(p, allarme, c, aa, x);
        });
        Esito(e);
    } else if (r == "CancellaOggetto") {
        Elimina(selezionato_, true);
    } else if (r == "Attiva") {
        Attiva();
    } else if (r == "CancellaTutto") {
        Seleziona(-1);
        doc_.Esegui([&](ModelloProgetto& p) { CancellaTuttoAllarme(p, allarme); });
        Ridisegna();
    } else {
        return false;
    }
    return true;
}

// ---- What the canvas shows ----

void frmAllarmiGraph::DipingiContenuto(QPainter& p) { p.drawImage(0, 0, pittore_.Immagine()); }

SopraTela frmAllarmiGraph::Sopra() const {
    const ContestoEditor c = Contesto();
    SopraTela s = SopraConBanda(c.zoom, strumentoBanda_, inizio_, fine_,
                                PennaBanda(c.Colori(), c.zoom, strumentoBanda_ == Strumento::Seleziona));
    const progetto::Pagina* a = Allarme1(doc_.Modello(), Allarme());
    if (!a) return s;
    // The band selection's markers, then the handles of the selected object while no drag runs.
    if (multipla_.size() > 1)
        for (const auto& [al, i] : multipla_)
            if (al == Allarme() && i >= 1 && i <= Ub(a->FunzioniGrafiche)) s.marcati.push_back(&a->FunzioniGrafiche[size_t(i)]);
    if (selezionato_ > 0 && trascina_.modo == ModoTrascinamento::Nessuno && selezionato_ <= Ub(a->FunzioniGrafiche)) {
        const FunzioneGrafica& o = a->FunzioniGrafiche[size_t(selezionato_)];
        s.selezionato = &o;
        s.attiva = [&o](int m) { return ManigliaRidimensionaAllarme(o, m); };
    }
    return s;
}

std::function<QWidget*(progetto::ui::DocumentoQt&, QSize)> CorpoEditorAllarmi() {
    return [](progetto::ui::DocumentoQt& documento, QSize) -> QWidget* {
        Strumenti().FattoreZoom = ZoomValido(static_cast<int>(Val(platform::GetSetting("Inizializzazione", "Zoom", "1"))));
        auto* f = new frmAllarmiGraph(documento.Documento(), nullptr, false);
        QObject::connect(&documento, &progetto::ui::DocumentoQt::cambiato, f,
                         [f](unsigned parti) { f->DocumentoCambiato(parti); });
        return f;
    };
}

std::map<std::string, std::function<int(QWidget&, int)>, std::less<>> RoutineEditorAllarmi() {
    std::map<std::string, std::function<int(QWidget&, int)>, std::less<>> r;
    for (const char* nome : {"AllarmeAvanti", "AllarmeIndietro", "AllarmePrima", "AllarmeUltima", "CaricaPaginaGrafica",
                             "RidisegnaTutto", "DisegnaOggetti", "CopiaSelezioneInAppunti", "TagliaZonaSelezionata",
                             "IncollaZonaCopiata", "IncollaZonaTagliata", "CopiaAllarmeGraph", "TagliaAllarmeGraph",
                             "IncollaAllarmeGraph", "CancellaOggetto", "CancellaTutto", "Attiva"})
        r[nome] = [n = std::string(nome)](QWidget& corpo, int argomento) {
            if (auto* f = dynamic_cast<frmAllarmiGraph*>(&corpo)) f->Chiama(n, argomento);
            return 0;
        };
    return r;
}

}  // namespace parvela::grafico::ui
