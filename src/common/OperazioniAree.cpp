#include "common/OperazioniAree.h"

namespace parvela::comune {

std::vector<std::string_view> OperazioniAree::Mancanti() const {
    std::vector<std::string_view> m;
    const auto manca = [&m](const auto& voce, std::string_view nome) {
        if (!voce) m.push_back(nome);
    };
    const OperazioniProgetto& p = progetto;
    manca(p.salva, "salva");
    manca(p.salvaConNome, "salvaConNome");
    manca(p.apri, "apri");
    manca(p.nuovo, "nuovo");
    manca(p.apriRecente, "apriRecente");
    manca(p.inserisciPagina, "inserisciPagina");
    manca(p.aggiungiPagina, "aggiungiPagina");
    manca(p.cancellaPagina, "cancellaPagina");
    manca(p.inserisciAllarme, "inserisciAllarme");
    manca(p.aggiungiAllarme, "aggiungiAllarme");
    manca(p.cancellaAllarme, "cancellaAllarme");
    manca(p.aggiungiLingua, "aggiungiLingua");
    manca(p.cancellaLingua, "cancellaLingua");
    manca(p.rinominaLingua, "rinominaLingua");
    manca(p.mostraLingua, "mostraLingua");
    manca(p.cambiaLingua, "cambiaLingua");
    manca(p.selezionaPagina, "selezionaPagina");
    manca(p.selezionaAllarme, "selezionaAllarme");
    manca(p.macroDefault, "macroDefault");
    manca(p.editorAscii, "editorAscii");
    manca(p.editorImmagini, "editorImmagini");
    manca(p.aggiornaListe, "aggiornaListe");
    manca(p.mostraRecenti, "mostraRecenti");
    manca(compilazione.compila, "compila");
    const OperazioniTerminale& t = terminale;
    manca(t.immaginiMancanti, "immaginiMancanti");
    manca(t.inviaApplicazione, "inviaApplicazione");
    manca(t.aggiornamentoAutomatico, "aggiornamentoAutomatico");
    manca(t.inviaProgetto, "inviaProgetto");
    manca(t.aggiornaBoot, "aggiornaBoot");
    manca(t.inviaDataOra, "inviaDataOra");
    manca(t.setDefaultRemoto, "setDefaultRemoto");
    manca(t.modemConnesso, "modemConnesso");
    manca(t.connettiModemGsm, "connettiModemGsm");
    manca(t.disconnettiModemGsm, "disconnettiModemGsm");
    manca(t.connettiModemAnalogico, "connettiModemAnalogico");
    manca(t.ricevi, "ricevi");
    manca(t.decodifica, "decodifica");
    manca(stampa.stampaTesto, "stampaTesto");
    manca(stampa.stampaGrafico, "stampaGrafico");
    manca(finestre.ladder, "ladder");
    manca(finestre.autoLink, "autoLink");
    manca(finestre.opzioniPagina, "opzioniPagina");
    manca(finestre.caratteriSpeciali, "caratteriSpeciali");
    manca(finestre.simboli, "simboli");
    manca(finestre.simboliDaFile, "simboliDaFile");
    manca(finestre.guida, "guida");
    manca(finestre.sceltaEditor, "sceltaEditor");
    manca(finestre.macroTasto, "macroTasto");
    manca(finestre.macroTastoTouch, "macroTastoTouch");
    return m;
}

}  // namespace parvela::comune
