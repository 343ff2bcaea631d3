// Pictures of the main window for people to look at: at start, after a new text project and after
// a new graphic project, and of the help viewer. Run under a real display (xvfb-run); writes PNG
// files into the folder given.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <iostream>

#include "common/ImpostazioniProgramma.h"
#include "platform/EventPump.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "app/ui/Composizione.h"
#include "shell/ui/MDIMain.h"
#include "shell/ui/SinkMessaggiQt.h"
#include "support/TempFolder.h"

using namespace parvela;
namespace fs = std::filesystem;

namespace {

void Attendi(int ms) {
    QEventLoop ciclo;
    QTimer::singleShot(ms, &ciclo, &QEventLoop::quit);
    ciclo.exec();
}

void Salva(shell::ui::MDIMain& main, const fs::path& file) {
    Attendi(300);
    main.grab().save(QString::fromStdString(file.string()), "PNG");
    std::cout << file.string() << "\n";
}

// Answers the save question with No, then picks the model in the new-project dialog.
void Rispondi(const QString& modello, const QString& nome) {
    QTimer::singleShot(200, [=] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        if (auto* domanda = qobject_cast<QMessageBox*>(w)) {
            domanda->button(QMessageBox::No)->click();
            Rispondi(modello, nome);
            return;
        }
        auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
        if (!cmb) return;
        cmb->setCurrentIndex(cmb->findText(modello));
        w->findChild<QLineEdit*>("txtProgetto")->setText(nome);
        // The project options follow: confirmed as preset.
        QTimer::singleShot(300, [] {
            if (QWidget* o = QApplication::activeModalWidget(); o && o->objectName() == "frmOpzioniPrg")
                o->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
        });
        w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
    });
}

void Nuovo(shell::ui::MDIMain& main, const QString& modello, const QString& nome) {
    Rispondi(modello, nome);
    main.Azione("mnuNuovo")->trigger();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const fs::path uscita = argc > 1 ? fs::path(argv[1]) : fs::current_path();
    test::TempFolder cartella;
    fs::copy_file(fs::path(PARVELA_TEST_DATA) / "shell/Parvela.cfg", cartella / "Parvela.cfg");
    fs::copy(fs::path(PARVELA_SHIPPED_DATA) / "Pictures", cartella / "Pictures", fs::copy_options::recursive);
    fs::copy(fs::path(PARVELA_SHIPPED_DATA) / "Help", cartella / "Help", fs::copy_options::recursive);
    test::WriteFileBytes(cartella / "QO_719/QO_719.s20", "S0030000FC\r\n");
    test::WriteFileBytes(cartella / "Parvela.ini", comune::TestoSettaggi(comune::ImpostazioniProgramma{}));
    platform::SetProgramFolder(cartella.path());
    platform::SetSettingsFile(cartella / "cfg/settings.ini");
    platform::InstallEventPump([] { QApplication::processEvents(); });
    shell::ui::SinkMessaggiQt sink;
    platform::InstallMessageSink(&sink);

    shell::ui::MDIMain main;
    app::ui::Componi(main);
    if (!main.CaricaMDIMain(cartella.path(), {})) return 1;
    main.resize(1280, 800);
    main.show();
    Salva(main, uscita / "main-window-start.png");
    Nuovo(main, "QO_670", "Linea 1");
    Salva(main, uscita / "main-window-text-project.png");
    Nuovo(main, "QO_671", "Pressa 2");
    Salva(main, uscita / "main-window-graphic-project.png");
    // The same under the Polish interface: every caption from the table.
    main.Azione("mnuLingua_2")->trigger();
    Salva(main, uscita / "main-window-graphic-project-polish.png");
    main.Azione("mnuLingua_0")->trigger();
    // The help viewer, opened with F1 over the graphic page editor.
    main.Azione("mnuHelpOnline")->trigger();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmGuida" && w->isVisible()) {
            Attendi(300);
            w->grab().save(QString::fromStdString((uscita / "help-viewer.png").string()), "PNG");
            std::cout << (uscita / "help-viewer.png").string() << "\n";
        }
    platform::InstallMessageSink(nullptr);
    platform::InstallEventPump({});
    return 0;
}
