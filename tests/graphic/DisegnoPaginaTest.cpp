// The page editor's drawing pass: repairs stored into the model, colours by display kind, text stamps.
#include <gtest/gtest.h>

#include "PaginaAffollata.h"
#include "PittoreRegistratore.h"
#include "graphic/draw/DisegnoPagina.h"
#include "platform/ProgramFolder.h"

using namespace parvela::grafico;
using parvela::progetto::FunzioneGrafica;
using parvela::progetto::ModelloProgetto;
using parvela::progetto::Pagina;
using parvela::progetto::RedimPreserve;
using parvela::progetto::Ub;

namespace {

class DisegnoPagina : public ::testing::Test {
protected:
    ModelloProgetto m;
    ParametriDisegno d;

    void SetUp() override {
        // The texts' glyphs come from the shipped pictures.
        parvela::platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
        m.Lingue.resize(3);
        for (auto& l : m.Lingue) RedimPreserve(l.Pagine, 1);
    }
    void TearDown() override { parvela::platform::SetProgramFolder({}); }
    Pagina& Pg(int l = 1) { return m.Lingue[static_cast<size_t>(l)].Pagine[1]; }
    FunzioneGrafica& Metti(const std::string& tipo, const std::string& x, const std::string& y, const std::string& w,
                           const std::string& h, const std::string& modo = "DRAW") {
        for (int l = 1; l <= 2; ++l) Pg(l).FunzioniGrafiche.emplace_back();
        auto& f = Pg(1).FunzioniGrafiche.back();
        f.Tipo = tipo, f.X = x, f.Y = y, f.Attr = w, f.Attr2 = h, f.Modo = modo;
        return f;
    }
};

}  // namespace

using PageDrawing = DisegnoPagina;

TEST_F(PageDrawing, RepairsShapeThePictureButNeverTheModel) {
    Metti("RECTA", "-5", "3", "1", "");
    Metti("LINE", "20", "5", "0", "9");
    Metti("CIRCLE", "0", "0", "20", "1");
    Metti("CIRCLE", "40", "0", "20", "0");
    Metti("KEYS", "10", "10", "20", "20").Map = "3";
    for (int l = 1; l <= 2; ++l) RedimPreserve(Pg(l).PulsantiGrafici, 1);
    const auto prima = m.Lingue;
    PittoreRegistratore r;
    DisegnaOggetti(r, m, 1, d);
    EXPECT_EQ(m.Lingue, prima);
    EXPECT_EQ(r.Di("Contorno").front(), "Contorno 0 3 2 5 #0");   // x -5 -> 0, sizes 1 and empty -> 2
    EXPECT_EQ(r.Di("Linea").front(), "Linea 0 9 20 5 #0");        // drawn from its left end
    // A circle's Attr2 is its sector mask, drawn as the terminal gets it: mask 1 the first eighth
    // alone (from the rightward ray up to 45 degrees), mask 0 nothing.
    EXPECT_EQ(r.Di("Arco"), std::vector<std::string>{"Arco 0 0 20 20 20 10 15 5 #0"});

    // Drawing twice gives the same calls; another language changes nothing either.
    const auto primo = r.chiamate;
    r.chiamate.clear();
    DisegnaOggetti(r, m, 1, d);
    EXPECT_EQ(r.chiamate, primo);
    d.lingua = 2;
    DisegnaOggetti(r, m, 1, d);
    EXPECT_EQ(m.Lingue, prima);
}

TEST_F(PageDrawing, ColoursByDisplayKindAndMode) {
    Metti("RECTA", "2", "2", "10", "10", "DEL_FILL").ForeColor = "255";
    Metti("RECTA", "20", "2", "10", "10", "");  // no mode: keeps the previous colour
    d.X_max = 39, d.Y_max = 19;
    PittoreImmagine p(d.LarghezzaTela(), d.AltezzaTela());
    DisegnaOggetti(p, m, 1, d);
    EXPECT_EQ(p.Colore(5, 5), kColoreCarta);
    EXPECT_EQ(p.Colore(20, 2), kColoreCarta);
    EXPECT_EQ(p.Colore(35, 15), kSfondoChiaro);

    d.colori = true;
    Pg(1).ColoreSfondo = "16711680";
    DisegnaOggetti(p, m, 1, d);
    EXPECT_EQ(p.Colore(5, 5), 0x0000FFu);
    EXPECT_EQ(p.Colore(35, 15), 0xFF0000u);
}

