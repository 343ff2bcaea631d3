#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ladder/EseguiModifica.h"
#include "ladder/TabellaIstruzioni.h"
#include "ladder/TabellaSimboli.h"
#include "ladder/TabelleMovt.h"

namespace parvela::progetto {
class DocumentoProgetto;
}

namespace parvela::ladder {

// What the operand chooser gives back: with `annullata` the caller keeps its fields.
struct SceltaElenco {
    bool annullata = false;
    std::string operando;
    std::string simbolo;
};

// The windows the ladder dialogs open from their commands. The GUI shows the chooser and an input
// box; tests script the answers.
class InterazioneDialoghi {
public:
    virtual ~InterazioneDialoghi() = default;
    // The chooser over `voci`, preset with the caller's operand and symbol (returned unchanged when
    // nothing is selected).
    virtual SceltaElenco Scegli(const std::vector<std::string>& voci, const std::string& operando,
                                const std::string& simbolo) = 0;
    // An input box: prompt and title are string numbers, `aggiunta` follows the prompt. nullopt when
    // cancelled.
    virtual std::optional<std::string> ChiediTesto(int idPrompt, int idTitolo, const std::string& predefinito,
                                                   const std::string& aggiunta = {}) = 0;
};

// Everything the ladder dialogs read and write outside the cell they edit.
struct ContestoDialoghi {
    std::vector<RecordSimbolo>* tabella = nullptr;
    const BasiAree* basi = nullptr;
    ModelloSimboli modello;
    const TabellaIstruzioni* istruzioni = nullptr;
    const std::vector<TabellaMOVT>* movt = nullptr;
    bool interpretato = false;
    InterazioneDialoghi* interazione = nullptr;
    EseguiModifica modifica;                // runs a change of the symbols as an edit of the project
    std::function<void()> salvaPrecedenti;  // the copy that a later propagation compares against
    std::function<void()> propagaSimboli;   // carries symbol edits into the program

    // Over the ladder state and the terminal of `documento`, its edits made there.
    static ContestoDialoghi Di(progetto::DocumentoProgetto& documento, InterazioneDialoghi& interazione);
};

// Ladder messages bear the fixed title "Ladder"; the answer is the button pressed.
int MessaggioLadder(int idTesto, int stile, const std::string& aggiunta = {});

// Message 526 for an operand the model does not have, with the forms of the operands it does
// (the table's addresses): `testa`, "Expected: INP.00 .. INP.23", then `coda`.
int OperandoInesistente(const std::string& indirizzo, const std::vector<RecordSimbolo>& tabella,
                        const std::string& coda = {}, const std::string& testa = {});

// Setting the fixed symbols overwrites every symbol: question 888 first, `imposta` on Yes, then
// message 249. True when they were set.
bool ConfermaSimboliciFissi(const std::function<void()>& imposta);

// An operand chooser line split at the first " - " into operand and symbol.
std::pair<std::string, std::string> DividiVoce(const std::string& voce);

// The symbol editor's rule: a symbol is accepted when empty, when no entry bears it, or when the
// first entry bearing it (case ignored) has this address (case ignored).
bool CheckSimboli(const std::string& simbolo, const std::string& indirizzo, const std::vector<RecordSimbolo>& tabella);

// The hexadecimal mark of an operand row: HEX chosen and the text, without one leading "#", is two
// (one after "#") to four hexadecimal digits.
bool MarcaHex(const std::string& testo, bool hex);

// Symbol and comment of an operand; both empty when it is none.
struct SimboloCommento {
    std::string simbolo;
    std::string commento;
};
SimboloCommento CercaOperando(const ContestoDialoghi& c, const std::string& indirizzo);

// The symbol box after the chooser, once the operand box has taken the chosen operand and found its
// symbol `trovato`: that one, with no lookup by symbol, so the operand chosen stays even where another
// bears the same symbol; the chooser's own only where the operand has none (OK with nothing chosen
// hands back the row's texts, a typed symbol that no operand bears among them).
std::string SimboloDellaScelta(const SceltaElenco& scelta, const std::string& trovato);

// The address (and comment) of the first entry bearing the symbol, case ignored; empty when none.
std::string IndirizzoDiSimbolo(const ContestoDialoghi& c, const std::string& simbolo, std::string* commento = nullptr);

// The write-symbol command of an operand row: 526 when the text is no operand, the input box, the
// answer cut to 12, 577 for a symbol another operand bears. True when the table was changed (the
// caller then shows the new symbol); `simboliModificati` and the modified flag are set.
bool ScriviSimboloOperando(ContestoDialoghi& c, const std::string& indirizzo, bool& simboliModificati);

// Both exits of a ladder dialog carry the symbols written meanwhile into the program.
void PropagaSeModificati(ContestoDialoghi& c, bool& simboliModificati);

// The "#" constant a preset may hold: decimal 0..65535, or 1 to 4 hexadecimal digits with `hex`.
bool CostanteValida(const std::string& testo, bool hex);

}  // namespace parvela::ladder
