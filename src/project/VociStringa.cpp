/*
 * Matches entries to a variable by text, by the number in the entry's name and by PLC index, and
 * derives an image range's upper limit from its lower one.
 */
#include "project/VociStringa.h"

#include "common/Testo.h"
#include "project/CampiAdattati.h"

namespace parvela::progetto {

// Keeps everything from the first digit on: "AB12" gives "12", "AB3_X" gives "3_X".
std::string NumeroNomeVoce(std::string_view nomeVar) {
    const size_t i = nomeVar.find_first_of("0123456789");
    return i == std::string_view::npos ? std::string("0") : std::string(nomeVar.substr(i));
}

bool VoceDellaVariabile(const std::string& nomeVar, const std::string& com, const std::string& indPlc,
                        const Variabile& v) {
    // The cheap tests first: a list is searched entry by entry for every variable shown.
    if (com != v.valCom) return false;
    // Same rule as NumeroNomeVoce, but on a view, so no string is built per entry.
    const size_t i = nomeVar.find_first_of("0123456789");
    if ((i == std::string::npos ? std::string_view("0") : std::string_view(nomeVar).substr(i)) != v.idVariabile)
        return false;
    return comune::ArrotondaPari(comune::Val(indPlc)) == v.indPlc;
}

bool VoceImmaginiDellaVariabile(const std::string& nomeVar, const std::string& com, const std::string& indPlc,
                                const Variabile& v) {
    if (com != v.valCom || NumeroNomeVoce(nomeVar) != v.idVariabile) return false;
    const std::string ind = indPlc.empty() ? "None" : indPlc;
    // A stored "0" matches any index, while an empty one matches only a variable whose indPlc is
    // 0.
    return ind == "0" || ind == (v.indPlc == 0 ? std::string("None") : std::to_string(v.indPlc));
}

std::optional<std::string> MassimoImmagini(const std::string& minimo, int immagini) {
    // A minimum that cannot be read gives no maximum; 4294967295 counts as -1.
    const auto m = ValoreCampo(kMinimoVariabile, minimo);
    if (!m) return std::nullopt;
    // The compile counts the values with both limits read as signed longs.
    return std::to_string(MassimoImmagini(static_cast<std::int32_t>(static_cast<std::uint32_t>(*m)), immagini));
}

}  // namespace parvela::progetto
