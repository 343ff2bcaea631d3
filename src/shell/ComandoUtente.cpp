#include "shell/ComandoUtente.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "common/Codifica.h"
#include "common/OffsetLingua.h"
#include "device/Modem.h"
#include "device/Trasmissione.h"
#include "platform/EventPump.h"
#include "print/StampaProgetto.h"
#include "project/DocumentoProgetto.h"
#include "platform/ProgramFolder.h"
#include "common/IdComando.h"
#include "shell/LogDebugger.h"
#include "shell/StatoShell.h"
#include "common/Testo.h"

namespace parvela::shell {

using enum comune::IdComando;

namespace {

bool Si(const std::string& valore) { return comune::Maiuscolo(valore) == "YES"; }

using R = RuoloFinestra;

// Windows whose whole-page commands go to the editor of the display kind.
bool GruppoMain(std::optional<R> attiva) {
    return !attiva || *attiva == R::Pulsanti || *attiva == R::VariabiliPagina || *attiva == R::MacroPagina;
}
bool FinestraStrumenti(std::optional<R> attiva) { return attiva == R::Proprieta || attiva == R::Strumenti; }

// The commands that change or replace the project: refused, and said so, while a long operation holds it.
bool CambiaProgetto(int id) {
    switch (id) {
        case CmdInserisciPagina: case CmdAggiungiPagina: case CmdCancellaPagina: case CmdAggiungiPagine:
        case CmdInserisciAllarme: case CmdAggiungiAllarme: case CmdCancellaAllarme: case CmdAggiungiAllarmi:
        case CmdTagliaPagina: case CmdIncollaPagina: case CmdTagliaAllarme: case CmdIncollaAllarme:
        case CmdTaglia: case CmdIncolla: case CmdRinominaLingua: case CmdMacroComPrincipale:
        case CmdAllineaSinistra: case CmdCentra: case CmdAllineaDestra:
        case CmdNuovo: case CmdApri: case CmdRicevi: return true;
        default: return false;
    }
}

// The commands that move the editors to another page or alarm, or close the program: refused while
// a printout captures those editors page by page. The language is the printout's own to change (the
// user picks it in the boxes, which refuse it then).
bool MuoveLaStampa(int id) {
    switch (id) {
        case CmdPaginaPrecedente: case CmdPaginaSuccessiva: case CmdPrimaPagina: case CmdUltimaPagina:
        case CmdAllarmePrecedente: case CmdAllarmeSuccessivo: case CmdPrimoAllarme: case CmdUltimoAllarme:
        case CmdVaiAPagina: case CmdVaiAAllarme: case CmdAggiungiPagine: case CmdAggiungiAllarmi:
        case CmdEsci: return true;
        default: return false;
    }
}

// Tells the user that the command cannot run: what would do it was never filled in.
struct DiMancante {
    ServiziComando* servizi = nullptr;
    void operator()(std::string_view voce) const { servizi->ComandoMancante(voce); }
};

// The commands that speak to the terminal: the line is a running transfer's, and one of them started inside
// the waits of a build, a transfer or a printout would close the debugger, ask its questions and reset the
// transfer state the running one reads, then be refused step by step without a word. (A build alone
// refuses a second one itself.)
bool UsaLinea(int id) {
    switch (id) {
        case CmdSistemaOperativo: case CmdInviaApplicazione:
        case CmdAggiornaBoot: case CmdInviaPagine: case CmdInviaPlc: case CmdSistemaOperativoRemoto:
        case CmdInviaApplicazioneRemoto: case CmdModem: case CmdDataOra: case CmdLeggiEEprom: case CmdScriviEEprom:
        case CmdSetDefaultRemoto: return true;
        default: return false;
    }
}

bool TreModelliConDomanda(const std::string& linea) {
    return linea == "Model=HOV_52" || linea == "Model=HOV_610" || linea == "Model=BRE_610";
}

class Dispatcher {
public:
    Dispatcher(ServiziComando& s, int id)
        : s_(s), progetto_(s.Operazioni().progetto), terminale_(s.Operazioni().terminale), op_(s.Operazioni()),
          id_(id), st_(Shell()), p_(s.Progetto()) {
        display_ = comune::Maiuscolo(p_.display);
    }

