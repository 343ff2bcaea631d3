/*
 * Pins down the text protocol and value formatting of a device debugger, with no device attached.
 * An operand name becomes a four-digit hex address, the address goes into a read or write frame
 * closed by a checksum, the reply is checked against its own checksum, and the number read is
 * turned into display text by type and width. The tests follow that path in order but share no
 * state, so each can run alone. Expected frames are mostly spelled out in full, so a change to
 * field order, padding or checksum range shows up as a text difference.
 */
#include <gtest/gtest.h>

#include "device/DebugValori.h"

using namespace parvela::device::debug;

namespace {

// Control bytes become visible tags, so frames compare and print as plain text. Each tag is five
// characters long, which the prefix lengths passed to substr below have to count.
std::string F(std::string s) {
    std::string o;
    for (char c : s) o += c == 0x02 ? std::string("<STX>") : c == 0x03 ? std::string("<ETX>") : c == 0x04 ? std::string("<EOT>") : std::string(1, c);
    return o;
}

TEST(DebuggerValues, HexFillAndChecksum) {
    EXPECT_EQ(NumToHexStrFill(254, 2), "FE");
    EXPECT_EQ(NumToHexStrFill(5, 4), "0005");
    // The width is exact, not a minimum: 74565 is 0x12345 and only its low four digits stay.
    // Negative numbers give their two's complement cut the same way, so -5 becomes FFFB.
    EXPECT_EQ(NumToHexStrFill(74565, 4), "2345");
    EXPECT_EQ(NumToHexStrFill(-5, 4), "FFFB");
    EXPECT_EQ(NumToHexStrFill(0, 2), "00");
    EXPECT_EQ(NumToHexStrFill(65536, 4), "0000");
    // The checksum is the sum of the characters modulo 256: 0x61 + 0x62 + 0x63 = 0x126, written as
    // 26.
    EXPECT_EQ(CalcCheckSumDebug("abc"), "26");
    EXPECT_EQ(CalcCheckSumDebug(""), "00");
}

TEST(DebuggerValues, OperandWordAddresses) {
    // Bit operands are addressed by the 16-bit word that holds them: 17 / 16 = 1, so the address
    // is 10000 + 1 = 0x2711. With the flag true the base is 20000, giving 0x4E21. DATA, TIMER and
    // COUNTER numbers are added undivided.
    EXPECT_EQ(IndirizzoOperando("INP_17", false), "2711");
    EXPECT_EQ(IndirizzoOperando("INP_17", true), "4E21");
    EXPECT_EQ(IndirizzoOperando("DATA_12", false), "000C");
    EXPECT_EQ(IndirizzoOperando("FLAG_33", false), NumToHexStrFill(12002, 4));
    EXPECT_EQ(IndirizzoOperando("TIMER_3", false), NumToHexStrFill(13003, 4));
    EXPECT_EQ(IndirizzoOperando("COUNTER_4", false), NumToHexStrFill(14004, 4));
    EXPECT_EQ(IndirizzoOperando("SYS_16", false), NumToHexStrFill(15001, 4));
    EXPECT_EQ(IndirizzoOperando("RTF_17", true), "0FA1");
    // Nothing the memory map knows: no address, so nothing is sent for it.
    EXPECT_EQ(IndirizzoOperando("LED_1", false), "");
    EXPECT_EQ(IndirizzoOperando("DATA_", false), "");
    EXPECT_EQ(IndirizzoOperando("DATA_x", false), "");
    // 70000 does not fit four hex digits; cut to them it would be 1170, the address of DATA_4464.
    EXPECT_EQ(IndirizzoOperando("DATA_70000", false), "");
}

TEST(DebuggerValues, RequestFrames) {
    // The sum starts after STX: the characters 00d000C01 add up to 0x1F8, hence F8.
    EXPECT_EQ(F(RichiestaLettura("000C", DebugWidth::Word, false)), "<STX>00d000C01F8<ETX>");
    EXPECT_EQ(F(RichiestaLettura("000C", DebugWidth::Word, true)), "<STX>01d000C01F9<ETX>");
    EXPECT_EQ(F(RichiestaLettura("000C", DebugWidth::Byte, false)), "<STX>00d000C02F9<ETX>");
    // In a write the EOT is summed too: the text before it gives 0x31B, plus 4 is 0x31F. Swapping
    // the long's words, as the next case does, leaves the sum at 1F because order does not affect
    // it.
    EXPECT_EQ(F(RichiestaScrittura("000C", DebugWidth::Long, 305419896, false)), "<STX>00D000C12345678<EOT>1F<ETX>");
    EXPECT_EQ(F(RichiestaScrittura("000C", DebugWidth::Long, 305419896, true)), "<STX>00D000C56781234<EOT>1F<ETX>");
    EXPECT_EQ(F(RichiestaScrittura("000C", DebugWidth::Word, -5, false)), "<STX>00D000CFFFB<EOT>8F<ETX>");
    // A long's two words at the ends of its signed and unsigned ranges.
    const struct {
        // A double holds both the signed and the unsigned 32-bit range exactly, so -1 and
        // 4294967295 can both be passed and yield the same digits.
        double v;
        const char* cifre;
    } lunghi[] = {{-2147483648.0, "80000000"}, {2147483647.0, "7FFFFFFF"}, {4294967295.0, "FFFFFFFF"}, {-1, "FFFFFFFF"},
                  {-65536, "FFFF0000"}, {65536, "00010000"}};
    // Twenty characters cover the STX tag (5), the command and address (7) and the eight data
    // digits, leaving the checksum out.
    for (const auto& c : lunghi)
        EXPECT_EQ(F(RichiestaScrittura("000C", DebugWidth::Long, c.v, false)).substr(0, 20),
                  std::string("<STX>00D000C") + c.cifre)
            << c.v;
    EXPECT_EQ(F(RichiestaScrittura("000C", DebugWidth::Word, -32768, false)).substr(0, 16), "<STX>00D000C8000");
}

TEST(DebuggerValues, ReadReplies) {
    EXPECT_EQ(DecodificaLettura("1A2BE6", DebugWidth::Word, false), 6699u);
    // Lower-case digits are accepted, with the checksum taken over the characters as received, not
    // over their upper-case form.
    EXPECT_EQ(DecodificaLettura("1a2b" + CalcCheckSumDebug("1a2b"), DebugWidth::Word, false), 6699u);
    const std::string lungo = "0001FFFF" + CalcCheckSumDebug("0001FFFF");
    EXPECT_EQ(DecodificaLettura(lungo, DebugWidth::Long, false), 131071u);
    // The flag swaps the two words of a long: 0001 FFFF is read as FFFF0001.
    EXPECT_EQ(DecodificaLettura(lungo, DebugWidth::Long, true), 0xFFFF0001u);
    EXPECT_EQ(DecodificaLettura("1A2BE7", DebugWidth::Word, false), std::nullopt);  // checksum
    EXPECT_EQ(DecodificaLettura("1", DebugWidth::Word, false), std::nullopt);
    // A short body with a right checksum is not read as data.
    EXPECT_EQ(DecodificaLettura("1A" + CalcCheckSumDebug("1A"), DebugWidth::Word, false), std::nullopt);
    // The checksum matches here, so it is the digit G that gets the reply refused.
    EXPECT_EQ(DecodificaLettura("1G2B" + CalcCheckSumDebug("1G2B"), DebugWidth::Word, false), std::nullopt);
}

TEST(DebuggerValues, WriteReplies) {
    EXPECT_EQ(ValutaScrittura(std::nullopt), EsitoScrittura::NessunaRisposta);
    // The literal is split because a hex escape takes every hex digit after it; joined, the
    // checksum digits would become part of the control character.
    EXPECT_EQ(ValutaScrittura(std::string("\x06" "06")), EsitoScrittura::Ack);
    EXPECT_EQ(ValutaScrittura(std::string("\x15" "15")), EsitoScrittura::Nak);
    EXPECT_EQ(ValutaScrittura(std::string()), EsitoScrittura::ErroreSintassi);
    EXPECT_EQ(ValutaScrittura(std::string("\x06" "07")), EsitoScrittura::ErroreSintassi);
    // A matching checksum is not enough: 0x86 is ACK with the top bit set, and it is not taken for
    // one.
    EXPECT_EQ(ValutaScrittura(std::string("\x86" "86")), EsitoScrittura::ErroreSintassi);
    // NAK first in a sound reply is a refusal, whatever follows; garbled, it is a syntax error.
    EXPECT_EQ(ValutaScrittura(std::string("\x15" "0176")), EsitoScrittura::Nak);
    EXPECT_EQ(ValutaScrittura(std::string("\x15" "0115")), EsitoScrittura::ErroreSintassi);
    // The sum is right (0x15 + 0x86 = 0x9B), so the byte 0x86 after the NAK is what makes this a
    // syntax error.
    EXPECT_EQ(ValutaScrittura(std::string("\x15" "\x86" "9B")), EsitoScrittura::ErroreSintassi);
    // Another sound text answers another request: not the write's acknowledgement.
    EXPECT_EQ(ValutaScrittura(std::string("0000C0")), EsitoScrittura::ErroreSintassi);
}

TEST(DebuggerValues, OnlineSettings) {
    EXPECT_EQ(ImpostazioniOnline(1), "9600,N,8,1");
    EXPECT_EQ(ImpostazioniOnline(3), "38400,N,8,1");
    EXPECT_EQ(ImpostazioniOnline(4), "115200,N,8,1");
    // Codes without a speed of their own fall back to 19200.
    for (int b : {0, 2, 7}) EXPECT_EQ(ImpostazioniOnline(b), "19200,N,8,1");
}

TEST(DebuggerValues, CurrentValueTexts) {
    using W = DebugWidth;
    // Each row is one watched line and its text. An INP operand shows a single bit, the number
    // modulo 16: INP_17 is bit 1, so 2 shows 1 and 1 shows 0. Signed types reread the raw unsigned
    // value at the row's width, so 255 is -1 as a byte. A timer shows minutes and seconds up to
    // 3600; 3601 gives HHHHH.
    struct Caso {
        int tipo;
        W w;
        double v;
        const char* op;
        std::string atteso;
    } casi[] = {
        {Tipo::WORD, W::Word, 2, "INP_17", "1"},
        {Tipo::WORD, W::Word, 1, "INP_17", "0"},
        {Tipo::WORD, W::Word, 65535, "DATA_1", "65535"},
        {Tipo::INT, W::Word, 65535, "DATA_1", "-1"},
        {Tipo::INT, W::Word, 5, "DATA_1", "+5"},
        {Tipo::INT_0, W::Word, 65535, "DATA_1", "-00001"},
        {Tipo::INT_0, W::Word, 5, "DATA_1", "+00005"},
        {Tipo::WORD_0, W::Word, 5, "DATA_1", "00005"},
        {Tipo::INT, W::Byte, 255, "DATA_1", "-1"},
        {Tipo::INT, W::Byte, 127, "DATA_1", "+127"},
        {Tipo::INT_0, W::Byte, 255, "DATA_1", "-001"},
        {Tipo::INT, W::Long, 4294967295.0, "DATA_1", "-1"},
        {Tipo::INT_0, W::Long, 4294967295.0, "DATA_1", "-0000000001"},
        {Tipo::INT_0, W::Long, 7, "DATA_1", "0000000007"},
        // The most negative and the largest values of each width, and the top bit of a word.
        {Tipo::INT, W::Long, 2147483648.0, "DATA_1", "-2147483648"},
        {Tipo::INT_0, W::Long, 2147483648.0, "DATA_1", "-2147483648"},
        {Tipo::INT, W::Long, 2147483647.0, "DATA_1", "2147483647"},
        {Tipo::INT, W::Word, 32768, "DATA_1", "-32768"},
        {Tipo::INT, W::Byte, 128, "DATA_1", "-128"},
        {Tipo::WORD, W::Long, 4294967295.0, "DATA_1", "4294967295"},
        {Tipo::HEXA, W::Long, 4294967295.0, "DATA_1", "FFFFFFFF"},
        {Tipo::BIN, W::Long, 2147483648.0, "DATA_1", "1000 0000 0000 0000 0000 0000 0000 0000"},
        {Tipo::WORD, W::Word, 32768, "INP_15", "1"},
        {Tipo::WORD, W::Word, 32767, "INP_31", "0"},
        {Tipo::HEXA, W::Word, 10, "DATA_1", "000A"},
        {Tipo::HEXA, W::Long, 10, "DATA_1", "0000000A"},
        {Tipo::BIN, W::Word, 5, "DATA_1", "0000 0000 0000 0101"},
        {Tipo::BIN, W::Byte, 0, "DATA_1", "0000 0000"},
        {Tipo::ASCII, W::Word, 16706, "DATA_1", "AB"},
        {Tipo::ASCII, W::Word, 65, "DATA_1", " A"},
        {Tipo::ASCII, W::Long, 4294967295.0, "DATA_1", "\x7F\xFF\xFF\xFF"},
        {Tipo::TIMER, W::Word, 3601, "DATA_1", "HHHHH"},
        {Tipo::TIMER, W::Word, 0, "DATA_1", "00:00"},
        {Tipo::TIMER, W::Word, 75, "DATA_1", "01:15"},
        {Tipo::TIMER, W::Word, 3600, "DATA_1", "60:00"},
        {Tipo::STR_ARRAY, W::Long, 131073, "DATA_1", "1 (String)"},
        {Tipo::HEXA, W::Word, ValoreNessuno, "DATA_1", "?????"},
        {Tipo::DATE, W::Word, 5, "DATA_1", "NUA Internal Clock"},
        {Tipo::LIFE_TIME, W::Long, ValoreNessuno, "DATA_1", "NUA Internal Clock"},
        {Tipo::LIFE_TIME, W::Long, 5, "DATA_1", ""},
    };
    for (const Caso& c : casi) {
        LineaDebug l;
        l.operando = c.op;
        l.tipo = c.tipo;
        l.width = c.w;
        l.valore = c.v;
        EXPECT_EQ(FormatCurValue(l, false), c.atteso) << c.tipo << " " << NomeWidth(c.w) << " " << c.v;
    }
}

TEST(DebuggerValues, NewValueTextsAndLimits) {
    EXPECT_EQ(FormatNewValue(ValoreNessuno, false), "");
    EXPECT_EQ(FormatNewValue(255, false), "255");
    EXPECT_EQ(FormatNewValue(255, true), "FF");
    // Hex text of a new value is 32 bits wide for a negative number, since no width is passed in.
    EXPECT_EQ(FormatNewValue(-1, true), "FFFFFFFF");
    EXPECT_EQ(LimitiNuovoValore(DebugWidth::Word, Tipo::INT).massimo, 32767);
    // Hex entry takes the unsigned range of the width, while INT stops at 32767.
    EXPECT_EQ(LimitiNuovoValore(DebugWidth::Word, Tipo::HEXA).massimo, 65535);
    EXPECT_EQ(LimitiNuovoValore(DebugWidth::Byte, Tipo::INT_0).minimo, -128);
    EXPECT_EQ(LimitiNuovoValore(DebugWidth::Nessuna, Tipo::WORD).massimo, 0);
}

}  // namespace
