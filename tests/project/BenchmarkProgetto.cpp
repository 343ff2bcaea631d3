// Opens and saves a generated large graphic project and times both beside `wc -l` on the same file.
// Usage: bench_project [languages] [pages] [objects per page] [picture side in pixels, 0 for none]
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "common/Testo.h"
#include "graphic/StringaImmagine.h"
#include "project/FileProgetto.h"
#include "project/ProfiliTest.h"
#include "project/SalvataggioAtomico.h"

using namespace parvela::progetto;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

ModelloProgetto Genera(int lingue, int pagine, int oggetti, int lato) {
    ModelloProgetto p;
    p.Dati.Modello = "Model=HOR_620";
    p.Dati.MainCom = "COM_0";
    p.Dati.Programmazione = 1;
    Redim(p.PorteSeriali, 2);
    Redim(p.Lingue, lingue);
    // Twenty 48x48 colour pictures, each shared by many objects.
    std::vector<std::string> immagini;
    for (int i = 0; i < 20 && lato > 0; ++i) {
        parvela::grafico::Pixel px{lato, lato, std::vector<int32_t>(static_cast<size_t>(lato * lato), i * 4097)};
        immagini.push_back(parvela::grafico::CreaStringaImmagine(px, true));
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
                        Variabile& v = pag.Celle[static_cast<size_t>(o / 4)].Var;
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

}  // namespace

int main(int argc, char** argv) {
    const int lingue = argc > 1 ? std::atoi(argv[1]) : 8;
    const int pagine = argc > 2 ? std::atoi(argv[2]) : 400;
    const int oggetti = argc > 3 ? std::atoi(argv[3]) : 60;
    const int lato = argc > 4 ? std::atoi(argv[4]) : 48;
    ProfiloTerminale t;
    parvela::progetto::test::ProfiloFixture("Model=HOR_620", t);
    ModelloProgetto p = Genera(lingue, pagine, oggetti, lato);
    const auto dir = std::filesystem::temp_directory_path() / ("parvela-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "grande.vrl";

    auto a = Clock::now();
    std::string bytes = ScriviProgetto(p, t);
    std::string errore;
    if (!SostituisciFileProgetto(file, bytes, errore)) {
        std::fprintf(stderr, "save failed: %s\n", errore.c_str());
        return 1;
    }
    const double salva = Ms(a, Clock::now());

    // Best of three for each, measured in the same run on the same file.
    double wc = 1e18, apri = 1e18, salva2 = 1e18, leggi = 1e18;
    size_t righe = 0;
    for (int i = 0; i < 3; ++i) {
        wc = std::min(wc, WcL(file));
        a = Clock::now();
        const std::string letto = parvela::LeggiFile(file);
        leggi = std::min(leggi, Ms(a, Clock::now()));
        EsitoLettura r = LeggiProgetto(letto, parvela::progetto::test::ProfiloFixture);
        apri = std::min(apri, Ms(a, Clock::now()));
        if (!r.ok) {
            std::fprintf(stderr, "open failed at line %d: %s\n", r.riga, r.dettaglio.c_str());
            return 1;
        }
        a = Clock::now();
        const std::string out = ScriviProgetto(r.modello, r.profilo);
        if (!SostituisciFileProgetto(dir / "copia.vrl", out, errore)) return 1;
        salva2 = std::min(salva2, Ms(a, Clock::now()));
        righe = static_cast<size_t>(std::count(letto.begin(), letto.end(), '\n'));
    }
    std::printf("project: %d languages, %d graphic pages, %d objects per page, pictures %dx%d\n", lingue, pagine,
                oggetti, lato, lato);
    std::printf("file: %.1f MB, %zu lines\n", static_cast<double>(bytes.size()) / 1e6, righe);
    std::printf("wc -l: %.1f ms\nopen:  %.1f ms (%.1f x wc -l; reading the bytes %.1f ms)\n", wc, apri, apri / wc, leggi);
    std::printf("save:  %.1f ms (first save %.1f ms)\n", salva2, salva);
    std::filesystem::remove_all(dir);
    return 0;
}
