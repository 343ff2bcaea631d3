#pragma once
// Replacing the project file so that a crash, a power cut or a full disk never leaves it half
// written: the bytes go to a new file of their own beside the target, are synced to the disk with
// the folder, and the new file is renamed over the target. Unlike the general-purpose writer in
// common/ it reports why a save failed, which the user is shown.
#include <filesystem>
#include <string>
#include <string_view>

namespace parvela::progetto {

// True on success; on failure `errore` says why and the target is as it was.
bool SostituisciFileProgetto(const std::filesystem::path& target, std::string_view bytes, std::string& errore);

}  // namespace parvela::progetto
