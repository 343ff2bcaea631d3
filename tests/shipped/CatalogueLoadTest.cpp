// Loads every shipped model through the program's own catalogue readers, so the file is checked
// against the code that reads it and not only against its syntax.
#include "catalogue/CaricamentoModello.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "common/IniReader.h"
#include "common/ListaIntervalli.h"
#include "common/MultiIni.h"
#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "ladder/NumeriVariabile.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

using namespace parvela;

namespace {

// Loads the shipped Parvela.cfg through the program's own readers and compares what different
// readers and lookups make of it. One test loads the listed models one after another into the
// shared Terminale() object and checks ranges, ladder addresses and list sizes; the other fills
// the constants table and converts names to codes and back. Both work on process-wide state
// (program folder, terminal, common data, shared INI reader), so the fixture points the program at
// the shipped data before a test and resets that state after it.
const std::string kShippedData = PARVELA_SHIPPED_DATA;

// SetUp must run before any reader, since the tests name models and sections without passing a
// folder. TearDown undoes the global settings, so a later test in the same process does not start
// with the last model loaded here.
struct ShippedCatalogue : ::testing::Test {
    platform::RecordingMessageSink messages;
    void SetUp() override { platform::SetProgramFolder(kShippedData); }
    void TearDown() override {
        comune::IniCondiviso().INIFile("");
        platform::SetProgramFolder({});
        catalogo::ResetTerminale();
        comune::ResetComune();
    }
};

// Gives the number of entries the Dim fields are compared with: NONE counts as 0, otherwise it is
// one less than the size of the expanded vector, so a vector of 9 elements counts as 8.
int Count(const std::string& list) { return list == "NONE" ? 0 : static_cast<int>(comune::EspandiLista(list).size()) - 1; }

}  // namespace

TEST_F(ShippedCatalogue, EveryModelLoadsWithSoundValues) {
    bool valido = false;
    const auto models = catalogo::LeggiTerminaliDisponibiliFileConfigurazione(&valido);
    ASSERT_TRUE(valido);
    ASSERT_GE(models.size(), 70u);
    for (const std::string& m : models) {
        SCOPED_TRACE(m);
        // The section name, prefix included, is stored in the terminal before the load. The same
        // object is reused for each model, so c below describes only the model of the current
        // turn.
        catalogo::Terminale().ConfigurazioneTerminale.LineaModello = "Model=" + m;
        catalogo::LeggiConfigurazioneTerminale(catalogo::Terminale(), "Model=" + m);
        const auto& c = catalogo::Terminale().ConfigurazioneTerminale;
        EXPECT_TRUE(c.Display == "TEXT" || c.Display == "GRAPHIC" || c.Display == "NONE");
        EXPECT_GT(c.N_cols, 0);
        EXPECT_GT(c.N_rows, 0);
        EXPECT_GT(c.X_max, 0);
        EXPECT_GT(c.Y_max, 0);
        EXPECT_GE(c.NumeroPorte, 1);
        if (c.Display == "TEXT") {
            // X_max and Y_max are the last pixel indexes, hence the + 1: with X_max 239 and 40
            // columns, 240 % 40 is 0 and each cell is 6 pixels wide.
            EXPECT_EQ((c.X_max + 1) % c.N_cols, 0);  // whole character cells
            EXPECT_EQ((c.Y_max + 1) % c.N_rows, 0);
        }
        if (c.PlcPresente) {
            EXPECT_FALSE(c.Page_Addr.empty());
            // Only digits and upper-case A to F pass, so a 0x prefix left on the loaded address
            // would fail on its x.
            EXPECT_TRUE(std::all_of(c.Page_Addr.begin(), c.Page_Addr.end(),
                                    [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) || (ch >= 'A' && ch <= 'F'); }))
                << c.Page_Addr;
            // Timers and counters are numbered from their word areas, so no number names two operands.
            EXPECT_EQ(c.TMR_Addr, std::to_string(catalogo::Terminale().AreeMemoria.Timer));
            EXPECT_EQ(c.CNT_Addr, std::to_string(catalogo::Terminale().AreeMemoria.Contatori));
            const auto numeri = ladder::ConfigurazioneNumeri::Di(catalogo::Terminale());
            const std::string& dato = numeri.prefissoData;
            // The highest index is one below the count, so a D of 512 tests 511. It is written
            // without padding, while the first index is written as 00.
            const std::string ultimoDato = std::to_string(numeri.D - 1);
            for (const std::string& a : {dato + "00", dato + "10", dato + ultimoDato, numeri.prefissoTimer + "00",
                                         numeri.prefissoTimer + std::to_string(numeri.T - 1), numeri.prefissoCounter + "00",
                                         numeri.prefissoCounter + std::to_string(numeri.C - 1)}) {
                // Round trip: the address becomes a variable id, and that id must give back the
                // same text. Trying both ends of a range catches an area whose ids run into the
                // next one.
                const std::string id = ladder::CheckIdVarFromAddress(a, numeri);
                EXPECT_EQ(ladder::CheckAddressFromIdVar(id, numeri).indirizzo, a) << id;
            }
            EXPECT_EQ(catalogo::Terminale().DimFiltroIngressi, Count(c.Inputs));
            EXPECT_EQ(catalogo::Terminale().DimModoTimer, Count(c.Timers));
            EXPECT_EQ(catalogo::Terminale().DimModoContatori, Count(c.Counters));
            EXPECT_GT(c.UltimoIndiceData, 0);
        } else {
            EXPECT_EQ(c.Page_Addr, "0");
        }
        // The other two readers of a model section agree with the section loader.
        EXPECT_EQ(comune::LeggiValoreConfigurazione("Model=" + m, "Serial", ""), c.Serial);
        std::string keys = "?";
        // The shared reader is pointed at the file again for each model, so the reads below do not
        // depend on which file an earlier call left selected.
        comune::IniCondiviso().INIFile((std::filesystem::path(kShippedData) / "Parvela.cfg").string());
        comune::IniCondiviso().ReadINI("Model=" + m, "Keys", keys);
        EXPECT_EQ(keys, c.Keys);
        std::string proto0 = "?";
        comune::IniCondiviso().ReadINI("Model=" + m, "Proto_0", proto0);
        EXPECT_EQ(proto0, catalogo::TrovaChiaveModello(catalogo::Terminale(), "Proto_0"));
    }
    EXPECT_TRUE(messages.messaggi.empty());
}

