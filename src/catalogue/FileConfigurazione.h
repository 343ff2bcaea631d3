#pragma once
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/IniReader.h"

#include <filesystem>
#include <string>
#include <vector>

namespace parvela::catalogo {

// The strict line reader of Parvela.cfg behind the terminal catalogue. Lines end at CR LF, CR or
// LF; empty lines and lines whose first character is ";" are skipped; a header is a line that
// begins with "[" and matches only when the whole line equals "[" + name + "]". An entry's key is
// the text before its first "=" as written, its value the rest with blanks trimmed, a "0x" value
// held as decimal text. Lines without "=" are skipped.
//
// None of these routines lets the event loop run: a handler running there could reload the very
// table being read.

// The model names in file order ("[Model=" and "]" removed from every line holding "[Model=").
// A missing or empty file shows string 512 and gives no names; `valido` tells that case apart.
std::vector<std::string> LeggiTerminaliDisponibiliFileConfigurazione(bool* valido = nullptr);

// Replaces the terminal's TabellaSezioneModello with the section "[<nome>]"; a missing or empty file
// shows 512 and keeps the table as it was. False in that case.
bool LeggiSezioneModello(StatoTerminale& t, const std::string& nomeSezione);
// Replaces the terminal's TabellaVarAttr with the section "[VAR_ATTR]"; same failure handling.
bool LeggiSezioneVarAttr(StatoTerminale& t);

// First entry of the terminal's model section (VAR_ATTR section) whose key equals the given one
// exactly; "" when absent or for an empty key.
std::string TrovaChiaveModello(const StatoTerminale& t, const std::string& chiave);
std::string TrovaAttributiVariabile(const StatoTerminale& t, const std::string& tipo);

// The reader itself, over a file and a header, for callers that keep their own table.
enum class EsitoLettura { Letta, FileVuoto };
EsitoLettura LeggiSezione(const std::filesystem::path& file, const std::string& nomeSezione,
                          std::vector<VoceSezione>& tabella);
std::string TrovaVoce(const std::vector<VoceSezione>& tabella, const std::string& chiave);

}  // namespace parvela::catalogo
