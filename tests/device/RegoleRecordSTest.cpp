// Every reader of S-record lines goes through the one platform reader; what each takes differs only
// where its callers differ: a send reads files checked whole before, the receive takes what a
// terminal writes, the decoder takes lines as the terminal and tools leave them.
#include <gtest/gtest.h>

#include "device/BlockImage.h"
#include "device/DecodificaS20.h"
#include "device/Ricezione.h"
#include "device/VerificaImmagine.h"
#include "platform/RecordS.h"

namespace dv = parvela::device;
namespace dc = parvela::device::decodifica;
namespace pl = parvela::platform;

namespace {

struct Caso {
    const char* nome;
    const char* riga;
    pl::DifettoS intera;  // the whole-line rule: the image check and the batch runner
    bool immagine, ricezione, invio, decodifica;
};

}  // namespace

TEST(RecordRules, EachCallerTakesWhatItMust) {
    using D = pl::DifettoS;
    const Caso casi[] = {
        {"sound record", "S1040010AB40", D::Nessuno, true, true, true, true},
        {"lower-case data, as the merger writes", "S1040010ab40", D::Nessuno, true, false, true, true},
        {"lower-case checksum", "S1040010a04b", D::Nessuno, true, false, true, false},
        {"wrong checksum", "S1040010AB41", D::Checksum, false, false, true, false},
        {"a pair past the count that is not digits, summed as the line stands", "S1040010ABZZ3F", D::NonEsadecimale,
         false, false, true, true},
        {"a pair inside the count that is not digits", "S1040010AGEB", D::NonEsadecimale, false, false, false, false},
        {"type 4, read by the decoder as S2", "S404000000FB", D::TipoIgnoto, false, false, false, true},
        {"too short for its address", "S2030000FC", D::TroppoCorto, false, false, false, false},
        {"cut before its checksum", "S1040010AB", D::Conteggio, false, false, true, false},
        {"count past the line, its last pair summed as a checksum", "S1050010AB40", D::Conteggio, false, false, true,
         false},
        {"termination", "S9030000FC", D::Nessuno, true, true, false, true},
        {"not a record", "X1040010AB40", D::NonRecord, false, false, false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        pl::RecordS r;
        EXPECT_EQ(pl::LeggiRecordS(c.riga, r), c.intera);
        const std::string riga = c.riga;
        std::vector<std::string> righe = {riga};
        if (riga[1] != '9') righe.push_back("S9030000FC");
        EXPECT_EQ(!dv::VerificaRigheImmagine(righe, dv::FormatoImmagine::S20).has_value(), c.immagine);
        EXPECT_EQ(dv::RecordRicevuto(riga), c.ricezione);
        dv::RecordDati dati;
        EXPECT_EQ(dv::DecodificaRecord(riga, dati), c.invio);
        const dc::EsitoDecodifica e = dc::DecodificaS20(riga + "\r\nS9030000FC\r\n", dc::ContestoProgramma());
        EXPECT_EQ(e.messaggio != dc::Msg::StringaCorrotta, c.decodifica) << e.dettaglio;
    }
}

TEST(RecordRules, FieldsAndChecksumOfTheOneReader) {
    pl::RecordS r;
    ASSERT_EQ(pl::LeggiRecordS("S20701234501020389", r), pl::DifettoS::Nessuno);
    EXPECT_EQ(r.tipo, '2');
    EXPECT_EQ(r.indirizzo, 0x012345u);
    EXPECT_EQ(std::vector<std::uint8_t>(r.begin(), r.end()), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(r.checksum, 0x89);
    ASSERT_EQ(pl::LeggiRecordS("S2070123450102038A", r), pl::DifettoS::Checksum);
    EXPECT_EQ(r.atteso, 0x89);
    // The decoder's reading: the address width it says, nothing after the data judged.
    ASSERT_EQ(pl::LeggiRecordS("S30601234501020300", r, {.byteIndirizzo = 3, .intera = false}), pl::DifettoS::Nessuno);
    EXPECT_EQ(r.indirizzo, 0x012345u);
    EXPECT_EQ(r.n, 2u);
    // The memory checks' reading: a lower-case "s", count and address only, the line ending after them.
    const pl::RegoleS intestazione{.intera = false, .sMinuscola = true, .soloIntestazione = true};
    EXPECT_EQ(pl::LeggiRecordS("s2140200", r, intestazione), pl::DifettoS::Conteggio);
    ASSERT_EQ(pl::LeggiRecordS("s214020010", r, intestazione), pl::DifettoS::Nessuno);
    EXPECT_EQ(r.indirizzo, 0x020010u);
    EXPECT_EQ(r.n, 16u);
    EXPECT_EQ(pl::LeggiRecordS("s214020010", r, {.intera = false}), pl::DifettoS::NonRecord);
    EXPECT_EQ(pl::LeggiRecordS("S214020010", r, {.intera = false}), pl::DifettoS::Conteggio);
    // The longest record: 255 bytes after the count.
    std::string lunga = "S1FF0000" + std::string(2 * 252, 'A');
    EXPECT_EQ(pl::LeggiRecordS(lunga + "00", r), pl::DifettoS::Checksum);
    EXPECT_EQ(r.n, 252u);
}

TEST(HexDigits, OneRuleEitherCaseNothingElse) {
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        const bool cifra = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F');
        const bool minuscola = ch >= 'a' && ch <= 'f';
        EXPECT_EQ(pl::CifraEsadecimale(ch) >= 0, cifra || minuscola) << c;
        EXPECT_EQ(pl::CifraMaiuscola(ch) >= 0, cifra) << c;
    }
    EXPECT_EQ(pl::CifraEsadecimale('f'), 15);
    EXPECT_EQ(pl::ByteEsadecimale('a', 'B'), 0xAB);
    EXPECT_EQ(pl::ByteEsadecimale('a', 'B', true), -1);
    EXPECT_EQ(pl::DueCifre(0x0A), "0A");
}
