#include "graphic/ui/FinestraGrafica.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <optional>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/Testo.h"
#include "common/Codifica.h"
#include "common/OffsetLingua.h"
#include "graphic/EditorAllarme.h"
#include "graphic/SelezioneGrafica.h"
#include "graphic/StrumentiGrafici.h"
#include "graphic/ui/EditorAttivo.h"
#include "graphic/ui/frmInput.h"
#include "graphic/ui/frmMenuGraph.h"
#include "platform/MessageSink.h"
#include "platform/SettingsStore.h"
#include "project/DocumentoProgetto.h"
#include "project/ui/DocumentoQt.h"
#include "shell/StatoShell.h"
#include "text/ui/ApriEditorVariabile.h"

namespace parvela::grafico::ui {

using progetto::FunzioneGrafica;
using progetto::ModelloProgetto;
using progetto::Ub;

// The HO_610 window is 20 pixels taller for the strip of arrow keys under the display.
constexpr int kAltezzaStriscia = 20;
constexpr int kMsgFileNonValido = 512;

DialoghiCreazione& DialoghiEditorGrafico() {
    static DialoghiCreazione d;
    return d;
}

// The window's own dialogs where no answer was injected.
DialoghiCreazione DialoghiFinestra(QWidget* padre) {
    DialoghiCreazione d = DialoghiEditorGrafico();
    if (!d.Testo)
        d.Testo = [padre](DatiInput& dati) {
            dati.titolo = ASingoloByte(std::string(TestoLingua(255)));
            dati.prompt = ASingoloByte(std::string(TestoLingua(254)));
            dati.graficoTesto = true;
            MostraInput(padre, dati);
        };
    if (!d.Immagine)
        d.Immagine = [padre](Pixel& img) {
            const QString nome = QFileDialog::getOpenFileName(padre, QString(), QString(), "Bitmap (*.bmp *.png)");
            QImage q;
            if (nome.isEmpty()) return false;
            if (!q.load(nome)) {
                // Not a picture: the object stays as it was, and the user is told.
                platform::MessaggioRisorsa(kMsgFileNonValido, 0, platform::Stile::Exclamation);
                return false;
            }
            q = q.convertToFormat(QImage::Format_RGB32);
            img = Pixel{q.width(), q.height(), {}};
            for (int y = 0; y < q.height(); ++y)
                for (int x = 0; x < q.width(); ++x) img.rgb.push_back(static_cast<int32_t>(ColoreDaQt(q.pixel(x, y))));
            return true;
        };
    return d;
}

DialoghiCreazione DialoghiFinestra(FinestraGrafica* padre) {
    DialoghiCreazione d = DialoghiFinestra(static_cast<QWidget*>(padre));
    // The variable editor opens on the new object (the last of the page) and its new page variable.
    if (!d.Variabile && padre->ApriVariabile)
        d.Variabile = [padre](ModelloProgetto& p, int pagina, int m, const std::string& tipo) {
            text::ui::BersaglioVariabile b;
            b.cella = m;
            b.oggetto = NumeroOggetti(p, pagina);
            b.tipoOggetto = tipo;
            b.nuovo = true;
            return padre->ApriVariabile(b);
        };
    return d;
}

FinestraGrafica::FinestraGrafica(progetto::DocumentoProgetto& documento, QWidget* genitore, bool ascolta)
    : QWidget(genitore), doc_(documento) {
    setObjectName("frmDisplayGraph");
    tela_ = TelaGrafica::Metti(*this, *this);
    Strumenti().FattoreZoom = ZoomValido(Strumenti().FattoreZoom);
    chiaveStrumenti_ = Strumenti().Ascolta([this] {
        if (Parametri().LarghezzaTela() != pittore_.Larghezza()) Ridisegna();
        else tela_->update();
    });
    if (ascolta) chiaveDocumento_ = doc_.Ascolta([this](unsigned parti) { DocumentoCambiato(parti); });
    // The alarm editor's activation leaves nothing selected here.
    chiaveEditore_ = AscoltaEditoreAttivo([this] {
        if (EditoreGraficoAttivo() == 1 && selezionato_ > 0) Seleziona(-1);
    });
    // An object chosen in the property window's list becomes the selected one. A band's own marks
    // are not a choice: they stay marks, even when the band caught one object.
    chiaveSelezione_ = SelezioneEditorGrafico().Ascolta([this] {
        const int n = SelezioneEditorGrafico().Unico();
        if (!marcando_ && n > 0 && n != selezionato_ && trascina_.modo == ModoTrascinamento::Nessuno) {
            selezionato_ = n;
            marcati_.clear();
            tela_->update();
        }
    });
    // The property window's Enter and Delete on one of this page's objects.
    RegistraAzioniEditore(0, {[this](int n) {
                                  Seleziona(n);
                                  DoppioClic({});
                              },
                              [this](int n) { Elimina(n, true); }, this});
    Ridisegna();
}

void FinestraGrafica::Attiva() { AttivaEditoreGrafico(0); }

void FinestraGrafica::DocumentoCambiato(unsigned parti) {
    if (!(parti & (progetto::ParteSessione | progetto::ParteLingue | progetto::ParteFile | progetto::ParteImmagini)))
        return;
    if (parti & (progetto::ParteSessione | progetto::ParteFile)) Seleziona(-1);
    Ridisegna();
}

FinestraGrafica::~FinestraGrafica() {
    TogliAzioniEditore(0, this);
    SmettiEditoreAttivo(chiaveEditore_);
    SelezioneEditorGrafico().Smetti(chiaveSelezione_);
    Strumenti().Smetti(chiaveStrumenti_);
    if (chiaveDocumento_) doc_.Smetti(chiaveDocumento_);
    SelezioneEditorGrafico().Svuota();
}

int FinestraGrafica::Pagina() const { return std::max(1, doc_.Sessione().PaginaCorrente); }

ContestoEditor FinestraGrafica::Contesto() const { return ContestoTerminale(); }

ContestoEditor ContestoTerminale() {
    const auto& t = Terminale().ConfigurazioneTerminale;
    const StrumentiGrafici& s = Strumenti();
    ContestoEditor c;
    c.zoom = ZoomValido(s.FattoreZoom);
    c.display = {std::max(1, t.X_max), std::max(1, t.Y_max), std::max(1, t.N_cols), std::max(1, t.N_rows),
                 Maiuscolo(t.DisplayColori) == "YES"};
    c.PixelPerColonna = std::max(1, static_cast<int>(ArrotondaPari(double(c.display.X_max + 1) / c.display.N_cols)));
    c.PixelPerRiga = std::max(1, static_cast<int>(ArrotondaPari(double(c.display.Y_max + 1) / c.display.N_rows)));
    c.inGriglia = s.InGriglia;
    c.touch = Maiuscolo(t.Keys) == "TOUCH";
    c.modello = t.LineaModello;
    c.fattoreLarghezza = s.FattoreLarghezzaTesto;
    c.fattoreAltezza = s.FattoreAltezzaTesto;
    c.formaPulsante = s.FormaPulsante;
    return c;
}

ParametriDisegno FinestraGrafica::Parametri() const { return ParametriDisegnoDa(Contesto(), doc_.Modello()); }

ParametriDisegno ParametriDisegnoDa(const ContestoEditor& c, const progetto::ModelloProgetto& m) {
    ParametriDisegno d;
    d.zoom = c.zoom;
    d.colori = c.Colori();
    d.X_max = c.display.X_max;
    d.Y_max = c.display.Y_max;
    d.PixelPerColonna = c.PixelPerColonna;
    d.PixelPerRiga = c.PixelPerRiga;
    d.tipoGriglia = static_cast<int>(Val(platform::GetSetting("Startup", "Griglia", "0")));
    d.lingua = std::clamp(m.Flag.LinguaCorrente, 1, std::max(1, Ub(m.Lingue)));
    return d;
}

bool FinestraGrafica::StrisciaHO610() const { return Terminale().ConfigurazioneTerminale.LineaModello == "Model=HO_610"; }

void FinestraGrafica::AdattaTela() {
    const ParametriDisegno d = Parametri();
    if (pittore_.Larghezza() != d.LarghezzaTela() || pittore_.Altezza() != d.AltezzaTela())
        pittore_.Ridimensiona(d.LarghezzaTela(), d.AltezzaTela(), 0xFFFFFF);
    // The HO_610 shows its strip of arrow keys under the display.
    tela_->setFixedSize(d.LarghezzaTela(), d.AltezzaTela() + (StrisciaHO610() ? kAltezzaStriscia : 0));
}

void FinestraGrafica::Ridisegna() {
    AdattaTela();
    contornoDisegnato_ = false;
    marcati_.clear();
    QElapsedTimer t;
    t.start();
    const int var = DisegnaOggetti(pittore_, doc_.Modello(), Pagina(), Parametri());
    ultimoMs_ = static_cast<double>(t.nsecsElapsed()) / 1e6;
    StrumentiGrafici& s = Strumenti();
    const bool abilitati = var < kMaxVariabiliPagina;
    const bool variabile = s.StrumentoGrafico == Strumento::Variabile || (s.StrumentoGrafico >= Strumento::IstoOrizzontale &&
                                                                          s.StrumentoGrafico != Strumento::Pulsante &&
                                                                          s.StrumentoGrafico != Strumento::Menu);
    if (s.StrumentiVariabiliAbilitati != abilitati || (!abilitati && variabile)) {
        s.StrumentiVariabiliAbilitati = abilitati;
        if (!abilitati && variabile) s.StrumentoGrafico = Strumento::Seleziona;
        s.Notifica();
    }
    if (trascina_.modo != ModoTrascinamento::Nessuno) {
        const CRect r = trascina_.Contorno();
        pittore_.ContornoXor(r.Left, r.Top, r.Right, r.Bottom);
        contornoDisegnato_ = true;
    }
    tela_->update();
}

void FinestraGrafica::Seleziona(int indice) {
    selezionato_ = indice;
    if (indice > 0) SelezioneEditorGrafico().Imposta({indice});
    else SelezioneEditorGrafico().Svuota();
    tela_->update();
}

void FinestraGrafica::Mostra(int messaggio) {
    const int stile = messaggio == kMsgNienteDaIncollare ? platform::Stile::Information : platform::Stile::Exclamation;
    platform::MessaggioRisorsa(messaggio, 0, stile);
}

void FinestraGrafica::Elimina(int indice, bool chiedi) {
    const int n = NumeroOggetti(doc_.Modello(), Pagina());
    if (indice < 1 || indice > n) return;
    const std::string tipo = doc_.Modello().Lingue[1].Pagine[size_t(Pagina())].FunzioniGrafiche[size_t(indice)].Tipo;
    if (chiedi) {
        const int r = platform::MessaggioRisorsa(145, 144, platform::Stile::YesNo + platform::Stile::Question,
                                                 tipo + "_" + std::to_string(indice) + " ?");
        if (r != platform::Risposta::Yes) return;
    }
    const bool touch = Contesto().touch;
    const int pagina = Pagina();
    Seleziona(-1);
    doc_.Esegui([&](ModelloProgetto& p) { CancellaOggetto(p, pagina, indice, touch); });
    AppuntiGrafici().Lista.clear();
    Ridisegna();
}

void FinestraGrafica::Premi(Qt::MouseButton b, QPointF pos) {
    // A click on the canvas makes this the active editor.
    Attiva();
    StrumentiGrafici& s = Strumenti();
    const ContestoEditor c = Contesto();
    const auto& pg1 = doc_.Modello().Lingue[1].Pagine;
    if (Pagina() > Ub(pg1)) return;
    const progetto::Pagina& pagina = pg1[size_t(Pagina())];

    // A press on a handle of the selected object starts a resize.
    if (b == Qt::LeftButton && s.StrumentoGrafico == Strumento::Seleziona && selezionato_ > 0 &&
        selezionato_ <= Ub(pagina.FunzioniGrafiche)) {
        const int m = ManigliaInPunto(pagina.FunzioniGrafiche[size_t(selezionato_)], c.zoom, pos.x(), pos.y());
        if (m >= 0 && trascina_.IniziaRidimensiona(pagina, selezionato_, m, c)) {
            const CRect o = trascina_.Contorno();
            pittore_.ContornoXor(o.Left, o.Top, o.Right, o.Bottom);
            contornoDisegnato_ = true;
            tela_->update();
            return;
        }
    }

    Seleziona(-1);
    if (b != Qt::RightButton) marcati_.clear();
    if (b == Qt::LeftButton) {
        CRect r;
        const int colpito = TrovaOggetto(pagina, pos.x(), pos.y(), c.zoom, ricercaCrescente_, r);
        if (s.StrumentoGrafico == Strumento::Seleziona && colpito > 0) {
            Seleziona(colpito);
            trascina_.IniziaSposta(pagina, colpito, r, pos.x(), pos.y(), c);
            const CRect o = trascina_.Contorno();
            pittore_.ContornoXor(o.Left, o.Top, o.Right, o.Bottom);
            contornoDisegnato_ = true;
            tela_->update();
            return;
        }
        if (s.StrumentoGrafico == Strumento::Cancella) {
            if (colpito > 0) Elimina(colpito, false);
            return;
        }
    }
    const int t = s.StrumentoGrafico;
    if (b == Qt::RightButton && t == Strumento::Seleziona) {
        // The dotted band of the multiple selection, from the press point as it is.
        inizio_ = fine_ = QPointF(ArrotondaPari(pos.x()), ArrotondaPari(pos.y()));
        strumentoBanda_ = t;
        bandaSelezione_ = true;
        tela_->update();
        return;
    }
    if (b != Qt::LeftButton) return;
    if (t == Strumento::Penna) {
        Penna(pos, true);
        return;
    }
    if (t == Strumento::Seleziona || t == Strumento::Cancella || t == Strumento::Zoom || t == Strumento::Poligono)
        return;
    if (t == Strumento::Menu && Ub(pagina.MenuGrafici) >= 1) {
        Mostra(kMsgMenuPresente);
        return;
    }
    float x = static_cast<float>(ArrotondaPari(pos.x())), y = static_cast<float>(ArrotondaPari(pos.y()));
    if (StrumentoAllinea(t)) AllineaGrigliaDisplay(x, y, false, c.inGriglia, c.display, c.zoom);
    if (StrumentoTestoUnitario(t)) {
        s.FattoreLarghezzaTesto = s.FattoreAltezzaTesto = 1;
        s.Notifica();
    }
    inizio_ = fine_ = QPointF(x, y);
    strumentoBanda_ = t;
    tela_->update();
}

void FinestraGrafica::Muovi(Qt::MouseButtons b, QPointF pos) {
    const ContestoEditor c = Contesto();
    StrumentiGrafici& s = Strumenti();
    if (trascina_.modo != ModoTrascinamento::Nessuno && b == Qt::LeftButton) {
        if (contornoDisegnato_) {
            const CRect o = trascina_.Contorno();
            pittore_.ContornoXor(o.Left, o.Top, o.Right, o.Bottom);
        }
        trascina_.Muovi(pos.x(), pos.y());
        const CRect o = trascina_.Contorno();
        pittore_.ContornoXor(o.Left, o.Top, o.Right, o.Bottom);
        contornoDisegnato_ = true;
    } else if (bandaSelezione_ && (b & Qt::RightButton)) {
        fine_ = pos;
    } else if (s.StrumentoGrafico == Strumento::Penna && (b == Qt::LeftButton || b == Qt::RightButton)) {
        Penna(pos, b == Qt::LeftButton);
    } else if (inizio_.x() >= 0 && !bandaSelezione_ && (b & Qt::LeftButton)) {
        float x = static_cast<float>(pos.x()), y = static_cast<float>(pos.y());
        if (StrumentoAllinea(strumentoBanda_)) AllineaGrigliaDisplay(x, y, false, c.inGriglia, c.display, c.zoom);
        fine_ = QPointF(std::max(0.f, x), std::max(0.f, y));
    }
    s.X = static_cast<int>(pos.x()) / c.zoom;
    s.Y = static_cast<int>(pos.y()) / c.zoom;
    tela_->update();
}

void FinestraGrafica::Rilascia(Qt::MouseButton b, QPointF pos) {
    if (rilascioInCorso_) return;
    rilascioInCorso_ = true;
    const ContestoEditor c = Contesto();
    const StrumentiGrafici& s = Strumenti();
    const int pagina = Pagina();
    if (b == Qt::LeftButton && trascina_.modo != ModoTrascinamento::Nessuno) {
        if (contornoDisegnato_) {
            const CRect o = trascina_.Contorno();
            pittore_.ContornoXor(o.Left, o.Top, o.Right, o.Bottom);
            contornoDisegnato_ = false;
        }
        const int sel = selezionato_;
        doc_.Esegui([&](ModelloProgetto& p) { trascina_.Termina(p, pagina); });
        trascina_.modo = ModoTrascinamento::Nessuno;
        Ridisegna();
        Seleziona(sel);
        SelezioneEditorGrafico().Notifica();
    } else if (b == Qt::RightButton && bandaSelezione_) {
        const RettangoloShape banda = RegolaDimensioneShape(inizio_.x(), inizio_.y(), fine_.x(), fine_.y(), c.zoom);
        const auto& pg1 = doc_.Modello().Lingue[1].Pagine;
        marcati_ = pagina <= Ub(pg1) ? MultiSelezione(pg1[size_t(pagina)], banda, c.zoom) : std::vector<int>{};
        inizio_ = fine_ = QPointF(-1, -1);
        strumentoBanda_ = 0;
        bandaSelezione_ = false;
        // No single object is selected: the band's objects are the selection the copy takes.
        selezionato_ = -1;
        marcando_ = true;
        SelezioneEditorGrafico().Imposta(marcati_);
        marcando_ = false;
        tela_->update();
    } else if (b == Qt::LeftButton && inizio_.x() >= 0 && !bandaSelezione_) {
        if (pos.x() >= 0) fine_ = QPointF(std::max(0.0, pos.x()), std::max(0.0, pos.y()));
        int nuovo = 0;
        if (strumentoBanda_ == Strumento::Linea) {
            const bool inchiostro = c.Colori() ? true : s.ColoreAttivo == s.ColoreInchiostro;
            doc_.Esegui([&](ModelloProgetto& p) {
                nuovo = CreaLinea(p, pagina, inizio_.x(), inizio_.y(), fine_.x(), fine_.y(), inchiostro, c);
            });
        } else {
            const QRectF r = QRectF(inizio_, fine_).normalized();
            grafico::Banda banda{r.left(), r.top(), r.width(), r.height(), false, s.ColoreAttivo, s.ColoreInchiostro};
            const int t = strumentoBanda_;
            banda.pieno = t == Strumento::RettangoloPieno || t == Strumento::CerchioPieno || t == Strumento::ArrotondatoPieno;
            const DialoghiCreazione d = DialoghiFinestra(this);
            if (t == Strumento::Menu && !d.Menu) {
                // The menu editor is window-modal: the object comes when it closes with OK.
                CreaMenuGrafico(this, doc_, pagina, banda, c, [this](int n) {
                    Ridisegna();
                    Seleziona(n > 0 ? n : -1);
                });
                nuovo = -1;
            } else {
                doc_.Esegui([&](ModelloProgetto& p) { nuovo = CreaOggetto(p, pagina, t, banda, c, d); });
            }
        }
        inizio_ = fine_ = QPointF(-1, -1);
        strumentoBanda_ = 0;
        Ridisegna();
        if (nuovo >= 0) Seleziona(nuovo > 0 ? nuovo : -1);
    }
    rilascioInCorso_ = false;
}

void FinestraGrafica::Tasto(int tasto) {
    switch (tasto) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter opens the variable of a VAR object only; a double click also takes the gauge kinds.
        const auto& pg1 = doc_.Modello().Lingue[1].Pagine;
        if (selezionato_ >= 1 && Pagina() <= Ub(pg1) && selezionato_ <= Ub(pg1[size_t(Pagina())].FunzioniGrafiche) &&
            pg1[size_t(Pagina())].FunzioniGrafiche[size_t(selezionato_)].Tipo == "VAR")
            ModificaVariabileGrafica();
        break;
    }
    case Qt::Key_Delete: Elimina(selezionato_, true); break;
    case Qt::Key_PageUp: Chiama("PaginaAvanti"); break;
    case Qt::Key_PageDown: Chiama("PaginaIndietro"); break;
    case Qt::Key_End: Chiama("PaginaUltima"); break;
    case Qt::Key_Home: Chiama("PaginaPrima"); break;
    default: break;
    }
}

