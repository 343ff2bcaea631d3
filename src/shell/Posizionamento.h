#pragma once
#include <string>
#include <vector>

namespace parvela::shell {

// A coordinate of a default layout in twips: a fixed value, or another window's Left ('L'), Top
// ('T') or bottom edge, Top + Height ('B'), plus the value.
struct Coordinata {
    int twips = 0;
    std::string rispettoA;
    char misura = 0;
};

struct RigaLayout {
    std::string finestra;
    bool minimizzata = false;
    Coordinata left;
    Coordinata top;
};

// The default arrangement of the editor windows for a terminal model, rows in the order they are
// applied. The model line is compared exactly; a model in no group is placed by its display kind.
std::vector<RigaLayout> LayoutFinestreModello(const std::string& lineaModello, const std::string& display,
                                              const std::string& canOpen);

// The editor that takes the focus after the default layout; empty when none does.
std::string EditorPrincipale(const std::string& lineaModello, const std::string& display);

}  // namespace parvela::shell
