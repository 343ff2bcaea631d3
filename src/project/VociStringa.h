#pragma once
// How a page variable finds its entry in the string and bit-string lists of language 1: the page
// compilers, the text table and the list clean-up all go by this one rule.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "project/Progetto.h"

namespace parvela::progetto {

// The number an entry's name carries: from its first decimal digit to the end, "0" without digits.
// It is compared as text, so a name written with a leading zero names another variable.
std::string NumeroNomeVoce(std::string_view nomeVar);

// Whether the entry (name, port, PLC index) is the one the variable shows: the name's number is the
// variable's, the ports are equal and the PLC index reads as the variable's (halves to even; an
// empty or "None" index reads as 0, so it still finds a variable at index 0).
bool VoceDellaVariabile(const std::string& nomeVar, const std::string& com, const std::string& indPlc,
                        const Variabile& v);

// Whether the picture-list entry (name, port, PLC index) is the one an object or bit-object variable
// shows, as the page editor draws it: the name's number and the port are the variable's, and the PLC
// index is the variable's (an empty index and PLC 0 both read as "None") or "0", which serves any PLC.
bool VoceImmaginiDellaVariabile(const std::string& nomeVar, const std::string& com, const std::string& indPlc,
                                const Variabile& v);

// The maximum of a picture variable whose list holds `immagini` pictures: one value for each picture,
// counted from the minimum, so that the compile takes every picture and asks for none beyond them.
constexpr std::int64_t MassimoImmagini(std::int64_t minimo, int immagini) { return minimo + immagini - 1; }
// The same from the variable's minimum as the project holds it; none when the compile could not read
// that minimum (the compile reports it).
std::optional<std::string> MassimoImmagini(const std::string& minimo, int immagini);

// The first entry (from 1) of a language-1 string or bit-string list that the variable shows; 0 when none.
template <class Lista>
std::size_t IndiceVoce(const Lista& lista, const Variabile& v) {
    for (std::size_t j = 1; j < lista.size(); ++j)
        if (VoceDellaVariabile(lista[j].NomeVar, lista[j].Com, lista[j].IndPlc, v)) return j;
    return 0;
}

}  // namespace parvela::progetto
