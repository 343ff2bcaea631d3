#pragma once
// How many cells a variable takes on a text page. The editor places a variable by this rule and
// every road that reads or rebuilds a page (project file, page image, translation file, the text
// editor's clipboards) finds its cells by it, so that none of them takes a cell more or less.
#include <string>
#include <string_view>

#include "project/Progetto.h"

namespace parvela::progetto {

// The placeholder a variable shows on a text page, one character a cell: a time or date kind's
// pattern whatever its digits; else a "V" for every digit, then "." and a "V" for every decimal when
// it has decimals, after a sign cell for INT and INT_0 (type word compared without regard to case).
std::string SegnapostoTesto(std::string_view tipo, int cifre, int punti);

// The cells from the variable's first one: one per character of its placeholder, and the first
// cell even when the placeholder is empty (a variable always holds the cell it starts in).
int CelleTesto(std::string_view tipo, int cifre, int punti);
int CelleVariabile(const Variabile& v);

// Of those, the cells its sign, digits, point and decimals account for. A time or date kind's
// pattern may be wider than the digits its terminal gives it (a date's ten cells, eight digits): a
// reader gives it the cells past its digits only where they still show its placeholder, so that a
// text written there by another program stays text.
int CelleCifre(const Variabile& v);

// The placeholder a variable's object shows on a graphic page: a "V" for every digit, then "." and a
// "V" for every decimal when it has decimals, after a "+" when `segno`. The page editor and the
// decoder of a received image both build it here.
std::string SegnapostoGrafico(int cifre, int punti, bool segno);
// The editor's sign: INT and INT_0, the type word compared exactly (bars, graphs and gauges never
// take one).
std::string SegnapostoGrafico(const Variabile& v);

}  // namespace parvela::progetto