void FinestraGrafica::DoppioClic(QPointF) {
    // The press before the double click has selected the object under the pointer.
    if (Strumenti().StrumentoGrafico != Strumento::Seleziona || selezionato_ < 1) return;
    const auto& pg1 = doc_.Modello().Lingue[1].Pagine;
    if (Pagina() > Ub(pg1) || selezionato_ > Ub(pg1[size_t(Pagina())].FunzioniGrafiche)) return;
    const std::string tipo = pg1[size_t(Pagina())].FunzioniGrafiche[size_t(selezionato_)].Tipo;
    if (TipoConVariabile(tipo)) ModificaVariabileGrafica();
    else if (tipo == "MENU")
        // The page is shown again afterwards with nothing selected, OK or not.
        ModificaMenuGrafico(this, doc_, Pagina(), selezionato_, [this] {
            Seleziona(-1);
            Ridisegna();
        });
    else if (ModificaTestoOImmagine(this, doc_, Pagina(), selezionato_, false, Contesto())) {
        const int n = selezionato_;
        Ridisegna();
        Seleziona(n);
    }
}

bool ModificaTestoOImmagine(QWidget* padre, progetto::DocumentoProgetto& doc, int pagina, int oggetto, bool allarmi,
                            const ContestoEditor& c) {
    const ModelloProgetto& m = doc.Modello();
    // No dialog while a long operation holds the model: its answer could not be stored.
    if (Ub(m.Lingue) < 1 || !progetto::DocumentoProgetto::Modificabile()) return false;
    const auto& pagine = allarmi ? m.Lingue[1].PagineAllarmi : m.Lingue[1].Pagine;
    if (pagina < 1 || pagina > Ub(pagine) || oggetto < 1 || oggetto > Ub(pagine[size_t(pagina)].FunzioniGrafiche))
        return false;
    const std::string tipo = pagine[size_t(pagina)].FunzioniGrafiche[size_t(oggetto)].Tipo;
    const int lingua = std::clamp(m.Flag.LinguaCorrente, 1, Ub(m.Lingue));
    // The routines work on `Pagine`: an alarm lends its pages for the length of the edit.
    auto esegui = [&](const std::function<void(ModelloProgetto&)>& f) {
        doc.Esegui([&](ModelloProgetto& p) {
            std::optional<PrestitoAllarmi> prestito;
            if (allarmi) prestito.emplace(p);
            f(p);
        });
    };
    const DialoghiCreazione d = DialoghiFinestra(padre);
    bool cambiato = false;
    if (tipo == "TEXT") {
        DatiInput dati;
        esegui([&](ModelloProgetto& p) { dati = InputOggettoTesto(p, pagina, oggetto, lingua, c); });
        d.Testo(dati);
        esegui([&](ModelloProgetto& p) { cambiato = ApplicaInputTesto(p, pagina, oggetto, lingua, dati, c); });
    } else if (tipo == "IMAGE") {
        Pixel img;
        if (!d.Immagine(img)) return false;
        esegui([&](ModelloProgetto& p) { SostituisciImmagine(p, pagina, oggetto, img, c); });
        cambiato = true;
    } else {
        // Nothing is asked: only the empty colours are filled, and only a real change is stored.
        const auto& f = pagine[size_t(pagina)].FunzioniGrafiche[size_t(oggetto)];
        if (c.Colori() && FormaSenzaDialogo(tipo) && (f.ThirdColor.empty() || f.FourthColor.empty()))
            esegui([&](ModelloProgetto& p) { ColoriVuotiAZero(p, pagina, oggetto, c); });
    }
    return cambiato;
}

