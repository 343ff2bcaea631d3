#include <gtest/gtest.h>

#include <algorithm>

#include "BancoDialoghi.h"
#include "ReteDiProva.h"
#include "common/OffsetLingua.h"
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
        // Room for the operands the replacements give (INP.10, OUT.10): others are refused.
        modello.dimensioni.NumIngressi = 16;
        modello.dimensioni.NumUscite = 16;
        RicostruisciTabella(tabella, modello, false, basi);
        c.modello = modello;
        Voce("INP.01").Simbolico = "LEVEL";
        Costruisci();
        r.istantanea = [this](bool prima) { istantanee.push_back(prima); };
        r.modifica = [this](const std::function<void()>& m) {
            m();
            ++modifiche;
            return true;
        };
    }
    // The program of the tests, anew.
    void Costruisci() {
        p = CProgetto{};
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

// The symbol a replaced address brings is the table's own: the search text standing in it is not
// replaced as well, by Replace or by Replace all.
TEST_F(SearchTest, ReplacedAddressKeepsTheSymbolOfItsNewAddress) {
    Voce("OUT.01").Simbolico = "INP_COPY";
    for (const bool tutto : {false, true}) {
        SCOPED_TRACE(tutto ? "replace all" : "replace");
        Costruisci();
        r.modoSostituzione = true;
        r.opzioni.sostituzione = "OUT";
        if (tutto) {
            r.opzioni.testo = "INP";
            messaggi.risposte = {platform::Risposta::Yes};
            r.SostituisciTutto();
        } else {
            Cerca("INP");
            r.Sostituisci();
        }
        EXPECT_EQ(Cella_(0, 0).Indirizzo, "OUT.01");
        EXPECT_EQ(Cella_(0, 0).Dato1, "INP_COPY");
    }
}

TEST_F(SearchTest, ReplaceAllEndsWhenTheReplacementHoldsTheText) {
    r.opzioni.testo = "P.0";
    messaggi.risposte = {platform::Risposta::No, platform::Risposta::Yes, platform::Risposta::Yes,
                         platform::Risposta::Yes};
    r.SostituisciTutto();  // No
    r.SostituisciTutto();  // no replacement text
    EXPECT_EQ(Cella_(0, 0).Indirizzo, "INP.01");
    // Found through their symbol, the elements go on matching (only the contact's kept symbol
    // holds the text): each is taken once.
    r.opzioni.campo = 1;
    r.opzioni.testo = "level";
    r.opzioni.sostituzione = "x";
    r.SostituisciTutto();
    EXPECT_EQ(Cella_(0, 0).Indirizzo, "INP.01");
    EXPECT_EQ(Cella_(0, 0).Dato1, "X");
    // A replacement holding the search text, each match taken once; another terminal's operand
    // would be refused, so the text is given in another letter case.
    r.opzioni.campo = 0;
    r.opzioni.testo = "P.0";
    r.opzioni.sostituzione = "p.1";
    r.SostituisciTutto();
    EXPECT_EQ(Cella_(0, 0).Indirizzo, "INP.11");
    EXPECT_EQ(Cella_(0, 1).Indirizzo, "INP.10");
    EXPECT_EQ(Cella_(0, 2).Dato1, "INP.01");  // a coil's kept symbol field is not searched
    EXPECT_EQ(Cella_(1, 2).Dato3, "INP.11");
    EXPECT_EQ(Cella_(1, 1).Dato1, "INP.01");  // the unknown box is never matched
    EXPECT_EQ(p.Networks[0].Componente(3, 0)->Indirizzo, "INP.01");
    EXPECT_EQ(istantanee, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{693, 693, 760, 693, 249, 693, 249}));
    EXPECT_EQ(messaggi.messaggi.back().testo, "Operazione eseguita con successo!");
    // Replace all ends on a search that found nothing: the Replace pressed next shows a match before it
    // changes one, where it replaced again in the element shown last.
    r.opzioni.testo = "#";
    r.opzioni.sostituzione = "#1";
    messaggi.risposte = {platform::Risposta::Yes};
    r.SostituisciTutto();
    ASSERT_EQ(Cella_(1, 2).Dato2, "#13");
    EXPECT_FALSE(r.trovato);
    r.modoSostituzione = true;
    v.mostrati.clear();
    r.Sostituisci();
    EXPECT_EQ(Cella_(1, 2).Dato2, "#13");
    EXPECT_EQ(Ultimo(), (Posto{"Net_0001", 2, 0}));
    EXPECT_TRUE(r.trovato);
}

