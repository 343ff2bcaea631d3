// Cuts on the roads few users take: a paste after another project was opened (one with more
// languages, or of the other display family), a page cut around a hand-written kind word. Nothing the
// cut took may come back changed, and nothing left on the page may lose what it names.
#include <gtest/gtest.h>

#include "graphic/EditorPagina.h"
#include "project/StringaImmagine.h"

using namespace parvela::grafico;
using parvela::progetto::FunzioneGrafica;
using parvela::progetto::ModelloProgetto;
using parvela::progetto::Pagina;
using parvela::progetto::RedimPreserve;
using parvela::progetto::Ub;

namespace {

// A project of `lingue` languages with one page, on a 240 x 128 display.
ModelloProgetto Progetto(int lingue) {
    ModelloProgetto p;
    p.Lingue.resize(static_cast<size_t>(lingue) + 1);
    for (auto& l : p.Lingue) RedimPreserve(l.Pagine, 1);
    return p;
}

ContestoEditor Contesto(bool colori) {
    ContestoEditor c;
    c.display = {239, 127, 40, 16, colori};
    c.touch = true;
    return c;
}

Pagina& Pg(ModelloProgetto& p, int l) { return p.Lingue[static_cast<size_t>(l)].Pagine[1]; }

}  // namespace

// The cut had one language, the project pasted into has two: the second language gets the key the
// first had, with its macro, face text and picture, as it gets the object's text.
TEST(CutPasteEdges, AKeyReachesEveryLanguageOfAProjectWithMore) {
    ModelloProgetto p = Progetto(1);
    const ContestoEditor c = Contesto(false);
    p.RegistroImmagini = {"", "PIC"};
    const int o = AggiungiOggetto(p, 1);
    FunzioneGrafica& f = Pg(p, 1).FunzioniGrafiche[static_cast<size_t>(o)];
    f.Tipo = "KEYS", f.X = "0", f.Y = "0", f.Attr = "40", f.Attr2 = "20", f.Map = "1", f.Car = "K";
    RedimPreserve(Pg(p, 1).PulsantiGrafici, 1);
    auto& tasto = Pg(p, 1).PulsantiGrafici[1];
    tasto.Tipo = "0", tasto.MacroP = "PAGE 2", tasto.Immagine = "1";
    tasto.Testi.resize(2);
    tasto.Testi[1].Testo = "START";
    Appunti a;
    TagliaZonaSelezionata(p, 1, o, c, a);
    ASSERT_EQ(Ub(Pg(p, 1).PulsantiGrafici), 0);

    ModelloProgetto altro = Progetto(2);
    altro.RegistroImmagini = {"", "OTHER", "PIC"};
    ASSERT_EQ(IncollaZonaTagliata(altro, 1, c, a).messaggio, 0);
    for (int l = 1; l <= 2; ++l) {
        SCOPED_TRACE(l);
        ASSERT_EQ(Ub(Pg(altro, l).PulsantiGrafici), 1);
        const auto& k = Pg(altro, l).PulsantiGrafici[1];
        EXPECT_EQ(k.MacroP, "PAGE 2");
        ASSERT_EQ(Ub(k.Testi), 1);
        EXPECT_EQ(k.Testi[1].Testo, "START");
        EXPECT_EQ(k.Immagine, "2");
        EXPECT_EQ(Pg(altro, l).FunzioniGrafiche[1].Map, "1");
        EXPECT_EQ(Pg(altro, l).FunzioniGrafiche[1].Car, "K");
    }
}

