#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace parvela::comune {

// The compact list syntax of the terminal configuration: items separated by ",", a range written
// PREFIX<first>..PREFIX<last> (INP_0..INP_15) stands for every numbered item between.

// The most items an expansion gives: twice a full 16-bit range, beyond any list a model names.
inline constexpr std::size_t kMaxVociLista = 131072;

// Expands the list into `uscita`: entry 0 empty, then one entry per item in list order, the items
// past kMaxVociLista left out. The list text is consumed (left empty), as callers expect.
void EspandiListaIntervalli(std::vector<std::string>& uscita, std::string& lista);
// The same, for callers that keep their text.
std::vector<std::string> EspandiLista(std::string lista);

// Reads the number starting at 1-based `inizio` in the text before the first "." and in the text
// after the last ".", into Comune().EstremoInferiore and EstremoSuperiore.
void EstremiIntervallo(const std::string& testo, int inizio);

struct Estremi {
    std::int16_t inferiore = 0;
    std::int16_t superiore = 0;
};
Estremi LeggiEstremi(const std::string& testo, int inizio);

// The sizes of a key list's ranges: its "F_" range and its other range.
struct ConteggioTasti {
    std::int16_t funzione = -1;   // -1: no such range in the list
    std::int16_t intervallo = -1;
};
// The number of items; 0 for an empty text. A range whose last number is below its first counts 0.
// The key ranges are recorded only when asked to.
std::int16_t ContaElementi(const std::string& lista, ConteggioTasti* tasti = nullptr);

}  // namespace parvela::comune
