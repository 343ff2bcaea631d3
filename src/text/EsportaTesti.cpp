// The translation text file as it is written: one language of the project, block by block.
#include "text/FileTestiLingua.h"
#include "text/FileTestiComune.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "catalogue/FinestraAllarme.h"
#include "common/Codifica.h"
#include "common/Indice.h"
#include "common/Testo.h"
#include "project/CelleVariabile.h"
#include "text/TabellaTesti.h"

namespace parvela::text {

using progetto::Lingua;
using progetto::ModelloProgetto;
using progetto::Pagina;
using progetto::ProfiloTerminale;
using progetto::Ub;
using progetto::Variabile;

namespace file_testi {

std::string Numero(int n, int cifre) {
    char b[24];
    std::snprintf(b, sizeof b, "%0*d", cifre, n);
    return b;
}

bool DiTipo(const progetto::FunzioneGrafica& f, const char* tipo) { return comune::UgualiSenzaMaiuscole(f.Tipo, tipo); }

int Cella(int pixel, int celle) { return std::max(1, catalogo::CellaPixel(pixel, celle)); }

std::vector<int> Usate(const ModelloProgetto& p, const ProfiloTerminale& t, const char* tipo) {
    std::vector<int> usate;
    const int n = std::string(tipo) == "STR" ? Ub(p.Lingue[1].VarStringhe) : Ub(p.Lingue[1].VarBitStringhe);
    for (int i = 1; i <= n; ++i)
        if (t.Grafico() ? ControllaUsoVarStringaGraph(p, i, tipo) : ControllaUsoVarStringa(p, i, tipo)) usate.push_back(i);
    return usate;
}

}  // namespace file_testi

namespace {

using namespace file_testi;

const char* const kFineRiga = "\r\n";

class Scrittore {
public:
    Scrittore(const ModelloProgetto& p, const ProfiloTerminale& t, int lingua)
        : p_(p), t_(t), l1_(p.Lingue[1]), l_(p.Lingue[comune::Z(lingua)]) {}
    RifiutoEsportazione rifiuto;

    std::string Scrivi(const TestaFileTesti& testa) {
        // The path is the file system's (UTF-8); in an 8-bit file it goes in the project's code page,
        // so that its letters neither make the file look like UTF-8 nor lack a place in it. A name an
        // older version kept as single-byte text keeps its letters.
        Riga(comune::ASingoloByte(comune::PercorsoLeggibile(testa.percorsoProgetto)));
        Riga(testa.modello);
        Riga(testa.nomeProgetto);
        Riga("Date: " + testa.data);
        Riga("");
        Riga("Nome Lingua:'" + comune::Maiuscolo(l_.Nome) + "'");
        Riga("");
        if (t_.Grafico()) Grafico();
        else Testo();
        Riga("");
        Riga("      END");
        return std::move(out_);
    }

private:
    void Riga(std::string_view s) {
        ++righe_;
        // A text's own line end would cut its line in two: the file would not read back.
        if (!rifiuto.riga && s.find_first_of("\r\n") != std::string_view::npos) rifiuto = {righe_, blocco_};
        out_ += s;
        out_ += kFineRiga;
    }
    void Incorniciato(const std::string& s) { Riga(kStx + s + kStx); }
    void Testa(const char* tipo, int n) { Riga(blocco_ = std::string(tipo) + " " + Numero(n, 3)); }

    // The cells of a page or alarm cut into rows of N_cols between frames.
    void Celle(const std::string& celle) {
        const int cols = std::max(1, t_.N_cols);
        const std::string cornice(comune::Z(cols + 2), kStx);
        Riga(cornice);
        for (std::size_t i = 0; i + comune::Z(cols) <= celle.size(); i += comune::Z(cols)) Incorniciato(celle.substr(i, comune::Z(cols)));
        Riga(cornice);
        Riga("");
    }

