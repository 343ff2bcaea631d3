// The colours of new objects inside the program: picked on the palette of a new colour project, given
// to a rectangle drawn on the page, saved and read back with the project. (Shapes carry no colour into
// pages.s20: only touch keys do.)
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/frmColori.h"
#include "platform/MessageSink.h"
#include "project/ui/DocumentoQt.h"
#include "shell/ui/FinestraEditor.h"
#include "support/BancoPrincipale.h"
#include "support/Modali.h"
#include "support/Mouse.h"
#include "support/TempFolder.h"

namespace parvela::grafico::ui {
namespace {

namespace fs = std::filesystem;
namespace pg = parvela::progetto;

class GiroColori : public ::testing::Test {
protected:
    void SetUp() override {
        test::CopiaCartellaProgramma(cartella.path());
        fs::create_directories(cartella / "Progetti");
        test::PreparaStatoProgramma(cartella.path(), 10000);
        test::ApriFinestraPrincipale(main, cartella.path());
        test::NuovoProgettoDelModello(*main, "QO_721", "colori");
        ASSERT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=QO_721");
    }
    void TearDown() override { test::RipristinaStatoProgramma(main); }

    FinestraGrafica* Editor() {
        for (QWidget* w : main->Editor("frmDisplayGraph")->findChildren<QWidget*>())
            if (auto* f = dynamic_cast<FinestraGrafica*>(w)) return f;
        return nullptr;
    }
    test::TempFolder cartella;
    platform::RecordingMessageSink messaggi;
    std::unique_ptr<shell::ui::MDIMain> main;
};

using NewObjectColours = GiroColori;

TEST_F(NewObjectColours, PickedOnThePaletteDrawnSavedAndReopened) {
    FinestraGrafica* f = Editor();
    ASSERT_NE(f, nullptr);
    QWidget* palette = main->Editor("frmToolWindow")->widget();
    auto* fore = palette->findChild<QPushButton*>("cmdForeColor");
    ASSERT_TRUE(fore);
    ASSERT_TRUE(fore->isVisible());
    int32_t scelto = -1;
    test::AllaProssimaModale([&](QWidget* w) {
        auto* c = qobject_cast<frmColori*>(w);
        ASSERT_TRUE(c);
        scelto = c->Scelta().ColoreSwatch(4);
        w->findChild<QPushButton*>("lblColor_4")->click();
        w->findChild<QPushButton*>("cmdOK")->click();
    });
    fore->click();
    ASSERT_NE(scelto, -1);
    ASSERT_NE(scelto, 0xFFFFFF);

    // A solid rectangle drawn with the palette's tool shows in that colour on the new (black) page.
    main->Area()->setActiveSubWindow(main->Editor("frmDisplayGraph"));
    palette->findChild<QAbstractButton*>("Toolbar1_9")->click();
    test::Trascina(f->Tela(), {20, 20}, {60, 40});
    ASSERT_EQ(pg::Ub(pg::Progetto().Lingue[1].Pagine[1].FunzioniGrafiche), 1);
    EXPECT_EQ(f->Immagine().Colore(40, 30), static_cast<ColoreRGB>(scelto));
    EXPECT_EQ(f->Immagine().Colore(100, 100), 0u);

    const fs::path file = cartella / "Progetti/colori.vrl";
    test::AllaProssimaModale([&](QWidget* w) { test::ScegliFile(w, file); });
    main->Azione("mnuSalva")->trigger();
    ASSERT_FALSE(main->Documento().Documento().Modificato());
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    EXPECT_EQ(pg::Progetto().Dati.ForeColorSelected, scelto);
    const auto& r = pg::Progetto().Lingue[1].Pagine[1].FunzioniGrafiche[1];
    EXPECT_EQ(r.ForeColor, std::to_string(scelto));
}

}  // namespace
}  // namespace parvela::grafico::ui
