#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "device/Trasmissione.h"

namespace parvela::device {

// Section totals of the remote download: lowest address, one past the last byte, byte sum.
struct TotaliSezione {
    uint32_t basso = 0x7FFFFFFF;
    uint32_t fine = 0;
    uint32_t somma = 0;
    void Accumula(const std::string& riga);
};

// Remote download of ARM terminals (id 2 application, id 3 operating system) through the request
// word 0001. Port open at 115200; sets EsitoTrasmissione; port closed on every path.
void InviaRemotoARM(const ContestoTx& c, int modo);
// System download of ARM terminals: CLS, erase, boot, then the S3 records above the boot area.
void InviaBootARM(const ContestoTx& c);
// True when FileDaTrasmettere names an existing regular file; else its text in the status panel.
bool VerificaFileDaInviare(const ContestoTx& c);
// Whether the system download would send a record of an image: an S1-S3 record above the boot
// area before the first termination record.
bool ScriveSistemaArm(const std::vector<std::string>& righe);

}  // namespace parvela::device
