#include <gtest/gtest.h>

#include "ladder/PropagaSimboli.h"
#include "ladder/ReteDiProva.h"

namespace parvela::ladder::test {
namespace {

TEST(PropagaSimboli, ElementsFollowTheirSymbols) {
    ModelloSimboli m;
    m.lineaModello = "Model=QO_711";
    m.prefissi = CalcolaPrefissiAree(true);
    m.dimensioni.NumData = 10;
    m.dimensioni.NumFlag = 8;
    m.dimensioni.NumContatori = 4;
    BasiAree b;
    std::vector<RecordSimbolo> t;
    RicostruisciTabella(t, m, true, b);
    auto voce = [&t](const std::string& a) -> RecordSimbolo& {
        for (auto& r : t)
            if (r.Indirizzo == a) return r;
        throw std::runtime_error(a);
    };
    voce("DATA.05").Simbolico = "SPEED";
    voce("FLAG.03").Simbolico = "RUN";
    voce("FLAG.01").Simbolico = "OLDNAME";
    voce("FLAG.06").Simbolico = "GONE";
    std::vector<std::string> prima;
    for (const auto& r : t) prima.push_back(r.Simbolico);

    Cella run{0, 0, 2, "FLAG.03", "LR"};
    run.d1 = "RUN";
    Cella rinominato{0, 1, 2, "FLAG.01", "LR"};
    rinominato.d1 = "OLDNAME";
    Cella perso{0, 2, 2, "FLAG.06", "LR"};
    perso.d1 = "GONE";
    Cella box{1, 0, 7, "MOV", "L"};
    box.d1 = "DATA.05", box.d2 = "#5", box.d3 = "LAB";
    CProgetto p;
    p.Add(Rete(2, 3, {run, rinominato, perso, box}));

    // SPEED moves from DATA.05 to DATA.07, RUN from FLAG.03 to FLAG.04, FLAG.01 is renamed and
    // FLAG.06 loses its symbol.
    voce("DATA.05").Simbolico.clear();
    voce("DATA.07").Simbolico = "SPEED";
    voce("FLAG.03").Simbolico.clear();
    voce("FLAG.04").Simbolico = "RUN";
    voce("FLAG.04").Commento = "running";
    voce("FLAG.01").Simbolico = "NEWNAME";
    voce("FLAG.06").Simbolico.clear();
    PropagaSimboliLadder(p, t, prima, b, m);

    const CNetwork& n = p.Networks[0];
    EXPECT_EQ(n.Componente(0, 0)->Indirizzo, "FLAG.04");
    EXPECT_EQ(n.Componente(0, 0)->Commento, "running");
    EXPECT_EQ(n.Componente(0, 1)->Indirizzo, "FLAG.01");
    EXPECT_EQ(n.Componente(0, 1)->Dato1, "NEWNAME");
    EXPECT_EQ(n.Componente(0, 2)->Indirizzo, "FLAG.06");
    EXPECT_EQ(n.Componente(0, 2)->Dato1, "");
    EXPECT_EQ(n.Componente(1, 0)->Dato1, "DATA.07");
    EXPECT_EQ(n.Componente(1, 0)->Dato2, "#5");
    EXPECT_EQ(n.Componente(1, 0)->Dato3, "LAB");
}

}  // namespace
}  // namespace parvela::ladder::test
