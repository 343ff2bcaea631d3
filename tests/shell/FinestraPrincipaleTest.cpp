#include <gtest/gtest.h>

#include <QAction>
#include <set>
#include <QRegularExpression>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QFileSystemModel>
#include <QMenu>
#include <QTextBrowser>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <future>

#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "common/FileEsterno.h"
#include "common/Testo.h"
#include "compile/build/Compilazione.h"
#include "project/ui/DocumentoQt.h"
#include "common/ui/RegistroEditori.h"
#include "shell/ui/SelezioneCombo.h"
#include "common/OffsetLingua.h"
#include "common/TabellaStringhe.h"
#include "common/StatoComune.h"
#include "common/CaratteriTerminale.h"
#include "project/Progetto.h"
#include "project/ui/FinestraProgetto.h"
#include "common/ImpostazioniProgramma.h"
#include "platform/EventPump.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "common/IdComando.h"
#include "shell/ComandoUtente.h"
#include "shell/MenuPrincipale.h"
#include "shell/StatoShell.h"
#include "shell/draw/SfondoMDI.h"
#include "shell/draw/SuggerimentoAvvio.h"
#include "app/ui/Composizione.h"
#include "catalogue/ui/frmNewPrj.h"
#include "catalogue/ui/frmNomeTerm.h"
#include "common/ui/Dialoghi.h"
#include "shell/ui/BarraLinkPagina.h"
#include "shell/ui/Dialoghi.h"
#include "shell/ui/FinestraEditor.h"
#include "shell/ui/MDIMain.h"
#include "text/EditorTesto.h"
#include "text/ui/FinestraTesto.h"
#include "graphic/ui/FileImmagini.h"
#include "text/ui/DialoghiTesto.h"
#include "text/ui/frmGoPage.h"
#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/frmAllarmiGraph.h"
#include "support/Mouse.h"
#include "shell/ui/SinkMessaggiQt.h"
#include "shell/ui/frmEditorAscii.h"
#include "common/ui/DialoghiFile.h"
#include "project/ui/EditorEsterni.h"
#include "common/ui/DentroSchermo.h"
#include "docs/ui/frmGuida.h"
#include "common/ui/TestoUi.h"
#include "support/AllaFine.h"
#include "support/Attesa.h"
#include "support/Didascalie.h"
#include "support/BancoPrincipale.h"
#include "device/Tempo.h"
#include "device/ui/frmDebug.h"
#include "ladder/ui/frmPrincipale.h"
#include "ladder/ui/DialoghiLadderQt.h"
#include "support/TempFolder.h"
#include "support/Modali.h"

#include <sys/inotify.h>
#include <unistd.h>

using namespace parvela;
using namespace parvela::comune;
using namespace parvela::shell;
using namespace parvela::shell::ui;
using parvela::catalogo::ui::frmNomeTerm;
using parvela::comune::ui::frmProgress;
using parvela::comune::ui::frmWait;
using parvela::comune::ui::TestoUi;
namespace fs = std::filesystem;

namespace {

using test::AllaProssimaModale;

using test::ScegliFile;
using test::TitoloMostrato;

void Premi(QWidget* box, QMessageBox::StandardButton b) {
    auto* m = qobject_cast<QMessageBox*>(box);
    ASSERT_NE(m, nullptr);
    m->button(b)->click();
}

class FinestraPrincipale : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStatoShell();
        catalogo::ResetTerminale();
        progetto::ResetProgetto();
        ResetComune();
        ImpostaOffsetLingua(0);
        platform::SetProgramFolder(cartella.path());
        platform::SetSettingsFile(cartella / "cfg/settings.ini");
        platform::InstallMessageSink(&sink);
        platform::InstallEventPump([] { QApplication::processEvents(); });
        fs::copy_file(fs::path(PARVELA_TEST_DATA) / "shell/Parvela.cfg", cartella / "Parvela.cfg");
        test::WriteFileBytes(cartella / "QO_719/QO_719.s20", "S0030000FC\r\n");
        test::WriteFileBytes(cartella / "Parvela.ini", TestoSettaggi(ImpostazioniProgramma{}));
        main = std::make_unique<MDIMain>();
        app::ui::Componi(*main);
        ASSERT_TRUE(main->CaricaMDIMain(cartella.path(), {}));
        main->show();
    }
    void TearDown() override {
        main.reset();
        platform::InstallEventPump({});
        platform::InstallMessageSink(nullptr);
        platform::SetSettingsFile({});
        platform::SetProgramFolder({});
    }

    QAction* A(const char* nome) { return main->Azione(nome); }

    // Runs the new-project command through its menu item, choosing the model in the dialog.
    void NuovoProgetto(const QString& modello, const QString& nome, bool conferma = true) {
        AllaProssimaModale([=](QWidget* w) {
            auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
            if (auto* m = qobject_cast<QMessageBox*>(w)) ADD_FAILURE() << m->text().toStdString();
            ASSERT_NE(cmb, nullptr);
            cmb->setCurrentIndex(cmb->findText(modello));
            w->findChild<QLineEdit*>("txtProgetto")->setText(nome);
            if (conferma) test::ConfermaOpzioniNuovoProgetto();
            w->findChild<QPushButton*>(conferma ? "cmdNuovoProgetto_0" : "cmdNuovoProgetto_1")->click();
        });
        A("mnuNuovo")->trigger();
    }

    test::TempFolder cartella;
    SinkMessaggiQt sink;
    std::unique_ptr<MDIMain> main;
};

using MainWindow = FinestraPrincipale;

TEST_F(MainWindow, EveryItemAndButtonExistsWithItsShortcut) {
    for (const shell::VoceMenu& v : VociMenu()) {
        QAction* a = main->findChild<QAction*>(v.nome);
        ASSERT_NE(a, nullptr) << v.nome;
        if (*v.scorciatoia) {
            EXPECT_EQ(a->shortcut(), QKeySequence(v.scorciatoia)) << v.nome;
        }
    }
    for (const shell::PulsanteBarra& p : PulsantiBarre()) {
        EXPECT_NE(main->PulsanteBarra(p.barra, p.indice), nullptr) << p.barra << p.indice;
        if (*p.chiave) {
            EXPECT_NE(main->findChild<QAction*>(QString(p.barra) + "_" + p.chiave), nullptr) << p.chiave;
        }
    }
    for (const char* n : {"cmbPagina", "cmbLingua", "txtPagina", "cmbAllarme", "txtAlrm", "cmbLinguaAlrm"})
        EXPECT_NE(main->findChild<QWidget*>(n), nullptr) << n;
}

// The commands and the windows reach the areas through typed entries the composition fills. What is
// still reached by name is named here: the routines of the editor windows, made on demand for the
// display kind, where one command reaches the text or the graphic editor by the same routine name.
TEST_F(MainWindow, CompositionFillsEveryDialogAndOperationTheCommandsUse) {
    EXPECT_EQ(main->Dialoghi().Mancanti(), std::vector<std::string_view>{});
    EXPECT_EQ(main->Operazioni().Mancanti(), std::vector<std::string_view>{});
    MDIMain solo;
    EXPECT_EQ(solo.Dialoghi().Mancanti().size(), 10u) << "a main window alone knows no area's dialog";
    EXPECT_EQ(solo.Operazioni().Mancanti(), comune::OperazioniAree{}.Mancanti()) << "nor any area's operation";
    std::vector<std::string> perNome;
    for (const DescrittoreEditore& d : main->Editori().Tutti())
        if (!d.routine.empty()) perNome.push_back(d.nome.toStdString());
    EXPECT_EQ(perNome, (std::vector<std::string>{"frmDisplayText", "frmAllarmiText", "frmDisplayGraph", "frmAllarmiGraph",
                                                 "frmPulsanti", "frmMacroPagina"}));
}

// A command whose operation was never filled in tells the user, and does nothing else.
TEST_F(MainWindow, ACommandThatCannotRunSaysSo) {
    platform::RecordingMessageSink messaggi;
    QStringList mancanti;
    QObject::connect(main.get(), &MDIMain::routineMancante,
                     [&](const QString& f, const QString& r) { mancanti << f + "." + r; });
    main->Operazioni().progetto.nuovo = nullptr;
    main->Operazioni().finestre.guida = nullptr;
    main->Azione("mnuNuovo")->trigger();
    main->Azione("mnuHelpOnline")->trigger();
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{comune::kMsgComandoMancante, comune::kMsgComandoMancante}));
    EXPECT_EQ(mancanti, QStringList({"Operazioni.nuovo", "Operazioni.guida"}));
}

TEST_F(MainWindow, StartShowsOnlyTheFileButtons) {
    EXPECT_TRUE(main->Barra("Toolbar1")->isHidden());
    EXPECT_TRUE(main->Barra("Toolbar3")->isHidden());
    EXPECT_TRUE(main->Barra("Toolbar4")->isHidden());
    EXPECT_FALSE(main->Barra("Toolbar2")->isHidden());
    EXPECT_FALSE(main->PulsanteBarra("Toolbar2", 5)->isVisible());
    EXPECT_TRUE(main->PulsanteBarra("Toolbar2", 3)->isVisible());
    EXPECT_FALSE(A("mnuSalva")->isEnabled());
    EXPECT_FALSE(A("mnuModifica")->isEnabled());
    EXPECT_FALSE(A("mnuImporta")->isEnabled());
    EXPECT_FALSE(A("mnuSistemaOperativoRemoto")->isVisible());
    EXPECT_TRUE(A("mnuCOM_0")->isChecked());
    EXPECT_EQ(TitoloMostrato(*main).toStdString(), std::string(TestoLingua(165)));
    EXPECT_EQ(main->Pannello(3)->text().toStdString(), std::string(TestoLingua(456)));
    // A claimed work file, empty.
    EXPECT_TRUE(fs::exists(cartella / "Temp0.lad"));
    EXPECT_EQ(fs::file_size(cartella / "Temp0.lad"), 0u);
}

// The toolbars hidden at start get their buttons when first shown: every button of the table, in its
// order, before the boxes, and a click on one posts its command.
TEST_F(MainWindow, ToolbarsShownLaterHoldTheirButtonsInOrder) {
    NuovoProgetto("QO_670", "x");
    main->Barra("Toolbar4")->show();  // the alarm bar, shown here only to look at it
    for (const char* nome : {"Toolbar1", "Toolbar2", "Toolbar3", "Toolbar4"}) {
        SCOPED_TRACE(nome);
        QToolBar* b = main->Barra(nome);
        ASSERT_FALSE(b->isHidden());
        QList<QAction*> attese;
        for (const shell::PulsanteBarra& p : PulsantiBarre())
            if (QString(p.barra) == nome) attese.append(main->PulsanteBarra(p.barra, p.indice));
        QList<QAction*> azioni = b->actions();
        const bool scatole = QString(nome) == "Toolbar1" || QString(nome) == "Toolbar4";
        ASSERT_EQ(azioni.size(), attese.size() + (scatole ? 1 : 0));
        if (scatole) {
            EXPECT_NE(b->widgetForAction(azioni.takeLast())->findChild<QComboBox*>(), nullptr);
        }
        EXPECT_EQ(azioni, attese);
        for (QAction* a : attese) {
            if (!a->isSeparator()) {
                EXPECT_NE(b->widgetForAction(a), nullptr) << a->objectName().toStdString();
            }
        }
    }
    main->Barra("Toolbar4")->hide();
    // The pictures are looked for when first drawn: this folder ships none, so the drawn stand-in shows.
    const QImage figura = main->PulsanteBarra("Toolbar3", 1)->icon().pixmap(20, 20).toImage();
    ASSERT_FALSE(figura.isNull());
    EXPECT_EQ(figura.pixelColor(10, 10).alpha(), 255);
    QWidget* display = main->Barra("Toolbar3")->widgetForAction(main->PulsanteBarra("Toolbar3", 1));
    ASSERT_TRUE(display->isVisible());
    EXPECT_FALSE(main->Editor("frmDisplayText")->isHidden());
    QTest::mouseClick(display, Qt::LeftButton);
    EXPECT_TRUE(main->Editor("frmDisplayText")->isHidden());
    EXPECT_FALSE(main->PulsanteBarra("Toolbar3", 1)->isChecked());
}

