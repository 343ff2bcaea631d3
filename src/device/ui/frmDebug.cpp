#include "device/ui/frmDebug.h"

#include <QEvent>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <utility>

#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "common/ui/ComboDigitata.h"
#include "common/ui/TestoUi.h"
#include "device/ModTx.h"
#include "device/Modem.h"
#include "device/OperandiDebug.h"
#include "device/Tempo.h"
#include "platform/MessageSink.h"
#include "project/Progetto.h"

namespace parvela::device::ui {

using comune::ui::DaByte;  // operands, symbols and ASCII values: the terminal's and project's bytes
using comune::ui::TestoUi;
using namespace parvela::device::debug;

namespace {

bool gHexDecMode = true;  // hexadecimal entry at program start, kept across openings

constexpr const char* kNomiTipo[] = {"WORD", "WORD_0", "INT",    "INT_0",   "HEXA",      "BIN",      "ASCII", "TIMER",
                                     "DATE", "TIME",   "STRING", "BIT_STR", "STR_ARRAY", "LIFE_TIME", "ISTO"};
constexpr int kColIndirizzo = 1, kColSimbolo = 2, kColTipo = 3, kColWidth = 4, kColValore = 5, kColNuovo = 6;
constexpr int kTipiOfferti = 13;  // LIFE_TIME and ISTO are shown, never offered
constexpr int kVistaMs = 50;      // the grid follows the reads at most 20 times a second
constexpr int kLarghezzaFinestra = 900;

int64_t OraMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The exchanges' waits are on the program clock (tests run it fast); the grid's pace is real time.
int64_t OraScambi() { return Tempo::AdessoMs(); }

// A new value as it is typed: only what the line's limits and the entry mode allow gets in, so
// 40000 on a signed word line stops at 4000.
// The text the box opened with stands for the line's own value, which it may show beyond the limits
// (a signed line's negative value in hexadecimal): Enter on it writes that value.
class ValidatoreNuovo : public QValidator {
public:
    ValidatoreNuovo(Limiti l, bool hex, QString aperto, QObject* p) : QValidator(p), l_(l), hex_(hex), aperto_(std::move(aperto)) {}
    State validate(QString& s, int& pos) const override {
        if (!s.isEmpty() && s == aperto_) return Acceptable;
        if (s.isEmpty() || (!hex_ && s == "-" && l_.minimo < 0)) return Intermediate;
        const std::string t = s.toStdString();
        double v = 0;
        if (hex_) {
            if (t.size() > 8) return Invalid;
            for (char c : t) {
                const int d = comune::CifraEsadecimale(c);
                if (d < 0) return Invalid;
                v = v * 16 + d;
            }
        } else {
            const auto n = t.size() <= 11 ? comune::InteroDecimale(t) : std::nullopt;
            if (!n || t.find_first_of("+ ") != std::string::npos) return Invalid;
            v = double(*n);
        }
        if (v >= l_.minimo && v <= l_.massimo) return Acceptable;
        // A change that leaves the caret at the start (the sign deleted) takes the limit it passed;
        // anywhere else the character just typed does not get in.
        if (pos != 0) return Invalid;
        const double limite = v > l_.massimo ? l_.massimo : l_.minimo;
        s = hex_ ? QString::fromStdString(FormatNewValue(limite, true)) : QString::number(static_cast<qint64>(limite));
        pos = static_cast<int>(s.size());
        return Acceptable;
    }

private:
    Limiti l_;
    bool hex_;
    QString aperto_;
};

// The read speed: the arrows step it from 1 to 999; 0 typed (or the box emptied) stops the ticks.
class SpinVelocita : public QSpinBox {
public:
    explicit SpinVelocita(QWidget* p) : QSpinBox(p) {
        setRange(0, 999);
        connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
            if (t.isEmpty()) setValue(0);
        });
    }
    void stepBy(int passi) override { setValue(std::clamp(value() + passi, 1, 999)); }

protected:
    StepEnabled stepEnabled() const override {
        StepEnabled e = StepNone;
        if (value() > 1) e |= StepDownEnabled;
        if (value() < 999) e |= StepUpEnabled;
        return e;
    }
};

class DelegatoNuovo : public QStyledItemDelegate {
public:
    DelegatoNuovo(frmDebug* f, std::function<void(int, const QString&, bool, bool)> scritto)
        : QStyledItemDelegate(f), f_(f), scritto_(std::move(scritto)) {}
    // Enter marks the box before the view takes its text: only Enter asks for the write; leaving the
    // box keeps the value for the next "write all". An Enter the view refuses (a text not whole yet)
    // is no request, and leaving the box after it writes nothing.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                const auto* riga = qobject_cast<QLineEdit*>(o);
                o->setProperty("invio", riga == nullptr || riga->hasAcceptableInput());
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }
    QWidget* createEditor(QWidget* p, const QStyleOptionViewItem&, const QModelIndex& i) const override {
        auto* e = new QLineEdit(p);
        e->setObjectName("txtNewValue");
        e->setAlignment(Qt::AlignCenter);
        const auto* poll = f_->Poll();
        // A line without an operand takes no value: it would go to the word the line is given later.
        if (poll != nullptr && i.row() < static_cast<int>(poll->linee.size()) && !IsLineVoid(poll->linee[std::size_t(i.row())])) {
            const LineaDebug& l = poll->linee[std::size_t(i.row())];
            const bool hex = frmDebug::HexDecMode();
            e->setValidator(new ValidatoreNuovo(LimitiNuovoValore(l, f_->LadderInterpretato(), hex), hex,
                                                QString::fromStdString(FormatNewValue(l.nuovo, hex)), e));
        } else {
            e->setReadOnly(true);
        }
        return e;
    }
    // A line without a new value opens its box on 0.
    void setEditorData(QWidget* e, const QModelIndex& i) const override {
        QStyledItemDelegate::setEditorData(e, i);
        auto* l = static_cast<QLineEdit*>(e);
        if (l->text().isEmpty() && !l->isReadOnly()) l->setText("0");
    }
    void setModelData(QWidget* e, QAbstractItemModel* m, const QModelIndex& i) const override {
        const auto* riga = static_cast<QLineEdit*>(e);
        const QString t = riga->text();
        // Taken before the model: its change puts the text back in the box, which clears the mark.
        const bool digitato = riga->isModified();
        m->setData(i, t);
        scritto_(i.row(), t, e->property("invio").toBool(), digitato);
    }

