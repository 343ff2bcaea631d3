// The simulated terminal's memory replies sent astray: after the next one, cut at their end mark,
// behind a reply for another word.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "sim/SimTerminale.h"

namespace parvela::sim {

// Called with the lock held, the request just counted.
void SimTerminale::inviaMemoria(const std::string& risposta, const std::string& altra, int tardi) {
    const int n = richiesteMemoria_;
    // Queued behind what is still to go, yet a moment apart from it: the other end reads the reply
    // before alone.
    if (gm_.altroIndirizzo > 0 && n == gm_.altroIndirizzo + 1 && gm_.altroStaccoMs > 0) {
        const int64_t ora = arrivoUs_ > 0 ? arrivoUs_ : oraUs();
        tardi += int(std::max<int64_t>(0, ultimaUscitaUs_ - ora) / 1000) + 1 + gm_.altroStaccoMs;
    }
    if (n == gm_.altroIndirizzo) {
        invia(altra, tardi);
        tardi += gm_.altroMs;
    }
    if (n == gm_.scambiata) {
        scambiataMemoria_ = risposta;
        return;
    }
    if (n == gm_.tagliata && !risposta.empty()) {
        const std::size_t k = gm_.tagliataDopo > 0 ? std::min(std::size_t(gm_.tagliataDopo), risposta.size() - 1) : risposta.size() - 1;
        invia(risposta.substr(0, k), tardi);
        if (gm_.tagliataMs > 0) invia(risposta.substr(k), tardi + gm_.tagliataMs);
    } else {
        invia(risposta, tardi);
    }
    if (!scambiataMemoria_.empty()) invia(std::exchange(scambiataMemoria_, std::string()), tardi + gm_.scambiataMs);
}

}  // namespace parvela::sim
