/*
 * Builds a whole project model in memory, with no file read, so the same arguments give the same
 * page each time. PaginaAffollata first fills the tables that objects refer to (variable cells, a
 * button face, a menu, an image), then appends the objects through Oggetto and sets their colours
 * in one pass. Language 1 is completed before it is copied to language 2, where only texts are
 * changed afterwards. Tables are used from index 1, as elsewhere in the project model.
 */
#pragma once
// A busy graphic page built in code: one object of every kind (and every variable look), repeated to
// any count, for the pictures, the golden images and the drawing benchmark.
#include <string>

#include "project/Progetto.h"
#include "project/StringaImmagine.h"

namespace parvela::grafico::prova {

// Packs the numbers as decimal text, the form the model's fields take: w and h go to Attr and
// Attr2, a3 to Attr3. Colours and font are left at their defaults for the caller to set.
inline progetto::FunzioneGrafica Oggetto(const std::string& tipo, int x, int y, int w, int h,
                                         const std::string& modo = "DRAW", const std::string& car = {},
                                         const std::string& map = {}, const std::string& a3 = {}) {
    progetto::FunzioneGrafica f;
    f.Tipo = tipo, f.X = std::to_string(x), f.Y = std::to_string(y), f.Attr = std::to_string(w);
    f.Attr2 = std::to_string(h), f.Modo = modo, f.Car = car, f.Map = map, f.Attr3 = a3;
    return f;
}

// Page 1 of a project of two languages, `copie` copies of the pattern shifted a little each; colours
// for a colour display when `colori`.
inline progetto::ModelloProgetto PaginaAffollata(bool colori, int copie = 1) {
    using progetto::RedimPreserve;
    progetto::ModelloProgetto p;
    p.Lingue.resize(3);
    for (auto& l : p.Lingue) RedimPreserve(l.Pagine, 1);
    auto& pg = p.Lingue[1].Pagine[1];
    // Colours are decimal text with red in the lowest byte: 8421376 is 0x808000, so blue 128,
    // green 128, red 0.
    pg.ColoreSfondo = colori ? "8421376" : "0";  // teal
    const char* tipiVar[] = {"INT", "H_ISTO", "V_ISTO", "GRAPH", "TACHI", "TACHI_2", "SLIDE"};
    RedimPreserve(pg.Celle, 7);
    // Cell v takes look tipiVar[v - 1]; the VAR objects below carry Map "1" to "7" to match, so a
    // new look needs both a cell and an object.
    for (int v = 1; v <= 7; ++v) {
        pg.Celle[size_t(v)].Var.Modifica().tipoVar = tipiVar[v - 1];
        pg.Celle[size_t(v)].Var.Modifica().cifreVar = 4;
        pg.Celle[size_t(v)].Var.Modifica().puntoVar = 1;
    }
    RedimPreserve(pg.PulsantiGrafici, 1);
    pg.PulsantiGrafici[1].Tipo = "0";
    RedimPreserve(pg.PulsantiGrafici[1].Testi, 1);
    auto& faccia = pg.PulsantiGrafici[1].Testi[1];
    faccia.X = colori ? "6" : "1", faccia.Y = colori ? "4" : "0", faccia.Testo = "OK", faccia.Attr3 = "D11", faccia.Attr2 = "8";
    faccia.ForeColor = "16777215", faccia.BackColor = "255";
    RedimPreserve(pg.MenuGrafici, 1);
    pg.MenuGrafici[1].NumItem = 2;
    pg.MenuGrafici[1].DimItem = "D11";
    pg.MenuGrafici[1].Voci[1].Text = "START";
    pg.MenuGrafici[1].Voci[2].Text = "STOP";
    progetto::Pixel img{12, 8, {}};
    // Pixels go in row by row, 96 in all, as 12 by 8 requires. Diagonal stripes come from the sum:
    // x = 1, y = 2 gives 3, a multiple of 3, hence 0.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) img.rgb.push_back((x + y) % 3 == 0 ? 0 : (colori ? 0x00C0FF : 16777215));
    p.RegistroImmagini.push_back(progetto::CreaStringaImmagine(img, colori));

    auto& o = pg.FunzioniGrafiche;
    for (int k = 0; k < copie; ++k) {
        // The shift runs 0, 2, up to 14 and then starts again, so copy 9 (k = 8) lies exactly on
        // the first.
        const int d = (k % 8) * 2;
        o.push_back(Oggetto("TEXT", 6 + d, 4 + d, 60, 8, "DRAW", "PARVELA", "", "D11"));
        o.push_back(Oggetto("TEXT", 6 + d, 16 + d, 48, 16, "DEL", "BIG", "", "D22"));
        o.push_back(Oggetto("RECTA", 80 + d, 4 + d, 40, 24));
        o.push_back(Oggetto("RECTA", 126 + d, 4 + d, 30, 24, "DEL_FILL"));
        o.push_back(Oggetto("ROUNDRECTA", 162 + d, 4 + d, 36, 24, "DRAW_FILL"));
        o.push_back(Oggetto("CIRCLE", 204 + d, 4 + d, 28, 255));
        o.push_back(Oggetto("CIRCLE", 204 + d, 40 + d, 28, 159, "DRAW_FILL"));
        o.push_back(Oggetto("LINE", 6 + d, 40 + d, 70, 60));
        o.push_back(Oggetto("WINKEY", 84 + d, 44 + d, 36, 20, "DRAW"));
        o.push_back(Oggetto("VAR", 130 + d, 40 + d, 30, 8, "DRAW", "+VVVV.V", "1", "D11"));
        o.push_back(Oggetto("VAR", 130 + d, 52 + d, 60, 12, "DRAW", "VVVV.V", "2", "D11"));
        o.push_back(Oggetto("VAR", 6 + d, 70 + d, 12, 48, "DRAW", "VVVV.V", "3", "D11"));
        o.push_back(Oggetto("VAR", 24 + d, 70 + d, 60, 40, "DRAW", "VVVV.V", "4", "D11"));
        o.push_back(Oggetto("VAR", 90 + d, 70 + d, 40, 32, "DRAW", "VVVV.V", "5", "D11"));
        o.push_back(Oggetto("VAR", 136 + d, 70 + d, 30, 30, "DRAW", "VVVV.V", "6", "D11"));
        o.push_back(Oggetto("VAR", 176 + d, 80 + d, 56, 12, "DRAW", "VVVV.V", "7", "D11"));
        o.push_back(Oggetto("IMAGE", 176 + d, 100 + d, 12, 8, "DEL", "", "", "1"));
        o.push_back(Oggetto("KEYS", 100 + d, 108 + d, 30, 14, "DRAW", "", "1", "0"));
        o.push_back(Oggetto("MENU", 24 + d, 111 + d, 60, 17, "DRAW", "", "1"));
    }
    for (auto& f : o) {
        if (colori) {
            f.ForeColor = "65535";      // yellow
            f.BackColor = "8388608";    // navy
            f.ThirdColor = "16777215";  // white
        } else {
            f.ForeColor = f.BackColor = f.ThirdColor = f.FourthColor = "0";
        }
    }
    // Colour displays: the first text in a proportional font, the big one in the terminal's own.
    if (colori) o[1].Font = 1;
    // Cleared after the colour pass, which also runs over slot 0, so that the slot ends up blank.
    o.front() = {};
    p.Lingue[2].Pagine[1] = pg;
    // Only TEXT objects change: in a VAR, Car holds the digit pattern, such as "+VVVV.V", and must
    // stay.
    for (auto& f : p.Lingue[2].Pagine[1].FunzioniGrafiche)
        if (f.Tipo == "TEXT") f.Car = "TESTO";
    p.Lingue[2].Pagine[1].MenuGrafici[1].Voci[1].Text = "AVVIO";
    p.Lingue[2].Pagine[1].MenuGrafici[1].Voci[2].Text = "FERMA";
    return p;
}

// Objects in one copy of the pattern.
constexpr int kOggettiPerCopia = 19;

}  // namespace parvela::grafico::prova
