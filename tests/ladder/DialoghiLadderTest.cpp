#include <gtest/gtest.h>

#include "BancoDialoghi.h"
#include "ladder/ModelloContatto.h"
#include "ladder/ModelloFunzione.h"
#include "ladder/ModelloTimCnt.h"
#include "ladder/ModificaCelle.h"
#include "common/Testo.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "ladder/StatoLadder.h"

namespace parvela::ladder::test {
namespace {

using V = std::vector<std::string>;
using platform::Risposta::No;
using platform::Risposta::Yes;

TEST(OperandRow, ChooserLinesSplitAtTheFirstSeparator) {
    const struct {
        const char* voce;
        const char* operando;
        const char* simbolo;
    } casi[] = {{"DATA.05 - SPEED", "DATA.05", "SPEED"},
                {"#TAB-1", "#TAB-1", ""},
                {"FLAG.01 - A - B", "FLAG.01", "A - B"},
                {"12", "12", ""}};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.voce);
        EXPECT_EQ(DividiVoce(k.voce), std::make_pair(std::string(k.operando), std::string(k.simbolo)));
    }
}

TEST(OperandRow, HexMarkConstantsAndSymbolRule) {
    const struct {
        const char* testo;
        bool hex, marca;
    } marche[] = {{"#1F", true, true}, {"#f", true, true},    {"1f", true, true},      {"ABCD", true, true},
                  {"#", true, false},  {"1", true, false},    {"#12345", true, false}, {"DATA.05", true, false},
                  {"#1F", false, false}};
    for (const auto& k : marche) {
        SCOPED_TRACE(k.testo);
        EXPECT_EQ(MarcaHex(k.testo, k.hex), k.marca);
    }
    const struct {
        const char* testo;
        bool hex, valida;
    } costanti[] = {{"#0", false, true},     {"#65535", false, true}, {"#65536", false, false}, {"#abc", false, false},
                    {"#-5", false, false},   {"#", false, false},     {"#FFFF", true, true},    {"#1FFFF", true, false},
                    {"#1G", true, false},    {"100", false, false}};
    for (const auto& k : costanti) {
        SCOPED_TRACE(k.testo);
        EXPECT_EQ(CostanteValida(k.testo, k.hex), k.valida);
    }
    const std::vector<RecordSimbolo> t{{"DATA.00", "", ""}, {"DATA.01", "Speed", ""}, {"DATA.02", "speed", ""}};
    EXPECT_TRUE(CheckSimboli("", "DATA.00", t));
    EXPECT_TRUE(CheckSimboli("NEW", "DATA.00", t));
    EXPECT_TRUE(CheckSimboli("SPEED", "data.01", t));
    EXPECT_FALSE(CheckSimboli("SPEED", "DATA.00", t));
    EXPECT_FALSE(CheckSimboli("speed", "DATA.02", t));  // the first entry bearing it decides
}

using DialogBench = BancoDialoghi;

// Every function code selects the list entry that shows that code, in both mnemonic sets, except
// the two codes that the interpreted set does not have (10 and 33 fall on their neighbours).
TEST_F(DialogBench, FunctionCodesSelectTheirOwnEntries) {
    for (bool interp : {true, false}) {
        Interpretato(interp);
        for (int k = 0; k <= 94; ++k) {
            SCOPED_TRACE(std::to_string(k) + (interp ? " interpreted" : ""));
            const auto sel = ModelloFunzione::SelezioneDaCodice(k, interp);
            if (!interp && k >= 81) {
                EXPECT_FALSE(sel);
                continue;
            }
            ASSERT_TRUE(sel);
            const auto indici = ModelloFunzione::IndiciCategoria(sel->first, interp);
            ASSERT_LT(sel->second, static_cast<int>(indici.size()));
            const int atteso = interp && k == 10 ? 0 : interp && k == 33 ? 32 : k;
            EXPECT_EQ(indici[static_cast<size_t>(sel->second)], atteso);
        }
    }
}

