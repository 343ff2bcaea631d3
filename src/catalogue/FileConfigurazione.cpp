/*
 * Reads the model names and single sections out of the configuration file into tables of key and
 * value, and looks entries up in them. Each read goes through one gate that reports a missing,
 * refused or empty file to the user, so callers only need to handle the failed result. The tables
 * belong to the caller or to the terminal, and lookups see whatever section was loaded last.
 */
#include "catalogue/FileConfigurazione.h"

#include "common/FileEsterno.h"
#include "common/MessaggioRisorsa.h"
#include "common/Testo.h"
#include "platform/MessageSink.h"

namespace parvela::catalogo {
namespace {

constexpr int kFileNonValido = 512;

// The file as read, or nothing with the empty-file message when it is missing or empty.
std::shared_ptr<const comune::ConfigurazioneLetta> LettoFile(const std::filesystem::path& file) {
    auto letta = comune::LeggiConfigurazione(file);
    const comune::LetturaEsterna& l = letta->Lettura();
    if (!l.ok || l.bytes.empty()) {
        // A refused file is named with the reason; a missing or empty one keeps the short message.
        if (!l.ok && l.esiste)
            comune::MessaggioRisorsa(kFileNonValido, 0, platform::Stile::Critical, "\r\n" + l.errore);
        else
            comune::MessaggioRisorsa(kFileNonValido, 0, platform::Stile::Critical);
        return nullptr;
    }
    return letta;
}

// The lines are copied out as strings, so they outlive the reading. On failure `righe` is left as
// it was.
bool RigheFile(const std::filesystem::path& file, std::vector<std::string>& righe) {
    const auto letta = LettoFile(file);
    if (!letta) return false;
    righe = comune::DividiRighe(letta->Lettura().bytes);
    return true;
}

// The empty test comes first because riga[0] needs at least one character.
bool DaSaltare(std::string_view riga) { return riga.empty() || riga[0] == ';'; }

}  // namespace

std::vector<std::string> LeggiTerminaliDisponibiliFileConfigurazione(bool* valido) {
    std::vector<std::string> modelli;
    std::vector<std::string> righe;
    const bool ok = RigheFile(comune::PercorsoFileConfigurazione(), righe);
    if (valido != nullptr) *valido = ok;
    for (const auto& riga : righe) {
        if (DaSaltare(riga) || riga.find("[Model=") == std::string::npos) continue;
        modelli.push_back(comune::SostituisciTutti(comune::SostituisciTutti(riga, "[Model=", ""), "]", ""));
    }
    return modelli;
}

EsitoLettura LeggiSezione(const std::filesystem::path& file, const std::string& nomeSezione,
                          std::vector<VoceSezione>& tabella) {
    const auto letta = LettoFile(file);
    if (!letta) return EsitoLettura::FileVuoto;
    // Cleared only once the file has been read, so a failure keeps the old table. The blank entry
    // 0 means that real entries start at 1.
    tabella.assign(1, VoceSezione{});
    const std::string intestazione = "[" + nomeSezione + "]";
    bool dentro = false;
    // Lines are looked at in place, from the section's header on (by the reading's index, else
    // searched for): the file is large and most of it lies outside the section.
    std::string_view testo = letta->DallaSezione(nomeSezione);
    // The view must still begin at or before the header line, because the loop below accepts
    // entries only after it has seen that header.
    testo.remove_prefix(comune::InizioSezione(testo, nomeSezione));
    for (const std::string_view riga : comune::RigheTesto(testo)) {
        if (DaSaltare(riga)) continue;
        if (riga[0] == '[') {
            if (riga == intestazione) dentro = true;
            else if (dentro) break;
            continue;
        }
        if (!dentro) continue;
        const auto uguale = riga.find('=');
        if (uguale == std::string::npos) continue;
        // The split is at the first "=", so "A=B=C" gives key "A" and value "B=C". The key is not
        // trimmed: "A =1" is stored under "A " and a search for "A" misses it. Both parts are
        // copied, since the views point into the reading, which is released on return.
        tabella.push_back({std::string(riga.substr(0, uguale)), comune::ValoreDaEsadecimale(comune::TrimSpazi(riga.substr(uguale + 1)))});
    }
    // A section that is not in the file also ends here, with only the blank entry in the table.
    return EsitoLettura::Letta;
}

std::string TrovaVoce(const std::vector<VoceSezione>& tabella, const std::string& chiave) {
    // Without this test an empty key could match a line such as "=5" and return its value.
    if (chiave.empty()) return {};
    for (const auto& voce : tabella)
        if (voce.Chiave == chiave) return voce.Valore;
    return {};
}

// The name goes between the brackets unchanged and is compared with regard to case, so a model's
// section needs its "Model=" part.
bool LeggiSezioneModello(StatoTerminale& t, const std::string& nomeSezione) {
    return LeggiSezione(comune::PercorsoFileConfigurazione(), nomeSezione, t.TabellaSezioneModello) == EsitoLettura::Letta;
}

bool LeggiSezioneVarAttr(StatoTerminale& t) {
    return LeggiSezione(comune::PercorsoFileConfigurazione(), "VAR_ATTR", t.TabellaVarAttr) == EsitoLettura::Letta;
}

std::string TrovaChiaveModello(const StatoTerminale& t, const std::string& chiave) { return TrovaVoce(t.TabellaSezioneModello, chiave); }

std::string TrovaAttributiVariabile(const StatoTerminale& t, const std::string& tipo) { return TrovaVoce(t.TabellaVarAttr, tipo); }

}  // namespace parvela::catalogo
