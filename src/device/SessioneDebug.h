#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "device/CorsoScambio.h"
#include "device/DebugValori.h"

namespace parvela::platform {
class SerialLine;
}

namespace parvela::device::debug {

// The result code a modem sends when its call is lost.
bool ChiamataPersa(std::string_view ricevuto);
// What the debugger says when its port fails (the window closes after it), in an exchange or between
// them: a port that does not exist, a port in use (nothing), any other error with its number and text.
void AvvisoGuastoPorta(int errore, const std::string& testo);

// One request and its reply on a port, driven from outside: Avanza() takes what has arrived and
// looks at the clock, and never waits. A port carries one exchange at a time.
class ScambioMemoria {
public:
    // Online: the ladder monitor's read, 1.5 s to answer.
    enum class Tipo { Lettura, Scrittura, Online };

    explicit ScambioMemoria(platform::SerialLine& porta) : porta_(porta) {}
    // Left while its request waits for a late reply (the session ends, its port closed): the next
    // exchange on the same line, of any session, waits for that reply as this one would have. Left
    // at `oraMs` on the caller's clock: a wait run out since the last look still leaves its reply to be
    // waited for. Gone without being left, it is left at the caller's clock as last read and moved on
    // in real time.
    ~ScambioMemoria();
    void Lascia(int64_t oraMs);
    ScambioMemoria(const ScambioMemoria&) = delete;
    ScambioMemoria& operator=(const ScambioMemoria&) = delete;

    // False when an exchange is already under way (nothing is sent then). `modem`: the line is a
    // modem call, whose result codes come framed in CR LF. `ingressoLetto`: the caller comes straight
    // from the reply before, whose read left the input empty, so it is emptied again only when
    // something came since. `soloSeNessunaAltra`: the request is built on the reply before, and is not
    // sent when another reply is met ahead of it (the exchange then ends at once, DueRisposte() set).
    bool Avvia(Tipo tipo, const std::string& frame, int64_t oraMs, bool modem, bool ingressoLetto = false,
               bool soloSeNessunaAltra = false);
    // True once the exchange has ended (reply, time-out or port fault). An exchange that timed out
    // ends only once its late reply came whole or can no longer come (kRispostaTardivaMs after the
    // request), so no reply is ever taken for a later request's.
    bool Avanza(int64_t oraMs);
    bool Occupato() const { return occupato_; }
    // Still waiting for the reply (an exchange that ended at its start, unsent, does not).
    bool InAttesa() const { return occupato_ && raccolta_; }
    // Real milliseconds until the exchange ends by time-out at the latest.
    int64_t MsAllaScadenza(int64_t oraMs) const;

    // The text between STX and ETX of the reply; none when nothing usable came.
    const std::optional<std::string>& Risposta() const { return risposta_; }
    const std::string& Buffer() const { return buffer_; }
    // The frame the exchange sent (an echo of it is no reply).
    const std::string& Richiesta() const { return richiesta_; }
    // For the user, why the last exchange had no answer: silence, our own request come back, or
    // what came instead.
    std::string PercheNessunaRisposta() const;
    // Something arrived, and the reply did not run out of time.
    bool Risposto() const { return risposto_; }
    // Another reply came before the request went out, or behind this one's (neither then taken): the
    // reply the exchange before took is not surely its own (it may have been a stray, its own come after).
    bool DueRisposte() const { return dueRisposte_; }
    // The request went out on the line.
    bool Spedita() const { return spedita_; }
    // Error number of a port fault during the exchange (0: none) and its text.
    int Errore() const { return errore_; }
    const std::string& TestoErrore() const { return testoErrore_; }

    // Input that came between exchanges: dropped, but still watched for a lost call.
    void Scarta(const std::string& ricevuto);
    // The line said NO CARRIER: from then on every exchange ends at once, unsent and unanswered.
    bool ChiamataCaduta() const { return caduta_; }