private:
    frmDebug* f_;
    std::function<void(int, const QString&, bool, bool)> scritto_;
};

}  // namespace

bool frmDebug::HexDecMode() { return gHexDecMode; }

frmDebug::frmDebug(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmDebug");
    setWindowTitle("Debug");
    lblTitolo = new QLabel(this);
    msgDebug = new QTableWidget(this);
    msgDebug->setObjectName("msgDebug");
    msgDebug->setColumnCount(7);
    msgDebug->verticalHeader()->hide();
    msgDebug->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    msgDebug->setItemDelegateForColumn(kColNuovo,
                                       new DelegatoNuovo(this, [this](int r, const QString& t, bool invio, bool digitato) {
                                           NuovoValoreScritto(r, t, invio, digitato);
                                       }));
    lblSpeed = new QLabel(this);
    txtSpeed = new SpinVelocita(this);
    txtSpeed->setObjectName("txtSpeed");
    cmdHEXDEC = new QPushButton(" HEX   DEC ", this);
    cmdHEXDEC->setObjectName("cmdHEXDEC");
    cmdWriteNewVal = new QPushButton(this);
    cmdWriteNewVal->setObjectName("cmdWriteNewVal");
    chkScriviFileLog = new QCheckBox(this);
    chkScriviFileLog->setObjectName("chkScriviFileLog");
    chkScriviFileLog->setChecked(true);
    tmrTX = new QTimer(this);
    // One tick per cycle, from the cycle's start: a repeating timer would wake the program several
    // times in every cycle only to find it still running.
    tmrTX->setSingleShot(true);
    auto combo = [this](const char* nome, bool modificabile) {
        auto* c = new QComboBox(msgDebug->viewport());
        c->setObjectName(nome);
        if (modificabile) {
            comune::ui::ComboDigitata(c);
            c->lineEdit()->installEventFilter(this);
        }
        c->installEventFilter(this);
        c->hide();
        return c;
    };
    cboAddr = combo("cboAddr", true);
    cboSimb = combo("cboSimb", true);
    cmbDimDeb = combo("cmbDimDeb", false);
    cmbDimDeb->addItems({"WORD_WIDE", "LONG_WIDE"});
    lisType = new QListWidget(msgDebug->viewport());
    lisType->setObjectName("lisType");
    for (int t = 0; t < kTipiOfferti; ++t) lisType->addItem(kNomiTipo[t]);
    lisType->installEventFilter(this);
    lisType->hide();
    auto pulsante = [this](const char* nome, QStyle::StandardPixmap icona) {
        auto* b = new QPushButton(style()->standardIcon(icona), QString(), this);
        b->setObjectName(nome);
        b->setFixedSize(33, 33);
        return b;
    };
    lblAppendLine = new QLabel(this);
    cmdAppendLine = pulsante("cmdAppendLine", QStyle::SP_FileDialogNewFolder);
    lblDelLine = new QLabel(this);
    cmdDelLine = pulsante("cmdDelLine", QStyle::SP_TrashIcon);
    scadenza_ = new QTimer(this);
    scadenza_->setSingleShot(true);
    tmrVista_ = new QTimer(this);
    tmrVista_->setSingleShot(true);

    auto* riga = new QHBoxLayout;
    riga->addWidget(lblSpeed);
    riga->addWidget(txtSpeed);
    riga->addWidget(new QLabel("sec / 100", this));
    riga->addStretch();
    riga->addWidget(lblAppendLine);
    riga->addWidget(cmdAppendLine);
    riga->addWidget(lblDelLine);
    riga->addWidget(cmdDelLine);
    riga->addStretch();
    riga->addWidget(cmdHEXDEC);
    riga->addWidget(cmdWriteNewVal);
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblTitolo);
    v->addWidget(msgDebug, 1);
    v->addLayout(riga);
    v->addWidget(chkScriviFileLog);
    resize(kLarghezzaFinestra, 541);

    connect(tmrTX, &QTimer::timeout, this, &frmDebug::TickPoll);
    connect(scadenza_, &QTimer::timeout, this, &frmDebug::Prosegui);
    connect(tmrVista_, &QTimer::timeout, this, &frmDebug::VistaDovuta);
    connect(txtSpeed, &QSpinBox::valueChanged, this, [this](int s) {
        tmrTX->setInterval(s * 10);
        if (poll_) poll_->periodoLogMs = s * 10;
        // A speed of 0 holds the ticks until one is entered again.
        if (s == 0) tmrTX->stop();
        else if (polling_ && !tmrTX->isActive() && !(poll_ && poll_->InCorso())) AvviaCiclo();
        if (tabella_ != nullptr && tabella_->Speed != s) TabellaCambiata();
    });
    connect(cmdHEXDEC, &QPushButton::clicked, this, [this] {
        ImpostaHexDec(!gHexDecMode);
        msgDebug->setFocus();
    });
    connect(cmdWriteNewVal, &QPushButton::clicked, this, [this] {
        if (poll_) poll_->RichiediScrittura(1);
    });
    connect(chkScriviFileLog, &QCheckBox::toggled, this, [this](bool b) {
        if (poll_) poll_->scriviLog = b;
    });
    msgDebug->installEventFilter(this);
    if (parent != nullptr) parent->installEventFilter(this);
    connect(msgDebug, &QTableWidget::cellClicked, this, [this](int, int) { EnterCell(); });
    connect(cboAddr, &QComboBox::activated, this, [this](int) { ApplyCboAddr(cboAddr->currentText()); });
    connect(cboSimb, &QComboBox::activated, this, [this](int) {
        ApplyCboAddr(QString::fromStdString(CopySimbToAddr(cboSimb->currentText().toStdString())));
    });
    connect(lisType, &QListWidget::currentRowChanged, this, [this](int) { ApplyLisType(); });
    // The entry the list opened on is chosen too by a click (a type the list does not offer opens it
    // on its first entry, with no change of row to tell).
    connect(lisType, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { ApplyLisType(); });
    connect(cmbDimDeb, &QComboBox::currentIndexChanged, this, [this](int i) {
        LineaDebug* l = LineaCorrente();
        if (l == nullptr || i < 0 || !LarghezzaScegliibile(l->operando)) return;
        if (i == 1 && l->width != DebugWidth::Long && !ParolaSeguenteInArea(l->operando)) {
            // The last word of its area has no second word to read as a long: the line stays a word.
            // (A long a project file gave it is shown as it is, to be made a word.)
            const QSignalBlocker blocco(cmbDimDeb);
            cmbDimDeb->setCurrentIndex(0);
            platform::Messaggio m;
            m.titolo = "Debug";
            m.stile = platform::Stile::Exclamation;
            m.idTesto = 9584;
            m.testo = std::string(comune::TestoLingua(9584)) + " " + l->operando;
            platform::CurrentMessageSink()->Mostra(m);
            return;
        }
        const double nuovo = l->nuovo;
        ImpostaWidth(*l, i == 1 ? DebugWidth::Long : DebugWidth::Word);
        TabellaCambiata();
        if (l->nuovo != nuovo)
            if (auto* it = msgDebug->item(msgDebug->currentRow(), kColNuovo)) it->setText(QString());
    });
    connect(cmbDimDeb, &QComboBox::activated, this, [this](int) { TornaAllaGriglia(); });
    connect(cmdAppendLine, &QPushButton::clicked, this, [this] {
        AppendLine();
        msgDebug->setFocus();
    });
    connect(cmdDelLine, &QPushButton::clicked, this, [this] {
        RemoveLine(msgDebug->currentRow() + 1);
        msgDebug->setFocus();
    });
    ChangeLangDebugger();
}

