#pragma once
// Every model's plan written as one JSON object: sorted keys, one-space indent, the shape a plain diff
// and an independent transcription can be compared in.
#include <string>

#include "keys/LayoutTastiera.h"

namespace parvela::tasti::prova {

// The plans of every model of the table: "NAME", or "NAME|Domotica=YES"/"NAME|Domotica=NO" for a layout
// that branches on the capability.
std::string PianiJson(const TabellaLayout& tabella, const MisuraDi& misura);

// Sizes of the shipped pictures (the source tree's data/Pictures/Tasti).
MisuraDi MisureSpedite();

}  // namespace parvela::tasti::prova
