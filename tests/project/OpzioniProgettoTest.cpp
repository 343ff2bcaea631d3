#include <gtest/gtest.h>

#include <map>

#include "common/Testo.h"
#include "project/OpzioniProgetto.h"

using namespace parvela::progetto;
using parvela::comune::IniziaCon;

namespace {

constexpr int kIt = 0;

// A small configuration: two protocols with their lists, and the model rows' protocol lists.
struct CfgFixture {
    std::map<std::string, std::string> voci{
        {"Proto=SLAVE|Baud", "1200,9600,19200,(19200)"},
        {"Proto=SLAVE|Parity", "(NO_PARITY),EVEN_PARITY"},
        {"Proto=SLAVE|Bits", "7,(8)"},
        {"Proto=SLAVE|Stops", "(1),2"},
        {"Proto=SLAVE|NU_Addr", "(1),2,3"},
        {"Proto=SLAVE|PLC_Addr", "None,(0)"},
        {"Proto=SLAVE|Serial", "INTERNAL,COM_0,COM_1"},
        {"Proto=MODBUS|Baud", "9600,(9600)"},
        {"Proto=MODBUS|PLC_Addr", "1..3"},
        {"Proto=MODBUS|Serial", "COM_0"},
    };
    std::string modello = "Model=T1";
    std::string protocolli = "NO_PROTO,VESTREL,SLAVE,MODBUS";
    LettoreConfigurazione Lettore() {
        return [this](const std::string& sezione, const std::string& chiave) -> std::string {
            if (sezione == modello && IniziaCon(chiave, "Proto_")) return chiave == "Proto_CAN" ? "PROTO_CAN_OPEN,X" : protocolli;
            auto i = voci.find(sezione + "|" + chiave);
            return i == voci.end() ? "" : i->second;
        };
    }
};

CapacitaOpzioni Capacita(const std::string& plc, const std::string& can, const std::string& interpretato,
                         const std::string& display, const std::string& arm = "NO", const std::string& domotica = "NO") {
    CapacitaOpzioni c;
    c.profilo.Modello = "Model=T1";
    c.profilo.Plc = plc;
    c.profilo.Can_Open = can;
    c.profilo.Ladder_Interpretato = interpretato;
    c.profilo.Display = display;
    c.profilo.CpuARM = arm;
    c.profilo.Domotica = domotica;
    c.Serial = "COM_0,COM_1,COM_2";
    c.NumeroPorte = 3;
    c.UltimoIndiceData = 1023;
    c.Inputs = "INP_0..INP_7";
    c.Outputs = "OUT_0..OUT_3";
    c.Timers = "TMR_0..TMR_63";
    c.Counters = "CNT_0..CNT_31";
    c.PagineLingua1 = 3;
    return c;
}

ModelloProgetto ProgettoPlc() {
    ModelloProgetto p;
    p.Plc.Timers.assign(64, 0);
    p.Plc.Counters.assign(32, 0);
    p.Plc.Filtri.assign(8, 1);
    return p;
}

TEST(OptionsLists, DefaultValuesReadingRule) {
    struct Caso { const char* lista; const char* modello; const char* chiave; std::vector<std::string> voci; int sel; };
    const Caso casi[] = {
        {"1200,2400,9600,19200,(9600)", "Model=T1", "Baud", {"1200", "2400", "9600", "19200"}, 2},
        {"(9600),1200,2400,9600", "Model=T1", "Baud", {"1200", "2400", "9600"}, 2},
        {"1200,2400,(1200),(2400)", "Model=T1", "Baud", {"1200", "2400"}, 1},
        {"1200,2400,(2400),(4800)", "Model=T1", "Baud", {"1200", "2400"}, 1},  // a default naming nothing is skipped
        {"1200,(4800)", "Model=T1", "Baud", {"1200"}, 0},
        {"", "Model=T1", "Baud", {}, -1},
        {"1200,(1200)", "Model=QO_735", "BAUD", {"0", "1200"}, 1},
        {"EVEN", "model=qo_735", "Parity", {"0", "EVEN"}, 0},
        {"1", "Model=QO_735", "Bits", {"1"}, 0},
    };
    for (const Caso& k : casi) {
        const ListaScelta l = LeggiValori(k.lista, k.modello, k.chiave);
        EXPECT_EQ(l.voci, k.voci) << k.lista;
        EXPECT_EQ(l.selezione, k.sel) << k.lista;
    }
    EXPECT_EQ(LeggiValori("1..32", "Model=T1", "NU_Addr").voci.size(), 32u);
}

TEST(OptionsLists, BaudCanTakesTheFirstLineOfTheWholeFile) {
    EXPECT_FALSE(VociBaudCan("").has_value());
    EXPECT_EQ(*VociBaudCan("[A]\r\n;BAUD_CAN=1,2\r\nbaud_can=125,250,500\r\nBAUD_CAN=9\r\n"),
              (std::vector<std::string>{"125", "250", "500"}));
    EXPECT_EQ(*VociBaudCan("BAUD_CAN=10,5"), (std::vector<std::string>{"10", "5"}));
    EXPECT_EQ(*VociBaudCan("BAUD_CAN= 10 ,5,"), (std::vector<std::string>{" 10 ", "5"}));  // as written
    EXPECT_TRUE(VociBaudCan("[A]\nX=1\n")->empty());
}

TEST(OptionsLists, SerialOfEachPort) {
    EXPECT_EQ(SerialPorta("INTERNAL,COM_0,COM_1", 2), "INTERNAL");
    EXPECT_EQ(SerialPorta("INTERNAL,COM_0,COM_1", 1), "INTERNAL,COM_1");
    EXPECT_EQ(SerialPorta("INTERNAL,COM_0,COM_1", 0), "INTERNAL,COM_0");
    EXPECT_EQ(SerialPorta("COM_0", 1), "");
    EXPECT_EQ(SerialPorta("com_1,internal", 1), "");  // letter case counts
}

TEST(OptionsValues, ModemEntriesAndMainPort) {
    struct Caso { int16_t m0, m1, gsm; int voce; };
    for (const Caso& k : {Caso{0, 0, 0, 0}, {1, 0, 0, 1}, {1, 0, 1, 2}, {0, 1, 0, 3}, {0, 1, 1, 4}, {1, 1, 0, 1}, {0, 0, 1, 0}})
        EXPECT_EQ(VoceModem(k.m0, k.m1, k.gsm), k.voce) << k.m0 << k.m1 << k.gsm;
    for (int v = 0; v <= 4; ++v) {
        int16_t a, b, g;
        ModemDaVoce(v, a, b, g);
        EXPECT_EQ(VoceModem(a, b, g), v);
    }
    EXPECT_EQ(NormalizzaMainCom("2"), "COM_2");
    EXPECT_EQ(NormalizzaMainCom("COM_1"), "COM_1");
    EXPECT_EQ(NormalizzaMainCom("INTERNAL"), "INTERNAL");
    EXPECT_EQ(NormalizzaMainCom(""), "");
}

TEST(OptionsValues, NumericBoxRules) {
    EXPECT_EQ(LimitaTesto("300", 255), "255");
    EXPECT_EQ(LimitaTesto("255", 255), "255");
    EXPECT_EQ(LimitaTesto("007", 255), "007");  // leading zeros stay as typed
    EXPECT_EQ(LimitaTesto("", 65535, true), "0");
    EXPECT_EQ(LimitaTesto("99999999999999999999", 2147483647), "2147483647");
    EXPECT_EQ(LimitaTesto("1500", 1023), "1023");  // a DATA box: the last DATA index
    EXPECT_EQ(UscitaData("7"), "07");
    EXPECT_EQ(UscitaData(""), "00");
    EXPECT_EQ(UscitaData("123"), "123");
    EXPECT_EQ(UscitaNumero(""), "0");
    EXPECT_EQ(NumeroTesto("007"), "7");
    EXPECT_EQ(NumeroTesto("x1"), "0");
    EXPECT_EQ(SoloCifre("1a-2.3 "), "123");
    EXPECT_EQ(VociTCiclo().size(), 42u);
    EXPECT_EQ(VociTCiclo()[10], "2.0");
    EXPECT_EQ(VociTCiclo()[16], "5.0");
    EXPECT_EQ(VociTCiclo()[26], "10.0");
    EXPECT_EQ(VociTCiclo().back(), "25.0");
}

TEST(OptionsLayout, FourCapabilityFixtures) {
    struct Caso {
        const char* nome;
        CapacitaOpzioni c;
        bool schede, formaCan;
        int altezza, larghezzaScheda;
        bool mainCom, multiPlc, showVersion, varExternal, canCfgVars, localAlarm, display, backgroundAbilitato, timePid;
        int espansioni;
        const char* plcArea;
    };
    const Caso casi[] = {
        {"no PLC", Capacita("NONE", "YES", "NO", "TEXT"), false, false, 6900, 1600,
         true, true, false, false, false, true, true, true, true, 32, "Offset"},
        {"PLC CAN ARM", Capacita("ARM", "YES", "YES", "GRAPHIC", "YES"), true, true, 7450, 2200,
         false, false, true, false, true, false, true, false, true, 32, "Offset"},
        {"interpreted ladder", Capacita("H8S", "NO", "YES", "TEXT"), true, false, 7450, 1600,
         false, false, true, true, false, false, true, true, false, 4, "PLC Area"},
        {"no display", Capacita("H8S", "NO", "NO", "NONE"), true, false, 7450, 1600,
         false, true, false, false, false, false, false, true, false, 4, "PLC Area"},
    };
    for (const Caso& k : casi) {
        const LayoutOpzioni l = CalcolaLayout(k.c, 3, 0, kIt);
        EXPECT_EQ(l.schede, k.schede) << k.nome;
        EXPECT_EQ(l.formaCan, k.formaCan) << k.nome;
        EXPECT_EQ(l.altezzaTwip, k.altezza) << k.nome;
        EXPECT_EQ(l.larghezzaTwip, 10050) << k.nome;
        EXPECT_EQ(l.larghezzaSchedaTwip, k.larghezzaScheda) << k.nome;
        EXPECT_EQ(l.mainComAbilitato, k.mainCom) << k.nome;
        EXPECT_EQ(l.localAbilitato, k.mainCom) << k.nome;
        EXPECT_EQ(l.multiPlcAbilitato, k.multiPlc) << k.nome;
        EXPECT_EQ(l.showVersion, k.showVersion) << k.nome;
        EXPECT_EQ(l.varExternal, k.varExternal) << k.nome;
        EXPECT_EQ(l.canCfgVars, k.canCfgVars) << k.nome;
        EXPECT_EQ(l.localAlarmAddr, k.localAlarm) << k.nome;
        EXPECT_EQ(l.display, k.display) << k.nome;
        EXPECT_EQ(l.backgroundAlarmAbilitato, k.backgroundAbilitato) << k.nome;
        EXPECT_EQ(l.timePid, k.timePid) << k.nome;
        EXPECT_EQ(l.vociEspansioni, k.espansioni) << k.nome;
        EXPECT_EQ(l.intestazionePlcArea, k.plcArea) << k.nome;
        EXPECT_EQ(l.plcVisibili, k.schede) << k.nome;
        EXPECT_EQ(l.rigaCan, k.formaCan) << k.nome;
        EXPECT_EQ(l.modemAbilitato, k.schede) << k.nome;
    }
    // Model rules.
    CapacitaOpzioni c = Capacita("NONE", "NO", "NO", "TEXT");
    EXPECT_TRUE(CalcolaLayout(c, 3, 0, kIt).multiPortAbilitato);
    EXPECT_FALSE(CalcolaLayout(c, 1, 0, kIt).multiPortAbilitato);
    c.profilo.Modello = "Model=NUE_780";
    EXPECT_TRUE(CalcolaLayout(c, 1, 0, kIt).numKeyAbilitato);
    c.profilo.Modello = "model=NUE_780";
    EXPECT_FALSE(CalcolaLayout(c, 1, 0, kIt).numKeyAbilitato);
    c.profilo.Modello = "Model=WYL_41DR";
    EXPECT_TRUE(CalcolaLayout(c, 1, 0, kIt).displayRemoto);
    c.profilo.Modello = "Model=WYL_31";
    EXPECT_FALSE(CalcolaLayout(c, 1, 0, kIt).beeperAbilitato);
    EXPECT_FALSE(CalcolaLayout(c, 1, 0, kIt).displayRemoto);
    c.profilo.Modello = "Model=qo_660S";
    EXPECT_FALSE(CalcolaLayout(c, 1, 0, kIt).ledAlarm);  // letter case counts
    c.profilo.Modello = "Model=QO_660S";
    EXPECT_TRUE(CalcolaLayout(c, 1, 0, kIt).ledAlarm);
}

TEST(OptionsState, LoadShowsTheStoredValuesAndOkStoresThemUnchanged) {
    CfgFixture cfg;
    const CapacitaOpzioni c = Capacita("NONE", "NO", "NO", "TEXT");
    ModelloProgetto p;
    p.Dati.MainCom = "1";  // an older project's bare port number
    p.Dati.MultiPort = 1;
    p.Dati.Modem_0 = 1;    // not a PLC project: no modem
    p.Dati.iniPage = "7";  // beyond the pages: the first entry
    p.Dati.allScroll = "3";
    p.Dati.iniDelay = "120";
    p.Dati.IniWrDataEnable = "5";
    p.PorteSeriali.assign(4, PortaSeriale{});
    p.PorteSeriali[1] = {"SLAVE", "9600", "EVEN_PARITY", "7", "2", "", "3", "", "0", "0"};
    p.PorteSeriali[2] = {"NO_PROTO", "19200", "NO_PARITY", "8", "1", "", "0", "", "0", "0"};
    p.PorteSeriali[3] = {"UNKNOWN", "1200", "NO_PARITY", "8", "1", "", "0", "", "12", "2"};
    const StatoOpzioni s = CaricaStato(p, c, cfg.Lettore(), "", kIt);
    EXPECT_EQ(s.mainCom.Testo(), "COM_1");
    EXPECT_EQ(s.dati.MainCom, "COM_1");
    EXPECT_EQ(s.modem.selezione, 0);
    EXPECT_EQ(s.paginaIniziale.Testo(), "0");
    EXPECT_EQ(s.allScroll.Testo(), "3");
    EXPECT_EQ(s.dati.IniWrDataEnable, "05");
    const RigaPorta& r0 = s.porte[0];
    EXPECT_EQ(r0.protocollo.Testo(), "SLAVE");
    EXPECT_EQ(r0.baud.Testo(), "9600");
    EXPECT_EQ(r0.parita.Testo(), "EVEN_PARITY");
    EXPECT_EQ(r0.indTerminale.Testo(), "3");
    EXPECT_EQ(r0.indPlc.Testo(), "None");  // empty address shows "None"
    EXPECT_TRUE(r0.visibile && r0.parametri && r0.indirizzi);
    EXPECT_TRUE(s.porte[1].visibile);
    EXPECT_FALSE(s.porte[1].parametri);  // NO_PROTO: the protocol list alone
    // A protocol the list does not offer shows none, its list offered for another and its settings
    // hidden, and the port keeps its record: SLAVE in its place changed what the port speaks.
    EXPECT_EQ(s.porte[2].protocollo.selezione, -1);
    EXPECT_TRUE(s.porte[2].visibile);
    EXPECT_FALSE(s.porte[2].parametri);
    EXPECT_FALSE(s.porte[3].visibile);  // beyond the model's ports

    ModelloProgetto dopo = p;
    SalvaStato(s, c, cfg.Lettore(), dopo);
    EXPECT_EQ(dopo.Dati.MainCom, "COM_1");
    EXPECT_EQ(dopo.Dati.iniPage, "0");
    EXPECT_EQ(dopo.Dati.iniDelay, "120");
    ASSERT_EQ(dopo.PorteSeriali.size(), 4u);
    EXPECT_EQ(dopo.PorteSeriali[1], (PortaSeriale{"SLAVE", "9600", "EVEN_PARITY", "7", "2", "", "3",
                                                   "INTERNAL,COM_0", "0", "0"}));
    EXPECT_EQ(dopo.PorteSeriali[2].protocollo, "NO_PROTO");
    EXPECT_EQ(dopo.PorteSeriali[3], p.PorteSeriali[3]);

    // A second round changes nothing more.
    ModelloProgetto ancora = dopo;
    SalvaStato(CaricaStato(dopo, c, cfg.Lettore(), "", kIt), c, cfg.Lettore(), ancora);
    EXPECT_EQ(ContenutoProgetto::Da(ancora), ContenutoProgetto::Da(dopo));
}

// A stored terminal address of "0" shows the list's first address, except on row 1 while Multi Port
// is off, and except on a NO_PROTO row.
TEST(OptionsState, NoTerminalAddressShowsTheFirstOneButOnHiddenRowOne) {
    CfgFixture cfg;
    const CapacitaOpzioni c = Capacita("NONE", "NO", "NO", "TEXT");
    for (const int16_t multiPort : {0, 1}) {
        SCOPED_TRACE(multiPort);
        ModelloProgetto p;
        p.Dati.MultiPort = multiPort;
        p.PorteSeriali.assign(4, PortaSeriale{"SLAVE", "9600", "EVEN_PARITY", "7", "2", "", "0", "", "0", "0"});
        p.PorteSeriali[3].protocollo = "NO_PROTO";
        const StatoOpzioni s = CaricaStato(p, c, cfg.Lettore(), "", kIt);
        EXPECT_EQ(s.porte[0].indTerminale.Testo(), "2");                   // the list is 2, 3
        EXPECT_EQ(s.porte[1].indTerminale.Testo(), multiPort ? "2" : "");  // the list offers no "0"
        EXPECT_EQ(s.porte[2].indTerminale.selezione, -1);                  // NO_PROTO
        // The hidden row is stored with no address, as it came.
        ModelloProgetto dopo = p;
        SalvaStato(s, c, cfg.Lettore(), dopo);
        EXPECT_EQ(dopo.PorteSeriali[2].indTerminale, multiPort ? "2" : "0");
    }
}

// A stored line setting that the row's list does not offer shows no entry; OK keeps it while the row
// keeps its protocol, so an OK that touched nothing rewrites nothing. A protocol chosen anew stores
// what its own lists show.
TEST(OptionsState, LineSettingsTheListDoesNotOfferStayWhileTheRowKeepsItsProtocol) {
    CfgFixture cfg;
    const CapacitaOpzioni c = Capacita("NONE", "NO", "NO", "TEXT");
    ModelloProgetto p;
    p.Dati.MultiPort = 1;
    p.PorteSeriali.assign(4, PortaSeriale{"SLAVE", "57600", "0", "0", "0", "0", "1", "", "0", "0"});
    for (int n = 0; n < 3; ++n) p.PorteSeriali[size_t(n) + 1].serial = SerialPorta("INTERNAL,COM_0,COM_1", n);
    // The protocol written in other letters is the one the list offers, not another one: the row keeps
    // its record (and the variables on the port their areas).
    p.PorteSeriali[3].protocollo = "slave";
    StatoOpzioni s = CaricaStato(p, c, cfg.Lettore(), "", kIt);
    EXPECT_EQ(s.porte[2].protocollo.Testo(), "SLAVE");
    EXPECT_EQ(s.porte[0].baud.selezione, -1);
    EXPECT_EQ(s.porte[0].parita.selezione, -1);
    s.porte[1].protocollo.Seleziona("MODBUS");
    CaricaValoriProtocollo(s.porte[1], "MODBUS", c, cfg.Lettore());
    ModelloProgetto dopo = p;
    SalvaStato(s, c, cfg.Lettore(), dopo);
    EXPECT_EQ(dopo.PorteSeriali[1], p.PorteSeriali[1]);
    EXPECT_EQ(dopo.PorteSeriali[3], p.PorteSeriali[3]);
    EXPECT_EQ(dopo.PorteSeriali[2].baud, "9600");
    EXPECT_EQ(dopo.PorteSeriali[2].parita, "");  // MODBUS offers no parity here
    EXPECT_EQ(dopo.PorteSeriali[2].stops, "");
}

// A bits list that offers nothing stores the bits as the saved file gives them back: "0" on every
// port but the second model port's first one, which the file keeps as written. Stored empty, the
// compile took them for 8 data bits until the save and reopen made them 0.
TEST(OptionsState, BitsTheListLeavesEmptyAreStoredAsTheFileGivesThemBack) {
    struct Caso {
        const char* modello;
        const char* prima;
        const char* seconda;
    };
    for (const Caso& k : {Caso{"Model=T1", "0", "0"}, Caso{"Model=QO_711R", "", "0"}}) {
        SCOPED_TRACE(k.modello);
        CfgFixture cfg;
        cfg.modello = k.modello;
        CapacitaOpzioni c = Capacita("NONE", "NO", "NO", "TEXT");
        c.profilo.Modello = k.modello;
        c.Serial = "COM_0,COM_1";
        c.NumeroPorte = 2;
        ModelloProgetto p;
        p.Dati.MultiPort = 1;
        p.PorteSeriali.assign(3, PortaSeriale{"MODBUS", "9600", "", "", "", "", "1", "COM_0", "0", "0"});
        const StatoOpzioni s = CaricaStato(p, c, cfg.Lettore(), "", kIt);
        ModelloProgetto dopo = p;
        SalvaStato(s, c, cfg.Lettore(), dopo);
        ASSERT_EQ(dopo.PorteSeriali.size(), 3u);
        EXPECT_EQ(dopo.PorteSeriali[1].bits, k.prima);
        EXPECT_EQ(dopo.PorteSeriali[2].bits, k.seconda);
    }
}

// The character set shows what the editors draw a stored text with (any number but 0 is Cyrillic),
// and an untouched OK keeps the text; choosing the other set writes its position.
TEST(OptionsState, CharacterSetShowsAndKeepsWhatTheEditorsDraw) {
    CfgFixture cfg;
    const CapacitaOpzioni c = Capacita("NO", "NO", "NO", "TEXT");
    struct Caso { const char* salvato; int mostrato; const char* scelta; };
    const Caso casi[] = {{"0", 0, "1"}, {"1", 1, "0"}, {"2", 1, "0"}, {"-1", 1, "0"}, {"x", 0, "1"}, {"", 0, "1"}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.salvato);
        ModelloProgetto p;
        p.Dati.setCaratteri = k.salvato;
        StatoOpzioni s = CaricaStato(p, c, cfg.Lettore(), "", kIt);
        EXPECT_EQ(s.setChar.selezione, k.mostrato);
        ModelloProgetto dopo = p;
        SalvaStato(s, c, cfg.Lettore(), dopo);
        EXPECT_EQ(dopo.Dati.setCaratteri, k.salvato);
        s.setChar.selezione = 1 - k.mostrato;
        SalvaStato(s, c, cfg.Lettore(), dopo);
        EXPECT_EQ(dopo.Dati.setCaratteri, k.scelta);
    }
}