TEST_F(DialogBench, FunctionBoxOpensOnItsInstructionAndWritesItBack) {
    CComponente comp;
    comp.Strumento = StrFunzione;
    comp.Indirizzo = "MOVIND";
    comp.Dato1 = "DATA.05";
    comp.Dato2 = "#1F";
    comp.Dato3 = "data.01";
    comp.Dato4 = "DATA.02";
    comp.Stato = 1;
    comp.Refresh = true;
    comp.Commentato = true;
    comp.Commento = "index move";
    ModelloFunzione m(c);
    m.Carica(comp, "MOVIND");
    EXPECT_EQ(copie, 1);
    EXPECT_EQ(m.categoria, 4);
    EXPECT_EQ(m.voci[static_cast<size_t>(m.voce)], "MOVIND [64]");
    EXPECT_EQ(m.mnemonico, "MOVIND");
    EXPECT_EQ(m.codice, "64");
    for (const RigaOperando& r : m.righe) EXPECT_TRUE(r.visibile);
    EXPECT_EQ(m.righe[0].simbolo, "SPEED");
    EXPECT_TRUE(m.hex);
    EXPECT_TRUE(m.righe[1].hex);
    EXPECT_FALSE(m.righe[0].hex);
    EXPECT_TRUE(m.refresh);
    EXPECT_TRUE(m.commentato);

    CComponente scritto = comp;
    ASSERT_TRUE(m.Ok(scritto));
    CComponente atteso = comp;
    atteso.Dato3 = "DATA.01";
    EXPECT_EQ(scritto, atteso);
    EXPECT_EQ(propagazioni, 0);
}

TEST_F(DialogBench, FunctionCodeBoxAndBaseRule) {
    CComponente comp;
    comp.Stato = 1;
    ModelloFunzione m(c);
    m.Carica(comp, "");
    EXPECT_EQ(m.categoria, -1);
    m.CambiaCodice("6");
    EXPECT_EQ(m.istruzione, -1);
    m.CambiaCodice("64");
    EXPECT_EQ(m.istruzione, 64);
    m.CambiaDato(2, "DATA.01");
    m.CambiaDato(3, "DATA.02");
    m.CambiaCodice("11");  // ADD: two operands
    EXPECT_EQ(m.mnemonico, "ADD");
    EXPECT_FALSE(m.righe[2].visibile);
    EXPECT_EQ(m.righe[2].dato, "DATA.01");  // the hidden row keeps its text...
    m.CambiaDato(0, "DATA.00");
    m.CambiaDato(1, "#5");
    CComponente scritto;
    ASSERT_TRUE(m.Ok(scritto));
    EXPECT_EQ(scritto.Dato3, "");  // ...but OK stores nothing for it
    EXPECT_EQ(scritto.Stato, 1);

    m.CambiaCodice("05");
    EXPECT_EQ(m.istruzione, 5);
    EXPECT_EQ(m.codice, "5");
    m.CambiaCodice("31");  // bit manipulation: DEC only
    EXPECT_FALSE(m.hexAbilitato);
    m.ScegliBase(true);
    EXPECT_FALSE(m.hex);
    m.CambiaDato(0, "#3");
    m.CambiaDato(1, "DATA.00");
    ASSERT_TRUE(m.Ok(scritto));
    EXPECT_EQ(scritto.Stato, 0);

    m.CambiaCodice("10");  // interpreted: code 10 is entry 0
    EXPECT_EQ(m.istruzione, 0);
    Interpretato(false);
    m.CambiaCodice("85");
    EXPECT_EQ(m.istruzione, 0);
    EXPECT_EQ(m.categoria, 0);
}

TEST_F(DialogBench, FunctionBoxOkRefusals) {
    CComponente comp;
    comp.Indirizzo = "NOSUCH";
    const CComponente prima = comp;
    ModelloFunzione m(c);
    m.Carica(comp, "");
    EXPECT_FALSE(m.Ok(comp));
    m.ClickCategoria(1);  // first entry: ADD
    m.CambiaDato(0, "DATA.00");
    m.CambiaSimbolo(1, "NOBODY");  // no operand bears it: the operand box empties
    EXPECT_EQ(m.righe[1].dato, "");
    EXPECT_FALSE(m.Ok(comp));
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{759, 760}));
    EXPECT_EQ(messaggi.messaggi[0].titolo, "Ladder");
    EXPECT_EQ(comp, prima);

    // An operand of the terminal's form past its areas is refused; constants and names pass.
    messaggi.messaggi.clear();
    for (const char* oltre : {"DATA.20", "data.99", "INP.04", "DATA.4294967296"}) {
        SCOPED_TRACE(oltre);
        m.CambiaDato(1, oltre);
        EXPECT_FALSE(m.Ok(comp));
        EXPECT_EQ(comp, prima);
    }
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>(4, 526)));
    for (const char* buono : {"DATA.19", "#65535", "SPEED", "TOTAL"}) {
        SCOPED_TRACE(buono);
        m.CambiaDato(1, buono);
        EXPECT_TRUE(m.Ok(comp));
    }
}

