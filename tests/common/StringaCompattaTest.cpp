#include "common/StringaCompatta.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <stdexcept>
#include <utility>

using parvela::comune::StringaCompatta;

namespace {

// The same text as a std::string, byte for byte, with its NUL after it.
void ComeStringa(const StringaCompatta& c, const std::string& s, const std::string& dove) {
    ASSERT_EQ(c.size(), s.size()) << dove;
    ASSERT_EQ(c.empty(), s.empty()) << dove;
    ASSERT_EQ(std::string(c.data(), c.size()), s) << dove;
    ASSERT_EQ(c.c_str()[c.size()], '\0') << dove;
    ASSERT_EQ(static_cast<std::string>(c), s) << dove;
    ASSERT_TRUE(c == s) << dove;
}

}  // namespace

// Random edits applied to a compact text and to a std::string side by side, across the 15 bytes held
// in place and back, with NULs inside and with sources that lie in the text itself.
TEST(CompactText, EditsMatchAStdString) {
    std::mt19937 caso(20261219);
    auto testo = [&](size_t n) {
        std::string t(n, '\0');
        for (char& c : t) c = static_cast<char>(caso() % 4 == 0 ? '\0' : 'a' + caso() % 26);
        return t;
    };
    const size_t lunghezze[] = {0, 1, 7, 14, 15, 16, 17, 31, 64, 300};
    StringaCompatta c;
    std::string s;
    for (int passo = 0; passo < 4000; ++passo) {
        const size_t n = lunghezze[caso() % std::size(lunghezze)];
        const std::string t = testo(n);
        const std::string dove = "step " + std::to_string(passo);
        switch (caso() % 11) {
            case 0: c = t, s = t; break;
            case 1: c += std::string_view(t), s += t; break;
            case 2: c.push_back('x'), s.push_back('x'); break;
            case 3:
                if (!s.empty()) c.pop_back(), s.pop_back();
                break;
            case 4: c.resize(n, 'r'), s.resize(n, 'r'); break;
            case 5: c.clear(), s.clear(); break;
            case 6: {  // from a piece of itself
                const size_t da = s.empty() ? 0 : caso() % s.size();
                const std::string pezzo = s.substr(da);
                c = std::string_view(c).substr(da), s = pezzo;
                break;
            }
            case 7: c += std::string_view(c), s += std::string(s); break;
            case 8: {
                StringaCompatta copia(c);
                ComeStringa(copia, s, dove + " copy");
                StringaCompatta mossa(std::move(copia));
                c = std::move(mossa);
                break;
            }
            case 9: c.assign(n, 'z'), s.assign(n, 'z'); break;
            default: c = t.c_str(), s = t.c_str(); break;
        }
        ComeStringa(c, s, dove);
    }
}

TEST(CompactText, ComparesJoinsAndSearchesAsAStdString) {
    const char* const testi[] = {"", "0", "16777215", "Testo 400.60 L8", "Testo 400.60 L88", "IMAGE", "TEXT"};
    for (const char* a : testi)
        for (const char* b : testi) {
            const StringaCompatta ca(a), cb(b);
            const std::string sa(a), sb(b);
            EXPECT_EQ(ca == cb, sa == sb) << a << " " << b;
            EXPECT_EQ(ca == b, sa == b) << a << " " << b;
            EXPECT_EQ(sb == ca, sb == sa) << a << " " << b;
            EXPECT_EQ(ca < cb, sa < sb) << a << " " << b;
            EXPECT_EQ(ca < sb, sa < sb) << a << " " << b;
            EXPECT_EQ(ca + cb, sa + sb);
            EXPECT_EQ(ca + b, sa + b);
            EXPECT_EQ(sa + cb, sa + sb);
            EXPECT_EQ(ca.find(b), sa.find(b)) << a << " " << b;
        }
    const StringaCompatta c("Testo 400.60 L88");
    EXPECT_EQ(c.substr(6, 3), "400");
    EXPECT_EQ(c.substr(16), "");
    EXPECT_THROW((void)c.substr(17), std::out_of_range);
    std::ostringstream o;
    o << c << StringaCompatta("!");
    EXPECT_EQ(o.str(), "Testo 400.60 L88!");
    // A choice between a compact text and a std::string is a std::string.
    const bool primo = true;
    EXPECT_EQ(primo ? c : std::string("x"), "Testo 400.60 L88");
}

// Held in 16 bytes, half a std::string: what the graphic objects of a large project gain.
static_assert(sizeof(StringaCompatta) == 16);
