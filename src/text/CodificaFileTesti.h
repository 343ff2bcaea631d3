#pragma once
// The bytes of a translation text file as text in the project's code page: an 8-bit file as it is,
// a UTF-16 file (byte-order mark first, either order) or a UTF-8 one converted.
#include <string>
#include <string_view>

namespace parvela::text {

// The text is read where it lies: in the caller's bytes, or in the converted copy this object owns
// (a view kept into that copy would not follow the object when it moves).
struct TestoFile {
    std::string convertito;
    std::string_view originale;
    bool daConvertire = false;
    // The first character the code page has no place for: the conversion stops there. Its line up to
    // it (UTF-8), the line's number from 1 and the character's code point.
    bool senzaPosto = false;
    // The stop is at a sequence that is no character of the file's encoding (one cut short).
    bool rotto = false;
    std::string rigaSenzaPosto;
    int numeroRiga = 0;
    int codice = 0;

    std::string_view Testo() const { return daConvertire ? std::string_view(convertito) : originale; }
};

// `bytes` must outlive the result when it is an 8-bit file.
TestoFile DecodificaFileTesti(std::string_view bytes);

}  // namespace parvela::text
