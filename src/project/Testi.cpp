/*
 * Zero-pads numbers to a minimum digit count, minus sign extra: -7 at width 4 gives "-0007".
 */
#include "project/Testi.h"

namespace parvela::progetto {

std::string Zeri(long n, int width) {
    std::string d = std::to_string(n < 0 ? -n : n);
    if (static_cast<int>(d.size()) < width) d.insert(0, static_cast<size_t>(width) - d.size(), '0');
    return n < 0 ? "-" + d : d;
}

}  // namespace parvela::progetto
