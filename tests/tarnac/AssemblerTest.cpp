// The output is real assembler: every compiled output goes through the GNU H8/300 assembler, and a
// program using every instruction is linked into S-records that srec_cat reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

#include "Driver.h"
#include "Source.h"
#include "Support.h"
#include "support/TempFolder.h"

using namespace tarnac;
using parvela::test::ReadFileBytes;
using parvela::test::TempFolder;
using parvela::test::WriteFileBytes;

namespace {

const std::filesystem::path kData = std::filesystem::path(PARVELA_TEST_DATA) / "tarnac";

// Runs a shell command in folder; returns its exit status and sets output to what it printed.
int shell(const std::filesystem::path& folder, const std::string& command, std::string& output) {
    const std::filesystem::path log = folder / "command.log";
    const std::string line = "cd '" + folder.string() + "' && " + command + " > '" + log.string() + "' 2>&1";
    int status = std::system(line.c_str());
    output = ReadFileBytes(log);
    return status;
}

// Assembles the text as name.asm in folder; expects no diagnostics at all.
void expectAssembles(const TempFolder& folder, const std::string& name, const std::string& assembly) {
    WriteFileBytes(folder / (name + ".asm"), assembly);
    std::string output;
    int status = shell(folder.path(), "h8300-hms-as -o " + name + ".o " + name + ".asm", output);
    EXPECT_EQ(status, 0) << name << "\n" << output;
    EXPECT_EQ(output, "") << name;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(TarnacAssembler, EveryExampleOutputAssembles) {
    TempFolder dir;
    WriteFileBytes(dir / "plc_equ.asm", ReadFileBytes(kData / "plc_equ.asm"));
    int n = 0;
    for (const auto& c : tarnac::test::codeCases())
        expectAssembles(dir, "case" + std::to_string(n++), compileText(c.source + "\nend").assembly);
    expectAssembles(dir, "string", compileText("mov #\"abc\" data_5\n#mov #\"\" data_1\nend").assembly);
    expectAssembles(dir, "stack", compileText("ld inp_1\nld inp_2\nld inp_3\nand_ld\nor_ld\nout out_1\nend").assembly);
    expectAssembles(dir, "shift", compileText("lshift #200 data_1\nend").assembly);
}

TEST(TarnacAssembler, ProgramWithEveryInstructionLinksToSRecords) {
    const std::string source = ReadFileBytes(kData / "every_opcode.plc");
    ASSERT_FALSE(source.empty());

    // The fixture must hold every mnemonic, written both ways (end, sbr and endsbr in the variant below).
    std::set<std::string> plain, hashed;
    std::istringstream lines(source);
    for (std::string line; std::getline(lines, line);) {
        if (!isCodeLine(line)) continue;
        std::string m = splitTokens(line, TokenMode::Standard)[0];
        (m[0] == '#' ? hashed : plain).insert(m[0] == '#' ? m.substr(1) : m);
    }
    hashed.insert({"end", "sbr", "endsbr"});
    for (const Opcode& op : standardInstructionSet().opcodes) {
        EXPECT_TRUE(plain.count(std::string(op.mnemonic))) << op.mnemonic;
        EXPECT_TRUE(hashed.count(std::string(op.mnemonic))) << "#" << op.mnemonic;
    }

    std::string variant = replaceAll(source, "    end\r\n", "    #end\r\n");
    variant = replaceAll(variant, "    sbr ", "    #sbr ");
    variant = replaceAll(variant, "    endsbr", "    #endsbr");
    ASSERT_NE(variant, source);

    int n = 0;
    for (const std::string& program : {source, variant}) {
        TempFolder dir;
        WriteFileBytes(dir / "plc_equ.asm", ReadFileBytes(kData / "plc_equ.asm"));
        WriteFileBytes(dir / "stub.lnk", ReadFileBytes(kData / "stub.lnk"));
        CompileResult r = compileText(program);
        ASSERT_EQ(r.result, kOk) << "line " << r.lines << ": " << r.sourceCopy;
        const std::string name = "plc" + std::to_string(n++);
        expectAssembles(dir, name, r.assembly);

        std::string output;
        EXPECT_EQ(shell(dir.path(), "h8300-hms-ld -m h8300s -T stub.lnk --oformat srec -o " + name + ".s20 " + name + ".o",
                        output), 0)
            << output;
        EXPECT_EQ(output, "");
        EXPECT_EQ(shell(dir.path(), "srec_cat " + name + ".s20 -motorola -o " + name + ".bin -binary", output), 0) << output;
        EXPECT_EQ(output, "");
        // the code starts with the jump to the initialisation subroutine (jsr @aa:24)
        const std::string image = ReadFileBytes(dir / (name + ".bin"));
        ASSERT_GT(image.size(), 0x1000u + 2000);
        EXPECT_EQ(static_cast<unsigned char>(image[0x1000]), 0x5E);
    }
}
