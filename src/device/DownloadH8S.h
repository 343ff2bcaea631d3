#pragma once
#include <string>

#include "device/Trasmissione.h"

namespace parvela::device {

// Bound of the end-marker wait: resends every 200 ms after the first 500 ms.
inline constexpr int RinviiMarcatoreFine = 10;

// The H8S-family file download of FileDaTrasmettere with command word SYS, PAG or GOD; the outcome
// goes to EsitoTrasmissione. The port is opened and closed by the caller.
void ProceduraInvioFile(const ContestoTx& c, const std::string& comando);
// Stage 3: the block image, acknowledged block by block. False after its own message box.
bool InviaFile(const ContestoTx& c);

struct BlockImage;
// Sends every block that is not all 0xFF and waits up to 5 s for a reply ending in ACK; the bar,
// percentage and bytes-sent label move over skipped blocks too. False at the first block not
// acknowledged (the caller reports it). `pausaMs` goes before each block sent; `inviatiDaPercento`
// shows the bytes sent as the whole percentage of the size (the H8S file download's rule).
// `confermati` gets, before each block sent, the bytes of the image in front of it: all in the
// terminal, acknowledged or left 0xFF by its erase.
bool InviaBlocchi(const ContestoTx& c, const BlockImage& img, int pausaMs, bool inviatiDaPercento,
                 uint64_t* confermati = nullptr);

}  // namespace parvela::device
