/*
 * Stores rows of text cells as numbers into a table of distinct texts, and sorts them. Raccolta
 * turns each incoming cell into a number, adds symbol and comment, and appends the row to its
 * area's list; Fine sorts the lists and hands them over. A list keeps its cells in one flat array,
 * with one end and one mark per row, and these arrays must always grow together. Sorting compares
 * numbers through values and places worked out once per text table, and has to agree with
 * ConfrontaCelle on the texts themselves.
 */
#include "xref/GriglieRiferimenti.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace parvela::xref {

// ---- texts and lists --------------------------------------------------------------------------

Testi::Testi() {
    // The empty text must come first: Numero's shortcut, padded cells and NumeroCella past a row's
    // end all rely on it being 0.
    testi_.emplace_back();
    numeri_.emplace(testi_.back(), 0);
}

// Equal texts get equal numbers, so within one table two cells can be compared by number alone. A
// new text's number is its position in testi_.
uint32_t Testi::Numero(std::string_view testo) {
    if (testo.empty()) return 0;
    if (const auto it = numeri_.find(testo); it != numeri_.end()) return it->second;
    const auto n = static_cast<uint32_t>(testi_.size());
    testi_.emplace_back(testo);
    // The key must view the stored copy, not `testo`, whose characters belong to the caller and
    // may be gone later.
    numeri_.emplace(testi_.back(), n);
    return n;
}

Lista::Lista(std::initializer_list<Riga> righe) {
    for (const Riga& r : righe) push_back(r);
}

void Lista::AssicuraTesti() {
    if (!testi_) testi_ = std::make_shared<Testi>();
}

// A row runs from the previous row's end to its own: with ends {3, 5}, row 1 has cells 3 and 4.
Riga Lista::operator[](size_t riga) const {
    Riga r;
    r.reserve(Colonne(riga));
    for (uint32_t i = Inizio(riga); i < fine_[riga]; ++i) r.push_back(testi_->Testo(celle_[i]));
    return r;
}

// The table may be shared with other lists. Adding texts to it is harmless to them, since numbers
// already given never change.
void Lista::push_back(const Riga& riga, int32_t segno) {
    AssicuraTesti();
    for (const std::string& c : riga) celle_.push_back(testi_->Numero(c));
    fine_.push_back(static_cast<uint32_t>(celle_.size()));
    segni_.push_back(segno);
}

// A list with no table yet adopts the other's, so numbers can be copied as they are. With two
// different tables each cell goes through its text to get a number valid here.
void Lista::AggiungiDa(const Lista& altra, size_t riga) {
    if (!testi_) testi_ = altra.testi_;
    for (uint32_t i = altra.Inizio(riga); i < altra.fine_[riga]; ++i)
        celle_.push_back(testi_ == altra.testi_ ? altra.celle_[i] : testi_->Numero(altra.testi_->Testo(altra.celle_[i])));
    fine_.push_back(static_cast<uint32_t>(celle_.size()));
    segni_.push_back(altra.segni_[riga]);
}

// Lists sharing a table are compared by number, others by text. The marks of the rows do not
// count.
bool operator==(const Lista& a, const Lista& b) {
    if (a.size() != b.size()) return false;
    for (size_t r = 0; r < a.size(); ++r) {
        if (a.Colonne(r) != b.Colonne(r)) return false;
        for (size_t c = 0; c < a.Colonne(r); ++c)
            if (a.testi_ == b.testi_ ? a.NumeroCella(r, c) != b.NumeroCella(r, c) : a.Cella(r, c) != b.Cella(r, c))
                return false;
    }
    return true;
}

// ---- cell order -------------------------------------------------------------------------------

namespace {

// Accepts an optional sign, digits and at most one point, with spaces around but not inside: "
// -12.5 " gives -12.5, while "1e3" and "5 %" fail. `v` is written only on success.
bool ValoreNumerico(const std::string& s, double& v) {
    size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    while (n > i && s[n - 1] == ' ') --n;
    if (i == n) return false;
    size_t j = i;
    if (s[j] == '+' || s[j] == '-') ++j;
    bool cifre = false, punto = false;
    for (; j < n; ++j) {
        if (s[j] >= '0' && s[j] <= '9') cifre = true;
        else if (s[j] == '.' && !punto) punto = true;
        else return false;
    }
    // Turns away "-" and "."; "5." and ".5" pass.
    if (!cifre) return false;
    // Summed by hand: strtod would follow the user's LC_NUMERIC once the windows are up.
    double intero = 0, frazione = 0, scala = 1;
    bool dopo = false;
    for (size_t k = i; k < n; ++k) {
        const char c = s[k];
        if (c == '.') dopo = true;
        else if (c >= '0' && c <= '9') {
            // The scale shrinks before it is used: for ".25" the sum is 2 * 0.1 + 5 * 0.01.
            if (dopo) frazione += (c - '0') * (scala /= 10);
            else intero = intero * 10 + (c - '0');
        }
    }
    v = intero + frazione;
    if (s[i] == '-') v = -v;
    return true;
}

// What the order needs of every text of a build: its value when it reads as a number, and its
// place among the texts as text.
struct OrdineTesti {
    std::vector<double> valore;
    std::vector<uint8_t> numerico;
    std::vector<uint32_t> posto;

