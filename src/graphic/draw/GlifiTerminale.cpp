/*
 * Turns the terminal's font pictures into tables of ink dots and answers for one dot, one
 * proportional figure or one scaled picture. The constructor reads the 5 x 7 strips at once, while
 * a proportional font waits until `Figura` first asks for it and then stays in the object's
 * mutable caches. `Programma` keeps one shared object for the program folder and builds a new one
 * when that folder changes.
 */
#include "graphic/draw/GlifiTerminale.h"

#include <QPainter>
#include <memory>
#include <set>

#include "common/draw/ImmagineEsterna.h"
#include "platform/ProgramFolder.h"

namespace parvela::grafico::draw {

namespace {
// Both tests are needed: a fully transparent pixel can still carry black, and must count as paper.
bool Inchiostro(const QImage& img, int x, int y) {
    const QColor c = img.pixelColor(x, y);
    return c.alpha() > 127 && c.lightness() < 128;
}
// Dark dots of a strip, glyph by glyph from code `primo` on.
void Leggi(const QImage& striscia, int primo, std::array<std::array<uint8_t, 7>, 256>& set) {
    // Columns left over after the last whole glyph are ignored: a strip 642 pixels wide gives 128
    // glyphs.
    const int glifi = striscia.width() / GlifiTerminale::kLarghezza;
    for (int g = 0; g < glifi && primo + g < 256; ++g)
        for (int y = 0; y < GlifiTerminale::kAltezza && y < striscia.height(); ++y) {
            // The leftmost dot is bit 0, so a row with only its outer dots lit becomes 1 + 16 =
            // 17.
            uint8_t riga = 0;
            for (int x = 0; x < GlifiTerminale::kLarghezza; ++x) {
                if (Inchiostro(striscia, g * GlifiTerminale::kLarghezza + x, y)) riga |= uint8_t(1u << x);
            }
            set[size_t(primo + g)][size_t(y)] = riga;
        }
}

// Missing pictures are said once per folder: texts are then drawn as boxes or in the 5 x 7 glyphs.
void Avvisa(const std::filesystem::path& cartella) {
    static std::set<std::filesystem::path> detti;
    if (!detti.insert(cartella).second) return;
    qWarning("The terminal glyph pictures are missing in %s: texts are drawn without them",
             qPrintable(QString::fromStdString(cartella.string())));
}

}  // namespace

// Without the standard strip both 5 x 7 sets stay blank, but `cartella_` is already set, so
// `Figura` can still read its fonts.
GlifiTerminale::GlifiTerminale(const std::filesystem::path& cartella) : cartella_(cartella) {
    const QImage standard = comune::ImmagineEsterna(cartella / "Standard.png");
    const QImage cirillico = comune::ImmagineEsterna(cartella / "Cirillico.png");
    const QImage codici128 = comune::ImmagineEsterna(cartella / "Codici128.png");
    if (standard.isNull()) {
        Avvisa(cartella);
        return;
    }
    // The order matters: the strip for 128 onwards is read last and overwrites what a longer strip
    // put there.
    Leggi(standard, 0, set_[0]);
    Leggi(cirillico.isNull() ? standard : cirillico, 0, set_[1]);
    // Codes 128..159 come from their own strip in either set.
    if (!codici128.isNull())
        for (auto& s : set_) Leggi(codici128, 128, s);
    disponibili_ = true;
}

const GlifiTerminale& GlifiTerminale::Programma() {
    // Read again only when the program folder moves (tests give each case a folder of its own).
    static std::filesystem::path cartella;
    static std::unique_ptr<GlifiTerminale> g;
    if (!g || platform::ProgramFolder() != cartella) {
        cartella = platform::ProgramFolder();
        // This destroys the previous object, so references from `Programma` and pointers from
        // `Figura` must not be kept across a folder change.
        g = std::make_unique<GlifiTerminale>(platform::FindInProgramFolder("Pictures/Font"));
    }
    return *g;
}

bool GlifiTerminale::Punto(unsigned char codice, bool cirillico, int x, int y) const {
    if (x < 0 || x >= kLarghezza || y < 0 || y >= kAltezza) return false;
    return (set_[cirillico ? 1 : 0][codice][size_t(y)] >> x) & 1u;
}

// The pointer leads into the object's own cache and lives as long as the object.
const FiguraGlifo* GlifiTerminale::Figura(int font, unsigned char codice) const {
    if (font < 1 || font > kFontProporzionali || codice >= 160) return nullptr;
    // A font's pictures are read at its first use.
    auto& figure = font_[size_t(font - 1)];
    if (!caricato_[size_t(font - 1)]) {
        // Set before reading, so a missing folder is not searched again at each character.
        caricato_[size_t(font - 1)] = true;
        std::error_code e;
        if (!std::filesystem::is_directory(cartella_ / std::to_string(font), e)) Avvisa(cartella_ / std::to_string(font));
        for (int c = 0; c < 160; ++c) {
            const QImage img = comune::ImmagineEsterna(cartella_ / std::to_string(font) / (std::to_string(c) + ".png"));
            if (img.isNull()) continue;
            FiguraGlifo& g = figure[size_t(c)];
            g.larghezza = img.width();
            g.altezza = img.height();
            g.punti.resize(size_t(g.larghezza * g.altezza));
            for (int y = 0; y < g.altezza; ++y)
                for (int x = 0; x < g.larghezza; ++x) g.punti[size_t(y * g.larghezza + x)] = Inchiostro(img, x, y);
        }
    }
    const FiguraGlifo& g = figure[codice];
    // A width of 0 marks a code whose picture could not be read.
    return g.larghezza > 0 ? &g : nullptr;
}

// The scale is the largest whole factor fitting both ways, at least 1. A 12 x 16 box gives min(2,
// 2) = 2, a 10 x 14 glyph at (1, 1); in a box under 5 x 7 the glyph overhangs and is cut off.
QImage GlifiTerminale::Glifo(unsigned char codice, bool cirillico, const QColor& colore, int larghezza,
                             int altezza) const {
    QImage img(std::max(1, larghezza), std::max(1, altezza), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const int scala = std::max(1, std::min(larghezza / kLarghezza, altezza / kAltezza));
    const int x0 = (larghezza - scala * kLarghezza) / 2, y0 = (altezza - scala * kAltezza) / 2;
    QPainter p(&img);
    for (int y = 0; y < kAltezza; ++y)
        for (int x = 0; x < kLarghezza; ++x)
            if (Punto(codice, cirillico, x, y)) p.fillRect(x0 + x * scala, y0 + y * scala, scala, scala, colore);
    return img;
}

}  // namespace parvela::grafico::draw
