/*
 * Builds the project options dialog, shows a project in it and stores it back on OK.
 * ImpostaDatiOpzioniPrg loads the project into stato_, Mostra writes stato_ to the controls, and
 * Leggi reads them back before OK or before a rule runs on the current values. Controls are found
 * by name in w_, so the names tie building, showing, reading and translating together. While
 * caricamento_ is set, handlers that would change the state stand still. The expansion lists work
 * differently: they follow their count in the document at once, and are put back from
 * espansioniPrima_ when the dialog is cancelled.
 */
#include "project/ui/frmOpzioniPrg.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/ui/frmNewPrj.h"
#include "common/Codifica.h"
#include "common/ListaIntervalli.h"
#include "common/MessaggioRisorsa.h"
#include "common/Testo.h"
#include "common/ui/TestoUi.h"
#include "project/CampiAdattati.h"
#include "project/ui/SupportoEditori.h"
#include "project/ui/EditorNodi.h"
#include "project/ui/EditorVarEsterne.h"
#include "project/ui/ListaModificabile.h"
#include "project/ui/frmConfigInputs.h"
#include "project/ui/frmVarExternal.h"
#include "common/ui/SelezioneAlFuoco.h"

namespace parvela::progetto::ui {
namespace {

using comune::ui::DaByte;
using comune::ui::AByte;
QString TestoOpzioniPrg(int n) { return comune::ui::TestoUi(n); }
QString NOpzioniPrg(const QString& nome, int i) { return nome + "_" + QString::number(i); }
// Pads to two digits: 7 gives "07", 31 gives "31".
QString Due(int n) { return n < 10 ? "0" + QString::number(n) : QString::number(n); }

// A twip is 1/1440 of an inch, so a pixel at 96 dots per inch takes 15 of them. Layout sizes come
// in twips: 1800 become 120 pixels.
constexpr int kTwipPerPixel = 15;

// The text boxes of the dialog and the project values they show.
std::vector<std::pair<const char*, std::string*>> CaselleTesto(DatiProgetto& d) {
    // Mostra and Leggi both walk this table, so a box listed here is shown and read back through
    // the same pairing. The pointers lead into d and are good only while d lives. A name must be
    // one the dialog has built, as Leggi uses the box it finds without a test.
    return {{"txtIniDelay", &d.iniDelay},     {"txtComDelay", &d.ComDelay},       {"txtTimePWD", &d.TimePWD},
            {"txtRXDelay485", &d.RxDelay485}, {"txtLocalAlarmAddr", &d.LocalAlarmAddr},
            {"txtIniDataEnable", &d.IniWrDataEnable}, {"txtFinDataEnable", &d.FinWrDataEnable},
            {"txtPipe_0", &d.pipe_0to1_0},    {"txtPipe_1", &d.pipe_0to1_1},      {"txtPipe_2", &d.pipe_0to1_n},
            {"txtPipe_3", &d.pipe_0to1_t},    {"txtPipe_4", &d.pipe_1to0_0},      {"txtPipe_5", &d.pipe_1to0_1},
            {"txtPipe_6", &d.pipe_1to0_n},    {"txtPipe_7", &d.pipe_1to0_t},      {"txtIPAddr_0", &d.IP_Addr[0]},
            {"txtIPAddr_1", &d.IP_Addr[1]},   {"txtIPAddr_2", &d.IP_Addr[2]},     {"txtIPAddr_3", &d.IP_Addr[3]},
            {"txtIPAddr_4", &d.IP_Port},      {"txtGuardTime", &d.Guard_Time},    {"txtLifeTime", &d.Life_Time},
            {"txtSyncNum", &d.Sync_Num},      {"txtUpdateOut", &d.Time_Update},   {"txtTMoni", &d.Time_Monitor},
            {"txtCanTRecover", &d.Can_T_Recover}, {"txtComTRecover", &d.Com_T_Recover},
            {"txtTimerVarExt_0", &d.TimerVarExtCOM[0]}, {"txtTimerVarExt_1", &d.TimerVarExtCOM[1]},
            {"txtTimerVarExt_2", &d.TimerVarExtCOM[2]}, {"txtTimerVarExt_3", &d.TimerVarExtCOM[3]},
            {"txtTimerVarExt_4", &d.TimerVarExtCOM[4]}, {"txtTimerVarExt_5", &d.TimerVarExtCOM[5]},
            {"txtTimerVarExt_6", &d.TimerVarExtCAN_0}};
}

}  // namespace

// The bound is a function, asked again at each change of the text, so it can follow a value that
// changes after the box was built. A length of 0 sets no limit on the characters.
CasellaNumero::CasellaNumero(std::function<int64_t()> limite, int lunghezza, Uscita uscita, bool vuotoZero,
                             QWidget* parent)
    : QLineEdit(parent), limite_(std::move(limite)), uscita_(uscita), vuotoZero_(vuotoZero), lunghezza_(lunghezza) {
    if (lunghezza > 0) setMaxLength(lunghezza);
    // textChanged also comes from setText, so the bound holds for texts set by the program too;
    // Mostra is the way round it.
    connect(this, &QLineEdit::textChanged, this, [this] { Limita(); });
    // What the user types or pastes keeps to the length; a longer stored text shown may only shrink.
    connect(this, &QLineEdit::textEdited, this, [this] {
        // With a length of 5 and a stored text of 7 characters, deleting one lowers the limit to
        // 6, so the deleted character cannot be typed again. Once the text is down to 5 the limit
        // stays at 5.
        if (lunghezza_ > 0) setMaxLength(std::max<int>(lunghezza_, int(text().size())));
    });
}

void CasellaNumero::Mostra(const QString& testo) {
    // The limit has to be raised before the text is set: setText cuts a text at the current
    // maximum length, and a long stored value would lose its end. A shorter text brings the limit
    // back to lunghezza_.
    if (lunghezza_ > 0) setMaxLength(std::max<int>(lunghezza_, int(testo.size())));
    // A stored value above the bound is shown as it stands: cut here, an OK that touched nothing would
    // store another value; the OK and the build refuse it with its name where its field cannot carry it.
    mostra_ = true;
    // textChanged is raised inside setText, so Limita runs while mostra_ is still set and leaves
    // the bound out.
    setText(testo);
    mostra_ = false;
}

// A plain setText on a CasellaNumero would run its bound on a stored value, so the dialogs show
// stored texts through here. Other widgets get the text through their "text" property; a null
// widget is passed over.
void MostraTesto(QWidget* casella, const QString& testo) {
    if (auto* c = qobject_cast<CasellaNumero*>(casella)) c->Mostra(testo);
    else if (casella) casella->setProperty("text", testo);
}

void CasellaNumero::Limita() {
    const std::string ora = text().toStdString();
    // With no bound, or while a stored text is being shown, the one change left is an empty text
    // becoming "0" where vuotoZero_ asks for it.
    const std::string nuovo = limite_ && !mostra_ ? LimitaTesto(ora, limite_(), vuotoZero_) : (vuotoZero_ && ora.empty() ? "0" : ora);
    // Setting the text raises textChanged and runs this method again from inside. The comparison
    // ends that: once the bounded text comes out as it went in, nothing more is set.
    if (nuovo != ora) setText(QString::fromStdString(nuovo));
}

void CasellaNumero::keyPressEvent(QKeyEvent* e) {
    // A refused letter is dropped here and, as the event stays accepted, does not travel on to the
    // dialog. Paste arrives as a control code and passes, so this filter does not keep pasted
    // letters out; the text is looked at again by Limita.
    if (!TastoCifra(e->text())) return;
    QLineEdit::keyPressEvent(e);
}

void CasellaNumero::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    comune::ui::SelezionaAlFuoco(this);
}

void CasellaNumero::focusOutEvent(QFocusEvent* e) {
    // The tidied text is set without mostra_, so if tidying changes it the bound applies to the
    // result. When it comes out the same, setText raises no signal, and a stored value above the
    // bound survives a mere visit to the box. With Uscita::Nessuna the text is left as typed.
    if (uscita_ == Uscita::Numero) setText(QString::fromStdString(UscitaNumero(text().toStdString())));
    else if (uscita_ == Uscita::Data) setText(QString::fromStdString(UscitaData(text().toStdString())));
    QLineEdit::focusOutEvent(e);
}

// The parent widget owns the control; w_ keeps a plain pointer beside it. Names have to be unique,
// since a second control under the same name would take the place of the first in w_, and the
// first could no longer be shown or read.
template <class W>
W* frmOpzioniPrg::Crea(const QString& nome, QWidget* genitore) {
    auto* w = new W(genitore);
    w->setObjectName(nome);
    w_[nome] = w;
    return w;
}

// An unknown name gives null, and C, K and L also give null for a control of another type. Most
// callers use the result at once, so a control that is renamed or changes type must be followed
// through every use of its name.
QWidget* frmOpzioniPrg::W(const QString& nome) const {
    auto i = w_.find(nome);
    return i == w_.end() ? nullptr : i->second;
}
QComboBox* frmOpzioniPrg::C(const QString& nome) const { return qobject_cast<QComboBox*>(W(nome)); }
QCheckBox* frmOpzioniPrg::K(const QString& nome) const { return qobject_cast<QCheckBox*>(W(nome)); }
QLineEdit* frmOpzioniPrg::L(const QString& nome) const { return qobject_cast<QLineEdit*>(W(nome)); }

frmOpzioniPrg::frmOpzioniPrg(DocumentoProgetto& documento, QWidget* parent) : QDialog(parent), documento_(documento) {
    setObjectName("frmOpzioniPrg");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The controls are built once, here, and hold no project values until ImpostaDatiOpzioniPrg
    // has run. Later openings refill the same controls.
    Costruisci();
}

CasellaNumero* frmOpzioniPrg::CreaNumero(const QString& nome, QWidget* g, int64_t limite, int lunghezza,
                                         CasellaNumero::Uscita u, bool vuotoZero) {
    // The bound is copied into the function and stays fixed for the life of the box. The box is
    // entered in w_ by hand, because Crea can pass a constructor nothing but the parent.
    auto* c = new CasellaNumero([limite] { return limite; }, lunghezza, u, vuotoZero, g);
    c->setObjectName(nome);
    c->setMaximumWidth(70);
    w_[nome] = c;
    return c;
}

