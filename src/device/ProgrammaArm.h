#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "device/Trasmissione.h"

namespace parvela::device {

// State of the ARM transfers, shared by the boot-loader transfer and the remote download.
struct StatoArm {
    int ErroreARM = 0;
    std::string RispostaARM;
    uint32_t IndirizzoAltoHex = 0;
};
StatoArm& Arm();

// Writes the boot image FileDaTrasmettere through the chip's USART boot loader (115200 8E1): boot
// entry by the reset lines, sync, Get ID, Get Version, whole-flash erase, Write Memory per record.
// On failure the report has been shown and the link ended.
bool InviaProgrammaARM(const ContestoTx& c);
// The failure report of the ARM transfers: link ended, box text (+ error step) + 110, info refresh.
void SegnalaErrore(const ContestoTx& c, int testoId, const std::string& extra = {});
// Whether the boot image holds a record the transfer writes (an S1-S3 record or an Intel HEX data
// record with data): the flash is erased before the first one.
bool ScriveProgrammaArm(const std::vector<std::string>& righe);

}  // namespace parvela::device
