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
#include "text/TabellaCsv.h"
#include "text/TabellaTesti.h"

namespace parvela::text {
namespace {

namespace fs = std::filesystem;
namespace pg = progetto;

// Stands in for the user while a test imports: it confirms whatever is asked, drops messages and
// answers a request for text with an empty string, so an import handed to StrutturaDiProgetto runs
// without a window.
struct UiMuta : pg::InterfacciaProgetto {
    bool Conferma(const std::string&, int) override { return true; }
    void Messaggio(const std::string&, int, int) override {}
    std::string ChiediTesto(int, int, int) override { return ""; }
};

// Splits on '\n' alone, so a carriage return stays in its line. Empty lines in the middle count,
// but a final newline adds no empty entry: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Righe(const std::string& s) {
    std::vector<std::string> r;
    std::size_t a = 0;
    while (a < s.size()) {
        // The last line may have no newline; find then returns npos, and npos + 1 would wrap to 0
        // and start the text over without end. Clamped to the size, the loop stops after that
        // line.
        const std::size_t e = std::min(s.find('\n', a), s.size());
        r.push_back(s.substr(a, e - a));
        a = e + 1;
    }
    return r;
}

// A project and a word of its English texts, whose first letter the change turns to "X".
struct Reale {
    const char* file;
    // Has to occur in the file exported for language 2, or the test stops; its first occurrence
    // there is the one changed.
    const char* parola;
};

// Each test runs once per project of the suite's list. The program folder and the common state are
// shared by the whole process, so SetUp builds them afresh and TearDown clears them for whatever
// test runs next.
class TraduzioneReali : public ::testing::TestWithParam<Reale> {
protected:
    test::TempFolder dir;
    void SetUp() override {
        fs::copy_file(fs::path(PARVELA_SHIPPED_DATA) / "Parvela.cfg", dir / "Parvela.cfg");
        // The folder is set before the common state is reset and the constants are loaded, so that
        // both run against the temporary folder with its own Parvela.cfg.
        platform::SetProgramFolder(dir.path());
        comune::ResetComune();
        comune::CaricaValoriCostantiVestrel();
    }
    void TearDown() override {
        comune::ResetComune();
        platform::SetProgramFolder({});
    }
    // The parameter's real project as read; `originale` holds its bytes.
    std::string originale;
    // Returns through a parameter because ASSERT_ macros need a void function. A failed one leaves
    // only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void LeggiReale(pg::EsitoLettura& r) {
        originale = test::ReadFileBytes(fs::path(PARVELA_TEST_DATA) / "real" / GetParam().file);
        ASSERT_FALSE(originale.empty());
        r = pg::LeggiProgetto(originale, pg::ProfiloDaCatalogo);
        ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    }
};

}  // namespace

TEST_P(TraduzioneReali, ExportThenImportChangesOnlyWhatTheFileChanged) {
    pg::EsitoLettura r;
    ASSERT_NO_FATAL_FAILURE(LeggiReale(r));
    pg::ModelloProgetto& p = r.modello;
    const pg::ProfiloTerminale& t = r.profilo;
    // The starting point: the project, read and written with no import between, already gives its
    // own bytes. Any difference found further down therefore comes from the import.
    ASSERT_EQ(pg::ScriviProgetto(p, t, {.ScriviVersione = true}), originale);
    const TestaFileTesti testa{"/prj/p.vrl", p.Dati.Modello, p.Dati.NomeProgetto, "20.12.2026"};
    const std::string file = EsportaTesti(p, t, 2, testa);
    // A byte offset into the exported text. It is still good for the altered copy below, which is
    // made from the same string.
    const std::size_t dove = file.find(GetParam().parola);
    ASSERT_NE(dove, std::string::npos);
    UiMuta ui;
    // The document works on p itself, so writing p after an import shows what the import did.
    pg::DocumentoProgetto doc(p);
    // Overwrites language 2, the one exported. Both imports go through the same document, so the
    // second can only be seen to set the modified flag because the first left it clear.
    auto importa = [&](const std::string& f) {
        const auto esito = ImportaNelDocumento(doc, f, t, {true, 2}, StrutturaDiProgetto(t, ui, "8", "", 10000));
        ASSERT_EQ(esito.esito, EsitoImport::Fatto) << esito.riga;
    };
    importa(file);
    EXPECT_FALSE(doc.Modificato());
    EXPECT_EQ(pg::ScriviProgetto(p, t, {.ScriviVersione = true}), originale);

    std::string cambiato = file;
    // One byte for one byte, "Oven" to "Xven", so the text keeps its length and the lines of the
    // saved project can be compared position by position.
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
        // Equal sizes are required before the byte loop, which indexes both lines with the same k.
        ASSERT_EQ(prima[i].size(), dopo[i].size()) << "line " << i + 1 << ": " << dopo[i];
        for (std::size_t k = 0; k < prima[i].size(); ++k)
            if (prima[i][k] != dopo[i][k]) { EXPECT_EQ(dopo[i][k], 'X') << "line " << i + 1 << ": " << dopo[i]; }
    }
    EXPECT_EQ(diverse, 1);
}

