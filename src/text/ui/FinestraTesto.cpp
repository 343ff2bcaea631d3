#include "text/ui/FinestraTesto.h"

#include <memory>

#include <QEvent>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "project/DocumentoProgetto.h"
#include "project/ui/DocumentoQt.h"
#include "common/TabellaStringhe.h"
#include "common/Testo.h"
#include "common/ui/ScorrimentoIntero.h"
#include "common/ui/TestoUi.h"
#include "platform/MessageSink.h"
#include "graphic/ui/frmCaratteriSpeciali.h"

namespace parvela::text::ui {

FinestraTesto::FinestraTesto(progetto::DocumentoProgetto& documento, const AmbienteTesto& ambiente, StatoTesto& stato,
                             bool allarmi, QWidget* genitore)
    : QWidget(genitore),
      documento_(documento),
      profilo_(ambiente.t),
      stato_(stato),
      editor_(documento, ambiente, stato, allarmi) {
    setObjectName(allarmi ? "frmAllarmiText_superficie" : "frmDisplayText_superficie");
    // The grid scrolls where the main window's area is narrower than the display.
    auto* scorrimento = new comune::ui::ScorrimentoIntero(this);
    scorrimento->setObjectName(allarmi ? "scrAllarmiText" : "scrDisplayText");
    scorrimento->setFocusPolicy(Qt::NoFocus);
    griglia_ = new GrigliaTesto(editor_, scorrimento);
    scorrimento->setWidget(griglia_);
    auto* barra = new QWidget(this);
    barra->setObjectName("StBar1");
    auto* righe = new QHBoxLayout(barra);
    righe->setContentsMargins(2, 0, 2, 0);
    for (int i = 0; i < 3; ++i) {
        pannelli_[i] = new QLabel(barra);
        pannelli_[i]->setFrameShape(QFrame::Panel);
        pannelli_[i]->setFrameShadow(QFrame::Sunken);
        righe->addWidget(pannelli_[i], i == 2 ? 1 : 0);
    }
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    colonna->addWidget(scorrimento);
    colonna->addWidget(barra);
    periodoPosizione_.setSingleShot(true);
    periodoPosizione_.setInterval(kPeriodoPosizioneMs);
    connect(&periodoPosizione_, &QTimer::timeout, this, [this] { pannelli_[1]->setUpdatesEnabled(true); });
    editor_.Ridisegna = [this] { Aggiorna(); };
    // Page Up and Page Down load as the menu's next and previous do: the page box and the page's
    // variable and key windows follow.
    griglia_->DopoTasto = [this](bool caricamento) { Dopo(caricamento); };
    // Enter and the double click ask the variable editor for the current cell.
    editor_.ApriEditorVariabile = [this] {
        if (!ModificaVariabile) return false;
        ModificaVariabile(stato_.CellaCorrente);
        return true;
    };
    // The right button pops up the main window's character menu, then opens the picker, whose picks
    // arrive later as typed characters.
    griglia_->TastoDestro = [this](QPoint dove) { MenuCaratteri(dove); };
    editor_.AggiornaPosizioneCursore();
    Aggiorna();
}

bool FinestraTesto::Chiusa() const {
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const QMdiSubWindow*>(w)) return w->isHidden();
    return false;
}

QString FinestraTesto::Pannello(int n) const {
    return n >= 1 && n <= 3 ? pannelli_[n - 1]->text() : QString();
}

void FinestraTesto::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        formatoPosizione_.clear();
        Aggiorna();
    }
    QWidget::changeEvent(e);
}

