/*
 * Keeps a text and its bookkeeping in one 16-byte buffer whose last byte tells two layouts apart.
 * Copying assignments go through Assegna, which settles short over short inline and leaves the
 * rest to AssegnaLunga; appends go through Aggiungi, and Ridimensiona ends in Accorcia or
 * Aggiungi. These methods finish by recording the layout and length with InPosto or SuHeap, which
 * size() and data() then read back. A heap block belongs to one object at a time: a copy makes its
 * own, a move hands it over.
 */
#pragma once
// A text in 16 bytes instead of a std::string's 32: up to 15 bytes are held in place, a longer text
// on the heap. The graphic objects of a large project hold many such fields, nearly all short
// numbers, and their model is as large as the file it is read from: halving the fields halves the
// fresh memory an open must touch. It reads as a std::string_view, turns into a std::string where
// one is asked for, and compares, assigns and joins as a std::string does.
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace parvela::comune {

// A short text lives inside the object, so moving or destroying the object ends the views,
// pointers and iterators into it, as does a change that replaces its storage.
class alignas(8) StringaCompatta {
public:
    using value_type = char;
    using size_type = std::size_t;
    using iterator = char*;
    using const_iterator = const char*;
    static constexpr size_type npos = std::string::npos;

    // b_ starts uninitialised, so the constructors that go on to Assegna or Ridimensiona call
    // Vuota first: both read the last byte, and a stray 0x80 there would make them follow a wild
    // pointer.
    StringaCompatta() noexcept { Vuota(); }
    // Made from a std::string only when asked: `c ? compatta : std::string` is then a std::string.
    explicit StringaCompatta(std::string_view s) { Vuota(), Assegna(s.data(), s.size()); }
    explicit StringaCompatta(const std::string& s) { Vuota(), Assegna(s.data(), s.size()); }
    // Needs a NUL-terminated text, not null; a text with NULs inside must come as a view or a
    // std::string to be kept whole.
    StringaCompatta(const char* s) { Vuota(), Assegna(s, std::strlen(s)); }  // NOLINT: as std::string
    StringaCompatta(size_type n, char c) {
        Vuota();
        Ridimensiona(n, c);
    }
    // A copy's block is sized to the text: 20 bytes held in a block of 30 are copied into one of
    // 20.
    StringaCompatta(const StringaCompatta& o) { Vuota(), Assegna(o.data(), o.size()); }
    // Takes the 16 bytes as they are, whichever layout they hold. `o` must then be emptied, or
    // both destructors would free the same block.
    StringaCompatta(StringaCompatta&& o) noexcept {
        std::memcpy(b_, o.b_, sizeof b_);
        o.Vuota();
    }
    ~StringaCompatta() {
        if (SulHeap()) Libera();
    }

    StringaCompatta& operator=(const StringaCompatta& o) {
        if (this != &o) Assegna(o.data(), o.size());
        return *this;
    }
    StringaCompatta& operator=(StringaCompatta&& o) noexcept {
        // Without this test a self-move would free its own block and end up empty.
        if (this != &o) {
            if (SulHeap()) Libera();
            std::memcpy(b_, o.b_, sizeof b_);
            o.Vuota();
        }
        return *this;
    }
    StringaCompatta& operator=(std::string_view s) { return Assegna(s.data(), s.size()); }
    StringaCompatta& operator=(const std::string& s) { return Assegna(s.data(), s.size()); }
    StringaCompatta& operator=(const char* s) { return Assegna(s, std::strlen(s)); }
    StringaCompatta& operator=(char c) { return Assegna(&c, 1); }
    StringaCompatta& assign(std::string_view s) { return Assegna(s.data(), s.size()); }
    StringaCompatta& assign(size_type n, char c) {
        clear();
        Ridimensiona(n, c);
        return *this;
    }

    operator std::string_view() const noexcept { return {data(), size()}; }  // NOLINT
    operator std::string() const { return std::string(data(), size()); }     // NOLINT
    std::string str() const { return std::string(data(), size()); }
    std::string_view vista() const noexcept { return {data(), size()}; }

    const char* data() const noexcept { return SulHeap() ? Puntatore() : b_; }
    char* data() noexcept { return SulHeap() ? Puntatore() : b_; }
    const char* c_str() const noexcept { return data(); }
    // In place the last byte holds what is left of 15: a 4 there means 11 bytes.
    size_type size() const noexcept { return SulHeap() ? LunghezzaHeap() : kInterno - static_cast<unsigned char>(b_[kInterno]); }
    size_type length() const noexcept { return size(); }
    bool empty() const noexcept { return size() == 0; }
    // Unlike resize(0), this frees a heap block: Assegna passes a heap text to AssegnaLunga, whose
    // short branch brings it back in place.
    void clear() noexcept { Assegna("", 0); }

    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }
    char* begin() noexcept { return data(); }
    char* end() noexcept { return data() + size(); }
    const char& operator[](size_type i) const noexcept { return data()[i]; }
    char& operator[](size_type i) noexcept { return data()[i]; }
    const char& front() const noexcept { return data()[0]; }
    const char& back() const noexcept { return data()[size() - 1]; }
    char& front() noexcept { return data()[0]; }
    char& back() noexcept { return data()[size() - 1]; }

    StringaCompatta& append(std::string_view s) { return Aggiungi(s.data(), s.size()); }
    StringaCompatta& append(size_type n, char c) {
        Ridimensiona(size() + n, c);
        return *this;
    }
    StringaCompatta& operator+=(std::string_view s) { return Aggiungi(s.data(), s.size()); }
    StringaCompatta& operator+=(const std::string& s) { return Aggiungi(s.data(), s.size()); }
    StringaCompatta& operator+=(const char* s) { return Aggiungi(s, std::strlen(s)); }
    StringaCompatta& operator+=(char c) { return Aggiungi(&c, 1); }
    void push_back(char c) { Aggiungi(&c, 1); }
    // Needs a non-empty text, since size() - 1 wraps round at 0.
    void pop_back() noexcept { Accorcia(size() - 1); }
    void resize(size_type n, char c = '\0') {
        if (n <= size()) Accorcia(n);
        else Ridimensiona(n, c);
    }

    // As std::string's, out_of_range included.
    std::string substr(size_type pos = 0, size_type n = npos) const { return std::string(vista().substr(pos, n)); }
    size_type find(std::string_view s, size_type pos = 0) const noexcept { return vista().find(s, pos); }
    size_type find(char c, size_type pos = 0) const noexcept { return vista().find(c, pos); }
    size_type rfind(std::string_view s, size_type pos = npos) const noexcept { return vista().rfind(s, pos); }
    size_type rfind(char c, size_type pos = npos) const noexcept { return vista().rfind(c, pos); }
    size_type find_first_of(std::string_view s, size_type pos = 0) const noexcept { return vista().find_first_of(s, pos); }
    size_type find_first_not_of(std::string_view s, size_type pos = 0) const noexcept {
        return vista().find_first_not_of(s, pos);
    }
    size_type find_last_of(std::string_view s, size_type pos = npos) const noexcept { return vista().find_last_of(s, pos); }
    size_type find_last_not_of(std::string_view s, size_type pos = npos) const noexcept {
        return vista().find_last_not_of(s, pos);
    }
    bool starts_with(std::string_view s) const noexcept { return vista().starts_with(s); }
    bool ends_with(std::string_view s) const noexcept { return vista().ends_with(s); }
    int compare(std::string_view s) const noexcept { return vista().compare(s); }

    // Compares the texts and not b_: equal texts may be stored differently, one in place and the
    // other in a block it was shortened in.
    friend bool operator==(const StringaCompatta& a, const StringaCompatta& b) noexcept {
        const size_type n = a.size();
        return n == b.size() && std::memcmp(a.data(), b.data(), n) == 0;
    }
    friend bool operator==(const StringaCompatta& a, std::string_view b) noexcept { return a.vista() == b; }
    friend bool operator==(const StringaCompatta& a, const std::string& b) noexcept { return a.vista() == b; }
    friend bool operator==(const StringaCompatta& a, const char* b) noexcept { return a.vista() == b; }
    friend std::strong_ordering operator<=>(const StringaCompatta& a, const StringaCompatta& b) noexcept {
        return a.vista() <=> b.vista();
    }
    friend std::strong_ordering operator<=>(const StringaCompatta& a, std::string_view b) noexcept { return a.vista() <=> b; }
    friend std::strong_ordering operator<=>(const StringaCompatta& a, const std::string& b) noexcept {
        return a.vista() <=> std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const StringaCompatta& a, const char* b) noexcept {
        return a.vista() <=> std::string_view(b);
    }

    friend std::string operator+(const StringaCompatta& a, std::string_view b) { return Unisci(a.vista(), b); }
    friend std::string operator+(std::string_view a, const StringaCompatta& b) { return Unisci(a, b.vista()); }
    friend std::string operator+(const StringaCompatta& a, const StringaCompatta& b) { return Unisci(a.vista(), b.vista()); }
    friend std::string operator+(const StringaCompatta& a, const std::string& b) { return Unisci(a.vista(), b); }
    friend std::string operator+(const std::string& a, const StringaCompatta& b) { return Unisci(a, b.vista()); }
    // Appends into the temporary's own buffer, so a chain of joins can go on growing one string;
    // the result is returned by value and does not refer to `a`.
    friend std::string operator+(std::string&& a, const StringaCompatta& b) { return std::move(a.append(b.vista())); }
    friend std::string operator+(const StringaCompatta& a, const char* b) { return Unisci(a.vista(), b); }
    friend std::string operator+(const char* a, const StringaCompatta& b) { return Unisci(a, b.vista()); }
    friend std::string operator+(const StringaCompatta& a, char b) { return Unisci(a.vista(), std::string_view(&b, 1)); }
    friend std::string operator+(char a, const StringaCompatta& b) { return Unisci(std::string_view(&a, 1), b.vista()); }

    // Any stream that writes a std::string_view.
    template <class Flusso>
    friend decltype(auto) operator<<(Flusso& o, const StringaCompatta& s) {
        return o << s.vista();
    }

private:
    // On a little-endian machine the top byte of the 64-bit word at b_ + 8 is b_[15], the same
    // byte in which an in-place text keeps its count.
    static_assert(std::endian::native == std::endian::little, "the last byte of the size word is the mark");
    static constexpr size_type kInterno = 15;
    // In-place texts leave 0 to 15 in the last byte, so this value cannot be mistaken for a count.
    static constexpr unsigned char kMarcaHeap = 0x80;
    // In place: the text, its NUL, and in the last byte 15 minus its length (0 for 15 bytes, which is
    // then also the NUL). On the heap: the pointer, then the length in the low 56 bits of the second
    // word and the mark in its last byte. The heap block starts with its capacity.
    char b_[16];

    bool SulHeap() const noexcept { return static_cast<unsigned char>(b_[kInterno]) == kMarcaHeap; }
    // Meaningful only when SulHeap(); it points at the text, just past the capacity word.
    char* Puntatore() const noexcept {
        char* p;
        std::memcpy(&p, b_, sizeof p);
        return p;
    }
    size_type LunghezzaHeap() const noexcept {
        std::uint64_t n;
        std::memcpy(&n, b_ + 8, sizeof n);
        // Drops the mark: a length of 20 is stored as 0x8000000000000014 and reads back as 20.
        return static_cast<size_type>(n & ((std::uint64_t{1} << 56) - 1));
    }
    size_type Capacita() const noexcept {
        size_type c;
        std::memcpy(&c, Puntatore() - sizeof c, sizeof c);
        return c;
    }
    // Frees nothing: a heap block must already have been freed or passed on.
    void Vuota() noexcept {
        b_[0] = '\0';
        b_[kInterno] = static_cast<char>(kInterno);
    }
    // Needs n of at most 15. For n = 3 the NUL goes to b_[3] and 12 to the last byte; for n = 15
    // both writes fall on b_[15] and leave 0 there.
    void InPosto(size_type n) noexcept {
        b_[n < kInterno ? n : kInterno] = '\0';
        b_[kInterno] = static_cast<char>(kInterno - n);
    }
    // Takes over `p`, which must come from Alloca so that Capacita and Libera find the start of
    // the block. It does not free a block held before, and n must stay below 2^56 to keep clear of
    // the mark.
    void SuHeap(char* p, size_type n) noexcept {
        std::memcpy(b_, &p, sizeof p);
        const std::uint64_t x = static_cast<std::uint64_t>(n) | (std::uint64_t{kMarcaHeap} << 56);
        std::memcpy(b_ + 8, &x, sizeof x);
    }
    void LunghezzaSuHeap(size_type n) noexcept { SuHeap(Puntatore(), n); }
    static char* Alloca(size_type capacita);
    void Libera() noexcept;
    StringaCompatta& Assegna(const char* p, size_type n) {
        // The common case, a short text over a short one, stays inline.
        if (n <= kInterno && !SulHeap()) {
            // `p` may point into b_, as when a text is assigned a part of itself, hence memmove.
            // InPosto comes after, because its NUL could fall on bytes still to be copied.
            std::memmove(b_, p, n);
            InPosto(n);
            return *this;
        }
        return AssegnaLunga(p, n);
    }
    StringaCompatta& AssegnaLunga(const char* p, size_type n);
    StringaCompatta& Aggiungi(const char* p, size_type n);
    void Accorcia(size_type n) noexcept;
    void Ridimensiona(size_type n, char c);
    static std::string Unisci(std::string_view a, std::string_view b) {
        std::string r;
        r.reserve(a.size() + b.size());
        r.append(a).append(b);
        return r;
    }
};

