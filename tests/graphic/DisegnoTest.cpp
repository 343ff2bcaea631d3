// Pixel rules of the one canvas and the toolkit's drawing routines.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "graphic/draw/DisegnoPagina.h"
#include "graphic/draw/Grafico.h"
#include "graphic/draw/Pittore.h"
#include "project/StringaImmagine.h"
#include "PittoreRegistratore.h"

using namespace parvela::grafico;

namespace {

// Checks the drawing routines down to single pixels and single calls. PittoreImmagine paints a
// real image, whose non-white pixels are gathered into a set and compared with a set built by
// hand, while PittoreRegistratore keeps the calls as text, so that their number, order and
// coordinates can be checked. The toolkit routines take a painter and a zoom as a braced pair.
// Several tests keep drawing on one canvas, so their order of drawing matters. Colours hold red in
// the low byte, which is why kRosso is recorded as "#ff" and kVerde as "#ff00".
constexpr ColoreRGB kBianco = 0xFFFFFF, kRosso = 0x0000FF, kVerde = 0x00FF00;

using Punti = std::set<std::pair<int, int>>;

// Every pixel that is not the white background.
Punti Segnati(const PittoreImmagine& p) {
    // The set sorts by x and then by y, so its first element is the topmost pixel of the leftmost
    // marked column; the border test relies on that.
    Punti s;
    for (int y = 0; y < p.Altezza(); ++y)
        for (int x = 0; x < p.Larghezza(); ++x)
            if (p.Colore(x, y) != kBianco) s.insert({x, y});
    return s;
}

// Right and bottom are exclusive: Contorno(4, 6, 24, 16) holds columns 4 and 23 and rows 6 and 15.
// Corners are inserted twice, which a set absorbs.
Punti Contorno(int l, int t, int r, int b) {
    Punti s;
    for (int x = l; x < r; ++x) s.insert({x, t}), s.insert({x, b - 1});
    for (int y = t; y < b; ++y) s.insert({l, y}), s.insert({r - 1, y});
    return s;
}

// Takes the same exclusive right and bottom as Contorno, so equal arguments describe an outline
// and its filled area.
Punti Blocco(int l, int t, int r, int b) {
    Punti s;
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) s.insert({x, y});
    return s;
}

}  // namespace

TEST(Painter, RectangleExcludesRightAndBottomAndFillCoversTheSameArea) {
    PittoreImmagine p(40, 30);
    // The arguments are position and size, scaled by the zoom: left 2*2 = 4, top 3*2 = 6, right
    // (2+10)*2 = 24, bottom (3+5)*2 = 16.
    DisegnaRettangolo({p, 2}, false, 2, 3, 10, 5, kRosso);
    EXPECT_EQ(Segnati(p), Contorno(4, 6, 24, 16));
    DisegnaRettangolo({p, 2}, true, 2, 3, 10, 5, kRosso);
    EXPECT_EQ(Segnati(p), Blocco(4, 6, 24, 16));
    // Segnati only tells white from not white, so the colour itself needs its own check.
    for (auto [x, y] : Segnati(p)) ASSERT_EQ(p.Colore(x, y), kRosso);
}

TEST(Painter, LineLeavesItsEndPointAndIsOnePixelWideAtAnyZoom) {
    PittoreImmagine p(40, 10);
    // At zoom 4 the line runs from x 4 to x 20 with the end left out, so 4 to 19 on row 4 alone.
    DisegnaLinea({p, 4}, 1, 1, 5, 1, kRosso);
    Punti atteso;
    for (int x = 4; x <= 19; ++x) atteso.insert({x, 4});
    EXPECT_EQ(Segnati(p), atteso);

    PittoreImmagine q(80, 80);
    DisegnaLinea({q, 8}, 1, 1, 1, 8, kRosso);
    DisegnaRettangolo({q, 8}, false, 2, 2, 4, 4, kRosso);
    // The vertical line lies in column 8, from row 8 up to but not including 64; a line as thick
    // as the zoom would also mark column 9.
    for (int y = 8; y < 64; ++y) EXPECT_EQ(q.Colore(9, y), kBianco) << y;  // line one column wide
    EXPECT_EQ(q.Colore(17, 20), kBianco);                                  // outline one column wide
}

