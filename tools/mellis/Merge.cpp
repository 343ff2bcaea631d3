#include "Merge.h"

#include "Record.h"
#include "platform/RegoleSostituzione.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <csignal>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

namespace mellis {

namespace {

constexpr std::string_view line_end = "\r\n";
constexpr char text_end_mark = '\x1A';  // end of file in the text files these tools exchange

// The second character of a line, or 0 when the line is shorter.
char second_char(std::string_view line) { return line.size() >= 2 ? line[1] : '\0'; }

// A record-count line (S5 or S6) counts the records of its own file only: after a merge it would be
// wrong, so none is kept, as the standard S-record tools write none unless asked.
bool is_count_record(std::string_view line) {
    return line.size() >= 2 && line[0] == 'S' && (line[1] == '5' || line[1] == '6') && is_well_formed_record(line);
}

bool is_termination(std::string_view line) {
    const char c = second_char(line);
    return c == '7' || c == '8' || c == '9';
}

// Filters the first file: counts termination records and tells whether a line is dropped. The
// first termination record and every line after it, up to the next termination record, are
// dropped; from the second one on lines are kept again.
class TerminationFilter {
public:
    explicit TerminationFilter(bool on) : on_(on) {}
    bool drops(std::string_view line) {
        if (!on_) return false;
        if (is_termination(line)) ++count_;
        return count_ == 1;
    }
    // Lines are being dropped (what drops gives a line that is no termination record).
    bool dropping() const { return on_ && count_ == 1; }

private:
    bool on_;
    unsigned long count_ = 0;  // wide enough never to wrap back to 1
};

// Record lengths past this are refused anyway; the number stops growing here.
constexpr long long option_number_cap = 1'000'000;

}  // namespace

bool option_matches(std::string_view argument, std::string_view option) {
    const std::size_t n = std::min<std::size_t>(2, argument.size());
    return argument.substr(0, n) == option.substr(0, n);
}

int parse_option_number(std::string_view argument) {
    long long value = 0;
    bool negative = false;
    for (std::size_t i = 2; i < argument.size(); ++i) {
        const char c = argument[i];
        int digit;
        if (c == ' ' || c == '+' || c == '.') continue;
        if (c == '-') {
            negative = true;
            continue;
        }
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else break;  // "-l12x" is a length of 12, as the batches have always written it
        value = std::min(value * 10 + digit, option_number_cap);
    }
    return static_cast<int>(negative ? -value : value);
}

std::optional<merge_options> parse_merge_options(const std::vector<std::string>& arguments) {
    merge_options options;
    for (const std::string& argument : arguments) {
        if (option_matches(argument, "-7") || option_matches(argument, "-8") || option_matches(argument, "-9"))
            options.termination_filter = true;
        if (option_matches(argument, "-n")) options.plain = true;
        if (option_matches(argument, "-a")) options.append_fill = true;
        if (option_matches(argument, "-l")) options.record_length = parse_option_number(argument);
    }
    if (options.record_length < 0 || options.record_length > max_record_length) return std::nullopt;
    return options;
}

LineReader::LineReader(std::FILE* file, std::size_t buffer_size)
    : file_(file),
      storage_(std::max<std::size_t>(buffer_size, 2) + copy_slack),
      capacity_(storage_.size() - copy_slack),
      data_(storage_.data()) {}

LineReader::LineReader(std::string_view text)
    : data_(text.data()), end_(std::min(text.find(text_end_mark), text.size())), at_text_end_(true) {}

bool LineReader::fill() {
    if (at_text_end_ || (begin_ == 0 && end_ == capacity_)) return false;
    if (begin_ > 0) {
        std::memmove(storage_.data(), storage_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    known_ = false;
    const std::size_t got = std::fread(storage_.data() + end_, 1, capacity_ - end_, file_);
    if (got < capacity_ - end_) {
        at_text_end_ = true;
        failed_ = std::ferror(file_) != 0;
    }
    const char* mark = static_cast<const char*>(std::memchr(storage_.data() + end_, text_end_mark, got));
    if (mark != nullptr) {
        at_text_end_ = true;
        end_ = static_cast<std::size_t>(mark - storage_.data());
    } else {
        end_ += got;
    }
    return true;
}

std::size_t LineReader::line_end_at() {
    if (file_ != nullptr) {
        // One look for either end, a block at a time: a file of LF lines is not searched to the
        // end of the buffer for a CR each time the buffer is filled.
        if (!known_ || next_cr_ < begin_ || next_lf_ < begin_) {
            std::size_t block = begin_ & ~std::size_t(63);
            std::uint64_t ends = line_ends_of_block(block) & (~std::uint64_t(0) << (begin_ - block));
            while (ends == 0 && block + 64 < end_) {
                block += 64;
                ends = line_ends_of_block(block);
            }
            next_cr_ = next_lf_ = ends == 0 ? end_ : std::min(end_, block + std::size_t(__builtin_ctzll(ends)));
        }
        known_ = true;
        return next_cr_;
    }
    if (!known_ || (next_cr_ < begin_)) next_cr_ = find_from_begin('\r');
    if (!known_ || (next_lf_ < begin_)) next_lf_ = find_from_begin('\n');
    known_ = true;
    return std::min(next_cr_, next_lf_);
}

bool LineReader::read_merge_line_slow(LinePiece& piece) {
    for (;;) {
        if (done_) return false;
        const std::size_t at = line_end_at();
        // A CR as the last byte read may be the first half of CR LF: look further first.
        const bool open_cr = at + 1 == end_ && data_[at] == '\r' && !at_text_end_;
        if (at < end_ && !open_cr) {
            piece = {std::string_view(data_ + begin_, at - begin_), starts_line_, LinePiece::End::line_end};
            begin_ = at + 1 + (data_[at] == '\r' && at + 1 < end_ && data_[at + 1] == '\n' ? 1 : 0);
            starts_line_ = true;
            return true;
        }
        if (fill()) continue;
        if (at_text_end_) {
            piece = {std::string_view(data_ + begin_, end_ - begin_), starts_line_, LinePiece::End::text_end};
            begin_ = end_;
            done_ = true;
            return !failed_;
        }
        // A line longer than the buffer goes on in pieces (a CR at the very end waits for the next).
        const std::size_t upto = open_cr ? at : end_;
        piece = {std::string_view(data_ + begin_, upto - begin_), starts_line_, LinePiece::End::more};
        begin_ = upto;
        starts_line_ = false;
        return true;
    }
}

void MergeConsole::progress_slow(long counter) {
    show(counter);
    // Passed on in large pieces: a figure per line is cheap to collect, not to write line by line.
    if (used_ >= capacity) flush();
}

void MergeConsole::show(long counter) {
    constexpr std::uint64_t spaces = 0x2020202020202020;
    if (counter == shown_ + 1 && figure_digits_ > 0) {
        // One figure per line: counting up from the last one is cheaper than writing each anew.
        int shift = 0;
        for (; shift < 64; shift += 8) {
            const std::uint64_t digit = (figure_ >> shift) & 0xFF;
            if (digit == '9') {
                figure_ -= std::uint64_t(9) << shift;  // '0', carry on
                continue;
            }
            if (digit == ' ') {
                figure_ += std::uint64_t('1' - ' ') << shift;
                ++figure_digits_;
            } else {
                figure_ += std::uint64_t(1) << shift;
            }
            break;
        }
        if (shift == 64) figure_digits_ = 0;  // nine digits: written anew from here on
    } else if (counter != shown_) {
        figure_digits_ = 0;
        if (counter >= 0 && counter < 100'000'000) {
            char digits[8];
            const auto result = std::to_chars(std::begin(digits), std::end(digits), counter);
            figure_ = spaces;
            for (const char* d = digits; d != result.ptr; ++d) figure_ = (figure_ << 8) | static_cast<unsigned char>(*d);
            figure_digits_ = static_cast<int>(result.ptr - digits);
        }
    }
    shown_ = counter;
    if (figure_digits_ > 0) {
        put_figure();
        return;
    }
    char* p = buffer_ + used_;
    *p++ = '\r';
    char digits[24];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), counter);
    const auto width = result.ptr - digits;
    for (auto w = width; w < 4; ++w) *p++ = ' ';
    std::memcpy(p, digits, static_cast<std::size_t>(width));
    used_ = static_cast<std::size_t>(p + width - buffer_);
}

void MergeConsole::put(const char* s, std::size_t n) {
    while (n > 0) {
        if (used_ >= capacity) flush();
        const std::size_t step = std::min(n, capacity - used_);
        std::memcpy(buffer_ + used_, s, step);
        used_ += step;
        s += step;
        n -= step;
    }
}

void MergeConsole::text(std::string_view s) { put(s.data(), s.size()); }

void MergeConsole::flush() {
    out_.write(buffer_, static_cast<std::streamsize>(used_));
    out_.flush();
    used_ = 0;
}

// The pieces go round in turn: the merge fills piece n % chunk_count while the thread writes those
// before it. `handed` counts the pieces handed on (with a bit each for the end of the merge and for a
// stop), `written` those the thread is done with.
struct MergeOutput::Writer {
    static constexpr std::uint32_t ending = 1u << 30, stopping = 1u << 31, count = ending - 1;
    std::atomic<std::uint32_t> handed{0};
    std::atomic<std::uint32_t> written{0};
    std::size_t sizes[chunk_count] = {};
    bool failed = false;  // the thread's own until it has ended
    int error = 0;
    std::thread thread;
    // The merge's processors before they were shared out, given back once the thread has ended.
    cpu_set_t merge_processors{};
    bool shared = false;
    void give_back_processors() {
        if (shared) (void)::sched_setaffinity(0, sizeof merge_processors, &merge_processors);
        shared = false;
    }
};

namespace {

// Waits until `ready()`, which changes only with `value`: first by looking again for some tens of
// microseconds, as the other side is often about to be done with a piece, then asleep.
template <typename Ready>
void await(const std::atomic<std::uint32_t>& value, Ready ready) {
    for (int i = 0; i < 2000; ++i) {
        if (ready()) return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    for (;;) {
        const std::uint32_t seen = value.load(std::memory_order_acquire);
        if (ready()) return;
        value.wait(seen, std::memory_order_acquire);
    }
}

std::vector<int> processors_of(const cpu_set_t& set) {
    std::vector<int> list;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) list.push_back(cpu);
    return list;
}

// Holds the calling thread to `processors`; left as it is when the list is empty or refused.
void hold_to(const std::vector<int>& processors) {
    if (processors.empty()) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int cpu : processors) CPU_SET(cpu, &set);
    (void)::sched_setaffinity(0, sizeof set, &set);
}

}  // namespace

