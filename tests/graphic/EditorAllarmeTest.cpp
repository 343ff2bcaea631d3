// The graphic alarm editor's logic: the alarm window area, confined creation and drag, moves between
// alarms, deletion, band selection and the clipboards, over alarm pages in every language.
#include <gtest/gtest.h>

#include "common/Testo.h"
#include "graphic/EditorAllarme.h"

using namespace parvela::grafico;
using parvela::progetto::FunzioneGrafica;
using parvela::progetto::ModelloProgetto;
using parvela::progetto::Pagina;
using parvela::progetto::RedimPreserve;
using parvela::progetto::Ub;

namespace {

// Three languages, three alarms and one display page, on a 240 x 128 monochrome display (6 x 8 cells).
class EditorAllarme : public ::testing::Test {
protected:
    ModelloProgetto p;
    ContestoEditor c;

    void SetUp() override {
        p.Lingue.resize(4);
        for (auto& l : p.Lingue) {
            RedimPreserve(l.PagineAllarmi, 3);
            RedimPreserve(l.Pagine, 1);
        }
        c.display = {239, 127, 40, 16, false};
        c.PixelPerColonna = 6;
        c.PixelPerRiga = 8;
        Zoom(1);
    }
    void Zoom(int z) {
        c.zoom = z;
        c.area = DimensionaFinestraDisponibile("Model=XX_1", 240, 128, 6, 8, z).area;
    }

    Pagina& Al(int l, int a = 1) { return p.Lingue[static_cast<size_t>(l)].PagineAllarmi[static_cast<size_t>(a)]; }
    FunzioneGrafica& Ogg(int l, int i, int a = 1) { return Al(l, a).FunzioniGrafiche[static_cast<size_t>(i)]; }
    int Conta(int l, int a = 1) { return Ub(Al(l, a).FunzioniGrafiche); }
    int Metti(const std::string& tipo, int x, int y, int w, int h, int a = 1, const std::string& modo = "DRAW_FILL") {
        const int n = Conta(1, a) + 1;
        for (int l = 1; l <= 3; ++l) RedimPreserve(Al(l, a).FunzioniGrafiche, n);
        FunzioneGrafica& f = Ogg(1, n, a);
        f.Tipo = tipo, f.X = std::to_string(x), f.Y = std::to_string(y);
        f.Attr = std::to_string(w), f.Attr2 = std::to_string(h), f.Modo = modo;
        for (int l = 1; l <= 3; ++l) Ogg(l, n, a).Car = tipo + std::to_string(l);
        return n;
    }
    static DialoghiCreazione Testo(const std::string& t) {
        DialoghiCreazione d;
        d.Testo = [t](DatiInput& dati) { dati.testoRisultato = t; };
        return d;
    }
};

}  // namespace

TEST(AlarmGeometry, WindowAndAreaByModel) {
    struct Caso {
        const char* modello;
        int zoom;
        int X, Y, w, h, L, T, R, B;
    } casi[] = {
        {"XX_1", 1, 6, 8, 228, 112, 10, 12, 230, 116},      // a model no row names
        {"Model=XX_1", 2, 12, 16, 456, 224, 20, 24, 460, 232},
        {"QO_735", 2, 24, 32, 432, 192, 24, 32, 454, 222},  // two canvas pixels inside the window
        {"HOV_58", 1, 12, 8, 218, 112, 12, 16, 228, 120},
        {"HOV_58", 2, 24, 16, 436, 224, 24, 32, 468, 240},
        {"BRE_620", 1, 6, 16, 228, 32, 12, 24, 228, 40},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(std::string(k.modello) + " zoom " + std::to_string(k.zoom));
        const GeometriaAllarme g = DimensionaFinestraDisponibile(k.modello, 240, 128, 6, 8, k.zoom);
        EXPECT_EQ(std::vector<int>({g.X, g.Y, g.larghezza, g.altezza, g.area.Left, g.area.Top, g.area.Right, g.area.Bottom}),
                  std::vector<int>({k.X, k.Y, k.w, k.h, k.L, k.T, k.R, k.B}));
    }
    EXPECT_EQ(CellaPixel(240, 40), 6);
    EXPECT_EQ(CellaPixel(250, 100), 2);  // 2.5 to the even number
    EXPECT_EQ(StileCorniceAllarme("Model=BRE_610D"), 6);
    EXPECT_EQ(StileCorniceAllarme("Model=BRE_610"), 4);
}

