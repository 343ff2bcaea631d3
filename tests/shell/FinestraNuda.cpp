// Not a test: a bare Qt main window with a menu bar that shows itself and exits, as the start-up
// benchmark's yardstick (tests/shell/bench-avvio.sh): a main window's menu bar pays for the first font
// and the style's extension icon as ours does. Like Parvela under PARVELA_EXIT_AFTER_START=1 it lets
// the window paint once before it closes: a close queued behind the show alone would end the
// program before the window's first frame, and time a window nobody saw.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow finestra;
    finestra.setWindowTitle("Parvela");
    finestra.menuBar()->addMenu("&File")->addAction("E&xit");
    // The share of the screen Parvela's main window takes: both paint as many pixels.
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    finestra.resize(schermo.width() * 4 / 5, schermo.height() * 4 / 5);
    finestra.show();
    QApplication::processEvents();
    QTimer::singleShot(0, &finestra, [&finestra] {
        std::printf("%s\n", finestra.windowTitle().toUtf8().constData());
        std::fflush(stdout);
        finestra.close();
    });
    return app.exec();
}
