#include <gtest/gtest.h>

#include "BancoDialoghi.h"
#include "ladder/EditorSimboli.h"

namespace parvela::ladder::test {
namespace {

class EditorSimboliTest : public BancoDialoghi {
protected:
    void SetUp() override {
        BancoDialoghi::SetUp();
        e.salvaPrecedenti = [this] { ++copie; };
        e.propagaSimboli = [this] { ++propagazioni; };
        e.modifica = [this](const std::function<void()>& m) {
            m();
            ++modifiche;
            return true;
        };
        e.Attiva();
    }
    size_t Indice(const std::string& indirizzo) {
        for (size_t i = 0; i < tabella.size(); ++i)
            if (tabella[i].Indirizzo == indirizzo) return i;
        ADD_FAILURE() << indirizzo;
        return 0;
    }
    std::vector<std::string> Indirizzi(int area) {
        std::vector<std::string> v;
        for (size_t i : e.Voci(area)) v.push_back(tabella[i].Indirizzo);
        return v;
    }
    EditorSimboli e{tabella, {}};
};

using SymbolEditorTest = EditorSimboliTest;

TEST_F(SymbolEditorTest, AreasAndSearch) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Indirizzi(7), (V{"TIM.00", "TIM.01", "TIMER.00", "TIMER.01"}));
    EXPECT_EQ(Indirizzi(8), (V{"CNT.00", "CNT.01", "COUNTER.00", "COUNTER.01"}));
    EXPECT_EQ(e.Cerca(0, "5"), 5);
    EXPECT_EQ(e.Cerca(8, "01"), 1);
    EXPECT_EQ(e.Cerca(0, "99"), -1);
    EXPECT_EQ(e.Cerca(0, ""), -1);
    EditorSimboli altro(tabella, {.led = false, .canOpen = false, .interpretato = false});
    EXPECT_EQ(altro.Cerca(0, "5"), -1);  // DATA_05 on this terminal
    EXPECT_FALSE(altro.Visibile(4));
    EXPECT_FALSE(altro.Visibile(9));
    EXPECT_FALSE(altro.Visibile(11));
    EXPECT_TRUE(altro.Visibile(5));
}

TEST_F(SymbolEditorTest, SymbolRulesOnTheWorkingCopy) {
    const size_t dato = Indice("DATA.05");
    EXPECT_FALSE(e.ImpostaSimbolo(Indice("DATA.06"), "speed"));
    EXPECT_TRUE(e.ImpostaSimbolo(dato, "Speed"));  // its own symbol in another case
    EXPECT_EQ(e.simboli[dato], "Speed");
    EXPECT_TRUE(e.ImpostaSimbolo(Indice("DATA.06"), ""));
    EXPECT_TRUE(e.ImpostaSimbolo(Indice("DATA.07"), "ABCDEFGHIJKLMNO"));
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{577});
    EXPECT_EQ(tabella[dato].Simbolico, "SPEED");  // only Save writes the table

    e.Attiva();  // a new activation drops unsaved edits
    EXPECT_EQ(e.simboli[dato], "SPEED");
    EXPECT_EQ(copie, 2);

    // An accented symbol in other letter case is the same symbol: refused on another operand.
    messaggi.messaggi.clear();
    EXPECT_TRUE(e.ImpostaSimbolo(Indice("DATA.06"), "M\xDCHLE"));
    EXPECT_FALSE(e.ImpostaSimbolo(Indice("DATA.07"), "m\xFChle"));
    EXPECT_TRUE(e.ImpostaSimbolo(Indice("DATA.06"), "m\xFChle"));
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{577});

    // Judged and kept as stored and read back: cut to 12, without the blanks that end it.
    messaggi.messaggi.clear();
    const size_t nove = Indice("DATA.09");
    EXPECT_TRUE(e.ImpostaSimbolo(Indice("DATA.08"), "MOTOR_SPEED_A1"));
    EXPECT_FALSE(e.ImpostaSimbolo(nove, "MOTOR_SPEED_A2"));
    EXPECT_FALSE(e.ImpostaSimbolo(nove, "M\xDCHLE "));
    EXPECT_TRUE(e.ImpostaSimbolo(nove, "PUMP  "));
    EXPECT_EQ(e.simboli[nove], "PUMP");
    e.ImpostaCommento(nove, "main pump ");
    EXPECT_EQ(e.commenti[nove], "main pump");
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{577, 577}));
}

TEST_F(SymbolEditorTest, SaveThenClosePropagatesOnce) {
    e.Chiudi();
    EXPECT_EQ(propagazioni, 0);
    e.Attiva();
    ASSERT_TRUE(e.ImpostaSimbolo(Indice("DATA.07"), "ABCDEFGHIJKLMNO"));
    e.ImpostaCommento(Indice("FLAG.03"), "");
    e.Salva();
    EXPECT_EQ(tabella[Indice("DATA.07")].Simbolico, "ABCDEFGHIJKL");
    EXPECT_EQ(tabella[Indice("FLAG.03")].Commento, "");
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{249});
    EXPECT_EQ(modifiche, 1);
    const int copiePrima = copie;
    e.Attiva();  // coming back to the window after a save keeps the copy the save is compared with
    EXPECT_EQ(copie, copiePrima);
    e.Chiudi();
    EXPECT_EQ(propagazioni, 1);
}

