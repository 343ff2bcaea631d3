#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ladder/EseguiModifica.h"
#include "ladder/FileLadder.h"

namespace parvela::ladder {

// The symbol and comment editor without its window: a working copy of the symbol table, shown one
// operand area at a time, written back only by Save.
class EditorSimboli {
public:
    struct Area {
        const char* titolo;    // the option's caption
        const char* prefissi;  // the entries shown: address beginnings, one or two (COUNTER: CNT then COU)
    };
    static const std::array<Area, 12>& Aree();

    // What hides some areas: Leds "NONE" hides LED and BLINK, Inputs/Outputs "NONE" their areas, RTF
    // needs Can_Open "YES".
    struct Terminale {
        bool led = true, ingressi = true, uscite = true, canOpen = false, interpretato = true;
    };

    // What the edit box takes typed: a symbol as the table keeps it (a longer one would be judged
    // unique and then stored cut, maybe as another operand's), a comment as the window's caption
    // says. A longer text already in the cell is not cut by opening the box.
    static constexpr int kMaxSimboloTipato = static_cast<int>(kMaxSimbolo);
    static constexpr int kMaxCommentoTipato = 40;

    EditorSimboli(std::vector<RecordSimbolo>& tabella, Terminale t) : t_(tabella), term_(t) {}

    std::function<void()> salvaPrecedenti;
    std::function<void()> propagaSimboli;
    // Puts back, before the propagation, the copy of the old symbols taken for this window: an
    // element dialog opened meanwhile takes a copy of its own over the shared one, after this
    // window's save, which would hide the saved changes from the propagation.
    std::function<void(const std::vector<std::string>&)> ripristinaPrecedenti;
    EseguiModifica modifica;  // Save, as an edit of the project

    // Loading and every activation: the working copy is taken again from the table (unsaved edits
    // are dropped). The propagation's copy of the old symbols is taken only while nothing has been
    // saved: taken after a save it would hide the saved changes from the propagation.
    void Attiva();
    // The window made active again: entries changed in the table meanwhile (a symbol written by an
    // element dialog, the table rebuilt for another model) are taken into the working copy, except
    // where the user has an unsaved edit, which stays on its address, unless the table now gives its
    // symbol to another operand. True when the table had changed.
    bool Aggiorna();
    bool Visibile(int area) const;
    // The table entries an area shows, in table order.
    std::vector<size_t> Voci(int area) const;

    // Edits of one entry: a symbol that another operand bears (case ignored, as stored: cut to 12,
    // without the blanks that end it) is refused with 577. Both are kept without those blanks.
    bool ImpostaSimbolo(size_t voce, const std::string& simbolo);
    void ImpostaCommento(size_t voce, const std::string& commento);

    // The row (0-based, in the area's entries) of the operand whose number is typed; -1 for none.
    int Cerca(int area, const std::string& numero) const;

    const std::string& Indirizzo(size_t voce) const { return t_[voce].Indirizzo; }

    void Salva();   // writes the working copy, symbols cut to 12; message 249
    void Chiudi();  // propagates once when something was saved

    std::vector<std::string> simboli;
    std::vector<std::string> commenti;
    bool salvato = false;

private:
    void Fondi();  // the table's changes into the copy, the user's edits kept
    void CopiaDallaTabella();  // the working copy taken afresh
    std::vector<RecordSimbolo>& t_;
    std::vector<RecordSimbolo> base_;  // the table as the working copy was last taken from it
    std::vector<std::string> precedenti_;  // the symbols before this window's first save
    Terminale term_;
};

}  // namespace parvela::ladder
