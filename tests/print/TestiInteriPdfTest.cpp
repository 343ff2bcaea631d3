// The printout of a colour page with 8-pixel text columns, rendered back from the PDF: every
// Standard-font text of every size comes out whole, as wide as the reference bar under it; and the
// printout's tables read back word by word, no cell run together with the next.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>

#include <cstdio>
#include <map>
#include <sstream>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "graphic/SessioneGrafica.h"
#include "ladder/StatoLadder.h"
#include "ladder/ui/DialoghiLadderQt.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "print/ui/ComandiStampa.h"
#include "print/ui/frmPrint.h"
#include "project/ui/DocumentoQt.h"
#include "support/Modali.h"
#include "support/BancoPrincipale.h"
#include "support/TempFolder.h"
#include "BancoStampa.h"

namespace parvela::stampa::ui {
namespace {

namespace fs = std::filesystem;

bool Rosso(QRgb c) { return qRed(c) > 180 && qGreen(c) < 110 && qBlue(c) < 110; }
bool Verde(QRgb c) { return qGreen(c) > 180 && qRed(c) < 110 && qBlue(c) < 110; }

// The runs of rows that hold the colour, top to bottom, each with its leftmost and rightmost column.
struct Fascia {
    int da, a, sinistra, destra;
};
std::vector<Fascia> Fasce(const QImage& img, bool (*colore)(QRgb)) {
    std::vector<Fascia> r;
    bool dentro = false;
    for (int y = 0; y < img.height(); ++y) {
        int s = img.width(), d = -1;
        for (int x = 0; x < img.width(); ++x)
            if (colore(img.pixel(x, y))) s = std::min(s, x), d = std::max(d, x);
        if (d < 0) {
            dentro = false;
            continue;
        }
        if (!dentro) r.push_back({y, y, s, d});
        Fascia& f = r.back();
        f.a = y, f.sinistra = std::min(f.sinistra, s), f.destra = std::max(f.destra, d);
        dentro = true;
    }
    return r;
}

using TestiInteriPdf = BancoStampa;

// Each size of the model's list, "HHHH" in red on white with a red bar under it as wide as four
// 8-pixel columns times the width (less the last glyph's gap). On paper the text spans its bar.
TEST_F(TestiInteriPdf, EveryTextSizeComesOutWholeOnTheSheet) {
    // A new project of a 320 x 240 colour terminal of 40 x 30 text cells of 8 x 8 pixels.
    test::NuovoProgettoDelModello(*main, "QO_686", "colore8");
    ASSERT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=QO_686");
    ASSERT_GE(progetto::Ub(main->Documento().Documento().Modello().Lingue[1].Pagine), 1);

    // Two columns: the left one in red, the right one in green.
    struct Colonna {
        int x;
        const char* colore;
        bool (*riconosci)(QRgb);
        std::vector<std::pair<int, int>> dimensioni;
    };
    const Colonna colonne[] = {{4, "255", Rosso, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {4, 4}}},
                               {164, "65280", Verde, {{1, 3}, {2, 3}, {3, 3}, {1, 4}, {2, 4}}}};
    main->Documento().Documento().Esegui([&](progetto::ModelloProgetto& p) {
        for (size_t l = 1; l < p.Lingue.size(); ++l) {
            progetto::Pagina& pg = p.Lingue[l].Pagine[1];
            pg.ColoreSfondo = "16777215";
            pg.FunzioniGrafiche.assign(1, {});
            for (const Colonna& c : colonne) {
                int y = 2;
                for (auto [ml, mh] : c.dimensioni) {
                    progetto::FunzioneGrafica t;
                    t.Tipo = "TEXT", t.Modo = "DRAW", t.Car = "HHHH", t.Font = 0;
                    t.X = std::to_string(c.x), t.Y = std::to_string(y);
                    t.Attr3 = "D" + std::to_string(ml) + std::to_string(mh);
                    t.Attr = std::to_string(32 * ml), t.Attr2 = std::to_string(8 * mh);
                    t.ForeColor = c.colore, t.BackColor = "16777215", t.ThirdColor = "0";
                    progetto::FunzioneGrafica barra;
                    barra.Tipo = "RECTA", barra.Modo = "DRAW_FILL", barra.ForeColor = c.colore;
                    barra.X = t.X, barra.Y = std::to_string(y + 8 * mh + 3);
                    barra.Attr = std::to_string(31 * ml), barra.Attr2 = "3";
                    pg.FunzioniGrafiche.push_back(t);
                    pg.FunzioniGrafiche.push_back(barra);
                    y += 8 * mh + 8;
                }
            }
        }
    });
    test::AllaProssimaModale([](QWidget* w) {
        auto* d = qobject_cast<frmPrint*>(w);
        ASSERT_NE(d, nullptr);
        d->cmdStampa[1]->click();
    });
    main->Azione("mnuStampa")->trigger();
    ASSERT_TRUE(fs::exists(pdf));

