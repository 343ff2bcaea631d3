#include "device/Ricezione.h"

#include <system_error>

#include "common/Testo.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/PortaTerminale.h"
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
    PortaTerminale proprietario(c.porta, FlussoPorta::Ricezione, c.opzioni.mnuCavo);
    if (!proprietario.Apri(c.opzioni.com, kImpostazioniRicezione)) {
        c.vista.Mostra(false);
        return EsitoRicezione::Errore;
    }
    Tempo::Attendi(50);
    std::string buf, righe;
    bool ricevuto = false, fineRicevuta = false;
    int64_t scadenza = Tempo::AdessoMs() + kSilenzioFineRicezioneMs;
    try {
        for (;;) {
            // Only whole frames count: bytes before an STX are noise, and two frames read together are
            // two records. NULs and blanks never belong to a record.
            for (char ch : c.porta.readAll())
                if (ch != '\0' && ch != ' ' && ch != '\r' && ch != '\n') buf += ch;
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
                proprietario.Chiudi();
                c.vista.Mostra(false);
                return EsitoRicezione::Annullata;
            }
            c.porta.waitReadable(Tempo::MsReali(10));
        }
    } catch (const ErroreSeriale& e) {
        proprietario.Chiudi();
        c.vista.Mostra(false);
        AvvisoLineaPersa(c.porta, e);
        return EsitoRicezione::Errore;
    }
    proprietario.Chiudi();
    if (!fineRicevuta) righe += std::string(kFine) + "\r\n";
    c.vista.Mostra(false);
    if (!ScriviFileAtomico(file, righe)) {
        MessaggioTesto("Error\r\n" + file.string(), 0, platform::Stile::Critical);
        return EsitoRicezione::Errore;
    }
    return EsitoRicezione::Completa;
}

}  // namespace parvela::tx