TEST(OptionsState, StoreRulesOfTheCapabilities) {
    CfgFixture cfg;
    // Not CAN, not interpreted, not QO_660: these values take their fixed values.
    CapacitaOpzioni c = Capacita("H8S", "NO", "NO", "TEXT");
    ModelloProgetto p = ProgettoPlc();
    p.Dati.TimePID = 1;
    StatoOpzioni s = CaricaStato(p, c, cfg.Lettore(), "", kIt);
    s.dati.BackgroundAlarm = 1;
    s.dati.ShowVersion = 0;
    s.dati.LedAlarm = 0;
    s.dati.ModBusWriteMode = 1;  // no Modbus row: not kept
    s.modem.selezione = 4;
    s.dati.iniDelay = "007";
    s.dati.ComDelay = "";
    SalvaStato(s, c, cfg.Lettore(), p);
    EXPECT_EQ(p.Dati.BackgroundAlarm, 0);
    EXPECT_EQ(p.Dati.ShowVersion, 1);
    EXPECT_EQ(p.Dati.LedAlarm, 1);
    EXPECT_EQ(p.Dati.TimePID, 1);
    EXPECT_EQ(p.Dati.ModBusWriteMode, 0);
    EXPECT_EQ(p.Dati.Modem_0, 0);
    EXPECT_EQ(p.Dati.Modem_1, 1);
    EXPECT_EQ(p.Dati.Dac_GSM, 1);
    EXPECT_EQ(p.Dati.iniDelay, "7");
    EXPECT_EQ(p.Dati.ComDelay, "0");
    // A Modbus row keeps "WR = 06".
    s.porte[1].protocollo.Seleziona("MODBUS");
    CaricaValoriProtocollo(s.porte[1], "MODBUS", c, cfg.Lettore());
    EXPECT_TRUE(ModbusPresente(s));
    SalvaStato(s, c, cfg.Lettore(), p);
    EXPECT_EQ(p.Dati.ModBusWriteMode, 1);
    EXPECT_EQ(p.PorteSeriali[2].serial, "");
    EXPECT_EQ(p.PorteSeriali[2].baud, "9600");
}

