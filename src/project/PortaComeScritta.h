#pragma once
// Which serial port of a project is kept as its file section writes it.
#include <string_view>

namespace parvela::progetto {

// The second model port (the QO_711 models): the project holds two ports and every port section
// of the file fills port 2, the last winning.
inline bool SecondaPortaModello(std::string_view modello) { return modello.find("QO_711") != std::string_view::npos; }

// Port `porta` (1-based) keeps its members as its own section writes them, empty ones too: the
// first port of the second model port. Every other port's empty member reads back as "0", which the
// compile takes otherwise for the bits (none is 8 data bits, "0" is 0), so whatever stores such a
// port stores its empty members as "0" too: the terminal then gets the same port before a save as after.
inline bool PortaComeScritta(std::string_view modello, int porta) { return porta == 1 && SecondaPortaModello(modello); }

}  // namespace parvela::progetto
