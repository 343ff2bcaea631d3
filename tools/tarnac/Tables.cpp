/*
 * Holds the instruction set as data: mnemonics with their operand class, the areas of each class,
 * the assembler symbol of each area and the assembler lines of each instruction. A mnemonic leads
 * through findOpcode to an entry whose numbers serve as keys for findClass and findTemplate, so an
 * instruction needs matching rows in several tables. The lines are H8/300H assembler with '?' and
 * '!' as places to fill in, and they share a register convention: bit 0 of r0l is the accumulator,
 * r5 and r6 carry the operands. The whole set is built once, on the first call of
 * standardInstructionSet.
 */
#include "Tables.h"

#include <array>

namespace tarnac {

// The views point at literals and stay valid for the whole run. A code without a case of its own
// gets the default text.
std::string_view errorMessage(int code) {
    switch (code) {
    case kInvalidOpcode: return "Invalid OP_CODE\n";
    case kFindOperError: return "Find oper Error\n";
    case kAssemblerError: return "Assembler Error\n";
    case kInvalidOperandNumber: return "Invalid operand number\n";
    case kInvalidOperand: return "Invalid operand\n";
    case kPopWithNoPush: return "pop with no push Error\n";
    case kWrongStackSequence: return "Wrong Stack Sequence\n";
    case kStackTooDeep: return "Stack too deep\n";
    case kInsertPointer: return "Insert Pointer\n";
    case kWrongSbrSequence: return "Wrong SBR/ENDSBR Sequence\n";
    case kWrongEndNumber: return "Wrong END number or END missing\n";
    case kTooManySymbols: return "Too Many Symbols\n";
    case kCannotWriteOutput: return "Cannot write the output file\n";
    case kCannotReadSymbols: return "Cannot read the symbol file\n";
    default: return "\nUnknow error\n";
    }
}

namespace {

// The mnemonics and the operand class each takes.
std::vector<Opcode> standardOpcodes() {
    // Each row is id, operand class, mnemonic. The mnemonics are lower case because the line
    // reader folds its input, and the compare in findOpcode is exact.
    return {
        {kLd, 0, "ld"}, {kLdNot, 0, "ld_not"},
        {kOut, 1, "out"}, {kOutNot, 1, "out_not"},
        {kAnd, 2, "and"}, {kAndNot, 2, "and_not"}, {kOr, 2, "or"}, {kOrNot, 2, "or_not"},
        {kXor, 2, "xor"}, {kXorNot, 2, "xor_not"},
        {kMov, 3, "mov"},
        {kMovind, 4, "movind"}, {kIndmov, 4, "indmov"},
        {kLmov, 5, "lmov"},
        {kAndw, 6, "andw"}, {kOrw, 6, "orw"},
        {kAndx, 7, "andx"}, {kOrx, 7, "orx"},
        {kAdd, 8, "add"}, {kSub, 8, "sub"}, {kMul, 8, "mul"}, {kDiv, 8, "div"},
        {kLadd, 8, "ladd"}, {kLsub, 8, "lsub"}, {kLmul, 8, "lmul"}, {kLdiv, 8, "ldiv"},
        {kEadd, 9, "eadd"}, {kEsub, 9, "esub"}, {kEmul, 9, "emul"}, {kEdiv, 9, "ediv"},
        {kLeadd, 9, "leadd"}, {kLesub, 9, "lesub"}, {kLemul, 9, "lemul"}, {kLediv, 9, "lediv"},
        {kLshift, 10, "lshift"}, {kRshift, 10, "rshift"}, {kLrot, 10, "lrot"}, {kRrot, 10, "rrot"},
        {kLlshift, 10, "llshift"},
        {kMovb, 11, "movb"}, {kFillb, 11, "fillb"},
        {kLshiftb, 12, "lshiftb"}, {kRshiftb, 12, "rshiftb"},
        {kInc, 13, "inc"}, {kDec, 13, "dec"}, {kLinc, 13, "linc"}, {kLdec, 13, "ldec"},
        {kSet, 14, "set"}, {kRes, 14, "res"}, {kToggle, 14, "toggle"},
        {kBset, 15, "bset"}, {kBres, 15, "bres"}, {kBtst, 15, "btst"}, {kBnot, 15, "bnot"},
        {kBld, 15, "bld"}, {kBldNot, 15, "bld_not"}, {kBout, 15, "bout"}, {kBoutNot, 15, "bout_not"},
        {kBand, 15, "band"}, {kBandNot, 15, "band_not"}, {kBor, 15, "bor"}, {kBorNot, 15, "bor_not"},
        {kBxor, 15, "bxor"}, {kBxorNot, 15, "bxor_not"},
        {kOrLd, 16, "or_ld"}, {kAndLd, 16, "and_ld"}, {kSbr, 16, "sbr"}, {kCall, 16, "call"},
        {kCallCmp, 16, "call_cmp"}, {kJmp, 16, "jmp"}, {kJmpNot, 16, "jmp_not"}, {kJnz, 16, "jnz"},
        {kCCall, 16, "c_call"}, {kLbl, 16, "lbl"}, {kEnd, 16, "end"}, {kNot, 16, "not"},
        {kEndsbr, 16, "endsbr"}, {kRfshInp, 16, "rfsh_inp"}, {kRfshOut, 16, "rfsh_out"},
        {kResOut, 16, "res_out"}, {kResFlag, 16, "res_flag"}, {kTimRes, 16, "tim_res"},
        {kTim, 17, "tim"},
        {kCnt, 18, "cnt"},
        {kRise, 19, "rise"}, {kFall, 19, "fall"},
        {kCmp, 20, "cmp"}, {kCmpz, 20, "cmpz"}, {kCmpf, 20, "cmpf"}, {kLcmp, 20, "lcmp"},
        {kBtw, 21, "btw"},
        {kFifo, 22, "fifo"}, {kRdAdc, 22, "rd_adc"}, {kWrDac, 22, "wr_dac"}, {kWtoa, 22, "wtoa"},
        {kAtow, 22, "atow"}, {kLtoa, 22, "ltoa"}, {kAtol, 22, "atol"},
    };
}

// The operand areas each class allows.
std::vector<OperandClass> standardClasses() {
    const std::vector<std::string_view> bitLoad{"inp", "out", "tim", "cnt", "flag", "sys", "key", "led", "frz"};
    const std::vector<std::string_view> bitOut{"out", "flag", "sys", "led", "blink", "frz"};
    const std::vector<std::string_view> bitLogic{"inp", "out", "tim", "cnt", "flag", "sys", "led", "blink", "key", "frs"};
    const std::vector<std::string_view> words{"data", "timer", "counter"};
    const std::vector<std::string_view> data{"data"};
    // Set, res and toggle (14) share the list of out (1), and the compares (20) that of mov (3),
    // so a change to a shared list reaches both. Classes 16 to 18 exist with no areas, which is
    // not the same as a class that findClass cannot find.
    return {
        {0, bitLoad}, {1, bitOut}, {2, bitLogic}, {3, words}, {4, data}, {5, data}, {6, data}, {7, data},
        {8, data}, {9, data}, {10, data}, {11, {"data", "immed"}}, {12, data}, {13, data}, {14, bitOut},
        {15, {"data", "allarm"}}, {16, {}}, {17, {}}, {18, {}}, {19, {"inp", "out", "flag", "key"}},
        {20, words}, {21, data}, {22, data},
    };
}

// The assembler symbol of each operand area.
std::vector<AreaSymbol> standardAreas() {
    // The '@' makes a word area's symbol an absolute address in a mov. Bit areas go without it, as
    // their templates reach the bit through @er1. An area with no row here, such as "blink", keeps
    // its own name in areaSymbol.
    return {
        {"immed", "immed"}, {"inp", "inputs"}, {"out", "outputs"}, {"flag", "flags"}, {"tim", "tim_outs"},
        {"cnt", "cnt_outs"}, {"frz", "tim_frzs"}, {"data", "@data"}, {"timer", "@tim_tims"},
        {"counter", "@cnt_counts"}, {"key", "keys"}, {"led", "leds"}, {"enco", "@enco"}, {"sys", "sys_flags"},
    };
}

// The comparisons share their tail: the flags of greater, less and equal, then the result.
std::vector<std::string_view> compareLines(std::string_view first, std::string_view second) {
    // cmp.w r5,r6 borrows when r6 is below r5, unsigned, and bst.b stores that carry without
    // changing it. For equality the difference is taken and 1 subtracted, which borrows only from
    // 0. With r5 = 3 and r6 = 7, bit 5 is 0, bit 4 is 1, and 4 - 1 leaves bit 3 and the
    // accumulator 0; with 7 and 7 only bit 3 and the accumulator become 1. The subtraction
    // destroys r6, so it has to come last.
    const std::vector<std::string_view> compareTail{
        "\tcmp.w\tr5,r6", "\tbst.b\t#5,@er2", "\tcmp.w\tr6,r5", "\tbst.b\t#4,@er2",
        "\tsub.w\tr5,r6", "\tsub.w\t#1,r6", "\tbst.b\t#3,@er2", "\tbst.b\t#0,r0l"};
    // r0l is cleared first because bst.b writes a single bit of it. The result holds views, so
    // first and second must outlive it, as literals do.
    std::vector<std::string_view> v{"\tsub.b\tr0l,r0l", first, second};
    v.insert(v.end(), compareTail.begin(), compareTail.end());
    return v;
}

// The bit logic on the accumulator and the stack.
void bitLogicTemplates(std::vector<CodeTemplate>& t) {
    // A bit travels through the carry: bld.b loads it, bst.b stores it, and bild.b and bist.b do
    // the same inverted. The logic forms put the operand into bit 0 of r0h and combine it with
    // r0l, so and_not on a set bit loads 0 and clears the accumulator. or_ld and and_ld take their
    // other side from r6l after the call of pop.
    t.insert(t.end(), {
        {kLd, {"\tbld.b\t?,@er1", "\tbst.b\t#0,r0l"}},
        {kLdNot, {"\tbild.b\t?,@er1", "\tbst.b\t#0,r0l"}},
        {kAnd, {"\tbld.b\t?,@er1", "\tbst.b\t#0,r0h", "\tand.b\tr0h,r0l"}},
        {kAndNot, {"\tbild.b\t?,@er1", "\tbst.b\t#0,r0h", "\tand.b\tr0h,r0l"}},
        {kOr, {"\tbld.b\t?,@er1", "\tbst.b\t#0,r0h", "\tor.b\tr0h,r0l"}},
        {kOrNot, {"\tbild.b\t?,@er1", "\tbst.b\t#0,r0h", "\tor.b\tr0h,r0l"}},
        {kXor, {"\tbld.b\t?,@er1", "\tbst.b\t#0,r0h", "\txor.b\tr0h,r0l"}},
        {kXorNot, {"\tbild.b\t?,@er1", "\tbst.b\t#0,r0h", "\txor.b\tr0h,r0l"}},
        {kOrLd, {"\tjsr\t@pop", "\tor.b\tr6l,r0l"}},
        {kAndLd, {"\tjsr\t@pop", "\tand.b\tr6l,r0l"}},
        {kOut, {"\tbld.b\t#0,r0l", "\tbst.b\t?,@er1"}},
        {kOutNot, {"\tbld.b\t#0,r0l", "\tbist.b\t?,@er1"}},
    });
}

// Word moves and word logic.
void wordMoveTemplates(std::vector<CodeTemplate>& t) {
    // movind and indmov compute an address: index times factor, doubled by shal.w because a word
    // takes two bytes, then a constant and the base added. Index 3 with factor 10 gives 30 words,
    // or 60 bytes; the constant comes after the doubling and so counts bytes. indmov keeps the
    // value to store in r4, since r5 and r6 are used up by the address. andx and orx store no
    // word: they leave 1 in r0l when the result is not zero, so the beq must directly follow the
    // logic that sets its flag.
    t.insert(t.end(), {
        {kMov, {"\tmov.w\t?,r6", "\tmov.w\tr6,?"}},
        {kMovb, {"\tmov.w\t?,r4", "\tmov.w\t?,r5", "\tmov.w\t?,r6", "\tjsr\t@movb"}},
        {kFillb, {"\tmov.w\t?,r4", "\tmov.w\t?,r5", "\tmov.w\t?,r6", "\tjsr\t@fillb"}},
        {kLshiftb, {"\tmov.w\t?,r5", "\tmov.w\t?,r6", "\tjsr\t@lshiftb"}},
        {kRshiftb, {"\tmov.w\t?,r5", "\tmov.w\t?,r6", "\tjsr\t@rshiftb"}},
        {kMovind, {"\tmov.w\t?,r5", "\tmov.w\t#?,r6", "\tmulxu.w\tr5,er6", "\tshal.w\tr6", "\tadd.w\t#?,r6",
                   "\tmov.l\t#?,er5", "\tadd.w\tr6,r5", "\tmov.w\t@er5,r6", "\tmov.w\tr6,?"}},
        {kIndmov, {"\tmov.w\t?,r5", "\tmov.w\t@?,r4", "\tmov.w\t#?,r6", "\tmulxu.w\tr5,er6", "\tshal.w\tr6",
                   "\tadd.w\t#?,r6", "\tmov.l\t#?,er1", "\tadd.w\tr6,r1", "\tmov.w\tr4,@er1"}},
        {kLmov, {"\tmov.l\t?,er6", "\tmov.l\ter6,?"}},
        {kAndw, {"\tmov.w\t?,r5", "\tmov.w\t?,r6", "\tand.w\tr5,r6", "\tmov.w\tr6,?"}},
        {kOrw, {"\tmov.w\t?,r5", "\tmov.w\t?,r6", "\tor.w\tr5,r6", "\tmov.w\tr6,?"}},
        {kAndx, {"\tsub.b\tr0l,r0l", "\tmov.w\t?,r5", "\tmov.w\t?,r6", "\tand.w\tr5,r6", "\tbeq\tandx_?",
                 "\tinc.b\tr0l", "andx_?"}},
        {kOrx, {"\tsub.b\tr0l,r0l", "\tmov.w\t?,r5", "\tmov.w\t?,r6", "\tor.w\tr5,r6", "\tbeq\tandx_?",
                "\tinc.b\tr0l", "andx_?"}},
    });
}

// Word and long arithmetic.
void arithmeticTemplates(std::vector<CodeTemplate>& t) {
    // The value loaded into r5 is the right-hand side: sub and div work out r6 - r5 and r6 / r5.
    // divxu.w divides all 32 bits of er6, so extu.l must clear the upper half first; 17 / 5 then
    // leaves 3 in r6 and the remainder 2 in e6, which is not stored. mul keeps the low word of its
    // product: 300 * 300 = 90000 is stored as 24464. The forms with an 'e' have the same lines as
    // those without and differ in operand class.
    t.insert(t.end(), {
        {kAdd, {"\tmov.w\t?,r5", "\tmov.w\t?,r6", "\tadd.w\tr5,r6", "\tmov.w\tr6,?"}},
        {kSub, {"\tmov.w\t?,r5", "\tmov.w\t?,r6", "\tsub.w\tr5,r6", "\tmov.w\tr6,?"}},
        {kMul, {"\tmov.w\t?,r5", "\tmov.w\t?,r6", "\tmulxu.w\tr5,er6", "\tmov.w\tr6,?"}},
        {kDiv, {"\tmov.w\t?,r5", "\tmov.w\t?,r6", "\textu.l\ter6", "\tdivxu.w\tr5,er6", "\tmov.w\tr6,?"}},
        {kEadd, {"\tmov.w\t?,r5", "\tmov.w\t?,r6", "\tadd.w\tr5,r6", "\tmov.w\tr6,?"}},
        {kEsub, {"\tmov.w\t?,r5", "\tmov.w\t?,r6", "\tsub.w\tr5,r6", "\tmov.w\tr6,?"}},
        {kEmul, {"\tmov.w\t?,r5", "\tmov.w\t?,r6", "\tmulxu.w\tr5,er6", "\tmov.w\tr6,?"}},
        {kEdiv, {"\tmov.w\t?,r5", "\tmov.w\t?,r6", "\textu.l\ter6", "\tdivxu.w\tr5,er6", "\tmov.w\tr6,?"}},
        {kLadd, {"\tmov.l\t?,er5", "\tmov.l\t?,er6", "\tadd.l\ter5,er6", "\tmov.l\ter6,?"}},
        {kLsub, {"\tmov.l\t?,er5", "\tmov.l\t?,er6", "\tsub.l\ter5,er6", "\tmov.l\ter6,?"}},
        {kLmul, {"\tmov.l\t?,er5", "\tmov.l\t?,er6", "\tjsr\t@mul_32_32", "\tmov.l\ter6,?"}},
        {kLdiv, {"\tmov.l\t?,er5", "\tmov.l\t?,er6", "\tjsr\t@div_32_32", "\tmov.l\ter6,?"}},
        {kLeadd, {"\tmov.l\t?,er5", "\tmov.l\t?,er6", "\tadd.l\ter5,er6", "\tmov.l\ter6,?"}},
        {kLesub, {"\tmov.l\t?,er5", "\tmov.l\t?,er6", "\tsub.l\ter5,er6", "\tmov.l\ter6,?"}},
        {kLemul, {"\tmov.l\t?,er5", "\tmov.l\t?,er6", "\tjsr\t@mul_32_32", "\tmov.l\ter6,?"}},
        {kLediv, {"\tmov.l\t?,er5", "\tmov.l\t?,er6", "\tjsr\t@div_32_32", "\tmov.l\ter6,?"}},
    });
}

// Comparisons.
void compareTemplates(std::vector<CodeTemplate>& t) {
    // cmpz and cmpf put a constant in r5 and reuse the common tail, while lcmp repeats that tail
    // on 32-bit registers. In btw the last compare admits a value equal to the third operand: 20
    // against 10 and 20 gives 1. Its label stands at the branch and at the target, so both places
    // need the same text, and another one at each use.
    t.insert(t.end(), {
        {kCmp, compareLines("\tmov.w\t?,r5", "\tmov.w\t?,r6")},
        {kLcmp, {"\tsub.b\tr0l,r0l", "\tmov.l\t?,er5", "\tmov.l\t?,er6", "\tcmp.l\ter5,er6", "\tbst.b\t#5,@er2",
                 "\tcmp.l\ter6,er5", "\tbst.b\t#4,@er2", "\tsub.l\ter5,er6", "\tsub.l\t#1,er6",
                 "\tbst.b\t#3,@er2", "\tbst.b\t#0,r0l"}},
        {kBtw, {"\tmov.w\t?,r6", "\tmov.w\t?,r5", "\tcmp.w\tr6,r5", "\tbst.b\t#0,r0l", "\tmov.w\t?,r5",
                "\tcmp.w\tr5,r6", "\tbst.b\t#0,r0h", "\tand.b\tr0h,r0l", "\tcmp.w\tr6,r5", "\tbne\tbtw_?",
                "\tor.b\t#1,r0l", "btw_?:"}},
        {kCmpz, compareLines("\tmov.w\t#0x0000,r5", "\tmov.w\t?,r6")},
        {kCmpf, compareLines("\tmov.w\t#0xffff,r5", "\tmov.w\t?,r6")},
    });
}

// Increments, decrements, shifts and rotations.
void stepShiftTemplates(std::vector<CodeTemplate>& t) {
    // Each works on r6 or er6 and moves by one bit at most, the first '?' naming the source and
    // the last the destination. From 0x8001, lshift gives 0x0002 and lrot 0x0003, as a rotation
    // brings the lost bit back in.
    t.insert(t.end(), {
        {kInc, {"\tmov.w\t?,r6", "\tinc.w\t#1,r6", "\tmov.w\tr6,?"}},
        {kLinc, {"\tmov.l\t?,er6", "\tinc.l\t#1,er6", "\tmov.l\ter6,?"}},
        {kDec, {"\tmov.w\t?,r6", "\tdec.w\t#1,r6", "\tmov.w\tr6,?"}},
        {kLdec, {"\tmov.l\t?,er6", "\tdec.l\t#1,er6", "\tmov.l\ter6,?"}},
        {kLshift, {"\tmov.w\t?,r6", "\tshll.w\tr6", "\tmov.w\tr6,?"}},
        {kRshift, {"\tmov.w\t?,r6", "\tshlr.w\tr6", "\tmov.w\tr6,?"}},
        {kLrot, {"\tmov.w\t?,r6", "\trotl.w\tr6", "\tmov.w\tr6,?"}},
        {kRrot, {"\tmov.w\t?,r6", "\trotr.w\tr6", "\tmov.w\tr6,?"}},
        {kLlshift, {"\tmov.l\t?,er6", "\tshll.l\ter6", "\tmov.l\ter6,?"}},
        {70, {"\tmov.l\t?,er6", "\tshlr.l\ter6", "\tmov.l\ter6,?"}},
        {71, {"\tmov.l\t?,er6", "\trotl.l\ter6", "\tmov.l\ter6,?"}},
        {72, {"\tmov.l\t?,er6", "\trotr.l\ter6", "\tmov.l\ter6,?"}},
    });
}

// Setting a bit, and the bits of a word.
void bitSetTemplates(std::vector<CodeTemplate>& t) {
    // Here '!' takes the place that @er1 has in the bit-area forms. The logic forms clear r0h
    // first, so that only bit 0 of it can reach r0l and no stale upper bits come in with or and
    // xor.
    t.insert(t.end(), {
        {kSet, {"\tbset.b\t?,@er1"}},
        {kRes, {"\tbclr.b\t?,@er1"}},
        {kToggle, {"\tbnot.b\t?,@er1"}},
        {kBset, {"\tbset.b\t?,!"}},
        {kBres, {"\tbclr.b\t?,!"}},
        {kBtst, {"\tbld.b\t?,!", "\tbst.b\t#0,r0l"}},
        {kBnot, {"\tbnot.b\t?,!"}},
        {kBld, {"\tbld.b\t?,!", "\tbst.b\t#0,r0l"}},
        {kBldNot, {"\tbld.b\t?,!", "\tbist.b\t#0,r0l"}},
        {kBout, {"\tbld.b\t#0,r0l", "\tbst.b\t?,!"}},
        {kBoutNot, {"\tbld.b\t#0,r0l", "\tbist.b\t?,!"}},
        {kBand, {"\tsub.b\tr0h,r0h", "\tbld.b\t?,!", "\tbst.b\t#0,r0h", "\tand.b\tr0h,r0l"}},
        {kBandNot, {"\tsub.b\tr0h,r0h", "\tbld.b\t?,!", "\tbist.b\t#0,r0h", "\tand.b\tr0h,r0l"}},
        {kBor, {"\tsub.b\tr0h,r0h", "\tbld.b\t?,!", "\tbst.b\t#0,r0h", "\tor.b\tr0h,r0l"}},
        {kBorNot, {"\tsub.b\tr0h,r0h", "\tbld.b\t?,!", "\tbist.b\t#0,r0h", "\tor.b\tr0h,r0l"}},
        {kBxor, {"\tsub.b\tr0h,r0h", "\tbld.b\t?,!", "\tbst.b\t#0,r0h", "\txor.b\tr0h,r0l"}},
        {kBxorNot, {"\tsub.b\tr0h,r0h", "\tbld.b\t?,!", "\tbist.b\t#0,r0h", "\txor.b\tr0h,r0l"}},
    });
}

// Subroutines, calls, jumps and the ends.
void flowTemplates(std::vector<CodeTemplate>& t) {
    // The pops of endsbr mirror the pushes of sbr; a register added to one and not the other would
    // make rts take a wrong return address. As er0 is among them, the accumulator comes back as it
    // was on entry. end pops seven registers, er6 down to er0, so the program's start has to push
    // er0 up to er6. call_cmp jumps over its jsr unless the value equals the constant.
    t.insert(t.end(), {
        {kSbr, {"?", "\tpush.l\ter0", "\tpush.l\ter1", "\tpush.l\ter2", "\tpush.l\ter5", "\tpush.l\ter6"}},
        {kCall, {"\tjsr\t@?"}},
        {kCallCmp, {"\tmov.w\t?,r6", "\tcmp.w\t#?,r6", "\tbne\tcall_?", "\tjsr\t@?", "call_?:"}},
        {kJmp, {"\tjmp\t@?"}},
        {kJmpNot, {"\tjmp\t@?"}},
        {kJnz, {"\tbne\t?:16"}},
        {kCCall, {"\tmov.w\tr0,r6", "\tjsr\t@?"}},
        {kLbl, {"?"}},
        {kNot, {"\txor.b\t#0x01,r0l"}},
        {kEnd, {"\tpop.l\ter6", "\tpop.l\ter5", "\tpop.l\ter4", "\tpop.l\ter3", "\tpop.l\ter2", "\tpop.l\ter1",
                "\tpop.l\ter0", "\trts"}},
        {kEndsbr, {"\tpop.l\ter6", "\tpop.l\ter5", "\tpop.l\ter2", "\tpop.l\ter1", "\tpop.l\ter0", "\trts"}},
    });
}

// Timers, counters and edges.
void timerCounterTemplates(std::vector<CodeTemplate>& t) {
    // In tim the accumulator replaces the high byte of r6 after the operand is loaded, so only the
    // operand's low byte remains: 5 with r0l = 1 is passed as 0x0105. cnt passes one word on the
    // stack, and the final adds.l takes those two bytes off again; without it the next rts would
    // return to a wrong address.
    t.insert(t.end(), {
        {kTim, {"\tmov.w\t?,r5", "\tmov.w\t?,r6", "\tmov.b\tr0l,r6h", "\tjsr\t@plc_timer"}},
        {kCnt, {"\tsub.b\tr6l,r6l", "\tmov.l\t#?,er1", "\tadds.l\t#1,er1", "\tbld.b\t?,@er1", "\tbst.b\t#0,r6l",
                "\tpush.w\tr6", "\tmov.w\t?,r5", "\tmov.b\t?,r6l", "\tmov.b\tr0l,r6h", "\tjsr\t@plc_counter",
                "\tadds.l\t#2,er7"}},
        {kRise, {"\tbld.b\t?,@er1", "\tbst.b\t#0,r0l"}},
        {kFall, {"\tbld.b\t?,@er1", "\tbst.b\t#0,r0l"}},
    });
}

// The runtime services: inputs, outputs, converters and number texts.
void serviceTemplates(std::vector<CodeTemplate>& t) {
    // wtoa and ltoa push one word and drop it after the call. wtoa clears e6 so that its word
    // arrives as a 32-bit value in er6. atow and atol make the same call, but atow stores only the
    // low word of the result. In a "mov.l ?" line the text filled in has to bring the register as
    // well.
    t.insert(t.end(), {
        {kFifo, {"\tmov.l\t?,er5", "\tmov.l\t?,er6", "\tjsr\t@data_fifo"}},
        {kRfshInp, {"\tjsr\t@read_inps"}},
        {kRfshOut, {"\tjsr\t@write_outs"}},
        {kResOut, {"\tjsr\t@reset_output"}},
        {kResFlag, {"\tjsr\t@clear_flags"}},
        {kRdAdc, {"\tmov.w\t?,r6", "\tjsr\t@adc_10", "\tmov.w\tr6,?"}},
        {kWrDac, {"\tmov.w\t?,r6", "\tmov.w\tr6,?"}},
        {kWtoa, {"\tmov.w\t#10,r6", "\tpush.w\tr6", "\tmov.l\t?", "\tmov.w\t?,r6", "\tmov.w\t#0x00,e6",
                 "\tjsr\t@l_to_a", "\tadds.l\t#2,er7"}},
        {kAtow, {"\tmov.b\t#10,r5l", "\tmov.l\t?,er6", "\tjsr\t@a_to_l", "\tmov.w\tr6,?"}},
        {kLtoa, {"\tmov.w\t#10,r6", "\tpush.w\tr6", "\tmov.l\t?", "\tmov.l\t?,er6", "\tjsr\t@l_to_a",
                 "\tadds.l\t#2,er7"}},
        {kAtol, {"\tmov.b\t#10,r5l", "\tmov.l\t?,er6", "\tjsr\t@a_to_l", "\tmov.l\ter6,?"}},
        {kTimRes, {"\tmov.w\t?,r6", "\tjsr\t@timer_res"}},
    });
}

InstructionSet buildStandardSet() {
    InstructionSet s;
    s.opcodes = standardOpcodes();
    s.classes = standardClasses();
    s.areas = standardAreas();
    // The order of the groups is free as long as no id appears twice: findTemplate returns the
    // first match and would hide a second.
    bitLogicTemplates(s.templates);
    wordMoveTemplates(s.templates);
    arithmeticTemplates(s.templates);
    compareTemplates(s.templates);
    stepShiftTemplates(s.templates);
    bitSetTemplates(s.templates);
    flowTemplates(s.templates);
    timerCounterTemplates(s.templates);
    serviceTemplates(s.templates);
    return s;
}

constexpr std::array<SerialWindow, 6> kSerialWindows{{
    {20000, "rx_buf_0"}, {21000, "tx_buf_0"}, {22000, "rx_buf_1"},
    {23000, "tx_buf_1"}, {24000, "rx_buf_2"}, {25000, "tx_buf_2"},
}};

}  // namespace

// The pointer leads into the set's own vector, so it stays valid only while that vector is
// unchanged; null means an unknown mnemonic.
const Opcode* InstructionSet::findOpcode(std::string_view mnemonic) const {
    if (mnemonic.empty()) return nullptr;  // a lone '#' must not match an unused slot
    for (const Opcode& op : opcodes)
        if (op.mnemonic == mnemonic) return &op;
    return nullptr;
}

const CodeTemplate* InstructionSet::findTemplate(int id) const {
    for (const CodeTemplate& t : templates)
        if (t.id == id) return &t;
    return nullptr;
}

const OperandClass* InstructionSet::findClass(int id) const {
    for (const OperandClass& c : classes)
        if (c.id == id) return &c;
    return nullptr;
}

// For an area not listed the result is the caller's own view, which lives no longer than the text
// behind it.
std::string_view InstructionSet::areaSymbol(std::string_view area) const {
    for (const AreaSymbol& a : areas)
        if (a.area == area) return a.symbol;
    return area;
}

const InstructionSet& standardInstructionSet() {
    // Built on the first call, with later calls getting the same object, so pointers from the find
    // methods hold until the program ends.
    static const InstructionSet set = buildStandardSet();
    return set;
}

// Each window includes its first number and excludes first + kSerialWindowSize. n is 64 bits wide,
// so a number past 32 bits is compared as it is and cannot wrap into a window.
const SerialWindow* serialWindow(int64_t n) {
    for (const SerialWindow& w : kSerialWindows)
        if (n >= w.first && n < w.first + kSerialWindowSize) return &w;
    return nullptr;
}

}  // namespace tarnac
