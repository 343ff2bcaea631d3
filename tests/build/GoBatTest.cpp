#include "build/Banco.h"
#include "compile/build/RicettaGoBat.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace parvela::compile;
using parvela::test::ReadFileBytes;

namespace {

const std::filesystem::path kData = std::filesystem::path(PARVELA_TEST_DATA) / "build";

// The value column of the nm line that ends with the symbol's name.
std::string Simbolo(const std::string& tabella, const std::string& nome) {
    std::istringstream in(tabella);
    for (std::string riga; std::getline(in, riga);)
        if (riga.size() > nome.size() && riga.compare(riga.size() - nome.size() - 1, nome.size() + 1, " " + nome) == 0)
            return std::to_string(std::stoul(riga.substr(0, riga.find(' ')), nullptr, 16));
    return "absent";
}

TEST(GoBat, EveryRecipeIsWrittenByteForByte) {
    const struct {
        const char* modello;
        const char* golden;
    } casi[] = {
        {"Model=WYL_31D", "go_A.bat"}, {"Model=QO_745", "go_A.bat"},      {"Model=NUA_630", "go_B.bat"},
        {"Model=WYL_41S", "go_B.bat"}, {"Model=QO_686", "go_C.bat"},      {"Model=QO_690R", "go_D.bat"},
        {"Model=WYL_45", "go_D.bat"},  {"Model=BRE_610", "go_E.bat"},     {"Model=QO_719", "go_F.bat"},
        {"Model=QO_670O", "go_F.bat"}, {"Model=QO_686C", "go_G.bat"},     {"Model=DUX", "go_H.bat"},
        {"Model=HOV_52", "go_default.bat"}, {"Model=QO_721X", "go_default.bat"},
        // the comparison is on the upper-cased whole line
        {"model=qo_686c", "go_G.bat"}, {"Model=WYL_31 ", "go_default.bat"}, {"WYL_31", "go_default.bat"},
    };
    for (const auto& c : casi) {
        const std::string golden = ReadFileBytes(kData / c.golden);
        ASSERT_FALSE(golden.empty()) << c.golden;
        // The folder goes in as it is: no quotes even with a blank in it.
        EXPECT_EQ(TestoGoBat("/srv/parvela/Model Folder/", c.modello), golden) << c.modello;
    }
}

TEST(GoBat, ErrorFileFollowsTheRecipesCompiler) {
    EXPECT_EQ(FileErroriRicetta(SceltaRicetta("Model=WYL_31")), "Tarnac.err");
    EXPECT_EQ(FileErroriRicetta(SceltaRicetta("Model=HOV_610")), "Tarnac.err");
    EXPECT_EQ(FileErroriRicetta(SceltaRicetta("Model=HOV_52")), "Tarnac.err");
    EXPECT_EQ(FileErroriRicetta(SceltaRicetta("Model=QO_719")), "Vorsk.err");
    EXPECT_EQ(FileErroriRicetta(SceltaRicetta("Model=QO_686C")), "");
}

TEST(SimulatorAsm, TablesAreWrittenExactlyAndAssemble) {
    const std::string golden = ReadFileBytes(kData / "simul.asm");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(TestoSimulAsm(), golden);

    // The tables are real assembler: two words, four mask words, then the ten steps.
    parvela::test::TempFolder dir;
    parvela::test::WriteFileBytes(dir / "simul.asm", "       .h8300s\r\n" + TestoSimulAsm());
    std::string out;
    ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-as simul.asm -o simul.o", out), 0) << out;
    EXPECT_EQ(out, "");
    ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-nm simul.o", out), 0);
    EXPECT_EQ(Simbolo(out, "SIMUL_CFG"), "0") << out;
    EXPECT_EQ(Simbolo(out, "SIMULATION"), "12") << out;
    ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-size -A simul.o", out), 0);
    EXPECT_NE(out.find(".text     32"), std::string::npos) << out;  // 12 + 10 x 2 bytes
}

}  // namespace