TEST_F(MainWindow, HiddenItemsIgnoreTheirShortcut) {
    bool scattato = false;
    QObject::connect(A("mnuSistemaOperativoRemoto"), &QAction::triggered, [&] { scattato = true; });
    QTest::keyClick(main.get(), Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(scattato);
}

// The Info item opens the about box, modal over the main window: title, version, date and the
// credits panel scrolling; Esc closes it like its OK.
TEST_F(MainWindow, InfoOpensTheAboutBox) {
    for (const bool conEsc : {false, true}) {
        SCOPED_TRACE(conEsc);
        bool visto = false;
        AllaProssimaModale([&](QWidget* w) {
            visto = true;
            EXPECT_EQ(w->objectName(), "frmAbout");
            EXPECT_EQ(w->windowTitle(), "Parvela by Vestrel");
            EXPECT_TRUE(w->isModal());
            EXPECT_EQ(w->findChild<QLabel*>("lblVersion")->text(), "1 . 0 . 0");
            EXPECT_EQ(w->findChild<QLabel*>("lblDate")->text(), "11 / 01 / 2019");
            EXPECT_EQ(w->grab().toImage().pixelColor(2, 2), QColor(0xC0, 0xC0, 0xC0));  // the box's grey
            // The credits rise: two pictures of the window a few frames apart differ.
            const QImage prima = w->grab().toImage();
            QTest::qWait(120);
            EXPECT_NE(w->grab().toImage(), prima);
            if (conEsc) QTest::keyClick(w, Qt::Key_Escape);
            else w->findChild<QPushButton*>("cmdOK")->click();
        });
        A("mnuInfo")->trigger();
        EXPECT_TRUE(visto);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// A credit line's colour by its height in the panel: white low down, then red and green at 255/235 of
// the height and blue at 255/25, rounded and held at 255, black from 15 up.
TEST(AboutBox, CreditLinesDarkenAsTheyRise) {
    struct Caso { int y; QColor colore; };
    for (const Caso& c : {Caso{300, Qt::white}, Caso{245, Qt::white}, Caso{244, QColor(255, 255, 255)},
                          Caso{100, QColor(109, 109, 255)}, Caso{20, QColor(22, 22, 204)},
                          Caso{16, QColor(17, 17, 163)}, Caso{15, Qt::black}, Caso{-30, Qt::black}})
        EXPECT_EQ(comune::ui::ColoreCredito(c.y), c.colore) << c.y;
}

TEST(AboutBox, CreditLinesAreInTheInterfaceLanguage) {
    const parvela::test::AllaFine italiano([] { comune::ImpostaOffsetLingua(0); });
    comune::ImpostaOffsetLingua(20000);
    EXPECT_EQ(comune::ui::PannelloCrediti::Righe(),
              (QStringList{"Parvela", "", "Stacja inżynierska", "dla terminali operatorskich", "", "",
                           "Zbudowano z użyciem Qt"}));
}

// The block rises a pixel a frame from the bottom; the frame in which it starts again shows no change
// and does not move it, and the next one draws it from the bottom.
TEST(AboutBox, CreditBlockRestartsInAFrameThatChangesNothing) {
    comune::ui::PannelloCrediti pannello;
    pannello.findChild<QTimer*>("ReDrawTimer")->stop();
    const int basso = pannello.height() - 20;
    ASSERT_EQ(pannello.Scorrimento(), basso);
    pannello.Fotogramma();
    EXPECT_EQ(pannello.Scorrimento(), basso - 1);
    const QImage primo = pannello.grab().toImage();
    int fotogrammi = 1;
    while (pannello.Scorrimento() != basso && fotogrammi < 2000) {
        const QImage prima = pannello.grab().toImage();
        const int y0 = pannello.Scorrimento();
        pannello.Fotogramma();
        ++fotogrammi;
        if (pannello.Scorrimento() == basso) {
            EXPECT_LT(y0, -10 - (8 * 7 + 6 * 7) + 1);  // the last line above -10
            EXPECT_EQ(pannello.grab().toImage(), prima);
        } else {
            EXPECT_EQ(pannello.Scorrimento(), y0 - 1);
        }
    }
    ASSERT_EQ(pannello.Scorrimento(), basso);
    pannello.Fotogramma();
    EXPECT_EQ(pannello.Scorrimento(), basso - 1);
    EXPECT_EQ(pannello.grab().toImage(), primo);
}

TEST_F(MainWindow, UiLanguageRecaptionsMenusAndTooltips) {
    A("mnuLingua_1")->trigger();
    EXPECT_EQ(OffsetLingua(), 10000);
    EXPECT_TRUE(A("mnuLingua_1")->isChecked());
    EXPECT_FALSE(A("mnuLingua_0")->isChecked());
    EXPECT_EQ(A("mnuTaglia")->text(), "&Cut");
    EXPECT_EQ(A("mnuNuovo")->text(), "&New Project");
    EXPECT_EQ(main->PulsanteBarra("Toolbar1", 11)->toolTip(), "Compile + Send Appli.");
    EXPECT_EQ(main->PulsanteBarra("Toolbar1", 13)->toolTip(), "Tx PLC");
    EXPECT_EQ(main->Pannello(3)->text(), "Free Memory");
    EXPECT_EQ(platform::GetSetting("Inizializzazione", "PcLang"), "10000");
    A("mnuLingua_0")->trigger();
    EXPECT_EQ(A("mnuTaglia")->text(), "&Taglia");
}

// Qt's own dialogs (message-box buttons, the file and print dialogs) speak the interface language.
TEST_F(MainWindow, QtsOwnDialogsFollowTheUiLanguage) {
    auto si = [] {
        QMessageBox m;
        m.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return m.button(QMessageBox::Yes)->text();
    };
    const std::pair<const char*, const char*> casi[] = {
        {"mnuLingua_0", "&S\u00ec"}, {"mnuLingua_2", "&Tak"}, {"mnuLingua_1", "&Yes"}, {"mnuLingua_0", "&S\u00ec"}};
    for (const auto& [lingua, testo] : casi) {
        A(lingua)->trigger();
        EXPECT_EQ(si(), QString::fromUtf8(testo)) << lingua;
    }
    A("mnuLingua_2")->trigger();
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "File &name:"), "File &name:");
    A("mnuLingua_0")->trigger();
}

// Under each interface language every caption of the main window's menus, toolbars and status bar,
// and of the help window, is a text of the table in that language; only names that read the same in
// every language (ports, speeds, protocol and model names) are not.
TEST_F(MainWindow, EveryCaptionComesFromTheTableInTheUiLanguage) {
    NuovoProgetto("QO_670", "Linea 1");
    docs::ui::ApriGuida(main.get(), "index");
    for (const char* lingua : {"mnuLingua_0", "mnuLingua_1", "mnuLingua_2"}) {
        SCOPED_TRACE(lingua);
        A(lingua)->trigger();
        test::ControlloDidascalie c;
        QWidget* guida = docs::ui::ApriGuida(main.get(), "index");  // open since before the change
        for (QAction* a : main->findChildren<QAction*>())
            if (!a->isSeparator() && a->objectName().startsWith("mnu") && a->isVisible()) c.Guarda(a->objectName(), a->text());
        for (QToolBar* b : main->findChildren<QToolBar*>())
            for (QAction* a : b->actions())
                if (!a->isSeparator() && a->isVisible()) c.Guarda(b->objectName() + " tip", a->toolTip());
        c.Guarda("frmGuida", guida->windowTitle().remove("Parvela - "));
        for (int n = 1; n <= 11; ++n)
            if (QLabel* l = main->Pannello(n)) c.Guarda("panel " + QString::number(n), l->text());
        for (QAction* a : guida->findChildren<QAction*>())
            if (!a->objectName().isEmpty()) c.Guarda(a->objectName(), a->text());
        EXPECT_TRUE(c.Fuori().isEmpty()) << c.Fuori().join("\n").toStdString();
    }
    A("mnuLingua_0")->trigger();
}

// The PC port items name the device each opens, as the settings map it when the menu opens.
TEST_F(MainWindow, PortItemsNameTheirDevices) {
    EXPECT_EQ(A("mnuCOM_0")->text(), "COM &1  (/dev/ttyS0)");
    platform::SaveSetting("Porte", "COM2", "/dev/ttyUSB0");
    emit A("mnuCOM_PC")->menu()->aboutToShow();
    EXPECT_EQ(A("mnuCOM_1")->text(), "COM &2  (/dev/ttyUSB0)");
    EXPECT_EQ(A("mnuCOM_15")->text(), "COM 1&6  (/dev/ttyS15)");
}

// No two of the editors placed cover each other, and all are inside the area.
void ControllaNessunaCoperta(MDIMain& main, std::initializer_list<const char*> nomi) {
    const QRect area(QPoint(), main.Area()->viewport()->size());
    std::vector<std::pair<const char*, QRect>> posti;
    for (const char* n : nomi) {
        FinestraEditor* f = main.Editor(n);
        ASSERT_NE(f, nullptr) << n;
        EXPECT_TRUE(area.contains(f->geometry())) << n;
        for (const auto& [altro, g] : posti) EXPECT_FALSE(g.intersects(f->geometry())) << n << " covers " << altro;
        posti.push_back({n, f->geometry()});
    }
}

TEST_F(MainWindow, NewTextProjectBuildsTheTextEditorsInPlace) {
    main->resize(1600, 1000);
    QApplication::processEvents();
    NuovoProgetto("QO_670", "Linea 1");
    ASSERT_NE(main->Editor("frmDisplayText"), nullptr);
    for (const char* n : {"frmDisplayText", "frmAllarmiText", "frmPulsanti", "frmVariabiliPagina"})
        EXPECT_FALSE(main->Editor(n)->isHidden()) << n;
    EXPECT_EQ(main->Editor("frmDisplayGraph"), nullptr);
    EXPECT_EQ(main->Area()->activeSubWindow(), main->Editor("frmDisplayText"));
    // Default places of the model's group, twips over 15; the page editor is wider than the keypad's
    // place allows for, so the keypad and the page variables under it stand right of it.
    const QRect pagina = main->Editor("frmDisplayText")->geometry();
    EXPECT_EQ(pagina.topLeft(), QPoint(100 / 15, 500 / 15));
    EXPECT_EQ(main->Editor("frmAllarmiText")->pos(), QPoint(100 / 15, 3800 / 15));
    ASSERT_GT(pagina.right(), 5250 / 15);
    EXPECT_EQ(main->Editor("frmPulsanti")->pos(), QPoint(pagina.right() + 1 + 4, 500 / 15));
    EXPECT_EQ(main->Editor("frmVariabiliPagina")->pos(), QPoint(pagina.right() + 1 + 4, (3800 + 800) / 15));
    ControllaNessunaCoperta(*main, {"frmDisplayText", "frmAllarmiText", "frmPulsanti", "frmVariabiliPagina"});
    EXPECT_FALSE(main->Barra("Toolbar1")->isHidden());
    EXPECT_FALSE(main->Barra("Toolbar3")->isHidden());
    EXPECT_TRUE(A("mnuSalva")->isEnabled());
    EXPECT_TRUE(main->PulsanteBarra("Toolbar2", 5)->isVisible());
    EXPECT_TRUE(A("mnuDisplay")->isChecked());
    EXPECT_TRUE(main->PulsanteBarra("Toolbar3", 1)->isChecked());
    EXPECT_EQ(main->Pannello(8)->text(), "Model=QO_670");
    const std::string lingua = progetto::Progetto().Lingue[1].Nome;
    EXPECT_EQ(main->Editor("frmAllarmiText")->windowTitle().toStdString(), std::string(TestoLingua(171)) + ": " + lingua);
    EXPECT_EQ(main->Editor("frmDisplayText")->windowTitle().toStdString(), "Display: " + lingua);
    // The UI language re-captions the shown editors.
    A("mnuLingua_1")->trigger();
    EXPECT_EQ(main->Editor("frmPulsanti")->windowTitle(), "Buttons");
    EXPECT_EQ(main->Editor("frmVariabiliPagina")->windowTitle(), "Page Variables");
    A("mnuLingua_0")->trigger();
    EXPECT_TRUE(main->Pannello(10)->isHidden());
    EXPECT_EQ(TitoloMostrato(*main).toStdString(), std::string(TestoLingua(165)) + "*");
    EXPECT_TRUE(main->DatiProgetto().senzaNome);
    EXPECT_TRUE(main->DatiProgetto().modificato);
    EXPECT_EQ(main->DatiProgetto().nomeProgetto, "Linea 1");
    EXPECT_EQ(main->DatiProgetto().programmazione, 1);  // a PLC model chooses ladder
    EXPECT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=QO_670");
}

// The Edit menu's clipboard reaches the editor in front, text or graphic.
TEST_F(MainWindow, EditMenuCopiesAndPastesZonesOfTheTextEditor) {
    NuovoProgetto("QO_670", "Linea 1");
    text::ui::FinestraTesto* corpo = nullptr;  // not a Q_OBJECT: found by its C++ type
    for (QWidget* w : main->Editor("frmDisplayText")->findChildren<QWidget*>())
        if (!corpo) corpo = dynamic_cast<text::ui::FinestraTesto*>(w);
    ASSERT_NE(corpo, nullptr);
    text::EditorTesto& e = corpo->Editor();
    for (const char* n : {"mnuCopia", "mnuTaglia", "mnuIncolla"}) EXPECT_TRUE(A(n)->isEnabled()) << n;
    e.Click(1);
    e.KeyPress('A');
    e.KeyPress('B');
    e.Trascina(1, 2);
    A("mnuCopia")->trigger();
    e.Click(e.Colonne() + 1);
    A("mnuIncolla")->trigger();
    EXPECT_EQ(e.Testo(e.Colonne() + 1) + e.Testo(e.Colonne() + 2), "AB");
    A("mnuTaglia")->trigger();
    EXPECT_EQ(e.Testo(e.Colonne() + 1), " ");
    EXPECT_EQ(e.Testo(1), "A");
}

// The keyboard menu's Cyrillic choice is what the text editors type with: a Latin key gives the
// terminal's Cyrillic letter while it is ticked, itself once Standard is ticked again.
TEST_F(MainWindow, KeyboardChoiceReachesTheTextEditors) {
    NuovoProgetto("QO_670", "x");
    main->Documento().Documento().Esegui([](progetto::ModelloProgetto& p) { p.Dati.setCaratteri = "1"; });
    ASSERT_TRUE(A("mnuTipoTastiera_1")->isEnabled());
    text::ui::FinestraTesto* corpo = nullptr;
    for (QWidget* w : main->Editor("frmDisplayText")->findChildren<QWidget*>())
        if (!corpo) corpo = dynamic_cast<text::ui::FinestraTesto*>(w);
    ASSERT_NE(corpo, nullptr);
    text::EditorTesto& e = corpo->Editor();
    e.Click(1);
    A("mnuTipoTastiera_1")->trigger();
    e.KeyPress('A');
    A("mnuTipoTastiera_0")->trigger();
    e.KeyPress('A');
    EXPECT_EQ(e.Testo(1), std::string(1, static_cast<char>(comune::ConvertiCarattereSpeciale('A'))));
    EXPECT_EQ(e.Testo(2), "A");
    // A dialog's choice is the same choice: the editors type with it, the status bar and menu show it.
    comune::ImpostaTipoTastiera(1);
    e.KeyPress('B');
    EXPECT_EQ(e.Testo(3), std::string(1, static_cast<char>(comune::ConvertiCarattereSpeciale('B'))));
    EXPECT_EQ(main->Pannello(7)->text(), comune::ui::TestoUi(186));
    EXPECT_TRUE(A("mnuTipoTastiera_1")->isChecked());
    comune::ImpostaTipoTastiera(0);
    EXPECT_EQ(main->Pannello(7)->text(), comune::ui::TestoUi(185));
    EXPECT_TRUE(A("mnuTipoTastiera_0")->isChecked());
}

TEST_F(MainWindow, EditMenuClipboardReachesTheGraphicEditor) {
    NuovoProgetto("QO_671", "");
    for (const char* n : {"mnuCopia", "mnuTaglia", "mnuIncolla"}) EXPECT_TRUE(A(n)->isEnabled()) << n;
    grafico::ui::FinestraGrafica* corpo = nullptr;  // not a Q_OBJECT: found by its C++ type
    for (QWidget* w : main->Editor("frmDisplayGraph")->findChildren<QWidget*>())
        if (!corpo) corpo = dynamic_cast<grafico::ui::FinestraGrafica*>(w);
    ASSERT_NE(corpo, nullptr);
    main->Area()->setActiveSubWindow(main->Editor("frmDisplayGraph"));
    auto oggetti = [] { return progetto::Ub(progetto::Progetto().Lingue[1].Pagine[1].FunzioniGrafiche); };
    // A filled rectangle drawn with the tool window's tool, left selected.
    main->Editor("frmToolWindow")->findChild<QAbstractButton*>("Toolbar1_9")->click();
    test::Trascina(corpo->Tela(), {20, 20}, {60, 40});
    ASSERT_EQ(oggetti(), 1);
    A("mnuCopia")->trigger();
    A("mnuIncolla")->trigger();
    EXPECT_EQ(oggetti(), 2);
    A("mnuTaglia")->trigger();
    EXPECT_EQ(oggetti(), 1);
    A("mnuIncolla")->trigger();
    EXPECT_EQ(oggetti(), 2);
}

// The Edit menu's whole-alarm items reach the graphic alarm editor as they reach the text one: an alarm
// copied is pasted over another alarm, objects and all.
TEST_F(MainWindow, EditMenuCopiesAndPastesWholeGraphicAlarms) {
    NuovoProgetto("QO_671", "");
    auto* allarmi = main->Editor("frmAllarmiGraph");
    grafico::ui::frmAllarmiGraph* corpo = nullptr;
    for (QWidget* w : allarmi->findChildren<QWidget*>())
        if (!corpo) corpo = dynamic_cast<grafico::ui::frmAllarmiGraph*>(w);
    ASSERT_NE(corpo, nullptr);
    main->Area()->setActiveSubWindow(allarmi);
    auto oggetti = [](int n) { return progetto::Ub(progetto::Progetto().Lingue[1].PagineAllarmi[size_t(n)].FunzioniGrafiche); };
    main->Editor("frmToolWindow")->findChild<QAbstractButton*>("Toolbar1_9")->click();
    const QPoint centro = corpo->Tela()->rect().center();
    test::Trascina(corpo->Tela(), centro - QPoint(10, 5), centro + QPoint(10, 5));
    ASSERT_EQ(oggetti(1), 1);
    main->Area()->setActiveSubWindow(allarmi);
    for (const char* n : {"mnuTagliaAllarme", "mnuCopiaAllarme", "mnuIncollaAllarme"}) EXPECT_TRUE(A(n)->isEnabled()) << n;
    A("mnuCopiaAllarme")->trigger();
    A("mnuAddPage")->trigger();  // an alarm, the alarm editor being the last activated
    ASSERT_EQ(progetto::Progetto().Flag.AllarmeCorrente, 2);
    ASSERT_EQ(oggetti(2), 0);
    A("mnuIncollaAllarme")->trigger();
    EXPECT_EQ(oggetti(2), 1);
}

// The grid chosen in the settings menu shows in the open graphic editor at once.
TEST_F(MainWindow, GridChoiceRedrawsTheGraphicEditor) {
    NuovoProgetto("QO_671", "");
    grafico::ui::FinestraGrafica* corpo = nullptr;
    for (QWidget* w : main->Editor("frmDisplayGraph")->findChildren<QWidget*>())
        if (!corpo) corpo = dynamic_cast<grafico::ui::FinestraGrafica*>(w);
    ASSERT_NE(corpo, nullptr);
    A("mnuTipoGriglia_0")->trigger();
    const QImage senza = corpo->Immagine().Immagine().copy();
    A("mnuTipoGriglia_2")->trigger();
    EXPECT_NE(corpo->Immagine().Immagine(), senza);
    A("mnuTipoGriglia_0")->trigger();
    EXPECT_EQ(corpo->Immagine().Immagine(), senza);
}

TEST_F(MainWindow, NewGraphicProjectShowsTheGrid) {
    main->resize(1600, 1000);
    QApplication::processEvents();
    NuovoProgetto("QO_671", "");
    ASSERT_NE(main->Editor("frmDisplayGraph"), nullptr);
    EXPECT_FALSE(main->Editor("frmDisplayGraph")->isHidden());
    EXPECT_FALSE(main->Editor("frmAllarmiGraph")->isHidden());
    ASSERT_NE(main->Editor("frmMacroPagina"), nullptr);
    EXPECT_TRUE(main->Editor("frmMacroPagina")->isHidden());
    EXPECT_EQ(main->Editor("frmDisplayText"), nullptr);
    EXPECT_EQ(main->Pannello(10)->text().toStdString(), std::string(TestoLingua(390)) + "6 x 8");
    EXPECT_FALSE(main->Pannello(10)->isHidden());
    // Group placement: the alarm editor 100 twips below the page editor.
    const QRect g = main->Editor("frmDisplayGraph")->geometry();
    EXPECT_EQ(g.topLeft(), QPoint(3800 / 15, 1000 / 15));
    EXPECT_EQ(main->Editor("frmAllarmiGraph")->pos().y(), ((g.y() + g.height()) * 15 + 100) / 15);
    // Can_Open with a PLC: the keypad placed at its spot, under the property window that its place
    // would cover.
    const QRect proprieta = main->Editor("frmProprieta")->geometry();
    EXPECT_EQ(proprieta.topLeft(), QPoint(9000 / 15, 1500 / 15));
    EXPECT_EQ(main->Editor("frmPulsanti")->pos(), QPoint(9000 / 15, std::max(4000 / 15, proprieta.bottom() + 1 + 4)));
    ControllaNessunaCoperta(*main, {"frmDisplayGraph", "frmAllarmiGraph", "frmToolWindow", "frmProprieta", "frmPulsanti"});
}

// At zoom x4 the page editor stays inside the main area and its canvas scrolls in it to the far
// corner; back at x1 the window shrinks to the size it had.
TEST_F(MainWindow, ZoomedCanvasScrollsInsideTheAreaAndTheWindowShrinksBack) {
    NuovoProgetto("QO_671", "");
    FinestraEditor* f = main->Editor("frmDisplayGraph");
    auto* zoom = main->findChild<QComboBox*>("cmbZoom");
    ASSERT_TRUE(f && zoom);
    const QSize prima = f->size();
    auto scegli = [&](int i) {
        zoom->setCurrentIndex(i);
        emit zoom->activated(i);
        QApplication::processEvents();
    };
    scegli(2);  // x4
    auto* tela = f->findChild<QWidget*>("picDisplay");
    auto* scorre = f->findChild<QScrollArea*>("scrDisplay");
    ASSERT_TRUE(tela && scorre);
    EXPECT_TRUE(QRect(QPoint(), main->Area()->viewport()->size()).contains(f->geometry()));
    ASSERT_GT(tela->width(), scorre->viewport()->width());
    scorre->horizontalScrollBar()->setValue(scorre->horizontalScrollBar()->maximum());
    scorre->verticalScrollBar()->setValue(scorre->verticalScrollBar()->maximum());
    const QPoint angolo = tela->mapTo(scorre->viewport(), QPoint(tela->width() - 1, tela->height() - 1));
    EXPECT_TRUE(scorre->viewport()->rect().contains(angolo)) << angolo.x() << "," << angolo.y();
    scegli(0);  // x1
    EXPECT_EQ(f->size(), prima);
    EXPECT_EQ(tela->size(), scorre->viewport()->size());
}

TEST_F(MainWindow, CancelledNewProjectLeavesTheWindowAsItWas) {
    NuovoProgetto("QO_670", "x", false);
    EXPECT_EQ(main->Editor("frmDisplayText"), nullptr);
    EXPECT_FALSE(main->DatiProgetto().Aperto());
    EXPECT_TRUE(main->Barra("Toolbar1")->isHidden());
}

TEST_F(MainWindow, WindowItemsFlipTheToolbarButton) {
    NuovoProgetto("QO_670", "x");
    QAction* bottone = main->PulsanteBarra("Toolbar3", 1);
    A("mnuDisplay")->trigger();
    EXPECT_TRUE(main->Editor("frmDisplayText")->isHidden());
    EXPECT_FALSE(bottone->isChecked());
    EXPECT_FALSE(A("mnuDisplay")->isChecked());
    bottone->trigger();  // the button toggles itself, then posts
    EXPECT_FALSE(main->Editor("frmDisplayText")->isHidden());
    EXPECT_TRUE(bottone->isChecked());
    // Closing an editor only hides it and clears its mark.
    main->Editor("frmAllarmiText")->close();
    EXPECT_NE(main->Editor("frmAllarmiText"), nullptr);
    EXPECT_TRUE(main->Editor("frmAllarmiText")->isHidden());
    EXPECT_FALSE(A("mnuAllarmi")->isChecked());
}

TEST_F(MainWindow, NewGraphicProjectAlarmOneAndTheToolWindowsFollowTheActiveEditor) {
    NuovoProgetto("QO_671", "");
    // Monochrome: of alarm 1's colours only the frame is written.
    const progetto::Pagina& a = progetto::Progetto().Lingue[1].PagineAllarmi[1];
    EXPECT_EQ(a.Attributi, "2");
    EXPECT_EQ(a.ForeScritta + a.BackAlarm + a.ColoreSfondo, "");
    QWidget* variabile = main->Editor("frmToolWindow")->findChild<QWidget*>("Toolbar1_15");
    ASSERT_NE(variabile, nullptr);
    main->Area()->setActiveSubWindow(main->Editor("frmAllarmiGraph"));
    EXPECT_EQ(Shell().EditorAllarmiAttivo, 1);
    EXPECT_TRUE(variabile->isHidden());
    main->Area()->setActiveSubWindow(main->Editor("frmDisplayGraph"));
    EXPECT_EQ(Shell().EditorAllarmiAttivo, 0);
    EXPECT_FALSE(variabile->isHidden());
}

TEST_F(MainWindow, AlarmEditorSwapsTheSecondToolbarRow) {
    NuovoProgetto("QO_670", "x");
    main->Area()->setActiveSubWindow(main->Editor("frmAllarmiText"));
    EXPECT_EQ(Shell().EditorAllarmiAttivo, 1);
    EXPECT_TRUE(main->Barra("Toolbar1")->isHidden());
    EXPECT_FALSE(main->Barra("Toolbar4")->isHidden());
    EXPECT_EQ(A("mnuOptPagina")->text().toStdString(), "&" + std::string(TestoLingua(985)));
    EXPECT_TRUE(A("mnuCopiaAllarme")->isVisible());
}

TEST_F(MainWindow, ExitWithAModifiedProjectAsksFirst) {
    NuovoProgetto("QO_670", "x");
    // Cancel: the program stays and every editor shown with it.
    QStringList mostrati;
    for (FinestraEditor* f : main->Area()->findChildren<FinestraEditor*>())
        if (!f->isHidden()) mostrati << f->objectName();
    ASSERT_GE(mostrati.size(), 3);
    AllaProssimaModale([](QWidget* w) { Premi(w, QMessageBox::Cancel); });
    main->close();
    EXPECT_FALSE(main->Terminato());
    for (const QString& nome : mostrati) EXPECT_FALSE(main->Editor(nome)->isHidden()) << nome.toStdString();
    EXPECT_FALSE(Shell().OperazioneAnnullata);  // only for the close request that was cancelled
    EXPECT_TRUE(fs::exists(cartella / "Temp0.lad"));
    // Cancel from the menu: the next closing of an editor still hides it.
    AllaProssimaModale([](QWidget* w) { Premi(w, QMessageBox::Cancel); });
    A("mnuEsci")->trigger();
    EXPECT_FALSE(main->Terminato());
    EXPECT_FALSE(Shell().OperazioneAnnullata);
    main->Editor("frmPulsanti")->close();
    EXPECT_TRUE(main->Editor("frmPulsanti")->isHidden());
    // No: the program ends and the work file goes.
    AllaProssimaModale([](QWidget* w) { Premi(w, QMessageBox::No); });
    A("mnuEsci")->trigger();
    EXPECT_TRUE(main->Terminato());
    EXPECT_FALSE(fs::exists(cartella / "Temp0.lad"));
}

// Logging off with a modified project asks as the exit does: Cancel keeps the session from ending, and
// nothing of the program changes either way. Without leave to ask, nothing is asked or decided.
TEST_F(MainWindow, SessionEndWithAModifiedProjectAsksFirst) {
    NuovoProgetto("QO_670", "x");
    ASSERT_TRUE(main->Documento().Documento().Modificato());
    QStringList mostrati;
    for (FinestraEditor* f : main->Area()->findChildren<FinestraEditor*>())
        if (!f->isHidden()) mostrati << f->objectName();
    EXPECT_TRUE(main->FineSessione(false));
    AllaProssimaModale([](QWidget* w) { Premi(w, QMessageBox::Cancel); });
    EXPECT_FALSE(main->FineSessione(true));
    AllaProssimaModale([](QWidget* w) { Premi(w, QMessageBox::No); });
    EXPECT_TRUE(main->FineSessione(true));
    EXPECT_FALSE(main->Terminato());
    EXPECT_TRUE(main->Documento().Documento().Modificato());
    for (const QString& nome : mostrati) EXPECT_FALSE(main->Editor(nome)->isHidden()) << nome.toStdString();
    // The session went on: the exit asks again.
    bool chiesto = false;
    AllaProssimaModale([&](QWidget* w) {
        chiesto = true;
        Premi(w, QMessageBox::Cancel);
    });
    main->close();
    EXPECT_TRUE(chiesto);
    EXPECT_FALSE(main->Terminato());
}

// The next start opens the main window at the size it was closed at, maximised when it was, at the
// top left and never larger than the screen.
// Under Polish the new-project dialog and the project options speak Polish where they spoke English:
// the ladder choice and the write-enable range; English keeps the texts the terminal's manuals use.
TEST_F(MainWindow, NewProjectCaptionsFollowThePolishInterface) {
    for (const int offset : {10000, 20000}) {
        SCOPED_TRACE(offset);
        ImpostaOffsetLingua(offset);
        QString ladder, inizio, fine;
        AllaProssimaModale([&](QWidget* w) {
            auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
            ASSERT_NE(cmb, nullptr);
            cmb->setCurrentIndex(cmb->findText("QO_670"));
            w->findChild<QLineEdit*>("txtProgetto")->setText("polacco");
            ladder = w->findChild<QRadioButton*>("optProgrammazione_1")->text();
            AllaProssimaModale([&](QWidget* o) {
                ASSERT_EQ(o->objectName().toStdString(), "frmOpzioniPrg");
                inizio = o->findChild<QLabel*>("lblIniDataEnable_0")->text();
                fine = o->findChild<QLabel*>("lblFinDataEnable_0")->text();
                o->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
            });
            w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
        });
        A("mnuNuovo")->trigger();
        main->Documento().Documento().Salvato();  // the next new project asks nothing first
        // The first language's name in the page editor's title and the language box, whole: the Polish one
        // cannot be single-byte project text, and the base name stands in.
        const QString lingua = offset == 10000 ? "Italian" : "Italiano";
        ASSERT_NE(main->Editor("frmDisplayText"), nullptr);
        const QString titolo = main->Editor("frmDisplayText")->windowTitle();
        EXPECT_TRUE(titolo.endsWith(": " + lingua)) << titolo.toStdString();
        EXPECT_EQ(main->findChild<QComboBox*>("cmbLingua")->currentText(), lingua);
        if (offset == 10000) {
            EXPECT_EQ(ladder, "Ladder");
            EXPECT_EQ(inizio, "INI. DATA WR Enable : DATA.");
            EXPECT_EQ(fine, "FIN. DATA WR Enable : DATA.");
        } else {
            EXPECT_EQ(ladder, "Drabinka");
            EXPECT_EQ(inizio, "Pocz. zapisu DATA : DATA.");
            EXPECT_EQ(fine, "Kon. zapisu DATA : DATA.");
        }
    }
}

// A project name with characters the project file has no byte for is not taken with "?" in their
// place: the user is told which, and the dialog stays with the name as typed. Characters it keeps,
// beyond ASCII too, reach the file as typed.
TEST_F(MainWindow, ANewProjectNameTheFileCannotKeepIsToldAndLeftToMend) {
    ImpostaOffsetLingua(10000);
    QString detto, rimasto;
    bool aperto = false;
    AllaProssimaModale([&](QWidget* w) {
        auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
        ASSERT_NE(cmb, nullptr);
        cmb->setCurrentIndex(cmb->findText("QO_670"));
        auto* nome = w->findChild<QLineEdit*>("txtProgetto");
        nome->setText(QString::fromUtf8("Linea \u20ac Проект П"));
        AllaProssimaModale([&](QWidget* m) {
            auto* box = qobject_cast<QMessageBox*>(m);
            ASSERT_NE(box, nullptr);
            detto = box->text();
            Premi(m, QMessageBox::Ok);
        });
        w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
        aperto = w->isVisible();
        rimasto = nome->text();
        nome->setText(QString::fromUtf8("Linea \u20ac \u00e8"));
        test::ConfermaOpzioniNuovoProgetto();
        w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
    });
    A("mnuNuovo")->trigger();
    EXPECT_TRUE(aperto);
    EXPECT_EQ(rimasto, QString::fromUtf8("Linea \u20ac Проект П"));
    EXPECT_EQ(detto, QString::fromUtf8("The project name holds characters the project file cannot keep: Проект"));
    EXPECT_EQ(progetto::Progetto().Dati.NomeProgetto, "Linea \x80 \xe8");
}

// A model with a PLC always offers the ladder first, whatever was chosen for the model before; one
// without hides the choice and keeps it. Discard leaves the open project's terminal as it was.
TEST_F(MainWindow, TheNewProjectDialogOffersLadderFirstForEveryPlcModel) {
    NuovoProgetto("QO_670", "x");
    main->Documento().Documento().Salvato();
    struct Passo {
        const char* modello;
        bool scelta, ladder;
    };
    std::vector<Passo> visti;
    AllaProssimaModale([&](QWidget* w) {
        auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
        QRadioButton* lista = w->findChild<QRadioButton*>("optProgrammazione_0");
        QRadioButton* ladder = w->findChild<QRadioButton*>("optProgrammazione_1");
        for (const char* m : {"QO_670", "QO_671", "WYL_31"}) {
            cmb->setCurrentIndex(cmb->findText(m));
            visti.push_back({m, ladder->isVisible() && lista->isVisible(), ladder->isChecked()});
            lista->setChecked(true);
        }
        w->findChild<QPushButton*>("cmdNuovoProgetto_1")->click();
    });
    A("mnuNuovo")->trigger();
    ASSERT_EQ(visti.size(), 3u);
    EXPECT_TRUE(visti[0].scelta && visti[0].ladder);
    EXPECT_TRUE(visti[1].scelta && visti[1].ladder);
    EXPECT_FALSE(visti[2].scelta);
    EXPECT_FALSE(visti[2].ladder);
    EXPECT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=QO_670");
    EXPECT_EQ(catalogo::TrovaChiaveModello(catalogo::Terminale(), "Plc"), "H8S");
    // The model's picture by its name in any letter case; one the pictures do not name gets 25.
    for (const auto& [modello, figura] : std::vector<std::pair<const char*, int>>{
             {"qo_670", 21}, {"Nua_681d", 4}, {"QO_719", 25}, {"QO_999", 25}, {"", 25}})
        EXPECT_EQ(catalogo::ui::NumeroImmagineModello(modello), figura) << modello;
}

TEST_F(MainWindow, ReopensAtTheSizeItWasClosedAt) {
    const QRect schermo = main->screen()->availableGeometry();
    // Exit, then a new run of the program; `prima` runs between the two, as a settings file edited
    // by hand would.
    auto riapri = [&](const std::function<void()>& prima = {}) {
        A("mnuEsci")->trigger();
        ASSERT_TRUE(main->Terminato());
        main.reset();
        shell::ResetStatoShell();
        if (prima) prima();
        ASSERT_NO_FATAL_FAILURE(test::ApriFinestraPrincipale(main, cartella.path()));
    };
    const QSize chiusa(schermo.width() / 2 + 37, schermo.height() / 2 + 21);
    main->resize(chiusa);
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(riapri());
    EXPECT_EQ(main->size(), chiusa);
    EXPECT_EQ(main->pos(), QPoint(0, 0));
    EXPECT_FALSE(main->isMaximized());

    main->showMaximized();
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(riapri());
    EXPECT_TRUE(main->isMaximized());

    // A size kept from a larger screen is held to this one.
    ASSERT_NO_FATAL_FAILURE(riapri([&] {
        platform::SaveSetting("Inizializzazione", "MDIMain.Width", std::to_string(schermo.width() * 2 * 15));
        platform::SaveSetting("Inizializzazione", "MDIMain.WindowState", "0");
    }));
    EXPECT_LE(main->width(), schermo.width());
}

TEST_F(MainWindow, ToolbarSendButtonAlwaysBuildsFirst) {
    // Nothing answers on the line: how long each send waits for the terminal decides nothing here.
    device::Tempo::ImpostaScala(0.01);
    const test::AllaFine scala([] { device::Tempo::ImpostaScala(1.0); });
    Shell().CompilaPrimaDiInviare = false;
    QAction* tx = main->PulsanteBarra("Toolbar1", 11);
    tx->setEnabled(true);
    tx->trigger();
    EXPECT_TRUE(Shell().CompilaPrimaDiInviare);
    QAction* invia = A("mnuInvia");
    invia->setEnabled(true);
    invia->setVisible(true);
    // No build has made the pages' image: the send says so before it opens the line.
    AllaProssimaModale([](QWidget* w) {
        EXPECT_NE(w->findChild<QLabel*>("qt_msgbox_label")->text().indexOf("pages.s20"), -1);
        Premi(w, QMessageBox::Ok);
    });
    invia->trigger();
    EXPECT_FALSE(Shell().CompilaPrimaDiInviare);
}

TEST_F(MainWindow, SaveOpenAndRecentProjects) {
    NuovoProgetto("QO_670", "Linea 1");
    // A text project has its first alarm from the start, as the file will give it back.
    EXPECT_EQ(progetto::Ub(progetto::Progetto().Lingue[1].AllarmiTesto), 1);
    main->PulsanteBarra("Toolbar1", 2)->trigger();  // append a page
    EXPECT_EQ(main->findChild<QComboBox*>("cmbPagina")->count(), 2);
    const fs::path file = cartella / "Progetti/linea.vrl";
    fs::create_directories(file.parent_path());
    // A ladder project asks only for the project file.
    AllaProssimaModale([&](QWidget* w) { ScegliFile(w, file); });
    A("mnuSalva")->trigger();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(main->Documento().Documento().Modificato());
    EXPECT_EQ(TitoloMostrato(*main).toStdString(), std::string(TestoLingua(165)) + file.string());
    EXPECT_EQ(platform::GetSetting("FileRecentiParvela", "File0"), file.string());
    EXPECT_TRUE(A("mnuRecenti_0")->isVisible());
    EXPECT_EQ(A("mnuRecenti_0")->text(), "linea.vrl");
    EXPECT_FALSE(A("mnuRecenti_1")->isVisible());

    // Another project, then the saved one again from the recent list.
    NuovoProgetto("QO_671", "altro");
    EXPECT_NE(main->Editor("frmDisplayGraph"), nullptr);
    AllaProssimaModale([](QWidget* w) { Premi(w, QMessageBox::No); });  // do not save the new one
    A("mnuRecenti_0")->trigger();
    EXPECT_EQ(progetto::Progetto().Flag.PercorsoProgetto, file.string());
    EXPECT_EQ(progetto::Progetto().Dati.NomeProgetto, "Linea 1");
    EXPECT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=QO_670");
    EXPECT_NE(main->Editor("frmDisplayText"), nullptr);
    EXPECT_EQ(main->Editor("frmDisplayGraph"), nullptr);
    EXPECT_EQ(main->findChild<QComboBox*>("cmbPagina")->count(), 2);
    EXPECT_EQ(progetto::Ub(progetto::Progetto().Lingue[1].AllarmiTesto), 1);
    EXPECT_FALSE(main->Barra("Toolbar1")->isHidden());

    // Open through the dialog.
    AllaProssimaModale([&](QWidget* w) { ScegliFile(w, file); });
    A("mnuApri")->trigger();
    EXPECT_EQ(progetto::Progetto().Flag.PercorsoProgetto, file.string());

    // A recent entry whose file has gone says so, opens nothing and stays in the list.
    fs::remove(file);
    std::string detto;
    AllaProssimaModale([&](QWidget* w) {
        detto = qobject_cast<QMessageBox*>(w)->text().toStdString();
        Premi(w, QMessageBox::Ok);
    });
    A("mnuRecenti_0")->trigger();
    EXPECT_NE(detto.find(file.string()), std::string::npos);
    EXPECT_EQ(detto.find(std::string(TestoLingua(156))), 0u);
    EXPECT_TRUE(A("mnuRecenti_0")->isVisible());
}

// The empty window says how to begin: a card in the middle of the background, drawn on it and no
// widget of its own (nothing to click or to take the keys), in the interface language, with the recent
// projects; once a project is open the background is the plain tiles again.
TEST_F(MainWindow, TheEmptyBackgroundShowsHowToBeginUntilAProjectIsOpen) {
    main->resize(1100, 760);
    QApplication::processEvents();
    QWidget* v = main->Area()->viewport();
    const QImage tessere = [&] {
        QImage i(v->size(), QImage::Format_RGB32);
        QPainter p(&i);
        p.fillRect(i.rect(), TileMDI(LogoSfondo()));
        return i;
    }();
    constexpr QRgb kCarta = qRgb(0xF4, 0xF4, 0xF0);
    // Pixels of the card and dark ones of its text inside r, and pixels outside r that are not the tiles.
    struct Conta { int carta = 0, scuri = 0, fuori = 0; };
    const auto conta = [&](const QRect& r) {
        const QImage img = v->grab().toImage().convertToFormat(QImage::Format_RGB32);
        Conta c;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb px = img.pixel(x, y);
                if (!r.contains(x, y)) c.fuori += px != tessere.pixel(x, y);
                else if (px == kCarta) ++c.carta;
                else if (qGray(px) < 0x50) ++c.scuri;
            }
        return c;
    };
    const auto rettangolo = [&] { return RettangoloSuggerimento(v->rect(), v->font(), main->Suggerimento()); };

    ASSERT_FALSE(main->Suggerimento().Vuoto());
    EXPECT_EQ(main->Suggerimento().titolo, TestoUi(9621));
    EXPECT_EQ(main->Suggerimento().righe,
              QStringList({TestoUi(9622).arg("File > Nuovo Progetto (Ctrl+N)"), TestoUi(9623).arg("File > Apri Progetto (Ctrl+R)")}));
    EXPECT_TRUE(main->Suggerimento().recenti.isEmpty());
    QRect r = rettangolo();
    EXPECT_TRUE(v->rect().contains(r));
    EXPECT_NEAR(r.center().x(), v->rect().center().x(), 1);
    EXPECT_EQ(v->childAt(r.center()), nullptr);
    Conta c = conta(r);
    EXPECT_GT(c.carta, r.width() * r.height() / 2);
    EXPECT_GT(c.scuri, 200) << "the card's text";
    EXPECT_EQ(c.fuori, 0);

    // The recent projects the File menu lists, in English once the interface is.
    platform::SaveSetting("FileRecentiParvela", "File0", (cartella / "Progetti/linea & forno.vrl").string());
    main->Operazioni().progetto.mostraRecenti();
    A("mnuLingua_1")->trigger();
    EXPECT_EQ(main->Suggerimento().titolo.toStdString(), "No project is open");
    EXPECT_EQ(main->Suggerimento().righe.value(0).toStdString(), "To make a new project: File > New Project (Ctrl+N)");
    EXPECT_EQ(main->Suggerimento().intestazioneRecenti.toStdString(), "Recent projects, in the File menu:");
    EXPECT_EQ(main->Suggerimento().recenti, QStringList{"linea & forno.vrl"});
    r = rettangolo();
    c = conta(r);
    EXPECT_GT(c.carta, r.width() * r.height() / 2);
    EXPECT_EQ(c.fuori, 0) << "the card drawn before is gone where the new one is not";
    A("mnuLingua_0")->trigger();

    // A project open: no card, the tiles and the editors only.
    NuovoProgetto("QO_670", "Linea 1");
    QApplication::processEvents();
    EXPECT_TRUE(main->Suggerimento().Vuoto());
    EXPECT_EQ(conta(r).carta, 0);
    // The page-link bar under the toolbars is not left a blank strip: it says why it is empty.
    const BarraLinkPagina* barra = main->BarraLink();
    ASSERT_TRUE(barra && barra->lblNessunLink);
    EXPECT_TRUE(barra->lblNessunLink->isVisibleTo(main.get()));
    EXPECT_EQ(barra->lblNessunLink->text(), TestoUi(9626) + ' ' + TestoUi(9627).arg("Progetto > Auto Link (Ctrl+L)"));
    EXPECT_LE(barra->lblNessunLink->geometry().right(), barra->width());
}

