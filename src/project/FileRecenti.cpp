#include "project/FileRecenti.h"

#include "platform/SettingsStore.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace parvela::progetto {

std::array<std::string, 4> CaricaMenuRecentFiles(const std::string& percorso) {
    return AggiornaListaRecenti("FileRecentiParvela", percorso);
}

std::array<std::string, 4> AggiornaListaRecenti(const std::string& sezione, const std::string& percorso) {
    std::array<std::string, 4> e;
    auto leggi = [&](const platform::LetturaSezione& valore) {
        int trovato = 3;
        for (int i = 0; i < 4; ++i) {
            e[static_cast<size_t>(i)] = valore("File" + std::to_string(i), {});
            if (e[static_cast<size_t>(i)] == percorso) trovato = i;
        }
        return trovato;
    };
    if (percorso.empty()) {
        leggi([&](const std::string& chiave, const std::string& predefinito) {
            return platform::GetSetting(sezione, chiave, predefinito);
        });
        return e;
    }
    // Read, moved and written back under one lock: two instances saving at once each keep the other's entry.
    platform::CambiaSettings(sezione, [&](const platform::LetturaSezione& valore) {
        for (int k = leggi(valore); k >= 1; --k) e[static_cast<size_t>(k)] = e[static_cast<size_t>(k - 1)];
        e[0] = percorso;
        // The four entries in one write: a write that fails part way would lose one entry and repeat another.
        std::vector<std::pair<std::string, std::string>> voci;
        for (int i = 0; i < 4; ++i) voci.emplace_back("File" + std::to_string(i), e[static_cast<size_t>(i)]);
        return voci;
    });
    return e;
}

std::string VoceRecente(const std::string& percorso) {
    if (percorso.empty()) return percorso;
    std::error_code ec;
    const std::filesystem::path assoluto = std::filesystem::absolute(percorso, ec);
    return ec ? percorso : assoluto.lexically_normal().string();
}

std::string TrovaNomeFileRoot(const std::string& percorso) {
    const size_t i = percorso.find_last_of("\\/");
    return i == std::string::npos ? percorso : percorso.substr(i + 1);
}

}  // namespace parvela::progetto
