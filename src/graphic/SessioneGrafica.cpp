#include "graphic/SessioneGrafica.h"

namespace parvela::grafico {

void SessioneGrafica::Reset() {
    strumenti.Reset();
    selezionePagina.Svuota();
    selezioneAllarme.Svuota();
    appunti = Appunti{};
    appuntiAllarme = AppuntiAllarme{};
    dialoghi = DialoghiCreazione{};
    finestreProprie = comune::StatoFinestre{};
}

SessioneGrafica& SessioneEditor() {
    static SessioneGrafica s;
    return s;
}

void ResetSessioneEditor() { SessioneEditor().Reset(); }

}  // namespace parvela::grafico
