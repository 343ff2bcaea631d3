// Not a test: times 10,000 key presses through the text grid's key handler on a 40 x 16 display with
// every cell filled, each followed by the repaint the window asks for (what reaches the screen), and
// then the same with a full repaint of the grid per key.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <cstdio>

#include "text/ui/FinestraTesto.h"

namespace {
// Counts the pixels painted, to show that a key repaints only what it changed.
struct ContaPittura : QObject {
    long long pixel = 0;
    int pitture = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++pitture;
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) pixel += static_cast<long long>(r.width()) * r.height();
        }
        return false;
    }
};

struct UiMuta : parvela::progetto::InterfacciaProgetto {
    bool Conferma(const std::string&, int) override { return true; }
    void Messaggio(const std::string&, int, int) override {}
    std::string ChiediTesto(int, int, int) override { return ""; }
};
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using namespace parvela;
    progetto::ModelloProgetto p;
    progetto::ProfiloTerminale t;
    t.N_cols = 40;
    t.N_rows = 16;
    for (auto& l : p.Lingue) {
        progetto::Redim(l.Pagine, 1);
        l.Pagine[1].Celle.assign(641, progetto::Cella{"#", {}});
    }
    UiMuta ui;
    progetto::DocumentoProgetto d{p};
    text::AmbienteTesto a{t, ui, 10000};
    text::StatoTesto s;
    text::ui::FinestraTesto f(d, a, s, false);
    f.show();
    auto* g = f.Griglia();
    const int tasti[] = {Qt::Key_A, Qt::Key_B, Qt::Key_Right, Qt::Key_Down, Qt::Key_C, Qt::Key_Left,
                         Qt::Key_Up, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home};
    auto premi = [&](int i) {
        const int k = tasti[i % 10];
        const QString testo = k >= Qt::Key_A && k <= Qt::Key_Z ? QString(QChar('a' + (k - Qt::Key_A))) : QString();
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, testo);
        QCoreApplication::sendEvent(g, &e);
    };
    ContaPittura conta;
    g->installEventFilter(&conta);
    QCoreApplication::processEvents();
    conta.pixel = 0;
    conta.pitture = 0;
    QElapsedTimer tempo;
    tempo.start();
    // The key handlers and the events they leave (paints, layout) timed apart, to say where time goes.
    qint64 tasto = 0, eventi = 0;
    QElapsedTimer parte;
    for (int i = 0; i < 10000; ++i) {
        parte.start();
        premi(i);
        tasto += parte.nsecsElapsed();
        parte.start();
        QCoreApplication::processEvents();
        eventi += parte.nsecsElapsed();
    }
    std::printf("10000 key presses, repainting what the window asks for: %lld ms (%d paints, %lld pixels each on "
                "average, of %d)\n",
                static_cast<long long>(tempo.elapsed()), conta.pitture,
                conta.pitture ? conta.pixel / conta.pitture : 0LL, g->width() * g->height());
    std::printf("  of which key handlers %lld ms, the events they left %lld ms\n", tasto / 1000000, eventi / 1000000);
    // Rendered into an image: a full repaint of the grid each time.
    QImage schermo(g->size(), QImage::Format_RGB32);
    tempo.restart();
    for (int i = 0; i < 10000; ++i) {
        premi(i);
        g->render(&schermo);
    }
    std::printf("10000 key presses with a full repaint: %lld ms\n", static_cast<long long>(tempo.elapsed()));
    return 0;
}
