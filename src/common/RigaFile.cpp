#include "common/RigaFile.h"

#include <algorithm>

#include "common/Codifica.h"

namespace parvela::comune {

namespace {

// The last `n` characters of a UTF-8 text.
std::string Ultimi(const std::string& t, std::size_t n) {
    std::size_t i = t.size();
    for (std::size_t visti = 0; i > 0 && visti < n;) {
        --i;
        if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) ++visti;
    }
    return t.substr(i);
}

}  // namespace

std::size_t CaratteriUtf8(std::string_view testo) {
    std::size_t n = 0;
    for (char c : testo) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::string RigaFile(const std::string& file, int spazi, const std::string& coda, int colonne) {
    const std::string percorso = PercorsoLeggibile(file);
    const std::string testa = "File: ";
    const auto riga = [&](const std::string& p, int s) { return testa + p + std::string(std::size_t(s), ' ') + coda; };
    const int fissi = int(CaratteriUtf8(testa) + CaratteriUtf8(coda)), lunghezza = int(CaratteriUtf8(percorso));
    if (colonne <= 0 || fissi + lunghezza + spazi <= colonne) return riga(percorso, spazi);
    // The file's name and the folder it is in read best: the blanks give way only once the path is
    // down to its last 16 characters.
    const int minimo = std::min(lunghezza, 3 + 16);
    int posto = colonne - fissi - spazi;
    if (posto < minimo) {
        spazi = std::max(1, colonne - fissi - minimo);
        posto = colonne - fissi - spazi;
    }
    if (lunghezza <= posto) return riga(percorso, spazi);
    return riga("..." + Ultimi(percorso, std::size_t(std::max(0, posto - 3))), spazi);
}

}  // namespace parvela::comune