TEST_F(PageDrawing, TextStampKeepsInkAndPaintsPaper) {
    auto& f = Metti("TEXT", "0", "0", "24", "8");
    f.Attr3 = "D11";
    f.Car = "HHHH";
    f.ForeColor = "255";       // red ink
    f.BackColor = "16711680";  // blue paper
    Pg(2).FunzioniGrafiche[1] = f;
    Pg(2).FunzioniGrafiche[1].Car = "    ";  // language 2: blanks only
    d.colori = true;
    d.X_max = 39, d.Y_max = 19;
    PittoreImmagine p(d.LarghezzaTela(), d.AltezzaTela());
    DisegnaOggetti(p, m, 1, d);
    int inchiostro = 0, carta = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 24; ++x) {
            const ColoreRGB c = p.Colore(x, y);
            inchiostro += c == 0x0000FF;
            carta += c == 0xFF0000;
            ASSERT_TRUE(c == 0x0000FF || c == 0xFF0000) << x << "," << y << " " << std::hex << c;
        }
    EXPECT_GT(inchiostro, 8);
    EXPECT_GT(carta, inchiostro);

    // Language 2 shows its own text (blanks): all paper.
    d.lingua = 2;
    DisegnaOggetti(p, m, 1, d);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 24; ++x) ASSERT_EQ(p.Colore(x, y), 0xFF0000u);
}

// A text a file makes a megabyte long shows as the part of it that reaches the canvas's edge, at
// every zoom, in the cells and in a proportional font.
TEST_F(PageDrawing, AMegabyteTextShowsAsItsPartUpToTheEdge) {
    auto& f = Metti("TEXT", "200", "10", "48", "8");
    f.Attr3 = "D11";
    f.ForeColor = "16777215";  // white ink on black paper
    f.BackColor = "0";
    for (bool colori : {false, true})
        for (int zoom : {1, 4}) {
            d.colori = colori, d.zoom = zoom;
            // Enough of the narrowest glyph to pass the edge 40 pixels on, few enough to be stamped whole.
            const std::string corto(colori ? 21 : 8, 'I');
            auto disegna = [&](const std::string& car) {
                f.Car = car;
                f.Font = colori ? 1 : 0;
                PittoreImmagine p(d.LarghezzaTela(), d.AltezzaTela());
                DisegnaOggetti(p, m, 1, d);
                return p.Immagine();
            };
            const QImage atteso = disegna(corto), lungo = disegna(corto + std::string(1 << 20, 'I'));
            EXPECT_EQ(lungo, atteso) << colori << " " << zoom;
            // The glyphs reach the last columns: more than the box of as long a text of blanks.
            const QRect bordo(232 * zoom, 10 * zoom, 8 * zoom, 8 * zoom);
            EXPECT_NE(lungo.copy(bordo), disegna(std::string(1 << 20, ' ')).copy(bordo)) << colori << " " << zoom;
        }
}

