// A touch key's face without its window: loading and storing the face per language, the picture fit,
// fitting texts into the key, editing the face texts and the re-fit after the key was resized.
#include <gtest/gtest.h>

#include <cmath>

#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "graphic/Bitmap.h"
#include "graphic/FacciaTasto.h"
#include "platform/MessageSink.h"

namespace parvela::grafico {
namespace {

using progetto::PulsanteGrafico;
using progetto::TestoPulsante;
using progetto::Ub;

// A page with one KEYS object (object 1, key 1) of 80 x 40 pixels in every language.
class Faccia : public ::testing::Test {
protected:
    ModelloProgetto p;
    ContestoEditor c;

    void Prepara(int lingue, bool colori) {
        p.Lingue.resize(size_t(lingue) + 1);
        for (auto& l : p.Lingue) RedimPreserve(l.Pagine, 1);
        c.display = {239, 127, 40, 16, colori};
        c.PixelPerColonna = 6;
        c.PixelPerRiga = 8;
        for (int l = 1; l <= lingue; ++l) {
            auto& pg = p.Lingue[size_t(l)].Pagine[1];
            RedimPreserve(pg.FunzioniGrafiche, 1);
            RedimPreserve(pg.PulsantiGrafici, 1);
        }
        FunzioneGrafica& f = Oggetto();
        f.Tipo = "KEYS", f.X = "10", f.Y = "10", f.Attr = "80", f.Attr2 = "40", f.Map = "1";
        f.ForeColor = "255", f.BackColor = "65280", f.ThirdColor = "0", f.FourthColor = "16711680";
    }
    FunzioneGrafica& Oggetto() { return p.Lingue[1].Pagine[1].FunzioniGrafiche[1]; }
    PulsanteGrafico& Tasto(int l = 1) { return p.Lingue[size_t(l)].Pagine[1].PulsantiGrafici[1]; }
    FacciaTasto Apri() {
        FacciaTasto t;
        EXPECT_TRUE(t.Apri(p, 1, 1, c, ColoriOggetto(Oggetto())));
        return t;
    }
    static FunzioneGrafica Testo(int x, int y, const std::string& car, const std::string& dim = "D11") {
        FunzioneGrafica o;
        o.X = std::to_string(x), o.Y = std::to_string(y), o.Car = o.Testo = car, o.Attr3 = dim, o.Modo = "DRAW";
        o.Attr = std::to_string(6 * int(car.size())), o.Attr2 = "8";
        o.ForeColor = "0", o.BackColor = "16777215";
        return o;
    }
    static progetto::Pixel Tinta(int w, int h, int32_t rgb) { return progetto::Pixel{w, h, std::vector<int32_t>(size_t(w * h), rgb)}; }
};

using TouchKeyFace = Faccia;

TEST_F(TouchKeyFace, OpeningRefusesObjectsThatNameNoKey) {
    Prepara(1, false);
    FacciaTasto t;
    Oggetto().Map = "7";
    EXPECT_FALSE(t.Apri(p, 1, 1, c, {}));
    Oggetto().Map = "1";
    Oggetto().Tipo = "RECTA";
    EXPECT_FALSE(t.Apri(p, 1, 1, c, {}));
    EXPECT_FALSE(t.Apri(p, 1, 5, c, {}));
    EXPECT_FALSE(t.Apri(p, 3, 1, c, {}));
}

TEST_F(TouchKeyFace, PictureFitShrinksToTheKeyAndBoundsTheOffsets) {
    struct Caso {
        int w, h, attW, attH, maxX, maxY;
    };
    for (const Caso& k : {Caso{100, 30, 80, 30, 0, 10}, Caso{20, 20, 20, 20, 60, 20}, Caso{80, 40, 80, 40, 0, 0}}) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
        const AdattamentoImmagine a = AdattaImmagine(k.w, k.h, 80, 40);
        EXPECT_EQ(a.w, k.attW);
        EXPECT_EQ(a.h, k.attH);
        EXPECT_EQ(a.maxX, k.maxX);
        EXPECT_EQ(a.maxY, k.maxY);
    }
}

TEST_F(TouchKeyFace, OffsetsAreClampedAndMoveThePicture) {
    Prepara(1, true);
    FacciaTasto t = Apri();
    t.immagine = true;
    t.CaricaImmagine(Tinta(100, 30, 0x0000FF));
    t.ImpostaOffset(0, 25);  // "Alto" 25 leaves 10
    EXPECT_EQ(t.OffsetY(), 10);
    t.ImpostaOffset(0, 7);
    const progetto::Pixel& a = t.anteprime[0];
    ASSERT_EQ(a.larghezza, 80);
    ASSERT_EQ(a.altezza, 40);
    EXPECT_EQ(a.rgb[6 * 80 + 5], 65280) << "above the picture: the back colour";
    EXPECT_EQ(a.rgb[7 * 80 + 5], 0x0000FF);
    EXPECT_EQ(a.rgb[36 * 80 + 79], 0x0000FF);
    EXPECT_EQ(a.rgb[37 * 80 + 5], 65280);
}

TEST_F(TouchKeyFace, PressedPictureHasItsOwnBackground) {
    Prepara(1, true);
    FacciaTasto t = Apri();
    t.immagine = true;
    t.Scegli(1);
    t.CaricaImmagine(Tinta(10, 10, 0x0000FF));
    t.CambiaSfondo(0x111111);
    EXPECT_EQ(t.colori.fourth, 0x111111);
    EXPECT_EQ(t.colori.back, 65280) << "the released picture's background stays";
    EXPECT_EQ(t.anteprime[1].rgb[0], 0x0000FF);
    EXPECT_EQ(t.anteprime[1].rgb[79], 0x111111);
    EXPECT_EQ(t.anteprime[0].rgb[0], 65280) << "the released preview untouched";
    t.Salva(p);
    EXPECT_EQ(Oggetto().FourthColor, std::to_string(0x111111));
}

TEST_F(TouchKeyFace, PictureFaceStoresBothPreviewsAndKeepsTheTexts) {
    Prepara(1, true);
    Tasto().Testi.push_back({"0", "0", "A", "A", "6", "8", "D11", "DRAW", "0", "0", "0"});
    FacciaTasto t = Apri();
    t.immagine = true;
    t.CaricaImmagine(Tinta(20, 20, 0x123456));
    t.Salva(p);
    EXPECT_EQ(Tasto().Tipo, "1");
    ASSERT_EQ(Ub(Tasto().Testi), 1) << "a former text face stays in the record";
    const long im = long(comune::Val(Tasto().Immagine)), premuta = long(comune::Val(Tasto().Img_Back));
    ASSERT_GE(im, 1);
    ASSERT_GE(premuta, 1);
    const progetto::Pixel r = PixelDaStringa(p.RegistroImmagini[size_t(im)], true);
    EXPECT_EQ(r.larghezza, 80);
    EXPECT_EQ(r.rgb[0], 0x123456);
    EXPECT_EQ(r.rgb[30], 65280);
    // The pressed picture was never loaded: an empty preview in the fourth colour.
    EXPECT_EQ(grafico::PixelDaStringa(p.RegistroImmagini[size_t(premuta)], true).rgb[0], 16711680);
    // Stored again unchanged: the same registry entries.
    const size_t n = p.RegistroImmagini.size();
    FacciaTasto t2 = Apri();
    t2.Salva(p);
    EXPECT_EQ(p.RegistroImmagini.size(), n);
    EXPECT_EQ(Tasto().Immagine, std::to_string(im));
}

TEST_F(TouchKeyFace, MonochromePictureFaceLeavesThePressedPictureAlone) {
    Prepara(1, false);
    Tasto().Img_Back = "keep";
    FacciaTasto t = Apri();
    t.immagine = true;
    t.CaricaImmagine(Tinta(10, 10, 0));
    t.Salva(p);
    EXPECT_EQ(Tasto().Img_Back, "keep");
    EXPECT_EQ(Tasto().Tipo, "1");
}

TEST_F(TouchKeyFace, MissingPictureOpensAsAnEmptyPreview) {
    Prepara(1, true);
    Tasto().Tipo = "1";
    Tasto().Immagine = "99";
    FacciaTasto t = Apri();
    EXPECT_TRUE(t.immagine);
    ASSERT_EQ(t.anteprime[0].rgb.size(), 80u * 40u);
    EXPECT_EQ(t.anteprime[0].rgb[0], 65280);
}

TEST_F(TouchKeyFace, TextFaceStoresPerLanguage) {
    // Three languages, current language 2; entry 1 exists everywhere, language 3 has its own text.
    Prepara(3, true);
    p.Flag.LinguaCorrente = 2;
    for (int l = 1; l <= 3; ++l) Tasto(l).Testi.resize(2);
    Tasto(1).Testi[1] = {"0", "0", "UNO", "UNO", "18", "8", "D11", "DRAW", "0", "0", "0"};
    Tasto(2).Testi[1] = {"", "", "DUE", "DUE", "", "", "", "", "0", "0", "0"};
    Tasto(3).Testi[1] = {"", "", "TRE", "TRE", "", "", "", "", "0", "0", "0"};
    FacciaTasto t = Apri();
    ASSERT_EQ(t.testi.size(), 1u);
    EXPECT_EQ(t.testi[0].Car, "DUE");
    t.testi[0].Car = t.testi[0].Testo = "ZWEI";
    t.testi[0].Font = 1;
    t.testi.push_back(Testo(12, 16, "NEW"));
    t.Salva(p);
    for (int l = 1; l <= 3; ++l) ASSERT_EQ(Ub(Tasto(l).Testi), 2);
    EXPECT_EQ(Tasto(2).Testi[1].Car, "ZWEI");
    EXPECT_EQ(Tasto(2).Testi[1].Font, "1");
    EXPECT_EQ(Tasto(1).Testi[1].Car, "UNO");
    EXPECT_EQ(Tasto(3).Testi[1].Car, "TRE");
    EXPECT_EQ(Tasto(1).Testi[2].Car, "NEW");
    EXPECT_EQ(Tasto(3).Testi[2].Car, "NEW");
    EXPECT_EQ(Tasto(1).Testi[2].X, "12");
    EXPECT_EQ(Tasto(1).Testi[2].Y, "16");
    EXPECT_EQ(Tasto(2).Testi[2].X, "") << "geometry lives in language 1";
    EXPECT_EQ(Tasto().Tipo, "0");
}

// A text deleted in the dialog takes its other languages' texts with it: those of the texts after it
// stay with their own texts, and a pasted copy is a new text in every language.
TEST_F(TouchKeyFace, DeletingATextKeepsTheOtherLanguagesTextsWithTheirOwn) {
    Prepara(2, true);
    for (int l = 1; l <= 2; ++l) Tasto(l).Testi.resize(3);
    Tasto(1).Testi[1] = {"0", "0", "START", "START", "30", "9", "D11", "DRAW", "0", "0", "0"};
    Tasto(1).Testi[2] = {"0", "20", "STOP", "STOP", "24", "9", "D11", "DRAW", "0", "0", "0"};
    Tasto(2).Testi[1] = {"", "", "AVVIO", "AVVIO", "", "", "", "", "1", "5", "6"};
    Tasto(2).Testi[2] = {"", "", "ARRESTO", "ARRESTO", "", "", "", "", "2", "7", "8"};
    FacciaTasto t = Apri();
    t.strumento = FacciaTasto::Strumento::Cancella;
    ASSERT_TRUE(t.Premi(true, 1, 1));
    ASSERT_EQ(t.testi.size(), 1u);
    t.strumento = FacciaTasto::Strumento::Seleziona;
    t.Premi(true, 1, 21);
    t.Rilascia(1, 21);
    ASSERT_TRUE(t.Copia());
    ASSERT_TRUE(t.Incolla());
    t.Salva(p);
    ASSERT_EQ(Ub(Tasto(2).Testi), 2);
    EXPECT_EQ(Tasto(1).Testi[1].Car, "STOP");
    EXPECT_EQ(Tasto(1).Testi[1].Y, "20");
    EXPECT_EQ(Tasto(2).Testi[1].Car, "ARRESTO");
    EXPECT_EQ(Tasto(2).Testi[1].Font, "2");
    EXPECT_EQ(Tasto(2).Testi[1].BackColor, "8");
    EXPECT_EQ(Tasto(2).Testi[2].Car, "STOP") << "the copy is new there";
}

TEST_F(TouchKeyFace, MonochromeTextPositionsAreStoredInCells) {
    Prepara(1, false);
    FacciaTasto t = Apri();
    t.testi.push_back(Testo(12, 8, "AB"));
    t.Salva(p);
    EXPECT_EQ(Tasto().Testi[1].X, "2");
    EXPECT_EQ(Tasto().Testi[1].Y, "1");
    // And back to pixels when opened again.
    FacciaTasto t2 = Apri();
    ASSERT_EQ(t2.testi.size(), 1u);
    EXPECT_EQ(t2.testi[0].X, "12");
    EXPECT_EQ(t2.testi[0].Y, "8");
    // All texts deleted: only element 0 stays.
    t2.testi.clear();
    t2.Salva(p);
    EXPECT_EQ(Ub(Tasto().Testi), 0);
}

// A face text's offsets are one byte each in the key's record: OK names the first one that would be
// stored past it (a file's value, as a move is clamped to the key), in pixels or in character cells.
TEST_F(TouchKeyFace, OffsetsPastTheirByteAreNamed) {
    const struct {
        bool colori;
        const char *x, *y;
        std::string atteso;
    } casi[] = {
        {true, "255", "0", ""},
        {true, "256", "0", "X = 256 (0 .. 255)"},
        {true, "3", "12x", "Y = 12x (0 .. 255)"},
        {true, "-1", "0", "X = -1 (0 .. 255)"},
        {false, "255", "255", ""},
        {false, "256", "0", "X = 256 (0 .. 255)"},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(std::string(k.x) + ", " + k.y);
        p = ModelloProgetto{};
        Prepara(1, k.colori);
        Tasto().Testi.resize(3);
        Tasto().Testi[1] = {"1", "1", "A", "A", "6", "8", "D11", "DRAW", "0", "0", "0"};
        Tasto().Testi[2] = {k.x, k.y, "B", "B", "6", "8", "D11", "DRAW", "0", "0", "0"};
        FacciaTasto t = Apri();
        const std::string m = t.FacciaFuoriCampo();
        EXPECT_EQ(m, k.atteso.empty() ? "" : std::string(comune::TestoLingua(9873)) + " 2: " + k.atteso);
        t.immagine = true;  // a picture face writes no texts
        EXPECT_EQ(t.FacciaFuoriCampo(), "");
    }
}

TEST_F(TouchKeyFace, WorkingColoursReachTheKeysObjectOnlyThroughSave) {
    Prepara(1, true);
    FacciaTasto t = Apri();
    t.CambiaSfondo(0x00FFFF);
    t.colori.fourth = 1;
    EXPECT_EQ(Oggetto().BackColor, "65280") << "nothing written while the dialog is open";
    t.Salva(p);
    EXPECT_EQ(Oggetto().BackColor, std::to_string(0x00FFFF));
    EXPECT_EQ(Oggetto().FourthColor, "1");
    EXPECT_EQ(Oggetto().ForeColor, "255");
}

TEST_F(TouchKeyFace, WidthFitCutsAtTheRightAndAcceptsTheLastColumn) {
    Prepara(1, false);
    struct Caso {
        int x;
        std::string testo, atteso;
    };
    // Key 80 wide, 6-pixel cells: "AAAAAAAAAAAAAA" (84) is cut to 13 characters (78).
    for (const Caso& k : {Caso{0, std::string(14, 'A'), std::string(13, 'A')}, Caso{75, "AB", "A"},
                         Caso{74, "AB", "A"}, Caso{69, "AB", "AB"} /* 69 + 12 - 1 = 80 */}) {
        FunzioneGrafica o = Testo(k.x, 0, "");
        std::string t = k.testo;
        RidimensionaLarghezzaTestoGrafico(o, t, 1, 80, c);
        SCOPED_TRACE(k.x);
        EXPECT_EQ(o.Car, k.atteso);
        EXPECT_EQ(o.Testo, o.Car);
    }
}

TEST_F(TouchKeyFace, HeightFitMovesUpOrEmptiesTheText) {
    Prepara(1, false);
    FunzioneGrafica o = Testo(0, 32, "AB", "D12");
    std::string t = "AB";
    RidimensionaAltezzaTestoGrafico(o, t, 2, 40, c);
    EXPECT_EQ(o.Y, "24") << "moved up a row";
    EXPECT_EQ(o.Attr2, "16");
    o.Y = "0";
    RidimensionaAltezzaTestoGrafico(o, t, 4, 20, c);
    EXPECT_TRUE(o.Car.empty()) << "taller than the key";
    // A zero cell would never end the loop: it counts as one pixel.
    ContestoEditor zero = c;
    zero.PixelPerRiga = 0;
    FunzioneGrafica z = Testo(0, 50, "A");
    std::string tz = "A";
    RidimensionaAltezzaTestoGrafico(z, tz, 1, 40, zero);
    EXPECT_EQ(z.Y, "40");
    // A Y a file holds far below comes up at once, by whole rows, to the last one that fits.
    FunzioneGrafica lontano = Testo(0, 0, "AB", "D12");
    lontano.Y = "1e20";
    std::string tl = "AB";
    RidimensionaAltezzaTestoGrafico(lontano, tl, 2, 40, c);
    const double fondo = comune::Val(lontano.Y) + comune::Val(lontano.Attr2) - 1;
    EXPECT_LE(fondo, 40);
    EXPECT_GT(fondo, 40 - 8);
    EXPECT_EQ(std::fmod(2147483647.0 - comune::Val(lontano.Y), 8), 0);
}

TEST_F(TouchKeyFace, ColourHeightsFollowTheFontLine) {
    Prepara(1, true);
    FunzioneGrafica o = Testo(0, 0, "A", "D11");
    o.Font = 1;
    MisuraTestoFaccia(o, c);
    EXPECT_EQ(o.Attr2, "9");
    o.Attr3 = "D22";
    MisuraTestoFaccia(o, c);
    EXPECT_EQ(o.Attr2, "19");
    EXPECT_EQ(MoltiplicatoriDimensione(9), std::make_pair(2, 4));
    EXPECT_EQ(MoltiplicatoriDimensione(0), std::make_pair(1, 1));
    EXPECT_EQ(DimensioniOfferte(false), 9);
    EXPECT_EQ(DimensioniOfferte(true), 12);
}

TEST_F(TouchKeyFace, SelectAndMoveStayOnTheKey) {
    Prepara(1, false);
    c.zoom = 2;
    FacciaTasto t = Apri();
    t.testi = {Testo(0, 0, "AB"), Testo(6, 0, "CD")};
    // The overlap belongs to the later text.
    t.Premi(true, 14, 2);
    EXPECT_EQ(t.corrente, 1);
    EXPECT_TRUE(t.Trascinando());
    t.Muovi(-40, -40);
    EXPECT_EQ(t.Contorno().Left, 0);
    EXPECT_EQ(t.Contorno().Top, 0);
    t.Muovi(500, 500);
    EXPECT_EQ(t.Contorno().Right, 156) << "the last grid column that keeps it on the key";
    EXPECT_EQ(t.Contorno().Bottom, 80);
    EXPECT_TRUE(t.Rilascia(500, 500));
    EXPECT_EQ(t.testi[1].X, "66");
    EXPECT_EQ(t.testi[1].Y, "32");
    EXPECT_TRUE(t.maniglie);
    EXPECT_EQ(t.Maniglie().size(), 8u);
    // A press on nothing: no current text, no handles.
    t.Premi(true, 150, 10);
    EXPECT_EQ(t.corrente, -1);
    EXPECT_TRUE(t.Maniglie().empty());
    EXPECT_FALSE(t.Cancella());
    EXPECT_FALSE(t.Copia());
    // A click without a move puts the text on the display grid.
    t.testi[0].X = "7";
    t.Premi(true, 16, 2);
    EXPECT_TRUE(t.Rilascia(16, 2));
    EXPECT_EQ(t.testi[0].X, "6");
}

TEST_F(TouchKeyFace, CopyPastesOnceAndDeleteForgetsTheCopy) {
    Prepara(1, false);
    FacciaTasto t = Apri();
    t.testi = {Testo(0, 0, "AB"), Testo(0, 16, "CD")};
    t.Premi(true, 1, 1);
    t.Rilascia(1, 1);
    ASSERT_TRUE(t.Copia());
    EXPECT_TRUE(t.Incolla());
    EXPECT_FALSE(t.Incolla());
    ASSERT_EQ(t.testi.size(), 3u);
    EXPECT_EQ(t.testi[2].Car, "AB");
    EXPECT_EQ(t.testi[2].X, t.testi[0].X);
    // Copy, then delete the copied text: the paste has nothing left to copy.
    t.Premi(true, 1, 17);
    t.Rilascia(1, 17);
    ASSERT_TRUE(t.Copia());
    t.strumento = FacciaTasto::Strumento::Cancella;
    EXPECT_TRUE(t.Premi(true, 1, 17));
    EXPECT_FALSE(t.PuoIncollare());
    EXPECT_FALSE(t.Incolla());
    EXPECT_EQ(t.testi.size(), 2u);
}

TEST_F(TouchKeyFace, NewTextIsFittedAndAtLeastACharacterWide) {
    Prepara(1, false);
    FacciaTasto t = Apri();
    t.strumento = FacciaTasto::Strumento::Testo;
    t.Premi(true, 61, 33);  // snaps to (60, 32)
    EXPECT_FALSE(t.NuovoTesto("", "D11", 0, 0, 0)) << "a cancelled input adds nothing";
    t.Premi(true, 61, 33);
    t.Muovi(62, 34);  // a move within the character's cell still makes a line one character wide
    EXPECT_EQ(t.Linea().Width(), 6);
    platform::RecordingMessageSink messaggi;
    ASSERT_TRUE(t.NuovoTesto("HELLO", "D11", 0, 0, 0));
    EXPECT_EQ(t.testi.back().X, "60");
    EXPECT_EQ(t.testi.back().Car, "HEL") << "cut at the key's right edge";
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{kMsgTestoTagliatoTasto}) << "and said, at the key's edge";
    EXPECT_NE(messaggi.messaggi[0].testo.find("\nHEL"), std::string::npos);
    EXPECT_EQ(t.testi.back().Y, "32");
    EXPECT_EQ(t.testi.back().Tipo, "TEXT");
    // A 1x2 text on the last row is moved up by a row.
    t.Premi(true, 0, 33);
    ASSERT_TRUE(t.NuovoTesto("X", "D12", 0, 0, 0));
    EXPECT_EQ(t.testi.back().Y, "24");
}

