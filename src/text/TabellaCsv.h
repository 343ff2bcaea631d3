#pragma once
// The text table's CSV file: one line per row, the text between two double quotes, CR LF. Nothing is
// escaped; bytes are the terminal's codes, mapped towards code page 1251 for a Cyrillic language.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace parvela::text {

// A language whose upper-cased name holds "CIRILLICO" or "RUSS" is exchanged through code page 1251.
bool LinguaCirillica(std::string_view nome);

struct EsitoCsv {
    bool ok = true;
    std::size_t riga = 0;  // the row the export refused, from 1
    std::string motivo;    // English, for the message
    int numero = 0;              // the platform's error number when the file could not be read
    bool altraCodifica = false;  // the import found a file in Unicode
    // Export of a Cyrillic language: rows holding a code that would not read back the same once
    // their line is changed in the file.
    std::vector<std::size_t> righePerse;
};

// The file's bytes for the rows (text column only, row 1 first). A row that the format cannot carry
// (a line end inside it) refuses the export.
EsitoCsv EsportaCsv(const std::vector<std::string>& righe, bool cirillico, std::string& bytes);

// Reads a file into the rows by position: line k into row k; lines beyond the rows are ignored and
// rows without a line, or whose line is empty, keep their texts. A line ends at CR LF, CR or LF.
// For a Cyrillic language a line as the export writes the row's text now leaves the row as it is.
// A file in Unicode (a byte-order mark at its start) is refused and changes no row; so is a file with a
// line of three or more characters that opens with a double quote and does not close with one (riga
// names it): its last character would be dropped as its quote.
EsitoCsv ImportaCsv(std::string_view bytes, bool cirillico, std::vector<std::string>& righe);
// The same from a file, read by the rule for outside files; a file refused by it gives riga 0 and
// the reason.
EsitoCsv ImportaCsvDaFile(const std::filesystem::path& file, bool cirillico, std::vector<std::string>& righe);

}  // namespace parvela::text