void FinestraGrafica::ModificaVariabileGrafica() {
    const int pagina = Pagina(), n = selezionato_;
    const auto& pg1 = doc_.Modello().Lingue[1].Pagine;
    if (n < 1 || pagina > Ub(pg1) || n > Ub(pg1[size_t(pagina)].FunzioniGrafiche) || !ApriVariabile) return;
    const auto& pg = pg1[size_t(pagina)];
    const FunzioneGrafica& f = pg.FunzioniGrafiche[size_t(n)];
    if (!TipoConVariabile(f.Tipo)) return;
    const long m = static_cast<long>(Val(f.Map));
    if (m < 1 || m > Ub(pg.Celle)) return;
    text::ui::BersaglioVariabile b;
    b.cella = static_cast<int>(m);
    b.oggetto = n;
    // Bars, graphs and gauges keep their kind; the editor lets only a graph change its type.
    const std::string tipoVar = Maiuscolo(pg.Celle[size_t(m)].Var->tipoVar);
    if (tipoVar.find("ISTO") != std::string::npos || tipoVar.find("GRAPH") != std::string::npos ||
        tipoVar.find("TACHI") != std::string::npos || tipoVar == "SLIDE")
        b.tipoOggetto = tipoVar;
    ApriVariabile(b);
    // OK or not, the placeholder and the size follow the variable as it is now.
    const ContestoEditor c = Contesto();
    doc_.Esegui([&](ModelloProgetto& p) { AggiornaOggettoVariabile(p, pagina, n, c); });
    Ridisegna();
    Seleziona(n);
}

