// The project flows as a new user meets them in the main window: new project, save as, project
// information and languages.
#include <gtest/gtest.h>

#include <QTest>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/IdComando.h"
#include "common/ImpostazioniProgramma.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "platform/EventPump.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"
#include "project/ui/DocumentoQt.h"
#include "shell/StatoShell.h"
#include "app/ui/Composizione.h"
#include "shell/ui/BarraLinkPagina.h"
#include "shell/ui/MDIMain.h"
#include "support/Attesa.h"
#include "support/Modali.h"
#include "support/BancoPrincipale.h"
#include "support/TempFolder.h"

using namespace parvela;
namespace fs = std::filesystem;
using test::AllaProssimaModale;

namespace {

QString Testo(int n) { return QString::fromUtf8(comune::TestoLingua(n).data(), comune::TestoLingua(n).size()); }

class FlussiProgetto : public ::testing::Test {
protected:
    void SetUp() override {
        test::PreparaStatoProgramma(cartella.path(), 10000);
        test::WriteFileBytes(cartella / "Parvela.cfg", test::ReadFileBytes(fs::path(PARVELA_TEST_DATA) / "shell/Parvela.cfg") +
                                                           "\r\n[Parameters]\r\nMAX_LANG=2\r\n");
        test::WriteFileBytes(cartella / "Parvela.ini", comune::TestoSettaggi(comune::ImpostazioniProgramma{}));
        ASSERT_NO_FATAL_FAILURE(test::ApriFinestraPrincipale(main, cartella.path()));
    }
    void TearDown() override {
        test::RipristinaStatoProgramma(main);
    }

    QAction* A(const char* nome) { return main->Azione(nome); }

    void NuovoProgetto(const QString& modello, bool listaIstruzioni = false) {
        AllaProssimaModale([=](QWidget* w) {
            auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
            ASSERT_NE(cmb, nullptr) << w->objectName().toStdString();
            cmb->setCurrentIndex(cmb->findText(modello));
            w->findChild<QLineEdit*>("txtProgetto")->setText("Linea");
            w->findChild<QRadioButton*>(listaIstruzioni ? "optProgrammazione_0" : "optProgrammazione_1")->setChecked(true);
            test::ConfermaOpzioniNuovoProgetto();
            w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
        });
        A("mnuNuovo")->trigger();
    }

    test::TempFolder cartella;
    platform::RecordingMessageSink sink;
    std::unique_ptr<shell::ui::MDIMain> main;
};

struct DialogoVisto {
    QString titolo, cartella, suffisso;
};

// Answers the next file dialog with a name typed without extension (empty: Cancel); `poi` runs
// once it is answered (the answer to a dialog that follows).
void RispondiFile(DialogoVisto& visto, const QString& nome, std::function<void()> poi = {}) {
    AllaProssimaModale([&visto, nome, poi](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        visto = {d->windowTitle(), fs::path(d->directory().absolutePath().toStdString()).filename().c_str(),
                 d->defaultSuffix()};
        if (nome.isEmpty()) {
            d->reject();
            return;
        }
        if (poi) poi();
        test::ScegliFile(d, nome);
    });
}

using ProjectFlows = FlussiProgetto;

// Save as of an instruction-list project: the instruction dialog says what it saves, opens in the
// instruction folder and gives its own extension; the project dialog follows, also after a cancel
// in the first, which keeps the list the project names.
TEST_F(ProjectFlows, SaveAsAsksForTheInstructionFileByItsOwnName) {
    NuovoProgetto("QO_670", true);
    ASSERT_EQ(progetto::Progetto().Dati.Programmazione, 0);
    test::WriteFileBytes(cartella / "Plc.plc", "    end\r\n");

    DialogoVisto istruzioni, progetto;
    // The save goes on after the cancel to the project dialog: closed here and counted.
    const std::string lista = progetto::Progetto().Dati.PLC_Dir;
    int altri = 0;
    QTimer scorta;
    QObject::connect(&scorta, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (d && !istruzioni.titolo.isEmpty()) {
            ++altri;
            d->reject();
        }
    });
    scorta.start(10);
    RispondiFile(istruzioni, "");
    A("mnuSalvaConNome")->trigger();
    scorta.stop();
    EXPECT_EQ(altri, 1);
    EXPECT_EQ(istruzioni.titolo, Testo(168));
    EXPECT_EQ(progetto::Progetto().Dati.PLC_Dir, lista);
    EXPECT_TRUE(progetto::Progetto().Flag.ProgettoSenzaNome);
    EXPECT_TRUE(sink.messaggi.empty());
    EXPECT_FALSE(fs::exists(cartella / "Progetti/linea.vrl"));

