#include "device/CorsoScambio.h"

#include "device/SessioneDebug.h"

namespace parvela::device::debug {

bool CorsoScambio::FinitoAllAvvio(int64_t oraMs) {
    // No reply can be in yet: only an exchange that stopped collecting as it began is looked at.
    if (!inVolo_ || giudicato_ || s_.InAttesa() || !s_.Avanza(oraMs)) return false;
    inVolo_ = false;
    return true;
}

CorsoScambio::Passo CorsoScambio::Avanza(int64_t oraMs) {
    Passo p;
    if (!inVolo_) {
        p.libera = true;
        return p;
    }
    p.libera = s_.Avanza(oraMs);
    p.giudica = !giudicato_ && (p.libera || !s_.InAttesa());
    p.rilasciata = p.libera && giudicato_;
    giudicato_ = giudicato_ || p.giudica;
    if (p.libera) inVolo_ = giudicato_ = false;
    return p;
}

}  // namespace parvela::device::debug
