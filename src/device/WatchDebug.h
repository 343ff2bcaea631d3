#pragma once
// Editing the debugger's watch table: lines appended and removed, a line's operand, display type
// and width chosen. The window's in-cell editors call these; nothing here knows about widgets.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ConfigurazioneTerminale.h"
#include "device/DebugValori.h"

namespace parvela::progetto {
struct TabellaDebugProgetto;
}

namespace parvela::device::debug {

inline constexpr int MaxLineeDebug = 100;

// A line appended and not filled yet: no operand, width or type.
LineaDebug LineaVuota();
inline bool IsLineVoid(const LineaDebug& l) { return l.operando.empty(); }
// DebugLineCount: the filled lines (only the last line can be empty).
int LineeCompilate(const std::vector<LineaDebug>& linee);

// INP, OUT, SYS, RTF and FLAG operands show the state of their bit: their type is always WORD.
bool InAreaBit(std::string_view operando, const catalogo::PrefissiAree& p);
// Only data words may be read as long words.
inline bool LarghezzaScegliibile(std::string_view operando) { return operando.find("DATA") != std::string_view::npos; }
DebugWidth WidthDefault(std::string_view operando);

// A line's width set: a value read, and a new value typed, at another width are forgotten (the new
// value was meant for the words of that width, and is never written to others).
void ImpostaWidth(LineaDebug& l, DebugWidth w);

// The address editor's text made an operand of the list: upper-cased, its index written as the list
// writes it (DATA_3 -> DATA_03); none when the model has no such operand (FormeOperandi then tells
// the forms it takes).
std::optional<std::string> CheckCboAddr(std::string_view testo, const std::vector<std::string>& lista,
                                        const catalogo::PrefissiAree& p);
// The operand part of a symbol editor's entry ("DATA_05 : SPEED" -> "DATA_05"); a text without a
// colon is taken whole.
std::string CopySimbToAddr(std::string_view testo);
// The symbol editor's entries: each operand, then " : " and its symbol when it has one.
std::vector<std::string> VociSimboli(const std::vector<std::string>& lista,
                                     const std::function<std::string(const std::string&)>& simbolo);

// Stores an address in a line (checked as CheckCboAddr does) and completes a line filled for the
// first time: its symbol, its default width, WORD for bit areas and new lines; another word shows no
// value until it is read, and takes no new value typed for the word before. False, the line
// untouched, for an operand the model does not have.
bool ApplyCboAddr(LineaDebug& l, std::string_view testo, const std::vector<std::string>& lista, const catalogo::PrefissiAree& p,
                  const std::function<std::string(const std::string&)>& simbolo);

enum class EsitoWatch { Ok, Massimo, Incompleta, Unica };
// Appends one empty line; refused at 100 lines and after an empty last line.
EsitoWatch AppendLine(std::vector<LineaDebug>& linee);
// Removes the line at `indice` (0-based), the ones after it moving up; the only line stays.
EsitoWatch RemoveLine(std::vector<LineaDebug>& linee, int indice);

// The project's table for these lines (all but a last line appended and not filled; speed kept),
// each line not edited written back as it was read, and the lines of a table.
void ScriviTabella(const std::vector<LineaDebug>& linee, progetto::TabellaDebugProgetto& t);
std::vector<LineaDebug> LeggiTabella(const progetto::TabellaDebugProgetto& t);

}  // namespace parvela::device::debug