// The corner ellipse is given in canvas pixels: the same 7 by 7 corner at zoom 1 and at zoom 8.
TEST(Painter, RoundedCornersKeepTheirCanvasSizeAtEveryZoom) {
    for (bool pieno : {false, true}) {
        SCOPED_TRACE(pieno);
        PittoreImmagine uno(30, 30), otto(200, 200);
        DisegnaRettangoloArrotondato({uno, 1}, pieno, 0, 0, 20, 20, 7, 7, kRosso);
        DisegnaRettangoloArrotondato({otto, 8}, pieno, 0, 0, 20, 20, 7, 7, kRosso);
        Punti a, b;
        // The window is one pixel larger than the 7 by 7 corner. A corner that grew with the zoom
        // would be 56 pixels wide at zoom 8 and would differ here.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                if (uno.Colore(x, y) != kBianco) a.insert({x, y});
                if (otto.Colore(x, y) != kBianco) b.insert({x, y});
            }
        EXPECT_EQ(a, b);
        EXPECT_EQ(uno.Colore(0, 0), kBianco);  // the corner is cut
        EXPECT_EQ(uno.Colore(10, 0), kRosso);  // the straight edge between the corners
        EXPECT_EQ(otto.Colore(80, 0), kRosso);
    }
}

TEST(Painter, FloodFillStopsAtBlackAndNeverStartsOnBlack) {
    PittoreImmagine p(20, 20);
    p.Contorno(2, 2, 10, 10, 0);
    // The line runs through (12,0), (13,1) and so on to (19,7), the last column, so together with
    // the canvas edges it closes off the top right corner. Its pixels touch only diagonally, and a
    // fill that also stepped diagonally would leak through.
    DisegnaLinea({p, 1}, 12, 0, 20, 8, 0);  // a diagonal black line also bounds (four-connected fill)
    p.Riempi(5, 5, kVerde);
    EXPECT_EQ(p.Colore(5, 5), kVerde);
    EXPECT_EQ(p.Colore(3, 3), kVerde);
    EXPECT_EQ(p.Colore(1, 1), kBianco);
    EXPECT_EQ(p.Colore(2, 2), 0u);
    p.Riempi(18, 0, kRosso);  // above the diagonal
    EXPECT_EQ(p.Colore(18, 0), kRosso);
    EXPECT_EQ(p.Colore(12, 5), kBianco);
    // Keeps the state before a fill that starts on the outline's black corner, which must change
    // nothing.
    PittoreImmagine prima = p;
    p.Riempi(2, 2, kRosso);
    EXPECT_EQ(p.Immagine(), prima.Immagine());
}

TEST(Painter, SectorPickerFillsTheOctantsOfTheMask) {
    PittoreImmagine p(41, 41);
    // Points well inside each octant i + 1 (counterclockwise from the right).
    auto dentro = [](int i, int& x, int& y) {
        // Aims at the middle of the octant, 12 pixels from the centre. For i = 0 the angle is 22.5
        // degrees and the point (31, 15); y is subtracted because canvas rows grow downwards.
        const double a = (22.5 + 45 * i) * 3.14159265358979 / 180;
        x = 20 + static_cast<int>(std::lround(12 * std::cos(a)));
        y = 20 - static_cast<int>(std::lround(12 * std::sin(a)));
    };
    // One canvas serves all the masks, so 0x24 (bits 2 and 5, octants 3 and 6) coming after 255
    // also proves that octants no longer chosen turn white again.
    for (int maschera : {0, 1, 255, 0x24}) {
        DisegnaAnteprimaSpicchi(static_cast<uint8_t>(maschera), p, 20, 20, 20);
        for (int i = 0; i < 8; ++i) {
            int x, y;
            dentro(i, x, y);
            EXPECT_EQ(p.Colore(x, y), (maschera >> i) & 1 ? kVerde : kBianco) << maschera << " octant " << i + 1;
        }
    }
    PittoreRegistratore r;
    DisegnaAnteprimaSpicchi(1, r, 20, 20, 20);
    // The one set bit gives one fill, started 8 right of and 6 above the centre, at about 37
    // degrees and so inside the first octant.
    EXPECT_EQ(r.Di("Riempi"), std::vector<std::string>{"Riempi 28 14 #ff00"});
}

