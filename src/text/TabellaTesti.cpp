#include "text/TabellaTesti.h"

#include <algorithm>
#include <optional>

#include "catalogue/FinestraAllarme.h"
#include "common/Indice.h"
#include "common/Testo.h"
#include "graphic/FacciaTasto.h"
#include "project/VociStringa.h"
#include "text/TestiStringa.h"

namespace parvela::text {

using progetto::Lingua;
using progetto::ModelloProgetto;
using progetto::Pagina;
using progetto::Ub;
using progetto::Variabile;

namespace {

constexpr char kStx = 2;
constexpr unsigned char kCellaVariabile = 254, kCellaVariabileMaiuscola = 222;

template <class Voce>
bool Mostra(const Variabile& v, const std::string& tipo, const Voce& voce) {
    return v.tipoVar == tipo && progetto::VoceDellaVariabile(voce.NomeVar, voce.Com, voce.IndPlc, v);
}

bool MostraVoce(const ModelloProgetto& p, const Variabile& v, int indice, const std::string& tipo) {
    const Lingua& l1 = p.Lingue[1];
    if (tipo == "STR") return indice <= Ub(l1.VarStringhe) && Mostra(v, tipo, l1.VarStringhe[comune::Z(indice)]);
    if (tipo == "BIT_STR") return indice <= Ub(l1.VarBitStringhe) && Mostra(v, tipo, l1.VarBitStringhe[comune::Z(indice)]);
    return false;
}

bool Tipo(const progetto::FunzioneGrafica& f, const char* tipo) { return comune::Maiuscolo(f.Tipo) == tipo; }

// A cell row loses the variable mark 254 alone: 222 is a character of its own there (the Cyrillic
// keyboard's slash), and dropping it would move every later cell one to the left.
std::string SenzaSegniVariabile(std::string t) {
    t.erase(std::remove(t.begin(), t.end(), static_cast<char>(kCellaVariabile)), t.end());
    return t;
}

// A row back into a text: a row framed by a variable mark, the same at both ends, loses the two.
// A mark at the start alone is the user's character (222 is the Cyrillic keyboard's slash): "/min"
// stays "/min".
std::string TestoRiletto(const std::string& t, bool paginaTesto) {
    if (t.empty() || (paginaTesto && t == " ")) return {};
    const auto primo = static_cast<unsigned char>(t.front());
    const bool marca = primo == kCellaVariabile || primo == kCellaVariabileMaiuscola;
    if (marca && t.size() >= 2 && t.back() == t.front()) return t.substr(1, t.size() - 2);
    return t;
}

// What a face text is measured against: its key's width and its place, size and font on it.
struct MisuraFaccia {
    long larghezza = 0, x = 0;
    std::string dimensione;
    int font = 0;
    bool colori = false;
    int cella = 1;
    std::size_t Entra(std::string testo) const {
        const auto misura = [&] { return grafico::MisuraBoxFaccia(testo, font, dimensione, colori, cella, 0).larghezza; };
        while (!testo.empty() && x + misura() - 1 > larghezza) testo.pop_back();
        return testo.size();
    }
};

std::optional<MisuraFaccia> MisuraFacciaDi(const ModelloProgetto& p, const progetto::ProfiloTerminale& t, int lingua,
                                           int pagina, int tasto, int faccia) {
    if (Ub(p.Lingue) < 1 || lingua < 1 || lingua > Ub(p.Lingue) || pagina < 1 || pagina > Ub(p.Lingue[1].Pagine))
        return std::nullopt;
    const Pagina& pg1 = p.Lingue[1].Pagine[comune::Z(pagina)];
    if (tasto < 1 || tasto > Ub(pg1.PulsantiGrafici) || faccia < 1 || faccia > Ub(pg1.PulsantiGrafici[comune::Z(tasto)].Testi))
        return std::nullopt;
    const progetto::FunzioneGrafica* oggetto = nullptr;
    for (const auto& o : pg1.FunzioniGrafiche)
        if (comune::Maiuscolo(o.Tipo) == "KEYS" && comune::InteroDecimale(o.Map) == tasto) oggetto = &o;
    if (!oggetto) return std::nullopt;
    const auto& faccia1 = pg1.PulsantiGrafici[comune::Z(tasto)].Testi[comune::Z(faccia)];
    const auto& pagine = p.Lingue[comune::Z(lingua)].Pagine;
    const std::vector<progetto::TestoPulsante>* facce = nullptr;
    if (pagina <= Ub(pagine) && tasto <= Ub(pagine[comune::Z(pagina)].PulsantiGrafici))
        facce = &pagine[comune::Z(pagina)].PulsantiGrafici[comune::Z(tasto)].Testi;
    const std::string& font = facce && faccia <= Ub(*facce) ? (*facce)[comune::Z(faccia)].Font : faccia1.Font;
    MisuraFaccia m;
    m.larghezza = static_cast<long>(comune::InteroDecimale(oggetto->Attr).value_or(0));
    m.colori = t.Colori();
    m.cella = t.N_cols < 1 ? 1 : std::max(1, static_cast<int>(comune::ArrotondaPari(double(t.LarghezzaPixel) / t.N_cols)));
    // Colour displays place a face in pixels, the others in character cells.
    m.x = static_cast<long>(comune::InteroDecimale(faccia1.X).value_or(0)) * (m.colori ? 1 : m.cella);
    m.dimensione = faccia1.Attr3;
    m.font = static_cast<int>(comune::InteroDecimale(font).value_or(0));
    return m;
}

// Walks the texts of a language in table order. Fill reads each into a row; write-back replaces
// each by its row.
class Percorso {
public:
    // Write-back of `righe` over the texts that showed as `mostrate`: a row as it was shown leaves
    // its texts as they are.
    Percorso(ModelloProgetto& m, const progetto::ProfiloTerminale& t, int lingua, const std::vector<std::string>* righe,
             const std::vector<std::string>* mostrate = nullptr)
        : m_(m), t_(t), lingua_(lingua), righe_(righe), mostrate_(mostrate) {}

