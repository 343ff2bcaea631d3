#include "platform/SerialLine.h"

#include "platform/SettingsStore.h"

#include <cerrno>
#include <cstring>
#include <strings.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace parvela::platform {

namespace {

speed_t Velocita(int baud) {
    switch (baud) {
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return B0;
    }
}

std::string Campo(const std::string& testo, std::size_t& pos) {
    if (pos > testo.size()) return {};
    std::size_t fine = testo.find(',', pos);
    std::string c = testo.substr(pos, fine == std::string::npos ? std::string::npos : fine - pos);
    pos = fine == std::string::npos ? testo.size() + 1 : fine + 1;
    while (!c.empty() && c.front() == ' ') c.erase(c.begin());
    while (!c.empty() && c.back() == ' ') c.pop_back();
    return c;
}

bool Intero(const std::string& c, int& v) {
    if (c.empty() || c.size() > 7) return false;
    v = 0;
    for (char ch : c) {
        if (ch < '0' || ch > '9') return false;
        v = v * 10 + (ch - '0');
    }
    return true;
}

}  // namespace

SerialLine::SerialLine() = default;

SerialLine::~SerialLine() { close(); }

std::string DispositivoPorta(int porta) {
    std::string p = platform::GetSetting("Porte", "COM" + std::to_string(porta));
    if (!p.empty()) return p;
    return "/dev/ttyS" + std::to_string(porta - 1);
}

std::vector<std::string> DispositiviPorte(int quante) {
    const auto porte = platform::GetAllSettings("Porte");
    std::vector<std::string> dispositivi;
    for (int porta = 1; porta <= quante; ++porta) {
        const std::string chiave = "COM" + std::to_string(porta);
        std::string p;
        for (const auto& [k, v] : porte) {
            if (k.size() == chiave.size() && strncasecmp(k.c_str(), chiave.c_str(), k.size()) == 0) {
                p = v;
                break;
            }
        }
        dispositivi.push_back(p.empty() ? "/dev/ttyS" + std::to_string(porta - 1) : p);
    }
    return dispositivi;
}

std::string SerialLine::devicePath() const { return DispositivoPorta(porta_); }

bool SerialLine::setSettings(const std::string& testo) {
    std::size_t pos = 0;
    int baud = 0, dati = 0, stop = 0;
    std::string b = Campo(testo, pos), p = Campo(testo, pos), d = Campo(testo, pos), s = Campo(testo, pos);
    if (!Intero(b, baud) || Velocita(baud) == B0) return false;
    if (p.size() != 1) return false;
    char par = static_cast<char>(p[0] >= 'a' && p[0] <= 'z' ? p[0] - 32 : p[0]);
    if (par != 'N' && par != 'E' && par != 'O') return false;
    if (!Intero(d, dati) || dati < 5 || dati > 8) return false;
    if (!Intero(s, stop) || stop < 1 || stop > 2) return false;
    impostazioni_ = testo;
    velocita_ = baud;
    parita_ = par;
    bitDati_ = dati;
    bitStop_ = stop;
    if (isOpen()) applica();
    registra({EventoLinea::Tipo::Impostazioni, false, testo, false});
    return true;
}

