#pragma once
// The core of the rule for reading files the program did not write: regular files only, an open that
// never waits, a bound on the bytes, read in pieces. Areas above read through common/FileEsterno,
// which states the bound per kind; the platform's own readers (the settings) use this directly.
#include <cstddef>
#include <filesystem>
#include <string>

namespace parvela::platform {

struct LetturaFile {
    bool ok = false;
    bool esiste = false;    // false only when nothing is at the path
    std::string bytes;      // the whole file when ok
    std::string errore;     // names the file and says why when not ok
    int numero = 0;         // the error number of a refusal: the failing call's, or EISDIR, EINVAL, EFBIG
};

// Reads the whole file if it is a regular file of at most `limite` bytes. A folder, a device such as
// /dev/zero or a pipe is refused with a message naming the file.
LetturaFile LeggiFileRegolare(const std::filesystem::path& file, std::size_t limite);

}  // namespace parvela::platform
