// The touch-key dialog's face canvas: the measured box of each text in its fore colour, the stamp's
// ink in the box colour and its paper in the back colour, at the zoom.
#include <gtest/gtest.h>

#include <set>

#include "graphic/draw/DisegnoFaccia.h"
#include "graphic/draw/TestoTerminale.h"
#include "platform/ProgramFolder.h"
#include "support/AllaFine.h"

namespace parvela::grafico {
namespace {

FunzioneGrafica Testo(const std::string& car, const std::string& dim, int font, const std::string& x = "2",
                      const std::string& y = "3") {
    FunzioneGrafica o;
    o.X = x, o.Y = y, o.Car = o.Testo = car, o.Attr3 = dim, o.Font = int16_t(font), o.Attr2 = "8";
    o.ForeColor = std::to_string(0x0000FF), o.BackColor = std::to_string(0x00FF00);
    return o;
}

// The colours met inside the box (x0..x1, y0..y1), edges excluded at the right and bottom.
std::set<ColoreRGB> Colori(const PittoreImmagine& p, int x0, int y0, int x1, int y1) {
    std::set<ColoreRGB> s;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) s.insert(p.Colore(x, y));
    return s;
}

TEST(FaceCanvas, ColourTextBoxFollowsTheFontAndTwoPasses) {
    platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    const test::AllaFine ripristino([] { platform::SetProgramFolder({}); });
    ParametriFaccia f;
    f.larghezza = 40, f.altezza = 20, f.sfondo = 0x808080;
    f.contesto.display = {239, 127, 40, 16, true};
    std::vector<FunzioneGrafica> testi{Testo("A", "D11", 1)};
    PittoreImmagine p(1, 1);
    DisegnaFaccia(p, testi, f);
    ASSERT_EQ(p.Larghezza(), 40);
    ASSERT_EQ(p.Altezza(), 20);
    // Font 1, 1x1: half its 19-pixel line; "A" is 13 half pixels plus 2.
    EXPECT_EQ(testi[0].Attr2, "9");
    const int w = std::stoi(testi[0].Attr);
    EXPECT_EQ(w, 8);
    // The text is stamped in its own font, as tall as its box: the box's last pixel is paper.
    EXPECT_EQ(p.Colore(2 + w - 1, 3 + 8), 0x00FF00) << "the box's last pixel";
    EXPECT_EQ(p.Colore(2 + w, 3), 0x808080);
    EXPECT_EQ(p.Colore(2, 3 + 9), 0x808080);
    EXPECT_EQ(p.Colore(1, 3), 0x808080);
    // Ink in the box colour, paper in the back colour, nothing else inside the box.
    EXPECT_EQ(Colori(p, 2, 3, 2 + w, 3 + 9), (std::set<ColoreRGB>{0x0000FF, 0x00FF00}));
}

// Every face text is stamped with the glyphs of its own font: the ink on the canvas is that font's
// mask, pixel for pixel, and differs from what the Standard font would give. Codes 128-159 of a
// proportional font take font 1's pictures; codes 160-255 the Cyrillic set when the project uses it.
TEST(FaceCanvas, ColourTextsShowTheGlyphsOfTheirFont) {
    platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    const test::AllaFine ripristino([] { platform::SetProgramFolder({}); });
    struct Caso {
        const char* testo;
        const char* dim;
        int font, zoom;
        bool cirillico;
        int fontDiverso;  // the font whose stamp must differ from the one drawn
    };
    const Caso casi[] = {
        {"Ag", "D11", 1, 1, false, 0},       {"Ag", "D22", 5, 2, false, 0},
        {"Hi", "D21", 8, 1, false, 2},       {"\x81\x84\x9F", "D11", 3, 1, false, 0},
        {"\xA5\xA6\xD6", "D11", 0, 2, true, -1},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(testing::Message() << k.testo << " " << k.dim << " font " << k.font << " zoom " << k.zoom);
        ParametriFaccia f;
        f.larghezza = 100, f.altezza = 60, f.sfondo = 0x808080, f.cirillico = k.cirillico;
        f.contesto.display = {239, 127, 40, 16, true};
        f.contesto.zoom = k.zoom;
        std::vector<FunzioneGrafica> testi{Testo(k.testo, k.dim, k.font)};
        PittoreImmagine p(1, 1);
        DisegnaFaccia(p, testi, f);
        const int ml = k.dim[1] - '0', mh = k.dim[2] - '0';
        const StileTesto stile{.font = k.font, .colori = true, .cirillico = k.cirillico};
        const QImage m = MascheraTesto(k.testo, ml, mh, k.zoom, stile);
        StileTesto altro = stile;
        if (k.fontDiverso >= 0) altro.font = k.fontDiverso;
        else altro.cirillico = !k.cirillico;
        ASSERT_NE(m, MascheraTesto(k.testo, ml, mh, k.zoom, altro)) << "the case tells the fonts apart";
        int ink = 0, diverse = 0;
        for (int y = 0; y < m.height(); ++y)
            for (int x = 0; x < m.width(); ++x) {
                const bool atteso = m.pixel(x, y) == 0xFFFFFFFFu;
                ink += atteso;
                diverse += (p.Colore(2 * k.zoom + x, 3 * k.zoom + y) == 0x0000FF) != atteso;
            }
        EXPECT_GT(ink, 10);
        EXPECT_EQ(diverse, 0);
    }
}

TEST(FaceCanvas, MonochromeTextIsCellsTimesTheSizeAtTheZoom) {
    // Standard-font texts are the terminal's glyphs, read from the program folder.
    platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    const test::AllaFine ripristino([] { platform::SetProgramFolder({}); });
    ParametriFaccia f;
    f.larghezza = 80, f.altezza = 40;
    f.contesto.display = {239, 127, 40, 16, false};
    f.contesto.zoom = 2;
    // Three standard-font characters at 2x1 on 6-pixel cells: 3 x 24 canvas pixels.
    std::vector<FunzioneGrafica> testi{Testo("ABC", "D21", 0, "0", "0"), Testo("Z", "D11", 0, "-4", "-1")};
    PittoreImmagine p(1, 1);
    DisegnaFaccia(p, testi, f);
    EXPECT_EQ(p.Larghezza(), 160);
    EXPECT_EQ(Colori(p, 0, 0, 72, 16), (std::set<ColoreRGB>{0x000000, 0xFFFFC0}));
    EXPECT_EQ(p.Colore(72, 0), 0xFFFFC0);
    EXPECT_EQ(p.Colore(0, 16), 0xFFFFC0);
    EXPECT_EQ(testi[1].X, "0") << "a negative position is drawn at 0";
}

}  // namespace
}  // namespace parvela::grafico