ProcessorShare share_processors(const std::vector<int>& allowed, int current) {
    ProcessorShare share;
    if (allowed.size() < 2) return share;
    const auto at = std::find(allowed.begin(), allowed.end(), current);
    const std::size_t parity = at == allowed.end() ? 0 : std::size_t(at - allowed.begin()) % 2;
    for (std::size_t i = 0; i < allowed.size(); ++i) (i % 2 == parity ? share.merge : share.writer).push_back(allowed[i]);
    return share;
}

MergeOutput::MergeOutput() = default;

MergeOutput::MergeOutput(std::FILE* file)
    : file_(file), storage_(new char[chunk_count * (chunk_size + copy_slack)]), chunk_(storage_.get()) {}

MergeOutput::~MergeOutput() {
    if (!writer_) return;
    writer_->handed.fetch_or(Writer::stopping, std::memory_order_release);
    writer_->handed.notify_one();
    writer_->thread.join();
    writer_->give_back_processors();
}

void MergeOutput::append_more(std::string_view s) {
    if (file_ == nullptr) {
        buffer_ += s;
        return;
    }
    while (!s.empty()) {
        if (used_ == chunk_size) drain();
        const std::size_t step = std::min(s.size(), chunk_size - used_);
        std::memcpy(chunk_ + used_, s.data(), step);
        used_ += step;
        s.remove_prefix(step);
    }
}