TEST(AlarmGeometry, CounterMarker) {
    const MarcatoreAllarme colore = MarcatoreContatore("HOV_610", true, 6, 8, 1);
    EXPECT_EQ(colore.testo, "Alr:***/*** ");
    EXPECT_EQ(colore.dy, 2);
    EXPECT_TRUE(colore.scatolaForeScritta);
    EXPECT_EQ(colore.bw, 72);
    const MarcatoreAllarme mono = MarcatoreContatore("HOV_610", false, 6, 8, 1);
    EXPECT_EQ(mono.testo, "All:***/***");
    EXPECT_EQ(mono.bw, 78);
    EXPECT_EQ(mono.bh, 16);
    const MarcatoreAllarme dux = MarcatoreContatore("DUX", true, 6, 8, 2);
    EXPECT_FALSE(dux.scatola);
    EXPECT_EQ(dux.x, 24);
    EXPECT_EQ(dux.y, 0);  // above the window
}

TEST(AlarmGeometry, MovesNeverWrap) {
    EXPECT_EQ(AllarmeDopo(3, 3, MossaAllarme::Avanti), 3);
    EXPECT_EQ(AllarmeDopo(2, 3, MossaAllarme::Avanti), 3);
    EXPECT_EQ(AllarmeDopo(1, 3, MossaAllarme::Indietro), 1);
    EXPECT_EQ(AllarmeDopo(2, 3, MossaAllarme::Prima), 1);
    EXPECT_EQ(AllarmeDopo(1, 3, MossaAllarme::Ultima), 3);
    EXPECT_EQ(AllarmeDopo(1, 1, MossaAllarme::Avanti), 1);
}

using AlarmEditor = EditorAllarme;

TEST_F(AlarmEditor, CreationStaysInsideTheArea) {
    // A rectangle band reaching past the area is cut at its edges; display pages are not touched.
    Banda b{0, 0, 300, 50, false, 0, 0};
    const int n = CreaOggettoAllarme(p, 1, Strumento::Rettangolo, b, c, {});
    ASSERT_EQ(n, 1);
    EXPECT_EQ(Ogg(1, 1).Tipo, "RECTA");
    EXPECT_EQ(Ogg(1, 1).X, "10");
    EXPECT_EQ(Ogg(1, 1).Y, "12");
    EXPECT_EQ(Ogg(1, 1).Attr, "221");  // up to the right edge 230, included
    EXPECT_EQ(Conta(2), 1);
    EXPECT_EQ(Conta(3), 1);
    EXPECT_EQ(Ub(p.Lingue[1].Pagine[1].FunzioniGrafiche), 0);

    // Tools a graphic alarm does not have create nothing.
    EXPECT_EQ(CreaOggettoAllarme(p, 1, Strumento::Variabile, b, c, {}), 0);
    EXPECT_EQ(CreaOggettoAllarme(p, 1, Strumento::Pulsante, b, c, {}), 0);
    EXPECT_EQ(Conta(1), 1);

    // A filled circle at zoom 2: 21 x 30 band, diameter 10.5.
    Zoom(2);
    Banda cerchio{40, 40, 21, 30, true, 0, 0};
    const int k = CreaOggettoAllarme(p, 1, Strumento::CerchioPieno, cerchio, c, {});
    EXPECT_EQ(Ogg(1, k).Tipo, "CIRCLE");
    EXPECT_EQ(Ogg(1, k).Modo, "DRAW_FILL");
    EXPECT_DOUBLE_EQ(parvela::comune::Val(Ogg(1, k).Attr), 10.5);
    EXPECT_EQ(Ogg(1, k).Attr2, "255");
}

