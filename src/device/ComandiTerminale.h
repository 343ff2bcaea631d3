#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "common/OperazioniAree.h"
#include "device/Modem.h"
#include "device/Trasmissione.h"

namespace parvela::catalogo {
struct StatoTerminale;
}
namespace parvela::platform {
class SerialLine;
}
namespace parvela::progetto {
class DocumentoProgetto;
}

namespace parvela::device {

// A project's terminal and the program settings, as the transfers need them.
TerminaleTx TerminaleDa(const catalogo::StatoTerminale& terminale);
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

// Fills the transfer and modem entries of the terminal's operations (not the receive, which the
// receive window fills), for the project of `documento`, which outlives them: immaginiMancanti (true after its box when an image the send needs is missing
// or damaged; sezioni 1 the pages, 2 the program of a home-automation terminal, 3 both),
// inviaApplicazione (download id 0-3), aggiornamentoAutomatico (6 or 7), inviaProgetto, aggiornaBoot,
// inviaDataOra, setDefaultRemoto, modemConnesso (a GSM link is up), connettiModemGsm,
// disconnettiModemGsm, connettiModemAnalogico. Each transfer runs as a long operation: while another
// runs it is refused (no image counted missing, no update asked for).
void FornisciTrasmissione(comune::OperazioniTerminale& t, const progetto::DocumentoProgetto& documento);

}  // namespace parvela::device
