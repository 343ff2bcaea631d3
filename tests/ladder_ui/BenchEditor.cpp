// Not a test: the ladder editor over 2,000 networks, in a Release build:
//   build-rel/tests/ladder_ui_bench
// Times the opening of the window, the walk from the first to the last network, edits at the keys
// with their two network snapshots, their undo, whole-program snapshots, and the pastes: a network
// (Ctrl+I) with its two whole-program snapshots and cells with their two network snapshots. Its undo
// folder is under TMPDIR: bench/run.sh runs it again while another program writes to that file system.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <vector>

#include "ladder/Reti.h"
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

// Processor time of the calling thread.
double MsFilo() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Dialoghi : ui::DialoghiLadder {
    bool ContattoBobina(QWidget*, progetto::DocumentoProgetto&, CNetwork&, CComponente& c) override {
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
    LadderDi(documento).ProgettoCorrente = Programma(1);
    auto t = Orologio::now();
    {
        ui::frmPrincipale prova(documento);
        prova.resize(1180, 700);
        prova.show();
        QApplication::processEvents();
    }
    const double primaApertura = Ms(t);
    LadderDi(documento).ProgettoCorrente = Programma(2000);

    t = Orologio::now();
    auto* f = new ui::frmPrincipale(documento);
    f->resize(1180, 700);
    f->show();
    QApplication::processEvents();
    const double apertura = Ms(t);
    // Once the window is open (its opening reads the symbols anew): a symbol table with a comment on
    // every address, and MOVT tables, which the check of every edit compares.
    for (int i = 0; i < 8000; ++i) {
        const std::string n = std::to_string(i);
        LadderDi(documento).TabellaSimboli.push_back({"M" + n, "SYM_" + n, "the comment of memory word " + n});
    }
    for (int i = 0; i < 50; ++i)
        LadderDi(documento).TabelleMOVT.push_back({"TAB_" + std::to_string(i), std::vector<std::string>(100, "12345")});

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

    // Median and slowest of repeated runs (a busy machine makes single runs noisy).
    // The user thread's own processor time beside it: what the other programs on the machine do not add.
    struct Tempi {
        double mediana, massimo, processore;
    };
    auto misura = [](int volte, auto f) {
        std::vector<double> v, p;
        for (int i = 0; i < volte; ++i) {
            const double c0 = MsFilo();
            const auto t0 = Orologio::now();
            f(i);
            v.push_back(Ms(t0));
            p.push_back(MsFilo() - c0);
        }
        std::sort(v.begin(), v.end());
        std::sort(p.begin(), p.end());
        return Tempi{v[v.size() / 2], v.back(), p[p.size() / 2]};
    };
    // Edits at the keys: a contact at the cursor, with its before and after snapshots, the first one
    // making the undo folder; the ring wraps after five.
    const Tempi modifica = misura(41, [&](int i) {
        f->Editor().PortaCursore(3 + i % 8, 2);
        QKeyEvent tasto(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(f->Griglia(), &tasto);
        f->Griglia()->repaint();
    });
    // What the disk still owes once the user stops.
    t = Orologio::now();
    f->Editor().undo.Attendi();
    const double coda = Ms(t);
    // Paste of a network by its key, Ctrl+I, each with a before and an after snapshot of the whole
    // program: the first of the session, then many more, the copy taken from another network.
    QAction* incollaRete = nullptr;
    for (QAction* a : f->findChildren<QAction*>())
        if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_I)) incollaRete = a;
    if (!incollaRete) return 1;
    f->ComandoUtenteLadder(ComandiLadder::CmdFirstNet);
    f->ComandoUtenteLadder(ComandiLadder::CmdCopiaNetwork);
    f->ComandoUtenteLadder(ComandiLadder::CmdLastNet);
    t = Orologio::now();
    incollaRete->trigger();
    const double primoIncollaRete = Ms(t);
    const Tempi incollaReti = misura(41, [&](int) { incollaRete->trigger(); });
    f->Editor().undo.Attendi();
    // The same paste with a title the shown network does not have: its entry in the list changes.
    const Tempi incollaTitolo = misura(41, [&](int i) {
        f->Editor().appunti.network->Titolo = "copy " + std::to_string(i);
        incollaRete->trigger();
    });
    f->Editor().undo.Attendi();
    // A network opened by its place, as the list, Go to and Find open it.
    const Tempi apriRete = misura(41, [&](int i) { f->ApriNetworkPosizione(100 + 37 * i); });
    f->ComandoUtenteLadder(ComandiLadder::CmdLastNet);
    // Paste of a cell at the cursor, with its two snapshots of the shown network.
    f->Editor().PortaCursore(0, 1);
    f->ComandoUtenteLadder(ComandiLadder::CmdCopia);
    const Tempi incollaCelle = misura(41, [&](int i) {
        f->Editor().PortaCursore(2 + i % 8, 4);
        f->ComandoUtenteLadder(ComandiLadder::CmdIncolla);
    });
    f->Editor().undo.Attendi();
    // A row inserted at the keys (F5) and one deleted in the middle of a network of 10,000 rows of
    // 12 cells, a comment on every row, each with its two network snapshots.
    {
        CNetwork& n = f->Editor().Network();
        n.Dimensione_Y = 10000;
        n.AdattaGriglia();
        n.CommLinea = ComponiCommLinea(std::vector<std::string>(10000, "row"));
    }
    const Tempi inserisciRiga = misura(5, [&](int) {
        f->Editor().PortaCursore(0, 5000);
        QKeyEvent tasto(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QApplication::sendEvent(f->Griglia(), &tasto);
    });
    const Tempi eliminaRiga = misura(5, [&](int) {
        f->Editor().PortaCursore(0, 5000);
        messaggi.risposte.push_back(platform::Risposta::Yes);
        f->ComandoUtenteLadder(ComandiLadder::CmdDelRiga);
    });
    const bool righe = f->Editor().Network().Dimensione_Y == 10000;
    f->Editor().undo.Attendi();
    const Tempi annulla = misura(4, [&](int) {
        f->ComandoUtenteLadder(ComandiLadder::CmdAnnulla);
        f->Griglia()->repaint();
    });
    const Tempi snapshotRete =
        misura(9, [&](int) { f->Editor().undo.Salva(f->Editor().Programma(), &f->Editor().Network(), true); });
    std::string testo;
    const Tempi testoProgramma =
        misura(5, [&](int) { testo = AnelloUndo::TestoProgramma(f->Editor().Programma(), "20260101 000000"); });
    const Tempi snapshotProgramma =
        misura(5, [&](int) { f->Editor().undo.Salva(f->Editor().Programma(), nullptr, true); });
    t = Orologio::now();
    f->Editor().undo.Attendi();
    const double codaProgramma = Ms(t);

    std::printf("networks 2000, last reached: %s; symbols %zu, MOVT tables %zu\n", ultimo ? "yes" : "NO",
                LadderDi(documento).TabellaSimboli.size(), LadderDi(documento).TabelleMOVT.size());
    std::printf("first window (1 network):        %8.1f ms\n", primaApertura);
    std::printf("open window (2000 networks):     %8.1f ms\n", apertura);
    std::printf("first to last network (1999):    %8.1f ms, slowest step %.2f ms\n", scorrimento, passoMax);
    std::printf("undo folder:                     %s\n", (cartella / "Roll-Back").c_str());
    std::printf("edit at the keys + 2 snapshots:  %8.2f ms median, slowest %.2f ms (41 edits)\n", modifica.mediana,
                modifica.massimo);
    std::printf("their files written after them:  %8.2f ms later\n", coda);
    std::printf("undo of an edit:                 %8.2f ms median, slowest %.2f ms (4 undos)\n", annulla.mediana,
                annulla.massimo);
    std::printf("one network snapshot:            %8.2f ms median, slowest %.2f ms\n", snapshotRete.mediana,
                snapshotRete.massimo);
    std::printf("whole-program snapshot:          %8.2f ms median, slowest %.2f ms, processor %.2f ms (its text %.2f ms, "
                "%zu bytes)\n",
                snapshotProgramma.mediana, snapshotProgramma.massimo, snapshotProgramma.processore,
                testoProgramma.mediana, testo.size());
    std::printf("their files written after them:  %8.2f ms later\n", codaProgramma);
    std::printf("paste network (Ctrl+I) + 2 program snapshots: %.2f ms median, slowest %.2f ms (41 pastes; "
                "the user thread's processor %.2f ms median); the session's first %.2f ms\n",
                incollaReti.mediana, incollaReti.massimo, incollaReti.processore, primoIncollaRete);
    std::printf("paste network with another title: %.2f ms median, slowest %.2f ms (41 pastes)\n", incollaTitolo.mediana,
                incollaTitolo.massimo);
    std::printf("open a network by its place:     %8.3f ms median, slowest %.2f ms (41 networks)\n", apriRete.mediana,
                apriRete.massimo);
    std::printf("paste cells + 2 network snapshots: %.2f ms median, slowest %.2f ms (41 pastes)\n", incollaCelle.mediana,
                incollaCelle.massimo);
    std::printf("row of 10,000 inserted (F5) + 2 snapshots: %.2f ms median, slowest %.2f ms; deleted %.2f ms median, "
                "slowest %.2f ms (5 each)%s\n",
                inserisciRiga.mediana, inserisciRiga.massimo, eliminaRiga.mediana, eliminaRiga.massimo,
                righe ? "" : ", ROWS WRONG");
    delete f;
    ui::ImpostaDialoghi(nullptr);
    platform::SetSettingsFile({});
    platform::SetProgramFolder({});
    return ultimo && righe ? 0 : 1;
}
