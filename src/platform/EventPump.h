#pragma once
#include <functional>

namespace parvela::platform {

// The one place where long operations let the user interface breathe. The GUI installs a pump
// that processes pending window events; console tools and tests install none (or a counter).
using EventPump = std::function<void()>;

void InstallEventPump(EventPump pump);  // an empty function removes it
void PumpEvents();                      // one pass; does nothing when none is installed

// Marks a long operation (a transfer, a build, an on-line poll). Commands that would start another
// ask InCorso() first and refuse, so nothing re-enters an operation through the event pump.
// A printout says so: it captures the editors as they show the page it loaded, so commands that
// move them to another page (or close the program) are refused while it runs.
class OperazioneLunga {
public:
    enum class Genere { Altra, Stampa };
    explicit OperazioneLunga(Genere genere = Genere::Altra);
    ~OperazioneLunga();
    OperazioneLunga(const OperazioneLunga&) = delete;
    OperazioneLunga& operator=(const OperazioneLunga&) = delete;
    static bool InCorso();
    static bool StampaInCorso();

private:
    Genere genere_;
};

}  // namespace parvela::platform
