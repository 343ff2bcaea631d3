/*
 * Checks the drawing helpers that need no window: palette matching, the text form of pictures,
 * rectangle hits and storage, grid snapping and text widths. Most tests pass literal values to one
 * function and compare the result, so the numbers here are the contract the editors' geometry
 * rests on. The font tests differ, because loading a font fills one shared table of glyph widths
 * that the measuring function then reads. A measurement therefore has to follow the load of its
 * font, and a load stays in force for the tests that run later.
 */
#include <gtest/gtest.h>

#include "graphic/CRect.h"
#include "graphic/FontTerminale.h"
#include "graphic/Griglia.h"
#include "project/StringaImmagine.h"
#include "project/Tavolozza.h"

using namespace parvela::grafico;
using parvela::progetto::Cella;
using parvela::progetto::FunzioneGrafica;

// The last argument picks the form of the answer: 0 gives the two-digit palette index, 1 the
// decimal value of the matched colour. Exact palette colours come back unchanged in the second
// form, while 128,128,128 moves to 127,127,127.
TEST(ColourPalette, NearestColourAndHexForms) {
    struct Caso {
        int r, g, b;
        const char* indice;
    } casi[] = {{255, 255, 255, "D7"}, {0, 0, 0, "00"},     {8, 8, 8, "F0"},   {7, 7, 7, "00"},
                {60, 0, 0, "D8"},      {128, 128, 128, "F7"}, {255, 0, 0, "B4"}, {0, 0, 128, "EB"}};
    for (const Caso& c : casi) EXPECT_EQ(parvela::progetto::ColoreTavolozza(parvela::progetto::RgbValore(c.r, c.g, c.b), 0), c.indice) << c.r << "," << c.g;
    EXPECT_EQ(parvela::progetto::ColoreTavolozza(16777215, 1), "16777215");
    EXPECT_EQ(parvela::progetto::ColoreTavolozza(parvela::progetto::RgbValore(128, 128, 128), 1), std::to_string(parvela::progetto::RgbValore(127, 127, 127)));
    EXPECT_EQ(parvela::progetto::ColoreTavolozza(16777088, 1), "16777113");  // (128,255,255) -> (153,255,255)
    for (int32_t c : {16711680, 65535, 255}) EXPECT_EQ(parvela::progetto::ColoreTavolozza(c, 1), std::to_string(c));
    EXPECT_EQ(parvela::progetto::ColoreHex(255), "0000FF");
    // Red sits in the lowest byte of a colour value, so the hex text reads blue, green, red: (1,
    // 2, 3) gives 030201.
    EXPECT_EQ(parvela::progetto::ColoreHex(parvela::progetto::RgbValore(1, 2, 3)), "030201");
    // The distance adds the three channel differences: 3 x 255 = 765 from black to white.
    EXPECT_EQ(parvela::progetto::DistanzaColore(0, 0, 0, 255, 255, 255), 765);
}

