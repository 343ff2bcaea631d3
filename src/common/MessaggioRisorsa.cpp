#include "common/MessaggioRisorsa.h"

#include "common/OffsetLingua.h"

namespace parvela::comune {

int MessaggioRisorsa(int idTesto, int idTitolo, int stile, const std::string& aggiunta) {
    platform::Messaggio m;
    m.testo = std::string(TestoLingua(idTesto)) + aggiunta;
    m.titolo = idTitolo != 0 ? std::string(TestoLingua(idTitolo)) : platform::kTitoloProgramma;
    m.stile = stile;
    m.idTesto = idTesto;
    m.idTitolo = idTitolo;
    return platform::CurrentMessageSink()->Mostra(m);
}

int MessaggioRisorsa(int idTesto, int idTitolo, int stile) { return MessaggioRisorsa(idTesto, idTitolo, stile, {}); }

}  // namespace parvela::comune
