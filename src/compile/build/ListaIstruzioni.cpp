#include "compile/build/ListaIstruzioni.h"

#include <vector>

namespace parvela::compile {

namespace {

// A line as the PLC compiler reads it: tabs are blanks, letters lower case, a ';' starts the comment.
std::vector<std::string> Parole(std::string_view riga) {
    std::vector<std::string> parole;
    std::string parola;
    for (char c : riga) {
        if (c == ';') break;
        if (c == ' ' || c == '\t' || c == ',') {
            if (!parola.empty()) parole.push_back(std::move(parola));
            parola.clear();
            continue;
        }
        parola += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (!parola.empty()) parole.push_back(std::move(parola));
    return parole;
}

}  // namespace

std::string EtichettaUserIntSenzaSbr(std::string_view lista, std::string_view parolaRiga) {
    std::string rete, dove;
    bool sbr = false;
    size_t numero = 0;
    for (size_t da = 0; da <= lista.size();) {
        size_t a = lista.find_first_of("\r\n", da);
        if (a == std::string_view::npos) a = lista.size();
        const std::string_view riga = lista.substr(da, a - da);
        ++numero;
        da = a + (a + 1 < lista.size() && lista[a] == '\r' && lista[a + 1] == '\n' ? 2 : 1);
        // The translation opens every network with ";;;;;; " and its name and title, and each MOVT
        // table after the networks with ";;; " and the table's name.
        const bool testata = riga.starts_with(";;;;;; "), tabella = riga.size() > 4 && riga.starts_with(";;; ") && riga[4] != ' ';
        if (testata || tabella) {
            rete = tabella ? "MOVT " + std::string(riga.substr(4)) : std::string(riga.substr(7));
            while (!rete.empty() && (rete.back() == ' ' || rete.back() == '\t')) rete.pop_back();
            continue;
        }
        // A line that starts with '#' is no instruction; a '#' before an opcode makes it unconditional.
        if (riga.empty() || riga[0] == '#') continue;
        std::vector<std::string> p = Parole(riga);
        if (p.size() < 2) continue;
        if (p[0].starts_with('#')) p[0].erase(0, 1);
        if (p[1] != "user_int") continue;
        if (p[0] == "sbr") sbr = true;
        else if (p[0] == "lbl" && dove.empty()) dove = rete.empty() ? std::string(parolaRiga) + " " + std::to_string(numero) : rete;
    }
    return sbr ? std::string() : dove;
}

}  // namespace parvela::compile
