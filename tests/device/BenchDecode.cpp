// Compiles a generated large project, decodes its image and compiles the result again; reports both
// times and whether the second image is the first. The colour project is the compile benchmark's.
// Usage: bench_decode [colour|text] [pages] [languages]
// BENCH_AFTER_OPEN=1: the allocator first left as a large project's read leaves it, as in the program
// when a project was open before the terminal was read.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "../compile/Fixture.h"
#include "../compile/ProgettoBench.h"
#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "compile/CompilatoreS20.h"
#include "device/DecodificaS20.h"
#include "platform/CrescitaMemoria.h"
#include "platform/ProgramFolder.h"
#include "project/TastiModello.h"

namespace pg = parvela::progetto;
namespace cm = parvela::compile;

namespace {

// Fills c as well as returning the project, so c must be ready for use only after this call. P and
// L must be at least 1. C is the 40 x 8 cells of the display set in c and has to change with it.
pg::ModelloProgetto ProgettoTesto(int P, int L, cm::ContestoS20& c) {
    c = fixture::Testo(40, 8);
    c.terminale.Memory = "&H1000000";
    const int C = 320;
    pg::ModelloProgetto p = fixture::Progetto(L, P);
    for (int l = 1; l <= L; ++l) {
        auto& lg = p.Lingue[size_t(l)];
        lg.Nome = "Lingua" + std::to_string(l);
        for (int k = 1; k <= P; ++k) {
            auto& pagina = lg.Pagine[size_t(k)];
            pg::Redim(pagina.Celle, C);
            // The step of 7 shares no factor with 26, so a row goes through all the letters before
            // repeating. The first cell of page 1, language 1 gets (7 + 1 + 1) % 26 = 9, the
            // letter J.
            for (int i = 1; i <= C; ++i) pagina.Celle[size_t(i)].Carattere = std::string(1, char('A' + (i * 7 + k + l) % 26));
        }
        pg::Redim(lg.AllarmiTesto, 100);
        for (int a = 1; a <= 100; ++a) {
            pg::Redim(lg.AllarmiTesto[size_t(a)].Stringhe, C);
            lg.AllarmiTesto[size_t(a)].Stringhe[1] = "A";
        }
    }
    // Variables and key parameters are written to language 1 only. The reference pagina is taken
    // before the keys are created and used afterwards, so that call must not move the pages.
    for (int k = 1; k <= P; ++k) {
        auto& pagina = p.Lingue[1].Pagine[size_t(k)];
        pg::CreaPulsantiDisplay(p, c.terminale.LineaModello, k);
        for (int n = 0; n < 8; ++n) {
            pg::Variabile v;
            // Page 1 gets 108 to 115; the numbers stay within 100 to 1099 and come round again
            // after 125 pages.
            v.idVariabile = std::to_string(100 + (k * 8 + n) % 1000);
            v.tipoVar = "WORD";
            v.dimVar = "WORD_WIDE";
            v.varDim = "D11";
            v.indVarInt = "DATA";
            v.valCom = "COM_0";
            v.cifreVar = 5;
            v.minimo = "0";
            v.massimo = "65535";
            v.indIndex = "0";
            // One variable at the start of each of the 8 rows: n = 7 gives cell 281. The five
            // cells filled below match cifreVar, and each carries the same starting cell.
            const int s = 1 + n * 40;
            v.inizioVariabile = static_cast<int16_t>(s);
            for (int i = s; i < s + 5; ++i) pagina.Celle[size_t(i)].Var = v;
        }
        // A model may leave the page without keys, and then there is no entry 1 to set.
        if (pg::Ub(pagina.Pulsanti) >= 1) {
            pagina.Pulsanti[1].MacroP = "MAC_PAGE";
            // Each page's first key leads to the next page and the last one back to page 1: with P
            // = 400, 400 % 400 + 1 = 1.
            pagina.Pulsanti[1].ParametriP[1] = std::to_string(k % P + 1);
        }
    }
    return p;
}

}  // namespace

