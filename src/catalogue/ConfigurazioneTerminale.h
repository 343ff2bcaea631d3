#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/MembriFuoriLinea.h"

namespace parvela::catalogo {

// One entry of a loaded configuration section.
struct VoceSezione {
    std::string Chiave;
    std::string Valore;
};

// What the loaded terminal model can do, read from its section of Parvela.cfg. Capability words
// (YES, NO, NONE, TEXT, GRAPHIC, TOUCH) are compared upper-cased.
struct ConfigurazioneTerminale {
    std::string LineaModello;  // "Model=" and the model name, set by whoever chooses the model
    std::string Adc;
    std::string Dac;
    std::string Data;
    std::int16_t UltimoIndiceData = 0;
    std::string Display;
    std::string Flags;
    std::string Sys;
    std::string Inputs;
    std::string Leds;
    std::string Keys;
    std::string Keys_Macro;
    std::int32_t N_cols = 0;
    std::int32_t N_rows = 0;
    std::string Outputs;
    std::string Ricette;
    bool PlcPresente = true;
    std::string Proto_0;
    std::string Proto_1;
    std::string Proto_2;
    std::string Proto_3;
    std::string Serial;
    std::int16_t NumeroPorte = 0;
    std::string Timers;
    std::string Counters;
    std::int32_t X_max = 0;  // the last pixel column: the key's value minus 1
    std::int32_t Y_max = 0;  // the last pixel row
    std::string Memory;
    std::string EEprom;
    std::string Can_Open;
    std::string CpuARM;
    std::string Ladder_Interpretato;
    std::string Domotica;
    std::string Micro36109;
    std::string DisplayColori = "No";
    std::string Page_Addr;  // upper-case hexadecimal digits
    std::string TMR_Addr;
    std::string CNT_Addr;
    PARVELA_MEMBRI_FUORI_LINEA(ConfigurazioneTerminale);
};

// Base addresses of the terminal's operand areas, by which the debugger and the ladder monitor
// address an operand.
struct AreeMemoria {
    std::int32_t Ingressi = 10000;
    std::int32_t Uscite = 11000;
    std::int32_t Flag = 12000;
    std::int32_t Timer = 13000;
    std::int32_t Contatori = 14000;
    std::int32_t Sistema = 15000;
    std::int32_t Tasti = 15200;
    std::int32_t Led = 15400;
    std::int32_t ValoriTimer = 15600;
    std::int32_t ValoriContatori = 15800;
};
AreeMemoria CalcolaAreeMemoria(bool ladderInterpretato);

// Operand-area prefixes of the ladder symbols: "INP_" style, or "INP." style for models whose
// ladder is interpreted, with the edge words of each.
struct PrefissiAree {
    std::string Timer = "TIMER_";
    std::string Counter = "COUNTER_";
    std::string Tim = "TIM_";
    std::string Cnt = "CNT_";
    std::string Inp = "INP_";
    std::string InpEspansione = "INP_";  // the same text as Inp; the debugger's operand table uses it
    std::string Out = "OUT_";
    std::string OutEspansione = "OUT_";
    std::string Sys = "SYS_";
    std::string Flag = "FLAG_";
    std::string Data = "DATA_";
    std::string Key = "KEY_";
    std::string Led = "LED_";
    std::string Frz = "FRZ_";
    std::string Rtf = "RTF_";
    std::string Blink = "BLINK_";
    std::string FronteSalita = "RISE";
    std::string FronteDiscesa = "FALL";
    PARVELA_MEMBRI_FUORI_LINEA(PrefissiAree);
};

// A terminal model as loaded: its configuration and what follows from it. The open project's document
// holds the one the program works on.
struct StatoTerminale {
    parvela::catalogo::ConfigurazioneTerminale ConfigurazioneTerminale;
    // The section loaded last (entry 0 always present and empty) and the VAR_ATTR section.
    std::vector<VoceSezione> TabellaSezioneModello = std::vector<VoceSezione>(1);
    std::vector<VoceSezione> TabellaVarAttr = std::vector<VoceSezione>(1);
    // PLC input arrays: the counts say how many entries belong to the model.
    std::vector<std::int16_t> FiltroIngressi = std::vector<std::int16_t>(1);
    std::int16_t DimFiltroIngressi = 0;
    std::vector<std::int16_t> ModoTimer = std::vector<std::int16_t>(1);
    std::int16_t DimModoTimer = 0;
    std::vector<std::int16_t> ModoContatori = std::vector<std::int16_t>(1);
    std::int16_t DimModoContatori = 0;
    parvela::catalogo::AreeMemoria AreeMemoria;
    parvela::catalogo::PrefissiAree PrefissiAree;
    PARVELA_MEMBRI_FUORI_LINEA(StatoTerminale);
};

// The storage behind the program's document (as the project model's own), and what tests and console
// tools arrange a terminal in. The sources read the terminal through the document: tests/layers names
// the few files that still reach this.
StatoTerminale& Terminale();
void ResetTerminale();
// True for that storage itself: the terminal whose operand counts are program-wide (Comune()).
bool TerminaleDelProgramma(const StatoTerminale& t);

// Sets PrefissiAree from the model's Ladder_Interpretato.
void ImpostaPrefissiAree(StatoTerminale& t);
PrefissiAree CalcolaPrefissiAree(bool ladderInterpretato);

// "DATA." for interpreted-ladder models, else "DATA_".
std::string PrefissoData(const StatoTerminale& t);

bool LadderInterpretato(const StatoTerminale& t);  // Ladder_Interpretato upper-cased is YES
// The model name of a model line: "QO_719" for "Model=QO_719"; a bare name as it is.
std::string NomeModello(const std::string& lineaModello);

}  // namespace parvela::catalogo
