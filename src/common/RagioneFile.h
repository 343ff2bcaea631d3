#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/FileAtomico.h"

namespace parvela::comune {

// Why a file could not be opened, read or written, in the interface language. The platform layer
// reports what happened as an error number: the failing call's, or its own refusals as EISDIR (a
// folder), EINVAL (a device or a pipe) and EFBIG (past the bound of its kind, `limite` bytes when
// known). The common numbers have texts of their own; any other is told by the system's text.
std::string RagioneErrno(int numero, std::size_t limite = 0);
// The same after the name of the file: "<file>: <reason>".
std::string RagioneFile(const std::filesystem::path& file, int numero, std::size_t limite = 0);
// Why a program did not start (platform::EsitoProcesso::numero), in the interface language: not
// found, not executable, no program the system can run; any other number as RagioneErrno words it.
std::string RagioneAvvio(int numero);

// The reason of a failed file system call (std::filesystem, a system_error): by RagioneErrno for
// the system's error numbers, by the category's own text for any other and for EINVAL, which from
// such a call is no device or pipe.
std::string RagioneCodice(const std::error_code& ec);

// The atomic writer (platform::ScriviFileAtomico) for what the user is shown: a refusal leaves in
// `ragione` the file and why, by RagioneFile. Logs and console tools use the platform's own text.
bool ScriviFile(const std::filesystem::path& file, std::string_view bytes, std::string* ragione = nullptr,
                platform::Sincronia sincronia = platform::Sincronia::Completa);

}  // namespace parvela::comune