frmDebug::~frmDebug() {
    // The editors outlive this object's own part while QWidget destroys its children.
    for (QObject* o : std::initializer_list<QObject*>{msgDebug, cboAddr, cboAddr->lineEdit(), cboSimb, cboSimb->lineEdit(),
                                                      cmbDimDeb, lisType})
        o->removeEventFilter(this);
    if (parentWidget() != nullptr) parentWidget()->removeEventFilter(this);
    Chiudi();
}

void frmDebug::ChangeLangDebugger() {
    lblSpeed->setText(TestoUi(172));
    lblTitolo->setText(TestoUi(173));
    cmdWriteNewVal->setText(TestoUi(634));
    lblAppendLine->setText(TestoUi(931) + " :");
    lblDelLine->setText(TestoUi(597) + " :");
    chkScriviFileLog->setText(TestoUi(1013) + " : " + QString::fromStdString(amb_.fileLog.string()));
}

void frmDebug::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        ChangeLangDebugger();
        IntestaGriglia();
        // The title keeps its port and speed after the caption.
        if (const qsizetype i = windowTitle().indexOf(" : "); i > 0) setWindowTitle(TestoUi(9955) + windowTitle().mid(i));
    }
    QWidget::changeEvent(e);
}

void frmDebug::IntestaGriglia() {
    msgDebug->setHorizontalHeaderLabels({" Id:", TestoUi(217), "  " + TestoUi(578) + " :", "  " + TestoUi(219) + " :",
                                         "  " + TestoUi(218) + " :", "  " + TestoUi(220),
                                         TestoUi(gHexDecMode ? 222 : 221)});
    // A heading longer than its column in this language widens it, and the control above it follows;
    // the window widens by what the headings add, so that the grid still shows every column.
    int larghezze[] = {30, 130, 150, 93, 113, 220, 120};
    int aggiunta = 0;
    for (int c = 0; c < 7; ++c) {
        const int serve = std::max(larghezze[c], msgDebug->horizontalHeader()->sectionSizeHint(c));
        aggiunta += serve - larghezze[c];
        larghezze[c] = serve;
        msgDebug->setColumnWidth(c, larghezze[c]);
    }
    if (aggiunta > 0) resize(std::max(width(), kLarghezzaFinestra + aggiunta), height());
    cboAddr->setFixedWidth(larghezze[kColIndirizzo]);
    cboSimb->setFixedWidth(larghezze[kColSimbolo]);
    lisType->setFixedSize(larghezze[kColTipo] + 10, 82);
    cmbDimDeb->setFixedWidth(larghezze[kColWidth]);
}

