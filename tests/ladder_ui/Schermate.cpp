// Not a test: pictures of the ladder editor over a small real program, written into the folder given.
#include <QApplication>

#include "common/OffsetLingua.h"
#include <QElapsedTimer>
#include <QPixmap>
#include <QPushButton>
#include <cstdio>
#include <filesystem>

#include "device/LadderOnline.h"
#include "ladder/ReteDiProva.h"
#include "ladder/Reti.h"
#include "ladder/StatoLadder.h"
#include "ladder/ui/GrigliaLadder.h"
#include "ladder/ui/frmPrincipale.h"
#include "common/StatoComune.h"
#include "sim/SimTerminale.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "support/TempFolder.h"

using namespace parvela;
using namespace parvela::ladder;
using parvela::ladder::test::Cella;

namespace {

// Takes the cell by value and returns the changed copy, so calls can sit inside the initialiser
// list of the network. All four fields are overwritten, even those left at their defaults: d2
// becomes empty, and the mask and state become false and 0. The third operand is not handled here.
Cella Con(Cella c, const std::string& d1, const std::string& d2 = "", bool mascherato = false, int stato = 0) {
    c.d1 = d1;
    c.d2 = d2;
    c.mascherato = mascherato;
    c.stato = stato;
    return c;
}

CProgetto Programma() {
    CProgetto p;
    p.Nome = "Pompa";
    // Each cell begins with its column and row, here within 12 columns and 5 rows: {1, 4, ...} is
    // the counter in the second column of the last row.
    CNetwork a = parvela::ladder::test::Rete(12, 5,
        {Con({0, 0, 2, "INP_01", "LR"}, "START"), Con({1, 0, 3, "INP_02", "LRB"}, "STOP"),
         {2, 0, 6, "", "LR"}, {3, 0, 6, "", "LR"}, {4, 0, 6, "", "LR"}, Con({5, 0, 2, "INP_05", "LR"}, "", "", false, 1),
         Con({6, 0, 4, "OUT_01", "L"}, "PUMP"),
         Con({0, 1, 2, "OUT_01", "LR"}, "PUMP"), {1, 1, 0, "", "TL"},
         Con({0, 2, 2, "INP_03", "LR"}, "LEVEL", "", true), Con({1, 2, 7, "MOV", "L"}, "DATA_01", "DATA_02"),
         Con({0, 3, 2, "INP_04", "LR"}, "ALARM"), Con({1, 3, 8, "TIM_01", "L"}, "TIM_01", "100"),
         Con({0, 4, 3, "FLAG_01", "LR"}, ""), Con({1, 4, 9, "CNT_01", "L"}, "CNT_01", "10")},
        "Net_0000");
    // Con() carries only two operands, so the counter's third one is set on the component already
    // placed at column 1, row 4.
    a.Componente(1, 4)->Dato3 = "INP_06";
    a.Titolo = "Pump start and stop";
    a.Commento = "Latch of the pump with level and alarm timers";
    // One text for each of the five rows, in row order: "latch" goes with row 0 and "strokes" with
    // the counter on row 4.
    a.CommLinea = ComponiCommLinea({"latch", "self-hold", "level to data", "alarm delay", "strokes"});
    a.Posizione = 0;
    p.Add(a);
    CNetwork fine;
    fine.Nome = "Net_0001";
    fine.Dimensione_X = 12;
    fine.Posizione = 1;
    fine.Titolo = "Closing";
    fine.Commentato = true;  // its header says it is masked
    ProgrammaMinimo(fine);
    p.Add(fine);
    return p;
}

// The first network on line, read from the simulated terminal over a pseudo-terminal: START pressed,
// STOP released, input 5 on, the pump on, 42 timer ticks, 7 strokes, 1234 in DATA 1.
bool FotoOnline(ui::frmPrincipale& f, const std::filesystem::path& file) {
    sim::SimTerminale sim;
    sim.abilitaMemoria();
    const catalogo::AreeMemoria aree = catalogo::CalcolaAreeMemoria(false);
    // Bit n stands for input n: 0x0022 has bits 1 and 5 set, so INP_01 and INP_05 are on, while
    // INP_02, bit 2, stays off. The output word below follows the same rule, 0x0002 being OUT_01.
    sim.impostaParola(static_cast<uint16_t>(aree.Ingressi), 0x0022);
    sim.impostaParola(static_cast<uint16_t>(aree.Uscite), 0x0002);
    // Timers and counters take one word each, found by adding their number to the base of the
    // area: TIM_01 is at Timer + 1. Its 42 stays below the preset of 100 given in Programma().
    sim.impostaParola(static_cast<uint16_t>(aree.Timer + 1), 42);
    sim.impostaParola(static_cast<uint16_t>(aree.Contatori + 1), 7);
    sim.impostaParola(1, 1234);
    // The port name is mapped to the path of the pseudo-terminal, and port 1 is then selected.
    // This has to be in place before Ladder_Online() opens the link.
    platform::SaveSetting("Porte", "COM1", sim.percorso());
    comune::Comune().Impostazioni.COM = 1;
    comune::Comune().Impostazioni.BAUDRATE_ONLINE = 4;
    // The caller leaves the closing network on display, so the first one is opened again before
    // going on line.
    f.ApriNetworkPosizione(0);
    f.Ladder_Online();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 2000 && f.Online() && sim.richiesteMemoria() < 30) QApplication::processEvents();
    // The wait ends at 30 memory requests, after 2 seconds or when the link drops; this last pass
    // handles events still queued before the window is grabbed.
    QApplication::processEvents();
    const bool ok = f.Online() && f.grab().save(QString::fromStdString(file.string()));
    // The link is closed while the simulator, a local of this function, still exists.
    f.Stop_Online(true);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::filesystem::path uscita = argc > 1 ? argv[1] : ".";
    parvela::test::TempFolder cartella;
    platform::SetProgramFolder(cartella.path());
    // Settings go to the temporary folder, so the port mapping saved by FotoOnline() does not
    // reach the user's own settings.
    platform::SetSettingsFile(cartella / "settings.ini");
    // The shipped menu pictures, from the program folder laid out beside the tests.
    std::error_code ec;
    // With the error code passed, a failed copy does not throw and the run goes on to the
    // pictures.
    std::filesystem::copy(QCoreApplication::applicationDirPath().toStdString() + "/../bin/Pictures",
                          cartella / "Pictures", std::filesystem::copy_options::recursive, ec);
    progetto::ModelloProgetto modello;
    progetto::DocumentoProgetto documento(modello);
    LadderDi(documento).ProgettoCorrente = Programma();
    // A graphic terminal: the status bar names it and gives its character grid.
    catalogo::ConfigurazioneTerminale& c = catalogo::Terminale().ConfigurazioneTerminale;
    c.LineaModello = "Model=QO_721";
    c.Display = "GRAPHIC";
    c.X_max = 319;
    c.Y_max = 239;
    c.N_cols = 40;
    c.N_rows = 30;
    ui::frmPrincipale f(documento);
    f.ImpostaServiziOnline(device::debug::ServiziOnlineLadder(documento));
    f.resize(1180, 560);
    f.show();
    QApplication::processEvents();
    f.Editor().PortaCursore(1, 2);
    f.Ridisegna();
    QApplication::processEvents();
    bool ok = f.grab().save(QString::fromStdString((uscita / "ladder-editor.png").string()));
    // A selection marked with the right button, and the program's closing network.
    f.Editor().ClicDestro(0, 0);
    f.Editor().ClicDestro(1, 1);
    f.Ridisegna();
    QApplication::processEvents();
    // The save stands to the left of && so that it runs even after an earlier failure; one failed
    // picture makes the final result false without stopping the others.
    ok = f.grab().save(QString::fromStdString((uscita / "ladder-editor-selection.png").string())) && ok;
    f.ApriNetworkPosizione(1);
    QApplication::processEvents();
    ok = f.grab().save(QString::fromStdString((uscita / "ladder-editor-end.png").string())) && ok;
    ok = FotoOnline(f, uscita / "ladder-editor-online.png") && ok;
    // The same window in the other interface languages, the comment panel expanded.
    if (auto* b = f.findChild<QPushButton*>("cmdShowHide")) b->click();
    for (const auto& [offset, nome] : {std::pair{10000, "ladder-editor-english.png"}, std::pair{20000, "ladder-editor-polish.png"}}) {
        comune::ImpostaOffsetLingua(offset);
        // The offset is set first, since the window's texts are redone from it here.
        f.ChangeLangLadder();
        f.ApriNetworkPosizione(0);
        QApplication::processEvents();
        ok = f.grab().save(QString::fromStdString((uscita / nome).string())) && ok;
    }
    comune::ImpostaOffsetLingua(0);
    platform::SetSettingsFile({});
    platform::SetProgramFolder({});
    std::printf("%s\n", ok ? "saved" : "failed");
    return ok ? 0 : 1;
}
