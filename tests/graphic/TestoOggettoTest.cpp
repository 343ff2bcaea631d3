// Text objects of the graphic editors: the one sizing rule that the text tool and the text dialog's
// edit share, the edit of a placed text, and a new picture for an image object.
#include <gtest/gtest.h>

#include "graphic/EditorPagina.h"
#include "graphic/StrumentiGrafici.h"

using namespace parvela::grafico;
using parvela::progetto::FunzioneGrafica;
using parvela::progetto::ModelloProgetto;
using parvela::progetto::RedimPreserve;

namespace {

// Two languages, one page, a 240 x 128 display of 6 x 8 pixel cells.
class TestoOggetto : public ::testing::Test {
protected:
    ModelloProgetto p;
    ContestoEditor c;

    void SetUp() override {
        p.Lingue.resize(3);
        for (auto& l : p.Lingue) RedimPreserve(l.Pagine, 1);
        Display(false);
    }
    void Display(bool colori) {
        c.display = {239, 127, 40, 16, colori};
        c.PixelPerColonna = 6;
        c.PixelPerRiga = 8;
    }
    FunzioneGrafica& Ogg(int l, int i = 1) { return p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche[size_t(i)]; }
    // A TEXT at (x, y) in both languages, language 2 with its own text.
    int Testo(int x, int y, const std::string& car1, const std::string& car2, int font = 0,
              const std::string& dim = "D11") {
        const int n = AggiungiOggetto(p, 1);
        for (int l = 1; l <= 2; ++l) {
            FunzioneGrafica& f = Ogg(l, n);
            f.Tipo = "TEXT", f.Modo = "DRAW", f.X = std::to_string(x), f.Y = std::to_string(y), f.Attr3 = dim;
            f.Font = static_cast<int16_t>(font);
            f.ForeColor = "255", f.BackColor = "0", f.ThirdColor = "0", f.FourthColor = "0";
            f.Car = l == 1 ? car1 : car2;
        }
        for (int l = 1; l <= 2; ++l) RidimensionaTestoGrafico(p, 1, n, l, Ogg(l, n).Car, dim, c);
        return n;
    }
    static std::string Box(const FunzioneGrafica& f) { return f.Car + " " + f.X + "," + f.Y + " " + f.Attr + "x" + f.Attr2; }
};

}  // namespace

using ObjectText = TestoOggetto;

TEST_F(ObjectText, SizingByFontSizeAndEdges) {
    struct Caso {
        bool colori;
        int font, x, y;
        const char *testo, *dim, *atteso;
    };
    const Caso casi[] = {
        {false, 0, 0, 0, "ABC", "D11", "ABC 0,0 18x8"},
        {false, 0, 0, 0, "ABC", "D21", "ABC 0,0 36x8"},   // wider, still one row
        {false, 0, 0, 0, "ABC", "D12", "ABC 0,0 18x16"},
        {false, 0, 222, 0, "ABCDE", "D11", "ABC 222,0 18x8"},  // cut at the right edge: 222 + 18 = 240
        {false, 1, 0, 0, "WW", "D11", "WW 0,0 12x8"},     // a font means nothing on a monochrome display
        {false, 0, 0, 124, "A", "D12", "A 0,108 6x16"},    // up a row at a time until the bottom fits
        {false, 0, 0, 0, "A", "D14", "A 0,0 6x32"},
        {true, 0, 0, 125, "A", "D11", "A 0,120 6x8"},      // up a pixel at a time on colour displays
        {true, 1, 0, 0, "WW", "D11", "WW 0,0 24x19"},      // the font's own widths and line
        {true, 1, 0, 0, "WW", "D13", "WW 0,0 24x24"},      // never below the size's rows
        {true, 1, 220, 0, "WWWW", "D11", "W 220,0 12x19"},
        {false, 0, 0, 0, "", "D11", " 0,0 0x8"},
    };
    for (const Caso& k : casi) {
        Display(k.colori);
        p.Lingue[1].Pagine[1].FunzioniGrafiche.resize(1);
        p.Lingue[2].Pagine[1].FunzioniGrafiche.resize(1);
        const int n = AggiungiOggetto(p, 1);
        Ogg(1, n).X = std::to_string(k.x), Ogg(1, n).Y = std::to_string(k.y), Ogg(1, n).Font = int16_t(k.font);
        RidimensionaTestoGrafico(p, 1, n, 1, k.testo, k.dim, c);
        EXPECT_EQ(Box(Ogg(1, n)), k.atteso) << k.testo << " " << k.dim << " font " << k.font << " colori " << k.colori;
    }
}

