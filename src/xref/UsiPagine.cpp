/*
 * Collects the operand uses on the display pages of language 1 into sorted lists per area. Each
 * page is walked twice: first for the key macros, then for the variables, and the terminal decides
 * whether keys and variables are reached through graphic objects or directly through the key and
 * cell arrays. Both walks end in Aggiungi, which fixes the order of the cells that the window
 * later reads back to open a use.
 */
#include "xref/UsiPagine.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "common/Testo.h"

namespace parvela::xref {
namespace {

// Reads a whole decimal number between optional spaces. One plus sign is skipped by hand because
// from_chars does not accept it; an empty text, an overflow or trailing characters give false, and
// n must then not be used.
bool Intero(const std::string& s, int64_t& n) {
    size_t i = 0, f = s.size();
    while (i < f && s[i] == ' ') ++i;
    while (f > i && s[f - 1] == ' ') --f;
    if (i < f && s[i] == '+') ++i;
    const auto r = std::from_chars(s.data() + i, s.data() + f, n);
    return i < f && r.ec == std::errc() && r.ptr == s.data() + f;
}

std::string Numero(int64_t n) { return std::to_string(n); }

enum class Prefisso { Data, Flag, Out };
struct MacroOperando {
    std::string_view nome;
    Prefisso prefisso;
    bool secondo;  // the second parameter is an address too
};
// Maps a macro name to the prefix of its operands. Macro stops at the first equal name, and a name
// that is not here adds no row.
constexpr MacroOperando kMacro[] = {
    {"MAC_MOVE", Prefisso::Data, true},     {"MAC_WRITE", Prefisso::Data, false},
    {"MAC_ADD", Prefisso::Data, false},     {"MAC_SUB", Prefisso::Data, false},
    {"MAC_BSET", Prefisso::Data, false},    {"MAC_BCLR", Prefisso::Data, false},
    {"MAC_BRES", Prefisso::Data, false},    {"MAC_TOGGLE", Prefisso::Data, false},
    {"MAC_PULSE", Prefisso::Data, false},   {"MAC_SETFLG", Prefisso::Flag, false},
    {"MAC_RESFLG", Prefisso::Flag, false},  {"MAC_TOGFLG", Prefisso::Flag, false},
    {"MAC_SETOUT", Prefisso::Out, false},   {"MAC_RESOUT", Prefisso::Out, false},
    {"MAC_TOGOUT", Prefisso::Out, false},
};

class Costruttore {
public:
    Costruttore(const ContestoPagine& c) : c_(c), r_(6, c.simbolo), testo_(comune::Maiuscolo(c.display) == "TEXT"),
        touch_(comune::Maiuscolo(c.keys) == "TOUCH") {}

    Liste Costruisci(const progetto::ModelloProgetto& p) {
        // The arrays are walked from 1, so language 1 exists when there are at least two entries.
        if (comune::Maiuscolo(c_.display) == "NONE" || p.Lingue.size() < 2) return {};
        const auto& pagine = p.Lingue[1].Pagine;
        for (int pg = 1; pg <= progetto::Ub(pagine); ++pg) Pagina(pg, pagine[static_cast<size_t>(pg)]);
        return r_.Fine();
    }

private:
    void Pagina(int pg, const progetto::Pagina& pagina) {
        const auto& oggetti = pagina.FunzioniGrafiche;
        if (touch_) {
            for (int o = 1; o <= progetto::Ub(oggetti); ++o) {
                const auto& f = oggetti[static_cast<size_t>(o)];
                int64_t t = 0;
                // On a touch screen the object's Map is the number of its graphic key. Text that
                // is no number, or a number outside 1 to the last key, is skipped before it can
                // index the array.
                if (f.Tipo != "KEYS" || !Intero(f.Map, t) || t < 1 || t > progetto::Ub(pagina.PulsantiGrafici)) continue;
                const auto& k = pagina.PulsantiGrafici[static_cast<size_t>(t)];
                Tasto(pg, static_cast<int>(t), o, f.X, f.Y, k.MacroP, k.ParametriP, k.MacroR, k.ParametriR);
            }
        } else {
            for (int k = 1; k <= progetto::Ub(pagina.Pulsanti); ++k) {
                const auto& t = pagina.Pulsanti[static_cast<size_t>(k)];
                // A physical key has no position: its name takes the x column, "x" the y column,
                // and its number serves as both identifiers.
                Tasto(pg, k, k, t.NomeTasto, "x", t.MacroP, t.ParametriP, t.MacroR, t.ParametriR);
            }
        }
        if (testo_) {
            int ultima = 0;
            for (int cella = 1; cella <= progetto::Ub(pagina.Celle); ++cella) {
                const auto& v = *pagina.Celle[static_cast<size_t>(cella)].Var;
                const int n = v.inizioVariabile;
                // Neighbouring cells with the same start position belong to one variable, so the
                // first of them makes the row and the rest are skipped. Cells with a start of 0 or
                // less hold no variable start.
                if (n <= 0 || n == ultima) continue;
                ultima = n;
                const int cols = c_.nCols > 0 ? c_.nCols : 1;
                // The start position counts from 1 along the rows: with 20 columns, position 45 is
                // row 2, column 4, both from 0. The fallback to one column above avoids a division
                // by zero.
                Variabile(pg, v, Numero((n - 1) / cols), Numero((n - 1) % cols), cella, n);
            }
        } else {
            for (int o = 1; o <= progetto::Ub(oggetti); ++o) {
                const auto& f = oggetti[static_cast<size_t>(o)];
                int64_t m = 0;
                // Unlike the Map of a key, cell 0 is accepted here.
                if (f.Tipo != "VAR" || !Intero(f.Map, m) || m < 0 || m > progetto::Ub(pagina.Celle)) continue;
                Variabile(pg, *pagina.Celle[static_cast<size_t>(m)].Var, f.X, f.Y, static_cast<int>(m), o);
            }
        }
    }

