/*
 * Translates between the debugger's operands and values and the text exchanged with the terminal.
 * For a request, IndirizzoOperando finds the word address and RichiestaLettura or
 * RichiestaScrittura wraps it in a frame with its checksum; replies come back through
 * ValoreLettura and ValutaScrittura, and FormatCurValue makes the text to show. The terminal is
 * addressed in 16-bit words, so a bit or a byte is read as part of a word and must be merged into
 * that word by ParolaDaScrivere before it is written. The functions keep no state: results depend
 * on the arguments alone.
 */
#include "device/DebugValori.h"

#include <cmath>

#include "common/Testo.h"
#include "device/Frame.h"

namespace parvela::device::debug {

namespace {

// Goes through a signed 64-bit number because converting a negative double straight to an unsigned
// type is undefined. -1 becomes 4294967295.
uint32_t Unsigned32(double v) {
    return static_cast<uint32_t>(static_cast<int64_t>(std::floor(v)) & 0xFFFFFFFF);
}

// 0 stands for no width, and callers test for it.
int Bit(DebugWidth w) {
    switch (w) {
    case DebugWidth::Byte: return 8;
    case DebugWidth::Word: return 16;
    case DebugWidth::Long: return 32;
    default: return 0;
    }
}

// Pads on the left and never cuts: a longer text comes back whole.
std::string Riempi(std::string s, std::size_t n, char c = '0') {
    if (s.size() < n) s.insert(0, n - s.size(), c);
    return s;
}

std::string Decimale(int64_t v) { return std::to_string(v); }

// INP, OUT, SYS, RTF and FLAG operands name a bit of a word.
bool AreaBit(std::string_view op) {
    // Both separators are accepted here, whichever notation the project uses; BitOperando then
    // looks for just the one that applies.
    const std::string p = comune::Maiuscolo(op.substr(0, 4));
    return p == "INP_" || p == "INP." || p == "OUT_" || p == "OUT." || p == "SYS_" || p == "SYS." ||
           p == "RTF_" || p == "RTF." || p == "FLAG";
}

// The prepared value of a line: its raw value cut to the width, signed for the signed types.
double Preparato(const LineaDebug& l) {
    double v = l.valore;
    if (v == ValoreNessuno) return v;
    const uint32_t u = Unsigned32(v);
    switch (l.tipo) {
    case Tipo::DATE:
    // Dates and times have no number to show; FormatCurValue turns this mark into a fixed text.
    case Tipo::TIME: return ValoreNessuno;
    case Tipo::INT:
    case Tipo::INT_0: {
        const int b = Bit(l.width);
        if (b == 0) return v;
        const uint64_t m = b == 32 ? 0xFFFFFFFFull : (1ull << b) - 1;
        const int64_t x = int64_t(u & m);
        // Values in the upper half of the range are negative: for a byte, 200 is above 127 and
        // becomes 200 - 255 - 1 = -56.
        v = x > int64_t(m >> 1) ? double(x - int64_t(m) - 1) : double(x);
        break;
    }
    case Tipo::STR_ARRAY: v = u > 2147483647u ? 65535 : (u & 0xFFFF); break;
    default: v = u;
    }
    // For bytes and words the sign is folded away again, -56 going back to 200, and Int and Int0
    // derive it from the size. Only a long leaves here negative, so those two must keep treating
    // the widths differently.
    if (l.width == DebugWidth::Byte) return double(int64_t(v) & 0xFF);
    if (l.width == DebugWidth::Word) return double(int64_t(v) & 0xFFFF);
    return v;
}

// Fixed number of digits per width: 3, 5 or 10. A signed byte of 200 gives 256 - 200 and reads
// -056, while 5 reads +005. A long takes its sign from the value itself and shows no plus.
std::string Int0(int64_t v, DebugWidth w, bool conSegno) {
    switch (w) {
    case DebugWidth::Byte:
        if (!conSegno) return Riempi(Decimale(v), 3);
        return v > 127 ? "-" + Riempi(Decimale(256 - v), 3) : "+" + Riempi(Decimale(v), 3);
    case DebugWidth::Word:
        if (!conSegno) return Riempi(Decimale(v), 5);
        return v > 32767 ? "-" + Riempi(Decimale(65536 - v), 5) : "+" + Riempi(Decimale(v), 5);
    case DebugWidth::Long:
        return v < 0 ? "-" + Riempi(Decimale(-v), 10) : Riempi(Decimale(v), 10);
    default: return {};
    }
}

// As Int0 but without leading zeros: a word of 65535 reads -1 and one of 5 reads +5.
std::string Int(int64_t v, DebugWidth w) {
    switch (w) {
    case DebugWidth::Byte: return v > 127 ? "-" + Decimale(256 - v) : "+" + Decimale(v);
    case DebugWidth::Word: return v > 32767 ? "-" + Decimale(65536 - v) : "+" + Decimale(v);
    case DebugWidth::Long: return Decimale(v);
    default: return {};
    }
}

// One hex digit for four bits: 2, 4 or 8, and 0 without a width.
std::size_t Cifre(DebugWidth w) { return std::size_t(Bit(w) / 4); }

}  // namespace

// Surrounding blanks and letter case are ignored; a text that is not one of the three names means
// no width.
DebugWidth LeggiWidth(std::string_view testo) {
    const std::string t = comune::Maiuscolo(comune::TrimSpazi(testo));
    if (t == "BYTE_WIDE") return DebugWidth::Byte;
    if (t == "WORD_WIDE") return DebugWidth::Word;
    if (t == "LONG_WIDE") return DebugWidth::Long;
    return DebugWidth::Nessuna;
}

const char* NomeWidth(DebugWidth w) {
    switch (w) {
    case DebugWidth::Byte: return "BYTE_WIDE";
    case DebugWidth::Word: return "WORD_WIDE";
    case DebugWidth::Long: return "LONG_WIDE";
    default: return "";
    }
}

// Exactly n digits come out. Longer numbers lose their leading digits, 0x12345 with n = 4 giving
// 2345, so a caller that cannot accept this must check the range first.
std::string NumToHexStrFill(int64_t v, int n) {
    std::string h = parvela::comune::Esadecimale(v);
    if (h.size() > std::size_t(n)) return h.substr(h.size() - std::size_t(n));
    return Riempi(h, std::size_t(n));
}

// Sum of the bytes modulo 256 in two hex digits: "01" is 48 + 49 = 97, hence 61. The cast keeps
// bytes from 0x80 up from counting as negative where char is signed.
std::string CalcCheckSumDebug(std::string_view testo) {
    unsigned s = 0;
    for (char c : testo) s += static_cast<unsigned char>(c);
    return NumToHexStrFill(s % 256, 2);
}

// The first three letters choose the area and the number after the prefix the word. INP_20 is bit
// 20, so word 20 / 16 = 1 and address 10001, written 2711; with an interpreted ladder 10000 is
// added and it becomes 4E21. An empty result means the operand has no address.
std::string IndirizzoOperando(std::string_view operando, bool ladderInterpretato) {
    const std::string area = comune::Maiuscolo(operando.substr(0, 3));
    struct Regola {
        const char* area;
        std::size_t da;  // first character of the number, counted from 1
        int64_t base;    // -1: no base, the number itself
        bool bit;
    };
    static constexpr Regola regole[] = {
        {"INP", 5, 10000, true},  {"OUT", 5, 11000, true},   {"FLA", 6, 12000, true}, {"SYS", 5, 15000, true},
        {"TIM", 7, 13000, false}, {"COU", 9, 14000, false},  {"RTF", 5, 4000, true},  {"DAT", 6, -1, false},
    };
    for (const Regola& r : regole) {
        if (area != r.area) continue;
        // Must precede substr, which throws when the start lies beyond the end of the text.
        if (operando.size() < r.da) return {};
        const auto n = comune::InteroDecimale(operando.substr(r.da - 1));
        if (!n || *n < 0) return {};
        int64_t parola = r.bit ? *n / 16 : *n;
        // Only bases from 10000 up move for an interpreted ladder, so RTF at 4000 keeps its place,
        // and DAT has no base to move.
        if (r.base >= 0) parola += r.base + (ladderInterpretato && r.base >= 10000 ? 10000 : 0);
        // A larger number would be cut to four digits and point at a different word.
        if (parola > 0xFFFF) return {};
        return NumToHexStrFill(parola, 4);
    }
    return {};
}

// Codes not listed, 2 among them, mean 19200.
std::string VelocitaOnline(int baudrateOnline) {
    switch (baudrateOnline) {
    case 1: return "9600";
    case 3: return "38400";
    case 4: return "115200";
    default: return "19200";
    }
}

std::string ImpostazioniOnline(int baudrateOnline) { return VelocitaOnline(baudrateOnline) + ",N,8,1"; }

// The checksum covers the text between STX and itself. For address 2711 read as one word the text
// is 00d271101, whose bytes add up to 496, so the checksum is 240 in hex. Bytes and longs ask for
// two words, which CifreLettura must match.
std::string RichiestaLettura(std::string_view indirizzo, DebugWidth w, bool modem) {
    std::string p = modem ? "01" : "00";
    p += 'd';
    p += indirizzo;
    p += w == DebugWidth::Word ? "01" : "02";
    return std::string(1, STX) + p + CalcCheckSumDebug(p) + ETX;
}

// The two halves of a long are swapped for an ARM terminal: 65538 goes out as 00010002, or as
// 00020001 there. Other widths send one whole word, so a byte must already have been merged with
// its neighbour. EOT is part of the checksummed text.
std::string RichiestaScrittura(std::string_view indirizzo, DebugWidth w, double valore, bool cpuArm) {
    const int64_t v = static_cast<int64_t>(std::floor(valore));
    const std::string alta = NumToHexStrFill(static_cast<int64_t>(std::floor(valore / 65536.0)), 4);
    const std::string bassa = NumToHexStrFill(v, 4);
    std::string p = "00D";
    p += indirizzo;
    if (w == DebugWidth::Long) p += cpuArm ? bassa + alta : alta + bassa;
    else p += bassa;
    p += EOT;
    return std::string(1, STX) + p + CalcCheckSumDebug(p) + ETX;
}

namespace {
// One character that is not a hex digit voids the whole number. Eight digits fill the result, so
// callers pass no more.
std::optional<uint32_t> Esa(std::string_view t) {
    uint32_t v = 0;
    for (char c : t) {
        const int d = comune::CifraEsadecimale(c);
        if (d < 0) return std::nullopt;
        v = v * 16 + uint32_t(d);
    }
    return v;
}
}  // namespace

std::size_t CifreLettura(DebugWidth w) {
    switch (w) {
    case DebugWidth::Word: return 4;
    case DebugWidth::Byte:
    case DebugWidth::Long: return 8;  // both ask for two words
    default: return 0;
    }
}

// Of the eight digits read for a byte only the first two count, which is the high half of the
// first word. For a long from an ARM terminal the halves are swapped back, undoing the order used
// in RichiestaScrittura.
std::optional<uint32_t> DecodificaLettura(std::string_view corpo, DebugWidth w, bool cpuArm) {
    const auto dati = CifreRisposta(corpo, CifreLettura(w));
    if (!dati) return std::nullopt;
    std::string cifre = dati->substr(0, Cifre(w));
    if (w == DebugWidth::Long && cpuArm) cifre = cifre.substr(4) + cifre.substr(0, 4);
    return Esa(cifre);
}

EsitoScrittura ValutaScrittura(const std::optional<std::string>& corpo) {
    if (!corpo) return EsitoScrittura::NessunaRisposta;
    const std::string& t = *corpo;
    for (unsigned char ch : t)
        if (ch >= 0x80) return EsitoScrittura::ErroreSintassi;
    // The checksum is judged before the content, so a NAK in a damaged reply is reported as a
    // syntax error, not as a refusal.
    if (!ChecksumGiusto(t)) return EsitoScrittura::ErroreSintassi;
    if (t.front() == NAK) return EsitoScrittura::Nak;
    return ConfermaDelTesto(t) == Conferma::Ack ? EsitoScrittura::Ack : EsitoScrittura::ErroreSintassi;
}

std::string FormatCurValue(const LineaDebug& l, bool ladderInterpretato) {
    const double p = Preparato(l);
    if (p == ValoreNessuno) {
        if (l.tipo == Tipo::DATE || l.tipo == Tipo::TIME || l.tipo == Tipo::LIFE_TIME) return "NUA Internal Clock";
        return "?????";
    }
    const int64_t v = static_cast<int64_t>(p);
    switch (l.tipo) {
    case Tipo::WORD:
    case Tipo::ISTO: {
        // A bit operand shows only its own bit: INP_18 is bit 2, so a word of 4 gives 1.
        if (const int bit = BitOperando(l.operando, ladderInterpretato); bit >= 0) return (v >> bit) & 1 ? "1" : "0";
        return Decimale(v);
    }
    case Tipo::WORD_0: return Int0(v, l.width, false);
    case Tipo::INT: return Int(v, l.width);
    case Tipo::INT_0: return Int0(v, l.width, true);
    case Tipo::HEXA: return Riempi(parvela::comune::Esadecimale(v), Cifre(l.width));
    case Tipo::BIN: {
        const std::size_t n = std::size_t(Bit(l.width));
        std::string b;
        // Zero yields no digits at all here; the padding below supplies them.
        for (uint64_t x = uint64_t(v) & 0xFFFFFFFF; x != 0; x >>= 1) b.insert(b.begin(), char('0' + (x & 1)));
        b = Riempi(b, n);
        std::string out;
        for (std::size_t i = 0; i < b.size(); ++i) {
            // Groups of four are counted from the right, so a byte of 5 reads 0000 0101.
            if (i != 0 && (b.size() - i) % 4 == 0) out += ' ';
            out += b[i];
        }
        return out;
    }
    case Tipo::ASCII: {
        if (Cifre(l.width) == 0) return {};
        const std::string h = Riempi(parvela::comune::Esadecimale(v > 2147483647 ? 2147483647 : v), Cifre(l.width));
        std::string out;
        for (std::size_t i = 0; i + 1 < h.size(); i += 2) {
            const int c = comune::CifraEsadecimale(h[i]) * 16 + comune::CifraEsadecimale(h[i + 1]);
            // A zero byte is shown as a blank: the word 0x4100 gives the letter A and a space.
            out += c == 0 ? ' ' : char(c);
        }
        return out;
    }
    case Tipo::TIMER: {
        // Minutes and seconds: 75 reads 01:15, and 3600 is the last value shown, as 60:00.
        if (v > 3600) return "HHHHH";
        return Riempi(Decimale(v / 60), 2) + ":" + Riempi(Decimale(v % 60), 2);
    }
    case Tipo::STRING:
    case Tipo::BIT_STR:
    case Tipo::STR_ARRAY: return Decimale(v) + " (String)";
    default: return {};
    }
}

std::string FormatNewValue(double valore, bool hex) {
    if (valore == ValoreNessuno) return {};
    const int64_t v = static_cast<int64_t>(std::floor(valore));
    return hex ? parvela::comune::Esadecimale(v) : Decimale(v);
}

// Doubles hold the unsigned long limit exactly, which a signed 32-bit number could not. Without a
// width both limits are 0.
Limiti LimitiNuovoValore(DebugWidth w, int tipo) {
    const bool conSegno = tipo == Tipo::INT || tipo == Tipo::INT_0;
    switch (w) {
    case DebugWidth::Byte: return conSegno ? Limiti{-128, 127} : Limiti{0, 255};
    case DebugWidth::Word: return conSegno ? Limiti{-32768, 32767} : Limiti{0, 65535};
    case DebugWidth::Long: return conSegno ? Limiti{-2147483648.0, 2147483647.0} : Limiti{0, 4294967295.0};
    default: return {0, 0};
    }
}

// -1 means the operand is a whole value. The bit is the remainder by 16: FLAG_35 is bit 3 of the
// word that IndirizzoOperando places at 12002. Without a separator or a readable number it is bit
// 0.
int BitOperando(std::string_view operando, bool ladderInterpretato) {
    if (!AreaBit(operando)) return -1;
    const auto sep = operando.find(ladderInterpretato ? '.' : '_');
    const auto n = sep == std::string::npos ? std::optional<int64_t>(0) : comune::InteroDecimale(operando.substr(sep + 1));
    return int(n.value_or(0) % 16);
}

DebugWidth WidthLettura(std::string_view operando, DebugWidth w) { return AreaBit(operando) ? DebugWidth::Word : w; }

// Without a following word two words cannot be asked for: a byte is then read as one word, and a
// long cannot be read at all.
DebugWidth WidthLettura(std::string_view operando, DebugWidth w, bool parolaSeguente) {
    const DebugWidth r = WidthLettura(operando, w);
    if (parolaSeguente || r == DebugWidth::Word) return r;
    return r == DebugWidth::Byte ? DebugWidth::Word : DebugWidth::Nessuna;
}

std::optional<uint32_t> ValoreLettura(std::string_view corpo, DebugWidth w, DebugWidth lettura, bool cpuArm) {
    const auto v = DecodificaLettura(corpo, lettura, cpuArm);
    // The byte is the high half of the word: 0x4100 gives 0x41. Read at its own width,
    // DecodificaLettura has already picked it out.
    if (v && w == DebugWidth::Byte && lettura == DebugWidth::Word) return *v >> 8;
    return v;
}

Limiti LimitiNuovoValore(const LineaDebug& l, bool ladderInterpretato, bool esadecimale) {
    if (BitOperando(l.operando, ladderInterpretato) >= 0) return {0, 1};
    // A value typed in hex is taken as unsigned whatever the type of the line, so a signed byte
    // accepts up to 255 there.
    return LimitiNuovoValore(l.width, esadecimale ? Tipo::WORD : l.tipo);
}

// When true, the current word has to be read first and passed to ParolaDaScrivere, or the
// neighbouring bits would be overwritten.
bool ScritturaParziale(const LineaDebug& l, bool ladderInterpretato) {
    return BitOperando(l.operando, ladderInterpretato) >= 0 || l.width == DebugWidth::Byte;
}

// Meant for lines where ScritturaParziale holds, since a value that is not a bit is treated as a
// byte. Any nonzero value sets the bit: bit 1 on a word of 5 gives 7. A byte replaces the high
// half: 65 into 258 gives 65 * 256 + 2 = 16642.
uint16_t ParolaDaScrivere(const LineaDebug& l, uint16_t parola, bool ladderInterpretato) {
    const uint32_t nuovo = Unsigned32(l.nuovo);
    if (const int bit = BitOperando(l.operando, ladderInterpretato); bit >= 0) {
        const auto maschera = uint16_t(1u << bit);
        return nuovo != 0 ? uint16_t(parola | maschera) : uint16_t(parola & ~maschera);
    }
    return uint16_t(((nuovo & 0xFF) << 8) | (parola & 0xFF));
}

}  // namespace parvela::device::debug
