#pragma once
#include "device/Trasmissione.h"

namespace parvela::tx {

// Starts a download: id 0 application, 1 operating system, 2 remote application, 3 remote
// operating system. Picks the file, asks before an operating-system update, and runs StartInvio.
void Tx_Applicazione_SYS(const ContestoTx& c, int id);
// The transfer proper: port, procedure of the processor family, result, port closed.
void Start_Invio(const ContestoTx& c, int id);

}  // namespace parvela::tx
