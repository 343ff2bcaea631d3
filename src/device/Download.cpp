#include "device/Download.h"

#include <filesystem>

#include "device/Download36109.h"
#include "device/DownloadArm.h"
#include "device/DownloadFujitsu.h"
#include "device/DownloadH8S.h"
#include "device/FirmwareFujitsu.h"
#include "device/ModTx.h"
#include "device/PortaTerminale.h"
#include "device/Servizi.h"
#include "device/Tempo.h"
#include "device/VerificaImmagine.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialLine.h"

namespace parvela::device {

namespace {

std::string NelModello(const ContestoTx& c, const std::string& nome) {
    if (c.terminale.cartellaModello.empty()) return {};
    return platform::FindIgnoringCase(c.terminale.cartellaModello, nome).string();
}

bool Esiste(const std::string& f) {
    std::error_code ec;
    if (!f.empty() && std::filesystem::is_regular_file(f, ec)) return true;
    Messaggio(156, 0, 48, f + Testo(157));
    return false;
}

// Every file this download will send is checked whole before the port is opened.
bool ImmaginiInviabili(const ContestoTx& c, int id) {
    const StatoTrasmissione& st = Trasmissione();
    const TerminaleTx& t = c.terminale;
    const bool h8s = !t.Arm() && !t.canOpen;
    // The system download of ARM terminals, the firmware update of CANopen ones and the application
    // download of H8/36109 ones erase the terminal before their first record: an image with none
    // for them would leave it empty.
    auto applicazione = [&](const std::string& f) {
        return ImmagineInviabile(f) && (!h8s || !t.micro36109 || ImmagineConDati(f, ScriveImmagine36109));
    };
    if (id == 0 && t.domotica && h8s)
        return (!st.InviaSezionePagine || ImmagineInviabile(NelModello(c, "pages.s20"))) &&
               (!st.InviaSezioneProgramma || applicazione(NelModello(c, "user.s20")));
    const std::string& f = st.FileDaTrasmettere;
    if (id == 0) return applicazione(f);
    if (!ImmagineInviabile(f)) return false;
    if (t.Arm() && id == 1) return ImmagineConDati(f, ScriveSistemaArm);
    if (!t.Arm() && t.canOpen) return ImmagineConDati(f, ScriveRecordS2);
    return true;
}

// The application image of a download id, as Tx_Applicazione_SYS picks it.
std::string FileApplicazione(const ContestoTx& c) {
    return NelModello(c, c.terminale.LadderSi() ? "user.s20" : "plc.s20");
}

// An image a send needs: there, and whole. The box names the file and what is wrong; a missing one
// is the build's output, so the box says to build first.
bool Pronta(const std::string& f) {
    std::error_code ec;
    if (f.empty() || !std::filesystem::is_regular_file(f, ec)) {
        Messaggio(156, 0, 48, f + Testo(157) + "\r\n" + Testo(8508));
        return false;
    }
    return ImmagineInviabile(f);
}

void Corpo(const ContestoTx& c, int id) {
    StatoTrasmissione& st = Trasmissione();
    VistaTrasferimento& v = c.vista;
    platform::SerialLine& p = c.porta;
    const TerminaleTx& t = c.terminale;
    st.SenzaRisposta = false;
    if (!ImmaginiInviabili(c, id)) {
        // As for a missing file, the H8S family ends with its failure box.
        if (!t.Arm() && !t.canOpen) Messaggio(104, 203, 48);
        return;
    }
    if (c.opzioni.mnuCavo) Messaggio(256, 257, 0);
    Tempo::Attendi(200);
    v.Stato(Testo(id == 1 || id == 3 ? 276 : 258));
    v.Mostra(true);
    v.Info(0, t.Modello());
    v.Info(1, st.FileDaTrasmettere);
    auto apri = [&](const ParametriPorta& pp) {
        v.Porta(TestoPorta(c.opzioni.com, pp));
        bool ok = ApriPortaSeriale(c, pp);
        bool file = Esiste(st.FileDaTrasmettere);  // both always, as the user expects both messages
        return ok && file;
    };
    if (t.Arm()) {
        st.ImpostazioniPortaTx.velocita = "115200";
        if (!apri(st.ImpostazioniPortaTx)) return;
        if (id == 0) InviaFileFujitsu(c);
        else if (id == 1) InviaBootARM(c);
        else InviaRemotoARM(c, id);
        return;
    }
    if (t.canOpen) {
        if (id == 0) {
            ParametriPorta pp = st.ImpostazioniPortaTx;
            pp.velocita = "115200";
            if (!apri(pp)) return;
            InviaFileFujitsu(c);
        } else {
            v.Porta(TestoPorta(c.opzioni.com, st.ImpostazioniPortaTx));
            AggiornaFirmwareFujitsu(c);
        }
        return;
    }
    // H8S family. The home-automation branch checks its own two files.
    const bool domotica = id == 0 && t.domotica;
    bool aperta = false;
    if (domotica) {
        v.Porta(TestoPorta(c.opzioni.com, st.ImpostazioniPortaTx));
        aperta = ApriPortaSeriale(c, st.ImpostazioniPortaTx);
    } else {
        aperta = apri(st.ImpostazioniPortaTx);
    }
    if (aperta) {
        v.Stato(Testo(259));
        if (id != 0) {
            ProceduraInvioFile(c, "SYS");
        } else if (domotica) {
            st.FileDaTrasmettere = NelModello(c, "pages.s20");
            v.Info(1, st.FileDaTrasmettere);
            if (!st.InviaSezionePagine) {
                st.EsitoTrasmissione = true;
            } else if (Esiste(st.FileDaTrasmettere)) {
                ProceduraInvioFile(c, "PAG");
                if (st.EsitoTrasmissione) Tempo::Attendi(800);
            }
            if (st.EsitoTrasmissione && st.InviaSezioneProgramma) {
                st.FileDaTrasmettere = NelModello(c, "user.s20");
                v.Info(1, st.FileDaTrasmettere);
                if (Esiste(st.FileDaTrasmettere)) ProceduraInvioFile(c, "GOD");
                else st.EsitoTrasmissione = false;
            }
        } else {
            ProceduraInvioFile(c, "GOD");
        }
    }
    if (!st.EsitoTrasmissione)
        Messaggio(104, 203, 48, ConsiglioSenzaRisposta(c) + TestoCancellatoInParte());
    else if (!(id == 1 && st.AggiornamentoInCorso)) Messaggio(105, 203, 64);
    if (c.opzioni.mnuCavo) Messaggio(260, 261, 0);
    if (p.isOpen()) p.close();
    Tempo::Attendi(1000);
    v.Info(3, "0");
    v.Info(4, "0");
    v.Barra(0, 100, 0);
    v.Percentuale("0%");
}

// Why the update sends the operating system before the application. Its end follows the Auto Update
// tick: ticked, the update goes out by itself; unticked, the question says what Yes and No send, and
// the transfer window only what goes first.
enum class FineNota { Automatico, Domanda, Invio };
std::string NotaAggiornamento(const ContestoTx& c, FineNota fine) {
    std::string versione;
    try {
        versione = FindVersion(c.terminale);
    } catch (const platform::ErroreSeriale&) {
    }
    const int id = fine == FineNota::Automatico ? 8505 : fine == FineNota::Domanda ? 8506 : 8507;
    return Testo(8503) + c.terminale.Modello() + Testo(8504) + versione + Testo(id);
}

}  // namespace

void Start_Invio(const ContestoTx& c, int id) {
    Trasmissione().EsitoTrasmissione = false;
    Trasmissione().Cancellato = {};
    PortaTerminale proprietario(c.porta);
    try {
        Corpo(c, id);
    } catch (const platform::ErroreSeriale& e) {
        // A broken line or an unreadable file: reported, never counted as sent. The window holds the
        // error a moment before it goes.
        Trasmissione().EsitoTrasmissione = false;
        Tempo::Attendi(500);
        c.vista.Stato("Error " + std::to_string(e.numero()) + " : " + e.what());
        Tempo::Attendi(1500);
        AvvisoLineaPersa(c.porta, e, 0, TestoCancellatoInParte());
    }
    Trasmissione().Cancellato = {};
    c.porta.setDtr(false);
    c.porta.setRts(false);
    proprietario.Chiudi();
    c.vista.Mostra(false);
}

bool ImmaginiPronte(const ContestoTx& c, bool pagine, bool programma) {
    const TerminaleTx& t = c.terminale;
    if (t.cartellaModello.empty()) {
        Messaggio(228, 203, 16);
        return false;
    }
    // The home-automation H8S terminals take their two sections as two files.
    if (t.domotica && !t.Arm() && !t.canOpen) {
        if (pagine && !Pronta(NelModello(c, "pages.s20"))) return false;
        if (programma && !Pronta(NelModello(c, "user.s20"))) return false;
    } else if (!Pronta(FileApplicazione(c))) {
        return false;
    }
    // The version query may be followed by the operating system: a damaged image of it would stop
    // the send halfway, after the terminal's system was already replaced.
    if (c.opzioni.protoTx == 1 && t.plc && !t.fileSistema.empty()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(t.fileSistema, ec) && !ImmagineInviabile(t.fileSistema)) return false;
    }
    return true;
}

