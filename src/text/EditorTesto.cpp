#include "text/EditorTesto.h"

#include <algorithm>

#include "common/CaratteriTerminale.h"
#include "common/Indice.h"
#include "common/OffsetLingua.h"
#include "common/TabellaStringhe.h"
#include "project/CelleVariabile.h"
#include "project/ModelloVuoto.h"

namespace parvela::text {

using progetto::Ub;
using progetto::Vuoto;

namespace {
constexpr int kEsclamativo = 48, kInformazione = 64;
constexpr int kCelleRiservateAllarme = 7;  // the "*" marks of an alarm's first row
}  // namespace

void StatoTesto::TogliLingua(int lingua) {
    if (lingua < 1) return;
    if (static_cast<size_t>(lingua) < PaginaAppunti.size()) PaginaAppunti.erase(PaginaAppunti.begin() + lingua);
    if (static_cast<size_t>(lingua) < AllarmeAppunti.size()) AllarmeAppunti.erase(AllarmeAppunti.begin() + lingua);
}

StatoTesto& StatoEditoriTesto() {
    static StatoTesto s;
    return s;
}

Zona ZonaDaAngoli(int a, int b, int nCols) {
    const int ra = (a - 1) / nCols, rb = (b - 1) / nCols;
    const int ca = (a - 1) % nCols + 1, cb = (b - 1) % nCols + 1;
    return {std::min(ra, rb), std::max(ra, rb), std::min(ca, cb), std::abs(ca - cb)};
}

EditorTesto::EditorTesto(progetto::DocumentoProgetto& documento, const AmbienteTesto& ambiente, StatoTesto& s,
                         bool allarmi)
    : documento_(documento),
      c_{documento.ModelloDaModificare(), ambiente.t, ambiente.ui, ambiente.offsetLingua},
      s_(s),
      allarmi_(allarmi) {}

namespace {
// A band of cells, 1-based and inclusive; {0, 0} is the whole page or alarm.
struct Fascia {
    int da = 0, a = 0;
};

// What the editors can change: the current page and the current text alarm in every language, and
// how many pages and alarms each language has (a load may create the first alarm). A key press
// changes only cells near the cursor: then only that band of cells is kept.
struct Istantanea {
    std::vector<size_t> quante;
    std::vector<progetto::Pagina> pagine;
    std::vector<progetto::AllarmeTesto> allarmi;
    std::vector<Cella> celle;
    std::vector<std::string> testi;
    bool operator==(const Istantanea&) const = default;

