#pragma once
#include <map>
#include <string>

namespace parvela::comune {

// The enabled, visible and checked state of the main window's menu items, toolbars and toolbar
// buttons, kept apart from the widgets so the rules can be checked without a window. Toolbar
// buttons are named "<toolbar>:<index>" (index from 1), toolbars by their own names.
struct Elemento {
    bool visibile = true;
    bool abilitato = true;
    bool selezionato = false;
};

struct StatoMenu {
    std::map<std::string, Elemento> elementi;
    int altezzaPicBase = 960;  // twips
    // Caption of mnuOptPagina: string number and whether an "&" goes before it.
    int captionOptPagina = 349;
    bool ampOptPagina = false;

    Elemento& operator[](const std::string& nome) { return elementi[nome]; }
    // A default element for a name no rule has touched.
    const Elemento& at(const std::string& nome) const {
        static const Elemento predefinito{};
        const auto it = elementi.find(nome);
        return it == elementi.end() ? predefinito : it->second;
    }
};

}  // namespace parvela::comune