    RispondiFile(istruzioni, "linea", [&] { RispondiFile(progetto, "linea"); });
    A("mnuSalvaConNome")->trigger();
    EXPECT_EQ(istruzioni.titolo, Testo(168));
    EXPECT_EQ(istruzioni.cartella, "Plc");
    EXPECT_EQ(istruzioni.suffisso, "plc");
    EXPECT_EQ(progetto.titolo, Testo(290));
    EXPECT_EQ(progetto.cartella, "Progetti");
    EXPECT_EQ(progetto.suffisso, "vrl");
    EXPECT_EQ(test::ReadFileBytes(cartella / "Plc/linea.plc"), "    end\r\n");
    EXPECT_EQ(progetto::Progetto().Dati.PLC_Dir, (cartella / "Plc/linea.plc").string());
    EXPECT_NE(test::ReadFileBytes(cartella / "Progetti/linea.vrl").find("[Generale]"), std::string::npos);
    EXPECT_EQ(platform::GetSetting("Generale", "PathProgetti"), (cartella / "Progetti").string());

    // A plain save (its key in the main window) writes the same header as the save as.
    const std::string primo = test::ReadFileBytes(cartella / "Progetti/linea.vrl");
    const auto intestazione = [](const std::string& f) { return f.substr(0, f.find("InfoAzienda=")); };
    ASSERT_NE(intestazione(primo).find("VersioneParvela="), std::string::npos);
    main->Documento().Documento().Esegui([](progetto::ModelloProgetto& p) { p.Dati.InfoAutore = "Seconda"; });
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QTest::keyClick(main.get(), Qt::Key_F8, Qt::ShiftModifier);
    const std::string secondo = test::ReadFileBytes(cartella / "Progetti/linea.vrl");
    EXPECT_NE(secondo.find("InfoAutore=Seconda"), std::string::npos);
    EXPECT_EQ(intestazione(secondo), intestazione(primo));
}

// Information edits make a saved project modified; a new project starts with empty information
// texts, and saves them empty.
TEST_F(ProjectFlows, NewProjectDropsThePreviousInformation) {
    NuovoProgetto("QO_670");
    DialogoVisto visto;
    RispondiFile(visto, "primo");
    A("mnuSalva")->trigger();
    ASSERT_FALSE(main->Documento().Documento().Modificato());
    AllaProssimaModale([](QWidget* w) {
        w->findChild<QLineEdit*>("txtAzienda")->setText("Officine Rossi");
        w->findChild<QLineEdit*>("txtNote")->setText("turno B");
        w->findChild<QPushButton*>("cmdOK")->click();
    });
    A("mnuInfoProgetto")->trigger();
    EXPECT_EQ(progetto::Progetto().Dati.InfoNote, "turno B");
    EXPECT_TRUE(main->Documento().Documento().Modificato());

    sink.risposte = {platform::Risposta::No};  // do not save the first project
    NuovoProgetto("QO_671");
    const progetto::DatiProgetto& d = progetto::Progetto().Dati;
    for (const std::string* t : {&d.InfoAzienda, &d.InfoStabilimento, &d.InfoProgetto, &d.InfoVersione, &d.InfoAutore,
                                 &d.InfoNote})
        EXPECT_EQ(*t, "");
    RispondiFile(visto, "nuovo");
    A("mnuSalva")->trigger();
    const std::string file = test::ReadFileBytes(cartella / "Progetti/nuovo.vrl");
    EXPECT_NE(file.find("\r\nInfoAzienda=\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\nInfoNote=\r\n"), std::string::npos);
}

