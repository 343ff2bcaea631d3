#pragma once
#include <QApplication>
#include <filesystem>
#include <string>

namespace parvela::shell::ui {

class MDIMain;

// The program's life: splash, main window start-up, the command-line project, the event loop.
// Returns the exit status.
int AvviaProgramma(QApplication& app, const std::filesystem::path& cartella, const std::string& rigaComando,
                   bool esciDopoAvvio);

// Connects the main window's routines to the dialogs and the rest of the program.
void CollegaRoutine(MDIMain& main);

}  // namespace parvela::shell::ui
