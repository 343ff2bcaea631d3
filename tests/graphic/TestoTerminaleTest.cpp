// Texts drawn with the terminal's own glyphs: the 5 x 7 strips in cells, the proportional fonts at
// the pen, the Cyrillic set and the special codes, checked against the shipped pictures.
#include <gtest/gtest.h>

#include <QImage>

#include "graphic/FontTerminale.h"
#include "graphic/draw/DisegnoPagina.h"
#include "graphic/draw/TestoTerminale.h"
#include "platform/ProgramFolder.h"
#include "support/TempFolder.h"

using namespace parvela::grafico;

namespace {

class TestoTerminale : public ::testing::Test {
protected:
    void SetUp() override { parvela::platform::SetProgramFolder(PARVELA_SHIPPED_DATA); }
    void TearDown() override { parvela::platform::SetProgramFolder({}); }
};

QImage Striscia(const char* nome) { return QImage(QString(PARVELA_SHIPPED_DATA "/Pictures/Font/") + nome); }
bool Scuro(const QImage& img, int x, int y) {
    const QColor c = img.pixelColor(x, y);
    return c.alpha() > 127 && c.lightness() < 128;
}
bool Ink(const QImage& m, int x, int y) { return m.pixel(x, y) == 0xFFFFFFFFu; }

}  // namespace

using TerminalText = TestoTerminale;

// Every dot of the strip's glyph lands in its cell: the centre of each dot's footprint is ink exactly
// where the strip is dark, and the gap after the glyph (the width multiplier) stays paper.
TEST_F(TerminalText, CellGlyphsComeFromTheirStrip) {
    struct Caso {
        const char* nome;
        std::string testo;
        int posizione;  // the character checked, from 0
        int moltL, moltA, zoom;
        StileTesto stile;
        const char* striscia;
        int cella;  // its cell in the strip
        int h;      // the line's height in canvas pixels
        int penna = -1;  // where the glyph starts when not at its cell: the pen of a proportional font
    } casi[] = {
        {"normal", "AB", 1, 1, 1, 1, {}, "Standard.png", 'B', 8},
        {"big at zoom 2", "AB", 1, 2, 3, 2, {}, "Standard.png", 'B', 48},
        {"colour display, font 0", "Kq", 1, 1, 2, 1, {.colori = true}, "Standard.png", 'q', 16},
        {"Cyrillic project", "A\xA5", 1, 1, 1, 1, {.cirillico = true}, "Cirillico.png", 0xA5, 8},
        {"latin project, same code", "A\xA5", 1, 1, 1, 1, {}, "Standard.png", 0xA5, 8},
        {"special code", "\x81", 0, 2, 1, 1, {}, "Codici128.png", 0x81 - 128, 8},
        // At the pen after the "A" (13 half pixels: round(6.5 + 2) = 8), in a 6-pixel cell, so it
        // neither overlaps the proportional glyphs nor falls past the measured width.
        {"code 160+ in a proportional font", "A\xA5", 1, 1, 1, 1, {.font = 1, .colori = true, .cirillico = true},
         "Cirillico.png", 0xA5, 9, 8},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QImage strip = Striscia(c.striscia);
        ASSERT_FALSE(strip.isNull());
        const QImage m = MascheraTesto(c.testo, c.moltL, c.moltA, c.zoom, c.stile);
        const int a = (c.penna >= 0 ? 6 : c.stile.PixelPerColonna) * c.moltL * c.zoom;
        const int w = a - c.moltL;
        const int h = c.h;
        ASSERT_EQ(m.height(), h);
        const int x0 = c.penna >= 0 ? c.penna : a * c.posizione;
        int dots = 0;
        for (int gy = 0; gy < 7; ++gy)
            for (int gx = 0; gx < 5; ++gx) {
                const bool atteso = Scuro(strip, 5 * c.cella + gx, gy);
                dots += atteso;
                EXPECT_EQ(Ink(m, x0 + (2 * gx + 1) * w / 10, (2 * gy + 1) * h / 14), atteso) << gx << "," << gy;
            }
        EXPECT_GT(dots, 4);
        if (x0 + a <= m.width()) {
            for (int y = 0; y < h; ++y)
                for (int x = x0 + w; x < x0 + a; ++x) EXPECT_FALSE(Ink(m, x, y)) << "gap " << x << "," << y;
        }
    }
    // The Cyrillic case shows another glyph than the standard set at the same code.
    EXPECT_NE(MascheraTesto("\xA5", 1, 1, 1, {.cirillico = true}), MascheraTesto("\xA5", 1, 1, 1, {}));
}

