#pragma once
// Operand forms and the operand check of each class.
#include <cstdint>
#include <string>
#include <string_view>

#include "Source.h"
#include "Tables.h"

namespace tarnac {

struct Operand {
    std::string area;     // area name as written, e.g. "data"; "immed" for a '#' operand
    int32_t number = 0;   // n of area_n
    bool indirect = false;
    bool immediate = false;
};

struct OperandState {
    Operand op[3];
    // Values of an immediate first / second operand, as written: an unsigned long fits, and a
    // value past what its instruction loads is refused rather than cut.
    int64_t immediate[2] = {0, 0};
    bool stringOperand = false;
};

// Word n of an area lies 2n bytes past its start. Past the processor's 16 MB address space that
// address wraps onto another one: a number past 32 bits read as the largest, whose offset wrapped
// to the word before the area.
constexpr int64_t kMaxOperandNumber = (int64_t{1} << 23) - 1;

// An operand written area_n, or with allowIndirect "*area_n"; a '#' operand gives the area
// "immed". Result kOk or kInvalidOperand (also for a number past kMaxOperandNumber).
int parseOperand(std::string_view token, bool allowIndirect, Operand& out);
// Bits of a bit area that its code can name: the bit address takes the byte offset modulo 256, so
// a larger number would name a bit of the image's start.
constexpr int32_t kBitAreaBits = 256 * 8;
inline bool withinBitArea(const Operand& op) { return op.number >= 0 && op.number < kBitAreaBits; }
bool areaInClass(std::string_view area, const OperandClass& cls);
// The text of a mov string operand: '#', '"', at most 15 characters and the closing '"'.
bool stringOperandText(std::string_view token, std::string& text);

// The operand check that runs before code generation. Result kOk, kInvalidOperand or kFindOperError.
int checkOperands(const InstructionSet& set, const Opcode& opcode, const Tokens& tokens, OperandState& state);

}  // namespace tarnac
