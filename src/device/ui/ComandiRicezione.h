#pragma once

namespace parvela::shell::ui {
class MDIMain;
}

namespace parvela::device::ui {

// Joins the read-back to the main window: "Ricezione.RiceviProgramma" receives the terminal's page
// image into rx.s20 under the progress window, "Ricezione.DecompilaS20" decodes it into a new
// untitled project that replaces the open one only when the whole image decodes, and
// "frmEEprom.MostraModale" opens the EEPROM window for a read or a write (ScritturaEEprom).
void CollegaRicezione(shell::ui::MDIMain& main);

}  // namespace parvela::device::ui