// The PLC parts the file keeps of the project before, its operands' symbols and its debugger lines,
// are not the new project's: its file starts without them, its symbols being the terminal's fixed names.
TEST_F(ProjectFlows, NewProjectDropsThePreviousPlcTables) {
    NuovoProgetto("QO_670", true);
    main->Documento().Documento().Esegui([](progetto::ModelloProgetto& p) {
        p.Plc.TabellaSimboli = {{"ZZZ_01", "Estraneo", "altro modello"}, {"INP_01", "Pompa", "avvio"}};
        p.Plc.TabellaDebug.Speed = 55;
        p.Plc.TabellaDebug.NumeroLinee = 1;
        p.Plc.TabellaDebug.Linee[1] = {"DATA_7", "WORD", 0};
    });
    sink.risposte = {platform::Risposta::No};
    NuovoProgetto("QO_670", true);
    test::WriteFileBytes(cartella / "Plc.plc", "    end\r\n");
    DialogoVisto istruzioni, progetto;
    RispondiFile(istruzioni, "nuova", [&] { RispondiFile(progetto, "nuova"); });
    A("mnuSalvaConNome")->trigger();
    const std::string file = test::ReadFileBytes(cartella / "Progetti/nuova.vrl");
    ASSERT_NE(file.find("[Debug]"), std::string::npos);
    for (const char* vecchio : {"Estraneo", "Pompa", "=DATA_7\r\n", "Speed=55"})
        EXPECT_EQ(file.find(vecchio), std::string::npos) << vecchio;
    EXPECT_NE(file.find("Speed=20"), std::string::npos);
    EXPECT_NE(file.find("\r\nSYS_03=1^ = 2^\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\nDATA_00=Page Number\r\n"), std::string::npos);
}

// A text longer than the boxes take (a file written elsewhere) is shown cut, yet OK keeps it whole
// unless its box was edited: the dialog stores what the user typed, not what it could show.
TEST_F(ProjectFlows, InformationLongerThanItsBoxSurvivesOk) {
    NuovoProgetto("QO_670");
    const std::string lunga(80, 'n'), autore = std::string(64, 'a') + "bc";
    main->Documento().Documento().Esegui([&](progetto::ModelloProgetto& p) {
        p.Dati.InfoNote = lunga;
        p.Dati.InfoAutore = autore;
    });
    DialogoVisto visto;
    RispondiFile(visto, "lunga");
    A("mnuSalva")->trigger();
    ASSERT_FALSE(main->Documento().Documento().Modificato());
    AllaProssimaModale([](QWidget* w) {
        EXPECT_EQ(w->findChild<QLineEdit*>("txtNote")->text().size(), 64);
        w->findChild<QLineEdit*>("txtAttesaComp")->setText("900");
        w->findChild<QPushButton*>("cmdOK")->click();
    });
    A("mnuInfoProgetto")->trigger();
    EXPECT_EQ(progetto::Progetto().Dati.InfoNote, lunga);
    EXPECT_EQ(progetto::Progetto().Dati.InfoAutore, autore);
    EXPECT_FALSE(main->Documento().Documento().Modificato());
    EXPECT_EQ(comune::Comune().Impostazioni.WAITCOMPILA, 900);
    // An edited box stores its text; the others keep theirs.
    AllaProssimaModale([](QWidget* w) {
        w->findChild<QLineEdit*>("txtNote")->setText("turno B");
        w->findChild<QPushButton*>("cmdOK")->click();
    });
    A("mnuInfoProgetto")->trigger();
    EXPECT_EQ(progetto::Progetto().Dati.InfoNote, "turno B");
    EXPECT_EQ(progetto::Progetto().Dati.InfoAutore, autore);
    EXPECT_TRUE(main->Documento().Documento().Modificato());
}

// OK keeps the compile wait for this run when the settings file cannot be written, and says so: the
// dialog does not close as though the wait were stored.
TEST_F(ProjectFlows, AnUnwritableSettingsFileIsToldOnOk) {
    NuovoProgetto("QO_670");
    fs::remove(cartella / "Parvela.ini");
    fs::create_directory(cartella / "Parvela.ini");
    sink.messaggi.clear();
    AllaProssimaModale([](QWidget* w) {
        w->findChild<QLineEdit*>("txtAttesaComp")->setText("900");
        w->findChild<QPushButton*>("cmdOK")->click();
    });
    A("mnuInfoProgetto")->trigger();
    EXPECT_EQ(comune::Comune().Impostazioni.WAITCOMPILA, 900);
    ASSERT_EQ(sink.messaggi.size(), 1u);
    EXPECT_NE(sink.messaggi[0].testo.find("The program settings could not be saved"), std::string::npos)
        << sink.messaggi[0].testo;
    fs::remove(cartella / "Parvela.ini");
}

