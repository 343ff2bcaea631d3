#pragma once
// What the list editors of the option windows share: their message boxes by string number, the
// input box that names an entry (replaceable, so that tests answer it), and the text conversions
// at the window edge.
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "project/DocumentoProgetto.h"
#include "project/VariabiliEsterne.h"

class QWidget;

namespace parvela::progetto::ui {

QString QTesto(const std::string& singoloByte);
std::string BTesto(const QString& testo);

// A box whose text is message `id` between `prima` and `dopo` (single-byte project texts), titled
// with message `titolo` and, when given, a blank and message `titolo2` (0: the program's title).
int MessaggioEditore(int id, int titolo, int titolo2, int stile, const std::string& prima = {},
                     const std::string& dopo = {});

// The input box: prompt, title and default text in; the typed text out, nullopt on cancel.
using CasellaInput = std::function<std::optional<std::string>(const QString& prompt, const QString& titolo,
                                                              const std::string& predefinito)>;
// Installs the box the editors use; an empty function restores the program's own.
void ImpostaCasellaInput(CasellaInput c);
std::optional<std::string> ChiediTestoEditore(QWidget* padre, int prompt, int titolo, int titolo2,
                                              const std::string& predefinito);

// Where the editors write the names of external variables: the symbol table, by DATA number.
SimboliData SimboliCorrenti(int ultimoIndiceData);

}  // namespace parvela::progetto::ui
