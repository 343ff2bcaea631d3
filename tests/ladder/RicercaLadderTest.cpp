#include <gtest/gtest.h>

#include "BancoDialoghi.h"
#include "ReteDiProva.h"
#include "ladder/RicercaLadder.h"

namespace parvela::ladder::test {
namespace {

using Posto = std::tuple<std::string, int, int>;

struct VistaFinta : VistaRicerca {
    std::vector<Posto> mostrati;
    void MostraRete(const CNetwork& r) override { mostrati.emplace_back(r.Nome, -1, -1); }
    void MostraElemento(const CNetwork& r, const CComponente& e) override {
        mostrati.emplace_back(r.Nome, e.Coord_X, e.Coord_Y);
    }
};

Cella Con(Cella c, const char* d1, const char* d2 = "", const char* d3 = "") {
    c.d1 = d1;
    c.d2 = d2;
    c.d3 = d3;
    return c;
}

// Two networks, the second added first in program order so that collection order differs.
class RicercaTest : public BancoDialoghi {
protected:
    void SetUp() override {
        BancoDialoghi::SetUp();
        Voce("INP.01").Simbolico = "LEVEL";
        CNetwork a = Rete(4, 1,
                          {Con(Cella(0, 0, StrContattoAperto, "INP.01"), "LEVEL"), Cella(1, 0, StrContattoAperto, "INP.10"),
                           Con(Cella(2, 0, StrBobina, "OUT.00"), "INP.01")},
                          "Net_0000");
        a.Posizione = 1;
        a.Titolo = "Pumps";
        a.Componente(3, 0)->Indirizzo = "INP.01";  // an empty cell holding a text
        CNetwork b = Rete(3, 1,
                          {Con(Cella(0, 0, StrTimer, "TIM.00"), "T_START", "DATA.05"),
                           Con(Cella(1, 0, StrFunzione, "XYZ"), "INP.01"),
                           Con(Cella(2, 0, StrContatore, "CNT.00"), "", "#3", "INP.01")},
                          "Net_0001");
        b.Posizione = 0;
        b.Commento = "pump net";
        p.Add(std::move(a));
        p.Add(std::move(b));
        r.istantanea = [this](bool prima) { istantanee.push_back(prima); };
        r.modifica = [this](const std::function<void()>& m) {
            m();
            ++modifiche;
            return true;
        };
    }
    void Cerca(const char* testo, int campo = 0) {
        r.opzioni.testo = testo;
        r.opzioni.campo = campo;
        r.TrovaPrimo();
    }
    Posto Ultimo() const { return v.mostrati.empty() ? Posto{} : v.mostrati.back(); }
    CComponente& Cella_(int rete, int x) { return *p.Networks[static_cast<size_t>(rete)].Componente(x, 0); }

    CProgetto p;
    VistaFinta v;
    RicercaLadder r{p, c, v};
    std::vector<bool> istantanee;
};

using SearchTest = RicercaTest;

TEST_F(SearchTest, MatchesWalkTheCollectionAndStepBackPastTheLast) {
    Cerca("inp.01");
    EXPECT_EQ(Ultimo(), Posto("Net_0000", 0, 0));
    r.TrovaSuccessivo();  // the counter's reset; not the coil's kept symbol, the unknown box or the empty cell
    EXPECT_EQ(Ultimo(), Posto("Net_0001", 2, 0));
    r.TrovaSuccessivo();
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{516});
    EXPECT_EQ(r.indice, 1);
    r.TrovaPrecedente();
    EXPECT_EQ(Ultimo(), Posto("Net_0000", 0, 0));
    const size_t visti = v.mostrati.size();
    r.TrovaPrecedente();  // on the first match: nothing, no message
    EXPECT_EQ(v.mostrati.size(), visti);
    EXPECT_EQ(RicercaLadder::UltimaRicerca(), "inp.01");

