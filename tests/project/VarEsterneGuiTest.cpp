// The external variables, CAN configuration variables, fieldbus nodes and expansion inputs as the
// options dialog and its windows edit them: through the main window's options item, stored in the
// project at once, kept by the project file and carried into the set-up source.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <deque>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/ImpostazioniProgramma.h"
#include "common/ui/TestoUi.h"
#include "compile/TabelleS20.h"
#include "compile/asm/SorgenteSetup.h"
#include "compile/build/LadderProgetto.h"
#include "ladder/StatoLadder.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/Processo.h"
#include "project/FileProgetto.h"
#include "project/ProfiloCatalogo.h"
#include "project/Progetto.h"
#include "project/ui/DocumentoQt.h"
#include "project/ui/EditorVarEsterne.h"
#include "project/ui/SupportoEditori.h"
#include "support/Attesa.h"
#include "support/BancoPrincipale.h"
#include "support/Modali.h"
#include "support/TempFolder.h"

using namespace parvela;
namespace fs = std::filesystem;
using test::AllaProssimaModale;

namespace {

template <class W = QWidget>
W* Trova(QWidget* w, const char* nome) {
    W* c = w->findChild<W*>(nome);
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

void Scegli(QWidget* w, const char* combo, const QString& testo) {
    auto* c = Trova<QComboBox>(w, combo);
    const int i = c->findText(testo);
    ASSERT_GE(i, 0) << combo << " has no " << testo.toStdString();
    c->setCurrentIndex(i);
}

void Riga(QWidget* w, const char* lista, int riga) {
    auto* v = Trova<QListView>(w, lista);
    v->setCurrentIndex(v->model()->index(riga, 0));
}

QStringList Righe(QWidget* w, const char* lista) {
    QStringList r;
    auto* m = Trova<QListView>(w, lista)->model();
    for (int i = 0; i < m->rowCount(); ++i) r << m->index(i, 0).data().toString();
    return r;
}

bool Visibile(QWidget* w, const char* nome) { return Trova<QWidget>(w, nome)->isVisibleTo(w); }

class VarEsterne : public ::testing::Test {
protected:
    void SetUp() override {
        test::PreparaStatoProgramma(cartella.path(), 0);
        // The new project's pauses on a fast clock: the product's own waits stay as they are.
        platform::HiResTimer::Instance().SetScale(50);
        platform::InstallMessageSink(&sink);
        // The input box answers from the script: "*" takes the default offered.
        progetto::ui::ImpostaCasellaInput([this](const QString& prompt, const QString& titolo, const std::string& pred)
                                              -> std::optional<std::string> {
            chieste.push_back({titolo.toStdString(), pred});
            (void)prompt;
            if (nomi.empty()) return std::nullopt;
            std::string n = nomi.front();
            nomi.pop_front();
            return n == "*" ? pred : n;
        });
        test::WriteFileBytes(cartella / "Parvela.cfg", test::ReadFileBytes(fs::path(PARVELA_TEST_DATA) / "options/Parvela.cfg"));
        test::WriteFileBytes(cartella / "Parvela.ini", comune::TestoSettaggi(comune::ImpostazioniProgramma{}));
        ASSERT_NO_FATAL_FAILURE(test::ApriFinestraPrincipale(main, cartella.path()));
    }
    void TearDown() override {
        progetto::ui::ImpostaCasellaInput({});
        platform::InstallMessageSink(nullptr);
        test::RipristinaStatoProgramma(main);
        platform::HiResTimer::Instance().Reset();
    }

    void NuovoProgetto(const QString& modello) {
        AllaProssimaModale([=](QWidget* w) {
            auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
            cmb->setCurrentIndex(cmb->findText(modello));
            ASSERT_GE(cmb->currentIndex(), 0);
            w->findChild<QLineEdit*>("txtProgetto")->setText("Linea");
            test::ConfermaOpzioniNuovoProgetto();
            w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
        });
        main->Azione("mnuNuovo")->trigger();
        sink.messaggi.clear();
    }

    void ApriOpzioni(std::function<void(QWidget*)> azione) {
        QAction* voce = main->Azione("mnuOptProgetto");
        ASSERT_TRUE(voce->isEnabled());
        AllaProssimaModale(std::move(azione));
        voce->trigger();
    }

    // Opens a window of the options dialog by its button; `azione` answers it.
    static void ApriFinestra(QWidget* o, const char* bottone, std::function<void(QWidget*)> azione) {
        AllaProssimaModale(std::move(azione));
        Trova<QPushButton>(o, bottone)->click();
    }

    void SalvaERiapri() {
        const fs::path file = cartella / "varext.vrl";
        const progetto::ProfiloTerminale t = progetto::ProfiloDaTerminale(catalogo::Terminale());
        // As a save does: the ladder's symbols reach the project's lines first.
        ASSERT_TRUE(compile::AggiornaLadderProgetto(main->Documento().Documento()));
        test::WriteFileBytes(file, progetto::ScriviProgetto(progetto::Progetto(), t));
        main->Documento().Documento().Salvato();
        progetto::Progetto().Flag.ProgettoSenzaNome = false;
        ASSERT_TRUE(main->caricaProgetto(file.string()));
    }

    // A CAN project whose three expansions the expansion window set (inputs 2, 2 and 6), saved.
    void TreEspansioniConfigurate() {
        NuovoProgetto("OPT_CAN");
        ApriOpzioni([](QWidget* o) {
            Trova<QComboBox>(o, "cmbEspansioni")->setCurrentIndex(3);
            ApriFinestra(o, "cmdConfigExpa", [](QWidget* f) {
                Trova<QComboBox>(f, "cmbExpa")->setCurrentIndex(2);
                Trova<QComboBox>(f, "cmbTypeInput")->setCurrentIndex(6);
                Trova<QPushButton>(f, "cmdOk")->click();
            });
            Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
        });
        ASSERT_EQ(Plc().Domotica.Tipo, (std::vector<std::string>{"", "2", "2", "6"}));
        main->Documento().Documento().Salvato();
    }

    const progetto::DatiPlc& Plc() const { return progetto::Progetto().Plc; }

    test::TempFolder cartella;
    platform::RecordingMessageSink sink;
    std::unique_ptr<shell::ui::MDIMain> main;
    std::deque<std::string> nomi;
    std::vector<std::pair<std::string, std::string>> chieste;  // title and default of each input box
};

using ExternalVariablesDialog = VarEsterne;

TEST_F(ExternalVariablesDialog, CanPageEditsVariablesAndNodesThatSurviveSavingAndReachTheSetUp) {
    NuovoProgetto("OPT_CAN");
    nomi = {"*", "POMPA", "VALVOLA", "POMPA_2", "*"};
    ApriOpzioni([this](QWidget* o) {
        Trova<QTabWidget>(o, "TabProgetto")->setCurrentIndex(2);
        Trova<QPushButton>(o, "cmdAddVar")->click();
        EXPECT_EQ(chieste.back().second, "EXTERNAL_001");
        // A COM port without master commands: no attribute, no position lists.
        EXPECT_EQ(Trova<QComboBox>(o, "cmbVarExtCom")->currentText(), "COM_0");
        EXPECT_FALSE(Visibile(o, "cmbAttribVar"));
        EXPECT_FALSE(Visibile(o, "cmbPosit"));
        Scegli(o, "cmbVarExtCom", "CAN_0");
        EXPECT_TRUE(Visibile(o, "cmbAttribVar"));
        EXPECT_TRUE(Visibile(o, "cmbPosit"));
        EXPECT_EQ(Trova<QLabel>(o, "lblDataPos")->text(), "Position");
        EXPECT_EQ(Trova<QLabel>(o, "lblCoeffVar")->text(), "Coefficiente [DEC]");
        Trova<QComboBox>(o, "cmbPosit")->setCurrentIndex(2);
        Trova<QComboBox>(o, "cmbNumPDO")->setCurrentIndex(5);
        Trova<QLineEdit>(o, "txtIndVarExt")->setText("610");
        Trova<QLineEdit>(o, "txtCoeffVar")->setText("70000");
        EXPECT_EQ(Trova<QLineEdit>(o, "txtCoeffVar")->text(), "65535");
        Trova<QRadioButton>(o, "optContinua_1")->setChecked(true);
        Trova<QPushButton>(o, "cmdSaveVar")->click();
        Trova<QPushButton>(o, "cmdAddVar")->click();
        Trova<QPushButton>(o, "cmdAddVar")->click();
        EXPECT_EQ(Righe(o, "listVarExt"),
                  (QStringList{"EXT_VAR_001 : EXTERNAL_001", "EXT_VAR_002 : POMPA", "EXT_VAR_003 : VALVOLA"}));
        Riga(o, "listVarExt", 2);
        Trova<QPushButton>(o, "cmdRinominaVar")->click();
        EXPECT_EQ(chieste.back().second, "VALVOLA");
        Riga(o, "listVarExt", 1);
        Trova<QPushButton>(o, "cmdDelVar")->click();  // the question is answered Yes
        EXPECT_EQ(Righe(o, "listVarExt"), (QStringList{"EXT_VAR_001 : EXTERNAL_001", "EXT_VAR_002 : POMPA_2"}));
        EXPECT_FALSE(Visibile(o, "cmbVarExtCom"));  // no entry shown after a delete

        Trova<QPushButton>(o, "cmdAddNodo")->click();
        EXPECT_EQ(chieste.back().second, "NODE_CAN_001");
        EXPECT_EQ(Righe(o, "listNodi"), QStringList{"NODE_001 : NODE_CAN_001"});
        EXPECT_EQ(Trova<QLineEdit>(o, "txtAddrPDO_0")->text(), "500");
        Trova<QLineEdit>(o, "txtNodo")->setText("10");
        Trova<QComboBox>(o, "cmbTipoNodo")->setCurrentIndex(4);
        for (int k = 0; k < 4; ++k) Trova<QLineEdit>(o, ("txtParam_" + std::to_string(k)).c_str())->setText(QString::number(k + 1));
        Trova<QCheckBox>(o, "chkIdPDO_0")->setChecked(true);
        Trova<QLineEdit>(o, "txtNumPDO_0")->setText("2");
        EXPECT_FALSE(Trova<QWidget>(o, "txtNumPDO_1")->isEnabled());
        sink.messaggi.clear();
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();  // OK: the node's edits are offered first
    });
    ASSERT_EQ(sink.Numeri(), std::vector<int>{815});
    EXPECT_EQ(sink.messaggi[0].testo.rfind("NODE_001 : ", 0), 0u);
    {
        const auto& v = Plc().VariabiliEsterne;
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(v[1].Com, "CAN_0");
        EXPECT_EQ(v[1].Pos, 37);
        EXPECT_EQ(v[1].Data, "DATA.610");
        EXPECT_EQ(v[1].Coef, 65535);
        EXPECT_EQ(v[1].Read, "1");
        EXPECT_EQ(v[2].Id, 2);
        EXPECT_EQ(v[2].Nome, "POMPA_2");
        EXPECT_EQ(Plc().Nodi[1].Addr, "10");
        EXPECT_EQ(Plc().Nodi[1].Type, "4");
        const auto& simboli = ladder::Ladder().TabellaSimboli;
        ASSERT_GT(simboli.size(), 610u);
        EXPECT_EQ(simboli[610].Simbolico, "EXTERNAL_001");
        // DATA 600: the last one added; renaming leaves the symbol, and deleting POMPA keeps a word still in use.
        EXPECT_EQ(simboli[600].Simbolico, "VALVOLA");
    }
    SalvaERiapri();
    EXPECT_EQ(ladder::Ladder().TabellaSimboli[610].Simbolico, "EXTERNAL_001");
    EXPECT_EQ(ladder::Ladder().TabellaSimboli[600].Simbolico, "VALVOLA");
    sink.messaggi.clear();
    ApriOpzioni([](QWidget* o) {
        EXPECT_EQ(Righe(o, "listVarExt"), (QStringList{"EXT_VAR_001 : EXTERNAL_001", "EXT_VAR_002 : POMPA_2"}));
        EXPECT_EQ(Trova<QComboBox>(o, "cmbVarExtCom")->currentText(), "CAN_0");
        EXPECT_EQ(Trova<QComboBox>(o, "cmbPosit")->currentText(), "2");
        EXPECT_EQ(Trova<QComboBox>(o, "cmbNumPDO")->currentText(), "5");
        EXPECT_EQ(Trova<QLineEdit>(o, "txtIndVarExt")->text(), "610");
        EXPECT_TRUE(Trova<QRadioButton>(o, "optContinua_1")->isChecked());
        EXPECT_EQ(Trova<QLineEdit>(o, "txtNodo")->text(), "10");
        EXPECT_EQ(Trova<QComboBox>(o, "cmbTipoNodo")->currentText(), "Valve");
        o->close();
    });
    EXPECT_TRUE(sink.messaggi.empty());  // shown as stored: nothing to ask

    progetto::ModelloProgetto copia = progetto::Progetto();
    const std::string setup = compile::TestoSetupAsm(copia, catalogo::Terminale().ConfigurazioneTerminale, {});
    EXPECT_NE(setup.find("       .byte   0x0A,0x07,0x01,0x02,0x03,0x04       ; Node 010 NODE_CAN_001"), std::string::npos)
        << setup;
    EXPECT_NE(setup.find("       .word   0x0102,0x01F4"), std::string::npos);  // PDO 1: 2 bytes at DATA 500
}

// Saved through the menu and opened again, each DATA word an external variable names keeps that
// name as its symbol, over the model's fixed names; a save of the reopened project gives the same bytes.
TEST_F(ExternalVariablesDialog, ReopenedProjectKeepsTheExternalVariablesNamesAsSymbols) {
    NuovoProgetto("OPT_CAN");
    nomi = {"*", "VALVOLA"};
    ApriOpzioni([](QWidget* o) {
        Trova<QTabWidget>(o, "TabProgetto")->setCurrentIndex(2);
        Trova<QPushButton>(o, "cmdAddVar")->click();
        Trova<QLineEdit>(o, "txtIndVarExt")->setText("610");
        Trova<QPushButton>(o, "cmdSaveVar")->click();
        Trova<QPushButton>(o, "cmdAddVar")->click();
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    const auto& simboli = ladder::Ladder().TabellaSimboli;
    ASSERT_GT(simboli.size(), 610u);
    ASSERT_EQ(simboli[610].Simbolico, "EXTERNAL_001");
    ASSERT_EQ(simboli[600].Simbolico, "VALVOLA");
    const fs::path file = cartella / "Progetti/nomi.vrl";
    fs::create_directories(file.parent_path());
    AllaProssimaModale([&](QWidget* w) { test::ScegliFile(w, file); });
    main->Azione("mnuSalva")->trigger();
    ASSERT_FALSE(main->Documento().Documento().Modificato());
    const std::string salvato = test::ReadFileBytes(file);

    ASSERT_TRUE(main->caricaProgetto(file.string()));
    const auto& riletti = ladder::Ladder().TabellaSimboli;
    ASSERT_GT(riletti.size(), 610u);
    EXPECT_EQ(riletti[610].Simbolico, "EXTERNAL_001");
    EXPECT_EQ(riletti[600].Simbolico, "VALVOLA");
    main->Azione("mnuSalva")->trigger();
    // The program's header carries the time of its save; everything else is as it was.
    auto senzaData = [](std::string s) {
        const size_t a = s.find("\r\nCurrent_Date=");
        if (a != std::string::npos) s.erase(a, s.find("\r\n", a + 2) - a);
        return s;
    };
    EXPECT_EQ(senzaData(test::ReadFileBytes(file)), senzaData(salvato));
}

// What OK stored reaches the terminal's bytes: the set-up source assembled as the build does it, and
// the set-up block and the CAN node table read back from the object's bytes.
TEST_F(ExternalVariablesDialog, OkReachesTheAssembledSetUpBlockAndNodeTable) {
    if (platform::TrovaEseguibile("h8300-hms-as").empty()) GTEST_SKIP() << "no H8/300 assembler";
    NuovoProgetto("OPT_CAN");
    nomi = {"ENCODER"};
    ApriOpzioni([](QWidget* o) {
        Trova<QComboBox>(o, "cmbTCiclo")->setCurrentIndex(20);
        Trova<QPushButton>(o, "cmdAddNodo")->click();
        Trova<QLineEdit>(o, "txtNodo")->setText("5");
        Trova<QComboBox>(o, "cmbTipoNodo")->setCurrentIndex(3);
        Trova<QCheckBox>(o, "chkIdPDO_0")->setChecked(true);
        Trova<QLineEdit>(o, "txtNumPDO_0")->setText("4");
        Trova<QLineEdit>(o, "txtAddrPDO_0")->setText("700");
        Trova<QPushButton>(o, "cmdSaveNodo")->click();
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    const fs::path dir = cartella / "immagine";
    fs::create_directories(dir);
    fs::copy_file(fs::path(PARVELA_SHIPPED_DATA) / "models/DUX/pagequ.asm", dir / "pagequ.asm");
    progetto::ModelloProgetto copia = progetto::Progetto();
    test::WriteFileBytes(dir / "setup.asm", compile::TestoSetupAsm(copia, catalogo::Terminale().ConfigurazioneTerminale, {}));
    platform::OpzioniProcesso op;
    op.cartella = dir;
    op.uscita = op.errori = dir / "as.log";
    ASSERT_EQ(platform::EseguiProcesso({"h8300-hms-as", "setup.asm", "-o", "setup.o"}, op, 60000).codice, 0)
        << test::ReadFileBytes(dir / "as.log");
    ASSERT_EQ(platform::EseguiProcesso({"h8300-hms-objcopy", "-O", "binary", "setup.o", "setup.bin"}, op, 60000).codice, 0)
        << test::ReadFileBytes(dir / "as.log");
    const std::string b = test::ReadFileBytes(dir / "setup.bin");
    auto parola = [&b](size_t a) { return a + 1 < b.size() ? (uint8_t(b[a]) << 8) | uint8_t(b[a + 1]) : -1; };
    // ARM set-up block at 0x10: list address, terminal type, mode, flags, then the PLC cycle time.
    EXPECT_EQ(parola(0x18), compile::TempoCiclo(20));
    // Node table at 0x1C0: 22 bytes of CAN header, then 22 bytes per bus address from 1.
    const size_t riga = 0x1C0 + 22 + 4 * 22;
    ASSERT_GT(b.size(), riga + 22);
    EXPECT_EQ(b.substr(riga, 6), std::string("\x05\x06\x00\x00\x00\x00", 6));
    EXPECT_EQ(parola(riga + 6), 0x0104);  // PDO 1, 4 bytes
    EXPECT_EQ(parola(riga + 8), 700);
    EXPECT_EQ(parola(riga + 10), 0);       // PDO 2 unused
    EXPECT_EQ(b.substr(riga - 22, 22), std::string(22, '\0'));  // address 4: no node
}

TEST_F(ExternalVariablesDialog, ListsRefuseBeyondTheirLimitsAndWithoutASelection) {
    NuovoProgetto("OPT_CAN");
    ApriOpzioni([this](QWidget* o) {
        for (const char* b : {"cmdDelVar", "cmdRinominaVar", "cmdDelNodo", "cmdRinominaNodo"})
            Trova<QPushButton>(o, b)->click();
        Trova<QPushButton>(o, "cmdAddVar")->click();  // cancelled: no answer scripted
        Trova<QPushButton>(o, "cmdAddNodo")->click();
        o->close();
    });
    EXPECT_EQ(sink.Numeri(), (std::vector<int>{869, 869, 868, 868}));
    EXPECT_EQ(chieste.size(), 2u);
    EXPECT_EQ(Plc().VariabiliEsterne.size(), 1u);
    EXPECT_EQ(Plc().Nodi.size(), 1u);

    progetto::Progetto().Plc.VariabiliEsterne.resize(256);
    progetto::Progetto().Plc.Nodi.resize(129);
    sink.messaggi.clear();
    chieste.clear();
    nomi = {"X", "Y"};
    ApriOpzioni([](QWidget* o) {
        Trova<QPushButton>(o, "cmdAddVar")->click();
        Trova<QPushButton>(o, "cmdAddNodo")->click();
        o->close();
    });
    EXPECT_EQ(sink.Numeri(), (std::vector<int>{807, 808}));
    EXPECT_TRUE(chieste.empty());
    EXPECT_EQ(Plc().VariabiliEsterne.size(), 256u);
    EXPECT_EQ(Plc().Nodi.size(), 129u);
}

TEST_F(ExternalVariablesDialog, WindowEditsTheExternalVariablesOfATerminalWithoutCan) {
    NuovoProgetto("OPT_LAD");
    nomi = {"*"};
    ApriOpzioni([this](QWidget* o) {
        EXPECT_TRUE(Visibile(o, "cmdVarExternal"));
        EXPECT_FALSE(Visibile(o, "cmdCanCfgVars"));
        ApriFinestra(o, "cmdVarExternal", [](QWidget* f) {
            ASSERT_EQ(f->objectName(), "frmVarExternal");
            EXPECT_EQ(f->windowTitle(), "Var.Esterne");
            Trova<QPushButton>(f, "cmdAddVar")->click();
            auto* porte = Trova<QComboBox>(f, "cmbVarExtCom");
            EXPECT_EQ(porte->count(), 1);  // the model's one port, no CAN
            EXPECT_EQ(Trova<QWidget>(f, "shpVarExternal")->palette().color(QPalette::Window), QColor(192, 255, 255));
            EXPECT_FALSE(Visibile(f, "optContinua_4"));
            Trova<QLineEdit>(f, "txtTimerVarExt")->setText("12");
            Trova<QLineEdit>(f, "txtIndVarExt")->setText("650");  // not stored: OK asks
            Trova<QPushButton>(f, "cmdOk")->click();
        });
        EXPECT_EQ(sink.Numeri(), std::vector<int>{814});
        EXPECT_EQ(sink.messaggi.back().testo.rfind("EXT_VAR_001 : ", 0), 0u);
        ApriFinestra(o, "cmdVarExternal", [](QWidget* f) {
            EXPECT_EQ(Trova<QLineEdit>(f, "txtIndVarExt")->text(), "650");
            Trova<QLineEdit>(f, "txtTimerVarExt")->setText("30");
            Trova<QPushButton>(f, "cmdAnnulla")->click();
        });
        o->close();  // the window's changes stay although the dialog is cancelled
    });
    EXPECT_EQ(progetto::Progetto().Dati.TimerVarExtCOM[0], "12");
    ASSERT_EQ(Plc().VariabiliEsterne.size(), 2u);
    EXPECT_EQ(Plc().VariabiliEsterne[1].Data, "DATA.650");
    EXPECT_EQ(Plc().VariabiliEsterne[1].Nome, "EXTERNAL_001");
}

// Enter is OK in the options and in the external-variable window: typed in the timer box it stores
// the timer and adds no variable; typed in the project name it confirms the options, rather than
// opening the external variables, whose button comes first on this model.
TEST_F(ExternalVariablesDialog, EnterIsOkInTheOptionsAndInTheExternalVariableWindow) {
    NuovoProgetto("OPT_LAD");
    nomi = {"*"};
    bool finestraChiusa = false, opzioniChiuse = false;
    ApriOpzioni([&](QWidget* o) {
        ApriFinestra(o, "cmdVarExternal", [&](QWidget* f) {
            auto* timer = Trova<QLineEdit>(f, "txtTimerVarExt");
            timer->setText("12");
            timer->setFocus();
            QTest::keyClick(timer, Qt::Key_Return);
            finestraChiusa = !f->isVisible();
            if (f->isVisible()) Trova<QPushButton>(f, "cmdAnnulla")->click();
        });
        auto* nome = Trova<QLineEdit>(o, "txtProgetto");
        nome->setText("Linea 2");
        nome->setFocus();
        QTest::keyClick(nome, Qt::Key_Return);
        QApplication::processEvents();
        opzioniChiuse = !o->isVisible();
        if (o->isVisible()) o->close();
    });
    EXPECT_TRUE(finestraChiusa);
    EXPECT_TRUE(opzioniChiuse);
    EXPECT_EQ(progetto::Progetto().Dati.TimerVarExtCOM[0], "12");
    EXPECT_EQ(Plc().VariabiliEsterne.size(), 1u);
    EXPECT_EQ(nomi.size(), 1u) << "no variable asked for";
    EXPECT_EQ(progetto::Progetto().Dati.NomeProgetto, "Linea 2");
}

// The poll period goes into the set-up source as it stands: a pasted text that is no whole number of
// its word is refused at the window's OK, the box in focus and nothing stored.
TEST_F(ExternalVariablesDialog, WindowRefusesAPollPeriodThatIsNoWholeNumber) {
    NuovoProgetto("OPT_LAD");
    const std::string prima = progetto::Progetto().Dati.TimerVarExtCOM[0];
    ApriOpzioni([&](QWidget* o) {
        ApriFinestra(o, "cmdVarExternal", [&](QWidget* f) {
            auto* timer = Trova<QLineEdit>(f, "txtTimerVarExt");
            timer->setText("1,2");  // as a paste: no key filter
            Trova<QPushButton>(f, "cmdOk")->click();
            ASSERT_EQ(sink.Numeri(), std::vector<int>{9541});
            EXPECT_NE(sink.messaggi[0].testo.find("\"Timer Var Est\" = 1,2"), std::string::npos) << sink.messaggi[0].testo;
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(f->focusWidget(), timer);
            EXPECT_EQ(progetto::Progetto().Dati.TimerVarExtCOM[0], prima);
            timer->setText("12");
            Trova<QPushButton>(f, "cmdOk")->click();
            EXPECT_FALSE(f->isVisible());
        });
        o->close();
    });
    EXPECT_EQ(progetto::Progetto().Dati.TimerVarExtCOM[0], "12");
}

// A name typed with a character the project file cannot keep is not stored with '?' in its place:
// the user is told which characters, and the input box comes back with the name as typed.
TEST_F(ExternalVariablesDialog, ANameWithCharactersTheFileCannotKeepIsAskedAgain) {
    NuovoProgetto("OPT_CAN");
    progetto::ui::ImpostaCasellaInput({});  // the program's own input box
    ApriOpzioni([&](QWidget* o) {
        Trova<QTabWidget>(o, "TabProgetto")->setCurrentIndex(2);
        AllaProssimaModale([](QWidget* w) {
            auto* d = qobject_cast<QInputDialog*>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->textValue(), "EXTERNAL_001");
            d->setTextValue(QString::fromUtf8("POMPA_Ж€"));
            d->accept();
        });
        AllaProssimaModale([](QWidget* w) {
            auto* d = qobject_cast<QInputDialog*>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->textValue(), QString::fromUtf8("POMPA_Ж€"));
            d->setTextValue(QString::fromUtf8("POMPA_€"));
            d->accept();
        });
        Trova<QPushButton>(o, "cmdAddVar")->click();
        ASSERT_EQ(sink.Numeri(), std::vector<int>{progetto::ui::kMsgNomeEditoreNonTenuto});
        EXPECT_NE(sink.messaggi[0].testo.find(" Ж"), std::string::npos) << sink.messaggi[0].testo;
        EXPECT_EQ(sink.messaggi[0].testo.find("€"), std::string::npos) << sink.messaggi[0].testo;
        EXPECT_EQ(Righe(o, "listVarExt"), QStringList{QString::fromUtf8("EXT_VAR_001 : POMPA_€")});
        o->close();
    });
    ASSERT_EQ(Plc().VariabiliEsterne.size(), 2u);
    EXPECT_EQ(Plc().VariabiliEsterne[1].Nome, "POMPA_\x80");
}

// A node parameter emptied reads "0" at once, as the PLC area does; the address and the PDO byte
// count get theirs only on leaving. A node stored with an empty parameter is no edit.
TEST_F(ExternalVariablesDialog, AnEmptiedNodeParameterReadsZeroAtOnce) {
    NuovoProgetto("OPT_CAN");
    nomi = {"*"};
    ApriOpzioni([&](QWidget* o) {
        Trova<QTabWidget>(o, "TabProgetto")->setCurrentIndex(3);
        Trova<QPushButton>(o, "cmdAddNodo")->click();
        Trova<QCheckBox>(o, "chkIdPDO_0")->setChecked(true);
        for (const auto& [nome, atteso] : {std::pair{"txtParam_0", "0"}, {"txtParam_3", "0"}, {"txtNodo", ""}, {"txtNumPDO_0", ""}}) {
            auto* casella = Trova<QLineEdit>(o, nome);
            casella->setText("12");
            casella->setFocus();
            QTest::keyClick(casella, Qt::Key_Backspace);
            QTest::keyClick(casella, Qt::Key_Backspace);
            EXPECT_EQ(casella->text().toStdString(), atteso) << nome;
        }
        Trova<QPushButton>(o, "cmdSaveNodo")->click();
        o->close();
    });
    EXPECT_EQ(Plc().Nodi[1].Param[1], "0");
    progetto::Progetto().Plc.Nodi[1].Param[2].clear();
    main->Documento().Documento().Salvato();
    sink.messaggi.clear();
    ApriOpzioni([](QWidget* o) {
        EXPECT_EQ(Trova<QLineEdit>(o, "txtParam_1")->text(), "0");
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    EXPECT_TRUE(sink.messaggi.empty());  // no question for a value only shown
    EXPECT_EQ(Plc().Nodi[1].Param[2], "");
}

// On an ARM terminal the poll period and the COM recovery time are bytes of the port's block: the
// window refuses a value past the byte at its OK, naming the field and its range, where the other terminals take
// the word.
TEST_F(ExternalVariablesDialog, WindowRefusesPortTimesPastAByteOnAnArmTerminal) {
    NuovoProgetto("OPT_ARM");
    const progetto::DatiProgetto prima = progetto::Progetto().Dati;
    ApriOpzioni([&](QWidget* o) {
        ApriFinestra(o, "cmdVarExternal", [&](QWidget* f) {
            // Named by the caption beside the box, as the window shows it.
            for (const auto& [nome, didascalia] : {std::pair{"txtTimerVarExt", "\"Timer Var Est\""}, {"txtComTRecover", "\"COM Time Recovery\""}}) {
                SCOPED_TRACE(nome);
                auto* casella = Trova<QLineEdit>(f, nome);
                ASSERT_TRUE(casella->isVisibleTo(f));
                casella->setText("256");
                sink.messaggi.clear();
                Trova<QPushButton>(f, "cmdOk")->click();
                ASSERT_EQ(sink.Numeri(), std::vector<int>{9541});
                EXPECT_NE(sink.messaggi[0].testo.find(std::string(didascalia) + " = 256 (0 .. 255)"), std::string::npos)
                    << sink.messaggi[0].testo;
                EXPECT_TRUE(f->isVisible());
                EXPECT_EQ(f->focusWidget(), casella);
                EXPECT_EQ(progetto::Progetto().Dati, prima);
                casella->setText("255");
            }
            sink.messaggi.clear();
            Trova<QPushButton>(f, "cmdOk")->click();
            EXPECT_TRUE(sink.messaggi.empty());
            EXPECT_FALSE(f->isVisible());
        });
        o->close();
    });
    EXPECT_EQ(progetto::Progetto().Dati.TimerVarExtCOM[0], "255");
    EXPECT_EQ(progetto::Progetto().Dati.Com_T_Recover, "255");
}

// An entry stored on another DATA word leaves the symbol of the word it left while another entry
// still names that word, as deleting it does; the word no entry names any more loses it.
TEST_F(ExternalVariablesDialog, StoringAnEntryOnAnotherWordKeepsTheSymbolOfAWordStillNamed) {
    NuovoProgetto("OPT_CAN");
    nomi = {"A", "B"};
    const auto& simboli = ladder::Ladder().TabellaSimboli;
    ApriOpzioni([](QWidget* o) {
        Trova<QTabWidget>(o, "TabProgetto")->setCurrentIndex(2);
        Trova<QPushButton>(o, "cmdAddVar")->click();
        Trova<QPushButton>(o, "cmdAddVar")->click();  // both on DATA 600, its symbol the last one's
        Riga(o, "listVarExt", 0);
        Trova<QLineEdit>(o, "txtIndVarExt")->setText("610");
        Trova<QPushButton>(o, "cmdSaveVar")->click();
        Riga(o, "listVarExt", 1);
        Trova<QLineEdit>(o, "txtIndVarExt")->setText("620");
        Trova<QPushButton>(o, "cmdSaveVar")->click();
        o->close();
    });
    ASSERT_GT(simboli.size(), 620u);
    EXPECT_EQ(simboli[610].Simbolico, "A");
    EXPECT_EQ(simboli[620].Simbolico, "B");
    EXPECT_EQ(simboli[600].Simbolico, "");  // B left it last: no entry names it now
    ApriOpzioni([](QWidget* o) {
        Trova<QTabWidget>(o, "TabProgetto")->setCurrentIndex(2);
        Riga(o, "listVarExt", 1);
        Trova<QLineEdit>(o, "txtIndVarExt")->setText("610");  // B joins A on 610
        Trova<QPushButton>(o, "cmdSaveVar")->click();
        Riga(o, "listVarExt", 0);
        Trova<QLineEdit>(o, "txtIndVarExt")->setText("630");  // A leaves it: B still names it
        Trova<QPushButton>(o, "cmdSaveVar")->click();
        o->close();
    });
    EXPECT_EQ(simboli[630].Simbolico, "A");
    EXPECT_EQ(simboli[610].Simbolico, "B");
    EXPECT_EQ(simboli[620].Simbolico, "");
}

// An editor over another document than the open project names that document's DATA words in that
// document's symbol table; the open project's table stays as it was.
TEST_F(ExternalVariablesDialog, AnEditorOfAnotherDocumentNamesThatDocumentsSymbols) {
    NuovoProgetto("OPT_CAN");
    progetto::ModelloProgetto modello = progetto::Progetto();
    progetto::DocumentoProgetto altro(modello);
    ladder::InizializzaMemoriaLadder(altro, true);
    const auto& suoi = ladder::LadderDi(std::as_const(altro)).TabellaSimboli;
    const auto& aperti = ladder::Ladder().TabellaSimboli;
    ASSERT_GT(suoi.size(), 600u);
    ASSERT_GT(aperti.size(), 600u);
    const std::string aperto600 = aperti[600].Simbolico;
    progetto::ui::EditorVarEsterne editor(altro);
    progetto::ui::AmbienteVarEsterne a;
    a.canOpen = true;
    a.ultimoIndiceData = int(suoi.size()) - 1;
    editor.Imposta(a);
    nomi = {"A"};
    Trova<QPushButton>(&editor, "cmdAddVar")->click();
    ASSERT_EQ(altro.Modello().Plc.VariabiliEsterne.size(), 2u);
    EXPECT_EQ(altro.Modello().Plc.VariabiliEsterne[1].Data, "DATA.600");
    EXPECT_EQ(suoi[600].Simbolico, "A");
    EXPECT_EQ(aperti[600].Simbolico, aperto600);
    EXPECT_LE(Plc().VariabiliEsterne.size(), 1u);
}

TEST_F(ExternalVariablesDialog, WindowEditsTheCanConfigurationVariables) {
    NuovoProgetto("OPT_CAN");
    nomi = {"*"};
    ApriOpzioni([this](QWidget* o) {
        ApriFinestra(o, "cmdCanCfgVars", [this](QWidget* f) {
            EXPECT_EQ(f->windowTitle(), "Variabili Configurazione CAN");
            Trova<QPushButton>(f, "cmdAddVar")->click();
            EXPECT_EQ(chieste.back().second, "CONFIG_001");
            EXPECT_EQ(Trova<QComboBox>(f, "cmbVarExtCom")->currentText(), "CAN_0");
            EXPECT_EQ(Trova<QComboBox>(f, "cmbDimVarExt")->currentText(), "WORD_WIDE");
            EXPECT_EQ(Trova<QWidget>(f, "shpVarExternal")->palette().color(QPalette::Window), QColor(192, 192, 255));
            for (const char* nome : {"txtIndVarExt", "cmbAttribVar", "optContinua_0", "cmbNumDataRead", "cmbPosit",
                                     "txtTimerVarExt"})
                EXPECT_FALSE(Visibile(f, nome)) << nome;
            for (const char* nome : {"txtAttribVar", "txtDataPosVar", "txtCoeffVar"}) EXPECT_TRUE(Visibile(f, nome)) << nome;
            EXPECT_EQ(Trova<QLabel>(f, "lblAttribVar")->text(), "Valore [DEC]");
            Trova<QLineEdit>(f, "txtDataPosVar")->setText("07");
            auto* valore = Trova<QLineEdit>(f, "txtAttribVar");
            valore->setText("");
            EXPECT_EQ(valore->text(), "0") << "an emptied value reads 0 without leaving the box";
            valore->setText("2147483647");
            Trova<QPushButton>(f, "cmdSaveVar")->click();
            Trova<QPushButton>(f, "cmdOk")->click();
        });
        o->close();
    });
    EXPECT_TRUE(sink.messaggi.empty());
    ASSERT_EQ(Plc().VariabiliCan.size(), 2u);
    EXPECT_EQ(Plc().VariabiliCan[1].Attr, "7");
    EXPECT_EQ(Plc().VariabiliCan[1].Pos, 2147483647);
    EXPECT_EQ(Plc().VariabiliCan[1].Com, "CAN_0");

    // A value from 0x80000000 up, as a project file holds it (negative), shows as it is and stays so
    // when another field of the entry is stored.
    progetto::Progetto().Plc.VariabiliCan[1].Pos = -1;
    ApriOpzioni([](QWidget* o) {
        ApriFinestra(o, "cmdCanCfgVars", [](QWidget* f) {
            EXPECT_EQ(Trova<QLineEdit>(f, "txtAttribVar")->text(), "-1");
            Scegli(f, "cmbNodeAddr", "9");
            Trova<QPushButton>(f, "cmdSaveVar")->click();
            Trova<QPushButton>(f, "cmdOk")->click();
        });
        o->close();
    });
    EXPECT_TRUE(sink.messaggi.empty());
    EXPECT_EQ(Plc().VariabiliCan[1].Pos, -1);
    EXPECT_EQ(Plc().VariabiliCan[1].Node, "9");
}

TEST_F(ExternalVariablesDialog, ExpansionDialogConfiguresTheModulesOnOk) {
    NuovoProgetto("OPT_CAN");
    ApriOpzioni([](QWidget* o) {
        Trova<QComboBox>(o, "cmbEspansioni")->setCurrentIndex(3);
        ApriFinestra(o, "cmdConfigExpa", [](QWidget* f) {
            auto* griglia = Trova<QTableWidget>(f, "MSHFlexGrid");
            EXPECT_EQ(griglia->rowCount(), 3);
            EXPECT_EQ(Trova<QComboBox>(f, "cmbTypeInput")->count(), 13);  // an ARM terminal
            // Expansion 1 shows the type it holds, the default of a new entry.
            EXPECT_EQ(Trova<QComboBox>(f, "cmbTypeInput")->currentText(), "TRV 0917");
            EXPECT_EQ(griglia->item(0, 1)->text(), "TRV 0917");
            Trova<QComboBox>(f, "cmbTypeInput")->setCurrentIndex(3);
            Trova<QComboBox>(f, "cmbExpa")->setCurrentIndex(2);
            Trova<QComboBox>(f, "cmbTypeInput")->setCurrentIndex(6);
            EXPECT_EQ(griglia->item(0, 3)->text() + griglia->item(1, 3)->text() + griglia->item(2, 3)->text(), "134");
            Trova<QComboBox>(f, "cmbExpa")->setCurrentIndex(1);
            EXPECT_FALSE(Visibile(f, "txtData"));
            Scegli(f, "cmbTypeInput", "DUX 5535R");
            EXPECT_TRUE(Visibile(f, "txtData"));
            EXPECT_EQ(griglia->item(1, 4)->text(), "1000");
            // A start beyond the DATA area is held at its last word: shown, gridded and stored so.
            auto* data = Trova<QLineEdit>(f, "txtData");
            data->setText("3000");
            EXPECT_EQ(data->text(), "2047");
            EXPECT_EQ(griglia->item(1, 4)->text(), "2047");
            Trova<QCheckBox>(f, "chkEnable")->setChecked(false);
            EXPECT_EQ(griglia->item(1, 2)->text(), "No");
            Trova<QCheckBox>(f, "chkDisplay")->setChecked(true);
            Trova<QPushButton>(f, "cmdOk")->click();
        });
        ApriFinestra(o, "cmdConfigExpa", [](QWidget* f) {
            Trova<QCheckBox>(f, "chkIndoor")->setChecked(true);
            Trova<QPushButton>(f, "cmdAnnulla")->click();
        });
        o->close();
    });
    const progetto::IngressiDomotica& d = Plc().Domotica;
    EXPECT_EQ(d.Tipo, (std::vector<std::string>{"", "3", "11", "6"}));
    EXPECT_EQ(d.Disabilitato, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(d.DataAnalog[2], "2047");
    EXPECT_TRUE(d.Display);
    EXPECT_FALSE(d.Indoor);
}

// A stored analog start beyond the DATA area (a file written elsewhere) is shown as it stands, and an
// OK that touched nothing stores it so, where showing it had cut it to the area's last word.
TEST_F(ExternalVariablesDialog, ExpansionDialogKeepsAStoredAnalogStartBeyondTheArea) {
    NuovoProgetto("OPT_CAN");
    progetto::Progetto().Dati.Espansioni = 1;
    progetto::IngressiDomotica& d = progetto::Progetto().Plc.Domotica;
    d.Tipo = {"", "11"};
    d.DataAnalog = {"", "5000"};
    d.Disabilitato = {false, false};
    ApriOpzioni([](QWidget* o) {
        ApriFinestra(o, "cmdConfigExpa", [](QWidget* f) {
            EXPECT_EQ(Trova<QLineEdit>(f, "txtData")->text(), "5000");
            EXPECT_EQ(Trova<QTableWidget>(f, "MSHFlexGrid")->item(0, 4)->text(), "5000");
            Trova<QPushButton>(f, "cmdOk")->click();
        });
        o->close();
    });
    EXPECT_EQ(Plc().Domotica.DataAnalog[1], "5000");
}

// The count resizes the expansion lists at once, for the window it opens; closing the options
// without OK gives the lists back as they were, unless that window confirmed them meanwhile.
TEST_F(ExternalVariablesDialog, ClosingTheOptionsGivesBackTheExpansionsTheCountDropped) {
    ASSERT_NO_FATAL_FAILURE(TreEspansioniConfigurate());
    const progetto::IngressiDomotica configurate = Plc().Domotica;
    ApriOpzioni([this](QWidget* o) {
        Trova<QComboBox>(o, "cmbEspansioni")->setCurrentIndex(1);
        EXPECT_EQ(Plc().Domotica.Tipo.size(), 2u);
        o->close();
    });
    EXPECT_EQ(Plc().Domotica, configurate);
    EXPECT_EQ(progetto::Progetto().Dati.Espansioni, 3);
    EXPECT_FALSE(main->Documento().Documento().Modificato());  // the count alone marks nothing
    ApriOpzioni([](QWidget* o) {
        Trova<QComboBox>(o, "cmbEspansioni")->setCurrentIndex(1);
        ApriFinestra(o, "cmdConfigExpa", [](QWidget* f) { Trova<QPushButton>(f, "cmdOk")->click(); });
        o->close();
    });
    EXPECT_EQ(Plc().Domotica.Tipo, (std::vector<std::string>{"", "2"}));
}

// A count taken back before OK gives back the expansions it dropped on the way: the lists and the
// project are as they were.
TEST_F(ExternalVariablesDialog, ACountTakenBackKeepsTheExpansionsItDropped) {
    ASSERT_NO_FATAL_FAILURE(TreEspansioniConfigurate());
    const progetto::IngressiDomotica configurate = Plc().Domotica;
    ApriOpzioni([](QWidget* o) {
        Trova<QComboBox>(o, "cmbEspansioni")->setCurrentIndex(1);
        Trova<QComboBox>(o, "cmbEspansioni")->setCurrentIndex(3);
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    EXPECT_EQ(Plc().Domotica.Tipo, configurate.Tipo);
    EXPECT_EQ(Plc().Domotica, configurate);
    EXPECT_FALSE(main->Documento().Documento().Modificato());
}

// A project whose lists are shorter than its count (a received one holds the count alone) offers the
// window every expansion the count shows, each with the type of a new entry.
TEST_F(ExternalVariablesDialog, ExpansionWindowOffersEveryExpansionOfTheCount) {
    NuovoProgetto("OPT_CAN");
    progetto::Progetto().Dati.Espansioni = 2;
    ApriOpzioni([](QWidget* o) {
        EXPECT_EQ(Trova<QComboBox>(o, "cmbEspansioni")->currentIndex(), 2);
        ApriFinestra(o, "cmdConfigExpa", [](QWidget* f) {
            auto* griglia = Trova<QTableWidget>(f, "MSHFlexGrid");
            ASSERT_EQ(griglia->rowCount(), 2);
            EXPECT_EQ(griglia->item(1, 1)->text(), "TRV 0917");
            Trova<QPushButton>(f, "cmdOk")->click();
        });
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    EXPECT_EQ(Plc().Domotica.Tipo, (std::vector<std::string>{"", "2", "2"}));
    EXPECT_EQ(Plc().Domotica.DataAnalog, (std::vector<std::string>{"", "1000", "1000"}));
}

TEST_F(ExternalVariablesDialog, WindowsAreCaptionedInTheInterfaceLanguage) {
    NuovoProgetto("OPT_CAN");
    comune::ImpostaOffsetLingua(10000);
    ApriOpzioni([](QWidget* o) {
        EXPECT_EQ(o->windowTitle(), "Project Options");
        EXPECT_EQ(Trova<QTabWidget>(o, "TabProgetto")->tabText(2), "Var.Externals");
        EXPECT_EQ(Trova<QTabWidget>(o, "TabProgetto")->tabText(3), "Nodes-Param. CAN/COM");
        EXPECT_EQ(Trova<QLabel>(o, "lblParam_2")->text(), "Parameter 02");
        EXPECT_EQ(Trova<QWidget>(o, "frmNOCan_1")->property("title").toString(), "Timers        ");
        ApriFinestra(o, "cmdConfigExpa", [](QWidget* f) {
            EXPECT_EQ(f->windowTitle(), "Configuration Inputs / Outputs");
            Trova<QPushButton>(f, "cmdAnnulla")->click();
        });
        ApriFinestra(o, "cmdCanCfgVars", [](QWidget* f) {
            EXPECT_EQ(f->windowTitle().toStdString(), std::string(comune::TestoLingua(858)));
            Trova<QPushButton>(f, "cmdAnnulla")->click();
        });
        o->close();
    });
}

// The caption a control shows: a frame's title, a window's title, or its text.
QString Didascalia(QWidget* finestra, const QString& nome) {
    if (nome.isEmpty()) return finestra->windowTitle();
    QWidget* w = finestra->findChild<QWidget*>(nome);
    if (!w) return "<" + nome + " missing>";
    return w->property(qobject_cast<QGroupBox*>(w) ? "title" : "text").toString();
}

using Didascalie = std::vector<std::pair<QString, QString>>;

void ControllaDidascalie(QWidget* finestra, const Didascalie& attese) {
    for (const auto& [nome, testo] : attese)
        EXPECT_EQ(Didascalia(finestra, nome).toStdString(), testo.toStdString()) << nome.toStdString();
}

// Every caption the option windows build from the string table, in each interface language and on
// a terminal with and without CAN: each is its message at the language's base, with its fixed parts.
TEST_F(ExternalVariablesDialog, EveryCaptionIsItsMessageInEachInterfaceLanguage) {
    const QString otto(8, ' ');
    for (const int lingua : {0, 10000, 20000}) {
        for (const bool can : {true, false}) {
            SCOPED_TRACE(std::to_string(lingua) + (can ? " CAN" : " no CAN"));
            comune::ImpostaOffsetLingua(0);
            main->Documento().Documento().Salvato();
            NuovoProgetto(can ? "OPT_CAN" : "OPT_LAD");
            comune::ImpostaOffsetLingua(lingua);
            auto T = [](int n) { return comune::ui::TestoUi(n); };
            const Didascalie comuni = {
                {"", T(413)}, {"lblInsegna_0", T(403)}, {"lblInsegna_12", T(404)}, {"lblInsegna_1", T(408)},
                {"lblTesta_0", T(409)}, {"lblTesta_2", T(410)}, {"lblInsegna_40", T(408)}, {"lblInsegna_41", T(409)},
                {"lblInsegna_15", T(405)}, {"lblInsegna_24", T(406)}, {"lblInsegna_29", T(407)},
                {"lblInsegna_27", T(415)}, {"chkDisplayRemoto", T(1015)}, {"cmdConfigExpa", T(867)},
                {"cmdCanCfgVars", T(858)}, {"frmRemoto", T(1022)}, {"lblInsegna_10", T(1023)},
                {"lblInsegna_13", T(1024)}, {"lblInsegna_28", T(418)}, {"lblInsegna_37", T(418)}, {"lblDis", T(419)},
                {"lblEcc", T(420)}, {"lblInsegna_36", T(779)}, {"lblInsegna_32", T(646)}, {"lblInsegna_38", T(646)},
                {"lblDec", T(647)}, {"lblInc", T(648)}, {"lblInsegna_26", T(417)}, {"lblInsegna_39", T(417)},
                {"frmSICan_1", T(9901) + " - " + T(645) + " - " + T(411) + otto}, {"frmSICan_3", T(846) + otto},
                {"frmNOCan_2", T(645) + otto}, {"frmNOCan_3", T(411) + otto},
                {"lblTitoloVarEx", T(803)}, {"cmdAddVar", T(531) + " " + T(507)}, {"cmdDelVar", T(491) + " " + T(507)},
                {"cmdRinominaVar", T(554) + " " + T(507)}, {"cmdSaveVar", T(378) + " " + T(507)},
                {"lblNodeAddr", T(804)}, {"lblIndVarExt", T(805)}, {"lblDataPosVar", "Sub " + T(373) + " [DEC]"},
                {"lblAttribVar", T(802)}, {"lblDimVarExt", T(218)}, {"lblNumDataRead", T(1017)},
                {"optContinua_0", T(918)}, {"optContinua_1", T(894)}, {"optContinua_2", T(919)},
                {"optContinua_3", T(983)}, {"optContinua_4", T(1016)}, {"cmdVarExternal", "Var. " + T(834)},
                {"lblTimerVarExt_0", T(833) + ". COM 0 : "}, {"lblTimerVarExt_3", T(833) + ". COM 3 : "},
                {"lblTitoloNodi", T(823)}, {"cmdAddNodo", T(531) + " " + T(416)}, {"cmdDelNodo", T(491) + " " + T(416)},
                {"cmdRinominaNodo", T(554) + " " + T(416)}, {"cmdSaveNodo", T(378) + " " + T(416)},
                {"lblNodo", T(804)}, {"chkAbiNodo", T(822)}, {"lblTipo", T(824)}, {"lblParam_0", T(821) + " 00"},
                {"lblParam_3", T(821) + " 03"}, {"lblGeneralParam", T(825)}, {"lblGuardTime_0", "CAN " + T(827)},
                {"lblLifeTime_0", "CAN " + T(828)}, {"lblLifeTime_1", T(829)}, {"lblUpdateOut_0", "CAN " + T(830)},
                {"lblTMoni_0", "CAN " + T(831)}, {"lblTMoni_1", T(826) + " >= 2"},
                {"lblCanTRecover_0", "CAN " + T(832)}, {"lblCanTRecover_1", T(826)},
                {"lblComTRecover_0", "COM " + T(832)}, {"lblComTRecover_1", T(826)}};
            const QStringList schede = can ? QStringList{T(414), "TIM - CNT - " + T(411), T(9920), T(846)}
                                           : QStringList{T(414), T(9901), T(645), T(411)};
            ApriOpzioni([&](QWidget* o) {
                ControllaDidascalie(o, comuni);
                auto* tab = Trova<QTabWidget>(o, "TabProgetto");
                for (int i = 0; i < 4; ++i) {
                    EXPECT_EQ(tab->tabText(i), schede[i]) << i;
                    EXPECT_EQ(tab->tabToolTip(i), schede[i]) << i;
                }
                // The windows the dialog opens: the variable window in each of its two modes, and the
                // expansion inputs.
                ApriFinestra(o, can ? "cmdCanCfgVars" : "cmdVarExternal", [&](QWidget* f) {
                    ControllaDidascalie(f, {{"", can ? T(858) : "Var." + T(834)},
                                            {"lblTitoloVarEx", T(can ? 864 : 803)},
                                            {"lblAttribVar", can ? T(387) + " [DEC]" : T(802)},
                                            {"lblTimerVarExt_0", T(833) + ":"}, {"lblIndVarExt", T(805)},
                                            {"lblDataPosVar", "Sub " + T(373) + " [DEC]"}, {"lblNodeAddr", T(804)},
                                            {"lblNumDataRead", T(1017)}, {"lblDimVarExt", T(218)},
                                            {"cmdAddVar", T(531) + " " + T(507)}, {"cmdSaveVar", T(378) + " " + T(507)},
                                            {"cmdAnnulla", T(318)}, {"optContinua_3", T(983)}});
                    Trova<QPushButton>(f, "cmdAnnulla")->click();
                });
                if (can)
                    ApriFinestra(o, "cmdConfigExpa", [&](QWidget* f) {
                        ControllaDidascalie(f, {{"", T(873)}, {"lblTitolo", T(873)}, {"lblInsegna_0", T(874)},
                                                {"lblInsegna_1", T(875)}, {"lblInsegna_2", T(1019)},
                                                {"chkEnable", T(898)}, {"chkIndoor", T(871)}, {"chkOutdoor", T(872)},
                                                {"cmdAnnulla", T(318)}});
                        Trova<QPushButton>(f, "cmdAnnulla")->click();
                    });
                o->close();
            });
        }
    }
    comune::ImpostaOffsetLingua(0);
}

}  // namespace

// An entry whose node the list does not offer ("07" in a file written elsewhere), a node whose
// parameter is longer than its box ("0009") or whose PDO use is neither "0" nor "1", is no edit: an untouched OK asks nothing about them and
// writes the file back as it was, where it asked to store them and stored the variable without its
// node and the parameter cut to "000".
TEST_F(ExternalVariablesDialog, AnUntouchedOkKeepsValuesItsListsAndBoxesDoNotOffer) {
    NuovoProgetto("OPT_CAN");
    nomi = {"*", "*"};
    ApriOpzioni([&](QWidget* o) {
        Trova<QPushButton>(o, "cmdAddVar")->click();
        Trova<QPushButton>(o, "cmdAddNodo")->click();
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    ASSERT_EQ(Plc().VariabiliEsterne.size(), 2u);
    ASSERT_EQ(Plc().Nodi.size(), 2u);
    progetto::Progetto().Plc.VariabiliEsterne[1].Node = "07";
    progetto::Progetto().Plc.Nodi[1].Param[1] = "0009";
    progetto::Progetto().Plc.Nodi[1].VarPDO[2] = "2";  // shown unticked, as "0" is
    SalvaERiapri();
    const progetto::ProfiloTerminale t = progetto::ProfiloDaTerminale(catalogo::Terminale());
    const std::string file = progetto::ScriviProgetto(progetto::Progetto(), t);
    ASSERT_NE(file.find("EXT_V_001_NODE=07\r\n"), std::string::npos);
    ASSERT_NE(file.find("NODE_001_VarPDO2=2\r\n"), std::string::npos);
    sink.messaggi.clear();
    ApriOpzioni([&](QWidget* o) { Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click(); });
    EXPECT_TRUE(sink.messaggi.empty());
    EXPECT_EQ(progetto::ScriviProgetto(progetto::Progetto(), t), file);
}

// A coefficient above its box's bound is shown as stored, not cut to 65535 (which made an untouched
// OK ask to store the entry); a port the model does not offer shows none and survives an edit of the
// entry's other fields, where storing it wrote an empty port. The build names the coefficient.
TEST_F(ExternalVariablesDialog, StoredCoefficientAndPortTheBoxesDoNotTakeAreShownAndKept) {
    NuovoProgetto("OPT_CAN");
    nomi = {"*"};
    ApriOpzioni([&](QWidget* o) {
        Trova<QPushButton>(o, "cmdAddVar")->click();
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    ASSERT_EQ(Plc().VariabiliEsterne.size(), 2u);
    progetto::Progetto().Plc.VariabiliEsterne[1].Coef = 70000;
    SalvaERiapri();
    const progetto::ProfiloTerminale t = progetto::ProfiloDaTerminale(catalogo::Terminale());
    const std::string file = progetto::ScriviProgetto(progetto::Progetto(), t);
    sink.messaggi.clear();
    ApriOpzioni([&](QWidget* o) {
        Trova<QTabWidget>(o, "TabProgetto")->setCurrentIndex(2);
        EXPECT_EQ(Trova<QLineEdit>(o, "txtCoeffVar")->text(), "70000");
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    EXPECT_TRUE(sink.messaggi.empty());
    EXPECT_EQ(progetto::ScriviProgetto(progetto::Progetto(), t), file);

    progetto::Progetto().Plc.VariabiliEsterne[1].Coef = 7;
    progetto::Progetto().Plc.VariabiliEsterne[1].Com = "COM_5";  // OPT_CAN offers COM_0 and CAN_0
    ApriOpzioni([&](QWidget* o) {
        Trova<QTabWidget>(o, "TabProgetto")->setCurrentIndex(2);
        EXPECT_EQ(Trova<QComboBox>(o, "cmbVarExtCom")->currentText(), "");
        Trova<QLineEdit>(o, "txtIndVarExt")->setText("611");
        Trova<QPushButton>(o, "cmdSaveVar")->click();
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    EXPECT_EQ(Plc().VariabiliEsterne[1].Data, "DATA.611");
    EXPECT_EQ(Plc().VariabiliEsterne[1].Com, "COM_5");
}

// The external-variable window shows a stored poll period whole, as the options dialog does: a text
// longer than its box ("000200") cut to the box's five characters made an untouched OK store 20.
TEST_F(ExternalVariablesDialog, WindowShowsAStoredPollPeriodWholeAndAnUntouchedOkKeepsIt) {
    NuovoProgetto("OPT_LAD");
    progetto::Progetto().Dati.TimerVarExtCOM[0] = "000200";
    ApriOpzioni([&](QWidget* o) {
        ApriFinestra(o, "cmdVarExternal", [&](QWidget* f) {
            EXPECT_EQ(Trova<QLineEdit>(f, "txtTimerVarExt")->text(), "000200");
            Trova<QPushButton>(f, "cmdOk")->click();
        });
        o->close();
    });
    EXPECT_EQ(progetto::Progetto().Dati.TimerVarExtCOM[0], "000200");
    EXPECT_TRUE(sink.messaggi.empty());
}

// A name reaches the list, the symbol table and the set-up as the saved project gives it back: a
// pasted line break is a blank and blanks at the end go (a name of blanks alone is no name); leading
// blanks, accented letters and a name as long as a symbol stay, the long one whole in the symbol table
// too. The lists are as they were on reopening, and the set-up's comment stays on its line.
TEST_F(ExternalVariablesDialog, NamesAreTakenAsTheSavedProjectGivesThemBack) {
    NuovoProgetto("OPT_CAN");
    const std::string lungo(progetto::kMaxNomeEsterna, 'L');
    nomi = {"POMPA  ", "   ", lungo, "  NODO\r\n       .byte   0xFF  ", "  ", "Valvola \xe8  "};
    ApriOpzioni([&](QWidget* o) {
        Trova<QPushButton>(o, "cmdAddVar")->click();
        Trova<QPushButton>(o, "cmdAddVar")->click();  // blanks alone: cancelled
        Trova<QPushButton>(o, "cmdAddVar")->click();
        Trova<QPushButton>(o, "cmdAddNodo")->click();
        Trova<QPushButton>(o, "cmdAddNodo")->click();
        Riga(o, "listVarExt", 0);
        Trova<QPushButton>(o, "cmdRinominaVar")->click();
        EXPECT_EQ(Righe(o, "listVarExt"), (QStringList{QString::fromUtf8("EXT_VAR_001 : Valvola \xc3\xa8"),
                                                       "EXT_VAR_002 : " + QString::fromStdString(lungo)}));
        Trova<QLineEdit>(o, "txtNodo")->setText("5");
        Trova<QPushButton>(o, "cmdSaveNodo")->click();
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    ASSERT_EQ(Plc().VariabiliEsterne.size(), 3u);
    ASSERT_EQ(Plc().Nodi.size(), 2u);
    EXPECT_EQ(Plc().VariabiliEsterne[1].Nome, "Valvola \xe8");
    EXPECT_EQ(Plc().VariabiliEsterne[2].Nome, lungo);
    EXPECT_EQ(Plc().Nodi[1].Nome, "  NODO         .byte   0xFF");
    EXPECT_EQ(ladder::Ladder().TabellaSimboli[600].Simbolico, lungo);  // the last one added, whole
    ASSERT_TRUE(compile::AggiornaLadderProgetto(main->Documento().Documento()));  // the lines the save writes
    const progetto::DatiPlc prima = Plc();
    SalvaERiapri();
    EXPECT_TRUE(Plc() == prima);
    progetto::ModelloProgetto copia = progetto::Progetto();
    const std::string setup = compile::TestoSetupAsm(copia, catalogo::Terminale().ConfigurazioneTerminale, {});
    EXPECT_NE(setup.find("; Node 005   NODO         .byte   0xFF\r\n"), std::string::npos) << setup;
}

// A name longer than a symbol is refused where it is typed, with the reason and the name, on the add
// and on the rename of either list: the list and the symbol stay as they were. A stored project's
// longer name (the file holds it whole) opens, is shown and saves back whole.
TEST_F(ExternalVariablesDialog, ANameLongerThanASymbolIsRefusedWhereItIsTyped) {
    NuovoProgetto("OPT_CAN");
    const std::string lungo(progetto::kMaxNomeEsterna + 1, 'L');
    nomi = {lungo, "POMPA", lungo};
    ApriOpzioni([&](QWidget* o) {
        Trova<QPushButton>(o, "cmdAddVar")->click();
        EXPECT_TRUE(Righe(o, "listVarExt").isEmpty());
        Trova<QPushButton>(o, "cmdAddVar")->click();
        Riga(o, "listVarExt", 0);
        Trova<QPushButton>(o, "cmdRinominaVar")->click();
        EXPECT_EQ(Righe(o, "listVarExt"), QStringList{"EXT_VAR_001 : POMPA"});
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    std::vector<int> rifiuti;
    for (const auto& m : sink.messaggi)
        if (m.idTesto == progetto::kMsgNomeEsternaLungo) {
            rifiuti.push_back(m.idTitolo);
            EXPECT_NE(m.testo.find("\n" + lungo), std::string::npos) << m.testo;
        }
    EXPECT_EQ(rifiuti, (std::vector<int>{412, 554}));
    ASSERT_EQ(Plc().VariabiliEsterne.size(), 2u);
    EXPECT_EQ(Plc().VariabiliEsterne[1].Nome, "POMPA");
    EXPECT_EQ(ladder::Ladder().TabellaSimboli[600].Simbolico, "POMPA");

    progetto::Progetto().Plc.VariabiliEsterne[1].Nome = lungo;
    SalvaERiapri();
    ASSERT_EQ(Plc().VariabiliEsterne.size(), 2u);
    EXPECT_EQ(Plc().VariabiliEsterne[1].Nome, lungo);
    const progetto::ProfiloTerminale t = progetto::ProfiloDaTerminale(catalogo::Terminale());
    EXPECT_NE(progetto::ScriviProgetto(progetto::Progetto(), t).find("EXT_V_001_NOME=" + lungo + "\r\n"), std::string::npos);
}

// Storing an entry or a node, giving one a new name and confirming the expansion window change what
// the project file holds, so they mark the project modified as adding does: closing the program then
// asks to save them. A store or an OK that changes nothing marks nothing.
TEST_F(ExternalVariablesDialog, StoringAndRenamingMarkTheProjectModified) {
    NuovoProgetto("OPT_CAN");
    nomi = {"*", "*"};
    ApriOpzioni([](QWidget* o) {
        Trova<QPushButton>(o, "cmdAddVar")->click();
        Trova<QPushButton>(o, "cmdAddNodo")->click();
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    SalvaERiapri();
    auto& doc = main->Documento().Documento();
    ASSERT_FALSE(doc.Modificato());
    struct Passo {
        const char* cosa;
        std::function<void(QWidget*)> fai;
        bool segna;
    };
    const Passo passi[] = {
        {"untouched store", [](QWidget* o) { Trova<QPushButton>(o, "cmdSaveVar")->click(); }, false},
        {"untouched node store", [](QWidget* o) { Trova<QPushButton>(o, "cmdSaveNodo")->click(); }, false},
        {"store", [](QWidget* o) {
             Trova<QLineEdit>(o, "txtIndVarExt")->setText("620");
             Trova<QPushButton>(o, "cmdSaveVar")->click();
         }, true},
        {"node store", [](QWidget* o) {
             Trova<QLineEdit>(o, "txtNodo")->setText("9");
             Trova<QPushButton>(o, "cmdSaveNodo")->click();
         }, true},
        {"rename", [this](QWidget* o) {
             nomi = {"MOTORE"};
             Trova<QPushButton>(o, "cmdRinominaVar")->click();
         }, true},
        {"node rename", [this](QWidget* o) {
             nomi = {"ASSE"};
             Trova<QPushButton>(o, "cmdRinominaNodo")->click();
         }, true},
        {"untouched expansion OK", [](QWidget* o) {
             ApriFinestra(o, "cmdConfigExpa", [](QWidget* f) { Trova<QPushButton>(f, "cmdOk")->click(); });
         }, false},
        {"expansion OK", [](QWidget* o) {
             ApriFinestra(o, "cmdConfigExpa", [](QWidget* f) {
                 Trova<QCheckBox>(f, "chkDisplay")->click();
                 Trova<QPushButton>(f, "cmdOk")->click();
             });
         }, true},
    };
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.cosa);
        doc.Salvato();
        ApriOpzioni([&](QWidget* o) {
            p.fai(o);
            o->close();
        });
        EXPECT_EQ(doc.Modificato(), p.segna);
    }
    EXPECT_EQ(Plc().VariabiliEsterne[1].Nome, "MOTORE");
    EXPECT_EQ(Plc().VariabiliEsterne[1].Data, "DATA.620");
    EXPECT_EQ(Plc().Nodi[1].Nome, "ASSE");
    EXPECT_EQ(Plc().Nodi[1].Addr, "9");
    EXPECT_TRUE(Plc().Domotica.Display);
}

// Back from a window it opened, the options dialog keeps its tab and every value not confirmed yet,
// whether the window was confirmed or cancelled; the dialog's own values still wait for its OK.
TEST_F(ExternalVariablesDialog, ReturningFromAWindowKeepsTheTabAndUnsavedValues) {
    struct Caso {
        const char* modello;
        const char* bottone;
        const char* chiudi;
    };
    for (const Caso& c : {Caso{"OPT_LAD", "cmdVarExternal", "cmdOk"}, Caso{"OPT_CAN", "cmdCanCfgVars", "cmdAnnulla"},
                          Caso{"OPT_CAN", "cmdConfigExpa", "cmdOk"}}) {
        SCOPED_TRACE(std::string(c.modello) + " " + c.bottone);
        NuovoProgetto(c.modello);
        const std::string prima = progetto::Progetto().Dati.iniDelay;
        ApriOpzioni([&](QWidget* o) {
            auto* tab = Trova<QTabWidget>(o, "TabProgetto");
            Trova<QLineEdit>(o, "txtIniDelay")->setText("1234");
            Trova<QCheckBox>(o, "chkBeeper")->click();
            const bool beeper = Trova<QCheckBox>(o, "chkBeeper")->isChecked();
            int scheda = 0;
            for (int i = 0; i < tab->count(); ++i)
                if (tab->widget(i)->isAncestorOf(Trova<QWidget>(o, c.bottone))) scheda = i;
            tab->setCurrentIndex(scheda);
            ApriFinestra(o, c.bottone, [&](QWidget* f) { Trova<QPushButton>(f, c.chiudi)->click(); });
            EXPECT_EQ(tab->currentIndex(), scheda);
            EXPECT_EQ(Trova<QLineEdit>(o, "txtIniDelay")->text(), "1234");
            EXPECT_EQ(Trova<QCheckBox>(o, "chkBeeper")->isChecked(), beeper);
            EXPECT_EQ(progetto::Progetto().Dati.iniDelay, prima);
            o->close();
        });
        EXPECT_EQ(progetto::Progetto().Dati.iniDelay, prima);
        main->Documento().Documento().Salvato();
    }
}

// The position and PDO-number lists take a typed number: digits only, 16 or more shows 15 at once.
// On leaving, an emptied list shows 0, and a text that names no item ("007", a pasted "3a") is given
// back to the item shown before and the user told why, where it silently became 0.
TEST_F(ExternalVariablesDialog, PositionListsTakeATypedNumberAndRefuseOneNamingNoItem) {
    NuovoProgetto("OPT_CAN");
    nomi = {"*"};
    ApriOpzioni([this](QWidget* o) {
        ATTENDI_VERO(o->isActiveWindow());  // focus changes reach the lists
        Trova<QTabWidget>(o, "TabProgetto")->setCurrentIndex(2);
        Trova<QPushButton>(o, "cmdAddVar")->click();
        Scegli(o, "cmbVarExtCom", "CAN_0");
        auto* posizione = Trova<QComboBox>(o, "cmbPosit");
        auto* numero = Trova<QComboBox>(o, "cmbNumPDO");
        auto* altrove = Trova<QLineEdit>(o, "txtCoeffVar");
        ASSERT_TRUE(posizione->isVisibleTo(o));
        ASSERT_TRUE(posizione->isEditable() && numero->isEditable());
        auto digita = [](QComboBox* c, const char* tasti) {
            c->setFocus();
            c->lineEdit()->selectAll();
            QTest::keyClicks(c, tasti);
        };
        digita(posizione, "a-1 .2");
        EXPECT_EQ(posizione->currentText(), "12");
        digita(numero, "20");
        EXPECT_EQ(numero->currentText(), "15") << "20 is past the last item";
        altrove->setFocus();
        EXPECT_EQ(posizione->currentIndex(), 12);
        EXPECT_EQ(numero->currentIndex(), 15);
        EXPECT_TRUE(sink.messaggi.empty());

        struct Caso {
            const char* testo;
            const char* mostrato;
            bool rifiutato;
        };
        for (const Caso& k : {Caso{"", "0", false}, Caso{"7", "7", false}, Caso{"007", "9", true}, Caso{"3a", "9", true}}) {
            SCOPED_TRACE(k.testo);
            sink.messaggi.clear();
            posizione->setCurrentIndex(9);
            posizione->setFocus();
            posizione->lineEdit()->setText(k.testo);  // as pasted
            altrove->setFocus();
            EXPECT_EQ(posizione->currentText(), k.mostrato);
            EXPECT_EQ(posizione->currentIndex(), posizione->findText(k.mostrato));
            if (!k.rifiutato) {
                EXPECT_TRUE(sink.messaggi.empty());
                continue;
            }
            ASSERT_EQ(sink.Numeri(), std::vector<int>{9575});
            EXPECT_NE(sink.messaggi[0].testo.find(std::string(" \"") + k.testo + "\" (0 .. 15)"), std::string::npos)
                << sink.messaggi[0].testo;
        }
        // The refused text stored nothing: the entry takes the item shown.
        Trova<QPushButton>(o, "cmdSaveVar")->click();
        EXPECT_EQ(Plc().VariabiliEsterne[1].Pos, 9 * 16 + 15);
        // A number typed counts before the list is left: an OK that comes first offers it for storing.
        digita(numero, "4");
        sink.messaggi.clear();
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    EXPECT_EQ(sink.Numeri(), std::vector<int>{814});
    EXPECT_EQ(Plc().VariabiliEsterne[1].Pos, 9 * 16 + 4);
}

// The sub-index takes five characters, as a pasted or zero-led value needs: its value stays within a
// byte, and the saved file and the set-up source take the number, not the digits as typed.
TEST_F(ExternalVariablesDialog, ASubIndexOfFiveCharactersIsStoredAsItsNumber) {
    NuovoProgetto("OPT_CAN");
    nomi = {"*", "*"};
    auto digita = [](QLineEdit* c, const char* tasti) {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, tasti);
    };
    ApriOpzioni([&](QWidget* o) {
        Trova<QTabWidget>(o, "TabProgetto")->setCurrentIndex(2);
        Trova<QPushButton>(o, "cmdAddVar")->click();
        Scegli(o, "cmbVarExtCom", "CAN_0");
        Scegli(o, "cmbAttribVar", "SDO");
        auto* sotto = Trova<QLineEdit>(o, "txtDataPosVar");
        ASSERT_TRUE(sotto->isVisibleTo(o));
        digita(sotto, "002009");
        EXPECT_EQ(sotto->text(), "00200");
        Trova<QPushButton>(o, "cmdSaveVar")->click();
        ApriFinestra(o, "cmdCanCfgVars", [&](QWidget* f) {
            Trova<QPushButton>(f, "cmdAddVar")->click();
            auto* c = Trova<QLineEdit>(f, "txtDataPosVar");
            digita(c, "00300");
            EXPECT_EQ(c->text(), "255");
            digita(c, "00255");
            EXPECT_EQ(c->text(), "00255");
            Trova<QPushButton>(f, "cmdSaveVar")->click();
            Trova<QPushButton>(f, "cmdOk")->click();
        });
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    EXPECT_TRUE(sink.messaggi.empty());
    SalvaERiapri();
    EXPECT_EQ(Plc().VariabiliEsterne[1].Pos, 200);
    EXPECT_EQ(Plc().VariabiliCan[1].Attr, "255");
    progetto::ModelloProgetto copia = progetto::Progetto();
    const std::string setup = compile::TestoSetupAsm(copia, catalogo::Terminale().ConfigurazioneTerminale, {});
    EXPECT_NE(setup.find(".byte    0xFF        ; Sub Index"), std::string::npos) << setup;
}

// On a terminal with both CAN and expansion inputs the CAN page and the configuration-variable
// window both edit the COM recovery time: what the window stored shows on the page when the window
// closes, and the page's OK keeps it, where it wrote back the value the page had loaded. A value
// the user typed on the page before stays the page's.
TEST_F(ExternalVariablesDialog, TheComRecoveryTimeTheWindowStoredSurvivesTheOptionsOk) {
    NuovoProgetto("OPT_CANDOMO");
    ASSERT_EQ(progetto::Progetto().Dati.Com_T_Recover, "100");
    struct Caso {
        const char* pagina;  // typed on the page first, or nullptr
        const char* mostrato;
        const char* salvato;
    };
    for (const Caso& k : {Caso{nullptr, "70", "70"}, Caso{"90", "90", "90"}}) {
        SCOPED_TRACE(k.pagina ? k.pagina : "untouched");
        progetto::Progetto().Dati.Com_T_Recover = "100";
        ApriOpzioni([&](QWidget* o) {
            auto* pagina = Trova<QLineEdit>(o, "txtComTRecover");
            EXPECT_EQ(pagina->text(), "100");
            if (k.pagina) pagina->setText(k.pagina);
            ApriFinestra(o, "cmdCanCfgVars", [](QWidget* f) {
                auto* finestra = Trova<QLineEdit>(f, "txtComTRecover");
                ASSERT_TRUE(finestra->isVisibleTo(f));
                EXPECT_EQ(finestra->text(), "100");
                finestra->setText("70");
                Trova<QPushButton>(f, "cmdOk")->click();
            });
            EXPECT_EQ(progetto::Progetto().Dati.Com_T_Recover, "70");
            EXPECT_EQ(pagina->text(), k.mostrato);
            Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
        });
        EXPECT_TRUE(sink.messaggi.empty());
        EXPECT_EQ(progetto::Progetto().Dati.Com_T_Recover, k.salvato);
    }
    // Closing the options without OK keeps what the window stored.
    ApriOpzioni([](QWidget* o) {
        ApriFinestra(o, "cmdCanCfgVars", [](QWidget* f) {
            Trova<QLineEdit>(f, "txtComTRecover")->setText("40");
            Trova<QPushButton>(f, "cmdOk")->click();
        });
        o->close();
    });
    EXPECT_EQ(progetto::Progetto().Dati.Com_T_Recover, "40");
}

// An empty list of the options' editors says how to add to it, naming its add button in the
// interface language, and says nothing once the list has a line.
TEST_F(ExternalVariablesDialog, AnEmptyListSaysHowToAddAnEntry) {
    NuovoProgetto("OPT_CAN");
    nomi = {"*"};
    ApriOpzioni([&](QWidget* o) {
        Trova<QTabWidget>(o, "TabProgetto")->setCurrentIndex(2);
        for (const auto& [lista, bottone] : {std::pair{"listVarExt", "cmdAddVar"}, {"listNodi", "cmdAddNodo"}}) {
            SCOPED_TRACE(lista);
            auto* suggerimento = Trova<QListView>(o, lista)->findChild<QLabel*>("lblListaVuota");
            ASSERT_NE(suggerimento, nullptr);
            EXPECT_FALSE(suggerimento->isHidden());
            const QString aggiungi = Trova<QPushButton>(o, bottone)->text();
            EXPECT_EQ(suggerimento->text(), comune::ui::TestoUi(9580) + " \"" + aggiungi + "\".");
            EXPECT_TRUE(suggerimento->text().startsWith("L'elenco è vuoto"));
        }
        Trova<QPushButton>(o, "cmdAddVar")->click();
        EXPECT_TRUE(Trova<QListView>(o, "listVarExt")->findChild<QLabel*>("lblListaVuota")->isHidden());
        Riga(o, "listVarExt", 0);
        sink.messaggi.clear();
        Trova<QPushButton>(o, "cmdDelVar")->click();  // answered Yes
        EXPECT_FALSE(Trova<QListView>(o, "listVarExt")->findChild<QLabel*>("lblListaVuota")->isHidden());
        o->close();
    });
}
