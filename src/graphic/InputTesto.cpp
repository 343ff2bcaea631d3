/*
 * Decides which text sizes a font may use, which one stays selected, and how codes are typed and
 * previewed. The list from DimensioniOfferte feeds both selection functions, which fall back to
 * its first entry. Nothing is kept between calls.
 */
#include "graphic/InputTesto.h"

#include <algorithm>

#include "common/CaratteriTerminale.h"

namespace parvela::grafico {

const std::vector<std::string>& NomiFontInput() {
    static const std::vector<std::string> nomi{"Standard", "Arial",          "Arial Bold", "Comic Sans", "Comic Sans Bold",
                                               "Ocra",     "Ocra Bold",      "Wes",        "Impact"};
    return nomi;
}

std::vector<std::string> DimensioniOfferte(const std::vector<std::string>& varDim, int font, bool colori) {
    std::vector<std::string> r;
    for (const std::string& d : varDim)
        if (!(font > 0 && colori && d.find('1') != std::string::npos)) r.push_back(d);
    return r;
}

// With a proportional font a previous "D11" is dropped even on a monochrome display, where the
// list still offers it.
std::string DimensioneDopoCambioFont(const std::string& prima, const std::vector<std::string>& offerte, int font) {
    if (!prima.empty() && (font == 0 || prima.find('1') == std::string::npos) &&
        std::find(offerte.begin(), offerte.end(), prima) != offerte.end())
        return prima;
    return offerte.empty() ? std::string() : offerte.front();
}

std::string DimensioneIniziale(const std::string& richiesta, const std::vector<std::string>& offerte) {
    if (std::find(offerte.begin(), offerte.end(), richiesta) != offerte.end()) return richiesta;
    return offerte.empty() ? std::string() : offerte.front();
}

int CodiceBattuto(int codice, bool tastieraCirillica) {
    return tastieraCirillica ? comune::ConvertiCarattereSpeciale(static_cast<std::int16_t>(codice)) : codice;
}

Glifo GlifoAnteprima(unsigned char codice, int setCaratteri, bool opzioneCirillica) {
    // Tested first, so these codes use their own strip in either character set. That strip starts
    // at code 128: code 130 sits at x = 10.
    if (codice >= 128 && codice <= 159) return {StrisciaGlifi::Codici128_159, (codice - 128) * 5};
    if (setCaratteri == 1 && (codice > 127 || opzioneCirillica)) return {StrisciaGlifi::Cirillica, codice * 5};
    return {StrisciaGlifi::Normale, codice * 5};
}

}  // namespace parvela::grafico
