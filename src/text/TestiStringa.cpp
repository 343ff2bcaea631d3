#include "text/TestiStringa.h"

#include <algorithm>

#include "common/Indice.h"
#include "common/Testo.h"
#include "project/Testi.h"
#include "project/VociStringa.h"
#include "text/EditorVariabile.h"

namespace parvela::text {

using progetto::ModelloProgetto;
using progetto::RedimPreserve;
using progetto::Ub;

namespace {

// The project file numbers a variable's texts with four digits (texts 1 to 9999).
constexpr int kMassimoStringhe = kUltimaStringa;
constexpr int kBit = 16;

long Numero(const std::string& s) { return static_cast<long>(comune::Val(s)); }
template <class Voce>
bool Corrisponde(const Voce& v, const std::string& numero, const std::string& indPlc, const std::string& com) {
    return progetto::NumeroNomeVoce(v.NomeVar) == numero && v.IndPlc == indPlc && v.Com == com;
}

// The first entry of language 1 whose key matches; -1 when none does.
template <class Voce>
int Cerca(const std::vector<Voce>& voci, const IdentitaStringa& id, const std::string& indPlc) {
    for (int i = 1; i <= Ub(voci); ++i)
        if (Corrisponde(voci[::parvela::comune::Z(i)], id.numero, indPlc, id.com)) return i;
    return -1;
}

// The texts the string variables of the project drawing on entry `indice` show: the most values any
// of them has (its maximum plus one), 0 when none does.
int RigheUsate(const ModelloProgetto& p, int indice) {
    if (Ub(p.Lingue) < 1 || indice < 1) return 0;
    const auto& l1 = p.Lingue[1];
    int righe = 0;
    for (const auto* pagine : {&l1.Pagine, &l1.PagineAllarmi})
        for (const progetto::Pagina& pg : *pagine)
            for (size_t k = 1; k < pg.Celle.size(); ++k) {
                // A variable once, at the first cell of its run (a graphic page's record is its own).
                const progetto::Variabile& v = pg.Celle[k].Var;
                if (v.tipoVar != "STR" || size_t(v.inizioVariabile) != k) continue;
                if (int(progetto::IndiceVoce(l1.VarStringhe, v)) != indice) continue;
                righe = std::max(righe, int(std::clamp(Numero(v.massimo) + 1, 1L, long(kMassimoStringhe) + 1)));
            }
    return righe;
}

}  // namespace

IdentitaStringa IdentitaDaEditor(const EditorVariabile& e) {
    const ValoriEditor& v = e.Valori();
    IdentitaStringa id;
    id.tipo = comune::Maiuscolo(v.tipo);
    id.com = v.com;
    id.indPlc = e.Visibile(Campo::IndirizzoNumerico) ? v.indPlc : "0";
    id.indPlcVuota = e.Liste().indPlc.empty();
    // The number the page variable is stored with, so that the compiler finds the same entry.
    id.numero = e.Record().idVariabile;
    id.area = v.varInt;
    id.minimo = v.minimo;
    id.massimo = v.massimo;
    return id;
}

GrigliaStringhe::GrigliaStringhe(IdentitaStringa& id, const std::vector<std::string>& lingue) : lingue_(lingue) {
    const int k = static_cast<int>(lingue.size());
    long primo = 0, valori = 1;
    if (id.tipo == "BIT_STR") {
        bit_ = true;
        if (Numero(id.massimo) > kBit - 1) id.massimo = std::to_string(kBit - 1);
        if (Numero(id.minimo) > Numero(id.massimo)) id.massimo = id.minimo;
        // Bits 0..15 whatever the fields say: the arrays hold 16 texts.
        valori = std::clamp(Numero(id.massimo) - Numero(id.minimo) + 1, 1L, long(kBit));
        colonne_ = 2 * k;
    } else {
        if (id.tipo == "STR") {
            if (Numero(id.minimo) > Numero(id.massimo)) id.massimo = id.minimo;
            if (Numero(id.massimo) > kMassimoStringhe) id.massimo = std::to_string(kMassimoStringhe);
            primo = Numero(id.minimo);
            valori = primo == 0 && Numero(id.massimo) == 0 ? 0 : Numero(id.massimo) - primo + 1;
            valori = std::clamp(valori, 0L, long(kMassimoStringhe) + 1);
        }
        colonne_ = k;
    }
    nascosta_ = valori == 0;
    righe_ = static_cast<int>(std::max(valori, 1L));
    etichette_.resize(comune::Z(righe_));
    for (int r = 1; r <= righe_; ++r) etichette_[comune::Z(r - 1)] = bit_ ? r - 1 : primo - 1 + r;
    celle_.assign(comune::Z(righe_) * comune::Z(colonne_), std::string());
}

std::string GrigliaStringhe::Intestazione(int colonna) const {
    if (colonna == 0) return bit_ ? "Bit" : "Id";
    if (!bit_) return lingue_[comune::Z(colonna - 1)];
    return (colonna % 2 ? "0-" : "1-") + lingue_[comune::Z((colonna - 1) / 2)];
}

std::string GrigliaStringhe::Etichetta(int riga) const { return std::to_string(etichette_[comune::Z(riga - 1)]); }

const std::string& GrigliaStringhe::Testo(int riga, int colonna) const {
    return celle_[comune::Z(riga - 1) * comune::Z(colonne_) + comune::Z(colonna - 1)];
}

void GrigliaStringhe::ImpostaTesto(int riga, int colonna, std::string testo) {
    if (Dentro(riga, colonna)) celle_[comune::Z(riga - 1) * comune::Z(colonne_) + comune::Z(colonna - 1)] = std::move(testo);
}

void GrigliaStringhe::Copia(int riga1, int colonna1, int riga2, int colonna2) {
    // Corners in any order: the block is the rectangle between them, kept to the texts.
    const int r1 = std::max(1, std::min(riga1, riga2)), r2 = std::min(righe_, std::max(riga1, riga2));
    const int c1 = std::max(1, std::min(colonna1, colonna2)), c2 = std::min(colonne_, std::max(colonna1, colonna2));
    appunti_.clear();
    colonneAppunti_ = 0;
    if (r1 > r2 || c1 > c2) return;
    for (int c = c1; c <= c2; ++c)
        for (int r = r1; r <= r2; ++r) appunti_.push_back(Testo(r, c));
    colonneAppunti_ = c2 - c1;
}

void GrigliaStringhe::Taglia(int riga1, int colonna1, int riga2, int colonna2) {
    Copia(riga1, colonna1, riga2, colonna2);
    for (int r = std::min(riga1, riga2); r <= std::max(riga1, riga2); ++r)
        for (int c = std::min(colonna1, colonna2); c <= std::max(colonna1, colonna2); ++c) ImpostaTesto(r, c, {});
}

std::vector<std::pair<int, int>> GrigliaStringhe::Incolla(int riga, int colonna) {
    std::vector<std::pair<int, int>> scritte;
    const int colonne = colonneAppunti_ + 1;
    const int perColonna = static_cast<int>(appunti_.size()) / colonne;
    for (int i = 0; i < colonne; ++i)
        for (int j = 0; j < perColonna; ++j) {
            if (!Dentro(riga + j, colonna + i)) continue;
            ImpostaTesto(riga + j, colonna + i, appunti_[comune::Z(i * perColonna + j)]);
            scritte.emplace_back(riga + j, colonna + i);
        }
    return scritte;
}

int CaricaValoriArrayStringa(const ModelloProgetto& p, const IdentitaStringa& id, GrigliaStringhe& g) {
    const int lingue = Ub(p.Lingue);
    if (lingue < 1) return -1;
    const std::string indPlc = id.indPlcVuota ? std::string() : id.indPlc;
    if (g.BitStringa()) {
        const int i = Cerca(p.Lingue[1].VarBitStringhe, id, indPlc);
        if (i < 0) return -1;
        for (int l = 1; l <= lingue; ++l) {
            const auto& voci = p.Lingue[comune::Z(l)].VarBitStringhe;
            if (i > Ub(voci)) continue;
            for (int r = 1; r <= g.Righe() && r <= kBit; ++r) {
                g.ImpostaTesto(r, 2 * l - 1, voci[comune::Z(i)].Falso[comune::Z(r)]);
                g.ImpostaTesto(r, 2 * l, voci[comune::Z(i)].Vero[comune::Z(r)]);
            }
        }
        return i;
    }
    const int i = Cerca(p.Lingue[1].VarStringhe, id, indPlc);
    if (i < 0) return -1;
    const long primo = Numero(id.minimo);
    const bool tachi = id.tipo == "TACHI";
    // The rows stay those of the minimum to the maximum: grown to the maximum + 1 rows, a variable
    // whose minimum is above 0 would show, and store, texts for values past its maximum.
    const int n = tachi ? 1 : g.Righe();
    for (int l = 1; l <= lingue; ++l) {
        const auto& voci = p.Lingue[comune::Z(l)].VarStringhe;
        const auto* testi = i <= Ub(voci) ? &voci[comune::Z(i)].Stringhe : nullptr;
        for (int r = 1; r <= n; ++r) {
            const bool oltre = !testi || r > Ub(*testi);
            g.ImpostaTesto(r, l, oltre ? std::string() : (*testi)[comune::Z(r)]);
            if (oltre || !tachi) g.ImpostaEtichetta(r, primo + r - 1);
        }
    }
    return i;
}

void SalvaValoriArrayStringa(progetto::DocumentoProgetto& d, const IdentitaStringa& id, const GrigliaStringhe& g,
                             int& indiceVoce) {
    const std::string nome = id.area + id.numero;
    const int n = g.Righe();
    int indice = indiceVoce;
    // An entry another variable shows with more values keeps the texts past this one's: storing a
    // variable of fewer values must not take them from it.
    const int altrui = g.BitStringa() ? 0 : RigheUsate(d.Modello(), indice);
    d.Esegui([&](ModelloProgetto& m) {
        const int lingue = Ub(m.Lingue);
        if (lingue < 1) return;
        auto& l1 = m.Lingue[1];
        if (g.BitStringa()) {
            if (indice < 0) {
                indice = Ub(l1.VarBitStringhe) + 1;
                for (int l = 1; l <= lingue; ++l) RedimPreserve(m.Lingue[comune::Z(l)].VarBitStringhe, indice);
            }
            auto& chiave = l1.VarBitStringhe[comune::Z(indice)];
            chiave.Com = id.com, chiave.IndPlc = id.indPlc, chiave.NomeVar = nome;
            for (int l = 1; l <= lingue; ++l) {
                auto& voci = m.Lingue[comune::Z(l)].VarBitStringhe;
                if (indice > Ub(voci)) RedimPreserve(voci, indice);
                for (int r = 1; r <= n && r <= kBit; ++r) {
                    voci[comune::Z(indice)].Falso[comune::Z(r)] = progetto::ComeRiletto(g.Testo(r, 2 * l - 1));
                    voci[comune::Z(indice)].Vero[comune::Z(r)] = progetto::ComeRiletto(g.Testo(r, 2 * l));
                }
            }
            return;
        }
        for (int l = 1; l <= lingue; ++l) {
            auto& voci = m.Lingue[comune::Z(l)].VarStringhe;
            if (indice < 0) {
                indice = Ub(l1.VarStringhe) + 1;
                RedimPreserve(l1.VarStringhe, indice);
                auto& nuova = l1.VarStringhe[comune::Z(indice)];
                nuova.Com = id.com, nuova.IndPlc = id.indPlc, nuova.NomeVar = nome;
            }
            if (l > 1) RedimPreserve(voci, Ub(l1.VarStringhe));
            auto& voce = voci[comune::Z(indice)];
            RedimPreserve(voce.Stringhe, std::max(n, std::min(Ub(voce.Stringhe), altrui)));
            // The terminal pads each text with blanks to the variable's width: those that end it are
            // dropped here as the file drops them.
            for (int r = 1; r <= n; ++r) voce.Stringhe[comune::Z(r)] = progetto::ComeRiletto(g.Testo(r, l));
            voce.Inizio = comune::AInt16(double(g.ValoreEtichetta(1)));
        }
    });
    indiceVoce = indice;
}

void SalvaTestiVariabile(progetto::DocumentoProgetto& d, const EditorVariabile& e) {
    IdentitaStringa id = IdentitaDaEditor(e);
    if (id.tipo != "STR" && id.tipo != "BIT_STR") return;
    std::vector<std::string> lingue;
    for (int l = 1; l <= Ub(d.Modello().Lingue); ++l) lingue.push_back(d.Modello().Lingue[comune::Z(l)].Nome);
    GrigliaStringhe g(id, lingue);
    int indice = CaricaValoriArrayStringa(d.Modello(), id, g);
    SalvaValoriArrayStringa(d, id, g, indice);
}

bool StessaVoce(const IdentitaStringa& a, const IdentitaStringa& b) {
    return a.tipo == b.tipo && a.com == b.com && a.indPlc == b.indPlc && a.numero == b.numero;
}

void SalvaTestiVariabile(progetto::DocumentoProgetto& d, const EditorVariabile& e, const TestiRinviati& rinviati) {
    IdentitaStringa id = IdentitaDaEditor(e);
    if (!rinviati.griglia || !StessaVoce(id, rinviati.id) || (id.tipo != "STR" && id.tipo != "BIT_STR")) {
        SalvaTestiVariabile(d, e);
        return;
    }
    // The entry the texts go to: the one the address already has, or a new one.
    std::vector<std::string> lingue;
    for (int l = 1; l <= Ub(d.Modello().Lingue); ++l) lingue.push_back(d.Modello().Lingue[comune::Z(l)].Nome);
    GrigliaStringhe esistente(id, lingue);
    int indice = CaricaValoriArrayStringa(d.Modello(), id, esistente);
    SalvaValoriArrayStringa(d, rinviati.id, *rinviati.griglia, indice);
    // The texts were held for the limits of their typing: stored again for those the variable is saved
    // with, they take their rows by position, as a saved variable's texts do when its limits change.
    SalvaTestiVariabile(d, e);
}

}  // namespace parvela::text
