// The page editor's logic over the project model: hit test, creation, drag, delete and clipboard.
#include <gtest/gtest.h>

#include "common/Testo.h"
#include "graphic/EditorPagina.h"
#include "graphic/StrumentiGrafici.h"
#include "project/ProfiloTerminale.h"
#include "project/PuliziaImmagini.h"
#include "project/StrutturaProgetto.h"

using namespace parvela::grafico;
using parvela::progetto::Cella;
using parvela::progetto::FunzioneGrafica;
using parvela::progetto::ModelloProgetto;
using parvela::progetto::Pagina;
using parvela::progetto::RedimPreserve;
using parvela::progetto::Ub;

namespace {

// A project with two languages and two pages, on a 240 x 128 monochrome display (40 x 16 cells).
class EditorPagina : public ::testing::Test {
protected:
    ModelloProgetto p;
    ContestoEditor c;

    void SetUp() override {
        p.Lingue.resize(3);
        for (auto& l : p.Lingue) RedimPreserve(l.Pagine, 2);
        c.display = {239, 127, 40, 16, false};
        c.PixelPerColonna = 6;
        c.PixelPerRiga = 8;
    }

    Pagina& Pg(int l, int pagina = 1) { return p.Lingue[static_cast<size_t>(l)].Pagine[static_cast<size_t>(pagina)]; }
    FunzioneGrafica& Ogg(int l, int i, int pagina = 1) {
        return Pg(l, pagina).FunzioniGrafiche[static_cast<size_t>(i)];
    }
    // Appends an object in every language; language 2 gets its own text.
    int Metti(const std::string& tipo, int x, int y, int w, int h, const std::string& modo = "DRAW",
              const std::string& map = "", int pagina = 1) {
        const int n = AggiungiOggetto(p, pagina);
        FunzioneGrafica& f = Ogg(1, n, pagina);
        f.Tipo = tipo, f.X = std::to_string(x), f.Y = std::to_string(y);
        f.Attr = std::to_string(w), f.Attr2 = std::to_string(h), f.Modo = modo, f.Map = map, f.Car = tipo + "1";
        Ogg(2, n, pagina).Car = tipo + "2";
        return n;
    }
    int MettiVar(int numero, const std::string& tipoVar = "INT", int pagina = 1) {
        for (int l = 1; l <= 2; ++l)
            if (Ub(Pg(l, pagina).Celle) < numero) RedimPreserve(Pg(l, pagina).Celle, numero);
        Pg(1, pagina).Celle[static_cast<size_t>(numero)].Var.Modifica().tipoVar = tipoVar;
        Pg(1, pagina).Celle[static_cast<size_t>(numero)].Var.Modifica().idVariabile = "V" + std::to_string(numero);
        return Metti("VAR", 0, 0, 12, 8, "DRAW", std::to_string(numero), pagina);
    }
};

}  // namespace

using PageEditor = EditorPagina;

TEST_F(PageEditor, HitTestAlternatesAndRespectsOutlines) {
    const int a = Metti("RECTA", 10, 10, 20, 20, "DRAW_FILL");
    const int b = Metti("RECTA", 15, 15, 20, 20, "DRAW_FILL");
    bool crescente = false;
    CRect r;
    EXPECT_EQ(TrovaOggetto(Pg(1), 20, 20, 1, crescente, r), b);  // topmost first after a command
    EXPECT_EQ(TrovaOggetto(Pg(1), 20, 20, 1, crescente, r), a);
    EXPECT_EQ(TrovaOggetto(Pg(1), 20, 20, 1, crescente, r), b);
    EXPECT_EQ(r.Left, 15);

    Ogg(1, b).Modo = "DRAW";  // an outline is hit only near its edges
    crescente = false;
    EXPECT_EQ(TrovaOggetto(Pg(1), 20, 20, 1, crescente, r), a);
    crescente = false;
    EXPECT_EQ(TrovaOggetto(Pg(1), 16, 25, 1, crescente, r), b);
    const int cerchio = Metti("CIRCLE", 100, 50, 20, 255);
    crescente = false;
    EXPECT_EQ(TrovaOggetto(Pg(1), 100, 50, 1, crescente, r), cerchio);  // bounding square's corner
    crescente = false;
    EXPECT_EQ(TrovaOggetto(Pg(1), 110, 60, 1, crescente, r), 0);
    Ogg(1, cerchio).Tipo = "UNKNOWN";
    Ogg(1, cerchio).Modo = "DRAW_FILL";
    crescente = false;
    EXPECT_EQ(TrovaOggetto(Pg(1), 110, 60, 1, crescente, r), 0);
}

TEST_F(PageEditor, LineToolStoresOrderedClampedEnds) {
    struct Caso {
        int zoom;
        double x1, y1, x2, y2;
        const char *X, *Y, *Attr, *Attr2;
    } casi[] = {
        {2, 10, 21, 31, 40, "5", "10", "15", "20"},
        {1, 50, 5, 10, 30, "10", "30", "50", "5"},        // drawn right to left: ends swapped
        {1, 5, 5, 400, 300, "5", "5", "239", "128"},      // beyond the display: X_max, Y_max + 1
        {1, -3, -4, 7, 7, "0", "0", "7", "7"},
        {4, 9, 9, 9, 9, "2", "2", "2", "2"},              // a click: both ends equal
    };
    for (const Caso& k : casi) {
        c.zoom = k.zoom;
        const int n = CreaLinea(p, 1, k.x1, k.y1, k.x2, k.y2, true, c);
        const FunzioneGrafica& f = Ogg(1, n);
        EXPECT_EQ(f.Tipo, "LINE");
        EXPECT_EQ(f.X + " " + f.Y + " " + f.Attr + " " + f.Attr2,
                  std::string(k.X) + " " + k.Y + " " + k.Attr + " " + k.Attr2);
        EXPECT_EQ(Ogg(2, n), FunzioneGrafica{});  // lines live in language 1 only
    }
    EXPECT_EQ(Ogg(1, CreaLinea(p, 1, 0, 0, 5, 5, false, c)).Modo, "DEL");
}

TEST_F(PageEditor, CreationByTool) {
    DialoghiCreazione d;
    Banda b{10, 20, 60, 30, false, 0, 0};
    // Shapes: kind, draw mode by the band, no dialog.
    struct Caso {
        int strumento;
        bool pieno;
        int32_t colore;
        const char *tipo, *modo;
    } casi[] = {
        {Strumento::Rettangolo, false, 0, "RECTA", "DRAW"},
        {Strumento::RettangoloPieno, true, 0x0080FF, "RECTA", "DEL_FILL"},
        {Strumento::ArrotondatoPieno, true, 0, "ROUNDRECTA", "DRAW_FILL"},
        {Strumento::Cerchio, false, 0, "CIRCLE", "DRAW"},
        {Strumento::Cornice, false, 0x0080FF, "WINKEY", "DEL"},
    };
    for (const Caso& k : casi) {
        b.pieno = k.pieno;
        b.colore = k.colore;
        const int n = CreaOggetto(p, 1, k.strumento, b, c, d);
        ASSERT_GT(n, 0) << k.tipo;
        EXPECT_EQ(Ogg(1, n).Tipo, k.tipo);
        EXPECT_EQ(Ogg(1, n).Modo, k.modo);
        EXPECT_EQ(Ogg(1, n).ForeColor, "0");
        EXPECT_EQ(Ub(Pg(2).FunzioniGrafiche), n);
    }
    EXPECT_EQ(Ogg(1, 1).X + " " + Ogg(1, 1).Y + " " + Ogg(1, 1).Attr + " " + Ogg(1, 1).Attr2, "10 20 60 30");
    EXPECT_EQ(Ogg(1, 4).Attr + " " + Ogg(1, 4).Attr2, "30 255");

    c.zoom = 2;
    EXPECT_EQ(Ogg(1, CreaOggetto(p, 1, Strumento::Cerchio, Banda{0, 0, 25, 40}, c, d)).Attr, "12.5");
    c.modello = "Model=HOR_610";
    EXPECT_EQ(Ogg(1, CreaOggetto(p, 1, Strumento::Cornice, b, c, d)).Tipo, "WINKEYGRID");
    c.display.Colori = true;
    c.foreNuovi = 255;
    c.backNuovi = 65280;
    const int colorato = CreaOggetto(p, 1, Strumento::Rettangolo, b, c, d);
    EXPECT_EQ(Ogg(2, colorato).ForeColor + " " + Ogg(2, colorato).BackColor, "255 65280");

    const int prima = Ub(Pg(1).FunzioniGrafiche);
    EXPECT_EQ(CreaOggetto(p, 1, Strumento::Rettangolo, Banda{10, 10, 1, 1}, c, d), 0);  // a click
    EXPECT_EQ(CreaOggetto(p, 1, Strumento::Rettangolo, Banda{-1, 10, 20, 20}, c, d), 0);
    // Dialog kinds without an answer are cancelled: nothing stays (the page variable does).
    for (int s : {Strumento::Testo, Strumento::Variabile, Strumento::Immagine, Strumento::Menu})
        EXPECT_EQ(CreaOggetto(p, 1, s, b, c, d), 0) << s;
    EXPECT_EQ(Ub(Pg(1).FunzioniGrafiche), prima);
    EXPECT_EQ(Ub(Pg(2).FunzioniGrafiche), prima);
    EXPECT_EQ(Ub(Pg(1).Celle), 1);
    EXPECT_EQ(Ub(Pg(1).MenuGrafici), 0);
}

