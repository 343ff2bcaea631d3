// The main window as the program's start-up makes it, against the window made whole.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/ImpostazioniProgramma.h"
#include "common/RagioneFile.h"
#include "common/StatoComune.h"
#include "platform/EventPump.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "app/ui/Composizione.h"
#include "project/DocumentoProgetto.h"
#include "shell/LogDebugger.h"
#include "shell/MenuPrincipale.h"
#include "shell/ui/MDIMain.h"
#include "shell/ui/SinkMessaggiQt.h"
#include "shell/ui/StileProgramma.h"
#include "support/BancoPrincipale.h"
#include "support/TempFolder.h"

using namespace parvela;
using parvela::shell::ui::MDIMain;
namespace fs = std::filesystem;

namespace {

// What the user meets of the window: every named item's caption, tooltip and state, every bar and
// status panel, and the title.
std::map<std::string, std::string> VistaFinestra(const MDIMain& m) {
    std::map<QString, QString> v;
    for (const QAction* a : m.findChildren<QAction*>()) {
        if (a->objectName().isEmpty()) continue;
        v["item " + a->objectName()] = QString("%1 | %2 | on %3 shown %4 checked %5")
                                           .arg(a->text(), a->toolTip())
                                           .arg(a->isEnabled())
                                           .arg(a->isVisible())
                                           .arg(a->isChecked());
    }
    for (const QToolBar* b : m.findChildren<QToolBar*>()) v["bar " + b->objectName()] = QString::number(b->isVisibleTo(&m));
    for (const QLabel* l : m.statusBar()->findChildren<QLabel*>())
        v["panel " + l->objectName()] = l->text() + " | " + QString::number(l->isVisibleTo(&m));
    v["title"] = m.windowTitle();
    std::map<std::string, std::string> testo;
    for (const auto& [chiave, valore] : v) testo[chiave.toStdString()] = valore.toStdString();
    return testo;
}

class AvvioFinestra : public ::testing::Test {
protected:
    void SetUp() override {
        Prepara();
        fs::copy_file(fs::path(PARVELA_TEST_DATA) / "shell/Parvela.cfg", cartella / "Parvela.cfg");
        test::WriteFileBytes(cartella / "Parvela.ini", TestoSettaggi(ImpostazioniProgramma{}));
    }
    void TearDown() override {
        platform::InstallEventPump({});
        platform::InstallMessageSink(nullptr);
        platform::SetSettingsFile({});
        platform::SetProgramFolder({});
    }
    void Prepara() {
        test::PreparaStatoProgramma(cartella.path(), 0);
        platform::InstallMessageSink(&sink);
    }
    // Made, wired and loaded as the program does, or whole first and loaded after.
    std::unique_ptr<MDIMain> Apri(bool perCaricamento) {
        auto main = perCaricamento ? std::make_unique<MDIMain>(MDIMain::PerCaricamento{}) : std::make_unique<MDIMain>();
        app::ui::Componi(*main);
        EXPECT_TRUE(main->CaricaMDIMain(cartella.path(), {}));
        return main;
    }

    test::TempFolder cartella;
    shell::ui::SinkMessaggiQt sink;
};

TEST_F(AvvioFinestra, TheWindowMadeForLoadingShowsAllTheWholeWindowShows) {
    const auto intera = VistaFinestra(*Apri(false));
    Prepara();
    const auto perCaricamento = VistaFinestra(*Apri(true));
    ASSERT_TRUE(intera.count("item mnuEsci"));
    EXPECT_NE(intera.at("item mnuEsci").rfind(" |", 0), 0u) << "the items have their captions";
    EXPECT_EQ(perCaricamento.size(), intera.size());
    for (const auto& [chiave, valore] : intera) {
        const auto i = perCaricamento.find(chiave);
        EXPECT_EQ(i == perCaricamento.end() ? "(missing)" : i->second, valore) << chiave;
    }
}

// The catalogue copied under another case of its name is the one the start-up reads, as its readers do.
TEST_F(AvvioFinestra, TheCatalogueIsFoundWhateverTheCaseOfItsName) {
    fs::rename(cartella / "Parvela.cfg", cartella / "PARVELA.cfg");
    platform::RecordingMessageSink messaggi;
    const auto main = Apri(true);
    for (const platform::Messaggio& m : messaggi.messaggi) ADD_FAILURE() << m.testo;
    const auto& attributi = progetto::DocumentoAperto().Terminale().TabellaVarAttr;
    EXPECT_TRUE(std::any_of(attributi.begin(), attributi.end(), [](const auto& v) { return v.Chiave == "INT"; }));
}

// A program folder that keeps nothing the program writes (the marker's place leads nowhere, which
// stops root too): the first start says so once, with the file and the reason, and goes on; the
// debugger log that fails after it is not told again.
TEST_F(AvvioFinestra, AFirstStartThatCannotBeRecordedIsToldOnceAndTheStartGoesOn) {
    fs::create_symlink("manca/First.txt", cartella / "First.txt");
    platform::RecordingMessageSink messaggi;
    auto main = std::make_unique<MDIMain>(MDIMain::PerCaricamento{});
    app::ui::Componi(*main);
    int domande = 0;
    ASSERT_TRUE(main->CaricaMDIMain(cartella.path(), [&] { ++domande; }));
    EXPECT_EQ(domande, 1);
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].idTesto, 9461);
    EXPECT_NE(messaggi.messaggi[0].testo.find(comune::RagioneFile(cartella / "First.txt", ENOENT)),
              std::string::npos)
        << messaggi.messaggi[0].testo;
    fs::create_directory(cartella / "LogDebugger.txt");
    EXPECT_FALSE(shell::ApriFileLog(cartella.path(), 0));
    EXPECT_EQ(messaggi.messaggi.size(), 1u);
}

