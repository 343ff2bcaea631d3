// Variable lists and records, key sections and the string, bit-string and image tables of the
// GNU-dialect page source.
#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <memory>

#include "../support/TempFolder.h"
#include "../compile/Fixture.h"
#include "build/Banco.h"
#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "compile/asm/PagineGnuVariabili.h"
#include "platform/MessageSink.h"
#include "project/Tavolozza.h"

namespace fs = std::filesystem;
namespace gnu = parvela::compile::gnu;
namespace pg = parvela::progetto;
using parvela::catalogo::ConfigurazioneTerminale;
using parvela::compile::ModelloS20;
using parvela::compile::S20Macro;
using parvela::compile::S20PulsanteTouch;
using parvela::compile::S20Variabile;
using parvela::compile::TestoTouch;
using Righe = std::vector<std::string>;

namespace {

// Root of the shipped data, given to the build as a macro. The firmware constants (Parvela.cfg)
// and the assembler equates (pagequ.asm) are both read from here, so a change to either shipped
// file can change what these tests expect.
const fs::path kShipped = PARVELA_SHIPPED_DATA;

// The enumerators double as indexes into the name table in Nome, so a new one needs its text at
// the same position there. The Altro values and Testo are the forms without an ARM processor.
// TestoArm is the text display with one.
enum class Terminale { ArmColori, ArmMono, AltroColori, AltroMono, Testo, TestoArm };
const char* Nome(Terminale t) {
    static const char* n[] = {"ARM colour", "ARM mono", "colour", "mono", "text", "text ARM"};
    return n[int(t)];
}

// A project page, its compiled record and a terminal, with the shipped firmware constants loaded.
struct Banco {
    // Tests may change the terminal, the project and the compiled model freely after construction,
    // but they do it before calling S() or Dopo, which build the writer from these three.
    ConfigurazioneTerminale t;
    pg::ModelloProgetto p;
    ModelloS20 m;
    // The writer made by the last S() call. It is kept here so that a test can still read its
    // failure flag after Dopo has returned just the lines.
    std::unique_ptr<gnu::Scrittore> s;

