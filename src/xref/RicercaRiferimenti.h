#pragma once
// The search of one address among the uses of an area.
#include <string>

#include "xref/GriglieRiferimenti.h"

namespace parvela::xref {

// The search key: the area word (DATA FLAG SYS KEY LED INP OUT TIM CNT BLINK FRZ RTF), the separator
// ("." on interpreted-ladder terminals, else "_") and the text as typed. Empty for an area outside 0..11.
std::string ChiaveRicerca(int area, bool interpretato, const std::string& testo);

// The rows of `lista` whose address, upper-cased, equals the key, in list order. On the timer and
// counter areas the long words TIMER and COUNTER match as well as TIM and CNT, since page variables
// and many ladder elements name those operands by the long word. An empty text finds nothing.
Lista Cerca(const Lista& lista, int area, bool interpretato, const std::string& testo);

}  // namespace parvela::xref
