// Pictures of the debugger grid in both entry bases, polled from the simulated terminal. Run under
// a real display (xvfb-run); writes PNG files into the folder given.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <filesystem>
#include <iostream>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "device/ui/frmDebug.h"
#include "platform/SettingsStore.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"
#include "sim/SimTerminale.h"
#include "support/TempFolder.h"

using namespace parvela;

namespace {
void Attendi(int ms) {
    QEventLoop ciclo;
    QTimer::singleShot(ms, &ciclo, &QEventLoop::quit);
    ciclo.exec();
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const std::filesystem::path uscita = argv[1];
    test::TempFolder conf;
    sim::SimTerminale sim;
    sim.abilitaMemoria();
    platform::SetSettingsFile(conf / "settings.ini");
    platform::SaveSetting("Porte", "COM1", sim.percorso());
    comune::ImpostaOffsetLingua(10000);
    catalogo::Terminale().ConfigurazioneTerminale.Data = "DATA_0..DATA_255";
    catalogo::Terminale().ConfigurazioneTerminale.Inputs = "INP_0..INP_31";
    const uint16_t parole[] = {1234, 0xFFFB, 0x4142, 75, 5, 0x0001, 0xE240, 0x8000};
    for (uint16_t i = 0; i < 8; ++i) sim.impostaParola(10 + i, parole[i]);
    sim.impostaParola(10001, 0x0002);
    progetto::TabellaDebugProgetto t;
    const progetto::DebugLine linee[] = {
        {"DATA_10", "WORD_WIDE", 0}, {"DATA_11", "WORD_WIDE", 2}, {"DATA_12", "WORD_WIDE", 6},
        {"DATA_13", "WORD_WIDE", 7}, {"DATA_14", "WORD_WIDE", 5}, {"DATA_15", "LONG_WIDE", 4},
        {"DATA_17", "WORD_WIDE", 3}, {"INP_17", "WORD_WIDE", 0},  {"DATA_300", "WORD_WIDE", 0},
    };
    t.NumeroLinee = 9;
    for (int i = 0; i < 9; ++i) t.Linee[std::size_t(i)] = linee[i];
    t.Speed = 2;
    device::ui::frmDebug f;
    f.show();
    // The log file the window names beside its box, as the program gives it; in a folder of a fixed
    // name, so that the picture is the same from run to run.
    const std::filesystem::path cartellaLog = std::filesystem::temp_directory_path() / "parvela-debugger-picture";
    std::filesystem::create_directories(cartellaLog);
    device::ui::frmDebug::Ambiente ambiente;
    ambiente.documento = &progetto::DocumentoAperto();
    ambiente.fileLog = cartellaLog / "LogDebugger.txt";
    f.Avvia(t, ambiente);
    // New values waiting to be written, shown in the entry base.
    f.Poll()->linee[0].nuovo = 255;
    f.Poll()->linee[5].nuovo = 305419896;
    for (bool hex : {true, false}) {
        f.ImpostaHexDec(hex);
        Attendi(600);
        const auto file = uscita / (hex ? "debugger-hex.png" : "debugger-dec.png");
        f.grab().save(QString::fromStdString(file.string()), "PNG");
        std::cout << file.string() << "\n";
    }
    f.close();
    std::filesystem::remove_all(cartellaLog);
    platform::SetSettingsFile({});
    return 0;
}
