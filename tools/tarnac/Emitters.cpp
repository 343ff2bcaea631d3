// The emitter of each operand class: fills the code template of the opcode with operand texts.
#include "Compiler.h"
#include "Text.h"

namespace tarnac {

// The offset is written even when it is 0, and op.indirect is not looked at: for an indirect
// operand the text names the pointer word itself, so callers must add the step through the pointer
// on their own.
std::string Compiler::wordText(const Operand& op) const {
    std::string s(set_.areaSymbol(op.area));
    s += '+';
    appendDecimal(s, twice(op));
    return s;
}

// True only when the area's symbol is '@' followed by the area's own name, as "@data" is for
// "data"; presetText() relies on this before it takes rawWordText(). The length test stands first,
// so symbol[0] is never read from an empty symbol.
bool Compiler::rawTextNamesWords(const Operand& op) const {
    const std::string_view symbol = set_.areaSymbol(op.area);
    return symbol.size() == op.area.size() + 1 && symbol[0] == '@' && symbol.substr(1) == op.area;
}

namespace {

// The bits of the register a template line loads, by the size of its instruction ("mov.w" 16).
int registerBits(std::string_view templ) {
    // For "\tmov.w\t..." start is 1 and end is 6, so the mnemonic is "\tmov.w" and its last two
    // characters give 16. The leading tab stays in the mnemonic, which does no harm because only
    // the end is examined. A line of nothing but tabs makes the second search start at its end and
    // find nothing.
    const std::size_t start = templ.find_first_not_of('\t');
    const std::size_t end = templ.find('\t', start == std::string_view::npos ? templ.size() : start);
    const std::string_view mnemonic = templ.substr(0, end);
    if (mnemonic.size() >= 2 && mnemonic[mnemonic.size() - 2] == '.') {
        switch (mnemonic.back()) {
        case 'b': return 8;
        case 'w': return 16;
        default: break;
        }
    }
    // Both ".l" and a mnemonic without a size suffix count as 32 bits.
    return 32;
}

}  // namespace

// The width comes from the template line that will hold the value, so callers must pass the very
// line they fill: 300 fits a "mov.w" line but not a "mov.b" one.
std::string Compiler::immediateText(int64_t value, std::string_view templ) {
    return immediateText(value, registerBits(templ));
}

std::string Compiler::immediateText(int64_t value, int bits) { return "#" + fittedNumber(value, bits); }

std::string Compiler::fittedNumber(int64_t value, int bits) {
    // The accepted range is 0 to 2^bits - 1: with 8 bits 255 passes, while 256 and -1 raise the
    // flag. The number is neither cut nor refused here; its full text is returned and the emitter
    // carries on, so the flag is the only sign of the overflow. The 64-bit 1 keeps the shift
    // defined for 32 bits.
    if (value < 0 || value >= (int64_t{1} << bits)) operandTooWide_ = true;
    return dec(value);
}

std::string Compiler::fittedNumber(int64_t value, std::string_view templ) { return fittedNumber(value, registerBits(templ)); }

// Needs checkOperands() to have run for this instruction, since that fills op[0] and immediate[0].
// Only a '#' operand is checked against the width of the line.
std::string Compiler::firstSourceText(std::string_view templ) {
    const OperandState& s = ins_->operands;
    if (!s.op[0].immediate) return wordText(s.op[0]);
    return immediateText(s.immediate[0], templ);
}

// Loads er1 with the address of the byte that holds the bit; bitReference() gives the place inside
// that byte. Bit 19 gives offset 19 / 8 = 2 here and "#3" there. The suffix goes between symbol
// and offset, so it selects a different symbol rather than a different byte.
void Compiler::addBitAddress(const Operand& op, std::string_view suffix) {
    std::string& line = lines_.next();
    line += "\tmov.l\t#";
    line += set_.areaSymbol(op.area);
    line += suffix;
    // The offset wraps at 256 bytes, so bit 2048 would land on byte 0. Operands have to pass
    // withinBitArea() before they get here.
    int64_t offset = (int64_t{op.number} / 8) % 256;
    if (offset != 0) {
        line += '+';
        appendDecimal(line, offset);
    }
    line += ",er1";
}

namespace {

std::string bitReference(const Operand& op) {
    std::string s(1, '#');
    appendDecimal(s, int64_t{op.number} % 8);
    return s;
}

// The symbol of a word area as an address: "@data" becomes "#data".
std::string addressOf(std::string_view symbol) {
    // The first character is replaced whatever it is, so the symbol has to begin with '@' for the
    // result to be right.
    std::string s(symbol);
    if (!s.empty()) s[0] = '#';
    return s;
}

}  // namespace

// The address goes out first because the template lines work on the byte er1 points to. No skip is
// placed around the code; emitBitSet() adds one where it is wanted.
int Compiler::emitBitLogic(const CodeTemplate& t) {
    const Operand& op = ins_->operands.op[0];
    addBitAddress(op, "");
    const std::string ref = bitReference(op);
    for (std::string_view line : t.lines) addFilled(line, ref);
    return kOk;
}

int Compiler::emitBitSet(const CodeTemplate& t) {
    // The skip has to open before emitBitLogic(), so that the load of er1 lies inside the skipped
    // stretch together with the template lines.
    emitSkip();
    emitBitLogic(t);
    emitSkipLabel();
    return kOk;
}

int Compiler::emitEdge(const CodeTemplate& t) {
    const Operand& op = ins_->operands.op[0];
    // An edge needs a second set of bits beside the area itself: the same bit number is looked up
    // under the area's symbol with "_r" for kRise and "_f" for the other opcode ids.
    addBitAddress(op, ins_->opcode->id == kRise ? "_r" : "_f");
    const std::string ref = bitReference(op);
    for (std::string_view line : t.lines) addFilled(line, ref);
    return kOk;
}

int Compiler::emitWordBit(const CodeTemplate& t) {
    const Operand& op = ins_->operands.op[1];
    int32_t b = 0;
    plainNumber(ins_->tokens[1], b);  // 0 to 15, as the check left it
    // Bit 11 gives "#3" in the byte at twice(op) + 0, and bit 3 gives "#3" in the byte at
    // twice(op) + 1.
    const std::string ref = "#" + dec(b % 8);
    // Bits 0-7 lie in the low-order byte, which the big-endian word keeps second.
    const std::string byte = "@" + op.area + "+" + dec(twice(op) + 1 - b / 8);
    emitSkip();
    // A template line can have two kinds of slot: the inner call puts in the bit number, the outer
    // one puts the byte's address at '!'.
    for (std::string_view line : t.lines) add(fillFirst(fillFirst(line, ref), byte, '!'));
    emitSkipLabel();
    return kOk;
}

// The value passes through r6: the first half loads it, the second half stores it, and the two
// choose their form independently. A serial buffer is reached by bytes through r6l, a pointer
// through the ind_ routines, and plain words through the template. Strings take a path of their
// own and return early.
int Compiler::emitWordMove(const CodeTemplate& t) {
    const OperandState& s = ins_->operands;
    const Operand& src = s.op[0];
    const Operand& dst = s.op[1];
    if (s.stringOperand) {
        // The bytes of the text go straight to the file; the buffer keeps only the label.
        std::string text;
        // The result needs no test: checkOperands() sets stringOperand only after the same call
        // has accepted this token.
        stringOperandText(ins_->tokens[1], text);
        // Where the destination says, as for a word: a serial buffer's bytes, or the bytes of the
        // area's words. There is no code that writes them through a pointer.
        if (dst.indirect) return kInvalidOperand;
        std::string target;
        int64_t first = twice(dst);
        if (const SerialWindow* w = serialWindow(dst.number)) {
            first = dst.number - w->first;
            // The closing zero is stored at first + text.size(), so that position too must lie
            // inside the buffer, hence >= and not >. The refusals all come before emitSkip(), so a
            // rejected string leaves no half-written group.
            if (first + int64_t(text.size()) >= kSerialWindowSize) return kInvalidOperand;  // past the buffer
            target = "@" + std::string(w->buffer);
        } else {
            target = set_.areaSymbol(dst.area);
        }
        emitSkip();
        emitSourceComment(*ins_);
        // Written at once, without the group's blank line, and cut as every line of the output.
        separator_ = false;
        // The lines still buffered, among them the skip and the source comment, must reach the
        // file before the direct writes below, or they would follow the bytes they belong in front
        // of.
        flushLines();
        separator_ = true;
        out_.write("\n");
        // An 'A' for offset 10 becomes "mov.b #0x41,r6l" and a store of r6l to target+10. The
        // unsigned char matters: a negative char would print as eight hex digits. Lines begin with
        // their line break instead of ending with it, as the lines before them were left open.
        auto storeByte = [&](unsigned char c, int64_t at) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "\n\tmov.b\t#0x%02x,r6l", c);
            out_.write(buf);
            out_.write("\n\tmov.b\tr6l," + target + "+" + dec(at));
        };
        for (std::size_t i = 0; i < text.size(); ++i) storeByte(static_cast<unsigned char>(text[i]), first + int64_t(i));
        // The terminating zero is written for an empty text as well, where it is the only byte
        // stored.
        storeByte(0, first + int64_t(text.size()));
        emitSkipLabel();
        return kOk;
    }

    emitSkip();
    // For an indirect destination the number is that of the pointer word, which says nothing about
    // where the value will go, so the window test is left out.
    const bool byteDestination = !dst.indirect && serialWindow(dst.number) != nullptr;
    if (src.immediate) {
        // A byte of a serial buffer keeps the low byte alone: a larger value would be cut.
        addFilled(t.lines.at(0), immediateText(s.immediate[0], byteDestination ? 8 : registerBits(t.lines.at(0))));
    } else if (src.indirect) {
        // The template loads the pointer word, and ind_read then fetches the value it refers to.
        addFilled(t.lines.at(0), wordText(src));
        add("\tjsr\t@ind_read");
    } else if (const SerialWindow* w = serialWindow(src.number)) {
        // Numbers inside a window count bytes and are not doubled: in a window that starts at 100,
        // number 103 is offset 3.
        add("\tmov.b\t@" + std::string(w->buffer) + "+" + dec(src.number - w->first) + ",r6l");
        // Into a word the byte comes alone, not under what the last instruction left in r6h.
        if (!byteDestination) add("\textu.w\tr6");
    } else {
        addFilled(t.lines.at(0), wordText(src));
    }

    if (dst.indirect) {
        // The pointer goes into r5 because r6 already holds the value to be written.
        add("\tmov.w\t" + wordText(dst) + ",r5");
        add("\tjsr\t@ind_write");
    } else if (const SerialWindow* w = serialWindow(dst.number)) {
        add("\tmov.b\tr6l,@" + std::string(w->buffer) + "+" + dec(dst.number - w->first));
    } else {
        addFilled(t.lines.at(1), wordText(dst));
    }
    emitSkipLabel();
    return kOk;
}

