#include "text/FileTestiLingua.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "common/CaratteriTerminale.h"
#include "common/Codifica.h"
#include "common/Indice.h"
#include "common/Testo.h"
#include "project/StrutturaProgetto.h"
#include "text/TabellaTesti.h"

namespace parvela::text {

using progetto::Lingua;
using progetto::ModelloProgetto;
using progetto::Pagina;
using progetto::ProfiloTerminale;
using progetto::Ub;
using progetto::Variabile;

namespace {

constexpr char kStx = 2;
constexpr char kCellaVariabile = '\xFE';
const char* const kFineRiga = "\r\n";

std::string Numero(int n, int cifre) {
    char b[24];
    std::snprintf(b, sizeof b, "%0*d", cifre, n);
    return b;
}

std::string Da131(std::string s) {
    std::replace(s.begin(), s.end(), '\x83', '\xA0');
    return s;
}

bool DiTipo(const progetto::FunzioneGrafica& f, const char* tipo) { return Maiuscolo(f.Tipo) == tipo; }

// Cells a variable takes on a text page: sign, digits, decimals and point.
int CelleVariabile(const Variabile& v) {
    const int n = (v.tipoVar == "INT" || v.tipoVar == "INT_0" ? 1 : 0) + v.cifreVar + v.puntoVar + (v.puntoVar > 0 ? 1 : 0);
    return std::max(1, n);
}

// Pixels of one character cell: display size over cells, halves to the even neighbour.
int Cella(int pixel, int celle) {
    if (celle <= 0) return 1;
    return std::max(1, static_cast<int>(ArrotondaPari(static_cast<double>(pixel) / celle)));
}


// The used string (tipo "STR") or bit-string variables in list order.
std::vector<int> Usate(const ModelloProgetto& p, const ProfiloTerminale& t, const char* tipo) {
    std::vector<int> usate;
    const int n = std::string(tipo) == "STR" ? Ub(p.Lingue[1].VarStringhe) : Ub(p.Lingue[1].VarBitStringhe);
    for (int i = 1; i <= n; ++i)
        if (t.Grafico() ? ControllaUsoVarStringaGraph(p, i, tipo) : ControllaUsoVarStringa(p, i, tipo)) usate.push_back(i);
    return usate;
}

class Scrittore {
public:
    Scrittore(const ModelloProgetto& p, const ProfiloTerminale& t, int lingua)
        : p_(p), t_(t), l1_(p.Lingue[1]), l_(p.Lingue[Z(lingua)]) {}

    std::string Scrivi(const TestaFileTesti& testa) {
        Riga(testa.percorsoProgetto);
        Riga(testa.modello);
        Riga(testa.nomeProgetto);
        Riga("Date: " + testa.data);
        Riga("");
        Riga("Nome Lingua:'" + Maiuscolo(l_.Nome) + "'");
        Riga("");
        if (t_.Grafico()) Grafico();
        else Testo();
        Riga("");
        Riga("      END");
        return std::move(out_);
    }

private:
    void Riga(std::string_view s) {
        out_ += s;
        out_ += kFineRiga;
    }
    void Incorniciato(const std::string& s) { Riga(kStx + s + kStx); }
    void Testa(const char* tipo, int n) { Riga(std::string(tipo) + " " + Numero(n, 3)); }

    // The cells of a page or alarm cut into rows of N_cols between frames.
    void Celle(const std::string& celle) {
        const int cols = std::max(1, t_.N_cols);
        const std::string cornice(Z(cols + 2), kStx);
        Riga(cornice);
        for (std::size_t i = 0; i + Z(cols) <= celle.size(); i += Z(cols)) Incorniciato(celle.substr(i, Z(cols)));
        Riga(cornice);
        Riga("");
    }