// Compiles, decodes and compiles again, with the same context c throughout. The exit status is 0
// only when both images are equal; a failed step or a difference gives 1.
int main(int argc, char** argv) {
    const bool testo = argc > 1 && std::string(argv[1]) == "text";
    const int P = argc > 2 ? std::atoi(argv[2]) : 400;
    const int L = argc > 3 ? std::atoi(argv[3]) : 4;
    parvela::platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    // This comes before the project is built and before any timing, so both measured steps run
    // with the allocator in that state.
    if (const char* a = std::getenv("BENCH_AFTER_OPEN"); a && std::string(a) == "1") parvela::platform::CrescitaGrande(std::size_t(64) << 20);
    parvela::comune::CaricaValoriCostantiVestrel();
    cm::ContestoS20 c;
    const pg::ModelloProgetto p = testo ? ProgettoTesto(P, L, c) : fixture::ProgettoBench(P, L, 200, c);

    using Orologio = std::chrono::steady_clock;
    auto ms = [](Orologio::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    // The process's CPU time, every thread's, user and system: what a step costs the machine.
    auto cpu = [] {
        rusage u{};
        ::getrusage(RUSAGE_SELF, &u);
        // Seconds and microseconds are both brought to milliseconds. With several threads at work
        // the result can exceed the elapsed time.
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    };
    auto t0 = Orologio::now();
    double c0 = cpu();
    if (!cm::CompilaPagine(p, c)) {
        std::fprintf(stderr, "the project does not compile\n");
        return 1;
    }
    // Both clocks are read before the copies below, which therefore do not count as compile time.
    const double compila = ms(Orologio::now() - t0), cpuCompila = cpu() - c0;
    // The second compilation replaces what Compilato() returns, so the image and the elements of
    // the first are copied here.
    const std::string immagine = cm::Compilato().righe;
    const auto elementi = cm::Compilato().elementi;
    c0 = cpu();

    auto ctx = parvela::device::decodifica::ContestoProgramma();
    // Whatever terminal the decoder asks for, it gets the configuration the project was compiled
    // with. The lambda holds c by reference, so c must outlive the decoding.
    ctx.configurazione = [&](const std::string&) -> std::optional<parvela::catalogo::ConfigurazioneTerminale> { return c.terminale; };
    t0 = Orologio::now();
    auto e = parvela::device::decodifica::DecodificaS20(immagine, ctx);
    const double decodifica = ms(Orologio::now() - t0);
    if (!e.riuscito) {
        std::fprintf(stderr, "the image does not decode: %d %s\n", e.messaggio, e.dettaglio.c_str());
        return 1;
    }
    const double cpuDecodifica = cpu() - c0;
    // The decoded project goes through the same context, so a difference in the image comes from
    // the project and not from the settings.
    if (!cm::CompilaPagine(e.progetto, c)) return 1;
    const std::string seconda = cm::Compilato().righe;
    const bool uguale = seconda == immagine;
    if (!uguale) {
        // The first line that differs, to say where.
        std::size_t i = 0;
        while (i < seconda.size() && i < immagine.size() && seconda[i] == immagine[i]) ++i;
        // Both texts agree up to i, so the start of the line found in the first image is also
        // valid for the second.
        const std::size_t riga = immagine.rfind('\n', i) == std::string::npos ? 0 : immagine.rfind('\n', i) + 1;
        const auto& altri = cm::Compilato().elementi;
        // Only sizes and kinds are compared. When the bytes alone differ, no element is reported
        // and the two lines printed below are the only clue.
        for (std::size_t k = 0; k < elementi.size() && k < altri.size(); ++k)
            if (elementi[k].byte.size() != altri[k].byte.size() || elementi[k].tipo != altri[k].tipo) {
                std::fprintf(stderr, "element %zu kind %d/%d number %d/%d: %zu bytes, then %zu\n", k, int(elementi[k].tipo),
                             int(altri[k].tipo), elementi[k].numero, altri[k].numero, elementi[k].byte.size(), altri[k].byte.size());
                break;
            }
        std::fprintf(stderr, "first: %s\nagain: %s\n", immagine.substr(riga, immagine.find('\r', riga) - riga).c_str(),
                     seconda.substr(riga, seconda.find('\r', riga) - riga).c_str());
    }
    std::printf("%s: pages %d languages %d image %zu bytes: compile %.1f ms, decode %.1f ms, recompiled image %s; CPU: compile %.1f ms, decode %.1f ms\n",
                testo ? "text" : "colour", P, L, immagine.size(), compila, decodifica, uguale ? "identical" : "DIFFERENT", cpuCompila,
                cpuDecodifica);
    if (testo) {
        // What the blank cells of such a project cost to build on their own, with nothing decoded:
        // the floor under the decoding of a large text project (fresh memory, first touched).
        t0 = Orologio::now();
        std::vector<std::vector<pg::Cella>> celle(std::size_t(P) * std::size_t(L));
        // Ub is the last index, so one more is needed for entry 0: 320 cells make 321 entries per
        // page.
        for (auto& c : celle) c.resize(std::size_t(pg::Ub(p.Lingue[1].Pagine[1].Celle)) + 1);
        std::printf("blank cells alone (%zu pages of %zu, one thread): %.1f ms\n", celle.size(), celle[0].size(),
                    ms(Orologio::now() - t0));
    }
    return uguale ? 0 : 1;
}