    // False for an id no command has.
    bool Esegui() {
        if (!Ramo()) return true;  // an early end skips the end-of-command clearing
        st_.NavigazioneDaComando = false;
        st_.ScansioneDalPrimoOggetto = false;
        return conosciuto_;
    }

private:
    bool GuardiaDisplay() const { return display_ == "NONE"; }

    // Returns false for the branches that end early.
    bool Ramo() {
        if (MuoveLaStampa(id_) && platform::OperazioneLunga::StampaInCorso()) {
            s_.Messaggio(progetto::kMsgStampaInCorso, MsgAvviso);
            if (id_ == CmdEsci) st_.OperazioneAnnullata = true;
            return false;
        }
        // A build or a transfer runs below this command, letting events through while it waits: an
        // exit here would delete the work file under it and leave it running with the window gone,
        // down to the send that follows a build.
        if (id_ == CmdEsci && platform::OperazioneLunga::InCorso()) {
            s_.Messaggio(kMsgUscitaDuranteOperazione, MsgAvviso);
            st_.OperazioneAnnullata = true;
            return false;
        }
        if (UsaLinea(id_) && platform::OperazioneLunga::InCorso()) {
            s_.Messaggio(kMsgComandoDuranteOperazione, MsgAvviso);
            return true;
        }
        if (CambiaProgetto(id_) && s_.ProgettoFermo()) return true;
        switch (id_) {
            case CmdInserisciPagina: Fai(progetto_.inserisciPagina, "inserisciPagina"); return true;
            case CmdAggiungiPagina: Fai(progetto_.aggiungiPagina, "aggiungiPagina"); return true;
            case CmdCancellaPagina: Fai(progetto_.cancellaPagina, "cancellaPagina"); return true;
            case CmdInserisciAllarme: Fai(progetto_.inserisciAllarme, "inserisciAllarme"); return true;
            case CmdAggiungiAllarme: Fai(progetto_.aggiungiAllarme, "aggiungiAllarme"); return true;
            case CmdCancellaAllarme: Fai(progetto_.cancellaAllarme, "cancellaAllarme"); return true;
            // Open and save tell the user themselves when nothing was opened or saved; nothing follows here.
            case CmdApri: Fai(progetto_.apri, "apri"); return true;
            case CmdNuovo: Fai(progetto_.nuovo, "nuovo"); return true;
            case CmdSalva: Fai(progetto_.salva, "salva"); return true;
            case CmdSalvaConNome: Fai(progetto_.salvaConNome, "salvaConNome"); return true;

            case CmdVaiAPagina:
            case CmdVaiAAllarme:
            case CmdAggiungiPagine:
            case CmdAggiungiAllarmi: return VaiA();

            case CmdPaginaPrecedente: Naviga(R::Pagine, "PaginaIndietro"); return true;
            case CmdPaginaSuccessiva: Naviga(R::Pagine, "PaginaAvanti"); return true;
            case CmdPrimaPagina: Naviga(R::Pagine, "PaginaPrima"); return true;
            case CmdUltimaPagina: Naviga(R::Pagine, "PaginaUltima"); return true;
            case CmdAllarmePrecedente: Naviga(R::Allarmi, "AllarmeIndietro"); return true;
            case CmdAllarmeSuccessivo: Naviga(R::Allarmi, "AllarmeAvanti"); return true;
            case CmdPrimoAllarme: Naviga(R::Allarmi, "AllarmePrima"); return true;
            case CmdUltimoAllarme: Naviga(R::Allarmi, "AllarmeUltima"); return true;

            case CmdEsporta:
            case CmdImporta: return EsportaImporta();
            case CmdInfoProgetto: Apri(&DialoghiComando::infoProgetto, "infoProgetto"); return true;
            case CmdTabellaStringhe: Apri(&DialoghiComando::tabellaStringhe, "tabellaStringhe"); return true;
            case CmdRiferimenti: Apri(&DialoghiComando::riferimenti, "riferimenti"); return true;
            case CmdOpzioniProgetto: OpzioniProgetto(); return true;
            case CmdEditorAscii: Fai(progetto_.editorAscii, "editorAscii", true); return true;
            case CmdEditorImmagini: Fai(progetto_.editorImmagini, "editorImmagini"); return true;
            case CmdRinominaLingua:
                if (GuardiaDisplay()) return false;
                Fai(progetto_.rinominaLingua, "rinominaLingua");
                return true;
            case CmdAutoLink:
            case CmdRimuoviLink: return AutoLink();
            case CmdLadder: return Ladder();
            case CmdMacroComPrincipale: MacroComPrincipale(); return true;
            case CmdCambioLingua: return CambioLingua();
            case CmdStampa: Stampa(); return true;

            case CmdMacroPagina: FinestraPagina(5, R::MacroPagina, 0); return true;
            case CmdVariabiliPagina: FinestraPagina(4, R::VariabiliPagina, 191); return true;
            case CmdPulsanti: FinestraPagina(2, R::Pulsanti, 0); return true;
            case CmdDisplay: Display(); return true;
            case CmdAllarmi: Allarmi(); return true;

            case CmdEsci: return Esci();

            case CmdTagliaPagina: PaginaIntera("TagliaPagina"); return true;
            case CmdCopiaPagina: PaginaIntera("CopiaPagina"); return true;
            case CmdIncollaPagina: PaginaIntera("IncollaPagina"); return true;
            case CmdTagliaAllarme: AllarmeIntero("TagliaAllarme"); return true;
            case CmdCopiaAllarme: AllarmeIntero("CopiaAllarme"); return true;
            case CmdIncollaAllarme: AllarmeIntero("IncollaAllarme"); return true;
            case CmdCopia: CopiaZona(); return true;
            case CmdIncolla: IncollaZona(); return true;
            case CmdTaglia: TagliaZona(); return true;
            case CmdAllineaSinistra: Allinea("AllineaSinistra"); return true;
            case CmdCentra: Allinea("AllineaCentro"); return true;
            case CmdAllineaDestra: Allinea("AllineaDestra"); return true;

            case CmdCompila: Fai(op_.compilazione.compila, "compila"); return true;
            case CmdControllaDimensione: ControllaDimensione(); return true;
            case CmdInviaApplicazione:
            case CmdInviaApplicazioneRemoto: return InviaApplicazione();
            case CmdInviaPagine:
            case CmdInviaPlc: InviaParte(); return true;
            case CmdSistemaOperativo: SistemaOperativo(); return true;
            case CmdSistemaOperativoRemoto: SistemaOperativoRemoto(); return true;
            case CmdAggiornaBoot: AggiornaBoot(); return true;
            case CmdDebug: OpenDebugger(s_); return true;
            case CmdModem: return Modem();
            case CmdDataOra: Fai(terminale_.inviaDataOra, "inviaDataOra"); return true;
            case CmdRicevi: Ricevi(); return true;
            case CmdLeggiEEprom:
            case CmdScriviEEprom: EEprom(); return true;
            case CmdSetDefaultRemoto: Fai(terminale_.setDefaultRemoto, "setDefaultRemoto"); return true;
            default: conosciuto_ = false; return true;
        }
    }

