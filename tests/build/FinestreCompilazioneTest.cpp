#include "build/Banco.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "compile/CompilatoreS20.h"
#include "compile/build/Compilazione.h"
#include "compile/ui/frmDimensioni.h"
#include "ladder/StatoLadder.h"
#include "platform/EventPump.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/Processo.h"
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
#include <QtTest/QTest>

#include <gtest/gtest.h>
#include "support/Modali.h"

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
    void SetUp() override { comune::ImpostaOffsetLingua(10000); }
    void TearDown() override { comune::ImpostaOffsetLingua(0); }
};

using SizesWindow = FinestraDimensioni;

TEST_F(SizesWindow, ShowsFiguresBarsAndWarnings) {
    FigureDimensioni f;
    f.programma = {0xF000, 0xFFFF, 94, 0xF000, true, "61440 / 65535", "94 %", ""};
    f.pagine = {0x10, 0xFFFF, 0, 0x10, false, "16 / 65535", "0 %", ""};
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
    EXPECT_FALSE(w.findChild<QLabel*>("lblOltre")->isVisible());

    f.mostraPagine = false;
    f.pagine.avviso = true;  // the page area's warning does not go with its row
    ui::frmDimensioni senzaDisplay(f);
    senzaDisplay.show();
    for (const char* nome : {"lblPage", "lblDimPage", "PBarPage", "lbludm2", "lblPercPage", "Label2"})
        EXPECT_FALSE(senzaDisplay.findChild<QWidget*>(nome)->isVisible()) << nome;
    EXPECT_TRUE(senzaDisplay.findChild<QWidget*>("PBarProg")->isVisible());
    EXPECT_TRUE(senzaDisplay.findChild<QWidget*>("imgAttentionPage")->isVisible());
    senzaDisplay.findChild<QPushButton*>("cmdChiudi")->click();
    EXPECT_FALSE(senzaDisplay.isVisible());

    // Areas past their limit are told below the rows, one line each, whatever rows show.
    f.programma = {0x10001, 0xFFFF, 100, 0xFFFF, true, "65537 / 65535", "100 %", "Program area, bytes over the limit: 2"};
    f.pagine.testoOltre = "Page area, bytes over the limit: 1";
    ui::frmDimensioni oltre(f);
    oltre.show();
    QLabel* l = oltre.findChild<QLabel*>("lblOltre");
    EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(l->text(), "Program area, bytes over the limit: 2\nPage area, bytes over the limit: 1");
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

    // A new WYL_31 project with the fixture's instruction list and a stand-in for its PLC compiler
    // (the body of a script); the model folder.
    fs::path ProgettoConCompilatore(const std::string& corpo) {
        NuovoProgetto("WYL_31");
        progetto::Progetto().Dati.Programmazione = 0;
        progetto::Progetto().Dati.PLC_Dir = (cartella / "lista.plc").string();
        const fs::path tarnac = cartella / "stand-in-tarnac";
        test::WriteScript(tarnac, corpo);
        EXPECT_TRUE(platform::SaveSetting(kSezioneStrumenti, "tarnac", tarnac.string()));
        return cartella / "Wyl_31";
    }

    // F6 pressed in the main window, its messages counted from here; the build of `modello` ended.
    void F6(const fs::path& modello) {
        sink.messaggi.clear();
        main->Azione("mnuCompila")->setEnabled(true);
        // The wait window of the last build took the focus with it: F6 goes to the main window.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        QTest::keyClick(main.get(), Qt::Key_F6);
        ASSERT_TRUE(fs::exists(modello / "go.end")) << "F6 did not build";
    }

    test::TempFolder cartella;
    platform::RecordingMessageSink sink;
    std::unique_ptr<shell::ui::MDIMain> main;
};

using BuildCommand = ComandoCompila;