CasellaNumero* frmOpzioniPrg::CreaData(const QString& nome, QWidget* g) {
    // The function reads cap_ at each check and not now: the boxes are built before cap_ is set,
    // and a later opening may bring a terminal with another last DATA index.
    auto* c = new CasellaNumero([this] { return int64_t(cap_.UltimoIndiceData); }, 0, CasellaNumero::Uscita::Data,
                                false, g);
    c->setObjectName(nome);
    c->setMaximumWidth(70);
    w_[nome] = c;
    return c;
}

QLabel* frmOpzioniPrg::CreaEtichetta(const QString& nome, const QString& testo, QWidget* g) {
    auto* l = Crea<QLabel>(nome, g);
    l->setText(testo);
    return l;
}

QCheckBox* frmOpzioniPrg::CreaCasella(const QString& nome, const QString& testo, QWidget* g) {
    auto* k = Crea<QCheckBox>(nome, g);
    k->setText(testo);
    return k;
}

QPushButton* frmOpzioniPrg::CreaOk(int i, QWidget* g) {
    // The name's beginning is what OkDellaScheda looks for, so it must stay the same for the OK
    // button of each page. The number only tells the buttons apart.
    auto* b = Crea<QPushButton>(NOpzioniPrg("cmdNuovoProgetto", i), g);
    b->setText("OK");
    connect(b, &QPushButton::clicked, this, &frmOpzioniPrg::Ok);
    return b;
}

void frmOpzioniPrg::Costruisci() {
    auto* radice = new QVBoxLayout(this);
    tab_ = new QTabWidget(this);
    tab_->setObjectName("TabProgetto");
    radice->addWidget(tab_);
    QWidget* pagine[4];
    for (int i = 0; i < 4; ++i) {
        pagine[i] = new QWidget(tab_);
        pagine[i]->setObjectName(NOpzioniPrg("fraProgetto", i));
        tab_->addTab(pagine[i], QString());
    }
    CostruisciGenerale(pagine[0]);
    CostruisciTimer(pagine[1]);
    CostruisciContatori(pagine[2]);
    CostruisciFiltri(pagine[3]);
    // Connected once the pages are built, since adding the first tab already changes the current
    // one while the pages hold no button yet.
    connect(tab_, &QTabWidget::currentChanged, this, [this] { OkDellaScheda(); });
}

// Makes Enter press the OK of the page in front. isVisibleTo asks whether the button would show if
// its page did, so the answer is right even while the dialog is still hidden, as it can be when
// ApplicaLayout calls this. With no such button the default is left as it was.
void frmOpzioniPrg::OkDellaScheda() {
    QWidget* pagina = tab_->currentWidget();
    for (QPushButton* b : pagina->findChildren<QPushButton*>())
        if (b->objectName().startsWith("cmdNuovoProgetto") && b->isVisibleTo(pagina)) {
            b->setDefault(true);
            return;
        }
}

void frmOpzioniPrg::CostruisciGenerale(QWidget* g) {
    auto* v = new QVBoxLayout(g);
    auto* alto = new QGridLayout;
    v->addLayout(alto);
    alto->addWidget(CreaEtichetta("lblInsegna_0", "Progetto", g), 0, 0);
    auto* nome = Crea<QLineEdit>("txtProgetto", g);
    alto->addWidget(nome, 0, 1);
    alto->addWidget(CreaEtichetta("lblInsegna_12", "Terminale", g), 0, 2);
    auto* modello = Crea<QComboBox>("cmbTerminale", g);
    // The terminal is shown here but not chosen: Mostra fills the list with the single model of
    // cap_.
    modello->setEnabled(false);
    alto->addWidget(modello, 0, 3);
    alto->addWidget(CreaEtichetta("lblInsegna_9", "Main COM", g), 0, 4);
    alto->addWidget(Crea<QComboBox>("cmbMainCom", g), 0, 5);
    CostruisciPorte(v, g);
    CostruisciInterruttori(v, g);
    CostruisciValori(v, g);

    auto* finestre = new QHBoxLayout;
    v->addLayout(finestre);
    // The first two buttons open the same window on different lists of variables; the third opens
    // the expansion inputs.
    const std::pair<const char*, std::function<void()>> aperture[] = {
        {"cmdVarExternal", [this] { ApriVarExternal(ListaEsterna::Esterne); }},
        {"cmdCanCfgVars", [this] { ApriVarExternal(ListaEsterna::Configurazione); }},
        {"cmdConfigExpa", [this] { ApriConfigInputs(); }}};
    for (const auto& [nomeFinestra, azione] : aperture) {
        auto* b = Crea<QPushButton>(nomeFinestra, g);
        // connect keeps its own copy of the function, so the handlers outlive this local table.
        connect(b, &QPushButton::clicked, this, azione);
        finestre->addWidget(b);
    }
    finestre->addStretch();

    auto* pipe = new QGridLayout;
    v->addLayout(pipe);
    pipe->addWidget(CreaEtichetta("lblPipe", "Pipe  Plc 0 -> 1 / Plc 0 <- 1: 0 Start, 1 Start, Num., Timer", g), 0, 0, 1, 4);
    // Words 0 to 3 belong to the direction 0 -> 1 and 4 to 7 to the way back, one row each:
    // txtPipe_5 lands in row 2, column 1. NomeCasella splits the numbers in the same way. An
    // emptied box becomes "0".
    for (int k = 0; k < 8; ++k)
        pipe->addWidget(CreaNumero(NOpzioniPrg("txtPipe", k), g, 65535, 5, CasellaNumero::Uscita::Nessuna, true), 1 + k / 4, k % 4);
    v->addWidget(CreaOk(0, g), 0, Qt::AlignRight);
    v->addStretch();
}

// One row per port: protocol, line settings, addresses, PLC area and count.
void frmOpzioniPrg::CostruisciPorte(QVBoxLayout* v, QWidget* g) {
    auto* porte = new QGridLayout;
    v->addLayout(porte);
    // The order of the heads is also a key: NomeCasella finds a column's caption by its number
    // here, so a head that is moved or added has to be followed there.
    const char* teste[] = {"Protocollo", "Baud", "Parità", "Bits", "Stop", "PLC Addr", "NU Addr", "PLC Area", "Nr Plc"};
    porte->addWidget(CreaEtichetta("lblInsegna_1", "Seriale", g), 0, 0);
    for (int k = 0; k < 9; ++k) porte->addWidget(CreaEtichetta(NOpzioniPrg("lblTesta", k), QString::fromUtf8(teste[k]), g), 0, k + 1);
    // The PLC area head gets a second name in w_, under which ApplicaLayout changes its text. Both
    // names lead to the same label, whose object name stays lblTesta_7.
    w_["lblInsegna_11"] = W(NOpzioniPrg("lblTesta", 7));
    for (int n = 0; n < kRighePorta; ++n) {
        porte->addWidget(CreaEtichetta(NOpzioniPrg("lblCom", n), "Com " + QString::number(n), g), n + 1, 0);
        // Column 0 holds the port's label, so the control under head k goes to column k + 1: the
        // PLC area, head 7, lands in column 8. The names in the list have to keep the order of the
        // heads.
        int col = 1;
        for (const char* nomeLista : {"cmbProtocollo", "cmbBaud", "cmbParita", "cmbBits", "cmbStops",
                                      "cmbIndirizzoPlc", "cmbIndirizzoTerminale"})
            porte->addWidget(Crea<QComboBox>(NOpzioniPrg(nomeLista, n), g), n + 1, col++);
        porte->addWidget(CreaNumero(NOpzioniPrg("TxtPlcArea", n), g, 65535, 5, CasellaNumero::Uscita::Nessuna, true), n + 1, col++);
        // Here it is the length that limits typing, to 9999, far below the bound passed. The cast
        // comes before the shift because 1 << 40 does not fit an int.
        porte->addWidget(CreaNumero(NOpzioniPrg("TxtNrPlc", n), g, int64_t(1) << 40, 4, CasellaNumero::Uscita::Nessuna, true),
                         n + 1, col++);
        // Filling the rows does not set this off: RiempiCombo blocks the list's signals, and
        // CambioProtocollo returns while loading.
        connect(C(NOpzioniPrg("cmbProtocollo", n)), qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this, n](int) { CambioProtocollo(n); });
    }
}