// "AA" in font 1 ("A" is 13 picture pixels wide): 6 pixels each at zoom 1 with the second at x = 8;
// 13 each at zoom 2 with the second at 17. Line height 19, halved.
TEST_F(TerminalText, ProportionalGlyphsAdvanceThePen) {
    struct Caso {
        int zoom, larghezza, secondo, altezza;
    } casi[] = {{1, 6, 8, 9}, {2, 13, 17, 19}};
    const StileTesto font1{.font = 1, .colori = true};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.zoom);
        const QImage m = MascheraTesto("AA", 1, 1, c.zoom, font1);
        EXPECT_EQ(m.height(), c.altezza);
        EXPECT_EQ(m.width(), CalcolaLarghezzaTesto("AA", 1, 1, "TEXT") * c.zoom);
        auto colonna = [&](int x) {
            for (int y = 0; y < m.height(); ++y)
                if (Ink(m, x, y)) return true;
            return false;
        };
        bool primo = false, secondo = false;
        for (int x = 0; x < m.width(); ++x) {
            if (x < c.larghezza) {
                primo |= colonna(x);
            } else if (x < c.secondo) {
                EXPECT_FALSE(colonna(x)) << "gap at " << x;
            } else if (x < c.secondo + c.larghezza) {
                secondo |= colonna(x);
            } else {
                EXPECT_FALSE(colonna(x)) << "past the text at " << x;
            }
        }
        EXPECT_TRUE(primo);
        EXPECT_TRUE(secondo);
        // The two glyphs are the same picture.
        EXPECT_EQ(m.copy(0, 0, c.larghezza, m.height()), m.copy(c.secondo, 0, c.larghezza, m.height()));
    }
    // A font is not font 0: the glyphs differ, and so do fonts 1 and 8.
    EXPECT_NE(MascheraTesto("A", 1, 1, 1, font1), MascheraTesto("A", 1, 1, 1, {.colori = true}));
    EXPECT_NE(MascheraTesto("A", 1, 1, 1, font1), MascheraTesto("A", 1, 1, 1, {.font = 8, .colori = true}));
}

// Every glyph of a text lands whole inside its mask, none over another, whatever the font, size, zoom
// and display cell: the text's ink is the sum of its characters' own. The Standard font on a colour
// display with 8-pixel text columns was once stamped in 8-pixel cells into a mask measured at 6
// pixels a character, losing the last quarter of the text; a proportional pen rounding past the
// measured width at a zoom cut the last glyph; a Cyrillic code sat in the cell of its place, over the
// proportional glyphs before it.
TEST_F(TerminalText, EveryTextIsDrawnWhole) {
    auto inchiostro = [](const QImage& m) {
        int n = 0;
        for (int y = 0; y < m.height(); ++y)
            for (int x = 0; x < m.width(); ++x) n += Ink(m, x, y);
        return n;
    };
    auto somma = [&](const std::string& testo, int ml, int mh, int zoom, const StileTesto& s) {
        int n = 0;
        for (char c : testo) n += inchiostro(MascheraTesto(std::string(1, c), ml, mh, zoom, s));
        return n;
    };
    for (int cella : {6, 8})
        for (bool colori : {false, true})
            for (int ml = 1; ml <= 4; ++ml)
                for (int mh = 1; mh <= 4; ++mh)
                    for (int zoom : {1, 2, 4}) {
                        SCOPED_TRACE(testing::Message() << "cell " << cella << (colori ? " colour " : " mono ") << ml
                                                        << "x" << mh << " zoom " << zoom);
                        const StileTesto s{.colori = colori, .PixelPerColonna = cella, .PixelPerRiga = 8};
                        const QImage m = MascheraTesto("SIZE 1x1", ml, mh, zoom, s);
                        EXPECT_EQ(m.width(), 8 * cella * ml * zoom);
                        EXPECT_EQ(inchiostro(m), somma("SIZE 1x1", ml, mh, zoom, s));
                    }
    for (int font = 1; font <= 8; ++font)
        for (int ml = 1; ml <= 4; ++ml)
            for (int zoom : {1, 2, 4}) {
                SCOPED_TRACE(testing::Message() << "font " << font << " " << ml << "x zoom " << zoom);
                const StileTesto s{.font = font, .colori = true, .cirillico = true};
                const std::string testo = "WWWWWWWWW\xA5i\xA5W+VVVV";
                const QImage m = MascheraTesto(testo, ml, 1, zoom, s);
                EXPECT_GE(m.width(), CalcolaLarghezzaTesto(testo, font, ml, "TEXT") * zoom);
                EXPECT_EQ(inchiostro(m), somma(testo, ml, 1, zoom, s));
            }
}