    // Builds a page with no variables in it yet. The common state is reset before the constants
    // are loaded, so whatever an earlier test left there is gone and the names the writers look up
    // come from the shipped file.
    explicit Banco(Terminale tipo = Terminale::AltroMono, int lingue = 1) {
        parvela::comune::ResetComune();
        parvela::comune::CaricaValoriCostanti(kShipped / "Parvela.cfg");
        const bool arm = tipo == Terminale::ArmColori || tipo == Terminale::ArmMono || tipo == Terminale::TestoArm;
        t.LineaModello = "Model=QO_705";
        // The ARM value carries a suffix here, while CompiledFixturesAssemble uses a bare YES.
        // Both spellings have to select the ARM form.
        t.CpuARM = arm ? "YES,SERIES_290" : "NO";
        t.DisplayColori = tipo == Terminale::ArmColori || tipo == Terminale::AltroColori ? "YES" : "NO";
        t.Display = tipo == Terminale::Testo || tipo == Terminale::TestoArm ? "TEXT" : "GRAPHIC";
        t.Domotica = "NO";
        t.Can_Open = "NO";
        t.Keys = "E,ALR";
        // These four numbers fix the cell size: (239 + 1) / 40 = 6 pixels wide and (127 + 1) / 16
        // = 8 pixels high. The sizes expected further down rest on it, for example a graph 40
        // pixels high being 5 rows.
        t.N_cols = 40;
        t.N_rows = 16;
        t.X_max = 239;  // cells of 6 by 8 pixels
        t.Y_max = 127;
        pg::Redim(p.Lingue, lingue);
        // Project languages and pages are numbered from 1, so the loop starts there. The compiled
        // pages resized below are numbered from 0, which makes Pagine[1] of the project and
        // m.Pagine[0] the same page.
        for (int l = 1; l <= lingue; ++l) pg::Redim(p.Lingue[size_t(l)].Pagine, 1);
        // The compiled count is four-digit text. The fixed prefix of three zeros gives the right
        // length for a single-digit number of languages, which is what the tests pass.
        m.DatiGenerali.NumeroLingue = "000" + std::to_string(lingue);
        m.Pagine.resize(1);
        m.Pagine[0].NumeroVariabili = "00";
    }
    // The project side of page 1 in language 1, where the tests put cells and graphic objects. Its
    // compiled side is m.Pagine[0], and a graphic page needs both filled for the list of variables
    // to come out.
    pg::Pagina& Pagina() { return p.Lingue[1].Pagine[1]; }
    // Adds a used variable shown on page 1 and returns its 1-based index.
    int Aggiungi(const pg::Variabile& v, const S20Variabile& c = Compilata(), std::string x = "01",
                 std::string y = "02") {
        // The project variable and its compiled record are pushed together and have to stay in
        // step, because the writers use the one for flags and limits and the other for addresses
        // and sizes.
        m.VariabiliUsate.push_back(v);
        m.Variabili.push_back(c);
        // The index is the list's size less one, yet it counts from 1, since the list has a slot 0
        // ahead of the first variable. The page entry stores this index, which is how two pages
        // can show the same variable.
        const int i = int(m.VariabiliUsate.size()) - 1;
        m.Pagine[0].Variabili.push_back({x, y, "00000000", i});
        // Room for two hexadecimal digits and the terminator. The count is rewritten after each
        // addition, so ten variables give "0A". Above 255 a third digit would be cut off and the
        // count would be wrong.
        char n[3];
        std::snprintf(n, sizeof n, "%02X", unsigned(m.Pagine[0].Variabili.size()));
        m.Pagine[0].NumeroVariabili = n;
        return i;
    }
    // A compiled record with values that are easy to find again in the output. They are
    // hexadecimal text: IdVar "0012" is written as the address word 18, and DimX "03" by DimY "02"
    // is an object of 3 by 2 cells.
    static S20Variabile Compilata() {
        S20Variabile c;
        c.Indirizzo = "000400";
        c.IdVar = "0012";
        c.DimX = "03";
        c.DimY = "02";
        c.PuntatoreOggetti = "00000000";
        c.MascheraIndice = "0000";
        return c;
    }
    // Makes a fresh writer with no text and no failure recorded. The previous writer is destroyed,
    // so a reference returned by an earlier call must not be used after this one.
    gnu::Scrittore& S() {
        s = std::make_unique<gnu::Scrittore>(p, m, t);
        return *s;
    }
    // Runs one section writer on compiled page 0 with a fresh writer and returns its lines.
    // Writers with more parameters, or for another page, are called directly on S() and their text
    // is split with Dividi.
    Righe Dopo(void (*scrivi)(gnu::Scrittore&, int)) {
        gnu::Scrittore& w = S();
        scrivi(w, 0);
        return Dividi(w.testo);
    }
    // Splits at CR LF and drops the terminators, so a blank line at the end shows up as a last
    // empty string: "a", CR LF, CR LF gives {"a", ""}. After the loop the position stands behind
    // the last terminator, and anything left over fails the check. A lone line feed stays inside
    // its line and breaks the comparison there.
    static Righe Dividi(const std::string& testo) {
        Righe r;
        size_t a = 0;
        for (size_t b; (b = testo.find("\r\n", a)) != std::string::npos; a = b + 2) r.push_back(testo.substr(a, b - a));
        EXPECT_EQ(a, testo.size()) << "every line ends with CR LF";
        return r;
    }
};

// The base variable of most tests: id 12 on port COM_0, the other fields as the type leaves them.
// The id and port matter beyond the record, because the string and bit-string tables look for
// entries with the same number and port.
pg::Variabile Var(const std::string& tipo) {
    pg::Variabile v;
    v.tipoVar = tipo;
    v.idVariabile = "12";
    v.valCom = "COM_0";
    return v;
}

// The lines of the record after the seven common ones (address, attribute, limits, k_n, k_d, y_0).
Righe Coda(const Righe& r) {
    // banner (3 lines), .global, label, Var Address, attribute, min, max, k_n, k_d, y_0
    return r.size() > 12 ? Righe(r.begin() + 12, r.end()) : Righe{};
}

// Mode 0 gives the whole expression, mode 1 leaves out ENA, BOX and the password flag where the
// inhibit has a name of its own, and mode 2 keeps just those. Some fields come out under another
// name: CAL as SCAL, REMM as REM, index as IND.
TEST(GnuVariables, AttributeExpressionsInTheirThreeModes) {
    pg::Variabile tutti = Var("INT");
    for (auto f : {&pg::Variabile::ENA, &pg::Variabile::BOX, &pg::Variabile::RFS, &pg::Variabile::REMM,
                   &pg::Variabile::RIC, &pg::Variabile::CAL, &pg::Variabile::ENG, &pg::Variabile::IMM,
                   &pg::Variabile::index, &pg::Variabile::PWD, &pg::Variabile::PASSWORD})
        tutti.*f = 1;
    // With no flag counted as set, modes 0 and 1 still give RFS, while mode 2 gives the number
    // 0x0000. The operand is thus never left empty in the cases below.
    pg::Variabile nessuno = Var("INT");
    nessuno.ENA = -1;  // only 1 counts as set
    nessuno.BOX = 2;
    // The field PWD is the inhibit flag, in spite of its name, and PASSWORD is the password flag.
    // With CAN they are written as ENA_INIB and PWD, so mode 1 shows the first and mode 2 the
    // second.
    pg::Variabile inibit = Var("INT");
    inibit.PWD = 1;
    // Without an inhibit of its own the terminal takes both flags for its password flag: named once,
    // as the expression adds the names up and PWD+PWD would be the bit above it.
    pg::Variabile password = inibit;
    password.PASSWORD = 1;
    // One row holds a variable, the two terminal features that change the names, and the
    // expression expected in each mode. Features not named in the row stay as Banco sets them.
    struct Caso {
        const char* nome;
        bool arm, canOpen;
        pg::Variabile v;
        const char *modo0, *modo1, *modo2;
    } casi[] = {
        {"none", false, false, nessuno, "RFS", "RFS", "0x0000"},
        {"all", false, false, tutti, "ENA+BOX+RFS+REM+RIC+SCAL+ENG+IMM+IND+PWD", "RFS+REM+RIC+SCAL+ENG+IMM+IND+PWD",
         "ENA+BOX+PWD"},
        {"inhibit and password", false, false, password, "PWD", "PWD", "PWD"},
        {"inhibit and password, CAN", false, true, password, "ENA_INIB+PWD", "ENA_INIB", "PWD"},
        {"all, CAN", false, true, tutti, "ENA+BOX+RFS+REM+RIC+SCAL+ENG+IMM+IND+ENA_INIB+PWD",
         "RFS+REM+RIC+SCAL+ENG+IMM+IND+ENA_INIB", "ENA+BOX+PWD"},
        {"inhibit, ARM", true, false, inibit, "ENA_INIB", "ENA_INIB", "0x0000"},
    };
    for (const auto& c : casi) {
        Banco b(c.arm ? Terminale::ArmColori : Terminale::AltroColori);
        // Written in mixed case here and in capitals in the touch key test. Either spelling has to
        // switch CAN on. It is set before S(), which builds the writer from the terminal.
        b.t.Can_Open = c.canOpen ? "Yes" : "NO";
        const int i = b.Aggiungi(c.v);
        const auto& s = b.S();
        EXPECT_EQ(gnu::AttributiVariabileAsm(s, 0, i), c.modo0) << c.nome;
        EXPECT_EQ(gnu::AttributiVariabileAsm(s, 1, i), c.modo1) << c.nome;
        EXPECT_EQ(gnu::AttributiVariabileAsm(s, 2, i), c.modo2) << c.nome;
    }
}

// A graphic page with a text, an INT variable, a rectangle and a graph: the list follows the VAR
// objects on ARM and colour terminals, and the compiled entries elsewhere.
TEST(GnuVariables, GraphicListInEveryTerminalForm) {
    for (Terminale tipo : {Terminale::ArmColori, Terminale::ArmMono, Terminale::AltroColori, Terminale::AltroMono,
                           Terminale::Testo}) {
        // Everything below is built again for each terminal form from the same project data, so
        // the differences in the expected text come from the terminal alone.
        Banco b(tipo);
        auto& pagina = b.Pagina();
        pg::Redim(pagina.Celle, 2);
        pagina.Celle[1].Var = Var("INT");
        // Set on the variable in the page's cell, not on the compiled one added later. It appears
        // as 0x40 added to the font byte: font 2 gives 0x42. The blink flag on the second cell
        // adds 0x80 in the same way and gives 0x82.
        pagina.Celle[1].Var.Modifica().DinamicColor = 1;
        pagina.Celle[2].Var = Var("GRAPH");
        pagina.Celle[2].Var.Modifica().BlinkVariable = 1;
        pg::Redim(pagina.FunzioniGrafiche, 4);
        // Fills one graphic object, numbered from 1. Objects differ in type and in Map, the number
        // of the cell they show. The colours are decimal text, and the fourth is left empty to
        // check what is written for it.
        auto oggetto = [&](int n, const char* tipoOggetto, const char* map) {
            auto& f = pagina.FunzioniGrafiche[size_t(n)];
            f.Tipo = tipoOggetto;
            f.Map = map;
            f.Font = 2;
            f.Attr3 = "D12";
            f.ForeColor = "255";
            f.BackColor = "16777215";
            f.ThirdColor = "65280";
            f.FourthColor = "";
        };
        // Objects 2 and 4 show cells 1 and 2. The text and the rectangle around them must add no
        // entry and must not shift the labels, so the list has two entries, var_000_0 and
        // var_000_1.
        oggetto(1, "TEXT", "0");
        oggetto(2, "VAR", "1");
        oggetto(3, "RECTA", "0");
        oggetto(4, "VAR", "2");
        // ENA is set on the used variable while the cell's copy lacks it. The expected attribute
        // is ENA, so flags come from the used variable, whereas the dynamic colour and blink bits
        // come from the cell.
        pg::Variabile intero = Var("INT");
        intero.ENA = 1;
        // Positions are hexadecimal text and are written as decimal numbers: "0010" and "0020"
        // become 16 and 32, "0030" and "0040" become 48 and 64.
        b.Aggiungi(intero, Banco::Compilata(), "0010", "0020");
        b.Aggiungi(Var("GRAPH"), Banco::Compilata(), "0030", "0040");
        const Righe r = b.Dopo(gnu::ScriviListaVariabiliGrafica);
        // The expected palette indexes are worked out with the project's own function, so the test
        // does not depend on the palette's contents. Q is the index of colour 0, which stands in
        // the output where the fourth colour is empty.
        const std::string F = parvela::progetto::IndiceTavolozzaTesto("255"), B = parvela::progetto::IndiceTavolozzaTesto("16777215"),
                          T = parvela::progetto::IndiceTavolozzaTesto("65280"), Q = parvela::progetto::IndiceTavolozzaTesto("0");
        // The start shared by the graphic forms: a blank line, the public label with the page
        // number counted from 0, and the number of entries. Text terminals get none of it from
        // this writer.
        const Righe testa = {"", "       .global vars_000", "vars_000:", "       .byte   2"};
        Righe atteso;
        switch (tipo) {
            case Terminale::ArmColori:
            case Terminale::ArmMono: {
                // The two ARM forms have the same fields in the same order and differ in the
                // operands: plain positions and palette indexes with colour, symbolic cell factors
                // and fixed names without.
                const bool c = tipo == Terminale::ArmColori;
                atteso = testa;
                for (const char* voce : {"0", "1"}) {
                    const bool primo = voce[0] == '0';
                    // Pixels: the list holds cells on a monochrome display, pixels on a colour one.
                    atteso.push_back(c ? (primo ? "       .word   16,32" : "       .word   48,64")
                                       : (primo ? "       .word   16*X_CHAR,32*Y_CHAR" : "       .word   48*X_CHAR,64*Y_CHAR"));
                    // This is the mode 2 form of the attribute expression, where a variable with
                    // no flag gives 0x0000 and not RFS.
                    atteso.push_back(primo ? "       .word   ENA      ; Display Attribute"
                                           : "       .word   0x0000      ; Display Attribute");
                    atteso.push_back(primo ? "       .byte   D12,0x42    ; x, y cursor position"
                                           : "       .byte   D12,0x82    ; x, y cursor position");
                    // Without colour the project's colour values are not written at all: the names
                    // NORMAL and BLACK take the place of the fore and back indexes, and the next
                    // word pair keeps its place with NORMAL and 0x0000.
                    atteso.push_back(c ? "       .word   0x00" + F + ",0x00" + B : "       .word   NORMAL,BLACK");
                    atteso.push_back(c ? "       .word   0x00" + T + ",0x00" + Q
                                       : "       .word   NORMAL,0x0000       ; Box & Aux Colors");
                    atteso.push_back(std::string("       .long   var_000_") + voce);
                }
                break;
            }
            case Terminale::AltroColori:
                atteso = testa;
                // The two entries differ in their second line. The INT has the size name and font
                // byte before its three colours, while the graph has the fore and fourth colours
                // in those two places. The line is five bytes long either way.
                atteso.insert(atteso.end(), {"       .word   16,32",
                                             "       .byte   D12,0x42,0x" + F + ",0x" + B + ",0x" + T,
                                             "       .long   var_000_0", "       .word   48,64",
                                             "       .byte   0x" + F + ",0x" + Q + ",0x" + F + ",0x" + B + ",0x" + T,
                                             "       .long   var_000_1"});
                break;
            case Terminale::AltroMono:
                atteso = testa;
                // On this display an entry is just two position bytes and the pointer to the
                // record. Size, attribute and colours do not appear.
                atteso.insert(atteso.end(), {"       .byte   16,32", "       .long   var_000_0", "       .byte   48,64",
                                             "       .long   var_000_1"});
                break;
            case Terminale::Testo:
            case Terminale::TestoArm:
                break;
        }
        // The blank line closes each form of the list. For a text terminal it is the sole line,
        // since the text list is made by ScriviListaVariabiliTesto.
        atteso.push_back("");
        EXPECT_EQ(r, atteso) << Nome(tipo);
        // The writer only reads the project: an empty fourth colour is written as colour 0 and stays empty.
        EXPECT_EQ(pagina.FunzioniGrafiche[2].FourthColor, "") << Nome(tipo);
    }
}

TEST(GnuVariables, TextListAndAPageWithoutVariables) {
    Banco b(Terminale::Testo);
    // A page with no variables still gets its public label and a count of 0, so a pointer to the
    // list has a target. Unlike the graphic list, this one ends without a blank line.
    EXPECT_EQ(b.Dopo(gnu::ScriviListaVariabiliTesto), (Righe{"", "       .global vars_000", "vars_000:", "       .byte   0"}));
    EXPECT_EQ(b.Dopo(gnu::ScriviRecordVariabili),
              (Righe{";", ";;;;;;;  variables definitions  " + std::string(50, ';'), ";"}));
    // Positions are read as hexadecimal here too, and "0C" is expected as 12. The two entries keep
    // the order of the compiled page.
    b.Aggiungi(Var("INT"), Banco::Compilata(), "05", "03");
    b.Aggiungi(Var("WORD"), Banco::Compilata(), "0C", "01");
    EXPECT_EQ(b.Dopo(gnu::ScriviListaVariabiliTesto),
              (Righe{"", "       .global vars_000", "vars_000:", "       .byte   2", "       .byte   5,3",
                     "       .long   var_000_0", "       .byte   12,1", "       .long   var_000_1"}));
}

TEST(GnuVariables, PlainRecordOnATextTerminal) {
    Banco b(Terminale::Testo);
    // The fields not set here show the defaults: an empty size becomes WORD_WIDE, and an offset
    // that was not set becomes 0 in y_0.
    pg::Variabile v = Var("INT");
    v.ENA = v.RFS = 1;
    v.minimo = "-5";
    v.massimo = "100";
    // The scale is written in the order k_n, k_d, y_0, y_1, taken from sMinENG, sMaxENG, the unset
    // offset and tMaxENG. Hence 1, 10, 0 and -3 in the expected lines.
    v.sMinENG = 1;
    v.sMaxENG = 10;
    v.tMaxENG = -3;
    v.cifreVar = 5;
    v.puntoVar = 1;
    b.Aggiungi(v);
    EXPECT_EQ(b.Dopo(gnu::ScriviRecordVariabili),
              (Righe{";",
                     ";;;;;;;  variables definitions  " + std::string(50, ';'),
                     ";",
                     "       .global   var_000_0",
                     "var_000_0:      ;(0x000400)",
                     "       .word    18      ; Var Address",
                     "       .word    ENA+RFS      ; Attribute",
                     "       .long    -5      ; Minimum Value (or Min Address)",
                     "       .long    100      ; Maximum Value (or Max Address)",
                     "       .long    1      ; k_n",
                     "       .long    10      ; k_d",
                     "       .long    0      ; y_0",
                     "       .long    -3      ; y_1",
                     "       .word    0",
                     "       .byte    5    ; displayed digits",
                     "       .byte    1    ; displayed decimals",
                     "       .byte    WORD_WIDE+INT    ; form",
                     "       .byte    0      ; Dimension NORM",
                     "       .byte    0",
                     "       .byte    0      ; Var External : per ora NON usato!",
                     ""}));
    // Dopo gives back just the lines, so the failure flag is read from the writer that Banco has
    // kept.
    EXPECT_FALSE(b.s->fallito);
}

// The lines after the common ones, by type group and terminal.
TEST(GnuVariables, RecordTailsByGroupAndTerminal) {
    // An INT takes its index word from indIndex and the byte after the type from nEleIndex. On ARM
    // the size and the type are two separate bytes, LONG_WIDE and INT. Elsewhere they are added
    // into one, and the next byte is 0.
    pg::Variabile intero = Var("INT");
    intero.dimVar = "LONG_WIDE";
    intero.indIndex = "7";
    intero.nEleIndex = 3;
    intero.cifreVar = 4;
    // A graph uses the fields in its own way. MaxBitScale goes to y_1, because tMaxENG holds the
    // height in pixels. Num_Ref 13 is written 0x31, its two decimal digits exchanged. The width of
    // 27.5 cells is rounded to 28 (0x1C) as a byte, but cut to 27*X_CHAR on ARM.
    pg::Variabile grafico = Var("GRAPH");
    grafico.MaxBitScale = 7;
    grafico.index = 2;
    grafico.cifreVar = 10;
    grafico.Num_Ref = 13;
    grafico.dimVar = "WORD_WIDE";
    grafico.indPlc = 4;
    grafico.bitIndex = "165";  // 27.5 cells
    grafico.tMaxENG = 40;      // 5 rows
    grafico.varDim = "6";
    grafico.Div_AsseY = 3;
    grafico.Ref0 = 100;
    grafico.Ref1 = -20;
    // With no size word a graph's form byte is 0, whereas an INT or an object without one gets
    // WORD_WIDE. A Num_Ref of a single digit has nothing to exchange, so 5 is written 0x5.
    pg::Variabile graficoArm = grafico;
    graficoArm.dimVar = "";
    graficoArm.Num_Ref = 5;
    // A TACHI is written as TACHI_1 and ends with a pointer to its string table, where other
    // graphic records have the two references. TACHI_2 keeps its name and has the references.
    // Their Y dimension comes from the compiled DimY.
    pg::Variabile tachi = Var("TACHI");
    tachi.MaxBitScale = 9;
    tachi.Num_Ref = 30;
    tachi.varDim = "2";
    pg::Variabile tachi2 = tachi;
    tachi2.tipoVar = "TACHI_2";
    tachi2.varDim = "010";  // a dial's size typed with a leading zero is 10, not octal 8
    pg::Variabile bit = Var("BIT_STR");
    bit.cifreVar = 6;
    pg::Variabile ogg = Var("OBJ");
    ogg.indIndex = "9";
    // Bit 3 has the mask 1 << 3 = 8, the word expected in this record. On ARM the object's size is
    // in pixels: 3 cells of 6 are 18 and 2 cells of 8 are 16. Elsewhere it stays in cells, 0x03
    // and 0x02.
    pg::Variabile bitOgg = Var("BIT_OBJ");
    bitOgg.bitIndex = "3";
    pg::Variabile isto = Var("ISTO");
    // One compiled record serves all the rows. Its index mask of 8 agrees with bit 3 of the bit
    // object, and the object pointer appears in the remark beside vObj_000_000.
    S20Variabile c = Banco::Compilata();
    c.MascheraIndice = "0008";
    c.PuntatoreOggetti = "00000500";
    const Righe esterno = {"       .byte    0      ; Var External : per ora NON usato!"};
    // The four graph fields exist in the records of graphic terminals even when the variable is no
    // graph, and are then 0. Their dimensions are bytes here and words on ARM, so the two record
    // layouts differ in length.
    const Righe vuotiAltro = {"       .byte    0      ; Graph : X Dimension", "       .byte    0      ; Graph : Y Dimension",
                              "       .byte    0      ; Graph : X Divisions", "       .byte    0      ; Graph : Y Divisions"};
    const Righe vuotiArm = {"       .word    0      ; Graph : X Dimension", "       .word    0      ; Graph : Y Dimension",
                            "       .byte    0      ; Graph : X Divisions", "       .byte    0      ; Graph : Y Divisions"};
    const Righe riferimenti = {"       .word    0      ; Graph : Reference 1", "       .word    0      ; Graph : Reference 2"};
    // Joins blocks of lines into one list, so that a row can name the parts it shares with others
    // and spell out just what is its own.
    auto unisci = [](std::initializer_list<Righe> parti) {
        Righe r;
        for (const auto& p : parti) r.insert(r.end(), p.begin(), p.end());
        return r;
    };
    struct Caso {
        const char* nome;
        Terminale tipo;
        pg::Variabile v;
        Righe coda;
    } casi[] = {
        {"INT, ARM colour", Terminale::ArmColori, intero,
         unisci({{"       .long    0      ; y_1", "       .word    7", "       .byte    4    ; displayed digits",
                  "       .byte    0    ; displayed decimals", "       .byte    LONG_WIDE    ; form", "       .byte    INT",
                  "       .byte    3", "       .byte    COM_0      ; External COM",
                  "       .word    1      ; External Var Num"},
                 vuotiArm, riferimenti, {""}})},
        {"INT, text ARM: no graph fields", Terminale::TestoArm, intero,
         {"       .long    0      ; y_1", "       .word    7", "       .byte    4    ; displayed digits",
          "       .byte    0    ; displayed decimals", "       .byte    LONG_WIDE    ; form", "       .byte    INT",
          "       .byte    3", "       .byte    COM_0      ; External COM", "       .word    1      ; External Var Num",
          ""}},
        {"INT, other colour", Terminale::AltroColori, intero,
         unisci({{"       .long    0      ; y_1", "       .word    7", "       .byte    4    ; displayed digits",
                  "       .byte    0    ; displayed decimals", "       .byte    LONG_WIDE+INT    ; form", "       .byte    0",
                  "       .byte    3"},
                 esterno, vuotiAltro, riferimenti, {""}})},
        {"GRAPH, other mono", Terminale::AltroMono, grafico,
         {"       .long    7      ; y_1", "       .word    2    ; index", "       .byte    10    ; update time graphic",
          "       .byte    0x31    ; num of references || num curve", "       .byte    WORD_WIDE+GRAPH    ; form",
          "       .byte    0      ; dimensions", "       .byte    4    ; sub_index",
          "       .byte    0      ; Var External : per ora NON usato!", "       .byte    0x1C    ; Graph : X Dimension",
          "       .byte    0x05    ; Graph : Y Dimension", "       .byte    6    ; Graph : X Divisions",
          "       .byte    3    ; Graph : Y Divisions", "       .word    100    ; Graph : Reference 1",
          "       .word    -20    ; Graph : Reference 2", ""}},
        {"GRAPH, ARM mono, no size word", Terminale::ArmMono, graficoArm,
         {"       .long    7      ; y_1", "       .word    2    ; index", "       .byte    10    ; update time graphic",
          "       .byte    0x5    ; num of references || num curve", "       .byte    0    ; form",
          "       .byte    GRAPH    ; dimensions", "       .byte    4    ; sub_index",
          "       .byte    0      ; Var External : per ora NON usato!", "       .word    27*X_CHAR    ; Graph : X Dimension",
          "       .word    5*Y_CHAR    ; Graph : Y Dimension", "       .byte    6    ; Graph : X Divisions",
          "       .byte    3    ; Graph : Y Divisions", "       .word    100    ; Graph : Reference 1",
          "       .word    -20    ; Graph : Reference 2", ""}},
        {"TACHI, other colour", Terminale::AltroColori, tachi,
         unisci({{"       .long    9      ; y_1", "       .word    30", "       .byte    2",
                  "       .byte    0x02    ; Y Dimension", "       .byte    WORD_WIDE+TACHI_1    ; form",
                  "       .byte    0      ; Dimension NORM", "       .byte    0"},
                 esterno, vuotiAltro,
                 {"       .long    s_000_000      ; string or array pointer", "", "       .global     s_000_000",
                  "s_000_000:", ""}})},
        {"TACHI, ARM colour", Terminale::ArmColori, tachi,
         unisci({{"       .long    9      ; y_1", "       .word    30", "       .byte    2",
                  "       .byte    0x02    ; Y Dimension", "       .byte    WORD_WIDE      ; form", "       .byte    TACHI_1",
                  "       .byte    0", "       .byte    COM_0      ; External COM",
                  "       .word    1      ; External Var Num"},
                 vuotiArm,
                 {"       .long    s_000_000      ; string or array pointer", "", "       .global     s_000_000",
                  "s_000_000:", ""}})},
        {"TACHI_2, other mono", Terminale::AltroMono, tachi2,
         unisci({{"       .long    9      ; y_1", "       .word    30", "       .byte    10",
                  "       .byte    0x02    ; Y Dimension", "       .byte    WORD_WIDE+TACHI_2    ; form",
                  "       .byte    0      ; Dimension NORM", "       .byte    0"},
                 esterno, vuotiAltro, riferimenti, {""}})},
        {"BIT_STR, text", Terminale::Testo, bit,
         unisci({{"       .long    bs_000_000      ; string or array pointer", "       .word    8",
                  "       .byte    6    ; displayed digits", "       .byte    0    ; displayed decimals",
                  "       .byte    WORD_WIDE+BIT_STR    ; form", "       .byte    0      ; Dimension NORM",
                  "       .byte    0"},
                 esterno, {"", "       .global     bs_000_000", "bs_000_000:", ""}})},
        {"OBJ, other mono", Terminale::AltroMono, ogg,
         unisci({{"       .long    vObj_000_000      ;(0x00000500)", "       .word    9",
                  "       .byte    0x03    ; X Dimension", "       .byte    0x02    ; Y Dimension",
                  "       .byte    WORD_WIDE+OBJ    ; form", "       .byte    0", "       .byte    0"},
                 esterno, vuotiAltro, riferimenti, {"", "       .global   vObj_000_000", "vObj_000_000:", ""}})},
        {"BIT_OBJ, ARM mono", Terminale::ArmMono, bitOgg,
         unisci({{"       .long    vObj_000_000      ;(0x00000500)", "       .word    8",
                  "       .byte    18    ; X Dimension", "       .byte    16    ; Y Dimension",
                  "       .byte    WORD_WIDE    ; form", "       .byte    BIT_OBJ", "       .byte    0",
                  "       .byte    COM_0      ; External COM", "       .word    1      ; External Var Num"},
                 vuotiArm, riferimenti, {"", "       .global   vObj_000_000", "vObj_000_000:", ""}})},
        {"ISTO, text", Terminale::Testo, isto,
         unisci({{"       .long    0      ; y_1", "       .word    0", "       .byte    0    ; displayed digits",
                  "       .byte    0    ; displayed decimals", "       .byte    WORD_WIDE+H_ISTO    ; form",
                  "       .byte    0      ; Dimension NORM", "       .byte    0"},
                 esterno, {""}})},
    };
    for (const auto& caso : casi) {
        Banco b(caso.tipo);
        // The project has no string, bit-string or image entries in this test, so the tables after
        // the records are a bare label. The label is still needed, because the record points to
        // it.
        b.Aggiungi(caso.v, c);
        const Righe r = b.Dopo(gnu::ScriviRecordVariabili);
        EXPECT_EQ(Coda(r), caso.coda) << caso.nome;
        EXPECT_FALSE(b.s->fallito) << caso.nome;
    }
}

// A variable shown on two pages has one entry and a record on each page, and its port ordinal
// counts the entries before it on the same port.
TEST(GnuVariables, SharedVariablesAndPortOrdinals) {
    Banco b(Terminale::ArmColori);
    // The second page has to be added on both sides, the project's and the compiled model's,
    // before anything is written for it.
    pg::Redim(b.p.Lingue[1].Pagine, 2);
    b.m.Pagine.resize(2);
    pg::Variabile a = Var("INT"), c = Var("INT");
    c.valCom = "COM_1";
    b.Aggiungi(a);
    b.Aggiungi(c);
    // Aggiungi has already copied the first variable, so changing the id here makes a third one on
    // COM_0 and leaves entry 1 as it was.
    a.idVariabile = "13";
    const int terza = b.Aggiungi(a);
    // The entry is made by hand because Aggiungi adds to page 0 and would also create another used
    // variable. This one points to the existing index.
    b.m.Pagine[1].Variabili.push_back({"01", "01", "", terza});
    b.m.Pagine[1].NumeroVariabili = "01";
    const auto& s = b.S();
    // The counts run per port: entries 1 and 3 are on COM_0 and get 1 and 2, while entry 2 is the
    // first on COM_1 and gets 1 as well.
    EXPECT_EQ(gnu::TrovaSottoIndiceVariabile(s, 1), "1");
    EXPECT_EQ(gnu::TrovaSottoIndiceVariabile(s, 2), "1");
    EXPECT_EQ(gnu::TrovaSottoIndiceVariabile(s, terza), "2");
    // This call replaces the writer that s refers to, so the ordinals are read above it and s is
    // not touched afterwards.
    gnu::Scrittore& w = b.S();
    gnu::ScriviRecordVariabili(w, 1);
    const Righe r = Banco::Dividi(w.testo);
    ASSERT_GT(r.size(), 5u);
    // The label is made of the page index and the position on that page, so the third used
    // variable is var_001_0 here. Its port ordinal below is still 2, because it counts through the
    // used variables and not through the page.
    EXPECT_EQ(r[3], "       .global   var_001_0");
    EXPECT_EQ(r[4], "var_001_0:      ;(0x000400)");
    EXPECT_NE(std::find(r.begin(), r.end(), "       .word    2      ; External Var Num"), r.end());
}

// A value the assembler cannot take as a whole number is reported once, naming the variable, and
// the write fails; a whole number written with a point is written plainly.
TEST(GnuVariables, FractionsAreRefusedNamingTheVariable) {
    // The sink is not handed to anything, so it has to exist before the write for the messages to
    // reach it.
    parvela::platform::RecordingMessageSink sink;
    Banco b(Terminale::AltroMono);
    pg::Variabile v = Var("INT");
    v.idVariabile = "77";
    // Two fields of the same variable hold fractions, 1.5 in the scale and "2,5" in the minimum,
    // where the comma is read as a decimal point. Just one message is expected for both.
    v.sMinENG = 1.5;
    v.minimo = "2,5";
    v.massimo = "3.0";
    b.Aggiungi(v);
    const Righe r = b.Dopo(gnu::ScriviRecordVariabili);
    EXPECT_TRUE(b.s->fallito);
    ASSERT_EQ(sink.Numeri(), std::vector<int>{gnu::kMsgValoreNonIntero});
    EXPECT_NE(sink.messaggi[0].testo.find("77"), std::string::npos) << sink.messaggi[0].testo;
    EXPECT_EQ(r[8], "       .long    3      ; Maximum Value (or Max Address)");
    EXPECT_EQ(r.back(), "");  // the rest is still written, for whoever reads the file

    // An empty field counts as 0, a name passes through, and a number with an exponent is spelled
    // out. A value with no whole-number form gives no operand at all, which the caller has to turn
    // into a failure.
    EXPECT_EQ(gnu::OperandoIntero(""), "0");
    EXPECT_EQ(gnu::OperandoIntero("-12"), "-12");
    EXPECT_EQ(gnu::OperandoIntero("DATA_05"), "DATA_05");
    EXPECT_EQ(gnu::OperandoIntero("1e3"), "1000");
    EXPECT_EQ(gnu::OperandoIntero("0.25"), std::nullopt);
    EXPECT_EQ(gnu::OperandoDouble(-0.0), "0");
    // Four thousand million is beyond a signed 32-bit number but fits an unsigned one, and is
    // written out in full without an exponent.
    EXPECT_EQ(gnu::OperandoDouble(4e9), "4000000000");
    EXPECT_EQ(gnu::OperandoDouble(std::nan("")), std::nullopt);
}

// A whole-number field holds a whole number or one name: an expression or a number in another base
// would assemble to another value than the page image holds, and a word cut past 16 bits as well; so
// the write fails naming the page, the variable, the field and its text.
TEST(GnuVariables, WholeNumberFieldsTakeNoExpression) {
    const struct {
        // A row is the type, the change to make, the text expected in the message, and optionally
        // the message number and terminal. Rows that leave out the last two expect the not-whole
        // message on a colour terminal without ARM.
        const char* tipo;
        void (*cambia)(pg::Variabile&);
        const char* atteso;
        int messaggio = gnu::kMsgCampoNonIntero;
        Terminale terminale = Terminale::AltroColori;
    } casi[] = {
        {"INT", [](pg::Variabile& v) { v.minimo = "D11+1"; }, "minimo = D11+1"},
        {"INT", [](pg::Variabile& v) { v.massimo = "0x10"; }, "massimo = 0x10"},
        {"INT", [](pg::Variabile& v) { v.indIndex = "2*3"; }, "indIndex = 2*3"},
        {"GRAPH", [](pg::Variabile& v) { v.varDim = "D11+1"; }, "varDim = D11+1"},
        {"TACHI", [](pg::Variabile& v) { v.varDim = "-D11"; }, "varDim = -D11"},
        // Made of a number's characters, but no number: not told as a fraction.
        {"INT", [](pg::Variabile& v) { v.minimo = "1-2"; }, "minimo = 1-2"},
        {"INT", [](pg::Variabile& v) { v.massimo = "1,2,3"; }, "massimo = 1,2,3"},
        {"GRAPH", [](pg::Variabile& v) { v.Ref0 = 70000; }, "riferimento1 = 70000", gnu::kMsgFuoriParola},
        {"GRAPH", [](pg::Variabile& v) { v.Ref1 = -32769; }, "riferimento2 = -32769", gnu::kMsgFuoriParola},
        // A graph's size in cells is a byte (ARM: the pixels again, a word); its update time a byte.
        {"GRAPH", [](pg::Variabile& v) { v.bitIndex = "1e30"; }, "bitIndex = 1e30", gnu::kMsgFuoriByte},
        {"GRAPH", [](pg::Variabile& v) { v.bitIndex = "1533"; }, "bitIndex = 1533", gnu::kMsgFuoriByte},
        {"GRAPH", [](pg::Variabile& v) { v.tMaxENG = -16; }, "tMaxENG = -16", gnu::kMsgFuoriByte},
        {"GRAPH", [](pg::Variabile& v) { v.bitIndex = "-1e30"; }, "bitIndex = -1e30", gnu::kMsgFuoriParola, Terminale::ArmMono},
        {"GRAPH", [](pg::Variabile& v) { v.bitIndex = "65540"; }, "bitIndex = 65540", gnu::kMsgFuoriParola, Terminale::ArmMono},
        {"GRAPH", [](pg::Variabile& v) { v.cifreVar = -1; }, "cifreVar = -1", gnu::kMsgFuoriByte},
        // The mask word of a bit object carries bits 0 to 15.
        {"BIT_OBJ", [](pg::Variabile& v) { v.bitIndex = "16"; }, "bitIndex = 16", gnu::kMsgFuoriParola},
        {"BIT_OBJ", [](pg::Variabile& v) { v.bitIndex = "9e99"; }, "bitIndex = 9e99", gnu::kMsgFuoriParola},
    };
    // Some limits are reached after conversion. 1533 pixels are 255.5 cells, rounded to 256, one
    // above a byte. On ARM 65540 pixels are 10923 whole cells, again 65538 pixels, above the 65535
    // of a word. A height of -16 is -2 rows.
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.atteso);
        parvela::platform::RecordingMessageSink sink;
        Banco b(caso.terminale);
        pg::Variabile v = Var(caso.tipo);
        v.idVariabile = "77";
        caso.cambia(v);
        b.Aggiungi(v);
        const Righe r = b.Dopo(gnu::ScriviRecordVariabili);
        EXPECT_TRUE(b.s->fallito);
        // Exactly one message per row: a field that fails must not set off a second complaint
        // about the same variable.
        ASSERT_EQ(sink.Numeri(), std::vector<int>{caso.messaggio});
        const std::string& testo = sink.messaggi[0].testo;
        // The message names the page counted from 1, then type, id and port of the variable, then
        // the field with its text as typed. Ref0 and Ref1 are called riferimento1 and riferimento2
        // there.
        EXPECT_NE(testo.find(" 1, " + std::string(caso.tipo) + " 77 COM_0: " + caso.atteso), std::string::npos) << testo;
        const std::string atteso = caso.atteso;
        // Takes the part after the equals sign, for example "D11+1", and demands that no line of
        // the output contains it. The search is for a substring, so a new row needs a value that
        // does not turn up elsewhere in the record.
        const std::string valore = atteso.substr(atteso.find("= ") + 2);
        for (const auto& riga : r) EXPECT_EQ(riga.find(valore), std::string::npos) << riga;
    }
    // An ARM terminal takes an object's size in pixels, one byte each: 43 cells of 6 pixels are 258.
    {
        parvela::platform::RecordingMessageSink sink;
        Banco b(Terminale::ArmColori);
        S20Variabile c = Banco::Compilata();
        // DimX is hexadecimal: 2A is 42 cells, and 42 x 6 = 252 still fits in a byte. 2B is 43
        // cells and 258 pixels, which does not.
        c.DimX = "2A";
        b.Aggiungi(Var("OBJ"), c);
        const Righe r = b.Dopo(gnu::ScriviRecordVariabili);
        EXPECT_NE(std::find(r.begin(), r.end(), "       .byte    252    ; X Dimension"), r.end());
        EXPECT_FALSE(b.s->fallito);
        c.DimX = "2B";
        // Replaces the compiled record of the same variable and writes again with a new writer,
        // whose failure flag starts clear.
        b.m.Variabili.back() = c;
        b.Dopo(gnu::ScriviRecordVariabili);
        EXPECT_TRUE(b.s->fallito);
        // The sink has been listening since before the first write. A single message in total
        // therefore also shows that the width of 252 was accepted silently.
        ASSERT_EQ(sink.Numeri(), std::vector<int>{gnu::kMsgFuoriByte});
        EXPECT_NE(sink.messaggi[0].testo.find("X Dimension = 258"), std::string::npos) << sink.messaggi[0].testo;
    }
    // A name stays a name for the equates, blanks around a number go.
    EXPECT_EQ(gnu::OperandoIntero("D11"), "D11");
    EXPECT_EQ(gnu::OperandoIntero(" 12 "), "12");
    // Two names with a blank between them are not one operand, and digits followed by a letter are
    // neither a number nor a name. Both give no operand.
    EXPECT_EQ(gnu::OperandoIntero("D11 D12"), std::nullopt);
    EXPECT_EQ(gnu::OperandoIntero("1x"), std::nullopt);
}