TEST_F(AlarmEditor, TextIsFittedToTheArea) {
    // Near the right edge the text is shortened; where nothing fits it is refused.
    Banda b{200, 20, 12, 8, false, 0, 0};
    const int n = CreaOggettoAllarme(p, 1, Strumento::Testo, b, c, Testo("ABCDEFGH"));
    ASSERT_EQ(n, 1);
    for (int l = 1; l <= 3; ++l) EXPECT_EQ(Ogg(l, n).Car, "ABCDE") << l;  // 200 + 5 x 6 - 1 = 229
    EXPECT_EQ(Ogg(1, n).Tipo, "TEXT");
    Banda fuori{230, 20, 6, 8, false, 0, 0};
    EXPECT_EQ(CreaOggettoAllarme(p, 1, Strumento::Testo, fuori, c, Testo("A")), 0);
    EXPECT_EQ(Conta(1), 1);
    // A cancelled dialog leaves the alarm as it was.
    EXPECT_EQ(CreaOggettoAllarme(p, 1, Strumento::Testo, b, c, Testo("")), 0);
    EXPECT_EQ(Conta(2), 1);

    // A double-height text started on the area's last row moves up, one cell row at a time.
    DialoghiCreazione alto = Testo("X");
    alto.Testo = [](DatiInput& dati) { dati.testoRisultato = "X", dati.dimensione = "D12"; };
    Banda basso{20, 112, 6, 4, false, 0, 0};
    const int h = CreaOggettoAllarme(p, 1, Strumento::Testo, basso, c, alto);
    ASSERT_GT(h, 0);
    EXPECT_EQ(Ogg(1, h).Attr2, "16");
    EXPECT_LE(parvela::comune::Val(Ogg(1, h).Y) + 16 - 1, 116);
    EXPECT_EQ(Ogg(3, h).Y, Ogg(1, h).Y);
}

TEST_F(AlarmEditor, LineAndDragAreConfined) {
    const int n = CreaLineaAllarme(p, 1, 0, 0, 400, 300, true, c);
    EXPECT_EQ(std::vector<std::string>({Ogg(1, n).X, Ogg(1, n).Y, Ogg(1, n).Attr, Ogg(1, n).Attr2}),
              std::vector<std::string>({"10", "12", "230", "116"}));

    // A rectangle dragged far left and up stops at the area's top-left corner.
    const int r = Metti("RECTA", 50, 50, 20, 10);
    bool crescente = false;
    CRect rc;
    ASSERT_EQ(TrovaOggettoAllarme(p, 1, 55, 55, 1, crescente, rc), r);
    Trascinamento t;
    t.IniziaSposta(Al(1), r, rc, 55, 55, c);
    t.Muovi(-100, -100);
    TerminaTrascinamentoAllarme(t, p, 1);
    EXPECT_EQ(Ogg(1, r).X, "10");
    EXPECT_EQ(Ogg(1, r).Y, "12");
    rc.Carica(Ogg(1, r), 1);
    t.IniziaSposta(Al(1), r, rc, 15, 17, c);
    t.Muovi(1000, 1000);
    TerminaTrascinamentoAllarme(t, p, 1);
    EXPECT_LE(parvela::comune::Val(Ogg(1, r).X) + 20, 231);
    EXPECT_LE(parvela::comune::Val(Ogg(1, r).Y) + 10, 117);

    // Handles: no resize for TEXT and IMAGE, only right and bottom ones for WINKEYGRID.
    FunzioneGrafica f;
    f.Tipo = "TEXT";
    EXPECT_FALSE(ManigliaRidimensionaAllarme(f, 4));
    f.Tipo = "WINKEYGRID";
    EXPECT_TRUE(ManigliaRidimensionaAllarme(f, 4));
    EXPECT_FALSE(ManigliaRidimensionaAllarme(f, 0));
    f.Tipo = "VAR";
    EXPECT_FALSE(ManigliaRidimensionaAllarme(f, 4));
}