void frmDebug::Avvia(progetto::TabellaDebugProgetto& tabella, const Ambiente& a) {
    Chiudi();
    inChiusura_ = false;
    evidenziata_ = -1;
    tabella_ = &tabella;
    amb_ = a;
    PollDebugger::Ganci g;
    g.oraMs = OraScambi;
    g.beep = [] { QApplication::beep(); };
    g.lineaAggiornata = [this](int l) { LineaLetta(l); };
    g.guastoPorta = [this](int, const std::string&) { GuastoPorta(); };
    g.chiamataCaduta = [this] { CadutaChiamata(); };
    g.senzaRisposta = [this] { GuastoPorta(); };
    g.logNonScritto = [this](const std::string& perche) {
        // The box, with its own events, comes once the poll step that found it has returned.
        chkScriviFileLog->setChecked(false);
        const std::string testo = "\n" + comune::PercorsoLeggibile(amb_.fileLog.string() + ": " + perche);
        QTimer::singleShot(0, this, [testo] { comune::MessaggioRisorsa(9431, 0, platform::Stile::Exclamation, testo); });
    };
    g.operandoNoto = [this](const std::string& op) { return FindOperandPosition(op, amb_.prefissi) >= 0; };
    g.parolaSeguente = [](const std::string& op) { return ParolaSeguenteInArea(op); };
    if (a.documento) BuildOperandList(*a.documento);
    linea_ = a.linea;
    poll_ = std::make_unique<PollDebugger>(Porta(), PollDebugger::Opzioni{a.modem, a.cpuArm, a.ladderInterpretato}, g);
    poll_->linee = LeggiTabella(tabella);
    // The grid always has a line to fill.
    if (poll_->linee.empty()) poll_->linee.push_back(LineaVuota());
    for (LineaDebug& l : poll_->linee)
        if (!IsLineVoid(l) && a.simbolo) l.simbolo = a.simbolo(l.operando);
    FillOperandCombos();
    if (!a.fileLog.empty() && a.logIntestato && log_.Apri(a.fileLog)) poll_->log = &log_;
    poll_->scriviLog = chkScriviFileLog->isChecked();
    // The log is for people to read: its times take the locale's separator (a point where that is no ASCII character).
    if (const QString punto = QLocale::system().decimalPoint(); punto.size() == 1 && punto[0].unicode() < 0x80)
        poll_->separatoreLog = punto[0].toLatin1();
    ChangeLangDebugger();
    IntestaGriglia();
    LoadDebugGrid();
    txtSpeed->blockSignals(true);
    txtSpeed->setValue(std::clamp<int>(tabella.Speed, 0, 999));
    txtSpeed->blockSignals(false);
    tmrTX->setInterval(txtSpeed->value() * 10);
    poll_->periodoLogMs = txtSpeed->value() * 10;

    setWindowTitle("Debug");
    if (linea_ != nullptr) {
        // The call set the line up and keeps it; a call already gone leaves nothing to poll.
        if (!linea_->isOpen()) {
            Messaggio(900, 0, 16);
            return;
        }
        linea_->setRts(true);
        linea_->setDtr(false);
    } else {
        // Over a modem link whose call leaves the port closed, the port gets the modem's line again.
        if (a.modem) device::ImpostaLineaModem(porta_, a.porta, true);
        else porta_.setSettings(a.impostazioni);
        porta_.setPortNumber(a.porta);
        if (!ApriPortaConAvviso(porta_, a.porta)) return;
    }
    if (!a.modem)
        setWindowTitle(TestoUi(9955) + QString::fromStdString(" : COM " + std::to_string(a.porta) + " - " + comune::Maiuscolo(a.impostazioni)));
    platform::SerialLine& linea = Porta();
    try {
        linea.discardInput();
    } catch (const platform::ErroreSeriale& e) {
        // The line went as the port opened: told as a line lost in an exchange is, nothing polled.
        GuastoPorta();
        debug::AvvisoGuastoPorta(e.numero(), e.what());
        return;
    }
    notifica_ = new QSocketNotifier(linea.descriptor(), QSocketNotifier::Read, this);
    connect(notifica_, &QSocketNotifier::activated, this, [this] {
        if (poll_ && poll_->InCorso() && !poll_->InMessaggio()) return Prosegui();
        // Input nobody asked for is dropped (a modem's NO CARRIER still ends the session); a
        // hang-up ends it too.
        try {
            const std::string arrivato = Porta().readAll();
            if (!poll_) return;
            poll_->Scambio().Scarta(arrivato);
            if (amb_.modem && poll_->Scambio().ChiamataCaduta()) CadutaChiamata();
        } catch (const platform::ErroreSeriale& e) {
            // A hang-up between cycles is told as one in an exchange is, once the window has stopped
            // listening to the dead line.
            GuastoPorta();
            debug::AvvisoGuastoPorta(e.numero(), e.what());
        }
    });
    polling_ = true;
    // The first values at once, not one period later.
    AvviaCiclo();
}