    void Testo() {
        const int n = std::max(0, t_.N_cols * t_.N_rows);
        for (int k = 1; k <= Ub(l1_.Pagine) && k <= Ub(l_.Pagine); ++k) {
            const auto& c1 = l1_.Pagine[Z(k)].Celle;
            const auto& c = l_.Pagine[Z(k)].Celle;
            std::string s(Z(n), '\0');
            for (int j = 1; j <= n; ++j)
                if (j <= Ub(c) && !c[Z(j)].Carattere.empty()) s[Z(j - 1)] = c[Z(j)].Carattere.front();
            // A variable's cells run on over row ends, never past the page.
            for (int j = 1; j <= n && j <= Ub(c1); ++j) {
                const Variabile& v = c1[Z(j)].Var;
                if (v.inizioVariabile != j) continue;
                const int fine = std::min(n, j + CelleVariabile(v) - 1);
                for (int q = j; q <= fine; ++q) s[Z(q - 1)] = kCellaVariabile;
            }
            Testa("PAG", k - 1);
            Celle(s);
        }
        // Every alarm is as large as the first one, and is read back with as many rows.
        const int celleAllarme = Ub(l_.AllarmiTesto) >= 1 ? Ub(l_.AllarmiTesto[1].Stringhe) : 0;
        for (int a = 1; a <= Ub(l1_.AllarmiTesto) && a <= Ub(l_.AllarmiTesto); ++a) {
            const auto& c = l_.AllarmiTesto[Z(a)].Stringhe;
            std::string s(Z(celleAllarme), ' ');
            for (int j = 1; j <= celleAllarme && j <= Ub(c); ++j)
                if (!c[Z(j)].empty()) s[Z(j - 1)] = c[Z(j)].front();
            Testa("ALL", a - 1);
            Celle(s);
        }
        Variabili(true);
    }

    void Variabili(bool testo) {
        int numero = 0;
        for (int s : Usate(p_, t_, "STR")) {
            if (s > Ub(l_.VarStringhe)) continue;
            Testa("VAR_STR", numero++);
            const auto& testi = l_.VarStringhe[Z(s)].Stringhe;
            for (int r = 1; r <= Ub(l1_.VarStringhe[Z(s)].Stringhe); ++r) {
                const std::string x = r <= Ub(testi) ? testi[Z(r)] : std::string();
                Incorniciato(testo ? Da131(x) : x);
            }
            Riga("");
        }
        numero = 0;
        for (int b : Usate(p_, t_, "BIT_STR")) {
            if (b > Ub(l_.VarBitStringhe)) continue;
            const auto& v = l_.VarBitStringhe[Z(b)];
            Testa("VAR_BIT", numero++);
            Riga("BITS=0");
            for (int r = 1; r <= 16; ++r) Incorniciato(Da131(v.Falso[Z(r)]));
            Riga("BITS=1");
            for (int r = 1; r <= 16; ++r) Incorniciato(Da131(v.Vero[Z(r)]));
            Riga("");
        }
    }

    std::string Posizione(const progetto::FunzioneGrafica& f) const {
        const int cw = Cella(t_.LarghezzaPixel, t_.N_cols), ch = Cella(t_.AltezzaPixel, t_.N_rows);
        return Numero(static_cast<int>(std::floor(Val(f.X) / cw)), 2) + "," +
               Numero(static_cast<int>(std::floor(Val(f.Y) / ch)), 2);
    }

