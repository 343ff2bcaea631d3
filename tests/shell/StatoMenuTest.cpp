/*
 * Checks which menu items and toolbar buttons the main window enables, shows and marks for a given
 * project, without opening a window. Inputs go in as an IngressiMenu plus a list of window
 * visibilities; CreaBarraMenu writes the result into a StatoMenu, which the tests read by item
 * name, or by bar and number such as "Toolbar3:9". Two narrower updates, AggiornaMenuFinestre and
 * AbilitaMenuPagineAllarmi, are applied on top of a state that CreaBarraMenu has already filled.
 * The last test covers the lookup from a button's key to its command number.
 */
#include <gtest/gtest.h>

#include "shell/MenuPrincipale.h"
#include "shell/StatoMenu.h"

using namespace parvela::shell;

namespace {

using Finestre = FinestreMenu;
using R = parvela::comune::RuoloFinestra;

// Each call builds on a new StatoIniziale, so no mark or visibility carries over from an earlier
// case. Tests about successive updates keep the returned state and change it themselves.
StatoMenu Dopo(const IngressiMenu& in, const Finestre& finestre = {}) {
    StatoMenu m = StatoIniziale();
    CreaBarraMenu(m, in, finestre);
    return m;
}

// Baseline of an open project with a text display. The capability texts canOpen, domotica and
// cpuArm keep their defaults, so a test sets just the inputs it is about.
IngressiMenu Progetto(bool plc, int programmazione = 0) {
    IngressiMenu in;
    in.progettoAperto = true;
    in.plc = plc;
    in.programmazione = programmazione;
    in.display = "TEXT";
    in.lineaModello = "Model=QO_999";
    return in;
}

// Print is offered where the project has something to print: any display, or the ladder program of a
// terminal without one.
TEST(MenuState, PrintIsOfferedOnlyWithSomethingToPrint) {
    struct Caso { const char* display; bool plc; int programmazione; bool stampa; };
    // The third and fourth rows both have a PLC and no display, and differ in programmazione: 1
    // gives a ladder program to print, 0 does not. The lower-case "none" must also count as no
    // display, or that row would offer Print.
    const Caso casi[] = {
        {"TEXT", false, 0, true}, {"GRAPHIC", true, 0, true}, {"NONE", true, 1, true},
        {"none", true, 0, false}, {"NONE", false, 0, false},
    };
    for (const Caso& c : casi) {
        IngressiMenu in = Progetto(c.plc, c.programmazione);
        in.display = c.display;
        EXPECT_EQ(Dopo(in).at("mnuStampa").abilitato, c.stampa) << c.display << c.plc << c.programmazione;
    }
}

// With no project open, Receive is still enabled, as it needs none. The 460 height goes with the
// hidden toolbars; an open project raises it to 960.
TEST(MenuState, AtStartOnlyTheFileButtonsShow) {
    const StatoMenu m = Dopo(IngressiMenu{});
    EXPECT_EQ(m.altezzaPicBase, 460);
    EXPECT_FALSE(m.at("Toolbar3").visibile);
    EXPECT_FALSE(m.at("Toolbar1").visibile);
    EXPECT_FALSE(m.at("Toolbar4").visibile);
    EXPECT_FALSE(m.at("Toolbar2:5").visibile);
    EXPECT_TRUE(m.at("Toolbar2:1").visibile);
    EXPECT_TRUE(m.at("mnuRicevi").abilitato);
    EXPECT_TRUE(m.at("mnuMacroMain").visibile);
    for (const char* n : {"mnuBoot", "mnuTxPagine", "mnuTxPLC", "mnuModifica", "mnuSalva", "mnuLeggiEEprom"})
        EXPECT_FALSE(m.at(n).abilitato) << n;
    for (const char* n : {"mnuLoadFileConfig", "mnuLingua_3", "mnuP"}) EXPECT_FALSE(m.at(n).visibile) << n;
    // The translation file's items are offered, disabled until a project with a display is open.
    for (const char* n : {"mnuImporta", "mnuEsporta"}) EXPECT_TRUE(m.at(n).visibile && !m.at(n).abilitato) << n;
    EXPECT_TRUE(m.at("mnuCOM_0").selezionato);
    EXPECT_TRUE(m.at("mnuBaudOnline_1").selezionato);
}

TEST(MenuState, PlcProgrammingKindChoosesEditorOrLadder) {
    const StatoMenu ladder = Dopo(Progetto(true, 1));
    EXPECT_TRUE(ladder.at("Toolbar3:9").visibile);
    EXPECT_FALSE(ladder.at("Toolbar3:8").visibile);
    EXPECT_TRUE(ladder.at("mnuLadder").abilitato);
    EXPECT_FALSE(ladder.at("mnuEditorAscii").abilitato);
    EXPECT_FALSE(ladder.at("mnuSetEditor").abilitato);
    EXPECT_TRUE(ladder.at("mnuRicevi").abilitato);
    EXPECT_FALSE(ladder.at("mnuMacroMain").visibile);
    EXPECT_FALSE(ladder.at("s19").visibile);
    EXPECT_TRUE(ladder.at("Toolbar1:14").visibile);
    EXPECT_EQ(ladder.altezzaPicBase, 960);

    const StatoMenu lista = Dopo(Progetto(true, 0));
    EXPECT_TRUE(lista.at("Toolbar3:8").visibile);
    EXPECT_FALSE(lista.at("Toolbar3:9").visibile);
    EXPECT_TRUE(lista.at("mnuEditorAscii").abilitato);

    // programmazione stays 0 here, the value that showed Toolbar3:8 just above, so the missing PLC
    // alone hides the button.
    const StatoMenu senza = Dopo(Progetto(false));
    EXPECT_FALSE(senza.at("Toolbar3:8").visibile);
    EXPECT_FALSE(senza.at("Toolbar1:17").visibile);
    EXPECT_FALSE(senza.at("mnuDebug").abilitato);
    EXPECT_TRUE(senza.at("mnuRicevi").abilitato);
    EXPECT_TRUE(senza.at("Toolbar1").visibile);
}

TEST(MenuState, CapabilitiesAndModelLine) {
    struct Caso {
        std::string modello, canOpen, domotica, cpuArm; bool plc;
        bool txPagine, txPlc, boot, remoto;
    };
    // The QO_1 rows show how the texts are matched: "yes" counts like "YES", and "xYESx" is
    // accepted although YES is only part of it. The last row has cpuArm "YES" but no PLC, and
    // everything stays off. For DUX, canOpen "YES" does not bring Send Pages when domotica is
    // "YES" too.
    const Caso casi[] = {
        {"Model=HOV_52", "", "", "", false, true, false, false, false},
        {"Model=HOV_52", "YES", "", "", true, true, false, true, false},
        {"model=HOV_52", "", "", "", true, false, false, true, false},
        // Not a line-by-line model: Send Pages would send nothing.
        {"Model=BRE_610D", "", "", "", true, false, false, true, false},
        {"Model=BRE_610D", "YES", "", "", true, true, false, true, false},
        {"Model=DUX", "YES", "YES", "", true, false, false, true, false},
        {"Model=QO_1", "yes", "", "NO", true, true, true, false, false},
        {"Model=QO_1", "", "yes", "", true, true, true, true, false},
        {"Model=QO_1", "", "", "xYESx", true, false, false, true, true},
        {"Model=QO_1", "", "", "YES", false, false, false, false, false},
    };
    for (const Caso& c : casi) {
        IngressiMenu in = Progetto(c.plc);
        in.lineaModello = c.modello;
        in.canOpen = c.canOpen;
        in.domotica = c.domotica;
        in.cpuArm = c.cpuArm;
        const StatoMenu m = Dopo(in);
        // The PLC flag is not part of this text; the rows are told apart because their four texts
        // differ. A new row that differs only in plc would need it added.
        const std::string ctx = c.modello + "/" + c.canOpen + "/" + c.domotica + "/" + c.cpuArm;
        // One expected value covers three places: the menu item is greyed out, while its buttons
        // on the page and alarm toolbars are hidden.
        EXPECT_EQ(m.at("mnuTxPagine").abilitato, c.txPagine) << ctx;
        EXPECT_EQ(m.at("Toolbar1:12").visibile, c.txPagine) << ctx;
        EXPECT_EQ(m.at("Toolbar4:12").visibile, c.txPagine) << ctx;
        EXPECT_EQ(m.at("mnuTxPLC").abilitato, c.txPlc) << ctx;
        EXPECT_EQ(m.at("Toolbar1:13").visibile, c.txPlc) << ctx;
        EXPECT_EQ(m.at("mnuBoot").abilitato, c.boot) << ctx;
        EXPECT_EQ(m.at("mnuSistemaOperativoRemoto").visibile, c.remoto) << ctx;
        EXPECT_EQ(m.at("s23").visibile, c.remoto) << ctx;
    }
}

TEST(MenuState, WindowMarksFollowVisibility) {
    StatoMenu m = Dopo(Progetto(false), {{R::Pagine, true}, {R::Allarmi, false}, {R::Debugger, true}, {R::Strumenti, true}});
    EXPECT_TRUE(m.at("mnuDisplay").selezionato);
    EXPECT_TRUE(m.at("Toolbar3:1").selezionato);
    EXPECT_FALSE(m.at("mnuAllarmi").selezionato);
    EXPECT_FALSE(m.at("Toolbar3:3").selezionato);
    // A hidden window unchecks its item but leaves the button alone.
    m["Toolbar3:1"].selezionato = true;
    // Works on the state left by the first call, not a rebuilt one, which is why the earlier
    // button mark can survive.
    AggiornaMenuFinestre(m, {{R::Pagine, false}});
    EXPECT_FALSE(m.at("mnuDisplay").selezionato);
    EXPECT_TRUE(m.at("Toolbar3:1").selezionato);
    // Each role its item and button; the tool windows have none.
    AggiornaMenuFinestre(m, {{R::Pulsanti, true}, {R::VariabiliPagina, true}, {R::MacroPagina, true}, {R::Proprieta, true}});
    // The first element spells out std::pair so that the list's type can be deduced; the bare
    // braces after it take that type.
    for (const auto& [voce, pulsante] : {std::pair{"mnuPulsanti", "Toolbar3:2"}, {"mnuVarsPage", "Toolbar3:4"},
                                        {"mnuMacroPage", "Toolbar3:5"}}) {
        EXPECT_TRUE(m.at(voce).selezionato) << voce;
        EXPECT_TRUE(m.at(pulsante).selezionato) << pulsante;
    }
}

TEST(MenuState, ActiveAlarmEditorSwapsToolbars) {
    StatoMenu m = Dopo(Progetto(true));
    // The two flags stand for pages and alarms, in that order, as the copy items below show. It
    // must follow CreaBarraMenu, which would undo the swap.
    AbilitaMenuPagineAllarmi(m, false, true);
    EXPECT_FALSE(m.at("Toolbar1").visibile);
    EXPECT_TRUE(m.at("Toolbar4").visibile);
    EXPECT_FALSE(m.at("mnuCopiaPagina").abilitato);
    EXPECT_TRUE(m.at("mnuCopiaAllarme").abilitato);
    EXPECT_EQ(m.captionOptPagina, 985);
    EXPECT_TRUE(m.ampOptPagina);
    // The next refresh shows the page toolbar again.
    CreaBarraMenu(m, Progetto(true), {});
    EXPECT_TRUE(m.at("Toolbar1").visibile);
    EXPECT_FALSE(m.at("Toolbar4").visibile);
}

// A key is looked up within the named bar. An unknown key and an empty one both give -1, so
// callers must test for it before running a command.
TEST(MainMenu, ButtonKeysIgnoreCase) {
    EXPECT_EQ(ComandoPulsante("Toolbar1", "tx"), 14);
    EXPECT_EQ(ComandoPulsante("Toolbar4", "PRIMA"), 65);
    EXPECT_EQ(ComandoPulsante("Toolbar1", "data&ora"), 77);
    EXPECT_EQ(ComandoPulsante("Toolbar3", "ALLINEASX"), 57);
    EXPECT_EQ(ComandoPulsante("Toolbar2", "Display"), -1);
    EXPECT_EQ(ComandoPulsante("Toolbar2", ""), -1);
}

}  // namespace
