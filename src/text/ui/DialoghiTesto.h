#pragma once
// The main window's way into the text editors' dialogs: the go-to and add-many dialog, the string
// table and the translation files for the dispatcher; the page options and the special-character
// picker, registered by the names the menus call.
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

// A routine of another window run for what it does; the main window reports one nothing answers.
using ChiamaPerNome = std::function<void(std::string_view finestra, std::string_view routine, int argomento)>;

// `principale` parents the dialogs; `chiama` reaches the editors; `stato` says whether the alarm
// editor was active last.
void RegistraDialoghiTesto(comune::RegistroRoutine& r, QWidget* principale, progetto::ui::DocumentoQt& documento,
                           const comune::StatoFinestre& stato, ChiamaPerNome chiama);

// The dialogs the commands open, handed to the dispatcher at composition. The go-to dialog takes its
// mode from `stato`; `chiama` reaches the pages and alarms it goes to or adds.
void MostraVaiA(QWidget* principale, progetto::ui::DocumentoQt& documento, const comune::StatoFinestre& stato,
                ChiamaPerNome chiama);
void MostraTabellaStringhe(QWidget* principale, progetto::ui::DocumentoQt& documento);
void MostraEsporta(QWidget* principale, progetto::ui::DocumentoQt& documento);
void MostraImporta(QWidget* principale, progetto::ui::DocumentoQt& documento);

// The dialogs open now (for the main window's tests and screenshots); nullptr when closed.
frmGoPage* VaiAAperto();
frmOpzioniPagina* OpzioniAperte();

}  // namespace parvela::text::ui
