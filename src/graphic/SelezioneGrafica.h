#pragma once
// The selected objects of the graphic page editor's current page: what the property window and the
// other tool windows act on. Indices are 1-based into the current page's FunzioniGrafiche (the same
// index in every language). Plain C++: the windows listen through the change hook.
#include <functional>
#include <map>
#include <vector>

namespace parvela::grafico {

class SelezioneGrafica {
public:
    // The selected objects, in the order they were selected; the first is the one the property window
    // shows when several are selected.
    const std::vector<int>& Indici() const { return indici_; }
    bool Vuota() const { return indici_.empty(); }
    bool Contiene(int indice) const;
    // The single selected object, or 0 when none or several are selected.
    int Unico() const { return indici_.size() == 1 ? indici_.front() : 0; }

    void Imposta(std::vector<int> indici);
    void Aggiungi(int indice);
    void Togli(int indice);
    void Svuota();
    // After objects were removed from the page: drops those and shifts the later indices down.
    void OggettoRimosso(int indice);

    // Called after every change of the selection, and when the selected objects themselves were
    // changed by the editor (moved, resized): `Notifica`. Returns a key for Smetti.
    using Ascoltatore = std::function<void()>;
    int Ascolta(Ascoltatore a);
    void Smetti(int chiave);
    void Notifica();

private:
    std::vector<int> indici_;
    std::map<int, Ascoltatore> ascoltatori_;
    int prossimaChiave_ = 1;
};

}  // namespace parvela::grafico
