#pragma once
#include "catalogue/TrasmissioniModello.h"
#include "common/ElementiMenu.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace parvela::shell {

using comune::Elemento;
using comune::StatoMenu;

// What the rules read of the project and of its terminal model.
struct IngressiMenu {
    bool progettoAperto = false;
    bool plc = false;
    int programmazione = 0;  // 0 instruction list, 1 ladder
    std::string lineaModello;
    std::string display;
    std::string canOpen;
    std::string domotica;
    std::string cpuArm;
};

// The state before any rule runs.
StatoMenu StatoIniziale();

// The whole refresh. `finestre` lists the loaded editor windows in load order with their visibility.
void CreaBarraMenu(StatoMenu& m, const IngressiMenu& in, const std::vector<std::pair<std::string, bool>>& finestre);
void View_PLC(StatoMenu& m, const IngressiMenu& in, bool stato);
void AggiornaMenuFinestre(StatoMenu& m, const std::vector<std::pair<std::string, bool>>& finestre);
void AbilitaMenuPagineAllarmi(StatoMenu& m, bool pagina, bool allarme);

using parvela::TrasmissioniDelModello;
using parvela::TrasmissioniParziali;

}  // namespace parvela::shell