// The project's switches, six to a row, and the rules that tie some of them together.
void frmOpzioniPrg::CostruisciInterruttori(QVBoxLayout* v, QWidget* g) {
    auto* sw = new QGridLayout;
    v->addLayout(sw);
    struct Sw { const char* nome; const char* testo; };
    const Sw interruttori[] = {
        {"chkMultiPort", "Multi Port"}, {"chkPipeline", "Pipeline"}, {"chkPipeHex", "Pipe HEX"},
        {"chkMultiPlc", "Multi PLC"}, {"chkLocal", "Local"}, {"chkBeeper", "Beeper"}, {"chkBeepAll", "Beep Alr."},
        {"chkClock", "Clock"}, {"chkNumKey", "NumKey"}, {"chkDisplayRemoto", "Display REMOTO"}, {"chkDac", "DAC"},
        {"chkShowVersion", "Show Vers"}, {"chkBackgroundAlarm", "Backg. Alr"}, {"chkStoryAlr", "Alarms History"},
        {"chkTimePID", "Time PID = 1/100 sec."}, {"chkMotorePasso_0", "Ena Motor 0"},
        {"chkMotorePasso_1", "Ena Motor 1"}, {"chkENAPWM", "ENA PWM"}, {"chkAd7730Polar", "Polar AD"},
        {"chkWRMode", "WR = 06"}, {"chkLedAlarm", "LED Alarm"},
    };
    // A switch marks nothing by itself, nor do the timer and counter pairs: their values reach the
    // project only through OK, which marks it modified when it changed something. Marked at each
    // click (and at each value the opening sets), a dialog closed without OK, or only looked at,
    // asked to save a project that was as its file holds it.
    int i = 0;
    for (const Sw& s : interruttori) {
        // The running number gives the place: chkClock, number 7, goes to row 1, column 1. A
        // switch put in the middle of the table moves those after it.
        sw->addWidget(CreaCasella(s.nome, s.testo, g), i / 6, i % 6);
        ++i;
    }
    // The controls are read first, so that VisualizzaMultiPorte works on the values now on screen
    // and not on those of the opening. It leaves in stato_ which parts of each row show, and
    // MostraRiga carries that to the controls. While loading, Mostra does this work itself.
    connect(K("chkMultiPort"), &QCheckBox::toggled, this, [this](bool on) {
        if (caricamento_) return;
        Leggi();
        VisualizzaMultiPorte(stato_, cap_, on);
        for (int n = 0; n < kRighePorta; ++n) MostraRiga(n);
    });
    // There is no test of caricamento_ here, since the pipe boxes have to follow the switch during
    // loading too. toggled comes only on a change, so ApplicaLayout sets the same visibility once
    // more.
    connect(K("chkPipeline"), &QCheckBox::toggled, this, [this](bool on) {
        for (int k = 0; k < 8; ++k) W(NOpzioniPrg("txtPipe", k))->setVisible(on);
        W("lblPipe")->setVisible(on);
    });
    // Stepper motors and PWM exclude each other.
    connect(K("chkENAPWM"), &QCheckBox::toggled, this, [this](bool on) {
        // PWM switched on clears both motors and locks them; switched off it unlocks them but does
        // not bring back what was checked before.
        for (int k = 0; k < 2; ++k) {
            if (on) K(NOpzioniPrg("chkMotorePasso", k))->setChecked(false);
            K(NOpzioniPrg("chkMotorePasso", k))->setEnabled(!on);
        }
    });
    for (int k = 0; k < 2; ++k)
        connect(K(NOpzioniPrg("chkMotorePasso", k)), &QCheckBox::toggled, this, [this] {
            // Both motors are looked at, whichever was clicked: switching one off must not unlock
            // PWM while the other is still on.
            const bool motore = K("chkMotorePasso_0")->isChecked() || K("chkMotorePasso_1")->isChecked();
            if (motore) K("chkENAPWM")->setChecked(false);
            K("chkENAPWM")->setEnabled(!motore);
        });
}

// The values, four label and field pairs to a row.
void frmOpzioniPrg::CostruisciValori(QVBoxLayout* v, QWidget* g) {
    auto* val = new QGridLayout;
    v->addLayout(val);
    int r = 0, c = 0;
    // Each call takes two columns and the row is full at 8, so the fifth pair, the starting page,
    // opens row 1. The place follows from the order of the calls alone.
    auto metti = [&](QWidget* etich, QWidget* campo) {
        val->addWidget(etich, r, c);
        val->addWidget(campo, r, c + 1);
        if ((c += 2) >= 8) c = 0, ++r;
    };
    metti(CreaEtichetta("lblInsegna_33", "Modem", g), Crea<QComboBox>("cmbModem", g));
    metti(CreaEtichetta("lblInsegna_29", "T. Ciclo (msec.)", g), Crea<QComboBox>("cmbTCiclo", g));
    metti(CreaEtichetta("lblInsegna_27", "Espansioni :", g), Crea<QComboBox>("cmbEspansioni", g));
    metti(CreaEtichetta("lblInsegna_31", "Programmazione", g), CreaEtichetta("lblInsegna_30", "", g));
    metti(CreaEtichetta("lblInsegna_15", "Pag.Iniziale", g), Crea<QComboBox>("cmbPaginaIniziale", g));
    metti(CreaEtichetta("lblInsegna_16", "Ini. Delay (msec.)", g), CreaNumero("txtIniDelay", g, 65535, 5));
    metti(CreaEtichetta("lblInsegna_24", "Set Caratteri", g), Crea<QComboBox>("cmbSetChar", g));
    metti(CreaEtichetta("lblInsegna_14", "All. Scroll (sec.)", g), Crea<QComboBox>("cmbAllSCroll", g));
    metti(CreaEtichetta("lblInsegna_21", "Com Delay (msec.)", g), CreaNumero("txtComDelay", g, 255, 3));
    metti(CreaEtichetta("lblInsegna_18", "Time PWD (sec.)", g), CreaNumero("txtTimePWD", g, 65535, 5));
    // The length of 3 is the tighter limit here: typing stops at 999, well under the bound of
    // 65535.
    metti(CreaEtichetta("lblInsegna_46", "RxDelay485 (msec.)", g), CreaNumero("txtRXDelay485", g, 65535, 3));
    metti(CreaEtichetta("lblInsegna_47", " Local Alarm Addr.", g), CreaNumero("txtLocalAlarmAddr", g, 65535, 5));
    metti(CreaEtichetta("lblIniDataEnable_0", TestoOpzioniPrg(9974) + " DATA.", g), CreaData("txtIniDataEnable", g));
    metti(CreaEtichetta("lblFinDataEnable_0", TestoOpzioniPrg(9975) + " DATA.", g), CreaData("txtFinDataEnable", g));
    // The CAN line, under the same heads as the serial lines.
    auto* can = new QGridLayout;
    v->addLayout(can);
    const char* teste[] = {"Seriale", "Protocollo", "Baud"};
    // The heads take the names lblInsegna_40 to lblInsegna_42, under which ApplicaLayout shows or
    // hides them with the CAN line.
    for (int k = 0; k < 3; ++k) can->addWidget(CreaEtichetta(NOpzioniPrg("lblInsegna", 40 + k), teste[k], g), 0, k);
    can->addWidget(CreaEtichetta("lblComCan", "CAN", g), 1, 0);
    can->addWidget(Crea<QComboBox>("cmbProtoCan", g), 1, 1);
    can->addWidget(Crea<QComboBox>("cmbBaudCan", g), 1, 2);
    can->setColumnStretch(3, 1);
    connect(C("cmbEspansioni"), qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int n) {
        // The expansion lists follow the count at once; the count itself, stored by OK, marks the
        // project modified, the lists that follow it do not. They follow it from the lists as the
        // dialog found them (or the expansion window confirmed them): a count taken back gives back
        // the expansions it dropped on the way.
        if (caricamento_ || n < 0) return;
        // Each choice starts again from espansioniPrima_ and not from the lists the last choice
        // left. With 4 expansions at the opening, choosing 2 and then 4 cuts the original once and
        // then keeps it whole, so numbers 3 and 4 return as configured. The position in the list
        // is the count itself.
        documento_.Allinea([this, n](ModelloProgetto& p) {
            p.Plc.Domotica = espansioniPrima_;
            DimensionaEspansioni(p.Plc.Domotica, n);
        });
        // Tells RipristinaEspansioni that the document's lists differ from the kept ones and have
        // to go back if the dialog is cancelled.
        espansioniCambiate_ = true;
    });
}

// Timers page: network frame, the check-box pairs, or the CAN choosers.
void frmOpzioniPrg::CostruisciTimer(QWidget* g) {
    // The page holds both forms, the check-box pairs and the CAN choosers; ApplicaLayout shows one
    // of the two frames. Both exist for any terminal, so Mostra and Leggi need not ask which one
    // is in use.
    auto* v = new QVBoxLayout(g);
    auto* remoto = Crea<QGroupBox>("frmRemoto", g);
    remoto->setTitle("Invio Programma da REMOTO");
    auto* rl = new QGridLayout(remoto);
    rl->addWidget(CreaEtichetta("lblInsegna_10", "Indirizzo IP", remoto), 0, 0);
    // Address parts up to 255 and the port up to 65535: larger values cannot be sent to the terminal.
    for (int k = 0; k < 4; ++k) rl->addWidget(CreaNumero(NOpzioniPrg("txtIPAddr", k), remoto, 255, 3), 0, k + 1);
    rl->addWidget(CreaEtichetta("lblInsegna_13", "Porta", remoto), 0, 5);
    rl->addWidget(CreaNumero("txtIPAddr_4", remoto, 65535, 5), 0, 6);
    v->addWidget(remoto);
    auto* no = Crea<QGroupBox>("frmNOCan_1", g);
    no->setTitle("Timers");
    auto* nl = new QGridLayout(no);
    nl->addWidget(CreaEtichetta("lblInsegna_28", "Impostare il valore dei timers :", no), 0, 0, 1, 12);
    for (int t = 0; t < kCoppieTimer; ++t) {
        // Eight timers go down each group of three columns, the label and its two boxes: timer 10
        // stands in row 3, column 3.
        const int riga = 1 + t % 8, col = (t / 8) * 3;
        nl->addWidget(CreaEtichetta(NOpzioniPrg("lblTimer", t), "Timer " + Due(t) + " =", no), riga, col);
        for (int k = 0; k < 2; ++k) {
            auto* b = CreaCasella(NOpzioniPrg("chkTimer", 2 * t + k), k == 0 ? "Dis." : "Ecc.", no);
            nl->addWidget(b, riga, col + 1 + k);
            // The two boxes of a pair work as one choice: an even number's partner is the next, an
            // odd number's the one before, so clicking 7 sets 6 to the opposite. clicked comes
            // from the user only; with toggled, each box would answer the other's change.
            connect(b, &QCheckBox::clicked, this, [this, i = 2 * t + k](bool on) {
                K(NOpzioniPrg("chkTimer", i % 2 == 0 ? i + 1 : i - 1))->setChecked(!on);
            });
        }
    }
    nl->addWidget(CreaEtichetta("lblDis", TestoOpzioniPrg(419), no), 9, 0, 1, 12);
    nl->addWidget(CreaEtichetta("lblEcc", TestoOpzioniPrg(420), no), 10, 0, 1, 12);
    nl->addWidget(CreaEtichetta("lblInsegna_36", TestoOpzioniPrg(779), no), 11, 0, 1, 12);
    v->addWidget(no);
    auto* si = Crea<QGroupBox>("frmSICan_1", g);
    si->setTitle("Timers - Contatori - Filtri d' Ingresso");
    auto* sl = new QGridLayout(si);
    int riga = 0;
    for (const char* nome : {"cmbSetTimer", "cmbSetCounter", "cmbSetFilter"}) {
        // riga goes 0, 2, 4, which names the labels lblInsegna_37 to lblInsegna_39. They are built
        // empty and get their captions from ChangeLangOpzioniPrg.
        sl->addWidget(CreaEtichetta(NOpzioniPrg("lblInsegna", 37 + riga / 2), QString(), si), riga, 0, 1, 2);
        for (int k = 0; k < 2; ++k) sl->addWidget(Crea<QComboBox>(NOpzioniPrg(nome, k), si), riga + 1, k);
        riga += 2;
    }
    // The last argument is what separates a stored value from its position in the list: timers and
    // counters store the position, filters start at 1.
    CollegaSceltaCan("cmbSetTimer", &StatoOpzioni::timers, 0);
    CollegaSceltaCan("cmbSetCounter", &StatoOpzioni::counters, 0);
    CollegaSceltaCan("cmbSetFilter", &StatoOpzioni::filtriCan, 1);
    v->addWidget(si);
    // The terminal's picture, beside the page's OK.
    auto* basso = new QHBoxLayout;
    v->addLayout(basso);
    auto* immagine = Crea<QLabel>("imgTerminale_0", g);
    // The size is fixed because Mostra asks for the picture at the label's size: 120 by 92 pixels.
    immagine->setFixedSize(1800 / kTwipPerPixel, 1380 / kTwipPerPixel);
    basso->addWidget(immagine, 0, Qt::AlignLeft | Qt::AlignBottom);
    basso->addStretch();
    basso->addWidget(CreaOk(1, g), 0, Qt::AlignBottom);
    v->addStretch();
}