// A type, size or port word the record writes as it stands is one name or one number, or the write
// fails naming the variable; so is the size of the VAR object that shows it. Words the terminal form
// does not write are not judged.
TEST(GnuVariables, WordsWrittenAsTheyStandAreOneOperand) {
    // The assembler reads a comma as the start of a second value, so one field would take two
    // places and push the rest of the record along. A sum is one value, but another than the word
    // that was typed.
    const struct {
        Terminale terminale;
        void (*cambia)(pg::Variabile&);
        const char* atteso;
    } casi[] = {
        {Terminale::AltroMono, [](pg::Variabile& v) { v.tipoVar = "INT,1"; }, "tipoVar = INT,1"},
        {Terminale::AltroColori, [](pg::Variabile& v) { v.dimVar = "WORD_WIDE+1"; }, "dimVar = WORD_WIDE+1"},
        {Terminale::AltroColori, [](pg::Variabile& v) { v.varDim = "D11 D12"; }, "varDim = D11 D12"},
        {Terminale::ArmMono, [](pg::Variabile& v) { v.valCom = "COM_1,2"; }, "valCom = COM_1,2"},
    };
    // Each row runs on a terminal that writes the changed field: the port is tried on ARM because
    // the other records have no port name in them.
    for (const auto& caso : casi) {
        parvela::platform::RecordingMessageSink sink;
        Banco b(caso.terminale);
        pg::Variabile v = Var("INT");
        v.idVariabile = "77";
        caso.cambia(v);
        b.Aggiungi(v);
        b.Dopo(gnu::ScriviRecordVariabili);
        EXPECT_TRUE(b.s->fallito) << caso.atteso;
        ASSERT_EQ(sink.Numeri(), std::vector<int>{gnu::kMsgOperandoNonSingolo}) << caso.atteso;
        EXPECT_NE(sink.messaggi[0].testo.find(caso.atteso), std::string::npos) << sink.messaggi[0].testo;
    }
    {
        parvela::platform::RecordingMessageSink sink;
        Banco b(Terminale::AltroColori);
        auto& pagina = b.Pagina();
        pg::Redim(pagina.Celle, 1);
        pagina.Celle[1].Var = Var("INT");
        // The VAR object is the second one and shows cell 1. The message must name object 2, so
        // the two numbers are kept different to tell them apart.
        pg::Redim(pagina.FunzioniGrafiche, 2);
        pagina.FunzioniGrafiche[2].Tipo = "VAR";
        pagina.FunzioniGrafiche[2].Map = "1";
        pagina.FunzioniGrafiche[2].Attr3 = "D12,1";
        b.Aggiungi(Var("INT"));
        b.Dopo(gnu::ScriviListaVariabiliGrafica);
        EXPECT_TRUE(b.s->fallito);
        ASSERT_EQ(sink.Numeri(), std::vector<int>{gnu::kMsgOperandoNonSingolo});
        EXPECT_NE(sink.messaggi[0].testo.find(" 2, Attr3 = D12,1"), std::string::npos) << sink.messaggi[0].testo;
    }
    // A port a non-ARM record does not write, and a size a text terminal writes as "Dimension NORM".
    for (const auto& [terminale, cambia] : {std::pair{Terminale::AltroMono, +[](pg::Variabile& v) { v.valCom = "COM_1,2"; }},
                                            std::pair{Terminale::Testo, +[](pg::Variabile& v) { v.varDim = "D11 D12"; }}}) {
        parvela::platform::RecordingMessageSink sink;
        Banco b(terminale);
        pg::Variabile v = Var("INT");
        // Both changes are plain function pointers, made from lambdas by the unary plus. Without
        // it the two pairs would have different types and could not share one list.
        cambia(v);
        b.Aggiungi(v);
        b.Dopo(gnu::ScriviRecordVariabili);
        EXPECT_FALSE(b.s->fallito);
        EXPECT_TRUE(sink.Numeri().empty());
    }
}

