#pragma once

namespace parvela::comune {
struct StatoFinestre;
}
namespace parvela::comune::ui {
class FinestraPrincipale;
}

namespace parvela::device::ui {

// Joins the transfers to the main window: the routines "Trasmissione.<name>" the command dispatcher
// calls go to the transfers, which get the window's serial port, the transfer window, the wait and
// progress windows, the telephone-number dialog and the page image of the last build. The modem
// panel is refreshed after each modem command. Other routines go on to whatever the window routed
// them to before. The wait and progress windows' cancel flags are `stato`'s.
void CollegaTrasmissione(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& stato);

}  // namespace parvela::device::ui
