#include "sim/SimTerminale.h"

#include "sim/Pty.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace parvela::sim {

namespace {

constexpr char STX = 0x02, ETX = 0x03, ACK = 0x06, NAK = 0x15, SYN = 0x16;
const std::string FrameAck = std::string{STX, ACK, '0', '6', ETX};
const std::string FrameNak = std::string{STX, NAK, '1', '5', ETX};
const std::string LineaAck = std::string{STX, ACK, ETX};

int64_t OraUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// How long, in all, the calling thread has waited for a processor while it could run (microseconds;
// 0 where the system does not tell). `fd`: its schedstat file, opened by the thread itself.
int64_t AttesaProcessoreUs(int fd) {
    char b[96];
    if (fd < 0) return 0;
    const ssize_t n = ::pread(fd, b, sizeof b - 1, 0);
    if (n <= 0) return 0;
    b[n] = 0;
    char* fine = nullptr;
    std::strtoll(b, &fine, 10);  // time on a processor, then time waiting for one
    return std::strtoll(fine, nullptr, 10) / 1000;
}

std::string Check(const std::string& t) {
    unsigned s = 0;
    for (unsigned char c : t) s += c;
    static const char* h = "0123456789ABCDEF";
    return {h[(s >> 4) & 0xF], h[s & 0xF]};
}

}  // namespace

SimTerminale::SimTerminale(Modo modo, Famiglia famiglia) : modo_(modo), famiglia_(famiglia) {
    const CoppiaPty pty = ApriCoppiaPty();
    master_ = pty.master;
    slaveTenuto_ = pty.slaveTenuto;
    percorsoSlave_ = pty.percorso;
    flash_.assign(FlashDim, 0xFF);
    filo_ = std::thread([this] { ciclo(); });
}

SimTerminale::~SimTerminale() {
    fine_ = true;
    if (filo_.joinable()) filo_.join();
    if (master_ >= 0) ::close(master_);
    if (slaveTenuto_ >= 0) ::close(slaveTenuto_);
}

void SimTerminale::impostaGuasti(const Guasti& g) {
    std::lock_guard<std::mutex> l(m_);
    g_ = g;
    if (ritmo_.Baud() != g.baudRitmo) ritmo_ = RitmoLinea(g.baudRitmo);
    caso_.seed(g.dispetti);
    fatti_.clear();
    richiesteVersione_ = 0;
    passoAPasso_ = false;
}

const char* SimTerminale::NomeDispetto(Dispetto d) {
    static const char* const nomi[] = {"cut", "late", "doubled", "garbage", "byte changed", "length", "line dropped", "silent"};
    return d < Dispetto::Numero ? nomi[static_cast<int>(d)] : "?";
}

std::vector<SimTerminale::Dispetto> SimTerminale::dispettiFatti() const {
    std::lock_guard<std::mutex> l(m_);
    return fatti_;
}

bool SimTerminale::dispetto(std::string& dati, int& ritardoExtraMs) {
    if (g_.dispetti == 0 || g_.dispettiTipi == 0) return true;
    if (static_cast<int>(caso_() % 100) >= g_.dispettiPercento) return true;
    Dispetto d;
    do d = static_cast<Dispetto>(caso_() % static_cast<unsigned>(Dispetto::Numero));
    while (!(g_.dispettiTipi & Bit(d)));
    fatti_.push_back(d);
    const auto dove = [&](std::size_t n) { return n == 0 ? 0 : caso_() % n; };
    static const char kRumore[] = {STX, ETX, ACK, NAK, '\r', '0', '6', '1', '5', 'A', 'F', '\x7F'};
    switch (d) {
    case Dispetto::Taglio: dati.resize(dove(dati.size())); break;
    case Dispetto::Ritardo: ritardoExtraMs += static_cast<int>(dove(static_cast<std::size_t>(g_.dispettiTardaMs) + 1)); break;
    // In the same write: a copy come alone after the next request went out bears no mark that
    // could tell it from that request's answer.
    case Dispetto::Doppio: dati += dati; break;
    case Dispetto::Rumore: {
        std::string r;
        for (std::size_t i = 1 + dove(6); i > 0; --i) r += kRumore[dove(sizeof kRumore)];
        dati = caso_() % 2 ? r + dati : dati + r;
        break;
    }
    case Dispetto::Byte: {
        const std::size_t i = dove(dati.size());
        dati[i] = static_cast<char>(dati[i] ^ (1 + dove(0x7F)));
        break;
    }
    case Dispetto::Lunghezza: {
        const std::size_t i = dove(dati.size());
        if (caso_() % 2) dati.erase(i, 1);
        else dati.insert(i, 1, kRumore[5 + dove(7)]);
        break;
    }
    case Dispetto::Caduta:
        // Closed by the loop's thread, which may be polling the line now.
        scollegare_ = true;
        return false;
    default: return false;
    }
    return true;
}
void SimTerminale::impostaModo(Modo m) {
    std::lock_guard<std::mutex> l(m_);
    modo_ = m;
    buf_.clear();
}
void SimTerminale::impostaDimBlocco(int b) {
    std::lock_guard<std::mutex> l(m_);
    dimBlocco_ = b;
}
void SimTerminale::reset() {
    // On a loaded machine the thread can still hold, or not yet have read, the last bytes of the
    // exchange before: handled after the reset they would start the next one out of step.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        int inAttesa = 0;
        {
            std::lock_guard<std::mutex> l(m_);
            inAttesa = InIngresso(master_) ? 1 : 0;
        }
        if ((inAttesa == 0 && !inLettura_) || std::chrono::steady_clock::now() > limite) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::lock_guard<std::mutex> l(m_);
    buf_.clear();
    statoB_ = StatoB::Sync;
    statoS_ = StatoS::Attesa;
    statoT_ = StatoT::Comandi;
    statoF_ = StatoF::Sync;
}
void SimTerminale::azzeraContatori() {
    std::lock_guard<std::mutex> l(m_);
    blocchi_ = 0;
    righeSetUp_ = 0;
    comandiVisti_ = 0;
    richiesteEEprom_ = 0;
    copiaEEprom_.clear();
}
void SimTerminale::rts(bool alto) {
    std::lock_guard<std::mutex> l(m_);
    if (!alto) connesso_ = false;
}
void SimTerminale::chiudiLinea() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
    if (slaveTenuto_ >= 0) ::close(slaveTenuto_);
    slaveTenuto_ = -1;
    uscita_.clear();
    mossa_.notify_all();
}

