#include "device/Ricezione.h"

#include "common/RagioneFile.h"
#include "common/Testo.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/PortaTerminale.h"
#include "device/Tempo.h"
#include "platform/MessageSink.h"
#include "platform/RecordS.h"
#include "platform/SerialLine.h"

namespace parvela::device {

namespace {

constexpr char kStx = 0x02, kEtx = 0x03, kAck = 0x06;
// STX, the longest S-record line (255 bytes after the count) and ETX.
constexpr std::size_t kFrameMassimo = 1 + 4 + 2 * 255 + 1;
constexpr const char* kFine = "S9030000FC";

// The address of a record as the progress window shows it: its six digits from the fifth.
std::string IndirizzoDecimale(const std::string& rec) {
    std::uint32_t v = 0;
    for (std::size_t i = 4; i < 10 && i < rec.size(); ++i) {
        const int d = comune::CifraEsadecimale(rec[i]);
        if (d < 0) return {};
        v = v * 16 + std::uint32_t(d);
    }
    return std::to_string(v);
}

// The end records of S-record images: S7, S8 and S9, the one that goes with the address width. A
// terminal that sends its own ends the image there.
bool RecordFine(const std::string& t) { return t[1] == '7' || t[1] == '8' || t[1] == '9'; }

}  // namespace

bool RecordRicevuto(std::string_view testo) {
    platform::RecordS rec;
    return platform::LeggiRecordS(testo, rec, {.soloMaiuscole = true}) == platform::DifettoS::Nessuno;
}

EsitoRicezione RiceviProgramma(const ContestoTx& c, const std::filesystem::path& file,
                               const std::function<bool()>& annullato) {
    // An earlier receive's file stays until a whole image replaces it: a receive that fails or is
    // cancelled is never decoded, so it need not clear the way, and must not take what the user had.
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
    std::string buf, righe, ultimo;
    bool ricevuto = false, fineRicevuta = false;
    int64_t arrivato = Tempo::AdessoMs();  // when bytes last came
    int64_t scadenza = Tempo::AdessoMs() + kSilenzioFineRicezioneMs;
    // What is not a record since the last record: frames, and since when anything at all came.
    int scartati = 0;
    int64_t disturboDa = -1;
    // A frame that reads as a record gone wrong (its text begins like one) came since the last
    // record: unless the terminal sends it again, the image lacks it.
    bool recordGuasto = false;
    auto comeRecord = [](std::string_view t) { return !t.empty() && (t[0] == 'S' || t[0] == 's'); };
    // A frame that is not a record counts against the line and is never acknowledged: answering it
    // would keep an echoing line going for ever. True when the line is given up.
    auto scarta = [&] {
        if (disturboDa < 0) disturboDa = Tempo::AdessoMs();
        return ++scartati >= kFrameNonRecord;
    };
    auto rinuncia = [&](int messaggio) {
        proprietario.Chiudi();
        c.vista.Mostra(false);
        Messaggio(messaggio, 0, platform::Stile::Critical);
        return EsitoRicezione::Errore;
    };
    try {
        for (;;) {
            // Only whole frames count: bytes before an STX are noise, and two frames read together are
            // two records. NULs and blanks never belong to a record.
            const std::string letti = c.porta.readAll();
            if (!letti.empty()) arrivato = Tempo::AdessoMs();
            for (char ch : letti)
                if (ch != '\0' && ch != ' ' && ch != '\r' && ch != '\n') buf += ch;
            if (disturboDa < 0 && !buf.empty() && buf[0] != kStx) disturboDa = Tempo::AdessoMs();
            for (;;) {
                const auto stx = buf.find(kStx);
                if (stx == std::string::npos) {
                    buf.clear();
                    break;
                }
                const auto etx = buf.find(kEtx, stx + 1);
                if (etx == std::string::npos) {
                    buf.erase(0, stx);
                    if (buf.size() <= kFrameMassimo) break;
                    // Longer than any record with no end yet: not a record, and not kept growing.
                    buf.clear();
                    if (scarta()) return rinuncia(MsgRicezione::NonRecord);
                    break;
                }
                // A new STX before the ETX means the earlier frame lost its end: keep the later one. A
                // record cut so is missing unless the terminal sends it again.
                const auto altro = buf.find(kStx, stx + 1);
                if (altro != std::string::npos && altro < etx) {
                    recordGuasto = recordGuasto || (ricevuto && comeRecord(std::string_view(buf).substr(stx + 1, altro - stx - 1)));
                    buf.erase(0, altro);
                    continue;
                }
                const std::string rec = buf.substr(stx + 1, etx - stx - 1);
                buf.erase(0, etx + 1);
                if (!RecordRicevuto(rec)) {
                    recordGuasto = recordGuasto || (ricevuto && comeRecord(rec));
                    if (scarta()) return rinuncia(MsgRicezione::NonRecord);
                    continue;
                }
                recordGuasto = false;
                scartati = 0;
                disturboDa = -1;
                c.vista.Info(1, Testo(236));
                c.vista.Info(2, IndirizzoDecimale(rec));
                // The same record again is the terminal sending it anew (our acknowledgement did not
                // reach it): acknowledged again, written once, or all that follows it moves.
                if (!fineRicevuta && rec != ultimo) righe += rec + "\r\n";
                ultimo = rec;
                fineRicevuta = fineRicevuta || RecordFine(rec);
                ricevuto = true;
                scadenza = Tempo::AdessoMs() + kSilenzioFineRicezioneMs;
                c.porta.write(std::string{kStx, kAck, kEtx});
            }
            const int64_t adesso = Tempo::AdessoMs();
            if (ricevuto && adesso > scadenza) {
                // The silence ends the image only after a record that came whole: one cut in its frame
                // or gone wrong on the line would be missing from what is decoded.
                if (!fineRicevuta && (recordGuasto || (buf.size() > 1 && comeRecord(std::string_view(buf).substr(1)))))
                    return rinuncia(MsgRicezione::RecordInterrotto);
                break;
            }
            if (!ricevuto && disturboDa >= 0 && adesso - disturboDa > kSilenzioFineRicezioneMs)
                return rinuncia(MsgRicezione::NonRecord);
            // A first frame begun and then silence: its end is not coming, and the line is no longer silent.
            if (!ricevuto && !buf.empty() && adesso - arrivato > kSilenzioFineRicezioneMs)
                return rinuncia(comeRecord(std::string_view(buf).substr(1)) ? MsgRicezione::RecordInterrotto
                                                                             : MsgRicezione::NonRecord);
            Tempo::Pompa();
            if (annullato && annullato()) {
                proprietario.Chiudi();
                c.vista.Mostra(false);
                return EsitoRicezione::Annullata;
            }
            c.porta.waitReadable(Tempo::MsReali(10));
        }
    } catch (const platform::ErroreSeriale& e) {
        proprietario.Chiudi();
        c.vista.Mostra(false);
        AvvisoLineaPersa(c.porta, e);
        return EsitoRicezione::Errore;
    }
    proprietario.Chiudi();
    if (!fineRicevuta) righe += std::string(kFine) + "\r\n";
    c.vista.Mostra(false);
    std::string perche;
    if (!comune::ScriviFile(file, righe, &perche)) {
        MessaggioTesto("Error\r\n" + perche, 0, platform::Stile::Critical);
        return EsitoRicezione::Errore;
    }
    return EsitoRicezione::Completa;
}

}  // namespace parvela::device
