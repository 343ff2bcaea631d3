#include <gtest/gtest.h>

#include "catalogue/ConfigurazioneTerminale.h"
#include "compile/asm/PagineGnu.h"
#include "platform/MessageSink.h"

namespace gnu = parvela::compile::gnu;

TEST(GnuLines, QuotedTextsAssembleToTheirOwnBytes) {
    struct Caso {
        std::string testo, atteso;
    } casi[] = {
        {"", ""},
        {"Temp \"A\"", "Temp \\\"A\\\""},
        {"C:\\x41", "C:\\\\x41"},    // a backslash would start an escape
        {"fine\\", "fine\\\\"},       // ... or swallow the closing quote
        {"a\r\nb", "a\\015\\012b"},  // a line end would cut the source line
        {std::string("z\x7f\x01", 3), "z\\177\\001"},
        {"\xe0\xb0", "\xe0\xb0"},  // terminal codes above 127 stand as they are
    };
    for (const auto& c : casi) EXPECT_EQ(gnu::ProteggiVirgolette(c.testo), c.atteso) << c.testo;
}

TEST(GnuLines, LabelNumbersHaveAtLeastThreeDigits) {
    EXPECT_EQ(gnu::Nnn(0), "000");
    EXPECT_EQ(gnu::Nnn(7), "007");
    EXPECT_EQ(gnu::Nnn(123), "123");
    EXPECT_EQ(gnu::Nnn(1000), "1000");
}

namespace {

// A one-language project of `pagine` empty pages compiled for a terminal without an ARM processor,
// home automation or colours, with cells of 6 by 8 pixels.
struct Piccolo {
    parvela::catalogo::ConfigurazioneTerminale t;
    parvela::progetto::ModelloProgetto p;
    parvela::compile::ModelloS20 m;
    Piccolo(const char* display, int colonne, int righe, int pagine) {
        t.LineaModello = "Model=QO_660M";
        t.Display = display;
        t.Keys = "E,C";
        t.CpuARM = t.Domotica = t.DisplayColori = t.Can_Open = "NO";
        t.N_cols = colonne;
        t.N_rows = righe;
        t.X_max = 6 * colonne - 1;
        t.Y_max = 8 * righe - 1;
        parvela::progetto::Redim(p.Lingue, 1);
        parvela::progetto::Redim(p.Lingue[1].Pagine, pagine);
        m.DatiGenerali = {"0001", "000" + std::to_string(pagine), "0000", "0001", "0000"};
        m.Pagine.resize(size_t(pagine));
        for (auto& pagina : m.Pagine) {
            pagina.Opzioni = "0000";
            pagina.Led = "00000000";
            if (t.Display == "TEXT") pagina.Testo = std::string(size_t(2 * colonne * righe), '2');
            pagina.NumeroVariabili = "00";
            pagina.MascheraTastiP = pagina.MascheraTastiR = "0000";
            pagina.MascheraTastiFP = pagina.MascheraTastiFR = "00000000";
        }
    }
};

}  // namespace

// A text terminal's page record keeps its LEDs in a word: a LED past the sixteenth stops the writer
// naming the page, where the assembler dropped it with a warning and the build went on.
TEST(GnuLines, ALedPastTheWordStopsTheWriter) {
    Piccolo c("TEXT", 20, 4, 2);
    c.m.Pagine[0].Led = "00008001";
    c.m.Pagine[1].Led = "00010000";
    {
        parvela::platform::RecordingMessageSink sink;
        EXPECT_THROW(gnu::TestoPagesAsm(c.p, c.m, c.t), gnu::ErroreScrittura);
        ASSERT_EQ(sink.Numeri(), std::vector<int>{gnu::kMsgLedOltreParola});
        EXPECT_NE(sink.messaggi[0].testo.find(" 2: LED = 0x00010000"), std::string::npos) << sink.messaggi[0].testo;
    }
    c.m.Pagine[1].Led = "0000FFFF";
    parvela::platform::RecordingMessageSink sink;
    const std::string testo = gnu::TestoPagesAsm(c.p, c.m, c.t);
    EXPECT_NE(testo.find("       .word   0x00008001\r\n"), std::string::npos);
    EXPECT_TRUE(sink.Numeri().empty());
}

// A monochrome picture's height goes out in one byte of pixels: 32 rows of 8 pixels do not fit.
TEST(GnuLines, APictureTallerThanItsByteStopsTheWriter) {
    Piccolo c("GRAPHIC", 40, 16, 1);
    parvela::compile::S20Immagine im;
    im.Indirizzo = "000400";
    im.Larghezza = "01";
    im.Altezza = "1F";
    im.Dati = std::string(2 * 31 * 8, '0');
    c.m.Immagini = {im};
    {
        parvela::platform::RecordingMessageSink sink;
        EXPECT_NE(gnu::TestoPagesAsm(c.p, c.m, c.t).find("       .byte   1,248\r\n"), std::string::npos);
        EXPECT_TRUE(sink.Numeri().empty());
    }
    c.m.Immagini[0].Altezza = "20";
    parvela::platform::RecordingMessageSink sink;
    EXPECT_THROW(gnu::TestoPagesAsm(c.p, c.m, c.t), gnu::ErroreScrittura);
    ASSERT_EQ(sink.Numeri(), std::vector<int>{gnu::kMsgValoreFuoriByte});
    EXPECT_NE(sink.messaggi[0].testo.find(" 1: height = 256 (0 .. 255)"), std::string::npos) << sink.messaggi[0].testo;
}