// The translation file's dialog starts in ImpExp of the program folder, not in the project's, and an
// export does not move it: only the import records a folder.
// Unsaved changes show as "*" after the project's name, as long as the document holds them; saved, the
// title is its text alone.
TEST_F(MainWindow, TheTitleMarksUnsavedChangesAfterTheProjectsName) {
    NuovoProgetto("QO_670", "Linea 1");
    const std::string testa(TestoLingua(165));
    const auto mostrato = [&] { return TitoloMostrato(*main).toStdString(); };
    EXPECT_EQ(mostrato(), testa + "*");  // never saved
    // A folder's own "[*]" is shown as it stands, not taken for the mark.
    const fs::path file = cartella / "a[*]b/linea.vrl";
    fs::create_directories(file.parent_path());
    AllaProssimaModale([&](QWidget* w) { ScegliFile(w, file); });
    A("mnuSalva")->trigger();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(mostrato(), testa + file.string());
    main->PulsanteBarra("Toolbar1", 2)->trigger();  // append a page
    ASSERT_TRUE(main->Documento().Documento().Modificato());
    EXPECT_EQ(mostrato(), testa + file.string() + "*");
    A("mnuLingua_1")->trigger();  // a new title keeps the mark
    A("mnuLingua_0")->trigger();
    EXPECT_EQ(mostrato(), testa + file.string() + "*");
    A("mnuSalva")->trigger();  // a named project saves without asking
    ASSERT_FALSE(main->Documento().Documento().Modificato());
    EXPECT_EQ(mostrato(), testa + file.string());
}

// A second new project replaces the editors of the first: their windows, gone later, leave the
// mark of the unsaved project on the title, as New and Exit still ask to save it.
TEST_F(MainWindow, ANewProjectAfterAnotherKeepsItsUnsavedMark) {
    const std::string testa(TestoLingua(165));
    NuovoProgetto("QO_670", "primo");
    AllaProssimaModale([](QWidget* w) { Premi(w, QMessageBox::No); });
    NuovoProgetto("WYL_31", "secondo");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    ASSERT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=WYL_31");
    ASSERT_TRUE(main->Documento().Documento().Modificato());
    EXPECT_TRUE(main->isWindowModified());
    EXPECT_EQ(TitoloMostrato(*main).toStdString(), testa + "*");
}

TEST_F(MainWindow, TextExportStartsInImpExpAndLeavesItThere) {
    NuovoProgetto("QO_670", "Linea 1");
    const fs::path file = cartella / "Progetti/linea.vrl";
    fs::create_directories(file.parent_path());
    fs::create_directories(cartella / "Traduzioni");
    fs::create_directories(cartella / "ImpExp");
    AllaProssimaModale([&](QWidget* w) { ScegliFile(w, file); });
    A("mnuSalva")->trigger();
    auto esporta = [&](const fs::path& attesa) {
        AllaProssimaModale([](QWidget* w) { w->findChild<QPushButton*>("cmdOk")->click(); });
        AllaProssimaModale([=, this](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_TRUE(fs::equivalent(d->directory().absolutePath().toStdString(), attesa))
                << d->directory().absolutePath().toStdString();
            ScegliFile(w, cartella / "Traduzioni/eng.txt");
        });
        AllaProssimaModale([](QWidget* w) { Premi(w, QMessageBox::No); });  // no need to write it
        A("mnuEsporta")->trigger();
    };
    esporta(cartella / "ImpExp");
    esporta(cartella / "ImpExp");
}

