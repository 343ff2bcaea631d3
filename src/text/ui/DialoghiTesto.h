#pragma once
// The main window's way into the text editors' dialogs: the go-to and add-many dialog, the string
// table and the translation files for the dispatcher; the page options and the special-character
// picker, as the menus' operations.
#include <functional>
#include <string_view>

class QWidget;

namespace parvela::progetto::ui {
class DocumentoQt;
}
namespace parvela::comune {
struct OperazioniFinestre;
struct StatoFinestre;
}

namespace parvela::text::ui {

class frmGoPage;
class frmOpzioniPagina;

// A routine of an editor window run for what it does; the main window reports one nothing answers.
using ChiamaPerNome = std::function<void(std::string_view finestra, std::string_view routine, int argomento)>;

// Fills the page options and the special characters; `principale` parents the dialogs; `chiama`
// reaches the editors; `stato` says whether the alarm editor was active last.
void RegistraDialoghiTesto(comune::OperazioniFinestre& o, QWidget* principale, progetto::ui::DocumentoQt& documento,
                           const comune::StatoFinestre& stato, ChiamaPerNome chiama);

// What the go-to dialog asks of the project: page or alarm `numero` made current, or, for an add,
// `numero` more pages or alarms, in one edit.
using VaiAProgetto = std::function<void(bool allarmi, bool aggiunta, int numero)>;

// The dialogs the commands open, handed to the dispatcher at composition. The go-to dialog takes its
// mode from `stato`.
void MostraVaiA(QWidget* principale, progetto::ui::DocumentoQt& documento, const comune::StatoFinestre& stato,
                VaiAProgetto vai);
void MostraTabellaStringhe(QWidget* principale, progetto::ui::DocumentoQt& documento);
void MostraEsporta(QWidget* principale, progetto::ui::DocumentoQt& documento);
void MostraImporta(QWidget* principale, progetto::ui::DocumentoQt& documento);

// The dialogs open now (for the main window's tests and screenshots); nullptr when closed.
frmGoPage* VaiAAperto();
frmOpzioniPagina* OpzioniAperte();

}  // namespace parvela::text::ui