TEST_F(PageEditor, CreationWithDialogs) {
    DialoghiCreazione d;
    d.Testo = [](DatiInput& dati) {
        dati.testoRisultato = "HELLO";
        dati.dimensione = "D21";
    };
    d.Variabile = [](ModelloProgetto& m, int pagina, int v, const std::string& tipo) {
        auto& var = m.Lingue[1].Pagine[static_cast<size_t>(pagina)].Celle[static_cast<size_t>(v)].Var.Modifica();
        var.tipoVar = tipo.empty() ? "INT" : tipo;
        var.cifreVar = 3;
        var.puntoVar = 2;
        var.varDim = "D12";
        return true;
    };
    d.Menu = [](ModelloProgetto& m, int pagina, int k) {
        m.Lingue[1].Pagine[static_cast<size_t>(pagina)].MenuGrafici[static_cast<size_t>(k)].NumItem = 3;
        return true;
    };
    int tasti = 0;
    d.Pulsante = [&](ModelloProgetto&, int, int) { ++tasti; };
    d.Immagine = [](parvela::progetto::Pixel& img) {
        img = parvela::progetto::Pixel{7, 9, std::vector<int32_t>(63, 0)};
        return true;
    };
    const Banda b{12, 16, 60, 30};

    const int testo = CreaOggetto(p, 1, Strumento::Testo, Banda{227, 16, 60, 30}, c, d);
    ASSERT_GT(testo, 0);
    EXPECT_EQ(Ogg(1, testo).Car, "H");  // cut at the display's right edge: 227 + 12 = 239
    EXPECT_EQ(Ogg(1, testo).Attr3, "D21");
    EXPECT_EQ(Ogg(2, testo).Tipo, "TEXT");

    const int var = CreaOggetto(p, 1, Strumento::Variabile, b, c, d);
    ASSERT_GT(var, 0);
    EXPECT_EQ(Ogg(1, var).Car, "+VVV.VV");
    EXPECT_EQ(Ogg(1, var).Map, "1");
    EXPECT_EQ(Ogg(1, var).Attr3, "D12");
    EXPECT_EQ(Ogg(1, var).Attr2, "16");

    const int isto = CreaOggetto(p, 1, Strumento::IstoVerticale, Banda{0, 0, 3, 3}, c, d);
    ASSERT_GT(isto, 0);
    EXPECT_EQ(Ogg(1, isto).Car, "VVV.VV");
    EXPECT_EQ(Ogg(1, isto).Attr + "x" + Ogg(1, isto).Attr2, "6x8");  // one cell at least
    EXPECT_EQ(Pg(1).Celle[2].Var->tipoVar, "V_ISTO");

    const int tasto = CreaOggetto(p, 1, Strumento::Pulsante, b, c, d);
    EXPECT_EQ(Ogg(1, tasto).Map, "1");
    EXPECT_EQ(Ub(Pg(2).PulsantiGrafici), 1);
    EXPECT_EQ(tasti, 1);

    const int menu = CreaOggetto(p, 1, Strumento::Menu, b, c, d);
    EXPECT_EQ(Ogg(1, menu).Tipo, "MENU");
    EXPECT_EQ(Ub(Pg(2).MenuGrafici), 1);

    const int img = CreaOggetto(p, 1, Strumento::Immagine, b, c, d);
    EXPECT_EQ(Ogg(1, img).Attr + "x" + Ogg(1, img).Attr2, "12x16");  // whole cells
    EXPECT_EQ(Ogg(1, img).Attr3, "1");
    EXPECT_EQ(Ub(p.RegistroImmagini), 1);
}

// Bars and graphs on a colour terminal without an ARM processor snap to whole cells (one pixel short
// of a cell rounds up); graphs and gauges of the terminals that size them keep the editor's size code.
TEST_F(PageEditor, BarsAndGraphsFollowTheTerminal) {
    DialoghiCreazione d;
    d.Variabile = [](ModelloProgetto& m, int pagina, int v, const std::string& tipo) {
        m.Lingue[1].Pagine[static_cast<size_t>(pagina)].Celle[static_cast<size_t>(v)].Var.Modifica().tipoVar = tipo;
        m.Lingue[1].Pagine[static_cast<size_t>(pagina)].Celle[static_cast<size_t>(v)].Var.Modifica().varDim = "D12";
        return true;
    };
    auto crea = [&](int strumento, double w) {
        const int n = CreaOggetto(p, 1, strumento, Banda{0, 0, w, 20}, c, d);
        const auto& v = Pg(1).Celle[static_cast<size_t>(std::stoi(Ogg(1, n).Map))].Var;
        return Ogg(1, n).Attr + "x" + Ogg(1, n).Attr2 + " " + v->varDim;
    };
    c.display.Colori = true;
    EXPECT_EQ(crea(Strumento::Grafico, 35), "36x16 D11");
    EXPECT_EQ(crea(Strumento::IstoOrizzontale, 34), "30x16 D11");
    EXPECT_EQ(crea(Strumento::Tachimetro, 35), "35x20 D11");  // gauges keep their size
    c.cpuArm = true;
    EXPECT_EQ(crea(Strumento::Grafico, 35), "35x20 D11");
    c.display.Colori = false, c.cpuArm = false;
    EXPECT_EQ(crea(Strumento::Grafico, 35), "35x20 D11");

    for (const char* modello : {"Model=HOR_620", "model=hor_610"}) {
        c.modello = modello;
        EXPECT_EQ(crea(Strumento::Grafico, 35), "35x20 D12") << modello;
        EXPECT_EQ(crea(Strumento::Tachimetro2, 35), "35x20 D12") << modello;
        EXPECT_EQ(crea(Strumento::IstoVerticale, 35), "35x20 D11") << modello;
    }
    c.modello = "Model=QO_671";
    EXPECT_EQ(crea(Strumento::Tachimetro, 35), "35x20 D11");
    c.plc = true;
    EXPECT_EQ(crea(Strumento::Tachimetro, 35), "35x20 D12");
    EXPECT_EQ(crea(Strumento::Slide, 35), "35x20 D11");
}

TEST_F(PageEditor, DragMovesWithinTheCanvasAndResizesByKind) {
    c.zoom = 2;
    const int rett = Metti("RECTA", 10, 10, 20, 10);
    Trascinamento t;
    CRect r;
    r.Carica(Ogg(1, rett), 2);
    t.IniziaSposta(Pg(1), rett, r, 25, 25, c);
    t.Muovi(-100, -100);
    EXPECT_EQ(t.r.Left, 0);
    EXPECT_EQ(t.r.Top, 0);
    // Against the right and bottom edges it lies flush with the display's last pixel column and row.
    t.Muovi(5000, 5000);
    EXPECT_EQ(t.r.Right, (239 + 1) * 2);
    EXPECT_EQ(t.r.Bottom, (127 + 1) * 2);
    t.Muovi(45, 45);
    t.Termina(p, 1);
    EXPECT_EQ(Ogg(1, rett).X + " " + Ogg(1, rett).Y + " " + Ogg(1, rett).Attr, "20 20 20");

    // Which handles resize what.
    const int testo = Metti("TEXT", 0, 0, 12, 8);
    const int tasto = Metti("KEYS", 0, 0, 30, 16, "DRAW", "1");
    const int numero = MettiVar(1, "INT");
    const int barra = MettiVar(2, "V_ISTO");
    const int linea = Metti("LINE", 10, 40, 5, 5);
    for (int m = 0; m < 8; ++m) {
        const bool basso = m >= 3 && m <= 5;
        EXPECT_FALSE(ManigliaRidimensiona(Pg(1), Ogg(1, testo), m));
        EXPECT_FALSE(ManigliaRidimensiona(Pg(1), Ogg(1, numero), m));
        EXPECT_EQ(ManigliaRidimensiona(Pg(1), Ogg(1, tasto), m), basso);
        EXPECT_EQ(ManigliaRidimensiona(Pg(1), Ogg(1, barra), m), basso);
        EXPECT_TRUE(ManigliaRidimensiona(Pg(1), Ogg(1, rett), m));
        EXPECT_EQ(ManigliaRidimensiona(Pg(1), Ogg(1, linea), m), m == 0 || m == 4);
    }

    // A key dragged by handle 3 past its left edge keeps one text cell; a rectangle turns and is normalised.
    ASSERT_TRUE(t.IniziaRidimensiona(Pg(1), tasto, 3, c));
    t.Muovi(-40, 10);
    EXPECT_EQ(t.r.Right - t.r.Left, 6 * 2);
    ASSERT_TRUE(t.IniziaRidimensiona(Pg(1), rett, 3, c));
    t.Muovi(20, 10);
    t.Termina(p, 1);
    EXPECT_EQ(Ogg(1, rett).X + " " + Ogg(1, rett).Attr, "10 10");

    // Handle 0 of a line moves its first end whichever way it slopes.
    ASSERT_TRUE(t.IniziaRidimensiona(Pg(1), linea, 0, c));
    t.Muovi(0, 0);
    t.Termina(p, 1);
    EXPECT_EQ(Ogg(1, linea).X + " " + Ogg(1, linea).Y + " " + Ogg(1, linea).Attr + " " + Ogg(1, linea).Attr2,
              "0 0 5 5");
    EXPECT_FALSE(t.IniziaRidimensiona(Pg(1), testo, 4, c));

    // A handle dragged past the canvas's left or top edge stops there: no negative place is stored.
    ASSERT_TRUE(t.IniziaRidimensiona(Pg(1), rett, 0, c));
    t.Muovi(-30, -24);
    t.Termina(p, 1);
    EXPECT_EQ(Ogg(1, rett).X + " " + Ogg(1, rett).Y + " " + Ogg(1, rett).Attr + " " + Ogg(1, rett).Attr2, "0 0 20 30");
    ASSERT_TRUE(t.IniziaRidimensiona(Pg(1), linea, 4, c));
    t.Muovi(-8, 30);
    t.Termina(p, 1);
    EXPECT_EQ(Ogg(1, linea).X + " " + Ogg(1, linea).Y + " " + Ogg(1, linea).Attr + " " + Ogg(1, linea).Attr2,
              "0 0 0 15");
}

