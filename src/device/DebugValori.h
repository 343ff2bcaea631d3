#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace parvela::device::debug {

// A line's value slot when it holds nothing.
inline constexpr double ValoreNessuno = 4294967296.0;

enum class DebugWidth { Byte, Word, Long, Nessuna };
// "BYTE_WIDE", "WORD_WIDE", "LONG_WIDE" as the project file stores them; anything else: none.
DebugWidth LeggiWidth(std::string_view testo);
const char* NomeWidth(DebugWidth w);

// Display type codes as the project file stores them.
namespace Tipo {
constexpr int WORD = 0, WORD_0 = 1, INT = 2, INT_0 = 3, HEXA = 4, BIN = 5, ASCII = 6, TIMER = 7, DATE = 8,
              TIME = 9, STRING = 10, BIT_STR = 11, STR_ARRAY = 12, LIFE_TIME = 13, ISTO = 14;
}

// One watch line: what the grid shows and what the poll reads and writes.
struct LineaDebug {
    std::string operando;
    std::string simbolo;
    DebugWidth width = DebugWidth::Word;
    // The width as the project file wrote it: written back as it was while it names `width`.
    std::string dimensione;
    int tipo = Tipo::WORD;
    double valore = ValoreNessuno;  // as last read
    double nuovo = ValoreNessuno;   // typed, waiting to be written
};

// Upper-case hex, negatives as 32-bit two's complement, the rightmost n digits, zero-filled.
std::string NumToHexStrFill(int64_t v, int n);
// Byte sum modulo 256 as two upper-case hex digits; "00" for an empty text.
std::string CalcCheckSumDebug(std::string_view testo);

// Four hex digits of the word address of an operand ("DATA_12" -> "000C"); empty when the operand
// names no area the terminal's memory map knows.
std::string IndirizzoOperando(std::string_view operando, bool ladderInterpretato);

// Serial settings of the debugger and the on-line mode for the BAUDRATE_ONLINE setting.
std::string ImpostazioniOnline(int baudrateOnline);
// The rate alone ("19200" for any value but 1, 3 and 4).
std::string VelocitaOnline(int baudrateOnline);

// Request frames (STX .. ETX). Reads of a modem link go to station 01; writes always to 00.
std::string RichiestaLettura(std::string_view indirizzo, DebugWidth w, bool modem);
std::string RichiestaScrittura(std::string_view indirizzo, DebugWidth w, double valore, bool cpuArm);

// The digits a read reply carries: four for the one word a WORD line asks for, eight for the two
// words of the others.
std::size_t CifreLettura(DebugWidth w);
// The value in the body of a read reply: exactly the digits asked for, then their checksum; none
// for anything else (our own request echoed, a refusal, a reply of another length).
std::optional<uint32_t> DecodificaLettura(std::string_view corpo, DebugWidth w, bool cpuArm);

// Outcome of a write reply body, judged whole first (no character above 127, its checksum right):
// the refusal is NAK first, whatever the terminal adds behind it; the acknowledgement is the ACK
// frame alone, since any other sound text answers some other request.
enum class EsitoScrittura { NessunaRisposta = 0, Ack = 6, Nak = 21, ErroreSintassi = 27 };
EsitoScrittura ValutaScrittura(const std::optional<std::string>& corpo);

// Texts of the grid's current-value and new-value columns.
std::string FormatCurValue(const LineaDebug& l, bool ladderInterpretato);
std::string FormatNewValue(double valore, bool hex);

// Limits a typed new value must keep, by width and display type.
struct Limiti {
    double minimo, massimo;
};
Limiti LimitiNuovoValore(DebugWidth w, int tipo);

// The bit of its word an INP, OUT, SYS, RTF or FLAG operand names (its index modulo 16); -1 for
// the operands of whole words.
int BitOperando(std::string_view operando, bool ladderInterpretato);
// The width a line's word is read at: a bit operand's one word, whatever width the line was given,
// so that its bit is never taken from the word after.
DebugWidth WidthLettura(std::string_view operando, DebugWidth w);
// The same inside the operand's area: where the word after the line's own is not the area's
// (`parolaSeguente` false), a byte, the high byte of its word, is read with that word alone, and a
// long cannot be read at all (none): no request ever reaches past the area's end.
DebugWidth WidthLettura(std::string_view operando, DebugWidth w, bool parolaSeguente);
// The value of a read reply asked for at `lettura` for a line of width `w`: a byte read with its word
// alone is that word's high byte, as it is the first of two words read.
std::optional<uint32_t> ValoreLettura(std::string_view corpo, DebugWidth w, DebugWidth lettura, bool cpuArm);
// A bit line's new value is its bit (0 or 1); the others' by width and display type, except that
// hexadecimal entry types the word's bits, so that a signed line takes FFFF (-1) there too.
Limiti LimitiNuovoValore(const LineaDebug& l, bool ladderInterpretato, bool esadecimale = false);
// The terminal writes whole words only: a bit line or a byte line changes part of its word, which
// is written as the terminal holds it right then with only that part changed.
bool ScritturaParziale(const LineaDebug& l, bool ladderInterpretato);
// `parola` as just read, with the line's bit set to its new value, or its byte (the high one, the
// byte a byte line shows) made the new value.
uint16_t ParolaDaScrivere(const LineaDebug& l, uint16_t parola, bool ladderInterpretato);

}  // namespace parvela::device::debug
