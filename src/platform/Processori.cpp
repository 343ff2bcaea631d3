#include "platform/Processori.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace parvela::platform {

int Processori() {
    // A process held to some processors (taskset, a container's share) runs its threads on those only.
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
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
