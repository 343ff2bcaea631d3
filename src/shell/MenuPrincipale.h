#pragma once
#include <string>
#include <vector>

namespace parvela::shell {

// One item of the main window's menu tree. Array items carry their index in the name
// ("mnuCOM_0"); a separator has the caption "-". `padre` is the menu or submenu it belongs to
// (nullptr for the menus of the bar).
struct VoceMenu {
    const char* padre;
    const char* nome;
    const char* caption;      // fixed caption, used when `stringa` is 0 and as the caption at creation
    const char* scorciatoia;  // QKeySequence text, empty for none
    int comando;              // id posted, -1 when the item does something else
    int stringa;              // caption string number, 0 for a fixed caption
    bool amp;                 // an "&" goes before the string's text
};

// One button of the four toolbars; a separator has an empty key.
struct PulsanteBarra {
    const char* barra;
    int indice;               // from 1, in toolbar order
    const char* chiave;
    bool check;
    int immagine;
    int comando;
    int tooltip;              // string number, 0 for the fixed text
    const char* tooltipFisso;
};

// The picture beside a menu item: picture `immagine` (from 1) of the main window's menu pictures.
// Check-mark items and the items of the option submenus have none.
struct ImmagineMenu {
    const char* voce;
    int immagine;
};

const std::vector<VoceMenu>& VociMenu();
const std::vector<ImmagineMenu>& ImmaginiMenu();
const std::vector<PulsanteBarra>& PulsantiBarre();

// The command of a toolbar's button, by key compared without letter case; -1 when no key matches.
int ComandoPulsante(const char* barra, const char* chiave);

// The shipped picture of a button, its path under the toolbar pictures without the extension: the key,
// or "Allarmi/" and the key where the alarm toolbar's picture is not the page toolbar's.
std::string FiguraPulsante(const PulsanteBarra& pulsante);

}  // namespace parvela::shell
