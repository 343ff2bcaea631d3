#pragma once
#include <string>

#include "device/Modem.h"
#include "device/Trasmissione.h"

namespace parvela {
class SerialLine;
}

namespace parvela::tx {

// The terminal and the settings of the open project, as the transfers need them.
TerminaleTx TerminaleCorrente();
OpzioniTx OpzioniCorrenti();

// The main window's terminal commands. Each refuses (returns false, nothing done) while another
// long operation runs; the build before a send is the caller's.
// send application (14), remote send (101); `filePagine` is the page image for line-by-line models
bool ComandoInviaApplicazione(SerialLine& porta, VistaTrasferimento& vista, bool remoto, const std::string& filePagine);
// send pages (88) and send PLC (95)
bool ComandoInviaPagine(SerialLine& porta, VistaTrasferimento& vista, const std::string& filePagine);
bool ComandoInviaPlc(SerialLine& porta, VistaTrasferimento& vista);
// operating-system update (12), remote (100)
bool ComandoAggiornaSistema(SerialLine& porta, VistaTrasferimento& vista, bool remoto);
// boot program (16), clock (77), remote defaults (102)
bool ComandoAggiornaBoot(SerialLine& porta, VistaTrasferimento& vista);
bool ComandoDataOra(SerialLine& porta, VistaTrasferimento& vista);
bool ComandoDefaultRemoto(SerialLine& porta, VistaTrasferimento& vista);
// version check alone: 6 when the terminal's system differs from the image
int ComandoVersione(SerialLine& porta, VistaTrasferimento& vista);
// modem (76): sceltaModem 0 none, 1 GSM, 2 analog (the project options' choice)
bool ComandoModem(SerialLine& porta, VistaTrasferimento& vista, int sceltaModem, const FinestreModem& finestre);

}  // namespace parvela::tx
