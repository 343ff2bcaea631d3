// The threads that share the large steps of one decoding.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <system_error>
#include <thread>

#include "device/Decodificatore.h"

namespace parvela::decodifica::interno {

namespace {

// A step is shared when it touches at least this much memory.
constexpr std::size_t kPassoGrande = std::size_t(1) << 20;
constexpr unsigned kFiliMassimi = 8;

// A thread's own heap grows by what each allocation lacks, one system call each, and each such call
// holds up the page faults of every other thread of the program: the heap is grown ahead, in large
// steps, by more than the thread is about to build (the estimate is rough). What is grown and not
// yet written costs no memory, and what is grown once stays ready for the next steps.
void CresceHeapFilo(std::size_t byte) {
#ifdef __GLIBC__
    // Under the allocator's smallest threshold for blocks of their own, so they come from the heap.
    constexpr std::size_t kPezzo = 120000;
    constexpr std::size_t kMassimo = std::size_t(32) << 20;  // half of such a heap
    const std::size_t totale = std::min(2 * byte, kMassimo);
    std::vector<void*> pezzi;
    pezzi.reserve(totale / kPezzo + 1);
    for (std::size_t b = 0; b < totale; b += kPezzo)
        if (void* p = std::malloc(kPezzo)) pezzi.push_back(p);
    // In order, so that they join one another and then the heap's free end, which is left grown.
    for (void* p : pezzi) std::free(p);
#else
    (void)byte;
#endif
}

}  // namespace

struct Squadra::Passo {
    const std::function<void(std::size_t)>* f = nullptr;
    std::size_t n = 0;
    std::size_t quota = 0;  // what each thread's heap grows ahead by
    std::atomic<std::size_t> prossima{0};
    std::atomic<unsigned> attivi{0};
    std::atomic<bool> fermo{false};
    std::exception_ptr errore;  // under the squad's mutex
};

struct Squadra::Stato {
    std::mutex m;
    std::condition_variable inizio, fine;
    std::shared_ptr<Passo> passo;  // the last step given: a helper that wakes late finds it taken
    bool chiusa = false;
};

Squadra::~Squadra() {
    if (!stato_) return;
    {
        const std::lock_guard<std::mutex> g(stato_->m);
        stato_->chiusa = true;
    }
    stato_->inizio.notify_all();
}

void Squadra::Aiuta(const std::shared_ptr<Stato>& s) {
    std::shared_ptr<Passo> visto;
    for (;;) {
        std::shared_ptr<Passo> p;
        {
            std::unique_lock<std::mutex> g(s->m);
            s->inizio.wait(g, [&] { return s->chiusa || s->passo != visto; });
            if (s->chiusa) return;
            p = visto = s->passo;
        }
        Lavora(*s, *p, true);
    }
}

// A thread counts itself in before it takes an item, so that the step ends only once every item taken
// is done; one that comes after the step ended finds no item left, or the step stopped.
void Squadra::Lavora(Stato& s, Passo& p, bool aiuto) {
    ++p.attivi;
    if (aiuto && !p.fermo && p.prossima < p.n) CresceHeapFilo(p.quota);
    try {
        for (std::size_t i; !p.fermo && (i = p.prossima++) < p.n;) (*p.f)(i);
    } catch (...) {
        // Nothing may leave a thread: the first failure is raised again by the caller.
        const std::lock_guard<std::mutex> g(s.m);
        if (!p.errore) p.errore = std::current_exception();
        p.fermo = true;
    }
    if (--p.attivi == 0) {
        const std::lock_guard<std::mutex> g(s.m);
        s.fine.notify_all();
    }
}

void Squadra::Avvia(std::size_t byte) {
    if (unFilo_ || avviata_ || byte < kPassoGrande) return;
    avviata_ = true;
    stato_ = std::make_shared<Stato>();
    const unsigned fili = std::clamp(std::thread::hardware_concurrency(), 1u, kFiliMassimi);
    for (unsigned i = 1; i < fili; ++i) {
        try {
            std::thread([s = stato_] { Aiuta(s); }).detach();
            ++aiuti_;
        } catch (const std::system_error&) {
            break;  // no more threads: the ones running and this one do the work
        }
    }
}

void Squadra::operator()(std::size_t n, std::size_t byte, const std::function<void(std::size_t)>& f) {
    if (n > 1) Avvia(byte);
    if (aiuti_ == 0 || byte < kPassoGrande || n < 2) {
        for (std::size_t i = 0; i < n; ++i) f(i);
        return;
    }
    auto p = std::make_shared<Passo>();
    p->f = &f;
    p->n = n;
    p->quota = byte / (aiuti_ + 1);
    {
        const std::lock_guard<std::mutex> g(stato_->m);
        stato_->passo = p;
    }
    stato_->inizio.notify_all();
    Lavora(*stato_, *p, false);
    {
        std::unique_lock<std::mutex> g(stato_->m);
        stato_->fine.wait(g, [&] { return p->attivi == 0 && (p->fermo || p->prossima >= p->n); });
    }
    if (p->errore) std::rethrow_exception(p->errore);
}

}  // namespace parvela::decodifica::interno