// A compile wait longer than the box's five digits (a settings file edited by hand) shows as the
// highest the box takes, and OK keeps that, not its first five digits.
TEST_F(ProjectFlows, ACompileWaitPastTheBoxShowsItsHighest) {
    NuovoProgetto("QO_670");
    for (const int attesa : {120000, 2147483647}) {
        SCOPED_TRACE(attesa);
        comune::Comune().Impostazioni.WAITCOMPILA = attesa;
        QString mostrato;
        AllaProssimaModale([&mostrato](QWidget* w) {
            mostrato = w->findChild<QLineEdit*>("txtAttesaComp")->text();
            w->findChild<QPushButton*>("cmdOK")->click();
        });
        A("mnuInfoProgetto")->trigger();
        EXPECT_EQ(mostrato, "99999");
        EXPECT_EQ(comune::Comune().Impostazioni.WAITCOMPILA, 99999);
    }
}

// "No" to saving only means the project is not saved: when the new-project dialog is then
// cancelled, the open project stays as it was, modified, and Exit still offers to save it.
TEST_F(ProjectFlows, ACancelledNewProjectKeepsTheOpenOneModified) {
    NuovoProgetto("QO_670");
    DialogoVisto visto;
    RispondiFile(visto, "primo");
    A("mnuSalva")->trigger();
    AllaProssimaModale([](QWidget* w) {
        w->findChild<QLineEdit*>("txtNote")->setText("turno B");
        w->findChild<QPushButton*>("cmdOK")->click();
    });
    A("mnuInfoProgetto")->trigger();
    ASSERT_TRUE(main->Documento().Documento().Modificato());

    sink.risposte = {platform::Risposta::No};
    QString annullato;
    AllaProssimaModale([&annullato](QWidget* w) {
        annullato = w->objectName();
        w->findChild<QPushButton*>("cmdNuovoProgetto_1")->click();
    });
    A("mnuNuovo")->trigger();
    EXPECT_EQ(annullato, "frmNewPrj");
    EXPECT_EQ(sink.Numeri(), std::vector<int>{289});
    EXPECT_EQ(progetto::Progetto().Dati.InfoNote, "turno B");
    EXPECT_TRUE(main->Documento().Documento().Modificato());
    EXPECT_NE(main->windowTitle().indexOf("primo"), -1);

    sink.messaggi.clear();
    sink.risposte = {platform::Risposta::Cancel};
    A("mnuEsci")->trigger();
    EXPECT_EQ(sink.Numeri(), std::vector<int>{119});
    EXPECT_FALSE(main->Terminato());
}

// A new project replaces the open one only once its options are confirmed: closing them puts the
// open project back whole, with its model, title and windows. While a build holds the project, New
// and Open change nothing.
TEST_F(ProjectFlows, ANewProjectWhoseOptionsAreClosedPutsTheOpenOneBack) {
    NuovoProgetto("QO_670");
    DialogoVisto visto;
    RispondiFile(visto, "primo");
    A("mnuSalva")->trigger();
    auto& doc = main->Documento().Documento();
    doc.Esegui([](progetto::ModelloProgetto& p) { p.Dati.InfoNote = "turno B"; });
    const progetto::ContenutoProgetto prima = progetto::ContenutoProgetto::Da(progetto::Progetto());
    const std::string linea = catalogo::Terminale().ConfigurazioneTerminale.LineaModello;
    const QString titolo = main->windowTitle();

    sink.risposte = {platform::Risposta::No};
    AllaProssimaModale([](QWidget* w) {
        auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
        cmb->setCurrentIndex(cmb->findText("QO_671"));
        AllaProssimaModale([](QWidget* o) { o->close(); });
        w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
    });
    A("mnuNuovo")->trigger();
    EXPECT_TRUE(progetto::ContenutoProgetto::Da(progetto::Progetto()) == prima);
    EXPECT_EQ(progetto::Progetto().Flag.PercorsoProgetto, (cartella / "Progetti/primo.vrl").string());
    EXPECT_FALSE(progetto::Progetto().Flag.ProgettoSenzaNome);
    EXPECT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, linea);
    EXPECT_EQ(main->windowTitle(), titolo);
    EXPECT_TRUE(doc.Modificato());
    bool editore = false;
    for (QMdiSubWindow* s : main->findChildren<QMdiSubWindow*>()) editore = editore || s->isVisible();
    EXPECT_TRUE(editore);

    {
        platform::OperazioneLunga build;
        A("mnuNuovo")->trigger();
        EXPECT_FALSE(main->caricaProgetto((cartella / "Progetti/primo.vrl").string()));
    }
    EXPECT_TRUE(progetto::ContenutoProgetto::Da(progetto::Progetto()) == prima);
    EXPECT_TRUE(doc.Modificato());
}

