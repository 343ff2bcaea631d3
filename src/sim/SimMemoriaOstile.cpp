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
    // In the same write as the reply before, still to go: the other end reads the two together.
    auto conLaPrecedente = [&] {
        if (uscita_.empty() || tardi != 0 || g_.silenzio) return false;
        const int64_t durata = ritmo_.DurataUs(risposta.size());
        uscita_.back().dati += risposta;
        uscita_.back().quando += durata;
        ultimaUscitaUs_ += durata;
        return true;
    };
    // The reply after a copy still to go follows it without a gap, as a terminal's line sends them.
    if (gm_.ripetuta > 0 && n == gm_.ripetuta + 1 && conLaPrecedente()) return;
    if (gm_.altroIndirizzo > 0 && gm_.altroMs > 0) {
        if (n == gm_.altroIndirizzo + 1 && gm_.altroStaccoMs > 0) {
            // Queued behind what is still to go, yet a moment apart from it: the other end reads the
            // reply before alone.
            const int64_t ora = arrivoUs_ > 0 ? arrivoUs_ : oraUs();
            tardi += int(std::max<int64_t>(0, ultimaUscitaUs_ - ora) / 1000) + 1 + gm_.altroStaccoMs;
        } else if (n == gm_.altroIndirizzo + (gm_.altroStaccoMs > 0 ? 2 : 1) && conLaPrecedente()) {
            return;
        }
    }
    if (n == gm_.altroIndirizzo) {
        // In one burst: a single write, which the other end cannot read apart.
        if (gm_.altroMs <= 0) {
            invia(altra + risposta, tardi);
            return;
        }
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
