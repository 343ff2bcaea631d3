#include <algorithm>
#include <array>
#include <cstring>

#include "Compiler.h"
#include "Text.h"
#include "platform/CrescitaMemoria.h"

namespace tarnac {

AsmWriter::AsmWriter(std::ostream& out)
    : AsmWriter(Sink([&out](std::string_view bytes) {
          out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
          return static_cast<bool>(out);
      })) {}

AsmWriter::AsmWriter(Sink sink, std::size_t expected) : sink_(std::move(sink)), buffer_(new char[kCapacity]) {
    if (expected != 0) parvela::platform::PopolaPerScrittura(buffer_.get(), std::min(expected, kCapacity));
}

void AsmWriter::append(const char* bytes, std::size_t n) {
    if (n > kCapacity - used_) {
        flush();
        if (n > kCapacity) {
            if (!failed_) failed_ = !sink_(std::string_view(bytes, n));
            return;
        }
    }
    std::memcpy(buffer_.get() + used_, bytes, n);
    used_ += n;
}

void AsmWriter::write(std::string_view text) {
    // Whole runs between line ends at a time.
    for (;;) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) break;
        append(text.data(), end);
        append("\r\n", 2);
        text.remove_prefix(end + 1);
    }
    append(text.data(), text.size());
    flushWhenFull();
}

void AsmWriter::writeLongLine(std::string_view line) {
    append("\r\n", 2);
    if (line.find('\n') != std::string_view::npos) return write(line);
    append(line.data(), line.size());
    flushWhenFull();
}

bool AsmWriter::flush() {
    if (used_ != 0) {
        if (!failed_) failed_ = !sink_(std::string_view(buffer_.get(), used_));
        used_ = 0;
    }
    return !failed_;
}

namespace {

// Templates of ids from 0 up to this are found by index; others by a search of the table.
constexpr int kIndexedIds = 1024;

}  // namespace

Compiler::Compiler(const InstructionSet& set, AsmWriter& out) : set_(set), out_(out) {
    for (const CodeTemplate& t : set.templates) {
        if (t.id < 0 || t.id >= kIndexedIds) continue;
        const auto at = static_cast<std::size_t>(t.id);
        if (templates_.size() <= at) templates_.resize(at + 1, nullptr);
        if (templates_[at] == nullptr) templates_[at] = &t;
    }
    collectSymbolsUsed();
}

void Compiler::collectSymbolsUsed() {
    auto isNameChar = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; };
    // The routines and areas the templates name after '@' (registers such as "@er1" among them,
    // which no label may take either).
    for (const CodeTemplate& t : set_.templates)
        for (std::string_view line : t.lines)
            for (std::size_t at = line.find('@'); at != std::string_view::npos; at = line.find('@', at + 1)) {
                std::size_t end = at + 1;
                while (end < line.size() && isNameChar(line[end])) ++end;
                if (end > at + 1) symbolsUsed_.emplace(line.substr(at + 1, end - at - 1));
            }
    // Every operand area's symbol, with the edge images of a bit area.
    auto addArea = [this](std::string_view area) {
        std::string symbol(set_.areaSymbol(area));
        if (!symbol.empty() && symbol[0] == '@') symbol.erase(0, 1);
        for (std::string_view suffix : {"", "_r", "_f"}) symbolsUsed_.insert(symbol + std::string(suffix));
    };
    for (const AreaSymbol& a : set_.areas) addArea(a.area);
    for (const OperandClass& c : set_.classes)
        for (std::string_view area : c.areas) addArea(area);
    // What the emitters write beside the templates.
    for (const char* name : {"push", "ind_read", "ind_write", "lshiftn", "rshiftn", "ind_src_fifo", "ind_dst_fifo",
                             "dac_addr", "sys_flags"})
        symbolsUsed_.emplace(name);
    for (int32_t n = 20000; const SerialWindow* w = serialWindow(n); n += 1000) symbolsUsed_.emplace(w->buffer);
}

const CodeTemplate* Compiler::findTemplate(int id) const {
    if (id < 0 || id >= kIndexedIds) return set_.findTemplate(id);
    const auto at = static_cast<std::size_t>(id);
    return at < templates_.size() ? templates_[at] : nullptr;
}

