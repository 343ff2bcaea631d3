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

}  // namespace parvela::grafico