// A replacement that gives an operand the terminal does not have is refused as the element dialogs
// refuse it: Replace leaves the element, Replace all leaves the whole program, with message 526; a
// constant or a symbol where a preset or box operand stands is no operand and is stored.
TEST_F(SearchTest, ReplaceRefusesAnOperandTheTerminalLacks) {
    struct Caso {
        const char* nome;
        const char* testo;
        const char* sostituzione;
        bool tutto, interaParola;
        int rete, x;
        std::string campo;  // the field looked at afterwards, and its text
        bool rifiutato;
        // The element the refusal names (network, column) and the operand it would have got: in a
        // replace-all the first match refused in search order.
        const char* reteRifiutata = "";
        int xRifiutato = 0;
        const char* operandoRifiutato = "";
    };
    const Caso casi[] = {
        {"a contact's address past the inputs", "INP.01", "INP.99", false, true, 0, 0, "INP.01", true, "Net_0000", 0, "INP.99"},
        {"an area the terminal lacks", "INP.01", "RTF.01", false, true, 0, 0, "INP.01", true, "Net_0000", 0, "RTF.01"},
        {"an address that is no operand", "INP.01", "PUMP", false, true, 0, 0, "INP.01", true, "Net_0000", 0, "PUMP"},
        {"a counter's reset, all of them", "INP.0", "INP.9", true, false, 1, 2, "INP.01", true, "Net_0000", 0, "INP.91"},
        {"a timer's preset made a constant", "DATA.05", "#5", false, true, 1, 0, "#5", false},
        {"a timer's preset past the data words", "DATA.05", "DATA.25", true, true, 1, 0, "DATA.05", true, "Net_0001", 0,
         "DATA.25"},
        // The terminal has the operand, but a timer numbered by a counter would translate as one.
        {"a timer's number made a counter's", "TIM.00", "CNT.00", false, true, 1, 0, "TIM.00", true, "Net_0001", 0, "CNT.00"},
        {"a counter's number made a data word", "CNT.00", "DATA.00", true, true, 1, 2, "CNT.00", true, "Net_0001", 2,
         "DATA.00"},
        {"a timer's number made another timer's", "TIM.00", "TIM.01", false, true, 1, 0, "TIM.01", false},
    };
    ASSERT_NE(comune::TestoLingua(kMsgDoveSostituito).find("%1"), std::string_view::npos);
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Costruisci();
        istantanee.clear();
        r.modoSostituzione = true;
        r.opzioni.interaParola = k.interaParola;
        r.opzioni.sostituzione = k.sostituzione;
        messaggi.messaggi.clear();
        if (k.tutto) {
            r.opzioni.testo = k.testo;
            messaggi.risposte = {platform::Risposta::Yes};
            r.SostituisciTutto();
        } else {
            Cerca(k.testo);
            r.Sostituisci();
        }
        const CComponente& e = Cella_(k.rete, k.x);
        const bool numero = std::string(k.testo).rfind("TIM", 0) == 0 || std::string(k.testo).rfind("CNT", 0) == 0;
        EXPECT_EQ(e.Strumento == StrContattoAperto || numero ? e.Indirizzo : k.rete == 1 && k.x == 2 ? e.Dato3 : e.Dato2,
                  k.campo);
        EXPECT_EQ(istantanee.empty(), k.rifiutato);
        const std::vector<int> numeri = messaggi.Numeri();
        EXPECT_EQ(std::count(numeri.begin(), numeri.end(), 526), k.rifiutato ? 1 : 0);
        if (k.rifiutato) {
            const std::string dove = comune::TestoLinguaCon(kMsgDoveSostituito, k.reteRifiutata, "0",
                                                            std::to_string(k.xRifiutato)) + k.operandoRifiutato;
            EXPECT_NE(messaggi.messaggi.back().testo.find(dove), std::string::npos) << messaggi.messaggi.back().testo;
        }
        if (k.rifiutato && k.tutto) {
            EXPECT_EQ(numeri.back(), 526);
            EXPECT_NE(messaggi.messaggi.back().testo.find(comune::TestoLingua(kMsgNienteSostituito)), std::string::npos);
            EXPECT_EQ(Cella_(0, 0).Indirizzo, "INP.01");  // no other match was replaced either
        }
    }
}