char* MergeOutput::piece(std::uint32_t n) const {
    return storage_.get() + std::size_t(n % chunk_count) * (chunk_size + copy_slack);
}

void MergeOutput::write_here() {
    if (!failed_ && used_ > 0 && std::fwrite(chunk_, 1, used_, file_) != used_) {
        failed_ = true;
        error_ = errno;
    }
    used_ = 0;
}

// A process that may run on one processor only gains nothing from a second thread: it would take
// turns with the merge on the one processor.
void MergeOutput::start_writer() {
    cpu_set_t before;
    const bool known = ::sched_getaffinity(0, sizeof before, &before) == 0;
    if (known && CPU_COUNT(&before) < 2) {
        alone_ = true;
        return;
    }
    const ProcessorShare share = known ? share_processors(processors_of(before), ::sched_getcpu()) : ProcessorShare{};
    auto writer = std::make_unique<Writer>();
    try {
        writer->thread = std::thread([this, &w = *writer, processors = share.writer] {
            hold_to(processors);
            std::FILE* const file = file_;
            for (std::uint32_t n = 0;; ++n) {
                std::uint32_t handed = 0;
                await(w.handed, [&] {
                    handed = w.handed.load(std::memory_order_acquire);
                    return (handed & Writer::count) > n || (handed & (Writer::ending | Writer::stopping)) != 0;
                });
                if ((handed & Writer::stopping) != 0 || (handed & Writer::count) == n) return;
                const std::size_t size = w.sizes[n % chunk_count];
                if (!w.failed && std::fwrite(piece(n), 1, size, file) != size) {
                    w.failed = true;
                    w.error = errno;
                }
                w.written.store(n + 1, std::memory_order_release);
                w.written.notify_one();
            }
        });
    } catch (const std::system_error&) {
        alone_ = true;  // no thread to be had: every piece is written here, as it is filled
        return;
    }
    if (!share.merge.empty()) {
        writer->merge_processors = before;
        writer->shared = true;
        hold_to(share.merge);
    }
    writer_ = std::move(writer);
}

