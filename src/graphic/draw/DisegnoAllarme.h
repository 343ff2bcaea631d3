#pragma once
// The graphic alarm's canvas under its objects (`CreaAreaDisponibile`): the canvas cleared, the
// terminal's alarm window filled and framed, and the counter marker over it.
#include <string>

#include "graphic/EditorAllarme.h"
#include "graphic/draw/DisegnoPagina.h"

namespace parvela::grafico {

struct FondoAllarme {
    GeometriaAllarme geometria;
    std::string modello;
    // The alarm's colour fields (language 1): window fill, frame, counter text and back colour.
    std::string ColoreSfondo, Attributi, ForeScritta, BackAlarm;
};

void CreaAreaDisponibile(Pittore& p, const FondoAllarme& f, const ParametriDisegno& d);

// The drawing values of alarm `allarme`: the page pass on the alarm pages over its window.
ParametriDisegno ParametriAllarme(ParametriDisegno d, const progetto::ModelloProgetto& m, int allarme,
                                  const std::string& modello);

}  // namespace parvela::grafico
