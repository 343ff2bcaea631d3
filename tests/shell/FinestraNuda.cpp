// Not a test: a bare Qt main window that shows itself and exits, as the start-up benchmark's yardstick
// (tests/shell/bench-avvio.sh). Exits the way Parvela does under PARVELA_EXIT_AFTER_START=1.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow finestra;
    finestra.setWindowTitle("Parvela");
    finestra.resize(1024, 720);
    finestra.show();
    QTimer::singleShot(0, &finestra, [&finestra] {
        std::printf("%s\n", finestra.windowTitle().toUtf8().constData());
        std::fflush(stdout);
        finestra.close();
    });
    return app.exec();
}
