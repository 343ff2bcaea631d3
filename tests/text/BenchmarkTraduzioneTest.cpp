// Exporting and importing one language of the large generated project, timed beside opening that
// project and beside `cat` of its file; the import goes through the document as the window's does.
// Disabled in the suite: run it from a Release build with
//   test_text --gtest_also_run_disabled_tests --gtest_filter='*TranslationFileBenchmark*'
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/ProgramFolder.h"
#include "project/DocumentoProgetto.h"
#include "project/FileProgetto.h"
#include "project/ProfiloCatalogo.h"
#include "support/TempFolder.h"
#include "text/FileTestiLingua.h"

namespace parvela::text {
namespace {

namespace pg = progetto;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a) { return std::chrono::duration<double, std::milli>(Clock::now() - a).count(); }

struct UiMuta : pg::InterfacciaProgetto {
    bool Conferma(const std::string&, int) override { return true; }
    void Messaggio(const std::string&, int, int) override {}
    std::string ChiediTesto(int, int, int) override { return {}; }
};

// `cat FILE > /dev/null` as a whole process.
double Cat(const std::filesystem::path& file) {
    const auto a = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen("/dev/null", "w", stdout)) _exit(126);
        execlp("cat", "cat", file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int stato = 0;
    waitpid(pid, &stato, 0);
    return Ms(a);
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

TEST(TranslationFileBenchmark, DISABLED_OneLanguageOfTheLargeProjectTakesLessThanOpeningIt) {
    platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    test::TempFolder cartella;
    const auto file = cartella / "grande.vrl";
    // The project of the open and save benchmark: 8 languages, 400 graphic pages, 60 objects each.
    const pid_t pid = fork();
    if (pid == 0) {
        execl(PARVELA_BENCH_PROJECT, PARVELA_BENCH_PROJECT, "--write", file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int stato = 0;
    waitpid(pid, &stato, 0);
    ASSERT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);

    double apri = 1e18, esporta = 1e18;
    std::vector<double> importa, cat, conApertura, soloApertura;
    std::size_t byte = 0;
    for (int i = 0; i < 3; ++i) {
        auto a = Clock::now();
        pg::EsitoLettura r = pg::LeggiFileProgetto(file, pg::ProfiloDaCatalogo);
        apri = std::min(apri, Ms(a));
        ASSERT_TRUE(r.ok);
        a = Clock::now();
        const std::string testi = EsportaTesti(r.modello, r.profilo, 2, {file.string(), r.modello.Dati.Modello, "GRANDE", "17.12.2026"});
        esporta = std::min(esporta, Ms(a));
        byte = testi.size();
        // As a new language and over an existing one, each paired with a cat of the project.
        pg::DocumentoProgetto doc(r.modello);
        UiMuta ui;
        for (const DestinazioneImport d : {DestinazioneImport{false, 0}, DestinazioneImport{true, 3}}) {
            cat.push_back(Cat(file));
            a = Clock::now();
            const auto esito = ImportaNelDocumento(doc, testi, r.profilo, d, StrutturaDiProgetto(r.profilo, ui, "16", "Nuova", 10000));
            importa.push_back(Ms(a));
            ASSERT_EQ(esito.esito, EsitoImport::Fatto) << esito.riga;
            ASSERT_TRUE(doc.Modificato());
        }
        // As the user waits for it: the project opened, then one language imported over it.
        a = Clock::now();
        pg::EsitoLettura aperto = pg::LeggiFileProgetto(file, pg::ProfiloDaCatalogo);
        ASSERT_TRUE(aperto.ok);
        soloApertura.push_back(Ms(a));
        pg::DocumentoProgetto nuovo(aperto.modello);
        const auto esito = ImportaNelDocumento(nuovo, testi, aperto.profilo, DestinazioneImport{true, 3},
                                               StrutturaDiProgetto(aperto.profilo, ui, "16", "Nuova", 10000));
        conApertura.push_back(Ms(a));
        ASSERT_EQ(esito.esito, EsitoImport::Fatto) << esito.riga;
    }
    const double i = Mediana(importa), c = Mediana(cat);
    const double o = Mediana(conApertura);
    std::printf("load %.2f\ntranslation file: %.2f MB, project %.1f MB\nopen: %.1f ms\nexport: %.1f ms\n"
                "import (median of %zu): %.1f ms, cat of the project: %.1f ms, ratio %.2f\n"
                "import with the open of the project (median of %zu): %.1f ms (the open %.1f), ratio to cat %.2f\n",
                [] { double l[1] = {0}; return getloadavg(l, 1) == 1 ? l[0] : 0.0; }(), byte / 1e6,
                std::filesystem::file_size(file) / 1e6, apri, esporta, importa.size(), i, c, i / c,
                conApertura.size(), o, Mediana(soloApertura), o / c);
    EXPECT_LT(esporta, apri);
    EXPECT_LT(i, apri);
}

}  // namespace
}  // namespace parvela::text