// A circle moved against the right and bottom edges stops where its diameter still fits, at every
// zoom, where the store cut it by a pixel at each push.
TEST_F(PageEditor, ACirclePushedAgainstTheFarEdgesKeepsItsDiameter) {
    const int cerchio = Metti("CIRCLE", 200, 90, 30, 255, "DRAW_FILL");
    for (const int zoom : {1, 2, 4}) {
        c.zoom = zoom;
        for (int volta = 1; volta <= 2; ++volta) {
            SCOPED_TRACE("zoom " + std::to_string(zoom) + ", push " + std::to_string(volta));
            Trascinamento t;
            CRect r;
            r.Carica(Ogg(1, cerchio), zoom);
            t.IniziaSposta(Pg(1), cerchio, r, r.Left + 5, r.Top + 5, c);
            t.Muovi(5000, 5000);
            t.Termina(p, 1);
            EXPECT_EQ(Ogg(1, cerchio).X + " " + Ogg(1, cerchio).Y + " " + Ogg(1, cerchio).Attr + " " + Ogg(1, cerchio).Attr2,
                      "209 97 30 255");
        }
    }
}

// A text-like object moves at its minimum and snapped size, and pushed against the far edges it
// stays on the display: also when it is narrower than a cell, and where the cell grid does not
// divide the display (320 pixels of 53 cells of 6).
TEST_F(PageEditor, AnObjectPushedAgainstTheFarEdgesStaysOnTheDisplay) {
    struct Caso {
        const char* nome;
        GrigliaDisplay display;
        bool inGriglia;
        int w, h, font;
        const char* atteso;
    };
    const Caso casi[] = {
        {"sub-cell text, grid not dividing", {319, 239, 53, 30, false}, false, 2, 8, 0, "312 232 6 8"},
        {"sub-cell text, colour, no grid", {239, 127, 40, 16, true}, false, 2, 3, 0, "234 120 6 8"},
        {"proportional text snapping onto the edge", {319, 239, 53, 30, true}, true, 9, 8, 1, "306 232 9 8"},
    };
    for (const Caso& k : casi)
        for (const int zoom : {1, 2}) {
            SCOPED_TRACE(std::string(k.nome) + ", zoom " + std::to_string(zoom));
            c.display = k.display, c.inGriglia = k.inGriglia, c.zoom = zoom;
            const int testo = Metti("TEXT", 10, 10, k.w, k.h);
            Ogg(1, testo).Font = static_cast<int16_t>(k.font);
            Trascinamento t;
            CRect r;
            r.Carica(Ogg(1, testo), zoom);
            t.IniziaSposta(Pg(1), testo, r, r.Left + 1, r.Top + 1, c);
            for (int passo = 1; passo <= 50; ++passo) t.Muovi(r.Left + 1 + 100.0 * zoom * passo, r.Top + 1 + 100.0 * zoom * passo);
            t.Termina(p, 1);
            const FunzioneGrafica& f = Ogg(1, testo);
            EXPECT_EQ(f.X + " " + f.Y + " " + f.Attr + " " + f.Attr2, k.atteso);
        }
}

TEST_F(PageEditor, DeleteShiftsEveryLanguageAndCleansTouchKeys) {
    for (int i = 1; i <= 5; ++i) Metti("RECTA", i, i, 10, 10);
    CancellaOggetto(p, 1, 2, false);
    ASSERT_EQ(Ub(Pg(1).FunzioniGrafiche), 4);
    ASSERT_EQ(Ub(Pg(2).FunzioniGrafiche), 4);
    EXPECT_EQ(Ogg(1, 2).X, "3");
    EXPECT_EQ(Ogg(2, 4).Car, "RECTA2");
    CancellaTutto(p, 1);
    EXPECT_EQ(Ub(Pg(1).FunzioniGrafiche), 0);

    // Touch keys: three keys, objects name 1, 2 and 3 (page 1); page 2 holds a key nobody names.
    for (int l = 1; l <= 2; ++l) {
        RedimPreserve(Pg(l).PulsantiGrafici, 3);
        RedimPreserve(Pg(l, 2).PulsantiGrafici, 1);
        for (int k = 1; k <= 3; ++k) Pg(l).PulsantiGrafici[static_cast<size_t>(k)].MacroP = "M" + std::to_string(k);
    }
    Metti("KEYS", 0, 0, 10, 10, "DRAW", "1");
    const int k2 = Metti("KEYS", 0, 0, 10, 10, "DRAW", "2");
    Metti("KEYS", 0, 0, 10, 10, "DRAW", "3");
    CancellaOggetto(p, 1, k2, true);
    EXPECT_EQ(Ub(Pg(2).PulsantiGrafici), 2);
    EXPECT_EQ(Pg(2).PulsantiGrafici[2].MacroP, "M3");
    EXPECT_EQ(Ogg(1, 2).Map, "2");
    EXPECT_EQ(Ub(Pg(1, 2).PulsantiGrafici), 0);

    // The menu leaves with its object.
    for (int l = 1; l <= 2; ++l) RedimPreserve(Pg(l).MenuGrafici, 1);
    const int menu = Metti("MENU", 0, 0, 40, 20, "DRAW", "1");
    CancellaOggetto(p, 1, menu, false);
    EXPECT_EQ(Ub(Pg(2).MenuGrafici), 0);
    const int n = Ub(Pg(1).FunzioniGrafiche);
    CancellaOggetto(p, 1, 99, true);  // beyond the page: nothing
    EXPECT_EQ(Ub(Pg(1).FunzioniGrafiche), n);
}

// The eraser cleans the touch keys only after the kinds that may show one: after a line or a plain
// shape the keys of every page stay as they were, a key nothing names included; on a terminal without
// a touch screen no kind cleans them.
TEST_F(PageEditor, TheEraserCleansTouchKeysOnlyAfterTheKindsThatShowThem) {
    // Page 2: two keys, only key 2 named by a KEYS object; page 1: key 1, named by object 2.
    for (int l = 1; l <= 2; ++l) {
        RedimPreserve(Pg(l).PulsantiGrafici, 1);
        RedimPreserve(Pg(l, 2).PulsantiGrafici, 2);
        Pg(l).PulsantiGrafici[1].MacroP = "P1";
        Pg(l, 2).PulsantiGrafici[1].MacroP = "P2_1";
        Pg(l, 2).PulsantiGrafici[2].MacroP = "P2_2";
    }
    Metti("KEYS", 0, 0, 10, 10, "DRAW", "2", 2);
    const ModelloProgetto base = p;
    struct Caso {
        const char* tipo;
        bool pulisce;
    };
    const Caso casi[] = {{"LINE", false},  {"RECTA", false}, {"CIRCLE", false}, {"ROUNDRECTA", false},
                         {"WINKEY", false}, {"IMAGE", true},  {"TEXT", true},    {"VAR", true},
                         {"KEYS", true},    {"MENU", true},   {"WINKEYGRID", true}, {"TACHI", true},
                         {"TACHI_2", true}};
    for (const Caso& k : casi)
        for (const bool touch : {true, false}) {
            SCOPED_TRACE(std::string(k.tipo) + (touch ? ", touch" : ", keys"));
            p = base;
            // The erased object is 1; object 2 is page 1's key, which stays named.
            Metti(k.tipo, 0, 0, 10, 10, "DRAW", std::string(k.tipo) == "KEYS" ? "1" : "");
            Metti("KEYS", 20, 20, 10, 10, "DRAW", "1");
            CancellaConGomma(p, 1, 1, touch);
            ASSERT_EQ(Ub(Pg(1).FunzioniGrafiche), 1);
            EXPECT_EQ(Ogg(1, 1).Tipo, "KEYS");
            EXPECT_EQ(Pg(1).PulsantiGrafici, base.Lingue[1].Pagine[1].PulsantiGrafici) << "a key still named went";
            if (k.pulisce && touch) {
                for (int l = 1; l <= 2; ++l) {
                    ASSERT_EQ(Ub(Pg(l, 2).PulsantiGrafici), 1);
                    EXPECT_EQ(Pg(l, 2).PulsantiGrafici[1].MacroP, "P2_2");
                }
                EXPECT_EQ(Ogg(1, 1, 2).Map, "1");
            } else {
                EXPECT_EQ(p.Lingue[1].Pagine[2], base.Lingue[1].Pagine[2]);
                EXPECT_EQ(p.Lingue[2].Pagine[2], base.Lingue[2].Pagine[2]);
            }
        }
    // The menu leaves with its object; a number beyond the page erases nothing.
    p = base;
    for (int l = 1; l <= 2; ++l) RedimPreserve(Pg(l).MenuGrafici, 1);
    const int menu = Metti("MENU", 0, 0, 40, 20, "DRAW", "1");
    CancellaConGomma(p, 1, menu, false);
    EXPECT_EQ(Ub(Pg(2).MenuGrafici), 0);
    CancellaConGomma(p, 1, 99, true);
    EXPECT_EQ(p.Lingue[1].Pagine[2], base.Lingue[1].Pagine[2]);
}