// The Text tool's line: a plain click starts the text where it was pressed; a drag snaps its free end
// to the grid of the chosen text size, one step to the right, so that a line drawn leftwards starts on
// that grid, also on a colour display without the grid option.
TEST_F(TouchKeyFace, NewTextLineStartsAtThePressOrOnTheTextSizeGrid) {
    struct Caso {
        int zoom, moltL;
        double pressX, muoviX;  // muoviX < 0: no move
        const char* x;
    };
    const Caso casi[] = {
        {1, 1, 50, -1, "50"}, {2, 1, 40, -1, "20"},  // a plain click: at the press point
        {1, 1, 50, 13, "18"}, {1, 2, 70, 13, "24"},  // leftwards: the grid of the size, a step right
        {2, 1, 100, 27, "18"},                        // and at zoom 2 the canvas grid is 12 pixels
        {1, 1, 20, 60, "20"},                         // rightwards: the press stays the left end
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(std::to_string(k.pressX) + " to " + std::to_string(k.muoviX) + " zoom " + std::to_string(k.zoom));
        Prepara(1, true);
        c.zoom = k.zoom;
        FacciaTasto t = Apri();
        t.strumento = FacciaTasto::Strumento::Testo;
        t.moltL = k.moltL;
        t.Premi(true, k.pressX, 10);
        if (k.muoviX >= 0) t.Muovi(k.muoviX, 30);
        EXPECT_EQ(t.Linea().Top, 10) << "one text line high, at the press row";
        ASSERT_TRUE(t.NuovoTesto("A", "D" + std::to_string(k.moltL) + "1", 0, 0, 0));
        EXPECT_EQ(t.testi.back().X, k.x);
    }
}

