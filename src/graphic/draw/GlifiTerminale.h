#pragma once
// The terminal's own 5 x 7 glyphs, read from the font strips shipped in Pictures/Font: the standard
// and the Cyrillic set (code c at x = 5c) and the strip of codes 128..159 both sets share.
#include <QColor>
#include <QImage>
#include <array>
#include <filesystem>

namespace parvela::text::draw {

class GlifiTerminale {
public:
    static constexpr int kLarghezza = 5, kAltezza = 7;

    // Reads the strips from `cartella` (the Pictures/Font folder); missing strips leave no glyphs.
    explicit GlifiTerminale(const std::filesystem::path& cartella);
    // The strips of the program folder, read once.
    static const GlifiTerminale& Programma();

    bool Disponibili() const { return disponibili_; }
    // The glyph of `codice` as a picture of `colore` on transparent, scaled to fill `larghezza` x
    // `altezza` by whole pixels and centred; a blank code gives a clear picture.
    QImage Glifo(unsigned char codice, bool cirillico, const QColor& colore, int larghezza, int altezza) const;
    // Whether dot (x, y) of the glyph is lit.
    bool Punto(unsigned char codice, bool cirillico, int x, int y) const;

private:
    // One bit per dot: row y of code c is bits 0..4 of righe_[set][c][y].
    using Set = std::array<std::array<uint8_t, kAltezza>, 256>;
    std::array<Set, 2> set_{};
    bool disponibili_ = false;
};

}  // namespace parvela::text::draw
