#include "ladder/ui/frmPrincipale.h"

#include <optional>
#include <utility>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/MostraErrore.h"
#include "common/ImpostazioniProgramma.h"
#include "common/StatoComune.h"
#include "common/Testo.h"
#include "docs/Guida.h"
#include "docs/ui/frmGuida.h"
#include "common/ui/TestoUi.h"
#include "common/ui/Twip.h"
#include "ladder/ContestoDialoghi.h"
#include "ladder/Reti.h"
#include "ladder/RicercaLadder.h"
#include "ladder/RiepilogoComponente.h"
#include "ladder/StatoLadder.h"
#include "ladder/TastiLadder.h"
#include "ladder/draw/DisegnoCella.h"
#include "ladder/ui/GrigliaLadder.h"
#include "platform/EventPump.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "project/FileRecenti.h"
#include "project/Progetto.h"
#include "project/ui/DocumentoQt.h"
#include "common/IdComando.h"
#include "common/StatoFinestre.h"
#include "catalogue/GrigliaDisplay.h"
#include "catalogue/TrasmissioniModello.h"
#include "common/OffsetLingua.h"
#include "common/ui/Dialoghi.h"
#include "common/ui/FinestraPrincipale.h"

namespace parvela::ladder::ui {

namespace {

using comune::ui::TestoUi;
using namespace ComandiLadder;

QString Testo(const std::string& s) { return QString::fromStdString(comune::DaSingoloByte(s)); }

// "Network" in the status bar, which is no word of Polish.
constexpr int kParolaNetwork = 8201;

frmPrincipale*& Aperta() {
    static frmPrincipale* f = nullptr;
    return f;
}


// A row comment is one line: a pasted line break loses each carriage return with the character after
// it, and a lone line feed; a "#" after four digits would read back as another row's key.
class ValidatoreCommento : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& testo, int& pos) const override {
        for (qsizetype i = testo.indexOf('\r'); i >= 0; i = testo.indexOf('\r')) testo.remove(i, 2);
        testo.remove('\n');
        pos = std::min<int>(pos, static_cast<int>(testo.size()));
        static const QRegularExpression marca("[0-9]{4}#");
        return testo.contains(marca) ? Invalid : Acceptable;
    }
};

// Home, Page Up, Page Down and End released in a comment box move between networks as in the grid;
// held with Shift, Ctrl or Alt they do nothing.
class FiltroNavigazione : public QObject {
public:
    FiltroNavigazione(QLineEdit* casella, std::function<void(int)> comando) : QObject(casella), comando_(std::move(comando)) {
        casella->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyRelease) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        int id = 0;
        switch (k->key()) {
            case Qt::Key_Home: id = ComandiLadder::CmdFirstNet; break;
            case Qt::Key_PageUp: id = ComandiLadder::CmdNextNet; break;
            case Qt::Key_PageDown: id = ComandiLadder::CmdPrevNet; break;
            case Qt::Key_End: id = ComandiLadder::CmdLastNet; break;
            default: return false;
        }
        if (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
        comando_(id);
        return true;
    }

private:
    std::function<void(int)> comando_;
};

}  // namespace

frmPrincipale* FinestraLadderAperta() { return Aperta(); }

// The network's head: its name button, its title and the list of networks.
void frmPrincipale::CostruisciTesta(QVBoxLayout* v, QWidget* centro) {
    auto* testa = new QHBoxLayout;
    cmdNameNet_ = new QPushButton(centro);
    cmdNameNet_->setObjectName("cmdNameNet");
    lblNetwork_ = new QLabel(centro);
    lblNetwork_->setObjectName("lblNetwork");
    lblNetwork_->setTextFormat(Qt::PlainText);
    lblNetwork_->setAutoFillBackground(true);
    lblNetwork_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cmbListNet_ = new QComboBox(centro);
    cmbListNet_->setObjectName("cmbListNet");
    cmbListNet_->setMinimumWidth(220);
    // Sized by a fixed length: measuring every line of a long program's list at the first show cost
    // more than the rest of the opening.
    cmbListNet_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbListNet_->setMinimumContentsLength(28);
    // The grid holds the focus: the header and the bars are for the mouse, so that the editor's
    // keys (Page Up, the arrows) never land on them.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdNameNet_, cmbListNet_}) w->setFocusPolicy(Qt::NoFocus);
    testa->addWidget(cmdNameNet_);
    testa->addWidget(lblNetwork_, 1);
    testa->addWidget(cmbListNet_);
    v->addLayout(testa);
}

// The grid with its scroll bars and the comment panel beside it.
void frmPrincipale::CostruisciCorpo(QVBoxLayout* v, QWidget* centro) {
    auto* corpo = new QHBoxLayout;
    griglia_ = new GrigliaLadder(*editor_, std::as_const(documento_), centro);
    griglia_->online = [this](int32_t x, int32_t y) -> const EsitoOnline* {
        // States are keyed by cell: another network shown in the same cells has none of them.
        if (!editor_->modoOnline || editor_->Network().Posizione != reteEsiti_) return nullptr;
        const auto it = esitiOnline_.find({x, y});
        return it == esitiOnline_.end() ? nullptr : &it->second;
    };
    vscroll_ = new QScrollBar(Qt::Vertical, centro);
    vscroll_->setObjectName("VScroll");
    fraCommenti_ = new QWidget(centro);
    fraCommenti_->setObjectName("fraCommenti");
    cmdShowHide_ = new QPushButton(fraCommenti_);
    cmdShowHide_->setObjectName("cmdShowHide");
    cmdShowHide_->setFocusPolicy(Qt::NoFocus);
    lblCommenti_ = new QLabel(fraCommenti_);
    lblCommenti_->setObjectName("lblCommenti");
    connect(cmdShowHide_, &QPushButton::clicked, this, [this] {
        commentiEspansi_ = !commentiEspansi_;
        AggiornaCommenti();
    });
    corpo->addWidget(griglia_, 1);
    corpo->addWidget(vscroll_);
    corpo->addWidget(fraCommenti_);
    v->addLayout(corpo, 1);
    hscroll_ = new QScrollBar(Qt::Horizontal, centro);
    hscroll_->setObjectName("HScroll");
    v->addWidget(hscroll_);
}

