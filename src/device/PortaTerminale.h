#pragma once
// The one owner of the terminal's port while a flow uses it, and the one table of what each flow
// says when the port does not open, fails under it, or finds no terminal behind it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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
// When a debugger or on-line session left a request on that line whose late reply may still come,
// nothing is sent until that reply came whole, and is dropped, or can no longer come: it would be
// taken for this flow's first answer. A line that fails meanwhile is told, and closed.
bool ApriConAvviso(platform::SerialLine& linea, FlussoPorta flusso = FlussoPorta::Trasferimento, bool cavo = false);
// The same open for a debugger or on-line session, whose exchange holds its first request back
// itself, the window running meanwhile.
bool ApriSessioneConAvviso(platform::SerialLine& linea, FlussoPorta flusso = FlussoPorta::Trasferimento, bool cavo = false);

// A line that failed under a flow (a write or read refused, a hang-up, the device gone): one box
// that names the port and the reason. Nothing is reported done after it. Other errors of a flow (a
// file it could not read, a record it could not take) show their number and text. `titolo` is the
// string id of the box's title where the flow names its own (0: the usual ones); `aggiunta` follows
// the text (what the flow had done when the line went).
void AvvisoLineaPersa(const platform::SerialLine& linea, const platform::ErroreSeriale& e, int titolo = 0,
                      const std::string& aggiunta = {});
// The text of that box for a line lost on port `com`, for a window that tells it later.
std::string TestoLineaPersa(int com, const std::string& motivo);
// A line fault's text from the serial layer in the interface language; any other text as it is.
std::string MotivoLinea(const std::string& inglese);
// A terminal that gave no answer (or no whole answer) to the first exchange. The text says what to
// check: the terminal, its cable and the port chosen.
void AvvisoNessunaRisposta(int com);
std::string TestoNessunaRisposta(int com);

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

// A request left unanswered on a line whose session went (the debugger closed, on-line mode left)
// while its late reply may still come. A reply bears no mark of its request: whatever opens that
// line next, a session or any other exchange, takes nothing as its own answer until the reply left
// behind has come whole, and is dropped, or can no longer come.

// How an exchange knows its reply came whole, told what came since it was left.
using RegolaIntera = std::function<bool(std::string_view)>;
// The reply of a request left on `dispositivo` may still take `restaMs` (the leaving session's clock);
// it is whole by the rule of the exchange that left it (none: a frame with a right checksum), which
// holds what came of it before it was left.
void LasciaRisposta(const std::string& dispositivo, int64_t restaMs, RegolaIntera intera = {});
// How long the reply left on `dispositivo` may still take (0: none), the real time since it was left
// taken off, and into `intera` the rule that knows it whole; the line is then the caller's to wait
// on, and is forgotten here.
int64_t PrendiRispostaLasciata(const std::string& dispositivo, RegolaIntera* intera = nullptr);
// For the exchanges that wait in line (the transfers' own clock): reads the opened line until the
// reply left on it came whole or can no longer come, and drops what came. Raises ErroreSeriale when
// the line fails under it.
void AttendiRispostaLasciata(platform::SerialLine& linea);
// Reads the line on into `venuto` until what came holds a reply whole (past our own `richiesta` come
// back and noise, when one is given) or the transfers' clock reaches `fineMs`; bounded in real time
// as well, so a clock held still ends it. Raises ErroreSeriale when the line fails under it.
void AttendiRispostaIntera(platform::SerialLine& linea, std::string& venuto, std::string_view richiesta, int64_t fineMs);
// The same wait where a reply is whole by a rule of its own (a boot loader's one-byte answer).
void AttendiRispostaIntera(platform::SerialLine& linea, std::string& venuto, int64_t fineMs,
                           const std::function<bool(std::string_view)>& intera);

// ---- a run of requests whose replies carry no mark of their request ----
// A reply, or a refusal, begun in what came (an STX or a NAK). Met where no request awaits one,
// before a request went out or behind a reply's end mark, it is a reply come twice or late: taken
// for the next request's answer it would put every later reply one request late.
bool AltraRisposta(std::string_view venuto);
// Once the last request of a run is answered the line stays quiet: a reply more (a reply come twice,
// its copy read apart from the next request's reply and taken for it) means the replies no longer
// tell which request each answered. Listened to for twice the slowest exchange `piuLentaMs`, at least
// 200 ms and at most a late reply's time; what came, when it holds a reply.
std::optional<std::string> RispostaInPiu(platform::SerialLine& linea, int64_t piuLentaMs);

}  // namespace parvela::device
