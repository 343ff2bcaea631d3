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

// A text terminal's page record keeps its LEDs in a word: a LED past the sixteenth stops the writer
// naming the page, where the assembler dropped it with a warning and the build went on.
TEST(GnuLines, ALedPastTheWordStopsTheWriter) {
    parvela::catalogo::ConfigurazioneTerminale t;
    t.LineaModello = "Model=QO_660M";
    t.Display = "TEXT";
    t.Keys = "E,C";
    t.CpuARM = t.Domotica = t.DisplayColori = t.Can_Open = "NO";
    t.N_cols = 20;
    t.N_rows = 4;
    t.X_max = 119;
    t.Y_max = 31;
    parvela::progetto::ModelloProgetto p;
    parvela::progetto::Redim(p.Lingue, 1);
    parvela::progetto::Redim(p.Lingue[1].Pagine, 2);
    parvela::compile::ModelloS20 m;
    m.DatiGenerali = {"0001", "0002", "0000", "0001", "0000"};
    m.Pagine.resize(2);
    for (auto& pagina : m.Pagine) {
        pagina.Opzioni = "0000";
        pagina.Testo = std::string(160, '2');
        pagina.NumeroVariabili = "00";
        pagina.MascheraTastiP = pagina.MascheraTastiR = "0000";
        pagina.MascheraTastiFP = pagina.MascheraTastiFR = "00000000";
    }
    m.Pagine[0].Led = "00008001";
    m.Pagine[1].Led = "00010000";
    {
        parvela::platform::RecordingMessageSink sink;
        EXPECT_THROW(gnu::TestoPagesAsm(p, m, t), gnu::ErroreScrittura);
        ASSERT_EQ(sink.Numeri(), std::vector<int>{gnu::kMsgLedOltreParola});
        EXPECT_NE(sink.messaggi[0].testo.find(" 2: LED = 0x00010000"), std::string::npos) << sink.messaggi[0].testo;
    }
    m.Pagine[1].Led = "0000FFFF";
    parvela::platform::RecordingMessageSink sink;
    const std::string testo = gnu::TestoPagesAsm(p, m, t);
    EXPECT_NE(testo.find("       .word   0x00008001\r\n"), std::string::npos);
    EXPECT_TRUE(sink.Numeri().empty());
}