// The external-variable window stores the COM recovery time the CAN page shows too: an OK that left
// the page's box as it was loaded keeps what the window stored meanwhile; a box changed here is stored.
TEST(OptionsState, AComRecoveryTimeStoredMeanwhileStaysUnlessTheBoxChanged) {
    CfgFixture cfg;
    const CapacitaOpzioni c = Capacita("H8S", "YES", "YES", "GRAPHIC", "NO", "YES");
    ModelloProgetto p = ProgettoPlc();
    p.Dati.Com_T_Recover = "100";
    StatoOpzioni s = CaricaStato(p, c, cfg.Lettore(), "", kIt);
    EXPECT_EQ(s.dati.Com_T_Recover, "100");
    p.Dati.Com_T_Recover = "70";
    SalvaStato(s, c, cfg.Lettore(), p);
    EXPECT_EQ(p.Dati.Com_T_Recover, "70");
    s.dati.Com_T_Recover = "90";
    SalvaStato(s, c, cfg.Lettore(), p);
    EXPECT_EQ(p.Dati.Com_T_Recover, "90");
}

TEST(OptionsState, CanListsThatDoNotOfferTheStoredSpeedOrProtocolKeepThem) {
    CfgFixture cfg;
    const CapacitaOpzioni c = Capacita("H8S", "YES", "YES", "GRAPHIC");
    const LettoreConfigurazione senzaProtoCan = [&cfg](const std::string& sezione, const std::string& chiave) {
        return chiave == "Proto_CAN" ? std::string() : cfg.Lettore()(sezione, chiave);
    };
    struct {
        const char* caso;
        LettoreConfigurazione lettore;
        std::string testo;  // the configuration file's text, for BAUD_CAN
        const char *baud, *proto;
    } casi[] = {
        {"both offered", cfg.Lettore(), "BAUD_CAN=125,250000\r\n", "250000", "PROTO_CAN_OPEN"},
        {"a speed not offered", cfg.Lettore(), "BAUD_CAN=125,500\r\n", "250000", "PROTO_CAN_OPEN"},
        {"no BAUD_CAN line", cfg.Lettore(), "[Parameters]\r\nMAX_LANG=4\r\n", "250000", "PROTO_CAN_OPEN"},
        {"no Proto_CAN key", senzaProtoCan, "BAUD_CAN=125,250000\r\n", "250000", "PROTO_CAN_OPEN"},
    };
    for (const auto& k : casi) {
        ModelloProgetto p = ProgettoPlc();
        p.Dati.BaudCAN = "250000";
        p.Dati.ProtoCAN = "PROTO_CAN_OPEN";
        const StatoOpzioni s = CaricaStato(p, c, k.lettore, k.testo, kIt);
        SalvaStato(s, c, k.lettore, p);
        EXPECT_EQ(p.Dati.BaudCAN, k.baud) << k.caso;
        EXPECT_EQ(p.Dati.ProtoCAN, k.proto) << k.caso;
    }
    // A protocol the model does not list shows no entry and is kept; a value not chosen yet (a new
    // project's speed "0", an empty protocol) shows the list's first entry, which OK stores.
    struct Salvati { const char *baud, *proto; int selBaud, selProto; const char *dopoBaud, *dopoProto; };
    const Salvati salvati[] = {{"250000", "PROTO_PRIVATE", 1, -1, "250000", "PROTO_PRIVATE"},
                               {"0", "", 0, 0, "125", "PROTO_CAN_OPEN"}};
    for (const Salvati& k : salvati) {
        SCOPED_TRACE(k.proto);
        ModelloProgetto p = ProgettoPlc();
        p.Dati.BaudCAN = k.baud;
        p.Dati.ProtoCAN = k.proto;
        const StatoOpzioni s = CaricaStato(p, c, cfg.Lettore(), "BAUD_CAN=125,250000\r\n", kIt);
        EXPECT_EQ(s.baudCan.selezione, k.selBaud);
        EXPECT_EQ(s.protoCan.selezione, k.selProto);
        SalvaStato(s, c, cfg.Lettore(), p);
        EXPECT_EQ(p.Dati.BaudCAN, k.dopoBaud);
        EXPECT_EQ(p.Dati.ProtoCAN, k.dopoProto);
    }
}

