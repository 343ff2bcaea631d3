// Generated code: the group of every instruction form, the logic stack, labels and the file layout.
#include <gtest/gtest.h>

#include <sstream>

#include "Compiler.h"
#include "Driver.h"
#include "Support.h"

using namespace tarnac;
using tarnac::test::codeOf;
using tarnac::test::resultOf;

TEST(TarnacCode, EveryInstructionFormGivesItsLines) {
    for (const auto& c : tarnac::test::codeCases()) EXPECT_EQ(codeOf(c.source), c.lines) << c.source;
}

TEST(TarnacCode, OperandFaultsAndOtherErrorsEndTheRun) {
    struct Case {
        const char* source;
        int result;
        int line;
    };
    const Case cases[] = {
        {"ld #5", kInvalidOperand, 1},
        {"ld immed_1", kInvalidOperand, 1},
        {"and frz_3", kInvalidOperand, 1},
        {"set inp_3", kInvalidOperand, 1},
        {"ld inp10", kInvalidOperand, 1},
        {"ld abcdefghijklmnopqrstuvwxyz_1", kInvalidOperand, 1},
        {"mov data_-12 data_3", kInvalidOperand, 1},  // '-' inside a word splits it: "12" is no area operand
        // an operand's number is all that follows its '_' (each of these read as another element)
        {"set out_l", kInvalidOperand, 1},
        {"mov data_ data_1", kInvalidOperand, 1},
        {"ld inp_1x", kInvalidOperand, 1},
        {"tim 5 data_4a", kInvalidOperand, 1},
        {"cnt 3 #5 inp_7_1", kInvalidOperand, 1},
        {"#out_1=motor\nout motor_fast", kInvalidOperand, 1},  // "out_1_fast": motor_fast is no symbol
        {"mov data_5", kInvalidOperand, 1},
        {"cmp data_1", kInvalidOperand, 1},
        {"cmpz #3", kInvalidOperand, 1},
        {"eadd data_1 data_2 *data_3", kInvalidOperand, 1},
        {"btw #1 #2 #3", kInvalidOperand, 1},
        {"add #\"ab\" data_1", kInvalidOperand, 1},          // strings only for mov
        {"mov #\"abcdefghijklmnop\" data_1", kInvalidOperand, 1},  // 16 characters
        {"mov #\"abc data_1", kInvalidOperand, 1},            // no closing quote
        {"mov #\"abc\" *data_1", kInvalidOperand, 1},        // no code writes a text through a pointer
        {"mov #\"ab\" data_20126", kInvalidOperand, 1},      // its terminator past the buffer's 128 bytes
        {"lrot data_1 data_2", kInvalidOperand, 1},           // no routine for a counted rotation
        {"movb #1 data_2 3", kInvalidOperand, 1},
        {"movb data_1 #2 3", kInvalidOperand, 1},
        {"fifo #1 data_2", kInvalidOperand, 1},
        {"rd_adc data_1 data_2", kInvalidOperand, 1},
        {"atow #1 data_2", kInvalidOperand, 1},
        {"tim 5", kInvalidOperand, 1},
        {"cnt 3 #50", kInvalidOperand, 1},
        {"cnt 3 #50 data_7", kInvalidOperand, 1},  // a word is no counting input
        {"movind data_1 data_2 3 4", kInvalidOperand, 1},
        {"movind data_1 timer_2 data_3 4", kInvalidOperand, 1},   // data words only
        {"indmov data_1 data_2 *data_3 4", kInvalidOperand, 1},
        {"call_cmp 5 3 motor", kInvalidOperand, 1},
        // a timer's or counter's preset and call_cmp's word are written by the area's own name,
        // which names no words but data's and enco's ("@timer", "@inp" and "@cnt" are no symbols)
        {"tim 5 timer_3", kInvalidOperand, 1},
        {"tim 5 inp_3", kInvalidOperand, 1},
        {"cnt 3 counter_1 inp_7", kInvalidOperand, 1},
        {"cnt 3 blink_2 inp_7", kInvalidOperand, 1},
        {"call_cmp timer_1 3 motor", kInvalidOperand, 1},
        {"call_cmp allarm_1 3 motor", kInvalidOperand, 1},
        {"\n\n    ldd inp_1", kInvalidOpcode, 3},
        {"   ; check motor", kInvalidOpcode, 1},  // indented: a code line
        {"   ; out out_1\nend", kInvalidOpcode, 1},  // and one commented out is not compiled
        {"ld inp_1\nout out_1\n\t;end\nend", kInvalidOpcode, 3},
        {"ld inp_1\n#out out_1\nend", kInvalidOpcode, 1},  // '#' in column 1 makes a symbol line: it was dropped
        {"#end", kInvalidOpcode, 0},
        {"    # ld inp_1", kInvalidOpcode, 1},    // a lone '#' is no mnemonic
        {"or_ld", kPopWithNoPush, 1},
        {"ld inp_1\nld inp_2\nout out_1\nor_ld", kWrongStackSequence, 4},
        {"sbr x\n", kWrongSbrSequence, 2},
        // told at the line that breaks the sequence: each of these assembled into a return through
        // a register's value (an end or a subroutine inside another, an endsbr that closes none)
        {"sbr x\nend\n", kWrongSbrSequence, 2},
        {"endsbr\nend\n", kWrongSbrSequence, 1},
        {"end\nsbr a\nsbr b\nendsbr\nendsbr", kWrongSbrSequence, 3},
        {"sbr a\nend\nendsbr", kWrongSbrSequence, 2},
        {"end\nendsbr\nsbr b", kWrongSbrSequence, 2},
        {"end\nsbr a\nendsbr\nendsbr\nsbr b\nendsbr", kWrongSbrSequence, 4},
        {"end\nsbr a\nendsbr\nsbr b\n    #ld inp_1\nendsbr\nsbr user_int\nendsbr", kOk, 8},
        {"end\nend\nsbr x\nendsbr", kWrongEndNumber, 4},
        {"ld inp_1", kWrongEndNumber, 1},
        {"", kWrongEndNumber, 1},
        // a label defined twice, or one the compiler writes itself, only the assembler refused
        {"lbl a\nlbl a\nend", kInvalidOperand, 2},
        {"sbr x\nendsbr\nlbl x\nend", kInvalidOperand, 3},
        {"lbl skip_0000\nend", kInvalidOperand, 1},
        {"#lbl btw_00012\nend", kInvalidOpcode, 0},
        {"    #lbl btw_00012\nend", kInvalidOperand, 1},
        {"sbr _initialize\nendsbr\nend", kInvalidOperand, 1},
        {"lbl skip_1\nlbl call_motor\nend", kOk, 3},
        // or one the generated code calls or addresses: the code would call or address the label
        {"sbr pop\nendsbr\nend", kInvalidOperand, 1},
        {"lbl plc_timer\nend", kInvalidOperand, 1},
        {"lbl ind_write\nend", kInvalidOperand, 1},
        {"lbl data\nend", kInvalidOperand, 1},
        {"lbl inputs_r\nend", kInvalidOperand, 1},
        {"lbl blink_f\nend", kInvalidOperand, 1},
        {"lbl tx_buf_2\nend", kInvalidOperand, 1},
        {"lbl popcorn\nlbl data_ok\nend", kOk, 3},
        // a jump to no label of the program, only the linker refused: told at the jump's line
        {"ld inp_1\njmp nowhere\nend\n", kInvalidOperand, 2},
        {"lbl there\njnz back\njmp_not there\nend", kInvalidOperand, 2},
        {"jmp ahead\nlbl back\n    #jnz back\nlbl ahead\nend\nsbr s\nlbl t\njmp_not t\nendsbr", kOk, 9},
        // a jump between the cycle's code and a subroutine's: seven registers saved, five restored
        // (or the other way), and the return went through a saved register's value
        {"ld inp_1\njmp inside\nend\nsbr s\nlbl inside\nendsbr", kInvalidOperand, 2},
        {"lbl back\nend\nsbr s\njnz back\nendsbr", kInvalidOperand, 4},
        {"jmp_not s\nend\nsbr s\nendsbr", kInvalidOperand, 1},
        {"end\nsbr a\n    #jmp b_tail\nendsbr\nsbr b\nlbl b_tail\nendsbr", kOk, 7},  // one subroutine into another
        {"jmp far\nlbl near\nend\nlbl far\n    #jmp near", kOk, 5},  // code after the end, which only jumps reach
        {"jmp nowhere\nend\nend", kWrongEndNumber, 3},
    };
    for (const Case& c : cases) {
        CompileResult r = compileText(c.source);
        EXPECT_EQ(r.result, c.result) << c.source;
        EXPECT_EQ(r.lines, c.line) << c.source;
    }
}

