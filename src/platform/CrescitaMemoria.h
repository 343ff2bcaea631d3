#pragma once
// Building a large model from a file touches tens of megabytes of fresh heap, and on a virtual machine
// every first touch of a 4 KB page is dear. While a CrescitaGrande lives, the heap grows in large steps
// and what it grew by is offered huge pages (where the system gives them on request), so the model
// costs one fault per 2 MB. It changes where memory comes from, never what is stored in it.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace parvela::platform {

class CrescitaGrande {
public:
    // `passo`: the heap grows by at least this much each time it must grow. `popola`: the start of
    // each step that shares its 2 MB block with memory already in use (no huge page can cover it) is
    // put in place at once, in one call instead of a fault per 4 KB page: for work that goes on to
    // use what the heap grew by. `inSfondo`: the rest of each step is put in place by a thread of its
    // own while this one goes on, so that the system clears the fresh memory on another core (it
    // stops when this object ends; what it did not reach comes at its first touch as before). A
    // virtual machine's host may have taken back the free 2 MB blocks, and such a huge page comes
    // several times slower than small pages: after the first, the rest comes in small pages.
    explicit CrescitaGrande(std::size_t passo, bool popola = false, bool inSfondo = false);
    ~CrescitaGrande();
    CrescitaGrande(const CrescitaGrande&) = delete;
    CrescitaGrande& operator=(const CrescitaGrande&) = delete;

    // Offers huge pages to what the heap grew by since the last call. Cheap: call it often.
    void Consiglia();
    // Lets another thread with nothing else to do put in place the next 2 MB that the thread of its
    // own has not reached yet; false when none is waiting.
    bool Aiuta();

    // Whether what this thread allocates now comes in huge pages: the heap grows in steps, this is the
    // thread whose allocations come from that heap, the system gives huge pages on request, and none
    // had come slowly as of the last call to Consiglia. Then fresh memory is cheap to touch, and
    // spreading its first touch over threads no longer pays.
    bool PagineGrandi() const { return grandi_; }

private:
    struct Sfondo;
    std::unique_ptr<Sfondo> sfondo_;
    std::uintptr_t fine_ = 0;  // end of the heap already offered
    bool attiva_ = false;
    bool grandi_ = false;
    bool popola_ = false;
};

// While a CrescitaPopolata lives, the heap grows by at least `passo` each time it must grow, and what
// it grew by is put in place at once, in one call instead of a fault per 4 KB page: for a model built
// on this thread that goes on to use what the heap grows by. On a virtual machine a first touch is
// dear; huge pages, though fewer faults, were slower still and at times several times so, their fresh
// 2 MB first cleared. (Put in place by another thread beside the one that builds, it cost more
// processor time than the waiting it saved.) It changes where memory comes from, never what is
// stored in it.
class CrescitaPopolata {
public:
    explicit CrescitaPopolata(std::size_t passo);
    ~CrescitaPopolata();
    CrescitaPopolata(const CrescitaPopolata&) = delete;
    CrescitaPopolata& operator=(const CrescitaPopolata&) = delete;

    // Whether the heap this thread allocates from grows so, and the system puts memory in place on
    // request.
    bool Attiva() const { return attiva_; }
    // Puts in place what the heap grew by since the last call. Cheap: call it often.
    void Consiglia();

private:
    std::uintptr_t fine_ = 0;  // end of the heap already put in place
    bool attiva_ = false;
};

// Puts in place, in one call instead of a fault per 4 KB page, the whole pages of fresh memory from
// `inizio` for `byte` bytes that are about to be written anyway. Only a hint: where the system
// cannot, the pages come at their first touch as before.
void PopolaPerScrittura(void* inizio, std::size_t byte);

// From now on blocks up to `byte` come from the heap instead of mappings of their own, and a heap is
// trimmed only past twice that: what the allocator does by itself once such a block is freed, until a
// top pad is set (a CrescitaGrande or CrescitaPopolata), after which it no longer moves them itself.
// For threads whose heaps grow ahead by large blocks: undoing a mapping while other threads of the
// program run interrupts every core they run on.
void BlocchiDalHeap(std::size_t byte);

}  // namespace parvela::platform
