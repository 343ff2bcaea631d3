/*
 * Holds the main window's menus, menu pictures and toolbar buttons as constant tables, and answers
 * two questions about a button: which command it gives and which picture it shows. Menu rows form
 * a flat list in which a row names its parent, so the tree comes from names and the order from
 * position. The menu and toolbar tables carry the same command ids, which is how a menu item and a
 * button reach the same action. Each table is built on the first call and then shared by
 * reference, and both button lookups walk the toolbar table from its start.
 */
#include "shell/MenuPrincipale.h"

#include <strings.h>

#include <cstring>

#include "common/IdComando.h"

namespace parvela::shell {

using enum comune::IdComando;

namespace {

// The File menu, with the configuration files and the recent projects.
void VociFile(std::vector<VoceMenu>& v) {
    // A row starts with the name of its parent and then its own name; a null parent makes a
    // top-level menu. Parents stand before their children, as mnuLoadFileConfig does before its
    // eight mnuFileConfig rows, so one forward pass can build the tree. The configuration and
    // recent project rows have "*" in place of a caption and -1 in place of a command. The
    // shortcuts need care: Ctrl+S exports texts and Ctrl+Z imports them, while saving is on
    // Shift+F8.
    v.insert(v.end(), {
        {nullptr, "mnuFile", "&File", "", -1, 9942, false},
        {"mnuFile", "mnuNuovo", "&Nuovo Progetto", "Ctrl+N", CmdNuovo, 319, false},
        {"mnuFile", "mnuApri", "&Apri Progetto", "Ctrl+R", CmdApri, 320, false},
        {"mnuFile", "mnuLoadFileConfig", "&Carica File di Configurazione", "", -1, 1006, false},
        {"mnuLoadFileConfig", "mnuFileConfig_0", "*", "", -1, 0, false},
        {"mnuLoadFileConfig", "mnuFileConfig_1", "*", "", -1, 0, false},
        {"mnuLoadFileConfig", "mnuFileConfig_2", "*", "", -1, 0, false},
        {"mnuLoadFileConfig", "mnuFileConfig_3", "*", "", -1, 0, false},
        {"mnuLoadFileConfig", "mnuFileConfig_4", "*", "", -1, 0, false},
        {"mnuLoadFileConfig", "mnuFileConfig_5", "*", "", -1, 0, false},
        {"mnuLoadFileConfig", "mnuFileConfig_6", "*", "", -1, 0, false},
        {"mnuLoadFileConfig", "mnuFileConfig_7", "*", "", -1, 0, false},
        {"mnuFile", "s1", "-", "", -1, 0, false},
        {"mnuFile", "mnuSalva", "&Salva Progetto", "Shift+F8", CmdSalva, 321, false},
        {"mnuFile", "mnuSalvaConNome", "Salva Progetto &con Nome", "Shift+F9", CmdSalvaConNome, 322, false},
        {"mnuFile", "s2", "-", "", -1, 0, false},
        {"mnuFile", "mnuImporta", "&Importa Testi", "Ctrl+Z", CmdImporta, 323, false},
        {"mnuFile", "mnuEsporta", "Es&porta Testi", "Ctrl+S", CmdEsporta, 324, false},
        {"mnuFile", "mnuTabStringhe", "&Gestione Testi progetto", "Ctrl+T", CmdTabellaStringhe, 776, false},
        {"mnuFile", "s18", "-", "", -1, 0, false},
        {"mnuFile", "mnuLeggiEEprom", "&Leggi EEprom", "Ctrl+B", CmdLeggiEEprom, 562, true},
        {"mnuFile", "mnuScriviEEprom", "Sc&rivi EEprom", "Ctrl+H", CmdScriviEEprom, 764, true},
        {"mnuFile", "s3", "-", "", -1, 0, false},
        {"mnuFile", "mnuStampa", "S&tampa", "", CmdStampa, 325, false},
        {"mnuFile", "mnuInfoProgetto", "Informazioni &Progetto", "Ctrl+F", CmdInfoProgetto, 678, false},
        {"mnuFile", "s4", "-", "", -1, 0, false},
        {"mnuFile", "mnuRecenti_0", "*", "", -1, 0, false},
        {"mnuFile", "mnuRecenti_1", "*", "", -1, 0, false},
        {"mnuFile", "mnuRecenti_2", "*", "", -1, 0, false},
        {"mnuFile", "mnuRecenti_3", "*", "", -1, 0, false},
        {"mnuFile", "s22", "-", "", -1, 0, false},
        {"mnuFile", "mnuEsci", "&Esci", "Ctrl+E", CmdEsci, 326, false},
    });
}

// The Edit menu: the clipboard, pages, alarms and languages.
void VociModifica(std::vector<VoceMenu>& v) {
    // Cut, copy and paste exist three times, for the selection, for pages and for alarms, each
    // with its own command id. The insert, add and delete rows below them carry -1, because they
    // serve pages and alarms alike; the toolbars split the same actions into pairs such as
    // CmdInserisciPagina and CmdInserisciAllarme. Ctrl+A adds here, it does not select everything.
    v.insert(v.end(), {
        {nullptr, "mnuModifica", "&Modifica", "", -1, 327, false},
        {"mnuModifica", "mnuTaglia", "&Taglia", "Ctrl+X", CmdTaglia, 478, true},
        {"mnuModifica", "mnuCopia", "&Copia", "Ctrl+C", CmdCopia, 479, true},
        {"mnuModifica", "mnuIncolla", "&Incolla", "Ctrl+V", CmdIncolla, 480, true},
        {"mnuModifica", "s5", "-", "", -1, 0, false},
        {"mnuModifica", "mnuTagliaPagina", "Taglia &Pagina", "Shift+F1", CmdTagliaPagina, 612, false},
        {"mnuModifica", "mnuCopiaPagina", "C&opia Pagina", "Shift+F2", CmdCopiaPagina, 613, false},
        {"mnuModifica", "mnuIncollaPagina", "Incolla Pa&gina", "Shift+F3", CmdIncollaPagina, 614, false},
        {"mnuModifica", "s20", "-", "", -1, 0, false},
        {"mnuModifica", "mnuTagliaAllarme", "Taglia Alla&rme", "Shift+F4", CmdTagliaAllarme, 615, false},
        {"mnuModifica", "mnuCopiaAllarme", "Copia Allar&me", "Shift+F5", CmdCopiaAllarme, 616, false},
        {"mnuModifica", "mnuIncollaAllarme", "Incolla Allarm&e", "Shift+F6", CmdIncollaAllarme, 617, false},
        {"mnuModifica", "s12", "-", "", -1, 0, false},
        {"mnuModifica", "mnuInsPage", "I&nserisci", "Ctrl+I", -1, 331, false},
        {"mnuModifica", "mnuAddPage", "&Aggiungi", "Ctrl+A", -1, 332, false},
        {"mnuModifica", "mnuAggiungixPagine", "Aggiungi \"&x\" Pag. / Alr.", "Ctrl+Q", -1, 950, false},
        {"mnuModifica", "mnuDelPage", "Canc&ella", "Ctrl+J", -1, 333, false},
        {"mnuModifica", "s6", "-", "", -1, 0, false},
        {"mnuModifica", "mnuInsLingua", "In&serisci nuova Lingua", "", -1, 334, false},
        {"mnuModifica", "mnuEliminaLingua", "Elimina Ling&ua corrente", "", -1, 335, false},
        {"mnuModifica", "mnuRinominaLingua", "&Rinomina Lingua corrente", "", CmdRinominaLingua, 665, false},
        {"mnuModifica", "s19", "-", "", -1, 0, false},
        {"mnuModifica", "mnuMacroMain", "&Tutte le MACRO sulla Main COM", "", CmdMacroComPrincipale, 817, false},
    });
}

// The View menu: the editors, paging and options.
void VociVisualizza(std::vector<VoceMenu>& v) {
    // Only the project options carry a command id in this menu. The other rows have -1 even where
    // a toolbar button has an id for the same editor, as CmdDisplay on Toolbar3, so an item cannot
    // be matched to its button here by comparing commands. The paging rows are again single
    // entries for what Toolbar1 and Toolbar4 keep as separate page and alarm commands.
    v.insert(v.end(), {
        {nullptr, "mnuVisualizza", "&Visualizza", "", -1, 336, false},
        {"mnuVisualizza", "mnuDisplay", "&Display", "F2", -1, 9943, true},
        {"mnuVisualizza", "mnuPulsanti", "Pu&lsanti", "F3", -1, 337, false},
        {"mnuVisualizza", "mnuAllarmi", "&Allarmi", "F4", -1, 338, false},
        {"mnuVisualizza", "mnuVarsPage", "&Variabili Pagina", "F5", -1, 339, false},
        {"mnuVisualizza", "mnuMacroPage", "&Macro Pagina", "Ctrl+F5", -1, 340, false},
        {"mnuVisualizza", "s7", "-", "", -1, 0, false},
        {"mnuVisualizza", "mnuVaiPagina", "Va&i", "Ctrl+G", -1, 341, false},
        {"mnuVisualizza", "mnuPrimaPagina", "P&rima", "Ctrl+F11", -1, 342, false},
        {"mnuVisualizza", "mnuPaginaPrecedente", "&Precedente", "Shift+F11", -1, 343, false},
        {"mnuVisualizza", "mnuPaginaSuccessiva", "&Successiva", "Shift+F12", -1, 344, false},
        {"mnuVisualizza", "mnuUltimaPagina", "&Ultima", "Ctrl+F12", -1, 345, false},
        {"mnuVisualizza", "s8", "-", "", -1, 0, false},
        {"mnuVisualizza", "mnuOptProgetto", "&Opzioni Progetto", "Ctrl+P", CmdOpzioniProgetto, 348, false},
        {"mnuVisualizza", "mnuOptPagina", "Op&zioni Pagina", "Ctrl+O", -1, 349, false},
        {"mnuVisualizza", "s16", "-", "", -1, 0, false},
        {"mnuVisualizza", "mnuAutoUpdate", "&Aggiornamenti Automatici", "", -1, 767, false},
        {"mnuVisualizza", "mnuCavo", "&Info Collegamenti", "", -1, 350, false},
        {"mnuVisualizza", "mnuBarraLink", "&Barra Links di Pagina", "", -1, 727, false},
        {"mnuVisualizza", "s9", "-", "", -1, 0, false},
        {"mnuVisualizza", "mnuEditorImmagini", "&Editor Immagini", "", -1, 351, false},
    });
}

// The Settings menu: the port, language, background, keyboard, grid and line speeds.
void VociOpzioni(std::vector<VoceMenu>& v) {
    // No row of this menu has a command id, so a choice can be told only by the item's name, and
    // the number after the underscore counts from 0 within its own submenu. mnuCOM_0 is therefore
    // COM 1 and mnuCOM_15 is COM 16. The same suffix means different things in different submenus:
    // 0 is 9600 in mnuBaudOnline but 19200 in mnuValBaudHOR. When rows are moved or added, each
    // suffix has to stay with its caption.
    v.insert(v.end(), {
        {nullptr, "mnuSettaggi", "&Opzioni", "", -1, 352, false},
        {"mnuSettaggi", "mnuCOM_PC", "&Porta COM PC", "", -1, 353, false},
        {"mnuCOM_PC", "mnuCOM_0", "COM &1", "", -1, 0, false},
        {"mnuCOM_PC", "mnuCOM_1", "COM &2", "", -1, 0, false},
        {"mnuCOM_PC", "mnuCOM_2", "COM &3", "", -1, 0, false},
        {"mnuCOM_PC", "mnuCOM_3", "COM &4", "", -1, 0, false},
        {"mnuCOM_PC", "mnuCOM_4", "COM &5", "", -1, 0, false},
        {"mnuCOM_PC", "mnuCOM_5", "COM &6", "", -1, 0, false},
        {"mnuCOM_PC", "mnuCOM_6", "COM &7", "", -1, 0, false},
        {"mnuCOM_PC", "mnuCOM_7", "COM &8", "", -1, 0, false},
        {"mnuCOM_PC", "mnuCOM_8", "COM &9", "", -1, 0, false},
        {"mnuCOM_PC", "mnuCOM_9", "COM 1&0", "", -1, 0, false},
        {"mnuCOM_PC", "mnuCOM_10", "COM 1&1", "", -1, 0, false},
        {"mnuCOM_PC", "mnuCOM_11", "COM 1&2", "", -1, 0, false},
        {"mnuCOM_PC", "mnuCOM_12", "COM 1&3", "", -1, 0, false},
        {"mnuCOM_PC", "mnuCOM_13", "COM 1&4", "", -1, 0, false},
        {"mnuCOM_PC", "mnuCOM_14", "COM 1&5", "", -1, 0, false},
        {"mnuCOM_PC", "mnuCOM_15", "COM 1&6", "", -1, 0, false},
        {"mnuSettaggi", "mnuLanguage", "&Lingua PC", "", -1, 354, false},
        {"mnuLanguage", "mnuLingua_0", "&Italiano", "", -1, 346, false},
        {"mnuLanguage", "mnuLingua_1", "I&nglese", "", -1, 347, false},
        {"mnuLanguage", "mnuLingua_2", "&Polacco", "", -1, 726, false},
        {"mnuLanguage", "mnuLingua_3", "&Tedesco", "", -1, 999, false},
        {"mnuSettaggi", "mnuSfondo", "&Sfondo", "", -1, 355, false},
        {"mnuSfondo", "mnuChiaroScuro_0", "&Chiaro", "", -1, 356, false},
        {"mnuSfondo", "mnuChiaroScuro_1", "&Scuro", "", -1, 357, false},
        {"mnuSettaggi", "mnuTastiera", "&Tastiera", "", -1, 358, false},
        {"mnuTastiera", "mnuTipoTastiera_0", "&Standard", "Ctrl+F1", -1, 0, false},
        {"mnuTastiera", "mnuTipoTastiera_1", "&Cirillico", "Ctrl+F2", -1, 359, false},
        {"mnuSettaggi", "mnuGriglia", "&Griglia", "", -1, 731, false},
        {"mnuGriglia", "mnuTipoGriglia_0", "&Nascondi", "", -1, 732, false},
        {"mnuGriglia", "mnuTipoGriglia_1", "&Punti", "", -1, 733, false},
        {"mnuGriglia", "mnuTipoGriglia_2", "&Linee", "", -1, 734, false},
        {"mnuSettaggi", "mnuSetProtocollo", "&Procollo Trasmissione", "", -1, 964, true},
        {"mnuSetProtocollo", "mnuProtoTX_0", "&Vestrel", "", -1, 0, false},
        {"mnuSetProtocollo", "mnuProtoTX_1", "&Domo", "", -1, 0, false},
        {"mnuSettaggi", "mnuSetBaudOnline", "&Baud Rate Online", "", -1, 0, false},
        {"mnuSetBaudOnline", "mnuBaudOnline_0", "&9600", "", -1, 0, false},
        {"mnuSetBaudOnline", "mnuBaudOnline_1", "&19200", "", -1, 0, false},
        {"mnuSetBaudOnline", "mnuBaudOnline_2", "&38400", "", -1, 0, false},
        {"mnuSetBaudOnline", "mnuBaudOnline_3", "&115200", "", -1, 0, false},
        {"mnuSettaggi", "mnuBaudRateHOR620", "&Baud Rate HOR_620", "", -1, 0, false},
        {"mnuBaudRateHOR620", "mnuValBaudHOR_0", "&19200", "", -1, 0, false},
        {"mnuBaudRateHOR620", "mnuValBaudHOR_1", "&38400", "", -1, 0, false},
        {"mnuSettaggi", "mnuSetVersHov58", "&Ritardo M91", "", -1, 896, false},
        {"mnuSetVersHov58", "mnuVersHov58_0", "&100 msec", "", -1, 0, false},
        {"mnuSetVersHov58", "mnuVersHov58_1", "&500 msec", "", -1, 0, false},
        {"mnuSettaggi", "s10", "-", "", -1, 0, false},
        {"mnuSettaggi", "mnuSetEditor", "Imposta &Editor ASCII", "", -1, 360, false},
        {"mnuSettaggi", "mnuSetImageEditor", "I&mposta Editor Immagini", "", -1, 773, false},
    });
}

// The Project menu: compile, transfers, links, updates and the tools.
void VociProgetto(std::vector<VoceMenu>& v) {
    // The function keys are grouped closely, so a modifier changes the action a lot: F7 sends the
    // application, Ctrl+F7 compiles first, and Shift+F7 updates the operating system. F8 sends the
    // pages and Ctrl+F8 receives, while Shift+F8 belongs to the File menu and saves. The two
    // remote entries have ids of their own, apart from the local CmdSistemaOperativo and
    // CmdInviaApplicazione.
    v.insert(v.end(), {
        {nullptr, "mnuProgetto", "&Progetto", "", -1, 361, false},
        {"mnuProgetto", "mnuCompila", "&Compila", "F6", CmdCompila, 362, false},
        {"mnuProgetto", "mnuCompilaInvia", "&Compila + Invia Applicazione", "Ctrl+F7", -1, 879, true},
        {"mnuProgetto", "mnuInvia", "&Invia Applicazione", "F7", -1, 363, false},
        {"mnuProgetto", "mnuTxPagine", "&Trasmetti Pagine", "F8", CmdInviaPagine, 774, true},
        {"mnuProgetto", "mnuTxPLC", "&Trasmetti PLC", "F9", CmdInviaPlc, 927, true},
        {"mnuProgetto", "mnuRicevi", "&Ricevi", "Ctrl+F8", CmdRicevi, 364, false},
        {"mnuProgetto", "s13", "-", "", -1, 0, false},
        {"mnuProgetto", "mnuAutoLink", "&Auto Link", "Ctrl+L", CmdAutoLink, 9944, false},
        {"mnuProgetto", "mnuRimuoviLink", "Rimuovi Lin&k", "Ctrl+K", CmdRimuoviLink, 662, false},
        {"mnuProgetto", "mnuCheckDimensione", "Controlla &Dimensione", "", CmdControllaDimensione, 635, false},
        {"mnuProgetto", "s14", "-", "", -1, 0, false},
        {"mnuProgetto", "mnuBoot", "A&ggiorna Boot", "", CmdAggiornaBoot, 365, false},
        {"mnuProgetto", "mnuSistemaOperativo", "Aggiorna &Sistema Op.", "Shift+F7", CmdSistemaOperativo, 366, false},
        {"mnuProgetto", "s23", "-", "", -1, 0, false},
        {"mnuProgetto", "mnuSistemaOperativoRemoto", "Aggiorna Sistema Op. da &REMOTO", "Ctrl+Shift+F1",
         CmdSistemaOperativoRemoto, 1020, false},
        {"mnuProgetto", "mnuInviaApplicazioneRemoto", "Invia Applicazione da &REMOTO", "Ctrl+Shift+F2",
         CmdInviaApplicazioneRemoto, 1021, false},
        {"mnuProgetto", "s11", "-", "", -1, 0, false},
        {"mnuProgetto", "mnuLadder", "Ladd&er", "F11", CmdLadder, 9945, false},
        {"mnuProgetto", "mnuEditSimbolico", "&Editor Simbolico", "Ctrl+F3", -1, 524, false},
        {"mnuProgetto", "mnuRiferimenti", "&Riferimenti Incrociati", "Ctrl+U", CmdRiferimenti, 961, true},
        {"mnuProgetto", "s17", "-", "", -1, 0, false},
        {"mnuProgetto", "mnuEditorAscii", "E&ditor Ascii", "F12", CmdEditorAscii, 9946, false},
        {"mnuProgetto", "mnuDebug", "De&bugger", "Ctrl+D", CmdDebug, 9947, false},
        {"mnuProgetto", "mnuModem", "&Modem", "Ctrl+W", CmdModem, 0, false},
        {"mnuProgetto", "s15", "-", "", -1, 0, false},
        {"mnuProgetto", "mnuDataOra", "Imposta Data e &Ora", "Ctrl+Y", CmdDataOra, 702, false},
        {"mnuProgetto", "mnuImpostaSimbolici", "I&mposta Simbolici Fissi", "Ctrl+M", -1, 708, false},
    });
}

// The help menu, and the pop-up of special characters.
void VociAiuto(std::vector<VoceMenu>& v) {
    // mnuP has a null parent just like the menus of the bar, and its caption is only its own name.
    // Code that collects the top-level rows therefore finds seven, the last of which is the pop-up
    // and not a menu of the bar.
    v.insert(v.end(), {
        {nullptr, "mnuHelp", "&?", "", -1, 0, false},
        {"mnuHelp", "mnuHelpOnline", "&Help", "F1", -1, 9948, false},
        {"mnuHelp", "s21", "-", "", -1, 0, false},
        {"mnuHelp", "mnuInfo", "&Info", "", -1, 9949, false},

        {nullptr, "mnuP", "mnuP", "", -1, 0, false},
        {"mnuP", "mnuCarattere", "Caratteri Speciali", "", -1, 367, false},
    });
}

}  // namespace

// Joins the six partial lists, each appended at the end, so the order of the calls is the order of
// the top-level menus. Names must stay unique over the whole list, since children refer to parents
// by name; the separators follow this too, running from s1 to s23 across all menus. The shortcuts
// are also unique over the six lists, and every Ctrl+letter from A to Z is already taken, so a new
// item needs another kind of key.
const std::vector<VoceMenu>& VociMenu() {
    static const std::vector<VoceMenu> voci = [] {
        std::vector<VoceMenu> v;
        VociFile(v);
        VociModifica(v);
        VociVisualizza(v);
        VociOpzioni(v);
        VociProgetto(v);
        VociAiuto(v);
        return v;
    }();
    return voci;
}

// By item, not by position: a position names another item as soon as the items shown change, and
// opening a project changes them. The same picture marks the same command wherever it appears.
const std::vector<ImmagineMenu>& ImmaginiMenu() {
    // Each name here is that of a row in VociMenu and must be changed together with it. Items
    // without a picture simply have no entry, such as mnuImporta or mnuDisplay. Related items may
    // share a number, as 23 does for the ASCII editor and its setting. These numbers are not those
    // of the toolbar images: CmdEsci has 19 here and 1 on Toolbar2.
    static const std::vector<ImmagineMenu> immagini = {
        {"mnuNuovo", 1}, {"mnuApri", 2}, {"mnuSalva", 3}, {"mnuSalvaConNome", 42}, {"mnuTabStringhe", 63},
        {"mnuLeggiEEprom", 28}, {"mnuScriviEEprom", 27}, {"mnuStampa", 9}, {"mnuInfoProgetto", 18},
        {"mnuEsci", 19},

        {"mnuTaglia", 10}, {"mnuCopia", 11}, {"mnuIncolla", 12}, {"mnuTagliaPagina", 36},
        {"mnuCopiaPagina", 37}, {"mnuIncollaPagina", 38}, {"mnuTagliaAllarme", 39}, {"mnuCopiaAllarme", 40},
        {"mnuIncollaAllarme", 41}, {"mnuInsPage", 48}, {"mnuAddPage", 49}, {"mnuAggiungixPagine", 77},
        {"mnuDelPage", 17}, {"mnuInsLingua", 20}, {"mnuEliminaLingua", 21}, {"mnuRinominaLingua", 22},
        {"mnuMacroMain", 47},

        {"mnuVaiPagina", 43}, {"mnuPrimaPagina", 30}, {"mnuPaginaPrecedente", 31}, {"mnuPaginaSuccessiva", 32},
        {"mnuUltimaPagina", 33}, {"mnuOptProgetto", 7}, {"mnuOptPagina", 7}, {"mnuEditorImmagini", 46},

        {"mnuCOM_PC", 45}, {"mnuLanguage", 6}, {"mnuSfondo", 44}, {"mnuTastiera", 24}, {"mnuGriglia", 35},
        {"mnuSetProtocollo", 69}, {"mnuSetBaudOnline", 65}, {"mnuBaudRateHOR620", 65}, {"mnuSetVersHov58", 57},
        {"mnuSetEditor", 23}, {"mnuSetImageEditor", 46},

        {"mnuCompila", 34}, {"mnuCompilaInvia", 34}, {"mnuInvia", 25}, {"mnuTxPagine", 61}, {"mnuTxPLC", 62},
        {"mnuRicevi", 78}, {"mnuAutoLink", 67}, {"mnuRimuoviLink", 68}, {"mnuCheckDimensione", 72},
        {"mnuBoot", 29}, {"mnuSistemaOperativo", 29}, {"mnuSistemaOperativoRemoto", 6},
        {"mnuInviaApplicazioneRemoto", 6}, {"mnuLadder", 59}, {"mnuEditSimbolico", 56}, {"mnuRiferimenti", 71},
        {"mnuEditorAscii", 23}, {"mnuDebug", 73}, {"mnuModem", 66}, {"mnuDataOra", 58},
        {"mnuImpostaSimbolici", 76},

        {"mnuHelpOnline", 13}, {"mnuInfo", 14},
    };
    return immagini;
}

// Returns the buttons of all four toolbars in one list, to be filtered by toolbar name. Toolbar2
// and Toolbar3 are written out in full, while Toolbar1 and Toolbar4 are generated in pairs from
// one set of rows, so their entries alternate at the end of the list. Positions count from 1
// within each toolbar and include the separators.
const std::vector<PulsanteBarra>& PulsantiBarre() {
    static const std::vector<PulsanteBarra> pulsanti = [] {
        // A separator has an empty key, image 0 and command -1. It still takes a position: Taglia
        // is 11 because the separator before it is 10. Inserting a button means renumbering those
        // after it on the same toolbar.
        std::vector<PulsanteBarra> p = {
            {"Toolbar2", 1, "Esci", false, 1, CmdEsci, 377, ""},
            {"Toolbar2", 2, "", false, 0, -1, 0, ""},
            {"Toolbar2", 3, "Nuovo", false, 3, CmdNuovo, 312, ""},
            {"Toolbar2", 4, "Apri", false, 9, CmdApri, 400, ""},
            {"Toolbar2", 5, "Salva", false, 4, CmdSalva, 378, ""},

            {"Toolbar3", 1, "Display", true, 6, CmdDisplay, 471, ""},
            {"Toolbar3", 2, "Pulsanti", true, 7, CmdPulsanti, 472, ""},
            {"Toolbar3", 3, "Allarmi", true, 8, CmdAllarmi, 473, ""},
            {"Toolbar3", 4, "Variabili", true, 30, CmdVariabiliPagina, 474, ""},
            {"Toolbar3", 5, "Macro", true, 36, CmdMacroPagina, 475, ""},
            {"Toolbar3", 6, "Opzioni", false, 21, CmdOpzioniProgetto, 476, ""},
            {"Toolbar3", 7, "Editor", false, 31, CmdEditorImmagini, 477, ""},
            {"Toolbar3", 8, "EditorASCII", false, 35, CmdEditorAscii, 0, "Editor ASCII"},
            {"Toolbar3", 9, "Ladder", false, 37, CmdLadder, 9954, "Ladder"},
            {"Toolbar3", 10, "", false, 0, -1, 0, ""},
            {"Toolbar3", 11, "Taglia", false, 5, CmdTaglia, 478, ""},
            {"Toolbar3", 12, "Copia", false, 2, CmdCopia, 479, ""},
            {"Toolbar3", 13, "Incolla", false, 10, CmdIncolla, 480, ""},
            {"Toolbar3", 14, "", false, 0, -1, 0, ""},
            {"Toolbar3", 15, "allineaSx", false, 18, CmdAllineaSinistra, 481, ""},
            {"Toolbar3", 16, "centra", false, 20, CmdCentra, 482, ""},
            {"Toolbar3", 17, "allineaDx", false, 19, CmdAllineaDestra, 483, ""},
            {"Toolbar3", 18, "", false, 0, -1, 0, ""},
            {"Toolbar3", 19, "SetDefault", false, 43, CmdSetDefaultRemoto, 1027, ""},
        };
        // One row describes the same position on two toolbars: the fields ending in P go to
        // Toolbar1, for pages, and those ending in A to Toolbar4, for alarms. Key and fixed text
        // are common to both. Rows whose action does not depend on pages or alarms, from Compila
        // on, repeat the same values on both sides.
        struct Riga { const char* chiave; int imgP, cmdP, ttP, imgA, cmdA, ttA; const char* fisso; };
        const Riga righe[] = {
            {"Inserisci", 11, CmdInserisciPagina, 460, 23, CmdInserisciAllarme, 484, ""},
            {"Aggiungi", 12, CmdAggiungiPagina, 461, 24, CmdAggiungiAllarme, 485, ""},
            {"Cancella", 13, CmdCancellaPagina, 462, 29, CmdCancellaAllarme, 486, ""},
            {"", 0, -1, 0, 0, -1, 0, ""},
            {"Prima", 14, CmdPrimaPagina, 464, 26, CmdPrimoAllarme, 488, ""},
            {"Precedente", 15, CmdPaginaPrecedente, 465, 25, CmdAllarmePrecedente, 489, ""},
            {"Successiva", 16, CmdPaginaSuccessiva, 466, 28, CmdAllarmeSuccessivo, 422, ""},
            {"Ultima", 17, CmdUltimaPagina, 467, 27, CmdUltimoAllarme, 423, ""},
            {"", 0, -1, 0, 0, -1, 0, ""},
            {"Compila", 32, CmdCompila, 468, 32, CmdCompila, 468, ""},
            {"TX", 33, CmdInviaApplicazione, 879, 33, CmdInviaApplicazione, 879, ""},
            {"TxPagine", 41, CmdInviaPagine, 774, 41, CmdInviaPagine, 774, ""},
            {"TxPLC", 42, CmdInviaPlc, 0, 42, CmdInviaPlc, 0, "Tx PLC"},
            {"Debug", 34, CmdDebug, 9955, 34, CmdDebug, 9955, "Debug"},
            {"", 0, -1, 0, 0, -1, 0, ""},
            {"Modem", 38, CmdModem, 698, 38, CmdModem, 698, ""},
            {"Data&Ora", 39, CmdDataOra, 702, 39, CmdDataOra, 702, ""},
        };
        // One counter numbers both toolbars, so buttons with the same index always come from the
        // same row. FiguraPulsante depends on this when it compares their images. Prima, the fifth
        // row, gets index 5 on Toolbar1 with image 14 and index 5 on Toolbar4 with image 26.
        int i = 1;
        for (const Riga& r : righe) {
            p.push_back({"Toolbar1", i, r.chiave, false, r.imgP, r.cmdP, r.ttP, r.fisso});
            p.push_back({"Toolbar4", i, r.chiave, false, r.imgA, r.cmdA, r.ttA, r.fisso});
            ++i;
        }
        return p;
    }();
    return pulsanti;
}

// Finds a button's command from its toolbar name, matched exactly, and its key, matched without
// regard to case. The toolbar is needed because Toolbar1 and Toolbar4 share their keys: "prima"
// gives CmdPrimaPagina on the first and CmdPrimoAllarme on the second. A null or empty key, or a
// pair not in the table, gives -1. barra must point to a string, as strcmp reads it.
int ComandoPulsante(const char* barra, const char* chiave) {
    if (!chiave || !*chiave) return -1;
    for (const PulsanteBarra& p : PulsantiBarre()) {
        // The whole key has to match, so "Editor" does not find EditorASCII, and "Data&Ora" must
        // be passed with its ampersand.
        if (std::strcmp(p.barra, barra) == 0 && *p.chiave && ::strcasecmp(p.chiave, chiave) == 0) return p.comando;
    }
    return -1;
}

// Names the picture of a button, normally just its key. A Toolbar4 button is compared with the
// Toolbar1 button at the same index: Inserisci has images 23 and 11, so it becomes
// "Allarmi/Inserisci", while Compila has 32 on both and stays "Compila". Giving an alarm button an
// image of its own therefore also calls for a picture under Allarmi.
std::string FiguraPulsante(const PulsanteBarra& pulsante) {
    // The alarm toolbar shares the page toolbar's keys; where its image differs, so does its picture.
    if (std::strcmp(pulsante.barra, "Toolbar4") == 0)
        for (const PulsanteBarra& p : PulsantiBarre())
            if (std::strcmp(p.barra, "Toolbar1") == 0 && p.indice == pulsante.indice && p.immagine != pulsante.immagine)
                return std::string("Allarmi/") + pulsante.chiave;
    // Reached by the other toolbars and by alarm buttons whose image equals the page one; a
    // separator gives an empty string.
    return pulsante.chiave;
}

}  // namespace parvela::shell