    // When an exchange's request was handed to the port and the write returned, when the caller
    // came to look and found the reply's first bytes, and when its last byte was in (monotonic
    // microseconds; 0: never), and how many reads brought the reply's bytes, told to `traccia` as
    // the exchange ends. Where the time of a poll goes is measured with it.
    struct Tempi {
        int64_t scrittoUs = 0, inviatoUs = 0, svegliaUs = 0, primoByteUs = 0, ultimoByteUs = 0;
        int letture = 0;
    };
    std::function<void(const Tempi&)> traccia;

private:
    void Chiudi(int64_t fine);
    // The wait ran out with nothing usable in: the quiet wait for the late reply begins.
    void AttesaScaduta(int64_t oraMs);
    void SaltaNonRisposte();
    // What came from where the reply may begin: what a late reply is looked for in.
    std::string Atteso() const;
    void Guarda(const std::string& ricevuto);
    void Visto(int64_t oraMs);
    void Invia(int64_t oraMs, bool ingressoLetto);
    bool AvanzaPrima(int64_t oraMs);
    template <typename F>
    void Leggi(int64_t oraMs, F&& prendi);

    platform::SerialLine& porta_;
    Tipo tipo_ = Tipo::Lettura;
    bool occupato_ = false;
    bool raccolta_ = false;  // still collecting the reply
    bool quiete_ = false;    // timed out: waiting until the late reply came or can no longer come
    int64_t scadenza_ = 0, fine_ = 0, inviata_ = 0;
    bool spedita_ = false;   // the request went out on the line
    std::string tardi_;      // what came after the time-out (or, held back, before the request)
    bool prima_ = false;     // held back until the reply left by the session before came or cannot come
    bool soloSeNessunaAltra_ = false;  // not sent behind another reply
    bool lasciato_ = false;  // left: whether its wait goes on to the next session is settled
    int64_t finePrima_ = 0;
    std::function<bool(std::string_view)> interaPrima_;  // how the reply left by the session before is known whole
    std::string dispositivo_;  // the line the request went out on
    int64_t oraUltima_ = 0;    // the caller's clock when last looked at, and the real time then
    std::chrono::steady_clock::time_point realeUltima_{};
    int64_t attesa_ = 800;
    std::string buffer_;
    std::size_t inizio_ = 0;  // where the reply may begin: noise and our echo ahead of it looked past
    bool eco_ = false;        // our own request came back
    std::string richiesta_;
    std::optional<std::string> risposta_;
    bool risposto_ = false;
    bool dueRisposte_ = false;
    bool modem_ = false;
    bool caduta_ = false;
    std::string coda_;  // the last bytes seen, so that a result code split between reads is found
    Tempi tempi_;
    int errore_ = 0;
    std::string testoErrore_;
};

// The answers taken since the line was last known in step (a read's value, a write's
// acknowledgement). A reply bears no mark of its request: one taken for another's leaves every reply
// after it one request behind, each exchange closing on the one before's, until an exchange meets a
// second reply. All those taken since are withdrawn then, not only the one just before.
template <class Lettura>
class LetturaPresa {
public:
    struct Presa {
        int64_t numero;
        Lettura lettura;
    };
    // `tenute`: how many are kept at most (the oldest, read again since, drop out). Its number.
    int64_t Prendi(const Lettura& l, std::size_t tenute = 1) {
        prese_.push_back({++numero_, l});
        while (prese_.size() > std::max<std::size_t>(tenute, 1)) prese_.pop_front();
        return numero_;
    }
    // Called as each exchange is judged: the answers to withdraw, oldest first, when it met a second
    // reply (all are forgotten then). `altra`: the exchange took a reply that is surely no answer to
    // it, and so another's.
    std::vector<Presa> DaRitirare(const ScambioMemoria& s, bool altra = false) {
        if (!s.DueRisposte() && !altra) return {};
        std::vector<Presa> v(prese_.begin(), prese_.end());
        prese_.clear();
        return v;
    }
    // The answer numbered so may still be withdrawn.
    bool Incerta(int64_t numero) const {
        return std::any_of(prese_.begin(), prese_.end(), [numero](const Presa& p) { return p.numero == numero; });
    }
    template <typename F>
    void Ogni(F&& f) {
        for (Presa& p : prese_) f(p.lettura);
    }
    // Those an exchange has shown to be their own are forgotten.
    template <typename F>
    void Conferma(F&& propria) {
        prese_.erase(std::remove_if(prese_.begin(), prese_.end(), [&](const Presa& p) { return propria(p.lettura); }), prese_.end());
    }
    void Dimentica() { prese_.clear(); }

private:
    std::deque<Presa> prese_;
    int64_t numero_ = 0;
};

// The records of the debugger log, appended to the file the main window starts with its header
// each time the debugger opens; one record per poll while logging is ticked.
class LogDebugger {
public:
    ~LogDebugger() { Chiudi(); }
    // False when the file cannot be opened (the debugger then runs without a log).
    bool Apri(const std::filesystem::path& file);
    void Chiudi();
    bool Aperto() const { return f_ != nullptr; }
    // secondi: time since the first poll tick. False when the record could not be written whole (a
    // full disk): the file is cut back to the records before it, and Errore() says why.
    bool Record(double secondi, const LineaDebug& l, char separatoreDecimale = '.');
    const std::string& Errore() const { return errore_; }

