#pragma once

namespace parvela::comune {

// The program-wide flags that the area windows share with the main window and its dispatcher. The
// composition root hands the program's copy to the windows that read or set them.
struct StatoFinestre {
    // Set by the posters before the command runs; the dispatcher only reads them.
    bool CompilaPrimaDiInviare = false;
    int ModalitaVaiA = 0;
    bool ScritturaEEprom = false;
    bool ChiusuraEditor = false;
    bool ChiusuraEditorGrafici = false;

    // Wait and progress windows.
    bool AttesaAnnullata = false;
    bool ProgressoAnnullato = false;

    // The text editors: which one was activated last (0 page, 1 alarm), and the graphic clipboard.
    int EditorAllarmiAttivo = 0;
    int StatoAppuntiOggetti = 0;

    // A project is being built: the language, page and alarm boxes ignore their clicks.
    bool FlgCaricamento = false;

    // The debugger log: 0 its header is on disk for the session about to open, 1 that session has
    // it, 2 none. A session writes its records only under its own header.
    int StatoFileLog = 2;
};

}  // namespace parvela::comune
