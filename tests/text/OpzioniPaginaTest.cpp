#include <gtest/gtest.h>

#include "common/TabellaStringhe.h"
#include "text/OpzioniPagina.h"

namespace parvela::text {
namespace {

using progetto::ModelloProgetto;

constexpr int kIt = 0, kEn = 10000;

ModelloProgetto Progetto(int pagine, int allarmi) {
    ModelloProgetto p;
    progetto::Redim(p.Lingue, 1);
    progetto::Redim(p.Lingue[1].Pagine, pagine);
    progetto::Redim(p.Lingue[1].AllarmiTesto, allarmi);
    progetto::Redim(p.Lingue[1].PagineAllarmi, allarmi);
    return p;
}

TEST(PageOptions, OptionBitsLoadAndStoreByDisplayKind) {
    struct Caso { bool grafico, touch; const char* salvato; int posizione; } casi[] = {
        {true, true, "58", 3},   // two boxes and the bottom-right corner, stored again
        {false, true, "10", 3},  // a text page drops the bell bits
        {true, false, "58", 3},  // hidden on a non-touch model, the corner is kept
    };
    for (const auto& k : casi) {
        ModelloProgetto p = Progetto(1, 1);
        p.Lingue[1].Pagine[1].Attributi = "58";
        const ModelloOpzioni m{k.grafico, k.touch, false, true};
        const StatoOpzioni s = CaricaAttributiPagina(p, m, false);
        EXPECT_EQ(s.opzioni, (std::array<bool, 4>{false, true, false, true}));
        EXPECT_EQ(s.posizioneCampanella, k.posizione);
        EXPECT_EQ(s.campanellaVisibile, k.touch);
        EXPECT_EQ(s.abilitate[3], k.grafico);
        SalvaAttributiPagina(p, m, s, kEn);
        EXPECT_EQ(p.Lingue[1].Pagine[1].Attributi, k.salvato) << k.grafico << k.touch;
    }
}

// OK with nothing changed leaves every field at its text, however the file wrote the number; a negative
// word carries every bit, as the terminal takes it, and the dialog shows them.
TEST(PageOptions, AnUntouchedOkKeepsTheTextOfEachValue) {
    struct Caso {
        bool grafico, colori;
        const char* attributi;
        std::array<bool, 4> opzioni;
        const char* salvato;
    } casi[] = {
        {false, false, "", {}, ""},                                   // a file that left the zero out
        {true, false, "02", {false, true, false, false}, "02"},
        {true, false, "-1", {true, true, true, true}, "63"},          // the dialog's own bits and corner only
        {false, false, "-1", {true, true, true, true}, "15"},
        {true, true, " 58", {false, true, false, true}, " 58"},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.attributi);
        ModelloProgetto p = Progetto(1, 1);
        auto& pg = p.Lingue[1].Pagine[1];
        pg.Attributi = k.attributi, pg.ColoreSfondo = "00", pg.ForeScritta = "16777215";
        const ModelloOpzioni m{k.grafico, true, k.colori, true};
        const StatoOpzioni s = CaricaAttributiPagina(p, m, false);
        EXPECT_EQ(s.opzioni, k.opzioni);
        SalvaAttributiPagina(p, m, s, kEn);
        EXPECT_EQ(pg.Attributi, k.salvato);
        EXPECT_EQ(pg.ColoreSfondo, "00");
    }
    // A graphic alarm's colours likewise; one changed is written as a plain number.
    ModelloProgetto p = Progetto(1, 1);
    p.Flag.AllarmeCorrente = 1;
    auto& g = p.Lingue[1].PagineAllarmi[1];
    g.Attributi = "", g.ColoreSfondo = "0255", g.ForeScritta = "7", g.BackAlarm = "0";
    const ModelloOpzioni colore{true, true, true, true};
    StatoOpzioni a = CaricaAttributiPagina(p, colore, true);
    a.SfondoScrittaScelto = 9;
    SalvaAttributiPagina(p, colore, a, kEn);
    EXPECT_EQ(g.Attributi, "");
    EXPECT_EQ(g.ColoreSfondo, "0255");
    EXPECT_EQ(g.BackAlarm, "9");
}

TEST(PageOptions, EmptyNameBecomesTheDefaultOfTheUiLanguage) {
    ModelloProgetto p = Progetto(5, 3);
    p.Flag.PaginaCorrente = 4;
    p.Flag.AllarmeCorrente = 2;
    const ModelloOpzioni m;
    StatoOpzioni s = CaricaAttributiPagina(p, m, false);
    s.nome.clear();
    SalvaAttributiPagina(p, m, s, kIt);
    EXPECT_EQ(p.Lingue[1].Pagine[4].Nome, std::string(comune::TestoTabella(154)) + "3");
    SalvaAttributiPagina(p, m, s, kEn);
    EXPECT_EQ(p.Lingue[1].Pagine[4].Nome, std::string(comune::TestoTabella(154 + kEn)) + "3");

    // Alarm mode: the name only, the option boxes disabled; a name keeps the blanks that open it, not
    // those that end it, as the file gives it back. Blanks only are no name.
    p.Lingue[1].AllarmiTesto[2].Com = "x";
    StatoOpzioni a = CaricaAttributiPagina(p, m, true);
    EXPECT_EQ(a.abilitate, (std::array<bool, 4>{}));
    a.nome = " Allarme caldaia ";
    SalvaAttributiPagina(p, m, a, kIt);
    EXPECT_EQ(p.Lingue[1].AllarmiTesto[2].NomeVar, " Allarme caldaia");
    a.nome = "   ";
    SalvaAttributiPagina(p, m, a, kIt);
    EXPECT_EQ(p.Lingue[1].AllarmiTesto[2].NomeVar, std::string(comune::TestoTabella(155)) + "1");
    EXPECT_EQ(p.Lingue[1].Pagine[4].Attributi, "");  // no box ticked: the zero the file leaves out stays out
}

TEST(PageOptions, LedBoxHiddenWhenTheModelHasNoLeds) {
    ModelloProgetto p = Progetto(1, 1);
    for (bool grafico : {false, true})
        for (bool allarmi : {false, true})
            EXPECT_FALSE(CaricaAttributiPagina(p, {grafico, true, true, false}, allarmi).visibili[1]);
}

TEST(PageOptions, GraphicColoursAndTheirCopy) {
    ModelloProgetto p = Progetto(3, 2);
    p.Flag.AllarmeCorrente = 2;
    auto& g = p.Lingue[1].PagineAllarmi[2];
    g.Attributi = "255", g.ColoreSfondo = "65280", g.ForeScritta = "16711680", g.BackAlarm = "0";
    const ModelloOpzioni colore{true, true, true, true};
    StatoOpzioni a = CaricaAttributiPagina(p, colore, true);
    EXPECT_TRUE(a.coloriVisibili);
    EXPECT_TRUE(a.copiaVisibile);
    EXPECT_EQ(a.ColoreCorniceScelto, 255u);
    EXPECT_EQ(a.ColoreScrittaScelto, 16711680u);
    a.SfondoScrittaScelto = 4294967295u;
    CopiaColori(p, a);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(p.Lingue[1].PagineAllarmi[size_t(i)].BackAlarm, "4294967295");
        EXPECT_EQ(p.Lingue[1].PagineAllarmi[size_t(i)].Attributi, "255");
    }
    EXPECT_TRUE(p.Lingue[1].Pagine[1].ColoreSfondo.empty());  // pages untouched by an alarm copy

    // Page mode: background and editor colour to every page; one page only hides the copy.
    StatoOpzioni s = CaricaAttributiPagina(p, colore, false);
    s.ColoreSfondoScelto = 7;
    CopiaColori(p, s);
    EXPECT_EQ(p.Lingue[1].Pagine[3].ColoreSfondo, "7");
    EXPECT_FALSE(CaricaAttributiPagina(Progetto(1, 1), colore, false).copiaVisibile);
    // No colour part without a colour display, nor on a text display.
    EXPECT_FALSE(CaricaAttributiPagina(p, {true, true, false, true}, false).coloriVisibili);
    EXPECT_FALSE(CaricaAttributiPagina(p, {false, false, true, true}, false).coloriVisibili);
}

TEST(PageOptions, TouchModelsByModelLine) {
    EXPECT_TRUE(ModelloTouch("model=bre_610d"));
    EXPECT_TRUE(ModelloTouch("Model=QO_686C"));
    EXPECT_FALSE(ModelloTouch("Model=QO_719"));
    EXPECT_FALSE(ModelloTouch("BRE_610"));
}

}  // namespace
}  // namespace parvela::text