    // Go to, or add a number of, pages or alarms: the window asks which.
    bool VaiA() {
        if (GuardiaDisplay()) return false;
        st_.ModalitaVaiA = id_;
        Apri(&DialoghiComando::vaiAPagina, "vaiAPagina");
        return true;
    }

    bool EsportaImporta() {
        if (GuardiaDisplay()) return false;
        if (id_ == CmdEsporta) Apri(&DialoghiComando::esporta, "esporta");
        else Apri(&DialoghiComando::importa, "importa");
        return true;
    }

    void OpzioniProgetto() {
        Apri(&DialoghiComando::opzioniProgetto, "opzioniProgetto");
    }

    bool AutoLink() {
        if (GuardiaDisplay()) return false;
        st_.ModoCreaLink = id_ == CmdAutoLink;
        Fai(op_.finestre.autoLink, "autoLink", st_.ModoCreaLink);
        return true;
    }

    // The ladder needs the project's path: a project never saved has none.
    bool Ladder() {
        if (p_.percorso.empty()) {
            s_.Messaggio(649, MsgErrore);
            return false;
        }
        Fai(op_.finestre.ladder, "ladder");
        return true;
    }

    void MacroComPrincipale() {
        if (s_.Messaggio(816, MsgDomanda | MsgSiNo) == RispSi) {
            // Done is said only of what was done.
            if (Fai(progetto_.macroDefault, "macroDefault", true)) s_.Messaggio(249, MsgInformazione);
        }
    }