void frmDebug::LoadDebugGrid() {
    if (!poll_) return;
    const int n = static_cast<int>(poll_->linee.size());
    msgDebug->setRowCount(std::max(n, 1));
    for (int r = 0; r < std::max(n, 1); ++r) {
        auto cella = [&](int c, const QString& t) {
            auto* it = msgDebug->item(r, c);
            if (it == nullptr) {
                it = new QTableWidgetItem;
                it->setTextAlignment(Qt::AlignCenter);
                if (c != kColNuovo) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
                msgDebug->setItem(r, c, it);
            }
            it->setText(t);
        };
        if (r >= n) {
            for (int c = 0; c < 7; ++c) cella(c, c == 0 ? QString::number(r + 1) : QString());
            continue;
        }
        const LineaDebug& l = poll_->linee[std::size_t(r)];
        const bool tipo = l.tipo >= 0 && l.tipo < 15;
        cella(0, QString::number(r + 1));
        cella(1, DaByte(l.operando));
        cella(2, DaByte(l.simbolo));
        cella(3, tipo ? kNomiTipo[l.tipo] : "");
        cella(4, NomeWidth(l.width));
        cella(kColValore, tipo ? DaByte(FormatCurValue(l, amb_.ladderInterpretato)) : QString());
        cella(kColNuovo, QString::fromStdString(FormatNewValue(l.nuovo, gHexDecMode)));
    }
}

void frmDebug::AggiornaRiga(int linea, bool evidenzia) {
    QTableWidgetItem* it = msgDebug->item(linea, kColValore);
    if (it == nullptr || !poll_ || linea >= static_cast<int>(poll_->linee.size())) return;
    const LineaDebug& l = poll_->linee[std::size_t(linea)];
    if (l.tipo >= 0 && l.tipo < 15) it->setText(DaByte(FormatCurValue(l, amb_.ladderInterpretato)));
    it->setForeground(evidenzia ? QBrush(Qt::blue) : QBrush());
    it->setBackground(evidenzia ? QBrush(Qt::yellow) : QBrush());
}

void frmDebug::ImpostaHexDec(bool hex) {
    gHexDecMode = hex;
    msgDebug->setHorizontalHeaderItem(kColNuovo, new QTableWidgetItem(TestoUi(hex ? 222 : 221)));
    LoadDebugGrid();
}

void frmDebug::NuovoValoreScritto(int riga, const QString& testo, bool invio, bool digitato) {
    if (!poll_ || riga >= static_cast<int>(poll_->linee.size())) return;
    LineaDebug& l = poll_->linee[std::size_t(riga)];
    const std::string t = testo.toStdString();
    if (t.empty() || t == "-") {
        l.nuovo = ValoreNessuno;
        return;
    }
    if (!digitato || t == FormatNewValue(l.nuovo, gHexDecMode)) {
        // The text shown, untouched: the line keeps the value typed (a negative one stays negative),
        // and the 0 a box opens on for a line without a new value gives it none.
    } else if (gHexDecMode) {
        double v = 0;
        for (char c : t) v = v * 16 + std::max(comune::CifraEsadecimale(c), 0);
        l.nuovo = v;
    } else {
        l.nuovo = double(comune::InteroDecimale(t).value_or(0));
    }
    if (auto* it = msgDebug->item(riga, kColNuovo)) it->setText(QString::fromStdString(FormatNewValue(l.nuovo, gHexDecMode)));
    if (invio) poll_->RichiediScrittura(2, riga);
}

bool frmDebug::InPolling() const {
    const platform::SerialLine& l = linea_ != nullptr ? *linea_ : porta_;
    return poll_ && polling_ && notifica_ != nullptr && l.isOpen();
}

void frmDebug::TickPoll() {
    if (!poll_ || !Porta().isOpen()) return;
    if (poll_->InCorso()) {
        tickPerso_ = true;
        return;
    }
    AvviaCiclo();
}

void frmDebug::AvviaCiclo() {
    tickPerso_ = false;
    if (!polling_ || tmrTX->interval() == 0) return;
    tmrTX->start();
    if (poll_ && Porta().isOpen() && poll_->Ciclo()) SeguiScadenza();
}

void frmDebug::Prosegui() {
    if (!poll_) return;
    if (!poll_->Avanza()) return SeguiScadenza();
    scadenza_->stop();
    // A period shorter than the cycle: the next cycle follows at once, the line never idle.
    if (tickPerso_) AvviaCiclo();
}

void frmDebug::SeguiScadenza() {
    // The reply wakes the window through the port; this timer only ends an exchange left unanswered.
    // An armed timer is left alone: it was set for an earlier exchange, whose time-out comes no later
    // than this one's, and when it fires early it is armed again for what remains. Re-arming it for
    // every exchange would cost more than that rare early wake.
    if (poll_ && poll_->InCorso() && poll_->Scambio().Occupato() && Porta().isOpen()) {
        if (!scadenza_->isActive()) scadenza_->start(Tempo::MsReali(poll_->Scambio().MsAllaScadenza(OraScambi())) + 1);
    } else {
        scadenza_->stop();
    }
}

