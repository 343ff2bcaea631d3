// The one canvas interaction of the graphic editors, driven without a window: what the page and the
// alarm rules make of the same presses, moves, releases and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphic/EditorAllarme.h"
#include "graphic/InterazioneGrafica.h"
#include "graphic/SessioneGrafica.h"
#include "project/DocumentoProgetto.h"

namespace parvela::grafico {

namespace {

using progetto::FunzioneGrafica;
using progetto::Ub;

// A host that records what it was asked and creates nothing.
struct Ospite : OspiteInterazione {
    // Tests write this context directly, and the interaction gets it through Contesto().
    ContestoEditor c;
    int attivazioni = 0, contorni = 0, ridisegni = 0;
    // Deletions are kept apart by whether the user is to be asked first: chiesti with the
    // question, eliminati without.
    std::vector<int> eliminati, chiesti;
    std::vector<Sfoglio> sfogli;
    // Each entry is a pen point and whether it inks (true) or rubs out (false).
    std::vector<std::pair<PuntoTela, bool>> penna;
    struct Creazione {
        int strumento;
        PuntoTela da, a;
    };
    std::vector<Creazione> creazioni;
    std::vector<int> banda;
    int variabili = 0;

    ContestoEditor Contesto() const override { return c; }
    int PaginaCorrente() const override { return 1; }
    void Attiva() override { ++attivazioni; }
    void Ridisegna() override { ++ridisegni; }
    void Aggiorna() override {}
    void ContornoXor(const CRect&) override { ++contorni; }
    void Penna(double x, double y, bool inchiostro) override { penna.push_back({{x, y}, inchiostro}); }
    void Selezionato(int) override {}
    void BandaScelta(const std::vector<int>& o) override { banda = o; }
    void Elimina(int indice, bool chiedi) override { (chiedi ? chiesti : eliminati).push_back(indice); }
    // Only the tool and the two end points are kept, not the finished shape; tests that need the
    // shape pass them to BandaCreazione. The 0 returned stands for no new object, as objects count
    // from 1.
    int Crea(int strumento, PuntoTela da, PuntoTela a) override {
        creazioni.push_back({strumento, da, a});
        return 0;
    }
    int Rifiuto(int) override { return 0; }
    void Messaggio(int) override {}
    void Sfoglia(Sfoglio verso) override { sfogli.push_back(verso); }
    void ApriVariabileSelezionata() override { ++variabili; }
};

// One language, one page and one alarm on a 240 x 128 monochrome display of 6 x 8 cells; each holds
// a filled rectangle at (40, 40), 40 x 20. The alarm area is (10, 12)-(230, 116).
class CanvasInteraction : public ::testing::Test {
protected:
    grafico::SessioneGrafica sessione;  // the windows' shared state
    // The model has to be declared before the document built on it, since members are initialised
    // in this order. Both share the same data: a drag made through doc is read back from p.
    progetto::ModelloProgetto p;
    progetto::DocumentoProgetto doc{p};
    Ospite ospite;

    void SetUp() override {
        sessione.Reset();
        // Languages, pages and objects are all used from index 1, so two slots are needed for one
        // language.
        p.Lingue.resize(2);
        auto& l = p.Lingue[1];
        progetto::RedimPreserve(l.Pagine, 1);
        progetto::RedimPreserve(l.PagineAllarmi, 1);
        // Page and alarm get the same rectangle, so one test body can run on both and any
        // difference comes from the rules.
        for (auto* pg : {&l.Pagine[1], &l.PagineAllarmi[1]}) {
            progetto::RedimPreserve(pg->FunzioniGrafiche, 1);
            auto& f = pg->FunzioniGrafiche[1];
            f.Tipo = "RECTA", f.Modo = "DRAW_FILL", f.X = "40", f.Y = "40", f.Attr = "40", f.Attr2 = "20";
        }
        // The display is given by its last pixel, (239, 127), and its 40 columns by 16 rows: 240 /
        // 40 = 6 and 128 / 16 = 8, the cell sizes set below.
        ospite.c.display = {239, 127, 40, 16, false};
        ospite.c.PixelPerColonna = 6;
        ospite.c.PixelPerRiga = 8;
    }
    void TearDown() override { sessione.Reset(); }