    bool CambioLingua() {
        if (GuardiaDisplay()) return false;
        st_.CambioLinguaInCorso = true;
        Fai(progetto_.mostraLingua, "mostraLingua");
        st_.CambioLinguaInCorso = false;
        return true;
    }

    void Display() {
        if (const std::string f = s_.Finestra(R::Pagine); !f.empty())
            s_.MostraFinestra(f, s_.PulsanteFinestraPremuto(1));
        s_.CreaBarraMenu();
    }

    void Allarmi() {
        if (const std::string f = s_.Finestra(R::Allarmi); !f.empty()) {
            s_.MostraFinestra(f, s_.PulsanteFinestraPremuto(3));
            s_.TitoloFinestra(f, std::string(comune::TestoLingua(171)) + ": " + p_.nomeLingua);
        }
        s_.AggiornaMenuFinestre();
    }

    // The sizes are those of the images the build has just made: a build that could not run, failed or
    // was cancelled leaves none to check (it told the user why).
    void ControllaDimensione() {
        if (p_.plc && Fai(op_.compilazione.compila, "compila").value_or(false))
            Apri(&DialoghiComando::controllaDimensioni, "controllaDimensioni");
    }

    // The updates of the terminal's own software close the debugger for the time of the transfer.
    void SistemaOperativo() {
        CloseDebugger(s_);
        tx_.AggiornamentoInCorso = false;
        if (p_.plc) Fai(terminale_.inviaApplicazione, "inviaApplicazione", 1);
        RiapriDebugger();
    }

    void SistemaOperativoRemoto() {
        CloseDebugger(s_);
        if (p_.plc) Fai(terminale_.inviaApplicazione, "inviaApplicazione", 3);
        RiapriDebugger();
    }

    void AggiornaBoot() {
        CloseDebugger(s_);
        if (p_.plc) Fai(terminale_.aggiornaBoot, "aggiornaBoot");
        RiapriDebugger();
    }

    // A received image is decoded into the project unless the reception was cancelled or failed.
    void Ricevi() {
        if (Fai(terminale_.ricevi, "ricevi").value_or(false) && !st_.ProgressoAnnullato) {
            // A decode that fails has said why and left the project as it was; the pointer comes back either way.
            static_cast<void>(Fai(terminale_.decodifica, "decodifica"));
            s_.PuntatoreNormale();
        }
    }

    void EEprom() {
        st_.ScritturaEEprom = id_ == CmdScriviEEprom;
        Apri(&DialoghiComando::eeprom, "eeprom");
    }

    // An area's operation: an entry the composition left out tells the user the command cannot run,
    // and gives false (no value for an operation with a result), which lets nothing go on.
    template <class F, class... A>
    auto Fai(const F& operazione, std::string_view nome, A&&... a)
        -> decltype(comune::EseguiOperazione(operazione, nome, DiMancante{}, std::forward<A>(a)...)) {
        return comune::EseguiOperazione(operazione, nome, DiMancante{&s_}, std::forward<A>(a)...);
    }

    // An area's dialog, likewise.
    void Apri(std::function<void()> DialoghiComando::*voce, std::string_view nome) { Fai(s_.Dialoghi().*voce, nome); }

    // A routine of an editor window, run for what it does: the services report a miss, to the user too.
    void Avvia(std::string_view finestra, std::string_view routine, int argomento = 0) {
        static_cast<void>(s_.Chiama(finestra, routine, argomento));
    }

    void Naviga(R ruolo, const char* routine) {
        if (const std::string f = s_.Finestra(ruolo); !f.empty()) Avvia(f, routine);
    }

    // Window commands: the button of the tools toolbar says show (pressed) or hide.
    void FinestraPagina(int pulsante, R ruolo, int titolo) {
        const std::string finestra = s_.Finestra(ruolo);
        if (finestra.empty()) {
            s_.AggiornaMenuFinestre();
            return;
        }
        const bool mostra = s_.PulsanteFinestraPremuto(pulsante);
        s_.MostraFinestra(finestra, mostra);
        if (mostra) {
            if (titolo) s_.TitoloFinestra(finestra, std::string(comune::TestoLingua(titolo)));
            s_.CreaBarraMenu();
        }
        s_.AggiornaMenuFinestre();
    }

