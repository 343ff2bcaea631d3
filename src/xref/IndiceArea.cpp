/*
 * Turns an operand address into the number of its area by comparing its first three letters with a
 * fixed table, and keeps the option captions in the same index order. AreaIndirizzo does the
 * cutting and upper-casing that IndiceArea leaves to its caller: "timer_05" becomes "TIM" and
 * gives 7.
 */
#include "xref/IndiceArea.h"

#include <utility>

namespace parvela::xref {

const std::array<const char*, NumeroAree> kNomiAree = {"DATA",  "FLAG",    "SYS",   "KEY", "LED", "INPUT",
                                                        "OUTPUT", "TIMER", "COUNTER", "BLINK", "FRZ", "RTF"};

int16_t IndiceArea(const std::string& prefisso) {
    // "TIM" begins both timer words; the counter has two words that differ in their first letters.
    static const std::pair<const char*, int16_t> tabella[] = {
        {"DAT", AreaData}, {"FLA", AreaFlag},    {"SYS", AreaSys},     {"KEY", AreaKey},   {"LED", AreaLed},
        {"INP", AreaInput}, {"OUT", AreaOutput}, {"TIM", AreaTimer},   {"CNT", AreaCounter},
        {"COU", AreaCounter}, {"BLI", AreaBlink}, {"FRZ", AreaFrz},    {"RTF", AreaRtf}};
    for (const auto& [p, i] : tabella)
        if (prefisso == p) return i;
    return -1;
}

int16_t AreaIndirizzo(const std::string& indirizzo) {
    // An address shorter than three letters is taken whole, matches no prefix and ends as -1.
    std::string p = indirizzo.substr(0, 3);
    for (char& c : p)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return IndiceArea(p);
}

}  // namespace parvela::xref
