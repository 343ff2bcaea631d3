/*
 * Connects the program's terminal operations to the transfer functions. FornisciTrasmissione fills
 * in the callbacks; apart from the modem query, each calls Esegui, which reads the project's
 * terminal and the current settings, builds the contexts on the lent port and windows, and runs
 * the chosen transfer under Esclusivo. The lent objects sit in g_finestre, set by
 * ImpostaFinestreTrasmissione and read again at each run, so callbacks handed out earlier pick up
 * a later change.
 */
#include "device/ComandiTerminale.h"
#include "project/DocumentoProgetto.h"

#include "catalogue/CartelleFirmware.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/StatoComune.h"
#include "common/Testo.h"
#include "device/BlockImage.h"
#include "device/BootH8.h"
#include "device/Download.h"
#include "device/Frame.h"
#include "device/PaginePerRiga.h"
#include "device/Servizi.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialLine.h"

namespace parvela::device {

namespace {

// Holds plain pointers to objects owned elsewhere, which must live as long as transfers can be
// started. A null entry is allowed: Esegui then uses its own port or a view that shows nothing.
FinestreTrasmissione g_finestre;

// Letter case does not matter, but anything other than YES, an empty setting included, counts as
// no.
bool Si(const std::string& s) { return comune::Maiuscolo(s) == "YES"; }

// A view that shows nothing, for a window the main window did not lend.
VistaTrasferimento& Vista(VistaTrasferimento* v) {
    // Static, so the reference handed out stays valid after the call.
    static VistaTrasferimento nessuna;
    return v ? *v : nessuna;
}

// The version query before a send shows itself in the transfer window: the terminal may take
// seconds to answer, or not answer at all.
class AttesaVersione : public VistaTrasferimento {
public:
    // Window and terminal are kept by reference, so both must outlive this object; in Esegui they
    // do, as the view lives only inside the body.
    AttesaVersione(VistaTrasferimento& finestra, const TerminaleTx& t, int com) : f_(finestra), t_(t), com_(com) {}
    // Closing here takes the window down also when the query ends by an exception.
    ~AttesaVersione() override { Fine(); }
    void Dettaglio(const std::string& d) override {
        if (d.empty()) return Fine();
        // While the window is open further texts are ignored, so the first one stays on show; an
        // empty text closes it, and the next one opens it anew.
        if (aperta_) return;
        aperta_ = true;
        f_.Titolo(Testo(8500));
        f_.Info(0, t_.Modello());
        f_.Info(1, "");  // nothing is sent yet
        f_.Porta("COM " + std::to_string(com_));
        f_.Stato(d);
        f_.Mostra(true);
        f_.Attesa(Testo(8501) + std::to_string(com_) + Testo(8502));
    }
    void Fine() {
        // Makes a second call harmless, as when an empty text has closed the window and the
        // destructor follows.
        if (!aperta_) return;
        aperta_ = false;
        f_.Attesa("");
        f_.Mostra(false);
    }

private:
    VistaTrasferimento& f_;
    const TerminaleTx& t_;
    int com_;
    bool aperta_ = false;
};

}  // namespace

// Yes/no settings held as text become flags here, and the firmware folder and system file are
// looked up from the model line, so the transfers need not know the catalogue's types.
TerminaleTx TerminaleDa(const catalogo::StatoTerminale& terminale) {
    const catalogo::ConfigurazioneTerminale& k = terminale.ConfigurazioneTerminale;
    TerminaleTx t;
    t.lineaModello = k.LineaModello;
    t.cpuArm = k.CpuARM;
    t.canOpen = Si(k.Can_Open);
    t.micro36109 = Si(k.Micro36109);
    t.domotica = Si(k.Domotica);
    t.ladderInterpretato = k.Ladder_Interpretato;
    t.displayColori = Si(k.DisplayColori);
    t.plc = k.PlcPresente;
    t.cartellaModello = catalogo::CartellaFirmware(k.LineaModello);
    t.fileSistema = catalogo::FileFirmware(k.LineaModello);
    t.eeprom = k.EEprom;
    return t;
}

// Read afresh for each run, so a setting changed between two transfers counts from the next one.
OpzioniTx OpzioniCorrenti() {
    const comune::StatoComune& s = comune::Comune();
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

void ImpostaFinestreTrasmissione(FinestreTrasmissione f) { g_finestre = std::move(f); }

namespace {

enum class Operazione {
    ImmaginiMancanti, InviaApplicazione, AggiornamentoAutomatico, InviaProgetto, AggiornaBoot, InviaDataOra,
    SetDefaultRemoto, ConnettiModemGsm, DisconnettiModemGsm, ConnettiModemAnalogico,
};

// One transfer of the document's project on the lent port and windows, as a long operation; 0 when
// another one held it.
int Esegui(const progetto::DocumentoProgetto& documento, Operazione r, int argomento) {
    // The fallback port is static and survives the call, so an operation finds it as the previous
    // one left it.
    static platform::SerialLine propria;
    platform::SerialLine& porta = g_finestre.porta ? *g_finestre.porta : propria;
    const TerminaleTx t = TerminaleDa(documento.Terminale());
    const OpzioniTx o = OpzioniCorrenti();
    const ContestoTx trasmetti{porta, Vista(g_finestre.trasmetti), t, o};
    const ContestoTx attesa{porta, Vista(g_finestre.attesa), t, o};
    const ContestoTx progresso{porta, Vista(g_finestre.progresso), t, o};
    // Stays 0 when Esclusivo refuses the run, so for each operation 0 has to be the answer that
    // claims nothing: no image missing, no update wanted.
    int esito = 0;
    // The bodies capture this function's locals by reference, so they must have run by the time it
    // returns.
    std::function<void()> corpo;
    switch (r) {
        case Operazione::InviaApplicazione: corpo = [&] { Tx_Applicazione_SYS(trasmetti, argomento); }; break;
        case Operazione::AggiornamentoAutomatico:
            corpo = [&] {
                AttesaVersione vista(Vista(g_finestre.trasmetti), t, o.com);
                esito = Aggiornamento_Automatico(ContestoTx{porta, vista, t, o});
            };
            break;
        case Operazione::ImmaginiMancanti:
            // The argument is a set of bits, 1 for the pages and 2 for the program: with 3 both
            // tests are true.
            corpo = [&] { esito = ImmaginiPronte(trasmetti, argomento & 1, argomento & 2) ? 0 : 1; };
            break;
        case Operazione::AggiornaBoot: corpo = [&] { AggiornaBoot(trasmetti); }; break;
        case Operazione::InviaDataOra: corpo = [&] { InviaDataOra(attesa); }; break;
        case Operazione::SetDefaultRemoto: corpo = [&] { SetDefaultRemoto(attesa); }; break;
        case Operazione::ConnettiModemGsm: corpo = [&] { ConnettiModemGSM(attesa, g_finestre.modem); }; break;
        case Operazione::DisconnettiModemGsm: corpo = [&] { DisconnettiModemGSM(attesa); }; break;
        case Operazione::ConnettiModemAnalogico: corpo = [&] { ConnettiModemAnalogico(attesa, g_finestre.modem); }; break;
        case Operazione::InviaProgetto:
            corpo = [&] {
                // Without a build folder the page image is the program folder's (projects without a PLC).
                std::string f = g_finestre.filePagine ? g_finestre.filePagine() : std::string();
                if (f.empty()) f = platform::FindInProgramFolder("pages.s20").string();
                // The lines are read here only for their count; Invia_Progetto is given the path
                // itself.
                std::vector<std::string> righe;
                LeggiRighe(f, righe);
                esito = Invia_Progetto(progresso, f, static_cast<int>(righe.size())) ? 1 : 0;
            };
            break;
    }
    if (!Esclusivo(corpo)) return 0;
    return esito;
}

}  // namespace

void FornisciTrasmissione(comune::OperazioniTerminale& t, const progetto::DocumentoProgetto& documento) {
    using O = Operazione;
    // The callbacks keep this address, not a copy, so each run sees the project's terminal as it
    // is at that moment.
    const progetto::DocumentoProgetto* d = &documento;
    t.immaginiMancanti = [d](int sezioni) { return Esegui(*d, O::ImmaginiMancanti, sezioni) != 0; };
    t.inviaApplicazione = [d](int download) { Esegui(*d, O::InviaApplicazione, download); };
    t.aggiornamentoAutomatico = [d] { return Esegui(*d, O::AggiornamentoAutomatico, 0); };
    t.inviaProgetto = [d] { Esegui(*d, O::InviaProgetto, 0); };
    t.aggiornaBoot = [d] { Esegui(*d, O::AggiornaBoot, 0); };
    t.inviaDataOra = [d] { Esegui(*d, O::InviaDataOra, 0); };
    t.setDefaultRemoto = [d] { Esegui(*d, O::SetDefaultRemoto, 0); };
    // Does not go through Esegui, since it only reads a flag: it answers even while a transfer
    // holds the line.
    t.modemConnesso = [] { return StatoModem().ModemGsmConnesso; };
    t.connettiModemGsm = [d] { Esegui(*d, O::ConnettiModemGsm, 0); };
    t.disconnettiModemGsm = [d] { Esegui(*d, O::DisconnettiModemGsm, 0); };
    t.connettiModemAnalogico = [d] { Esegui(*d, O::ConnettiModemAnalogico, 0); };
}

}  // namespace parvela::device