// The project and picture dialogs open in the folder last used while it is there, else in the
// project's folder (a new project: the program's Progetti folder), never in the program folder.
TEST_F(MainWindow, ProjectAndPictureDialogsStartInTheLastFolderElseTheProjects) {
    auto cartellaDi = [](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        return d ? fs::path(d->directory().absolutePath().toStdString()) : fs::path();
    };
    // The folder last used is gone (here it cannot even be made again).
    test::WriteFileBytes(cartella / "file", "");
    platform::SaveSetting("Generale", "PathProgetti", (cartella / "file/Progetti").string());
    NuovoProgetto("QO_670", "Linea 1");
    fs::path visto;
    const fs::path file = cartella / "Lavori/linea.vrl";
    fs::create_directories(file.parent_path());
    AllaProssimaModale([&](QWidget* w) {
        visto = cartellaDi(w);
        ScegliFile(w, file);
    });
    A("mnuSalva")->trigger();
    EXPECT_EQ(visto, cartella / "Progetti");
    ASSERT_EQ(progetto::Progetto().Flag.PercorsoProgetto, file.string());
    EXPECT_EQ(platform::GetSetting("Generale", "PathProgetti"), (cartella / "Lavori").string());

    // Save As: where the project is.
    AllaProssimaModale([&](QWidget* w) {
        visto = cartellaDi(w);
        qobject_cast<QDialog*>(w)->reject();
    });
    A("mnuSalvaConNome")->trigger();
    EXPECT_EQ(visto, cartella / "Lavori");

    // The picture dialog: no picture folder yet, the project's; then the one a picture came from.
    auto immagine = [&](const fs::path& scelta) {
        AllaProssimaModale([&](QWidget* w) {
            visto = cartellaDi(w);
            if (scelta.empty()) qobject_cast<QDialog*>(w)->reject();
            else ScegliFile(w, scelta);
        });
        return grafico::ui::ScegliFileBmp(main.get(), main->Documento().Documento());
    };
    fs::create_directories(cartella / "Immagini");
    test::WriteFileBytes(cartella / "Immagini/logo.bmp", "BM");
    EXPECT_EQ(immagine(cartella / "Immagini/logo.bmp"), (cartella / "Immagini/logo.bmp").string());
    EXPECT_EQ(visto, cartella / "Lavori");
    immagine({});
    EXPECT_EQ(visto, cartella / "Immagini");
    fs::remove_all(cartella / "Immagini");
    immagine({});
    EXPECT_EQ(visto, cartella / "Lavori");
}

TEST_F(MainWindow, OpeningAProjectLeavesTheRecentListToTheSaves) {
    const fs::path a = cartella / "Progetti/a.vrl", b = cartella / "Progetti/b.vrl";
    fs::create_directories(a.parent_path());
    for (const fs::path& f : {a, b}) {
        NuovoProgetto("QO_670", QString::fromStdString(f.stem().string()));
        AllaProssimaModale([&](QWidget* w) { ScegliFile(w, f); });
        A("mnuSalva")->trigger();
        ASSERT_TRUE(fs::exists(f));
    }
    auto recenti = [] {
        std::vector<std::string> v;
        for (int i = 0; i < 4; ++i) v.push_back(platform::GetSetting("FileRecentiParvela", "File" + std::to_string(i)));
        return v;
    };
    const std::vector<std::string> salvati{b.string(), a.string(), "", ""};
    ASSERT_EQ(recenti(), salvati);

    // File > Open, by its shortcut.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    AllaProssimaModale([&](QWidget* w) { ScegliFile(w, a); });
    QTest::keyClick(main.get(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(progetto::Progetto().Flag.PercorsoProgetto, a.string());
    EXPECT_EQ(recenti(), salvati);
    EXPECT_EQ(A("mnuRecenti_0")->text(), "b.vrl");
    EXPECT_EQ(A("mnuRecenti_1")->text(), "a.vrl");

    // The command line, quoted and relative to the folder the program was started in.
    const fs::path prima = fs::current_path();
    fs::current_path(cartella.path());
    const bool aperto = main->caricaProgetto("\"Progetti/b.vrl\"");
    fs::current_path(prima);
    ASSERT_TRUE(aperto);
    EXPECT_EQ(recenti(), salvati);

    // The recent list's second entry opens it, and saving it puts it first, by its full path.
    A("mnuRecenti_1")->trigger();
    EXPECT_EQ(progetto::Progetto().Flag.PercorsoProgetto, a.string());
    EXPECT_EQ(recenti(), salvati);
    A("mnuSalva")->trigger();
    EXPECT_EQ(recenti(), (std::vector<std::string>{a.string(), b.string(), "", ""}));
    EXPECT_EQ(A("mnuRecenti_0")->data().toString().toStdString(), a.string());
}

// However wide the window, the page and alarm captions stay beside the numbers they name.
TEST_F(MainWindow, PageAndAlarmCaptionsStayBesideTheirNumbers) {
    NuovoProgetto("QO_670", "x");
    for (const bool allarmi : {false, true}) {
        // The alarm bar shares the row with the page bar when it shows.
        main->Barra("Toolbar4")->setVisible(allarmi);
        main->resize(1280, 700);
        QApplication::processEvents();
        for (const auto& [etichetta, numero] : {std::pair{"lblPagAlr_0", "txtPagina"}, {"lblPagAlr_1", "txtAlrm"}}) {
            SCOPED_TRACE(std::string(etichetta) + (allarmi ? " with the alarm bar" : ""));
            auto* l = main->findChild<QLabel*>(etichetta);
            auto* n = main->findChild<QLineEdit*>(numero);
            ASSERT_TRUE(l && n);
            if (!n->isVisible()) continue;
            // The caption is drawn from its left edge: a caption wider than its text leaves a gap.
            EXPECT_LE(l->width(), l->sizeHint().width() + 4);
            EXPECT_GE(l->width(), l->sizeHint().width());
            EXPECT_LE(n->mapTo(main.get(), QPoint(0, 0)).x() - l->mapTo(main.get(), QPoint(l->width(), 0)).x(), 12);
        }
    }
}

TEST_F(MainWindow, OptionItemsAreSavedAtOnce) {
    A("mnuCOM_11")->trigger();
    EXPECT_EQ(Comune().Impostazioni.COM, 12);
    const std::string ini = test::ReadFileBytes(cartella / "Parvela.ini");
    EXPECT_EQ(ini, "COM=12\r\nLINGUA=1\r\nNLINGUE=0\r\nSFONDO=1\r\nVERSHOV58=1\r\nBAUDRATE_HOR620=2\r\n"
                   "BAUDRATE_ONLINE=2\r\nWAITCOMPILA=2500\r\nPROTO_TX=1\r\n");
    for (int i = 0; i < 16; ++i) EXPECT_EQ(A(("mnuCOM_" + std::to_string(i)).c_str())->isChecked(), i == 11) << i;
    // The toggles: twice leaves the item and the store as they were.
    const bool prima = A("mnuCavo")->isChecked();
    A("mnuCavo")->setEnabled(true);
    A("mnuCavo")->trigger();
    EXPECT_EQ(platform::GetSetting("Startup", "Cavo"), prima ? "0" : "1");
    A("mnuCavo")->setEnabled(true);  // offered only with a PLC terminal
    A("mnuCavo")->trigger();
    EXPECT_EQ(A("mnuCavo")->isChecked(), prima);
    EXPECT_EQ(platform::GetSetting("Startup", "Cavo"), prima ? "1" : "0");
    A("mnuTipoGriglia_2")->trigger();
    EXPECT_EQ(platform::GetSetting("Startup", "Griglia"), "2");
    EXPECT_TRUE(A("mnuTipoGriglia_2")->isChecked());
    EXPECT_FALSE(A("mnuTipoGriglia_0")->isChecked());
}

TEST_F(MainWindow, DarkBackgroundAndOnLineSpeedFollowTheProject) {
    NuovoProgetto("QO_670", "x");
    A("mnuChiaroScuro_1")->setEnabled(true);
    A("mnuChiaroScuro_1")->trigger();
    EXPECT_EQ(Comune().Impostazioni.SFONDO, 2);
    const QImage testo = main->Editor("frmDisplayText")->widget()->grab().toImage();
    EXPECT_EQ(testo.pixelColor(3, 3), QColor(0, 128, 0));
    const QImage allarmi = main->Editor("frmAllarmiText")->widget()->grab().toImage();
    EXPECT_EQ(allarmi.pixelColor(3, 3), QColor(192, 192, 0));
    EXPECT_EQ(Comune().Impostazioni.BAUDRATE_ONLINE, 2);  // 19200 for a terminal without CANopen
    AllaProssimaModale([](QWidget* w) { Premi(w, QMessageBox::No); });
    NuovoProgetto("QO_671", "y");  // CANopen: 115200, saved at once
    EXPECT_EQ(Comune().Impostazioni.BAUDRATE_ONLINE, 4);
    EXPECT_TRUE(A("mnuBaudOnline_3")->isChecked());
    EXPECT_NE(test::ReadFileBytes(cartella / "Parvela.ini").find("BAUDRATE_ONLINE=4\r\n"), std::string::npos);
}

TEST_F(MainWindow, PageNumberBoxGoesToThePage) {
    NuovoProgetto("QO_670", "x");
    for (int i = 0; i < 4; ++i) main->PulsanteBarra("Toolbar1", 2)->trigger();  // five pages
    auto* numero = main->findChild<QLineEdit*>("txtPagina");
    struct Caso { const char* digitato; int pagina; const char* mostrato; };
    // Digits beyond any count, at the limit of a number or past it, go to the last page too.
    for (const Caso& c : {Caso{"9", 5, "4"}, Caso{"0", 1, "0"}, Caso{"2", 3, "2"}, Caso{"9223372036854775807", 5, "4"},
                          Caso{"2", 3, "2"}, Caso{"99999999999999999999", 5, "4"}}) {
        text::StatoEditoriTesto().CellaCorrente = 7;
        numero->setText(c.digitato);
        QTest::keyClick(numero, Qt::Key_Return);
        EXPECT_EQ(progetto::Progetto().Flag.PaginaCorrente, c.pagina) << c.digitato;
        EXPECT_EQ(text::StatoEditoriTesto().CellaCorrente, 1) << c.digitato;  // the page's first cell
        EXPECT_EQ(numero->text(), c.mostrato) << c.digitato;
        EXPECT_EQ(main->findChild<QComboBox*>("cmbPagina")->currentIndex(), c.pagina - 1);
    }
    numero->clear();
    QTest::keyClicks(numero, "a-1.");
    EXPECT_EQ(numero->text(), "1");  // only digits are taken
    // The page box likewise starts the page at its first cell.
    text::StatoEditoriTesto().CellaCorrente = 7;
    SelezionaComeClick(main->findChild<QComboBox*>("cmbPagina"), 1);
    EXPECT_EQ(progetto::Progetto().Flag.PaginaCorrente, 2);
    EXPECT_EQ(text::StatoEditoriTesto().CellaCorrente, 1);
}

TEST_F(MainWindow, WaitAndProgressWindows) {
    Shell().AttesaAnnullata = false;
    frmWait attesa(nullptr, &Shell().AttesaAnnullata);
    attesa.show();
    attesa.Label1->setText("altro");
    attesa.cmdAnnulla->setVisible(true);
    QTest::keyClick(&attesa, Qt::Key_Return);
    EXPECT_TRUE(Shell().AttesaAnnullata);
    attesa.ChangeLangWait();
    EXPECT_EQ(attesa.Label1->text().toStdString(), std::string(TestoLingua(236)));
    ImpostaOffsetLingua(10000);
    frmProgress progresso(nullptr, &Shell().ProgressoAnnullato);
    progresso.show();
    EXPECT_EQ(progresso.windowTitle(), "Progress");
    // The title line in a small bold italic, the detail lines plain.
    const QFont titolo = progresso.lblInfo1[0]->font(), riga = progresso.lblInfo1[1]->font();
    EXPECT_TRUE(titolo.bold() && titolo.italic());
    EXPECT_LT(titolo.pointSize(), riga.pointSize());
    EXPECT_FALSE(riga.bold() || riga.italic());
    QTest::keyClick(&progresso, Qt::Key_Escape);  // nothing to cancel while the button is hidden
    EXPECT_FALSE(Shell().ProgressoAnnullato);
    progresso.cmdAnnulla->setVisible(true);
    QTest::keyClick(&progresso, Qt::Key_Escape);
    EXPECT_TRUE(Shell().ProgressoAnnullato);
}

TEST_F(MainWindow, ModelChooserWritesTheModelLineOnOkOnly) {
    catalogo::Terminale().ConfigurazioneTerminale.LineaModello = "Model=QO_670";
    {
        frmNomeTerm scelta;
        scelta.show();
        EXPECT_EQ(scelta.windowTitle().toStdString(), std::string(TestoLingua(768)));
        scelta.close();
        EXPECT_EQ(scelta.LineaModello(), "");
    }
    // Centred on the screen, also over a window in a corner.
    QWidget angolo;
    angolo.setGeometry(0, 0, 200, 150);
    angolo.show();
    frmNomeTerm scelta(&angolo);
    scelta.show();
    const QPoint centro = scelta.screen()->availableGeometry().center();
    EXPECT_LE((scelta.frameGeometry().center() - centro).manhattanLength(), 8);  // within the frame
    QTest::keyClick(&scelta, Qt::Key_Return);  // the first entry at once
    EXPECT_EQ(scelta.LineaModello(), "Model=NUE_630");
    // The open project's terminal is the document's: the chooser only answers.
    EXPECT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=QO_670");
}

TEST_F(MainWindow, WindowPlacesAreRememberedForTheModel) {
    // Room for the places the windows are moved to: in a smaller area they would come back inside it.
    main->resize(1280, 900);
    QApplication::processEvents();
    NuovoProgetto("QO_670", "x");
    main->Editor("frmDisplayText")->move(40, 60);
    main->Editor("frmAllarmiText")->move(420, 200);
    main->Editor("frmAllarmiText")->showMinimized();
    AllaProssimaModale([&](QWidget* w) { ScegliFile(w, cartella / "x.vrl"); });
    A("mnuSalva")->trigger();
    EXPECT_EQ(platform::GetSetting("Inizializzazione", "TermPosWindows"), "MODEL=QO_670");
    EXPECT_EQ(platform::GetSetting("Inizializzazione", "frmDisplayText.Left"), "600");
    EXPECT_EQ(platform::GetSetting("Inizializzazione", "frmAllarmiText.WindowState"), "1");
    // A minimised window is remembered at its own place, not its icon's.
    EXPECT_EQ(platform::GetSetting("Inizializzazione", "frmAllarmiText.Left"), "6300");
    EXPECT_EQ(platform::GetSetting("Inizializzazione", "frmAllarmiText.Top"), "3000");
    // The whole arrangement goes to the store in one write: the model line never stands over
    // places that a save cut short did not write, and a project save flushes the store once.
    {
        const int notifiche = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(notifiche, 0);
        // The temporary files' moves keep apart the replacements, which the queue would merge.
        ASSERT_GE(::inotify_add_watch(notifiche, (cartella / "cfg").c_str(), IN_MOVED_FROM | IN_MOVED_TO), 0);
        main->Editor("frmDisplayText")->move(80, 90);
        main->SalvaPosizioniFinestre();
        int scritture = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(notifiche, buffer, sizeof buffer)) > 0;)
            for (ssize_t i = 0; i < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + i);
                if ((e->mask & IN_MOVED_TO) && e->len > 0 && std::string(e->name) == "settings.ini") ++scritture;
                i += ssize_t(sizeof(inotify_event) + e->len);
            }
        ::close(notifiche);
        EXPECT_EQ(scritture, 1);
        EXPECT_EQ(platform::GetSetting("Inizializzazione", "frmDisplayText.Left"), "1200");
        EXPECT_EQ(platform::GetSetting("Inizializzazione", "frmDisplayText.Top"), "1350");
        main->Editor("frmDisplayText")->move(40, 60);
        main->SalvaPosizioniFinestre();
    }
    // The same model again: the remembered arrangement stands, and the minimised window goes back
    // to its place when restored.
    NuovoProgetto("QO_670", "y");
    EXPECT_EQ(main->Editor("frmDisplayText")->pos(), QPoint(40, 60));
    EXPECT_TRUE(main->Editor("frmAllarmiText")->isMinimized());
    main->Editor("frmAllarmiText")->showNormal();
    EXPECT_EQ(main->Editor("frmAllarmiText")->pos(), QPoint(420, 200));
    // Another model gets its default layout.
    AllaProssimaModale([](QWidget* w) { Premi(w, QMessageBox::No); });
    NuovoProgetto("WYL_31", "z");
    EXPECT_EQ(main->Editor("frmDisplayText")->pos(), QPoint(100 / 15, 500 / 15));
    // A place the program never writes, out of any range or no number at all, reads as 0.
    platform::SaveSettings("Inizializzazione", {{"TermPosWindows", "MODEL=WYL_31"}, {"frmDisplayText.Left", "1e30"},
                                                {"frmDisplayText.Top", "nan"}, {"frmDisplayText.WindowState", "9e99"}});
    AllaProssimaModale([](QWidget* w) { Premi(w, QMessageBox::No); });
    NuovoProgetto("WYL_31", "w");
    EXPECT_EQ(main->Editor("frmDisplayText")->pos(), QPoint(0, 0));
    EXPECT_FALSE(main->Editor("frmDisplayText")->isMinimized());
    // A place remembered on a larger main window, wholly or partly past this one's area, where the area
    // has no scroll bars to reach it: the window comes back wholly inside the area's edge.
    const QSize area = main->findChild<QMdiArea*>("MDIClient")->viewport()->size();
    platform::SaveSettings("Inizializzazione", {{"TermPosWindows", "MODEL=WYL_31"},
                                                {"frmDisplayText.Left", std::to_string((area.width() + 300) * 15)},
                                                {"frmDisplayText.Top", "900"},
                                                {"frmAllarmiText.WindowState", "0"}, {"frmAllarmiText.Left", "0"},
                                                {"frmAllarmiText.Top", std::to_string((area.height() - 60) * 15)}});
    AllaProssimaModale([](QWidget* w) { Premi(w, QMessageBox::No); });
    NuovoProgetto("WYL_31", "v");
    const QRect dentro(QPoint(0, 0), area);
    const QRect pagina = main->Editor("frmDisplayText")->geometry();
    EXPECT_TRUE(dentro.contains(pagina.topLeft()) && pagina.right() <= dentro.right()) << pagina.x() << " " << area.width();
    EXPECT_EQ(pagina.y(), 60);
    const QRect allarmiRientrati = main->Editor("frmAllarmiText")->geometry();
    EXPECT_EQ(allarmiRientrati.x(), 0);
    EXPECT_EQ(allarmiRientrati.bottom(), dentro.bottom()) << allarmiRientrati.y() << " " << area.height();
    // So does a window remembered minimised there: restored, it stands inside the area.
    platform::SaveSettings("Inizializzazione", {{"TermPosWindows", "MODEL=WYL_31"},
                                                {"frmAllarmiText.WindowState", "1"},
                                                {"frmAllarmiText.Left", std::to_string((area.width() + 300) * 15)},
                                                {"frmAllarmiText.Top", std::to_string((area.height() + 200) * 15)}});
    AllaProssimaModale([](QWidget* w) { Premi(w, QMessageBox::No); });
    NuovoProgetto("WYL_31", "u");
    FinestraEditor* allarmi = main->Editor("frmAllarmiText");
    ASSERT_TRUE(allarmi->isMinimized());
    allarmi->showNormal();
    EXPECT_TRUE(allarmi->geometry().intersects(dentro)) << allarmi->x() << "," << allarmi->y();
}

// A new project whose options are closed puts the open project back with its windows where the
// user left them, moved since the last save or not, minimised or not.
TEST_F(MainWindow, ACancelledNewProjectLeavesTheWindowsWhereTheyStood) {
    // Room for the places the windows are moved to: in a smaller area they would come back inside it.
    main->resize(1280, 900);
    QApplication::processEvents();
    NuovoProgetto("QO_670", "x");
    AllaProssimaModale([&](QWidget* w) { ScegliFile(w, cartella / "x.vrl"); });
    A("mnuSalva")->trigger();
    main->Editor("frmDisplayText")->move(70, 45);
    main->Editor("frmPulsanti")->move(300, 120);
    main->Editor("frmAllarmiText")->showMinimized();
    main->Editor("frmVariabiliPagina")->close();
    for (const char* modello : {"QO_670", "WYL_31"}) {
        SCOPED_TRACE(modello);
        AllaProssimaModale([modello](QWidget* w) {
            auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
            cmb->setCurrentIndex(cmb->findText(modello));
            AllaProssimaModale([](QWidget* o) { o->close(); });
            w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
        });
        A("mnuNuovo")->trigger();
        EXPECT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=QO_670");
        EXPECT_EQ(main->Editor("frmDisplayText")->pos(), QPoint(70, 45));
        EXPECT_EQ(main->Editor("frmPulsanti")->pos(), QPoint(300, 120));
        EXPECT_TRUE(main->Editor("frmAllarmiText")->isMinimized());
        EXPECT_TRUE(main->Editor("frmVariabiliPagina")->isHidden());
        EXPECT_FALSE(main->PulsanteBarra("Toolbar3", 4)->isChecked());
    }
}

