/*
 * Runs the dialog that copies a range of the terminal's EEPROM to a dump file, or back from one,
 * as the constructor flag decides. The byte or word choice fixes a list of block addresses; both
 * combo boxes are filled from it, and typed values are limited by it and then settled onto one of
 * its entries. Start checks the range, the model and the file in that order, then hands
 * LeggiEEprom or ScriviEEprom the port, the dialog itself as progress view, and a callback reading
 * the interrupt flag. The in-progress flag decides whether Cancel raises that flag or closes the
 * window.
 */
#include "device/ui/frmEEprom.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QVBoxLayout>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/MessaggioRisorsa.h"
#include "common/StatoComune.h"
#include "common/Testo.h"
#include "common/ui/ComboDigitata.h"
#include "common/ui/DialoghiFile.h"
#include "device/ComandiTerminale.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"

namespace parvela::device::ui {

namespace {

// Takes the length from the string itself, so a text holding a zero byte is not cut there.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

constexpr int kTitoloLettura = 562, kTitoloScrittura = 764;

// A text that does not parse as a decimal integer counts as 0, so an emptied list settles from
// address 0.
std::int64_t Numero(const QComboBox* box) {
    const auto n = comune::InteroDecimale(box->currentText().toStdString());
    return n ? *n : 0;
}

}  // namespace

frmEEprom::frmEEprom(const progetto::DocumentoProgetto& documento, bool scrittura, QWidget* parent)
    : QDialog(parent), documento_(documento), scrittura_(scrittura) {
    setObjectName("frmEEprom");
    // Customized hints with no close button among them: the title bar shows only the title, and
    // the user leaves through Cancel or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    lblSpiegazione = new QLabel(this);
    lblSpiegazione->setObjectName("lblSpiegazione");
    lblSpiegazione->setWordWrap(true);
    for (int i = 0; i < 3; ++i) {
        Lbl1[i] = new QLabel(this);
        Lbl1[i]->setObjectName(QString("Lbl1_%1").arg(i));
    }
    for (int i = 0; i < 2; ++i) {
        LblInfo[i] = new QLabel("0", this);
        LblInfo[i]->setObjectName(QString("LblInfo_%1").arg(i));
        LblInfo[i]->setFrameShape(QFrame::Panel);
        LblInfo[i]->setFrameShadow(QFrame::Sunken);
        LblInfo[i]->setMinimumWidth(100);
    }
    // Shared by both lists. It admits digits only, and also an empty text, so a value can be wiped
    // and retyped; the upper limit is not its job but Modificato's.
    auto* validatore = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    auto lista = [&](const char* nome) {
        auto* box = new QComboBox(this);
        box->setObjectName(nome);
        comune::ui::ComboDigitata(box);
        box->setMaxVisibleItems(16);
        box->lineEdit()->setValidator(validatore);
        box->lineEdit()->installEventFilter(this);
        // textEdited comes from the user's typing alone, not from text set by the program. The
        // corrections made in Modificato and Allinea therefore do not call Modificato again.
        connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, box] { Modificato(box); });
        return box;
    };
    lblWordIni = new QLabel(this);
    lblWordIni->setObjectName("lblWordIni");
    cmbWordIni = lista("cmbWordIni");
    lblWordFin = new QLabel(this);
    lblWordFin->setObjectName("lblWordFin");
    cmbWordFin = lista("cmbWordFin");
    lblTitolo = new QLabel(this);
    lblTitolo->setObjectName("lblTitolo");
    QFont grande = lblTitolo->font();
    grande.setPointSize(grande.pointSize() + 4);
    grande.setBold(true);
    lblTitolo->setFont(grande);
    lblTitolo->setAlignment(Qt::AlignCenter);
    PBar1 = new QProgressBar(this);
    PBar1->setObjectName("PBar1");
    PBar1->setTextVisible(false);
    LblPerc = new QLabel("0%", this);
    LblPerc->setObjectName("LblPerc");
    LblPerc->setFrameShape(QFrame::Panel);
    LblPerc->setFrameShadow(QFrame::Sunken);
    LblPerc->setMinimumWidth(60);
    for (int i = 0; i < 2; ++i) {
        optByteWord[i] = new QRadioButton(this);
        optByteWord[i]->setObjectName(QString("optByteWord_%1").arg(i));
        // Reacts to clicked, which setChecked does not emit: code that selects a unit must refill
        // the lists itself.
        connect(optByteWord[i], &QRadioButton::clicked, this, [this] { RiempiListeIndirizzi(); });
    }
    cmdStart = new QPushButton("START", this);
    cmdStart->setObjectName("cmdStart");
    cmdStart->setDefault(true);
    cmdAnnulla = new QPushButton(this);
    cmdAnnulla->setObjectName("cmdAnnulla");
    connect(cmdStart, &QPushButton::clicked, this, [this] { Start(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { Annulla(); });

    auto* barra = new QStatusBar(this);
    barra->setObjectName("StBarEEprom");
    barra->setSizeGripEnabled(false);
    StBarEEprom = new QLabel(this);
    StBarEEprom->setObjectName("StBarEEprom_Panel1");
    barra->addWidget(StBarEEprom, 1);

    auto* g = new QGridLayout;
    g->addWidget(Lbl1[1], 0, 0);
    g->addWidget(LblInfo[0], 0, 1);
    g->addWidget(lblWordIni, 0, 2);
    g->addWidget(cmbWordIni, 0, 3);
    g->addWidget(Lbl1[2], 1, 0);
    g->addWidget(LblInfo[1], 1, 1);
    g->addWidget(lblWordFin, 1, 2);
    g->addWidget(cmbWordFin, 1, 3);
    auto* stato = new QHBoxLayout;
    stato->addWidget(Lbl1[0]);
    stato->addWidget(PBar1, 1);
    stato->addWidget(LblPerc);
    auto* opzioni = new QHBoxLayout;
    opzioni->addWidget(optByteWord[0]);
    opzioni->addWidget(optByteWord[1]);
    opzioni->addStretch();
    opzioni->addWidget(cmdStart);
    opzioni->addWidget(cmdAnnulla);
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblSpiegazione);
    v->addLayout(g);
    v->addWidget(lblTitolo);
    v->addLayout(stato);
    v->addLayout(opzioni);
    v->addWidget(barra);
    // The order matters: the captions select byte mode, the lists are then filled for that mode,
    // and only then does the size hint measure the real texts. The fixed width is at least 520;
    // the 0 sets no minimum height.
    ChangeLangEEprom();
    RiempiListeIndirizzi();
    setFixedSize(sizeHint().expandedTo(QSize(520, 0)));
}

