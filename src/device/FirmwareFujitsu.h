#pragma once
#include <string>
#include <vector>

#include "device/Trasmissione.h"

namespace parvela::device {

// File of the model folder that holds the RAM loader of the Fujitsu boot ROM as hex text lines.
inline constexpr const char* FileLoaderRam = "ramldr.txt";
inline constexpr std::size_t ByteLoaderRam = 11008;

// Operating-system update of Fujitsu (CANopen) terminals through the boot ROM and the RAM loader.
// Opens and closes the port itself; sets EsitoTrasmissione.
void AggiornaFirmwareFujitsu(const ContestoTx& c);
// "S2" + the bytes of the hex pairs from the third character (count, address, data, checksum).
std::string BinaryS2Record(const std::string& riga);
// Whether an image holds a line the update sends: only S2 records reach the flash.
bool ScriveRecordS2(const std::vector<std::string>& righe);

}  // namespace parvela::device
