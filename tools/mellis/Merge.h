#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The merge run: joins a first and a second text file (S-records or assembler source) into an
// output file, dropping the second file's header records and, on request, the first file's
// termination record.
namespace mellis {

struct merge_options {
    bool termination_filter = false;  // "-7", "-8", "-9"
    bool append_fill = false;         // "-a"
    bool plain = false;               // "-n"
    int record_length = 0;            // "-lN", 0 when absent
};

// Console texts.
inline constexpr std::string_view banner =
    "\nFiles Merge Utility - Version 1.2\n"
    "Parvela engineering workstation tools\n"
    "All rights reserved.\n";
inline constexpr std::string_view invalid_argument_text = "\ninvalid argument";
inline constexpr std::string_view file_not_found_text = "\nfile not found\n";
// Followed by the file's name and, for a write, why in parentheses, then a line end.
inline constexpr std::string_view cannot_write_text = "\ncannot write file: ";
// Why an output is refused when it may not be replaced.
inline constexpr std::string_view read_only_text = "read-only";
inline constexpr std::string_view cannot_read_text = "\ncannot read file: ";
inline constexpr std::string_view not_regular_text = "\nnot a regular file: ";
// No terminal image comes near it; a larger input (a sparse file of zeros, say) would only fill the
// disk with its copy.
inline constexpr std::uint64_t max_input_size = std::uint64_t(256) << 20;
inline constexpr std::string_view too_large_text = "\nfile larger than 256 MiB: ";
inline constexpr std::string_view done_text = "\nDone\n";

// An option argument matches an option when its first two characters (all of them, when it is
// shorter) agree with the option's.
bool option_matches(std::string_view argument, std::string_view option);

// The number of "-l", read from the third character on up to the first character that is not part
// of a number ("-l12x" gives 12). A value past any sensible length stays past it rather than
// wrapping into one, and is refused as a length.
int parse_option_number(std::string_view argument);

// Options from the arguments after the three file names; empty when a record length is negative
// or cannot be written with a two-digit count.
std::optional<merge_options> parse_merge_options(const std::vector<std::string>& arguments);

// One piece of a line as the reader hands it on: a whole line, or, for a line longer than the
// reader's buffer, a part of it.
// Bytes a short line is copied in at once; buffers keep this much room past their end for it.
inline constexpr std::size_t copy_slack = 64;

struct LinePiece {
    enum class End {
        line_end,  // closed by CR LF, a lone CR or a lone LF (not part of the text)
        more,      // the line goes on in the next piece
        text_end,  // the text ended here without a line end
    };
    std::string_view text;
    bool starts_line = true;
    End end = End::line_end;
    // The copy_slack bytes from the start of text may be read, even where text is shorter.
    bool slack = false;
    bool closes_line() const { return end != End::more; }
};

// Reads the lines of a text in bounded memory: from a file in buffer-sized reads, or from a text
// already in memory. A lone CR ends a line as CR LF and LF do. The text ends at the end of the
// file or at the first end-of-file mark (0x1A). A piece that starts a line is either the whole
// line or a full buffer, so the record type and address are always in it.
class LineReader {
public:
    static constexpr std::size_t default_buffer = 1 << 18;
    explicit LineReader(std::FILE* file, std::size_t buffer_size = default_buffer);
    explicit LineReader(std::string_view text);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next piece; false once the last one (ending at the end of the text, possibly empty) has
    // been handed on.
    bool read_merge_line(LinePiece& piece) {
        // The usual case inline: a line whose end is already found in the buffer and is not a CR
        // that may be the first half of a CR LF still to be read.
        if (known_ && !done_ && next_cr_ >= begin_) {
            if (next_lf_ < begin_) next_lf_ = find_from_begin('\n');
            const std::size_t at = std::min(next_cr_, next_lf_);
            if (at < end_ && (data_[at] == '\n' || at + 1 < end_)) {
                piece = {std::string_view(data_ + begin_, at - begin_), starts_line_, LinePiece::End::line_end,
                         file_ != nullptr};
                begin_ = at + 1 + (data_[at] == '\r' && data_[at + 1] == '\n' ? 1 : 0);
                starts_line_ = true;
                return true;
            }
        }
        return read_merge_line_slow(piece);
    }
    // From a line start on, hands each further line that is whole in the buffer to
    // `each(text, slack)` (as read_merge_line would, one line_end piece a line) while `each`
    // returns true; stops before a line that is not, or whose CR may be half of a CR LF, and
    // before the line `each` returned false for, which is handed on again by the next call.
    // read_merge_line goes on from there. The locals stay in registers for the run of lines.
    template <typename Each>
    void whole_lines(Each&& each) {
        if (file_ == nullptr || done_ || !starts_line_) return;
        const char* const data = data_;
        const std::size_t end = end_;
        std::size_t begin = begin_;
        // The CRs and LFs of one block of 64 bytes as bits: a line of a few dozen bytes mostly ends
        // in the block its start lies in or the next, found without a loop.
        std::size_t block = begin & ~std::size_t(63);
        std::uint64_t ends = line_ends_of_block(block);
        while (begin < end) {
            std::uint64_t left = ends & (~std::uint64_t(0) << (begin - block));
            while (left == 0 && block + 64 < end) {
                block += 64;
                left = ends = line_ends_of_block(block);
            }
            if (left == 0) break;
            const std::size_t at = block + static_cast<std::size_t>(__builtin_ctzll(left));
            if (at >= end) break;
            std::size_t next = at + 1;
            if (data[at] == '\r') {
                if (next == end) break;
                next += data[next] == '\n' ? 1 : 0;
            }
            if (!each(std::string_view(data + begin, at - begin), true)) break;
            begin = next;
            if (begin - block >= 64) {
                block = begin & ~std::size_t(63);
                ends = line_ends_of_block(block);
            }
        }
        if (begin != begin_) {
            begin_ = begin;
            known_ = false;  // the line ends found before may lie behind
        }
    }

