/*
 * Turns a model line such as "Model=QO_719" into the firmware folder and image of that model,
 * through one constant table. Both lookups go through the same row search and then resolve the
 * row's relative path under the program folder, so no state is kept between calls. A model that
 * the table does not hold gives empty text rather than an error, which a caller has to test before
 * it appends a file name.
 */
#include "catalogue/CartelleFirmware.h"

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/Testo.h"
#include "platform/ProgramFolder.h"

namespace parvela::catalogo {
namespace {

// The members point to string literals, so the table can be constexpr and a pointer to a row stays
// valid for the whole run. The folder and the image are looked up separately, so both columns of a
// row must lead to the same folder.
struct Riga {
    const char* modello;
    const char* altroModello;  // a second name sharing the row, or nullptr
    const char* cartella;
    const char* immagine;  // folder part and file name of the image
};

// Model names must be written in upper case here, because the search upper-cases only the line it
// receives; a row with a lower-case letter would never match. The image name cannot be derived
// from the model: QO_660S, QO_660M, QO_660N and QO_660C have a folder each, but the file in it is
// QO_660.s20, and DUX uses DUX_CPU.s20. BRE_620 spells its folder in two ways, which the lookup
// without regard to case allows.
constexpr Riga kTabella[] = {
    {"NUA_630", nullptr, "Nua_630", "Nua_630/Nua_630.s20"},
    {"NUA_680", nullptr, "Nua_680", "Nua_680/Nua_680.s20"},
    {"NUA_681", nullptr, "Nua_681", "Nua_681/Nua_681.s20"},
    {"NUA_681D", nullptr, "Nua_681d", "Nua_681d/Nua_681d.s20"},
    {"NUA_780", nullptr, "Nua_780", "Nua_780/Nua_780.s20"},
    {"HOV_52", nullptr, "Hov_52", "Hov_52/Hov_52.s20"},
    {"HOV_58", nullptr, "Hov_58", "Hov_58/Hov_58.s20"},
    {"HOV_610", nullptr, "Hov_610", "Hov_610/Hov_610.s20"},
    {"BRE_610", nullptr, "Bre_610", "Bre_610/Bre_610.s20"},
    {"BRE_610D", nullptr, "Bre_610D", "Bre_610D/Bre_610d.s20"},
    {"WYL_31", nullptr, "Wyl_31", "Wyl_31/Wyl_31.s20"},
    {"WYL_31D", nullptr, "Wyl_31D", "Wyl_31D/Wyl_31d.s20"},
    {"WYL_33", nullptr, "Wyl_33", "Wyl_33/Wyl_33.s20"},
    {"WYL_35", nullptr, "Wyl_35", "Wyl_35/Wyl_35.s20"},
    {"WYL_35D", nullptr, "Wyl_35d", "Wyl_35d/Wyl_35d.s20"},
    {"WYL_37", nullptr, "Wyl_37", "Wyl_37/Wyl_37.s20"},
    {"WYL_41", "WYL_41R", "Wyl_41r", "Wyl_41r/Wyl_41r.s20"},
    {"WYL_41DR", nullptr, "Wyl_41dr", "Wyl_41dr/Wyl_41dr.s20"},
    {"WYL_41S", nullptr, "Wyl_41s", "Wyl_41s/Wyl_41s.s20"},
    {"WYL_41DS", nullptr, "Wyl_41ds", "Wyl_41ds/Wyl_41ds.s20"},
    {"WYL_43", nullptr, "Wyl_43", "Wyl_43/Wyl_43.s20"},
    {"WYL_43D", nullptr, "Wyl_43d", "Wyl_43d/Wyl_43d.s20"},
    {"JA_39", nullptr, "Ja_39", "Ja_39/Ja_39.s20"},
    {"JA_47", nullptr, "Ja_47", "Ja_47/Ja_47.s20"},
    {"QO_650D", nullptr, "QO_650D", "QO_650D/QO_650D.s20"},
    {"QO_660S", nullptr, "QO_660S", "QO_660S/QO_660.s20"},
    {"QO_660M", nullptr, "QO_660M", "QO_660M/QO_660.s20"},
    {"QO_660N", nullptr, "QO_660N", "QO_660N/QO_660.s20"},
    {"QO_670", nullptr, "QO_670", "QO_670/QO_670.s20"},
    {"QO_670M", nullptr, "QO_670M", "QO_670M/QO_670m.s20"},
    {"QO_670N", nullptr, "QO_670N", "QO_670N/QO_670n.s20"},
    {"QO_670O", nullptr, "QO_670O", "QO_670O/QO_670o.s20"},
    {"CIL_31D", nullptr, "Cil_31d", "Cil_31d/Cil_31d.s20"},
    {"HOR_610D", nullptr, "Hor_610d", "Hor_610d/Hor_610d.s20"},
    {"QO_671", "QO_671I", "QO_671", "QO_671/QO_671.s20"},
    {"QO_671M", nullptr, "QO_671M", "QO_671M/QO_671M.s20"},
    {"QO_660C", nullptr, "QO_660C", "QO_660C/QO_660.s20"},
    {"HOR_620D", nullptr, "Hor_620d", "Hor_620d/Hor_620d.s20"},
    {"QO_674D", nullptr, "QO_674D", "QO_674D/QO_674D.s20"},
    {"BRE_620", nullptr, "Bre_620", "BRE_620/BRE_620.s20"},
    {"BRE_640", nullptr, "Bre_640", "BRE_640/BRE_640.s20"},
    {"QO_685", nullptr, "QO_685", "QO_685/QO_685.s20"},
    {"QO_683D", nullptr, "QO_683D", "QO_683D/QO_683D.s20"},
    {"QO_683AD", nullptr, "QO_683AD", "QO_683AD/QO_683AD.s20"},
    {"QO_683M", nullptr, "QO_683M", "QO_683M/QO_683M.s20"},
    {"QO_686C", nullptr, "QO_686C", "QO_686C/QO_686.s20"},
    {"QO_683P", nullptr, "QO_683P", "QO_683P/QO_683P.s20"},
    {"QO_686", nullptr, "QO_686", "QO_686/QO_686.s20"},
    {"QO_692P", nullptr, "QO_692P", "QO_692P/QO_692P.s20"},
    {"QO_690B", nullptr, "QO_690B", "QO_690B/QO_690B.s20"},
    {"QO_690R", nullptr, "QO_690R", "QO_690R/QO_690R.s20"},
    {"BRE_760", nullptr, "Bre_760", "BRE_760/BRE_760.s20"},
    {"QO_691", nullptr, "QO_691", "QO_691/QO_691.s20"},
    {"QO_692A", nullptr, "QO_692A", "QO_692A/QO_692A.s20"},
    {"QO_705", nullptr, "QO_705", "QO_705/QO_705.s20"},
    {"QO_711R", nullptr, "QO_711R", "QO_711R/QO_711R.s20"},
    {"QO_711S", nullptr, "QO_711S", "QO_711S/QO_711S.s20"},
    {"QO_711Q", nullptr, "QO_711Q", "QO_711Q/QO_711Q.s20"},
    {"WYL_45", nullptr, "WYL_45", "WYL_45/WYL_45.s20"},
    {"QO_719", nullptr, "QO_719", "QO_719/QO_719.s20"},
    {"QO_716", nullptr, "QO_716", "QO_716/QO_716.s20"},
    {"QO_721", nullptr, "QO_721", "QO_721/QO_721.s20"},
    {"QO_721R", nullptr, "QO_721R", "QO_721R/QO_721R.s20"},
    {"QO_722", nullptr, "QO_722", "QO_722/QO_722.s20"},
    {"QO_734", nullptr, "QO_734", "QO_734/QO_734.s20"},
    {"QO_735", nullptr, "QO_735", "QO_735/QO_735.s20"},
    {"QO_745", nullptr, "QO_745", "QO_745/QO_745.s20"},
    {"DUX", nullptr, "DUX", "DUX/DUX_CPU.s20"},
};

// Compares the whole text, so "Model=WYL_41DR" cannot stop at the WYL_41 row and the order of the
// rows does not matter while each name occurs once. A bare name without "Model=" finds nothing.
const Riga* Trova(const std::string& lineaModello) {
    const std::string linea = comune::Maiuscolo(lineaModello);
    for (const Riga& r : kTabella) {
        if (linea == std::string("MODEL=") + r.modello) return &r;
        // "Model=WYL_41R" fails the first test on the WYL_41 row and matches here, which gives it
        // the folder Wyl_41r. The null test must come first, since a string cannot be built from a
        // null pointer.
        if (r.altroModello != nullptr && linea == std::string("MODEL=") + r.altroModello) return &r;
    }
    return nullptr;
}

}  // namespace

std::string CartellaFirmware(const std::string& lineaModello) {
    const Riga* r = Trova(lineaModello);
    if (r == nullptr) return {};
    std::string cartella = platform::FindInProgramFolder(r->cartella).string();
    // The empty test guards back(), which is undefined on an empty string. A separator that is
    // already there is not doubled.
    if (cartella.empty() || cartella.back() != '/') cartella += '/';
    return cartella;
}

// Starts from the program folder again instead of extending CartellaFirmware, because the image
// column already carries its folder part.
std::string FileFirmware(const std::string& lineaModello) {
    const Riga* r = Trova(lineaModello);
    return r == nullptr ? std::string() : platform::FindInProgramFolder(r->immagine).string();
}

std::string TrovaCartellaFirmware(const StatoTerminale& t) { return CartellaFirmware(t.ConfigurazioneTerminale.LineaModello); }
std::string TrovaFileFirmware(const StatoTerminale& t) { return FileFirmware(t.ConfigurazioneTerminale.LineaModello); }

}  // namespace parvela::catalogo