void FinestraGrafica::Penna(QPointF pos, bool inchiostro) {
    // The strokes live on the canvas only: the next redraw clears them.
    const ContestoEditor c = Contesto();
    ColoreRGB colore = static_cast<ColoreRGB>(Strumenti().ColoreInchiostro);
    if (!inchiostro) {
        colore = Parametri().sfondoEditor;
        const auto& pg1 = doc_.Modello().Lingue[1].Pagine;
        if (c.Colori() && Pagina() <= Ub(pg1)) colore = static_cast<ColoreRGB>(Val(pg1[size_t(Pagina())].ColoreSfondo));
    }
    const int x = static_cast<int>(ArrotondaPari(pos.x())), y = static_cast<int>(ArrotondaPari(pos.y()));
    if (x < 0 || y < 0 || x >= pittore_.Larghezza() || y >= pittore_.Altezza()) return;
    pittore_.Punto(x, y, colore);
    tela_->update();
}

bool FinestraGrafica::Chiama(std::string_view r, int argomento) {
    const int pagina = Pagina();
    const ContestoEditor c = Contesto();
    Appunti& a = AppuntiGrafici();
    const int ultima = Ub(doc_.Modello().Lingue) >= 1 ? Ub(doc_.Modello().Lingue[1].Pagine) : 0;
    auto vai = [&](int p) {
        if (ultima >= 1) doc_.ImpostaPagina(std::clamp(p, 1, ultima));
    };
    auto esito = [&](const EsitoIncolla& e) {
        if (e.messaggio) Mostra(e.messaggio);
        Ridisegna();
        if (!e.messaggio && e.ultimo > 0) Seleziona(e.ultimo);
    };
    if (r == "PaginaAvanti") vai(pagina + 1);
    else if (r == "PaginaIndietro") vai(pagina - 1);
    else if (r == "PaginaPrima") vai(1);
    else if (r == "PaginaUltima") vai(ultima);
    else if (r == "CaricaPaginaGrafica") vai(argomento > 0 ? argomento : pagina);
    else if (r == "RidisegnaTutto" || r == "DisegnaOggetti") Ridisegna();
    else if (r == "CopiaSelezioneInAppunti") {
        std::vector<std::pair<int, int>> sel;
        for (int i : SelezioneEditorGrafico().Indici()) sel.emplace_back(pagina, i);
        CopiaSelezione(a, sel);
    } else if (r == "TagliaZonaSelezionata") {
        const int s = selezionato_;
        Seleziona(-1);
        doc_.Esegui([&](ModelloProgetto& p) { TagliaZonaSelezionata(p, pagina, s, c, a); });
        if (a.Stato == 2) shell::Shell().StatoAppuntiOggetti = 2;
        Ridisegna();
    } else if (r == "CopiaPaginaGraph") {
        CopiaPaginaGraph(doc_.Modello(), pagina, c, a);
        shell::Shell().StatoAppuntiOggetti = 1;
        std::vector<int> tutti;
        for (const auto& cp : a.Lista) tutti.push_back(cp.second);
        marcando_ = true;
        SelezioneEditorGrafico().Imposta(tutti);
        marcando_ = false;
    } else if (r == "TagliaPaginaGraph") {
        Seleziona(-1);
        doc_.Esegui([&](ModelloProgetto& p) { TagliaPaginaGraph(p, pagina, c, a); });
        shell::Shell().StatoAppuntiOggetti = 2;
        Ridisegna();
    } else if (r == "IncollaZonaCopiata" || r == "IncollaZonaTagliata" || r == "IncollaPaginaGraph") {
        EsitoIncolla e;
        doc_.Esegui([&](ModelloProgetto& p) {
            if (r == "IncollaZonaCopiata") e = IncollaZonaCopiata(p, pagina, c, a);
            else if (r == "IncollaZonaTagliata") e = IncollaZonaTagliata(p, pagina, c, a);
            else e = IncollaPaginaGraph(p, pagina, c, a);
        });
        esito(e);
    } else if (r == "CancellaOggetto") {
        Elimina(selezionato_, true);
    } else if (r == "Attiva") {
        Attiva();
    } else {
        return false;
    }
    return true;
}