TEST_F(PageEditor, PasteChecksLimitsBeforeChangingAnything) {
    Appunti a;
    EXPECT_EQ(IncollaZonaCopiata(p, 1, c, a).messaggio, kMsgNienteDaIncollare);
    EXPECT_EQ(IncollaZonaTagliata(p, 1, c, a).messaggio, kMsgNienteDaIncollare);

    for (int v = 1; v <= 30; ++v) MettiVar(v);
    for (int v = 1; v <= 3; ++v) MettiVar(v, "INT", 2);
    const ModelloProgetto prima = p;
    CopiaSelezione(a, {{2, 1}, {2, 2}, {2, 3}});
    EXPECT_EQ(IncollaZonaCopiata(p, 1, c, a).messaggio, kMsgTroppeVariabili);
    EXPECT_EQ(p.Lingue[1].Pagine, prima.Lingue[1].Pagine);
    EXPECT_EQ(p.Lingue[2].Pagine, prima.Lingue[2].Pagine);
    CopiaSelezione(a, {{2, 1}, {2, 2}});
    const EsitoIncolla e = IncollaZonaCopiata(p, 1, c, a);
    EXPECT_EQ(e.messaggio, 0);
    EXPECT_EQ(e.ultimo, 32);

    for (int l = 1; l <= 2; ++l) RedimPreserve(Pg(l).MenuGrafici, 1);
    const int menu = Metti("MENU", 0, 0, 40, 20, "DRAW", "1", 2);
    for (int l = 1; l <= 2; ++l) RedimPreserve(Pg(l, 2).MenuGrafici, 1);
    CopiaSelezione(a, {{2, menu}});
    EXPECT_EQ(IncollaZonaCopiata(p, 1, c, a).messaggio, kMsgMenuPresente);
}

// A page holding more variables than a page may (a hand-edited file's), copied or cut whole and
// pasted over another page: refused, and the page pasted on keeps every object it had.
TEST_F(PageEditor, APagePasteRefusedForItsVariablesLeavesThePageItWasPastedOn) {
    for (int v = 1; v <= 33; ++v) MettiVar(v, "INT", 2);
    Metti("RECTA", 0, 0, 20, 20);
    MettiVar(1);
    for (const bool taglio : {false, true}) {
        SCOPED_TRACE(taglio);
        Appunti a;
        if (taglio) TagliaPaginaGraph(p, 2, c, a);
        else CopiaPaginaGraph(p, 2, c, a);
        const ModelloProgetto prima = p;
        EXPECT_EQ(IncollaPaginaGraph(p, 1, c, a).messaggio, kMsgTroppeVariabili);
        EXPECT_EQ(p.Lingue, prima.Lingue);
    }
}

TEST_F(PageEditor, PastedVariablesTakeFreeNumbers) {
    MettiVar(1);
    MettiVar(2);
    MettiVar(4);
    MettiVar(1, "INT", 2);
    MettiVar(2, "OBJ", 2);
    Appunti a;
    CopiaSelezione(a, {{2, 1}, {2, 2}});
    ASSERT_EQ(IncollaZonaCopiata(p, 1, c, a).messaggio, 0);
    EXPECT_EQ(Ogg(1, 4).Map, "3");
    EXPECT_EQ(Ogg(1, 5).Map, "5");
    EXPECT_EQ(Ub(Pg(1).Celle), 5);
    EXPECT_EQ(Ub(Pg(2).Celle), 5);
    EXPECT_EQ(Pg(1).Celle[5].Var->tipoVar, "OBJ");
    EXPECT_EQ(Pg(1).Celle[5].Var->inizioVariabile, 5);
    EXPECT_EQ(Ogg(2, 5).Car, "VAR2");  // each language's own text

    // No VAR objects but five variables left behind: a copy gives number 1 and trims, a cut keeps.
    ModelloProgetto base = p;
    for (int l = 1; l <= 2; ++l) {
        Pg(l).FunzioniGrafiche.resize(1);
        RedimPreserve(Pg(l).Celle, 5);
    }
    const ModelloProgetto vuota = p;
    ASSERT_EQ(IncollaZonaCopiata(p, 1, c, a).messaggio, 0);
    EXPECT_EQ(Ogg(1, 1).Map, "1");
    EXPECT_EQ(Ub(Pg(1).Celle), 2);
    p = vuota;
    TagliaZonaSelezionata(p, 2, 1, c, a);
    ASSERT_EQ(IncollaZonaTagliata(p, 1, c, a).messaggio, 0);
    EXPECT_EQ(Ogg(1, 1).Map, "1");
    EXPECT_EQ(Ub(Pg(1).Celle), 5);
    EXPECT_EQ(Pg(1).Celle[1].Var->idVariabile, "V1");
}

// Gauges and sliders a file holds under their own kind word name page variables as VAR objects do: a
// pasted variable takes none of their numbers, and no paste trims their variables away.
TEST_F(PageEditor, PastedVariablesTakeNoNumberOfAGaugeObject) {
    MettiVar(1);
    MettiVar(2, "TACHI");
    Ogg(1, 2).Tipo = "TACHI";
    MettiVar(3, "TACHI_2");
    Ogg(1, 3).Tipo = "TACHI_2";
    MettiVar(4, "SLIDE");
    Ogg(1, 4).Tipo = "SLIDE";
    MettiVar(1, "INT", 2);
    MettiVar(2, "INT", 2);
    const ModelloProgetto base = p;
    for (const bool taglio : {false, true}) {
        SCOPED_TRACE(taglio ? "cut" : "copy");
        p = base;
        Appunti a;
        if (taglio) TagliaZonaSelezionata(p, 2, 1, c, a);
        else CopiaSelezione(a, {{2, 1}});
        const int u = Ub(Pg(1).FunzioniGrafiche);
        for (int volta = 0; volta < 2; ++volta)
            ASSERT_EQ((taglio ? IncollaZonaTagliata(p, 1, c, a) : IncollaZonaCopiata(p, 1, c, a)).messaggio, 0);
        ASSERT_EQ(Ub(Pg(1).FunzioniGrafiche), u + 2);
        EXPECT_EQ(Ogg(1, u + 1).Map, "5");
        EXPECT_EQ(Ogg(1, u + 2).Map, "6");
        for (int l = 1; l <= 2; ++l) EXPECT_EQ(Ub(Pg(l).Celle), 6);
        for (int v = 2; v <= 4; ++v) EXPECT_EQ(Pg(1).Celle[size_t(v)], base.Lingue[1].Pagine[1].Celle[size_t(v)]);
    }
    // A copy onto a page whose only variables are its gauges' keeps them.
    p = base;
    RimuoviOggetto(p, 1, 1);
    Appunti a;
    CopiaSelezione(a, {{2, 1}});
    ASSERT_EQ(IncollaZonaCopiata(p, 1, c, a).messaggio, 0);
    EXPECT_EQ(Ogg(1, 4).Map, "1");
    EXPECT_EQ(Ub(Pg(1).Celle), 4);
    EXPECT_EQ(Pg(1).Celle[4].Var->tipoVar, "SLIDE");
}

