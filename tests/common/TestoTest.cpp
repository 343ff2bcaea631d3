#include "common/Testo.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include "common/NumeroRicerca.h"
#include "platform/FileAtomicoInScrittura.h"
#include "support/LocaleNumerico.h"
#include "support/TempFolder.h"

using namespace parvela;

TEST(Text, ValReadsTheLeadingNumber) {
    const std::pair<const char*, double> cases[] = {
        {"", 0}, {"abc", 0}, {"  12 3x", 123}, {"-7", -7}, {"1.5e2", 150}, {"3.25", 3.25},
        {"&H1F", 31}, {"&hFFFF", 65535}, {"&HFFFFFFFF", -1}, {"&O17", 15}, {"12abc", 12}, {".5", 0.5}};
    for (auto [text, expected] : cases) EXPECT_EQ(comune::Val(text), expected) << text;
}

namespace {

// The reading as it was, whole copies and all: every text must give the same double, bit for bit.
double ValRiferimento(std::string_view s) {
    std::string t;
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') t.push_back(c);
    if (t.size() >= 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
        const int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
        std::uint64_t v = 0;
        std::size_t i = 2;
        for (; i < t.size() && i < 2 + (base == 16 ? 8 : 11); ++i) {
            const int d = comune::CifraEsadecimale(t[i]);
            if (d < 0 || d >= base) break;
            v = v * unsigned(base) + unsigned(d);
        }
        if (i == 2) return 0;
        if (v <= 0x7FFFFFFFu || v > 0xFFFFFFFFu) return double(v);
        return double(std::int64_t(v) - 0x100000000LL);
    }
    std::size_t i = 0;
    std::string numero;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) numero.push_back(t[i++]);
    bool cifre = false;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) numero.push_back(t[i++]), cifre = true;
    if (i < t.size() && t[i] == '.') {
        numero.push_back(t[i++]);
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) numero.push_back(t[i++]), cifre = true;
    }
    if (!cifre) return 0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        std::string esponente = "e";
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) esponente.push_back(t[j++]);
        const std::size_t inizio = j;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j])) && j - inizio < 4) esponente.push_back(t[j++]);
        if (j > inizio) numero += esponente;
    }
    return comune::NumeroDecimale(numero).value_or(0);
}

// The decimal digits of b^e times the factors.
std::string Potenza(unsigned b, int e, std::initializer_list<unsigned> fattori = {}) {
    std::vector<unsigned> c{1};  // base 10^4, least significant first
    auto per = [&](unsigned k) {
        std::uint64_t riporto = 0;
        for (auto& x : c) {
            const std::uint64_t v = std::uint64_t(x) * k + riporto;
            x = unsigned(v % 10000), riporto = v / 10000;
        }
        for (; riporto; riporto /= 10000) c.push_back(unsigned(riporto % 10000));
    };
    for (int i = 0; i < e; ++i) per(b);
    for (unsigned k : fattori) per(k);
    std::string t = std::to_string(c.back());
    for (size_t i = c.size() - 1; i-- > 0;) t += std::string(4 - std::to_string(c[i]).size(), '0') + std::to_string(c[i]);
    return t;
}

std::uint64_t Bit(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

}  // namespace

