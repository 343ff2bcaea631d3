#include "ladder/Reti.h"

#include <cstdio>

#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"

namespace parvela::ladder {

std::string Marcatore(int32_t r) {
    char b[16];
    std::snprintf(b, sizeof b, "%04d#", static_cast<int>(r));
    return b;
}

void SpostaNetworkAvanti(CProgetto& programma, int32_t q) {
    for (CNetwork& n : programma.Networks)
        if (n.Posizione >= q) ++n.Posizione;
}

void SpostaNetworkIndietro(CProgetto& programma, int32_t q) {
    for (CNetwork& n : programma.Networks)
        if (n.Posizione > q) --n.Posizione;
}

void RinumeraNetwork(CProgetto& programma) {
    for (CNetwork& n : programma.Networks) {
        char b[16];
        std::snprintf(b, sizeof b, "Net_%04d", static_cast<int>(n.Posizione));
        n.Nome = b;
    }
}

std::string VoceListaNetwork(const CNetwork& network) { return network.Nome + " - " + network.Titolo; }

std::string TitoloIntestazione(const CNetwork& network, std::string_view mascherato) {
    if (!network.Commentato) return network.Titolo;
    return network.Titolo + "   *** " + std::string(mascherato) + " ***";
}

uint32_t ColoreIntestazione(const CNetwork& network) { return network.Commentato ? 0x80FFFFu : 0xFFFFC0u; }

std::string ComponiCommLinea(const std::vector<std::string>& commenti) {
    std::string s;
    for (size_t r = 0; r < commenti.size(); ++r) s += Marcatore(static_cast<int32_t>(r)) + commenti[r];
    return s;
}

std::vector<std::string> ScomponiCommLinea(const std::string& commLinea, int32_t righe) {
    std::vector<std::string> v(static_cast<size_t>(std::max(0, righe)));
    size_t pos = 0;
    for (int32_t r = 0; r < righe; ++r) {
        const size_t inizio = commLinea.find(Marcatore(r), pos);
        if (inizio == std::string::npos) continue;
        const size_t testo = inizio + 5;
        const size_t fine = commLinea.find(Marcatore(r + 1), testo);
        v[static_cast<size_t>(r)] = commLinea.substr(testo, fine == std::string::npos ? std::string::npos : fine - testo);
        pos = fine == std::string::npos ? commLinea.size() : fine;
    }
    return v;
}

OpzioniVista LeggiOpzioniVista() {
    OpzioniVista o;
    o.griglia = platform::GetSetting("Inizializzazione", "Griglia", "1") == "1";
    o.commenti = platform::GetSetting("Inizializzazione", "Commenti", "1") == "1";
    return o;
}

bool SalvaOpzioniVista(const OpzioniVista& o) {
    const bool a = platform::SaveSetting("Inizializzazione", "Griglia", o.griglia ? "1" : "0");
    const bool b = platform::SaveSetting("Inizializzazione", "Commenti", o.commenti ? "1" : "0");
    return a && b;
}

std::filesystem::path CartellaPlc() {
    return platform::GetSetting("Generale", "PathPlc", (platform::ProgramFolder() / "Plc").string());
}

std::filesystem::path CartellaImpExp() {
    return platform::GetSetting("Generale", "PathPlcImpExp", (platform::ProgramFolder() / "PlcImpExp").string());
}

}  // namespace parvela::ladder