// --- tables ---

pg::VarStringa Stringa(const std::string& nome, const std::string& plc, Righe testi) {
    // An entry for the project's string list. The output tables are chosen by the number in the
    // name, the port and the PLC index together. The texts are appended, so anything already in
    // the list stays in front of them.
    pg::VarStringa s;
    s.NomeVar = nome;
    s.Com = "COM_0";
    s.IndPlc = plc;
    s.Stringhe.insert(s.Stringhe.end(), testi.begin(), testi.end());
    return s;
}

TEST(GnuTables, StringTablesFitEveryTextToTheWidth) {
    struct Caso {
        const char* nome;
        const char* tipo;
        // The width goes to cifreVar, the field that holds the number of characters shown. STR
        // texts are cut or padded to it. TACHI texts get a final zero byte after that, and an
        // empty one is written as the zero byte alone.
        int larghezza, lingue;
        Righe testi;
        Righe atteso;
    } casi[] = {
        {"STR", "STR", 8, 1, {"ON", "ABCDEFGHIJKL", "say \"hi\"", ""},
         {"       .ascii      \"ON      \"", "       .ascii      \"ABCDEFGH\"", "       .ascii      \"say \\\"hi\\\"\"",
          "       .ascii      \"        \""}},
        {"TACHI", "TACHI", 3, 1, {"LOW", "", "HIGHER"},
         {"       .ascii      \"LOW\\0\"", "       .ascii      \"\\0\"", "       .ascii      \"HIG\\0\""}},
        {"width 0", "STR", 0, 1, {"X"}, {"       .ascii      \"\""}},
        {"STR, two languages", "STR", 2, 2, {"A"},
         {"       .ascii      \"A \"", "", "       .ascii      \"A \"", ""}},
        {"TACHI, two languages", "TACHI", 2, 2, {"A"}, {"       .ascii      \"A \\0\"", "       .ascii      \"A \\0\""}},
    };
    for (const auto& c : casi) {
        Banco b(Terminale::AltroColori, c.lingue);
        for (int l = 1; l <= c.lingue; ++l) {
            // Each language holds the same three entries, and just the last matches in both number
            // and PLC. A wrong match would show the text "no" in the table.
            auto& lista = b.p.Lingue[size_t(l)].VarStringhe;
            lista.push_back(Stringa("Str07", "0", {"no"}));  // 07 is not 7
            lista.push_back(Stringa("Str7", "1", {"no"}));   // another PLC
            lista.push_back(Stringa("Str7", "0", c.testi));
        }
        // The escape marks do not count towards the width: say "hi" has eight characters and fills
        // a width of 8 exactly, although it is written with two backslashes more.
        pg::Variabile v = Var(c.tipo);
        v.idVariabile = "7";
        v.cifreVar = short(c.larghezza);
        // This INT puts the tested variable second on the page, so the label ends in 001 while its
        // index among the used variables is 2. A writer that confused the two numbers would fail
        // here.
        b.Aggiungi(Var("INT"));
        const int i = b.Aggiungi(v);
        gnu::Scrittore& s = b.S();
        gnu::ScriviTabellaStringhe(s, 0, i);
        Righe atteso = {"", "       .global     s_000_001", "s_000_001:"};
        atteso.insert(atteso.end(), c.atteso.begin(), c.atteso.end());
        atteso.push_back("");  // language 1 has more than one string variable
        EXPECT_EQ(Banco::Dividi(s.testo), atteso) << c.nome;
    }
}

