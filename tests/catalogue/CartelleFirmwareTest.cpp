/*
 * Checks how a model line such as "Model=DUX" becomes a firmware folder and an image path below
 * the program folder, first from the line itself and then from the line held in the shared
 * terminal.
 */
#include "catalogue/CartelleFirmware.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "platform/ProgramFolder.h"
#include "support/AllaFine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace parvela;
using parvela::test::TempFolder;
using parvela::test::WriteFileBytes;

TEST(FirmwareFolders, FoldersAndImagesByModel) {
    TempFolder home;
    // Declared after home and so destroyed before it: the program folder is reset while the
    // temporary folder still exists.
    const test::AllaFine ripristino([] {
        catalogo::ResetTerminale();
        platform::SetProgramFolder({});
    });
    platform::SetProgramFolder(home.path());
    WriteFileBytes(home / "bre_620/BRE_620.S20", "S9");
    WriteFileBytes(home / "QO_660C/qo_660.s20", "S9");
    const std::string root = home.path().string() + "/";
    // The other models have no file on disk and still get a path. Case in the line does not
    // matter, but a trailing blank does: "DUX " matches no model and gives two empty strings.
    const std::tuple<const char*, std::string, std::string> cases[] = {
        {"Model=wyl_41", root + "Wyl_41r/", root + "Wyl_41r/Wyl_41r.s20"},
        {"Model=WYL_41R", root + "Wyl_41r/", root + "Wyl_41r/Wyl_41r.s20"},
        {"Model=QO_671I", root + "QO_671/", root + "QO_671/QO_671.s20"},
        {"Model=QO_660C", root + "QO_660C/", root + "QO_660C/qo_660.s20"},  // found as it lies on disk
        {"Model=DUX", root + "DUX/", root + "DUX/DUX_CPU.s20"},
        {"Model=BRE_620", root + "bre_620/", root + "bre_620/BRE_620.S20"},
        {"Model=DUX ", "", ""},
        {"Model=TXT_40", "", ""},
        {"", "", ""},
    };
    for (const auto& [line, folder, image] : cases) {
        EXPECT_EQ(catalogo::CartellaFirmware(line), folder) << line;
        EXPECT_EQ(catalogo::FileFirmware(line), image) << line;
    }
    // The model line is the one field these two lookups need here; no catalogue is loaded.
    catalogo::Terminale().ConfigurazioneTerminale.LineaModello = "Model=QO_671I";
    EXPECT_EQ(catalogo::TrovaCartellaFirmware(catalogo::Terminale()) + "pages.s20", root + "QO_671/pages.s20");
    EXPECT_EQ(catalogo::TrovaFileFirmware(catalogo::Terminale()), root + "QO_671/QO_671.s20");
}