// The stamp on the page: each text pixel is the ink colour where the terminal's glyph is lit and the
// paper colour elsewhere, in the text's font, the project's character set and the shown language.
TEST_F(PageDrawing, TextsAndMenuItemsShowTheTerminalGlyphs) {
    auto confronta = [](const PittoreImmagine& p, int x0, int y0, const QImage& maschera, ColoreRGB ink,
                        ColoreRGB carta) {
        int lit = 0;
        for (int y = 0; y < maschera.height(); ++y)
            for (int x = 0; x < maschera.width(); ++x) {
                const bool acceso = maschera.pixel(x, y) == 0xFFFFFFFFu;
                lit += acceso;
                ASSERT_EQ(p.Colore(x0 + x, y0 + y), acceso ? ink : carta) << x << "," << y;
            }
        EXPECT_GT(lit, 5);
    };
    auto& testo = Metti("TEXT", "0", "0", "40", "8");
    testo.Attr3 = "D11", testo.Car = "AA", testo.Font = 1, testo.ForeColor = "255", testo.BackColor = "16711680";
    Pg(2).FunzioniGrafiche[1] = testo;
    Pg(2).FunzioniGrafiche[1].Car = "\xA5" "A";  // language 2, with a code of the upper half
    auto& menu = Metti("MENU", "0", "40", "100", "30");
    menu.Map = "1", menu.Font = 1, menu.ForeColor = "65280", menu.BackColor = "0";
    for (int l = 1; l <= 2; ++l) {
        RedimPreserve(Pg(l).MenuGrafici, 1);
        Pg(l).MenuGrafici[1].NumItem = 2;
        Pg(l).MenuGrafici[1].DimItem = "D11";
    }
    Pg(1).MenuGrafici[1].Voci[1].Text = "ON", Pg(1).MenuGrafici[1].Voci[2].Text = "OFF";
    Pg(2).MenuGrafici[1].Voci[1].Text = "SI", Pg(2).MenuGrafici[1].Voci[2].Text = "NO";
    d.X_max = 119, d.Y_max = 79;
    PittoreImmagine p(d.LarghezzaTela(), d.AltezzaTela());

    d.colori = true;
    DisegnaOggetti(p, m, 1, d);
    const StileTesto font1{.font = 1, .colori = true};
    confronta(p, 0, 0, MascheraTesto("AA", 1, 1, 1, font1), 0x0000FF, 0xFF0000);
    const int riga = 19 / 2;
    confronta(p, 20, 40, MascheraTesto("ON", 1, 1, 1, font1), 0x00FF00, 0);
    confronta(p, 20, 40 + riga, MascheraTesto("OFF", 1, 1, 1, font1), 0x00FF00, 0);

    // Monochrome, Cyrillic project, language 2: font 0 in cells, the upper half from the Cyrillic set.
    d.colori = false;
    d.lingua = 2;
    m.Dati.setCaratteri = "1";
    DisegnaOggetti(p, m, 1, d);
    const StileTesto cirillico{.cirillico = true};
    confronta(p, 0, 0, MascheraTesto("\xA5" "A", 1, 1, 1, cirillico), 0, kSfondoChiaro);
    EXPECT_NE(MascheraTesto("\xA5" "A", 1, 1, 1, cirillico), MascheraTesto("\xA5" "A", 1, 1, 1, {}));
    confronta(p, 20, 40, MascheraTesto("SI", 1, 1, 1, {}), 0, kSfondoChiaro);
    confronta(p, 20, 48, MascheraTesto("NO", 1, 1, 1, {}), 0, kSfondoChiaro);
}

TEST_F(PageDrawing, CountsVariablesForThePalette) {
    RedimPreserve(Pg(1).Celle, 1);
    for (int i = 0; i < 32; ++i) Metti("VAR", "0", "0", "12", "8").Map = "1";
    PittoreRegistratore r;
    EXPECT_EQ(DisegnaOggetti(r, m, 1, d), 32);
    EXPECT_EQ(DisegnaOggetti(r, m, 5, d), 0);  // a page that does not exist draws nothing
}

// An alarm shows the kinds an alarm holds: a variable, key or menu record on an alarm page (written
// there by another program) is not compiled, and not drawn either, where a page draws it.
TEST_F(PageDrawing, AlarmPagesShowOnlyTheAlarmKinds) {
    RedimPreserve(Pg(1).Celle, 1);
    auto& v = Pg(1).Celle[1].Var.Modifica();
    v.tipoVar = "INT", v.cifreVar = 3;
    for (int l = 1; l <= 2; ++l) RedimPreserve(Pg(l).PulsantiGrafici, 1);
    auto& var = Metti("VAR", "2", "2", "24", "8");
    var.Map = "1", var.Car = "+VVV", var.Attr3 = "D11";
    Metti("KEYS", "30", "2", "12", "12").Map = "0";
    Metti("MENU", "50", "2", "12", "12");
    Metti("RECTA", "70", "2", "10", "10", "DRAW_FILL");
    for (auto& l : m.Lingue) l.PagineAllarmi = l.Pagine;
    d.X_max = 99, d.Y_max = 19;
    auto segnati = [](const PittoreImmagine& p, int x0, int y0, int w, int h) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) n += p.Colore(x, y) != kSfondoChiaro;
        return n;
    };
    struct Riquadro {
        const char* tipo;
        int x, y, w, h;
    } const riquadri[] = {{"VAR", 2, 2, 24, 8}, {"KEYS", 28, 0, 16, 16}, {"MENU", 50, 2, 12, 12}};
    PittoreImmagine pagina(d.LarghezzaTela(), d.AltezzaTela()), allarme(d.LarghezzaTela(), d.AltezzaTela());
    DisegnaOggetti(pagina, m, 1, d);
    d.allarmi = true;
    DisegnaOggetti(allarme, m, 1, d);
    for (const Riquadro& r : riquadri) {
        SCOPED_TRACE(r.tipo);
        EXPECT_GT(segnati(pagina, r.x, r.y, r.w, r.h), 0);
        EXPECT_EQ(segnati(allarme, r.x, r.y, r.w, r.h), 0);
    }
    EXPECT_EQ(allarme.Colore(75, 7), kColoreInchiostro);
}

