/*
 * Hands each message box to the installed sink and returns that sink's answer. One pointer for the
 * whole program holds the sink, starting with the one that writes to standard error. The pointer
 * does not own its target, so a sink must outlive its installation. Recorders restore what they
 * replaced, so nested ones must end in reverse order.
 */
#include "platform/MessageSink.h"

#include <cstdio>

namespace parvela::platform {
namespace {

class StandardErrorSink : public MessageSink {
public:
    int Mostra(const Messaggio& m) override {
        std::fprintf(stderr, "%s: %s\n", m.titolo.c_str(), m.testo.c_str());
        return RispostaPredefinita(m.stile);
    }
};

StandardErrorSink& Standard() {
    static StandardErrorSink standard;
    return standard;
}

MessageSink*& Installed() {
    static MessageSink* sink = &Standard();
    return sink;
}

}  // namespace

int RispostaPredefinita(int stile) {
    // The mask drops the icon: YesNo with Question is 4 + 32 = 36, and 36 & 7 is 4, so the answer
    // is Yes.
    switch (stile & Stile::MascheraPulsanti) {
        case Stile::YesNoCancel:
        case Stile::YesNo:
            return Risposta::Yes;
        default:
            return Risposta::Ok;
    }
}

void InstallMessageSink(MessageSink* sink) { Installed() = sink != nullptr ? sink : &Standard(); }

MessageSink* CurrentMessageSink() { return Installed(); }

int MsgBox(const std::string& testo, int stile, const std::string& titolo) {
    Messaggio m;
    m.testo = testo;
    m.titolo = titolo.empty() ? kTitoloProgramma : titolo;
    m.stile = stile;
    return Installed()->Mostra(m);
}

RecordingMessageSink::RecordingMessageSink() : precedente_(CurrentMessageSink()) { InstallMessageSink(this); }
RecordingMessageSink::~RecordingMessageSink() { InstallMessageSink(precedente_); }

int RecordingMessageSink::Mostra(const Messaggio& messaggio) {
    messaggi.push_back(messaggio);
    if (risposte.empty()) return RispostaPredefinita(messaggio.stile);
    const int r = risposte.front();
    risposte.pop_front();
    return r;
}

std::vector<int> RecordingMessageSink::Numeri() const {
    std::vector<int> numeri;
    // Boxes asked for through MsgBox show up as 0, since it sets no string number.
    for (const auto& m : messaggi) numeri.push_back(m.idTesto);
    return numeri;
}

}  // namespace parvela::platform
