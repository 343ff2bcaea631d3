#pragma once
#include <string>

#include "device/Trasmissione.h"

namespace parvela::tx {

// Bound of the end-marker wait: resends every 200 ms after the first 500 ms.
inline constexpr int RinviiMarcatoreFine = 10;

// The H8S-family file download of FileDaTrasmettere with command word SYS, PAG or GOD; the outcome
// goes to EsitoTrasmissione. The port is opened and closed by the caller.
void ProceduraInvioFile(const ContestoTx& c, const std::string& comando);
// Stage 3: the block image, acknowledged block by block. False after its own message box.
bool InviaFile(const ContestoTx& c);

}  // namespace parvela::tx
