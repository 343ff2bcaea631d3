/*
 * Collects the operand uses of the PLC program into one sorted list per area, with five cells to a
 * row. A ladder is walked by network, cell and operand; an instruction list is cut into numbered
 * lines, and a line gives at most one use. Both ways feed the same Raccolta, whose Fine hands over
 * the finished lists.
 */
#include "xref/UsiLadder.h"

#include "common/FileEsterno.h"
#include "ladder/OperandiEstranei.h"

#include <string_view>

namespace parvela::xref {

namespace {

// Drops an operand that is empty or has no area prefix. The last cell is "x" when the operand is
// the element's own address; otherwise it names that address, which tells whose further operand
// this is.
void Operando(Raccolta& r, const ladder::CNetwork& n, const ladder::CComponente& c, const std::string& operando) {
    if (operando.empty()) return;
    const int area = AreaIndirizzo(operando);
    if (area < 0) return;
    r.Aggiungi(area, {operando, n.Nome, std::to_string(c.Coord_Y), std::to_string(c.Coord_X),
                      operando == c.Indirizzo ? std::string_view("x") : std::string_view(c.Indirizzo)},
               n.Posizione);
}

}  // namespace

Liste UsiLadder(const ladder::CProgetto& programma, const ladder::TabellaIstruzioni& istruzioni,
                const CercaSimbolo& simbolo) {
    Raccolta r(5, simbolo);
    for (const ladder::CNetwork& n : programma.Networks)
        for (const auto& cella : n.Componenti())
            for (const std::string& o : ladder::OperandiComponente(*cella, istruzioni)) Operando(r, n, *cella, o);
    return r.Fine();
}

void ScansionaRiga(const std::string& riga, int numero, bool interpretato, Raccolta& r) {
    static const std::pair<std::string_view, int> parole[] = {
        {"DATA", AreaData},   {"FLAG", AreaFlag},     {"SYS", AreaSys},      {"KEY", AreaKey},
        {"LED", AreaLed},     {"INP", AreaInput},     {"OUT", AreaOutput},   {"TIMER", AreaTimer},
        {"TIM", AreaTimer},   {"COUNTER", AreaCounter}, {"CNT", AreaCounter}, {"BLINK", AreaBlink},
        {"FRZ", AreaFrz},     {"RTF", AreaRtf}};
    const char separatore = interpretato ? '.' : '_';
    // The order of the table decides, not the place in the line: "OUT_3 DATA_12" gives DATA_12,
    // because DATA is tried first.
    for (const auto& [parola, area] : parole) {
        std::string cerca(parola);
        cerca += separatore;
        const size_t p = riga.find(cerca);
        if (p == std::string::npos) continue;
        size_t f = p + cerca.size();
        while (f < riga.size() && riga[f] >= '0' && riga[f] <= '9') ++f;
        r.Aggiungi(area, {std::string_view(riga).substr(p, f - p), "x", std::to_string(numero), "x", "x"});
        return;
    }
}

EsitoLista UsiListaIstruzioni(const std::filesystem::path& file, bool interpretato, const CercaSimbolo& simbolo,
                              Liste& liste) {
    liste = {};
    if (file.empty()) return EsitoLista::Mancante;
    // A device, a pipe or an oversized file is never read: it counts as no list at all.
    const comune::LetturaEsterna l = comune::LeggiFileEsterno(file, comune::TipoFileEsterno::Testo);
    if (!l.ok) return EsitoLista::Mancante;
    const std::string& testo = l.bytes;
    if (testo.empty()) return EsitoLista::Vuoto;
    Raccolta r(5, simbolo);
    int numero = 0;
    size_t i = 0;
    while (i < testo.size()) {
        size_t f = testo.find_first_of("\r\n", i);
        if (f == std::string::npos) f = testo.size();
        ++numero;
        if (f > i) ScansionaRiga(testo.substr(i, f - i), numero, interpretato, r);
        if (f == testo.size()) break;
        i = f + 1;
        // CR LF is one line end; without this step the LF would count as an extra empty line.
        if (testo[f] == '\r' && i < testo.size() && testo[i] == '\n') ++i;
    }
    liste = r.Fine();
    return EsitoLista::Letto;
}

}  // namespace parvela::xref