TEST_F(MainWindow, ExitStaysWhenTheSaveFails) {
    NuovoProgetto("QO_670", "x");
    AllaProssimaModale([&](QWidget* w) {
        Premi(w, QMessageBox::Yes);
        AllaProssimaModale([&](QWidget* d) {
            ScegliFile(d, cartella / "manca/cartella/x.vrl");
            AllaProssimaModale([](QWidget* errore) { Premi(errore, QMessageBox::Ok); });
        });
    });
    A("mnuEsci")->trigger();
    EXPECT_FALSE(main->Terminato());
    EXPECT_TRUE(main->Documento().Documento().Modificato());
    EXPECT_TRUE(fs::exists(cartella / "Temp0.lad"));
}

// Yes to "save now?" at the close box, then the file dialog cancelled: the exit is called off and
// keeps everything, the editors on show included; the next exit asks again.
TEST_F(MainWindow, ACancelledSaveDialogAtExitKeepsEverything) {
    NuovoProgetto("QO_670", "x");
    QStringList mostrati;
    for (FinestraEditor* f : main->Area()->findChildren<FinestraEditor*>())
        if (!f->isHidden()) mostrati << f->objectName();
    ASSERT_GE(mostrati.size(), 3);
    AllaProssimaModale([&](QWidget* w) {
        Premi(w, QMessageBox::Yes);
        AllaProssimaModale([](QWidget* d) { qobject_cast<QDialog*>(d)->reject(); });
    });
    main->close();
    EXPECT_FALSE(main->Terminato());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->Documento().Documento().Modificato());
    EXPECT_TRUE(fs::exists(cartella / "Temp0.lad"));
    for (const QString& nome : mostrati) EXPECT_FALSE(main->Editor(nome)->isHidden()) << nome.toStdString();
    int domande = 0;
    AllaProssimaModale([&](QWidget* w) {
        ++domande;
        Premi(w, QMessageBox::Cancel);
    });
    A("mnuEsci")->trigger();
    EXPECT_EQ(domande, 1);
    EXPECT_FALSE(main->Terminato());
}

// Yes to "save now?" before an opening or a new project, and the save fails: the command stops there,
// so the edits the user asked to keep are still in the open project.
TEST_F(MainWindow, OpenAndNewStopWhenTheSaveAskedForFails) {
    NuovoProgetto("QO_670", "x");
    main->PulsanteBarra("Toolbar1", 2)->trigger();  // an edit: a second page
    for (const char* comando : {"mnuApri", "mnuNuovo"}) {
        SCOPED_TRACE(comando);
        std::string errore;
        AllaProssimaModale([&](QWidget* w) {
            Premi(w, QMessageBox::Yes);
            AllaProssimaModale([&](QWidget* d) {
                ScegliFile(d, cartella / "Parvela.cfg/x.vrl");  // a folder that is a file
                AllaProssimaModale([&](QWidget* e) {
                    if (auto* m = qobject_cast<QMessageBox*>(e)) errore = m->text().toStdString();
                    Premi(e, QMessageBox::Ok);
                });
            });
        });
        A(comando)->trigger();
        EXPECT_NE(errore.find("x.vrl"), std::string::npos) << errore;
        EXPECT_EQ(progetto::Progetto().Dati.NomeProgetto, "x");
        EXPECT_EQ(progetto::Ub(progetto::Progetto().Lingue[1].Pagine), 2);
        EXPECT_TRUE(main->Documento().Documento().Modificato());
        EXPECT_TRUE(progetto::Progetto().Flag.ProgettoSenzaNome);
    }
}

// Save As moves the project to its new file: a later edit and Save reach that one, the old file
// stays as it was. An opening over unsaved edits saves them as a Save does, the editors' places
// included, so the project opened in their place finds them where the user left them.
TEST_F(MainWindow, SaveAsThenSaveWritesTheNewFileAndOpenSavesLikeASave) {
    // Room for the places the windows are moved to: in a smaller area they would come back inside it.
    main->resize(1280, 900);
    QApplication::processEvents();
    const fs::path a = cartella / "a.vrl", b = cartella / "b.vrl";
    NuovoProgetto("QO_670", "x");
    AllaProssimaModale([&](QWidget* w) { ScegliFile(w, a); });
    A("mnuSalva")->trigger();
    const std::string primo = test::ReadFileBytes(a);
    ASSERT_FALSE(primo.empty());
    AllaProssimaModale([&](QWidget* w) { ScegliFile(w, b); });
    A("mnuSalvaConNome")->trigger();
    main->PulsanteBarra("Toolbar1", 2)->trigger();  // an edit: a second page
    A("mnuSalva")->trigger();  // named: no dialog
    EXPECT_EQ(test::ReadFileBytes(a), primo);
    EXPECT_NE(test::ReadFileBytes(b).find("[Pagina2]"), std::string::npos);
    EXPECT_EQ(TitoloMostrato(*main).toStdString(), std::string(TestoLingua(165)) + b.string());
    EXPECT_EQ(platform::GetSetting("FileRecentiParvela", "File0"), b.string());
    EXPECT_EQ(platform::GetSetting("FileRecentiParvela", "File1"), a.string());

    main->Editor("frmDisplayText")->move(40, 60);
    main->PulsanteBarra("Toolbar1", 2)->trigger();  // a third page, unsaved
    AllaProssimaModale([&](QWidget* w) {
        Premi(w, QMessageBox::Yes);
        AllaProssimaModale([&](QWidget* d) { ScegliFile(d, a); });
    });
    A("mnuApri")->trigger();
    ASSERT_EQ(progetto::Progetto().Flag.PercorsoProgetto, a.string());
    EXPECT_NE(test::ReadFileBytes(b).find("[Pagina3]"), std::string::npos);
    EXPECT_EQ(progetto::Ub(progetto::Progetto().Lingue[1].Pagine), 1);
    EXPECT_FALSE(main->Documento().Documento().Modificato());
    EXPECT_EQ(platform::GetSetting("Inizializzazione", "frmDisplayText.Left"), "600");
    EXPECT_EQ(main->Editor("frmDisplayText")->pos(), QPoint(40, 60));
}

TEST_F(MainWindow, ProjectInformationIsKeptOnOkOnly) {
    NuovoProgetto("QO_670", "x");
    AllaProssimaModale([](QWidget* w) {
        // A dialog of fixed size.
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
        w->findChild<QLineEdit*>("txtAzienda")->setText("Officine Rossi");
        w->findChild<QLineEdit*>("txtAttesaComp")->setText("120");
        w->findChild<QPushButton*>("cmdOK")->click();
    });
    A("mnuInfoProgetto")->trigger();
    EXPECT_EQ(progetto::Progetto().Dati.InfoAzienda, "Officine Rossi");
    EXPECT_EQ(Comune().Impostazioni.WAITCOMPILA, 500);
    AllaProssimaModale([](QWidget* w) {
        EXPECT_EQ(w->findChild<QLineEdit*>("txtAttesaComp")->text(), "500");
        w->findChild<QLineEdit*>("txtAzienda")->setText("other");
        w->findChild<QPushButton*>("cmdAnnulla")->click();
    });
    A("mnuInfoProgetto")->trigger();
    EXPECT_EQ(progetto::Progetto().Dati.InfoAzienda, "Officine Rossi");
}

TEST_F(MainWindow, ProjectInformationMarksTheProjectAndExitOffersToSave) {
    NuovoProgetto("QO_670", "x");
    AllaProssimaModale([&](QWidget* w) { ScegliFile(w, cartella / "x.vrl"); });
    A("mnuSalva")->trigger();
    ASSERT_FALSE(main->Documento().Documento().Modificato());
    AllaProssimaModale([](QWidget* w) {
        w->findChild<QLineEdit*>("txtAutore")->setText("M. Bianchi");
        w->findChild<QPushButton*>("cmdOK")->click();
    });
    EXPECT_FALSE(main->isWindowModified());
    const QString titolo = main->windowTitle();
    A("mnuInfoProgetto")->trigger();
    EXPECT_TRUE(main->Documento().Documento().Modificato());
    // The window is marked modified; the title's text stays the one it had.
    EXPECT_TRUE(main->isWindowModified());
    EXPECT_EQ(main->windowTitle(), titolo);
    bool chiesto = false;
    AllaProssimaModale([&](QWidget* w) {
        chiesto = qobject_cast<QMessageBox*>(w) != nullptr;
        Premi(w, QMessageBox::Cancel);
    });
    A("mnuEsci")->trigger();
    EXPECT_TRUE(chiesto);
    EXPECT_FALSE(main->Terminato());
}

// The build pumps window events while the compiler holds references into the project: a page
// deleted from inside the pump would leave it reading freed memory.
TEST_F(MainWindow, EditsFromInsideTheBuildPumpAreRefused) {
    NuovoProgetto("WYL_31", "x");
    for (int i = 0; i < 3; ++i) main->PulsanteBarra("Toolbar1", 2)->trigger();
    const auto pagine = progetto::Progetto().Lingue[1].Pagine.size();
    ASSERT_EQ(pagine, 5u);
    int tentativi = 0;
    auto* colpo = new QTimer(main.get());
    colpo->setInterval(0);
    QObject::connect(colpo, &QTimer::timeout, main.get(), [&] {
        if (QApplication::activeModalWidget()) return;
        ++tentativi;
        main->Comando(CmdCancellaPagina);
    });
    colpo->start();
    // Every question is answered yes, whatever the build says at its end is taken.
    auto* risposta = new QTimer(main.get());
    risposta->setInterval(5);
    QObject::connect(risposta, &QTimer::timeout, [] {
        auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!m) return;
        if (QAbstractButton* si = m->button(QMessageBox::Yes)) si->click();
        else m->accept();
    });
    risposta->start();
    main->Operazioni().compilazione.compila();
    colpo->stop();
    risposta->stop();
    EXPECT_GT(tentativi, 0);
    EXPECT_EQ(progetto::Progetto().Lingue[1].Pagine.size(), pagine);
    EXPECT_EQ(progetto::Progetto().Dati.NomeProgetto, "x");
}

// While a build, a transfer or a printout holds the project, the main window's own commands that
// would change it do nothing and say so, once for each command, with no question or dialog first.
TEST_F(MainWindow, ProjectCommandsUnderALongOperationSaySoOnce) {
    NuovoProgetto("QO_670", "x");
    const progetto::ContenutoProgetto prima = progetto::ContenutoProgetto::Da(progetto::Progetto());
    const std::string percorso = progetto::Progetto().Flag.PercorsoProgetto;
    A("mnuAggiungixPagine")->trigger();  // the add-pages dialog, open before the build
    QPointer<text::ui::frmGoPage> aggiungi = text::ui::VaiAAperto();
    ASSERT_TRUE(aggiungi);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    platform::RecordingMessageSink messaggi;
    const std::vector<std::pair<const char*, std::function<void()>>> azioni = {
        {"Ctrl+A adds a page", [&] { QTest::keyClick(main.get(), Qt::Key_A, Qt::ControlModifier); }},
        {"Ctrl+J deletes the page", [&] { QTest::keyClick(main.get(), Qt::Key_J, Qt::ControlModifier); }},
        {"insert page", [&] { A("mnuInsPage")->trigger(); }},
        {"add pages", [&] { A("mnuAggiungixPagine")->trigger(); }},
        {"new language", [&] { A("mnuInsLingua")->trigger(); }},
        {"delete language", [&] { A("mnuEliminaLingua")->trigger(); }},
        {"rename language", [&] { A("mnuRinominaLingua")->trigger(); }},
        {"cut page", [&] { A("mnuTagliaPagina")->trigger(); }},
        {"new project", [&] { A("mnuNuovo")->trigger(); }},
        {"open", [&] { A("mnuApri")->trigger(); }},
        {"receive", [&] { A("mnuRicevi")->trigger(); }},
        {"default macros", [&] { main->Comando(CmdMacroComPrincipale); }},
        {"the dispatcher's command", [&] { main->Comando(CmdCancellaPagina); }},
        {"align left", [&] { main->Comando(CmdAllineaSinistra); }},
        {"centre", [&] { main->Comando(CmdCentra); }},
        {"the add-pages dialog's OK", [&] {
             ASSERT_TRUE(aggiungi);
             aggiungi->cmbPagine->setCurrentIndex(aggiungi->cmbPagine->count() - 1);
             QTest::mouseClick(aggiungi->findChild<QPushButton*>("cmdGoPage_0"), Qt::LeftButton);
         }},
    };
    {
        platform::OperazioneLunga build;
        for (size_t i = 0; i < azioni.size(); ++i) {
            SCOPED_TRACE(azioni[i].first);
            azioni[i].second();
            QCoreApplication::processEvents();  // the action is over
            EXPECT_EQ(messaggi.Numeri(), std::vector<int>(i + 1, progetto::kMsgProgettoFermo));
        }
    }
    EXPECT_TRUE(progetto::ContenutoProgetto::Da(progetto::Progetto()) == prima);
    EXPECT_EQ(progetto::Progetto().Flag.PercorsoProgetto, percorso);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Once it ends, the same key adds the page.
    messaggi.messaggi.clear();
    const size_t pagine = progetto::Progetto().Lingue[1].Pagine.size();
    QTest::keyClick(main.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(progetto::Progetto().Lingue[1].Pagine.size(), pagine + 1);
    EXPECT_TRUE(messaggi.messaggi.empty());
}

// A build or a transfer lets the window's events through while it waits: the exit then, from the menu
// or the close box, is refused and said, asks nothing, and leaves the window, its editors and the work
// file as they are; once the operation has ended it goes through.
TEST_F(MainWindow, ExitIsRefusedWhileABuildOrATransferRuns) {
    NuovoProgetto("QO_670", "x");
    const fs::path lavoro = main->FileLavoro();
    ASSERT_TRUE(fs::exists(lavoro));
    {
        platform::RecordingMessageSink messaggi;
        messaggi.risposte = {platform::Risposta::No, platform::Risposta::No};  // no save, were it asked
        platform::OperazioneLunga build;
        A("mnuEsci")->trigger();
        main->close();
        EXPECT_EQ(messaggi.Numeri(), (std::vector<int>(2, kMsgUscitaDuranteOperazione)));
        EXPECT_FALSE(main->Terminato());
        EXPECT_TRUE(main->isVisible());
        EXPECT_FALSE(main->Editor("frmDisplayText")->isHidden());
        EXPECT_TRUE(fs::exists(lavoro));
        EXPECT_FALSE(Shell().OperazioneAnnullata);
    }
    AllaProssimaModale([](QWidget* w) { Premi(w, QMessageBox::No); });
    A("mnuEsci")->trigger();
    EXPECT_TRUE(main->Terminato());
    EXPECT_FALSE(fs::exists(lavoro));
}

// What a new or opened project must not keep from the one before.
TEST_F(MainWindow, NewAndOpenLeaveNothingOfThePreviousProject) {
    const fs::path file = cartella / "vecchio.vrl";
    NuovoProgetto("QO_671", "vecchio");
    progetto::Progetto().Lingue[1].Nome = "Deutsch";
    for (int i = 0; i < 2; ++i) main->PulsanteBarra("Toolbar1", 2)->trigger();
    AllaProssimaModale([&](QWidget* w) { ScegliFile(w, file); });
    A("mnuSalva")->trigger();
    ASSERT_TRUE(fs::exists(file));

    // A new project without a PLC: untitled, its own model and language, its first page.
    NuovoProgetto("WYL_31", "nuovo");
    const std::string lingua = progetto::Progetto().Lingue[1].Nome;
    EXPECT_EQ(TitoloMostrato(*main).toStdString(), std::string(TestoLingua(165)) + "*");
    A("mnuLingua_1")->trigger();  // re-titles from what the window knows
    A("mnuLingua_0")->trigger();
    EXPECT_EQ(TitoloMostrato(*main).toStdString(), std::string(TestoLingua(165)) + "*");
    EXPECT_EQ(main->Pannello(8)->text(), "Model=WYL_31");
    EXPECT_EQ(main->Editor("frmDisplayText")->windowTitle().toStdString(), "Display: " + lingua);
    std::string proposto = "?";
    AllaProssimaModale([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        proposto = d->selectedFiles().value(0).toStdString();
        d->reject();
    });
    A("mnuSalva")->trigger();
    EXPECT_EQ(proposto.find("vecchio"), std::string::npos) << proposto;

    // Three pages on the new one, the last chosen; then the old project opens on its first page.
    for (int i = 0; i < 2; ++i) main->PulsanteBarra("Toolbar1", 2)->trigger();
    auto* box = main->findChild<QComboBox*>("cmbPagina");
    box->setCurrentIndex(2);
    emit box->activated(2);
    ASSERT_EQ(progetto::Progetto().Flag.PaginaCorrente, 3);
    AllaProssimaModale([&](QWidget* w) {
        Premi(w, QMessageBox::No);
        AllaProssimaModale([&](QWidget* d) { ScegliFile(d, file); });
    });
    A("mnuApri")->trigger();
    ASSERT_EQ(progetto::Progetto().Flag.PercorsoProgetto, file.string());
    EXPECT_EQ(main->Pannello(8)->text(), "Model=QO_671");
    EXPECT_EQ(main->Editor("frmDisplayGraph")->windowTitle(), "Display: Deutsch");
    EXPECT_EQ(box->currentIndex(), progetto::Progetto().Flag.PaginaCorrente - 1);
    EXPECT_EQ(main->findChild<QLineEdit*>("txtPagina")->text(),
              QString::number(progetto::Progetto().Flag.PaginaCorrente - 1));
}

// The text page editor's cursor cell is the open project's: another project opens at its first cell,
// not at the cell the last one's editor was left on.
TEST_F(MainWindow, AnOpenedTextProjectStartsAtItsFirstCell) {
    const fs::path file = cartella / "testo.vrl";
    NuovoProgetto("QO_670", "testo");
    AllaProssimaModale([&](QWidget* w) { ScegliFile(w, file); });
    A("mnuSalva")->trigger();
    ASSERT_TRUE(fs::exists(file));
    auto editor = [&]() -> text::EditorTesto* {
        for (QWidget* w : main->Editor("frmDisplayText")->findChildren<QWidget*>())
            if (auto* corpo = dynamic_cast<text::ui::FinestraTesto*>(w)) return &corpo->Editor();
        return nullptr;
    };
    ASSERT_NE(editor(), nullptr);
    const int cella = editor()->Colonne() + 3;
    editor()->Click(cella);
    ASSERT_EQ(text::StatoEditoriTesto().CellaCorrente, cella);
    ASSERT_FALSE(main->Documento().Documento().Modificato());
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(text::StatoEditoriTesto().CellaCorrente, 1);
}

TEST_F(MainWindow, RenamedLanguageRecaptionsTheEditors) {
    NuovoProgetto("QO_670", "x");
    AllaProssimaModale([](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->objectName(), "frmInput");
        d->findChild<QLineEdit*>("txtInput")->setText("Deutsch");
        d->accept();
    });
    A("mnuRinominaLingua")->trigger();
    ASSERT_EQ(progetto::Progetto().Lingue[1].Nome, "Deutsch");
    EXPECT_EQ(main->Editor("frmDisplayText")->windowTitle(), "Display: Deutsch");
    EXPECT_EQ(main->findChild<QComboBox*>("cmbLingua")->currentText(), "Deutsch");
    // The text page editor's caption is the graphic one's word in every interface language.
    A("mnuLingua_2")->trigger();
    EXPECT_EQ(main->Editor("frmDisplayText")->windowTitle(), "Display: Deutsch");
    A("mnuLingua_0")->trigger();
}

