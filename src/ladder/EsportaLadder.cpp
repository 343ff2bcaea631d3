#include "ladder/EsportaLadder.h"

#include "ladder/StatoLadder.h"
#include "platform/SettingsStore.h"

namespace parvela::ladder {

std::filesystem::path FileEsportazioneLadder(const std::filesystem::path& scelto) {
    std::string nome = scelto.string();
    if (nome.size() <= 4 || nome.compare(nome.size() - 4, 4, ".lad") != 0) nome += ".lad";
    return nome;
}

bool EsportaLadder(StatoLadder& s, const std::filesystem::path& scelto) {
    const std::filesystem::path file = FileEsportazioneLadder(scelto);
    platform::SaveSetting("Generale", "PathPlcImpExp", file.parent_path().string());
    // The next open starts where the program was written: an export is most often opened next.
    platform::SaveSetting("Generale", "PathPlc", file.parent_path().string());
    return SalvaProgettoLadder(s, file);
}

}  // namespace parvela::ladder
