#pragma once
// The translation file from the main window: the export of one language and the import into a new
// or an existing language, each with its dialog, its file dialog and its messages.
#include <functional>
#include <string>

#include "project/DocumentoProgetto.h"
#include "project/ProfiloTerminale.h"

class QWidget;

namespace parvela::text::ui {

// Asks the language, the file and leave to write; writes the file. Nothing without a display.
void EsportaTestiLingua(QWidget* padre, const progetto::DocumentoProgetto& documento, const progetto::ProfiloTerminale& t);

// Asks the file and the destination; reads the file apart from the project and, when all of it
// fits, writes its texts as one edit of the document. `maxLang` limits the languages.
void ImportaTestiLingua(QWidget* padre, progetto::DocumentoProgetto& documento, const progetto::ProfiloTerminale& t,
                        const std::string& maxLang);

// Where the file dialogs of both start: the folder of the last file the import chose, else ImpExp in
// the program folder.
std::string CartellaFileTesti();

// For tests: answers the file dialogs in place of the window (save: true for the export's).
using RispostaFileTesti = std::function<std::string(bool salva)>;
void ImpostaRispostaFileTesti(RispostaFileTesti risposta);

}  // namespace parvela::text::ui
