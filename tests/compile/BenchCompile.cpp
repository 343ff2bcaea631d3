// Compiles a generated large graphic project and reports the time; writes the image's bytes as a
// flat binary beside pages.s20 so that bench.sh can time srec_cat framing the same amount of data.
// Usage: bench_compile <out-folder> [pages] [languages] [pictures]
#include <sys/resource.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "ProgettoBench.h"
#include "compile/CompilatoreS20.h"
#include "platform/ProgramFolder.h"

namespace pg = parvela::progetto;
namespace cm = parvela::compile;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_compile <out-folder> [pages] [languages] [pictures]\n");
        return 2;
    }
    const std::string out = argv[1];
    const int P = argc > 2 ? std::atoi(argv[2]) : 400;
    const int L = argc > 3 ? std::atoi(argv[3]) : 4;
    const int I = argc > 4 ? std::atoi(argv[4]) : 200;
    parvela::platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    parvela::comune::CaricaValoriCostantiVestrel();

    parvela::compile::ContestoS20 c;
    pg::ModelloProgetto p = fixture::ProgettoBench(P, L, I, c);
    c.fileUscita = out + "/pages.s20";

    // Peak memory of the process so far, in KB: the project alone, then with the compile.
    auto picco = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return static_cast<long>(u.ru_maxrss);
    };
    // Processor time of the process, user and system, in seconds: on a loaded machine the wall time
    // mostly measures the wait for a processor.
    auto processore = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    };
    const long progetto = picco();
    const double c0 = processore();
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = cm::CompilaPagine(p, c);
    const auto t1 = std::chrono::steady_clock::now();
    const double c1 = processore();
    if (!ok) return 1;
    const auto& m = cm::Compilato();
    std::ofstream bin(out + "/image.bin", std::ios::binary);
    for (const auto& e : m.elementi) bin.write(reinterpret_cast<const char*>(e.byte.data()), std::streamsize(e.byte.size()));
    std::printf("project: %d pages, %d languages, %d pictures, %zu variables\n", P, L, I,
                std::count_if(m.elementi.begin(), m.elementi.end(), [](const auto& e) { return e.tipo == cm::TipoElemento::Variabile; }));
    std::printf("image: %u bytes from 0x100, %d records, %zu bytes of S-records\n", m.fine - m.origine - 0x100,
                m.NumeroRigheS20, m.righe.size());
    const long tutto = picco();
    std::printf("peak memory: %ld KB with the project alone, %ld KB after the compile: %.1f x the image above it\n", progetto, tutto,
                double(tutto - progetto) * 1024.0 / double(m.fine - m.origine - 0x100));
    std::printf("compile %.3f s\n", std::chrono::duration<double>(t1 - t0).count());
    std::printf("compile-cpu %.3f s\n", c1 - c0);
    return 0;
}