    void Testo() {
        const int n = std::max(0, t_.N_cols * t_.N_rows);
        for (int k = 1; k <= Ub(l1_.Pagine) && k <= Ub(l_.Pagine); ++k) {
            const auto& c1 = l1_.Pagine[comune::Z(k)].Celle;
            const auto& c = l_.Pagine[comune::Z(k)].Celle;
            std::string s(comune::Z(n), '\0');
            for (int j = 1; j <= n; ++j)
                if (j <= Ub(c) && !c[comune::Z(j)].Carattere.empty()) s[comune::Z(j - 1)] = c[comune::Z(j)].Carattere.front();
            // A variable's cells run on over row ends, never past the page; every cell one holds is
            // marked, a time or date's pattern wider than its digits too.
            for (int j = 1; j <= n && j <= Ub(c1); ++j) {
                const Variabile& v = c1[comune::Z(j)].Var;
                if (v.inizioVariabile > 0) s[comune::Z(j - 1)] = kCellaVariabile;
                if (v.inizioVariabile != j) continue;
                const int fine = std::min(n, j + progetto::CelleVariabile(v) - 1);
                for (int q = j; q <= fine; ++q) s[comune::Z(q - 1)] = kCellaVariabile;
            }
            Testa("PAG", k - 1);
            Celle(s);
        }
        // Every alarm is as large as the first one, and is read back with as many rows.
        const int celleAllarme = Ub(l_.AllarmiTesto) >= 1 ? Ub(l_.AllarmiTesto[1].Stringhe) : 0;
        for (int a = 1; a <= Ub(l1_.AllarmiTesto) && a <= Ub(l_.AllarmiTesto); ++a) {
            const auto& c = l_.AllarmiTesto[comune::Z(a)].Stringhe;
            std::string s(comune::Z(celleAllarme), ' ');
            for (int j = 1; j <= celleAllarme && j <= Ub(c); ++j)
                if (!c[comune::Z(j)].empty()) s[comune::Z(j - 1)] = c[comune::Z(j)].front();
            Testa("ALL", a - 1);
            Celle(s);
        }
        Variabili();
    }

    // Every character as its code: a 131 (an arrow of the terminal fonts) is written as 131.
    void Variabili() {
        int numero = 0;
        for (int s : Usate(p_, t_, "STR")) {
            if (s > Ub(l_.VarStringhe)) continue;
            Testa("VAR_STR", numero++);
            const auto& testi = l_.VarStringhe[comune::Z(s)].Stringhe;
            for (int r = 1; r <= Ub(l1_.VarStringhe[comune::Z(s)].Stringhe); ++r) {
                const std::string x = r <= Ub(testi) ? testi[comune::Z(r)] : std::string();
                Incorniciato(x);
            }
            Riga("");
        }
        numero = 0;
        for (int b : Usate(p_, t_, "BIT_STR")) {
            if (b > Ub(l_.VarBitStringhe)) continue;
            const auto& v = l_.VarBitStringhe[comune::Z(b)];
            Testa("VAR_BIT", numero++);
            Riga("BITS=0");
            for (int r = 1; r <= 16; ++r) Incorniciato(v.Falso[comune::Z(r)]);
            Riga("BITS=1");
            for (int r = 1; r <= 16; ++r) Incorniciato(v.Vero[comune::Z(r)]);
            Riga("");
        }
    }

    std::string Posizione(const progetto::FunzioneGrafica& f) const {
        const int cw = Cella(t_.LarghezzaPixel, t_.N_cols), ch = Cella(t_.AltezzaPixel, t_.N_rows);
        return Numero(static_cast<int>(std::floor(comune::Val(f.X) / cw)), 2) + "," +
               Numero(static_cast<int>(std::floor(comune::Val(f.Y) / ch)), 2);
    }

