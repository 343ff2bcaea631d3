#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "sim/RitmoLinea.h"

namespace parvela::sim {

// A terminal on the far end of a pseudo-terminal pair. It answers what the editor sends, byte for
// byte, as the protocol descriptions have it, keeps a memory, and can be told to misbehave.
class SimTerminale {
public:
    enum class Modo {
        Terminale,   // running terminal: service frames, H8S / 36109 / Fujitsu-ARM downloads, line-by-line
        BootH8,      // H8S on-chip boot mode: bit-rate sync, 55/AA, echoed loader, acknowledged blocks
        Stm32,       // STM32 USART boot loader
        Modem,       // Hayes modem in front of a running terminal
        BootFujitsu, // Fujitsu boot ROM, then the RAM loader it was given
        Mittente     // "Read Pages": sends page-image records, one per acknowledgement
    };
    enum class Famiglia { H8S, H8_36109, Fujitsu };

    // Misbehaviour switches. Counts are of received frames / blocks, from 1.
    struct Guasti {
        bool silenzio = false;            // answers nothing at all
        int ignoraComandi = 0;            // the first n command frames get no answer
        bool nakComandi = false;          // command frames get the NAK frame
        bool nessunSyn = false;           // memory-clear request never answered
        bool eraseMai = false;            // SYN (line-by-line: its acceptance), but the erase never ends
        int synEAckInsieme = 0;           // SYN (this many: a resent request's answered too) and erase ACK in one write
        bool ecoLinea = false;            // every byte received echoed at once (an adapter tying TX to RX)
        std::string ackRecord{};          // the answer to boot and to a framed S record as written ("": the ACK frame)
        std::string fineErase{};          // the end of the erase as written ("": ACK), noise or a NAK in it
        int bloccoSbagliato = 0;          // block n answered with a non-ACK byte at the end
        int bloccoDueAck = 0;             // block n acknowledged twice, the second ACK in a later write
        int rigaDueAck = 0;               // record n (set-up line, framed S record or line-by-line line) acknowledged twice, the second in a later write
        int rigaRifiutata = 0;            // record n refused (STX NAK ETX, or the NAK frame), after 30 ms
        int rigaMuta = 0;                 // line-by-line: line n (from 1, by rigaDueAck's count) not answered
        int rigaAckENak = 0;              // framed S record n answered with the ACK frame and the NAK frame in one
                                          // write (the record before's repeated ACK and n's refusal, read at once)
        int bloccoRifiutato = 0;          // block n refused with a bare NAK, after a flash write (30 ms);
                                          // STM32: Write Memory data frame n refused (NACK), nothing written
        int bloccoTardivo = 0;            // STM32: Write Memory data frame n answered bloccoTardivoMs late (real
        int bloccoTardivoMs = 0;          // time); busy meanwhile, the chip then answers what came one step at a
                                          // time, each reply 20 ms after the one before
        int indirizzoDoppio = 0;          // STM32: Write Memory address frame of data frame n acknowledged
                                          // twice, the copy in a write of its own 20 ms (real time) behind
        int ritardoMs = 0;                // every reply is delayed this long (real time)
        int tagliaDopoByte = -1;          // hangs up after this many received bytes
        bool fineMai = false;             // end marker never acknowledged
        std::string dopoMenu{};           // sent alone 30 ms (real time) behind the OK to menu: a stray
        bool nakDownload = false;         // GOD, SYS and PAG refused with the NAK frame
        std::string dopoDownload{};       // sent alone 30 ms (real time) behind the acknowledgement of GOD, SYS or PAG
        bool ackLineaDoppio = false;      // line-by-line: ACK followed by a stray byte
        std::string versione{};           // raw reply to the version query ("" = none)
        int versioneStorta = 0;           // version reply n (from 1, since these switches) with its last byte changed
        bool modemOccupato = false;       // ATD answers BUSY
        bool modemMuto = false;           // modem never says CONNECT
        int modemOkDoppio = 0;            // modem command n (from 1, as comandiModem lists them) answered OK
                                          // twice, the copy in a write of its own 30 ms behind
        int modemMutoComando = 0;         // modem command n (counted the same way) not answered
        bool echoSbagliato = false;       // boot mode: loader byte echoed wrong
        bool fineLoaderConEco = false;    // boot mode: transfer end and loader ACK in the last echo's write
        bool stm32Nack = false;           // boot loader refuses every write
        bool loaderMinuscolo = false;     // RAM loader answers "f" / "CHECK" in the wrong case
        int clfOccupato = 0;              // clf polls answered "N" this many times
        int baudRitmo = 0;                // paces the line at this rate (bits per byte = 10)
        int nakEEprom = 0;                // EEPROM request n (from 1) refused
        int eepromCorto = 0;              // EEPROM read n (from 1) answered a digit short
        int eepromDoppio = 0;             // EEPROM request n (from 1) answered twice, the copy once request n+1 is in
        bool eepromCopiaSola = false;     // that copy in a write of its own, request n+1's answer 20 ms behind it
        bool eepromOk = false;            // EEPROM writes acknowledged with a bare OK and CR, no frame
        std::string primaServizio{};      // sent alone ahead of every EEPROM, clock, remote default and version reply (a stray CR: noise)
        bool ecoServizio = false;         // every such request echoed ahead of its reply, alone
        // Mischief at random on the replies, reproducible by its seed (0: none): a share of the
        // writes (dispettiPercento of 100) gets one of the kinds in dispettiTipi (bits of Dispetto).
        unsigned dispetti = 0;
        int dispettiPercento = 30;
        unsigned dispettiTipi = ~0u;
        int dispettiTardaMs = 300;        // the most a late write is held back (real time)
    };
    // The kinds of mischief, as bits of Guasti::dispettiTipi.
    enum class Dispetto {
        Taglio,       // the write cut short, its rest never sent
        Ritardo,      // held back, the writes after it behind it
        Doppio,       // sent twice, the copy in the same write
        Rumore,       // garbage bytes (framing ones among them) before or after it
        Byte,         // one byte changed (a digit, a checksum, an acknowledgement)
        Lunghezza,    // one byte dropped or one more slipped in
        Caduta,       // the line dropped instead
        Muto,         // never sent
        Numero
    };
    static constexpr unsigned Bit(Dispetto d) { return 1u << static_cast<unsigned>(d); }
    static const char* NomeDispetto(Dispetto d);
    // The mischief done since the switches were set, in order.
    std::vector<Dispetto> dispettiFatti() const;

