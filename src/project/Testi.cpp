#include "project/Testi.h"

namespace parvela::progetto {

long ValoreCifre(std::string_view field) {
    long v = 0;
    for (char c : field) {
        if (c < '0' || c > '9') break;
        if (v < 100000000) v = v * 10 + (c - '0');
    }
    return v;
}

std::string_view Parte(std::string_view s, size_t from, size_t len) {
    if (from >= s.size()) return {};
    return s.substr(from, len);
}

std::string Zeri(long n, int width) {
    std::string d = std::to_string(n < 0 ? -n : n);
    if (static_cast<int>(d.size()) < width) d.insert(0, static_cast<size_t>(width) - d.size(), '0');
    return n < 0 ? "-" + d : d;
}

}  // namespace parvela::progetto
