#include "device/Frame.h"

namespace parvela::tx {

std::string CalcolaCheck(std::string_view testo) {
    if (testo.empty()) return {};
    unsigned somma = 0;
    for (unsigned char c : testo) somma += c;
    static const char* cifre = "0123456789ABCDEF";
    return {cifre[(somma >> 4) & 0xF], cifre[somma & 0xF]};
}

std::string Frame(std::string_view testo) {
    std::string f(1, STX);
    f += testo;
    f += CalcolaCheck(testo);
    f += ETX;
    return f;
}

std::string FrameTerminale(std::string_view comando) { return Frame(std::string("00") + std::string(comando)); }

std::string CreaFormatoIndirizzo(int64_t indirizzo) {
    auto v = static_cast<uint32_t>(indirizzo);
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

static char Piega(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string Maiuscolo(std::string_view testo) {
    std::string s(testo);
    for (char& c : s) c = Piega(c);
    return s;
}

bool Contiene(std::string_view testo, std::string_view cercato) {
    if (cercato.empty()) return !testo.empty();
    if (cercato.size() > testo.size()) return false;
    for (std::size_t i = 0; i + cercato.size() <= testo.size(); ++i) {
        std::size_t k = 0;
        while (k < cercato.size() && Piega(testo[i + k]) == Piega(cercato[k])) ++k;
        if (k == cercato.size()) return true;
    }
    return false;
}

}  // namespace parvela::tx
