#include "device/ComandoTesto.h"

#include "device/BlockImage.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "platform/SerialLine.h"

namespace parvela::device {

bool InviaComandoTesto(const std::string& comando, platform::SerialLine& porta) {
    // Input left from an earlier exchange (a late reply) is never this command's answer.
    device::InviaDati(porta, FrameTerminale(comando));
    std::string r = RiceviRisposta(porta, 1000, std::string(1, ETX));
    Trasmissione().UltimaRisposta = r;
    return GiudicaConferma(r, true) == Conferma::Ack;
}

std::string DecodificaRiga(const std::string& riga) {
    std::string out;
    if (riga.size() < 6) return out;
    for (std::size_t i = 2; i + 4 <= riga.size(); i += 2) {
        uint32_t v = 0;
        if (!Esadecimale(riga, i, 2, v)) throw platform::ErroreSeriale(13, "Type mismatch: " + riga);
        out += static_cast<char>(v);
    }
    return out;
}

}  // namespace parvela::device
