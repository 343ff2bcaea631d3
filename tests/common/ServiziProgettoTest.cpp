#include "common/MultiIni.h"
#include "common/ServiziProgetto.h"
#include "support/AllaFine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace parvela;
using parvela::test::TempFolder;
using parvela::test::WriteFileBytes;

TEST(ProjectServices, WordsForTrue) {
    for (const char* t : {"vero", "Wahr", "prawdziwy", "TRUE", "vrai"}) EXPECT_TRUE(comune::IsVeroMultilingua(t)) << t;
    for (const char* f : {"VERO ", "-1", "1", "YES", "FALSE", ""}) EXPECT_FALSE(comune::IsVeroMultilingua(f)) << f;
}

TEST(ProjectServices, VariableAreasFollowThePortProtocol) {
    TempFolder f;
    const parvela::test::AllaFine ripristino([] { comune::IniCondiviso().INIFile(""); });
    WriteFileBytes(f / "Parvela.cfg",
                   "[Proto=MODBUS]\r\nVar_Area=HR_0..HR_3,IR\r\n\r\n[Proto=NO_PROTO]\r\nVar_Area=X\r\n");
    comune::IniCondiviso().INIFile((f / "Parvela.cfg").string());
    const std::vector<std::string> ports{"NO_PROTO", "MODBUS", "UNKNOWN"};
    const std::string com0 = "COM_0", com1 = "COM_1", com2 = "COM_2", com7 = "COM_7", internal = "INTERNAL";
    // A text page: one variable over cells 5..8, an internal one, one on a port without protocol.
    std::vector<std::string> areas(8, "old");
    std::vector<comune::RifVariabile> cells = {{0, &com1, &areas[0]}, {5, &com1, &areas[1]}, {5, &com1, &areas[2]},
                                       {6, &internal, &areas[3]}, {7, &com0, &areas[4]}, {8, &com2, &areas[5]},
                                       {9, &com7, &areas[6]}};
    comune::AggiornaAreeCelleTesto(cells, ports);
    EXPECT_EQ(areas, (std::vector<std::string>{"old", "HR_0", "old", "old", "X", "old", "old", "old"}));
    // Graphic pages leave a NO_PROTO port alone.
    areas.assign(8, "old");
    comune::AggiornaAreeOggettiGrafici({{1, &com1, &areas[0]}, {2, &com0, &areas[1]}}, ports);
    EXPECT_EQ(areas[0], "HR_0");
    EXPECT_EQ(areas[1], "old");
}

// The shared reader is pointed at Parvela.cfg as start-up spells it; the file the program folder
// holds may be named in another letter case, as every other reader of the catalogue allows. The
// refresh then gives the protocol's areas, not nothing, and a write goes to that file, not to a
// second one beside it.
TEST(ProjectServices, VariableAreasAreReadWhateverTheCaseOfTheFileName) {
    TempFolder f;
    const parvela::test::AllaFine ripristino([] { comune::IniCondiviso().INIFile(""); });
    WriteFileBytes(f / "PARVELA.CFG", "[Proto=MODBUS]\r\nVar_Area=HR_0..HR_3,IR\r\n");
    comune::IniCondiviso().INIFile((f / "Parvela.cfg").string());
    EXPECT_EQ(comune::PrimaAreaProtocollo("COM_0", {"MODBUS"}, false), "HR_0");
    ASSERT_TRUE(comune::IniCondiviso().WriteINI("Proto=MODBUS", "Var_Area", "DATA"));
    EXPECT_EQ(parvela::test::ReadFileBytes(f / "PARVELA.CFG"), "[Proto=MODBUS]\r\nVar_Area=DATA\r\n");
    EXPECT_FALSE(std::filesystem::exists(f / "Parvela.cfg"));
}
