#pragma once
#include <cstdint>

#include "ladder/Ladder.h"
#include "ladder/TabellaIstruzioni.h"

namespace parvela::ladder {

// Editor tools; where a tool places an element the same number is stored in Strumento.
enum StrumentoLadder : int16_t {
    ToolSelezione = 1,
    ToolContattoAperto = 2,
    ToolContattoNegato = 3,
    ToolBobina = 4,
    ToolBobinaNegata = 5,
    ToolFiloOrizzontale = 6,
    ToolFunzione = 7,
    ToolTimer = 8,
    ToolContatore = 9,
    ToolFiloVerticale = 10,
    ToolNega = 11,
    ToolCancella = 12,
};

// The part of the network the editor window shows: cells are numbered from 1, row by row.
struct FinestraCelle {
    int32_t colonneVisibili = 12;
    int32_t righeVisibili = 10;
    int32_t origineX = 0, origineY = 0;

    // Cell number of (x, y), or -1 when the cell is not shown.
    int32_t Casella(int32_t x, int32_t y) const;
};

// Places elements into cells and chooses each cell's picture from its neighbours, re-evaluating
// the neighbours a change reaches. The element dialogs are the window's: they fill the cell's
// operand fields before (or after, for a paste) ApplicaStrumento links it.
class ModificaCelle {
public:
    ModificaCelle(CNetwork& network, const TabellaIstruzioni& istruzioni, FinestraCelle finestra)
        : n_(network), tab_(istruzioni), f_(finestra) {}

    // Applies a tool to the cell at (x, y); null when there is no such cell. A vertical wire is
    // refused in the window's first column and in the network's last row; negation only applies to
    // contacts and coils (not to an open contact with an edge).
    CComponente* ApplicaStrumento(int32_t x, int32_t y, int16_t tool);

    // Change of picture number when a contact's edge state moves from s0 to s1.
    static int32_t VariazioneFronte(int16_t s0, int16_t s1);
    // The picture of an open contact drawn as `bitmap` with the edge `stato` (0 none, 1 rising, 2
    // falling), its wiring kept: taken from the picture itself, which a file may give another edge
    // than its state. Any other picture, or another state, is returned as it is.
    static int32_t ImmagineFronte(int32_t bitmap, int16_t stato);

    int16_t IstruzioneSelezionata = -1;
    bool IstruzioneCondizionale = false;

private:
    void Collega(int32_t x, int32_t y);
    void Rivaluta(int32_t x, int32_t y, bool cancellazione);

    CNetwork& n_;
    const TabellaIstruzioni& tab_;
    FinestraCelle f_;
    int32_t strumentoPrecedente_ = 0;
    bool rivalutazioneVicino_ = false;
    bool modoCancellazione_ = false;
    bool negando_ = false;
};

}  // namespace parvela::ladder