void Compiler::writePrologue() {
    out_.write("\n\t.h8300s"
               "\n\t.include \"plc_equ.asm\""
               "\n\t.text"
               "\n\n_initialize:\n\tjsr\t@initialize:16\n\trts\n\n\tnop\t;alignement only"
               "\n\n_user_int:\n\tjsr\t@user_int:16\n\trts\n\n\tnop\t;alignement only"
               "\n\nPLC:");
    for (int r = 0; r <= 6; ++r) out_.write("\n\tpush.l\ter" + dec(r));
    out_.write("\n\tsub.w\tr0,r0\t\t\t; r0l.0 = accumulator"
               "\n\tmov.l\t#sys_flags,er2\t\t; er2 = sys flag pointer");
}

void Compiler::writeEpilogue() {
    if (!userIntSeen_) out_.write("\n\nuser_int:\n\trts");
    out_.write("\n\n\t.end\n");
}

int Compiler::compile(const Instruction& ins) {
    int r = emitInstruction(ins);
    if (r != kOk) return r;
    if (lines_.empty() || lines_[0].empty() || lines_[0].find('\n') != std::string::npos) {
        emitSourceComment(ins);
        flushLines();
    } else {
        writeLinesWithComment(ins);
    }
    return kOk;
}

int Compiler::emitInstruction(const Instruction& ins) {
    ins_ = &ins;
    lines_.clear();
    const CodeTemplate* t = findTemplate(ins.opcode->id);
    if (t == nullptr) return kInvalidOpcode;
    if (int r = trackLogicStack(ins.opcode->id); r != kOk) return r;
    operandTooWide_ = false;
    const int r = emitClass(*t);
    return r == kOk && operandTooWide_ ? kInvalidOperand : r;
}

int Compiler::emitClass(const CodeTemplate& t) {
    switch (ins_->opcode->operandClass) {
    case 0: case 1: case 2: return emitBitLogic(t);
    case 3: return emitWordMove(t);
    case 4: return emitIndexedMove(t);
    case 5: return emitLongMove(t);
    case 6: return emitWordLogic(t);
    case 7: return emitWordTest(t);
    case 8: case 9: return emitArithmetic(t);
    case 10: return emitShift(t);
    case 11: return emitBlockMove(t);
    case 12: return emitByteShift(t);
    case 13: return emitIncrement(t);
    case 14: return emitBitSet(t);
    case 15: return emitWordBit(t);
    case 16: return emitFlow(t);
    case 17: return emitTimer(t);
    case 18: return emitCounter(t);
    case 19: return emitEdge(t);
    case 20: return emitCompare(t);
    case 21: return emitWindow(t);
    case 22: return emitLibraryCall(t);
    default: return kAssemblerError;
    }
}

