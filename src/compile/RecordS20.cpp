#include "compile/RecordS20.h"

#include <cctype>

namespace parvela::compila {

int CifraEsadecimale(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

namespace {

const char* const kHex = "0123456789ABCDEF";

void AggiungiByte(std::string& s, unsigned v) {
    s += kHex[(v >> 4) & 15];
    s += kHex[v & 15];
}

}  // namespace

std::string ChecksumRigaS20(std::string_view riga) {
    std::string_view resto = riga.size() > 4 ? riga.substr(4) : std::string_view{};
    unsigned somma = static_cast<unsigned>(resto.size() / 2 + 1) & 0xFF;
    for (size_t i = 0; i + 1 < resto.size(); i += 2) {
        const int a = CifraEsadecimale(resto[i]);
        const int b = CifraEsadecimale(resto[i + 1]);
        if (a >= 0 && b >= 0) somma = (somma + unsigned(a * 16 + b)) & 0xFF;
    }
    std::string r;
    AggiungiByte(r, 255 - somma);
    return r;
}

int LarghezzaIndirizzo(int tipoRecord) { return tipoRecord == 2 ? 6 : 4; }

std::string FITC(std::string_view indirizzo, int tipoRecord) {
    while (!indirizzo.empty() && indirizzo.front() == ' ') indirizzo.remove_prefix(1);
    while (!indirizzo.empty() && indirizzo.back() == ' ') indirizzo.remove_suffix(1);
    const size_t w = static_cast<size_t>(LarghezzaIndirizzo(tipoRecord));
    if (indirizzo.size() > w) return std::string(indirizzo.substr(indirizzo.size() - w));
    return std::string(w - indirizzo.size(), '0') + std::string(indirizzo);
}

void ScrittoreS20::ScriviBlocco(std::uint32_t indirizzo, const std::vector<std::uint8_t>& dati) {
    const int w = LarghezzaIndirizzo(tipo_);
    const std::uint32_t maschera = w == 4 ? 0xFFFFu : 0xFFFFFFu;
    const std::string tipo = tipo_ == 2 ? "S2" : "S1";
    righe_ = 0;
    ultimo_ = 0;
    size_t pos = 0;
    std::uint32_t a = indirizzo & maschera;
    std::string riga;
    do {
        const size_t n = std::min<size_t>(16, dati.size() - pos);
        riga = tipo;
        AggiungiByte(riga, static_cast<unsigned>(w / 2 + n + 1));
        for (int s = (w - 1) * 4; s >= 0; s -= 4) riga += kHex[(a >> s) & 15];
        for (size_t i = 0; i < n; ++i) AggiungiByte(riga, dati[pos + i]);
        riga += ChecksumRigaS20(riga);
        ScriviRiga(riga);
        ++righe_;
        pos += n;
        if (pos < dati.size()) {
            a = (a + 0x10) & maschera;
            ultimo_ = a;
        }
    } while (pos < dati.size());
}

}  // namespace parvela::compila
