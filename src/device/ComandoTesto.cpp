#include "device/ComandoTesto.h"

#include <algorithm>

#include "device/BlockImage.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/Tempo.h"
#include "platform/SerialLine.h"

namespace parvela::device {

bool InviaComandoTesto(const std::string& comando, platform::SerialLine& porta) {
    // Input left from an earlier exchange (a late reply) is never this command's answer.
    const std::string frame = FrameTerminale(comando);
    device::InviaDati(porta, frame);
    // Our command come back and noise ended before the reply's frame do not end the wait.
    const int64_t scadenza = Tempo::AdessoMs() + 1000;
    std::string r;
    std::size_t inizio = 0;
    while (porta.isOpen()) {
        inizio = InizioRisposta(r, frame, 0, false, nullptr, true);
        if (r.find(ETX, inizio) != std::string::npos || Tempo::AdessoMs() > scadenza) break;
        device::Sonda(porta, r, scadenza);
    }
    Trasmissione().UltimaRisposta = r;
    // A command has one answer: a refusal read together with an acknowledgement is this command's,
    // the acknowledgement the repeat of the one before; taken for success, the refusal would be lost.
    return GiudicaConferma(std::string_view(r).substr(std::min(inizio, r.size())), true) == Conferma::Ack &&
           r.find(NAK, std::min(inizio, r.size())) == std::string::npos;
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
