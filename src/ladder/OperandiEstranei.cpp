/*
 * Finds the operands a ladder program mentions that the terminal's symbol table cannot account
 * for. Candidates come from the cells of each network and then from the symbol and comment
 * sections of the program's text. Each is first checked for the shape of an operand, then looked
 * up in the table, and what fails the lookup is listed in the order met. Nothing is changed in the
 * program or the table.
 */
#include "ladder/OperandiEstranei.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "common/Testo.h"

namespace parvela::ladder {

namespace {

// The area word and separator in front of an operand's number ("INP." of "INP.00"); empty for a text
// that is no operand (a constant, a symbol, an empty field).
std::string Prefisso(std::string_view indirizzo) {
    size_t i = 0;
    while (i < indirizzo.size() && std::isalpha(static_cast<unsigned char>(indirizzo[i]))) ++i;
    // At least one letter, a separator and one further character are needed, so "123" and "INP."
    // both give an empty prefix.
    if (i == 0 || i + 1 >= indirizzo.size() || (indirizzo[i] != '.' && indirizzo[i] != '_')) return {};
    // Only digits may follow the separator; a range such as "FLAG.16..FLAG.31" therefore does not
    // count as an operand.
    for (size_t j = i + 1; j < indirizzo.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(indirizzo[j]))) return {};
    return comune::Maiuscolo(std::string(indirizzo.substr(0, i + 1)));
}

// The addresses of the symbol and comment sections: the text before "=" of each line inside them.
std::vector<std::string> IndirizziSezioni(std::string_view testo) {
    std::vector<std::string> r;
    bool dentro = false;
    size_t pos = 0;
    while (pos < testo.size()) {
        // A CR LF pair produces an extra empty line, which is harmless because it holds no "=".
        size_t fine = testo.find_first_of("\r\n", pos);
        if (fine == std::string_view::npos) fine = testo.size();
        const std::string riga(testo.substr(pos, fine - pos));
        pos = fine + 1;
        const std::string maiuscola = comune::Maiuscolo(riga);
        // The end marks are tested first because they contain the opening words: "END_OPERANDS"
        // would otherwise open the section again.
        if (maiuscola.find("END_OPERANDS") != std::string::npos || maiuscola.find("END_COMMENTI") != std::string::npos) {
            dentro = false;
            continue;
        }
        const size_t uguale = riga.find('=');
        // Entries are taken before the opening test below, so the line that opens a section is not
        // read as one of its entries.
        if (dentro && uguale != std::string::npos) r.push_back(riga.substr(0, uguale));
        if (maiuscola.find("OPERANDS") != std::string::npos || maiuscola.find("COMMENTI") != std::string::npos)
            dentro = true;
    }
    return r;
}

}  // namespace

bool OperandoTenuto(const std::string& indirizzo, const std::vector<RecordSimbolo>& tabella, const BasiAree& basi,
                    const ModelloSimboli& modello) {
    if (EsisteOperando(indirizzo, tabella)) return true;
    EsitoRicercaOperando e;
    // Starting from -1 lets the check below reject a lookup that reports success without setting
    // an index.
    e.IndiceSimbolo = -1;
    AnalizzaIndirizzo(indirizzo, tabella, basi, modello, e);
    if (!e.Trovato || e.IndiceSimbolo < 0 || static_cast<size_t>(e.IndiceSimbolo) >= tabella.size()) return false;
    // A match by number alone is not enough: "INP.00" found at an entry "INPUT_00" is refused,
    // since "INP." and "INPUT_" differ. Case does not matter, as both prefixes are in capitals.
    return Prefisso(tabella[static_cast<size_t>(e.IndiceSimbolo)].Indirizzo) == Prefisso(indirizzo);
}

bool OperandoEstraneo(const std::string& testo, const std::vector<RecordSimbolo>& tabella, const BasiAree& basi,
                      const ModelloSimboli& modello) {
    return !Prefisso(testo).empty() && !OperandoTenuto(testo, tabella, basi, modello);
}

std::vector<std::string> OperandiComponente(const CComponente& c, const TabellaIstruzioni& istruzioni) {
    std::vector<std::string> r;
    if (c.BitMap == 1) return r;  // an empty cell, whatever text it still holds
    switch (c.Strumento) {
        case StrFunzione: {
            const int i = CercaIstruzione(istruzioni, c.Indirizzo);
            // An instruction that is not found, or whose index is above 94, contributes no
            // operands.
            if (i < 0 || i > 94) break;
            const int operandi = istruzioni[static_cast<size_t>(i)].NumOperandi;
            const std::string* dati[] = {&c.Dato1, &c.Dato2, &c.Dato3, &c.Dato4};
            // Only the fields the instruction uses are read, four at most: with two operands, text
            // left in Dato3 and Dato4 is ignored.
            for (int k = 0; k < 4 && k < operandi; ++k) r.push_back(*dati[k]);
            break;
        }
        case StrTimer:
        case StrContatore:
            // Dato1 holds the element's symbol text, not an operand.
            r.push_back(c.Indirizzo);
            r.push_back(c.Dato2);
            if (c.Strumento == StrContatore) r.push_back(c.Dato3);
            break;
        default: r.push_back(c.Indirizzo); break;
    }
    // Unfilled fields are dropped, so a place in the result does not tell which field the text
    // came from.
    r.erase(std::remove(r.begin(), r.end(), std::string()), r.end());
    return r;
}

std::vector<std::string> OperandiEstranei(const CProgetto& programma, std::string_view testoLad,
                                          const TabellaIstruzioni& istruzioni,
                                          const std::vector<RecordSimbolo>& tabella, const BasiAree& basi,
                                          const ModelloSimboli& modello) {
    std::vector<std::string> r;
    std::set<std::string> visti;
    auto giudica = [&](const std::string& indirizzo) {
        // The capitalised text is recorded before the lookup, so each address is judged once, held
        // or not. "inp.00" after "INP.00" is skipped, and the spelling met first is the one
        // reported.
        if (Prefisso(indirizzo).empty() || !visti.insert(comune::Maiuscolo(indirizzo)).second) return;
        if (!OperandoTenuto(indirizzo, tabella, basi, modello)) r.push_back(indirizzo);
    };
    for (const CNetwork& n : programma.Networks)
        for (const auto& cella : n.Componenti())
            for (const std::string& o : OperandiComponente(*cella, istruzioni)) giudica(o);
    // The sections come after the cells and share the same record, so an address a cell already
    // used is not listed twice.
    for (const std::string& a : IndirizziSezioni(testoLad)) giudica(a);
    return r;
}

}  // namespace parvela::ladder
