#pragma once
#include <filesystem>
#include <string>

namespace parvela::platform {

// The folder that holds Parvela.cfg, Parvela.ini, the work files, Roll-Back/, the model folders and
// the build outputs: $PARVELA_HOME when set and not empty, else the folder of the running executable.
std::filesystem::path ProgramFolder();

// The folder of the running executable, whatever PARVELA_HOME says: the program's own modules are there.
std::filesystem::path ExecutableFolder();

// Tests point the program at a fresh folder; an empty path goes back to the rule above.
void SetProgramFolder(const std::filesystem::path& folder);

// A path under the program folder whose components are matched without regard to case, so the
// shipped data's spelling does not have to agree with the spelling the code asks for. Components
// that do not exist keep the spelling asked for.
std::filesystem::path FindInProgramFolder(const std::string& relative);
std::filesystem::path FindIgnoringCase(const std::filesystem::path& base, const std::string& relative);

}  // namespace parvela::platform
