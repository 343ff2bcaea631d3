#include "ladder/Reti.h"

#include <algorithm>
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

namespace {

// Where row r's comment lies in `commLinea`: from the end of the first marker of r to the first
// marker of r + 1, or to the end without one; empty where that marker comes first. Markers are
// found anywhere, inside other rows' comments too, as the printout reads them.
struct PezzoRiga {
    size_t inizio = std::string::npos;  // npos: the row has no piece
    size_t fine = std::string::npos;
};

PezzoRiga TrovaPezzo(const std::string& commLinea, int32_t r) {
    PezzoRiga p;
    const std::string chiave = Marcatore(r);
    const size_t marca = commLinea.find(chiave);
    if (marca == std::string::npos) return p;
    p.inizio = marca + chiave.size();
    const size_t dopo = commLinea.find(Marcatore(r + 1));
    // A marker after this one begins at its end at the earliest: "#" is no digit.
    p.fine = dopo == std::string::npos ? commLinea.size() : dopo < marca ? p.inizio : dopo;
    return p;
}

}  // namespace

std::vector<std::string> ScomponiCommLinea(const std::string& commLinea, int32_t righe) {
    const size_t n = static_cast<size_t>(std::max(0, righe));
    std::vector<std::string> v(n);
    // The first occurrence of every key, rows 0..righe, in one pass (a row at a time would read the
    // text once per row): a key ends at a "#", its row is the four digits before it, or the five
    // not led by a zero from row 10000 on.
    constexpr size_t kNessuno = std::string::npos;
    std::vector<size_t> primo(n + 1, kNessuno);
    const auto cifra = [&commLinea](size_t i) { return commLinea[i] >= '0' && commLinea[i] <= '9'; };
    for (size_t h = commLinea.find('#'); h != std::string::npos; h = commLinea.find('#', h + 1)) {
        size_t cifre = 0;
        while (cifre < 5 && cifre < h && cifra(h - 1 - cifre)) ++cifre;
        for (size_t lunghezza = 4; lunghezza <= cifre; ++lunghezza) {
            const size_t inizio = h - lunghezza;
            if (lunghezza == 5 && commLinea[inizio] == '0') continue;
            size_t r = 0;
            for (size_t i = inizio; i < h; ++i) r = r * 10 + static_cast<size_t>(commLinea[i] - '0');
            if (r < 10000 ? lunghezza != 4 : lunghezza != 5) continue;
            if (r <= n && primo[r] == kNessuno) primo[r] = inizio;
        }
    }
    for (size_t r = 0; r < n; ++r) {
        if (primo[r] == kNessuno) continue;
        const size_t inizio = primo[r] + (r < 10000 ? 5 : 6);
        const size_t dopo = primo[r + 1];
        const size_t fine = dopo == kNessuno ? commLinea.size() : dopo < primo[r] ? inizio : dopo;
        v[r] = commLinea.substr(inizio, fine - inizio);
    }
    return v;
}

std::string CommentoRiga(const std::string& commLinea, int32_t r) {
    const PezzoRiga p = TrovaPezzo(commLinea, r);
    return p.inizio == std::string::npos ? std::string() : commLinea.substr(p.inizio, p.fine - p.inizio);
}

bool LimitaCommLinea(std::string& commLinea, int32_t righe) {
    // No row can read longer than the whole text.
    if (commLinea.size() <= kMaxCommentoRiga) return false;
    const size_t n = static_cast<size_t>(std::max(0, righe));
    // Each row's marker (six characters from row 10000 on) and comment, and one piece more.
    bool taglia = commLinea.size() > (n + 1) * (6 + kMaxCommentoRiga);
    std::vector<std::string> commenti = ScomponiCommLinea(commLinea, righe);
    for (std::string& c : commenti)
        if (c.size() > kMaxCommentoRiga) {
            c.resize(kMaxCommentoRiga);
            taglia = true;
        }
    if (taglia) commLinea = ComponiCommLinea(commenti);
    return taglia;
}

bool ScriviCommentoRiga(std::string& commLinea, int32_t righe, int32_t riga, const std::string& testo) {
    if (riga < 0 || riga >= righe) return false;
    if (const PezzoRiga p = TrovaPezzo(commLinea, riga); p.inizio != std::string::npos) {
        commLinea.replace(p.inizio, p.fine - p.inizio, testo);
        return true;
    }
    // No piece for the row (an empty text, a row added at the end): every row gets its piece, so
    // that the typed comment is kept and the row before it does not read on into it.
    std::vector<std::string> commenti = ScomponiCommLinea(commLinea, righe);
    commenti[static_cast<size_t>(riga)] = testo;
    commLinea = ComponiCommLinea(commenti);
    return true;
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

std::filesystem::path CartellaApriLadder(const std::string& percorsoProgetto) {
    std::error_code ec;
    const std::string ultima = platform::GetSetting("Generale", "PathPlc", "");
    if (!ultima.empty() && std::filesystem::is_directory(ultima, ec)) return ultima;
    const std::filesystem::path progetto = std::filesystem::path(percorsoProgetto).parent_path();
    if (!percorsoProgetto.empty() && std::filesystem::is_directory(progetto, ec)) return progetto;
    return CartellaPlc();
}

std::filesystem::path CartellaImpExp() {
    return platform::GetSetting("Generale", "PathPlcImpExp", (platform::ProgramFolder() / "PlcImpExp").string());
}

}  // namespace parvela::ladder