    void Tasto(int pg, int idC, int idF, const std::string& x, const std::string& y, const std::string& macroP,
               const std::array<std::string, 6>& parP, const std::string& macroR,
               const std::array<std::string, 6>& parR) {
        Macro(pg, idC, idF, x, y, macroP, parP);
        Macro(pg, idC, idF, x, y, macroR, parR);
    }

    void Macro(int pg, int idC, int idF, const std::string& x, const std::string& y, const std::string& macro,
               const std::array<std::string, 6>& par) {
        for (const MacroOperando& m : kMacro) {
            if (macro != m.nome) continue;
            const std::string& prefisso = m.prefisso == Prefisso::Data   ? c_.prefissoData
                                          : m.prefisso == Prefisso::Flag ? c_.prefissoFlag
                                                                         : c_.prefissoOut;
            // The parameters are used from index 1; MAC_MOVE takes the second as an address too,
            // so it makes two rows.
            for (int i = 1; i <= (m.secondo ? 2 : 1); ++i) {
                std::string p = par[static_cast<size_t>(i)];
                // Numbers get at least two digits, as in the addresses listed elsewhere: "5" with
                // the prefix "DATA_" becomes "DATA_05".
                if (p.size() < 2) p.insert(0, 2 - p.size(), '0');
                Aggiungi(prefisso + p, pg, c_.testoTasto, macro, x, y, idC, idF);
            }
            return;
        }
    }

    // Variables that are not INTERNAL, or whose number does not parse, make no row. A flag word
    // becomes sixteen rows, one per flag; another number makes one row if it converts to an
    // address.
    void Variabile(int pg, const progetto::Variabile& v, const std::string& x, const std::string& y, int idC, int idF) {
        if (v.valCom != "INTERNAL") return;
        int64_t n = 0;
        if (!Intero(v.idVariabile, n)) return;
        const auto& k = c_.numeri;
        // Only words wholly within the terminal's flags are flag words.
        if (k.F <= n && static_cast<double>(n) <= static_cast<double>(k.NF) / 16.0 + k.F - 1) {
            // With 40 flags the words F and F+1 pass the test, since 40/16 - 1 is 1.5; word F+1
            // covers flags 16 to 31.
            const int64_t b = (n - k.F) * 16;
            for (int i = 0; i < 16; ++i) {
                char num[24];
                std::snprintf(num, sizeof num, "%02lld", static_cast<long long>(b + i));
                Aggiungi(c_.prefissoFlag + num, pg, c_.testoVariabile, v.tipoVar, x, y, idC, idF);
            }
            return;
        }
        Aggiungi(ladder::CheckAddressFromIdVar(v.idVariabile, k).indirizzo, pg, c_.testoVariabile, v.tipoVar, x, y, idC,
             idF);
    }

    void Aggiungi(const std::string& indirizzo, int pg, const std::string& genere, const std::string& tipo,
              const std::string& x, const std::string& y, int idC, int idF) {
        if (indirizzo.empty()) return;
        // The page is stored counting from 0, and ApriPagina adds the 1 back. The two empty cells
        // keep the identifiers at columns 8 and 9, where it reads them.
        r_.Aggiungi(AreaIndirizzo(indirizzo),
                    {indirizzo, Numero(pg - 1), genere, tipo, x, y, {}, {}, Numero(idC), Numero(idF)});
    }

    const ContestoPagine& c_;
    Raccolta r_;
    bool testo_, touch_;
};

}  // namespace

// The builder keeps a reference to the context, which is enough because it lives no longer than
// this call.
Liste UsiPagine(const progetto::ModelloProgetto& p, const ContestoPagine& c) { return Costruttore(c).Costruisci(p); }

}  // namespace parvela::xref