// A text the key cannot hold is said once, as what happened: a new one not placed, a changed one kept
// as it was (named), never "shortened" when nothing was kept.
TEST_F(TouchKeyFace, TextTheKeyCannotHoldIsSaidAsWhatHappened) {
    Prepara(1, false);
    Oggetto().Attr2 = "20";  // 80 x 20: a 1x3 text (24 pixels) fits on no row
    struct Caso {
        const char* nome;
        bool nuovo;
        int x;
        const char* testo;
        const char* dim;
        int messaggio;
    } casi[] = {
        {"new, cut and then too tall", true, 60, "HELLO", "D13", kMsgTestoNonEntraTasto},
        {"new, not one character fits", true, 78, "HELLO", "D41", kMsgTestoNonEntraTasto},
        {"changed, not one character fits", false, 60, "WXYZ", "D41", kMsgTestoModificatoResta},
        {"changed, cut and then too tall", false, 60, "WXYZ", "D13", kMsgTestoModificatoResta},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        FacciaTasto t = Apri();
        t.testi = {Testo(k.x, 0, "AB")};
        t.corrente = 0;
        const FunzioneGrafica prima = t.testi[0];
        platform::RecordingMessageSink messaggi;
        if (k.nuovo) {
            t.strumento = FacciaTasto::Strumento::Testo;
            t.Premi(true, k.x, 0);
            EXPECT_FALSE(t.NuovoTesto(k.testo, k.dim, 0, 0, 0));
            EXPECT_EQ(t.testi.size(), 1u);
        } else {
            EXPECT_FALSE(t.CambiaTesto(k.testo, k.dim, 0, 0, 0));
            ASSERT_EQ(t.testi.size(), 1u);
        }
        EXPECT_EQ(t.testi[0], prima);
        EXPECT_EQ(messaggi.Numeri(), std::vector<int>{k.messaggio});
        if (!k.nuovo && !messaggi.messaggi.empty()) {
            EXPECT_NE(messaggi.messaggi[0].testo.find("\nAB"), std::string::npos);
        }
    }
}

