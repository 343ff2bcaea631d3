/*
 * Checks the functions that give fixed names to operand addresses, one function per controller
 * family plus one for keys and LEDs, and the walk that writes those names into a symbol table.
 * Most tests are lists of model, address and expected name, which Verifica runs through the
 * function under test with a new context per case. Tests that vary the prefixes, the language or
 * the family settings build and change a context themselves. The last test fills a whole table and
 * checks which family the settings select.
 */
#include <gtest/gtest.h>

#include "common/Codifica.h"
#include "common/TabellaStringhe.h"
#include "common/Testo.h"
#include "ladder/SimboliFissi.h"

namespace parvela::ladder::test {
namespace {

// The model travels as a "Model=" line, as the name functions expect it. The flag selects the
// address prefixes: true gives the dotted form "KEY.16", false the form "KEY_16".
ContestoFissi Contesto(const char* modello, bool interpretato = true) {
    ContestoFissi c;
    c.prefissi = catalogo::CalcolaPrefissiAree(interpretato);
    c.lineaModello = std::string("Model=") + modello;
    c.offsetLingua = 10000;
    return c;
}

// Reads at the same offset that Contesto sets, so the expected and returned names come from the
// same language.
std::string T(int id) { return comune::ASingoloByte(comune::TestoTabella(10000 + id)); }

struct Caso {
    const char* modello;
    const char* indirizzo;
    const char* nome;  // null: left unchanged
};

// Takes the function to test as a pointer, since the name functions share one signature. The
// context is rebuilt for each case, so no model or key setting carries over to the next.
void Verifica(const std::vector<Caso>& casi, std::optional<std::string> (*tabella)(const std::string&, const ContestoFissi&),
              const char* keys = "") {
    for (const Caso& c : casi) {
        ContestoFissi ctx = Contesto(c.modello);
        ctx.keys = keys;
        const auto nome = tabella(c.indirizzo, ctx);
        if (c.nome) {
            EXPECT_EQ(nome.value_or("<none>"), c.nome) << c.modello << " " << c.indirizzo;
        } else {
            // gtest evaluates the streamed message just on failure, that is when nome holds a
            // value, so the dereference is valid.
            EXPECT_FALSE(nome.has_value()) << c.modello << " " << c.indirizzo << " -> " << *nome;
        }
    }
}

// The model selects the key layout: KEY.16 is "D" on QO_719 but "ENTER" on QO_711. Model names
// match in any case, as "qo_683m" shows, while addresses must match exactly: "key.16" and
// "KEY.016" get no name.
TEST(FixedSymbols, KeysAndLeds) {
    Verifica({{"QO_705", "KEY.00", "F_16"}, {"QO_711", "KEY.00", nullptr}, {"QO_711", "KEY.07", "F_7"},
              {"qo_683m", "KEY.09", "NUM 0"}, {"QO_683M", "KEY.10", "NUM 9"}, {"QO_671M", "KEY.09", "MENU"},
              {"QO_671M", "KEY.10", "F_10"}, {"QO_683AD", "KEY.14", "NUM 8"}, {"QO_683AD", "KEY.15", "NUM 9"},
              {"QO_683AD", "KEY.22", "+/-"}, {"QO_683AD", "KEY.24", "NUM 0"}, {"QO_683AD", "KEY.31", "NUM 7"},
              {"QO_711", "KEY.24", nullptr}, {"QO_719", "KEY.16", "D"}, {"QO_711", "KEY.16", "ENTER"},
              {"QO_711R", "KEY.19", "RIGHT"}, {"QO_711Q", "KEY.20", "ALARM"}, {"QO_711", "KEY.23", "INFO"},
              {"QO_711", "KEY.32", nullptr}, {"QO_711", "KEY.016", nullptr}, {"QO_711", "key.16", nullptr},
              {"QO_721R", "LED.00", "LED F_16"}, {"QO_711", "LED.03", "LED F_3"}, {"QO_711Q", "LED.03", "LED K3"},
              {"QO_711R", "LED.02", "LED UP"}, {"QO_711R", "LED.07", nullptr}, {"QO_711R", "LED.12", "LED F_12"},
              {"QO_711", "LED.17", nullptr}, {"QO_711", "SYS.03", "1^ = 2^"}, {"QO_711", "SYS.06", nullptr},
              {"QO_711", "DATA.02", nullptr}},
             NomeTasti);
    // A touch terminal keeps KEY.01..23 but still names the rest.
    Verifica({{"QO_705", "KEY.00", "F_16"}, {"QO_705", "KEY.05", nullptr}, {"QO_683D", "KEY.24", "NUM 0"},
              {"QO_705", "LED.01", "LED F_1"}},
             NomeTasti, "touch");
    // With the other prefixes the same key answers to KEY_16, and the dotted spelling is no longer
    // recognised.
    ContestoFissi c = Contesto("QO_711", false);
    EXPECT_EQ(NomeTasti("KEY_16", c).value_or(""), "ENTER");
    EXPECT_FALSE(NomeTasti("KEY.16", c).has_value());
    EXPECT_EQ(NomeTasti("DATA_00", c).value_or(""), T(744));
    EXPECT_EQ(NomeTasti("SYS_02", c).value_or(""), T(748));
}

// Alarm words hold 16 alarms each from DATA.06 on: DATA.21 is word 15, 15 * 16 = 240, hence "ALRM
// 240-255", and DATA.22 is past the end. Numbers below ten need exactly two digits, so DATA.6 and
// DATA.006 are refused. Some high words exist for certain models: DATA.2005 is named on BRE_610,
// while DATA.2004 gets nothing on QO_711.
TEST(FixedSymbols, StandardFamily) {
    Verifica({{"QO_711", "DATA.06", "ALRM 000-015"}, {"QO_711", "DATA.21", "ALRM 240-255"},
              {"QO_711", "DATA.6", nullptr}, {"QO_711", "DATA.006", nullptr}, {"QO_711", "DATA.22", nullptr},
              {"QO_711", "DATA.40", "AddrPLC COM1"}, {"QO_711", "DATA.47", "AddrPLC COM2"},
              {"QO_711", "DATA.50", "RDValue COM2"}, {"QO_711", "DATA.944", "N^TelRxSMS14"},
              {"QO_711", "DATA.945", "N^TelTxSMS00"}, {"QO_711", "DATA.959", "N^TelTxSMS14"},
              {"QO_711", "DATA.974", nullptr}, {"JA_47", "DATA.974", "Value DAC 2"}, {"QO_711", "DATA.29", "Last Var Mod"},
              {"QO_711", "DATA.979", "DutyCiclPWM0"}, {"QO_711", "DATA.980", "TimeBasePWM1"},
              {"QO_711", "DATA.1004", "Allarm PID 0"}, {"QO_711", "DATA.1017", "Temp. PID 1"},
              {"QO_711", "DATA.2004", nullptr}, {"BRE_610", "DATA.2005", "Allarm PID 3"},
              {"QO_711", "DATA.1023", "Value ADC 3"}, {"QO_711", "SYS.64", "Timer DATA64"},
              {"QO_711", "SYS.80", "Val WeekP.00"}, {"QO_711", "SYS.95", "Val WeekP.15"},
              {"BRE_610", "SYS.124", "ENA PID PWM2"}, {"HOV_610", "SYS.137", "Allarm PID 3"},
              {"QO_711", "SYS.124", nullptr}, {"QO_711", "SYS.29", "Allarm PID 0"}, {"QO_711", "SYS.30", nullptr},
              {"QO_711", "SYS.06", nullptr}, {"QO_711", "SYS.108", nullptr}, {"QO_711", "FLAG.03", nullptr}},
             NomeStandard);
    const ContestoFissi c = Contesto("QO_711");
    // These names are put together from string table texts, so the expected values are joined the
    // same way: two entries, an upper-cased entry with a suffix, and an entry with a suffix.
    EXPECT_EQ(NomeStandard("SYS.58", c).value_or(""), T(378) + T(753));
    EXPECT_EQ(NomeStandard("SYS.60", c).value_or(""), comune::Maiuscolo(T(125)) + " COM 0");
    EXPECT_EQ(NomeStandard("SYS.21", c).value_or(""), T(378) + " EEPROM");
}

// Repeated blocks have a fixed stride. Week programs take 3 words from DATA.180, so the last word
// of program 63 is 180 + 63 * 3 + 2 = 371. Steps take 9 words from DATA.704, so RAMP STEP 7 is 704
// + 7 * 9 + 8 = 775. PID ready bits lie 8 apart from SYS.107, and SYS.108 between them has no
// name. The SYS week bits count from 1 while the DATA week words count from 0.
TEST(FixedSymbols, ArmFamily) {
    Verifica({{"X", "DATA.08", "ALRM 000-015"}, {"X", "DATA.23", "ALRM 240-255"}, {"X", "DATA.07", "Internal Alr"},
              {"X", "DATA.40", "Alba  Astro"}, {"X", "DATA.63", "WEX STATUS 1"}, {"X", "DATA.75", "COM5 NODES H"},
              {"X", "DATA.76", nullptr}, {"X", "DATA.91", "COM5 StatusH"}, {"X", "DATA.626", "PWM_5 FREQ"},
              {"X", "DATA.627", "PWM_5 DUTY"}, {"X", "DATA.630", "PWM_7 FREQ"}, {"X", "DATA.448", "PID 1 Input"},
              {"X", "DATA.450", "PID 1 TCycle"}, {"X", "DATA.556", "PID 7 Perc%"}, {"X", "DATA.445", nullptr},
              {"X", "DATA.557", nullptr}, {"X", "SYS.107", "PID_0 Ready"}, {"X", "SYS.115", "PID_1 Ready"},
              {"X", "SYS.163", "PID_7 Ready"}, {"X", "SYS.108", nullptr}, {"X", "DATA.372", "START LOG 0"},
              {"X", "DATA.373", "STOP LOG0"}, {"X", "DATA.403", "BUF.LEN LOG7"}, {"X", "DATA.561", "RAMP_0 STOP "},
              {"X", "DATA.180", "WeekP00 DOW"}, {"X", "DATA.371", "WeekP63 HOFF"}, {"X", "SYS.32", "Week Prog 1"},
              {"X", "SYS.95", "Week Prog 64"}, {"X", "SYS.31", nullptr}, {"X", "SYS.96", "COM0 TX-FREE"},
              {"X", "DATA.704", "STEP 0 H"}, {"X", "DATA.712", "RAMP STEP 0"}, {"X", "DATA.713", "STEP 1 H"},
              {"X", "DATA.775", "RAMP STEP 7"}, {"X", "DATA.8", nullptr}, {"X", "DATA.008", nullptr},
              {"X", "DATA.108", nullptr}, {"X", "DATA.665", nullptr}, {"X", "DATA.776", nullptr},
              {"X", "SYS.07", nullptr}, {"X", "SYS.102", nullptr}, {"X", "SYS.164", nullptr},
              {"X", "FLAG.10", nullptr}, {"X", "DATA.672", "CAMME 00"}, {"X", "DATA.703", "CAMME 31"},
              {"X", "DATA.33", "Mounth"}},  // the name as the terminals' tables spell it
             NomeArm);
}

// The alarm words start at DATA.07 here, so DATA.21 gives (21 - 7) * 16 = 224. Codes lie 4 words
// apart: CODE 8 is 608 + 7 * 4 = 636, and DATA.609 stays unnamed. BRE_760 numbers its DAC words in
// reverse, so DATA.416 is DAC 2 there and DAC 0 on model X. DATA.58, DATA.59 and SYS.30 return an
// empty name, which differs from having none.
TEST(FixedSymbols, CanOpenFamily) {
    Verifica({{"X", "DATA.07", "ALRM 000-015"}, {"X", "DATA.21", "ALRM 224-239"}, {"X", "DATA.180", "WeekP00 DOW"},
              {"X", "DATA.226", "WeekP15 H ON"}, {"X", "DATA.227", "WeekP15 HOFF"}, {"X", "SYS.32", "Week Prog 1"},
              {"X", "SYS.47", "Week Prog 16"}, {"X", "DATA.249", "RAMP_0 STOP "}, {"X", "DATA.550", "Let.IN LEDS "},
              {"X", "DATA.331", "PID 0 Actua"}, {"X", "DATA.332", "PID 1 Input"}, {"X", "SYS.75", "PID_0 Ready"},
              {"X", "SYS.76", nullptr}, {"X", "DATA.608", "CODE 1"}, {"X", "DATA.636", "CODE 8"},
              {"X", "DATA.609", nullptr}, {"X", "DATA.600", "READER 1"}, {"bre_760", "DATA.416", "DAC 2 Value"},
              {"BRE_760", "DATA.418", "DAC 0 Value"}, {"X", "DATA.416", "DAC 0 Value"}, {"X", "DATA.418", "DAC 2 Value"},
              {"X", "DATA.58", ""}, {"X", "DATA.59", ""}, {"X", "SYS.30", ""}, {"X", "DATA.7", nullptr},
              {"X", "DATA.007", nullptr}, {"X", "data.07", nullptr}, {"X", "DATA.05", nullptr},
              {"X", "DATA.83", nullptr}, {"X", "DATA.479", nullptr}, {"X", "SYS.07", nullptr},
              {"X", "SYS.139", nullptr}, {"X", "DATA.478", "RAMP STEP 0"}, {"X", "DATA.515", "K P TERM 0"},
              {"X", "DATA.516", nullptr}, {"X", "SYS.158", "ENA Posit. 3"}, {"X", "SYS.159", nullptr},
              {"X", "SYS.175", "STEP 3 STOP"}, {"X", "SYS.195", "WR BLOCK 3"}, {"X", "SYS.150", "Preset 3 ON"},
              {"X", "SYS.151", nullptr}, {"X", "DATA.660", "TILE ADDR"}, {"X", "DATA.661", nullptr},
              {"X", "DATA.33", "Mounth"}},
             NomeCanOpen);
}

// Offsets differ from the CanOpen family even where the names agree: week words start at DATA.60,
// so WeekP15 HOFF is 60 + 15 * 3 + 2 = 107, and SYS.47 is "Week Prog 15", not 16. Output names
// depend on the model: OUT.05 is named on QO_745 but not on X.
TEST(FixedSymbols, HomeAutomationFamily) {
    Verifica({{"X", "DATA.04", "ALRM 000-015"}, {"X", "DATA.19", "ALRM 240-255"}, {"X", "DATA.60", "WeekP00 DOW"},
              {"X", "DATA.106", "WeekP15 H ON"}, {"X", "DATA.107", "WeekP15 HOFF"}, {"X", "SYS.47", "Week Prog 15"},
              {"X", "DATA.211", "Band  PID 0"}, {"X", "DATA.239", "Actua PID 3"}, {"X", "DATA.279", "PWM 2 Freq"},
              {"X", "DATA.280", "STEP 1 H"}, {"X", "DATA.281", "STEP 1 L"}, {"X", "DATA.289", "READERS"},
              {"X", "DATA.290", "READER 1"}, {"X", "DATA.300", "CODE 1"}, {"X", "DATA.328", "CODE 8"},
              {"X", "DATA.301", nullptr}, {"X", "DATA.137", ""}, {"X", "DATA.149", ""}, {"X", "DATA.4", nullptr},
              {"X", "DATA.004", nullptr}, {"X", "DATA.21", nullptr}, {"X", "DATA.111", nullptr},
              {"X", "SYS.07", nullptr}, {"X", "OUT.05", nullptr}, {"qo_745", "OUT.05", "5 NOT USED"},
              {"QO_745", "OUT.14", "MOTOR 3 FWD"}, {"QO_674D", "OUT.09", "MOTOR 0 REV"}, {"QO_745", "OUT.16", nullptr},
              {"X", "DATA.40", "Astro Sunrise"}, {"X", "SYS.91", "PID_3 Ready"}, {"X", "SYS.68", nullptr},
              {"X", "SYS.109", "WR BLOCK 2"}, {"X", "SYS.110", nullptr}, {"X", "DATA.278", "RAMP STEP 0"},
              {"X", "DATA.33", "Mounth"}},
             NomeDomotica);
}

// Week words start at DATA.40 here, so WeekP15 HOFF is 40 + 15 * 3 + 2 = 87. The derivative terms
// of PID 0 and PID 1 are 8 words apart, at DATA.117 and DATA.125.
TEST(FixedSymbols, Family36109) {
    Verifica({{"X", "DATA.04", "ALRM 000-015"}, {"X", "DATA.19", "ALRM 240-255"}, {"X", "DATA.40", "WeekP00 DOW"},
              {"X", "DATA.86", "WeekP15 H ON"}, {"X", "DATA.87", "WeekP15 HOFF"}, {"X", "SYS.39", "Week Prog 15"},
              {"X", "DATA.117", "T Der PID 0"}, {"X", "DATA.125", "T Der PID 1"}, {"X", "DATA.2", nullptr},
              {"X", "DATA.002", nullptr}, {"X", "DATA.98", nullptr}, {"X", "SYS.07", nullptr},
              {"X", "SYS.45", nullptr}, {"X", "SYS.52", "PID_1 Ready"}, {"X", "DATA.134", "DAC 0 VALUE"},
              {"X", "DATA.135", nullptr}, {"X", "FLAG.04", nullptr}, {"X", "DATA.33", "Mounth"}},
             Nome36109);
}

// The interface language of the moment names them; one with no texts in the table (German) takes
// the English ones, as every caption does, rather than empty names and a bare " EEPROM".
TEST(FixedSymbols, StringTableNamesFollowTheLanguage) {
    ContestoFissi c = Contesto("QO_711");
    for (int offset : {0, 10000, 20000, 30000}) {
        SCOPED_TRACE(offset);
        c.offsetLingua = offset;
        const int lingua = offset == 30000 ? 10000 : offset;
        // Reads at the offset of the current pass; T would not do, as it is fixed at 10000.
        auto testo = [lingua](int id) { return comune::ASingoloByte(comune::TestoTabella(lingua + id)); };
        EXPECT_EQ(NomeTasti("DATA.00", c).value_or("<none>"), testo(744));
        EXPECT_EQ(NomeTasti("SYS.02", c).value_or("<none>"), testo(748));
        EXPECT_EQ(NomeStandard("SYS.21", c).value_or("<none>"), testo(378) + " EEPROM");
        EXPECT_EQ(NomeStandard("SYS.58", c).value_or("<none>"), testo(378) + testo(753));
        EXPECT_EQ(Nome36109("SYS.18", c).value_or("<none>"), testo(752) + " EEPROM");
    }
    c.offsetLingua = 30000;
    // Compared with literal wording, so the fallback to English is proved without a second lookup
    // in the same table.
    EXPECT_EQ(NomeArm("SYS.20", c).value_or("<none>"), "Force EEPROM");
    c.offsetLingua = 20000;  // stored as built, one past the symbol editor's twelve
    EXPECT_EQ(NomeCanOpen("SYS.22", c).value_or("<none>").size(), 13u);
}

TEST(FixedSymbols, WalkChoosesTheFamilyAndSkipsHighDataWords) {
    ContestoFissi c = Contesto("QO_711");
    std::vector<RecordSimbolo> t;
    // Each DATA word lands at the index equal to its number, padded to two digits below ten, so
    // t[6] is DATA.06. The SYS, KEY and FLAG records follow at 1100, 1101 and 1102.
    for (int i = 0; i < 1100; ++i) t.push_back({"DATA." + std::string(i < 10 ? "0" : "") + std::to_string(i), "user", ""});
    t.push_back({"SYS.07", "user", ""});
    t.push_back({"KEY.16", "user", ""});
    t.push_back({"FLAG.01", "user", ""});
    // The last argument is the highest DATA word number. With 1099, word 1004 is still visited and
    // named.
    ImpostaSimboliciFissi(t, c, 1099);
    EXPECT_EQ(t[6].Simbolico, "ALRM 000-015");
    // A record whose address has no fixed name keeps the user's symbol; FLAG.01 below shows the
    // same.
    EXPECT_EQ(t[22].Simbolico, "user");
    EXPECT_EQ(t[1004].Simbolico, "Allarm PID 0");
    EXPECT_EQ(t[1100].Simbolico, "Rx'SMS Done'");
    EXPECT_EQ(t[1101].Simbolico, "ENTER");
    EXPECT_EQ(t[1102].Simbolico, "user");
    const auto prima = t;
    ImpostaSimboliciFissi(t, c, 1099);  // twice gives the same table
    EXPECT_EQ(t, prima);

    // Wipes the names from the first walk; otherwise t[1004] would still hold "Allarm PID 0" and
    // could not show that the word was skipped.
    for (auto& r : t) r.Simbolico = "user";
    ImpostaSimboliciFissi(t, c, 12000);  // words 1001 .. 12000 are not visited
    EXPECT_EQ(t[1004].Simbolico, "user");
    EXPECT_EQ(t[6].Simbolico, "ALRM 000-015");

    c.cpuArm = "yes,series";
    c.canOpen = "YES";
    // Both settings say yes at this point, so this fixes the precedence: Arm wins over CanOpen.
    // The value "yes,series" also shows that lower case and trailing text are accepted.
    EXPECT_EQ(Famiglia(c), FamigliaFissi::Arm);
    c.cpuArm = "NO";
    EXPECT_EQ(Famiglia(c), FamigliaFissi::CanOpen);
    // Cleared so that, of the three settings used here, micro36109 is the one left saying yes.
    c.canOpen = "";
    c.micro36109 = "Yes";
    EXPECT_EQ(Famiglia(c), FamigliaFissi::Micro36109);
}

}  // namespace
}  // namespace parvela::ladder::test