SerialLine::Esito SerialLine::open() {
    if (isOpen()) return Esito::Ok;
    ultimoErrore_ = 0;
    ultimoTesto_.clear();
    causa_ = Causa::Nessuna;
    gruppo_.clear();
    const std::string path = devicePath();
    dispositivo_ = path;
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    auto fallisci = [&](int numero, const std::string& testo, Esito e, Causa c) {
        if (fd >= 0) ::close(fd);
        ultimoErrore_ = numero;
        ultimoTesto_ = testo;
        causa_ = c;
        return e;
    };
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT || err == ENXIO || err == ENODEV || err == ENOTDIR)
            return fallisci(ErrPortaInesistente, path + ": " + std::strerror(err), Esito::PortaInesistente, Causa::Assente);
        if (err == EBUSY)
            return fallisci(ErrPortaOccupata, path + ": " + std::strerror(err), Esito::PortaOccupata, Causa::Occupata);
        if (err == EACCES || err == EPERM) {
            // Serial devices belong to a group (dialout on Debian): naming it tells the user the fix.
            struct stat st {};
            if (::stat(path.c_str(), &st) == 0)
                if (const group* g = ::getgrgid(st.st_gid)) gruppo_ = g->gr_name;
            return fallisci(err, path + ": " + std::strerror(err), Esito::Errore, Causa::Permesso);
        }
        return fallisci(err, path + ": " + std::strerror(err), Esito::Errore, Causa::Altro);
    }
    termios t{};
    if (!::isatty(fd) || ::tcgetattr(fd, &t) != 0) {
        // A serial device without hardware behind it answers EIO here: as good as absent.
        return fallisci(ErrPortaInesistente, path + ": not a serial port", Esito::PortaInesistente, Causa::NonSeriale);
    }
    // Another program (or another line of ours) holding the device counts as "in use". An advisory
    // lock rather than TIOCEXCL: exclusive mode would outlive our close while another holder keeps
    // the device open, and refuse our own reopen.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EBUSY))
        return fallisci(ErrPortaOccupata, path + ": in use", Esito::PortaOccupata, Causa::Bloccata);
    fd_ = fd;
    if (!applica()) {
        ::close(fd_);
        fd_ = -1;
        ultimoErrore_ = ErrImpostazioni;
        ultimoTesto_ = path + ": settings refused";
        causa_ = Causa::Impostazioni;
        return Esito::Errore;
    }
    lineeModem();
    // Recorded once the port is usable: an open its settings refused opened nothing.
    registra({EventoLinea::Tipo::Apertura, true, impostazioni_, false});
    return Esito::Ok;
}

bool SerialLine::applica() {
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) return false;
    ::cfmakeraw(&t);
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | ISTRIP | INPCK);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    t.c_cflag |= bitDati_ == 5 ? CS5 : bitDati_ == 6 ? CS6 : bitDati_ == 7 ? CS7 : CS8;
    if (parita_ == 'E') t.c_cflag |= PARENB;
    if (parita_ == 'O') t.c_cflag |= PARENB | PARODD;
    if (bitStop_ == 2) t.c_cflag |= CSTOPB;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, Velocita(velocita_));
    ::cfsetospeed(&t, Velocita(velocita_));
    if (::tcsetattr(fd_, TCSANOW, &t) != 0) {
        // Retry without parity: a pseudo-terminal refuses it, and the line must still work.
        if (parita_ == 'N') return false;
        t.c_cflag &= ~static_cast<tcflag_t>(PARENB | PARODD);
        if (::tcsetattr(fd_, TCSANOW, &t) != 0) return false;
        registra({EventoLinea::Tipo::Impostazioni, false, impostazioni_, true});
        return true;
    }
    if (parita_ != 'N') {
        termios letto{};
        if (::tcgetattr(fd_, &letto) == 0 && !(letto.c_cflag & PARENB))
            registra({EventoLinea::Tipo::Impostazioni, false, impostazioni_, true});
    }
    return true;
}

void SerialLine::lineeModem() {
    int bits = TIOCM_DTR;
    bool ok = ::ioctl(fd_, dtr_ ? TIOCMBIS : TIOCMBIC, &bits) == 0;
    bits = TIOCM_RTS;
    ok = ::ioctl(fd_, rts_ ? TIOCMBIS : TIOCMBIC, &bits) == 0 && ok;
    (void)ok;
}

void SerialLine::close() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
    registra({EventoLinea::Tipo::Chiusura, false, impostazioni_, false});
}

void SerialLine::setDtr(bool alto) {
    dtr_ = alto;
    bool rifiutato = false;
    if (isOpen()) {
        int bits = TIOCM_DTR;
        rifiutato = ::ioctl(fd_, alto ? TIOCMBIS : TIOCMBIC, &bits) != 0;
    }
    registra({EventoLinea::Tipo::Dtr, alto, {}, rifiutato});
}

