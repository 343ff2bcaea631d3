#include "ladder/StrutturaNetwork.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <unordered_set>

#include "ladder/FileLadder.h"
#include "ladder/Reti.h"

namespace parvela::ladder {

namespace {

// The first occurrence of row a's key becomes row b's (keys past row 9999 have five digits).
void Rinomina(std::string& comm, int32_t a, int32_t b) {
    const std::string chiave = Marcatore(a);
    const size_t p = comm.find(chiave);
    if (p != std::string::npos) comm.replace(p, chiave.size(), Marcatore(b));
}

// Renames keys one after the other as Rinomina does, each rename found where the keys are known to
// lie: searching the text for every row of a large network would grow with the square of the rows.
// A key is four digits and "#" (five digits, the first no 0, from row 10000 on); every place of the
// text that reads as one is indexed, and a rename reindexes only the places it touches.
class RinominaChiavi {
public:
    explicit RinominaChiavi(std::string& comm) : comm_(comm) { Indicizza(); }

    void operator()(int32_t a, int32_t b) {
        if (!Indicizzabile(a) || !Indicizzabile(b)) {
            Rinomina(comm_, a, b);
            return Indicizza();
        }
        const auto it = posti_.lower_bound({a, 0});
        if (it == posti_.end() || it->first != a) return;
        const size_t p = it->second;
        const std::string nuova = Marcatore(b);
        const size_t lunghezza = Marcatore(a).size();
        if (nuova.size() != lunghezza) {
            comm_.replace(p, lunghezza, nuova);
            return Indicizza();
        }
        // A key's one "#" is its last character, and both keys end in one: the keys that held or now
        // hold a renamed character end in p .. p + lunghezza - 1.
        const size_t fine = p + lunghezza;
        for (size_t h = p; h < fine; ++h) Segna(h, false);
        comm_.replace(p, lunghezza, nuova);
        for (size_t h = p; h < fine; ++h) Segna(h, true);
    }

private:
    static bool Indicizzabile(int32_t r) { return r >= 0 && r <= 99999; }
    static bool Cifra(char c) { return c >= '0' && c <= '9'; }

    // The keys that end at the "#" at h: four digits, and five when the first is no 0.
    void Segna(size_t h, bool aggiungi) {
        if (comm_[h] != '#' || h < 4) return;
        int32_t k = 0;
        for (size_t i = h - 4; i < h; ++i) {
            if (!Cifra(comm_[i])) return;
            k = k * 10 + (comm_[i] - '0');
        }
        Cambia(k, h - 4, aggiungi);
        if (h >= 5 && Cifra(comm_[h - 5]) && comm_[h - 5] != '0') Cambia((comm_[h - 5] - '0') * 10000 + k, h - 5, aggiungi);
    }
    void Cambia(int32_t k, size_t p, bool aggiungi) {
        if (aggiungi) posti_.insert({k, p});
        else posti_.erase({k, p});
    }
    void Indicizza() {
        posti_.clear();
        for (size_t h = 0; h < comm_.size(); ++h) Segna(h, true);
    }