    // How the sender puts its records on the line.
    struct OpzioniMittente {
        int pezzo = 0;             // bytes per write; 0: a frame in one write
        int pezzoMs = 1;           // real time between the writes of one frame
        bool nul = false;          // NULs slipped into the frames
        bool spazi = false;        // a blank at both edges of every write
        bool rumore = false;       // a stray byte before the first frame
        int pausaPrima = 0;        // record number (from 1) held back by pausaMs
        int pausaMs = 0;
        int inizioMs = 100;        // real time before the first record
        int taglioUltimo = 0;      // the last record's frame cut after this many characters, no ETX
    };

    explicit SimTerminale(Modo modo = Modo::Terminale, Famiglia famiglia = Famiglia::H8S);
    ~SimTerminale();
    SimTerminale(const SimTerminale&) = delete;
    SimTerminale& operator=(const SimTerminale&) = delete;

    const std::string& percorso() const { return percorsoSlave_; }

    void impostaGuasti(const Guasti& g);
    void impostaModo(Modo m);
    void impostaDimBlocco(int b);
    // Tells the simulator the reset wire was pulsed (DTR/RTS are invisible on a pty). What the other
    // end wrote before the pulse is taken first: a case that follows starts from a line gone quiet.
    void reset();
    void azzeraContatori();
    // RTS as the PC sets it: the modem leaves its data mode when RTS drops.
    void rts(bool alto);
    // The device vanishes (an adapter pulled): the master side and the held slave are closed, so the
    // editor's open port hangs up and the device path goes away.
    void scollega();
    // False once the line was cut or the device vanished.
    bool collegato() const;
    // The call drops on the far side: the modem says NO CARRIER and is back in command mode.
    void cadeChiamata();
    bool chiamataInCorso() const;