    std::vector<std::string> Righe() && { return std::move(uscita_); }
    std::vector<LimiteRiga> Limiti() && { return std::move(limiti_); }

    void Esegui() {
        if (t_.SenzaDisplay() || lingua_ < 1 || lingua_ > Ub(m_.Lingue)) return;
        if (t_.Grafico()) Grafico();
        else if (t_.Testo()) Testo();
    }

private:
    Lingua& L() { return m_.Lingue[comune::Z(lingua_)]; }
    const Lingua& L1() const { return m_.Lingue[1]; }
    bool Scrive() const { return righe_ != nullptr; }
    // The next row of a write-back; nullptr when the rows are over or the row is as it was shown.
    const std::string* Prossima() {
        if (k_ >= righe_->size()) return nullptr;
        const std::size_t k = k_++;
        if (mostrate_ && k < mostrate_->size() && (*mostrate_)[k] == (*righe_)[k]) return nullptr;
        mostrata_ = mostrate_ && k < mostrate_->size() ? &(*mostrate_)[k] : nullptr;
        return &(*righe_)[k];
    }
    // Character p (from 1) of the row as it was shown, 0 past its end; -1 with nothing shown.
    int Mostrato(int p) const {
        if (!mostrata_) return -1;
        return p <= int(mostrata_->size()) ? static_cast<unsigned char>((*mostrata_)[comune::Z(p - 1)]) : 0;
    }

    std::size_t Linea() const { return CaratteriLineaTesto(t_); }

    // A graphic text object: what fits between its X and the right edge at its width multiplier. An
    // alarm's text ends inside the alarm window's area, where the alarm editor cuts it too.
    LimiteRiga TestoGrafico(const progetto::FunzioneGrafica& f, bool allarme) const {
        const long w = StanzaTestoGrafico(t_, allarme).destra + 1;
        const long x = std::clamp<long>(comune::InteroDecimale(f.X).value_or(0), 0, w - 1);
        return {std::max<std::size_t>(1, CaratteriTestoGrafico(t_, x, f.Attr3, allarme)), false, {}};
    }

    // A plain text: string, bit string, object, menu item, face text.
    // Every character as its code: a 131 (an arrow of the terminal fonts) shows as 131.
    // `testo` is a std::string or an object's compact text.
    template <class S>
    void Voce(S& testo, bool paginaTesto, std::optional<LimiteRiga> limite = {}) {
        if (!Scrive()) {
            limiti_.push_back(limite.value_or(LimiteRiga{Linea(), false, {}}));
            uscita_.emplace_back(testo);
            return;
        }
        if (const std::string* r = Prossima()) testo = TestoRiletto(*r, paginaTesto);
    }

