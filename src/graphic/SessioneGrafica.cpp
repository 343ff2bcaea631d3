/*
 * Clears the state the graphic editors share, either whole or just what holds page or alarm
 * numbers.
 */
#include "graphic/SessioneGrafica.h"

namespace parvela::grafico {

void SessioneGrafica::Reset() {
    strumenti.Reset();
    // Svuota, unlike a fresh object, keeps the registered listeners and tells them if anything was
    // selected.
    selezionePagina.Svuota();
    selezioneAllarme.Svuota();
    appunti = Appunti{};
    appuntiAllarme = AppuntiAllarme{};
    dialoghi = DialoghiCreazione{};
    finestreProprie = comune::StatoFinestre{};
}

void SessioneGrafica::DimenticaPagine() {
    DimenticaCopia(appunti);
    selezionePagina.Svuota();
}

void SessioneGrafica::DimenticaAllarmi() {
    appuntiAllarme.lista.clear();
    appuntiAllarme.allarmeCopiato = false;
    selezioneAllarme.Svuota();
}

}  // namespace parvela::grafico
