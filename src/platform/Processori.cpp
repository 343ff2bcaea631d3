#include "platform/Processori.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace parvela::platform {

int Processori() {
    const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

int ProcessoriLiberi() {
    const int n = Processori();
    double carico[1] = {0};
    if (::getloadavg(carico, 1) != 1) return n;
    return std::max(0, n - static_cast<int>(std::ceil(carico[0])));
}

}  // namespace parvela::platform
