// Opens and saves a generated large graphic project and times both beside `wc -l` on the same file.
// The project is made for a colour touch model of the shipped catalogue and opened against it.
// Usage: bench_project [languages] [pages] [objects per page] [picture side in pixels, 0 for none]
//        bench_project --write FILE [same numbers]   writes the project only
//        bench_project --open FILE                   opens FILE as the program does, for timing the
//                                                    whole process beside `wc -l` (e.g. /usr/bin/time -v)
//        bench_project --read FILE                   reads FILE into fresh memory only: the whole-process
//                                                    floor under --open (bench/tempi.py times the pair)
//        bench_project --open1 FILE                  opens FILE on one thread, as a small file is opened
//        bench_project --openN FILE                  opens FILE with N reading threads beside the main one
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "common/Testo.h"
#include "platform/ProgramFolder.h"
#include "project/FileProgetto.h"
#include "project/ProfiloCatalogo.h"
#include "project/SalvataggioAtomico.h"
#include "project/StringaImmagine.h"

using namespace parvela::progetto;
using Clock = std::chrono::steady_clock;

namespace {

const char* const kModello = "Model=QO_686C";

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// The processor time of every thread of this process so far.
double CpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

ModelloProgetto Genera(int lingue, int pagine, int oggetti, int lato) {
    ModelloProgetto p;
    p.Dati.Modello = kModello;
    p.Dati.MainCom = "COM_0";
    p.Dati.Programmazione = 1;
    Redim(p.PorteSeriali, 2);
    Redim(p.Lingue, lingue);
    // Twenty 48x48 colour pictures, each shared by many objects.
    std::vector<std::string> immagini;
    for (int i = 0; i < 20 && lato > 0; ++i) {
        parvela::progetto::Pixel px{lato, lato, std::vector<int32_t>(static_cast<size_t>(lato * lato), i * 4097)};
        immagini.push_back(parvela::progetto::CreaStringaImmagine(px, true));
    }
    p.RegistroImmagini = {""};
    for (auto& s : immagini) p.RegistroImmagini.push_back(s);
    for (int l = 1; l <= lingue; ++l) {
        Lingua& lin = p.Lingue[static_cast<size_t>(l)];
        lin.Nome = "Lingua" + std::to_string(l);
        Redim(lin.Pagine, pagine);
        Redim(lin.AllarmiTesto, 1);
        Redim(lin.PagineAllarmi, 1);
        for (int pg = 1; pg <= pagine; ++pg) {
            Pagina& pag = lin.Pagine[static_cast<size_t>(pg)];
            pag.Nome = "Pagina " + std::to_string(pg - 1);
            pag.Attributi = "2";
            pag.ColoreSfondo = "0";
            pag.ForeScritta = "16777215";
            Redim(pag.FunzioniGrafiche, oggetti);
            Redim(pag.Celle, oggetti / 4);
            for (int o = 1; o <= oggetti; ++o) {
                FunzioneGrafica& f = pag.FunzioniGrafiche[static_cast<size_t>(o)];
                f.X = std::to_string(o * 3 % 320);
                f.Y = std::to_string(o * 7 % 240);
                f.Attr = "40";
                f.Attr2 = "16";
                f.ForeColor = "16777215";
                f.BackColor = "0";
                f.ThirdColor = "255";
                f.FourthColor = "0";
                f.Font = 1;
                switch (lato > 0 ? o % 4 : (o % 4 == 0 ? 0 : 2)) {
                    case 0: {
                        f.Tipo = "VAR";
                        f.Map = std::to_string(o / 4);
                        Variabile& v = pag.Celle[static_cast<size_t>(o / 4)].Var.Modifica();
                        if (l == 1) {
                            v.tipoVar = "INT";
                            v.inizioVariabile = static_cast<int16_t>(o / 4);
                            v.idVariabile = std::to_string(o);
                            v.cifreVar = 5;
                            v.sMaxENG = 1000.5;
                            v.valCom = "COM_0";
                        }
                        f.Car = "V" + std::to_string(o);
                        break;
                    }
                    case 1:
                        f.Tipo = "IMAGE";
                        f.Attr3 = std::to_string(1 + (o + pg) % 20);
                        f.Map = immagini[static_cast<size_t>((o + pg) % 20)];
                        break;
                    default:
                        f.Tipo = "TEXT";
                        f.Attr3 = "D11";
                        f.Car = "Testo " + std::to_string(pg) + "." + std::to_string(o) + " L" + std::to_string(l);
                }
            }
        }
    }
    return p;
}

double WcL(const std::filesystem::path& file) {
    const auto a = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execlp("wc", "wc", "-l", file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    return Ms(a, Clock::now());
}

// Reads the whole file into memory allocated for it and touched for the first time: the floor
// under any open, which must at least read every byte.
double LetturaInMemoria(const std::filesystem::path& file) {
    const auto a = Clock::now();
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return 0;
    const auto n = static_cast<size_t>(std::filesystem::file_size(file));
    std::unique_ptr<char[]> buf(new char[n]);
    const size_t letti = std::fread(buf.get(), 1, n, f);
    std::fclose(f);
    volatile char guarda = letti ? buf[letti - 1] : 0;
    (void)guarda;
    return Ms(a, Clock::now());
}

// Opens a file the way the program does, against the catalogue.
bool Apri(const std::filesystem::path& file, EsitoLettura& r, int fili = 0) {
    OpzioniLettura o;
    o.fili = fili;
    r = LeggiFileProgetto(file, ProfiloDaCatalogo, o);
    if (!r.ok) std::fprintf(stderr, "open failed at line %d: %s\n", r.riga, r.dettaglio.c_str());
    return r.ok;
}

}  // namespace

int main(int argc, char** argv) {
    parvela::platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    std::string modo;
    std::filesystem::path file;
    if (argc > 2 && argv[1][0] == '-') {
        modo = argv[1];
        file = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (modo == "--read") return LetturaInMemoria(file) > 0 ? 0 : 1;
    if (modo.rfind("--open", 0) == 0) {
        EsitoLettura r;
        if (!Apri(file, r, modo.size() > 6 ? std::atoi(modo.c_str() + 6) : 0)) return 1;
        std::printf("opened: %d languages, %d pages, %d pictures\n", Ub(r.modello.Lingue), Ub(r.modello.Lingue[1].Pagine),
                    Ub(r.modello.RegistroImmagini));
        return 0;
    }
    const int lingue = argc > 1 ? std::atoi(argv[1]) : 8;
    const int pagine = argc > 2 ? std::atoi(argv[2]) : 400;
    const int oggetti = argc > 3 ? std::atoi(argv[3]) : 60;
    const int lato = argc > 4 ? std::atoi(argv[4]) : 48;
    ProfiloTerminale t;
    if (!ProfiloDaCatalogo(kModello, t)) {
        std::fprintf(stderr, "%s is not in the shipped catalogue\n", kModello);
        return 1;
    }
    ModelloProgetto p = Genera(lingue, pagine, oggetti, lato);
    std::string errore;
    if (modo == "--write") {
        if (!SostituisciFileProgetto(file, ScriviProgetto(p, t), errore)) {
            std::fprintf(stderr, "save failed: %s\n", errore.c_str());
            return 1;
        }
        return 0;
    }
    const auto dir = std::filesystem::temp_directory_path() / ("parvela-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    file = dir / "grande.vrl";

    auto a = Clock::now();
    std::string bytes = ScriviProgetto(p, t);
    if (!SostituisciFileProgetto(file, bytes, errore)) {
        std::fprintf(stderr, "save failed: %s\n", errore.c_str());
        return 1;
    }
    const double salva = Ms(a, Clock::now());

    // Best of three for each, measured in the same run on the same file.
    double wc = 1e18, lettura = 1e18, apri = 1e18, salva2 = 1e18, cpuApri = 0;
    for (int i = 0; i < 3; ++i) {
        wc = std::min(wc, WcL(file));
        lettura = std::min(lettura, LetturaInMemoria(file));
        a = Clock::now();
        const double c0 = CpuMs();
        EsitoLettura r;
        if (!Apri(file, r)) return 1;
        const double t = Ms(a, Clock::now());
        if (t < apri) apri = t, cpuApri = CpuMs() - c0;
        a = Clock::now();
        const std::string out = ScriviProgetto(r.modello, r.profilo);
        if (!SostituisciFileProgetto(dir / "copia.vrl", out, errore)) return 1;
        salva2 = std::min(salva2, Ms(a, Clock::now()));
    }
    const size_t righe = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    std::printf("project: %s, %d languages, %d graphic pages, %d objects per page, pictures %dx%d\n", kModello, lingue,
                pagine, oggetti, lato, lato);
    std::printf("file: %.1f MB, %zu lines\n", static_cast<double>(bytes.size()) / 1e6, righe);
    std::printf("wc -l: %.1f ms\nread into fresh memory: %.1f ms (%.1f x wc -l)\n", wc, lettura, lettura / wc);
    std::printf("open:  %.1f ms (%.1f x wc -l, %.2f x the fresh-memory read), CPU %.1f ms (every thread)\n", apri,
                apri / wc, apri / lettura, cpuApri);
    std::printf("save:  %.1f ms (first save %.1f ms)\n", salva2, salva);
    std::filesystem::remove_all(dir);
    return 0;
}
