/*
 * Shows the texts of the project's current language as a grid and lets them be edited on a private
 * copy, righe_. The constructor fills that copy; typing in place, picked special characters and a
 * CSV import then work on it, and Applica checks it against the project's limits before writing it
 * back. Toolbar buttons, keys caught on the grid and keys reaching the dialog all end in Comando.
 * stato_ decides whether leaving asks first. The grid's model reads righe_ through closures, so
 * code that changes a row must also tell the model. One window at a time is kept open, through a
 * pointer that clears itself.
 */
#include "text/ui/frmTabellaStringhe.h"
#include "common/RagioneFile.h"
#include "common/ui/Twip.h"

#include <QAction>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <cerrno>
#include <filesystem>
#include <cstring>

#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "common/Testo.h"
#include "common/ui/DialoghiFile.h"
#include "common/ui/TestoUi.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "text/TabellaCsv.h"
#include "text/TastiStringhe.h"
#include "text/ui/GrigliaStringheUi.h"

namespace parvela::text::ui {

using comune::ui::TestoUi;
namespace ps = platform::Stile;

namespace {

using comune::ui::kTwip;
constexpr int kMsgCsvUnicode = 9579, kMsgCsvNonScrivibile = 9782, kMsgCsvPerse = 9783, kMsgCsvTroppo = 9784,
              kMsgCsvVirgolette = 9637;
// kRiga is the word put before a row number in the messages below, as in "(word 12)"; like the
// others it is a text number resolved by T when the message is built.
constexpr int kRiga = 9472, kMsgNonApplicata = 9172;

// Returns an owned string, so that messages can be joined with + from several texts.
std::string T(int n) { return std::string(comune::TestoLingua(n)); }

// A QPointer goes null by itself when the window is destroyed. That is what lets
// ApriTabellaStringhe build a new one after the old one has deleted itself on close.
QPointer<frmTabellaStringhe>& Aperta() {
    static QPointer<frmTabellaStringhe> f;
    return f;
}

// The folder both file dialogs start in. ImportaTabStringhe stores the setting, the export does
// not, and until it is stored the ImpExp folder beside the program is used.
std::string CartellaImpExp() {
    return platform::GetSetting("Generale", "PathImpExp", (platform::ProgramFolder() / "ImpExp").string());
}

// ">>>  Error n  <<<", the platform's reason, and for the export the hint about an open file.
void ErroreFile(int numero, const std::string& motivo, bool esporta) {
    std::string testo = ">>>  Error " + std::to_string(numero) + "  <<<\r\n" + motivo + "!";
    if (esporta) testo += "\r\n" + T(848);
    platform::MsgBox(testo, ps::Critical, T(146));
}

}  // namespace

// The function starts empty, which tests false and makes ScegliFile show the real dialog. Once set
// it answers for import and export alike until it is cleared, since it is shared by every
// instance.
std::function<std::string(bool)>& frmTabellaStringhe::RispostaFile() {
    static std::function<std::string(bool)> f;
    return f;
}

// The language, its name and the rows are settled before Costruisci runs, because the labels, the
// model and the first selection made there read them.
frmTabellaStringhe::frmTabellaStringhe(progetto::DocumentoProgetto& documento, const progetto::ProfiloTerminale& terminale,
                                       QWidget* parent)
    : QDialog(parent), documento_(documento), terminale_(terminale) {
    setObjectName("frmTabellaStringhe");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    const auto& m = documento.Modello();
    setCaratteri_ = static_cast<int>(comune::Val(m.Dati.setCaratteri));
    // Holds the language between 1 and the last one. With three languages a stored 5 becomes 3;
    // with none the inner max keeps the upper bound at 1, since std::clamp needs its bounds in
    // order, and the name on the next line stays empty.
    lingua_ = std::clamp(documento.Sessione().LinguaCorrente, 1, std::max(1, progetto::Ub(m.Lingue)));
    nomeLingua_ = lingua_ <= progetto::Ub(m.Lingue) ? m.Lingue[size_t(lingua_)].Nome : std::string();
    righe_ = RigheTabella(m, terminale_, lingua_);
    // Must be taken before the placeholder row goes in: afterwards righe_ is never empty, and the
    // rest of the window relies on having at least one row.
    vuota_ = righe_.empty();
    if (vuota_) righe_.assign(1, std::string());
    stato_.Caricata();
    Costruisci();
    ChangeLangTabStringhe();
}

frmTabellaStringhe::~frmTabellaStringhe() {
    // The grid reads the texts while it goes: it goes first, before the members it reads.
    delete vista_;
    // Deleting a child takes it off its parent's list, so the base destructor does not delete the
    // view or the model a second time.
    delete modello_;
}

// Builds the widgets in dependency order: the model over righe_, the view on the model, then the
// connections to the view's selection. Sizes are written in twips and divided by kTwip to give
// pixels.
void frmTabellaStringhe::Costruisci() {
    setFixedSize(9510 / kTwip, 7020 / kTwip);
    auto* principale = new QHBoxLayout(this);
    principale->setContentsMargins(0, 0, 4, 4);
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName("Toolbar");
    toolbar_->setOrientation(Qt::Vertical);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar_->setFixedWidth(1890 / kTwip);
    principale->addWidget(toolbar_);
    // Each key given here needs a caption in ChangeLangTabStringhe and a branch in Comando. The
    // captions are set through pulsanti_[k], which would yield a null pointer for a key that has
    // no button.
    auto pulsante = [this](const char* chiave) {
        PulsanteComando(toolbar_, pulsanti_, chiave, [this](const std::string& k) { Comando(k); });
    };
    pulsante("Esci");
    pulsante("Applica");
    toolbar_->addSeparator();
    pulsante("Esporta");
    pulsante("Importa");
    toolbar_->addSeparator();
    for (const char* k : {"Prima", "Precedente", "Successiva", "Ultima"}) pulsante(k);

    auto* destra = new QGridLayout;
    principale->addLayout(destra, 1);
    cmdSpeciali_ = new QPushButton(this);
    cmdSpeciali_->setObjectName("cmdSpeciali");
    destra->addWidget(cmdSpeciali_, 0, 0, 2, 1);
    const QString stile = "QLabel { color: rgb(0, 0, 192); background: rgb(192, 192, 192); font-weight: bold; }";
    lblLingua_ = new QLabel(this);
    lblLingua_->setObjectName("lblLingua");
    lblLingua_->setAlignment(Qt::AlignCenter);
    lblLingua_->setStyleSheet(stile);
    destra->addWidget(lblLingua_, 0, 1);
    auto* opzioni = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        optTastiera_[i] = new QRadioButton(this);
        optTastiera_[i]->setObjectName(QString("optTastiera_%1").arg(i));
        opzioni->addWidget(optTastiera_[i]);
        // clicked answers the user alone: the setChecked further down, which restores the stored
        // choice, does not raise it and so does not store the choice again.
        connect(optTastiera_[i], &QRadioButton::clicked, this, [this] {
            Aggiorna_Anteprima();
            comune::ImpostaTipoTastiera(Cirillico() ? 1 : 0);
        });
    }
    destra->addLayout(opzioni, 0, 2);
    lblAnteprima_ = new QLabel(this);
    lblAnteprima_->setObjectName("lblAnteprima");
    lblAnteprima_->setAlignment(Qt::AlignCenter);
    lblAnteprima_->setStyleSheet(stile);
    destra->addWidget(lblAnteprima_, 1, 1);
    anteprima_ = new AnteprimaStringa(this);
    anteprima_->setFixedWidth(4920 / kTwip);
    destra->addWidget(anteprima_, 1, 2);

