// The project options dialog in the main window: opened by its menu item and by the new-project
// flow, laid out per terminal model, stored on OK and shown again after the project is saved and
// opened, and carried into the compiled set-up.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QImage>
#include <QTabWidget>
#include <QTest>
#include <map>
#include <tuple>

#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "catalogue/ui/frmNewPrj.h"
#include "common/Codifica.h"
#include "common/ImpostazioniProgramma.h"
#include "common/OffsetLingua.h"
#include "common/ui/TestoUi.h"
#include "compile/asm/SorgenteSetup.h"
#include "docs/ui/frmGuida.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "project/CampiAdattati.h"
#include "project/CasiCampi.h"
#include "project/DifferenzeModello.h"
#include "project/FileProgetto.h"
#include "project/DocumentoProgetto.h"
#include "project/OpzioniProgetto.h"
#include "project/ProfiloCatalogo.h"
#include "project/Progetto.h"
#include "project/ui/DocumentoQt.h"
#include "support/Modali.h"
#include "support/BancoPrincipale.h"
#include "support/TempFolder.h"

using namespace parvela;
namespace fs = std::filesystem;
using test::AllaProssimaModale;

namespace {

void Digita(QWidget* w, const QString& testo) {
    for (QChar ch : testo) {
        QKeyEvent premuto(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &premuto);
    }
}

template <class W = QWidget>
W* Trova(QWidget* w, const char* nome) {
    W* c = w->findChild<W*>(nome);
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

class Opzioni : public ::testing::Test {
protected:
    void SetUp() override {
        test::PreparaStatoProgramma(cartella.path(), 0);
        // The new project's pauses on a fast clock: the product's own waits stay as they are.
        platform::HiResTimer::Instance().SetScale(50);
        platform::InstallMessageSink(&sink);
        test::WriteFileBytes(cartella / "Parvela.cfg", test::ReadFileBytes(fs::path(PARVELA_TEST_DATA) / "options/Parvela.cfg"));
        test::WriteFileBytes(cartella / "Parvela.ini", comune::TestoSettaggi(comune::ImpostazioniProgramma{}));
        ASSERT_NO_FATAL_FAILURE(test::ApriFinestraPrincipale(main, cartella.path()));
    }
    void TearDown() override {
        platform::InstallMessageSink(nullptr);
        test::RipristinaStatoProgramma(main);
        platform::HiResTimer::Instance().Reset();
    }

    // A new project of the model; `opzioni` sees the options dialog before its OK is pressed.
    void NuovoProgetto(const QString& modello, std::function<void(QWidget*)> opzioni = {}) {
        AllaProssimaModale([=](QWidget* w) {
            auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
            ASSERT_NE(cmb, nullptr) << w->objectName().toStdString();
            cmb->setCurrentIndex(cmb->findText(modello));
            ASSERT_GE(cmb->currentIndex(), 0);
            w->findChild<QLineEdit*>("txtProgetto")->setText("Linea");
            if (auto* ladder = w->findChild<QRadioButton*>("optProgrammazione_1")) ladder->setChecked(true);
            AllaProssimaModale([opzioni](QWidget* o) {
                ASSERT_EQ(o->objectName().toStdString(), "frmOpzioniPrg");
                if (opzioni) opzioni(o);
                o->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
            });
            w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
        });
        main->Azione("mnuNuovo")->trigger();
    }

    // Opens the dialog by its menu item; `azione` answers it.
    void ApriOpzioni(std::function<void(QWidget*)> azione) {
        QAction* voce = main->Azione("mnuOptProgetto");
        ASSERT_TRUE(voce->isEnabled());
        AllaProssimaModale(std::move(azione));
        voce->trigger();
    }

    // Writes the open project and opens it again from its file.
    void SalvaERiapri() {
        const fs::path file = cartella / "opzioni.vrl";
        const progetto::ProfiloTerminale t = progetto::ProfiloDaTerminale(catalogo::Terminale());
        test::WriteFileBytes(file, progetto::ScriviProgetto(progetto::Progetto(), t));
        main->Documento().Documento().Salvato();
        progetto::Progetto().Flag.ProgettoSenzaNome = false;
        ASSERT_TRUE(main->caricaProgetto(file.string()));
    }

    test::TempFolder cartella;
    platform::RecordingMessageSink sink;
    std::unique_ptr<shell::ui::MDIMain> main;
};

using OptionsDialog = Opzioni;

TEST_F(OptionsDialog, NewProjectAsksForTheOptionsWithThePortPresets) {
    NuovoProgetto("OPT_PLC", [](QWidget* o) {
        // Entry 2 of each port's protocol list, with that protocol's defaults.
        for (const char* n : {"cmbProtocollo_0", "cmbProtocollo_1", "cmbProtocollo_2"})
            EXPECT_EQ(Trova<QComboBox>(o, n)->currentText(), "SLAVE") << n;
        EXPECT_EQ(Trova<QComboBox>(o, "cmbBaud_1")->currentText(), "19200");
        EXPECT_TRUE(Trova<QCheckBox>(o, "chkBeeper")->isChecked());
        EXPECT_TRUE(Trova<QCheckBox>(o, "chkMultiPort")->isChecked());
        EXPECT_FALSE(Trova<QCheckBox>(o, "chkMultiPort")->isEnabled());
        EXPECT_EQ(Trova<QComboBox>(o, "cmbTCiclo")->currentText(), "2.0");
        EXPECT_EQ(Trova<QComboBox>(o, "cmbMainCom")->currentText(), "INTERNAL");
    });
    const progetto::ModelloProgetto& p = progetto::Progetto();
    ASSERT_EQ(p.PorteSeriali.size(), 4u);
    EXPECT_EQ(p.PorteSeriali[2].protocollo, "SLAVE");
    EXPECT_EQ(p.PorteSeriali[2].serial, "COM_1");
    EXPECT_EQ(p.Dati.Beeper, 1);
    EXPECT_EQ(p.Dati.MainCom, "INTERNAL");
    EXPECT_TRUE(sink.messaggi.empty());
}

// Closing them creates nothing: the project open before (here the first start's) stays, and so does
// its model.
TEST_F(OptionsDialog, ClosingTheNewProjectOptionsCreatesNoEditors) {
    const progetto::ContenutoProgetto prima = progetto::ContenutoProgetto::Da(progetto::Progetto());
    const std::string linea = catalogo::Terminale().ConfigurazioneTerminale.LineaModello;
    AllaProssimaModale([this](QWidget* w) {
        auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
        cmb->setCurrentIndex(cmb->findText("OPT_TXT"));
        AllaProssimaModale([](QWidget* o) { o->close(); });
        w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
    });
    main->Azione("mnuNuovo")->trigger();
    for (QMdiSubWindow* s : main->findChildren<QMdiSubWindow*>()) EXPECT_FALSE(s->isVisible()) << s->objectName().toStdString();
    EXPECT_TRUE(progetto::ContenutoProgetto::Da(progetto::Progetto()) == prima);
    EXPECT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, linea);
}

TEST_F(OptionsDialog, OkSaveReopenShowsTheSameValuesAndTheSetUpCarriesThem) {
    NuovoProgetto("OPT_PLC");
    ApriOpzioni([](QWidget* o) {
        auto* ritardo = Trova<QLineEdit>(o, "txtComDelay");
        ritardo->clear();
        Digita(ritardo, "3a0.0");  // only digits get through, and the bound holds at once
        EXPECT_EQ(ritardo->text(), "255");
        Trova<QComboBox>(o, "cmbProtocollo_1")->setCurrentIndex(3);  // MODBUS: its lists, "WR = 06" enabled
        EXPECT_EQ(Trova<QComboBox>(o, "cmbBaud_1")->currentText(), "9600");
        EXPECT_TRUE(Trova<QCheckBox>(o, "chkWRMode")->isEnabled());
        Trova<QCheckBox>(o, "chkWRMode")->setChecked(true);
        Trova<QComboBox>(o, "cmbParita_1")->setCurrentIndex(1);
        Trova<QCheckBox>(o, "chkTimer_4")->click();  // timer 2 on de-excitation
        EXPECT_FALSE(Trova<QCheckBox>(o, "chkTimer_5")->isChecked());
        Trova<QCheckBox>(o, "chkCnt_7")->click();  // counter 3: "DEC" ticked already, clicking clears it
        EXPECT_TRUE(Trova<QCheckBox>(o, "chkCnt_6")->isChecked());
        Trova<QComboBox>(o, "cmbFiltri_3")->setCurrentIndex(5);
        EXPECT_FALSE(Trova<QWidget>(o, "cmbFiltri_8")->isVisibleTo(o));  // the model has 8 inputs
        Trova<QCheckBox>(o, "chkClock")->setChecked(true);
        Trova<QComboBox>(o, "cmbModem")->setCurrentIndex(4);
        Trova<QComboBox>(o, "cmbTCiclo")->setCurrentIndex(20);
        Trova<QPushButton>(o, "cmdNuovoProgetto_2")->click();
    });
    {
        const progetto::ModelloProgetto& p = progetto::Progetto();
        EXPECT_EQ(p.Dati.ComDelay, "255");
        EXPECT_EQ(p.PorteSeriali[2].protocollo, "MODBUS");
        EXPECT_EQ(p.PorteSeriali[2].parita, "NO_PARITY");
        EXPECT_EQ(p.PorteSeriali[2].serial, "");
        EXPECT_EQ(p.Dati.ModBusWriteMode, 1);
        EXPECT_EQ(p.Plc.Timers[2], 1);
        EXPECT_EQ(p.Plc.Counters[3], 1);
        EXPECT_EQ(p.Plc.Filtri[3], 6);
        EXPECT_EQ(p.Dati.Modem_1, 1);
        EXPECT_EQ(p.Dati.Dac_GSM, 1);
        EXPECT_EQ(p.Dati.TCiclo, "20");
        EXPECT_TRUE(main->Documento().Documento().Modificato());
    }
    SalvaERiapri();
    ApriOpzioni([](QWidget* o) {
        EXPECT_EQ(Trova<QLineEdit>(o, "txtComDelay")->text(), "255");
        EXPECT_EQ(Trova<QComboBox>(o, "cmbProtocollo_1")->currentText(), "MODBUS");
        EXPECT_EQ(Trova<QComboBox>(o, "cmbParita_1")->currentText(), "NO_PARITY");
        EXPECT_TRUE(Trova<QCheckBox>(o, "chkWRMode")->isChecked());
        EXPECT_TRUE(Trova<QCheckBox>(o, "chkTimer_4")->isChecked());
        EXPECT_TRUE(Trova<QCheckBox>(o, "chkCnt_6")->isChecked());
        EXPECT_EQ(Trova<QComboBox>(o, "cmbFiltri_3")->currentText(), "6");
        EXPECT_TRUE(Trova<QCheckBox>(o, "chkClock")->isChecked());
        EXPECT_EQ(Trova<QComboBox>(o, "cmbModem")->currentIndex(), 4);
        EXPECT_EQ(Trova<QComboBox>(o, "cmbTCiclo")->currentText(), "7.0");
        o->close();  // the close box: nothing stored, nothing marked modified
    });
    EXPECT_FALSE(main->Documento().Documento().Modificato());

    progetto::ModelloProgetto copia = progetto::Progetto();
    const std::string setup = compile::TestoSetupAsm(copia, catalogo::Terminale().ConfigurazioneTerminale, {});
    EXPECT_NE(setup.find("_COM_1_SET:\r\n       .long   9600            ; Baud Rate\r\n"), std::string::npos) << setup;
    EXPECT_NE(setup.find("       .byte   NO_PARITY         ; Parity"), std::string::npos);
    EXPECT_NE(setup.find("       .byte   0x06         ; Input 0003"), std::string::npos) << setup;
}

// Under a build the dialog's OK stores nothing and says so, and the dialog stays with what was typed.
TEST_F(OptionsDialog, OkUnderALongOperationKeepsTheDialogAndTheProject) {
    NuovoProgetto("OPT_PLC");
    const progetto::ContenutoProgetto prima = progetto::ContenutoProgetto::Da(progetto::Progetto());
    ApriOpzioni([&](QWidget* o) {
        Trova<QComboBox>(o, "cmbTCiclo")->setCurrentIndex(20);
        {
            platform::OperazioneLunga build;
            Trova<QPushButton>(o, "cmdNuovoProgetto_2")->click();
        }
        EXPECT_EQ(sink.Numeri(), std::vector<int>{progetto::kMsgProgettoFermo});
        EXPECT_TRUE(o->isVisible());
        EXPECT_EQ(Trova<QComboBox>(o, "cmbTCiclo")->currentIndex(), 20);
        EXPECT_TRUE(progetto::ContenutoProgetto::Da(progetto::Progetto()) == prima);
        Trova<QPushButton>(o, "cmdNuovoProgetto_2")->click();  // once it is over, OK stores
    });
    EXPECT_FALSE(progetto::ContenutoProgetto::Da(progetto::Progetto()) == prima);
}

// A project name with characters the file's single-byte text cannot hold is refused at OK, naming them
// once each, with the dialog open on the name as typed; the project keeps its name.
TEST_F(OptionsDialog, ANameTheFileCannotHoldIsRefusedNamingItsCharacters) {
    NuovoProgetto("OPT_PLC");
    const std::string nome = progetto::Progetto().Dati.NomeProgetto;
    const QString scritto = QString::fromUtf8("\u0141\u00f3d\u017a \u0141ask");
    ApriOpzioni([&](QWidget* o) {
        Trova<QLineEdit>(o, "txtProgetto")->setText(scritto);
        sink.messaggi.clear();
        Trova<QPushButton>(o, "cmdNuovoProgetto_2")->click();
        ASSERT_EQ(sink.Numeri(), std::vector<int>{comune::kMsgNomeNonTenuto});
        EXPECT_NE(sink.messaggi.back().testo.find("\u0141\u017a"), std::string::npos) << sink.messaggi.back().testo;
        EXPECT_TRUE(o->isVisible());
        EXPECT_EQ(Trova<QLineEdit>(o, "txtProgetto")->text(), scritto);
        EXPECT_EQ(progetto::Progetto().Dati.NomeProgetto, nome);
        Trova<QLineEdit>(o, "txtProgetto")->setText(QString::fromUtf8("L\u00f3dz"));
        Trova<QPushButton>(o, "cmdNuovoProgetto_2")->click();
    });
    EXPECT_EQ(progetto::Progetto().Dati.NomeProgetto, "L\xf3" "dz");
}

TEST_F(OptionsDialog, PageVariablesFollowTheirPortsNewProtocolOnceTheProjectHasAFile) {
    NuovoProgetto("OPT_PLC");
    // One variable over cells 5..8 on COM_1, one on the internal memory.
    auto posa = [this] {
        main->Documento().Documento().Esegui([](progetto::ModelloProgetto& p) {
            auto& celle = p.Lingue[1].Pagine[1].Celle;
            for (int k = 5; k <= 8; ++k) {
                progetto::Variabile& v = celle[size_t(k)].Var.Modifica();
                v.inizioVariabile = 5;
                v.tipoVar = "W";
                v.valCom = "COM_1";
                v.indVarInt = "DATA_7";
            }
            progetto::Variabile& i = celle[10].Var.Modifica();
            i.inizioVariabile = 10;
            i.tipoVar = "W";
            i.valCom = "INTERNAL";
            i.indVarInt = "DATA_9";
        });
    };
    auto modbusSuCom1 = [this] {
        ApriOpzioni([](QWidget* o) {
            Trova<QComboBox>(o, "cmbProtocollo_1")->setCurrentText("MODBUS");
            Trova<QPushButton>(o, "cmdNuovoProgetto_2")->click();
        });
    };
    auto area = [](int k) { return progetto::Progetto().Lingue[1].Pagine[1].Celle[size_t(k)].Var->indVarInt; };
    posa();
    modbusSuCom1();  // untitled: the variables are left as they are
    EXPECT_EQ(area(5), "DATA_7");

    SalvaERiapri();
    posa();
    ApriOpzioni([](QWidget* o) {
        Trova<QComboBox>(o, "cmbProtocollo_1")->setCurrentText("SLAVE");
        Trova<QPushButton>(o, "cmdNuovoProgetto_2")->click();
    });
    EXPECT_EQ(area(5), "DATA_0");
    modbusSuCom1();
    EXPECT_EQ(progetto::Progetto().PorteSeriali[2].protocollo, "MODBUS");
    EXPECT_EQ(area(5), "HR_0");
    EXPECT_EQ(area(10), "DATA_9");
    EXPECT_TRUE(main->Documento().Documento().Modificato());

    // The user puts the variable in the protocol's other area; an OK that leaves COM_1's protocol
    // as it was (another port's changed) keeps that area and the variable's cells as they are.
    main->Documento().Documento().Esegui([](progetto::ModelloProgetto& p) {
        for (int k = 5; k <= 8; ++k) p.Lingue[1].Pagine[1].Celle[size_t(k)].Var.Modifica().indVarInt = "COIL_0";
    });
    ApriOpzioni([](QWidget* o) {
        Trova<QComboBox>(o, "cmbProtocollo_2")->setCurrentText("VESTREL");
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    EXPECT_EQ(progetto::Progetto().PorteSeriali[3].protocollo, "VESTREL");
    for (int k = 5; k <= 8; ++k) EXPECT_EQ(area(k), "COIL_0") << k;
    main->Documento().Documento().Salvato();
    ApriOpzioni([](QWidget* o) { Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click(); });
    EXPECT_EQ(area(5), "COIL_0");
    EXPECT_FALSE(main->Documento().Documento().Modificato());
}

// The same on a graphic page, whose variables are its VAR objects: another port's protocol changed
// leaves a variable on COM_1 in the area it has.
TEST_F(OptionsDialog, GraphicPageVariablesKeepTheirAreaWhenAnotherPortChanges) {
    NuovoProgetto("OPT_CAN");
    progetto::Progetto().Flag.ProgettoSenzaNome = false;  // as if saved: the areas are followed
    main->Documento().Documento().Esegui([](progetto::ModelloProgetto& p) {
        progetto::Pagina& pagina = p.Lingue[1].Pagine[1];
        if (pagina.Celle.size() < 4) pagina.Celle.resize(4);  // a graphic page's variables are its cells from 1
        progetto::Variabile& v = pagina.Celle[3].Var.Modifica();
        v.inizioVariabile = 3;
        v.tipoVar = "WORD";
        v.valCom = "COM_1";
        v.indVarInt = "COIL_0";
        progetto::FunzioneGrafica f;
        f.Tipo = "VAR";
        f.Map = "3";
        pagina.FunzioniGrafiche.push_back(f);
    });
    ApriOpzioni([](QWidget* o) {
        Trova<QComboBox>(o, "cmbProtocollo_0")->setCurrentText("VESTREL");
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    EXPECT_EQ(progetto::Progetto().PorteSeriali[1].protocollo, "VESTREL");
    EXPECT_EQ(progetto::Progetto().Lingue[1].Pagine[1].Celle[3].Var->indVarInt, "COIL_0");
}

// F1 in the dialog opens the help at the project options, usable over the modal dialog.
TEST_F(OptionsDialog, F1OpensItsHelpPage) {
    NuovoProgetto("OPT_PLC");
    ApriOpzioni([](QWidget* o) {
        QWidget* fuoco = Trova<QWidget>(o, "cmbProtocollo_1");
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(fuoco, &f1);
        auto* guida = o->findChild<docs::ui::frmGuida*>("frmGuida");
        ASSERT_NE(guida, nullptr);
        EXPECT_TRUE(guida->isVisible());
        EXPECT_EQ(guida->Argomento(), "project-options");
        EXPECT_TRUE(guida->isWindow());  // its own window, owned by the dialog so not blocked by it
        guida->close();
        o->close();
    });
}

TEST_F(OptionsDialog, EachOpeningDrawsAsTheFirstWhateverModelCameBefore) {
    // A dialog that showed other models lays a model out as a dialog that never showed another
    // (the window keeps the largest size it was given: the CAN model's is the largest).
    const auto grab = [this](const char* modello) {
        QImage immagine;
        main->Documento().Documento().Salvato();  // no save question between them
        NuovoProgetto(modello, [&immagine](QWidget* o) { immagine = o->grab().toImage(); });
        return immagine;
    };
    const QImage prima = grab("OPT_CAN");
    grab("OPT_TXT");
    grab("OPT_LAD");
    const QImage dopo = grab("OPT_CAN");
    ASSERT_FALSE(prima.isNull());
    EXPECT_EQ(dopo.size(), prima.size());
    EXPECT_TRUE(dopo == prima);
}

TEST_F(OptionsDialog, LayoutFollowsTheModel) {
    struct Caso {
        const char* modello;
        bool schede, formaCan, localAlarm, paginaIniziale, tCiclo, rigaCan;
    };
    const Caso casi[] = {
        {"OPT_TXT", false, false, true, true, false, false},
        {"OPT_LAD", true, false, false, false, true, false},
        {"OPT_PLC", true, false, false, true, true, false},
        {"OPT_CAN", true, true, false, true, true, true},  // last: the checks below use it
    };
    int schedaPrima = 0;  // the width of a tab of the model before
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.modello);
        main->Documento().Documento().Salvato();  // no save question between them
        NuovoProgetto(k.modello, [&k, &schedaPrima](QWidget* o) {
            auto* tab = Trova<QTabWidget>(o, "TabProgetto");
            EXPECT_EQ(tab->tabBar()->isVisibleTo(o), k.schede);
            // The tabs take the width of the model's form, also where the window showed another model's.
            if (k.schede) {
                const int larghezza = tab->tabBar()->tabRect(0).width();
                EXPECT_GE(larghezza, (k.formaCan ? 2200 : 1600) / 15);
                if (k.formaCan) { EXPECT_GT(larghezza, schedaPrima); }
                schedaPrima = larghezza;
                // The bar itself widens with them: none is cut or hidden behind scroll buttons.
                EXPECT_GE(tab->tabBar()->width(), tab->tabBar()->tabRect(tab->count() - 1).right());
            }
            EXPECT_EQ(Trova<QWidget>(o, "frmSICan_1")->isVisibleTo(tab->widget(1)), k.formaCan);
            EXPECT_EQ(Trova<QWidget>(o, "frmNOCan_1")->isVisibleTo(tab->widget(1)), !k.formaCan);
            EXPECT_EQ(Trova<QWidget>(o, "txtLocalAlarmAddr")->isVisibleTo(o), k.localAlarm);
            // Its caption in the interface language, as every other caption of the dialog.
            EXPECT_EQ(Trova<QWidget>(o, "lblInsegna_47")->property("text").toString(), comune::ui::TestoUi(9926));
            EXPECT_EQ(Trova<QWidget>(o, "cmbPaginaIniziale")->isVisibleTo(o), k.paginaIniziale);
            EXPECT_EQ(Trova<QWidget>(o, "cmbTCiclo")->isVisibleTo(o), k.tCiclo);
            EXPECT_EQ(Trova<QWidget>(o, "cmbBaudCan")->isVisibleTo(o), k.rigaCan);
            EXPECT_GE(o->width(), 10050 / 15);
        });
    }
    // The CAN form stores its choices; its baud list comes from the file's BAUD_CAN line.
    ApriOpzioni([](QWidget* o) {
        EXPECT_EQ(Trova<QComboBox>(o, "cmbBaudCan")->count(), 3);
        EXPECT_EQ(Trova<QComboBox>(o, "cmbSetFilter_0")->count(), 30);
        EXPECT_EQ(Trova<QComboBox>(o, "cmbSetTimer_0")->itemText(5), "TIMER.05");
        Trova<QComboBox>(o, "cmbSetTimer_0")->setCurrentIndex(5);
        Trova<QComboBox>(o, "cmbSetTimer_1")->setCurrentIndex(1);
        Trova<QComboBox>(o, "cmbBaudCan")->setCurrentIndex(2);
        EXPECT_FALSE(Trova<QComboBox>(o, "cmbSetChar")->isEnabled());  // colour terminal: Cyrillic fixed
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    EXPECT_EQ(progetto::Progetto().Plc.Timers[5], 1);
    EXPECT_EQ(progetto::Progetto().Dati.BaudCAN, "500");
    EXPECT_EQ(progetto::Progetto().Dati.setCaratteri, "1");
}

// The interface language switched while the dialog is open, or while it waits hidden, reaches its
// captions at its next showing: title, tabs (each as wide as its title), labels and lists.
TEST_F(OptionsDialog, ALanguageSwitchedWhileOpenOrHiddenShowsAtTheNextOpening) {
    NuovoProgetto("OPT_CAN");
    QStringList prima;
    auto didascalie = [](QWidget* o) {
        auto* tab = Trova<QTabWidget>(o, "TabProgetto");
        QStringList d{o->windowTitle(), Trova<QWidget>(o, "lblInsegna_0")->property("text").toString(),
                      Trova<QComboBox>(o, "cmbSetTimer_1")->itemText(0)};
        for (int i = 0; i < tab->count(); ++i) {
            d << tab->tabText(i);
            EXPECT_GE(tab->tabBar()->tabRect(i).width(), tab->tabBar()->fontMetrics().horizontalAdvance(tab->tabText(i)))
                << tab->tabText(i).toStdString();
        }
        return d;
    };
    auto attese = [] {
        return QStringList{comune::ui::TestoUi(413), comune::ui::TestoUi(403), comune::ui::TestoUi(796),
                           comune::ui::TestoUi(414), "TIM - CNT - " + comune::ui::TestoUi(411),
                           comune::ui::TestoUi(9920), comune::ui::TestoUi(846)};
    };
    ApriOpzioni([&](QWidget* o) {
        prima = didascalie(o);
        EXPECT_EQ(prima, attese());
        main->Azione("mnuLingua_1")->trigger();
        o->close();
    });
    ApriOpzioni([&](QWidget* o) {
        const QStringList ora = didascalie(o);
        EXPECT_EQ(ora, attese());
        EXPECT_NE(ora[0], prima[0]);
        o->close();
    });
    main->Azione("mnuLingua_2")->trigger();
    ApriOpzioni([&](QWidget* o) {
        EXPECT_EQ(didascalie(o), attese());
        o->close();
    });
    main->Azione("mnuLingua_0")->trigger();
}

// An empty configuration file, read again for the CAN speeds when the dialog opens, is reported;
// a terminal without CAN reads no speeds and says nothing.
TEST_F(OptionsDialog, EmptyConfigurationFileIsReportedForTheCanSpeeds) {
    for (const char* modello : {"OPT_PLC", "OPT_CAN"}) {
        SCOPED_TRACE(modello);
        const std::string cfg = test::ReadFileBytes(cartella / "Parvela.cfg");
        main->Documento().Documento().Salvato();
        NuovoProgetto(modello);
        test::WriteFileBytes(cartella / "Parvela.cfg", "");
        sink.messaggi.clear();
        ApriOpzioni([](QWidget* o) { o->close(); });
        test::WriteFileBytes(cartella / "Parvela.cfg", cfg);
        const bool can = std::string(modello) == "OPT_CAN";
        EXPECT_EQ(sink.Numeri(), can ? std::vector<int>{512} : std::vector<int>{});
        if (can) {
            EXPECT_EQ(sink.messaggi.back().stile & 0xF0, platform::Stile::Critical);
        }
    }
}

}  // namespace

// A text its field cannot carry, pasted into a box, is refused at OK with a message naming it and
// the focus back on the box; nothing is stored. Bounds the box holds as it is typed clamp at once.
TEST_F(OptionsDialog, ValuesTheirFieldCannotCarryAreRefusedAtOk) {
    const std::pair<const char*, const char*> caselle[] = {
        {"txtIniDelay", "iniDelay"},     {"txtComDelay", "ComDelay"},     {"txtLocalAlarmAddr", "LocalAlarmAddr"},
        {"txtPipe_0", "pipe_0to1_0"},    {"txtPipe_1", "pipe_0to1_1"},    {"txtPipe_2", "pipe_0to1_n"},
        {"txtPipe_3", "pipe_0to1_t"},    {"txtPipe_4", "pipe_1to0_0"},    {"txtPipe_5", "pipe_1to0_1"},
        {"txtPipe_6", "pipe_1to0_n"},    {"txtPipe_7", "pipe_1to0_t"}};
    NuovoProgetto("OPT_TXT");
    const progetto::DatiProgetto prima = progetto::Progetto().Dati;
    ApriOpzioni([&](QWidget* o) {
        Trova<QCheckBox>(o, "chkPipeline")->setChecked(true);
        auto* schede = Trova<QTabWidget>(o, "TabProgetto");
        for (const auto& [nome, chiave] : caselle) {
            const progetto::CampoAdattato& campo = *progetto::CampoOpzione(chiave);
            for (const test::CasoCampo& k : test::CasiCampo(campo)) {
                SCOPED_TRACE(std::string(nome) + " <- \"" + k.testo + "\"");
                for (const auto& [altro, _] : caselle) Trova<QLineEdit>(o, altro)->setText("0");
                auto* casella = Trova<QLineEdit>(o, nome);
                casella->setText(QString::fromStdString(k.testo));  // as a paste: no key filter
                const std::string mostrato = casella->text().toStdString();
                if (progetto::ValoreCampo(campo, mostrato)) {
                    // Accepted as shown: the text itself, or what the box's bound and length left of it.
                    EXPECT_TRUE(k.valore || mostrato != k.testo) << mostrato;
                    continue;
                }
                EXPECT_FALSE(k.valore);
                schede->setCurrentIndex(schede->count() - 1);
                sink.messaggi.clear();
                Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
                ASSERT_EQ(sink.messaggi.size(), 1u);
                EXPECT_EQ(sink.messaggi[0].idTesto, 9541);
                EXPECT_NE(sink.messaggi[0].testo.find("\" = " + progetto::DescriviValoreFuoriCampo(campo, mostrato)), std::string::npos)
                    << sink.messaggi[0].testo;
                EXPECT_TRUE(o->isVisible());
                EXPECT_EQ(o->focusWidget(), casella);
                EXPECT_TRUE(schede->currentWidget()->isAncestorOf(casella));
                EXPECT_EQ(progetto::Progetto().Dati, prima);
            }
        }
        // The top of every field is stored as shown.
        for (const auto& [nome, chiave] : caselle)
            Trova<QLineEdit>(o, nome)->setText(QString::number(progetto::CampoOpzione(chiave)->massimo));
        sink.messaggi.clear();
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
        EXPECT_TRUE(sink.messaggi.empty());
    });
    for (const auto& [nome, chiave] : caselle) {
        const progetto::CampoAdattato& campo = *progetto::CampoOpzione(chiave);
        EXPECT_EQ(campo.testo(progetto::Progetto().Dati), std::to_string(campo.massimo)) << chiave;
    }
    // Empty boxes store 0.
    ApriOpzioni([&](QWidget* o) {
        for (const auto& [nome, _] : caselle) Trova<QLineEdit>(o, nome)->setText("");
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    for (const auto& [nome, chiave] : caselle) EXPECT_EQ(progetto::CampoOpzione(chiave)->testo(progetto::Progetto().Dati), "0") << chiave;
}

// A port's read area is a word of the port block: a text it cannot carry is refused at OK with the
// message and the box in focus, and its top is stored as shown.
TEST_F(OptionsDialog, APortReadAreaItsWordCannotCarryIsRefusedAtOk) {
    NuovoProgetto("OPT_TXT");
    const std::vector<progetto::PortaSeriale> prima = progetto::Progetto().PorteSeriali;
    ApriOpzioni([&](QWidget* o) {
        auto* casella = Trova<QLineEdit>(o, "TxtPlcArea_0");
        int rifiutati = 0;
        for (const test::CasoCampo& k : test::CasiCampo(progetto::kAreaPorta)) {
            SCOPED_TRACE("\"" + k.testo + "\"");
            casella->setText(QString::fromStdString(k.testo));
            const std::string mostrato = casella->text().toStdString();
            if (progetto::ValoreCampo(progetto::kAreaPorta, mostrato)) continue;
            EXPECT_FALSE(k.valore);
            ++rifiutati;
            sink.messaggi.clear();
            Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
            ASSERT_EQ(sink.messaggi.size(), 1u);
            EXPECT_EQ(sink.messaggi[0].idTesto, 9541);
            EXPECT_NE(sink.messaggi[0].testo.find("\" = " + progetto::DescriviValoreFuoriCampo(progetto::kAreaPorta, mostrato)),
                      std::string::npos) << sink.messaggi[0].testo;
            EXPECT_TRUE(o->isVisible());
            EXPECT_EQ(o->focusWidget(), casella);
            EXPECT_EQ(progetto::Progetto().PorteSeriali, prima);
        }
        EXPECT_GT(rifiutati, 0);
        casella->setText("65535");
        sink.messaggi.clear();
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
        EXPECT_TRUE(sink.messaggi.empty());
    });
    EXPECT_EQ(progetto::Progetto().PorteSeriali.at(1).plcArea, "65535");
}

// A project saved and opened again, its options confirmed without a touch, is left as it was and not
// marked modified, on every kind of terminal.
TEST_F(OptionsDialog, AnUntouchedOkOfAReopenedProjectChangesNothing) {
    for (const char* modello : {"OPT_TXT", "OPT_LAD", "OPT_PLC", "OPT_CAN"}) {
        SCOPED_TRACE(modello);
        main->Documento().Documento().Salvato();
        NuovoProgetto(modello);
        SalvaERiapri();
        const progetto::ContenutoProgetto prima = progetto::ContenutoProgetto::Da(progetto::Progetto());
        const std::vector<progetto::PortaSeriale> porte = progetto::Progetto().PorteSeriali;
        ApriOpzioni([](QWidget* o) { Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click(); });
        EXPECT_EQ(progetto::Progetto().PorteSeriali, porte);
        EXPECT_TRUE(progetto::ContenutoProgetto::Da(progetto::Progetto()) == prima);
        EXPECT_FALSE(main->Documento().Documento().Modificato());
    }
}

// A stored text longer than its box lets the user type (a file written elsewhere, "000200") is shown
// whole: an untouched OK writes the file back byte for byte, where the box had cut it to "00020".
// What the user types still keeps to the box's length.
TEST_F(OptionsDialog, StoredTextsLongerThanTheirBoxesAreShownAndKeptWhole) {
    NuovoProgetto("OPT_CAN");
    const fs::path file = cartella / "lunghi.vrl";
    const progetto::ProfiloTerminale t = progetto::ProfiloDaTerminale(catalogo::Terminale());
    std::string testo = progetto::ScriviProgetto(progetto::Progetto(), t);
    for (const auto& [prima, dopo] : {std::pair<std::string, std::string>{"Guard_Time=2000\r\n", "Guard_Time=000200\r\n"},
                                      {"TimerVarExtCOM_0=5\r\n", "TimerVarExtCOM_0=0000050\r\n"}}) {
        const size_t i = testo.find(prima);
        ASSERT_NE(i, std::string::npos) << prima;
        testo.replace(i, prima.size(), dopo);
    }
    test::WriteFileBytes(file, testo);
    main->Documento().Documento().Salvato();
    progetto::Progetto().Flag.ProgettoSenzaNome = false;
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    const std::string letto = progetto::ScriviProgetto(progetto::Progetto(), t);
    ASSERT_NE(letto.find("Guard_Time=000200\r\n"), std::string::npos);
    ASSERT_NE(letto.find("TimerVarExtCOM_0=0000050\r\n"), std::string::npos);
    ApriOpzioni([](QWidget* o) {
        EXPECT_EQ(Trova<QLineEdit>(o, "txtGuardTime")->text(), "000200");
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    EXPECT_EQ(progetto::ScriviProgetto(progetto::Progetto(), t), letto);
    ApriOpzioni([](QWidget* o) {
        auto* box = Trova<QLineEdit>(o, "txtGuardTime");
        box->setFocus();
        box->selectAll();
        Digita(box, "1234567");
        EXPECT_EQ(box->text(), "12345");
        o->close();
    });
}

// Stored values above their boxes' bounds are shown as they stand, and an untouched OK keeps them,
// where the boxes once cut them on filling (300 became 255, 70000 became 65535). One whose field
// cannot carry it to the terminal is refused by OK with its name, as the build refuses it.
TEST_F(OptionsDialog, StoredValuesAboveTheirBoundsAreShownAndKept) {
    NuovoProgetto("OPT_CAN");
    auto& d = progetto::Progetto().Dati;
    d.IP_Addr[0] = "300", d.IP_Port = "70000", d.TimePWD = "70000";
    d.FinWrDataEnable = "3000";  // past the model's last DATA word, 2047
    main->Documento().Documento().Salvato();
    const progetto::ContenutoProgetto prima = progetto::ContenutoProgetto::Da(progetto::Progetto());
    ApriOpzioni([](QWidget* o) {
        EXPECT_EQ(Trova<QLineEdit>(o, "txtIPAddr_0")->text(), "300");
        EXPECT_EQ(Trova<QLineEdit>(o, "txtIPAddr_4")->text(), "70000");
        EXPECT_EQ(Trova<QLineEdit>(o, "txtTimePWD")->text(), "70000");
        EXPECT_EQ(Trova<QLineEdit>(o, "txtFinDataEnable")->text(), "3000");
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    EXPECT_TRUE(progetto::ContenutoProgetto::Da(progetto::Progetto()) == prima);
    EXPECT_FALSE(main->Documento().Documento().Modificato());
    // The user's typing still keeps to the bound.
    d.ComDelay = "300";
    sink.messaggi.clear();
    ApriOpzioni([](QWidget* o) {
        auto* ritardo = Trova<QLineEdit>(o, "txtComDelay");
        EXPECT_EQ(ritardo->text(), "300");
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
        EXPECT_TRUE(o->isVisible());
        ritardo->setFocus();
        ritardo->selectAll();
        Digita(ritardo, "300");
        EXPECT_EQ(ritardo->text(), "255");
        o->close();
    });
    ASSERT_EQ(sink.Numeri(), std::vector<int>{progetto::kMsgValoreNonAccettato});
    EXPECT_NE(sink.messaggi[0].testo.find("\n\"Ritardo Com (msec.)\" = 300 (0 .. 255)"), std::string::npos) << sink.messaggi[0].testo;
    EXPECT_EQ(d.ComDelay, "300");
}

// A refusal names the box by the caption the user reads beside it, in the interface language: a
// value, a pipeline word and a port row's column, where it named the project file's key.
TEST_F(OptionsDialog, ARefusalNamesTheFieldByItsCaptionInTheInterfaceLanguage) {
    NuovoProgetto("OPT_CAN");
    auto& p = progetto::Progetto();
    p.Dati.ComDelay = "300";
    p.Dati.pipe_1to0_n = "70000";
    p.PorteSeriali.at(1).plcArea = "70000";
    main->Documento().Documento().Salvato();
    const progetto::ContenutoProgetto prima = progetto::ContenutoProgetto::Da(p);
    comune::ImpostaOffsetLingua(10000);
    struct Caso { const char* casella; std::string nome; };
    ApriOpzioni([this](QWidget* o) {
        const Caso casi[] = {{"txtComDelay", "\"Com Delay (msec.)\" = 300 (0 .. 255)"},
                             {"txtPipe_6", "\"Pipe Plc 0 <- 1 Num.\" = 70000 (-32768 .. 65535)"},
                             {"TxtPlcArea_0", "\"Com 0 " + Trova<QLabel>(o, "lblTesta_7")->text().trimmed().toStdString() +
                                                  "\" = 70000 (0 .. 65535)"}};
        Trova<QCheckBox>(o, "chkPipeline")->setChecked(true);  // the pipeline's boxes shown
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.casella);
            sink.messaggi.clear();
            Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
            ASSERT_EQ(sink.Numeri(), std::vector<int>{progetto::kMsgValoreNonAccettato});
            EXPECT_EQ(sink.messaggi[0].testo, "Value not accepted:\n" + c.nome);
            EXPECT_EQ(o->focusWidget(), Trova<QLineEdit>(o, c.casella));
            Trova<QLineEdit>(o, c.casella)->setText("1");
        }
        o->close();
    });
    comune::ImpostaOffsetLingua(0);
    EXPECT_TRUE(progetto::ContenutoProgetto::Da(p) == prima);
}

// A port's stored protocol the model does not offer shows no entry, the list offered for another
// one, and an untouched OK writes the project back as it was, where SLAVE took its place.
TEST_F(OptionsDialog, AStoredProtocolTheListDoesNotOfferIsKept) {
    NuovoProgetto("OPT_TXT");
    progetto::Progetto().PorteSeriali.at(1).protocollo = "ALIEN";
    main->Documento().Documento().Salvato();
    const progetto::ProfiloTerminale t = progetto::ProfiloDaTerminale(catalogo::Terminale());
    const std::string file = progetto::ScriviProgetto(progetto::Progetto(), t);
    ApriOpzioni([](QWidget* o) {
        auto* protocollo = Trova<QComboBox>(o, "cmbProtocollo_0");
        EXPECT_TRUE(protocollo->isVisibleTo(o));
        EXPECT_GT(protocollo->count(), 0);
        EXPECT_EQ(protocollo->currentText(), "");
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    EXPECT_EQ(progetto::ScriviProgetto(progetto::Progetto(), t), file);
    EXPECT_FALSE(main->Documento().Documento().Modificato());
}

// The keys whose macro does nothing or links a page follow the main port; one given a port of its
// own keeps it. An untouched OK leaves every key as it was; a new main port takes the keys that had
// none or followed the old one.
TEST_F(OptionsDialog, KeysOnAPortOfTheirOwnKeepItThroughOk) {
    NuovoProgetto("OPT_TXT");
    SalvaERiapri();
    progetto::Redim(progetto::Progetto().Lingue[1].Pagine[1].Pulsanti, 3);  // the model's keys F_1 to F_3
    progetto::Progetto().Dati.MainCom = "COM_0";
    auto tasto = [](int k) -> progetto::PulsantePagina& { return progetto::Progetto().Lingue[1].Pagine[1].Pulsanti[size_t(k)]; };
    tasto(1).MacroP = "MAC_PAGE", tasto(1).ParametriP[3] = "COM_1";
    tasto(2).MacroP = "MAC_PAGE", tasto(2).ParametriP[3] = "COM_0";
    tasto(3).MacroP = "MAC_NULL", tasto(3).ParametriP[3] = "";
    main->Documento().Documento().Salvato();
    ApriOpzioni([](QWidget* o) { Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click(); });
    EXPECT_EQ(tasto(1).ParametriP[3], "COM_1");
    EXPECT_EQ(tasto(2).ParametriP[3], "COM_0");
    EXPECT_EQ(tasto(3).ParametriP[3], "COM_0");
    ApriOpzioni([](QWidget* o) {
        auto* mainCom = Trova<QComboBox>(o, "cmbMainCom");
        mainCom->setCurrentIndex(mainCom->findText("COM_1"));
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    EXPECT_EQ(progetto::Progetto().Dati.MainCom, "COM_1");
    EXPECT_EQ(tasto(1).ParametriP[3], "COM_1");
    EXPECT_EQ(tasto(2).ParametriP[3], "COM_1");
    EXPECT_EQ(tasto(3).ParametriP[3], "COM_1");
    tasto(1).ParametriP[3] = "COM_0";  // back to the old main port by hand
    ApriOpzioni([](QWidget* o) { Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click(); });
    EXPECT_EQ(tasto(1).ParametriP[3], "COM_0");
}

// The CAN and poll times go into the set-up source as they stand: a pasted text that is no whole
// number of their word ("1,2" would assemble two words, "0x10" another value) is refused at OK like
// the fitted options, the box in focus and nothing stored; a whole number is stored as shown.
TEST_F(OptionsDialog, CanTimesThatAreNoWholeNumberAreRefusedAtOk) {
    NuovoProgetto("OPT_CAN");
    const progetto::DatiProgetto prima = progetto::Progetto().Dati;
    // The box, its value's key and the caption that names it.
    const std::tuple<const char*, const char*, const char*> caselle[] = {
        {"txtGuardTime", "Guard_Time", "\"CAN Guard Time\""}, {"txtTMoni", "Time_Monitor", "\"CAN Time Monitor\""},
        {"txtComTRecover", "Com_T_Recover", "\"COM Time Recovery\""},
        {"txtTimerVarExt_0", "TimerVarExtCOM_0", "\"Timer Var Est. COM 0\""},
        {"txtTimerVarExt_6", "TimerVarExtCAN_0", "\"Timer Var Ext CAN 0\""}};
    ApriOpzioni([&](QWidget* o) {
        for (const auto& [nome, chiave, didascalia] : caselle) {
            for (const char* testo : {"1,2", "0x10", "1.5"}) {
                SCOPED_TRACE(std::string(nome) + " <- " + testo);
                auto* casella = Trova<QLineEdit>(o, nome);
                casella->setText(testo);  // as a paste: no key filter
                sink.messaggi.clear();
                Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
                ASSERT_EQ(sink.messaggi.size(), 1u);
                EXPECT_EQ(sink.messaggi[0].idTesto, 9541);
                EXPECT_NE(sink.messaggi[0].testo.find(std::string(didascalia) + " = " + testo), std::string::npos)
                    << sink.messaggi[0].testo;
                EXPECT_TRUE(o->isVisible());
                EXPECT_EQ(o->focusWidget(), casella);
                EXPECT_EQ(progetto::Progetto().Dati, prima);
            }
            // The model is an ARM one: its port times are bytes (refused past them below).
            const bool byte = progetto::ByteDellaPorta(chiave, 2);
            Trova<QLineEdit>(o, nome)->setText(byte ? "255" : "65535");
        }
        sink.messaggi.clear();
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
        EXPECT_TRUE(sink.messaggi.empty());
    });
    EXPECT_EQ(progetto::Progetto().Dati.Guard_Time, "65535");
    EXPECT_EQ(progetto::Progetto().Dati.TimerVarExtCAN_0, "65535");
}

// An ARM terminal keeps the COM recovery time and each port's poll time in one byte of the port's
// block: a larger value is refused at OK naming its field and range, where it was stored and stopped the build
// only later. A port the model lacks has no block, and the CAN times stay words.
TEST_F(OptionsDialog, PortTimesAnArmTerminalKeepsInAByteAreRefusedPastItAtOk) {
    NuovoProgetto("OPT_CAN");
    const progetto::DatiProgetto prima = progetto::Progetto().Dati;
    const std::pair<const char*, const char*> caselle[] = {
        {"txtComTRecover", "\"COM Time Recovery\""}, {"txtTimerVarExt_0", "\"Timer Var Est. COM 0\""},
        {"txtTimerVarExt_1", "\"Timer Var Est. COM 1\""}};
    ApriOpzioni([&](QWidget* o) {
        for (const auto& [nome, didascalia] : caselle) {
            SCOPED_TRACE(nome);
            auto* casella = Trova<QLineEdit>(o, nome);
            casella->clear();
            QTest::keyClicks(casella, "256");  // typed: the box itself holds words
            ASSERT_EQ(casella->text(), "256");
            sink.messaggi.clear();
            Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
            ASSERT_EQ(sink.Numeri(), std::vector<int>{9541});
            EXPECT_NE(sink.messaggi[0].testo.find(std::string(didascalia) + " = 256 (0 .. 255)"), std::string::npos)
                << sink.messaggi[0].testo;
            EXPECT_TRUE(o->isVisible());
            EXPECT_EQ(o->focusWidget(), casella);
            EXPECT_EQ(progetto::Progetto().Dati, prima);
            casella->setText("255");
        }
        for (const char* nome : {"txtTimerVarExt_5", "txtTimerVarExt_6", "txtGuardTime"}) Trova<QLineEdit>(o, nome)->setText("65535");
        sink.messaggi.clear();
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
        EXPECT_TRUE(sink.messaggi.empty());
    });
    const progetto::DatiProgetto& d = progetto::Progetto().Dati;
    EXPECT_EQ(d.Com_T_Recover, "255");
    EXPECT_EQ(d.TimerVarExtCOM[0], "255");
    EXPECT_EQ(d.TimerVarExtCOM[1], "255");
    EXPECT_EQ(d.TimerVarExtCOM[5], "65535");
    EXPECT_EQ(d.TimerVarExtCAN_0, "65535");
    // What OK took, the set-up carries.
    std::vector<std::string> fuori;
    compile::TestoSetupAsm(progetto::Progetto(), catalogo::Terminale().ConfigurazioneTerminale, {}, &fuori);
    EXPECT_TRUE(fuori.empty()) << fuori.front();
}

// One model of each family of the shipped catalogue.
struct Famiglia {
    const char* modello;
    const char* cosa;
};
constexpr Famiglia kFamiglie[] = {
    {"NUE_780", "text, no PLC"},         {"HO_610", "monochrome graphic, no PLC"},
    {"HOR_610", "touch keys, no PLC"},   {"NUA_680", "text, PLC"},
    {"HOV_610", "monochrome graphic, PLC"}, {"QO_721R", "colour graphic, PLC"},
    {"BRE_640", "colour touch, CANopen"}, {"DUX", "ARM"},
    {"QO_674D", "home automation"},      {"QO_660S", "36109"},
    {"JA_39", "no display"},
};

// A new project of one model of each family of the shipped catalogue: every list the options dialog
// shows offers an entry and has one chosen (but a port's PLC address, which a project without a PLC
// leaves to the user), and the first port keeps the line settings shown.
TEST_F(OptionsDialog, NewProjectOfEveryFamilyShowsNoEmptyList) {
    test::WriteFileBytes(cartella / "Parvela.cfg", test::ReadFileBytes(fs::path(PARVELA_SHIPPED_DATA) / "Parvela.cfg"));
    for (const Famiglia& f : kFamiglie) {
        SCOPED_TRACE(std::string(f.modello) + ": " + f.cosa);
        std::string vuote, baud;
        main->Documento().Documento().Salvato();
        NuovoProgetto(f.modello, [&](QWidget* o) {
            for (auto* c : o->findChildren<QComboBox*>()) {
                const bool scelta = c->currentIndex() >= 0 || (c->objectName().startsWith("cmbIndirizzoPlc_") && c->count() > 0);
                if (c->isVisibleTo(o) && c->isEnabled() && !scelta) vuote += " " + c->objectName().toStdString();
            }
            baud = Trova<QComboBox>(o, "cmbBaud_0")->currentText().toStdString();
        });
        EXPECT_EQ(vuote, "");
        const progetto::ModelloProgetto& p = progetto::Progetto();
        ASSERT_GE(p.PorteSeriali.size(), 2u);
        EXPECT_FALSE(baud.empty());
        EXPECT_EQ(p.PorteSeriali[1].baud, baud);
        EXPECT_FALSE(p.PorteSeriali[1].parita.empty());
        EXPECT_FALSE(p.PorteSeriali[1].stops.empty());
        EXPECT_TRUE(sink.messaggi.empty());
        sink.messaggi.clear();
    }
}

// The models of the shipped catalogue in a few slices, each a suite of its own so that the slices
// run side by side: slice k of n takes every n-th model from the k-th.
struct Fetta {
    int indice;
    int di;
};
void PrintTo(const Fetta& f, std::ostream* os) { *os << "slice " << f.indice + 1 << " of " << f.di; }
class OptionsDialogEveryModel : public Opzioni, public ::testing::WithParamInterface<Fetta> {};

// A project of every model of the shipped catalogue, saved and opened again, then confirmed from each
// of its tabs without a touch (every tab visited first): the project file it writes is the file it
// was opened from, byte for byte, and the project is not marked modified.
TEST_P(OptionsDialogEveryModel, AnUntouchedOkFromAnyTabWritesTheSameFile) {
    test::WriteFileBytes(cartella / "Parvela.cfg", test::ReadFileBytes(fs::path(PARVELA_SHIPPED_DATA) / "Parvela.cfg"));
    const std::vector<std::string> catalogo = catalogo::LeggiTerminaliDisponibiliFileConfigurazione();
    ASSERT_GT(catalogo.size(), std::size(kFamiglie));
    const Fetta fetta = GetParam();
    const char* ok[] = {"cmdNuovoProgetto_0", "cmdNuovoProgetto_1", "cmdNuovoProgetto_4", "cmdNuovoProgetto_2"};
    for (size_t m = size_t(fetta.indice); m < catalogo.size(); m += size_t(fetta.di)) {
        const std::string& modello = catalogo[m];
        SCOPED_TRACE(modello);
        main->Documento().Documento().Salvato();
        NuovoProgetto(QString::fromStdString(comune::DaSingoloByte(modello)));
        SalvaERiapri();
        ASSERT_FALSE(main->Documento().Documento().Modificato());
        const progetto::ProfiloTerminale t = progetto::ProfiloDaTerminale(catalogo::Terminale());
        const std::string prima = progetto::ScriviProgetto(progetto::Progetto(), t);
        const progetto::ModelloProgetto modelloPrima = progetto::Progetto();
        int provate = 0;  // tabs this family shows, each confirmed untouched
        for (int scheda = 0; scheda < 4; ++scheda) {
            bool aperta = false;
            ApriOpzioni([&](QWidget* o) {
                auto* tab = Trova<QTabWidget>(o, "TabProgetto");
                if (!tab->isTabVisible(scheda)) {
                    o->close();
                    return;
                }
                aperta = true;
                for (int i = 0; i < 4; ++i)
                    if (tab->isTabVisible(i)) tab->setCurrentIndex(i);
                tab->setCurrentIndex(scheda);
                Trova<QPushButton>(o, ok[scheda])->click();
                EXPECT_FALSE(o->isVisible()) << scheda;
            });
            if (!aperta) continue;
            ++provate;
            SCOPED_TRACE(scheda);
            for (auto& d : test::DifferenzeModello(modelloPrima, progetto::Progetto())) ADD_FAILURE() << d;
            EXPECT_EQ(progetto::ScriviProgetto(progetto::Progetto(), t), prima);
            EXPECT_FALSE(main->Documento().Documento().Modificato());
            EXPECT_TRUE(sink.messaggi.empty());
            sink.messaggi.clear();
        }
        EXPECT_GT(provate, 0) << "the options opened on no tab: nothing was confirmed";
    }
}
constexpr int kFette = 4;
INSTANTIATE_TEST_SUITE_P(First, OptionsDialogEveryModel, ::testing::Values(Fetta{0, kFette}));
INSTANTIATE_TEST_SUITE_P(Second, OptionsDialogEveryModel, ::testing::Values(Fetta{1, kFette}));
INSTANTIATE_TEST_SUITE_P(Third, OptionsDialogEveryModel, ::testing::Values(Fetta{2, kFette}));
INSTANTIATE_TEST_SUITE_P(Fourth, OptionsDialogEveryModel, ::testing::Values(Fetta{3, kFette}));

// On a CAN terminal a timer or counter mode that its list cannot show (a file written elsewhere)
// shows no entry and an untouched OK keeps it, where the first timer's was replaced by the list's
// first entry; a choice still stores the entry chosen.
TEST_F(OptionsDialog, CanModesTheirListsCannotShowAreKept) {
    NuovoProgetto("OPT_CAN");
    progetto::DatiPlc& plc = progetto::Progetto().Plc;
    ASSERT_FALSE(plc.Timers.empty() || plc.Counters.empty());
    plc.Timers[0] = -1;
    plc.Counters[0] = 5;
    main->Documento().Documento().Salvato();
    ApriOpzioni([](QWidget* o) {
        for (const char* lista : {"cmbSetTimer_1", "cmbSetCounter_1"})
            EXPECT_EQ(Trova<QComboBox>(o, lista)->currentIndex(), -1) << lista;
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    EXPECT_EQ(plc.Timers[0], -1);
    EXPECT_EQ(plc.Counters[0], 5);
    EXPECT_FALSE(main->Documento().Documento().Modificato());
    ApriOpzioni([](QWidget* o) {
        Trova<QComboBox>(o, "cmbSetTimer_1")->setCurrentIndex(1);
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    EXPECT_EQ(plc.Timers[0], 1);
    EXPECT_EQ(plc.Counters[0], 5);
}

// A CAN terminal's input filter above the list's last value (a received project holds a byte) is
// shown as 16 when its input is chosen, and stored so, where the list showed nothing and the value
// went on to the terminal.
TEST_F(OptionsDialog, ACanFilterAboveTheLastValueIsShownAndStoredAsIt) {
    NuovoProgetto("OPT_CAN");
    progetto::DatiPlc& plc = progetto::Progetto().Plc;
    ASSERT_GT(plc.Filtri.size(), 25u);
    plc.Filtri[25] = 20;
    ApriOpzioni([](QWidget* o) {
        auto* ingresso = Trova<QComboBox>(o, "cmbSetFilter_0");
        ingresso->setCurrentIndex(ingresso->findText("INP.25"));
        ASSERT_EQ(ingresso->currentText(), "INP.25");
        EXPECT_EQ(Trova<QComboBox>(o, "cmbSetFilter_1")->currentText(), "16");
        Trova<QPushButton>(o, "cmdNuovoProgetto_0")->click();
    });
    EXPECT_EQ(plc.Filtri[25], 16);
}

// Every box, switch and list of every tab changed, then the dialog closed without OK (close box or
// Escape): the project is as it was, byte for byte in the file it writes, and not marked modified,
// the expansion count the lists followed at once included. The next opening shows the stored values,
// on the first tab.
TEST_F(OptionsDialog, ClosingWithoutOkAfterChangingEverythingChangesNothing) {
    const auto cambiaTutto = [](QWidget* o) {
        auto* tab = Trova<QTabWidget>(o, "TabProgetto");
        int cambiati = 0;
        for (int i = 0; i < tab->count(); ++i) {
            if (!tab->isTabVisible(i)) continue;
            tab->setCurrentIndex(i);
            QWidget* pagina = tab->widget(i);
            for (auto* k : pagina->findChildren<QCheckBox*>())
                if (k->isVisibleTo(o) && k->isEnabled()) k->click(), ++cambiati;
            for (auto* c : pagina->findChildren<QComboBox*>())
                if (c->isVisibleTo(o) && c->isEnabled() && c->count() > 1)
                    c->setCurrentIndex((c->currentIndex() + 1) % c->count()), ++cambiati;
            for (auto* l : pagina->findChildren<QLineEdit*>())
                if (l->isVisibleTo(o) && l->isEnabled() && !l->isReadOnly() && !l->parent()->inherits("QComboBox"))
                    l->setText(l->objectName() == "txtProgetto" ? QString::fromUtf8("Prova \u00e8") : "7"), ++cambiati;
        }
        return cambiati;
    };
    for (const char* modello : {"OPT_TXT", "OPT_PLC", "OPT_CAN"}) {
        for (const bool esc : {false, true}) {
            SCOPED_TRACE(std::string(modello) + (esc ? " Escape" : " close box"));
            main->Documento().Documento().Salvato();
            NuovoProgetto(modello);
            SalvaERiapri();
            const progetto::ProfiloTerminale t = progetto::ProfiloDaTerminale(catalogo::Terminale());
            const std::string prima = progetto::ScriviProgetto(progetto::Progetto(), t);
            const progetto::ModelloProgetto modelloPrima = progetto::Progetto();
            std::map<std::string, QString> mostrati, rimostrati;
            const auto leggi = [](QWidget* o, std::map<std::string, QString>& m) {
                for (auto* c : o->findChildren<QComboBox*>()) m[c->objectName().toStdString()] = c->currentText();
                for (auto* k : o->findChildren<QCheckBox*>()) m[k->objectName().toStdString()] = k->isChecked() ? "1" : "0";
            };
            ApriOpzioni([&](QWidget* o) {
                leggi(o, mostrati);
                EXPECT_GT(cambiaTutto(o), 10);
                if (esc) {
                    QKeyEvent premuto(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(o, &premuto);
                } else {
                    o->close();
                }
                EXPECT_FALSE(o->isVisible());
            });
            for (auto& d : test::DifferenzeModello(modelloPrima, progetto::Progetto())) ADD_FAILURE() << d;
            EXPECT_EQ(progetto::ScriviProgetto(progetto::Progetto(), t), prima);
            EXPECT_FALSE(main->Documento().Documento().Modificato());
            ApriOpzioni([&](QWidget* o) {
                leggi(o, rimostrati);
                EXPECT_EQ(Trova<QTabWidget>(o, "TabProgetto")->currentIndex(), 0);
                o->close();
            });
            EXPECT_EQ(rimostrati, mostrati);
            sink.messaggi.clear();
        }
    }
}

// The timers page shows the terminal's picture, chosen by the model shown, at each opening for the
// project's model: a model the picture table does not name shows the picture such models share.
TEST_F(OptionsDialog, TheTimersPageShowsTheTerminalsPicture) {
    for (const char* modello : {"OPT_PLC", "OPT_CAN"}) {
        SCOPED_TRACE(modello);
        NuovoProgetto(modello);
        ApriOpzioni([&](QWidget* o) {
            auto* immagine = Trova<QLabel>(o, "imgTerminale_0");
            EXPECT_TRUE(Trova<QTabWidget>(o, "TabProgetto")->widget(1)->isAncestorOf(immagine));
            ASSERT_FALSE(immagine->pixmap().isNull());
            EXPECT_EQ(immagine->pixmap().toImage(), catalogo::ui::ImmagineModello(modello, immagine->size()).toImage());
            EXPECT_NE(immagine->pixmap().toImage(), catalogo::ui::ImmagineModello("NUE_780", immagine->size()).toImage());
            o->close();
        });
        main->Documento().Documento().Salvato();
    }
    EXPECT_EQ(catalogo::ui::NumeroImmagineModello("OPT_PLC"), 25);
}
