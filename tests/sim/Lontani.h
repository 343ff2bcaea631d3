#pragma once
// The far ends every line path is tried against: a line that echoes every byte, one that babbles, a
// NAK storm (a bare NAK and the NAK frame) and a terminal that answers after the wait.
#include <memory>
#include <string>

#include "platform/SerialLine.h"
#include "sim/PariOstile.h"

namespace parvela::sim {

enum class Lontano { Eco, Chiacchiera, Nak, NakFrame, Tardo };
inline constexpr Lontano kLontani[] = {Lontano::Eco, Lontano::Chiacchiera, Lontano::Nak, Lontano::NakFrame,
                                       Lontano::Tardo};

inline const char* NomeLontano(Lontano l) {
    switch (l) {
    case Lontano::Eco: return "echo";
    case Lontano::Chiacchiera: return "babble";
    case Lontano::Nak: return "NAK storm";
    case Lontano::NakFrame: return "framed NAK storm";
    default: return "late";
    }
}

// The peer that plays it; none for the late terminal, which is the simulator with its replies delayed.
inline std::unique_ptr<PariOstile> PariPer(Lontano l) {
    switch (l) {
    case Lontano::Eco: return std::make_unique<PariOstile>(PariOstile::Modo::Eco);
    case Lontano::Chiacchiera: return std::make_unique<PariOstile>(PariOstile::Modo::Chiacchiera);
    case Lontano::Nak: return std::make_unique<PariOstile>(PariOstile::Modo::Risposta);
    case Lontano::NakFrame:
        return std::make_unique<PariOstile>(PariOstile::Modo::Risposta, std::string{'\x02', '\x15', '1', '5', '\x03'});
    default: return nullptr;
    }
}

// The port is closed and another owner can open the line behind port `numero`.
inline bool PortaRilasciata(const platform::SerialLine& porta, int numero = 1) {
    if (porta.isOpen()) return false;
    platform::SerialLine s;
    s.setPortNumber(numero);
    return s.open() == platform::SerialLine::Esito::Ok;
}

}  // namespace parvela::sim