TEST_F(BuildCommand, TheMenuItemBuildsTheProjectWithTheWaitWindow) {
    NuovoProgetto("WYL_31");
    ASSERT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=WYL_31");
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
    EXPECT_EQ(memoria, compile::Compilato().testoMemoria);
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

// The ladder program and the build output are the open project's: a new or an opened project
// brings neither of the previous one's, already when the views hear of it; a new project given up
// at its options puts both back with the project.
TEST_F(BuildCommand, ANewOrOpenedProjectBringsNoProgramNorBuildOutputOfThePreviousOne) {
    NuovoProgetto("WYL_31");
    progetto::DocumentoProgetto& doc = main->Documento().Documento();
    // An instruction-list project: its opening leaves the ladder state as it finds it.
    doc.Esegui([this](progetto::ModelloProgetto& p) {
        p.Dati.Programmazione = 0;
        p.Dati.PLC_Dir = (cartella / "lista.plc").string();
    });
    const fs::path file = cartella / "Progetti/lista.vrl";
    // The save names the instruction list first, then the project.
    test::AllaProssimaModale([&](QWidget* w) {
        test::AllaProssimaModale([&](QWidget* v) { test::ScegliFile(v, file); });
        test::ScegliFile(w, cartella / "Progetti/lista.plc");
    });
    main->Azione("mnuSalva")->trigger();
    ASSERT_TRUE(fs::exists(file));

    // What a view told of the whole project sees of the previous one's program and build.
    std::vector<std::string> visto;
    const int chiave = doc.Ascolta([&](unsigned parti) {
        if (!(parti & progetto::ParteFile)) return;
        const progetto::DocumentoProgetto& letto = doc;
        bool programma = false;
        for (const ladder::CNetwork& n : ladder::LadderDi(letto).ProgettoCorrente.Networks)
            programma = programma || n.Titolo == "Previous";
        const compile::ModelloCompilato& build = compile::CompilatoDi(letto);
        const bool compilato = build.riuscito || !build.righe.empty();
        visto.push_back(std::string(programma ? "program" : "-") + (compilato ? " build" : " -"));
    });
    const auto precedente = [&] {
        ladder::NuovoProgettoLadder(doc, "Previous", true);
        ladder::LadderDi(doc).ProgettoCorrente.Networks[0].Titolo = "Previous";
        ASSERT_TRUE(compile::CompilaPagine(doc.Modello(), compile::ContestoTerminale(doc.Terminale())));
        ASSERT_TRUE(compile::CompilatoDi(doc).riuscito);
        visto.clear();
    };
    ASSERT_NO_FATAL_FAILURE(precedente());
    NuovoProgetto("WYL_31");
    EXPECT_EQ(visto, std::vector<std::string>{"- -"});

    ASSERT_NO_FATAL_FAILURE(precedente());
    sink.risposte = {platform::Risposta::No};  // the new project's edits are not saved
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    EXPECT_EQ(visto, std::vector<std::string>{"- -"});
    EXPECT_EQ(doc.Modello().Flag.PercorsoProgetto, file.string());

    ASSERT_NO_FATAL_FAILURE(precedente());
    const std::string righe = compile::CompilatoDi(doc).righe;
    test::AllaProssimaModale([](QWidget* w) {
        test::AllaProssimaModale([](QWidget* o) { o->close(); });
        w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
    });
    main->Azione("mnuNuovo")->trigger();
    EXPECT_EQ(doc.Modello().Flag.PercorsoProgetto, file.string());
    EXPECT_EQ(ladder::LadderDi(doc).ProgettoCorrente.Networks.at(0).Titolo, "Previous");
    EXPECT_EQ(compile::CompilatoDi(doc).righe, righe);
    doc.Smetti(chiave);
}

// A tool of the batch that does not end: Cancel in the wait window ends the build and the tool with
// it, so nothing of the given-up build goes on in the model folder.
TEST_F(BuildCommand, CancelStopsAToolThatDoesNotEnd) {
    if (platform::TrovaEseguibile("h8300-hms-as").empty() || platform::TrovaEseguibile("h8300-hms-ld").empty())
        GTEST_SKIP() << "H8 tools not installed";
    const fs::path modello = ProgettoConCompilatore("echo started > started.txt; sleep 20; echo finished > finished.txt");
    QTimer annulla;
    QObject::connect(&annulla, &QTimer::timeout, [&] {
        if (!fs::exists(modello / "started.txt")) return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmWait" && w->isVisible())
                if (auto* b = w->findChild<QPushButton*>("cmdAnnulla")) QTest::mouseClick(b, Qt::LeftButton);
    });
    annulla.start(5);
    sink.messaggi.clear();
    main->Azione("mnuCompila")->setEnabled(true);
    main->Azione("mnuCompila")->trigger();
    annulla.stop();
    EXPECT_TRUE(sink.messaggi.empty()) << sink.messaggi.front().testo;
    ASSERT_TRUE(fs::exists(modello / "started.txt"));
    // The build returns once its batch has ended (a new one started at once would run beside it).
    ASSERT_TRUE(fs::exists(modello / "go.end"));
    EXPECT_EQ(ReadFileBytes(modello / "go.end"), "failed\r\n");
    EXPECT_FALSE(fs::exists(modello / "finished.txt")) << "the tool ran to its end";
    EXPECT_NE(ReadFileBytes(modello / "go.log").find("stopped while running"), std::string::npos);
    for (const char* immagine : {"pages.s20", "plc.s20", "user.s20"})
        EXPECT_FALSE(fs::exists(modello / immagine)) << immagine;
}

// The compile button is on while the batch runs; pressed again it starts no second build beside the
// first, in the same model folder.
TEST_F(BuildCommand, NoSecondBuildStartsWhileOneRuns) {
    if (platform::TrovaEseguibile("h8300-hms-as").empty() || platform::TrovaEseguibile("h8300-hms-ld").empty())
        GTEST_SKIP() << "H8 tools not installed";
    const fs::path modello = ProgettoConCompilatore(
        "echo x >> starts.txt; i=0; while [ ! -f release ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done; "
        "exec '" + std::string(PARVELA_BIN_DIR) + "/tarnac' \"$@\"");
    QAction* pulsante = main->PulsanteBarra("Toolbar1", 10);
    if (!pulsante) pulsante = main->Azione("mnuCompila");
    bool premuto = false, acceso = false;
    QTimer ancora, libera;
    QObject::connect(&ancora, &QTimer::timeout, [&] {
        if (premuto || !fs::exists(modello / "starts.txt")) return;
        premuto = true;
        acceso = pulsante->isEnabled();
        pulsante->trigger();
    });
    QObject::connect(&libera, &QTimer::timeout, [&] {
        if (premuto) WriteFileBytes(modello / "release", "");
    });
    ancora.start(5);
    libera.start(5);
    sink.messaggi.clear();
    main->Azione("mnuCompila")->setEnabled(true);
    main->Azione("mnuCompila")->trigger();
    ancora.stop();
    libera.stop();
    ASSERT_TRUE(premuto);
    EXPECT_TRUE(acceso);
    EXPECT_EQ(ReadFileBytes(modello / "starts.txt"), "x\n") << "a second batch ran";
    EXPECT_TRUE(sink.messaggi.empty()) << sink.messaggi.front().testo;
    EXPECT_EQ(ReadFileBytes(modello / "go.end"), "ok\r\n");
    EXPECT_TRUE(fs::exists(modello / "plc.s20"));
}

// F6 on a QO_721 project with a PLC, in the program's own order, with the real H8/300 tools and a
// stand-in for the outside PLC compiler given under [Tools]; each failing tool is a small script
// given in its place. The build succeeds only when every step did, and a failed one is named in the
// box with its tool, exit status, reason and last lines, and takes the images with it.
TEST_F(BuildCommand, F6SucceedsOnlyWhenEveryStepDid) {
    if (platform::TrovaEseguibile("h8300-hms-as").empty() || platform::TrovaEseguibile("h8300-hms-ld").empty())
        GTEST_SKIP() << "H8 tools not installed";
    fs::copy(fs::path(PARVELA_SHIPPED_DATA) / "models/QO_721", cartella / "QO_721");
    NuovoProgetto("QO_721");
    ASSERT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=QO_721");
    ASSERT_TRUE(catalogo::Terminale().ConfigurazioneTerminale.PlcPresente);
    progetto::Progetto().Dati.Programmazione = 0;
    progetto::Progetto().Dati.PLC_Dir = (cartella / "lista.plc").string();
    const fs::path modello = cartella / "QO_721";
    const fs::path vorsk = cartella / "stand-in-vorsk";
    test::WriteScript(vorsk, "cp '" + (cartella / "plc.asm").string() + "' plc.asm; cp '" + (cartella / "vorsk.err").string() +
                                 "' Vorsk.err");
    ASSERT_TRUE(platform::SaveSetting(kSezioneStrumenti, "vorsk", vorsk.string()));
    const std::string plc = "       .global _PLC\r\n_PLC:\r\n       rts\r\n\r\n       .end\r\n";
    const std::string passo = "ERROR The build stopped at this step of go.bat: ";
    const struct {
        const char* nome;
        std::string plc;    // the PLC compiler's output
        std::string esito;  // its error file
        const char* as;     // stand-ins; nullptr: the real tool
        const char* ld;
        std::vector<std::string> attesi;  // in the box, in order; empty: the build succeeds
    } casi[] = {
        {"every step sound", plc, "Errors: none\r\n", nullptr, nullptr, {}},
        {"assembler killed by a signal", plc, "Errors: none\r\n", "echo assembling; kill -9 $$", nullptr,
         {passo + "[3] ..\\h8300-as pages.asm -o pages.obj", "\rTool: " + (cartella / "as").string(),
          "\rExit status: 137", "\rEnded by signal: 9", "\rLast lines of its output:\r    assembling"}},
        {"assembler that writes an empty object", plc, "Errors: none\r\n", ": > \"$3\"", nullptr,
         {passo + "[3] ", "\rExit status: 1", "\rEmpty output: pages.obj"}},
        {"linker that writes only S0 and S9", plc, "Errors: none\r\n", nullptr,
         "printf 'S0030000FC\\r\\nS9030000FC\\r\\n' > \"$3\"",
         {passo + "[4] ..\\h8300-ld pages.obj -o pages.s20", "\rNo data record in the image: pages.s20"}},
        {"truncated PLC source", "       .global _PLC\r\n_PLC:\r\n", "Errors: none\r\n", nullptr, nullptr,
         {passo + "[11] ..\\h8300-as plc.asm -o plc.obj", "\rThe source is cut short (no .end line): plc.asm"}},
        {"the PLC compiler's own error", "", "line 2: unknown operand\r\n", nullptr, nullptr,
         {"ERROR line 2: unknown operand"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        WriteFileBytes(cartella / "plc.asm", c.plc);
        WriteFileBytes(cartella / "vorsk.err", c.esito);
        for (const auto& [nome, corpo] : {std::pair{"h8300-as", c.as}, std::pair{"h8300-ld", c.ld}}) {
            const fs::path script = cartella / (std::string(nome) == "h8300-as" ? "as" : "ld");
            if (corpo) test::WriteScript(script, corpo);
            ASSERT_TRUE(platform::SaveSetting(kSezioneStrumenti, nome, corpo ? script.string() : std::string()));
        }
        ASSERT_NO_FATAL_FAILURE(F6(modello));
        const std::string log = ReadFileBytes(modello / "go.log");
        if (c.attesi.empty()) {
            EXPECT_TRUE(sink.messaggi.empty()) << sink.messaggi.front().testo << log;
            // The model folder's page source is the assembler's dialect; the program folder keeps the other.
            EXPECT_NE(ReadFileBytes(modello / "pages.asm").find("       .h8300s"), std::string::npos);
            EXPECT_NE(ReadFileBytes(cartella / "pages.asm").find("ASEG"), std::string::npos);
            for (const char* immagine : {"pages.s20", "plc.s20", "user.s20"})
                EXPECT_TRUE(fs::exists(modello / immagine)) << immagine;
            std::string info;
            test::Shell(modello, "srec_info user.s20", info);
            EXPECT_NE(info.find("020000 - "), std::string::npos) << info;
            continue;
        }
        ASSERT_EQ(sink.messaggi.size(), 1u) << log;
        const std::string& testo = sink.messaggi[0].testo;
        std::size_t dove = 0;
        for (const std::string& atteso : c.attesi) {
            dove = testo.find(atteso, dove);
            EXPECT_NE(dove, std::string::npos) << atteso << "\n" << testo;
        }
        for (const char* immagine : {"pages.s20", "plc.s20", "user.s20"})
            EXPECT_FALSE(fs::exists(modello / immagine)) << immagine;
    }
}


// F6 on a QO_686C project, whose recipe has no error file: a failed tool of its batch is named in the
// box with its step, exit status and last lines, as on every other model.
TEST_F(BuildCommand, F6OnAModelWithoutErrorFileNamesTheFailedTool) {
    fs::copy(fs::path(PARVELA_SHIPPED_DATA) / "models/QO_686C", cartella / "QO_686C");
    NuovoProgetto("QO_686C");
    ASSERT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=QO_686C");
    ASSERT_TRUE(catalogo::Terminale().ConfigurazioneTerminale.PlcPresente);
    const fs::path modello = cartella / "QO_686C";
    // Every outside tool of the recipe is a stand-in; the first one fails.
    for (const char* nome : {"fasm911s", "fcc911s", "flnk911s", "f2ms", "h8300-as", "h8300-ld"}) {
        const fs::path script = cartella / (std::string("stand-in-") + nome);
        test::WriteScript(script, std::string(nome) == "fasm911s"
                                      ? "echo assembling globals; echo 'globals.asm(3): undefined symbol _Tick'; exit 2"
                                      : "exit 0");
        ASSERT_TRUE(platform::SaveSetting(kSezioneStrumenti, nome, script.string()));
    }
    ASSERT_NO_FATAL_FAILURE(F6(modello));
    ASSERT_EQ(sink.messaggi.size(), 1u) << ReadFileBytes(modello / "go.log");
    EXPECT_EQ(sink.messaggi[0].idTitolo, 945);
    const std::string& testo = sink.messaggi[0].testo;
    std::size_t dove = 0;
    for (const std::string& atteso :
         {std::string("ERROR The build stopped at this step of go.bat: [7] \\bin\\m91\\bin\\fasm911s obj\\globals.asm"),
          "\rTool: " + (cartella / "stand-in-fasm911s").string(), std::string("\rExit status: 2"),
          std::string("\rLast lines of its output:\r    assembling globals\r    globals.asm(3): undefined symbol _Tick")}) {
        dove = testo.find(atteso, dove);
        EXPECT_NE(dove, std::string::npos) << atteso << "\n" << testo;
    }
    EXPECT_FALSE(fs::exists(modello / "user.s20"));
}

}  // namespace