TEST(Painter, XorOutlineDrawnTwiceRestoresTheCanvas) {
    PittoreImmagine p(30, 30);
    DisegnaRettangolo({p, 1}, true, 3, 3, 10, 10, kRosso);
    DisegnaLinea({p, 1}, 0, 29, 29, 0, kVerde);
    // A deep copy, so the reference pixels stay apart from the canvas that is drawn on next.
    const QImage prima = p.Immagine().copy();
    // The boxes are an ordinary one, a single pixel, one whose left and right are swapped, and one
    // reaching past the canvas on three sides.
    for (auto [l, t, r, b] : {std::tuple{5, 5, 20, 25}, {7, 7, 8, 8}, {20, 4, 2, 9}, {-5, -5, 10, 40}}) {
        p.ContornoXor(l, t, r, b);
        // Without this check an outline that drew nothing would pass the restore check too.
        EXPECT_NE(p.Immagine(), prima);
        p.ContornoXor(l, t, r, b);
        EXPECT_EQ(p.Immagine(), prima);
    }
}

TEST(Painter, TextStampRasterOperations) {
    // Source: a black ink pixel at (0,0) on white paper at (1,0).
    QImage stampo(2, 1, QImage::Format_RGB32);
    // Black and white read the same whichever end red is stored at, so QImage's own channel order
    // does not affect the results.
    stampo.setPixel(0, 0, 0xFF000000);
    stampo.setPixel(1, 0, 0xFFFFFFFF);
    struct Caso {
        OperazioneRaster op;
        ColoreRGB sotto, inchiostro, carta;
    } casi[] = {
        {OperazioneRaster::UnisciNegato, kRosso, kBianco, kRosso},  // not src or dst: ink whitens, paper keeps
        {OperazioneRaster::Et, kRosso, 0, kRosso},                  // src and dst: ink blackens, paper keeps
        {OperazioneRaster::O, kRosso, kRosso, kBianco},             // src or dst
        {OperazioneRaster::Copia, kRosso, 0, kBianco},
        {OperazioneRaster::Xor, kRosso, kRosso, 0xFFFF00},
    };
    for (const Caso& c : casi) {
        PittoreImmagine p(8, 4);
        p.Pulisci(c.sotto);
        p.Stampa(0, 0, 4, 2, stampo, c.op);  // stretched twice in each direction
        // Each source pixel covers a 2 by 2 square: (1,1) is the far corner of the ink, (2,0) the
        // first pixel of the paper, and (5,3) lies outside the stamp.
        EXPECT_EQ(p.Colore(1, 1), c.inchiostro) << static_cast<int>(c.op);
        EXPECT_EQ(p.Colore(2, 0), c.carta) << static_cast<int>(c.op);
        EXPECT_EQ(p.Colore(5, 3), c.sotto);
    }
}

TEST(Border, OuterBevelOutlineBandAndCornerRule) {
    PittoreImmagine p(50, 40);
    DisegnaCornice({p, 1}, false, 10, 10, 20, 10, kRosso, 0.0);
    const Punti s = Segnati(p);
    // The box spans 10 to 30 by 10 to 20, and style 0 reaches 4 pixels out from it, hence 10 - 4 =
    // 6 on both axes.
    EXPECT_EQ(*s.begin(), std::make_pair(6, 6));
    for (int y = 6; y <= 23; ++y) EXPECT_TRUE(s.count({6, y}) && s.count({33, y})) << y;
    for (int x = 30; x <= 34; ++x) EXPECT_TRUE(s.count({x, 15})) << x;  // band columns
    for (int y = 20; y <= 24; ++y) EXPECT_TRUE(s.count({20, y})) << y;  // band rows
    EXPECT_EQ(s.count({35, 15}), 0u);

    for (int z : {1, 2}) {
        for (bool pieno : {false, true}) {
            PittoreImmagine a(120, 100), b(120, 100);
            DisegnaCornice({a, z}, pieno, 10, 10, 20, 10, kRosso, 0.0);
            DisegnaCornice({b, z}, pieno, 10, 10, 20, 10, kRosso, 6.0);
            const int zR = 30 * z, zB = 20 * z;
            EXPECT_EQ(a.Colore(zR, zB), kRosso);
            EXPECT_EQ(a.Colore(zR + 4 * z, zB + 4 * z), kBianco);
            EXPECT_EQ(b.Colore(zR, zB), kBianco);
            EXPECT_EQ(b.Colore(zR + 4 * z, zB + 4 * z), kRosso);
            // Styles 0 and 6 may differ in just two pixels, the inner and outer ends of the bottom
            // right corner: (30,20) and (34,24) at zoom 1, (60,40) and (68,48) at zoom 2. Swapping
            // them in one image must make it equal to the other everywhere.
            a.Punto(zR, zB, kBianco);
            a.Punto(zR + 4 * z, zB + 4 * z, kRosso);
            EXPECT_EQ(a.Immagine(), b.Immagine()) << z << pieno;
        }
    }
}