    void RigaPagina(int pagina, int riga) {
        const int cols = t_.N_cols;
        const auto& c1 = L1().Pagine[comune::Z(pagina)].Celle;
        auto& celle = L().Pagine[comune::Z(pagina)].Celle;
        const int base = (riga - 1) * cols;
        if (!Scrive()) {
            std::string s;
            for (int j = base + 1; j <= base + cols; ++j) {
                if (j <= Ub(c1) && c1[comune::Z(j)].Var->inizioVariabile > 0) s += ' ';
                else if (j > Ub(celle) || celle[comune::Z(j)].Carattere.empty()) s += '\0';
                else s += celle[comune::Z(j)].Carattere.front();
            }
            limiti_.push_back({static_cast<std::size_t>(cols), true, {}});
            return uscita_.push_back(s);
        }
        const std::string* r = Prossima();
        if (!r) return;
        const std::string t = SenzaSegniVariabile(*r);
        int p = 1, j = base + 1;
        while (p <= cols) {
            // Every cell a variable holds keeps its text: the row shows it as a space and the compile
            // sends one, whatever its digits say (a date's pattern is wider than them).
            if (j <= Ub(c1) && c1[comune::Z(j)].Var->inizioVariabile > 0) {
                ++p, ++j;
                continue;
            }
            if (j <= Ub(celle)) {
                const bool oltre = p > int(t.size());
                const char c = oltre ? ' ' : t[comune::Z(p - 1)];
                // A character as it was shown keeps its cell whole (a reverse mark after it is not shown).
                if (!oltre && t.size() == r->size() && Mostrato(p) == static_cast<unsigned char>(c)) {
                    ++p, ++j;
                    continue;
                }
                // Code 0 shows a blank cell: a blank cell keeps its form, any other becomes a space,
                // which is what the project file gives back for a cell it does not list.
                auto& car = celle[comune::Z(j)].Carattere;
                if (c == '\0') {
                    if (!progetto::Vuoto(car)) car = " ";
                } else car = c == kStx ? " " : std::string(1, c);
            }
            ++p, ++j;
        }
    }

    void RigaAllarme(std::vector<std::string>& celle, int riga) {
        const int cols = t_.N_cols, base = (riga - 1) * cols;
        if (!Scrive()) {
            std::string s;
            for (int j = base + 1; j <= base + cols && j <= Ub(celle); ++j)
                s += celle[comune::Z(j)].empty() ? ' ' : celle[comune::Z(j)].front();
            limiti_.push_back({static_cast<std::size_t>(cols), true, {}});
            return uscita_.push_back(s);
        }
        const std::string* r = Prossima();
        if (!r) return;
        const std::string t = SenzaSegniVariabile(*r);
        for (int p = 1; p <= cols && base + p <= Ub(celle); ++p) {
            std::string& cella = celle[comune::Z(base + p)];
            const char c = p > int(t.size()) ? '\0' : t[comune::Z(p - 1)];
            if (c != '\0' && t.size() == r->size() && Mostrato(p) == static_cast<unsigned char>(c)) continue;
            // Past the row's end or at code 0 the cell is blank, and a blank cell keeps its form.
            if (c == '\0') {
                if (!progetto::Vuoto(cella)) cella = " ";
            } else cella = c == kStx ? " " : std::string(1, c);
        }
    }

    void Variabili(bool testo) {
        const auto usata = [&](int i, const char* tipo) {
            return testo ? ControllaUsoVarStringa(m_, i, tipo) : ControllaUsoVarStringaGraph(m_, i, tipo);
        };
        for (int s = 1; s <= Ub(L1().VarStringhe); ++s) {
            if (!usata(s, "STR") || s > Ub(L().VarStringhe)) continue;
            auto& testi = L().VarStringhe[comune::Z(s)].Stringhe;
            for (int r = 1; r <= Ub(L1().VarStringhe[comune::Z(s)].Stringhe) && r <= Ub(testi); ++r) Voce(testi[comune::Z(r)], testo);
        }
        for (int b = 1; b <= Ub(L1().VarBitStringhe); ++b) {
            if (!usata(b, "BIT_STR") || b > Ub(L().VarBitStringhe)) continue;
            auto& v = L().VarBitStringhe[comune::Z(b)];
            for (int r = 1; r <= 16; ++r) Voce(v.Falso[comune::Z(r)], testo);
            for (int r = 1; r <= 16; ++r) Voce(v.Vero[comune::Z(r)], testo);
        }
    }

    void Testo() {
        const int cols = std::max(1, t_.N_cols);
        for (int k = 1; k <= Ub(L1().Pagine) && k <= Ub(L().Pagine); ++k)
            for (int r = 1; r <= t_.N_rows; ++r) RigaPagina(k, r);
        const int celleAllarme = Ub(L().AllarmiTesto) >= 1 ? Ub(L().AllarmiTesto[1].Stringhe) : 0;
        for (int a = 1; a <= Ub(L1().AllarmiTesto) && a <= Ub(L().AllarmiTesto); ++a)
            for (int r = 1; r <= celleAllarme / cols; ++r) RigaAllarme(L().AllarmiTesto[comune::Z(a)].Stringhe, r);
        Variabili(true);
    }

