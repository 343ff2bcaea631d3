/*
 * Pins the lookups that turn a model line, a key name or mask, a LED number or a cycle index into
 * the codes, addresses and bits of the S20 tables. Several answers depend on the model, so the
 * same name or mask is tried on more than one. Input with no entry gets a neutral answer, "0000",
 * -1, an empty name or 0, and no error.
 */
#include <gtest/gtest.h>

#include "compile/TabelleS20.h"

namespace cm = parvela::compile;

TEST(TerminalTypeCode, ExactModelLine) {
    EXPECT_EQ(cm::CodiceTipoTerminale("Model=WYL_41"), "0025");
    EXPECT_EQ(cm::CodiceTipoTerminale("Model=WYL_41R"), "0025");
    EXPECT_EQ(cm::CodiceTipoTerminale("Model=QO_670O"), "0090");
    EXPECT_EQ(cm::CodiceTipoTerminale("Model=HOR_620"), "0010");
    EXPECT_EQ(cm::CodiceTipoTerminale("model=NUE_780"), "0000");
    EXPECT_EQ(cm::CodiceTipoTerminale("Model=NEW_1"), "0000");
}

TEST(InputBlockAddresses, ByModelClass) {
    EXPECT_EQ(cm::IndirizziBlocchiIngressi("Model=QO_721R").filtri, 0x30080u);
    EXPECT_EQ(cm::IndirizziBlocchiIngressi("Model=DUX").timer, 0x1000u);
    const auto altro = cm::IndirizziBlocchiIngressi("Model=NUE_780");
    EXPECT_EQ(altro.filtri, 0x18080u);
    EXPECT_EQ(altro.contatori, 0x180D4u);
}

// Forward lookups give a bit position, reverse ones take the mask: 64 is bit 6. Names may share a
// bit, and the reverse lookup then returns one of them, ALR rather than A.
TEST(KeyBits, NamesBitsAndReverseLookup) {
    const std::string m = "Model=NUE_780";
    struct Caso { const char* nome; int bit; };
    for (const Caso& c : {Caso{"E", 0}, Caso{"ESC", 1}, Caso{"C", 1}, Caso{"A", 6}, Caso{"ALR", 6}, Caso{"START", 13},
                          Caso{"STOP", 14}, Caso{"7", -1}, Caso{"MENU", -1}, Caso{"e", -1}})
        EXPECT_EQ(cm::BitTastoSistema(c.nome, m), c.bit) << c.nome;
    EXPECT_EQ(cm::BitTastoFunzione("F_10"), 9);
    EXPECT_EQ(cm::BitTastoFunzione("F_32"), 31);
    EXPECT_EQ(cm::BitTastoFunzione("F_0"), -1);
    EXPECT_EQ(cm::BitTastoFunzione("F_33"), -1);
    EXPECT_EQ(cm::BitTastoFunzione("F_1x"), -1);
    EXPECT_EQ(cm::TrovaIdPulsanteKey(64, m), "ALR");
    // Bit 13 is named by model: FRD here, START on HOZ_620, though START also maps to bit 13 on
    // this model.
    EXPECT_EQ(cm::TrovaIdPulsanteKey(8192, m), "FRD");
    EXPECT_EQ(cm::TrovaIdPulsanteKey(8192, "Model=HOZ_620"), "START");
    EXPECT_EQ(cm::TrovaIdPulsanteKey(2, "Model=HOZ_620"), "C");
    // Bit 15 has no key, 3 has two bits set and 0 has none, so no name fits.
    for (double v : {32768.0, 3.0, 0.0}) EXPECT_EQ(cm::TrovaIdPulsanteKey(v, m), "");
    EXPECT_EQ(cm::TrovaIdPulsanteKeyF(1 << 27), "F_28");
    // The reverse lookup ends at F_28, while the forward one goes on to F_32.
    EXPECT_EQ(cm::TrovaIdPulsanteKeyF(1 << 28), "");
    // The four-key model has a table of its own, chosen without regard to case.
    EXPECT_EQ(cm::BitTastoSistema("A", "MODEL=qo_719"), 1);
    EXPECT_EQ(cm::BitTastoSistema("E", "Model=QO_719"), -1);
    EXPECT_EQ(cm::TrovaIdPulsanteKey(2, "Model=QO_719"), "A");
    EXPECT_EQ(cm::TrovaIdPulsanteKey(64, "Model=QO_719"), "");
}

// The result is a mask. Ordinarily LED n is bit n - 1, so LEDs 1 and 3 give 1 + 4 = 5; on HOZ_620
// one LED may drive two bits or none.
TEST(LedBits, OrdinaryAndRemappedModel) {
    EXPECT_EQ(cm::BitLed(1, "Model=NUE_780") | cm::BitLed(3, "Model=NUE_780"), 5u);
    EXPECT_EQ(cm::BitLed(13, "Model=HOZ_620"), (1u << 20) | (1u << 21));
    EXPECT_EQ(cm::BitLed(16, "Model=HOZ_620"), 0u);
    EXPECT_EQ(cm::BitLed(11, "Model=HOZ_620"), 1u << 29);
    EXPECT_EQ(cm::BitLed(23, "Model=HOZ_620"), 1u << 22);
}

// The pinned points fit steps of 1 up to index 10, 5 up to 26 and 10 up to 41: 20 + 15 * 5 = 95 at
// index 25. Indexes outside 0 to 41 give -1.
TEST(CycleTime, Table) {
    EXPECT_EQ(cm::TempoCiclo(0), 10);
    EXPECT_EQ(cm::TempoCiclo(10), 20);
    EXPECT_EQ(cm::TempoCiclo(25), 95);
    EXPECT_EQ(cm::TempoCiclo(26), 100);
    EXPECT_EQ(cm::TempoCiclo(41), 250);
    EXPECT_EQ(cm::TempoCiclo(42), -1);
    EXPECT_EQ(cm::TempoCiclo(-1), -1);
}
