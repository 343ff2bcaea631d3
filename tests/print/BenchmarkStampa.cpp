// Prints the large generated project (the open and save benchmark's: 8 languages, 400 graphic pages)
// to PDF from the main window, every display section chosen, and reports the time and the peak
// memory; beside it, its floor: the same printout onto the same PDF writer with one picture of the
// page editor, taken once, in place of every page's and alarm's (what writing those sheets costs
// without loading and drawing a window for each). Not a test: run it from a Release build, offscreen.
// Usage: bench_stampa PROJECT_FILE PDF_FILE
#include <sys/resource.h>

#include <QApplication>
#include <QDateTime>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/ui/Composizione.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/Testo.h"
#include "ladder/StatoLadder.h"
#include "print/SceltaStampa.h"
#include "print/StampaProgetto.h"
#include "print/ui/ComandiStampa.h"
#include "print/ui/SuperficieQt.h"
#include "project/ui/DocumentoQt.h"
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

namespace {

// The CPU time of the process so far, user and system: on a shared machine the wall time follows
// the load, this much less.
double TempoCpu() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) + double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

// The selection the print dialog offers for the open project, confirmed as it stands.
stampa::SelezioneStampa SelezioneOfferta(shell::ui::MDIMain& main) {
    const catalogo::ConfigurazioneTerminale& t = catalogo::Terminale().ConfigurazioneTerminale;
    stampa::ui::frmPrint d(stampa::OfferteDi(main.Documento().Documento().Modello(), t.Display, t.PlcPresente,
                                             &ladder::Ladder().ProgettoCorrente),
                           &main);
    QTimer::singleShot(0, [&d] { d.cmdStampa[1]->click(); });
    d.exec();
    return d.Selezione();
}

double Pavimento(shell::ui::MDIMain& main, const QString& pdf, double& cpu) {
    const catalogo::ConfigurazioneTerminale& t = catalogo::Terminale().ConfigurazioneTerminale;
    const progetto::ModelloProgetto& p = main.Documento().Documento().Modello();
    stampa::DatiStampa dati;
    dati.progetto = &p;
    dati.selezione = SelezioneOfferta(main);
    dati.grafico = true;
    dati.tastiTouch = comune::Maiuscolo(t.Keys) == "TOUCH";
    dati.ladder = t.PlcPresente && p.Dati.Programmazione == 1;
    dati.percorso = p.Flag.PercorsoProgetto;
    dati.dataOra = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm").toStdString();
    auto* editor = main.findChild<QMdiSubWindow*>(QString::fromStdString(main.Finestra(shell::RuoloFinestra::Pagine)));
    if (!editor) return -1;
    // A copy for each picture: the PDF writer writes a picture it has seen only once.
    const QImage immagine = stampa::ui::CreaImmagineDaForm(editor);
    stampa::EditoriStampa e;
    e.lingua = [](int) {};
    e.visitaPagina = [](int) {};
    e.pagina = e.allarme = [&immagine](int) { return stampa::ui::ImmagineDa(immagine.copy()); };
    e.opzioni = [&immagine] { return stampa::ui::ImmagineDa(immagine.copy()); };
    e.variabili = [&p](int n) { return stampa::ui::VariabiliPaginaStampa(p, catalogo::Terminale(), ladder::Ladder(), n); };
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(pdf);
    const auto inizio = std::chrono::steady_clock::now();
    const double cpu0 = TempoCpu();
    std::string errore;
    stampa::ui::SuperficieQt superficie(stampante, progetto::DocumentoAperto());
    if (stampa::StampaProgetto(superficie, dati, e, errore) != stampa::EsitoStampa::Fatta) return -1;
    cpu = TempoCpu() - cpu0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
}

}  // namespace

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
    comune::ImpostaOffsetLingua(10000);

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
    const double cpu0 = TempoCpu();
    main.Azione("mnuStampa")->trigger();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    const double cpu = TempoCpu() - cpu0;
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("printout: %.1f s (CPU %.1f s), peak memory %.0f MB, PDF %.1f MB, messages %zu\n", s, cpu,
                uso.ru_maxrss / 1024.0, double(fs::file_size(argv[2])) / 1e6, messaggi.messaggi.size());
    for (const auto& m : messaggi.messaggi) std::printf("  message: %s\n", m.testo.c_str());
    const QString pavimento = pdf + ".floor.pdf";
    double cpuPavimento = 0;
    const double f = Pavimento(main, pavimento, cpuPavimento);
    std::printf("floor (the same sheets, one picture for all): %.1f s (CPU %.1f s), PDF %.1f MB; printout / floor %.2f\n",
                f, cpuPavimento, double(fs::file_size(pavimento.toLocal8Bit().toStdString())) / 1e6, s / f);
    fs::remove(pavimento.toLocal8Bit().toStdString());
    ladder::ui::ImpostaSceltaStampante({});
    return 0;
}
