/*
 * Settles which folder the program's files are looked up in and finds names there whatever their
 * case. ProgramFolder takes the folder set by SetProgramFolder, then a non-empty PARVELA_HOME,
 * then the executable's folder. The choice is made anew on each call, so a change counts from the
 * next lookup, and setting an empty path drops the override.
 */
#include "platform/ProgramFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace parvela::platform {
namespace {

std::filesystem::path& OverrideFolder() {
    static std::filesystem::path folder;
    return folder;
}

// The bytes go in as unsigned char because tolower is undefined for negative values other than
// EOF.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

}  // namespace

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

std::filesystem::path ProgramFolder() {
    if (!OverrideFolder().empty()) return OverrideFolder();
    const char* home = std::getenv("PARVELA_HOME");
    if (home != nullptr && *home != '\0') return std::filesystem::path(home);
    return ExecutableFolder();
}

void SetProgramFolder(const std::filesystem::path& folder) { OverrideFolder() = folder; }

std::filesystem::path FindIgnoringCase(const std::filesystem::path& base, const std::string& relative) {
    std::string rel = relative;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    std::filesystem::path current = base;
    // Turns false at the first part with no match. The remaining parts are then added as spelled,
    // so the result may name something that does not exist.
    bool exists = true;
    for (const auto& part : std::filesystem::path(rel)) {
        const std::string name = part.string();
        // Skipping "/" keeps "\bin\x" below base; appending a root would replace the whole path.
        if (name.empty() || name == "/" || name == ".") continue;
        std::error_code ec;
        // An exact spelling wins, and spares listing the folder.
        if (exists && !std::filesystem::exists(current / name, ec)) {
            std::string match;
            for (std::filesystem::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
                const std::string candidate = it->path().filename().string();
                if (SameIgnoringCase(candidate, name)) {
                    match = candidate;
                    break;
                }
            }
            if (match.empty()) {
                exists = false;
                current /= name;
            } else {
                current /= match;
            }
        } else {
            current /= name;
        }
    }
    return current;
}

std::filesystem::path FindInProgramFolder(const std::string& relative) {
    return FindIgnoringCase(ProgramFolder(), relative);
}

}  // namespace parvela::platform
