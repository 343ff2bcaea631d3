#include "common/IniReader.h"
#include "common/Testo.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace parvela;
using parvela::test::TempFolder;
using parvela::test::WriteFileBytes;

namespace {
const std::string kFixture = std::string(PARVELA_TEST_DATA) + "/common/readers.cfg";
}

TEST(IniReader, FindsKeysOfTheExactSectionAsWritten) {
    comune::IniReader r;
    EXPECT_EQ(r.GetValue("Parameters", "MAX_LANG", "d"), "d");  // never assigned
    r.INIFileName(kFixture);
    EXPECT_EQ(r.INIFileName(), kFixture);
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Parameters", "MAX_LANG", "8"},
        {"Model=QO_660C", "Keys", "F_1..F_28,KEY_1..KEY_10"},
        {"Model=QO_660C", "Serial", " COM_0,COM_1 "},  // not a comment nor the tail of a longer key; blanks kept
        {"Model=QO_660C", "Page_Addr", "0x7C00"},      // as written
        {"Model=QO_660C", "Leds", "LED_0..LED_7"},     // a value ending in "]" does not end the section
        {"Model=QO_660C", "Model", "<default>"},
        {"Model=QO_660C", "Baud", "<default>"},        // "Baud =" is another key
        {"Proto=MODBUS", "Empty", ""},
        {"Proto=MODBUS", "Serial", "<default>"},        // keys of other sections are not found
        {"Missing", "A", "<default>"},
        {"Last", "X", "1"},
    };
    for (auto [section, key, expected] : cases) EXPECT_EQ(r.GetValue(section, key, "<default>"), expected) << key;
    r.CloseINI();
    EXPECT_EQ(r.GetValue("Last", "X", "d"), "d");
}

TEST(IniReader, SharedReaderAndZeroDefault) {
    TempFolder f;
    WriteFileBytes(f / "a.cfg", "[S]\nK=\nL=3\n");  // LF line ends read the same
    comune::LettoreIni().INIFileName((f / "a.cfg").string());
    EXPECT_EQ(comune::LeggiValoreIni("ignored", "S", "K", "0"), "0");
    EXPECT_EQ(comune::LeggiValoreIni("ignored", "S", "K", ""), "");
    EXPECT_EQ(comune::LeggiValoreIni("ignored", "S", "L", "0"), "3");
    comune::LettoreIni().INIFileName((f / "missing.cfg").string());
    EXPECT_EQ(comune::LeggiValoreIni("ignored", "S", "L", "x"), "x");
    // Each request through the configuration entry reads the file afresh.
    EXPECT_EQ(comune::LeggiValoreConfigurazione((f / "a.cfg").string(), "S", "L", ""), "3");
    WriteFileBytes(f / "a.cfg", "[S]\r\nL=4\r\n");
    EXPECT_EQ(comune::LeggiValoreConfigurazione((f / "a.cfg").string(), "S", "L", ""), "4");
}