namespace {

bool inList(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

bool isLoad(int id) { return inList(id, {kLd, kLdNot, kBld, kBldNot, kRise, kFall}); }
bool isOutput(int id) { return inList(id, {kOut, kOutNot, kBout, kBoutNot, kSbr}); }
bool isPop(int id) { return id == kOrLd || id == kAndLd; }
bool isLogic(int id) {
    return inList(id, {kLd, kLdNot, kAnd, kAndNot, kOr, kOrNot, kXor, kXorNot, kOrLd, kAndLd, kBld, kBldNot,
                       kBand, kBandNot, kBor, kBorNot, kBxor, kBxorNot, kBnot, kNot, kRise, kFall});
}

// How a source character appears in the comment beside its code: tabs as blanks, the code in capitals.
constexpr std::array<char, 256> kShownAsComment = [] {
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = static_cast<char>(c);
    t['\t'] = ' ';
    return t;
}();
constexpr std::array<char, 256> kShownAsCode = [] {
    std::array<char, 256> t = kShownAsComment;
    for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<char>(c - 'a' + 'A');
    return t;
}();

constexpr int kMaxStackDepth = 15;
constexpr std::size_t kCommentColumn = 24;
constexpr std::size_t kMaxOutputLine = 78;

}  // namespace

int Compiler::trackLogicStack(int id) {
    separator_ = true;
    if (isLoad(id)) {
        if (isLogic(previousOp_)) {
            if (depth_ >= kMaxStackDepth) return kStackTooDeep;
            ++depth_;
        }
        if (depth_ != 0) {
            ++pushCount_;
            out_.write("\n\n\tjsr\t@push");  // takes the group's blank line
            separator_ = false;
        }
    } else if (isOutput(id)) {
        depth_ = 0;
    } else if (isPop(id)) {
        if (pushCount_ == 0) return kPopWithNoPush;
        --pushCount_;
        if (depth_ == 0) return kWrongStackSequence;
        --depth_;
    }
    previousOp_ = id;
    return kOk;
}

void Compiler::emitSourceComment(const Instruction& ins) {
    if (lines_.empty() || lines_[0].empty()) return;
    std::string& line = lines_[0];
    if (line.size() < kCommentColumn) line.resize(kCommentColumn, ' ');
    if (ins.opcode->id == kSbr) return;
    line += "\t;";
    if (line.size() >= kMaxCopyLength) {
        line.resize(kMaxCopyLength);
        return;
    }
    // Only what the line's cut keeps is copied.
    const std::string_view copy = std::string_view(ins.sourceCopy).substr(0, kMaxCopyLength - line.size());
    // The code is shown in capitals, a comment after it as written.
    const std::size_t semicolon = std::min(copy.find(';'), copy.size());
    std::size_t at = line.size();
    line.resize(at + copy.size());
    char* out = line.data();
    for (std::size_t i = 0; i < copy.size(); ++i)
        out[at++] = (i < semicolon ? kShownAsCode : kShownAsComment)[static_cast<unsigned char>(copy[i])];
}

void Compiler::flushLines() {
    if (separator_) out_.write("\n");
    for (const std::string& line : lines_)
        if (!line.empty()) out_.writeLine(std::string_view(line).substr(0, kMaxOutputLine));
    lines_.clear();
}

// As emitSourceComment and flushLines together, with the first line and its comment put together
// in the output itself: the cut at the output's line length is what makes them agree.
void Compiler::writeLinesWithComment(const Instruction& ins) {
    const std::string& first = lines_[0];
    char* start = out_.room();
    if (separator_) {
        *start++ = '\r';
        *start++ = '\n';
    }
    *start = '\r';
    start[1] = '\n';
    char* const line = start + 2;
    char* w = line;
    const std::size_t kept = std::min(first.size(), kMaxOutputLine);
    copyShort(w, first.data(), kept);
    w += kept;
    if (first.size() < kCommentColumn) {
        std::memset(w, ' ', kCommentColumn - first.size());
        w = line + kCommentColumn;
    }
    if (ins.opcode->id != kSbr) {
        for (char c : {'\t', ';'})
            if (static_cast<std::size_t>(w - line) < kMaxOutputLine) *w++ = c;
        const std::size_t n = std::min(ins.sourceCopy.size(), kMaxOutputLine - static_cast<std::size_t>(w - line));
        const char* copy = ins.sourceCopy.data();
        const void* found = std::memchr(copy, ';', n);
        const std::size_t semicolon = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - copy) : n;
        // Eight characters at a time where they all fall on one side of the semicolon; the room
        // holds the whole line, so no store passes it.
        std::size_t i = 0;
        for (; i + 8 <= semicolon; i += 8, w += 8) {
            uint64_t v;
            std::memcpy(&v, copy + i, 8);
            v = upperCase8(blanksForTabs8(v));
            std::memcpy(w, &v, 8);
        }
        for (; i < semicolon; ++i) *w++ = kShownAsCode[static_cast<unsigned char>(copy[i])];
        for (; i + 8 <= n; i += 8, w += 8) {
            uint64_t v;
            std::memcpy(&v, copy + i, 8);
            v = blanksForTabs8(v);
            std::memcpy(w, &v, 8);
        }
        for (; i < n; ++i) *w++ = kShownAsComment[static_cast<unsigned char>(copy[i])];
    }
    out_.commit(w);
    for (std::size_t i = 1; i < lines_.size(); ++i)
        if (!lines_[i].empty()) out_.writeLine(std::string_view(lines_[i]).substr(0, kMaxOutputLine));
    lines_.clear();
}

