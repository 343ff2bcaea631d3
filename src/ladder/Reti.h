#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ladder/Ladder.h"

namespace parvela::ladder {

// Opens a gap at position q: every network at q or after moves one place on.
void SpostaNetworkAvanti(CProgetto& programma, int32_t q);
// Closes the gap of the network at q (about to be removed): every later network moves one place back.
void SpostaNetworkIndietro(CProgetto& programma, int32_t q);
// Every network is named "Net_" and its position in four digits.
void RinumeraNetwork(CProgetto& programma);
// The network-list entry: name, " - ", title.
std::string VoceListaNetwork(const CNetwork& network);
// The network header's caption: the title, followed for a masked network by "   *** ", the word
// `mascherato` (string 690 in the interface language) and " ***".
std::string TitoloIntestazione(const CNetwork& network, std::string_view mascherato);
// The header's background, 0xRRGGBB: light cyan for a masked network, light yellow otherwise.
uint32_t ColoreIntestazione(const CNetwork& network);

// The key of row r's comment piece: r in four digits (five from row 10000 on) and "#".
std::string Marcatore(int32_t r);

// Row comments packed as "0000#first0001#0002#third".
std::string ComponiCommLinea(const std::vector<std::string>& commenti);
// The comments of rows 0..righe-1. Row r's comment runs from the end of the first marker of r to
// the first marker of r + 1 (to the end without one), and is empty where that marker comes first:
// a comment that holds another row's marker (as "0003#") moves that row's reading to it.
std::vector<std::string> ScomponiCommLinea(const std::string& commLinea, int32_t righe);
// Row r's comment by the same rule (the shown rows are read one by one).
std::string CommentoRiga(const std::string& commLinea, int32_t r);
// The longest comment a row keeps: what its box takes typed (a line editor's own bound), read no
// longer from a file.
inline constexpr size_t kMaxCommentoRiga = 32767;
// Holds a text read to what its rows can keep: each row's comment cut to kMaxCommentoRiga, and no
// more text than the rows' pieces at their longest (the rest no row reads). A text within both
// bounds is kept byte for byte; one past them is written again from its rows. True when cut.
bool LimitaCommLinea(std::string& commLinea, int32_t righe);
// Stores row `riga`'s comment in place of the text that row reads as, leaving every other byte of
// `commLinea` as it was; where the row has no piece, every row is written with its piece. False
// (nothing stored) for a row outside the network.
bool ScriviCommentoRiga(std::string& commLinea, int32_t righe, int32_t riga, const std::string& testo);

// The ladder view options of the per-user settings (section Inizializzazione, "1" shown, default "1").
struct OpzioniVista {
    bool griglia = true;   // Griglia: the grid dots
    bool commenti = true;  // Commenti: the row-comment panel
};
OpzioniVista LeggiOpzioniVista();
bool SalvaOpzioniVista(const OpzioniVista& opzioni);

// Folders the ladder file dialogs start in (section Generale): PathPlc for opening, PathPlcImpExp
// for exports and subroutines, defaulting to Plc and PlcImpExp in the program folder.
std::filesystem::path CartellaPlc();
std::filesystem::path CartellaImpExp();
// Where the open dialog of a .lad file starts: the last ladder folder opened or exported to (PathPlc)
// while it exists, else the folder of the project (its file's path, empty for an untitled one), else
// CartellaPlc.
std::filesystem::path CartellaApriLadder(const std::string& percorsoProgetto);

}  // namespace parvela::ladder
