#pragma once
#include <functional>
#include <string>

class QWidget;

namespace parvela::comune {
struct StatoFinestre;
}
namespace parvela::comune::ui {
class FinestraPrincipale;
}

namespace parvela::device::ui {

// Joins the read-back to the main window: "Ricezione.RiceviProgramma" asks to save the open project
// when it has edits not in its file, then receives the terminal's page image into rx.s20 under the
// progress window, "Ricezione.DecompilaS20" decodes it into a new
// untitled project that replaces the open one only when the whole image decodes. A cancelled or
// failed receive leaves `stato`'s ProgressoAnnullato set. Returns what opens the EEPROM window for a
// read or a write (`stato`'s ScritturaEEprom), for the command dispatcher.
std::function<void()> CollegaRicezione(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& stato);

// Asked for the model line when a received image's type code names no model; an empty answer gives
// up the decoding. The default shows the model chooser over `parent`.
using SceltaModello = std::function<std::string(QWidget* parent)>;
// Installs the chooser the decoding asks (tests answer here); an empty one puts the window back.
void ImpostaSceltaModello(SceltaModello scelta);

}  // namespace parvela::device::ui
