#pragma once
#include <string>

namespace parvela::sim {

// A pseudo-terminal pair for a simulated far end: both sides raw, the master side non-blocking, and
// the slave held open so that the pair lives on while the editor closes and reopens its port.
struct CoppiaPty {
    int master = -1;
    int slaveTenuto = -1;
    std::string percorso;  // the slave's device path, the port the editor opens
};
// Throws std::runtime_error when the system gives no pseudo-terminal.
CoppiaPty ApriCoppiaPty();

}  // namespace parvela::sim
