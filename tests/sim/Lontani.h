#pragma once
// The far ends every line path is tried against: a line that echoes every byte, one that babbles, a
// NAK storm (a bare NAK and the NAK frame) and a terminal that answers after the wait.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/SerialLine.h"
#include "sim/PariOstile.h"
#include "sim/SimTerminale.h"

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

// The seeds of the runs against a far end that misbehaves at random: 1..n, n kept small for the
// suite; PARVELA_SEMI=<n> hunts with more (PARVELA_SEMI=<a>-<b>: seeds a..b, to replay one).
inline std::vector<unsigned> Semi(unsigned n) {
    unsigned da = 1, a = n;
    if (const char* e = std::getenv("PARVELA_SEMI")) {
        const std::string t = e;
        const auto trattino = t.find('-');
        if (trattino == std::string::npos) a = static_cast<unsigned>(std::strtoul(e, nullptr, 10));
        else {
            da = static_cast<unsigned>(std::strtoul(t.substr(0, trattino).c_str(), nullptr, 10));
            a = static_cast<unsigned>(std::strtoul(t.substr(trattino + 1).c_str(), nullptr, 10));
        }
    }
    std::vector<unsigned> v;
    for (unsigned s = std::max(da, 1u); s <= a; ++s) v.push_back(s);
    return v;
}

// The switches of a far end whose replies misbehave at random, reproducibly by `seme`.
inline SimTerminale::Guasti Dispetti(unsigned seme, unsigned tipi = ~0u, int percento = 30) {
    SimTerminale::Guasti g;
    g.dispetti = seme;
    g.dispettiTipi = tipi;
    g.dispettiPercento = percento;
    return g;
}

// The mischief a run met, for the message of a check that failed.
inline std::string Fatti(const SimTerminale& s) {
    std::string t = "mischief:";
    for (const auto d : s.dispettiFatti()) t += std::string(" ") + SimTerminale::NomeDispetto(d) + ",";
    return t;
}

// The port is closed and another owner can open the line behind port `numero`.
inline bool PortaRilasciata(const platform::SerialLine& porta, int numero = 1) {
    if (porta.isOpen()) return false;
    platform::SerialLine s;
    s.setPortNumber(numero);
    return s.open() == platform::SerialLine::Esito::Ok;
}

}  // namespace parvela::sim
