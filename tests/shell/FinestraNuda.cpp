// Not a test: a bare Qt main window with a menu bar that shows itself and exits, as the start-up
// benchmark's yardstick (tests/shell/bench-avvio.sh): a main window's menu bar pays for the first font
// and the style's extension icon as ours does. Exits the way Parvela does under PARVELA_EXIT_AFTER_START=1.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow finestra;
    finestra.setWindowTitle("Parvela");
    finestra.menuBar()->addMenu("&File")->addAction("E&xit");
    finestra.resize(1024, 720);
    finestra.show();
    QTimer::singleShot(0, &finestra, [&finestra] {
        std::printf("%s\n", finestra.windowTitle().toUtf8().constData());
        std::fflush(stdout);
        finestra.close();
    });
    return app.exec();
}
