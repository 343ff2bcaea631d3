# Two hosts of the test files' precompiled headers, built like the test executables that reuse them
# (the same definitions and optimisation).
# Object libraries, not executables: a file that reuses a host's header waits for the host target,
# and an executable host would make every test with windows wait for the whole window library to be
# compiled and linked; an object library only waits for the header itself.
# Included before the libraries are declared: ninja starts the steps that are ready in the order the
# build file declares them, and declared after the libraries, the headers would start only once
# every library file had started, leaving cores idle while they compile.
find_package(GTest REQUIRED)
# QtTest's header goes into the windows' precompiled one: two units with windows in three read it
# anew. Qt gives each test folder its own QT_TESTCASE_BUILDDIR and QT_TESTCASE_SOURCEDIR,
# which GCC would not take with a header built without them; they serve only QFINDTESTDATA and
# QTEST_MAIN, which no test uses (test data come by PARVELA_TEST_DATA, main from gui_main.cpp).
find_package(Qt6 REQUIRED COMPONENTS Test)
get_target_property(_qt_test_defs Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER _qt_test_defs EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${_qt_test_defs}")
add_library(parvela_test_pch OBJECT ${CMAKE_SOURCE_DIR}/tests/support/Precompilati.cpp)
parvela_test_flags(parvela_test_pch)
target_link_libraries(parvela_test_pch PRIVATE parvela_test_support GTest::gtest)
target_precompile_headers(parvela_test_pch PRIVATE <gtest/gtest.h> ${PARVELA_PCH_STD} <chrono> <fstream>
  ${PARVELA_PCH_MODEL} ${CMAKE_SOURCE_DIR}/tests/support/TempFolder.h)
add_library(parvela_test_pch_gui OBJECT ${CMAKE_SOURCE_DIR}/tests/support/Precompilati.cpp)
parvela_test_flags(parvela_test_pch_gui)
target_link_libraries(parvela_test_pch_gui PRIVATE parvela_ui parvela_test_support GTest::gtest Qt6::Widgets Qt6::Test)
target_precompile_headers(parvela_test_pch_gui PRIVATE <gtest/gtest.h> ${PARVELA_PCH_STD} <chrono> <fstream>
  ${PARVELA_PCH_MODEL} ${CMAKE_SOURCE_DIR}/tests/support/TempFolder.h ${PARVELA_PCH_WIDGETS} <QTest>
  ${CMAKE_SOURCE_DIR}/src/project/ui/DocumentoQt.h ${CMAKE_SOURCE_DIR}/tests/support/Modali.h)