TEST(GnuTables, BitStringTablesTakeTheBitOfTheVariable) {
    // Three spellings of the bit: a plain one, one beyond the last bit of the word, and one with a
    // leading zero. Bit 16 has no texts and leaves a bare label.
    for (const char* bitIndex : {"3", "16", "03"}) {
        Banco b(Terminale::Testo, 2);
        for (int l = 1; l <= 2; ++l) {
            pg::VarBitStringa s;
            s.NomeVar = "Bit12";
            s.Com = "COM_0";
            s.IndPlc = "";  // no PLC address: the variable's address 0
            // Texts are stored one place above the bit they belong to, so bit 3 is in slot 4. Bit
            // 0 is in slot 1, as Sorgente uses it.
            s.Falso[4] = l == 1 ? "off" : "aus";
            s.Vero[4] = l == 1 ? "on" : "ein";
            b.p.Lingue[size_t(l)].VarBitStringhe.push_back(s);
        }
        pg::Variabile v = Var("BIT_STR");
        v.bitIndex = bitIndex;
        v.cifreVar = 4;
        const int i = b.Aggiungi(v);
        gnu::Scrittore& s = b.S();
        gnu::ScriviTabellaStringhe(s, 0, i);
        // Within a language the false text comes before the true one, both padded to the four
        // digits of the variable, and a blank line closes the pair before the next language.
        Righe atteso = {"", "       .global     bs_000_000", "bs_000_000:"};
        // "03" is bit 3 to the compile too: the record's mask names it, so its texts must be here.
        if (std::string(bitIndex) != "16")
            atteso.insert(atteso.end(), {"       .ascii      \"off \"", "       .ascii      \"on  \"", "",
                                         "       .ascii      \"aus \"", "       .ascii      \"ein \"", ""});
        EXPECT_EQ(Banco::Dividi(s.testo), atteso) << bitIndex;
    }
}

