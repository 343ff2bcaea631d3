// Every window and dialog a user can open, walked under each interface language: every caption it
// shows is a text of the string table in that language. Windows that stay open are walked again after
// each change of language; dialogs are opened anew under each language, checked and closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <functional>

#include "compile/build/Compilazione.h"
#include "ladder/StatoLadder.h"
#include "ladder/ui/frmPrincipale.h"
#include "platform/HiResTimer.h"
#include "support/BancoPrincipale.h"
#include "support/Didascalie.h"
#include "support/TempFolder.h"

using namespace parvela;
namespace fs = std::filesystem;

namespace {

class Didascalie : public ::testing::Test {
protected:
    void SetUp() override {
        test::CopiaCartellaProgramma(cartella.path());
        test::PreparaStatoProgramma(cartella.path(), 0);
        ladder::ResetLadder();
        platform::HiResTimer::Instance().SetScale(50);
        test::ApriFinestraPrincipale(main, cartella.path());
        compile::Compilazione().cartellaStrumenti = PARVELA_BIN_DIR;
    }
    void TearDown() override {
        test::RipristinaStatoProgramma(main);
        compile::ResetCompilazione();
        ladder::ResetLadder();
        platform::HiResTimer::Instance().Reset();
    }

    // Triggers an action; a modal window it opens (and any it opens in turn) is walked and closed.
    static void ApriEChiudi(QAction* voce, test::ControlloDidascalie& c) {
        ASSERT_NE(voce, nullptr);
        QTimer sonda;
        sonda.setInterval(10);
        QObject::connect(&sonda, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible()) return;
            c.Finestra(w);
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            else w->close();
            if (QApplication::activeModalWidget() == w) w->hide();
        });
        sonda.start();
        voce->trigger();
        QApplication::processEvents();
        sonda.stop();
    }

    // Under each interface language, with `aperte` open since before the change: the windows the
    // main area and the program show are walked, then each of `dialoghi` is opened, walked and closed.
    QStringList Giro(const std::function<std::vector<QWidget*>()>& aperte, const std::vector<QAction*>& dialoghi,
                     const QStringList& esenti = {}) {
        QStringList fuori;
        for (int lingua : {1, 2, 0}) {
            main->Azione(QString("mnuLingua_%1").arg(lingua))->trigger();
            QApplication::processEvents();
            // The project's own names: its language, the network's name and comment, the cursor's place.
            test::ControlloDidascalie c(esenti + QStringList{"lblLingua", "cmdNameNet", "lblNetwork", "lblCursore"});
            for (QWidget* w : aperte())
                if (w && w->isVisible()) c.Finestra(w);
            for (QAction* a : dialoghi) ApriEChiudi(a, c);
            for (const QString& s : c.Fuori()) fuori << QString("mnuLingua_%1 ").arg(lingua) + s;
        }
        fuori.removeDuplicates();
        return fuori;
    }

    std::vector<QWidget*> Editori() const {
        std::vector<QWidget*> w;
        for (QMdiSubWindow* s : main->Area()->subWindowList()) w.push_back(s);
        return w;
    }
    std::vector<QAction*> Voci(std::initializer_list<const char*> nomi) const {
        std::vector<QAction*> v;
        for (const char* n : nomi) {
            v.push_back(main->Azione(n));
            EXPECT_NE(v.back(), nullptr) << n;
            if (!v.back()) v.pop_back();
        }
        return v;
    }
    // Every editor the registry holds for the open project's display kind, shown.
    void MostraEditori() {
        for (const auto& d : main->Editori().Tutti()) main->MostraFinestra(d.nome.toStdString(), true);
        QApplication::processEvents();
    }

    test::TempFolder cartella;
    std::unique_ptr<shell::ui::MDIMain> main;
};

using Captions = Didascalie;

TEST_F(Captions, TextProjectEditorsAndDialogs) {
    test::NuovoProgettoDelModello(*main, "QO_670", "Linea 1");
    MostraEditori();
    // The key-macro dialog, as a double click on the first key opens it.
    QAction macroTasto;
    QObject::connect(&macroTasto, &QAction::triggered, [&] { main->Routine().Chiama("frmMacroPulsante", "Mostra", 1); });
    std::vector<QAction*> dialoghi =
        Voci({"mnuOptProgetto", "mnuVaiPagina", "mnuOptPagina", "mnuTabStringhe", "mnuStampa", "mnuInfo",
              "mnuInfoProgetto", "mnuAggiungixPagine", "mnuEsporta", "mnuInsLingua", "mnuRinominaLingua",
              "mnuAutoLink", "mnuCavo", "mnuCheckDimensione"});
    dialoghi.push_back(&macroTasto);
    const QStringList fuori = Giro([&] { return Editori(); }, dialoghi);
    EXPECT_TRUE(fuori.isEmpty()) << fuori.join("\n").toStdString();
}

TEST_F(Captions, GraphicProjectEditorsPaletteAndProperties) {
    test::NuovoProgettoDelModello(*main, "QO_721", "Linea 2");
    MostraEditori();
    const QStringList fuori =
        Giro([&] { return Editori(); }, Voci({"mnuOptProgetto", "mnuVaiPagina", "mnuOptPagina", "mnuEditorImmagini"}));
    EXPECT_TRUE(fuori.isEmpty()) << fuori.join("\n").toStdString();
}

TEST_F(Captions, DeviceWindowsAndDialogs) {
    test::NuovoProgettoDelModello(*main, "QO_670", "Linea 1");
    main->Azione("mnuDebug")->trigger();
    main->Azione("mnuEditorAscii")->trigger();
    QApplication::processEvents();
    const QStringList fuori = Giro(
        [&] {
            std::vector<QWidget*> w;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t != main.get() && t->isVisible() && !qobject_cast<QMenu*>(t)) w.push_back(t);
            return w;
        },
        Voci({"mnuLeggiEEprom", "mnuScriviEEprom", "mnuModem", "mnuDataOra", "mnuRicevi"}));
    EXPECT_TRUE(fuori.isEmpty()) << fuori.join("\n").toStdString();
}

TEST_F(Captions, LadderWindowAndItsDialogs) {
    const fs::path file = cartella / "ladder.vrl";
    fs::copy_file(fs::path(PARVELA_TEST_DATA) / "real/plc_ladder_hov610.vrl", file);
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    main->Azione("mnuLadder")->trigger();
    ladder::ui::frmPrincipale* f = ladder::ui::FinestraLadderAperta();
    ASSERT_NE(f, nullptr);
    std::vector<QAction*> dialoghi;
    for (const char* n : {"mnuGestNet", "mnuGoToNet", "mnuTrova", "mnuTabelleMOVT", "mnuInformazioni", "mnuInfo",
                          "mnuListaIstruzioni", "mnuEditSimbolico", "mnuRiferimenti"})
        if (QAction* a = f->Azione(n); a && a->isVisible()) dialoghi.push_back(a);
    dialoghi.push_back(main->Azione("mnuOptProgetto"));  // a PLC project's options: cycle time, expansions
    const QStringList fuori = Giro([&] { return std::vector<QWidget*>{f}; }, dialoghi);
    EXPECT_TRUE(fuori.isEmpty()) << fuori.join("\n").toStdString();
}

}  // namespace