    r.opzioni.reteScelta = "Net_0001 - ";
    r.TrovaPrimo();
    EXPECT_EQ(Ultimo(), Posto("Net_0001", 2, 0));
    Cerca("DATA.05");  // a timer's preset
    EXPECT_EQ(Ultimo(), Posto("Net_0001", 0, 0));
    r.opzioni.reteScelta.clear();
    Cerca("LEVEL", 1);  // symbols of the address and of the operands
    EXPECT_EQ(Ultimo(), Posto("Net_0000", 0, 0));
    r.TrovaSuccessivo();
    EXPECT_EQ(Ultimo(), Posto("Net_0001", 2, 0));
}

TEST_F(SearchTest, WholeFieldCaseAndEmptyText) {
    r.opzioni.interaParola = true;
    Cerca("INP.1");
    r.opzioni.interaParola = false;
    Cerca("INP.1");
    EXPECT_EQ(Ultimo(), Posto("Net_0000", 1, 0));
    r.opzioni.maiuscole = true;
    Cerca("inp.01");
    Cerca("");
    r.TrovaSuccessivo();
    r.TrovaPrecedente();
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{516, 516, 559, 559, 559}));
    EXPECT_EQ(v.mostrati.size(), 1u);
}

TEST_F(SearchTest, NetworkHeadersInCollectionOrder) {
    r.opzioni.reti = true;
    Cerca("NET_000");
    EXPECT_EQ(Ultimo(), Posto("Net_0000", -1, -1));
    r.TrovaSuccessivo();
    EXPECT_EQ(Ultimo(), Posto("Net_0001", -1, -1));
    r.TrovaSuccessivo();
    EXPECT_EQ(r.indice, 2);  // headers keep the counter past the last match
    Cerca("pump", 2);
    EXPECT_EQ(Ultimo(), Posto("Net_0001", -1, -1));
    r.Sostituisci();
    r.opzioni.sostituzione = "X";
    r.Sostituisci();  // a header has no element to change
    EXPECT_TRUE(istantanee.empty());
}

TEST_F(SearchTest, ReplaceOneElement) {
    r.Sostituisci();  // the first press only shows the replacement box
    EXPECT_TRUE(r.modoSostituzione);
    r.opzioni.testo = "INP";
    r.Sostituisci();
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{760});
    r.opzioni.sostituzione = "out";
    r.TrovaPrimo();
    r.Sostituisci();
    EXPECT_EQ(Cella_(0, 0).Indirizzo, "OUT.01");
    EXPECT_EQ(Cella_(0, 0).Dato1, "");  // the new address's symbol
    EXPECT_EQ(Ultimo(), Posto("Net_0000", 1, 0));  // then the next match left
    EXPECT_EQ(istantanee, (std::vector<bool>{true, false}));
    EXPECT_EQ(modifiche, 1);

    r.opzioni.interaParola = true;
    r.opzioni.testo = "INP.10";
    r.opzioni.sostituzione = "out.05";
    r.TrovaPrimo();
    r.Sostituisci();
    EXPECT_EQ(Cella_(0, 1).Indirizzo, "OUT.05");
    EXPECT_EQ(r.CreaTestoSostituito("x", ""), "");
    r.opzioni.interaParola = false;
    r.opzioni.testo = "A";
    EXPECT_EQ(r.CreaTestoSostituito("b", "DATA"), "DBTA");  // only the first occurrence
}

TEST_F(SearchTest, ReplaceAllEndsWhenTheReplacementHoldsTheText) {
    r.opzioni.testo = "INP";
    messaggi.risposte = {platform::Risposta::No, platform::Risposta::Yes, platform::Risposta::Yes};
    r.SostituisciTutto();  // No
    r.SostituisciTutto();  // no replacement text
    EXPECT_EQ(Cella_(0, 0).Indirizzo, "INP.01");
    r.opzioni.sostituzione = "xinp";
    r.SostituisciTutto();
    EXPECT_EQ(Cella_(0, 0).Indirizzo, "XINP.01");
    EXPECT_EQ(Cella_(0, 1).Indirizzo, "XINP.10");
    EXPECT_EQ(Cella_(0, 2).Dato1, "INP.01");  // a coil's kept symbol field is not searched
    EXPECT_EQ(Cella_(1, 2).Dato3, "XINP.01");
    EXPECT_EQ(Cella_(1, 1).Dato1, "INP.01");  // the unknown box is never matched
    EXPECT_EQ(p.Networks[0].Componente(3, 0)->Indirizzo, "INP.01");
    EXPECT_EQ(istantanee, (std::vector<bool>{true, false}));
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{693, 693, 760, 693, 249}));
    EXPECT_EQ(messaggi.messaggi.back().testo, "Operazione eseguita con successo!");
}