TEST_F(ObjectText, ToolAndEditGiveTheSameObject) {
    // The text tool on a colour display keeps what was chosen in its dialog.
    Display(true);
    DialoghiCreazione d;
    d.Testo = [](DatiInput& dati) {
        EXPECT_EQ(dati.colori[0], 16777215);  // the colours of new objects come in
        dati.testoRisultato = "WAW";
        dati.dimensione = "D21";
        dati.colori = {255, 65280, 7, 9};
        dati.font = 2;
    };
    const int nuovo = CreaOggetto(p, 1, Strumento::Testo, Banda{30, 40, 20, 10}, c, d);
    ASSERT_GT(nuovo, 0);
    for (int l = 1; l <= 2; ++l) {
        const FunzioneGrafica& f = Ogg(l, nuovo);
        EXPECT_EQ(f.ForeColor + " " + f.BackColor + " " + f.ThirdColor + " " + f.FourthColor, "255 65280 7 0");
        EXPECT_EQ(f.Font, 2);
        EXPECT_EQ(f.Attr3, "D21");
    }

    // A plain text edited into the same answer ends as the tool made it.
    const int editato = Testo(30, 5, "X", "Y");
    DatiInput r = InputOggettoTesto(p, 1, editato, 1, c);
    EXPECT_EQ(r.testoIniziale, "X");
    EXPECT_EQ(r.dimensione, "D11");
    r.testoRisultato = "WAW", r.dimensione = "D21", r.colori = {255, 65280, 7, 0}, r.font = 2;
    ASSERT_TRUE(ApplicaInputTesto(p, 1, editato, 1, r, c));
    EXPECT_EQ(Ogg(1, editato).Car + " " + Ogg(1, editato).Attr + "x" + Ogg(1, editato).Attr2,
              Ogg(1, nuovo).Car + " " + Ogg(1, nuovo).Attr + "x" + Ogg(1, nuovo).Attr2);
    EXPECT_EQ(Ogg(1, editato).Font, 2);
    // Language 2 keeps its text and font, only re-sized by the new size code.
    EXPECT_EQ(Box(Ogg(2, editato)), "Y 30,5 12x8");

    // The same answer again changes nothing.
    const FunzioneGrafica prima = Ogg(1, editato);
    EXPECT_FALSE(ApplicaInputTesto(p, 1, editato, 1, InputOggettoTesto(p, 1, editato, 1, c), c));
    EXPECT_EQ(Box(Ogg(1, editato)), Box(prima));
}

TEST_F(ObjectText, EditInOneLanguageAndCancelledDialog) {
    const int n = Testo(200, 0, "AB", "CD");
    // A long text typed in language 2 is cut there; language 1 keeps its text.
    DatiInput r = InputOggettoTesto(p, 1, n, 2, c);
    r.testoRisultato = "LONGER TEXT";
    ASSERT_TRUE(ApplicaInputTesto(p, 1, n, 2, r, c));
    EXPECT_EQ(Box(Ogg(2, n)), "LONGER 200,0 36x8");
    EXPECT_EQ(Box(Ogg(1, n)), "AB 200,0 12x8");

    // Cancelled on a colour display after a new ink was picked: the ink is applied, the text stays and
    // every language is re-sized by the object's font.
    Display(true);
    r = InputOggettoTesto(p, 1, n, 1, c);
    r.testoRisultato = r.testoIniziale;
    r.colori[0] = 0xFF00;
    r.font = 1;
    ASSERT_TRUE(ApplicaInputTesto(p, 1, n, 1, r, c));
    EXPECT_EQ(Ogg(1, n).ForeColor, "65280");
    EXPECT_EQ(Ogg(1, n).Car, "AB");
    EXPECT_EQ(Ogg(1, n).Attr2, "19");
    EXPECT_EQ(Ogg(2, n).ForeColor, "255");

    // Colours a colour display opens with: an empty third or fourth colour becomes "0".
    Ogg(1, n).ThirdColor.clear();
    Ogg(1, n).FourthColor.clear();
    r = InputOggettoTesto(p, 1, n, 1, c);
    EXPECT_EQ(Ogg(1, n).ThirdColor + Ogg(1, n).FourthColor, "00");
    EXPECT_EQ(r.font, 1);
    EXPECT_EQ(r.colori[0], 65280);

    // An empty answer (no dialog would give it) and an object that is not there change nothing.
    r.testoRisultato.clear();
    EXPECT_FALSE(ApplicaInputTesto(p, 1, n, 1, r, c));
    r.testoRisultato = "Z";
    EXPECT_FALSE(ApplicaInputTesto(p, 1, n + 1, 1, r, c));
    EXPECT_EQ(Ogg(1, n).Car, "AB");
}

