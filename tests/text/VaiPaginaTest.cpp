/*
 * Checks the lists behind the "go to" and "add" choices without opening a window. ProgettoVaiA
 * builds a small project, CaricaVaiA turns it into the entries and the current selection for a
 * mode, and OkVaiA turns a chosen entry into a page to go to or a number of items to add. List
 * positions start at 0, while pages and alarms in the model start at 1.
 */
#include <gtest/gtest.h>

#include "common/OffsetLingua.h"
#include "project/ModelloVuoto.h"
#include "text/VaiPagina.h"

namespace parvela::text {
namespace {

using progetto::ModelloProgetto;

// Two languages; language 1 names the pages and alarms, language 2 has its own counts.
ModelloProgetto ProgettoVaiA(int pagine, int allarmi, int pagine2 = -1) {
    ModelloProgetto p;
    progetto::Redim(p.Lingue, 2);
    for (int l = 1; l <= 2; ++l) {
        auto& lingua = p.Lingue[size_t(l)];
        // A negative pagine2 gives language 2 as many pages as language 1; 0 is a count of its own
        // and leaves it with none.
        progetto::Redim(lingua.Pagine, l == 2 && pagine2 >= 0 ? pagine2 : pagine);
        progetto::Redim(lingua.AllarmiTesto, allarmi);
        progetto::Redim(lingua.PagineAllarmi, allarmi);
        // The name carries number and language, so "P2L1" in a list shows which language it was
        // read from.
        for (int i = 1; i <= progetto::Ub(lingua.Pagine); ++i) lingua.Pagine[size_t(i)].Nome = "P" + std::to_string(i) + "L" + std::to_string(l);
        for (int i = 1; i <= allarmi; ++i) {
            lingua.AllarmiTesto[size_t(i)].NomeVar = "T" + std::to_string(i);
            lingua.PagineAllarmi[size_t(i)].Nome = "G" + std::to_string(i);
        }
    }
    return p;
}

TEST(GoToPage, GoToListsNamesFromLanguageOneAndSelectsTheCurrent) {
    ModelloProgetto p = ProgettoVaiA(3, 2, 2);
    p.Flag.PaginaCorrente = 2;
    p.Flag.LinguaCorrente = 2;  // counts from the current language, names from language 1
    const ContenutoVaiA c = CaricaVaiA(p, false, kVaiAPagina);
    EXPECT_EQ(c.voci, (std::vector<std::string>{"P1L1", "P2L1"}));
    // Page 2 sits at position 1 of the list, and OkVaiA turns that position back into page 2.
    EXPECT_EQ(c.selezionata, 1);
    EXPECT_EQ(c.numeroCorrente, 1);
    EXPECT_EQ(c.numeroScelto, 1);
    EXPECT_EQ(c.totale, 2);
    EXPECT_EQ(c.nomeCorrente, "P2L1");
    EXPECT_EQ(OkVaiA(c, c.selezionata).vaiA, 2);

    p.Flag.AllarmeCorrente = 1;
    EXPECT_EQ(CaricaVaiA(p, false, kVaiAAllarme).voci, (std::vector<std::string>{"T1", "T2"}));
    // The flag picks the source of alarm names: PagineAllarmi when true, AllarmiTesto when false.
    EXPECT_EQ(CaricaVaiA(p, true, kVaiAAllarme).nomeCorrente, "G1");

    // An unnamed alarm is listed by the name the alarm box shows, never as a blank entry.
    p.Lingue[1].AllarmiTesto[2].NomeVar.clear();
    p.Lingue[1].PagineAllarmi[2].Nome.clear();
    const std::string testo = progetto::NomeAllarmeDefault(1, comune::OffsetLingua());
    const std::string grafico = progetto::NomeAllarmeDefault(3, comune::OffsetLingua());
    EXPECT_EQ(CaricaVaiA(p, false, kVaiAAllarme).voci, (std::vector<std::string>{"T1", testo}));
    EXPECT_EQ(CaricaVaiA(p, true, kVaiAAllarme).voci, (std::vector<std::string>{"G1", grafico}));
}

TEST(GoToPage, AddListsRunFromTheNextNumber) {
    struct Caso { int pagine, allarmi, modalita; size_t voci; std::string prima; int scelta, aggiunte; } casi[] = {
        {12, 1, kAggiungiPagine, 301, "12", 0, 1},
        {12, 1, kAggiungiPagine, 301, "12", 8, 9},     // choosing 20 adds nine pages
        {1, 250, kAggiungiAllarmi, 6, "250", 5, 6},    // choosing 255 adds six alarms
        {1, 256, kAggiungiAllarmi, 0, "", -1, 0},      // full: nothing to add
    };
    // The amount added is the position chosen plus one: from "12", position 8 is "20" and adds
    // nine. With 256 alarms the list is empty, and the selection of -1 adds nothing.
    for (const auto& k : casi) {
        const ContenutoVaiA c = CaricaVaiA(ProgettoVaiA(k.pagine, k.allarmi), false, k.modalita);
        ASSERT_EQ(c.voci.size(), k.voci) << k.pagine << "/" << k.allarmi;
        // front() on an empty list is undefined, and the full case has no entries.
        if (k.voci) {
            EXPECT_EQ(c.voci.front(), k.prima);
        }
        EXPECT_EQ(c.selezionata, k.voci ? 0 : -1);
        const AzioneVaiA a = OkVaiA(c, k.scelta);
        EXPECT_EQ(a.aggiungi, k.aggiunte);
        EXPECT_EQ(a.vaiA, 0);
    }
}

}  // namespace
}  // namespace parvela::text
