/*
 * Turns the lines of an S-record file into one contiguous memory image cut into equal blocks for
 * download. The usual path is LeggiRighe for the lines, DimensioneBlocco for the block size and
 * BlockImage::Crea for the image; Blocchi then lists the start addresses that Vuoto, Dati and
 * Blocco accept. Esadecimale and DecodificaRecord work on single lines and share no state with the
 * image.
 */
#include "device/BlockImage.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string_view>

#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "device/Frame.h"
#include "platform/RecordS.h"

namespace parvela::device {

bool Esadecimale(const std::string& s, std::size_t pos, std::size_t n, uint32_t& valore) {
    // Eight digits are the most that 32 bits hold. valore is written only on success, so a failed
    // call leaves it as it was.
    if (pos + n > s.size() || n == 0 || n > 8) return false;
    uint32_t v = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        const int d = comune::CifraEsadecimale(s[i]);
        if (d < 0) return false;
        v = (v << 4) | static_cast<uint32_t>(d);
    }
    valore = v;
    return true;
}

bool DecodificaRecord(const std::string& r, RecordDati& out) {
    // S3 passes here, whereas Crea skips S3 lines. out is left untouched when the record is
    // refused.
    if (r.size() < 2 || r[1] < '1' || r[1] > '3') return false;
    platform::RecordS rec;
    if (platform::LeggiRecordS(r, rec, {.intera = false}) != platform::DifettoS::Nessuno) return false;
    out.indirizzo = rec.indirizzo;
    out.dati.assign(rec.begin(), rec.end());
    return true;
}

bool LeggiRighe(const std::string& percorso, std::vector<std::string>& righe) {
    bool esiste = false;
    std::vector<std::string> lette = ::parvela::comune::LeggiRighe(percorso, comune::TipoFileEsterno::ImmagineS20, &esiste);
    if (!esiste) return false;
    // Blank lines after the last record hold none: the image check lets them follow the termination
    // record, so no sender may take one for a record once the terminal's memory is erased.
    while (!lette.empty() && lette.back().empty()) lette.pop_back();
    // A file of blank lines alone gives true with an empty list, which Crea reports as FileVuoto.
    righe = std::move(lette);
    return true;
}

int DimensioneBlocco(const std::string& lineaModello) {
    // The count must match the list: a larger one would add empty names, and a bare "Model=" would
    // then get 128. Unlike SceltaRicetta, letter case matters here.
    static const std::array<std::string_view, 65> grandi = {
        "HOV_52", "HOV_610", "WYL_31", "WYL_33", "WYL_35", "HOR_620D", "QO_671I", "WYL_37", "WYL_41",
        "WYL_41R", "WYL_41S", "HOR_610D", "QO_660C", "QO_683P", "WYL_43", "BRE_610", "NUA_681", "HOV_58",
        "QO_660S", "QO_660M", "QO_686C", "WYL_41DR", "WYL_41DS", "WYL_35D", "QO_670", "CIL_31D", "QO_671",
        "QO_683M", "QO_650D", "QO_674D", "BRE_620", "BRE_610D", "NUA_681D", "QO_670M", "QO_686", "QO_671M",
        "BRE_640", "WYL_43D", "WYL_31D", "QO_685", "QO_683D", "QO_721R", "QO_692P", "QO_690B", "QO_690R",
        "BRE_760", "QO_691", "QO_692A", "QO_705", "QO_660N", "QO_711R", "QO_711S", "WYL_45", "QO_719",
        "QO_716", "QO_721", "QO_722", "QO_683AD", "QO_734", "QO_711Q", "QO_735", "DUX", "QO_745", "QO_670N",
        "QO_670O"};
    if (lineaModello.rfind("Model=", 0) != 0) return 32;
    std::string_view nome(lineaModello);
    nome.remove_prefix(6);
    return std::find(grandi.begin(), grandi.end(), nome) != grandi.end() ? 128 : 32;
}