void MergeOutput::drain() {
    if (used_ == 0) return;
    if (!writer_ && !alone_) start_writer();
    if (!writer_) {
        write_here();
        return;
    }
    Writer& w = *writer_;
    const std::uint32_t n = handed_;
    w.sizes[n % chunk_count] = used_;
    w.handed.store(n + 1, std::memory_order_release);
    w.handed.notify_one();
    handed_ = n + 1;
    // The next piece is free once the thread is done with what it held chunk_count pieces ago.
    await(w.written, [&] { return w.written.load(std::memory_order_acquire) + chunk_count > n + 1; });
    chunk_ = piece(n + 1);
    used_ = 0;
}

bool MergeOutput::finish() {
    if (file_ != nullptr && writer_) {
        drain();
        writer_->handed.fetch_or(Writer::ending, std::memory_order_release);
        writer_->handed.notify_one();
        writer_->thread.join();
        writer_->give_back_processors();
        failed_ = writer_->failed;
        error_ = writer_->error;
        writer_.reset();
    } else if (file_ != nullptr) {
        write_here();  // a small merge: one piece
    }
    if (failed_) errno = error_;
    return !failed_;
}

namespace {

// Copies the lines of one input. `keep` judges a line by its first piece; `resize` rewrites whole
// lines (a piece of a longer line is never a record); `line_end` closes each line. `data_as_is`
// tells when keep and resize would keep every data record as it is: nearly all lines then take the
// short way, and only another line can change the answer.
template <typename Keep, typename Resize, typename DataAsIs>
void copy_lines(LineReader& in, bool plain, long& counter, MergeConsole& console, MergeOutput& out,
                std::string_view line_end, Keep keep, Resize resize, DataAsIs data_as_is) {
    LinePiece piece;
    bool kept = true;
    // A whole line: what the loop below does with a line_end piece that starts a line. The run of
    // them works on locals, which stay in registers while the bytes are written.
    const bool crlf = line_end == "\r\n";
    auto whole_lines = [&] {
        long n = counter;
        MergeConsole::Run shown = console.run();
        MergeOutput::Run written = out.run();
        // Data records kept as they are, in a loop of their own; the first other line goes to the
        // loop after it, and back here after each.
        auto data_records = [&] {
            in.whole_lines([&](std::string_view text, bool slack) {
                if (!is_data_record(text)) return false;
                if (plain) ++n;
                console.progress(shown, n);
                out.append_line(written, text, slack);
                if (!plain) ++n;
                return true;
            });
        };
        bool as_is = crlf && data_as_is();
        for (bool back = true; back;) {
            if (as_is) data_records();
            back = false;
            in.whole_lines([&](std::string_view text, bool slack) {
                if (as_is && is_data_record(text)) {
                    back = true;
                    return false;
                }
                if (plain) ++n;
                console.progress(shown, n);
                if (keep(text)) {
                    const std::string_view line = resize(text);
                    const bool in_place = slack && line.data() == text.data();
                    if (crlf) {
                        out.append_line(written, line, in_place);
                    } else {
                        out.end_run(written);
                        out.append_line(line, line_end, in_place);
                        written = out.run();
                    }
                }
                as_is = crlf && data_as_is();
                if (!plain) ++n;
                return true;
            });
        }
        console.end_run(shown);
        out.end_run(written);
        counter = n;
    };
    for (;;) {
        whole_lines();
        if (!in.read_merge_line(piece)) break;
        // Outside plain mode, nothing after the last line end counts as a line.
        if (!plain && piece.starts_line && piece.end == LinePiece::End::text_end && piece.text.empty()) break;
        if (piece.starts_line) {
            if (plain) ++counter;
            console.progress(counter);
            kept = keep(piece.text);
        }
        if (kept) {
            if (!piece.closes_line()) out.append(piece.text);
            else if (!piece.starts_line) out.append_line(piece.text, line_end, false);
            else {
                const std::string_view line = resize(piece.text);
                out.append_line(line, line_end, piece.slack && line.data() == piece.text.data());
            }
        }
        if (!plain && piece.closes_line()) ++counter;
    }
}

}  // namespace