void FinestraTesto::Aggiorna() {
    // A key's edits and the notices they raise are shown once, when the key is done.
    if (griglia_->TastoInCorso()) return;
    const int cc = std::clamp(stato_.CellaCorrente, 1, std::max(1, editor_.Celle()));
    const std::string modello = comune::Maiuscolo(profilo_.Modello);
    const bool corto = modello == "MODEL=CIL_31D" || modello == "MODEL=QO_719";
    pannelli_[0]->setText(QString::fromStdString(editor_.StatoPannello1()));
    // The captions are looked up once per language, not at every key.
    if (formatoPosizione_.isEmpty() || corto != formatoCorto_) {
        formatoCorto_ = corto;
        formatoPosizione_ = corto ? QString("R: %1 C: %2") : comune::ui::TestoUi(9969) + ": %1 " + comune::ui::TestoUi(9970) + ": %2";
        misurata_ = {};
    }
    const QString& posizione = formatoPosizione_;
    // The position panel keeps the width of its widest text: a width that followed the cursor would
    // lay the status bar out again at every key.
    const Misura misura{posizione, editor_.Righe(), editor_.Colonne(), pannelli_[1]->font()};
    if (!(misura == misurata_)) {
        misurata_ = misura;
        const QFontMetrics metrica(pannelli_[1]->font());
        QChar cifra('0');
        for (char c = '1'; c <= '9'; ++c)
            if (metrica.horizontalAdvance(QChar(c)) > metrica.horizontalAdvance(cifra)) cifra = QChar(c);
        auto cifre = [&](int n) { return QString(QString::number(std::max(0, n)).size(), cifra); };
        pannelli_[1]->setMinimumSize(0, 0);
        pannelli_[1]->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        pannelli_[1]->setText(posizione.arg(cifre(editor_.Righe() - 1), cifre(editor_.Colonne() - 1)));
        pannelli_[1]->setFixedSize(pannelli_[1]->sizeHint());
        pannelli_[2]->setText(QString("%1x%2").arg(editor_.Colonne()).arg(editor_.Righe()));
    }
    MostraPosizione(posizione.arg(editor_.Riga(cc)).arg((cc - 1) % std::max(1, editor_.Colonne())));
    if (griglia_->size() != griglia_->sizeHint()) griglia_->setFixedSize(griglia_->sizeHint());
    griglia_->Aggiorna();
}

void FinestraTesto::MostraPosizione(const QString& testo) {
    QLabel* pannello = pannelli_[1];
    if (testo == pannello->text()) return;
    // Drawing the panel's text costs more than the key itself: keys that come faster than the eye
    // follows repaint it once per period, with the latest position; its text is always current.
    if (periodoPosizione_.isActive()) pannello->setUpdatesEnabled(false);
    else periodoPosizione_.start();
    pannello->setText(testo);
}

void FinestraTesto::MenuCaratteri(QPoint dove) {
    grafico::Picker().CarSpeciale = -1;
    QPointer<FinestraTesto> io(this);
    auto seguito = [io] {
        if (!io) return;
        io->editor_.KeyPress(grafico::Picker().CarSpeciale);
        io->Aggiorna();
        io->ApriCaratteriSpeciali(io->editor_.Allarmi() ? 171 : 154);
    };
    QMenu* menu = window() != this ? window()->findChild<QMenu*>("mnuP") : nullptr;
    if (!menu || menu->actions().isEmpty()) return seguito();
    // Popped up rather than run in a loop of its own: the rest follows once it has closed, whether
    // its item was chosen or not, after the item's own command.
    connect(menu, &QMenu::aboutToHide, this, [seguito] { QTimer::singleShot(0, seguito); }, Qt::SingleShotConnection);
    menu->popup(dove);
}

void FinestraTesto::ApriCaratteriSpeciali(int testo) {
    grafico::Picker().CarSpeciale = -1;
    grafico::Picker().FormCarSpeciali = editor_.Allarmi() ? "frmAllarmiText" : "frmDisplayText";
    const bool colori = comune::Maiuscolo(profilo_.DisplayColori) == "YES";
    QPointer<FinestraTesto> io(this);
    grafico::ui::ApriCaratteriSpeciali(window(), documento_.Modello().Dati.setCaratteri, colori, testo, [io](int codice) {
        // The picker stays open when the user closes the editor (which only hides): a pick then would
        // edit a page or alarm nobody sees.
        if (!io || io->Chiusa()) return;
        io->editor_.KeyPress(codice);
        io->Aggiorna();
    });
}

std::optional<int> FinestraTesto::Chiama(std::string_view r, int argomento) {
    return comune::ui::ChiamaTabella(Routine(editor_.Allarmi()), *this, r, argomento);
}

const comune::ui::TabellaRoutine<FinestraTesto>& FinestraTesto::Routine(bool allarmi) {
    static const comune::ui::TabellaRoutine<FinestraTesto> pagine = Tabella(false), allarmi_ = Tabella(true);
    return allarmi ? allarmi_ : pagine;
}

void FinestraTesto::Dopo(bool navigazione) {
    Aggiorna();
    if (navigazione && DopoCaricamento) DopoCaricamento();
}

