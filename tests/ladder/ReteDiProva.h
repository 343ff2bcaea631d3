#pragma once
#include <initializer_list>
#include <string>

#include "ladder/Ladder.h"

namespace parvela::ladder::test {

// One cell of a test network: kind, operand and the wire flags as letters L R T B.
struct Cella {
    Cella(int x_, int y_, int kind_, std::string ind_ = "", std::string fili_ = "")
        : x(x_), y(y_), kind(kind_), ind(std::move(ind_)), fili(std::move(fili_)) {}
    int x = 0, y = 0, kind = 0;
    std::string ind;
    std::string fili;
    int stato = 0;
    std::string d1, d2, d3, d4;
    bool refresh = false;
    bool mascherato = false;
};

// The picture that shows this kind with exactly these flags, or 46 (which keeps the flags as given).
int32_t Immagine(const Cella& c);

// A network of w columns and h rows holding the cells given; the rest are empty.
CNetwork Rete(int w, int h, std::initializer_list<Cella> celle, const std::string& nome = "Net_0000");

}  // namespace parvela::ladder::test
