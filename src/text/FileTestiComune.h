#pragma once
// What the translation text file's writer and reader both follow: its marks, its numbers and the
// string variables it lists.
#include <string>
#include <vector>

#include "project/Progetto.h"
#include "project/ProfiloTerminale.h"

namespace parvela::text::file_testi {

// A text between two of these is one field; a variable's cell in a page text is this byte.
inline constexpr char kStx = 2;
inline constexpr char kCellaVariabile = '\xFE';

// `n` with leading zeros to `cifre` digits.
std::string Numero(int n, int cifre);
bool DiTipo(const progetto::FunzioneGrafica& f, const char* tipo);
// Pixels of one character cell, at least one.
int Cella(int pixel, int celle);
// The used string (tipo "STR") or bit-string variables in list order.
std::vector<int> Usate(const progetto::ModelloProgetto& p, const progetto::ProfiloTerminale& t, const char* tipo);

}  // namespace parvela::text::file_testi
