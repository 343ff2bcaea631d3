#pragma once
// The one owner of the terminal's port while a flow uses it, and the one table of what each flow
// says when the port does not open, fails under it, or finds no terminal behind it.
#include <string>

#include "platform/SerialLine.h"

namespace parvela::device {

// The flows that open the terminal's port; they differ only in what they say when it does not open.
enum class FlussoPorta {
    Trasferimento,  // downloads, service commands, EEPROM, line-by-line pages, modem, debugger, on-line mode
    Boot,           // the chip's boot mode
    Ricezione,      // Read Pages
};

// "COM n (device): reason" of the last failed open, the reason in the UI language.
std::string MotivoApertura(const platform::SerialLine& linea);
// The message of a flow for an open that failed (`esito` is not Ok) on the line's port. With the
// cable prompt on, a port in use is the cable prompt's matter in the flows that have one.
void AvvisoApertura(FlussoPorta flusso, platform::SerialLine::Esito esito, const platform::SerialLine& linea, bool cavo = false);
// Opens the line as the caller set it up (closing it first when open); the flow's message on failure.
bool ApriConAvviso(platform::SerialLine& linea, FlussoPorta flusso = FlussoPorta::Trasferimento, bool cavo = false);

// A line that failed under a flow (a write or read refused, a hang-up, the device gone): one box
// that names the port and the reason. Nothing is reported done after it. Other errors of a flow (a
// file it could not read, a record it could not take) show their number and text. `titolo` is the
// string id of the box's title where the flow names its own (0: the usual ones).
void AvvisoLineaPersa(const platform::SerialLine& linea, const platform::ErroreSeriale& e, int titolo = 0);
// The text of that box for a line lost on port `com`, for a window that tells it later.
std::string TestoLineaPersa(int com, const std::string& motivo);
// A terminal that gave no answer (or no whole answer) to the first exchange.
void AvvisoNessunaRisposta(int com);

// Held for the whole of a flow: however the flow ends (success, refusal, error, cancel, time-out,
// exception), the line is closed when the owner goes. Whatever the flow opens
// on the line in between, it opens through Apri or ApriConAvviso.
class PortaTerminale {
public:
    explicit PortaTerminale(platform::SerialLine& linea, FlussoPorta flusso = FlussoPorta::Trasferimento, bool cavo = false);
    ~PortaTerminale();
    PortaTerminale(const PortaTerminale&) = delete;
    PortaTerminale& operator=(const PortaTerminale&) = delete;

    // Port `com` with `impostazioni`, DTR and RTS low, opened; false after the flow's message.
    bool Apri(int com, const std::string& impostazioni);
    void Chiudi();
    platform::SerialLine& Linea() { return linea_; }

private:
    platform::SerialLine& linea_;
    FlussoPorta flusso_;
    bool cavo_;
};

}  // namespace parvela::device