void SerialLine::setRts(bool alto) {
    rts_ = alto;
    bool rifiutato = false;
    if (isOpen()) {
        int bits = TIOCM_RTS;
        rifiutato = ::ioctl(fd_, alto ? TIOCMBIS : TIOCMBIC, &bits) != 0;
    }
    registra({EventoLinea::Tipo::Rts, alto, {}, rifiutato});
}

void SerialLine::registra(EventoLinea e) {
    eventi_.push_back(e);
    if (eventi_.size() > 4096) eventi_.erase(eventi_.begin(), eventi_.begin() + 2048);
    if (osservatore_) osservatore_(eventi_.back());
}

std::size_t SerialLine::bytesWaiting() {
    if (fd_ < 0) return 0;
    int n = 0;
    if (::ioctl(fd_, FIONREAD, &n) != 0) return 0;
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

std::string SerialLine::readAll() {
    std::string out;
    if (fd_ < 0) return out;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, static_cast<std::size_t>(n));
            // Less than asked for: the driver had no more. Another read would only find that out
            // again, a system call on every reply of a poll.
            if (static_cast<std::size_t>(n) < sizeof buf) break;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // The device went away (cable pulled, adapter unplugged, the far end of a pty closed): a
        // broken line, not silence. A raw non-blocking read gives 0 both for "nothing yet" and
        // after a hang-up, so the hang-up is asked of poll; when this call read something, the
        // next call asks (a reply in hand is not held up by a second system call).
        if (n < 0 && errno == EIO) throw ErroreSeriale(ErrLinea, TestoLineaPersa);
        if (out.empty()) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR))) throw ErroreSeriale(ErrLinea, TestoLineaPersa);
        }
        break;  // nothing more to read
    }
    return out;
}

void SerialLine::write(const std::string& dati) {
    if (fd_ < 0) throw ErroreSeriale(ErrPortaChiusa, "Operation valid only when the port is open");
    std::size_t fatto = 0;
    while (fatto < dati.size()) {
        ssize_t n = ::write(fd_, dati.data() + fatto, dati.size() - fatto);
        if (n > 0) {
            fatto += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{fd_, POLLOUT, 0};
            // A far end that stops reading for this long is a dead line.
            if (::poll(&p, 1, 5000) <= 0) throw ErroreSeriale(ErrLinea, TestoTimeoutScrittura);
            continue;
        }
        throw ErroreSeriale(ErrLinea, std::string(TestoErroreLinea) + std::strerror(errno));
    }
}

bool SerialLine::waitReadable(int msReali) {
    if (fd_ < 0) {
        // Callers poll in a loop: on a closed port the slice must still pass, not spin.
        ::usleep(static_cast<useconds_t>(msReali > 0 ? msReali : 0) * 1000);
        return false;
    }
    pollfd p{fd_, POLLIN, 0};
    int r = ::poll(&p, 1, msReali < 0 ? 0 : msReali);
    if (r > 0 && (p.revents & (POLLHUP | POLLERR)) && !(p.revents & POLLIN)) {
        // The far end hung up: do not spin on a line that reports hang-up forever.
        ::usleep(static_cast<useconds_t>(msReali > 0 ? msReali : 0) * 1000);
        return false;
    }
    return r > 0 && (p.revents & POLLIN);
}

void SerialLine::discardInput() {
    if (fd_ < 0) return;
    ::tcflush(fd_, TCIFLUSH);
    readAll();
}

namespace {

struct Tenuta {
    const SerialLine* linea;
    int idTitolare;
};
std::vector<Tenuta>& Tenute() {
    static std::vector<Tenuta> t;
    return t;
}

}  // namespace

PortaTenuta::PortaTenuta(const SerialLine& linea, int idTitolare) : linea_(&linea) {
    Tenute().push_back({&linea, idTitolare});
}

PortaTenuta::~PortaTenuta() {
    std::erase_if(Tenute(), [this](const Tenuta& x) { return x.linea == linea_; });
}

int TitolareDi(const SerialLine& linea) {
    for (const Tenuta& t : Tenute())
        if (t.linea != &linea && t.linea->isOpen() && t.linea->lastDevice() == linea.lastDevice()) return t.idTitolare;
    return 0;
}

}  // namespace parvela::platform
