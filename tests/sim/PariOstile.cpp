/*
 * Plays a misbehaving far end on the master side of a pty. One thread polls the master, stores
 * each burst it reads and writes back what the mode calls for, until the destructor raises the
 * stop flag. The received text is shared with the test's thread under a mutex, the flags and
 * counters as atomics. With the stopped clock on, a burst counts as work from before its read
 * until its answer has been waited for.
 */
#include "sim/PariOstile.h"

#include "sim/OrologioLontano.h"
#include "sim/Pty.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <unistd.h>

namespace parvela::sim {

namespace {

// Bounded, so a peer left running for a long test keeps only what a check can use.
constexpr std::size_t RicevutoTenuto = 1 << 20;

}  // namespace

PariOstile::PariOstile(Modo modo, std::string risposta, unsigned seme)
    : modo_(modo), risposta_(std::move(risposta)), seme_(seme) {
    const CoppiaPty pty = ApriCoppiaPty();
    master_ = pty.master;
    slaveTenuto_ = pty.slaveTenuto;
    percorso_ = pty.percorso;
    filo_ = std::thread([this] { ciclo(); });
}

// The thread is joined first, as it uses both descriptors; the clock goes before they close
// because its callbacks query the master.
PariOstile::~PariOstile() {
    fine_ = true;
    if (filo_.joinable()) filo_.join();
    orologio_.reset();
    if (master_ >= 0) ::close(master_);
    if (slaveTenuto_ >= 0) ::close(slaveTenuto_);
}

void PariOstile::FermaTempoSulLavoro(double velocita) {
    // This peer schedules no answers, so the next one is due at the largest value and never holds
    // the clock.
    orologio_ = std::make_unique<OrologioLontano>(
        [this](int64_t) { return inLavoro_ || DaLeggere(master_); }, [] { return std::numeric_limits<int64_t>::max(); },
        velocita, [this](int64_t, std::chrono::steady_clock::time_point limite) {
            std::unique_lock<std::mutex> l(m_);
            return fatto_.wait_until(l, limite, [this] { return !inLavoro_ && !DaLeggere(master_); });
        });
    suOrologio_ = true;
}

std::string PariOstile::ricevuto() const {
    std::lock_guard<std::mutex> l(m_);
    return ricevuto_;
}

void PariOstile::scrivi(const char* d, std::size_t n) {
    // Never blocks: with nobody reading, the pty's buffer fills and the rest is dropped, as on a wire.
    ssize_t w = ::write(master_, d, n);
    if (w > 0) inviati_ += static_cast<std::size_t>(w);
}

void PariOstile::ciclo() {
    std::mt19937 caso(seme_);
    char b[4096];
    auto prossimoRumore = std::chrono::steady_clock::now();
    std::string trattenuto;  // the late echo
    bool primo = true;
    while (!fine_) {
        pollfd p{master_, POLLIN, 0};
        // The 2 ms limit lets the loop notice the stop flag and send noise with no input.
        int r = ::poll(&p, 1, 2);
        if (modo_ == Modo::Chiacchiera && std::chrono::steady_clock::now() >= prossimoRumore) {
            char rumore[16];
            std::size_t n = 1 + caso() % sizeof rumore;
            for (std::size_t i = 0; i < n; ++i) rumore[i] = static_cast<char>(caso() & 0xFF);
            scrivi(rumore, n);
            prossimoRumore = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
        }
        if (modo_ == Modo::Flusso && std::chrono::steady_clock::now() >= prossimoRumore) {
            scrivi(risposta_.data(), risposta_.size());
            prossimoRumore = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
        }
        if (r <= 0 || !(p.revents & POLLIN)) {
            // A hung-up line makes poll return at once; the sleep keeps the loop from spinning.
            if (r > 0 && (p.revents & POLLHUP)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        // Raised before the read: once the bytes leave the pty, only this flag tells the clock of
        // the burst.
        inLavoro_ = true;
        ssize_t n = ::read(master_, b, sizeof b);
        if (n <= 0) {
            Fatto();
            continue;
        }
        {
            std::lock_guard<std::mutex> l(m_);
            ricevuto_.append(b, static_cast<std::size_t>(n));
            // Past 1048576 bytes only the latest 524288 stay, so the erase is not repeated at
            // every read.
            if (ricevuto_.size() > RicevutoTenuto) ricevuto_.erase(0, ricevuto_.size() - RicevutoTenuto / 2);
        }
        bool scritto = true;
        if (modo_ == Modo::Eco) {
            if (primo && trattieni_) {
                // With trattieniDa_ 3 and a first read of 10 bytes, 3 go back now and 7 wait; a
                // next read of 5 sends 12 together.
                const std::size_t subito = std::min<std::size_t>(trattieniDa_, static_cast<std::size_t>(n));
                scrivi(b, subito);
                trattenuto.assign(b + subito, static_cast<std::size_t>(n) - subito);
                scritto = subito > 0;
            } else {
                trattenuto.append(b, static_cast<std::size_t>(n));
                scrivi(trattenuto.data(), trattenuto.size());
                trattenuto.clear();
            }
            primo = false;
        }
        else if (modo_ == Modo::Risposta) scrivi(risposta_.data(), risposta_.size());
        else scritto = false;
        if (scritto && suOrologio_) AttendiConsegna(slaveTenuto_);
        Fatto();
    }
}

void PariOstile::Fatto() {
    // Cleared under the mutex, so a waiter between its check and its sleep cannot miss the
    // wake-up.
    std::lock_guard<std::mutex> l(m_);
    inLavoro_ = false;
    fatto_.notify_all();
}

}  // namespace parvela::sim
