/*
 * Checks the building of a block image from S-record lines, and the record decoding and
 * model-based block size that go with it. Crea takes the lines and a block size and fills an image
 * whose range runs from basso up to, not including, alto, both on block boundaries. Blocchi gives
 * the start addresses of its blocks and Blocco the bytes of one. A refusal comes back as an Esito
 * with a text in err.
 */
#include <gtest/gtest.h>

#include "common/OffsetLingua.h"
#include "device/BlockImage.h"
#include "support/AllaFine.h"

using namespace parvela::device;

TEST(BlockImage, AlignsToBlocksFillsGapsAndLetsLaterRecordsWin) {
    // S1 at 0x1005, 3 data bytes (count 6): highest = 0x1005 + 6 - 1 = 0x100A -> 0x1020 for 32.
    std::vector<std::string> r = {"S00600004844521B", "S1061005AABBCC00", "S1051006EEFF00", "S9030000FC"};
    BlockImage img;
    std::string err;
    ASSERT_EQ(BlockImage::Crea(r, 32, img, err), BlockImage::Esito::Ok);
    EXPECT_EQ(img.basso, 0x1000u);
    EXPECT_EQ(img.alto, 0x1020u);
    EXPECT_EQ(img.Dimensione(), 32u);
    // Offset 4 lies in no record and holds the 0xFF fill. The second record starts at offset 6, so
    // its EE and FF replace BB and CC there: the 0xFF at offset 7 is data, not fill.
    EXPECT_EQ(img.byte[4], 0xFF);
    EXPECT_EQ(img.byte[5], 0xAA);
    EXPECT_EQ(img.byte[6], 0xEE);
    EXPECT_EQ(img.byte[7], 0xFF);
    ASSERT_EQ(img.Blocchi().size(), 1u);
    // 36 is a 4-byte address, high byte first, then the 32 data bytes. The expected string needs
    // its explicit length, as its first byte is zero.
    EXPECT_EQ(img.Blocco(0x1000).size(), 36u);
    EXPECT_EQ(img.Blocco(0x1000).substr(0, 4), std::string("\x00\x00\x10\x00", 4));
}

TEST(BlockImage, RecordAcrossABoundaryAndExactHighestAddress) {
    // S2 at 0x00007E with 2 data bytes (count 6): highest 0x83 -> 0x100 with 128-byte blocks.
    BlockImage img;
    std::string err;
    ASSERT_EQ(BlockImage::Crea({"S20600007E112200"}, 128, img, err), BlockImage::Esito::Ok);
    EXPECT_EQ(img.alto, 0x100u);
    // The data fills only 0x7E and 0x7F, inside the first block; the second block comes from the
    // highest address being reckoned from the count, which includes address and checksum bytes.
    EXPECT_EQ(img.Blocchi().size(), 2u);
    // Highest already on a boundary: 0x20 + 0x20 - 1 = 0x3F... choose a count that lands on 0x40.
    ASSERT_EQ(BlockImage::Crea({"S1210020" + std::string(60, '0') + "00"}, 32, img, err), BlockImage::Esito::Ok);
    EXPECT_EQ(img.alto, 0x40u);  // 0x20 + 0x21 - 1 = 0x40: not rounded further
    // The same img is filled again, so nothing of the earlier two blocks may remain.
    EXPECT_EQ(img.Blocchi(), (std::vector<uint32_t>{0x20}));
}

TEST(BlockImage, FaultyFiles) {
    BlockImage img;
    std::string err;
    EXPECT_EQ(BlockImage::Crea({}, 32, img, err), BlockImage::Esito::FileVuoto);
    // An S3 record alone does not make an image, though DecodificaRecord accepts that type.
    EXPECT_EQ(BlockImage::Crea({"S00600004844521B", "S30A0000100001020304DD", "S9030000FC"}, 32, img, err),
              BlockImage::Esito::NessunRecord);
    // One bad line refuses the file even after a good record.
    EXPECT_EQ(BlockImage::Crea({"S1061005AABBCC00", ""}, 32, img, err), BlockImage::Esito::RigaNonValida);
    EXPECT_EQ(BlockImage::Crea({"S1061005AAB"}, 32, img, err), BlockImage::Esito::RigaNonValida);
    EXPECT_EQ(BlockImage::Crea({"S1ZZ1005"}, 32, img, err), BlockImage::Esito::RigaNonValida);
}

// A refused file or record is told in the interface language; a record's own text is shown as it
// stands, marks and all.
TEST(BlockImage, RefusalsAreToldInTheInterfaceLanguage) {
    const parvela::test::AllaFine italiano([] { parvela::comune::ImpostaOffsetLingua(0); });
    parvela::comune::ImpostaOffsetLingua(20000);
    BlockImage img;
    const struct {
        std::vector<std::string> righe;
        std::string atteso;
    } casi[] = {
        {{"S1061005AABBCC00", ""}, "wiersz 2: nieprawidłowa liczba bajtów rekordu"},
        {{"S1061005AAB"}, "wiersz 1: nieprawidłowy rekord"},
        {{"S00600004844521B", "S9030000FC"}, "brak rekordów S1 ani S2"},
    };
    for (const auto& c : casi) {
        std::string err;
        EXPECT_NE(BlockImage::Crea(c.righe, 32, img, err), BlockImage::Esito::Ok) << c.atteso;
        EXPECT_EQ(err, c.atteso);
    }
    // Markers inside an inserted value must not be filled in turn.
    EXPECT_EQ(parvela::comune::TestoLinguaCon(kRecordNonValidoRiga, "3", "S1%1%2"), "Nieprawidłowy rekord w wierszu 3: S1%1%2");
    EXPECT_EQ(parvela::comune::TestoLinguaCon(kRecordNonValido, "S1%2"), "Nieprawidłowy rekord: S1%2");
}

TEST(BlockImage, BlockSizeByExactModelLine) {
    EXPECT_EQ(DimensioneBlocco("Model=QO_670"), 128);
    EXPECT_EQ(DimensioneBlocco("Model=DUX"), 128);
    EXPECT_EQ(DimensioneBlocco("MODEL=QO_670"), 32);
    EXPECT_EQ(DimensioneBlocco("Model=qo_670"), 32);
    EXPECT_EQ(DimensioneBlocco("Model=HOR_620"), 32);
}

TEST(RecordDecoding, AddressWidthByTypeAndRefusals) {
    RecordDati r;
    ASSERT_TRUE(DecodificaRecord("S1051000AABB00", r));
    EXPECT_EQ(r.indirizzo, 0x1000u);
    EXPECT_EQ(r.dati, (std::vector<uint8_t>{0xAA, 0xBB}));
    ASSERT_TRUE(DecodificaRecord("S2050123450100", r));
    EXPECT_EQ(r.indirizzo, 0x012345u);
    EXPECT_EQ(r.dati, (std::vector<uint8_t>{0x01}));
    // Count 5 less 4 address bytes and 1 checksum leaves no data, so the byte decoded before into
    // r must go.
    ASSERT_TRUE(DecodificaRecord("S30508080000", r));  // no data
    EXPECT_EQ(r.indirizzo, 0x08080000u);
    EXPECT_TRUE(r.dati.empty());
    // In order: two types without data, a count too small for a checksum, data shorter than its
    // count, a non-hex digit, an empty line, a wrong first letter.
    for (const char* cattivo : {"S9030000FC", "S0030000FC", "S1021000", "S1051000AA", "S105100GAABB00", "", "X1051000AABB00"})
        EXPECT_FALSE(DecodificaRecord(cattivo, r)) << cattivo;
}
