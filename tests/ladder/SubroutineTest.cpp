#include <gtest/gtest.h>

#include "ladder/FileLadder.h"
#include "ladder/ReteDiProva.h"
#include "ladder/Subroutine.h"

namespace parvela::ladder::test {
namespace {

CProgetto Programma(std::initializer_list<const char*> nomi) {
    CProgetto p;
    p.Nome = "P";
    int32_t pos = 0;
    for (const char* n : nomi) {
        CNetwork r = Rete(2, 1, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 4, "OUT.01", "L"}}, n);
        r.Posizione = pos++;
        p.Add(r);
    }
    return p;
}

std::vector<std::pair<std::string, int32_t>> NomiPosizioni(const CProgetto& p) {
    std::vector<std::pair<std::string, int32_t>> v;
    for (const CNetwork* n : p.InOrdine()) v.emplace_back(n->Nome, n->Posizione);
    return v;
}

TEST(Subroutine, ExportWritesTheRangeInPositionOrder) {
    CProgetto p = Programma({"Net_0000", "Net_0001", "Net_0002"});
    std::swap(p.Networks[0], p.Networks[2]);  // the collection order does not matter
    CComponente* c = p.Networks[1].Componente(0, 0);
    c->Dato3 = "three";
    c->Dato4 = "four";
    const std::string sub = TestoSub(p, 1, 2);
    EXPECT_EQ(sub.rfind("N_Name=Net_0001\r\n", 0), 0u);
    EXPECT_NE(sub.find("N_Name=Net_0002"), std::string::npos);
    EXPECT_EQ(sub.find("Net_0000"), std::string::npos);
    EXPECT_NE(sub.find("C_Dato3=three\r\nC_Dato4=four\r\n"), std::string::npos);  // Dato3 first in .sub
    EXPECT_EQ(sub.substr(sub.size() - 5), "END\r\n");
    EXPECT_EQ(sub.find("Operands:"), std::string::npos);
    EXPECT_EQ(TestoSub(p, 1, 1).find("Net_0002"), std::string::npos);
}

TEST(Subroutine, ImportRenamesAndRenumbers) {
    const CProgetto sorgente = Programma({"Net_0003", "Net_0004"});
    CProgetto p = Programma({"Net_0000", "Net_0001", "Net_0007"});
    std::vector<RecordSimbolo> simboli = {{"INP.01", "START", ""}};
    const std::string lad = TestoLad(p, simboli, "20240101 000000");
    const std::string sub = TestoSub(sorgente, 0, 1);

    EsitoFusione f = FondiSubroutine(lad, sub, p, true, 1);
    ASSERT_EQ(f.esito, EsitoFusione::Fusa);
    EXPECT_NE(f.testo.find("N_Number=5\r\n"), std::string::npos);
    EsitoCaricamento e = CaricaLad(f.testo);
    ASSERT_TRUE(e.riuscito);
    EXPECT_EQ(NomiPosizioni(e.programma), (std::vector<std::pair<std::string, int32_t>>{
                                              {"Net_0000", 0}, {"Net_0008", 1}, {"Net_0009", 2}, {"Net_0001", 3}, {"Net_0007", 4}}));
    auto s = simboli;
    CaricaSimboliLadder(f.testo, s);
    EXPECT_EQ(s, simboli);  // the symbol sections come through unchanged

    f = FondiSubroutine(lad, sub, p, false, 0);
    ASSERT_EQ(f.esito, EsitoFusione::Fusa);
    e = CaricaLad(f.testo);
    ASSERT_TRUE(e.riuscito);
    EXPECT_EQ(NomiPosizioni(e.programma), (std::vector<std::pair<std::string, int32_t>>{
                                              {"Net_0000", 0}, {"Net_0001", 1}, {"Net_0007", 2}, {"Net_0008", 3}, {"Net_0009", 4}}));
    EXPECT_EQ(f.primaPosizione, 3);
    EXPECT_EQ(f.quanti, 2);

    // In front of position 0 every network moves on.
    e = CaricaLad(FondiSubroutine(lad, sub, p, true, 0).testo);
    EXPECT_EQ(NomiPosizioni(e.programma)[0].first, "Net_0008");
    EXPECT_EQ(NomiPosizioni(e.programma)[2].first, "Net_0000");
}

TEST(Subroutine, BadFilesAreRefused) {
    CProgetto p = Programma({"Net_0000"});
    std::vector<RecordSimbolo> simboli;
    const std::string lad = TestoLad(p, simboli, "20240101 000000");
    EXPECT_EQ(FondiSubroutine(lad, "", p, false, 0).esito, EsitoFusione::SubVuota);
    // A file with no network is no error: nothing is imported and the program reloads as it was.
    const EsitoFusione nessuno = FondiSubroutine(lad, "END\r\n", p, false, 0);
    EXPECT_EQ(nessuno.esito, EsitoFusione::Fusa);
    EXPECT_EQ(nessuno.quanti, 0);
    EXPECT_EQ(nessuno.testo, lad);
    EXPECT_EQ(FondiSubroutine(lad, "N_Name=Net_0001\r\nN_X=2\r\nN_Y=1\r\nEND\r\n", p, false, 0).esito,
              EsitoFusione::SubNonValida);
    // A program file chosen as the subroutine: its name line would start a program of its own in the
    // merged text, which then loads as that program alone, the open one's networks gone.
    const std::string altro = TestoLad(Programma({"Net_0003"}), simboli, "20240101 000000");
    for (const std::string& sub : {altro, "project_name=Altro\r\n" + TestoSub(p, 0, 0), std::string("P_Name=X\r\nEND\r\n")}) {
        SCOPED_TRACE(sub.substr(0, 20));
        EXPECT_EQ(FondiSubroutine(lad, sub, p, false, 0).esito, EsitoFusione::SubNonValida);
    }
    CProgetto pieno = Programma({"Net_9999"});
    EXPECT_EQ(FondiSubroutine(lad, TestoSub(p, 0, 0), pieno, false, 0).esito, EsitoFusione::TroppiNetwork);
    EXPECT_EQ(CercaIndiceValido(pieno), 10000);
}

