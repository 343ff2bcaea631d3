/*
 * Holds the cell grids of a ladder program, edits them, and maps picture numbers to contact flags
 * and drawing images. A network keeps three structures in step: the owned cells, a parallel list
 * of their keys and, beyond 16 cells, a hash from key to cell pointer. Lookups trust the hash
 * whenever it is not empty, so a non-empty hash must cover each cell. Bulk edits compact both
 * lists in place and then append, which preserves the order of the cells that stay. The picture
 * tables further down work on plain numbers and single cells.
 */
#include "ladder/Ladder.h"

#include <algorithm>

namespace parvela::ladder {

// A default-constructed cell has picture 0, which FlagsDi does not handle; picture 1 maps to no
// contacts, which agrees with the cleared flags.
CComponente CComponente::Vuoto(int32_t x, int32_t y) {
    CComponente c;
    c.Coord_X = x;
    c.Coord_Y = y;
    c.BitMap = 1;
    return c;
}

// The index holds raw pointers to the source's cells, so it is rebuilt over the new cells instead
// of being copied.
CNetwork::CNetwork(const CNetwork& altro)
    : Nome(altro.Nome), Dimensione_X(altro.Dimensione_X), Dimensione_Y(altro.Dimensione_Y),
      Commento(altro.Commento), Titolo(altro.Titolo), Commentato(altro.Commentato),
      Posizione(altro.Posizione), CommLinea(altro.CommLinea), Conservate(altro.Conservate) {
    celle_.reserve(altro.celle_.size());
    for (const auto& c : altro.celle_) celle_.push_back(std::make_unique<CComponente>(*c));
    chiavi_ = altro.chiavi_;
    if (celle_.size() > kCelleSenzaIndice) Indicizza();
}

void CNetwork::Indicizza() {
    indice_.clear();
    indice_.reserve(celle_.size());
    for (size_t i = 0; i < celle_.size(); ++i) indice_.emplace(chiavi_[i], celle_[i].get());
}

// The index yields a cell pointer, not a place, so a pass over celle_ still has to find the
// offset: linear time either way.
size_t CNetwork::Posto(uint64_t k) const {
    if (!indice_.empty()) {
        const auto it = indice_.find(k);
        if (it == indice_.end()) return celle_.size();
        const CComponente* p = it->second;
        return static_cast<size_t>(std::find_if(celle_.begin(), celle_.end(), [p](const auto& c) { return c.get() == p; }) -
                                   celle_.begin());
    }
    return static_cast<size_t>(std::find(chiavi_.begin(), chiavi_.end(), k) - chiavi_.begin());
}

// Copies first and then moves the copy in, so an exception while copying leaves this network
// untouched. The old cells are destroyed, and pointers obtained from Componente before the
// assignment dangle.
CNetwork& CNetwork::operator=(const CNetwork& altro) {
    if (this != &altro) {
        CNetwork copia(altro);
        *this = std::move(copia);
    }
    return *this;
}

bool CNetwork::operator==(const CNetwork& altro) const {
    if (Nome != altro.Nome || Dimensione_X != altro.Dimensione_X || Dimensione_Y != altro.Dimensione_Y ||
        Commento != altro.Commento || Titolo != altro.Titolo || Commentato != altro.Commentato ||
        Posizione != altro.Posizione || CommLinea != altro.CommLinea || chiavi_ != altro.chiavi_ ||
        Conservate != altro.Conservate)
        return false;
    // Equal chiavi_ already implies equal cell counts, so the same i is in range for both
    // networks.
    for (size_t i = 0; i < celle_.size(); ++i)
        if (!(*celle_[i] == *altro.celle_[i])) return false;
    return true;
}

size_t CNetwork::Add(const CComponente& cella, int32_t x, int32_t y) { return Add(CComponente(cella), x, y); }

// The key comes from x and y alone; the cell's own Coord_X and Coord_Y are stored as they arrive,
// so the caller must set them to match. A refused cell shows only as an unchanged count.
size_t CNetwork::Add(CComponente&& cella, int32_t x, int32_t y) {
    if (x < 0 || y < 0) return celle_.size();
    if (Componente(x, y)) return celle_.size();
    Accoda(std::make_unique<CComponente>(std::move(cella)), Chiave(x, y));
    return celle_.size();
}

void CNetwork::Accoda(std::unique_ptr<CComponente> cella, uint64_t k) {
    celle_.push_back(std::move(cella));
    chiavi_.push_back(k);
    // An index in use takes the new key; otherwise the whole index is built when the 17th cell
    // arrives.
    if (!indice_.empty()) indice_.emplace(k, celle_.back().get());
    else if (celle_.size() > kCelleSenzaIndice) Indicizza();
}

size_t CNetwork::Remove(int32_t x, int32_t y) {
    if (x < 0 || y < 0) return celle_.size();
    const uint64_t k = Chiave(x, y);
    const size_t pos = Posto(k);
    if (pos == celle_.size()) return celle_.size();
    // The index stays in use even when 16 or fewer cells remain, and becomes empty with the last
    // one. Leaving the entry behind would let Componente return a destroyed cell.
    indice_.erase(k);
    celle_.erase(celle_.begin() + static_cast<std::ptrdiff_t>(pos));
    chiavi_.erase(chiavi_.begin() + static_cast<std::ptrdiff_t>(pos));
    return celle_.size();
}

// Cells live on the heap, so the pointer survives later additions and compaction, until that cell
// itself is removed or replaced.
CComponente* CNetwork::Componente(int32_t x, int32_t y) {
    if (x < 0 || y < 0) return nullptr;
    const uint64_t k = Chiave(x, y);
    if (!indice_.empty()) {
        const auto it = indice_.find(k);
        return it == indice_.end() ? nullptr : it->second;
    }
    const auto it = std::find(chiavi_.begin(), chiavi_.end(), k);
    return it == chiavi_.end() ? nullptr : celle_[static_cast<size_t>(it - chiavi_.begin())].get();
}

const CComponente* CNetwork::Componente(int32_t x, int32_t y) const {
    return const_cast<CNetwork*>(this)->Componente(x, y);
}

void CNetwork::SvuotaCelle() {
    celle_.clear();
    chiavi_.clear();
    indice_.clear();
}

void CNetwork::AggiungiRigaVuota(int32_t y) {
    for (int32_t x = 0; x < Dimensione_X; ++x) Add(CComponente::Vuoto(x, y), x, y);
}

void CNetwork::CreaGrigliaVuota() {
    SvuotaCelle();
    // Sizes are clamped before the cast, since a negative one would turn into a huge reservation.
    const size_t n = static_cast<size_t>(std::max(0, Dimensione_X)) * static_cast<size_t>(std::max(0, Dimensione_Y));
    celle_.reserve(n);
    chiavi_.reserve(n);
    // Every key is new on an empty grid: no lookup per cell, one index at the end.
    for (int32_t y = 0; y < Dimensione_Y; ++y)
        for (int32_t x = 0; x < Dimensione_X; ++x) {
            celle_.push_back(std::make_unique<CComponente>(CComponente::Vuoto(x, y)));
            chiavi_.push_back(Chiave(x, y));
        }
    if (celle_.size() > kCelleSenzaIndice) Indicizza();
}

// Example: a full 3 x 2 grid changed to 2 columns and 3 rows drops the two cells of column 2,
// appends (0,2) and (1,2), and returns 2.
size_t CNetwork::AdattaGriglia() {
    // One pass that keeps the order: erasing cell by cell would grow with the square of the cells.
    size_t tenute = 0;
    for (size_t i = 0; i < celle_.size(); ++i) {
        // Undoes Chiave: key 0x0000000300000002 gives x = 3, y = 2. Stored keys are never
        // negative, so only the upper bounds need testing.
        const auto x = static_cast<int32_t>(chiavi_[i] >> 32), y = static_cast<int32_t>(chiavi_[i] & 0xffffffffu);
        if (x >= Dimensione_X || y >= Dimensione_Y) {
            indice_.erase(chiavi_[i]);
            continue;
        }
        if (tenute != i) {
            celle_[tenute] = std::move(celle_[i]);
            chiavi_[tenute] = chiavi_[i];
        }
        ++tenute;
    }
    const size_t tolte = celle_.size() - tenute;
    celle_.resize(tenute);
    chiavi_.resize(tenute);
    for (int32_t y = 0; y < Dimensione_Y; ++y)
        for (int32_t x = 0; x < Dimensione_X; ++x)
            if (!Componente(x, y)) Add(CComponente::Vuoto(x, y), x, y);
    return tolte;
}

// Every cell of the block is lifted out before any is put back, so moves may swap places or form
// chains: (1,0) to (2,0) together with (2,0) to (1,0) works. Block cells that no move names are
// destroyed on return.
void CNetwork::SpostaBlocco(int32_t x0, int32_t x1, int32_t y0, int32_t y1, const std::vector<Spostamento>& mosse) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    if (x1 < x0 || y1 < y0) return;
    const auto larghezza = static_cast<uint64_t>(x1 - x0) + 1;
    const auto altezza = static_cast<uint64_t>(y1 - y0) + 1;
    const auto nelBlocco = [&](int32_t x, int32_t y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
    const auto posto = [&](int32_t x, int32_t y) {
        // Row by row within the block: with x0 = 2, x1 = 5 and y0 = 1, cell (3,2) has place 1 * 4
        // + 1 = 5.
        return static_cast<size_t>(static_cast<uint64_t>(y - y0) * larghezza + static_cast<uint64_t>(x - x0));
    };
    // The block's cells by place: a large block is kept by key, since it holds no more cells than
    // the network.
    const bool denso = larghezza * altezza <= 2 * celle_.size() + 64;
    // With 30 cells the limit is 124 places: a 12 x 10 block gets an array slot per place, a 12 x
    // 11 block goes to the map. This keeps a huge, nearly empty range from allocating by its area.
    std::vector<std::unique_ptr<CComponente>> blocco(denso ? static_cast<size_t>(larghezza * altezza) : 0);
    std::unordered_map<uint64_t, std::unique_ptr<CComponente>> sparso;
    size_t tenute = 0;
    for (size_t i = 0; i < celle_.size(); ++i) {
        const auto x = static_cast<int32_t>(chiavi_[i] >> 32), y = static_cast<int32_t>(chiavi_[i] & 0xffffffffu);
        if (nelBlocco(x, y)) {
            indice_.erase(chiavi_[i]);
            if (denso) blocco[posto(x, y)] = std::move(celle_[i]);
            else sparso.emplace(chiavi_[i], std::move(celle_[i]));
            continue;
        }
        if (tenute != i) {
            celle_[tenute] = std::move(celle_[i]);
            chiavi_[tenute] = chiavi_[i];
        }
        ++tenute;
    }
    celle_.resize(tenute);
    chiavi_.resize(tenute);
    // Emptying the index here is allowed because Accoda rebuilds it from all cells if the moves
    // bring the count above the limit again.
    if (celle_.size() <= kCelleSenzaIndice) indice_.clear();
    for (const Spostamento& m : mosse) {
        if (!nelBlocco(m.daX, m.daY) || !nelBlocco(m.aX, m.aY)) continue;
        std::unique_ptr<CComponente> c;
        if (denso) c = std::move(blocco[posto(m.daX, m.daY)]);
        else if (const auto it = sparso.find(Chiave(m.daX, m.daY)); it != sparso.end()) c = std::move(it->second);
        // A source already taken, or never held, leaves c null. If the destination is occupied,
        // the lifted cell is lost with c.
        if (!c || Componente(m.aX, m.aY)) continue;
        c->Coord_X = m.aX;
        c->Coord_Y = m.aY;
        Accoda(std::move(c), Chiave(m.aX, m.aY));
    }
}

// The pointers refer into Networks, so adding or removing networks can invalidate them.
std::vector<const CNetwork*> CProgetto::InOrdine() const {
    std::vector<const CNetwork*> v;
    v.reserve(Networks.size());
    for (const auto& n : Networks) v.push_back(&n);
    std::stable_sort(v.begin(), v.end(), [](const CNetwork* a, const CNetwork* b) { return a->Posizione < b->Posizione; });
    return v;
}

namespace {

enum : unsigned { T = 1, B = 2, L = 4, R = 8 };

// Flags of the seven places of the contact/wire groups and of the coil groups.
constexpr unsigned kPostiContatto[7] = {L | R, T | R, R | B, T | R | B, L | R | B, T | L | R, T | L | R | B};
// Indexed by picture minus group start: picture 19 is place 3 of group 16, giving top and bottom.
// No coil place has a right contact.
constexpr unsigned kPostiBobina[7] = {L, T, B, T | B, L | B, T | L, T | L | B};
constexpr int kImmaginePosto[7] = {2, 9, 5, 12, 7, 3, 4};

// Start of the seven-picture group a picture belongs to, or 0.
int InizioGruppo(int32_t b) {
    for (int g : {2, 9, 16, 23, 30, 47, 54})
        if (b >= g && b < g + 7) return g;
    return 0;
}

// Returning true with f = 0, as for picture 1, clears the contacts; returning false makes
// ImpostaContatti keep them.
bool FlagsDi(int32_t b, unsigned& f) {
    if (const int g = InizioGruppo(b)) {
        f = (g == 16 || g == 23) ? kPostiBobina[b - g] : kPostiContatto[b - g];
        return true;
    }
    switch (b) {
        case 1: f = 0; return true;
        case 37: f = B; return true;
        case 38: f = T; return true;
        case 39: f = L | B; return true;
        case 40: f = T | L; return true;
        case 41: f = T | L | B; return true;
        case 42: case 43: case 45: f = L; return true;
        case 44: f = T | B; return true;
        case 61: f = L | R; return true;
        default: return false;  // 46 and out of range leave the flags alone
    }
}

}  // namespace

void ImpostaContatti(int32_t bitmap, CComponente& c) {
    unsigned f = 0;
    if (!FlagsDi(bitmap, f)) return;
    c.Contact_Bottom = f & B;
    c.Contact_Top = f & T;
    c.Contact_Left = f & L;
    c.Contact_Right = f & R;
}

// A grouped picture splits into its place and its group: 33 is place 3 of the group at 30, so mode
// 1 gives 12 and other modes give 13. Pictures without an image in the requested mode give 1.
int ScomponiBitmap(int32_t b, int modo) {
    if (modo == 1) {
        if (const int g = InizioGruppo(b)) return kImmaginePosto[b - g];
        switch (b) {
            case 37: return 22;
            case 38: return 23;
            case 39: return 6;
            case 40: return 11;
            case 41: return 10;
            case 44: return 8;
            default: return 1;
        }
    }
    if (b >= 30 && b <= 36) return 13;
    if (b >= 54 && b <= 60) return 14;
    if (b >= 2 && b <= 8) return 15;
    if (b >= 9 && b <= 15) return 16;
    if (b >= 16 && b <= 22) return 17;
    if (b >= 23 && b <= 29) return 18;
    if (b >= 47 && b <= 53) return 19;
    if (b == 61) return 20;
    if (b == 42 || b == 43 || b == 45) return 21;
    return 1;
}

// The rows are added at Dimensione_Y but the instructions go to rows 0 to 2, hence the need for a
// network without rows. With no columns, no cell is found and only the height grows.
void ProgrammaMinimo(CNetwork& n) {
    for (int32_t y = 0; y < 3; ++y) n.AggiungiRigaVuota(n.Dimensione_Y + y);
    n.Dimensione_Y += 3;
    static const char* const kIstr[3] = {"END", "SBR", "ENDSBR"};
    for (int32_t y = 0; y < 3; ++y) {
        CComponente* c = n.Componente(0, y);
        if (!c) continue;
        *c = CComponente::Vuoto(0, y);
        c->Indirizzo = kIstr[y];
        c->Strumento = StrFunzione;
        c->Contact_Left = true;
        c->BitMap = 42;
        if (y == 1) c->Dato1 = "INITIALIZE";
    }
}

CProgetto NuovoProgramma(const std::string& nomeProgetto) {
    CProgetto p;
    p.Nome = nomeProgetto.empty() ? "Ladder" : nomeProgetto;
    CNetwork n;
    n.Nome = "Net_0000";
    n.Dimensione_X = 12;
    n.Posizione = 0;
    ProgrammaMinimo(n);
    p.Add(std::move(n));
    return p;
}

}  // namespace parvela::ladder