TEST(GnuTables, ImageTablesPointToTheImagesInOrder) {
    Banco b(Terminale::AltroColori);
    // The label objS_ takes its number from the place in this list, and the object's table finds
    // that place by the address.
    b.m.Immagini.resize(2);
    b.m.Immagini[0].Indirizzo = "001000";
    b.m.Immagini[1].Indirizzo = "002000";
    S20Variabile c = Banco::Compilata();
    // The object's addresses have eight digits and the image list's six, and they still have to
    // match. The order of the object is kept, 2000 before 1000. The unknown 3000 gets objS_000
    // with a remark, so later images do not move up a place.
    c.ImmaginiOggetto = {"00002000", "00003000", "00001000"};
    b.Aggiungi(Var("INT"));
    const int i = b.Aggiungi(Var("BIT_OBJ"), c);
    gnu::Scrittore& s = b.S();
    // The arguments are the page, the position on the page (1, since an INT comes first) and the
    // index among the used variables. The first two make the label.
    gnu::ScriviTabellaImmagini(s, 0, 1, i);
    EXPECT_EQ(Banco::Dividi(s.testo),
              (Righe{"       .global   vObj_000_001", "vObj_000_001:", "       .long   objS_001    ;(0x002000)",
                     "       .long   objS_000     ; Image Pointer NOT FOUND", "       .long   objS_000    ;(0x001000)", ""}));
}

// --- keys ---

S20PulsanteTouch Tasto(bool testi, bool colori) {
    // A touch key with a picture or with texts. Position and size have four digits with colour and
    // two without, in step with the words or bytes the writer uses for them. The pressed macro has
    // parameters and the released one is zero, which makes the two blocks easy to tell apart.
    S20PulsanteTouch t;
    t.CodiceTasto = "01";
    t.Attributo = testi ? "05" : "45";
    t.X = colori ? "0010" : "02";
    t.Y = colori ? "0020" : "03";
    t.Larghezza = colori ? "0030" : "04";
    t.Altezza = colori ? "0040" : "05";
    if (colori) {
        t.ColoreFore = "0F";
        t.ColoreBack = "E0";
    }
    if (!testi) {
        t.IndirizzoImmagine = "00001000";
        // A picture key has a second image on colour displays. In a text key the same place in the
        // record takes the back colour as a long, which keeps the two kinds of key equally long.
        if (colori) t.IndirizzoImgBack = "00002000";
    }
    t.CodiceMacroP = "01";
    t.ComP = "01";
    t.PlcP = "02";
    t.Par1P = "000C";
    t.Par2P = "0003";
    t.CodiceMacroR = "00";
    t.ComR = "01";
    t.PlcR = "00";
    t.Par1R = "0000";
    t.Par2R = "0000";
    return t;
}

