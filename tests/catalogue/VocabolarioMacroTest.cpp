// The [Macro] section reader: where the section starts and ends, what each line holds, and which
// macros each caller is offered on which terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "catalogue/VocabolarioMacro.h"

using namespace parvela;

namespace {

// The terminal the cases start from; they change only what they try. Recipes are YES here and yet
// MAC_RECIPE is not offered to HOR_610: the model counts too, as the BRE_610 case shows.
catalogo::TerminaleMacro Plc() {
    catalogo::TerminaleMacro t;
    t.modello = "Model=HOR_610";
    t.ricette = "YES";
    t.canOpen = "NO";
    t.cpuArm = "NO";
    t.micro36109 = "NO";
    t.plc = true;
    return t;
}

// Every term's macro once, with a PLC-only macro and one that needs nothing.
const char* const Sezione =
    "[Macro]\r\n"
    "MAC_NULL=NONE,0,0,0,0\r\n"
    "MAC_SETFLG=1,0,0,1,1,Flag,Flag\r\n"
    "MAC_RECIPE=1,0,0,1,0,R,R\r\n"
    "MAC_SETOUT=1,0,0,1,0,U,O\r\n"
    "MAC_RESOUT=1,0,0,1,0,U,O\r\n"
    "MAC_TOGOUT=1,0,0,1,0,U,O\r\n"
    "MAC_PIPE_0=2,0,0,2,0,a,b,c,d\r\n"
    "MAC_PIPE_1=2,0,0,2,0,a,b,c,d\r\n"
    "MAC_PULSE=2,0,0,2,0,a,b,c,d\r\n"
    "MAC_PRINT=1,0,0,1,0,P,P\r\n"
    "MAC_WEEKPRG=1,0,0,1,0,W,W\r\n"
    "MAC_SEGMENT=2,0,0,2,0,a,b,c,d\r\n"
    "MAC_LANG=1,0,0,1,0,L,L\r\n"
    "MAC_CLOCK=0,0,0,0,0\r\n"
    "MAC_CONTR=1,0,0,1,0,C,C\r\n"
    "MAC_HIS=0,0,0,0,0\r\n"
    "MAC_MOVE=2,0,0,2,0,a,b,c,d\r\n";

}  // namespace

