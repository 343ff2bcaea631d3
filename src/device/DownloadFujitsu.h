#pragma once
#include "device/Trasmissione.h"

namespace parvela::device {

// Application download of Fujitsu (CANopen) and ARM terminals: page section as framed records,
// set-up section as bare records, each after its handshake. Port open at 115200; sets
// EsitoTrasmissione and closes the port.
void InviaFileFujitsu(const ContestoTx& c);
bool ModelloSoloSetUp(const std::string& lineaModello);

}  // namespace parvela::device