    // As pixel maps, not PNG: the same pixels, and the compression of every sheet took half the
    // case's processor time.
    Uscita("pdftoppm -r 150 '" + pdf.string() + "' '" + (cartella / "foglio").string() + "'");
    for (const Colonna& c : colonne) {
        SCOPED_TRACE(c.colore);
        // The sheet that holds page 1's picture: the one with the most bands of the colour.
        std::vector<Fascia> fasce;
        for (const auto& e : fs::directory_iterator(cartella.path()))
            if (e.path().extension() == ".ppm") {
                std::vector<Fascia> f = Fasce(QImage(QString::fromStdString(e.path().string())), c.riconosci);
                // A stray dot (the canvas's mark of the selected object, or a speck of the picture's
                // lossy compression) is no band.
                std::erase_if(f, [](const Fascia& x) { return x.a - x.da < 4 && x.destra - x.sinistra < 3; });
                if (f.size() > fasce.size()) fasce = f;
            }
        std::string elenco;
        for (const Fascia& f : fasce)
            elenco += std::to_string(f.da) + "-" + std::to_string(f.a) + ":" + std::to_string(f.sinistra) + "-" +
                      std::to_string(f.destra) + " ";
        ASSERT_EQ(fasce.size(), 2 * c.dimensioni.size()) << elenco;
        for (size_t i = 0; i < c.dimensioni.size(); ++i) {
            SCOPED_TRACE(testing::Message() << c.dimensioni[i].first << "x" << c.dimensioni[i].second);
            const Fascia& t = fasce[2 * i];
            const Fascia& b = fasce[2 * i + 1];
            const double larghezzaBarra = b.destra - b.sinistra + 1;
            EXPECT_NEAR(t.sinistra, b.sinistra, 2);
            // A cut text ended near three quarters of its bar. A one-pixel stem read back through the
            // picture's lossy compression and the sheet's resampling may lose a pixel or two at an edge.
            EXPECT_GT((t.destra - t.sinistra + 1) / larghezzaBarra, 0.9);
            EXPECT_LT((t.destra - t.sinistra + 1) / larghezzaBarra, 1.1);
        }
    }
}

// The words of a PDF as pdftotext separates them, each with the number of times it comes.
std::map<std::string, int> ParolePdf(const fs::path& pdf) {
    std::map<std::string, int> parole;
    const std::string t = Uscita("pdftotext -bbox '" + pdf.string() + "' - 2>/dev/null");
    for (size_t i = 0; (i = t.find("<word ", i)) != std::string::npos; ++i) {
        const size_t da = t.find('>', i) + 1, a = t.find("</word>", da);
        if (a == std::string::npos) break;
        std::string w = t.substr(da, a - da);
        for (const auto& [entita, c] : {std::pair<std::string, std::string>{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"},
                                       {"&quot;", "\""}, {"&apos;", "'"}})
            for (size_t k; (k = w.find(entita)) != std::string::npos;) w.replace(k, entita.size(), c);
        ++parole[w];
    }
    return parole;
}

using PrintedTables = BancoStampa;

// The tables of a printout (the page's variables and key macros, the string and bit-string texts), in
// every interface language: every word of every cell comes out as a word of its own, never run
// together with the next cell's, whatever the texts: cells as long as their columns, texts that end on
// a tab stop or run past it, the widest digits, Polish and accented letters.
TEST_F(PrintedTables, NoCellRunsIntoTheNext) {
    Apri("text_nue780.vrl");
    Documento().Esegui([](progetto::ModelloProgetto& m) {
        progetto::Lingua& l1 = m.Lingue[1];
        auto& tasti = l1.Pagine[1].Pulsanti;
        if (tasti.size() < 2) tasti.resize(2);
        progetto::PulsantePagina& t = tasti[1];
        t.NomeTasto = "F0W8888888";  // ten characters, as wide as its column
        t.MacroP = "MAC_SETVAL_888";  // fourteen, as wide as its column
        t.ParametriP = {"", "DATA.88888", "9999999999", "WWWWWWWWWW", "\xC0\xC8\xCC\xD2\xD9\xC0\xC8\xCC\xD2\xD9", ""};
        t.MacroR = "MAC_RESETV_000";
        t.ParametriR = {"", "FLAG.00000", "7777777777", "MMMMMMMMMM", "6666666666", ""};
        for (size_t l = 1; l < m.Lingue.size(); ++l) {
            m.Lingue[l].Nome = l == 1 ? "Polski" : "Fran\xE7" "ais";
            auto& vs = m.Lingue[l].VarStringhe;
            if (vs.size() < 2) vs.resize(2);
            progetto::VarStringa& v = vs[1];
            v.NomeVar = "SPEED_SETPOINT_8888", v.Com = "88", v.IndPlc = "DATA.8888";
            v.Stringhe.resize(4);
            v.Stringhe[1] = "88888888";           // ends on a tab stop
            v.Stringhe[2] = "MMMMMMMMMMMMMMMMM";  // past the next
            v.Stringhe[3] = "\xC9T\xC9\xC0\xE8\xE9\xEA\xEB";
            auto& vb = m.Lingue[l].VarBitStringhe;
            if (vb.size() < 2) vb.resize(2);
            vb[1].NomeVar = "MOTOR_STATE_WWWW", vb[1].Com = "00", vb[1].IndPlc = "FLAG.0000";
            vb[1].Vero[1] = "88888888", vb[1].Falso[1] = "00000000";
            vb[1].Vero[2] = "WWWWWWWWWWWWW", vb[1].Falso[2] = "\xC0\xC8\xCC";
        }
    });
    const ladder::StatoLadder& ladder = ladder::LadderDi(std::as_const(Documento()));
    for (const int offset : {0, 10000, 20000}) {
        SCOPED_TRACE(offset);
        comune::ImpostaOffsetLingua(offset);
        Scegli([](frmPrint& d) {
            for (int i : {3, 6, 7, 8, 9, 10}) d.chkPrint[size_t(i)]->setChecked(false);
            d.cmbPage[1]->setCurrentIndex(0);  // page 1 alone
        });
        main->Azione("mnuStampa")->trigger();
        const progetto::ModelloProgetto& m = Documento().Modello();
        const GrigliaStampa tabelle[] = {VariabiliPaginaStampa(m, Documento().Terminale(), ladder, 1),
                                         CaricaMacroPaginaGriglia(m, 1), CaricaStringheGriglia(m),
                                         CaricaBitStringheGriglia(m)};
        comune::ImpostaOffsetLingua(10000);
        const std::map<std::string, int> parole = ParolePdf(pdf);
        ASSERT_FALSE(parole.empty());
        int celle = 0;
        for (const GrigliaStampa& g : tabelle)
            for (const RigaGriglia& r : g)
                for (const std::string& cella : r) {
                    std::istringstream in(cella);
                    for (std::string w; in >> w; ++celle)
                        EXPECT_TRUE(parole.count(w)) << "\"" << w << "\" of \"" << cella << "\" not a word of its own";
                }
        EXPECT_GT(celle, 60);
        // Polish headings, whole: "Język" is the language heading's first word.
        if (offset == 20000) { EXPECT_TRUE(parole.count("J\xC4\x99zyk")); }
    }
}

}  // namespace
}  // namespace parvela::stampa::ui
