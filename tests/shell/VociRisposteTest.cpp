// Every menu item and toolbar button of the main window and of the ladder window, on each kind of
// project, either acts or is disabled: nothing the user can click is answered by nobody.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <fstream>

#include "app/ui/Composizione.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/ImpostazioniProgramma.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "ladder/ui/DialoghiLadderQt.h"
#include "ladder/ui/frmPrincipale.h"
#include "platform/EventPump.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/Progetto.h"
#include "common/IdComando.h"
#include "shell/MenuPrincipale.h"
#include "shell/StatoShell.h"
#include "shell/ui/MDIMain.h"
#include "support/Attesa.h"
#include "support/TempFolder.h"
#include "support/Modali.h"

using namespace parvela;
using namespace parvela::shell::ui;
namespace fs = std::filesystem;

namespace {

// Closes every modal window as soon as it opens, while it lives: the walk clicks everything and
// answers nothing.
class ChiudiModali {
public:
    ChiudiModali() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            if (auto* d = qobject_cast<QDialog*>(w)) d->done(QDialog::Rejected);
            else w->close();
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

// What a user can reach: the item itself and every menu above it shown and enabled.
bool Raggiungibile(QAction* a) {
    if (!a->isVisible() || !a->isEnabled()) return false;
    for (QObject* w : a->associatedObjects()) {
        if (auto* m = qobject_cast<QMenu*>(w)) {
            if (!m->menuAction()->isVisible() || !m->menuAction()->isEnabled()) return false;
            for (QObject* p = m->parent(); p; p = p->parent())
                if (auto* su = qobject_cast<QMenu*>(p); su && (!su->menuAction()->isVisible() || !su->menuAction()->isEnabled()))
                    return false;
        } else if (auto* b = qobject_cast<QToolBar*>(w); b && b->isHidden()) {
            return false;
        }
    }
    return true;
}

struct Tipo {
    const char* modello;
    const char* descrizione;
};

class AnswerItems : public ::testing::TestWithParam<Tipo> {
protected:
    void SetUp() override {
        shell::ResetStatoShell();
        catalogo::ResetTerminale();
        progetto::ResetProgetto();
        ResetComune();
        ImpostaOffsetLingua(0);
        platform::SetProgramFolder(cartella.path());
        platform::SetSettingsFile(cartella / "cfg/settings.ini");
        platform::InstallEventPump([] { QApplication::processEvents(); });
        // Every transfer fails at once, and what an item waits for after that (the link's closing
        // sequence, the size check's pause) decides nothing here: the program's clock runs fast.
        platform::HiResTimer::Instance().SetScale(50);
        fs::copy_file(fs::path(PARVELA_SHIPPED_DATA) / "Parvela.cfg", cartella / "Parvela.cfg");
        {
            std::ofstream marcatore(cartella / "First.txt");
            marcatore << "FATTO\r\n";
        }
        fs::create_directories(cartella / "QO_719");
        std::ofstream(cartella / "QO_719/QO_719.s20") << "S0030000FC\r\n";
        std::ofstream(cartella / "Parvela.ini") << TestoSettaggi(ImpostazioniProgramma{});
        // No port answers and no outside program starts: every transfer fails at once.
        for (int n = 1; n <= 16; ++n)
            platform::SaveSetting("Porte", "COM" + std::to_string(n), (cartella / "nessuna-porta").string());
        main = std::make_unique<MDIMain>();
        app::ui::Componi(*main);
        ASSERT_TRUE(main->CaricaMDIMain(cartella.path(), {}));
        Comune().Utente.AsciiEditorName = "true";
        Comune().Utente.ImageEditorName = "true";
        main->show();
        QObject::connect(main.get(), &MDIMain::routineMancante,
                         [this](const QString& f, const QString& r) { mancanti << f + "." + r; });
    }
    void TearDown() override {
        if (QWidget* l = ladder::ui::FinestraLadderAperta()) delete l;
        main.reset();
        ladder::ui::ImpostaSceltaStampante({});
        platform::HiResTimer::Instance().Reset();
        platform::InstallEventPump({});
        platform::SetSettingsFile({});
        platform::SetProgramFolder({});
    }

    void NuovoProgetto(const char* modello) {
        test::AllaProssimaModale([=](QWidget* w) {
            auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
            ASSERT_NE(cmb, nullptr) << w->objectName().toStdString();
            const int i = cmb->findText(modello);
            ASSERT_GE(i, 0) << modello;
            cmb->setCurrentIndex(i);
            w->findChild<QLineEdit*>("txtProgetto")->setText("x");
            test::ConfermaOpzioniNuovoProgetto();
            w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
        });
        main->Azione("mnuNuovo")->trigger();
        ASSERT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, std::string("Model=") + modello);
    }

    // Saves the project under the folder, so that the ladder window may open.
    void Salva() {
        test::AllaProssimaModale([this](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            d->selectFile(QString::fromStdString((cartella / "prova.vrl").string()));
            static_cast<QDialog*>(d)->accept();
        });
        main->Azione("mnuSalvaConNome")->trigger();
        ASSERT_FALSE(progetto::Progetto().Flag.PercorsoProgetto.empty());
    }

