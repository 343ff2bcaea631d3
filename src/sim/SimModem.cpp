// The simulated modem's answer to an AT command line other than a dial.
#include "sim/SimTerminale.h"

namespace parvela::sim {

void SimTerminale::rispostaModemAT() {
    const int n = static_cast<int>(comandiModem_.size());  // this command's number, from 1
    if (n == g_.modemMutoComando) return;
    // A modem takes its time: the editor empties its input after writing, before the reply.
    invia("\r\nOK\r\n", 100);
    if (n == g_.modemOkDoppio) invia("\r\nOK\r\n", 130);
}

}  // namespace parvela::sim