TEST(Border, InnerBevelShadowAndStylesThatDrawNothing) {
    PittoreImmagine p(50, 40);
    DisegnaCornice({p, 1}, true, 10, 10, 20, 10, kRosso, 4.0);
    // The filled inner bevel includes column 30 and row 20, one past a plain 20 by 10 rectangle,
    // but not the pixel where the two meet.
    Punti atteso = Blocco(10, 10, 31, 21);
    atteso.erase({30, 20});
    EXPECT_EQ(Segnati(p), atteso);

    PittoreImmagine ombra(50, 40);
    DisegnaCornice({ombra, 1}, true, 10, 10, 20, 10, kRosso, 1.0);
    EXPECT_EQ(ombra.Colore(15, 15), kBianco);  // the box stays unfilled
    EXPECT_EQ(ombra.Colore(31, 15), kRosso);

    // 1.5 shows that a fractional style is not cut down to 1, which does draw.
    for (double stile : {3.0, 5.0, 7.0, -1.0, 1.5}) {
        PittoreImmagine v(50, 40);
        DisegnaCornice({v, 1}, true, 10, 10, 20, 10, kRosso, stile);
        EXPECT_TRUE(Segnati(v).empty()) << stile;
    }
    PittoreImmagine v(50, 40);
    DisegnaCornice({v, 1}, false, 10, 10, 20, 10, kRosso, 2.0);
    EXPECT_TRUE(Segnati(v).empty());

    PittoreImmagine numero(50, 40), testo(50, 40), vuoto(50, 40);
    DisegnaCornice({numero, 1}, false, 10, 10, 20, 10, kRosso, 0.0);
    // The style may also come as text: "0" and a default-constructed string must both draw what
    // the number 0 draws.
    DisegnaCornice({testo, 1}, false, 10, 10, 20, 10, kRosso, std::string("0"));
    DisegnaCornice({vuoto, 1}, false, 10, 10, 20, 10, kRosso, std::string());
    EXPECT_EQ(numero.Immagine(), testo.Immagine());
    EXPECT_EQ(numero.Immagine(), vuoto.Immagine());

    PittoreImmagine bordo(20, 20);  // a box partly outside the canvas is clipped
    DisegnaCornice({bordo, 2}, true, 5, 5, 20, 20, kRosso, 0.0);
    EXPECT_EQ(bordo.Colore(19, 19), kRosso);
}

