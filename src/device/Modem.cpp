/*
 * Drives a modem with AT commands over the terminal's serial port, for a GSM call that outlasts
 * its routine and an analog call that lasts as long as the debugger runs. The call routines open
 * the line through Inizio, then alternate Scrivi, which sends a command, and Attendi, which
 * collects the reply and shows its own failure box; a failed wait skips the steps that depend on
 * it. Link flags and number live in g_modem, which StatoModem hands out for reading and writing. A
 * port that does not open is thrown as error 0, so that it leaves by the same catch as a lost
 * line.
 */
#include "device/Modem.h"

#include "common/Testo.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/PortaTerminale.h"
#include "device/Tempo.h"
#include "platform/SerialLine.h"

namespace parvela::device {

namespace {

// The number stays here after a call, so a GSM call made without a number dialog dials the one
// stored last.
ModemLinkState g_modem;
std::function<void()> g_osservatore;

// False after the port's box.
bool Apri(const ContestoTx& c, bool rts) {
    platform::SerialLine& p = c.porta;
    // Closed first, so that number, speed and lines are all set before the port opens again.
    if (p.isOpen()) p.close();
    device::ImpostaLineaModem(p, c.opzioni.com, rts);
    return ApriConAvviso(p);
}

// Sends one character at a time with a 1 ms wait after each; `cr` is false for the +++ escape,
// which takes no carriage return.
void Scrivi(const ContestoTx& c, const std::string& testo, bool cr = true) {
    for (char ch : testo) {
        c.porta.write(std::string(1, ch));
        Tempo::Attendi(1);
    }
    if (cr) {
        c.porta.write("\r");
        Tempo::Attendi(1);
    }
}

// Trims and upper-cases, so the text searched for in the result must be in capitals; a reply of
// blanks alone gives an empty string.
std::string Pulito(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : comune::Maiuscolo(s.substr(a, b - a + 1));
}

// Port set up with RTS on, the wait window shown, pending input discarded; false after the
// port's box.
bool Inizio(const ContestoTx& c) {
    if (!Apri(c, true)) return false;
    c.vista.Mostra(true);
    c.vista.Dettaglio("");
    c.porta.discardInput();
    return true;
}

// The reply collected so far stays in `r` for the error box.
bool Attendi(const ContestoTx& c, std::string& r, const std::string& atteso, int timeoutMs, bool svuota,
             bool occupato, const char* coda) {
    r.clear();
    // The command has already been written here, so `svuota` also drops what came in meanwhile,
    // such as an echo. Callers that pass false clear or reopen the line before they write.
    if (svuota) c.porta.discardInput();
    const int64_t scadenza = Tempo::AdessoMs() + timeoutMs;
    for (;;) {
        device::Sonda(c.porta, r, scadenza);
        // Tested before the expected text: when a pass finds both, the time-out or the BUSY wins.
        if (Tempo::AdessoMs() > scadenza || (occupato && Pulito(r).find("BUSY") != std::string::npos)) {
            Messaggio(701, 0, 16, std::string(coda) + r);
            return false;
        }
        // Whole seconds left, rounded down: 9400 ms shows 9.
        c.vista.Dettaglio(Testo(151) + std::to_string((scadenza - Tempo::AdessoMs()) / 1000));
        if (Pulito(r).find(atteso) != std::string::npos) return true;
    }
}

}  // namespace

ModemLinkState& StatoModem() { return g_modem; }
void AzzeraStatoModem() { g_modem = ModemLinkState{}; }

std::string NumeroComponibile(const std::string& testo) {
    std::string n;
    for (char c : testo) {
        // Separators are skipped and a character outside both sets empties the whole number: "+39
        // (055) 12-34" gives "+390551234", while "12;34" gives nothing.
        if (std::string_view(" \t-()./").find(c) != std::string_view::npos) continue;
        if (!(c >= '0' && c <= '9') && std::string_view("+*#,").find(c) == std::string_view::npos) return {};
        n += c;
    }
    return n;
}

void ImpostaLineaModem(platform::SerialLine& p, int com, bool rts) {
    p.setPortNumber(com);
    p.setSettings("9600,N,8,1");
    p.setDtr(false);
    p.setRts(rts);
}

void ChiamataCaduta() {
    // Both flags drop before the box, so whoever reads the state from then on finds the link down;
    // the observer runs once the box is closed.
    g_modem.ModemGsmConnesso = false;
    g_modem.DebugSuModem = false;
    Messaggio(900, 0, 16);
    if (g_osservatore) g_osservatore();
}

// There is room for one observer: a new one replaces the last, and an empty function detaches it.
void OsservaStatoModem(std::function<void()> osservatore) { g_osservatore = std::move(osservatore); }

void ConnettiModemGSM(const ContestoTx& c, const FinestreModem& f) {
    std::string r;
    PortaTerminale proprietario(c.porta);
    try {
        if (!Inizio(c)) throw platform::ErroreSeriale(0, {});
        if (f.chiediNumero) f.chiediNumero();
        // Without a number nothing is sent to the modem and no box appears.
        if (!g_modem.NumeroTelefono.empty()) {
            Tempo::Attendi(1000);
            // &D0 makes the modem ignore DTR, so the call can stay up when the port is closed at
            // the end of this routine.
            Scrivi(c, "ATE0&C0&D0&S0&R1&H0&I0");
            if (Attendi(c, r, "OK", 10000, true, false, " Error:")) {
                Tempo::Attendi(1000);
                Scrivi(c, "ATD" + g_modem.NumeroTelefono);
                if (Attendi(c, r, "CONNECT", 60000, true, true, " Error:")) {
                    c.vista.Stato(Testo(899));
                    // Both flags stay set after the return; DisconnettiModemGSM and ChiamataCaduta
                    // clear them.
                    g_modem.ModemGsmConnesso = true;
                    g_modem.DebugSuModem = true;
                    c.vista.Dettaglio("");
                    Tempo::Attendi(1000);
                }
            }
        }
    } catch (const platform::ErroreSeriale& e) {
        proprietario.Chiudi();
        // 0: the port did not open, and said so.
        if (e.numero() != 0) AvvisoLineaPersa(c.porta, e);
    }
    proprietario.Chiudi();
    c.vista.Dettaglio("");
    c.vista.Mostra(false);
}

void DisconnettiModemGSM(const ContestoTx& c) {
    std::string r;
    PortaTerminale proprietario(c.porta);
    g_modem.DebugSuModem = false;
    try {
        if (!Inizio(c)) throw platform::ErroreSeriale(0, {});
        c.vista.Stato(Testo(901));
        Tempo::Attendi(1000);
        c.porta.discardInput();
        Tempo::Attendi(1000);
        // The modem takes +++ as an escape only with silence around it, hence the two waits before
        // it and the missing carriage return.
        Scrivi(c, "+++", false);
        if (Attendi(c, r, "OK", 10000, true, false, "   Error:")) {
            Tempo::Attendi(1000);
            // Sent only after the OK that shows the modem back in command mode; before that it
            // would travel to the far end as data.
            Scrivi(c, "ATH0");
            Attendi(c, r, "OK", 10000, true, false, "   Error:");
        }
    } catch (const platform::ErroreSeriale& e) {
        proprietario.Chiudi();
        // 0: the port did not open, and said so.
        if (e.numero() != 0) AvvisoLineaPersa(c.porta, e);
    }
    proprietario.Chiudi();
    c.vista.Stato(Testo(900));
    c.vista.Dettaglio("");
    // Cleared whatever the modem answered, even when the port did not open.
    g_modem.ModemGsmConnesso = false;
    Tempo::Attendi(1000);
    c.vista.Mostra(false);
}

void ConnettiModemAnalogico(const ContestoTx& c, const FinestreModem& f) {
    std::string r;
    PortaTerminale proprietario(c.porta);
    try {
        if (!Inizio(c)) throw platform::ErroreSeriale(0, {});
        Scrivi(c, "ATB0E1F1L2M1Q0V1X4Y1");
        if (Attendi(c, r, "OK", 10000, false, false, "   Error:")) {
            Tempo::Attendi(500);
            // What came before the text goes out answers none of it (the first set-up's OK come
            // twice): only the echo and the reply that follow it count.
            c.porta.discardInput();
            Scrivi(c, "AT&A1&B1&C0&D0&H0&I0&K1&M4&N0&P0&R1&S0&T5&U0&Y1");
            if (Attendi(c, r, "OK", 10000, false, false, "   Error:")) {
                if (f.chiediNumero) f.chiediNumero();
                if (g_modem.NumeroTelefono.empty()) {
                    Messaggio(701, 0, 16, "   Error:" + r);
                } else {
                    c.porta.discardInput();
                    Scrivi(c, "ATD" + g_modem.NumeroTelefono);
                    if (Attendi(c, r, "CONNECT", 60000, false, false, "   Error:")) {
                        c.vista.Stato(Testo(899));
                        // True only around the debugger call; ModemGsmConnesso is not touched by
                        // an analog call.
                        g_modem.DebugSuModem = true;
                        Tempo::Attendi(1000);
                        if (f.debugger) f.debugger(c.porta);
                        g_modem.DebugSuModem = false;
                        c.vista.Stato(Testo(901));
                        Tempo::Attendi(1000);
                        if (c.porta.isOpen()) c.porta.discardInput();
                        // Reopened at the modem settings with RTS off, whatever state the debugger
                        // left the port in, so that the hang-up command can go out.
                        if (!Apri(c, false)) throw platform::ErroreSeriale(0, {});
                        Scrivi(c, "ATH0Z1");
                        Attendi(c, r, "OK", 10000, false, false, "   Error:");
                    }
                }
            }
        }
    } catch (const platform::ErroreSeriale& e) {
        proprietario.Chiudi();
        if (e.numero() != 0) {
            AvvisoLineaPersa(c.porta, e);
            Messaggio(701, 0, 16, "   Error:" + r);
        }
    }
    // Needed for a serial error thrown while the debugger runs, which skips the reset after that
    // call.
    g_modem.DebugSuModem = false;
    proprietario.Chiudi();
    c.vista.Dettaglio("");
    c.vista.Mostra(false);
}

}  // namespace parvela::device
