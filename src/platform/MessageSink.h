#pragma once
#include <deque>
#include <string>
#include <vector>

namespace parvela::platform {

// Message-box styles and answers, with the values the program's callers use: buttons and icon
// are added together (16 + 1 is an error box with OK and Cancel).
namespace Stile {
constexpr int Ok = 0;
constexpr int OkCancel = 1;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
constexpr int MascheraPulsanti = 7;
constexpr int MascheraIcona = 112;
}  // namespace Stile

namespace Risposta {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace Risposta

// One message box as the logic asked for it. Texts are UTF-8 (the window edge); callers holding
// single-byte text convert it with the codec first. The string numbers are those without the
// language base (0 when the text was not taken from the table), so tests can check them.
struct Messaggio {
    std::string testo;
    std::string titolo;
    int stile = 0;
    int idTesto = 0;
    int idTitolo = 0;
};

// Where messages go: the GUI installs one that shows a box and returns the button pressed.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual int Mostra(const Messaggio& messaggio) = 0;
};

// The title of a box that names none.
inline constexpr const char* kTitoloProgramma = "Parvela";

// The answer a box gives when nobody presses a button: its first button.
int RispostaPredefinita(int stile);

// nullptr restores the default sink, which writes to standard error and answers by default.
void InstallMessageSink(MessageSink* sink);
MessageSink* CurrentMessageSink();

// A box with the given text and style; the title is "Parvela" when none is given. Boxes whose
// texts come from the string table are in common/MessaggioRisorsa.h.
int MsgBox(const std::string& testo, int stile = Stile::Ok, const std::string& titolo = {});

// Records every message and answers from a script (then by default); tests and console runs.
class RecordingMessageSink : public MessageSink {
public:
    RecordingMessageSink();            // installs itself
    ~RecordingMessageSink() override;  // puts back the sink it replaced
    int Mostra(const Messaggio& messaggio) override;

    std::vector<Messaggio> messaggi;
    std::deque<int> risposte;  // consumed in order
    std::vector<int> Numeri() const;  // idTesto of each message

private:
    MessageSink* precedente_;
};

}  // namespace parvela::platform