TEST(ImageString, EncodeDecodeAndRegistry) {
    auto mono = [](int w, int h, std::vector<int32_t> px) { return parvela::progetto::CreaStringaImmagine(parvela::progetto::Pixel{w, h, px}, false); };
    // Five decimal digits of width, five of height, then one bit per pixel with 1 for dark. Rows
    // are not padded: nine dark pixels make the bits 11111111 1, and only the last byte is filled
    // up with zeros, giving FF80.
    EXPECT_EQ(mono(3, 3, std::vector<int32_t>(9, 0)), "0000300003FF80");
    // The first pixel takes the highest bit, so dark and light in turn give 10101010, or AA.
    EXPECT_EQ(mono(8, 1, {0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF}), "0000800001AA");
    std::vector<int32_t> row(10, 0xFFFFFF);
    row[0] = 0;
    EXPECT_EQ(mono(10, 1, row), "00010000018000");
    // In colour each pixel takes six hex digits in the same blue, green, red order as ColoreHex.
    EXPECT_EQ(parvela::progetto::CreaStringaImmagine(parvela::progetto::Pixel{1, 1, {255}}, true), "00001000010000FF");
    EXPECT_EQ(parvela::progetto::CreaStringaImmagine(parvela::progetto::Pixel{1, 1, {16711680}}, true), "0000100001FF0000");
    // An empty picture, either side 0, is the one empty string.
    EXPECT_EQ(parvela::progetto::CreaStringaImmagine(parvela::progetto::Pixel{0, 5, {}}, true), "0000000000");
    EXPECT_EQ(parvela::progetto::CreaStringaImmagine(parvela::progetto::Pixel{4, 0, {}}, false), "0000000000");
    // Threshold: red, green and yellow are dark; blue and white light; (0,0,15) dark.
    for (int32_t c : {255, 65280, 65535, parvela::progetto::RgbValore(0, 0, 15)}) EXPECT_TRUE(parvela::progetto::PixelScuro(c)) << c;
    for (int32_t c : {16711680, 16777215}) EXPECT_FALSE(parvela::progetto::PixelScuro(c)) << c;
    // Painting never reads past the text and ignores a short trailing group.
    const auto punti = parvela::progetto::PuntiDaStringa("0000200001FF000000FF0012", true);
    // The 2 x 1 header is followed by FF0000, 00FF00 and a leftover 12, which is too short for a
    // third pixel.
    ASSERT_EQ(punti.size(), 2u);
    EXPECT_EQ(punti[1].x, 1);
    EXPECT_EQ(punti[1].rgb, 0x00FF00);
    // FF80 holds 16 bits but a 3 x 3 picture uses nine; the seven filling bits must give no
    // points.
    EXPECT_EQ(parvela::progetto::PuntiDaStringa("0000300003FF80", false).size(), 9u);
    EXPECT_TRUE(parvela::progetto::PuntiDaStringa("0000000001FF", false).empty());
    // Nor past its stated height: digits beyond the size paint nothing.
    EXPECT_EQ(parvela::progetto::PuntiDaStringa("0000300001FFFF", false).size(), 3u);
    EXPECT_EQ(parvela::progetto::PuntiDaStringa("0000100001FF000000FF00", true).size(), 1u);
    // Slot 0 is a placeholder, so ids start at 1. An unknown string is added to the registry and a
    // known one gets its old id back; the comparison minds case, which is why aa becomes a second
    // entry.
    std::vector<std::string> reg{""};
    EXPECT_EQ(parvela::progetto::TrovaIdImmagine(reg, "0000100001AA"), 1);
    EXPECT_EQ(parvela::progetto::TrovaIdImmagine(reg, "0000100001AA"), 1);
    EXPECT_EQ(parvela::progetto::TrovaIdImmagine(reg, "0000100001aa"), 2);
}

TEST(CRect, HitTests) {
    // The left and top edges belong to the rectangle, the right and bottom ones do not.
    CRect r;
    r.Right = r.Bottom = 10;
    EXPECT_TRUE(r.PtInRect(0, 0));
    EXPECT_TRUE(r.PtInRect(9.9, 9.9));
    EXPECT_FALSE(r.PtInRect(10, 5));
    EXPECT_FALSE(r.PtInRect(5, 10));
    CRect b{10, 10, 50, 30};
    // The border is hit up to one pixel either side of an edge: with Left at 10, x = 9 and 11 hit
    // while 8 and 12 miss. A point diagonally off the corner, (9, 9), misses too.
    EXPECT_TRUE(b.PtBordoRect(9, 20));
    EXPECT_TRUE(b.PtBordoRect(11, 20));
    EXPECT_FALSE(b.PtBordoRect(12, 20));
    EXPECT_FALSE(b.PtBordoRect(8, 20));
    EXPECT_FALSE(b.PtBordoRect(9, 9));
    EXPECT_TRUE(b.PtBordoRect(30, 31));
    CRect l{0, 0, 100, 100};
    // The slanted line is hit five pixels away but not six, even just past its end. The flat line
    // below allows six, so (66, 26) still hits and (67, 20) does not.
    EXPECT_TRUE(l.PtInLine(50, 55));
    EXPECT_FALSE(l.PtInLine(56, 50));
    EXPECT_TRUE(l.PtInLine(105, 100));
    EXPECT_FALSE(l.PtInLine(106, 100));
    CRect h{10, 20, 60, 20};
    EXPECT_TRUE(h.PtInLine(4, 14));
    EXPECT_TRUE(h.PtInLine(66, 26));
    EXPECT_FALSE(h.PtInLine(67, 20));
    CRect n{30, 40, 10, 20};
    n.NormalizeRect();
    EXPECT_EQ(n.Left, 10);
    EXPECT_EQ(n.Bottom, 40);
}