// A CAN chooser pair: the first list picks the entry, the second shows and sets its value.
void frmOpzioniPrg::CollegaSceltaCan(const char* nome, std::vector<int16_t> StatoOpzioni::*lista, int delta) {
    QComboBox* scelta = C(NOpzioniPrg(nome, 0));
    QComboBox* valore = C(NOpzioniPrg(nome, 1));
    connect(scelta, qOverload<int>(&QComboBox::currentIndexChanged), this, [=, this](int i) {
        auto& a = stato_.*lista;
        // No entry is picked while the list is cleared or set to -1, and a position past the
        // vector has no value to show.
        if (i < 0 || size_t(i) >= a.size()) return;
        const bool filtro = delta == 1;
        // A filter above the last value (a received project's byte) is lowered to it as it is shown.
        if (filtro && a[size_t(i)] > 16) a[size_t(i)] = 16;
        // A filter below 1 shows, and so stores, the first value; a mode the list cannot show (-1, 2)
        // shows no entry and is kept until one is chosen.
        const int k = a[size_t(i)] - delta;
        // A filter of 5 selects position 4, a timer mode of 1 position 1. The selection runs the
        // handler below, which writes the value shown back to the same entry.
        valore->setCurrentIndex(k < 0 && filtro ? 0 : (k >= 0 && k < valore->count() ? k : -1));
    });
    connect(valore, qOverload<int>(&QComboBox::currentIndexChanged), this, [=, this](int v) {
        auto& a = stato_.*lista;
        const int i = scelta->currentIndex();
        // A value of -1 means that the list shows no entry, and leaves the stored mode as it is.
        // During loading the lists are being filled, and their first entry becoming current is no
        // choice of the user.
        if (v < 0 || i < 0 || size_t(i) >= a.size() || caricamento_) return;
        a[size_t(i)] = int16_t(v + delta);
    });
}

// Counters page, or the CAN timers of the external variables.
void frmOpzioniPrg::CostruisciContatori(QWidget* g) {
    auto* v = new QVBoxLayout(g);
    auto* no = Crea<QGroupBox>("frmNOCan_2", g);
    no->setTitle("Contatori");
    auto* nl = new QGridLayout(no);
    nl->addWidget(CreaEtichetta("lblInsegna_32", "Impostare la modalitá di conteggio dei Contatori :", no), 0, 0, 1, 12);
    for (int k = 0; k < 32; ++k) {
        // The places are worked out as for the timers: counter 17 stands in row 2, column 6.
        const int riga = 1 + k % 8, col = (k / 8) * 3;
        nl->addWidget(CreaEtichetta(NOpzioniPrg("lblCnt", k), "CNT " + Due(k) + " =", no), riga, col);
        for (int j = 0; j < 2; ++j) {
            auto* b = CreaCasella(NOpzioniPrg("chkCnt", 2 * k + j), j == 0 ? "INC" : "DEC", no);
            nl->addWidget(b, riga, col + 1 + j);
            // Paired like the timer boxes, INC on the even number and DEC on the odd one. Leggi
            // reads the even box alone, so the two must stay opposite.
            connect(b, &QCheckBox::clicked, this, [this, i = 2 * k + j](bool on) {
                K(NOpzioniPrg("chkCnt", i % 2 == 0 ? i + 1 : i - 1))->setChecked(!on);
            });
        }
    }
    nl->addWidget(CreaEtichetta("lblInc", TestoOpzioniPrg(648), no), 9, 0, 1, 12);
    nl->addWidget(CreaEtichetta("lblDec", TestoOpzioniPrg(647), no), 10, 0, 1, 12);
    v->addWidget(no);
    auto* si = Crea<QGroupBox>("frmSICan_2", g);
    si->setTitle("Var.Esterne");
    auto* sv = new QHBoxLayout(si);
    // This editor works on the document itself and not on stato_. Mostra gives it its
    // surroundings, and Ok asks it about unsaved edits, both for a CAN terminal with a PLC only.
    editorVar_ = new EditorVarEsterne(documento_, si);
    sv->addWidget(editorVar_, 1);
    auto* sl = new QGridLayout;
    sv->addLayout(sl);
    for (int k = 0; k < 7; ++k) {
        // Rows 0 to 5 are the COM ports and row 6 is the CAN line, in the order in which
        // CaselleTesto ties the boxes to the project.
        sl->addWidget(CreaEtichetta(NOpzioniPrg("lblTimerVarExt", k),
                                    k < 6 ? "Timer Var Ext COM " + QString::number(k) + " :" : "Timer Var Ext CAN 0 :", si),
                      k, 0);
        sl->addWidget(CreaNumero(NOpzioniPrg("txtTimerVarExt", k), si, 65535, 5), k, 1);
    }
    sl->setRowStretch(7, 1);
    v->addWidget(si);
    v->addWidget(CreaOk(4, g), 0, Qt::AlignRight);
    v->addStretch();
}

// Input filters page, or the CAN parameters.
void frmOpzioniPrg::CostruisciFiltri(QWidget* g) {
    auto* v = new QVBoxLayout(g);
    auto* no = Crea<QGroupBox>("frmNOCan_3", g);
    no->setTitle("Filtri d' Ingresso");
    auto* nl = new QGridLayout(no);
    nl->addWidget(CreaEtichetta("lblInsegna_26", "Selezionare il valore dei Filtri d'ingresso :", no), 0, 0, 1, 6);
    for (int i = 0; i < kRigheFiltri; ++i) {
        const int riga = 1 + i % 8, col = (i / 8) * 2;
        nl->addWidget(CreaEtichetta(NOpzioniPrg("lblInput", i), "INP_" + Due(i), no), riga, col);
        auto* c = Crea<QComboBox>(NOpzioniPrg("cmbFiltri", i), no);
        // The entries are 1 to 16, so a filter's position is its value less one: Mostra subtracts
        // 1 and Leggi adds it.
        for (int f = 1; f <= 16; ++f) c->addItem(QString::number(f));
        nl->addWidget(c, riga, col + 1);
    }
    v->addWidget(no);
    auto* si = Crea<QGroupBox>("frmSICan_3", g);
    si->setTitle("Nodi - Parametri CAN/COM");
    auto* sv = new QHBoxLayout(si);
    // Like the variables' editor, it holds the document, and its edits do not pass through Leggi.
    editorNodi_ = new EditorNodi(documento_, si);
    sv->addWidget(editorNodi_, 1);
    auto* sl = new QGridLayout;
    sv->addLayout(sl);
    sl->addWidget(CreaEtichetta("lblGeneralParam", "Parametri Generali", si), 0, 0, 1, 2);
    // Each value with its caption and its unit.
    struct P { const char* nome; const char* testo; const char* unita; };
    const P param[] = {{"GuardTime", "CAN Guard Time", "msec"},        {"LifeTime", "CAN Life Time", "Factor"},
                       {"SyncNum", "CAN Sync Num", "Factor"},          {"UpdateOut", "CAN Time Update Out", "µsec"},
                       {"TMoni", "CAN Time Monitor", "decimi >= 2"},   {"CanTRecover", "CAN Time Recovery", "decimi"},
                       {"ComTRecover", "COM Time Recovery", "decimi"}};
    int k = 1;
    for (const P& p : param) {
        // One key makes three names: GuardTime gives lblGuardTime_0 for the caption, txtGuardTime
        // for the box and lblGuardTime_1 for the unit. CaselleTesto and ChangeLangOpzioniPrg rely
        // on these forms. The row number moves on in the last of the three calls.
        sl->addWidget(CreaEtichetta(NOpzioniPrg(QString("lbl") + p.nome, 0), p.testo, si), k, 0);
        sl->addWidget(CreaNumero(QString("txt") + p.nome, si, 65535, 5), k, 1);
        sl->addWidget(CreaEtichetta(NOpzioniPrg(QString("lbl") + p.nome, 1), QString::fromUtf8(p.unita), si), k++, 2);
    }
    sl->setRowStretch(k, 1);
    v->addWidget(si);
    v->addWidget(CreaOk(2, g), 0, Qt::AlignRight);
    v->addStretch();
}

