#include "platform/CrescitaMemoria.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace parvela::platform {

namespace {

// The allocator's own default top pad, put back when the last one ends.
constexpr int kPassoNormale = 128 * 1024;
constexpr std::uintptr_t kBlocco = 2u << 20;  // a huge page
#ifdef MADV_POPULATE_WRITE
constexpr int kPopolaScrittura = MADV_POPULATE_WRITE;
#else
constexpr int kPopolaScrittura = 23;  // older headers: kernels before 5.14 refuse it, and nothing changes
#endif
std::mutex guardia;
int attive = 0;

std::uintptr_t FineHeap() { return reinterpret_cast<std::uintptr_t>(::sbrk(0)); }

std::uintptr_t Pagina(std::uintptr_t a) {
    const auto p = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    return (a + p - 1) / p * p;
}

// Huge pages are given to a region that asks for them unless the system turned them off ("[never]").
bool PagineGrandiSuRichiesta() {
    static const bool si = [] {
        const int fd = ::open("/sys/kernel/mm/transparent_hugepage/enabled", O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return false;
        char testo[128] = {};
        const ssize_t n = ::read(fd, testo, sizeof testo - 1);
        ::close(fd);
        return n > 0 && (std::strstr(testo, "[always]") != nullptr || std::strstr(testo, "[madvise]") != nullptr);
    }();
    return si;
}

int Limitato(std::size_t passo) { return static_cast<int>(passo > (1u << 30) ? (1u << 30) : passo); }

#if defined(__GLIBC__)
// From now on the heap grows by at least `passo` each time it must grow, until the last of those
// that asked ends. Setting the top pad also keeps the allocator's mmap threshold where it is from now
// on, instead of raising it by itself: the heap holds the same, only large blocks keep coming from mmap.
bool InizioPassi(std::size_t passo) {
    std::lock_guard<std::mutex> g(guardia);
    if (passo <= static_cast<std::size_t>(kPassoNormale) || ::mallopt(M_TOP_PAD, Limitato(passo)) != 1) return false;
    ++attive;
    return true;
}

void FinePassi() {
    std::lock_guard<std::mutex> g(guardia);
    if (--attive == 0) ::mallopt(M_TOP_PAD, kPassoNormale);
}
#endif

}  // namespace

// A whole huge page put in place slower than this came from memory the system had handed back to
// the machine under it (a virtual machine's host takes back free 2 MB blocks): small pages, put in
// place at about 2 GB/s however long memory lay free, then cost less.
constexpr auto kBloccoLento = std::chrono::microseconds(1000);

// Puts the ranges handed to it in place, 2 MB at a time, until told to stop.
struct CrescitaGrande::Sfondo {
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> lavori;
    bool basta = false;
    // Set at the first slow huge page: what is put in place from then on comes in small pages.
    std::atomic<bool> piccole{false};
    std::thread filo;

    Sfondo() : filo([this] { Lavora(); }) {}
    ~Sfondo() {
        {
            std::lock_guard<std::mutex> g(m);
            basta = true;
        }
        cv.notify_one();
        filo.join();
    }
    void Aggiungi(std::uintptr_t da, std::uintptr_t a) {
        {
            std::lock_guard<std::mutex> g(m);
            lavori.emplace_back(da, a);
        }
        cv.notify_one();
    }
    void Lavora() {
        std::unique_lock<std::mutex> g(m);
        for (;;) {
            cv.wait(g, [&] { return basta || !lavori.empty(); });
            if (basta) return;
            UnBlocco(g);
        }
    }
    // Puts the next 2 MB in place, the lock released meanwhile; false when there is none. From the
    // start, as the heap is used: the threads that do this soon run ahead of the one that
    // allocates, which then finds its pages in place.
    bool UnBlocco(std::unique_lock<std::mutex>& g) {
        if (basta || lavori.empty()) return false;
        auto& [da, a] = lavori.front();
        const std::uintptr_t inizio = da, fino = std::min(a, (da / kBlocco + 1) * kBlocco);
        da = fino;
        if (da >= a) lavori.erase(lavori.begin());
        g.unlock();
        void* const p = reinterpret_cast<void*>(inizio);
        const bool piccola = piccole.load(std::memory_order_relaxed);
        if (piccola) ::madvise(p, fino - inizio, MADV_NOHUGEPAGE);
        const auto t0 = std::chrono::steady_clock::now();
        ::madvise(p, fino - inizio, kPopolaScrittura);
        const bool lenta = !piccola && fino - inizio == kBlocco && std::chrono::steady_clock::now() - t0 > kBloccoLento;
        g.lock();
        if (lenta && !piccole.exchange(true, std::memory_order_relaxed))
            for (const auto& [x, y] : lavori) ::madvise(reinterpret_cast<void*>(x), y - x, MADV_NOHUGEPAGE);
        return true;
    }
};

bool CrescitaGrande::Aiuta() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (!sfondo_) return false;
    std::unique_lock<std::mutex> g(sfondo_->m);
    return sfondo_->UnBlocco(g);
#else
    return false;
#endif
}