void Compiler::emitSkip() {
    if (ins_->unconditional) return;
    add("\tbtst.b\t#0,r0l");
    std::string& line = lines_.next();
    line += "\tbeq\tskip_";
    appendLabelNumber(line, skipCounter_);
    line += ":16";
}

void Compiler::emitSkipInverted() {
    if (ins_->unconditional) return;
    add("\txor.b\t#0x01,r0l");
    emitSkip();
}

void Compiler::emitSkipLabel() {
    if (ins_->unconditional) return;
    std::string& line = lines_.next();
    line += "skip_";
    appendLabelNumber(line, skipCounter_);
    line += ':';
    ++skipCounter_;
}

void Compiler::addFilled(std::string_view templ, std::string_view value) {
    std::string& line = lines_.next();
    const std::size_t at = templ.find('?');
    if (at == std::string_view::npos) {
        line.assign(templ);
        return;
    }
    line.append(templ.substr(0, at));
    line.append(value);
    line.append(templ.substr(at + 1));
}

namespace {

// A register's name: "jsr @sp" or "jmp @er1" assembles into a jump to where the register points.
bool isRegisterName(std::string_view name) {
    static constexpr std::string_view kNamed[] = {"sp", "fp", "ccr", "exr", "vbr", "sbr"};
    for (std::string_view r : kNamed)
        if (name == r) return true;
    auto isRegisterDigit = [](char c) { return c >= '0' && c <= '7'; };
    if (name.size() == 3 && name[0] == 'e' && name[1] == 'r') return isRegisterDigit(name[2]);
    if (name.size() == 2 && (name[0] == 'e' || name[0] == 'r')) return isRegisterDigit(name[1]);
    return name.size() == 3 && name[0] == 'r' && isRegisterDigit(name[1]) && (name[2] == 'h' || name[2] == 'l');
}

// A label the assembler takes as a name: a number ("100") would be an absolute address to jump
// to, and "100:" a local label that no jump reaches; a '*' makes an expression ("a*2" jumps to
// twice a's address), and a register's name a jump through it. A C function may carry its
// parentheses after the name.
bool isLabel(std::string_view name, bool withParentheses) {
    if (withParentheses) name = name.substr(0, name.find('('));
    if (name.empty() || !((name[0] >= 'a' && name[0] <= 'z') || name[0] == '_') || isRegisterName(name)) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// A name the compiler writes itself: the head's two entry points and the numbered labels of the
// skip code, andx/orx, call_cmp and btw. A program's label of that name would be a second
// definition, and a jump to it would land in generated code.
bool isGeneratedLabel(std::string_view name) {
    if (name == "_initialize" || name == "_user_int") return true;
    for (std::string_view prefix : {"skip_", "andx_", "call_", "btw_"}) {
        if (!name.starts_with(prefix)) continue;
        const std::string_view number = name.substr(prefix.size());
        return number.size() >= 4 && number.find_first_not_of("0123456789") == std::string_view::npos;
    }
    return false;
}

}  // namespace

bool Compiler::defineLabel(const std::string& name) {
    // A subroutine's own name is the entry of its code.
    const int where = ins_->opcode->id == kSbr ? subroutineNumber_ + 1 : routine();
    return !isGeneratedLabel(name) && !symbolsUsed_.contains(name) && labels_.emplace(name, where).second;
}

bool Compiler::noteJump(const std::string& target) {
    const auto known = labels_.find(target);
    if (known == labels_.end()) {
        forwardJumps_.push_back(Jump{target, ins_->lineCounter, ins_->sourceCopy, routine()});
        return true;
    }
    return !crossesRoutines(routine(), known->second);
}

std::optional<Compiler::UndefinedJump> Compiler::undefinedJump() const {
    for (const Jump& j : forwardJumps_) {
        const auto known = labels_.find(j.target);
        if (known == labels_.end() || crossesRoutines(j.routine, known->second)) return UndefinedJump{j.line, j.sourceCopy};
    }
    return std::nullopt;
}

int Compiler::emitFlow(const CodeTemplate& t) {
    const int id = ins_->opcode->id;
    const std::string& first = ins_->tokens[1];
    std::string operand = first;
    if (id == kCCall) operand = splitTokens(ins_->sourceCopy, TokenMode::CCall)[1];
    if (inList(id, {kSbr, kCall, kJmp, kJmpNot, kJnz, kCCall, kLbl}) && !isLabel(operand, id == kCCall))
        return kInvalidOperand;
    // Subroutines stand one after the other, each closed before the next opens and none holding
    // the cycle's end: a nested one, an end inside one or a stray endsbr assembles into pushes and
    // pops that do not match, and the return goes to a register's value.
    if ((id == kSbr || id == kEnd) && subroutineBalance_ > 0) return kWrongSbrSequence;
    if (id == kEndsbr && subroutineBalance_ == 0) return kWrongSbrSequence;
    // A label defined twice, or a jump to none of the program's, fails only at the assembler or
    // the linker, far from the line that caused it.
    if ((id == kSbr || id == kLbl) && !defineLabel(operand)) return kInvalidOperand;
    if ((id == kJmp || id == kJmpNot || id == kJnz) && !noteJump(operand)) return kInvalidOperand;
    switch (id) {
    case kEnd: ++endCount_; break;
    case kEndsbr: --subroutineBalance_; break;
    case kCall: case kJmp: case kJnz: case kCCall: emitSkip(); break;
    case kJmpNot: emitSkipInverted(); break;
    case kCallCmp: return emitCallCompare(t);
    case kRfshInp: case kRfshOut: case kResOut: case kResFlag:
        emitSkip();
        add(t.lines.at(0));
        emitSkipLabel();
        return kOk;
    case kTimRes: {
        int32_t timer = 0;
        if (!plainNumber(first, timer)) return kInvalidOperand;
        emitSkip();
        addFilled(t.lines.at(0), immediateText(timer, t.lines.at(0)));
        add(t.lines.at(1));
        emitSkipLabel();
        return kOk;
    }
    default: break;
    }

    for (std::string_view templ : t.lines) {
        bool atStart = lines_.empty();
        std::string line = fillFirst(templ, operand);
        if (atStart) {
            if (id == kSbr || id == kLbl) line += ":";
            else if (id == kCall || id == kJmp || id == kJmpNot) line += ":16";
            // jnz already carries ":16"; c_call's first line is a register move that takes none.
        }
        add(std::move(line));
    }

    switch (id) {
    case kSbr:
        ++subroutineBalance_;
        ++subroutineNumber_;
        if (first == "user_int") userIntSeen_ = true;
        if (first == "initialize") {
            add("\tsub.w\tr0,r0\t\t\t; r0l.0 = accumulator");
            add("\tmov.l\t#sys_flags,er2\t\t; er2 = sys flag pointer");
        }
        break;
    case kEnd:
        if (ins_->lineCounter < 100) {
            add("\n\t.long\t0x0,0x0,0x0,0x0");
            for (int i = 0; i < 3; ++i) add("\t.long\t0x0,0x0,0x0,0x0");
        }
        break;
    case kCall: case kJmp: case kJmpNot: case kJnz: case kCCall: emitSkipLabel(); break;
    default: break;
    }
    return kOk;
}

int Compiler::emitCallCompare(const CodeTemplate& t) {
    Operand op;
    int32_t value = 0;
    if (parseOperand(ins_->tokens[1], true, op) != kOk || op.immediate || op.indirect || !rawTextNamesWords(op) ||
        !plainNumber(ins_->tokens[2], value) || !isLabel(ins_->tokens[3], false))
        return kInvalidOperand;
    emitSkip();
    const std::string label = labelNumber(callCounter_);
    addFilled(t.lines.at(0), rawWordText(op));
    addFilled(t.lines.at(1), fittedNumber(value, t.lines.at(1)));
    addFilled(t.lines.at(2), label);
    addFilled(t.lines.at(3), ins_->tokens[3]);
    addFilled(t.lines.at(4), label);
    emitSkipLabel();
    ++callCounter_;
    return kOk;
}

}  // namespace tarnac
