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

// Whether the other side wrote bytes `fd` has not read yet, those the system is still handing over
// inside the pair included: a count of the input queue misses them for a moment after each write
// (longer on a loaded machine), while poll waits for that hand-over before it answers.
bool InIngresso(int fd);

}  // namespace parvela::sim