int Compiler::emitLongMove(const CodeTemplate& t) {
    emitSkip();
    addFilled(t.lines.at(0), firstSourceText(t.lines.at(0)));
    addFilled(t.lines.at(1), wordText(ins_->operands.op[1]));
    emitSkipLabel();
    return kOk;
}

int Compiler::emitWordLogic(const CodeTemplate& t) {
    const std::string second = wordText(ins_->operands.op[1]);
    emitSkip();
    addFilled(t.lines.at(0), firstSourceText(t.lines.at(0)));
    addFilled(t.lines.at(1), second);
    add(t.lines.at(2));
    addFilled(t.lines.at(3), second);
    emitSkipLabel();
    return kOk;
}

int Compiler::emitWordTest(const CodeTemplate& t) {
    // Taken before the skip calls, which work with the same counter, so that the reference and the
    // definition below carry the same number.
    const std::string label = labelNumber(skipCounter_);
    emitSkip();
    add(t.lines.at(0));
    addFilled(t.lines.at(1), firstSourceText(t.lines.at(1)));
    addFilled(t.lines.at(2), wordText(ins_->operands.op[1]));
    add(t.lines.at(3));
    addFilled(t.lines.at(4), label + ":16");
    add(t.lines.at(5));
    addFilled(t.lines.at(6), label + ":");
    emitSkipLabel();
    // The label number must not come back for the next instruction.
    if (ins_->unconditional) ++skipCounter_;
    return kOk;
}

