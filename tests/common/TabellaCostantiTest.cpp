/*
 * Checks the table of constants kept in the shared state: how it is filled from a configuration
 * file and how names and values are looked up in it. The loading tests read files, while the
 * lookup tests assign rows directly to the shared table. Order matters throughout, since a row
 * whose name starts with ";" opens a group that lasts until the next such row. The lookups then
 * run over the whole table, inside one group, or through an index built from the table.
 */
#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "platform/MessageSink.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace parvela;
using parvela::test::TempFolder;
using parvela::test::WriteFileBytes;

namespace {
struct CostantiTest : ::testing::Test {
    // The table outlives a test, so it is reset here, which also happens when an ASSERT leaves the
    // body early.
    void TearDown() override { comune::ResetComune(); }
};
}  // namespace

using ConstantsTest = CostantiTest;

TEST_F(ConstantsTest, LoadsTheSectionInFileOrder) {
    comune::CaricaValoriCostanti(std::string(PARVELA_TEST_DATA) + "/common/readers.cfg");
    const auto& t = comune::Comune().TabellaCostanti;
    // A wrong count stops the test here, so the loop below cannot index past the six expected
    // pairs.
    ASSERT_EQ(t.size(), 6u);
    // "0X10" stays as written, while a lower-case 0x value becomes decimal, as the next test
    // shows.
    const std::pair<const char*, const char*> expected[] = {
        {"", ""}, {"A", "5"}, {";OBJ", ""}, {"B ", "16"}, {"C", "0X10"}, {"D", "7"}};
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].Nome, expected[i].first) << i;
        EXPECT_EQ(t[i].Valore, expected[i].second) << i;
    }
}

TEST_F(ConstantsTest, LastSectionRunsToTheEndAndBadLinesAreSkipped) {
    TempFolder f;
    // Lone CRs end the lines and the last one has no end at all. Three rows remain: the blank
    // first one, X and Y.
    WriteFileBytes(f / "c.cfg", "[Constants]\rNOEQUALS\rX=0x1F\r[Constants]\rY=2");
    comune::CaricaValoriCostanti(f / "c.cfg");
    ASSERT_EQ(comune::Comune().TabellaCostanti.size(), 3u);
    EXPECT_EQ(comune::Comune().TabellaCostanti[1].Valore, "31");
    EXPECT_EQ(comune::Comune().TabellaCostanti[2].Nome, "Y");
}

TEST_F(ConstantsTest, EmptyOrMissingFileGivesMessageAndEmptyTable) {
    TempFolder f;
    WriteFileBytes(f / "empty.cfg", "");
    platform::RecordingMessageSink sink;
    // A row from before the load, to show that a failed load drops old constants and leaves just
    // the blank row.
    comune::Comune().TabellaCostanti.push_back({"old", "1"});
    comune::CaricaValoriCostanti(f / "empty.cfg");
    comune::CaricaValoriCostanti(f / "missing.cfg");
    EXPECT_EQ(sink.Numeri(), (std::vector<int>{512, 512}));
    EXPECT_EQ(sink.messaggi[0].stile, platform::Stile::Critical);
    EXPECT_EQ(comune::Comune().TabellaCostanti.size(), 1u);
    EXPECT_EQ(comune::CostanteVestrel("old", 4), "0000");
    EXPECT_EQ(comune::CostanteVestrelDaValore("1", "X"), "");
}

TEST_F(ConstantsTest, LookupsByNameAndByValueInGroup) {
    auto& t = comune::Comune().TabellaCostanti;
    t = {{"", ""}, {"A", "5"}, {";OBJ", "9"}, {"LINE", "1"}, {"RECT", "2"}, {";PROTO", ""}, {"MODBUS", "2"},
         {"LONG", "123456"}, {"B ", "7"}};
    // The code is fitted to the width asked for: "5" is filled to "0005", and "123456" is cut to
    // its first four characters.
    EXPECT_EQ(comune::CostanteVestrel("A", 4), "0005");
    EXPECT_EQ(comune::CostanteVestrel("LONG", 4), "1234");
    EXPECT_EQ(comune::CostanteVestrel("a", 3), "000");  // letter case counts
    EXPECT_EQ(comune::CostanteVestrel("B", 2), "00");   // the trailing blank is part of the name
    EXPECT_EQ(comune::CostanteVestrel("", 4), "");
    EXPECT_EQ(comune::CostanteVestrelDaValore("2", "OBJ"), "RECT");
    EXPECT_EQ(comune::CostanteVestrelDaValore("9", "OBJ"), ";OBJ");  // the head belongs to its group
    EXPECT_EQ(comune::CostanteVestrelDaValore("2", "PROTO"), "MODBUS");
    EXPECT_EQ(comune::CostanteVestrelDaValore("5", "OBJ"), "");      // before the group
    EXPECT_EQ(comune::CostanteVestrelDaValore("", "OBJ"), "");
}