void merge_lines(LineReader& first, LineReader& second, const merge_options& options, MergeConsole& console,
                 MergeOutput& out) {
    long counter = 0;
    TerminationFilter filter(options.termination_filter);
    std::optional<std::uint32_t> last_address;
    std::string resized;
    // A last line without a line end is copied like the others: dropping it would lose a record.
    copy_lines(
        first, options.plain, counter, console, out, line_end,
        [&](std::string_view line) {
            if (filter.drops(line)) return false;
            if (!options.plain && is_count_record(line)) return false;
            if (options.append_fill && is_data_record(line)) last_address = record_address(line);
            return true;
        },
        [&](std::string_view line) {
            if (options.record_length == 0) return line;
            resized = resize_record(line, options.record_length);
            return std::string_view(resized);
        },
        [&] { return !filter.dropping() && !options.append_fill && options.record_length == 0; });
    // Only after a data record from the first file: a fill block with nothing to complete would
    // put zeros at an address no one asked for.
    if (!options.plain && options.append_fill && last_address && *last_address % 32 == 0) {
        out.append(fill_record(*last_address));
        out.append(line_end);
    }
    // Plain mode joins the second file's kept lines without line ends.
    copy_lines(
        second, options.plain, counter, console, out, options.plain ? std::string_view() : line_end,
        [&](std::string_view line) { return second_char(line) != '0' && (options.plain || !is_count_record(line)); },
        [](std::string_view line) { return line; }, [] { return true; });
}