    // The context each editor's view gives.
    void Allarme(RegoleInterazione& r) {
        // Switching to the alarm editor takes both halves: the rules in r, and the page list and
        // drawing area in the host's context. The context stays switched until the host is reset
        // or a new fixture is made.
        r = RegoleAllarme();
        ospite.c.pagine = kPagineAllarmi;
        ospite.c.area = DimensionaFinestraDisponibile("Model=QO_670", 240, 128, 6, 8, 1).area;
    }
    // Tests call this after building the interaction and expect the next press to use the new
    // tool, so the interaction must refer to the session's tools, not to a copy of them.
    void Strumento(int t) { sessione.strumenti.StrumentoGrafico = t; }
    const FunzioneGrafica& Ogg(bool allarme) {
        return (allarme ? p.Lingue[1].PagineAllarmi : p.Lingue[1].Pagine)[1].FunzioniGrafiche[1];
    }
};

TEST_F(CanvasInteraction, WhatStartsABandByEditorToolAndButton) {
    struct Caso {
        const char* nome;
        bool allarme;
        int strumento;
        unsigned bottone;
        double x, y;
        bool banda;     // a band (or the line) starts
        bool allinea;   // its press point is on the cell grid
    };
    // The points are chosen to tell snapping from not snapping. (41, 43) is off the 6 x 8 grid and
    // snaps to (42, 40); (13, 13) is off it in both directions, so a tool that keeps the press as
    // it is must report exactly that.
    const Caso casi[] = {
        {"page text snaps", false, Strumento::Testo, Bottone::Sinistro, 41, 43, true, true},
        {"page frame snaps", false, Strumento::Cornice, Bottone::Sinistro, 41, 43, true, true},
        {"page rectangle as pressed", false, Strumento::Rettangolo, Bottone::Sinistro, 13, 13, true, false},
        {"page line as pressed", false, Strumento::Linea, Bottone::Sinistro, 13, 13, true, false},
        {"page right button draws nothing", false, Strumento::Rettangolo, Bottone::Destro, 13, 13, false, false},
        {"page middle button draws nothing", false, Strumento::Testo, Bottone::Centrale, 13, 13, false, false},
        {"page zoom tool draws nothing", false, Strumento::Zoom, Bottone::Sinistro, 13, 13, false, false},
        {"page gauge snaps", false, Strumento::Tachimetro, Bottone::Sinistro, 41, 43, true, true},
        {"alarm text snaps", true, Strumento::Testo, Bottone::Sinistro, 41, 43, true, true},
        {"alarm frame snaps as on pages", true, Strumento::Cornice, Bottone::Sinistro, 41, 43, true, true},
        {"alarm image snaps", true, Strumento::Immagine, Bottone::Sinistro, 41, 43, true, true},
        {"alarm right button draws", true, Strumento::Rettangolo, Bottone::Destro, 13, 13, true, false},
        {"alarm middle button draws", true, Strumento::Linea, Bottone::Centrale, 13, 13, true, false},
        {"alarm offers no gauge", true, Strumento::Tachimetro, Bottone::Sinistro, 13, 13, false, false},
        {"alarm press outside the area", true, Strumento::Rettangolo, Bottone::Sinistro, 5, 5, false, false},
        {"alarm press on the area's edge", true, Strumento::Rettangolo, Bottone::Sinistro, 10, 12, true, false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        RegoleInterazione r = RegolePagina();
        // A fresh host drops the creations and the alarm area of the case before, which is why
        // display and cell sizes are set again before the alarm context is added.
        ospite = Ospite{};
        ospite.c.display = {239, 127, 40, 16, false};
        ospite.c.PixelPerColonna = 6, ospite.c.PixelPerRiga = 8;
        if (k.allarme) Allarme(r);
        InterazioneGrafica i(r, doc, ospite, sessione.strumenti);
        Strumento(k.strumento);
        i.Premi(k.bottone, k.x, k.y);
        // StrumentoBanda holds the tool of the band under way and is 0 when there is none.
        EXPECT_EQ(i.StrumentoBanda() != 0, k.banda);
        if (!k.banda) continue;
        const PuntoTela da = i.Inizio();
        if (k.allinea) {
            EXPECT_EQ(int(da.x) % 6, 0);
            EXPECT_EQ(int(da.y) % 8, 0);
        } else {
            EXPECT_EQ(da, (PuntoTela{k.x, k.y}));
        }
        // The release is well away from the press, so this is a drag and not a click, and it must
        // lead to exactly one creation with the tool that started the band.
        i.Rilascia(k.bottone, k.x + 30, k.y + 30);
        ASSERT_EQ(ospite.creazioni.size(), 1u);
        EXPECT_EQ(ospite.creazioni[0].strumento, k.strumento);
        EXPECT_EQ(i.StrumentoBanda(), 0);
    }
    // A press outside the alarm area does not even make the editor active.
    RegoleInterazione r;
    Allarme(r);
    // The host still carries the count from the last case of the table.
    ospite.attivazioni = 0;
    InterazioneGrafica fuori(r, doc, ospite, sessione.strumenti);
    fuori.Premi(Bottone::Sinistro, 300, 5);
    EXPECT_EQ(ospite.attivazioni, 0);
}

TEST_F(CanvasInteraction, DragFollowsTheLeftButtonAloneAndAlarmDragsStayInTheArea) {
    // The page pass has to come first: the host is shared by both passes, and Allarme leaves its
    // context set for alarms.
    for (bool allarme : {false, true}) {
        SCOPED_TRACE(allarme ? "alarm" : "page");
        RegoleInterazione r = RegolePagina();
        if (allarme) Allarme(r);
        InterazioneGrafica i(r, doc, ospite, sessione.strumenti);
        Strumento(Strumento::Seleziona);
        // (50, 50) lies inside the rectangle, which spans (40, 40) to (80, 60), so the press
        // selects and starts dragging it.
        i.Premi(Bottone::Sinistro, 50, 50);
        ASSERT_EQ(i.Selezionato(), 1);
        ASSERT_TRUE(i.Trascinando());
        // A second button held with the left one: the outline stands still.
        i.Muovi(Bottone::Sinistro | Bottone::Destro, 60, 60);
        EXPECT_EQ(i.Trascina().r.Left, 40);
        // The outline moves by the pointer's distance from the press: 10 right and 5 down, so Left
        // goes from 40 to 50.
        i.Muovi(Bottone::Sinistro, 60, 55);
        EXPECT_EQ(i.Trascina().r.Left, 50);
        // Unlimited, this would put the left side at 40 - 150 = -110. It stops at 0 on a page and
        // at 10, the area's left edge, on an alarm, while Y keeps its free value of 40 + 5 = 45.
        i.Muovi(Bottone::Sinistro, -100, 55);
        i.Rilascia(Bottone::Sinistro, -100, 55);
        EXPECT_FALSE(i.Trascinando());
        EXPECT_EQ(Ogg(allarme).X, allarme ? "10" : "0");
        EXPECT_EQ(Ogg(allarme).Y, "45");
        EXPECT_TRUE(doc.Modificato());
        EXPECT_EQ(i.Selezionato(), 1);
    }
}

TEST_F(CanvasInteraction, BandSelectionMarksOnPagesAndSelectsTheLastOnAlarms) {
    for (bool allarme : {false, true}) {
        SCOPED_TRACE(allarme ? "alarm" : "page");
        RegoleInterazione r = RegolePagina();
        if (allarme) Allarme(r);
        InterazioneGrafica i(r, doc, ospite, sessione.strumenti);
        Strumento(Strumento::Seleziona);
        // The right button on an empty spot starts a selection band instead of a drag. From (30,
        // 30) to (100, 100) it takes in the whole rectangle.
        i.Premi(Bottone::Destro, 30, 30);
        EXPECT_TRUE(i.BandaSelezione());
        i.Muovi(Bottone::Destro, 100, 100);
        i.Rilascia(Bottone::Destro, 100, 100);
        EXPECT_EQ(ospite.banda, std::vector<int>{1});
        EXPECT_EQ(i.Marcati(), std::vector<int>{1});
        // Both editors mark the object and tell the host, but a page ends with no single
        // selection, -1, while an alarm also selects the last object in the band.
        EXPECT_EQ(i.Selezionato(), allarme ? 1 : -1);
        EXPECT_TRUE(ospite.creazioni.empty());
    }
}

TEST_F(CanvasInteraction, PenPaintsWithoutStoringAndTheAlarmRightButtonRubsOut) {
    for (bool allarme : {false, true}) {
        SCOPED_TRACE(allarme ? "alarm" : "page");
        RegoleInterazione r = RegolePagina();
        // The host is shared by both passes, so the pen points of the page pass must go before the
        // alarm pass records its own.
        ospite.penna.clear();
        if (allarme) Allarme(r);
        InterazioneGrafica i(r, doc, ospite, sessione.strumenti);
        Strumento(Strumento::Penna);
        i.Premi(Bottone::Sinistro, 20, 20);
        i.Muovi(Bottone::Destro, 21, 20);
        i.Premi(Bottone::Destro, 22, 20);
        // Moving with the right button held rubs out in both editors. Only the press differs: a
        // page ignores a right press, so the point at (22, 20) is missing there.
        const std::vector<std::pair<PuntoTela, bool>> atteso =
            allarme ? std::vector<std::pair<PuntoTela, bool>>{{{20, 20}, true}, {{21, 20}, false}, {{22, 20}, false}}
                    : std::vector<std::pair<PuntoTela, bool>>{{{20, 20}, true}, {{21, 20}, false}};
        EXPECT_EQ(ospite.penna, atteso);
        EXPECT_FALSE(doc.Modificato());
    }
}

TEST_F(CanvasInteraction, KeysCallTheirEditorsRoutinesAndMarkNothingThemselves) {
    for (bool allarme : {false, true}) {
        SCOPED_TRACE(allarme ? "alarm" : "page");
        RegoleInterazione r = RegolePagina();
        // Starting from an empty host keeps the key calls of the two passes apart.
        ospite = Ospite{};
        if (allarme) Allarme(r);
        InterazioneGrafica i(r, doc, ospite, sessione.strumenti);
        // The delete key acts on the selected object, so one has to be selected before the keys
        // are sent.
        i.ImpostaSelezionato(1);
        for (TastoGrafico t : {TastoGrafico::PaginaSu, TastoGrafico::PaginaGiu, TastoGrafico::Fine, TastoGrafico::Inizio,
                               TastoGrafico::Invio, TastoGrafico::Altro, TastoGrafico::Canc})
            i.Tasto(t);
        // The first four keys, in order, must give these four steps; note that PaginaSu goes
        // forward and PaginaGiu back.
        EXPECT_EQ(ospite.sfogli, (std::vector<Sfoglio>{Sfoglio::Avanti, Sfoglio::Indietro, Sfoglio::Ultima, Sfoglio::Prima}));
        EXPECT_EQ(ospite.variabili, allarme ? 0 : 1);
        // Deleting is only requested from the host, with the question. This host removes nothing,
        // so the document stays unmodified.
        EXPECT_EQ(ospite.chiesti, std::vector<int>{1});
        EXPECT_FALSE(doc.Modificato());
    }
}

// The page editor's per-tool shapes on the 6 x 8 cells of the fixture's monochrome display: the band
// handed to the creation, from a press, a move and the release where the move ended.
TEST_F(CanvasInteraction, PageCreationShapesByTool) {
    struct Caso {
        const char* nome;
        int strumento;
        int larghezzaTesto, altezzaTesto;  // the palette's text size
        PuntoTela premi, rilascia;
        Banda attesa;  // left, top, width, height
    };
    // The far end snaps differently by tool. Text goes on to the next column, so a release at 100
    // ends at 102, 60 wide from 42, and one at 20 gives 24. A touch key falls back to the cell
    // before: (80, 70) ends at (78, 64), which makes 36 x 24.
    const Caso casi[] = {
        // The press snaps to (42, 40); a click is one text line high and one cell wide, to the left.
        {"text click", Strumento::Testo, 1, 1, {41, 43}, {41, 43}, {36, 40, 6, 8}},
        {"text drag keeps one line whatever the height", Strumento::Testo, 1, 1, {41, 43}, {100, 90}, {42, 40, 60, 8}},
        {"text drag upwards to the left", Strumento::Testo, 1, 1, {41, 43}, {20, 5}, {24, 40, 18, 8}},
        {"double text size click: a double cell on the pointer's side", Strumento::Testo, 2, 2, {41, 43}, {45, 43}, {42, 40, 12, 16}},
        {"variable click", Strumento::Variabile, 1, 1, {41, 43}, {41, 43}, {36, 40, 6, 8}},
        {"touch key click: one display cell", Strumento::Pulsante, 1, 1, {41, 43}, {41, 43}, {36, 32, 6, 8}},
        {"touch key drag", Strumento::Pulsante, 1, 1, {41, 43}, {80, 70}, {42, 40, 36, 24}},
        {"circle centred on the press", Strumento::Cerchio, 1, 1, {100, 60}, {103, 64}, {95, 55, 10, 10}},
        {"filled circle moved inside at the top left", Strumento::CerchioPieno, 1, 1, {3, 4}, {13, 4}, {0, 0, 20, 20}},
        {"circle cut at the right edge", Strumento::Cerchio, 1, 1, {235, 60}, {245, 60}, {225, 50, 14, 20}},
        {"rectangle from corner to corner", Strumento::Rettangolo, 1, 1, {30, 20}, {10, 40}, {10, 20, 20, 20}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        ospite.creazioni.clear();
        ospite.c.fattoreLarghezza = k.larghezzaTesto, ospite.c.fattoreAltezza = k.altezzaTesto;
        const RegoleInterazione r = RegolePagina();
        InterazioneGrafica i(r, doc, ospite, sessione.strumenti);
        Strumento(k.strumento);
        i.Premi(Bottone::Sinistro, k.premi.x, k.premi.y);
        // A click goes straight from press to release, so the shape for an empty drag is tested
        // without any move in between.
        if (!(k.rilascia == k.premi)) {
            i.Muovi(Bottone::Sinistro, k.rilascia.x, k.rilascia.y);
            // The band shown while moving is the one created.
            const Banda mossa = BandaCreazione(r, k.strumento, i.Inizio(), i.Fine(), ospite.c, sessione.strumenti);
            EXPECT_EQ(mossa.left, k.attesa.left);
            EXPECT_EQ(mossa.width, k.attesa.width);
        }
        i.Rilascia(Bottone::Sinistro, k.rilascia.x, k.rilascia.y);
        ASSERT_EQ(ospite.creazioni.size(), 1u);
        const auto& cr = ospite.creazioni[0];
        // The recorded points are turned into the shape with the same rules and context the
        // interaction used.
        const Banda b = BandaCreazione(r, cr.strumento, cr.da, cr.a, ospite.c, sessione.strumenti);
        // For circles the drag length is the radius: (3, 4) away gives 5, so the band is 10 x 10
        // from (95, 55). At the top left the circle is moved inside whole, from (-7, -6) to (0,
        // 0). At the right it is cut instead: from 225 to the last pixel 239 leaves a width of 14,
        // with the height still 20.
        EXPECT_EQ(b.left, k.attesa.left);
        EXPECT_EQ(b.top, k.attesa.top);
        EXPECT_EQ(b.width, k.attesa.width);
        EXPECT_EQ(b.height, k.attesa.height);
    }
}

TEST(CreationShape, CircleAtZoomCoversTheCentrePixelAndStaysOnTheDisplay) {
    ContestoEditor c;
    c.zoom = 2;
    c.display = {239, 127, 40, 16, false};
    // r = floor(5.83) = 5; the width covers the zoomed pixel: 2r + zoom - 1.
    Banda b = BandaCerchio({100, 60}, {105, 63}, c);
    EXPECT_EQ(b.left, 95);
    EXPECT_EQ(b.top, 55);
    EXPECT_EQ(b.width, 11);
    EXPECT_EQ(b.height, 11);
    // A centre past the display's last pixel leaves nothing.
    b = BandaCerchio({500, 60}, {510, 60}, c);
    // Here the centre, x = 500, lies beyond the last pixel, 239.
    EXPECT_EQ(b.width, 0);
}

TEST(ToolPointer, ShippedPictureByTool) {
    EXPECT_EQ(ChiaveCursoreStrumento(Strumento::Seleziona), "");
    EXPECT_EQ(ChiaveCursoreStrumento(Strumento::Penna), "");
    EXPECT_EQ(ChiaveCursoreStrumento(Strumento::Poligono), "");
    EXPECT_EQ(ChiaveCursoreStrumento(Strumento::Rettangolo), "Rettangolo Vuoto");
    EXPECT_EQ(ChiaveCursoreStrumento(Strumento::ArrotondatoPieno), "Round Ret Pieno");
    EXPECT_EQ(ChiaveCursoreStrumento(Strumento::Pulsante), "Pulsante");
    EXPECT_EQ(ChiaveCursoreStrumento(Strumento::Tachimetro2), "Tachi_2");
    // Numbers outside the tools, such as 0 and 25, give the empty key just as tools without a
    // picture do.
    EXPECT_EQ(ChiaveCursoreStrumento(0), "");
    EXPECT_EQ(ChiaveCursoreStrumento(25), "");
}

TEST(CreationBand, BandsCoverBothCornersPixels) {
    StrumentiGrafici s;
    ContestoEditor z2;
    z2.zoom = 2;
    z2.display = {239, 127, 40, 16, false};
    s.ColoreAttivo = s.ColoreInchiostro = 5;
    // The corners are put in order first, then zoom - 1 is added to each side: from 10 to 30 is
    // 20, plus 1 at zoom 2, makes 21. At zoom 1 the same drag gives 20, as in the table of page
    // shapes.
    const Banda pagina = BandaCreazione(RegolePagina(), Strumento::RettangoloPieno, {30, 20}, {10, 40}, z2, s);
    EXPECT_EQ(pagina.left, 10);
    EXPECT_EQ(pagina.top, 20);
    EXPECT_EQ(pagina.width, 21);
    EXPECT_EQ(pagina.height, 21);
    EXPECT_TRUE(pagina.pieno);
    const Banda allarme = BandaCreazione(RegoleAllarme(), Strumento::Rettangolo, {30, 20}, {10, 40}, z2, s);
    EXPECT_EQ(allarme.width, 21);
    EXPECT_EQ(allarme.height, 21);
    EXPECT_FALSE(allarme.pieno);
    // With both corners on one point only the zoom - 1 part is left, so the band is 1 x 1 and not
    // empty.
    const Banda punto = BandaCreazione(RegoleAllarme(), Strumento::Rettangolo, {30, 20}, {30, 20}, z2, s);
    EXPECT_EQ(punto.width, 1);
    EXPECT_EQ(punto.height, 1);
}

}  // namespace

}  // namespace parvela::grafico
