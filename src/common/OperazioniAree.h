#pragma once
// What the dispatcher and the windows ask of the areas, one set of entries per area, each the
// function of the area that does the work, handed over at composition. An entry left empty is a
// fault of the composition: the caller tells the user that the command cannot run.
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace parvela::comune {

// The open project: files, pages, alarms and languages, and the main window's lists of them.
struct OperazioniProgetto {
    std::function<bool()> salva;         // false: not saved (failed, or its dialog cancelled)
    std::function<bool()> salvaConNome;
    std::function<bool()> apri;          // asks for the file; false: nothing opened
    std::function<void()> nuovo;
    std::function<void(int indice)> apriRecente;  // the recent-projects item
    std::function<void()> inserisciPagina;
    std::function<void()> aggiungiPagina;
    std::function<void()> cancellaPagina;
    std::function<void()> inserisciAllarme;
    std::function<void()> aggiungiAllarme;
    std::function<void()> cancellaAllarme;
    // The add-many dialog: that many pages (alarms) appended, as one edit.
    std::function<void(int quante)> aggiungiPagine;
    std::function<void(int quante)> aggiungiAllarmi;
    std::function<void()> aggiungiLingua;
    std::function<void()> cancellaLingua;
    std::function<void()> rinominaLingua;
    std::function<void()> mostraLingua;              // lists and editors show the current language anew
    std::function<void(int lingua)> cambiaLingua;    // 1-based; then the language command runs
    std::function<void(int pagina)> selezionaPagina;
    std::function<void(int allarme)> selezionaAllarme;
    std::function<void(bool tutte)> macroDefault;    // the keys' default macros
    std::function<void(bool apri)> editorAscii;      // the instruction list in the outside editor
    std::function<void()> editorImmagini;
    std::function<void()> aggiornaListe;             // the language, page and alarm boxes
    std::function<void()> mostraRecenti;
};

// The build of the open project.
struct OperazioniCompilazione {
    std::function<bool()> compila;  // false: failed or cancelled (the build told the user why)
};

// The terminal on the serial line: transfers, receive and decode, the modem.
struct OperazioniTerminale {
    // True when an image the send needs is missing or damaged (the user has been told): sezioni 1 the
    // pages, 2 the program, 3 both.
    std::function<bool(int sezioni)> immaginiMancanti;
    std::function<void(int download)> inviaApplicazione;  // download id 0-3
    std::function<int()> aggiornamentoAutomatico;         // 6: the terminal's software is to be updated
    std::function<void()> inviaProgetto;
    std::function<void()> aggiornaBoot;
    std::function<void()> inviaDataOra;
    std::function<void()> setDefaultRemoto;
    std::function<bool()> modemConnesso;  // a GSM link is up
    std::function<void()> connettiModemGsm;
    std::function<void()> disconnettiModemGsm;
    std::function<void()> connettiModemAnalogico;
    std::function<bool()> ricevi;     // false: cancelled or failed, nothing to decode
    std::function<bool()> decodifica;  // the received image into the project; false: the project is unchanged
};

// The printout of the open project; false when nothing was printed.
struct OperazioniStampa {
    std::function<bool()> stampaTesto;
    std::function<bool()> stampaGrafico;
};

// The other windows and dialogs the commands open.
struct OperazioniFinestre {
    std::function<void()> ladder;               // the ladder editor of the open project
    std::function<void(bool crea)> autoLink;    // the page links made or removed
    std::function<void()> opzioniPagina;        // the text page's options
    std::function<void()> caratteriSpeciali;    // the special characters into the text editor in front
    std::function<void()> simboli;              // the ladder's symbol table
    std::function<void()> simboliDaFile;        // symbols read in from a file
    std::function<void()> guida;                // the help on the window in front
    std::function<void()> sceltaEditor;         // which outside editor opens the instruction list
    std::function<void(int tasto)> macroTasto;          // the macro dialog of keypad key n of the current page
    std::function<void(int oggetto)> macroTastoTouch;   // the dialog of touch KEYS object n of the current page
};

struct OperazioniAree {
    OperazioniProgetto progetto;
    OperazioniCompilazione compilazione;
    OperazioniTerminale terminale;
    OperazioniStampa stampa;
    OperazioniFinestre finestre;

    // The entries nothing filled in, by name; a composition leaves none.
    std::vector<std::string_view> Mancanti() const;

    // Calls f(entry, name) for every entry, in order: the one list of them for whatever walks them
    // all (the check above, a test's stand-in for every area).
    template <class Aree, class F>
    static void OgniVoce(Aree& a, F&& f);
};

template <class Aree, class F>
void OperazioniAree::OgniVoce(Aree& a, F&& f) {
    f(a.progetto.salva, "salva");
    f(a.progetto.salvaConNome, "salvaConNome");
    f(a.progetto.apri, "apri");
    f(a.progetto.nuovo, "nuovo");
    f(a.progetto.apriRecente, "apriRecente");
    f(a.progetto.inserisciPagina, "inserisciPagina");
    f(a.progetto.aggiungiPagina, "aggiungiPagina");
    f(a.progetto.cancellaPagina, "cancellaPagina");
    f(a.progetto.inserisciAllarme, "inserisciAllarme");
    f(a.progetto.aggiungiAllarme, "aggiungiAllarme");
    f(a.progetto.cancellaAllarme, "cancellaAllarme");
    f(a.progetto.aggiungiPagine, "aggiungiPagine");
    f(a.progetto.aggiungiAllarmi, "aggiungiAllarmi");
    f(a.progetto.aggiungiLingua, "aggiungiLingua");
    f(a.progetto.cancellaLingua, "cancellaLingua");
    f(a.progetto.rinominaLingua, "rinominaLingua");
    f(a.progetto.mostraLingua, "mostraLingua");
    f(a.progetto.cambiaLingua, "cambiaLingua");
    f(a.progetto.selezionaPagina, "selezionaPagina");
    f(a.progetto.selezionaAllarme, "selezionaAllarme");
    f(a.progetto.macroDefault, "macroDefault");
    f(a.progetto.editorAscii, "editorAscii");
    f(a.progetto.editorImmagini, "editorImmagini");
    f(a.progetto.aggiornaListe, "aggiornaListe");
    f(a.progetto.mostraRecenti, "mostraRecenti");
    f(a.compilazione.compila, "compila");
    f(a.terminale.immaginiMancanti, "immaginiMancanti");
    f(a.terminale.inviaApplicazione, "inviaApplicazione");
    f(a.terminale.aggiornamentoAutomatico, "aggiornamentoAutomatico");
    f(a.terminale.inviaProgetto, "inviaProgetto");
    f(a.terminale.aggiornaBoot, "aggiornaBoot");
    f(a.terminale.inviaDataOra, "inviaDataOra");
    f(a.terminale.setDefaultRemoto, "setDefaultRemoto");
    f(a.terminale.modemConnesso, "modemConnesso");
    f(a.terminale.connettiModemGsm, "connettiModemGsm");
    f(a.terminale.disconnettiModemGsm, "disconnettiModemGsm");
    f(a.terminale.connettiModemAnalogico, "connettiModemAnalogico");
    f(a.terminale.ricevi, "ricevi");
    f(a.terminale.decodifica, "decodifica");
    f(a.stampa.stampaTesto, "stampaTesto");
    f(a.stampa.stampaGrafico, "stampaGrafico");
    f(a.finestre.ladder, "ladder");
    f(a.finestre.autoLink, "autoLink");
    f(a.finestre.opzioniPagina, "opzioniPagina");
    f(a.finestre.caratteriSpeciali, "caratteriSpeciali");
    f(a.finestre.simboli, "simboli");
    f(a.finestre.simboliDaFile, "simboliDaFile");
    f(a.finestre.guida, "guida");
    f(a.finestre.sceltaEditor, "sceltaEditor");
    f(a.finestre.macroTasto, "macroTasto");
    f(a.finestre.macroTastoTouch, "macroTastoTouch");
}

// The message that tells the user a command cannot run: the part of the program that does it is missing.
inline constexpr int kMsgComandoMancante = 8970;

// Runs an area's operation. An entry left empty calls `mancante` with its name (the caller tells the
// user) and gives false, or no value for an operation that has a result.
template <class R, class... P, class M, class... A>
auto EseguiOperazione(const std::function<R(P...)>& operazione, std::string_view nome, M&& mancante, A&&... a) {
    if constexpr (std::is_void_v<R>) {
        if (!operazione) {
            mancante(nome);
            return false;
        }
        operazione(std::forward<A>(a)...);
        return true;
    } else {
        if (!operazione) {
            mancante(nome);
            return std::optional<R>();
        }
        return std::optional<R>(operazione(std::forward<A>(a)...));
    }
}

}  // namespace parvela::comune