    // Sender mode: starts sending these records (without their line ends); the next goes when the
    // previous one is acknowledged.
    void inviaRecord(std::vector<std::string> righe, const OpzioniMittente& o);
    int recordInviati() const;
    // A test clock (nanoseconds) for the receiving side: it stands still until the sender holds n
    // acknowledgements more than now, then moves 10 ms each reading. Only the silence after the
    // last record can then end a receive, however slowly a loaded machine runs the simulator.
    std::function<int64_t()> orologioDopoAck(std::size_t n) const;

    // The EEPROM behind the e/E service frames (16 KB of FF at start).
    void impostaEEprom(std::vector<uint8_t> e);
    std::vector<uint8_t> eeprom() const;

    // What was received and what the terminal now holds. A simulator left running keeps only the
    // latest of what it received (the last MiB or two of bytes, the last 10,000 frames or so): the
    // debugger alone sends it tens of megabytes an hour.
    std::string ricevuto() const;
    std::vector<std::string> frame() const;  // the STX..ETX texts received in Terminale mode
    // The frames from number `primo` (counted from the first ever received) on, those still kept;
    // `primo` becomes the number of the next one. A console follows them without copying the list.
    std::vector<std::string> frameDa(std::size_t& primo) const;
    std::size_t frameTotali() const;
    static constexpr std::size_t FrameTenuti = 10000;
    static constexpr std::size_t RicevutoTenuto = 1 << 20;
    std::map<uint32_t, uint8_t> memoria() const;
    std::vector<uint8_t> flash(uint32_t da, uint32_t n) const;  // STM32 flash view
    std::vector<std::string> righe() const;  // line-by-line / set-up record texts received
    int blocchi() const;
    bool fineRicevuta() const;
    // Everything queued has been written to the line.
    bool uscitaVuota() const;
    std::string loader() const;  // boot-mode loader bytes received
    std::vector<std::string> comandiModem() const;
    int frameRom() const;
    std::vector<std::string> comandiLoader() const;
    bool attendi(const std::function<bool()>& cond, int msMax) const;
    // The replies' moments on a clock of the test's (nanoseconds) in place of real time; none: real
    // time again. For that clock: whether the terminal has work in hand at `oraNs` (input not yet
    // handled, a reply due by then or not yet on the other side), and when its next reply is due.
    void seguiOrologio(std::function<int64_t()> oraNs);
    bool inLavoro(int64_t oraNs) const;
    int64_t prossimaUscitaNs() const;
    // Blocks while the terminal has work in hand at `oraNs`, until its thread has moved on or
    // `limite` came; false when the work is still in hand.
    bool attendiLavoro(int64_t oraNs, std::chrono::steady_clock::time_point limite) const;

    // How closely the replies kept their moment on the line: how many went, and by how much the
    // write came after it (microseconds, the machine's scheduling).
    struct Puntualita {
        int64_t risposte = 0, ritardoTotUs = 0, ritardoMaxUs = 0;
    };
    Puntualita puntualita() const;
    // The moments of the latest paced replies (monotonic microseconds), to show where an exchange's
    // time goes: its request read, that read less the thread's wait for a processor, the moment the
    // request was counted on the line from, the reply's due moment, its write and the write's
    // return. Taken, they go.
    struct Momenti {
        int64_t lettoUs = 0, svegliaUs = 0, inizioUs = 0, dovutoUs = 0, scrittoUs = 0, inviatoUs = 0;
    };
    std::vector<Momenti> momenti();
    static constexpr std::size_t MomentiTenuti = 8192;

