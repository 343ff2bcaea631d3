#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace parvela::platform {
class SerialLine;
}

namespace parvela::device {

// What a transfer shows: the transfer window, or a recorder in tests. Message boxes go to the
// program's message sink.
class VistaTrasferimento {
public:
    virtual ~VistaTrasferimento() = default;
    virtual void Titolo(const std::string&) {}
    virtual void Mostra(bool) {}
    virtual void Stato(const std::string&) {}          // status panel 1
    virtual void Porta(const std::string&) {}          // status panel 2
    virtual void Info(int, const std::string&) {}      // LblInfo(n)
    virtual void Barra(int, int, int) {}               // minimum, maximum, value
    virtual void Percentuale(const std::string&) {}    // LblPerc
    virtual void Dettaglio(const std::string&) {}      // countdown / detail line of the wait windows
    // A wait with no end known (the terminal has not answered yet): the text stays in the status
    // panel with the seconds waited so far and the bar runs; an empty text ends it.
    virtual void Attesa(const std::string&) {}
    // A line above the status bar that says why this transfer runs; empty hides it.
    virtual void Nota(const std::string&) {}
};

// Serial settings of a download, as four texts.
struct ParametriPorta {
    std::string velocita = "19200";
    std::string parita = "N";
    std::string bitDati = "8";
    std::string bitStop = "1";
    std::string Testo() const { return velocita + "," + parita + "," + bitDati + "," + bitStop; }
};

// The terminal as the transfers see it (filled from the terminal state of the open project).
struct TerminaleTx {
    std::string lineaModello = "Model=";   // "Model=QO_670"
    std::string cpuArm;                    // may hold further words after a comma
    bool canOpen = false;
    bool micro36109 = false;
    bool domotica = false;
    std::string ladderInterpretato = "NO"; // YES / NO / anything else (the version query differs)
    bool displayColori = false;
    bool plc = true;
    std::string cartellaModello;           // model work folder, empty when the model has none
    std::string fileSistema;               // operating-system image, empty when none
    std::string eeprom;                    // the model's EEprom key ("16K", ...)

    std::string Modello() const { return lineaModello.size() > 6 ? lineaModello.substr(6) : std::string(); }
    bool Arm() const;
    bool LadderSi() const;
};

// Program settings and menu ticks the transfers read.
struct OpzioniTx {
    int com = 1;
    int baudOnline = 2;     // BAUDRATE_ONLINE
    int protoTx = 0;        // PROTO_TX (1 skips the download-menu request)
    int versHov58 = 0;      // VERSHOV58
    int baudrateHor620 = 2; // BAUDRATE_HOR620
    std::string cartellaProgramma;
    bool mnuCavo = false;
    bool mnuAutoUpdate = false;
};

// Program-wide state of the transfers.
struct StatoTrasmissione {
    ParametriPorta ImpostazioniPortaTx;
    std::string FileDaTrasmettere;
    bool EsitoTrasmissione = false;
    // The last send ended because the terminal answered nothing to its request: the failure box says so.
    bool SenzaRisposta = false;
    bool AggiornamentoInCorso = false;
    bool InviaSezionePagine = false;
    bool InviaSezioneProgramma = false;
    bool AbilitaInvioPagine = true;
    bool AbilitaInvioSetUp = true;
    std::string UltimaRisposta;
    // Set once the terminal began erasing its memory for `file` and cleared when that file went in
    // whole: a send that stops in between says what the terminal now holds.
    struct InParte {
        std::string file;  // empty: nothing of the terminal's was erased by the send under way
        uint64_t fatti = 0, totale = 0;  // acknowledged of the file, in bytes or (`righe`) lines
        bool righe = false;
    } Cancellato;
};
StatoTrasmissione& Trasmissione();
void AzzeraTrasmissione();

// Everything a procedure works with.
struct ContestoTx {
    platform::SerialLine& porta;
    VistaTrasferimento& vista;
    const TerminaleTx& terminale;
    const OpzioniTx& opzioni;
};

// The string-table text of an id in the UI language.
std::string Testo(int id);

// Runs the body marked as a long operation; false (nothing run) when one is already running, so a
// second transfer never reopens the port under the first.
bool Esclusivo(const std::function<void()>& corpo);

}  // namespace parvela::device