TEST(CRect, StoresByKind) {
    MisureDisplay d{239, 63, 6, 8};
    FunzioneGrafica linea;
    linea.Tipo = "LINE";
    CRect r{80, 10, 20, 30};  // dragged right to left
    // A line is stored from its left end with that end's own Y, so its slope survives: (20, 30) at
    // zoom 2 becomes X 10, Y 15, and the other end's 80 becomes Attr 40.
    r.Salva(linea, 2, d, nullptr, true);
    EXPECT_EQ(linea.X, "10");
    EXPECT_EQ(linea.Attr, "40");
    EXPECT_EQ(linea.Y, "15");
    FunzioneGrafica cerchio;
    cerchio.Tipo = "CIRCLE";
    CRect c{0, 0, 40, 100};
    // The circle shrinks to its smaller side, in the rectangle itself as well as in the object.
    // Attr is the diameter without zoom: 40 / 2 = 20.
    c.Salva(cerchio, 2, d, nullptr, true);
    EXPECT_EQ(cerchio.Attr, "20");
    EXPECT_EQ(c.Width(), 40);
    EXPECT_EQ(c.Height(), 40);
    CRect c2{200, 10, 250, 60};
    // The right side is cut at the display's last pixel, 239, leaving 239 - 200 = 39.
    c2.Salva(cerchio, 1, d, nullptr, true);
    EXPECT_EQ(cerchio.Attr, "39");
    FunzioneGrafica box;
    box.Tipo = "RECTA";
    CRect b{7, 0, 47, 20};
    // Division by the zoom drops the fraction: 7 / 4 is stored as 1.
    b.Salva(box, 4, d, nullptr, true);
    EXPECT_EQ(box.X, "1");
    // Gauges derive their radius from the smaller side.
    struct Caso {
        const char* tipo;
        int w, h;
        int16_t raggio;
    } casi[] = {{"TACHI", 50, 60, 23}, {"TACHI", 54, 60, 22}, {"TACHI", 3, 10, 1}, {"TACHI_2", 50, 30, 28}};
    for (const Caso& k : casi) {
        // Map names the cell, counted from 1, whose variable receives the radius.
        std::vector<Cella> celle(2);
        celle[1].Var.Modifica().tipoVar = k.tipo;
        FunzioneGrafica v;
        v.Tipo = "VAR";
        v.Map = "1";
        CRect g{0, 0, k.w, k.h};
        g.Salva(v, 1, d, &celle, true);
        EXPECT_EQ(celle[1].Var->Num_Ref, k.raggio) << k.tipo << " " << k.w;
    }
    FunzioneGrafica caricata;
    caricata.Tipo = "CIRCLE";
    caricata.X = "3";
    caricata.Y = "4";
    caricata.Attr = "10";
    CRect lc;
    // Loading multiplies by the zoom: Right is (3 + 10) x 2 = 26 and Bottom (4 + 10) x 2 = 28.
    lc.Carica(caricata, 2);
    EXPECT_EQ(lc.Right, 26);
    EXPECT_EQ(lc.Bottom, 28);
}

TEST(Grid, SnappingCellsAndOctants) {
    float x = 50, y = 40;
    AllineaGrigliaCaratteri(x, y, 0, 6, 8, 2, 2, 1);
    EXPECT_EQ(x, 48);
    EXPECT_EQ(y, 32);
    // With 1 as the third argument the point goes to the next cell instead of back: cells are 24
    // wide here, so 50 gives 72, not 48.
    x = 50, y = 40;
    AllineaGrigliaCaratteri(x, y, 1, 6, 8, 2, 2, 1);
    EXPECT_EQ(x, 72);
    // A point just short of a boundary counts as having reached it: 23.5 goes to 24, but 22.5
    // falls back to 0.
    x = 23.5f, y = 0;
    AllineaGrigliaCaratteri(x, y, 0, 6, 8, 2, 2, 1);
    EXPECT_EQ(x, 24);
    x = 22.5f;
    AllineaGrigliaCaratteri(x, y, 0, 6, 8, 2, 2, 1);
    EXPECT_EQ(x, 0);
    // A cell is 240 / 40 = 6 pixels wide, so 12 at zoom 2. Only the last pixel before a boundary
    // moves up, 11 to 12 but 10 to 0, and negative values go towards zero, -13 to -12.
    GrigliaDisplay mono{239, 63, 40, 8, false};
    struct Caso {
        float in, out;
    } xs[] = {{11, 12}, {10, 0}, {23, 24}, {-13, -12}};
    for (const Caso& c : xs) {
        float a = c.in, b = 0;
        AllineaGrigliaDisplay(a, b, false, false, mono, 2);
        EXPECT_EQ(a, c.out) << c.in;
    }
    float a = 0, b = 15;
    AllineaGrigliaDisplay(a, b, false, false, mono, 2);
    EXPECT_EQ(b, 16);
    // Colour displays have no character cells to keep to, so the point stays put unless the first
    // flag forces the grid.
    GrigliaDisplay colore = mono;
    colore.Colori = true;
    a = 11;
    AllineaGrigliaDisplay(a, b, false, false, colore, 2);
    EXPECT_EQ(a, 11);
    AllineaGrigliaDisplay(a, b, true, false, colore, 2);
    EXPECT_EQ(a, 12);
    a = 239, b = 63;
    ConvertiPixelInCelle(a, b, mono);
    EXPECT_EQ(a, 39);
    EXPECT_EQ(b, 7);
    a = 239, b = 63;
    ConvertiPixelInCelle(a, b, colore);
    EXPECT_EQ(a, 239);
    // Octants are numbered anticlockwise on the screen around (20, 20), from 1 just above the
    // right-hand axis. Points exactly on an axis give 0.
    const int16_t pts[][3] = {{30, 19, 1}, {21, 10, 2}, {19, 10, 3}, {10, 19, 4}, {10, 21, 5}, {19, 30, 6},
                              {21, 30, 7}, {30, 21, 8}, {20, 5, 0},  {6, 20, 0},  {34, 34, 7}, {35, 34, 8},
                              {45, 45, 8}, {25, 25, 7}, {15, 25, 6}, {15, 15, 3}, {25, 15, 2}};
    for (const auto& p : pts) EXPECT_EQ(TrovaOttante(p[0], p[1]), p[2]) << p[0] << "," << p[1];
}