// Lines of a network or a cell before the file's first network have none of their own: merged into
// the program's text they would reach the program's network in front of them, resize it, retitle it
// or replace its cells. Such a file is refused, whichever way it goes in; the program's networks
// stay as they were.
TEST(Subroutine, LinesBeforeTheFirstNetworkAreRefused) {
    const CProgetto p = Programma({"Net_0000", "Net_0001"});
    std::vector<RecordSimbolo> simboli;
    const std::string lad = TestoLad(p, simboli, "20240101 000000");
    const std::string rete = TestoSub(Programma({"Net_0005"}), 0, 0);
    for (const char* davanti : {"N_X=1\r\n", "N_Title=forged\r\n", "network_commentato=True\r\n",
                                "C_Address=OUT.09\r\nC_X=0\r\nC_Y=0\r\nC_Bitmap=16\r\nC_Dato3=\r\n",
                                "C_Dato1=forged\r\n"}) {
        for (bool prima : {false, true}) {
            SCOPED_TRACE(std::string(davanti) + (prima ? " in front" : " at the end"));
            const EsitoFusione f = FondiSubroutine(lad, davanti + rete, p, prima, 1);
            EXPECT_EQ(f.esito, EsitoFusione::SubNonValida);
        }
    }
    // Lines the reader passes over, in front of the first network, still import.
    const EsitoFusione f = FondiSubroutine(lad, "free text\r\nC_Number=4\r\nN_Number=1\r\n" + rete, p, false, 0);
    ASSERT_EQ(f.esito, EsitoFusione::Fusa);
    const EsitoCaricamento e = CaricaLad(f.testo);
    ASSERT_TRUE(e.riuscito);
    for (size_t i = 0; i < p.Networks.size(); ++i) EXPECT_EQ(e.programma.Networks[i], p.Networks[i]) << i;
}

// An exported network comes back from an import with every field of its cells as written, only
// its name and position given anew: a fourth operand after the third, an unusual picture keeping
// its own flags, a mask, texts holding "=", row comments.
TEST(Subroutine, ExportedNetworksComeBackWholeOnImport) {
    CProgetto sorgente = Programma({"Net_0000"});
    Cella mov{1, 0, 7, "MOVIND", "LR"};
    mov.d1 = "DATA.01", mov.d2 = "#1A", mov.d3 = "DATA.03", mov.d4 = "a=b", mov.stato = 1, mov.refresh = true;
    Cella sal{0, 1, 2, "INP.02", "LR"};
    sal.stato = 1, sal.d1 = "START";
    Cella mascherato{1, 1, 3, "INP.03", "LR"};
    mascherato.mascherato = true;
    Cella tim{2, 1, 8, "TIM.05", "L"};
    tim.d2 = "DATA.10";
    CNetwork r = Rete(3, 2, {{0, 0, 2, "INP.01", "LR"}, mov, {2, 0, 4, "OUT.01", "L"}, sal, mascherato, tim}, "Net_0004");
    r.Titolo = "title = one";
    r.Commento = "comment";
    r.Commentato = true;
    r.CommLinea = "0000#first0001#second";
    r.Componente(0, 0)->Casella = -1;
    r.Componente(0, 0)->Commento = "rail";
    r.Componente(1, 0)->BitMap = 46;  // keeps the flags the file gives
    sorgente.Networks[0] = r;

    const CProgetto p = Programma({"Net_0000", "Net_0001"});
    std::vector<RecordSimbolo> simboli;
    const EsitoFusione f = FondiSubroutine(TestoLad(p, simboli, "20240101 000000"), TestoSub(sorgente, 0, 0), p, false, 0);
    ASSERT_EQ(f.esito, EsitoFusione::Fusa);
    const EsitoCaricamento e = CaricaLad(f.testo);
    ASSERT_TRUE(e.riuscito);
    ASSERT_EQ(e.programma.Networks.size(), 3u);
    CNetwork atteso = r;
    atteso.Nome = "Net_0002";
    atteso.Posizione = 2;
    EXPECT_EQ(e.programma.Networks[2], atteso);
    CProgetto solo;
    solo.Add(atteso);
    EXPECT_EQ(TestoSub(e.programma, 2, 2), TestoSub(solo, 2, 2));  // the cells in their order too
}

// The next network number: one past the highest that the last four characters of a name give.
TEST(Subroutine, NextNetworkNumberFromTheLastFourCharacters) {
    EXPECT_EQ(CercaIndiceValido(CProgetto{}), 1);
    EXPECT_EQ(CercaIndiceValido(Programma({"Net_0000"})), 1);
    EXPECT_EQ(CercaIndiceValido(Programma({"Net_0003", "Net_0010"})), 11);
    EXPECT_EQ(CercaIndiceValido(Programma({"Net_10000"})), 1);             // five digits: the last four
    EXPECT_EQ(CercaIndiceValido(Programma({"Net_0007", "Rete0012"})), 13);  // any name, by its last four
    EXPECT_EQ(CercaIndiceValido(Programma({"Net_0004", "Net_abcd"})), 5);   // no number counts as 0
}

}  // namespace
}  // namespace parvela::ladder::test