TEST(Preview, MenuBarsHistogramBlocksAndGraphs) {
    const MisureAnteprima m{6, 8, 3};
    for (int z : {1, 2}) {
        PittoreImmagine p(250, 60);
        DisegnaAnteprimaVariabile({p, z}, true, 0, 0, 100, 24, kRosso, "MENU", m);
        // With cells 8 high the pattern repeats every 8 rows: bars at 2 to 5, 10 to 13 and 18 to
        // 21, with white between them.
        for (int riga : {2, 5, 10, 13, 18, 21}) {
            EXPECT_EQ(p.Colore(20 * z, riga * z), kRosso) << z << " " << riga;
            // Probes the last canvas pixel of the bar's last column and row: at zoom 2, row 5 ends
            // at 5*2 + 1 = 11 and column 89 at 179.
            EXPECT_EQ(p.Colore(90 * z - 1, riga * z + z - 1), kRosso);
            EXPECT_EQ(p.Colore(90 * z, riga * z), kBianco);
        }
        for (int riga : {6, 9, 14, 17}) EXPECT_EQ(p.Colore(50 * z, riga * z), kBianco) << riga;
    }

    auto blocchi = [&](int z, double w) {
        PittoreRegistratore r;
        DisegnaAnteprimaVariabile({r, z}, true, 0, 0, w, 10, kRosso, "H_ISTO", m);
        return r.Di("Blocco");
    };
    auto h1 = blocchi(1, 30);
    // Width 30 over cells of 6 gives five blocks, starting at 0, 6, 12, 18 and 24, each 5 wide to
    // leave a gap. A width of 5 holds no whole cell and draws none.
    ASSERT_EQ(h1.size(), 5u);
    EXPECT_EQ(h1.front(), "Blocco 0 2 5 8 #ff");
    EXPECT_EQ(h1.back(), "Blocco 24 2 29 8 #ff");
    EXPECT_EQ(blocchi(2, 30).size(), 10u);
    EXPECT_TRUE(blocchi(1, 5).empty());

    // The lower-case "menu" shows that the type is matched by case; the other types have no
    // preview in this routine.
    for (const char* tipo : {"menu", "SLIDE", "TACHI", "INT"}) {
        PittoreRegistratore r;
        DisegnaAnteprimaVariabile({r, 1}, true, 0, 0, 50, 50, kRosso, tipo, m);
        EXPECT_TRUE(r.chiamate.empty()) << tipo;
    }
    PittoreRegistratore spento;
    DisegnaAnteprimaVariabile({spento, 1}, false, 0, 0, 50, 50, kRosso, "MENU", m);
    EXPECT_TRUE(spento.chiamate.empty());

    // Axes only for a narrow graph; one point per column when the step would be 0.
    auto linee = [&](double w) {
        PittoreRegistratore r;
        DisegnaAnteprimaVariabile({r, 1}, true, 0, 0, w, 30, kRosso, "GRAPH", m);
        return r.Di("Linea").size();
    };
    // Two lines are the axes and the rest come in pairs: 2 + 10 = 12 lines for width 12, 2 + 22 =
    // 24 for width 48.
    EXPECT_EQ(linee(7), 2u);
    EXPECT_EQ(linee(12), 2u + 2 * 5);
    EXPECT_EQ(linee(48), 2u + 2 * 11);

    // A zero cell size must not loop forever.
    PittoreRegistratore zero;
    DisegnaAnteprimaVariabile({zero, 1}, true, 0, 0, 20, 20, kRosso, "V_ISTO", MisureAnteprima{0, 0, 0});
    EXPECT_FALSE(zero.chiamate.empty());
}