// Start closes the port after its transfer; this covers a port still open when the window is
// destroyed.
frmEEprom::~frmEEprom() { porta_.close(); }

// Also puts the dialog back in byte mode. Checking the button does not refill the lists, so
// RiempiListeIndirizzi has to follow, as it does in the constructor and in showEvent.
void frmEEprom::ChangeLangEEprom() {
    setWindowTitle(Q(Testo(scrittura_ ? kTitoloScrittura : kTitoloLettura)));
    const std::string azione = Testo(scrittura_ ? 1003 : 1002);
    optByteWord[0]->setText(Q(azione + " BYTE"));
    optByteWord[1]->setText(Q(azione + " WORD"));
    optByteWord[0]->setChecked(true);
    lblTitolo->setText(Q(Testo(781)));
    Lbl1[0]->setText(Q(Testo(431) + " : "));
    cmdAnnulla->setText(Q(Testo(318)));
    lblSpiegazione->setText(Q(Testo(944)));
}

// Byte is the fallback: it is also the answer while neither button is checked.
UnitaEEprom frmEEprom::Unita() const {
    return optByteWord[1]->isChecked() ? UnitaEEprom::Word : UnitaEEprom::Byte;
}

// Worked out anew at each call from the checked unit and the document's EEPROM setting, so no copy
// of the limits can go stale when the unit changes.
ListaEEprom frmEEprom::Lista() const {
    return ListaIndirizzi(Unita(), documento_.Terminale().ConfigurazioneTerminale.EEprom);
}

// Rebuilds both lists for the current unit and puts them back to 0, so changing between byte and
// word drops the addresses chosen before.
void frmEEprom::RiempiListeIndirizzi() {
    const ListaEEprom l = Lista();
    const bool byte = Unita() == UnitaEEprom::Byte;
    const std::string prefisso = byte ? "BYTE - " : "WORD - ";
    lblWordIni->setText(Q(prefisso + Testo(942)));
    lblWordFin->setText(Q(prefisso + Testo(943)));
    if (scrittura_) {
        Lbl1[1]->setText(Q(Testo(byte ? 429 : 1004)));
        Lbl1[2]->setText(Q(Testo(byte ? 430 : 1005)));
    } else {
        Lbl1[1]->setText(Q(prefisso + Testo(902)));
        Lbl1[2]->setText(Q(prefisso + Testo(903)));
    }
    QStringList voci;
    voci.reserve(int(l.Voci()));
    // Row i holds address i * passo, which Allinea relies on to find a row. The end is included:
    // with a step of 64 and an end of 192 the entries would be 0, 64, 128 and 192. The step must
    // be above zero or the loop would not end.
    for (std::int64_t a = 0; a <= l.fine; a += l.passo) voci << QString::number(a);
    for (QComboBox* box : {cmbWordIni, cmbWordFin}) {
        box->clear();
        box->addItems(voci);
        box->setCurrentIndex(0);
        Colore(box, true);
    }
}

