#pragma once
// Replacing a file so that a crash or a full disk never leaves it half written: the bytes go to a
// new file beside the target, are flushed to the disk, and the new file is renamed over the target.
#include <filesystem>
#include <string>
#include <string_view>

namespace parvela::progetto {

// True on success; on failure `errore` says why and the target is as it was.
bool ScriviFileAtomico(const std::filesystem::path& target, std::string_view bytes, std::string& errore);

// Whole file as bytes; false when it cannot be read.
bool LeggiFile(const std::filesystem::path& file, std::string& bytes, std::string& errore);

}  // namespace parvela::progetto
