// The keypad panel inside the program: built for a new project, opened and closed from the main window,
// and a LED switched on it saved, read back and compiled into the page's LED bytes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "compile/CompilatoreS20.h"
#include "compile/LettoreImmagine.h"
#include "compile/build/Compilazione.h"
#include "keys/LedPagina.h"
#include "keys/ui/frmPulsanti.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "project/ui/DocumentoQt.h"
#include "shell/ui/FinestraEditor.h"
#include "support/BancoPrincipale.h"
#include "support/Modali.h"
#include "support/TempFolder.h"

namespace parvela::tasti::ui {
namespace {

namespace fs = std::filesystem;
namespace pg = parvela::progetto;

// Clicks LEDs on the keypad panel of a running main window and follows them through the model, the
// project file and the four LED bytes in pages.s20. The fixture creates a new project in a
// temporary program folder; Pannello finds the panel through the window's editors, and LedPagina
// combines the addresses of the last compilation with the bytes of its output file, so it needs a
// finished compilation. Keys count from 1 in the model and in the label names, but from 0 in the
// panel's LED list and in the compiled bits.
class GiroPulsanti : public ::testing::Test {
protected:
    void SetUp() override {
        compile::ResetCompilazione();
        test::CopiaCartellaProgramma(cartella.path());
        fs::create_directories(cartella / "Progetti");
        test::PreparaStatoProgramma(cartella.path(), 10000);
        platform::HiResTimer::Instance().SetScale(50);
        test::ApriFinestraPrincipale(main, cartella.path());
        compile::Compilazione().cartellaStrumenti = PARVELA_BIN_DIR;
        test::NuovoProgettoDelModello(*main, "NUE_780", "tasti");
        // The tests rely on this model's layout and LED labels. A fatal failure in SetUp keeps the
        // test body from running.
        ASSERT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=NUE_780");
    }
    void TearDown() override {
        test::RipristinaStatoProgramma(main);
        platform::HiResTimer::Instance().Reset();
        compile::ResetCompilazione();
    }
    // Looks the panel up anew on each call and gives null when the editor is missing or holds
    // another widget type.
    frmPulsanti* Pannello() {
        auto* f = main->Editor("frmPulsanti");
        return f ? dynamic_cast<frmPulsanti*>(f->widget()) : nullptr;
    }
    // The four LED bytes of a compiled page as pages.s20 holds them.
    std::uint32_t LedPagina(int numero) {
        const lettore::Memoria m = lettore::CaricaS20(test::ReadFileBytes(cartella / "pages.s20"));
        EXPECT_TRUE(m.errori.empty());
        for (const auto& e : compile::Compilato().elementi)
            if (e.tipo == compile::TipoElemento::Pagina && e.numero == numero) {
                std::uint32_t v = 0;
                // The LED bytes take offsets 2 to 5 of the page element and are joined with the
                // most significant first.
                for (std::uint32_t a = e.indirizzo + 2; a < e.indirizzo + 6; ++a) {
                    const auto it = m.byte.find(a);
                    EXPECT_NE(it, m.byte.end());
                    v = (v << 8) | (it == m.byte.end() ? 0 : it->second);
                }
                return v;
            }
        // Reached when no compiled page has this number; the 0 returned merely completes the call,
        // as the failure is already recorded.
        ADD_FAILURE() << "no page " << numero;
        return 0;
    }

    test::TempFolder cartella;
    platform::RecordingMessageSink messaggi;
    std::unique_ptr<shell::ui::MDIMain> main;
};

using KeypadInTheProgram = GiroPulsanti;

TEST_F(KeypadInTheProgram, ANewProjectBuildsThePanelWhichClosesToHiddenAndComesBack) {
    frmPulsanti* p = Pannello();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(main->FinestraVisibile("frmPulsanti"));
    EXPECT_EQ(p->Piano().layout, "PulsantiNUE780");
    EXPECT_EQ(p->Piano().tasti.size(), 20u);
    EXPECT_EQ(TastoCorrente(), 1);
    main->Editor("frmPulsanti")->close();
    EXPECT_FALSE(main->FinestraVisibile("frmPulsanti"));
    // The same pointer comes back, so the closed panel keeps its state for the next opening.
    EXPECT_EQ(Pannello(), p);  // hidden, not unloaded
    EXPECT_FALSE(main->Azione("mnuPulsanti")->isChecked());
    main->Azione("mnuPulsanti")->trigger();
    EXPECT_TRUE(main->FinestraVisibile("frmPulsanti"));
}

TEST_F(KeypadInTheProgram, ALedSwitchedOnThePanelIsSavedReadBackAndCompiled) {
    frmPulsanti* p = Pannello();
    ASSERT_NE(p, nullptr);
    const fs::path file = cartella / "Progetti/tasti.vrl";
    test::AllaProssimaModale([&](QWidget* w) { test::ScegliFile(w, file); });
    main->Azione("mnuSalva")->trigger();
    ASSERT_FALSE(main->Documento().Documento().Modificato());

    // The clicks act on the current page, and the checks below read page 1.
    ASSERT_EQ(pg::Progetto().Flag.PaginaCorrente, 1);
    QTest::mouseClick(p->findChild<QLabel*>("imgLed_2"), Qt::LeftButton);
    QTest::mouseClick(p->findChild<QLabel*>("imgLed_13"), Qt::LeftButton);
    EXPECT_TRUE(main->Documento().Documento().Modificato());
    main->Azione("mnuSalva")->trigger();
    EXPECT_FALSE(main->Documento().Documento().Modificato());

    pg::Progetto().Lingue[1].Pagine[1].Pulsanti[2].LedAct = 0;  // nothing of this survives the reopening
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    // A lit LED is stored as -1, not 1.
    EXPECT_EQ(pg::Progetto().Lingue[1].Pagine[1].Pulsanti[2].LedAct, -1);
    EXPECT_EQ(pg::Progetto().Lingue[1].Pagine[1].Pulsanti[13].LedAct, -1);
    // Looked up again instead of reusing p, since loading a project may have rebuilt the panel.
    ASSERT_NE(Pannello(), nullptr);
    // Index 1 is the LED of key 2, which was clicked; index 2 belongs to key 3, which was not.
    EXPECT_TRUE(Pannello()->Led()[1].acceso);
    EXPECT_FALSE(Pannello()->Led()[2].acceso);

    ASSERT_EQ(compile::GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    // Key k sets bit k - 1: keys 2 and 13 give 0x0002 and 0x1000, so the four bytes read
    // 0x00001002.
    EXPECT_EQ(LedPagina(1), (1u << 1) | (1u << 12));
}

}  // namespace
}  // namespace parvela::tasti::ui
