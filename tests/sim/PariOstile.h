#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace parvela::sim {

class OrologioLontano;

// A far end on a pty that is no terminal. Whatever the editor sends, nothing it gets back may count
// as an answer: an adapter that ties TX to RX (Eco), a line full of noise (Chiacchiera), a peer
// that answers every burst with the same bytes, by default one NAK (Risposta: a NAK storm), or a
// line that never keeps quiet, sending those bytes over and over whatever it is sent (Flusso: a
// line held in break reads as NULs).
class PariOstile {
public:
    enum class Modo { Eco, Chiacchiera, Risposta, Flusso };

    explicit PariOstile(Modo modo, std::string risposta = std::string(1, '\x15'), unsigned seme = 1);
    ~PariOstile();
    PariOstile(const PariOstile&) = delete;
    PariOstile& operator=(const PariOstile&) = delete;

    const std::string& percorso() const { return percorso_; }
    std::string ricevuto() const;
    std::size_t inviati() const { return inviati_; }
    // An echo that comes late: the first burst's comes back only with the next burst's own, back to
    // back (a slow adapter's buffer), however late either comes. `daByte`: its first bytes come back
    // at once, only the rest late (an echo cut by the wait's end).
    void TrattieniPrimoEco(std::size_t daByte = 0) {
        trattieniDa_ = daByte;
        trattieni_ = true;
    }
    // From now on the editor's clock stands still while this far end has a burst in hand (not read,
    // or its answer not yet on the editor's side), and runs `velocita` times real time otherwise.
    void FermaTempoSulLavoro(double velocita);

private:
    void ciclo();
    void scrivi(const char* d, std::size_t n);
    void Fatto();  // the burst in hand handled, the clock's wait told

    Modo modo_;
    std::string risposta_;
    unsigned seme_;
    int master_ = -1, slaveTenuto_ = -1;
    std::string percorso_;
    mutable std::mutex m_;
    std::string ricevuto_;
    std::atomic<std::size_t> inviati_{0};
    std::atomic<bool> fine_{false};
    std::atomic<bool> trattieni_{false};
    std::atomic<std::size_t> trattieniDa_{0};
    std::atomic<bool> inLavoro_{false};
    std::condition_variable fatto_;
    std::unique_ptr<OrologioLontano> orologio_;
    std::atomic<bool> suOrologio_{false};
    std::thread filo_;
};

}  // namespace parvela::sim
