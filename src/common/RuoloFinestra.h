#pragma once

namespace parvela::comune {

// What a window of the main window's area is for. The dispatcher and the main window ask for a
// window by its role; which window plays it for the open project's display kind is the editor
// registry's data.
enum class RuoloFinestra {
    Pagine,           // the page editor
    Allarmi,          // the alarm editor
    Pulsanti,         // the keypad panel
    VariabiliPagina,  // the page's variable grid
    MacroPagina,      // the page's key macros
    Strumenti,        // the graphic tool palette
    Proprieta,        // the graphic property window
    Debugger,         // the on-line debugger, a window of its own
};

}  // namespace parvela::comune