// A model the catalogue gives without a size its display needs makes no new project: the user is
// told the model and the key, and the open project stays as it was.
TEST_F(ProjectFlows, ANewProjectOfAModelWithoutItsSizeIsNotMade) {
    NuovoProgetto("QO_670");
    const progetto::ContenutoProgetto prima = progetto::ContenutoProgetto::Da(progetto::Progetto());
    const std::string linea = catalogo::Terminale().ConfigurazioneTerminale.LineaModello;
    std::string cfg = test::ReadFileBytes(cartella / "Parvela.cfg");
    const std::size_t colonne = cfg.find("N_cols=40\r\n", cfg.find("[Model=QO_671]"));
    ASSERT_NE(colonne, std::string::npos);
    test::WriteFileBytes(cartella / "Parvela.cfg", cfg.erase(colonne, 11));
    sink.messaggi.clear();
    sink.risposte = {platform::Risposta::No};
    AllaProssimaModale([](QWidget* w) {
        auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
        ASSERT_NE(cmb, nullptr) << w->objectName().toStdString();
        cmb->setCurrentIndex(cmb->findText("QO_671"));
        w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
    });
    A("mnuNuovo")->trigger();
    ASSERT_EQ(sink.messaggi.size(), 2u);
    EXPECT_EQ(sink.messaggi[0].idTesto, 289);
    EXPECT_EQ(sink.messaggi[1].testo.find("The terminal model QO_671 of the configuration file (Parvela.cfg) has no valid "
                                          "value for: N_cols (missing)\nThe new project was not created"),
              0u)
        << sink.messaggi[1].testo;
    EXPECT_TRUE(progetto::ContenutoProgetto::Da(progetto::Progetto()) == prima);
    EXPECT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, linea);
}

// The language limit is the catalogue's MAX_LANG of the Parameters section; the refusal shows it,
// in the interface language as the table writes it (Polish letters included).
// A page cut before its language is deleted pastes without that language's texts: the language added
// in its place gets language 1's, as any new language does.
TEST_F(ProjectFlows, ACutPageLeavesTheTextsOfADeletedLanguageBehind) {
    NuovoProgetto("QO_671");
    auto& documento = main->Documento().Documento();
    const auto testo = [&documento](int lingua) {
        const auto& ogg = documento.Modello().Lingue[size_t(lingua)].Pagine[1].FunzioniGrafiche;
        return progetto::Ub(ogg) >= 1 ? std::string(ogg[1].Car) : std::string("(none)");
    };
    const auto lingua = [this](const char* nome) {
        AllaProssimaModale([nome](QWidget* w) {
            w->findChild<QLineEdit*>("txtInput")->setText(nome);
            qobject_cast<QDialog*>(w)->accept();
        });
        A("mnuInsLingua")->trigger();
    };
    documento.Esegui([](progetto::ModelloProgetto& p) {
        auto& ogg = p.Lingue[1].Pagine[1].FunzioniGrafiche;
        progetto::RedimPreserve(ogg, 1);
        ogg[1].Tipo = "TEXT", ogg[1].X = "0", ogg[1].Y = "0", ogg[1].Modo = "DRAW", ogg[1].Attr3 = "11", ogg[1].Car = "uno";
    });
    lingua("Polski");
    documento.Esegui([](progetto::ModelloProgetto& p) { p.Lingue[2].Pagine[1].FunzioniGrafiche[1].Car = "jeden"; });
    documento.ImpostaPagina(1);
    A("mnuTagliaPagina")->trigger();
    ASSERT_EQ(testo(1), "(none)");
    documento.ImpostaLingua(2);
    sink.risposte = {platform::Risposta::Yes};
    A("mnuEliminaLingua")->trigger();
    ASSERT_EQ(progetto::Ub(documento.Modello().Lingue), 1);
    lingua("Deutsch");
    ASSERT_EQ(progetto::Ub(documento.Modello().Lingue), 2);
    A("mnuIncollaPagina")->trigger();
    EXPECT_EQ(testo(1), "uno");
    EXPECT_EQ(testo(2), "uno");
}

