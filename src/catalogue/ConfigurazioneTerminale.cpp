/*
 * Holds the program-wide terminal state and derives from its configuration the area bases and
 * operand prefixes. Everything derived hangs on one switch, whether the model's ladder is
 * interpreted, so the configuration must be loaded before the derived values are worked out.
 */
#include "catalogue/ConfigurazioneTerminale.h"

#include "common/Testo.h"

namespace parvela::catalogo {

PARVELA_MEMBRI_PREDEFINITI(ConfigurazioneTerminale);
PARVELA_MEMBRI_PREDEFINITI(PrefissiAree);
PARVELA_MEMBRI_PREDEFINITI(StatoTerminale);

StatoTerminale& Terminale() {
    static StatoTerminale stato;
    return stato;
}

// Identity is by address: a copy with equal contents is another terminal.
bool TerminaleDelProgramma(const StatoTerminale& t) { return &t == &Terminale(); }

// Assigns into the existing object, so references to it stay valid.
void ResetTerminale() { Terminale() = StatoTerminale{}; }

bool LadderInterpretato(const StatoTerminale& t) { return comune::Maiuscolo(t.ConfigurazioneTerminale.Ladder_Interpretato) == "YES"; }

std::string NomeModello(const std::string& lineaModello) {
    return lineaModello.rfind("Model=", 0) == 0 ? lineaModello.substr(6) : lineaModello;
}

// An interpreted ladder moves all ten bases up by 10000: inputs go from 10000 to 20000, counter
// values from 15800 to 25800.
AreeMemoria CalcolaAreeMemoria(bool ladderInterpretato) {
    AreeMemoria a;
    if (ladderInterpretato) {
        for (std::int32_t* base : {&a.Ingressi, &a.Uscite, &a.Flag, &a.Timer, &a.Contatori, &a.Sistema, &a.Tasti,
                                   &a.Led, &a.ValoriTimer, &a.ValoriContatori})
            *base += 10000;
    }
    return a;
}

PrefissiAree CalcolaPrefissiAree(bool ladderInterpretato) {
    PrefissiAree p;
    if (!ladderInterpretato) return p;
    // Only the last character is replaced ("INP_" becomes "INP."), so each default listed must end
    // with its separator. The edge words have none and are replaced whole below.
    for (std::string* prefisso : {&p.Timer, &p.Counter, &p.Tim, &p.Cnt, &p.Inp, &p.InpEspansione, &p.Out,
                                  &p.OutEspansione, &p.Sys, &p.Flag, &p.Data, &p.Key, &p.Led, &p.Frz, &p.Rtf, &p.Blink})
        prefisso->back() = '.';
    p.FronteSalita = "@LD";
    p.FronteDiscesa = "%LD";
    return p;
}

void ImpostaPrefissiAree(StatoTerminale& t) { t.PrefissiAree = CalcolaPrefissiAree(LadderInterpretato(t)); }

std::string PrefissoData(const StatoTerminale& t) { return LadderInterpretato(t) ? "DATA." : "DATA_"; }

}  // namespace parvela::catalogo
