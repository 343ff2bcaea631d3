#pragma once
// The compiled model by record and field, as the compile leaves it for the assembler source writers.
// The page image itself is the byte layout in ModelloCompilato::elementi; this is the same content
// with each value kept as the text the compiler computed for it, plus what the writers need that the
// bytes do not hold (names of keys, copies of drawing objects, the variables in use).
//
// Unless a comment says otherwise a value is a fixed-width text of upper-case hexadecimal digits,
// zero-filled on the left, of the width given beside it. Lists are 0-based vectors; where a record
// names a 1-based number (IndiceVariabile, IdImmagine) it is said so.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "project/Progetto.h"

namespace parvela::compile {

// A field of a few digits held in place: a large project has tens of thousands of them, and a
// std::string each would take four times the room. Read as a std::string_view; it joins texts with +
// as a std::string does. A text longer than its room is refused, never cut.
class CifreCampo {
public:
    static constexpr std::size_t kMassimo = 7;
    CifreCampo() = default;
    CifreCampo(std::string_view s) { *this = s; }  // NOLINT: a field takes its text as it stands
    CifreCampo(const std::string& s) : CifreCampo(std::string_view(s)) {}  // NOLINT
    CifreCampo(const char* s) : CifreCampo(std::string_view(s)) {}  // NOLINT
    CifreCampo& operator=(std::string_view s) {
        if (s.size() > kMassimo) throw std::length_error("field of digits: " + std::string(s));
        n_ = static_cast<std::uint8_t>(s.size());
        s.copy(c_, s.size());
        return *this;
    }
    CifreCampo& operator=(const std::string& s) { return *this = std::string_view(s); }
    CifreCampo& operator=(const char* s) { return *this = std::string_view(s); }
    bool empty() const { return n_ == 0; }
    std::size_t size() const { return n_; }
    const char* data() const { return c_; }
    operator std::string_view() const { return {c_, n_}; }  // NOLINT: read where a text is read
    friend bool operator==(const CifreCampo& a, std::string_view b) { return std::string_view(a) == b; }
    friend std::string operator+(std::string a, const CifreCampo& b) { return a.append(b.c_, b.n_); }
    friend std::string operator+(const char* a, const CifreCampo& b) { return std::string(a).append(b.c_, b.n_); }
    friend std::string operator+(const CifreCampo& a, std::string_view b) { return std::string(a.c_, a.n_).append(b); }

private:
    char c_[kMassimo] = {};
    std::uint8_t n_ = 0;
};

// Entry of a page's variable list.
struct VoceVariabilePagina {
    CifreCampo X, Y;               // 2 digits; 4 on graphic pages of colour terminals
    std::string Puntatore;         // 8: the address of the variable's compiled record
    int IndiceVariabile = 0;       // 1-based index into VariabiliUsate and S20Variabili
};

// A compiled macro of a physical key.
struct S20Macro {
    std::string NomeTasto;    // the key's logical name ("E", "ALR", "F_3")
    std::string CodiceMacro;  // 2
    std::string PortaMacro;   // 2 decimal digits
    std::string PlcMacro;     // 2
    std::string Par1, Par2;   // 4
};

// A compiled face text of a touch key.
struct TestoTouch {
    CifreCampo X, Y;                    // 2
    std::string Testo;                  // 2 digits per character code
    CifreCampo ValoreDimensione;        // 2
    CifreCampo ValoreModo;              // 2
    CifreCampo Font, Fore, Back;        // 2 each; colour terminals only (empty otherwise)
    std::string Stringa;                // the face text itself, single-byte, as the project holds it
};

// A compiled touch key.
struct S20PulsanteTouch {
    int Oggetto = 0;                                  // 1-based number of the key object on the page
    CifreCampo CodiceTasto;                           // 2
    CifreCampo Attributo;                             // 2
    CifreCampo X, Y, Larghezza, Altezza;              // 4 on colour terminals, 2 otherwise
    CifreCampo ColoreFore, ColoreBack;                // 2; colour terminals only
    std::string IndirizzoImmagine, IndirizzoImgBack;  // 8; picture keys only (the second on colour terminals)
    CifreCampo CodiceMacroP, ComP, PlcP, Par1P, Par2P;  // 2, 2, 2, 4, 4
    CifreCampo CodiceMacroR, ComR, PlcR, Par1R, Par2R;
    std::vector<std::string> PuntatoriTesti;          // 8 each, one per language; none for a picture key
    std::vector<std::vector<TestoTouch>> TestiTouch;  // per language, one per face text
};

// Entry of an image-object list.
struct VoceOggettoGrafico {
    int Oggetto = 0;                // 1-based number of the IMAGE object on its page
    CifreCampo X, Y;                // 4 on colour displays, 2 (character cells) otherwise
    std::string PuntatoreImmagine;  // 8
    int IdImmagine = 0;             // 1-based number in the image registry
};

struct S20Pagina {
    int elemento = -1;          // index of the page's item in ModelloCompilato::elementi
    std::string Indirizzo;      // 6
    std::string Opzioni;        // 4: the page's option word (Attributi)
    std::string Led;            // 8: the LED mask
    std::string Testo;          // text displays: 2 digits per cell, every language in turn
    std::vector<int> ListaTesti;  // graphic: per language, the 1-based numbers of the TEXT objects
    std::vector<progetto::FunzioneGrafica> Funzioni;  // graphic: the drawing objects of language 1
    std::vector<VoceOggettoGrafico> Oggetti;           // graphic: one per IMAGE object
    std::string NumeroVariabili;                       // 2
    std::vector<VoceVariabilePagina> Variabili;
    std::string MascheraTastiP, MascheraTastiR;    // 4
    std::string MascheraTastiFP, MascheraTastiFR;  // 8
    // The key macros as the image holds them: system keys by mask bit, then function keys by bit.
    std::vector<S20Macro> ListaMacroP, ListaMacroR;
    std::vector<S20PulsanteTouch> PulsantiTouch;
};

struct S20Variabile {
    int elemento = -1;                         // index in ModelloCompilato::elementi
    std::string Indirizzo;                     // 6
    std::string IdVar;                         // 4
    std::string DimX, DimY;                    // 2
    std::string PuntatoreOggetti;              // 8; "00000000" unless OBJ or BIT_OBJ
    std::string MascheraIndice;                // 4
    std::vector<std::string> ImmaginiOggetto;  // 8 each; OBJ: one per value, BIT_OBJ: off then on
};

// A text alarm (text displays) or a graphic alarm page (graphic displays).
struct S20Allarme {
    int elemento = -1;
    std::string Indirizzo;  // 6
    std::string Dimensione;  // 8: the record's bytes
    std::string Testo;       // text alarm: 2 digits per character, every language in turn
    std::vector<int> Testi;  // graphic: per language, the 1-based numbers of the TEXT objects
    std::vector<progetto::FunzioneGrafica> Funzioni;
    std::vector<VoceOggettoGrafico> Oggetti;
};

struct S20Immagine {
    int elemento = -1;
    std::string Indirizzo;           // 6
    std::string Larghezza, Altezza;  // 4 (pixels) on colour displays, 2 (cells) otherwise
    std::string Dati;                // 2 digits per pixel (colour) or per bitmap byte (monochrome)
    std::string Dimensione;          // 8: bytes of the three fields
};

struct S20DatiGenerali {
    std::string NumeroLingue, NumeroPagine, NumeroAllarmi, PaginaIniziale, RitardoIniziale;  // 4 each
};

struct S20SetupData {
    std::string TipoTerminale;      // 4
    std::string FlagProgetto;       // 4
    std::string TempoScrollAllarmi;  // 2
};

struct ModelloS20 {
    S20SetupData SetupData;
    S20DatiGenerali DatiGenerali;
    std::vector<S20Pagina> Pagine;              // page 1 first
    std::vector<progetto::Variabile> VariabiliUsate{1};  // 1-based: entry 0 is unused
    std::vector<S20Variabile> Variabili{1};     // 1-based, same index as VariabiliUsate
    std::vector<S20Allarme> Allarmi;            // alarm 1 first
    std::vector<S20Immagine> Immagini;          // registry order
};

}  // namespace parvela::compile