// The copy of the old symbols is shared: an element dialog opened after this window's save takes
// its own over it. The propagation at closing still compares with the symbols before the save.
TEST_F(SymbolEditorTest, PropagationComparesWithTheSymbolsBeforeTheSave) {
    std::vector<std::string> condivisa, comparata;
    auto copia = [&] {
        condivisa.clear();
        for (const RecordSimbolo& r : tabella) condivisa.push_back(r.Simbolico);
    };
    EditorSimboli f(tabella, {});
    f.salvaPrecedenti = copia;
    f.propagaSimboli = [&] { comparata = condivisa; };
    f.ripristinaPrecedenti = [&](const std::vector<std::string>& v) { condivisa = v; };
    f.modifica = e.modifica;
    f.Attiva();
    const std::vector<std::string> prima = condivisa;
    const size_t d5 = Indice("DATA.05"), d6 = Indice("DATA.06");
    ASSERT_TRUE(f.ImpostaSimbolo(d5, ""));
    ASSERT_TRUE(f.ImpostaSimbolo(d6, "SPEED"));  // the symbol moves to DATA.06
    f.Salva();
    copia();  // a contact dialog opened in the ladder window
    f.Attiva();  // back to this window
    f.Chiudi();
    EXPECT_EQ(comparata, prima);
    EXPECT_EQ(comparata[d5], "SPEED");
}

// The window is modeless: an element dialog writes a symbol, or the table is rebuilt, while it is
// open. A save writes the user's edits and keeps what the table gained meanwhile.
TEST_F(SymbolEditorTest, SaveKeepsWhatTheTableGainedWhileOpen) {
    const size_t d6 = Indice("DATA.06"), d7 = Indice("DATA.07");
    ASSERT_TRUE(e.ImpostaSimbolo(d7, "LEVEL"));
    e.ImpostaCommento(Indice("FLAG.03"), "pump on");
    tabella[d6].Simbolico = "RATE";  // the write-symbol button of a dialog
    tabella[d7].Simbolico = "OTHER";  // the same entry: the user's unsaved edit wins
    tabella[Indice("FLAG.03")].Simbolico = "PUMP";
    EXPECT_TRUE(e.Aggiorna());
    EXPECT_EQ(e.simboli[d6], "RATE");
    EXPECT_EQ(e.simboli[d7], "LEVEL");
    EXPECT_FALSE(e.ImpostaSimbolo(Indice("DATA.08"), "rate"));  // now borne by DATA.06
    EXPECT_FALSE(e.Aggiorna());
    tabella[Indice("DATA.09")].Commento = "set by a dialog";
    ASSERT_TRUE(e.ImpostaSimbolo(Indice("DATA.10"), "FLOW"));
    tabella[Indice("DATA.11")].Simbolico = "flow";  // a dialog checks the table, not this copy
    e.Salva();  // without the window being made active again first
    EXPECT_EQ(tabella[d6].Simbolico, "RATE");
    EXPECT_EQ(tabella[d7].Simbolico, "LEVEL");
    EXPECT_EQ(tabella[Indice("DATA.09")].Commento, "set by a dialog");
    EXPECT_EQ(tabella[Indice("FLAG.03")], (RecordSimbolo{"FLAG.03", "PUMP", "pump on"}));
    EXPECT_EQ(tabella[Indice("DATA.05")].Simbolico, "SPEED");
    EXPECT_EQ(tabella[Indice("DATA.10")].Simbolico, "");  // the unsaved edit gives way: no symbol twice
    EXPECT_EQ(tabella[Indice("DATA.11")].Simbolico, "flow");

    // The table rebuilt for a model with more data words: the unsaved edit stays on its address.
    ASSERT_TRUE(e.ImpostaSimbolo(Indice("FLAG.03"), "VALVE"));
    const std::vector<RecordSimbolo> prima = tabella;
    const size_t flagPrima = Indice("FLAG.03");
    ModelloSimboli altro = modello;
    altro.dimensioni.NumData = 25;
    RicostruisciTabella(tabella, altro, false, basi);
    ASSERT_NE(Indice("FLAG.03"), flagPrima);
    EXPECT_TRUE(e.Aggiorna());
    ASSERT_EQ(e.simboli.size(), tabella.size());
    e.Salva();
    const RecordSimbolo valvola{"FLAG.03", "VALVE", "pump on"};
    for (const RecordSimbolo& r : prima)
        EXPECT_EQ(tabella[Indice(r.Indirizzo)], r.Indirizzo == "FLAG.03" ? valvola : r) << r.Indirizzo << " " << tabella[Indice(r.Indirizzo)].Simbolico;
}

}  // namespace
}  // namespace parvela::ladder::test
