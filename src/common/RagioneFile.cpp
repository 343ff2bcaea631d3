#include "common/RagioneFile.h"

#include <cerrno>
#include <cstring>

#include "common/OffsetLingua.h"

namespace parvela::comune {

namespace {

constexpr std::size_t kMiB = std::size_t(1) << 20;

// The string number of an error number's reason; 0 for one told by the system's text.
int NumeroRagione(int numero) {
    switch (numero) {
        case ENOENT:
        case ENOTDIR: return 9629;  // a file on the way where a folder should be: no such file either
        case EACCES:
        case EPERM: return 9634;
        case ENOSPC:
        case EDQUOT: return 9635;
        case EROFS: return 9636;
        case EIO: return 9638;
        case EISDIR: return 9639;
        case EINVAL: return 9645;
        case EFBIG: return 9646;
        case ENAMETOOLONG: return 9647;
        case EMFILE:
        case ENFILE: return 9648;
        case ELOOP: return 9649;
        case EILSEQ: return 9717;  // our own refusal of a text whose characters do not decode
        default: return 0;
    }
}

}  // namespace

std::string RagioneErrno(int numero, std::size_t limite) {
    const int id = NumeroRagione(numero);
    std::string ragione = id != 0 ? std::string(TestoLingua(id)) : std::string();
    if (ragione.empty()) ragione = std::strerror(numero);
    if (numero == EFBIG && limite > 0)
        ragione += " (" + (limite % kMiB == 0 ? std::to_string(limite / kMiB) + " MB" : std::to_string(limite) + " B") + ")";
    return ragione;
}

std::string RagioneFile(const std::filesystem::path& file, int numero, std::size_t limite) {
    return file.string() + ": " + RagioneErrno(numero, limite);
}

std::string RagioneAvvio(int numero) {
    switch (numero) {
        case ENOENT:
        case ENOTDIR: return std::string(TestoLingua(9713));
        case EACCES:
        case EPERM: return std::string(TestoLingua(9714));
        case ENOEXEC: return std::string(TestoLingua(9715));
        default: return RagioneErrno(numero);
    }
}

std::string RagioneCodice(const std::error_code& ec) {
    const std::error_category& c = ec.category();
    // EINVAL stands for a device or a pipe only where our own readers and writers give it.
    const bool sistema = c == std::generic_category() || c == std::system_category();
    return sistema && ec.value() != EINVAL ? RagioneErrno(ec.value()) : ec.message();
}

bool ScriviFile(const std::filesystem::path& file, std::string_view bytes, std::string* ragione,
                platform::Sincronia sincronia) {
    if (platform::ScriviFileAtomico(file, bytes, nullptr, sincronia)) return true;
    const int numero = errno;
    if (ragione != nullptr) *ragione = RagioneFile(file, numero);
    errno = numero;
    return false;
}

}  // namespace parvela::comune
