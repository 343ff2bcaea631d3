/*
 * Opens file dialogs, finds their starting folders, splits paths and selects list entries.
 * GetNameFile is the complete route: it picks a folder, translates the caller's filter, runs a
 * dialog from NuovoDialogoFile, checks the choice and saves its folder in the settings. Every
 * dialog made here shares one icon provider with fixed icons, which must be in place before the
 * dialog lists the requested folder.
 */
#include "common/ui/DialoghiFile.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QStyle>
#include <QSignalBlocker>
#include <filesystem>

#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"

namespace parvela::comune::ui {
namespace fs = std::filesystem;

namespace {
constexpr int kMsgTipoCartella = 9812, kMsgTipoFile = 9813, kMsgTipoFileDi = 9814;
}  // namespace

// The icons are made here, in the window thread: the dialog's lister calls the provider from its own.
IconeSenzaLettura::IconeSenzaLettura()
    : cartella_(QApplication::style()->standardIcon(QStyle::SP_DirIcon)),
      file_(QApplication::style()->standardIcon(QStyle::SP_FileIcon)),
      unita_(QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon)) {}

QIcon IconeSenzaLettura::icon(IconType tipo) const {
    if (tipo == Folder || tipo == Desktop || tipo == Trashcan) return cartella_;
    if (tipo == Drive || tipo == Computer || tipo == Network) return unita_;
    return file_;
}

QIcon IconeSenzaLettura::icon(const QFileInfo& info) const {
    // Tested first because a root is also a directory and would otherwise get the folder icon.
    if (info.isRoot()) return unita_;
    return info.isDir() ? cartella_ : file_;
}

// The type column in the interface language, as the rest of the dialog is (Qt's own translations).
QString IconeSenzaLettura::type(const QFileInfo& info) const {
    const auto testo = [](int numero) {
        const std::string_view t = TestoLingua(numero);
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    };
    if (info.isDir()) return testo(kMsgTipoCartella);
    // Only the part after the last dot counts: "a.tar.gz" gives GZ. A name without a suffix gets
    // the general file text.
    const std::string suffisso = info.suffix().toUpper().toStdString();
    return suffisso.empty() ? testo(kMsgTipoFile) : QString::fromStdString(TestoLinguaCon(kMsgTipoFileDi, suffisso));
}

// Tries the remembered folder, then the project's, then the default, and takes the first two only
// if they exist now. The default is created if needed and returned even when that fails, so the
// caller may still receive a folder that does not exist.
std::string CartellaIniziale(const std::string& chiave, const fs::path& predefinita, const std::string& percorsoProgetto) {
    std::error_code ec;
    const std::string ultima = platform::GetSetting("Generale", chiave, "");
    if (!ultima.empty() && fs::is_directory(ultima, ec)) return ultima;
    if (!percorsoProgetto.empty()) {
        // A bare file name has an empty parent path, which is skipped in favour of the default.
        const fs::path progetto = fs::path(percorsoProgetto).parent_path();
        if (!progetto.empty() && fs::is_directory(progetto, ec)) return progetto.string();
    }
    if (!predefinita.empty()) fs::create_directories(predefinita, ec);
    return predefinita.string();
}

// The returned pointer owns a dialog that is also a child of `padre`: it must be released before
// `padre` is destroyed, or the dialog would be deleted twice.
std::unique_ptr<QFileDialog> NuovoDialogoFile(QWidget* padre, const QString& titolo, const QString& cartella,
                                              const QString& filtro) {
    // Made at the first call and kept for the whole run, since a dialog does not take ownership of
    // its provider. That call needs a running QApplication, whose style supplies the icons.
    static IconeSenzaLettura* const icone = new IconeSenzaLettura;
    // Made on the program folder, whose listing is harmless, until the provider is in place.
    auto d = std::make_unique<QFileDialog>(padre, titolo,
                                           QString::fromStdString(PercorsoLeggibile(platform::ProgramFolder().string())),
                                           filtro);
    d->setObjectName("dlgFile");
    // A native dialog would ignore the icon provider.
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setOption(QFileDialog::DontUseCustomDirectoryIcons);
    d->setIconProvider(icone);
    d->setDirectory(cartella);
    return d;
}

// Keeps the final separator, so this and EstraiNomeFile join back into the whole path:
// "C:\dati\a.txt" gives "C:\dati\" and "a.txt". Without a separator the folder is empty.
std::string EstraiPercorso(const std::string& percorso) {
    const size_t i = percorso.find_last_of("\\:/");
    return i == std::string::npos ? std::string() : percorso.substr(0, i + 1);
}

