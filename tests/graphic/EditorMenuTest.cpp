// The graphic menu editor's rules: the lists it offers, the fit check and storing the menu record.
#include <gtest/gtest.h>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "graphic/EditorMenu.h"
#include "project/CasiCampi.h"

using namespace parvela::grafico;
using parvela::progetto::FunzioneGrafica;
using parvela::progetto::MenuGrafico;
using parvela::progetto::ModelloProgetto;

namespace {

// A PLC terminal of 240 x 128 pixels in 6 x 8 cells.
TerminaleMenu Terminale() {
    // Each call builds a fresh terminal, so a test can change its copy without touching the next
    // case. INTERNAL stands between the two COM ports so that "takes INTERNAL" and "takes the
    // first port" give different answers.
    TerminaleMenu t;
    t.modello = "Model=HOR_610";
    t.ricette = "YES";
    t.canOpen = "NO";
    t.cpuArm = "NO";
    t.micro36109 = "NO";
    t.plc = true;
    t.varAttr = {"ENA", "COM_0", "INTERNAL", "COM_1"};
    t.varDim = {"D11", "D12", "D22", "D23"};
    t.prefissoData = "DATA.";
    t.ultimoData = 2047;
    return t;
}

// Keeps the order of the list, so comparing the result also checks that macros come in the order
// of the configuration text.
std::vector<std::string> Nomi(const std::vector<MacroMenu>& m) {
    std::vector<std::string> r;
    for (const auto& x : m) r.push_back(x.nome);
    return r;
}

}  // namespace

