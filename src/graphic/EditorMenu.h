#pragma once
// The graphic menu editor without its window: the lists it offers (macros of Parvela.cfg, ports, PLC
// addresses), the parameter fields a macro asks for, the fit check with its messages, and loading and
// storing the page's menu record with its MENU object. The window keeps the controls; these routines
// keep the rules.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/VocabolarioMacro.h"
#include "project/Progetto.h"

namespace parvela::grafico {

// What the menu editor reads of the terminal, the project's ports and the configuration file.
struct TerminaleMenu {
    std::string modello;  // the model line, "Model=" and the name
    std::string ricette, canOpen, cpuArm, micro36109;
    bool plc = false;
    bool colori = false;
    std::vector<std::string> varAttr, varDim;  // the model's lists, expanded, from entry 0
    std::string prefissoData = "DATA_";
    int ultimoData = 0;   // number of the last DATA word (-1 when the model has none)
    int setCaratteri = 0; // the project's character set, 1 Cyrillic
    bool italiano = false;
    int larghezza = 240, altezza = 128;  // display pixels
    int pixelColonna = 6, pixelRiga = 8;  // one character cell
    // Project port n (COM_n) from entry 0: the PLC_Addr value of its protocol and its station address.
    struct Porta {
        std::string plcAddr, indPlc;
    };
    std::vector<Porta> porte;

    // From the loaded model, the open project and Parvela.cfg of the program folder.
    static TerminaleMenu Corrente(const progetto::ModelloProgetto& p, const catalogo::StatoTerminale& terminale);
    // What the macro filters read.
    catalogo::TerminaleMacro Macro() const;
};

// ---- The lists ----
struct MacroMenu {
    std::string nome;         // before the first "="
    std::string definizione;  // after it: the comma list of the macro's fields
};
// The macros of the [Macro] section of the configuration text that the terminal offers, in file order.
std::vector<MacroMenu> CaricaMacroDisponibili(std::string_view testoCfg, const TerminaleMenu& t);

// The parameters a macro asks for and their labels in the UI language.
struct CampiMacro {
    int parametri = 0;  // 0, 1 or 2
    std::string etichettaA, etichettaB;
};
CampiMacro CampiParametri(const std::string& definizione, bool italiano);

// A drop-down list and its selected entry (-1: none).
struct ListaScelta {
    std::vector<std::string> voci;
    int scelta = -1;
    std::string Scelta() const { return scelta >= 0 && scelta < int(voci.size()) ? voci[size_t(scelta)] : std::string(); }
};
// The ports of the model's Var_Attr; INTERNAL selected on a terminal with a PLC, else the first.
ListaScelta PorteMenu(const TerminaleMenu& t);
// The PLC addresses offered for the port an item has selected.
ListaScelta IndirizziPlcMenu(const std::string& porta, const TerminaleMenu& t);
// The sizes offered: D11, D12, D13 on monochrome displays, else Var_Dim as the font allows.
std::vector<std::string> DimensioniMenu(const TerminaleMenu& t, int font);
// Selects `valore` in the list, appending it when the list lacks it, so that a stored value the model no
// longer offers is kept rather than silently replaced on OK; an empty value selects nothing new.
void SelezionaOAggiungi(ListaScelta& l, const std::string& valore);

// ---- The dialog's state ----
struct VoceEditorMenu {
    std::string testo;  // as the text box holds it
    std::string macro, indirizzo = "0", valore = "0", com, indPlc;
};
struct StatoMenu {
    int numItem = 1;  // 1..8
    std::string dimensione;
    int cursore = 0;  // 0..4
    std::string addrPos = "1000";  // the word number, without the DATA prefix
    std::array<VoceEditorMenu, 8> voci{};
    // ColoriOggettoCorrente: fore, back and third colour and the font of the object.
    int32_t fore = 0, back = 0, third = 0;
    int font = 0;
};

// `CaricaMenu`: the stored menu into the state. `l1` language 1's record, `corrente` the current
// language's (texts); list entries are chosen by the window.
void CaricaMenu(StatoMenu& s, const progetto::MenuGrafico& l1, const progetto::MenuGrafico& corrente);


// ---- Field rules ----
// Digits only, at most 65535 ("65535" beyond).
std::string FiltraParametro(const std::string& testo);
// The position word: digits only, at most the last DATA word.
std::string FiltraIndirizzoPosizione(const std::string& testo, int ultimoData);
// Leaving the box: empty gives "00", one character gets a leading "0".
std::string CompletaIndirizzoPosizione(const std::string& testo);

// ---- OK ----
struct SpazioMenu {
    int colonneDisponibili = 0, righeDisponibili = 0;
    int colonneNecessarie = 0, righeNecessarie = 0;
    bool Entra() const { return righeDisponibili >= righeNecessarie && colonneDisponibili >= colonneNecessarie; }
};
// `ControllaSpazioMenu`: the menu at pixel (x, y); every one of the eight texts counts, shown or not.
SpazioMenu ControllaSpazioMenu(double x, double y, const TerminaleMenu& t, const StatoMenu& s);

// A text size code the terminal knows: "D" and a width and a height digit, 1 to 4 each.
bool DimensioneMenuValida(const std::string& codice);
// The message of a refused OK when the size is not such a code (string 9650, the code in quotes).
std::string MessaggioDimensioneMenu(const std::string& codice);

// The first item (1..) without text among the shown ones, 0 when all have one.
int VoceSenzaTesto(const StatoMenu& s);
// The messages of a refused OK (strings 121/433 and 134..137), in the UI language (UTF-8, as the table).
std::string MessaggioVoceSenzaTesto(int voce);
std::string MessaggioSpazio(const SpazioMenu& sp);

// The first value of the dialog that its field in the page source cannot carry, for the message box
// ("... Item 3: Value = 70000 (-32768 .. 65535)"); empty when all fit. Hidden fields count too: the
// source writes every item's address and value.
std::string ValoreMenuFuoriCampo(const StatoMenu& s);

// `SalvaMenu` and the object's size (and colours on colour displays): menu `menu` and object
// `oggetto` of page `pagina`, item texts in language `lingua`. Both must exist in every language.
void SalvaMenu(progetto::ModelloProgetto& p, int pagina, int menu, int oggetto, int lingua, const StatoMenu& s,
               const TerminaleMenu& t, const SpazioMenu& sp);

// The colours and font the editor starts from (`SaveColorObject`): language 1's record of the object.
void ColoriDaOggetto(StatoMenu& s, const progetto::FunzioneGrafica& f);

constexpr int kMsgConfigurazioneMancante = 512;
constexpr int kTitoloMenu = 811;

}  // namespace parvela::grafico