    // Column 0 the row number, column 1 the text. An empty table keeps one row with an empty Id.
    ModelloTesti::Sorgente s;
    // These closures look at righe_ at each call, so an import can replace the whole vector and
    // only has to announce it with TuttoCambiato.
    s.righe = [this] { return static_cast<int>(righe_.size()); };
    s.colonne = [] { return 2; };
    // Rows count from 0 here and from 1 on screen: r = 4 shows Id 5.
    s.testo = [this](int r, int c) { return c == 1 ? righe_[size_t(r)] : vuota_ ? std::string() : std::to_string(r + 1); };
    // The column is not looked at: whatever the model passes on lands in the row's text.
    s.imposta = [this](int r, int, const std::string& t) { righe_[size_t(r)] = t; };
    s.intestazione = [](int c) { return c == 0 ? QString("Id") : TestoUi(776); };
    // The model, the delegate and the key filter all take the page of the same character set, so
    // that a typed code and the shown text agree.
    s.pagina = comune::PaginaDelSet(setCaratteri_);
    modello_ = new ModelloTesti(std::move(s), this);
    vista_ = new QTableView(this);
    vista_->setObjectName("MSHF");
    vista_->setModel(modello_);
    vista_->verticalHeader()->hide();
    // Only a double click opens the editor. Plain keys have to stay free for the commands handled
    // in eventFilter.
    vista_->setEditTriggers(QAbstractItemView::DoubleClicked);
    vista_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vista_->setColumnWidth(0, 800 / kTwip);
    vista_->setColumnWidth(1, 6180 / kTwip);
    vista_->verticalHeader()->setDefaultSectionSize(275 / kTwip + 1);
    delegato_ = new DelegatoTesti(this);
    delegato_->grassetto = true;
    delegato_->pagina = comune::PaginaDelSet(setCaratteri_);
    // Cirillico is asked at each key, so switching the keyboard option takes effect from the next
    // character.
    delegato_->tastiera = [this](int codice) { return CodiceBattuto(codice, Cirillico()); };
    // Writes the row directly and then tells the model, without which the cell would keep showing
    // the old text. The preview is drawn from the codes just received.
    delegato_->cambiato = [this](const QModelIndex& i, const std::string& codici) {
        righe_[size_t(i.row())] = codici;
        modello_->CellaCambiata(i.row(), 1);
        if (setCaratteri_ == 1) anteprima_->Imposta(PianoAnteprima(codici, setCaratteri_));
    };
    // While a cell is being edited the toolbar is off, so no button can apply, import or move with
    // a text half typed.
    delegato_->statoEditor = [this](bool aperto) { toolbar_->setEnabled(!aperto); };
    vista_->setItemDelegate(delegato_);
    vista_->installEventFilter(this);
    destra->addWidget(vista_, 2, 0, 1, 3);
    // The selection model exists only once setModel has run. A later setModel would make another
    // one and leave this connection on the old.
    connect(vista_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Aggiorna_Anteprima(); });
    connect(cmdSpeciali_, &QPushButton::clicked, this, [this] {
        // The row is fixed when the button is pressed: codes picked afterwards go to the end of
        // that row's text even if the current cell moves. It is -1 when no cell is current, which
        // the callback's range check drops.
        const int riga = vista_->currentIndex().row();
        ApriSpecialiStringhe(this, documento_, [this, riga](int codice) {
            if (riga < 0 || riga >= int(righe_.size())) return;
            // A picked code is the terminal's own already.
            righe_[size_t(riga)] += char(codice);
            modello_->CellaCambiata(riga, 1);
            Aggiorna_Anteprima();
        });
    });

    // The keyboard choice and the preview serve character set 1 alone; Aggiorna_Anteprima and
    // Cirillico make the same test, so the hidden widgets have no effect under other sets.
    if (setCaratteri_ != 1) {
        for (QWidget* w : {static_cast<QWidget*>(optTastiera_[0]), static_cast<QWidget*>(optTastiera_[1]),
                           static_cast<QWidget*>(lblAnteprima_), static_cast<QWidget*>(anteprima_)})
            w->hide();
    } else {
        optTastiera_[comune::Comune().TipoTastiera == 1 ? 1 : 0]->setChecked(true);
    }
    lblLingua_->setText(DaByte(comune::Maiuscolo(nomeLingua_)));
    // Row 0 exists even for an empty table. Selecting it raises currentChanged, connected above,
    // which draws the first preview.
    vista_->setCurrentIndex(modello_->index(0, 1));
    // The texts take the keys first, not the special-character button made ahead of them.
    vista_->setFocus();
}