void frmOpzioniPrg::RiempiCombo(QComboBox* c, const ListaScelta& l) {
    // Clearing a list and adding its first entry both change the current index. Unblocked, each
    // refill would look like a choice of the user and, for a protocol, would load the line's
    // values again.
    const QSignalBlocker blocco(c);
    c->clear();
    for (const std::string& v : l.voci) c->addItem(DaByte(v));
    c->setCurrentIndex(l.selezione);
}

void frmOpzioniPrg::ImpostaDatiOpzioniPrg(const CapacitaOpzioni& c, LettoreConfigurazione cfg,
                                          const std::string& testoCfg) {
    // The order matters from here on: CaricaStato needs the capabilities and the configuration
    // reader, the layout needs the number of main ports and the programming mode found in stato_,
    // and Mostra needs them all.
    cap_ = c;
    cfg_ = std::move(cfg);
    // The CAN speeds come from the configuration file: an empty one is reported, the list left as it was.
    if (cap_.Can() && testoCfg.empty()) comune::MessaggioRisorsa(512, 0, platform::Stile::Critical);
    stato_ = CaricaStato(documento_.Modello(), cap_, cfg_, testoCfg, comune::OffsetLingua());
    // The lists as the project holds them now, kept for the whole opening: the base for each new
    // count and what a cancel gives back.
    espansioniPrima_ = documento_.Modello().Plc.Domotica;
    espansioniCambiate_ = false;
    layout_ = CalcolaLayout(cap_, int(stato_.mainCom.voci.size()), stato_.dati.Programmazione, comune::OffsetLingua());
    // Every opening starts unconfirmed; Ok sets this, reject and closeEvent clear it.
    confermate_ = false;
    Mostra();
}

// Needs an earlier ImpostaDatiOpzioniPrg, as it works with cap_ and cfg_. The controls are read
// first, so that the preset is laid over what the dialog shows. The namespace is written out
// because the bare name would find this method. The port switch is set after Mostra, whose layout
// step also enables or disables it.
void frmOpzioniPrg::PresetNuovoProgetto() {
    Leggi();
    progetto::PresetNuovoProgetto(stato_, cap_, cfg_);
    VisualizzaMultiPorte(stato_, cap_, stato_.dati.MultiPort != 0);
    Mostra();
    // A PLC project always offers all its ports.
    K("chkMultiPort")->setEnabled(!cap_.Plc());
}

// The lists that follow from a line's protocol.
void frmOpzioniPrg::RiempiValoriProtocollo(int n, const RigaPorta& r) {
    // The protocol list itself is left out: CambioProtocollo calls this in answer to that list's
    // own change.
    RiempiCombo(C(NOpzioniPrg("cmbBaud", n)), r.baud);
    RiempiCombo(C(NOpzioniPrg("cmbParita", n)), r.parita);
    RiempiCombo(C(NOpzioniPrg("cmbBits", n)), r.bits);
    RiempiCombo(C(NOpzioniPrg("cmbStops", n)), r.stops);
    RiempiCombo(C(NOpzioniPrg("cmbIndirizzoPlc", n)), r.indPlc);
    RiempiCombo(C(NOpzioniPrg("cmbIndirizzoTerminale", n)), r.indTerminale);
}

void frmOpzioniPrg::MostraRiga(int n) {
    const RigaPorta& r = stato_.porte[size_t(n)];
    // The label of Com 0 stays even when its row shows no protocol. The rest of the row goes by
    // three separate flags: line settings, PLC area, and addresses with the PLC count.
    W(NOpzioniPrg("lblCom", n))->setVisible(r.visibile || n == 0);
    W(NOpzioniPrg("cmbProtocollo", n))->setVisible(r.visibile);
    for (const char* nome : {"cmbBaud", "cmbParita", "cmbBits", "cmbStops"}) W(NOpzioniPrg(nome, n))->setVisible(r.parametri);
    W(NOpzioniPrg("TxtPlcArea", n))->setVisible(r.plcAreaVisibile);
    for (const char* nome : {"cmbIndirizzoPlc", "cmbIndirizzoTerminale", "TxtNrPlc"}) W(NOpzioniPrg(nome, n))->setVisible(r.indirizzi);
}

void frmOpzioniPrg::Mostra() {
    // Up to the point where this is cleared again, changes in the controls come from loading, and
    // handlers that test it must not read half-filled controls back into stato_.
    caricamento_ = true;
    const DatiProgetto& d = stato_.dati;
    setWindowTitle(TestoOpzioniPrg(413));
    L("txtProgetto")->setText(DaByte(d.NomeProgetto));
    {
        QComboBox* m = C("cmbTerminale");
        m->clear();
        std::string nome = cap_.LineaModello();
        // A line "Model=ABC" is shown as "ABC": the six characters of the key are cut only when it
        // is there. The same name picks the picture.
        if (comune::IniziaCon(nome, "Model=")) nome.erase(0, 6);
        m->addItem(DaByte(nome));
        auto* immagine = qobject_cast<QLabel*>(W("imgTerminale_0"));
        immagine->setPixmap(catalogo::ui::ImmagineModello(nome, immagine->size()));
    }
    RiempiCombo(C("cmbMainCom"), stato_.mainCom);
    for (int n = 0; n < kRighePorta; ++n) {
        const RigaPorta& r = stato_.porte[size_t(n)];
        RiempiCombo(C(NOpzioniPrg("cmbProtocollo", n)), r.protocollo);
        RiempiValoriProtocollo(n, r);
        // Stored texts go through MostraTesto, so one above its box's bound shows as it stands. Ok
        // can then refuse it by name instead of storing a value cut on the way in.
        MostraTesto(L(NOpzioniPrg("TxtPlcArea", n)), DaByte(r.plcArea));
        MostraTesto(L(NOpzioniPrg("TxtNrPlc", n)), DaByte(r.nrPlc));
        MostraRiga(n);
    }
    struct Flag { const char* nome; int16_t valore; };
    for (const Flag& f : {Flag{"chkMultiPort", d.MultiPort}, {"chkMultiPlc", d.MultiPlc}, {"chkBeeper", d.Beeper},
                          {"chkBeepAll", d.BeepAlarm}, {"chkLocal", d.LocalHandShake}, {"chkClock", d.Clock},
                          {"chkNumKey", d.NumKey}, {"chkPipeline", d.Pipeline}, {"chkDisplayRemoto", d.DisplayRemoto},
                          {"chkWRMode", d.ModBusWriteMode}, {"chkPipeHex", d.PipeHex}, {"chkShowVersion", d.ShowVersion},
                          {"chkBackgroundAlarm", d.BackgroundAlarm}, {"chkStoryAlr", d.StoricoAllarmi},
                          {"chkTimePID", d.TimePID}, {"chkAd7730Polar", d.AD7730_Polar}, {"chkLedAlarm", d.LedAlarm}})
        K(f.nome)->setChecked(f.valore != 0);
    K("chkDac")->setChecked(stato_.dac);
    // These three are kept as texts, and just "1" counts as on; an empty text shows as off.
    // Setting them runs the handlers that tie the motors to PWM, which do not wait for the loading
    // to end.
    K("chkMotorePasso_0")->setChecked(d.EnaMotorePasso0 == "1");
    K("chkMotorePasso_1")->setChecked(d.EnaMotorePasso1 == "1");
    K("chkENAPWM")->setChecked(d.EnaPWM == "1");
    for (const auto& [nome, valore] : CaselleTesto(stato_.dati)) MostraTesto(L(nome), DaByte(*valore));
    // On a PLC terminal the stored address is covered by "0", which the next Leggi takes into
    // stato_.
    if (cap_.Plc()) L("txtLocalAlarmAddr")->setText("0");
    RiempiCombo(C("cmbModem"), stato_.modem);
    RiempiCombo(C("cmbTCiclo"), stato_.tCiclo);
    RiempiCombo(C("cmbSetChar"), stato_.setChar);
    // The character set by its name in the interface language; the choice is kept by position.
    if (QComboBox* set = C("cmbSetChar"); set && set->count() > 1) set->setItemText(1, TestoOpzioniPrg(359).remove('&'));
    RiempiCombo(C("cmbPaginaIniziale"), stato_.paginaIniziale);
    RiempiCombo(C("cmbAllSCroll"), stato_.allScroll);
    RiempiCombo(C("cmbEspansioni"), stato_.espansioni);
    RiempiCombo(C("cmbProtoCan"), stato_.protoCan);
    RiempiCombo(C("cmbBaudCan"), stato_.baudCan);
    C("cmbSetChar")->setEnabled(!(cap_.profilo.Colori() || cap_.Arm()));
    // Timers, counters and filters.
    for (int t = 0; t < kCoppieTimer; ++t) {
        // One flag fills both boxes of the pair. The program's setChecked raises no clicked, so
        // the pair's own handler stays out of it.
        K(NOpzioniPrg("chkTimer", 2 * t))->setChecked(stato_.timerDis[size_t(t)]);
        K(NOpzioniPrg("chkTimer", 2 * t + 1))->setChecked(!stato_.timerDis[size_t(t)]);
    }
    // The vector may be shorter than the 32 pairs the page has, or longer; both ends are kept to,
    // here and in Leggi.
    for (size_t k = 0; k < stato_.contatoreInc.size() && k < 32; ++k) {
        K(NOpzioniPrg("chkCnt", int(2 * k)))->setChecked(stato_.contatoreInc[k]);
        K(NOpzioniPrg("chkCnt", int(2 * k + 1)))->setChecked(!stato_.contatoreInc[k]);
    }
    for (int i = 0; i < kRigheFiltri; ++i) {
        // A box for an input outside the terminal's range is hidden and its selection left alone.
        // Inside the range, a stored filter of 16 selects position 15.
        const bool mostra = i >= stato_.primoIngresso && i <= stato_.ultimoIngresso;
        W(NOpzioniPrg("lblInput", i))->setVisible(mostra);
        W(NOpzioniPrg("cmbFiltri", i))->setVisible(mostra);
        if (mostra) C(NOpzioniPrg("cmbFiltri", i))->setCurrentIndex(stato_.filtri[size_t(i)] - 1);
    }
    const catalogo::PrefissiAree pref = catalogo::CalcolaPrefissiAree(cap_.Interpretato());
    auto scelte = [this](const char* nome, const std::string& prefisso, const std::string& lista, size_t n,
                         std::initializer_list<QString> valori) {
        QComboBox* s = C(NOpzioniPrg(nome, 0));
        QComboBox* v = C(NOpzioniPrg(nome, 1));
        // Both lists are filled unheard. The values go in before the early return, so for a
        // terminal with no such area only the list of entries stays empty.
        const QSignalBlocker b1(s), b2(v);
        s->clear();
        v->clear();
        for (const QString& t : valori) v->addItem(t);
        if (comune::Maiuscolo(lista) == "NONE" || lista.empty()) return;
        const comune::Estremi e = comune::LeggiEstremi(lista, 5);
        // The range comes from the terminal's capabilities but stops at the number of values the
        // state holds, so that no entry is offered without a value behind it.
        for (int k = e.inferiore; k <= e.superiore && size_t(k) < n; ++k)
            s->addItem(DaByte(prefisso) + Due(k));
    };
    scelte("cmbSetTimer", pref.Timer, cap_.Timers, stato_.timers.size(), {TestoOpzioniPrg(796), TestoOpzioniPrg(795)});
    scelte("cmbSetCounter", pref.Counter, cap_.Counters, stato_.counters.size(), {TestoOpzioniPrg(798), TestoOpzioniPrg(797)});
    QStringList filtri;
    for (int f = 1; f <= 16; ++f) filtri << QString::number(f);
    scelte("cmbSetFilter", pref.Inp, cap_.Inputs, stato_.filtriCan.size(), {});
    // Signals are on here and the first of these entries becomes the current one; caricamento_,
    // still set, keeps the handler from storing it as a filter.
    C("cmbSetFilter_1")->addItems(filtri);
    caricamento_ = false;
    // The lists were filled with signals blocked, so entry 0 is current but its value has not been
    // shown. Choosing 0 again would raise nothing; going through -1 makes it a change. This has to
    // come after caricamento_ is cleared, or a corrected filter would not be stored.
    for (const char* nome : {"cmbSetTimer_0", "cmbSetCounter_0", "cmbSetFilter_0"}) {
        C(nome)->setCurrentIndex(-1);
        C(nome)->setCurrentIndex(C(nome)->count() ? 0 : -1);
    }
    ApplicaLayout();
    // Ok asks these two editors about unsaved edits under the same condition, so the two tests
    // have to change together.
    if (cap_.Can() && cap_.Plc()) {
        editorVar_->Imposta(Ambiente(ListaEsterna::Esterne, false));
        editorNodi_->Imposta(true, catalogo::CalcolaPrefissiAree(cap_.Interpretato()).Data, cap_.UltimoIndiceData);
    }
    // Comes after the layout, so that captions in the interface language have the last word before
    // the window is measured.
    ChangeLangOpzioniPrg();
    // The captions in the interface language can be longer than the layout was sized for: the
    // window widens so that none is cut, on screen or on the printed sheet.
    resize(size().expandedTo(minimumSizeHint()));
}