// A stored port choice the list does not offer shows no entry, which nobody can choose: an OK that
// touched nothing keeps it (the set-up would otherwise send the terminal port 0 or an empty record).
TEST(OptionsState, PortChoicesTheListsDoNotOfferStay) {
    CfgFixture cfg;
    const LettoreConfigurazione senzaRiga1 = [&cfg](const std::string& sezione, const std::string& chiave) {
        return chiave == "Proto_1" ? std::string() : cfg.Lettore()(sezione, chiave);
    };
    struct {
        const char* caso;
        const char* plc;
        const char* mainCom;
        const char* atteso;
    } casi[] = {
        {"a PLC project offers INTERNAL alone", "H8S", "COM_1", "COM_1"},
        {"a port the model lacks", "NONE", "COM_5", "COM_5"},
        {"an older bare number still becomes a name", "NONE", "2", "COM_2"},
        {"an offered port as chosen", "NONE", "COM_1", "COM_1"},
    };
    for (const auto& k : casi) {
        const CapacitaOpzioni c = Capacita(k.plc, "NO", "NO", "TEXT");
        ModelloProgetto p = ProgettoPlc();
        p.Dati.MainCom = k.mainCom;
        p.PorteSeriali.assign(4, PortaSeriale{"SLAVE", "9600", "NO_PARITY", "8", "1", "0", "1", "", "0", "0"});
        for (int n = 0; n < 3; ++n) p.PorteSeriali[size_t(n) + 1].serial = SerialPorta("INTERNAL,COM_0,COM_1", n);
        p.PorteSeriali[2].protocollo = "VESTREL";
        p.PorteSeriali[2].serial = "";  // VESTREL's section names no port
        const ModelloProgetto prima = p;
        SalvaStato(CaricaStato(p, c, senzaRiga1, "", kIt), c, senzaRiga1, p);
        EXPECT_EQ(p.Dati.MainCom, k.atteso) << k.caso;
        EXPECT_EQ(p.PorteSeriali[2], prima.PorteSeriali[2]) << k.caso << ": row 1 offers no protocol";
    }
}

