#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace parvela::tx {

inline constexpr char STX = 0x02;
inline constexpr char ETX = 0x03;
inline constexpr char EOT = 0x04;
inline constexpr char ACK = 0x06;
inline constexpr char NAK = 0x15;
inline constexpr char SYN = 0x16;

// Two upper-case hex digits of the byte sum modulo 256; empty for an empty text.
std::string CalcolaCheck(std::string_view testo);
// STX + text + checksum of text + ETX (text = station, command word and data).
std::string Frame(std::string_view testo);
// STX "00" command checksum ETX.
std::string FrameTerminale(std::string_view comando);
// Four bytes, most significant first; negative values in two's complement.
std::string CreaFormatoIndirizzo(int64_t indirizzo);
// Case-insensitive search, folding only a-z (the awaited texts are ASCII). Empty needle: any text.
bool Contiene(std::string_view testo, std::string_view cercato);
std::string Maiuscolo(std::string_view testo);

}  // namespace parvela::tx
