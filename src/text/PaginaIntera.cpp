// Whole page and whole alarm clipboard of the text editors.
#include <algorithm>

#include "common/Indice.h"
#include "project/CelleVariabile.h"
#include "project/ModelloVuoto.h"
#include "text/EditorTesto.h"

namespace parvela::text {

using progetto::Ub;

namespace {
// As in EditorTesto.cpp, under other names: the two files may share one compile unit.
constexpr int kStileEsclamativo = 48;
constexpr int kCelleAsterischi = 7;
}  // namespace

void EditorTesto::CopiaIntera() {
    SegnaAppunti(false, false, !allarmi_, allarmi_);
    const int nl = Ub(c_.p.Lingue);
    if (allarmi_) {
        s_.AllarmeAppunti.assign(comune::Z(nl + 1), {});
        for (int l = 1; l <= nl; ++l) {
            auto& celle = s_.AllarmeAppunti[comune::Z(l)];
            celle.assign(comune::Z(Celle() + 1), std::string());
            for (int i = 1; i <= Celle(); ++i)
                if (const auto t = TestoLetto(l, i)) celle[comune::Z(i)] = *t;
        }
    } else {
        s_.PaginaAppunti.assign(comune::Z(nl + 1), progetto::Pagina{});
        for (int l = 1; l <= nl; ++l) {
            auto& celle = s_.PaginaAppunti[comune::Z(l)].Celle;
            celle.assign(comune::Z(Celle() + 1), Cella{});
            for (int i = 1; i <= Celle(); ++i) {
                // A copy only reads: a cell the language does not store is copied as empty.
                if (const Cella* r = Record(i)) celle[comune::Z(i)] = *r;
                const auto t = TestoLetto(l, i);
                celle[comune::Z(i)].Carattere = t ? *t : std::string_view();
            }
        }
        s_.TastiAppunti = progetto::SalvaMacroTasti(c_.p, c_.p.Flag.PaginaCorrente);
    }
    s_.AngoloCopia1 = Celle();
    s_.AngoloCopia2 = 1;
    s_.ColonneCopia = Colonne();
}

void EditorTesto::TagliaIntera() {
    Modifica([&] {
        CopiaIntera();
        if (!allarmi_) progetto::AzzeraMacroTasti(c_.p, c_.p.Flag.PaginaCorrente);
        CancellaTutto();
    });
}

void EditorTesto::IncollaIntera() {
    Modifica([&] {
        if (allarmi_ ? !s_.AppuntiAllarme : !s_.AppuntiPagina) return;
        // The copy is laid cell by cell on its own rows and columns, so a copy taken on another display
        // size keeps what fits and reads nothing past itself. Languages added since the copy get no text.
        const int nSrc = s_.ColonneCopia > 0 ? s_.ColonneCopia : Colonne();
        const int nl = std::min(Ub(c_.p.Lingue), allarmi_ ? Ub(s_.AllarmeAppunti) : Ub(s_.PaginaAppunti));
        if (nl < 1) return;
        const int ubSrc = allarmi_ ? Ub(s_.AllarmeAppunti[1]) : Ub(s_.PaginaAppunti[1].Celle);
        const int righeSrc = (ubSrc + nSrc - 1) / nSrc;
        const auto coppie = Coppie(Zona{0, righeSrc - 1, 1, nSrc - 1}, 1, nSrc, ubSrc);
        if (PerdeTesto(coppie, nl, ubSrc)) {
            c_.ui.Messaggio(T(kMsgCopiaNonEntra), kTitoloProgrammazione, kStileEsclamativo);
            return;
        }
        if (allarmi_) {
            for (int l = 1; l <= nl; ++l)
                for (const auto& c : coppie)
                    if (c.s <= Ub(s_.AllarmeAppunti[comune::Z(l)]))
                        if (auto t = TestoRif(l, c.t)) *t = s_.AllarmeAppunti[comune::Z(l)][comune::Z(c.s)];
        } else {
            CancellaTutto();
            auto* l1 = CellePagina(1);
            if (!l1) return;
            const auto& clip1 = s_.PaginaAppunti[1].Celle;
            for (int l = 1; l <= nl; ++l) {
                auto& dst = *CellePagina(l);
                const auto& clip = s_.PaginaAppunti[comune::Z(l)].Celle;
                for (const auto& c : coppie)
                    if (c.s <= Ub(clip) && clip1[comune::Z(c.s)].Var->inizioVariabile == 0 && (*l1)[comune::Z(c.t)].Var->inizioVariabile == 0)
                        dst[comune::Z(c.t)] = clip[comune::Z(c.s)];
            }
            for (int l = 1; l <= nl; ++l) {
                auto& dst = *CellePagina(l);
                const auto& clip = s_.PaginaAppunti[comune::Z(l)].Celle;
                int precedente = 0, rigaSaltata = -1;
                bool rifiutato = false;
                for (const auto& c : coppie) {
                    if (c.riga == rigaSaltata || c.s > Ub(clip)) continue;
                    const auto& var = *clip[comune::Z(c.s)].Var;
                    const int v = var.inizioVariabile, nuovo = v + (c.t - c.s);
                    const int w = progetto::CelleVariabile(var);
                    if (v != precedente) {
                        rifiutato = false;
                        for (int m = 0; v > 0 && m < w && (v + m - 1) / nSrc == (c.s - 1) / nSrc; ++m)
                            if (nuovo + m > Celle()) rifiutato = true;
                        // Its whole run (sign and point included) must stay in the new first cell's row.
                        for (int m = 0; v > 0 && !rifiutato && v + m <= Ub(clip) && (v + m - 1) / nSrc == (v - 1) / nSrc &&
                                        clip[comune::Z(v + m)].Var->inizioVariabile == v;
                             ++m)
                            if (nuovo + m > Celle() || (nuovo + m - 1) / Colonne() != (nuovo - 1) / Colonne()) rifiutato = true;
                        precedente = v;
                    }
                    if (v > 0 && (nuovo < 1 || (nuovo - 1) % Colonne() + w > Colonne())) rifiutato = true;
                    if (rifiutato) {
                        c_.ui.Messaggio(T(kMsgSpostaVariabile), kTitoloProgrammazione, kStileEsclamativo);
                        rifiutato = false;
                        rigaSaltata = c.riga;
                        continue;
                    }
                    dst[comune::Z(c.t)] = clip[comune::Z(c.s)];
                    if (v > 0) dst[comune::Z(c.t)].Var.Modifica().inizioVariabile = static_cast<int16_t>(nuovo);
                }
            }
            s_.SpostamentoRifiutato = false;
            progetto::RipristinaMacroTasti(c_.p, c_.p.Flag.PaginaCorrente, s_.TastiAppunti);
        }
        Ricarica();
    });
}

// A copy taken on a display of another shape loses the cells the new grid has no place for: a text
// or a variable wholly among them refuses the whole paste, as a silently cut page would be a wrong
// one. A variable with a cell laid is left to the row test, which names it when it cannot move.
bool EditorTesto::PerdeTesto(const std::vector<Coppia>& coppie, int lingue, int ubSrc) const {
    std::vector<bool> posata(comune::Z(ubSrc + 1), false);
    std::vector<int> viste;
    for (const auto& c : coppie) {
        posata[comune::Z(c.s)] = true;
        if (!allarmi_)
            if (const int v = s_.PaginaAppunti[1].Celle[comune::Z(c.s)].Var->inizioVariabile; v > 0) viste.push_back(v);
    }
    for (int s = 1; s <= ubSrc; ++s) {
        if (posata[comune::Z(s)] || (allarmi_ && s <= kCelleAsterischi)) continue;
        if (!allarmi_) {
            const int v = s_.PaginaAppunti[1].Celle[comune::Z(s)].Var->inizioVariabile;
            if (v > 0) {
                if (std::find(viste.begin(), viste.end(), v) == viste.end()) return true;
                continue;
            }
        }
        for (int l = 1; l <= lingue; ++l) {
            const auto testo = [&]() -> std::string_view {
                if (allarmi_) {
                    const auto& celle = s_.AllarmeAppunti[comune::Z(l)];
                    return s <= Ub(celle) ? std::string_view(celle[comune::Z(s)]) : std::string_view();
                }
                const auto& celle = s_.PaginaAppunti[comune::Z(l)].Celle;
                return s <= Ub(celle) ? std::string_view(celle[comune::Z(s)].Carattere) : std::string_view();
            }();
            if (!progetto::Vuoto(testo)) return true;
        }
    }
    return false;
}

void EditorTesto::CancellaTutto() {
    Modifica([&] {
        const int nl = Ub(c_.p.Lingue);
        if (allarmi_) {
            for (int l = 1; l <= nl; ++l)
                for (int j = kCelleAsterischi + 1; j <= Celle(); ++j)
                    if (auto t = TestoRif(l, j); t && t->size() == 1) *t = " ";
            return Aggiorna();
        }
        progetto::AppuntiCelle nessuno;
        for (int l = 1; l <= nl; ++l) {
            auto* celle = CellePagina(l);
            if (!celle) continue;
            for (int j = 1; j <= Celle(); ++j) {
                Cella& x = (*celle)[comune::Z(j)];
                if (x.Carattere.size() == 1)
                    progetto::SpostaRecordCella(c_.p, nessuno, c_.p.Flag.PaginaCorrente, j, 0, 0, l, 0);
                else if (x.Var->inizioVariabile == 0)
                    x.Carattere = " ";
                else
                    TogliVariabile(l, j);
            }
        }
        Aggiorna();
    });
}

}  // namespace parvela::text