std::vector<uint32_t> BlockImage::Blocchi() const {
    std::vector<uint32_t> v;
    const auto b = static_cast<uint32_t>(dimensioneBlocco);
    // Without this test alto - b could wrap below zero. With basso 0x1000, alto 0x1080 and b 32
    // the starts are 0x1000, 0x1020, 0x1040 and 0x1060.
    if (alto < basso + b) return v;
    for (uint64_t s = basso; s <= alto - b; s += b) v.push_back(static_cast<uint32_t>(s));
    return v;
}

bool BlockImage::Vuoto(uint32_t inizio) const {
    // inizio must be one of the starts from Blocchi, as nothing checks it here; the same holds for
    // Dati.
    auto it = byte.begin() + (inizio - basso);
    return std::all_of(it, it + dimensioneBlocco, [](uint8_t x) { return x == 0xFF; });
}

std::string BlockImage::Dati(uint32_t inizio) const {
    auto it = byte.begin() + (inizio - basso);
    return std::string(it, it + dimensioneBlocco);
}

std::string BlockImage::Blocco(uint32_t inizio) const { return CreaFormatoIndirizzo(inizio) + Dati(inizio); }

BlockImage::Esito BlockImage::Crea(const std::vector<std::string>& righe, int dim, BlockImage& out, std::string& errore) {
    // Cleared first, so a failed build leaves an empty image, for which Blocchi returns nothing.
    out = BlockImage{};
    out.dimensioneBlocco = dim;
    if (righe.empty()) return Esito::FileVuoto;
    struct Voce {
        uint32_t indirizzo;
        std::size_t da, n;
    };
    std::vector<Voce> rec;
    std::vector<uint8_t> dati;
    platform::RecordS x;
    uint64_t basso = UINT64_MAX, alto = 0;
    for (std::size_t n = 0; n < righe.size(); ++n) {
        const std::string& r = righe[n];
        // Every line has a count, even those not sent.
        if (r.size() < 4 || platform::ByteEsadecimale(r[2], r[3]) < 0) {
            errore = comune::TestoLinguaCon(kConteggioNonValido, std::to_string(n + 1));
            return Esito::RigaNonValida;
        }
        if (r[0] != 'S' || (r[1] != '1' && r[1] != '2')) continue;
        if (platform::LeggiRecordS(r, x, {.intera = false}) != platform::DifettoS::Nessuno) {
            errore = comune::TestoLinguaCon(kRigaNonValida, std::to_string(n + 1));
            return Esito::RigaNonValida;
        }
        // Keeps an offset into dati, not an iterator, because dati may reallocate as it grows.
        rec.push_back({x.indirizzo, dati.size(), x.n});
        dati.insert(dati.end(), x.begin(), x.end());
        basso = std::min<uint64_t>(basso, x.indirizzo);
        // The count also covers the address and checksum bytes, so alto lies beyond the last data
        // byte. An S1 record at 0x1000 with 16 data bytes has count 19 and gives 0x1012.
        alto = std::max<uint64_t>(alto, uint64_t(x.indirizzo) + x.conteggio - 1);
    }
    if (rec.empty()) {
        errore = comune::TestoLinguaCon(kNessunRecordDati, {});
        return Esito::NessunRecord;
    }
    // dim must be above zero. With 128, a lowest address of 0x1234 goes down to 0x1200; an end
    // already on a boundary stays put.
    basso -= basso % dim;
    if (alto % dim) alto += dim - alto % dim;
    out.basso = static_cast<uint32_t>(basso);
    out.alto = static_cast<uint32_t>(alto);
    out.byte.assign(alto - basso, 0xFF);
    // Copied in file order once the bounds are known, so where records overlap the later one wins.
    for (const Voce& v : rec)
        std::copy_n(dati.begin() + std::ptrdiff_t(v.da), v.n, out.byte.begin() + std::ptrdiff_t(v.indirizzo - basso));
    return Esito::Ok;
}

}  // namespace parvela::device