    void Oggetti(const std::vector<Pagina>& pagine1, const std::vector<Pagina>& pagine, const char* tipo, bool menu) {
        for (int k = 1; k <= Ub(pagine1) && k <= Ub(pagine); ++k) {
            Testa(tipo, k - 1);
            const auto& f1 = pagine1[Z(k)].FunzioniGrafiche;
            const auto& f = pagine[Z(k)].FunzioniGrafiche;
            for (int o = 1; o <= Ub(f1); ++o) {
                const auto& g = f1[Z(o)];
                if (DiTipo(g, "TEXT")) {
                    std::string modo = g.Modo;
                    if (modo.size() < 4) modo.resize(4, ' ');
                    const std::string car = o <= Ub(f) ? f[Z(o)].Car : std::string();
                    Riga(kStx + Posizione(g) + "," + g.Attr3 + "," + modo + kStx + car + kStx);
                } else if (menu && DiTipo(g, "MENU")) {
                    const auto& m1 = pagine1[Z(k)].MenuGrafici;
                    const auto& m = pagine[Z(k)].MenuGrafici;
                    const int voci = Ub(m1) >= 1 ? std::clamp<int>(m1[1].NumItem, 0, 8) : 0;
                    std::string r = std::string(1, kStx) + "MENU" + kStx + Posizione(g) + "," +
                                    (Ub(m1) >= 1 ? m1[1].DimItem : std::string()) + "," + Numero(voci, 2) + kStx;
                    for (int i = 1; i <= voci; ++i) r += (Ub(m) >= 1 ? m[1].Voci[Z(i)].Text : std::string()) + kStx;
                    Riga(r);
                }
            }
            Riga("");
        }
    }

    void Grafico() {
        Oggetti(l1_.Pagine, l_.Pagine, "PAG", true);
        Oggetti(l1_.PagineAllarmi, l_.PagineAllarmi, "ALL", false);
        Variabili(false);
        // Every touch key takes a number, with face texts or without.
        int numero = 0;
        for (int k = 1; k <= Ub(l1_.Pagine); ++k)
            for (int q = 1; q <= Ub(l1_.Pagine[Z(k)].PulsantiGrafici); ++q, ++numero) {
                if (k > Ub(l_.Pagine) || q > Ub(l_.Pagine[Z(k)].PulsantiGrafici)) continue;
                const auto& facce = l_.Pagine[Z(k)].PulsantiGrafici[Z(q)].Testi;
                if (Ub(facce) < 1) continue;
                Testa("PULS", numero);
                for (int f = 1; f <= Ub(facce); ++f) Incorniciato(facce[Z(f)].Testo);
                Riga("");
            }
    }

    const ModelloProgetto& p_;
    const ProfiloTerminale& t_;
    const Lingua& l1_;
    const Lingua& l_;
    std::string out_;
};

// ---- reading ----

std::string SenzaBlanchiIniziali(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return std::string(s.substr(i));
}

enum class TipoBlocco { PAG, ALL, VAR_STR, VAR_BIT, PULS };

struct Blocco {
    TipoBlocco tipo;
    int numero = 0;
    std::string testa;
    std::vector<std::string> righe;  // up to the next head, blank lines included
};

// A head: its key word after leading blanks, any letter case, then the block number. Text lines
// always begin with STX, so they are never taken for a head.
bool LeggiTesta(const std::string& riga, bool grafico, TipoBlocco& tipo, std::string& numero) {
    const std::string s = Maiuscolo(SenzaBlanchiIniziali(riga));
    static const std::pair<const char*, TipoBlocco> chiavi[] = {{"VAR_STR", TipoBlocco::VAR_STR},
                                                               {"VAR_BIT", TipoBlocco::VAR_BIT},
                                                               {"PULS", TipoBlocco::PULS},
                                                               {"PAG", TipoBlocco::PAG},
                                                               {"ALL", TipoBlocco::ALL}};
    for (const auto& [chiave, t] : chiavi) {
        if (!IniziaCon(s, chiave)) continue;
        if (t == TipoBlocco::PULS && !grafico) return false;
        tipo = t;
        numero = s.substr(std::string_view(chiave).size());
        return true;
    }
    return false;
}

struct ErroreRiga {
    std::string riga;
};

// A text between STX bytes of a text project's string line: the line less its first and last byte.
std::string TraCornici(const std::string& riga) {
    if (riga.size() < 2) throw ErroreRiga{riga};
    return riga.substr(1, riga.size() - 2);
}

// A graphic project's string line: the text up to the last STX.
std::string FinoUltimoStx(const std::string& riga) {
    const std::size_t p = riga.rfind(kStx);
    if (p == std::string::npos || p < 1) return {};
    if (riga.size() == 3 && riga[1] == kStx) return {};
    return riga.substr(1, p - 1);
}

std::vector<std::string> Dividi(const std::string& s, char separatore) {
    std::vector<std::string> parti(1);
    for (char c : s) {
        if (c == separatore) parti.emplace_back();
        else parti.back() += c;
    }
    return parti;
}

int NumeroCampo(const std::string& campo, const std::string& riga) {
    const auto n = InteroDecimale(campo);
    if (!n || *n < 0 || *n > 9999) throw ErroreRiga{riga};
    return static_cast<int>(*n);
}

class Lettore {
public:
    Lettore(ModelloProgetto& p, const ProfiloTerminale& t, int d)
        : p_(p), t_(t), d_(d), cw_(Cella(t.LarghezzaPixel, t.N_cols)), ch_(Cella(t.AltezzaPixel, t.N_rows)),
          stringhe_(Usate(p, t, "STR")), bit_(Usate(p, t, "BIT_STR")) {}

