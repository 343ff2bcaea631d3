#pragma once
// The main window over a fresh program folder, for the tests that drive it: the program's state is
// emptied and pointed at the folder before, and put back after, so a failed test leaks nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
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
#include "support/Modali.h"
#include "support/TempFolder.h"

namespace parvela::test {

inline void PreparaStatoProgramma(const std::filesystem::path& cartella, int offsetLingua) {
    shell::ResetStatoShell();
    catalogo::ResetTerminale();
    progetto::ResetProgetto();
    comune::ResetComune();
    comune::ImpostaOffsetLingua(offsetLingua);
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

// The program folder as the build lays it out beside the program: configuration, first-start text,
// the firmware archive and the pictures.
inline void CopiaCartellaProgramma(const std::filesystem::path& cartella) {
    const std::filesystem::path bin = PARVELA_BIN_DIR;
    for (const char* f : {"Parvela.cfg", "Parvela.ini", "First.txt", "Sys_Trv.zip"})
        std::filesystem::copy_file(bin / f, cartella / f);
    LinkPictures(bin / "Pictures", cartella);
}

// File > New for a model, the project named and its options confirmed as they come.
inline void NuovoProgettoDelModello(shell::ui::MDIMain& main, const char* modello, const char* nome) {
    AllaProssimaModale([=](QWidget* w) {
        auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
        ASSERT_NE(cmb, nullptr);
        cmb->setCurrentIndex(cmb->findText(modello));
        w->findChild<QLineEdit*>("txtProgetto")->setText(nome);
        ConfermaOpzioniNuovoProgetto();
        w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
    });
    main.Azione("mnuNuovo")->trigger();
}

// The title as the window shows it, its "[*]" filled with the mark of unsaved changes or dropped.
inline QString TitoloMostrato(const QWidget& w) { return w.windowHandle() ? w.windowHandle()->title() : QString(); }

inline void RipristinaStatoProgramma(std::unique_ptr<shell::ui::MDIMain>& main) {
    main.reset();
    platform::InstallEventPump({});
    platform::SetSettingsFile({});
    platform::SetProgramFolder({});
    comune::ImpostaOffsetLingua(0);
}

}  // namespace parvela::test