    // A read from the file failed.
    bool failed() const { return failed_; }

private:
    bool read_merge_line_slow(LinePiece& piece);
    bool fill();
    std::size_t line_end_at();
    // A bit for each CR or LF among the 64 bytes from `block` (below end_) on, in a file's buffer:
    // bytes past end_ are read too (the slack holds them) and their bits are ignored by the caller.
    std::uint64_t line_ends_of_block(std::size_t block) const {
        const char* p = data_ + block;
#if defined(__SSE2__)
        const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
        std::uint64_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            const auto m = static_cast<std::uint32_t>(
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
            bits |= std::uint64_t(m) << (16 * i);
        }
        return bits;
#else
        std::uint64_t bits = 0;
        for (int i = 0; i < 64; ++i)
            if (p[i] == '\r' || p[i] == '\n') bits |= std::uint64_t(1) << i;
        return bits;
#endif
    }
    // Where the next c lies from begin_ on; end_ when it is not in the buffer.
    std::size_t find_from_begin(char c) const {
        if (begin_ == end_) return end_;
        const void* p = std::memchr(data_ + begin_, c, end_ - begin_);
        return p == nullptr ? end_ : static_cast<std::size_t>(static_cast<const char*>(p) - data_);
    }

    std::FILE* file_ = nullptr;
    std::vector<char> storage_;  // capacity_ bytes read into, and copy_slack more
    std::size_t capacity_ = 0;
    const char* data_ = nullptr;
    std::size_t begin_ = 0, end_ = 0;
    // Where the next CR and LF lie (end_ when none is in the buffer); recomputed only once passed,
    // so that a text of one kind of line end is scanned once for the other.
    std::size_t next_cr_ = 0, next_lf_ = 0;
    bool known_ = false;
    bool at_text_end_ = false;
    bool done_ = false;
    bool starts_line_ = true;
    bool failed_ = false;
};

// Progress and messages: the line counter as "\r%4d" for every line, collected and written in
// large pieces.
class MergeConsole {
public:
    explicit MergeConsole(std::ostream& out) : out_(out) {}
    ~MergeConsole() { flush(); }
    MergeConsole(const MergeConsole&) = delete;
    MergeConsole& operator=(const MergeConsole&) = delete;

