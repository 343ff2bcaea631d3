/*
 * Translates one key press with its modifiers into an action value for the caller to carry out;
 * nothing is executed or remembered here, so the same arguments give the same result. Three stages
 * run in order: arrows, letters with Ctrl alone, then unmodified keys. A press that matches none
 * of them yields the default action, Nulla.
 */
#include "ladder/TastiLadder.h"

#include "ladder/EditorLadder.h"

namespace parvela::ladder {

AzioneTasto MappaTasti(Tasto t, char lettera, bool shift, bool ctrl, bool alt, bool annulla, bool ripeti) {
    using A = AzioneTasto;
    // Arrows are settled before any modifier is looked at, so Shift+Up returns the same cursor
    // move as Up.
    switch (t) {
        case Tasto::Su: return {A::Cursore, 0};
        case Tasto::Giu: return {A::Cursore, 1};
        case Tasto::Sinistra: return {A::Cursore, 2};
        case Tasto::Destra: return {A::Cursore, 3};
        default: break;
    }
    const bool nessuno = !shift && !ctrl && !alt;
    // Returning here for every letter keeps Ctrl+A from falling through to the open contact tool.
    // Ctrl+Shift+Z fails this test and ends at the modifier check below.
    if (t == Tasto::Lettera && ctrl && !shift && !alt) {
        if (lettera == 'Q') return {A::Selezione, 0};
        if (lettera == 'Z') return annulla ? A{A::Comando, ComandiLadder::CmdAnnulla} : A{};
        if (lettera == 'Y') return ripeti ? A{A::Comando, ComandiLadder::CmdRipeti} : A{};
        return {};
    }
    if (!nessuno) return {};
    switch (t) {
        case Tasto::Lettera:
            // Only capitals match: 'a' gives Nulla, so the caller must convert the letter first.
            switch (lettera) {
                case 'A': return {A::Strumento, ToolContattoAperto};
                case 'N': return {A::Strumento, ToolContattoNegato};
                case 'U': return {A::Strumento, ToolBobina};
                case 'Q': return {A::Strumento, ToolBobinaNegata};
                case 'I': return {A::Strumento, ToolFiloVerticale};
                case 'C': return {A::Strumento, ToolContatore};
                case 'F': return {A::Strumento, ToolFunzione};
                case 'T': return {A::Strumento, ToolTimer};
                default: return {};
            }
        case Tasto::Meno: return {A::Strumento, ToolFiloOrizzontale};
        case Tasto::BarraTastierino: return {A::Strumento, ToolNega};
        case Tasto::Canc: return {A::Strumento, ToolCancella};
        case Tasto::F5: return {A::Inserisci, 0};
        case Tasto::F6: return {A::Inserisci, 1};
        case Tasto::F7: return {A::Inserisci, 2};
        case Tasto::F8: return {A::Inserisci, 3};
        case Tasto::Ins: return {A::Comando, ComandiLadder::CmdInsCella};
        case Tasto::Invio: return {A::DoppioClic, 0};
        case Tasto::Esc: return {A::Esc, 0};
        case Tasto::Home: return {A::Comando, ComandiLadder::CmdFirstNet};
        case Tasto::PagSu: return {A::Comando, ComandiLadder::CmdNextNet};
        case Tasto::PagGiu: return {A::Comando, ComandiLadder::CmdPrevNet};
        case Tasto::Fine: return {A::Comando, ComandiLadder::CmdLastNet};
        default: return {};
    }
}

}  // namespace parvela::ladder
