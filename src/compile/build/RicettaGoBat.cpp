/*
 * Turns a terminal model line into the text of go.bat, which builds the page and PLC images.
 * SceltaRicetta finds the model's recipe in a constant table, RigheRicetta spells the recipe out
 * as commands, and TestoGoBat puts the folder change and clean-up before them. The questions about
 * pages.asm and setup.asm are answered by searching those same commands, whereas FileErroriRicetta
 * has its own switch that must be kept in agreement with them. The simulator source text is built
 * independently of the recipes.
 */
#include "compile/build/RicettaGoBat.h"

#include "common/Testo.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace parvela::compile {

namespace {

// The names are compared with an upper-cased line, so they must be in capitals here, without the
// "Model=" prefix.
struct ModelliRicetta {
    RicettaGoBat ricetta;
    std::vector<const char*> modelli;
};

const std::vector<ModelliRicetta>& TabellaRicette() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The first match wins, so a model belongs in one list.
    static const std::vector<ModelliRicetta> tabella = {
        {RicettaGoBat::A,
         {"WYL_31D", "WYL_35D", "WYL_41DR", "WYL_41DS", "WYL_43D", "HOR_610D", "HOR_620D", "QO_650D", "QO_674D",
          "QO_683D", "QO_683M", "QO_683P", "QO_692A", "QO_692P", "QO_705", "CIL_31D", "BRE_610D", "NUA_681D",
          "QO_716", "QO_721", "QO_721R", "QO_683AD", "QO_734", "QO_735", "QO_745"}},
        {RicettaGoBat::B,
         {"WYL_31", "WYL_33", "WYL_35", "WYL_37", "WYL_41R", "WYL_41S", "WYL_43", "JA_39", "JA_47", "NUA_630",
          "NUA_680", "NUA_681", "NUA_780"}},
        {RicettaGoBat::C, {"HOV_58", "BRE_620", "BRE_640", "BRE_760", "QO_686"}},
        {RicettaGoBat::D, {"WYL_45", "QO_671", "QO_671I", "QO_671M", "QO_685", "QO_690B", "QO_690R"}},
        {RicettaGoBat::E, {"HOV_610", "BRE_610"}},
        {RicettaGoBat::F,
         {"QO_660C", "QO_660M", "QO_660N", "QO_660S", "QO_670", "QO_722", "QO_670M", "QO_691", "QO_711R",
          "QO_711S", "QO_711Q", "QO_719", "QO_670N", "QO_670O"}},
        {RicettaGoBat::G, {"QO_686C"}},
        {RicettaGoBat::H, {"DUX"}},
    };
    return tabella;
}

const char* const kPagesAsm[] = {
    "..\\h8300-as pages.asm -o pages.obj",
    "..\\h8300-ld pages.obj -o pages.s20 -T pages.lnk --oformat srec --relax -Map pages.map",
    "if errorlevel 1 pause",
};

// Opens B, E and Predefinita. It does not assemble pages.asm, yet the merges added after it read
// pages.s20, so that file must already be there.
const char* const kTarnac[] = {
    "..\\tarnac plc.plc",
    "if errorlevel 1 pause",
    "..\\h8300-as plc.asm -o plc.obj",
    "..\\h8300-ld plc.obj -o plc.s20 -T plc.lnk  --oformat srec --relax",
    "if errorlevel 1 pause",
};

// Recipes C, D and H differ in the compiler's arguments and in the order of the final merge.
std::vector<std::string> RicettaSimulazione(const char* vorsk, const char* fusione) {
    // mellis takes two inputs and then its output, so each merge goes to a tmp file that is copied
    // back. Merging setup.asm before simul.asm gives the assembler set-up, PLC code and simulator
    // tables in that order. tmp.s20 may go only after both copies of the final image are made.
    std::vector<std::string> r(std::begin(kPagesAsm), std::end(kPagesAsm));
    r.insert(r.end(), {vorsk, "if errorlevel 1 pause", "..\\mellis setup.asm plc.asm tmp.asm", "copy tmp.asm plc.asm",
                       "..\\mellis plc.asm simul.asm tmp.asm", "copy tmp.asm plc.asm", "del tmp.asm",
                       "..\\h8300-as plc.asm -o plc.obj",
                       "..\\h8300-ld plc.obj -o plc.s20 -T plc.lnk --oformat srec --relax -Map plc.map",
                       "if errorlevel 1 pause", fusione, "copy tmp.s20 pages.s20", "copy tmp.s20 user.s20",
                       "del tmp.s20"});
    return r;
}

}  // namespace

