/*
 * Checks how a string entry is matched to a variable: the digits in the entry's name, its port and
 * its PLC index must all agree, and a list search returns the position of the first such entry.
 */
#include <gtest/gtest.h>

#include "project/VociStringa.h"

namespace parvela::progetto {
namespace {

TEST(StringEntries, NameNumberIsTheTextFromTheFirstDigit) {
    // Letters after the first digit stay, so "S1x2" gives "1x2", and a name without digits gives
    // "0".
    for (const auto& [nome, numero] : {std::pair{"DATA5", "5"}, std::pair{"Var_012", "012"}, std::pair{"S1x2", "1x2"},
                                       std::pair{"NOME", "0"}, std::pair{"", "0"}})
        EXPECT_EQ(NumeroNomeVoce(nome), numero) << nome;
}

TEST(StringEntries, EntryOfAVariableByNumberPortAndPlcIndex) {
    Variabile v;
    v.idVariabile = "5", v.valCom = "COM_0", v.indPlc = 0;
    struct Caso { const char* nome; const char* com; const char* indPlc; int16_t ind; bool voce; };
    // An empty or "None" index matches PLC index 0, and "2.5" matches 2.
    for (const Caso& c : {Caso{"DATA5", "COM_0", "", 0, true}, Caso{"DATA5", "COM_0", "None", 0, true},
                          Caso{"DATA05", "COM_0", "", 0, false},  // the number is compared as text
                          Caso{"DATA5", "COM_1", "", 0, false}, Caso{"DATA5", "COM_0", "3", 3, true},
                          Caso{"DATA5", "COM_0", "3", 4, false}, Caso{"DATA5", "COM_0", "2.5", 2, true}}) {
        v.indPlc = c.ind;
        EXPECT_EQ(VoceDellaVariabile(c.nome, c.com, c.indPlc, v), c.voce) << c.nome << " " << c.com << " " << c.indPlc;
    }
    std::vector<VarStringa> lista(4);
    lista[1].NomeVar = "DATA5", lista[1].Com = "COM_1";
    lista[2].NomeVar = "X5", lista[2].Com = "COM_0";
    lista[3].NomeVar = "Y5", lista[3].Com = "COM_0";
    // The loop above left 2 here, while these entries set no index.
    v.indPlc = 0;
    EXPECT_EQ(IndiceVoce(lista, v), 2u);  // the first that matches
    // No entry has this port, and 0 reports that, so slot 0 cannot stand for a match.
    v.valCom = "COM_2";
    EXPECT_EQ(IndiceVoce(lista, v), 0u);
}

}  // namespace
}  // namespace parvela::progetto