    static std::string Destra12(const std::string& s);

private:
    std::FILE* f_ = nullptr;
    std::filesystem::path file_;
    std::string errore_;
};

// The watch table's poll: one line read per tick; a write request is served by the next tick
// in place of its read. Ticks never overlap: one that finds an exchange running returns. A cycle
// runs ticks back to back, each request going out as soon as the previous reply is in, until every
// line has been read once: the line, not a timer, sets its pace.
class PollDebugger {
public:
    struct Opzioni {
        bool modem = false;
        bool cpuArm = false;
        bool ladderInterpretato = false;
    };
    // Everything the poll reports to its window, and its outside effects.
    struct Ganci {
        std::function<int64_t()> oraMs{};               // program clock (monotonic)
        std::function<void()> beep{};
        std::function<void(int linea)> lineaAggiornata{};
        std::function<void(int linea)> lineaNormale{};  // the previous line back to ordinary colours
        // The port failed: the window stops listening and closes; told before the message.
        std::function<void(int errore, const std::string& testo)> guastoPorta{};
        std::function<void()> chiamataCaduta{};  // a modem link lost its call: nothing more is polled
        // Operands outside the address list have no address (none: every mapped operand goes).
        std::function<bool(const std::string& operando)> operandoNoto{};
        // The word after the operand's own is one of its area's (none: always): a long is read or
        // written, and a byte read with two words, only then; never past the area's end.
        std::function<bool(const std::string& operando)> parolaSeguente{};
        // The terminal gave no answer to kRisposteMancateMax exchanges in a row: the poll has
        // stopped after its message, and the window closes.
        std::function<void()> senzaRisposta{};
        // A record could not be written: logging has stopped (scriviLog cleared), and why.
        std::function<void(const std::string& perche)> logNonScritto{};
    };
    static constexpr int kRisposteMancateMax = 5;

    PollDebugger(platform::SerialLine& porta, Opzioni o, Ganci g);

    std::vector<LineaDebug> linee;
    LogDebugger* log = nullptr;
    bool scriviLog = false;
    // 0: every read is logged. Otherwise one record per period at most, the lines in turn: cycles
    // read the whole table back to back, and a record per read would fill the disk at the line's
    // pace rather than at the read speed the user set.
    int64_t periodoLogMs = 0;
    // The decimal separator of the user's locale, which the log's times are written with.
    char separatoreLog = '.';

    // A record waits while its read may still be found a stray and withdrawn (up to a cycle of the
    // table): the log is written that late. Closing the log writes those still waiting.
    void ChiudiLog();

    // 1: write every line with a new value; 2: write line `riga`.
    void RichiediScrittura(int tipo, int riga = 0);
    int RichiestaInAttesa() const { return writeRequest_; }

    // One poll step; false when it did nothing (no lines, or the previous tick still runs).
    bool Tick();
    // Every line read once from PollLine() on; writes asked for meanwhile are served between the
    // reads. False when it did nothing (as Tick).
    bool Ciclo();
    // Drives the running tick or cycle; true when it has ended (or none runs).
    bool Avanza();
    // Also while the line is held for the late reply of a read told unanswered, before the cycle goes on.
    bool InCorso() const { return pollInProgress_ || trattenuta_; }
    // Stopped for good: too many exchanges in a row went unanswered.
    bool Fermo() const { return fermo_; }
    // A box of the poll is up in the middle of a step: nothing drives the poll until it is answered.
    bool InMessaggio() const { return inMessaggio_; }
    int CicliCompiuti() const { return cicli_; }
    ScambioMemoria& Scambio() { return scambio_; }