    // Debugger memory service: word reads 'd' and writes 'D' (stations 00 and 01) over a word
    // memory, answered only once switched on. ARM terminals send a long's low word first.
    struct GuastiMemoria {
        bool checksumSbagliato = false;  // read replies carry a wrong checksum
        bool nak = false;                // writes are refused
        int rifiutata = 0;               // memory request n (from 1) refused, when a write
        std::string testoNak{};          // the refusal's text between STX and ETX ("": NAK "15")
        bool silenzio = false;           // memory requests get no answer
        int tarda = 0;                   // memory request n (from 1) answered tardaMs late (real time);
        int tardaMs = 0;                 // the replies after it wait their turn behind it
        int doppia = 0;                  // memory request n (from 1) answered twice, the copy ahead of request n+1's reply
        bool doppiaSola = false;         // that copy in a write of its own, as soon as request n+1 is in
        int ripetuta = 0;                // memory request n (from 1) answered twice, the copy in a write of its own
        int ripetutaMs = 0;              // that long (real time) behind the reply
        int preceduta = 0;               // memory request n (from 1) answered precedutaMs behind these bytes, sent alone
        std::string precedutaDa{};       // (none: the request itself, echoed)
        int precedutaMs = 0;
        int scambiata = 0;               // memory request n (from 1) answered after request n+1's reply,
        int scambiataMs = 0;             // that long behind it, in a write of its own
        int tagliata = 0;                // memory request n (from 1) answered without its end mark, which
        int tagliataMs = 0;              // follows alone that long behind (0: never);
        int tagliataDopo = 0;            // or cut after this many bytes, the rest following so (0: at the end mark)
        int altroIndirizzo = 0;          // memory request n (from 1) answered altroMs behind a valid reply
        int altroMs = 0;                 // for another word, sent alone (0: in one write with it), and the
                                         // reply after it in one write with it,
        int altroStaccoMs = 0;           // or that long behind it, apart, the one after that with it
        int altraLunghezza = 0;          // memory read n (from 1) answered with two words where one was
                                         // asked, one where two were
    };
    void abilitaMemoria(bool arm = false);
    void impostaGuastiMemoria(const GuastiMemoria& g);
    void impostaParola(uint16_t indirizzo, uint16_t valore);
    uint16_t parola(uint16_t indirizzo) const;
    int richiesteMemoria() const;

    static constexpr uint32_t FlashBase = 0x08000000;
    static constexpr uint32_t FlashDim = 128 * 1024;

private:
    void ciclo();
    void elabora();
    void invia(const std::string& dati, int ritardoExtraMs = 0);
    void accoda(const std::string& dati, int ritardoExtraMs);
    // The write as the mischief switches turn it; false when it goes out no more.
    bool dispetto(std::string& dati, int& ritardoExtraMs);
    void elaboraTerminale();
    bool rispostaMemoria(const std::string& testo);  // SimMemoriaDebug.cpp
    // A memory request's reply as the switches that send it astray turn it; `altra`: a valid reply of
    // the same kind for another word (SimMemoriaOstile.cpp).
    void inviaMemoria(const std::string& risposta, const std::string& altra, int tardi);
    // Upper-case hex digits only (one to eight of them), as the terminal reads a request's fields.
    static bool Esa(const std::string& t, uint32_t& v);
    void frameTerminale(const std::string& testo);
    void rispostaCancellazione();  // SYN, then the end of the erase (SimCancellazione.cpp)
    void rigaPerRiga(const std::string& testo);  // one line of a line-by-line download (SimCancellazione.cpp)
    std::string ackRecord() const;  // the answer to boot and to a framed S record (SimCancellazione.cpp)
    void elaboraBootH8();
    void elaboraStm32();
    void ackIndirizzoStm32();
    void elaboraModem();
    void rispostaModemAT();  // the OK to an AT command line (SimModem.cpp)
    void rispostaMenu();               // the OK to menu (SimScaricamento.cpp)
    void rispostaRichiestaDownload();  // the answer to GOD, SYS or PAG (SimScaricamento.cpp)
    void elaboraFujitsu();
    void elaboraMittente();
    void eepromFrame(const std::string& cmd);
    void rispostaServizio(const std::string& r);  // a service reply, behind its noise
    void mandaRecord(int ritardoMs);
    void chiudiLinea();  // with the lock held
    // An address-prefixed block of b bytes at the front of the input, into the memory.
    void memorizzaBlocco(std::size_t b);