// A NUL byte is no text, wherever it stands or comes from: the line is refused, shown up to the
// byte, and the byte never reaches the output.
TEST(TarnacCode, NulBytesAreRefused) {
    using namespace std::string_literals;
    struct Case {
        std::string source;
        std::string symbols;
        int line;
        std::string shown;
    };
    const Case cases[] = {
        {"ld inp_1\n    ld\0 inp_2\nout out_1\nend"s, "", 2, "    ld"},
        {"end\n    ld inp_1 ; a\0b"s, "", 2, "    ld inp_1 ; a"},
        {"; note\0\nend"s, "", 0, "; note"},
        {"#inp_1=st\0art\nend"s, "", 0, "#inp_1=st"},
        {"ld start\nend"s, "in\0p_1=start\r\n"s, 1, "ld in"},
    };
    for (const Case& c : cases) {
        CompileResult r = compileText(c.source, c.symbols.empty() ? nullptr : &c.symbols);
        EXPECT_EQ(r.result, kInvalidOperand) << c.shown;
        EXPECT_EQ(r.lines, c.line) << c.shown;
        EXPECT_EQ(r.sourceCopy, c.shown);
        EXPECT_EQ(r.assembly.find('\0'), std::string::npos) << c.shown;
    }
}

// A value past what its field holds is refused at its line, never cut or wrapped into another
// value the assembler would take without a word.
TEST(TarnacCode, ValuesPastTheirFieldAreRefused) {
    const char* const sources[] = {
        "mov #256 data_21003",               // a byte of a serial buffer
        "mov #65536 data_1",                 // word registers
        "cmp #65536 data_1",
        "cmp data_1 #65536",
        "btw #1 #65536 data_3",
        "wtoa #65536 data_1",
        "rd_adc #65536 data_1",
        "fillb data_1 #65536 4",
        "tim 5 #70000",
        "lmov #4294967296 data_1",           // long registers
        "lediv #99999999999999999999 data_1 data_2",
        "bset 16 data_5",                    // a bit of another word
        "band 256 data_5",
        "tim 256 #100",                      // another timer or counter
        "cnt 256 #5 inp_1",
        "lshift #256 data_1",                // shift counts
        "lshiftb data_1 256",
        "movb data_1 data_2 65536",          // counts, sizes and numbers that go to a word register
        "movb data_1 data_65536 2",
        "movind data_1 data_2 data_3 65536",
        "indmov data_1 data_2 data_3 65536",
        "lshiftb data_32768 2",              // byte offsets of words that go to a word register
        "rshiftb data_40000 2",
        "movind data_32768 data_2 data_3 4",
        "indmov data_32768 data_2 data_3 4",
        "call_cmp data_1 65536 motor",
        "tim_res 65536",
        // negative numbers are the words the ladder writes for hexadecimal 8000 to FFFF, no more
        "mov #-32769 data_1",
        "lshiftb data_1 -1",                 // 65535 bytes
        "bset -1 data_1",
        "tim -1 #5",
        // word numbers whose address wraps the 16 MB address space onto another word
        "mov data_99999999999 data_1",
        "inc data_8388608",
        "add data_1 data_2147483647",
        "bset 3 data_3000000000",
        "tim 1 data_8388608",
        "call_cmp data_8388608 1 motor",
        "movind data_1 data_2 data_8388608 4",
        "ld inp_99999999999",
    };
    for (const char* source : sources) {
        CompileResult r = compileText(std::string("end\n") + source);
        EXPECT_EQ(r.result, kInvalidOperand) << source;
        EXPECT_EQ(r.lines, 2) << source;
    }
    // a '-' in a comment is no number
    EXPECT_EQ(codeOf("mov data_1 data_2 ; -1"), codeOf("mov data_1 data_2"));
    // a refused load leaves no push of its own before the tail
    CompileResult load = compileText("ld inp_1\nbld 16 data_1");
    EXPECT_EQ(load.result, kInvalidOperand);
    EXPECT_EQ(load.assembly.find("@push"), std::string::npos);
}

