#include "common/TabellaStringhe.h"

#include <gtest/gtest.h>

using parvela::comune::TestoTabella;

TEST(StringTable, EachLanguageAtItsBase) {
    EXPECT_EQ(TestoTabella(512), "File non Valido!");
    EXPECT_EQ(TestoTabella(10512), "File not found!");
    EXPECT_FALSE(TestoTabella(20512).empty());
    EXPECT_TRUE(TestoTabella(30512).empty());  // German has no texts
    EXPECT_TRUE(TestoTabella(-1).empty());
}

// Texts that messages quote word for word (a dangling ladder connection, a wrong loader reply).
TEST(StringTable, QuotedMessageTexts) {
    EXPECT_EQ(TestoTabella(515), " non valido ! Errore nella Riga : ");
    EXPECT_EQ(TestoTabella(10515), " isn't correct ! Error in the Row : ");
    EXPECT_EQ(TestoTabella(792), "Errore ricezione \"DATA\"!");
    EXPECT_EQ(TestoTabella(10792), "Error receiving \"DATA\"!");
}
