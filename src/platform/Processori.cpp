#include "platform/Processori.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace parvela::platform {

int Processori() {
    // A process held to some processors (taskset, a container's share) runs its threads on those only.
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

int ProcessoriLiberi(int processori, double carico, int inEsecuzione) {
    int occupati = static_cast<int>(std::ceil(std::max(0.0, carico)));
    if (inEsecuzione > 0) occupati = std::min(occupati, inEsecuzione - 1);
    return std::max(0, processori - occupati);
}

int ProcessoriLiberi() {
    const int n = Processori();
    // "1.02 0.98 0.91 3/512 4242": the averages, then the entities runnable now over all of them.
    const int fd = ::open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char testo[128] = {};
        const ssize_t letti = ::read(fd, testo, sizeof testo - 1);
        ::close(fd);
        double carico = 0;
        int ora = -1;
        if (letti > 0 && std::sscanf(testo, "%lf %*f %*f %d/", &carico, &ora) >= 1)
            return ProcessoriLiberi(n, carico, ora);
    }
    double carico[1] = {0};
    if (::getloadavg(carico, 1) != 1) return n;
    return ProcessoriLiberi(n, carico[0], -1);
}

}  // namespace parvela::platform