bool frmTabellaStringhe::Cirillico() const { return setCaratteri_ == 1 && optTastiera_[1]->isChecked(); }

void frmTabellaStringhe::ChangeLangTabStringhe() {
    setWindowTitle(TestoUi(776) + " : " + DaByte(nomeLingua_));
    cmdSpeciali_->setText(TestoUi(367));
    optTastiera_[0]->setText(TestoUi(185));
    optTastiera_[1]->setText(TestoUi(186));
    lblAnteprima_->setText(TestoUi(188) + " :");
    // Takes the numbers of the caption and of the tooltip, and the key hint added to both. The
    // hint is only text: the key itself is resolved by TabStringheTastiSceltaRapida, and the two
    // must be kept in step.
    auto testi = [this](const char* k, int testo, int suggerimento, const char* tasto) {
        pulsanti_[k]->setText(TestoUi(testo) + tasto);
        pulsanti_[k]->setToolTip(TestoUi(suggerimento) + tasto);
    };
    testi("Esci", 377, 377, " [ESC]");
    testi("Applica", 371, 371, " [F2]");
    testi("Esporta", 247, 247, " [F3]");
    testi("Importa", 250, 250, " [F4]");
    testi("Prima", 379, 383, " [F5]");
    testi("Precedente", 380, 384, " [Up]");
    testi("Successiva", 381, 385, " [Down]");
    testi("Ultima", 382, 386, " [F6]");
}

