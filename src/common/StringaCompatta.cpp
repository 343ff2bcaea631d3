/*
 * Does the work for a text that outgrows its 16 bytes or already has a heap block: allocating,
 * replacing, appending, shortening and filling. A change rewrites the storage in use where the
 * text fits and builds a new block where it does not. The source is copied before an old block is
 * freed, because it may lie inside that block.
 */
#include "common/StringaCompatta.h"

#include <algorithm>
#include <memory>
#include <ostream>

namespace parvela::comune {

char* StringaCompatta::Alloca(size_type capacita) {
    char* blocco = new char[sizeof(size_type) + capacita + 1];
    std::memcpy(blocco, &capacita, sizeof capacita);
    return blocco + sizeof(size_type);
}

void StringaCompatta::Libera() noexcept {
    delete[] (Puntatore() - sizeof(size_type));
    Vuota();
}

StringaCompatta& StringaCompatta::AssegnaLunga(const char* p, size_type n) {
    // `p` may point into this text itself.
    if (n <= kInterno) {
        // Ten bytes taken from a 40-byte heap text wait in `t`, since Libera frees the block they
        // come from.
        char t[kInterno];
        std::memcpy(t, p, n);
        if (SulHeap()) Libera();
        std::memcpy(b_, t, n);
        InPosto(n);
    } else if (SulHeap() && Capacita() >= n) {
        char* q = Puntatore();
        std::memmove(q, p, n);
        q[n] = '\0';
        LunghezzaSuHeap(n);
    } else {
        char* q = Alloca(n);
        std::memcpy(q, p, n);
        q[n] = '\0';
        if (SulHeap()) Libera();
        SuHeap(q, n);
    }
    return *this;
}

StringaCompatta& StringaCompatta::Aggiungi(const char* p, size_type n) {
    const size_type vecchia = size();
    const size_type nuova = vecchia + n;
    if (!SulHeap() && nuova <= kInterno) {
        std::memmove(b_ + vecchia, p, n);
        InPosto(nuova);
    } else if (SulHeap() && Capacita() >= nuova) {
        char* q = Puntatore();
        std::memmove(q + vecchia, p, n);
        q[nuova] = '\0';
        LunghezzaSuHeap(nuova);
    } else {
        // Grown by half again at least, so that appending in a loop stays linear.
        const size_type capacita = std::max(nuova, SulHeap() ? Capacita() + Capacita() / 2 : 2 * kInterno);
        // Allocated before anything is changed, so a failed new leaves the old text whole.
        char* q = Alloca(capacita);
        std::memcpy(q, data(), vecchia);
        std::memcpy(q + vecchia, p, n);  // `p` may lie in the old text, still held
        q[nuova] = '\0';
        if (SulHeap()) Libera();
        SuHeap(q, nuova);
    }
    return *this;
}

// A heap text keeps its block even when it would now fit in place, so the mark, not the length,
// tells where a text lives.
void StringaCompatta::Accorcia(size_type n) noexcept {
    if (SulHeap()) {
        Puntatore()[n] = '\0';
        LunghezzaSuHeap(n);
    } else {
        InPosto(n);
    }
}

void StringaCompatta::Ridimensiona(size_type n, char c) {
    const size_type vecchia = size();
    if (n <= vecchia) return Accorcia(n);
    const size_type piu = n - vecchia;
    if (piu <= kInterno) {
        char t[kInterno];
        std::fill_n(t, piu, c);
        Aggiungi(t, piu);
        return;
    }
    std::unique_ptr<char[]> t(new char[piu]);
    std::fill_n(t.get(), piu, c);
    Aggiungi(t.get(), piu);
}

std::ostream& operator<<(std::ostream& o, const StringaCompatta& s) { return o << s.vista(); }

}  // namespace parvela::comune
