#pragma once
// The four project files saved most recently, kept in the per-user settings store.
#include <array>
#include <string>

namespace parvela::progetto {

// Puts `percorso` at the front of the list (an empty path only reads it) and gives the four entries,
// most recent first; empty entries are not shown in the menu.
std::array<std::string, 4> CaricaMenuRecentFiles(const std::string& percorso);
// The same rule over the list kept in settings section `sezione` (the ladder editor keeps its own).
std::array<std::string, 4> AggiornaListaRecenti(const std::string& sezione, const std::string& percorso);
// The form a path takes in the recent lists: whole and without "." or ".." steps, so that a project
// opened by a name relative to the folder the program started in is found again from any folder,
// and is one entry under every spelling that names it this way. An empty path stays empty.
std::string VoceRecente(const std::string& percorso);
// The file name of a path: the text after its last "\" or "/" (stored paths may come from Windows).
std::string TrovaNomeFileRoot(const std::string& percorso);

}  // namespace parvela::progetto
