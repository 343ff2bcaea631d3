// The equate files and linker scripts of every model folder work with the H8 tools the build batch runs:
// a source that uses the symbols the generated sources use assembles and links to S-records.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
