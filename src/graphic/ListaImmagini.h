#pragma once
// The picture lists of OBJ and BIT_OBJ variables without their window: finding a variable's list
// in the project, the strips of pictures with their insert, add and remove rules, the sizes
// offered, and the apply that captures every picture at the chosen size into the image registry
// and writes the list back. Lists live in language 1 only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graphic/Bitmap.h"
#include "project/Progetto.h"

namespace parvela::grafico {

constexpr int MassimoImmaginiObj = 256;
constexpr int MassimoImmaginiBit = 16;

// What the variable editor's fields say of the variable.
struct VariabileImmagini {
    std::string tipo;        // "OBJ" or "BIT_OBJ"
    std::string com;         // port text
    std::string indPlc;      // PLC address text ("0" when the address box is hidden; empty with no PLC list)
    std::string area;        // area text
    std::string indirizzo;   // the address box's text, or the operand's numeric address
    int minimo = 0;
    int massimo = 15;
    bool operando = false;   // the address box is hidden: `indirizzo` is the operand's numeric address
};
// The window's description of the variable: port, PLC, area and address as the fields give them,
// or, for an operand of the terminal's own PLC, port, then area and address in brackets.
std::string DescrizioneVariabile(const VariabileImmagini& v);

// Record keys, by the rule the page and the compiler find a variable's list with: the tail of NomeVar
// from its first digit ("0" without digits) and the port are the variable's, and the PLC index is the
// variable's (an empty index and PLC 0 are one) or "0", which serves any PLC.
std::string CodaNomeVar(const std::string& nomeVar);
bool StessaChiave(const std::string& nomeVar, const std::string& com, const std::string& indPlc, const VariabileImmagini& v);
// Index of the variable's record in language 1, -1 when none.
int TrovaRecordImmagini(const progetto::ModelloProgetto& p, const VariabileImmagini& v);

// One picture of a strip: its pixels at their own size, and the file's bytes when it came from a
// file, so that extracting gives back that very file. A place of a stored list that names no picture
// (an empty element, as a list read back from a terminal holds for the bits no variable shows), or a
// picture without pixels, is
// `assente`: it keeps its place, so that every picture after it stays with its value or bit, and its
// element is written back as it was (`riferimento`).
struct ImmagineLista {
    progetto::Pixel pixel;
    std::vector<uint8_t> file;
    bool assente = false;
    std::string riferimento = {};
};

struct Striscia {
    std::vector<ImmagineLista> immagini;  // positions 1.. are elements 0..
    int corrente = 0;                     // 0 when empty
    int Conta() const { return static_cast<int>(immagini.size()); }
};

// The sizes the boxes offer for the selected object, and the entries they show first.
struct SceltaDimensioni {
    std::vector<int> larghezze, altezze;
    int larghezza = 0, altezza = 0;
};
struct DisplayLista {
    int larghezza = 0, altezza = 0;  // pixels
    int nCols = 1, nRows = 1;
    bool colori = false;
};
SceltaDimensioni OffriDimensioni(const DisplayLista& d, const progetto::FunzioneGrafica& oggetto);
// The entry nearest to a value: the smallest difference, the first of equal ones; the first entry
// when none is nearer than 9999 pixels; 0 for an empty list.
int VoceVicina(const std::vector<int>& voci, int valore);

// Message 947/948/949 of an apply that completed the shorter strip of a BIT_OBJ list.
struct Pareggio {
    int aggiunte = 0;
    int bit = 0;  // the strip completed: 0 the lower, 1 the upper
};

class EditorListaImmagini {
public:
    EditorListaImmagini(VariabileImmagini v, DisplayLista d, const progetto::FunzioneGrafica& oggetto);

    // Finds the variable's record and fills the strips from it. Writes nothing.
    void Carica(const progetto::ModelloProgetto& p);

    bool BitObj() const { return v_.tipo == "BIT_OBJ"; }
    int Record() const { return record_; }
    int Attiva() const { return attiva_; }  // 0 upper, 1 lower
    void ImpostaAttiva(int s) { attiva_ = BitObj() && s == 1 ? 1 : 0; }
    const Striscia& Strip(int s) const { return strisce_[s == 1 ? 1 : 0]; }
    void ImpostaCorrente(int s, int posizione);
    const SceltaDimensioni& Offerte() const { return offerte_; }
    int Larghezza() const { return larghezza_; }
    int Altezza() const { return altezza_; }
    // A width or height chosen or typed (0: unchanged); one past the room to the display's edge stops there.
    void ImpostaDimensioni(int w, int h);

    bool LimiteRaggiunto() const;
    // Inserts before the current picture, or adds after the last. False at the limit (message 238).
    bool Inserisci(ImmagineLista immagine, bool aggiungi);
    void Rimuovi();
    // The picture to extract: the current one, or the first; none for an empty strip (message 990).
    const ImmagineLista* DaEstrarre() const;

    // Captures every picture at the chosen size, registers them and writes the record and the
    // object's size into the model. Returns the completion of a BIT_OBJ list's shorter strip.
    // `oggetto`: the selected object of the current page of language 1 (may be null).
    std::optional<Pareggio> Applica(progetto::ModelloProgetto& p, progetto::FunzioneGrafica* oggetto);
    // OBJ: the variable editor's maximum field after the apply.
    const std::string& Massimo() const { return massimo_; }
    // The elements the last apply stored, positions from 1 (element 0 carries nothing): registry
    // numbers, and the stored text of the places without a picture.
    const std::vector<std::string>& Numeri(int s) const { return numeri_[s == 1 ? 1 : 0]; }

private:
    std::vector<std::string> Cattura(const Striscia& s, progetto::ModelloProgetto& p) const;

    VariabileImmagini v_;
    DisplayLista d_;
    SceltaDimensioni offerte_;
    Striscia strisce_[2];
    int attiva_ = 0;
    int record_ = -1;
    int larghezza_ = 0, altezza_ = 0;
    std::string massimo_;
    std::vector<std::string> numeri_[2];
};

}  // namespace parvela::grafico
