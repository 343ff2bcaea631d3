#include "common/TabellaStringhe.h"

#include <gtest/gtest.h>

using parvela::TestoTabella;

TEST(TabellaStringhe, EachLanguageAtItsBase) {
    EXPECT_EQ(TestoTabella(512), "File non Valido!");
    EXPECT_EQ(TestoTabella(10512), "File not found!");
    EXPECT_FALSE(TestoTabella(20512).empty());
    EXPECT_TRUE(TestoTabella(30512).empty());  // German has no texts
    EXPECT_TRUE(TestoTabella(-1).empty());
}
