// The equate files and linker scripts of every model folder work with the H8 tools the build batch runs:
// a source that uses the symbols the generated sources use assembles and links to S-records.
#include "catalogue/CaricamentoModello.h"
#include "catalogue/CartelleFirmware.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "common/ImpostazioniProgramma.h"
#include "common/StatoComune.h"
#include "common/Testo.h"
#include "compile/build/DimensioniMemoria.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;
using parvela::test::ReadFileBytes;
using parvela::test::TempFolder;
using parvela::test::WriteFileBytes;

namespace {

bool HaveTool(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

bool RunIn(const fs::path& dir, const std::string& command) {
    return std::system(("cd '" + dir.string() + "' && " + command + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a command in `dir`; true when it succeeds without a word on either output.
bool RunQuietly(const fs::path& dir, const std::string& command, std::string& said) {
    const bool ok = std::system(("cd '" + dir.string() + "' && " + command + " >said.txt 2>&1").c_str()) == 0;
    said = ReadFileBytes(dir / "said.txt");
    return ok && said.empty();
}

// The origin of .text in a linker script of ours.
std::int64_t Origin(const std::string& script) {
    const std::size_t at = script.find(".text 0x");
    return at == std::string::npos ? -1 : std::stoll(script.substr(at + 8), nullptr, 16);
}

// The address of an image's end record (S7, S8 or S9), -1 without one.
std::int64_t EndAddress(const std::string& image) {
    for (std::size_t at = 0; at < image.size(); at = image.find('\n', at) + 1) {
        const char kind = image.size() > at + 1 && image[at] == 'S' ? image[at + 1] : 0;
        if (kind == '7' || kind == '8' || kind == '9')
            return std::stoll(image.substr(at + 4, kind == '7' ? 8 : kind == '8' ? 6 : 4), nullptr, 16);
        if (image.find('\n', at) == std::string::npos) break;
    }
    return -1;
}

struct ShippedModels : ::testing::Test {
    parvela::platform::RecordingMessageSink messages;
    void SetUp() override { parvela::platform::SetProgramFolder(PARVELA_SHIPPED_DATA); }
    void TearDown() override {
        parvela::platform::SetProgramFolder({});
        parvela::catalogo::ResetTerminale();
        parvela::comune::ResetComune();
    }
    // Loads a model through the catalogue and gives its shipped folder ("" for a model without one).
    static fs::path Load(const std::string& model) {
        parvela::catalogo::Terminale().ConfigurazioneTerminale.LineaModello = "Model=" + model;
        parvela::catalogo::LeggiConfigurazioneTerminale(parvela::catalogo::Terminale(), "Model=" + model);
        std::string folder = parvela::catalogo::CartellaFirmware("Model=" + model);
        if (folder.empty()) return {};
        folder.pop_back();
        const fs::path dir = fs::path(PARVELA_SHIPPED_DATA) / "models" / fs::path(folder).filename();
        return fs::is_directory(dir) ? dir : fs::path();
    }
};

}  // namespace

TEST(ModelFolders, EquatesAndLinkerScriptsBuild) {
    if (!HaveTool("h8300-hms-as") || !HaveTool("h8300-hms-ld")) GTEST_SKIP() << "H8 tools not installed";
    // Symbols of the page source, the set-up source and the compiler's output.
    const std::string pages =
        "\t.h8300s\n\t.include \"pagequ.asm\"\n\t.text\n"
        "\t.byte X_CHAR,Y_CHAR,FNT_STD,NORMAL,REVERSE,WHITE,BLACK,DRAW,DEL,REVE,DRAW_FILL,DEL_FILL\n"
        "\t.byte PIXEL,LINE,RECTA,BAR,ROUND_RECTA,ROUND_BAR,CIRCLE,DISK,WINKEY,D11,D22,MAC_NULL,MAC_PAGE,MAC_WP\n"
        "\t.byte PROTO_INTERNAL,PROTO_VRL_SLAVE,PROTO_VRL_MASTER,PROTO_OMR_SLAVE,PROTO_OMR_MASTER,PROTO_RTU_MASTER\n"
        "\t.byte PROTO_CAN_OPEN,PROTO_CHLORIDE,NO_PARITY,COM_0,COM_5,CAN_0,PDO,SDO\n"
        "\t.byte CNT_RD+WORD_WIDE,CNT_WR+LONG_WIDE,PAGE_RD+BYTE_WIDE,INI_RD+FLOAT_WIDE\n";
    const std::string plc =
        "\t.h8300s\n\t.include \"plc_equ.asm\"\n\t.text\n"
        "\tjsr @push\n\tjsr @pop\n\tjsr @plc_timer\n\tmov.l #sys_flags,er2\n\tmov.l #data,er1\n";
    int folders = 0;
    for (const auto& dir : fs::directory_iterator(fs::path(PARVELA_SHIPPED_DATA) / "models")) {
        SCOPED_TRACE(dir.path().filename().string());
        TempFolder work;
        for (const char* f : {"pagequ.asm", "plc_equ.asm", "pages.lnk", "plc.lnk", "user.lnk"})
            WriteFileBytes(work / f, ReadFileBytes(dir.path() / f));
        WriteFileBytes(work / "p.asm", pages);
        WriteFileBytes(work / "c.asm", plc);
        ASSERT_TRUE(RunIn(work.path(), "h8300-hms-as p.asm -o p.obj"));
        EXPECT_TRUE(RunIn(work.path(), "h8300-hms-ld p.obj -o pages.s20 -T pages.lnk --oformat srec --relax"));
        ASSERT_TRUE(RunIn(work.path(), "h8300-hms-as c.asm -o c.obj"));
        EXPECT_TRUE(RunIn(work.path(), "h8300-hms-ld c.obj -o plc.s20 -T plc.lnk --oformat srec --relax"));
        EXPECT_TRUE(RunIn(work.path(), "h8300-hms-ld c.obj -o user.s20 -T user.lnk --oformat srec --relax"));
        EXPECT_EQ(ReadFileBytes(work / "pages.s20").rfind("S0", 0), 0u);
        ++folders;
    }
    EXPECT_EQ(folders, 68);
}

// A program from the compiler, using every instruction, builds with each folder's equates and linker scripts
// exactly as the batch runs the tools: no error, no warning, no undefined symbol. The memory-use check then
// finds the program where it looks for it, at the base it measures from.
TEST_F(ShippedModels, CompiledProgramBuildsAndTheMemoryCheckFindsIt) {
    if (!HaveTool("h8300-hms-as") || !HaveTool("h8300-hms-ld")) GTEST_SKIP() << "H8 tools not installed";
    TempFolder compiled;
    WriteFileBytes(compiled / "plc.plc", ReadFileBytes(fs::path(PARVELA_TEST_DATA) / "tarnac" / "every_opcode.plc"));
    ASSERT_TRUE(RunIn(compiled.path(), "'" + std::string(PARVELA_BIN_DIR) + "/tarnac' plc.plc"));
    ASSERT_EQ(ReadFileBytes(compiled / "tarnac.err"), "Errors: none");
    const std::string program = ReadFileBytes(compiled / "plc.asm");

    bool valid = false;
    const auto models = parvela::catalogo::LeggiTerminaliDisponibiliFileConfigurazione(&valid);
    ASSERT_TRUE(valid);
    std::map<std::string, std::pair<std::string, std::string>> built;  // files -> (plc.s20, user.s20)
    int checked = 0;
    for (const std::string& model : models) {
        SCOPED_TRACE(model);
        const fs::path dir = Load(model);
        if (dir.empty()) continue;
        const auto& ct = parvela::catalogo::Terminale().ConfigurazioneTerminale;
        const auto marks = parvela::compile::Marche(ct);
        const auto limits = parvela::compile::LimitiModello(ct.LineaModello, ct.Page_Addr);
        const std::string equates = ReadFileBytes(dir / "plc_equ.asm");
        const std::string plcScript = ReadFileBytes(dir / "plc.lnk");
        const std::string userScript = ReadFileBytes(dir / "user.lnk");
        EXPECT_EQ(Origin(plcScript), std::stoll(marks.programma, nullptr, 16));
        EXPECT_EQ(Origin(userScript), Origin(plcScript));
        EXPECT_EQ(Origin(plcScript), limits.baseProgramma);
        EXPECT_EQ(EndAddress(ReadFileBytes(dir / "user_end.s20")), limits.baseProgramma);
        // H8 code cannot run on the ARM terminal, and its batch never assembles the compiler's output.
        if (parvela::comune::Maiuscolo(ct.CpuARM).find("YES") != std::string::npos) continue;
        const std::string key = equates + plcScript + userScript;
        if (!built.count(key)) {
            TempFolder work;
            WriteFileBytes(work / "plc_equ.asm", equates);
            WriteFileBytes(work / "plc.lnk", plcScript);
            WriteFileBytes(work / "user.lnk", userScript);
            WriteFileBytes(work / "plc.asm", program);
            std::string said;
            ASSERT_TRUE(RunQuietly(work.path(), "h8300-hms-as plc.asm -o plc.obj", said)) << said;
            EXPECT_TRUE(RunQuietly(work.path(), "h8300-hms-ld plc.obj -o plc.s20 -T plc.lnk --oformat srec --relax", said)) << said;
            EXPECT_TRUE(RunQuietly(work.path(), "h8300-hms-ld plc.obj -o user.s20 -T user.lnk --oformat srec --relax", said)) << said;
            built[key] = {ReadFileBytes(work / "plc.s20"), ReadFileBytes(work / "user.s20")};
        }
        for (const std::string& image : {built[key].first, built[key].second}) {
            parvela::compile::AnalisiDimensioni analysis;
            analysis.Analizza(image, marks);
            const auto figures = parvela::compile::CalcolaDimensioni(ct, analysis);
            EXPECT_GT(figures.programma.usato, 1000);
            EXPECT_LT(figures.programma.usato, 0x4000);
        }
        ++checked;
    }
    EXPECT_EQ(checked, 69);  // every model with a folder but the ARM one
    EXPECT_GE(built.size(), 3u);
}

// A fresh program folder starts with the default settings, written as the program writes them.
TEST(ProgramFolder, ShipsTheDefaultSettings) {
    const std::string defaults = parvela::comune::TestoSettaggi(parvela::comune::ImpostazioniProgramma{});
    EXPECT_EQ(ReadFileBytes(fs::path(PARVELA_SHIPPED_DATA) / "Parvela.ini"), defaults);
    EXPECT_EQ(ReadFileBytes(fs::path(PARVELA_BIN_DIR) / "Parvela.ini"), defaults);
    EXPECT_EQ(defaults.substr(0, 7), "COM=1\r\n");
    EXPECT_NE(defaults.find("\r\nWAITCOMPILA=2500\r\nPROTO_TX=1\r\n"), std::string::npos);
}

// The program folder the build lays out holds what the first start looks for: the marker file asking
// for it and the data archive with every model folder at its top level.
TEST(ProgramFolder, FirstStartFindsMarkerAndArchive) {
    const fs::path bin = PARVELA_BIN_DIR;
    EXPECT_EQ(ReadFileBytes(bin / "First.txt"), "PRIMO AVVIO\r\n");
    EXPECT_TRUE(fs::exists(bin / "Parvela.cfg"));
    EXPECT_TRUE(fs::exists(bin / "Pictures" / "Terminali" / "25.png"));
    ASSERT_TRUE(fs::exists(bin / "Sys_Trv.zip"));
    if (!HaveTool("unzip")) GTEST_SKIP() << "unzip not installed";
    TempFolder work;
    ASSERT_TRUE(RunIn(work.path(), "unzip -q '" + (bin / "Sys_Trv.zip").string() + "'"));
    for (const auto& dir : fs::directory_iterator(fs::path(PARVELA_SHIPPED_DATA) / "models"))
        for (const auto& f : fs::recursive_directory_iterator(dir.path())) {
            if (!f.is_regular_file()) continue;
            const fs::path rel = fs::relative(f.path(), fs::path(PARVELA_SHIPPED_DATA) / "models");
            EXPECT_EQ(ReadFileBytes(work / rel.string()), ReadFileBytes(f.path())) << rel;
        }
    EXPECT_TRUE(fs::exists(work / "QO_719" / "QO_719.s20"));
}
