#pragma once
#include <string>

#include "platform/MessageSink.h"

// Message boxes by string-table number. They go to the installed message sink and sit in its
// namespace beside MsgBox; the texts come from the string table, which the platform layer does not
// know.
namespace parvela::comune {

// A box whose text (and title, when idTitolo is not 0) come from the string table at the
// language base plus the number; the title is "Parvela" when idTitolo is 0.
int MessaggioRisorsa(int idTesto, int idTitolo, int stile);
// The same with text and title from the table and something appended to the text.
int MessaggioRisorsa(int idTesto, int idTitolo, int stile, const std::string& aggiunta);
// The same with the text's %1 and %2 filled in.
int MessaggioRisorsaCon(int idTesto, int idTitolo, int stile, const std::string& primo, const std::string& secondo = {});

}  // namespace parvela::comune
