// The touch-key dialog inside the program: a touch model's new project, a KEYS object on its first
// page, and the cross references' call that opens the dialog on it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "graphic/ui/frmMacroPulsanteGraph.h"
#include "project/DocumentoProgetto.h"
#include "project/ui/DocumentoQt.h"
#include "support/BancoPrincipale.h"
#include "support/TempFolder.h"

namespace parvela::grafico::ui {
namespace {

// Runs the main window on a temporary copy of the program folder, with a new project of a touch
// model. The test writes a KEYS object into the document, registers a handler for the next modal
// dialog and only then makes the call that opens it; the handler picks a macro and clicks, and the
// outcome is read back from the model.
class TastoProgramma : public ::testing::Test {
protected:
    void SetUp() override {
        test::CopiaCartellaProgramma(cartella.path());
        test::PreparaStatoProgramma(cartella.path(), 10000);
        test::ApriFinestraPrincipale(main, cartella.path());
        test::NuovoProgettoDelModello(*main, "HOR_620", "tasti");
        ASSERT_EQ(catalogo::Terminale().ConfigurazioneTerminale.Keys, "TOUCH");
    }
    void TearDown() override { test::RipristinaStatoProgramma(main); }

    // Declared before main, so destroyed after it: the folder outlives the window opened on it.
    test::TempFolder cartella;
    std::unique_ptr<shell::ui::MDIMain> main;
};

using TouchKeyInTheProgram = TastoProgramma;

TEST_F(TouchKeyInTheProgram, CrossReferenceCallOpensTheDialogOnTheKey) {
    progetto::DocumentoProgetto& doc = main->Documento().Documento();
    doc.Esegui([](progetto::ModelloProgetto& p) {
        for (size_t l = 1; l < p.Lingue.size(); ++l) {
            auto& pg = p.Lingue[l].Pagine[1];
            // The argument is the highest index, not a count: 1 makes element [1] valid.
            progetto::RedimPreserve(pg.FunzioniGrafiche, 1);
            progetto::RedimPreserve(pg.PulsantiGrafici, 1);
        }
        auto& f = p.Lingue[1].Pagine[1].FunzioniGrafiche[1];
        f.Tipo = "KEYS", f.X = "0", f.Y = "0", f.Attr = "48", f.Attr2 = "24", f.Map = "1", f.Modo = "DRAW";
    });
    bool aperto = false;
    // An ASSERT that fails in here ends only this handler; the test still goes on to its final
    // checks.
    test::AllaProssimaModale([&](QWidget* w) {
        auto* d = qobject_cast<frmMacroPulsanteGraph*>(w);
        ASSERT_TRUE(d);
        aperto = true;
        auto* c = d->findChild<QComboBox*>("cmbMacro_0");
        const int i = c->findText("MAC_PAGE");
        ASSERT_GE(i, 0);
        c->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt reserves for a user's choice.
        emit c->activated(i);
        d->findChild<QPushButton*>("cmdMacro")->click();
    });
    main->Operazioni().finestre.macroTastoTouch(1);
    EXPECT_TRUE(aperto);
    EXPECT_EQ(doc.Modello().Lingue[1].Pagine[1].PulsantiGrafici[1].MacroP, "MAC_PAGE");
    EXPECT_TRUE(doc.Modificato());
}

}  // namespace
}  // namespace parvela::grafico::ui
