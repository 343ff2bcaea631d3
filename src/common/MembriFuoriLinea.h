#pragma once
// The copies, moves, constructors and destructors of the larger model structs are declared in their
// header and defaulted once in their .cpp: generated inline, with the sanitizers, they were most of
// the object code of every unit that copies one. Moves stay noexcept, so vectors of them move rather
// than copy. A struct built with a brace list or designated initializers keeps its implicit members
// (an aggregate may not declare a constructor).
#define PARVELA_MEMBRI_FUORI_LINEA(T) \
    T();                              \
    T(const T&);                      \
    T(T&&) noexcept;                  \
    T& operator=(const T&);           \
    T& operator=(T&&) noexcept;       \
    ~T()

// In the .cpp, in the struct's namespace.
#define PARVELA_MEMBRI_PREDEFINITI(T)        \
    T::T() = default;                        \
    T::T(const T&) = default;                \
    T::T(T&&) noexcept = default;            \
    T& T::operator=(const T&) = default;     \
    T& T::operator=(T&&) noexcept = default; \
    T::~T() = default
