// The tests' whole-file reader gives back every byte as written, across the blocks it reads in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace parvela::test {
namespace {

// Every byte value, the line ends and NULs among them, repeated to `n` bytes.
std::string TuttiIByte(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return s;
}

TEST(FileBytes, ReadBackWholeOnEitherSideOfABlock) {
    TempFolder cartella;
    for (size_t n : {size_t{0}, size_t{1}, size_t{65535}, size_t{65536}, size_t{65537}, size_t{3 * 65536 + 11}}) {
        SCOPED_TRACE(n);
        const std::string scritto = TuttiIByte(n);
        WriteFileBytes(cartella / "f.bin", scritto);
        const std::string letto = ReadFileBytes(cartella / "f.bin");
        ASSERT_EQ(letto.size(), n);
        EXPECT_TRUE(letto == scritto);
    }
}

TEST(FileBytes, WhatCannotBeReadIsEmpty) {
    TempFolder cartella;
    EXPECT_EQ(ReadFileBytes(cartella / "nessuno.bin"), "");
    std::filesystem::create_directory(cartella / "cartella");
    EXPECT_EQ(ReadFileBytes(cartella / "cartella"), "");
}

}  // namespace
}  // namespace parvela::test
