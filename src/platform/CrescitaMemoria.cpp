#include "platform/CrescitaMemoria.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <mutex>

namespace parvela::platform {

namespace {

// The allocator's own default top pad, put back when the last one ends.
constexpr int kPassoNormale = 128 * 1024;
std::mutex guardia;
int attive = 0;

std::uintptr_t FineHeap() { return reinterpret_cast<std::uintptr_t>(::sbrk(0)); }

std::uintptr_t Pagina(std::uintptr_t a) {
    const auto p = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    return (a + p - 1) / p * p;
}

}  // namespace

CrescitaGrande::CrescitaGrande(std::size_t passo) {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    std::lock_guard<std::mutex> g(guardia);
    // Setting the top pad also keeps the allocator's mmap threshold where it is from now on, instead
    // of raising it by itself: the heap holds the same, only large blocks keep coming from mmap.
    if (passo > static_cast<std::size_t>(kPassoNormale) &&
        ::mallopt(M_TOP_PAD, static_cast<int>(passo > (1u << 30) ? (1u << 30) : passo)) == 1) {
        ++attive;
        attiva_ = true;
        fine_ = Pagina(FineHeap());
    }
#else
    (void)passo;
#endif
}

CrescitaGrande::~CrescitaGrande() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (!attiva_) return;
    std::lock_guard<std::mutex> g(guardia);
    if (--attive == 0) ::mallopt(M_TOP_PAD, kPassoNormale);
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
    // Only a hint: without huge pages the call fails and nothing changes.
    ::madvise(reinterpret_cast<void*>(fine_), fine - fine_, MADV_HUGEPAGE);
    fine_ = Pagina(fine);
#endif
}

}  // namespace parvela::platform
