#include "Driver.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "Compiler.h"
#include "common/FileEsterno.h"
#include "common/Testo.h"
#include "platform/FileAtomicoInScrittura.h"
#include "platform/FileRegolare.h"
#include "Source.h"

namespace tarnac {

namespace {

constexpr const char* kErrorFileName = "tarnac.err";

// The opcodes by mnemonic, the first row of a mnemonic winning as a search of the table would:
// open addressing over a table at most a quarter full, looked up once a line.
class OpcodeIndex {
public:
    explicit OpcodeIndex(const std::vector<Opcode>& opcodes) {
        std::size_t size = 16;
        while (size < opcodes.size() * 4) size *= 2;
        slots_.resize(size);
        for (const Opcode& op : opcodes) {
            if (op.mnemonic.empty()) continue;
            Slot& slot = slots_[slotOf(op.mnemonic)];
            if (slot.opcode == nullptr) slot = Slot{op.mnemonic, &op};
        }
    }

    const Opcode* find(std::string_view mnemonic) const { return slots_[slotOf(mnemonic)].opcode; }

private:
    struct Slot {
        std::string_view mnemonic;
        const Opcode* opcode = nullptr;
    };

    // The slot holding the mnemonic, or the empty one where it would go.
    std::size_t slotOf(std::string_view mnemonic) const {
        uint32_t h = 2166136261u;
        for (char c : mnemonic) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = h & mask;
        while (slots_[i].opcode != nullptr && slots_[i].mnemonic != mnemonic) i = (i + 1) & mask;
        return i;
    }

    std::vector<Slot> slots_;
};

// One run's reading state: the symbols and the line loop.
class Session {
public:
    Session(const InstructionSet& set, std::ostream* progress)
        : set_(set), progress_(progress), opcodes_(set.opcodes) {}

    // Loads a symbol file: result kOk, or kTooManySymbols when the table filled up.
    int loadSymbols(std::string_view in) {
        LineReader reader(in);
        std::string line;
        while (reader.read(line)) symbols_.define(line);
        symbolsActive_ = true;
        return symbols_.full() ? kTooManySymbols : kOk;
    }

    CompileResult compile(std::string_view source, Compiler& compiler) {
        CompileResult r = compileLines(source, compiler);
        flushProgress();
        return r;
    }

private:
    CompileResult compileLines(std::string_view source, Compiler& compiler) {
        CompileResult r;
        LineReader reader(source);
        Instruction ins;
        // A read line holds at most 78 characters and a substitution cuts it at 79: the line is
        // its own copy.
        std::string& line = ins.sourceCopy;
        bool more = true;
        while (more) {
            more = reader.read(line);
            lineCutInWord_ = reader.cutInWord();
            // A NUL byte is no text: the line would read as the pieces around it, and the byte
            // would reach the output's comment.
            int lineResult = holdsNul(line) ? kInvalidOperand : kOk;
            if (lineResult == kOk && !line.empty() && line[0] == '#') lineResult = defineSymbolLine(line);
            if (line.empty() || (line[0] != '#' && line[0] != ';')) showProgress(r.lines++);
            if (symbolsActive_ && symbols_.substitute(line)) lineCutInWord_ = true;
            if (lineResult == kOk && symbolsActive_ && holdsNul(line)) lineResult = kInvalidOperand;  // from a symbol's value
            if (lineResult == kOk && isCodeLine(line)) {
                ins.lineCounter = r.lines;
                lineResult = compileLine(ins, compiler);
            }
            if (lineResult != kOk) {
                r.result = lineResult;
                // Shown up to a NUL byte, as the console and the error file hold text only.
                r.sourceCopy.assign(line, 0, std::min(line.find('\0'), kMaxCopyLength));
                return r;
            }
        }
        r.sourceCopy.assign(line, 0, kMaxCopyLength);
        if (compiler.subroutineBalance() != 0) {
            r.result = kWrongSbrSequence;
        } else if (compiler.endCount() != 1) {
            r.result = kWrongEndNumber;
        } else if (auto jump = compiler.undefinedJump()) {
            // Reported at the jump's line, which only the whole source can tell.
            r.result = kInvalidOperand;
            r.lines = jump->line;
            r.sourceCopy = std::move(jump->sourceCopy);
        }
        return r;
    }

    static bool holdsNul(const std::string& line) { return line.find('\0') != std::string::npos; }

    int defineSymbolLine(const std::string& line) {
        std::string_view text(line);
        text = text.substr(1, text.find(' ') == std::string_view::npos ? std::string_view::npos : text.find(' ') - 1);
        // An unconditional instruction written in the first column ('#out out_1') defines nothing
        // and would be dropped without a word.
        if (text.find('=') == std::string_view::npos && opcodes_.find(text) != nullptr) return kInvalidOpcode;
        symbols_.define(text);
        symbolsActive_ = true;
        return symbols_.full() ? kTooManySymbols : kOk;
    }

