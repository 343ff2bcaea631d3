#include "build/Banco.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/RagioneFile.h"
#include "common/TabellaCostanti.h"
#include "common/Testo.h"
#include "compile/CompilatoreS20.h"
#include "compile/TabelleS20.h"
#include "compile/asm/SorgenteSetup.h"
#include "compile/build/Compilazione.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "project/Progetto.h"
#include "support/AllaFine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;
namespace pf = parvela::platform;
using namespace parvela::compile;
using parvela::catalogo::ConfigurazioneTerminale;
using parvela::progetto::ModelloProgetto;
using parvela::progetto::NodoCan;
using parvela::progetto::PortaSeriale;
using parvela::progetto::VariabileEsterna;
using parvela::test::ReadFileBytes;
using parvela::test::TempFolder;
using parvela::test::WriteFileBytes;

namespace {

const fs::path kShipped = PARVELA_SHIPPED_DATA;
const fs::path kGolden = fs::path(PARVELA_TEST_DATA) / "build";

ConfigurazioneTerminale TerminaleSetup(const std::string& modello, bool arm, bool can, bool domo, bool m36109,
                                  const std::string& display) {
    ConfigurazioneTerminale t;
    t.LineaModello = modello;
    t.CpuARM = arm ? "YES" : "NO";
    t.Can_Open = can ? "YES" : "NO";
    t.Domotica = domo ? "YES" : "NO";
    t.Micro36109 = m36109 ? "YES" : "NO";
    t.Display = display;
    t.Ladder_Interpretato = "YES";
    t.Inputs = "INP_0..INP_23";
    t.Timers = "TMR_0..TMR_63";
    t.Counters = "CNT_0..CNT_31";
    return t;
}

PortaSeriale Porta(const std::string& proto, const std::string& baud, const std::string& bits, const std::string& parita,
                   const std::string& stops, const std::string& plcArea = {}) {
    PortaSeriale p;
    p.protocollo = proto;
    p.baud = baud;
    p.bits = bits;
    p.parita = parita;
    p.stops = stops;
    p.plcArea = plcArea;
    return p;
}

VariabileEsterna Variabile(const std::string& com, const std::string& node, const std::string& data, int coef, int pos,
                           const std::string& attr, const std::string& dim, const std::string& read,
                           const std::string& numData = "0") {
    VariabileEsterna v;
    v.Com = com;
    v.Node = node;
    v.Data = data;
    v.Coef = coef;
    v.Pos = pos;
    v.Attr = attr;
    v.Dim = dim;
    v.Read = read;
    v.NumDataRead = numData;
    return v;
}

NodoCan Nodo(bool abi, const std::string& nome, const std::string& tipo, const std::string& addr) {
    NodoCan n;
    n.Abi = abi;
    n.Nome = nome;
    n.Type = tipo;
    n.Addr = addr;
    for (size_t k = 1; k <= 4; ++k) {
        n.VarPDO[k] = "0";
        n.NumBytePDO[k] = "0";
        n.AddrPDO[k] = "DATA.0";
        n.Param[k] = std::to_string(k);
    }
    return n;
}

// A text terminal without fieldbus, three ports (one in the project), filters and timer modes set.
struct Caso {
    std::string nome;        // golden file
    std::string cartella;    // shipped model folder whose equates assemble it
    ConfigurazioneTerminale t;
    ModelloProgetto p;
    DatiSetup d;
};

Caso Testo719() {
    Caso c{"setup_QO_719.asm", "QO_719", TerminaleSetup("Model=QO_719", false, false, false, true, "TEXT"), {}, {}};
    c.d = {parvela::compile::CodiceTipoTerminale("Model=QO_719"), "0009"};
    c.p.Dati.TCiclo = "3";
    c.p.Dati.ComDelay = "12";
    c.p.PorteSeriali.push_back(Porta("RTU_MASTER_CMD", "9600", "7", "EVEN_PARITY", "2"));
    c.p.Plc.Filtri.assign(24, 1);
    c.p.Plc.Filtri[5] = 3;
    c.p.Plc.Timers.assign(64, 0);
    c.p.Plc.Timers[0] = c.p.Plc.Timers[17] = 1;
    c.p.Plc.Counters.assign(32, 0);
    c.p.Plc.Counters[31] = 1;
    // An empty mode, the command byte of an RTU master-command port, a port without a record.
    c.p.Plc.VariabiliEsterne.push_back(Variabile("COM_0", "3", "DATA.120", 0x1234, 0x21, "", "WORD_WIDE", ""));
    c.p.Plc.VariabiliEsterne.push_back(Variabile("COM_1", "4", "DATA.", 7, 0, "", "BYTE_WIDE", "3"));
    return c;
}

Caso Can686() {
    Caso c{"setup_QO_686.asm", "QO_686", TerminaleSetup("Model=QO_686", false, true, false, false, "GRAPHIC"), {}, {}};
    c.d = {parvela::compile::CodiceTipoTerminale("Model=QO_686"), "1008"};
    c.p.Dati.BaudCAN = "250000";
    c.p.Dati.ProtoCAN = "PROTO_CAN_OPEN";
    c.p.PorteSeriali.push_back(Porta("vestrel", "38400", "8", "NO_PARITY", "1", "0x0010"));
    c.p.PorteSeriali.push_back(Porta("SLAVE", "", "", "", ""));  // empty fields take the defaults
    c.p.Plc.Timers.assign(64, 0);
    c.p.Plc.Timers[8] = c.p.Plc.Timers[9] = c.p.Plc.Timers[11] = 1;  // group 8..15 = 11
    c.p.Plc.Counters.assign(32, 0);
    c.p.Plc.Counters[0] = c.p.Plc.Counters[2] = 1;  // group 0..7 = 5
    NodoCan pdo = Nodo(true, "Valvola", "4", "3");
    pdo.VarPDO[3] = "1";
    pdo.NumBytePDO[3] = "4";
    pdo.AddrPDO[3] = "DATA.500";
    pdo.VarPDO[1] = "1";
    pdo.NumBytePDO[1] = "2";
    pdo.AddrPDO[1] = "500";  // no "DATA.": address 0
    c.p.Plc.Nodi.push_back(Nodo(false, "Spento", "0", "2"));
    c.p.Plc.Nodi.push_back(pdo);
    c.p.Plc.Nodi.push_back(Nodo(true, "Primo", "0", "5"));
    c.p.Plc.Nodi.push_back(Nodo(true, "Secondo", "1", "5"));
    c.p.Plc.Nodi.push_back(Nodo(true, "Zero", "2", "07"));
    c.p.Plc.Nodi.push_back(Nodo(true, "Ultimo", "3", "128"));
    c.p.Plc.VariabiliEsterne.push_back(Variabile("CAN_0", "3", "DATA.10", 0x6000, 0x12, "PDO", "WORD_WIDE", "1"));
    c.p.Plc.VariabiliEsterne.push_back(Variabile("CAN_0", "5", "DATA.11", 0x2000, 2, "SDO", "LONG_WIDE", "0"));
    c.p.Plc.VariabiliEsterne.push_back(Variabile("COM_1", "1", "DATA.12", 40001, 0, "", "WORD_WIDE", "2"));
    c.p.Plc.VariabiliCan.push_back(Variabile("CAN_0", "3", "", 0x1017, -1, "1", "WORD_WIDE", ""));
    return c;
}

Caso Arm() {
    Caso c{"setup_DUX.asm", "DUX", TerminaleSetup("Model=DUX", true, false, false, false, "GRAPHIC"), {}, {}};
    c.d = {"0045", "0000"};
    c.p.Dati.MainCom = "COM_1";
    c.p.Dati.TimerVarExtCOM = {"5", "7", "5", "5", "5", "5"};
    c.p.PorteSeriali.push_back(Porta("SLAVE", "19200", "8", "NO_PARITY", "1"));
    c.p.PorteSeriali.push_back(Porta("OMRON", "9600", "8", "ODD_PARITY", "1"));
    c.p.Plc.Timers.assign(64, 0);
    c.p.Plc.Counters.assign(32, 0);
    c.p.Plc.VariabiliEsterne.push_back(Variabile("COM_1", "2", "DATA.1", 100, 0, "", "WORD_WIDE", "1"));
    c.p.Plc.VariabiliEsterne.push_back(Variabile("CAN_0", "9", "DATA.2", 0x6000, 1, "PDO", "WORD_WIDE", "1"));
    c.p.Plc.VariabiliEsterne.push_back(Variabile("COM_1", "2", "DATA.3", 101, 0, "", "LONG_WIDE", "4"));
    return c;
}

// Home automation on a text terminal: packed filters, WEX nodes with a two-part module, the
// alternative record layout of its protocol.
Caso Domotica() {
    Caso c{"setup_domo.asm", "QO_660S", TerminaleSetup("Model=QO_660S", false, false, true, true, "TEXT"), {}, {}};
    c.t.Inputs = "INP_0..INP_19";
    c.d = {parvela::compile::CodiceTipoTerminale("Model=QO_660S"), "0000"};
    c.p.Dati.ProtoCAN = "proto_chloride";
    c.p.Dati.Espansioni = 3;
    c.p.PorteSeriali.push_back(Porta("NO_PROTO", "19200", "8", "NO_PARITY", "1"));
    c.p.Plc.Filtri.assign(20, 2);
    c.p.Plc.Timers.assign(64, 0);
    c.p.Plc.Timers[3] = c.p.Plc.Timers[30] = 1;
    c.p.Plc.Counters.assign(32, 0);
    auto& d = c.p.Plc.Domotica;
    d.Display = true;
    d.Tipo = {"", "3", "7", "11"};
    d.DataAnalog = {"", "", "", "200"};
    d.Disabilitato = {false, false, true, false};
    c.p.Plc.VariabiliEsterne.push_back(Variabile("COM_0", "1", "DATA.7", 0x0102, 3, "", "BYTE_WIDE", "1"));
    return c;
}

std::vector<Caso> Casi() { return {Testo719(), Can686(), Arm(), Domotica()}; }

std::string Genera(Caso& c) {
    parvela::comune::CaricaValoriCostanti(kShipped / "Parvela.cfg");
    return TestoSetupAsm(c.p, c.t, c.d);
}

TEST(SetupSource, MatchesTheGoldenFileForEachKindOfTerminal) {
    for (Caso& c : Casi()) {
        const std::string testo = Genera(c);
        if (std::getenv("PARVELA_REGOLD")) WriteFileBytes(kGolden / c.nome, testo);
        EXPECT_EQ(testo, ReadFileBytes(kGolden / c.nome)) << c.nome;
    }
}

// Every variant assembles cleanly against its model's equates, with the blocks at their origins.
TEST(SetupSource, AssemblesWithTheModelEquatesAtTheExpectedOrigins) {
    struct Atteso {
        const char* simbolo;
        unsigned indirizzo;
    };
    const std::vector<std::vector<Atteso>> attesi = {
        {{"_SET_UP", 0x10}, {"_COM_0_SET", 0x80}, {"_COM_2_SET", 0xA0}, {"_INPUT_FILTERS", 0x100},
         {"_TIMERS_MODE", 0x140}, {"_COUNTERS_MODE", 0x160}},
        {{"_COM_5_SET", 0x150}, {"_CAN_NETWORK", 0x160}, {"_INPUT_FILTERS", 0x1000}, {"_TIMERS_MODE", 0x1400},
         {"_COUNTERS_MODE", 0x1420}},
        {{"_COM_1_SET", 0x120}, {"_INPUT_FILTERS", 0x1000}},
        {{"_COM_2_SET", 0x120}, {"_INPUT_FILTERS", 0x200}, {"_TIMERS_MODE", 0x300}, {"_COUNTERS_MODE", 0x320}},
    };
    std::vector<Caso> casi = Casi();
    for (size_t i = 0; i < casi.size(); ++i) {
        Caso& c = casi[i];
        TempFolder dir;
        fs::copy_file(kShipped / "models" / c.cartella / "pagequ.asm", dir / "pagequ.asm");
        WriteFileBytes(dir / "setup.asm", Genera(c));
        std::string out;
        ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-as setup.asm -o setup.o", out), 0) << c.nome << "\n" << out;
        EXPECT_EQ(out, "") << c.nome;
        // Every symbol comes from the equates, except the simulator table of simulation targets and
        // the network label declared under another name.
        ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-nm -u setup.o", out), 0);
        for (const std::string& riga : {std::string("U SIMUL_CFG\n"), std::string("U _WEX_NETWORK\n")})
            for (size_t k; (k = out.find(riga)) != std::string::npos;) out.erase(k, riga.size());
        EXPECT_EQ(out.find_first_not_of(" \n"), std::string::npos) << c.nome << ": " << out;
        ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-nm setup.o", out), 0);
        for (const Atteso& a : attesi[i]) {
            char riga[64];
            std::snprintf(riga, sizeof riga, "%08x T %s\n", a.indirizzo, a.simbolo);
            EXPECT_NE(out.find(riga), std::string::npos) << c.nome << ": " << riga << out;
        }
    }
}

// The most external variables a project holds, spread over the ports and the fieldbus, at the top
// of their fields: both list layouts assemble silently, each record eight bytes.
TEST(SetupSource, TheMostExternalVariablesAssemble) {
    for (Caso c : {Can686(), Arm()}) {
        SCOPED_TRACE(c.nome);
        c.p.Plc.VariabiliEsterne.resize(1);
        for (int v = 0; v < 255; ++v)
            c.p.Plc.VariabiliEsterne.push_back(Variabile(v % 3 == 0 ? "CAN_0" : "COM_" + std::to_string(v % 6), "255",
                                                         "DATA.65535", 0xFFFF, 0xFF, v % 2 ? "PDO" : "SDO",
                                                         "LONG_WIDE", std::to_string(v % 5), "32"));
        std::vector<std::string> fuori;
        parvela::comune::CaricaValoriCostanti(kShipped / "Parvela.cfg");
        const std::string testo = TestoSetupAsm(c.p, c.t, c.d, &fuori);
        EXPECT_TRUE(fuori.empty()) << fuori.front();
        TempFolder dir;
        fs::copy_file(kShipped / "models" / c.cartella / "pagequ.asm", dir / "pagequ.asm");
        WriteFileBytes(dir / "setup.asm", testo);
        std::string out;
        ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-as setup.asm -o setup.o", out), 0) << out;
        EXPECT_EQ(out, "");
        ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-nm setup.o", out), 0);
        const bool arm = c.cartella == "DUX";
        const std::string primo = arm ? "ext_1_001" : "ext_var_001", secondo = arm ? "ext_1_002" : "ext_var_002";
        auto indirizzo = [&](const std::string& nome) {
            const size_t k = out.find(" " + nome + "\n");
            return k == std::string::npos || k < 10 ? -1L : std::strtol(out.substr(k - 10, 8).c_str(), nullptr, 16);
        };
        ASSERT_GE(indirizzo(primo), 0) << out;
        EXPECT_EQ(indirizzo(secondo) - indirizzo(primo), 8) << out;
        EXPECT_GE(indirizzo(arm ? "ext_5_042" : "ext_var_255"), 0);
    }
}

// A node's name is only the comment of its line: a line break in it would have begun a line of data
// the assembler reads, so the source is line for line the one of a plain name and assembles alike.
TEST(SetupSource, ANodeNameChangesNothingButItsComment) {
    Caso semplice = Can686(), ostile = Can686();
    ostile.p.Plc.Nodi[3].Nome = "Pri\r\n       .byte   0x99\nmo; \"\\\t$!";
    const std::string a = Genera(semplice), b = Genera(ostile);
    const auto ra = parvela::comune::DividiRighe(a), rb = parvela::comune::DividiRighe(b);
    ASSERT_EQ(ra.size(), rb.size());
    int diverse = 0;
    for (size_t i = 0; i < ra.size(); ++i) {
        if (ra[i] == rb[i]) continue;
        ++diverse;
        EXPECT_EQ(rb[i].substr(0, rb[i].find(';')), ra[i].substr(0, ra[i].find(';')));
        EXPECT_NE(rb[i].find("Pri         .byte   0x99 mo; \"\\ $!"), std::string::npos) << rb[i];
    }
    EXPECT_EQ(diverse, 1);
    std::string oggetti[2];
    for (int k = 0; k < 2; ++k) {
        TempFolder dir;
        fs::copy_file(kShipped / "models" / semplice.cartella / "pagequ.asm", dir / "pagequ.asm");
        WriteFileBytes(dir / "setup.asm", k == 0 ? a : b);
        std::string out;
        ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-as setup.asm -o setup.o", out), 0) << out;
        ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-objdump -s setup.o", out), 0) << out;
        oggetti[k] = out.substr(out.find("Contents"));
    }
    EXPECT_EQ(oggetti[0], oggetti[1]);
}

TEST(SetupSource, ValueFormsAndSmallCases) {
    Caso c = Testo719();
    const std::string testo = Genera(c);
    // The RTU master-command port's packed position is the command byte; a port without a record
    // keeps the record eight bytes long.
    EXPECT_NE(testo.find("       .byte   0x21        ; WR CMD | RD CMD\r\n"), std::string::npos);
    EXPECT_NE(testo.find("       .long   0x00020001         ; Timers \r\n"), std::string::npos);
    // The empty mode is written as mode 0; the writer only reads the project.
    EXPECT_EQ(c.p.Plc.VariabiliEsterne[1].Read, "");

    // No external variables: the count right-aligned (no CAN) or after the fixed spacing (CAN).
    Caso vuoto = Testo719();
    vuoto.p.Plc.VariabiliEsterne.resize(1);
    EXPECT_NE(Genera(vuoto).find("       .word        0   ; N_EXT_VARS\r\n"), std::string::npos);
    EXPECT_NE(Genera(vuoto).find("EXT_VAR_LIST:           ; puntatori ad elenco messaggi fissi pagine\r\n"
                                 "       .long   0\r\n\r\n"),
              std::string::npos);
    Caso can = Can686();
    can.p.Plc.VariabiliEsterne.resize(1);
    EXPECT_NE(Genera(can).find("       .word   0        ; N_EXT_VARS\r\n"), std::string::npos);

    // Model QO_735 packs the DATA count with the port code.
    Caso q735 = Testo719();
    q735.t.LineaModello = "Model=QO_735";
    q735.p.Plc.VariabiliEsterne[2].NumDataRead = "10";
    EXPECT_NE(Genera(q735).find("       .byte   44       ; NumDataRead (5 bit) + Com Port (3 bit)\r\n"),
              std::string::npos);

    // An empty value never leaves an empty operand.
    Caso arm = Arm();
    arm.p.Dati.MainCom.clear();
    arm.p.Dati.Com_T_Recover.clear();
    const std::string a = Genera(arm);
    EXPECT_NE(a.find("       .byte   0    ; MODE_TERM: main PLC COM port\r\n"), std::string::npos);
    EXPECT_EQ(a.find(".byte            "), std::string::npos);
    // A number typed with leading zeros is still decimal: the assembler would read "0100" as octal 64.
    Caso zeri = Can686();
    zeri.p.Dati.Com_T_Recover = "0100";
    zeri.p.Dati.Guard_Time = "010";
    zeri.p.Dati.TimerVarExtCOM[1] = "00";
    zeri.p.PorteSeriali[1].baud = "09600";
    zeri.p.PorteSeriali[1].plcArea = "0016";
    zeri.p.Plc.VariabiliEsterne[1].Node = "010";
    const std::string z = Genera(zeri);
    for (const char* riga : {"       .word      100   ; COM_T_RECOVER [decimi] recovery from com failure\r\n",
                             "       .word   10     ; CAN_GUARD_TIME   [msec]\r\n",
                             "       .word   0       ; EXT_VAR Timer COM 1 (decimi)\r\n",
                             "       .long   9600            ; Baud Rate\r\n",
                             "       .word   16                 ; Offset Read Address\r\n",
                             "       .byte   10           ; Node Addr\r\n"})
        EXPECT_NE(z.find(riga), std::string::npos) << riga;
    // A PDO marked used by a word other than "1" (a hand-edited file) still carries its own number.
    Caso pdo = Can686();
    pdo.p.Plc.Nodi[2].VarPDO[2] = "2";
    pdo.p.Plc.Nodi[2].NumBytePDO[2] = "8";
    pdo.p.Plc.Nodi[2].AddrPDO[2] = "DATA.20";
    EXPECT_NE(Genera(pdo).find("       .word   0x0208,0x0014                       ; PDO_x | Num_x, Addr_x\r\n"),
              std::string::npos);
    // Nor does an analog expansion's DATA address a project file left empty: every later node would
    // move up by the two bytes the assembler leaves out.
    Caso wex = Domotica();
    wex.t.CpuARM = "YES";
    wex.p.Plc.Domotica.DataAnalog[3].clear();
    EXPECT_NE(Genera(wex).find("       .word   0     ; DATA Analog Node 04 - Enable\r\n"), std::string::npos);
}

TEST(SetupSource, FiltersOtherThanOneSetTheProjectFlag) {
    Caso c = Testo719();
    EXPECT_EQ(FlagConFiltri("0009", c.p, c.t), "000D");
    c.p.Plc.Filtri[5] = 1;
    EXPECT_EQ(FlagConFiltri("0009", c.p, c.t), "0009");
    c.p.Plc.Filtri.back() = 16;  // the last input counts too
    EXPECT_EQ(FlagConFiltri("FFF0", c.p, c.t), "FFF4");
    c.p.Plc.Filtri[5] = 4;
    c.t.Micro36109 = "NO";
    EXPECT_EQ(FlagConFiltri("0009", c.p, c.t), "0009");  // neither 36109 nor home automation
}

// The program folder, the terminal, the build and the project as a test leaves them for the next.
void RipristinaStato() {
    pf::SetProgramFolder({});
    parvela::catalogo::ResetTerminale();
    ResetCompilazione();
    parvela::progetto::ResetProgetto();
    parvela::compile::ResetCompilato();
}

// The routine on the loaded project: the model folder, the file, the compiled flags, Er07.
TEST(SetupSource, WritesIntoTheModelFolderOrRefusesWithoutIt) {
    TempFolder dir;
    pf::RecordingMessageSink sink;
    RipristinaStato();
    const parvela::test::AllaFine ripristino(RipristinaStato);
    pf::SetProgramFolder(dir.path());
    Caso c = Testo719();
    parvela::catalogo::Terminale().ConfigurazioneTerminale = c.t;
    parvela::progetto::Progetto() = c.p;
    parvela::compile::Compilato().setup.byte = {0x01, 0x02, 0x7A, 0xB7, 0x00, 0x09};

    // No model folder, then an empty one: Er07, nothing written.
    for (int giro = 0; giro < 2; ++giro) {
        if (giro == 1) fs::create_directories(dir / "QO_719");
        EXPECT_FALSE(CreaSetupAsm(parvela::progetto::DocumentoAperto()));
        ASSERT_FALSE(sink.messaggi.empty());
        EXPECT_NE(sink.messaggi.back().testo.find(" Er07: "), std::string::npos);
        EXPECT_FALSE(fs::exists(dir / "QO_719" / "setup.asm"));
    }

    WriteFileBytes(dir / "QO_719" / "pagequ.asm", "");
    WriteFileBytes(dir / "QO_719" / "setup.asm", std::string(100000, 'x'));  // rewritten from the start
    const size_t messaggi = sink.messaggi.size();
    ASSERT_TRUE(CreaSetupAsm(parvela::progetto::DocumentoAperto()));
    EXPECT_EQ(sink.messaggi.size(), messaggi);
    EXPECT_EQ(fs::path(Compilazione().CartellaModello), dir / "QO_719" / "");
    Caso atteso = Testo719();
    atteso.d.flag = "000D";
    atteso.d.tipo = parvela::compile::CodiceTipoTerminale("Model=QO_719");
    EXPECT_EQ(ReadFileBytes(dir / "QO_719" / "setup.asm"), Genera(atteso));
    EXPECT_EQ(parvela::compile::Compilato().setup.byte[5], 0x0D);
    // The source is replaced by the shared writer: a read-only one is refused with the reason and kept.
    WriteFileBytes(dir / "QO_719" / "setup.asm", "old");
    fs::permissions(dir / "QO_719" / "setup.asm", fs::perms(0444));
    EXPECT_FALSE(CreaSetupAsm(parvela::progetto::DocumentoAperto()));
    EXPECT_NE(sink.messaggi.back().testo.find(parvela::comune::RagioneFile(dir / "QO_719" / "setup.asm", EACCES)), std::string::npos) << sink.messaggi.back().testo;
    EXPECT_EQ(ReadFileBytes(dir / "QO_719" / "setup.asm"), "old");
    fs::permissions(dir / "QO_719" / "setup.asm", fs::perms(0644));

    // A cycle time or port delay its field cannot carry writes nothing: the message names it.
    for (const auto& [tciclo, ritardo, nome] : {std::tuple{"42", "0", "TCiclo = 42 (0 .. 41)"},
                                                std::tuple{"0", "12x", "ComDelay = 12x (0 .. 255)"}}) {
        parvela::progetto::Progetto().Dati.TCiclo = tciclo;
        parvela::progetto::Progetto().Dati.ComDelay = ritardo;
        WriteFileBytes(dir / "QO_719" / "setup.asm", "old");
        EXPECT_FALSE(CreaSetupAsm(parvela::progetto::DocumentoAperto()));
        EXPECT_NE(sink.messaggi.back().testo.find(nome), std::string::npos) << sink.messaggi.back().testo;
        EXPECT_EQ(ReadFileBytes(dir / "QO_719" / "setup.asm"), "old");
    }
    parvela::progetto::Progetto().Dati.ComDelay = "0";

    // A project file may hold a record value its field cannot carry: cut to the field it would reach
    // the terminal as another register, node or filter, so nothing is written and the message names it.
    const struct {
        const char* modello;
        void (*cambia)(ModelloProgetto&);
        const char* atteso;
    } fuori[] = {
        {"QO_719", [](ModelloProgetto& p) { p.Plc.VariabiliEsterne[1].Coef = 70000; },
         "external variable 1, index / address = 70000 (0 .. 65535)"},
        {"QO_719", [](ModelloProgetto& p) { p.Plc.VariabiliEsterne[1].Pos = 256; }, "external variable 1, command = 256 (0 .. 255)"},
        {"QO_719", [](ModelloProgetto& p) { p.Plc.VariabiliEsterne[2].Data = "DATA.65536"; },
         "external variable 2, DATA address = 65536 (0 .. 65535)"},
        {"QO_719", [](ModelloProgetto& p) { p.Plc.Filtri[4] = 300; }, "input filter 4 = 300 (0 .. 255)"},
        // A node address is one byte; a word that is no number would assemble as an undefined symbol.
        {"QO_719", [](ModelloProgetto& p) { p.Plc.VariabiliEsterne[2].Node = "300"; }, "external variable 2, node address = 300 (0 .. 255)"},
        {"DUX", [](ModelloProgetto& p) { p.Plc.VariabiliEsterne[1].Node = "x7"; }, "external variable 1, node address = x7"},
        {"QO_686", [](ModelloProgetto& p) { p.Plc.VariabiliCan[1].Node = "256"; },
         "CAN configuration variable 1, node address = 256 (0 .. 255)"},
        {"QO_686", [](ModelloProgetto& p) { p.Plc.Nodi[2].Param[3] = "256"; }, "CAN node 3, parameter 3 = 256 (0 .. 255)"},
        {"QO_686", [](ModelloProgetto& p) { p.Plc.Nodi[2].AddrPDO[3] = "DATA.70000"; },
         "CAN node 3, PDO 3 DATA address = 70000 (0 .. 65535)"},
        // A node's numbers are decimal texts: their leading digits alone would send another value.
        {"QO_686", [](ModelloProgetto& p) { p.Plc.Nodi[2].Param[1] = "12x"; }, "CAN node 3, parameter 1 = 12x"},
        {"QO_686", [](ModelloProgetto& p) { p.Plc.Nodi[2].Type = "4.5"; }, "CAN node 3, type = 4.5"},
        {"QO_686", [](ModelloProgetto& p) { p.Plc.Nodi[2].NumBytePDO[3] = "4+4"; }, "CAN node 3, PDO 3 bytes = 4+4"},
        {"QO_686", [](ModelloProgetto& p) { p.Plc.Nodi[2].AddrPDO[3] = "DATA.50O"; }, "CAN node 3, PDO 3 DATA address = 50O"},
        {"QO_686", [](ModelloProgetto& p) { p.Dati.IniWrDataEnable = "DATA.10"; }, "IniWrDataEnable = DATA.10"},
        {"QO_686", [](ModelloProgetto& p) { p.Plc.VariabiliCan[1].Attr = "300"; },
         "CAN configuration variable 1, sub-index = 300 (0 .. 255)"},
        // The options offer these times as words; an ARM port block holds each in one byte.
        {"DUX", [](ModelloProgetto& p) { p.Dati.Com_T_Recover = "300"; }, "port COM_0, Com_T_Recover = 300 (0 .. 255)"},
        {"DUX", [](ModelloProgetto& p) { p.Dati.TimerVarExtCOM[1] = "256"; }, "port COM_1, TimerVarExtCOM_1 = 256 (0 .. 255)"},
        {"DUX", [](ModelloProgetto& p) { p.Dati.Com_T_Recover = "1,2"; }, "port COM_0, Com_T_Recover = 1,2"},
        {"DUX", [](ModelloProgetto& p) { p.Dati.TimerVarExtCOM[1] = "5x"; }, "port COM_1, TimerVarExtCOM_1 = 5x"},
        // The set-up block's words: the assembler cuts one past the word with a warning only, and
        // takes "1,2" for two words, moving every field after it.
        {"QO_686", [](ModelloProgetto& p) { p.Dati.Guard_Time = "70000"; }, "Guard_Time = 70000 (0 .. 65535)"},
        {"QO_686", [](ModelloProgetto& p) { p.Dati.TimerVarExtCOM[2] = "1,2"; }, "TimerVarExtCOM_2 = 1,2"},
        {"QO_686", [](ModelloProgetto& p) { p.Dati.RxDelay485 = "65536"; }, "RxDelay485 = 65536 (0 .. 65535)"},
        {"QO_686", [](ModelloProgetto& p) { p.Dati.FinWrDataEnable = "70000"; }, "FinWrDataEnable = 70000 (0 .. 65535)"},
        {"QO_719", [](ModelloProgetto& p) { p.Dati.Com_T_Recover = "99999"; }, "Com_T_Recover = 99999 (0 .. 65535)"},
        {"DUX", [](ModelloProgetto& p) { p.Dati.TimePWD = "0x10"; }, "TimePWD = 0x10"},
        // An operand that names a firmware constant or holds a number is one name or one number: a
        // project file's "8,1" or "NO_PARITY+1" would assemble into other or more bytes than the field's.
        {"QO_719", [](ModelloProgetto& p) { p.PorteSeriali[1].bits = "8,1"; }, "port COM_0, bits = 8,1"},
        {"QO_719", [](ModelloProgetto& p) { p.PorteSeriali[1].stops = "100"; }, "port COM_0, stop bits = 100"},
        {"QO_719", [](ModelloProgetto& p) { p.PorteSeriali[1].parita = "NO_PARITY+1"; }, "port COM_0, parity = NO_PARITY+1"},
        {"QO_719", [](ModelloProgetto& p) { p.PorteSeriali[1].protocollo = "SLAVE,1"; }, "port COM_0, protocol = PROTO_SLAVE,1"},
        {"QO_719", [](ModelloProgetto& p) { p.PorteSeriali[1].parita = "PARIT\xC0"; }, "port COM_0, parity = PARIT"},
        {"QO_719", [](ModelloProgetto& p) { p.Plc.VariabiliEsterne[1].Com = "COM_1,0"; }, "external variable 1, port = COM_1,0"},
        {"QO_719", [](ModelloProgetto& p) { p.Plc.VariabiliEsterne[2].Dim = "WORD_WIDE 1"; }, "external variable 2, size = WORD_WIDE 1"},
        {"QO_686", [](ModelloProgetto& p) { p.PorteSeriali[1].plcArea = "1,2"; }, "port COM_0, PLC area = 1,2"},
        {"QO_686", [](ModelloProgetto& p) { p.Dati.BaudCAN = "125000,0"; }, "BaudCAN = 125000,0"},
        {"QO_686", [](ModelloProgetto& p) { p.Dati.ProtoCAN = "1;2"; }, "ProtoCAN = 1;2"},
        {"QO_686", [](ModelloProgetto& p) { p.Plc.VariabiliEsterne[2].Attr = "PDO,1"; }, "external variable 2, attribute = PDO,1"},
        {"QO_686", [](ModelloProgetto& p) { p.Plc.VariabiliCan[1].Dim = "\"W\""; }, "CAN configuration variable 1, size = \"W\""},
        {"DUX", [](ModelloProgetto& p) { p.Dati.MainCom = "COM_1,COM_2"; }, "MainCom = COM_1,COM_2"},
        // A number where a name goes is still held to its field, which the assembler cuts with a warning only.
        {"DUX", [](ModelloProgetto& p) { p.Dati.MainCom = "256"; }, "MainCom = 256 (0 .. 255)"},
        {"QO_719", [](ModelloProgetto& p) { p.PorteSeriali[1].parita = "0x100"; }, "port COM_0, parity = 0x100 (0 .. 255)"},
        {"QO_686", [](ModelloProgetto& p) { p.PorteSeriali[1].plcArea = "70000"; }, "port COM_0, PLC area = 70000 (0 .. 65535)"},
        {"QO_686", [](ModelloProgetto& p) { p.Dati.BaudCAN = "4294967296"; }, "BaudCAN = 4294967296 (0 .. 4294967295)"},
        {"QO_686", [](ModelloProgetto& p) { p.Dati.ProtoCAN = "300"; }, "ProtoCAN = 300 (0 .. 255)"},
        {"QO_719", [](ModelloProgetto& p) { p.Plc.VariabiliEsterne[2].Dim = "999999999999"; }, "external variable 2, size = 999999999999 (0 .. 255)"},
        {"QO_686", [](ModelloProgetto& p) { p.Plc.VariabiliCan[1].Com = "0x1FF"; }, "CAN configuration variable 1, port = 0x1FF (0 .. 255)"},
        // A mode bit carries 0 or 1 only: the page image read 3 as 0 where this source took its low bit.
        {"QO_719", [](ModelloProgetto& p) { p.Plc.Timers[6] = 3; }, "timer 6 mode = 3 (0 .. 1)"},
        {"QO_686", [](ModelloProgetto& p) { p.Plc.Counters[3] = 2; }, "counter 3 mode = 2 (0 .. 1)"},
        {"QO_686", [](ModelloProgetto& p) { p.Plc.Timers[40] = -1; }, "timer 40 mode = -1 (0 .. 1)"},
    };
    for (const auto& f : fuori) {
        const std::string modello = f.modello;
        Caso caso = modello == "QO_719" ? Testo719() : modello == "DUX" ? Arm() : Can686();
        f.cambia(caso.p);
        parvela::catalogo::Terminale().ConfigurazioneTerminale = caso.t;
        parvela::progetto::Progetto() = caso.p;
        fs::create_directories(dir / f.modello);
        WriteFileBytes(dir / f.modello / "setup.asm", "old");
        EXPECT_FALSE(CreaSetupAsm(parvela::progetto::DocumentoAperto())) << f.atteso;
        EXPECT_EQ(sink.messaggi.back().idTesto, 9210) << f.atteso;
        EXPECT_NE(sink.messaggi.back().testo.find(f.atteso), std::string::npos) << sink.messaggi.back().testo;
        EXPECT_EQ(ReadFileBytes(dir / f.modello / "setup.asm"), "old") << f.atteso;
    }

    // A name that is also a label of the file assembled, silently, as that label's address.
    const struct {
        const char* modello;
        void (*cambia)(ModelloProgetto&);
        const char* atteso;
    } etichette[] = {
        {"QO_719", [](ModelloProgetto& p) { p.PorteSeriali[1].parita = "_SET_UP"; }, "port COM_0, parity = _SET_UP"},
        {"QO_719", [](ModelloProgetto& p) { p.Plc.VariabiliEsterne[2].Dim = "_COM_0_SET"; }, "external variable 2, size = _COM_0_SET"},
        {"QO_686", [](ModelloProgetto& p) { p.Dati.ProtoCAN = "_CAN_NETWORK"; }, "ProtoCAN = _CAN_NETWORK"},
    };
    for (const auto& f : etichette) {
        const std::string modello = f.modello;
        Caso caso = modello == "QO_719" ? Testo719() : Can686();
        f.cambia(caso.p);
        parvela::catalogo::Terminale().ConfigurazioneTerminale = caso.t;
        parvela::progetto::Progetto() = caso.p;
        WriteFileBytes(dir / f.modello / "setup.asm", "old");
        EXPECT_FALSE(CreaSetupAsm(parvela::progetto::DocumentoAperto())) << f.atteso;
        EXPECT_EQ(sink.messaggi.back().idTesto, 9620) << f.atteso;
        EXPECT_NE(sink.messaggi.back().testo.find(f.atteso), std::string::npos) << sink.messaggi.back().testo;
        EXPECT_EQ(ReadFileBytes(dir / f.modello / "setup.asm"), "old") << f.atteso;
    }
}

}  // namespace

