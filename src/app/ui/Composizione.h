#pragma once
// The program's composition root: the one place that knows every area and the main window. It makes
// each area register its windows and routines on the main window, and runs the program's life.
#include <QApplication>
#include <filesystem>
#include <string>

namespace parvela::shell::ui {
class MDIMain;
}

namespace parvela::app::ui {

// Every area's windows, routines and dialogs on the main window, and the editors' layout per display kind.
void Componi(shell::ui::MDIMain& main);

// Splash, main window start-up, the command-line project, the event loop. Returns the exit status,
// unless the program ended there (FineImmediata).
int AvviaProgramma(QApplication& app, const std::filesystem::path& cartella, const std::string& rigaComando,
                   bool esciDopoAvvio);

// Whether the program may end as soon as its event loop has, its windows left standing: the exit
// command has run, no editor is left in the area, and the only windows are the main window, the
// splash and the menus of the main window's bar. What is left then (the main window's bars and menus,
// what the areas wired on it at start-up) only gives memory back as it goes. An area's window still
// there, or a clipboard the program holds, takes the long way.
bool FineImmediata(const shell::ui::MDIMain& main, const QWidget* splash);

// Ends the process with the exit status without the toolkit's and the libraries' teardown, the
// output written out first.
[[noreturn]] void TerminaOra(int esito);

}  // namespace parvela::app::ui
