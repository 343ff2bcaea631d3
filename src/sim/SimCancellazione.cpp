// The simulated terminal's answer to a memory-clear request (SYN at once, the end of the erase later),
// to the lines of a line-by-line download that follows its erase and to the records of a framed one.
#include "sim/SimTerminale.h"

namespace parvela::sim {

namespace {
constexpr char STX = 0x02, ETX = 0x03, ACK = 0x06, SYN = 0x16;
const std::string LineaAck{STX, ACK, ETX};
const std::string FrameAck{STX, ACK, '0', '6', ETX};
}  // namespace

void SimTerminale::rispostaCancellazione() {
    const std::string fine = g_.fineErase.empty() ? std::string(1, ACK) : g_.fineErase;
    if (g_.synEAckInsieme) return invia(std::string(std::size_t(g_.synEAckInsieme), SYN) + fine);
    invia(std::string(1, SYN));
    // A separate read for the end of the erase: the editor empties its buffer after SYN.
    if (!g_.eraseMai) invia(fine, 30);
}

void SimTerminale::rigaPerRiga(const std::string& testo) {
    righe_.push_back(testo);
    ++righeSetUp_;
    if (righeSetUp_ == g_.rigaMuta) return;
    invia(g_.ackLineaDoppio ? LineaAck + "x" : LineaAck);
    if (righeSetUp_ == g_.rigaDueAck) invia(LineaAck, 20);
}

std::string SimTerminale::ackRecord() const { return g_.ackRecord.empty() ? FrameAck : g_.ackRecord; }

}  // namespace parvela::sim
