#pragma once
// The rules of what a replacement of a file may land on, shared by the editor's atomic writer and the
// console tools that write their outputs the same way. Header only, on the standard library and POSIX,
// so that a tool that links nothing of the editor follows the same rules.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

namespace parvela::platform {

// Why a replacement is refused.
enum class RifiutoSostituzione {
    Nessuno,
    TroppiCollegamenti,  // a chain of symbolic links that does not end
    Cartella,
    NonRegolare,  // a device, a pipe or a socket: a rename would put a plain file in its place
    SolaLettura,
};

// Where a replacement lands: the file the links lead to, and what is there now.
struct DestinazioneSostituzione {
    std::filesystem::path target;
    bool esiste = false;
    struct stat st {};
};

// The file a path names once symbolic links at its end are followed, so that a replacement through a
// link replaces the file it points to instead of the link; a link that points nowhere yet names the
// file to create. The folders along the way need no resolving: the rename happens inside the last one.
// None for a chain of links that does not end.
inline std::optional<std::filesystem::path> SeguiCollegamenti(std::filesystem::path file) {
    namespace fs = std::filesystem;
    for (int salti = 0; salti < 40; ++salti) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(file, ec))) return file;
        const fs::path dove = fs::read_symlink(file, ec);
        if (ec) return file;
        file = dove.is_absolute() ? dove : file.parent_path() / dove;
    }
    return std::nullopt;
}

// Where a replacement of `file` lands (`d`), and whether it is refused there. A file its owner made
// read-only is refused; one without any write bit is refused for everyone, the administrator (whom
// permissions do not stop) too.
inline RifiutoSostituzione GiudicaSostituzione(const std::filesystem::path& file, DestinazioneSostituzione& d) {
    const std::optional<std::filesystem::path> reale = SeguiCollegamenti(file);
    if (!reale) return RifiutoSostituzione::TroppiCollegamenti;
    d.target = *reale;
    d.esiste = ::stat(d.target.c_str(), &d.st) == 0;
    if (!d.esiste) return RifiutoSostituzione::Nessuno;
    if (S_ISDIR(d.st.st_mode)) return RifiutoSostituzione::Cartella;
    if (!S_ISREG(d.st.st_mode)) return RifiutoSostituzione::NonRegolare;
    if ((d.st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, d.target.c_str(), W_OK, AT_EACCESS) != 0)
        return RifiutoSostituzione::SolaLettura;
    return RifiutoSostituzione::Nessuno;
}

}  // namespace parvela::platform