    void Applica(const Blocco& b, const StrutturaImport& s) {
        if (t_.Grafico()) Grafico(b);
        else Testo(b, s);
    }

private:
    Lingua& L1() { return p_.Lingue[1]; }
    Lingua& L() { return p_.Lingue[Z(d_)]; }

    static const std::string& RigaDi(const Blocco& b, std::size_t i) {
        if (i >= b.righe.size()) throw ErroreRiga{b.righe.empty() ? b.testa : b.righe.back()};
        return b.righe[i];
    }

    // A row of cells: character c + 1 of the line (after its STX) goes to column c.
    void Righe(const Blocco& b, std::vector<std::string>* allarme, std::vector<progetto::Cella>* pagina, int righe) {
        const int cols = t_.N_cols;
        for (int r = 1; r <= righe; ++r) {
            const std::string& riga = RigaDi(b, Z(r));  // line 0 is the top frame
            for (int c = 1; c <= cols; ++c) {
                const int j = (r - 1) * cols + c;
                const bool oltre = Z(c) >= riga.size();
                const char x = oltre ? '\0' : riga[Z(c)];
                if (pagina) {
                    if (j > progetto::Ub(*pagina)) continue;
                    if (!oltre && x == kCellaVariabile) continue;  // the variable's cell keeps its text
                    // The writer shows an empty cell as byte 0.
                    (*pagina)[Z(j)].Carattere = oltre || x == '\0' ? std::string() : x == kStx ? " " : std::string(1, x);
                } else {
                    if (j > progetto::Ub(*allarme)) continue;
                    (*allarme)[Z(j)] = oltre ? std::string() : x == kStx ? " " : std::string(1, x);
                }
            }
        }
    }

    void Testo(const Blocco& b, const StrutturaImport& s) {
        switch (b.tipo) {
            case TipoBlocco::PAG: {
                const int k = b.numero + 1, n = Ub(L1().Pagine);
                // One past the last page adds a page; further on the file does not fit the project.
                if (k > n + 1 || (k == n + 1 && !(s.aggiungiPagina && s.aggiungiPagina(p_)))) throw ErroreRiga{b.testa};
                if (k > Ub(L().Pagine)) throw ErroreRiga{b.testa};
                Righe(b, nullptr, &L().Pagine[Z(k)].Celle, t_.N_rows);
                break;
            }
            case TipoBlocco::ALL: {
                const int a = b.numero + 1, n = Ub(L1().AllarmiTesto);
                if (a > n + 1 || (a == n + 1 && !(s.aggiungiAllarme && s.aggiungiAllarme(p_)))) throw ErroreRiga{b.testa};
                if (a > Ub(L().AllarmiTesto)) throw ErroreRiga{b.testa};
                // As many rows as the writer writes: the cells of the first alarm over the row width.
                const int celle = Ub(L().AllarmiTesto[1].Stringhe);
                Righe(b, &L().AllarmiTesto[Z(a)].Stringhe, nullptr, celle / std::max(1, t_.N_cols));
                break;
            }
            case TipoBlocco::VAR_STR: Stringhe(b, TraCornici); break;
            case TipoBlocco::VAR_BIT: Bit(b, TraCornici); break;
            case TipoBlocco::PULS: break;
        }
    }