// The whole list of names is compared, in the order of the section, so a macro too many fails a
// case just as a missing one does. MAC_HIS stands in the section and in none of the expected
// lists.
TEST(MacroVocabulary, EachTermDropsItsMacroPerTerminalAndCaller) {
    struct Caso {
        const char* nome;
        // A plain function pointer, so the lambdas in the table must capture nothing; one with a
        // capture would not convert.
        void (*prepara)(catalogo::TerminaleMacro&);
        catalogo::ProfiloMacro profilo;
        std::vector<std::string> attese;
    } casi[] = {
        {"plc terminal, physical keys", [](catalogo::TerminaleMacro&) {}, catalogo::ProfiloMacro::Fisico,
         {"MAC_NULL", "MAC_SETFLG", "MAC_SETOUT", "MAC_RESOUT", "MAC_TOGOUT", "MAC_PULSE", "MAC_PRINT", "MAC_WEEKPRG"}},
        {"no plc: PLC-only lines go, pipes come", [](catalogo::TerminaleMacro& t) { t.plc = false; }, catalogo::ProfiloMacro::Fisico,
         {"MAC_NULL", "MAC_SETOUT", "MAC_RESOUT", "MAC_TOGOUT", "MAC_PIPE_0", "MAC_PIPE_1", "MAC_PULSE", "MAC_PRINT",
          "MAC_WEEKPRG"}},
        {"QO_719 physical", [](catalogo::TerminaleMacro& t) { t.modello = "Model=QO_719"; }, catalogo::ProfiloMacro::Fisico,
         {"MAC_NULL", "MAC_SETFLG"}},
        {"QO_719 menu", [](catalogo::TerminaleMacro& t) { t.modello = "Model=QO_719"; }, catalogo::ProfiloMacro::Menu,
         {"MAC_NULL", "MAC_SETFLG"}},
        {"QO_719 touch keeps outputs and print", [](catalogo::TerminaleMacro& t) { t.modello = "Model=QO_719"; },
         catalogo::ProfiloMacro::Tattile,
         {"MAC_NULL", "MAC_SETFLG", "MAC_SETOUT", "MAC_RESOUT", "MAC_TOGOUT", "MAC_PULSE", "MAC_PRINT"}},
        {"QO_722 and QO_735 drop the week program", [](catalogo::TerminaleMacro& t) { t.modello = "Model=QO_735"; },
         catalogo::ProfiloMacro::Tattile,
         {"MAC_NULL", "MAC_SETFLG", "MAC_SETOUT", "MAC_RESOUT", "MAC_TOGOUT", "MAC_PULSE", "MAC_PRINT"}},
        {"BRE_610 recipes", [](catalogo::TerminaleMacro& t) { t.modello = "Model=BRE_610"; }, catalogo::ProfiloMacro::Fisico,
         {"MAC_NULL", "MAC_SETFLG", "MAC_RECIPE", "MAC_SETOUT", "MAC_RESOUT", "MAC_TOGOUT", "MAC_PULSE", "MAC_PRINT",
          "MAC_WEEKPRG"}},
        {"HOV_58 with CAN, no ARM",
         [](catalogo::TerminaleMacro& t) {
             t.modello = "Model=HOV_58";
             // Written in lower case, and still the macros from MAC_SEGMENT to MAC_CONTR are
             // expected, which the first case does not offer.
             t.canOpen = "yes";
         },
         catalogo::ProfiloMacro::Fisico,
         {"MAC_NULL", "MAC_SETFLG", "MAC_SETOUT", "MAC_RESOUT", "MAC_TOGOUT", "MAC_PULSE", "MAC_PRINT", "MAC_WEEKPRG",
          "MAC_SEGMENT", "MAC_LANG", "MAC_CLOCK", "MAC_CONTR"}},
        {"ARM with CAN: move, no clock; language only with 36109",
         [](catalogo::TerminaleMacro& t) {
             t.canOpen = "YES";
             // The value need not be YES alone: with "arm yes" the terminal counts as ARM and
             // MAC_MOVE is offered.
             t.cpuArm = "arm yes";
         },
         catalogo::ProfiloMacro::Fisico,
         {"MAC_NULL", "MAC_SETFLG", "MAC_SETOUT", "MAC_RESOUT", "MAC_TOGOUT", "MAC_PULSE", "MAC_PRINT", "MAC_WEEKPRG",
          "MAC_MOVE"}},
        {"36109 on ARM",
         [](catalogo::TerminaleMacro& t) {
             t.cpuArm = "YES";
             // Mixed case is accepted as well. MAC_LANG joins MAC_MOVE here, while the ARM case
             // before, with this option at NO, goes without it.
             t.micro36109 = "Yes";
         },
         catalogo::ProfiloMacro::Fisico,
         {"MAC_NULL", "MAC_SETFLG", "MAC_SETOUT", "MAC_RESOUT", "MAC_TOGOUT", "MAC_PULSE", "MAC_PRINT", "MAC_WEEKPRG",
          "MAC_LANG", "MAC_MOVE"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A fresh terminal for each case, so what one prepara changes does not reach the next.
        catalogo::TerminaleMacro t = Plc();
        c.prepara(t);
        // The call needs no catalogo:: because the types of its arguments make the compiler look
        // in that namespace.
        const catalogo::VocabolarioMacro v = LeggiVocabolarioMacro(Sezione, t, c.profilo);
        EXPECT_EQ(v.esito, catalogo::VocabolarioMacro::Esito::Letto);
        EXPECT_EQ(v.Nomi(), c.attese);
    }
}

// Most texts put MAC_NULL before the line tried and MAC_PAGE after it, so MAC_PAGE in the result
// tells that reading went on past that line, and its absence that the list ended there.
TEST(MacroVocabulary, SectionBoundaries) {
    struct Caso {
        const char* nome;
        const char* testo;
        // Decides the two cases with a RICETTE line: with "none" the line is skipped and MAC_PAGE
        // is still read, with "YES" the list ends at it.
        const char* ricette;
        std::vector<std::string> attese;
    } casi[] = {
        {"empty line ends the list", "[Macro]\nMAC_NULL=NONE,0,0,0,0\n\nMAC_PAGE=1,0,0,1,0,P,P\n", "YES", {"MAC_NULL"}},
        {"line of blanks ends the list", "[Macro]\nMAC_NULL=NONE,0,0,0,0\n   \nMAC_PAGE=1,0,0,1,0,P,P\n", "YES",
         {"MAC_NULL"}},
        {"next header ends the list", "[Macro]\nMAC_NULL=NONE,0,0,0,0\n[Constants]\nMAC_PAGE=1,0,0,1,0,P,P\n", "YES",
         {"MAC_NULL"}},
        {"comment between definitions is skipped",
         "[Macro]\r\nMAC_NULL=NONE,0,0,0,0\r\n;note\r\nMAC_PAGE=1,0,0,1,0,P,P\r\n", "YES", {"MAC_NULL", "MAC_PAGE"}},
        {"a blank before ; makes no comment", "[Macro]\nMAC_NULL=NONE,0,0,0,0\n ;note\nMAC_PAGE=1,0,0,1,0,P,P\n", "YES",
         {"MAC_NULL"}},
        {"header after other text", "x [Macro] y\nMAC_PAGE=1,0,0,1,0,P,P\n", "YES", {"MAC_PAGE"}},
        {"commented header starts nothing", ";[Macro]\nMAC_PAGE=1,0,0,1,0,P,P\n", "YES", {}},
        {"RIC line skipped without recipes", "[Macro]\nMAC_NULL=NONE,0,0,0,0\nRICETTE\nMAC_PAGE=1,0,0,1,0,P,P\n", "none",
         {"MAC_NULL", "MAC_PAGE"}},
        {"RIC line ends the list with recipes", "[Macro]\nMAC_NULL=NONE,0,0,0,0\nRICETTE\nMAC_PAGE=1,0,0,1,0,P,P\n",
         "YES", {"MAC_NULL"}},
        {"label holding a term's text drops the line", "[Macro]\nMAC_PAGE=1,0,0,1,0,MAC_HIS,P\nMAC_NULL=NONE,0,0,0,0\n",
         "YES", {"MAC_NULL"}},
        {"duplicate names both offered", "[Macro]\nMAC_PAGE=1,0,0,1,0,A,A\nMAC_PAGE=2,0,0,2,0,B,C,D,E\n", "YES",
         {"MAC_PAGE", "MAC_PAGE"}},
        {"lines outside the format are left out",
         "[Macro]\nMAC_NOEQUAL\nMAC_FEW=1,0,0\nMAC_NOLABEL=2,0,0,1,0,a,b\nMAC_OK=0,0,0,0,0\n", "YES", {"MAC_OK"}},
        {"cut after the header", "[Macro]", "YES", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        catalogo::TerminaleMacro t = Plc();
        t.ricette = c.ricette;
        EXPECT_EQ(catalogo::LeggiVocabolarioMacro(c.testo, t, catalogo::ProfiloMacro::Fisico).Nomi(), c.attese);
    }
    // The names alone would not tell a text without the section from a section without macros,
    // since both give an empty list; esito does.
    EXPECT_EQ(catalogo::LeggiVocabolarioMacro("[Other]\nMAC_X=0,0,0,0,0\n", Plc(), catalogo::ProfiloMacro::Fisico).esito,
              catalogo::VocabolarioMacro::Esito::SenzaSezione);
    // The two lines differ in item 1, 1 and 2, so parametri shows which of them Trova returned.
    const catalogo::VocabolarioMacro doppio =
        LeggiVocabolarioMacro("[Macro]\nMAC_PAGE=1,0,0,1,0,A,A\nMAC_PAGE=2,0,0,2,0,B,C,D,E\n", Plc(), catalogo::ProfiloMacro::Fisico);
    EXPECT_EQ(doppio.Trova("MAC_PAGE")->parametri, 1);  // the first line's definition serves both
}

// In a definition item 1 is the number of parameters, item 4 the number L of Italian labels and
// item 5 is 1 when a PLC is needed. Labels start at item 6, the Italian ones first, the others at
// item 6 + L. For MAC_BSET L is 2, so Indirizzo and Bit are items 6 and 7, Address and Bit no
// items 8 and 9.
TEST(MacroVocabulary, CountsAndLabelsInBothLanguages) {
    struct Caso {
        const char* riga;
        catalogo::ProfiloMacro profilo;
        // True when item 1 is the word none. A 0 there also gives no parameters but leaves this
        // false, as the MAC_CLOCK line shows.
        bool nessuno;
        int parametri;
        bool plc;
        // One label for each of two parameters. A slot beyond the parameter count is expected
        // empty even when the line has a label for it: MAC_X has one parameter, so its B is not
        // given.
        std::vector<std::string> italiano, altre;
    } casi[] = {
        {"MAC_NULL=none,0,0,0,0", catalogo::ProfiloMacro::Fisico, true, 0, false, {"", ""}, {"", ""}},
        {"MAC_CLOCK=0,0,0,0,0", catalogo::ProfiloMacro::Fisico, false, 0, false, {"", ""}, {"", ""}},
        {" MAC_SETFLG =1,x,y,1,1,Flag,Flag bit", catalogo::ProfiloMacro::Fisico, false, 1, true, {"Flag", ""}, {"Flag bit", ""}},
        {"MAC_BSET=2,0,0,2,0,Indirizzo,Bit,Address,Bit no", catalogo::ProfiloMacro::Fisico, false, 2, false,
         {"Indirizzo", "Bit"}, {"Address", "Bit no"}},
        // L counts the Italian labels: with three of them the others start at item 9.
        {"MAC_X=1,0,0,3,0,A,B,C,Other", catalogo::ProfiloMacro::Fisico, false, 1, false, {"A", ""}, {"Other", ""}},
        // The menu editor counts by items: 9 items, two parameters, whatever item 1 says.
        {"MAC_W=1,0,0,2,0,I,V,A,Val", catalogo::ProfiloMacro::Menu, false, 2, false, {"I", "V"}, {"A", "Val"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riga);
        const catalogo::DefinizioneMacro d = AnalizzaDefinizione(c.riga, c.profilo);
        EXPECT_TRUE(d.completa);
        EXPECT_EQ(d.nessuno, c.nessuno);
        EXPECT_EQ(d.parametri, c.parametri);
        EXPECT_EQ(d.richiedePlc, c.plc);
        for (int j = 0; j < 2; ++j) {
            // The first argument is the parameter's index from 0, the second is true for the
            // Italian label.
            EXPECT_EQ(d.Etichetta(j, true, c.profilo), c.italiano[size_t(j)]);
            EXPECT_EQ(d.Etichetta(j, false, c.profilo), c.altre[size_t(j)]);
        }
    }
    EXPECT_EQ(catalogo::AnalizzaDefinizione("MAC_SETFLG=1,0,0,1,1,Flag,Flag").nome, "MAC_SETFLG");

    // However many Italian labels a line gives, the other language's start after them.
    std::string lunga = "MAC_Y=1,0,0,70,0";
    for (int i = 1; i <= 70; ++i) lunga += ",I" + std::to_string(i);
    // Five counts and seventy Italian labels come first, so Other is item 76, which is 6 + 70. A
    // reader that kept only a fixed number of items would lose it.
    const catalogo::DefinizioneMacro d = catalogo::AnalizzaDefinizione(lunga + ",Other");
    EXPECT_TRUE(d.completa);
    EXPECT_EQ(d.Etichetta(0, true), "I1");
    EXPECT_EQ(d.Etichetta(0, false), "Other");
    // A count beyond the line's items is incomplete, also an absurd one.
    for (const char* l : {"1000", "1e300"})
        EXPECT_FALSE(catalogo::AnalizzaDefinizione("MAC_Y=1,0,0," + std::string(l) + ",0,A,B").completa) << l;
}

TEST(MacroVocabulary, MissingFileAndCodesFromTheConstants) {
    const auto cartella = std::filesystem::path(testing::TempDir()) / "vocabolario_macro";
    std::filesystem::create_directories(cartella);
    EXPECT_EQ(catalogo::CaricaVocabolarioMacro(cartella / "none.cfg", Plc(), catalogo::ProfiloMacro::Fisico).esito,
              catalogo::VocabolarioMacro::Esito::FileMancante);
    // An empty file is reported like one that is not there, so esito does not tell the two apart.
    std::ofstream(cartella / "empty.cfg").close();
    EXPECT_EQ(catalogo::CaricaVocabolarioMacro(cartella / "empty.cfg", Plc(), catalogo::ProfiloMacro::Fisico).esito,
              catalogo::VocabolarioMacro::Esito::FileMancante);
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the next line loads it.
    std::ofstream(cartella / "ok.cfg", std::ios::binary) << Sezione;
    // The eight macros of the first case in the terminal table above, this time read from disk.
    EXPECT_EQ(catalogo::CaricaVocabolarioMacro(cartella / "ok.cfg", Plc(), catalogo::ProfiloMacro::Fisico).macro.size(), 8u);
    std::filesystem::remove_all(cartella);

    // Besides two usable codes the table has an entry with nothing in it, a comment entry and a
    // value that is no number, and a lookup must get past them.
    const std::vector<comune::VoceCostante> costanti = {{}, {";macro", ""}, {"MAC_NULL", "0"}, {"MAC_SEGMENT", "23"},
                                                {"MAC_BAD", "x"}};
    // 0 is a real code, so an unknown macro is answered with nullopt and not with 0.
    EXPECT_EQ(catalogo::CodiceMacro("MAC_NULL", costanti), 0);
    EXPECT_EQ(catalogo::CodiceMacro("MAC_SEGMENT", costanti), 23);
    EXPECT_EQ(catalogo::CodiceMacro("MAC_UNKNOWN", costanti), std::nullopt);
    EXPECT_EQ(catalogo::CodiceMacro("MAC_BAD", costanti), std::nullopt);
    // The first entry has an empty name too, and still the empty name must give no code.
    EXPECT_EQ(catalogo::CodiceMacro("", costanti), std::nullopt);
}