// A bit's address takes a byte offset of 0 to 255: bit 2048 of an area would be its bit 0. Every
// bit area, by every instruction that addresses a bit, at its last bit, one past and far past.
TEST(TarnacCode, BitsPastTheBitAreaAreRefused) {
    struct Form {
        const char* instruction;
        std::vector<const char*> areas;
    };
    const Form forms[] = {
        {"ld", {"inp", "out", "tim", "cnt", "flag", "sys", "key", "led", "frz"}},
        {"out", {"out", "flag", "sys", "led", "blink", "frz"}},
        {"and_not", {"inp", "out", "tim", "cnt", "flag", "sys", "led", "blink", "key", "frs"}},
        {"toggle", {"out", "flag", "sys", "led", "blink", "frz"}},
        {"rise", {"inp", "out", "flag", "key"}},
        {"cnt 3 #50", {"inp", "flag"}},
    };
    for (const Form& form : forms)
        for (const char* area : form.areas) {
            const std::string operand = std::string(form.instruction) + " " + area + "_";
            SCOPED_TRACE(operand);
            const CompileResult last = compileText(operand + "2047\nend");
            EXPECT_EQ(last.result, kOk);
            EXPECT_NE(last.assembly.find("+255,er1"), std::string::npos);
            for (const char* past : {"2048", "99999999999"}) {
                const CompileResult r = compileText(operand + past + "\nend");
                EXPECT_EQ(r.result, kInvalidOperand) << past;
                EXPECT_EQ(r.lines, 1) << past;
            }
        }
    // refused before the load it would be pushes the logic stack
    const CompileResult load = compileText("ld inp_1\nld inp_2048");
    EXPECT_EQ(load.result, kInvalidOperand);
    EXPECT_EQ(load.assembly.find("@push"), std::string::npos);
    // A word's bits are not a bit area's: a word of data past 2047 is still one word.
    EXPECT_EQ(resultOf("bset 3 data_4095\nend"), kOk);
    EXPECT_EQ(resultOf("inc data_4095\nend"), kOk);
}