void frmOpzioniPrg::ApplicaLayout() {
    const LayoutOpzioni& l = layout_;
    tab_->tabBar()->setVisible(l.schede);
    for (int i = 0; i < 4; ++i) {
        tab_->setTabText(i, QString::fromStdString(l.titoliSchede[size_t(i)]));
        tab_->setTabToolTip(i, QString::fromStdString(l.titoliSchede[size_t(i)]));
    }
    W("cmdVarExternal")->setVisible(l.varExternal);
    W("cmdCanCfgVars")->setVisible(l.canCfgVars);
    W("cmdConfigExpa")->setVisible(l.configExpa);
    // Page 0 stays, since it is the whole dialog on a terminal without tabs; the other three come
    // and go together.
    for (int i = 1; i < 4; ++i) tab_->setTabVisible(i, l.schede);
    tab_->setCurrentIndex(0);
    // The tabs' width is the tab bar's own sheet, set again only when the tabs differ from the last
    // opening's (width, titles, tabs shown). At every opening the tab widget and its pages are told
    // of a style change as a sheet of the whole widget would tell them, without its repolish of
    // every field (most of an opening's time): the widget fits the bar to its tabs and the lists
    // measure what they hold now, so each opening lays out and draws as the first, whatever model
    // the last one showed.
    const QString schede = QString("QTabBar::tab { min-width: %1px; }").arg(l.larghezzaSchedaTwip / kTwipPerPixel);
    QString chiave = schede + QChar(l.schede ? '1' : '0');
    // The null character between the titles keeps different sets apart: without it, "A" and "BC"
    // would give the same key as "AB" and "C".
    for (const std::string& t : l.titoliSchede) chiave += QChar(0) + QString::fromStdString(t);
    if (chiave != chiaveSchede_) {
        chiaveSchede_ = chiave;
        tab_->tabBar()->setStyleSheet(schede);
    }
    // sendEvent delivers at once and does not take the event over, so a single one on the stack
    // serves the tab widget and its children in turn.
    QEvent stile(QEvent::StyleChange);
    QCoreApplication::sendEvent(tab_, &stile);
    for (QWidget* w : tab_->findChildren<QWidget*>()) QCoreApplication::sendEvent(w, &stile);
    // On each of the last three pages one frame takes the other's place, so the two flags must
    // stay opposite.
    for (int i = 1; i <= 3; ++i) {
        W(NOpzioniPrg("frmNOCan", i))->setVisible(!l.formaCan);
        W(NOpzioniPrg("frmSICan", i))->setVisible(l.formaCan);
    }
    // This is the second name of the PLC area head: its text depends on the terminal, so
    // ChangeLangOpzioniPrg does not list it.
    W("lblInsegna_11")->setProperty("text", QString::fromStdString(l.intestazionePlcArea));
    C("cmbMainCom")->setEnabled(l.mainComAbilitato);
    K("chkLocal")->setEnabled(l.localAbilitato);
    for (const char* n : {"chkMultiPort", "chkPipeline", "chkPipeHex"}) K(n)->setEnabled(l.multiPortAbilitato);
    K("chkMultiPlc")->setEnabled(l.multiPlcAbilitato);
    K("chkBeeper")->setEnabled(l.beeperAbilitato);
    K("chkBeepAll")->setEnabled(l.beeperAbilitato);
    K("chkClock")->setEnabled(l.clockAbilitato);
    K("chkNumKey")->setEnabled(l.numKeyAbilitato);
    K("chkDisplayRemoto")->setVisible(l.displayRemoto);
    K("chkDac")->setEnabled(l.dacAbilitato);
    C("cmbModem")->setEnabled(l.modemAbilitato);
    for (const char* n : {"cmbTCiclo", "lblInsegna_29", "lblInsegna_30", "lblInsegna_31", "cmbEspansioni", "lblInsegna_27"})
        W(n)->setVisible(l.plcVisibili);
    W("lblInsegna_30")->setProperty("text", QString::fromStdString(l.programmazione));
    W("chkShowVersion")->setVisible(l.showVersion);
    W("chkBackgroundAlarm")->setVisible(l.backgroundAlarm);
    W("chkBackgroundAlarm")->setEnabled(l.backgroundAlarmAbilitato);
    W("chkStoryAlr")->setVisible(l.storicoAllarmi);
    for (const char* n : {"lblInsegna_40", "lblInsegna_41", "lblInsegna_42", "lblComCan", "cmbProtoCan", "cmbBaudCan"})
        W(n)->setVisible(l.rigaCan);
    W("chkTimePID")->setVisible(l.timePid);
    W("txtTimePWD")->setVisible(l.timePwd);
    W("lblInsegna_18")->setVisible(l.timePwd);
    for (const char* n : {"txtRXDelay485", "lblInsegna_46", "chkMotorePasso_0", "chkMotorePasso_1", "chkENAPWM"})
        W(n)->setVisible(l.domotica);
    W("chkAd7730Polar")->setVisible(l.polarAd);
    W("chkLedAlarm")->setVisible(l.ledAlarm);
    for (const char* n : {"txtIniDataEnable", "txtFinDataEnable", "lblIniDataEnable_0", "lblFinDataEnable_0"})
        W(n)->setVisible(l.dataWrEnable);
    W("txtLocalAlarmAddr")->setVisible(l.localAlarmAddr);
    W("lblInsegna_47")->setVisible(l.localAlarmAddr);
    for (const char* n : {"cmbPaginaIniziale", "lblInsegna_15", "txtIniDelay", "lblInsegna_16", "cmbSetChar", "lblInsegna_24"})
        W(n)->setVisible(l.display);
    W("lblInsegna_36")->setVisible(l.notaTimer);
    W("frmRemoto")->setVisible(l.remoto);
    // The write mode has a meaning only with a Modbus line. Without one the switch is locked and
    // also cleared, so that a mode set earlier does not reach the project through Leggi.
    K("chkWRMode")->setEnabled(ModbusPresente(stato_));
    if (!ModbusPresente(stato_)) K("chkWRMode")->setChecked(false);
    // The switch's own handler runs only when its state changes. A dialog whose switch was off
    // before and is off now would otherwise keep the pipe boxes as they were built.
    const bool pipe = K("chkPipeline")->isChecked();
    for (int k = 0; k < 8; ++k) W(NOpzioniPrg("txtPipe", k))->setVisible(pipe);
    W("lblPipe")->setVisible(pipe);
    // Called directly because setting tab 0 when it is already in front raises no currentChanged.
    OkDellaScheda();
    // adjustSize fits the window to what is visible now, so it can shrink after a larger terminal.
    // The layout's own size then serves as the least it may have.
    const QSize minimo(l.larghezzaTwip / kTwipPerPixel, l.altezzaTwip / kTwipPerPixel);
    adjustSize();
    resize(size().expandedTo(minimo));
}