TEST(GnuKeys, TouchKeysWithPicturesAndFaceTexts) {
    for (bool colori : {true, false}) {
        Banco b(colori ? Terminale::AltroColori : Terminale::AltroMono, 2);
        // The word is in mixed case here and in capitals elsewhere. Both have to choose touch keys
        // over the key macro tables.
        b.t.Keys = "Touch";
        b.m.Immagini.resize(2);
        b.m.Immagini[0].Indirizzo = "001000";
        b.m.Immagini[1].Indirizzo = "002000";
        S20PulsanteTouch figura = Tasto(false, colori);
        S20PulsanteTouch testo = Tasto(true, colori);
        testo.CodiceTasto = "02";
        // One pointer for each language. They lead to the labels kptr_000_1_0 and kptr_000_1_1,
        // numbered by page, key and language.
        testo.PuntatoriTesti = {"00003000", "00003100"};
        TestoTouch t1;
        t1.X = "01";
        t1.Y = "02";
        t1.ValoreDimensione = "00";  // D11 (and NORM)
        t1.ValoreModo = "04";        // REVE
        t1.Font = "01";
        t1.Fore = "0F";
        t1.Back = "00";
        t1.Stringa = "OK\"";
        TestoTouch t2 = t1;
        t2.ValoreDimensione = "30";  // D22
        t2.Stringa = "NO";
        // The texts of the second language start as copies of the first, so just the changes below
        // separate them. The font is taken from the language's own text, while the changed X must
        // not appear in the output.
        TestoTouch s1 = t1, s2 = t2;
        s1.X = "09";  // positions come from language 1
        s1.Font = "02";
        s1.Stringa = "SI";
        // An empty translation is still written as an empty string. The count of two texts per
        // language would otherwise be wrong.
        s2.Stringa = "";
        // The outer list runs over the languages and the inner one over the texts of the key.
        testo.TestiTouch = {{t1, t2}, {s1, s2}};
        b.m.Pagine[0].PulsantiTouch = {figura, testo};
        const Righe r = b.Dopo(gnu::ScriviTastiPagina);
        const std::string w = colori ? "       .word   0x" : "       .byte   0x";
        Righe atteso = {"       .global keys_000", "keys_000:", "       .byte   2", "       .long   key_000_0",
                        "       .long   key_000_1", "", "key_000_0:", "       .byte   0x01         ; Key Code",
                        "       .byte   0x45         ; Attribute", w + (colori ? "0010" : "02") + "         ; X Position",
                        w + (colori ? "0020" : "03") + "         ; Y Position",
                        w + (colori ? "0030" : "04") + "         ; X Width",
                        w + (colori ? "0040" : "05") + "         ; Y High"};
        if (colori) atteso.push_back("       .byte   0x0F         ; Fore Color");
        atteso.push_back("       .long   objS_000    ;(0x001000)");
        if (colori) atteso.push_back("       .long   objS_001    ;(0x002000)");
        // Both keys come from Tasto and so have the same macro block. The third and fourth
        // operands are hexadecimal as stored, 000C and 0003, with no conversion.
        const Righe macro = {"       .byte   0x01         ; Key Pressed Macro", "       .byte   0x01,0x02      ; COM,PLC",
                             "       .word   0x000C       ; Valore",           "       .word   0x0003       ; Indirizzo",
                             "       .byte   0x00         ; Key Released Macro", "       .byte   0x01,0x00      ; COM,PLC",
                             "       .word   0x0000       ; Valore",           "       .word   0x0000       ; Indirizzo",
                             ""};
        atteso.insert(atteso.end(), macro.begin(), macro.end());
        atteso.insert(atteso.end(), {"key_000_1:", "       .byte   0x02         ; Key Code", "       .byte   0x05         ; Attribute",
                                     w + (colori ? "0010" : "02") + "         ; X Position",
                                     w + (colori ? "0020" : "03") + "         ; Y Position",
                                     w + (colori ? "0030" : "04") + "         ; X Width",
                                     w + (colori ? "0040" : "05") + "         ; Y High"});
        if (colori) atteso.push_back("       .byte   0x0F         ; Fore Color");
        atteso.push_back("       .long   kptr_000_1   ; Text  Pointer");
        // The back colour is one byte of information but is written as a long, in the place where
        // the picture key above has its second image address.
        if (colori) atteso.push_back("       .long   0xE0         ; Back Color");
        atteso.insert(atteso.end(), macro.begin(), macro.end());
        atteso.insert(atteso.end(), {"       .global kptr_000_1", "kptr_000_1:      ; Text  Pointer", "       .long kptr_000_1_0",
                                     "       .long kptr_000_1_1"});
        // The texts of each language follow the pointer list. With colour a text has its position
        // in words, then size, font and two colours. Without, it has four bytes: position, size
        // and mode.
        for (int l = 0; l < 2; ++l) {
            atteso.insert(atteso.end(), {"", "       .global kptr_000_1_" + std::to_string(l), "kptr_000_1_" + std::to_string(l) + ":",
                                         "       .byte   2       ; Number of Text"});
            const std::string font = l == 0 ? "0x01" : "0x02";
            if (colori) {
                atteso.insert(atteso.end(), {"       .word   0x01,0x02", "       .byte   D11," + font + ",0x0F,0x00"});
            } else {
                atteso.push_back("       .byte   0x01,0x02,D11,REVE");
            }
            atteso.push_back(l == 0 ? "       .asciz   \"OK\\\"\"" : "       .asciz   \"SI\"");
            if (colori)
                atteso.insert(atteso.end(), {"       .word   0x01,0x02", "       .byte   D22,0x01,0x0F,0x00"});
            else
                atteso.push_back("       .byte   0x01,0x02,D22,REVE");
            atteso.push_back(l == 0 ? "       .asciz   \"NO\"" : "       .asciz   \"\"");
        }
        EXPECT_EQ(r, atteso) << (colori ? "colour" : "mono");
    }
}

TEST(GnuKeys, TouchPortsNameTheExternalVariableWithCanOrHomeAutomation) {
    // With CAN the port byte of a key's macro holds the number of the external variable in place
    // of the port. The model name from Banco plays no part in this case.
    Banco b(Terminale::AltroColori);
    b.t.Keys = "TOUCH";
    b.t.Can_Open = "YES";
    pg::VariabileEsterna e;
    e.Data = "DATA.5";
    b.p.Plc.VariabiliEsterne.push_back(e);
    e.Data = "DATA.12";
    b.p.Plc.VariabiliEsterne.push_back(e);
    // The pressed macro has the first parameter 000C, which is 12 and so the second external
    // variable, giving 2. The released one has 0, which no variable has, and gets 0.
    b.m.Pagine[0].PulsantiTouch = {Tasto(false, true)};
    const Righe r = b.Dopo(gnu::ScriviTastiPagina);
    EXPECT_NE(std::find(r.begin(), r.end(), "       .byte   2,0x02    ; Id Var Ext,PLC"), r.end());
    EXPECT_NE(std::find(r.begin(), r.end(), "       .byte   0,0x00    ; Id Var Ext,PLC"), r.end());
    const auto& s = b.S();
    // The result counts from 1 in the order of the project's list, and 0 means that no external
    // variable has that number.
    EXPECT_EQ(gnu::TrovaIndiceDaNumero(s, 5), 1);
    EXPECT_EQ(gnu::TrovaIndiceDaNumero(s, 6), 0);
    // The set-up source places this one at DATA 100: a key on DATA 100 names it.
    e.Data = "DATA.0100";
    b.p.Plc.VariabiliEsterne.push_back(e);
    EXPECT_EQ(gnu::TrovaIndiceDaNumero(b.S(), 100), 3);
    EXPECT_EQ(gnu::TrovaIndiceDaNumero(b.S(), 0), 0);

    // Without keys the section is still a label and a count of 0, so the page can point to it.
    Banco vuota(Terminale::AltroColori);
    vuota.t.Keys = "TOUCH";
    EXPECT_EQ(vuota.Dopo(gnu::ScriviTastiPagina), (Righe{"       .global keys_000", "keys_000:", "       .byte   0", ""}));
}

S20Macro Macro(const std::string& tasto, const std::string& codice, const std::string& porta = "01") {
    // The fields are key name, macro code, port, PLC and two parameters, all hexadecimal text but
    // the name. Port "01" is written as COM_0 and "02" as COM_1, and the parameter 000C as the
    // decimal word 12.
    return {tasto, codice, porta, "01", "000C", "0002"};
}

TEST(GnuKeys, MacroTablesWriteSystemKeysThenFunctionKeys) {
    Banco b(Terminale::AltroMono);
    auto& pg0 = b.m.Pagine[0];
    // The masks tell which keys have records: bits 0 and 1 here are the keys E and ALR of the
    // terminal's list, and 00010002 has bits 1 and 16 for F_2 and F_17. They agree with the four
    // macros in the list below.
    pg0.MascheraTastiP = "0003";
    pg0.MascheraTastiFP = "00010002";
    // As the image holds them; a name the firmware constants lack (code 0x7F) keeps its slot.
    pg0.ListaMacroP = {Macro("F_2", "16"), Macro("E", "01"), Macro("ALR", "7F", "02"), Macro("F_17", "00")};
    // Nothing is set for released keys, so that table is just its label and two zero masks.
    pg0.MascheraTastiR = "0000";
    pg0.MascheraTastiFR = "00000000";
    // The expected lines of one macro record. The remark carries the key's name, which lets the
    // test see the order of the records.
    auto record = [](const std::string& macro, const std::string& porta, const std::string& tasto) {
        return Righe{"       .byte   " + macro, "       .byte   " + porta + ",0x01    ; " + tasto, "       .word   12",
                     "       .word   2", ""};
    };
    // The records come out as E, ALR, F_2, F_17, although the list above has F_2 first: system
    // keys in the order of the terminal's Keys, then function keys by number. Code 7F has no name
    // and is written as the number 127.
    Righe atteso = {"       .global keyp_000", "keyp_000:", "       .word   0x0003", "       .long   0x00010002", ""};
    for (const auto& r : {record("MAC_PAGE", "COM_0", "E"), record("127", "COM_1", "ALR"),
                          record("MAC_WP", "COM_0", "F_2"), record("MAC_NULL", "COM_0", "F_17")})
        atteso.insert(atteso.end(), r.begin(), r.end());
    atteso.insert(atteso.end(), {"", "       .global keyr_000", "keyr_000:", "       .word   0x0000",
                                 "       .long   0x00000000", ""});
    EXPECT_EQ(b.Dopo(gnu::ScriviTastiPagina), atteso);

    // QO_719 (and CAN or home automation) name the external variable of the first parameter.
    b.t.LineaModello = "Model=qo_719";
    pg::VariabileEsterna e;
    e.Data = "DATA.12";
    b.p.Plc.VariabiliEsterne.push_back(e);
    const Righe r = b.Dopo(gnu::ScriviTastiPagina);
    EXPECT_EQ(r[6], "       .byte   1,0x01    ; E");
}

// --- the sections assemble against the stand-in equates ---

