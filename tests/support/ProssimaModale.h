#pragma once
// For the tools that picture or time windows outside the test runner: they answer their modal
// windows themselves, without the runner's guard (tests use Modali.h).
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace parvela::test {

// Runs `azione` on the next modal window other than the one in front now, looking every
// `ogniMs` milliseconds.
inline void QuandoModale(std::function<void(QWidget*)> azione, int ogniMs = 20) {
    QWidget* davanti = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    timer->setInterval(ogniMs);
    QObject::connect(timer, &QTimer::timeout, [timer, azione, davanti] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == davanti) return;
        timer->stop();
        timer->deleteLater();
        azione(w);
    });
    timer->start();
}

}  // namespace parvela::test
