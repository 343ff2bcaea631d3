#pragma once
// The tables a printout prints beside the pictures: the key macros of a page and the texts of every
// string and bit-string variable in every language. Row 0 is the heading row. Every cell is UTF-8:
// the project's single-byte texts are converted, so that a heading of the string table and a name
// of the project print side by side.
#include <string>
#include <vector>

#include "project/Progetto.h"

namespace parvela::stampa {

using RigaGriglia = std::vector<std::string>;
using GrigliaStampa = std::vector<RigaGriglia>;

// The physical keys of page `pagina` (language 1) that have a press or a release macro.
GrigliaStampa CaricaMacroPaginaGriglia(const progetto::ModelloProgetto& p, int pagina);
// The touch keys of page `pagina` (language 1) that have a press or a release macro.
GrigliaStampa CaricaMacroPaginaGraficaGriglia(const progetto::ModelloProgetto& p, int pagina);
// Every string variable with its non-empty texts in every language. The texts (and the bit-string
// texts below) are converted as their editors show them: Cyrillic letters for the Cyrillic set.
GrigliaStampa CaricaStringheGriglia(const progetto::ModelloProgetto& p);
// Every bit-string variable with the bits that have a true or a false text, in every language.
GrigliaStampa CaricaBitStringheGriglia(const progetto::ModelloProgetto& p);

// A table row as one line: each cell padded (by characters, not bytes) with blanks to its column's width. A cell as long
// as its width or longer is printed whole and followed by one blank, so that no text is lost and no
// two cells run together.
std::string RigaTabella(const RigaGriglia& celle, const std::vector<int>& larghezze);

// A table row as the lines it is printed on, each at most `colonne` characters wide (0: no limit): a
// row too wide for the sheet goes on on the next line between two cells, never inside one, where a
// cell cut in two would read as two values. Only a cell wider than a whole line is left to be cut.
std::vector<std::string> RigheTabella(const RigaGriglia& celle, const std::vector<int>& larghezze, size_t colonne);
// The same for a row printed with its cells separated by a tab, tabs stopping every eight columns;
// trailing blanks are dropped.
std::vector<std::string> RigheConTab(const RigaGriglia& celle, size_t colonne);

// The same grid as one item: cells separated by a tab, rows by a carriage return.
std::string TestoGriglia(const GrigliaStampa& g);

}  // namespace parvela::stampa