// The test name is the file name up to its first dot, "text_nue780.vrl" giving "text_nue780",
// since googletest accepts only letters, digits and underscores there. The tests further down
// belong to the same suite and run over this list too.
INSTANTIATE_TEST_SUITE_P(Projects, TraduzioneReali,
                         ::testing::Values(Reale{"text_nue780.vrl", "Oven"}, Reale{"graphic_colour_qo721.vrl", "Pressure"},
                                           Reale{"graphic_mono_ho610.vrl", "Pressure"}, Reale{"touch_hor610.vrl", "Pressure"},
                                           Reale{"plc_il_wyl31.vrl", "Oven"}, Reale{"plc_ladder_hov610.vrl", "Pressure"}),
                         [](const auto& info) {
                             const std::string n = info.param.file;
                             return n.substr(0, n.find('.'));
                         });

}  // namespace parvela::text

namespace parvela::text {
namespace {

// Every text of language `l` that the file carries, overwritten in place (same length) with
// characters a file has to carry as they are: blanks at the end, quotes, a tab, a semicolon, bytes
// above 127. On a text display the cells of pages and alarms too, their first character (the one a
// file and a table row carry), those of variables apart.
void Mescola(pg::ModelloProgetto& p, int l, bool grafico) {
    // Twelve bytes, used in a circle. The position k runs on from one text to the next: after a
    // text of five bytes the following one starts at the semicolon. It restarts at 0 with each
    // call, so the result is the same on every run.
    static const std::string motivo = std::string("q\"'\t ;") + "\xE9\xA0\xB5\x83" + "  ";
    std::size_t k = 0;
    auto cambia = [&](std::string& s) {
        for (char& c : s) c = motivo[k++ % motivo.size()];
    };
    // The compact string is changed through a std::string copy and stored back whole, at the same
    // length.
    auto cambiaC = [&](comune::StringaCompatta& c) {
        std::string s(c);
        cambia(s);
        c = s;
    };
    pg::Lingua& L = p.Lingue[std::size_t(l)];
    for (auto& v : L.VarStringhe)
        for (auto& s : v.Stringhe) cambia(s);
    for (auto& v : L.VarBitStringhe) {
        for (auto& s : v.Vero) cambia(s);
        for (auto& s : v.Falso) cambia(s);
    }
    if (!grafico) {
        // Whether a cell belongs to a variable is looked up in language 1, whichever language is
        // being changed. A cell beyond the end of language 1's page counts as plain text.
        const pg::Lingua& L1 = p.Lingue[1];
        for (std::size_t n = 1; n < L.Pagine.size() && n < L1.Pagine.size(); ++n)
            for (std::size_t j = 1; j < L.Pagine[n].Celle.size(); ++j) {
                auto& car = L.Pagine[n].Celle[j].Carattere;
                const bool variabile = j < L1.Pagine[n].Celle.size() && L1.Pagine[n].Celle[j].Var->inizioVariabile > 0;
                std::string c(car);
                if (variabile || c.empty() || c.front() == '\0') continue;
                // Only the first character goes; what follows it stays, so "FR" met at position 0
                // becomes "qR". Empty cells and those starting with a zero byte were skipped above
                // and use up no position.
                c.front() = motivo[k++ % motivo.size()];
                car = c;
            }
        for (auto& a : L.AllarmiTesto)
            for (auto& c : a.Stringhe)
                if (!c.empty()) c.front() = motivo[k++ % motivo.size()];
        return;
    }
    // Reached for graphic displays only. Pages and alarm pages hold the same kinds of object; of
    // the graphic functions only those of type TEXT, in whatever case it is written, are touched.
    for (auto* pagine : {&L.Pagine, &L.PagineAllarmi})
        for (auto& pg : *pagine) {
            for (auto& f : pg.FunzioniGrafiche)
                if (comune::Maiuscolo(std::string(f.Tipo)) == "TEXT") cambiaC(f.Car);
            for (auto& m : pg.MenuGrafici)
                for (auto& v : m.Voci) cambia(v.Text);
            for (auto& t : pg.PulsantiGrafici)
                for (auto& x : t.Testi) cambia(x.Testo);
        }
}

}  // namespace

TEST_P(TraduzioneReali, EveryLanguageComesBackAsItWasWhateverItsTextsHold) {
    pg::EsitoLettura r;
    ASSERT_NO_FATAL_FAILURE(LeggiReale(r));
    pg::ModelloProgetto& p = r.modello;
    const pg::ProfiloTerminale& t = r.profilo;
    const bool grafico = comune::Maiuscolo(t.Display) == "GRAPHIC";
    UiMuta ui;
    const int lingue = pg::Ub(p.Lingue);
    // All languages are changed before the reference bytes are taken, so one reference serves
    // every turn of the loop below.
    for (int l = 1; l <= lingue; ++l) Mescola(p, l, grafico);
    const std::string mescolato = pg::ScriviProgetto(p, t, {.ScriviVersione = true});
    const TestaFileTesti testa{"/prj/p.vrl", p.Dati.Modello, p.Dati.NomeProgetto, "20.12.2026"};
    for (int l = 1; l <= lingue; ++l) {
        SCOPED_TRACE(l);
        const std::string file = EsportaTesti(p, t, l, testa);
        pg::DocumentoProgetto doc(p);
        const auto esito = ImportaNelDocumento(doc, file, t, {true, l}, StrutturaDiProgetto(t, ui, "8", "", 10000));
        ASSERT_EQ(esito.esito, EsitoImport::Fatto) << esito.riga << " " << esito.numeroRiga << " " << int(esito.motivo);
        EXPECT_EQ(pg::ScriviProgetto(p, t, {.ScriviVersione = true}), mescolato);
        // Into a new language (a copy of language 1): it then writes the very file it was read from.
        pg::ModelloProgetto nuovo = p;
        // The new language goes into a copy, so p keeps its number of languages for the next turn.
        pg::DocumentoProgetto docNuovo(nuovo);
        const auto aggiunta = ImportaNelDocumento(docNuovo, file, t, {false, 0}, StrutturaDiProgetto(t, ui, "8", "NEW", 10000));
        ASSERT_EQ(aggiunta.esito, EsitoImport::Fatto) << aggiunta.riga << " " << aggiunta.numeroRiga;
        ASSERT_EQ(pg::Ub(nuovo.Lingue), lingue + 1);
        // The added language takes the name of the one exported, so that the name makes no
        // difference between the two files. The sixth line, index 5, is left out of the
        // comparison.
        nuovo.Lingue.back().Nome = p.Lingue[std::size_t(l)].Nome;
        const auto righe = Righe(EsportaTesti(nuovo, t, lingue + 1, testa)), attese = Righe(file);
        ASSERT_EQ(righe.size(), attese.size());
        for (std::size_t i = 0; i < righe.size(); ++i)
            if (i != 5) { EXPECT_EQ(righe[i], attese[i]) << "line " << i + 1; }
    }
}

// The project text table of every language, through its CSV file and back with no edit, leaves the
// project byte for byte, whatever its texts hold.
TEST_P(TraduzioneReali, EveryLanguagesTextTableGoesThroughItsCsvFileAndBackUnchanged) {
    pg::EsitoLettura r;
    ASSERT_NO_FATAL_FAILURE(LeggiReale(r));
    pg::ModelloProgetto& p = r.modello;
    const pg::ProfiloTerminale& t = r.profilo;
    const int lingue = pg::Ub(p.Lingue);
    for (int l = 1; l <= lingue; ++l) Mescola(p, l, comune::Maiuscolo(t.Display) == "GRAPHIC");
    const std::string mescolato = pg::ScriviProgetto(p, t, {.ScriviVersione = true});
    for (int l = 1; l <= lingue; ++l) {
        SCOPED_TRACE(l);
        const std::vector<std::string> righe = RigheTabella(p, t, l);
        // The same flag has to go to the export and to the import, as both convert the same bytes.
        const bool cirillico = LinguaCirillica(p.Lingue[std::size_t(l)].Nome);
        std::string bytes;
        const EsitoCsv esportato = EsportaCsv(righe, cirillico, bytes);
        ASSERT_TRUE(esportato.ok) << esportato.riga << ": " << esportato.motivo;
        std::vector<std::string> lette = righe;
        const EsitoCsv importato = ImportaCsv(bytes, cirillico, lette);
        ASSERT_TRUE(importato.ok) << importato.riga << ": " << importato.motivo;
        EXPECT_EQ(lette, righe);
        // Row 0 is the answer for a table with nothing to refuse; it is checked before the rows
        // are written into the document.
        EXPECT_EQ(ControllaRigheImportate(righe, lette, LimitiTabella(p, t, l)).riga, 0u);
        pg::DocumentoProgetto doc(p);
        ScriviTabella(doc, t, l, lette);
        EXPECT_EQ(pg::ScriviProgetto(p, t, {.ScriviVersione = true}), mescolato);
    }
}

}  // namespace parvela::text
