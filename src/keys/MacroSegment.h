#pragma once
// The two parameters of a seven-segment macro: eight segments, the ON/OFF key pair, whether the
// segments must be consecutive, and the period LEDs with the DATA word that enables them.
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace parvela::tasti {

struct ParametriSegment {
    std::array<bool, 8> segmenti{};
    bool f10f11 = false;       // bit 8: ON = F10 / OFF = F11, else F09 / F12
    bool consecutivi = false;  // bit 9
    bool ledPeriodi = false;   // bit 10
    int posizione = 0;         // the period-LED address: position in the address list
    bool operator==(const ParametriSegment&) const = default;
};

// The stored texts read back. Bits above 10 are dropped; a position the list does not hold reads as
// the first entry, and without any entry the period LEDs cannot be on.
ParametriSegment LeggiParametriSegment(const std::string& p1, const std::string& p2, int voci);
// The texts to store: parameter 2 is "0" unless the period LEDs are on.
std::pair<std::string, std::string> ScriviParametriSegment(const ParametriSegment& s, int voci);

// One entry per DATA word of the terminal's Data range, "DATA_07", "DATA_10", "DATA_125"; none for NONE.
std::vector<std::string> IndirizziPeriodi(const std::string& data, const std::string& prefisso);
// The entry a typed text names, letter case ignored; 0 for a text that names none (or an empty list).
int CercaIndirizzoPeriodi(const std::vector<std::string>& voci, const std::string& testo);

}  // namespace parvela::tasti