// A timer's or counter's preset and a counter's reset take by Replace what their dialog takes: a
// preset is an operand, a symbol or one "#" constant of the word's range, a reset an operand or a
// symbol. Anything else is refused with the dialog's message, naming the element and the text.
TEST_F(SearchTest, PresetAndResetTakeWhatTheirDialogTakes) {
    const struct {
        const char* nome;
        const char* testo;
        const char* sostituzione;
        int x;
        int messaggio;  // 0: replaced
    } casi[] = {
        {"a bare number as a timer's preset", "DATA.05", "100", 0, 694},
        {"a constant past the word", "DATA.05", "#70000", 0, 694},
        {"a second #", "DATA.05", "#5#", 0, 694},
        {"the largest constant", "#3", "#65535", 2, 0},
        {"one past it", "#3", "#65536", 2, 694},
        {"a constant as a reset", "INP.01", "#1", 2, 766},
        {"a symbol as a reset", "INP.01", "LEVEL", 2, 0},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        Costruisci();
        istantanee.clear();
        messaggi.messaggi.clear();
        r.modoSostituzione = true;
        r.opzioni.interaParola = true;
        r.opzioni.maiuscole = true;
        r.opzioni.reteScelta = "Net_0001 - ";
        r.opzioni.sostituzione = k.sostituzione;
        Cerca(k.testo);
        ASSERT_EQ(Ultimo(), (Posto{"Net_0001", k.x, 0}));
        r.Sostituisci();
        const CComponente& e = Cella_(1, k.x);
        const std::string& campo = std::string(k.testo) == "INP.01" ? e.Dato3 : e.Dato2;
        EXPECT_EQ(campo, k.messaggio ? k.testo : k.sostituzione);
        EXPECT_EQ(istantanee.empty(), k.messaggio != 0);
        const std::vector<int> numeri = messaggi.Numeri();
        if (!k.messaggio) continue;
        ASSERT_EQ(std::count(numeri.begin(), numeri.end(), k.messaggio), 1);
        const std::string dove = comune::TestoLinguaCon(kMsgDoveSostituito, "Net_0001", "0", std::to_string(k.x)) +
                                 k.sostituzione;
        EXPECT_NE(messaggi.messaggi.front().testo.find(dove), std::string::npos) << messaggi.messaggi.front().testo;
    }
}

// A box's name is replaced only by another instruction's: a name the table lacks is refused
// (message 9625, Replace all leaving the whole program); a known one brings its picture and wires,
// a test passing its result on to the right.
TEST_F(SearchTest, ABoxNameIsReplacedOnlyByAnInstructionsName) {
    const auto Box = [this]() -> CComponente& { return Cella_(1, 1); };
    const struct {
        const char* nome;
        const char* da;
        const char* a;
        bool tutto;
        bool rifiutato;
        int32_t bitmap;
    } casi[] = {
        {"a name no instruction bears", "ADD", "ADDX", false, true, 42},
        {"the same, by Replace all", "ADD", "ADDX", true, true, 42},
        {"one table name for another", "ADD", "MOV", false, false, 42},
        {"a test, which passes its result on", "ADD", "CMP", true, false, 61},
        {"a test made an action again", "CMP", "ADD", false, false, 42},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        Costruisci();
        Box().Indirizzo = k.da;
        Box().BitMap = std::string(k.da) == "CMP" ? 61 : 42;
        ImpostaContatti(Box().BitMap, Box());
        istantanee.clear();
        messaggi.messaggi.clear();
        r.modoSostituzione = true;
        r.opzioni.interaParola = true;
        r.opzioni.sostituzione = k.a;
        if (k.tutto) {
            r.opzioni.testo = k.da;
            messaggi.risposte = {platform::Risposta::Yes};
            r.SostituisciTutto();
        } else {
            Cerca(k.da);
            r.Sostituisci();
        }
        EXPECT_EQ(Box().Indirizzo, k.rifiutato ? k.da : k.a);
        EXPECT_EQ(Box().BitMap, k.bitmap);
        EXPECT_EQ(bool(Box().Contact_Right), k.bitmap == 61);
        EXPECT_TRUE(Box().Contact_Left);
        EXPECT_EQ(istantanee.empty(), k.rifiutato);
        const std::vector<int> numeri = messaggi.Numeri();
        ASSERT_EQ(std::count(numeri.begin(), numeri.end(), kMsgIstruzioneIgnota), k.rifiutato ? 1 : 0);
        if (k.rifiutato) {
            const std::string& testo = messaggi.messaggi.back().testo;
            EXPECT_NE(testo.find("ADDX\r\n" + comune::TestoLinguaCon(kMsgDoveSostituito, "Net_0001", "0", "1")),
                      std::string::npos) << testo;
            EXPECT_EQ(testo.find(comune::TestoLingua(kMsgNienteSostituito)) != std::string::npos, k.tutto);
        }
    }
}

