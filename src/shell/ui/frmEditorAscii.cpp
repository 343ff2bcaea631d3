/*
 * Runs the dialog that edits one path, picked by the constructor's mode: a text editor, an image
 * editor or the instruction list the caller passes by reference. Browsing and the default button
 * write that path at once, before any confirmation, so the constructor first copies the values and
 * cancelling puts the mode's copy back. Confirming settles the path from the field's text. The
 * field can differ from what is stored: the two editor modes turn the stored name into the program
 * to start, and confirming keeps the stored name when a default was left as shown.
 */
#include "shell/ui/frmEditorAscii.h"
#include "common/ui/Twip.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "common/ui/DentroSchermo.h"
#include "common/StatoComune.h"
#include "common/ui/DialoghiFile.h"
#include "project/ui/EditorEsterni.h"
#include "platform/MessageSink.h"
#include "platform/SettingsStore.h"
#include "project/Progetto.h"

namespace parvela::shell::ui {
namespace {

// The length is passed along with the data, so the text does not have to end in a null.
QString TestoEditorAscii(int n) { return QString::fromUtf8(comune::TestoLingua(n).data(), comune::TestoLingua(n).size()); }
using comune::ui::kTwip;

}  // namespace

frmEditorAscii::frmEditorAscii(int modo, std::string& lista, QWidget* parent) : QDialog(parent), modo_(modo), lista_(lista) {
    setObjectName("frmEditorAscii");
    setFixedSize(6270 / kTwip, 2325 / kTwip);
    // With the customize hint only the title is asked for, so the frame gets no close button;
    // Escape still goes through reject().
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    salvatoTesto_ = comune::Comune().Utente.AsciiEditorName;
    salvatoImmagini_ = comune::Comune().Utente.ImageEditorName;
    salvatoLista_ = lista_;

    auto* g = new QGridLayout(this);
    lblEditor = new QLabel(this);
    lblEditor->setObjectName("lblEditor");
    lblEditor->setAlignment(Qt::AlignCenter);
    QPalette pal = lblEditor->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 192));
    lblEditor->setPalette(pal);
    txtEditor = new QLineEdit(this);
    txtEditor->setObjectName("txtEditor");
    cmdSfoglia = new QPushButton(TestoEditorAscii(175), this);
    cmdSfoglia->setObjectName("cmdSfoglia");
    cmdDefault = new QPushButton("Default", this);
    cmdDefault->setObjectName("cmdDefault");
    cmdAnnulla = new QPushButton(TestoEditorAscii(318), this);
    cmdAnnulla->setObjectName("cmdAnnulla");
    cmdOk = new QPushButton("OK", this);
    cmdOk->setObjectName("cmdOk");
    // Enter in the path field presses this button, and so runs Ok().
    cmdOk->setDefault(true);
    g->addWidget(lblEditor, 0, 0, 1, 4);
    g->addWidget(txtEditor, 1, 0, 1, 3);
    g->addWidget(cmdSfoglia, 1, 3);
    g->addWidget(cmdDefault, 2, 1);
    g->addWidget(cmdAnnulla, 2, 2);
    g->addWidget(cmdOk, 2, 3);
    connect(cmdSfoglia, &QPushButton::clicked, this, [this] { Sfoglia(); });
    connect(cmdDefault, &QPushButton::clicked, this, [this] { Default(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { Ok(); });

    if (modo_ == 1) {
        setWindowTitle("Editor ASCII");
        lblEditor->setText(TestoEditorAscii(174));
    } else if (modo_ == 2) {
        setWindowTitle(TestoEditorAscii(477));
        lblEditor->setText(TestoEditorAscii(772));
    } else {
        setWindowTitle(TestoEditorAscii(214));
        lblEditor->setText(TestoEditorAscii(890));
    }
    txtEditor->setText(QString::fromStdString(comune::PercorsoLeggibile(Mostrato(Percorso()))));
}

// The stored defaults name programs of another system: the field shows the program they start here.
std::string frmEditorAscii::Mostrato(const std::string& percorso) const {
    if (modo_ == 1) return progetto::ui::ProgrammaEditorTesto(percorso);
    if (modo_ == 2) return progetto::ui::ProgrammaEditorImmagini(percorso);
    return percorso;
}

// Returns a reference, so an assignment to Percorso() changes the shared settings or the caller's
// string directly. The caller's string must therefore outlive the dialog.
std::string& frmEditorAscii::Percorso() {
    if (modo_ == 1) return comune::Comune().Utente.AsciiEditorName;
    if (modo_ == 2) return comune::Comune().Utente.ImageEditorName;
    return lista_;
}

void frmEditorAscii::Sfoglia() {
    const char* chiave = modo_ == 1 ? "LdDirEditor" : modo_ == 2 ? "LdDirEditImage" : "LdDirEditNomeFileAscii";
    std::string& cartella = modo_ == 1   ? comune::Comune().Utente.LdDirEditor
                            : modo_ == 2 ? comune::Comune().Utente.LdDirEditImage
                                         : comune::Comune().Utente.LdDirEditNomeFileAscii;
    // The filter is a chain of description|patterns pairs. Mode 0 offers two pairs, the list's own
    // extensions and then every file; the editor modes offer programs first.
    const std::string filtro = modo_ == 0 ? std::string(comune::TestoLingua(565)) + " (*.plc; *.txt)|*.plc; *.txt|" +
                                                std::string(comune::TestoLingua(1000)) + " (*.*)|*.*"
                                          : std::string("File EXE (*.exe)|*.exe|Tutti i file (*.*)|*.*");
    // The mode's path becomes the chosen file at once, before OK.
    if (comune::ui::GetNameFile(this, cartella, Percorso(), filtro, chiave) == 1)
        txtEditor->setText(QString::fromStdString(comune::PercorsoLeggibile(Percorso())));
}

void frmEditorAscii::Default() {
    // Any answer but Ok leaves both the path and the field as they were.
    if (comune::MessaggioRisorsa(143, 0, platform::Stile::OkCancel | platform::Stile::Information) !=
        platform::Risposta::Ok)
        return;
    // Mode 0 has no fixed default: it goes back to the list path the dialog was opened with.
    // Nothing is written to the settings store here; Ok() does that.
    Percorso() = modo_ == 1 ? "NotePad" : modo_ == 2 ? "MSPaint.exe" : salvatoLista_;
    txtEditor->setText(QString::fromStdString(comune::PercorsoLeggibile(Mostrato(Percorso()))));
}

void frmEditorAscii::Ok() {
    // A path is the file system's bytes; left as shown it keeps its own, also a name an older
    // version stored as single-byte text.
    const std::string mostrato = Mostrato(Percorso());
    const QString scritto = txtEditor->text();
    const std::string testo = scritto == QString::fromStdString(comune::PercorsoLeggibile(mostrato))
                                  ? mostrato
                                  : scritto.toStdString();
    // The default's program, left as shown, stays stored as the default, so it follows the desktop.
    if (modo_ == 1) {
        // An emptied field also means the default. If "NotePad" is shown as some program X and the
        // field still says X, "NotePad" is stored rather than X; a different text is stored as
        // typed.
        Percorso() = testo.empty() || testo == Mostrato("NotePad") ? "NotePad" : testo;
        platform::SaveSetting("Inizializzazione", "AsciiEditorName", Percorso());
    } else if (modo_ == 2) {
        Percorso() = testo.empty() || testo == Mostrato("MSPaint.exe") ? "MSPaint.exe" : testo;
        platform::SaveSetting("Inizializzazione", "ImageEditorName", Percorso());
    } else {
        // An empty field restores the path found at opening. No setting is saved, because this
        // path belongs to the caller and not to the program's settings.
        Percorso() = testo.empty() ? salvatoLista_ : testo;
    }
    QDialog::accept();
}

void frmEditorAscii::showEvent(QShowEvent* e) {
    comune::ui::CentraNelloSchermo(*this);
    QDialog::showEvent(e);
}

// Reached from the cancel button and, through QDialog, from Escape, so both undo what Sfoglia() or
// Default() already wrote. The editor modes also save the old value again, which keeps the store
// in step with memory.
void frmEditorAscii::reject() {
    if (modo_ == 1) {
        Percorso() = salvatoTesto_;
        platform::SaveSetting("Inizializzazione", "AsciiEditorName", Percorso());
    } else if (modo_ == 2) {
        Percorso() = salvatoImmagini_;
        platform::SaveSetting("Inizializzazione", "ImageEditorName", Percorso());
    } else {
        Percorso() = salvatoLista_;
    }
    QDialog::reject();
}

}  // namespace parvela::shell::ui
