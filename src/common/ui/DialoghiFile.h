#pragma once
#include <filesystem>
#include <string>
#include <QAbstractFileIconProvider>
#include <QIcon>
#include <memory>
#include <string>

class QComboBox;
class QFileDialog;
class QWidget;

namespace parvela::comune::ui {

// Icons of the file dialogs by kind and name only. The toolkit's own provider reads a file to guess
// its type, and some files never answer (a FIFO, /proc/kmsg as root): the dialog then hangs for good.
class IconeSenzaLettura : public QAbstractFileIconProvider {
public:
    IconeSenzaLettura();
    QIcon icon(IconType tipo) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QIcon cartella_, file_, unita_;
};

// The folder a file dialog starts in: the one stored under `chiave` of the section Generale (the
// last one used) while it is a folder, else the folder of the open project (`percorsoProgetto`,
// empty for a project never saved), else `predefinita`, made when missing. A dialog given a folder
// that is gone would silently open in the program folder.
std::string CartellaIniziale(const std::string& chiave, const std::filesystem::path& predefinita,
                             const std::string& percorsoProgetto);

// Every file dialog of the program: the widget dialog with icons that never read a file, opened in
// `cartella`. The icons are in place before the first folder is listed.
std::unique_ptr<QFileDialog> NuovoDialogoFile(QWidget* padre, const QString& titolo, const QString& cartella,
                                              const QString& filtro);

// Path parts: the folder up to and including its last "\", ":" or "/"; the name after it; the
// name after the last "\" only (menus).
std::string EstraiPercorso(const std::string& percorso);
std::string EstraiNomeFile(const std::string& percorso);
std::string NomeFileBreve(const std::string& percorso);

// The open dialog of a file that must exist. Starts in the remembered folder when it holds files
// (else the program folder, proposing the name part only); on a choice the name and the folder are
// updated and the folder is stored under the key in "Inizializzazione". 1 chosen, 0 cancelled,
// 7 the chosen file has gone. The filter is UTF-8 ("Description|pattern|..."), the paths single-byte.
int GetNameFile(QWidget* padre, std::string& cartella, std::string& nome, const std::string& filtro,
                const std::string& chiave);

// True when the file exists; otherwise says so (strings 156 and 157, title 203) and gives false.
bool VerificaEsistenzaFile(const std::string& percorso);

// Selects the entry whose text equals the text without regard to case (searching from the second
// entry and wrapping), or none; the box's selection signals are not raised.
void SelezionaVoceCombo(QComboBox* box, const std::string& testo);

}  // namespace parvela::comune::ui
