#include "common/MessaggioRisorsa.h"

#include "common/OffsetLingua.h"

namespace parvela::platform {

int MessaggioRisorsa(int idTesto, int idTitolo, int stile, const std::string& aggiunta) {
    Messaggio m;
    m.testo = std::string(TestoLingua(idTesto)) + aggiunta;
    m.titolo = idTitolo != 0 ? std::string(TestoLingua(idTitolo)) : kTitoloProgramma;
    m.stile = stile;
    m.idTesto = idTesto;
    m.idTitolo = idTitolo;
    return CurrentMessageSink()->Mostra(m);
}

int MessaggioRisorsa(int idTesto, int idTitolo, int stile) { return MessaggioRisorsa(idTesto, idTitolo, stile, {}); }

}  // namespace parvela::platform