void merge_texts(std::string_view first, std::string_view second, const merge_options& options,
                 MergeConsole& console, MergeOutput& out) {
    LineReader a(first), b(second);
    merge_lines(a, b, options, console, out);
}

namespace {

enum class Refusal { none, missing, not_regular, too_large };

// The merge reads and writes in pieces of its own of a quarter megabyte: through the stream's
// buffer each would be split into two system calls, the last 4 KiB copied once more.
void unbuffered(std::FILE* f) { (void)std::setvbuf(f, nullptr, _IONBF, 0); }

// An input opened for reading; empty when it is missing, is not a regular file or is larger than
// any image. A device or a pipe could be endless (/dev/zero) or never end its open, so neither is
// read: the open does not wait, and the file is taken only once it is known to be regular.
std::FILE* open_input(const std::string& path, Refusal& refusal) {
    refusal = Refusal::missing;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || std::uint64_t(st.st_size) > max_input_size) {
        refusal = S_ISREG(st.st_mode) ? Refusal::too_large : Refusal::not_regular;
        ::close(fd);
        return nullptr;
    }
    refusal = Refusal::none;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "rb");
    if (f == nullptr) ::close(fd);
    else unbuffered(f);
    return f;
}

// The temporary output being written, so that an interrupt can remove it. A fixed buffer: the
// signal handler may only read it.
char pending_temporary[4096];
volatile std::sig_atomic_t has_pending_temporary = 0;

void set_pending_temporary(const std::string& path) {
    has_pending_temporary = 0;
    if (path.empty() || path.size() >= sizeof pending_temporary) return;
    std::memcpy(pending_temporary, path.c_str(), path.size() + 1);
    has_pending_temporary = 1;
}

extern "C" void remove_temporary_and_stop(int signal_number) {
    if (has_pending_temporary) ::unlink(pending_temporary);
    // The default action then ends the program with the signal, as the caller expects.
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f != nullptr) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Where the merged text is written. A regular file (or a new one) is written as a temporary
// file beside it and renamed over it at the end: an input of the same name is still read whole,
// and a failed run leaves the old output as it was. What it may replace follows the editor's own
// writer: a link is followed (one that points nowhere names the file to create, the link stays),
// and a folder, a read-only file or a chain of links that does not end is refused. Devices and
// pipes, which a rename would replace, are written directly.
class OutputFile {
public:
    explicit OutputFile(const std::string& path) {
        namespace pf = parvela::platform;
        pf::DestinazioneSostituzione d;
        switch (pf::GiudicaSostituzione(path, d)) {
        case pf::RifiutoSostituzione::Nessuno:
            break;
        case pf::RifiutoSostituzione::NonRegolare:
            file_.reset(std::fopen(path.c_str(), "wb"));
            if (!file_) why_ = std::strerror(errno);
            else unbuffered(file_.get());
            return;
        case pf::RifiutoSostituzione::TroppiCollegamenti:
            why_ = std::strerror(ELOOP);
            return;
        case pf::RifiutoSostituzione::Cartella:
            why_ = std::strerror(EISDIR);
            return;
        case pf::RifiutoSostituzione::SolaLettura:
            why_ = std::string(read_only_text);
            return;
        }
        const bool exists = d.esiste;
        target_ = d.target;
        std::string hidden = ".";
        hidden += target_.filename().string();
        const std::string stem = (target_.parent_path() / hidden).string();
        // An interrupt between creating the file and recording it would leave it behind.
        sigset_t interrupts, before;
        sigemptyset(&interrupts);
        for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interrupts, signal_number);
        ::sigprocmask(SIG_BLOCK, &interrupts, &before);
        for (int n = 0; n < 100 && !file_; ++n) {
            temporary_ = stem + ".mellis" + std::to_string(n) + ".tmp";
            file_.reset(std::fopen(temporary_.c_str(), "wbx"));  // never over someone else's file
        }
        if (file_) {
            set_pending_temporary(temporary_);
            unbuffered(file_.get());
        } else {
            why_ = std::strerror(errno);
        }
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        if (!file_) {
            temporary_.clear();  // none was made
            return;
        }
        if (exists) (void)::chmod(temporary_.c_str(), d.st.st_mode & 07777);
    }
    ~OutputFile() {
        if (!temporary_.empty()) {
            file_.reset();
            std::error_code ec;
            std::filesystem::remove(temporary_, ec);
        }
        has_pending_temporary = 0;
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::FILE* get() const { return file_.get(); }
    // Why the file could not be opened or put in place.
    const std::string& why() const { return why_; }
    // Closes the file and puts it in place; false when anything failed (the temporary file is
    // then removed by the destructor).
    bool commit() {
        const bool closed = std::fclose(file_.release()) == 0;
        if (!closed) why_ = std::strerror(errno);
        if (temporary_.empty()) return closed;
        std::error_code ec;
        if (closed) std::filesystem::rename(temporary_, target_, ec);
        if (closed && ec) why_ = ec.message();
        if (!closed || ec) {
            std::filesystem::remove(temporary_, ec);
            return false;
        }
        has_pending_temporary = 0;
        temporary_.clear();
        return true;
    }

private:
    File file_;
    std::filesystem::path target_;
    std::string temporary_;
    std::string why_;
};

