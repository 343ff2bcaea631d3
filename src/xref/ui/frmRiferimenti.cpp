/*
 * Runs the cross-reference window: one tab for page uses and one for program uses, each with a
 * grid showing the chosen area or a search result. The builders fill pagine_ and ladder_, the
 * table models point into these lists, and mostrata_ notes which list is on screen. Activation, F2
 * and a change of tab rebuild the front tab's lists, while a search filters what is in memory.
 * costruendo_ and inMessaggio_ keep events that arrive during a build or a message from starting
 * another build.
 */
#include "xref/ui/frmRiferimenti.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "common/Indice.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/Testo.h"
#include "common/ui/CasellaRicerca.h"
#include "common/ui/TestoUi.h"
#include "ladder/StatoLadder.h"
#include "ladder/StrutturaNetwork.h"
#include "ladder/ui/frmPrincipale.h"
#include "project/ui/DocumentoQt.h"
#include "text/ui/frmVariabiliPagina.h"
#include "xref/RicercaRiferimenti.h"
#include "xref/RiferimentiProgetto.h"

namespace parvela::xref::ui {

using comune::ui::TestoUi;

namespace {

constexpr int kTasti = 9341;     // the key-macro dialog is not available
constexpr int kSenzaPlc = 9342;  // a project without a PLC

// Fifteen twips make a pixel at 96 dots per inch, so a width of 1300 becomes 86 pixels.
int Twip(int t) { return t / 15; }

// Text that does not start with a number, such as the "x" used as a filler cell, and a number too
// large for int both give 0 instead of an exception.
int Numero(const std::string& s) {
    try {
        return std::stoi(s);
    } catch (...) {
        return 0;
    }
}

bool Nessuno(const std::string& valore) { return comune::Maiuscolo(valore) == "NONE"; }

// The eight pictures of the wait indicator: a ring with one bright segment that turns.
QPixmap ImmagineAttesa(int passo) {
    QPixmap p(32, 32);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 8; ++i) {
        g.setPen(QPen(i == passo ? QColor(0, 90, 200) : QColor(200, 200, 200), 4, Qt::SolidLine, Qt::RoundCap));
        // Angles are in sixteenths of a degree and run anticlockwise from three o'clock. Segment 0
        // spans 75 to 105 degrees, centred at the top; each further one starts 45 degrees less, so
        // the bright segment turns clockwise.
        g.drawArc(QRect(4, 4, 24, 24), (90 - i * 45) * 16 - 16 * 15, 16 * 30);
    }
    return p;
}

// The widths once the columns exist (the headings make them), never narrower than the heading.
void LarghezzeColonne(QTableView* v, std::initializer_list<int> twip) {
    int c = 0;
    for (int t : twip) {
        const QString titolo = v->model()->headerData(c, Qt::Horizontal).toString();
        v->setColumnWidth(c, std::max(Twip(t), v->horizontalHeader()->fontMetrics().horizontalAdvance(titolo) + 16));
        ++c;
    }
    v->horizontalHeader()->setStretchLastSection(true);
}

// The one open window. The dialog deletes itself on closing, and the QPointer then becomes null by
// itself, so no code has to clear it.
QPointer<frmRiferimenti>& Aperta() {
    static QPointer<frmRiferimenti> f;
    return f;
}

// The row of `lista` that holds `riga` (with its network's mark), looked for outwards from `vicino`,
// where a rebuild leaves most of them; none when the use is gone.
std::optional<int> RigaUguale(const Lista& lista, const Riga& riga, int32_t segno, int vicino) {
    const int n = int(lista.size());
    return comune::PiuVicino(n, vicino, [&](int i) {
        // A use counts as the same when the network mark, the number of columns and every cell
        // agree.
        if (lista.Segno(size_t(i)) != segno || lista.Colonne(size_t(i)) != riga.size()) return false;
        for (size_t c = 0; c < riga.size(); ++c)
            if (lista.Cella(size_t(i), c) != riga[c]) return false;
        return true;
    });
}

}  // namespace

// ---- model ------------------------------------------------------------------------------------

ModelloRiferimenti::ModelloRiferimenti(QStringList intestazioni, QObject* parent)
    : QAbstractTableModel(parent), intestazioni_(std::move(intestazioni)) {}

// The model does not own the list; it points into the window's arrays. The reset is needed even
// when the pointer stays the same, because a rebuild changes the contents behind it. It also
// clears the view's current row, which the callers set again.
void ModelloRiferimenti::Mostra(const Lista* lista) {
    beginResetModel();
    lista_ = lista;
    endResetModel();
}

