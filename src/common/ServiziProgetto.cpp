/*
 * Tells whether a text is one of the words for true in several languages, and gives page variables
 * the first memory area of their port's protocol. The two page refreshes pass their cells to
 * Aggiorna, which asks PrimaAreaProtocollo and writes the answer through the cell's own pointer.
 * They differ in the cells they take and in how they treat a NO_PROTO port.
 */
#include "common/ServiziProgetto.h"

#include "common/ListaIntervalli.h"
#include "common/MultiIni.h"
#include "common/Testo.h"

namespace parvela::comune {
namespace {

void Aggiorna(const RifVariabile& v, const std::vector<std::string>& protocolli, bool saltaNoProto) {
    if (v.valCom == nullptr || v.indVarInt == nullptr) return;
    const std::string area = PrimaAreaProtocollo(*v.valCom, protocolli, saltaNoProto);
    // An empty answer leaves the area the variable already had.
    if (!area.empty()) *v.indVarInt = area;
}

}  // namespace

bool IsVeroMultilingua(const std::string& testo) {
    static const char* const kVeri[] = {"VERO",      "TRUE",  "VERDAD", "ZUTREFFEND", "VERDADEIRO", "VERDADERO",
                                        "WAAR",      "WAHR",  "ISTINIT", "TOTTA",     "GWIR",       "IGAZ",
                                        "FIOR",      "PATIESS", "ADEVARAT", "PRAVDIVY", "PRAWDZIWY", "VRAI"};
    const std::string t = Maiuscolo(testo);
    for (const char* v : kVeri)
        if (t == v) return true;
    return false;
}

std::string PrimaAreaProtocollo(const std::string& valCom, const std::vector<std::string>& protocolliPorte,
                                bool saltaNoProto) {
    if (valCom == "INTERNAL" || valCom.size() < 5) return {};
    // The port is the one digit after four characters that are not checked: "COM_2" gives 2 and
    // needs a list of at least three ports.
    const char cifra = valCom[4];
    if (cifra < '0' || cifra > '9') return {};
    const std::size_t porta = std::size_t(cifra - '0');
    if (porta >= protocolliPorte.size()) return {};
    const std::string sezione = "Proto=" + protocolliPorte[porta];
    if (saltaNoProto && Maiuscolo(sezione) == "PROTO=NO_PROTO") return {};
    std::string aree;
    IniCondiviso().ReadINI(sezione, "Var_Area", aree, false);
    const auto voci = EspandiLista(aree);
    // Entry 0 of the expanded list is passed over, so the first area is entry 1.
    return voci.size() > 1 ? voci[1] : std::string();
}

void AggiornaAreeCelleTesto(const std::vector<RifVariabile>& celle, const std::vector<std::string>& protocolliPorte) {
    std::int16_t ultimo = 0;
    for (const auto& c : celle) {
        // Numbers 3, 3, 0, 5 refresh at the first 3 and at the 5.
        if (c.inizioVariabile <= 0 || c.inizioVariabile == ultimo) continue;
        ultimo = c.inizioVariabile;
        Aggiorna(c, protocolliPorte, false);
    }
}

void AggiornaAreeOggettiGrafici(const std::vector<RifVariabile>& celle,
                                const std::vector<std::string>& protocolliPorte) {
    for (const auto& c : celle) Aggiorna(c, protocolliPorte, true);
}

}  // namespace parvela::comune