// The message of an output that cannot be written: its name and why.
std::string cannot_write_message(const std::string& path, const std::string& why) {
    return std::string(cannot_write_text) + path + " (" + why + ")\n";
}

}  // namespace

int merge_main(const std::vector<std::string>& arguments, std::ostream& console_stream) {
    MergeConsole console(console_stream);
    console.text(banner);
    if (arguments.size() < 3) {
        console.text(invalid_argument_text);
        return 1;
    }
    const std::optional<merge_options> options =
        parse_merge_options(std::vector<std::string>(arguments.begin() + 3, arguments.end()));
    if (!options) {
        console.text(invalid_argument_text);
        return 1;
    }
    // Both inputs are opened before the output is touched: a missing input leaves an existing
    // output as it was.
    Refusal refusal = Refusal::none;
    File first(open_input(arguments[0], refusal));
    File second(first ? open_input(arguments[1], refusal) : nullptr);
    if (!first || !second) {
        if (refusal != Refusal::missing) {
            console.text(refusal == Refusal::too_large ? too_large_text : not_regular_text);
            console.text(first ? arguments[1] : arguments[0]);
            console.text("\n");
        } else {
            console.text(file_not_found_text);
        }
        return 1;
    }
    OutputFile file(arguments[2]);
    if (file.get() == nullptr) {
        console.text(cannot_write_message(arguments[2], file.why()));
        return 1;
    }
    LineReader a(first.get()), b(second.get());
    MergeOutput out(file.get());
    merge_lines(a, b, *options, console, out);
    if (a.failed() || b.failed()) {
        console.text(cannot_read_text);
        console.text(a.failed() ? arguments[0] : arguments[1]);
        console.text("\n");
        return 1;
    }
    if (!out.finish()) {
        console.text(cannot_write_message(arguments[2], std::strerror(errno)));
        return 1;
    }
    if (!file.commit()) {
        console.text(cannot_write_message(arguments[2], file.why()));
        return 1;
    }
    console.text(done_text);
    return 0;
}

void widen_console_pipe(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return;
    const int size = ::fcntl(fd, F_GETPIPE_SZ);
    if (size >= 0 && size < console_pipe_size) (void)::fcntl(fd, F_SETPIPE_SZ, console_pipe_size);
}

void remove_temporary_on_interrupt() {
    struct sigaction action {};
    action.sa_handler = remove_temporary_and_stop;
    sigemptyset(&action.sa_mask);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal_number, &action, nullptr);
}

}  // namespace mellis
