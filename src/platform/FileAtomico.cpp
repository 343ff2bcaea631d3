#include "platform/FileAtomico.h"
#include "platform/FileAtomicoInScrittura.h"
#include "platform/RegoleSostituzione.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace parvela::platform {

namespace {

// The error number of this thread's last refusal, given back in errno once the cleanup after it is done.
thread_local int numeroRifiuto = 0;

std::string Errno(const std::string& cosa) {
    numeroRifiuto = errno;
    return cosa + ": " + std::strerror(numeroRifiuto);
}

// The refusal's number in errno, for callers that tell the user why in words of their own.
bool Rifiutato() {
    errno = numeroRifiuto;
    return false;
}

bool ScriviTutto(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

using Destinazione = DestinazioneSostituzione;

// Where a save of `file` lands, refused (reason in `err`) when that is a folder, another kind of
// special file or read-only.
std::optional<Destinazione> Destinatario(const std::filesystem::path& file, std::string& err) {
    Destinazione d;
    switch (GiudicaSostituzione(file, d)) {
    case RifiutoSostituzione::Nessuno:
        return d;
    case RifiutoSostituzione::TroppiCollegamenti:
        numeroRifiuto = ELOOP;
        err = file.string() + ": too many levels of symbolic links";
        break;
    case RifiutoSostituzione::Cartella:
        numeroRifiuto = EISDIR;
        err = file.string() + " is a folder";
        break;
    case RifiutoSostituzione::NonRegolare:
        numeroRifiuto = EINVAL;
        err = file.string() + " is not a regular file (a device or a pipe)";
        break;
    case RifiutoSostituzione::SolaLettura:
        numeroRifiuto = EACCES;
        err = file.string() + " is read-only";
        break;
    }
    return std::nullopt;
}

std::filesystem::path Cartella(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// A new file beside the target, with a name of its own per process and per call so that two saves
// never share it; -1 when it cannot be created.
int ApriTemporaneo(const std::filesystem::path& file, const Destinazione& d, std::filesystem::path& tmp,
                   std::string& err) {
    static std::atomic<unsigned> serial{0};
    std::string nome(1, '.');
    nome += d.target.filename().string();
    nome += '.';
    nome += std::to_string(::getpid());
    nome += '.';
    nome += std::to_string(serial++);
    nome += ".tmp";
    tmp = Cartella(d.target) / nome;
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) err = Errno(file.string() + ": cannot create a new file beside it");
    return fd;
}

// Renames the written and synced temporary file over the target and syncs the folder; on failure
// the temporary file goes.
// Syncs (when asked and all went well so far) and closes the temporary file; the first failure is the
// one reported. Returns whether the file is whole on disk.
bool SincronizzaEChiudi(int fd, bool ok, Sincronia sincronia, const std::filesystem::path& file,
                        const std::filesystem::path& tmp, std::string& err) {
    if (ok && sincronia != Sincronia::Nessuna && ::fsync(fd) != 0) {
        err = Errno(file.string() + ": cannot flush " + tmp.string());
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        err = Errno(file.string() + ": cannot close " + tmp.string());
        ok = false;
    }
    return ok;
}

// A file written without a flush that replaces another: renamed over it, the file system (ext4)
// writes the new data out inside the rename and the writer waits for it, several milliseconds for a
// few megabytes. Exchanged with the old file and the old one then removed, the target is as whole at
// every moment and the data goes out with the rest of the write-back. False where the system cannot
// exchange, or the old file went: the plain rename then does it.
bool ScambiaESostituisci(const std::filesystem::path& tmp, const Destinazione& d, Sincronia sincronia) {
#ifdef RENAME_EXCHANGE
    if (sincronia != Sincronia::Nessuna || !d.esiste) return false;
    if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, d.target.c_str(), RENAME_EXCHANGE) != 0) return false;
    if (::unlink(tmp.c_str()) == 0) return true;
    // What was there is not a file that can go (it became a folder meanwhile): it is put back.
    if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, d.target.c_str(), RENAME_EXCHANGE) != 0) return true;
    return false;
#else
    (void)tmp, (void)d, (void)sincronia;
    return false;
#endif
}

