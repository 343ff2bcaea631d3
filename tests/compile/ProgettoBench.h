#pragma once
// The large colour graphic project of the benchmarks: P pages in L languages, each with texts,
// shapes, variables, I pictures and touch keys, on a 320 x 240 colour model.
#include <cstdio>
#include <string>

#include "OggettoProva.h"
#include "compile/CompilatoreS20.h"

namespace fixture {

namespace pg = parvela::progetto;

// The text is ten digits of size, "0003200032", then six hexadecimal digits for each of 1024
// pixels: 6154 characters. The buffers t and px have room for just their digits and the closing
// NUL.
inline std::string FiguraBench(int n) {
    char t[11];
    std::snprintf(t, sizeof t, "%05d%05d", 32, 32);
    std::string s = t;
    for (int i = 0; i < 32 * 32; ++i) {
        char px[7];
        // The unsigned product wraps modulo 2^32 and the mask keeps 24 bits, so a pixel never
        // needs a seventh digit. With n = 1 the first pixel is 40503, written 009E37.
        std::snprintf(px, sizeof px, "%06X", ((i * 2654435761u) ^ unsigned(n) * 40503u) & 0xFFFFFF);
        s += px;
    }
    return s;
}

inline pg::ModelloProgetto ProgettoBench(int P, int L, int I, parvela::compile::ContestoS20& c) {
    pg::ModelloProgetto p;
    pg::Redim(p.Lingue, L);
    p.Dati.MainCom = "COM_0";
    pg::PortaSeriale porta;
    porta.protocollo = "PROTO_VRL_MASTER";
    porta.baud = "115200";
    porta.bits = "8";
    porta.stops = "1";
    porta.parita = "NONE";
    p.PorteSeriali.push_back(porta);
    p.RegistroImmagini.assign(1, "");
    for (int i = 1; i <= I; ++i) p.RegistroImmagini.push_back(FiguraBench(i));
    for (int l = 1; l <= L; ++l) {
        auto& lg = p.Lingue[size_t(l)];
        lg.Nome = "Lingua " + std::to_string(l);
        pg::Redim(lg.Pagine, P);
        pg::Redim(lg.VarStringhe, 20);
        for (int s = 1; s <= 20; ++s) {
            lg.VarStringhe[size_t(s)].NomeVar = "STR" + std::to_string(1000 + s);
            lg.VarStringhe[size_t(s)].Com = "COM_0";
            lg.VarStringhe[size_t(s)].IndPlc = "0";
            lg.VarStringhe[size_t(s)].Stringhe.assign(17, "Stato " + std::to_string(l));
        }
        for (int n = 1; n <= P; ++n) {
            auto& pagina = lg.Pagine[size_t(n)];
            pg::Redim(pagina.Celle, 40);
            for (int v = 1; v <= 10; ++v) {
                auto& var = pagina.Celle[size_t(v)].Var.Modifica();
                // Odd v gives 1001 to 1020, the numbers in the STR names above: page 1, cell 1
                // gives 1000 + 11 % 20 + 1 = 1012. Even v gives n * 10 + v, which no other page
                // number repeats.
                var.idVariabile = std::to_string(v % 2 ? 1000 + (n * 10 + v) % 20 + 1 : n * 10 + v);
                var.tipoVar = v % 2 ? "STR" : "INT";
                var.dimVar = "WORD_WIDE";
                var.valCom = "COM_0";
                var.cifreVar = 8;
            }
            pagina.FunzioniGrafiche.assign(1, {});
            for (int k = 0; k < 10; ++k) {
                pagina.FunzioniGrafiche.push_back(Oggetto("TEXT", 8 * k, 16 * k, 0, 0, "DRAW", "Testo " + std::to_string(l * 1000 + k), {}, "D11"));
                pagina.FunzioniGrafiche.push_back(Oggetto(k % 2 ? "RECTA" : "CIRCLE", 10 * k, 5 * k, 30, 20));
                pagina.FunzioniGrafiche.push_back(Oggetto("LINE", 3 * k, 7 * k, 100, 120));
                pagina.FunzioniGrafiche.push_back(Oggetto("VAR", 20 * k, 10 * k, 40, 40, "DRAW", {}, std::to_string(k + 1)));
            }
            // Five consecutive pictures per page, wrapping past I: with I = 200, page 1 takes 6 to
            // 10 and page 40 takes 1 to 5. The picture text and its number use the same expression
            // and must stay in step.
            for (int k = 0; k < 5; ++k)
                pagina.FunzioniGrafiche.push_back(Oggetto("IMAGE", 40 * k, 50, 0, 0, "DRAW", {}, p.RegistroImmagini[size_t(1 + (n * 5 + k) % I)],
                                                                   std::to_string(1 + (n * 5 + k) % I)));
            pg::Redim(pagina.PulsantiGrafici, 4);
            for (int k = 1; k <= 4; ++k) {
                auto& t = pagina.PulsantiGrafici[size_t(k)];
                t.Tipo = k == 1 ? "1" : "0";
                t.Immagine = std::to_string(1 + (n + k) % I);
                t.MacroP = "MAC_PAGE";
                t.ParametriP[1] = std::to_string(k);
                pg::Redim(t.Testi, 2);
                for (int f = 1; f <= 2; ++f) {
                    t.Testi[size_t(f)].X = "4";
                    t.Testi[size_t(f)].Y = std::to_string(4 * f);
                    t.Testi[size_t(f)].Testo = "Tasto " + std::to_string(k * 10 + f);
                    t.Testi[size_t(f)].Attr3 = "D11";
                    t.Testi[size_t(f)].Modo = "DRAW";
                }
                pagina.FunzioniGrafiche.push_back(Oggetto("KEYS", 60 * k, 200, 50, 30, "DRAW", {}, std::to_string(k)));
            }
        }
    }
    // A fresh context drops whatever the caller had set in c. X_max and Y_max are last
    // coordinates, one less than the 320 x 240 size.
    c = parvela::compile::ContestoS20{};
    c.terminale.LineaModello = "Model=HOR_620D";
    c.terminale.Display = "GRAPHIC";
    c.terminale.DisplayColori = "YES";
    c.terminale.N_cols = 40;
    c.terminale.N_rows = 30;
    c.terminale.X_max = 319;
    c.terminale.Y_max = 239;
    c.terminale.PlcPresente = false;
    c.terminale.Memory = "&HFFFFFF";
    c.tipoRecord = 2;
    return p;
}

}  // namespace fixture
