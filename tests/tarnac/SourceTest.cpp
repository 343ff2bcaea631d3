// Reading source lines, symbols, the code-line test and tokens.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "Driver.h"
#include "Source.h"
#include "Support.h"

using namespace tarnac;

namespace {

std::vector<std::pair<std::string, bool>> readWith(LineReader& reader) {
    std::vector<std::pair<std::string, bool>> lines;
    std::string line = "left over";
    bool more = true;
    while (more) {
        more = reader.read(line);
        lines.emplace_back(line, more);
    }
    return lines;
}

// The lines of a text; a stream and the same bytes in memory must read alike.
std::vector<std::pair<std::string, bool>> readAll(const std::string& text) {
    std::istringstream in(text);
    LineReader fromStream(in);
    LineReader inMemory{std::string_view(text)};
    const auto lines = readWith(fromStream);
    EXPECT_EQ(readWith(inMemory), lines) << text;
    return lines;
}

}  // namespace

TEST(TarnacSource, LinesAreTextModeLowerCasedAndCut) {
    using L = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(readAll(""), (L{{"", false}}));
    EXPECT_EQ(readAll("A\r\nB\n"), (L{{"a", true}, {"b", true}, {"", false}}));
    // A lone CR ends a line too, so a CR-only file is read line by line, not as one line.
    EXPECT_EQ(readAll("LD\tINP_1\rX"), (L{{"ld inp_1", true}, {"x", false}}));
    EXPECT_EQ(readAll("A\r\rB\r\n"), (L{{"a", true}, {"", true}, {"b", true}, {"", false}}));
    EXPECT_EQ(readAll("A\r"), (L{{"a", true}, {"", false}}));
    EXPECT_EQ(readAll("\xC4Z"), (L{{"\xC4z", false}}));                // only A-Z change
    std::string longLine(100, 'q');
    EXPECT_EQ(readAll(longLine + "\nend"), (L{{std::string(78, 'q'), true}, {"end", false}}));
    EXPECT_EQ(readAll(longLine + "\r\n\tX"), (L{{std::string(78, 'q'), true}, {" x", false}}));
}

// Bytes in memory are folded several at a time: every byte value, at every place of such a run,
// and runs broken by line ends anywhere, read as the stream reads them one by one.
TEST(TarnacSource, EveryByteReadsAlikeAtEveryPlaceOfALine) {
    std::string text;
    for (int c = 0; c < 256; ++c)
        for (int at = 0; at < 9; ++at) text += std::string(at, 'M') + static_cast<char>(c) + "Az\t@[`{Z\x80\xC1\xDA_\n";
    readAll(text);
    std::mt19937 rng(7);
    const std::string some = "aZ\t \r\n\x7F\x80\xC1\xDA@[`{09#;";
    std::string mixed(50000, '\0');
    for (char& c : mixed) c = rng() % 4 == 0 ? static_cast<char>(rng()) : some[rng() % some.size()];
    readAll(mixed);
}

TEST(TarnacSource, SymbolsLongestFirstAndFirstDefinitionWins) {
    SymbolTable t;
    t.define("inp_1=pump");
    t.define("inp_2=pump_2");
    t.define("inp_9=pump");          // duplicate name: ignored
    t.define("no equals sign");      // defines nothing
    t.define("x=");                  // an empty name would match every line
    EXPECT_EQ(t.count(), 2);
    std::string line = "ld pump_2 pump";
    t.substitute(line);
    EXPECT_EQ(line, "ld inp_2 inp_1");

    SymbolTable same;
    same.define("aa=abc");
    same.define("bb=abc");  // not added: same name
    same.define("cc=xyz");
    same.define("dd=ab");
    std::string l2 = "abc xyz ab";
    same.substitute(l2);
    EXPECT_EQ(l2, "aa cc dd");

    SymbolTable inside;
    inside.define("inp_3=start");
    std::string l3 = "ld restart start";
    inside.substitute(l3);
    EXPECT_EQ(l3, "ld reinp_3 start");  // plain text match, first occurrence only

    SymbolTable chain;  // a value may hold a shorter name that a later entry replaces
    chain.define("a_b=long_name");
    chain.define("data_7=a");
    std::string l4 = "mov long_name";
    chain.substitute(l4);
    EXPECT_EQ(l4, "mov data_7_b");

    SymbolTable growing;
    growing.define("0123456789abcdefghij=x");  // both texts cut to 15 characters
    std::string l5 = std::string(77, ' ') + "x";
    growing.substitute(l5);
    EXPECT_EQ(l5, std::string(77, ' ') + "01");
}

TEST(TarnacSource, SymbolTableHoldsAtMost999) {
    SymbolTable t;
    for (int i = 0; i < 1200; ++i) t.define("v=name" + std::to_string(i));
    EXPECT_EQ(t.count(), SymbolTable::kCapacity);
    EXPECT_TRUE(t.full());
}

