#include "ladder/ModelloContatto.h"

#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "ladder/ElencoOperandi.h"
#include "platform/MessageSink.h"
#include "project/Testi.h"

namespace parvela::ladder {

namespace {
constexpr const char* kMascheraBobine = "OUT+FLAG+SYS+LED+BLINK";
constexpr const char* kMascheraContatti = "INP+OUT+STIM+CNT+FLAG+SYS+FRZ+KEY+LED+BLINK";
}  // namespace

void ModelloContatto::Carica(CComponente& comp, int strumentoCorrente) {
    caricamento_ = true;
    strumentoCorrente_ = strumentoCorrente;
    strumentoCella_ = comp.Strumento;
    fronti = strumentoCorrente == StrContattoAperto || (strumentoCorrente == 1 && comp.Strumento == StrContattoAperto);
    // An edge kind outside the three options opens as plain.
    stato = fronti && comp.Stato >= 0 && comp.Stato <= 2 ? comp.Stato : 0;
    comp.Refresh = false;
    commentato = comp.Commentato;
    // The copy is taken once per opening: taking it again when the window comes back from the
    // chooser would forget symbols written before, and they would never reach the program.
    if (c_.salvaPrecedenti) c_.salvaPrecedenti();
    simboliModificati = false;
    if (EsisteOperando(comp.Indirizzo, *c_.tabella)) {
        CambiaIndirizzo(comp.Indirizzo);
        simbolo = comp.Dato1;
        commento = comp.Commento;
    } else {
        indirizzo.clear();
        simbolo.clear();
        commento.clear();
    }
    caricamento_ = false;
}

void ModelloContatto::CambiaIndirizzo(const std::string& testo) {
    indirizzo = testo;
    if (testo.empty()) {
        simbolo.clear();
        return;
    }
    if (EsisteOperando(testo, *c_.tabella)) indirizzo = comune::Maiuscolo(testo);
    // A short form ("INP_0") shows the symbol of its entry; the text is left as typed until OK.
    const std::string voce = OperandoDellaTabella(indirizzo, *c_.tabella);
    const SimboloCommento t = CercaOperando(c_, voce.empty() ? indirizzo : voce);
    simbolo = t.simbolo;
    commento = t.commento;
}

void ModelloContatto::CambiaSimbolo(const std::string& testo) {
    simbolo = testo;
    if (caricamento_ || testo.empty()) return;
    // The symbol names the operand: one that no operand bears leaves no address and no comment.
    std::string nota;
    indirizzo = IndirizzoDiSimbolo(c_, testo, &nota);
    commento = nota;
}

void ModelloContatto::Sfoglia() {
    bool bobina = strumentoCorrente_ == StrBobina || strumentoCorrente_ == StrBobinaNegata;
    if (strumentoCorrente_ == 1) bobina = strumentoCella_ == StrBobina || strumentoCella_ == StrBobinaNegata;
    const auto voci = CaricaElencoOperandi(bobina ? kMascheraBobine : kMascheraContatti, 0, c_.modello,
                                           c_.modello.canOpen, *c_.tabella, *c_.basi);
    const SceltaElenco s = c_.interazione->Scegli(voci, indirizzo, simbolo);
    if (s.annullata) return;
    CambiaIndirizzo(s.operando);
    simbolo = SimboloDellaScelta(s, simbolo);
    commento = CercaOperando(c_, indirizzo).commento;
}

void ModelloContatto::ScriviSimbolo() {
    if (ScriviSimboloOperando(c_, indirizzo, simboliModificati)) CambiaSimbolo(CercaOperando(c_, indirizzo).simbolo);
}

void ModelloContatto::SalvaCommento() {
    RecordSimbolo* voce = nullptr;
    for (RecordSimbolo& r : *c_.tabella)
        if (!indirizzo.empty() && comune::UgualiSenzaMaiuscole(r.Indirizzo, indirizzo)) {
            voce = &r;
            break;
        }
    if (!voce) {
        MessaggioLadder(526, platform::Stile::Exclamation);
        return;
    }
    const int risposta = comune::MessaggioRisorsa(921, 920, platform::Stile::YesNo + platform::Stile::Question,
                                                  " " + comune::Maiuscolo(indirizzo) + " ?");
    if (risposta != platform::Risposta::Yes) return;
    // As the project file gives it back, without the blanks that end it.
    if (!ApplicaModifica(c_.modifica, [&] { voce->Commento = progetto::ComeRiletto(commento); })) return;
    simboliModificati = true;
}

bool ModelloContatto::Ok(CComponente& comp) {
    const std::string voce = OperandoDellaTabella(indirizzo, *c_.tabella);
    if (voce.empty()) {
        OperandoInesistente(indirizzo, *c_.tabella);
        return false;
    }
    indirizzo = voce;
    comp.Indirizzo = voce;
    comp.Dato1 = simbolo;
    comp.Commento = commento;
    comp.Refresh = false;
    comp.Commentato = commentato;
    comp.Stato = static_cast<int16_t>(fronti ? stato : 0);
    PropagaSeModificati(c_, simboliModificati);
    return true;
}

void ModelloContatto::Annulla() { PropagaSeModificati(c_, simboliModificati); }


}  // namespace parvela::ladder