// Numbers far longer than a conversion takes whole, at the points where a last digit decides the
// rounding: halfway between two doubles, at the top of the range, below the least denormal.
TEST(Text, ValOfLongNumbersRoundsAsTheWholeText) {
    const std::string zeri(3000, '0');
    const std::string metaUno = "1.00000000000000011102230246251565404236316680908203125";  // 1 + 2^-53
    const std::string cifreMinimo = Potenza(5, 1075);
    const std::string metaMinimo = cifreMinimo + "e-1075";  // 2^-1075
    const std::string sopraMinimo = cifreMinimo + zeri + "1e-" + std::to_string(1075 + zeri.size() + 1);
    // DBL_MAX plus half its last place: (2^54 - 1) * 2^970.
    const std::string metaMassimo = Potenza(2, 970, {(1u << 27) - 1, (1u << 27) + 1});
    const std::string sottoMassimo = metaMassimo.substr(0, metaMassimo.size() - 1) + "1." + std::string(2000, '9');
    std::vector<std::string> casi = {
        metaUno, metaUno + zeri, metaUno + zeri + "1", metaUno.substr(0, metaUno.size() - 1) + "4" + std::string(2000, '9'),
        "0." + zeri + "1" + "e3004", "-0." + zeri + "e5", "-" + zeri + "." + zeri, "+" + zeri + "7.5" + zeri + "D-2",
        metaMinimo, sopraMinimo, "-" + sopraMinimo, "0.0" + zeri + metaMinimo, metaMinimo.substr(0, 760) + zeri + "1e-1075",
        std::string(400, '1') + zeri + "e-9999", std::string(12000, '9'), std::string(12000, '9') + "e-9999",
        "-" + std::string(10308, '1') + "e-9999", "1" + std::string(10400, '0') + "e-9999x",
        " 1 2 3 " + std::string(5000, ' ') + "4.5\t\r\n" + std::string(2000, '0') + "6 e - 1 2 3 4 5",
        "&H" + std::string(2000, ' ') + "FFFFFFFFFF", "& o" + zeri, std::string(5000, ' ') + "-" + zeri + "2",
        "." + zeri, "1" + zeri + ".", "9" + std::string(1500, '9') + "e",
        metaMassimo, metaMassimo + "." + zeri, metaMassimo + "." + zeri + "1", sottoMassimo, "-" + sottoMassimo};
    // The same numbers written with their tenth digit and on held back, to cross every cut-off.
    for (const std::string& t : {metaUno + zeri + "1", metaMinimo, metaMassimo + zeri + "1"})
        for (size_t n : {size_t(760), size_t(800), size_t(801), size_t(999), size_t(1000), size_t(1001)})
            if (n < t.size()) casi.push_back(t.substr(0, n) + "." + t.substr(n));
    for (const std::string& t : casi)
        EXPECT_EQ(Bit(comune::Val(t)), Bit(ValRiferimento(t))) << t.substr(0, 60) << "... (" << t.size() << " characters)";
    EXPECT_EQ(comune::Val(metaUno + zeri + "1"), std::nextafter(1.0, 2.0));
    EXPECT_EQ(comune::Val(metaUno + zeri), 1.0);
    EXPECT_EQ(comune::Val(sottoMassimo), std::numeric_limits<double>::max());
    EXPECT_EQ(comune::Val(metaMassimo), 0);
    EXPECT_EQ(comune::Val(metaMinimo), 0);
    EXPECT_EQ(comune::Val(sopraMinimo), std::numeric_limits<double>::denorm_min());
}