void frmEEprom::showEvent(QShowEvent* e) {
    // Each showing starts as the window was designed: byte mode, lists at 0.
    ChangeLangEEprom();
    // Takes one override cursor off the application's stack, if there is one, so that the dialog
    // is not used under a wait cursor.
    QApplication::restoreOverrideCursor();
    LblPerc->setText("0%");
    const comune::ImpostazioniProgramma& imp = comune::Comune().Impostazioni;
    // The comparison ignores case: with COM 3 and a Can_Open of "yes" the panel reads "COM 3 -
    // 115200 - N - 8 - 1", and any other value gives 19200. This is display text only; the port is
    // not opened here.
    const bool veloce = comune::Maiuscolo(documento_.Terminale().ConfigurazioneTerminale.Can_Open) == "YES";
    StBarEEprom->setText(Q("COM " + std::to_string(imp.COM) + " - " + (veloce ? "115200" : "19200") + " - N - 8 - 1"));
    RiempiListeIndirizzi();
    QDialog::showEvent(e);
}

void frmEEprom::Colore(QComboBox* box, bool allineato) {
    // Green once the value is an entry of the list, red while a typed value waits to settle.
    box->setStyleSheet(allineato ? "QComboBox { background: #C0FFC0; }" : "QComboBox { background: #FF8080; }");
}

// Runs on each keystroke and only limits the value. Rounding to a block has to wait, or a number
// could not be typed digit by digit: hence the red colour until Allinea runs.
void frmEEprom::Modificato(QComboBox* box) {
    const std::string testo = box->currentText().toStdString();
    const std::string limitato = LimitaIndirizzo(testo, Lista());
    // Set only when it differs, because setting the text moves the cursor to the end and would
    // disturb an edit in the middle of the number.
    if (limitato != testo) box->setEditText(Q(limitato));
    Colore(box, false);
}

// Settles a typed value onto a list entry, with separate rounding for the start and the end of the
// range.
void frmEEprom::Allinea(QComboBox* box) {
    const ListaEEprom l = Lista();
    const std::int64_t v = Numero(box);
    const std::int64_t a = box == cmbWordIni ? AllineaInizio(v, l) : AllineaFine(v, l);
    // Turns the address into its row, the reverse of how the list was filled: with a step of 64,
    // address 128 is row 2.
    box->setCurrentIndex(int(a / l.passo));
    box->setEditText(QString::number(a));
    Colore(box, true);
}

// The focus event is only observed: it goes on to the base class, so the editor still handles it.
bool frmEEprom::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut) {
        if (oggetto == cmbWordIni->lineEdit()) Allinea(cmbWordIni);
        else if (oggetto == cmbWordFin->lineEdit()) Allinea(cmbWordFin);
    }
    return QDialog::eventFilter(oggetto, evento);
}

// Cancel is left out on purpose of this set, since it must stay usable during a transfer. The
// casts give the braced list a single element type, which the loop needs.
void frmEEprom::Abilita(bool abilitato) {
    for (QWidget* w : {static_cast<QWidget*>(cmdStart), static_cast<QWidget*>(optByteWord[0]),
                       static_cast<QWidget*>(optByteWord[1]), static_cast<QWidget*>(cmbWordIni),
                       static_cast<QWidget*>(cmbWordFin)})
        w->setEnabled(abilitato);
}

