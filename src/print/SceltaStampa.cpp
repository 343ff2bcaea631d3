#include "print/SceltaStampa.h"

#include "common/Testo.h"

namespace parvela::stampa {

OfferteStampa OfferteDi(const progetto::ModelloProgetto& p, const std::string& display, bool plc,
                        const ladder::CProgetto* programma) {
    OfferteStampa o;
    const std::string d = comune::Maiuscolo(display);
    o.display = d != "NONE";
    o.ladder = plc && p.Dati.Programmazione != 0;
    if (p.Lingue.size() >= 2) {
        const progetto::Lingua& l1 = p.Lingue[1];
        o.pagine = int(l1.Pagine.size()) - 1;
        if (d == "TEXT") o.allarmi = int(l1.AllarmiTesto.size()) - 1;
        else if (d == "GRAPHIC") o.allarmi = int(l1.PagineAllarmi.size()) - 1;
    }
    if (o.ladder && programma) {
        // A position that no network holds adds nothing, so the index is the Posizione.
        const int n = int(programma->Networks.size());
        for (int pos = 0; pos < n; ++pos)
            for (const ladder::CNetwork& rete : programma->Networks)
                if (rete.Posizione == pos) {
                    o.reti.push_back(rete.Nome + " - " + rete.Titolo);
                    break;
                }
    }
    return o;
}

bool QualcosaDaStampare(const SelezioneStampa& s, const OfferteStampa& o) {
    const auto& z = s.Sezioni;
    // One network of a program that has none names no network: only the symbols, which print
    // whatever network is chosen, are left.
    const bool rete = !z[SezReteSola] || !o.reti.empty();
    const bool ladder = o.ladder && (z[SezSimbolici] || (rete && s.SezioniLadder()));
    // Pages or alarms of a project that has none put nothing on paper but the headings.
    const bool display = (z[SezPagine] && o.pagine > 0) || (z[SezAllarmi] && o.allarmi > 0) || z[SezStringhe] ||
                         z[SezBitStringhe];
    return (o.display && display) || ladder || z[SezOpzioni];
}

}  // namespace parvela::stampa