RicettaGoBat SceltaRicetta(const std::string& lineaModello) {
    const std::string linea = comune::Maiuscolo(lineaModello);
    // "Model=qo_683d" becomes "MODEL=QO_683D" and gives A; "Model=QO_683" is in no list, as part
    // of a name does not count, and gives Predefinita.
    for (const auto& voce : TabellaRicette())
        for (const char* modello : voce.modelli)
            if (linea == std::string("MODEL=") + modello) return voce.ricetta;
    return RicettaGoBat::Predefinita;
}

std::vector<std::string> RigheRicetta(RicettaGoBat ricetta) {
    std::vector<std::string> r;
    // With no default branch, a new enumerator without its own case would return an empty recipe.
    switch (ricetta) {
        case RicettaGoBat::A:
            // A links with user.lnk and leaves the PLC code in user.s20, without merging it with
            // pages.s20.
            r.assign(std::begin(kPagesAsm), std::end(kPagesAsm));
            r.insert(r.end(), {"..\\vorsk plc.plc", "if errorlevel 1 pause", "..\\mellis setup.asm plc.asm tmp.asm",
                               "copy tmp.asm plc.asm", "del tmp.asm", "..\\h8300-as plc.asm -o plc.obj",
                               "..\\h8300-ld plc.obj -o plc.s20 -T user.lnk --oformat srec --relax -Map plc.map",
                               "if errorlevel 1 pause", "copy plc.s20 user.s20"});
            break;
        case RicettaGoBat::B:
            r.assign(std::begin(kTarnac), std::end(kTarnac));
            r.insert(r.end(), {"..\\mellis plc.s20 trv_vers.s20 tmp.s20", "..\\mellis tmp.s20 pages.s20 plc.s20"});
            break;
        case RicettaGoBat::C:
            // C puts the pages first in the last merge, D and H the PLC code; H also passes LITTLE
            // to the compiler.
            r = RicettaSimulazione("..\\vorsk plc.plc 0x2000 0 noend", "..\\mellis pages.s20 plc.s20 tmp.s20");
            break;
        case RicettaGoBat::D:
            r = RicettaSimulazione("..\\vorsk plc.plc 0x2000 0 noend", "..\\mellis plc.s20 pages.s20 tmp.s20");
            break;
        case RicettaGoBat::H:
            r = RicettaSimulazione("..\\vorsk plc.plc 0x2000 0 LITTLE noend", "..\\mellis plc.s20 pages.s20 tmp.s20");
            break;
        case RicettaGoBat::E:
            r.assign(std::begin(kTarnac), std::end(kTarnac));
            // tmp.s20 serves both merges, so the first copy has to run before the second merge
            // overwrites it.
            r.insert(r.end(), {"..\\mellis plc.s20 user_end.s20 tmp.s20", "copy tmp.s20 plc.s20",
                               "..\\mellis trv_vers.s20 pages.s20 tmp.s20", "copy tmp.s20 pages.s20"});
            break;
        case RicettaGoBat::F:
            r.assign(std::begin(kPagesAsm), std::end(kPagesAsm));
            // Unlike A, F links with plc.lnk and merges both images, so pages.s20 and user.s20 end
            // up equal.
            r.insert(r.end(), {"..\\vorsk plc.plc", "if errorlevel 1 pause", "..\\mellis setup.asm plc.asm tmp.asm",
                               "copy tmp.asm plc.asm", "del tmp.asm", "..\\h8300-as plc.asm -o plc.obj",
                               "..\\h8300-ld plc.obj -o plc.s20 -T plc.lnk --oformat srec --relax -Map plc.map",
                               "if errorlevel 1 pause", "..\\mellis pages.s20 plc.s20 tmp.s20",
                               "copy tmp.s20 pages.s20", "copy tmp.s20 user.s20", "del tmp.s20"});
            break;
        case RicettaGoBat::G:
            r = {"set fetool=\\bin\\m91",
                 "set inc911=\\bin\\m91\\lib\\911\\include",
                 "set lib911=\\bin\\m91\\lib\\911",
                 "set opt911=\\bin\\m91\\lib\\911",
                 "\\bin\\m91\\bin\\fasm911s obj\\globals.asm -o obj\\globals.obj -f obj\\qo_686.opa",
                 "\\bin\\m91\\bin\\fcc911s plc.c -o obj\\plc.obj -f obj\\qo_686.opc",
                 "\\bin\\m91\\bin\\flnk911s -f obj\\plc_686.opl",
                 "\\bin\\m91\\bin\\f2ms -f obj\\plc_686.opv",
                 "..\\h8300-as setup.asm -o obj\\setup.obj",
                 "..\\h8300-ld obj\\setup.obj -o obj\\setup.s20 -T obj\\setup.lnk --oformat srec --relax -Map setup.map",
                 "..\\mellis obj\\setup.s20 obj\\plc.s20 obj\\user.s20 -8",
                 "..\\h8300-as pages.asm -o obj\\pages.obj",
                 "..\\h8300-ld obj\\pages.obj -o obj\\pages.s20 -T obj\\pages.lnk --oformat srec --relax -Map pages.map",
                 "..\\mellis obj\\pages.s20 obj\\user.s20 user.s20"};
            break;
        case RicettaGoBat::Predefinita:
            r.assign(std::begin(kTarnac), std::end(kTarnac));
            r.insert(r.end(), {"..\\mellis trv_vers.s20 pages.s20 tmp.s20", "copy tmp.s20 pages.s20"});
            break;
    }
    return r;
}

