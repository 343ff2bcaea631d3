#pragma once
// Instruction set of the PLC compiler: mnemonics, operand classes, area symbols, code templates.
// The compiler works from these tables as data, so a test can hand it a changed set.
#include <cstdint>
#include <string_view>
#include <vector>

namespace tarnac {

enum Result : int {
    kOk = 0,
    kInvalidOpcode = 1,
    kFindOperError = 2,
    kAssemblerError = 3,
    kInvalidOperandNumber = 4,  // kept for the message table; nothing raises it
    kInvalidOperand = 5,
    kPopWithNoPush = 6,
    kWrongStackSequence = 7,
    kStackTooDeep = 8,
    kInsertPointer = 9,  // kept for the message table; nothing raises it
    kWrongSbrSequence = 10,
    kWrongEndNumber = 11,
    kTooManySymbols = 12,
    kCannotWriteOutput = 13,
    kCannotReadSymbols = 14,
};

// The message of a result code, ending with its line end.
std::string_view errorMessage(int code);

// Opcode ids, as the template table numbers them.
enum OpId : int {
    kLd = 1, kLdNot = 2, kOut = 3, kOutNot = 4, kAnd = 5, kAndNot = 6, kOr = 7, kOrNot = 8, kXor = 9,
    kXorNot = 10, kOrLd = 11, kAndLd = 12, kSet = 13, kRes = 14, kToggle = 15, kBset = 16, kBres = 17,
    kBtst = 18, kBld = 19, kBldNot = 20, kBout = 21, kBoutNot = 22, kBand = 23, kBandNot = 24, kBor = 25,
    kBorNot = 26, kBxor = 27, kBxorNot = 28, kBnot = 29, kNot = 30, kSbr = 31, kEnd = 32, kEndsbr = 33,
    kCall = 34, kCallCmp = 35, kJmp = 36, kJmpNot = 37, kJnz = 38, kLbl = 39, kCCall = 40, kTim = 41,
    kCnt = 42, kRise = 43, kFall = 44, kMov = 45, kMovind = 46, kIndmov = 47, kLmov = 48, kMovb = 49,
    kFillb = 50, kLshiftb = 51, kRshiftb = 52, kAndw = 53, kOrw = 54, kAndx = 55, kOrx = 56, kAdd = 57,
    kSub = 58, kMul = 59, kDiv = 60, kEadd = 61, kEsub = 62, kEmul = 63, kEdiv = 64, kLshift = 65,
    kRshift = 66, kLrot = 67, kRrot = 68, kLlshift = 69, kCmp = 73, kCmpz = 74, kCmpf = 75, kInc = 76,
    kDec = 77, kBtw = 78, kLadd = 79, kLsub = 80, kLmul = 81, kLdiv = 82, kLeadd = 83, kLesub = 84,
    kLemul = 85, kLediv = 86, kLcmp = 87, kLinc = 88, kLdec = 89, kFifo = 90, kRfshInp = 91,
    kRfshOut = 92, kResOut = 93, kResFlag = 94, kRdAdc = 95, kWrDac = 96, kWtoa = 97, kAtow = 98,
    kLtoa = 99, kAtol = 100, kTimRes = 101,
};

struct Opcode {
    int id;
    int operandClass;
    std::string_view mnemonic;
};

struct OperandClass {
    int id;
    std::vector<std::string_view> areas;  // the operand areas the class allows
};

struct AreaSymbol {
    std::string_view area;
    std::string_view symbol;
};

struct CodeTemplate {
    int id;
    std::vector<std::string_view> lines;
};

struct InstructionSet {
    std::vector<Opcode> opcodes;
    std::vector<OperandClass> classes;  // indexed by class id
    std::vector<AreaSymbol> areas;
    std::vector<CodeTemplate> templates;

    const Opcode* findOpcode(std::string_view mnemonic) const;
    const CodeTemplate* findTemplate(int id) const;
    const OperandClass* findClass(int id) const;
    // The assembler symbol of an operand area; an area without a row stands for itself.
    std::string_view areaSymbol(std::string_view area) const;
};

const InstructionSet& standardInstructionSet();

// A window of operand numbers that addresses bytes of a serial buffer instead of data words.
struct SerialWindow {
    int32_t first;
    std::string_view buffer;
};
constexpr int32_t kSerialWindowSize = 128;  // bytes of each buffer
// The window holding n, or null.
const SerialWindow* serialWindow(int64_t n);

}  // namespace tarnac