// A cut on a monochrome display keeps no font or colours per language; pasted on a colour display
// every language takes those of the cut record, not empty ones.
TEST(CutPasteEdges, AMonochromeCutKeepsItsFontAndColoursOnAColourDisplay) {
    ModelloProgetto p = Progetto(2);
    const int o = AggiungiOggetto(p, 1);
    for (int l = 1; l <= 2; ++l) {
        FunzioneGrafica& f = Pg(p, l).FunzioniGrafiche[static_cast<size_t>(o)];
        f.Tipo = "TEXT", f.X = "0", f.Y = "0", f.Attr = "30", f.Attr2 = "8", f.Car = "T" + std::to_string(l);
        f.Font = 3, f.ForeColor = "255", f.BackColor = "65280", f.ThirdColor = "1", f.FourthColor = "2";
    }
    Appunti a;
    TagliaZonaSelezionata(p, 1, o, Contesto(false), a);

    ModelloProgetto colori = Progetto(2);
    ASSERT_EQ(IncollaZonaTagliata(colori, 1, Contesto(true), a).messaggio, 0);
    for (int l = 1; l <= 2; ++l) {
        SCOPED_TRACE(l);
        const FunzioneGrafica& f = Pg(colori, l).FunzioniGrafiche[1];
        EXPECT_EQ(f.Car, "T" + std::to_string(l));
        EXPECT_EQ(f.Font, 3);
        EXPECT_EQ(f.ForeColor, "255");
        EXPECT_EQ(f.BackColor, "65280");
        EXPECT_EQ(f.ThirdColor, "1");
        EXPECT_EQ(f.FourthColor, "2");
    }
}

// A page cut leaves an object whose kind word it does not know; one written "Keys" still names a
// touch key, which must stay (renumbered) while the cut KEYS object's key goes.
TEST(CutPasteEdges, APageCutKeepsTheKeyOfAKeyObjectItLeaves) {
    ModelloProgetto p = Progetto(2);
    const ContestoEditor c = Contesto(false);
    for (const char* tipo : {"KEYS", "Keys"}) {
        const int o = AggiungiOggetto(p, 1);
        for (int l = 1; l <= 2; ++l) {
            FunzioneGrafica& f = Pg(p, l).FunzioniGrafiche[static_cast<size_t>(o)];
            f.Tipo = tipo, f.X = "0", f.Y = "0", f.Attr = "40", f.Attr2 = "20", f.Map = std::to_string(o);
        }
    }
    for (int l = 1; l <= 2; ++l) {
        RedimPreserve(Pg(p, l).PulsantiGrafici, 2);
        Pg(p, l).PulsantiGrafici[1].MacroP = "CUT";
        Pg(p, l).PulsantiGrafici[2].MacroP = "STAYS" + std::to_string(l);
    }
    Appunti a;
    TagliaPaginaGraph(p, 1, c, a);
    ASSERT_EQ(a.Oggetti.size(), 1u);
    EXPECT_EQ(a.Pulsanti[0][1].MacroP, "CUT");
    for (int l = 1; l <= 2; ++l) {
        SCOPED_TRACE(l);
        ASSERT_EQ(Ub(Pg(p, l).FunzioniGrafiche), 1);
        EXPECT_EQ(Pg(p, l).FunzioniGrafiche[1].Map, "1");
        ASSERT_EQ(Ub(Pg(p, l).PulsantiGrafici), 1);
        EXPECT_EQ(Pg(p, l).PulsantiGrafici[1].MacroP, "STAYS" + std::to_string(l));
    }
}

