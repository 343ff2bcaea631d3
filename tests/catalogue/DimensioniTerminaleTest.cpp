/*
 * Checks how the area texts of a terminal model, such as "DATA_0..DATA_511", become element
 * counts. CalcolaDimensioni works on a model and expansions passed to it and returns the counts,
 * while CalcolaDimensioniTerminale takes the shared terminal and the installed expansion source
 * and leaves its counts in the common state. ContaElementiLista counts one list and may record key
 * ranges there too. The tests that touch shared state therefore reset it when they end.
 */
#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/DimensioniTerminale.h"
#include "support/AllaFine.h"

#include <gtest/gtest.h>

using namespace parvela;

namespace {
catalogo::ConfigurazioneTerminale Model() {
    catalogo::ConfigurazioneTerminale c;
    c.Data = "DATA_0..DATA_511";
    c.Inputs = "INP_0..INP_15";
    c.Outputs = "OUT_0..OUT_7";
    c.Flags = "FLAG_0..FLAG_255";
    c.Sys = "SYS_0..SYS_31";
    c.Timers = "TIMER_0..TIMER_15";
    c.Counters = "NONE";
    c.Keys = "F_1..F_28,KEY_1..KEY_10,Up,Down,Enter";
    c.Leds = "LED_0..LED_7";
    c.Can_Open = "no";
    return c;
}
}  // namespace

// A range counts both its ends, so 0..511 is 512 and F_1..F_28 is 28; NONE is 0. Three expansions
// with no type given count 8 inputs and 8 outputs each, hence 24.
TEST(TerminalSizes, CountsEachArea) {
    catalogo::EspansioniProgetto e;
    e.NumeroEspansioni = 3;
    const comune::DimensioniTerminale d = catalogo::CalcolaDimensioni(Model(), e);
    EXPECT_EQ(d.NumData, 512);
    EXPECT_EQ(d.NumIngressi, 16);
    EXPECT_EQ(d.NumUscite, 8);
    EXPECT_EQ(d.NumFlag, 256);
    EXPECT_EQ(d.NumSys, 32);
    EXPECT_EQ(d.NumTimer, 16);
    EXPECT_EQ(d.NumContatori, 0);
    EXPECT_EQ(d.NumTastiFunzione, 28);
    EXPECT_EQ(d.NumTastiIntervallo, 10);
    EXPECT_EQ(d.NumTastiSistema, 3);
    EXPECT_EQ(d.NumLed, 8);
    EXPECT_EQ(d.NumIngressiEspansione, 24);
    EXPECT_EQ(d.NumUsciteEspansione, 24);
    EXPECT_EQ(d.NumRtf, 0);
}

TEST(TerminalSizes, ExpansionsFieldbusAndKeyWords) {
    auto c = Model();
    catalogo::EspansioniProgetto e;
    e.NumeroEspansioni = 3;
    // Slot 0 stays empty and the expansions use slots 1 to 3. The 40 expected below fits 16 + 8 +
    // 16, with type "3" counting double.
    e.TipoEspansione = {"", "3", "1", "3"};
    c.Domotica = "Yes";
    auto d = catalogo::CalcolaDimensioni(c, e);
    EXPECT_EQ(d.NumIngressiEspansione, 40);
    EXPECT_EQ(d.NumUsciteEspansione, 40);
    // With the fieldbus on, the expansion points drop to 0 and the Rtf count takes their place.
    c.Can_Open = "YES";
    d = CalcolaDimensioni(c, e);
    EXPECT_EQ(d.NumRtf, 1536);
    EXPECT_EQ(d.NumIngressiEspansione, 0);
    c.Can_Open = "";  // neither YES nor NO: no expansion points, no fieldbus
    c.Keys = "touch";
    c.Data = "None";
    d = CalcolaDimensioni(c, e);
    EXPECT_EQ(d.NumIngressiEspansione + d.NumRtf, 0);
    EXPECT_EQ(d.NumTastiFunzione, 24);
    EXPECT_EQ(d.NumTastiSistema, 0);
    EXPECT_EQ(d.NumData, 0);
    c.Keys = "NONE";
    d = CalcolaDimensioni(c, e);
    EXPECT_EQ(d.NumTastiFunzione + d.NumTastiIntervallo + d.NumTastiSistema, 0);
}

TEST(TerminalSizes, ProgramWideCountsUseTheInstalledExpansions) {
    // The installed source is program-wide and would otherwise still supply its two expansions to
    // later tests.
    const test::AllaFine ripristino([] {
        catalogo::ImpostaFonteEspansioni({});
        catalogo::ResetTerminale();
        comune::ResetComune();
    });
    catalogo::ResetTerminale();
    catalogo::Terminale().ConfigurazioneTerminale = Model();
    catalogo::ImpostaFonteEspansioni([] {
        catalogo::EspansioniProgetto e;
        e.NumeroEspansioni = 2;
        return e;
    });
    catalogo::CalcolaDimensioniTerminale(catalogo::Terminale());
    EXPECT_EQ(comune::Comune().Dimensioni.NumIngressiEspansione, 16);
    EXPECT_EQ(comune::Comune().Dimensioni.NumTastiFunzione, 28);
}

TEST(TerminalKeyLists, KeyListRecordsItsRangesOnlyWhenItIsTheModelsKeys) {
    const auto ripristina = [] {
        catalogo::ResetTerminale();
        comune::ResetComune();
    };
    // Run before the test as well as after it, so the zeros checked below cannot be counts left by
    // an earlier test.
    ripristina();
    const test::AllaFine ripristino(ripristina);
    const std::string keys = "F_1..F_28,KEY_1..KEY_10,Up,Down";
    // 28 + 10 + 2 makes 40. The total comes back either way; the two ranges are recorded once the
    // same text is the terminal's Keys.
    EXPECT_EQ(catalogo::ContaElementiLista(catalogo::Terminale(), keys), 40);  // not the model's Keys yet
    EXPECT_EQ(comune::Comune().Dimensioni.NumTastiFunzione, 0);
    EXPECT_EQ(comune::Comune().Dimensioni.NumTastiIntervallo, 0);
    catalogo::Terminale().ConfigurazioneTerminale.Keys = keys;
    EXPECT_EQ(catalogo::ContaElementiLista(catalogo::Terminale(), keys), 40);
    EXPECT_EQ(comune::Comune().Dimensioni.NumTastiFunzione, 28);
    EXPECT_EQ(comune::Comune().Dimensioni.NumTastiIntervallo, 10);
}
