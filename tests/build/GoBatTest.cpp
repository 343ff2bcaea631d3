/*
 * Checks the batch text produced for a model line, the error file that goes with the chosen
 * recipe, and the simulator tables, first as text and then through real tools. The golden
 * comparisons pin the bytes. The runner test then writes the same generated text as go.bat into a
 * copy of a shipped model folder, runs the gobat program there and reads back its exit code,
 * console output, go.log, go.end and images. The simulator test assembles its tables and inspects
 * the object. The cases share no state, since each run gets its own temporary folder.
 */
#include "build/Banco.h"
#include "compile/build/RicettaGoBat.h"
#include "platform/BatchRunner.h"
#include "platform/Processo.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace parvela::compile;
using parvela::test::ReadFileBytes;

namespace {

const std::filesystem::path kData = std::filesystem::path(PARVELA_TEST_DATA) / "build";

// The value column of the nm line that ends with the symbol's name.
std::string Simbolo(const std::string& tabella, const std::string& nome) {
    // The name has to close the line with a blank before it, so a longer symbol with the same
    // ending does not match. The size test comes first because the subtraction is unsigned and
    // would wrap on a shorter line.
    std::istringstream in(tabella);
    for (std::string riga; std::getline(in, riga);)
        if (riga.size() > nome.size() && riga.compare(riga.size() - nome.size() - 1, nome.size() + 1, " " + nome) == 0)
            return std::to_string(std::stoul(riga.substr(0, riga.find(' ')), nullptr, 16));
    return "absent";
}

TEST(GoBat, EveryRecipeIsWrittenByteForByte) {
    // Several models share one golden, while a single extra letter can select another: QO_686
    // expects go_C.bat and QO_686C expects go_G.bat. A line that matches no recipe expects
    // go_default.bat.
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
        // An empty golden would compare equal to an empty result, so the test stops here instead
        // of passing on nothing.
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
    // This recipe expects an empty name, where the default recipe, used by HOV_52 above, still
    // expects one.
    EXPECT_EQ(FileErroriRicetta(SceltaRicetta("Model=QO_686C")), "");
}

// The console runner on the recipe of QO_721 as go.bat is written, with the real H8/300 tools and
// stand-ins for the outside PLC compiler and for a failing tool: a build that did not do every step
// ends with 1, names the step and leaves no image.
TEST(GoBat, TheConsoleRunnerFailsEveryBuildThatDidNotDoEveryStep) {
    namespace pf = parvela::platform;
    using parvela::test::WriteFileBytes;
    using parvela::test::WriteScript;
    if (pf::TrovaEseguibile("h8300-hms-as").empty() || pf::TrovaEseguibile("h8300-hms-ld").empty()) GTEST_SKIP();
    const std::string pagine = "       .h8300s\r\n       .include    \"pagequ.asm\"\r\n       .text\r\n"
                               "_PARAMETERS:\r\n       .word   0x1111\r\n       .end    \r\n";
    const std::string plc = "_PLC_CODE:\r\n       .word   0x3333\r\n\r\n       .end\r\n";
    const struct {
        const char* nome;
        std::string pagine;  // the model folder's page source
        std::string plc;     // what the stand-in PLC compiler writes
        std::string as;      // stand-in assembler; empty: the real one
        std::string ld;      // stand-in linker; empty: the real one
        int riga;            // 0: the build succeeds
        pf::Guasto guasto;
    } casi[] = {
        {"sound sources", pagine, plc, "", "", 0, pf::Guasto::Nessuno},
        {"page source in the other dialect", "$pagequ.asm\r\n    ASEG\r\n    ORG 0\r\n    DC.B 1\r\n    END\r\n", plc,
         "", "", 3, pf::Guasto::Uscita},
        {"empty page source", "", plc, "", "", 3, pf::Guasto::SenzaFine},
        {"comment-only page source", "; pages\r\n       .end\r\n", plc, "", "", 4, pf::Guasto::SenzaDati},
        {"assembler that writes an empty object", pagine, plc, ": > \"$3\"", "", 3, pf::Guasto::Vuoto},
        {"assembler killed by a signal", pagine, plc, "kill -9 $$", "", 3, pf::Guasto::Segnale},
        {"linker that writes only S0 and S9", pagine, plc, "", "printf 'S0030000FC\\r\\nS9030000FC\\r\\n' > \"$3\"", 4,
         pf::Guasto::SenzaDati},
        {"truncated PLC source", pagine, "_PLC_CODE:\r\n       .word   0x3333\r\n", "", "", 11, pf::Guasto::SenzaFine},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        parvela::test::TempFolder dir;
        const std::filesystem::path cartella = dir / "QO_721";
        // The copy has to come first: it creates the folder, and without an overwrite option it
        // would fail on files already there. The writes below then replace the shipped sources.
        std::filesystem::copy(std::filesystem::path(PARVELA_SHIPPED_DATA) / "models" / "QO_721", cartella);
        WriteFileBytes(cartella / "pages.asm", c.pagine);
        // Unlike the page and PLC sources this one has no .end, and the first case still expects
        // success.
        WriteFileBytes(cartella / "setup.asm", "       .h8300s\r\n       .text\r\n_SET_UP:\r\n       .word   0x2222\r\n");
        WriteFileBytes(cartella / "plc.plc", "    ld inp_1\r\n");
        WriteFileBytes(cartella / "go.bat", TestoGoBat(cartella.string() + "/", "Model=QO_721"));
        WriteFileBytes(dir / "plc.asm", c.plc);
        WriteScript(dir / "vorsk", "cp '" + (dir / "plc.asm").string() + "' plc.asm; printf 'Errors: none\\r\\n' > Vorsk.err");
        std::string comando = "'" + std::string(PARVELA_BIN_DIR) + "/gobat' --tool vorsk='" + (dir / "vorsk").string() + "'";
        if (!c.as.empty()) {
            WriteScript(dir / "as", c.as);
            comando += " --tool h8300-as='" + (dir / "as").string() + "'";
        }
        if (!c.ld.empty()) {
            WriteScript(dir / "ld", c.ld);
            comando += " --tool h8300-ld='" + (dir / "ld").string() + "'";
        }
        std::string out;
        const int codice = parvela::test::Shell(cartella, comando + " go.bat", out);
        const std::string log = ReadFileBytes(cartella / "go.log");
        // go.end is parsed as well as the exit code, so the outcome the runner records must agree
        // with the one it returns.
        const pf::FineBatch fine = pf::LeggiFineBatch(ReadFileBytes(cartella / "go.end"));
        if (c.riga == 0) {
            EXPECT_EQ(codice, 0) << out << log;
            EXPECT_TRUE(fine.ok);
            for (const char* immagine : {"pages.s20", "plc.s20", "user.s20"})
                EXPECT_FALSE(ReadFileBytes(cartella / immagine).empty()) << immagine;
            continue;
        }
        EXPECT_EQ(codice, 1) << out << log;
        EXPECT_FALSE(fine.ok);
        EXPECT_EQ(fine.fallimento.riga, c.riga) << fine.motivo << log;
        EXPECT_EQ(fine.fallimento.guasto, c.guasto) << fine.motivo;
        EXPECT_NE(out.find("gobat: failed at [" + std::to_string(c.riga) + "] "), std::string::npos) << out;
        // A tool's own complaint comes with the failure.
        if (c.guasto == pf::Guasto::Uscita) {
            EXPECT_NE(out.find("pages.asm:5: Error: unknown opcode"), std::string::npos) << out;
        }
        // Images of steps that had succeeded must be gone too: the truncated PLC source fails at
        // 11, long after the page steps 3 and 4.
        for (const char* immagine : {"pages.s20", "plc.s20", "user.s20"})
            EXPECT_FALSE(std::filesystem::exists(cartella / immagine)) << immagine;
        // Nothing ran after the failed step.
        EXPECT_EQ(log.find("[" + std::to_string(c.riga + 1) + "] "), std::string::npos) << log;
    }
}

TEST(SimulatorAsm, TablesAreWrittenExactlyAndAssemble) {
    const std::string golden = ReadFileBytes(kData / "simul.asm");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(TestoSimulAsm(), golden);

    // The tables are real assembler: two words, four mask words, then the ten steps.
    parvela::test::TempFolder dir;
    parvela::test::WriteFileBytes(dir / "simul.asm", "       .h8300s\r\n" + TestoSimulAsm());
    std::string out;
    // The checks below read simul.o, so a failed assembly ends the test here.
    ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-as simul.asm -o simul.o", out), 0) << out;
    // An exit code of 0 does not rule out warnings, so the output has to be empty as well.
    EXPECT_EQ(out, "");
    ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-nm simul.o", out), 0);
    EXPECT_EQ(Simbolo(out, "SIMUL_CFG"), "0") << out;
    // Two words and four mask words are 6 x 2 = 12 bytes, which is where the steps begin.
    EXPECT_EQ(Simbolo(out, "SIMULATION"), "12") << out;
    ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-size -A simul.o", out), 0);
    EXPECT_NE(out.find(".text     32"), std::string::npos) << out;  // 12 + 10 x 2 bytes
}

}  // namespace
