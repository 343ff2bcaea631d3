#pragma once
#include "device/Trasmissione.h"

namespace parvela::device {

// Starts a download: id 0 application, 1 operating system, 2 remote application, 3 remote
// operating system. Picks the file, asks before an operating-system update, and runs StartInvio.
void Tx_Applicazione_SYS(const ContestoTx& c, int id);
// Before any byte of an application send goes out (the version query included): every image the
// send will take is there and whole, the application's and, when the version query may bring it in,
// the operating system's. `pagine` and `programma` are the sections a home-automation terminal is
// sent. False after a box that names the file.
bool ImmaginiPronte(const ContestoTx& c, bool pagine, bool programma);
// The transfer proper: port, procedure of the processor family, result, port closed.
void Start_Invio(const ContestoTx& c, int id);

}  // namespace parvela::device