    int PollLine() const { return pollLine_; }
    int LastPolledLine() const { return lastPolled_; }
    void ImpostaPollLine(int linea);
    // The line at `indice` has been taken out of `linee`, the ones after it moved up: a step of the
    // running tick follows its line, and one of the line taken out is dropped (a reply under way
    // for it is read and thrown away).
    void LineaRimossa(int indice);

private:
    // One exchange of a tick, for the line that held `operando` at `width` when the tick began: a
    // line given another operand or width meanwhile takes neither the reply nor the write.
    struct Passo {
        int linea;
        bool scrivi;
        std::string operando;
        DebugWidth width = DebugWidth::Word;
        bool rimossa = false;
        // One of the two reads of the word a partial write changes, right before that write, which
        // takes the word only when both found it alike.
        bool perScrivere = false;
        // For the second read, the word as the first found it; for the write, as both did.
        std::optional<uint16_t> parola{};
        DebugWidth lettura = DebugWidth::Nessuna;  // the width its read asked for
    };
    // An operand's word address (empty: none) and whether the word after it is its area's.
    struct Indirizzo {
        std::string hex;
        bool seguente = true;
    };
    const Indirizzo& IndirizzoDi(const std::string& operando);
    // A long at the last word of its area: told once a session for a read, at every write asked for.
    void FuoriArea(const Passo& p);
    // The line a step is for, if it still watches what the step was made for.
    LineaDebug* LineaDi(const Passo& p);
    bool Avviabile() const;
    bool AvviaPasso();
    std::string FrameDi(const Passo& p, const LineaDebug& l, const Indirizzo& indirizzo) const;
    void FinePasso();
    // The line went (a modem's call lost, a port fault): the poll ends and the window is told; false otherwise.
    bool FineLinea();
    // A read before a partial write ended: the next read or the write takes the word, or neither goes.
    void FineLetturaPerScrivere(const Passo& p);
    void MostraErrore(int id, const std::string& testo);
    // What an ended tick has to show and log; -1: no tick ran.
    struct Resoconto {
        int linea = -1;
        double secondi = 0;
        bool registra = false;
        int64_t presa = 0;  // the number of the answer the line's value came from (0: none)
    };
    void FineTick();
    // The tick's end in the poll's own state; its report is told apart, once the next request is out.
    Resoconto ChiudiTick();
    void Riferisci(const Resoconto& r);
    Resoconto rinviato_;  // the line read last, told once the next request is out
    // A record told, as its line then stood, while the read it shows may still be withdrawn.
    struct RecordSospeso {
        int linea = -1;
        double secondi = 0;
        LineaDebug valori;
        int64_t presa = 0;  // the number of the answer it shows (0: none)
    };
    std::deque<RecordSospeso> sospesi_;
    // Writes the records no withdrawal can reach any more; `tutti`: every one.
    void ScriviSospesi(bool tutti = false);
    bool ProssimoTick();
    // Counts an exchange answered or not; true when that was one too many and the poll has stopped.
    bool Conta(bool risposta);

    platform::SerialLine& porta_;
    Opzioni o_;
    Ganci g_;
    ScambioMemoria scambio_;
    CorsoScambio corso_{scambio_};
    std::deque<Passo> passi_;
    bool pollInProgress_ = false;
    int writeRequest_ = 0, rigaScrittura_ = 0;
    bool richiestaDuranteTick_ = false;
    bool tickDiScrittura_ = false;
    // The address of each operand polled, worked out once: a cycle asks for it hundreds of times a second.
    std::map<std::string, Indirizzo> indirizzi_;
    std::set<std::string> fuoriAreaDetti_;
    int lettureCiclo_ = 0;  // reads the running cycle still owes
    bool dopoRisposta_ = false;  // the next request follows a reply read in this same call
    bool rispostaBuona_ = false;  // the step just ended took its reply as the answer
    bool trattenuta_ = false;     // the tick has been told; the line is held before the cycle goes on
    LetturaPresa<Passo> letto_;  // the steps that took a value or an acknowledgement, while not surely their own
    int64_t presaTick_ = 0;      // the number of the value the running tick's read took (0: none)
    int cicli_ = 0;
    int mancate_ = 0;  // exchanges in a row without an answer
    bool fermo_ = false;
    bool inMessaggio_ = false;
    int pollLine_ = 0, lastPolled_ = -1;
    int lineaTick_ = -1;           // the line the running tick serves
    bool pollLineScelta_ = false;  // PollLine chosen while the tick ran
    bool logIniziato_ = false;
    int64_t logInizio_ = 0;
    int lineaLog_ = 0;         // the line whose turn it is in a paced log
    int64_t prossimoLog_ = 0;  // and the time from which it may be recorded
};

}  // namespace parvela::device::debug
