// Pictures of printing for people to look at: the print selection dialog over the real graphic
// ladder project, the progress window halfway through printing it, and the first sheet of that
// project printed to PDF and rendered by pdftoppm. Run under a real display (xvfb-run); writes PNG
// files into the folder given.
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/ui/Composizione.h"
#include "common/OffsetLingua.h"
#include "common/ui/Dialoghi.h"
#include "ladder/ui/DialoghiLadderQt.h"
#include "platform/EventPump.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "print/ui/frmPrint.h"
#include "shell/ui/MDIMain.h"
#include "support/TempFolder.h"

using namespace parvela;
namespace fs = std::filesystem;

namespace {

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
    const fs::path bin = PARVELA_BIN_DIR;
    for (const char* f : {"Parvela.cfg", "Parvela.ini", "First.txt", "Sys_Trv.zip"}) fs::copy_file(bin / f, cartella / f);
    fs::copy(bin / "Pictures", cartella / "Pictures", fs::copy_options::recursive);
    platform::SetProgramFolder(cartella.path());
    platform::SetSettingsFile(cartella / "cfg/settings.ini");
    platform::InstallEventPump([] { QApplication::processEvents(); });
    platform::RecordingMessageSink messaggi;
    comune::ImpostaOffsetLingua(10000);

    shell::ui::MDIMain main;
    app::ui::Componi(main);
    if (!main.CaricaMDIMain(cartella.path(), {})) return 1;
    main.resize(1280, 800);
    main.show();
    const fs::path file = cartella / "plc_ladder_hov610.vrl";
    fs::copy_file(fs::path(PARVELA_TEST_DATA) / "real/plc_ladder_hov610.vrl", file);
    if (!main.caricaProgetto(file.string())) return 1;
    Attendi(500);

    const fs::path pdf = cartella / "stampa.pdf";
    ladder::ui::ImpostaSceltaStampante([&](QPrinter& p, QWidget*) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    // The selection as it opens: picture it, then print everything.
    QTimer::singleShot(800, [&] {
        auto* d = qobject_cast<stampa::ui::frmPrint*>(QApplication::activeModalWidget());
        if (!d) {
            std::cerr << "no print selection\n";
            std::exit(1);
        }
        const fs::path f = uscita / "print-selection.png";
        d->grab().save(QString::fromStdString(f.string()), "PNG");
        std::cout << f.string() << "\n";
        // The progress window is made once the printout has begun: pictured when its bar is halfway.
        QTimer::singleShot(0, [&] {
            auto* p = main.findChild<comune::ui::frmProgress*>("frmProgressStampa");
            if (!p) {
                std::cerr << "no print progress window\n";
                std::exit(1);
            }
            QObject::connect(p->pBar1, &QProgressBar::valueChanged, p, [p, &uscita](int v) {
                static bool fatto = false;
                if (fatto || v * 2 < p->pBar1->maximum()) return;
                fatto = true;
                const fs::path f = uscita / "print-progress.png";
                p->grab().save(QString::fromStdString(f.string()), "PNG");
                std::cout << f.string() << "\n";
            });
        });
        d->cmdStampa[1]->click();
    });
    main.Azione("mnuStampa")->trigger();
    const fs::path foglio = uscita / "printed-graphic-project";
    const std::string comando = "pdftoppm -r 60 -png -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + foglio.string() + "'";
    if (std::system(comando.c_str()) != 0) return 1;
    std::cout << foglio.string() << ".png\n";
    ladder::ui::ImpostaSceltaStampante({});
    return 0;
}