// The summary under the grid: the cell's address, comment and data.
void frmPrincipale::CostruisciRiepilogo(QVBoxLayout* v, QWidget* centro) {
    fraRiepilogo_ = new QFrame(centro);
    fraRiepilogo_->setObjectName("fraRiepilogo");
    fraRiepilogo_->setFrameShape(QFrame::StyledPanel);
    auto* riepilogo = new QGridLayout(fraRiepilogo_);
    riepilogo->setContentsMargins(6, 3, 6, 3);
    riepilogo->setVerticalSpacing(1);
    auto etichetta = [this](const QString& nome, bool testo) {
        auto* l = new QLabel(fraRiepilogo_);
        l->setObjectName(nome);
        if (testo) {
            l->setTextFormat(Qt::PlainText);
            l->setMinimumWidth(60);
            l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        }
        return l;
    };
    lblInd_ = etichetta("lblInd", false);
    txtInd_ = etichetta("txtInd", true);
    lblComm_ = etichetta("lblComm", false);
    txtCom_ = etichetta("txtCom", true);
    riepilogo->addWidget(lblInd_, 0, 0);
    riepilogo->addWidget(txtInd_, 0, 1);
    riepilogo->addWidget(lblComm_, 0, 2);
    riepilogo->addWidget(txtCom_, 0, 3, 1, 3);
    for (int k = 0; k < 4; ++k) {
        lblDato_[static_cast<size_t>(k)] = etichetta(QString("lblDato_%1").arg(k), false);
        txtDato_[static_cast<size_t>(k)] = etichetta(QString("txtDato_%1").arg(k), true);
        // Rows 0 and 1 under the address, 2 and 3 under the comment.
        riepilogo->addWidget(lblDato_[static_cast<size_t>(k)], 1 + k % 2, k < 2 ? 0 : 2);
        riepilogo->addWidget(txtDato_[static_cast<size_t>(k)], 1 + k % 2, k < 2 ? 1 : 3);
    }
    riepilogo->setColumnStretch(1, 1);
    riepilogo->setColumnStretch(3, 1);
    v->addWidget(fraRiepilogo_);
}

// The end-of-network strip sits in the grid right under the network's last row.
void frmPrincipale::CostruisciFine() {
    fraFine_ = new QWidget(griglia_);
    fraFine_->setObjectName("fraFine");
    auto* fine = new QHBoxLayout(fraFine_);
    fine->setContentsMargins(0, 0, 0, 0);
    cmdEndProg_ = new QPushButton(fraFine_);
    cmdEndProg_->setObjectName("cmdEndProg");
    cmdEndProg_->setFocusPolicy(Qt::NoFocus);
    lblEndProg_ = new QLabel(fraFine_);
    lblEndProg_->setObjectName("lblEndProg");
    lblEndProg_->setTextFormat(Qt::PlainText);
    lblEndProg_->setAutoFillBackground(true);
    lblEndProg_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fine->addWidget(cmdEndProg_);
    fine->addWidget(lblEndProg_, 1);
}

// The status bar: the cursor, the model, printing, the grid, the modem and the on-line state.
void frmPrincipale::CostruisciStato() {
    statoCursore_ = new QLabel(this);
    statoCursore_->setObjectName("lblCursore");
    tmrOnline_ = new QTimer(this);
    tmrOnline_->setInterval(10);  // the reads set the pace; the tick only looks at the port
    connect(tmrOnline_, &QTimer::timeout, this, &frmPrincipale::TickOnline);
    statoOnline_ = new QLabel("ONLINE OFF", this);
    statoOnline_->setToolTip("ONLINE OFF");
    statusBar()->addWidget(statoCursore_, 1);
    pannelloModello_ = new QLabel(this);
    pannelloModello_->setObjectName("StatusBar_8");
    pannelloStampa_ = new QLabel(this);
    pannelloStampa_->setObjectName("StatusBar_9");
    pannelloStampa_->hide();
    pannelloGriglia_ = new QLabel(this);
    pannelloGriglia_->setObjectName("StatusBar_10");
    pannelloModem_ = new QLabel(this);
    pannelloModem_->setObjectName("StatusBar_11");
    pannelloModem_->hide();
    statusBar()->addPermanentWidget(pannelloModello_);
    statusBar()->addPermanentWidget(pannelloStampa_);
    statusBar()->addPermanentWidget(pannelloGriglia_);
    statusBar()->addPermanentWidget(pannelloModem_);
    statusBar()->addPermanentWidget(statoOnline_);
}