// A box given an instruction of fewer operands keeps only that instruction's operands: the fields
// past them are emptied, so a later replacement back does not bring stale operands up again.
TEST_F(SearchTest, ABoxGivenFewerOperandsKeepsOnlyItsOwn) {
    for (const bool tutto : {false, true}) {
        SCOPED_TRACE(tutto ? "replace all" : "replace");
        Costruisci();
        CComponente& box = Cella_(1, 1);
        box.Indirizzo = "MOV";
        box.Dato1 = "DATA.01";
        box.Dato2 = "DATA.02";
        r.modoSostituzione = true;
        r.opzioni.interaParola = true;
        const auto Sostituisci = [&](const char* da, const char* a) {
            istantanee.clear();
            r.opzioni.sostituzione = a;
            if (tutto) {
                r.opzioni.testo = da;
                messaggi.risposte = {platform::Risposta::Yes};
                r.SostituisciTutto();
            } else {
                Cerca(da);
                r.Sostituisci();
            }
        };
        Sostituisci("MOV", "INC");
        EXPECT_EQ(box.Indirizzo, "INC");
        EXPECT_EQ(box.Dato1, "DATA.01");
        EXPECT_EQ(box.Dato2, "");
        EXPECT_EQ(istantanee, (std::vector<bool>{true, false}));  // one edit, which undo takes back
        Sostituisci("INC", "NOT");
        EXPECT_EQ(box.Dato1, "");
        Sostituisci("NOT", "MOV");
        EXPECT_EQ(box.Indirizzo, "MOV");
        EXPECT_EQ(box.Dato1, "");
        EXPECT_EQ(box.Dato2, "");
    }
}

// Two networks of one name, as a file may hold: a replacement changes the element found, in the
// network it was found in, never the cell at the same place in the first network of that name.
TEST_F(SearchTest, ReplaceActsInTheNetworkOfTheMatchWhateverItsName) {
    p.Networks[0].Nome = "Net_0001";
    Cella_(0, 2).Indirizzo = "CNT.00";  // at the counter's place in the other network, matched when it is
    Cella_(0, 2).BitMap = 1;            // shown as empty
    r.modoSostituzione = true;
    r.opzioni.sostituzione = "CNT.01";
    Cerca("CNT.00");
    ASSERT_EQ(Ultimo(), Posto("Net_0001", 2, 0));
    r.Sostituisci();
    EXPECT_EQ(Cella_(1, 2).Indirizzo, "CNT.01");
    EXPECT_EQ(Cella_(0, 2).Indirizzo, "CNT.00");

    Cella_(1, 2).Indirizzo = "CNT.00";
    messaggi.risposte = {platform::Risposta::Yes};
    r.SostituisciTutto();
    EXPECT_EQ(Cella_(1, 2).Indirizzo, "CNT.01");
    EXPECT_EQ(Cella_(0, 2).Indirizzo, "CNT.00");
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
    p.Networks[1].Titolo = "Citt\xE0";  // the texts are single-byte: an accented letter in either case
    EXPECT_EQ(TrovaNetwork(p, "CITT\xC0", true), &p.Networks[1]);
}

// Without match case an accented letter is found in either case, as the plain letters are.
TEST_F(SearchTest, AccentedLettersIgnoreCaseToo) {
    p.Networks[0].Titolo = "Pompa citt\xE0";
    Cella_(0, 1).Commento = "Motore \xC8";
    r.opzioni.reti = true;
    Cerca("CITT\xC0", 1);
    EXPECT_EQ(Ultimo(), Posto("Net_0000", -1, -1));
    r.opzioni.reti = false;
    Cerca("motore \xE8", 2);
    EXPECT_EQ(Ultimo(), Posto("Net_0000", 1, 0));
    r.opzioni.maiuscole = true;
    Cerca("motore \xE8", 2);
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{516});
}

}  // namespace
}  // namespace parvela::ladder::test
