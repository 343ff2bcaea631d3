#pragma once
#include <functional>
#include <string>

#include "device/Trasmissione.h"

namespace parvela::device {

struct ModemLinkState {
    bool ModemGsmConnesso = false;
    bool DebugSuModem = false;
    std::string NumeroTelefono;
};
ModemLinkState& StatoModem();
void AzzeraStatoModem();

// What the modem commands need from the windows: the number dialog (sets NumeroTelefono) and,
// for the analog call, the debugger shown modally over the call's open line (it returns when the
// window closes, and leaves the line open: the call hangs up itself).
struct FinestreModem {
    std::function<void()> chiediNumero;
    std::function<void(platform::SerialLine& linea)> debugger;
};

// The number the number dialog stores: its text without blanks and separators ("-", "(", ")", ".",
// "/"); empty when anything but dial characters (digits, "+", "*", "#", ",") remains, so that no
// pasted text reaches the modem as a command of its own.
std::string NumeroComponibile(const std::string& testo);

// The line of every modem routine, and of whoever talks through the modem afterwards (the debugger,
// the ladder monitor): port `com`, 9600,N,8,1, DTR off, RTS as given. The port is not opened.
void ImpostaLineaModem(platform::SerialLine& porta, int com, bool rts = true);

// The far end lost the call (the modem said NO CARRIER): the link is marked down, the user is told
// and the link's observer (the main window's modem panel) refreshed. Nothing is sent to the modem.
void ChiamataCaduta();
void OsservaStatoModem(std::function<void()> osservatore);

void ConnettiModemGSM(const ContestoTx& c, const FinestreModem& f);
void DisconnettiModemGSM(const ContestoTx& c);
void ConnettiModemAnalogico(const ContestoTx& c, const FinestreModem& f);

}  // namespace parvela::device