TEST(MenuEditor, MacroSectionIsReadAsTheTerminalOffersIt) {
    // The text carries its own traps: MAC_OUTSIDE lies before [Macro], a comment line sits among
    // the entries, MAC_PAGE has blanks around its name, which must be trimmed, and MAC_AFTER
    // follows an empty line. Neither MAC_OUTSIDE nor MAC_AFTER is in any expected list.
    const std::string cfg =
        "[Other]\r\nMAC_OUTSIDE=NONE,0,0,0,0\r\n[Macro]\r\nMAC_NULL=NONE,0,0,0,0\r\n; a comment\r\n"
        "MAC_SETFLG=1,0,0,1,1,Flag,Flag\r\nRIC_ONLY=1\r\n MAC_PAGE =1,0,0,1,0,Pagina,Page\r\nMAC_RECIPE=1,0,0,1,0,R,R\r\n"
        "MAC_PIPE_0=2,0,0,2,0,a,b,c,d\r\nMAC_HIS=0,0,0,0,0\r\nMAC_MOVE=2,0,0,2,0,a,b,c,d\r\nMAC_LANG=1,0,0,1,0,L,L\r\n"
        "MAC_CLOCK=0,0,0,0,0\r\nMAC_SEGMENT=2,0,0,2,0,a,b,c,d\r\n\r\nMAC_AFTER=NONE\r\n";
    struct Caso {
        const char* nome;
        // A plain function pointer is enough because the lambdas capture nothing; each one changes
        // only what sets its case apart from Terminale().
        void (*prepara)(TerminaleMenu&);
        std::vector<std::string> attese;
    } casi[] = {
        // A line without MAC_ ends the section (RIC_ONLY), unless recipes are off: then it is skipped.
        {"plc", [](TerminaleMenu&) {}, {"MAC_NULL", "MAC_SETFLG"}},
        {"no recipes",
         [](TerminaleMenu& t) { t.ricette = "none"; },
         {"MAC_NULL", "MAC_SETFLG", "MAC_PAGE"}},
        {"no plc",
         [](TerminaleMenu& t) {
             t.ricette = "NONE";
             t.plc = false;
         },
         {"MAC_NULL", "MAC_PAGE", "MAC_PIPE_0"}},
        {"arm can",
         [](TerminaleMenu& t) {
             t.ricette = "NONE";
             t.cpuArm = "yes";
             t.canOpen = "YES";
         },
         {"MAC_NULL", "MAC_SETFLG", "MAC_PAGE", "MAC_MOVE"}},
        {"can without arm, HOV_58",
         [](TerminaleMenu& t) {
             t.ricette = "NONE";
             t.canOpen = "yes";
             t.modello = "Model=HOV_58";
         },
         {"MAC_NULL", "MAC_SETFLG", "MAC_PAGE", "MAC_LANG", "MAC_CLOCK", "MAC_SEGMENT"}},
        {"36109",
         [](TerminaleMenu& t) {
             t.ricette = "NONE";
             t.micro36109 = "YES";
         },
         {"MAC_NULL", "MAC_SETFLG", "MAC_PAGE", "MAC_LANG"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TerminaleMenu t = Terminale();
        c.prepara(t);
        const auto m = CaricaMacroDisponibili(cfg, t);
        EXPECT_EQ(Nomi(m), c.attese);
        // Guards m[0] below: on an empty list the assertion leaves the test instead of reading
        // past the end.
        ASSERT_FALSE(m.empty());
        EXPECT_EQ(m[0].definizione, "NONE,0,0,0,0");
    }
    // A section without entries and a text without the section both give an empty list.
    EXPECT_TRUE(CaricaMacroDisponibili("[Macro]\r\n", Terminale()).empty());
    EXPECT_TRUE(CaricaMacroDisponibili("", Terminale()).empty());
}

// The first item is the number of parameters, and the labels start after five items, the Italian
// ones first. With "2,0,0,2,0,Indirizzo,Bit,Address,Bit" Italian takes items 6 and 7, the other
// language items 8 and 9; with one parameter they are items 6 and 7, and the second label stays
// empty.
TEST(MenuEditor, ParameterFieldsOfAMacro) {
    struct Caso {
        const char* definizione;
        bool italiano;
        CampiMacro attesi;
    } casi[] = {
        {"NONE,0,0,0,0", false, {0, "", ""}},
        {"none,0,0,1,0,Pagina,Page", true, {0, "", ""}},  // seven items but NONE: no parameter
        {"1,0,0,1,0,Pagina,Page", true, {1, "Pagina", ""}},
        {"1,0,0,1,0,Pagina,Page", false, {1, "Page", ""}},
        {"2,0,0,2,0,Indirizzo,Bit,Address,Bit", true, {2, "Indirizzo", "Bit"}},
        {"2,0,0,2,0,Indirizzo,Bit,Address,Bit", false, {2, "Address", "Bit"}},
        {"0,0,0,0,0", false, {0, "", ""}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.definizione);
        const CampiMacro r = CampiParametri(c.definizione, c.italiano);
        EXPECT_EQ(r.parametri, c.attesi.parametri);
        EXPECT_EQ(r.etichettaA, c.attesi.etichettaA);
        EXPECT_EQ(r.etichettaB, c.attesi.etichettaB);
    }
}

TEST(MenuEditor, PortAndPlcAddressLists) {
    TerminaleMenu t = Terminale();
    // ENA is dropped because it is no port; the rest keep their order. A PLC terminal starts on
    // INTERNAL wherever it stands in the list, any other on the first entry.
    ListaScelta porte = PorteMenu(t);
    EXPECT_EQ(porte.voci, (std::vector<std::string>{"COM_0", "INTERNAL", "COM_1"}));
    EXPECT_EQ(porte.Scelta(), "INTERNAL");
    t.plc = false;
    EXPECT_EQ(PorteMenu(t).Scelta(), "COM_0");
    t.plc = true;
    t.varAttr = {"COM_2", "COM_3"};  // a PLC terminal without INTERNAL takes the first port
    EXPECT_EQ(PorteMenu(t).Scelta(), "COM_2");

    // INTERNAL has a fixed list, 0 to 31, and needs no port description: t.porte is still empty
    // here.
    const ListaScelta interno = IndirizziPlcMenu("INTERNAL", t);
    EXPECT_EQ(interno.voci.size(), 32u);
    EXPECT_EQ(interno.voci.back(), "31");
    EXPECT_EQ(interno.Scelta(), "0");

    // The digit of COM_n is the index into this list. "1..5" expands to five addresses and "(3)"
    // marks the default, before or after the range, without adding a second 3 to the list.
    t.porte = {{"1..5,(3)", ""}, {"(3),1..5", ""}, {"", "7"}, {"", ""}, {"(9),1..2", ""}};
    for (const char* porta : {"COM_0", "COM_1"}) {
        SCOPED_TRACE(porta);
        const ListaScelta l = IndirizziPlcMenu(porta, t);
        EXPECT_EQ(l.voci, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
        EXPECT_EQ(l.Scelta(), "3");
    }
    // With no range in the first text, the second one gives the only address; when both are empty,
    // as for COM_3, the choice is 0.
    EXPECT_EQ(IndirizziPlcMenu("COM_2", t).voci, std::vector<std::string>{"7"});
    EXPECT_EQ(IndirizziPlcMenu("COM_3", t).Scelta(), "0");
    EXPECT_EQ(IndirizziPlcMenu("COM_4", t).Scelta(), "1");  // a default not offered: the first
}

TEST(MenuEditor, SizesFollowDisplayAndFont) {
    TerminaleMenu t = Terminale();
    // With font 1 the sizes depend on the display alone: D13 is offered although varDim lacks it.
    // Font 0 gives varDim unchanged, on a colour display too.
    EXPECT_EQ(DimensioniMenu(t, 1), (std::vector<std::string>{"D11", "D12", "D13"}));
    t.colori = true;
    EXPECT_EQ(DimensioniMenu(t, 1), (std::vector<std::string>{"D22", "D23"}));
    EXPECT_EQ(DimensioniMenu(t, 0), t.varDim);

    ListaScelta l{{"A", "B"}, 0};
    SelezionaOAggiungi(l, "B");
    EXPECT_EQ(l.scelta, 1);
    // The missing value is appended and becomes the choice, so opening a menu does not silently
    // replace its stored size or macro with another.
    SelezionaOAggiungi(l, "GONE");  // a stored value the list no longer offers is kept
    EXPECT_EQ(l.voci.size(), 3u);
    EXPECT_EQ(l.Scelta(), "GONE");
}

// The last DATA word the position box takes is the document's model's: another model's document took
// the open project's. The open project keeps the program-wide count.
TEST(MenuEditor, LastDataWordIsTheDocumentTerminalsOwn) {
    // A count, not an index: 2048 words make 2047 the last one, which the open terminal must
    // report below, while the other model's own range ends at 99.
    parvela::comune::Comune().Dimensioni.NumData = 2048;
    parvela::catalogo::StatoTerminale altro;
    altro.ConfigurazioneTerminale.Data = "DATA_0..DATA_99";
    const ModelloProgetto p;
    EXPECT_EQ(TerminaleMenu::Corrente(p, altro).ultimoData, 99);
    EXPECT_EQ(TerminaleMenu::Corrente(p, parvela::catalogo::Terminale()).ultimoData, 2047);
    // The shared state outlives the test, so it is reset for those that run after it in the same
    // process.
    parvela::comune::ResetComune();
}

TEST(MenuEditor, FitCheckCountsEveryTextAndRoundsHalvesToEven) {
    const TerminaleMenu t = Terminale();
    StatoMenu s;
    s.dimensione = "D21";
    s.numItem = 3;
    s.voci[0].testo = "12345";
    s.voci[1].testo = "1234567";
    s.voci[2].testo = "x";
    SpazioMenu sp = ControllaSpazioMenu(3, 0, t, s);
    // The longest text has 7 characters, plus 2, times the double width of D21: 18 columns. Three
    // items of single height need 3 rows.
    EXPECT_EQ(sp.colonneNecessarie, 18);
    EXPECT_EQ(sp.righeNecessarie, 3);
    EXPECT_EQ(sp.colonneDisponibili, 40);  // 237 / 6 = 39.5
    EXPECT_TRUE(sp.Entra());
    // Together with the 39.5 above this pins the rounding: 39.5 goes up to 40 and 38.5 goes down
    // to 38, where rounding halves upwards would give 39.
    EXPECT_EQ(ControllaSpazioMenu(9, 0, t, s).colonneDisponibili, 38);  // 231 / 6 = 38.5

    s.dimensione = "D11";
    s.voci[4].testo = "1234567890";  // hidden by the item count, still counted
    EXPECT_EQ(ControllaSpazioMenu(0, 0, t, s).colonneNecessarie, 12);

    // From (192, 112) there remain 48 / 6 = 8 columns and 16 / 8 = 2 rows, against the 12 and 3
    // needed, so the check fails both ways.
    sp = ControllaSpazioMenu(192, 112, t, s);
    EXPECT_FALSE(sp.Entra());
    // The offset selects the language of the messages and is shared by the whole program, hence
    // the return to 0 after the two checks.
    parvela::comune::ImpostaOffsetLingua(10000);
    EXPECT_EQ(MessaggioSpazio(sp),
              "Insufficient space to place the variable\r\nAvailable space    : X= 008 Y= 002  characters\r\n"
              "Space requested  : X= 012 Y= 003  characters\r\n");
    EXPECT_EQ(MessaggioVoceSenzaTesto(2), "String Error!\r\nRow : 2");
    parvela::comune::ImpostaOffsetLingua(0);

    StatoMenu vuoto;
    vuoto.numItem = 2;
    vuoto.voci[0].testo = "  ";  // blanks pass
    // The answer is the item's number counted from 1, so the untouched voci[1] is reported as 2.
    EXPECT_EQ(VoceSenzaTesto(vuoto), 2);
}

TEST(MenuEditor, FieldRules) {
    struct Caso {
        const char* dentro;
        const char* parametro;
        const char* posizione;
    } casi[] = {
        {"12a3", "123", "123"},
        {"70000", "65535", "2047"},
        {"", "", ""},
        {"x", "", ""},
    };
    // Both filters drop what is not a digit and then cap the number, at 65535 for a parameter and
    // at the given last word for a position. Text without digits stays empty and does not become
    // 0.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.dentro);
        EXPECT_EQ(FiltraParametro(c.dentro), c.parametro);
        EXPECT_EQ(FiltraIndirizzoPosizione(c.dentro, 2047), c.posizione);
    }
    // Short addresses are padded to two digits, and an empty one becomes "00"; longer ones pass
    // unchanged.
    EXPECT_EQ(CompletaIndirizzoPosizione(""), "00");
    EXPECT_EQ(CompletaIndirizzoPosizione("7"), "07");
    EXPECT_EQ(CompletaIndirizzoPosizione("1200"), "1200");
}

// What the dialog would store must fit its field in the page source: a value loaded from a file
// reaches the boxes unfiltered, and hidden items' fields are written as well.
TEST(MenuEditor, ValuesOutOfTheirFieldAreNamedWithTheirRange) {
    struct Luogo {
        const parvela::progetto::CampoAdattato& campo;
        void (*imposta)(StatoMenu&, const std::string&);
        const char* voce;  // "" for the menu's own field
    };
    const Luogo luoghi[] = {
        {parvela::progetto::kPosizioneMenu, [](StatoMenu& s, const std::string& t) { s.addrPos = t; }, ""},
        {parvela::progetto::kPlcVoceMenu, [](StatoMenu& s, const std::string& t) { s.voci[1].indPlc = t; }, "2: "},
        {parvela::progetto::kIndirizzoVoceMenu, [](StatoMenu& s, const std::string& t) { s.voci[1].indirizzo = t; }, "2: "},
        {parvela::progetto::kValoreVoceMenu, [](StatoMenu& s, const std::string& t) { s.voci[1].valore = t; }, "2: "},
    };
    for (const Luogo& l : luoghi)
        for (const parvela::test::CasoCampo& k : parvela::test::CasiCampo(l.campo)) {
            SCOPED_TRACE(std::string(l.campo.nome) + " = \"" + k.testo + "\"");
            // A new state for each case, so the field under test is the only one that can be out
            // of range.
            StatoMenu s;
            s.numItem = 2;
            l.imposta(s, k.testo);
            const std::string m = ValoreMenuFuoriCampo(s);
            if (k.valore) {
                EXPECT_EQ(m, "");
                continue;
            }
            const std::string atteso = l.voce + parvela::progetto::DescriviFuoriCampo(l.campo, k.testo);
            // The message may begin with words of its own, so only its tail is compared. The
            // assertion also keeps the unsigned subtraction below from wrapping round when the
            // message is shorter than expected.
            ASSERT_GT(m.size(), atteso.size()) << m;
            EXPECT_EQ(m.substr(m.size() - atteso.size()), atteso);
        }
    // An item past the count is not written: nothing to say about it.
    StatoMenu s;
    s.numItem = 1;
    s.voci[1].valore = "70000";
    EXPECT_EQ(ValoreMenuFuoriCampo(s), "");
}

namespace {

// A project of three languages whose page 1 holds a MENU object (2) at (12, 16) and menu 1.
ModelloProgetto ProgettoConMenu() {
    ModelloProgetto p;
    // Languages, pages, objects and menus are numbered from 1, and element 0 is a filler: three
    // languages take four elements.
    p.Lingue.resize(4);
    for (size_t l = 1; l <= 3; ++l) {
        auto& pg = p.Lingue[l].Pagine;
        pg.resize(2);
        pg[1].FunzioniGrafiche.resize(3);
        pg[1].MenuGrafici.resize(2);
        auto& f = pg[1].FunzioniGrafiche[2];
        f.Tipo = "MENU";
        f.X = "12";
        f.Y = "16";
        f.ForeColor = "1";
        // A neighbour of another kind, there to show that storing the menu leaves the page's other
        // objects alone.
        pg[1].FunzioniGrafiche[1].Tipo = "TEXT";
    }
    return p;
}

}  // namespace

TEST(MenuEditor, StoreWritesLanguageOneAndTheTextsOfOneLanguage) {
    ModelloProgetto p = ProgettoConMenu();
    for (size_t l = 1; l <= 3; ++l) p.Lingue[l].Pagine[1].MenuGrafici[1].Voci[5].Text = "old" + std::to_string(l);
    const ModelloProgetto prima = p;
    TerminaleMenu t = Terminale();
    StatoMenu s;
    s.dimensione = "D12";
    s.numItem = 4;
    s.addrPos = "1200";
    s.fore = 255, s.back = 65280, s.third = 7, s.font = 3;
    // Five items are filled but numItem is 4, so the fifth must not reach the project. The state
    // counts items from 0 and the record from 1: s.voci[0] is stored in Voci[1].
    for (int i = 0; i < 5; ++i) {
        s.voci[size_t(i)].testo = "Item" + std::to_string(i + 1);
        s.voci[size_t(i)].macro = "MAC_PAGE";
        s.voci[size_t(i)].valore = "70";
        s.voci[size_t(i)].com = "INTERNAL";
        s.voci[size_t(i)].indPlc = "3";
    }
    const SpazioMenu sp = ControllaSpazioMenu(12, 16, t, s);
    // The last of the numbers is the language that receives the texts, 2 here and 1 in the second
    // call.
    SalvaMenu(p, 1, 1, 2, 2, s, t, sp);

    const MenuGrafico& l1 = p.Lingue[1].Pagine[1].MenuGrafici[1];
    const MenuGrafico& l2 = p.Lingue[2].Pagine[1].MenuGrafici[1];
    EXPECT_EQ(l1.NumItem, 4);
    EXPECT_EQ(l1.DimItem, "D12");
    // The state holds the cursor shape from 0 and the record from 1: the default 0 is stored as 1,
    // and loading turns a stored 4 into 3.
    EXPECT_EQ(l1.CursorShape, 1);
    EXPECT_EQ(l1.AddrPos, "DATA.1200");
    EXPECT_EQ(l1.Voci[4].Macro, "MAC_PAGE");
    EXPECT_EQ(l1.Voci[4].Value, 70);
    EXPECT_EQ(l1.Voci[4].ValCom, "INTERNAL");
    EXPECT_EQ(l1.Voci[1].Text, "");  // texts went to language 2 only
    EXPECT_EQ(l2.Voci[1].Text, "Item1");
    EXPECT_EQ(l2.Voci[1].Macro, "");  // every other field lives in language 1
    // Slot 5, hidden by the count: emptied in language 1, its texts elsewhere kept.
    EXPECT_EQ(l1.Voci[5], parvela::progetto::VoceMenu{});
    EXPECT_EQ(l2.Voci[5].Text, "old2");
    EXPECT_EQ(p.Lingue[3].Pagine[1].MenuGrafici[1], prima.Lingue[3].Pagine[1].MenuGrafici[1]);
    for (size_t l = 1; l <= 3; ++l) {
        const FunzioneGrafica& f = p.Lingue[l].Pagine[1].FunzioniGrafiche[2];
        EXPECT_EQ(f.Attr, "42") << l;  // 6 x 1 x (5 + 2)
        EXPECT_EQ(f.Attr2, "64") << l;  // 8 x 2 x 4
        EXPECT_EQ(f.ForeColor, "1") << l;  // monochrome: colours untouched
    }
    EXPECT_EQ(p.Lingue[1].Pagine[1].FunzioniGrafiche[1], prima.Lingue[1].Pagine[1].FunzioniGrafiche[1]);

    t.colori = true;
    // On a colour terminal the colours and font reach the object of language 1, while language 2
    // keeps its colour; the size, by contrast, went to all three languages above.
    SalvaMenu(p, 1, 1, 2, 1, s, t, sp);
    const FunzioneGrafica& f1 = p.Lingue[1].Pagine[1].FunzioniGrafiche[2];
    EXPECT_EQ(f1.ForeColor, "255");
    EXPECT_EQ(f1.BackColor, "65280");
    EXPECT_EQ(f1.ThirdColor, "7");
    EXPECT_EQ(f1.Font, 3);
    EXPECT_EQ(p.Lingue[2].Pagine[1].FunzioniGrafiche[2].ForeColor, "1");
}

TEST(MenuEditor, LoadGivesBackWhatWasStored) {
    ModelloProgetto p = ProgettoConMenu();
    MenuGrafico& m = p.Lingue[1].Pagine[1].MenuGrafici[1];
    m.NumItem = 2;
    m.DimItem = "D22";
    m.CursorShape = 4;
    m.AddrPos = "DATA_1200";
    // In order: text, macro, address, value, PLC address and port. 65535 is the largest value the
    // parameter filter lets through, so it must survive the way to text and back.
    m.Voci[2] = {"one", "MAC_WRITE", "100", 65535, "5", "COM_1"};
    p.Lingue[2].Pagine[1].MenuGrafici[1].Voci[2].Text = "zwei";

    StatoMenu s;
    // The first record gives every field except the texts, which come from the second: hence
    // "zwei" and not "one". The prefix of the position is cut off even though it is "DATA_" and
    // not the terminal's "DATA.".
    CaricaMenu(s, m, p.Lingue[2].Pagine[1].MenuGrafici[1]);
    EXPECT_EQ(s.numItem, 2);
    EXPECT_EQ(s.dimensione, "D22");
    EXPECT_EQ(s.cursore, 3);
    EXPECT_EQ(s.addrPos, "1200");
    EXPECT_EQ(s.voci[1].testo, "zwei");
    EXPECT_EQ(s.voci[1].macro, "MAC_WRITE");
    EXPECT_EQ(s.voci[1].indirizzo, "100");
    EXPECT_EQ(s.voci[1].valore, "65535");
    EXPECT_EQ(s.voci[1].com, "COM_1");
    EXPECT_EQ(s.voci[1].indPlc, "5");

    // Stored again on a terminal whose prefix is "DATA.", language 1 unchanged but for the prefix.
    TerminaleMenu t = Terminale();
    // A copy is needed because m refers into the project, and the store below overwrites it.
    const MenuGrafico prima = m;
    // Loaded again with language 1 as the source of the texts too; otherwise "zwei" would be
    // stored over "one".
    CaricaMenu(s, m, m);
    SalvaMenu(p, 1, 1, 2, 1, s, t, ControllaSpazioMenu(12, 16, t, s));
    MenuGrafico atteso = prima;
    atteso.AddrPos = "DATA.1200";
    EXPECT_EQ(p.Lingue[1].Pagine[1].MenuGrafici[1], atteso);
}