    // Display pages list their menus; alarm pages hold none.
    void Oggetti(const std::vector<Pagina>& pagine1, std::vector<Pagina>& pagine, bool allarmi) {
        for (int k = 1; k <= Ub(pagine1) && k <= Ub(pagine); ++k) {
            const auto& f1 = pagine1[comune::Z(k)].FunzioniGrafiche;
            auto& pg = pagine[comune::Z(k)];
            for (int o = 1; o <= Ub(f1) && o <= Ub(pg.FunzioniGrafiche); ++o) {
                if (Tipo(f1[comune::Z(o)], "TEXT")) Voce(pg.FunzioniGrafiche[comune::Z(o)].Car, false, TestoGrafico(f1[comune::Z(o)], allarmi));
                else if (!allarmi && Tipo(f1[comune::Z(o)], "MENU") && Ub(pagine1[comune::Z(k)].MenuGrafici) >= 1 && Ub(pg.MenuGrafici) >= 1) {
                    const int voci = std::clamp<int>(pagine1[comune::Z(k)].MenuGrafici[1].NumItem, 0, 8);
                    for (int i = 1; i <= voci; ++i)
                        Voce(pg.MenuGrafici[1].Voci[comune::Z(i)].Text, false, LimiteRiga{kMaxVoceMenu, false, {}});
                }
            }
        }
    }

    void Grafico() {
        Oggetti(L1().Pagine, L().Pagine, false);
        Oggetti(L1().PagineAllarmi, L().PagineAllarmi, true);
        Variabili(false);
        for (int k = 1; k <= Ub(L1().Pagine) && k <= Ub(L().Pagine); ++k)
            for (int t = 1; t <= Ub(L1().Pagine[comune::Z(k)].PulsantiGrafici) && t <= Ub(L().Pagine[comune::Z(k)].PulsantiGrafici); ++t) {
                auto& facce = L().Pagine[comune::Z(k)].PulsantiGrafici[comune::Z(t)].Testi;
                for (int f = 1; f <= Ub(facce); ++f) {
                    LimiteRiga limite{Linea(), false, {}};
                    if (!Scrive())
                        if (const auto m = MisuraFacciaDi(m_, t_, lingua_, k, t, f))
                            limite.entra = [m = *m](const std::string& s) { return m.Entra(s); };
                    Voce(facce[comune::Z(f)].Testo, false, std::move(limite));
                }
            }
    }