TEST(TerminalFont, LineHeightsAndWidths) {
    EXPECT_EQ(CaricaLarghezzeFont("3", "VAR"), 16);
    EXPECT_EQ(CaricaLarghezzeFont("3", "TEXT"), 22);
    EXPECT_EQ(CaricaLarghezzeFont("9", "TEXT"), 0);
    EXPECT_EQ(CaricaLarghezzeFont("abc", "TEXT"), 16);
    // Measuring reads the table loaded last, so the font must be loaded again after the calls
    // above.
    CaricaLarghezzeFont("1", "TEXT");
    EXPECT_EQ(CalcolaLarghezzaTesto("WW", 1, 1, "TEXT"), 24);
    EXPECT_EQ(CalcolaLarghezzaTesto("iW", 1, 1, "TEXT"), 16);
    EXPECT_EQ(CalcolaLarghezzaTesto(std::string(1, static_cast<char>(130)), 1, 1, "TEXT"), 7);
    CaricaLarghezzeFont("0", "TEXT");
    EXPECT_EQ(CalcolaLarghezzaTesto("ABC", 0, 2, "TEXT"), 36);
    EXPECT_EQ(CalcolaLarghezzaTesto(std::string(1, static_cast<char>(200)), 0, 2, "TEXT"), 12);
    CaricaLarghezzeFont("8", "VAR");
    EXPECT_EQ(CalcolaLarghezzaTesto("VVV.", 8, 1, "VAR"), 24);
    CaricaLarghezzeFont("0", "TEXT");
    // 6000 glyphs of 6 pixels at size 4 would be 144000; the width stops at 32767, the largest
    // 16-bit value.
    EXPECT_EQ(CalcolaLarghezzaTesto(std::string(6000, 'W'), 0, 4, "TEXT"), 32767);
}

// The widths are those of the font loaded, whatever was loaded before it.
TEST(TerminalFont, WidthsDoNotDependOnTheFontLoadedBefore) {
    for (int f = 1; f <= 8; ++f) {
        SCOPED_TRACE(f);
        CaricaLarghezzeFont(std::to_string(f), "TEXT");
        // This is a copy, so the loads below cannot change the reference.
        const auto dopoSeStesso = Larghezze().Glifi;
        for (const char* prima : {"0", "3", "8"}) {
            CaricaLarghezzeFont(prima, "TEXT");
            CaricaLarghezzeFont(std::to_string(f), "TEXT");
            EXPECT_EQ(Larghezze().Glifi, dopoSeStesso) << "after font " << prima;
        }
        // Control codes take the width of a space, so code 20 between two letters measures like a
        // blank.
        EXPECT_EQ(Larghezze().Glifi[20], Larghezze().Glifi[32]);
        const std::string conControllo = std::string("A") + char(20) + "B";
        EXPECT_EQ(CalcolaLarghezzaTesto(conControllo, f, 1, "TEXT"), CalcolaLarghezzaTesto("A B", f, 1, "TEXT"));
    }
}
