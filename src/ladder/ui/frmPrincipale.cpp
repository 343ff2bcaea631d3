#include "ladder/ui/frmPrincipale.h"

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
#include "device/DebugValori.h"
#include "device/ModTx.h"
#include "device/Modem.h"
#include "docs/Guida.h"
#include "docs/ui/frmGuida.h"
#include "common/ui/TestoUi.h"
#include "ladder/ContestoDialoghi.h"
#include "ladder/Reti.h"
#include "ladder/RiepilogoComponente.h"
#include "ladder/StatoLadder.h"
#include "ladder/TastiLadder.h"
#include "ladder/draw/DisegnoCella.h"
#include "ladder/ui/GrigliaLadder.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "project/FileRecenti.h"
#include "project/Progetto.h"
#include "project/ui/DocumentoQt.h"
#include "common/IdComando.h"
#include "common/StatoFinestre.h"
#include "catalogue/TrasmissioniModello.h"
#include "common/ui/Dialoghi.h"
#include "common/ui/FinestraPrincipale.h"

namespace parvela::ladder::ui {

namespace {

using comune::ui::TestoUi;
using namespace ComandiLadder;

QString Testo(const std::string& s) { return QString::fromStdString(DaSingoloByte(s)); }

frmPrincipale*& Aperta() {
    static frmPrincipale* f = nullptr;
    return f;
}

// One menu item: name, caption (string number or literal), shortcut, command id (0: own handler).
struct Voce {
    const char* nome;
    int testo;
    const char* letterale;
    const char* scorciatoia;
    int16_t comando;
    int principale = 0;  // a command of the main window
    bool ampersand = false;  // "&" in front of the string
};

// The pictures of the menu items by item, not by position: the items shown change with the terminal.
const std::vector<std::pair<const char*, int>>& ImmaginiMenuLadder() {
    static const std::vector<std::pair<const char*, int>> immagini = {
        {"mnuNuovo", 1}, {"mnuApri", 2}, {"mnuSalva", 3}, {"mnuSalvaconNome", 42}, {"mnuStampa", 9},
        {"mnuEsportaLadder", 81}, {"mnuImportaSub", 5}, {"mnuEsportaSub", 26}, {"mnuEsci", 19},
        {"mnuTaglia", 10}, {"mnuCopia", 11}, {"mnuIncolla", 12}, {"mnuAnnulla", 15}, {"mnuRipeti", 16},
        {"mnuCopiaNetwork", 11}, {"mnuIncollaNetwork", 74}, {"mnuInsRow", 52}, {"mnuDelRow", 55},
        {"mnuInsCol", 50}, {"mnuDelCol", 53}, {"mnuTrova", 4}, {"mnuCommenta_Istruzione", 70},
        {"mnuNumeriNet", 64}, {"mnuImpostaSimbolici", 76}, {"mnuTabelleMOVT", 75},
        {"mnuGoToNet", 43}, {"mnuFirstNet", 30}, {"mnuPrevNet", 31}, {"mnuNextNet", 32}, {"mnuLastNet", 33},
        {"mnuDebug", 73}, {"mnuListaIstruzioni", 69},
        {"mnuGestNet", 60}, {"mnuOnline", 80}, {"mnuEditSimbolico", 56}, {"mnuRiferimenti", 71},
        {"mnuCompila", 34}, {"mnuCompilaTxApplicazione", 34}, {"mnuTxApplicazione", 25}, {"mnuTxPagine", 61},
        {"mnuTxPLC", 62}, {"mnuInsNet", 51}, {"mnuDelNet", 54}, {"mnuCheckNet", 79},
        {"mnuHelp", 13}, {"mnuInfo", 14},
    };
    return immagini;
}

// The keys of an item as the toolbar hints spell them: " [ MAIUSC + F7 ]".
QString TastiSuggerimento(const QKeySequence& tasti) {
    QString t = tasti.toString(QKeySequence::PortableText);
    t.replace("Ctrl", "CTRL").replace("Shift", "MAIUSC").replace("Alt", "ALT").replace("+", " + ");
    return " [ " + t + " ]";
}

// A shipped menu picture; none when the file is missing (the item then shows its text only).
QIcon IconaMenu(int numero) {
    const auto file = platform::FindInProgramFolder("Pictures/Menu/" + std::to_string(numero) + ".png");
    std::error_code ec;
    // Made from the file name, the picture is read when the menu first shows it, not at opening.
    return std::filesystem::is_regular_file(file, ec) ? QIcon(QString::fromStdString(file.string())) : QIcon();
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

frmPrincipale::frmPrincipale(progetto::DocumentoProgetto& documento, QWidget* parent)
    : QMainWindow(parent, Qt::Window), documento_(documento) {
    setObjectName("frmPrincipale");
    setWindowTitle("Ladder");
    setAttribute(Qt::WA_DeleteOnClose, false);
    editor_ = std::make_unique<EditorLadder>(Ladder().ProgettoCorrente, Ladder().Istruzioni, *this,
                                             platform::ProgramFolder() / "Roll-Back");
    auto* centro = new QWidget(this);
    auto* v = new QVBoxLayout(centro);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    auto* testa = new QHBoxLayout;
    cmdNameNet_ = new QPushButton(centro);
    cmdNameNet_->setObjectName("cmdNameNet");
    lblNetwork_ = new QLabel(centro);
    lblNetwork_->setObjectName("lblNetwork");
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
    auto* corpo = new QHBoxLayout;
    griglia_ = new GrigliaLadder(*editor_, centro);
    griglia_->online = [this](int32_t x, int32_t y) -> const debug::EsitoOnline* {
        if (!editor_->modoOnline) return nullptr;
        const auto it = esitiOnline_.find({x, y});
        return it == esitiOnline_.end() ? nullptr : &it->second;
    };
    vscroll_ = new QScrollBar(Qt::Vertical, centro);
    vscroll_->setObjectName("VScroll");
    fraCommenti_ = new QWidget(centro);
    fraCommenti_->setObjectName("fraCommenti");
    fraCommenti_->setFixedWidth(200);
    corpo->addWidget(griglia_, 1);
    corpo->addWidget(vscroll_);
    corpo->addWidget(fraCommenti_);
    v->addLayout(corpo, 1);
    hscroll_ = new QScrollBar(Qt::Horizontal, centro);
    hscroll_->setObjectName("HScroll");
    v->addWidget(hscroll_);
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
    lblEndProg_ = new QLabel(centro);
    lblEndProg_->setObjectName("lblEndProg");
    v->addWidget(lblEndProg_);
    setCentralWidget(centro);
    statoCursore_ = new QLabel(this);
    tmrOnline_ = new QTimer(this);
    tmrOnline_->setInterval(10);  // the reads set the pace; the tick only looks at the port
    connect(tmrOnline_, &QTimer::timeout, this, &frmPrincipale::TickOnline);
    statoOnline_ = new QLabel("ONLINE OFF", this);
    statoOnline_->setToolTip("ONLINE OFF");
    statusBar()->addWidget(statoCursore_, 1);
    statusBar()->addPermanentWidget(statoOnline_);
    CostruisciMenu();
    CostruisciBarre();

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
    connect(cmdNameNet_, &QPushButton::clicked, this, [this] {
        if (Dialoghi().ImpostazioniNetwork(this, editor_->Network())) Modificato();
        Ridisegna();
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
    resize(1000, 640);
    AggiornaFileRecentiLadder({});
    Aperta() = this;
    CaricaListaNetwork();
    Dimensioni();
}

frmPrincipale::~frmPrincipale() {
    if (Aperta() == this) Aperta() = nullptr;
    comLadder_.close();
}

QAction* frmPrincipale::Azione(const QString& nome) const { return findChild<QAction*>(nome); }

void frmPrincipale::CostruisciMenu() {
    const std::vector<std::pair<int, std::vector<Voce>>> menu = {
        {0, {{"mnuNuovo", 319, nullptr, "Ctrl+N", CmdNuovo}, {"mnuApri", 320, nullptr, "Ctrl+A", CmdApri},
             {"mnuSalva", 321, nullptr, "Ctrl+S", CmdSalva}, {"mnuSalvaconNome", 322, nullptr, nullptr, CmdSalvaConNome},
             {"mnuStampa", 325, nullptr, "Ctrl+T", CmdStampa}, {"mnuEsportaLadder", 710, nullptr, "Ctrl+O", CmdEsportaLadder},
             {"mnuImportaSub", 717, nullptr, "Ctrl+F", CmdImportaSub, 0, true}, {"mnuEsportaSub", 709, nullptr, "Ctrl+B", CmdEsportaSub},
             {"mnuEsci", 326, nullptr, "Ctrl+E", CmdEsci}}},
        {327, {{"mnuTaglia", 478, nullptr, "Ctrl+X", CmdTaglia, 0, true}, {"mnuCopia", 479, nullptr, "Ctrl+C", CmdCopia, 0, true},
               {"mnuIncolla", 480, nullptr, "Ctrl+V", CmdIncolla, 0, true}, {"mnuAnnulla", 318, nullptr, "Ctrl+Z", CmdAnnulla, 0, true},
               {"mnuRipeti", 427, nullptr, "Ctrl+Y", CmdRipeti, 0, true}, {"mnuCopiaNetwork", 618, nullptr, "Ctrl+P", CmdCopiaNetwork},
               {"mnuIncollaNetwork", 619, nullptr, "Ctrl+I", CmdIncollaNetwork}, {"mnuInsRow", 532, nullptr, "Shift+F1", CmdInsRighe},
               {"mnuDelRow", 533, nullptr, "Shift+F2", CmdDelRiga}, {"mnuInsCol", 654, nullptr, "Shift+F3", CmdInsCol},
               {"mnuDelCol", 655, nullptr, "Shift+F4", CmdDelCol}, {"mnuTrova", 534, nullptr, "Ctrl+W", CmdTrova},
               {"mnuCommenta_Istruzione", 639, nullptr, "Shift+F5", CmdCommenta},
               {"mnuNumeriNet", 664, nullptr, "Ctrl+R", CmdNumeriNet},
               {"mnuImpostaSimbolici", 708, nullptr, "Ctrl+M", 0},
               {"mnuTabelleMOVT", 845, nullptr, "Ctrl+Shift+F1", CmdTabelleMovt}}},
        {336, {{"mnuGoToNet", 624, nullptr, nullptr, CmdGoToNet}, {"mnuFirstNet", 625, nullptr, nullptr, CmdFirstNet},
               {"mnuPrevNet", 626, nullptr, nullptr, CmdPrevNet}, {"mnuNextNet", 627, nullptr, nullptr, CmdNextNet},
               {"mnuLastNet", 628, nullptr, nullptr, CmdLastNet}, {"mnuDebug", 0, "&Debug", "Ctrl+D", 0},
               {"mnuGriglia", 536, nullptr, "Ctrl+G", 0}, {"mnuListaIstruzioni", 317, nullptr, "Ctrl+L", CmdListaIstruzioni},
               {"mnuShowCommenti", 926, nullptr, "Ctrl+H", 0}}},
        {361, {{"mnuGestNet", 538, nullptr, "F1", CmdGestNet}, {"mnuEditSimbolico", 524, nullptr, "Ctrl+F3", CmdEditSimbolico},
               {"mnuRiferimenti", 961, nullptr, "Ctrl+U", 0, 99, true}, {"mnuCompila", 362, nullptr, "Ctrl+F6", 0},
               {"mnuCompilaTxApplicazione", 879, nullptr, "Shift+F7", 0, 0, true},
               {"mnuTxApplicazione", 363, nullptr, "Ctrl+F7", 0}, {"mnuTxPagine", 774, nullptr, "Ctrl+F8", 0, shell::CmdInviaPagine, true},
               {"mnuTxPLC", 927, nullptr, "Ctrl+F9", 0, shell::CmdInviaPlc, true}, {"mnuInsNet", 539, nullptr, "Shift+Ins", CmdInsNetwork},
               {"mnuDelNet", 540, nullptr, "Shift+Del", CmdDelNetwork}, {"mnuCheckNet", 541, nullptr, "Alt+Backspace", CmdCheckNet},
               {"mnuOnline", 0, "&Online", "F2", CmdOnline}}},
        {0, {{"mnuHelp", 0, "&Help", nullptr, 0}, {"mnuInfo", 0, "&Info", nullptr, 0}}},
    };
    const char* nomiMenu[] = {"mnuFile", "mnuModifica", "mnuVisualizza", "mnuProgetto", "mnuInformazioni"};
    const char* titoliFissi[] = {"&File", "", "", "", "&?"};
    int m = 0;
    for (const auto& [titolo, voci] : menu) {
        QMenu* menuQt = menuBar()->addMenu(titolo ? TestoUi(titolo) : QString(titoliFissi[m]));
        menuQt->setObjectName(nomiMenu[m++]);
        if (titolo) menuQt->menuAction()->setProperty("testo", titolo);
        for (const Voce& voce : voci) {
            auto* a = menuQt->addAction(voce.letterale ? QString(voce.letterale)
                                                       : (voce.ampersand ? "&" : "") + TestoUi(voce.testo));
            a->setObjectName(voce.nome);
            if (!voce.letterale) {
                a->setProperty("testo", voce.testo);
                a->setProperty("ampersand", voce.ampersand);
            }
            if (voce.scorciatoia) a->setShortcut(QKeySequence(voce.scorciatoia));
            const int16_t id = voce.comando;
            const int principale = voce.principale;
            if (id) connect(a, &QAction::triggered, this, [this, id] { ComandoUtenteLadder(id); });
            else if (principale) connect(a, &QAction::triggered, this, [this, principale] { ComandoPrincipale(principale); });
        }
    }
    // The send command reads whether to build first; the flag is set before it is posted.
    for (const auto& [nome, compila] : {std::pair{"mnuCompilaTxApplicazione", true}, std::pair{"mnuTxApplicazione", false}})
        connect(Azione(nome), &QAction::triggered, this, [this, compila = compila] {
            if (compilaPrimaDiInviare) compilaPrimaDiInviare(compila);
            ComandoPrincipale(shell::CmdInviaApplicazione);
        });
    QAction* griglia = Azione("mnuGriglia");
    griglia->setCheckable(true);
    connect(griglia, &QAction::toggled, this, [this](bool on) {
        griglia_->griglia = on;
        SalvaOpzioniVista({on, Azione("mnuShowCommenti")->isChecked()});
        griglia_->update();
    });
    QAction* commenti = Azione("mnuShowCommenti");
    commenti->setCheckable(true);
    connect(commenti, &QAction::toggled, this, [this](bool on) {
        fraCommenti_->setVisible(on);
        SalvaOpzioniVista({Azione("mnuGriglia")->isChecked(), on});
    });
    // The recent files stand between the subroutine items and the exit, their separator hidden with them.
    QMenu* file = menuBar()->findChild<QMenu*>("mnuFile");
    QAction* esci = Azione("mnuEsci");
    QAction* s0 = file->insertSeparator(esci);
    s0->setObjectName("s0");
    s0->setVisible(false);
    for (int i = 0; i < 4; ++i) {
        auto* a = new QAction(QString(), file);
        a->setObjectName(QString("mnuRecenti_%1").arg(i));
        a->setVisible(false);
        file->insertAction(esci, a);
    }
    file->insertSeparator(esci)->setObjectName("s1");
    connect(Azione("mnuHelp"), &QAction::triggered, this,
            [this] { docs::ui::ApriGuida(this, docs::ArgomentoFinestra(objectName().toStdString())); });
    connect(Azione("mnuInfo"), &QAction::triggered, this, [this] {
        comune::ui::frmAbout about(this);
        about.exec();
    });
    // The pictures beside the items: the main window's menu pictures, the same picture for the same command.
    for (const auto& [nome, immagine] : ImmaginiMenuLadder()) {
        QAction* a = Azione(nome);
        a->setIcon(IconaMenu(immagine));
        a->setProperty("immagine", immagine);
    }
    connect(Azione("mnuImpostaSimbolici"), &QAction::triggered, this,
            [this] { ConfermaSimboliciFissi([this] { ComandoUtenteLadder(CmdImpostaSimbolici); }); });
    // The build reports its failures itself; from the editor its success is said too.
    connect(Azione("mnuCompila"), &QAction::triggered, this, [this] {
        if (!compilazione) return ComandoPrincipale(shell::CmdCompila);
        if (compilazione() == -1) platform::MessaggioRisorsa(249, 0, platform::Stile::Information);
    });
    // The debugger has a port of its own, which the on-line monitor holds meanwhile.
    connect(Azione("mnuDebug"), &QAction::triggered, this, [this] {
        if (!Online()) ComandoPrincipale(shell::CmdDebug);
    });
    // The MOVT tables exist only on interpreted-ladder terminals.
    Azione("mnuTabelleMOVT")->setVisible(OpzioniCorrenti().interpretato);
}

namespace {

// The command bar: the item each button runs and its hint (string number, then a fixed text; no
// number: the fixed text alone; null text: the item's own caption with its keys).
struct Pulsante {
    const char* azione;  // null: a separator
    int testo = 0;
    const char* dopo = "";
};
const std::vector<Pulsante>& PulsantiComandi() {
    static const std::vector<Pulsante> p = {
        {"mnuEsci", 588}, {nullptr}, {"mnuNuovo", 589}, {"mnuApri", 590}, {"mnuSalva", 591}, {"mnuTrova", 592}, {nullptr},
        {"mnuTaglia", 593}, {"mnuCopia", 594}, {"mnuIncolla", 595}, {nullptr}, {"mnuAnnulla", 318}, {"mnuRipeti", 427},
        {nullptr}, {"mnuInsRow", 596}, {"mnuDelRow", 597, "  [ MAIUSC + F2 ]"}, {nullptr}, {"mnuInsCol", 656},
        {"mnuDelCol", 657}, {nullptr}, {"mnuInsNet", 598}, {"mnuDelNet", 599}, {"mnuCheckNet", 600}, {nullptr},
        {"mnuListaIstruzioni", 601}, {"mnuCommenta_Istruzione", 696}, {nullptr}, {"mnuCompila", 362, nullptr},
        {"mnuCompilaTxApplicazione", 879, nullptr}, {"mnuTxPagine", 774, nullptr}, {"mnuTxPLC", 0, "Tx PLC [ CTRL + F9 ]"},
        {"mnuDebug", 0, "Debug [ CTRL + D ]"}, {nullptr}, {"mnuOnline", 0, "OnLine [ F2 ]"},
    };
    return p;
}

// The tools' hints, tool 1 to 12, and the four network buttons'.
constexpr int kSuggerimentiStrumenti[] = {602, 603, 604, 605, 606, 607, 608, 609, 610, 611, 566, 557};
constexpr int kSuggerimentiReti[] = {620, 621, 622, 623};

// A tool's picture, drawn as the grid draws the element it places.
QIcon IconaStrumento(int strumento) {
    QPixmap pm(40, 26);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r(0, 0, 40, 26);
    const QColor blu(0, 0, 160);
    p.setPen(QPen(blu, 2));
    auto testo = [&p, r](const QString& t) {
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(13);
        p.setFont(f);
        p.drawText(r, Qt::AlignCenter, t);
    };
    CComponente c;
    c.Contact_Left = c.Contact_Right = true;
    switch (strumento) {
        case 1: {
            const QPolygon freccia({QPoint(14, 3), QPoint(14, 21), QPoint(18, 17), QPoint(22, 24), QPoint(25, 22),
                                    QPoint(21, 15), QPoint(27, 15)});
            p.setBrush(Qt::white);
            p.setPen(QPen(Qt::black, 1));
            p.drawPolygon(freccia);
            return QIcon(pm);
        }
        case 2: c.Strumento = StrContattoAperto; break;
        case 3: c.Strumento = StrContattoChiuso; break;
        case 4: c.Strumento = StrBobina; break;
        case 5: c.Strumento = StrBobinaNegata; break;
        case 6: p.drawLine(2, 13, 38, 13); return QIcon(pm);
        case 7: case 8: case 9:
            c.Strumento = strumento == 7 ? StrFunzione : strumento == 8 ? StrTimer : StrContatore;
            c.Contact_Left = c.Contact_Right = false;
            break;
        case 10: p.drawLine(20, 1, 20, 25); return QIcon(pm);
        case 11: p.drawLine(14, 22, 26, 4); return QIcon(pm);
        default:
            p.setPen(QPen(QColor(200, 0, 0), 3));
            p.drawLine(12, 5, 28, 21);
            p.drawLine(28, 5, 12, 21);
            return QIcon(pm);
    }
    p.save();
    p.scale(40.0 / draw::kLarghezzaCella, 26.0 / draw::kAltezzaCella);
    draw::DisegnaImmagineCella(p, c, QRect(0, 0, draw::kLarghezzaCella, draw::kAltezzaCella));
    p.restore();
    if (strumento >= 7) testo(strumento == 7 ? "F" : strumento == 8 ? "T" : "C");
    return QIcon(pm);
}

}  // namespace

void frmPrincipale::CostruisciBarre() {
    auto* barra1 = addToolBar("Toolbar1");
    barra1->setObjectName("Toolbar1");
    for (const Pulsante& b : PulsantiComandi()) {
        if (b.azione) barra1->addAction(Azione(b.azione));
        else barra1->addSeparator();
    }
    addToolBarBreak();
    auto* barra2 = addToolBar("Toolbar2");
    barra2->setObjectName("Toolbar2");
    barra2->setIconSize(QSize(40, 26));
    strumenti_ = new QActionGroup(this);
    for (int i = 0; i < 12; ++i) {
        auto* a = barra2->addAction(IconaStrumento(i + 1), QString());
        a->setObjectName(QString("Toolbar2_%1").arg(i + 1));
        a->setCheckable(true);
        a->setChecked(i == 0);
        strumenti_->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { editor_->strumentoSelezionato = static_cast<int16_t>(i + 1); });
    }
    barra2->addSeparator();
    // First, previous, next and last network, with the pictures of their menu items.
    const int16_t reti[] = {CmdFirstNet, CmdPrevNet, CmdNextNet, CmdLastNet};
    for (int i = 0; i < 4; ++i) {
        auto* a = barra2->addAction(IconaMenu(30 + i), QString());
        a->setObjectName(QString("Toolbar2_%1").arg(14 + i));
        const int16_t id = reti[i];
        connect(a, &QAction::triggered, this, [this, id] { ComandoUtenteLadder(id); });
    }
    Suggerimenti();
}

void frmPrincipale::Suggerimenti() {
    for (const Pulsante& b : PulsantiComandi()) {
        if (!b.azione) continue;
        QAction* a = Azione(b.azione);
        if (!b.dopo) a->setToolTip(TestoUi(b.testo).remove('&') + TastiSuggerimento(a->shortcut()));
        else a->setToolTip((b.testo ? TestoUi(b.testo) : QString()) + b.dopo);
    }
    // The compile button's hint keeps its string whole, accelerator included.
    Azione("mnuCompila")->setToolTip(TestoUi(362) + TastiSuggerimento(Azione("mnuCompila")->shortcut()));
    for (int i = 0; i < 12; ++i) Azione(QString("Toolbar2_%1").arg(i + 1))->setToolTip(TestoUi(kSuggerimentiStrumenti[i]));
    for (int i = 0; i < 4; ++i) Azione(QString("Toolbar2_%1").arg(14 + i))->setToolTip(TestoUi(kSuggerimentiReti[i]));
}

void frmPrincipale::ChangeLangLadder() {
    // The menus and items whose captions come from the table; the fixed ones keep theirs.
    for (QAction* a : findChildren<QAction*>()) {
        const int testo = a->property("testo").toInt();
        if (testo > 0) a->setText((a->property("ampersand").toBool() ? "&" : "") + TestoUi(testo));
    }
    Suggerimenti();
}

void frmPrincipale::AggiornaTrasmissioni() {
    const ConfigurazioneTerminale& c = Terminale().ConfigurazioneTerminale;
    const TrasmissioniParziali t = TrasmissioniDelModello(c.LineaModello, c.Can_Open, c.Domotica);
    for (const auto& [nome, si] : {std::pair{"mnuTxPagine", t.pagine}, std::pair{"mnuTxPLC", t.plc}}) {
        Azione(nome)->setVisible(si);
        Azione(nome)->setEnabled(si);
    }
}

void frmPrincipale::changeEvent(QEvent* e) {
    // The terminal and the interface language may have changed in the main window since the last time.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        AggiornaTrasmissioni();
        Azione("mnuTabelleMOVT")->setVisible(OpzioniCorrenti().interpretato);
        ChangeLangLadder();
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

void frmPrincipale::ScegliStrumento(int16_t strumento) {
    editor_->strumentoSelezionato = strumento;
    if (QAction* a = Azione(QString("Toolbar2_%1").arg(strumento))) a->setChecked(true);
}

void frmPrincipale::Dimensioni() {
    editor_->righeVisibili = griglia_->Righe();
    editor_->colonneVisibili = griglia_->Colonne();
    editor_->Scorri(editor_->origineX, editor_->origineY);
    const int massimo = editor_->righeVisibili * editor_->colonneVisibili;
    if (editor_->casellaAttiva > massimo) editor_->casellaAttiva = 1;
    Ridisegna();
}

void frmPrincipale::CaricaListaNetwork() {
    aggiornando_ = true;
    cmbListNet_->clear();
    QStringList voci;
    for (const CNetwork* n : editor_->Programma().InOrdine()) voci << Testo(VoceListaNetwork(*n));
    cmbListNet_->addItems(voci);
    cmbListNet_->setCurrentIndex(editor_->Network().Posizione);
    aggiornando_ = false;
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
    if (cmbListNet_->count() != static_cast<int>(editor_->Programma().Networks.size()) ||
        cmbListNet_->itemText(n.Posizione) != Testo(VoceListaNetwork(n))) {
        aggiornando_ = false;
        CaricaListaNetwork();
        aggiornando_ = true;
    }
    cmbListNet_->setCurrentIndex(n.Posizione);
    cmdNameNet_->setText(Testo(n.Nome));
    cmdNameNet_->setToolTip(Testo(n.Nome));
    lblNetwork_->setText(Testo(n.Titolo));
    lblEndProg_->setText(Testo(n.Commento));
    const auto [x, y] = editor_->Cursore();
    statoCursore_->setText(QString("Network %1 / %2   -   %3 %4   %5 %6")
                               .arg(n.Posizione + 1)
                               .arg(editor_->Programma().Networks.size())
                               .arg(TestoUi(433))
                               .arg(y)
                               .arg(TestoUi(434))
                               .arg(x));
    Azione("mnuAnnulla")->setEnabled(editor_->undo.PuoAnnullare());
    Azione("mnuRipeti")->setEnabled(editor_->undo.PuoRipetere());
    aggiornando_ = false;
    AggiornaCommenti();
    MostraDatiComponente();
    griglia_->update();
}

void frmPrincipale::MostraDatiComponente() {
    // The cell under the cursor; on the row below the network's end, the cell above it; outside the
    // network the panel keeps what it showed.
    CNetwork& n = editor_->Network();
    auto [x, y] = editor_->Cursore();
    if (y == n.Dimensione_Y) --y;
    const CComponente* c = n.Componente(x, y);
    if (!c) return;
    const StatoLadder& s = Ladder();
    const ModelloSimboli modello = ModelloSimboli::Corrente();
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
    // One box per shown row (at most 20), level with its row.
    CNetwork& n = editor_->Network();
    const int quante = std::min({editor_->righeVisibili, n.Dimensione_Y - editor_->origineY, 20});
    while (static_cast<int>(txtCommLinea_.size()) < 20) {
        const int i = static_cast<int>(txtCommLinea_.size());
        auto* t = new QLineEdit(fraCommenti_);
        t->setObjectName(QString("txtCommLinea_%1").arg(i));
        t->setValidator(new ValidatoreCommento(t));
        connect(t, &QLineEdit::editingFinished, this, [this, i] { SalvaCommento(i); });
        // Every change is stored at once, so that a network opened next finds it there.
        connect(t, &QLineEdit::textEdited, this, [this, i] { SalvaCommento(i); });
        new FiltroNavigazione(t, [this, i](int id) {
            SalvaCommento(i);
            ComandoUtenteLadder(static_cast<int16_t>(id));
            griglia_->setFocus();
        });
        txtCommLinea_.push_back(t);
    }
    const std::vector<std::string> commenti = ScomponiCommLinea(n.CommLinea, n.Dimensione_Y);
    for (int i = 0; i < 20; ++i) {
        QLineEdit* t = txtCommLinea_[static_cast<size_t>(i)];
        const bool vista = i < quante;
        t->setVisible(vista);
        if (!vista) continue;
        const QPoint a = griglia_->Angolo(i, 0);
        t->setGeometry(2, a.y() + 18, fraCommenti_->width() - 4, 22);
        const int riga = editor_->origineY + i;
        if (!t->hasFocus()) t->setText(Testo(commenti[static_cast<size_t>(riga)]));
    }
}

void frmPrincipale::SalvaCommento(int i) {
    CNetwork& n = editor_->Network();
    const int riga = editor_->origineY + i;
    if (riga >= n.Dimensione_Y || riga > 9999) return;
    std::vector<std::string> commenti = ScomponiCommLinea(n.CommLinea, n.Dimensione_Y);
    const std::string testo = ASingoloByte(txtCommLinea_[static_cast<size_t>(i)]->text().toStdString());
    if (commenti[static_cast<size_t>(riga)] == testo) return;
    commenti[static_cast<size_t>(riga)] = testo;
    n.CommLinea = ComponiCommLinea(commenti);
    Modificato();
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
    const bool fatto = editor_->ApriNetwork(posizione);
    Ridisegna();
    return fatto;
}

bool frmPrincipale::MostraCella(int32_t posizione, int32_t x, int32_t y) {
    if (!editor_->ApriNetwork(posizione)) return false;
    editor_->PortaCursore(x, y);
    Ridisegna();
    return true;
}

void frmPrincipale::ComandoUtenteLadder(int16_t id) {
    if (id == ComandiLadder::CmdOnline) {
        if (!debuggerVisibile || !debuggerVisibile()) Ladder_Online();
        return;
    }
    // The edge of every command: what a routine below did not expect is reported, not fatal.
    try {
        if (!editor_->ComandoUtenteLadder(id)) emit comandoSenzaRisposta(id);
    } catch (...) {
        MostraErrore("ComandoUtenteLadder", "Command " + std::to_string(id));
    }
    Ridisegna();
}

void frmPrincipale::Ladder_Online() {
    if (editor_->modoOnline) {
        Stop_Online(true);
        Ridisegna();
        return;
    }
    // A program that does not translate stays off line, editable, with the port untouched.
    if (!CompilaLadderVerticale()) return;
    ScegliStrumento(1);
    for (QAction* a : strumenti_->actions()) a->setEnabled(false);
    editor_->selezione.visibile = false;
    const ConfigurazioneTerminale& c = Terminale().ConfigurazioneTerminale;
    debug::OpzioniOnline o;
    o.interpretato = LadderInterpretato();
    o.cpuArm = Maiuscolo(c.CpuARM).find("YES") != std::string::npos;
    o.touch = Maiuscolo(TrimSpazi(c.Keys)) == "TOUCH";
    o.aree = CalcolaAreeMemoria(o.interpretato);
    // Through a modem link the port keeps the modem's line: its rate is the one the call was made at.
    o.modem = tx::StatoModem().DebugSuModem;
    monitor_ = std::make_unique<debug::MonitorOnline>(comLadder_, o, Ladder().Istruzioni, [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    });
    esitiOnline_.clear();
    reteOnline_ = -1;
    editor_->modoOnline = true;
    editor_->pollingOnline = true;
    tmrOnline_->start();
    comLadder_.close();
    const int porta = Comune().Impostazioni.COM;
    comLadder_.setPortNumber(porta);
    if (o.modem) tx::ImpostaLineaModem(comLadder_, porta);
    else comLadder_.setSettings(debug::ImpostazioniOnline(Comune().Impostazioni.BAUDRATE_ONLINE));
    // A port that does not open is reported; the window stays on line, every read finding it closed.
    if (tx::ApriPortaConAvviso(comLadder_, porta)) comLadder_.discardInput();
    IndicatoriOnline();
    Ridisegna();
}

void frmPrincipale::Stop_Online(bool ripristina) {
    editor_->modoOnline = false;
    editor_->pollingOnline = false;
    if (tmrOnline_ != nullptr) tmrOnline_->stop();
    if (monitor_) monitor_->Azzera();
    monitor_.reset();
    comLadder_.close();
    esitiOnline_.clear();
    reteOnline_ = -1;
    if (strumenti_ != nullptr)
        for (QAction* a : strumenti_->actions()) a->setEnabled(true);
    ScegliStrumento(1);
    editor_->pollingOnline = true;
    IndicatoriOnline();
    if (ripristina) griglia_->update();
}

void frmPrincipale::IndicatoriOnline() {
    const bool on = editor_->modoOnline && monitor_;
    const QString testo = on ? QString::fromStdString(monitor_->TestoLink()) : QString("ONLINE OFF");
    statoOnline_->setText(testo);
    statoOnline_->setToolTip(testo);
    const QColor colore = !on ? QColor(255, 255, 0) : monitor_->LetturaOnlineOk() ? QColor(0, 255, 0) : QColor(255, 0, 0);
    statoOnline_->setStyleSheet(QString("background-color: %1; padding: 0 6px;").arg(colore.name()));
}

void frmPrincipale::TickOnline() {
    if (!editor_->modoOnline || !monitor_) return;
    const int32_t rete = editor_->Network().Posizione;
    auto raccogli = [this] {
        esitiOnline_.clear();
        const auto& el = monitor_->Elementi();
        for (std::size_t i = 0; i < el.size() && i < monitor_->Esiti().size(); ++i)
            esitiOnline_[{el[i].Coord_X, el[i].Coord_Y}] = monitor_->Esiti()[i];
        griglia_->update();
    };
    if (monitor_->InCorso()) {
        // Another network shown, or an edit under way: the pass is dropped and the grid drawn plain.
        if (rete != reteOnline_ || !editor_->pollingOnline) {
            monitor_->Interrompi();
            if (!esitiOnline_.empty()) {
                esitiOnline_.clear();
                griglia_->update();
            }
        }
        const bool finita = monitor_->Avanza();
        if (monitor_->ChiamataCaduta()) {
            // The modem's call is gone: off line, the link marked down, the user told.
            Stop_Online(true);
            Ridisegna();
            tx::ChiamataCaduta();
            return;
        }
        if (finita && rete == reteOnline_ && editor_->pollingOnline) raccogli();
        IndicatoriOnline();
        return;
    }
    IndicatoriOnline();
    if (!editor_->pollingOnline) return;
    // The cells shown in the grid, row by row.
    CNetwork& n = editor_->Network();
    std::vector<CComponente> visibili;
    const int righe = std::min<int>(editor_->righeVisibili, n.Dimensione_Y - editor_->origineY);
    const int colonne = std::min<int>(editor_->colonneVisibili, n.Dimensione_X - editor_->origineX);
    for (int r = 0; r < righe; ++r)
        for (int k = 0; k < colonne; ++k)
            if (const CComponente* c = n.Componente(editor_->origineX + k, editor_->origineY + r)) visibili.push_back(*c);
    reteOnline_ = rete;
    monitor_->AvviaPassata(std::move(visibili));
    if (!monitor_->InCorso()) raccogli();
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
    if (strumento == ToolFunzione) return Dialoghi().Funzione(this, n, c, condizionale);
    if (strumento == ToolTimer || strumento == ToolContatore) return Dialoghi().TimerContatore(this, n, c);
    return Dialoghi().ContattoBobina(this, n, c);
}

bool frmPrincipale::Dialogo(int16_t comando) {
    DialoghiLadder& d = Dialoghi();
    CProgetto& p = editor_->Programma();
    switch (comando) {
        case CmdListaIstruzioni: d.ListaIstruzioni(this); return false;
        case CmdTrova: d.Trova(this, p, *this); return false;
        case CmdEditSimbolico: d.EditorSimboli(this, *this); return false;
        case CmdGestNet: {
            const bool cambiato = d.GestioneNetwork(this, p, *this);
            CaricaListaNetwork();
            return cambiato;
        }
        case CmdGoToNet: d.VaiANetwork(this, p, *this); return false;
        case CmdEsportaLadder:
            if (d.EsportaLadder(this, p)) LadderScritto();
            return false;
        case CmdEsportaSub: d.EsportaSubroutine(this, p); return false;
        case CmdTabelleMovt: return d.TabelleMovt(this);
        case CmdImportaSub: return d.ImportaSubroutine(this, p, editor_->Network().Posizione);
        default: return false;
    }
}

void frmPrincipale::ComandoPrincipale(int id) {
    // With the main window, printing is the project printout (its selection offers the ladder
    // parts); a ladder window on its own prints the ladder alone.
    if (comandoPrincipale) comandoPrincipale(id);
    else if (id == shell::CmdStampa) Dialoghi().Stampa(this, editor_->Programma());
    else emit comandoSenzaRisposta(id);
    if ((id == CmdSalva || id == CmdSalvaConNome) && !documento_.Modificato()) LadderScritto();
}

void frmPrincipale::AggiornaFileRecentiLadder(const std::string& percorso) {
    // The entries are kept up to date but stay hidden, as the editor has always had them: they name
    // project files, which this window does not open.
    const auto voci = progetto::AggiornaListaRecenti("FileRecentiLadder", percorso);
    for (size_t i = 0; i < voci.size(); ++i) {
        QAction* a = Azione(QString("mnuRecenti_%1").arg(i));
        a->setText(Testo(progetto::TrovaNomeFileRoot(voci[i])));
        a->setData(Testo(voci[i]));
        a->setVisible(false);
    }
    Azione("s0")->setVisible(false);
}

bool frmPrincipale::SalvaLavoro() {
    const std::string& lavoro = progetto::Progetto().Flag.FileLadderLavoro;
    if (lavoro.empty()) return true;
    if (!SalvaProgettoLadder(lavoro)) return false;
    LadderScritto();
    return true;
}

void frmPrincipale::LadderScritto() {
    AggiornaFileRecentiLadder(progetto::Progetto().Flag.PercorsoProgetto);
    ScegliStrumento(ToolSelezione);
}

void frmPrincipale::ApriProgramma() {
    const std::string& lavoro = progetto::Progetto().Flag.FileLadderLavoro;
    if (!lavoro.empty()) CaricaProgettoLadder(lavoro);
    CaricaListaNetwork();
}

void frmPrincipale::NuovoProgramma() {
    NuovoProgettoLadder(progetto::Progetto().Dati.NomeProgetto, false);
    CaricaListaNetwork();
}

void frmPrincipale::Chiudi() {
    esciConfermato_ = true;
    close();
}

void frmPrincipale::Modificato() { documento_.Esegui(ModificaLadder()); }

void frmPrincipale::closeEvent(QCloseEvent* e) {
    if (!esciConfermato_) {
        const int r = platform::MessaggioRisorsa(651, 0, platform::Stile::Information | platform::Stile::YesNo);
        if (r != platform::Risposta::Yes) {
            e->ignore();
            return;
        }
        SalvaLavoro();
    }
    if (editor_->modoOnline) Stop_Online(true);
    esciConfermato_ = false;
    // A dialog left open would keep its loop running over a window that is gone.
    ChiudiFinestreFiglie();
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

void CollegaLadder(shell::ui::FinestraPrincipale& main, shell::StatoFinestre& stato) {
    // The launcher: the window is made once and shown again at every opening.
    main.Routine().Registra("Splash", "Carica", [&main, &stato](int) {
        frmPrincipale* f = Aperta();
        if (!f) {
            f = new frmPrincipale(main.Documento().Documento(), &main);
            f->comandoPrincipale = [&main](int id) { main.Comando(id); };
            f->compilaPrimaDiInviare = [&stato](bool compila) { stato.CompilaPrimaDiInviare = compila; };
            f->compilazione = [&main] { return main.Chiama("Compilazione", "GestioneCompilazione").value_or(0); };
            f->debuggerVisibile = [&main] { return main.FinestraVisibile(main.Finestra(shell::RuoloFinestra::Debugger)); };
        } else {
            f->Editor().RiallineaRete();
            f->ApriNetworkPosizione(0);
        }
        f->AggiornaTrasmissioni();
        f->show();
        f->raise();
        f->activateWindow();
        f->Griglia()->setFocus();
        return 0;
    });
    main.Routine().Registra("frmPrincipale", "ComandoUtenteLadder", [](int id) {
        if (frmPrincipale* f = Aperta()) f->ComandoUtenteLadder(static_cast<int16_t>(id));
        return 0;
    });
}

}  // namespace parvela::ladder::ui
