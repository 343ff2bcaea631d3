#pragma once
#include <string>
#include <vector>

namespace parvela::catalogo {

// What loading a model changes in the main window and in other dialogs, filled by the windows.
struct StatoMenuModello {
    bool mnuBaudRateHOR620 = false;  // visible
    bool mnuSetVersHov58 = false;    // visible
    bool mnuSetProtocollo = false;   // visible
    bool mnuSetBaudOnline = false;   // visible
    bool mnuSfondo = false;          // enabled
    bool mnuBarraLink = false;       // enabled
};

class EffettiModelloUi {
public:
    virtual ~EffettiModelloUi() = default;
    // The graphic-only commands: separator s9, mnuEditorImmagini and mnuGriglia shown, mnuSetImageEditor
    // and the image editor button of Toolbar3 enabled, for GRAPHIC; hidden and disabled for TEXT and NONE;
    // not called at all for any other display word, so they stay as the previous model left them.
    virtual void ComandiGrafici(bool grafici) = 0;
    virtual void MenuModello(const StatoMenuModello& stato) = 0;
    // "DATA." or "DATA_" into the labels of the project options, frmVarExternal and frmVariabile.
    virtual void PrefissoDataEtichette(const std::string& prefisso) = 0;
    // The debugger's operand list, rebuilt from the terminal the document now holds.
    virtual void BuildOperandList() = 0;
};

// nullptr: no windows to update (console and tests).
void InstallEffettiModelloUi(EffettiModelloUi* effetti);
EffettiModelloUi* EffettiModelloUiInstallati();

struct StatoTerminale;

// Loads the model section named by the model line into the terminal's ConfigurazioneTerminale and
// works out what follows from it: port count, PLC input arrays, area bases and prefixes. Touches
// nothing else: the terminal is the caller's until it hands it to the document.
void CaricaTerminale(StatoTerminale& t, const std::string& lineaModello);
// What a loaded terminal changes outside itself: the operand counts (Comune().Dimensioni) and the
// installed windows. Called once the document holds the terminal, which the windows then read.
void AnnunciaTerminale(const StatoTerminale& t);
// A key of a loaded model section that the model cannot do without, missing (`presente` false) or
// holding what no terminal has: a display word not TEXT, GRAPHIC or NONE; a display's size in cells
// or pixels that is no whole number from 1 (cells 32767 in all, pixels 65536 a side); a PLC's page
// address that is no address; more inputs, timers or counters than a project file holds.
struct ChiaveDifettosa {
    std::string chiave, valore;
    bool presente = true;
    bool operator==(const ChiaveDifettosa&) const = default;
};
// Those of the section CaricaTerminale loaded into `t`, in the order the section is read; none for a
// model the file does not hold (its absence is told where the model is asked for).
std::vector<ChiaveDifettosa> ChiaviDifettose(const StatoTerminale& t);
// The message naming the model (its model line without "Model=") and those keys with their values
// as the file gives them, in the language whose base is `offsetLingua`; empty when there are none.
std::string MessaggioChiaviDifettose(const StatoTerminale& t, const std::string& lineaModello, int offsetLingua);
constexpr int kMsgChiaviDifettose = 9521, kMsgChiaveMancante = 9522;

// Both, on a terminal the program already works on (console tools, tests).
void LeggiConfigurazioneTerminale(StatoTerminale& t, const std::string& lineaModello);

}  // namespace parvela::catalogo
