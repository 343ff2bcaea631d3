/*
 * Edits a timer or a counter with one set of rows; `timer_` decides the prefix, the expected tool
 * and whether the reset row is shown. An operand typed or chosen brings its symbol by lookup, and
 * a symbol brings its operand; row 0 also carries the dialog's comment. Carica fills the rows from
 * the component, and Ok writes them back once its checks pass.
 */
#include "ladder/ModelloTimCnt.h"

#include <algorithm>

#include "common/Testo.h"
#include "ladder/ElencoOperandi.h"
#include "platform/MessageSink.h"

namespace parvela::ladder {

namespace {
constexpr const char* kMascheraReset = "INP+OUT+STIM+CNT+FLAG+KEY+SYS";
}

std::vector<std::string> ModelloTimCnt::VociNumeri() const {
    const int quanti = timer_ ? c_.modello.dimensioni.NumTimer : c_.modello.dimensioni.NumContatori;
    const std::string& prefisso = timer_ ? c_.modello.prefissi.Tim : c_.modello.prefissi.Cnt;
    std::vector<std::string> voci;
    for (int i = 0; i < quanti; ++i)
        voci.push_back(DescriviOperando(prefisso + NumeroIndirizzo(i), c_.modello, *c_.tabella, *c_.basi));
    return voci;
}

void ModelloTimCnt::Carica(const CComponente& comp) {
    caricamento_ = true;
    if (c_.salvaPrecedenti) c_.salvaPrecedenti();
    simboliModificati = false;
    righe[0].visibile = righe[1].visibile = true;
    righe[2].visibile = !timer_;
    // A component of another kind is not read, because its fields are laid out differently:
    // ModelloFunzione stores an operand in Dato1, where this dialog stores the symbol.
    if (comp.Strumento == (timer_ ? StrTimer : StrContatore)) {
        CambiaDato(0, comp.Indirizzo);
        // The stored symbol and comment replace those CambiaDato has just looked up, so they must
        // follow it.
        righe[0].simbolo = comp.Dato1;
        commento = comp.Commento;
        CambiaDato(1, comp.Dato2);
        CambiaDato(2, comp.Dato3);
        commentato = comp.Commentato;
        hex = comp.Stato == 1;
    }
    caricamento_ = false;
}

void ModelloTimCnt::CambiaDato(int n, const std::string& testo) {
    RigaOperando& r = righe[static_cast<size_t>(n)];
    r.dato = testo;
    if (testo.empty()) {
        r.simbolo.clear();
        return;
    }
    const SimboloCommento t = CercaOperando(c_, testo);
    r.simbolo = t.simbolo;
    // Only row 0 owns the comment, so a new preset or reset does not disturb it.
    if (n == 0) commento = t.commento;
}

void ModelloTimCnt::CambiaSimbolo(int n, const std::string& testo) {
    RigaOperando& r = righe[static_cast<size_t>(n)];
    r.simbolo = testo;
    if (caricamento_ || testo.empty()) return;
    std::string nota;
    r.dato = IndirizzoDiSimbolo(c_, testo, &nota);
    if (n == 0) commento = nota;
}

void ModelloTimCnt::Sfoglia(int n) {
    RigaOperando& r = righe[static_cast<size_t>(n)];
    if (!r.visibile) return;
    // Each row has its own list: the terminal's numbers, the DATA area for the preset, and the
    // reset mask. A cancelled chooser leaves the row untouched.
    const std::vector<std::string> voci =
        n == 0 ? VociNumeri()
               : CaricaElencoOperandi(n == 1 ? "DATA" : kMascheraReset, 0, c_.modello, c_.modello.canOpen, *c_.tabella,
                                      *c_.basi);
    const SceltaElenco s = c_.interazione->Scegli(voci, r.dato, r.simbolo);
    if (s.annullata) return;
    CambiaDato(n, s.operando);
    r.simbolo = SimboloDellaScelta(s, r.simbolo);
    if (n == 0) commento = CercaOperando(c_, s.operando).commento;
}

void ModelloTimCnt::ScriviSimbolo(int n) {
    RigaOperando& r = righe[static_cast<size_t>(n)];
    if (!r.visibile) return;
    if (ScriviSimboloOperando(c_, r.dato, simboliModificati)) CambiaSimbolo(n, CercaOperando(c_, r.dato).simbolo);
}

bool ModelloTimCnt::Ok(CComponente& comp) {
    const std::vector<RecordSimbolo>& t = *c_.tabella;
    const std::string& numero = righe[0].dato;
    const std::string& preset = righe[1].dato;
    auto avviso = [](int id) {
        MessaggioLadder(id, platform::Stile::Exclamation);
        return false;
    };
    if (numero.empty() || !EsisteOperando(numero, t)) {
        OperandoInesistente(numero.empty() ? std::string(timer_ ? "TIM" : "CNT") : numero, t);
        return false;
    }
    // A "#" preset must be a constant the terminal's word can hold, as message 694 states.
    const bool costante = !preset.empty() && preset[0] == '#';
    // "#120" goes to CostanteValida under the chosen base, "##5" fails on its second mark, and a
    // text without a leading "#" has to be an existing operand.
    if (preset.empty() || std::count(preset.begin(), preset.end(), '#') > 1 || (!costante && !EsisteOperando(preset, t)) ||
        (costante && !CostanteValida(preset, hex)))
        return avviso(694);
    // The kind is read from the prefix as written: "tim.00" is found in the table but is not taken.
    if (numero.substr(0, 3) != (timer_ ? "TIM" : "CNT")) {
        OperandoInesistente(timer_ ? "TIM" : "CNT", t);
        return false;
    }
    if (!timer_ && (righe[2].dato.empty() || !EsisteOperando(righe[2].dato, t))) return avviso(766);
    comp.Indirizzo = comune::Maiuscolo(numero);
    comp.Dato1 = righe[0].simbolo;
    comp.Dato2 = preset;
    // A timer leaves Dato3 as it was. Preset and reset are stored as typed, without the
    // upper-casing the number gets.
    if (!timer_) comp.Dato3 = righe[2].dato;
    comp.Commento = commento;
    comp.Commentato = commentato;
    comp.Stato = hex ? 1 : 0;
    PropagaSeModificati(c_, simboliModificati);
    return true;
}

void ModelloTimCnt::Annulla() { PropagaSeModificati(c_, simboliModificati); }

}  // namespace parvela::ladder