// A VAR object of a hand-edited file naming a variable far past the page's (a number of two thousand
// million) keeps its number from being taken, but the page's variables do not grow to it, where a
// paste took all memory; they grow to the pasted variable's number, as for any paste.
TEST_F(PageEditor, AVariableNumberPastThePagesVariablesDoesNotGrowThem) {
    MettiVar(1);
    Ogg(1, Metti("VAR", 0, 20, 12, 8, "DRAW", "2000000000")).Car = "far";
    MettiVar(1, "INT", 2);
    for (const bool taglio : {false, true}) {
        SCOPED_TRACE(taglio ? "cut" : "copy");
        const ModelloProgetto base = p;
        Appunti a;
        if (taglio) TagliaZonaSelezionata(p, 2, 1, c, a);
        else CopiaSelezione(a, {{2, 1}});
        ASSERT_EQ((taglio ? IncollaZonaTagliata(p, 1, c, a) : IncollaZonaCopiata(p, 1, c, a)).messaggio, 0);
        EXPECT_EQ(Ogg(1, 3).Map, "2");
        for (int l = 1; l <= 2; ++l) EXPECT_EQ(Ub(Pg(l).Celle), 2);
        EXPECT_EQ(Pg(1).Celle[2].Var->idVariabile, "V1");
        p = base;
    }
}

// A gauge or slider a file holds under its own kind word is pasted as a VAR object is: it takes a
// free number and a copy of its own variable, where it kept its source's number and so showed the
// variable that number named on the page pasted into (or none); a cut one keeps its variable.
TEST_F(PageEditor, APastedGaugeObjectTakesAVariableOfItsOwn) {
    MettiVar(1);
    MettiVar(2);
    for (const char* tipo : {"TACHI", "TACHI_2", "SLIDE"})
        for (const bool taglio : {false, true}) {
            if (taglio && std::string(tipo) == "SLIDE") continue;  // not a kind a cut takes
            SCOPED_TRACE(std::string(tipo) + (taglio ? ", cut" : ", copy"));
            const ModelloProgetto base = p;
            const int sorgente = MettiVar(3, tipo, 2);
            Ogg(1, sorgente, 2).Tipo = tipo;
            const Cella variabile = Pg(1, 2).Celle[3];
            Appunti a;
            if (taglio) TagliaZonaSelezionata(p, 2, sorgente, c, a);
            else CopiaSelezione(a, {{2, sorgente}});
            for (int volta = 0; volta < 2; ++volta)
                ASSERT_EQ((taglio ? IncollaZonaTagliata(p, 1, c, a) : IncollaZonaCopiata(p, 1, c, a)).messaggio, 0);
            ASSERT_EQ(Ub(Pg(1).FunzioniGrafiche), 4);
            for (int v = 3; v <= 4; ++v) {
                SCOPED_TRACE(v);
                EXPECT_EQ(Ogg(1, v).Tipo, tipo);
                EXPECT_EQ(Ogg(1, v).Map, std::to_string(v));
                Cella attesa = variabile;
                attesa.Var.Modifica().inizioVariabile = static_cast<int16_t>(v);
                EXPECT_EQ(Pg(1).Celle[size_t(v)], attesa);
            }
            for (int l = 1; l <= 2; ++l) EXPECT_EQ(Ub(Pg(l).Celle), 4);
            p = base;
        }
}

// Objects cut before a language is deleted paste with each remaining language's own texts, key face
// and menu item, not with those of the language that took its place's number.
TEST_F(PageEditor, ACutSurvivesTheDeletionOfALanguage) {
    struct Risponde : parvela::progetto::InterfacciaProgetto {
        bool Conferma(const std::string&, int) override { return true; }
        void Messaggio(const std::string&, int, int) override {}
        std::string ChiediTesto(int, int, int) override { return {}; }
        std::string ScegliFileSalva(int, const std::string&, const std::string&, const std::string&) override { return {}; }
        void Titolo(const std::string&) override {}
    } ui;
    c.touch = true;
    p.Lingue.resize(4);
    RedimPreserve(p.Lingue[3].Pagine, 2);
    const int testo = Metti("TEXT", 0, 0, 10, 10);
    Metti("KEYS", 20, 0, 10, 10, "DRAW", "1");
    const int menu = Metti("MENU", 0, 20, 10, 10);
    for (int l = 1; l <= 3; ++l) {
        RedimPreserve(Pg(l).FunzioniGrafiche, menu);
        Ogg(l, testo).Car = "T" + std::to_string(l);
        RedimPreserve(Pg(l).PulsantiGrafici, 1);
        Pg(l).PulsantiGrafici[1].MacroP = "K" + std::to_string(l);
        RedimPreserve(Pg(l).MenuGrafici, 1);
        Pg(l).MenuGrafici[1].NumItem = 1;
        Pg(l).MenuGrafici[1].Voci[1].Text = "M" + std::to_string(l);
    }
    Appunti a;
    TagliaPaginaGraph(p, 1, c, a);
    parvela::progetto::ProfiloTerminale t;
    t.Display = "GRAPHIC";
    parvela::progetto::ContestoModifica m{p, t, ui, 10000};
    p.Flag.LinguaCorrente = 2;
    parvela::progetto::CancellaLingua(m);
    ASSERT_EQ(Ub(p.Lingue), 2);
    EXPECT_EQ(m.linguaTolta, 2);
    TogliLinguaAppunti(a, m.linguaTolta);
    ASSERT_EQ(IncollaZonaTagliata(p, 2, c, a).messaggio, 0);
    for (int l = 1; l <= 2; ++l) {
        SCOPED_TRACE(l);
        const std::string propria = std::to_string(l == 1 ? 1 : 3);
        bool visto = false;
        for (const FunzioneGrafica& f : Pg(l, 2).FunzioniGrafiche)
            if (f.Tipo == "TEXT") {
                EXPECT_EQ(f.Car, "T" + propria);
                visto = true;
            }
        EXPECT_TRUE(visto);
        ASSERT_EQ(Ub(Pg(l, 2).PulsantiGrafici), 1);
        EXPECT_EQ(Pg(l, 2).PulsantiGrafici[1].MacroP, "K" + propria);
        ASSERT_EQ(Ub(Pg(l, 2).MenuGrafici), 1);
        EXPECT_EQ(Pg(l, 2).MenuGrafici[1].Voci[1].Text, "M" + propria);
    }
}

TEST_F(PageEditor, CutAndCopyClipboard) {
    c.touch = true;
    for (int l = 1; l <= 2; ++l) {
        RedimPreserve(Pg(l).PulsantiGrafici, 2);
        Pg(l).PulsantiGrafici[1].MacroP = "K1_" + std::to_string(l);
        Pg(l).PulsantiGrafici[2].MacroP = "K2_" + std::to_string(l);
    }
    const int k1 = Metti("KEYS", 0, 0, 10, 10, "DRAW", "1");
    Metti("KEYS", 0, 0, 10, 10, "DRAW", "2");
    Appunti a;
    CopiaSelezione(a, {{1, 1}});
    TagliaZonaSelezionata(p, 1, k1, c, a);
    EXPECT_EQ(a.Stato, 2);
    EXPECT_TRUE(a.Lista.empty());  // a removal empties the copied pairs
    EXPECT_EQ(Ub(Pg(1).PulsantiGrafici), 1);
    EXPECT_EQ(Ogg(1, 1).Map, "1");
    EXPECT_EQ(Pg(2).PulsantiGrafici[1].MacroP, "K2_2");

    // Pasted twice: two objects with their own keys, each language's key.
    for (int volta = 0; volta < 2; ++volta) ASSERT_EQ(IncollaZonaTagliata(p, 2, c, a).messaggio, 0);
    EXPECT_EQ(Ogg(1, 1, 2).Map, "1");
    EXPECT_EQ(Ogg(1, 2, 2).Map, "2");
    EXPECT_EQ(Pg(2, 2).PulsantiGrafici[2].MacroP, "K1_2");
    EXPECT_EQ(Ogg(2, 2, 2).Car, "KEYS2");

    // Page copy then paste over another page takes the objects as they are at paste time.
    Ogg(1, 1).X = "77";
    CopiaPaginaGraph(p, 1, c, a);
    EXPECT_TRUE(a.PaginaCopiata);
    ASSERT_EQ(IncollaPaginaGraph(p, 2, c, a).messaggio, 0);
    ASSERT_EQ(Ub(Pg(1, 2).FunzioniGrafiche), 1);
    EXPECT_EQ(Ogg(1, 1, 2).X, "77");
    EXPECT_EQ(Ub(Pg(1, 2).PulsantiGrafici), 1);

    // A page pasted over itself comes back whole.
    ASSERT_EQ(IncollaPaginaGraph(p, 1, c, a).messaggio, 0);
    EXPECT_EQ(Ub(Pg(1).FunzioniGrafiche), 1);

    // Page cut: the page is emptied, the records wait in page order.
    Metti("TEXT", 1, 1, 10, 8);
    TagliaPaginaGraph(p, 1, c, a);
    EXPECT_TRUE(a.PaginaTagliata);
    EXPECT_EQ(a.Oggetti.size(), 2u);
    EXPECT_EQ(a.Oggetti[1].Tipo, "TEXT");
    EXPECT_EQ(a.Oggetti[1].ForeColor, "");  // monochrome: colours are not kept
    EXPECT_EQ(Ub(Pg(1).FunzioniGrafiche), 0);
    EXPECT_EQ(Ub(Pg(2).PulsantiGrafici), 0);
}

