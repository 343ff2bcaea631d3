#pragma once
// The page options dialog (frmOpzioniPagina) without windows: what it loads from the current page or
// alarm, what OK stores and the copy of the colours to every page or alarm.
#include <array>
#include <cstdint>
#include <string>

#include "project/Progetto.h"

namespace parvela::text {

// What the terminal model decides about the dialog.
struct ModelloOpzioni {
    bool grafico = false;  // display kind GRAPHIC (else TEXT)
    bool touch = false;    // a touch model: the alarm bell's corner is chosen
    bool colori = false;   // DisplayColori is YES
    bool led = true;       // the model's Leds is not exactly "NO"
};
bool ModelloTouch(const std::string& lineaModello);

struct StatoOpzioni {
    bool allarmi = false;  // alarm mode (the alarm editor was active last)
    std::string nome;
    std::array<bool, 4> opzioni{};        // chkOpzioni(0..3) ticked
    std::array<bool, 4> abilitate{};      // chkOpzioni(0..3) enabled
    std::array<bool, 4> visibili{};       // chkOpzioni(0..3) shown
    int posizioneCampanella = 3;          // optPosAlr: 0 top left .. 3 bottom right
    bool campanellaVisibile = false;
    bool coloriVisibili = false;          // the colour buttons of the mode
    bool copiaVisibile = false;           // cmdCopiaColori
    uint32_t ColoreScrittaScelto = 0, SfondoScrittaScelto = 0, ColoreCorniceScelto = 0, ColoreSfondoScelto = 0;
};

// Load: the current page (page mode) or alarm (alarm mode) of language 1.
StatoOpzioni CaricaAttributiPagina(const progetto::ModelloProgetto& p, const ModelloOpzioni& m, bool allarmi);
// OK: stores the dialog into the record; an empty name becomes the default one.
void SalvaAttributiPagina(progetto::ModelloProgetto& p, const ModelloOpzioni& m, const StatoOpzioni& s,
                          int offsetLingua);
// The chosen colours into every page (page mode) or every graphic alarm (alarm mode) of language 1.
void CopiaColori(progetto::ModelloProgetto& p, const StatoOpzioni& s);

// The string numbers of the captions that follow the mode.
constexpr int kMsgCopiaColori = 1010, kMsgOperazioneEseguita = 249;
inline int TitoloCopiaColori(bool allarmi) { return allarmi ? 1009 : 1008; }

}  // namespace parvela::text