namespace {

// An ARM terminal reads its external variables port by port, COM_0 to COM_5: one on a CAN port (or any
// other) is in no list and does nothing there. The source is written all the same, as the rest of the
// project works, and the user is told which variables the terminal will not read.
TEST(SetupSource, ExternalVariablesInNoListAreNamedAfterTheFileIsWritten) {
    TempFolder dir;
    pf::RecordingMessageSink sink;
    RipristinaStato();
    const parvela::test::AllaFine ripristino(RipristinaStato);
    pf::SetProgramFolder(dir.path());
    Caso c = Arm();
    c.p.Plc.VariabiliEsterne[2].Nome = "Pump";
    c.p.Plc.VariabiliEsterne.push_back(Variabile("COM_6", "1", "DATA.4", 1, 0, "", "WORD_WIDE", "1"));
    parvela::catalogo::Terminale().ConfigurazioneTerminale = c.t;
    parvela::progetto::Progetto() = c.p;
    parvela::compile::Compilato().setup.byte = {0x01, 0x02, 0x7A, 0xB7, 0x00, 0x00};
    WriteFileBytes(dir / "DUX" / "pagequ.asm", "");
    ASSERT_TRUE(CreaSetupAsm(parvela::progetto::DocumentoAperto()));
    EXPECT_TRUE(fs::exists(dir / "DUX" / "setup.asm"));
    ASSERT_EQ(sink.Numeri(), std::vector<int>{kMsgVariabiliSenzaLista});
    EXPECT_EQ(sink.messaggi[0].stile, pf::Stile::Exclamation);
    const std::string& testo = sink.messaggi[0].testo;
    EXPECT_NE(testo.find("\nexternal variable 2 Pump (CAN_0)\nexternal variable 4  (COM_6)"), std::string::npos) << testo;
    EXPECT_EQ(testo.find("external variable 1 "), std::string::npos) << testo;

    // Every variable on a port of the lists: no word.
    parvela::progetto::Progetto().Plc.VariabiliEsterne.resize(2);
    ASSERT_TRUE(CreaSetupAsm(parvela::progetto::DocumentoAperto()));
    EXPECT_EQ(sink.messaggi.size(), 1u);
}

// Each kind of external variable on each family of terminal: the list that holds it, its label and
// its record. A terminal without ARM lists every variable whatever its port; an ARM terminal has one
// list per serial port and none for the fieldbus, so a CAN variable there is in no list (its
// firmware reads the six port lists only).
TEST(SetupSource, EachKindOfExternalVariableOnEachFamilyOfTerminal) {
    enum Tipo { Com, ComRtu, CanPdo, CanSdo };
    const std::string nodo = "       .byte   7           ; Node Addr\r\n";
    const std::string dati = "       .word   300         ; DATA Destination\r\n";
    const std::string coef = "       .word   0x1234      ; CAN = Index , COM = Ext Addr.\r\n";
    const std::string modo = "       .byte   CNT_RD+WORD_WIDE       ; Read  Continue  + Dim Var\r\n";
    const std::string nonUsato = "       .byte   0x00        ; Not Used\r\n";
    auto porta = [](const char* p) { return std::string("       .byte   ") + p + "       ; Com Port\r\n"; };
    auto pacchetto = [](int c) { return "       .byte   " + std::to_string(c) + "       ; NumDataRead (5 bit) + Com Port (3 bit)\r\n"; };
    const std::string comando = "       .byte   0x21        ; WR CMD | RD CMD\r\n";
    const std::string pdo = "       .byte   0x21        ; Data Position | PDO Number\r\n"
                            "       .byte   CNT_RD+PDO+WORD_WIDE       ; Read  Continue  + Attribute + Dim Var\r\n";
    const std::string sdo = "       .byte   0x21        ; Sub Index\r\n"
                            "       .byte   CNT_RD+SDO+WORD_WIDE       ; Read  Continue  + Attribute + Dim Var\r\n";
    const std::string cloruro = "       .word   0x1234      ; Indirizzo da Leggere/Scrivere\r\n"
                                "       .byte   0x21        ; Not Used\r\n" + modo;
    const std::string nonArm = "\r\next_var_001:\r\n", arm0 = "\r\n       .GLOBAL   ext_0_001\r\next_0_001:\r\n";
    const struct {
        const char* famiglia;
        Caso (*caso)();
        void (*adatta)(Caso&);
        Tipo tipo;
        std::string atteso;  // label and record; empty: in no list
    } righe[] = {
        {"text", Testo719, nullptr, Com, nonArm + porta("COM_0") + nodo + dati + coef + nonUsato + modo},
        {"text", Testo719, nullptr, ComRtu, nonArm + porta("COM_0") + nodo + dati + coef + comando + modo},
        {"text", Testo719, nullptr, CanPdo, nonArm + porta("CAN_0") + nodo + dati + coef + pdo},
        {"text", Testo719, nullptr, CanSdo, nonArm + porta("CAN_0") + nodo + dati + coef + sdo},
        {"CAN", Can686, nullptr, Com, nonArm + porta("COM_0") + nodo + dati + coef + nonUsato + modo},
        {"CAN", Can686, nullptr, ComRtu, nonArm + porta("COM_0") + nodo + dati + coef + comando + modo},
        {"CAN", Can686, nullptr, CanPdo, nonArm + porta("CAN_0") + nodo + dati + coef + pdo},
        {"CAN", Can686, nullptr, CanSdo, nonArm + porta("CAN_0") + nodo + dati + coef + sdo},
        // Four DATA words read: 4 / 2 * 8 + the port's code (3 for COM_0, 1 for CAN_0).
        {"QO_735", Testo719, [](Caso& c) { c.t.LineaModello = "Model=QO_735"; }, Com, nonArm + pacchetto(19) + nodo + dati + coef + nonUsato + modo},
        {"QO_735", Testo719, [](Caso& c) { c.t.LineaModello = "Model=QO_735"; }, CanSdo, nonArm + pacchetto(17) + nodo + dati + coef + sdo},
        {"CAN, other protocol", Can686, [](Caso& c) { c.p.Dati.ProtoCAN = "PROTO_CHLORIDE"; }, ComRtu, nonArm + porta("COM_0") + nodo + dati + cloruro},
        {"CAN, other protocol", Can686, [](Caso& c) { c.p.Dati.ProtoCAN = "PROTO_CHLORIDE"; }, CanSdo, nonArm + porta("CAN_0") + nodo + dati + cloruro},
        {"ARM", Arm, nullptr, Com, arm0 + nodo + nonUsato + dati + coef + nonUsato + modo},
        {"ARM", Arm, nullptr, ComRtu, arm0 + nodo + nonUsato + dati + coef + comando + modo},
        {"ARM", Arm, nullptr, CanPdo, ""},
        {"ARM with CAN", Arm, [](Caso& c) { c.t.Can_Open = "YES"; }, Com, arm0 + nodo + nonUsato + dati + coef + nonUsato + modo},
        {"ARM with CAN", Arm, [](Caso& c) { c.t.Can_Open = "YES"; }, CanPdo, ""},
        {"ARM with CAN", Arm, [](Caso& c) { c.t.Can_Open = "YES"; }, CanSdo, ""},
    };
    for (const auto& r : righe) {
        SCOPED_TRACE(std::string(r.famiglia) + ", kind " + std::to_string(r.tipo));
        Caso c = r.caso();
        if (r.adatta) r.adatta(c);
        c.p.PorteSeriali[1].protocollo = r.tipo == ComRtu ? "RTU_MASTER_CMD" : "SLAVE";
        c.p.Plc.VariabiliEsterne.resize(1);
        const bool can = r.tipo == CanPdo || r.tipo == CanSdo;
        c.p.Plc.VariabiliEsterne.push_back(
            Variabile(can ? "CAN_0" : "COM_0", "7", "DATA.300", 0x1234, 0x21, r.tipo == CanSdo ? "SDO" : "PDO", "WORD_WIDE", "1", "4"));
        const std::string testo = Genera(c);
        const bool conArm = c.t.CpuARM == "YES";
        // A variable in no list is named, as the warning of the build will name it.
        EXPECT_EQ(VariabiliEsterneSenzaLista(c.p, c.t),
                  r.atteso.empty() ? std::vector<std::string>{"external variable 1  (CAN_0)"} : std::vector<std::string>{});
        if (r.atteso.empty()) {
            EXPECT_EQ(testo.find("ext_"), std::string::npos) << testo;
        } else {
            EXPECT_NE(testo.find(r.atteso), std::string::npos) << testo.substr(testo.find("EXT_VAR_LIST:"));
        }
        // The count of the set-up block (no ARM) or of port 0's block (ARM) counts what the lists hold.
        const std::string conta = conArm ? std::string("       .word") + (can ? "        0" : "        1") + "            ; N_EXT_VARS_0\r\n"
                                  : c.t.Can_Open == "YES" ? "       .word   1        ; N_EXT_VARS\r\n"
                                                          : "       .word        1   ; N_EXT_VARS\r\n";
        EXPECT_NE(testo.find(conta), std::string::npos) << conta;
        // The assembler takes it whole and silently, the record eight bytes before the next label.
        TempFolder dir;
        fs::copy_file(kShipped / "models" / c.cartella / "pagequ.asm", dir / "pagequ.asm");
        WriteFileBytes(dir / "setup.asm", testo);
        std::string out;
        ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-as setup.asm -o setup.o", out), 0) << out;
        EXPECT_EQ(out, "");
        if (r.atteso.empty()) continue;
        // The record ends where the next thing placed begins, or where the section ends.
        ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-nm setup.o", out), 0) << out;
        const std::string etichetta = conArm ? " ext_0_001" : " ext_var_001";
        std::istringstream simboli(out);
        long inizio = -1;
        std::vector<long> indirizzi;
        for (std::string riga; std::getline(simboli, riga);) {
            const long a = std::strtol(riga.c_str(), nullptr, 16);
            indirizzi.push_back(a);
            if (riga.size() > etichetta.size() && riga.compare(riga.size() - etichetta.size(), etichetta.size(), etichetta) == 0) inizio = a;
        }
        ASSERT_GE(inizio, 0) << out;
        ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-size -A setup.o", out), 0) << out;
        const size_t t = out.find(".text");
        ASSERT_NE(t, std::string::npos) << out;
        long fine = std::strtol(out.c_str() + t + 5, nullptr, 10);
        for (long a : indirizzi)
            if (a > inizio) fine = std::min(fine, a);
        EXPECT_EQ(fine - inizio, 8) << out;
    }
}

}  // namespace

