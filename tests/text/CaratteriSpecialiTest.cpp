/*
 * Checks the tables behind the special character picker without opening a window: the code a cell
 * index yields, the cells offered with and without colour, and how a picked code enters a string
 * at the caret.
 */
#include <gtest/gtest.h>

#include <set>

#include "graphic/CaratteriSpeciali.h"

namespace parvela::text {
namespace {

TEST(SpecialCharacters, CellIndexesMapToTheirCodes) {
    // The samples sit at the ends of runs: picture cell 95 gives 160 + 95 = 255, and cell 103
    // gives 103 - 96 = 7.
    struct Caso { int indice; bool immagine; int codice; } casi[] = {
        {0, false, 'A'},  {25, false, 'Z'}, {26, false, 'a'}, {52, false, '!'}, {82, false, '?'}, {83, false, '['},
        {84, false, ']'}, {86, false, '_'}, {87, false, '{'}, {89, false, '}'}, {90, false, ' '}, {91, false, '@'},
        {92, false, '`'}, {0, true, 160},   {95, true, 255},  {96, true, 0},    {103, true, 7},   {104, true, 92},
        {105, true, 126}, {106, true, 127}, {107, true, 129}, {115, true, 153}, {117, true, 159},
    };
    for (const auto& k : casi)
        EXPECT_EQ(k.immagine ? grafico::CodiceCellaImmagine(k.indice) : grafico::TrovaIdCarSpeciale(k.indice), k.codice)
            << k.indice << (k.immagine ? " picture" : " text");
}

TEST(SpecialCharacters, GridHoldsEachCodeOnceAndTheColourRowOnlyOnColourDisplays) {
    for (bool colori : {false, true}) {
        std::set<int> codici;
        int riga4 = 0;
        for (const grafico::CellaPicker& c : grafico::CellePicker(colori)) {
            EXPECT_TRUE(codici.insert(c.codice).second) << c.codice;
            if (c.riga() == 4) ++riga4;
            if (c.codice == 92 || c.codice == 126) {
                EXPECT_TRUE(c.immagine);
            }
        }
        EXPECT_EQ(riga4, colori ? 11 : 0);
        // The 11 cells of row 4 are the whole difference: 200 + 11 = 211.
        EXPECT_EQ(codici.size(), colori ? 211u : 200u);
    }
}

TEST(SpecialCharacters, PicksIntoATextGoInPickingOrderAtTheCaret) {
    std::string t = "abcde";
    int pos = 3;
    grafico::InserisciInTesto(t, pos, 'X');
    // Each insertion moves pos past the new character, so Y lands after X.
    grafico::InserisciInTesto(t, pos, 'Y');
    EXPECT_EQ(t, "abcXYde");
    pos = 0;
    grafico::InserisciInTesto(t, pos, 0xE9);
    // The literal is split because the hex escape would otherwise swallow the a, b and c that
    // follow.
    EXPECT_EQ(t, "\xe9" "abcXYde");
    pos = 99;  // a caret past the end appends
    grafico::InserisciInTesto(t, pos, '!');
    EXPECT_EQ(t.back(), '!');
}

}  // namespace
}  // namespace parvela::text
