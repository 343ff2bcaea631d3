#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/RigheConservate.h"

namespace parvela::ladder {

// Element kinds held in CComponente::Strumento.
enum Strumento : int32_t {
    StrVuoto = 0,          // empty cell, or wire drawn by linking a neighbour
    StrContattoAperto = 2,
    StrContattoChiuso = 3,
    StrBobina = 4,
    StrBobinaNegata = 5,
    StrFiloOrizzontale = 6,
    StrFunzione = 7,
    StrTimer = 8,
    StrContatore = 9,
    StrFiloVerticale = 10,
};

// A cell that only carries the line on (or nothing), and a contact of either kind.
inline bool Filo(int32_t strumento) {
    return strumento == StrVuoto || strumento == StrFiloOrizzontale || strumento == StrFiloVerticale;
}
inline bool Contatto(int32_t strumento) { return strumento == StrContattoAperto || strumento == StrContattoChiuso; }

// Kept lines (common/RigheConservate.h) of what a program holds by the million and nearly none of
// which has any: one pointer, and no allocation, while there are none. Copies are deep.
template <class D>
class RigheRare {
public:
    RigheRare() = default;
    RigheRare(const RigheRare& o) : p_(o.p_ ? std::make_unique<D>(*o.p_) : nullptr) {}
    RigheRare& operator=(const RigheRare& o) {
        if (this != &o) p_ = o.p_ ? std::make_unique<D>(*o.p_) : nullptr;
        return *this;
    }
    RigheRare(RigheRare&&) noexcept = default;
    RigheRare& operator=(RigheRare&&) noexcept = default;
    bool operator==(const RigheRare& o) const { return p_ ? o.p_ && *p_ == *o.p_ : !o.p_; }
    const D* Leggi() const { return p_.get(); }
    D& Scrivi() {
        if (!p_) p_ = std::make_unique<D>();
        return *p_;
    }
    void Imposta(D d) { p_ = std::make_unique<D>(std::move(d)); }
    void Svuota() { p_.reset(); }

private:
    std::unique_ptr<D> p_;
};

// The lines of a cell's text that the reader does not take, with the element they were read with:
// they describe that element, so they are written back only while it is unchanged.
struct RigheCella {
    struct Elemento {
        int32_t Strumento = 0, BitMap = 0;
        std::string Indirizzo, Dato1, Dato2, Dato3, Dato4;
        bool operator==(const Elemento&) const = default;
    };
    comune::RigheConservate righe;
    Elemento elemento;
    bool operator==(const RigheCella&) const = default;
};

// One grid cell. Texts are single-byte (Windows-1252) as the files hold them.
struct CComponente {
    std::string Commento;
    bool Contact_Bottom = false;
    bool Contact_Top = false;
    bool Contact_Left = false;
    bool Contact_Right = false;
    int32_t Coord_X = 0;
    int32_t Coord_Y = 0;
    int32_t BitMap = 0;
    int32_t Strumento = 0;
    int32_t Casella = 0;
    std::string Indirizzo;
    int16_t Stato = 0;
    bool Refresh = false;
    std::string Dato1, Dato2, Dato3, Dato4;
    bool Commentato = false;
    RigheRare<RigheCella> Conservate;

    // An empty cell: picture 1, kind 0, everything cleared.
    static CComponente Vuoto(int32_t x, int32_t y);
    bool operator==(const CComponente&) const = default;
};

// One network: a grid of cells kept in the order they were added (the collection order that the
// writer and the wiring check follow), reachable by (column, row).
class CNetwork {
public:
    std::string Nome;
    int32_t Dimensione_X = 0;
    int32_t Dimensione_Y = 0;
    std::string Commento;
    std::string Titolo;
    bool Commentato = false;
    int32_t Posizione = 0;
    std::string CommLinea;
    // Its lines that the reader does not take (a newer program's, a hand's): they stay with it.
    RigheRare<comune::RigheConservate> Conservate;

    CNetwork() = default;
    CNetwork(const CNetwork& altro);
    CNetwork& operator=(const CNetwork& altro);
    CNetwork(CNetwork&&) noexcept = default;
    CNetwork& operator=(CNetwork&&) noexcept = default;
    // The same values and the same cells under the same keys, in the same collection order.
    bool operator==(const CNetwork& altro) const;