// The ladder writes a hexadecimal constant of 8000 to FFFF as its 16-bit word in two's complement
// ("#FFFF" as "#-1"): each is that word, where '-' split the number off and "-1" read as 1.
TEST(TarnacCode, NegativeNumbersAreTheLaddersHexadecimalWords) {
    const std::pair<const char*, const char*> sames[] = {
        {"mov #-1 data_1", "mov #65535 data_1"},
        {"mov #-12 data_3", "mov #65524 data_3"},
        {"mov #-32768 data_3", "mov #32768 data_3"},
        {"lmov #-1 data_1", "lmov #65535 data_1"},
        {"tim 5 #-1", "tim 5 #65535"},
        {"call_cmp data_1 -1 motor", "call_cmp data_1 65535 motor"},
        {"movb data_1 data_2 -1", "movb data_1 data_2 65535"},
        {"fillb data_1 #-256 #4", "fillb data_1 #65280 #4"},
        {"andw #-16 data_2", "andw #65520 data_2"},
    };
    for (const auto& [negative, word] : sames) {
        CompileResult r = compileText(std::string(negative) + "\nend");
        EXPECT_EQ(r.result, kOk) << negative;
        EXPECT_EQ(codeOf(negative), codeOf(word)) << negative;
    }
}

// An immediate is '#' and a number: a word after the '#' (a symbol never defined, or misspelt)
// read as 0 and the instruction loaded, compared or shifted by that.
TEST(TarnacCode, AnImmediateIsAHashAndANumber) {
    const char* const sources[] = {
        "mov #speed data_1", "mov # data_1",        "mov #-x data_1",       "lmov #limit data_1",
        "cmp #max data_1",   "btw #low #10 data_3", "btw #1 #high data_3",  "eadd #k data_1 data_2",
        "lshift #n data_1",  "fillb data_1 #fill 4", "rd_adc #ch data_1",   "wtoa #v data_1",
    };
    for (const char* source : sources) EXPECT_EQ(resultOf(source), kInvalidOperand) << source;
    // a defined symbol gives its number; digits after a number's first stay as written
    const std::string symbols = "100=speed\n";
    EXPECT_EQ(compileText("mov #speed data_1\nend", &symbols).result, kOk);
    EXPECT_EQ(compileText("mov #speedd data_1\nend", &symbols).result, kOk);  // "#100d": 100
    EXPECT_EQ(codeOf(" #mov #1x2 data_3"), codeOf(" #mov #12 data_3"));
}

