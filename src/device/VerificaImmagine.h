#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace parvela::device {

// What is wrong with an image: the line (from 1) and why.
struct DifettoImmagine {
    std::size_t riga = 0;
    std::string motivo;
};

// The record forms an image may hold: Motorola S-records, and for the ARM boot program Intel HEX
// lines as well (its loader takes both).
enum class FormatoImmagine { S20, S20ConIntelHex };

// Checks an image as a whole before anything goes out: every line a complete record (hex digits,
// a count that agrees with the length, a matching checksum), every S5/S6 count equal to the data
// records it counts, a termination record at the end and nothing but empty lines after it.
// Termination records may also close sections inside a joined image. Empty when the image is sound.
std::optional<DifettoImmagine> VerificaRigheImmagine(const std::vector<std::string>& righe,
                                                     FormatoImmagine formato = FormatoImmagine::S20);

// The check of every download, before the port is opened: a bad image is refused with a box that
// names the file and the line, and false comes back. A file that does not exist passes: each
// download reports a missing file with its own message.
bool ImmagineInviabile(const std::string& percorso, FormatoImmagine formato = FormatoImmagine::S20);

// Whether an image gives the terminal something to write (`scrive` judges its lines). The paths
// that erase the terminal's memory before their first record would otherwise leave it empty and
// report success. False after a box that names the file; a file that does not exist passes.
bool ImmagineConDati(const std::string& percorso, const std::function<bool(const std::vector<std::string>&)>& scrive);

}  // namespace parvela::device
