// Pictures of the read-back: the receive's progress window while the simulated terminal sends, the
// decoded project in the main window, and the EEPROM window. Run under a real display (xvfb-run);
// writes PNG files into the folder given.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QTimer>
#include <filesystem>
#include <iostream>
#include <memory>

#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "compile/CompilatoreS20.h"
#include "device/Tempo.h"
#include "device/ui/frmEEprom.h"
#include "platform/EventPump.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/Progetto.h"
#include "app/ui/Composizione.h"
#include "common/ui/Dialoghi.h"
#include "shell/ui/MDIMain.h"
#include "sim/SimTerminale.h"
#include "support/TempFolder.h"

using namespace parvela;
namespace fs = std::filesystem;

namespace {

// Waits by running a nested event loop, so timers, repaints and window events go on during the
// wait; a plain sleep would leave the windows unpainted.
void Attendi(int ms) {
    QEventLoop ciclo;
    QTimer::singleShot(ms, &ciclo, &QEventLoop::quit);
    ciclo.exec();
}

void Salva(QWidget* w, const fs::path& file) {
    w->grab().save(QString::fromStdString(file.string()), "PNG");
    std::cout << file.string() << "\n";
}

}  // namespace

// Plays the whole session in one pass: open a project, send its own compiled image back as if from
// the terminal, then read the EEPROM. Returns 2 without a folder argument and 1 when the main
// window, the project or the compilation fails.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const fs::path uscita = argv[1];
    test::TempFolder cartella;
    const fs::path bin = PARVELA_BIN_DIR;
    for (const char* f : {"Parvela.cfg", "Parvela.ini", "First.txt", "Sys_Trv.zip"}) fs::copy_file(bin / f, cartella / f);
    fs::copy(bin / "Pictures", cartella / "Pictures", fs::copy_options::recursive);
    fs::create_directories(cartella / "Progetti");
    fs::copy_file(fs::path(PARVELA_TEST_DATA) / "real/text_nue780.vrl", cartella / "Progetti/text_nue780.vrl");
    comune::ImpostaOffsetLingua(10000);
    platform::SetProgramFolder(cartella.path());
    platform::SetSettingsFile(cartella / "cfg/settings.ini");
    platform::InstallEventPump([] { QApplication::processEvents(); });
    platform::RecordingMessageSink messaggi;  // the closing "done" boxes are not pictured
    sim::SimTerminale sim(sim::SimTerminale::Modo::Mittente);

    auto main = std::make_unique<shell::ui::MDIMain>();
    app::ui::Componi(*main);
    if (!main->CaricaMDIMain(cartella.path(), {})) return 1;
    main->show();
    // The simulator's path is stored as COM1 and port 1 is then selected, which leads the receive
    // to the simulated terminal.
    platform::SaveSetting("Porte", "COM1", sim.percorso());
    comune::Comune().Impostazioni.COM = 1;
    if (!main->caricaProgetto((cartella / "Progetti/text_nue780.vrl").string())) return 1;

    // The terminal sends the open project's image, slowly enough to be seen.
    compile::ResetCompilato();
    compile::ContestoS20 c = compile::ContestoTerminale(parvela::catalogo::Terminale());
    // With no output file name the image is taken from memory, through Compilato().righe below.
    c.fileUscita.clear();
    if (!compile::CompilaPagine(progetto::Progetto(), c)) return 1;
    std::vector<std::string> righe;
    const std::string& testo = compile::Compilato().righe;
    // Cuts the text at each CR LF. For "AB\r\nCD\r\n" the cuts fall at 2 and 6, da goes 0, 4, 8
    // and the loop ends without an empty record; a last line lacking its CR LF is taken up to the
    // end.
    for (std::size_t da = 0; da < testo.size();) {
        const std::size_t a = testo.find("\r\n", da);
        righe.push_back(testo.substr(da, a - da));
        da = a == std::string::npos ? testo.size() : a + 2;
    }
    righe.pop_back();  // the end record
    sim.inviaRecord(righe, {.pezzo = 0, .pezzoMs = 1, .pausaPrima = 40, .pausaMs = 700});
    // Armed before the receive is triggered, so that it can fire while the action is still being
    // handled. Progress windows that exist but are hidden are passed over.
    QTimer::singleShot(500, main.get(), [&] {
        for (auto* f : main->findChildren<comune::ui::frmProgress*>())
            if (f->isVisible()) Salva(f, uscita / "receive-progress.png");
    });
    main->Azione("mnuRicevi")->trigger();
    Attendi(300);
    Salva(main.get(), uscita / "decoded-project.png");

    // The simulator has been a sender until now; it must change role before the EEPROM window
    // starts asking it for data.
    sim.impostaModo(sim::SimTerminale::Modo::Terminale);
    main->Azione("mnuLeggiEEprom")->trigger();
    if (auto* f = main->findChild<device::ui::frmEEprom*>("frmEEprom")) {
        f->cmbWordFin->setCurrentIndex(64);
        Attendi(300);
        Salva(f, uscita / "eeprom-read.png");
        f->close();
    }
    // The window goes first, while the event pump, settings file and program folder it was using
    // are still set.
    main.reset();
    platform::InstallEventPump({});
    platform::SetSettingsFile({});
    platform::SetProgramFolder({});
    return 0;
}