TEST_F(DialogBench, WriteSymbolRules) {
    CComponente comp;
    comp.Indirizzo = "ADD";
    comp.Dato1 = "#5";
    comp.Dato2 = "DATA.01";
    ModelloFunzione m(c);
    m.Carica(comp, "ADD");
    m.ScriviSimbolo(0);  // a constant is no operand
    EXPECT_TRUE(ui.richieste.empty());
    // Cut to 12, then without the blank that would end it, as the project file gives it back.
    ui.testi = {std::string("VERYLONGSYM BOL1"), std::string("speed"), std::nullopt};
    m.ScriviSimbolo(1);
    EXPECT_EQ(Voce("DATA.01").Simbolico, "VERYLONGSYM");
    EXPECT_EQ(m.righe[1].simbolo, "VERYLONGSYM");
    EXPECT_EQ(ui.predefiniti.front(), "");
    m.ScriviSimbolo(1);  // SPEED belongs to DATA.05
    m.ScriviSimbolo(1);  // cancelled
    EXPECT_EQ(Voce("DATA.01").Simbolico, "VERYLONGSYM");
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{526, 577}));
    EXPECT_EQ(modifiche, 1);
    const CComponente prima = comp;
    m.Annulla();
    EXPECT_EQ(propagazioni, 1);
    EXPECT_EQ(comp, prima);
}

// The context a window gives its dialogs is its document's: a symbol written there goes into that
// document's table as an edit of it, and the open project's table is not touched.
TEST_F(DialogBench, TheDialogsContextIsTheDocumentsLadder) {
    struct Ripristino {
        ~Ripristino() { ResetLadder(); }
    } ripristino;
    Ladder().TabellaSimboli = tabella;
    progetto::ModelloProgetto modello;
    catalogo::StatoTerminale terminale = progetto::DocumentoAperto().Terminale();
    progetto::DocumentoProgetto altro(modello, terminale);
    LadderDi(altro).TabellaSimboli = tabella;
    LadderDi(altro).Basi = basi;
    ContestoDialoghi d = ContestoDialoghi::Di(altro, ui);
    EXPECT_EQ(d.tabella, &LadderDi(altro).TabellaSimboli);
    bool modificati = false;
    ui.testi = {std::string("DOOR")};
    ASSERT_TRUE(ScriviSimboloOperando(d, "DATA.01", modificati));
    EXPECT_TRUE(modificati);
    PropagaSeModificati(d, modificati);
    bool scritto = false;
    for (const RecordSimbolo& r : LadderDi(altro).TabellaSimboli) scritto = scritto || (r.Indirizzo == "DATA.01" && r.Simbolico == "DOOR");
    EXPECT_TRUE(scritto);
    EXPECT_TRUE(altro.Modificato());
    EXPECT_EQ(Ladder().TabellaSimboli, tabella);
}

TEST_F(DialogBench, BrowseFollowsTheInstruction) {
    CComponente comp;
    ModelloFunzione m(c);
    m.Carica(comp, "");
    m.CambiaCodice("01");  // JMP: a label is asked for, no chooser
    m.CambiaDato(0, "OLD");
    m.Sfoglia(0);
    EXPECT_EQ(ui.richieste, (std::vector<int>{528}));
    EXPECT_EQ(m.righe[0].dato, "");
    EXPECT_TRUE(ui.liste.empty());
    m.Sfoglia(1);  // hidden row
    EXPECT_EQ(ui.richieste.size(), 1u);

    m.CambiaCodice("82");  // MOVT: the value tables
    m.CambiaDato(0, "#RAMP");
    m.Sfoglia(0);  // OK with nothing selected keeps the row
    EXPECT_EQ(ui.liste.back(), (V{"#RAMP", "#CURVE"}));
    EXPECT_EQ(m.righe[0].dato, "#RAMP");
    ui.scelte = {{false, "DATA.05", "SPEED"}, {true, "", ""}};
    m.Sfoglia(1);
    EXPECT_EQ(ui.liste.back().front(), "DATA.00");
    EXPECT_EQ(m.righe[1].dato, "DATA.05");
    EXPECT_EQ(m.righe[1].simbolo, "SPEED");
    m.Sfoglia(1);  // cancelled
    EXPECT_EQ(m.righe[1].dato, "DATA.05");

    Interpretato(false);
    m.CambiaCodice("79");  // CALL_CMP: row 1 takes a constant, row 2 a name
    ASSERT_EQ(m.mnemonico, "CALL_CMP");
    m.Sfoglia(1);
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{763}));
    ui.testi = {std::string("FACE")};
    m.Sfoglia(2);
    EXPECT_EQ(m.righe[2].dato, "FACE");

    // Counts and record sizes, which the compiler takes only as numbers: no data word is offered,
    // while the rows before them still list theirs.
    const struct {
        const char* codice;
        const char* mnemonico;
        int riga;
    } numeri[] = {{"57", "MOVB", 2}, {"58", "FILLB", 2}, {"64", "MOVIND", 3}, {"65", "INDMOV", 3}};
    for (const auto& k : numeri) {
        SCOPED_TRACE(k.mnemonico);
        messaggi.messaggi.clear();
        ui.liste.clear();
        m.CambiaCodice(k.codice);
        ASSERT_EQ(m.mnemonico, k.mnemonico);
        m.CambiaDato(k.riga, "4");
        m.Sfoglia(k.riga);
        EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{763}));
        EXPECT_TRUE(ui.liste.empty());
        EXPECT_EQ(m.righe[static_cast<size_t>(k.riga)].dato, "4");
        ui.scelte = {{true, "", ""}};
        m.Sfoglia(k.riga - 1);
        ASSERT_EQ(ui.liste.size(), 1u);
        EXPECT_EQ(ui.liste.back().front(), "DATA.00");
    }
}