comune::ui::TabellaRoutine<FinestraTesto> FinestraTesto::Tabella(bool allarmi) {
    using Azione = void (*)(EditorTesto&);
    auto voce = [](Azione a, bool navigazione) {
        return [a, navigazione](FinestraTesto& f, int) {
            a(f.editor_);
            f.Dopo(navigazione);
            return 0;
        };
    };
    const std::string p = allarmi ? "Allarme" : "Pagina", intera = allarmi ? "AllarmeText" : "PaginaText";
    comune::ui::TabellaRoutine<FinestraTesto> t = {
        {p + "Avanti", voce([](EditorTesto& e) { e.Avanti(); }, true)},
        {p + "Indietro", voce([](EditorTesto& e) { e.Indietro(); }, true)},
        {p + "Prima", voce([](EditorTesto& e) { e.Prima(); }, true)},
        {p + "Ultima", voce([](EditorTesto& e) { e.Ultima(); }, true)},
        {"CopiaZonaSelezionata", voce([](EditorTesto& e) { e.CopiaZonaSelezionata(); }, false)},
        {"TagliaZonaSelezionata", voce([](EditorTesto& e) { e.TagliaZonaSelezionata(); }, false)},
        {"IncollaZonaSelezionata", voce([](EditorTesto& e) { e.IncollaZonaSelezionata(); }, false)},
        {"AllineaSinistra", voce([](EditorTesto& e) { e.AllineaSinistra(); }, false)},
        {"AllineaCentro", voce([](EditorTesto& e) { e.AllineaCentro(); }, false)},
        {"AllineaDestra", voce([](EditorTesto& e) { e.AllineaDestra(); }, false)},
        {"Copia" + intera, voce([](EditorTesto& e) { e.CopiaIntera(); }, false)},
        {"Taglia" + intera, voce([](EditorTesto& e) { e.TagliaIntera(); }, false)},
        {"Incolla" + intera, voce([](EditorTesto& e) { e.IncollaIntera(); }, false)},
        // The main window activated this editor: the shared cursor cell is now its own.
        {"Attiva", [](FinestraTesto& f, int) {
             f.stato_.EditorAllarmiAttivo = f.editor_.Allarmi() ? 1 : 0;
             return 0;
         }},
        {"CaratteriSpeciali", [](FinestraTesto& f, int testo) {
             f.ApriCaratteriSpeciali(testo > 0 ? testo : 255);
             return 0;
         }},
    };
    // Loading the page or alarm given (else the current one) is a navigation; reloading is not.
    auto carica = [allarmi](bool ricarica) {
        return [allarmi, ricarica](FinestraTesto& f, int argomento) {
            const auto& flag = f.documento_.Sessione();
            int n = allarmi ? flag.AllarmeCorrente : flag.PaginaCorrente;
            if (!ricarica && argomento > 0) n = argomento;
            allarmi ? f.editor_.CaricaAllarme(n) : f.editor_.CaricaPagina(n);
            f.Dopo(!ricarica);
            return 0;
        };
    };
    t[allarmi ? "CaricaAllarme" : "CaricaPagina"] = carica(false);
    t["Ricarica"] = carica(true);
    // The cell cursor moved to the current cell, or first to the cell given.
    if (!allarmi)
        t["AggiornaPosizioneVisualizzatoreCella"] = [](FinestraTesto& f, int cella) {
            if (cella > 0) StatoEditoriTesto().CellaCorrente = cella;
            f.editor_.AggiornaPosizioneCursore();
            f.Aggiorna();
            return 0;
        };
    return t;
}

namespace {

// Messages of the editors as message boxes, titles from the string table in the UI language.
class UiMessaggi : public progetto::InterfacciaProgetto {
public:
    bool Conferma(const std::string& testo, int titolo) override {
        return platform::MsgBox(testo, platform::Stile::YesNo | platform::Stile::Question, Titolo(titolo)) ==
               platform::Risposta::Yes;
    }
    void Messaggio(const std::string& testo, int titolo, int icona) override {
        platform::MsgBox(testo, icona, Titolo(titolo));
    }
    std::string ChiediTesto(int, int, int) override { return {}; }

private:
    static std::string Titolo(int n) { return n ? std::string(comune::TestoTabella(n + comune::OffsetLingua())) : std::string(); }
};

// What a window made by CreaEditorTesto keeps alive for its editor.
struct AmbienteProprio : QObject {
    explicit AmbienteProprio(const progetto::ProfiloTerminale& profilo) : t(profilo) {}
    progetto::ProfiloTerminale t;
    UiMessaggi ui;
    AmbienteTesto a{t, ui, comune::OffsetLingua()};
};

}  // namespace

