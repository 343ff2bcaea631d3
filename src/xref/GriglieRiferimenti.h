#pragma once
// The lists of uses: one list per operand area, each a list of rows of text cells. A page-use row
// has ten columns (address, page, VAR/KEY, type, R or X, C or Y, symbol, comment, IdC, IdF), a
// program-use row seven (address, network, row, column, instruction, symbol, comment).
#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "xref/IndiceArea.h"

namespace parvela::xref {

using Riga = std::vector<std::string>;
using Lista = std::vector<Riga>;
using Liste = std::array<Lista, NumeroAree>;

constexpr int ColonnePagine = 10;
constexpr int ColonneLadder = 7;

// Symbol and comment of an address; both empty when the symbol table has no entry for it.
using CercaSimbolo = std::function<std::pair<std::string, std::string>(const std::string& indirizzo)>;

// Appends rows to the lists, filling the symbol and comment columns. Each address is looked up once:
// a miss can cost a walk of the whole symbol table, and a large program names the same operands
// hundreds of thousands of times.
class Raccolta {
public:
    Raccolta(int colonnaSimbolo, CercaSimbolo simbolo) : colonna_(colonnaSimbolo), simbolo_(std::move(simbolo)) {}
    // `riga` has every column, symbol and comment left empty; `area` 0..11 (anything else adds nothing).
    void Aggiungi(int area, Riga riga);
    // Sorts every list and hands them over.
    Liste Fine();

private:
    int colonna_;
    CercaSimbolo simbolo_;
    std::unordered_map<std::string, std::pair<std::string, std::string>> noti_;
    Liste liste_;
};

// Cell order: as numbers when both cells read as numbers, otherwise as text.
int ConfrontaCelle(const std::string& a, const std::string& b);
// Ascending over every column from the left; rows that compare equal keep their order.
void OrdinaLista(Lista& lista);

}  // namespace parvela::xref
