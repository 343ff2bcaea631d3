// The rules of the graphic tool windows: colour picker, property window, text dialog, bitmaps and
// picture lists.
#include <gtest/gtest.h>

#include "graphic/Bitmap.h"
#include "graphic/InputTesto.h"
#include "graphic/ListaImmagini.h"
#include "graphic/Proprieta.h"
#include "graphic/SceltaColori.h"
#include "project/Tavolozza.h"
#include "project/VociStringa.h"

using namespace parvela::grafico;
using parvela::progetto::FunzioneGrafica;
using parvela::progetto::ModelloProgetto;

// ---- colour picker ----

TEST(ColourChoice, OpeningPicksLayoutAndSwatch) {
    struct Caso {
        int32_t colore;
        VistaColori vista;
        int swatch;
        int32_t dopo;  // ColoreSelezionato after opening
    } casi[] = {
        {parvela::progetto::RgbValore(0, 0, 255), VistaColori::Piccola, 2, parvela::progetto::RgbValore(0, 0, 255)},
        {parvela::progetto::RgbValore(153, 0, 102), VistaColori::Grande, 110, parvela::progetto::RgbValore(153, 0, 102)},
        {parvela::progetto::RgbValore(10, 20, 30), VistaColori::Grande, 240, parvela::progetto::RgbValore(15, 15, 15)},
        {parvela::progetto::RgbValore(192, 192, 192), VistaColori::Grande, 251, parvela::progetto::RgbValore(191, 191, 191)},  // small needs an exact match
        {parvela::progetto::RgbValore(106, 0, 0), VistaColori::Grande, 72, parvela::progetto::RgbValore(102, 0, 0)},          // tie: lowest entry
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.colore);
        SceltaColori s(c.colore);
        EXPECT_EQ(s.Vista(), c.vista);
        EXPECT_EQ(s.Selezionato(), c.swatch);
        EXPECT_EQ(s.Colore(), c.dopo);
        EXPECT_EQ(s.Anteprima(), c.dopo);
        EXPECT_EQ(s.Ok(), c.dopo);
        EXPECT_EQ(s.Annulla(), c.colore);
    }
}

TEST(ColourChoice, ClicksAndLayoutSwitch) {
    SceltaColori s(parvela::progetto::RgbValore(153, 0, 102));
    s.CambiaVista();  // not a base colour: the small layout falls back to black
    EXPECT_EQ(s.Vista(), VistaColori::Piccola);
    EXPECT_EQ(s.Selezionato(), 0);
    EXPECT_EQ(s.Colore(), 0);
    EXPECT_FALSE(s.Visibile(36));

    s.Clicca(5);  // small swatch 5 is entry 143
    EXPECT_EQ(s.Colore(), parvela::progetto::RgbValore(153, 255, 255));
    s.CambiaVista();
    EXPECT_EQ(s.Vista(), VistaColori::Grande);
    EXPECT_EQ(s.Selezionato(), 143);
    s.CambiaVista();
    EXPECT_EQ(s.Selezionato(), 5);
    s.Clicca(100);  // hidden in the small layout
    EXPECT_EQ(s.Selezionato(), 5);
    EXPECT_EQ(s.Annulla(), parvela::progetto::RgbValore(153, 0, 102));
}

TEST(ColourChoice, SwatchPlacesAndLayouts) {
    struct Caso {
        int swatch, left, top;
    } casi[] = {{0, 120, 120}, {7, 600, 480}, {215, 8520, 4200}, {108, 120, 2400}, {216, 600, 4680},
                {231, 5040, 5040}, {232, 6600, 4680}, {255, 7920, 5520}};
    for (const Caso& c : casi) {
        EXPECT_EQ(PosizioneColore(c.swatch).left, c.left) << c.swatch;
        EXPECT_EQ(PosizioneColore(c.swatch).top, c.top) << c.swatch;
    }
    EXPECT_EQ(LayoutVista(VistaColori::Piccola).larghezza, 3110);
    EXPECT_EQ(LayoutVista(VistaColori::Grande).altriLeft, 7680);
    EXPECT_EQ(LayoutVista(VistaColori::Grande).didascaliaAltri, 907);
}

// ---- property window ----

namespace {
FunzioneGrafica Oggetto(const char* tipo, const char* x, const char* y, const char* a, const char* a2, const char* modo = "DRAW") {
    FunzioneGrafica f;
    f.Tipo = tipo, f.X = x, f.Y = y, f.Attr = a, f.Attr2 = a2, f.Modo = modo;
    return f;
}
CampiProprieta Campi(const FunzioneGrafica& f) { return {f.X, f.Y, f.Attr, f.Attr2, f.Attr, f.Attr2}; }
}  // namespace

