#include "platform/FileRegolare.h"
#include "platform/CrescitaMemoria.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace parvela::platform {

namespace {

constexpr std::size_t kMiB = std::size_t(1) << 20;

std::string Misura(std::size_t n) {
    return n % kMiB == 0 ? std::to_string(n / kMiB) + " MB" : std::to_string(n) + " bytes";
}

class Descrittore {
public:
    explicit Descrittore(int fd) : fd_(fd) {}
    ~Descrittore() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descrittore(const Descrittore&) = delete;
    Descrittore& operator=(const Descrittore&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

}  // namespace

LetturaFile LeggiFileRegolare(const std::filesystem::path& file, std::size_t limite) {
    LetturaFile r;
    const std::string nome = file.string();
    // Without waiting, so that a pipe with no writer cannot hold the open; without taking a terminal.
    const Descrittore d(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (d.fd() < 0) {
        r.numero = errno;
        r.esiste = r.numero != ENOENT && r.numero != ENOTDIR;
        r.errore = nome + " cannot be opened: " + std::strerror(r.numero);
        return r;
    }
    r.esiste = true;
    struct stat st {};
    if (::fstat(d.fd(), &st) != 0) {
        r.numero = errno;
        r.errore = nome + " cannot be read: " + std::strerror(r.numero);
        return r;
    }
    if (S_ISDIR(st.st_mode)) {
        r.numero = EISDIR;
        r.errore = nome + " is a folder, not a file";
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.numero = EINVAL;
        r.errore = nome + " is not a regular file (a device or a pipe) and is not read";
        return r;
    }
    const std::size_t dimensione = static_cast<std::size_t>(st.st_size);
    if (dimensione > limite) {
        r.numero = EFBIG;
        r.errore = nome + " is larger than the " + Misura(limite) + " such a file may hold";
        return r;
    }
    // In pieces, and never past the bound: a file that grows while it is read is refused too.
    constexpr std::size_t kPezzo = 1 << 16;
    // Past the size seen only a probe for the end (or for a file that grew): a small file's buffer is
    // not a whole piece larger, cleared before each read, at every start.
    constexpr std::size_t kSonda = 1 << 12;
    // Room for the probe too, so a file of the size seen is never copied to grow.
    r.bytes.reserve(dimensione + kSonda);
    // All of it is written below, as fresh memory that would otherwise fault in page by page.
    PopolaPerScrittura(r.bytes.data(), r.bytes.capacity());
    for (;;) {
        const std::size_t prima = r.bytes.size();
        const std::size_t resto = prima < dimensione ? dimensione - prima : prima == dimensione ? kSonda : kPezzo;
        const std::size_t quanto = std::min({kPezzo, resto, limite + 1 - prima});
        r.bytes.resize(prima + quanto);
        const ssize_t n = ::read(d.fd(), r.bytes.data() + prima, quanto);
        if (n < 0 && errno == EINTR) {
            r.bytes.resize(prima);
            continue;
        }
        if (n < 0) {
            r.numero = errno;
            r.errore = nome + " cannot be read: " + std::strerror(r.numero);
            r.bytes.clear();
            return r;
        }
        r.bytes.resize(prima + static_cast<std::size_t>(n));
        if (n == 0) break;
        if (r.bytes.size() > limite) {
            r.numero = EFBIG;
            r.errore = nome + " is larger than the " + Misura(limite) + " such a file may hold";
            r.bytes.clear();
            r.bytes.shrink_to_fit();
            return r;
        }
    }
    r.ok = true;
    return r;
}

}  // namespace parvela::platform