void Tx_Applicazione_SYS(const ContestoTx& c, int id) {
    StatoTrasmissione& st = Trasmissione();
    st.ImpostazioniPortaTx = ParametriPorta{};
    const bool sistema = id == 1 || id == 3;
    if (!sistema) st.FileDaTrasmettere = FileApplicazione(c);
    else st.FileDaTrasmettere = c.terminale.fileSistema;
    if (st.FileDaTrasmettere.empty()) {
        Messaggio(sistema ? 229 : 228, 203, 16);
        return;
    }
    // The automatic update says why the system goes out, and which version text the model expects.
    const bool automatico = c.opzioni.mnuAutoUpdate && st.AggiornamentoInCorso;
    std::string nota;
    if (sistema && st.AggiornamentoInCorso) nota = NotaAggiornamento(c, automatico ? FineNota::Automatico : FineNota::Invio);
    if (sistema && !automatico) {
        const int risposta =
            nota.empty() ? Messaggio(141, 142, 64 + 4)
                         : MessaggioTesto(NotaAggiornamento(c, FineNota::Domanda) + "\r\n\r\n" + Testo(141), 142, 64 + 4);
        if (risposta != 6) return;
    }
    c.vista.Titolo(Testo(sistema ? 233 : 234));
    c.vista.Nota(nota);
    Start_Invio(c, id);
    c.vista.Nota("");
}

}  // namespace parvela::device