void frmDebug::LineaLetta(int linea) {
    letture_.erase(std::remove(letture_.begin(), letture_.end(), linea), letture_.end());
    letture_.push_back(linea);
    // The poll tells a line read just after the next request went out: the grid is drawn now, while
    // the line carries that request and its reply, rather than when a timer finds a reply waiting.
    const int64_t attesa = kVistaMs - (OraMs() - ultimaVista_);
    if (attesa <= 0) {
        tmrVista_->stop();
        MostraLetture();
    } else if (!tmrVista_->isActive()) {
        tmrVista_->start(static_cast<int>(attesa));
    }
}

void frmDebug::VistaDovuta() {
    // A reply on its way: the next line read draws the grid, a moment after the next request.
    if (poll_ && poll_->InCorso() && poll_->Scambio().InAttesa()) return;
    MostraLetture();
}

void frmDebug::MostraLetture() {
    ultimaVista_ = OraMs();
    if (letture_.empty()) return;
    // The line read last is highlighted; the one highlighted before goes back to ordinary colours.
    const int ultima = letture_.back();
    if (evidenziata_ >= 0 && evidenziata_ != ultima) AggiornaRiga(evidenziata_, false);
    for (int l : letture_) AggiornaRiga(l, l == ultima);
    evidenziata_ = ultima;
    letture_.clear();
}

void frmDebug::GuastoPorta() {
    // The port is gone: stop listening at once, and close the window once the poll has unwound.
    if (notifica_ != nullptr) notifica_->setEnabled(false);
    tmrTX->stop();
    polling_ = false;
    QTimer::singleShot(0, this, [this] { close(); });
}

void frmDebug::CadutaChiamata() {
    // The call is gone: nothing more goes out; the window closes once the poll has unwound.
    if (notifica_ != nullptr) notifica_->setEnabled(false);
    tmrTX->stop();
    polling_ = false;
    ChiamataCaduta();
    QTimer::singleShot(0, this, [this] { close(); });
}

void frmDebug::Chiudi() {
    tmrTX->stop();
    polling_ = false;
    scadenza_->stop();
    tmrVista_->stop();
    letture_.clear();
    tickPerso_ = false;
    // Closing may come from a box shown in the notifier's own signal: it goes once that has returned.
    if (notifica_ != nullptr) {
        notifica_->setEnabled(false);
        notifica_->deleteLater();
    }
    notifica_ = nullptr;
    if (poll_) poll_->ChiudiLog();
    log_.Chiudi();
    // The window's poll outlives its closing: a read waiting for a late reply hands that wait on to the
    // next session on the line, here or in the ladder window.
    if (poll_) poll_->Scambio().Lascia(OraScambi());
    // A modem call's line stays open: closing it here would end the call behind its routine.
    if (linea_ == nullptr) porta_.close();
}

void frmDebug::closeEvent(QCloseEvent* e) {
    Chiudi();
    QWidget::closeEvent(e);
}

void frmDebug::hideEvent(QHideEvent* e) {
    // A minimised window keeps polling (and logging); only a window taken off the screen stops.
    if (!e->spontaneous()) Chiudi();
    QWidget::hideEvent(e);
}

void frmDebug::keyPressEvent(QKeyEvent* e) {
    // Escape the in-cell editors keep for themselves; anywhere else it closes the window.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmDebug::FillOperandCombos() {
    const std::vector<std::string>& lista = ListaOperandi();
    QStringList indirizzi, simboli;
    for (const std::string& s : lista) indirizzi << DaByte(s);
    for (const std::string& s : VociSimboli(lista, amb_.simbolo)) simboli << DaByte(s);
    suppressEvents_ = true;
    cboAddr->clear();
    cboAddr->addItems(indirizzi);
    cboSimb->clear();
    cboSimb->addItems(simboli);
    suppressEvents_ = false;
}

void frmDebug::SimboliCambiati() {
    if (!poll_ || !amb_.simbolo || tabellaPropria_) return;
    for (std::size_t i = 0; i < poll_->linee.size(); ++i) {
        LineaDebug& l = poll_->linee[i];
        if (IsLineVoid(l)) continue;
        std::string s = amb_.simbolo(l.operando);
        if (s == l.simbolo) continue;
        l.simbolo = std::move(s);
        if (auto* it = msgDebug->item(static_cast<int>(i), kColSimbolo)) it->setText(DaByte(l.simbolo));
    }
    // An operand no line watches may have changed its symbol too: the editors are made again when opened.
    simboliVecchi_ = true;
}

LineaDebug* frmDebug::LineaCorrente() {
    const int r = msgDebug->currentRow();
    if (!poll_ || r < 0 || r >= static_cast<int>(poll_->linee.size())) return nullptr;
    return &poll_->linee[std::size_t(r)];
}

void frmDebug::PiazzaEditor(QWidget* w) {
    const QRect cella = msgDebug->visualItemRect(msgDebug->currentItem());
    w->move(cella.left() - 1, cella.top() - 1);
    w->show();
    w->raise();
    w->setFocus();
}

