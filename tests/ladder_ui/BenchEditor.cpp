// Not a test: the ladder editor over 2,000 networks, in a Release build:
//   build-rel/tests/ladder_ui_bench
// Times the opening of the window, the walk from the first to the last network, one edit at the
// keys with its two network snapshots, and one whole-program snapshot.
#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "ladder/StatoLadder.h"
#include "ladder/ui/DialoghiLadder.h"
#include "ladder/ui/GrigliaLadder.h"
#include "ladder/ui/frmPrincipale.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "support/TempFolder.h"

using namespace parvela;
using namespace parvela::ladder;
using Orologio = std::chrono::steady_clock;

namespace {

double Ms(Orologio::time_point da) { return std::chrono::duration<double, std::milli>(Orologio::now() - da).count(); }

struct Dialoghi : ui::DialoghiLadder {
    bool ContattoBobina(QWidget*, CNetwork&, CComponente& c) override {
        c.Indirizzo = "INP_01";
        return true;
    }
};

CProgetto Programma(int reti) {
    CProgetto p;
    p.Nome = "Bench";
    for (int i = 0; i < reti; ++i) {
        CNetwork n;
        char nome[16];
        std::snprintf(nome, sizeof nome, "Net_%04d", i);
        n.Nome = nome;
        n.Posizione = i;
        n.Dimensione_X = 12;
        n.Dimensione_Y = 6;
        n.CreaGrigliaVuota();
        for (int y = 0; y < 6; ++y) {
            CComponente* c = n.Componente(0, y);
            c->Strumento = StrContattoAperto;
            c->BitMap = 2;
            c->Indirizzo = "INP_0" + std::to_string(y + 1);
            ImpostaContatti(2, *c);
        }
        n.Titolo = "network " + std::to_string(i);
        p.Add(std::move(n));
    }
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::RecordingMessageSink messaggi;
    parvela::test::TempFolder cartella;
    platform::SetProgramFolder(cartella.path());
    platform::SetSettingsFile(cartella / "settings.ini");
    Dialoghi d;
    ui::ImpostaDialoghi(&d);
    progetto::ModelloProgetto modello;
    progetto::DocumentoProgetto documento(modello);
    // The toolkit's one-time start (fonts, styles) is paid by a window over one network first.
    Ladder().ProgettoCorrente = Programma(1);
    auto t = Orologio::now();
    {
        ui::frmPrincipale prova(documento);
        prova.resize(1180, 700);
        prova.show();
        QApplication::processEvents();
    }
    const double primaApertura = Ms(t);
    Ladder().ProgettoCorrente = Programma(2000);

    t = Orologio::now();
    auto* f = new ui::frmPrincipale(documento);
    f->resize(1180, 700);
    f->show();
    QApplication::processEvents();
    const double apertura = Ms(t);

    double passoMax = 0;
    t = Orologio::now();
    for (int i = 0; i < 1999; ++i) {
        const auto p = Orologio::now();
        f->ComandoUtenteLadder(ComandiLadder::CmdNextNet);
        f->Griglia()->repaint();
        passoMax = std::max(passoMax, Ms(p));
    }
    const double scorrimento = Ms(t);
    const bool ultimo = f->Editor().Network().Posizione == 1999;

    // Edits at the keys: a contact at the cursor, with its before and after snapshots (the slowest
    // of ten, the first one making the undo folder).
    double modifica = 0;
    for (int i = 0; i < 10; ++i) {
        f->Editor().PortaCursore(3 + i % 8, 2);
        t = Orologio::now();
        QKeyEvent tasto(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(f->Griglia(), &tasto);
        f->Griglia()->repaint();
        modifica = std::max(modifica, Ms(t));
    }
    // Snapshots: the median of repeated writes (a busy machine makes single writes noisy).
    auto mediana = [](int volte, auto f) {
        std::vector<double> v;
        for (int i = 0; i < volte; ++i) {
            const auto t0 = Orologio::now();
            f();
            v.push_back(Ms(t0));
        }
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double snapshotRete =
        mediana(9, [&] { f->Editor().undo.Salva(f->Editor().Programma(), &f->Editor().Network(), true); });
    t = Orologio::now();
    f->ComandoUtenteLadder(ComandiLadder::CmdAnnulla);
    f->Griglia()->repaint();
    const double annulla = Ms(t);
    std::string testo;
    const double testoProgramma =
        mediana(5, [&] { testo = AnelloUndo::TestoProgramma(f->Editor().Programma(), "20260101 000000"); });
    const double snapshotProgramma = mediana(5, [&] { f->Editor().undo.Salva(f->Editor().Programma(), nullptr, true); });
    t = Orologio::now();
    f->ComandoUtenteLadder(ComandiLadder::CmdCopiaNetwork);
    f->ComandoUtenteLadder(ComandiLadder::CmdIncollaNetwork);
    const double incollaRete = Ms(t);

    std::printf("networks 2000, last reached: %s\n", ultimo ? "yes" : "NO");
    std::printf("first window (1 network):        %8.1f ms\n", primaApertura);
    std::printf("open window (2000 networks):     %8.1f ms\n", apertura);
    std::printf("first to last network (1999):    %8.1f ms, slowest step %.2f ms\n", scorrimento, passoMax);
    std::printf("edit at the keys + 2 snapshots:  %8.2f ms (slowest of 10)\n", modifica);
    std::printf("one network snapshot (median):   %8.2f ms\n", snapshotRete);
    std::printf("undo of the edit:                %8.2f ms\n", annulla);
    std::printf("whole-program snapshot (median): %8.2f ms (its text %.2f ms, %zu bytes)\n", snapshotProgramma,
                testoProgramma, testo.size());
    std::printf("paste network + 2 program snaps: %8.2f ms\n", incollaRete);
    delete f;
    ui::ImpostaDialoghi(nullptr);
    platform::SetSettingsFile({});
    platform::SetProgramFolder({});
    return ultimo ? 0 : 1;
}
