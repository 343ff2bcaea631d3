// Benchmark of the readers on a large program: a .lad of N one-cell networks and N symbol
// lines is read, its symbol sections loaded, a .sub merged into it and one network read back as an
// undo snapshot is. Prints the times and the peak memory. Run it from a Release build.
// Usage: ladder_bench_lettura [networks]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "ladder/FileLadder.h"
#include "ladder/Subroutine.h"

using namespace parvela::ladder;

namespace {

double Secondi(std::chrono::steady_clock::time_point da) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - da).count();
}

long PiccoKib() {
    std::ifstream in("/proc/self/status");
    std::string riga;
    while (std::getline(in, riga))
        if (riga.rfind("VmHWM:", 0) == 0) return std::atol(riga.c_str() + 6);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000000;
    std::string lad = "Project_Name=P\r\nN_Number=" + std::to_string(n) + "\r\n";
    for (int i = 0; i < n; ++i)
        lad += "N_Name=R" + std::to_string(i) + "\r\nN_X=1\r\nN_Y=1\r\nN_Position=" + std::to_string(i) +
               "\r\nC_Address=INP.01\r\nC_X=0\r\nC_Y=0\r\nC_Bitmap=2\r\nC_Dato3=\r\n";
    lad += "Operands:\r\n";
    for (int i = 0; i < n; ++i) lad += "DATA." + std::to_string(i) + "=S" + std::to_string(i) + "\r\n";
    lad += "End_Operands\r\nCommenti:\r\nEnd_Commenti\r\n";
    std::printf("text: %d networks, %d symbols, %.1f MB\n", n, n, lad.size() / 1e6);

    auto t = std::chrono::steady_clock::now();
    EsitoCaricamento e = CaricaLad(lad);
    std::printf("read:          %.2f s (%s)\n", Secondi(t), e.riuscito ? "loaded" : "refused");

    std::vector<RecordSimbolo> simboli;
    simboli.reserve(size_t(n));
    for (int i = 0; i < n; ++i) simboli.push_back({"DATA." + std::to_string(i), "", ""});
    t = std::chrono::steady_clock::now();
    CaricaSimboliLadder(lad, simboli);
    std::printf("symbols:       %.2f s (last: %s)\n", Secondi(t), simboli.back().Simbolico.c_str());

    t = std::chrono::steady_clock::now();
    const EsitoFusione f = FondiSubroutine(lad, "N_Name=S\r\nN_X=1\r\nN_Y=1\r\nN_Position=0\r\nEND\r\n", e.programma,
                                           true, n - 1);
    std::printf(".sub merge:    %.2f s (%s)\n", Secondi(t), f.esito == EsitoFusione::Fusa ? "merged" : "refused");

    // An undo snapshot of the whole program is the same text read by the same reader.
    t = std::chrono::steady_clock::now();
    LettoreLad lettore;
    const bool tutto = lettore.AnalizzaFile(lad, false);
    std::printf("undo snapshot: %.2f s (%s)\n", Secondi(t), tutto && !lettore.errore ? "read" : "refused");

    std::printf("peak memory:   %.0f MB\n", PiccoKib() / 1024.0);
    return 0;
}
