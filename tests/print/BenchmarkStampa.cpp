// Prints the large generated project (the open and save benchmark's: 8 languages, 400 graphic pages)
// to PDF from the main window, every display section chosen, and reports the time and the peak
// memory. Not a test: run it from a Release build, offscreen.
// Usage: bench_stampa PROJECT_FILE PDF_FILE
#include <sys/resource.h>

#include <QApplication>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/ui/Composizione.h"
#include "common/OffsetLingua.h"
#include "ladder/ui/DialoghiLadderQt.h"
#include "platform/EventPump.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "print/ui/frmPrint.h"
#include "shell/ui/MDIMain.h"
#include "support/TempFolder.h"

using namespace parvela;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    QApplication app(argc, argv);
    test::TempFolder cartella;
    const fs::path bin = PARVELA_BIN_DIR;
    for (const char* f : {"Parvela.cfg", "Parvela.ini", "First.txt", "Sys_Trv.zip"}) fs::copy_file(bin / f, cartella / f);
    fs::copy(bin / "Pictures", cartella / "Pictures", fs::copy_options::recursive);
    platform::SetProgramFolder(cartella.path());
    platform::SetSettingsFile(cartella / "cfg/settings.ini");
    platform::InstallEventPump([] { QApplication::processEvents(); });
    platform::RecordingMessageSink messaggi;
    ImpostaOffsetLingua(10000);

    shell::ui::MDIMain main;
    app::ui::Componi(main);
    if (!main.CaricaMDIMain(cartella.path(), {})) return 1;
    main.resize(1280, 800);
    main.show();
    if (!main.caricaProgetto(argv[1])) return 1;
    const QString pdf = QString::fromLocal8Bit(argv[2]);
    ladder::ui::ImpostaSceltaStampante([&](QPrinter& p, QWidget*) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    });
    // The print selection, answered as soon as it is shown.
    QTimer risposta;
    QObject::connect(&risposta, &QTimer::timeout, [&risposta] {
        if (auto* d = qobject_cast<stampa::ui::frmPrint*>(QApplication::activeModalWidget())) {
            risposta.stop();
            d->cmdStampa[1]->click();
        }
    });
    risposta.start(20);
    const auto inizio = std::chrono::steady_clock::now();
    main.Azione("mnuStampa")->trigger();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("printout: %.1f s, peak memory %.0f MB, PDF %.1f MB, messages %zu\n", s, uso.ru_maxrss / 1024.0,
                double(fs::file_size(argv[2])) / 1e6, messaggi.messaggi.size());
    for (const auto& m : messaggi.messaggi) std::printf("  message: %s\n", m.testo.c_str());
    ladder::ui::ImpostaSceltaStampante({});
    return 0;
}
