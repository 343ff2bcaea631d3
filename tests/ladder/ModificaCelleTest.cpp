#include <gtest/gtest.h>

#include "ladder/ModificaCelle.h"
#include "ladder/ReteDiProva.h"

namespace parvela::ladder::test {
namespace {

class ModificaCelleTest : public ::testing::Test {
protected:
    ModificaCelleTest() : n(Rete(6, 4, {})), tab(CreaTabellaIstruzioni(true, false, 16)), m(n, tab, FinestraCelle{}) {}
    int32_t Bitmap(int x, int y) { return n.Componente(x, y)->BitMap; }
    CNetwork n;
    TabellaIstruzioni tab;
    ModificaCelle m;
};

using CellEditTest = ModificaCelleTest;

TEST_F(CellEditTest, ElementsTakeTheirPictureFromTheNeighbours) {
    m.ApplicaStrumento(0, 0, ToolContattoAperto);
    EXPECT_EQ(Bitmap(0, 0), 2);
    m.ApplicaStrumento(3, 0, ToolBobina);
    EXPECT_EQ(Bitmap(3, 0), 16);
    EXPECT_FALSE(n.Componente(3, 0)->Contact_Right);
    m.ApplicaStrumento(4, 1, ToolBobinaNegata);
    EXPECT_EQ(Bitmap(4, 1), 23);

    n.Componente(2, 2)->Stato = 1;
    m.ApplicaStrumento(2, 2, ToolContattoAperto);
    EXPECT_EQ(Bitmap(2, 2), 54);
    m.ApplicaStrumento(2, 2, ToolNega);  // an edge cannot be negated
    EXPECT_EQ(Bitmap(2, 2), 54);
    EXPECT_EQ(n.Componente(2, 2)->Strumento, StrContattoAperto);
    n.Componente(2, 3)->Stato = 2;
    m.ApplicaStrumento(2, 3, ToolContattoAperto);
    EXPECT_EQ(Bitmap(2, 3), 47);

    // Placing an element with R re-evaluates the right neighbour once.
    m.ApplicaStrumento(1, 0, ToolContattoAperto);
    EXPECT_EQ(Bitmap(1, 0), 2);
    m.ApplicaStrumento(2, 0, ToolFiloOrizzontale);
    EXPECT_EQ(Bitmap(2, 0), 30);

    // Unknown box 42; a test box 61; timers are never unconditional.
    n.Componente(5, 0)->Indirizzo = "NOSUCH";
    m.ApplicaStrumento(5, 0, ToolFunzione);
    EXPECT_EQ(Bitmap(5, 0), 42);
    EXPECT_EQ(m.IstruzioneSelezionata, -1);
    n.Componente(5, 1)->Indirizzo = "CMP";
    m.ApplicaStrumento(5, 1, ToolFunzione);
    EXPECT_EQ(Bitmap(5, 1), 61);
    EXPECT_EQ(m.IstruzioneSelezionata, 66);
    n.Componente(5, 2)->Refresh = true;
    m.ApplicaStrumento(5, 2, ToolTimer);
    EXPECT_EQ(Bitmap(5, 2), 43);
    EXPECT_FALSE(n.Componente(5, 2)->Refresh);
}

TEST_F(CellEditTest, VerticalWiresAndNegation) {
    // Refused in the window's first column and in the last row.
    m.ApplicaStrumento(0, 0, ToolFiloVerticale);
    m.ApplicaStrumento(2, 3, ToolFiloVerticale);
    EXPECT_EQ(Bitmap(0, 0), 1);
    EXPECT_EQ(Bitmap(2, 3), 1);

    // On an empty cell whose left neighbour has R: 39, and the empty cell below becomes 38.
    m.ApplicaStrumento(0, 0, ToolContattoAperto);
    m.ApplicaStrumento(1, 0, ToolFiloVerticale);
    EXPECT_EQ(Bitmap(1, 0), 39);
    EXPECT_EQ(n.Componente(1, 0)->Strumento, StrFiloVerticale);
    EXPECT_EQ(Bitmap(1, 1), 38);

    // On a contact with a wire from the left: 6, still a contact; then a contact below linked from
    // above with an empty left gets 3, and with a wire from the left 7.
    m.ApplicaStrumento(0, 2, ToolContattoAperto);
    m.ApplicaStrumento(1, 2, ToolContattoAperto);
    m.ApplicaStrumento(1, 2, ToolFiloVerticale);
    EXPECT_EQ(Bitmap(1, 2), 6);
    EXPECT_EQ(n.Componente(1, 2)->Strumento, StrContattoAperto);
    m.ApplicaStrumento(3, 2, ToolContattoAperto);
    m.ApplicaStrumento(3, 2, ToolFiloVerticale);  // empty left, nothing above: B and R
    EXPECT_EQ(Bitmap(3, 2), 4);
    m.ApplicaStrumento(3, 3, ToolContattoAperto);
    EXPECT_EQ(Bitmap(3, 3), 3);
    m.ApplicaStrumento(2, 3, ToolFiloOrizzontale);
    m.ApplicaStrumento(3, 3, ToolContattoAperto);
    EXPECT_EQ(Bitmap(3, 3), 7);

    // A coil with a wire from the left gains its link down: 20, still a coil.
    m.ApplicaStrumento(4, 0, ToolFiloOrizzontale);
    m.ApplicaStrumento(5, 0, ToolBobina);
    m.ApplicaStrumento(5, 0, ToolFiloVerticale);
    EXPECT_EQ(Bitmap(5, 0), 20);
    EXPECT_EQ(n.Componente(5, 0)->Strumento, StrBobina);

    // Negation: picture 4 (B and R) to 11 and back.
    m.ApplicaStrumento(3, 2, ToolNega);
    EXPECT_EQ(Bitmap(3, 2), 11);
    EXPECT_EQ(n.Componente(3, 2)->Strumento, StrContattoChiuso);
    m.ApplicaStrumento(3, 2, ToolNega);
    EXPECT_EQ(Bitmap(3, 2), 4);
    EXPECT_EQ(n.Componente(3, 2)->Strumento, StrContattoAperto);
    m.ApplicaStrumento(4, 0, ToolNega);  // a wire cannot be negated
    EXPECT_EQ(n.Componente(4, 0)->Strumento, StrFiloOrizzontale);
}

// A file may draw an element with a picture of an edge it has not, or of another kind: negated, it
// takes the other kind's picture of the same wiring, never one past the pictures.
TEST_F(CellEditTest, NegatingAnElementDrawnWithAnotherPicture) {
    struct Caso {
        int32_t strumento, letto;
        int32_t atteso, diventa;
    };
    // Place 1 (top, right) of each: a rising and a falling edge, an open contact, a coil.
    for (const Caso k : {Caso{StrContattoAperto, 55, 10, StrContattoChiuso}, Caso{StrContattoAperto, 48, 10, StrContattoChiuso},
                         Caso{StrContattoChiuso, 3, 3, StrContattoAperto}, Caso{StrBobinaNegata, 17, 17, StrBobina}}) {
        SCOPED_TRACE(k.letto);
        CComponente& c = *n.Componente(2, 1);
        c.Strumento = k.strumento;
        c.Indirizzo = "INP_01";
        c.BitMap = k.letto;
        ImpostaContatti(c.BitMap, c);
        c.Stato = 0;
        m.ApplicaStrumento(2, 1, ToolNega);
        EXPECT_EQ(Bitmap(2, 1), k.atteso);
        EXPECT_EQ(n.Componente(2, 1)->Strumento, k.diventa);
    }
}

TEST_F(CellEditTest, ReplacingAndDeleting) {
    CComponente* box = n.Componente(2, 1);
    box->Indirizzo = "MOV";
    box->Dato1 = "DATA.01";
    m.ApplicaStrumento(2, 1, ToolFunzione);
    m.ApplicaStrumento(2, 1, ToolFiloVerticale);
    EXPECT_EQ(box->Strumento, StrFiloVerticale);
    EXPECT_TRUE(box->Indirizzo.empty() && box->Dato1.empty());

    CComponente* c = n.Componente(3, 0);
    c->Indirizzo = "INP.01";
    c->Dato1 = "START";
    c->Commentato = true;
    m.ApplicaStrumento(3, 0, ToolContattoAperto);
    m.ApplicaStrumento(3, 0, ToolFiloOrizzontale);
    EXPECT_TRUE(c->Indirizzo.empty() && c->Dato1.empty());
    EXPECT_TRUE(c->Commentato);

    // Deleting empties the cell and re-evaluates its neighbours.
    m.ApplicaStrumento(0, 2, ToolContattoAperto);
    m.ApplicaStrumento(1, 2, ToolContattoAperto);
    EXPECT_EQ(Bitmap(1, 2), 2);
    m.ApplicaStrumento(0, 2, ToolCancella);
    EXPECT_EQ(Bitmap(0, 2), 1);
    EXPECT_EQ(n.Componente(0, 2)->Strumento, StrVuoto);
    EXPECT_EQ(Bitmap(1, 2), 2);

    EXPECT_EQ(ModificaCelle::VariazioneFronte(0, 1), 52);
    EXPECT_EQ(ModificaCelle::VariazioneFronte(1, 2), -7);
    EXPECT_EQ(ModificaCelle::VariazioneFronte(2, 0), -45);
    EXPECT_EQ(ModificaCelle::VariazioneFronte(1, 1), 0);
    EXPECT_EQ(m.ApplicaStrumento(9, 9, ToolContattoAperto), nullptr);
    EXPECT_EQ(m.ApplicaStrumento(0, 0, 0), nullptr);
}

}  // namespace
}  // namespace parvela::ladder::test
