/*
 * Works out how many operands of each kind a terminal has, from the lists in its model
 * configuration and from the project's expansion modules. The modules come through an installed
 * callback, which keeps this code independent of the project options. The counts of the
 * program-wide terminal are stored in Comune().Dimensioni, while those of another terminal are
 * computed on request.
 */
#include "catalogue/DimensioniTerminale.h"

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/ListaIntervalli.h"
#include "common/Testo.h"

namespace parvela::catalogo {
namespace {

std::function<EspansioniProgetto()>& Fonte() {
    static std::function<EspansioniProgetto()> fonte;
    return fonte;
}

// NONE is a word and not a list, so it is caught before the items are counted.
std::int16_t Conta(const std::string& lista) { return comune::Maiuscolo(lista) == "NONE" ? 0 : comune::ContaElementi(lista); }

}  // namespace

void ImpostaFonteEspansioni(std::function<EspansioniProgetto()> fonte) { Fonte() = std::move(fonte); }

comune::DimensioniTerminale CalcolaDimensioni(const ConfigurazioneTerminale& c, const EspansioniProgetto& e) {
    comune::DimensioniTerminale d;
    d.NumData = Conta(c.Data);
    d.NumIngressi = Conta(c.Inputs);
    // Expansion points are worked out only when Can_Open is NO; otherwise both counts keep their
    // defaults.
    if (comune::Maiuscolo(c.Can_Open) == "NO") {
        if (comune::Maiuscolo(c.Domotica) == "YES") {
            int punti = 0;
            // Entry 0 is a placeholder. Modules of types "3" and "1" give 16 + 8 = 24 points,
            // counted both as inputs and as outputs.
            for (std::size_t i = 1; i < e.TipoEspansione.size(); ++i) punti += e.TipoEspansione[i] == "3" ? 16 : 8;
            d.NumIngressiEspansione = d.NumUsciteEspansione = comune::AInt16(punti);
        } else {
            d.NumIngressiEspansione = d.NumUsciteEspansione = comune::AInt16(e.NumeroEspansioni * 8.0);
        }
    }
    d.NumUscite = Conta(c.Outputs);
    d.NumFlag = Conta(c.Flags);
    d.NumSys = Conta(c.Sys);
    d.NumTimer = Conta(c.Timers);
    d.NumContatori = Conta(c.Counters);
    const std::string tasti = comune::Maiuscolo(c.Keys);
    if (tasti == "NONE") {
        d.NumTastiSistema = 0;
    } else if (tasti == "TOUCH") {
        d.NumTastiFunzione = 24;
        d.NumTastiSistema = 0;
    } else {
        comune::ConteggioTasti conteggio;
        const std::int16_t totale = comune::ContaElementi(c.Keys, &conteggio);
        d.NumTastiFunzione = conteggio.funzione > 0 ? conteggio.funzione : 0;
        d.NumTastiIntervallo = conteggio.intervallo > 0 ? conteggio.intervallo : 0;
        // System keys are what remains after both kinds of range: 30 keys in all with 12 function
        // keys and 10 in other ranges leave 8.
        d.NumTastiSistema = comune::AInt16(double(totale) - d.NumTastiFunzione - d.NumTastiIntervallo);
    }
    d.NumLed = Conta(c.Leds);
    d.NumRtf = comune::Maiuscolo(c.Can_Open) == "YES" ? 1536 : 0;
    return d;
}

void CalcolaDimensioniTerminale(const StatoTerminale& t) {
    // Calling an empty std::function would throw, so without a source the default, no modules, is
    // used.
    const EspansioniProgetto espansioni = Fonte() ? Fonte()() : EspansioniProgetto{};
    comune::Comune().Dimensioni = CalcolaDimensioni(t.ConfigurazioneTerminale, espansioni);
}

comune::DimensioniTerminale DimensioniDi(const StatoTerminale& t, const EspansioniProgetto& espansioni) {
    // The stored counts are returned as they are, and `espansioni` is not consulted.
    if (TerminaleDelProgramma(t)) return comune::Comune().Dimensioni;
    return CalcolaDimensioni(t.ConfigurazioneTerminale, espansioni);
}

std::int16_t ContaElementiLista(const StatoTerminale& t, const std::string& lista) {
    // The text itself decides: only a list equal to the model's Keys goes on to update the shared
    // key counts.
    if (lista != t.ConfigurazioneTerminale.Keys) return comune::ContaElementi(lista);
    comune::ConteggioTasti tasti;
    const std::int16_t totale = comune::ContaElementi(lista, &tasti);
    auto& d = comune::Comune().Dimensioni;
    // A negative count leaves the stored one untouched, while zero overwrites it.
    if (tasti.funzione >= 0) d.NumTastiFunzione = tasti.funzione;
    if (tasti.intervallo >= 0) d.NumTastiIntervallo = tasti.intervallo;
    return totale;
}

}  // namespace parvela::catalogo