// Only mov, movb, fillb and fifo (one of its two) have code that follows a pointer; elsewhere a '*' would be dropped
// and the pointer word itself read or overwritten.
TEST(TarnacCode, IndirectOperandsOnlyWhereTheCodeFollowsThem) {
    const char* const sources[] = {
        "call_cmp *data_1 3 x", "ld *inp_1",          "set *out_1",           "add *data_1 data_2",   "add data_1 *data_2",
        "lmov *data_1 data_2", "eadd data_1 *data_2 data_3", "cmp data_1 *data_2", "cmpz *data_1",
        "btw *data_1 data_2 data_3", "inc *data_1",   "lshift #1 *data_1",    "lshiftb *data_1 2",
        "bset 3 *data_1",     "atow *data_1 data_2",  "tim 5 *data_1",        "cnt 3 #5 *inp_1",
        "fifo *data_1 *data_2",  // each fifo routine follows one pointer
    };
    for (const char* source : sources) EXPECT_EQ(resultOf(source), kInvalidOperand) << source;
}

// A bit number, count or number written as a constant is that number, not 0.
TEST(TarnacCode, PlainNumbersReadTheSameWithAHash) {
    const std::pair<const char*, const char*> pairs[] = {
        {"bset #3 data_10", "bset 3 data_10"},
        {"movb data_1 data_2 #10", "movb data_1 data_2 10"},
        {"lshiftb data_3 #4", "lshiftb data_3 4"},
        {"tim #5 #100", "tim 5 #100"},
        {"cnt #3 #50 inp_7", "cnt 3 #50 inp_7"},
        {"movind data_1 data_2 data_3 #4", "movind data_1 data_2 data_3 4"},
        {"call_cmp data_4 #3 motor", "call_cmp data_4 3 motor"},
        {"tim_res #4", "tim_res 4"},
    };
    for (const auto& [hashed, plain] : pairs) EXPECT_EQ(codeOf(hashed), codeOf(plain)) << hashed;
    EXPECT_EQ(resultOf("bset #16 data_1"), kInvalidOperand);
    // a missing number, or a word in its place, is none (it read as 0)
    const char* const notNumbers[] = {"tim_res",       "tim_res tim_01",        "movb data_1 data_2", "fillb data_1 #0 x",
                                      "lshiftb data_1", "movind data_1 data_2 data_3", "call_cmp data_4 x motor",
                                      "bset x data_1", "tim x #100",            "cnt # #5 inp_1",
                                      // digits alone: a symbol that replaced the start of a longer
                                      // name ("#5=motor", then "motor_2") would give 52
                                      "#5=motor\ntim motor_2 #100", "bset 1x data_1", "movb data_1 data_2 1_0",
                                      "call_cmp data_1 3a x", "tim_res 4_1"};
    for (const char* source : notNumbers) EXPECT_EQ(resultOf(source), kInvalidOperand) << source;
}