FinestraTesto* CreaEditorTesto(progetto::DocumentoProgetto& documento, bool allarmi,
                               const progetto::ProfiloTerminale& profilo) {
    auto* proprio = new AmbienteProprio(profilo);
    auto* f = new FinestraTesto(documento, proprio->a, StatoEditoriTesto(), allarmi);
    proprio->setParent(f);
    return f;
}

std::function<QWidget*(progetto::ui::DocumentoQt&, QSize)> CorpoEditorTesto(bool allarmi, std::function<void(int cella)> modifica) {
    return [allarmi, modifica](progetto::ui::DocumentoQt& documento, QSize) -> QWidget* {
        // The cursor cell is the open project's: the editors made for another one start at its first
        // cell; the project put back after a new one given up keeps its own.
        StatoTesto& stato = StatoEditoriTesto();
        const progetto::DocumentoProgetto& d = documento.Documento();
        if (stato.DocumentoCella != &d || stato.ProgettoCella != d.Sostituzioni()) {
            if (stato.DocumentoCella == &d) stato.CellaCorrente = 1;
            stato.DocumentoCella = &d;
            stato.ProgettoCella = d.Sostituzioni();
        }
        const auto& c = documento.Terminale().ConfigurazioneTerminale;
        progetto::ProfiloTerminale profilo;
        profilo.Modello = c.LineaModello;
        profilo.Display = c.Display;
        profilo.N_cols = c.N_cols;
        profilo.N_rows = c.N_rows;
        profilo.DisplayColori = c.DisplayColori;
        FinestraTesto* f = CreaEditorTesto(documento.Documento(), allarmi, profilo);
        f->ModificaVariabile = modifica;
        // Edits made elsewhere (page options, structure, another language) and a page or alarm chosen
        // elsewhere show at once; a newly chosen page is loaded, which checks its variables.
        // The alarm last seen: a notice that only moves to another alarm is none of the page editor's.
        auto allarmeVisto = std::make_shared<int>(documento.Documento().Sessione().AllarmeCorrente);
        QObject::connect(&documento, &progetto::ui::DocumentoQt::cambiato, f, [f, allarmi, &documento, allarmeVisto](unsigned parti) {
            const auto& flag = documento.Documento().Sessione();
            // A project just opened is shown as it was read: loading would touch what a save writes back.
            if ((parti & progetto::ParteSessione) && !(parti & progetto::ParteFile) && !flag.CaricamentoInCorso) {
                int n = allarmi ? flag.AllarmeCorrente : flag.PaginaCorrente;
                // Another window's notice shows the current alarm, but makes none in a project that has
                // none: only a load the user asks for does, so a page turned changes nothing stored.
                const auto& lingue = documento.Documento().Modello().Lingue;
                const bool senzaAllarmi = allarmi && (flag.LinguaCorrente < 1 || flag.LinguaCorrente > progetto::Ub(lingue) ||
                                                      progetto::Ub(lingue[std::size_t(flag.LinguaCorrente)].AllarmiTesto) == 0);
                const bool altraPagina = n != f->Editor().Caricato() && !senzaAllarmi;
                if (altraPagina) allarmi ? f->Editor().CaricaAllarme(n) : f->Editor().CaricaPagina(n);
                // The cursor cell is shared: the page editor would pull it onto a variable of its page
                // while the alarm editor, which turned the alarm, types at it.
                // The alarm editor keeps its zone unless it loaded another alarm.
                const auto& stato = StatoEditoriTesto();
                const bool soloAllarme = !allarmi && !altraPagina &&
                                         (flag.AllarmeCorrente != *allarmeVisto || stato.AnnuncioAllarme || stato.EditorAllarmiAttivo);
                if (allarmi ? altraPagina : !soloAllarme) f->Editor().AggiornaPosizioneCursore();
            }
            *allarmeVisto = flag.AllarmeCorrente;
            f->Aggiorna();
        });
        f->DopoCaricamento = [&documento, allarmi] {
            auto& d = documento.Documento();
            const auto& flag = d.Sessione();
            if (!allarmi) return d.ImpostaPagina(flag.PaginaCorrente);
            bool& annuncio = StatoEditoriTesto().AnnuncioAllarme;
            annuncio = true;
            d.ImpostaAllarme(flag.AllarmeCorrente);
            annuncio = false;
        };
        return f;
    };
}

comune::ui::TabellaRoutineCorpo RoutineEditorTesto(bool allarmi) {
    return comune::ui::RoutineDi(FinestraTesto::Routine(allarmi));
}

}  // namespace parvela::text::ui
