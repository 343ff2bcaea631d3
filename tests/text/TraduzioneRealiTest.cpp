// The translation file over the real projects: exporting a language and importing the file back
// changes nothing, and a one-letter change in the file changes that one letter of the saved project.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/CaricamentoModello.h"
#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "platform/ProgramFolder.h"
#include "project/DocumentoProgetto.h"
#include "project/FileProgetto.h"
#include "project/ProfiloCatalogo.h"
#include "project/StrutturaProgetto.h"
#include "support/TempFolder.h"
#include "text/FileTestiLingua.h"

namespace parvela::text {
namespace {

namespace fs = std::filesystem;
namespace pg = progetto;

struct UiMuta : pg::InterfacciaProgetto {
    bool Conferma(const std::string&, int) override { return true; }
    void Messaggio(const std::string&, int, int) override {}
    std::string ChiediTesto(int, int, int) override { return ""; }
};

std::vector<std::string> Righe(const std::string& s) {
    std::vector<std::string> r;
    std::size_t a = 0;
    while (a < s.size()) {
        const std::size_t e = std::min(s.find('\n', a), s.size());
        r.push_back(s.substr(a, e - a));
        a = e + 1;
    }
    return r;
}

// A project and a word of its English texts, whose first letter the change turns to "X".
struct Reale {
    const char* file;
    const char* parola;
};

class TraduzioneReali : public ::testing::TestWithParam<Reale> {
protected:
    test::TempFolder dir;
    void SetUp() override {
        fs::copy_file(fs::path(PARVELA_SHIPPED_DATA) / "Parvela.cfg", dir / "Parvela.cfg");
        platform::SetProgramFolder(dir.path());
        comune::ResetComune();
        comune::CaricaValoriCostantiVestrel();
    }
    void TearDown() override {
        comune::ResetComune();
        platform::SetProgramFolder({});
    }
};

}  // namespace

TEST_P(TraduzioneReali, ExportThenImportChangesOnlyWhatTheFileChanged) {
    const std::string originale = test::ReadFileBytes(fs::path(PARVELA_TEST_DATA) / "real" / GetParam().file);
    ASSERT_FALSE(originale.empty());
    pg::EsitoLettura r = pg::LeggiProgetto(originale, pg::ProfiloDaCatalogo);
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    pg::ModelloProgetto& p = r.modello;
    const pg::ProfiloTerminale& t = r.profilo;
    ASSERT_EQ(pg::ScriviProgetto(p, t, {.ScriviVersione = true}), originale);
    const TestaFileTesti testa{"/prj/p.vrl", p.Dati.Modello, p.Dati.NomeProgetto, "20.12.2026"};
    const std::string file = EsportaTesti(p, t, 2, testa);
    const std::size_t dove = file.find(GetParam().parola);
    ASSERT_NE(dove, std::string::npos);
    UiMuta ui;
    pg::DocumentoProgetto doc(p);
    auto importa = [&](const std::string& f) {
        const auto esito = ImportaNelDocumento(doc, f, t, {true, 2}, StrutturaDiProgetto(t, ui, "8", "", 10000));
        ASSERT_EQ(esito.esito, EsitoImport::Fatto) << esito.riga;
    };
    importa(file);
    EXPECT_FALSE(doc.Modificato());
    EXPECT_EQ(pg::ScriviProgetto(p, t, {.ScriviVersione = true}), originale);

    std::string cambiato = file;
    cambiato[dove] = 'X';
    importa(cambiato);
    EXPECT_TRUE(doc.Modificato());
    const auto prima = Righe(originale), dopo = Righe(pg::ScriviProgetto(p, t, {.ScriviVersione = true}));
    ASSERT_EQ(prima.size(), dopo.size());
    // One line differs, by one byte.
    int diverse = 0;
    for (std::size_t i = 0; i < prima.size(); ++i) {
        if (prima[i] == dopo[i]) continue;
        ++diverse;
        ASSERT_EQ(prima[i].size(), dopo[i].size()) << "line " << i + 1 << ": " << dopo[i];
        for (std::size_t k = 0; k < prima[i].size(); ++k)
            if (prima[i][k] != dopo[i][k]) EXPECT_EQ(dopo[i][k], 'X') << "line " << i + 1 << ": " << dopo[i];
    }
    EXPECT_EQ(diverse, 1);
}

INSTANTIATE_TEST_SUITE_P(Projects, TraduzioneReali,
                         ::testing::Values(Reale{"text_nue780.vrl", "Oven"}, Reale{"graphic_colour_qo721.vrl", "Pressure"},
                                           Reale{"graphic_mono_ho610.vrl", "Pressure"}, Reale{"touch_hor610.vrl", "Pressure"},
                                           Reale{"plc_il_wyl31.vrl", "Oven"}, Reale{"plc_ladder_hov610.vrl", "Pressure"}),
                         [](const auto& info) {
                             const std::string n = info.param.file;
                             return n.substr(0, n.find('.'));
                         });

}  // namespace parvela::text