    Istantanea(const progetto::ModelloProgetto& p, size_t pg, size_t al, Fascia f) {
        if (f.da >= 1) {
            const size_t n = p.Lingue.size() * (comune::Z(f.a) - comune::Z(f.da) + 1);
            celle.reserve(n);
            testi.reserve(n);
        }
        for (const auto& l : p.Lingue) {
            quante.push_back(l.Pagine.size());
            quante.push_back(l.AllarmiTesto.size());
            const progetto::Pagina* pagina = pg >= 1 && pg < l.Pagine.size() ? &l.Pagine[pg] : nullptr;
            const progetto::AllarmeTesto* allarme = al >= 1 && al < l.AllarmiTesto.size() ? &l.AllarmiTesto[al] : nullptr;
            if (f.da < 1) {
                if (pagina) pagine.push_back(*pagina);
                if (allarme) allarmi.push_back(*allarme);
                continue;
            }
            // Cells a read has not sized yet count as blank records.
            for (size_t x = comune::Z(f.da); x <= comune::Z(f.a); ++x) {
                celle.push_back(pagina && x < pagina->Celle.size() ? pagina->Celle[x] : Cella{});
                testi.push_back(allarme && x < allarme->Stringhe.size() ? allarme->Stringhe[x] : std::string());
            }
        }
    }
};

// One edit of a text editor: only what it can touch is compared.
class ModificaTesto : public progetto::Modifica {
public:
    ModificaTesto(const std::function<void()>& f, Fascia fascia) : f_(f), fascia_(fascia) {}
    unsigned Applica(progetto::ModelloProgetto& p) override {
        // The page and alarm the edit started on are compared, whatever the edit leaves current.
        const size_t pg = comune::Z(p.Flag.PaginaCorrente), al = comune::Z(p.Flag.AllarmeCorrente);
        const Istantanea prima(p, pg, al, fascia_);
        f_();
        return Istantanea(p, pg, al, fascia_) == prima ? 0u : unsigned(progetto::ParteLingue);
    }

private:
    const std::function<void()>& f_;
    Fascia fascia_;
};
}  // namespace

void EditorTesto::Modifica(const std::function<void()>& f, bool vicinoAlCursore) {
    if (profondita_ > 0) return f();
    ++profondita_;
    struct Uscita {
        int& p;
        ~Uscita() { --p; }
    } uscita{profondita_};
    // Near the cursor: its row (a variable's cells never leave their row).
    Fascia fascia;
    if (vicinoAlCursore && Celle() > 0) {
        const int r = Riga(std::clamp(s_.CellaCorrente, 1, Celle()));
        fascia = {r * Colonne() + 1, (r + 1) * Colonne()};
    }
    documento_.Esegui(ModificaTesto(f, fascia));
}

std::string EditorTesto::T(int id) const { return std::string(comune::TestoTabella(id + c_.offsetLingua)); }

std::vector<Cella>* EditorTesto::CellePagina(int lingua) {
    auto& p = c_.p;
    const int pg = p.Flag.PaginaCorrente;
    if (lingua < 1 || lingua > Ub(p.Lingue) || pg < 1 || pg > Ub(p.Lingue[comune::Z(lingua)].Pagine)) return nullptr;
    auto& celle = p.Lingue[comune::Z(lingua)].Pagine[comune::Z(pg)].Celle;
    if (Ub(celle) < Celle()) progetto::RedimPreserve(celle, Celle());
    return &celle;
}

EditorTesto::RifTesto EditorTesto::TestoRif(int lingua, int cella) {
    if (cella < 1 || cella > Celle()) return {};
    if (!allarmi_) {
        auto* celle = CellePagina(lingua);
        return celle ? RifTesto(&(*celle)[comune::Z(cella)].Carattere) : RifTesto();
    }
    auto& p = c_.p;
    const int a = p.Flag.AllarmeCorrente;
    if (lingua < 1 || lingua > Ub(p.Lingue) || a < 1 || a > Ub(p.Lingue[comune::Z(lingua)].AllarmiTesto)) return {};
    // Alarm cells may never have been sized in this language: treat them as empty.
    auto& st = p.Lingue[comune::Z(lingua)].AllarmiTesto[comune::Z(a)].Stringhe;
    if (Ub(st) < Celle()) progetto::RedimPreserve(st, Celle());
    return RifTesto(&st[comune::Z(cella)]);
}

// Reads never size the stored cells: a cell past the stored ones reads as missing.
std::optional<std::string_view> EditorTesto::TestoLetto(int lingua, int cella) const {
    const auto& p = c_.p;
    if (cella < 1 || cella > Celle() || lingua < 1 || lingua > Ub(p.Lingue)) return std::nullopt;
    const auto& l = p.Lingue[comune::Z(lingua)];
    if (!allarmi_) {
        const int pg = p.Flag.PaginaCorrente;
        if (pg < 1 || pg > Ub(l.Pagine)) return std::nullopt;
        const auto& celle = l.Pagine[comune::Z(pg)].Celle;
        if (cella > Ub(celle)) return std::nullopt;
        return celle[comune::Z(cella)].Carattere.Vista();
    }
    const int a = p.Flag.AllarmeCorrente;
    if (a < 1 || a > Ub(l.AllarmiTesto)) return std::nullopt;
    const auto& st = l.AllarmiTesto[comune::Z(a)].Stringhe;
    if (cella > Ub(st)) return std::nullopt;
    return std::string_view(st[comune::Z(cella)]);
}

std::string EditorTesto::Testo(int cella) const {
    const auto t = TestoLetto(Lingua(), cella);
    return t ? std::string(*t) : std::string();
}

void EditorTesto::TestiCelle(std::vector<std::optional<std::string_view>>& testi) const {
    const size_t n = static_cast<size_t>(std::max(Celle(), 0));
    testi.assign(n, std::nullopt);
    // The page or alarm is found once, not once per cell: a key repaints from this list.
    if (n == 0 || !TestoLetto(Lingua(), 1)) {
        for (size_t x = 1; x <= n; ++x) testi[x - 1] = TestoLetto(Lingua(), static_cast<int>(x));
        return;
    }
    const auto& l = c_.p.Lingue[comune::Z(Lingua())];
    if (!allarmi_) {
        const auto& celle = l.Pagine[comune::Z(c_.p.Flag.PaginaCorrente)].Celle;
        for (size_t x = 1; x <= n && x < celle.size(); ++x) testi[x - 1] = celle[x].Carattere.Vista();
    } else {
        const auto& st = l.AllarmiTesto[comune::Z(c_.p.Flag.AllarmeCorrente)].Stringhe;
        for (size_t x = 1; x <= n && x < st.size(); ++x) testi[x - 1] = std::string_view(st[x]);
    }
}

const Cella* EditorTesto::Record(int cella) const {
    const auto& p = c_.p;
    const int pg = p.Flag.PaginaCorrente;
    if (allarmi_ || cella < 1 || cella > Celle() || Ub(p.Lingue) < 1 || pg < 1 || pg > Ub(p.Lingue[1].Pagine))
        return nullptr;
    const auto& celle = p.Lingue[1].Pagine[comune::Z(pg)].Celle;
    return cella <= Ub(celle) ? &celle[comune::Z(cella)] : nullptr;
}

int EditorTesto::NumeroVariabileIn(int cella) const {
    const Cella* r = Record(cella);
    return r ? r->Var->inizioVariabile : 0;
}

std::pair<int, int> EditorTesto::EstensioneVariabile(int cella) const {
    const int s = NumeroVariabileIn(cella);
    if (s < 1 || s > Celle()) return {cella, cella};
    int e = s;
    while (e < Celle() && NumeroVariabileIn(e + 1) == s) ++e;
    return {s, e};
}

void EditorTesto::AggiornaPosizioneCursore() {
    int& cc = s_.CellaCorrente;
    cc = std::clamp(cc, 1, std::max(1, Celle()));
    const auto [a, b] = EstensioneVariabile(cc);
    cc = a;
    AngoloZona1 = a;
    AngoloZona2 = b;
}

void EditorTesto::Click(int cella) {
    if (cella < 1 || cella > Celle()) return;
    s_.CellaCorrente = cella;
    AggiornaPosizioneCursore();
}

void EditorTesto::Trascina(int inizio, int cella) {
    if (inizio < 1 || inizio > Celle() || cella < 1 || cella > Celle()) return;
    if (!allarmi_) {
        const Zona z = ZonaDaAngoli(inizio, cella, Colonne());
        for (int r = z.primaRiga; r <= z.ultimaRiga; ++r)
            for (int k = z.primaColonna; k <= z.primaColonna + z.colonneMenoUno; ++k)
                if (NumeroVariabileIn(r * Colonne() + k) > 0) return Click(r * Colonne() + k);
    }
    AngoloZona1 = cella;
    AngoloZona2 = inizio;
}

void EditorTesto::Avanza() {
    int& cc = s_.CellaCorrente;
    if (cc < Celle() && cc % Colonne() != 0) ++cc;
}

void EditorTesto::KeyPress(int codice, bool codiceTerminale) {
    if (codice == 13) {
        // The variable editor makes its own edits: it is opened outside this editor's edit.
        if (!allarmi_ && s_.CellaCorrente >= 1 && s_.CellaCorrente <= Celle() &&
            ControllaNumeroVariabili(kLimiteVariabili) && ApriEditorVariabile)
            ApriEditorVariabile();
        return;
    }
    Modifica([&] {
        int& cc = s_.CellaCorrente;
        if (codice < 0 || codice > 255) return;
        // The first cells hold the alarm's marks: nothing typed there is taken, the caret stays.
        if (allarmi_ && cc <= kCelleRiservateAllarme) return;
        auto t = TestoRif(Lingua(), cc);
        if (!t) return;
        // A variable's cells take no typing whatever their text shows: a cell of one character
        // (a variable without digits, a stored text) would otherwise split the variable.
        const bool variabile = NumeroVariabileIn(cc) > 0;
        if (codice == 8) {
            if (t->size() != 1 || variabile) return;
            *t = " ";
            cc = cc == 1 ? Celle() : cc - 1;
        } else {
            if (t->size() > 1 || variabile) return;
            int car = codice;
            if (Cirillico() && s_.TastieraCirillica && !codiceTerminale)
                car = comune::ConvertiCarattereSpeciale(static_cast<int16_t>(codice));
            *t = std::string(1, static_cast<char>(car));
            Avanza();
        }
        Aggiorna();
        AggiornaPosizioneCursore();
    }, true);
}

void EditorTesto::KeyDown(int tasto) {
    if (tasto == 33) return Avanti();
    if (tasto == 34) return Indietro();
    if (tasto == 46) {
        Modifica([&] {
            if (allarmi_) {
                if (s_.CellaCorrente > kCelleRiservateAllarme) CancellaCarattereCella();
                return Aggiorna();
            }
            CancellaCarattereCella();
            Avanza();
            Aggiorna();
            AggiornaPosizioneCursore();
        }, true);
        return;
    }
    // A move changes no project data: it is no edit, and it needs no snapshot of the row. It still
    // waits for a long operation, as the edits do.
    if (!progetto::DocumentoProgetto::Modificabile()) return;
    int& cc = s_.CellaCorrente;
    const int n = Colonne();
    switch (tasto) {
        case 35: cc = Celle(); break;
        case 36: cc = 1; break;
        case 37: if (cc % n != 1 && cc > 1) --cc; break;
        case 38:
            if (Riga(cc) == 0) return;
            cc -= n;
            break;
        case 39: if (cc < Celle() && cc % n != 0) ++cc; break;
        case 40:
            if (Riga(cc) >= Righe() - 1) return;
            cc += n;
            break;
        default: return;
    }
    AggiornaPosizioneCursore();
    Aggiorna();
}

void EditorTesto::CancellaCarattereCella() {
    const int cc = s_.CellaCorrente;
    auto t = TestoRif(Lingua(), cc);
    if (!t) return;
    if (allarmi_) {
        if (t->size() == 1) *t = " ";
        return;
    }
    const int s = NumeroVariabileIn(cc);
    if (t->size() == 1 && s == 0) {
        progetto::AppuntiCelle nessuno;
        progetto::SpostaRecordCella(c_.p, nessuno, c_.p.Flag.PaginaCorrente, cc, 0, 0, Lingua(), 0);
        return;
    }
    if (s == 0) {
        *t = " ";
        return;
    }
    // Delete on any cell of a variable removes the whole variable in every language.
    TogliVariabile(1, cc);
}

void EditorTesto::TogliVariabile(int lingua, int cella) {
    auto* celle = CellePagina(lingua);
    if (!celle || cella < 1 || cella > Celle()) return;
    const int s = (*celle)[comune::Z(cella)].Var->inizioVariabile;
    if (s < 1) return;
    for (int x = s; x <= Celle() && (*celle)[comune::Z(x)].Var->inizioVariabile == s; ++x) {
        auto& v = (*celle)[comune::Z(x)].Var.Modifica();
        v.inizioVariabile = 0;
        v.tipoVar.clear();
        v.idVariabile = "0";
        for (int l = 1; l <= Ub(c_.p.Lingue); ++l)
            if (auto tl = TestoRif(l, x)) *tl = " ";
    }
}

void EditorTesto::SegnaAppunti(bool zonaPagina, bool zonaAllarme, bool pagina, bool allarme) {
    s_.AppuntiZonaPagina = zonaPagina;
    s_.AppuntiZonaAllarme = zonaAllarme;
    s_.AppuntiPagina = pagina;
    s_.AppuntiAllarme = allarme;
}

void EditorTesto::CopiaZonaSelezionata() {
    SegnaAppunti(!allarmi_, allarmi_, false, false);
    if (allarmi_) {
        s_.CelleZonaAllarme.assign(comune::Z(Celle() + 1), std::string());
        for (int i = 1; i <= Celle(); ++i) s_.CelleZonaAllarme[comune::Z(i)] = Testo(i);
    } else {
        s_.CelleZonaPagina.assign(comune::Z(Celle() + 1), Cella{});
        for (int i = 1; i <= Celle(); ++i) {
            if (const Cella* r = Record(i)) s_.CelleZonaPagina[comune::Z(i)] = *r;
            s_.CelleZonaPagina[comune::Z(i)].Carattere = Testo(i);
        }
    }
    s_.AngoloCopia1 = AngoloZona1;
    s_.AngoloCopia2 = AngoloZona2;
    s_.ColonneCopia = Colonne();
}

void EditorTesto::TagliaZonaSelezionata() {
    Modifica([&] {
        CopiaZonaSelezionata();
        if (AngoloZona1 > AngoloZona2) std::swap(AngoloZona1, AngoloZona2);
        const Zona z = ZonaDaAngoli(AngoloZona1, AngoloZona2, Colonne());
        if (allarmi_) {
            for (int r = z.primaRiga; r <= z.ultimaRiga; ++r)
                for (int k = z.primaColonna; k <= z.primaColonna + z.colonneMenoUno; ++k) {
                    const int x = r * Colonne() + k;
                    if (x > kCelleRiservateAllarme)
                        if (auto t = TestoRif(Lingua(), x)) t->clear();
                }
        } else {
            Elimina(z.primaRiga, z.ultimaRiga, z.primaColonna, z.colonneMenoUno, Lingua());
        }
        Ricarica();
    });
}

void EditorTesto::Elimina(int primaRiga, int ultimaRiga, int colonna, int colonneMenoUno, int lingua) {
    Modifica([&] {
        if (allarmi_ || !CellePagina(1)) return;
        progetto::AppuntiCelle nessuno;
        const int pg = c_.p.Flag.PaginaCorrente;
        auto dentro = [&](int r, auto&& f) {
            for (int k = colonna; k <= colonna + colonneMenoUno && k <= Colonne(); ++k) f(r * Colonne() + k);
        };
        for (int r = primaRiga; r <= ultimaRiga && r < Righe(); ++r)
            dentro(r, [&](int x) {
                if (Record(x)->Carattere.size() >= 2) return;
                if (auto t = TestoRif(Lingua(), x)) *t = " ";
                progetto::SpostaRecordCella(c_.p, nessuno, pg, x, 0, 0, lingua, 0);
            });
        // A variable goes only when all its cells lie in the zone's row; its extent is the run of cells
        // carrying its first-cell number, which may be wider than its digits (sign, point, separators).
        std::vector<int> via;
        for (int r = primaRiga; r <= ultimaRiga && r < Righe(); ++r)
            dentro(r, [&](int x) {
                if (NumeroVariabileIn(x) <= 0) return;
                const auto [s, e] = EstensioneVariabile(x);
                if (s >= r * Colonne() + colonna && e <= r * Colonne() + colonna + colonneMenoUno) via.push_back(x);
            });
        for (int x : via) {
            progetto::SpostaRecordCella(c_.p, nessuno, pg, x, 0, 0, 1, 0);
            (*CellePagina(1))[comune::Z(x)].Var.Modifica().inizioVariabile = 0;
        }
    });
}

void EditorTesto::IncollaZonaSelezionata() {
    Modifica([&] {
        if (allarmi_ ? !s_.AppuntiZonaAllarme : !s_.AppuntiZonaPagina) return;
        const Zona qui = ZonaDaAngoli(AngoloZona1, AngoloZona2, Colonne());
        const int destinazione = qui.primaRiga * Colonne() + qui.primaColonna;
        if (s_.AngoloCopia1 < 1 || s_.AngoloCopia2 < 1 || s_.ColonneCopia < 1) return;
        CopiaTxt(ZonaDaAngoli(s_.AngoloCopia1, s_.AngoloCopia2, s_.ColonneCopia), destinazione, Lingua());
        Ricarica();
        if (!allarmi_) AggiornaPosizioneCursore();
    });
}

std::vector<EditorTesto::Coppia> EditorTesto::Coppie(const Zona& z, int d, int nSrc, int ubSrc) const {
    const int n = Colonne();
    std::vector<Coppia> coppie;
    for (int i = z.primaRiga; i <= z.ultimaRiga; ++i) {
        const int k = i - z.primaRiga;
        for (int j = 0; j <= z.colonneMenoUno; ++j) {
            const int s = z.primaColonna + j + nSrc * i, t = d + j + n * k;
            if (t < 1 || t > Celle() || t > n * ((d - 1) / n + 1 + k) || s < 1 || s > ubSrc) continue;
            coppie.push_back({s, t, i});
        }
    }
    return coppie;
}

void EditorTesto::CopiaTxt(const Zona& z, int d, int lingua) {
    Modifica([&] {
        // Source cells are numbered on the grid the snapshot came from, which after opening another
        // project may differ from this one; cells past the snapshot are never read.
        const int nSrc = s_.ColonneCopia > 0 ? s_.ColonneCopia : Colonne();
        const int ubSrc = allarmi_ ? Ub(s_.CelleZonaAllarme) : Ub(s_.CelleZonaPagina);
        const int n = Colonne();
        const auto coppie = Coppie(z, d, nSrc, ubSrc);
        if (allarmi_) {
            // The reserved cells are the alarm's own: a zone pasted over them leaves them as they were.
            for (const auto& c : coppie)
                if (c.t > kCelleRiservateAllarme)
                    if (auto t = TestoRif(Lingua(), c.t)) *t = s_.CelleZonaAllarme[comune::Z(c.s)];
            return;
        }
        auto* dst = CellePagina(lingua);
        auto* l1 = CellePagina(1);
        if (!dst || !l1) return;
        const auto& snap = s_.CelleZonaPagina;
        for (const auto& c : coppie)
            if (snap[comune::Z(c.s)].Var->inizioVariabile == 0 && (*l1)[comune::Z(c.t)].Var->inizioVariabile == 0) (*dst)[comune::Z(c.t)] = snap[comune::Z(c.s)];

        int precedente = 0, rigaSaltata = -1;
        bool spazio = true;
        for (const auto& c : coppie) {
            if (c.riga == rigaSaltata) continue;
            const Cella& src = snap[comune::Z(c.s)];
            const int v = src.Var->inizioVariabile;
            if (v <= 0) continue;
            const int w = progetto::CelleVariabile(*src.Var);
            const int nuovo = v + (c.t - c.s);
            if (v != precedente) {
                precedente = v;
                s_.SpostamentoRifiutato = nuovo < 1;
                // The cells the variable will take: its run in the snapshot's row, moved to the new place,
                // all in the new first cell's row (a sign or a point makes the run wider than W).
                const int rigaSrc = (v - 1) / nSrc;
                for (int m = 0; !s_.SpostamentoRifiutato && v + m <= ubSrc && (v + m - 1) / nSrc == rigaSrc &&
                                snap[comune::Z(v + m)].Var->inizioVariabile == v;
                     ++m) {
                    if (nuovo + m > Celle() || (nuovo + m - 1) / n != (nuovo - 1) / n ||
                        (*l1)[comune::Z(nuovo + m)].Var->inizioVariabile != 0)
                        s_.SpostamentoRifiutato = true;
                }
                spazio = ControllaNumeroVariabili(kLimiteVariabili);
            }
            if (nuovo >= 1 && (nuovo - 1) % n + w > n) s_.SpostamentoRifiutato = true;
            if (s_.SpostamentoRifiutato) {
                c_.ui.Messaggio(T(kMsgSpostaVariabile), kTitoloProgrammazione, kEsclamativo);
                rigaSaltata = c.riga;
                continue;
            }
            if (!spazio) return;
            (*l1)[comune::Z(c.t)] = src;
            (*l1)[comune::Z(c.t)].Var.Modifica().inizioVariabile = static_cast<int16_t>(nuovo);
        }
    });
}

void EditorTesto::SpostaRiga(int o, int verso) {
    auto* celle = CellePagina(Lingua());
    if (!celle) return;
    progetto::AppuntiCelle nessuno;
    const int pg = c_.p.Flag.PaginaCorrente, n = Colonne();
    if (verso < 0) {
        for (int k = o + 1; k <= o + n - 1; ++k) progetto::SpostaRecordCella(c_.p, nessuno, pg, k, 4, k + 1, Lingua(), Lingua());
        (*celle)[comune::Z(o + n)] = Cella{" ", {}};
    } else {
        for (int k = o + n; k >= o + 2; --k) progetto::SpostaRecordCella(c_.p, nessuno, pg, k, 4, k - 1, Lingua(), Lingua());
        (*celle)[comune::Z(o + 1)] = Cella{" ", {}};
    }
}

void EditorTesto::Allinea(int verso) {
    Modifica([&] {
        const int n = Colonne(), o = n * Riga(std::clamp(AngoloZona1, 1, std::max(1, Celle())));
        if (!allarmi_) {
            for (int k = o + 1; k <= o + n; ++k)
                if (const Cella* r = Record(k); r && !r->Var->tipoVar.empty())
                    return c_.ui.Messaggio(T(kMsgAllineaVariabile), kTitoloAllineamento, kInformazione);
        }
        const int salta = allarmi_ && o == 0 ? kCelleRiservateAllarme : 0;
        if (allarmi_ && o == 0 && verso == 0) return;
        // Blanks at the two ends of the row, counted in cells; an empty text counts as a blank.
        int primo = 0, ultimo = 0;
        for (int k = o + 1 + salta; k <= o + n; ++k)
            if (!Vuoto(Testo(k))) {
                if (!primo) primo = k;
                ultimo = k;
            }
        if (!primo) return;
        int a = primo - (o + 1 + salta), b = o + n - ultimo;
        int spostamenti = 0;
        if (verso < 0) spostamenti = -a;
        else if (verso > 0) spostamenti = b;
        else spostamenti = a < b ? (b - a) / 2 : -((a - b) / 2);
        if (allarmi_) {
            std::vector<std::string> riga(comune::Z(n + 1), " ");
            for (int k = 1; k <= salta; ++k) riga[comune::Z(k)] = "*";
            for (int k = primo; k <= ultimo; ++k) {
                const std::string t = Testo(k);
                riga[comune::Z(k - o + spostamenti)] = t.empty() ? " " : t;
            }
            for (int k = 1 + salta; k <= n; ++k)
                if (auto t = TestoRif(Lingua(), o + k)) *t = riga[comune::Z(k)];
        } else {
            for (int i = 0; i < std::abs(spostamenti); ++i) SpostaRiga(o, spostamenti);
        }
        Ricarica();
    });
}

bool EditorTesto::ControllaNumeroVariabili(int limite) {
    int conta = 0, ultimo = 0;
    for (int i = 1; i <= Celle(); ++i) {
        const int v = NumeroVariabileIn(i);
        if (v > 0 && v != ultimo) ++conta, ultimo = v;
    }
    if (conta < limite) return true;
    c_.ui.Messaggio(T(kMsgLimiteVariabili), 0, kEsclamativo);
    return false;
}

void EditorTesto::VerificaCongruenzaVariabili() {
    Modifica([&] {
        const auto& p = c_.p;
        const int pg = p.Flag.PaginaCorrente;
        if (allarmi_ || Ub(p.Lingue) < 1 || pg < 1 || pg > Ub(p.Lingue[1].Pagine)) return;
        // Only the cells that change are written: a page stored shorter than the display is read, not
        // sized, so showing it leaves the file as it was.
        for (int l = 2; l <= Ub(p.Lingue); ++l) {
            if (pg > Ub(p.Lingue[comune::Z(l)].Pagine)) continue;
            for (int x = 1; x <= Celle(); ++x) {
                const auto t = TestoLetto(l, x);
                const auto t1 = TestoLetto(1, x);
                std::string_view nuovo = t ? *t : std::string_view();
                if (nuovo.size() > 1) nuovo = " ";
                if (t1 && t1->size() > 1) nuovo = *t1;
                if (t && nuovo == *t) continue;
                if (!t && nuovo.empty()) continue;
                const std::string scritto(nuovo);
                if (auto r = TestoRif(l, x)) *r = scritto;
            }
        }
    });
}

void EditorTesto::CaricaPagina(int& n) {
    if (n < 1) return;
    auto& p = c_.p;
    const int ultima = Ub(p.Lingue[comune::Z(Lingua())].Pagine);
    if (n > ultima) n = ultima;
    if (n < 1) return;
    p.Flag.CaricamentoInCorso = true;
    p.Flag.PaginaCorrente = n;  // session state, not an edit
    caricato_ = n;
    VerificaCongruenzaVariabili();
    Aggiorna();
    p.Flag.CaricamentoInCorso = false;
}

void EditorTesto::CaricaAllarme(int& n) {
    auto& p = c_.p;
    // The editor always has an alarm to show and type into: a project with none (one read back from a
    // terminal that held none) gets its first here.
    if (n <= 0 || Ub(p.Lingue[comune::Z(Lingua())].AllarmiTesto) == 0) {
        if (Ub(p.Lingue[comune::Z(Lingua())].AllarmiTesto) == 0 && Ub(p.Lingue[1].AllarmiTesto) == 0)
            Modifica([&] {
                for (int l = 1; l <= Ub(p.Lingue); ++l) {
                    auto& al = p.Lingue[comune::Z(l)].AllarmiTesto;
                    progetto::RedimPreserve(al, 1);
                    progetto::Redim(al[1].Stringhe, Celle());
                    for (int x = 1; x <= kCelleRiservateAllarme && x <= Celle(); ++x) al[1].Stringhe[comune::Z(x)] = "*";
                }
                // A new project's first alarm is named as the alarm shown as 0, as every alarm added
                // after it is by its number; a project read without alarms gets the load's "1".
                p.Lingue[1].AllarmiTesto[1].NomeVar = progetto::NomeAllarmeDefault(p.Flag.ProgettoSenzaNome ? 1 : 2, c_.offsetLingua);
            });
        n = 1;
    }
    // A number past the last alarm (a stale go-to list) shows alarm 1 rather than leaving the old
    // alarm on screen while typing goes into alarm 1.
    if (n > Ub(p.Lingue[comune::Z(Lingua())].AllarmiTesto)) n = 1;
    if (n > Ub(p.Lingue[comune::Z(Lingua())].AllarmiTesto)) return;
    p.Flag.CaricamentoInCorso = true;
    p.Flag.AllarmeCorrente = n;
    caricato_ = n;
    // Showing an alarm changes nothing stored: its reserved cells keep what the file holds.
    Aggiorna();
    p.Flag.CaricamentoInCorso = false;
}

void EditorTesto::Ricarica() {
    int n = allarmi_ ? c_.p.Flag.AllarmeCorrente : c_.p.Flag.PaginaCorrente;
    allarmi_ ? CaricaAllarme(n) : CaricaPagina(n);
}

namespace {
int UltimoDi(const progetto::ModelloProgetto& p, int lingua, bool allarmi) {
    const auto& l = p.Lingue[comune::Z(lingua)];
    return allarmi ? Ub(l.AllarmiTesto) : Ub(l.Pagine);
}
}  // namespace

void EditorTesto::Avanti() {
    int n = allarmi_ ? c_.p.Flag.AllarmeCorrente : c_.p.Flag.PaginaCorrente;
    if (n < UltimoDi(c_.p, Lingua(), allarmi_)) ++n;
    if (!allarmi_) s_.CellaCorrente = 1, AggiornaPosizioneCursore();
    allarmi_ ? CaricaAllarme(n) : CaricaPagina(n);
}

void EditorTesto::Indietro() {
    int n = allarmi_ ? c_.p.Flag.AllarmeCorrente : c_.p.Flag.PaginaCorrente;
    if (n > 1) --n;
    if (!allarmi_) s_.CellaCorrente = 1, AggiornaPosizioneCursore();
    allarmi_ ? CaricaAllarme(n) : CaricaPagina(n);
}

void EditorTesto::Prima() {
    int n = 1;
    if (!allarmi_) s_.CellaCorrente = 1, AggiornaPosizioneCursore();
    allarmi_ ? CaricaAllarme(n) : CaricaPagina(n);
}

void EditorTesto::Ultima() {
    int n = UltimoDi(c_.p, Lingua(), allarmi_);
    if (!allarmi_) s_.CellaCorrente = 1, AggiornaPosizioneCursore();
    allarmi_ ? CaricaAllarme(n) : CaricaPagina(n);
}

std::string EditorTesto::StatoPannello1() const {
    const auto& p = c_.p;
    const int n = allarmi_ ? p.Flag.AllarmeCorrente : p.Flag.PaginaCorrente;
    return std::string(comune::TestoLingua(allarmi_ ? 9968 : 9966)) + ": " + std::to_string(n - 1) + " " +
           std::string(comune::TestoLingua(9967)) + ": " +
           std::to_string(UltimoDi(p, 1, allarmi_));
}

}  // namespace parvela::text