TEST_F(ShippedCatalogue, ConstantsAnswerTheLookupsOfTheCompilers) {
    comune::CaricaValoriCostanti(std::filesystem::path(kShippedData) / "Parvela.cfg");
    // Stops here when the table is nearly empty, because the lookups below would then fail one by
    // one without showing the cause.
    ASSERT_GT(comune::Comune().TabellaCostanti.size(), 100u);
    // The set-up writer asks for the main port by name, raw, and for protocol 1 of two groups.
    EXPECT_EQ(comune::LeggiValoreConfigurazione("Constants", "COM_0", ""), "0x01");
    EXPECT_EQ(comune::CostanteVestrelDaValore("1", "can_proto"), "PROTO_CAN_OPEN");
    EXPECT_FALSE(comune::CostanteVestrelDaValore("1", "domo_proto").empty());
    // The second argument is the number of digits wanted: a zero code at width 3 comes back as
    // 000.
    EXPECT_EQ(comune::CostanteVestrel("NORM", 3), "000");
    EXPECT_EQ(comune::CostanteVestrelDaValore("0", "dimArea"), "D11");
    // Every macro offered in the dialogs compiles to a code of its own and decodes back.
    std::vector<std::string> keys, values;
    comune::IniCondiviso().INIFile(kShippedData + "/Parvela.cfg");
    comune::IniCondiviso().ReadINI_toArray("Macro", keys, values);
    ASSERT_GT(keys.size(), 10u);
    for (size_t i = 1; i < keys.size(); ++i) {
        const std::string code = comune::CostanteVestrel(keys[i], 2);
        // The stoi and to_string pair drops the padding, so 05 is looked up as 5. If two macros
        // shared a code, the reverse lookup could name only one of them and the other would fail.
        EXPECT_EQ(comune::CostanteVestrelDaValore(std::to_string(std::stoi(code)), "macro"), keys[i]) << keys[i];
    }
    // Each type word of VAR_ATTR has its form code, and the protocols theirs.
    comune::IniCondiviso().ReadINI_toArray("VAR_ATTR", keys, values);
    for (size_t i = 1; i < keys.size(); ++i)
        EXPECT_EQ(comune::CostanteVestrelDaValore(std::to_string(std::stoi(comune::CostanteVestrel(keys[i], 3))), "form"), keys[i]);
    std::string baud;
    comune::IniCondiviso().ReadINI("Proto=SLAVE", "Baud", baud);
    EXPECT_NE(baud.find("(19200)"), std::string::npos) << baud;
    EXPECT_EQ(comune::LeggiValoreConfigurazione("Parameters", "MAX_LANG", "0"), "5");
}