// A number in place of a label assembles into a jump or call to that absolute address, and a
// numbered "lbl" into a local label nothing reaches.
TEST(TarnacCode, LabelsAreNames) {
    const char* const sources[] = {"lbl 100", "jmp 100", " #call 5", "jmp_not 2", "jnz 8", "c_call 3",
                                   "sbr 12", "call_cmp data_1 3 100", "call", "lbl"};
    for (const char* source : sources) EXPECT_EQ(resultOf(source), kInvalidOperand) << source;
    EXPECT_EQ(codeOf("lbl _l100\n #jmp l100"), (std::vector<std::string>{"_l100:", "\tjmp\t@l100:16"}));
    // a '*' makes an expression ("jmp @a*2" goes to twice a's address) and a register's name a jump
    // through that register ("jsr @sp" into the stack); '#' and '"' make no name at all
    const char* const notNames[] = {"jmp a*2",  "call x_1*2", "lbl a#b",   "sbr a\"b",     "call sp",  "sbr sp",
                                    "jmp fp",   "call er1",   " #jmp er7", "jnz r0",       "lbl r3l",  "call e5",
                                    "c_call er6", "c_call sp(x)", "call_cmp data_1 3 er1", "call ccr"};
    for (const char* source : notNames) EXPECT_EQ(resultOf(source), kInvalidOperand) << source;
    // names that only look like registers are names, and a C function keeps its parentheses
    EXPECT_EQ(codeOf(" #call er8\n #call spd\n #call r1_on\n #c_call f(x)"),
              (std::vector<std::string>{"\tjsr\t@er8:16", "\tjsr\t@spd:16", "\tjsr\t@r1_on:16", "\tmov.w\tr0,r6", "\tjsr\t@f(x)"}));
    // a label longer than a token keeps would be cut into another one; a long word of the comment is none
    EXPECT_EQ(resultOf("call motor_start_sequence_step_2"), kInvalidOperand);
    EXPECT_EQ(codeOf(" #call motor_start_seq_2 ; motor_start_sequence_step_2"), (std::vector<std::string>{"\tjsr\t@motor_start_seq_2:16"}));
}

TEST(TarnacCode, SeventeenLoadsOverflowTheLogicStack) {
    std::string source;
    for (int i = 0; i < 17; ++i) source += "ld inp_" + std::to_string(i) + "\n";
    CompileResult r = compileText(source);
    EXPECT_EQ(r.result, kStackTooDeep);
    EXPECT_EQ(r.lines, 17);
}

TEST(TarnacCode, PushLineTakesTheSeparatorAndPopBalancesIt) {
    CompileResult r = compileText("ld inp_1\nld inp_2\nor_ld\nout out_1\nend");
    EXPECT_EQ(r.result, kOk);
    EXPECT_NE(r.assembly.find("\tbst.b\t#0,r0l\r\n\r\n\tjsr\t@push\r\n\tmov.l\t#inputs,er1 "), std::string::npos);
    EXPECT_NE(r.assembly.find("\r\n\r\n\tjsr\t@pop" + std::string(15, ' ') + "\t;OR_LD\r\n\tor.b\tr6l,r0l\r\n"), std::string::npos);
    // set is not a logic instruction, so the next load starts afresh
    EXPECT_EQ(compileText("ld inp_1\nset out_2\nld inp_3\nout out_1\nend").assembly.find("@push"), std::string::npos);
    // a load after a non-logic instruction with the stack still in use pushes again
    EXPECT_EQ(codeOf("ld inp_1\nld inp_2\nset out_1\nld inp_3")[12], "\tjsr\t@push");
}