// One page of every kind of variable, with touch keys or macro tables, for each terminal form.
std::string Sorgente(Banco& b, bool touch) {
    // Keys decides which of the two sections is written. The page below is given both touch keys
    // and macros, so the same data serves either choice.
    b.t.Keys = touch ? "TOUCH" : "E,ALR";
    auto& pagina = b.Pagina();
    // ISTO is a type of text terminals only.
    const char* isto = b.t.Display == "TEXT" ? "ISTO" : "V_ISTO";
    // The order matters: the loop below gives images to places 6 and 7, the two object types, and
    // a size name to the odd places.
    const char* tipi[] = {"INT", "GRAPH", "TACHI", "TACHI_2", "STR", "BIT_STR", "OBJ", "BIT_OBJ", isto, "SLIDE"};
    const int n = int(std::size(tipi));
    pg::Redim(pagina.Celle, n);
    pg::Redim(pagina.FunzioniGrafiche, n);
    b.m.Immagini.resize(1);
    b.m.Immagini[0].Indirizzo = "001000";
    // The name ends in 12, the id all these variables share, so the STR and TACHI variables find
    // their texts here.
    pg::VarStringa vs = Stringa("S12", "0", {"ONE", "TWO"});
    b.p.Lingue[1].VarStringhe.push_back(vs);
    pg::VarBitStringa bs;
    bs.NomeVar = "B12";
    bs.Com = "COM_0";
    bs.IndPlc = "0";
    bs.Falso[1] = "off";
    // The quote in this text must be escaped, or the assembler would take it for the end of the
    // string.
    bs.Vero[1] = "on \"";
    b.p.Lingue[1].VarBitStringhe.push_back(bs);
    for (int k = 0; k < n; ++k) {
        pg::Variabile v = Var(tipi[k]);
        v.ENA = v.PWD = v.PASSWORD = 1;
        v.cifreVar = 5;
        // The field has two meanings. For the bit types it is the bit, and 0 has its texts in slot
        // 1 above. For a graph it is a width in pixels, and 60 gives 10 cells.
        v.bitIndex = std::string(tipi[k]) == "BIT_STR" || std::string(tipi[k]) == "BIT_OBJ" ? "0" : "60";
        v.tMaxENG = 32;
        // Every other variable gets its size as a name, so the assembler must find D11 among the
        // equates. The rest leave the field empty.
        v.varDim = k % 2 ? "D11" : "";
        pagina.Celle[size_t(k + 1)].Var = v;
        auto& f = pagina.FunzioniGrafiche[size_t(k + 1)];
        f.Tipo = "VAR";
        f.Map = std::to_string(k + 1);
        f.Attr3 = "D12";
        f.ForeColor = "255";
        S20Variabile c = Banco::Compilata();
        if (k >= 6 && k <= 7) {
            c.PuntatoreOggetti = "00000600";
            // Both pictures are the one image of the model, so the table points to objS_000 twice,
            // the label written by hand further down.
            c.ImmaginiOggetto = {"00001000", "00001000"};
        }
        b.Aggiungi(v, c, "0002", "0003");
    }
    S20PulsanteTouch testo = Tasto(true, b.t.DisplayColori == "YES");
    testo.PuntatoriTesti = {"00003000"};
    TestoTouch t;
    t.X = t.Y = "01";
    t.ValoreDimensione = "10";
    t.ValoreModo = "00";
    t.Font = t.Fore = t.Back = "00";
    // The text is a backslash followed by A. Written without escaping, the assembler would read
    // the pair as an escape sequence and not as two characters.
    t.Stringa = "\\A";
    testo.TestiTouch = {{t}};
    b.m.Pagine[0].PulsantiTouch = {Tasto(false, b.t.DisplayColori == "YES"), testo};
    b.m.Pagine[0].MascheraTastiP = "0001";
    b.m.Pagine[0].MascheraTastiFP = "00000001";
    b.m.Pagine[0].ListaMacroP = {Macro("E", "01"), Macro("F_1", "16")};
    b.m.Pagine[0].MascheraTastiR = "0000";
    b.m.Pagine[0].MascheraTastiFR = "00000000";
    gnu::Scrittore& s = b.S();
    s.Riga("       .h8300s");
    s.Riga("       .include    \"pagequ.asm\"");
    s.Riga("       .text");
    // The images themselves are not written here, but the object tables and the picture key point
    // to this label. Without it the check for undefined symbols would fail.
    s.Riga("objS_000:");
    s.Riga("       .byte   0");
    // Graphic and text displays have different list writers, and both share the key and record
    // writers. The lists point forward to the records, which the assembler allows within one
    // source.
    if (s.displayGrafico) gnu::ScriviListaVariabiliGrafica(s, 0);
    gnu::ScriviTastiPagina(s, 0);
    if (s.displayTesto) gnu::ScriviListaVariabiliTesto(s, 0);
    gnu::ScriviRecordVariabili(s, 0);
    s.Riga("       .end");
    EXPECT_FALSE(s.fallito);
    return s.testo;
}

TEST(GnuVariables, EverySectionAssemblesWithTheModelEquates) {
    for (Terminale tipo : {Terminale::ArmColori, Terminale::ArmMono, Terminale::AltroColori, Terminale::AltroMono,
                           Terminale::Testo, Terminale::TestoArm}) {
        for (bool touch : {true, false}) {
            Banco b(tipo);
            const std::string nome = std::string(Nome(tipo)) + (touch ? ", touch" : ", keys");
            parvela::test::TempFolder dir;
            // The source includes the equates by bare name, so they are copied next to it, and the
            // tools run in that folder.
            fs::copy_file(kShipped / "models" / "DUX" / "pagequ.asm", dir / "pagequ.asm");
            parvela::test::WriteFileBytes(dir / "pages.asm", Sorgente(b, touch));
            std::string out;
            // Both the exit status and the output are checked, because a warning leaves the status
            // at 0 but does print something. The assembler has to be found by the shell, or the
            // test stops here.
            ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-as pages.asm -o pages.o", out), 0) << nome << "\n" << out;
            EXPECT_EQ(out, "") << nome;
            // The assembler treats an unknown name as external and accepts it without complaint.
            // Listing the undefined symbols is what catches a pointer to a missing label or a name
            // the equates lack.
            ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-nm -u pages.o", out), 0);
            EXPECT_EQ(out, "") << nome << ": undefined symbols";
        }
    }
}

// The compile's own model of the fixture projects, written for each page in the capabilities'
// forms, assembles cleanly: every label a record or key points to is defined.
TEST(GnuVariables, CompiledFixturesAssemble) {
    using Costruisci = pg::ModelloProgetto (*)(parvela::compile::ContestoS20&);
    // Each builder fills the compile context, terminal included, and returns the project to
    // compile with it.
    const std::pair<const char*, Costruisci> fixtures[] = {{"testo_completo", fixture::TestoCompleto},
                                                           {"con_plc", fixture::ConPlc},
                                                           {"grafico_mono", fixture::GraficoMono},
                                                           {"grafico_colori", fixture::GraficoColori}};
    for (const auto& [nome, costruisci] : fixtures) {
        for (bool arm : {false, true}) {
            fixture::Cartella cartella;
            parvela::platform::RecordingMessageSink sink;
            parvela::compile::ContestoS20 c;
            pg::ModelloProgetto p = costruisci(c);
            // The return value says only whether the compile succeeded. The compiled model is
            // fetched from Compilato() just after, and m refers to it until the end of the pass,
            // so nothing may be compiled again in between.
            ASSERT_TRUE(parvela::compile::CompilaPagine(p, c)) << nome;
            const ModelloS20& m = parvela::compile::Compilato().s20;
            // The names come from the shipped constants, which the stand-in equates define.
            parvela::comune::CaricaValoriCostanti(kShipped / "Parvela.cfg");
            // A copy, changed after the compile. The same compiled pages are thus written in both
            // forms, and the processor and key settings affect the writers alone.
            ConfigurazioneTerminale t = c.terminale;
            t.CpuARM = arm ? "YES" : "NO";
            if (std::string(nome) == "grafico_colori") t.Keys = "TOUCH";
            gnu::Scrittore s(p, m, t);
            s.Riga("       .h8300s");
            s.Riga("       .include    \"pagequ.asm\"");
            s.Riga("       .text");
            // A one-byte image under each label, numbered as the writers number them, so that the
            // pointers in keys and object tables have a target.
            for (size_t i = 0; i < m.Immagini.size(); ++i) {
                s.Riga("objS_" + gnu::Nnn(long(i)) + ":");
                s.Riga("       .byte   0");
            }
            for (int pagina = 0; pagina < int(m.Pagine.size()); ++pagina) {
                // This is called for text displays too, where it adds just a blank line, while the
                // text list below is guarded by the display type.
                gnu::ScriviListaVariabiliGrafica(s, pagina);
                gnu::ScriviTastiPagina(s, pagina);
                if (s.displayTesto) gnu::ScriviListaVariabiliTesto(s, pagina);
                gnu::ScriviRecordVariabili(s, pagina);
            }
            s.Riga("       .end");
            const std::string caso = std::string(nome) + (arm ? ", ARM" : "");
            EXPECT_FALSE(s.fallito) << caso;
            size_t voci = 0, record = 0;
            for (const auto& pg0 : m.Pagine) voci += pg0.Variabili.size();
            // Each record has one address line with this remark, so counting the remarks counts
            // the records. The total must equal the entries of all pages, which shows that no
            // variable was skipped even if the source assembles.
            for (size_t k = 0; (k = s.testo.find("; Var Address", k)) != std::string::npos; ++k) ++record;
            EXPECT_EQ(record, voci) << caso;
            parvela::test::TempFolder dir;
            fs::copy_file(kShipped / "models" / "DUX" / "pagequ.asm", dir / "pagequ.asm");
            parvela::test::WriteFileBytes(dir / "pages.asm", s.testo);
            std::string out;
            ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-as pages.asm -o pages.o", out), 0) << caso << "\n" << out;
            EXPECT_EQ(out, "") << caso;
            ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-nm -u pages.o", out), 0);
            EXPECT_EQ(out, "") << caso << ": undefined symbols";
        }
    }
}

}  // namespace
