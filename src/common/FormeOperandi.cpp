/*
 * Builds a short hint of the operand names a model accepts. One pass over the list groups the
 * names by the text before their first digit; the groups whose leading letters agree with those of
 * the refused text are then joined, or all of them when none agrees. FormeAttese puts the
 * interface-language label in front.
 */
#include "common/FormeOperandi.h"

#include <algorithm>
#include <cctype>

#include "common/OffsetLingua.h"

namespace parvela::comune {

std::string FormeOperandi(std::string_view testo, const std::vector<std::string>& lista) {
    // Each area once, in the list's order: its prefix (letters and separator), first and last name.
    struct Area {
        std::string prefisso, primo, ultimo;
    };
    std::vector<Area> aree;
    for (const std::string& nome : lista) {
        // A name without digits is its own prefix, since substr takes the npos count as the whole
        // string.
        const std::string prefisso = nome.substr(0, nome.find_first_of("0123456789"));
        auto it = std::find_if(aree.begin(), aree.end(), [&](const Area& a) { return a.prefisso == prefisso; });
        // The last name is the latest met, not the highest number, so a range reads rightly only
        // from an ordered list.
        if (it == aree.end()) aree.push_back({prefisso, nome, nome});
        else it->ultimo = nome;
    }
    auto lettere = [](std::string_view t) {
        std::string l;
        for (char c : t) {
            if (!std::isalpha(static_cast<unsigned char>(c))) break;
            l += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return l;
    };
    const std::string cercate = lettere(testo);
    std::string forme, tutte;
    for (const Area& a : aree) {
        const std::string forma = a.primo == a.ultimo ? a.primo : a.primo + " .. " + a.ultimo;
        tutte += (tutte.empty() ? "" : ", ") + forma;
        const std::string proprie = lettere(a.prefisso);
        // Either side may be the shorter: "TIM" begins "TIMER", and "INPUT" is begun by "INP".
        if (!cercate.empty() && (proprie.rfind(cercate, 0) == 0 || cercate.rfind(proprie, 0) == 0))
            forme += (forme.empty() ? "" : ", ") + forma;
    }
    return forme.empty() ? tutte : forme;
}

std::string FormeAttese(std::string_view testo, const std::vector<std::string>& lista) {
    return std::string(TestoLingua(8306)) + " " + FormeOperandi(testo, lista);
}

}  // namespace parvela::comune
