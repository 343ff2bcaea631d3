#pragma once
// The ladder editor's on-line monitor without its window: the one-word or one-long read of the
// terminal's memory, and the evaluation of the shown network's elements from what was read.
// A pass first lists the reads its elements need (each word once), the window performs them one
// after the other on its port without waiting in place, then the pass evaluates every element.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ConfigurazioneTerminale.h"
#include "device/CorsoScambio.h"
#include "device/SessioneDebug.h"
#include "ladder/Ladder.h"
#include "ladder/MonitorLadder.h"
#include "ladder/TabellaIstruzioni.h"

namespace parvela::progetto {
class DocumentoProgetto;
}

namespace parvela::device::debug {

// The frame that asks for the word (or, `lungo`, the two words read as one long) at a word address
// given as hexadecimal text; none when the address has more than four digits.
std::optional<std::string> RichiestaOnline(std::string_view indirizzoHex, bool lungo);
// The digits of a reply: a frame of exactly 4 (8 for a long) hex digits and their checksum, halves
// swapped on ARM terminals; none for anything else (our own request echoed, a refusal, noise).
std::optional<std::string> DecodificaOnline(std::string_view risposta, bool lungo, bool cpuArm);
// The same for the text between a reply's STX and its ETX.
std::optional<std::string> DecodificaTestoOnline(std::string_view testo, bool lungo, bool cpuArm);
// Reply digits as the terminal's signed word (4 digits) or long (8 digits).
int32_t ValoreOnline(std::string_view cifre);

struct OpzioniOnline {
    bool interpretato = false;  // Ladder_Interpretato is YES
    bool cpuArm = false;        // CpuARM holds YES
    bool touch = false;         // Keys is TOUCH
    bool modem = false;         // the port is a modem call's line
    catalogo::AreeMemoria aree;
};

struct LetturaOnline {
    int32_t indirizzo = 0;
    bool lungo = false;
    auto operator<=>(const LetturaOnline&) const = default;
};

using ladder::EsitoOnline;

// Replies of a pass by read; a read without an entry (or one whose entry is empty: no answer)
// gives zeros.
using RisposteOnline = std::map<LetturaOnline, std::string>;

// The reads the elements need, in the order they are first needed.
std::vector<LetturaOnline> LettureNecessarie(const std::vector<ladder::CComponente>& elementi, const OpzioniOnline& o,
                                             const ladder::TabellaIstruzioni& istruzioni);
// Every element evaluated from the replies. `linkOk`: the link as the pass found it, which an element
// evaluated before any read (a wire) is drawn by.
std::vector<EsitoOnline> ValutaElementi(const std::vector<ladder::CComponente>& elementi, const OpzioniOnline& o,
                                        const ladder::TabellaIstruzioni& istruzioni, const RisposteOnline& risposte,
                                        bool linkOk = true);

// The passes of the on-line monitor over the ladder window's port: the reads of a pass go out one
// after the other, driven from outside by Avanza(), which never waits.
class MonitorOnline : public ladder::MonitorLadder {
public:
    MonitorOnline(platform::SerialLine& porta, OpzioniOnline o, const ladder::TabellaIstruzioni& istruzioni,
                  std::function<int64_t()> oraMs);
    // Dropped (on-line mode left) with a read unanswered: its wait is left on the monitor's own clock.
    ~MonitorOnline() override;

    // Starts a pass over the elements shown; false while one runs.
    bool AvviaPassata(std::vector<ladder::CComponente> elementi) override;
    // Drives the pass; true once it has ended (its results are then in Esiti()) or when none runs.
    bool Avanza() override;
    bool InCorso() const override { return inCorso_; }
    // Drops the pass (on-line mode left, another network shown): a read under way is let finish
    // unseen, so the port is never asked twice at once.
    void Interrompi() override;
    ScambioMemoria& Scambio() { return scambio_; }

    const std::vector<ladder::CComponente>& Elementi() const override { return elementi_; }
    const std::vector<EsitoOnline>& Esiti() const override { return esiti_; }
    // The link: answered at the last read, and the status text ("ONLINE OFF" until a read).
    bool LetturaOnlineOk() const override { return ok_; }
    const std::string& TestoLink() const override { return testoLink_; }
    // The link is gone, the modem's call lost, the line failed or kLettureMancateMax reads in a row
    // unanswered: the pass has ended and no more reads go out.
    bool ChiamataCaduta() const override;
    static constexpr int kLettureMancateMax = 5;
    // How the link ended when it was not a lost call (both empty until then); kept past the monitor,
    // which the window drops before it tells the user.
    struct FineLink {
        std::string perche;      // the replies that were no answer
        std::string lineaPersa;  // the line itself failed (the device gone): the text that says so
        bool Finito() const { return !perche.empty() || !lineaPersa.empty(); }
    };
    std::shared_ptr<const FineLink> Fine() const { return fine_; }
    std::shared_ptr<const std::string> Perche() const { return {fine_, &fine_->perche}; }
    void Azzera() override;  // leaving on-line mode

private:
    bool Prossima();
    void FineLettura();
    void Concludi();  // the pass ends: its elements evaluated from the replies it got

    platform::SerialLine& porta_;
    OpzioniOnline o_;
    const ladder::TabellaIstruzioni& istruzioni_;
    std::function<int64_t()> ora_;
    ScambioMemoria scambio_;
    CorsoScambio corso_{scambio_};
    std::vector<ladder::CComponente> elementi_;
    std::vector<LetturaOnline> letture_;
    std::size_t prossima_ = 0;
    RisposteOnline risposte_;
    std::vector<EsitoOnline> esiti_;
    bool inCorso_ = false, interrotta_ = false;
    bool ok_ = false;
    bool okInizio_ = false;  // the link when the running pass began
    std::string testoLink_ = "ONLINE OFF";
    int mancate_ = 0;  // reads in a row without an answer
    LetturaPresa<LetturaOnline> letto_;  // the pass's read just ended, when it took a value
    std::shared_ptr<FineLink> fine_ = std::make_shared<FineLink>();
};

// What the ladder window is lent for on-line mode: the window's port set up for it (a modem call's
// line keeps the call's rate), opened (a port that does not open is reported, and every read then
// finds it closed), and the monitor built over it with the terminal's options; at the link's end,
// the lost call or the replies that were no answer told to the user. The terminal and the instruction
// table are those of `documento`'s project, which outlives the services.
ladder::ServiziOnline ServiziOnlineLadder(const progetto::DocumentoProgetto& documento);

}  // namespace parvela::device::debug
