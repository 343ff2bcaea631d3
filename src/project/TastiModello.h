#pragma once
// The physical keys of each terminal model: names in keypad order and how many carry an LED.
#include <string>
#include <vector>

#include "project/Progetto.h"

namespace parvela::progetto {

struct TastiModello {
    std::vector<std::string> Nomi;  // keys 1..n
    int Led = 0;                    // keys 1..Led have an LED
};

// The row for a model line ("Model=" + name, exact); nullptr for touch models and models without keys.
const TastiModello* TrovaTastiModello(const std::string& modelLine);

// Rebuilds the key list of page `pagina` of language 1 for the model; marks the LEDs on page 1.
// A model without a row leaves the list as it is.
void CreaPulsantiDisplay(ModelloProgetto& p, const std::string& modelLine, int pagina);

}  // namespace parvela::progetto