    // Adds the cell under (x, y) at the end of the collection; nothing for a negative coordinate or
    // a key already held. Returns the number of cells.
    size_t Add(const CComponente& cella, int32_t x, int32_t y);
    size_t Add(CComponente&& cella, int32_t x, int32_t y);
    // Removes the cell under (x, y) if held; nothing for a negative coordinate. Returns the count left.
    size_t Remove(int32_t x, int32_t y);
    // The cell under (x, y), or null.
    CComponente* Componente(int32_t x, int32_t y);
    const CComponente* Componente(int32_t x, int32_t y) const;
    // Cells in collection order.
    const std::vector<std::unique_ptr<CComponente>>& Componenti() const { return celle_; }
    size_t NumeroCelle() const { return celle_.size(); }
    void SvuotaCelle();
    // Appends a row of empty cells for columns 0 .. Dimensione_X - 1 at row y (does not change the sizes).
    void AggiungiRigaVuota(int32_t y);
    // Replaces the cells with a full empty grid of the current size, row by row.
    void CreaGrigliaVuota();
    // Brings the cells back to a full grid of the current size: cells whose key lies outside it are
    // dropped, missing positions get empty cells (row by row, at the end). Returns the cells dropped.
    size_t AdattaGriglia();

    // One move of a grid edit: the cell under (daX, daY) goes under (aX, aY), with those coordinates.
    struct Spostamento {
        int32_t daX, daY, aX, aY;
    };
    // Drops every cell whose key lies in columns x0..x1 and rows y0..y1, keeping the others in their
    // order, then appends the source of each move (as it was before) under its destination, in the
    // order of the moves; a move without a source is skipped. Sources and destinations lie in that
    // block, each taken once. What removing and adding cell by cell gives, in time linear in the cells.
    void SpostaBlocco(int32_t x0, int32_t x1, int32_t y0, int32_t y1, const std::vector<Spostamento>& mosse);

private:
    static uint64_t Chiave(int32_t x, int32_t y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }
    // A small network is searched along its keys; a hash index costs more than the cells it
    // would find, and a program holds a great many one-row networks.
    static constexpr size_t kCelleSenzaIndice = 16;
    void Indicizza();
    // Puts the cell at the end under key k, which no cell holds.
    void Accoda(std::unique_ptr<CComponente> cella, uint64_t k);
    // Where the cell with key k sits in celle_; celle_.size() when none does.
    size_t Posto(uint64_t k) const;

    std::vector<std::unique_ptr<CComponente>> celle_;
    std::vector<uint64_t> chiavi_;  // key of each cell of celle_, same order
    // Key -> cell, kept while the network has more than kCelleSenzaIndice cells (empty otherwise,
    // or when no cell is left).
    std::unordered_map<uint64_t, CComponente*> indice_;
};

// The program: networks in the order they were added; Posizione gives the program order.
struct CProgetto {
    std::string Nome;
    std::vector<CNetwork> Networks;
    comune::RigheConservate Conservate;  // the header's lines the reader does not take

    size_t Add(CNetwork network) {
        Networks.push_back(std::move(network));
        return Networks.size();
    }
    // Networks in Posizione order (ties keep collection order).
    std::vector<const CNetwork*> InOrdine() const;
    bool operator==(const CProgetto&) const = default;
};

// Sets the four wire flags of a cell from a picture number; 46 and numbers outside 1..61 change nothing.
void ImpostaContatti(int32_t bitmap, CComponente& cella);
// Wiring image (modo 1) or element-symbol image (any other mode) of a picture.
int ScomponiBitmap(int32_t bitmap, int modo);
// Fills a network of Dimensione_X columns and no rows with three rows holding END, SBR INITIALIZE, ENDSBR.
void ProgrammaMinimo(CNetwork& network);
// A new program: one network "Net_0000", 12 columns, holding the minimal program.
CProgetto NuovoProgramma(const std::string& nomeProgetto);

}  // namespace parvela::ladder
