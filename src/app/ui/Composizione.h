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

// Splash, main window start-up, the command-line project, the event loop. Returns the exit status.
int AvviaProgramma(QApplication& app, const std::filesystem::path& cartella, const std::string& rigaComando,
                   bool esciDopoAvvio);

}  // namespace parvela::app::ui
