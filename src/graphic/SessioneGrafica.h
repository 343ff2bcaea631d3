#pragma once
// What the graphic editors share while the program runs: the palette's values, the page and alarm
// selections, the object clipboards, the injected creation dialogs, and who listens to a change of the
// active editor with the actions the property window asks of each editor. The composition root owns
// the program's one and hands it to the windows that share it; a test builds its own. Plain C++.
#include <functional>
#include <map>

#include "common/StatoFinestre.h"
#include "graphic/EditorAllarme.h"
#include "graphic/EditorPagina.h"
#include "graphic/SelezioneGrafica.h"
#include "graphic/StrumentiGrafici.h"

namespace parvela::grafico {

// What the property window asks of the editor it serves, for object n of its page or alarm: Enter
// in the list opens the object's settings as a double click would, Delete removes it after the question.
struct AzioniEditore {
    std::function<void(int)> apri, cancella;
    const void* di = nullptr;  // the editor that registered them
};

struct SessioneGrafica {
    StrumentiGrafici strumenti;
    SelezioneGrafica selezionePagina;   // the page editor's selected objects
    SelezioneGrafica selezioneAllarme;  // the alarm editor's
    Appunti appunti;                    // the object clipboard, with the alarm editor's cut stores
    AppuntiAllarme appuntiAllarme;
    // The creation dialogs' answers: tests put them here; null functions fall back to the window's own.
    DialoghiCreazione dialoghi;
    // Told when the active editor changes; the actions of editor 0 (page) and 1 (alarm).
    std::map<int, std::function<void()>> ascoltatoriEditore;
    int prossimaChiaveEditore = 1;
    AzioniEditore azioni[2];
    // The flags shared with the main window's dispatcher (the active editor, the clipboard state): the
    // program's copy once the composition hands it in, the session's own until then.
    comune::StatoFinestre* finestreCondivise = nullptr;
    comune::StatoFinestre finestreProprie;
    comune::StatoFinestre& Finestre() { return finestreCondivise ? *finestreCondivise : finestreProprie; }

    // Back to the start-up values. Listeners and the shared flags stay: windows still open keep their keys.
    void Reset();
    // The page (alarm) numbers the copied objects and the selection hold may name other pages
    // (alarms) now: they are forgotten. The clipboard state and the cut stores stay.
    void DimenticaPagine();
    void DimenticaAllarmi();
};

}  // namespace parvela::grafico
