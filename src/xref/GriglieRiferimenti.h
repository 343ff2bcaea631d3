#pragma once
// The lists of uses: one list per operand area, each a list of rows of text cells. A page-use row
// has ten columns (address, page, VAR/KEY, type, R or X, C or Y, symbol, comment, IdC, IdF), a
// program-use row seven (address, network, row, column, instruction, symbol, comment).
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "xref/IndiceArea.h"

namespace parvela::xref {

// The texts of one row, as handed out by a list.
using Riga = std::vector<std::string>;

// The texts of one build of lists, each held once: a large program names the same few thousand
// operands, networks and numbers millions of times. Number 0 is the empty text.
class Testi {
public:
    Testi();
    // The map's keys look into this object's own texts.
    Testi(const Testi&) = delete;
    Testi& operator=(const Testi&) = delete;
    uint32_t Numero(std::string_view testo);
    const std::string& Testo(uint32_t numero) const { return testi_[numero]; }
    size_t Quanti() const { return testi_.size(); }

private:
    std::deque<std::string> testi_;  // a deque keeps every text in place under the map's keys
    std::unordered_map<std::string_view, uint32_t> numeri_;
};

// A list of rows whose cells are numbers of shared texts. Copies and the search's results share
// the texts of the list they came from.
class Lista {
public:
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Riga;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Riga;
        const_iterator(const Lista* l, size_t i) : l_(l), i_(i) {}
        Riga operator*() const { return (*l_)[i_]; }
        const_iterator& operator++() { ++i_; return *this; }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const Lista* l_;
        size_t i_;
    };
    using value_type = Riga;
    using iterator = const_iterator;

    Lista() = default;
    Lista(std::initializer_list<Riga> righe);

    size_t size() const { return fine_.size(); }
    bool empty() const { return fine_.empty(); }
    // A copy of the texts of row `riga`.
    Riga operator[](size_t riga) const;
    size_t Colonne(size_t riga) const { return fine_[riga] - Inizio(riga); }
    // One cell's text, or its number among the list's texts; the empty text past the row's end.
    const std::string& Cella(size_t riga, size_t colonna) const { return testi_->Testo(NumeroCella(riga, colonna)); }
    uint32_t NumeroCella(size_t riga, size_t colonna) const {
        return colonna < Colonne(riga) ? celle_[Inizio(riga) + colonna] : 0;
    }
    // What a row names beyond its texts (a ladder use: the Posizione of its network, since two
    // networks may share a name); 0 when nothing.
    int32_t Segno(size_t riga) const { return segni_[riga]; }
    void push_back(const Riga& riga, int32_t segno = 0);
    // Appends row `riga` of `altra`.
    void AggiungiDa(const Lista& altra, size_t riga);

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // The same texts row by row.
    friend bool operator==(const Lista& a, const Lista& b);

private:
    friend class Raccolta;
    friend void OrdinaLista(Lista& lista);
    uint32_t Inizio(size_t riga) const { return riga == 0 ? 0 : fine_[riga - 1]; }
    void AssicuraTesti();
    // Puts the rows in the order given by their old indices.
    void Riordina(const std::vector<uint32_t>& ordine);

    std::shared_ptr<Testi> testi_;
    std::vector<uint32_t> celle_;
    std::vector<uint32_t> fine_;  // where each row's cells end in celle_
    std::vector<int32_t> segni_;  // one a row
};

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
    Raccolta(int colonnaSimbolo, CercaSimbolo simbolo);
    // `celle` are the row's columns, symbol and comment left empty (or left out at the end);
    // `area` 0..11 (anything else adds nothing).
    void Aggiungi(int area, std::initializer_list<std::string_view> celle, int32_t segno = 0);
    // Sorts every list and hands them over.
    Liste Fine();

private:
    uint32_t Numero(size_t colonna, std::string_view testo);

    size_t colonna_;
    CercaSimbolo simbolo_;
    std::shared_ptr<Testi> testi_;
    // By the number of an address: its symbol's and comment's numbers, once looked up.
    std::vector<std::pair<uint32_t, uint32_t>> simboli_;
    std::vector<bool> cercati_;
    // The last text of each column and its number: neighbouring rows mostly share their network.
    std::vector<std::pair<std::string, uint32_t>> ultimi_;
    Liste liste_;
};

// Cell order: as numbers when both cells read as numbers, otherwise as text.
int ConfrontaCelle(const std::string& a, const std::string& b);
// Ascending over every column from the left, cells in ConfrontaCelle's order; rows that compare
// equal keep their order.
void OrdinaLista(Lista& lista);

}  // namespace parvela::xref