// Returns an empty string when the user gives up, which Start takes as a quiet end. A write
// accepts only an existing file; a read may name a new one, and gets the txt suffix if none is
// typed.
std::string frmEEprom::SceltaDialogo(bool scrittura, const std::string& cartella) {
    const auto d = comune::ui::NuovoDialogoFile(this, windowTitle(), Q(cartella), Q(Testo(777) + "(*.txt)"));
    d->setDefaultSuffix("txt");
    if (scrittura) {
        d->setFileMode(QFileDialog::ExistingFile);
    } else {
        d->setAcceptMode(QFileDialog::AcceptSave);
        // Start asks before an existing dump is replaced, for a chosen name as for a typed one.
        d->setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return {};
    return d->selectedFiles().front().toStdString();
}

void frmEEprom::Start() {
    // The event loop keeps running during a transfer, so a second call could arrive while the
    // first is still on the stack.
    if (inCorso_) return;
    // A typed value that has not settled yet settles now, as it would on leaving its list: the
    // transfer works in whole blocks.
    Allinea(cmbWordIni);
    Allinea(cmbWordFin);
    const std::int64_t inizio = Numero(cmbWordIni), fine = Numero(cmbWordFin);
    if (inizio > fine) {
        comune::MessaggioRisorsa(711, kTitoloScrittura, platform::Stile::Critical);
        return;
    }
    const TerminaleTx terminale = TerminaleDa(documento_.Terminale());
    // A terminal with no EEPROM named has nothing to transfer: it ends here without a message.
    if (terminale.eeprom.empty()) return;
    // Said before the file is asked for: no dump of such a model can be whole.
    if (!EEpromInBlocchi(terminale, scrittura_ ? kTitoloScrittura : kTitoloLettura)) return;
    const progetto::FlagProgetto& f = documento_.Modello().Flag;
    // A project still without a name has no folder of its own, so an empty path is passed in place
    // of its stored one.
    const std::string cartella = comune::ui::CartellaIniziale("PathImpExp", platform::ProgramFolder() / "ImpExp",
                                                              f.ProgettoSenzaNome ? std::string() : f.PercorsoProgetto);
    // A callback set in sceltaFile takes the place of the dialog, and gets the same direction and
    // starting folder.
    const std::string scelto = sceltaFile ? sceltaFile(scrittura_, cartella) : SceltaDialogo(scrittura_, cartella);
    if (scelto.empty()) return;
    // The next dump dialog, and the other import and export dialogs, open where this file is.
    platform::SaveSetting("Generale", "PathImpExp", std::filesystem::path(scelto).parent_path().string());
    // The file is the one chosen, under its own name; a read asks before it replaces one.
    const std::filesystem::path file = scelto;
    if (scrittura_ && !comune::ui::VerificaEsistenzaFile(file.string())) return;
    // With the error code overload, a path that cannot be examined counts as not existing instead
    // of throwing out of the slot.
    std::error_code ec;
    if (!scrittura_ && fine > inizio && std::filesystem::exists(file, ec) &&
        comune::MessaggioRisorsa(9473, kTitoloLettura, platform::Stile::YesNo | platform::Stile::Question,
                                 "\r\n" + file.string()) != platform::Risposta::Yes)
        return;

    const OpzioniTx opzioni = OpzioniCorrenti();
    const ContestoTx c{porta_, *this, terminale, opzioni};
    // Cleared for each transfer: a flag left up by an earlier Cancel would stop this one at its
    // first look.
    interrotto_ = false;
    inCorso_ = true;
    Abilita(false);
    lblTitolo->setText(Q(Testo(236)));
    const UnitaEEprom u = Unita();
    // Reads the member at each call rather than a copy, so a Cancel handled while the transfer
    // waits is seen at the next check.
    auto annullato = [this] { return interrotto_; };
    const bool eseguito = Esclusivo([&] {
        if (scrittura_) {
            ScriviEEprom(c, u, inizio, fine, file, annullato);
        } else {
            const IntestazioneDump h{terminale.lineaModello, documento_.Modello().Dati.NomeProgetto, comune::DataOraLocale("%d.%m.%Y"),
                                         terminale.eeprom};
            LeggiEEprom(c, u, inizio, fine, h, file, annullato);
        }
    });
    // This tidying runs whether the block was executed or refused, so the controls come back in
    // both cases.
    porta_.close();
    inCorso_ = false;
    lblTitolo->setText(Q(Testo(781)));
    Abilita(true);
    // Another long operation holds the line: the window stays as it was.
    if (!eseguito) return;
    // Reached after a cancelled transfer too: Accepted tells the caller that the transfer was run,
    // not that it completed.
    done(QDialog::Accepted);
}

void frmEEprom::Annulla() {
    if (inCorso_) {
        // The transfer stops at its next look at the flag and says so itself.
        interrotto_ = true;
        return;
    }
    // Calls done directly, because reject() is overridden to come back here and would recurse
    // without end.
    done(QDialog::Rejected);
}

// During a transfer this only raises the flag and the dialog stays visible, so a close request
// does not destroy the window under the running code.
void frmEEprom::reject() { Annulla(); }

// This window has two value labels where the frmTrasmetti view has five; an index beyond them is
// dropped.
void frmEEprom::Info(int indice, const std::string& testo) {
    if (indice >= 0 && indice < 2) LblInfo[indice]->setText(Q(testo));
}

void frmEEprom::Percentuale(const std::string& p) {
    LblPerc->setText(Q(p));
    // The write counts in tenths ("33.3 %"): the bar takes the whole percent.
    const auto n = comune::NumeroDecimale(comune::TrimSpazi(p.substr(0, p.find('%'))));
    if (n) PBar1->setValue(int(*n));
}

void frmEEprom::Barra(int minimo, int massimo, int valore) {
    // Keeps the maximum above the minimum, because Qt shows a 0 to 0 range as an endless busy bar:
    // Barra(0, 0, 0) gives an empty bar from 0 to 1. The range goes first, since a value outside
    // the current range is ignored.
    PBar1->setRange(minimo, massimo > minimo ? massimo : minimo + 1);
    PBar1->setValue(valore);
}

}  // namespace parvela::device::ui
