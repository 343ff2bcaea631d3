#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/StatoComune.h"
#include "ladder/FileLadder.h"

namespace parvela::progetto {
class DocumentoProgetto;
}

namespace parvela::ladder {

// What the symbol table's layout depends on: the operand counts, the model and two capabilities,
// and the prefix form.
struct ModelloSimboli {
    comune::DimensioniTerminale dimensioni;
    std::string lineaModello;  // "Model=" and the model name
    bool canOpen = false;
    bool domotica = false;
    catalogo::PrefissiAree prefissi;

    // From the document's terminal and its operand counts (progetto::DimensioniDi).
    static ModelloSimboli Di(const progetto::DocumentoProgetto& documento);
    // From `terminale` with the counts `dimensioni`.
    static ModelloSimboli Di(const catalogo::StatoTerminale& terminale, const comune::DimensioniTerminale& dimensioni);
    bool Modello(const char* nome) const;  // the model line, upper-cased, is "MODEL=" + nome
};

// Index of the first entry of each area.
struct BasiAree {
    int32_t Data = 0, Inp = 0, Out = 0, Tim = 0, Cnt = 0, Counter = 0, Flag = 0, Sys = 0, Frz = 0, Key = 0,
            Led = 0, Blink = 0, Rtf = 0;
};

// An operand number as addresses write it: at least two digits (05, 12, 123).
std::string NumeroIndirizzo(int64_t n);

// The numbers of the key operands (function keys, other keys, the key group) and of the LEDs.
std::vector<int> NumeriTasti(const ModelloSimboli& m);
std::vector<int> NumeriLed(const ModelloSimboli& m);

// The addresses of every operand in table order; `basi` receives each area's first index.
std::vector<std::string> IndirizziOperandi(const ModelloSimboli& m, BasiAree& basi);

// Rebuilds the table for a model. With `azzera` every symbol and comment starts empty. Otherwise
// the data words keep theirs by position, and every other operand keeps the symbol and comment of
// the old entry with its address (compared with the area separator ignored, so a change between
// the two prefix forms keeps them); an operand that had none starts empty.
void RicostruisciTabella(std::vector<RecordSimbolo>& tabella, const ModelloSimboli& m, bool azzera, BasiAree& basi);

// Result of a lookup.
struct EsitoRicercaOperando {
    bool Trovato = false;
    int32_t IndiceSimbolo = 0;
    std::string SimbolicoTrovato;
    std::string CommentoTrovato;
};

// Looks an address up. DATA, FLAG, SYS and RTF are found by number (two to six digits; "DATA.005"
// finds DATA.05) within their own area only; the other areas by the whole address, case ignored.
// `IndiceSimbolo` is left as it was when nothing is found.
void AnalizzaIndirizzo(const std::string& indirizzo, const std::vector<RecordSimbolo>& tabella, const BasiAree& basi,
                       const ModelloSimboli& m, EsitoRicercaOperando& esito);

// The address (or comment) of the first entry from `inizio` whose symbol equals `simbolico`, case
// ignored; empty when none.
std::string CercaIndirizzoSimbolico(const std::string& simbolico, int32_t inizio, bool vuoiCommento,
                                    const std::vector<RecordSimbolo>& tabella, EsitoRicercaOperando& esito);

// Letter case of the ladder's texts, which it holds as Windows-1252: the upper-case form of a byte
// (accented letters included; a letter without a single-byte capital stays as it is).
char MaiuscolaAnsi(char c);
std::string MaiuscoloAnsi(std::string_view s);
// Symbols are one when they differ only in letter case, accented letters as much as the rest: the
// user sees "MÜHLE" and "mühle" as the same name, as "MOTOR" and "motor".
bool SimboliUguali(std::string_view a, std::string_view b);

// True when an entry has this address, case ignored.
bool EsisteOperando(const std::string& indirizzo, const std::vector<RecordSimbolo>& tabella);

// The table's own spelling of a typed address: the same entry, case ignored, or the entry of the same
// area whose index has the same value however many zeros lead it ("inp_0" gives "INP_00", "DATA.007"
// gives "DATA.07"). Empty when the table has no such entry.
std::string OperandoDellaTabella(const std::string& indirizzo, const std::vector<RecordSimbolo>& tabella);

}  // namespace parvela::ladder