TEST_F(TouchKeyFace, ResizedPictureKeyIsCutOrExtended) {
    Prepara(1, true);
    FacciaTasto t = Apri();
    t.immagine = true;
    t.CaricaImmagine(Tinta(80, 40, 0x112233));
    t.Salva(p);
    const PulsanteGrafico prima = Tasto();
    const size_t registro = p.RegistroImmagini.size();
    EXPECT_FALSE(ControllaVariazioneDimensioneTasto(p, 1, 1, c).cambiato) << "same size: a plain move";
    EXPECT_EQ(Tasto(), prima);
    EXPECT_EQ(p.RegistroImmagini.size(), registro);
    Oggetto().Attr = "90";
    EXPECT_TRUE(ControllaVariazioneDimensioneTasto(p, 1, 1, c).cambiato);
    const progetto::Pixel r = PixelDaStringa(p.RegistroImmagini[size_t(comune::Val(Tasto().Immagine))], true);
    ASSERT_EQ(r.larghezza, 90);
    EXPECT_EQ(r.rgb[79], 0x112233);
    EXPECT_EQ(r.rgb[80], 65280) << "extended with the KEYS object's back colour";
    const progetto::Pixel b = PixelDaStringa(p.RegistroImmagini[size_t(comune::Val(Tasto().Img_Back))], true);
    EXPECT_EQ(b.rgb[85], 16711680) << "the pressed picture with the fourth colour";
    Oggetto().Attr = "80";
    ControllaVariazioneDimensioneTasto(p, 1, 1, c);
    EXPECT_EQ(Tasto().Immagine, prima.Immagine) << "back to a known picture";
}

