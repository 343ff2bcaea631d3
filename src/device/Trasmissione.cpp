/*
 * Holds the one transfer state the program shares, and runs a body only when no long operation is
 * under way.
 */
#include "device/Trasmissione.h"

#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "platform/EventPump.h"
#include "device/Frame.h"

namespace parvela::device {

namespace {
StatoTrasmissione g_stato;
}  // namespace

StatoTrasmissione& Trasmissione() { return g_stato; }
// Assigned in place, so references already handed out stay valid and see the defaults.
void AzzeraTrasmissione() { g_stato = StatoTrasmissione{}; }

bool TerminaleTx::Arm() const { return Contiene(cpuArm, "YES"); }
bool TerminaleTx::LadderSi() const { return comune::Maiuscolo(ladderInterpretato) == "YES"; }

std::string Testo(int id) { return std::string(comune::TestoLingua(id)); }

bool Esclusivo(const std::function<void()>& corpo) {
    if (platform::OperazioneLunga::InCorso()) return false;
    // Lives until the body returns or throws, so the mark covers all of it.
    platform::OperazioneLunga op;
    corpo();
    return true;
}

}  // namespace parvela::device
