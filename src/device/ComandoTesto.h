#pragma once
#include <string>

#include "device/Trasmissione.h"

namespace parvela::platform {
class SerialLine;
}

namespace parvela::device {

// One service command as a TerminalFrame, written after dropping stale input; reply until ETX or 1 s,
// kept in UltimaRisposta; true only for the acknowledgement frame or "OK" (GiudicaConferma).
bool InviaComandoTesto(const std::string& comando, platform::SerialLine& porta);
// One character per hex pair from the third character up to the checksum pair (section markers).
std::string DecodificaRiga(const std::string& riga);

}  // namespace parvela::device