TEST_F(DialogBench, ContactEdgesAndPictureChange) {
    const int delta[3][3] = {{0, 52, 45}, {-52, 0, -7}, {-45, 7, 0}};
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(ModificaCelle::VariazioneFronte(static_cast<int16_t>(a), static_cast<int16_t>(b)), delta[a][b])
                << a << "->" << b;

    const struct {
        int strumentoCorrente, strumento, stato;
        bool fronti;
        int statoMostrato;
    } casi[] = {{2, 0, 0, true, 0}, {1, 2, 1, true, 1}, {1, 2, 7, true, 0}, {3, 0, 0, false, 0},
                {1, 3, 2, false, 0}, {4, 0, 0, false, 0}, {1, 5, 1, false, 0}};
    for (const auto& k : casi) {
        SCOPED_TRACE(std::to_string(k.strumentoCorrente) + "/" + std::to_string(k.strumento));
        CComponente comp;
        comp.Strumento = k.strumento;
        comp.Stato = static_cast<int16_t>(k.stato);
        comp.Indirizzo = "FLAG.03";
        comp.Refresh = true;
        ModelloContatto m(c);
        m.Carica(comp, k.strumentoCorrente);
        EXPECT_EQ(m.fronti, k.fronti);
        EXPECT_EQ(m.stato, k.statoMostrato);
        EXPECT_FALSE(comp.Refresh);  // loading clears it, also when cancelled
        m.stato = 2;
        ASSERT_TRUE(m.Ok(comp));
        EXPECT_EQ(comp.Stato, k.fronti ? 2 : 0);
    }
}

TEST_F(DialogBench, ContactOperandSymbolAndComment) {
    CComponente comp;
    comp.Strumento = StrBobina;
    comp.Indirizzo = "FLAG.03";
    comp.Dato1 = "OLDNAME";  // the stored texts are shown even where the table changed
    comp.Commento = "old";
    ModelloContatto m(c);
    m.Carica(comp, 1);
    EXPECT_EQ(m.simbolo, "OLDNAME");
    EXPECT_EQ(m.commento, "old");
    m.CambiaIndirizzo("flag.03");
    EXPECT_EQ(m.indirizzo, "FLAG.03");
    EXPECT_EQ(m.simbolo, "MOTOR");
    EXPECT_EQ(m.commento, "motor on");
    m.CambiaSimbolo("start");
    EXPECT_EQ(m.indirizzo, "INP.00");
    // A symbol that no operand bears empties the address and the comment, while it is typed too.
    for (const char* parziale : {"S", "ST", "NOBODY"}) {
        m.CambiaSimbolo(parziale);
        EXPECT_EQ(m.indirizzo, "") << parziale;
        EXPECT_EQ(m.commento, "") << parziale;
    }
    m.CambiaSimbolo("start");
    EXPECT_EQ(m.indirizzo, "INP.00");
    m.CambiaSimbolo("NOBODY");
    {
        const CComponente prima = comp;
        EXPECT_FALSE(m.Ok(comp));  // no address: 526
        EXPECT_EQ(comp, prima);
    }
    m.CambiaIndirizzo("INP.9");  // no fifth input on this terminal
    const CComponente prima = comp;
    EXPECT_FALSE(m.Ok(comp));
    EXPECT_EQ(comp, prima);

    ui.scelte = {{false, "OUT.01", ""}};
    m.Sfoglia();  // a coil being modified: the coil areas
    EXPECT_EQ(ui.liste.back().front(), "OUT.00");
    EXPECT_EQ(m.indirizzo, "OUT.01");
    EXPECT_EQ(copie, 1);  // the copy is not taken again when the chooser closes

    m.commento = "new note ";
    messaggi.risposte = {No, Yes};
    m.SalvaCommento();
    EXPECT_EQ(Voce("OUT.01").Commento, "");
    m.SalvaCommento();
    EXPECT_EQ(Voce("OUT.01").Commento, "new note");  // without the blank the file does not give back
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{526, 526, 921, 921}));
    EXPECT_NE(messaggi.messaggi[2].testo.find(" OUT.01 ?"), std::string::npos);
    ASSERT_TRUE(m.Ok(comp));
    EXPECT_EQ(comp.Indirizzo, "OUT.01");
    EXPECT_EQ(propagazioni, 1);
}