    std::string& comm_;
    std::set<std::pair<int32_t, size_t>> posti_;  // (row of the key, where it begins)
};

int64_t CelleProgramma(const CProgetto& p) {
    int64_t t = 0;
    for (const CNetwork& n : p.Networks) t += static_cast<int64_t>(n.Dimensione_X) * n.Dimensione_Y;
    return t;
}

// Empty cells are not written, and the reader takes no more cells than its text can stand for: a
// grid of mostly empty rows or columns grown by an edit would be refused when reopened or undone.
bool InProporzione(int64_t celle, size_t testo) { return LettoreLad::InProporzione(celle, static_cast<int64_t>(testo)); }

// Whether the file and the snapshots still read back when `n`, of `celle` cells, stands in the program
// for its network `escluso` (itself for an insert) and makes it `totale` cells.
bool Rileggibile(const CProgetto& p, const CNetwork& escluso, const CNetwork& n, int64_t celle, int64_t totale) {
    if (totale <= LettoreLad::kCelleSenzaTesto) return true;  // nothing to count
    // A network's own snapshot holds that network alone.
    if (celle > LettoreLad::kCelleSenzaTesto && !InProporzione(celle, MisuraMinimaNetwork(n))) return false;
    // Every network writes its header lines at least: most programs need no cell counted.
    static const size_t kTesta = MisuraMinimaNetwork(CNetwork{});
    if (InProporzione(totale, kTesta * p.Networks.size())) return true;
    size_t testo = MisuraMinimaNetwork(n);
    for (const CNetwork& m : p.Networks)
        if (&m != &escluso) testo += MisuraMinimaNetwork(m);
    return InProporzione(totale, testo);
}

// The same with `aggiunte` more empty cells in `n`.
bool Rileggibile(const CProgetto& p, const CNetwork& n, int64_t aggiunte) {
    return Rileggibile(p, n, n, static_cast<int64_t>(n.Dimensione_X) * n.Dimensione_Y + aggiunte,
                       CelleProgramma(p) + aggiunte);
}

}  // namespace

void CreaRigaVuotaComponenti(CNetwork& n, int32_t y) { n.AggiungiRigaVuota(y); }

void CreaColonnaVuotaComponenti(CNetwork& n, int32_t x) {
    for (int32_t y = 0; y < n.Dimensione_Y; ++y) n.Add(CComponente::Vuoto(x, y), x, y);
}

void Ins_SpostaRighe(CNetwork& n, int32_t da) {
    if (!n.CommLinea.empty()) {
        RinominaChiavi rinomina(n.CommLinea);
        for (int32_t i = n.Dimensione_Y - 1; i > da; --i) rinomina(i - 1, i);
    }
    if (!n.CommLinea.empty()) {
        const size_t p = n.CommLinea.find(Marcatore(da + 1));
        if (p != std::string::npos) n.CommLinea.insert(p, Marcatore(da));
    }
    std::vector<CNetwork::Spostamento> mosse;
    for (int32_t i = n.Dimensione_Y - 1; i > da; --i)
        for (int32_t x = 0; x < n.Dimensione_X; ++x) mosse.push_back({x, i - 1, x, i});
    n.SpostaBlocco(0, n.Dimensione_X - 1, da, n.Dimensione_Y - 1, mosse);
}

void Ins_SpostaColonne(CNetwork& n, int32_t da) {
    std::vector<CNetwork::Spostamento> mosse;
    for (int32_t x = n.Dimensione_X - 1; x > da; --x)
        for (int32_t y = 0; y < n.Dimensione_Y; ++y) mosse.push_back({x - 1, y, x, y});
    n.SpostaBlocco(da, n.Dimensione_X - 1, 0, n.Dimensione_Y - 1, mosse);
}

void Del_SpostaRighe(CNetwork& n, int32_t da) {
    const size_t p1 = n.CommLinea.find(Marcatore(da));
    if (p1 != std::string::npos) {
        const size_t p2 = n.CommLinea.find(Marcatore(da + 1));
        n.CommLinea.erase(p1, p2 != std::string::npos && p2 > p1 ? p2 - p1 : std::string::npos);
    }
    if (!n.CommLinea.empty()) {
        RinominaChiavi rinomina(n.CommLinea);
        for (int32_t r = da + 1; r < n.Dimensione_Y; ++r) rinomina(r, r - 1);
    }
    std::vector<CNetwork::Spostamento> mosse;
    for (int32_t r = da; r < n.Dimensione_Y - 1; ++r)
        for (int32_t x = 0; x < n.Dimensione_X; ++x) mosse.push_back({x, r + 1, x, r});
    n.SpostaBlocco(0, n.Dimensione_X - 1, da, n.Dimensione_Y - 1, mosse);
}

void Del_SpostaColonne(CNetwork& n, int32_t da) {
    std::vector<CNetwork::Spostamento> mosse;
    for (int32_t x = da; x < n.Dimensione_X - 1; ++x)
        for (int32_t y = 0; y < n.Dimensione_Y; ++y) mosse.push_back({x + 1, y, x, y});
    n.SpostaBlocco(da, n.Dimensione_X - 1, 0, n.Dimensione_Y - 1, mosse);
}

bool RigaAmmessa(const CProgetto& p, const CNetwork& n) {
    return n.Dimensione_Y < LimitiGriglia::kMaxRighe &&
           static_cast<int64_t>(n.Dimensione_X) * (n.Dimensione_Y + 1) <= LimitiGriglia::kMaxCelle &&
           CelleProgramma(p) + n.Dimensione_X <= LimitiGriglia::kMaxCelle && Rileggibile(p, n, n.Dimensione_X);
}

bool ColonnaAmmessa(const CProgetto& p, const CNetwork& n) {
    return n.Dimensione_X < LimitiGriglia::kMaxColonne &&
           static_cast<int64_t>(n.Dimensione_X + 1) * n.Dimensione_Y <= LimitiGriglia::kMaxCelle &&
           CelleProgramma(p) + n.Dimensione_Y <= LimitiGriglia::kMaxCelle && Rileggibile(p, n, n.Dimensione_Y);
}

bool IncollaReteAmmessa(const CProgetto& p, const CNetwork& attuale, const CNetwork& incollata) {
    const int64_t celle = static_cast<int64_t>(incollata.Dimensione_X) * incollata.Dimensione_Y;
    const int64_t totale = CelleProgramma(p) - static_cast<int64_t>(attuale.Dimensione_X) * attuale.Dimensione_Y + celle;
    return incollata.Dimensione_X <= LimitiGriglia::kMaxColonne && incollata.Dimensione_Y <= LimitiGriglia::kMaxRighe &&
           celle <= LimitiGriglia::kMaxCelle && totale <= LimitiGriglia::kMaxCelle &&
           Rileggibile(p, attuale, incollata, celle, totale);
}

void InserisciRiga(CNetwork& n, int32_t r, bool inFondo) {
    CreaRigaVuotaComponenti(n, n.Dimensione_Y);
    ++n.Dimensione_Y;
    if (inFondo) return;
    r = std::clamp(r, 0, n.Dimensione_Y - 1);
    Ins_SpostaRighe(n, r);
    CreaRigaVuotaComponenti(n, r);
}

void InserisciColonna(CNetwork& n, int32_t c, bool inFondo) {
    CreaColonnaVuotaComponenti(n, n.Dimensione_X);
    ++n.Dimensione_X;
    if (inFondo) return;
    c = std::clamp(c, 0, n.Dimensione_X - 1);
    Ins_SpostaColonne(n, c);
    CreaColonnaVuotaComponenti(n, c);
}

void EliminaRiga(CNetwork& n, int32_t r) {
    Del_SpostaRighe(n, r);
    --n.Dimensione_Y;
}

void EliminaColonna(CNetwork& n, int32_t c) {
    Del_SpostaColonne(n, c);
    --n.Dimensione_X;
}

void InserisciCellaVuota(CNetwork& n, int32_t c, int32_t r) {
    if (c < 0 || r < 0 || r >= n.Dimensione_Y || c >= n.Dimensione_X) return;
    std::vector<CNetwork::Spostamento> mosse;
    for (int32_t i = n.Dimensione_X - 1; i > c; --i) mosse.push_back({i - 1, r, i, r});
    n.SpostaBlocco(c, n.Dimensione_X - 1, r, r, mosse);
    n.Add(CComponente::Vuoto(c, r), c, r);
}

std::optional<std::string> PrimoNomeLibero(const CProgetto& p) {
    std::unordered_set<std::string> usati;
    for (const CNetwork& n : p.Networks) usati.insert(n.Nome);
    for (int i = 0; i <= 9999; ++i) {
        char b[16];
        std::snprintf(b, sizeof b, "Net_%04d", i);
        if (!usati.count(b)) return std::string(b);
    }
    return std::nullopt;
}

int IndicePosizione(const CProgetto& p, int32_t posizione) {
    for (size_t i = 0; i < p.Networks.size(); ++i)
        if (p.Networks[i].Posizione == posizione) return static_cast<int>(i);
    return -1;
}

int IndiceNome(const CProgetto& p, const std::string& nome) {
    for (size_t i = 0; i < p.Networks.size(); ++i)
        if (p.Networks[i].Nome == nome) return static_cast<int>(i);
    return -1;
}

int IndiceNome(const CProgetto& p, const std::string& nome, int32_t posizione) {
    int trovato = -1;
    for (size_t i = 0; i < p.Networks.size(); ++i) {
        if (p.Networks[i].Nome != nome) continue;
        if (p.Networks[i].Posizione == posizione) return static_cast<int>(i);
        if (trovato < 0) trovato = static_cast<int>(i);
    }
    return trovato;
}

void CopiaNetwork(CNetwork& dest, const CNetwork& orig) { dest = orig; }

CComponente CopiaCella(const CComponente& c, bool coordinate) {
    CComponente r = c;
    r.Commentato = false;
    // A copy is an element the user makes: what the file said of the original stays with it.
    r.Conservate.Svuota();
    if (!coordinate) r.Coord_X = r.Coord_Y = 0;
    return r;
}

void SvuotaCella(CComponente& c) {
    const int32_t x = c.Coord_X, y = c.Coord_Y, casella = c.Casella;
    c = CComponente::Vuoto(x, y);
    c.Casella = casella;
}

void SelezioneCelle::Clic(int32_t x, int32_t y) {
    if (inCorso == 0) {
        visibile = true;
        ancoraX = angoloX = daX = aX = x;
        ancoraY = angoloY = daY = aY = y;
        inCorso = 1;
        return;
    }
    angoloX = x;
    angoloY = y;
    if (daX < x) aX = x;
    else {
        aX = daX;
        daX = x;
    }
    if (daY < y) aY = y;
    else {
        aY = daY;
        daY = y;
    }
    inCorso = 0;
}

bool AppuntiLadder::CopiaComponente(const CComponente& c) {
    if (c.BitMap == 1) return false;
    cella = CopiaCella(c, false);
    rettangolo = false;
    return true;
}

void AppuntiLadder::CopiaSelezione(CNetwork& n, const SelezioneCelle& s) {
    celle.clear();
    for (int32_t x = s.daX; x <= s.aX; ++x)
        for (int32_t y = s.daY; y <= s.aY; ++y)
            if (const CComponente* c = n.Componente(x, y)) celle.push_back(CopiaCella(*c, true));
    rettangolo = true;
}

void AppuntiLadder::CopiaRete(const CNetwork& n) {
    CNetwork testa;
    testa.Commentato = n.Commentato;
    testa.CommLinea = n.CommLinea;
    testa.Commento = n.Commento;
    testa.Dimensione_X = n.Dimensione_X;
    testa.Dimensione_Y = n.Dimensione_Y;
    testa.Titolo = n.Titolo;
    network = std::move(testa);
    celle.clear();
    celle.reserve(n.NumeroCelle());
    for (const auto& c : n.Componenti()) celle.push_back(CopiaCella(*c, true));
}

bool AppuntiLadder::IncollaLista(CNetwork& n, int32_t x, int32_t y) const {
    if (celle.empty()) return false;
    const int32_t ax = celle.front().Coord_X, ay = celle.front().Coord_Y;
    for (const CComponente& e : celle) {
        const int32_t tx = x + e.Coord_X - ax, ty = y + e.Coord_Y - ay;
        if (tx < 0 || ty < 0 || tx >= n.Dimensione_X || ty >= n.Dimensione_Y) continue;
        CComponente* t = n.Componente(tx, ty);
        if (!t) continue;
        const bool mascherato = t->Commentato;
        const int32_t casella = t->Casella;
        *t = e;
        t->Coord_X = tx;
        t->Coord_Y = ty;
        t->Casella = casella;
        t->Commentato = mascherato;
    }
    return true;
}

bool AppuntiLadder::IncollaRete(CNetwork& n) const {
    if (!network) return false;
    // Rows 1.. go at once (their comments give way to the copy's); row 0 stays as it was and the
    // copied size is then made up.
    if (n.Dimensione_Y > 1) {
        n.SpostaBlocco(0, n.Dimensione_X - 1, 1, n.Dimensione_Y - 1, {});
        n.Dimensione_Y = 1;
    }
    while (n.Dimensione_Y < network->Dimensione_Y) {
        CreaRigaVuotaComponenti(n, n.Dimensione_Y);
        ++n.Dimensione_Y;
    }
    while (n.Dimensione_X < network->Dimensione_X) {
        CreaColonnaVuotaComponenti(n, n.Dimensione_X);
        ++n.Dimensione_X;
    }
    n.Commentato = network->Commentato;
    n.CommLinea = network->CommLinea;
    n.Commento = network->Commento;
    n.Dimensione_X = network->Dimensione_X;
    n.Dimensione_Y = network->Dimensione_Y;
    n.Titolo = network->Titolo;
    // Cells beyond the copied size (a wider or taller target) would be written to the file and the
    // snapshots, whose reader expects none: the grid is brought back to the size.
    n.AdattaGriglia();
    // Every cell takes the copy's, unmasked (no mask travels with a copy): the row the target keeps
    // keeps no mask of the network pasted over either, which would leave a copied element out of the
    // program it was copied into.
    for (const CComponente& e : celle) {
        if (e.Coord_X >= n.Dimensione_X || e.Coord_Y >= n.Dimensione_Y) continue;
        if (CComponente* t = n.Componente(e.Coord_X, e.Coord_Y)) {
            const int32_t casella = t->Casella;
            *t = e;
            t->Casella = casella;
        }
    }
    return true;
}

}  // namespace parvela::ladder
