#pragma once
// The main window's way into the text editors' dialogs: the go-to and add-many dialog, the page
// options and the special-character picker, registered by the names the menus and the dispatcher call.
#include <functional>
#include <string_view>

class QWidget;

namespace parvela::progetto::ui {
class DocumentoQt;
}
namespace parvela::comune {
class RegistroRoutine;
struct StatoFinestre;
}

namespace parvela::text::ui {

class frmGoPage;
class frmOpzioniPagina;

using ChiamaPerNome = std::function<int(std::string_view finestra, std::string_view routine, int argomento)>;

// `principale` parents the dialogs; `chiama` reaches the project routines and the editors; `stato`
// holds the go-to mode and the graphic editor active last.
void RegistraDialoghiTesto(comune::RegistroRoutine& r, QWidget* principale, progetto::ui::DocumentoQt& documento,
                           const comune::StatoFinestre& stato, ChiamaPerNome chiama);

// The dialogs open now (for the main window's tests and screenshots); nullptr when closed.
frmGoPage* VaiAAperto();
frmOpzioniPagina* OpzioniAperte();

}  // namespace parvela::text::ui