int Compiler::emitArithmetic(const CodeTemplate& t) {
    const OperandState& s = ins_->operands;
    // Class 9 has a third operand for the result; in the other classes the second operand is
    // overwritten.
    const Operand& result = ins_->opcode->operandClass == 9 ? s.op[2] : s.op[1];
    emitSkip();
    std::size_t i = 0;
    addFilled(t.lines.at(i), firstSourceText(t.lines.at(i)));
    ++i;
    addFilled(t.lines.at(i++), wordText(s.op[1]));
    // Five-line templates have one more step between the second load and the operation. With five
    // lines the index ends at 4 and with four at 3, so the final store is the last line in both.
    if (t.lines.size() == 5) add(t.lines.at(i++));
    add(t.lines.at(i++));
    // bst stores the carry flag, so it must come right after the operation, before another
    // instruction can change the carry.
    add("\tbst.b\t#6,@er2");
    addFilled(t.lines.at(i), wordText(result));
    emitSkipLabel();
    return kOk;
}

int Compiler::emitShift(const CodeTemplate& t) {
    const OperandState& s = ins_->operands;
    const int id = ins_->opcode->id;
    const std::string target = rawWordText(s.op[1]);
    if (s.op[0].immediate) {
        const int64_t count = immediateValue(ins_->tokens[1]);
        // A count past a byte would wrap to a few shifts, or none.
        if (count < 0 || count > 255) return kInvalidOperand;
        emitSkip();
        addFilled(t.lines.at(0), target);
        for (int i = 0; i < count; ++i) add(t.lines.at(1));
        addFilled(t.lines.at(2), target);
    } else {
        // A counted shift calls a library routine; there is none for rotations and long shifts.
        if (id != kLshift && id != kRshift) return kInvalidOperand;
        emitSkip();
        addFilled(t.lines.at(0), target);
        // The routine finds the value in r6 and the count in r5, and its result is stored from r6.
        add("\tmov.w\t" + rawWordText(s.op[0]) + ",r5");
        add(id == kLshift ? "\tjsr\t@lshiftn" : "\tjsr\t@rshiftn");
        add("\tmov.w\tr6," + target);
    }
    emitSkipLabel();
    return kOk;
}

