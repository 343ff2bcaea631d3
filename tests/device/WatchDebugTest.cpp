#include <gtest/gtest.h>

#include "device/WatchDebug.h"
#include "project/Progetto.h"

using namespace parvela::device::debug;

namespace {

const parvela::catalogo::PrefissiAree kSotto = parvela::catalogo::CalcolaPrefissiAree(false);
const parvela::catalogo::PrefissiAree kPunto = parvela::catalogo::CalcolaPrefissiAree(true);

LineaDebug LineaWatch(const std::string& op, DebugWidth w, int tipo, double valore = ValoreNessuno) {
    LineaDebug l;
    l.operando = op;
    l.width = w;
    l.tipo = tipo;
    l.valore = valore;
    return l;
}

TEST(WatchDebug, AddressAndSymbolTextsBecomeOperands) {
    const std::vector<std::string> lista = {"INP_01", "DATA_00", "DATA_05", "LDATA_02"};
    struct Caso {
        const char* testo;
        const char* atteso;
    };
    struct Caso2 {
        const char* testo;
        std::optional<std::string> atteso;
    };
    // The index is written as the list writes it; anything the list lacks is refused, never
    // replaced by another word.
    for (const Caso2& c : {Caso2{"data_05", "DATA_05"}, Caso2{"DATA_5", "DATA_05"}, Caso2{" data_005 ", "DATA_05"},
                           Caso2{"", std::nullopt}, Caso2{"DATA_3", std::nullopt}, Caso2{"speed", std::nullopt},
                           Caso2{"inp_1", "INP_01"}, Caso2{"INP.1", std::nullopt}}) {
        EXPECT_EQ(CheckCboAddr(c.testo, lista, kSotto), c.atteso) << c.testo;
    }
    EXPECT_EQ(CheckCboAddr("x", lista, kPunto), std::nullopt);

    for (const Caso& c : {Caso{"DATA_05 : SPEED", "DATA_05"}, Caso{"speed", "SPEED"}, Caso{":x", ""}, Caso{"A:", ""},
                          Caso{"ab :", "AB"}}) {
        EXPECT_EQ(CopySimbToAddr(c.testo), c.atteso) << c.testo;
    }
    const auto voci = VociSimboli(lista, [](const std::string& op) { return op == "DATA_05" ? "SPEED" : ""; });
    EXPECT_EQ(voci[2], "DATA_05 : SPEED");
    EXPECT_EQ(voci[1], "DATA_00");
    // Choosing a symbol entry gives back its operand.
    EXPECT_EQ(CheckCboAddr(CopySimbToAddr(voci[2]), lista, kSotto), "DATA_05");
}

TEST(WatchDebug, BitAreasAndWidths) {
    struct Caso {
        const char* operando;
        bool interpretato, bit;
    };
    for (const Caso& c : {Caso{"INP_03", false, true}, Caso{"OUT_01", false, true}, Caso{"SYS_05", false, true},
                          Caso{"RTF_10", false, true}, Caso{"FLAG_12", false, true}, Caso{"FLAG.12", true, true},
                          Caso{"INP.03", true, true}, Caso{"INP_03", true, false}, Caso{"DATA_01", false, false},
                          Caso{"TIMER_01", false, false}, Caso{"FLA", false, false}}) {
        EXPECT_EQ(InAreaBit(c.operando, c.interpretato ? kPunto : kSotto), c.bit) << c.operando;
    }
    EXPECT_TRUE(LarghezzaScegliibile("DATA_01"));
    EXPECT_FALSE(LarghezzaScegliibile("INP_01"));
    EXPECT_EQ(WidthDefault("LDATA_01"), DebugWidth::Long);
    EXPECT_EQ(WidthDefault("DATA_01"), DebugWidth::Word);
}

TEST(WatchDebug, ApplyingAnAddressCompletesTheLine) {
    const std::vector<std::string> lista = {"INP_01", "DATA_00", "DATA_02"};
    auto simbolo = [](const std::string& op) { return op == "DATA_00" ? std::string("START") : std::string(); };

    LineaDebug nuova = LineaVuota();
    ApplyCboAddr(nuova, "inp_01", lista, kSotto, simbolo);
    EXPECT_EQ(nuova.operando, "INP_01");
    EXPECT_EQ(nuova.width, DebugWidth::Word);
    EXPECT_EQ(nuova.tipo, Tipo::WORD);

    // A long data line gets the operand's default width back; its type stays. A new value goes only
    // to the word, at the width, it was typed for: another operand or another width drops it, even
    // one that fits (a word's value written as a long would clear that word and set the next).
    struct CasoNuovo {
        DebugWidth width;
        const char* testo;
        double nuovo, atteso;
    };
    for (const CasoNuovo& c : {CasoNuovo{DebugWidth::Long, "DATA_02", 70000, ValoreNessuno},
                               CasoNuovo{DebugWidth::Long, "DATA_02", 65535, ValoreNessuno},
                               CasoNuovo{DebugWidth::Word, "DATA_02", 5, ValoreNessuno},
                               CasoNuovo{DebugWidth::Long, "data_00", 5, ValoreNessuno},
                               CasoNuovo{DebugWidth::Word, "data_00", -5, -5},
                               CasoNuovo{DebugWidth::Long, "DATA_02", ValoreNessuno, ValoreNessuno}}) {
        LineaDebug lunga = LineaWatch("DATA_00", c.width, Tipo::HEXA);
        lunga.nuovo = c.nuovo;
        ApplyCboAddr(lunga, c.testo, lista, kSotto, simbolo);
        EXPECT_EQ(lunga.width, DebugWidth::Word);
        EXPECT_EQ(lunga.tipo, Tipo::HEXA);
        EXPECT_EQ(lunga.nuovo, c.atteso) << c.testo << " " << c.nuovo;
    }

    // Nothing the list knows: refused, the line as it was. A bit area forces WORD.
    LineaDebug l = LineaWatch("DATA_02", DebugWidth::Word, Tipo::BIN);
    l.simbolo = "S";
    EXPECT_FALSE(ApplyCboAddr(l, "nonsense", lista, kSotto, simbolo));
    EXPECT_EQ(l.operando, "DATA_02");
    EXPECT_EQ(l.simbolo, "S");
    EXPECT_EQ(l.tipo, Tipo::BIN);
    EXPECT_TRUE(ApplyCboAddr(l, "INP_01", lista, kSotto, simbolo));
    EXPECT_EQ(l.tipo, Tipo::WORD);
    EXPECT_EQ(l.simbolo, "");
}

TEST(WatchDebug, AppendAndRemoveLines) {
    std::vector<LineaDebug> linee = {LineaWatch("DATA_01", DebugWidth::Word, 0, 1), LineaWatch("DATA_02", DebugWidth::Word, 4, 2),
                                     LineaWatch("DATA_03", DebugWidth::Long, 5, 3)};
    EXPECT_EQ(AppendLine(linee), EsitoWatch::Ok);
    EXPECT_EQ(LineeCompilate(linee), 3);
    EXPECT_EQ(AppendLine(linee), EsitoWatch::Incompleta);
    EXPECT_EQ(RemoveLine(linee, 3), EsitoWatch::Ok);  // the empty last line
    ASSERT_EQ(linee.size(), 3u);
    // Removing line 2 of 3 moves line 3 up with all its fields.
    EXPECT_EQ(RemoveLine(linee, 1), EsitoWatch::Ok);
    ASSERT_EQ(linee.size(), 2u);
    EXPECT_EQ(linee[1].operando, "DATA_03");
    EXPECT_EQ(linee[1].width, DebugWidth::Long);
    EXPECT_EQ(linee[1].tipo, 5);
    EXPECT_EQ(linee[1].valore, 3);
    EXPECT_EQ(RemoveLine(linee, 0), EsitoWatch::Ok);
    EXPECT_EQ(RemoveLine(linee, 0), EsitoWatch::Unica);
    EXPECT_EQ(linee.size(), 1u);

    std::vector<LineaDebug> piene(MaxLineeDebug, LineaWatch("DATA_01", DebugWidth::Word, 0));
    EXPECT_EQ(AppendLine(piene), EsitoWatch::Massimo);
    EXPECT_EQ(piene.size(), std::size_t(MaxLineeDebug));
}

TEST(WatchDebug, TableKeepsFilledLinesAndSpeed) {
    parvela::progetto::TabellaDebugProgetto t;
    t.Speed = 7;
    std::vector<LineaDebug> linee = {LineaWatch("DATA_01", DebugWidth::Long, 4), LineaWatch("INP_02", DebugWidth::Word, 0),
                                     LineaVuota()};
    ScriviTabella(linee, t);
    EXPECT_EQ(t.Speed, 7);
    ASSERT_EQ(t.NumeroLinee, 2);
    EXPECT_EQ(t.Linee[0].Operando, "DATA_01");
    EXPECT_EQ(t.Linee[0].Dimensione, "LONG_WIDE");
    EXPECT_EQ(t.Linee[0].Tipo, 4);
    EXPECT_EQ(t.Linee.size(), 101u);
    const auto letto = LeggiTabella(t);
    ASSERT_EQ(letto.size(), 2u);
    EXPECT_EQ(letto[1].operando, "INP_02");
    EXPECT_EQ(letto[0].width, DebugWidth::Long);
}


// A table as a hand-edited or foreign project file may hold it: widths in another letter case or
// unknown, a line without operand in the middle, types the list does not offer. Editing one line
// writes every other one back as it was read, and removing the empty line takes that line only.
TEST(WatchDebug, LinesReadFromAFileStayAsReadWhenAnotherIsEdited) {
    parvela::progetto::TabellaDebugProgetto t;
    t.Speed = 9;
    t.NumeroLinee = 4;
    t.Linee[0] = {"DATA_01", "word_wide", 4};
    t.Linee[1] = {"", "WORD_WIDE", 0};
    t.Linee[2] = {"DATA_03", "XYZ", 14};
    t.Linee[3] = {"DATA_04", "", 20};
    const parvela::progetto::TabellaDebugProgetto letta = t;

    std::vector<LineaDebug> linee = LeggiTabella(t);
    ASSERT_EQ(linee.size(), 4u);
    EXPECT_EQ(linee[0].width, DebugWidth::Word);
    ScriviTabella(linee, t);
    EXPECT_EQ(t, letta);

    linee[3].tipo = Tipo::HEXA;
    ScriviTabella(linee, t);
    ASSERT_EQ(t.NumeroLinee, 4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t.Linee[std::size_t(i)], letta.Linee[std::size_t(i)]) << i;
    EXPECT_EQ(t.Linee[3].Tipo, Tipo::HEXA);
    // A width chosen is written as the list names it.
    ImpostaWidth(linee[0], DebugWidth::Long);
    ScriviTabella(linee, t);
    EXPECT_EQ(t.Linee[0].Dimensione, "LONG_WIDE");

    EXPECT_EQ(RemoveLine(linee, 1), EsitoWatch::Ok);
    ASSERT_EQ(linee.size(), 3u);
    EXPECT_EQ(linee[0].operando, "DATA_01");
    EXPECT_EQ(linee[1].operando, "DATA_03");
    EXPECT_EQ(linee[2].operando, "DATA_04");
    // The line appended and not filled is the only one left out.
    EXPECT_EQ(AppendLine(linee), EsitoWatch::Ok);
    ScriviTabella(linee, t);
    EXPECT_EQ(t.NumeroLinee, 3);
    EXPECT_EQ(t.Linee[1], letta.Linee[2]);
}

// A value read for one word is never shown for another: a new operand or width waits for its own read.
TEST(WatchDebug, AnotherWordForgetsTheValueReadForTheLast) {
    const std::vector<std::string> lista = {"DATA_00", "DATA_02"};
    LineaDebug l = LineaWatch("DATA_00", DebugWidth::Word, Tipo::HEXA, 0x1A2B);
    EXPECT_TRUE(ApplyCboAddr(l, "DATA_00", lista, kSotto, nullptr));
    EXPECT_EQ(l.valore, 0x1A2B);
    EXPECT_TRUE(ApplyCboAddr(l, "DATA_02", lista, kSotto, nullptr));
    EXPECT_EQ(l.valore, ValoreNessuno);
    EXPECT_EQ(FormatCurValue(l, false), "?????");

    l.valore = 7;
    ImpostaWidth(l, DebugWidth::Word);
    EXPECT_EQ(l.valore, 7);
    ImpostaWidth(l, DebugWidth::Long);
    EXPECT_EQ(l.valore, ValoreNessuno);
    // A long line given its address again becomes a word: what was read as a long is not its value.
    l.valore = 0x10002;
    EXPECT_TRUE(ApplyCboAddr(l, "DATA_02", lista, kSotto, nullptr));
    EXPECT_EQ(l.width, DebugWidth::Word);
    EXPECT_EQ(l.valore, ValoreNessuno);
}

}  // namespace
