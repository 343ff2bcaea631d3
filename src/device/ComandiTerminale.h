#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "device/Modem.h"
#include "device/Trasmissione.h"

namespace parvela::platform {
class SerialLine;
}

namespace parvela::device {

// The terminal and the settings of the open project, as the transfers need them.
TerminaleTx TerminaleCorrente();
OpzioniTx OpzioniCorrenti();

// What the main window lends the transfers: its serial port, the transfer window, the wait and
// progress windows, the modem dialogs, and where the page image of the last build is.
struct FinestreTrasmissione {
    platform::SerialLine* porta = nullptr;
    VistaTrasferimento* trasmetti = nullptr;
    VistaTrasferimento* attesa = nullptr;
    VistaTrasferimento* progresso = nullptr;
    FinestreModem modem;
    std::function<std::string()> filePagine;
};
void ImpostaFinestreTrasmissione(FinestreTrasmissione f);

// The terminal's operations by routine name, inside the area (the rest of the program reaches them
// through the typed entries the transfer window fills, comune::OperazioniTerminale):
//   ImmaginiMancanti (1 after its box when an image the application send needs is missing or
//   damaged; argument: 1 the page section, 2 the program section of a home-automation terminal),
//   Tx_Applicazione_SYS (argument: download id 0-3), Aggiornamento_Automatico (6 or 7),
//   Invia_Progetto, AggiornaBoot, InviaDataOra, SetDefaultRemoto, ModemLinkState (1 when a GSM
//   link is up), ConnettiModemGSM, DisconnettiModemGSM, ConnettiModemAnalogico.
// Each runs as a long operation: while another runs it is refused and gives 0. An unknown name
// gives -1.
int ChiamaTrasmissione(std::string_view routine, int argomento = 0);

}  // namespace parvela::device
