#include <gtest/gtest.h>

#include "device/LadderOnline.h"

using namespace parvela;
using namespace parvela::device::debug;
using ladder::CComponente;

namespace {

std::string Frame(const std::string& corpo) { return "\x02" + corpo + "\x03"; }

TEST(LadderOnline, RequestAndReplyDigits) {
    EXPECT_EQ(RichiestaOnline("2710", true), Frame("00d271002F0"));
    EXPECT_EQ(RichiestaOnline("0", false), Frame("00d000001E5"));
    EXPECT_EQ(RichiestaOnline("12345", false), std::nullopt);

    // Only a frame of exactly the digits asked for with their checksum is a reply.
    auto conCheck = [](const std::string& t) {
        unsigned s = 0;
        for (unsigned char c : t) s += c;
        static const char* h = "0123456789ABCDEF";
        return Frame(t + h[(s >> 4) & 15] + h[s & 15]);
    };
    struct Caso {
        std::string risposta;
        bool lungo, arm;
        std::optional<std::string> atteso;
    };
    for (const Caso& c : {Caso{conCheck("12AB"), false, false, "12AB"}, Caso{conCheck("0001FFFE"), true, false, "0001FFFE"},
                          Caso{conCheck("0001FFFE"), true, true, "FFFE0001"}, Caso{conCheck("12ab"), false, false, "12AB"},
                          Caso{Frame("12ABxx"), false, false, std::nullopt},       // checksum
                          Caso{conCheck("12AB"), true, false, std::nullopt},        // a word where a long was asked
                          Caso{conCheck("0001FFFE"), false, false, std::nullopt},   // and the other way round
                          Caso{*RichiestaOnline("10", false), false, false, std::nullopt},  // our request echoed
                          Caso{Frame("\x15" "15"), false, false, std::nullopt},
                          Caso{"12AB\r", false, false, std::nullopt}, Caso{"1234\r", true, false, std::nullopt},
                          Caso{"\x02" "12", false, false, std::nullopt}}) {
        EXPECT_EQ(DecodificaOnline(c.risposta, c.lungo, c.arm), c.atteso) << c.risposta;
    }
    EXPECT_EQ(ValoreOnline("FFFF"), -1);
    EXPECT_EQ(ValoreOnline("8000"), -32768);
    EXPECT_EQ(ValoreOnline("FFFFFFFF"), -1);
    EXPECT_EQ(ValoreOnline("0001FFFE"), 131070);
}

CComponente Elemento(int strumento, const std::string& indirizzo, int bitmap = 5) {
    CComponente e;
    e.Strumento = strumento;
    e.Indirizzo = indirizzo;
    e.BitMap = bitmap;
    return e;
}

struct Banco {
    OpzioniOnline o;
    ladder::TabellaIstruzioni istruzioni;
    explicit Banco(bool interpretato = false, bool touch = false) {
        o.interpretato = interpretato;
        o.touch = touch;
        o.aree = catalogo::CalcolaAreeMemoria(interpretato);
        istruzioni = ladder::CreaTabellaIstruzioni(interpretato, false, 64);
    }
    EsitoOnline Uno(const CComponente& e, const RisposteOnline& r) const { return ValutaElementi({e}, o, istruzioni, r)[0]; }
    std::vector<LetturaOnline> Letture(const std::vector<CComponente>& v) const { return LettureNecessarie(v, o, istruzioni); }
};

TEST(LadderOnline, BitOperandsPickTheirWordAndBit) {
    Banco b;
    struct Caso {
        CComponente e;
        LetturaOnline lettura;
        std::string cifre;
        int immagine;
    };
    const Caso casi[] = {
        {Elemento(2, "INP_05"), {10000, true}, "00200000", 1},
        {Elemento(2, "INP_05"), {10000, true}, "00000020", 2},
        {Elemento(2, "INP_21"), {10000, true}, "00000020", 1},
        {Elemento(2, "INP_40"), {10002, true}, "01000000", 1},
        {Elemento(4, "OUT_00"), {11000, true}, "00010000", 1},
        // A normally-closed contact and a negated coil show the opposite picture.
        {Elemento(3, "INP_05"), {10000, true}, "00200000", 2},
        {Elemento(3, "INP_05"), {10000, true}, "00000000", 1},
        {Elemento(5, "OUT_00"), {11000, true}, "00000000", 1},
        {Elemento(2, "RTF_17"), {4001, false}, "0002", 1},
        {Elemento(2, "FLAG_17"), {12001, false}, "0002", 1},
        {Elemento(2, "SYS_35"), {15002, false}, "0008", 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.e.Indirizzo + " " + c.cifre);
        EXPECT_EQ(b.Letture({c.e}), std::vector<LetturaOnline>{c.lettura});
        const EsitoOnline r = b.Uno(c.e, {{c.lettura, c.cifre}});
        EXPECT_EQ(r.immagine, c.immagine);
        EXPECT_TRUE(r.letturaOk);
    }
    // No answer: the normal pictures.
    const EsitoOnline muto = b.Uno(Elemento(2, "INP_05"), {});
    EXPECT_EQ(muto.immagine, 0);
    EXPECT_FALSE(muto.letturaOk);
    // A wire is on, an empty cell normal, with no read at all.
    EXPECT_TRUE(b.Letture({Elemento(6, ""), Elemento(0, "", 1)}).empty());
    EXPECT_EQ(b.Uno(Elemento(6, ""), {}).immagine, 1);
    EXPECT_EQ(b.Uno(Elemento(0, "", 1), {}).immagine, 0);
}

TEST(LadderOnline, FlagWordsAreReadOncePerPass) {
    Banco b(true);
    const std::vector<CComponente> v = {Elemento(2, "FLAG.17"), Elemento(2, "FLAG.30"), Elemento(2, "FLAG.33")};
    EXPECT_EQ(b.Letture(v), (std::vector<LetturaOnline>{{22001, false}, {22002, false}}));
    const auto r = ValutaElementi(v, b.o, b.istruzioni, {{{22001, false}, "4002"}, {{22002, false}, "0000"}});
    EXPECT_EQ(r[0].immagine, 1);
    EXPECT_EQ(r[1].immagine, 1);
    EXPECT_EQ(r[2].immagine, 2);
}

TEST(LadderOnline, TimersCountersAndBoxesShowLiveValues) {
    Banco b;
    CComponente contatore = Elemento(9, "CNT_03");
    contatore.Dato2 = "DATA_10";
    const RisposteOnline r = {{{15800, true}, "00080000"}, {{14003, false}, "FFFF"}, {{10, false}, "8000"}};
    EXPECT_EQ(b.Letture({contatore}),
              (std::vector<LetturaOnline>{{15800, true}, {14003, false}, {10, false}}));
    const EsitoOnline c = b.Uno(contatore, r);
    EXPECT_EQ(c.immagine, 1);
    EXPECT_EQ(c.casella, "-1");
    EXPECT_EQ(c.primoDato, "-32768");
    EXPECT_EQ(c.simbolico, "1");  // no reset operand
    contatore.Dato3 = "INP_00";
    EXPECT_EQ(b.Uno(contatore, r).simbolico, std::nullopt);  // the input word was not asked for: no state of it
    RisposteOnline reset = r;
    reset[{10000, true}] = "00000000";
    EXPECT_EQ(b.Uno(contatore, reset).simbolico, "0");

    // A contact on a timer shows the timer's value in place of its symbol.
    const EsitoOnline t = b.Uno(Elemento(2, "TIM_17"), {{{15600, true}, "00000002"}, {{13017, false}, "0007"}});
    EXPECT_EQ(t.immagine, 1);
    EXPECT_EQ(t.simbolico, "7");
    EXPECT_FALSE(t.casella);

    CComponente leadd = Elemento(7, "LEADD");
    leadd.Dato1 = "DATA_01";
    leadd.Dato2 = "DATA_02";
    leadd.Dato3 = "DATA_03";
    RisposteOnline lunghe;
    for (int d = 1; d <= 3; ++d) lunghe[{d, true}] = "FFFFFFFF";
    const EsitoOnline f = b.Uno(leadd, lunghe);
    EXPECT_EQ(f.immagine, 1);
    EXPECT_EQ(f.casella, "-1");
    EXPECT_EQ(f.primoDato, "-1");
    EXPECT_EQ(f.simbolico, "-1");
    CComponente mov = Elemento(7, "MOV");
    mov.Dato1 = "DATA_01";
    mov.Dato2 = "DATA_02";
    const EsitoOnline m = b.Uno(mov, {{{1, false}, "0010"}, {{2, false}, "0020"}});
    EXPECT_EQ(m.casella, "16");
    EXPECT_EQ(m.primoDato, "32");
    EXPECT_FALSE(m.simbolico);

    // A read the terminal did not answer gives no live value: the field keeps the element's own
    // text, never zeros shown as what the terminal holds. The answered ones still show.
    RisposteOnline muto = r;
    muto[{14003, false}] = "";  // the counter's value unanswered
    const EsitoOnline cm = b.Uno(contatore, muto);
    EXPECT_EQ(cm.immagine, 0);
    EXPECT_EQ(cm.casella, std::nullopt);
    EXPECT_EQ(cm.primoDato, "-32768");
    const EsitoOnline tm = b.Uno(Elemento(2, "TIM_17"), {{{15600, true}, "00000002"}, {{13017, false}, ""}});
    EXPECT_EQ(tm.immagine, 0);
    EXPECT_EQ(tm.simbolico, std::nullopt);
    const EsitoOnline mm = b.Uno(mov, {{{1, false}, "0010"}, {{2, false}, ""}});
    EXPECT_EQ(mm.casella, "16");
    EXPECT_EQ(mm.primoDato, std::nullopt);
    // Nothing answered at all: a counter shows no reset state either.
    contatore.Dato3.clear();
    const EsitoOnline nulla = b.Uno(contatore, {});
    EXPECT_EQ(nulla.immagine, 0);
    EXPECT_EQ(nulla.casella, std::nullopt);
    EXPECT_EQ(nulla.primoDato, std::nullopt);
    EXPECT_EQ(nulla.simbolico, std::nullopt);
}

// A pass cut short by an unanswered read still holds the words read before it, which a later element
// may need too: that element is current only when every read it needed was answered, not its last.
TEST(LadderOnline, AnElementWithAnUnansweredReadIsDrawnPlain) {
    Banco b;
    CComponente primo = Elemento(8, "TIM_03"), secondo = Elemento(8, "TIM_40");
    primo.Dato2 = secondo.Dato2 = "DATA_10";  // two timers on one preset
    CComponente mov1 = Elemento(7, "MOV"), mov2 = Elemento(7, "MOV");
    mov1.Dato1 = "DATA_02";
    mov1.Dato2 = "DATA_03";
    mov2.Dato1 = "DATA_01";
    mov2.Dato2 = "DATA_02";
    struct Caso {
        const char* nome;
        std::vector<CComponente> elementi;
        RisposteOnline risposte;  // an empty text: asked and unanswered
        std::vector<int> immagini;
    };
    const Caso casi[] = {
        {"the second timer's status unanswered, its preset read for the first",
         {primo, secondo},
         {{{15600, true}, "00080000"}, {{13003, false}, "0005"}, {{10, false}, "0100"}, {{15602, true}, ""}},
         {1, 0}},
        {"a box's first operand unanswered, its second read for the box before",
         {mov1, mov2},
         {{{2, false}, "0002"}, {{3, false}, "0003"}, {{1, false}, ""}},
         {1, 0}},
        {"a flag word unanswered, met again after a word that was answered",
         {Elemento(2, "FLAG_17"), Elemento(2, "OUT_00"), Elemento(2, "FLAG_18")},
         {{{12001, false}, ""}, {{11000, true}, "00010000"}},
         {0, 1, 0}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto r = ValutaElementi(c.elementi, b.o, b.istruzioni, c.risposte);
        ASSERT_EQ(r.size(), c.immagini.size());
        for (std::size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].immagine, c.immagini[i]) << c.elementi[i].Indirizzo << " " << i;
            EXPECT_EQ(r[i].letturaOk, c.immagini[i] != 0) << c.elementi[i].Indirizzo << " " << i;
        }
    }
}

TEST(LadderOnline, KeysAndLeds) {
    struct Caso {
        bool interpretato, touch;
        const char* operando;
        std::string cifre;  // the key long, or the LED word
        int immagine;
    };
    const Caso casi[] = {
        {false, false, "KEY_01", "00000001", 1},  // bit 0 of the lower word
        {false, false, "KEY_16", "00010000", 1},  // bit 0 of the upper word
        {false, true, "KEY_16", "00008000", 1},   // touch: bit 15 of the lower word
        {false, true, "KEY_17", "00020000", 1},   // touch: bit 1 of the upper word
        {true, false, "LED.00", "0001", 1},
        {true, false, "LED.17", "FFFF", 0},
        {false, false, "LED_01", "0001", 1},
        {false, false, "LED_00", "FFFF", 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.operando);
        Banco b(c.interpretato, c.touch);
        const auto letture = b.Letture({Elemento(2, c.operando)});
        ASSERT_EQ(letture.size(), 1u);
        EXPECT_EQ(b.Uno(Elemento(2, c.operando), {{letture[0], c.cifre}}).immagine, c.immagine);
    }
}

}  // namespace
