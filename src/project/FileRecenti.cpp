#include "project/FileRecenti.h"

#include "platform/SettingsStore.h"

#include <utility>
#include <vector>

namespace parvela::progetto {

std::array<std::string, 4> CaricaMenuRecentFiles(const std::string& percorso) {
    return AggiornaListaRecenti("FileRecentiParvela", percorso);
}

std::array<std::string, 4> AggiornaListaRecenti(const std::string& sezione, const std::string& percorso) {
    std::array<std::string, 4> e;
    int trovato = 3;
    for (int i = 0; i < 4; ++i) {
        e[static_cast<size_t>(i)] = platform::GetSetting(sezione, "File" + std::to_string(i));
        if (!percorso.empty() && e[static_cast<size_t>(i)] == percorso) trovato = i;
    }
    if (percorso.empty()) return e;
    for (int k = trovato; k >= 1; --k) e[static_cast<size_t>(k)] = e[static_cast<size_t>(k - 1)];
    e[0] = percorso;
    // The four entries in one write: a write that fails part way would lose one entry and repeat another.
    std::vector<std::pair<std::string, std::string>> voci;
    for (int i = 0; i < 4; ++i) voci.emplace_back("File" + std::to_string(i), e[static_cast<size_t>(i)]);
    platform::SaveSettings(sezione, voci);
    return e;
}

std::string TrovaNomeFileRoot(const std::string& percorso) {
    const size_t i = percorso.find_last_of("\\/");
    return i == std::string::npos ? percorso : percorso.substr(i + 1);
}

}  // namespace parvela::progetto
