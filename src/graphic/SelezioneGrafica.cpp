/*
 * Keeps an ordered list of object indices without repeats and tells the listeners when an edit
 * changes it. An edit that leaves the list as it was returns before Notifica, so a listener that
 * sets the same selection again starts no endless round.
 */
#include "graphic/SelezioneGrafica.h"

#include <algorithm>

namespace parvela::grafico {

bool SelezioneGrafica::Contiene(int indice) const {
    return std::find(indici_.begin(), indici_.end(), indice) != indici_.end();
}

// The first of several equal indices keeps its place: {3, 0, 3, 1} becomes {3, 1}. Order counts in
// the comparison, so {1, 3} after {3, 1} notifies.
void SelezioneGrafica::Imposta(std::vector<int> indici) {
    std::vector<int> unici;
    for (int i : indici)
        if (i > 0 && std::find(unici.begin(), unici.end(), i) == unici.end()) unici.push_back(i);
    if (unici == indici_) return;
    indici_ = std::move(unici);
    Notifica();
}

void SelezioneGrafica::Aggiungi(int indice) {
    if (indice <= 0 || Contiene(indice)) return;
    indici_.push_back(indice);
    Notifica();
}

void SelezioneGrafica::Togli(int indice) {
    auto it = std::find(indici_.begin(), indici_.end(), indice);
    if (it == indici_.end()) return;
    indici_.erase(it);
    Notifica();
}

void SelezioneGrafica::Svuota() {
    if (indici_.empty()) return;
    indici_.clear();
    Notifica();
}

// Removing 3 from {2, 5, 3} leaves {2, 4}. An unselected object's removal still notifies when a
// later index shifts.
void SelezioneGrafica::OggettoRimosso(int indice) {
    std::vector<int> nuovi;
    for (int i : indici_)
        if (i != indice) nuovi.push_back(i > indice ? i - 1 : i);
    if (nuovi == indici_) return;
    indici_ = std::move(nuovi);
    Notifica();
}

int SelezioneGrafica::Ascolta(Ascoltatore a) {
    ascoltatori_[prossimaChiave_] = std::move(a);
    return prossimaChiave_++;
}

void SelezioneGrafica::Smetti(int chiave) { ascoltatori_.erase(chiave); }

void SelezioneGrafica::Notifica() {
    // A listener may stop listening while being called: iterate over a copy.
    auto copia = ascoltatori_;
    for (auto& [k, a] : copia)
        if (a) a();
}

}  // namespace parvela::grafico
