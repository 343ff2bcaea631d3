#pragma once
#include <functional>
#include <string>

#include "device/Trasmissione.h"

namespace parvela::tx {

struct ModemLinkState {
    bool ModemGsmConnesso = false;
    bool DebugSuModem = false;
    std::string NumeroTelefono;
};
ModemLinkState& StatoModem();
void AzzeraStatoModem();

// What the modem commands need from the windows: the number dialog (sets NumeroTelefono) and,
// for the analog call, the debugger shown modally over the link.
struct FinestreModem {
    std::function<void()> chiediNumero;
    std::function<void()> debugger;
};

void ConnettiModemGSM(const ContestoTx& c, const FinestreModem& f);
void DisconnettiModemGSM(const ContestoTx& c);
void ConnettiModemAnalogico(const ContestoTx& c, const FinestreModem& f);

}  // namespace parvela::tx