// ---- What the canvas shows ----

void FinestraGrafica::DipingiContenuto(QPainter& p) {
    p.drawImage(0, 0, pittore_.Immagine());
    if (!StrisciaHO610()) return;
    // The blue edge line, then the six arrow keys under it.
    const int y = pittore_.Altezza(), z = Contesto().zoom;
    p.fillRect(0, y, tela_->width(), tela_->height() - y, tela_->palette().window());
    p.setPen(QPen(QColor(0x00, 0x00, 0xC0), 3));
    p.drawLine(0, y, pittore_.Larghezza() - 2, y);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::darkGray);
    for (int k : {15, 57, 98, 140, 182, 223}) {
        const double x0 = k * z - 8, y0 = y + 2;
        const QPointF freccia[3] = {{x0, y0 + 4}, {x0 + 16, y0 + 4}, {x0 + 8, y0 + 14}};
        p.drawPolygon(freccia, 3);
    }
}

SopraTela FinestraGrafica::Sopra() const {
    const ContestoEditor c = Contesto();
    // A tool's band is in the active colour.
    SopraTela s = SopraConBanda(
        c.zoom, strumentoBanda_, inizio_, fine_,
        bandaSelezione_ ? PennaBanda(c.Colori(), c.zoom, true)
                        : QPen(QColor::fromRgb(QtDaColore(static_cast<ColoreRGB>(Strumenti().ColoreAttivo))), c.zoom));
    const auto& pg1 = doc_.Modello().Lingue[1].Pagine;
    if (Pagina() > Ub(pg1)) return s;
    const progetto::Pagina& pagina = pg1[size_t(Pagina())];
    for (int i : marcati_)
        if (i >= 1 && i <= Ub(pagina.FunzioniGrafiche)) s.marcati.push_back(&pagina.FunzioniGrafiche[size_t(i)]);
    // The handles of the selected object, while no drag is under way.
    if (selezionato_ > 0 && trascina_.modo == ModoTrascinamento::Nessuno && selezionato_ <= Ub(pagina.FunzioniGrafiche)) {
        const FunzioneGrafica& o = pagina.FunzioniGrafiche[size_t(selezionato_)];
        s.selezionato = &o;
        s.attiva = [&pagina, &o](int m) { return ManigliaRidimensiona(pagina, o, m); };
    }
    return s;
}

