#include "build/Banco.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "compile/CompilatoreS20.h"
#include "compile/build/Compilazione.h"
#include "compile/ui/frmDimensioni.h"
#include "platform/EventPump.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/Progetto.h"
#include "shell/StatoShell.h"
#include "app/ui/Composizione.h"
#include "shell/ui/MDIMain.h"
#include "support/BancoPrincipale.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>
#include "shell/Modali.h"

namespace fs = std::filesystem;
using namespace parvela;
using namespace parvela::compile;
using parvela::test::ImmagineS2;
using parvela::test::ReadFileBytes;
using parvela::test::WriteFileBytes;

namespace {

// In English; the language base goes back in TearDown.
class FinestraDimensioni : public ::testing::Test {
protected:
    void SetUp() override { ImpostaOffsetLingua(10000); }
    void TearDown() override { ImpostaOffsetLingua(0); }
};

using SizesWindow = FinestraDimensioni;

TEST_F(SizesWindow, ShowsFiguresBarsAndWarnings) {
    FigureDimensioni f;
    f.programma = {0xF000, 0xFFFF, 94, 0xF000, true, "61440 / 65535", "94 %"};
    f.pagine = {0x10, 0xFFFF, 0, 0x10, false, "16 / 65535", "0 %"};
    ui::frmDimensioni w(f);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Dimension of the Project");
    EXPECT_EQ(w.findChild<QLabel*>("lblProg")->text(), "Program's Dimension");
    EXPECT_EQ(w.findChild<QLabel*>("lblDimProg")->text(), "61440 / 65535");
    EXPECT_EQ(w.findChild<QLabel*>("lblPercProg")->text(), "94 %");
    EXPECT_EQ(w.findChild<QProgressBar*>("PBarProg")->value(), 0xF000);
    EXPECT_EQ(w.findChild<QProgressBar*>("PBarPage")->maximum(), 0xFFFF);
    EXPECT_TRUE(w.findChild<QLabel*>("imgAttentionProg")->isVisible());
    EXPECT_FALSE(w.findChild<QLabel*>("imgAttentionPage")->isVisible());
    EXPECT_EQ(w.findChild<QPushButton*>("cmdChiudi")->text(), "Close");

    f.mostraPagine = false;
    ui::frmDimensioni senzaDisplay(f);
    senzaDisplay.show();
    for (const char* nome : {"lblPage", "lblDimPage", "PBarPage", "lbludm2", "lblPercPage", "Label2"})
        EXPECT_FALSE(senzaDisplay.findChild<QWidget*>(nome)->isVisible()) << nome;
    EXPECT_TRUE(senzaDisplay.findChild<QWidget*>("PBarProg")->isVisible());
    senzaDisplay.findChild<QPushButton*>("cmdChiudi")->click();
    EXPECT_FALSE(senzaDisplay.isVisible());
}

// The compile command from the main window's menu, on a new instruction-list project.
class ComandoCompila : public ::testing::Test {
protected:
    void SetUp() override {
        test::PreparaStatoProgramma(cartella.path(), 10000);
        ResetCompilazione();
        platform::HiResTimer::Instance().SetScale(20);
        fs::copy_file(fs::path(PARVELA_SHIPPED_DATA) / "Parvela.cfg", cartella / "Parvela.cfg");
        fs::copy(fs::path(PARVELA_SHIPPED_DATA) / "models/Wyl_31", cartella / "Wyl_31");
        WriteFileBytes(cartella / "pages.s20", ImmagineS2(0x30000, 32));
        WriteFileBytes(cartella / "lista.plc", "    ld inp_1\r\n    out out_1\r\n    end\r\n    sbr initialize\r\n    endsbr\r\n");
        Compilazione().cartellaStrumenti = PARVELA_BIN_DIR;
        ASSERT_NO_FATAL_FAILURE(test::ApriFinestraPrincipale(main, cartella.path()));
    }
    void TearDown() override {
        test::RipristinaStatoProgramma(main);
        platform::HiResTimer::Instance().Reset();
        ResetCompilazione();
    }
    void NuovoProgetto(const QString& modello) {
        test::AllaProssimaModale([modello](QWidget* w) {
            auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
            ASSERT_NE(cmb, nullptr);
            cmb->setCurrentIndex(cmb->findText(modello));
            w->findChild<QLineEdit*>("txtProgetto")->setText("Build");
            test::ConfermaOpzioniNuovoProgetto();
            w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
        });
        main->Azione("mnuNuovo")->trigger();
    }