// Reading the controls first puts the protocol just chosen into row n and saves unsaved values of
// the others. The line's lists are then worked out anew from the protocol's text and shown. The
// Modbus switch comes last, since the change may have added or removed the one Modbus line.
void frmOpzioniPrg::CambioProtocollo(int n) {
    if (caricamento_) return;
    Leggi();
    RigaPorta& r = stato_.porte[size_t(n)];
    CaricaValoriProtocollo(r, r.protocollo.Testo(), cap_, cfg_);
    caricamento_ = true;
    RiempiValoriProtocollo(n, r);
    caricamento_ = false;
    MostraRiga(n);
    K("chkWRMode")->setEnabled(ModbusPresente(stato_));
    if (!ModbusPresente(stato_)) K("chkWRMode")->setChecked(false);
}

// Brings the whole dialog back into stato_, the hidden controls with the visible ones, and stores
// nothing in the document. It can therefore run in mid-edit, as the port and protocol handlers
// have it do.
void frmOpzioniPrg::Leggi() {
    DatiProgetto& d = stato_.dati;
    auto sel = [this](const QString& nome, ListaScelta& l) {
        QComboBox* c = C(nome);
        // The entries are taken back as well as the choice, with the texts on screen. The second
        // character set thus comes back under its name in the interface language, so its use must
        // go by position. No choice is kept as -1.
        l.voci.clear();
        for (int i = 0; i < c->count(); ++i) l.voci.push_back(AByte(c->itemText(i)));
        l.selezione = c->currentIndex();
    };
    d.NomeProgetto = AByte(L("txtProgetto")->text());
    sel("cmbMainCom", stato_.mainCom);
    for (int n = 0; n < kRighePorta; ++n) {
        RigaPorta& r = stato_.porte[size_t(n)];
        sel(NOpzioniPrg("cmbProtocollo", n), r.protocollo);
        sel(NOpzioniPrg("cmbBaud", n), r.baud);
        sel(NOpzioniPrg("cmbParita", n), r.parita);
        sel(NOpzioniPrg("cmbBits", n), r.bits);
        sel(NOpzioniPrg("cmbStops", n), r.stops);
        sel(NOpzioniPrg("cmbIndirizzoPlc", n), r.indPlc);
        sel(NOpzioniPrg("cmbIndirizzoTerminale", n), r.indTerminale);
        r.plcArea = AByte(L(NOpzioniPrg("TxtPlcArea", n))->text());
        r.nrPlc = AByte(L(NOpzioniPrg("TxtNrPlc", n))->text());
    }
    // A checked box is read as 1, whatever nonzero value had checked it.
    auto f = [this](const char* nome) -> int16_t { return K(nome)->isChecked() ? 1 : 0; };
    d.MultiPort = f("chkMultiPort");
    d.MultiPlc = f("chkMultiPlc");
    d.Beeper = f("chkBeeper");
    d.BeepAlarm = f("chkBeepAll");
    d.LocalHandShake = f("chkLocal");
    d.Clock = f("chkClock");
    d.NumKey = f("chkNumKey");
    d.Pipeline = f("chkPipeline");
    d.DisplayRemoto = f("chkDisplayRemoto");
    d.ModBusWriteMode = f("chkWRMode");
    d.PipeHex = f("chkPipeHex");
    d.ShowVersion = f("chkShowVersion");
    d.BackgroundAlarm = f("chkBackgroundAlarm");
    d.StoricoAllarmi = f("chkStoryAlr");
    d.TimePID = f("chkTimePID");
    d.AD7730_Polar = f("chkAd7730Polar");
    d.LedAlarm = f("chkLedAlarm");
    stato_.dac = K("chkDac")->isChecked();
    d.EnaMotorePasso0 = f("chkMotorePasso_0") ? "1" : "0";
    d.EnaMotorePasso1 = f("chkMotorePasso_1") ? "1" : "0";
    d.EnaPWM = f("chkENAPWM") ? "1" : "0";
    // Writes through the table's pointers straight into stato_.dati. The texts are taken as they
    // stand; whether a field can carry them is asked afterwards, in Ok.
    for (const auto& [nome, valore] : CaselleTesto(d)) *valore = AByte(L(nome)->text());
    const std::pair<const char*, ListaScelta*> liste[] = {
        {"cmbModem", &stato_.modem},       {"cmbTCiclo", &stato_.tCiclo},       {"cmbSetChar", &stato_.setChar},
        {"cmbPaginaIniziale", &stato_.paginaIniziale}, {"cmbAllSCroll", &stato_.allScroll},
        {"cmbEspansioni", &stato_.espansioni}, {"cmbProtoCan", &stato_.protoCan}, {"cmbBaudCan", &stato_.baudCan}};
    for (const auto& [nome, lista] : liste) sel(nome, *lista);
    for (int t = 0; t < kCoppieTimer; ++t) stato_.timerDis[size_t(t)] = K(NOpzioniPrg("chkTimer", 2 * t))->isChecked();
    for (size_t k = 0; k < stato_.contatoreInc.size() && k < 32; ++k)
        stato_.contatoreInc[k] = K(NOpzioniPrg("chkCnt", int(2 * k)))->isChecked();
    // Position 0 is filter 1. A list with nothing chosen, at -1, gives 0.
    for (int i = 0; i < kRigheFiltri; ++i) stato_.filtri[size_t(i)] = C(NOpzioniPrg("cmbFiltri", i))->currentIndex() + 1;
}

// Gives the words by which the user knows a box, for the message that refuses its value. Port rows
// and pipe words need their own rules, because the cell to their left holds another box, or
// nothing, and not a caption. An empty result sends Ok to the description that came with the
// value.
QString frmOpzioniPrg::NomeCasella(const QString& nome) const {
    auto testo = [this](const QString& n) { return W(n) ? W(n)->property("text").toString().trimmed() : QString(); };
    // A port row's box: the row's port and the column's head.
    const int trattino = nome.lastIndexOf('_');
    // "TxtPlcArea_2" splits into "TxtPlcArea" and 2, and is named "Com 2" with the head of column
    // 7. For a name with no underscore left(-1) gives the whole name, which then falls through to
    // the caption beside the box.
    const QString base = nome.left(trattino);
    const int n = nome.mid(trattino + 1).toInt();
    const std::pair<const char*, int> colonne[] = {{"cmbBaud", 1}, {"cmbIndirizzoPlc", 5}, {"cmbIndirizzoTerminale", 6},
                                                   {"TxtPlcArea", 7}, {"TxtNrPlc", 8}};
    for (const auto& [b, colonna] : colonne)
        if (base == b) return testo(NOpzioniPrg("lblCom", n)) + " " + testo(NOpzioniPrg("lblTesta", colonna));
    // A pipe word: its direction and its part, as the caption over the eight boxes lists them.
    if (base == "txtPipe") {
        const char* parti[] = {"0 Start", "1 Start", "Num.", "Timer"};
        // txtPipe_6 has the direction "<-" and part 6 % 4 = 2, which gives "Pipe Plc 0 <- 1 Num.".
        return QString("Pipe Plc 0 %1 1 %2").arg(n < 4 ? "->" : "<-", parti[n % 4]);
    }
    return DidascaliaAccanto(W(nome));
}

// Works in two stages. Up to the value check each failure returns with the dialog open and the
// options not stored; after it the dialog hides, stores and reports.
void frmOpzioniPrg::Ok() {
    // Under a build, transfer or printout nothing can be stored: the dialog stays open with the
    // user's values, rather than closing as if they were kept.
    if (!progetto::DocumentoProgetto::Modificabile()) return progetto::SegnalaProgettoFermo();
    // Unsaved edits of the entry and node shown are offered for storing first.
    if (cap_.Can() && cap_.Plc()) {
        editorVar_->VerificaModifiche();
        editorNodi_->VerificaModifiche();
    }
    // Kept as typed, the project's name would reach the file with '?' for each character its text
    // cannot hold: the user learns which, and mends the name here.
    if (const std::string fuori = comune::CaratteriNonTenuti(L("txtProgetto")->text().toStdString()); !fuori.empty()) {
        // The page with the box has to be in front before the message and the focus: a box on a
        // hidden page could not take the focus.
        for (int i = 0; i < tab_->count(); ++i)
            if (tab_->widget(i)->isAncestorOf(L("txtProgetto"))) tab_->setCurrentIndex(i);
        comune::MessaggioRisorsa(comune::kMsgNomeNonTenuto, 0, platform::Stile::Exclamation, " " + fuori);
        L("txtProgetto")->setFocus();
        return;
    }
    // From here on stato_ holds what the user sees; both the check and the saving work on it and
    // not on the controls.
    Leggi();
    // A value its field cannot carry is refused here, before anything is stored.
    if (const auto fuori = PrimaCasellaFuoriCampo(stato_, cap_)) {
        QWidget* casella = W(QString::fromStdString(fuori->casella));
        for (int i = 0; i < tab_->count(); ++i)
            if (tab_->widget(i)->isAncestorOf(casella)) tab_->setCurrentIndex(i);
        QString campo = NomeCasella(QString::fromStdString(fuori->casella));
        // A box with no caption beside it is named by its key.
        if (campo.isEmpty()) campo = DaByte(fuori->descrizione.substr(0, fuori->descrizione.size() - fuori->valore.size() - 3));
        RifiutaValore(casella, campo, fuori->valore);
        return;
    }
    confermate_ = true;
    // The lists in the document are now the confirmed ones, so a later cancel must not put the old
    // ones back.
    espansioniCambiate_ = false;
    hide();
    DimensioniEspansione dimensioni;
    // Taken before SalvaOpzioni, which writes over them: dopoOk is given the protocols and the
    // main port as they were, to compare with the new ones.
    const std::vector<std::string> protocolliPrima = ProtocolliPorte(documento_.Modello());
    const std::string mainComPrima = documento_.Modello().Dati.MainCom;
    SalvaOpzioni(documento_, stato_, cap_, cfg_, &dimensioni);
    // The program settings file is not rewritten: no option of this dialog is one of its keys, and
    // each of them is written where it is changed.
    if (dopoOk) dopoOk(dimensioni, protocolliPrima, mainComPrima);
    // Comes after dopoOk, so whoever waits for the dialog to end finds the project stored and the
    // follow-up done.
    accept();
}

