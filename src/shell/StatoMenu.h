#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace parvela::shell {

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
    const Elemento& at(const std::string& nome) const;
};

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

// Whether the terminal takes the pages alone and the PLC alone (send-pages and send-PLC items of the
// main and the ladder window), by its model line and its CAN and home-automation capabilities.
struct TrasmissioniParziali {
    bool pagine = false;
    bool plc = false;
};
TrasmissioniParziali TrasmissioniDelModello(const std::string& lineaModello, const std::string& canOpen,
                                            const std::string& domotica);

}  // namespace parvela::shell
