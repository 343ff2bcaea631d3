#pragma once
// Answers modal windows of offscreen tests.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace parvela::test {

// Answers the next modal window with `azione` as soon as it is open.
inline void AllaProssimaModale(std::function<void(QWidget*)> azione) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, azione] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            azione(w);
        }
    });
    timer->start();
}

}  // namespace parvela::test