// OBJ and BIT_OBJ variables show their picture (the first value's, the bit's 0 state) at the
// picture's size in a one-pixel outline; without a picture, only their box.
TEST_F(PageDrawing, PictureVariablesShowTheirPicture) {
    parvela::progetto::Pixel img{4, 3, std::vector<int32_t>(12, 0x0000FF)};
    m.RegistroImmagini.resize(3);
    m.RegistroImmagini[2] = parvela::progetto::CreaStringaImmagine(img, true);
    RedimPreserve(Pg(1).Celle, 3);
    const char* tipi[] = {"OBJ", "BIT_OBJ", "OBJ"};
    for (int v = 1; v <= 3; ++v) {
        auto& var = Pg(1).Celle[size_t(v)].Var.Modifica();
        var.tipoVar = tipi[v - 1], var.valCom = "INTERNAL", var.idVariabile = std::to_string(10 + v);
        var.bitIndex = "3";
    }
    auto& l1 = m.Lingue[1];
    l1.ObjStringhe.resize(2);
    l1.ObjStringhe[1] = {"DATA_11", "INTERNAL", "", 0, {"", "2"}};
    l1.ObjBitStringhe.resize(2);
    l1.ObjBitStringhe[1].NomeVar = "FLAG_12", l1.ObjBitStringhe[1].Com = "INTERNAL";
    l1.ObjBitStringhe[1].Falso[4] = "2";  // bit 3
    Metti("VAR", "2", "2", "20", "10").Map = "1";
    Metti("VAR", "30", "2", "20", "10").Map = "2";
    Metti("VAR", "60", "2", "20", "10").Map = "3";  // no string object: its box only
    d.colori = true;
    d.X_max = 99, d.Y_max = 19;
    const auto prima = m.Lingue;
    PittoreImmagine p(d.LarghezzaTela(), d.AltezzaTela());
    DisegnaOggetti(p, m, 1, d);
    EXPECT_EQ(p.Colore(3, 3), 0x0000FFu);   // the picture, 4 x 3 from (2, 2) on
    EXPECT_EQ(p.Colore(31, 3), 0x0000FFu);
    EXPECT_NE(p.Colore(62, 4), 0x0000FFu);  // never another object's picture
    PittoreRegistratore r;
    DisegnaOggetti(r, m, 1, d);
    const auto contorni = r.Di("Contorno");
    EXPECT_NE(std::find(contorni.begin(), contorni.end(), "Contorno 2 2 6 5 #0"), contorni.end());
    EXPECT_NE(std::find(contorni.begin(), contorni.end(), "Contorno 30 2 34 5 #0"), contorni.end());
    EXPECT_EQ(m.Lingue, prima);
}