TEST_F(ProjectFlows, LanguagesStopAtTheCatalogueLimit) {
    NuovoProgetto("QO_670");
    AllaProssimaModale([](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->objectName(), "frmInput");
        d->findChild<QLineEdit*>("txtInput")->setText("Polski");
        d->accept();
    });
    A("mnuInsLingua")->trigger();
    ASSERT_EQ(progetto::Ub(progetto::Progetto().Lingue), 2);
    EXPECT_TRUE(sink.messaggi.empty());

    comune::ImpostaOffsetLingua(20000);
    A("mnuInsLingua")->trigger();
    EXPECT_EQ(progetto::Ub(progetto::Progetto().Lingue), 2);
    ASSERT_EQ(sink.messaggi.size(), 1u);
    EXPECT_EQ(sink.messaggi[0].testo, std::string(comune::TestoLingua(117)) + "2 !");
    EXPECT_EQ(sink.messaggi[0].titolo, std::string(comune::TestoLingua(118)));
}

// The catalogue is single-byte text: a model whose name holds a letter beyond ASCII is listed by
// that letter, browsing it reads its own section (no PLC: no programming choice) and the project is
// made for it, not for a name that is in no section.
TEST_F(ProjectFlows, AModelNamedBeyondAsciiIsTheOneCreated) {
    const std::string nome = "WYL_31\xE8";  // Windows-1252 e grave
    test::WriteFileBytes(cartella / "Parvela.cfg",
                         test::ReadFileBytes(cartella / "Parvela.cfg") + "\r\n[Model=" + nome +
                             "]\r\nDisplay=TEXT\r\nPlc=NONE\r\nInputs=NONE\r\nTimers=NONE\r\nCounters=NONE\r\n"
                             "Keys=F_1..F_4\r\nSerial=COM_0\r\nN_cols=20\r\nN_rows=2\r\nX_max=120\r\nY_max=16\r\n");
    int trovato = -1;
    bool sceltaVisibile = true;
    AllaProssimaModale([&](QWidget* w) {
        auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
        trovato = cmb->findText(QStringLiteral("WYL_31\u00E8"));
        if (trovato < 0) {
            w->findChild<QPushButton*>("cmdNuovoProgetto_1")->click();
            return;
        }
        cmb->setCurrentIndex(trovato);
        sceltaVisibile = w->findChild<QRadioButton*>("optProgrammazione_1")->isVisible();
        test::ConfermaOpzioniNuovoProgetto();
        w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
    });
    A("mnuNuovo")->trigger();
    ASSERT_GE(trovato, 0);
    EXPECT_FALSE(sceltaVisibile);
    EXPECT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=" + nome);
    EXPECT_EQ(catalogo::Terminale().ConfigurazioneTerminale.Display, "TEXT");
    EXPECT_FALSE(catalogo::Terminale().ConfigurazioneTerminale.PlcPresente);
    EXPECT_EQ(progetto::Progetto().Dati.Modello, "Model=" + nome);
}

// The operand counts a model gives take the project's expansion modules, eight points each, on every
// road the project comes in: opened from its file as after its options were confirmed. Without them
// the expansion inputs and outputs have no operands until the options are confirmed again.
TEST_F(ProjectFlows, AnOpenedProjectCountsItsExpansionModules) {
    NuovoProgetto("QO_670");
    main->Documento().Documento().Esegui([](progetto::ModelloProgetto& p) { p.Dati.Espansioni = 2; });
    DialogoVisto visto;
    RispondiFile(visto, "espanso");
    A("mnuSalva")->trigger();
    ASSERT_TRUE(fs::exists(cartella / "Progetti/espanso.vrl"));
    comune::Comune().Dimensioni = {};
    ASSERT_TRUE(main->caricaProgetto((cartella / "Progetti/espanso.vrl").string()));
    ASSERT_EQ(progetto::Progetto().Dati.Espansioni, 2);
    const comune::DimensioniTerminale& d = comune::Comune().Dimensioni;
    EXPECT_EQ(d.NumIngressi, 16);
    EXPECT_EQ(d.NumIngressiEspansione, 16);
    EXPECT_EQ(d.NumUsciteEspansione, 16);
}

