/*
 * Replaces a file in one step: the new bytes go to a hidden temporary file beside the target, are
 * flushed to disk, and only then renamed over it. Until the rename the target keeps its old
 * content, and a failure removes the temporary file. The order write, fsync, close, rename must
 * stay, since renaming before the flush could leave a half-written project after a crash.
 */
#include "project/SalvataggioAtomico.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace parvela::progetto {

namespace {

std::string Errno(const std::string& cosa) { return cosa + ": " + std::strerror(errno); }

bool ScriviTutto(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked: if 4 of 10 are taken, the next call starts at
        // offset 4 with 6 left.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool SostituisciFileProgetto(const std::filesystem::path& target, std::string_view bytes, std::string& errore) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(target, ec)) {
        errore = target.string() + " is a folder";
        return false;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // A name of its own per process and per call, so two saves never share a temporary file.
    static std::atomic<unsigned> serial{0};
    const fs::path tmp = folder / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                                   std::to_string(serial++) + ".tmp");
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        errore = Errno("cannot create " + tmp.string());
        return false;
    }
    bool ok = ScriviTutto(fd, bytes);
    if (!ok) errore = Errno("cannot write " + tmp.string());
    if (ok && ::fsync(fd) != 0) {
        errore = Errno("cannot flush " + tmp.string());
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        errore = Errno("cannot close " + tmp.string());
        ok = false;
    }
    if (ok) {
        // Keep the permissions of the file being replaced.
        struct stat st{};
        if (::stat(target.c_str(), &st) == 0) (void)::chmod(tmp.c_str(), st.st_mode & 07777);
        if (::rename(tmp.c_str(), target.c_str()) != 0) {
            errore = Errno("cannot replace " + target.string());
            ok = false;
        }
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename changes an entry of the folder, so the folder is flushed too; a failure here is
    // ignored because the target is already replaced.
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        (void)::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace parvela::progetto