frmPrincipale::frmPrincipale(progetto::DocumentoProgetto& documento, QWidget* parent)
    : QMainWindow(parent, Qt::Window), documento_(documento) {
    setObjectName("frmPrincipale");
    setWindowTitle(titolo_);
    setAttribute(Qt::WA_DeleteOnClose, false);
    StatoLadder& stato = LadderDi(documento_);
    editor_ = std::make_unique<EditorLadder>(stato.ProgettoCorrente, stato.Istruzioni, *this,
                                             platform::ProgramFolder() / "Roll-Back");
    auto* centro = new QWidget(this);
    auto* v = new QVBoxLayout(centro);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    CostruisciTesta(v, centro);
    CostruisciCorpo(v, centro);
    CostruisciRiepilogo(v, centro);
    CostruisciFine();
    setCentralWidget(centro);
    CostruisciStato();
    CostruisciMenu();
    CostruisciBarre();
    CreaTabellaIstruzioni(stato, documento_.Terminale());

    griglia_->tasto = [this](QKeyEvent* e) { GestisciTasto(e); };
    connect(griglia_, &GrigliaLadder::dimensioniCambiate, this, [this] { Dimensioni(); });
    connect(hscroll_, &QScrollBar::valueChanged, this, [this](int x) {
        if (aggiornando_) return;
        editor_->Scorri(x, editor_->origineY);
        Ridisegna();
    });
    connect(vscroll_, &QScrollBar::valueChanged, this, [this](int y) {
        if (aggiornando_) return;
        editor_->Scorri(editor_->origineX, y);
        Ridisegna();
    });
    connect(cmbListNet_, &QComboBox::activated, this, [this](int i) {
        if (aggiornando_ || editor_->dialogoInCorso) return;
        ApriNetworkPosizione(i);
        griglia_->setFocus();
    });
    // The network settings dialog on the shown network, one undo step when it changed them.
    const auto impostazioni = [this] {
        (void)Modifica(
            [this] {
                (void)editor_->ImpostazioniNetwork([this](CNetwork& n) { return Dialoghi().ImpostazioniNetwork(this, n); });
            },
            &editor_->Network());
    };
    connect(cmdNameNet_, &QPushButton::clicked, this, [this, impostazioni] {
        impostazioni();
        Ridisegna();
        griglia_->setFocus();
    });
    // The same settings from the end of the network; the list keeps its lines until the next refill.
    connect(cmdEndProg_, &QPushButton::clicked, this, [this, impostazioni] {
        impostazioni();
        aggiornando_ = true;
        MostraTitoloNetwork();
        aggiornando_ = false;
        AggiornaAnnulla();  // a changed title is an undo step
        griglia_->setFocus();
    });
    const OpzioniVista vista = LeggiOpzioniVista();
    griglia_->griglia = vista.griglia;
    {
        // Showing the stored options is no change of them: writing them back (and syncing the
        // settings file to disk) made up most of the opening time.
        const QSignalBlocker g(Azione("mnuGriglia")), c(Azione("mnuShowCommenti"));
        Azione("mnuGriglia")->setChecked(vista.griglia);
        Azione("mnuShowCommenti")->setChecked(vista.commenti);
    }
    fraCommenti_->setVisible(vista.commenti);
    // The window is laid out for no less than 7000 x 6000 twips.
    setMinimumSize(7000 / comune::ui::kTwip, 6000 / comune::ui::kTwip);
    resize(1000, 640);
    AggiornaFileRecentiLadder({});
    Aperta() = this;
    sostituzioni_ = documento_.Sostituzioni();
    CaricaListaNetwork();
    ChangeLangLadder();
    IndicatoriOnline();
    Dimensioni();
}

frmPrincipale::~frmPrincipale() {
    if (Aperta() == this) Aperta() = nullptr;
    // A comment box that has the focus loses it while the window's children go: it must not store
    // into a window that is being destroyed.
    for (QLineEdit* t : txtCommLinea_) t->disconnect(this);
    comLadder_.close();
}

QAction* frmPrincipale::Azione(const QString& nome) const { return findChild<QAction*>(nome); }


void frmPrincipale::changeEvent(QEvent* e) {
    // The terminal and the interface language may have changed in the main window since the last time.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        AggiornaTrasmissioni();
        Azione("mnuTabelleMOVT")->setVisible(OpzioniDi(documento_.Terminale()).interpretato);
        ChangeLangLadder();
        Ridisegna();
    }
    if (e->type() == QEvent::LanguageChange) {
        ChangeLangLadder();
        Ridisegna();
    }
    QMainWindow::changeEvent(e);
}

void frmPrincipale::keyPressEvent(QKeyEvent* e) {
    // The row-comment boxes keep their keys.
    if (const QWidget* w = QApplication::focusWidget(); w && w->objectName().startsWith("txtCommLinea")) {
        e->ignore();
        return;
    }
    GestisciTasto(e);
}

void frmPrincipale::DocumentoCambiato(unsigned parti) {
    // Only the notice of a whole project (opened, created, received) follows a replacement; a save
    // names the file part alone.
    constexpr unsigned kProgettoIntero = progetto::ParteFile | progetto::ParteLingue;
    const progetto::ModelloProgetto& m = documento_.Modello();
    if ((parti & kProgettoIntero) == progetto::ParteFile && documento_.Terminale().ConfigurazioneTerminale.PlcPresente &&
        m.Dati.Programmazione != 0 && !m.Flag.ProgettoSenzaNome) {
        titolo_ = "Ladder - " + QString::fromStdString(comune::PercorsoLeggibile(m.Flag.PercorsoProgetto));
        setWindowTitle(titolo_);
    }
    if ((parti & kProgettoIntero) != kProgettoIntero || documento_.Sostituzioni() == sostituzioni_) return;
    sostituzioni_ = documento_.Sostituzioni();
    titolo_ = "Ladder";
    setWindowTitle(titolo_);
    if (editor_->modoOnline) Stop_Online(true);
    ChiudiFinestreFiglie();
    editor_->Ricomincia();
    ScegliStrumento(ToolSelezione);
    if (editor_->Programma().Networks.empty()) {
        // No ladder in the new project (yet): nothing to show, and the old list must not stay.
        aggiornando_ = true;
        cmbListNet_->clear();
        vociLista_.clear();
        aggiornando_ = false;
    } else {
        CaricaListaNetwork();
        Ridisegna();
    }
    if (isVisible()) {
        esciConfermato_ = true;
        close();
    }
}