TEST(OptionsState, AScrollTimeTheListDoesNotOfferStays) {
    CfgFixture cfg;
    const CapacitaOpzioni c = Capacita("NONE", "NO", "NO", "TEXT");
    const std::pair<const char*, const char*> casi[] = {{"12", "12"}, {"05", "05"}, {"7", "7"}, {"", "0"}};
    for (const auto& [stored, atteso] : casi) {
        ModelloProgetto p;
        p.Dati.allScroll = stored;
        SalvaStato(CaricaStato(p, c, cfg.Lettore(), "", kIt), c, cfg.Lettore(), p);
        EXPECT_EQ(p.Dati.allScroll, atteso) << stored;
    }
}

TEST(OptionsState, ACycleTimeTheListDoesNotOfferStays) {
    // A stored position past the list (or no number) shows no entry and stays for the compile to
    // refuse by name, where an untouched OK made it the last or the first cycle time.
    CfgFixture cfg;
    const CapacitaOpzioni c = Capacita("H8S", "NO", "NO", "TEXT");
    const std::pair<const char*, const char*> casi[] = {{"50", "50"}, {"-1", "-1"}, {"x", "x"},
                                                        {"41", "41"}, {"05", "5"},  {"", "0"}};
    for (const auto& [stored, atteso] : casi) {
        ModelloProgetto p = ProgettoPlc();
        p.Dati.TCiclo = stored;
        StatoOpzioni s = CaricaStato(p, c, cfg.Lettore(), "", kIt);
        SalvaStato(s, c, cfg.Lettore(), p);
        EXPECT_EQ(p.Dati.TCiclo, atteso) << stored;
        s.tCiclo.selezione = 3;  // a cycle time chosen replaces it
        SalvaStato(s, c, cfg.Lettore(), p);
        EXPECT_EQ(p.Dati.TCiclo, "3") << stored;
    }
}