// The items' keys answer on the window the start-up shows, before any menu was opened: an item of a
// menu on the bar and one of a submenu.
TEST_F(AvvioFinestra, TheItemsKeysWorkBeforeAnyMenuIsOpened) {
    const auto main = Apri(true);
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    comune::Comune().TipoTastiera = 1;
    QTest::keyClick(main.get(), Qt::Key_F1, Qt::ControlModifier);  // Settings > Keyboard > Standard
    EXPECT_EQ(comune::Comune().TipoTastiera, 0);
    EXPECT_TRUE(main->Azione("mnuTipoTastiera_0")->isChecked());
    bool terminato = false;
    QObject::connect(main.get(), &MDIMain::programmaTerminato, [&] { terminato = true; });
    QTest::keyClick(main.get(), Qt::Key_E, Qt::ControlModifier);  // File > Exit
    EXPECT_TRUE(terminato);
}

// Each item takes the key its table entry names, as the key's name reads in the interface's words.
TEST_F(AvvioFinestra, EachItemTakesTheKeyItsEntryNames) {
    const auto main = Apri(true);
    int tasti = 0;
    for (const shell::VoceMenu& v : shell::VociMenu()) {
        if (!*v.scorciatoia) continue;
        ++tasti;
        const QAction* a = main->Azione(v.nome);
        ASSERT_NE(a, nullptr) << v.nome;
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(v.scorciatoia))) << v.nome;
        EXPECT_FALSE(a->shortcut().isEmpty()) << v.nome;
    }
    EXPECT_GT(tasti, 20);
}

// The page-link bar, made when first needed, takes the line under all the other bars.
TEST_F(AvvioFinestra, TheLinkBarMadeLaterTakesTheLineUnderTheOtherBars) {
    const auto main = Apri(true);
    main->resize(1000, 700);
    main->show();
    for (const char* n : {"Toolbar1", "Toolbar2", "Toolbar3", "Toolbar4"}) main->Barra(n)->show();
    QApplication::processEvents();
    ASSERT_NE(main->BarraLink(), nullptr);
    auto* link = main->findChild<QToolBar*>("BarraLink");
    ASSERT_NE(link, nullptr);
    link->show();
    QApplication::processEvents();
    EXPECT_EQ(main->toolBarArea(link), Qt::TopToolBarArea);
    EXPECT_TRUE(main->toolBarBreak(link));
    for (const char* n : {"Toolbar1", "Toolbar2", "Toolbar3", "Toolbar4"})
        EXPECT_GT(link->geometry().top(), main->Barra(n)->geometry().bottom()) << n;
}

TEST_F(AvvioFinestra, TheBarsDrawnAStripAtATimeShowThePixelsOfTheStyleDrawingThemWhole) {
    const auto main = Apri(true);
    main->resize(1000, 700);
    main->show();
    QApplication::processEvents();
    QToolBar* barra = main->Barra("Toolbar2");
    ASSERT_NE(barra, nullptr);
    ASSERT_GT(barra->width(), 300);
    const QImage aStrisce = barra->grab().toImage();
    barra->setStyle(QApplication::style());
    const QImage intera = barra->grab().toImage();
    EXPECT_TRUE(aStrisce == intera) << "the bar's pixels differ from the style's own drawing";
}