// A save drops the pictures nothing on a page shows and renumbers the others: a cut picture, and a
// cut touch key's picture face, come back from a paste after the save with the pictures they had.
TEST_F(PageEditor, CutPicturesOutliveTheSavesPictureHousekeeping) {
    c.touch = true;
    parvela::progetto::ProfiloTerminale t;
    t.Display = "GRAPHIC", t.Keys = "TOUCH";
    p.RegistroImmagini = {"", "immagine A", "immagine B", "immagine C"};
    const int immagine = Metti("IMAGE", 0, 0, 12, 8);
    Ogg(1, immagine).Attr3 = Ogg(2, immagine).Attr3 = "1";
    for (int l = 1; l <= 2; ++l) {
        RedimPreserve(Pg(l).PulsantiGrafici, 1);
        Pg(l).PulsantiGrafici[1].Tipo = "1";
        Pg(l).PulsantiGrafici[1].Immagine = "2";
    }
    const int tasto = Metti("KEYS", 20, 0, 12, 8, "DRAW", "1");
    const int resta = Metti("IMAGE", 40, 0, 12, 8);
    Ogg(1, resta).Attr3 = Ogg(2, resta).Attr3 = "3";
    auto figura = [&](const std::string& numero) {
        const long n = static_cast<long>(parvela::comune::Val(numero));
        return n >= 1 && n <= Ub(p.RegistroImmagini) ? p.RegistroImmagini[static_cast<size_t>(n)] : std::string("(none)");
    };

    Appunti a;
    TagliaZonaSelezionata(p, 1, tasto, c, a);
    parvela::progetto::PuliziaImmagini(p, t);  // what a save does
    ASSERT_EQ(IncollaZonaTagliata(p, 2, c, a).messaggio, 0);
    const long k = static_cast<long>(parvela::comune::Val(Ogg(1, 1, 2).Map));
    // The terminal and the file take a key's pictures from language 1.
    EXPECT_EQ(figura(Pg(1, 2).PulsantiGrafici[static_cast<size_t>(k)].Immagine), "immagine B");

    TagliaZonaSelezionata(p, 1, immagine, c, a);
    parvela::progetto::PuliziaImmagini(p, t);
    ASSERT_EQ(IncollaZonaTagliata(p, 2, c, a).messaggio, 0);
    for (int l = 1; l <= 2; ++l) EXPECT_EQ(figura(Ogg(l, 2, 2).Attr3), "immagine A") << l;
    EXPECT_EQ(figura(Ogg(1, 1).Attr3), "immagine C");  // the page's own picture still shows its own
}

// A cut picture variable leaves its pictures' list in the project, where the paste finds it again; a
// save in between drops the list (no object shows it) with its pictures, so the cut carries both.
TEST_F(PageEditor, CutPictureVariablesKeepTheirPicturesThroughASave) {
    parvela::progetto::ProfiloTerminale t;
    t.Display = "GRAPHIC";
    p.RegistroImmagini = {"", "immagine A", "immagine B", "immagine C"};
    MettiVar(1, "OBJ");
    MettiVar(2, "BIT_OBJ");
    const int resta = Metti("IMAGE", 40, 0, 12, 8);
    Ogg(1, resta).Attr3 = "3";
    for (int n = 1; n <= 2; ++n) {
        Pg(1).Celle[size_t(n)].Var.Modifica().valCom = "INTERNAL";
        Pg(1).Celle[size_t(n)].Var.Modifica().idVariabile = std::to_string(9 + n);
    }
    auto& l1 = p.Lingue[1];
    l1.ObjStringhe = {{}, {"DATA_10", "INTERNAL", "", 1, {"", "1", "2"}}};
    l1.ObjBitStringhe.resize(2);
    l1.ObjBitStringhe[1].NomeVar = "DATA_11", l1.ObjBitStringhe[1].Com = "INTERNAL";
    l1.ObjBitStringhe[1].Vero[1] = "2", l1.ObjBitStringhe[1].Falso[1] = "1";
    auto figura = [&](const std::string& numero) {
        const long n = static_cast<long>(parvela::comune::Val(numero));
        return n >= 1 && n <= Ub(p.RegistroImmagini) ? p.RegistroImmagini[static_cast<size_t>(n)] : std::string("(none)");
    };

    // With no save between, the paste finds the list still there and adds none.
    Appunti a;
    TagliaZonaSelezionata(p, 1, 1, c, a);
    ASSERT_EQ(IncollaZonaTagliata(p, 1, c, a).messaggio, 0);
    EXPECT_EQ(Ub(l1.ObjStringhe), 1);
    TagliaZonaSelezionata(p, 1, Ub(Pg(1).FunzioniGrafiche), c, a);

    parvela::progetto::PuliziaImmagini(p, t);  // what a save does
    ASSERT_EQ(IncollaZonaTagliata(p, 2, c, a).messaggio, 0);
    const int v = static_cast<int>(parvela::comune::Val(Ogg(1, 1, 2).Map));
    const int s = TrovaIdArrayObj(p, 2, v);
    ASSERT_GT(s, 0);
    const auto& stringhe = l1.ObjStringhe[size_t(s)].Stringhe;
    ASSERT_EQ(stringhe.size(), 3u);
    EXPECT_EQ(figura(stringhe[1]), "immagine A");
    EXPECT_EQ(figura(stringhe[2]), "immagine B");

    // The same for a bit picture variable.
    TagliaZonaSelezionata(p, 1, 1, c, a);
    ASSERT_EQ(Pg(1).Celle[size_t(parvela::comune::Val(a.Oggetti[0].Map))].Var->tipoVar, "BIT_OBJ");
    parvela::progetto::PuliziaImmagini(p, t);
    ASSERT_EQ(IncollaZonaTagliata(p, 2, c, a).messaggio, 0);
    const int b = TrovaIdArrayBitObj(p, 2, static_cast<int>(parvela::comune::Val(Ogg(1, 2, 2).Map)));
    ASSERT_GT(b, 0);
    EXPECT_EQ(figura(l1.ObjBitStringhe[size_t(b)].Vero[1]), "immagine B");
    EXPECT_EQ(figura(l1.ObjBitStringhe[size_t(b)].Falso[1]), "immagine A");
    EXPECT_EQ(figura(Ogg(1, 1).Attr3), "immagine C");
}

TEST_F(PageEditor, RubberBandSelectsWhatItsSamplesTouch) {
    // The band covers the pixels of both corners at the zoom, and flips across the press point.
    const RettangoloShape r = RegolaDimensioneShape(10, 10, 20, 30, 2);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.width, 11);
    EXPECT_EQ(r.height, 21);
    const RettangoloShape indietro = RegolaDimensioneShape(10, 10, 4, 2, 1);
    EXPECT_EQ(indietro.left, 4);
    EXPECT_EQ(indietro.top, 2);
    EXPECT_EQ(indietro.width, 6);

    const int dentro = Metti("RECTA", 20, 20, 40, 30);       // outline: its whole inside counts
    const int piccolo = Metti("RECTA", 3, 3, 4, 4, "DRAW_FILL");  // between two samples
    const int linea = Metti("LINE", 11, 91, 111, 31);         // runs upwards across the band
    Metti("RECTA", 200, 100, 10, 10, "DRAW_FILL");           // outside
    const int cerchio = Metti("CIRCLE", 80, 0, 10, 255);
    Metti("GRAPH_XY", 0, 0, 200, 100);                       // a kind the band never takes
    const RettangoloShape banda{0, 0, 120, 70};
    EXPECT_EQ(MultiSelezione(Pg(1), banda, 1), (std::vector<int>{dentro, linea, cerchio}));
    // At zoom 2 the small one grows onto a sample point and the far ones leave the band.
    EXPECT_EQ(MultiSelezione(Pg(1), banda, 2), (std::vector<int>{dentro, piccolo}));
}

TEST_F(PageEditor, MarkersOfASelectedObject) {
    Metti("RECTA", 10, 10, 20, 10);
    auto m = PosizioniMarcatori(Ogg(1, 1), 2);  // side 6: half 3
    EXPECT_EQ(m[0], (std::pair<double, double>{17.5, 17.5}));
    EXPECT_EQ(m[4], (std::pair<double, double>{56.5, 36.5}));
    EXPECT_EQ(m[7], (std::pair<double, double>{17.5, 27}));
    // A line running upwards: markers 0 and 4 sit on its two ends.
    Metti("LINE", 10, 50, 40, 20);
    m = PosizioniMarcatori(Ogg(1, 2), 1);
    EXPECT_EQ(m[0], (std::pair<double, double>{9, 49}));
    EXPECT_EQ(m[4], (std::pair<double, double>{38, 18}));
    EXPECT_EQ(ManigliaVisibili(Ogg(1, 2)), (std::vector<int>{0, 4}));
}

