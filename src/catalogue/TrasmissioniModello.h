#pragma once
#include <string>

namespace parvela::catalogo {

// Whether the terminal takes the pages alone and the PLC alone (send-pages and send-PLC items of the
// main and the ladder window), by its model line and its CAN and home-automation capabilities.
struct TrasmissioniParziali {
    bool pagine = false;
    bool plc = false;
};
TrasmissioniParziali TrasmissioniDelModello(const std::string& lineaModello, const std::string& canOpen,
                                            const std::string& domotica);

}  // namespace parvela::catalogo
