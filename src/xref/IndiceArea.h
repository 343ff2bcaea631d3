#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace parvela::xref {

// The twelve operand areas of the cross references, by index: DATA, FLAG, SYS, KEY, LED, INPUT,
// OUTPUT, TIMER, COUNTER, BLINK, FRZ, RTF. The same number picks the area option, the list of that
// area on either tab and the area of an address prefix.
constexpr int NumeroAree = 12;
enum Area : int { AreaData, AreaFlag, AreaSys, AreaKey, AreaLed, AreaInput, AreaOutput, AreaTimer,
                  AreaCounter, AreaBlink, AreaFrz, AreaRtf };

// The option caption of each area.
extern const std::array<const char*, NumeroAree> kNomiAree;

// The area of an operand address from its first three letters, already upper-cased by the caller:
// 0..11, or -1 when the text (compared whole, case counting) is none of the area prefixes.
int16_t IndiceArea(const std::string& prefisso);

// IndiceArea of the first three letters of an address, upper-cased.
int16_t AreaIndirizzo(const std::string& indirizzo);

}  // namespace parvela::xref