// Defined in the header: a source file of its own would shift the library's unity batches.
inline char* StringaCompatta::Alloca(size_type capacita) {
    // `capacita` leaves out the NUL: with an 8-byte size_type, 30 takes 8 + 30 + 1 = 39 bytes. The
    // caller gets the address after the capacity word.
    char* blocco = new char[sizeof(size_type) + capacita + 1];
    std::memcpy(blocco, &capacita, sizeof capacita);
    return blocco + sizeof(size_type);
}

inline void StringaCompatta::Libera() noexcept {
    // delete[] must get the address new[] returned, which is that of the capacity word and not of
    // the text.
    delete[] (Puntatore() - sizeof(size_type));
    Vuota();
}

inline StringaCompatta& StringaCompatta::AssegnaLunga(const char* p, size_type n) {
    // `p` may point into this text itself.
    if (n <= kInterno) {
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
        // Alloca may throw, so it comes first, while the old text is still whole; Libera waits
        // until the source, perhaps in the old block, has been copied.
        char* q = Alloca(n);
        std::memcpy(q, p, n);
        q[n] = '\0';
        if (SulHeap()) Libera();
        SuHeap(q, n);
    }
    return *this;
}

inline StringaCompatta& StringaCompatta::Aggiungi(const char* p, size_type n) {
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
        // One byte added to 15 in place asks for max(16, 30) = 30; one added to a full block of 30
        // asks for max(31, 45) = 45.
        char* q = Alloca(capacita);
        std::memcpy(q, data(), vecchia);
        std::memcpy(q + vecchia, p, n);  // `p` may lie in the old text, still held
        q[nuova] = '\0';
        if (SulHeap()) Libera();
        SuHeap(q, nuova);
    }
    return *this;
}

// Needs n no greater than size(). Only the NUL and the length change, so a heap text keeps its
// capacity for later appends.
inline void StringaCompatta::Accorcia(size_type n) noexcept {
    if (SulHeap()) {
        Puntatore()[n] = '\0';
        LunghezzaSuHeap(n);
    } else {
        InPosto(n);
    }
}

inline void StringaCompatta::Ridimensiona(size_type n, char c) {
    const size_type vecchia = size();
    if (n <= vecchia) return Accorcia(n);
    const size_type piu = n - vecchia;
    // Growing from 4 to 10 fills 6 bytes of `t` and appends them; up to 15 added characters need
    // no temporary on the heap.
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

}  // namespace parvela::comune