    void progress(long counter) {
        // The usual step inline: the next figure, its last digit not a 9 (no carry).
        if (counter == shown_ + 1 && figure_digits_ > 0 && (figure_ & 0xFF) != '9') {
            ++figure_;
            shown_ = counter;
            put_figure();
            if (used_ >= capacity) flush();
            return;
        }
        progress_slow(counter);
    }
    void text(std::string_view s);
    void flush();

    // The counter's state for a run of lines, held by the caller in locals: kept in registers, where
    // the members would be read again after every byte written. Taken with run(), given back with
    // end_run() before any other call.
    struct Run {
        char* at;
        char* end;  // the buffer is passed on once a figure reaches it
        std::uint64_t figure;
        long shown;
        int digits;
        int width;  // max(4, digits)
    };
    Run run() {
        return {buffer_ + used_, buffer_ + capacity, figure_, shown_, figure_digits_, std::max(4, figure_digits_)};
    }
    void end_run(const Run& r) {
        used_ = static_cast<std::size_t>(r.at - buffer_);
        figure_ = r.figure;
        shown_ = r.shown;
    }
    // progress(counter) on a run.
    void progress(Run& r, long counter) {
        if (counter == r.shown + 1 && r.digits > 0 && (r.figure & 0xFF) != '9') {
            ++r.figure;
            r.shown = counter;
            *r.at = '\r';
            std::uint64_t word = r.figure << (8 * (8 - r.width));
            if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
            std::memcpy(r.at + 1, &word, sizeof word);
            r.at += 1 + r.width;
            if (r.at >= r.end) {  // as progress(counter) does
                end_run(r);
                flush();
                r = run();
            }
            return;
        }
        end_run(r);
        progress(counter);
        r = run();
    }

private:
    void progress_slow(long counter);
    void show(long counter);
    // "\r" and the kept figure's text: its last max(4, digits) bytes, first byte first, moved as
    // one word.
    void put_figure() {
        char* p = buffer_ + used_;
        *p = '\r';
        const int width = std::max(4, figure_digits_);
        std::uint64_t word = figure_ << (8 * (8 - width));
        if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
        std::memcpy(p + 1, &word, sizeof word);
        used_ += 1 + static_cast<std::size_t>(width);
    }
    void put(const char* s, std::size_t n);
    static constexpr std::size_t capacity = 1 << 16;
    std::ostream& out_;
    // A figure goes in before the size is checked (at most 22 bytes with its CR, or 9 moved as
    // one word): the slack keeps room for it.
    char buffer_[capacity + 32];
    std::size_t used_ = 0;
    // The last figure shown, and, below 10^8, its text: the digits as bytes of a number, the last
    // digit lowest, spaces above them. The next figure is a carry through it, kept in a register
    // rather than done on bytes in memory and read back.
    long shown_ = -2;
    std::uint64_t figure_ = 0;
    int figure_digits_ = 0;  // 0: no text kept, the figure is written anew
};

// Where the merged bytes go: kept in memory, or passed on to an open file in large pieces so that
// a big merge does not hold its whole output. Once a merge fills more than one piece, the pieces are
// written by a thread of their own while the next ones are merged: the system's copy of the bytes
// into the file is most of a large merge's time, and no longer waits for the merge, nor the merge
// for it.
class MergeOutput {
public:
    MergeOutput();
    explicit MergeOutput(std::FILE* file);
    // Stops the writing thread, if any, without writing what it still holds.
    ~MergeOutput();
    MergeOutput(const MergeOutput&) = delete;
    MergeOutput& operator=(const MergeOutput&) = delete;

