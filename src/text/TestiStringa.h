#pragma once
// The texts of a string ("STR", "TACHI") or bit-string ("BIT_STR") variable, without windows: the
// grid of value rows by language, its block clipboard, and the load and store between the grid and
// the per-language arrays of the project, whose entry is found by port, PLC address and number.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "project/DocumentoProgetto.h"

namespace parvela::text {

class EditorVariabile;

// Who the variable is, as the variable editor's fields give it.
struct IdentitaStringa {
    std::string tipo;      // STR, TACHI or BIT_STR
    std::string com;       // port
    std::string indPlc;    // PLC address ("0" for a variable of the terminal's own PLC)
    bool indPlcVuota = false;  // the PLC address list is empty: the load looks for an empty address
    std::string numero;    // address number
    std::string area;      // area word, the start of a new entry's name
    std::string minimo = "0", massimo = "0";
};

// The identity of the variable the editor holds, with its limits corrected as the grid needs them.
IdentitaStringa IdentitaDaEditor(const EditorVariabile& e);

// The grid: rows 1..Righe() are the values (or bits), columns 1..Colonne() the texts (one per
// language, two per language for a bit string: false then true). Row and column 0 are headers.
class GrigliaStringhe {
public:
    // Builds the grid of a variable; corrects `id.massimo` as the editor's field would be corrected.
    GrigliaStringhe(IdentitaStringa& id, const std::vector<std::string>& lingue);

    int Righe() const { return righe_; }
    int Colonne() const { return colonne_; }
    bool RigaNascosta() const { return nascosta_; }  // STR 0..0: one value row, of height 0
    bool BitStringa() const { return bit_; }
    std::string Intestazione(int colonna) const;    // row 0
    std::string Etichetta(int riga) const;          // column 0
    void ImpostaEtichetta(int riga, long valore) { etichette_[std::size_t(riga - 1)] = valore; }
    long ValoreEtichetta(int riga) const { return etichette_[std::size_t(riga - 1)]; }
    const std::string& Testo(int riga, int colonna) const;
    void ImpostaTesto(int riga, int colonna, std::string testo);
    bool Dentro(int riga, int colonna) const { return riga >= 1 && riga <= righe_ && colonna >= 1 && colonna <= colonne_; }

    // The window's own clipboard: a block column by column. The rectangle between two cells, in any
    // order of its corners, clipped to the texts.
    void Copia(int riga1, int colonna1, int riga2, int colonna2);
    void Taglia(int riga1, int colonna1, int riga2, int colonna2);
    // Writes the block from the cell down and right; what falls outside the grid is skipped. The
    // cells written, for the matrix and the preview.
    std::vector<std::pair<int, int>> Incolla(int riga, int colonna);
    void SvuotaAppunti() { appunti_.clear(), colonneAppunti_ = 0; }
    // A block of one cell (the in-place editor's Ctrl+X and Ctrl+C).
    void AppuntiCella(std::string testo) { appunti_ = {std::move(testo)}, colonneAppunti_ = 0; }
    bool AppuntiVuoti() const { return appunti_.empty(); }

private:
    int righe_ = 0, colonne_ = 0;
    bool nascosta_ = false, bit_ = false;
    std::vector<std::string> lingue_;
    std::vector<long> etichette_;
    std::vector<std::string> celle_;  // (riga - 1) * colonne_ + colonna - 1
    std::vector<std::string> appunti_;
    int colonneAppunti_ = 0;
};

// Loads the texts of the variable's entry into the grid; the entry's index (1..), or -1 when no entry
// matches (the grid then keeps empty texts).
int CaricaValoriArrayStringa(const progetto::ModelloProgetto& p, const IdentitaStringa& id, GrigliaStringhe& g);

// Stores the grid into the entry `indiceVoce` of every language, creating the entry at the end of
// every language's array when it is -1 (and setting it). Through the document: a store that changes
// texts marks the project modified.
void SalvaValoriArrayStringa(progetto::DocumentoProgetto& d, const IdentitaStringa& id, const GrigliaStringhe& g,
                             int& indiceVoce);

// The store the variable editor runs when it saves a STR or BIT_STR variable without the text
// editor open: the grid is built and loaded for the variable, then stored.
void SalvaTestiVariabile(progetto::DocumentoProgetto& d, const EditorVariabile& e);

// The texts typed in the string editor while a new variable is being created: held here, stored
// with the variable when it is saved, dropped when the variable editor is cancelled.
struct TestiRinviati {
    IdentitaStringa id;
    std::optional<GrigliaStringhe> griglia;
};

// Whether two identities name the same entry: kind, port, PLC address and number.
bool StessaVoce(const IdentitaStringa& a, const IdentitaStringa& b);

// The store on the variable's save when texts were held back: those texts when they are still the
// variable's (its identity unchanged since), otherwise as the plain store above.
void SalvaTestiVariabile(progetto::DocumentoProgetto& d, const EditorVariabile& e, const TestiRinviati& rinviati);

}  // namespace parvela::text
