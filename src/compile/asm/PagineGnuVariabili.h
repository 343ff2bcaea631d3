#pragma once
// What the variable, key and table sections of the GNU-dialect page source share among themselves.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "compile/asm/PagineGnu.h"

namespace parvela::compile::gnu {

// The writer refused a value: a number with a fraction where the terminal reads a whole number.
constexpr int kMsgValoreNonIntero = 9160;
// The writer refused a whole-number field that holds neither a whole number nor a name.
constexpr int kMsgCampoNonIntero = 9591;
// The writer refused a whole number that the record's 16-bit word cannot carry.
constexpr int kMsgFuoriParola = 9599;
// The writer refused a value that the record's byte cannot carry.
constexpr int kMsgFuoriByte = kMsgValoreFuoriByte;


// The name of a firmware constant of a group by its value; the value itself when the group has
// no such name, so the operand is never empty and assembles to the same number.
std::string NomeCostante(std::int64_t valore, const std::string& gruppo);

// Ordinal (from 1) of a VariabiliUsate entry among the entries on the same port, as decimal text.
std::string TrovaSottoIndiceVariabile(const Scrittore& s, int indice);
// 1-based index of the external variable whose DATA address is this number; 0 when none is.
int TrovaIndiceDaNumero(const Scrittore& s, std::int64_t numero);

// Operand of a whole-number field held as text: a whole number in plain decimal, "0" when empty,
// a name (a firmware constant) as stored. None for anything else: a number with a fraction, a comma
// (which would split it into two values), an expression, a number written in another base.
std::optional<std::string> OperandoIntero(std::string_view testo);
// Operand of a whole-number field held as a double: its decimal text; none with a fraction.
std::optional<std::string> OperandoDouble(double valore);

// Reports a refused value of a page's variable once per file and marks the write failed.
void RifiutaValore(Scrittore& s, int pagina, int indice, const std::string& campo, const std::string& valore,
                   int messaggio = kMsgValoreNonIntero);

// "Page 2, INT 40 COM_0: minimo": where a field of a page's variable is, as the messages name it.
std::string DoveVariabile(const Scrittore& s, int pagina, int indice, const std::string& campo);

// The tables that follow the record var_NNN_k of VariabiliUsate entry `indice`.
void ScriviTabellaStringhe(Scrittore& s, int pagina, int indice);     // s_NNN_iii or bs_NNN_iii, when the type has one
void ScriviTabellaImmagini(Scrittore& s, int pagina, int k, int indice);  // vObj_NNN_kkk of object variables

}  // namespace parvela::compile::gnu