    test::TempFolder cartella;
    platform::RecordingMessageSink sink;
    std::unique_ptr<shell::ui::MDIMain> main;
};

using BuildCommand = ComandoCompila;

TEST_F(BuildCommand, TheMenuItemBuildsTheProjectWithTheWaitWindow) {
    NuovoProgetto("WYL_31");
    ASSERT_EQ(Terminale().ConfigurazioneTerminale.LineaModello, "Model=WYL_31");
    progetto::Progetto().Dati.Programmazione = 0;
    progetto::Progetto().Dati.PLC_Dir = (cartella / "lista.plc").string();

    // Watch the wait window while the build runs.
    bool attesaVista = false, annullaVisibile = false;
    QStringList passi;  // the page compile's progress lines
    QTimer guarda;
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "frmProgress" && w->isVisible()) {
                const QString passo = w->findChild<QLabel*>("lblInfo1_1")->text();
                if (passi.isEmpty() || passi.back() != passo) passi << passo;
            }
            if (w->objectName() == "frmWait" && w->isVisible()) {
                attesaVista = true;
                if (auto* b = w->findChild<QPushButton*>("cmdAnnulla")) annullaVisibile |= b->isVisible();
            }
        }
    });
    guarda.start(1);
    QAction* compila = main->Azione("mnuCompila");
    ASSERT_NE(compila, nullptr);
    compila->setEnabled(true);
    compila->setVisible(true);
    sink.messaggi.clear();
    compila->trigger();
    guarda.stop();

    EXPECT_TRUE(sink.messaggi.empty()) << sink.messaggi.front().testo;
    EXPECT_TRUE(attesaVista);
    EXPECT_TRUE(annullaVisibile);
    // The page compile showed its steps, ending on "Compile Done!", and left the free page memory
    // in the status bar.
    ASSERT_FALSE(passi.isEmpty());
    EXPECT_EQ(passi.back(), "Compile Done!");
    const std::string memoria = main->Pannello(3)->text().toStdString();
    EXPECT_EQ(memoria, compila::Compilato().testoMemoria);
    EXPECT_EQ(memoria.rfind("Free Memory ", 0), 0u) << memoria;
    EXPECT_EQ(memoria.substr(memoria.size() - 2), "%)") << memoria;
    const fs::path modello = cartella / "Wyl_31";
    EXPECT_EQ(ReadFileBytes(modello / "tarnac.err"), "Errors: none");
    // The page image is the page compiler's, for the new project, and the build took it.
    const std::string pagine = ReadFileBytes(cartella / "pages.s20");
    EXPECT_NE(pagine, ImmagineS2(0x30000, 32));
    EXPECT_NE(pagine.find("\r\nS"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(modello / "pages.s20"), pagine);
    std::string info;
    test::Shell(modello, "srec_info plc.s20", info);
    EXPECT_NE(info.find("020000 - 0200"), std::string::npos) << info;
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->objectName() == "frmWait" && w->isVisible());
    EXPECT_TRUE(main->PulsanteBarra("Toolbar1", 10) == nullptr || main->PulsanteBarra("Toolbar1", 10)->isEnabled());

    // A compile error: the box names the line, the image is gone.
    WriteFileBytes(cartella / "lista.plc", "    ld inp_1\r\n    bad inp_2\r\n    end\r\n");
    compila->trigger();
    ASSERT_EQ(sink.messaggi.size(), 1u);
    EXPECT_EQ(sink.messaggi[0].testo, "ERROR line:    2 --> Fatal Error:  Invalid OP_CODE");
    EXPECT_FALSE(fs::exists(modello / "plc.s20"));
}

}  // namespace