TEST_F(DialogBench, TimerCounterOkChecks) {
    const struct {
        bool timer;
        const char *numero, *preset, *reset;
        int messaggio;  // 0: accepted
    } casi[] = {
        {true, "TIM.00", "DATA.05", "", 0},
        {true, "TIM.01", "#100", "", 0},
        {true, "tim.01", "#100", "", 526},  // found in the table, but the kind is read with its letter case
        {true, "", "#1", "", 526},
        {true, "TIM.09", "#1", "", 526},
        {true, "CNT.00", "#1", "", 526},
        {false, "TIM.00", "#1", "INP.00", 526},
        {true, "TIM.00", "", "", 694},
        {true, "TIM.00", "100", "", 694},
        {true, "TIM.00", "##1", "", 694},
        {true, "TIM.00", "#70000", "", 694},
        {true, "TIM.00", "#abc", "", 694},
        {false, "CNT.01", "#1", "", 766},
        {false, "CNT.01", "#1", "NOSUCH", 766},
        {false, "CNT.01", "#1", "inp.00", 0},
        {false, "cnt.01", "#1", "inp.00", 526},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(std::string(k.numero) + " " + k.preset + " " + k.reset);
        messaggi.messaggi.clear();
        CComponente comp;
        comp.Dato3 = "KEPT";
        ModelloTimCnt m(c, k.timer);
        m.Carica(comp);
        m.CambiaDato(0, k.numero);
        m.CambiaDato(1, k.preset);
        m.CambiaDato(2, k.reset);
        const CComponente prima = comp;
        EXPECT_EQ(m.Ok(comp), k.messaggio == 0);
        if (k.messaggio) {
            EXPECT_EQ(messaggi.Numeri(), std::vector<int>{k.messaggio});
            EXPECT_EQ(comp, prima);
        } else {
            EXPECT_EQ(comp.Indirizzo, comune::Maiuscolo(k.numero));
            EXPECT_EQ(comp.Dato3, k.timer ? "KEPT" : k.reset);
        }
    }
}

TEST_F(DialogBench, TimerLoadsOnlyItsOwnKind) {
    CComponente cnt;
    cnt.Strumento = StrContatore;
    cnt.Indirizzo = "CNT.00";
    cnt.Dato2 = "#5";
    cnt.Stato = 1;
    ModelloTimCnt timer(c, true);
    timer.Carica(cnt);
    EXPECT_EQ(timer.righe[0].dato, "");
    EXPECT_FALSE(timer.hex);
    EXPECT_FALSE(timer.righe[2].visibile);
    ModelloTimCnt contatore(c, false);
    contatore.Carica(cnt);
    EXPECT_EQ(contatore.righe[1].dato, "#5");
    EXPECT_TRUE(contatore.hex);
    EXPECT_TRUE(contatore.righe[2].visibile);

    EXPECT_EQ(timer.VociNumeri(), (V{"TIM.00 - T_START", "TIM.01"}));
    timer.CambiaSimbolo(1, "speed");  // row 1 fills its operand, not the comment
    EXPECT_EQ(timer.righe[1].dato, "DATA.05");
    EXPECT_EQ(timer.commento, "");
    timer.CambiaSimbolo(0, "T_START");
    EXPECT_EQ(timer.commento, "start delay");
    ui.scelte = {{false, "DATA.05", "WRONG"}};
    timer.Sfoglia(1);  // the symbol comes from the table, not from the chooser line
    EXPECT_EQ(timer.righe[1].simbolo, "SPEED");
    timer.Sfoglia(2);  // hidden for a timer
    EXPECT_EQ(ui.liste.size(), 1u);
}

