#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ladder/ControlloNetwork.h"
#include "ladder/Ladder.h"
#include "ladder/TabellaIstruzioni.h"
#include "ladder/TabelleMovt.h"

namespace parvela::ladder {

// What the translation needs of the terminal and the interface language.
struct OpzioniTraduzione {
    bool interpretato = true;          // Ladder_Interpretato is YES: interpreted mnemonic forms
    bool canOpenODomotica = false;     // names the RESFLAGS row
    int numTimer = 0;
    std::string testoNetworkMascherato = "Masked Network";  // string 548 in the interface language
    std::string testoElementoMascherato = "Masked";         // string 690

    // Options with the two comment texts taken from the string table at the language offset.
    static OpzioniTraduzione Da(bool interpretato, bool canOpenODomotica, int numTimer, int offsetLingua);
};

// A contact edge the instruction list cannot express: the contact came out as AND or OR, which
// have no edge form, so the edge is not in the list.
struct FronteIgnorato {
    std::string network;
    int32_t riga = 0;
    int32_t colonna = 0;
    bool operator==(const FronteIgnorato&) const = default;
};

// An operand of a box, timer or counter that a blank or a comma inside it splits: the compiler
// would read it as two operands, and the line would compile with operands the element does not show.
struct OperandoSpezzato {
    std::string elemento;  // the box's mnemonic, or the timer's or counter's address
    std::string operando;  // as it would be written
    int32_t riga = 0;
    int32_t colonna = 0;
    bool operator==(const OperandoSpezzato&) const = default;
};

// An element no scan reaches (a box with nothing to its left, which the wiring check lets pass): it
// would get no line while the diagram shows it.
struct ElementoScollegato {
    std::string elemento;  // the box's mnemonic, or the element's operand
    int32_t riga = 0;
    int32_t colonna = 0;
    bool operator==(const ElementoScollegato&) const = default;
};

// The result of one translation.
struct EsitoTraduzione {
    bool riuscita = false;
    // ListaIstruzioniPLC: the lines as built (mixed case), without the final empty entry.
    std::vector<std::string> righe;
    // When a network failed the wiring check: that network and the failing cell. Its position tells
    // it from another network of the same name; -1 when none failed.
    std::string networkErrato;
    int32_t posizioneErrata = -1;
    EsitoControllo controllo;
    // When that network passed the check but its lines give an output another condition than the
    // diagram draws (or none): the output's operand. Such a list is not written, and ends with the
    // network's header as after a failed check.
    std::string uscitaErrata;
    // When that network holds an operand split as above; refused in the same way.
    std::optional<OperandoSpezzato> operandoSpezzato;
    // When that network holds an element left without a line as above; refused in the same way.
    std::optional<ElementoScollegato> elementoScollegato;
    // Edges left out of the list, for the editor to warn about.
    std::vector<FronteIgnorato> frontiIgnorati;
};

// Translates the program: networks in Posizione order, each checked and translated; the MOVT tables
// are appended on interpreted terminals. Every run starts from the same state, so the same program
// always gives the same lines.
EsitoTraduzione GeneraListaIstruzioni(const CProgetto& programma, const OpzioniTraduzione& opzioni,
                                      const std::vector<TabellaMOVT>& tabelleMovt = {});

// The message for a network whose lines give `uscita` another condition than the diagram, in the
// interface language given by its offset; UTF-8 for the message box.
std::string MessaggioTraduzioneErrata(const CNetwork& network, const std::string& uscita, int offsetLingua);

// The message for a network refused for a split operand, in the interface language given by its
// offset; UTF-8 for the message box.
std::string MessaggioOperandoSpezzato(const CNetwork& network, const OperandoSpezzato& o, int offsetLingua);
std::string MessaggioElementoScollegato(const CNetwork& network, const ElementoScollegato& e, int offsetLingua);

// The bytes of Plc.plc for a list: every line upper-cased and ended by CR LF, then one empty line.
std::string TestoPlc(const std::vector<std::string>& righe);

// Outcome of writing Plc.plc.
enum class EsitoPlc { Scritto, ReteNonValida, ErroreScrittura };

// Translates and writes <cartella>/Plc.plc (through a temporary file renamed over it). When a network
// fails the check, or the file cannot be written, any earlier Plc.plc is removed, so that a later
// build cannot take a stale list for the current one. `esito` receives the translation.
EsitoPlc CompilaLadderVerticale(const CProgetto& programma, const OpzioniTraduzione& opzioni,
                                const std::vector<TabellaMOVT>& tabelleMovt,
                                const std::filesystem::path& cartella, EsitoTraduzione& esito);

}  // namespace parvela::ladder