    void append(std::string_view s) {
        // A few dozen bytes a line: copied straight into the chunk, which is passed on when full.
        if (chunk_ != nullptr && s.size() <= chunk_size - used_) {
            if (s.empty()) return;  // an empty view may hold no pointer at all
            std::memcpy(chunk_ + used_, s.data(), s.size());
            used_ += s.size();
            return;
        }
        append_more(s);
    }
    // A line and its line end (empty, or the two bytes CR LF) in one step.
    // With `slack`, copy_slack bytes from s.data() may be read.
    void append_line(std::string_view s, std::string_view end, bool slack) {
        if (chunk_ != nullptr && !s.empty() && end.size() == 2 && s.size() + 2 <= chunk_size - used_) {
            char* p = chunk_ + used_;
            // A fixed-size copy is a few moves; the bytes past the line are overwritten or unused.
            if (slack && s.size() <= copy_slack) std::memcpy(p, s.data(), copy_slack);
            else std::memcpy(p, s.data(), s.size());
            p[s.size()] = end[0];
            p[s.size() + 1] = end[1];
            used_ += s.size() + 2;
            return;
        }
        append(s);
        append(end);
    }
    // A run of short lines each closed by CR LF, written through a cursor the caller holds in locals
    // (see MergeConsole::Run); end_run() before any other call.
    struct Run {
        char* at;
        char* end;  // of the piece being filled (nullptr when there is none)
    };
    Run run() { return chunk_ != nullptr ? Run{chunk_ + used_, chunk_ + chunk_size} : Run{nullptr, nullptr}; }
    void end_run(const Run& r) {
        if (chunk_ != nullptr) used_ = static_cast<std::size_t>(r.at - chunk_);
    }
    // append_line(s, "\r\n", slack) on a run.
    void append_line(Run& r, std::string_view s, bool slack) {
        if (slack && s.size() <= copy_slack && static_cast<std::size_t>(r.end - r.at) >= s.size() + 2) {
            // The piece has copy_slack bytes past its end: the fixed-size copy stays inside it.
            std::memcpy(r.at, s.data(), copy_slack);
            r.at[s.size()] = '\r';
            r.at[s.size() + 1] = '\n';
            r.at += s.size() + 2;
            return;
        }
        end_run(r);
        append_line(s, "\r\n", slack);
        r = run();
    }
    // Passes on what is left and waits for it to be written; false when any write to the file
    // failed (errno then says why).
    bool finish();
    // Everything merged, when no file was given.
    const std::string& text() const { return buffer_; }

    // Bytes passed on at a time, and the pieces in turn between the merge and the writing thread.
    // Small pieces: the thread starts early and has little left to write once the merge is done.
    static constexpr std::size_t chunk_size = 1 << 18;
    static constexpr int chunk_count = 4;

private:
    struct Writer;
    void append_more(std::string_view s);
    void start_writer();
    void drain();
    void write_here();
    char* piece(std::uint32_t n) const;
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> storage_;  // chunk_count pieces of chunk_size + copy_slack bytes
    char* chunk_ = nullptr;            // the piece being filled
    std::size_t used_ = 0;
    std::unique_ptr<Writer> writer_;   // from the first full piece on
    std::uint32_t handed_ = 0;         // pieces handed on
    bool alone_ = false;               // no thread to be had, or no processor for it
    std::string buffer_;               // everything, when no file was given
    bool failed_ = false;
    int error_ = 0;  // errno of the failed write
};

// The processors a large merge may use (ascending), shared out between the merge and its writing
// thread, so that the two never take turns on one: a scheduler that puts a woken thread on its
// waker's processor would otherwise keep both on the merge's. Every other one, counted from
// `current` (where the merge runs; the first when it is not among them), stays with the merge, the
// rest go to the writer. Both empty when fewer than two are given.
struct ProcessorShare {
    std::vector<int> merge, writer;
};
ProcessorShare share_processors(const std::vector<int>& allowed, int current);

// Merges two inputs (line ends CR LF on output).
void merge_lines(LineReader& first, LineReader& second, const merge_options& options, MergeConsole& console,
                 MergeOutput& out);
// The same over two texts in memory.
void merge_texts(std::string_view first, std::string_view second, const merge_options& options,
                 MergeConsole& console, MergeOutput& out);

// The whole run on `arguments` (first input, second input, output, options): console texts on
// `console`; returns the exit code.
int merge_main(const std::vector<std::string>& arguments, std::ostream& console);
// Makes SIGINT, SIGTERM and SIGHUP remove the temporary output of a run before the program ends.
void remove_temporary_on_interrupt();
// Where the console `fd` is a pipe, lets it hold console_pipe_size bytes: the line counter is
// megabytes of text, and through a pipe of the usual 64 KiB the run would wait on its reader at
// every piece. Anything else, and a pipe that may not grow, is left as it is.
inline constexpr int console_pipe_size = 1 << 20;
void widen_console_pipe(int fd);

}  // namespace mellis