TEST_F(PageEditor, StringObjectLookupByNumberPortAndPlc) {
    RedimPreserve(Pg(1).Celle, 1);
    auto& v = Pg(1).Celle[1].Var.Modifica();
    auto& voci = p.Lingue[1].ObjStringhe;
    struct Caso {
        const char* nome;
        const char* com;
        const char* plc;
        const char* id;
        int16_t indPlc;
        bool trovato;
    };
    const Caso casi[] = {
        {"DATA_100", "COM_1", "", "100", 0, true},    {"DATA_100", "COM_1", "None", "100", 0, true},
        {"DATA_100", "COM_1", "0", "100", 0, true},   {"DATA_100", "COM_1", "2", "100", 2, true},
        {"DATA_100", "COM_1", "0", "100", 2, true},   {"DATA_100", "COM_1", "3", "100", 2, false},
        {"DATA_100", "COM_1", "None", "100", 2, false}, {"DATA_100", "COM_1", "", "100", 2, false},
        {"DATA_100", "COM_1", "", "10", 0, false},    {"DATA_100", "COM_1", "", "0100", 0, false},
        {"DATA_", "COM_1", "", "0", 0, true},         {"DATA_12A", "COM_1", "", "12A", 0, true},
        {"DATA_100", "com_1", "", "100", 0, false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string(k.nome) + " " + k.com + " '" + k.plc + "' id " + k.id);
        voci.assign(2, {});
        voci[1].NomeVar = k.nome, voci[1].Com = k.com, voci[1].IndPlc = k.plc;
        v.idVariabile = k.id, v.valCom = "COM_1", v.indPlc = k.indPlc;
        EXPECT_EQ(TrovaIdArrayObj(p, 1, 1), k.trovato ? 1 : 0);
        EXPECT_EQ(TrovaIdArrayBitObj(p, 1, 1), 0);  // no bit-string objects at all
    }
    // The first of two that belong wins.
    voci.assign(3, {});
    for (int i = 1; i <= 2; ++i) voci[size_t(i)].NomeVar = "DATA_100", voci[size_t(i)].Com = "COM_1";
    v.idVariabile = "100", v.indPlc = 0;
    EXPECT_EQ(TrovaIdArrayObj(p, 1, 1), 1);
}

// Cut objects name their pictures by number; a save before the paste compacts the registry (the
// pictures nothing in the project uses go, the others move down), and so does opening another project:
// the paste gives each object and key the picture that was cut.
TEST_F(PageEditor, CutPicturesComeBackByTheirContentAfterTheRegistryChanged) {
    c.touch = true;
    parvela::progetto::ProfiloTerminale t;
    t.Display = "GRAPHIC", t.DisplayColori = "YES", t.Keys = "TOUCH";
    p.RegistroImmagini = {"", "TENUTA", "TAGLIATA", "TASTO", "SFONDO"};
    Ogg(1, Metti("IMAGE", 0, 0, 10, 10)).Attr3 = "1";
    Ogg(1, Metti("IMAGE", 20, 0, 10, 10)).Attr3 = "2";
    for (int l = 1; l <= 2; ++l) {
        RedimPreserve(Pg(l).PulsantiGrafici, 1);
        Pg(l).PulsantiGrafici[1].Tipo = "1";
        Pg(l).PulsantiGrafici[1].Immagine = "3";
        Pg(l).PulsantiGrafici[1].Img_Back = "4";
    }
    Metti("KEYS", 40, 0, 10, 10, "DRAW", "1");
    // An OBJ variable showing two pictures through its string object.
    MettiVar(1, "OBJ");
    Pg(1).Celle[1].Var.Modifica().valCom = "INTERNAL";
    Pg(1).Celle[1].Var.Modifica().idVariabile = "10";
    p.Lingue[1].ObjStringhe = {{}, {"DATA_10", "INTERNAL", "", 1, {"", "5", "6"}}};
    p.RegistroImmagini.insert(p.RegistroImmagini.end(), {"STATO_A", "STATO_B"});
    Appunti oggetto, tasto, a;
    TagliaZonaSelezionata(p, 1, 4, c, oggetto);
    TagliaZonaSelezionata(p, 1, 3, c, tasto);
    TagliaZonaSelezionata(p, 1, 2, c, a);
    ASSERT_EQ(Ub(Pg(1).FunzioniGrafiche), 1);
    ASSERT_EQ(Ub(Pg(1).PulsantiGrafici), 0);

    parvela::progetto::PuliziaImmagini(p, t);  // as the save does
    ASSERT_EQ(p.RegistroImmagini, (std::vector<std::string>{"", "TENUTA"}));
    ASSERT_EQ(IncollaZonaTagliata(p, 2, c, a).messaggio, 0);
    ASSERT_EQ(Ub(p.Lingue[1].ObjStringhe), 0);
    ASSERT_EQ(IncollaZonaTagliata(p, 2, c, tasto).messaggio, 0);
    ASSERT_EQ(IncollaZonaTagliata(p, 2, c, oggetto).messaggio, 0);
    ASSERT_EQ(Ub(p.Lingue[1].ObjStringhe), 1);
    const auto& stati = p.Lingue[1].ObjStringhe[1];
    EXPECT_EQ(stati.NomeVar, "DATA_10");
    ASSERT_EQ(stati.Stringhe.size(), 3u);
    EXPECT_EQ(p.RegistroImmagini.at(size_t(std::strtol(stati.Stringhe[1].c_str(), nullptr, 10))), "STATO_A");
    EXPECT_EQ(p.RegistroImmagini.at(size_t(std::strtol(stati.Stringhe[2].c_str(), nullptr, 10))), "STATO_B");
    for (int l = 1; l <= 2; ++l) {
        SCOPED_TRACE(l);
        ASSERT_EQ(Ub(Pg(l, 2).FunzioniGrafiche), 3);
        EXPECT_EQ(parvela::progetto::ImmagineOggetto(p.RegistroImmagini, Ogg(l, 1, 2)), "TAGLIATA");
        ASSERT_EQ(Ub(Pg(l, 2).PulsantiGrafici), 1);
        const auto& k = Pg(l, 2).PulsantiGrafici[1];
        const auto figura = [&](const std::string& n) {
            const long i = std::strtol(n.c_str(), nullptr, 10);
            return i >= 1 && i <= Ub(p.RegistroImmagini) ? p.RegistroImmagini[size_t(i)] : "(" + n + ")";
        };
        EXPECT_EQ(figura(k.Immagine), "TASTO");
        EXPECT_EQ(figura(k.Img_Back), "SFONDO");
    }
    EXPECT_EQ(Ub(p.RegistroImmagini), 6);
    // The object that stayed keeps its picture.
    EXPECT_EQ(parvela::progetto::ImmagineOggetto(p.RegistroImmagini, Ogg(1, 1)), "TENUTA");
}

TEST_F(PageEditor, PastedObjVariablesGetOneStringObjectEach) {
    MettiVar(1, "OBJ", 2);
    MettiVar(2, "BIT_OBJ", 2);
    MettiVar(3, "OBJ", 2);  // its list is missing: nothing is added for it
    auto& pg2 = Pg(1, 2);
    for (int n = 1; n <= 3; ++n) pg2.Celle[size_t(n)].Var.Modifica().valCom = "INTERNAL";
    pg2.Celle[1].Var.Modifica().idVariabile = "10";
    pg2.Celle[2].Var.Modifica().idVariabile = "11";
    pg2.Celle[3].Var.Modifica().idVariabile = "12";
    auto& l1 = p.Lingue[1];
    l1.ObjStringhe.resize(2);
    l1.ObjStringhe[1] = {"DATA_10", "INTERNAL", "", 3, {"", "7", "8"}};
    l1.ObjBitStringhe.resize(2);
    l1.ObjBitStringhe[1].NomeVar = "FLAG_11", l1.ObjBitStringhe[1].Com = "INTERNAL", l1.ObjBitStringhe[1].IndPlc = "0";
    l1.ObjBitStringhe[1].Vero[16] = "5";
    const auto lingua2 = p.Lingue[2].ObjStringhe;

    Appunti a;
    CopiaSelezione(a, {{2, 1}, {2, 2}, {2, 3}});
    ASSERT_EQ(IncollaZonaCopiata(p, 1, c, a).messaggio, 0);
    ASSERT_EQ(Ub(l1.ObjStringhe), 2);
    EXPECT_EQ(l1.ObjStringhe[2].NomeVar, "DATA_10");
    EXPECT_EQ(l1.ObjStringhe[2].Stringhe, l1.ObjStringhe[1].Stringhe);
    EXPECT_EQ(l1.ObjStringhe[2].Inizio, 1);
    ASSERT_EQ(Ub(l1.ObjBitStringhe), 2);
    EXPECT_EQ(l1.ObjBitStringhe[2], l1.ObjBitStringhe[1]);
    EXPECT_EQ(p.Lingue[2].ObjStringhe, lingua2);  // only language 1 holds them

    // A cut paste leaves the string objects alone.
    TagliaZonaSelezionata(p, 1, 1, c, a);
    ASSERT_EQ(IncollaZonaTagliata(p, 1, c, a).messaggio, 0);
    EXPECT_EQ(Ub(l1.ObjStringhe), 2);

    // A whole page pasted from a copy brings its lists along too.
    CopiaPaginaGraph(p, 2, c, a);
    ASSERT_EQ(IncollaPaginaGraph(p, 1, c, a).messaggio, 0);
    EXPECT_EQ(Ub(l1.ObjStringhe), 3);
    EXPECT_EQ(Ub(l1.ObjBitStringhe), 3);
}

