#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace parvela {

// Small text and number rules shared by the readers of the configuration and project files.

std::string Maiuscolo(std::string_view s);  // ASCII letters only: the files' key words are ASCII
std::string Minuscolo(std::string_view s);
std::string TrimSpazi(std::string_view s);  // blanks (spaces) at both ends; tabs stay
bool IniziaCon(std::string_view s, std::string_view prefisso);
bool UgualiSenzaMaiuscole(std::string_view a, std::string_view b);
std::string SostituisciTutti(std::string s, std::string_view cosa, std::string_view con);

// The leading number of a text, as the configuration and project files write numbers: blanks,
// tabs and line breaks are ignored anywhere, an optional sign, digits with an optional decimal
// point and exponent, or &H / &O for hexadecimal and octal; 0 when there is no number.
double Val(std::string_view s);

// A fractional number to a whole one, halves going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double ArrotondaPari(double x);
// The same, held as a signed 16-bit or 32-bit integer; out-of-range values stop at the limits
// instead of failing.
std::int16_t AInt16(double x);
std::int32_t AInt32(double x);

// A value that holds a lower-case "0x" is hexadecimal: every "0x" is removed and the rest read
// as an unsigned hexadecimal number of up to eight digits, giving its decimal text
// ("0x1F" -> "31", "0xFFFF" -> "65535"). A value that does not read whole as such a number is
// kept as written rather than turned into a wrong number; "0X10" is not hexadecimal.
std::string ValoreDaEsadecimale(const std::string& valore);

// Upper-case hexadecimal digits without leading zeros ("0" for 0); negative values are written
// as their 32-bit two's complement.
std::string Esadecimale(std::int64_t valore);

// A text file split into lines. A line ends at CR LF, at a lone CR or at a lone LF (files edited
// on Linux). `esiste` tells a missing or unreadable file from an empty one.
std::vector<std::string> LeggiRighe(const std::filesystem::path& file, bool* esiste = nullptr);
std::vector<std::string> DividiRighe(std::string_view testo);
// The whole file as bytes; empty when it cannot be read.
std::string LeggiFile(const std::filesystem::path& file, bool* esiste = nullptr);
// Writes through a temporary file renamed over the target, so a failed write leaves the old
// file whole. False when anything failed.
bool ScriviFileAtomico(const std::filesystem::path& file, std::string_view bytes);

}  // namespace parvela
