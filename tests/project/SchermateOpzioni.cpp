// Pictures of the project options dialog for each capability fixture: no PLC, PLC, interpreted
// ladder without display, PLC with CAN on an ARM terminal. Each tab the model offers is taken.
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <iostream>

#include "common/ImpostazioniProgramma.h"
#include "platform/EventPump.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/Progetto.h"
#include "shell/ui/Avvio.h"
#include "shell/ui/MDIMain.h"
#include "shell/ui/SinkMessaggiQt.h"
#include "support/TempFolder.h"

using namespace parvela;
namespace fs = std::filesystem;

namespace {

// Runs `azione` on the next modal window other than the one in front now.
void QuandoModale(std::function<void(QWidget*)> azione) {
    QWidget* davanti = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, azione, davanti] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == davanti) return;
        timer->stop();
        timer->deleteLater();
        azione(w);
    });
    timer->start();
}

void Attendi(int ms) {
    QEventLoop ciclo;
    QTimer::singleShot(ms, &ciclo, &QEventLoop::quit);
    ciclo.exec();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const fs::path uscita = argc > 1 ? fs::path(argv[1]) : fs::current_path();
    test::TempFolder cartella;
    fs::copy_file(fs::path(PARVELA_TEST_DATA) / "options/Parvela.cfg", cartella / "Parvela.cfg");
    fs::copy(fs::path(PARVELA_SHIPPED_DATA) / "Pictures", cartella / "Pictures", fs::copy_options::recursive);
    test::WriteFileBytes(cartella / "Parvela.ini", TestoSettaggi(ImpostazioniProgramma{}));
    platform::SetProgramFolder(cartella.path());
    platform::SetSettingsFile(cartella / "cfg/settings.ini");
    platform::InstallEventPump([] { QApplication::processEvents(); });
    shell::ui::SinkMessaggiQt sink;
    platform::InstallMessageSink(&sink);

    shell::ui::MDIMain main;
    shell::ui::CollegaRoutine(main);
    if (!main.CaricaMDIMain(cartella.path(), {})) return 1;
    main.resize(1280, 800);
    main.show();
    for (const char* modello : {"OPT_TXT", "OPT_PLC", "OPT_LAD", "OPT_CAN"}) {
        progetto::Progetto().Flag.ProgettoModificato = false;
        QuandoModale([&uscita, modello](QWidget* w) {
            auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
            cmb->setCurrentIndex(cmb->findText(modello));
            w->findChild<QLineEdit*>("txtProgetto")->setText("Linea");
            QuandoModale([&uscita, modello](QWidget* o) {
                auto* tab = o->findChild<QTabWidget*>("TabProgetto");
                for (int i = 0; i < tab->count(); ++i) {
                    if (!tab->isTabVisible(i)) continue;
                    tab->setCurrentIndex(i);
                    Attendi(200);
                    const fs::path file = uscita / ("options-" + std::string(modello) + "-" + std::to_string(i + 1) + ".png");
                    o->grab().save(QString::fromStdString(file.string()), "PNG");
                    std::cout << file.string() << "\n";
                }
                tab->setCurrentIndex(0);
                o->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
            });
            w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
        });
        main.Azione("mnuNuovo")->trigger();
    }
    platform::InstallMessageSink(nullptr);
    platform::InstallEventPump({});
    return 0;
}
