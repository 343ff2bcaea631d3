// Reads an instruction-list project whose [Debug] section holds N symbols, each with a comment, and
// prints the time and the peak memory. Run it from a Release build.
// Usage: bench_simboli [symbols]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "project/FileProgetto.h"
#include "project/ProfiliTest.h"

using namespace parvela::progetto;

namespace {

// Takes the peak resident size from the VmHWM line of /proc/self/status; atol skips the blanks
// before the number and stops at the unit. Returns 0 when there is no such line.
long PiccoKib() {
    std::ifstream in("/proc/self/status");
    std::string riga;
    while (std::getline(in, riga))
        if (riga.rfind("VmHWM:", 0) == 0) return std::atol(riga.c_str() + 6);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const long n = argc > 1 ? std::atol(argv[1]) : 1000000;
    // Binary mode keeps the CRLF line ends that the searches below match on.
    std::ifstream in(std::string(PARVELA_TEST_DATA) + "/project/txt_plc_il_2lang.vrl", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string testo = ss.str();
    std::string simboli, commenti;
    for (long i = 0; i < n; ++i) {
        // Names repeat after 100000 symbols, while addresses and comments stay distinct: DATA.5
        // and DATA.100005 are both S5.
        simboli += "DATA." + std::to_string(i) + "=S" + std::to_string(i % 100000) + "\r\n";
        commenti += "DATA." + std::to_string(i) + "=c" + std::to_string(i) + "\r\n";
    }
    const std::string s1 = "M.0=AVVIO\r\nDATA.3=TEMPERATURA1\r\n", c1 = "M.0=pulsante di avvio\r\nINP.1=finecorsa\r\n";
    const size_t a = testo.find(s1), b = testo.find(c1);
    // A fixture that could not be opened also ends here, as an empty text.
    if (a == std::string::npos || b == std::string::npos) return 2;
    // Comments go in first: with their block after the symbols, a still holds when its turn comes.
    testo.replace(b, c1.size(), commenti);
    testo.replace(a, s1.size(), simboli);
    std::printf("file: %zu bytes, %ld symbols\n", testo.size(), n);
    const auto t0 = std::chrono::steady_clock::now();
    EsitoLettura r = LeggiProgetto(testo, test::ProfiloFixture);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The time covers the read alone, but the peak is the whole process's, generated strings
    // included.
    std::printf("read: %.3f s, ok %d, %zu entries, peak %ld KiB\n", s, r.ok ? 1 : 0,
                r.modello.Plc.TabellaSimboli.size(), PiccoKib());
    return r.ok ? 0 : 1;
}