TEST(Properties, TypedValuesKeptInsideTheDisplay) {
    ContestoProprieta colore{.larghezzaDisplay = 240, .altezzaDisplay = 128, .nCols = 40, .nRows = 8, .colori = true,
                             .cellaLarghezza = 6, .cellaAltezza = 16};
    ContestoProprieta colore2 = colore;
    colore2.zoom = 2;
    ContestoProprieta mono = colore;
    mono.colori = false;
    ContestoProprieta allarme = colore;
    allarme.allarme = true, allarme.zoom = 2, allarme.areaLeft = 8, allarme.areaTop = 8, allarme.areaRight = 400,
    allarme.areaBottom = 200;
    struct Caso {
        const char* nome;
        FunzioneGrafica f;
        int k;
        const char* digitato;
        ContestoProprieta c;
        const char* x;
        const char* y;
        const char* attr;
        const char* attr2;
        const char* campo;  // field k afterwards
    } casi[] = {
        {"rect zoom 1", Oggetto("RECTA", "10", "10", "40", "20"), 0, "300", colore, "200", "10", "40", "20", "200"},
        {"rect zoom 2", Oggetto("RECTA", "10", "10", "40", "20"), 0, "300", colore2, "199", "10", "40", "20", "199"},
        {"rect width 0", Oggetto("RECTA", "10", "10", "40", "20"), 2, "0", colore, "10", "10", "1", "20", "1"},
        {"line Y2", Oggetto("LINE", "0", "0", "5", "5"), 3, "500", colore2, "0", "0", "5", "127", "127"},
        {"circle", Oggetto("CIRCLE", "200", "100", "10", "255"), 2, "100", colore, "200", "100", "28", "255", "28"},
        {"mono text 11", Oggetto("TEXT", "0", "0", "30", "16"), 0, "11", mono, "12", "0", "30", "16", "12"},
        {"mono text 13", Oggetto("TEXT", "0", "0", "30", "16"), 0, "13", mono, "12", "0", "30", "16", "12"},
        {"mono text 10", Oggetto("TEXT", "0", "0", "30", "16"), 0, "10", mono, "6", "0", "30", "16", "6"},
        {"alarm left", Oggetto("RECTA", "50", "50", "10", "10"), 0, "1", allarme, "4", "50", "10", "10", "4"},
        {"key width", Oggetto("KEYS", "0", "0", "30", "20"), 2, "2", colore, "0", "0", "6", "20", "6"},
        // An object a file placed beyond the display: a size typed is kept down to its least, never below.
        {"rect beyond", Oggetto("RECTA", "300", "10", "40", "20"), 2, "10", colore, "300", "10", "1", "20", "1"},
        {"circle beyond", Oggetto("CIRCLE", "10", "150", "20", "255"), 2, "10", colore, "10", "150", "1", "255", "1"},
        {"key beyond", Oggetto("KEYS", "0", "200", "30", "20"), 3, "30", colore, "0", "200", "30", "16", "16"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CampiProprieta campi = Campi(c.f);
        campi[size_t(c.k)] = c.digitato;
        const EsitoApplica e = ApplicaDatiPosizione(c.f, campi, c.k, c.c);
        ASSERT_TRUE(e.applicato);
        EXPECT_EQ(e.oggetto.X, c.x);
        EXPECT_EQ(e.oggetto.Y, c.y);
        EXPECT_EQ(e.oggetto.Attr, c.attr);
        EXPECT_EQ(e.oggetto.Attr2, c.attr2);
        EXPECT_EQ(e.campi[size_t(c.k)], c.campo);
    }
}

TEST(Properties, FieldsNotAppliedAndSideEffects) {
    const ContestoProprieta c{.larghezzaDisplay = 240, .altezzaDisplay = 128, .nCols = 40, .nRows = 8,
                              .cellaLarghezza = 6, .cellaAltezza = 16};
    const FunzioneGrafica r = Oggetto("RECTA", "1", "1", "5", "5");
    for (const char* t : {"", "abc", "1x"}) {
        CampiProprieta campi = Campi(r);
        campi[0] = t;
        EXPECT_FALSE(ApplicaDatiPosizione(r, campi, 0, c).applicato) << t;
    }
    const FunzioneGrafica ignoto = Oggetto("SCRIBBLE", "1", "1", "5", "5");
    EXPECT_FALSE(ApplicaDatiPosizione(ignoto, Campi(ignoto), 0, c).applicato);

    // The circle's diameter follows in field 3 and its sector mask stays; a monochrome text shows
    // its snapped size in the disabled fields.
    const FunzioneGrafica cerchio = Oggetto("CIRCLE", "200", "100", "10", "7");
    CampiProprieta campi = Campi(cerchio);
    campi[2] = "100";
    EsitoApplica e = ApplicaDatiPosizione(cerchio, campi, 2, {.larghezzaDisplay = 240, .altezzaDisplay = 128});
    EXPECT_EQ(e.campi[3], "28");
    EXPECT_EQ(e.oggetto.Attr2, "7");
    const FunzioneGrafica testo = Oggetto("TEXT", "0", "0", "31", "17");
    e = ApplicaDatiPosizione(testo, Campi(testo), 0, c);
    EXPECT_EQ(e.campi[4], "30");
    EXPECT_EQ(e.campi[5], "16");
    const FunzioneGrafica tasto = Oggetto("KEYS", "0", "0", "30", "20");
    EXPECT_TRUE(ApplicaDatiPosizione(tasto, Campi(tasto), 2, c).adattaTasto);
    EXPECT_FALSE(ApplicaDatiPosizione(tasto, Campi(tasto), 0, c).adattaTasto);
}

// A field the object cannot carry is refused by name and range, the object left as it was: a typed value
// past the word, text that is no number, and a value read from a file in a field not being typed (it
// used to be stored clamped, or cut by the field's width). Empty and fractions stay as they were.
TEST(Properties, ValuesOutsideTheirFieldAreRefusedNamingIt) {
    const ContestoProprieta c{.larghezzaDisplay = 240, .altezzaDisplay = 128, .nCols = 40, .nRows = 8, .colori = true,
                              .cellaLarghezza = 6, .cellaAltezza = 16};
    struct Caso {
        const char* nome;
        FunzioneGrafica f;
        int k;           // the field typed
        int campo;       // the field changed
        const char* testo;
        const char* atteso;  // the refusal; null: applied or left alone without one
    } casi[] = {
        {"typed past the word", Oggetto("RECTA", "1", "1", "5", "5"), 0, 0, "70000", "X = 70000 (0 .. 65535)"},
        {"typed negative", Oggetto("LINE", "1", "1", "5", "5"), 3, 3, "-1", "Attr2 = -1 (0 .. 65535)"},
        {"typed text", Oggetto("KEYS", "1", "1", "5", "5"), 2, 2, "1e300", "Attr = 1e300 (0 .. 65535)"},
        {"file value in another field", Oggetto("TEXT", "1", "1", "5", "5"), 1, 0, "12x", "X = 12x (0 .. 65535)"},
        {"fraction", Oggetto("CIRCLE", "1", "1", "5", "255"), 2, 2, "12.5", nullptr},
        {"circle height not stored", Oggetto("CIRCLE", "1", "1", "5", "255"), 0, 3, "abc", nullptr},
        {"upper bound", Oggetto("RECTA", "1", "1", "5", "5"), 0, 0, "65535", nullptr},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        CampiProprieta campi = Campi(k.f);
        campi[size_t(k.campo)] = k.testo;
        const EsitoApplica e = ApplicaDatiPosizione(k.f, campi, k.k, c);
        if (!k.atteso) {
            EXPECT_TRUE(e.fuoriCampo.empty()) << e.fuoriCampo;
            EXPECT_TRUE(e.applicato);
            continue;
        }
        EXPECT_EQ(e.fuoriCampo, k.atteso);
        EXPECT_FALSE(e.applicato);
        EXPECT_EQ(e.oggetto, k.f);
    }
}

TEST(Properties, RowsPerKind) {
    RigaProprieta r = RigaPerOggetto(Oggetto("CIRCLE", "1", "2", "30", "255", "DEL_FILL"));
    EXPECT_EQ(r.didascalie[2], 282);
    EXPECT_TRUE(r.campo3Nascosto && r.spicchi);
    EXPECT_EQ(r.campi[3], "30");
    EXPECT_EQ(r.strumento, 11);
    EXPECT_EQ(r.reverse, 1);
    EXPECT_EQ(r.colori, 1);

    r = RigaPerOggetto(Oggetto("LINE", "1", "2", "3", "4", "ODD"));
    EXPECT_EQ(r.fisse[0], "X1");
    EXPECT_EQ(r.didascalie[0], 0);
    EXPECT_EQ(r.reverse, 2);
    EXPECT_EQ(r.strumento, 6);

    EXPECT_TRUE(RigaPerOggetto(Oggetto("TEXT", "0", "0", "1", "1")).dimensioneBloccata);
    EXPECT_EQ(RigaPerOggetto(Oggetto("IMAGE", "0", "0", "1", "1")).colori, 0);
    EXPECT_EQ(RigaPerOggetto(Oggetto("VAR", "0", "0", "1", "1"), "GRAPH_XY").strumento, 19);
    EXPECT_EQ(RigaPerOggetto(Oggetto("VAR", "0", "0", "1", "1"), "NUM").strumento, 15);
    EXPECT_EQ(RigaPerOggetto(Oggetto("RECTA", "0", "0", "1", "1", "ODD")).strumento, 0);
    EXPECT_TRUE(RigaPerOggetto(Oggetto("KEYS", "0", "0", "1", "1")).operando);
    EXPECT_EQ(RigaPerOggetto(Oggetto("KEYS", "0", "0", "1", "1")).reverse, -1);
    EXPECT_FALSE(RigaPerOggetto(Oggetto("SCRIBBLE", "0", "0", "1", "1")).conosciuto);
}

TEST(Properties, ListEntriesModesAndSectors) {
    const std::vector<std::string> voci{"RECTA_1", "KEYS_2", "TEXT_3", "KEYS_4"};
    EXPECT_EQ(NomeOperandoTasto(voci, 3, "KEY_"), "KEY_02");
    EXPECT_EQ(NomeOperandoTasto(voci, 1, "KEY."), "KEY.01");
    EXPECT_EQ(IndiceDaVoce("TACHI_2_12"), 12);  // the number after the kind word's own "_"
    EXPECT_EQ(IndiceDaVoce("TEXT_3"), 3);
    EXPECT_EQ(IndiceDaVoce(""), -1);
    EXPECT_EQ(VoceLista(Oggetto("TEXT", "", "", "", ""), 3), "TEXT_3");
    EXPECT_EQ(LinguaColore("TEXT", 2), 2);
    EXPECT_EQ(LinguaColore("RECTA", 2), 1);

    const std::pair<const char*, const char*> modi[] = {
        {"DRAW", "DEL"}, {"DEL", "DRAW"}, {"DRAW_FILL", "DEL_FILL"}, {"DEL_FILL", "DRAW_FILL"}, {"XOR", "XOR"}};
    for (auto [da, a] : modi) EXPECT_EQ(ModoInvertito(da), a);

    struct Caso {
        int x, y, spicchio;
    } punti[] = {{20, 5, 0}, {35, 20, 0}, {25, 15, 2}, {15, 15, 3}, {1, 1, 0}, {45, 45, 0}, {30, 25, 8}};
    for (const Caso& p : punti) EXPECT_EQ(SpicchioDaPunto(p.x, p.y), p.spicchio) << p.x << "," << p.y;
    EXPECT_EQ(CommutaSpicchio("255", 2), "253");
    EXPECT_EQ(CommutaSpicchio("253", 2), "255");
    EXPECT_EQ(CommutaSpicchio("0", 8), "128");
}

// ---- text dialog ----

TEST(TextInput, SizesOfferedPerFont) {
    const std::vector<std::string> varDim{"D11", "D12", "D21", "D22"};
    EXPECT_EQ(DimensioniOfferte(varDim, 1, true), std::vector<std::string>{"D22"});
    EXPECT_EQ(DimensioniOfferte(varDim, 1, false), varDim);  // monochrome: every size
    EXPECT_EQ(DimensioniOfferte(varDim, 0, true), varDim);

    EXPECT_EQ(DimensioneDopoCambioFont("D22", varDim, 0), "D22");
    EXPECT_EQ(DimensioneDopoCambioFont("D12", DimensioniOfferte(varDim, 2, true), 2), "D22");
    EXPECT_EQ(DimensioneDopoCambioFont("", varDim, 0), "D11");
    EXPECT_EQ(DimensioneDopoCambioFont("D12", {}, 3), "");

    EXPECT_EQ(DimensioneIniziale("D21", varDim), "D21");
    EXPECT_EQ(DimensioneIniziale("D44", varDim), "D11");  // never an empty size for the editors
}

TEST(TextInput, CyrillicKeyboardAndGlyphs) {
    EXPECT_EQ(CodiceBattuto('A', true), 160);
    EXPECT_EQ(CodiceBattuto('A', false), 'A');
    EXPECT_EQ(CodiceBattuto(160, true), 160);  // a code already typed is not typed again
    struct Caso {
        unsigned char codice;
        int set;
        bool cirillico;
        StrisciaGlifi striscia;
        int x;
    } casi[] = {{130, 1, false, StrisciaGlifi::Codici128_159, 10}, {200, 1, false, StrisciaGlifi::Cirillica, 1000},
                {160, 1, true, StrisciaGlifi::Cirillica, 800},     {'A', 1, false, StrisciaGlifi::Normale, 325},
                {200, 0, false, StrisciaGlifi::Normale, 1000}};
    for (const Caso& c : casi) {
        const Glifo g = GlifoAnteprima(c.codice, c.set, c.cirillico);
        EXPECT_EQ(g.striscia, c.striscia) << int(c.codice);
        EXPECT_EQ(g.x, c.x) << int(c.codice);
    }
}

// ---- bitmaps ----

namespace {
parvela::progetto::Pixel Scacchiera(int w, int h) {
    parvela::progetto::Pixel p{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.rgb.push_back((x + y) % 2 ? parvela::progetto::RgbValore(255, 0, 0) : parvela::progetto::RgbValore(x * 10, y * 20, 7));
    return p;
}
// A 1-bit picture 3 by 2, rows bottom-up: the top row dark, light, dark; the bottom row all light.
std::vector<uint8_t> Bitmap1Bit() {
    std::vector<uint8_t> d{'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, 40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 1, 0};
    d.resize(54, 0);
    for (uint8_t b : {0, 0, 0, 0, 255, 255, 255, 0}) d.push_back(b);  // palette: black, white
    for (uint8_t b : {0xE0, 0, 0, 0, 0x40, 0, 0, 0}) d.push_back(b);  // bottom row first
    return d;
}
}  // namespace

TEST(Bitmap, WrittenFilesReadBackAndDepths) {
    for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {5, 4}}) {
        const parvela::progetto::Pixel p = Scacchiera(w, h);
        const std::vector<uint8_t> file = ScriviBitmap(p);
        const LetturaBitmap l = LeggiBitmap(file);
        ASSERT_EQ(l.esito, EsitoBitmap::Ok);
        EXPECT_EQ(l.bitPerPixel, 24);
        EXPECT_EQ(l.immagine.rgb, p.rgb);
        EXPECT_EQ(ScriviBitmap(l.immagine), file);
    }
    const LetturaBitmap uno = LeggiBitmap(Bitmap1Bit());
    ASSERT_EQ(uno.esito, EsitoBitmap::Ok);
    const int32_t N = 0, B = 0xFFFFFF;
    EXPECT_EQ(uno.immagine.rgb, (std::vector<int32_t>{N, B, N, B, B, B}));
    EXPECT_EQ(parvela::progetto::CreaStringaImmagine(uno.immagine, false), "0000300002A0");
}

TEST(Bitmap, DamagedAndUnsupportedFilesRefused) {
    const std::vector<uint8_t> buono = ScriviBitmap(Scacchiera(4, 3));
    struct Caso {
        const char* nome;
        std::vector<uint8_t> dati;
        EsitoBitmap esito;
    };
    std::vector<Caso> casi{{"empty", {}, EsitoBitmap::NonValido},
                           {"header cut", {buono.begin(), buono.begin() + 30}, EsitoBitmap::NonValido},
                           {"pixels cut", {buono.begin(), buono.end() - 1}, EsitoBitmap::NonValido}};
    auto cambia = [&](const char* nome, size_t pos, uint8_t v, EsitoBitmap e) {
        std::vector<uint8_t> d = buono;
        d[pos] = v;
        casi.push_back({nome, d, e});
    };
    cambia("not BM", 0, 'X', EsitoBitmap::NonValido);
    cambia("zero width", 18, 0, EsitoBitmap::NonValido);
    cambia("2 bits", 28, 2, EsitoBitmap::ProfonditaNonSupportata);
    cambia("RLE", 30, 1, EsitoBitmap::ProfonditaNonSupportata);
    cambia("data offset past the end", 11, 0x7F, EsitoBitmap::NonValido);
    std::vector<uint8_t> enorme = buono;
    enorme[21] = 0x7F;  // width 2 billion
    casi.push_back({"huge", enorme, EsitoBitmap::NonValido});
    std::vector<uint8_t> indice = Bitmap1Bit();
    indice[46] = 1;  // one palette colour, but pixels use index 1
    casi.push_back({"index past the palette", indice, EsitoBitmap::NonValido});
    // One row of 1-bit pixels: 99999 wide still fits an image string's five digits, 100000 does not.
    auto riga = [](uint32_t w) {
        std::vector<uint8_t> d = Bitmap1Bit();
        for (int i = 0; i < 4; ++i) d[size_t(18 + i)] = uint8_t(w >> (8 * i));
        d[22] = 1;
        d.resize(62 + 12500, 0);
        return d;
    };
    casi.push_back({"widest", riga(99999), EsitoBitmap::Ok});
    casi.push_back({"wider than five digits", riga(100000), EsitoBitmap::NonValido});
    for (const Caso& c : casi) EXPECT_EQ(LeggiBitmap(c.dati).esito, c.esito) << c.nome;
}

// ---- picture lists ----

namespace {
ImmagineLista Figura(int w, int h, int32_t colore = 0) { return {parvela::progetto::Pixel{w, h, std::vector<int32_t>(size_t(w * h), colore)}, {}}; }
VariabileImmagini Var(const char* tipo, const char* ind = "10", int minimo = 0, int massimo = 15) {
    return {.tipo = tipo, .com = "COM1", .indPlc = "1", .area = "DATA_", .indirizzo = ind, .minimo = minimo, .massimo = massimo};
}
const DisplayLista kDisplay{.larghezza = 240, .altezza = 128, .nCols = 40, .nRows = 8, .colori = true};
}  // namespace

TEST(PictureList, InsertAddRemoveAndLimits) {
    EditorListaImmagini e(Var("OBJ"), kDisplay, {});
    EXPECT_EQ(e.Offerte().larghezze.front(), 6);
    EXPECT_EQ(e.Offerte().larghezze.back(), 239);
    EXPECT_EQ(e.Offerte().altezze.front(), 16);
    ASSERT_TRUE(e.Inserisci(Figura(33, 20), false));  // the first picture picks the sizes nearest to its own
    EXPECT_EQ(e.Larghezza(), 33);
    EXPECT_EQ(e.Altezza(), 20);
    e.Inserisci(Figura(1, 1, 1), true);
    e.Inserisci(Figura(1, 1, 2), true);
    EXPECT_EQ(e.Larghezza(), 33);  // later pictures are stretched to the chosen size
    e.ImpostaCorrente(0, 2);
    e.Inserisci(Figura(1, 1, 9), false);  // before the current, which stays current
    EXPECT_EQ(e.Strip(0).immagini[1].pixel.rgb[0], 9);
    EXPECT_EQ(e.Strip(0).corrente, 3);
    e.Inserisci(Figura(1, 1, 8), true);
    EXPECT_EQ(e.Strip(0).corrente, 5);
    for (int i = 0; i < 5; ++i) e.Rimuovi();
    EXPECT_EQ(e.Strip(0).Conta(), 0);
    EXPECT_EQ(e.Strip(0).corrente, 0);
    EXPECT_EQ(e.DaEstrarre(), nullptr);
    e.Rimuovi();  // nothing to remove

    for (int i = 0; i < MassimoImmaginiObj; ++i) ASSERT_TRUE(e.Inserisci(Figura(1, 1), true));
    EXPECT_FALSE(e.Inserisci(Figura(1, 1), true));
    EXPECT_EQ(e.Strip(0).Conta(), 256);

    EditorListaImmagini b(Var("BIT_OBJ"), kDisplay, {});
    for (int i = 0; i < MassimoImmaginiBit; ++i) b.Inserisci(Figura(1, 1), true);
    EXPECT_FALSE(b.Inserisci(Figura(1, 1), false));
    b.ImpostaAttiva(1);
    EXPECT_TRUE(b.Inserisci(Figura(1, 1), false));

    // A size typed past the room to the display's edge stops at the edge: every picture captured wider
    // would put the object off the display. The size a stored list came with stays as it was.
    e.ImpostaDimensioni(500, 300);
    EXPECT_EQ(e.Larghezza(), 239);
    EXPECT_EQ(e.Altezza(), 127);
    e.ImpostaDimensioni(20, 18);
    EXPECT_EQ(e.Larghezza(), 20);
    EXPECT_EQ(e.Altezza(), 18);

    // Monochrome displays offer whole cells; an object without a cell of room still gets one size.
    DisplayLista mono = kDisplay;
    mono.colori = false;
    FunzioneGrafica angolo;
    angolo.X = "236", angolo.Y = "0", angolo.Attr = "6", angolo.Attr2 = "40";
    EditorListaImmagini m(Var("OBJ"), mono, angolo);
    EXPECT_EQ(m.Offerte().larghezze, std::vector<int>{6});
    EXPECT_EQ(m.Offerte().altezze, (std::vector<int>{16, 32, 48, 64, 80, 96, 112}));
    EXPECT_EQ(m.Offerte().altezza, 48);
}

TEST(PictureList, ApplyWritesRecordsAndSharesThem) {
    ModelloProgetto p;
    FunzioneGrafica oggetto;
    EditorListaImmagini b(Var("BIT_OBJ"), kDisplay, oggetto);
    b.Inserisci(Figura(4, 2, 255), true);
    b.Inserisci(Figura(4, 2, 0), true);
    b.Inserisci(Figura(4, 2, 255), true);
    b.ImpostaAttiva(1);
    b.Inserisci(Figura(4, 2, 65280), true);
    const auto pareggio = b.Applica(p, &oggetto);
    ASSERT_TRUE(pareggio);
    EXPECT_EQ(pareggio->aggiunte, 2);
    EXPECT_EQ(pareggio->bit, 0);
    ASSERT_EQ(parvela::progetto::Ub(p.Lingue[1].ObjBitStringhe), 1);
    const auto& r = p.Lingue[1].ObjBitStringhe[1];
    EXPECT_EQ(r.NomeVar, "DATA_10");
    EXPECT_EQ(r.Vero[1], r.Vero[3]);  // the same picture is registered once
    EXPECT_FALSE(r.Falso[3].empty());
    EXPECT_TRUE(r.Vero[4].empty() && r.Falso[4].empty() && r.Vero[16].empty());
    EXPECT_EQ(oggetto.Attr, "6");  // the first picture chose the nearest width offered
    EXPECT_EQ(oggetto.Attr2, "16");

    // OBJ: the maximum field, and two variables on one address sharing the list.
    struct Caso {
        int minimo;
        const char* massimo;
    } casi[] = {{0, "3"}, {1, "4"}, {-5, "-2"}};  // one past the maximum: values from the minimum, one per picture
    for (const Caso& c : casi) {
        ModelloProgetto q;
        EditorListaImmagini o(Var("OBJ", "10", c.minimo), kDisplay, {});
        for (int i = 0; i < 3; ++i) o.Inserisci(Figura(2, 2, i), true);
        o.Applica(q, nullptr);
        EXPECT_EQ(o.Massimo(), c.massimo);
        EXPECT_EQ(q.Lingue[1].ObjStringhe[1].Stringhe.size(), 4u);
        EXPECT_EQ(q.Lingue[1].ObjStringhe[1].Inizio, 1);

        VariabileImmagini altra = Var("OBJ");
        altra.area = "OTHER";  // matched by the tail from the first digit
        EditorListaImmagini a(altra, kDisplay, {});
        a.Carica(q);
        EXPECT_EQ(a.Record(), 1);
        EXPECT_EQ(a.Strip(0).Conta(), 3);
        EXPECT_EQ(a.Larghezza(), o.Larghezza());
    }
}

// A stored list with empty places, as the pages read back from a terminal give one (only the pair of
// the bit a variable shows, or no OFF picture where the terminal held none): loaded and applied, every
// picture keeps its bit or value and no empty place becomes a picture.
TEST(PictureList, EmptyPlacesOfAStoredListStayWhereTheyAre) {
    ModelloProgetto p;
    auto figura = [&](int32_t colore) {
        return std::to_string(parvela::progetto::TrovaIdImmagine(
            p.RegistroImmagini, parvela::progetto::CreaStringaImmagine(Figura(4, 2, colore).pixel, true)));
    };
    const std::string acceso = figura(255), spento = figura(65280);
    p.Lingue[1].ObjBitStringhe.resize(2);
    auto& b = p.Lingue[1].ObjBitStringhe[1];
    b.NomeVar = "DATA_10", b.Com = "COM1", b.IndPlc = "1";
    b.Vero[2] = acceso;                        // bit 1: no OFF picture
    b.Vero[4] = acceso, b.Falso[4] = spento;   // bit 3
    b.Falso[6] = spento;                       // bit 5: no ON picture
    p.Lingue[1].ObjStringhe.resize(2);
    auto& o = p.Lingue[1].ObjStringhe[1];
    o.NomeVar = "DATA_10", o.Com = "COM1", o.IndPlc = "1", o.Inizio = 1;
    o.Stringhe = {"", "", acceso, "", spento};
    const auto bitPrima = b;
    const auto objPrima = o.Stringhe;
    const size_t registro = p.RegistroImmagini.size();

    EditorListaImmagini e(Var("BIT_OBJ"), kDisplay, {});
    e.Carica(p);
    EXPECT_EQ(e.Strip(0).Conta(), 6);
    EXPECT_EQ(e.Strip(1).Conta(), 6);
    e.ImpostaCorrente(0, 1);
    EXPECT_EQ(e.DaEstrarre(), nullptr);  // an empty place has no picture to extract
    EXPECT_FALSE(e.Applica(p, nullptr));  // nothing to complete
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(b.Vero[size_t(i)], bitPrima.Vero[size_t(i)]) << i;
        EXPECT_EQ(b.Falso[size_t(i)], bitPrima.Falso[size_t(i)]) << i;
    }

    EditorListaImmagini l(Var("OBJ"), kDisplay, {});
    l.Carica(p);
    EXPECT_EQ(l.Strip(0).Conta(), 4);
    l.Applica(p, nullptr);
    EXPECT_EQ(o.Stringhe, objPrima);
    EXPECT_EQ(l.Massimo(), "4");
    EXPECT_EQ(p.RegistroImmagini.size(), registro);
}