TEST(TarnacSource, CodeLinesAndTokens) {
    EXPECT_TRUE(isCodeLine("ld inp_1"));
    EXPECT_TRUE(isCodeLine("   ; comment"));
    EXPECT_FALSE(isCodeLine("; comment"));
    EXPECT_FALSE(isCodeLine("#a=b"));
    EXPECT_FALSE(isCodeLine("   12 + 3"));
    EXPECT_FALSE(isCodeLine(""));

    Tokens t = splitTokens("  #mov #\"ab\" *data_1,x-y z w v", TokenMode::Standard);
    EXPECT_EQ(t, (Tokens{"#mov", "#\"ab\"", "*data_1", "x", "y", "z"}));
    Tokens c = splitTokens("c_call f(x) ; \"q\"", TokenMode::CCall);
    EXPECT_EQ(c, (Tokens{"c_call", "f(x)", "q", "", "", ""}));
    Tokens cut = splitTokens("lbl " + std::string(30, 'k'), TokenMode::Standard);
    EXPECT_EQ(cut[1], std::string(23, 'k'));
    // Tokens split into again keep none of the longer line before.
    splitTokens("end", TokenMode::Standard, t);
    EXPECT_EQ(t, (Tokens{"end", "", "", "", "", ""}));
}

TEST(TarnacSource, NumbersReadLikeTheStandardConversion) {
    EXPECT_EQ(decimalValue("12ab"), 12);
    EXPECT_EQ(decimalValue("-7"), -7);
    EXPECT_EQ(decimalValue("x1"), 0);
    EXPECT_EQ(decimalValue("99999999999999999999"), 2147483647);
    EXPECT_EQ(allDigitsValue("#1x2"), 12);
    EXPECT_EQ(allDigitsValue("#"), 0);
    EXPECT_EQ(allDigitsValue("#99999999999999999999"), 2147483647);
}

TEST(TarnacSource, SymbolsFromFileAndSourceLines) {
    const std::string sym = "inp_3=start\nout_1=lamp\nignored=last";  // a last line without line end is ignored
    EXPECT_EQ(tarnac::test::bodyLines(compileText("ld start\nout last", &sym).assembly).size(), 3u);
    EXPECT_EQ(compileText("ld start\nout last", &sym).result, kInvalidOperand);
    CompileResult r = compileText("ld start\nout lamp\nend", &sym);
    EXPECT_EQ(r.result, kOk);
    EXPECT_EQ(r.lines, 3);

    // symbol lines are not counted, cut at the first blank and apply from there on
    CompileResult s = compileText("#inp_1=pump ; the pump\n#inp_2=pump_2\n; note\nld pump_2\nout pump\nend");
    EXPECT_EQ(s.result, kInvalidOperand);  // "out inp_1": inp is no output area
    EXPECT_EQ(s.lines, 2);
    EXPECT_EQ(s.sourceCopy, "out inp_1");

    std::string full;
    for (int i = 0; i < 999; ++i) full += "v=n" + std::to_string(i) + "\n";
    EXPECT_EQ(compileText("end", &full).result, kTooManySymbols);
    std::string nearly;
    for (int i = 0; i < 998; ++i) nearly += "v=n" + std::to_string(i) + "\n";
    CompileResult atLine = compileText("ld inp_1\n#x=extra\nend", &nearly);
    EXPECT_EQ(atLine.result, kTooManySymbols);
    EXPECT_EQ(atLine.lines, 1);
    EXPECT_EQ(atLine.sourceCopy, "#x=x");  // the new symbol already applies to its own line
}

// A line longer than is kept, or grown past it by its symbols, loses its end: where that cuts a
// word ahead of the comment, the word would read as another ("data_123" as "data_12").
TEST(TarnacSource, AWordCutByTheLinesEndIsRefused) {
    auto cuts = [](const std::string& text) {
        std::istringstream in(text);
        LineReader fromStream(in);
        LineReader inMemory{std::string_view(text)};
        std::vector<bool> a, b;
        std::string line;
        for (bool more = true; more;) a.push_back((more = fromStream.read(line), fromStream.cutInWord()));
        for (bool more = true; more;) b.push_back((more = inMemory.read(line), inMemory.cutInWord()));
        EXPECT_EQ(a, b) << text;
        return a;
    };
    const std::string pad(60, ' ');
    EXPECT_EQ(cuts(pad + "mov data_1 data_123\nmov data_1 data_123"), (std::vector<bool>{true, false}));
    EXPECT_EQ(cuts(pad + "mov data_1 DATA_123"), std::vector<bool>{true});   // capitals are letters too
    EXPECT_EQ(cuts(pad + "mov data_1 data_1 x"), std::vector<bool>{false});  // the cut at a blank
    EXPECT_EQ(cuts(pad + "mov d;comment text"), std::vector<bool>{false});   // the cut in the comment

    const std::string line = pad + "mov data_1 data_123\nend";
    CompileResult r = compileText(line);
    EXPECT_EQ(r.result, kInvalidOperand);
    EXPECT_EQ(r.lines, 1);
    EXPECT_EQ(compileText(std::string(40, ' ') + "mov data_1 data_2 ; a long comment that the cut takes\nend").result, kOk);
    // grown by a symbol: "q" becomes "data_1234" and the line's 79 characters end in "data_12"
    const std::string sym = "data_1234=q\n";
    const std::string grown(62, ' ');
    EXPECT_EQ(compileText(grown + "mov data_1 q\nend", &sym).result, kInvalidOperand);
    EXPECT_EQ(compileText(std::string(50, ' ') + "mov q data_1 ; the comment's end goes\nend", &sym).result, kOk);
}
