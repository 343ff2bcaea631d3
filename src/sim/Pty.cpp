/*
 * Opens the pseudo-terminal pair a simulated device talks through, and tells whether a descriptor
 * has unread input.
 */
#include "sim/Pty.h"

#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace parvela::sim {

namespace {

// Raw mode stops echo, line editing and signal characters, so bytes such as 0x03 and 0x04 pass as
// data.
void Grezzo(int fd) {
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
}

}  // namespace

CoppiaPty ApriCoppiaPty() {
    CoppiaPty c;
    c.master = ::posix_openpt(O_RDWR | O_NOCTTY);
    // The slave can be opened only after both grantpt and unlockpt.
    if (c.master < 0 || ::grantpt(c.master) != 0 || ::unlockpt(c.master) != 0) {
        if (c.master >= 0) ::close(c.master);
        throw std::runtime_error("no pseudo-terminal");
    }
    c.percorso = ::ptsname(c.master);
    Grezzo(c.master);
    c.slaveTenuto = ::open(c.percorso.c_str(), O_RDWR | O_NOCTTY);
    if (c.slaveTenuto >= 0) Grezzo(c.slaveTenuto);
    ::fcntl(c.master, F_SETFL, ::fcntl(c.master, F_GETFL) | O_NONBLOCK);
    return c;
}

bool InIngresso(int fd) {
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    // The zero timeout makes this a check that does not wait for input.
    return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0;
}

}  // namespace parvela::sim
