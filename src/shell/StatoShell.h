#pragma once

namespace parvela::shell {

// The program-wide flags of the main window and its dispatcher. One copy, reached through Shell().
struct StatoShell {
    // Set by the posters before the command runs; the dispatcher only reads them.
    bool CompilaPrimaDiInviare = false;
    bool NavigazioneDaComando = false;
    bool ScansioneDalPrimoOggetto = false;
    bool CambioLinguaInCorso = false;
    int ModalitaVaiA = 0;
    bool ModoCreaLink = false;
    bool ScritturaEEprom = false;
    bool OperazioneAnnullata = false;
    bool ChiusuraEditor = false;
    bool ChiusuraEditorGrafici = false;
    bool UscitaConfermata = false;
    // Guards the second pass of the exit that closing the main window starts.
    bool UscitaInCorso = false;

    // The debugger bracket of the transfers (their own flags are the transfer state).
    bool DebugEraAperto = false;
    int StatoFileLog = 2;

    // Wait and progress windows.
    bool AttesaAnnullata = false;
    bool ProgressoAnnullato = false;

    // The text editors: which one was activated last (0 page, 1 alarm), and the graphic clipboard.
    int EditorAllarmiAttivo = 0;
    int StatoAppuntiOggetti = 0;

    // An editor is loading: the page box ignores its clicks.
    bool CaricamentoInCorso = false;
    bool ImportazioneInCorso = false;
    // A project is being built: the language, page and alarm boxes ignore their clicks.
    bool FlgCaricamento = false;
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
