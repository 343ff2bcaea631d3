#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Motorola S-record helpers for the merger. A record is handled as the text of one line, without
// its line end: 'S', the type digit, the count, the address, the data and the checksum.
namespace mellis {

// One's complement of the low byte of the sum of the bytes written as hex pairs in `fields`
// (the count, address and data of a record). Characters that are not hex digits count as 0.
std::uint8_t record_checksum(std::string_view fields);

// The load address of an S1, S2 or S3 record: the 4, 6 or 8 hex digits after the count. Other
// characters, and digits missing from a short line, count as 0. Any other line gives 0.
std::uint32_t record_address(std::string_view line);

// True for a line that starts with 'S' and the digit 1, 2 or 3. Inline: the merge asks it of
// nearly every line.
inline bool is_data_record(std::string_view line) {
    return line.size() >= 2 && line[0] == 'S' && static_cast<unsigned char>(line[1] - '1') < 3;
}

// True when the line is a complete record of its type: hex digits only, a count that agrees with
// the length, room for the address, and a checksum that matches.
bool is_well_formed_record(std::string_view line);

// Pads an S2 or S3 record with zero bytes up to n data bytes, giving it a new count and checksum
// (lower-case hex). Anything else comes back unchanged: n of 0, other lines, records that already
// hold n bytes or more, and records that are not well formed (a fresh checksum would hide damage).
// n must not exceed max_record_length.
std::string resize_record(std::string_view line, int n);

// The largest length an S3 record can be padded to with a two-digit count.
inline constexpr int max_record_length = 0xFF - 5;

// The S3 record of sixteen zero bytes at `last_address` + 16 that completes a 32-byte block.
std::string fill_record(std::uint32_t last_address);

}  // namespace mellis
