#pragma once
#include <string>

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
    // The graphic-only commands (separator s9, mnuEditorImmagini, mnuSetImageEditor, the image
    // editor button of Toolbar3, mnuGriglia): shown for GRAPHIC, hidden for TEXT and NONE; not
    // called at all for any other display word, so they stay as the previous model left them.
    virtual void ComandiGrafici(bool visibili) = 0;
    virtual void MenuModello(const StatoMenuModello& stato) = 0;
    // "DATA." or "DATA_" into the labels of the project options, frmVarExternal and frmVariabile.
    virtual void PrefissoDataEtichette(const std::string& prefisso) = 0;
    // The debugger's operand list, rebuilt before the prefixes change.
    virtual void BuildOperandList() = 0;
};

// nullptr: no windows to update (console and tests).
void InstallEffettiModelloUi(EffettiModelloUi* effetti);
EffettiModelloUi* EffettiModelloUiInstallati();

// Loads the model section named by the model line into ConfigurazioneTerminale and works out
// what follows from it: port count, PLC input arrays, operand counts, area bases and prefixes.
void LeggiConfigurazioneTerminale(const std::string& lineaModello);

}  // namespace parvela::catalogo