TEST(OptionsState, ExpansionSizes) {
    CfgFixture cfg;
    struct Caso { const char* can; const char* domotica; int espansioni; std::vector<std::string> tipi; int16_t attese; };
    const Caso casi[] = {
        {"NO", "YES", 3, {"", "2", "3", "0"}, 32},
        {"NO", "NO", 2, {""}, 16},
        {"YES", "NO", 2, {""}, 0},
        {"NO", "NO", 9, {""}, 72},  // a count the list does not offer (0 to 3) shows none and stays
    };
    for (const Caso& k : casi) {
        const CapacitaOpzioni c = Capacita("H8S", k.can, "NO", "TEXT", "NO", k.domotica);
        ModelloProgetto p = ProgettoPlc();
        p.Dati.Espansioni = int16_t(k.espansioni);
        p.Plc.Domotica.Tipo = k.tipi;
        p.Plc.Timers[3] = 1;
        StatoOpzioni s = CaricaStato(p, c, cfg.Lettore(), "", kIt);
        s.timerDis[3] = false;  // changed in the form
        DimensioniEspansione d;
        SalvaStato(s, c, cfg.Lettore(), p, &d);
        EXPECT_EQ(d.ingressiEspansione, k.attese) << k.can << k.domotica;
        EXPECT_EQ(d.usciteEspansione, k.attese) << k.can << k.domotica;
        EXPECT_EQ(p.Dati.Espansioni, k.espansioni);
        EXPECT_EQ(d.ingressi, 8);
        EXPECT_EQ(d.uscite, 4);
        EXPECT_EQ(p.Plc.Timers[3], std::string(k.can) == "YES" ? 1 : 0) << "the CAN form does not store the pairs";
    }
}

