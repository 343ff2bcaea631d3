#include "common/MultiIni.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace parvela;
using parvela::test::ReadFileBytes;
using parvela::test::TempFolder;
using parvela::test::WriteFileBytes;

namespace {
std::string Read(const comune::multiINI& ini, const std::string& s, const std::string& k) {
    std::string v = "<unchanged>";
    ini.ReadINI(s, k, v, false);
    return v;
}
}  // namespace

TEST(MultiIni, ReadINI) {
    comune::multiINI ini;
    ini.INIFile(std::string(PARVELA_TEST_DATA) + "/common/readers.cfg");
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"model=qo_660c", "Serial", "COM_9"},        // prefix header rule: the first header, comment and all
        {"Model=QO_660C", "keys", "<unchanged>"},     // that first section has no Keys and ends at the next header
        {"Proto=MODBUS", "var_area", "DATA,INP"},
        {"Proto=MODBUS", "Empty", ""},
        {"Proto=MODBUS", "Var", "<unchanged>"},       // a key is not a prefix of a longer key: Var must not read Var_Area's value
        {"Nowhere", "A", "<unchanged>"},
        {"Constants", "B", " 0x10 "},                 // blank before "=" allowed; the value is what follows "=", as written
        {"Constants", "D", "7"},                      // empty lines inside a section are skipped
    };
    for (auto [s, k, expected] : cases) EXPECT_EQ(Read(ini, s, k), expected) << s << " " << k;
    std::string v = "x";
    ini.ReadINI("Constants", "a", v, true);  // case counts when asked
    EXPECT_EQ(v, "x");
    std::vector<std::string> sections;
    ini.Read_All_Sections(sections);
    EXPECT_EQ(sections, (std::vector<std::string>{"", "Parameters", "Model=QO_660C", "Proto=MODBUS", "Constants", "Last"}));
    std::vector<std::string> keys, values;
    ini.ReadINI_toArray("constants", keys, values);
    EXPECT_EQ(keys, (std::vector<std::string>{"", "A", ";OBJ", "B ", "C"}));
    EXPECT_EQ(values, (std::vector<std::string>{"", "5", "", " 0x10 ", "0X10"}));
    ini.ReadINI_toArray("Missing", keys, values);
    EXPECT_EQ(keys.size(), 1u);
}

TEST(MultiIni, WritersStayInsideTheirSection) {
    TempFolder f;
    const auto file = f / "w.ini";
    WriteFileBytes(file, "[A]\nx=1\n[B]\nx=2\ny=3\n\n[C]\nz=4\n");
    comune::multiINI ini;
    ini.INIFile(file.string());
    // Missing in A: inserted at A's end, with the file's own line end. A section with no blank line
    // before the next header still ends there, so B's own y is never changed by a write to A.
    ASSERT_TRUE(ini.WriteINI("a", "y", "9"));
    ASSERT_TRUE(ini.WriteINI("B", "X", "5"));  // replaced in B
    ASSERT_TRUE(ini.WriteINI("C", "z", ""));   // deleted
    ASSERT_TRUE(ini.WriteINI("Nowhere", "k", "v"));  // no section, nothing written
    EXPECT_EQ(ReadFileBytes(file), "[A]\nx=1\ny=9\n[B]\nX=5\ny=3\n\n[C]\n");
    ASSERT_TRUE(ini.WriteINI("B", "", ""));  // whole section with its closing blank line
    EXPECT_EQ(ReadFileBytes(file), "[A]\nx=1\ny=9\n[C]\n");
    ASSERT_TRUE(ini.WriteINI_fromArray("A", {"", "x", "w"}, {"", "", "7"}));
    EXPECT_EQ(ReadFileBytes(file), "[A]\ny=9\nw=7\n[C]\n");
    // A section ending at the next header takes its own lines with it: left behind, they would be
    // read as lines of the section above.
    ASSERT_TRUE(ini.WriteINI("A", "", ""));
    EXPECT_EQ(ReadFileBytes(file), "[C]\n");
}

TEST(MultiIni, KeyIsMatchedWholeWhateverComesFirst) {
    TempFolder f;
    const auto file = f / "k.cfg";
    WriteFileBytes(file, "[Model=X]\r\nKeys_Macro=F_1..F_4\r\nKeys=F_1..F_28\r\nProto_CAN=OPEN\r\nProto_0=SLAVE\r\n");
    comune::multiINI ini;
    ini.INIFile(file.string());
    EXPECT_EQ(Read(ini, "model=x", "KEYS"), "F_1..F_28");
    EXPECT_EQ(Read(ini, "Model=X", "Proto_0"), "SLAVE");
    EXPECT_EQ(Read(ini, "Model=X", "Proto_C"), "<unchanged>");
}

TEST(MultiIni, SectionDeletionAroundBlankLines) {
    TempFolder f;
    const auto file = f / "d.ini";
    comune::multiINI ini;
    ini.INIFile(file.string());
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"[A]\r\n\r\n[B]\r\nb=1\r\n", "A", "\r\n[B]\r\nb=1\r\n"},     // empty section: the header alone
        {"[A]\r\na=1\r\n\r\n[B]\r\n", "a", "[B]\r\n"},                  // its lines and the blank closing them
        {"[B]\r\nb=1\r\n[A]\r\na=1\r\n", "A", "[B]\r\nb=1\r\n"},       // the last section, to the end of the file
        {"[A]\r\n[B]\r\nb=1\r\n", "A", "[B]\r\nb=1\r\n"},
    };
    for (auto [before, section, after] : cases) {
        WriteFileBytes(file, before);
        ASSERT_TRUE(ini.WriteINI(section, "", ""));
        EXPECT_EQ(ReadFileBytes(file), after) << before;
    }
}

TEST(MultiIni, WritesThatWouldAddLinesOfTheirOwnAreRefused) {
    TempFolder f;
    const auto file = f / "r.ini";
    const std::string before = "[A]\r\nx=1\r\n\r\n[B]\r\nz=3\r\n";
    WriteFileBytes(file, before);
    comune::multiINI ini;
    ini.INIFile(file.string());
    const std::pair<const char*, const char*> cases[] = {
        {"x", "1\r\n[B]\r\nz=4"},  // a value that would open another section and set its key
        {"x", "2\n"},
        {"x\rz", "5"},              // a key with a line end
        {"[B]", "6"},               // a line that every reader takes for a header
    };
    for (auto [key, value] : cases) {
        EXPECT_FALSE(ini.WriteINI("A", key, value)) << key;
        EXPECT_FALSE(ini.WriteINI_fromArray("A", {"", "y", key}, {"", "7", value})) << key;  // none of the pairs
        EXPECT_EQ(ReadFileBytes(file), before) << key;
    }
    ASSERT_TRUE(ini.WriteINI("A", "x", "2"));
    EXPECT_EQ(ReadFileBytes(file), "[A]\r\nx=2\r\n\r\n[B]\r\nz=3\r\n");
    // Something at the path that cannot be read is no success with nothing to change.
    std::filesystem::create_directory(f / "cartella.ini");
    ini.INIFile((f / "cartella.ini").string());
    EXPECT_FALSE(ini.WriteINI("A", "x", "3"));
    EXPECT_FALSE(ini.WriteINI_fromArray("A", {"", "x"}, {"", "3"}));
    EXPECT_TRUE(std::filesystem::is_directory(f / "cartella.ini"));
}