    int compileLine(Instruction& ins, Compiler& compiler) {
        // An indented comment is a code line, and its first word would be taken for the mnemonic:
        // '   ; out out_1', an output commented out, would still be compiled.
        if (ins.sourceCopy[ins.sourceCopy.find_first_not_of(' ')] == ';') return kInvalidOpcode;
        splitTokens(ins.sourceCopy, TokenMode::Standard, ins.tokens);
        std::string_view mnemonic = ins.tokens[0];
        ins.unconditional = !mnemonic.empty() && mnemonic[0] == '#';
        if (ins.unconditional) mnemonic.remove_prefix(1);
        ins.opcode = opcodes_.find(mnemonic);
        if (ins.opcode == nullptr) return kInvalidOpcode;
        // A word cut by the line's end would name another operand or label ("data_123" as "data_12").
        if (lineCutInWord_ || hasUnreadableWord(ins.sourceCopy)) return kInvalidOperand;
        if (int r = checkOperands(set_, *ins.opcode, ins.tokens, ins.operands); r != kOk) return r;
        return compiler.compile(ins);
    }

    // The count before each counted line, as "\r%4d": a figure a line, gathered here and handed to
    // the stream in large pieces (formatting and a stream call per line were a sixth of a run).
    void showProgress(int n) {
        if (progress_ == nullptr) return;
        char digits[12] = {};
        const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, n);
        const auto width = static_cast<std::size_t>(r.ptr - digits);
        char* at = progressText_ + progressUsed_;
        *at++ = '\r';
        for (std::size_t w = width; w < 4; ++w) *at++ = ' ';
        std::memcpy(at, digits, sizeof digits);  // whole, in a few moves; the bytes past the figure are unused
        progressUsed_ = static_cast<std::size_t>(at + width - progressText_);
        if (progressUsed_ >= kProgressPiece) flushProgress();
    }
    void flushProgress() {
        if (progressUsed_ == 0) return;
        progress_->write(progressText_, static_cast<std::streamsize>(progressUsed_));
        progressUsed_ = 0;
    }

    static constexpr std::size_t kProgressPiece = 1 << 14;
    const InstructionSet& set_;
    std::ostream* progress_;
    // A figure (and the unused rest of its digits) is put in before the size is checked: room for
    // one more past the piece.
    char progressText_[kProgressPiece + 16];
    std::size_t progressUsed_ = 0;
    SymbolTable symbols_;
    bool symbolsActive_ = false;
    bool lineCutInWord_ = false;  // the current line lost the end of a word ahead of its comment
    OpcodeIndex opcodes_;
};

void writeBanner(std::ostream& console) {
    console << "\nPLC Compiler - Version 5.1 (26.06.2000)"
            << "\nParvela engineering workstation"
            << "\nAll rights reserved.\n";
}

void reportOnConsole(std::ostream& console, int result, int lines, std::string_view copy) {
    if (result == kOk) {
        console << "\n\rDone - Lines: " << lines << ' ';
        return;
    }
    console << "\n\n\r Fatal ERROR: " << errorMessage(result) << "\rSource line: " << copy << "\n";
}

// A device or a pipe is no source: its output name (/dev/null.asm) would be nonsense.
bool isReadableFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

// Read whole by the bound for outside texts; the console says why in English, as its other messages.
parvela::platform::LetturaFile LeggiSorgente(const std::string& file) {
    return parvela::platform::LeggiFileRegolare(file, parvela::comune::LimiteFileEsterno(parvela::comune::TipoFileEsterno::Testo));
}

}  // namespace

std::string errorFileText(int result, int lines, std::string_view sourceCopy) {
    if (result == kOk) return "Errors: none";
    char head[48];
    std::snprintf(head, sizeof head, "line: %4d --> Fatal Error:  ", lines);
    std::string text = head;
    for (char c : errorMessage(result)) {
        if (c == '\n') text += '\r';
        text += c;
    }
    text += "\rSource line: ";
    text += sourceCopy;
    return text;
}

std::string baseName(const std::string& argument) {
    // Only the file name's dot ends the base, so a dotted folder (a hidden one, say) keeps the
    // output beside the source.
    std::size_t nameStart = argument.rfind('/');
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    std::size_t dot = argument.find('.', nameStart);
    return dot == std::string::npos ? argument : argument.substr(0, dot);
}

CompileResult compileText(std::string_view source, const std::string* symbols, const InstructionSet& set) {
    Session session(set, nullptr);
    if (symbols != nullptr && session.loadSymbols(*symbols) != kOk) return CompileResult{kTooManySymbols, 0, {}, {}};
    std::ostringstream asmText;
    CompileResult r;
    {
        AsmWriter writer(asmText);
        Compiler compiler(set, writer);
        compiler.writePrologue();
        r = session.compile(source, compiler);
        compiler.writeEpilogue();
    }
    r.assembly = asmText.str();
    return r;
}