int Compiler::emitBlockMove(const CodeTemplate& t) {
    const OperandState& s = ins_->operands;
    const Operand& first = s.op[0];
    const Operand& second = s.op[1];
    const int id = ins_->opcode->id;
    if (id != kMovb && id != kFillb) return kInvalidOperand;
    // An immediate is meaningful only as the fill value.
    if (first.immediate || (second.immediate && id != kFillb)) return kInvalidOperand;
    int32_t count = 0;
    // checkOperands() looks only at the first two operands of this class, so the count is tested
    // here, before anything is emitted.
    if (!plainNumber(ins_->tokens[3], count)) return kInvalidOperand;
    emitSkip();
    if (first.indirect) {
        add("\tmov.w\t" + wordText(first) + ",r6");
        add("\tmov.w\tr6,r4");
    } else {
        // The operand's number goes in undoubled, as a constant, unlike the word offsets
        // elsewhere.
        addFilled(t.lines.at(0), immediateText(first.number, t.lines.at(0)));
    }
    if (second.indirect) {
        add("\tmov.w\t" + wordText(second) + ",r6");
        add("\tmov.w\tr6,r5");
    } else if (id == kMovb) {
        // For movb the second operand is a place, so its number is loaded as a constant. For fillb
        // it is a value: the '#' number itself in the next branch, or the contents of a word in
        // the last.
        addFilled(t.lines.at(1), immediateText(second.number, t.lines.at(1)));
    } else if (second.immediate) {
        addFilled(t.lines.at(1), immediateText(immediateValue(ins_->tokens[2]), t.lines.at(1)));
    } else {
        addFilled(t.lines.at(1), "@data+" + dec(twice(second)));
    }
    addFilled(t.lines.at(2), immediateText(count, t.lines.at(2)));
    add(t.lines.at(3));
    emitSkipLabel();
    return kOk;
}

