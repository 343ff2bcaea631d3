/*
 * Works out which menu items and toolbar buttons are visible, enabled or selected, and records it
 * in a StatoMenu under the item's name. StatoIniziale gives the starting table; CreaBarraMenu then
 * refreshes it from the project's data, calling View_PLC for the PLC rules and
 * AggiornaMenuFinestre for the editor windows. A later write replaces an earlier one, so the order
 * of the rules is part of the result. AbilitaMenuPagineAllarmi is a separate step that sets the
 * page and alarm toolbars again after a refresh has set them.
 */
#include "shell/StatoMenu.h"
#include "common/Testo.h"

#include <algorithm>
#include <cctype>

namespace parvela::shell {
namespace {

// Buttons share the table with the menu items under a composed key: button 5 of Toolbar2 is
// "Toolbar2:5".
std::string Pulsante(const char* barra, int indice) { return std::string(barra) + ":" + std::to_string(indice); }

void Abilita(StatoMenu& m, std::initializer_list<const char*> nomi, bool valore) {
    for (const char* n : nomi) m[n].abilitato = valore;
}
void Mostra(StatoMenu& m, std::initializer_list<const char*> nomi, bool valore) {
    for (const char* n : nomi) m[n].visibile = valore;
}

}  // namespace

// Items not named here keep what a fresh StatoMenu gives them.
StatoMenu StatoIniziale() {
    StatoMenu m;
    Mostra(m, {"mnuLoadFileConfig", "mnuLingua_3", "mnuGriglia", "mnuSetProtocollo",
               "mnuSetBaudOnline", "mnuBaudRateHOR620", "mnuSetVersHov58", "s23", "mnuSistemaOperativoRemoto",
               "mnuInviaApplicazioneRemoto", "mnuP"},
          false);
    for (int i = 1; i <= 7; ++i) m["mnuFileConfig_" + std::to_string(i)].visibile = false;
    Abilita(m, {"mnuStampa", "mnuSfondo", "mnuTipoTastiera_1", "mnuSetEditor", "mnuSetImageEditor", "mnuCompila",
                "mnuCompilaInvia", "mnuInvia", "mnuTxPagine", "mnuTxPLC", "mnuImpostaSimbolici"},
            false);
    // The entries that start out chosen in their numbered groups; the refresh functions below do
    // not touch these selections.
    for (const char* n : {"mnuCOM_0", "mnuLingua_0", "mnuChiaroScuro_0", "mnuTipoTastiera_0", "mnuTipoGriglia_0",
                          "mnuProtoTX_0", "mnuBaudOnline_1", "mnuValBaudHOR_1", "mnuVersHov58_0"})
        m[n].selezionato = true;
    m[Pulsante("Toolbar2", 5)].visibile = false;
    m[Pulsante("Toolbar3", 8)].visibile = false;
    m[Pulsante("Toolbar3", 9)].visibile = false;
    for (int i = 14; i <= 17; ++i) m[Pulsante("Toolbar1", i)].visibile = false;
    for (int i = 14; i <= 16; ++i) m[Pulsante("Toolbar4", i)].visibile = false;
    return m;
}

void CreaBarraMenu(StatoMenu& m, const IngressiMenu& in, const FinestreMenu& finestre) {
    m[Pulsante("Toolbar2", 5)].visibile = true;
    // AggiornaMenuFinestre presses these buttons but never releases them, so they are released
    // before it runs; otherwise the button of a window since hidden would stay pressed.
    for (int i : {7, 5, 4, 3, 2, 1}) m[Pulsante("Toolbar3", i)].selezionato = false;
    // A refresh goes back to the page toolbar, even if AbilitaMenuPagineAllarmi had shown Toolbar4
    // in its place.
    Mostra(m, {"Toolbar3", "Toolbar1"}, true);
    m["Toolbar4"].visibile = false;
    m.altezzaPicBase = 960;
    Abilita(m, {"mnuFile", "mnuNuovo", "mnuApri"}, true);
    if (comune::Maiuscolo(in.display) != "NONE") Abilita(m, {"mnuModifica", "mnuEsporta", "mnuImporta"}, true);
    Abilita(m, {"mnuVisualizza", "mnuStampa", "mnuCompila", "mnuInvia", "mnuCompilaInvia", "mnuSalva",
                "mnuSalvaConNome", "mnuInfoProgetto", "mnuLeggiEEprom", "mnuScriviEEprom"},
            true);
    // A project without a display prints only its ladder program: one whose PLC is programmed as
    // an instruction list has nothing to print, and the item would answer with nothing at all.
    if (comune::Maiuscolo(in.display) == "NONE" && !(in.plc && in.programmazione != 0)) m["mnuStampa"].abilitato = false;
    View_PLC(m, in, in.plc);
    // Receive is offered with any project open, a PLC's too: it asks before the open project goes.
    m["mnuRicevi"].abilitato = true;
    // This block must follow the grants above and View_PLC, because it takes back part of what
    // they gave. Moved before them, saving and compiling would be enabled again with no project
    // open. New and open are left enabled.
    if (!in.progettoAperto) {
        m.altezzaPicBase = 460;
        m[Pulsante("Toolbar2", 5)].visibile = false;
        Mostra(m, {"Toolbar3", "Toolbar1", "Toolbar4", "mnuGriglia"}, false);
        Abilita(m, {"mnuModifica", "mnuVisualizza", "mnuTabStringhe", "mnuStampa", "mnuAutoLink", "mnuRimuoviLink",
                    "mnuSalva", "mnuSalvaConNome", "mnuInfoProgetto", "mnuCompila", "mnuInvia", "mnuCompilaInvia"},
                false);
        m["mnuRicevi"].abilitato = true;
        Abilita(m, {"mnuEsporta", "mnuImporta", "mnuLeggiEEprom", "mnuScriviEEprom"}, false);
    }
    AggiornaMenuFinestre(m, finestre);
}

// The PLC switch comes from the argument, not from in.plc; the other project data still comes from
// in.
void View_PLC(StatoMenu& m, const IngressiMenu& in, bool plc) {
    for (int i = 14; i <= 17; ++i) m[Pulsante("Toolbar1", i)].visibile = plc;
    if (plc) {
        // Exactly one of the two program buttons shows for a PLC: with programmazione 0, button 8
        // shows and the ASCII editor is enabled; with 1, or another nonzero value, button 9 shows
        // and mnuLadder is enabled instead.
        const bool lista = in.programmazione == 0;
        m[Pulsante("Toolbar3", 8)].visibile = lista;
        m[Pulsante("Toolbar3", 9)].visibile = !lista;
        m["mnuLadder"].abilitato = !lista;
        Abilita(m, {"mnuSetEditor", "mnuEditorAscii"}, lista);
        Abilita(m, {"mnuEditSimbolico", "mnuRiferimenti", "mnuImpostaSimbolici"}, true);
    } else {
        m[Pulsante("Toolbar3", 8)].visibile = false;
        m[Pulsante("Toolbar3", 9)].visibile = false;
        Abilita(m, {"mnuLadder", "mnuEditSimbolico", "mnuSetEditor", "mnuEditorAscii", "mnuRiferimenti",
                    "mnuImpostaSimbolici"},
                false);
    }
    for (int i = 1; i <= 4; ++i) m[Pulsante("Toolbar4", i)].visibile = true;
    for (int i = 14; i <= 17; ++i) m[Pulsante("Toolbar4", i)].visibile = plc;

    // What can be sent depends on the model line and its options, not on plc. Buttons 12 and 13 of
    // both toolbars and the two menu items take the same pair of values, so they agree.
    const auto [txPagine, txPlc] = TrasmissioniDelModello(in.lineaModello, in.canOpen, in.domotica);
    for (const char* barra : {"Toolbar1", "Toolbar4"}) {
        m[Pulsante(barra, 12)].visibile = txPagine;
        m[Pulsante(barra, 13)].visibile = txPlc;
    }
    m["mnuTxPagine"].abilitato = txPagine;
    m["mnuTxPLC"].abilitato = txPlc;

    Abilita(m, {"mnuAutoUpdate", "mnuCavo"}, plc);
    const std::string arm = comune::Maiuscolo(in.cpuArm);
    // canOpen must match as a whole, while cpuArm only has to contain the word. A PLC with canOpen
    // "YES" and cpuArm "NO" loses mnuBoot; with an empty cpuArm it keeps mnuBoot, but the remote
    // items below stay hidden.
    if (comune::Maiuscolo(in.canOpen) == "YES" && arm.find("NO") != std::string::npos) m["mnuBoot"].abilitato = false;
    else m["mnuBoot"].abilitato = plc;
    const bool remoto = arm.find("YES") != std::string::npos && plc;
    Mostra(m, {"s23", "mnuSistemaOperativoRemoto", "mnuInviaApplicazioneRemoto"}, remoto);
    Abilita(m, {"mnuCheckDimensione", "mnuSistemaOperativo", "mnuDebug"}, plc);
    Mostra(m, {"mnuMacroMain", "s19"}, !plc);
    Abilita(m, {"mnuModem", "mnuDataOra"}, plc);
}

void AggiornaMenuFinestre(StatoMenu& m, const FinestreMenu& finestre) {
    using R = comune::RuoloFinestra;
    // For example, a visible Allarmi window selects mnuAllarmi and presses Toolbar3:3. If a role
    // is listed twice, the menu check follows the last entry, while one visible entry is enough to
    // press the button.
    for (const auto& [ruolo, visibile] : finestre) {
        const char* voce = nullptr;
        int pulsante = 0;
        switch (ruolo) {
            case R::Pagine: voce = "mnuDisplay", pulsante = 1; break;
            case R::Pulsanti: voce = "mnuPulsanti", pulsante = 2; break;
            case R::Allarmi: voce = "mnuAllarmi", pulsante = 3; break;
            case R::VariabiliPagina: voce = "mnuVarsPage", pulsante = 4; break;
            case R::MacroPagina: voce = "mnuMacroPage", pulsante = 5; break;
            case R::Strumenti: case R::Proprieta: case R::Debugger: break;  // no item of the Window menu
        }
        // Roles without a menu item leave voce null, which must not be used as a key.
        if (!voce) continue;
        m[voce].selezionato = visibile;
        if (visibile) m[Pulsante("Toolbar3", pulsante)].selezionato = true;
    }
}

void AbilitaMenuPagineAllarmi(StatoMenu& m, bool pagina, bool allarme) {
    m["Toolbar1"].visibile = pagina;
    Abilita(m, {"mnuTagliaPagina", "mnuCopiaPagina", "mnuIncollaPagina"}, pagina);
    m["Toolbar4"].visibile = allarme;
    Abilita(m, {"mnuTagliaAllarme", "mnuCopiaAllarme", "mnuIncollaAllarme"}, allarme);
    // The two values change together: 349 without the ampersand flag for a page, 985 with it
    // otherwise.
    m.captionOptPagina = pagina ? 349 : 985;
    m.ampOptPagina = !pagina;
    Abilita(m, {"mnuInsPage", "mnuAddPage", "mnuAggiungixPagine", "mnuDelPage"}, true);
}

}  // namespace parvela::shell
