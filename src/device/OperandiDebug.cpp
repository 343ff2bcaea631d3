/*
 * Builds the list of operand names the debugger offers and answers questions about single
 * operands. BuildOperandList turns the terminal's configuration into a table of areas, then
 * expands the table into names; both results are kept for the whole program and replaced together.
 * FindOperandPosition normalises what was typed and looks it up in the names, while
 * ParolaSeguenteInArea works on the index ranges. Until the first build both are empty, so lookups
 * give -1 and false.
 */
#include "device/OperandiDebug.h"

#include <algorithm>
#include <cctype>

#include "common/ListaIntervalli.h"
#include "common/Testo.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"

namespace parvela::device::debug {

namespace {

std::vector<std::string>& Lista() {
    static std::vector<std::string> l;
    return l;
}

std::vector<AreaOperandi>& Aree() {
    static std::vector<AreaOperandi> a;
    return a;
}

// The index an operand names in a row of prefix `prefisso`; -1 when it is not one of that prefix.
int IndiceDi(std::string_view operando, const std::string& prefisso) {
    // An empty prefix would match any operand, so a row without one is refused.
    if (prefisso.empty() || !comune::IniziaCon(operando, prefisso)) return -1;
    const std::string_view resto = operando.substr(prefisso.size());
    // Six digits at most keep std::stoi within the range of int.
    if (resto.empty() || resto.size() > 6 || !std::all_of(resto.begin(), resto.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return -1;
    return std::stoi(std::string(resto));
}

// Pads 5 to "05"; 123 and negative numbers stay as they are.
std::string DueCifre(int n) {
    std::string s = std::to_string(n);
    return n >= 0 && n < 10 ? "0" + s : s;
}

}  // namespace

std::vector<AreaOperandi> TabellaAreeOperandi(const catalogo::ConfigurazioneTerminale& c, const catalogo::PrefissiAree& p, int espansioni) {
    // Registers of the fieldbus on the terminals that have one.
    constexpr int kRegistriFieldbus = 1536;
    // The row numbers used below depend on this order; the last row stays empty except on one
    // model.
    std::vector<AreaOperandi> a = {{p.Inp},  {p.InpEspansione}, {p.Out}, {p.OutEspansione}, {p.Timer}, {p.Counter},
                                   {p.Flag}, {p.Data},          {p.Sys}, {p.Rtf},           {}};
    auto intervallo = [&](int riga, const std::string& valore, int carattere) {
        // A row left untouched keeps 0 as its last index, which marks the area as absent.
        if (comune::Maiuscolo(comune::TrimSpazi(valore)) == "NONE") return;
        const comune::Estremi e = comune::LeggiEstremi(valore, carattere);
        a[std::size_t(riga)].primo = e.inferiore;
        a[std::size_t(riga)].ultimo = e.superiore;
    };
    intervallo(0, c.Inputs, 5);
    intervallo(2, c.Outputs, 5);
    intervallo(4, c.Timers, 5);
    intervallo(5, c.Counters, 5);
    intervallo(6, c.Flags, 6);
    intervallo(7, c.Data, 6);
    intervallo(8, c.Sys, 5);
    if (espansioni != 0) {
        // Each expansion adds 8 points after index 31: with 2 expansions both rows run from 32 to
        // 47.
        for (int r : {1, 3}) a[std::size_t(r)].primo = 32, a[std::size_t(r)].ultimo = 8 * espansioni + 31;
    }
    if (comune::Maiuscolo(comune::TrimSpazi(c.Can_Open)) == "YES") a[9].ultimo = kRegistriFieldbus - 1;
    // The line is not trimmed, so it must match in full, apart from case. The row shares its
    // prefix with row 7 but keeps a range of its own.
    if (comune::Maiuscolo(c.LineaModello) == "MODEL=QO_735") a[10] = {p.Data, 10000, 10006};
    return a;
}

std::vector<std::string> EspandiNomiOperandi(const std::vector<AreaOperandi>& aree) {
    std::vector<std::string> nomi;
    for (const AreaOperandi& a : aree) {
        if (a.ultimo == 0) continue;
        // The limit counts the names of all areas together: once it is reached, the remaining
        // names are left out, though their areas still count in ParolaSeguenteInArea.
        for (int i = a.primo; i <= a.ultimo && nomi.size() < 32767; ++i) nomi.push_back(a.prefisso + DueCifre(i));
    }
    return nomi;
}

bool ParolaSeguenteInArea(std::string_view operando, const std::vector<AreaOperandi>& aree) {
    auto dentro = [&aree](const std::string& prefisso, int indice) {
        // Searches all rows with the same prefix, so the next word may lie in another row: with
        // rows 0 to 31 and 32 to 47 under one prefix, 31 is followed by 32.
        return std::any_of(aree.begin(), aree.end(), [&](const AreaOperandi& a) {
            return a.ultimo != 0 && a.prefisso == prefisso && indice >= a.primo && indice <= a.ultimo;
        });
    };
    for (const AreaOperandi& a : aree) {
        const int n = a.ultimo != 0 ? IndiceDi(operando, a.prefisso) : -1;
        // The first row that holds the operand decides; the -1 of a row that does not match falls
        // below any range starting at 0 or later.
        if (n >= a.primo && n <= a.ultimo) return dentro(a.prefisso, n + 1);
    }
    return false;
}

std::string NormalizzaOperando(std::string_view operando, const catalogo::PrefissiAree& p) {
    // The fieldbus registers are written only as the list writes them.
    for (const std::string* pref : {&p.Inp, &p.Out, &p.Sys, &p.Flag, &p.Data, &p.Timer, &p.Counter}) {
        // The first prefix that matches settles the result, and later ones are not tried.
        if (pref->empty() || !comune::IniziaCon(operando, *pref)) continue;
        const std::string_view resto = operando.substr(pref->size());
        // A prefix alone, or with just a minus sign, stands for index 0: "INP_" becomes "INP_00".
        if (resto.empty() || resto == "-") return *pref + "00";
        const bool cifre = std::all_of(resto.begin() + (resto[0] == '-' ? 1 : 0), resto.end(),
                                       [](char ch) { return ch >= '0' && ch <= '9'; });
        // The limit of six characters includes the minus sign and keeps std::stoi from
        // overflowing; longer or non-numeric text comes back as typed.
        if (!cifre || resto.size() > 6) return std::string(operando);
        return *pref + DueCifre(std::stoi(std::string(resto)));
    }
    return std::string(operando);
}

const std::vector<std::string>& ListaOperandi() { return Lista(); }

void BuildOperandList(const progetto::DocumentoProgetto& documento) {
    const catalogo::StatoTerminale& t = documento.Terminale();
    // The areas come first because the names are expanded from them. A rebuild can shift every
    // name, so positions found earlier no longer hold.
    Aree() = TabellaAreeOperandi(t.ConfigurazioneTerminale, t.PrefissiAree, documento.Modello().Dati.Espansioni);
    Lista() = EspandiNomiOperandi(Aree());
}

// `p` should be the prefixes the list was built with, since the normalised name takes its prefix
// from there; if a name occurs twice, the first position is returned.
int FindOperandPosition(std::string_view operando, const catalogo::PrefissiAree& p) {
    const std::string n = NormalizzaOperando(operando, p);
    const auto& l = Lista();
    const auto it = std::find(l.begin(), l.end(), n);
    return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

bool ParolaSeguenteInArea(std::string_view operando) { return ParolaSeguenteInArea(operando, Aree()); }

}  // namespace parvela::device::debug