TEST(TimerOptions, PairsAndFilters) {
    std::vector<bool> c{true, false, false, true};
    RegolaCoppia(c, 1);  // "Ecc." ticked: "Dis." cleared
    c[1] = true;
    RegolaCoppia(c, 1);
    EXPECT_FALSE(c[0]);
    c[3] = false;  // clicking the ticked "Ecc." moves the tick to "Dis."
    RegolaCoppia(c, 3);
    EXPECT_TRUE(c[2]);

    CfgFixture cfg;
    const CapacitaOpzioni cap = Capacita("H8S", "NO", "NO", "TEXT");
    ModelloProgetto p = ProgettoPlc();
    p.Plc.Timers[5] = 1;
    p.Plc.Counters[2] = 1;
    p.Plc.Filtri[4] = 20;
    p.Plc.Filtri[6] = 0;
    StatoOpzioni s = CaricaStato(p, cap, cfg.Lettore(), "", kIt);
    EXPECT_TRUE(s.timerDis[5]);
    EXPECT_FALSE(s.timerDis[4]);
    EXPECT_TRUE(s.contatoreInc[2]);
    EXPECT_EQ(s.filtri[4], 16);  // shown and kept as 16
    EXPECT_EQ(s.filtri[6], 0);   // no selection
    EXPECT_EQ(s.ultimoIngresso, 7);
    SalvaStato(s, cap, cfg.Lettore(), p);
    EXPECT_EQ(p.Plc.Timers[5], 1);
    EXPECT_EQ(p.Plc.Counters[2], 1);
    EXPECT_EQ(p.Plc.Filtri[4], 16);

    // A mode the pair cannot show (a file edited by hand: 3, which the set-up source takes as 1) and a
    // filter below 1 stay through an untouched OK; a pair clicked stores its mode.
    p.Plc.Timers[6] = 3;
    p.Plc.Counters[3] = 2;
    p.Plc.Filtri[5] = -3;
    s = CaricaStato(p, cap, cfg.Lettore(), "", kIt);
    EXPECT_FALSE(s.timerDis[6]);
    s.filtri[5] = 0;  // the list shows no entry for it, and the dialog reads that back
    SalvaStato(s, cap, cfg.Lettore(), p);
    EXPECT_EQ(p.Plc.Timers[6], 3);
    EXPECT_EQ(p.Plc.Counters[3], 2);
    EXPECT_EQ(p.Plc.Filtri[5], -3);
    s.timerDis[6] = true;
    s.contatoreInc[3] = true;
    s.filtri[5] = 2;
    SalvaStato(s, cap, cfg.Lettore(), p);
    EXPECT_EQ(p.Plc.Timers[6], 1);
    EXPECT_EQ(p.Plc.Counters[3], 1);
    EXPECT_EQ(p.Plc.Filtri[5], 2);
}

TEST(NewProjectOptions, PresetsPerPort) {
    CfgFixture cfg;
    cfg.protocolli = "NO_PROTO,SLAVE,(SLAVE),MODBUS";  // the marked entry is offered without its parentheses
    CapacitaOpzioni c = Capacita("H8S", "NO", "NO", "TEXT");
    ModelloProgetto p = ProgettoPlc();
    StatoOpzioni s = CaricaStato(p, c, cfg.Lettore(), "", kIt);
    PresetNuovoProgetto(s, c, cfg.Lettore());
    EXPECT_EQ(s.dati.Beeper, 1);
    EXPECT_EQ(s.dati.MultiPort, 1);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(s.porte[size_t(n)].protocollo.selezione, 2);
        EXPECT_EQ(s.porte[size_t(n)].baud.Testo(), "19200");
    }
    c.profilo.Can_Open = "YES";
    s = CaricaStato(p, c, cfg.Lettore(), "BAUD_CAN=125,250", kIt);
    EXPECT_EQ(s.baudCan.voci, (std::vector<std::string>{"125", "250"}));
    PresetNuovoProgetto(s, c, cfg.Lettore());
    EXPECT_EQ(s.porte[0].protocollo.Testo(), "SLAVE");
    EXPECT_EQ(s.porte[0].baud.Testo(), "115200");
}

TEST(Expansions, CountResizesAndGridGivesNodeAddresses) {
    IngressiDomotica d;
    DimensionaEspansioni(d, 3);
    ASSERT_EQ(d.Tipo.size(), 4u);
    EXPECT_EQ(d.Tipo[3], "2");
    EXPECT_EQ(d.DataAnalog[3], "1000");
    d.Tipo[1] = "3";
    d.Tipo[3] = "6";
    d.Disabilitato[2] = true;
    std::vector<RigaEspansione> r = RigheEspansioni(d, false);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ((std::vector<int>{r[0].nodo, r[1].nodo, r[2].nodo}), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(r[0].tipo, "TRV 091G");
    EXPECT_EQ(r[2].tipo, "Reader");
    EXPECT_FALSE(r[1].abilitata);
    DimensionaEspansioni(d, 2);  // shrinking keeps what remains
    EXPECT_EQ(d.Tipo[1], "3");
    EXPECT_EQ(d.Tipo.size(), 3u);

    // Fifteen double-address modules: the fifteenth starts at 29 and has no room.
    IngressiDomotica q;
    DimensionaEspansioni(q, 15);
    for (size_t i = 1; i <= 15; ++i) q.Tipo[i] = "3";
    r = RigheEspansioni(q, false);
    EXPECT_EQ(r[14].nodo, 29);
    EXPECT_TRUE(r[14].fuoriRete);
    EXPECT_FALSE(r[13].fuoriRete);

    // The analog start shows only for the analog module on ARM terminals; unknown codes as the default.
    IngressiDomotica a;
    DimensionaEspansioni(a, 2);
    a.Tipo[1] = "11";
    a.Tipo[2] = "40";
    a.DataAnalog[1] = "1200";
    EXPECT_EQ(RigheEspansioni(a, true)[0].data, "1200");
    EXPECT_EQ(RigheEspansioni(a, false)[0].data, "x");
    EXPECT_EQ(RigheEspansioni(a, true)[1].tipo, "TRV 0917");
    EXPECT_EQ(CodiceTipo("40"), 40);
    a.DataAnalog[2] = "";
    IngressiDomotica progetto;
    SalvaEspansioni(progetto, a);
    EXPECT_EQ(progetto.DataAnalog[2], "1000");
    EXPECT_EQ(progetto.DataAnalog[0], "");
}

}  // namespace

