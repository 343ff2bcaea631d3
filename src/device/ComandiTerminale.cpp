#include "device/ComandiTerminale.h"

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/CartelleFirmware.h"
#include "common/StatoComune.h"
#include "device/BlockImage.h"
#include "device/BootH8.h"
#include "device/Download.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/PaginePerRiga.h"
#include "device/Servizi.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialLine.h"

namespace parvela::tx {

namespace {

bool Si(const std::string& s) { return Maiuscolo(s) == "YES"; }

bool PagineRigaPerRiga(const std::string& linea) {
    return linea == "Model=HOV_52" || linea == "Model=HOV_610" || linea == "Model=BRE_610";
}

void PaginePerRiga(const ContestoTx& c, const std::string& file) {
    std::vector<std::string> righe;
    LeggiRighe(file, righe);
    Invia_Progetto(c, file, static_cast<int>(righe.size()));
}

void AggiornamentoPrima(const ContestoTx& c) {
    StatoTrasmissione& st = Trasmissione();
    st.AggiornamentoInCorso = true;
    if (Aggiornamento_Automatico(c) == 6) Tx_Applicazione_SYS(c, 1);
    st.AggiornamentoInCorso = false;
}

// Sends only the pages or only the program / set-up section of a sectioned application.
void SoloUnaSezione(const ContestoTx& c, bool pagine) {
    StatoTrasmissione& st = Trasmissione();
    st.InviaSezionePagine = pagine;
    st.InviaSezioneProgramma = !pagine;
    (pagine ? st.AbilitaInvioSetUp : st.AbilitaInvioPagine) = false;
    Tx_Applicazione_SYS(c, 0);
    st.AbilitaInvioSetUp = st.AbilitaInvioPagine = true;
    st.InviaSezionePagine = st.InviaSezioneProgramma = true;
}

}  // namespace

TerminaleTx TerminaleCorrente() {
    const ConfigurazioneTerminale& k = Terminale().ConfigurazioneTerminale;
    TerminaleTx t;
    t.lineaModello = k.LineaModello;
    t.cpuArm = k.CpuARM;
    t.canOpen = Si(k.Can_Open);
    t.micro36109 = Si(k.Micro36109);
    t.domotica = Si(k.Domotica);
    t.ladderInterpretato = k.Ladder_Interpretato;
    t.displayColori = Si(k.DisplayColori);
    t.plc = k.PlcPresente;
    t.cartellaModello = CartellaFirmware(k.LineaModello);
    t.fileSistema = FileFirmware(k.LineaModello);
    return t;
}

OpzioniTx OpzioniCorrenti() {
    const StatoComune& s = Comune();
    OpzioniTx o;
    o.com = s.Impostazioni.COM;
    o.baudOnline = s.Impostazioni.BAUDRATE_ONLINE;
    o.protoTx = s.Impostazioni.PROTO_TX;
    o.versHov58 = s.Impostazioni.VERSHOV58;
    o.baudrateHor620 = s.Impostazioni.BAUDRATE_HOR620;
    o.mnuCavo = s.Utente.Cavo;
    o.mnuAutoUpdate = s.Utente.AutoUpdate;
    o.cartellaProgramma = platform::ProgramFolder().string();
    return o;
}

namespace {
// The context of one command, taken from the program-wide state when the command starts.
struct Corrente {
    Corrente(SerialLine& p, VistaTrasferimento& v) : c{p, v, t, o} {}
    const TerminaleTx t = TerminaleCorrente();
    const OpzioniTx o = OpzioniCorrenti();
    const ContestoTx c;
};
}  // namespace

bool ComandoInviaApplicazione(SerialLine& porta, VistaTrasferimento& vista, bool remoto, const std::string& filePagine) {
    return Esclusivo([&] {
        const Corrente k(porta, vista);
        const ContestoTx& c = k.c;
        const TerminaleTx& t = k.t;
        StatoTrasmissione& st = Trasmissione();
        if (!t.plc) {
            PaginePerRiga(c, filePagine);
        } else {
            if (t.canOpen || t.domotica) st.InviaSezionePagine = st.InviaSezioneProgramma = true;
            st.EsitoTrasmissione = true;
            AggiornamentoPrima(c);
            if (st.EsitoTrasmissione) Tx_Applicazione_SYS(c, remoto ? 2 : 0);
            if (st.EsitoTrasmissione && PagineRigaPerRiga(t.lineaModello) && Messaggio(232, 203, 64 + 1) == 1)
                PaginePerRiga(c, filePagine);
        }
        st.InviaSezionePagine = st.InviaSezioneProgramma = true;
    });
}

bool ComandoInviaPagine(SerialLine& porta, VistaTrasferimento& vista, const std::string& filePagine) {
    return Esclusivo([&] {
        const Corrente k(porta, vista);
        const ContestoTx& c = k.c;
        const TerminaleTx& t = k.t;
        StatoTrasmissione& st = Trasmissione();
        st.EsitoTrasmissione = true;
        if (t.plc) AggiornamentoPrima(c);
        if (st.EsitoTrasmissione && (t.canOpen || t.domotica)) {
            SoloUnaSezione(c, true);
        } else if (st.EsitoTrasmissione && PagineRigaPerRiga(t.lineaModello) && Messaggio(232, 203, 64 + 1) == 1) {
            PaginePerRiga(c, filePagine);
        }
    });
}

bool ComandoInviaPlc(SerialLine& porta, VistaTrasferimento& vista) {
    return Esclusivo([&] {
        const Corrente k(porta, vista);
        const ContestoTx& c = k.c;
        const TerminaleTx& t = k.t;
        StatoTrasmissione& st = Trasmissione();
        st.EsitoTrasmissione = true;
        if (t.plc) AggiornamentoPrima(c);
        if (st.EsitoTrasmissione && (t.canOpen || t.domotica)) SoloUnaSezione(c, false);
    });
}

bool ComandoAggiornaSistema(SerialLine& porta, VistaTrasferimento& vista, bool remoto) {
    return Esclusivo([&] {
        const Corrente k(porta, vista);
        const ContestoTx& c = k.c;
        const TerminaleTx& t = k.t;
        Trasmissione().AggiornamentoInCorso = false;
        if (t.plc) Tx_Applicazione_SYS(c, remoto ? 3 : 1);
    });
}

bool ComandoAggiornaBoot(SerialLine& porta, VistaTrasferimento& vista) {
    return Esclusivo([&] {
        const Corrente k(porta, vista);
        const ContestoTx& c = k.c;
        const TerminaleTx& t = k.t;
        if (t.plc) AggiornaBoot(c);
    });
}

bool ComandoDataOra(SerialLine& porta, VistaTrasferimento& vista) {
    return Esclusivo([&] {
        const Corrente k(porta, vista);
        const ContestoTx& c = k.c;
        InviaDataOra(c);
    });
}

bool ComandoDefaultRemoto(SerialLine& porta, VistaTrasferimento& vista) {
    return Esclusivo([&] {
        const Corrente k(porta, vista);
        const ContestoTx& c = k.c;
        SetDefaultRemoto(c);
    });
}

int ComandoVersione(SerialLine& porta, VistaTrasferimento& vista) {
    int r = 7;
    Esclusivo([&] {
        const Corrente k(porta, vista);
        const ContestoTx& c = k.c;
        r = Aggiornamento_Automatico(c);
    });
    return r;
}

bool ComandoModem(SerialLine& porta, VistaTrasferimento& vista, int scelta, const FinestreModem& finestre) {
    return Esclusivo([&] {
        const Corrente k(porta, vista);
        const ContestoTx& c = k.c;
        if (scelta == 0) {
            Messaggio(740, 0, 48);
        } else if (scelta == 1) {
            if (StatoModem().ModemGsmConnesso) DisconnettiModemGSM(c);
            else ConnettiModemGSM(c, finestre);
        } else {
            ConnettiModemAnalogico(c, finestre);
        }
    });
}

}  // namespace parvela::tx