// ActivationChange comes both when the window gains and when it loses activation; the
// isActiveWindow test keeps the first.
void frmTabellaStringhe::changeEvent(QEvent* e) {
    // Captions and preview follow each activation; the mark of unapplied imports does not reset here.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        ChangeLangTabStringhe();
        Aggiorna_Anteprima();
    }
    QDialog::changeEvent(e);
}

// With no valid current row the preview is given an empty text, which replaces that of the row
// shown before.
void frmTabellaStringhe::Aggiorna_Anteprima() {
    if (setCaratteri_ != 1) return;
    const int r = vista_->currentIndex().row();
    anteprima_->Imposta(PianoAnteprima(r >= 0 && r < int(righe_.size()) ? righe_[size_t(r)] : std::string(), setCaratteri_));
}

// Row 1 is righe_[0]. A row outside the table is ignored without a message.
void frmTabellaStringhe::ImpostaTesto(int riga, const std::string& testo) {
    if (riga < 1 || riga > int(righe_.size())) return;
    righe_[size_t(riga - 1)] = testo;
    modello_->CellaCambiata(riga - 1, 1);
}

// Rows count from 1. The column is raised to at least 1, so the selection lands on the text even
// from the Id column or when no cell is current (column -1).
void frmTabellaStringhe::VaiARiga(int riga, bool inCima) {
    const QModelIndex i = modello_->index(riga - 1, std::max(1, vista_->currentIndex().column()));
    vista_->setCurrentIndex(i);
    vista_->scrollTo(i, inCima ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}

void frmTabellaStringhe::Comando(const std::string& chiave) {
    // With no current cell row() is -1 and riga becomes 0: "Precedente" then does nothing, while
    // "Successiva" goes to row 1.
    const int riga = vista_->currentIndex().row() + 1, ultima = static_cast<int>(righe_.size());
    if (chiave == "Esci") {
        if (PuoChiudere()) {
            // The answer has been given: the flag lets any later reject() through without asking
            // twice, and the qualified call below skips the override.
            chiusuraConfermata_ = true;
            QDialog::reject();
        }
    } else if (chiave == "Applica") {
        Applica();
    } else if (chiave == "Esporta") {
        EsportaTabStringhe();
    } else if (chiave == "Importa") {
        // Whatever its outcome, and by key too: the question on leaving then guards what was read.
        ImportaTabStringhe();
        stato_.Importata();
    } else if (chiave == "Prima") {
        VaiARiga(1, true);
    } else if (chiave == "Precedente") {
        if (riga > 1) VaiARiga(riga - 1, false);
    } else if (chiave == "Successiva") {
        if (riga < ultima) VaiARiga(riga + 1, false);
    } else if (chiave == "Ultima") {
        VaiARiga(ultima, true);
    }
}

bool frmTabellaStringhe::PuoChiudere() {
    if (!stato_.Modificata()) return true;
    return comune::MessaggioRisorsa(287, 288, ps::YesNo | ps::Question) == platform::Risposta::Yes;
}

void frmTabellaStringhe::reject() {
    // The frame's close box and Esc ask as the toolbar does.
    if (chiusuraConfermata_ || PuoChiudere()) QDialog::reject();
}

// All or nothing: after the confirmation one row that does not fit stops the whole write, and
// stato_ keeps its mark because the return comes before Applicata. The comparison uses the rows as
// the project holds them now, read afresh.
void frmTabellaStringhe::Applica() {
    const std::string domanda = T(778) + comune::DaSingoloByte(nomeLingua_) + "! " + T(132);
    if (platform::MsgBox(domanda, ps::YesNo | ps::Question, T(288)) != platform::Risposta::Yes) return;
    // A row typed in place must fit its object as an imported one must: the write-back would cut a
    // page row at its columns without a word.
    const progetto::ModelloProgetto& m = documento_.Modello();
    const RigaRifiutata rifiutata =
        ControllaRigheImportate(RigheTabella(m, terminale_, lingua_), righe_, LimitiTabella(m, terminale_, lingua_));
    // Rows count from 1, so 0 means that none was refused.
    if (rifiutata.riga != 0) {
        platform::MsgBox(T(kMsgNonApplicata) + " (" + T(kRiga) + " " + std::to_string(rifiutata.riga) + ")", ps::Critical,
                         T(288));
        return;
    }
    ScriviTabella(documento_, terminale_, lingua_, righe_);
    stato_.Applicata();
}

// Returns the chosen path, or the empty text on cancel, which both callers take as "do nothing".
// The text-file filter is offered for the import alone.
std::string frmTabellaStringhe::ScegliFile(bool salva) {
    if (RispostaFile()) return RispostaFile()(salva);
    QString filtro = "File CSV (*.csv)";
    if (!salva) filtro += ";;" + TestoUi(777).trimmed() + " (*.txt)";
    const auto d =
        comune::ui::NuovoDialogoFile(this, TestoUi(288), QString::fromStdString(CartellaImpExp()), filtro);
    // A name typed without an extension gets one: "testi" becomes "testi.csv".
    d->setDefaultSuffix("csv");
    if (salva) {
        d->setAcceptMode(QFileDialog::AcceptSave);
        // The dialog does not ask before an existing file is replaced.
        d->setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        d->setFileMode(QFileDialog::ExistingFile);
    }
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return {};
    return d->selectedFiles().front().toStdString();
}

void frmTabellaStringhe::EsportaTabStringhe() {
    const std::string file = ScegliFile(true);
    if (file.empty()) return;
    std::string bytes;
    // The whole file is built in memory first, so a row that cannot be written stops the export
    // before the disk is touched.
    const EsitoCsv e = EsportaCsv(righe_, LinguaCirillica(nomeLingua_), bytes);
    if (!e.ok) {
        platform::MsgBox(T(kMsgCsvNonScrivibile) + " (" + T(kRiga) + " " + std::to_string(e.riga) + ")", ps::Critical, T(146));
        return;
    }
    std::string errore;
    // Cleared so that the number shown by ErroreFile cannot be left over from an earlier call.
    errno = 0;
    // A new file replaces the old only when whole: a failure leaves the old file as it was.
    if (!comune::ScriviFile(file, bytes, &errore)) {
        ErroreFile(errno, errore, true);
        return;
    }
    comune::MessaggioRisorsa(249, 247, ps::Information);
    // The file is already written at this point: this is a warning, not a failure. Rows 3 and 7
    // give the list " 3, 7".
    if (!e.righePerse.empty()) {
        std::string elenco;
        for (std::size_t r : e.righePerse) elenco += (elenco.empty() ? " " : ", ") + std::to_string(r);
        platform::MsgBox(T(kMsgCsvPerse) + elenco, ps::Exclamation, T(247));
    }
}

void frmTabellaStringhe::ImportaTabStringhe() {
    const std::string file = ScegliFile(false);
    if (file.empty()) return;
    const auto cartella = std::filesystem::path(file).parent_path();
    // Stored before the file is read, so the folder is remembered even when the import is then
    // refused.
    platform::SaveSetting("Generale", "PathImpExp", cartella.string());
    // The import fills a copy: each return below leaves the grid's rows as they were.
    std::vector<std::string> nuove = righe_;
    const EsitoCsv e = ImportaCsvDaFile(file, LinguaCirillica(nomeLingua_), nuove);
    if (e.altraCodifica) {
        platform::MsgBox(T(kMsgCsvUnicode), ps::Critical, T(146));
        return;
    }
    // A row number marks a fault at that row of the content; a failure with row 0 is reported
    // below with the error number and reason of the file itself.
    if (!e.ok && e.riga != 0) {
        platform::MsgBox(T(kMsgCsvVirgolette) + " (" + T(kRiga) + " " + std::to_string(e.riga) + ")", ps::Critical,
                         T(146));
        return;
    }
    if (!e.ok) {
        ErroreFile(e.numero, e.motivo, false);
        return;
    }
    // Each changed row must fit what its object can carry once applied.
    const RigaRifiutata rifiutata =
        ControllaRigheImportate(righe_, nuove, LimitiTabella(documento_.Modello(), terminale_, lingua_));
    // The new rows were compared with those in the grid, not with the project. Applica compares
    // with the project again before it writes.
    if (rifiutata.riga != 0) {
        platform::MsgBox(T(kMsgCsvTroppo) + " (" + T(kRiga) + " " + std::to_string(rifiutata.riga) + ")", ps::Critical,
                         T(146));
        return;
    }
    righe_ = std::move(nuove);
    modello_->TuttoCambiato();
    Aggiorna_Anteprima();
    // The import's report carries the export's title.
    comune::MessaggioRisorsa(249, 247, ps::Information);
}

bool frmTabellaStringhe::eventFilter(QObject* o, QEvent* e) {
    if (o == vista_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int tasto = CodiceTasto(*k, comune::PaginaDelSet(setCaratteri_));
        // The grid's own keys move it; typing never opens the editor here.
        if ((tasto >= Tasto::Sinistra && tasto <= Tasto::Giu) || tasto == Tasto::PagSu || tasto == Tasto::PagGiu) return false;
        const std::string comando = TabStringheTastiSceltaRapida(tasto, MascheraModificatori(k->modifiers()));
        if (!comando.empty()) Comando(comando);
        // Keys without a command are swallowed as well; otherwise the view would take typed
        // letters as a search through its rows.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Serves the keys that arrive while the focus is outside the grid. There the arrow keys can become
// commands, whereas on the grid eventFilter leaves them to the view.
void frmTabellaStringhe::keyPressEvent(QKeyEvent* e) {
    const std::string comando = TabStringheTastiSceltaRapida(CodiceTasto(*e), MascheraModificatori(e->modifiers()));
    if (!comando.empty()) Comando(comando);
    else QDialog::keyPressEvent(e);
}

// Returns at once, since open() does not wait for the window to close; the window therefore lives
// on the heap and deletes itself. It keeps a reference to documento, which must outlive it. If a
// window is already open that one is returned and the arguments are not used.
frmTabellaStringhe* ApriTabellaStringhe(QWidget* parent, progetto::DocumentoProgetto& documento,
                                        const progetto::ProfiloTerminale& terminale) {
    if (Aperta()) return Aperta();
    auto* f = new frmTabellaStringhe(documento, terminale, parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    Aperta() = f;
    f->open();
    return f;
}

frmTabellaStringhe* TabellaStringheAperta() { return Aperta(); }

}  // namespace parvela::text::ui
