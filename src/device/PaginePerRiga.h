#pragma once
#include <string>

#include "device/Trasmissione.h"

namespace parvela::device {

// Line-by-line page download: erase, then every line of the page image as STX line ETX, each
// answered by exactly STX ACK ETX. `fileImmagine` is pages.s20; `righeAttese` sizes the bar only.
// Returns true when every line was acknowledged.
bool Invia_Progetto(const ContestoTx& c, const std::string& fileImmagine, int righeAttese);
// The port settings by model line.
std::string ImpostazioniPagine(const std::string& lineaModello, int baudrateHor620);

}  // namespace parvela::device