// A gauge moved on an alarm page keeps its radius; the same move on a display page derives it from the box.
TEST_F(AlarmEditor, GaugeRadiusFollowsTheBoxOnDisplayPagesOnly) {
    for (bool allarme : {true, false}) {
        SCOPED_TRACE(allarme);
        Pagina& pg = allarme ? Al(1) : p.Lingue[1].Pagine[1];
        RedimPreserve(pg.Celle, 1);
        auto& v = pg.Celle[1].Var.Modifica();
        v.tipoVar = "TACHI";
        v.Num_Ref = 7;
        RedimPreserve(pg.FunzioniGrafiche, 1);
        FunzioneGrafica& f = pg.FunzioniGrafiche[1];
        f.Tipo = "VAR", f.X = "48", f.Y = "48", f.Attr = "48", f.Attr2 = "64", f.Map = "1";
        CRect rc;
        rc.Carica(f, 1);
        Trascinamento t;
        t.IniziaSposta(pg, 1, rc, 55, 55, c);
        t.Muovi(61, 63);
        if (allarme) t.Termina(p, 1, kPagineAllarmi);
        else t.Termina(p, 1, &parvela::progetto::Lingua::Pagine);
        EXPECT_NE(f.X, "48");
        EXPECT_EQ(pg.Celle[1].Var->Num_Ref, allarme ? 7 : 22);
    }
}

TEST_F(AlarmEditor, DeleteClosesTheGapInEveryLanguage) {
    for (int i = 0; i < 5; ++i) Metti("RECTA", 20 + i, 20, 10, 10);
    ASSERT_TRUE(CancellaControlloAllarme(p, 1, 2));
    for (int l = 1; l <= 3; ++l) {
        EXPECT_EQ(Conta(l), 4);
        EXPECT_EQ(Ogg(l, 2).Car, "RECTA" + std::to_string(l));
    }
    EXPECT_EQ(Ogg(1, 2).X, "22");
    EXPECT_FALSE(CancellaControlloAllarme(p, 1, 0));
    EXPECT_FALSE(CancellaControlloAllarme(p, 1, 9));
    Ogg(1, 1).Tipo = "VAR";  // a kind the alarm does not hold stays
    EXPECT_FALSE(CancellaControlloAllarme(p, 1, 1));
    CancellaTuttoAllarme(p, 1);
    for (int l = 1; l <= 3; ++l) EXPECT_EQ(Conta(l), 0);
    EXPECT_EQ(DomandaCancella("Delete ", "ROUNDRECTA", 12), "Delete ROUNDRECTA_12?");
}

TEST_F(AlarmEditor, BandSelectionProbesEveryTenPixels) {
    const int a = Metti("RECTA", 20, 20, 10, 10);
    Metti("RECTA", 34, 20, 6, 10);  // between probe columns 31 and 41
    const int linea = Metti("LINE", 20, 41, 60, 41);
    CRect banda;
    banda.Left = 10, banda.Top = 10, banda.Right = 70, banda.Bottom = 50;
    EXPECT_EQ(MultiSelezioneAllarme(Al(1), banda, 1), std::vector<int>({a, linea}));
}