    ModelloProgetto& m_;
    const progetto::ProfiloTerminale& t_;
    int lingua_;
    const std::vector<std::string>* righe_;
    const std::vector<std::string>* mostrate_;
    const std::string* mostrata_ = nullptr;
    std::size_t k_ = 0;
    std::vector<std::string> uscita_;
    std::vector<LimiteRiga> limiti_;
};

}  // namespace

std::size_t CaratteriLineaTesto(const progetto::ProfiloTerminale& t) {
    if (!t.Grafico()) return static_cast<std::size_t>(std::max(1, t.N_cols));
    if (t.Colori() || t.N_cols < 1) return static_cast<std::size_t>(std::max(1, t.LarghezzaPixel));
    return static_cast<std::size_t>(t.N_cols);
}

StanzaTesto StanzaTestoGrafico(const progetto::ProfiloTerminale& t, bool allarme) {
    const int W = std::max(1, t.LarghezzaPixel), H = std::max(1, t.AltezzaPixel);
    if (!allarme) return {0, 0, W - 1, H - 1};
    // The alarm editor's area edge at its widest zoom (a model's edge may lie a cell further at zoom 2),
    // so that no text the editor takes is refused here.
    const catalogo::FinestraAllarme a = catalogo::AreaAllarmeDisplay(t.Modello, W, H, catalogo::CellaPixel(W, t.N_cols),
                                                                     catalogo::CellaPixel(H, t.N_rows));
    return {std::clamp(a.sinistra, 0, W - 1), std::clamp(a.alto, 0, H - 1), std::clamp(a.destra, 0, W - 1),
            std::clamp(a.basso, 0, H - 1)};
}

std::size_t CaratteriTestoGrafico(const progetto::ProfiloTerminale& t, long x, const std::string& attr3, bool allarme) {
    const long w = StanzaTestoGrafico(t, allarme).destra + 1;
    const int display = std::max(1, t.LarghezzaPixel);
    const int cella = t.Colori() || t.N_cols < 1
                          ? 1
                          : std::max(1, static_cast<int>(comune::ArrotondaPari(double(display) / t.N_cols)));
    const int ml = attr3.size() > 1 ? std::clamp(attr3[1] - '0', 1, 4) : 1;
    x = std::max(0L, x);
    return x >= w ? 0 : static_cast<std::size_t>((w - x) / (cella * ml));
}

bool ControllaUsoVarStringa(const ModelloProgetto& p, int indice, const std::string& tipo) {
    if (Ub(p.Lingue) < 1) return false;
    for (int k = 1; k <= Ub(p.Lingue[1].Pagine); ++k) {
        const auto& celle = p.Lingue[1].Pagine[comune::Z(k)].Celle;
        for (int j = 1; j <= Ub(celle); ++j)
            if (celle[comune::Z(j)].Var->inizioVariabile == j && MostraVoce(p, celle[comune::Z(j)].Var, indice, tipo)) return true;
    }
    return false;
}

bool ControllaUsoVarStringaGraph(const ModelloProgetto& p, int indice, const std::string& tipo) {
    if (Ub(p.Lingue) < 1) return false;
    for (int k = 1; k <= Ub(p.Lingue[1].Pagine); ++k) {
        const Pagina& pg = p.Lingue[1].Pagine[comune::Z(k)];
        for (int o = 1; o <= Ub(pg.FunzioniGrafiche); ++o) {
            if (!Tipo(pg.FunzioniGrafiche[comune::Z(o)], "VAR")) continue;
            // A Map that names no cell of the page points at no variable.
            const auto cella = comune::InteroDecimale(pg.FunzioniGrafiche[comune::Z(o)].Map);
            if (!cella || *cella < 1 || *cella > Ub(pg.Celle)) continue;
            if (MostraVoce(p, pg.Celle[static_cast<std::size_t>(*cella)].Var, indice, tipo)) return true;
        }
    }
    return false;
}

std::vector<std::string> RigheTabella(const ModelloProgetto& p, const progetto::ProfiloTerminale& t, int lingua) {
    ModelloProgetto copia = p;
    Percorso percorso(copia, t, lingua, nullptr);
    percorso.Esegui();
    return std::move(percorso).Righe();
}

std::vector<LimiteRiga> LimitiTabella(const ModelloProgetto& p, const progetto::ProfiloTerminale& t, int lingua) {
    ModelloProgetto copia = p;
    Percorso percorso(copia, t, lingua, nullptr);
    percorso.Esegui();
    return std::move(percorso).Limiti();
}

RigaRifiutata ControllaRigheImportate(const std::vector<std::string>& prima, const std::vector<std::string>& nuove,
                                      const std::vector<LimiteRiga>& limiti) {
    for (std::size_t i = 0; i < nuove.size() && i < limiti.size(); ++i) {
        if (i < prima.size() && nuove[i] == prima[i]) continue;
        const LimiteRiga& l = limiti[i];
        // The variable marks of a cell row are taken out before it is written back.
        const std::string testo = l.celle ? SenzaSegniVariabile(nuove[i]) : nuove[i];
        if (!l.celle && testo.find('\0') != std::string::npos)
            return {i + 1, "the text holds code 0, which would end it on the terminal"};
        const std::size_t massimo = l.entra ? std::min(l.massimo, l.entra(testo)) : l.massimo;
        if (testo.size() > massimo)
            return {i + 1, "the text has " + std::to_string(testo.size()) + " characters where " +
                               std::to_string(massimo) + " fit"};
    }
    return {};
}

void ScriviTabella(progetto::DocumentoProgetto& d, const progetto::ProfiloTerminale& t, int lingua,
                   const std::vector<std::string>& righe) {
    // What the table showed of each text: a row left as it was shown changes nothing.
    const std::vector<std::string> mostrate = RigheTabella(d.Modello(), t, lingua);
    d.Esegui([&](ModelloProgetto& m) { Percorso(m, t, lingua, &righe, &mostrate).Esegui(); });
}

std::size_t CaratteriFacciaNelTasto(const ModelloProgetto& p, const progetto::ProfiloTerminale& t, int lingua, int pagina,
                                    int tasto, int faccia, const std::string& testo) {
    const auto m = MisuraFacciaDi(p, t, lingua, pagina, tasto, faccia);
    return m ? m->Entra(testo) : testo.size();
}

}  // namespace parvela::text
