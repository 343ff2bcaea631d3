// Exporting and importing one language of the large generated project, timed beside opening that
// project. Disabled in the suite: run it from a Release build with
//   test_text --gtest_also_run_disabled_tests --gtest_filter='*TranslationFileBenchmark*'
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/ProgramFolder.h"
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

    double apri = 1e18, esporta = 1e18, importa = 1e18;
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
        // The import works on a copy of the project, as the window does.
        a = Clock::now();
        pg::ModelloProgetto copia = r.modello;
        UiMuta ui;
        const auto esito = ImportaTesti(testi, copia, r.profilo, {}, StrutturaDiProgetto(r.profilo, ui, "16", "Nuova", 10000));
        importa = std::min(importa, Ms(a));
        ASSERT_EQ(esito.esito, EsitoImport::Fatto) << esito.riga;
    }
    std::printf("translation file: %.2f MB\nopen: %.1f ms\nexport: %.1f ms\nimport: %.1f ms\n", byte / 1e6, apri, esporta,
                importa);
    EXPECT_LT(esporta, apri);
    EXPECT_LT(importa, apri);
}

}  // namespace
}  // namespace parvela::text
