#pragma once
// Replacing the project file goes through the one atomic writer (platform/FileAtomico.h), which
// reports why a save failed so that the user can be shown it.
#include <filesystem>
#include <string>
#include <string_view>

#include "common/Testo.h"

namespace parvela::progetto {

// True on success; on failure `errore` says why and the target is as it was.
inline bool SostituisciFileProgetto(const std::filesystem::path& target, std::string_view bytes, std::string& errore) {
    return platform::ScriviFileAtomico(target, bytes, &errore);
}

}  // namespace parvela::progetto