// The gauges and the slider in the sizes their layout fixes: the dial in the box's shorter side, the
// needle at the start of the scale, the value window, the quarter dial about the bottom-right corner.
TEST_F(PageDrawing, GaugesAndSliderKeepTheirLayout) {
    const char* tipi[] = {"TACHI", "TACHI_2", "SLIDE"};
    RedimPreserve(Pg(1).Celle, 3);
    for (int v = 1; v <= 3; ++v) Pg(1).Celle[size_t(v)].Var.Modifica().tipoVar = tipi[v - 1];
    const char* riquadri[][4] = {{"10", "20", "40", "60"}, {"60", "20", "40", "60"}, {"10", "100", "50", "15"}};
    for (int v = 1; v <= 3; ++v) {
        auto& f = Metti("VAR", riquadri[v - 1][0], riquadri[v - 1][1], riquadri[v - 1][2], riquadri[v - 1][3]);
        f.Map = std::to_string(v);
        f.ForeColor = "255", f.BackColor = "16711680", f.ThirdColor = "65280";
    }
    Pg(1).ColoreSfondo = "0";
    d.colori = true;
    PittoreRegistratore r;
    DisegnaOggetti(r, m, 1, d);
    auto ha = [&](const std::string& chiamata) {
        return std::find(r.chiamate.begin(), r.chiamate.end(), chiamata) != r.chiamate.end();
    };
    const char* attese[] = {
        // TACHI 40 x 60: dial of diameter 40 at (10, 30), its face 2 inside, the rim with the 0-degree tick.
        "Settore 10 30 50 70 50 50 40 40 #ff00", "Settore 12 32 48 68 48 50 39 41 #ff0000",
        "Arco 10 30 50 70 50 50 40 40 #ff00", "Linea 50 50 42 50 #ff00",
        "Contorno 16 50 44 64 #ff00",           // the chord's block
        "Settore 26 46 34 54 34 50 32 48 #ff00",  // hub of diameter 8 about the centre (30, 50)
        "Linea 30 50 18 50 #ff",                // needle to x + 0.2 D
        "Contorno 14 55 46 60 #ff00",           // value window 32 x 4.8, top R(58) - 3
        // TACHI_2 40 x 60: R = 40, box (60, 40) of side 80, the fan, the edges, needle and hub.
        "Settore 60 40 140 120 100 40 80 60 #ff0000", "Linea 60 74 100 80 #ff00",
        "Arco 62 42 138 118 100 42 81 61 #ff00", "Contorno 99 40 101 80 #ff00", "Contorno 60 79 100 81 #ff00",
        "Linea 80 60 100 80 #ff", "Settore 80 60 120 100 100 60 90 70 #ff00",
        // SLIDE (10, 100) 50 x 15: the track at (6, 99.5), 58 x 8, in the fore colour.
        "Blocco 6 100 64 108 #ff",
    };
    for (const char* a : attese) EXPECT_TRUE(ha(a)) << a;
}

TEST_F(PageDrawing, GridDotsAndLines) {
    d.X_max = 11, d.Y_max = 15, d.zoom = 4, d.tipoGriglia = 1;
    PittoreImmagine p(d.LarghezzaTela(), d.AltezzaTela());
    DisegnaOggetti(p, m, 1, d);
    EXPECT_EQ(p.Colore(24, 32), 0u);  // a dot, two pixels wide at zoom 4
    EXPECT_EQ(p.Colore(25, 33), 0u);
    EXPECT_EQ(p.Colore(26, 32), kSfondoChiaro);
    EXPECT_EQ(p.Colore(48, 64), 0u);  // the last column and row of dots lie on the canvas edge
    d.colori = true;
    DisegnaOggetti(p, m, 1, d);
    EXPECT_EQ(p.Colore(24, 32), 0x00FFFFu);
    Pg(1).ColoreSfondo = "65535";
    DisegnaOggetti(p, m, 1, d);
    EXPECT_EQ(p.Colore(24, 32), 0u);
}

// The busy page (its shapes only: texts, touch keys and the menu have tests of their own) against the
// reviewed pictures in tests/data/graphic. PARVELA_UPDATE_GOLDEN=1 writes them anew for review.
TEST(PageDrawingGolden, BusyPageMatchesTheReviewedPictures) {
    struct Caso {
        bool colori;
        int zoom;
        const char* file;
    } casi[] = {{false, 1, "pagina-mono-z1.png"}, {true, 2, "pagina-colori-z2.png"}};
    for (const Caso& c : casi) {
        ModelloProgetto m = prova::PaginaAffollata(c.colori);
        auto& o = m.Lingue[1].Pagine[1].FunzioniGrafiche;
        std::erase_if(o, [](const FunzioneGrafica& f) { return f.Tipo == "TEXT" || f.Tipo == "KEYS" || f.Map == "1"; });
        ParametriDisegno d;
        d.zoom = c.zoom;
        d.colori = c.colori;
        d.tipoGriglia = 1;
        PittoreImmagine p(d.LarghezzaTela(), d.AltezzaTela());
        RiavviaCasuale();
        DisegnaOggetti(p, m, 1, d);
        const QString file = QString(PARVELA_TEST_DATA) + "/graphic/" + c.file;
        if (qEnvironmentVariableIsSet("PARVELA_UPDATE_GOLDEN")) {
            ASSERT_TRUE(p.Immagine().save(file, "PNG"));
            continue;
        }
        QImage atteso(file);
        ASSERT_FALSE(atteso.isNull()) << file.toStdString();
        EXPECT_EQ(atteso.convertToFormat(QImage::Format_RGB32), p.Immagine()) << c.file;
    }
}