// A picture without pixels in a stored list (a file written by another program) gives no size: the
// others keep theirs, and an untouched apply writes the list back as it was.
TEST(PictureList, APictureWithoutPixelsLeavesTheOthersWhole) {
    ModelloProgetto p;
    const std::string figura = std::to_string(parvela::progetto::TrovaIdImmagine(
        p.RegistroImmagini, parvela::progetto::CreaStringaImmagine(Figura(4, 2, 255).pixel, true)));
    const std::string vuota = std::to_string(parvela::progetto::TrovaIdImmagine(p.RegistroImmagini, "0000000000"));
    p.Lingue[1].ObjStringhe.resize(2);
    auto& o = p.Lingue[1].ObjStringhe[1];
    o.NomeVar = "DATA_10", o.Com = "COM1", o.IndPlc = "1", o.Inizio = 1;
    o.Stringhe = {"", figura, vuota};
    const auto prima = p.Lingue[1].ObjStringhe;
    const auto registro = p.RegistroImmagini;
    FunzioneGrafica oggetto;
    EditorListaImmagini l(Var("OBJ"), kDisplay, oggetto);
    l.Carica(p);
    EXPECT_EQ(l.Larghezza(), 4);
    EXPECT_EQ(l.Altezza(), 2);
    l.Applica(p, &oggetto);
    EXPECT_EQ(p.Lingue[1].ObjStringhe, prima);
    EXPECT_EQ(p.RegistroImmagini, registro);
    EXPECT_EQ(oggetto.Attr + "x" + oggetto.Attr2, "4x2");
}

