#pragma once
#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace parvela::test {

// The locales that write a decimal comma, as QApplication installs the user's; scripts/install-deps.sh
// generates them.
inline const char* const kLocaliVirgola[] = {"it_IT.UTF-8", "de_DE.UTF-8", "pl_PL.UTF-8"};

// A test fixture that runs each case under one of those locales and puts back the one before in
// TearDown. A locale that cannot be set fails the test rather than skipping it: without the locale
// the test would pass without checking anything.
class SottoLocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        prima_ = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr)
            << "locale " << GetParam() << " is not installed (scripts/install-deps.sh generates it)";
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << GetParam();
    }
    void TearDown() override { std::setlocale(LC_ALL, prima_.c_str()); }

private:
    std::string prima_;
};

}  // namespace parvela::test
