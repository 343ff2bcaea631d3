#include "device/ModTx.h"

#include <algorithm>

#include "common/MessaggioRisorsa.h"
#include "device/DebugValori.h"
#include "device/Frame.h"
#include "device/PortaTerminale.h"
#include "device/Tempo.h"
#include "platform/MessageSink.h"
#include "platform/SerialLine.h"

namespace parvela::device {

void Sonda(platform::SerialLine& porta, std::string& raccolto, int64_t scadenzaMs) {
    // The window's pass first and the line after it, and the line again when the wait ends on input:
    // the caller looks at its clock before this, so what came by then is read before it gives up.
    Tempo::Pompa();
    std::string arrivato = porta.readAll();
    if (!arrivato.empty()) {
        raccolto += arrivato;
        return;
    }
    int64_t resta = scadenzaMs - Tempo::AdessoMs();
    if (resta < 0) resta = 0;
    // Block on the line for a short real slice: input wakes us at once, the window still runs.
    int ms = Tempo::MsReali(resta);
    if (porta.waitReadable(std::clamp(ms, 1, 10))) raccolto += porta.readAll();
}

void RaccogliFinoA(platform::SerialLine& porta, std::string& raccolto, int64_t scadenzaMs, std::string_view atteso) {
    for (;;) {
        if (!porta.isOpen()) return;
        // The clock is read before the line: what came by the deadline is read before the wait ends,
        // however long the window's pass or the scheduler kept this thread away.
        const bool scaduto = Tempo::AdessoMs() > scadenzaMs;
        raccolto += porta.readAll();
        if (scaduto || Contiene(raccolto, atteso)) return;
        Tempo::Pompa();
        int64_t resta = scadenzaMs - Tempo::AdessoMs() + 1;
        porta.waitReadable(std::clamp(Tempo::MsReali(resta), 1, 10));
    }
}

std::string RiceviRisposta(platform::SerialLine& porta, int timeoutMs, std::string_view atteso) {
    std::string r;
    RaccogliFinoA(porta, r, Tempo::AdessoMs() + timeoutMs, atteso);
    return r;
}

Conferma AttendiFineCancellazione(platform::SerialLine& porta, std::string& raccolto, int timeoutMs) {
    const int64_t scadenza = Tempo::AdessoMs() + timeoutMs;
    Conferma fine = FineCancellazione(raccolto);
    while (fine == Conferma::NonRisposta && porta.isOpen() && Tempo::AdessoMs() <= scadenza) {
        Sonda(porta, raccolto, scadenza);
        fine = FineCancellazione(raccolto);
    }
    return fine;
}

void InviaDati(platform::SerialLine& porta, const std::string& dati) {
    // Asked first: a flush and a read on every block of a download are time the line stands idle.
    if (porta.isOpen() && porta.bytesWaiting() > 0) porta.discardInput();
    porta.write(dati);
}

namespace {
bool SoloAck(const std::string& s) { return s.find_first_not_of(ACK) == std::string::npos; }
}  // namespace

bool SoloAckInAttesa(platform::SerialLine& porta) {
    return !porta.isOpen() || porta.bytesWaiting() == 0 || SoloAck(porta.readAll());
}

bool NessunRifiutoInAttesa(platform::SerialLine& porta) {
    return !porta.isOpen() || porta.bytesWaiting() == 0 || porta.readAll().find(NAK) == std::string::npos;
}

bool InviaBloccoConAck(platform::SerialLine& porta, const std::string& blocco, bool primo, int timeoutMs) {
    if (primo) {
        InviaDati(porta, blocco);
    } else {
        if (!SoloAckInAttesa(porta)) return false;
        porta.write(blocco);
    }
    const std::string r = RiceviRisposta(porta, timeoutMs, std::string(1, ACK));
    return !r.empty() && r.back() == ACK && SoloAck(r);
}

void InviaComando(platform::SerialLine& porta, const std::string& dati) {
    if (porta.isOpen()) porta.write(dati);
}

std::string ConsiglioSenzaRisposta(const ContestoTx& c) {
    return Trasmissione().SenzaRisposta ? "\r\n" + TestoNessunaRisposta(c.opzioni.com) : std::string();
}

void IniziaCancellato(const std::string& file, uint64_t totale, bool righe) {
    Trasmissione().Cancellato = {file.empty() ? std::string("?") : file, 0, totale, righe};
}

std::string TestoCancellatoInParte() {
    const StatoTrasmissione::InParte& p = Trasmissione().Cancellato;
    if (p.file.empty()) return {};
    // Stopped before the file was read for sending: only what was acknowledged is known.
    const std::string di = p.totale ? " / " + std::to_string(p.totale) : std::string();
    return "\r\n" + Testo(9692) + "\r\n" + p.file + ": " + std::to_string(p.fatti) + di + Testo(p.righe ? 9694 : 9693);
}

std::string TestoPorta(int com, const ParametriPorta& p) { return "COM " + std::to_string(com) + "  " + p.Testo(); }

int Messaggio(int testoId, int titoloId, int stile, const std::string& aggiunta) {
    return comune::MessaggioRisorsa(testoId, titoloId, stile, aggiunta);
}

int MessaggioTesto(const std::string& testo, int titoloId, int stile) {
    return platform::MsgBox(testo, stile, titoloId ? Testo(titoloId) : std::string());
}

bool ApriPortaSeriale(const ContestoTx& c, const ParametriPorta& p) {
    platform::SerialLine& s = c.porta;
    if (s.isOpen()) s.close();
    s.setSettings(p.Testo());
    s.setPortNumber(c.opzioni.com);
    s.setDtr(false);
    s.setRts(false);
    return ApriConAvviso(s);
}

bool ApriPortaConAvviso(platform::SerialLine& porta, int numero) {
    porta.setPortNumber(numero);
    return ApriSessioneConAvviso(porta);
}

bool RichiestaMenu(const ContestoTx& c) {
    const ParametriPorta& tx = Trasmissione().ImpostazioniPortaTx;
    for (int tentativo = 1; tentativo <= 8; ++tentativo) {
        ParametriPorta online = tx;
        online.velocita = debug::VelocitaOnline(c.opzioni.baudOnline);
        // A port that no longer opens ends the request: its box once, not once a try.
        if (!ApriPortaSeriale(c, online)) return false;
        device::InviaDati(c.porta, Frame("0000MENU"));
        RiceviRisposta(c.porta, 1000, std::string(1, ETX));
        Tempo::Attendi(500);
        ParametriPorta base = tx;
        base.velocita = "19200";
        if (!ApriPortaSeriale(c, base)) return false;
        InviaDati(c.porta, FrameTerminale("menu"));
        std::string r = RiceviRisposta(c.porta, 1000, "OK");
        c.vista.Stato(Testo(236) + " " + std::to_string(tentativo) + " sec.");
        if (Contiene(r, "OK")) break;
    }
    return true;
}

void ChiudiCollegamento(const ContestoTx& c) {
    platform::SerialLine& s = c.porta;
    s.setRts(true);
    Tempo::Attendi(277);
    s.setDtr(false);
    Tempo::Attendi(1111);
    s.setRts(false);
    Tempo::Attendi(166);
    s.setDtr(false);
    s.setRts(false);
    if (c.opzioni.mnuCavo) Messaggio(260, 261, 64);
    if (s.isOpen()) s.close();
}

std::string AccorciaPercorso(const std::string& percorso) {
    std::string p = percorso;
    const char sep = p.find('\\') != std::string::npos ? '\\' : '/';
    std::size_t usato = p.find(sep);
    while (p.size() > 60 && usato != std::string::npos) {
        std::size_t dopo = p.find(sep, usato + 1);
        if (dopo == std::string::npos) break;  // only the file name is left
        p.replace(usato + 1, dopo - usato - 1, "..");
        usato = usato + 3;
    }
    return p;
}

void AggiornaInfoTrasmissione(const ContestoTx& c) {
    c.vista.Info(1, AccorciaPercorso(Trasmissione().FileDaTrasmettere));
    c.vista.Porta(TestoPorta(c.opzioni.com, Trasmissione().ImpostazioniPortaTx));
}

}  // namespace parvela::device
