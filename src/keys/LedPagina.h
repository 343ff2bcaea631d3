#pragma once
// The LEDs of a page: which are lit on the current page, in which colour, which switch together, and
// the edit a click on one makes. LED n keeps its state in key record n of each page of language 1.
// The colours and groups are the layout's (data/keys/layouts.txt).
#include <optional>
#include <string>
#include <vector>

#include "keys/LayoutTastiera.h"
#include "project/DocumentoProgetto.h"

namespace parvela::tasti {

// The keypad's current key (1-based key image index), program-wide; 0 when the panel has no key.
int& TastoCorrente();

// The LED colour index (0 black, 1 red, 2 orange, 3 green) of LED n, by the tag of key image n.
int Check_Index(int indice, const PianoPulsanti& piano);

// The LEDs that switch with LED n (n itself when it belongs to no group), and the group's colour
// (-1: the LED's own from Check_Index).
struct GruppoLed {
    std::vector<int> led;
    int colore = -1;
};
GruppoLed Check_Pulsante(int indice, const PianoPulsanti& piano);

struct StatoLed {
    bool acceso = false;
    int colore = 0;
    bool operator==(const StatoLed&) const = default;
};

// A LED (with its group) switched in the open key macro dialog and not confirmed yet: the panel and
// the page grid show it so until OK writes it or Annulla drops it. Program-wide, like the current key.
struct LedInProva {
    int pagina = 0;
    std::vector<int> led;
    bool acceso = false;
};
std::optional<LedInProva>& LedInProvaCorrente();
// The state the dialog holds for LED n of a page; nullopt when it holds none.
std::optional<bool> StatoInProva(int pagina, int n);

// How every LED of the panel shows on the current page. A group shows the state of its
// highest-numbered LED. LEDs beyond the page's key records show unlit; a LED the key dialog holds
// shows as it holds it.
std::vector<StatoLed> AggiornaLedPagina(const progetto::ModelloProgetto& p, const PianoPulsanti& piano,
                                        const std::string& leds);

// Drawing the current page brings each LED group whose records disagree to the state of its
// highest-numbered LED, through the document, without marking the project modified (the user changed
// nothing; every drawing of the page does it again); nothing is written when they agree. Returns the parts changed.
unsigned AllineaGruppiLed(progetto::DocumentoProgetto& documento, const PianoPulsanti& piano, const std::string& leds);

// A click on LED n: switches it (and its group) on the current page of language 1 through the
// document, which marks the project modified. Returns the parts changed (0 when nothing was).
unsigned ClickLed(progetto::DocumentoProgetto& documento, int indice, const PianoPulsanti& piano);

// Whether key record n of page 1 may carry macros: its name is an item of Keys_Macro, exactly.
bool MacroPulsanteAttiva(const progetto::ModelloProgetto& p, int tasto, const std::string& keysMacro);

}  // namespace parvela::tasti