namespace {

// The origins are fixed by the capabilities; a combination the firmware has no layout for places a
// block below the end of the one before it. The writer names both where the assembler would have
// failed on the whole file once the batch had started; a layout that fits assembles as before.
TEST(SetupSource, BlocksPlacedOverTheOneBeforeAreNamed) {
    const struct {
        const char* nome;
        Caso (*caso)();
        void (*adatta)(Caso&);
        const char* atteso;  // empty: the layout fits
    } casi[] = {
        {"CAN and home automation", Can686, [](Caso& c) { c.t.Domotica = "YES"; },
         "_INPUT_FILTERS at 0x000200 is below the end of _CAN_NETWORK, which runs to 0x000C75"},
        {"CAN on a text display", Can686, [](Caso& c) { c.t.Display = "TEXT"; },
         "_INPUT_FILTERS at 0x000100 is below the end of _CAN_NETWORK, which runs to 0x000C75"},
        {"ARM on a text display", Arm, [](Caso& c) { c.t.Display = "TEXT"; },
         "_INPUT_FILTERS at 0x000100 is below the end of _COM_1_SET, which runs to 0x000130"},
        {"a text display with 80 inputs", Testo719, [](Caso& c) { c.t.Inputs = "INP_0..INP_79"; },
         "_TIMERS_MODE at 0x000140 is below the end of _INPUT_FILTERS, which runs to 0x00014F"},
        // The one CAN terminal with a text display has the other layout of the input blocks, and no
        // home automation here whatever its catalogue entry says (its page source has it).
        {"WYL_45", Can686, [](Caso& c) { c.t.Display = "TEXT"; c.t.LineaModello = "Model=WYL_45"; }, ""},
        {"WYL_45 listed with home automation", Can686,
         [](Caso& c) { c.t.Display = "TEXT"; c.t.LineaModello = "Model=WYL_45"; c.t.Domotica = "Yes"; }, ""},
        {"CAN", Can686, nullptr, ""},
        {"ARM", Arm, nullptr, ""},
        {"home automation", Domotica, nullptr, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Caso caso = c.caso();
        if (c.adatta) c.adatta(caso);
        parvela::comune::CaricaValoriCostanti(kShipped / "Parvela.cfg");
        std::vector<std::string> fuori, etichette, sovrapposti;
        const std::string testo = TestoSetupAsm(caso.p, caso.t, caso.d, &fuori, &etichette, &sovrapposti);
        EXPECT_TRUE(fuori.empty() && etichette.empty());
        EXPECT_EQ(sovrapposti, *c.atteso ? std::vector<std::string>{c.atteso} : std::vector<std::string>{});
        // What was named the assembler either refuses or, where the block before shares its fragment,
        // takes without a word and writes over the earlier bytes; the rest it takes silently.
        TempFolder dir;
        fs::copy_file(kShipped / "models" / caso.cartella / "pagequ.asm", dir / "pagequ.asm");
        WriteFileBytes(dir / "setup.asm", testo);
        std::string out;
        const int codice = parvela::test::Shell(dir.path(), "h8300-hms-as setup.asm -o setup.o", out);
        if (*c.atteso && codice != 0) {
            EXPECT_NE(out.find("attempt to move .org backwards"), std::string::npos) << out;
        } else if (*c.atteso) {
            const std::string nome = std::string(c.atteso).substr(0, std::string(c.atteso).find(' '));
            const std::string origine = std::string(c.atteso).substr(nome.size() + 6, 6);  // the hex digits after "0x"
            ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-nm setup.o", out), 0) << out;
            EXPECT_NE(out.find("00" + origine + " T " + nome + "\n"), std::string::npos) << out;
        } else {
            EXPECT_EQ(codice, 0) << out;
            EXPECT_EQ(out, "");
        }
    }
}

}  // namespace
