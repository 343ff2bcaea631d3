#include "device/Ricezione.h"

#include <system_error>

#include "common/Testo.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/Tempo.h"
#include "platform/MessageSink.h"
#include "platform/SerialLine.h"

namespace parvela::tx {

namespace {

constexpr char kStx = 0x02, kEtx = 0x03, kAck = 0x06;
constexpr const char* kFine = "S9030000FC";

// The address of a record as the progress window shows it: its six digits from the fifth.
std::string IndirizzoDecimale(const std::string& rec) {
    std::uint32_t v = 0;
    for (std::size_t i = 4; i < 10 && i < rec.size(); ++i) {
        const int d = CifraEsadecimale(rec[i]);
        if (d < 0) return {};
        v = v * 16 + std::uint32_t(d);
    }
    return std::to_string(v);
}

bool ApriPorta(const ContestoTx& c) {
    SerialLine& p = c.porta;
    if (p.isOpen()) p.close();
    p.setPortNumber(c.opzioni.com);
    p.setSettings(kImpostazioniRicezione);
    p.setDtr(false);
    p.setRts(false);
    switch (p.open()) {
    case SerialLine::Esito::Ok:
        return true;
    case SerialLine::Esito::PortaInesistente:
        Messaggio(112, 204, platform::Stile::Information);
        return false;
    case SerialLine::Esito::PortaOccupata:
        if (c.opzioni.mnuCavo) Messaggio(260, 261, platform::Stile::Information);
        else MessaggioTesto("COM " + std::to_string(c.opzioni.com) + Testo(153) + " !!", 0, platform::Stile::Critical);
        return false;
    case SerialLine::Esito::Errore:
        break;
    }
    MessaggioTesto("Error " + std::to_string(p.lastErrorNumber()) + "\r\n" + p.lastErrorText(), 0, platform::Stile::Critical);
    return false;
}

}  // namespace

EsitoRicezione RiceviProgramma(const ContestoTx& c, const std::filesystem::path& file,
                               const std::function<bool()>& annullato) {
    // Whatever an earlier receive left is not this terminal's image.
    std::error_code ec;
    std::filesystem::remove(file, ec);
    c.vista.Info(0, Testo(162));
    c.vista.Info(1, Testo(163));
    c.vista.Info(2, Testo(164));
    c.vista.Mostra(true);
    if (!ApriPorta(c)) {
        c.vista.Mostra(false);
        return EsitoRicezione::Errore;
    }
    Tempo::Attendi(50);
    std::string buf, righe;
    bool ricevuto = false, fineRicevuta = false;
    int64_t scadenza = Tempo::AdessoMs() + kSilenzioFineRicezioneMs;
    for (;;) {
        try {
            // Only whole frames count: bytes before an STX are noise, and two frames read together are
            // two records. NULs and blanks never belong to a record.
            for (char ch : c.porta.readAll())
                if (ch != '\0' && ch != ' ' && ch != '\r' && ch != '\n') buf += ch;
        } catch (const ErroreSeriale& e) {
            MessaggioTesto("Error " + std::to_string(e.numero()) + "\r\n" + e.what(), 0, platform::Stile::Critical);
            c.vista.Mostra(false);
            return EsitoRicezione::Errore;
        }
        for (;;) {
            const auto stx = buf.find(kStx);
            if (stx == std::string::npos) {
                buf.clear();
                break;
            }
            const auto etx = buf.find(kEtx, stx + 1);
            if (etx == std::string::npos) {
                buf.erase(0, stx);
                break;
            }
            // A new STX before the ETX means the earlier frame lost its end: keep the later one.
            const auto altro = buf.find(kStx, stx + 1);
            if (altro != std::string::npos && altro < etx) {
                buf.erase(0, altro);
                continue;
            }
            const std::string rec = buf.substr(stx + 1, etx - stx - 1);
            buf.erase(0, etx + 1);
            if (rec.empty()) continue;
            c.vista.Info(1, Testo(236));
            c.vista.Info(2, IndirizzoDecimale(rec));
            if (!fineRicevuta) righe += rec + "\r\n";
            fineRicevuta = fineRicevuta || rec == kFine;
            ricevuto = true;
            scadenza = Tempo::AdessoMs() + kSilenzioFineRicezioneMs;
            c.porta.write(std::string{kStx, kAck, kEtx});
        }
        if (ricevuto && Tempo::AdessoMs() > scadenza) break;
        Tempo::Pompa();
        if (annullato && annullato()) {
            c.vista.Mostra(false);
            return EsitoRicezione::Annullata;
        }
        c.porta.waitReadable(Tempo::MsReali(10));
    }
    if (!fineRicevuta) righe += std::string(kFine) + "\r\n";
    c.vista.Mostra(false);
    if (!ScriviFileAtomico(file, righe)) {
        MessaggioTesto("Error\r\n" + file.string(), 0, platform::Stile::Critical);
        return EsitoRicezione::Errore;
    }
    return EsitoRicezione::Completa;
}

}  // namespace parvela::tx
