/*
 * Lists a page's variables as rows of grid text and swaps two of them on request.
 * ElencoVariabiliPagina walks the cells of a text page or the objects of any other page, and
 * Riempi fills the columns both kinds share. SpostaVariabile takes a row number of the object
 * listing and finds its object through OggettiVariabile, the same filter the listing uses, so the
 * two must keep sharing it.
 */
#include "text/VariabiliPagina.h"

#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "text/EditorVariabile.h"

namespace parvela::text {

namespace {

// The "VAR" objects the grid lists, in object order: one whose map names no record of the page is
// left out, so that a row names the same object for the listing and for a move.
std::vector<int> OggettiVariabile(const progetto::Pagina& pg) {
    std::vector<int> out;
    for (size_t k = 1; k < pg.FunzioniGrafiche.size(); ++k) {
        if (pg.FunzioniGrafiche[k].Tipo != "VAR") continue;
        // The parse result is tested before it is dereferenced, and the upper bound keeps the
        // number usable as an index into Celle.
        const auto mappa = comune::InteroDecimale(pg.FunzioniGrafiche[k].Map);
        if (mappa && *mappa >= 1 && *mappa < int64_t(pg.Celle.size())) out.push_back(int(k));
    }
    return out;
}

// Fills all columns except 1, 4 and 5, the name and the position, which the caller sets because
// they depend on the kind of page. `n` is the 1-based row.
void Riempi(RigaVariabile& r, int n, const progetto::Variabile& v, const ContestoGriglia& c) {
    auto& s = r.celle;
    // The Id shown counts from 0, so the first row shows "0".
    s[0] = std::to_string(n - 1);
    if (v.valCom != "INTERNAL") {
        s[2] = v.indVarInt + v.idVariabile;
        s[3] = "-";
    } else {
        s[2] = v.idVariabile;
        const auto op = ladder::CheckAddressFromIdVar(v.idVariabile, c.numeri);
        // A dash marks an identifier that gives no address; the cell stays blank when there is an
        // address but no symbol lookup was supplied.
        s[3] = op.indirizzo.empty() ? "-" : c.simbolo ? c.simbolo(op.indirizzo) : "";
    }
    s[6] = v.tipoVar, s[7] = v.dimVar, s[8] = std::to_string(v.cifreVar), s[9] = std::to_string(v.puntoVar);
    // The "x" remains unless the profile is interpreted and an external variable matches the
    // address.
    s[10] = "x";
    if (c.profilo.Interpretato()) {
        const auto op = ladder::CheckAddressFromIdVar(v.idVariabile, c.numeri);
        if (const auto* e = EsternaDiIndirizzo(c.esterne, op.indirizzo)) s[10] = e->Nome;
    }
    s[11] = v.minimo, s[12] = v.massimo, s[13] = v.valCom, s[14] = std::to_string(v.indPlc);
    int i = 15;
    // These ten flags fill columns 15 to 24, so their order must match the headings from ENA to
    // OMR.
    for (int16_t f : {v.ENA, v.RFS, v.REMM, v.RIC, v.IMM, v.BOX, v.index, v.ENG, v.CAL, v.OMR_HEX}) s[size_t(i++)] = std::to_string(f);
}

}  // namespace

std::array<std::string, kColonneGriglia> IntestazioniGriglia(const progetto::ProfiloTerminale& profilo) {
    const auto t = [](int n) { return std::string(comune::TestoLingua(n)); };
    std::array<std::string, kColonneGriglia> h{"Id", t(9961), t(158), t(578), "", "", t(219), t(9962), t(9963), t(9964), t(9965),
                                               "Min", "Max", "COM", "PLC", "ENA", "RFS", "REM", "RIC", "IMM", "BOX",
                                               "IND", "ENG", "CAL", "OMR"};
    if (profilo.Testo()) h[4] = "R", h[5] = "C";
    else if (profilo.Grafico()) h[4] = "X", h[5] = "Y";
    return h;
}

std::vector<RigaVariabile> ElencoVariabiliPagina(const progetto::ModelloProgetto& p, int pagina, const ContestoGriglia& c) {
    std::vector<RigaVariabile> righe;
    if (progetto::Ub(p.Lingue) < 1 || pagina < 1 || pagina > progetto::Ub(p.Lingue[1].Pagine)) return righe;
    const auto& pg = p.Lingue[1].Pagine[size_t(pagina)];
    if (c.profilo.Testo()) {
        // At least one column, because the width divides the start position below.
        const int cols = std::max(1, c.profilo.N_cols);
        int precedente = 0;
        for (size_t k = 1; k < pg.Celle.size(); ++k) {
            const int s = pg.Celle[k].Var->inizioVariabile;
            // Cells of one variable carry the same start, so only the first of a run makes a row;
            // 0 or less means no variable starts there.
            if (s <= 0 || s == precedente) continue;
            RigaVariabile r;
            r.cella = int(k);
            Riempi(r, int(righe.size()) + 1, pg.Celle[k].Var, c);
            r.celle[1] = "-";
            // The start counts from 1, row and column from 0: with 20 columns, start 45 gives row
            // 2, column 4.
            r.celle[4] = std::to_string((s - 1) / cols);
            r.celle[5] = std::to_string((s - 1) % cols);
            righe.push_back(r);
            precedente = s;
        }
        return righe;
    }
    for (int k : OggettiVariabile(pg)) {
        const auto& o = pg.FunzioniGrafiche[size_t(k)];
        const auto mappa = comune::InteroDecimale(o.Map);
        RigaVariabile r;
        // Needs no test here, since OggettiVariabile kept just the objects whose number parses and
        // lies within Celle.
        r.cella = int(*mappa);
        r.oggetto = k;
        Riempi(r, int(righe.size()) + 1, pg.Celle[size_t(*mappa)].Var, c);
        r.celle[1] = "VAR_" + std::to_string(k);
        r.celle[4] = o.X;
        r.celle[5] = o.Y;
        righe.push_back(r);
    }
    return righe;
}

bool SpostaVariabile(progetto::DocumentoProgetto& d, int pagina, int riga, bool giu) {
    const auto& m = d.Modello();
    if (progetto::Ub(m.Lingue) < 1 || pagina < 1 || pagina > progetto::Ub(m.Lingue[1].Pagine)) return false;
    const auto oggetti = OggettiVariabile(m.Lingue[1].Pagine[size_t(pagina)]);
    const int altra = giu ? riga + 1 : riga - 1;
    // Both rows must exist before either is used as an index; moving row 1 up gives 0 and is
    // refused.
    if (riga < 1 || riga > int(oggetti.size()) || altra < 1 || altra > int(oggetti.size())) return false;
    // Neighbouring rows need not be neighbouring objects: if the rows stand for objects 2 and 5,
    // those two swap and objects 3 and 4 stay put.
    const size_t a = size_t(oggetti[size_t(riga - 1)]), b = size_t(oggetti[size_t(altra - 1)]);
    // Every language: the fitted texts and sizes of an object belong to it in each language.
    d.Esegui([&](progetto::ModelloProgetto& p) {
        for (size_t l = 1; l < p.Lingue.size(); ++l) {
            auto& f = p.Lingue[l].Pagine[size_t(pagina)].FunzioniGrafiche;
            // A language whose object list is too short for either index is left unchanged.
            if (a < f.size() && b < f.size()) std::swap(f[a], f[b]);
        }
    });
    return true;
}

}  // namespace parvela::text