// A path is the file system's own bytes from the dialog to the file and back to the windows: a
// folder or file named beyond ASCII, also by a letter no single-byte code page of the program holds,
// is saved under that name, opened again from the Open dialog and from the recent list, and shown
// by it in the title and the menu.
TEST_F(ProjectFlows, NamesBeyondAsciiTravelFromTheDialogToTheFileAndBack) {
    struct Caso {
        const char* cartella;
        const char* file;
    };
    for (const Caso& caso : {Caso{"Progetti", "linea"}, Caso{"Prova \u00E8", "Prova \u00E8"},
                             Caso{"M\u00FCller", "\u00FCber"}, Caso{"\u0141\u00F3d\u017A", "plik \u0142"}}) {
        SCOPED_TRACE(caso.file);
        const fs::path dove = cartella / fs::path(caso.cartella);
        fs::create_directories(dove);
        const fs::path file = dove / (std::string(caso.file) + ".vrl");
        const QString nome = QString::fromUtf8(caso.file) + ".vrl";
        NuovoProgetto("QO_670");
        DialogoVisto visto;
        RispondiFile(visto, QString::fromStdString((dove / caso.file).string()));
        A("mnuSalvaConNome")->trigger();
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        EXPECT_EQ(progetto::Progetto().Flag.PercorsoProgetto, file.string());
        EXPECT_TRUE(main->windowTitle().contains(QString::fromStdString(file.string()))) << main->windowTitle().toStdString();
        EXPECT_EQ(A("mnuRecenti_0")->text(), nome);
        EXPECT_TRUE(sink.messaggi.empty()) << sink.messaggi.front().testo;

        // Opened from the dialog, the unnamed project's question answered No.
        NuovoProgetto("QO_670");
        sink.risposte = {int(platform::Risposta::No)};
        RispondiFile(visto, QString::fromStdString(file.string()));
        A("mnuApri")->trigger();
        EXPECT_EQ(progetto::Progetto().Flag.PercorsoProgetto, file.string());
        EXPECT_FALSE(progetto::Progetto().Flag.ProgettoSenzaNome);

        // And from the recent list.
        NuovoProgetto("QO_670");
        sink.messaggi.clear();
        sink.risposte = {int(platform::Risposta::No)};
        A("mnuRecenti_0")->trigger();
        EXPECT_EQ(progetto::Progetto().Flag.PercorsoProgetto, file.string());
        ASSERT_EQ(sink.messaggi.size(), 1u);  // only the question
        sink.messaggi.clear();
    }
}

}  // namespace

// The new project made from the keyboard alone: the dialog starts at the model box, Enter walks on to
// the name, and in the project options that follow Enter is their OK, on whichever page is shown.
TEST_F(ProjectFlows, ANewProjectIsMadeFromTheKeyboard) {
    QString inizio, dopoInvio, aperta;
    bool confermate = false;
    AllaProssimaModale([&](QWidget* w) {
        QApplication::processEvents();
        if (QWidget* f = w->focusWidget()) inizio = f->objectName();
        auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
        cmb->setCurrentIndex(cmb->findText("QO_670"));
        QTest::keyClick(cmb, Qt::Key_Return);
        if (QWidget* f = w->focusWidget()) dopoInvio = f->objectName();
        w->findChild<QLineEdit*>("txtProgetto")->setText("Linea");
        AllaProssimaModale([&](QWidget* o) {
            aperta = o->objectName();
            auto* nome = o->findChild<QLineEdit*>("txtProgetto");
            nome->setFocus();
            QTest::keyClick(nome, Qt::Key_Return);
            QApplication::processEvents();
            confermate = !o->isVisible();
            if (o->isVisible()) o->close();
        });
        w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
    });
    A("mnuNuovo")->trigger();
    EXPECT_EQ(inizio, "cmbTerminale");
    EXPECT_EQ(dopoInvio, "txtProgetto");
    EXPECT_EQ(aperta, "frmOpzioniPrg");
    EXPECT_TRUE(confermate);
    EXPECT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=QO_670");

    // The timers' page: Enter on one of its switches is that page's OK.
    bool chiusa = false;
    AllaProssimaModale([&](QWidget* o) {
        auto* tab = o->findChild<QTabWidget*>("TabProgetto");
        tab->setCurrentIndex(1);
        QApplication::processEvents();
        QWidget* casella = nullptr;
        for (QCheckBox* c : tab->currentWidget()->findChildren<QCheckBox*>())
            if (c->isVisible() && !casella) casella = c;
        ASSERT_NE(casella, nullptr);
        casella->setFocus();
        QTest::keyClick(casella, Qt::Key_Return);
        QApplication::processEvents();
        chiusa = !o->isVisible();
        if (o->isVisible()) o->close();
    });
    A("mnuOptProgetto")->trigger();
    EXPECT_TRUE(chiusa);
}