void frmPrincipale::ScegliStrumento(int16_t strumento) {
    editor_->strumentoSelezionato = strumento;
    if (QAction* a = Azione(QString("Toolbar2_%1").arg(strumento))) a->setChecked(true);
    AggiornaPuntatore();
}

void frmPrincipale::Dimensioni() {
    editor_->righeVisibili = griglia_->Righe();
    editor_->colonneVisibili = griglia_->Colonne();
    editor_->Scorri(editor_->origineX, editor_->origineY);
    const int massimo = editor_->righeVisibili * editor_->colonneVisibili;
    if (editor_->casellaAttiva > massimo) editor_->casellaAttiva = 1;
    Ridisegna();
}

void frmPrincipale::Ridisegna() {
    aggiornando_ = true;
    CNetwork& n = editor_->Network();
    hscroll_->setRange(0, editor_->MaxScrollX());
    hscroll_->setPageStep(editor_->colonneVisibili);
    hscroll_->setValue(editor_->origineX);
    vscroll_->setRange(0, editor_->MaxScrollY());
    vscroll_->setPageStep(editor_->righeVisibili);
    vscroll_->setValue(editor_->origineY);
    // After an edit every entry is compared: an undo or a command may have renamed networks other
    // than the one it shows.
    if (listaDaConfrontare_ || cmbListNet_->count() != static_cast<int>(editor_->Programma().Networks.size()) ||
        cmbListNet_->itemText(n.Posizione) != Testo(VoceListaNetwork(n))) {
        listaDaConfrontare_ = false;
        aggiornando_ = false;
        AggiornaListaNetwork();
        aggiornando_ = true;
    }
    cmbListNet_->setCurrentIndex(n.Posizione);
    MostraTitoloNetwork();
    const auto [x, y] = editor_->Cursore();
    statoCursore_->setText(QString("%1 %2 / %3   -   %4: %5 - %6: %7")
                               .arg(TestoUi(kParolaNetwork))
                               .arg(n.Posizione + 1)
                               .arg(editor_->Programma().Networks.size())
                               .arg(TestoUi(433))
                               .arg(y)
                               .arg(TestoUi(434))
                               .arg(x));
    AggiornaAnnulla();
    aggiornando_ = false;
    AggiornaCommenti();
    MostraDatiComponente();
    PosizionaFine();
    AggiornaPuntatore();
    griglia_->update();
}

void frmPrincipale::AggiornaPuntatore() {
    // Each tool its own pointer over the cells; the selection tool, and the bars and panels, the plain one.
    const int16_t s = editor_->strumentoSelezionato;
    if (s == puntatore_) return;
    puntatore_ = s;
    if (s <= ToolSelezione) griglia_->unsetCursor();
    else griglia_->setCursor(CursoreStrumento(s));
}

void frmPrincipale::AggiornaStato() {
    const catalogo::ConfigurazioneTerminale& c = documento_.Terminale().ConfigurazioneTerminale;
    pannelloModello_->setText(Testo(c.LineaModello));
    const std::optional<std::string> griglia = catalogo::TestoGrigliaTerminale(comune::OffsetLingua(), c);
    pannelloGriglia_->setVisible(griglia.has_value());
    if (griglia) pannelloGriglia_->setText(Testo(*griglia));
    // The GSM modem's link, for a project that calls through one.
    pannelloModem_->setVisible(documento_.Modello().Dati.Dac_GSM == 1);
    const bool connesso = online_.modemConnesso && online_.modemConnesso();
    pannelloModem_->setText(TestoUi(connesso ? 738 : 739));
}

void frmPrincipale::StampaInCorso(bool si) {
    pannelloStampa_->setText(si ? TestoUi(459) : QString());
    pannelloStampa_->setVisible(si);
}

