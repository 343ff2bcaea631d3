# Two hosts of the test files' precompiled headers, built like the test executables that reuse them
# (the same definitions and optimisation). QtTest stays out of them: Qt defines each test folder's
# own path for it, and GCC refuses a header built with another.
# Object libraries, not executables: a file that reuses a host's header waits for the host target,
# and an executable host would make every test with windows wait for the whole window library to be
# compiled and linked; an object library only waits for the header itself.
# Included before the libraries are declared: ninja starts the steps that are ready in the order the
# build file declares them, and declared after the libraries, the headers would start only once
# every library file had started, leaving cores idle while they compile.
find_package(GTest REQUIRED)
add_library(parvela_test_pch OBJECT ${CMAKE_SOURCE_DIR}/tests/support/Precompilati.cpp)
parvela_test_flags(parvela_test_pch)
target_link_libraries(parvela_test_pch PRIVATE parvela_test_support GTest::gtest)
target_precompile_headers(parvela_test_pch PRIVATE <gtest/gtest.h> ${PARVELA_PCH_STD} <chrono> <fstream>
  ${PARVELA_PCH_MODEL} ${CMAKE_SOURCE_DIR}/tests/support/TempFolder.h)
add_library(parvela_test_pch_gui OBJECT ${CMAKE_SOURCE_DIR}/tests/support/Precompilati.cpp)
parvela_test_flags(parvela_test_pch_gui)
target_link_libraries(parvela_test_pch_gui PRIVATE parvela_ui parvela_test_support GTest::gtest Qt6::Widgets)
target_precompile_headers(parvela_test_pch_gui PRIVATE <gtest/gtest.h> ${PARVELA_PCH_STD} <chrono> <fstream>
  ${PARVELA_PCH_MODEL} ${CMAKE_SOURCE_DIR}/tests/support/TempFolder.h ${PARVELA_PCH_WIDGETS}
  ${CMAKE_SOURCE_DIR}/src/project/ui/DocumentoQt.h ${CMAKE_SOURCE_DIR}/tests/support/Modali.h)