    void Stringhe(const Blocco& b, std::string (*testo)(const std::string&)) {
        if (Z(b.numero) >= stringhe_.size()) return;
        const int v = stringhe_[Z(b.numero)];
        const int n = Ub(L1().VarStringhe[Z(v)].Stringhe);
        std::vector<std::string> nuove;
        for (int r = 0; r < n; ++r) nuove.push_back(testo(RigaDi(b, Z(r))));
        auto& dest = L().VarStringhe[Z(v)].Stringhe;
        if (Ub(dest) < n) progetto::RedimPreserve(dest, n);
        for (int r = 1; r <= n; ++r) dest[Z(r)] = nuove[Z(r - 1)];
    }

    void Bit(const Blocco& b, std::string (*testo)(const std::string&)) {
        if (Z(b.numero) >= bit_.size()) return;
        auto& v = L().VarBitStringhe[Z(bit_[Z(b.numero)])];
        if (Maiuscolo(TrimSpazi(RigaDi(b, 0))) != "BITS=0" || Maiuscolo(TrimSpazi(RigaDi(b, 17))) != "BITS=1")
            throw ErroreRiga{b.righe[0]};
        std::array<std::string, 17> falso = v.Falso, vero = v.Vero;
        for (int r = 1; r <= 16; ++r) falso[Z(r)] = testo(RigaDi(b, Z(r)));
        for (int r = 1; r <= 16; ++r) vero[Z(r)] = testo(RigaDi(b, Z(r + 17)));
        v.Falso = falso, v.Vero = vero;
    }

    // Column or row back to pixels: an object that lies off the cell grid keeps its own place when
    // it is still in the cell the file names.
    std::string Pixel(const std::string& proprio, int cella, int dimensione) const {
        if (static_cast<int>(std::floor(Val(proprio) / dimensione)) == cella) return proprio;
        return std::to_string(cella * dimensione);
    }

    void OggettoTesto(progetto::FunzioneGrafica& f, const std::string& riga, int margine) {
        // STX col,row,size,mode STX text STX
        const auto parti = Dividi(riga, kStx);
        if (parti.size() < 3) throw ErroreRiga{riga};
        const auto campi = Dividi(parti[1], ',');
        if (campi.size() != 4) throw ErroreRiga{riga};
        const int col = NumeroCampo(campi[0], riga), rig = NumeroCampo(campi[1], riga);
        f.X = Pixel(f.X, col, cw_);
        f.Y = Pixel(f.Y, rig, ch_);
        f.Attr3 = campi[2];
        std::string modo = campi[3];
        while (!modo.empty() && modo.back() == ' ') modo.pop_back();
        f.Modo = modo;
        // The text stays within the display's row.
        std::string car = parti[2];
        const int spazio = std::max(0, t_.N_cols - col - margine);
        if (int(car.size()) > spazio) car.resize(Z(spazio));
        f.Car = car;
    }

