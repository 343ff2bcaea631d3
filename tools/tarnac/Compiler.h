#pragma once
// Code generation: the output file's head and tail, the per-instruction line buffer, skip code,
// labels, the logic stack and the emitter of each operand class.
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Operands.h"
#include "Source.h"
#include "Tables.h"
#include "Text.h"

namespace tarnac {

// Writes the output in text mode: every line end becomes CR LF.
class AsmWriter {
public:
    // Takes the collected bytes a large piece at a time; false once they could not be kept.
    using Sink = std::function<bool(std::string_view)>;

    explicit AsmWriter(std::ostream& out);
    // `expected`: about how many bytes are coming; that much of the buffer (at most all of it) is
    // put in place at once rather than page by page as it is first written.
    explicit AsmWriter(Sink sink, std::size_t expected = 0);
    ~AsmWriter() { flush(); }
    AsmWriter(const AsmWriter&) = delete;
    AsmWriter& operator=(const AsmWriter&) = delete;

    void write(std::string_view text);
    // A line end, then the line.
    void writeLine(std::string_view line) {
        if (line.empty() || line.size() > kRoom - 2 || std::memchr(line.data(), '\n', line.size()) != nullptr)
            return writeLongLine(line);
        char* at = room();
        at[0] = '\r';
        at[1] = '\n';
        copyShort(at + 2, line.data(), line.size());
        commit(at + 2 + line.size());
    }
    // Hands the collected text to the sink; false once the sink has failed.
    bool flush();

    // Room for up to kRoom bytes at the end of the text (two line ends and a line fit), written in
    // place and then kept with commit(); the busiest lines are put together there instead of in
    // strings of their own.
    static constexpr std::size_t kRoom = 128;
    char* room() { return buffer_.get() + used_; }
    void commit(const char* end) {
        used_ = static_cast<std::size_t>(end - buffer_.get());
        flushWhenFull();
    }

private:
    void append(const char* bytes, std::size_t n);
    void writeLongLine(std::string_view line);
    void flushWhenFull() {
        if (used_ >= kPiece) flush();
    }

    static constexpr std::size_t kPiece = std::size_t{1} << 18;
    // A piece is handed on once it reaches kPiece, so room() always finds kRoom bytes free.
    static constexpr std::size_t kCapacity = kPiece + kRoom;
    Sink sink_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

// The lines of one instruction; their strings keep their storage from one instruction to the next.
class LineBuffer {
public:
    // A new, empty last line.
    std::string& next() {
        if (used_ == lines_.size()) lines_.emplace_back();
        std::string& s = lines_[used_++];
        s.clear();
        return s;
    }
    void push(std::string_view line) { next().assign(line); }
    void clear() { used_ = 0; }
    bool empty() const { return used_ == 0; }
    std::size_t size() const { return used_; }
    std::string& operator[](std::size_t i) { return lines_[i]; }
    const std::string& operator[](std::size_t i) const { return lines_[i]; }
    std::vector<std::string>::const_iterator begin() const { return lines_.begin(); }
    std::vector<std::string>::const_iterator end() const { return lines_.begin() + static_cast<std::ptrdiff_t>(used_); }

private:
    std::vector<std::string> lines_;
    std::size_t used_ = 0;
};

// The instruction being compiled, as the mnemonic lookup and the operand check left it.
struct Instruction {
    const Opcode* opcode = nullptr;
    bool unconditional = false;
    Tokens tokens;
    OperandState operands;
    std::string sourceCopy;  // the line after symbol substitution
    int lineCounter = 0;     // counted lines up to and including this one
};

class Compiler {
public:
    Compiler(const InstructionSet& set, AsmWriter& out);

    void writePrologue();
    void writeEpilogue();
    // Generates, comments and writes the code of one instruction. Result kOk or an error code.
    int compile(const Instruction& ins);
    // The code of one instruction into the line buffer (no comment, nothing written but push lines).
    int emitInstruction(const Instruction& ins);

    int endCount() const { return endCount_; }
    int subroutineBalance() const { return subroutineBalance_; }
    // The first jump, in source order, to a label that no lbl or sbr of the program defines, or
    // that lies across the cycle's and a subroutine's code.
    struct UndefinedJump {
        int line = 0;
        std::string sourceCopy;
    };
    std::optional<UndefinedJump> undefinedJump() const;
    const LineBuffer& lines() const { return lines_; }

private:
    int emitClass(const CodeTemplate& t);
    int trackLogicStack(int id);
    void emitSourceComment(const Instruction& ins);
    void flushLines();
    void writeLinesWithComment(const Instruction& ins);

