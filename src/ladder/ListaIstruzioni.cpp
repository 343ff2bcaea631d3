/*
 * Converts instruction lists between text lines and pairs of instruction word and remainder: lines
 * are split on reading, and pairs are laid out in columns on writing.
 */
#include "ladder/ListaIstruzioni.h"

#include "common/Testo.h"

namespace parvela::ladder {

namespace {
std::pair<std::string, std::string> Dividi(const std::string& t, const std::string& separatore) {
    const size_t p = t.find(separatore);
    if (p == std::string::npos) return {t, {}};
    std::string resto = t.substr(p + separatore.size());
    resto.erase(0, resto.find_first_not_of(' ') == std::string::npos ? resto.size() : resto.find_first_not_of(' '));
    return {t.substr(0, p), resto};
}
}  // namespace

// " LD  X0" becomes {"LD", "X0"}. Lines containing six semicolons split at the first " - "
// instead, so their first part may contain spaces. A blank line gives two empty strings.
std::pair<std::string, std::string> DividiRigaIstruzioni(const std::string& riga) {
    std::string t = comune::Maiuscolo(riga);
    t.erase(0, std::min(t.size(), t.find_first_not_of(' ')));
    if (t == ";;;") return {t, {}};
    if (t.find(";;;;;;") != std::string::npos) return Dividi(t, " - ");
    return Dividi(t, " ");
}

std::string TestoListaIstruzioni(const std::vector<std::pair<std::string, std::string>>& righe) {
    std::string testo;
    for (const auto& [parola, resto] : righe) {
        if (!parola.empty() && parola[0] == ';') {
            testo += parola + " " + resto;
        } else {
            std::string campo = parola;
            // Pads only short words, because resize would cut longer ones: "LD" gets eight spaces.
            if (campo.size() < 10) campo.resize(10, ' ');
            testo += "\t" + campo + resto;
        }
        testo += "\r\n";
    }
    return testo;
}

std::vector<std::pair<std::string, std::string>> RigheListaIstruzioni(const std::vector<std::string>& lista) {
    std::vector<std::pair<std::string, std::string>> righe;
    // Drops just one trailing empty line; other empty lines still produce pairs.
    const size_t n = lista.empty() ? 0 : lista.size() - (lista.back().empty() ? 1 : 0);
    for (size_t i = 0; i < n; ++i) righe.push_back(DividiRigaIstruzioni(lista[i]));
    return righe;
}

}  // namespace parvela::ladder