void frmPrincipale::MostraDatiComponente() {
    // The cell under the cursor; on the row below the network's end, the cell above it; outside the
    // network the panel keeps what it showed.
    CNetwork& n = editor_->Network();
    auto [x, y] = editor_->Cursore();
    if (y == n.Dimensione_Y) --y;
    const CComponente* c = n.Componente(x, y);
    if (!c) return;
    const StatoLadder& s = LadderDi(std::as_const(documento_));
    const ModelloSimboli modello = ModelloSimboli::Di(documento_);
    const Riepilogo r = DatiComponente(*c, c->Strumento, s.Istruzioni, [&s, &modello](const std::string& o) {
        EsitoRicercaOperando e;
        if (o.find_first_not_of(' ') != std::string::npos) AnalizzaIndirizzo(o, s.TabellaSimboli, s.Basi, modello, e);
        return e;
    });
    auto testo = [](QLabel* l, const QString& t) {
        l->setText(t);
        l->setToolTip(t);  // a cut-off text is read in full
    };
    lblInd_->setText(QString::fromStdString(r.etichettaIndirizzo));
    lblComm_->setText(QString::fromStdString(r.etichettaCommento));
    testo(txtInd_, Testo(r.indirizzo));
    testo(txtCom_, Testo(r.commento));
    for (size_t k = 0; k < 4; ++k) {
        const RigaRiepilogo& riga = r.dati[k];
        lblDato_[k]->setText(QString::fromStdString(riga.etichetta));
        testo(txtDato_[k], Testo(riga.testo));
        lblDato_[k]->setVisible(riga.visibile);
        txtDato_[k]->setVisible(riga.visibile);
        // A row with a comment appended is set narrow, so that more of it fits.
        QFont f = txtDato_[k]->font();
        f.setFamily(riga.stretta ? "Arial Narrow" : "Tahoma");
        f.setStretch(riga.stretta ? QFont::Condensed : QFont::Unstretched);
        txtDato_[k]->setFont(f);
    }
}

void frmPrincipale::AggiornaCommenti() {
    // Collapsed, a narrow strip with its button; expanded, one box per shown row (at most 20), level
    // with its row.
    const int larghezza = commentiEspansi_ ? kCommentiEspansi : kCommentiChiusi;
    if (fraCommenti_->width() != larghezza) fraCommenti_->setFixedWidth(larghezza);
    cmdShowHide_->setText(commentiEspansi_ ? ">" : "<");
    cmdShowHide_->setGeometry(2, 0, kCommentiChiusi - 4, 20);
    lblCommenti_->setText(commentiEspansi_ ? "        " + TestoUi(789) : QString());
    lblCommenti_->setGeometry(kCommentiChiusi, 0, std::max(0, larghezza - kCommentiChiusi), 20);
    CNetwork& n = editor_->Network();
    const int quante = std::min({editor_->righeVisibili, n.Dimensione_Y - editor_->origineY, 20});
    while (static_cast<int>(txtCommLinea_.size()) < 20) {
        const int i = static_cast<int>(txtCommLinea_.size());
        // Cut, copy and paste go through the desktop's clipboard, so a comment moves between
        // programs too.
        auto* t = new QLineEdit(fraCommenti_);
        t->setObjectName(QString("txtCommLinea_%1").arg(i));
        t->setValidator(new ValidatoreCommento(t));
        // What the file gives back of a row's comment, no more.
        t->setMaxLength(static_cast<int>(kMaxCommentoRiga));
        connect(t, &QLineEdit::editingFinished, this, [this, i] {
            SalvaCommento(i);
            // The typing ends: its undo step is complete.
            editor_->undo.ChiudiPasso(editor_->Programma());
            AggiornaAnnulla();
        });
        // Every change is stored at once, so that a network opened next finds it there.
        connect(t, &QLineEdit::textEdited, this, [this, i] { SalvaCommento(i); });
        new FiltroNavigazione(t, [this, i](int id) {
            SalvaCommento(i);
            ComandoUtenteLadder(static_cast<int16_t>(id));
            griglia_->setFocus();
        });
        txtCommLinea_.push_back(t);
    }
    for (int i = 0; i < 20; ++i) {
        QLineEdit* t = txtCommLinea_[static_cast<size_t>(i)];
        const bool vista = commentiEspansi_ && i < quante;
        t->setVisible(vista);
        if (!vista) continue;
        const QPoint a = griglia_->Angolo(i, 0);
        t->setGeometry(2, a.y() + 18, fraCommenti_->width() - 4, 22);
        const int riga = editor_->origineY + i;
        // A box being typed in holds what is stored for its row already; one that shows anything else
        // faces another row or network now (the window moved under the focus) and takes its text,
        // or the next key would store the old row's text over this one.
        const QString testo = Testo(CommentoRiga(n.CommLinea, riga));
        if (t->text() != testo) t->setText(testo);
    }
}

void frmPrincipale::SalvaCommento(int i) {
    CNetwork& n = editor_->Network();
    const int riga = editor_->origineY + i;
    if (riga >= n.Dimensione_Y) return;
    const std::string testo = comune::ASingoloByte(txtCommLinea_[static_cast<size_t>(i)]->text().toStdString());
    if (CommentoRiga(n.CommLinea, riga) == testo) return;
    // Only this row's text changes: the rest of the packed comments stays byte for byte. The
    // comments are part of the network's snapshots: what is typed in a box is one undo step, or an
    // undo of an earlier edit would take it back and its redo would not bring it again.
    (void)Modifica([&] {
        editor_->undo.ApriPasso(editor_->Programma(), n);
        (void)ScriviCommentoRiga(n.CommLinea, n.Dimensione_Y, riga, testo);
    }, &n);
    AggiornaAnnulla();
}

void frmPrincipale::AggiornaAnnulla() {
    Azione("mnuAnnulla")->setEnabled(editor_->undo.PuoAnnullare());
    Azione("mnuRipeti")->setEnabled(editor_->undo.PuoRipetere());
}

