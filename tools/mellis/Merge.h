#pragma once
#include <cstddef>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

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
inline constexpr std::string_view cannot_write_text = "\ncannot write file\n";
inline constexpr std::string_view done_text = "\nDone\n";

// An option argument matches an option when its first two characters (all of them, when it is
// shorter) agree with the option's.
bool option_matches(std::string_view argument, std::string_view option);

// The number of "-l": read from the third character on, taken modulo 256 (0..255).
int parse_option_number(std::string_view argument);

// Options from the arguments after the three file names; empty when a record length cannot be
// written with a two-digit count.
std::optional<merge_options> parse_merge_options(const std::vector<std::string>& arguments);

// Reads the line at `pos` into `line` (without its line end; a CR before the line feed or at the
// end of the text belongs to the line end) and moves `pos` past it. Returns true when the line
// ended at a line feed, false when it ended at the end of the text.
bool read_merge_line(std::string_view text, std::size_t& pos, std::string_view& line);

// Progress and messages, buffered so that a progress figure per line stays cheap.
class MergeConsole {
public:
    explicit MergeConsole(std::ostream& out) : out_(out) {}
    ~MergeConsole() { flush(); }
    MergeConsole(const MergeConsole&) = delete;
    MergeConsole& operator=(const MergeConsole&) = delete;

    void progress(long counter);  // "\r%4d"
    void text(std::string_view s);
    void flush();

private:
    std::ostream& out_;
    std::string buffer_;
};

// Where the merged bytes go: kept in memory, or passed on to an open file in large pieces so that
// a big merge does not hold its whole output.
class MergeOutput {
public:
    MergeOutput() = default;
    explicit MergeOutput(std::FILE* file) : file_(file) {}
    MergeOutput(const MergeOutput&) = delete;
    MergeOutput& operator=(const MergeOutput&) = delete;

    void append(std::string_view s) {
        buffer_ += s;
        if (file_ != nullptr && buffer_.size() >= chunk_size) drain();
    }
    // Passes on what is left; false when any write to the file failed.
    bool finish();
    // Everything merged, when no file was given.
    const std::string& text() const { return buffer_; }

private:
    static constexpr std::size_t chunk_size = 1 << 20;
    void drain();
    std::FILE* file_ = nullptr;
    std::string buffer_;
    bool failed_ = false;
};

// Merges two input texts (line ends CR LF on output).
void merge_texts(std::string_view first, std::string_view second, const merge_options& options,
                 MergeConsole& console, MergeOutput& out);

// The whole run on `arguments` (first input, second input, output, options): console texts on
// `console`; returns the exit code.
int merge_main(const std::vector<std::string>& arguments, std::ostream& console);

}  // namespace mellis
