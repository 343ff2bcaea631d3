// Not a test: times the page editor's drawing pass over 300 objects at zoom 4, and a scripted drag
// over that page (XOR outline out, move, outline in), as the window does them; then the drawing pass
// and a press's hit test over a page of objects whose four geometry fields a hand-made file fills
// with a megabyte each. Run from a Release build.
#include <QGuiApplication>
#include <chrono>
#include <cstdio>

#include "PaginaAffollata.h"
#include "graphic/EditorPagina.h"
#include "graphic/draw/DisegnoPagina.h"

using namespace parvela::grafico;
using Orologio = std::chrono::steady_clock;

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int copie = (300 + prova::kOggettiPerCopia - 1) / prova::kOggettiPerCopia;
    for (bool colori : {false, true}) {
        auto p = prova::PaginaAffollata(colori, copie);
        p.Lingue[1].Pagine[1].FunzioniGrafiche.resize(301);
        ParametriDisegno d;
        d.zoom = 4;
        d.colori = colori;
        PittoreImmagine tela(d.LarghezzaTela(), d.AltezzaTela());
        DisegnaOggetti(tela, p, 1, d);  // warm the glyph cache
        const int giri = 20;
        auto t0 = Orologio::now();
        for (int i = 0; i < giri; ++i) DisegnaOggetti(tela, p, 1, d);
        const double ms = std::chrono::duration<double, std::milli>(Orologio::now() - t0).count() / giri;

        // A drag of a rectangle across the page: 200 mouse moves.
        ContestoEditor c;
        c.zoom = 4;
        c.display = {239, 127, 40, 16, colori};
        CRect r;
        r.Carica(p.Lingue[1].Pagine[1].FunzioniGrafiche[3], 4);
        Trascinamento t;
        t.IniziaSposta(p.Lingue[1].Pagine[1], 3, r, r.Left + 2, r.Top + 2, c);
        double peggiore = 0;
        auto t1 = Orologio::now();
        for (int i = 0; i < 200; ++i) {
            auto a = Orologio::now();
            CRect o = t.Contorno();
            tela.ContornoXor(o.Left, o.Top, o.Right, o.Bottom);
            t.Muovi(r.Left + 2 + i * 4, r.Top + 2 + i * 2);
            o = t.Contorno();
            tela.ContornoXor(o.Left, o.Top, o.Right, o.Bottom);
            peggiore = std::max(peggiore, std::chrono::duration<double, std::milli>(Orologio::now() - a).count());
        }
        const double trascina = std::chrono::duration<double, std::milli>(Orologio::now() - t1).count() / 200;
        std::printf("%s: redraw of 300 objects at zoom 4: %.2f ms; drag step: %.3f ms average, %.3f ms worst\n",
                    colori ? "colour" : "monochrome", ms, trascina, peggiore);
    }
    // A megabyte of nines (a number past any range) and a real position with a megabyte of decimals.
    for (const char* kind : {"9", "3"}) {
        const std::size_t mega = 1 << 20;
        auto campo = [&](int v) { return kind[0] == '9' ? std::string(mega, '9') : std::to_string(v) + "." + std::string(mega, '3'); };
        auto p = prova::PaginaAffollata(false);
        auto& o = p.Lingue[1].Pagine[1].FunzioniGrafiche;
        o.resize(1);
        for (int k = 0; k < 20; ++k) {
            parvela::progetto::FunzioneGrafica f;
            f.Tipo = "RECTA", f.Modo = "DRAW_FILL";
            f.X = campo(10 + k % 10), f.Y = campo(10 + k % 10), f.Attr = campo(100), f.Attr2 = campo(100);
            o.push_back(f);
        }
        ParametriDisegno d;
        d.zoom = 4;
        PittoreImmagine tela(d.LarghezzaTela(), d.AltezzaTela());
        auto t0 = Orologio::now();
        DisegnaOggetti(tela, p, 1, d);
        const double disegno = std::chrono::duration<double, std::milli>(Orologio::now() - t0).count();
        bool crescente = false;
        CRect r;
        t0 = Orologio::now();
        // A press where none lies: every object is read.
        TrovaOggetto(p.Lingue[1].Pagine[1], 2, 2, 4, crescente, r);
        const double premi = std::chrono::duration<double, std::milli>(Orologio::now() - t0).count();
        std::printf("20 objects of 1 MB fields (%s): redraw %.1f ms, hit test of a press %.1f ms\n",
                    kind[0] == '9' ? "nines" : "decimals", disegno, premi);
    }
    return 0;
}
