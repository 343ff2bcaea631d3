#pragma once
// The terminal's own glyphs, read from the pictures shipped in Pictures/Font: the 5 x 7 strips of the
// standard and the Cyrillic set (code c at x = 5c) and of codes 128..159 both sets share, and the
// pictures of the proportional fonts 1..8 (folder n, one picture per code, drawn at twice the display
// resolution). Every picture is black ink on white paper.
#include <QColor>
#include <QImage>
#include <array>
#include <filesystem>
#include <vector>

namespace parvela::grafico::draw {

// One picture of a proportional font: its ink dots, row by row.
struct FiguraGlifo {
    int larghezza = 0, altezza = 0;
    std::vector<uint8_t> punti;
    bool Punto(int x, int y) const {
        return x >= 0 && y >= 0 && x < larghezza && y < altezza && punti[size_t(y * larghezza + x)];
    }
};

class GlifiTerminale {
public:
    static constexpr int kLarghezza = 5, kAltezza = 7;
    static constexpr int kFontProporzionali = 8;

    // Reads the strips and the font folders from `cartella` (the Pictures/Font folder); missing
    // pictures leave no glyphs.
    explicit GlifiTerminale(const std::filesystem::path& cartella);
    // The pictures of the program folder, read once.
    static const GlifiTerminale& Programma();

    bool Disponibili() const { return disponibili_; }
    // The folder the pictures were read from.
    const std::filesystem::path& Cartella() const { return cartella_; }
    // The glyph of `codice` as a picture of `colore` on transparent, scaled to fill `larghezza` x
    // `altezza` by whole pixels and centred; a blank code gives a clear picture.
    QImage Glifo(unsigned char codice, bool cirillico, const QColor& colore, int larghezza, int altezza) const;
    // Whether dot (x, y) of the 5 x 7 glyph is lit.
    bool Punto(unsigned char codice, bool cirillico, int x, int y) const;
    // The picture of `codice` in proportional font 1..8; null when the font has none for it.
    const FiguraGlifo* Figura(int font, unsigned char codice) const;

private:
    // One bit per dot: row y of code c is bits 0..4 of set_[set][c][y].
    using Set = std::array<std::array<uint8_t, kAltezza>, 256>;
    std::array<Set, 2> set_{};
    std::filesystem::path cartella_;
    mutable std::array<std::array<FiguraGlifo, 160>, kFontProporzionali> font_{};
    mutable std::array<bool, kFontProporzionali> caricato_{};
    bool disponibili_ = false;
};

}  // namespace parvela::grafico::draw