    void emitSkip();
    void emitSkipInverted();
    void emitSkipLabel();
    void add(std::string_view line) { lines_.push(line); }
    void addFilled(std::string_view templ, std::string_view value);
    void addBitAddress(const Operand& op, std::string_view suffix);

    int emitBitLogic(const CodeTemplate& t);
    int emitBitSet(const CodeTemplate& t);
    int emitEdge(const CodeTemplate& t);
    int emitWordBit(const CodeTemplate& t);
    int emitWordMove(const CodeTemplate& t);
    int emitLongMove(const CodeTemplate& t);
    int emitWordLogic(const CodeTemplate& t);
    int emitWordTest(const CodeTemplate& t);
    int emitArithmetic(const CodeTemplate& t);
    int emitShift(const CodeTemplate& t);
    int emitBlockMove(const CodeTemplate& t);
    int emitByteShift(const CodeTemplate& t);
    int emitIncrement(const CodeTemplate& t);
    int emitTimer(const CodeTemplate& t);
    int emitCounter(const CodeTemplate& t);
    int emitCompare(const CodeTemplate& t);
    int emitWindow(const CodeTemplate& t);
    int emitLibraryCall(const CodeTemplate& t);
    int emitIndexedMove(const CodeTemplate& t);
    int emitFlow(const CodeTemplate& t);
    int emitCallCompare(const CodeTemplate& t);
    // Takes the label an sbr or lbl defines; false when it is defined already or is one this
    // compiler writes itself.
    bool defineLabel(const std::string& name);
    void collectSymbolsUsed();
    // Notes a jump to target; false when the label is known and lies in another routine's code.
    bool noteJump(const std::string& target);

    std::string wordText(const Operand& op) const;
    // The raw word text ("@" and the area's own name) names the area's words: "@timer" or "@inp"
    // is no symbol the program knows, and "@blink" a bit image.
    bool rawTextNamesWords(const Operand& op) const;
    // "#" and the value, for the template line that loads it; a value the line's register cannot
    // hold makes the instruction fail instead (the assembler would cut some of them silently).
    std::string immediateText(int64_t value, std::string_view templ);
    std::string immediateText(int64_t value, int bits);
    // The same without the "#", for a template that writes it.
    std::string fittedNumber(int64_t value, int bits);
    std::string fittedNumber(int64_t value, std::string_view templ);
    // Immediate text or word text of the first operand, for the template line that takes it.
    std::string firstSourceText(std::string_view templ);
    // The preset of a timer or counter: "#value" or a word operand; false when it is neither.
    bool presetText(std::string_view token, std::string_view templ, std::string& text);

    const CodeTemplate* findTemplate(int id) const;

    const InstructionSet& set_;
    AsmWriter& out_;
    // The first template of each small id, as a search of the table finds it.
    std::vector<const CodeTemplate*> templates_;
    const Instruction* ins_ = nullptr;
    LineBuffer lines_;
    bool separator_ = true;
    int skipCounter_ = 0;
    int callCounter_ = 0;
    int windowCounter_ = 0;
    int previousOp_ = 0;
    int pushCount_ = 0;
    int depth_ = 0;
    int endCount_ = 0;
    int subroutineBalance_ = 0;
    bool userIntSeen_ = false;
    // The names sbr and lbl have defined so far, each with the routine it lies in (routine()).
    std::unordered_map<std::string, int> labels_;
    int subroutineNumber_ = 0;  // subroutines opened so far
    // The routine whose code the current line belongs to: 0 the cycle (up to its end), n the nth
    // subroutine, -1 code after the end outside any subroutine, which only jumps reach.
    int routine() const { return subroutineBalance_ > 0 ? subroutineNumber_ : endCount_ == 0 ? 0 : -1; }
    // The cycle saves seven registers and a subroutine five: a jump from one into the other
    // returns through a saved register's value.
    static bool crossesRoutines(int from, int to) { return from != to && (from == 0 || to == 0) && from != -1 && to != -1; }
    // The symbols the generated code calls or addresses: a label of the program by one of these
    // names would take the place of the library routine or area it names, or clash with it.
    std::unordered_set<std::string> symbolsUsed_;
    struct Jump {
        std::string target;
        int line;
        std::string sourceCopy;
        int routine;
    };
    std::vector<Jump> forwardJumps_;  // jumps to a label not defined when they were met
    bool operandTooWide_ = false;  // an immediate of this instruction did not fit its register
};

}  // namespace tarnac
