#pragma once
// The main window over a fresh program folder, for the tests that drive it: the program's state is
// emptied and pointed at the folder before, and put back after, so a failed test leaks nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <memory>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "platform/EventPump.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/Progetto.h"
#include "shell/StatoShell.h"
#include "app/ui/Composizione.h"
#include "shell/ui/MDIMain.h"

namespace parvela::test {

inline void PreparaStatoProgramma(const std::filesystem::path& cartella, int offsetLingua) {
    shell::ResetStatoShell();
    ResetTerminale();
    progetto::ResetProgetto();
    ResetComune();
    ImpostaOffsetLingua(offsetLingua);
    platform::SetProgramFolder(cartella);
    platform::SetSettingsFile(cartella / "cfg/settings.ini");
    platform::InstallEventPump([] { QApplication::processEvents(); });
}

// Makes, wires, loads and shows the main window; the caller's SetUp stops on a fatal failure.
inline void ApriFinestraPrincipale(std::unique_ptr<shell::ui::MDIMain>& main, const std::filesystem::path& cartella) {
    main = std::make_unique<shell::ui::MDIMain>();
    app::ui::Componi(*main);
    ASSERT_TRUE(main->CaricaMDIMain(cartella, {}));
    main->show();
}

inline void RipristinaStatoProgramma(std::unique_ptr<shell::ui::MDIMain>& main) {
    main.reset();
    platform::InstallEventPump({});
    platform::SetSettingsFile({});
    platform::SetProgramFolder({});
    ImpostaOffsetLingua(0);
}

}  // namespace parvela::test