void frmDebug::EnterCell() {
    LineaDebug* l = LineaCorrente();
    if (l == nullptr) return;
    for (QWidget* w : std::initializer_list<QWidget*>{cboAddr, cboSimb, lisType, cmbDimDeb}) w->hide();
    suppressEvents_ = true;
    switch (msgDebug->currentColumn()) {
    case kColIndirizzo:
    case kColSimbolo: {
        if (std::exchange(simboliVecchi_, false)) FillOperandCombos();
        QComboBox* c = msgDebug->currentColumn() == kColIndirizzo ? cboAddr : cboSimb;
        savedAddress_ = l->operando;
        c->setCurrentIndex(std::max(FindOperandPosition(l->operando, amb_.prefissi), 0));
        PiazzaEditor(c);
        c->lineEdit()->selectAll();  // typing replaces the operand shown
        break;
    }
    case kColTipo:
        if (InAreaBit(l->operando, amb_.prefissi)) break;
        savedType_ = l->tipo;
        lisType->setCurrentRow(l->tipo >= 0 && l->tipo < kTipiOfferti ? l->tipo : 0);
        PiazzaEditor(lisType);
        break;
    case kColWidth:
        if (!LarghezzaScegliibile(l->operando)) break;
        savedWidth_ = l->width;
        savedNuovoWidth_ = l->nuovo;
        // The width list stores its opening entry at once: a width it does not offer becomes WORD_WIDE.
        cmbDimDeb->setCurrentIndex(-1);
        suppressEvents_ = false;
        cmbDimDeb->setCurrentIndex(l->width == DebugWidth::Long ? 1 : 0);
        PiazzaEditor(cmbDimDeb);
        break;
    case kColValore:
        if (evidenziata_ >= 0) AggiornaRiga(evidenziata_, false);
        evidenziata_ = -1;
        poll_->ImpostaPollLine(msgDebug->currentRow());
        break;
    case kColNuovo:
        if (!IsLineVoid(*l)) msgDebug->editItem(msgDebug->currentItem());
        break;
    default: break;
    }
    suppressEvents_ = false;
}

void frmDebug::ApplyCboAddr(const QString& testo) {
    LineaDebug* l = LineaCorrente();
    if (suppressEvents_ || l == nullptr) return;
    const std::string scritto = testo.toStdString();
    if (!debug::ApplyCboAddr(*l, scritto, ListaOperandi(), amb_.prefissi, amb_.simbolo)) {
        // Never another word in its place: the line keeps what it watched, and the user learns the
        // names this model gives its operands.
        platform::Messaggio m;
        m.titolo = "Debug";
        m.stile = platform::Stile::Exclamation;
        m.idTesto = 8305;
        m.testo = std::string(comune::TestoLingua(8305)) + " " + comune::Maiuscolo(comune::TrimSpazi(scritto)) + "\r\n" +
                  comune::FormeAttese(scritto, ListaOperandi());
        platform::CurrentMessageSink()->Mostra(m);
        return RipristinaIndirizzo();
    }
    TabellaCambiata();
    LoadDebugGrid();
    msgDebug->setCurrentCell(msgDebug->currentRow(), kColIndirizzo);
    TornaAllaGriglia();
}

void frmDebug::RipristinaIndirizzo() {
    LineaDebug* l = LineaCorrente();
    if (l != nullptr && !IsLineVoid(*l) && l->operando != savedAddress_) {
        l->operando = savedAddress_;
        l->simbolo = amb_.simbolo ? amb_.simbolo(savedAddress_) : std::string();
        TabellaCambiata();
        LoadDebugGrid();
    }
    msgDebug->setCurrentCell(msgDebug->currentRow(), kColIndirizzo);
    TornaAllaGriglia();
}

void frmDebug::ApplyLisType() {
    LineaDebug* l = LineaCorrente();
    if (suppressEvents_ || l == nullptr || InAreaBit(l->operando, amb_.prefissi) || lisType->currentRow() < 0) return;
    l->tipo = lisType->currentRow();
    TabellaCambiata();
    LoadDebugGrid();
}

void frmDebug::TornaAllaGriglia() {
    // Leaving an editor hides it: done here as well as on focus loss, which an inactive window never gets.
    for (QWidget* w : std::initializer_list<QWidget*>{cboAddr, cboSimb, lisType, cmbDimDeb})
        if (w->isVisible()) ChiudiEditor(w);
    msgDebug->setFocus();
}

void frmDebug::ChiudiEditor(QWidget* w) {
    w->hide();
    LoadDebugGrid();
}

void frmDebug::AppendLine() {
    if (!poll_) return;
    const int n = static_cast<int>(poll_->linee.size());
    switch (debug::AppendLine(poll_->linee)) {
    case EsitoWatch::Massimo:
        QApplication::beep();
        platform::MsgBox(std::string(comune::TestoLingua(205)) + " Max = " + std::to_string(MaxLineeDebug),
                         platform::Stile::Critical, "Debug");
        return;
    case EsitoWatch::Incompleta:
        QApplication::beep();
        platform::MsgBox(std::string(comune::TestoLingua(206)) + " Id = " + std::to_string(n), platform::Stile::Critical, "Debug");
        return;
    default: break;
    }
    const int r = msgDebug->currentRow(), c = msgDebug->currentColumn();
    LoadDebugGrid();
    msgDebug->setCurrentCell(r, c);
}

