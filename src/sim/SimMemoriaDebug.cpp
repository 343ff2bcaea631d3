// The simulated terminal's memory service for the debugger.
#include <cstdio>
#include <utility>

#include "sim/SimTerminale.h"

namespace parvela::sim {

namespace {
constexpr char STX = 0x02, ETX = 0x03, EOT = 0x04, ACK = 0x06, NAK = 0x15;

// Adds the bytes modulo 256 and writes two uppercase digits: "AB" is 65 + 66 = 131, so "83".
std::string Cks(const std::string& t) {
    unsigned s = 0;
    for (char c : t) s += static_cast<unsigned char>(c);
    char b[3];
    std::snprintf(b, sizeof b, "%02X", s % 256);
    return b;
}

// The mask keeps the result at four digits, which is what the five-byte buffer holds.
std::string Hex4(uint32_t v) {
    char b[5];
    std::snprintf(b, sizeof b, "%04X", v & 0xFFFF);
    return b;
}
}  // namespace

// Takes uppercase digits only: "1F" gives 1 * 16 + 15 = 31, "1f" fails. On failure `v` may hold a
// partial value, so callers must test the result first.
bool SimTerminale::Esa(const std::string& t, uint32_t& v) {
    v = 0;
    for (char c : t) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        v = v * 16 + uint32_t(d);
    }
    return !t.empty() && t.size() <= 8;
}

void SimTerminale::abilitaMemoria(bool arm) {
    std::lock_guard l(m_);
    memoriaAttiva_ = true;
    memoriaArm_ = arm;
}

void SimTerminale::impostaGuastiMemoria(const GuastiMemoria& g) {
    std::lock_guard l(m_);
    gm_ = g;
    // Replies held back under the earlier settings are dropped, or they would surface in the next
    // exchange.
    copiaMemoria_.clear();
    scambiataMemoria_.clear();
}

void SimTerminale::impostaParola(uint16_t indirizzo, uint16_t valore) {
    std::lock_guard l(m_);
    parole_[indirizzo] = valore;
}

uint16_t SimTerminale::parola(uint16_t indirizzo) const {
    std::lock_guard l(m_);
    auto it = parole_.find(indirizzo);
    // A word never written reads as 0, and looking it up does not create it.
    return it == parole_.end() ? 0 : it->second;
}

int SimTerminale::richiesteMemoria() const {
    std::lock_guard l(m_);
    return richiesteMemoria_;
}

// Called with the lock held, for every frame text (payload + checksum digits) in Terminale mode.
bool SimTerminale::rispostaMemoria(const std::string& testo) {
    // The shortest frame has 2 station characters, 1 command, 4 address digits and 2 checksum
    // digits. Returning false hands the text back to frameTerminale(); true means it was dealt
    // with, even when no reply goes out.
    if (testo.size() < 9) return false;
    const std::string stazione = testo.substr(0, 2);
    const char cmd = testo[2];
    if ((stazione != "00" && stazione != "01") || (cmd != 'd' && cmd != 'D')) return false;
    const std::string corpo = testo.substr(0, testo.size() - 2);
    uint32_t ind = 0;
    if (!Esa(corpo.substr(3, 4), ind)) return false;
    // Counted before any fault is applied: the faults that name a request compare with this
    // number, starting from 1.
    ++richiesteMemoria_;
    // A reply sent twice: its copy goes out with the next request's reply, in the same write, so that
    // it comes after that request went out however late the editor sent it.
    std::string copia = std::exchange(copiaMemoria_, std::string());
    if (gm_.doppiaSola && !copia.empty()) SimTerminale::invia(std::exchange(copia, std::string()));
    // Hides the member of the same name so that a pending copy goes out in front of the reply, in
    // one write.
    const auto invia = [this, &copia](const std::string& r, int ms = 0) { SimTerminale::invia(copia + r, ms); };
    if (gm_.silenzio) return true;
    int tardi = richiesteMemoria_ == gm_.tarda ? gm_.tardaMs : 0;
    if (richiesteMemoria_ == gm_.preceduta) {
        SimTerminale::invia(gm_.precedutaDa.empty() ? std::string(1, STX) + testo + ETX : gm_.precedutaDa, tardi);
        tardi += gm_.precedutaMs;
    }
    if (Cks(corpo) != testo.substr(testo.size() - 2)) {
        invia(std::string{STX, NAK, '1', '5', ETX});
        return true;
    }
    if (cmd == 'd') {
        uint32_t n = 0;
        // A read is 7 characters plus a two-digit count, 9 in all, for one or two words. Other
        // shapes get no answer.
        if (corpo.size() != 9 || !Esa(corpo.substr(7, 2), n) || n < 1 || n > 2) return true;
        // Swaps the two legal lengths: 1 becomes 2 and 2 becomes 1.
        if (richiesteMemoria_ == gm_.altraLunghezza) n = 3 - n;
        std::string dati;
        // The cast wraps the address at 16 bits, so the word after 0xFFFF is word 0.
        for (uint32_t i = 0; i < n; ++i) dati += Hex4(parole_[uint16_t(ind + i)]);
        // An ARM terminal sends a long's low word first; our words are stored high word first.
        if (n == 2 && memoriaArm_) dati = dati.substr(4) + dati.substr(0, 4);
        std::string cks = Cks(dati);
        // The extra "x" adds 120 to the sum, so the digits always differ from the right ones.
        if (gm_.checksumSbagliato) cks = Cks(dati + "x");
        std::string altra;
        // The words just past those asked for make a well-formed reply to a different address,
        // which inviaMemoria() may send ahead of the real one.
        for (uint32_t i = 0; i < n; ++i) altra += Hex4(parole_[uint16_t(ind + n + i)]);
        inviaMemoria(copia + STX + dati + cks + ETX, STX + altra + Cks(altra) + ETX, tardi);
        if (richiesteMemoria_ == gm_.doppia) copiaMemoria_ = std::string(1, STX) + dati + cks + ETX;
        if (richiesteMemoria_ == gm_.ripetuta) SimTerminale::invia(std::string(1, STX) + dati + cks + ETX, tardi + gm_.ripetutaMs);
        return true;
    }
    // A write is 7 characters, 4 digits a word and a closing EOT: 12 characters for one word, 16
    // for two.
    if (corpo.back() != EOT || (corpo.size() - 8) % 4 != 0 || corpo.size() < 12) return true;
    if (gm_.nak || richiesteMemoria_ == gm_.rifiutata) {
        invia(gm_.testoNak.empty() ? std::string{STX, NAK, '1', '5', ETX} : STX + gm_.testoNak + ETX, tardi);
        return true;
    }
    std::vector<uint32_t> w;
    for (std::size_t i = 7; i + 4 < corpo.size(); i += 4) {
        uint32_t v = 0;
        // Every word is parsed before the first is stored, so a bad digit leaves the memory
        // unchanged.
        if (!Esa(corpo.substr(i, 4), v)) return true;
        w.push_back(v);
    }
    // Brings an ARM pair, low word first, back to the stored order of high word first.
    if (w.size() == 2 && memoriaArm_) std::swap(w[0], w[1]);
    for (std::size_t i = 0; i < w.size(); ++i) parole_[uint16_t(ind + i)] = uint16_t(w[i]);
    const std::string ack{STX, ACK, '0', '6', ETX};
    inviaMemoria(copia + ack, ack, tardi);
    if (richiesteMemoria_ == gm_.doppia) copiaMemoria_ = ack;
    if (richiesteMemoria_ == gm_.ripetuta) SimTerminale::invia(ack, tardi + gm_.ripetutaMs);
    return true;
}

}  // namespace parvela::sim
