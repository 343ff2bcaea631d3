#pragma once
#include <string>

class QComboBox;
class QWidget;

namespace parvela::comune::ui {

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
