#pragma once
// A mouse drag for widget tests. QTest's mouseMove carries no buttons, so the move is sent as an
// event of its own with the button held.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace parvela::test {

inline void Trascina(QWidget* w, QPoint da, QPoint a, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(w, b, Qt::NoModifier, da);
    QMouseEvent m(QEvent::MouseMove, QPointF(a), w->mapToGlobal(QPointF(a)), Qt::NoButton, b, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &m);
    QTest::mouseRelease(w, b, Qt::NoModifier, a);
}

}  // namespace parvela::test