TEST_F(MainWindow, AlarmListShowsDefaultNamesWithoutEditingTheProject) {
    NuovoProgetto("QO_671", "x");
    AllaProssimaModale([&](QWidget* w) { ScegliFile(w, cartella / "x.vrl"); });
    A("mnuSalva")->trigger();
    progetto::Progetto().Lingue[1].PagineAllarmi[1].Nome.clear();
    progetto::ui::AggiornaListaAllarmiLingua(*main);
    EXPECT_EQ(main->findChild<QComboBox*>("cmbAllarme")->itemText(0).toStdString(), std::string(TestoLingua(155)) + "1");
    EXPECT_EQ(progetto::Progetto().Lingue[1].PagineAllarmi[1].Nome, "");
    EXPECT_FALSE(main->Documento().Documento().Modificato());
}

// A new text project starts with one alarm, named as the alarm shown as 0 is: string 155 and "0".
TEST_F(MainWindow, NewTextProjectsFirstAlarmIsNamedAsAlarm0) {
    NuovoProgetto("QO_670", "x");
    const auto& a = progetto::Progetto().Lingue[1].AllarmiTesto;
    ASSERT_EQ(progetto::Ub(a), 1);
    const std::string nome = std::string(TestoLingua(155)) + "0";
    EXPECT_EQ(a[1].NomeVar, nome);
    ASSERT_EQ(progetto::Ub(a[1].Stringhe), 160);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(a[1].Stringhe[size_t(i)], "*") << i;
    EXPECT_EQ(main->findChild<QComboBox*>("cmbAllarme")->currentText().toStdString(), nome);
}

// A text alarm without a name (a file that gives none) is listed with string 155 and "0", whatever its
// number, and the list does not store the name.
TEST_F(MainWindow, TextAlarmListShowsUnnamedAlarmsWithoutEditingTheProject) {
    NuovoProgetto("QO_670", "x");
    AllaProssimaModale([&](QWidget* w) { ScegliFile(w, cartella / "x.vrl"); });
    A("mnuSalva")->trigger();
    auto& allarmi = progetto::Progetto().Lingue[1].AllarmiTesto;
    progetto::RedimPreserve(allarmi, 2);
    allarmi[2].NomeVar = "Caldaia";
    allarmi[1].NomeVar.clear();
    progetto::ui::AggiornaListaAllarmiLingua(*main);
    auto* box = main->findChild<QComboBox*>("cmbAllarme");
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0).toStdString(), std::string(TestoLingua(155)) + "0");
    EXPECT_EQ(box->itemText(1), "Caldaia");
    EXPECT_EQ(allarmi[1].NomeVar, "");
    EXPECT_FALSE(main->Documento().Documento().Modificato());
}

// A graphic tool window left outside the area when the main window is resized comes back: to the
// left edge, with its right edge on the area's right edge, or 50 twips below the toolbars.
TEST_F(MainWindow, ToolWindowsComeBackInsideOnResize) {
    NuovoProgetto("QO_671", "x");
    QWidget* strumenti = main->Editor("frmToolWindow");
    ASSERT_NE(strumenti, nullptr);
    ASSERT_TRUE(strumenti->isVisible());
    auto ridimensiona = [&] {
        main->resize(main->width() + 10, main->height() + 10);
        QApplication::processEvents();
    };
    ridimensiona();
    const QSize area = main->Area()->viewport()->size();
    // Each case moves the window, then grows the main window by 10 pixels each way.
    const int destra = area.width() + 10 - strumenti->width();
    struct Caso { const char* nome; QPoint prima, dopo; };
    for (const Caso& c : {Caso{"left of the area", {-40, 60}, {0, 60}},
                          Caso{"above the area", {30, -40}, {30, 3}},
                          Caso{"past the right edge", {area.width() + 40, 60}, {destra, 60}},
                          Caso{"below the bottom", {30, area.height() + 40}, {30, 3}},
                          Caso{"inside", {30, 60}, {30, 60}}}) {
        SCOPED_TRACE(c.nome);
        strumenti->move(c.prima);
        ridimensiona();
        ASSERT_EQ(main->Area()->viewport()->width(), area.width() + 10);
        EXPECT_EQ(strumenti->pos(), c.dopo);
        main->resize(main->width() - 10, main->height() - 10);
        QApplication::processEvents();
    }
    // A hidden one stays where it is.
    strumenti->move(30, -40);
    strumenti->hide();
    ridimensiona();
    EXPECT_EQ(strumenti->pos(), QPoint(30, -40));
}

// The page and alarm number boxes select their whole text when they take the focus, so that typing
// replaces the number.
TEST_F(MainWindow, NumberBoxesSelectTheirTextOnFocus) {
    NuovoProgetto("QO_670", "x");
    for (const char* nome : {"txtPagina", "txtAlrm"}) {
        SCOPED_TRACE(nome);
        auto* box = main->findChild<QLineEdit*>(nome);
        ASSERT_NE(box, nullptr);
        box->setText("12");
        box->deselect();
        QFocusEvent fuoco(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(box, &fuoco);
        QApplication::processEvents();
        EXPECT_EQ(box->selectedText(), "12");
    }
}

TEST_F(MainWindow, PageAndAlarmBoxesFollowWhereTheEditorsGo) {
    NuovoProgetto("QO_670", "x");
    for (int i = 0; i < 3; ++i) main->PulsanteBarra("Toolbar1", 2)->trigger();  // four pages
    auto* box = main->findChild<QComboBox*>("cmbPagina");
    auto* numero = main->findChild<QLineEdit*>("txtPagina");
    struct Caso { const char* voce; int pagina; };
    for (const Caso& c : {Caso{"mnuPrimaPagina", 1}, Caso{"mnuPaginaSuccessiva", 2}, Caso{"mnuUltimaPagina", 4},
                          Caso{"mnuPaginaSuccessiva", 4}, Caso{"mnuPaginaPrecedente", 3}}) {
        A(c.voce)->trigger();
        EXPECT_EQ(progetto::Progetto().Flag.PaginaCorrente, c.pagina) << c.voce;
        EXPECT_EQ(box->currentIndex(), c.pagina - 1) << c.voce;
        EXPECT_EQ(numero->text(), QString::number(c.pagina - 1)) << c.voce;
    }
    // The alarm toolbar's boxes likewise, its number box too.
    main->Area()->setActiveSubWindow(main->Editor("frmAllarmiText"));
    for (int i = 0; i < 2; ++i) main->PulsanteBarra("Toolbar4", 2)->trigger();  // three alarms
    auto* allarme = main->findChild<QComboBox*>("cmbAllarme");
    auto* numeroAllarme = main->findChild<QLineEdit*>("txtAlrm");
    struct CasoAllarme { int comando; int allarme; };
    for (const CasoAllarme& c : {CasoAllarme{CmdPrimoAllarme, 1}, CasoAllarme{CmdUltimoAllarme, 3},
                                 CasoAllarme{CmdAllarmePrecedente, 2}}) {
        main->Comando(c.comando);
        EXPECT_EQ(progetto::Progetto().Flag.AllarmeCorrente, c.allarme) << c.comando;
        EXPECT_EQ(allarme->currentIndex(), c.allarme - 1) << c.comando;
        EXPECT_EQ(numeroAllarme->text(), QString::number(c.allarme - 1)) << c.comando;
    }
}

// A choice in a language box, the language already shown too, gives the focus back to the editor the box
// serves, so the next keys are typed there rather than into the box, where a letter picks another language.
TEST_F(MainWindow, LanguageBoxesGiveTheFocusBackToTheirEditor) {
    NuovoProgetto("QO_670", "x");
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    struct Caso { const char* box; const char* editor; };
    for (const Caso& c : {Caso{"cmbLingua", "frmDisplayText"}, Caso{"cmbLinguaAlrm", "frmAllarmiText"}}) {
        SCOPED_TRACE(c.box);
        main->Area()->setActiveSubWindow(main->Editor(c.editor));  // its toolbar, with the box, on show
        auto* box = main->findChild<QComboBox*>(c.box);
        box->setFocus();
        SelezionaComeClick(box, 0);
        QWidget* fuoco = QApplication::focusWidget();
        ASSERT_NE(fuoco, nullptr);
        EXPECT_TRUE(main->Editor(c.editor)->isAncestorOf(fuoco)) << fuoco->objectName().toStdString();
    }
}

// Every editor the program registers opens named and captioned over a project of a display kind it
// serves, and takes a call of each routine it registers; over any other kind it is never built, so
// its routines are refused. What nothing answers is reported. Whether the body behind a routine
// answers it cannot be seen here: the editors' routines give no result for a miss.
TEST_F(MainWindow, EveryRegisteredEditorOpensCaptionedAndTakesItsRoutineCalls) {
    QStringList mancanti;
    QObject::connect(main.get(), &MDIMain::routineMancante,
                     [&](const QString& f, const QString& r) { mancanti << f + "." + r; });
    ASSERT_FALSE(main->Editori().Tutti().empty());
    platform::RecordingMessageSink risposte;  // a routine may tell something (a paste with nothing to paste)
    int costruiti = 0;
    for (const auto& [modello, display] : {std::pair{"QO_671", "GRAPHIC"}, std::pair{"QO_670", "TEXT"}}) {
        SCOPED_TRACE(display);
        main->Documento().Documento().Salvato();  // nothing to ask before the next project
        NuovoProgetto(modello, "x");
        for (const DescrittoreEditore& d : main->Editori().Tutti()) {
            SCOPED_TRACE(d.nome.toStdString());
            const bool serve = d.display.isEmpty() || d.display.contains(display);
            main->MostraFinestra(d.nome.toStdString(), true);
            FinestraEditor* f = main->Editor(d.nome);
            if (!serve) {
                EXPECT_EQ(f, nullptr);
                for (const auto& [routine, gestore] : d.routine)
                    EXPECT_EQ(main->Chiama(d.nome.toStdString(), routine, 1), std::nullopt) << routine;
                EXPECT_EQ(main->Editor(d.nome), nullptr);
                continue;
            }
            ASSERT_NE(f, nullptr);
            ++costruiti;
            EXPECT_EQ(f->objectName(), d.nome);
            EXPECT_TRUE(main->FinestraVisibile(d.nome.toStdString()));
            main->CaptionEditor();
            EXPECT_FALSE(f->windowTitle().isEmpty());
            EXPECT_NE(f->windowTitle(), d.nome);
            for (const auto& [routine, gestore] : d.routine)
                EXPECT_TRUE(main->Chiama(d.nome.toStdString(), routine, 1)) << routine;
        }
    }
    EXPECT_GE(costruiti, static_cast<int>(main->Editori().Tutti().size()));
    EXPECT_TRUE(mancanti.isEmpty()) << mancanti.join(", ").toStdString();
    // What nothing answers is reported, not dropped, and the user is told the command cannot run.
    risposte.messaggi.clear();
    EXPECT_EQ(main->Chiama("frmDisplayText", "NessunaRoutine"), std::nullopt);
    main->MostraFinestra("frmNonCostruita", true);
    EXPECT_EQ(main->Chiama("NessunModulo", "Routine"), std::nullopt);
    EXPECT_EQ(mancanti, QStringList({"frmDisplayText.NessunaRoutine", "frmNonCostruita.Show", "NessunModulo.Routine"}));
    EXPECT_EQ(risposte.Numeri(), std::vector<int>(3, comune::kMsgComandoMancante));
}

TEST(ComboSelection, CodeSelectionRunsTheClickUnlessBlocked) {
    QComboBox box;
    box.addItems({"a", "b", "c"});
    std::vector<int> click;
    CollegaClick(&box, [&](int i) { click.push_back(i); });
    SelezionaComeClick(&box, 2);
    emit box.activated(1);  // the user's pick runs the same handler
    box.setCurrentIndex(0);  // a plain selection does not
    {
        const QSignalBlocker blocco(&box);
        SelezionaComeClick(&box, 1);
    }
    EXPECT_EQ(click, std::vector<int>({2, 1}));
    EXPECT_EQ(box.currentIndex(), 1);
}

TEST_F(MainWindow, OutsideEditorSettings) {
    Comune().Utente.AsciiEditorName = "kate";
    {
        frmEditorAscii d(1, progetto::Progetto().Dati.PLC_Dir);
        d.txtEditor->clear();
        d.cmdOk->click();
        EXPECT_EQ(Comune().Utente.AsciiEditorName, "NotePad");
        EXPECT_EQ(platform::GetSetting("Inizializzazione", "AsciiEditorName"), "NotePad");
    }
    Comune().Utente.ImageEditorName = "pinta";
    {
        frmEditorAscii d(2, progetto::Progetto().Dati.PLC_Dir);
        AllaProssimaModale([](QWidget* w) { Premi(w, QMessageBox::Ok); });
        d.cmdDefault->click();
        EXPECT_EQ(d.txtEditor->text().toStdString(), progetto::ui::ProgrammaEditorImmagini("MSPaint.exe"));
        d.cmdAnnulla->click();
        EXPECT_EQ(Comune().Utente.ImageEditorName, "pinta");
        EXPECT_EQ(platform::GetSetting("Inizializzazione", "ImageEditorName"), "pinta");
    }
    // The instruction list of an untitled project is the program folder's plc.plc, remembered
    // in the store even when nothing is opened.
    progetto::Progetto().Dati.PLC_Dir.clear();
    auto apri = [this] {
        main->Documento().Documento().Esegui([](progetto::ModelloProgetto& p) { progetto::ui::ApriEditorAscii(p, false); });
    };
    apri();
    EXPECT_EQ(progetto::Progetto().Dati.PLC_Dir, (cartella / "plc.plc").string());
    EXPECT_EQ(platform::GetSetting("Startup", "File"), (cartella / "plc.plc").string());
    // A list that moved with its project is found beside the project file.
    test::WriteFileBytes(cartella / "p/linea.plc", "LD INP_0\r\n");
    progetto::Progetto().Flag.PercorsoProgetto = (cartella / "p/linea.vrl").string();
    progetto::Progetto().Dati.PLC_Dir = "/altrove/linea.plc";
    main->Documento().Documento().Salvato();
    apri();
    EXPECT_EQ(progetto::Progetto().Dati.PLC_Dir, (cartella / "p/linea.plc").string());
    EXPECT_TRUE(main->Documento().Documento().Modificato());
}

TEST(MdiBackground, LogoTilesClippedAtTheEdges) {
    QImage logo(700, 500, QImage::Format_RGB32);
    logo.fill(Qt::red);
    for (int y = 0; y < 500; ++y) logo.setPixelColor(0, y, Qt::blue);  // the tile's first column
    auto dipinto = [](const QBrush& pennello) {
        QImage sfondo(1920, 1200, QImage::Format_RGB32);
        QPainter p(&sfondo);
        p.fillRect(sfondo.rect(), pennello);
        return sfondo;
    };
    const QImage sfondo = dipinto(TileMDI(logo));
    // Columns start at 0, 700 and 1400 (the last clipped at 520 pixels), rows at 0, 500, 1000.
    for (int x : {0, 700, 1400}) EXPECT_EQ(sfondo.pixelColor(x, 1100), QColor(Qt::blue)) << x;
    for (int x : {1, 699, 701, 1919}) EXPECT_EQ(sfondo.pixelColor(x, 1100), QColor(Qt::red)) << x;
    EXPECT_EQ(sfondo.pixelColor(1919, 1199), QColor(Qt::red));
    // A logo larger than the area: one clipped tile.
    QImage grande(3000, 3000, QImage::Format_RGB32);
    grande.fill(Qt::green);
    grande.setPixelColor(0, 0, Qt::blue);
    const QImage una = dipinto(TileMDI(grande));
    EXPECT_EQ(una.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(una.pixelColor(1919, 1199), QColor(Qt::green));
}

// The background and the splash are filled in bands: the pixels are those of one fill, whatever the
// brush and wherever the rectangle starts.
TEST(MdiBackground, BandedFillMatchesOneFill) {
    QImage logo(70, 50, QImage::Format_RGB32);
    logo.fill(Qt::red);
    for (int y = 0; y < 50; ++y) logo.setPixelColor(y % 70, y, Qt::blue);
    QLinearGradient sfumatura(0, 0, 500, 300);
    sfumatura.setColorAt(0, QColor(0xE0, 0xE0, 0xE0));
    sfumatura.setColorAt(1, QColor(40, 70, 120));
    for (const QBrush& pennello : {TileMDI(logo), QBrush(sfumatura)}) {
        for (const QRect& r : {QRect(0, 0, 500, 300), QRect(13, 7, 301, 129), QRect(5, 250, 40, 1)}) {
            QImage una(520, 320, QImage::Format_RGB32), bande(520, 320, QImage::Format_RGB32);
            una.fill(Qt::black);
            bande.fill(Qt::black);
            {
                QPainter p(&una);
                p.fillRect(r, pennello);
                QPainter q(&bande);
                RiempiABande(q, r, pennello);
            }
            EXPECT_EQ(bande, una) << r.y() << " " << r.height();
        }
    }
}

TEST(FileDialogs, PathPartsAndComboSelection) {
    using namespace parvela::comune::ui;
    struct Caso { const char* percorso; const char* cartella; const char* nome; const char* breve; };
    const Caso casi[] = {
        {"C:\\Progetti\\a.vrl", "C:\\Progetti\\", "a.vrl", "a.vrl"},
        {"C:a.lad", "C:", "a.lad", "C:a.lad"},
        {"/home/p/a.vrl", "/home/p/", "a.vrl", "/home/p/a.vrl"},
        {"a.vrl", "", "a.vrl", "a.vrl"},
        {"", "", "", ""},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(EstraiPercorso(c.percorso), c.cartella) << c.percorso;
        EXPECT_EQ(EstraiNomeFile(c.percorso), c.nome) << c.percorso;
        EXPECT_EQ(NomeFileBreve(c.percorso), c.breve) << c.percorso;
    }
    QComboBox box;
    box.addItems({"Uno", "due", "UNO", "tre"});
    int segnali = 0;
    QObject::connect(&box, &QComboBox::currentIndexChanged, [&] { ++segnali; });
    SelezionaVoceCombo(&box, "uno");  // from the second entry on: the later "UNO" wins
    EXPECT_EQ(box.currentIndex(), 2);
    SelezionaVoceCombo(&box, "quattro");
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(segnali, 0);
}

TEST_F(MainWindow, FileChoiceRemembersTheFolder) {
    test::WriteFileBytes(cartella / "strumenti/ed", "#!/bin/sh\n");
    std::string remembered = "/nessuna/cartella/", nome = "NotePad";
    AllaProssimaModale([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        // A remembered folder that has gone: the dialog starts in the program folder.
        EXPECT_EQ(fs::path(d->directory().absolutePath().toStdString()), cartella.path());
        ScegliFile(w, cartella / "strumenti/ed");
    });
    EXPECT_EQ(comune::ui::GetNameFile(main.get(), remembered, nome, "File EXE (*.exe)|*.exe|Tutti (*.*)|*.*",
                                       "LdDirEditor"),
              1);
    EXPECT_EQ(nome, (cartella / "strumenti/ed").string());
    EXPECT_EQ(remembered, (cartella / "strumenti").string() + "/");
    EXPECT_EQ(platform::GetSetting("Inizializzazione", "LdDirEditor"), remembered);
}

// The chosen file is the file system's own bytes: a folder or file named beyond ASCII is found, not
// refused as missing, and the editor box shows it and keeps it on OK. A name holding ":" or a
// backslash is one name: the folder remembered is the file's own.
TEST_F(MainWindow, FileChoiceTakesNamesBeyondAscii) {
    for (const char* relativo : {"strumenti \u00e8/\u00fcber", "\u0141\u00f3d\u017a/plik \u0142", "strumenti/ed:2\\b"}) {
        SCOPED_TRACE(relativo);
        const fs::path file = cartella / fs::path(relativo);
        test::WriteFileBytes(file, "#!/bin/sh\n");
        std::string remembered, nome = "NotePad";
        AllaProssimaModale([&](QWidget* w) { ScegliFile(w, file); });
        EXPECT_EQ(comune::ui::GetNameFile(main.get(), remembered, nome, "Tutti (*.*)|*.*", "LdDirEditor"), 1);
        EXPECT_EQ(nome, file.string());
        EXPECT_EQ(remembered, file.parent_path().string() + "/");
    }
    // The editor dialog: browsed, shown and kept on OK; an older version's single-byte name left as
    // shown keeps its own bytes.
    const fs::path editor = cartella / fs::path("strumenti \u00e8/\u00fcber");
    for (const std::string& prima : {std::string("/usr/bin/ed"), std::string("/opt/ed\xe8")}) {
        Comune().Utente.AsciiEditorName = prima;
        frmEditorAscii d(1, progetto::Progetto().Dati.PLC_Dir);
        if (prima.back() == 'd') {
            AllaProssimaModale([&](QWidget* w) { ScegliFile(w, editor); });
            d.cmdSfoglia->click();
            EXPECT_EQ(d.txtEditor->text(), QString::fromStdString(editor.string()));
            d.cmdOk->click();
            EXPECT_EQ(Comune().Utente.AsciiEditorName, editor.string());
        } else {
            EXPECT_EQ(d.txtEditor->text(), QStringLiteral("/opt/ed\u00e8"));
            d.cmdOk->click();
            EXPECT_EQ(Comune().Utente.AsciiEditorName, prima);
        }
    }
}

TEST(RecentList, EntriesShowTheFileNameAndHideWhenEmpty) {
    MDIMain main;
    progetto::ui::MostraRecenti(main, {"/p/R&D.vrl", "/q/b.vrl", "/r/a\tb && c.vrl", ""});
    // The menu shows the name as it is: an ampersand is no shortcut mark, a tab no start of the
    // shortcut column (the name would show split, its tail where a shortcut stands).
    EXPECT_EQ(main.Azione("mnuRecenti_0")->iconText(), "R&D.vrl");
    EXPECT_EQ(main.Azione("mnuRecenti_0")->data().toString(), "/p/R&D.vrl");
    EXPECT_EQ(main.Azione("mnuRecenti_1")->text(), "b.vrl");
    EXPECT_EQ(main.Azione("mnuRecenti_1")->data().toString(), "/q/b.vrl");
    EXPECT_TRUE(main.Azione("mnuRecenti_1")->isVisible());
    QAction* tab = main.Azione("mnuRecenti_2");
    EXPECT_FALSE(tab->text().contains('\t'));
    EXPECT_EQ(tab->iconText(), QStringLiteral("a\u2409b && c.vrl"));
    EXPECT_EQ(tab->data().toByteArray().toStdString(), "/r/a\tb && c.vrl");
    EXPECT_FALSE(main.Azione("mnuRecenti_3")->isVisible());
}

}  // namespace

namespace {

TEST_F(MainWindow, EnglishChoiceShowsTheUnitedKingdomFlag) {
    frmSceltaLingua scelta;
    const QImage bandiera = scelta.findChild<QLabel*>("imgInglese")->pixmap().toImage();
    ASSERT_EQ(bandiera.size(), QSize(30, 20));
    // A red cross over white on blue: red in the middle, blue in the corner fields, and the
    // cross runs the whole height (a vertical tricolour has none of these).
    const QColor centro = bandiera.pixelColor(15, 10), angolo = bandiera.pixelColor(3, 6);
    EXPECT_GT(centro.red(), 150);
    EXPECT_LT(centro.green(), 80);
    EXPECT_GT(angolo.blue(), 80);
    EXPECT_LT(angolo.red(), 60);
    EXPECT_EQ(bandiera.pixelColor(15, 1), centro);
}

// The small windows of the start, of long operations and of the editor paths stand in the middle of the
// screen, whatever window they are raised over.
TEST_F(MainWindow, SmallWindowsOpenCentredOnTheScreen) {
    QWidget angolo;
    angolo.setGeometry(0, 0, 120, 80);
    angolo.show();
    std::string lista;
    const std::vector<std::function<std::unique_ptr<QDialog>()>> finestre = {
        [&] { return std::make_unique<frmSceltaLingua>(&angolo); },
        [&] { return std::make_unique<frmWait>(&angolo); },
        [&] { return std::make_unique<frmProgress>(&angolo); },
        [&] { return std::make_unique<frmEditorAscii>(1, lista, &angolo); },
    };
    for (const auto& crea : finestre) {
        const std::unique_ptr<QDialog> d = crea();
        d->show();
        QApplication::processEvents();
        const QPoint scarto = d->frameGeometry().center() - d->screen()->availableGeometry().center();
        EXPECT_LE(scarto.manhattanLength(), 40) << d->objectName().toStdString() << " " << scarto.x() << "," << scarto.y();
        d->close();
    }
}

TEST_F(MainWindow, EveryWindowShowsTheProgramIcon) {
    main->MostraFinestra("frmDisplayText", true);
    FinestraEditor* f = main->Editor("frmDisplayText");
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_EQ(f->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    frmWait attesa;
    EXPECT_EQ(attesa.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

TEST_F(MainWindow, CtrlWBelongsToTheModemOnly) {
    NuovoProgetto("QO_670", "x");
    ASSERT_NE(main->Editor("frmDisplayText"), nullptr);
    QStringList legate;
    for (QAction* a : main->findChildren<QAction*>())
        if (a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W))) legate << a->objectName() + "/" + a->text();
    EXPECT_EQ(legate, QStringList{"mnuModem/&Modem"});
    // The editors' close item keeps its other key.
    QAction* chiudi = nullptr;
    for (QAction* a : main->Editor("frmDisplayText")->systemMenu()->actions())
        if (a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4))) chiudi = a;
    EXPECT_NE(chiudi, nullptr);
}

// Outside editors: the default names stand for programs installed here, found on PATH.
class EditoriEsterni : public FinestraPrincipale {
protected:
    void SetUp() override {
        FinestraPrincipale::SetUp();
        percorso_ = qgetenv("PATH");
        visual_ = qgetenv("VISUAL");
        for (const char* p : {"bin/mousepad", "bin/kolourpaint"}) {
            test::WriteFileBytes(cartella / p, "#!/bin/sh\nexit 0\n");
            fs::permissions(cartella / p, fs::perms::owner_all);
        }
        qputenv("PATH", QByteArray::fromStdString((cartella / "bin").string()) + ":/usr/bin:/bin");
        qunsetenv("VISUAL");
    }
    void TearDown() override {
        qputenv("PATH", percorso_);
        if (visual_.isEmpty()) qunsetenv("VISUAL"); else qputenv("VISUAL", visual_);
        FinestraPrincipale::TearDown();
    }
    QByteArray percorso_, visual_;
};

using OutsideEditors = EditoriEsterni;

TEST_F(OutsideEditors, DefaultsShowTheProgramTheyStart) {
    Comune().Utente.AsciiEditorName = "NotePad";
    {
        frmEditorAscii d(1, progetto::Progetto().Dati.PLC_Dir);
        EXPECT_EQ(d.txtEditor->text(), "mousepad");
        // Confirmed as shown, the default stays the default.
        d.cmdOk->click();
        EXPECT_EQ(platform::GetSetting("Inizializzazione", "AsciiEditorName"), "NotePad");
    }
    Comune().Utente.ImageEditorName = "/opt/ritocchi";
    {
        frmEditorAscii d(2, progetto::Progetto().Dati.PLC_Dir);
        EXPECT_EQ(d.txtEditor->text(), "/opt/ritocchi");
        AllaProssimaModale([](QWidget* w) { Premi(w, QMessageBox::Ok); });
        d.cmdDefault->click();
        EXPECT_EQ(d.txtEditor->text(), "kolourpaint");
        d.cmdOk->click();
        EXPECT_EQ(Comune().Utente.ImageEditorName, "MSPaint.exe");
    }
    EXPECT_EQ(progetto::ui::ProgrammaEditorImmagini("MSPaint.exe"), "kolourpaint");
    EXPECT_EQ(progetto::ui::ProgrammaEditorTesto("NotePad"), "mousepad");
}

// The instruction-list path comes from the project file: whatever it holds, the editor is handed a
// file, never an option or an address it would act on instead.
TEST_F(OutsideEditors, TheListPathReachesTheEditorAsAFile) {
    const fs::path editore = cartella / "bin/editore prova";
    const fs::path argomenti = cartella / "argomenti.txt";
    test::WriteFileBytes(editore, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + argomenti.string() + ".tmp\"\nmv \"" +
                                      argomenti.string() + ".tmp\" \"" + argomenti.string() + "\"\n");
    fs::permissions(editore, fs::perms::owner_all);
    Comune().Utente.AsciiEditorName = editore.string();
    const std::string corrente = fs::current_path().string();
    const std::pair<std::string, std::string> casi[] = {
        {"--help", corrente + "/--help"},
        {"https://example.com/x.plc", corrente + "/https://example.com/x.plc"},
        {(cartella / "con spazio \u00e8/linea.plc").string(), (cartella / "con spazio \u00e8/linea.plc").string()},
    };
    for (const auto& [lista, atteso] : casi) {
        SCOPED_TRACE(lista);
        fs::remove(argomenti);
        progetto::Progetto().Flag.PercorsoProgetto.clear();
        progetto::Progetto().Dati.PLC_Dir = lista;
        main->Documento().Documento().Esegui([](progetto::ModelloProgetto& p) { progetto::ui::ApriEditorAscii(p, true); });
        for (int i = 0; i < 100 && !fs::exists(argomenti); ++i) QTest::qWait(50);
        ASSERT_TRUE(fs::exists(argomenti));
        EXPECT_EQ(test::ReadFileBytes(argomenti), atteso + "\n");
        // The project keeps its path as the file gave it.
        EXPECT_EQ(progetto::Progetto().Dati.PLC_Dir, lista);
    }
}

TEST_F(MainWindow, MenuItemsCarryTheirPictures) {
    // A sample of the table, items with and without a toolbar twin.
    const std::pair<const char*, int> attese[] = {
        {"mnuNuovo", 1},        {"mnuSalvaConNome", 42}, {"mnuTabStringhe", 63},  {"mnuEsci", 19},
        {"mnuTagliaAllarme", 39}, {"mnuAggiungixPagine", 77}, {"mnuOptPagina", 7}, {"mnuCOM_PC", 45},
        {"mnuSetEditor", 23},   {"mnuSetImageEditor", 46}, {"mnuCompilaInvia", 34}, {"mnuModem", 66},
        {"mnuImpostaSimbolici", 76}, {"mnuHelpOnline", 13}, {"mnuInfo", 14}};
    for (const auto& [voce, immagine] : attese) {
        QAction* a = A(voce);
        ASSERT_NE(a, nullptr) << voce;
        EXPECT_EQ(a->property("immagine").toInt(), immagine) << voce;
        EXPECT_FALSE(a->icon().isNull()) << voce;
    }
    // The pictures are the shipped ones, and one picture number is one picture.
    EXPECT_EQ(A("mnuCompila")->icon().pixmap(20).toImage(), A("mnuCompilaInvia")->icon().pixmap(20).toImage());
    EXPECT_NE(A("mnuSalva")->icon().pixmap(20).toImage(), A("mnuSalvaConNome")->icon().pixmap(20).toImage());
    // Check-mark items and option submenus have none.
    for (const char* voce : {"mnuDisplay", "mnuAutoUpdate", "mnuCavo", "mnuBarraLink", "mnuCOM_0", "mnuLingua_1"})
        EXPECT_TRUE(A(voce)->icon().isNull()) << voce;
}

// With the shipped pictures (or the drawn stand-ins, when a picture cannot be read) the hot form
// of a button is the same picture, lighter.
TEST_F(MainWindow, ToolbarButtonsLightenUnderThePointer) {
    test::LinkPictures(fs::path(PARVELA_BIN_DIR) / "Pictures", cartella.path());
    MDIMain conImmagini;
    for (const char* nome : {"Toolbar2_Nuovo", "Toolbar2_Apri", "Toolbar3_Display"}) {
        QAction* a = conImmagini.findChild<QAction*>(nome);
        ASSERT_NE(a, nullptr) << nome;
        const QImage normale = a->icon().pixmap(20, QIcon::Normal).toImage();
        const QImage calda = a->icon().pixmap(20, QIcon::Active).toImage();
        ASSERT_FALSE(normale.isNull()) << nome;
        EXPECT_NE(calda, normale) << nome;
        int piuChiari = 0;
        for (int y = 0; y < normale.height(); ++y)
            for (int x = 0; x < normale.width(); ++x)
                if (qAlpha(normale.pixel(x, y)) == 255 && qGray(calda.pixel(x, y)) > qGray(normale.pixel(x, y))) ++piuChiari;
        EXPECT_GT(piuChiari, 0) << nome;
    }
}

// The help pages are the shipped ones, in the program folder.
class Guida : public FinestraPrincipale {
protected:
    void SetUp() override {
        FinestraPrincipale::SetUp();
        fs::copy(fs::path(PARVELA_SHIPPED_DATA) / "Help", cartella / "Help", fs::copy_options::recursive);
    }
    docs::ui::frmGuida* Viewer() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<docs::ui::frmGuida*>(w); g && g->isVisible()) return g;
        return nullptr;
    }
};

