#pragma once
// Waiting for the event loop in a test body. Qt's QTRY_* macros report a failure to Qt's own test
// log and return, which a GoogleTest body takes for a pass: these fail the test instead.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QtTest/QTest>
#include <functional>

namespace parvela::test {

// Runs the event loop until `condizione` holds; false when `ms` pass first.
inline bool Attendi(const std::function<bool()>& condizione, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!condizione()) {
        if (t.elapsed() > ms) return false;
        QTest::qWait(5);
    }
    return true;
}

}  // namespace parvela::test

#define ATTENDI_VERO(c) ASSERT_TRUE(::parvela::test::Attendi([&] { return static_cast<bool>(c); })) << #c
#define ATTENDI_UGUALE(a, b)                                       \
    do {                                                           \
        ::parvela::test::Attendi([&] { return (a) == (b); });      \
        ASSERT_EQ(a, b);                                           \
    } while (0)