// A stored write-enable index past the model's last DATA word (another model's project) is shown and
// stored as it stands, where loading once cut it to the last word; OK refuses by name one its word
// cannot carry, where the dialog shows the range.
TEST(OptionsState, DataWriteRangePastTheModelIsShownAndKept) {
    CfgFixture cfg;
    const CapacitaOpzioni can = Capacita("NONE", "YES", "NO", "TEXT");  // last DATA word 1023
    struct Caso {
        const char* fine;
        const char* descrizione;  // empty when accepted
    };
    const Caso casi[] = {
        {"2000", ""},
        {"65535", ""},
        {"70000", "FinWrDataEnable = 70000 (0 .. 65535)"},
        {"12x", "FinWrDataEnable = 12x (0 .. 65535)"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.fine);
        ModelloProgetto p;
        p.Dati.IniWrDataEnable = "1500";
        p.Dati.FinWrDataEnable = k.fine;
        const StatoOpzioni s = CaricaStato(p, can, cfg.Lettore(), "", kIt);
        EXPECT_EQ(s.dati.IniWrDataEnable, "1500");
        EXPECT_EQ(s.dati.FinWrDataEnable, k.fine);
        const auto f = PrimaCasellaFuoriCampo(s, can);
        if (!*k.descrizione) {
            EXPECT_FALSE(f) << f->descrizione;
            SalvaStato(s, can, cfg.Lettore(), p);
            EXPECT_EQ(p.Dati.IniWrDataEnable, "1500");
            EXPECT_EQ(p.Dati.FinWrDataEnable, k.fine);
            continue;
        }
        ASSERT_TRUE(f);
        EXPECT_EQ(f->casella, "txtFinDataEnable");
        EXPECT_EQ(f->descrizione, k.descrizione);
        // A terminal whose dialog hides the range refuses nothing for it.
        const CapacitaOpzioni senza = Capacita("NONE", "NO", "NO", "TEXT");
        EXPECT_FALSE(PrimaCasellaFuoriCampo(CaricaStato(p, senza, cfg.Lettore(), "", kIt), senza));
    }
}

// The port addresses come from lists the configuration file gives: an entry their byte cannot carry
// is refused at OK naming its list, the value and the range; "None" and the top of the byte pass.
TEST(OptionsState, PortAddressesTheirByteCannotCarryAreRefused) {
    CfgFixture cfg;
    cfg.voci["Proto=SLAVE|NU_Addr"] = "1,255,256,NONE,x";
    cfg.voci["Proto=SLAVE|PLC_Addr"] = "None,0,255,300";
    cfg.voci["Proto=SLAVE|Baud"] = "9600,99999999,9999999999";
    const CapacitaOpzioni c = Capacita("NONE", "NO", "NO", "TEXT");
    ModelloProgetto p;
    p.Dati.MultiPort = 1;
    p.PorteSeriali.assign(4, PortaSeriale{});
    p.PorteSeriali[1] = {"SLAVE", "9600", "EVEN_PARITY", "7", "2", "", "1", "", "0", "0"};
    struct Caso {
        const char* terminale;
        const char* plc;
        const char* casella;  // empty when accepted
        const char* testo;
        const char* numeroPlc = "1";  // typed
        const char* baud = "9600";
    };
    const Caso casi[] = {
        {"255", "255", "", ""},
        {"NONE", "None", "", ""},
        {"256", "0", "cmbIndirizzoTerminale_0", "nu_addr = 256 (0 .. 255)"},
        {"x", "0", "cmbIndirizzoTerminale_0", "nu_addr = x (0 .. 255)"},
        {"1", "300", "cmbIndirizzoPlc_0", "plc_addr = 300 (0 .. 255)"},
        {"1", "0", "TxtNrPlc_0", "n_plc = 9999 (0 .. 255)", "9999"},
        {"1", "0", "", "", "255", "99999999"},
        {"1", "0", "cmbBaud_0", "baud = 9999999999 (0 .. 4294967295)", "1", "9999999999"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string(k.terminale) + " / " + k.plc);
        StatoOpzioni s = CaricaStato(p, c, cfg.Lettore(), "", kIt);
        s.porte[0].indTerminale.Seleziona(k.terminale);
        s.porte[0].indPlc.Seleziona(k.plc);
        s.porte[0].nrPlc = k.numeroPlc;
        s.porte[0].baud.Seleziona(k.baud);
        ASSERT_EQ(s.porte[0].baud.Testo(), k.baud);
        ASSERT_EQ(s.porte[0].indTerminale.Testo(), k.terminale);
        ASSERT_EQ(s.porte[0].indPlc.Testo(), k.plc);
        const auto f = PrimaCasellaFuoriCampo(s, c);
        if (!*k.casella) {
            EXPECT_FALSE(f) << f->descrizione;
            continue;
        }
        ASSERT_TRUE(f);
        EXPECT_EQ(f->casella, k.casella);
        EXPECT_EQ(f->descrizione, k.testo);
    }
}