std::string EstraiNomeFile(const std::string& percorso) {
    const size_t i = percorso.find_last_of("\\:/");
    return i == std::string::npos ? percorso : percorso.substr(i + 1);
}

// Cuts at backslashes alone: "dati/a.txt" comes back whole.
std::string NomeFileBreve(const std::string& percorso) {
    const size_t i = percorso.find_last_of('\\');
    return i == std::string::npos ? percorso : percorso.substr(i + 1);
}

// Returns 1 for a chosen file, 0 for a cancelled dialog and 7 when the choice is not a regular
// file. `cartella` and `nome` change only when it returns 1.
int GetNameFile(QWidget* padre, std::string& cartella, std::string& nome, const std::string& filtro,
                const std::string& chiave) {
    std::error_code ec;
    // The given folder is used only if it directly holds at least one regular file; otherwise the
    // dialog starts in the program folder.
    bool conFile = false;
    if (!cartella.empty() && fs::is_directory(cartella, ec))
        for (const auto& e : fs::directory_iterator(cartella, ec))
            if (e.is_regular_file(ec)) {
                conFile = true;
                break;
            }
    const std::string inizio = conFile ? cartella : platform::ProgramFolder().string();
    // With the program folder as the start, any path in `nome` is dropped so that it does not lead
    // the dialog back to the rejected folder.
    const std::string proposto = conFile ? nome : EstraiNomeFile(nome);
    // "Description|pattern|..." as the callers write it, to Qt's "Description (pattern);;...".
    QStringList voci;
    const QStringList parti = QString::fromStdString(filtro).split('|');
    // Takes the pieces in pairs, ignoring an odd one at the end: "Immagini|*.bmp;*.png|Tutti|*.*"
    // becomes "Immagini (*.bmp *.png);;Tutti (*.*)".
    for (int i = 0; i + 1 < parti.size(); i += 2) {
        QString modelli = parti[i + 1];
        modelli.replace(';', ' ');
        voci << parti[i] + " (" + modelli.simplified() + ")";
    }
    const auto d = NuovoDialogoFile(padre, QString::fromUtf8(TestoLingua(214).data(), TestoLingua(214).size()),
                                    QString::fromStdString(PercorsoLeggibile(inizio)), voci.join(";;"));
    d->setFileMode(QFileDialog::ExistingFile);
    if (!proposto.empty()) d->selectFile(QString::fromStdString(PercorsoLeggibile(proposto)));
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return 0;
    // The file system's own bytes: a name beyond ASCII is the file chosen, not another byte name.
    const std::string scelto = d->selectedFiles().front().toStdString();
    if (!fs::is_regular_file(scelto, ec)) {
        comune::MessaggioRisorsa(211, 203, platform::Stile::Critical | platform::Stile::OkCancel);
        return 7;
    }
    nome = scelto;
    // The chosen file's own folder: here only "/" separates, and a name that holds ":" or a
    // backslash is one name, not a folder and a rest.
    cartella = fs::path(scelto).parent_path().string();
    // The stored folder ends in "/" so a file name can be appended directly; the root already
    // does.
    if (cartella.empty() || cartella.back() != '/') cartella += '/';
    platform::SaveSetting("Inizializzazione", chiave, cartella);
    return 1;
}

bool VerificaEsistenzaFile(const std::string& percorso) {
    std::error_code ec;
    // A folder fails this test too, as does a path whose state cannot be read; both get the same
    // message.
    if (fs::is_regular_file(percorso, ec)) return true;
    platform::MsgBox(std::string(TestoLingua(156)) + PercorsoLeggibile(percorso) + std::string(TestoLingua(157)),
                     platform::Stile::Critical, std::string(TestoLingua(203)));
    return false;
}

void SelezionaVoceCombo(QComboBox* box, const std::string& testo) {
    // The list's own signals are held back until return, so a caller that relies on them must
    // update its state itself.
    const QSignalBlocker blocco(box);
    box->setCurrentIndex(-1);
    const int n = box->count();
    // Entry 0 is tried last: three entries are visited as 1, 2, 0, so among equal texts a later
    // one wins over the first. An empty list never enters the loop, which also avoids a remainder
    // by zero, and no match leaves nothing selected.
    for (int k = 1; k <= n; ++k) {
        const int i = k % n;
        if (UgualiSenzaMaiuscole(box->itemText(i).toStdString(), testo)) {
            box->setCurrentIndex(i);
            return;
        }
    }
}

}  // namespace parvela::comune::ui
