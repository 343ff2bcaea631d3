#pragma once
#include "device/Trasmissione.h"

namespace parvela::device {

// The application download of H8/36109 terminals: fixed 64 KiB image 0x10000-0x1FFFF in
// 128-byte blocks, end block, own handshake and failure box. Sets EsitoTrasmissione.
void InviaFile36109(const ContestoTx& c);

}  // namespace parvela::device