// Cut on a colour display, pasted on a monochrome one: the picture of an image and that of a key come
// in in the monochrome form, dark pixels dark, and the paste names both objects.
TEST(CutPasteEdges, PicturesOfTheOtherDisplayFamilyAreMadeAgainInThisOnesForm) {
    ModelloProgetto p = Progetto(1);
    const parvela::progetto::Pixel img{3, 1, {0x000000, 0xFFFFFF, 0x000000}};
    p.RegistroImmagini = {"", parvela::progetto::CreaStringaImmagine(img, true)};
    for (const char* tipo : {"IMAGE", "KEYS"}) {
        const int o = AggiungiOggetto(p, 1);
        FunzioneGrafica& f = Pg(p, 1).FunzioniGrafiche[static_cast<size_t>(o)];
        f.Tipo = tipo, f.X = "0", f.Y = "0", f.Attr = "6", f.Attr2 = "8", f.Attr3 = "1", f.Map = tipo[0] == 'K' ? "1" : "";
    }
    RedimPreserve(Pg(p, 1).PulsantiGrafici, 1);
    Pg(p, 1).PulsantiGrafici[1].Tipo = "1", Pg(p, 1).PulsantiGrafici[1].Immagine = "1";
    Appunti a;
    TagliaPaginaGraph(p, 1, Contesto(true), a);

    ModelloProgetto mono = Progetto(1);
    const EsitoIncolla e = IncollaZonaTagliata(mono, 1, Contesto(false), a);
    ASSERT_EQ(e.messaggio, 0);
    const std::string attesa = parvela::progetto::CreaStringaImmagine(img, false);
    EXPECT_EQ(mono.RegistroImmagini, (std::vector<std::string>{"", attesa}));
    EXPECT_EQ(Pg(mono, 1).FunzioniGrafiche[1].Attr3, "1");
    EXPECT_EQ(Pg(mono, 1).PulsantiGrafici[1].Immagine, "1");
    EXPECT_EQ(e.figureConvertite, (std::vector<std::string>{"1: IMAGE 0,0", "2: KEYS 0,0"}));
    // Pasted back on a colour display the same cut needs nothing made again.
    ModelloProgetto colori = Progetto(1);
    EXPECT_TRUE(IncollaZonaTagliata(colori, 1, Contesto(true), a).figureConvertite.empty());
    EXPECT_EQ(colori.RegistroImmagini, p.RegistroImmagini);
}

// A text cut on a display of 6-pixel cells, pasted on one of 8-pixel cells of the same width: it takes
// the size it is drawn at here, so one that now passes the right edge moves in and is named, and one
// wider than the display is named as such, never left running off it unsaid.
TEST(CutPasteEdges, APastedTextTakesTheSizeOfThisDisplaysCells) {
    struct Caso {
        int x;
        size_t caratteri;
        const char* spostato;  // "" when it stays
        bool troppoGrande;
    };
    for (const Caso k : {Caso{10, 28, "", false}, Caso{30, 28, "1: TEXT 30,0 -> 16,0", false}, Caso{0, 35, "", true}}) {
        SCOPED_TRACE(k.x);
        ModelloProgetto p = Progetto(1);
        ContestoEditor sei = Contesto(false);
        const int o = AggiungiOggetto(p, 1);
        FunzioneGrafica& f = Pg(p, 1).FunzioniGrafiche[static_cast<size_t>(o)];
        f.Tipo = "TEXT", f.X = std::to_string(k.x), f.Y = "0", f.Attr3 = "D11", f.Modo = "DRAW";
        f.Car = std::string(k.caratteri, 'A');
        f.Attr = std::to_string(6 * k.caratteri + 1), f.Attr2 = "8";
        const std::string testo = f.Car;
        Appunti a;
        TagliaZonaSelezionata(p, 1, o, sei, a);

        ModelloProgetto otto = Progetto(1);
        ContestoEditor c = Contesto(false);
        c.display = {239, 127, 30, 16, false};
        c.PixelPerColonna = 8;
        const EsitoIncolla e = IncollaZonaTagliata(otto, 1, c, a);
        ASSERT_EQ(e.messaggio, 0);
        const FunzioneGrafica& g = Pg(otto, 1).FunzioniGrafiche[1];
        EXPECT_EQ(g.Car, testo);
        EXPECT_EQ(g.Attr, std::to_string(8 * k.caratteri));
        EXPECT_EQ(e.spostati, *k.spostato ? std::vector<std::string>{k.spostato} : std::vector<std::string>{});
        EXPECT_EQ(e.troppoGrandi.size(), k.troppoGrande ? 1u : 0u);
        // On cells like those it was cut on, a text keeps the size it had, as the file wrote it.
        ModelloProgetto stesso = Progetto(1);
        ASSERT_EQ(IncollaZonaTagliata(stesso, 1, sei, a).messaggio, 0);
        EXPECT_EQ(Pg(stesso, 1).FunzioniGrafiche[1].Attr, a.Oggetti[0].Attr);
        EXPECT_EQ(Pg(stesso, 1).FunzioniGrafiche[1].Attr2, "8");
    }
}