std::function<QWidget*(progetto::ui::DocumentoQt&, QSize)> CorpoEditorGrafico() {
    return [](progetto::ui::DocumentoQt& documento, QSize) -> QWidget* {
        Strumenti().FattoreZoom = ZoomValido(static_cast<int>(Val(platform::GetSetting("Inizializzazione", "Zoom", "1"))));
        auto* f = new FinestraGrafica(documento.Documento(), nullptr, false);
        QObject::connect(&documento, &progetto::ui::DocumentoQt::cambiato, f,
                         [f](unsigned parti) { f->DocumentoCambiato(parti); });
        QPointer<progetto::ui::DocumentoQt> doc(&documento);
        f->ApriVariabile = [f, doc](const text::ui::BersaglioVariabile& b) {
            return doc && text::ui::ApriEditorVariabile(f, *doc, b);
        };
        return f;
    };
}

std::map<std::string, std::function<int(QWidget&, int)>, std::less<>> RoutineEditorGrafico() {
    std::map<std::string, std::function<int(QWidget&, int)>, std::less<>> r;
    for (const char* nome : {"PaginaAvanti", "PaginaIndietro", "PaginaPrima", "PaginaUltima", "CaricaPaginaGrafica",
                             "RidisegnaTutto", "DisegnaOggetti", "CopiaSelezioneInAppunti", "TagliaZonaSelezionata",
                             "IncollaZonaCopiata", "IncollaZonaTagliata", "CopiaPaginaGraph", "TagliaPaginaGraph",
                             "IncollaPaginaGraph", "CancellaOggetto", "Attiva"})
        r[nome] = [n = std::string(nome)](QWidget& corpo, int argomento) {
            if (auto* f = dynamic_cast<FinestraGrafica*>(&corpo)) f->Chiama(n, argomento);
            return 0;
        };
    return r;
}

}  // namespace parvela::grafico::ui
