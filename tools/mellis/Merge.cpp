#include "Merge.h"

#include "Record.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace mellis {

namespace {

constexpr std::string_view line_end = "\r\n";
constexpr char text_end_mark = '\x1A';  // end of file in the text files these tools exchange

// The second character of a line, or 0 when the line is shorter.
char second_char(std::string_view line) { return line.size() >= 2 ? line[1] : '\0'; }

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

private:
    bool on_;
    unsigned long count_ = 0;  // wide enough never to wrap back to 1
};

void append_first_file_line(MergeOutput& out, std::string_view line, const merge_options& options) {
    if (options.record_length == 0) out.append(line);
    else out.append(resize_record(line, options.record_length));
    out.append(line_end);
}

// The text a file holds as read in text mode: it ends at the first end-of-file mark.
std::string_view text_content(std::string_view bytes) {
    return bytes.substr(0, bytes.find(text_end_mark));
}

std::optional<std::string> read_file(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return std::nullopt;
    // Read straight into a string of the file's size; go on in pieces should the file be larger.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::string bytes(ec ? 0 : static_cast<std::size_t>(size), '\0');
    std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    bytes.resize(got);
    char chunk[1 << 16];
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, got);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;  // e.g. a folder
    return bytes;
}

}  // namespace

bool option_matches(std::string_view argument, std::string_view option) {
    const std::size_t n = std::min<std::size_t>(2, argument.size());
    return argument.substr(0, n) == option.substr(0, n);
}

int parse_option_number(std::string_view argument) {
    unsigned value = 0;  // kept modulo 256 as it grows, so long texts cannot overflow
    bool negative = false;
    for (std::size_t i = 2; i < argument.size(); ++i) {
        const char c = argument[i];
        if (c == ' ' || c == '+' || c == '.') continue;
        if (c == '-') negative = true;
        else if (c >= '0' && c <= '9') value = (value * 10 + static_cast<unsigned>(c - '0')) & 0xFF;
        else if (c >= 'A' && c <= 'F') value = (value * 10 + static_cast<unsigned>(c - 'A' + 10)) & 0xFF;
        else break;
    }
    if (negative) value = (256 - value) & 0xFF;
    return static_cast<int>(value);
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
    if (options.record_length > max_record_length) return std::nullopt;
    return options;
}

bool read_merge_line(std::string_view text, std::size_t& pos, std::string_view& line) {
    const std::size_t start = std::min(pos, text.size());
    const std::size_t lf = text.find('\n', start);
    const bool met_line_feed = lf != std::string_view::npos;
    std::size_t end = met_line_feed ? lf : text.size();
    pos = met_line_feed ? lf + 1 : text.size();
    if (end > start && text[end - 1] == '\r') --end;
    line = text.substr(start, end - start);
    return met_line_feed;
}

void MergeConsole::progress(long counter) {
    char digits[24];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), counter);
    const auto width = result.ptr - digits;
    buffer_ += '\r';
    if (width < 4) buffer_.append(static_cast<std::size_t>(4 - width), ' ');
    buffer_.append(digits, result.ptr);
    if (buffer_.size() >= (1u << 16)) flush();
}

void MergeConsole::text(std::string_view s) { buffer_ += s; }

void MergeConsole::flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    out_.flush();
    buffer_.clear();
}

void MergeOutput::drain() {
    if (!failed_ && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
    buffer_.clear();
}

bool MergeOutput::finish() {
    if (file_ != nullptr) drain();
    return !failed_;
}

void merge_texts(std::string_view first, std::string_view second, const merge_options& options,
                 MergeConsole& console, MergeOutput& out) {
    first = text_content(first);
    second = text_content(second);
    long counter = 0;
    TerminationFilter filter(options.termination_filter);
    std::size_t pos = 0;
    std::string_view line;

    if (options.plain) {
        // Every piece counts, the one after the last line end too; the second file's kept lines
        // are joined without line ends.
        bool more;
        do {
            more = read_merge_line(first, pos, line);
            console.progress(++counter);
            if (!filter.drops(line)) append_first_file_line(out, line, options);
        } while (more);
        pos = 0;
        do {
            more = read_merge_line(second, pos, line);
            console.progress(++counter);
            if (second_char(line) != '0') out.append(line);
        } while (more);
        return;
    }

    // A last line without a line end is copied like the others: dropping it would lose a record.
    std::optional<std::uint32_t> last_address;
    while (pos < first.size()) {
        read_merge_line(first, pos, line);
        console.progress(counter);
        if (!filter.drops(line)) {
            append_first_file_line(out, line, options);
            if (is_data_record(line)) last_address = record_address(line);
        }
        ++counter;
    }
    // Only after a data record from the first file: a fill block with nothing to complete would
    // put zeros at an address no one asked for.
    if (options.append_fill && last_address && *last_address % 32 == 0) {
        out.append(fill_record(*last_address));
        out.append(line_end);
    }
    pos = 0;
    while (pos < second.size()) {
        read_merge_line(second, pos, line);
        console.progress(counter);
        if (second_char(line) != '0') {
            out.append(line);
            out.append(line_end);
        }
        ++counter;
    }
}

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
    // Both inputs are read whole before the output is touched: a missing input leaves an
    // existing output as it was, and an output named like an input is still read first.
    const std::optional<std::string> first = read_file(arguments[0]);
    const std::optional<std::string> second = first ? read_file(arguments[1]) : std::nullopt;
    if (!first || !second) {
        console.text(file_not_found_text);
        return 1;
    }
    std::FILE* file = std::fopen(arguments[2].c_str(), "wb");
    if (file == nullptr) {
        console.text(cannot_write_text);
        return 1;
    }
    MergeOutput out(file);
    merge_texts(*first, *second, *options, console, out);
    const bool written = out.finish();
    if (std::fclose(file) != 0 || !written) {
        // No half-written image may remain to be sent by mistake (devices and pipes are left be).
        std::error_code ec;
        if (std::filesystem::is_regular_file(arguments[2], ec)) std::filesystem::remove(arguments[2], ec);
        console.text(cannot_write_text);
        return 1;
    }
    console.text(done_text);
    return 0;
}

}  // namespace mellis
