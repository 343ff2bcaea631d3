/*
 * Checks both directions of the instruction list: RigheListaIstruzioni splits raw lines into
 * upper-case pairs, and TestoListaIstruzioni joins those pairs into the text to save. Saving does
 * not restore the input, since letter case and the " - " of a network header are lost.
 */
#include <gtest/gtest.h>

#include "ladder/ListaIstruzioni.h"

namespace parvela::ladder::test {
namespace {

using Coppia = std::pair<std::string, std::string>;

TEST(InstructionList, LinesSplitAndSaveAsTheWindowShowsThem) {
    const std::vector<std::string> lista{";;;;;; Net_0000 - Pump start",
                                         ";;;;;; Net_0001 - ",
                                         ";;;  first comment",
                                         ";;;",
                                         "    ld        inp.01",
                                         "    OUT       OUT.00 ;;; coil",
                                         ";; X LD INP.02",
                                         "    END",
                                         ""};
    const auto righe = RigheListaIstruzioni(lista);
    ASSERT_EQ(righe.size(), 8u);  // the final empty entry is not shown
    EXPECT_EQ(righe[0], Coppia(";;;;;; NET_0000", "PUMP START"));
    EXPECT_EQ(righe[1], Coppia(";;;;;; NET_0001", ""));
    EXPECT_EQ(righe[2], Coppia(";;;", "FIRST COMMENT"));
    EXPECT_EQ(righe[3], Coppia(";;;", ""));
    EXPECT_EQ(righe[4], Coppia("LD", "INP.01"));
    EXPECT_EQ(righe[5], Coppia("OUT", "OUT.00 ;;; COIL"));
    EXPECT_EQ(righe[6], Coppia(";;", "X LD INP.02"));
    EXPECT_EQ(righe[7], Coppia("END", ""));
    // Instructions get a tab and a mnemonic padded to ten columns, so LD is followed by eight
    // spaces and END by seven; lines starting with semicolons get no tab and a single space.
    EXPECT_EQ(TestoListaIstruzioni(righe),
              ";;;;;; NET_0000 PUMP START\r\n;;;;;; NET_0001 \r\n;;; FIRST COMMENT\r\n;;; \r\n"
              "\tLD        INP.01\r\n\tOUT       OUT.00 ;;; COIL\r\n;; X LD INP.02\r\n\tEND       \r\n");
    EXPECT_TRUE(RigheListaIstruzioni({""}).empty());
}

}  // namespace
}  // namespace parvela::ladder::test
