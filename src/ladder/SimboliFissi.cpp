/*
 * Gives entries of the symbol table the names that follow from the terminal's configuration.
 * ImpostaSimboliciFissi walks the table and passes each address first to NomeTasti and then to the
 * naming function of the family that Famiglia picks. Those functions turn the address into a
 * number with NumeroArea, using the area prefixes held in ContestoFissi, and map the number to a
 * name through switches, tables and range formulas. A result of nullopt means there is no fixed
 * name and leaves the entry's symbol alone. The context has to be filled before any of this,
 * normally by ContestoFissi::Di, since both the prefixes and the model tests come from it.
 */
#include "ladder/SimboliFissi.h"

#include <cstdio>
#include <unordered_map>

#include "common/Codifica.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "ladder/TabellaSimboli.h"

namespace parvela::ladder {

namespace {

// The number of an address of one area, when the address is that area's prefix followed by a
// number written as the table writes it (two digits below 10, plain decimal from 10 on).
std::optional<int> NumeroArea(const std::string& indirizzo, const std::string& prefisso) {
    // An address that is just the prefix has no number and is refused here, so `num` below holds
    // at least one character. The prefix is compared with its letter case.
    if (indirizzo.size() <= prefisso.size() || indirizzo.compare(0, prefisso.size(), prefisso) != 0) return std::nullopt;
    const std::string num = indirizzo.substr(prefisso.size());
    // Six digits fit an int, so std::stoi below cannot throw for a number out of range.
    if (num.size() > 6) return std::nullopt;
    // std::stoi would accept a leading sign or blank and would stop quietly at a letter, so "12A"
    // would pass as 12. Requiring digits throughout rules that out.
    for (char ch : num)
        if (ch < '0' || ch > '9') return std::nullopt;
    const int n = std::stoi(num);
    // Writing the number back and comparing refuses other spellings of it: "05" and "12" pass,
    // while "5" and "012" do not. Two different texts of one area therefore never give the same
    // number.
    if (num != NumeroIndirizzo(n)) return std::nullopt;
    return n;
}

// A language with no texts in the table names them as every caption does, not with empty or
// half names (" EEPROM").
std::string Testo(const ContestoFissi& c, int id) { return comune::ASingoloByte(comune::TestoLinguaDi(c.offsetLingua, id)); }

// Pads with zeros to at least `k` digits, so Cifre(7, 3) is "007". A number with more digits than
// `k` is written whole, and snprintf cuts at the buffer size instead of writing past it.
std::string Cifre(int v, int k) {
    char b[16];
    std::snprintf(b, sizeof b, "%0*d", k, v);
    return b;
}

std::string N(int v) { return std::to_string(v); }

// Naming rules that several families share.
std::string Allarme(int n, int primo) {
    // Each word stands for sixteen alarms, numbered on from the first word of the block. With
    // `primo` 6 and `n` 7 the result is "ALRM 016-031".
    return "ALRM " + Cifre((n - primo) * 16, 3) + "-" + Cifre((n - primo + 1) * 16 - 1, 3);
}

// Three consecutive words belong to one weekly program, so the quotient by 3 is the program and
// the remainder picks the suffix. With `primo` 180, number 184 is offset 4 and gives "WeekP01 H
// ON". Callers check the range first: an `n` below `primo` could make the remainder negative and
// index before the array.
std::string Settimanale(int n, int primo) {
    static const char* const kL[3] = {" DOW", " H ON", " HOFF"};
    return "WeekP" + Cifre((n - primo) / 3, 2) + kL[(n - primo) % 3];
}

// Six consecutive words make one ramp. With `primo` 560, number 567 is offset 7, that is ramp 1
// and position 1, "RAMP_1 STOP ". As in Settimanale, `n` must not be below `primo`.
std::string Rampa(int n, int primo) {
    static const char* const kL[6] = {" START", " STOP ", " TIME ", " BASE ", " VALUE", " TIMER"};
    return "RAMP_" + N((n - primo) / 6) + kL[(n - primo) % 6];
}

// The words of one step motor k, j from 0 to 8.
std::string Passo(int k, int j) {
    switch (j) {
        case 0: return "STEP " + N(k) + " H";
        case 1: return "STEP " + N(k) + " L";
        case 2: return "STARGET " + N(k) + " H";
        case 3: return "STARGET " + N(k) + " L";
        case 4: return "MAX FREQ " + N(k);
        case 5: return "FREQ " + N(k);
        case 6: return "RAMP UP " + N(k);
        case 7: return "RAMP DOWN " + N(k);
        // The default takes position 8 but also whatever lies beyond it. A caller whose motors are
        // spaced wider than nine words must filter the gaps itself, or they would be named as ramp
        // steps.
        default: return "RAMP STEP " + N(k);
    }
}

// The four named bits of a PID regulator (positions 4 and on have no name).
std::optional<std::string> BitPid(int n, int primo) {
    static const char* const kL[4] = {" Enable", " Temp", " Out", " Ready"};
    // Regulators are eight bits apart although only the first four bits have names. With `primo`
    // 104, number 113 is offset 9, so regulator 1 and position 1, "PID_1 Temp".
    const int j = (n - primo) % 8;
    // This test also keeps `j` inside the four entries of `kL`.
    if (j > 3) return std::nullopt;
    return "PID_" + N((n - primo) / 8) + kL[j];
}

// The PID words of the home-automation and 36109 families, regulator after regulator.
std::string ParolaPid(int n, int primo) {
    static const char* const kL[8] = {"Value PID ", "SetP. PID ", "TCyclePID ", "Band  PID ",
                                      "T Int PID ", "T Der PID ", "Alarm PID ", "Actua PID "};
    // The caption comes first and the regulator number last, the reverse of BitPid. With `primo`
    // 208, number 217 is offset 9 and gives "SetP. PID 1".
    return kL[(n - primo) % 8] + N((n - primo) / 8);
}

// The three EEPROM bits from `primo`: force, save, restore.
std::string Eeprom(const ContestoFissi& c, int n, int primo) {
    // The three text numbers are not consecutive, so they are looked up by position. With `primo`
    // 20, number 21 takes text 378. There is no bounds check, so callers may pass only the three
    // numbers from `primo` on.
    static const int kTesti[3] = {751, 378, 752};
    return Testo(c, kTesti[n - primo]) + " EEPROM";
}

}  // namespace

// Collects in one place what the naming functions need, so that they depend on the context alone
// and not on the terminal. The language offset is read here too: names made later with the same
// context use the language that was current at this call.
ContestoFissi ContestoFissi::Di(const catalogo::StatoTerminale& terminale) {
    ContestoFissi c;
    const auto& t = terminale.ConfigurazioneTerminale;
    // The prefixes depend on what LadderInterpretato says about the terminal. NumeroArea compares
    // them literally, so the symbol table has to be written with the same prefixes for names to be
    // found.
    c.prefissi = catalogo::CalcolaPrefissiAree(catalogo::LadderInterpretato(terminale));
    c.lineaModello = t.LineaModello;
    c.keys = t.Keys;
    c.cpuArm = t.CpuARM;
    c.canOpen = t.Can_Open;
    c.domotica = t.Domotica;
    c.micro36109 = t.Micro36109;
    c.offsetLingua = comune::OffsetLingua();
    return c;
}

// The whole configuration line is compared, with only its letter case evened out. `nome` must
// therefore be in capitals, and it has to be the full model name: one that merely begins the
// configured name does not match.
bool ContestoFissi::Modello(const char* nome) const { return comune::Maiuscolo(lineaModello) == std::string("MODEL=") + nome; }

// The tests run in a fixed order and the first that holds decides, so a terminal with both the ARM
// and the CANopen setting on belongs to the ARM family. A terminal with none of them, including
// one with empty settings, is Standard.
FamigliaFissi Famiglia(const ContestoFissi& c) {
    // The ARM setting needs only to contain YES somewhere in its text, while the other settings
    // must equal YES exactly. Letter case does not matter in either test.
    if (comune::Maiuscolo(c.cpuArm).find("YES") != std::string::npos) return FamigliaFissi::Arm;
    if (comune::Maiuscolo(c.canOpen) == "YES") return FamigliaFissi::CanOpen;
    if (comune::Maiuscolo(c.domotica) == "YES") return FamigliaFissi::Domotica;
    if (comune::Maiuscolo(c.micro36109) == "YES") return FamigliaFissi::Micro36109;
    return FamigliaFissi::Standard;
}

// Names the numbers that are shared by all families: the first two data words, the keys, the LEDs
// and the first six system bits. Once an address matches an area its block returns in every case,
// so later areas are not tried. The family functions give no names to data words 0 and 1 or system
// bits 0 to 5, so what is set here for those stays.
std::optional<std::string> NomeTasti(const std::string& a, const ContestoFissi& c) {
    const catalogo::PrefissiAree& p = c.prefissi;
    if (auto n = NumeroArea(a, p.Data)) {
        if (*n == 0) return Testo(c, 744);
        if (*n == 1) return Testo(c, 745);
        return std::nullopt;
    }
    if (auto n = NumeroArea(a, p.Key)) {
        const int k = *n;
        // Any setting other than TOUCH counts as having keys, an empty one included. The flag
        // applies to keys 1 to 23 only, because key 0 and keys 24 to 31 are settled before it is
        // tested.
        const bool tasti = comune::Maiuscolo(c.keys) != "TOUCH";
        const bool m683d = c.Modello("QO_683D") || c.Modello("QO_683AD");
        if (k == 0) {
            if (c.Modello("QO_705") || c.Modello("QO_721") || c.Modello("QO_721R")) return "F_16";
            return std::nullopt;
        }
        // This has to come before the cut at 23 below. On the two models of `m683d` these keys are
        // the digits 0 to 7, so key 26 is "NUM 2"; the digits 8 and 9 sit apart, on keys 14 and
        // 15.
        if (k >= 24 && k <= 31) return m683d ? std::optional<std::string>("NUM " + N(k - 24)) : std::nullopt;
        if (k > 23) return std::nullopt;
        if (!tasti) return std::nullopt;
        if (k <= 8) return "F_" + N(k);
        // Only 9 to 23 can arrive here, so the default stands for key 23 alone. A model differs
        // from the common layout just in the cases that test for it; a new model without such
        // tests gets the common names.
        switch (k) {
            case 9: return c.Modello("QO_683M") ? "NUM 0" : c.Modello("QO_671M") ? "MENU" : "F_9";
            case 10: return c.Modello("QO_683M") ? "NUM 9" : "F_10";
            case 11: case 12: case 13: return "F_" + N(k);
            // Subtracting 6 continues the digits that keys 24 to 31 begin: key 14 becomes "NUM 8"
            // and key 15 "NUM 9".
            case 14: case 15: return m683d ? "NUM " + N(k - 6) : "F_" + N(k);
            // The lettered keys of this model are not in numeric order: D is key 16, A is 17, B is
            // 18 and C is 21. The four cases belong together when that layout changes.
            case 16: return c.Modello("QO_719") ? "D" : "ENTER";
            case 17: return c.Modello("QO_719") ? "A" : "CANCEL";
            case 18: return c.Modello("QO_719") ? "B" : "UP";
            case 19: return (c.Modello("QO_711R") || c.Modello("QO_711S")) ? "RIGHT" : "DOWN";
            case 20: return (c.Modello("QO_711R") || c.Modello("QO_711S") || c.Modello("QO_711Q")) ? "ALARM" : "LEFT";
            case 21: return c.Modello("QO_719") ? "C" : "RIGHT";
            case 22: return m683d ? "+/-" : "ALARM";
            default: return "INFO";
        }
    }
    if (auto n = NumeroArea(a, p.Led)) {
        const int k = *n;
        // LED 0 exists by name on one model only. Elsewhere nullopt leaves whatever symbol the
        // table entry already has.
        if (k == 0) return c.Modello("QO_721R") ? std::optional<std::string>("LED F_16") : std::nullopt;
        if (k >= 1 && k <= 9) {
            if (c.Modello("QO_711Q")) return "LED K" + N(k);
            // These two models name five LEDs by function. LEDs 6 to 9 get no name on them, and
            // the check on `k` also keeps the index inside `kNomi`. LEDs from 10 on are handled
            // further down, alike for all models.
            if (c.Modello("QO_711R") || c.Modello("QO_711S")) {
                static const char* const kNomi[] = {"LED POWER", "LED UP", "LED CLEAR", "LED RIGHT", "LED ENTER"};
                return k <= 5 ? std::optional<std::string>(kNomi[k - 1]) : std::nullopt;
            }
            return "LED F_" + N(k);
        }
        if (k >= 10 && k <= 16) return "LED F_" + N(k);
        return std::nullopt;
    }
    if (auto n = NumeroArea(a, p.Sys)) {
        switch (*n) {
            case 0: return Testo(c, 746);
            case 1: return Testo(c, 747);
            case 2: return Testo(c, 748);
            case 3: return "1^ = 2^";
            case 4: return "1^ < 2^";
            case 5: return "1^ > 2^";
            default: return std::nullopt;
        }
    }
    return std::nullopt;
}

// Names data words and system bits of the terminals with no special family setting. In both areas
// the single numbers are tried in a switch first, and those not listed go on to the ranges, where
// a name is computed from the offset in its block.
std::optional<std::string> NomeStandard(const std::string& a, const ContestoFissi& c) {
    const catalogo::PrefissiAree& p = c.prefissi;
    if (auto nn = NumeroArea(a, p.Data)) {
        const int n = *nn;
        // In this table and those below the order of the entries is the order of the words in
        // memory. Moving an entry moves its name to another address.
        static const char* const kPid[7] = {"Allarm PID ", "TDeriv.PID ", "TInteg.PID ", "Band PID ",
                                            "TCyclePID ",  "SetP. PID ",  "Temp. PID "};
        static const char* const kCom[7] = {"AddrPLC COM", "RD Data COM", "N^LocRD COM", "RDValue COM",
                                            "RD PTR. COM", "WR Data COM", "WrValue COM"};
        static const char* const kPP1[7] = {"RampD.MotPP1", "RampA.MotPP1", "MaxFreMotPP1", "HTarg.MotPP1",
                                            "LTarg.MotPP1", "HStepsMotPP1", "LStepsMotPP1"};
        static const char* const kPP0[7] = {"RampD.MotPP0", "RampA.MotPP0", "MaxFreMotPP0", "HTarg.MotPP0",
                                            "LTarg.MotPP0", "HStepsMotPP0", "LStepsMotPP0"};
        static const char* const kEnco[8] = {"Enco0PresetH", "Enco0PresetL", "Enco0 ValueL", "Enco0 ValueH",
                                             "Enco1PresetH", "Enco1PresetL", "Enco1 ValueL", "Enco1 ValueH"};
        switch (n) {
            case 2: return "Word LED 1";
            case 3: return "Word LED 2";
            case 4: return "Blink LED 1";
            case 5: return "Blink LED 2";
            case 29: return "Last Var Mod";
            case 54: return "Seg.ModemGSM";
            case 55: return "Sec. RTClock";
            case 60: return "CAMM CntHigh";
            case 61: return "CAMM Cnt Low";
            case 80: return "ENA MotKD350";
            case 81: return "DutyOutKD350";
            case 960: return "Acce.PIDMot0";
            case 961: return "MaxS.PIDMot0";
            case 962: return "BandHPIDMot0";
            case 963: return "BandLPIDMot0";
            // Two further converters on one model continue the numbering of data words 1018 and
            // 1019: 974 less 972 is converter 2, and 975 is converter 3.
            case 974: case 975:
                return c.Modello("JA_47") ? std::optional<std::string>("Value DAC " + N(n - 972)) : std::nullopt;
            case 1018: return "Value DAC 0";
            case 1019: return "Value DAC 1";
            default: break;
        }
        if (n >= 6 && n <= 21) return Allarme(n, 6);
        if (n >= 25 && n <= 28) return "Key Data " + N(n - 25);
        if (n >= 30 && n <= 32) return "RT Clock " + N(n - 30);
        // Three serial ports with seven words each, one port after the other. Number 41 is offset
        // 8, so port 1 and position 1, "RD Data COM1".
        if (n >= 33 && n <= 53) return kCom[(n - 33) % 7] + N((n - 33) / 7);
        if (n >= 64 && n <= 71) return "Timer" + N(n - 64) + " 1msec";
        if (n >= 930 && n <= 944) return "N^TelRxSMS" + Cifre(n - 930, 2);
        // The transmit run covers fifteen words like the receive run, so it names 958 and 959 too.
        if (n >= 945 && n <= 959) return "N^TelTxSMS" + Cifre(n - 945, 2);
        if (n >= 965 && n <= 971) return kPP1[n - 965];
        if (n == 976 || n == 977) return "Actua PIDCh" + N(n - 976);
        // The two words of a channel are told apart by whether `n` itself is even, which works
        // because the block starts on an even number. Number 981 is odd and (981 - 978) / 2 is 1,
        // so it is "DutyCiclPWM1".
        if (n >= 978 && n <= 981) return (n % 2 == 0 ? "TimeBasePWM" : "DutyCiclPWM") + N((n - 978) / 2);
        if (n == 982 || n == 983) return "Preset CAMM" + N(n - 982);
        if (n >= 985 && n <= 991) return kPP0[n - 985];
        if (n >= 992 && n <= 999) return kEnco[n - 992];
        // Two regulators are interleaved here: the quotient by 2 is the quantity and the remainder
        // is the regulator, unlike the port words above, which run block after block. Number 1007
        // is offset 3 and gives "TDeriv.PID 1".
        if (n >= 1004 && n <= 1017) return kPid[(n - 1004) / 2] + N((n - 1004) % 2);
        if (n >= 1020 && n <= 1023) return "Value ADC " + N(n - 1020);
        // The two further regulators of these models carry the numbers 2 and 3, as their SYS bits do.
        if (n >= 2004 && n <= 2017)
            return (c.Modello("HOV_610") || c.Modello("BRE_610"))
                       ? std::optional<std::string>(kPid[(n - 2004) / 2] + N(2 + (n - 2004) % 2))
                       : std::nullopt;
        return std::nullopt;
    }
    if (auto nn = NumeroArea(a, p.Sys)) {
        const int n = *nn;
        static const char* const kPidBit[6] = {"ENA PID PWM", "ENA PID MOD", "OUT PID PWM",
                                               "CLOSE PID M", "Ready PID ",  "Allarm PID "};
        switch (n) {
            case 7: return "Rx'SMS Done'";
            case 8: return "TxSMS Data22";
            case 9: return "ENAInterrupt";
            case 10: return "ON-> FLAGS=0";
            case 11: return "ENA DAC Vel.";
            case 12: return "RTC-> DATA55";
            case 13: return Testo(c, 749);
            case 14: return "0,5ON 0,5OFF";
            case 15: return "10 msec.";
            case 16: return "100 msec.";
            case 17: return "1 sec.";
            case 18: return "ENA RT Clock";
            case 19: return Testo(c, 750);
            case 20: case 21: case 22: return Eeprom(c, n, 20);
            case 23: return "Buzzer";
            case 40: return "Enco 0 Mono.";
            case 41: return "Enco 0 Bi.";
            case 42: return "Reset Enco 0";
            case 43: return "Out Enco 0";
            case 44: return "Enco 1 Mono.";
            case 45: return "Enco 1 Bi.";
            case 46: return "Reset Enco 1";
            case 47: return "Out Enco 1";
            case 48: return "OUT MotPP 0";
            case 49: return "PosEXEC MPP0";
            case 50: return "PosDONE MPP0";
            case 51: return "Read COM 0";
            case 52: return "Write COM 0";
            case 53: return "Read COM 1";
            case 54: return "Write COM 1";
            case 55: return Testo(c, 756) + " CAMME";
            case 56: return Testo(c, 756) + " PWM CH0";
            case 57: return Testo(c, 756) + " PWM CH1";
            // The two texts are joined with no separator between them, so a space in the name can
            // come only from the string table.
            case 58: return Testo(c, 378) + Testo(c, 753);
            case 59: return Testo(c, 752) + Testo(c, 753);
            case 60: return comune::Maiuscolo(Testo(c, 125)) + " COM 0";
            case 61: return comune::Maiuscolo(Testo(c, 125)) + " COM 1";
            case 62: return "TX Str COM 0";
            case 63: return "TX Str COM 1";
            case 78: return "RxPLC COM EX";
            case 79: return "ENA WeekProg";
            case 96: return "OUT MotPP 1";
            case 97: return "PosEXEC MPP1";
            case 98: return "PosDONE MPP1";
            case 105: return "Read COM 2";
            case 106: return "Write COM 2";
            case 107: return "EnaPID0MotCC";
            case 109: return "EnaPID0MotAS";
            case 111: return "EnaPID0MotST";
            case 113: return "EnaPID0KD350";
            case 114: return "EnaMot0KD350";
            case 115: return "GestDirKD350";
            case 116: return "WR Long COM0";
            case 118: return "WR Long COM1";
            case 120: return "Res Alr COM0";
            case 121: return "Res Alr COM1";
            case 122: return "Res Alr COM2";
            default: break;
        }
        // Regulators are eight bits apart with six names each, so bits 30, 31, 38 and 39 have
        // none. The digit is wrapped in std::string because two C string pointers cannot be added.
        if (n >= 24 && n <= 29) return kPidBit[n - 24] + std::string("0");
        if (n >= 32 && n <= 37) return kPidBit[n - 32] + std::string("1");
        // The name carries the bit's own number, not an offset: bit 64 is "Timer DATA64". It thus
        // points to the data word of the same number, which this function calls "Timer0 1msec".
        if (n >= 64 && n <= 71) return "Timer DATA" + N(n);
        if (n >= 80 && n <= 95) return "Val WeekP." + Cifre(n - 80, 2);
        if (n >= 100 && n <= 103) return "ENA AD7730 " + N(n - 100);
        // The same two models have names for regulators 2 and 3 in the data area. Bit 134 is
        // offset 2 in the second block and gives "OUT PID PWM3"; on other models these bits have
        // no name.
        const bool quattroPid = c.Modello("HOV_610") || c.Modello("BRE_610");
        if (n >= 124 && n <= 129) return quattroPid ? std::optional<std::string>(kPidBit[n - 124] + std::string("2")) : std::nullopt;
        if (n >= 132 && n <= 137) return quattroPid ? std::optional<std::string>(kPidBit[n - 132] + std::string("3")) : std::nullopt;
        return std::nullopt;
    }
    return std::nullopt;
}

// Names the addresses of the ARM family. Low data words come from a table indexed by the number,
// higher ones from formulas over blocks of equal structure, and the system bits from a switch
// followed by ranges.
std::optional<std::string> NomeArm(const std::string& a, const ContestoFissi& c) {
    const catalogo::PrefissiAree& p = c.prefissi;
    if (auto nn = NumeroArea(a, p.Data)) {
        const int n = *nn;
        // The position in this array is the data number, so an entry inserted or removed shifts
        // the names after it. Null marks a number that has no single name here; some of those,
        // such as 8 to 23, are named by the ranges that follow.
        static const char* const kSingoli[] = {
            nullptr,        nullptr,        "Word LED 1",   "Word LED 2",   "Data KEY 0",   "Data KEY 1",
            "Data KEY 2",   "Internal Alr", nullptr,        nullptr,        nullptr,        nullptr,
            nullptr,        nullptr,        nullptr,        nullptr,        nullptr,        nullptr,
            nullptr,        nullptr,        nullptr,        nullptr,        nullptr,        nullptr,
            "Last Va Addr", "External COM", "RD Ext.Var",   "WR Ext.Var",   "Value H EXT",  "Value L EXT",
            "PLC Exe Time", "Day",          "Dow",          "Mounth",       "Year",         "Hour",
            "Min",          "Sec",          "Days from...", "Mins from...", "Alba  Astro",  "Tram. Astro",
            "Alba Civile",  "Tram.Civile",  "Time Zone",    "Latitud.Deg.", "Latitud.Min.", "Latitud.Sec.",
            "Longit. Deg.", "Longit. Min.", "Longit. Sec.", "Altitudine",   "Sun Tilt",     "Sun Azimut",
            "Language",     "Contrast",     "Time Back",    "Back Level",   "Ini DATA EEp", "Fin DATA EEp",
            "Rec. Dimens.", "Mail Alarm",   "WEX STATUS 0", "WEX STATUS 1"};
        // The bound is the length of the array and has to change with it. NumeroArea accepts
        // digits only, so `n` cannot be negative.
        if (n < 64 && kSingoli[n]) return kSingoli[n];
        if (n >= 8 && n <= 23) return Allarme(n, 8);
        // In this block and the status block below, the even offset is the low word. The encoder
        // and preset blocks further down put the high word first: 67 is "COM1 NODES H", while 633
        // is "Enco 0 L".
        if (n >= 64 && n <= 75) return "COM" + N((n - 64) / 2) + ((n - 64) % 2 ? " NODES H" : " NODES L");
        if (n >= 80 && n <= 91) return "COM" + N((n - 80) / 2) + ((n - 80) % 2 ? " StatusH" : " StatusL");
        if (n >= 96 && n <= 101) return "COM" + N(n - 96) + " NODE ER";
        if (n >= 102 && n <= 107) return "RX NUM " + N(n - 102);
        // The range holds 192 words, three for each of 64 programs. That matches the 64 bits from
        // 32 to 95 in the system area.
        if (n >= 180 && n <= 371) return Settimanale(n, 180);
        // Eight logs of four words each. Number 377 is offset 5, so log 1 and position 1, "STOP
        // LOG1".
        if (n >= 372 && n <= 403) {
            static const char* const kL[4] = {"START LOG ", "STOP LOG", "TIME LOG", "BUF.LEN LOG"};
            return kL[(n - 372) % 4] + N((n - 372) / 4);
        }
        if (n >= 408 && n <= 415) return "Analog INP " + N(n - 408);
        if (n >= 416 && n <= 423) return "Filter INP " + N(n - 416);
        if (n >= 424 && n <= 431) return "Conv. Temp " + N(n - 424);
        // Regulators are sixteen words apart and thirteen words have names. The range ends at 556,
        // which is 432 + 7 * 16 + 12, the last named word of regulator 7. Number 449 is offset 17
        // and gives "PID 1 SetPt".
        if (n >= 432 && n <= 556) {
            static const char* const kL[13] = {" Input", " SetPt", " TCycle", " Band", " Integ.", " Deriv.", " DeadB.",
                                               " Allarm", " PWM", " MinAc.", " MaxAc.", " Actua", " Perc%"};
            const int j = (n - 432) % 16;
            // Positions 13 to 15 are gaps between regulators; without this return they would index
            // past the end of `kL`.
            if (j > 12) return std::nullopt;
            return "PID " + N((n - 432) / 16) + kL[j];
        }
        if (n >= 560 && n <= 607) return Rampa(n, 560);
        if (n >= 608 && n <= 615) return "DAC " + N(n - 608) + " VALUE";
        if (n >= 616 && n <= 631) return "PWM_" + N((n - 616) / 2) + ((n - 616) % 2 ? " DUTY" : " FREQ");
        if (n >= 632 && n <= 647) return "Enco " + N((n - 632) / 2) + ((n - 632) % 2 ? " L" : " H");
        if (n >= 648 && n <= 663) return "Preset " + N((n - 648) / 2) + ((n - 648) % 2 ? " L" : " H");
        switch (n) {
            case 664: return "Camme Count";
            case 666: return "Camme OUT H";
            case 667: return "Camme OUT L";
            case 668: return "Camme Time";
            case 670: return "Camme Limit";
            default: break;
        }
        if (n >= 672 && n <= 703) return "CAMME " + Cifre(n - 672, 2);
        // Eight motors follow each other with no gap, so dividing by nine keeps the position
        // within the range Passo expects. Number 714 is offset 10 and gives "STEP 1 L".
        if (n >= 704 && n <= 775) return Passo((n - 704) / 9, (n - 704) % 9);
        return std::nullopt;
    }
    if (auto nn = NumeroArea(a, p.Sys)) {
        const int n = *nn;
        switch (n) {
            case 6: return "Carry";
            case 8: return "10 msec.";
            case 9: return "100 msec.";
            case 10: return "1 sec.";
            case 11: return "1 min.";
            case 12: return "15 min.";
            case 13: return "1 hour";
            case 14: return "0,5ON 0,5OFF";
            case 15: return "1,0ON 1,0OFF";
            case 17: return "Ext.Int.ENA";
            case 20: case 21: case 22: return Eeprom(c, n, 20);
            case 23: return "WEX Net.ENA";
            case 24: return "EE Find 0";
            case 25: return "EE Find 1";
            case 26: return "Comm. ACTIVE";
            case 27: return "EE Find 2";
            case 28: return "MACWP ACTIVE";
            case 29: return "SEGMENT ACT.";
            default: break;
        }
        // The name counts from 1, so bit 32 is "Week Prog 1", while the data words of the first
        // program are named "WeekP00".
        if (n >= 32 && n <= 95) return "Week Prog " + N(n - 31);
        if (n >= 96 && n <= 101) return "COM" + N(n - 96) + " TX-FREE";
        // The range stops at 163, which is 104 + 7 * 8 + 3, the last named bit of regulator 7. The
        // unnamed bits between regulators fall inside it, and BitPid returns nullopt for them.
        if (n >= 104 && n <= 163) return BitPid(n, 104);
        return std::nullopt;
    }
    return std::nullopt;
}

// Names the addresses of the CANopen family. Single numbers are scattered over a wide span, so
// they are held in maps, and the regular blocks are computed from their offsets.
std::optional<std::string> NomeCanOpen(const std::string& a, const ContestoFissi& c) {
    const catalogo::PrefissiAree& p = c.prefissi;
    if (auto nn = NumeroArea(a, p.Data)) {
        const int n = *nn;
        // Built once, at the first call that reaches this line, and only read afterwards. The
        // function runs for each visited table entry, so building the map anew each time would be
        // costly.
        static const std::unordered_map<int, const char*> kSingoli = {
            {2, "Word LED 1"}, {3, "Word LED 2"}, {4, "Last Var Mod"}, {6, "Internal Alr"}, {22, "RD Ext.Var"},
            {23, "WR Ext.Var"}, {24, "Value H EXT"}, {25, "Value L EXT"}, {26, "Data KEY 0"}, {27, "Data KEY 1"},
            {28, "EE Data 0"}, {29, "EE Data 1"}, {30, "PLC Exe Time"}, {31, "Day"}, {32, "Dow"}, {33, "Mounth"},
            {34, "Year"}, {35, "Hour"}, {36, "Min"}, {37, "Sec"}, {38, "Days from..."}, {39, "Mins from..."},
            {40, "Alba  Astro"}, {41, "Tram. Astro"}, {42, "Alba Civile"}, {43, "Tram.Civile"}, {44, "Time Zone"},
            {45, "Latitud.Deg."}, {46, "Latitud.Min."}, {47, "Latitud.Sec."}, {48, "Longit. Deg."},
            {49, "Longit. Min."}, {50, "Longit. Sec."}, {51, "Altitudine"}, {52, "Sun Tilt"}, {53, "Sun Azimut"},
            {54, "GSM Pag.Send"}, {55, "Recipe Num"}, {56, "Rec.START Ad"}, {57, "Rec. Dimens."}, {58, ""}, {59, ""},
            {74, "USB Command"}, {75, "Field /START"}, {76, "R.Start/STOP"}, {77, "USB Rec.Num."},
            {78, "Node CAN Err"}, {79, "Node COM Err"}, {80, "N^ Gr.Fascia"}, {81, "Fascia Gior."},
            {82, "Val. Fascia"}, {84, "START Fasce"}, {179, "STOP Fasce"}, {228, "PWM_0 FREQ"}, {229, "PWM_0 DUTY"},
            {230, "PWM_1 FREQ"}, {231, "PWM_1 DUTY"}, {232, "PWM_2 DUTY"}, {233, "PWM_3 DUTY"}, {234, "PWM_4 DUTY"},
            {235, "PWM_5 DUTY"}, {236, "INTG ADC CH."}, {237, "INTG OUT CH."}, {238, "INTG VAL. H"},
            {239, "INTG VAL. L"}, {240, "INTG TARG. H"}, {241, "INTG TARG. L"}, {242, "COGES STATUS"},
            {243, "COGES CODE 0"}, {244, "COGES CODE 1"}, {245, "CAN NODE"}, {246, "CAN BAUD H"}, {247, "CAN BAUD L"},
            {296, "COLD J. Temp"}, {429, "Camme Count"}, {430, "Camme OUT H"}, {431, "Camme OUT L"},
            {432, "Camme Time"}, {433, "Camme Limit"}, {548, "WEX Status 0"}, {549, "WEX Status 1"},
            {550, "Let.IN LEDS "}, {551, "Let.IN STAT."}, {552, "Let.IN CODE "}, {556, "Let.OUT LEDS"},
            {557, "Let.OUT STA."}, {558, "Let.OUT CODE"}, {562, "EVENT CODE"}, {563, "EVENT Par 1"},
            {564, "EVENT Par 2"}, {565, "EVENT Par 3"}, {566, "EVENT Par 4"}, {567, "EVENT ADDR"}, {579, "GSM Field"},
            {580, "GSM Tel.Num"}, {590, "GSM Save.Num"}, {640, "RFID NODE"}, {641, "RFID READ"}, {642, "RFID WRITE"},
            {643, "RFID DATA 0"}, {644, "RFID DATA 1"}, {649, "DISPLAY ADDR"}, {650, "Disp. Codes"},
            {660, "TILE ADDR"}};
        // The map has to be asked before the ranges. Numbers 548 and 549 have names in it but also
        // lie inside the range 510 to 549 below, which would answer nullopt for them.
        if (auto it = kSingoli.find(n); it != kSingoli.end()) return std::string(it->second);
        // Fifteen words here, not sixteen as in the Standard family: the last one, 21, is "ALRM
        // 224-239".
        if (n >= 7 && n <= 21) return Allarme(n, 7);
        if (n >= 60 && n <= 67) return "1mSec Timer" + N(n - 60);
        if (n >= 68 && n <= 73) return "File Name " + N(n - 68);
        if (n >= 180 && n <= 227) return Settimanale(n, 180);
        if (n >= 248 && n <= 295) return Rampa(n, 248);
        if (n >= 300 && n <= 307) return "Analog INP " + N(n - 300);
        if (n >= 308 && n <= 315) return "Filter INP " + N(n - 308);
        if (n >= 316 && n <= 323) return "Conv. Temp " + N(n - 316);
        // Eight regulators of eight words with no gaps, so every remainder is a valid index.
        // Number 333 is offset 9 and gives "PID 1 SetPt".
        if (n >= 324 && n <= 387) {
            static const char* const kL[8] = {" Input", " SetPt", " TCycle", " Band", " Integ.", " Deriv.", " Allarm", " Actua"};
            return "PID " + N((n - 324) / 8) + kL[(n - 324) % 8];
        }
        if (n >= 388 && n <= 395) return "EE PID " + N(n - 388) + " Act";
        if (n >= 400 && n <= 407) return "Enco " + N((n - 400) / 2) + ((n - 400) % 2 ? " L" : " H");
        if (n >= 408 && n <= 415) return "Preset " + N((n - 408) / 2) + ((n - 408) % 2 ? " L" : " H");
        if (n >= 416 && n <= 419) {
            // On the model tested below the two pairs of outputs are exchanged: word 416 is "DAC 2
            // Value" and 418 is "DAC 0 Value". Other models count straight from 0.
            static const int kBre760[4] = {2, 3, 0, 1};
            return "DAC " + N(c.Modello("BRE_760") ? kBre760[n - 416] : n - 416) + " Value";
        }
        if (n >= 420 && n <= 427) return "CAN Status " + N(n - 420);
        if (n >= 434 && n <= 465) return "CAMME " + Cifre(n - 434, 2);
        if (n >= 470 && n <= 509) {
            const int j = (n - 470) % 10;
            // Motors are ten words apart but have nine names. The tenth word, such as 479, must be
            // stopped here, because Passo would call it a ramp step.
            return j < 9 ? std::optional<std::string>(Passo((n - 470) / 10, j)) : std::nullopt;
        }
        if (n >= 510 && n <= 549) {
            const int k = (n - 510) / 10;
            // Four blocks of ten words, of which the first six have names. Number 521 is offset
            // 11, so block 1 and position 1, "TARGET 1 L".
            switch ((n - 510) % 10) {
                case 0: return "TARGET " + N(k) + " H";
                case 1: return "TARGET " + N(k) + " L";
                case 2: return "MAX SPEED " + N(k);
                case 3: return "KEEP BAND " + N(k);
                case 4: return "ACCELER. " + N(k);
                case 5: return "K P TERM " + N(k);
                default: return std::nullopt;
            }
        }
        if (n >= 570 && n <= 573) return "RX CHAR COM" + N(n - 570);
        // Readers are counted from 1, hence 599: word 600 is "READER 1".
        if (n >= 600 && n <= 607) return "READER " + N(n - 599);
        // Only the first word of each group of four has a name. Word 616 is offset 8 and gives
        // "CODE 3"; words 617 to 619 have none.
        if (n >= 608 && n <= 636 && (n - 608) % 4 == 0) return "CODE " + N((n - 608) / 4 + 1);
        return std::nullopt;
    }
    if (auto nn = NumeroArea(a, p.Sys)) {
        const int n = *nn;
        static const std::unordered_map<int, const char*> kSingoli = {
            {6, "Carry"}, {8, "10 msec."}, {9, "100 msec."}, {10, "1 sec."}, {11, "1 min."}, {12, "15 min."},
            {13, "1 hour"}, {14, "0,5ON 0,5OFF"}, {15, "Beeper"}, {16, "T-MinFrom*48"}, {17, "Ext.Int.ENA"},
            {18, "Inte./Accu."}, {23, "WEX Net.ENA"}, {24, "EE Find 0"}, {25, "EE Find 1"}, {26, "Comm. ACTIVE"},
            {27, "EE Find 2"}, {28, "MACWP ACTIVE"}, {29, "SEGMENT ACT."}, {30, ""}, {56, "COM0 TX-FREE"},
            {57, "COM1 TX-FREE"}, {58, "COM2 TX-FREE"}, {59, "COM3 TX-FREE"}, {68, "ENABLE CAMME"},
            {176, "ENABLE PWM 0"}, {177, "ENA DutyPWM0"}, {178, "ENABLE PWM 1"}, {179, "ENA DutyPWM1"},
            {180, "ENABLE PWM 2"}, {181, "ENABLE PWM 3"}, {182, "ENABLE PWM 4"}, {183, "ENABLE PWM 5"},
            {184, "GSM Init ERR"}, {185, "GSM OK RX"}, {186, "GSM TX Page"}};
        if (auto it = kSingoli.find(n); it != kSingoli.end()) return std::string(it->second);
        if (n >= 20 && n <= 22) return Eeprom(c, n, 20);
        if (n >= 32 && n <= 47) return "Week Prog " + N(n - 31);
        if (n >= 48 && n <= 55) return "Ramp " + N(n - 48);
        // These eight bits run parallel to data words 60 to 67, the timers of this family, so a
        // bit and its word carry the same number.
        if (n >= 60 && n <= 67) return "Ena Tim" + N(n - 60) + " 1ms";
        if (n >= 72 && n <= 135) return BitPid(n, 72);
        if (n >= 136 && n <= 151) {
            const int k = (n - 136) / 4;
            // Each encoder takes four bits and the fourth has no name. Bit 142 is offset 6, so
            // encoder 1 and position 2, "Preset 1 ON".
            switch ((n - 136) % 4) {
                case 0: return "Enco " + N(k) + " Mono";
                case 1: return "Enco " + N(k) + " Bidi";
                case 2: return "Preset " + N(k) + " ON";
                default: return std::nullopt;
            }
        }
        // Only the even bits have names: 152, 154, 156 and 158 are positions 0 to 3. An odd bit
        // goes on to the final nullopt.
        if (n >= 152 && n <= 158 && n % 2 == 0) return "ENA Posit. " + N((n - 152) / 2);
        if (n >= 160 && n <= 175) {
            static const char* const kL[4] = {" START", " MANU", " RUN", " STOP"};
            return "STEP " + N((n - 160) / 4) + kL[(n - 160) % 4];
        }
        // Read and write bits alternate, read first. The brackets around the choice are needed
        // because + binds tighter than the conditional. Bit 191 is offset 3 and gives "WR BLOCK
        // 1".
        if (n >= 188 && n <= 195) return ((n - 188) % 2 ? "WR BLOCK " : "RD BLOCK ") + N((n - 188) / 2);
        return std::nullopt;
    }
    return std::nullopt;
}

// Names the addresses of the home-automation family in the same way as NomeCanOpen, with its own
// maps and block starts. It is the one family function that also names outputs, and only on two
// models.
std::optional<std::string> NomeDomotica(const std::string& a, const ContestoFissi& c) {
    const catalogo::PrefissiAree& p = c.prefissi;
    if (auto nn = NumeroArea(a, p.Data)) {
        const int n = *nn;
        static const std::unordered_map<int, const char*> kSingoli = {
            {2, "Word LED"}, {3, "Last Var Mod"}, {20, "Key Data"}, {22, "RD Ext.Var"}, {23, "WR Ext.Var"},
            {24, "Value H EXT"}, {25, "Value L EXT"}, {26, "COM Node Err"}, {27, "BLK Num."}, {28, "BLK Start"},
            {29, "BLK Dim."}, {30, "Plc Exe Time"}, {31, "Day"}, {32, "Dow"}, {33, "Mounth"}, {34, "Year"},
            {35, "Hour"}, {36, "Min"}, {37, "Sec"}, {38, "Days from..."}, {39, "Mins from..."},
            {40, "Astro Sunrise"}, {41, "Astro Sunset"}, {42, "Civic Sunrise"}, {43, "Civic Sunset"},
            {44, "Time Zone"}, {45, "Latitud.Deg."}, {46, "Latitud.Min."}, {47, "Latitud.Sec."},
            {48, "Longitu.Deg."}, {49, "Longitu.Min."}, {50, "Longitu.Sec."}, {51, "Altitude"}, {52, "Sun Tilt"},
            {53, "Sun Azimut"}, {54, "GSM TX PAGE"}, {55, "V DATA Start"}, {56, "V BLOCK Dim."},
            {57, "V MAX BL.NUM"}, {58, "V EEP.Offset"}, {108, "WEX STATUS 0"}, {109, "WEX STATUS 1"},
            {110, "PRINT PAGE"}, {119, "Cold"}, {132, "ENO.CMD CODE"}, {133, "ENO.ID CODE0"},
            {134, "ENO.ID CODE1"}, {135, "ENO.ID CODE2"}, {136, "ENO.ID CODE3"}, {150, "IN Leds"},
            {151, "IN Status"}, {152, "IN Code"}, {156, "OUT Leds"}, {157, "OUT Status"}, {158, "OUT Code"},
            {162, "EVENT Code"}, {163, "EVENT Par 1"}, {164, "EVENT Par 2"}, {165, "EVENT Par 3"},
            {166, "EVENT Par 4"}, {167, "EVENT Addr"}, {170, "RX NUM 0"}, {171, "RX NUM 1"}, {172, "RX NUM 2"},
            {200, "PWM Max Sp."}, {201, "PWM Speed"}, {202, "PWM Max Cu."}, {203, "PWM Current"},
            {240, "PID 0 PWM"}, {241, "PID 1 PWM"}, {242, "PID 2 PWM"}, {243, "PID 3 PWM"}, {244, "DAC 0 VALUE"},
            {245, "DAC 1 VALUE"}, {246, "DAC 2 VALUE"}, {247, "DAC 3 VALUE"}, {248, "GSM Field"},
            {250, "GSM Tel.Num"}, {260, "GSM Save.Num"}, {279, "PWM 2 Freq"}, {289, "READERS"}, {299, "CODES"},
            {331, "DISPLAY ADDR"}, {332, "Disp. Codes"}, {350, "RFID NODE"}, {351, "RFID READ"},
            {352, "RFID WRITE"}, {354, "RFID DATA 0"}, {355, "RFID DATA 1"}, {360, "TILE ADDR"}};
        if (auto it = kSingoli.find(n); it != kSingoli.end()) return std::string(it->second);
        if (n >= 4 && n <= 19) return Allarme(n, 4);
        if (n >= 60 && n <= 107) return Settimanale(n, 60);
        if (n >= 120 && n <= 123) return "Analog INP " + N(n - 120);
        if (n >= 124 && n <= 127) return "Filter INP " + N(n - 124);
        if (n >= 128 && n <= 131) return "Conv. Temp " + N(n - 128);
        // The optional does hold a value here, an empty string. ImpostaSimboliciFissi therefore
        // blanks the symbol of these words, where nullopt would have left it in place.
        if (n >= 137 && n <= 149) return std::string();
        if (n >= 180 && n <= 187) return "ENCODER " + N((n - 180) / 2) + ((n - 180) % 2 ? " L" : " H");
        if (n >= 188 && n <= 195) return "PRESET E" + N((n - 188) / 2) + ((n - 188) % 2 ? " L" : " H");
        if (n >= 208 && n <= 239) return ParolaPid(n, 208);
        // DATA.280 opens the second step-motor block, which is tried before the PWM pair.
        if ((n >= 270 && n <= 278) || (n >= 280 && n <= 288)) return Passo((n - 270) / 10, (n - 270) % 10);
        if (n >= 290 && n <= 297) return "READER " + N(n - 289);
        if (n >= 300 && n <= 328 && (n - 300) % 4 == 0) return "CODE " + N((n - 300) / 4 + 1);
        return std::nullopt;
    }
    if (auto nn = NumeroArea(a, p.Sys)) {
        const int n = *nn;
        static const std::unordered_map<int, const char*> kSingoli = {
            {6, "Carry"}, {8, "10 msec."}, {9, "100 msec."}, {10, "1 sec."}, {11, "1 min."}, {12, "15 min."},
            {13, "1 hour"}, {14, "0,5ON 0,5OFF"}, {15, "Beeper"}, {16, "COM 0 Tx"}, {17, "COM 1 Tx"},
            {18, "COM 2 Tx"}, {19, "RD ALL EXT V"}, {23, "ENA User INT"}, {24, "Start EEFind"},
            {25, "Res. EE Find"}, {26, "COMM ACTIVE"}, {27, "COM RW TRIG."}, {28, "ENABLE WEX"},
            {29, "Print COM 0"}, {30, "Print COM 1"}, {31, "Print COM 2"}, {48, "Enco 0 Mono"}, {49, "Enco 0 Bidi"},
            {50, "Enco 1 Mono"}, {51, "Enco 1 Bidi"}, {52, "GSM Error"}, {53, "GSM Rx OK"}, {54, "GSM Tx Page"},
            {56, "PRESET 0 OK"}, {57, "PRESET 1 OK"}, {60, "PWM Motor ON"}, {96, "Step 0 Start"},
            {97, "Step 0 Manu"}, {98, "Step 0 Run"}, {100, "Step 1 Start"}, {101, "Step 1 Manu"},
            {102, "Step 1 Run"}};
        if (auto it = kSingoli.find(n); it != kSingoli.end()) return std::string(it->second);
        if (n >= 20 && n <= 22) return Eeprom(c, n, 20);
        // Here the programs count from 0, as the data names do: bit 32 is "Week Prog 0". The
        // CANopen and ARM families start the same bits at 1.
        if (n >= 32 && n <= 47) return "Week Prog " + N(n - 32);
        if (n >= 64 && n <= 91) return BitPid(n, 64);
        if (n >= 104 && n <= 109) return ((n - 104) % 2 ? "WR BLOCK " : "RD BLOCK ") + N((n - 104) / 2);
        return std::nullopt;
    }
    // Data and system addresses have returned by now, so only other areas arrive here. Outputs 8
    // to 15 drive four motors, two outputs each: 11 is offset 3 and gives "MOTOR 1 REV". Outputs 0
    // to 3 and those above 15 have no fixed name.
    if (c.Modello("QO_745") || c.Modello("QO_674D")) {
        if (auto nn = NumeroArea(a, p.Out)) {
            const int n = *nn;
            if (n >= 4 && n <= 7) return N(n) + " NOT USED";
            if (n >= 8 && n <= 15) return "MOTOR " + N((n - 8) / 2) + ((n - 8) % 2 ? " REV" : " FWD");
        }
    }
    return std::nullopt;
}

// Names the addresses of the 36109 family. The alarm words start at 4 as in the home-automation
// family, but the weekly, analog and regulator blocks start elsewhere, so the bounds cannot be
// shared between the two functions.
std::optional<std::string> Nome36109(const std::string& a, const ContestoFissi& c) {
    const catalogo::PrefissiAree& p = c.prefissi;
    if (auto nn = NumeroArea(a, p.Data)) {
        const int n = *nn;
        static const std::unordered_map<int, const char*> kSingoli = {
            {2, "Word LED"}, {3, "Last Var Mod"}, {20, "Key Data 0"}, {21, "Key Data 1"}, {22, "RD Ext.Var"},
            {23, "WR Ext.Var"}, {24, "Value H EXT"}, {25, "Value L EXT"}, {26, "COM Node Err"}, {27, "BLK Num."},
            {28, "BLK Start"}, {29, "BLK Dim."}, {30, "Plc Exe Time"}, {31, "Day"}, {32, "Dow"}, {33, "Mounth"},
            {34, "Year"}, {35, "Hour"}, {36, "Min"}, {37, "Sec"}, {38, "Days from..."}, {39, "Mins from..."},
            {96, "WEX STATUS 0"}, {97, "WEX STATUS 1"}, {99, "Cold"}, {128, "PID 0 PWM"}, {129, "PID 1 PWM"},
            {130, "Encoder 0 H"}, {131, "Encoder 0 L"}, {132, "Encoder 1 H"}, {133, "Encoder 1 L"},
            {134, "DAC 0 VALUE"}};
        if (auto it = kSingoli.find(n); it != kSingoli.end()) return std::string(it->second);
        if (n >= 4 && n <= 19) return Allarme(n, 4);
        if (n >= 40 && n <= 87) return Settimanale(n, 40);
        if (n >= 100 && n <= 103) return "Analog INP " + N(n - 100);
        if (n >= 104 && n <= 107) return "Filter INP " + N(n - 104);
        if (n >= 108 && n <= 111) return "Conv. Temp " + N(n - 108);
        // Sixteen words, that is two regulators of eight.
        if (n >= 112 && n <= 127) return ParolaPid(n, 112);
        return std::nullopt;
    }
    if (auto nn = NumeroArea(a, p.Sys)) {
        const int n = *nn;
        // The regulator bits are listed one by one because BitPid does not fit them: they have
        // five names, with "Actua" between "Temp" and "Out", so position 2 is a different bit
        // here.
        static const std::unordered_map<int, const char*> kSingoli = {
            {6, "Carry"}, {8, "10 msec."}, {9, "100 msec."}, {10, "1 sec."}, {11, "1 min."}, {12, "15 min."},
            {13, "1 hour"}, {14, "0,5ON 0,5OFF"}, {15, "Beeper"}, {19, "ENA User INT"}, {40, "PID_0 Enable"},
            {41, "PID_0 Temp"}, {42, "PID_0 Actua"}, {43, "PID_0 Out"}, {44, "PID_0 Ready"}, {48, "PID_1 Enable"},
            {49, "PID_1 Temp"}, {50, "PID_1 Actua"}, {51, "PID_1 Out"}, {52, "PID_1 Ready"}, {56, "Enco 0 Mono"},
            {57, "Enco 0 Bidi"}, {58, "Enco 1 Mono"}, {59, "Enco 1 Bidi"}};
        if (auto it = kSingoli.find(n); it != kSingoli.end()) return std::string(it->second);
        // The three EEPROM bits start at 16 in this family and at 20 in the others. The first bit
        // passed to Eeprom has to agree with the range tested.
        if (n >= 16 && n <= 18) return Eeprom(c, n, 16);
        if (n >= 24 && n <= 39) return "Week Prog " + N(n - 24);
        return std::nullopt;
    }
    return std::nullopt;
}

// Sends the address to the one function of the terminal's family; there is no fallback to another
// family when that gives no name. The family is worked out again for each address, so the function
// needs nothing but the context.
std::optional<std::string> NomeFamiglia(const std::string& a, const ContestoFissi& c) {
    switch (Famiglia(c)) {
        case FamigliaFissi::Standard: return NomeStandard(a, c);
        case FamigliaFissi::Arm: return NomeArm(a, c);
        case FamigliaFissi::CanOpen: return NomeCanOpen(a, c);
        case FamigliaFissi::Domotica: return NomeDomotica(a, c);
        case FamigliaFissi::Micro36109: return Nome36109(a, c);
    }
    // The switch has no default, so this return covers an enum value outside the listed cases.
    return std::nullopt;
}

// Writes the fixed names into the table in place. A fixed name replaces whatever symbol the entry
// had, and an entry without one keeps its symbol, so running it again with the same context
// changes nothing more.
void ImpostaSimboliciFissi(std::vector<RecordSimbolo>& tabella, const ContestoFissi& c, int ultimoData) {
    auto nomina = [&](size_t i) {
        RecordSimbolo& r = tabella[i];
        if (auto nome = NomeTasti(r.Indirizzo, c)) r.Simbolico = *nome;
        // This runs second, so if both functions named an address, the family's name would be the
        // one that stays.
        if (auto nome = NomeFamiglia(r.Indirizzo, c)) r.Simbolico = *nome;
    };
    // Up to this size the whole table is visited. In larger tables the stretch between entry 1000
    // and `ultimoData` is left out.
    if (ultimoData <= 10000) {
        for (size_t i = 0; i < tabella.size(); ++i) nomina(i);
        return;
    }
    // The bounds are positions in the table, not numbers parsed from addresses. With `ultimoData`
    // 12000 the two loops visit entries 0 to 1000 and then 12001 to the end, and entries 1001 to
    // 12000 keep the symbols they have. The size test covers a table shorter than that.
    for (size_t i = 0; i <= 1000 && i < tabella.size(); ++i) nomina(i);
    // `ultimoData` is above 10000 on this path, so the conversion to size_t cannot wrap a negative
    // value. If the table ends before that position, the loop does not run.
    for (size_t i = static_cast<size_t>(ultimoData) + 1; i < tabella.size(); ++i) nomina(i);
}

}  // namespace parvela::ladder