bool RicettaAssemblaPagine(RicettaGoBat ricetta) {
    // Matches at the start of the line, blank after the name included, so respelling a command in
    // RigheRicetta can change this answer.
    for (const std::string& riga : RigheRicetta(ricetta))
        if (riga.rfind("..\\h8300-as pages.asm ", 0) == 0) return true;
    return false;
}

bool RicettaUsaSetup(RicettaGoBat ricetta) {
    // The blanks on both sides make setup.asm a whole argument of the command.
    for (const std::string& riga : RigheRicetta(ricetta))
        if (riga.find(" setup.asm ") != std::string::npos) return true;
    return false;
}

std::string TestoGoBat(const std::string& cartellaModello, const std::string& lineaModello) {
    // The cd comes first because the recipes name files relative to the model folder, most tools
    // being one level up. Old *.err files go before the compiler can write a new one.
    std::string testo = "cd " + cartellaModello + "\r\ndel *.err\r\n";
    for (const std::string& riga : RigheRicetta(SceltaRicetta(lineaModello))) testo += riga + "\r\n";
    return testo;
}

std::string TestoSimulAsm() {
    // Every banner line is 74 characters wide: 19 + 55 for the title, 1 + 72 + 1 for the frame.
    const std::string semicolonne74(74, ';');
    std::vector<std::string> r;
    r.push_back(";");
    r.push_back(";;;;;;  simulator  " + std::string(55, ';'));
    r.push_back(";" + std::string(72, ' ') + ";");
    r.push_back(";" + std::string(11, ' ') + "S I M U L A T O R" + std::string(44, ' ') + ";");
    r.push_back(";" + std::string(72, ' ') + ";");
    r.push_back(semicolonne74);
    r.push_back(";");
    r.push_back("       .Global SIMUL_CFG");
    r.push_back("SIMUL_CFG:");
    r.push_back("       .word   10" + std::string(30, ' ') + "; number of inputs");
    // Must equal the number of rows the loop below writes: 10, for n = 0 to 9.
    r.push_back("       .word   10" + std::string(30, ' ') + "; number of step");
    for (const char* gruppo : {"000..015", "016..031", "032..047", "048..063"})
        r.push_back("       .byte   0b00000000,0b00000000" + std::string(11, ' ') + "; " + gruppo + " inputs mask");
    r.push_back("");
    r.push_back("       .Global SIMULATION");
    r.push_back("SIMULATION:");
    // Lines up with the row digits below: the first eight start at column 18 counted from 0, the
    // second eight at 29.
    r.push_back(";" + std::string(17, ' ') + "fedcba98" + std::string(3, ' ') + "76543210");
    for (int n = 0; n < 10; ++n)
        r.push_back("       .byte    0b00000000,0b00000000" + std::string(11, ' ') + ";" + std::string(5, ' ') +
                    std::to_string(n));
    r.push_back("");
    r.push_back(".end");
    r.push_back("");
    std::string testo;
    for (const std::string& riga : r) testo += riga + "\r\n";
    return testo;
}

std::string FileErroriRicetta(RicettaGoBat ricetta) {
    // Must name the file of the compiler RigheRicetta starts. A new recipe falls to "Vorsk.err",
    // so one that runs another compiler needs its own case.
    switch (ricetta) {
        case RicettaGoBat::B:
        case RicettaGoBat::E:
        case RicettaGoBat::Predefinita:
            return "Tarnac.err";
        case RicettaGoBat::G:
            return {};
        default:
            return "Vorsk.err";
    }
}

}  // namespace parvela::compile
