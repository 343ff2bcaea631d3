// Not a test: the picture of the ladder editor on line, its network read from the simulated terminal
// over a pseudo-terminal, written into the folder given.
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <cstdio>
#include <filesystem>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/StatoComune.h"
#include "ladder/Ladder.h"
#include "ladder/ReteDiProva.h"
#include "ladder/StatoLadder.h"
#include "ladder/TabellaIstruzioni.h"
#include "ladder/ui/frmPrincipale.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "sim/SimTerminale.h"
#include "support/TempFolder.h"

using namespace parvela;
using namespace parvela::ladder;
using parvela::ladder::test::Cella;

namespace {

Cella Dati(Cella c, const std::string& d1, const std::string& d2 = "", const std::string& d3 = "") {
    c.d1 = d1;
    c.d2 = d2;
    c.d3 = d3;
    return c;
}

// Start and stop of a motor with a run timer and a stroke counter.
CProgetto Programma() {
    CProgetto p;
    p.Nome = "Motore";
    CNetwork a = parvela::ladder::test::Rete(
        12, 4,
        {Dati({0, 0, 2, "INP_01", "LR"}, "START"), Dati({1, 0, 3, "INP_02", "LRB"}, "STOP"), {2, 0, 6, "", "LR"},
         {3, 0, 6, "", "LR"}, {4, 0, 6, "", "LR"}, {5, 0, 6, "", "LR"}, Dati({6, 0, 4, "OUT_01", "L"}, "MOTOR"),
         Dati({0, 1, 2, "OUT_01", "LR"}, "MOTOR"), {1, 1, 0, "", "TL"},
         Dati({0, 2, 2, "OUT_01", "LR"}, "MOTOR"), Dati({1, 2, 8, "TIM_01", "L"}, "RUN", "500"),
         Dati({0, 3, 2, "INP_03", "LR"}, "STROKE"), Dati({1, 3, 9, "CNT_01", "L"}, "STROKES", "100", "INP_04")},
        "Net_0000");
    a.Titolo = "Motor";
    a.Commento = "Start, stop, run time and strokes";
    a.Posizione = 0;
    p.Add(a);
    CNetwork fine;
    fine.Nome = "Net_0001";
    fine.Dimensione_X = 12;
    fine.Posizione = 1;
    ProgrammaMinimo(fine);
    p.Add(fine);
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::filesystem::path uscita = argc > 1 ? argv[1] : ".";
    parvela::test::TempFolder cartella;
    platform::SetProgramFolder(cartella.path());
    platform::SetSettingsFile(cartella / "settings.ini");
    platform::RecordingMessageSink messaggi;

    // The running terminal: START pressed, STOP released, the motor on, 42 of 500 run ticks, 7 strokes.
    sim::SimTerminale sim;
    sim.abilitaMemoria();
    const AreeMemoria aree = CalcolaAreeMemoria(false);
    sim.impostaParola(static_cast<uint16_t>(aree.Ingressi), 0x0002);
    sim.impostaParola(static_cast<uint16_t>(aree.Uscite), 0x0002);
    sim.impostaParola(static_cast<uint16_t>(aree.Timer + 1), 42);
    sim.impostaParola(static_cast<uint16_t>(aree.Contatori + 1), 7);
    platform::SaveSetting("Porte", "COM1", sim.percorso());
    Comune().Impostazioni.COM = 1;
    Comune().Impostazioni.BAUDRATE_ONLINE = 4;

    Ladder().Istruzioni = CreaTabellaIstruzioni(false, false, 16);
    Ladder().ProgettoCorrente = Programma();
    ui::frmPrincipale f;
    f.resize(1180, 480);
    f.show();
    QApplication::processEvents();
    f.Ladder_Online();
    // A few passes, so that every cell shows what the terminal holds.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1500 && (!f.Online() || sim.richiesteMemoria() < 20)) QApplication::processEvents();
    QApplication::processEvents();
    bool ok = f.Online() && f.grab().save(QString::fromStdString((uscita / "ladder-editor-online.png").string()));
    for (const platform::Messaggio& m : messaggi.messaggi) std::printf("message: %s\n", m.testo.c_str());
    f.Stop_Online(true);
    platform::SetSettingsFile({});
    platform::SetProgramFolder({});
    std::printf("%s\n", ok ? "saved" : "failed");
    return ok ? 0 : 1;
}