TEST_F(AlarmEditor, CopyAndCutPasteBetweenAlarms) {
    Appunti a;
    AppuntiAllarme aa;
    Metti("RECTA", 20, 20, 10, 10);
    const int t = Metti("TEXT", 30, 30, 12, 8);

    // Zone copy of object 2 of alarm 1, pasted into alarm 2 in every language.
    CopiaZonaAllarme(aa, a, {{1, t}});
    EXPECT_EQ(a.Stato, 3);
    EsitoIncolla e = IncollaZonaAllarme(p, 2, c, aa, a);
    EXPECT_EQ(e.ultimo, 1);
    for (int l = 1; l <= 3; ++l) EXPECT_EQ(Ogg(l, 1, 2).Car, "TEXT" + std::to_string(l));
    EXPECT_EQ(Ub(p.Lingue[1].Pagine[1].FunzioniGrafiche), 0);

    // A zone cut takes the current object only and empties the copy list; it pastes twice.
    TagliaZonaAllarme(p, 1, 1, c, aa, a);
    EXPECT_EQ(a.Stato, 4);
    EXPECT_TRUE(aa.lista.empty());
    EXPECT_EQ(Conta(1), 1);
    IncollaZonaAllarme(p, 3, c, aa, a);
    e = IncollaZonaAllarme(p, 3, c, aa, a);
    EXPECT_EQ(e.ultimo, 2);
    EXPECT_EQ(Ogg(2, 2, 3).Car, "RECTA2");
    EXPECT_EQ(Ogg(1, 2, 3).Tipo, "RECTA");

    // A page editor's cut (state 2) is not pasted here.
    Appunti pagina = a;
    pagina.Stato = 2;
    EXPECT_EQ(IncollaZonaAllarme(p, 3, c, aa, pagina).ultimo, 0);
    EXPECT_EQ(Conta(1, 3), 2);
}

// An alarm's removals move alarm objects only: the page editor's copied pairs and its page copy still
// name what they named, whether the alarm object went by a zone cut or a whole-alarm cut.
TEST_F(AlarmEditor, AlarmCutsLeaveThePageCopy) {
    for (auto& l : p.Lingue) RedimPreserve(l.Pagine, 2);
    for (int l = 1; l <= 3; ++l) {
        RedimPreserve(p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche, 1);
        FunzioneGrafica& f = p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche[1];
        f.Tipo = "RECTA", f.X = "5", f.Y = "6", f.Attr = "20", f.Attr2 = "10", f.Car = "pagina" + std::to_string(l);
    }
    ContestoEditor pagine = c;
    pagine.area.reset();
    pagine.pagine = &parvela::progetto::Lingua::Pagine;
    for (bool intero : {false, true}) {
        SCOPED_TRACE(intero ? "whole alarm" : "zone");
        Appunti a;
        AppuntiAllarme aa;
        CopiaPaginaGraph(p, 1, pagine, a);
        Metti("RECTA", 20, 20, 10, 10);
        if (intero) TagliaAllarmeGraph(p, 1, c, aa, a);
        else TagliaZonaAllarme(p, 1, 1, c, aa, a);
        ASSERT_EQ(Conta(1), 0);
        EXPECT_EQ(a.Stato, 4);
        EXPECT_TRUE(a.PaginaCopiata);
        EXPECT_EQ(a.Lista, (std::vector<std::pair<int, int>>{{1, 1}}));
        // The page copy still pastes over page 2.
        const EsitoIncolla e = IncollaPaginaGraph(p, 2, pagine, a);
        EXPECT_EQ(e.messaggio, 0);
        for (int l = 1; l <= 3; ++l) {
            ASSERT_EQ(Ub(p.Lingue[size_t(l)].Pagine[2].FunzioniGrafiche), 1);
            EXPECT_EQ(p.Lingue[size_t(l)].Pagine[2].FunzioniGrafiche[1].Car, "pagina" + std::to_string(l));
        }
        // The cut store holds the alarm's object, not a page's: the page's cut flag goes.
        EXPECT_FALSE(a.PaginaTagliata);
    }
}