void frmPrincipale::GestisciTasto(QKeyEvent* ev) {
    Tasto t = Tasto::Altro;
    char lettera = 0;
    const int k = ev->key();
    const bool tastierino = ev->modifiers() & Qt::KeypadModifier;
    switch (k) {
        case Qt::Key_Up: t = Tasto::Su; break;
        case Qt::Key_Down: t = Tasto::Giu; break;
        case Qt::Key_Left: t = Tasto::Sinistra; break;
        case Qt::Key_Right: t = Tasto::Destra; break;
        case Qt::Key_Minus: t = Tasto::Meno; break;
        case Qt::Key_Slash: t = tastierino ? Tasto::BarraTastierino : Tasto::Altro; break;
        case Qt::Key_Delete: t = Tasto::Canc; break;
        case Qt::Key_F5: t = Tasto::F5; break;
        case Qt::Key_F6: t = Tasto::F6; break;
        case Qt::Key_F7: t = Tasto::F7; break;
        case Qt::Key_F8: t = Tasto::F8; break;
        case Qt::Key_Insert: t = Tasto::Ins; break;
        case Qt::Key_Return: case Qt::Key_Enter: t = Tasto::Invio; break;
        case Qt::Key_Escape: t = Tasto::Esc; break;
        case Qt::Key_Home: t = Tasto::Home; break;
        case Qt::Key_PageUp: t = Tasto::PagSu; break;
        case Qt::Key_PageDown: t = Tasto::PagGiu; break;
        case Qt::Key_End: t = Tasto::Fine; break;
        default:
            if (k >= Qt::Key_A && k <= Qt::Key_Z) {
                t = Tasto::Lettera;
                lettera = static_cast<char>('A' + (k - Qt::Key_A));
            }
            break;
    }
    const Qt::KeyboardModifiers m = ev->modifiers();
    const AzioneTasto a = MappaTasti(t, lettera, m & Qt::ShiftModifier, m & Qt::ControlModifier, m & Qt::AltModifier,
                                     Azione("mnuAnnulla")->isEnabled(), Azione("mnuRipeti")->isEnabled());
    switch (a.tipo) {
        case AzioneTasto::Cursore: editor_->MuoviCursore(a.valore); break;
        case AzioneTasto::Strumento: editor_->InserisciStrumentoDaTastiera(static_cast<int16_t>(a.valore)); break;
        case AzioneTasto::Comando: ComandoUtenteLadder(static_cast<int16_t>(a.valore)); break;
        case AzioneTasto::Inserisci: editor_->InserisciDaTasto(a.valore >= 2, a.valore % 2 == 1); break;
        case AzioneTasto::DoppioClic: editor_->DoppioClic(true); break;
        case AzioneTasto::Selezione: {
            if (!editor_->selezione.visibile) editor_->selezione.inCorso = 0;
            const auto [x, y] = editor_->Cursore();
            editor_->ClicDestro(x, y);
            break;
        }
        case AzioneTasto::Esc: ScegliStrumento(ToolSelezione); break;
        case AzioneTasto::Nulla: ev->ignore(); return;
    }
    Ridisegna();
}

// --- FinestraLadder -----------------------------------------------------------------------------

bool frmPrincipale::ApriNetworkPosizione(int32_t posizione) {
    // A network opened is drawn by the editor's opening itself.
    const bool fatto = editor_->ApriNetwork(posizione);
    if (!fatto) Ridisegna();
    return fatto;
}

void frmPrincipale::ChiudiSalvando() {
    SalvaLavoro();
    Chiudi();  // the close leaves on-line mode
}

bool frmPrincipale::MostraCella(int32_t posizione, int32_t x, int32_t y) {
    // The network is opened (and the list refilled) only when another one comes up.
    if (editor_->Network().Posizione != posizione && !editor_->ApriNetwork(posizione)) return false;
    CNetwork& n = editor_->Network();
    const int32_t righe = editor_->righeVisibili, colonne = editor_->colonneVisibili;
    // A cell below the view comes up on its last row; one right of it at its left edge, or with the
    // view at the network's right end when the cell is in the last columns.
    const int32_t oy = y < righe ? 0 : y - righe + 1;
    const int32_t ox = x < colonne ? 0 : x < n.Dimensione_X - colonne ? x : editor_->MaxScrollX();
    editor_->Scorri(ox, oy);
    editor_->PortaCursore(x, y);
    Ridisegna();
    return true;
}

void frmPrincipale::ComandoUtenteLadder(int16_t id) {
    if (id == ComandiLadder::CmdOnline) {
        if (!debuggerVisibile || !debuggerVisibile()) Ladder_Online();
        return;
    }
    // Open and New put another program in place of one that did not load: they are the edits it takes.
    sostituzioneProgramma_ = id == ComandiLadder::CmdApri || id == ComandiLadder::CmdNuovo;
    const struct Fine {
        bool& f;
        ~Fine() { f = false; }
    } fine{sostituzioneProgramma_};
    const bool illeggibile = !LadderDi(std::as_const(documento_)).ProgrammaIlleggibile.empty();
    // The edge of every command: what a routine below did not expect is reported, not fatal.
    try {
        if (!editor_->ComandoUtenteLadder(id)) emit comandoSenzaRisposta(id);
    } catch (...) {
        comune::MostraErrore("ComandoUtenteLadder", "Command " + std::to_string(id));
    }
    // The program put in place of one that did not load has no step back to the empty stand-in,
    // which a save would then write over that file.
    if (illeggibile && LadderDi(std::as_const(documento_)).ProgrammaIlleggibile.empty()) editor_->undo.Ricomincia();
    Ridisegna();
}


CNetwork* frmPrincipale::CreaNuovoNetwork(int32_t p) {
    CNetwork* n = editor_->CreaNuovoNetwork(p);
    CaricaListaNetwork();
    Ridisegna();
    return n;
}

