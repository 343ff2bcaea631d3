#pragma once
// Building a large model from a file touches tens of megabytes of fresh heap, and on a virtual machine
// every first touch of a 4 KB page is dear. While a CrescitaGrande lives, the heap grows in large steps
// and what it grew by is offered huge pages (where the system gives them on request), so the model
// costs one fault per 2 MB. It changes where memory comes from, never what is stored in it.
#include <cstddef>
#include <cstdint>

namespace parvela::platform {

class CrescitaGrande {
public:
    // `passo`: the heap grows by at least this much each time it must grow.
    explicit CrescitaGrande(std::size_t passo);
    ~CrescitaGrande();
    CrescitaGrande(const CrescitaGrande&) = delete;
    CrescitaGrande& operator=(const CrescitaGrande&) = delete;

    // Offers huge pages to what the heap grew by since the last call. Cheap: call it often.
    void Consiglia();

private:
    std::uintptr_t fine_ = 0;  // end of the heap already offered
    bool attiva_ = false;
};

}  // namespace parvela::platform