int Compiler::emitByteShift(const CodeTemplate& t) {
    int32_t count = 0;
    if (!plainNumber(ins_->tokens[2], count) || count > 255) return kInvalidOperand;  // it would wrap to another count
    emitSkip();
    // The operand goes in as a plain number without its area's symbol.
    addFilled(t.lines.at(0), immediateText(twice(ins_->operands.op[0]), t.lines.at(0)));  // a word's address in r5
    addFilled(t.lines.at(1), "#" + dec(count));
    add(t.lines.at(2));
    emitSkipLabel();
    return kOk;
}

int Compiler::emitIncrement(const CodeTemplate& t) {
    // One text serves both the load and the store, so the changed value returns to the word it
    // came from.
    const std::string target = rawWordText(ins_->operands.op[0]);
    emitSkip();
    addFilled(t.lines.at(0), target);
    add(t.lines.at(1));
    addFilled(t.lines.at(2), target);
    emitSkipLabel();
    return kOk;
}

// Gives the text of a timer's or counter's preset, a '#' number or a directly named word. On false
// the text is left unchanged. A number too wide for the template line still returns true and shows
// only in operandTooWide_.
bool Compiler::presetText(std::string_view token, std::string_view templ, std::string& text) {
    if (!token.empty() && token[0] == '#') {
        // A '#' without a number is no preset: it would read as 0.
        if (!isImmediateNumber(token)) return false;
        text = immediateText(immediateValue(token), templ);
        return true;
    }
    Operand op;
    // no code reads through a pointer
    if (parseOperand(token, true, op) != kOk || op.indirect || !rawTextNamesWords(op)) return false;
    text = rawWordText(op);
    return true;
}

namespace {

// The number of a timer or counter goes into r6l; past a byte it would name another one (the
// timer's r6h is the accumulator).
bool unitNumber(std::string_view token, int32_t& number) {
    return plainNumber(token, number) && number <= 255;
}

}  // namespace

int Compiler::emitTimer(const CodeTemplate& t) {
    std::string preset;
    int32_t number = 0;
    // The preset and the number are both settled before the first line is added, so a refusal
    // emits nothing. This emitter and emitCounter() place no skip around their code.
    if (!presetText(ins_->tokens[2], t.lines.at(0), preset) || !unitNumber(ins_->tokens[1], number))
        return kInvalidOperand;
    addFilled(t.lines.at(0), preset);
    addFilled(t.lines.at(1), "#" + dec(number));
    add(t.lines.at(2));
    add(t.lines.at(3));
    return kOk;
}