// Two networks of one name, as a file may hold: a replacement changes the element found, in the
// network it was found in, never the cell at the same place in the first network of that name.
TEST_F(SearchTest, ReplaceActsInTheNetworkOfTheMatchWhateverItsName) {
    p.Networks[0].Nome = "Net_0001";
    Cella_(0, 2).Indirizzo = "CNT.01";  // at the counter's place in the other network
    r.modoSostituzione = true;
    r.opzioni.sostituzione = "CNX.00";
    Cerca("CNT.00");
    ASSERT_EQ(Ultimo(), Posto("Net_0001", 2, 0));
    r.Sostituisci();
    EXPECT_EQ(Cella_(1, 2).Indirizzo, "CNX.00");
    EXPECT_EQ(Cella_(0, 2).Indirizzo, "CNT.01");

    Cella_(1, 2).Indirizzo = "CNT.00";
    messaggi.risposte = {platform::Risposta::Yes};
    r.SostituisciTutto();
    EXPECT_EQ(Cella_(1, 2).Indirizzo, "CNX.00");
    EXPECT_EQ(Cella_(0, 2).Indirizzo, "CNT.01");
}

// A network chosen in the list whose name, read from a file, is not "Net_" and four digits: the
// search and the replacements stay inside it.
TEST_F(SearchTest, OneNetworkByANameOfAnyLength) {
    p.Networks[0].Nome = "Net_00010";
    const std::vector<std::string> voci = VociNetwork(p);
    r.opzioni.reteScelta = voci[1];
    ASSERT_EQ(r.opzioni.reteScelta, "Net_00010 - Pumps");
    r.opzioni.testo = "INP";
    r.opzioni.sostituzione = "OUT";
    messaggi.risposte = {platform::Risposta::Yes};
    r.SostituisciTutto();
    EXPECT_EQ(Cella_(0, 0).Indirizzo, "OUT.01");
    EXPECT_EQ(Cella_(0, 1).Indirizzo, "OUT.10");
    EXPECT_EQ(Cella_(1, 2).Dato3, "INP.01");  // Net_0001 was not chosen
    p.Networks[1].Nome = "Main";
    r.opzioni.reteScelta = "Main - ";
    Cerca("INP.01");
    EXPECT_EQ(Ultimo(), Posto("Main", 2, 0));
}

// The network chosen in the list is the one whose whole entry it is, when another network shares
// its name: the replacements stay in the network chosen.
TEST_F(SearchTest, OneNetworkChosenAmongTwoOfItsName) {
    p.Networks[1].Nome = "Net_0000";
    r.opzioni.reteScelta = VociNetwork(p)[0];
    ASSERT_EQ(r.opzioni.reteScelta, "Net_0000 - ");
    r.opzioni.testo = "INP";
    r.opzioni.sostituzione = "OUT";
    messaggi.risposte = {platform::Risposta::Yes};
    r.SostituisciTutto();
    EXPECT_EQ(Cella_(1, 2).Dato3, "OUT.01");
    EXPECT_EQ(Cella_(0, 0).Indirizzo, "INP.01");  // the other "Net_0000", "Pumps", was not chosen
}

TEST_F(SearchTest, GoToNetwork) {
    EXPECT_EQ(VociNetwork(p), (std::vector<std::string>{"Net_0001 - ", "Net_0000 - Pumps"}));
    EXPECT_EQ(TrovaNetwork(p, "net_0001", false), &p.Networks[1]);
    EXPECT_EQ(TrovaNetwork(p, "PUMPS", true), &p.Networks[0]);
    EXPECT_EQ(TrovaNetwork(p, "Net_000", false), nullptr);
    EXPECT_EQ(TrovaNetwork(p, " Net_0001", false), nullptr);
    EXPECT_EQ(TrovaNetwork(p, "", true), nullptr);
}

}  // namespace
}  // namespace parvela::ladder::test
