#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace parvela::platform {

// A raised error of the serial line (write on a closed port, the line went away); the transfer's
// error trap turns it into "Error n : description".
class ErroreSeriale : public std::runtime_error {
public:
    ErroreSeriale(int numero, const std::string& descrizione)
        : std::runtime_error(descrizione), numero_(numero) {}
    int numero() const { return numero_; }

private:
    int numero_;
};

// The PC's serial port: raw 8-bit line over termios, settings text such as "19200,N,8,1", DTR/RTS,
// polled input. Port n is the device the settings store names under Porte/COM<n>, else /dev/ttyS<n-1>.
// The device port n (COM n, from 1) opens: the one the settings store names under Porte/COM<n>, else
// /dev/ttyS<n-1>.
std::string DispositivoPorta(int porta);
// The same for ports 1..quante, from one reading of the settings.
std::vector<std::string> DispositiviPorte(int quante);

class SerialLine {
public:
    // The error numbers of the results: the messages are chosen by them, so each keeps its number.
    static constexpr int ErrPortaInesistente = 8002;
    static constexpr int ErrPortaOccupata = 8005;
    static constexpr int ErrImpostazioni = 380;
    static constexpr int ErrPortaChiusa = 8018;
    static constexpr int ErrLinea = 8020;
    // The line faults' own texts (English, for the log): the device layer tells them in the
    // interface language by these.
    static constexpr const char* TestoLineaPersa = "The serial line was lost";
    static constexpr const char* TestoTimeoutScrittura = "Write time-out on the serial line";
    static constexpr const char* TestoErroreLinea = "Serial line error: ";

    enum class Esito { Ok, PortaInesistente, PortaOccupata, Errore };
    // Why the last open failed, for a message that tells the user what to change.
    enum class Causa {
        Nessuna,
        Assente,       // no such device
        NonSeriale,    // the device is there but answers as no serial port
        Occupata,      // the driver refuses a second user (EBUSY)
        Bloccata,      // another program holds the device's lock
        Permesso,      // no access: the user is not in the device's group
        Impostazioni,  // the device refused the settings
        Altro,         // any other system error (lastErrorText has its description)
    };

    // A change of the modem lines or the rate, recorded for tests and observers.
    struct EventoLinea {
        enum class Tipo { Dtr, Rts, Impostazioni, Apertura, Chiusura } tipo;
        bool valore = false;
        std::string impostazioni;
        bool rifiutato = false;  // the device refused it (a pty has no DTR/RTS, nor parity)
    };

    SerialLine();
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    void setPortNumber(int numero) { porta_ = numero; }
    int portNumber() const { return porta_; }

    // Parsed at once; applied at once when the port is open. False (settings unchanged) when invalid.
    bool setSettings(const std::string& testo);
    const std::string& settings() const { return impostazioni_; }

    Esito open();
    void close();
    bool isOpen() const { return fd_ >= 0; }
    int lastErrorNumber() const { return ultimoErrore_; }
    // The open device, for a window that waits on it without polling (-1 when closed).
    int descriptor() const { return fd_; }
    const std::string& lastErrorText() const { return ultimoTesto_; }
    Causa lastCause() const { return causa_; }
    // The group that owns the device, for a refused access (empty when unknown).
    const std::string& deviceGroup() const { return gruppo_; }
    // The device the last open tried.
    const std::string& lastDevice() const { return dispositivo_; }
    std::string devicePath() const;

    void setDtr(bool alto);
    void setRts(bool alto);
    bool dtr() const { return dtr_; }
    bool rts() const { return rts_; }

    std::size_t bytesWaiting();
    std::string readAll();
    // One whole write; raises ErroreSeriale on a closed port or a broken line.
    void write(const std::string& dati);
    // Blocks up to the given real time for input (no busy wait); true when input is waiting.
    bool waitReadable(int msReali);
    // Discards what was received and not read yet.
    void discardInput();

    const std::vector<EventoLinea>& eventi() const { return eventi_; }
    void clearEventi() { eventi_.clear(); }
    // Called on every recorded event (a simulator on the far end uses it as the reset wire).
    void setOsservatore(std::function<void(const EventoLinea&)> osservatore) { osservatore_ = std::move(osservatore); }

private:
    bool applica();
    void registra(EventoLinea e);
    void lineeModem();

    int fd_ = -1;
    int porta_ = 1;
    std::string impostazioni_ = "9600,N,8,1";
    int velocita_ = 9600;
    char parita_ = 'N';
    int bitDati_ = 8;
    int bitStop_ = 1;
    bool dtr_ = false;
    bool rts_ = false;
    int ultimoErrore_ = 0;
    std::string ultimoTesto_;
    Causa causa_ = Causa::Nessuna;
    std::string gruppo_;
    std::string dispositivo_;
    std::vector<EventoLinea> eventi_;
    std::function<void(const EventoLinea&)> osservatore_;
};

// A window of this program that keeps a line open while it works (the debugger, the ladder window's
// on-line mode), for as long as it exists: another line that finds that device in use names the
// window, where the system would say another program holds it. `idTitolare`: the string id of that
// reason (the string table is above this layer).
class PortaTenuta {
public:
    PortaTenuta(const SerialLine& linea, int idTitolare);
    ~PortaTenuta();
    PortaTenuta(const PortaTenuta&) = delete;
    PortaTenuta& operator=(const PortaTenuta&) = delete;

private:
    const SerialLine* linea_;
};

// The string id of the window that holds, open, the device `linea` last tried; 0 when none of ours does.
int TitolareDi(const SerialLine& linea);

}  // namespace parvela::platform
