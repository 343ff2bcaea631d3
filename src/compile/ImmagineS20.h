#pragma once
// The terminal form of a registered picture: a small header and the pixels laid out for the display.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parvela::compile {

struct FormatoImmagine {
    bool colori = false;
    bool verticale = false;  // models that pack one byte per pixel column of a cell row
    int larghezzaCella = 6;  // W, H: the character cell in pixels
    int altezzaCella = 8;
};

// Width and height and the pixel digits of an image string, when the string holds all the pixels it
// announces; nothing when it is cut short or damaged.
struct StringaLetta {
    int larghezza = 0;
    int altezza = 0;
    std::string dati;
};
std::optional<StringaLetta> LeggiStringaImmagine(const std::string& s, bool colori);
// The same read in place, for the compile of every registered picture: `dati` is a view into the
// string, which must outlive it.
struct VistaImmagine {
    int larghezza = 0;
    int altezza = 0;
    std::string_view dati;
};
std::optional<VistaImmagine> LeggiVistaImmagine(const std::string& s, bool colori);
bool StringaImmagineValida(const std::string& s, bool colori);

// The palette entry a colour pixel compiles to: the nearest one, lowest index on ties, found
// without searching the whole table.
int IndiceColore(std::int32_t rgb);

// Header and bitmap of one picture (the string must have passed LeggiStringaImmagine).
std::vector<std::uint8_t> CompilaImmagine(const StringaLetta& img, const FormatoImmagine& f);
std::vector<std::uint8_t> CompilaImmagine(const VistaImmagine& img, const FormatoImmagine& f);

// Monochrome bitmap bytes read back from a terminal, regrouped eight pixels to a byte.
std::string TrovaMappaObj(const std::string& bitmap, int larghezzaCella);

}  // namespace parvela::compile
