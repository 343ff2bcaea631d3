#pragma once
#include "common/StatoFinestre.h"

namespace parvela::shell {

// The program-wide flags of the main window and its dispatcher, with those it shares with the area
// windows. One copy, reached through Shell().
struct StatoShell : comune::StatoFinestre {
    bool NavigazioneDaComando = false;
    bool ScansioneDalPrimoOggetto = false;
    bool CambioLinguaInCorso = false;
    bool ModoCreaLink = false;
    bool OperazioneAnnullata = false;
    bool UscitaConfermata = false;
    // Guards the second pass of the exit that closing the main window starts.
    bool UscitaInCorso = false;

    // The debugger bracket of the transfers (their own flags are the transfer state).
    bool DebugEraAperto = false;
    // The user has been told this run that the program folder keeps nothing written (the first-start
    // marker or the debugger log): told once, the program goes on without it.
    bool CartellaNonScrivibileDetta = false;

    // An editor is loading: the page box ignores its clicks.
    bool CaricamentoInCorso = false;
    bool ImportazioneInCorso = false;
    bool RichiestaNomeLingua = false;

    // Background colours of page and alarm editing (red + 256 green + 65536 blue), for the editors
    // that draw their pictures and key faces themselves.
    int SfondoPagine = 12648384;
    int SfondoAllarmi = 12648447;

    // Title-bar height and frame thickness in twips, for the editors that place shapes.
    int AltezzaTitolo = 0;
    int SpessoreBordo = 0;
};

StatoShell& Shell();
void ResetStatoShell();

}  // namespace parvela::shell
