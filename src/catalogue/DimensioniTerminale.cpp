#include "catalogue/DimensioniTerminale.h"

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/ListaIntervalli.h"
#include "common/Testo.h"

namespace parvela {
namespace {

std::function<EspansioniProgetto()>& Fonte() {
    static std::function<EspansioniProgetto()> fonte;
    return fonte;
}

std::int16_t Conta(const std::string& lista) { return Maiuscolo(lista) == "NONE" ? 0 : ContaElementi(lista); }

}  // namespace

void ImpostaFonteEspansioni(std::function<EspansioniProgetto()> fonte) { Fonte() = std::move(fonte); }

DimensioniTerminale CalcolaDimensioni(const ConfigurazioneTerminale& c, const EspansioniProgetto& e) {
    DimensioniTerminale d;
    d.NumData = Conta(c.Data);
    d.NumIngressi = Conta(c.Inputs);
    if (Maiuscolo(c.Can_Open) == "NO") {
        if (Maiuscolo(c.Domotica) == "YES") {
            int punti = 0;
            for (std::size_t i = 1; i < e.TipoEspansione.size(); ++i) punti += e.TipoEspansione[i] == "3" ? 16 : 8;
            d.NumIngressiEspansione = d.NumUsciteEspansione = AInt16(punti);
        } else {
            d.NumIngressiEspansione = d.NumUsciteEspansione = AInt16(e.NumeroEspansioni * 8.0);
        }
    }
    d.NumUscite = Conta(c.Outputs);
    d.NumFlag = Conta(c.Flags);
    d.NumSys = Conta(c.Sys);
    d.NumTimer = Conta(c.Timers);
    d.NumContatori = Conta(c.Counters);
    const std::string tasti = Maiuscolo(c.Keys);
    if (tasti == "NONE") {
        d.NumTastiSistema = 0;
    } else if (tasti == "TOUCH") {
        d.NumTastiFunzione = 24;
        d.NumTastiSistema = 0;
    } else {
        ConteggioTasti conteggio;
        const std::int16_t totale = ContaElementi(c.Keys, &conteggio);
        d.NumTastiFunzione = conteggio.funzione > 0 ? conteggio.funzione : 0;
        d.NumTastiIntervallo = conteggio.intervallo > 0 ? conteggio.intervallo : 0;
        d.NumTastiSistema = AInt16(double(totale) - d.NumTastiFunzione - d.NumTastiIntervallo);
    }
    d.NumLed = Conta(c.Leds);
    d.NumRtf = Maiuscolo(c.Can_Open) == "YES" ? 1536 : 0;
    return d;
}

void CalcolaDimensioniTerminale() {
    const EspansioniProgetto espansioni = Fonte() ? Fonte()() : EspansioniProgetto{};
    Comune().Dimensioni = CalcolaDimensioni(Terminale().ConfigurazioneTerminale, espansioni);
}

std::int16_t ContaElementiLista(const std::string& lista) {
    if (lista != Terminale().ConfigurazioneTerminale.Keys) return ContaElementi(lista);
    ConteggioTasti tasti;
    const std::int16_t totale = ContaElementi(lista, &tasti);
    auto& d = Comune().Dimensioni;
    if (tasti.funzione >= 0) d.NumTastiFunzione = tasti.funzione;
    if (tasti.intervallo >= 0) d.NumTastiIntervallo = tasti.intervallo;
    return totale;
}

}  // namespace parvela
