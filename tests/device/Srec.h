/*
 * Builds S-record lines as text, fills data with a repeatable byte pattern and joins lines with
 * CRLF, so a test can put together a whole image in memory.
 */
#pragma once
// Small S-record writer for fixtures built inside tests.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace parvela::test {

inline std::string Srec(char tipo, uint32_t indirizzo, const std::vector<uint8_t>& dati) {
    const int cifre = tipo == '1' || tipo == '9' || tipo == '0' || tipo == '5' ? 4 : tipo == '2' || tipo == '8' ? 6 : 8;
    // Must not exceed 255, or %02X prints three digits: 252 data bytes at most with a four-digit
    // address.
    const unsigned conteggio = static_cast<unsigned>(cifre / 2 + dati.size() + 1);
    unsigned somma = conteggio;
    char buf[16];
    std::string r = "S";
    r += tipo;
    std::snprintf(buf, sizeof buf, "%02X", conteggio);
    r += buf;
    std::snprintf(buf, sizeof buf, "%0*X", cifre, indirizzo);
    r += buf;
    for (int i = 0; i < cifre / 2; ++i) somma += (indirizzo >> (8 * i)) & 0xFF;
    for (uint8_t d : dati) {
        std::snprintf(buf, sizeof buf, "%02X", d);
        r += buf;
        somma += d;
    }
    // Ones' complement of the low byte of the sum: Srec('1', 0x10, {0xAB}) adds 04+10+AB = BF and
    // ends in 40.
    std::snprintf(buf, sizeof buf, "%02X", (~somma) & 0xFF);
    r += buf;
    return r;
}

inline std::vector<uint8_t> Byte(std::size_t n, uint8_t seme) {
    std::vector<uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seme + i * 7);
    return v;
}

inline std::string Righe(const std::vector<std::string>& r) {
    std::string s;
    for (auto& x : r) s += x + "\r\n";
    return s;
}

}  // namespace parvela::test
