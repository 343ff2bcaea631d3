#include "device/DownloadFujitsu.h"

#include <vector>

#include "common/Testo.h"
#include "device/BlockImage.h"
#include "device/ComandoTesto.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/Tempo.h"
#include "platform/SerialLine.h"

namespace parvela::device {

namespace {

struct Stato {
    bool pagine = false;
    bool setup = false;
    int fineSetUp = 0;
    bool setUpInviato = false;  // a record of the set-up section went out
    bool paginaInviata = false;  // a record of the page section went out
};

bool CancellaMemoriaPagine(const ContestoTx& c) {
    VistaTrasferimento& v = c.vista;
    v.Stato("Clear Flash...");
    bool ok = false;
    for (int t = 1; t <= 49 && !ok; ++t) {
        ok = InviaComandoTesto("CLF", c.porta);
        v.Stato(Testo(252) + " " + std::to_string(t + 1) + " sec.");
    }
    bool cancellata = false;
    // The erase was accepted: from here a stop leaves the terminal without its earlier pages.
    if (ok) IniziaCancellato(Trasmissione().FileDaTrasmettere, 0, true);
    if (ok) {
        for (int n = 1; n <= 500;) {
            device::InviaDati(c.porta, FrameTerminale("clf"));
            std::string r = RiceviRisposta(c.porta, 1000, "OK");
            Trasmissione().UltimaRisposta = r;
            v.Stato(Testo(148) + " " + std::to_string(n / 10) + " sec.");
            Tempo::Attendi(Contiene(r, "N") ? 1000 : 110);
            n += c.terminale.displayColori ? 10 : 1;
            if (Contiene(r, "OK")) {
                cancellata = true;
                break;
            }
        }
    }
    v.Stato(Testo(258));
    return ok && cancellata;
}

bool RichiestaDownload(const ContestoTx& c) {
    VistaTrasferimento& v = c.vista;
    v.Stato(Testo(263));
    Tempo::Attendi(500);
    int t = 0;
    for (; t <= 10; ++t) {
        if (InviaComandoTesto("GOD", c.porta)) break;
        v.Stato(Testo(195) + " " + std::to_string(t) + " sec.");
    }
    if (t > 10) {
        v.Stato(Testo(147));
        return false;
    }
    v.Stato(Testo(275));
    std::string r;
    for (t = 0; t < 50; ++t) {
        c.porta.write(std::string(1, STX));
        r = RiceviRisposta(c.porta, 1000, std::string(1, SYN));
        v.Stato(Testo(275) + " " + std::to_string(t) + " sec. - " + r);
        if (r.find(SYN) != std::string::npos) break;
    }
    if (t == 50) {
        v.Stato(Testo(101));
        return false;
    }
    IniziaCancellato(Trasmissione().FileDaTrasmettere, 0, true);  // the set-up's erase began
    v.Stato(Testo(148));
    const int64_t scadenza = Tempo::AdessoMs() + 10000;
    // What followed the SYN in its read is the start of the erase reply.
    std::string resto = r.substr(r.find(SYN) + 1);
    for (;;) {
        std::string e = resto.empty() ? RiceviRisposta(c.porta, 1000, std::string(1, ACK)) : resto;
        resto.clear();
        // A SYN more is the answer to a resent synchronisation request, not part of the erase's reply.
        e.erase(0, e.find_first_not_of(SYN));
        if (e == std::string(1, ACK)) {
            v.Stato(Testo(258));
            return true;
        }
        // A refusal is the answer among other bytes too, beside an ACK as well: its erase failed,
        // and no later read would make it done. Only an ACK alone is the end of the erase.
        if (e.find(NAK) != std::string::npos) {
            v.Stato(Testo(114));
            return false;
        }
        if (Tempo::AdessoMs() > scadenza) {
            v.Stato(Testo(149));
            return false;
        }
    }
}

bool InviaRecordPagine(const std::string& r, platform::SerialLine& p, Stato& s) {
    const char tipo = r.size() > 1 ? r[1] : ' ';
    // The command drops what waits: from the section's second record on, a refusal met there
    // answered the record before, which took a repeated acknowledgement for its own.
    if (s.paginaInviata && !NessunRifiutoInAttesa(p)) return false;
    s.paginaInviata = true;
    bool esito = false;
    if (tipo == '1' || tipo == '2' || tipo == '3') {
        esito = InviaComandoTesto(r, p);
    } else if (tipo == '7' || tipo == '8' || tipo == '9') {
        esito = InviaComandoTesto(r, p);
        s.pagine = false;
    }
    if (r.size() > 2 && r.compare(1, 2, "10") == 0) s.pagine = false;
    if (esito) ++Trasmissione().Cancellato.fatti;
    return esito;
}

bool InviaRecordSetUp(const std::string& r, platform::SerialLine& p, Stato& s, bool soloSetUp) {
    const char tipo = r.size() > 1 ? r[1] : ' ';
    auto invia = [&] {
        // From the section's second record on, a refusal met answered one of its records.
        if (s.setUpInviato && !NessunRifiutoInAttesa(p)) return false;
        s.setUpInviato = true;
        device::InviaDati(p, std::string(1, STX) + r + ETX);
        std::string risposta = RiceviRisposta(p, 1000, std::string(1, ACK));
        Trasmissione().UltimaRisposta = risposta;
        const bool ok = risposta.find(ACK) != std::string::npos && risposta.find(NAK) == std::string::npos;
        if (ok) ++Trasmissione().Cancellato.fatti;
        return ok;
    };
    if (tipo == '1' || tipo == '2' || tipo == '3') return invia();
    if (tipo == '7' || tipo == '8' || tipo == '9') {
        if (soloSetUp && ++s.fineSetUp < 2) return true;
        bool ok = invia();
        s.setup = false;
        return ok;
    }
    return false;
}

}  // namespace

bool ModelloSoloSetUp(const std::string& linea) {
    const std::string m = comune::Maiuscolo(linea);
    for (const char* n : {"QO_671", "QO_671M", "QO_671I", "QO_690B", "QO_690R", "WYL_45", "DUX", "QO_685"})
        if (m == std::string("MODEL=") + n) return true;
    return false;
}

void InviaFileFujitsu(const ContestoTx& c) {
    VistaTrasferimento& v = c.vista;
    platform::SerialLine& p = c.porta;
    StatoTrasmissione& st = Trasmissione();
    std::vector<std::string> righe;
    LeggiRighe(st.FileDaTrasmettere, righe);
    const int n = static_cast<int>(righe.size());
    Stato s;
    v.Info(3, std::to_string(n));
    v.Info(4, "0");
    v.Barra(0, n, 0);
    v.Percentuale("0%");
    const bool soloSetUp = ModelloSoloSetUp(c.terminale.lineaModello);
    // Each section's erase and records are told apart: a stop says what the section under way left.
    st.Cancellato = {};
    auto fallisci = [&](int id, const std::string& aggiunta, int stile) {
        ChiudiCollegamento(c);
        Messaggio(id, 203, stile, aggiunta + TestoCancellatoInParte());
        AggiornaInfoTrasmissione(c);
    };
    const std::string err108 = " " + Testo(110);
    bool inviato = false;  // a record of a section reached the terminal
    bool ultimoSetUp = false;  // the last record sent was one of the set-up section
    for (int k = 1; k <= n && p.isOpen(); ++k) {
        const std::string& r = righe[static_cast<std::size_t>(k - 1)];
        v.Barra(0, n, k);
        v.Percentuale(std::to_string(k * 100 / n) + "%");
        v.Info(4, std::to_string(k));
        const std::string d = DecodificaRiga(r);
        const bool marcaSetUp = d.find("Set_Up") != std::string::npos;
        if (marcaSetUp || (st.AbilitaInvioPagine && !soloSetUp && d.find("Pages") != std::string::npos)) {
            st.Cancellato = {};  // the section before, if any, went in whole
            if (marcaSetUp && !st.AbilitaInvioSetUp) {
                InviaComandoTesto("RESET", p);
                break;
            }
            int t = 1;
            bool udito = false;
            for (; t <= 10; ++t) {
                if (InviaComandoTesto("MENU", p)) break;
                udito |= !NienteRisposto(st.UltimaRisposta, FrameTerminale("MENU"));
                v.Stato(Testo(195) + " " + std::to_string(t) + " sec.");
            }
            if (t > 10) {
                // Nothing answered the first request: the box says what to check.
                st.SenzaRisposta = !udito;
                fallisci(108, err108 + " [Err.1]" + ConsiglioSenzaRisposta(c), 16);
                break;
            }
            bool ok = false;
            for (t = 0; t < 10 && !ok; ++t) {
                device::InviaDati(p, FrameTerminale("menu"));
                st.UltimaRisposta = RiceviRisposta(p, 2000, "OK");
                v.Stato(Testo(236) + " " + std::to_string(t) + " sec.");
                ok = Contiene(st.UltimaRisposta, "OK");
                if (!ok) Tempo::Attendi(1000);
            }
            if (!ok) {
                fallisci(108, err108 + " [Err.2 : " + st.UltimaRisposta + "]", 16);
                break;
            }
            if (!soloSetUp && Contiene(d, "PAGES")) {
                if (!CancellaMemoriaPagine(c)) {
                    fallisci(114, {}, 48);
                    break;
                }
                s.pagine = true;
                s.setup = false;
                s.paginaInviata = false;
            }
            if (marcaSetUp) {
                if (!RichiestaDownload(c)) {
                    fallisci(104, {}, 48);
                    break;
                }
                s.pagine = false;
                s.setup = true;
                s.setUpInviato = false;
            }
        }
        if (s.pagine) {
            if (!InviaRecordPagine(r, p, s)) {
                fallisci(111, {}, 48);
                break;
            }
            inviato = true;
            ultimoSetUp = false;
            if (!s.pagine && !st.AbilitaInvioSetUp) {
                InviaComandoTesto("RESET", p);
                break;
            }
        }
        if (s.setup) {
            if (!InviaRecordSetUp(r, p, s, soloSetUp)) {
                fallisci(108, err108 + " [Err.3]", 16);
                break;
            }
            inviato = true;
            ultimoSetUp = true;
        }
    }
    // A file that holds no section the terminal takes has sent nothing: no success to report.
    if (p.isOpen() && !inviato) fallisci(104, {}, 48);
    bool esito = false;
    if (p.isOpen()) {
        if (comune::Maiuscolo(c.terminale.lineaModello) == "MODEL=QO_686C") ChiudiCollegamento(c);
        else InviaComandoTesto("RESET", p);
        esito = true;
    }
    Tempo::Attendi(100);
    // A refusal come by now answered the last record, which took a repeated acknowledgement for its own.
    if (esito && inviato && !NessunRifiutoInAttesa(p)) {
        esito = false;
        if (st.Cancellato.fatti) --st.Cancellato.fatti;
        if (ultimoSetUp) fallisci(108, err108 + " [Err.3]", 16);
        else fallisci(111, {}, 48);
    }
    p.setDtr(false);
    p.setRts(false);
    st.EsitoTrasmissione = esito;
    if (esito) st.Cancellato = {};
    if (p.isOpen()) p.close();
    if (c.opzioni.mnuCavo) Messaggio(260, 261, 64);
    if (esito) Messaggio(249, 203, 64);
}

}  // namespace parvela::device
