#pragma once
#include "common/StatoComune.h"

#include <string>

namespace parvela::comune {

// What loading the settings changes in the main window, filled by the main window.
class MenuImpostazioniUi {
public:
    virtual ~MenuImpostazioniUi() = default;
    // Unticks every item of an indexed menu (mnuCOM, mnuChiaroScuro, mnuVersHov58, mnuValBaudHOR,
    // mnuBaudOnline, mnuProtoTX, mnuTipoGriglia) and ticks item `voce`; -1 ticks none.
    virtual void SpuntaVoce(const std::string& menu, int voce) = 0;
    // The single ticked menus mnuCavo, mnuBarraLink and mnuAutoUpdate.
    virtual void Spunta(const std::string& menu, bool spuntato) = 0;
    // Applies the UI language of OffsetLingua (captions, language menu, help file, PcLang).
    virtual void ImpostaLinguaPc() = 0;
};

void InstallMenuImpostazioniUi(MenuImpostazioniUi* ui);

// Loads Parvela.ini from the program folder into Comune().Impostazioni and the per-user store
// values into Comune().Utente and OffsetLingua, and ticks the option menus. A missing, empty or
// refused file shows string 512 and keeps the defaults; an empty or refused one ends the loading
// there (no menu ticked, nothing read from the store), a missing one does not. Lines that are not
// a known key with a whole number in range are ignored.
void CaricaSettaggiProgramma();

// Rewrites Parvela.ini from Comune().Impostazioni; false when it could not be written, with `errore`
// (when given) naming the file and saying why.
bool SalvaSettaggiProgramma(std::string* errore = nullptr);

// The file's bytes for a record (nine KEY=value lines, CR LF), and the record read from bytes
// over the defaults (NLINGUE keeps the value given).
std::string TestoSettaggi(const ImpostazioniProgramma& impostazioni);
ImpostazioniProgramma LeggiSettaggi(const std::string& testo, ImpostazioniProgramma base = {});

}  // namespace parvela::comune