// Opened and applied with nothing edited, a stored list keeps its numbers and adds no picture, on
// either kind of display and at a size that is no whole number of cells: every row and column of a
// picture is captured again as it was.
TEST(PictureList, UntouchedApplyKeepsEveryPicture) {
    for (bool colori : {true, false}) {
        DisplayLista d = kDisplay;
        d.colori = colori;
        ModelloProgetto p;
        std::vector<std::string> numeri{""};
        for (int k = 0; k < 2; ++k) {
            parvela::progetto::Pixel px{7, 11, std::vector<int32_t>(77, 0xFFFFFF)};
            for (int i = 0; i < 77; ++i)
                if ((i * (k + 3)) % 5 == 0) px.rgb[size_t(i)] = colori ? 255 : 0;
            px.rgb[76] = 0;  // the last row's last pixel
            numeri.push_back(std::to_string(parvela::progetto::TrovaIdImmagine(p.RegistroImmagini, parvela::progetto::CreaStringaImmagine(px, colori))));
        }
        p.Lingue[1].ObjStringhe.resize(2);
        auto& o = p.Lingue[1].ObjStringhe[1];
        o.NomeVar = "DATA_10", o.Com = "COM1", o.IndPlc = "1", o.Inizio = 1;
        o.Stringhe = numeri;
        const auto registro = p.RegistroImmagini;
        FunzioneGrafica oggetto;
        EditorListaImmagini l(Var("OBJ"), d, oggetto);
        l.Carica(p);
        l.Applica(p, &oggetto);
        EXPECT_EQ(p.Lingue[1].ObjStringhe[1].Stringhe, numeri) << colori;
        EXPECT_EQ(p.RegistroImmagini, registro) << colori;
        EXPECT_EQ(oggetto.Attr + "x" + oggetto.Attr2, "7x11") << colori;
    }
}

