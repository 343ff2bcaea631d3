#pragma once
// A drawing object of a graphic page, built in one line for the compile tests and the benchmark.
#include <string>

#include "project/Progetto.h"

namespace fixture {

inline parvela::progetto::FunzioneGrafica Oggetto(const std::string& tipo, int x, int y, int a = 0, int a2 = 0,
                                   const std::string& modo = "DRAW", const std::string& car = {},
                                   const std::string& map = {}, const std::string& a3 = {}) {
    parvela::progetto::FunzioneGrafica f;
    f.Tipo = tipo;
    f.X = std::to_string(x);
    f.Y = std::to_string(y);
    f.Attr = std::to_string(a);
    f.Attr2 = std::to_string(a2);
    f.Modo = modo;
    f.Car = car;
    f.Map = map;
    f.Attr3 = a3;
    return f;
}

}  // namespace fixture