    void OggettoMenu(progetto::FunzioneGrafica& f, Pagina& pg, const std::string& riga) {
        // STX MENU STX col,row,size,count STX item STX ...
        const auto parti = Dividi(riga, kStx);
        if (parti.size() < 3 || parti[1] != "MENU") throw ErroreRiga{riga};
        const auto campi = Dividi(parti[2], ',');
        if (campi.size() != 4) throw ErroreRiga{riga};
        const int col = NumeroCampo(campi[0], riga), rig = NumeroCampo(campi[1], riga);
        const int voci = NumeroCampo(campi[3], riga);
        if (voci > 8) throw ErroreRiga{riga};
        f.X = Pixel(f.X, col, cw_);
        f.Y = Pixel(f.Y, rig, ch_);
        if (Ub(pg.MenuGrafici) < 1) progetto::RedimPreserve(pg.MenuGrafici, 1);
        auto& m = pg.MenuGrafici[1];
        m.DimItem = campi[2];
        m.NumItem = static_cast<int16_t>(voci);
        for (int i = 1; i <= voci; ++i) m.Voci[Z(i)].Text = Z(i + 2) < parti.size() ? parti[Z(i + 2)] : std::string();
    }

    void Oggetti(const Blocco& b, std::vector<Pagina>& pagine1, std::vector<Pagina>& pagine, bool allarme) {
        const int k = b.numero + 1;
        // Graphic pages are never added from a file.
        if (k > Ub(pagine) || k > Ub(pagine1)) return;
        const auto& f1 = pagine1[Z(k)].FunzioniGrafiche;
        Pagina& pg = pagine[Z(k)];
        std::size_t r = 0;
        for (int o = 1; o <= Ub(pg.FunzioniGrafiche) && o <= Ub(f1); ++o) {
            const bool testo = DiTipo(f1[Z(o)], "TEXT"), menu = !allarme && DiTipo(f1[Z(o)], "MENU");
            if (!testo && !menu) continue;
            if (r >= b.righe.size()) return;
            const std::string& riga = b.righe[r++];
            // A blank line leaves its object as it is.
            if (TrimSpazi(riga).empty()) continue;
            if (testo) OggettoTesto(pg.FunzioniGrafiche[Z(o)], riga, allarme ? 2 : 0);
            else OggettoMenu(pg.FunzioniGrafiche[Z(o)], pg, riga);
        }
    }

    void Pulsanti(const Blocco& b) {
        int numero = 0;
        for (int k = 1; k <= Ub(L1().Pagine); ++k)
            for (int q = 1; q <= Ub(L1().Pagine[Z(k)].PulsantiGrafici); ++q, ++numero) {
                if (numero != b.numero) continue;
                if (k > Ub(L().Pagine) || q > Ub(L().Pagine[Z(k)].PulsantiGrafici)) return;
                const int facce = Ub(L1().Pagine[Z(k)].PulsantiGrafici[Z(q)].Testi);
                auto& dest = L().Pagine[Z(k)].PulsantiGrafici[Z(q)].Testi;
                if (Ub(dest) < facce) progetto::RedimPreserve(dest, facce);
                for (int f = 1; f <= facce && Z(f - 1) < b.righe.size(); ++f) {
                    const std::string& riga = b.righe[Z(f - 1)];
                    dest[Z(f)].Testo = riga.size() < 3 ? std::string() : riga.substr(1, riga.size() - 2);
                }
                return;
            }
    }

    void Grafico(const Blocco& b) {
        switch (b.tipo) {
            case TipoBlocco::PAG: Oggetti(b, L1().Pagine, L().Pagine, false); break;
            case TipoBlocco::ALL: Oggetti(b, L1().PagineAllarmi, L().PagineAllarmi, true); break;
            case TipoBlocco::VAR_STR: Stringhe(b, FinoUltimoStx); break;
            case TipoBlocco::VAR_BIT: Bit(b, FinoUltimoStx); break;
            case TipoBlocco::PULS: Pulsanti(b); break;
        }
    }