bool frmPrincipale::EliminaNetwork(int32_t p) {
    const bool fatto = editor_->EliminaNetwork(p);
    CaricaListaNetwork();
    Ridisegna();
    return fatto;
}

void frmPrincipale::Istantanea(bool prima) {
    editor_->undo.Salva(editor_->Programma(), nullptr, prima);
    if (!prima) Ridisegna();  // the undo item follows the ring
}

// --- ServiziEditor ------------------------------------------------------------------------------

int frmPrincipale::ChiediInserimento(int modo) {
    const SceltaInserimento s = Dialoghi().InserimentoRigaColonnaNetwork(this, static_cast<ModoInserimento>(modo));
    return !s.confermato ? -1 : s.inFondo ? 1 : 0;
}

bool frmPrincipale::DialogoElemento(CNetwork& n, CComponente& c, int16_t strumento, bool& condizionale) {
    if (strumento == ToolFunzione) return Dialoghi().Funzione(this, documento_, n, c, condizionale);
    if (strumento == ToolTimer || strumento == ToolContatore) return Dialoghi().TimerContatore(this, documento_, n, c);
    return Dialoghi().ContattoBobina(this, documento_, n, c);
}

bool frmPrincipale::Dialogo(int16_t comando) {
    DialoghiLadder& d = Dialoghi();
    CProgetto& p = editor_->Programma();
    switch (comando) {
        case CmdListaIstruzioni: d.ListaIstruzioni(this, documento_); return false;
        case CmdTrova: d.Trova(this, p, *this); return false;
        case CmdEditSimbolico: d.EditorSimboli(this, documento_, *this); return false;
        case CmdGestNet: {
            const bool cambiato = d.GestioneNetwork(this, p, *this);
            CaricaListaNetwork();
            return cambiato;
        }
        case CmdGoToNet: d.VaiANetwork(this, p, *this); return false;
        case CmdEsportaLadder:
            if (d.EsportaLadder(this, LadderDi(documento_))) LadderScritto();
            return false;
        case CmdEsportaSub: d.EsportaSubroutine(this, p); return false;
        case CmdTabelleMovt: return d.TabelleMovt(this, LadderDi(documento_).TabelleMOVT);
        case CmdImportaSub: return d.ImportaSubroutine(this, documento_, editor_->Network().Posizione);
        default: return false;
    }
}

void frmPrincipale::ComandoPrincipale(int id) {
    // With the main window, printing is the project printout (its selection offers the ladder
    // parts); a ladder window on its own prints the ladder alone.
    if (comandoPrincipale) comandoPrincipale(id);
    else if (id == comune::CmdStampa) {
        // As the project printout: not inside a build, a transfer or another printout, and the
        // program it reads takes no edit until it ends.
        if (platform::OperazioneLunga::InCorso()) {
            comune::MessaggioRisorsa(platform::OperazioneLunga::StampaInCorso() ? progetto::kMsgStampaInCorso
                                                                               : progetto::kMsgStampaNonAvviata,
                                     0, platform::Stile::Exclamation);
        } else {
            platform::OperazioneLunga stampa(platform::OperazioneLunga::Genere::Stampa);
            Dialoghi().Stampa(this, documento_);
        }
    } else emit comandoSenzaRisposta(id);
    if ((id == CmdSalva || id == CmdSalvaConNome) && !documento_.Modificato()) LadderScritto();
}

void frmPrincipale::AggiornaFileRecentiLadder(const std::string& percorso) {
    // The entries are kept up to date but stay hidden, as the editor has always had them: they name
    // project files, which this window does not open.
    const auto voci = progetto::AggiornaListaRecenti("FileRecentiLadder", percorso);
    for (size_t i = 0; i < voci.size(); ++i) {
        QAction* a = Azione(QString("mnuRecenti_%1").arg(i));
        // Paths are the file system's bytes: shown by their own letters, kept as they stand.
        a->setText(comune::ui::VoceMenuDaPercorso(progetto::TrovaNomeFileRoot(voci[i])));
        a->setData(QByteArray::fromStdString(voci[i]));
        a->setVisible(false);
    }
    Azione("s0")->setVisible(false);
}

bool frmPrincipale::SalvaLavoro() {
    const std::string& lavoro = documento_.Sessione().FileLadderLavoro;
    // A program that did not load took no edit: the file it came from stays as it is.
    if (lavoro.empty() || !LadderDi(std::as_const(documento_)).ProgrammaIlleggibile.empty()) return true;
    if (!SalvaProgettoLadder(LadderDi(documento_), lavoro)) return false;
    LadderScritto();
    return true;
}

void frmPrincipale::LadderScritto() {
    AggiornaFileRecentiLadder(progetto::VoceRecente(documento_.Sessione().PercorsoProgetto));
    ScegliStrumento(ToolSelezione);
}

bool frmPrincipale::ApriProgramma() {
    // Cancelling changes nothing, so it is no edit of the project.
    const std::optional<std::string> scelto =
        Dialoghi().ScegliLadder(this, CartellaApriLadder(documento_.Sessione().PercorsoProgetto));
    if (!scelto) return false;
    const bool aperto = ApriLadder(documento_, *scelto, documento_.Sessione().FileLadderLavoro);
    if (aperto) ProgrammaSostituito(LadderDi(documento_));
    CaricaListaNetwork();
    return aperto;
}

void frmPrincipale::NuovoProgramma() {
    NuovoProgettoLadder(documento_, documento_.Modello().Dati.NomeProgetto, false);
    titolo_ = "Ladder";
    setWindowTitle(titolo_);
    ProgrammaSostituito(LadderDi(documento_));
    CaricaListaNetwork();
}