int Compiler::emitCounter(const CodeTemplate& t) {
    std::string preset;
    Operand input;
    int32_t number = 0;
    if (!presetText(ins_->tokens[2], t.lines.at(6), preset) || !unitNumber(ins_->tokens[1], number))
        return kInvalidOperand;
    // The input is a bit: a word area's symbol ("@data") has no bit address.
    if (parseOperand(ins_->tokens[3], true, input) != kOk || input.immediate || input.indirect ||
        set_.areaSymbol(input.area).starts_with('@') || !withinBitArea(input))
        return kInvalidOperand;
    add(t.lines.at(0));
    addBitAddress(input, "");
    addFilled(t.lines.at(3), bitReference(input));
    add(t.lines.at(4));
    add(t.lines.at(5));
    addFilled(t.lines.at(6), preset);
    addFilled(t.lines.at(7), "#" + dec(number));
    for (std::size_t i = 8; i < t.lines.size(); ++i) add(t.lines[i]);
    return kOk;
}

int Compiler::emitCompare(const CodeTemplate& t) {
    const int id = ins_->opcode->id;
    const bool againstConstant = id == kCmpz || id == kCmpf;
    emitSkip();
    add(t.lines.at(0));
    addFilled(t.lines.at(1), againstConstant ? std::string() : firstSourceText(t.lines.at(1)));
    const OperandState& s = ins_->operands;
    const int second = againstConstant ? 0 : 1;
    addFilled(t.lines.at(2), s.op[second].immediate ? immediateText(s.immediate[second], t.lines.at(2)) : wordText(s.op[second]));
    for (std::size_t i = 3; i < t.lines.size(); ++i) add(t.lines[i]);
    emitSkipLabel();
    return kOk;
}

int Compiler::emitWindow(const CodeTemplate& t) {
    const OperandState& s = ins_->operands;
    const std::string label = labelNumber(windowCounter_);
    // Valid for operands 0 and 1 only, the two for which checkOperands() stores an immediate. The
    // width is that of the line the bound goes into.
    auto bound = [&](int i, std::string_view templ) {
        return s.op[i].immediate ? immediateText(s.immediate[i], templ) : wordText(s.op[i]);
    };
    emitSkip();
    addFilled(t.lines.at(0), rawWordText(s.op[2]));
    const std::string low = fillFirst(t.lines.at(1), bound(0, t.lines.at(1)));
    add(low);
    add(t.lines.at(2));
    add(t.lines.at(3));
    addFilled(t.lines.at(4), bound(1, t.lines.at(4)));
    for (std::size_t i = 5; i <= 7; ++i) add(t.lines.at(i));
    // The lower bound's line is needed a second time here, with the text already filled in above.
    add(low);
    add(t.lines.at(8));
    addFilled(t.lines.at(9), label);
    add(t.lines.at(10));
    addFilled(t.lines.at(11), label);
    emitSkipLabel();
    // The label is used twice within one group, so the counter moves only afterwards, and it moves
    // for conditional and unconditional instructions alike.
    ++windowCounter_;
    return kOk;
}

