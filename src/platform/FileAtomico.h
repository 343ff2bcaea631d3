#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace parvela::platform {

// How far a replacement is pushed to the disk. Every mode replaces the file whole (a crash of the
// program never leaves it cut); the syncs add what survives a power cut. A user's document takes
// them all; an output the next step reads right away needs only its bytes on disk before the rename;
// a work file that is written again at once (undo snapshots, scratch copies) takes none.
enum class Sincronia { Completa, SoloDati, Nessuna };

// Replaces a file so that a crash, a power cut or a full disk never leaves it half written: the
// bytes go to a new temporary file beside the target, are flushed and synced, the temporary file
// is renamed over the target (keeping its permissions) and the folder is synced. A target reached
// through symbolic links is the file they lead to, which is replaced and the links kept. An existing
// target that is not a regular file (a device, a pipe), that the user may not write, or that has no
// write permission for anyone, is refused.
// False when anything failed, with `errore` (when given) naming the file and saying why, and errno
// holding the failing call's number (EISDIR, EINVAL, EACCES or ELOOP for a target refused as above);
// the target is then as it was. The same holds for CreaFileTemporaneo and ConfermaFileAtomico.
bool ScriviFileAtomico(const std::filesystem::path& file, std::string_view bytes, std::string* errore = nullptr,
                       Sincronia sincronia = Sincronia::Completa);
// The same in two steps, for output written piece by piece: a new empty temporary file beside
// the target (empty path when it cannot be created, with the reason), then, once it has been
// written and closed, ConfermaFileAtomico syncs it, renames it over the target and syncs the
// folder, or removes it and says why.
std::filesystem::path CreaFileTemporaneo(const std::filesystem::path& file, std::string* errore = nullptr);
bool ConfermaFileAtomico(const std::filesystem::path& temporaneo, const std::filesystem::path& file,
                         std::string* errore = nullptr, Sincronia sincronia = Sincronia::Completa);

}  // namespace parvela::platform
