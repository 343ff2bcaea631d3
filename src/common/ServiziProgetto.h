#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace parvela::comune {

// True when the text, upper-cased, is one of the eighteen words for true the project and ladder
// files may hold ("VERO", "TRUE", "WAHR", ...); no blanks are removed.
bool IsVeroMultilingua(const std::string& testo);

// The first memory area ("Var_Area" of the section "Proto=" + protocol of Parvela.cfg, expanded
// as a range list) of the protocol on the port a variable names ("COM_<n>"). `protocolliPorte`
// holds each port's protocol, port n at index n. Empty when the variable is INTERNAL, its port is
// not in the list, the section gives no area, or (when `saltaNoProto`) the protocol is NO_PROTO.
std::string PrimaAreaProtocollo(const std::string& valCom, const std::vector<std::string>& protocolliPorte,
                                bool saltaNoProto);

// One page variable as the area refresh sees it.
struct RifVariabile {
    std::int16_t inizioVariabile = 0;
    const std::string* valCom = nullptr;
    std::string* indVarInt = nullptr;
};
// A text page: its cells in order; each variable (a run of cells with one start number) is
// refreshed once, at its first cell.
void AggiornaAreeCelleTesto(const std::vector<RifVariabile>& celle, const std::vector<std::string>& protocolliPorte);
// A graphic page: the cells its VAR objects name, in object order; a NO_PROTO port is left alone.
void AggiornaAreeOggettiGrafici(const std::vector<RifVariabile>& celle,
                                const std::vector<std::string>& protocolliPorte);

}  // namespace parvela::comune