// A field of a megabyte read on every hit test: once nothing further can change the number, what
// follows is never touched (here it cannot be: the pages past the first are unreadable).
TEST(Text, ValStopsWhereTheRestCannotChangeTheNumber) {
    const size_t pagina = size_t(sysconf(_SC_PAGESIZE)), leggibili = (12000 + pagina - 1) / pagina * pagina;
    const size_t mega = 1 << 20;
    char* m = static_cast<char*>(mmap(nullptr, leggibili + mega, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(m, MAP_FAILED);
    const std::pair<std::string, double> casi[] = {{"", 0}, {" - ", 0}, {"+0 0", 0}, {"&H ", -1717986919.0}, {"&O17", 15}};
    for (const auto& [inizio, atteso] : casi) {
        std::memset(m, '9', leggibili + mega);
        std::memcpy(m, inizio.data(), inizio.size());
        ASSERT_EQ(mprotect(m + leggibili, mega, PROT_NONE), 0);
        EXPECT_EQ(comune::Val(std::string_view(m, leggibili + mega)), atteso) << inizio;
        ASSERT_EQ(mprotect(m + leggibili, mega, PROT_READ | PROT_WRITE), 0);
    }
    munmap(m, leggibili + mega);
}

// Texts drawn at random from the characters a number is made of: the same double as ever.
TEST(Text, ValOfRandomTextsIsAsEver) {
    const char alfabeto[] = "0000000001123456789.....++--eEdD &HhOo\t\nx";
    std::uint64_t stato = 12345;
    auto caso = [&](std::uint64_t n) {
        stato = stato * 6364136223846793005ull + 1442695040888963407ull;
        return (stato >> 33) % n;
    };
    for (int k = 0; k < 20000; ++k) {
        const size_t lunghezza = k % 50 == 0 ? 900 + caso(1500) : caso(40);
        std::string t;
        for (size_t i = 0; i < lunghezza; ++i) t.push_back(alfabeto[caso(sizeof alfabeto - 1)]);
        // Half of them start with a number, so that most get past the first character.
        if (k % 2) t = std::to_string(caso(100000)) + "." + t;
        ASSERT_EQ(Bit(comune::Val(t)), Bit(ValRiferimento(t))) << t;
    }
}

// Only A-Z fold: the same verdict as comparing the two lower-case copies, for every pair of bytes.
TEST(Text, EqualIgnoringCaseFoldsOnlyAsciiLetters) {
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            const std::string x{'q', char(a)}, y{'Q', char(b)};
            ASSERT_EQ(comune::UgualiSenzaMaiuscole(x, y), comune::Minuscolo(x) == comune::Minuscolo(y)) << a << " " << b;
        }
    EXPECT_TRUE(comune::UgualiSenzaMaiuscole("", ""));
    EXPECT_FALSE(comune::UgualiSenzaMaiuscole("inp_0", "INP_00"));
    EXPECT_FALSE(comune::UgualiSenzaMaiuscole(std::string_view("a\0", 2), "a"));
}

class NumeriDiTesto : public parvela::test::SottoLocale {};

using TextNumbers = NumeriDiTesto;

// The files write a point whatever the user's locale; a comma ends the number.
TEST_P(TextNumbers, ValReadsAPointUnderAnyLocale) {
    const std::pair<const char*, double> cases[] = {{"1.5", 1.5},     {"+2.5", 2.5}, {"-.25", -0.25},
                                                    {"1,5", 1},       {"7.", 7},     {"1.5D2", 150},
                                                    {"1e400", 0},     {"1e-400", 0}, {"- 3 . 5", -3.5}};
    for (auto [text, expected] : cases) EXPECT_EQ(comune::Val(text), expected) << text;
}

INSTANTIATE_TEST_SUITE_P(CommaLocales, TextNumbers, ::testing::ValuesIn(parvela::test::kLocaliVirgola));

TEST(Text, RoundingAndNarrowing) {
    EXPECT_EQ(comune::AInt16(2.5), 2);
    EXPECT_EQ(comune::AInt16(3.5), 4);
    EXPECT_EQ(comune::AInt16(-2.5), -2);
    EXPECT_EQ(comune::AInt16(40000), 32767);
    EXPECT_EQ(comune::AInt16(-40000), -32768);
    EXPECT_EQ(comune::AInt32(1e12), 2147483647);
    EXPECT_EQ(comune::AInt64(2.5), 2);
    EXPECT_EQ(comune::AInt64(1e20), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(comune::AInt64(9223372036854775808.0), std::numeric_limits<int64_t>::max());
    // The whole part: toward zero, and a number beyond the range at the limit of its sign.
    EXPECT_EQ(comune::ParteIntera(-2.7), -2);
    EXPECT_EQ(comune::ParteIntera(2.7), 2);
    EXPECT_EQ(comune::ParteIntera(-1e300), std::numeric_limits<int64_t>::min());
}

TEST(Text, HexadecimalValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"0x1F", "31"}, {"0x7C00", "31744"}, {"0x100", "256"}, {"0X10", "0X10"}, {"12", "12"},
        {"0xFFFF", "65535"}, {"0xFFFFFFFF", "4294967295"},
        {"0x10 ; note", "0x10 ; note"},  // not a number once 0x is gone: kept as written
        {"0x123456789", "0x123456789"}, {"0x", "0x"}};
    for (auto [in, out] : cases) EXPECT_EQ(comune::ValoreDaEsadecimale(in), out) << in;
    EXPECT_EQ(comune::Esadecimale(0), "0");
    EXPECT_EQ(comune::Esadecimale(31744), "7C00");
    EXPECT_EQ(comune::Esadecimale(4294967295LL), "FFFFFFFF");
    EXPECT_EQ(comune::Esadecimale(-1), "FFFFFFFF");
}