using Help = Guida;

TEST_F(Help, HelpOpensAtTheTopicOfTheWindowInFront) {
    EXPECT_TRUE(A("mnuHelpOnline")->isEnabled());
    EXPECT_EQ(A("mnuHelpOnline")->shortcut(), QKeySequence(Qt::Key_F1));
    A("mnuHelpOnline")->trigger();
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_EQ(Viewer()->Argomento(), "main-window");
    NuovoProgetto("QO_670", "x");
    main->MostraFinestra("frmDisplayText", true);
    A("mnuHelpOnline")->trigger();
    docs::ui::frmGuida* g = Viewer();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Argomento(), "editor-windows");
    EXPECT_TRUE(g->txtGuida->source().toLocalFile().endsWith("Help/ita/editor-windows.html") ||
                g->txtGuida->source().toLocalFile().endsWith("Help/eng/editor-windows.html"))
        << g->txtGuida->source().toString().toStdString();
    EXPECT_FALSE(g->txtGuida->toPlainText().isEmpty());
    // A link between pages stays in the viewer.
    g->txtGuida->setSource(QUrl("shortcuts.html"));
    EXPECT_EQ(g->Argomento(), "shortcuts");
    EXPECT_TRUE(g->txtGuida->toPlainText().contains("Ctrl+W"));
    // Escape closes it, wherever the focus is in it.
    g->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(g));
    g->txtGuida->setFocus();
    QTest::keyClick(g->txtGuida, Qt::Key_Escape);
    EXPECT_EQ(Viewer(), nullptr);
}

// The help left open while the interface language changes shows its page in the new language, not
// only its captions: the page it shows is read again from the new language's folder.
TEST_F(Help, OpenHelpFollowsTheInterfaceLanguage) {
    A("mnuHelpOnline")->trigger();
    docs::ui::frmGuida* g = Viewer();
    ASSERT_NE(g, nullptr);
    g->txtGuida->setSource(QUrl("shortcuts.html"));
    const std::pair<const char*, const char*> casi[] = {
        {"mnuLingua_1", "Keyboard shortcuts"}, {"mnuLingua_2", "Skróty klawiszowe"}, {"mnuLingua_0", "Tasti rapidi"}};
    for (const auto& [voce, titolo] : casi) {
        SCOPED_TRACE(voce);
        A(voce)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(g->Argomento(), "shortcuts");
        EXPECT_EQ(g->txtGuida->documentTitle().toStdString(), titolo);
        EXPECT_EQ(g->windowTitle().toStdString(), "Parvela - " + comune::ui::TestoUi(9953).toStdString());
    }
    g->close();
}

// A topic with no page in any language says so in the viewer, in the interface language.
TEST_F(Help, MissingPageIsToldInTheInterfaceLanguage) {
    for (const char* lingua : {"ita", "eng", "pol"}) fs::remove(cartella / "Help" / lingua / "main-window.html");
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    for (const int offset : {0, 10000, 20000}) {
        SCOPED_TRACE(offset);
        ImpostaOffsetLingua(offset);
        main->activateWindow();
        ATTENDI_VERO(QApplication::activeWindow() == main.get());
        QTest::keyClick(main.get(), Qt::Key_F1);
        docs::ui::frmGuida* g = Viewer();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->Argomento(), "main-window");
        const QString testo = g->txtGuida->toPlainText();
        EXPECT_TRUE(testo.contains(comune::ui::TestoUi(9978) + " main-window")) << testo.toStdString();
        EXPECT_TRUE(testo.contains(comune::ui::TestoUi(9979))) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QString::fromStdString((cartella / "Help").string()))) << testo.toStdString();
        EXPECT_EQ(testo.contains("missing"), offset == 10000) << testo.toStdString();
    }
    Viewer()->close();
}

TEST_F(MainWindow, FileDialogListsSpecialFilesWithoutReadingThem) {
    // A FIFO blocks whoever opens it for reading until a writer comes; /dev/null stands for devices.
    const fs::path speciale = cartella / "speciale";
    fs::create_directories(speciale);
    ASSERT_EQ(::mkfifo((speciale / "tubo").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", speciale / "nulla");
    test::WriteFileBytes(speciale / "progetto.vrl", "x");
    comune::ui::IconeSenzaLettura icone;
    for (const char* nome : {"tubo", "nulla", "progetto.vrl"}) {
        auto tipo = std::async(std::launch::async, [&] { return icone.type(QFileInfo(QString::fromStdString((speciale / nome).string()))); });
        auto icona = std::async(std::launch::async, [&] { return icone.icon(QFileInfo(QString::fromStdString((speciale / nome).string()))); });
        const bool finito = tipo.wait_for(std::chrono::seconds(5)) == std::future_status::ready &&
                            icona.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        if (!finito) {  // let a blocked reader go before failing
            const int w = ::open((speciale / "tubo").c_str(), O_WRONLY | O_NONBLOCK);
            if (w >= 0) ::close(w);
        }
        ASSERT_TRUE(finito) << nome;
    }
    {  // the type column speaks the interface language, as the rest of the dialog does
        const int prima = comune::OffsetLingua();
        comune::ImpostaOffsetLingua(10000);
        EXPECT_EQ(icone.type(QFileInfo(QString::fromStdString((speciale / "progetto.vrl").string()))), "VRL File");
        comune::ImpostaOffsetLingua(20000);
        EXPECT_EQ(icone.type(QFileInfo(QString::fromStdString((speciale / "progetto.vrl").string()))), "Plik VRL");
        EXPECT_EQ(icone.type(QFileInfo(QString::fromStdString(speciale.string()))), "Folder");
        EXPECT_EQ(icone.type(QFileInfo(QString::fromStdString((speciale / "tubo").string()))), "Plik");
        comune::ImpostaOffsetLingua(0);
        EXPECT_EQ(icone.type(QFileInfo(QString::fromStdString((speciale / "progetto.vrl").string()))), "File VRL");
        comune::ImpostaOffsetLingua(prima);
    }
    // The dialog lists the folder through its model and goes away in bounded time.
    auto inizio = std::chrono::steady_clock::now();
    {
        auto d = comune::ui::NuovoDialogoFile(main.get(), "x", QString::fromStdString(speciale.string()), "*");
        EXPECT_NE(dynamic_cast<comune::ui::IconeSenzaLettura*>(d->iconProvider()), nullptr);
        d->show();
        auto* modello = d->findChild<QFileSystemModel*>();
        ASSERT_NE(modello, nullptr);
        const QModelIndex radice = modello->index(QString::fromStdString(speciale.string()));
        // The FIFO and the device are system entries, which the dialog does not list.
        ATTENDI_UGUALE(modello->rowCount(radice), 1);
        EXPECT_EQ(modello->data(modello->index(0, 0, radice)).toString(), "progetto.vrl");
        (void)modello->data(modello->index(0, 0, radice), Qt::DecorationRole);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - inizio, std::chrono::seconds(10));
}

}  // namespace

namespace {

// Every window of its own opens inside the available screen: larger ones shrink to it, the rest move in.
TEST(ScreenPlacement, WindowsOpenInsideTheAvailableScreen) {
    using parvela::comune::ui::DentroSchermo;
    const QRect schermo(0, 40, 1600, 960);
    const std::pair<QRect, QRect> casi[] = {
        {QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},    // inside: left alone
        {QRect(1200, 700, 760, 560), QRect(840, 440, 760, 560)},   // off the right and bottom
        {QRect(-50, 0, 640, 480), QRect(0, 40, 640, 480)},         // off the left and top
        {QRect(0, 0, 2000, 1200), QRect(0, 40, 1600, 960)},        // larger than the screen
    };
    for (const auto& [finestra, atteso] : casi) EXPECT_EQ(DentroSchermo(finestra, schermo), atteso) << finestra.x();

    QObject regola;
    parvela::comune::ui::TieniFinestreNelloSchermo(&regola);
    QWidget grande;
    grande.setGeometry(300, 200, 1600, 1000);
    grande.show();
    auto* guida = parvela::docs::ui::ApriGuida(nullptr, "index");
    guida->move(5000, 5000);
    guida->hide();
    guida->show();
    for (QWidget* w : {&grande, static_cast<QWidget*>(guida)}) {
        const QRect disponibile = w->screen()->availableGeometry();
        EXPECT_TRUE(disponibile.contains(w->frameGeometry())) << w->objectName().toStdString();
    }
    guida->close();
}

// F1 in the dialogs a user opens most opens the help at that dialog's page, over the dialog.
TEST_F(MainWindow, F1InTheCommonDialogsOpensTheirHelpPage) {
    NuovoProgetto("QO_670", "aiuto");
    auto guidaAperta = []() -> docs::ui::frmGuida* {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* g = qobject_cast<docs::ui::frmGuida*>(w); g && g->isVisible()) return g;
        return nullptr;
    };
    auto premiF1 = [&](QWidget* dialogo, const char* argomento) {
        ASSERT_NE(dialogo, nullptr) << argomento;
        QWidget* fuoco = dialogo->focusWidget() ? dialogo->focusWidget() : dialogo;
        QTest::keyClick(fuoco, Qt::Key_F1);
        docs::ui::frmGuida* guida = guidaAperta();
        ASSERT_NE(guida, nullptr) << dialogo->objectName().toStdString();
        EXPECT_EQ(guida->Argomento(), argomento) << dialogo->objectName().toStdString();
        guida->close();
    };
    auto trova = [](const char* nome) -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == nome && w->isVisible()) return w;
        return nullptr;
    };
    struct Caso {
        const char* voce;
        const char* finestra;
        const char* argomento;
    } casi[] = {
        {"mnuTabStringhe", "frmTabellaStringhe", "texts-and-variables"},
        {"mnuVaiPagina", "frmGoPage", "pages-and-alarms"},
        {"mnuOptPagina", "frmOpzioniPagina", "pages-and-alarms"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.voce);
        A(c.voce)->trigger();
        QWidget* d = trova(c.finestra);
        premiF1(d, c.argomento);
        if (d) d->close();
    }
    // The print selection is modal with a loop of its own: answered from inside it.
    ladder::ui::ImpostaSceltaStampante([&](QPrinter& p, QWidget*) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString((cartella / "aiuto.pdf").string()));
        return true;
    });
    AllaProssimaModale([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), "frmPrint");
        premiF1(w, "printing");
        qobject_cast<QDialog*>(w)->reject();
    });
    A("mnuStampa")->trigger();
    ladder::ui::ImpostaSceltaStampante({});
}

