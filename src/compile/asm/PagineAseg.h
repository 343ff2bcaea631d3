#pragma once
// The page source in the ASEG dialect (pages.asm of terminals without an interpreted ladder): the
// page image of the latest compile written as labelled data, one record per item, with each item's
// address beside its label and pointers written as the labels they point at.
#include <string>

#include "catalogue/ConfigurazioneTerminale.h"
#include "compile/CompilatoreS20.h"
#include "project/Progetto.h"

namespace parvela::compile {

// The whole file, CR LF lines, single-byte text. `data` is the date line's "dd.mm.yyyy"; the
// three-argument form uses today's date.
std::string TestoPageAsm(const progetto::ModelloProgetto& p, const ModelloCompilato& m, const catalogo::ConfigurazioneTerminale& t);
std::string TestoPageAsm(const progetto::ModelloProgetto& p, const ModelloCompilato& m, const catalogo::ConfigurazioneTerminale& t,
                         const std::string& data);

// Writes pages.asm into the program folder from the project and terminal of `documento` and its
// latest compile. False when there is no successful compile, or (after a message box) when the file
// cannot be written; an older file then stays whole.
bool CreaPageAsm(const progetto::DocumentoProgetto& documento);

}  // namespace parvela::compile