void SimTerminale::scollega() {
    // The loop's thread closes the descriptors it polls, so none is closed (and reused) under it.
    scollegare_ = true;
    for (;;) {
        {
            std::lock_guard<std::mutex> l(m_);
            if (master_ < 0) return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool SimTerminale::collegato() const {
    std::lock_guard<std::mutex> l(m_);
    return master_ >= 0;
}

void SimTerminale::cadeChiamata() {
    std::lock_guard<std::mutex> l(m_);
    if (!connesso_) return;
    connesso_ = false;
    buf_.clear();
    // The result code's leading line end comes a moment before its text, as on a slow line.
    invia("\r\n");
    invia("NO CARRIER\r\n", 20);
}
bool SimTerminale::chiamataInCorso() const { std::lock_guard<std::mutex> l(m_); return connesso_; }
int SimTerminale::frameRom() const { std::lock_guard<std::mutex> l(m_); return frameRom_; }
std::vector<std::string> SimTerminale::comandiLoader() const { std::lock_guard<std::mutex> l(m_); return comandiLoader_; }

std::string SimTerminale::ricevuto() const { std::lock_guard<std::mutex> l(m_); return log_; }
std::vector<std::string> SimTerminale::frame() const { std::lock_guard<std::mutex> l(m_); return frame_; }
std::size_t SimTerminale::frameTotali() const { std::lock_guard<std::mutex> l(m_); return frameScartati_ + frame_.size(); }

std::vector<std::string> SimTerminale::frameDa(std::size_t& primo) const {
    std::lock_guard<std::mutex> l(m_);
    const std::size_t da = primo > frameScartati_ ? primo - frameScartati_ : 0;
    primo = frameScartati_ + frame_.size();
    return da < frame_.size() ? std::vector<std::string>(frame_.begin() + static_cast<std::ptrdiff_t>(da), frame_.end())
                              : std::vector<std::string>{};
}

void SimTerminale::registraFrame(const std::string& testo) {
    frame_.push_back(testo);
    if (frame_.size() < 2 * FrameTenuti) return;
    frame_.erase(frame_.begin(), frame_.begin() + static_cast<std::ptrdiff_t>(FrameTenuti));
    frameScartati_ += FrameTenuti;
}

void SimTerminale::accorciaLog() {
    if (log_.size() < 2 * RicevutoTenuto) return;
    std::size_t taglio = log_.size() - RicevutoTenuto;
    // The acknowledgements let go are counted; one the cut would split goes whole.
    for (std::size_t p = 0; (p = log_.find(LineaAck, p)) != std::string::npos && p < taglio; p += LineaAck.size()) {
        ++ackScartati_;
        taglio = std::max(taglio, p + LineaAck.size());
    }
    log_.erase(0, taglio);
}
std::map<uint32_t, uint8_t> SimTerminale::memoria() const { std::lock_guard<std::mutex> l(m_); return mem_; }
std::vector<std::string> SimTerminale::righe() const { std::lock_guard<std::mutex> l(m_); return righe_; }
int SimTerminale::blocchi() const { std::lock_guard<std::mutex> l(m_); return blocchi_; }
bool SimTerminale::fineRicevuta() const { std::lock_guard<std::mutex> l(m_); return fine_ricevuta_; }
bool SimTerminale::uscitaVuota() const { std::lock_guard<std::mutex> l(m_); return uscita_.empty(); }
std::string SimTerminale::loader() const { std::lock_guard<std::mutex> l(m_); return loader_; }
std::vector<std::string> SimTerminale::comandiModem() const { std::lock_guard<std::mutex> l(m_); return comandiModem_; }
std::vector<uint8_t> SimTerminale::flash(uint32_t da, uint32_t n) const {
    std::lock_guard<std::mutex> l(m_);
    return std::vector<uint8_t>(flash_.begin() + (da - FlashBase), flash_.begin() + (da - FlashBase + n));
}

bool SimTerminale::attendi(const std::function<bool()>& cond, int msMax) const {
    for (int i = 0; i < msMax; ++i) {
        if (cond()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return cond();
}

void SimTerminale::invia(const std::string& dati, int ritardoExtraMs) {
    if (g_.silenzio || dati.empty()) return;
    std::string d = dati;
    if (!dispetto(d, ritardoExtraMs) || d.empty()) return;
    accoda(d, ritardoExtraMs);
}

void SimTerminale::accoda(const std::string& dati, int ritardoExtraMs) {
    // A reply to what just came starts when its last byte was on the line, not when this thread
    // woke up: the terminal answers at once, only the simulator's own sleep is late.
    int64_t quando = (arrivoUs_ > 0 ? arrivoUs_ : oraUs()) + int64_t(g_.ritardoMs + ritardoExtraMs) * 1000;
    if (quando < ultimaUscitaUs_) quando = ultimaUscitaUs_;
    if (passoAPasso_ && quando < ultimaUscitaUs_ + 20000) quando = ultimaUscitaUs_ + 20000;
    quando += ritmo_.DurataUs(dati.size());
    ultimaUscitaUs_ = quando;
    Momenti m;
    if (arrivoUs_ > 0) {
        m = ingresso_;
        m.dovutoUs = quando;
    }
    uscita_.push_back({quando, dati, m, dopoLettura_});
}

namespace {
// How long before a paced reply is due the terminal's thread stops sleeping.
constexpr int64_t kVegliaUs = 250;
// The longest a reply waits for the other end to read what went before it.
constexpr int64_t kLetturaMaxUs = 2000000;
}  // namespace

void SimTerminale::ciclo() {
    // A paced line answers to the microsecond: the default 50 us slack of every sleep would add up.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    // The thread's own scheduling figures: the time it waited for a processor after input woke it
    // is its lateness, not the line's.
    struct Schedstat {
        int fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
        ~Schedstat() {
            if (fd >= 0) ::close(fd);
        }
    } schedstat;
    char b[4096];
    while (!fine_) {
        int64_t attesaUs = 5000;
        int64_t prossimaUs = -1;
        bool ritmata = false;
        {
            std::lock_guard<std::mutex> l(m_);
            ritmata = ritmo_.Baud() > 0;
            if (scollegare_) chiudiLinea();
            int64_t ora = oraUs();
            // Held for the other end's read of what went before, a few seconds at most: a port
            // closed unread must not stop the replies after it.
            auto trattenuta = [&] {
                const bool dopo = uscita_.front().dopoLettura && ora < uscita_.front().quando + kLetturaMaxUs;
                return dopo && InIngresso(slaveTenuto_);
            };
            while (!uscita_.empty() && uscita_.front().quando <= ora && master_ >= 0 && !trattenuta()) {
                const std::string& d = uscita_.front().dati;
                const int64_t scritto = OraUs();
                if (ritmata) ritmo_.Uscita(uscita_.front().quando, scritto);
                Momenti& m = uscita_.front().momenti;
                std::size_t fatto = 0;
                while (fatto < d.size()) {
                    ssize_t n = ::write(master_, d.data() + fatto, d.size() - fatto);
                    if (n > 0) fatto += static_cast<std::size_t>(n);
                    else if (n < 0 && errno == EAGAIN) ::usleep(200);
                    else break;
                }
                if (m.lettoUs > 0) {
                    m.scrittoUs = scritto;
                    m.inviatoUs = OraUs();
                    momenti_.push_back(m);
                    if (momenti_.size() > MomentiTenuti) momenti_.pop_front();
                }
                // Late is the write's start: the write's own time on the pseudo-terminal is not the line's.
                const int64_t ritardo = scritto - uscita_.front().quando;
                ++puntualita_.risposte;
                puntualita_.ritardoTotUs += ritardo;
                puntualita_.ritardoMaxUs = std::max(puntualita_.ritardoMaxUs, ritardo);
                uscita_.pop_front();
                inConsegna_ = static_cast<bool>(orologio_);
            }
            // Replies leave at their moment to the microsecond: a paced line must not gain a
            // millisecond of slack per exchange.
            if (!uscita_.empty()) {
                attesaUs = std::clamp<int64_t>(uscita_.front().quando - ora, 1, 5000);
                if (uscita_.front().quando <= ora) attesaUs = 1000;  // held for a read
                if (ritmata) prossimaUs = uscita_.front().quando;
            }
            if (orologio_) attesaUs = std::min<int64_t>(attesaUs, 1000);  // its moments are not real time
        }
        if (inConsegna_) {
            // On the test's clock a reply counts as sent once the other side can read it.
            pollfd q{slaveTenuto_, POLLIN, 0};
            if (slaveTenuto_ >= 0) ::poll(&q, 1, 20);
            std::lock_guard<std::mutex> l(m_);
            inConsegna_ = false;
            mossa_.notify_all();
        }
        // A sleep wakes up tens of microseconds late, and on a paced line that lateness adds up over
        // every exchange. The last stretch before a paced reply is waited awake; nothing else comes
        // in meanwhile, since the other end waits for this reply.
        if (prossimaUs >= 0 && attesaUs <= kVegliaUs) {
            while (OraUs() < prossimaUs && !fine_) {
            }
            continue;
        }
        if (prossimaUs >= 0) attesaUs -= kVegliaUs;
        if (master_ < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        pollfd p{master_, POLLIN, 0};
        const timespec ts{static_cast<time_t>(attesaUs / 1000000), static_cast<long>((attesaUs % 1000000) * 1000)};
        const int64_t vuotaUs = ritmata ? OraUs() : 0;  // nothing had come yet
        const int64_t attesaPrima = ritmata ? AttesaProcessoreUs(schedstat.fd) : 0;
        int r = ::ppoll(&p, 1, &ts, nullptr);
        if (r <= 0 || !(p.revents & POLLIN)) {
            if (r > 0 && (p.revents & POLLHUP)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        inLettura_ = true;
        ssize_t n = ::read(master_, b, sizeof b);
        if (n <= 0) {
            std::lock_guard<std::mutex> l(m_);
            inLettura_ = false;
            mossa_.notify_all();
            continue;
        }
        const int64_t letto = OraUs();
        // The bytes were there when they woke the thread, not when it was given a processor.
        const int64_t arrivo = ritmata ? std::max(letto - (AttesaProcessoreUs(schedstat.fd) - attesaPrima), vuotaUs) : letto;
        std::lock_guard<std::mutex> l(m_);
        // The bytes are on the wire for 10 bit times each, and the replies leave only after the
        // last of them (arrivoUs_). The bytes are handled at once rather than after a sleep of their
        // own: a second wake-up a block would add the simulator's scheduling delay to a line time
        // the editor is measured against.
        arrivoUs_ = ritmo_.Baud() > 0 ? ritmo_.Arrivati(static_cast<std::size_t>(n), arrivo) : 0;
        ingresso_ = {letto, arrivo, arrivoUs_ - ritmo_.DurataUs(static_cast<std::size_t>(n)), 0, 0, 0};
        log_.append(b, static_cast<std::size_t>(n));
        accorciaLog();
        buf_.append(b, static_cast<std::size_t>(n));
        if (g_.ecoLinea) invia(std::string(b, static_cast<std::size_t>(n)));
        ricevutiTot_ += n;
        elabora();
        arrivoUs_ = 0;
        // Cut line: both ends of the pair go, the editor sees a dead port.
        if (g_.tagliaDopoByte >= 0 && ricevutiTot_ >= g_.tagliaDopoByte) chiudiLinea();
        inLettura_ = false;
        mossa_.notify_all();
    }
}

void SimTerminale::memorizzaBlocco(std::size_t b) {
    const uint32_t a = (uint32_t(uint8_t(buf_[0])) << 24) | (uint32_t(uint8_t(buf_[1])) << 16) |
                       (uint32_t(uint8_t(buf_[2])) << 8) | uint8_t(buf_[3]);
    for (std::size_t i = 0; i < b; ++i) mem_[a + static_cast<uint32_t>(i)] = uint8_t(buf_[4 + i]);
    buf_.erase(0, 4 + b);
    ++blocchi_;
}

void SimTerminale::elabora() {
    switch (modo_) {
    case Modo::Terminale: elaboraTerminale(); break;
    case Modo::BootH8: elaboraBootH8(); break;
    case Modo::Stm32: elaboraStm32(); break;
    case Modo::Modem: elaboraModem(); break;
    case Modo::BootFujitsu: elaboraFujitsu(); break;
    case Modo::Mittente: elaboraMittente(); break;
    }
}

void SimTerminale::elaboraTerminale() {
    for (;;) {
        if (buf_.empty()) return;
        switch (statoT_) {
        case StatoT::AttesaClear: {
            char c = buf_[0];
            buf_.erase(0, 1);
            if (c != STX) break;
            if (g_.nessunSyn) break;
            statoT_ = famiglia_ == Famiglia::Fujitsu ? StatoT::SetUp : StatoT::Blocchi;
            rispostaCancellazione();
            break;
        }
        case StatoT::Blocchi: {
            if (buf_.size() < 4) return;
            if (buf_.compare(0, 4, "\xFF\xFF\xFF\xFF") == 0) {
                const std::size_t lung = famiglia_ == Famiglia::H8_36109 ? 132 : 4;
                if (buf_.size() < lung) return;
                buf_.erase(0, lung);
                fine_ricevuta_ = true;
                if (!g_.fineMai) {
                    invia(std::string(1, ACK));
                    statoT_ = StatoT::Comandi;
                }
                break;
            }
            const std::size_t b = famiglia_ == Famiglia::H8_36109 ? 128 : static_cast<std::size_t>(dimBlocco_);
            if (buf_.size() < 4 + b) return;
            memorizzaBlocco(b);
            if (blocchi_ == g_.bloccoRifiutato) invia(std::string(1, NAK), 30);
            else invia(blocchi_ == g_.bloccoSbagliato ? std::string{ACK, 'x'} : std::string(1, ACK));
            if (blocchi_ == g_.bloccoDueAck) invia(std::string(1, ACK), 20);
            break;
        }
        case StatoT::Comandi:
        case StatoT::SetUp: {
            std::size_t s = buf_.find(STX);
            if (s == std::string::npos) {
                buf_.clear();
                return;
            }
            std::size_t e = buf_.find(ETX, s + 1);
            if (e == std::string::npos) {
                buf_.erase(0, s);
                return;
            }
            std::string testo = buf_.substr(s + 1, e - s - 1);
            buf_.erase(0, e + 1);
            if (statoT_ == StatoT::SetUp && testo.rfind("00", 0) != 0) {
                righe_.push_back(testo);
                ++righeSetUp_;
                if (righeSetUp_ == g_.rigaRifiutata) invia(std::string{STX, NAK, ETX}, 30);
                else invia(LineaAck);
                if (righeSetUp_ == g_.rigaDueAck) invia(LineaAck, 20);
                break;
            }
            frameTerminale(testo);
            break;
        }
        }
    }
}

void SimTerminale::frameTerminale(const std::string& testo) {
    registraFrame(testo);
    ++comandiVisti_;
    if (comandiVisti_ <= g_.ignoraComandi || g_.silenzio) return;
    if (memoriaAttiva_ && rispostaMemoria(testo)) return;
    // Line-by-line download: bare lines, no station, no checksum.
    if (testo == "SC") {
        eraseLinea_ = true;
        invia(LineaAck);
        // The end of the erase comes well after its acceptance, in a read of its own: a real erase
        // outlasts any pause of the editor, so it is held until the acceptance was read.
        dopoLettura_ = true;
        if (!g_.eraseMai) invia(LineaAck, 200);
        dopoLettura_ = false;
        return;
    }
    if (!testo.empty() && testo[0] == 'S') return rigaPerRiga(testo);
    if (testo.size() < 4 || testo.compare(0, 2, "00") != 0) return;
    const std::string corpo = testo.substr(0, testo.size() - 2);
    if (Check(corpo) != testo.substr(testo.size() - 2)) {
        invia(FrameNak);
        return;
    }
    if (g_.nakComandi) {
        invia(FrameNak);
        return;
    }
    const std::string cmd = corpo.substr(2);
    if (cmd == "00MENU" || cmd == "MENU" || cmd == "RESET" || cmd == "CLF") {
        invia(FrameAck);
    } else if (cmd == "menu") {
        rispostaMenu();
    } else if (cmd == "clf") {
        invia(clfPoll_++ < g_.clfOccupato ? "N" : "OK");
    } else if (cmd == "GOD" || cmd == "SYS" || cmd == "PAG") {
        rispostaRichiestaDownload();
    } else if (cmd == "v") {
        std::string v = g_.versione;
        if (++richiesteVersione_ == g_.versioneStorta && !v.empty()) v.back() = char(v.back() ^ 0x01);
        if (!v.empty()) rispostaServizio(v);
    } else if ((cmd.size() == 7 && cmd[0] == 'e') || ((cmd.size() == 38 || cmd.size() == 10) && cmd[0] == 'E' && cmd.back() == 0x04)) {
        eepromFrame(cmd);
    } else if (!cmd.empty() && cmd[0] == 'O') {
        rispostaServizio(FrameAck);
    } else if (!cmd.empty() && cmd[0] == 'E') {
        rispostaServizio(FrameAck);  // a write of another length
    } else if (!cmd.empty() && cmd[0] == 'D') {
        invia(FrameAck);
    } else if (cmd.rfind("d0001", 0) == 0) {
        invia(std::string(1, STX) + "0000C0" + ETX);
    } else if (cmd == "CLS") {
        rispostaCancellazione();
    } else if (cmd == "boot") {
        invia(ackRecord());
    } else if (!cmd.empty() && cmd[0] == 'S') {
        righe_.push_back(cmd);
        ++righeSetUp_;
        if (righeSetUp_ == g_.rigaRifiutata) invia(FrameNak, 30);
        else if (righeSetUp_ == g_.rigaAckENak) invia(std::string(FrameAck) + FrameNak);
        else invia(ackRecord());
        if (righeSetUp_ == g_.rigaDueAck) invia(FrameAck, 20);
    }
}

void SimTerminale::elaboraBootH8() {
    while (!buf_.empty()) {
        switch (statoB_) {
        case StatoB::Sync: {
            uint8_t c = uint8_t(buf_[0]);
            buf_.erase(0, 1);
            if (c == 0x00) invia(std::string(1, '\0'));
            else if (c == 0x55) {
                invia(std::string(1, '\xAA'));
                statoB_ = StatoB::Lunghezza;
            }
            break;
        }
        case StatoB::Lunghezza:
            if (buf_.size() < 2) return;
            lunghezzaLoader_ = uint32_t(uint8_t(buf_[0])) * 256 + uint8_t(buf_[1]);
            invia(buf_.substr(0, 2));
            buf_.erase(0, 2);
            loader_.clear();
            statoB_ = StatoB::Loader;
            break;
        case StatoB::Loader: {
            char c = buf_[0];
            buf_.erase(0, 1);
            loader_ += c;
            const std::string eco(1, g_.echoSbagliato ? static_cast<char>(c ^ 0x5A) : c);
            const bool fine = loader_.size() == lunghezzaLoader_;
            // Transfer end, then the loader reports ready: two separate reads, or with the last echo.
            invia(fine && g_.fineLoaderConEco ? eco + "\xAA" + ACK : eco);
            if (fine && !g_.fineLoaderConEco) {
                invia(std::string(1, '\xAA'), 30);
                invia(std::string(1, ACK), 60);
            }
            if (fine) statoB_ = StatoB::Blocchi;
            break;
        }
        case StatoB::Blocchi: {
            const std::size_t b = static_cast<std::size_t>(dimBlocco_);
            if (buf_.size() < 4 + b) return;
            memorizzaBlocco(b);
            if (blocchi_ == g_.bloccoRifiutato) invia(std::string(1, NAK), 30);
            else invia(blocchi_ == g_.bloccoSbagliato ? std::string(1, NAK) : std::string(1, ACK));
            if (blocchi_ == g_.bloccoDueAck) invia(std::string(1, ACK), 20);
            break;
        }
        }
    }
}

void SimTerminale::elaboraStm32() {
    constexpr char A = 0x79, N = 0x1F;
    auto x = [](const std::string& s, std::size_t da, std::size_t n) {
        uint8_t v = 0;
        for (std::size_t i = da; i < da + n; ++i) v ^= uint8_t(s[i]);
        return v;
    };
    while (!buf_.empty()) {
        switch (statoS_) {
        case StatoS::Attesa:
            if (uint8_t(buf_[0]) == 0x7F) invia(std::string(1, A)), statoS_ = StatoS::Comando;
            buf_.erase(0, 1);
            break;
        case StatoS::Comando: {
            if (uint8_t(buf_[0]) == 0x7F) {  // a new init after a reset we could not see
                buf_.erase(0, 1);
                invia(std::string(1, A));
                break;
            }
            if (buf_.size() < 2) return;
            uint8_t c = uint8_t(buf_[0]), k = uint8_t(buf_[1]);
            buf_.erase(0, 2);
            if (uint8_t(c ^ k) != 0xFF) {
                invia(std::string(1, N));
                break;
            }
            switch (c) {
            case 0x00:
                invia(std::string{A, 11, 0x31, 0x00, 0x01, 0x02, 0x11, 0x21, 0x31, 0x44, 0x63, 0x73, '\x82', '\x92', A});
                break;
            case 0x01: invia(std::string{A, 0x31, 0x00, 0x00, A}); break;
            case 0x02: invia(std::string{A, 0x01, 0x04, 0x10, A}); break;
            case 0x11: invia(std::string(1, A)); statoS_ = StatoS::RAddr; break;
            case 0x21: invia(std::string(1, A)); statoS_ = StatoS::GAddr; break;
            case 0x31:
                if (g_.stm32Nack) { invia(std::string(1, N)); break; }
                invia(std::string(1, A));
                statoS_ = StatoS::WAddr;
                break;
            case 0x43: invia(std::string(1, A)); statoS_ = StatoS::Erase; break;
            case 0x44: invia(std::string(1, A)); statoS_ = StatoS::ExtErase; break;
            default: invia(std::string(1, N)); break;
            }
            break;
        }
        case StatoS::WAddr:
        case StatoS::RAddr:
        case StatoS::GAddr: {
            if (buf_.size() < 5) return;
            uint32_t a = (uint32_t(uint8_t(buf_[0])) << 24) | (uint32_t(uint8_t(buf_[1])) << 16) |
                         (uint32_t(uint8_t(buf_[2])) << 8) | uint8_t(buf_[3]);
            bool ok = x(buf_, 0, 4) == uint8_t(buf_[4]) && a >= FlashBase && a < FlashBase + FlashDim;
            buf_.erase(0, 5);
            if (!ok) {
                invia(std::string(1, N));
                statoS_ = StatoS::Comando;
                break;
            }
            indirizzoS_ = a;
            ackIndirizzoStm32();
            statoS_ = statoS_ == StatoS::WAddr ? StatoS::WDati : statoS_ == StatoS::RAddr ? StatoS::RLen : StatoS::Comando;
            break;
        }
        case StatoS::WDati: {
            std::size_t n = std::size_t(uint8_t(buf_[0])) + 1;
            if (buf_.size() < n + 2) return;
            ++blocchi_;
            bool ok = x(buf_, 0, n + 1) == uint8_t(buf_[n + 1]) && indirizzoS_ + n <= FlashBase + FlashDim &&
                      blocchi_ != g_.bloccoRifiutato;
            if (ok)
                for (std::size_t i = 0; i < n; ++i) flash_[indirizzoS_ - FlashBase + i] = uint8_t(buf_[1 + i]);
            buf_.erase(0, n + 2);
            invia(std::string(1, ok ? A : N), blocchi_ == g_.bloccoTardivo ? g_.bloccoTardivoMs : 0);
            passoAPasso_ |= blocchi_ == g_.bloccoTardivo;
            statoS_ = StatoS::Comando;
            break;
        }
        case StatoS::RLen: {
            if (buf_.size() < 2) return;
            std::size_t n = std::size_t(uint8_t(buf_[0])) + 1;
            bool ok = uint8_t(buf_[0] ^ buf_[1]) == 0xFF && indirizzoS_ + n <= FlashBase + FlashDim;
            buf_.erase(0, 2);
            if (!ok) {
                invia(std::string(1, N));
            } else {
                std::string out(1, A);
                for (std::size_t i = 0; i < n; ++i) out += static_cast<char>(flash_[indirizzoS_ - FlashBase + i]);
                invia(out);
            }
            statoS_ = StatoS::Comando;
            break;
        }
        case StatoS::Erase: {
            if (buf_.size() < 2) return;
            std::size_t n = std::size_t(uint8_t(buf_[0])) + 1;
            if (uint8_t(buf_[0]) == 0xFF) {
                bool ok = uint8_t(buf_[1]) == 0x00;
                buf_.erase(0, 2);
                if (ok) flash_.assign(FlashDim, 0xFF);
                invia(std::string(1, ok ? A : N));
            } else {
                if (buf_.size() < n + 2) return;
                for (std::size_t i = 0; i < n; ++i) {
                    std::size_t pg = uint8_t(buf_[1 + i]);
                    if (pg * 1024 < FlashDim) std::fill(flash_.begin() + pg * 1024, flash_.begin() + pg * 1024 + 1024, 0xFF);
                }
                buf_.erase(0, n + 2);
                invia(std::string(1, A));
            }
            statoS_ = StatoS::Comando;
            break;
        }
        case StatoS::ExtErase: {
            if (buf_.size() < 3) return;
            uint32_t n = (uint32_t(uint8_t(buf_[0])) << 8) | uint8_t(buf_[1]);
            if (n >= 0xFFFD) {
                bool ok = uint8_t(buf_[2]) == uint8_t(buf_[0] ^ buf_[1]);
                buf_.erase(0, 3);
                if (ok) flash_.assign(FlashDim, 0xFF);
                invia(std::string(1, ok ? A : N), 20);
            } else {
                std::size_t lung = 2 + 2 * (n + 1) + 1;
                if (buf_.size() < lung) return;
                bool ok = x(buf_, 0, lung - 1) == uint8_t(buf_[lung - 1]);
                for (uint32_t i = 0; ok && i <= n; ++i) {
                    std::size_t pg = (std::size_t(uint8_t(buf_[2 + 2 * i])) << 8) | uint8_t(buf_[3 + 2 * i]);
                    if (pg * 1024 < FlashDim) std::fill(flash_.begin() + pg * 1024, flash_.begin() + pg * 1024 + 1024, 0xFF);
                }
                buf_.erase(0, lung);
                invia(std::string(1, ok ? A : N));
            }
            statoS_ = StatoS::Comando;
            break;
        }
        }
    }
}

void SimTerminale::elaboraModem() {
    if (connesso_) {
        std::size_t p = buf_.find("+++");
        if (p == std::string::npos) {
            // Through the link: the terminal behind the modem answers; a started escape waits.
            if (buf_.find_first_not_of('+') == std::string::npos) return;
            elaboraTerminale();
            return;
        }
        buf_.erase(0, p + 3);
        connesso_ = false;
        comandiModem_.push_back("+++");
        invia("\r\nOK\r\n", 100);
    }
    for (;;) {
        std::size_t cr = buf_.find('\r');
        if (cr == std::string::npos) return;
        std::string riga = buf_.substr(0, cr);
        buf_.erase(0, cr + 1);
        // A command line starts at its "AT": whatever came before it (frames sent after the
        // carrier was lost, stray line ends) is not part of it.
        const std::size_t at = riga.find("AT");
        if (at == std::string::npos) continue;
        riga.erase(0, at);
        comandiModem_.push_back(riga);
        if (riga.rfind("ATD", 0) == 0) {
            if (g_.modemOccupato) invia("\r\nBUSY\r\n", 150);
            else if (!g_.modemMuto) {
                invia("\r\nCONNECT 9600\r\n", 150);
                connesso_ = true;
            }
        } else if (riga.rfind("AT", 0) == 0) {
            rispostaModemAT();
        }
    }
}

}  // namespace parvela::sim

namespace parvela::sim {

void SimTerminale::elaboraFujitsu() {
    while (!buf_.empty()) {
        switch (statoF_) {
        case StatoF::Sync:
            if (buf_[0] == 'V') invia(g_.loaderMinuscolo ? "f" : "F"), statoF_ = StatoF::Frame;
            buf_.erase(0, 1);
            break;
        case StatoF::Frame: {
            if (buf_[0] == 'V') {  // a repeated sync before the first frame
                buf_.erase(0, 1);
                invia(g_.loaderMinuscolo ? "f" : "F");
                break;
            }
            if (buf_.size() < 6) return;
            const uint8_t cmd = uint8_t(buf_[1]);
            if (cmd == 0x04) {  // go: the RAM loader runs
                buf_.erase(0, 6);
                ++frameRom_;
                statoF_ = StatoF::Loader;
                break;
            }
            if (buf_.size() < 8) return;
            std::size_t n = std::size_t(uint8_t(buf_[6])) | (std::size_t(uint8_t(buf_[7])) << 8);
            const std::size_t lung = 8 + (cmd == 0x03 ? n : 0);
            if (buf_.size() < lung) return;
            if (cmd == 0x03 && n == 0x2B00) loader_ = buf_.substr(8, n);
            buf_.erase(0, lung);
            ++frameRom_;
            break;
        }
        case StatoF::Loader: {
            const char c = buf_[0];
            std::string cmd;
            if (c == 'V' || c == 'b' || c == 'c' || c == 'n') {
                cmd = std::string(1, c);
                buf_.erase(0, 1);
            } else {
                std::size_t cr = buf_.find('\r');
                if (cr == std::string::npos) return;
                cmd = buf_.substr(0, cr + 1);
                buf_.erase(0, cr + 1);
            }
            comandiLoader_.push_back(cmd);
            if (cmd == "V") invia("F");
            else if (cmd == "R\r" || cmd == "i\r") invia(">");
            else if (cmd == "b") invia(g_.loaderMinuscolo ? "CHECK" : "check");
            else if (cmd == "c") { if (!g_.eraseMai) invia("OK", 30); }
            else if (cmd == "n") invia("data");
            else if (cmd == "HEXDWL\r") {
                invia("HEXDWL");
                statoF_ = StatoF::S2;
            }
            break;
        }
        case StatoF::S2: {
            if (buf_.size() < 3) return;
            if (buf_[0] != 'S' || buf_[1] != '2') {
                buf_.erase(0, 1);
                break;
            }
            const std::size_t n = uint8_t(buf_[2]);
            if (buf_.size() < 3 + n) return;
            uint32_t a = (uint32_t(uint8_t(buf_[3])) << 16) | (uint32_t(uint8_t(buf_[4])) << 8) | uint8_t(buf_[5]);
            for (std::size_t i = 0; i + 4 < n; ++i) mem_[a + static_cast<uint32_t>(i)] = uint8_t(buf_[6 + i]);
            buf_.erase(0, 3 + n);
            ++blocchi_;
            invia(blocchi_ == g_.bloccoSbagliato ? std::string(1, NAK) : std::string(1, ACK));
            if (blocchi_ == g_.bloccoDueAck) invia(std::string(1, ACK), 20);
            break;
        }
        }
    }
}

}  // namespace parvela::sim

namespace parvela::sim {

void SimTerminale::inviaRecord(std::vector<std::string> righe, const OpzioniMittente& o) {
    std::lock_guard<std::mutex> l(m_);
    daInviare_ = std::move(righe);
    om_ = o;
    inviati_ = 0;
    if (om_.rumore) invia("x", om_.inizioMs / 2);
    mandaRecord(om_.inizioMs);
}

int SimTerminale::recordInviati() const {
    std::lock_guard<std::mutex> l(m_);
    return static_cast<int>(inviati_);
}

std::function<int64_t()> SimTerminale::orologioDopoAck(std::size_t n) const {
    auto acks = [this] {
        std::lock_guard<std::mutex> l(m_);
        std::size_t k = ackScartati_;
        for (std::size_t p = 0; (p = log_.find(LineaAck, p)) != std::string::npos; p += LineaAck.size()) ++k;
        return k;
    };
    return [acks, attesi = acks() + n, t = int64_t{0}]() mutable {
        if (t > 0 || acks() >= attesi) t += 10'000'000;
        return t;
    };
}

void SimTerminale::mandaRecord(int ritardoMs) {
    if (inviati_ >= daInviare_.size()) return;
    std::string f = std::string(1, STX) + daInviare_[inviati_] + ETX;
    ++inviati_;
    if (om_.taglioUltimo > 0 && inviati_ == daInviare_.size())
        f = f.substr(0, 1 + std::min<std::size_t>(std::size_t(om_.taglioUltimo), f.size() - 2));
    if (om_.pausaPrima == static_cast<int>(inviati_)) ritardoMs += om_.pausaMs;
    if (om_.nul)
        for (std::size_t i = 3; i < f.size(); i += 7) f.insert(i, 1, '\0');
    const std::size_t n = om_.pezzo > 0 ? static_cast<std::size_t>(om_.pezzo) : f.size();
    int k = 0;
    for (std::size_t i = 0; i < f.size(); i += n, ++k) {
        std::string pezzo = f.substr(i, n);
        if (om_.spazi) pezzo = " " + pezzo + " ";
        invia(pezzo, ritardoMs + k * om_.pezzoMs);
    }
}

void SimTerminale::elaboraMittente() {
    for (std::size_t p; (p = buf_.find(LineaAck)) != std::string::npos;) {
        buf_.erase(0, p + LineaAck.size());
        mandaRecord(0);
    }
}

}  // namespace parvela::sim

namespace parvela::sim {

void SimTerminale::impostaEEprom(std::vector<uint8_t> e) {
    std::lock_guard<std::mutex> l(m_);
    eeprom_ = std::move(e);
}

std::vector<uint8_t> SimTerminale::eeprom() const {
    std::lock_guard<std::mutex> l(m_);
    return eeprom_;
}

void SimTerminale::rispostaServizio(const std::string& r) {
    if (g_.primaServizio.empty() && !g_.ecoServizio) return invia(r);
    invia(g_.ecoServizio ? std::string(1, STX) + frame_.back() + ETX : g_.primaServizio);
    // A read of its own: what the editor makes of the noise comes before the reply is there.
    invia(r, 20);
}

// "e" AAAA "08": the 16 bytes from word AAAA; "E" AAAA <32 digits> EOT: stores them; "E" AAAA <4
// digits> EOT: one word (a remote default word).
void SimTerminale::eepromFrame(const std::string& cmd) {
    // A reply sent twice: its copy comes after the next request went out, in one write with that
    // one's own answer, however late the editor was to send it (20 ms later, a loaded machine could
    // send the request after the copy, or read the two apart).
    const std::string copia = std::exchange(copiaEEprom_, std::string());
    const auto invia = [this, &copia](const std::string& r) {
        if (copia.empty() || !g_.eepromCopiaSola) return rispostaServizio(copia + r);
        // Read apart from the answer behind it, as a loaded line may hand them over.
        this->invia(copia);
        this->invia(r, 20);
    };
    if (++richiesteEEprom_ == g_.nakEEprom) {
        invia(FrameNak);
        return;
    }
    // A field that is no number (a sign, a blank, a letter past F) is refused, never read as one.
    uint32_t w = 0;
    std::vector<uint8_t> dati;
    const std::size_t byte = cmd[0] == 'E' ? (cmd.size() - 6) / 2 : 16;
    bool valida = Esa(cmd.substr(1, 4), w) && 2 * std::size_t(w) + byte <= eeprom_.size();
    for (std::size_t i = 0; valida && cmd[0] == 'E' && i < byte; ++i) {
        uint32_t b = 0;
        valida = Esa(cmd.substr(5 + 2 * i, 2), b);
        dati.push_back(uint8_t(b));
    }
    if (!valida) {
        invia(FrameNak);
        return;
    }
    static const char kCifre[] = "0123456789ABCDEF";
    if (cmd[0] == 'e') {
        std::string r(1, STX);
        for (std::size_t i = 0; i < 16; ++i) {
            r += kCifre[eeprom_[2 * w + i] >> 4];
            r += kCifre[eeprom_[2 * w + i] & 15];
        }
        if (richiesteEEprom_ == g_.eepromCorto) r.pop_back();
        invia(r + "00" + ETX);
        if (richiesteEEprom_ == g_.eepromDoppio) copiaEEprom_ = r + "00" + ETX;
        return;
    }
    std::copy(dati.begin(), dati.end(), eeprom_.begin() + std::ptrdiff_t(2 * std::size_t(w)));
    invia(g_.eepromOk ? std::string("OK\r") : FrameAck);
    if (richiesteEEprom_ == g_.eepromDoppio) copiaEEprom_ = FrameAck;
}

}  // namespace parvela::sim
