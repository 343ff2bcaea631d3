/*
 * Reads the [Constants] section of a configuration file into a shared table of name/value pairs,
 * and answers lookups on it in both directions. Loading has to come first, as the lookups read
 * whatever the shared table holds. Entries whose name starts with ";" head a group that runs to
 * the next such entry. Searches by name within a group walk the table itself, while the others go
 * through an index that is rebuilt once the table differs from its copy.
 */
#include "common/TabellaCostanti.h"

#include <algorithm>
#include <mutex>

#include "common/FileEsterno.h"
#include "common/IniReader.h"
#include "common/MessaggioRisorsa.h"
#include "common/StatoComune.h"
#include "common/Testo.h"
#include "platform/MessageSink.h"

namespace parvela::comune {

void CaricaValoriCostanti(const std::filesystem::path& file) {
    auto& tabella = Comune().TabellaCostanti;
    // Reset before the file is read, so a failed load leaves the single empty entry and no
    // constants from an earlier load.
    tabella.assign(1, VoceCostante{});
    const auto letta = LeggiConfigurazione(file);
    const LetturaEsterna& l = letta->Lettura();
    if (!l.ok || l.bytes.empty()) {
        // A refused file is named with the reason; a missing or empty one keeps the short message.
        if (!l.ok && l.esiste) comune::MessaggioRisorsa(512, 0, platform::Stile::Critical, "\r\n" + l.errore);
        else comune::MessaggioRisorsa(512, 0, platform::Stile::Critical);
        return;
    }
    bool dentro = false;
    // Nothing before the section's header is read.
    for (const std::string_view riga : RigheTesto(letta->DallaSezione("Constants"))) {
        if (riga.empty()) continue;
        if (riga[0] == '[') {
            // A repeated "[Constants]" header keeps the section open; a different header ends it.
            if (riga == "[Constants]") dentro = true;
            else if (dentro) break;
            continue;
        }
        // Entry 0 counts towards the limit, so the highest index is 32767 and further lines are
        // dropped.
        if (!dentro || tabella.size() > 32767) continue;
        const auto uguale = riga.find('=');
        if (uguale == std::string::npos) continue;
        // The first "=" splits the line and only the value is trimmed: "A= 0x1F" gives "A" and
        // "31". A group head needs its "=" too, or the line was skipped above.
        tabella.push_back({std::string(riga.substr(0, uguale)), ValoreDaEsadecimale(TrimSpazi(riga.substr(uguale + 1)))});
    }
}

void CaricaValoriCostantiVestrel() { CaricaValoriCostanti(PercorsoFileConfigurazione()); }

namespace {

// A value cut to its leftmost `larghezza` characters, or filled with "0" in front up to them.
std::string ALarghezza(const std::string& valore, std::int16_t larghezza) {
    // A negative width counts as 0 and gives "", where a direct cast would wrap to a huge size.
    const std::size_t w = larghezza > 0 ? std::size_t(larghezza) : 0;
    const std::string v = valore.substr(0, w);
    // v is never longer than w, so the subtraction cannot wrap. With width 4, "31" becomes "0031"
    // and "12345" becomes "1234".
    return std::string(w - v.size(), '0') + v;
}

}  // namespace

std::string CostanteVestrel(const std::string& nome, std::int16_t larghezza) {
    if (nome.empty()) return {};
    const VoceCostante* voce = IndiceCostantiVestrel()->PerNome(nome);
    return ALarghezza(voce ? voce->Valore : std::string(), larghezza);
}

std::optional<std::string> CostanteVestrelNelGruppo(const std::string& nome, const std::string& gruppo,
                                                    std::int16_t larghezza) {
    if (nome.empty()) return std::string();
    const std::string testa = ";" + gruppo;
    bool nelGruppo = false;
    for (const auto& voce : Comune().TabellaCostanti) {
        if (IniziaCon(voce.Nome, ";")) nelGruppo = voce.Nome == testa;
        if (nelGruppo && voce.Nome == nome) return ALarghezza(voce.Valore, larghezza);
    }
    return std::nullopt;
}

std::string CostanteVestrelDiGruppo(const std::string& nome, const std::string& gruppo, std::int16_t larghezza) {
    std::optional<std::string> v = CostanteVestrelNelGruppo(nome, gruppo, larghezza);
    // An empty name comes back as "", not as nullopt, so it does not reach the whole-table search.
    return v ? std::move(*v) : CostanteVestrel(nome, larghezza);
}

std::string CostanteVestrelDaValore(const std::string& valore, const std::string& gruppo) {
    if (valore.empty()) return {};
    return IndiceCostantiVestrel()->DaValore(valore, gruppo);
}

IndiceCostanti::IndiceCostanti(const std::vector<VoceCostante>& tabella) : voci_(tabella) {
    // Points into voci_, which keeps its size from here on, so the pointer stays valid through the
    // loop.
    const std::string* gruppo = nullptr;
    for (std::size_t i = 0; i < voci_.size(); ++i) {
        const VoceCostante& v = voci_[i];
        // try_emplace keeps the first entry of a repeated name; the group map below does the same
        // for a repeated value.
        perNome_.try_emplace(v.Nome, i);
        // A head opens its group and belongs to it; entries before the first head belong to none.
        if (IniziaCon(v.Nome, ";")) gruppo = &v.Nome;
        if (gruppo && !v.Valore.empty()) perGruppo_[gruppo->substr(1)].try_emplace(v.Valore, i);
    }
}

const std::string& IndiceCostanti::DaValore(std::string_view valore, std::string_view gruppo) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string nessuno;
    const auto g = perGruppo_.find(gruppo);
    if (g == perGruppo_.end()) return nessuno;
    const auto v = g->second.find(valore);
    return v == g->second.end() ? nessuno : voci_[v->second].Nome;
}

const VoceCostante* IndiceCostanti::PerNome(std::string_view nome) const {
    const auto it = perNome_.find(nome);
    return it == perNome_.end() ? nullptr : &voci_[it->second];
}

bool IndiceCostanti::Di(const std::vector<VoceCostante>& tabella) const {
    // With both end iterators given, tables of different length compare unequal.
    return std::equal(voci_.begin(), voci_.end(), tabella.begin(), tabella.end(),
                      [](const VoceCostante& a, const VoceCostante& b) { return a.Nome == b.Nome && a.Valore == b.Valore; });
}

std::shared_ptr<const IndiceCostanti> IndiceCostantiVestrel() {
    // The table is a plain vector anyone may change: the index holds while its copy is the table
    // (a walk with no allocation, far cheaper than building it).
    static std::mutex guardia;
    static std::shared_ptr<const IndiceCostanti> indice;
    const std::lock_guard<std::mutex> g(guardia);
    const auto& tabella = Comune().TabellaCostanti;
    if (!indice || !indice->Di(tabella)) indice = std::make_shared<const IndiceCostanti>(tabella);
    return indice;
}

}  // namespace parvela::comune