void frmPrincipale::Chiudi() {
    esciConfermato_ = true;
    close();
}

bool frmPrincipale::TraduciProgramma() {
    int32_t errata = -1;
    if (CompilaLadderVerticale(LadderDi(documento_), documento_.Terminale(), nullptr, &errata)) return true;
    // The network the message names is shown, for the user to mend.
    if (errata >= 0 && errata != editor_->Network().Posizione) ApriNetworkPosizione(errata);
    return false;
}

void frmPrincipale::SimboliciFissi() {
    StatoLadder& s = LadderDi(documento_);
    SalvaSimboliPrecedenti(s);
    ImpostaSimboliciFissi(s, documento_.Terminale());
    PropagaSimboli(documento_);
}

void frmPrincipale::RicostruisciSimboli() { InizializzaMemoriaLadder(documento_, false); }

TabelleProgramma frmPrincipale::Tabelle() {
    StatoLadder& s = LadderDi(documento_);
    // MOVT tables are a program's only where the terminal's ladder is interpreted.
    return {&s.TabellaSimboli, &s.Basi, ModelloSimboli::Di(documento_),
            OpzioniDi(documento_.Terminale()).interpretato ? &s.TabelleMOVT : nullptr};
}

bool frmPrincipale::ProgrammaNonModificabile() const {
    // What would be drawn over the empty program shown in place of one that did not load, a save
    // could neither keep beside that file nor write over it without losing what the file holds.
    const std::filesystem::path& illeggibile = LadderDi(documento_).ProgrammaIlleggibile;
    if (illeggibile.empty() || sostituzioneProgramma_) return false;
    SegnalaProgrammaIlleggibile(illeggibile);
    return true;
}

bool frmPrincipale::Modifica(const std::function<void()>& modifica, const CNetwork* rete) {
    if (ProgrammaNonModificabile()) return false;
    listaDaConfrontare_ = true;
    const bool fatta = EseguiModificaLadder(documento_, modifica, rete);
    listaDaConfrontare_ = true;
    return fatta;
}

bool frmPrincipale::ModificaDichiarata(const std::function<bool()>& modifica) {
    if (ProgrammaNonModificabile()) return false;
    listaDaConfrontare_ = true;
    const bool fatta = EseguiModificaLadderDichiarata(documento_, modifica);
    listaDaConfrontare_ = true;
    return fatta;
}

void frmPrincipale::closeEvent(QCloseEvent* e) {
    if (!esciConfermato_) {
        const int r = comune::MessaggioRisorsa(kMsgChiudiLadder, 0, platform::Stile::Information | platform::Stile::YesNo);
        if (r != platform::Risposta::Yes) {
            e->ignore();
            return;
        }
        SalvaLavoro();
    }
    if (editor_->modoOnline) Stop_Online(true);
    esciConfermato_ = false;
    // The next opening starts with the comment panel collapsed, as the first did.
    commentiEspansi_ = false;
    AggiornaCommenti();
    // A dialog left open would keep its loop running over a window that is gone.
    ChiudiFinestreFiglie();
    // Find remembers its text only while the editor stays open.
    RicercaLadder::UltimaRicerca().clear();
    e->accept();
}

void frmPrincipale::ChiudiFinestreFiglie() {
    const auto mia = [this](const QWidget* w) {
        for (; w; w = w->parentWidget())
            if (w == this) return true;
        return false;
    };
    for (int giro = 0; giro < 32; ++giro) {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !mia(m)) break;
        // Rejecting ends the dialog's loop once control is back in it.
        if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
        else m->close();
        if (QApplication::activeModalWidget() == m) m->hide();
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && mia(w)) w->close();
}

void CollegaLadder(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& stato, ServiziOnline online) {
    // The launcher: the window is made once and shown again at every opening.
    main.Operazioni().finestre.ladder = [&main, &stato, online = std::move(online)] {
        frmPrincipale* f = Aperta();
        if (!f) {
            f = new frmPrincipale(main.Documento().Documento(), &main);
            f->comandoPrincipale = [&main](int id) { main.Comando(id); };
            f->compilaPrimaDiInviare = [&stato](bool compila) { stato.CompilaPrimaDiInviare = compila; };
            // A build that cannot run (the user is told) has not built.
            f->compilazione = [&main] {
                return comune::ui::Operazione(main, main.Operazioni().compilazione.compila, "compila").value_or(false);
            };
            f->ImpostaServiziOnline(online);
            f->debuggerVisibile = [&main] { return main.FinestraVisibile(main.Finestra(comune::RuoloFinestra::Debugger)); };
            // Through the document's signal, which ends with whichever of the two goes first.
            QObject::connect(&main.Documento(), &progetto::ui::DocumentoQt::cambiato, f,
                             [f](unsigned parti) { f->DocumentoCambiato(parti); });
        } else {
            // A closed window opens as loaded anew: no step of its last opening to undo, an empty
            // clipboard, the selection tool in hand.
            if (!f->isVisible()) {
                f->Editor().Ricomincia();
                f->ScegliStrumento(ToolSelezione);
            }
            f->Editor().RiallineaRete();
            f->ApriNetworkPosizione(0);
        }
        f->AggiornaTrasmissioni();
        f->show();
        f->raise();
        f->activateWindow();
        f->Griglia()->setFocus();
    };
}

}  // namespace parvela::ladder::ui