// The open project is one object: a page inserted from the main window reaches the page box, the
// number box and the link bar at once, and an OK given afterwards in the page options stores on the
// page now shown, so the saved file holds the insert and the OK together.
TEST_F(ProjectFlows, AnInsertedPageReachesEveryWindowAndALaterOkStoresOnThePageShown) {
    NuovoProgetto("QO_670");
    auto& documento = main->Documento().Documento();
    for (int i = 0; i < 2; ++i) main->Comando(comune::CmdAggiungiPagina);
    ASSERT_EQ(progetto::Ub(documento.Modello().Lingue[1].Pagine), 3);
    documento.Esegui([](progetto::ModelloProgetto& p) {
        progetto::PulsantePagina& k = p.Lingue[1].Pagine[2].Pulsanti[1];
        k.MacroP = "MAC_PAGE";
        k.ParametriP[1] = "2";
    });
    auto* cmbPagina = main->findChild<QComboBox*>("cmbPagina");
    auto* txtPagina = main->findChild<QLineEdit*>("txtPagina");
    shell::ui::BarraLinkPagina* barra = main->BarraLink();
    ASSERT_TRUE(cmbPagina && txtPagina && barra);
    const auto link = [barra] {
        QStringList r;
        for (QLabel* l : barra->lblLink)
            if (l && l->isVisibleTo(barra)) r << l->text();
        return r;
    };
    const auto nomi = [cmbPagina] {
        QStringList r;
        for (int i = 0; i < cmbPagina->count(); ++i) r << cmbPagina->itemText(i);
        return r;
    };
    documento.ImpostaPagina(2);
    ASSERT_EQ(link(), QStringList{"2"});

    main->Comando(comune::CmdInserisciPagina);
    EXPECT_EQ(documento.Sessione().PaginaCorrente, 2);
    EXPECT_EQ(nomi(), (QStringList{"Page0", "Page1", "Page2", "Page3"}));
    EXPECT_EQ(cmbPagina->currentIndex(), 1);
    EXPECT_EQ(txtPagina->text(), "1");
    EXPECT_TRUE(link().isEmpty());  // the new page has no links

    // Enter in the number box goes to the moved page; its link still names page 2.
    txtPagina->setFocus();
    txtPagina->setText("2");
    QTest::keyClick(txtPagina, Qt::Key_Return);
    EXPECT_EQ(documento.Sessione().PaginaCorrente, 3);
    EXPECT_EQ(cmbPagina->currentIndex(), 2);
    EXPECT_EQ(link(), QStringList{"2"});

    A("mnuOptPagina")->trigger();
    QDialog* opzioni = nullptr;
    ATTENDI_VERO((opzioni = main->findChild<QDialog*>("frmOpzioniPagina")) != nullptr);
    auto* nome = opzioni->findChild<QLineEdit*>("txtPagina");
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->text(), "Page2");
    nome->setText("Linked");
    QTest::mouseClick(opzioni->findChild<QPushButton*>("cmdOpzioni_0"), Qt::LeftButton);
    EXPECT_EQ(nomi(), (QStringList{"Page0", "Page1", "Linked", "Page3"}));

    DialogoVisto visto;
    RispondiFile(visto, "uno");
    A("mnuSalva")->trigger();
    ASSERT_FALSE(documento.Modificato());
    const std::string file = test::ReadFileBytes(cartella / "Progetti/uno.vrl");
    const auto sezione = [&file](const std::string& nome) {
        const size_t i = file.find("[" + nome + "]\r\n");
        if (i == std::string::npos) return std::string("(missing)");
        const size_t fine = file.find("\r\n[", i + 1);
        return file.substr(i, fine == std::string::npos ? std::string::npos : fine - i);
    };
    EXPECT_NE(sezione("Pagina2").find("0001Nome=Page1\r\n"), std::string::npos) << sezione("Pagina2");
    EXPECT_NE(sezione("Pagina3").find("0001Nome=Linked\r\n"), std::string::npos) << sezione("Pagina3");
    EXPECT_NE(sezione("Pagina4").find("0001Nome=Page3\r\n"), std::string::npos) << sezione("Pagina4");
    EXPECT_EQ(sezione("PulsantiPagina2").find("MAC_PAGE"), std::string::npos) << sezione("PulsantiPagina2");
    EXPECT_NE(sezione("PulsantiPagina3").find("MacroPF_1=MAC_PAGE\r\nMacroRF_1="), std::string::npos)
        << sezione("PulsantiPagina3");
    EXPECT_NE(sezione("PulsantiPagina3").find("ParametriP1F_1=2\r\n"), std::string::npos) << sezione("PulsantiPagina3");
}