// A page cut after an alarm cut fills the shared store with page objects: an alarm's paste of the cut
// takes the kinds an alarm holds and leaves variables, touch keys and menus (with their records) out;
// with none left it refuses before the alarm is emptied.
TEST_F(AlarmEditor, WholeAlarmPasteOfPageObjectsTakesAlarmKindsOnly) {
    ContestoEditor pagine = c;
    pagine.area.reset();
    pagine.pagine = &parvela::progetto::Lingua::Pagine;
    auto paginaCon = [&](const std::vector<std::string>& tipi) {
        for (int l = 1; l <= 3; ++l) {
            Pagina& pg = p.Lingue[size_t(l)].Pagine[1];
            pg.FunzioniGrafiche.resize(1);
            pg.Celle.resize(1);
            pg.PulsantiGrafici.resize(1);
            for (const std::string& t : tipi) {
                FunzioneGrafica f;
                f.Tipo = t, f.X = "30", f.Y = "30", f.Attr = "12", f.Attr2 = "8", f.Car = t + std::to_string(l);
                if (t != "RECTA") {
                    f.Map = "1";
                    RedimPreserve(pg.Celle, 1);
                    pg.Celle[1].Var.Modifica().tipoVar = "NUM";
                    RedimPreserve(pg.PulsantiGrafici, 1);
                }
                pg.FunzioniGrafiche.push_back(f);
            }
        }
    };
    Appunti a;
    AppuntiAllarme aa;
    Metti("RECTA", 20, 20, 10, 10, 3);
    TagliaAllarmeGraph(p, 3, c, aa, a);
    ASSERT_TRUE(aa.allarmeTagliato);
    const int mio = Metti("CIRCLE", 50, 50, 10, 255);

    // A variable cut on the page: nothing an alarm holds, so the alarm keeps its own object.
    paginaCon({"VAR"});
    TagliaZonaSelezionata(p, 1, 1, pagine, a);
    EXPECT_EQ(IncollaAllarmeGraph(p, 1, c, aa, a).messaggio, kMsgNienteDaIncollare);
    ASSERT_EQ(Conta(1), 1);
    EXPECT_EQ(Ogg(2, mio).Car, "CIRCLE2");

    // A page of a touch key, a rectangle and a variable: the rectangle alone comes, in every language.
    paginaCon({"KEYS", "RECTA", "VAR"});
    TagliaPaginaGraph(p, 1, pagine, a);
    const EsitoIncolla e = IncollaAllarmeGraph(p, 1, c, aa, a);
    EXPECT_EQ(e.messaggio, 0);
    EXPECT_EQ(e.ultimo, 1);
    for (int l = 1; l <= 3; ++l) {
        ASSERT_EQ(Conta(l), 1);
        EXPECT_EQ(Ogg(l, 1).Car, "RECTA" + std::to_string(l));
        EXPECT_EQ(Ub(Al(l).Celle), 0);
        EXPECT_EQ(Ub(Al(l).PulsantiGrafici), 0);
    }

    // The same for a zone paste after an alarm cut with nothing selected, which cuts nothing.
    paginaCon({"VAR"});
    TagliaZonaSelezionata(p, 1, 1, pagine, a);
    TagliaZonaAllarme(p, 1, 0, c, aa, a);
    ASSERT_EQ(a.Stato, 4);
    EXPECT_EQ(IncollaZonaAllarme(p, 1, c, aa, a).messaggio, kMsgNienteDaIncollare);
    EXPECT_EQ(Conta(1), 1);
    EXPECT_EQ(Ub(Al(1).Celle), 0);
}