void ModelloRiferimenti::Intestazioni(QStringList intestazioni) {
    intestazioni_ = std::move(intestazioni);
    emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(intestazioni_.size()) - 1);
}

int ModelloRiferimenti::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !lista_) return 0;
    // An empty list shows one blank row. data() finds no cells for it, so code that takes a
    // selected row must still compare it with the size of the list.
    return lista_->empty() ? 1 : static_cast<int>(lista_->size());
}

int ModelloRiferimenti::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(intestazioni_.size());
}

QVariant ModelloRiferimenti::data(const QModelIndex& i, int ruolo) const {
    if (!lista_ || !i.isValid()) return {};
    if (ruolo == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (ruolo != Qt::DisplayRole) return {};
    const size_t r = static_cast<size_t>(i.row()), c = static_cast<size_t>(i.column());
    if (r >= lista_->size() || c >= lista_->Colonne(r)) return {};
    // The cells hold single-byte text, converted first because fromStdString expects UTF-8.
    return QString::fromStdString(comune::DaSingoloByte(lista_->Cella(r, c)));
}

QVariant ModelloRiferimenti::headerData(int sezione, Qt::Orientation o, int ruolo) const {
    if (o == Qt::Horizontal && ruolo == Qt::DisplayRole && sezione >= 0 && sezione < intestazioni_.size())
        return intestazioni_[sezione];
    // The two short number columns say what they number.
    if (o == Qt::Horizontal && ruolo == Qt::ToolTipRole && sezione >= 0 && sezione < intestazioni_.size()) {
        if (intestazioni_[sezione] == "IdC") return comune::ui::TestoUi(9980);
        if (intestazioni_[sezione] == "IdF") return comune::ui::TestoUi(9981);
    }
    return QAbstractTableModel::headerData(sezione, o, ruolo);
}

// ---- window -----------------------------------------------------------------------------------

frmRiferimenti::frmRiferimenti(ServiziRiferimenti servizi, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      s_(std::move(servizi)) {
    setObjectName("frmRiferimenti");
    // Closing destroys the window, so the next request makes a new one with fresh state.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    // Made in the order the focus runs through them.
    tab_ = new QTabBar(this);
    tab_->setObjectName("TabStrip");
    tab_->addTab(QString());
    tab_->addTab(QString());
    QGroupBox* frameVisualizza = CreaAree();
    vistaPagine_ = CreaVista("FlexGridPagine", modelloPagine_);
    vistaLadder_ = CreaVista("FlexGridLadder", modelloLadder_);
    CreaAttesa();
    QGroupBox* frameCerca = CreaRicerca();
    CreaPulsanti();
    Disponi(frameVisualizza, frameCerca);

    // The window sees every key before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    // This needs the controls and group boxes made above, and it gives the models the headings
    // from which the column widths are worked out next.
    ChangeLangRiferimenti();
    LarghezzeColonne(vistaPagine_, {1300, 700, 1000, 1200, 800, 800, 1500, 2700, 400, 400});
    LarghezzeColonne(vistaLadder_, {1300, 1100, 700, 1000, 1000, 1500, 4200});
    // The lists are still empty here; the first activation of the window builds them.
    MostraGrigliaArea();
    // The current count is the starting point: DocumentoCambiato acts when a later notice comes
    // with a different one.
    sostituzioni_ = s_.documento->Documento().Sostituzioni();
    connect(s_.documento, &progetto::ui::DocumentoQt::cambiato, this, [this](unsigned parti) { DocumentoCambiato(parti); });
}

QGroupBox* frmRiferimenti::CreaAree() {
    auto* frameVisualizza = new QGroupBox(this);
    frameVisualizza->setObjectName("FrameVisualizza");
    auto* opzioni = new QVBoxLayout(frameVisualizza);
    for (int i = 0; i < NumeroAree; ++i) {
        auto* o = new QRadioButton(kNomiAree[static_cast<size_t>(i)], frameVisualizza);
        o->setObjectName(QString("optSimbolico_%1").arg(i));
        opzioni->addWidget(o);
        opzioni_[static_cast<size_t>(i)] = o;
        // The clicked signal comes from the user and not from setChecked, so ScegliArea can check
        // the button itself without being called again.
        connect(o, &QRadioButton::clicked, this, [this, i] { ScegliArea(i); });
    }
    opzioni_[0]->setChecked(true);
    opzioni->addStretch();
    return frameVisualizza;
}

QTableView* frmRiferimenti::CreaVista(const char* nome, ModelloRiferimenti*& modello) {
    // The model starts without headings and so without columns; ChangeLangRiferimenti supplies
    // them.
    modello = new ModelloRiferimenti({}, this);
    auto* v = new QTableView(this);
    v->setObjectName(nome);
    v->setModel(modello);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One whole row at a time, so the current index alone tells which use is chosen.
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(20);
    v->hide();
    connect(v, &QTableView::doubleClicked, this, [this] { ApriRiferimento(); });
    return v;
}

void frmRiferimenti::CreaAttesa() {
    frameWait_ = new QFrame(this);
    frameWait_->setObjectName("FrameWait");
    frameWait_->setStyleSheet("QFrame#FrameWait { background: white; border: 1px solid gray; }");
    labelWait_ = new QLabel(frameWait_);
    labelWait_->setObjectName("LabelWait");
    QFont grande = labelWait_->font();
    grande.setPointSize(grande.pointSize() + 8);
    labelWait_->setFont(grande);
    labelWait_->setAlignment(Qt::AlignCenter);
    imgRotate_ = new QLabel(frameWait_);
    imgRotate_->setObjectName("imgRotate");
    imgRotate_->setAlignment(Qt::AlignCenter);
    auto* attesa = new QVBoxLayout(frameWait_);
    attesa->addStretch();
    attesa->addWidget(labelWait_);
    attesa->addWidget(imgRotate_);
    attesa->addStretch();
    frameWait_->hide();
    timerWait_ = new QTimer(this);
    timerWait_->setObjectName("TimerWaitImage");
    timerWait_->setInterval(400);
    connect(timerWait_, &QTimer::timeout, this, [this] {
        // The timer runs for the whole life of the window, and its ticks do nothing while the wait
        // frame is hidden.
        if (!frameWait_->isVisible()) return;
        imgRotate_->setPixmap(ImmagineAttesa(spinner_));
        spinner_ = spinner_ >= 7 ? 0 : spinner_ + 1;
    });
    timerWait_->start();
}

QGroupBox* frmRiferimenti::CreaRicerca() {
    auto* frameCerca = new QGroupBox(this);
    frameCerca->setObjectName("FrameCerca");
    lblTitolo0_ = new QLabel(frameCerca);
    lblTitolo0_->setObjectName("lblTitolo_0");
    lblTitolo2_ = new QLabel(frameCerca);
    lblTitolo2_->setObjectName("lblTitolo_2");
    txtCerca_ = new QLineEdit("0", frameCerca);
    txtCerca_->setObjectName("txtCerca");
    comune::ui::CasellaRicerca(txtCerca_);
    txtCerca_->setFixedWidth(70);
    cmdCerca_ = new QPushButton(frameCerca);
    cmdCerca_->setObjectName("cmdCerca");
    auto* cerca = new QHBoxLayout(frameCerca);
    cerca->addWidget(lblTitolo2_);
    cerca->addWidget(lblTitolo0_);
    cerca->addWidget(txtCerca_);
    cerca->addWidget(cmdCerca_);
    cerca->addStretch();
    return frameCerca;
}

void frmRiferimenti::CreaPulsanti() {
    lblTitolo1_ = new QLabel(this);
    lblTitolo1_->setObjectName("lblTitolo_1");
    cmdAggiorna_ = new QPushButton(this);
    cmdAggiorna_->setObjectName("cmdAggiorna");
    cmdVisualizza_ = new QPushButton(this);
    cmdVisualizza_->setObjectName("cmdVisualizza");
    cmdEsci_ = new QPushButton(this);
    cmdEsci_->setObjectName("cmdEsci");
    // A dialog would otherwise give Enter to one of its buttons, while here Enter means search and
    // is handled in Tasto.
    for (QPushButton* b : {cmdCerca_, cmdAggiorna_, cmdVisualizza_, cmdEsci_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(cmdCerca_, &QPushButton::clicked, this, [this] { CercaRiferimenti(); });
    connect(cmdAggiorna_, &QPushButton::clicked, this, [this] { Aggiorna(); });
    connect(cmdVisualizza_, &QPushButton::clicked, this, [this] { ApriRiferimento(); });
    connect(cmdEsci_, &QPushButton::clicked, this, [this] { close(); });
    // Connected after the tabs were added, since adding the first one already changes the current
    // tab and would call CambiaScheda before the grids exist.
    connect(tab_, &QTabBar::currentChanged, this, [this](int n) { CambiaScheda(n); });
}

// The tabs on top; the areas beside the three stacked grids; the search and the buttons below.
void frmRiferimenti::Disponi(QGroupBox* frameVisualizza, QGroupBox* frameCerca) {
    auto* griglie = new QGridLayout;
    // Both grids and the wait frame share one cell of the layout; showing one and hiding the
    // others swaps them without moving anything.
    griglie->addWidget(vistaPagine_, 0, 0);
    griglie->addWidget(vistaLadder_, 0, 0);
    griglie->addWidget(frameWait_, 0, 0);
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(lblTitolo1_);
    sinistra->addWidget(frameVisualizza, 1);
    auto* centro = new QHBoxLayout;
    centro->addLayout(sinistra);
    centro->addLayout(griglie, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(frameCerca, 1);
    pulsanti->addWidget(cmdAggiorna_);
    pulsanti->addWidget(cmdVisualizza_);
    pulsanti->addWidget(cmdEsci_);
    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(tab_);
    tutto->addLayout(centro, 1);
    tutto->addLayout(pulsanti);
    setFixedSize(1060, 560);
}

const catalogo::StatoTerminale& frmRiferimenti::Terminale() const { return s_.documento->Terminale(); }

// Sets the texts again in the current language. It also runs on each activation, because the
// second tab's name depends on the kind of program and the position headings on the terminal's
// display, and both can change while the window is open.
void frmRiferimenti::ChangeLangRiferimenti() {
    setWindowTitle(TestoUi(961));
    findChild<QGroupBox*>("FrameVisualizza")->setTitle(TestoUi(336));
    findChild<QGroupBox*>("FrameCerca")->setTitle(TestoUi(542));
    cmdAggiorna_->setText(TestoUi(962) + " [F2]");
    cmdCerca_->setText(TestoUi(542) + " [ENTER]");
    lblTitolo1_->setText(TestoUi(556) + " :");
    lblTitolo2_->setText(TestoUi(677));
    cmdEsci_->setText(TestoUi(326) + " [ESC]");
    cmdVisualizza_->setText(TestoUi(336) + " [F5]");
    labelWait_->setText(TestoUi(236));
    tab_->setTabText(0, TestoUi(190) + " [F3]");
    tab_->setTabToolTip(0, TestoUi(190));
    if (ProgrammaLadder(s_.documento->Documento())) {
        tab_->setTabText(1, "Ladder [F4]");
        tab_->setTabToolTip(1, TestoUi(9954));
    } else {
        tab_->setTabText(1, TestoUi(565) + " [F4]");
        tab_->setTabToolTip(1, TestoUi(565));
    }
    // A text display places variables by row and column, other displays by X and Y; the cells hold
    // the matching values from UsiPagine.
    const bool testo = comune::Maiuscolo(Terminale().ConfigurazioneTerminale.Display) == "TEXT";
    modelloPagine_->Intestazioni({TestoUi(158).trimmed(), TestoUi(154).trimmed(), "VAR / KEY", TestoUi(219),
                                  testo ? "R" : "X", testo ? "C" : "Y", TestoUi(578), TestoUi(561), "IdC", "IdF"});
    modelloLadder_->Intestazioni({TestoUi(158).trimmed(), "Network", TestoUi(433), TestoUi(434), TestoUi(891),
                                  TestoUi(578), TestoUi(561)});
    // area_ stays within 0..11, since ScegliArea refuses anything else; the number of the search
    // list goes into mostrata_ and not here.
    lblTitolo0_->setText(kNomiAree[static_cast<size_t>(area_)]);
}

int frmRiferimenti::Scheda() const { return tab_->currentIndex(); }

QTableView* frmRiferimenti::Vista(int scheda) const { return scheda == SchedaPagine ? vistaPagine_ : vistaLadder_; }

void frmRiferimenti::NascondiGriglie() {
    vistaPagine_->hide();
    vistaLadder_->hide();
    // -1 means that the tab has no grid on screen. CambiaScheda and Selezionata rely on this, so
    // grids must be hidden through this method.
    mostrata_ = {-1, -1};
}

// Shows the list of the current area on the front tab without rebuilding it. This also puts an end
// to a search result on screen.
void frmRiferimenti::MostraGrigliaArea() {
    NascondiGriglie();
    if (Scheda() == SchedaPagine) {
        // Without a display the page tab stays blank, and mostrata_ keeps -1 for both tabs.
        if (Nessuno(Terminale().ConfigurazioneTerminale.Display)) return;
        modelloPagine_->Mostra(&pagine_[static_cast<size_t>(area_)]);
        vistaPagine_->show();
        mostrata_[0] = area_;
    } else {
        modelloLadder_->Mostra(&ladder_[static_cast<size_t>(area_)]);
        vistaLadder_->show();
        mostrata_[1] = area_;
    }
    QTableView* v = Vista(Scheda());
    // The model reset has cleared the current row, so the first one is chosen; on an empty list
    // that is the blank row.
    if (!v->currentIndex().isValid()) v->setCurrentIndex(v->model()->index(0, 0));
}

// Opens and closes the wait state around a build. Each call with true needs one with false: the
// override cursor is stacked, and costruendo_ would go on blocking refresh, search and opening.
void frmRiferimenti::Attesa(bool inizio) {
    costruendo_ = inizio;
    if (inizio) {
        NascondiGriglie();
        spinner_ = 0;
        imgRotate_->setPixmap(ImmagineAttesa(0));
        frameWait_->show();
        frameWait_->raise();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // One turn of the loop so the wait frame is painted; user input waits for the build.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    } else {
        frameWait_->hide();
        QApplication::restoreOverrideCursor();
        spinner_ = 1;
        ++costruzioni_;
    }
}

void frmRiferimenti::RiferimentiPagine() {
    NascondiGriglie();
    if (Nessuno(Terminale().ConfigurazioneTerminale.Display)) {
        frameWait_->hide();
        return;
    }
    Attesa(true);
    Liste l = UsiPagineCorrenti(s_.documento->Documento());
    // The twelve area lists are replaced and the search list keeps its old rows; a search on
    // screen has to be run again, as Attiva does.
    for (int i = 0; i < NumeroAree; ++i) pagine_[static_cast<size_t>(i)] = std::move(l[static_cast<size_t>(i)]);
    Attesa(false);
    MostraGrigliaArea();
}

void frmRiferimenti::RiferimentiLadder() {
    Attesa(true);
    EsitoLista esito = EsitoLista::Letto;
    Liste l = UsiProgrammaCorrenti(s_.documento->Documento(), esito);
    for (int i = 0; i < NumeroAree; ++i) ladder_[static_cast<size_t>(i)] = std::move(l[static_cast<size_t>(i)]);
    Attesa(false);
    // The wait state is over and the grid is back before a message can appear, so the box does not
    // open under the wait cursor.
    MostraGrigliaArea();
    if (esito != EsitoLista::Letto)
        Messaggio(775, 0, platform::Stile::Critical, " File PLC : " + FileListaIstruzioni(s_.documento->Documento()).string());
}

// Rebuilds the front tab alone; the other tab is brought up to date when the user moves to it.
void frmRiferimenti::Aggiorna() {
    if (costruendo_) return;
    if (Scheda() == SchedaPagine) RiferimentiPagine();
    else RiferimentiLadder();
}

// Reached both from the tab bar's signal and from F3 and F4. mostrata_ still describes the tab
// being left, and so tells a real change of tab from a key pressed on the tab already in front.
void frmRiferimenti::CambiaScheda(int scheda) {
    if (costruendo_) return;
    if (tab_->currentIndex() != scheda) {
        // After a key the bar has yet to follow. With its signal let through, currentChanged would
        // call this method again and build the lists twice.
        const QSignalBlocker b(tab_);
        tab_->setCurrentIndex(scheda);
    }
    // A tab's lists are rebuilt when the user comes to it from the other tab.
    if (scheda == SchedaPagine && mostrata_[1] >= 0) RiferimentiPagine();
    else if (scheda == SchedaProgramma && (mostrata_[0] >= 0 || mostrata_[1] < 0)) RiferimentiLadder();
    // When nothing was rebuilt, for example F3 on the page tab during a search, this goes back
    // from the result to the list of the area.
    MostraGrigliaArea();
}

// Changes the area for both tabs. The lists of all areas are already in memory, so nothing is
// built here.
void frmRiferimenti::ScegliArea(int area) {
    if (area < 0 || area >= NumeroAree) return;
    area_ = area;
    opzioni_[static_cast<size_t>(area)]->setChecked(true);
    lblTitolo0_->setText(kNomiAree[static_cast<size_t>(area)]);
    MostraGrigliaArea();
}

void frmRiferimenti::CercaRiferimenti() {
    if (costruendo_) return;
    const std::string testo = txtCerca_->text().toStdString();
    const bool interpretato = Interpretato(s_.documento->Documento());
    // Both tabs are searched in the lists as last built, and the result goes into the extra slot
    // beside the area lists; the front tab alone shows it.
    pagine_[GrigliaRicerca] = Cerca(pagine_[static_cast<size_t>(area_)], area_, interpretato, testo);
    ladder_[GrigliaRicerca] = Cerca(ladder_[static_cast<size_t>(area_)], area_, interpretato, testo);
    NascondiGriglie();
    const int s = Scheda();
    ModelloRiferimenti* m = s == SchedaPagine ? modelloPagine_ : modelloLadder_;
    m->Mostra(&(s == SchedaPagine ? pagine_ : ladder_)[GrigliaRicerca]);
    Vista(s)->show();
    // Mostra has reset the model, so the first match, or the blank row when there is none, is made
    // current.
    Vista(s)->setCurrentIndex(m->index(0, 0));
    mostrata_[static_cast<size_t>(s)] = GrigliaRicerca;
}

// Brings the front tab up to date and tries to leave the user where they were. The search state,
// the chosen row with its network mark and the scroll position are read first, because the rebuild
// hides the grids, resets mostrata_ and replaces the lists.
void frmRiferimenti::Attiva() {
    ChangeLangRiferimenti();
    const int s = Scheda();
    const bool ricerca = mostrata_[static_cast<size_t>(s)] == GrigliaRicerca;
    QTableView* v = Vista(s);
    int riga = v->currentIndex().isValid() ? v->currentIndex().row() : 0;
    const int cima = v->verticalScrollBar()->value();
    int indice = -1;
    const Lista* prima = Selezionata(indice);
    std::optional<Riga> scelta;
    if (prima && indice >= 0 && size_t(indice) < prima->size()) scelta = (*prima)[size_t(indice)];
    const int32_t segno = scelta ? prima->Segno(size_t(indice)) : 0;
    if (s == SchedaPagine) RiferimentiPagine();
    else RiferimentiLadder();
    // A search is run again with the text now in the box and starts at its first row; the old
    // selection is restored for area lists only.
    if (ricerca) {
        CercaRiferimenti();
    } else if (v->isVisible()) {
        // Uses added or gone above the chosen one (another window's edit) move it: the selection goes
        // with it, so that opening the row selected opens the use the user chose.
        if (const Lista* ora = scelta ? Selezionata(indice) : nullptr)
            riga = RigaUguale(*ora, *scelta, segno, riga).value_or(riga);
        // If the chosen use is gone, its old row number is kept but held within the list: row 9 of
        // a list that now has four rows becomes row 3.
        const int ultima = v->model()->rowCount() - 1;
        v->setCurrentIndex(v->model()->index(std::clamp(riga, 0, std::max(0, ultima)), 0));
        v->verticalScrollBar()->setValue(cima);
    }
    MostraOpzioni();
}

// Hides the areas the terminal does not have. All options are shown first, so that one hidden for
// an earlier terminal comes back.
void frmRiferimenti::MostraOpzioni() {
    const auto& c = Terminale().ConfigurazioneTerminale;
    for (QRadioButton* o : opzioni_) o->setVisible(true);
    if (Nessuno(c.Leds)) {
        opzioni_[AreaLed]->setVisible(false);
        opzioni_[AreaBlink]->setVisible(false);
    }
    if (Nessuno(c.Inputs)) opzioni_[AreaInput]->setVisible(false);
    if (Nessuno(c.Outputs)) opzioni_[AreaOutput]->setVisible(false);
    if (comune::Maiuscolo(c.Can_Open) != "YES") opzioni_[AreaRtf]->setVisible(false);
}

void frmRiferimenti::DocumentoCambiato(unsigned parti) {
    // Only the notice of a whole project (opened, created, received) follows a replacement; a save
    // names the file part alone.
    constexpr unsigned kProgettoIntero = progetto::ParteFile | progetto::ParteLingue;
    // Both parts must be named in the notice and the replacement count must have moved; otherwise
    // the rows on screen still belong to the same project and stay.
    if ((parti & kProgettoIntero) != kProgettoIntero || s_.documento->Documento().Sostituzioni() == sostituzioni_) return;
    sostituzioni_ = s_.documento->Documento().Sostituzioni();
    // The rows name pages, cells and networks of the old project: none may stay listed or be opened
    // on the new one, although the window is not activated again.
    for (Lista& l : pagine_) l = {};
    for (Lista& l : ladder_) l = {};
    // Resets the model at once, so that the grid shows no rows from the lists just emptied.
    if (!costruendo_) MostraGrigliaArea();
    // The terminal of the new project is loaded after its notice: the lists are built once it is there.
    QTimer::singleShot(0, this, [this] {
        // The window may have been hidden, or a build begun, between the notice and this later
        // turn of the event loop. If the window is destroyed first, Qt drops the call, since it is
        // bound to this.
        if (!isVisible() || costruendo_) return;
        // A project without a PLC has no cross references, as the command says when it is asked.
        if (!Terminale().ConfigurazioneTerminale.PlcPresente) {
            close();
            return;
        }
        ChangeLangRiferimenti();
        // Builds the front tab; the other tab's lists stay empty until the user goes there.
        Aggiorna();
        MostraOpzioni();
    });
}

// Gives the list on screen and its current row, or null when the front tab shows none; riga is
// then left untouched. A row of -1 means no selection, and on an empty list the blank row gives 0,
// so callers check the row against the size.
const Lista* frmRiferimenti::Selezionata(int& riga) const {
    const int s = Scheda();
    const int g = mostrata_[static_cast<size_t>(s)];
    if (g < 0) return nullptr;
    const QModelIndex i = Vista(s)->currentIndex();
    riga = i.isValid() ? i.row() : -1;
    return &(s == SchedaPagine ? pagine_ : ladder_)[static_cast<size_t>(g)];
}

void frmRiferimenti::ApriRiferimento() {
    if (costruendo_) return;
    // Rows of an instruction list name no ladder cell, so the text editor is opened whatever row
    // is chosen.
    if (Scheda() == SchedaProgramma && !ProgrammaLadder(s_.documento->Documento())) {
        if (s_.editorAscii) s_.editorAscii();
        return;
    }
    int riga = -1;
    const Lista* l = Selezionata(riga);
    // The checks run in this order because each makes the next one possible; the size check also
    // catches the blank row of an empty list.
    if (!l || riga < 0 || static_cast<size_t>(riga) >= l->size() || (*l)[static_cast<size_t>(riga)][0].empty()) {
        Messaggio(963, 961, platform::Stile::Exclamation);
        return;
    }
    // The row is taken out before anything opens: coming back to this window activates it, and
    // Attiva replaces the lists.
    const Riga r = (*l)[static_cast<size_t>(riga)];
    if (Scheda() == SchedaPagine) ApriPagina(r);
    else ApriLadder(r, l->Segno(static_cast<size_t>(riga)));
}

void frmRiferimenti::ApriPagina(const Riga& r) {
    // The list counts pages from 0 and the page editor from 1: "0" in the row opens page 1.
    const int pagina = Numero(r[1]) + 1;
    const int idC = Numero(r[8]), idF = Numero(r[9]);
    // The page editors and the ladder editor are not open together: the ladder is written and its
    // window closed without a question.
    if (ladder::ui::frmPrincipale* l = ladder::ui::FinestraLadderAperta(); l && l->isVisible()) l->ChiudiSalvando();
    // This window stays on top of the others, so it is hidden while the dialog is open. Showing it
    // again at the end activates it and thereby refreshes the lists after the edit.
    hide();
    // The page comes first, because the cell and object numbers are counted within it.
    if (s_.selezionaPagina) s_.selezionaPagina(pagina);
    // The type column tells the two kinds apart: a key use holds its macro's name there, and the
    // names listed by UsiPagine all begin with "MAC_".
    if (r[3].find("MAC_") == std::string::npos) {
        // The grid's way: a bar keeps its kind and a graphic object is refitted to what was stored.
        if (s_.documento)
            text::ui::ApriVariabilePagina(parentWidget(), *s_.documento, idC,
                                          comune::Maiuscolo(Terminale().ConfigurazioneTerminale.Display) != "TEXT" ? idF : 0);
    } else {
        // For a touch key idF is the number of the graphic object, for a physical key the number
        // of the key itself; the flag tells the dialog which one it gets.
        const bool touch = comune::Maiuscolo(Terminale().ConfigurazioneTerminale.Keys) == "TOUCH";
        // The key's own dialog, from the area of the terminal's keys; until one is there, say so.
        if (s_.macroTasto) s_.macroTasto(touch, idF);
        else Messaggio(kTasti, 961, platform::Stile::Exclamation);
    }
    show();
    raise();
    activateWindow();
}

// The row holds the network's name in column 1, the cell's Y in column 2 and its X in column 3,
// which is why MostraCella receives them in reverse order.
void frmRiferimenti::ApriLadder(const Riga& r, int32_t posizioneRete) {
    // The network by its name; of two that share it, the one the use was found in.
    const ladder::CProgetto& programma = ladder::LadderDi(std::as_const(s_.documento->Documento())).ProgettoCorrente;
    const int rete = ladder::IndiceNome(programma, r[1], posizioneRete);
    // The network may have been deleted or renamed since the list was built; nothing is opened
    // then.
    if (rete < 0) return;
    // The position is read from the program as it is now, since networks may have moved since the
    // row was made.
    const int32_t posizione = programma.Networks[static_cast<size_t>(rete)].Posizione;
    if (!ladder::ui::FinestraLadderAperta() || !ladder::ui::FinestraLadderAperta()->isVisible()) {
        if (s_.ladder) s_.ladder();
    }
    // An editor the opening refused (the user was told why) is not driven behind the user's back.
    if (ladder::ui::frmPrincipale* f = ladder::ui::FinestraLadderAperta(); f && f->isVisible())
        (void)f->MostraCella(posizione, Numero(r[3]), Numero(r[2]));
}

void frmRiferimenti::Messaggio(int testo, int titolo, int stile, const std::string& aggiunta) {
    inMessaggio_ = true;
    comune::MessaggioRisorsa(testo, titolo, stile, aggiunta);
    // The window becomes active again when the box closes: that must not rebuild (and report) again.
    QTimer::singleShot(300, this, [this] { inMessaggio_ = false; });
}

// Handles the window's shortcuts and returns true when the key is used up. With Shift, Ctrl or Alt
// held, Enter in the search box still searches, and other keys go on to the control that has the
// focus.
bool frmRiferimenti::Tasto(QKeyEvent* e, bool nellaCasella) {
    const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        if (nellaCasella && invio) {
            CercaRiferimenti();
            return true;
        }
        return false;
    }
    switch (e->key()) {
        case Qt::Key_F2: Aggiorna(); return true;
        case Qt::Key_F3: CambiaScheda(SchedaPagine); return true;
        case Qt::Key_F4: CambiaScheda(SchedaProgramma); return true;
        case Qt::Key_F5: ApriRiferimento(); return true;
        // Return is the main key and Enter the one on the number pad.
        case Qt::Key_Return:
        case Qt::Key_Enter: CercaRiferimenti(); return true;
        case Qt::Key_Escape: close(); return true;
        default: return false;
    }
}

bool frmRiferimenti::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        // Returning true stops the key here, so a grid or a button does not act on it as well.
        if (Tasto(static_cast<QKeyEvent*>(e), o == txtCerca_)) return true;
    }
    return QDialog::eventFilter(o, e);
}

// For keys sent to the window itself, which pass no child's filter. Keys that Tasto does not know
// go to QDialog.
void frmRiferimenti::keyPressEvent(QKeyEvent* e) {
    if (!Tasto(e, false)) QDialog::keyPressEvent(e);
}

// The build guard matters because Attesa runs the event loop once: an activation that arrives
// there would otherwise start a second build inside the first.
bool frmRiferimenti::event(QEvent* e) {
    // Every activation shows the lists as the project stands now.
    if (e->type() == QEvent::WindowActivate && !costruendo_ && !inMessaggio_) Attiva();
    // A language chosen in the main window while this one stays open behind it.
    if (e->type() == QEvent::LanguageChange && !costruendo_) ChangeLangRiferimenti();
    return QDialog::event(e);
}

// Shows the single window, making it on first use. A window already open keeps the services it was
// made with; of the new ones, the document alone is looked at here.
frmRiferimenti* MostraRiferimenti(QWidget* parent, const ServiziRiferimenti& servizi) {
    QPointer<frmRiferimenti>& f = Aperta();
    if (!servizi.documento) return nullptr;
    if (!servizi.documento->Terminale().ConfigurazioneTerminale.PlcPresente) {
        // A window left from a project that had a PLC is closed before the refusal is shown.
        if (f) f->close();
        comune::MessaggioRisorsa(kSenzaPlc, 961, platform::Stile::Exclamation);
        return nullptr;
    }
    if (!f) {
        f = new frmRiferimenti(servizi, parent);
        if (QWidget* schermo = parent ? parent->window() : nullptr)
            f->move(schermo->geometry().center() - f->rect().center());
    }
    f->show();
    f->raise();
    // Activating the window starts the build of its lists through event(); nothing is built in
    // this function.
    f->activateWindow();
    return f;
}

frmRiferimenti* RiferimentiAperti() { return Aperta(); }

}  // namespace parvela::xref::ui