TEST_F(ObjectText, NewPictureRoundsUpToCellsAndReusesTheRegistry) {
    const int n = AggiungiOggetto(p, 1);
    Ogg(1, n).Tipo = "IMAGE", Ogg(1, n).X = "100", Ogg(1, n).Y = "50", Ogg(1, n).Attr3 = "1";
    Ogg(2, n).Car = "kept";
    const parvela::progetto::Pixel a{50, 30, std::vector<int32_t>(1500, 0)};
    SostituisciImmagine(p, 1, n, a, c);
    EXPECT_EQ(Ogg(1, n).Attr + "x" + Ogg(1, n).Attr2 + " " + Ogg(1, n).Modo + " " + Ogg(1, n).X + "," + Ogg(1, n).Y,
              "54x32 DEL 100,50");
    const std::string primo = Ogg(1, n).Attr3;
    EXPECT_EQ(Ogg(2, n).Car, "kept");

    SostituisciImmagine(p, 1, n, parvela::progetto::Pixel{48, 32, std::vector<int32_t>(48 * 32, 16777215)}, c);
    EXPECT_EQ(Ogg(1, n).Attr + "x" + Ogg(1, n).Attr2, "48x32");
    EXPECT_NE(Ogg(1, n).Attr3, primo);
    const size_t immagini = p.RegistroImmagini.size();
    SostituisciImmagine(p, 1, n, a, c);
    EXPECT_EQ(Ogg(1, n).Attr3, primo);
    EXPECT_EQ(p.RegistroImmagini.size(), immagini);

    // A picture string the object holds itself gives way to the new picture.
    Ogg(1, n).Map = "0000600008FC0000000000";
    SostituisciImmagine(p, 1, n, parvela::progetto::Pixel{48, 32, std::vector<int32_t>(48 * 32, 16777215)}, c);
    EXPECT_EQ(parvela::progetto::ImmagineOggetto(p.RegistroImmagini, Ogg(1, n)), p.RegistroImmagini[std::stoul(Ogg(1, n).Attr3)]);
    EXPECT_EQ(Ogg(1, n).Map, "");
}

// A picture larger than the room right of and below the one it replaces moves in until it ends at the
// display's edges, where it ran past them; one that fits stays where the old one stood. So does a
// picture placed with the tool.
TEST_F(ObjectText, ALargerPictureMovesInToStayOnTheDisplay) {
    const int n = AggiungiOggetto(p, 1);
    Ogg(1, n).Tipo = "IMAGE", Ogg(1, n).X = "200", Ogg(1, n).Y = "100", Ogg(1, n).Attr3 = "1";
    SostituisciImmagine(p, 1, n, parvela::progetto::Pixel{50, 30, std::vector<int32_t>(1500, 0)}, c);
    EXPECT_EQ(Ogg(1, n).X + "," + Ogg(1, n).Y + " " + Ogg(1, n).Attr + "x" + Ogg(1, n).Attr2, "186,96 54x32");
    SostituisciImmagine(p, 1, n, parvela::progetto::Pixel{12, 8, std::vector<int32_t>(96, 0)}, c);
    EXPECT_EQ(Ogg(1, n).X + "," + Ogg(1, n).Y + " " + Ogg(1, n).Attr + "x" + Ogg(1, n).Attr2, "186,96 12x8");
    // Wider than the display: cut to it and put at its left edge.
    SostituisciImmagine(p, 1, n, parvela::progetto::Pixel{300, 8, std::vector<int32_t>(2400, 0)}, c);
    EXPECT_EQ(Ogg(1, n).X + "," + Ogg(1, n).Y + " " + Ogg(1, n).Attr + "x" + Ogg(1, n).Attr2, "0,96 240x8");

    DialoghiCreazione d;
    d.Immagine = [](parvela::progetto::Pixel& img) {
        img = parvela::progetto::Pixel{50, 30, std::vector<int32_t>(1500, 0)};
        return true;
    };
    const int nuovo = CreaOggetto(p, 1, Strumento::Immagine, Banda{230, 120, 5, 5}, c, d);
    ASSERT_GT(nuovo, 0);
    EXPECT_EQ(Ogg(1, nuovo).X + "," + Ogg(1, nuovo).Y, "186,96");
}

TEST_F(ObjectText, ShapeDoubleClickFillsEmptyColoursOnColourDisplaysOnly) {
    struct Caso {
        const char* tipo;
        bool colori;
        const char *terzo, *quarto;
        bool cambiato;
    };
    const Caso casi[] = {
        {"RECTA", true, "", "", true},       {"LINE", true, "5", "", true},   {"WINKEYGRID", true, "", "7", true},
        {"CIRCLE", true, "5", "7", false},   {"RECTA", false, "", "", false}, {"TEXT", true, "", "", false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.tipo);
        Display(k.colori);
        const int n = AggiungiOggetto(p, 1);
        Ogg(1, n).Tipo = Ogg(2, n).Tipo = k.tipo;
        Ogg(1, n).ThirdColor = k.terzo, Ogg(1, n).FourthColor = k.quarto;
        EXPECT_EQ(ColoriVuotiAZero(p, 1, n, c), k.cambiato);
        EXPECT_EQ(Ogg(1, n).ThirdColor, k.cambiato && !*k.terzo ? "0" : k.terzo);
        EXPECT_EQ(Ogg(1, n).FourthColor, k.cambiato && !*k.quarto ? "0" : k.quarto);
        EXPECT_EQ(Ogg(2, n).ThirdColor, "");  // language 1's record only
    }
}