// A page's objects keep their page places on the page, but pasted into an alarm they are moved into
// the window's area (10,12 - 230,116 here) by the rule a paste from a larger display follows, by
// either paste, in every language, at any zoom; what lies inside stays.
TEST_F(AlarmEditor, PageObjectsPastedIntoAnAlarmAreMovedIntoTheArea) {
    ContestoEditor pagine = c;
    pagine.area.reset();
    pagine.pagine = &parvela::progetto::Lingua::Pagine;
    struct Oggetto {
        const char* tipo;
        int x, y, w, h, X, Y;
    } oggetti[] = {
        {"RECTA", 0, 0, 20, 10, 10, 12},        // above and left of the area
        {"TEXT", 225, 118, 12, 8, 219, 109},    // past its right and bottom edges
        {"LINE", 100, 20, 239, 110, 91, 20},    // a line's far end past the right edge
        {"CIRCLE", 50, 50, 10, 255, 50, 50},    // inside: stays
    };
    for (bool intero : {false, true})
        for (int z : {1, 2}) {
            SCOPED_TRACE(std::string(intero ? "whole alarm" : "zone") + " zoom " + std::to_string(z));
            Zoom(z);
            for (int l = 1; l <= 3; ++l) {
                Pagina& pg = p.Lingue[size_t(l)].Pagine[1];
                pg.FunzioniGrafiche.resize(1);
                for (const Oggetto& o : oggetti) {
                    FunzioneGrafica f;
                    f.Tipo = o.tipo, f.X = std::to_string(o.x), f.Y = std::to_string(o.y);
                    f.Attr = std::to_string(o.w), f.Attr2 = std::to_string(o.h), f.Car = "p" + std::to_string(l);
                    pg.FunzioniGrafiche.push_back(f);
                }
            }
            CancellaTuttoAllarme(p, 1);
            Appunti a;
            AppuntiAllarme aa;
            // An alarm cut of nothing leaves the store to the page's cut that follows.
            TagliaAllarmeGraph(p, 1, c, aa, a);
            TagliaPaginaGraph(p, 1, pagine, a);
            a.Stato = 4;  // the cut store's paste, as the window's menu asks for it
            const EsitoIncolla e = intero ? IncollaAllarmeGraph(p, 1, c, aa, a) : IncollaZonaAllarme(p, 1, c, aa, a);
            ASSERT_EQ(e.messaggio, 0);
            EXPECT_EQ(e.spostati.size(), 3u);
            EXPECT_TRUE(e.troppoGrandi.empty());
            for (int l = 1; l <= 3; ++l) {
                ASSERT_EQ(Conta(l), 4);
                for (int i = 1; i <= 4; ++i) {
                    const Oggetto& o = oggetti[i - 1];
                    EXPECT_EQ(Ogg(l, i).X + "," + Ogg(l, i).Y, std::to_string(o.X) + "," + std::to_string(o.Y)) << o.tipo;
                }
            }
            // The line keeps its length and slope.
            EXPECT_EQ(Ogg(1, 3).Attr + "," + Ogg(1, 3).Attr2, "230,110");
        }
    // Where a model's area reaches a cell further at zoom 2 (to 234 on HOV_58, 228 at zoom 1), an
    // object the editor let reach it there is copied at zoom 1 without being moved.
    c.modello = "Model=HOV_58";
    c.area = DimensionaFinestraDisponibile(c.modello, 240, 128, 6, 8, 1).area;
    const int largo = Metti("RECTA", 224, 20, 10, 10);
    Appunti a;
    AppuntiAllarme aa;
    CopiaZonaAllarme(aa, a, {{1, largo}});
    const EsitoIncolla e = IncollaZonaAllarme(p, 2, c, aa, a);
    EXPECT_TRUE(e.spostati.empty());
    EXPECT_EQ(Ogg(1, e.ultimo, 2).X, "224");

    // One wider than the area lands whole at its left edge, and is named as passing the right one.
    const int enorme = Metti("RECTA", 40, 20, 300, 10);
    CopiaZonaAllarme(aa, a, {{1, enorme}});
    const EsitoIncolla grande = IncollaZonaAllarme(p, 2, c, aa, a);
    const FunzioneGrafica& g = Ogg(1, grande.ultimo, 2);
    EXPECT_EQ(g.X + "," + g.Y + " " + g.Attr, std::to_string(c.area->Left) + ",20 300");
    ASSERT_EQ(grande.troppoGrandi.size(), 1u);
    EXPECT_EQ(grande.troppoGrandi[0], std::to_string(grande.ultimo) + ": RECTA " + g.X + ",20 300x10");
}