    ModelloProgetto& p_;
    const ProfiloTerminale& t_;
    int d_;
    int cw_, ch_;
    std::vector<int> stringhe_, bit_;
};

// The model name of a model line, upper-cased: "Model=QX 20" and "QX 20" name the same model.
std::string NomeModello(std::string_view riga) {
    std::string s = Maiuscolo(TrimSpazi(riga));
    if (IniziaCon(s, "MODEL=")) s = TrimSpazi(s.substr(6));
    return s;
}

// A progress report at most every so many blocks: a large project has thousands.
constexpr std::size_t kPassoAvanzamento = 64;

}  // namespace

std::string EsportaTesti(const ModelloProgetto& p, const ProfiloTerminale& t, int lingua, const TestaFileTesti& testa) {
    if (t.SenzaDisplay() || !(t.Testo() || t.Grafico()) || lingua < 1 || lingua > Ub(p.Lingue)) return {};
    return Scrittore(p, t, lingua).Scrivi(testa);
}

std::string NomeFileTesti(const std::string& scelto) {
    const std::size_t barra = scelto.find_last_of("/\\");
    const std::size_t punto = scelto.rfind('.');
    const bool estensione = punto != std::string::npos && (barra == std::string::npos || punto > barra + 1);
    return (estensione ? scelto.substr(0, punto) : scelto) + ".txt";
}

std::vector<std::string> RigheFileTesti(std::string_view bytes) {
    std::vector<std::string> righe;
    const auto u8 = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const bool le = bytes.size() >= 2 && u8(0) == 0xFF && u8(1) == 0xFE;
    const bool be = bytes.size() >= 2 && u8(0) == 0xFE && u8(1) == 0xFF;
    std::string riga;
    bool aperta = false, dopoCr = false;
    const auto carattere = [&](unsigned c, char byte) {
        if (dopoCr && c == 10) {
            dopoCr = false;
            return;
        }
        dopoCr = false;
        if (c == 13 || c == 10) {
            righe.push_back(std::move(riga));
            riga.clear();
            aperta = false;
            dopoCr = c == 13;
            return;
        }
        riga += byte;
        aperta = true;
    };
    if (le || be) {
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const unsigned c = le ? u8(i) | (u8(i + 1) << 8) : (u8(i) << 8) | u8(i + 1);
            char byte;
            if (c < 128 || c == 254) byte = static_cast<char>(c);
            else if (c >= 0x400 && c <= 0x4FF) byte = static_cast<char>(ConvertiCirillico(static_cast<std::int32_t>(c)));
            else if (c <= 0xFF) byte = static_cast<char>(c);  // Latin-1: the byte itself
            else {
                const int b = ByteDaCodicePunto(c);
                byte = b < 0 ? ' ' : static_cast<char>(b);
            }
            carattere(c, byte);
        }
    } else {
        for (char b : bytes) carattere(static_cast<unsigned char>(b), b);
    }
    if (aperta) righe.push_back(std::move(riga));
    return righe;
}

StrutturaImport StrutturaDiProgetto(const ProfiloTerminale& t, progetto::InterfacciaProgetto& ui, std::string maxLang,
                                    std::string nome, int offsetLingua) {
    const auto conta = [&t, &ui, offsetLingua](auto routine, auto misura) {
        return [&t, &ui, offsetLingua, routine, misura](ModelloProgetto& p) {
            const int prima = misura(p);
            progetto::ContestoModifica c{p, t, ui, offsetLingua};
            routine(c);
            return misura(p) > prima;
        };
    };
    StrutturaImport s;
    s.aggiungiLingua = conta([maxLang, nome](progetto::ContestoModifica& c) { progetto::AggiungiLingua(c, maxLang, nome); },
                             [](const ModelloProgetto& p) { return Ub(p.Lingue); });
    s.aggiungiPagina = conta([](progetto::ContestoModifica& c) { progetto::AggiungiPagina(c); },
                             [](const ModelloProgetto& p) { return Ub(p.Lingue[1].Pagine); });
    s.aggiungiAllarme = conta(
        [](progetto::ContestoModifica& c) {
            const auto& a = c.p.Lingue[1].AllarmiTesto;
            progetto::AggiungiAllarmeNew(c, Ub(a) >= 1 ? Ub(a[1].Stringhe) : std::max(1, c.t.N_cols * c.t.N_rows));
        },
        [](const ModelloProgetto& p) { return Ub(p.Lingue[1].AllarmiTesto); });
    return s;
}