    void Stampa() {
        const comune::OperazioniStampa& stampe = op_.stampa;
        if (display_ == "TEXT") {
            static_cast<void>(Fai(stampe.stampaTesto, "stampaTesto"));
            s_.PuntatoreNormale();
        } else if (display_ == "GRAPHIC") {
            const bool fatta = Fai(stampe.stampaGrafico, "stampaGrafico").value_or(false);
            s_.PuntatoreNormale();
            Fai(s_.Dialoghi().posizionaFinestre, "posizionaFinestre", false);
            if (fatta) s_.Messaggio(124, MsgInformazione, 125, stampa::NotaStampaFatta());
        } else if (p_.plc && p_.ladderNelProgetto) {
            static_cast<void>(Fai(stampe.stampaTesto, "stampaTesto"));
            s_.PuntatoreNormale();
        }
    }

    enum class Salvataggio { NessunaDomanda, Risposto, Annullato, NonSalvato };

    // The exit's save question: No, or Yes with the project saved, lets the program go.
    Salvataggio ChiediSalvataggio() {
        if (!p_.modificato || st_.UscitaConfermata) return Salvataggio::NessunaDomanda;
        const int r = s_.Messaggio(119, MsgDomanda | MsgSiNoAnnulla, 288);
        if (r == RispNo) return Salvataggio::Risposto;
        if (r != RispSi) return Salvataggio::Annullato;
        // A save that fails or whose dialog is cancelled keeps the program open, so no change is
        // lost on the way out.
        const bool salvato = Fai(progetto_.salva, "salva").value_or(false);
        return salvato && !s_.Progetto().percorso.empty() ? Salvataggio::Risposto : Salvataggio::NonSalvato;
    }

public:
    // The session asks before it ends the program: the exit's question, and no more. What was
    // answered is not kept, as the session may yet go on (another program can stop it).
    bool FineSessione() {
        // A transfer cut by the end of the session leaves the terminal half written.
        if (platform::OperazioneLunga::InCorso()) {
            s_.Messaggio(kMsgUscitaDuranteOperazione, MsgAvviso);
            return false;
        }
        const Salvataggio esito = ChiediSalvataggio();
        return esito == Salvataggio::NessunaDomanda || esito == Salvataggio::Risposto;
    }

private:
    bool Esci() {
        // Closing the main window runs the exit a second time while the first run ends the
        // program: that pass has nothing left to do.
        if (st_.UscitaInCorso) return false;
        switch (ChiediSalvataggio()) {
            case Salvataggio::NessunaDomanda: break;
            case Salvataggio::Risposto: st_.UscitaConfermata = true; break;
            // A save dialog cancelled or a save that failed calls the exit off as a Cancel does:
            // the editors on show stay on show.
            case Salvataggio::NonSalvato:
            case Salvataggio::Annullato: st_.OperazioneAnnullata = true; return false;
        }
        st_.UscitaInCorso = true;
        st_.ChiusuraEditorGrafici = true;
        st_.ChiusuraEditor = true;
        s_.ScaricaFinestre();
        s_.RilasciaConfigurazione();
        const std::string lavoro = s_.FileLavoro();
        if (!lavoro.empty()) {
            std::error_code ec;
            std::filesystem::remove(lavoro, ec);
        }
        s_.TerminaProgramma();
        return true;
    }

    // Whole page (allarmi 0) or whole alarm (1): the editor in front, the editor activated last when a
    // graphic tool window is in front, the editor of the display kind from the main window's group.
    void Intero(const std::string& azione, int allarmi) {
        const R ruolo = allarmi ? R::Allarmi : R::Pagine;
        const std::optional<R> attiva = s_.RuoloAttivo();
        std::string editor;
        if (FinestraStrumenti(attiva)) {
            if (st_.EditorAllarmiAttivo == allarmi) editor = s_.Finestra(ruolo);
        } else if (attiva == ruolo || GruppoMain(attiva)) {
            editor = s_.Finestra(ruolo);
        }
        if (!editor.empty()) Avvia(editor, azione + (display_ == "TEXT" ? "Text" : "Graph"));
    }

    void PaginaIntera(const std::string& azione) {
        Intero(azione, 0);
        if (const std::string m = s_.Finestra(R::MacroPagina); !m.empty() && s_.FinestraVisibile(m))
            Avvia(m, "CaricaMacroPagina");
        s_.AggiornaBarraLink();
    }

