#include "device/VerificaImmagine.h"

#include <cstdint>
#include <filesystem>

#include "common/Testo.h"
#include "device/ModTx.h"
#include "platform/RecordS.h"

namespace parvela::device {

namespace {

// Refusal box of an image that cannot be sent as it is.
constexpr int TestoImmagineNonValida = 9471;
// Refusal box of an image with no record the path writes.
constexpr int TestoImmagineSenzaDati = 9140;

enum class Genere { Dati, Conteggio, Fine, Altro };

struct Record {
    Genere genere = Genere::Altro;
    uint32_t valore = 0;  // the count of an S5/S6 record
};

// The bytes of the hex pairs from `da` on; false when a character is not a hex digit or one is
// left over.
bool ByteDaCoppie(const std::string& r, std::size_t da, std::vector<uint8_t>& out) {
    if ((r.size() - da) % 2 != 0) return false;
    out.clear();
    out.reserve((r.size() - da) / 2);
    for (std::size_t i = da; i < r.size(); i += 2) {
        const int b = platform::ByteEsadecimale(r[i], r[i + 1]);
        if (b < 0) return false;
        out.push_back(static_cast<uint8_t>(b));
    }
    return true;
}

// One Motorola record, whole and summed right; a count or termination record carries no data.
std::optional<std::string> RecordS(const std::string& r, Record& rec) {
    platform::RecordS s;
    switch (platform::LeggiRecordS(r, s)) {
    case platform::DifettoS::Nessuno: break;
    case platform::DifettoS::NonRecord: return "not a record";
    case platform::DifettoS::TipoIgnoto: return "unknown record type";
    case platform::DifettoS::NonEsadecimale: return "not hexadecimal digits in pairs";
    case platform::DifettoS::Conteggio: return "the count does not agree with the length";
    case platform::DifettoS::TroppoCorto: return "too short for its address";
    case platform::DifettoS::Checksum:
        return "checksum " + platform::DueCifre(s.checksum) + ", expected " + platform::DueCifre(s.atteso);
    }
    if (s.tipo >= '1' && s.tipo <= '3') rec.genere = Genere::Dati;
    else if (s.tipo == '5' || s.tipo == '6') rec.genere = Genere::Conteggio;
    else if (s.tipo >= '7') rec.genere = Genere::Fine;
    if (rec.genere != Genere::Dati && rec.genere != Genere::Altro && s.n > 0) return "data in a count or termination record";
    rec.valore = s.indirizzo;
    return std::nullopt;
}

// One Intel HEX record: ':', count, offset, type, data, checksum; the bytes sum to 0.
std::optional<std::string> RecordHex(const std::string& r, Record& rec) {
    std::vector<uint8_t> b;
    if (!ByteDaCoppie(r, 1, b) || b.empty()) return "not hexadecimal digits in pairs";
    if (b.size() < 5 || b[0] + 5u != b.size()) return "the count does not agree with the length";
    if (b[3] > 5) return "unknown record type";
    unsigned somma = 0;
    for (uint8_t x : b) somma += x;
    if (somma % 256 != 0) {
        const unsigned atteso = (0x100 - (somma - b.back()) % 256) & 0xFF;
        return "checksum " + platform::DueCifre(b.back()) + ", expected " + platform::DueCifre(atteso);
    }
    if (b[3] == 0) rec.genere = Genere::Dati;
    if (b[3] == 1) {
        if (b[0] != 0) return "data in a count or termination record";
        rec.genere = Genere::Fine;
    }
    return std::nullopt;
}

}  // namespace

std::optional<DifettoImmagine> VerificaRigheImmagine(const std::vector<std::string>& righe, FormatoImmagine formato) {
    std::size_t ultima = 0;  // last line that holds anything
    for (std::size_t n = righe.size(); n > 0; --n)
        if (!righe[n - 1].empty()) {
            ultima = n;
            break;
        }
    if (ultima == 0) return DifettoImmagine{1, "the file holds no records"};
    bool dopoFine = false;
    // Data records since the start, the last termination or the last count record: a joined
    // image keeps the counts of its parts.
    uint32_t datiSezione = 0;
    for (std::size_t n = 1; n <= ultima; ++n) {
        const std::string& r = righe[n - 1];
        if (r.empty()) return DifettoImmagine{n, "empty line"};
        Record rec;
        std::optional<std::string> errore;
        if (r.size() >= 2 && r[0] == 'S') errore = RecordS(r, rec);
        else if (r[0] == ':' && formato == FormatoImmagine::S20ConIntelHex) errore = RecordHex(r, rec);
        else errore = dopoFine ? "text after the termination record" : "not a record";
        if (errore) return DifettoImmagine{n, *errore};
        if (rec.genere == Genere::Conteggio && rec.valore != datiSezione)
            return DifettoImmagine{n, "record count " + std::to_string(rec.valore) + ", but " +
                                          std::to_string(datiSezione) + " data records"};
        if (rec.genere == Genere::Dati) ++datiSezione;
        else if (rec.genere != Genere::Altro) datiSezione = 0;
        dopoFine = rec.genere == Genere::Fine;
    }
    if (!dopoFine) return DifettoImmagine{ultima, "no termination record at the end"};
    return std::nullopt;
}

bool ImmagineInviabile(const std::string& percorso, FormatoImmagine formato) {
    std::error_code ec;
    if (percorso.empty() || !std::filesystem::is_regular_file(percorso, ec)) return true;
    const std::optional<DifettoImmagine> d = VerificaRigheImmagine(comune::LeggiRighe(percorso, comune::TipoFileEsterno::ImmagineS20), formato);
    if (!d) return true;
    Messaggio(TestoImmagineNonValida, 203, 16,
              "\r\n" + percorso + "\r\n" + Testo(9472) + " " + std::to_string(d->riga) + ": " + d->motivo);
    return false;
}

bool ImmagineConDati(const std::string& percorso, const std::function<bool(const std::vector<std::string>&)>& scrive) {
    std::error_code ec;
    if (percorso.empty() || !std::filesystem::is_regular_file(percorso, ec)) return true;
    if (scrive(comune::LeggiRighe(percorso, comune::TipoFileEsterno::ImmagineS20))) return true;
    Messaggio(TestoImmagineSenzaDati, 203, 16, "\r\n" + percorso);
    return false;
}

}  // namespace parvela::device
