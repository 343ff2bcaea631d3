#pragma once
#include <functional>
#include <string>

namespace parvela::progetto {
struct ModelloProgetto;
}

namespace parvela::progetto::ui {

// The outside programs: the text editor of instruction lists and the image editor. The stored names
// default to "NotePad" and "MSPaint.exe", as settings files hold them; on this system those stand for the
// desktop's text editor and for the first paint program found.

// The program a stored editor name starts, as an argument vector head: for "NotePad", $VISUAL or the
// first desktop text editor installed, else the desktop's opener.
std::string ProgrammaEditorTesto(const std::string& nome);
// The same for the image editor: the first paint program installed for "MSPaint.exe" (empty when
// there is none), any other name as it stands.
std::string ProgrammaEditorImmagini(const std::string& nome);

// Locates the project's instruction-list file (the program folder's plc.plc when none is set, the
// project's folder when the file moved with the project) and, when `apri`, opens it in the outside
// text editor. `sceltaFile` asks for the file when it is found nowhere (the settings dialog, mode 0).
// A path it corrects is an edit of `p`: run it as one of the document's routines.
void ApriEditorAscii(progetto::ModelloProgetto& p, bool apri, const std::function<void()>& sceltaFile = {});

// One attempt at starting the outside image editor (0..5); true when the caller must stop trying.
bool ApriEditorImmagini(int tentativo);

// Runs the attempts in order, as the image editor menu item does.
void AvviaEditorImmagini();

}  // namespace parvela::progetto::ui
