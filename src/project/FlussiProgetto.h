#pragma once
// Opening and saving a project: the dialogs, the checks and the swap of the open project.
// A file that cannot be read whole leaves the open project, its path and its title untouched; a save
// that cannot complete leaves the project file as it was. The caller tells the project's document
// what happened (saved, loaded), which keeps the modified flag.
#include <filesystem>
#include <functional>
#include <string>

#include "common/VersioneProgramma.h"
#include "project/DocumentoProgetto.h"
#include "project/FileProgetto.h"
#include "project/InterfacciaProgetto.h"

namespace parvela::progetto {

struct ContestoFile {
    ModelloProgetto& p;
    ProfiloTerminale& t;  // the open project's terminal model; replaced by a load
    InterfacciaProgetto& ui;
    CaricaProfilo profili;
    std::filesystem::path cartellaProgramma;  // holds Roll-Back/
    int offsetLingua = 10000;
    std::string versione = comune::kVersioneProgramma;
    std::string pathProgetti;  // folder of the project dialogs (updated by the dialogs)
    std::string pathPlc;       // folder of the instruction-list dialog
    bool modificato = false;   // the open project has edits its file does not hold
    DocumentoProgetto* documento = nullptr;  // the document of `p`, which an opening replaces (none: a document over `p`)
    // What every save does first (the ladder editor's program into the project); false, reported, stops it.
    std::function<bool()> primaDelSalvataggio = {};
    bool salvataggioFallito = false;  // the last save was tried and failed; the user has been told why
    // The terminal of an opened project's model line, handed to the document with the project (none:
    // the document keeps its terminal).
    std::function<catalogo::StatoTerminale(const std::string& lineaModello)> terminale = {};
    // What every completed save does last (the editor windows' places), the save an opening asks for included.
    std::function<void()> dopoIlSalvataggio = {};
};

// Saves the open project; asks for names first when it is untitled. True when the file was written;
// false for a cancelled dialog or a failure (`salvataggioFallito`).
bool SalvaProgetto(ContestoFile& c);
bool SalvaConNome(ContestoFile& c);
// Opens a project; an empty path asks for it. True when the project was replaced. A save asked for on
// the way that fails stops the opening, so its edits stay open.
bool CaricaProgettoBis(ContestoFile& c, std::string percorso);

}  // namespace parvela::progetto
