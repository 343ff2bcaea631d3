/*
 * Answers lookups about terminal models from constant tables and small rules: type codes, PLC
 * block addresses, key and LED bits, timer modes and cycle times. The model is passed as its whole
 * "Model=" line and compared exactly, except for QO_719, whose line is matched in any letter case.
 * Key names turn into mask bits through BitTastoSistema and BitTastoFunzione, and single-bit mask
 * values turn back into names through the two TrovaIdPulsante functions. Nothing here changes
 * state, so calls may come in any order.
 */
#include "compile/TabelleS20.h"

#include <array>
#include <cmath>
#include <utility>

#include "common/Testo.h"

namespace parvela::compile {

namespace {

struct VoceTipo {
    const char* nome;
    const char* codice;
};

// The order matters where two names share a code: LineaModelloDaCodice gives back the later one,
// so WYL_41R must stay after WYL_41.
constexpr VoceTipo kTipi[] = {
    {"NUE_780", "0001"},  {"NUA_680", "0002"},  {"NUE_630", "0003"},  {"NUO_780", "0005"},
    {"NUI_780", "0007"},  {"NUI_2780", "0008"}, {"HO_610", "0009"},   {"HOR_620", "0010"},
    {"HO_52", "0011"},    {"NUY_680", "0013"},  {"HOZ_620", "0015"},  {"NUA_630", "0016"},
    {"HOV_52", "0017"},   {"JA_39", "0018"},    {"JA_47", "0019"},    {"NUA_780", "0020"},
    {"HOV_610", "0021"},  {"WYL_43", "0022"},   {"BRE_610", "0023"},  {"WYL_31", "0024"},
    {"WYL_41", "0025"},   {"WYL_41R", "0025"},  {"WYL_33", "0026"},   {"WYL_37", "0027"},
    {"HOR_610", "0028"},  {"NUA_681", "0029"},  {"WYL_41S", "0030"},  {"HOV_58", "0031"},
    {"WYL_35", "0032"},   {"QO_660S", "0033"},  {"WYL_41DR", "0034"}, {"WYL_41DS", "0035"},
    {"WYL_35D", "0036"},  {"QO_660M", "0037"},  {"QO_670", "0038"},   {"CIL_31D", "0039"},
    {"HOR_610D", "0040"}, {"QO_671", "0041"},   {"QO_660C", "0042"},  {"HOR_620D", "0043"},
    {"QO_650D", "0044"},  {"QO_674D", "0045"},  {"BRE_620", "0046"},  {"BRE_610D", "0047"},
    {"NUA_681D", "0048"}, {"QO_670M", "0049"},  {"QO_671M", "0050"},  {"WYL_43D", "0051"},
    {"WYL_31D", "0053"},  {"BRE_640", "0054"},  {"QO_685", "0055"},   {"QO_683D", "0056"},
    {"QO_686C", "0057"},  {"QO_683M", "0058"},  {"QO_671I", "0059"},  {"QO_683P", "0060"},
    {"QO_686", "0061"},   {"QO_692P", "0062"},  {"QO_690R", "0063"},  {"BRE_760", "0064"},
    {"QO_691", "0065"},   {"QO_692A", "0066"},  {"QO_705", "0068"},   {"QO_660N", "0069"},
    {"QO_711R", "0070"},  {"QO_711S", "0071"},  {"WYL_45", "0072"},   {"QO_719", "0073"},
    {"QO_716", "0074"},   {"QO_721", "0075"},   {"QO_722", "0076"},   {"QO_683AD", "0077"},
    {"QO_734", "0078"},   {"QO_711Q", "0079"},  {"QO_735", "0080"},   {"DUX", "0081"},
    {"QO_745", "0082"},   {"QO_670N", "0083"},  {"QO_690B", "0084"},  {"QO_721R", "0086"},
    {"QO_670O", "0090"},
};

constexpr const char* kClasseA[] = {
    "WYL_41",  "WYL_41R", "WYL_41S",  "WYL_43",   "WYL_31",   "WYL_33",  "QO_683D",  "QO_705",
    "WYL_35",  "WYL_37",  "HOV_52",   "HOV_610",  "BRE_610",  "NUA_681", "QO_683M",  "QO_716",
    "WYL_41DR", "WYL_41DS", "WYL_35D", "CIL_31D", "HOR_610D", "HOR_620D", "QO_692P", "QO_721",
    "QO_650D", "QO_674D", "BRE_610D", "NUA_681D", "WYL_43D",  "WYL_31D", "QO_683P",  "QO_692A",
    "QO_683AD", "QO_734", "QO_735",   "QO_745",   "QO_721R",
};
constexpr const char* kClasseB[] = {
    "HOV_58", "QO_671", "QO_671M", "QO_671I", "BRE_620", "BRE_640", "QO_685",
    "QO_686", "QO_686C", "QO_690B", "QO_690R", "BRE_760", "WYL_45", "DUX",
};

// Names that set system bits 0..14: the first is the name given back, the second an alias.
constexpr std::pair<const char*, const char*> kSistema[15] = {
    {"E", nullptr},    {"C", "ESC"},     {"U", nullptr},   {"D", nullptr},  {"L", nullptr},
    {"R", nullptr},    {"ALR", "A"},     {"INF", "SHIFT"}, {"PRG", "EDIT"}, {"K", "SAVE"},
    {"+-", "SETUP"},   {".", "MAN"},     {"FLU", "MODE"},  {"FRD", "START"}, {"STOP", nullptr},
};

bool QO719(const std::string& linea) { return comune::Maiuscolo(linea) == "MODEL=QO_719"; }

}  // namespace

std::string CodiceTipoTerminale(const std::string& lineaModello) {
    // Letter case and blanks count: "model=DUX" is not found and yields "0000".
    for (const auto& v : kTipi)
        if (lineaModello == std::string("Model=") + v.nome) return v.codice;
    return "0000";
}

std::string LineaModelloDaCodice(const std::string& codice) {
    if (codice == "0026") return {};
    std::string linea;
    // Runs to the end without stopping at a match, so the last entry with the code wins: "0025"
    // gives "Model=WYL_41R".
    for (const auto& v : kTipi)
        if (codice == v.codice) linea = std::string("Model=") + v.nome;
    return linea;
}

// A model in neither list gets the last set of addresses, so a new model that needs one of the
// other sets must be added to its list by name.
IndirizziBlocchiPlc IndirizziBlocchiIngressi(const std::string& lineaModello) {
    for (const char* n : kClasseA)
        if (lineaModello == std::string("Model=") + n) return {0x30080, 0x300D0, 0x300D4};
    for (const char* n : kClasseB)
        if (lineaModello == std::string("Model=") + n) return {0x800, 0x1000, 0x1100};
    return {0x18080, 0x180D0, 0x180D4};
}

int BitTastoSistema(const std::string& nome, const std::string& lineaModello) {
    // This model numbers its keys its own way, so it must be handled before the common table: "C"
    // is bit 5 here but bit 1 there, and "A" is bit 1 here but bit 6 there.
    if (QO719(lineaModello)) {
        if (nome == "D") return 0;
        if (nome == "A") return 1;
        if (nome == "B") return 2;
        if (nome == "C") return 5;
        return -1;
    }
    // A key may be given by its name or its alias: "ESC" and "C" both give bit 1. The null test
    // keeps a missing alias out of the string comparison.
    for (int b = 0; b < 15; ++b)
        if (nome == kSistema[b].first || (kSistema[b].second && nome == kSistema[b].second)) return b;
    return -1;
}

int BitTastoFunzione(const std::string& nome) {
    if (nome.size() < 3 || nome.compare(0, 2, "F_") != 0) return -1;
    int n = 0;
    for (size_t i = 2; i < nome.size(); ++i) {
        // The limit on n stops a long run of digits before the int can overflow; such a number is
        // out of range anyway.
        if (nome[i] < '0' || nome[i] > '9' || n > 100) return -1;
        n = n * 10 + (nome[i] - '0');
    }
    // Key numbers start at 1 and bits at 0: "F_1" gives 0, "F_07" gives 6, "F_33" gives -1.
    return n >= 1 && n <= 32 ? n - 1 : -1;
}

std::string TrovaIdPulsanteKey(double valore, const std::string& lineaModello) {
    for (int b = 14; b >= 0; --b) {
        // Powers of two are exact in a double, so plain equality is enough. A value with two bits
        // set, such as 3, matches none and ends as an empty name.
        if (valore != std::ldexp(1.0, b)) continue;
        if (QO719(lineaModello)) {
            switch (b) {
                case 0: return "D";
                case 1: return "A";
                case 2: return "B";
                case 5: return "C";
                default: return {};
            }
        }
        // On this model these keys go by their aliases: bit 7 reads "SHIFT", not "INF". Bits 7 to
        // 13 all have an alias; widening the range would build a string from a null pointer.
        if (lineaModello == "Model=HOZ_620" && b >= 7 && b <= 13) return kSistema[b].second;
        return kSistema[b].first;
    }
    return {};
}

std::string TrovaIdPulsanteKeyF(double valore) {
    // Names bits 0 to 27 only: 1 gives "F_1" and 134217728 gives "F_28"; anything else gives an
    // empty name.
    for (int b = 0; b < 28; ++b)
        if (valore == std::ldexp(1.0, b)) return "F_" + std::to_string(b + 1);
    return {};
}

std::uint32_t BitLed(int tasto, const std::string& lineaModello) {
    if (tasto < 1) return 0;
    // HOZ_620 places some LEDs out of sequence, and key 13 lights two bits at once. Its keys 1 to
    // 10 and those from 23 up fall through to the common rule at the end.
    if (lineaModello == "Model=HOZ_620") {
        switch (tasto) {
            case 11: return 1u << 29;
            case 12: return 1u << 30;
            case 13: return (1u << 20) | (1u << 21);
            case 14: return 1u << 10;
            case 22: return 1u << 11;
            default: break;
        }
        // Without this test the common rule would give these keys bits 14 to 20, and bit 20
        // already belongs to key 13.
        if (tasto >= 15 && tasto <= 21) return 0;
    }
    // Key k has bit k - 1, up to key 32 on bit 31; the unsigned constant keeps that last shift
    // defined.
    return tasto <= 32 ? 1u << (tasto - 1) : 0;
}

// On HOZ_620 the numbers redirected here, 15 to 21, are just those for which BitLed gives 0; the
// two functions must change together.
int TastoDelBitLed(int tasto, const std::string& lineaModello) {
    if (lineaModello != "Model=HOZ_620") return tasto;
    if (tasto >= 15 && tasto <= 17) return 11;
    if (tasto >= 18 && tasto <= 20) return 12;
    if (tasto == 21) return 13;
    return tasto;
}

std::optional<int> BitModoPlc(const std::vector<std::int16_t>& modi, int i) {
    // The sign is tested before the cast, which would turn a negative index into a huge one. An
    // index outside the list reads as mode 0.
    const int v = i >= 0 && size_t(i) < modi.size() ? modi[size_t(i)] : 0;
    if (v != 0 && v != 1) return std::nullopt;
    return v;
}

std::string DescriviModoPlc(bool contatore, int i, int valore) {
    return std::string(contatore ? "counter " : "timer ") + std::to_string(i) + " mode = " + std::to_string(valore) + " (0 .. 1)";
}

int TempoCiclo(int indice) {
    // Three ranges with growing steps, each starting where the one before leaves off: 0 to 9 give
    // 10 to 19 ms by 1, 10 to 25 give 20 to 95 by 5, 26 to 41 give 100 to 250 by 10. Index 12, for
    // example, is 20 + 5 x 2 = 30 ms.
    if (indice < 0 || indice > 41) return -1;
    if (indice <= 9) return 10 + indice;
    if (indice <= 25) return 20 + 5 * (indice - 10);
    return 100 + 10 * (indice - 26);
}

}  // namespace parvela::compile