TEST(TarnacCode, LabelNumbersStayUnique) {
    // an unconditional instruction takes no skip number
    EXPECT_EQ(codeOf(" #mov data_1 data_2\nmov data_3 data_4")[3], "\tbeq\tskip_0000:16");
    std::vector<std::string> two = codeOf(" #andx data_1 data_2\n #orx data_1 data_2\nset out_1");
    ASSERT_EQ(two.size(), 19u);
    EXPECT_EQ(two[6], "andx_0000:");
    EXPECT_EQ(two[13], "andx_0001:");
    EXPECT_EQ(two[15], "\tbeq\tskip_0002:16");
    std::vector<std::string> calls = codeOf(" #call_cmp data_1 1 a\ncall_cmp data_1 2 b\nbtw data_1 data_2 data_3\n #btw data_1 data_2 data_3");
    ASSERT_GE(calls.size(), 12u);
    EXPECT_EQ(calls[4], "call_0000:");
    EXPECT_EQ(calls[11], "call_0001:");
    EXPECT_EQ(calls.back(), "btw_0001:");
}

TEST(TarnacCode, StringMoveWritesEveryByteAndTheTerminator) {
    CompileResult r = compileText("mov #\"abc\" data_5\nend");
    const std::string expected =
        "\r\n\tbtst.b\t#0,r0l          \t;MOV #\"ABC\" DATA_5\r\n\tbeq\tskip_0000:16\r\n"
        "\r\n\tmov.b\t#0x61,r6l\r\n\tmov.b\tr6l,@data+10\r\n\tmov.b\t#0x62,r6l\r\n\tmov.b\tr6l,@data+11"
        "\r\n\tmov.b\t#0x63,r6l\r\n\tmov.b\tr6l,@data+12\r\n\tmov.b\t#0x00,r6l\r\n\tmov.b\tr6l,@data+13"
        "\r\n\r\nskip_0000:              \t;MOV #\"ABC\" DATA_5\r\n";
    EXPECT_NE(r.assembly.find(expected), std::string::npos) << r.assembly;
    EXPECT_EQ(r.result, kOk);
    // its skip code with the comment is cut at 78 characters like every other line
    const std::string comment = " ; " + std::string(60, 'x');
    r = compileText("mov #\"abc\" data_5" + comment + "\nend");
    const std::string first = "\tbtst.b\t#0,r0l          \t;MOV #\"ABC\" DATA_5" + comment;
    EXPECT_NE(r.assembly.find("\r\n" + first.substr(0, 78) + "\r\n\tbeq\tskip_0000:16\r\n\r\n"), std::string::npos) << r.assembly;
}

TEST(TarnacCode, LongShiftCountsAreNotCut) {
    std::vector<std::string> lines = codeOf("lshift #40 data_1");
    EXPECT_EQ(lines.size(), 2u + 1 + 40 + 1 + 1);
    EXPECT_EQ(lines[lines.size() - 2], "\tmov.w\tr6,@data+2");
}

TEST(TarnacCode, SourceCommentIsPaddedAndUpperCasedUpToTheSemicolon) {
    CompileResult r = compileText("    ld inp_10 ; Motor on\n\tend");
    EXPECT_NE(r.assembly.find("\r\n\tmov.l\t#inputs+1,er1    \t;    LD INP_10 ; motor on\r\n"), std::string::npos);
    EXPECT_NE(r.assembly.find("\r\n\tpop.l\ter6              \t; END\r\n"), std::string::npos);
    // a long first line keeps its whole text and the line is cut at 78 characters
    CompileResult lbl = compileText("lbl long_label_name_here ; " + std::string(60, 'x') + "\nend");
    std::size_t at = lbl.assembly.find("\nlong_label_name_here:");
    ASSERT_NE(at, std::string::npos);
    std::string line = lbl.assembly.substr(at + 1, lbl.assembly.find('\r', at) - at - 1);
    EXPECT_EQ(line, "long_label_name_here:   \t;LBL LONG_LABEL_NAME_HERE ; " + std::string(25, 'x'));
}