RisultatoImport ImportaTesti(std::string_view bytes, ModelloProgetto& p, const ProfiloTerminale& t,
                             const DestinazioneImport& destinazione, const StrutturaImport& struttura,
                             const std::function<void(double)>& avanzamento) {
    RisultatoImport esito;
    if (bytes.empty() || Ub(p.Lingue) < 1 || !(t.Testo() || t.Grafico())) return {EsitoImport::FileVuoto, {}, 0};
    const std::vector<std::string> righe = RigheFileTesti(bytes);
    // The header: the project path (a file may begin at its model line), model, name, date.
    std::size_t i = 0;
    if (righe.empty()) return {EsitoImport::FileVuoto, {}, 0};
    if (!IniziaCon(SenzaBlanchiIniziali(righe[0]), "MODEL")) ++i;
    if (i >= righe.size()) return {EsitoImport::Errore, righe.back(), 0};
    const std::string modello = NomeModello(righe[i]);
    if (modello.empty() || modello != NomeModello(p.Dati.Modello)) return {EsitoImport::ModelloErrato, righe[i], 0};
    if (i + 2 >= righe.size()) return {EsitoImport::Errore, righe.back(), 0};
    const std::string nomeProgetto = righe[i + 1];
    i += 3;

    // The blocks, each up to the next head; the file ends at its END line, which a whole file has.
    const bool grafico = t.Grafico();
    std::vector<Blocco> blocchi;
    bool fine = false;
    for (; i < righe.size(); ++i) {
        const std::string& r = righe[i];
        if (Maiuscolo(SenzaBlanchiIniziali(r)) == "END") {
            fine = true;
            break;
        }
        TipoBlocco tipo;
        std::string numero;
        if (LeggiTesta(r, grafico, tipo, numero)) {
            const auto n = InteroDecimale(numero);
            if (!n || *n < 0 || *n > 1000000) return {EsitoImport::Errore, r, 0};
            blocchi.push_back({tipo, static_cast<int>(*n), r, {}});
        } else if (!blocchi.empty()) {
            blocchi.back().righe.push_back(r);
        }
    }
    if (!fine) return {EsitoImport::Errore, righe.back(), 0};

    int d = destinazione.lingua;
    if (destinazione.sovrascrivi) {
        if (d < 1 || d > Ub(p.Lingue)) return {EsitoImport::Errore, {}, 0};
    } else {
        // Never the last language in place of a new one.
        const int prima = Ub(p.Lingue);
        if (!struttura.aggiungiLingua || !struttura.aggiungiLingua(p) || Ub(p.Lingue) != prima + 1)
            return {EsitoImport::LinguaNonAggiunta, {}, 0};
        d = Ub(p.Lingue);
    }
    p.Dati.NomeProgetto = nomeProgetto;
    Lettore lettore(p, t, d);
    try {
        for (std::size_t b = 0; b < blocchi.size(); ++b) {
            lettore.Applica(blocchi[b], struttura);
            if (avanzamento && (b % kPassoAvanzamento == 0 || b + 1 == blocchi.size()))
                avanzamento(static_cast<double>(b + 1) / static_cast<double>(blocchi.size()));
        }
    } catch (const ErroreRiga& e) {
        return {EsitoImport::Errore, e.riga, d};
    }
    if (avanzamento) avanzamento(1.0);
    esito.lingua = d;
    return esito;
}

StatoTraduzione& Traduzione() {
    static StatoTraduzione s;
    return s;
}

void ResetTraduzione() { Traduzione() = StatoTraduzione{}; }

}  // namespace parvela::text
