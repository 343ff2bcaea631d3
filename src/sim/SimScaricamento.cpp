// The simulated terminal's answers to the download menu and to the request that starts a download.
#include "sim/SimTerminale.h"

namespace parvela::sim {

namespace {
constexpr char STX = 0x02, ETX = 0x03, ACK = 0x06, NAK = 0x15;
const std::string FrameAck{STX, ACK, '0', '6', ETX};
const std::string FrameNak{STX, NAK, '1', '5', ETX};
}  // namespace

void SimTerminale::rispostaMenu() {
    invia("OK");
    if (!g_.dopoMenu.empty()) invia(g_.dopoMenu, 30);
}

void SimTerminale::rispostaRichiestaDownload() {
    if (g_.nakDownload) return invia(FrameNak);
    invia(FrameAck);
    statoT_ = StatoT::AttesaClear;
    if (!g_.dopoDownload.empty()) invia(g_.dopoDownload, 30);
}

}  // namespace parvela::sim
