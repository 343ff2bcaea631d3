#pragma once
#include "catalogue/TrasmissioniModello.h"
#include "common/ElementiMenu.h"
#include "common/RuoloFinestra.h"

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

// The loaded editor windows in load order, by role, with their visibility.
using FinestreMenu = std::vector<std::pair<comune::RuoloFinestra, bool>>;

// The whole refresh.
void CreaBarraMenu(StatoMenu& m, const IngressiMenu& in, const FinestreMenu& finestre);
void View_PLC(StatoMenu& m, const IngressiMenu& in, bool stato);
void AggiornaMenuFinestre(StatoMenu& m, const FinestreMenu& finestre);
void AbilitaMenuPagineAllarmi(StatoMenu& m, bool pagina, bool allarme);

using parvela::catalogo::TrasmissioniDelModello;
using parvela::catalogo::TrasmissioniParziali;

}  // namespace parvela::shell