    // `posto` is the inverse of the sorted order: if text 7 sorts third, posto[7] is 2. Texts in a
    // table are distinct, so no two share a place. `valore` means something only where `numerico`
    // is set.
    explicit OrdineTesti(const Testi& t) : valore(t.Quanti()), numerico(t.Quanti()), posto(t.Quanti()) {
        std::vector<uint32_t> ordine(t.Quanti());
        std::iota(ordine.begin(), ordine.end(), 0u);
        for (uint32_t n : ordine) numerico[n] = ValoreNumerico(t.Testo(n), valore[n]);
        std::sort(ordine.begin(), ordine.end(), [&t](uint32_t a, uint32_t b) { return t.Testo(a) < t.Testo(b); });
        for (uint32_t k = 0; k < ordine.size(); ++k) posto[ordine[k]] = k;
    }

    // ConfrontaCelle of two texts by their numbers.
    int Confronta(uint32_t a, uint32_t b) const {
        // Once equal numbers are out of the way the texts differ, so the comparison by place needs
        // no equal case. Different texts can still compare equal as numbers, such as "1" and
        // "1.0".
        if (a == b) return 0;
        if (numerico[a] && numerico[b]) return valore[a] < valore[b] ? -1 : (valore[b] < valore[a] ? 1 : 0);
        return posto[a] < posto[b] ? -1 : 1;
    }
};

}  // namespace

// "9" comes before "10" as numbers, but after "10A", where one side is not a number and the
// characters decide.
int ConfrontaCelle(const std::string& a, const std::string& b) {
    double x, y;
    if (ValoreNumerico(a, x) && ValoreNumerico(b, y)) return x < y ? -1 : (y < x ? 1 : 0);
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

// The rows are sorted on one 64-bit key each, made of the cells' ranks in as many leading columns as
// fit, and by their cells from the first column left out only where keys tie. A column goes into the
// key only when its cells are all numbers or all texts: the order of a column that mixes them need
// not be a ranking, and there every pair is compared as ConfrontaCelle compares it. Each comparison
// thus answers as ConfrontaCelle over the cells would, and the stable sort gives the same order.
std::vector<uint32_t> OrdineRighe(const Lista& l, const OrdineTesti& o) {
    const size_t n = l.size();
    size_t colonne = 0;
    for (size_t r = 0; r < n; ++r) colonne = std::max(colonne, l.Colonne(r));

    std::vector<uint64_t> chiavi(n, 0);
    // `rango` has one entry per text and two uses in each column: first the mark that a text was
    // already collected, then its rank. It must be all 0 again when the next column starts.
    std::vector<uint32_t> rango(o.posto.size(), 0), distinti;
    constexpr uint32_t kVisto = UINT32_MAX;
    int bit = 0;
    size_t inChiave = 0;
    for (; inChiave < colonne; ++inChiave) {
        const size_t c = inChiave;
        distinti.clear();
        bool numeri = false, testi = false;
        for (size_t r = 0; r < n; ++r) {
            if (c >= l.Colonne(r)) continue;
            const uint32_t t = l.NumeroCella(r, c);
            if (rango[t] == kVisto) continue;
            rango[t] = kVisto;
            distinti.push_back(t);
            (o.numerico[t] ? numeri : testi) = true;
        }
        // Why a mixed column stays out: "9" < "10" as numbers, "10" < "10A" and "10A" < "9" as
        // text, a circle that no ranks can express.
        bool entra = !(numeri && testi);
        if (entra) {
            // Ranks from 1, equal numbers sharing theirs; 0 is a cell the row lacks, before any.
            std::sort(distinti.begin(), distinti.end(), [&o](uint32_t a, uint32_t b) { return o.Confronta(a, b) < 0; });
            uint32_t k = 0;
            for (size_t i = 0; i < distinti.size(); ++i) {
                if (i == 0 || o.Confronta(distinti[i - 1], distinti[i]) != 0) ++k;
                rango[distinti[i]] = k;
            }
            // `k` is the highest rank, so this is the bits it needs: 5 ranks take 3 bits.
            const int larghezza = std::bit_width(k);
            entra = bit + larghezza <= 64;
            if (entra) {
                bit += larghezza;
                // Shifting puts earlier columns in higher bits, so they decide first. With rank 5
                // in one column and rank 2 in a 2-bit column after it, the key is 5 * 4 + 2 = 22.
                for (size_t r = 0; r < n; ++r)
                    chiavi[r] = chiavi[r] << larghezza | (c < l.Colonne(r) ? rango[l.NumeroCella(r, c)] : 0u);
            }
        }
        // Clears only the entries this column touched, which is cheaper than wiping one per text.
        for (uint32_t t : distinti) rango[t] = 0;
        // The key must stop at the first column left out: a later column inside it would outweigh
        // the one skipped.
        if (!entra) break;
    }

    std::vector<uint32_t> ordine(n);
    std::iota(ordine.begin(), ordine.end(), 0u);
    // With every column in the key, equal keys mean rows that compare equal in full, and the
    // stable sort keeps their order.
    const bool tutte = inChiave == colonne;
    std::stable_sort(ordine.begin(), ordine.end(), [&](uint32_t a, uint32_t b) {
        if (chiavi[a] != chiavi[b]) return chiavi[a] < chiavi[b];
        if (tutte) return false;
        // Rows with tied keys agree on the key's columns, missing cells included, so comparing
        // starts after them. If the shared columns tie too, the shorter row goes first.
        const size_t na = l.Colonne(a), nb = l.Colonne(b), m = std::min(na, nb);
        for (size_t c = inChiave; c < m; ++c)
            if (const int v = o.Confronta(l.NumeroCella(a, c), l.NumeroCella(b, c))) return v < 0;
        return na < nb;
    });
    return ordine;
}

}  // namespace