int runTarnac(const std::vector<std::string>& args, std::ostream& console, const std::filesystem::path& errorFolder) {
    writeBanner(console);
    if (args.size() != 2) {
        console << "\ninvalid argument";
        return 1;
    }
    const std::string& sourceName = args[1];
    // Read whole by the rule for outside files: an endless or oversized input is refused at once.
    const parvela::platform::LetturaFile lettura = LeggiSorgente(sourceName);
    if (!lettura.ok) {
        if (isReadableFile(sourceName)) console << "\n" << lettura.errore << "\n";
        else console << "\nfile not found\n";
        // A folder, a device or a pipe keeps the usual first line and is named with the reason.
        if (lettura.esiste && !isReadableFile(sourceName)) console << lettura.errore << "\n";
        return 1;
    }
    const std::string_view source = lettura.bytes;
    const std::filesystem::path errorFile = errorFolder.empty() ? std::filesystem::path(kErrorFileName)
                                                                : errorFolder / kErrorFileName;
    if (sameFile(errorFile, sourceName)) {
        console << "\nthe error file would replace the source: " << errorFile.string() << "\n";
        return 1;
    }
    // Both files are written whole or not at all: a full disk never leaves a cut file that the
    // assembler or the build would take for a result.
    auto finish = [&](int result, int lines, std::string_view copy) {
        reportOnConsole(console, result, lines, copy);
        std::string why;
        if (!parvela::platform::ScriviFileAtomico(errorFile, errorFileText(result, lines, copy), &why,
                                                  parvela::platform::Sincronia::Nessuna)) {
            console << "\ncannot write the file: " << errorFile.string() << " (" << why << ")\n";
            return 1;
        }
        return result == kCannotWriteOutput ? 1 : 0;
    };

    const std::string base = baseName(sourceName);
    Session session(standardInstructionSet(), &console);
    const std::string symbolName = base + ".sym";
    if (isReadableFile(symbolName)) {
        const parvela::platform::LetturaFile l = LeggiSorgente(symbolName);
        if (!l.ok) {
            console << "\n" << l.errore << "\n";
            return finish(kCannotReadSymbols, 0, {});
        }
        if (session.loadSymbols(l.bytes) != kOk) return finish(kTooManySymbols, 0, {});
    }

    const std::string outputName = base + ".asm";
    if (sameFile(outputName, sourceName)) {
        console << "\nthe output file would replace the source: " << outputName << "\n";
        return finish(kCannotWriteOutput, 0, {});
    }
    // Written beside the output and renamed over it once whole, so a reader never sees half of it. It
    // is not flushed: a build intermediate, and the build that a crash cut short is run again.
    parvela::platform::FileAtomicoInScrittura output(outputName, parvela::platform::Sincronia::Nessuna);
    if (!output.Aperto()) {
        console << "\ncannot create the file: " << outputName << " (" << output.Errore() << ")\n";
        return finish(kCannotWriteOutput, 0, {});
    }
    CompileResult r;
    bool written = false;
    {
        // The code of a line is several times its text.
        AsmWriter writer([&output](std::string_view bytes) { return output.Scrivi(bytes); }, source.size() * 2);
        Compiler compiler(standardInstructionSet(), writer);
        compiler.writePrologue();
        console << "\nCompiling the file: " << sourceName << "\n";
        r = session.compile(source, compiler);
        compiler.writeEpilogue();
        written = writer.flush();
    }
    if (!written) {
        output.Annulla();
        console << "\ncannot write the file: " << outputName << "\n";
        return finish(kCannotWriteOutput, 0, {});
    }
    // The error file is not flushed either: the build deletes it before every run and judges the run
    // it reads it after, which reads it from memory; after a crash the build is run again and makes
    // it anew. Still renamed whole, and only after the output it speaks for.
    parvela::platform::FileAtomicoInScrittura errors(errorFile, parvela::platform::Sincronia::Nessuna);
    const bool errorsReady = errors.Aperto() && errors.Scrivi(errorFileText(r.result, r.lines, r.sourceCopy));
    if (errorsReady) errors.Avvia();
    else errors.Annulla();  // written the usual way below, which reports why it cannot be
    if (output.Sincronizza() && errorsReady) (void)errors.Sincronizza();
    if (!output.Conferma()) {
        errors.Annulla();
        console << "\ncannot write the file: " << outputName << " (" << output.Errore() << ")\n";
        return finish(kCannotWriteOutput, 0, {});
    }
    if (!errorsReady) return finish(r.result, r.lines, r.sourceCopy);
    reportOnConsole(console, r.result, r.lines, r.sourceCopy);
    if (!errors.Conferma()) {
        console << "\ncannot write the file: " << errorFile.string() << " (" << errors.Errore() << ")\n";
        return 1;
    }
    return r.result == kCannotWriteOutput ? 1 : 0;
}

}  // namespace tarnac
