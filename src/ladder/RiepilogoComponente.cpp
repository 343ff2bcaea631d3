/*
 * Turns one ladder cell into the four labelled rows of a panel: the element kind picks the
 * captions, and each operand text goes through the caller's lookup and grows by what that finds.
 * An empty caption hides its row, so the caption choice also decides visibility, which for boxes
 * is limited further by the operand count.
 */
#include "ladder/RiepilogoComponente.h"

#include "common/OffsetLingua.h"

namespace parvela::ladder {

namespace {
std::string Etichetta(int numero, const char* dopo) { return std::string(comune::TestoLingua(numero)) + dopo; }
}  // namespace

Riepilogo DatiComponente(const CComponente& cella, int32_t tipo, const TabellaIstruzioni& istruzioni,
                         const CercaSimbolo& cerca) {
    Riepilogo r;
    r.etichettaIndirizzo = Etichetta(158, ":");
    r.etichettaCommento = Etichetta(561, ":");
    r.indirizzo = cella.Indirizzo;
    r.commento = cella.Commento;
    std::array<std::string, 4> etichette;
    if (tipo == StrFunzione) {
        etichette = {Etichetta(550, " 1:"), Etichetta(550, " 2:"), Etichetta(550, " 3:"), Etichetta(550, " 4:")};
    } else {
        etichette[0] = Etichetta(578, ":");
        if (tipo == StrTimer || tipo == StrContatore) etichette[1] = Etichetta(387, ":");
        if (tipo == StrContatore) etichette[2] = "Reset:";
    }
    // A box shows as many rows as its instruction has operands; an unknown mnemonic shows all four.
    int righe = 4;
    if (tipo == StrFunzione) {
        const int i = CercaIstruzione(istruzioni, cella.Indirizzo);
        if (i < 95) righe = istruzioni[static_cast<size_t>(i)].NumOperandi;
    }
    const std::string* campi[4] = {&cella.Dato1, &cella.Dato2, &cella.Dato3, &cella.Dato4};
    for (size_t k = 0; k < 4; ++k) {
        RigaRiepilogo& riga = r.dati[k];
        riga.etichetta = etichette[k];
        riga.visibile = !etichette[k].empty() && static_cast<int>(k) < righe;
        riga.testo = *campi[k];
        // The test on `cerca` matters because calling an empty std::function throws.
        const EsitoRicercaOperando e = cerca ? cerca(riga.testo) : EsitoRicercaOperando{};
        // With operand "X", symbol "Y" and comment "Z" the row reads "X:Y-Z"; with no symbol found
        // it reads "X-Z".
        if (!e.SimbolicoTrovato.empty()) riga.testo += ":" + e.SimbolicoTrovato;
        if (!e.CommentoTrovato.empty()) riga.testo += "-" + e.CommentoTrovato;
        riga.stretta = !e.CommentoTrovato.empty();
    }
    return r;
}

}  // namespace parvela::ladder