TEST(PictureList, ListWithoutPlcAddressIsFoundAgain) {
    ModelloProgetto p;
    VariabileImmagini v = Var("OBJ");
    v.indPlc.clear();
    EditorListaImmagini e(v, kDisplay, {});
    e.Inserisci(Figura(2, 2), true);
    e.Applica(p, nullptr);
    EXPECT_EQ(TrovaRecordImmagini(p, v), 1);
    EditorListaImmagini f(v, kDisplay, {});
    f.Carica(p);
    f.Applica(p, nullptr);
    EXPECT_EQ(parvela::progetto::Ub(p.Lingue[1].ObjStringhe), 1);  // no second record
    EXPECT_EQ(TrovaRecordImmagini(p, Var("OBJ", "11")), -1);
    EXPECT_EQ(TrovaRecordImmagini(p, Var("BIT_OBJ")), -1);
}

// The editor opens the list the page draws and the compiler writes for the variable: a list of PLC "0"
// serves any PLC, and an empty index and PLC 0 are one. Opened on another list, the pictures applied
// never reached the terminal and the clean-up before saving dropped them.
TEST(PictureList, ListFoundIsTheOneThePageAndTheCompilerUse) {
    struct Caso {
        const char* registrato;  // the record's PLC index
        const char* variabile;   // the variable editor's PLC text
        bool trovato;
    } casi[] = {{"0", "3", true}, {"0", "0", true}, {"", "0", true}, {"", "", true}, {"3", "3", true},
                {"2", "3", false}, {"3", "", false}, {"None", "0", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.registrato) + " / " + c.variabile);
        ModelloProgetto p;
        p.Lingue[1].ObjStringhe.resize(2);
        auto& r = p.Lingue[1].ObjStringhe[1];
        r.NomeVar = "DATA_10", r.Com = "COM1", r.IndPlc = c.registrato;
        VariabileImmagini v = Var("OBJ");
        v.indPlc = c.variabile;
        EXPECT_EQ(TrovaRecordImmagini(p, v), c.trovato ? 1 : -1);
        parvela::progetto::Variabile pagina;
        pagina.idVariabile = "10", pagina.valCom = "COM1", pagina.indPlc = static_cast<int16_t>(std::atoi(c.variabile));
        EXPECT_EQ(parvela::progetto::VoceImmaginiDellaVariabile(r.NomeVar, r.Com, r.IndPlc, pagina), c.trovato);
    }
    // Applied from another PLC, a shared list keeps its own key: it still serves the variables it served.
    for (const char* tipo : {"OBJ", "BIT_OBJ"}) {
        SCOPED_TRACE(tipo);
        ModelloProgetto p;
        VariabileImmagini zero = Var(tipo);
        zero.indPlc = "0";
        EditorListaImmagini a(zero, kDisplay, {});
        a.Inserisci(Figura(2, 2), true);
        a.Applica(p, nullptr);
        VariabileImmagini tre = Var(tipo);
        tre.indPlc = "3";
        EditorListaImmagini b(tre, kDisplay, {});
        b.Carica(p);
        ASSERT_EQ(b.Record(), 1);
        b.Inserisci(Figura(2, 2, 255), true);
        b.Applica(p, nullptr);
        EXPECT_EQ(TrovaRecordImmagini(p, zero), 1);
        EXPECT_EQ(TrovaRecordImmagini(p, tre), 1);
    }
}

TEST(PictureList, ImportedFileComesBackIdentical) {
    const std::vector<uint8_t> file = Bitmap1Bit();
    const LetturaBitmap l = LeggiBitmap(file);
    ASSERT_EQ(l.esito, EsitoBitmap::Ok);
    EditorListaImmagini e(Var("OBJ"), kDisplay, {});
    e.Inserisci({l.immagine, file}, true);
    ASSERT_NE(e.DaEstrarre(), nullptr);
    EXPECT_EQ(e.DaEstrarre()->file, file);

    // A picture read back from the project extracts at its stored size.
    ModelloProgetto p;
    e.ImpostaDimensioni(3, 2);
    e.Applica(p, nullptr);
    EditorListaImmagini f(Var("OBJ"), kDisplay, {});
    f.Carica(p);
    ASSERT_NE(f.DaEstrarre(), nullptr);
    EXPECT_TRUE(f.DaEstrarre()->file.empty());
    EXPECT_EQ(f.DaEstrarre()->pixel.rgb, l.immagine.rgb);
}
