#pragma once
// The main window, 1200 x 900, over a fresh program folder with the real colour graphic project
// (QO_721) open and unmodified, for the tests that drive its editors; the messages are recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/MessageSink.h"
#include "project/DocumentoProgetto.h"
#include "project/ui/DocumentoQt.h"
#include "support/BancoPrincipale.h"
#include "support/TempFolder.h"

namespace parvela::test {

class ProgettoColoreAperto : public ::testing::Test {
protected:
    void SetUp() override {
        CopiaCartellaProgramma(cartella.path());
        PreparaStatoProgramma(cartella.path(), 10000);
        platform::InstallMessageSink(&messaggi);
        ASSERT_NO_FATAL_FAILURE(ApriFinestraPrincipale(main, cartella.path()));
        main->resize(1200, 900);
        std::filesystem::copy_file(std::filesystem::path(PARVELA_TEST_DATA) / "real/graphic_colour_qo721.vrl", file);
        ASSERT_TRUE(main->caricaProgetto(file.string()));
        ASSERT_FALSE(Documento().Modificato());
    }
    void TearDown() override {
        platform::InstallMessageSink(nullptr);
        RipristinaStatoProgramma(main);
    }
    progetto::DocumentoProgetto& Documento() { return main->Documento().Documento(); }

    TempFolder cartella;
    std::filesystem::path file = cartella / "colore.vrl";
    platform::RecordingMessageSink messaggi;
    std::unique_ptr<shell::ui::MDIMain> main;
};

}  // namespace parvela::test
