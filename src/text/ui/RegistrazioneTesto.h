#pragma once

namespace parvela::comune {
struct StatoFinestre;
}
namespace parvela::comune::ui {
class FinestraPrincipale;
}

namespace parvela::text::ui {

// The text area's windows on the main window: the text page and alarm editors, the page's variable
// grid, the go-to, page-options and character dialogs, and the variable editor's routine.
// `stato` says which go-to mode was asked and which graphic editor was active last.
void RegistraTesto(comune::ui::FinestraPrincipale& main, const comune::StatoFinestre& stato);

}  // namespace parvela::text::ui
