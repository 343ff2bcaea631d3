#pragma once
// The ladder window's on-line monitor as the window sees it: passes of reads of the terminal's
// memory over the window's own port, driven by the window's timer without waiting in place. The
// device area implements it and hands it in at composition, so the ladder area never reaches the
// line protocols.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ladder/Ladder.h"

namespace parvela::platform {
class SerialLine;
}

namespace parvela::ladder {

// What one element shows on line.
struct EsitoOnline {
    // The picture set: 0 the normal pictures, 1 on, 2 off (a normally-closed contact and a negated
    // coil already exchanged).
    int immagine = 0;
    // Live values for the element's text fields; none leaves the field as it is.
    std::optional<std::string> casella, primoDato, simbolico;
    // Every read the element's picture needed was answered (else it is drawn with its normal pictures).
    bool letturaOk = true;
};

class MonitorLadder {
public:
    virtual ~MonitorLadder() = default;
    // Starts a pass over the elements shown; false while one runs.
    virtual bool AvviaPassata(std::vector<CComponente> elementi) = 0;
    // Drives the pass; true once it has ended (its results are then in Esiti()) or when none runs.
    virtual bool Avanza() = 0;
    virtual bool InCorso() const = 0;
    // Drops the pass: a read under way is let finish unseen.
    virtual void Interrompi() = 0;
    virtual const std::vector<CComponente>& Elementi() const = 0;
    virtual const std::vector<EsitoOnline>& Esiti() const = 0;
    // The link: answered at the last read, and the status text.
    virtual bool LetturaOnlineOk() const = 0;
    virtual const std::string& TestoLink() const = 0;
    // The link is gone (the modem's call was lost, or the terminal stopped answering): no more reads go out.
    virtual bool ChiamataCaduta() const = 0;
    virtual void Azzera() = 0;
};

// What the device area lends the ladder window for on-line mode.
struct ServiziOnline {
    // Sets the window's port up for on-line mode (a modem call's line keeps its rate), opens it,
    // reporting a port that does not open, and builds the monitor over it. Null: no on-line mode.
    std::function<std::unique_ptr<MonitorLadder>(platform::SerialLine& porta)> avvia;
    // The modem's call was lost during on-line mode: the link marked down and the user told.
    std::function<void()> chiamataCaduta;
    // Whether the GSM modem's link is up (the status bar's modem panel).
    std::function<bool()> modemConnesso;
};

}  // namespace parvela::ladder