    void AllarmeIntero(const std::string& azione) { Intero(azione, 1); }

    // The editor a zone command reaches: the one in front, or the one the graphic tools serve.
    struct Zona {
        std::string editor;
        bool allarmi = false;
        bool testo = false;
    };
    Zona EditorZona() const {
        const std::optional<R> attiva = s_.RuoloAttivo();
        R ruolo;
        if (FinestraStrumenti(attiva)) ruolo = st_.EditorAllarmiAttivo == 1 ? R::Allarmi : R::Pagine;
        else if (attiva == R::Pagine || attiva == R::Allarmi) ruolo = *attiva;
        else return {};
        return {s_.Finestra(ruolo), ruolo == R::Allarmi, display_ == "TEXT"};
    }

    void CopiaZona() {
        const Zona z = EditorZona();
        if (z.editor.empty()) return;
        if (z.testo) {
            Avvia(z.editor, "CopiaZonaSelezionata");
        } else {
            st_.StatoAppuntiOggetti = z.allarmi ? 3 : 1;
            Avvia(z.editor, "CopiaSelezioneInAppunti");
        }
    }

    void IncollaZona() {
        const Zona z = EditorZona();
        if (z.editor.empty()) return;
        if (z.testo) {
            Avvia(z.editor, "IncollaZonaSelezionata");
        } else {
            const int copiata = z.allarmi ? 3 : 1;
            const int tagliata = z.allarmi ? 4 : 2;
            if (st_.StatoAppuntiOggetti == copiata) Avvia(z.editor, "IncollaZonaCopiata");
            else if (st_.StatoAppuntiOggetti == tagliata) Avvia(z.editor, "IncollaZonaTagliata");
        }
    }

    void TagliaZona() {
        const Zona z = EditorZona();
        if (!z.editor.empty()) Avvia(z.editor, "TagliaZonaSelezionata");
    }

    void Allinea(const char* routine) {
        const Zona z = EditorZona();
        if (!z.editor.empty() && z.testo) Avvia(z.editor, routine);
    }

    void RiapriDebugger() {
        if (st_.DebugEraAperto) OpenDebugger(s_);
    }

    void VerificaVersione() {
        tx_.AggiornamentoInCorso = true;
        if (Fai(terminale_.aggiornamentoAutomatico, "aggiornamentoAutomatico").value_or(0) == 6)
            Fai(terminale_.inviaApplicazione, "inviaApplicazione", 1);
        tx_.AggiornamentoInCorso = false;
    }

    void Sezioni(bool pagine, bool programma) {
        tx_.InviaSezionePagine = pagine;
        tx_.InviaSezioneProgramma = programma;
    }

    bool InviaApplicazione() {
        CloseDebugger(s_);
        // A failed build ends the command at once: nothing is sent, and the debugger it closed stays
        // closed (still marked as open, so the next transfer brings it back).
        if (st_.CompilaPrimaDiInviare && !Fai(op_.compilazione.compila, "compila").value_or(false)) return false;
        if (p_.plc) {
            if (Si(p_.canOpen) || Si(p_.domotica)) Sezioni(true, true);
            // Nothing goes out, not even the version query, while an image the send needs is not
            // there: an operating system sent without its application leaves the terminal empty.
            if (ImmaginiMancanti(3)) {
                tx_.EsitoTrasmissione = false;
                Sezioni(true, true);
                RiapriDebugger();
                return true;
            }
            tx_.EsitoTrasmissione = true;
            VerificaVersione();
            if (tx_.EsitoTrasmissione)
                Fai(terminale_.inviaApplicazione, "inviaApplicazione", id_ == CmdInviaApplicazioneRemoto ? 2 : 0);
            if (tx_.EsitoTrasmissione && TreModelliConDomanda(p_.lineaModello) &&
                s_.Messaggio(232, MsgInformazione | MsgOkAnnulla, 203) == RispOk)
                Fai(terminale_.inviaProgetto, "inviaProgetto");
        } else {
            Fai(terminale_.inviaProgetto, "inviaProgetto");
        }
        Sezioni(true, true);
        RiapriDebugger();
        return true;
    }

