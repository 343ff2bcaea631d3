#pragma once
// Housekeeping of the picture registry and of the touch keys, run before a graphic project is saved
// or compiled (pictures) and after a touch project is opened (touch keys).
#include <string>
#include <vector>

#include "project/ProfiloTerminale.h"
#include "project/Progetto.h"

namespace parvela::progetto {

// Keeps the string and bit-string objects that VAR objects of the pages show, one entry per object.
void RiordinaVarOBJ(ModelloProgetto& p);
// True when a reference of language 1 names picture n.
bool ControllaUsoImmagine(const ModelloProgetto& p, const ProfiloTerminale& t, int n);
// Drops the pictures nothing uses and renumbers every reference; the order of the others is kept.
void PuliziaImmagini(ModelloProgetto& p, const ProfiloTerminale& t);
// True when PuliziaImmagini would change anything in the project; the project is only read.
bool PuliziaImmaginiCambia(const ModelloProgetto& p, const ProfiloTerminale& t);
// Removes the touch keys that no KEYS object of their page refers to and renumbers the references.
void PuliziaPulsantiGraph(ModelloProgetto& p);

}  // namespace parvela::progetto
