#pragma once

namespace parvela::shell {
struct StatoFinestre;
}
namespace parvela::shell::ui {
class FinestraPrincipale;
}

namespace parvela::text::ui {

// The text area's windows on the main window: the text page and alarm editors, the page's variable
// grid, the go-to, page-options and character dialogs, and the variable editor's routine.
// `stato` says which go-to mode was asked and which graphic editor was active last.
void RegistraTesto(shell::ui::FinestraPrincipale& main, const shell::StatoFinestre& stato);

}  // namespace parvela::text::ui
