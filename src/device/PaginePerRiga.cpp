#include "device/PaginePerRiga.h"

#include <vector>

#include "common/Testo.h"
#include "device/BlockImage.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/PortaTerminale.h"
#include "device/Tempo.h"
#include "device/VerificaImmagine.h"
#include "platform/SerialLine.h"

namespace parvela::device {

namespace {

const std::string AckRiga{STX, ACK, ETX};

// Waits for exactly STX ACK ETX; with `primiTre` only the first three bytes of each read count.
bool AttendiAck(const ContestoTx& c, std::string& r, int timeoutMs, bool conto, bool primiTre) {
    const int64_t scadenza = Tempo::AdessoMs() + timeoutMs;
    for (;;) {
        std::string nuovo = c.porta.readAll();
        r += primiTre ? nuovo.substr(0, 3) : nuovo;
        if (Tempo::AdessoMs() > scadenza) return false;
        if (conto) c.vista.Dettaglio(Testo(151) + std::to_string((scadenza - Tempo::AdessoMs()) / 1000));
        Tempo::Pompa();
        if (r == AckRiga) return true;
        c.porta.waitReadable(2);
    }
}

// The failure stays in the window's status line; the callers learn it from the result. `fallito`
// keeps its text for the box that tells what an erased terminal now holds.
bool Fallita(const ContestoTx& c, int testo, int& fallito) {
    c.vista.Stato(Testo(testo));
    fallito = testo;
    return false;
}

// `muto` is set when the terminal answered nothing to the erase request.
bool Trasferisci(const ContestoTx& c, PortaTerminale& proprietario, const std::string& file, int righeAttese,
                 bool& muto, int& fallito) {
    VistaTrasferimento& v = c.vista;
    platform::SerialLine& p = c.porta;
    const std::string m = comune::Maiuscolo(c.terminale.lineaModello);
    // The image is read before the terminal is asked to erase its pages: a build never made (or an
    // empty image) must not leave the terminal with no pages and nothing to put in their place.
    std::vector<std::string> righe;
    if (!LeggiRighe(file, righe) || righe.empty()) {
        Messaggio(512, 0, 16, "\r\n" + file);
        return false;
    }
    if (!proprietario.Apri(c.opzioni.com, ImpostazioniPagine(c.terminale.lineaModello, c.opzioni.baudrateHor620)))
        return false;

    v.Stato(Testo(252));
    std::string r;
    if (m == "MODEL=HOV_52") {
        p.write(std::string{STX, 'S', 'C', ETX});
        p.discardInput();
        if (!AttendiAck(c, r, 10000, true, true)) {
            muto = true;
            return Fallita(c, 147, fallito);
        }
        IniziaCancellato(file, righe.size(), true);
        v.Stato(Testo(148));
        v.Dettaglio("");
        Tempo::Attendi(2000);
        p.discardInput();
    } else {
        p.write(std::string{STX, 'S', 'C', ETX});
        if (!AttendiAck(c, r, 10000, true, false)) {
            muto = true;
            return Fallita(c, 147, fallito);
        }
        // The first acknowledgement says the erase began: from here a stop leaves the pages gone.
        IniziaCancellato(file, righe.size(), true);
        v.Stato(Testo(148));
        r.clear();
        if (!AttendiAck(c, r, 45000, true, false)) {
            return Fallita(c, 149, fallito);
        }
    }
    v.Stato(Testo(270));
    const int massimo = righeAttese + 1;
    int valore = 0;
    v.Barra(0, massimo, 0);
    for (const std::string& riga : righe) {
        valore = valore >= massimo - 2 ? massimo : valore + 1;
        v.Barra(0, massimo, valore);
        v.Dettaglio(riga);
        // What waits came before this line went: a second acknowledgement of the line before, never
        // this one's answer, which would leave a line the terminal never took counted as sent.
        device::InviaDati(p, std::string(1, STX) + riga + ETX);
        r.clear();
        if (!AttendiAck(c, r, 5000, false, false)) {
            return Fallita(c, 150, fallito);
        }
        ++Trasmissione().Cancellato.fatti;
    }
    Trasmissione().Cancellato = {};
    proprietario.Chiudi();
    p.setSettings("19200,n,8,1");
    v.Barra(0, massimo, massimo);
    v.Stato(Testo(105));
    v.Dettaglio("");
    Tempo::Attendi(500);
    return true;
}

}  // namespace

std::string ImpostazioniPagine(const std::string& linea, int baudrateHor620) {
    const std::string m = comune::Maiuscolo(linea);
    if (m == "MODEL=HOR_620") return baudrateHor620 == 1 ? "19200,n,8,1" : "38400,n,8,1";
    if (m == "MODEL=HOR_610") return "38400,n,8,1";
    return "19200,n,8,1";
}

bool Invia_Progetto(const ContestoTx& c, const std::string& file, int righeAttese) {
    if (!ImmagineInviabile(file)) return false;
    c.vista.Mostra(true);
    c.vista.Titolo(Testo(235));
    c.vista.Stato(Testo(236));
    c.vista.Dettaglio("");
    Tempo::Attendi(500);
    bool ok = false, muto = false;
    int fallito = 0;
    Trasmissione().Cancellato = {};
    PortaTerminale proprietario(c.porta);
    try {
        ok = Trasferisci(c, proprietario, file, righeAttese, muto, fallito);
    } catch (const platform::ErroreSeriale& e) {
        proprietario.Chiudi();
        // The page download's boxes carry its own title.
        AvvisoLineaPersa(c.porta, e, 120, TestoCancellatoInParte());
        Trasmissione().Cancellato = {};
    }
    proprietario.Chiudi();
    Tempo::Attendi(1000);
    c.vista.Mostra(false);
    // The window's last line goes with it: a terminal never reached is told in a box that stays, with
    // what to check.
    if (muto) AvvisoNessunaRisposta(c.opzioni.com);
    // Nor does a stop after the erase began: the terminal's pages are gone, the image only partly in.
    if (!ok && fallito && !Trasmissione().Cancellato.file.empty()) Messaggio(fallito, 120, 48, TestoCancellatoInParte());
    Trasmissione().Cancellato = {};
    return ok;
}

}  // namespace parvela::device