CrescitaGrande::CrescitaGrande(std::size_t passo, bool popola, bool inSfondo) : popola_(popola) {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (InizioPassi(passo)) {
        attiva_ = true;
        fine_ = Pagina(FineHeap());
        // Only the main thread allocates from the heap that grows at its end; other threads have
        // heaps of their own.
        grandi_ = ::gettid() == ::getpid() && PagineGrandiSuRichiesta();
        if (grandi_ && inSfondo) sfondo_ = std::make_unique<Sfondo>();
    }
#else
    (void)passo;
    (void)inSfondo;
#endif
}

CrescitaGrande::~CrescitaGrande() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    sfondo_.reset();
    if (attiva_) FinePassi();
#endif
}

void CrescitaGrande::Consiglia() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (!attiva_) return;
    const std::uintptr_t fine = FineHeap();
    // A heap trimmed below what was offered starts again from its new end.
    if (fine <= fine_) {
        fine_ = Pagina(fine);
        return;
    }
    // Once huge pages come slower than small ones, the heap's growth is left in small pages.
    if (sfondo_ && sfondo_->piccole.load(std::memory_order_relaxed)) {
        grandi_ = false;
        sfondo_->Aggiungi(fine_, fine);
    } else if (::madvise(reinterpret_cast<void*>(fine_), fine - fine_, MADV_HUGEPAGE) != 0) {
        grandi_ = false;
    } else if (grandi_ && popola_) {
        // What lies before the first 2 MB boundary shares its block with memory already in use and
        // stays in 4 KB pages: it is put in place now in one call rather than one fault per page.
        const std::uintptr_t confine = std::min(fine, (fine_ + kBlocco - 1) / kBlocco * kBlocco);
        if (confine > fine_) ::madvise(reinterpret_cast<void*>(fine_), confine - fine_, kPopolaScrittura);
        if (sfondo_ && fine > confine) sfondo_->Aggiungi(confine, fine);
    } else if (grandi_ && sfondo_) {
        sfondo_->Aggiungi(fine_, fine);
    }
    fine_ = Pagina(fine);
#endif
}

namespace {

// Whether the system puts memory in place on request (kernels from 5.14): asked once, of a page of
// its own.
bool PopolaSuRichiesta() {
    static const bool si = [] {
        const auto pagina = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        void* p = ::mmap(nullptr, pagina, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return false;
        const bool ok = ::madvise(p, pagina, kPopolaScrittura) == 0;
        ::munmap(p, pagina);
        return ok;
    }();
    return si;
}

}  // namespace

CrescitaPopolata::CrescitaPopolata(std::size_t passo) {
#if defined(__GLIBC__)
    // Only the main thread allocates from the heap that grows at its end; other threads have heaps of
    // their own.
    if (::gettid() != ::getpid() || !PopolaSuRichiesta()) return;
    if (InizioPassi(passo)) {
        attiva_ = true;
        fine_ = Pagina(FineHeap());
#if __GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33)
        // What the heap holds free at its end is taken before it grows: put in place now, up to a
        // step, as what it grows by will be.
        const std::size_t libera = std::min(::mallinfo2().keepcost, passo);
        if (libera > 0) PopolaPerScrittura(reinterpret_cast<void*>(FineHeap() - libera), libera);
#endif
    }
#else
    (void)passo;
#endif
}

CrescitaPopolata::~CrescitaPopolata() {
#if defined(__GLIBC__)
    if (attiva_) FinePassi();
#endif
}

void CrescitaPopolata::Consiglia() {
#if defined(__GLIBC__)
    if (!attiva_) return;
    const std::uintptr_t fine = Pagina(FineHeap());
    // A heap trimmed below what was put in place starts again from its new end. Only a hint.
    if (fine > fine_) (void)::madvise(reinterpret_cast<void*>(fine_), fine - fine_, kPopolaScrittura);
    fine_ = fine;
#endif
}

void PopolaPerScrittura(void* inizio, std::size_t byte) {
    const auto pagina = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto da = reinterpret_cast<std::uintptr_t>(inizio);
    const std::uintptr_t primo = (da + pagina - 1) / pagina * pagina;
    const std::uintptr_t fine = (da + byte) / pagina * pagina;
    if (fine > primo) (void)::madvise(reinterpret_cast<void*>(primo), fine - primo, kPopolaScrittura);
}

void BlocchiDalHeap(std::size_t byte) {
#if defined(__GLIBC__)
    std::lock_guard<std::mutex> g(guardia);
    (void)::mallopt(M_MMAP_THRESHOLD, Limitato(byte));
    (void)::mallopt(M_TRIM_THRESHOLD, Limitato(2 * byte));
#else
    (void)byte;
#endif
}

}  // namespace parvela::platform