// The program ends at once, its windows left standing, only once the exit command has run and
// nothing of an area is left: a window of an area, shown or hidden, a window of the program's own, a
// menu of another window or an editor in the area each take the long way.
TEST_F(AvvioFinestra, TheProgramEndsAtOnceOnlyWithNothingButTheMainWindowsOwnLeft) {
    using Tenute = std::vector<std::unique_ptr<QWidget>>;
    struct Caso {
        const char* nome;
        std::function<void(MDIMain&, Tenute&)> lascia;
        bool subito;
    };
    const Caso casi[] = {
        {"the main window's own alone", [](MDIMain&, Tenute&) {}, true},
        {"a window of an area over the main window", [](MDIMain& m, Tenute&) { new QWidget(&m, Qt::Window); }, false},
        {"a window of the program's own", [](MDIMain&, Tenute& t) { t.push_back(std::make_unique<QWidget>()); }, false},
        {"a menu of another window", [](MDIMain&, Tenute& t) { t.push_back(std::make_unique<QMenu>()); }, false},
        {"an editor in the area", [](MDIMain& m, Tenute&) { m.Area()->addSubWindow(new QWidget); }, false},
    };
    for (const Caso& c : casi) {
        Prepara();
        const auto main = Apri(true);
        Tenute tenute;
        QWidget splash(nullptr, Qt::SplashScreen);
        main->show();
        c.lascia(*main, tenute);
        QApplication::processEvents();
        EXPECT_FALSE(app::ui::FineImmediata(*main, &splash)) << c.nome << ", before the exit";
        main->TerminaProgramma();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(app::ui::FineImmediata(*main, &splash), c.subito) << c.nome;
    }
}

// The first window made under the program's style shows the pixels it shows under the style that
// one stands on: bars, their extension arrows, menus' bar and status panels.
TEST_F(AvvioFinestra, TheWindowUnderTheProgramsStyleLooksAsUnderTheStyleItStandsOn) {
    const QString nome = QApplication::style()->name();
    const auto Vista = [this] {
        const auto main = Apri(true);
        main->resize(1000, 700);
        main->show();
        QApplication::processEvents();
        return main->grab().toImage();
    };
    const QImage senza = Vista();
    Prepara();
    shell::ui::InstallaStileProgramma();
    const QImage con = Vista();
    QApplication::setStyle(QStyleFactory::create(nome));
    ASSERT_FALSE(senza.isNull());
    EXPECT_TRUE(con == senza) << "the window's pixels differ under the program's style";
}

// The program's style hands every bar the extension arrow the style it stands on draws, in both
// directions and at every size the style ships, and makes each only once; any other picture is the style's.
TEST(StileProgramma, TheBarsArrowIsTheStylesOwnMadeOnceForEachDirection) {
    const QString nome = QApplication::style()->name();
    const std::unique_ptr<QStyle> base(QStyleFactory::create(nome));
    ASSERT_NE(base, nullptr) << nome.toStdString();
    shell::ui::StileProgramma stile(QStyleFactory::create(nome));
    const auto stessiPixel = [](const QIcon& a, const QIcon& b) {
        for (const int lato : {8, 16, 20, 32})
            if (a.pixmap(lato).toImage() != b.pixmap(lato).toImage()) return false;
        return !a.isNull();
    };
    qint64 fatte[2][2] = {};
    for (const auto icona : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        for (const auto verso : {Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(testing::Message() << "picture " << icona << ", direction " << verso);
            QStyleOption opzione;
            opzione.direction = verso;
            const QIcon prima = stile.standardIcon(icona, &opzione);
            EXPECT_TRUE(stessiPixel(prima, base->standardIcon(icona, &opzione)));
            EXPECT_EQ(stile.standardIcon(icona, &opzione).cacheKey(), prima.cacheKey()) << "made again";
            fatte[icona == QStyle::SP_ToolBarVerticalExtensionButton][verso == Qt::RightToLeft] = prima.cacheKey();
        }
    }
    EXPECT_NE(fatte[0][0], fatte[0][1]) << "one arrow for both directions";
    EXPECT_NE(fatte[0][0], fatte[1][0]) << "one arrow for both bars' ways";
    EXPECT_TRUE(stessiPixel(stile.standardIcon(QStyle::SP_TitleBarCloseButton),
                            base->standardIcon(QStyle::SP_TitleBarCloseButton)));
}

}  // namespace