    void Oggetti(const std::vector<Pagina>& pagine1, const std::vector<Pagina>& pagine, const char* tipo, bool menu) {
        for (int k = 1; k <= Ub(pagine1) && k <= Ub(pagine); ++k) {
            Testa(tipo, k - 1);
            const auto& f1 = pagine1[comune::Z(k)].FunzioniGrafiche;
            const auto& f = pagine[comune::Z(k)].FunzioniGrafiche;
            for (int o = 1; o <= Ub(f1); ++o) {
                const auto& g = f1[comune::Z(o)];
                if (DiTipo(g, "TEXT")) {
                    std::string modo = g.Modo;
                    if (modo.size() < 4) modo.resize(4, ' ');
                    const std::string car = o <= Ub(f) ? f[comune::Z(o)].Car : std::string();
                    Riga(kStx + Posizione(g) + "," + g.Attr3 + "," + modo + kStx + car + kStx);
                } else if (menu && DiTipo(g, "MENU")) {
                    const auto& m1 = pagine1[comune::Z(k)].MenuGrafici;
                    const auto& m = pagine[comune::Z(k)].MenuGrafici;
                    const int voci = Ub(m1) >= 1 ? std::clamp<int>(m1[1].NumItem, 0, 8) : 0;
                    std::string r = std::string(1, kStx) + "MENU" + kStx + Posizione(g) + "," +
                                    (Ub(m1) >= 1 ? m1[1].DimItem : std::string()) + "," + Numero(voci, 2) + kStx;
                    for (int i = 1; i <= voci; ++i) r += (Ub(m) >= 1 ? m[1].Voci[comune::Z(i)].Text : std::string()) + kStx;
                    Riga(r);
                }
            }
            Riga("");
        }
    }

    void Grafico() {
        Oggetti(l1_.Pagine, l_.Pagine, "PAG", true);
        Oggetti(l1_.PagineAllarmi, l_.PagineAllarmi, "ALL", false);
        Variabili();
        // Every touch key takes a number, with face texts or without.
        int numero = 0;
        for (int k = 1; k <= Ub(l1_.Pagine); ++k)
            for (int q = 1; q <= Ub(l1_.Pagine[comune::Z(k)].PulsantiGrafici); ++q, ++numero) {
                if (k > Ub(l_.Pagine) || q > Ub(l_.Pagine[comune::Z(k)].PulsantiGrafici)) continue;
                const auto& facce = l_.Pagine[comune::Z(k)].PulsantiGrafici[comune::Z(q)].Testi;
                if (Ub(facce) < 1) continue;
                Testa("PULS", numero);
                for (int f = 1; f <= Ub(facce); ++f) Incorniciato(facce[comune::Z(f)].Testo);
                Riga("");
            }
    }

    const ModelloProgetto& p_;
    const ProfiloTerminale& t_;
    const Lingua& l1_;
    const Lingua& l_;
    std::string out_, blocco_;
    int righe_ = 0;
};

}  // namespace

std::string EsportaTesti(const ModelloProgetto& p, const ProfiloTerminale& t, int lingua, const TestaFileTesti& testa,
                         RifiutoEsportazione* rifiuto) {
    if (t.SenzaDisplay() || !(t.Testo() || t.Grafico()) || lingua < 1 || lingua > Ub(p.Lingue)) return {};
    Scrittore s(p, t, lingua);
    std::string file = s.Scrivi(testa);
    if (rifiuto) *rifiuto = s.rifiuto;
    return s.rifiuto.riga ? std::string() : file;
}

std::string NomeFileTesti(const std::string& scelto) {
    const std::size_t barra = scelto.find_last_of("/\\");
    const std::size_t punto = scelto.rfind('.');
    const bool estensione = punto != std::string::npos && (barra == std::string::npos || punto > barra + 1);
    // A .txt in other letters is the file chosen: file names here tell the letters apart, and a
    // second file beside it would leave the chosen one as it was.
    if (estensione && comune::Maiuscolo(scelto.substr(punto)) == ".TXT") return scelto;
    return (estensione ? scelto.substr(0, punto) : scelto) + ".txt";
}

}  // namespace parvela::text