// A field keeps its width whatever the value; a zero-filled number never loses a digit.
TEST(Text, HexadecimalFieldsAndFilledNumbers) {
    struct Caso {
        std::int64_t v;
        std::size_t cifre;
        const char* campo;
        const char* riempito;
    };
    const Caso casi[] = {{0, 1, "0", "0"},           {0x1F, 4, "001F", "001F"},
                         {0xFF, 1, "F", "FF"},        {0x12345, 4, "2345", "12345"},
                         {-1, 4, "FFFF", "FFFFFFFF"}, {-2, 8, "FFFFFFFE", "FFFFFFFE"},
                         {0x123456789LL, 8, "23456789", "123456789"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(comune::Hex(c.v, c.cifre), c.campo);
        EXPECT_EQ(comune::Esadecimale(c.v, c.cifre), c.riempito);
    }
}

TEST(Text, LinesEndAtCrLfCrOrLf) {
    EXPECT_EQ(comune::DividiRighe("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(comune::DividiRighe("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(comune::DividiRighe("").empty());
}

TEST(Text, LineViewsTellAnOpenLastLine) {
    struct Caso {
        std::string_view testo;
        std::vector<std::string_view> righe;
        bool ultimaTerminata;
    };
    const Caso casi[] = {
        {"a\n\rb", {"a", "", "b"}, false},
        {"a\r", {"a"}, true},
        {"\r\n\r\n", {"", ""}, true},
        {"x\r\ny", {"x", "y"}, false},
    };
    for (const Caso& c : casi) {
        std::vector<std::string_view> viste;
        bool terminata = false;
        const comune::RigheTesto righe(c.testo);
        for (auto it = righe.begin(); it != righe.end(); ++it) {
            viste.push_back(*it);
            terminata = it.Terminata();
        }
        EXPECT_EQ(viste, c.righe) << c.testo;
        EXPECT_EQ(terminata, c.ultimaTerminata) << c.testo;
    }
}

// Long lines are searched by another path than short ones: every mix of line ends around its
// threshold reads as a byte-by-byte split does.
TEST(Text, LongLinesSplitAsShortOnesDo) {
    auto aMano = [](std::string_view t) {
        std::vector<std::pair<std::string_view, bool>> r;
        size_t a = 0;
        while (a < t.size()) {
            size_t b = a;
            while (b < t.size() && t[b] != '\n' && t[b] != '\r') ++b;
            if (b == t.size()) {
                r.push_back({t.substr(a), false});
                break;
            }
            r.push_back({t.substr(a, b - a), true});
            a = b + 1 + (t[b] == '\r' && b + 1 < t.size() && t[b + 1] == '\n');
        }
        return r;
    };
    const char* const fini[] = {"\n", "\r", "\r\n", "\n\r", "\r\r", "\n\n"};
    const size_t lunghezze[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 63, 64, 65, 66, 127, 128, 300, 5000};
    std::vector<std::string> testi;
    for (size_t n : lunghezze)
        for (const char* f : fini) {
            std::string t;
            for (size_t m : lunghezze) t += std::string(n, 'a') + f + std::string(m, 'b') + (m % 2 ? "\r" : "\n");
            testi.push_back(t);
            testi.push_back(t + std::string(n, 'c'));  // an open last line
        }
    testi.push_back(std::string(3000, 'x') + "\r" + std::string(3000, 'y') + "\r" + std::string(70, 'z') + "\n");
    for (const std::string& t : testi) {
        std::vector<std::pair<std::string_view, bool>> viste;
        const comune::RigheTesto righe(t);
        for (auto it = righe.begin(); it != righe.end(); ++it) viste.push_back({*it, it.Terminata()});
        EXPECT_EQ(viste, aMano(t)) << t.size();
    }
}

// Every length around the eight- and sixteen-byte steps, the byte at every place, once or twice, among
// neighbours that differ from it by one bit or by one in value, and high bytes.
TEST(Text, FirstOfAByteInAShortTextIsWhereFindPutsIt) {
    for (const char c : {'=', '\0', '\xBD', '\x01'}) {
        const char vicini[] = {static_cast<char>(c ^ 1), static_cast<char>(c + 1), static_cast<char>(c - 1),
                               static_cast<char>(c ^ 0x80), static_cast<char>(c ^ 0x3C), 'a'};
        for (size_t n = 0; n <= 50; ++n) {
            std::string t(n, ' ');
            for (size_t i = 0; i < n; ++i) t[i] = vicini[i % std::size(vicini)];
            // A text of a view inside a larger one: bytes past its end are not looked at as its own.
            const std::string dentro = t + c + std::string(20, c);
            EXPECT_EQ(comune::PrimoInBreve(std::string_view(dentro).substr(0, n), c), std::string_view::npos) << n;
            for (size_t i = 0; i < n; ++i) {
                std::string u = t;
                u[i] = c;
                EXPECT_EQ(comune::PrimoInBreve(u, c), i) << n << " " << i;
                for (size_t j = i + 1; j < n; j += 3) {
                    u[j] = c;
                    EXPECT_EQ(comune::PrimoInBreve(u, c), std::string_view(u).find(c)) << n << " " << i << " " << j;
                }
            }
        }
    }
}

TEST(Text, AtomicWriteKeepsPermissionsAndSaysWhyItFailed) {
    parvela::test::TempFolder home;
    const auto file = home / "f.txt";
    parvela::test::WriteFileBytes(file, "old");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::string errore;
    ASSERT_TRUE(platform::ScriviFileAtomico(file, "new", &errore)) << errore;
    EXPECT_EQ(parvela::test::ReadFileBytes(file), "new");
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()), std::filesystem::directory_iterator{}), 1);

    EXPECT_FALSE(platform::ScriviFileAtomico(home / "missing" / "f.txt", "x", &errore));
    EXPECT_EQ(errore, (home / "missing" / "f.txt").string() + ": cannot create a new file beside it: " +
                          std::strerror(ENOENT));
    EXPECT_FALSE(platform::ScriviFileAtomico(home.path(), "x", &errore));
    EXPECT_NE(errore.find("is a folder"), std::string::npos) << errore;
    parvela::platform::FileAtomicoInScrittura pieces(home / "missing" / "f.txt");
    EXPECT_FALSE(pieces.Aperto());
    EXPECT_EQ(pieces.Errore(), (home / "missing" / "f.txt").string() + ": cannot create a new file beside it: " +
                                   std::strerror(ENOENT));
    EXPECT_FALSE(pieces.Scrivi("x"));
    EXPECT_FALSE(pieces.Conferma());
}

