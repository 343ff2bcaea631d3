#pragma once
#include <string>
#include <vector>

#include "device/Trasmissione.h"

namespace parvela::device {

// The application download of H8/36109 terminals: fixed 64 KiB image 0x10000-0x1FFFF in
// 128-byte blocks, end block, own handshake and failure box. Sets EsitoTrasmissione.
void InviaFile36109(const ContestoTx& c);
// Whether the download stores a record of an image: only the S1 and S2 records from the first
// section marker on reach the terminal, whose memory is erased before the first block.
bool ScriveImmagine36109(const std::vector<std::string>& righe);

}  // namespace parvela::device
