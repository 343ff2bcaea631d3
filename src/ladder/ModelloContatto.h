#pragma once
#include <string>

#include "ladder/ContestoDialoghi.h"
#include "ladder/Ladder.h"

namespace parvela::ladder {

// The contact and coil dialog without its window.
class ModelloContatto {
public:
    explicit ModelloContatto(ContestoDialoghi& c) : c_(c) {}

    // Loading on the current component with the editor's current tool (1 pointer: modifying). The
    // component's Refresh is cleared here, also when the dialog is then cancelled.
    void Carica(CComponente& comp, int strumentoCorrente);

    void CambiaIndirizzo(const std::string& testo);
    void CambiaSimbolo(const std::string& testo);
    void Sfoglia();         // F3
    void ScriviSimbolo();   // F4
    void SalvaCommento();   // F5
    bool Ok(CComponente& comp);
    void Annulla();

    std::string indirizzo;
    std::string simbolo;
    std::string commento;
    int stato = 0;
    bool fronti = false;  // the rise and fall options are enabled
    bool commentato = false;
    bool simboliModificati = false;

private:
    ContestoDialoghi& c_;
    int strumentoCorrente_ = 0;
    int strumentoCella_ = 0;
    bool caricamento_ = false;
};

}  // namespace parvela::ladder
