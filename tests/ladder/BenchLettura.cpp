// Benchmark of the readers on a large program: a .lad of N one-cell networks and N symbol
// lines is read, its symbol sections loaded, a .sub merged into it and one network read back as an
// undo snapshot is. Prints the times and the peak memory. Run it from a Release build.
// Usage: ladder_bench_lettura [networks [read|symbols|merge|snapshot]] (one step alone, for a profiler)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>

#include "ladder/FileLadder.h"
#include "ladder/Subroutine.h"
#include "ladder/UndoLadder.h"

using namespace parvela::ladder;

namespace {

double Secondi(std::chrono::steady_clock::time_point da) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - da).count();
}

// Processor time of the process, user and system: the figure that a loaded machine disturbs least.
double Cpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long PiccoKib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

struct Misura {
    std::chrono::steady_clock::time_point inizio = std::chrono::steady_clock::now();
    double cpu = Cpu();
    void Stampa(const char* nome, const char* esito) const {
        std::printf("%-14s %.2f s (cpu %.2f s, %s)\n", nome, Secondi(inizio), Cpu() - cpu, esito);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const std::string solo = argc > 2 ? argv[2] : "";
    auto passo = [&](const char* nome) { return solo.empty() || solo == nome; };
    std::string lad = "Project_Name=P\r\nN_Number=" + std::to_string(n) + "\r\n";
    for (int i = 0; i < n; ++i)
        lad += "N_Name=R" + std::to_string(i) + "\r\nN_X=1\r\nN_Y=1\r\nN_Position=" + std::to_string(i) +
               "\r\nC_Address=INP.01\r\nC_X=0\r\nC_Y=0\r\nC_Bitmap=2\r\nC_Dato3=\r\n";
    lad += "Operands:\r\n";
    for (int i = 0; i < n; ++i) lad += "DATA." + std::to_string(i) + "=S" + std::to_string(i) + "\r\n";
    lad += "End_Operands\r\nCommenti:\r\nEnd_Commenti\r\n";
    std::printf("text: %d networks, %d symbols, %.1f MB\n", n, n, lad.size() / 1e6);

    EsitoCaricamento e;
    if (passo("read") || passo("merge") || passo("snapshot")) {
        const Misura m;
        e = CaricaLad(lad);
        if (passo("read")) m.Stampa("read:", e.riuscito ? "loaded" : "refused");
    }

    if (passo("symbols")) {
        std::vector<RecordSimbolo> simboli;
        simboli.reserve(size_t(n));
        for (int i = 0; i < n; ++i) simboli.push_back({"DATA." + std::to_string(i), "", ""});
        const Misura m;
        CaricaSimboliLadder(lad, simboli);
        m.Stampa("symbols:", ("last " + simboli.back().Simbolico).c_str());
    }

    if (passo("merge")) {
        const Misura m;
        const EsitoFusione f = FondiSubroutine(lad, "N_Name=S\r\nN_X=1\r\nN_Y=1\r\nN_Position=0\r\nEND\r\n",
                                               e.programma, true, n - 1);
        m.Stampa(".sub merge:", f.esito == EsitoFusione::Fusa ? "merged" : "refused");
    }

    if (passo("snapshot")) {
        // An undo snapshot of the whole program: written as the undo ring writes it, then read back
        // by the same reader as a load.
        Misura m;
        const std::string istantanea = AnelloUndo::TestoProgramma(e.programma, "20261218 000000");
        m.Stampa("snapshot write:", (std::to_string(istantanea.size() / 1000000) + " MB").c_str());
        m = Misura{};
        LettoreLad lettore;
        const bool tutto = lettore.AnalizzaFile(istantanea, false);
        m.Stampa("snapshot read:", tutto && !lettore.errore ? "read" : "refused");
    }

    std::printf("peak memory:   %.0f MB\n", PiccoKib() / 1024.0);
    return 0;
}