TEST(TarnacCode, EndAddsPaddingOnlyInShortPrograms) {
    auto longs = [](const std::string& a) {
        int n = 0;
        for (std::size_t p = a.find(".long"); p != std::string::npos; p = a.find(".long", p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(longs(compileText(std::string(11, '\n') + "end").assembly), 4);
    EXPECT_EQ(longs(compileText(std::string(119, '\n') + "end").assembly), 0);
}

TEST(TarnacCode, TailSuppliesUserIntOnlyWhenMissing) {
    CompileResult without = compileText("end\nsbr initialize\nendsbr");
    EXPECT_TRUE(without.assembly.ends_with("\r\n\r\nuser_int:\r\n\trts\r\n\r\n\t.end\r\n"));
    CompileResult with = compileText("end\nsbr USER_INT\nendsbr");
    EXPECT_EQ(with.assembly.find("\nuser_int:\r\n\trts"), std::string::npos);
    EXPECT_TRUE(with.assembly.ends_with("\trts\r\n\r\n\t.end\r\n"));
}

TEST(TarnacCode, ErrorKeepsTheCodeBeforeItFollowedByTheTail) {
    CompileResult r = compileText("ld inp_1\nout out_1\nset out_2\nres out_3\nbogus\nend");
    EXPECT_EQ(r.result, kInvalidOpcode);
    EXPECT_EQ(r.lines, 5);
    EXPECT_EQ(r.sourceCopy, "bogus");
    EXPECT_NE(r.assembly.find("bclr.b"), std::string::npos);
    EXPECT_TRUE(r.assembly.ends_with("\t.end\r\n"));
}

TEST(TarnacCode, TableFaultsAreReportedNotFollowed) {
    // A changed instruction set reaches the errors the standard tables cannot produce.
    InstructionSet set = standardInstructionSet();
    set.opcodes.push_back({200, 23, "future"});
    set.opcodes.push_back({201, 0, "orphan"});
    EXPECT_EQ(compileText("future data_1", nullptr, set).result, kFindOperError);
    EXPECT_EQ(compileText("orphan inp_1", nullptr, set).result, kInvalidOpcode);

    std::ostringstream sink;
    AsmWriter writer(sink);
    Instruction ins;
    set.templates.push_back({200, {"\tnop"}});
    Compiler withTemplate(set, writer);
    Opcode future{200, 23, "future"};
    ins.opcode = &future;
    EXPECT_EQ(withTemplate.emitInstruction(ins), kAssemblerError);
}

TEST(TarnacCode, StandardTablesAreComplete) {
    const InstructionSet& set = standardInstructionSet();
    EXPECT_EQ(set.opcodes.size(), 98u);
    EXPECT_EQ(set.templates.size(), 101u);
    for (int id = 1; id <= 101; ++id) EXPECT_NE(set.findTemplate(id), nullptr) << id;
    for (const Opcode& op : set.opcodes) {
        const CodeTemplate* t = set.findTemplate(op.id);
        ASSERT_NE(t, nullptr) << op.mnemonic;
        for (std::string_view line : t->lines) EXPECT_LE(line.size(), 19u) << op.mnemonic;
    }
}

// Lines go into the output in a few fixed-size moves that overlap: every length up to the longest
// line, at every offset of the source, moves exactly its bytes and nothing past them.
TEST(TarnacCode, ShortCopiesMoveExactlyTheirBytes) {
    std::string source(160, '\0');
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>('!' + i % 90);
    for (std::size_t from = 0; from < 16; ++from) {
        for (std::size_t n = 0; n + from <= 140; ++n) {
            std::string to(160, '.');
            copyShort(to.data() + 3, source.data() + from, n);
            EXPECT_EQ(to, std::string(3, '.') + source.substr(from, n) + std::string(157 - n, '.')) << from << " " << n;
        }
    }
}
