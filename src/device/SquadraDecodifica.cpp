// The decoder's team of threads: the steps it shares out, and each thread's heap grown ahead.
#include "device/Decodificatore.h"
#include "platform/CrescitaMemoria.h"
#include "platform/Processori.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <functional>
#include <thread>

namespace parvela::device::decodifica {
namespace interno {

namespace {

// A step is shared when it touches at least this much memory.
constexpr std::size_t kPassoGrande = std::size_t(1) << 20;
// Most of a shared step is the kernel's first touch of fresh memory: past four threads the decode
// ends no sooner, and each further thread adds its own start and its share of the waits.
constexpr unsigned kFiliMassimi = 4;

// A thread's own heap grows by what each allocation lacks, one system call each, and each such call
// holds up the page faults of every other thread of the program: the heap is grown ahead, in one
// step, by what the step's work touches (the estimate is rough). What is grown and not
// yet written costs no memory, and what is grown once stays ready for the next steps.
#ifdef __GLIBC__
// Under the largest size the allocator's threshold for blocks of their own follows.
constexpr std::size_t kBloccoMassimo = std::size_t(30) << 20;
#endif

// The threshold is raised to the largest size once, on the thread that starts the others, before
// they run; set, not left to the allocator, which stops moving it once a large project was read.
void SogliaMassima() {
#ifdef __GLIBC__
    static const bool alzata = [] {
        platform::BlocchiDalHeap(kBloccoMassimo);
        return true;
    }();
    (void)alzata;
#endif
}

void CresceHeapFilo(std::size_t byte) {
#ifdef __GLIBC__
    const std::size_t totale = std::min(byte, kBloccoMassimo);
    // A block this large first gets a mapping of its own; once it is freed, the allocator takes
    // blocks of that size from the heap, so the same request again grows the thread's heap by all
    // of it at once, and the heap is left grown when it is freed (the allocator trims a heap only
    // past twice that threshold).
    for (int i = 0; i < 2; ++i) {
        void* volatile p = std::malloc(totale);  // volatile: the pair is not optimised away
        std::free(p);
    }
#else
    (void)byte;
#endif
}

}  // namespace

struct Squadra::Passo {
    const std::function<void(std::size_t)>* f = nullptr;
    std::size_t n = 0;
    // What each thread's heap grows ahead by: the whole step, since one thread may take most of its
    // items while the others wait for a processor.
    std::size_t quota = 0;
    std::atomic<std::size_t> prossima{0};
    std::atomic<unsigned> attivi{0};
    std::atomic<bool> fermo{false};
    bool condiviso = false;     // given to the threads, not left to the caller alone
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
bool Squadra::Lavora(Stato& s, Passo& p, bool aiuto, bool uno) {
    ++p.attivi;
    bool fatto = false;
    try {
        if (aiuto && p.quota > 0 && !p.fermo && p.prossima < p.n) CresceHeapFilo(p.quota);
        for (std::size_t i; !p.fermo && (i = p.prossima++) < p.n;) {
            fatto = true;
            (*p.f)(i);
            if (uno) break;
        }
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
    return fatto;
}

void Squadra::Avvia(std::size_t byte, unsigned fili) {
    if (unFilo_ || esaurita_ || byte < kPassoGrande) return;
    if (!stato_) stato_ = std::make_shared<Stato>();
    fili = std::min(fili, std::clamp(unsigned(platform::Processori()), 1u, kFiliMassimi));
    if (aiuti_ + 1 < fili) SogliaMassima();
    // A thread started now takes part in the step under way.
    while (aiuti_ + 1 < fili) {
        try {
            std::thread([s = stato_] { Aiuta(s); }).detach();
            ++aiuti_;
        } catch (const std::system_error&) {
            esaurita_ = true;  // no more threads: the ones running and this one do the work
            break;
        }
    }
}

void Squadra::Inizia(std::size_t n, std::size_t byte, const std::function<void(std::size_t)>& f, unsigned fili) {
    if (n > 1) Avvia(byte, fili);
    corrente_ = std::make_shared<Passo>();
    corrente_->f = &f;
    corrente_->n = n;
    if (unFilo_ || aiuti_ == 0 || byte < kPassoGrande || n < 2) return;  // Finisci does it all on this thread
    corrente_->condiviso = true;
    corrente_->quota = byte;
    {
        const std::lock_guard<std::mutex> g(stato_->m);
        stato_->passo = corrente_;
    }
    stato_->inizio.notify_all();
    // This thread's heap too, while the others start.
    CresceHeapFilo(corrente_->quota);
}

bool Squadra::Accanto(std::size_t n, std::size_t byte, const std::function<void(std::size_t)>& f) {
    corrente_ = std::make_shared<Passo>();
    corrente_->f = &f;
    corrente_->n = n;
    if (aiuti_ == 0 || n == 0) return false;
    corrente_->condiviso = true;
    corrente_->quota = byte;
    {
        const std::lock_guard<std::mutex> g(stato_->m);
        stato_->passo = corrente_;
    }
    stato_->inizio.notify_all();
    return true;
}

void Squadra::Attendi(Stato& s, Passo& p) {
    std::unique_lock<std::mutex> g(s.m);
    s.fine.wait(g, [&] { return p.attivi == 0 && (p.fermo || p.prossima >= p.n); });
}

void Squadra::Finisci() {
    const std::shared_ptr<Passo> p = std::move(corrente_);
    if (!p->condiviso) {
        for (std::size_t i = 0; i < p->n; ++i) {
            (*p->f)(i);
            Consiglia();
        }
        return;
    }
    Lavora(*stato_, *p, false);
    Attendi(*stato_, *p);
    if (p->errore) std::rethrow_exception(p->errore);
}

bool Squadra::Sola() const { return unFilo_ || (aiuti_ == 0 && (esaurita_ || platform::Processori() <= 1)); }

bool Squadra::Condiviso() const { return corrente_ && corrente_->condiviso; }

bool Squadra::Prendi() { return Condiviso() && Lavora(*stato_, *corrente_, false, true); }

void Squadra::Abbandona() noexcept {
    const std::shared_ptr<Passo> p = std::move(corrente_);
    if (!p || !p->condiviso) return;
    p->fermo = true;
    Attendi(*stato_, *p);
}

void Squadra::operator()(std::size_t n, std::size_t byte, const std::function<void(std::size_t)>& f) {
    Inizia(n, byte, f);
    Finisci();
}

}  // namespace interno

}  // namespace parvela::device::decodifica
