#include "device/Download36109.h"

#include <vector>

#include "common/OffsetLingua.h"
#include "device/BlockImage.h"
#include "device/ComandoTesto.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/Tempo.h"
#include "platform/SerialLine.h"

namespace parvela::device {

namespace {

constexpr uint32_t Base = 0x10000;
constexpr uint32_t Dim = 65536;

void Errore(const ContestoTx& c, int testoId) {
    InviaComandoTesto("RESET", c.porta);
    Tempo::Attendi(200);
    ChiudiCollegamento(c);
    Messaggio(testoId, 203, 16, " " + Testo(110));
    AggiornaInfoTrasmissione(c);
    Tempo::Attendi(200);
    ChiudiCollegamento(c);
    Trasmissione().EsitoTrasmissione = false;
}

void Memorizza(const std::string& r, std::vector<uint8_t>& img) {
    RecordDati rec;
    if (!DecodificaRecord(r, rec)) throw platform::ErroreSeriale(13, comune::TestoLinguaCon(kRecordNonValido, r));
    const uint32_t indirizzo = rec.indirizzo;
    for (uint32_t k = 0; k < rec.dati.size(); ++k) {
        // Data outside 0x10000-0x1FFFF cannot be stored: refuse the file before anything is sent.
        if (indirizzo + k < Base || indirizzo + k - Base >= Dim)
            throw platform::ErroreSeriale(9, comune::TestoLinguaCon(kRecordFuoriImmagine36109, r));
        img[indirizzo + k - Base] = rec.dati[k];
    }
}

// A section marker sets its section and clears the other.
void Sezione(const std::string& r, bool& pagine, bool& setup) {
    const std::string d = DecodificaRiga(r);
    if (d.find("Pages") != std::string::npos) pagine = true, setup = false;
    if (d.find("Set_Up") != std::string::npos) setup = true, pagine = false;
}

bool RecordDati12(const std::string& r) { return r.size() > 1 && r[0] == 'S' && (r[1] == '1' || r[1] == '2'); }

}  // namespace

bool ScriveImmagine36109(const std::vector<std::string>& righe) {
    bool pagine = false, setup = false;
    for (const std::string& r : righe) {
        Sezione(r, pagine, setup);
        if ((pagine || setup) && RecordDati12(r)) return true;
    }
    return false;
}

void InviaFile36109(const ContestoTx& c) {
    VistaTrasferimento& v = c.vista;
    platform::SerialLine& porta = c.porta;
    std::vector<std::string> righe;
    LeggiRighe(Trasmissione().FileDaTrasmettere, righe);
    if (righe.empty()) {
        Messaggio(512, 0, 16);
        return;
    }
    std::vector<uint8_t> img(Dim, 0xFF);
    bool pagine = false, setup = false;
    for (const std::string& r : righe) {
        Sezione(r, pagine, setup);
        if ((pagine || setup) && RecordDati12(r)) Memorizza(r, img);
    }
    v.Info(3, "65536");
    v.Info(4, "0");
    v.Barra(0, static_cast<int>(Dim), 0);
    v.Percentuale("0%");

    int t = 1;
    bool udito = false;
    for (; t <= 10; ++t) {
        if (InviaComandoTesto("MENU", porta)) break;
        udito |= !NienteRisposto(Trasmissione().UltimaRisposta, FrameTerminale("MENU"));
        v.Stato(Testo(195) + " " + std::to_string(t) + " sec.");
    }
    if (t > 10) {
        // Nothing answered the first request: the download's failure box says what to check.
        Trasmissione().SenzaRisposta = !udito;
        return Errore(c, 147);
    }
    Tempo::Attendi(200);
    std::string risposta;
    for (t = 0; t < 10; ++t) {
        device::InviaDati(porta, FrameTerminale("menu"));
        risposta += RiceviRisposta(porta, 1000, "OK");
        v.Stato(Testo(236) + " " + std::to_string(t) + " sec.");
        if (Contiene(risposta, "OK")) break;
    }
    if (t == 10) return Errore(c, 108);
    for (t = 1; t <= 10; ++t) {
        if (InviaComandoTesto("GOD", porta)) break;
        v.Stato(Testo(195) + " " + std::to_string(t) + " sec.");
    }
    if (t > 10) return Errore(c, 208);
    v.Stato(Testo(275));
    for (t = 0; t < 10; ++t) {
        device::InviaDati(porta, std::string(1, STX));
        risposta = RiceviRisposta(porta, 1000, std::string(1, SYN));
        v.Stato(Testo(262) + " " + std::to_string(t) + " sec.");
        if (risposta.find(SYN) != std::string::npos) break;
    }
    if (t == 10) return Errore(c, 101);
    v.Stato(Testo(252));
    // The erase reply may already sit behind the SYN.
    risposta.erase(0, risposta.find(SYN) + 1);
    Conferma cancellata = FineCancellazione(risposta);
    for (t = 0; t < 10 && cancellata == Conferma::NonRisposta; ++t) {
        cancellata = AttendiFineCancellazione(porta, risposta, 1000);
        v.Stato(Testo(148) + " " + std::to_string(t) + " sec.");
    }
    // A refused erase is a flash fault: no block would be written.
    if (cancellata == Conferma::Nak) return Errore(c, 114);
    if (cancellata != Conferma::Ack) return Errore(c, 149);
    IniziaCancellato(Trasmissione().FileDaTrasmettere, Dim);

    bool primo = true;
    uint32_t ultimo = Base;
    for (uint32_t a = Base; a < Base + Dim; a += 128) {
        Tempo::Attendi(20);
        const uint32_t fatto = a + 128 - Base;
        v.Barra(0, static_cast<int>(Dim), static_cast<int>(fatto));
        v.Percentuale(std::to_string(uint64_t(fatto) * 100 / Dim) + " %");
        v.Info(4, std::to_string(fatto));
        v.Stato(Testo(270));
        bool vuoto = true;
        for (uint32_t k = 0; k < 128 && vuoto; ++k) vuoto = img[a - Base + k] == 0xFF;
        if (vuoto) continue;
        std::string blocco = CreaFormatoIndirizzo(a) + std::string(img.begin() + (a - Base), img.begin() + (a - Base + 128));
        ultimo = a;
        Trasmissione().Cancellato.fatti = a - Base;  // the blocks before it acknowledged or left erased
        if (!InviaBloccoConAck(porta, blocco, primo)) return Errore(c, a < 0x18000 ? 110 : 111);
        primo = false;
    }
    // A refusal come late, behind a repeated ACK taken for the last block's answer. A last block at
    // the image's end has no empty blocks after it to give that refusal time: it can come in only
    // behind the end block, so nothing waiting is dropped, and an answer to the end block that holds
    // more than ACKs answered the last block as well.
    const int bloccoRifiutato = ultimo < 0x18000 ? 110 : 111;
    if (!SoloAckInAttesa(porta)) return Errore(c, bloccoRifiutato);
    Trasmissione().Cancellato.fatti = Dim;
    const std::string fine(132, '\xFF');
    if (primo) device::InviaDati(porta, fine);
    else porta.write(fine);
    std::string r = RiceviRisposta(porta, 5000, std::string(1, ACK));
    if (r.empty() || r.back() != ACK) return Errore(c, 104);
    if (!primo && r.find_first_not_of(ACK) != std::string::npos) {
        Trasmissione().Cancellato.fatti = ultimo - Base;
        return Errore(c, bloccoRifiutato);
    }
    Trasmissione().Cancellato = {};
    v.Barra(0, static_cast<int>(Dim), static_cast<int>(Dim));
    v.Percentuale("100 %");
    InviaComandoTesto("RESET", porta);
    ChiudiCollegamento(c);
    Tempo::Attendi(1250);
    Trasmissione().EsitoTrasmissione = true;
}

}  // namespace parvela::device
