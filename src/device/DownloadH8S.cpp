#include "device/DownloadH8S.h"

#include "common/OffsetLingua.h"
#include "device/BlockImage.h"
#include "device/Download36109.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/Tempo.h"
#include "platform/SerialLine.h"

namespace parvela::device {

namespace {

void Interrotta(const ContestoTx& c) {
    c.vista.Stato(Testo(264));
    Tempo::Attendi(800);
    Trasmissione().EsitoTrasmissione = false;
}

}  // namespace

bool InviaFile(const ContestoTx& c) {
    VistaTrasferimento& v = c.vista;
    v.Barra(0, 100, 0);
    v.Info(3, "0");
    v.Info(4, "0");
    std::vector<std::string> righe;
    LeggiRighe(Trasmissione().FileDaTrasmettere, righe);
    BlockImage img;
    std::string errore;
    switch (BlockImage::Crea(righe, DimensioneBlocco(c.terminale.lineaModello), img, errore)) {
    case BlockImage::Esito::Ok:
        break;
    case BlockImage::Esito::FileVuoto:
        Messaggio(512, 0, 16);
        return false;
    case BlockImage::Esito::NessunRecord:
    case BlockImage::Esito::RigaNonValida:
        // Ends through the transfer's error trap, as a broken port does.
        throw platform::ErroreSeriale(13, comune::TestoLinguaCon(kFileSNonValido, errore));
    }
    const uint32_t dim = img.Dimensione();
    v.Info(3, std::to_string(dim));
    v.Info(4, "0");
    v.Stato(Testo(270));
    v.Barra(0, static_cast<int>(dim), 0);
    StatoTrasmissione::InParte& cancellato = Trasmissione().Cancellato;
    cancellato.totale = dim;
    if (!InviaBlocchi(c, img, c.terminale.micro36109 ? 20 : 0, true, &cancellato.fatti)) {
        Messaggio(265, 264, 16);
        return false;
    }
    v.Info(4, std::to_string(dim));
    v.Barra(0, static_cast<int>(dim), static_cast<int>(dim));
    v.Percentuale("100 %");
    Tempo::Attendi(500);
    return true;
}

bool InviaBlocchi(const ContestoTx& c, const BlockImage& img, int pausaMs, bool inviatiDaPercento, uint64_t* confermati) {
    VistaTrasferimento& v = c.vista;
    const uint32_t dim = img.Dimensione();
    const auto b = static_cast<uint32_t>(img.dimensioneBlocco);
    bool primo = true;
    for (uint32_t inizio : img.Blocchi()) {
        const uint32_t fatto = inizio + b - img.basso;
        v.Barra(0, static_cast<int>(dim), static_cast<int>(fatto));
        const uint64_t p = uint64_t(fatto) * 100 / dim;
        v.Info(4, std::to_string(inviatiDaPercento ? p * dim / 100 : fatto));
        v.Percentuale(std::to_string(p) + " %");
        if (!img.Vuoto(inizio)) {
            // Every block before this one is in: acknowledged, or all 0xFF as the erase left it.
            if (confermati) *confermati = inizio - img.basso;
            if (pausaMs) Tempo::Attendi(pausaMs);
            if (!InviaBloccoConAck(c.porta, img.Blocco(inizio), primo)) return false;
            primo = false;
        }
        Tempo::Pompa();
    }
    return true;
}

void ProceduraInvioFile(const ContestoTx& c, const std::string& comando) {
    VistaTrasferimento& v = c.vista;
    platform::SerialLine& porta = c.porta;
    StatoTrasmissione& st = Trasmissione();
    if (comando == "GOD" && c.terminale.micro36109) {
        InviaFile36109(c);
        return;
    }
    if (c.opzioni.protoTx != 1 && !RichiestaMenu(c)) return;

    // Stage 1: command frame, resent every second after the first three.
    st.SenzaRisposta = false;
    v.Stato(Testo(263));
    const std::string frame = FrameTerminale(comando);
    Tempo::Attendi(100);
    // What waits came before the frame (the menu's reply behind its OK, a stray byte): it answers
    // none of it. The resends keep what comes, as a late answer to the first frame answers them all.
    device::InviaDati(porta, frame);
    int64_t scadenza = Tempo::AdessoMs() + 3000;
    int tentativo = 1;
    std::string raccolto, eco;  // the last read; what came while it was only our frame come back
    bool udito = false;
    for (;;) {
        if (Tempo::AdessoMs() > scadenza) {
            ++tentativo;
            v.Stato(Testo(262) + std::to_string(tentativo) + " ...");
            InviaComando(porta, frame);
            scadenza = Tempo::AdessoMs() + 1000;
            if (tentativo > 10) {
                // Told only when nothing answered: a terminal that refused was reached.
                st.SenzaRisposta = !udito;
                return Interrotta(c);
            }
        }
        std::string nuovo;
        device::Sonda(porta, nuovo, scadenza);
        if (!nuovo.empty()) raccolto = nuovo;
        if (!udito) udito = !NienteRisposto(eco += nuovo, frame);
        if (raccolto.find(ACK) != std::string::npos) break;
    }
    v.Stato("Plc OK!");
    Tempo::Attendi(200);

    // Stage 2: memory clear. Bytes after SYN stay collected: the erase ACK may share its read.
    v.Stato(Testo(266));
    // Nor is what came behind the acknowledgement a SYN to this request, which would have the
    // terminal said erasing.
    device::InviaDati(porta, std::string(1, STX));
    scadenza = Tempo::AdessoMs() + 3000;
    tentativo = 1;
    raccolto.clear();
    std::size_t syn;
    for (;;) {
        if (Tempo::AdessoMs() > scadenza) {
            InviaComando(porta, std::string(1, STX));
            ++tentativo;
            scadenza = Tempo::AdessoMs() + 1000;
            if (tentativo > 8) return Interrotta(c);
        }
        if (porta.isOpen()) device::Sonda(porta, raccolto, scadenza);
        else Tempo::Attendi(1);
        if ((syn = raccolto.find(SYN)) != std::string::npos) break;
    }
    // The terminal has begun erasing: from here a stop leaves it without its earlier contents.
    IniziaCancellato(st.FileDaTrasmettere);
    v.Stato(Testo(267));
    raccolto.erase(0, syn + 1);
    scadenza = Tempo::AdessoMs() + 50000;
    while (raccolto.find(ACK) == std::string::npos) {
        if (Tempo::AdessoMs() > scadenza) {
            v.Stato(Testo(268));
            st.EsitoTrasmissione = false;
            return;
        }
        if (porta.isOpen()) device::Sonda(porta, raccolto, scadenza);
        else Tempo::Attendi(1);
    }

    // Stage 3: data.
    v.Stato(Testo(269));
    Tempo::Attendi(500);
    v.Stato(Testo(270));
    if (!InviaFile(c)) {
        Tempo::Attendi(500);
        st.EsitoTrasmissione = false;
        return;
    }

    // Stage 4: end marker, resent a bounded number of times.
    Tempo::Attendi(500);
    // A refusal come late, behind a repeated ACK taken for the last block's answer.
    if (!SoloAckInAttesa(porta)) {
        Messaggio(265, 264, 16);
        Tempo::Attendi(500);
        st.EsitoTrasmissione = false;
        return;
    }
    st.Cancellato.fatti = st.Cancellato.totale;  // the last block stands: no refusal came behind it
    v.Stato(Testo(271));
    Tempo::Attendi(5);
    const std::string fine(4, '\xFF');
    // What is waiting was sent before the marker (a block acknowledged twice): it is no answer to it.
    // The resends keep what came, since a late acknowledgement of the first marker answers them all.
    device::InviaDati(porta, fine);
    scadenza = Tempo::AdessoMs() + 500;
    raccolto.clear();
    int rinvii = 0;
    while (raccolto.find(ACK) == std::string::npos) {
        if (Tempo::AdessoMs() > scadenza) {
            if (++rinvii > RinviiMarcatoreFine) return Interrotta(c);
            InviaComando(porta, fine);
            scadenza = Tempo::AdessoMs() + 200;
        }
        if (porta.isOpen()) device::Sonda(porta, raccolto, scadenza);
        else Tempo::Attendi(1);
    }
    v.Stato(Testo(272));
    st.Cancellato = {};
    st.EsitoTrasmissione = true;
}

}  // namespace parvela::device