void frmDebug::RemoveLine(int riga) {
    if (!poll_) return;
    const int indice = riga - 1;
    const int n = static_cast<int>(poll_->linee.size());
    if (debug::RemoveLine(poll_->linee, indice) == EsitoWatch::Unica) {
        QApplication::beep();
        platform::MsgBox(std::string(comune::TestoLingua(207)) + " Id = " + std::to_string(riga), platform::Stile::Critical, "Debug");
        return;
    }
    if (static_cast<int>(poll_->linee.size()) < n) poll_->LineaRimossa(indice);
    const int c = msgDebug->currentColumn();
    const int r = std::min(msgDebug->currentRow(), static_cast<int>(poll_->linee.size()) - 1);
    TabellaCambiata();
    LoadDebugGrid();
    msgDebug->setCurrentCell(r, c);
    poll_->ImpostaPollLine(0);
}

void frmDebug::TabellaCambiata() {
    if (tabella_ == nullptr || !poll_) return;
    progetto::TabellaDebugProgetto t = *tabella_;
    // A speed the file holds beyond what the box can show stays until the user sets one.
    if (txtSpeed->value() != std::clamp<int>(tabella_->Speed, 0, 999)) t.Speed = static_cast<int16_t>(txtSpeed->value());
    ScriviTabella(poll_->linee, t);
    if (t == *tabella_) return;
    // The notice of this edit changes no symbol.
    const bool prima = std::exchange(tabellaPropria_, true);
    if (amb_.tabellaModificata) amb_.tabellaModificata(t);
    else *tabella_ = t;
    tabellaPropria_ = prima;
}

bool frmDebug::eventFilter(QObject* o, QEvent* e) {
    // The main window going away takes the debugger with it; being minimised does not.
    if (o == parentWidget() && e->type() == QEvent::Hide && !e->spontaneous()) {
        close();
        return false;
    }
    if ((e->type() != QEvent::KeyPress && e->type() != QEvent::FocusOut) || cmbDimDeb == nullptr || lisType == nullptr)
        return QWidget::eventFilter(o, e);
    const bool tasto = e->type() == QEvent::KeyPress;
    const int k = tasto ? static_cast<QKeyEvent*>(e)->key() : 0;
    const bool invio = k == Qt::Key_Return || k == Qt::Key_Enter, esc = k == Qt::Key_Escape;
    if (o == msgDebug) {
        // Ctrl+Shift+F11 goes to decimal entry, Ctrl+Shift+F12 to hexadecimal (Alt may be held too);
        // the key of the mode already in force does nothing.
        const auto mod = tasto ? static_cast<QKeyEvent*>(e)->modifiers() : Qt::KeyboardModifiers();
        if ((mod & Qt::ControlModifier) && (mod & Qt::ShiftModifier) &&
            ((k == Qt::Key_F11 && gHexDecMode) || (k == Qt::Key_F12 && !gHexDecMode))) {
            cmdHEXDEC->setFocus();
            cmdHEXDEC->repaint();
            cmdHEXDEC->click();
            return true;
        }
        if (invio && msgDebug->currentColumn() != kColNuovo) {
            EnterCell();
            return true;
        }
        return false;
    }
    QComboBox* combo = o == cboAddr || o == cboAddr->lineEdit() ? cboAddr
                       : o == cboSimb || o == cboSimb->lineEdit() ? cboSimb
                       : o == cmbDimDeb ? cmbDimDeb : nullptr;
    if (tasto && (invio || esc)) {
        if (combo == cboAddr || combo == cboSimb) {
            if (esc) RipristinaIndirizzo();
            else if (combo == cboAddr) ApplyCboAddr(cboAddr->currentText());
            else ApplyCboAddr(QString::fromStdString(CopySimbToAddr(cboSimb->currentText().toStdString())));
            return true;
        }
        if (combo == cmbDimDeb) {
            LineaDebug* l = LineaCorrente();
            if (l != nullptr && LarghezzaScegliibile(l->operando)) {
                if (esc) {
                    // A value read at the width left is not this width's: it waits for its own read.
                    ImpostaWidth(*l, savedWidth_);
                    l->nuovo = savedNuovoWidth_;
                    AggiornaRiga(msgDebug->currentRow(), false);
                    if (auto* it = msgDebug->item(msgDebug->currentRow(), kColNuovo))
                        it->setText(QString::fromStdString(FormatNewValue(l->nuovo, gHexDecMode)));
                }
                TabellaCambiata();
            }
            TornaAllaGriglia();
            return true;
        }
        if (o == lisType) {
            LineaDebug* l = LineaCorrente();
            if (esc && l != nullptr) {
                l->tipo = savedType_;
                TabellaCambiata();
                LoadDebugGrid();
            } else if (invio) {
                ApplyLisType();
            }
            TornaAllaGriglia();
            return true;
        }
    }
    if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        QWidget* editor = combo != nullptr ? static_cast<QWidget*>(combo) : o == lisType ? lisType : nullptr;
        // A combo's own line edit losing the focus to its combo is not leaving the editor.
        if (editor != nullptr && !editor->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != editor)
            ChiudiEditor(editor);
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace parvela::device::ui