TEST(Tachometer, ChordFanAndModes) {
    PittoreRegistratore r;
    DisegnaTachimetro(0, {r, 1}, false, 0, 0, 40, kRosso, 1, true);
    // With an empty mask only mode 1's chord is left. It joins the circle's points 45 degrees
    // below the horizontal: the centre is 20 and 20 * 0.707 is about 14, giving x 6 and 34 at y
    // 34.
    EXPECT_EQ(r.chiamate, std::vector<std::string>{"Linea 6 34 34 34 #ff"});

    PittoreRegistratore vuoto;
    for (int16_t modo : {0, 3, -1}) DisegnaTachimetro(0, {vuoto, 1}, true, 0, 0, 40, kRosso, modo, true);
    EXPECT_TRUE(vuoto.chiamate.empty());

    PittoreRegistratore ventaglio;
    DisegnaTachimetro(0, {ventaglio, 1}, false, 0, 0, 40, kRosso, 2, true);
    auto l = ventaglio.Di("Linea");
    ASSERT_EQ(l.size(), 30u);
    // The lines run from the rim to the centre (20,20) and start 9 degrees above the leftward ray,
    // in steps of 9: index 4 is at 45 degrees, (6,6), and index 9 at 90, the top.
    EXPECT_EQ(l[0], "Linea 0 17 20 20 #ff");
    EXPECT_EQ(l[4], "Linea 6 6 20 20 #ff");
    EXPECT_EQ(l[9], "Linea 20 0 20 20 #ff");
    EXPECT_EQ(l[29], "Linea 20 0 20 20 #ff");

    // Ticks only when unfilled; the colour chord is a block when filled on a colour display.
    PittoreRegistratore pieno, monocromo;
    // 159 is 128 + 31, bits 0 to 4 and 7, so six octants are drawn. The two left out form the
    // bottom quarter, which the chord closes.
    DisegnaTachimetro(159, {pieno, 1}, true, 0, 0, 40, kRosso, 1, true);
    EXPECT_EQ(pieno.Di("Settore").size(), 6u);
    EXPECT_TRUE(pieno.Di("Linea").empty());
    EXPECT_EQ(pieno.Di("Blocco").size(), 1u);
    DisegnaTachimetro(159, {monocromo, 1}, true, 0, 0, 40, kRosso, 1, false);
    EXPECT_EQ(monocromo.Di("Linea").size(), 1u);
    PittoreRegistratore archi;
    DisegnaTachimetro(159, {archi, 1}, false, 0, 0, 40, kRosso, 1, true);
    EXPECT_EQ(archi.Di("Arco").size(), 6u);
    // Five ticks and the chord.
    EXPECT_EQ(archi.Di("Linea").size(), 5u + 1);
    // The last four numbers are points that give the directions of the arc's two ends, (40,20) to
    // the right and (30,10) at 45 degrees up; the second is not on the rim itself.
    EXPECT_EQ(archi.Di("Arco").front(), "Arco 0 0 40 40 40 20 30 10 #ff");

    PittoreImmagine disco(41, 41);
    DisegnaTachimetro(255, {disco, 1}, true, 0, 0, 40, kRosso, 0, true);
    EXPECT_EQ(disco.Colore(20, 20), kRosso);
    EXPECT_EQ(disco.Colore(20, 3), kRosso);
    // (2,2) is about 25 pixels from the centre, outside the radius of 20, so the full mask gives a
    // disc and not a square.
    EXPECT_EQ(disco.Colore(2, 2), kBianco);
}

// A picture is drawn in runs along its rows: every pixel is its point's colour, zoomed, as drawn one
// by one, runs broken by a colour change, a row end and a hole (a mono picture's white), and cut
// where the canvas ends.
TEST(Painter, APictureStringCoversEachOfItsPointsAtTheZoom) {
    struct Caso {
        std::string immagine;
        bool colori;
    };
    const std::string r = "0000FF", g = "00FF00", b = "FF0000";
    // In the 4 by 3 colour picture the green run and the blue run each carry on over a row end, so
    // a run not cut there would paint past the picture's right side.
    const Caso casi[] = {
        {"0000400003" + r + r + g + g + g + g + r + b + b + b + b + r, true},
        {"0000900002" "F3" "7F" "C0", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.immagine);
        for (int zoom : {1, 3}) {
            // Placed at column 3, the picture 9 points wide would reach column 11 of a canvas 10
            // wide, which exercises the cut at the edge.
            PittoreImmagine p(10 * zoom, 4 * zoom);
            DisegnaImmagineDaStringa({p, zoom}, c.immagine, 3, 1, c.colori);
            std::map<std::pair<int, int>, ColoreRGB> atteso;
            // The expected pixels are built point by point, without runs. At zoom 3 the point
            // (0,0) covers x 9 to 11 and y 3 to 5. Points past the edge also enter the map but are
            // never looked up.
            for (const parvela::progetto::PuntoImmagine& q : parvela::progetto::PuntiDaStringa(c.immagine, c.colori))
                for (int y = (1 + q.y) * zoom; y < (2 + q.y) * zoom; ++y)
                    for (int x = (3 + q.x) * zoom; x < (4 + q.x) * zoom; ++x) atteso[{x, y}] = ColoreRGB(q.rgb);
            // An empty map would match a blank canvas and let the test pass without checking
            // anything.
            ASSERT_FALSE(atteso.empty());
            for (int y = 0; y < p.Altezza(); ++y)
                for (int x = 0; x < p.Larghezza(); ++x) {
                    const auto a = atteso.find({x, y});
                    // A pixel with no point must stay white, so this also catches drawing outside
                    // the picture or over its holes.
                    ASSERT_EQ(p.Colore(x, y), a == atteso.end() ? kBianco : a->second) << x << "," << y << " zoom " << zoom;
                }
        }
    }
}