// A number variable in a proportional font shows its placeholder pictures (sign, digits, point);
// a special code takes font 1's picture in every proportional font.
TEST_F(TerminalText, PlaceholdersAndSpecialCodesInProportionalFonts) {
    const StileTesto var{.font = 2, .colori = true, .segnaposto = true};
    EXPECT_EQ(MascheraTesto("+VV.V", 1, 1, 1, var), MascheraTesto("xVV.V", 1, 1, 1, var));
    EXPECT_NE(MascheraTesto("+VV.V", 1, 1, 1, var), MascheraTesto("+VVVV", 1, 1, 1, var));
    const QImage speciale3 = MascheraTesto("\x81", 1, 1, 1, {.font = 3, .colori = true});
    const QImage speciale1 = MascheraTesto("\x81", 1, 1, 1, {.font = 1, .colori = true});
    EXPECT_EQ(speciale3.width(), speciale1.width());
    int ink = 0;
    for (int y = 0; y < speciale3.height(); ++y)
        for (int x = 0; x < speciale3.width(); ++x) ink += Ink(speciale3, x, y);
    EXPECT_GT(ink, 3);
}

// A program folder without its glyph pictures still shows where the texts are: every character that
// is not a blank is drawn (as a box), in the fixed and in the proportional fonts.
TEST(TerminalTextWithoutPictures, TextsAreDrawnAsBoxesNotLeftOut) {
    parvela::platform::SetProgramFolder(std::filesystem::path(PARVELA_SHIPPED_DATA) / "no-such-folder");
    auto inchiostro = [](const QImage& m, int x0, int x1) {
        int n = 0;
        for (int y = 0; y < m.height(); ++y)
            for (int x = x0; x < x1 && x < m.width(); ++x) n += Ink(m, x, y);
        return n;
    };
    struct Caso {
        const char* nome;
        StileTesto stile;
    } casi[] = {{"fixed", {}}, {"proportional", {.font = 3, .colori = true}}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QImage m = MascheraTesto("Wq x", 1, 1, 1, c.stile);
        const QImage spazio = MascheraTesto("    ", 1, 1, 1, c.stile);
        EXPECT_GT(inchiostro(m, 0, m.width() / 4), 4);
        EXPECT_EQ(inchiostro(spazio, 0, spazio.width()), 0);
    }
    parvela::platform::SetProgramFolder({});
}

// Masks are remembered between draws, but never across program folders: a folder whose strip inks
// every dot draws its own glyphs after the shipped ones were drawn, and the shipped ones come back.
TEST(TerminalTextFolders, EachProgramFolderDrawsWithItsOwnGlyphs) {
    parvela::test::TempFolder altra;
    std::filesystem::create_directories(altra / "Pictures/Font");
    QImage piena(1280, 7, QImage::Format_RGB32);
    piena.fill(Qt::black);
    ASSERT_TRUE(piena.save(QString::fromStdString((altra / "Pictures/Font/Standard.png").string())));
    auto punti = [](const QImage& m) {
        int n = 0;
        for (int gy = 0; gy < 7; ++gy)
            for (int gx = 0; gx < 5; ++gx) n += Ink(m, (2 * gx + 1) * 5 / 10, (2 * gy + 1) * 8 / 14);
        return n;
    };
    parvela::platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    const QImage spedita = MascheraTesto("A", 1, 1, 1, {});
    ASSERT_GT(punti(spedita), 4);
    ASSERT_LT(punti(spedita), 35);
    parvela::platform::SetProgramFolder(altra.path());
    EXPECT_EQ(punti(MascheraTesto("A", 1, 1, 1, {})), 35);
    parvela::platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    EXPECT_EQ(MascheraTesto("A", 1, 1, 1, {}), spedita);
    parvela::platform::SetProgramFolder({});
}
