// String, bit-string and image tables that follow the variable records of the GNU-dialect page source.
#include <algorithm>

#include "common/Testo.h"
#include "compile/CompilatoreS20.h"
#include "compile/asm/PagineGnuVariabili.h"
#include "project/VociStringa.h"

namespace parvela::compile::gnu {

namespace {

// The text cut or filled with blanks to the variable's width, in the terminal's codes as the page
// image holds it, then made safe to quote.
std::string Adatta(const Scrittore& s, const std::string& testo, int larghezza) {
    const size_t w = size_t(std::max(larghezza, 0));
    const CodiciTabella codice(s.t);
    std::string t = testo.substr(0, std::min(w, testo.size()));
    for (char& c : t) c = static_cast<char>(codice(c));
    t.resize(w, ' ');
    return ProteggiVirgolette(t);
}

int Lingue(const Scrittore& s) { return std::min(s.lingue, static_cast<int>(s.p.Lingue.size()) - 1); }

}  // namespace

void ScriviTabellaStringhe(Scrittore& s, int pagina, int indice) {
    const auto& v = s.m.VariabiliUsate[size_t(indice)];
    const bool tachi = v.tipoVar == "TACHI";
    const bool bit = v.tipoVar == "BIT_STR";
    if (v.tipoVar != "STR" && !tachi && !bit) return;
    const std::string etichetta = (bit ? "bs_" : "s_") + Nnn(pagina) + "_" + Nnn(indice - 1);
    s.Riga("");
    s.Riga("       .global     " + etichetta);
    s.Riga(etichetta + ":");
    if (s.p.Lingue.size() < 2) return;
    const int lingue = Lingue(s);
    if (bit) {
        const size_t j = progetto::IndiceVoce(s.p.Lingue[1].VarBitStringhe, v);
        // The bit as the compile reads it for the variable's mask and the image's table: "03" is bit 3.
        const auto bit = comune::InteroDecimale(v.bitIndex);
        const int b = bit && *bit >= 0 && *bit < 16 ? static_cast<int>(*bit) : -1;
        if (j == 0 || b < 0) return;
        for (int l = 1; l <= lingue; ++l) {
            const auto& lista = s.p.Lingue[size_t(l)].VarBitStringhe;
            if (j >= lista.size()) continue;
            s.Riga("       .ascii      \"" + Adatta(s, lista[j].Falso[size_t(b) + 1], v.cifreVar) + "\"");
            s.Riga("       .ascii      \"" + Adatta(s, lista[j].Vero[size_t(b) + 1], v.cifreVar) + "\"");
            if (lingue > 1) s.Riga("");
        }
        return;
    }
    const auto& prime = s.p.Lingue[1].VarStringhe;
    const size_t j = progetto::IndiceVoce(prime, v);
    if (j == 0) return;
    for (int l = 1; l <= lingue; ++l) {
        const auto& lista = s.p.Lingue[size_t(l)].VarStringhe;
        if (j >= lista.size()) continue;
        const auto& testi = lista[j].Stringhe;
        for (size_t t = 1; t < testi.size(); ++t) {
            if (!tachi)
                s.Riga("       .ascii      \"" + Adatta(s, testi[t], v.cifreVar) + "\"");
            else if (testi[t].empty())
                s.Riga("       .ascii      \"\\0\"");
            else
                s.Riga("       .ascii      \"" + Adatta(s, testi[t], v.cifreVar) + "\\0\"");
        }
        if (!tachi && lingue > 1) s.Riga("");
    }
    if (prime.size() > 2) s.Riga("");
}

void ScriviTabellaImmagini(Scrittore& s, int pagina, int k, int indice) {
    const auto& immagini = s.m.Variabili[size_t(indice)].ImmaginiOggetto;
    const std::string& tipo = s.m.VariabiliUsate[size_t(indice)].tipoVar;
    // An object variable's record points to its table even when it shows no image, so the label stays.
    if (immagini.empty() && tipo != "OBJ" && tipo != "BIT_OBJ") return;
    const std::string etichetta = "vObj_" + Nnn(pagina) + "_" + Nnn(k);
    s.Riga("       .global   " + etichetta);
    s.Riga(etichetta + ":");
    for (const auto& indirizzo : immagini) ScriviPuntatoreImmagineAsm(s, indirizzo, false);
    s.Riga("");
}

}  // namespace parvela::compile::gnu