// A file may give two operands one symbol: the operand chosen in the list stays the row's, not the
// first that bears its symbol.
TEST_F(DialogBench, TimerBrowseKeepsTheChosenOperandOfASymbolTwoBear) {
    Voce("TIM.01").Simbolico = "T_START";
    Voce("DATA.07").Simbolico = "SPEED";
    CComponente comp;
    comp.Strumento = StrTimer;
    ModelloTimCnt m(c, true);
    m.Carica(comp);
    ui.scelte = {{false, "TIM.01", "T_START"}, {false, "DATA.07", "SPEED"}};
    m.Sfoglia(0);
    m.Sfoglia(1);
    EXPECT_EQ(m.righe[0].dato, "TIM.01");
    EXPECT_EQ(m.righe[0].simbolo, "T_START");
    EXPECT_EQ(m.commento, "");  // TIM.01's, not the first bearer's
    EXPECT_EQ(m.righe[1].dato, "DATA.07");
    m.CambiaDato(1, "#5");
    ASSERT_TRUE(m.Ok(comp));
    EXPECT_EQ(comp.Indirizzo, "TIM.01");
}

// OK in the chooser with nothing chosen hands back the row's own texts: the row keeps its operand,
// also one the list does not offer, and a typed symbol that no operand bears.
TEST_F(DialogBench, BrowseWithNothingChosenKeepsTheRow) {
    CComponente bobina;
    bobina.Strumento = StrBobina;
    bobina.Indirizzo = "INP.00";  // accepted by OK, not in the coil list
    bobina.Dato1 = "OLDNAME";
    ModelloContatto m(c);
    m.Carica(bobina, 1);
    m.Sfoglia();
    EXPECT_EQ(m.indirizzo, "INP.00");
    EXPECT_EQ(m.simbolo, "START");
    m.CambiaIndirizzo("");
    m.CambiaSimbolo("NOSUCH");
    m.Sfoglia();
    EXPECT_EQ(m.indirizzo, "");
    EXPECT_EQ(m.simbolo, "NOSUCH");

    CComponente comp;
    comp.Strumento = StrTimer;
    ModelloTimCnt t(c, true);
    t.Carica(comp);
    t.CambiaSimbolo(1, "NOSUCH");
    t.Sfoglia(1);
    EXPECT_EQ(t.righe[1].dato, "");
    EXPECT_EQ(t.righe[1].simbolo, "NOSUCH");
    EXPECT_EQ(ui.liste.size(), 3u);
}

// An operand typed in the short form that the catalogue and the debugger write is taken, in the
// spelling of the operand list; what the table has not stays refused.
TEST_F(DialogBench, ContactTakesTheShortFormOfAnOperand) {
    struct Caso { const char* scritto; const char* preso; };
    for (const Caso& k : {Caso{"INP.0", "INP.00"}, Caso{"inp.3", "INP.03"}, Caso{"DATA.005", "DATA.05"},
                          Caso{"flag.03", "FLAG.03"}, Caso{"INP.4", nullptr}, Caso{"INP.", nullptr},
                          Caso{"INP.0x", nullptr}, Caso{"QQQ.0", nullptr}}) {
        SCOPED_TRACE(k.scritto);
        messaggi.messaggi.clear();
        CComponente comp;
        comp.Strumento = StrContattoAperto;
        ModelloContatto m(c);
        m.Carica(comp, StrContattoAperto);
        m.CambiaIndirizzo(k.scritto);
        EXPECT_EQ(m.Ok(comp), k.preso != nullptr);
        EXPECT_EQ(comp.Indirizzo, k.preso ? k.preso : "");
        EXPECT_EQ(messaggi.Numeri(), k.preso ? std::vector<int>{} : std::vector<int>{526});
    }
    // The short form shows its entry's symbol while it is typed.
    ModelloContatto m(c);
    CComponente comp;
    m.Carica(comp, StrContattoAperto);
    m.CambiaIndirizzo("inp.0");
    EXPECT_EQ(m.simbolo, "START");
}


}  // namespace
}  // namespace parvela::ladder::test