    void InviaParte() {
        CloseDebugger(s_);
        const bool pagine = id_ == CmdInviaPagine;
        if (p_.plc && (Si(p_.canOpen) || Si(p_.domotica)) &&
            ImmaginiMancanti(pagine ? 1 : 2)) {
            tx_.EsitoTrasmissione = false;
            RiapriDebugger();
            return;
        }
        tx_.EsitoTrasmissione = true;
        if (p_.plc) VerificaVersione();
        if (tx_.EsitoTrasmissione) {
            const bool canDomo = Si(p_.canOpen) || Si(p_.domotica);
            if (canDomo) {
                // Only one part goes out: the set-up is held back with the pages, the pages with the set-up.
                Sezioni(pagine, !pagine);
                (pagine ? tx_.AbilitaInvioSetUp : tx_.AbilitaInvioPagine) = false;
                Fai(terminale_.inviaApplicazione, "inviaApplicazione", 0);
                tx_.AbilitaInvioSetUp = tx_.AbilitaInvioPagine = true;
                Sezioni(true, true);
            } else if (id_ == CmdInviaPagine && TreModelliConDomanda(p_.lineaModello) &&
                       s_.Messaggio(232, MsgInformazione | MsgOkAnnulla, 203) == RispOk) {
                Fai(terminale_.inviaProgetto, "inviaProgetto");
            }
        }
        RiapriDebugger();
    }

    bool Modem() {
        if (!p_.modem0 && !p_.modem1) {
            s_.Messaggio(740, MsgAvviso);
            return false;
        }
        if (p_.modemGsm) {
            const std::optional<bool> connesso = Fai(terminale_.modemConnesso, "modemConnesso");
            if (!connesso) return true;
            if (*connesso) Fai(terminale_.disconnettiModemGsm, "disconnettiModemGsm");
            else Fai(terminale_.connettiModemGsm, "connettiModemGsm");
            s_.AggiornaStatoModem();
        } else {
            Fai(terminale_.connettiModemAnalogico, "connettiModemAnalogico");
        }
        return true;
    }

    // Images the send needs missing or damaged (the user told); a count that cannot run counts as missing.
    bool ImmaginiMancanti(int sezioni) {
        return Fai(terminale_.immaginiMancanti, "immaginiMancanti", sezioni).value_or(true);
    }

    ServiziComando& s_;
    const comune::OperazioniProgetto& progetto_;
    const comune::OperazioniTerminale& terminale_;
    const comune::OperazioniAree& op_;
    const int id_;
    StatoShell& st_;
    device::StatoTrasmissione& tx_ = device::Trasmissione();
    const ProgettoPerComandi p_;
    std::string display_;
    bool conosciuto_ = true;
};

}  // namespace

bool ComandoUtente(ServiziComando& servizi, int idComando) { return Dispatcher(servizi, idComando).Esegui(); }

bool FineSessione(ServiziComando& servizi) { return Dispatcher(servizi, CmdEsci).FineSessione(); }

void CloseDebugger(ServiziComando& servizi) {
    const std::string debugger = servizi.Finestra(RuoloFinestra::Debugger);
    if (!debugger.empty() && servizi.FinestraVisibile(debugger)) {
        Shell().DebugEraAperto = true;
        servizi.MostraFinestra(debugger, false);
    }
}

void OpenDebugger(ServiziComando& servizi) {
    StatoShell& st = Shell();
    // The flag the debugger, the ladder monitor and the modem routines share.
    // A link state nothing answers (the user is told) is no modem link: the debugger takes its own port.
    const std::optional<bool> link = comune::EseguiOperazione(
        servizi.Operazioni().terminale.modemConnesso, "modemConnesso",
        [&servizi](std::string_view voce) { servizi.ComandoMancante(voce); });
    device::StatoModem().DebugSuModem = link.value_or(false);
    st.DebugEraAperto = false;
    // The debugger runs without a log all the same; its log box would not say that the file is missing.
    std::string perche;
    if (!ApriFileLog(platform::ProgramFolder(), comune::OffsetLingua(), &perche) && LogNonScrittoDaDire())
        servizi.Messaggio(kMsgLogNonScritto, MsgAvviso, 0, "\n" + comune::PercorsoLeggibile(perche));
    servizi.MostraFinestra(servizi.Finestra(RuoloFinestra::Debugger), true);
}

}  // namespace parvela::shell