bool Sostituisci(const std::filesystem::path& file, const Destinazione& d, const std::filesystem::path& tmp,
                 bool ok, std::string& err, Sincronia sincronia) {
    if (ok) {
        // Keep the permissions of the file being replaced.
        if (d.esiste) (void)::chmod(tmp.c_str(), d.st.st_mode & 07777);
        if (!ScambiaESostituisci(tmp, d, sincronia) && ::rename(tmp.c_str(), d.target.c_str()) != 0) {
            err = Errno(file.string() + ": cannot replace it");
            ok = false;
        }
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return Rifiutato();
    }
    if (sincronia != Sincronia::Completa) return true;
    const int dfd = ::open(Cartella(d.target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        (void)::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace

bool ScriviFileAtomico(const std::filesystem::path& file, std::string_view bytes, std::string* errore,
                       Sincronia sincronia) {
    std::string scarto;
    std::string& err = errore != nullptr ? *errore : scarto;
    const std::optional<Destinazione> d = Destinatario(file, err);
    if (!d) return Rifiutato();
    std::filesystem::path tmp;
    const int fd = ApriTemporaneo(file, *d, tmp, err);
    if (fd < 0) return Rifiutato();
    bool ok = ScriviTutto(fd, bytes);
    if (!ok) err = Errno(file.string() + ": cannot write " + tmp.string());
    ok = SincronizzaEChiudi(fd, ok, sincronia, file, tmp, err);
    return Sostituisci(file, *d, tmp, ok, err, sincronia);
}

std::filesystem::path CreaFileTemporaneo(const std::filesystem::path& file, std::string* errore) {
    std::string scarto;
    std::string& err = errore != nullptr ? *errore : scarto;
    const std::optional<Destinazione> d = Destinatario(file, err);
    std::filesystem::path tmp;
    const int fd = d ? ApriTemporaneo(file, *d, tmp, err) : -1;
    if (fd < 0) {
        Rifiutato();
        return {};
    }
    ::close(fd);
    return tmp;
}

bool ConfermaFileAtomico(const std::filesystem::path& tmp, const std::filesystem::path& file, std::string* errore,
                         Sincronia sincronia) {
    std::string scarto;
    std::string& err = errore != nullptr ? *errore : scarto;
    std::optional<Destinazione> d = Destinatario(file, err);
    if (!d) {
        ::unlink(tmp.c_str());
        return Rifiutato();
    }
    bool ok = true;
    if (sincronia != Sincronia::Nessuna) {
        const int fd = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC);
        ok = fd >= 0 && ::fsync(fd) == 0;
        if (!ok) err = Errno(file.string() + ": cannot flush " + tmp.string());
        if (fd >= 0) ::close(fd);
    }
    return Sostituisci(file, *d, tmp, ok, err, sincronia);
}

namespace {

// Pieces are handed to the disk in steps of this size while the file is written.
constexpr long long kPassoAvvio = 1LL << 18;

}  // namespace

FileAtomicoInScrittura::FileAtomicoInScrittura(const std::filesystem::path& file, Sincronia sincronia)
    : file_(file), sincronia_(sincronia) {
    const std::optional<Destinazione> d = Destinatario(file, errore_);
    if (d) fd_ = ApriTemporaneo(file, *d, tmp_, errore_);
}

FileAtomicoInScrittura::~FileAtomicoInScrittura() { Annulla(); }

bool FileAtomicoInScrittura::Scrivi(std::string_view bytes) {
    if (fd_ < 0 || fallito_) return false;
    if (!ScriviTutto(fd_, bytes)) {
        errore_ = Errno(file_.string() + ": cannot write " + tmp_.string());
        fallito_ = true;
        return false;
    }
    scritti_ += static_cast<long long>(bytes.size());
    // Starts the write-back without waiting for it; the sync in Conferma still waits for all of it.
    if (scritti_ - avviati_ >= kPassoAvvio) Avvia();
    return true;
}

void FileAtomicoInScrittura::Avvia() {
    if (fd_ < 0 || fallito_ || sincronia_ == Sincronia::Nessuna || scritti_ == avviati_) return;
    (void)::sync_file_range(fd_, avviati_, scritti_ - avviati_, SYNC_FILE_RANGE_WRITE);
    avviati_ = scritti_;
}

bool FileAtomicoInScrittura::Sincronizza() {
    if (fd_ < 0) return sincronizzato_ && !fallito_;
    const bool ok = SincronizzaEChiudi(fd_, !fallito_, sincronia_, file_, tmp_, errore_);
    fd_ = -1;
    sincronizzato_ = true;
    fallito_ = !ok;
    return ok;
}

bool FileAtomicoInScrittura::Conferma() {
    if (fd_ < 0 && !sincronizzato_) return false;
    const bool ok = Sincronizza();
    sincronizzato_ = false;  // the temporary file is renamed or removed below: nothing is left to drop
    // Checked again: the target may have changed while the file was written.
    std::optional<Destinazione> d = Destinatario(file_, errore_);
    if (!d) {
        ::unlink(tmp_.c_str());
        return false;
    }
    return Sostituisci(file_, *d, tmp_, ok, errore_, sincronia_);
}

void FileAtomicoInScrittura::Annulla() {
    if (fd_ < 0 && !sincronizzato_) return;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    sincronizzato_ = false;
    ::unlink(tmp_.c_str());
}

}  // namespace parvela::platform