// Work files and tool outputs skip some disk syncs, never the whole-file replacement: each mode, in
// one step or two, leaves the new bytes, the old permissions and no temporary file behind.
TEST(Text, AtomicWriteReplacesWholeInEverySyncMode) {
    for (const parvela::platform::Sincronia modo :
         {parvela::platform::Sincronia::Completa, parvela::platform::Sincronia::SoloDati, parvela::platform::Sincronia::Nessuna}) {
        SCOPED_TRACE(static_cast<int>(modo));
        parvela::test::TempFolder home;
        const auto file = home / "f.txt";
        parvela::test::WriteFileBytes(file, "old");
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        std::string errore;
        ASSERT_TRUE(ScriviFileAtomico(file, "new", &errore, modo)) << errore;
        EXPECT_EQ(parvela::test::ReadFileBytes(file), "new");
        const auto tmp = parvela::platform::CreaFileTemporaneo(file, &errore);
        ASSERT_FALSE(tmp.empty()) << errore;
        parvela::test::WriteFileBytes(tmp, "newer");
        ASSERT_TRUE(parvela::platform::ConfermaFileAtomico(tmp, file, &errore, modo)) << errore;
        EXPECT_EQ(parvela::test::ReadFileBytes(file), "newer");
        // Piece by piece on one open file, past the step at which the disk is handed what is written;
        // dropped unconfirmed, nothing changes.
        const std::string piece(700 * 1024, 'p');
        {
            parvela::platform::FileAtomicoInScrittura dropped(file, modo);
            ASSERT_TRUE(dropped.Aperto()) << dropped.Errore();
            ASSERT_TRUE(dropped.Scrivi(piece));
        }
        EXPECT_EQ(parvela::test::ReadFileBytes(file), "newer");
        parvela::platform::FileAtomicoInScrittura pieces(file, modo);
        ASSERT_TRUE(pieces.Aperto()) << pieces.Errore();
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(pieces.Scrivi(piece));
        ASSERT_TRUE(pieces.Scrivi("end"));
        ASSERT_TRUE(pieces.Conferma()) << pieces.Errore();
        EXPECT_EQ(parvela::test::ReadFileBytes(file), piece + piece + piece + "end");
        EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()), std::filesystem::directory_iterator{}),
                  1);
        // The old file is replaced, never written into: another name for it keeps its bytes.
        std::filesystem::create_hard_link(file, home / "second-name");
        ASSERT_TRUE(ScriviFileAtomico(file, "last", &errore, modo)) << errore;
        EXPECT_EQ(parvela::test::ReadFileBytes(file), "last");
        EXPECT_EQ(parvela::test::ReadFileBytes(home / "second-name"), piece + piece + piece + "end");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()), std::filesystem::directory_iterator{}),
                  2);
    }
}

// A file nobody may write is not replaced behind its owner's back: the rule is the file's own write
// bits, so that it holds for the administrator too.
TEST(Text, AtomicWriteRefusesAReadOnlyFile) {
    namespace fs = std::filesystem;
    parvela::test::TempFolder home;
    const auto file = home / "p.vrl";
    parvela::test::WriteFileBytes(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::string errore;
    EXPECT_FALSE(platform::ScriviFileAtomico(file, "new", &errore));
    EXPECT_EQ(errore, file.string() + " is read-only");
    EXPECT_EQ(parvela::test::ReadFileBytes(file), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(home.path()), fs::directory_iterator{}), 1);
    // A write bit for someone else is enough only for them.
    fs::permissions(file, fs::perms::group_write, fs::perm_options::add);
    EXPECT_EQ(platform::ScriviFileAtomico(file, "new", &errore), ::geteuid() == 0) << errore;
}

