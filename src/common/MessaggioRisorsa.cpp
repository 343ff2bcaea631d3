/*
 * Makes message boxes from string-table texts and returns the answer of the current message sink.
 * The public functions differ only in how they compose the text, then meet in one helper that adds
 * the title and style.
 */
#include "common/MessaggioRisorsa.h"

#include "common/OffsetLingua.h"

namespace parvela::comune {

namespace {

int MostraMessaggioRisorsa(std::string testo, int idTesto, int idTitolo, int stile) {
    platform::Messaggio m;
    m.testo = std::move(testo);
    m.titolo = idTitolo != 0 ? std::string(TestoLingua(idTitolo)) : platform::kTitoloProgramma;
    m.stile = stile;
    // The numbers travel with the texts, so a sink can tell messages apart whatever the language.
    m.idTesto = idTesto;
    m.idTitolo = idTitolo;
    return platform::CurrentMessageSink()->Mostra(m);
}

}  // namespace

int MessaggioRisorsa(int idTesto, int idTitolo, int stile, const std::string& aggiunta) {
    return MostraMessaggioRisorsa(std::string(TestoLingua(idTesto)) + aggiunta, idTesto, idTitolo, stile);
}

int MessaggioRisorsaCon(int idTesto, int idTitolo, int stile, const std::string& primo, const std::string& secondo) {
    return MostraMessaggioRisorsa(TestoLinguaCon(idTesto, primo, secondo), idTesto, idTitolo, stile);
}

// The empty fourth argument selects the overload with an addition, so this does not call itself.
int MessaggioRisorsa(int idTesto, int idTitolo, int stile) { return MessaggioRisorsa(idTesto, idTitolo, stile, {}); }

}  // namespace parvela::comune