// A name looked up inside its group: the same name before the group, or in the next one, is not it;
// a group headed twice is walked again.
TEST_F(ConstantsTest, LookupByNameInGroup) {
    auto& t = comune::Comune().TabellaCostanti;
    // STR can be reached only through the second ;form, and LONG lies between the two, outside the
    // group.
    t = {{"", ""}, {"INT", "5"}, {";form", ""}, {"WORD", "0"}, {"INT", "16"}, {";wide", ""}, {"BYTE", "0"},
         {"LONG", "2"}, {";form", ""}, {"STR", "1234"}};
    EXPECT_EQ(comune::CostanteVestrelNelGruppo("INT", "form", 3), "016");
    EXPECT_EQ(comune::CostanteVestrel("INT", 3), "005");
    EXPECT_EQ(comune::CostanteVestrelNelGruppo("STR", "form", 3), "123");
    // A miss inside a group is nullopt, not zeros, so it can be told from a real code.
    EXPECT_EQ(comune::CostanteVestrelNelGruppo("LONG", "form", 3), std::nullopt);
    EXPECT_EQ(comune::CostanteVestrelNelGruppo("INT", "wide", 1), std::nullopt);
    EXPECT_EQ(comune::CostanteVestrelNelGruppo("LONG", "wide", 1), "2");
    EXPECT_EQ(comune::CostanteVestrelNelGruppo("", "form", 3), "");
    // Its group's code, else the whole table's.
    EXPECT_EQ(comune::CostanteVestrelDiGruppo("INT", "form", 3), "016");
    // LONG is not in form, so the whole table supplies "2", filled to "002".
    EXPECT_EQ(comune::CostanteVestrelDiGruppo("LONG", "form", 3), "002");
    EXPECT_EQ(comune::CostanteVestrelDiGruppo("MISSING", "form", 3), "000");
}

// The shared index answers as the walks of the table do, and follows the table once it changes.
TEST_F(ConstantsTest, IndexAnswersAsTheTableAndFollowsItsChanges) {
    auto& t = comune::Comune().TabellaCostanti;
    t = {{"", ""}, {"A", "5"}, {";OBJ", "9"}, {"LINE", "1"}, {"RECT", "2"}, {"BOX", "2"}, {";PROTO", ""}, {"MODBUS", "2"},
         {"A", "6"}, {";OBJ", ""}, {"ARC", "3"}};
    const auto indice = comune::IndiceCostantiVestrel();
    for (const char* gruppo : {"OBJ", "PROTO", "NONE", ""})
        for (const char* valore : {"1", "2", "3", "5", "6", "9", "7", ""})
            EXPECT_EQ(indice->DaValore(valore, gruppo), comune::CostanteVestrelDaValore(valore, gruppo)) << gruppo << " " << valore;
    ASSERT_NE(indice->PerNome("A"), nullptr);
    EXPECT_EQ(indice->PerNome("A")->Valore, "5");  // the first of the name
    EXPECT_EQ(indice->PerNome("a"), nullptr);
    EXPECT_EQ(comune::IndiceCostantiVestrel(), indice) << "the unchanged table's index is shared";
    // Edited in place, with the row count unchanged and no reload: the next request must still
    // notice it.
    t[4].Nome = "SQUARE";
    const auto nuovo = comune::IndiceCostantiVestrel();
    EXPECT_EQ(nuovo->DaValore("2", "OBJ"), "SQUARE");
    EXPECT_EQ(indice->DaValore("2", "OBJ"), "RECT") << "an index held keeps what it was built from";
}
