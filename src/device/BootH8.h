#pragma once
#include <string>
#include <vector>

#include "device/Trasmissione.h"

namespace parvela::device {

// The chip of a boot update by model line: "2134", "2145B", "2148A", "36109" or "ARM".
std::string ChipBoot(const std::string& lineaModello);
// Boot image of a model, relative to the program folder; empty for a model without one.
std::string PercorsoBoot(const std::string& lineaModello);
// File in the model folder that holds the chip's boot-mode loader (S-records).
inline constexpr const char* FileLoaderBoot = "bootldr.s20";

// The boot-program update: settings, image, question, boot dialogue, result. Entry of the menu.
void AggiornaBoot(const ContestoTx& c);

// The steps of the H8 boot mode, for tests and the update.
bool SincronizzaBoot(const ContestoTx& c, const std::string& chip);
bool AttendiAbilitazioneBoot(const ContestoTx& c);
bool InviaBootLoader(const ContestoTx& c, const std::vector<std::string>& righeLoader);
bool InviaProgrammaBoot(const ContestoTx& c, const std::string& chip);

}  // namespace parvela::device