TEST_F(AlarmEditor, WholeAlarmCopyAndCut) {
    Appunti a;
    AppuntiAllarme aa;
    Metti("RECTA", 20, 20, 10, 10, 3);
    Metti("LINE", 20, 20, 40, 40, 3);
    Al(1, 3).Attributi = "7";
    Al(1, 2).Nome = "secondo";
    Metti("CIRCLE", 50, 50, 10, 255, 2);

    CopiaAllarmeGraph(p, 3, aa, a);
    EXPECT_TRUE(aa.allarmeCopiato);
    IncollaAllarmeGraph(p, 2, c, aa, a);
    EXPECT_EQ(Conta(1, 2), 2);
    EXPECT_EQ(Ogg(3, 2, 2).Car, "LINE3");
    EXPECT_EQ(Al(1, 2).Attributi, "7");
    EXPECT_EQ(Al(1, 2).Nome, "secondo");
    // Pasted over itself the alarm keeps its own objects.
    IncollaAllarmeGraph(p, 3, c, aa, a);
    EXPECT_EQ(Conta(2, 3), 2);

    TagliaAllarmeGraph(p, 3, c, aa, a);
    EXPECT_EQ(Conta(1, 3), 0);
    EXPECT_EQ(Conta(2, 3), 0);
    ASSERT_EQ(a.Oggetti.size(), 2u);
    EXPECT_EQ(a.Oggetti[0].Tipo, "RECTA");
    IncollaAllarmeGraph(p, 1, c, aa, a);
    EXPECT_EQ(Conta(1, 1), 2);
    EXPECT_EQ(Ogg(2, 2, 1).Car, "LINE2");

    // An empty copy list refuses the paste before the alarm is emptied.
    AppuntiAllarme vuoto;
    vuoto.allarmeCopiato = true;
    EXPECT_EQ(IncollaAllarmeGraph(p, 1, c, vuoto, a).messaggio, kMsgNienteDaIncollare);
    EXPECT_EQ(Conta(1, 1), 2);
}

// A selection copied after a whole alarm was: the copy list holds the selection, so pasting it leaves
// the alarm pasted on with its own attributes and colours, and the whole-alarm paste has no alarm to
// paste (it emptied the alarm for the selection and gave it the other alarm's colours).
TEST_F(AlarmEditor, ASelectionCopiedAfterAnAlarmCopyPastesNoAlarmColours) {
    c.display.Colori = true;
    for (int a = 1; a <= 3; ++a) {
        for (int l = 1; l <= 3; ++l) {
            Pagina& al = Al(l, a);
            al.Attributi = std::to_string(a), al.ColoreSfondo = std::to_string(100 * a);
            al.ForeScritta = std::to_string(10 * a), al.BackAlarm = std::to_string(20 * a);
        }
        Metti("RECTA", 20, 10 * a, 10, 10, a);
    }
    Appunti x;
    AppuntiAllarme aa;
    CopiaAllarmeGraph(p, 1, aa, x);
    CopiaZonaAllarme(aa, x, {{2, 1}});
    ASSERT_EQ(IncollaZonaAllarme(p, 3, c, aa, x).messaggio, 0);
    ASSERT_EQ(Conta(1, 3), 2);
    EXPECT_EQ(Ogg(1, 2, 3).Y, "20");
    IncollaAllarmeGraph(p, 3, c, aa, x);
    EXPECT_EQ(Conta(1, 3), 2);
    for (int l = 1; l <= 3; ++l) {
        const Pagina& al = Al(l, 3);
        EXPECT_EQ(al.Attributi + " " + al.ColoreSfondo + " " + al.ForeScritta + " " + al.BackAlarm, "3 300 30 60")
            << "language " << l;
    }
}
