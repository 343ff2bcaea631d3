#include "device/VerificaImmagine.h"

#include <cstdint>
#include <filesystem>

#include "common/Testo.h"
#include "device/ModTx.h"

namespace parvela::device {

namespace {

// Refusal box of an image that cannot be sent as it is.
constexpr int TestoImmagineNonValida = 9471;

enum class Genere { Dati, Conteggio, Fine, Altro };

struct Record {
    Genere genere = Genere::Altro;
    uint32_t valore = 0;  // the count of an S5/S6 record
};

std::string DueCifre(unsigned v) {
    static constexpr char cifre[] = "0123456789ABCDEF";
    return {cifre[(v >> 4) & 0xF], cifre[v & 0xF]};
}

// The bytes of the hex pairs from `da` on; false when a character is not a hex digit or one is
// left over.
bool ByteDaCoppie(const std::string& r, std::size_t da, std::vector<uint8_t>& out) {
    if ((r.size() - da) % 2 != 0) return false;
    out.clear();
    out.reserve((r.size() - da) / 2);
    for (std::size_t i = da; i < r.size(); i += 2) {
        const int alta = comune::CifraEsadecimale(r[i]), bassa = comune::CifraEsadecimale(r[i + 1]);
        if (alta < 0 || bassa < 0) return false;
        out.push_back(static_cast<uint8_t>(alta * 16 + bassa));
    }
    return true;
}

// One Motorola record: 'S', the type, then count, address, data and checksum as hex pairs.
std::optional<std::string> RecordS(const std::string& r, Record& rec) {
    const char tipo = r[1];
    static constexpr int byteIndirizzo[10] = {2, 2, 3, 4, 0, 2, 3, 4, 3, 2};
    if (tipo < '0' || tipo > '9' || tipo == '4') return "unknown record type";
    std::vector<uint8_t> b;
    if (!ByteDaCoppie(r, 2, b) || b.empty()) return "not hexadecimal digits in pairs";
    if (b[0] + 1u != b.size()) return "the count does not agree with the length";
    const unsigned indirizzo = static_cast<unsigned>(byteIndirizzo[tipo - '0']);
    if (b[0] < indirizzo + 1) return "too short for its address";
    unsigned somma = 0;
    for (std::size_t i = 0; i + 1 < b.size(); ++i) somma += b[i];
    const unsigned atteso = ~somma & 0xFF;
    if (b.back() != atteso) return "checksum " + DueCifre(b.back()) + ", expected " + DueCifre(atteso);
    const bool conDati = b[0] > indirizzo + 1;
    if (tipo >= '1' && tipo <= '3') rec.genere = Genere::Dati;
    else if (tipo == '5' || tipo == '6') rec.genere = Genere::Conteggio;
    else if (tipo >= '7') rec.genere = Genere::Fine;
    if (rec.genere != Genere::Dati && rec.genere != Genere::Altro && conDati) return "data in a count or termination record";
    for (unsigned i = 1; i <= indirizzo; ++i) rec.valore = (rec.valore << 8) | b[i];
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
        return "checksum " + DueCifre(b.back()) + ", expected " + DueCifre(atteso);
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

}  // namespace parvela::device
