/*
 * Builds the macro and text tables of a printout from the project model and breaks their rows into
 * lines that fit the sheet. The loaders start from the heading row, take language 1 as the guide
 * to what exists, and return the heading alone when that language is absent. Stampa passes macro
 * rows through RigheTabella with fixed column widths, and string and bit-string rows through
 * RigheConTab. Both measure in characters and break only between cells. Nothing here keeps state
 * between calls.
 */
#include "print/GriglieStampa.h"

#include <cstdio>

#include "common/Codifica.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "print/TestoStampa.h"

namespace parvela::stampa {

namespace {

// The heading row, the rows built below and LarghezzeMacro all have this many columns and must
// change together: RigheTabella drops cells that have no width.
constexpr size_t kColonneMacro = 12;

// A line with tabs as printed: tabs stop every eight columns.
std::string EspandiTab(const std::string& t) {
    std::string r;
    size_t colonna = 0;
    for (char c : t) {
        if (c != '\t') {
            r += c;
            colonna += Caratteri(std::string_view(&c, 1));
            continue;
        }
        r.append(8 - colonna % 8, ' ');
        // A tab always moves at least one column: after "ab" it adds 6 blanks, at column 8 it adds
        // a full 8.
        colonna += 8 - colonna % 8;
    }
    return r;
}

// The characters of a line up to its last that is not a blank.
size_t Visti(const std::string& t) {
    const size_t fine = t.find_last_not_of(' ');
    // A line of blanks alone counts 0, which the wrapping code below takes as a line still free.
    return fine == std::string::npos ? 0 : Caratteri(std::string_view(t).substr(0, fine + 1));
}

// An empty name and "MAC_NULL" both mean that no macro is set.
bool MacroImpostata(const std::string& m) { return !m.empty() && m != "MAC_NULL"; }

std::string TestoDi(int n) { return std::string(comune::TestoLingua(n)); }

GrigliaStampa IntestazioneMacro() {
    return {{TestoDi(426) + " ", "Led  ", "Macro P    ", "Par1 P", "Par2 P", "Par3 P", "Par4 P", "Macro R    ",
             "Par1 R", "Par2 R", "Par3 R", "Par4 R"}};
}

std::string Descrizione(const std::string& com, const std::string& ind, const std::string& nome) {
    return "COM:" + U(com) + "  /  " + "IND PLC:" + U(ind) + "  /  " + TestoDi(421) + U(nome);
}

// The texts the terminal shows, in the code page their editors show them in: a project of the Cyrillic
// character set holds the terminal's Cyrillic codes.
std::string TestoTerminale(const progetto::ModelloProgetto& p, const std::string& s) {
    return comune::DaSingoloByte(s, comune::PaginaDelSet(static_cast<int>(comune::Val(p.Dati.setCaratteri))));
}

const progetto::Pagina* PaginaLingua1(const progetto::ModelloProgetto& p, int pagina) {
    // The sign is tested before the cast to size_t, where a negative page would become a huge
    // index. The pointer returned points into the project's own vector.
    if (p.Lingue.size() < 2 || pagina < 0) return nullptr;
    const auto& pagine = p.Lingue[1].Pagine;
    return size_t(pagina) < pagine.size() ? &pagine[size_t(pagina)] : nullptr;
}

}  // namespace

GrigliaStampa CaricaMacroPaginaGriglia(const progetto::ModelloProgetto& p, int pagina) {
    GrigliaStampa g = IntestazioneMacro();
    const progetto::Pagina* pg = PaginaLingua1(p, pagina);
    if (!pg) return g;
    // Keys are read from index 1; entry 0 is never printed.
    for (size_t k = 1; k < pg->Pulsanti.size(); ++k) {
        const progetto::PulsantePagina& t = pg->Pulsanti[k];
        const bool premi = MacroImpostata(t.MacroP), rilascia = MacroImpostata(t.MacroR);
        if (!premi && !rilascia) continue;
        // Press fills columns 2 to 6 and release 7 to 11, so a key with only one of them leaves
        // the other half empty.
        RigaGriglia r(kColonneMacro);
        r[0] = U(t.NomeTasto);
        // The words of the bit-string table's headings, in the interface language like every heading.
        r[1] = TestoDi(t.LedAct ? 424 : 425);
        if (premi) {
            r[2] = U(t.MacroP);
            for (size_t i = 1; i <= 4; ++i) r[2 + i] = U(t.ParametriP[i]);
        }
        if (rilascia) {
            r[7] = U(t.MacroR);
            for (size_t i = 1; i <= 4; ++i) r[7 + i] = U(t.ParametriR[i]);
        }
        g.push_back(std::move(r));
    }
    return g;
}

GrigliaStampa CaricaMacroPaginaGraficaGriglia(const progetto::ModelloProgetto& p, int pagina) {
    GrigliaStampa g = IntestazioneMacro();
    const progetto::Pagina* pg = PaginaLingua1(p, pagina);
    if (!pg) return g;
    // A page change shows only its target page.
    auto scrivi = [](RigaGriglia& r, size_t da, const std::string& macro, const std::array<std::string, 6>& par) {
        r[da] = U(macro);
        r[da + 1] = U(par[1]);
        // Parameters 2 to 4 stay empty cells, so the release columns keep their place.
        if (macro == "MAC_PAGE") return;
        for (size_t i = 2; i <= 4; ++i) r[da + i] = U(par[i]);
    };
    for (size_t k = 1; k < pg->PulsantiGrafici.size(); ++k) {
        const progetto::PulsanteGrafico& t = pg->PulsantiGrafici[k];
        const bool premi = MacroImpostata(t.MacroP), rilascia = MacroImpostata(t.MacroR);
        if (!premi && !rilascia) continue;
        // Columns 0 and 1, the key name and the led, stay empty for touch keys.
        RigaGriglia r(kColonneMacro);
        if (premi) scrivi(r, 2, t.MacroP, t.ParametriP);
        if (rilascia) scrivi(r, 7, t.MacroR, t.ParametriR);
        g.push_back(std::move(r));
    }
    return g;
}

GrigliaStampa CaricaStringheGriglia(const progetto::ModelloProgetto& p) {
    const std::string sei(6, ' ');
    GrigliaStampa g = {{"Id    ", TestoDi(159) + sei, TestoDi(216) + sei, TestoDi(277) + sei}};
    if (p.Lingue.size() < 2) return g;
    // Language 1 decides which variables are listed; one that only another language holds is not
    // printed.
    for (size_t v = 1; v < p.Lingue[1].VarStringhe.size(); ++v) {
        const progetto::VarStringa& s1 = p.Lingue[1].VarStringhe[v];
        g.push_back({std::to_string(v), Descrizione(s1.Com, s1.IndPlc, s1.NomeVar), "", ""});
        for (size_t l = 1; l < p.Lingue.size(); ++l) {
            g.push_back({"", "", U(p.Lingue[l].Nome), ""});
            const auto& vs = p.Lingue[l].VarStringhe;
            // A language with fewer variables than language 1 still gets its name row, with no
            // texts under it.
            if (v >= vs.size()) continue;
            for (size_t s = 1; s < vs[v].Stringhe.size(); ++s)
                if (!vs[v].Stringhe[s].empty()) g.push_back({"", "", std::to_string(s), TestoTerminale(p, vs[v].Stringhe[s])});
        }
    }
    return g;
}

GrigliaStampa CaricaBitStringheGriglia(const progetto::ModelloProgetto& p) {
    const std::string sei(6, ' ');
    GrigliaStampa g = {{"Id    ", TestoDi(159) + sei, TestoDi(216) + sei, TestoDi(424) + sei, TestoDi(425) + sei}};
    if (p.Lingue.size() < 2) return g;
    for (size_t v = 1; v < p.Lingue[1].VarBitStringhe.size(); ++v) {
        const progetto::VarBitStringa& b1 = p.Lingue[1].VarBitStringhe[v];
        g.push_back({std::to_string(v), Descrizione(b1.Com, b1.IndPlc, b1.NomeVar), "", "", ""});
        for (size_t l = 1; l < p.Lingue.size(); ++l) {
            g.push_back({"", "", U(p.Lingue[l].Nome), "", ""});
            const auto& vb = p.Lingue[l].VarBitStringhe;
            if (v >= vb.size()) continue;
            for (size_t e = 1; e <= 16; ++e) {
                // One text is enough to print the bit, with the other cell left empty. Entries 1
                // to 16 are shown as "Bit 00" to "Bit 15".
                if (vb[v].Vero[e].empty() && vb[v].Falso[e].empty()) continue;
                char bit[8];
                std::snprintf(bit, sizeof bit, "Bit %02d", int(e - 1));
                g.push_back({"", "", bit, TestoTerminale(p, vb[v].Vero[e]), TestoTerminale(p, vb[v].Falso[e])});
            }
        }
    }
    return g;
}

std::string RigaTabella(const RigaGriglia& celle, const std::vector<int>& larghezze) {
    std::string riga;
    // The widths set the number of columns: a missing cell becomes padding, a surplus one is left
    // out.
    for (size_t c = 0; c < larghezze.size(); ++c) {
        const std::string cella = c < celle.size() ? celle[c] : std::string();
        const size_t w = size_t(larghezze[c]);
        const size_t n = Caratteri(cella);
        riga += cella;
        // With width 5, "abc" gets 2 blanks and "abcde" gets 1, which shifts the columns after it
        // by one.
        riga.append(n < w ? w - n : 1, ' ');
    }
    return riga;
}

std::vector<std::string> RigheTabella(const RigaGriglia& celle, const std::vector<int>& larghezze, size_t colonne) {
    std::vector<std::string> righe(1);
    for (size_t c = 0; c < larghezze.size(); ++c) {
        const std::string cella = RigaTabella({c < celle.size() ? celle[c] : std::string()}, {larghezze[c]});
        const std::string prova = righe.back() + cella;
        // Padding past the edge forces no break, and a line still blank is never left behind. With
        // widths 5 and 5 and 8 columns, "abc" and "de" share a line (7 visible), while "abc" and
        // "defg" would need 9, so "defg" starts the next line.
        if (colonne > 0 && Visti(righe.back()) > 0 && Visti(prova) > colonne) righe.push_back(cella);
        else righe.back() = prova;
    }
    return righe;
}

std::vector<std::string> RigheConTab(const RigaGriglia& celle, size_t colonne) {
    std::vector<std::string> righe(1);
    for (size_t c = 0; c < celle.size(); ++c) {
        // The line so far already has its tabs expanded, so expanding it again changes nothing and
        // the new tab is measured from the line's start.
        const std::string prova = EspandiTab(righe.back() + (c ? "\t" : "") + celle[c]);
        if (colonne > 0 && Visti(righe.back()) > 0 && Visti(prova) > colonne) righe.push_back(EspandiTab(celle[c]));
        else righe.back() = prova;
    }
    // On a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
    // is erased.
    for (std::string& r : righe) r.erase(r.find_last_not_of(' ') + 1);
    return righe;
}

// Separators stand only between cells and rows, with none at the end. Cell texts are copied as
// they are, so a tab inside one reads as a cell break.
std::string TestoGriglia(const GrigliaStampa& g) {
    std::string t;
    for (size_t r = 0; r < g.size(); ++r) {
        if (r) t += '\r';
        for (size_t c = 0; c < g[r].size(); ++c) {
            if (c) t += '\t';
            t += g[r][c];
        }
    }
    return t;
}

}  // namespace parvela::stampa
