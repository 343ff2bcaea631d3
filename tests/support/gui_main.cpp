// Entry point of test executables that need a QApplication (windows tested offscreen).
#include <QApplication>
#include <gtest/gtest.h>

#include "support/Modali.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    parvela::test::InstallaGuardiaModali();
    return RUN_ALL_TESTS();
}
