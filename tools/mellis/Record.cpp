/*
 * Reads, checks and rebuilds S-record lines as text, keeping no state between calls. Hex digits
 * are decoded strictly for validation and leniently for addresses and checksums. Padding a record
 * validates it first, then reassembles it with a new count and a checksum computed last, over
 * everything after the type digit.
 */
#include "Record.h"

#include <cstddef>

namespace mellis {

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Hides the -1 of hex_value, so a stray character cannot make a sum or an address negative.
int hex_or_zero(char c) {
    int v = hex_value(c);
    return v < 0 ? 0 : v;
}

// Number of address digits of an S1, S2 or S3 record; 0 for any other type.
std::size_t address_digits(char type) {
    switch (type) {
    case '1': return 4;
    case '2': return 6;
    case '3': return 8;
    default: return 0;
    }
}

void append_hex_byte(std::string& out, unsigned value, const char* digits) {
    out += digits[(value >> 4) & 0xF];
    out += digits[value & 0xF];
}

constexpr const char* lower_digits = "0123456789abcdef";
constexpr const char* upper_digits = "0123456789ABCDEF";

}  // namespace

std::uint8_t record_checksum(std::string_view fields) {
    unsigned sum = 0;
    // Testing i + 1 keeps empty input from wrapping the unsigned size; an odd last digit is left
    // out of the sum.
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2)
        sum += static_cast<unsigned>(hex_or_zero(fields[i]) * 16 + hex_or_zero(fields[i + 1]));
    return static_cast<std::uint8_t>(~sum & 0xFF);
}

std::uint32_t record_address(std::string_view line) {
    if (!is_data_record(line)) return 0;
    std::uint32_t address = 0;
    const std::size_t digits = address_digits(line[1]);
    // Missing digits still shift the value: "S11312" gives 0x1200, not 0x12.
    for (std::size_t i = 4; i < 4 + digits; ++i)
        address = address * 16 + static_cast<std::uint32_t>(i < line.size() ? hex_or_zero(line[i]) : 0);
    return address;
}

bool is_well_formed_record(std::string_view line) {
    if (line.size() < 6 || line[0] != 'S' || line.size() % 2 != 0) return false;
    for (std::size_t i = 2; i < line.size(); ++i)
        if (hex_value(line[i]) < 0) return false;
    const std::size_t count = static_cast<std::size_t>(hex_value(line[2]) * 16 + hex_value(line[3]));
    if (count * 2 + 4 != line.size()) return false;
    // The count must cover the address and the checksum byte; types without address digits need
    // only the checksum.
    if (count * 2 < address_digits(line[1]) + 2) return false;
    const std::size_t checksum_at = line.size() - 2;
    const int stored = hex_value(line[checksum_at]) * 16 + hex_value(line[checksum_at + 1]);
    return record_checksum(line.substr(2, checksum_at - 2)) == stored;
}

std::string resize_record(std::string_view line, int n) {
    if (n <= 0 || n > max_record_length || line.size() < 2 || line[0] != 'S' ||
        (line[1] != '2' && line[1] != '3'))
        return std::string(line);
    // Being well formed also guarantees at least `overhead` characters, so the subtraction below
    // cannot wrap.
    if (!is_well_formed_record(line)) return std::string(line);
    const std::size_t overhead = line[1] == '2' ? 12 : 14;  // S, type, count, address, checksum
    const std::size_t have = (line.size() - overhead) / 2;
    const std::size_t want = static_cast<std::size_t>(n);
    if (have >= want) return std::string(line);

    std::string out;
    out.reserve(overhead + 2 * want);
    out += line.substr(0, 2);
    // The count covers address, data and checksum: an S2 record padded from 16 to 20 bytes goes
    // from 14 to 18 hex and gains eight '0' characters.
    append_hex_byte(out, static_cast<unsigned>(n + (line[1] == '2' ? 4 : 5)), lower_digits);
    out += line.substr(4, line.size() - 6);  // address and data, old checksum dropped
    out.append(2 * (want - have), '0');
    append_hex_byte(out, record_checksum(std::string_view(out).substr(2)), lower_digits);
    return out;
}

std::string fill_record(std::uint32_t last_address) {
    // Count 15 hex is 21: four address bytes, sixteen data bytes and the checksum.
    std::string out = "S315";
    // Unsigned, so an address near the top of the 32-bit range wraps to a low one.
    const std::uint32_t address = last_address + 16;
    for (int shift = 24; shift >= 0; shift -= 8) append_hex_byte(out, (address >> shift) & 0xFF, upper_digits);
    out.append(32, '0');
    append_hex_byte(out, record_checksum(std::string_view(out).substr(2)), lower_digits);
    return out;
}

}  // namespace mellis
