/*
 * Claims one of four numbered work files for a running instance by holding an flock on a companion
 * lock file. Rivendica first takes a name whose file does not exist, then falls back to clearing
 * the names it can lock. Rilascia deletes the file and ends the claim, while the destructor only
 * closes the descriptor.
 */
#include "shell/FileLavoro.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace parvela::shell {
namespace {

std::filesystem::path Nome(const std::filesystem::path& cartella, int n) {
    return cartella / ("Temp" + std::to_string(n) + ".lad");
}
std::filesystem::path NomeLock(const std::filesystem::path& file) {
    return std::filesystem::path(file.string() + ".lock");
}

// A descriptor holding the lock of the name, or -1 when another process holds it.
int Blocca(const std::filesystem::path& file) {
    const int fd = ::open(NomeLock(file).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    // LOCK_NB makes a name that is already held fail at once instead of waiting for its holder to
    // end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

FileLavoro::~FileLavoro() {
    if (lock_ >= 0) ::close(lock_);
}

bool FileLavoro::Rivendica(const std::filesystem::path& cartella) {
    std::error_code ec;
    for (int n = 0; n < 4; ++n) {
        const auto file = Nome(cartella, n);
        if (std::filesystem::exists(file, ec)) continue;
        const int fd = Blocca(file);
        if (fd < 0) continue;
        lock_ = fd;
        percorso_ = file;
        return true;
    }
    // All four exist (or are held): the free ones were left by ended instances.
    int scelto = -1;
    for (int n = 0; n < 4; ++n) {
        const auto file = Nome(cartella, n);
        const int fd = Blocca(file);
        if (fd < 0) continue;
        std::filesystem::remove(file, ec);
        // Later names that can be locked are emptied too but not kept: with 1 and 3 free, both
        // files go and Temp1.lad is claimed.
        if (scelto < 0) {
            scelto = n;
            lock_ = fd;
        } else {
            ::close(fd);
        }
    }
    if (scelto < 0) return false;
    percorso_ = Nome(cartella, scelto);
    return true;
}

void FileLavoro::Rilascia() {
    if (percorso_.empty()) return;
    std::error_code ec;
    std::filesystem::remove(percorso_, ec);
    std::filesystem::remove(NomeLock(percorso_), ec);
    if (lock_ >= 0) ::close(lock_);
    lock_ = -1;
    percorso_.clear();
}

}  // namespace parvela::shell
