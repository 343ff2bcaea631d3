// What a save writes back of a file the user opened and did not edit: for each kind of file the
// program rewrites, what a hand or another version may leave in it comes back byte for byte, and
// where the file's rules put a value in its normal form the case says so and expects that form.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/ImpostazioniProgramma.h"
#include "common/MultiIni.h"
#include "project/FileProgetto.h"
#include "project/ProfiliTest.h"
#include "support/TempFolder.h"

namespace riscrittura {

namespace comune = parvela::comune;
namespace progetto = parvela::progetto;
namespace test = parvela::test;
using parvela::progetto::test::ProfiloFixture;

std::string Fixture(const std::string& name) {
    return test::ReadFileBytes(std::string(PARVELA_TEST_DATA) + "/project/" + name);
}

// `testo` with `nuove` put after the first line that is `riga` (with its CR LF).
std::string Dopo(std::string testo, const std::string& riga, const std::string& nuove) {
    const std::size_t i = testo.find(riga + "\r\n");
    EXPECT_NE(i, std::string::npos) << riga;
    if (i != std::string::npos) testo.insert(i + riga.size() + 2, nuove);
    return testo;
}

std::string Sostituisci(std::string testo, const std::string& da, const std::string& a) {
    const std::size_t i = testo.find(da);
    EXPECT_NE(i, std::string::npos) << da;
    if (i != std::string::npos) testo.replace(i, da.size(), a);
    return testo;
}

std::string SoloLf(std::string testo) {
    for (std::size_t i; (i = testo.find("\r\n")) != std::string::npos;) testo.erase(i, 1);
    return testo;
}

std::string ApriSalvaProgetto(const std::string& bytes) {
    const progetto::EsitoLettura r = progetto::LeggiProgetto(bytes, ProfiloFixture);
    if (!r.ok) return "refused at line " + std::to_string(r.riga) + ": " + r.dettaglio;
    return progetto::ScriviProgetto(r.modello, r.profilo);
}

std::string ApriSalvaSettaggi(const std::string& bytes) { return comune::TestoSettaggi(comune::LeggiSettaggi(bytes)); }

// The configuration file's line-array writer storing a value the file holds already.
std::string StessoValoreIni(const std::string& bytes) {
    test::TempFolder f;
    test::WriteFileBytes(f / "Parvela.cfg", bytes);
    comune::multiINI ini;
    ini.INIFile((f / "Parvela.cfg").string());
    std::string v;
    ini.ReadINI("Proto=MODBUS", "Baud", v);
    EXPECT_TRUE(ini.WriteINI("Proto=MODBUS", "Baud", v));
    return test::ReadFileBytes(f / "Parvela.cfg");
}

// The colour project with a second menu on its first page, as the writer writes it.
std::string DueMenu(const std::string& colori) {
    return Dopo(colori, "0001Item0002Text03=Halt",
                "\r\n[MenuPagina1]\r\n0002NumItem=1\r\n0002DimItem=D11\r\n0002CursorShape=1\r\n0002AddrPos=DATA.41\r\n"
                "0002Item0001Address=DATA.52\r\n0002Item0001IndPlc=1\r\n0002Item0001Macro=MAC_SET_VALUE\r\n"
                "0002Item0001ValCom=COM_0\r\n0002Item0001Value=3\r\n0002Item0001Text01=A\r\n0002Item0001Text02=B\r\n"
                "0002Item0001Text03=C\r\n");
}

struct Caso {
    const char* nome;
    std::function<std::string(const std::string&)> apriSalva;
    std::string file;
    std::string atteso;  // empty: the same bytes
};


TEST(Rewrite, AnUneditedSaveKeepsWhatTheFileHeld) {
    const std::string txt = Fixture("txt_min.vrl"), plc = Fixture("none_plc_ladder.vrl");
    const std::string colori = Fixture("gfx_colour_3lang.vrl"), il = Fixture("txt_plc_il_2lang.vrl");
    ASSERT_FALSE(txt.empty());
    ASSERT_FALSE(plc.empty());
    ASSERT_FALSE(colori.empty());
    ASSERT_FALSE(il.empty());
    const std::string impostazioni =
        "COM=3\r\nLINGUA=1\r\nNLINGUE=0\r\nSFONDO=2\r\nVERSHOV58=1\r\nBAUDRATE_HOR620=2\r\nBAUDRATE_ONLINE=2\r\n"
        "WAITCOMPILA=2500\r\nPROTO_TX=1\r\n";
    const std::string cfg = "; terminal catalogue\r\n[Proto=MODBUS]\r\nBaud = 19200\r\nParity=N\r\n\r\n[Model=X]\r\nSerial=1";
    const Caso casi[] = {
        // Project file. Keys of a newer program, a hand's note and lines without "=" stay where they were.
        {"general section: unknown keys first, amid and last", ApriSalvaProgetto,
         Dopo(Dopo(Dopo(txt, "[Generale]", "FuturoPrimo=1\r\n"), "Clock=1", "  Nota libera =  x \r\nsolo testo\r\n"),
              "NfunzGraph=0", "FuturoUltimo=\r\n"),
         {}},
        {"serial section: an unknown key", ApriSalvaProgetto, Dopo(txt, "parita=N", "paritaEstesa=E81\r\n"), {}},
        {"key sections: lines of no known kind", ApriSalvaProgetto,
         Dopo(txt, "[PulsantiPagina1]", "Suono=1\r\n"), {}},
        {"touch-key sections: lines of no known kind", ApriSalvaProgetto,
         Dopo(colori, "MacroR0001=MAC_NULL", "Vibra0001=1\r\n"), {}},
        {"page-variable sections: lines of no known kind", ApriSalvaProgetto,
         Dopo(colori, "0001PWD=0", "0001Futuro=1\r\nab=2\r\n"), {}},
        {"input filters: a line of no known kind", ApriSalvaProgetto, Dopo(plc, "INP_00=2", "Nota=1\r\n"), {}},
        {"a section no reader takes, between two", ApriSalvaProgetto,
         Dopo(txt, "nrPlc=1\r\n", "[Futuro]\r\nchiave=1\r\n\r\naltra\r\n\r\n"), {}},
        {"a section no reader takes, last before End", ApriSalvaProgetto,
         Sostituisci(plc, "END_NET\r\nEnd\r\n", "END_NET\r\n[Futuro]\r\nx=1\r\n\r\nEnd\r\n"), {}},
        // A page's menus share their section's name: each keeps its own lines.
        {"menu sections: lines of no known kind in each menu of a page", ApriSalvaProgetto,
         Dopo(Dopo(Dopo(DueMenu(colori), "[MenuPagina1]", "Futuro=1\r\n"), "0001AddrPos=DATA.40", "0001Colore=5\r\n"),
              "0002NumItem=1", "0002Nota=x\r\n"),
         {}},
        {"debugger section: a key of no known kind", ApriSalvaProgetto, Dopo(il, "Speed=20", "Filtro=3\r\n"), {}},
        // The symbol block's address lines come twice: a note after a comment stays with the comment.
        {"symbol blocks: notes after a symbol, after its comment and after the blocks", ApriSalvaProgetto,
         Dopo(Dopo(Dopo(il, "M.0=AVVIO", "nota del simbolo\r\n"), "M.0=pulsante di avvio", "nota del commento\r\n"),
              "End_Commenti", "coda\r\n"),
         {}},
        // An operand the symbol table holds twice has a line for each of its places.
        {"symbol blocks: an address listed twice, with a note after each of its lines", ApriSalvaProgetto,
         Dopo(Dopo(Dopo(Dopo(il, "M.0=AVVIO", "M.0=SECONDO\r\nnota del secondo\r\n"), "M.0=pulsante di avvio",
                        "nota del primo commento\r\nM.0=secondo pulsante\r\n"),
                   "M.0=secondo pulsante", "nota del secondo commento\r\n"),
              "M.0=AVVIO", "nota del primo\r\n"),
         {}},
        {"external variables, nodes and inputs: keys of no known kind", ApriSalvaProgetto,
         Dopo(Dopo(Dopo(colori, "EXT_V_001_POS=70000", "EXT_V_001_UNIT=rpm\r\n"), "NODE_001_TYPE=DS402",
                   "NODE_001_NOTE=x\r\n"),
              "DomoConfInp_001=IN_10", "DomoNota=1\r\n"),
         {}},
        // Every table repeats the keys of its lines: a line stays with its own table.
        {"value tables: a line of no known kind after each table's name", ApriSalvaProgetto,
         Dopo(Dopo(colori, "Nome_Tab=Vuota", "Unita_Tab=kg\r\n"), "Nome_Tab=Ricetta", "Unita_Tab=l\r\n"), {}},
        // Blank lines amid a section's lines stand where they stood; those before a header are the
        // file's, whose save writes its own one.
        {"blank lines after a header, amid the keys and before a kept line", ApriSalvaProgetto,
         Dopo(Dopo(Dopo(Dopo(txt, "[Seriale0]", "\r\n"), "Clock=1", "\r\n\r\n"), "0001Attributi=2", "\r\n"), "nrPlc=1",
              "\r\nNota=1\r\n"),
         {}},
        {"blank lines amid an object's lines", ApriSalvaProgetto,
         Dopo(Dopo(colori, "0001Tipo=TEXT", "\r\n"), "0004X=50", "\r\n"), {}},
        {"blank lines amid the symbol blocks", ApriSalvaProgetto, Dopo(Dopo(il, "M.0=AVVIO", "\r\n"), "Commenti:", "\r\n"), {}},
        {"blank lines before a header", ApriSalvaProgetto, Dopo(Dopo(txt, "nrPlc=1", "\r\n"), "[PulsantiPagina1]", "\r\n"),
         Dopo(txt, "[PulsantiPagina1]", "\r\n")},
        // The program the project holds keeps its blank lines, also its last ones: those before the
        // closing line, and before the section the save writes after it with its own blank line.
        {"the embedded program's blank lines, last before End", ApriSalvaProgetto,
         Sostituisci(plc, "NET=1\r\n", "\r\nNET=1\r\n\r\n\r\n"), {}},
        {"the embedded program's blank lines, before End", ApriSalvaProgetto, Dopo(plc, "END_NET", "\r\n"), {}},
        {"the embedded program's blank lines, before the value tables", ApriSalvaProgetto,
         Dopo(Dopo(colori, "Rung=1", "\r\n"), "End_Ladder", "\r\n\r\n"), {}},
        // The normal forms the project file's rules ask of a save.
        {"LF line ends: every line ends in CR LF", ApriSalvaProgetto, SoloLf(txt), txt},
        {"blank lines after the closing line are the file's", ApriSalvaProgetto, plc + "\r\n\r\n", plc},
        {"value blanks: trailing ones are not read", ApriSalvaProgetto, Sostituisci(txt, "NomeProgetto=Prova", "NomeProgetto=Prova  "),
         txt},
        {"an empty value the file must hold as 0", ApriSalvaProgetto, Sostituisci(txt, "ComDelay=0", "ComDelay="), txt},
        {"an empty colour on a colour display: read as the palette's 0", ApriSalvaProgetto,
         Sostituisci(colori, "0001BackColor=0001;16711680", "0001BackColor=0001;"),
         Sostituisci(colori, "0001BackColor=0001;16711680", "0001BackColor=0001;0")},
        {"the version line: a plain save writes none", ApriSalvaProgetto,
         Dopo(txt, "Modello=Model=WYL_41S", "VersioneParvela=9.9\r\n"), txt},
        {"headers numbered with leading zeros: written plainly, with the lines kept under them", ApriSalvaProgetto,
         Sostituisci(Sostituisci(Sostituisci(Dopo(Dopo(Dopo(txt, "[PulsantiPagina1]", "Suono=1\r\n"), "parita=N",
                                                         "paritaEstesa=E81\r\n"),
                                                    "nrPlc=1\r\n", "[Futuro]\r\nchiave=1\r\n\r\n"),
                                               "[PulsantiPagina1]", "[PulsantiPagina01]"),
                                   "[Pagina1]", "[Pagina001]"),
                     "[Seriale0]", "[Seriale00]"),
         Dopo(Dopo(Dopo(txt, "[PulsantiPagina1]", "Suono=1\r\n"), "parita=N", "paritaEstesa=E81\r\n"), "nrPlc=1\r\n",
              "[Futuro]\r\nchiave=1\r\n\r\n")},
        // Program settings file.
        {"settings: unknown lines, a comment and a blank line", ApriSalvaSettaggi,
         Dopo(Dopo(impostazioni, "COM=3", "; porta del PC\r\n\r\n"), "PROTO_TX=1", "FUTURO=7\r\n"), {}},
        {"settings: keys in any case are written in capitals", ApriSalvaSettaggi,
         Sostituisci(impostazioni, "SFONDO=2", "sfondo=2"), impostazioni},
        {"settings: LF line ends and an open last line: CR LF", ApriSalvaSettaggi,
         SoloLf(impostazioni).substr(0, SoloLf(impostazioni).size() - 1), impostazioni},
        // Configuration file: a value stored as it stands leaves every byte.
        {"configuration: the value it holds, odd spacing, an open last line", StessoValoreIni, cfg, {}},
        {"configuration: LF line ends", StessoValoreIni, SoloLf(cfg), {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string salvato = c.apriSalva(c.file);
        EXPECT_EQ(salvato, c.atteso.empty() ? c.file : c.atteso);
        // What is saved once saves the same again.
        EXPECT_EQ(c.apriSalva(salvato), salvato);
    }
    // Read by threads beside the main one, an object section with a blank line amid its lines too.
    const std::string vuote = Dopo(Dopo(colori, "0001Tipo=TEXT", "\r\n"), "0004X=50", "\r\n");
    test::TempFolder f;
    test::WriteFileBytes(f / "p.vrl", vuote);
    progetto::OpzioniLettura o;
    o.fili = 3;
    const progetto::EsitoLettura r = progetto::LeggiFileProgetto(f / "p.vrl", ProfiloFixture, o);
    ASSERT_TRUE(r.ok) << r.dettaglio;
    EXPECT_EQ(progetto::ScriviProgetto(r.modello, r.profilo), vuote);
}

// What the file holds that the save writes only for other models (keys of a CAN, networked, colour
// or PLC terminal, a graphic display's or a PLC's sections, a colour display's lines) comes back as
// it stood, though the reader took it in.
TEST(Rewrite, WhatTheModelDoesNotWriteComesBackAsRead) {
    const std::string txt = Fixture("txt_min.vrl"), il = Fixture("txt_plc_il_2lang.vrl");
    const std::string colori = Fixture("gfx_colour_3lang.vrl"), mono = Fixture("gfx_mono_2lang.vrl");
    const std::string plc = Fixture("none_plc_ladder.vrl");
    for (const std::string* f : {&txt, &il, &colori, &mono, &plc}) ASSERT_FALSE(f->empty());
    const std::string oggettiMono =
        Dopo(Dopo(Dopo(mono, "0001Car=0001Ciao, mondo", "0001Font=0002;1\r\n0001ForeColor=0002;255\r\n"),
                  "0001Car=0002Hello, world", "0001ThirdColor=0002;7\r\n"),
             "0004Map=1", "0004FourthColor=0001;5\r\n");
    const Caso casi[] = {
        {"general: keys of a CAN, networked, colour and PLC terminal", ApriSalvaProgetto,
         Dopo(Dopo(txt, "DisplayRemoto=0", "BaudCAN=3\r\nIP_Addr_0=192\r\nShowVersion=1\r\n"), "setCaratteri=0",
              "ForeColorSelected=255\r\nModem_0=1\r\nPLC_Dir=C:\\x.plc\r\n"),
         {}},
        {"general: such a key before the model line, with a line of no known kind", ApriSalvaProgetto,
         Dopo(txt, "NomeProgetto=Prova", "BaudCAN=3\r\nFuturo=1\r\nProtoCAN=2\r\n"), {}},
        {"general: a PLC terminal's, a model's own", ApriSalvaProgetto,
         Dopo(Dopo(il, "Modem_1=0", "LocalAlarmAddr=5\r\nIP_Port=1\r\n"), "DisplayRemoto=0", "AD7730_Polar=1\r\n"), {}},
        {"general: another model's alarm LED", ApriSalvaProgetto, Dopo(colori, "Modem_1=0", "LedAlarm=0\r\n"), {}},
        {"sections of a graphic display in a text project", ApriSalvaProgetto,
         Dopo(txt, "nrPlc=1\r\n",
              "[funzPagina1]\r\nfunzioni=1\r\n0001Tipo=TEXT\r\n\r\n[TPulsantiPagina1]\r\nTPulsa=0\r\n\r\n"),
         {}},
        {"a PLC's sections in a project without one", ApriSalvaProgetto,
         Dopo(txt, "nrPlc=1\r\n", "[Timers]\r\nTIMER_00=5\r\n\r\n[Debug]\r\nSpeed=20\r\n\r\n"), {}},
        {"an interpreted ladder's lists in a compiled one's project", ApriSalvaProgetto,
         Sostituisci(il, "[Debug]\r\n",
                     "[VarExternal]\r\nNUM_EXTERNAL_VAR=0\r\n\r\n[DomoInputs]\r\nNUM_DOMO_INPUTS=0\r\n\r\n[Debug]\r\n"),
         {}},
        // What a project keeps of its PLC program is its kind's: a ladder or symbol blocks.
        {"an instruction-list project's ladder section", ApriSalvaProgetto,
         Sostituisci(il, "[Debug]\r\n", "[Ladder_Project]\r\nNET=1\r\n\r\n[Debug]\r\n"), {}},
        {"a ladder project's symbol blocks and list path", ApriSalvaProgetto,
         Dopo(Dopo(plc, "Speed=20", "Operands:\r\nM.0=AVVIO\r\nnota\r\nEnd_Operands\r\nCommenti:\r\nEnd_Commenti\r\n"),
              "Ladder_Dir=None", "PLC_Dir=C:\\Plc\\vecchio.plc\r\n"),
         {}},
        // The list path is an instruction-list project's own, whatever a ladder path line says.
        {"an instruction-list project's ladder path line, after its list path and before it", ApriSalvaProgetto,
         Dopo(Dopo(il, "PLC_Dir=C:\\Plc\\impianto.plc", "Ladder_Dir=None\r\n"), "Programmazione=0",
              "Ladder_Dir=C:\\Plc\\vecchio.lad\r\n"),
         {}},
        {"a ladder project's ladder path line before its kind of program: written once", ApriSalvaProgetto,
         Sostituisci(Sostituisci(plc, "Ladder_Dir=None\r\n", ""), "Programmazione=1", "Ladder_Dir=None\r\nProgrammazione=1"),
         plc},
        {"counters of a model without any", ApriSalvaProgetto,
         Sostituisci(colori, "[Debug]\r\n", "[Counters]\r\nCNT.00=1\r\n\r\n[Debug]\r\n"), {}},
        {"display sections of a terminal without a display", ApriSalvaProgetto,
         Sostituisci(plc, "[DomoInputs]\r\n", "[Pagina1]\r\n0001Nome=P\r\n\r\n[DomoInputs]\r\n"), {}},
        {"colour lines of a page, an alarm page and a variable on a monochrome display", ApriSalvaProgetto,
         Dopo(Dopo(mono, "00010002=A", "0001ForeAlarm=255\r\n"), "0001MaxBitScale=0",
              "0001BlinkVariable=1\r\n0001DinamicColor=0\r\n0001PASSWORD=7\r\n"),
         {}},
        // A text object's lines come once for each language: each stays with its own.
        {"fonts and colours of objects on a monochrome display", ApriSalvaProgetto, oggettiMono, {}},
        {"a text of an object that is neither text nor variable", ApriSalvaProgetto,
         Dopo(mono, "0002Attr2=50", "0002Car=0001testo\r\n"), {}},
        {"another language's font and colour of a variable and a picture", ApriSalvaProgetto,
         Dopo(Dopo(colori, "0002Font=0001;2", "0002Font=0002;3\r\n"), "0003Font=0001;0", "0003ForeColor=0003;255\r\n"), {}},
        {"a fourth colour of a text object, on a page and on an alarm page", ApriSalvaProgetto,
         Dopo(Dopo(colori, "0001ThirdColor=0001;0", "0001FourthColor=0001;9\r\n"), "0001ThirdColor=0001;255",
              "0001FourthColor=0001;3\r\n"),
         {}},
        {"a text page's colours", ApriSalvaProgetto, Dopo(txt, "0001Attributi=2", "0001ColoreSfondo=0\r\n0001ForeScritta=65280\r\n"),
         {}},
        {"a text key's picture", ApriSalvaProgetto, Dopo(mono, "Tipo0001=0", "Immagine0001=0000800002AA55\r\n"), {}},
        {"a picture key's text", ApriSalvaProgetto,
         Dopo(colori, "Img_Back0001=0000100002FFFFFF000000", "Testo000100010001=01,01,008,008,D11,DRAW,x,0,0,0\r\n"), {}},
        {"a picture key's back picture on a monochrome display", ApriSalvaProgetto,
         Sostituisci(mono,
                     "Tipo0001=0\r\nTesto000100010001=05,03,040,016,D11,DRAW,Avvio, ora\r\n"
                     "Testo000100020001=05,03,040,016,D11,DRAW,Start, now\r\n",
                     "Tipo0001=1\r\nImmagine0001=0000800002AA55\r\nImg_Back0001=0000800002AA55\r\n"),
         {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string salvato = c.apriSalva(c.file);
        EXPECT_EQ(salvato, c.atteso.empty() ? c.file : c.atteso);
        EXPECT_EQ(c.apriSalva(salvato), salvato);
    }
    // Read by threads beside the main one, an object section holding such lines is the main thread's.
    test::TempFolder f;
    test::WriteFileBytes(f / "p.vrl", oggettiMono);
    progetto::OpzioniLettura o;
    o.fili = 3;
    const progetto::EsitoLettura r = progetto::LeggiFileProgetto(f / "p.vrl", ProfiloFixture, o);
    ASSERT_TRUE(r.ok) << r.dettaglio;
    EXPECT_EQ(progetto::ScriviProgetto(r.modello, r.profilo), oggettiMono);
}

// A file with a great many lines the program does not read is written back in one pass: a search of
// them all for each line written would hold the save for minutes.
TEST(Rewrite, ManyKeptLinesAreWrittenBackInOnePass) {
    const std::string txt = Fixture("txt_min.vrl");
    ASSERT_FALSE(txt.empty());
    std::string chiavi, sezioni;
    for (int i = 0; i < 50000; ++i) {
        chiavi += "Futuro" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
        sezioni += "[Futuro]\r\nk=" + std::to_string(i) + "\r\n\r\n";
    }
    const std::string file = Dopo(Dopo(txt, "Clock=1", chiavi), "nrPlc=1\r\n", sezioni);
    EXPECT_EQ(ApriSalvaProgetto(file), file);
}

// The configuration file's writers change only the lines they edit: the others keep their bytes and
// line ends, and a line they add takes the file's own.
TEST(Rewrite, ConfigurationWritesKeepTheOtherLinesAsTheyStand) {
    test::TempFolder f;
    const auto file = f / "c.cfg";
    comune::multiINI ini;
    ini.INIFile(file.string());
    const std::tuple<const char*, const char*, const char*, const char*, const char*> casi[] = {
        {"[A]\nx = 1\r\ny=2", "A", "z", "3", "[A]\nx = 1\r\ny=2\nz=3"},  // added after an open last line
        {"[A]\nx = 1\r\ny=2\n", "A", "y", "5", "[A]\nx = 1\r\ny=5\n"},
        {"[A]\r\nx=1\r\n\r\n[B]\ry=2\r", "B", "y", "", "[A]\r\nx=1\r\n\r\n[B]\r"},
    };
    for (auto [prima, sezione, chiave, valore, dopo] : casi) {
        test::WriteFileBytes(file, prima);
        ASSERT_TRUE(ini.WriteINI(sezione, chiave, valore));
        EXPECT_EQ(test::ReadFileBytes(file), dopo) << prima;
    }
}

}  // namespace riscrittura
