#include "graphic/StrumentiGrafici.h"

namespace parvela::grafico {

StrumentiGrafici& Strumenti() {
    static StrumentiGrafici s;
    return s;
}

void ResetStrumenti() {
    StrumentiGrafici& s = Strumenti();
    StrumentiGrafici nuovo;
    // Keep the listeners: copy the values field by field through a fresh object.
    s.StrumentoGrafico = nuovo.StrumentoGrafico;
    s.FattoreZoom = nuovo.FattoreZoom;
    s.FattoreLarghezzaTesto = nuovo.FattoreLarghezzaTesto;
    s.FattoreAltezzaTesto = nuovo.FattoreAltezzaTesto;
    s.FormaPulsante = nuovo.FormaPulsante;
    s.InGriglia = nuovo.InGriglia;
    s.ColoreInchiostro = nuovo.ColoreInchiostro;
    s.ColoreCarta = nuovo.ColoreCarta;
    s.ColoreAttivo = nuovo.ColoreAttivo;
    s.StrumentiVariabiliAbilitati = true;
    s.X = s.Y = s.W = s.H = 0;
}

int ZoomValido(int z) { return z == 1 || z == 2 || z == 4 ? z : 1; }

}  // namespace parvela::grafico