int Compiler::emitLibraryCall(const CodeTemplate& t) {
    const OperandState& s = ins_->operands;
    const Operand& first = s.op[0];
    const Operand& second = s.op[1];
    const int id = ins_->opcode->id;
    // Gives the location and not the contents: "@data" with a byte offset of 10 becomes
    // "#data+10".
    auto address = [&](const Operand& op) { return addressOf(set_.areaSymbol(op.area)) + "+" + dec(twice(op)); };
    // Only the ADC and DAC numbers and a converted value may be constants.
    const bool immediateAllowed = id == kRdAdc || id == kWrDac || id == kWtoa || id == kLtoa;
    const bool immediateNeeded = id == kRdAdc || id == kWrDac;
    // kRdAdc and kWrDac insist on a constant, kWtoa and kLtoa take either form, and the remaining
    // ids refuse one.
    if (first.immediate ? !immediateAllowed : immediateNeeded) return kInvalidOperand;
    // Each fifo routine follows one pointer: with both, the two calls ran the transfer twice, the
    // second from registers the first had left.
    if (id == kFifo && first.indirect && second.indirect) return kInvalidOperand;
    emitSkip();
    switch (id) {
    case kFifo:
        addFilled(t.lines.at(0), address(second));
        addFilled(t.lines.at(1), address(first));
        if (first.indirect) add("\tjsr\t@ind_src_fifo");
        if (second.indirect) add("\tjsr\t@ind_dst_fifo");
        if (!first.indirect && !second.indirect) add(t.lines.at(2));
        break;
    case kRdAdc:
        addFilled(t.lines.at(0), firstSourceText(t.lines.at(0)));  // the channel, an immediate
        add(t.lines.at(1));
        addFilled(t.lines.at(2), wordText(second));
        break;
    case kWrDac:
        addFilled(t.lines.at(0), wordText(second));
        // The DAC number is added undoubled to dac_addr.
        addFilled(t.lines.at(1), "@dac_addr+" + dec(immediateValue(ins_->tokens[1])));
        break;
    case kWtoa:
    case kLtoa: {
        add(t.lines.at(0));
        add(t.lines.at(1));
        std::string target;
        // The digits may go to a serial buffer, addressed by byte, or to the words of an area.
        if (const SerialWindow* w = serialWindow(second.number))
            target = "#" + std::string(w->buffer) + "+" + dec(second.number - w->first);
        else
            target = address(second);
        // The filled-in text brings its destination register along.
        addFilled(t.lines.at(2), target + ",er5");
        addFilled(t.lines.at(3), firstSourceText(t.lines.at(3)));
        for (std::size_t i = 4; i < t.lines.size(); ++i) add(t.lines[i]);
        break;
    }
    case kAtow:
    case kAtol:
        add(t.lines.at(0));
        addFilled(t.lines.at(1), address(first));
        add(t.lines.at(2));
        addFilled(t.lines.at(3), wordText(second));
        break;
    default:
        return kInvalidOperand;
    }
    emitSkipLabel();
    return kOk;
}

// Reads its operands from the tokens itself. kMovind stores into the second operand; the other
// opcode takes its value from there, which puts one load in front and moves the later template
// lines down by one.
int Compiler::emitIndexedMove(const CodeTemplate& t) {
    Operand field, other, index;
    const Tokens& tk = ins_->tokens;
    // Words of the areas the class lists, as the check tests elsewhere.
    const OperandClass* cls = set_.findClass(ins_->opcode->operandClass);
    auto word = [cls](std::string_view token, Operand& op) {
        // Pointers are not allowed, and a class missing from the set makes the operand invalid.
        return parseOperand(token, false, op) == kOk && cls != nullptr && areaInClass(op.area, *cls);
    };
    if (!word(tk[1], field) || !word(tk[2], other) || !word(tk[3], index)) return kInvalidOperand;
    int32_t records = 0;
    if (!plainNumber(tk[4], records)) return kInvalidOperand;
    const std::string size = fittedNumber(records, ins_->opcode->id == kMovind ? t.lines.at(1) : t.lines.at(2));
    emitSkip();
    addFilled(t.lines.at(0), rawWordText(index));
    if (ins_->opcode->id == kMovind) {
        addFilled(t.lines.at(1), size);
        add(t.lines.at(2));
        add(t.lines.at(3));
        addFilled(t.lines.at(4), fittedNumber(twice(field), t.lines.at(4)));
        addFilled(t.lines.at(5), other.area);
        add(t.lines.at(6));
        add(t.lines.at(7));
        addFilled(t.lines.at(8), rawWordText(other));
    } else {
        addFilled(t.lines.at(1), other.area + "+" + dec(twice(other)));
        addFilled(t.lines.at(2), size);
        add(t.lines.at(3));
        add(t.lines.at(4));
        addFilled(t.lines.at(5), fittedNumber(twice(field), t.lines.at(5)));
        addFilled(t.lines.at(6), field.area);
        add(t.lines.at(7));
        add(t.lines.at(8));
    }
    emitSkipLabel();
    return kOk;
}

}  // namespace tarnac