void frmOpzioniPrg::RipristinaEspansioni() {
    // The count is stored only by OK: without it, the lists keep the length of the count the project
    // still holds, and the expansions a smaller count dropped keep their configuration.
    if (!espansioniCambiate_) return;
    // Cleared first, so that a second call on the same way out changes nothing. Allinea is used,
    // as for the count, so that giving the lists back does not mark the project modified.
    espansioniCambiate_ = false;
    documento_.Allinea([this](ModelloProgetto& p) { p.Plc.Domotica = espansioniPrima_; });
}

// The way out for Escape and other cancels. The lists go back before the dialog ends, so its
// caller already sees the project as it was.
void frmOpzioniPrg::reject() {
    confermate_ = false;
    RipristinaEspansioni();
    QDialog::reject();
}

void frmOpzioniPrg::closeEvent(QCloseEvent* e) {
    confermate_ = false;
    // When this is set the window may really close; otherwise the close is turned into a cancel.
    if (chiusuraConsentita) {
        e->accept();
        return;
    }
    RipristinaEspansioni();
    // Closing is the cancel: the dialog stays, hidden, for the next opening.
    e->ignore();
    hide();
    // Hiding alone gives no answer to a caller waiting on a modal dialog. The base class's reject
    // is called because this class's own would only repeat the steps above.
    if (isModal()) QDialog::reject();
}

std::vector<std::string> frmOpzioniPrg::Protocolli() const {
    std::vector<std::string> p;
    // Reads the lists on screen and not stato_, which may be older. The count stops at the rows
    // the dialog has, even if the terminal has more ports.
    for (int n = 0; n < cap_.NumeroPorte && n < kRighePorta; ++n) p.push_back(AByte(C(NOpzioniPrg("cmbProtocollo", n))->currentText()));
    return p;
}

AmbienteVarEsterne frmOpzioniPrg::Ambiente(ListaEsterna lista, bool finestra) const {
    // Gathers what the variable editors need to know of the terminal. The protocols are passed as
    // a function that holds this dialog, so an editor must not call it once the dialog is gone.
    AmbienteVarEsterne a;
    a.lista = lista;
    a.finestra = finestra;
    a.canOpen = cap_.Can();
    a.interpretato = cap_.Interpretato();
    a.arm = cap_.Arm();
    a.numeroPorte = cap_.NumeroPorte;
    a.serial = cap_.Serial;
    a.lineaModello = cap_.LineaModello();
    a.prefissoData = catalogo::CalcolaPrefissiAree(cap_.Interpretato()).Data;
    a.ultimoIndiceData = cap_.UltimoIndiceData;
    // The window reads the protocols as the rows show them now, confirmed or not.
    a.protocolli = [this] { return Protocolli(); };
    return a;
}

void frmOpzioniPrg::ApriVarExternal(ListaEsterna lista) {
    frmVarExternal f(documento_, Ambiente(lista, true), cap_.Domotica(), this);
    f.exec();
    // Its OK may have stored the COM recovery time this dialog shows too: a box not edited here shows
    // what is stored now, and stays no edit of this dialog.
    const std::string ora = documento_.Modello().Dati.Com_T_Recover;
    // Three values are compared: the one loaded, the one shown and the one stored now. Loaded
    // "10", shown "10" and stored "20" turns the box to "20". Had the user typed "15", the box
    // would differ from the loaded value and keep "15".
    if (AByte(L("txtComTRecover")->text()) == stato_.comTRecoverCaricato && ora != stato_.comTRecoverCaricato) {
        MostraTesto(L("txtComTRecover"), DaByte(ora));
        stato_.comTRecoverCaricato = ora;
    }
}

void frmOpzioniPrg::ApriConfigInputs() {
    // The window offers the expansions the count shows: lists of another length (a received project
    // holds the count alone) follow it first, as choosing that count does.
    const int n = C("cmbEspansioni")->currentIndex();
    // Entry 0 of the lists is not an expansion, hence the 1 taken off: a size of 5 means 4
    // expansions. This has to come before the window is built, since it copies the lists in its
    // constructor.
    if (n >= 0 && int(documento_.Modello().Plc.Domotica.Tipo.size()) - 1 != n) {
        documento_.Allinea([n](ModelloProgetto& p) { DimensionaEspansioni(p.Plc.Domotica, n); });
        espansioniCambiate_ = true;
    }
    frmConfigInputs f(documento_, cap_.Arm(), cap_.UltimoIndiceData, this);
    // Its OK confirms the lists as they stand, for the count chosen: closing the options keeps them.
    if (f.exec() == QDialog::Accepted) {
        // The confirmed lists become the new base: a count changed afterwards starts from them,
        // and a cancel of the options returns to them.
        espansioniPrima_ = documento_.Modello().Plc.Domotica;
        espansioniCambiate_ = false;
    }
}

void frmOpzioniPrg::ChangeLangOpzioniPrg() {
    const QString otto(8, ' ');
    // A group box has its caption in "title", the other controls here in "text". The choice
    // matters because setProperty with a name the widget lacks adds a property that nothing shows,
    // with no error. A name not in w_ is passed over.
    auto testo = [this](const QString& nome, const QString& t) {
        if (QWidget* w = W(nome)) w->setProperty(qobject_cast<QGroupBox*>(w) ? "title" : "text", t);
    };
    setWindowTitle(TestoOpzioniPrg(413));
    // Pairs a control with the number of its text. A caption given a fixed text when it was built
    // needs an entry here, or a line further down, to follow the interface language.
    const std::pair<const char*, int> etichette[] = {
        {"lblInsegna_0", 403}, {"lblInsegna_12", 404}, {"lblInsegna_15", 405}, {"lblInsegna_24", 406},
        {"lblInsegna_29", 407}, {"lblInsegna_27", 415}, {"chkDisplayRemoto", 1015}, {"cmdConfigExpa", 867},
        {"cmdCanCfgVars", 858}, {"frmRemoto", 1022}, {"lblInsegna_10", 1023}, {"lblInsegna_13", 1024},
        {"lblInsegna_36", 779}, {"lblGeneralParam", 825}, {"lblTesta_0", 409}, {"lblTesta_2", 410},
        {"lblInsegna_1", 408}, {"lblInsegna_40", 408}, {"lblInsegna_41", 409}, {"lblInsegna_28", 418},
        {"lblInsegna_37", 418}, {"lblDis", 419}, {"lblEcc", 420}, {"lblInsegna_32", 646}, {"lblInsegna_38", 646},
        {"lblDec", 647}, {"lblInc", 648}, {"lblInsegna_26", 417}, {"lblInsegna_39", 417}, {"lblLifeTime_1", 829},
        {"lblSyncNum_1", 829}, {"lblCanTRecover_1", 826}, {"lblComTRecover_1", 826}, {"lblInsegna_31", 9941}, {"lblInsegna_9", 9902}, {"lblTesta_5", 9903}, {"lblTesta_6", 9904},
        {"lblTesta_8", 9906}, {"chkMultiPort", 9907}, {"chkPipeline", 9908}, {"chkPipeHex", 9909},
        {"chkMultiPlc", 9910}, {"chkLocal", 9911}, {"chkBeeper", 9912}, {"chkBeepAll", 9913}, {"chkClock", 9914},
        {"chkNumKey", 9915}, {"chkShowVersion", 9916}, {"lblInsegna_14", 9917}, {"lblInsegna_16", 9918},
        {"lblInsegna_21", 9919}, {"chkBackgroundAlarm", 9921}, {"chkStoryAlr", 9922},
        {"chkLedAlarm", 9923}, {"lblInsegna_47", 9926}};
    for (const auto& [nome, n] : etichette) testo(nome, TestoOpzioniPrg(n));
    testo("frmSICan_1", TestoOpzioniPrg(9901) + " - " + TestoOpzioniPrg(645) + " - " + TestoOpzioniPrg(411) + otto);
    testo("cmdVarExternal", "Var. " + TestoOpzioniPrg(834));
    testo("frmSICan_2", TestoOpzioniPrg(9920) + otto);
    testo("frmSICan_3", TestoOpzioniPrg(846) + otto);
    testo("frmNOCan_1", TestoOpzioniPrg(9901) + otto);
    for (int k = 0; k < 2; ++k) testo(NOpzioniPrg("chkMotorePasso", k), TestoOpzioniPrg(9924) + " " + QString::number(k));
    testo("frmNOCan_2", TestoOpzioniPrg(645) + otto);
    testo("frmNOCan_3", TestoOpzioniPrg(411) + otto);
    for (int k = 0; k < 4; ++k) testo(NOpzioniPrg("lblTimerVarExt", k), TestoOpzioniPrg(833) + ". COM " + QString::number(k) + " : ");
    // The ending _0 is the caption and _1 the unit, as CostruisciFiltri names them. These texts
    // are put together from a prefix and a message, so they cannot stand in the table above.
    const std::pair<const char*, QString> parametri[] = {
        {"lblGuardTime_0", "CAN " + TestoOpzioniPrg(827)}, {"lblLifeTime_0", "CAN " + TestoOpzioniPrg(828)},
        {"lblUpdateOut_0", "CAN " + TestoOpzioniPrg(830)}, {"lblTMoni_0", "CAN " + TestoOpzioniPrg(831)},
        {"lblTMoni_1", TestoOpzioniPrg(826) + " >= 2"}, {"lblCanTRecover_0", "CAN " + TestoOpzioniPrg(832)},
        {"lblComTRecover_0", "COM " + TestoOpzioniPrg(832)}};
    for (const auto& [nome, t] : parametri) testo(nome, t);
    testo("lblIniDataEnable_0", TestoOpzioniPrg(9974) + " DATA.");
    testo("lblFinDataEnable_0", TestoOpzioniPrg(9975) + " DATA.");
}

}  // namespace parvela::progetto::ui
