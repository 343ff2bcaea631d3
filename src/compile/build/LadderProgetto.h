#pragma once
// Joins a project's document and its ladder state (ladder::LadderDi): the ladder keeps its own
// program and MOVT list, the project file carries both. Each routine reads and writes only the
// document it is handed.

#include "project/DocumentoProgetto.h"

namespace parvela::compile {

// Loads the ladder project's program into the ladder state: from the ladder work file when
// Ladder_Dir is "None" (any letter case), else from the file Ladder_Dir names. An instruction-list
// project or an empty source leaves the ladder alone. A ladder project's MOVT tables go into the ladder's
// list, which the tables window edits. True when a program was loaded.
bool CaricaLadderProgetto(progetto::DocumentoProgetto& documento);

// Before a save: writes the ladder program into the ladder work file and takes the file's lines
// as the project's embedded ladder, and the ladder's MOVT tables as the project's, an edit of
// `documento`. A ladder that failed to load leaves the embedded lines and tables as they were opened. False when a long operation holds the project, or (reported)
// when the work file could not be written.
bool AggiornaLadderProgetto(progetto::DocumentoProgetto& documento);

// Gives a new ladder project its empty program, named after the project, with a fresh symbol
// table; an instruction-list project leaves the ladder alone.
void NuovoLadderProgetto(progetto::DocumentoProgetto& documento);

// A project just created: its ladder as NuovoLadderProgetto makes it, and with a PLC the terminal's
// fixed names in the symbol table, which an instruction-list project's file then carries.
void NuovoProgettoCreato(progetto::DocumentoProgetto& documento);

// A project read back from a terminal whose ladder is still the new program it was given: its PLC
// program is not there to build.
bool ProgrammaPlcNonRiletto(const progetto::DocumentoProgetto& documento);

// A ladder project whose program did not load holds an empty one in its place, which a build would
// give the terminal: the user is told (kMsgLadderNonCaricato, naming the file) and true is returned.
constexpr int kMsgLadderNonCaricato = 9701;
bool LadderNonCaricato(const progetto::DocumentoProgetto& documento);

// Hands the project's MOVT tables to the ladder's list (the tables window and the translation) (the project's list is 1-based with a
// dummy first slot, the ladder's is not).
void PassaTabelleMovt(progetto::DocumentoProgetto& documento);

// Before a translation: the ladder that holds the project's program keeps its tables as the tables
// window left them; any other ladder is given the project's.
void TabelleMovtPerLaTraduzione(progetto::DocumentoProgetto& documento);

// The translation of the build: the ladder of `documento` (its tables as TabelleMovtPerLaTraduzione
// leaves them) into Plc.plc for its terminal. True when written; a failure is reported.
bool TraduciLadderProgetto(progetto::DocumentoProgetto& documento);

}  // namespace parvela::compile