// Windows of their own open inside the screen on a large and on a small one, and the main window
// takes a sensible share of it at its first start. Each screen is a run of this program on the
// offscreen platform set to that screen size.
TEST(ScreenSizes, WindowsOpenInsideLargeAndSmallScreens) {
    if (qEnvironmentVariableIsSet("PARVELA_SCHERMO_PROVA")) GTEST_SKIP() << "run inside a screen of its own";
    for (const auto& [larghezza, altezza] : {std::pair{1600, 1000}, std::pair{1024, 600}, std::pair{800, 480}}) {
        SCOPED_TRACE(std::to_string(larghezza) + "x" + std::to_string(altezza));
        test::TempFolder cartella;
        const fs::path json = cartella / "schermo.json";
        test::WriteFileBytes(json, "{\"screens\": [{\"name\": \"prova\", \"x\": 0, \"y\": 0, \"width\": " +
                                       std::to_string(larghezza) + ", \"height\": " + std::to_string(altezza) +
                                       ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
        QProcess figlio;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + QString::fromStdString(json.string()));
        env.insert("PARVELA_SCHERMO_PROVA", QString("%1x%2").arg(larghezza).arg(altezza));
        figlio.setProcessEnvironment(env);
        figlio.setProcessChannelMode(QProcess::MergedChannels);
        figlio.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ScreenSizeRun.*"});
        ASSERT_TRUE(figlio.waitForFinished(240000));
        const QString uscita = QString::fromLocal8Bit(figlio.readAll());
        EXPECT_EQ(figlio.exitCode(), 0) << uscita.toStdString();
        EXPECT_TRUE(uscita.contains("[  PASSED  ] 1 test")) << uscita.toStdString();
    }
}

// The program over its shipped folder, its main window at a size (by default large enough for every
// default layout), with a new project of a model.
void NuovoProgettoInProgramma(const fs::path& cartella, std::unique_ptr<MDIMain>& main, const char* modello,
                              QSize dimensione = QSize(1600, 1000)) {
    test::PreparaStatoProgramma(cartella, 10000);
    test::CopiaCartellaProgramma(cartella);
    test::ApriFinestraPrincipale(main, cartella);
    ASSERT_TRUE(main);
    main->resize(dimensione);
    QApplication::processEvents();
    test::NuovoProgettoDelModello(*main, modello, "layout");
}

// A page editor's alarm window that the model's layout minimises comes back, restored, clear of the
// page editor rather than under it.
TEST(DefaultLayoutInProgram, AMinimisedAlarmEditorComesBackClearOfThePageEditor) {
    test::TempFolder cartella;
    std::unique_ptr<MDIMain> main;
    ASSERT_NO_FATAL_FAILURE(NuovoProgettoInProgramma(cartella.path(), main, "HOR_620"));
    FinestraEditor* allarmi = main->Editor("frmAllarmiGraph");
    FinestraEditor* pagina = main->Editor("frmDisplayGraph");
    ASSERT_TRUE(allarmi && pagina);
    EXPECT_TRUE(allarmi->isMinimized());
    allarmi->showNormal();
    EXPECT_FALSE(allarmi->geometry().intersects(pagina->geometry()))
        << allarmi->x() << "," << allarmi->y() << " page " << pagina->x() << "," << pagina->y();
    EXPECT_TRUE(QRect(QPoint(), main->Area()->viewport()->size()).contains(allarmi->geometry()));
    test::RipristinaStatoProgramma(main);
}

// The windows a new project's layout minimises stand where the user sees them: not behind the tool
// palette or the property window, and inside the editors' area.
TEST(DefaultLayoutInProgram, MinimisedEditorsAreNotBehindThePalette) {
    for (const auto& [modello, dimensione] : {std::pair{"HOR_620", QSize(1600, 1000)}, std::pair{"HO_610", QSize(1600, 1000)},
                                              std::pair{"HOR_620", QSize(1024, 640)}, std::pair{"HO_610", QSize(1024, 640)}}) {
        SCOPED_TRACE(std::string(modello) + " " + std::to_string(dimensione.width()));
        test::TempFolder cartella;
        std::unique_ptr<MDIMain> main;
        ASSERT_NO_FATAL_FAILURE(NuovoProgettoInProgramma(cartella.path(), main, modello, dimensione));
        QApplication::processEvents();
        FinestraEditor* allarmi = main->Editor("frmAllarmiGraph");
        ASSERT_NE(allarmi, nullptr);
        ASSERT_TRUE(allarmi->isMinimized());
        // Again after the main window is made smaller: the area lays its icons out anew.
        for (int volta = 0; volta < 2; ++volta) {
            if (volta == 1) {
                main->resize(dimensione - QSize(40, 60));
                QApplication::processEvents();
                QApplication::processEvents();
            }
            const QRect area(main->Area()->viewport()->mapToGlobal(QPoint()), main->Area()->viewport()->size());
            for (const char* nome : {"frmAllarmiGraph", "frmVariabiliPagina"}) {
                FinestraEditor* e = main->Editor(nome);
                if (!e || !e->isMinimized()) continue;
                const QRect icona(e->mapToGlobal(QPoint()), e->size());
                EXPECT_TRUE(area.contains(icona)) << nome;
                for (QWidget* w : QApplication::allWidgets()) {
                    if (w->objectName() != "frmToolWindow" && w->objectName() != "frmProprieta") continue;
                    if (!w->isVisible()) continue;
                    const QRect attrezzo(w->mapToGlobal(QPoint()), w->size());
                    EXPECT_FALSE(attrezzo.intersects(icona))
                        << nome << " at " << icona.x() << "," << icona.y() << " " << icona.width() << "x" << icona.height()
                        << " under " << w->objectName().toStdString() << " at " << attrezzo.x() << "," << attrezzo.y()
                        << " " << attrezzo.width() << "x" << attrezzo.height() << " pass " << volta;
                }
            }
        }
        test::RipristinaStatoProgramma(main);
    }
}

// The default layout of the model kinds the tests above do not open: the page editor at its place
// (twips over 15) and in front, the windows the layout minimises minimised, the others not.
TEST(DefaultLayoutInProgram, EachModelKindPlacesThePageEditorAndMinimisesItsWindows) {
    struct Caso {
        const char* modello;
        QPoint pagina;
        std::vector<const char*> ridotte, normali;
    };
    const Caso casi[] = {
        {"NUO_780", {100 / 15, 200 / 15}, {}, {"frmAllarmiText", "frmPulsanti", "frmVariabiliPagina"}},
        {"NUI_780", {100 / 15, 200 / 15}, {"frmVariabiliPagina"}, {"frmAllarmiText", "frmPulsanti"}},
        {"NUI_2780", {1000 / 15, 200 / 15}, {"frmAllarmiText", "frmVariabiliPagina"}, {"frmPulsanti"}},
        {"HO_610", {4000 / 15, 100 / 15}, {"frmAllarmiGraph"}, {"frmToolWindow", "frmProprieta"}},
        {"HOZ_620", {200 / 15, 300 / 15}, {}, {"frmAllarmiText", "frmPulsanti", "frmVariabiliPagina"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modello);
        test::TempFolder cartella;
        std::unique_ptr<MDIMain> main;
        ASSERT_NO_FATAL_FAILURE(NuovoProgettoInProgramma(cartella.path(), main, c.modello));
        const bool testo = Maiuscolo(catalogo::Terminale().ConfigurazioneTerminale.Display) == "TEXT";
        FinestraEditor* pagina = main->Editor(testo ? "frmDisplayText" : "frmDisplayGraph");
        ASSERT_NE(pagina, nullptr);
        EXPECT_EQ(pagina->pos(), c.pagina);
        EXPECT_EQ(main->Area()->activeSubWindow(), pagina);
        for (const char* n : c.ridotte) {
            ASSERT_NE(main->Editor(n), nullptr) << n;
            EXPECT_TRUE(main->Editor(n)->isMinimized()) << n;
        }
        for (const char* n : c.normali) {
            ASSERT_NE(main->Editor(n), nullptr) << n;
            EXPECT_FALSE(main->Editor(n)->isMinimized() || main->Editor(n)->isHidden()) << n;
        }
        test::RipristinaStatoProgramma(main);
    }
}

// On a small screen every editor window the shell places stands wholly inside the area: at the
// model's default layout, shown by the user from its minimised or hidden state, and after a larger
// main window is made that small. What does not fit scrolls inside its window.
TEST(DefaultLayoutInProgram, EveryWindowKindFitsASmallArea) {
    struct Caso {
        const char* finestra;
        const char* modello;
    };
    const Caso casi[] = {
        {"frmDisplayText", "QO_670"},  {"frmAllarmiText", "QO_670"},  {"frmPulsanti", "QO_670"},
        {"frmVariabiliPagina", "QO_670"}, {"frmDisplayGraph", "HO_610"}, {"frmAllarmiGraph", "HO_610"},
        {"frmToolWindow", "HO_610"},   {"frmProprieta", "HO_610"},    {"frmPulsanti", "HO_610"},
        {"frmDisplayGraph", "QO_671"}, {"frmPulsanti", "QO_671"},
    };
    for (const QSize dimensione : {QSize(640, 480), QSize(800, 600)}) {
        for (const bool daGrande : {false, true}) {
            for (const char* modello : {"QO_670", "HO_610", "QO_671"}) {
                SCOPED_TRACE(std::string(modello) + " " + std::to_string(dimensione.width()) +
                             (daGrande ? " made smaller" : " placed"));
                test::TempFolder cartella;
                std::unique_ptr<MDIMain> main;
                ASSERT_NO_FATAL_FAILURE(NuovoProgettoInProgramma(cartella.path(), main, modello,
                                                                 daGrande ? QSize(1280, 1000) : dimensione));
                if (daGrande) main->resize(dimensione);
                QApplication::processEvents();
                QApplication::processEvents();
                const QRect area(QPoint(), main->Area()->viewport()->size());
                for (const Caso& c : casi) {
                    if (std::string(c.modello) != modello) continue;
                    FinestraEditor* f = main->Editor(c.finestra);
                    ASSERT_NE(f, nullptr) << c.finestra;
                    // Shown as the user would show it, from the menu's or the icon's state.
                    if (f->isMinimized()) f->showNormal();
                    if (f->isHidden()) f->show();
                    QApplication::processEvents();
                    const QRect g = f->geometry();
                    EXPECT_TRUE(area.contains(g)) << c.finestra << " at " << g.x() << "," << g.y() << " " << g.width()
                                                  << "x" << g.height() << " in " << area.width() << "x"
                                                  << area.height();
                }
                test::RipristinaStatoProgramma(main);
            }
        }
    }
}

TEST(ScreenSizeRun, MainLadderDebuggerAndHelpInsideTheScreen) {
    const QString atteso = qEnvironmentVariable("PARVELA_SCHERMO_PROVA");
    if (atteso.isEmpty()) GTEST_SKIP() << "run by ScreenSizes on a screen of a given size";
    const QRect disponibile = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(QString("%1x%2").arg(disponibile.width()).arg(disponibile.height()), atteso);
    QObject regola;
    comune::ui::TieniFinestreNelloSchermo(&regola);
    test::TempFolder cartella;
    test::PreparaStatoProgramma(cartella.path(), 10000);
    test::CopiaCartellaProgramma(cartella.path());
    std::unique_ptr<MDIMain> main;
    test::ApriFinestraPrincipale(main, cartella.path());
    ASSERT_TRUE(main);
    auto dentro = [&](const QWidget* w, const char* nome) {
        ASSERT_NE(w, nullptr) << nome;
        EXPECT_TRUE(w->isVisible()) << nome;
        EXPECT_TRUE(disponibile.contains(w->frameGeometry()))
            << nome << " at " << w->frameGeometry().x() << "," << w->frameGeometry().y() << " "
            << w->frameGeometry().width() << "x" << w->frameGeometry().height();
    };
    dentro(main.get(), "main window");
    EXPECT_GE(main->width(), disponibile.width() * 3 / 5);
    EXPECT_GE(main->height(), disponibile.height() * 3 / 5);

    const fs::path progetto = cartella / "plc_ladder_hov610.vrl";
    fs::copy_file(fs::path(PARVELA_TEST_DATA) / "real/plc_ladder_hov610.vrl", progetto);
    ASSERT_TRUE(main->caricaProgetto(progetto.string()));
    main->Azione("mnuLadder")->trigger();
    dentro(ladder::ui::FinestraLadderAperta(), "ladder");
    auto* debugger = new device::ui::frmDebug(main.get());
    debugger->show();
    dentro(debugger, "debugger");
    auto* guida = docs::ui::ApriGuida(main.get(), "index");
    dentro(guida, "help");
    guida->close();
    debugger->close();
    if (auto* l = ladder::ui::FinestraLadderAperta()) l->close();
    test::RipristinaStatoProgramma(main);
}

}  // namespace

namespace {

// Where the box stood when it was answered, against the window it should stand over.
void BoxCentratoSu(QWidget* box, const QWidget* finestra) {
    ASSERT_NE(qobject_cast<QMessageBox*>(box), nullptr) << test::modali::Nome(box);
    EXPECT_EQ(box->parentWidget(), finestra);
    EXPECT_TRUE(finestra->frameGeometry().contains(box->frameGeometry().center()))
        << "box at " << box->x() << "," << box->y() << ", window at " << finestra->x() << "," << finestra->y();
}

}  // namespace

// A box with a short text, and the language chooser, are wide enough for their title bar to show the
// title whole ("Terminal Programming", "Export Subroutine", "Select Language").
TEST_F(MainWindow, ShortBoxesAndTheLanguageChooserShowTheirTitleWhole) {
    // The title in the title bar's font, beside the window's icon and close button and their margins:
    // a title-bar height each.
    auto serve = [](const QWidget* w) {
        const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
        return fm.horizontalAdvance(w->windowTitle()) + 3 * w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
    };
    for (const char* titolo : {"Terminal Programming", "Export Subroutine", "Programmazione Terminale"}) {
        int larghezza = 0, voluta = 0;
        AllaProssimaModale([&](QWidget* box) {
            larghezza = box->width();
            voluta = serve(box);
            Premi(box, QMessageBox::Ok);
        });
        platform::MsgBox("Done!", platform::Stile::Information, titolo);
        EXPECT_GE(larghezza, voluta) << titolo;
    }
    frmSceltaLingua lingua(main.get());
    lingua.show();
    QApplication::processEvents();
    EXPECT_EQ(lingua.windowTitle(), "Select Language");
    EXPECT_GE(lingua.width(), serve(&lingua));
    lingua.close();
}

TEST_F(MainWindow, AMessageBoxStandsOverItsWindowWhenNoWindowIsActive) {
    // As under a desktop without a window manager, or between one dialog closing and the next
    // window taking the focus.
    main->move(300, 200);
    QApplication::setActiveWindow(nullptr);
    AllaProssimaModale([&](QWidget* box) {
        BoxCentratoSu(box, main.get());
        Premi(box, QMessageBox::Ok);
    });
    platform::MsgBox("over the main window");

    QDialog dialogo(main.get());
    dialogo.setObjectName("dlgDavanti");
    dialogo.resize(300, 200);
    AllaProssimaModale([&](QWidget* d) {
        ASSERT_EQ(d, &dialogo);
        d->move(700, 400);
        QApplication::setActiveWindow(nullptr);
        AllaProssimaModale([&](QWidget* box) {
            BoxCentratoSu(box, &dialogo);
            Premi(box, QMessageBox::Ok);
        });
        platform::MsgBox("over the dialog");
        dialogo.accept();
    });
    dialogo.exec();
}

// A text project whose file holds no text alarm (one read back from a terminal that had none) opens
// without one, and turning its pages leaves it so: the alarm editor makes its first alarm only when
// asked to load one, so the project stays as saved.
TEST_F(MainWindow, ATextProjectWithoutAlarmsStaysUnchangedWhenItsPagesTurn) {
    NuovoProgetto("QO_670", "Linea 1");
    main->PulsanteBarra("Toolbar1", 2)->trigger();  // append a page
    const fs::path file = cartella / "Progetti/senza.vrl";
    fs::create_directories(file.parent_path());
    AllaProssimaModale([&](QWidget* w) { ScegliFile(w, file); });
    A("mnuSalva")->trigger();
    std::string testo = comune::LeggiFile(file, comune::TipoFileEsterno::Progetto);
    const std::size_t da = testo.find("[allarmeStringa1]"), riga = testo.find("NAllarmi=1\r\n");
    ASSERT_NE(da, std::string::npos);
    ASSERT_NE(riga, std::string::npos);
    testo.erase(da, testo.find("\r\n\r\n", da) + 4 - da);
    testo.replace(riga, 10, "NAllarmi=0");
    {
        std::ofstream(file, std::ios::binary) << testo;
    }
    NuovoProgetto("QO_670", "altro");
    AllaProssimaModale([](QWidget* w) { Premi(w, QMessageBox::No); });  // do not save the new one
    AllaProssimaModale([&](QWidget* w) { ScegliFile(w, file); });
    A("mnuApri")->trigger();
    ASSERT_EQ(progetto::Progetto().Flag.PercorsoProgetto, file.string());
    EXPECT_EQ(progetto::Ub(progetto::Progetto().Lingue[1].AllarmiTesto), 0);
    A("mnuPaginaSuccessiva")->trigger();
    EXPECT_EQ(progetto::Progetto().Flag.PaginaCorrente, 2);
    A("mnuPrimaPagina")->trigger();
    EXPECT_EQ(progetto::Ub(progetto::Progetto().Lingue[1].AllarmiTesto), 0);
    EXPECT_FALSE(main->Documento().Documento().Modificato());
}
