#include "Operands.h"

namespace tarnac {

namespace {

constexpr std::size_t kMaxStringOperand = 15;

bool isString(std::string_view token) { return token.size() >= 2 && token[0] == '#' && token[1] == '"'; }

}  // namespace

namespace {

// As a fresh Operand, keeping the area's storage.
void reset(Operand& op) {
    op.area.clear();
    op.number = 0;
    op.indirect = false;
    op.immediate = false;
}

}  // namespace

int parseOperand(std::string_view token, bool allowIndirect, Operand& out) {
    reset(out);
    if (!token.empty() && token[0] == '#') {
        out.area = "immed";
        out.immediate = true;
        return kOk;
    }
    if (allowIndirect && !token.empty() && token[0] == '*') {
        out.indirect = true;
        token.remove_prefix(1);
    }
    std::size_t bar = token.substr(0, kMaxTokenLength).find('_');
    if (bar == std::string_view::npos) return kInvalidOperand;
    // The number is all that follows: "out_l" or "data_" would be element 0, and "inp_1_2" (a
    // symbol that replaced the start of a longer name) element 1.
    const std::string_view number = token.substr(bar + 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return kInvalidOperand;
    const int64_t n = wideAllDigitsValue(number);
    if (n > kMaxOperandNumber) return kInvalidOperand;
    out.area.assign(token.substr(0, bar));
    out.number = static_cast<int32_t>(n);
    return kOk;
}

bool areaInClass(std::string_view area, const OperandClass& cls) {
    for (std::string_view a : cls.areas) {
        if (!a.empty() && a[0] == '-') break;
        if (a == area) return true;
    }
    return false;
}

bool stringOperandText(std::string_view token, std::string& text) {
    if (!isString(token)) return false;
    std::string_view rest = token.substr(2);
    std::size_t close = rest.find('"');
    // The closing quote must end the token, and the text must fit the target field.
    if (close == std::string_view::npos || close + 1 != rest.size() || close > kMaxStringOperand) return false;
    text = std::string(rest.substr(0, close));
    return true;
}

namespace {

// An area operand (optionally indirect) whose area the class allows.
int areaOperand(std::string_view token, bool allowIndirect, const OperandClass& cls, Operand& out) {
    if (parseOperand(token, allowIndirect, out) != kOk || !areaInClass(out.area, cls)) return kInvalidOperand;
    return kOk;
}

// An immediate ('#' and its number) or an area operand of the class.
int immediateOrArea(std::string_view token, bool allowIndirect, const OperandClass& cls, Operand& out, int64_t& value) {
    if (!token.empty() && token[0] == '#' && !isString(token)) {
        if (!isImmediateNumber(token)) return kInvalidOperand;
        out = Operand{"immed", 0, false, true};
        value = immediateValue(token);
        return kOk;
    }
    return areaOperand(token, allowIndirect, cls, out);
}

}  // namespace

int checkOperands(const InstructionSet& set, const Opcode& opcode, const Tokens& t, OperandState& s) {
    for (Operand& op : s.op) reset(op);
    s.immediate[0] = s.immediate[1] = 0;
    s.stringOperand = false;
    const OperandClass* cls = set.findClass(opcode.operandClass);
    if (opcode.operandClass > 22 || cls == nullptr) return kFindOperError;
    const OperandClass& c = *cls;
    // '*' only where the code reads or writes through the pointer; elsewhere it would be dropped
    // and the pointer word itself read or overwritten.
    const bool ind = opcode.id == kMov || opcode.operandClass == 11 || opcode.id == kFifo;
    switch (opcode.operandClass) {
    case 0: case 1: case 2: case 14: case 19:
        // flag_2048 would compile as flag_0 without a word
        if (areaOperand(t[1], ind, c, s.op[0]) != kOk || !withinBitArea(s.op[0])) return kInvalidOperand;
        return kOk;
    case 12: case 13:
        return areaOperand(t[1], ind, c, s.op[0]);
    case 3: case 5: case 6: case 7: case 8: case 10: case 22:
        if (isString(t[1])) {
            // Only mov has code for a string; elsewhere it would assemble into nonsense.
            std::string text;
            if (opcode.id != kMov || !stringOperandText(t[1], text)) return kInvalidOperand;
            s.stringOperand = true;
            s.op[0] = Operand{"immed", 0, false, true};
        } else if (immediateOrArea(t[1], ind, c, s.op[0], s.immediate[0]) != kOk) {
            return kInvalidOperand;
        }
        return areaOperand(t[2], ind, c, s.op[1]);
    case 9:
        if (immediateOrArea(t[1], ind, c, s.op[0], s.immediate[0]) != kOk) return kInvalidOperand;
        if (areaOperand(t[2], ind, c, s.op[1]) != kOk) return kInvalidOperand;
        return areaOperand(t[3], false, c, s.op[2]);
    case 20:
        if (opcode.id == kCmp || opcode.id == kLcmp) {
            // The constant may stand on either side: the ladder writes a box's operands as typed,
            // and moving it would swap which flag says greater and which less.
            if (immediateOrArea(t[1], ind, c, s.op[0], s.immediate[0]) != kOk) return kInvalidOperand;
            return immediateOrArea(t[2], ind, c, s.op[1], s.immediate[1]);
        }
        if (opcode.id == kCmpz || opcode.id == kCmpf) return areaOperand(t[1], ind, c, s.op[0]);
        return kInvalidOperand;
    case 21:
        if (immediateOrArea(t[1], ind, c, s.op[0], s.immediate[0]) != kOk) return kInvalidOperand;
        if (immediateOrArea(t[2], ind, c, s.op[1], s.immediate[1]) != kOk) return kInvalidOperand;
        return areaOperand(t[3], false, c, s.op[2]);
    case 15: {
        // A word has bits 0 to 15: a larger number would reach into a neighbouring word. Checked
        // here, before a load among these pushes the logic stack.
        int32_t bit = 0;
        if (!plainNumber(t[1], bit) || bit > 15) return kInvalidOperand;
        return areaOperand(t[2], ind, c, s.op[1]);
    }
    case 11:
        if (areaOperand(t[1], ind, c, s.op[0]) != kOk) return kInvalidOperand;
        // fillb's value may be an immediate, and then a number
        if (!t[2].empty() && t[2][0] == '#' && !isImmediateNumber(t[2])) return kInvalidOperand;
        return areaOperand(t[2], ind, c, s.op[1]);
    default:  // 4, 16, 17, 18: the emitter reads the operands
        return kOk;
    }
}

}  // namespace tarnac