TEST_F(TouchKeyFace, ShrunkTextKeyDropsWhatNoLongerFits) {
    Prepara(2, false);
    for (int l = 1; l <= 2; ++l) {
        auto& v = Tasto(l).Testi;
        v.resize(5);
        for (int i = 1; i <= 4; ++i) {
            v[size_t(i)].Car = v[size_t(i)].Testo = "T" + std::to_string(i) + "L" + std::to_string(l);
            v[size_t(i)].Attr = "12", v[size_t(i)].Attr2 = "8", v[size_t(i)].Attr3 = "D11";
        }
    }
    // Columns 0, 8, 1, 5 on row 0: x + 12 pixels against a key shrunk to 36.
    const char* x[] = {"", "0", "8", "1", "5"};
    for (int i = 1; i <= 4; ++i) Tasto().Testi[size_t(i)].X = x[i], Tasto().Testi[size_t(i)].Y = "0";
    Oggetto().Attr = "36";
    const EsitoRidimensionaTasto e = ControllaVariazioneDimensioneTasto(p, 1, 1, c);
    EXPECT_TRUE(e.cambiato);
    EXPECT_EQ(e.rimossi, (std::vector<std::string>{"T2L1", "T4L1"}));
    for (int l = 1; l <= 2; ++l) {
        ASSERT_EQ(Ub(Tasto(l).Testi), 2);
        EXPECT_EQ(Tasto(l).Testi[2].Car, "T3L" + std::to_string(l));
    }
    // Column 4 ends exactly at the edge (24 + 12 = 36): it stays.
    Tasto().Testi[2].X = "4";
    EXPECT_TRUE(ControllaVariazioneDimensioneTasto(p, 1, 1, c).rimossi.empty());
}

}  // namespace
}  // namespace parvela::grafico
