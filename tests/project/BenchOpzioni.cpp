// Not a test: times openings of the project options dialog by its menu item, from the click to the
// dialog's first pass of events, over the shipped configuration file. Prints each opening's time and
// the median, in milliseconds. With "lingue", the interface language alternates before each opening,
// so that each lays the tabs out for new titles as the first opening of a project does.
//   bench_opzioni [model of the shipped catalogue, QO_721R] [openings, 20] [lingue]
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <vector>

#include "common/ImpostazioniProgramma.h"
#include "platform/EventPump.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/ui/DocumentoQt.h"
#include "app/ui/Composizione.h"
#include "shell/ui/MDIMain.h"
#include "support/ProssimaModale.h"
#include "support/TempFolder.h"

using namespace parvela;
using parvela::test::QuandoModale;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString modello = argc > 1 ? QString(argv[1]) : QString("QO_721R");
    const int volte = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    const bool lingue = argc > 3 && QString(argv[3]) == "lingue";
    test::TempFolder cartella;
    fs::copy_file(fs::path(PARVELA_SHIPPED_DATA) / "Parvela.cfg", cartella / "Parvela.cfg");
    test::WriteFileBytes(cartella / "Parvela.ini", comune::TestoSettaggi(comune::ImpostazioniProgramma{}));
    platform::SetProgramFolder(cartella.path());
    platform::SetSettingsFile(cartella / "cfg/settings.ini");
    platform::InstallEventPump([] { QApplication::processEvents(); });
    platform::RecordingMessageSink sink;
    platform::InstallMessageSink(&sink);
    // The new project's pauses are not what is timed.
    platform::HiResTimer::Instance().SetScale(1000);

    shell::ui::MDIMain main;
    app::ui::Componi(main);
    if (!main.CaricaMDIMain(cartella.path(), {})) return 1;
    main.show();
    QuandoModale([&](QWidget* w) {
        auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
        cmb->setCurrentIndex(cmb->findText(modello));
        w->findChild<QLineEdit*>("txtProgetto")->setText("Bench");
        if (auto* ladder = w->findChild<QRadioButton*>("optProgrammazione_1")) ladder->setChecked(true);
        QuandoModale([](QWidget* o) { o->findChild<QPushButton*>("cmdNuovoProgetto_0")->click(); }, 5);
        w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
    }, 5);
    main.Azione("mnuNuovo")->trigger();

    std::vector<double> tempi;
    for (int i = 0; i < volte; ++i) {
        if (lingue) main.Azione(QString("mnuLingua_%1").arg(i % 2 ? 0 : 1))->trigger();
        QElapsedTimer orologio;
        // Posted before the click: it runs at the first pass of the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            tempi.push_back(double(orologio.nsecsElapsed()) / 1e6);
            if (QWidget* o = QApplication::activeModalWidget()) o->close();
        });
        orologio.start();
        main.Azione("mnuOptProgetto")->trigger();
    }
    for (double t : tempi) std::cout << t << "\n";
    std::vector<double> ordinati = tempi;
    std::sort(ordinati.begin(), ordinati.end());
    if (!ordinati.empty()) std::cout << "median " << ordinati[ordinati.size() / 2] << " ms over " << ordinati.size() << "\n";
    return 0;
}