    int master_ = -1;
    int slaveTenuto_ = -1;
    std::string percorsoSlave_;
    std::thread filo_;
    std::atomic<bool> fine_{false};
    std::atomic<bool> inLettura_{false};  // bytes taken off the line and not yet handled
    bool inConsegna_ = false;             // replies written, not yet seen on the other side
    std::function<int64_t()> orologio_;   // the test's clock, if any
    int64_t oraUs() const;                // on it, or real time (with the lock held)
    bool inLavoroOra(int64_t oraNs) const;  // with the lock held
    // Signalled, under the lock, at every end of the work in hand: input handled, a reply on the
    // other side, the line closed.
    mutable std::condition_variable mossa_;
    std::atomic<bool> scollegare_{false};
    mutable std::mutex m_;

    Modo modo_;
    Famiglia famiglia_;
    Guasti g_;
    int dimBlocco_ = 32;
    std::mt19937 caso_;
    std::vector<Dispetto> fatti_;

    // Input not yet consumed by the state machine, and the log of the latest input.
    std::string buf_;
    std::string log_;
    std::size_t ackScartati_ = 0;    // line acknowledgements in the part of the log let go
    std::size_t frameScartati_ = 0;  // frames let go from the front of frame_
    void registraFrame(const std::string& testo);
    void accorciaLog();
    int64_t ricevutiTot_ = 0;
    // Replies waiting for their moment (real time, microseconds).
    struct Partenza {
        int64_t quando;
        std::string dati;
        Momenti momenti;  // of a paced reply to input
        bool dopoLettura = false;  // held while the other end has not read what went before
    };
    bool dopoLettura_ = false;  // replies queued while set wait so
    std::deque<Partenza> uscita_;
    Momenti ingresso_;  // while answering paced input: its moments
    std::deque<Momenti> momenti_;
    int64_t ultimaUscitaUs_ = 0;
    bool passoAPasso_ = false;  // since a late answer, replies leave at least 20 ms apart
    RitmoLinea ritmo_;           // pacing of the line
    int64_t arrivoUs_ = 0;       // while answering paced input: when its last byte arrived
    Puntualita puntualita_;

    // Terminale state
    enum class StatoT { Comandi, AttesaClear, Blocchi, SetUp } statoT_ = StatoT::Comandi;
    std::vector<std::string> frame_;
    std::vector<std::string> righe_;
    std::map<uint32_t, uint8_t> mem_;
    int comandiVisti_ = 0;
    int blocchi_ = 0;
    int righeSetUp_ = 0;
    bool fine_ricevuta_ = false;
    int clfPoll_ = 0;
    bool eraseLinea_ = false;

    // Boot H8
    enum class StatoB { Sync, Lunghezza, Loader, Blocchi } statoB_ = StatoB::Sync;
    uint32_t lunghezzaLoader_ = 0;
    std::string loader_;

    // STM32
    std::vector<uint8_t> flash_;
    enum class StatoS { Attesa, Comando, WAddr, WDati, RAddr, RLen, GAddr, Erase, ExtErase } statoS_ = StatoS::Attesa;
    uint32_t indirizzoS_ = 0;

    // Fujitsu boot ROM and RAM loader
    enum class StatoF { Sync, Frame, Loader, S2 } statoF_ = StatoF::Sync;
    int frameRom_ = 0;
    std::vector<std::string> comandiLoader_;

    // Debugger memory service
    bool memoriaAttiva_ = false;
    bool memoriaArm_ = false;
    GuastiMemoria gm_;
    std::map<uint16_t, uint16_t> parole_;
    int richiesteMemoria_ = 0;
    std::string copiaMemoria_;  // the copy of a reply sent twice, going out with the next reply
    std::string scambiataMemoria_;  // a reply held back until the next request's went

    std::vector<uint8_t> eeprom_ = std::vector<uint8_t>(16384, 0xFF);
    int richiesteEEprom_ = 0;
    int richiesteVersione_ = 0;
    std::string copiaEEprom_;  // the copy of a reply sent twice, waiting for the request after it

    // Sender
    std::vector<std::string> daInviare_;
    OpzioniMittente om_;
    std::size_t inviati_ = 0;

    // Modem
    bool connesso_ = false;
    std::vector<std::string> comandiModem_;
};

}  // namespace parvela::sim