    // Clicks every item the user can reach, but those that end the window or the program.
    void Percorri(const QList<QAction*>& azioni, const QStringList& salta, QStringList& provate) {
        ChiudiModali chiudi;
        for (QAction* a : azioni) {
            if (a->isSeparator() || a->menu() || a->objectName().isEmpty() || salta.contains(a->objectName())) continue;
            if (!Raggiungibile(a)) continue;
            SCOPED_TRACE(a->objectName().toStdString());
            provate << a->objectName();
            const qsizetype prima = mancanti.size();
            a->trigger();
            QApplication::processEvents();
            EXPECT_EQ(mancanti.size(), prima) << a->objectName().toStdString() << " answered by nobody: "
                                              << mancanti.mid(prima).join(", ").toStdString();
        }
    }

    QList<QAction*> VociPrincipali() const {
        QList<QAction*> azioni;
        for (const shell::VoceMenu& v : shell::VociMenu())
            if (QAction* a = main->Azione(v.nome)) azioni << a;
        return azioni;
    }
    QList<QAction*> PulsantiPrincipali() const {
        QList<QAction*> azioni;
        for (const shell::PulsanteBarra& p : shell::PulsantiBarre())
            if (QAction* a = main->PulsanteBarra(p.barra, p.indice)) azioni << a;
        return azioni;
    }

    test::TempFolder cartella;
    platform::RecordingMessageSink messaggi;
    std::unique_ptr<MDIMain> main;
    QStringList mancanti;
};

// The menus and the toolbars are walked apart: each walk opens most windows of the program, and
// one walk of both outlasted the time limit on a loaded machine.
TEST_P(AnswerItems, EveryReachableMainWindowMenuItemActs) {
    NuovoProgetto(GetParam().modello);
    mancanti.clear();
    QStringList provate;
    // Exit ends the program and New replaces what is walked.
    Percorri(VociPrincipali(), {"mnuEsci", "mnuNuovo"}, provate);
    EXPECT_GT(provate.size(), 30) << provate.join(", ").toStdString();
    EXPECT_TRUE(mancanti.isEmpty()) << mancanti.join(", ").toStdString();
}

TEST_P(AnswerItems, EveryReachableMainWindowToolbarButtonActs) {
    NuovoProgetto(GetParam().modello);
    mancanti.clear();
    QStringList provate;
    Percorri(PulsantiPrincipali(), {"Toolbar2_Esci", "Toolbar2_Nuovo"}, provate);
    EXPECT_GT(provate.size(), 5) << provate.join(", ").toStdString();
    EXPECT_TRUE(mancanti.isEmpty()) << mancanti.join(", ").toStdString();
}

TEST_P(AnswerItems, EveryReachableLadderWindowItemActs) {
    NuovoProgetto(GetParam().modello);
    if (!catalogo::Terminale().ConfigurazioneTerminale.PlcPresente) GTEST_SKIP() << "no PLC, no ladder window";
    Salva();
    main->Comando(comune::CmdLadder);
    ladder::ui::frmPrincipale* f = ladder::ui::FinestraLadderAperta();
    ASSERT_NE(f, nullptr);
    QList<int> senzaRisposta;
    QObject::connect(f, &ladder::ui::frmPrincipale::comandoSenzaRisposta, [&](int id) { senzaRisposta << id; });
    mancanti.clear();
    QStringList provate;
    // Printing is shown on its own below; the window's exit closes what is walked.
    ladder::ui::ImpostaSceltaStampante([](QPrinter&, QWidget*) { return false; });
    Percorri(f->findChildren<QAction*>(), {"mnuEsci"}, provate);
    EXPECT_GT(provate.size(), 30) << provate.join(", ").toStdString();
    EXPECT_TRUE(senzaRisposta.isEmpty()) << senzaRisposta.size() << " commands of the ladder window went nowhere";
    EXPECT_TRUE(mancanti.isEmpty()) << mancanti.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Progetti, AnswerItems,
                         ::testing::Values(Tipo{"NUE_630", "TextWithoutPlc"}, Tipo{"QO_670", "TextWithPlc"},
                                           Tipo{"HO_610", "GraphicWithoutPlc"}, Tipo{"HOR_620", "TouchWithoutPlc"},
                                           Tipo{"QO_671", "GraphicWithPlc"}, Tipo{"JA_39", "PlcOnly"}),
                         [](const ::testing::TestParamInfo<Tipo>& i) { return std::string(i.param.descrizione); });

// The ladder window's Print prints the project with its program, here to a PDF file.
TEST_F(AnswerItems, LadderPrintMakesAPdf) {
    NuovoProgetto("QO_670");
    Salva();
    main->Comando(comune::CmdLadder);
    ladder::ui::frmPrincipale* f = ladder::ui::FinestraLadderAperta();
    ASSERT_NE(f, nullptr);
    const fs::path pdf = cartella / "ladder.pdf";
    int scelte = 0;
    ladder::ui::ImpostaSceltaStampante([&](QPrinter& p, QWidget*) {
        ++scelte;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    // The project printout's selection, which offers the ladder parts.
    test::AllaProssimaModale([](QWidget* w) {
        ASSERT_EQ(w->objectName().toStdString(), "frmPrint");
        w->findChild<QPushButton*>("cmdStampa_1")->click();
    });
    f->Azione("mnuStampa")->trigger();
    EXPECT_EQ(scelte, 1);
    ASSERT_TRUE(fs::exists(pdf));
    std::ifstream in(pdf, std::ios::binary);
    std::string inizio(5, '\0');
    in.read(inizio.data(), 5);
    EXPECT_EQ(inizio, "%PDF-");
    EXPECT_GT(fs::file_size(pdf), 1000u);
    EXPECT_TRUE(mancanti.isEmpty()) << mancanti.join(", ").toStdString();
}

}  // namespace
