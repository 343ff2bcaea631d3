#pragma once
// Answers modal windows of offscreen tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <source_location>
#include <string>

namespace parvela::test {

// Answers the next modal window with `azione` as soon as it is open. A window that has not opened
// within `entroMs`, or by the end of the test that asked, fails the test naming the call that waited
// for it, and the answer is withdrawn so that it never answers another test's window.
// The modal window that was in front when the answer was set is never the one answered: on a loaded
// machine the previous dialog can still be closing when the next answer is set, and answering it
// twice left the next dialog waiting.
inline void AllaProssimaModale(std::function<void(QWidget*)> azione, int entroMs = 10000,
                               std::source_location dove = std::source_location::current()) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string chi = test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("?");
    QElapsedTimer orologio;
    orologio.start();
    const QPointer<QWidget> davanti = QApplication::activeModalWidget();
    QObject::connect(timer, &QTimer::timeout, [timer, azione, entroMs, dove, test, chi, orologio, davanti] {
        if (QWidget* w = QApplication::activeModalWidget(); w && w != davanti.data()) {
            timer->stop();
            timer->deleteLater();
            azione(w);
            return;
        }
        const bool finito = ::testing::UnitTest::GetInstance()->current_test_info() != test;
        if (!finito && !orologio.hasExpired(entroMs)) return;
        timer->stop();
        timer->deleteLater();
        const std::string quando = finito ? "before the end of " + chi : "within " + std::to_string(entroMs) + " ms";
        ADD_FAILURE_AT(dove.file_name(), static_cast<int>(dove.line()))
            << "no modal window opened " << quando << " for the answer set here";
    });
    timer->start();
}

// The project options dialog that follows the new-project dialog's OK, confirmed as preset. Set it
// just before that OK is pressed.
inline void ConfermaOpzioniNuovoProgetto(std::source_location dove = std::source_location::current()) {
    AllaProssimaModale(
        [](QWidget* o) {
            ASSERT_EQ(o->objectName().toStdString(), "frmOpzioniPrg");
            o->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
        },
        10000, dove);
}

}  // namespace parvela::test