// A save through symbolic links replaces the file they lead to and keeps the links.
TEST(Text, AtomicWriteGoesThroughLinks) {
    namespace fs = std::filesystem;
    parvela::test::TempFolder home;
    fs::create_directories(home / "real");
    fs::create_directories(home / "links");
    parvela::test::WriteFileBytes(home / "real" / "p.vrl", "old");
    fs::permissions(home / "real" / "p.vrl", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("../real/p.vrl", home / "links" / "relative.vrl");
    fs::create_symlink(home / "links" / "relative.vrl", home / "chain.vrl");
    std::string errore;
    for (const char* via : {"links/relative.vrl", "chain.vrl"}) {
        ASSERT_TRUE(platform::ScriviFileAtomico(home / via, via, &errore)) << errore;
        EXPECT_TRUE(fs::is_symlink(home / via)) << via;
        EXPECT_EQ(parvela::test::ReadFileBytes(home / "real" / "p.vrl"), via);
    }
    EXPECT_EQ(fs::status(home / "real" / "p.vrl").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(std::distance(fs::directory_iterator(home / "real"), fs::directory_iterator{}), 1);
    // A link to a file not there yet creates it; a loop of links is refused.
    fs::create_symlink("new.vrl", home / "real" / "pending.vrl");
    ASSERT_TRUE(platform::ScriviFileAtomico(home / "real" / "pending.vrl", "x", &errore)) << errore;
    EXPECT_EQ(parvela::test::ReadFileBytes(home / "real" / "new.vrl"), "x");
    fs::create_symlink("b", home / "a");
    fs::create_symlink("a", home / "b");
    EXPECT_FALSE(platform::ScriviFileAtomico(home / "a", "x", &errore));
    EXPECT_TRUE(fs::is_symlink(home / "a"));
}

TEST(Text, StrictWholeNumbers) {
    const std::pair<std::string_view, std::optional<std::int64_t>> casi[] = {
        {" 42 ", 42},
        {"+7", 7},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"+-5", std::nullopt},
        {"1.0", std::nullopt},
        {"\t3", std::nullopt},
        {"-", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& [testo, atteso] : casi) EXPECT_EQ(comune::InteroDecimale(testo), atteso) << testo;
}

TEST(Text, TheSearchNumberTakesFiveDigitsUpTo65535) {
    const std::pair<const char*, const char*> filtro[] = {
        {"12", "12"}, {"1a2", "12"}, {"-5", "5"}, {"1.5", "15"}, {" 7", "7"}, {"99999", "65535"},
        {"65535", "65535"}, {"123456", "12345"}, {"", ""}, {"00001", "00001"}};
    for (const auto& [dentro, fuori] : filtro) EXPECT_EQ(comune::FiltraTestoRicerca(dentro), fuori) << dentro;
    EXPECT_EQ(comune::CompletaTestoRicerca(""), "00");
    EXPECT_EQ(comune::CompletaTestoRicerca("5"), "05");
    EXPECT_EQ(comune::CompletaTestoRicerca("123"), "123");
}

// A section's header is a whole line as the line readers cut them: after a CR, an LF or a CR LF, and
// ending at one or at the end; the first such line counts.
TEST(Text, SectionStartIsTheFirstWholeHeaderLine) {
    const std::pair<std::string_view, std::size_t> cases[] = {
        {"[A]\nx=1", 0},
        {"x=1\r\n[A]\r\ny=2", 5},
        {"x\r[A]", 2},
        {"x [A]\n[A]", 6},          // not at a line's start
        {"[A] \n[AB]\n[A]\n", 10},  // a longer line, or another section, is not the header
        {"[A]x\n", 5},
        {";[A]\n[B]\n", 9},
        {"[A\n", 3},
        {"", 0},
    };
    for (const auto& [testo, atteso] : cases) {
        const std::size_t trovato = comune::InizioSezione(testo, "A");
        EXPECT_EQ(trovato, std::min(atteso, testo.size())) << testo;
        if (trovato < testo.size()) EXPECT_EQ(testo.substr(trovato, 3), "[A]") << testo;
    }
}
