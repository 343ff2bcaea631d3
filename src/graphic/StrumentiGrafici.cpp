#include "graphic/StrumentiGrafici.h"

namespace parvela::grafico {

StrumentiGrafici& Strumenti() {
    static StrumentiGrafici s;
    return s;
}

void ResetStrumenti() { Strumenti().Reset(); }

int ZoomValido(int z) { return z == 1 || z == 2 || z == 4 ? z : 1; }

}  // namespace parvela::grafico
