/*
 * The code gives the ladder dialogs one context through which they reach the symbol tables, change
 * the document and talk to the user, plus the checks they share on symbols and constants. Di fills
 * the context with pointers into the document's ladder state and with callbacks for editing and
 * propagation. ScriviSimboloOperando validates a new symbol and writes it through the edit
 * callback, raising a flag that PropagaSeModificati later consumes. Messages go through
 * MessaggioLadder to the current message sink.
 */
#include "ladder/ContestoDialoghi.h"
#include "project/DocumentoProgetto.h"

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/FormeOperandi.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "ladder/StatoLadder.h"
#include "platform/MessageSink.h"
#include "project/Progetto.h"
#include "project/Testi.h"

namespace parvela::ladder {

// The context owns neither the tables nor the document: its pointers and callbacks refer to them
// and to interazione, so it must not outlive any of these.
ContestoDialoghi ContestoDialoghi::Di(progetto::DocumentoProgetto& documento, InterazioneDialoghi& interazione) {
    StatoLadder& s = LadderDi(documento);
    ContestoDialoghi c;
    c.tabella = &s.TabellaSimboli;
    c.basi = &s.Basi;
    c.modello = ModelloSimboli::Di(documento);
    c.istruzioni = &s.Istruzioni;
    c.movt = &s.TabelleMOVT;
    c.interpretato = catalogo::LadderInterpretato(documento.Terminale());
    c.interazione = &interazione;
    c.modifica = [&documento](const std::function<void()>& modifica) { return EseguiModificaLadder(documento, modifica); };
    c.salvaPrecedenti = [&s] { SalvaSimboliPrecedenti(s); };
    c.propagaSimboli = [&documento] { PropagaSimboli(documento); };
    return c;
}

bool ConfermaSimboliciFissi(const std::function<void()>& imposta) {
    if (MessaggioLadder(888, platform::Stile::Question | platform::Stile::YesNo) != platform::Risposta::Yes) return false;
    imposta();
    MessaggioLadder(249, platform::Stile::Information);
    return true;
}

// Records without an address are left out of the names from which FormeAttese builds its part of
// the message. The result is the answer of the message box.
int OperandoInesistente(const std::string& indirizzo, const std::vector<RecordSimbolo>& tabella,
                        const std::string& coda, const std::string& testa) {
    std::vector<std::string> nomi;
    nomi.reserve(tabella.size());
    for (const RecordSimbolo& r : tabella)
        if (!r.Indirizzo.empty()) nomi.push_back(r.Indirizzo);
    return MessaggioLadder(526, platform::Stile::Exclamation,
                           "\r\n" + testa + comune::FormeAttese(comune::Maiuscolo(indirizzo), nomi) + coda);
}

int MessaggioLadder(int idTesto, int stile, const std::string& aggiunta) {
    platform::Messaggio m;
    m.testo = std::string(comune::TestoLingua(idTesto)) + aggiunta;
    m.titolo = "Ladder";
    m.stile = stile;
    m.idTesto = idTesto;
    return platform::CurrentMessageSink()->Mostra(m);
}

std::pair<std::string, std::string> DividiVoce(const std::string& voce) {
    // The first separator decides: "W10 - Pump - 2" gives "W10" and "Pump - 2". Without one the
    // whole text is the first part and the second is empty.
    const size_t p = voce.find(" - ");
    if (p == std::string::npos) return {voce, {}};
    return {voce.substr(0, p), voce.substr(p + 3)};
}

// An empty symbol and an unused one pass. A symbol already in the table passes only if the first
// record bearing it has this same address, letter case ignored.
bool CheckSimboli(const std::string& simbolo, const std::string& indirizzo, const std::vector<RecordSimbolo>& tabella) {
    if (simbolo.empty()) return true;
    for (const RecordSimbolo& r : tabella)
        if (SimboliUguali(r.Simbolico, simbolo)) return comune::UgualiSenzaMaiuscole(r.Indirizzo, indirizzo);
    return true;
}

bool MarcaHex(const std::string& testo, bool hex) {
    // The length is tested with the # still on: "#5" and "1F" pass, while "5" alone does not.
    // After an optional # up to four hexadecimal digits are accepted.
    if (!hex || testo.size() < 2) return false;
    const std::string resto = testo[0] == '#' ? testo.substr(1) : testo;
    if (resto.size() > 4) return false;
    for (char ch : resto)
        if (comune::CifraEsadecimale(ch) < 0) return false;
    return true;
}

SimboloCommento CercaOperando(const ContestoDialoghi& c, const std::string& indirizzo) {
    EsitoRicercaOperando e;
    AnalizzaIndirizzo(indirizzo, *c.tabella, *c.basi, c.modello, e);
    return {e.SimbolicoTrovato, e.CommentoTrovato};
}

std::string SimboloDellaScelta(const SceltaElenco& scelta, const std::string& trovato) {
    return trovato.empty() ? scelta.simbolo : trovato;
}

std::string IndirizzoDiSimbolo(const ContestoDialoghi& c, const std::string& simbolo, std::string* commento) {
    EsitoRicercaOperando e;
    const std::string indirizzo = CercaIndirizzoSimbolico(simbolo, 0, false, *c.tabella, e);
    // IndiceSimbolo is used only when the search succeeded; otherwise the caller's comment is
    // emptied, so no earlier text remains in it.
    if (commento) *commento = e.Trovato ? (*c.tabella)[static_cast<size_t>(e.IndiceSimbolo)].Commento : std::string();
    return indirizzo;
}

namespace {
// The pointer leads into the vector and is valid only until records are added or removed.
RecordSimbolo* PrimaVoce(std::vector<RecordSimbolo>& tabella, const std::string& indirizzo) {
    for (RecordSimbolo& r : tabella)
        if (comune::UgualiSenzaMaiuscole(r.Indirizzo, indirizzo)) return &r;
    return nullptr;
}
}  // namespace

bool ScriviSimboloOperando(ContestoDialoghi& c, const std::string& indirizzo, bool& simboliModificati) {
    RecordSimbolo* r = indirizzo.empty() ? nullptr : PrimaVoce(*c.tabella, indirizzo);
    if (!r) {
        MessaggioLadder(526, platform::Stile::Exclamation);
        return false;
    }
    // A cancelled question becomes an empty text, which passes CheckSimboli and ends below with
    // false. Neither cancelling nor clearing the field erases the present symbol.
    std::string risposta = c.interazione->ChiediTesto(993, 991, r->Simbolico).value_or(std::string());
    // The cut comes before the conversion and the duplicate check, so the text compared with the
    // table is the one that would be stored.
    if (risposta.size() > kMaxSimbolo) risposta.resize(kMaxSimbolo);
    risposta = progetto::ComeRiletto(risposta);  // as the project file gives it back
    if (!CheckSimboli(risposta, indirizzo, *c.tabella)) {
        MessaggioLadder(577, platform::Stile::Exclamation);
        return false;
    }
    if (risposta.empty()) return false;
    // When the edit is not applied the flag stays as it was, and no propagation is asked for on
    // its account.
    if (!ApplicaModifica(c.modifica, [&] { r->Simbolico = risposta; })) return false;
    simboliModificati = true;
    return true;
}

// Several symbol edits can share one propagation, since they only raise the flag. It is cleared
// even when the context has no propagation callback.
void PropagaSeModificati(ContestoDialoghi& c, bool& simboliModificati) {
    if (simboliModificati && c.propagaSimboli) c.propagaSimboli();
    simboliModificati = false;
}

bool CostanteValida(const std::string& testo, bool hex) {
    if (testo.size() < 2 || testo[0] != '#') return false;
    const std::string cifre = testo.substr(1);
    if (cifre.size() > (hex ? 4u : 5u)) return false;
    for (char ch : cifre)
        if (hex ? comune::CifraEsadecimale(ch) < 0 : (ch < '0' || ch > '9')) return false;
    // Hexadecimal texts must leave before stol, which would throw on "FFFF". For decimal ones the
    // five-digit limit above keeps the number small enough to convert: "#65535" passes and
    // "#65536" does not.
    return hex || std::stol(cifre) <= 65535;
}

}  // namespace parvela::ladder