// `ordine` must name each row exactly once, as a row left out would be dropped. The new arrays are
// built aside because Inizio and fine_ must describe the old layout until the last row is copied.
void Lista::Riordina(const std::vector<uint32_t>& ordine) {
    std::vector<uint32_t> celle, fine;
    std::vector<int32_t> segni;
    celle.reserve(celle_.size());
    fine.reserve(fine_.size());
    segni.reserve(segni_.size());
    for (uint32_t r : ordine) {
        celle.insert(celle.end(), celle_.begin() + Inizio(r), celle_.begin() + fine_[r]);
        fine.push_back(static_cast<uint32_t>(celle.size()));
        segni.push_back(segni_[r]);
    }
    celle_ = std::move(celle);
    fine_ = std::move(fine);
    segni_ = std::move(segni);
}

void OrdinaLista(Lista& lista) {
    // Also keeps an empty list, which may have no text table, from reaching the dereference below.
    if (lista.size() < 2) return;
    lista.Riordina(OrdineRighe(lista, OrdineTesti(*lista.testi_)));
}

// ---- building ---------------------------------------------------------------------------------

Raccolta::Raccolta(int colonnaSimbolo, CercaSimbolo simbolo)
    : colonna_(static_cast<size_t>(std::max(colonnaSimbolo, 0))), simbolo_(std::move(simbolo)),
      testi_(std::make_shared<Testi>()) {
    // One table for all lists: a number from Numero is valid in each, and a single OrdineTesti
    // serves them all in Fine.
    for (Lista& l : liste_) l.testi_ = testi_;
}

// Remembers the last text of each column to skip the hash lookup when it repeats. A stored 0 marks
// an unused slot, since a text that is not empty never gets 0.
uint32_t Raccolta::Numero(size_t colonna, std::string_view testo) {
    if (testo.empty()) return 0;
    if (colonna >= ultimi_.size()) ultimi_.resize(colonna + 1, {std::string(), 0u});
    auto& [ultimo, numero] = ultimi_[colonna];
    if (numero == 0 || ultimo != testo) {
        ultimo.assign(testo);
        numero = testi_->Numero(testo);
    }
    return numero;
}

// The first cell is the address, whose number is the key for the symbol lookup.
void Raccolta::Aggiungi(int area, std::initializer_list<std::string_view> celle, int32_t segno) {
    if (area < 0 || area >= NumeroAree || celle.size() == 0) return;
    Lista& l = liste_[static_cast<size_t>(area)];
    const size_t inizio = l.celle_.size();
    size_t k = 0;
    for (std::string_view t : celle) l.celle_.push_back(Numero(k++, t));
    // Makes room for symbol and comment where the caller left them out: 5 cells with the symbol in
    // column 5 become 7. Longer rows keep their length.
    l.celle_.resize(inizio + std::max(celle.size(), colonna_ + 2), 0u);
    if (simbolo_) {
        const uint32_t a = l.celle_[inizio];
        if (a >= cercati_.size()) {
            cercati_.resize(a + 1);
            simboli_.resize(a + 1);
        }
        // A flag of its own, because an address without symbol and comment stores two zeros and
        // could not be told from one not yet looked up.
        if (!cercati_[a]) {
            const auto [simbolo, commento] = simbolo_(testi_->Testo(a));
            simboli_[a] = {testi_->Numero(simbolo), testi_->Numero(commento)};
            cercati_[a] = true;
        }
        // Replaces whatever the caller passed in these two columns.
        l.celle_[inizio + colonna_] = simboli_[a].first;
        l.celle_[inizio + colonna_ + 1] = simboli_[a].second;
    }
    l.fine_.push_back(static_cast<uint32_t>(l.celle_.size()));
    l.segni_.push_back(segno);
}

// The last call on a collector: the lists are moved out. The lookup caches are dropped first, as
// sorting does not need them and they can be large; the texts live on through the lists' shared
// pointers.
Liste Raccolta::Fine() {
    simboli_ = {};
    cercati_ = {};
    ultimi_ = {};
    const OrdineTesti o(*testi_);
    for (Lista& l : liste_)
        if (l.size() > 1) l.Riordina(OrdineRighe(l, o));
    return std::move(liste_);
}

}  // namespace parvela::xref