// A picture variable pasted on a model without its port takes another port: its pictures go along
// on that port, copied or cut (the cut one into a project that has no list for it), where the list
// kept the old port and the variable showed none.
TEST_F(PageEditor, PicturesOfAPastedVariableFollowItsNewPort) {
    c.porte = {"INTERNAL", "COM_0"};
    c.plc = true;
    p.RegistroImmagini = {"", "immagine A", "immagine B"};
    MettiVar(1, "OBJ", 2);
    MettiVar(2, "BIT_OBJ", 2);
    for (int n = 1; n <= 2; ++n) {
        Pg(1, 2).Celle[size_t(n)].Var.Modifica().valCom = "COM_2";
        Pg(1, 2).Celle[size_t(n)].Var.Modifica().idVariabile = std::to_string(9 + n);
    }
    auto& l1 = p.Lingue[1];
    l1.ObjStringhe = {{}, {"DATA_10", "COM_2", "", 1, {"", "1", "2"}}};
    l1.ObjBitStringhe.resize(2);
    l1.ObjBitStringhe[1].NomeVar = "FLAG_11", l1.ObjBitStringhe[1].Com = "COM_2";
    l1.ObjBitStringhe[1].Vero[1] = "2", l1.ObjBitStringhe[1].Falso[1] = "1";
    auto figure = [&](const std::vector<std::string>& numeri) {
        std::vector<std::string> r;
        for (size_t i = 1; i < numeri.size(); ++i)
            r.push_back(numeri[i].empty() ? std::string() : p.RegistroImmagini[size_t(parvela::comune::Val(numeri[i]))]);
        return r;
    };
    const std::vector<std::string> ab = {"immagine A", "immagine B"};
    auto controlla = [&](int oggetto, const char* strada) {
        SCOPED_TRACE(strada);
        const int v = static_cast<int>(parvela::comune::Val(Ogg(1, oggetto).Map));
        ASSERT_EQ(Pg(1).Celle[size_t(v)].Var->valCom, "INTERNAL");
        if (Pg(1).Celle[size_t(v)].Var->tipoVar == "OBJ") {
            const int s = TrovaIdArrayObj(p, 1, v);
            ASSERT_GT(s, 0);
            EXPECT_EQ(figure(l1.ObjStringhe[size_t(s)].Stringhe), ab);
        } else {
            const int s = TrovaIdArrayBitObj(p, 1, v);
            ASSERT_GT(s, 0);
            EXPECT_EQ(figure({"", l1.ObjBitStringhe[size_t(s)].Falso[1], l1.ObjBitStringhe[size_t(s)].Vero[1]}), ab);
        }
    };

    Appunti a;
    CopiaSelezione(a, {{2, 1}, {2, 2}});
    const EsitoIncolla e = IncollaZonaCopiata(p, 1, c, a);
    ASSERT_EQ(e.messaggio, 0);
    EXPECT_EQ(e.porteCambiate.size(), 2u);
    controlla(1, "copied picture list");
    controlla(2, "copied bit picture list");
    EXPECT_EQ(l1.ObjStringhe[1].Com, "COM_2");  // the source keeps its own

    const auto stringhe = l1.ObjStringhe;
    const auto bitStringhe = l1.ObjBitStringhe;
    for (int volta = 0; volta < 2; ++volta) {
        l1.ObjStringhe = stringhe, l1.ObjBitStringhe = bitStringhe;
        TagliaZonaSelezionata(p, 2, 1, c, a);
        l1.ObjStringhe.resize(1), l1.ObjBitStringhe.resize(1);  // another project, which has no lists
        ASSERT_EQ(IncollaZonaTagliata(p, 1, c, a).messaggio, 0);
        controlla(Ub(Pg(1).FunzioniGrafiche), volta == 0 ? "cut picture list" : "cut bit picture list");
    }
}

TEST_F(PageEditor, PageCutAndPasteCarryThePhysicalKeyMacros) {
    for (int pagina = 1; pagina <= 2; ++pagina) {
        RedimPreserve(Pg(1, pagina).Pulsanti, 2);
        for (int k = 1; k <= 2; ++k) Pg(1, pagina).Pulsanti[size_t(k)].MacroP = "MAC_" + std::to_string(pagina * 10 + k);
    }
    Metti("RECTA", 1, 1, 5, 5);
    Appunti a;
    c.touch = false;
    TagliaPaginaGraph(p, 1, c, a);
    EXPECT_EQ(Pg(1).Pulsanti[1].MacroP, "MAC_NULL");  // reset until the page is pasted
    EXPECT_EQ(Pg(1).Pulsanti[2].MacroP, "MAC_NULL");
    ASSERT_EQ(IncollaPaginaGraph(p, 2, c, a).messaggio, 0);
    EXPECT_EQ(Pg(1, 2).Pulsanti[1].MacroP, "MAC_11");
    EXPECT_EQ(Pg(1, 2).Pulsanti[2].MacroP, "MAC_12");

    // A copied page's macros come back with it; a touch terminal leaves the key records alone.
    CopiaPaginaGraph(p, 2, c, a);
    ASSERT_EQ(IncollaPaginaGraph(p, 1, c, a).messaggio, 0);
    EXPECT_EQ(Pg(1).Pulsanti[1].MacroP, "MAC_11");
    c.touch = true;
    Pg(1).Pulsanti[1].MacroP = "MAC_X";
    Appunti t;
    CopiaPaginaGraph(p, 2, c, t);
    EXPECT_TRUE(t.MacroTasti.empty());
    ASSERT_EQ(IncollaPaginaGraph(p, 1, c, t).messaggio, 0);
    EXPECT_EQ(Pg(1).Pulsanti[1].MacroP, "MAC_X");
}

TEST_F(PageEditor, VariableObjectFollowsItsVariableAfterTheEditor) {
    const int n = MettiVar(1, "INT");
    auto& v = Pg(1).Celle[1].Var.Modifica();
    v.cifreVar = 3;
    v.puntoVar = 1;
    Ogg(1, n).Attr3 = "D21";
    AggiornaOggettoVariabile(p, 1, n, c);
    EXPECT_EQ(Ogg(1, n).Car, "+VVV.V");
    for (int l = 1; l <= 2; ++l) {
        SCOPED_TRACE(l);
        EXPECT_EQ(Ogg(l, n).Car, "+VVV.V");
        EXPECT_EQ(Ogg(l, n).Attr, "72");  // six cells twice as wide
        EXPECT_EQ(Ogg(l, n).Attr2, "8");
    }
    // A graph keeps its size and drops the sign; a picture variable keeps its size.
    for (const char* tipo : {"GRAPH", "OBJ"}) {
        SCOPED_TRACE(tipo);
        v.tipoVar = tipo;
        Ogg(1, n).Attr = "50", Ogg(1, n).Attr2 = "40";
        AggiornaOggettoVariabile(p, 1, n, c);
        EXPECT_EQ(Ogg(1, n).Car, "VVV.V");
        EXPECT_EQ(Ogg(1, n).Attr + "x" + Ogg(1, n).Attr2, "50x40");
    }
}

TEST(Palette, ToolsOfferedByTheTerminal) {
    const TerminalePalette semplice{"Model=QO_670", false, false, false};
    for (int s = 1; s <= 24; ++s) {
        SCOPED_TRACE(s);
        const bool atteso = s != 4 && s != 7 && s < 20;  // never the pen and the polygon
        EXPECT_EQ(StrumentoOfferto(s, semplice), atteso);
    }
    EXPECT_FALSE(StrumentoOfferto(0, semplice));
    struct Caso {
        TerminalePalette t;
        std::vector<int> offerti;  // among 20..24
    };
    const Caso casi[] = {
        {{"Model=QO_735", true, true, false}, {20, 22, 23, 24}},
        {{"model=dux", false, false, false}, {21, 22}},
        {{"Model=HOR_610", false, false, true}, {22, 24}},
        {{"Model=QO_686C", true, false, false}, {20, 21, 22}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.t.rigaModello);
        std::vector<int> offerti;
        for (int s = 20; s <= 24; ++s)
            if (StrumentoOfferto(s, k.t)) offerti.push_back(s);
        EXPECT_EQ(offerti, k.offerti);
    }
}
