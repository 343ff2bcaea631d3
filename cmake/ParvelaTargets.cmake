# Shared helpers for the project's targets.

# parvela_collect(<out> <dir> <mode>) lists the .cpp files under <dir>:
#   mode LOGIC   files outside any ui/ or draw/ folder (standard library only)
#   mode DRAW    files inside a draw/ folder (QtGui)
#   mode UI      files inside a ui/ folder (QtWidgets)
function(parvela_collect out dir mode)
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(_keep)
  foreach(_f ${_all})
    file(RELATIVE_PATH _rel ${dir} ${_f})
    set(_rel "/${_rel}")
    if(_rel MATCHES "/ui/")
      set(_kind UI)
    elseif(_rel MATCHES "/draw/")
      set(_kind DRAW)
    else()
      set(_kind LOGIC)
    endif()
    if(_kind STREQUAL mode)
      list(APPEND _keep ${_f})
    endif()
  endforeach()
  set(${out} ${_keep} PARENT_SCOPE)
endfunction()

# Headers nearly every file of an area includes: compiled once per library instead of once per file
# (with the sanitizers, reading Qt's and the model's headers was about half of a window's compile).
set(PARVELA_PCH_STD <algorithm> <array> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <functional>
    <map> <memory> <optional> <set> <sstream> <string> <string_view> <unordered_map> <utility> <vector>)
set(PARVELA_PCH_MODEL
    ${CMAKE_SOURCE_DIR}/src/common/Testo.h
    ${CMAKE_SOURCE_DIR}/src/common/OffsetLingua.h
    ${CMAKE_SOURCE_DIR}/src/platform/MessageSink.h
    ${CMAKE_SOURCE_DIR}/src/platform/ProgramFolder.h
    ${CMAKE_SOURCE_DIR}/src/catalogue/ConfigurazioneTerminale.h
    ${CMAKE_SOURCE_DIR}/src/project/Progetto.h)
set(PARVELA_PCH_WIDGETS <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QEvent> <QGridLayout>
    <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QPainter> <QPointer> <QPushButton> <QRadioButton>
    <QString> <QTimer> <QToolBar> <QVBoxLayout> <QWidget>)

# parvela_test(NAME <name> SOURCES <files...> [LIBS <libs...>] [GUI] [UNITY [BATCH <n>]] [PER_CASE] [MAX_CASES <n> [SPLIT <suites...>]])
# One test executable; each GoogleTest suite becomes a CTest test (`exe:Suite.*`), or each case with
# PER_CASE, for cases that cannot share a process; MAX_CASES splits a suite of more cases into
# processes of at most that many (8 for GUI tests unless told, none for the others), only the suites
# named after SPLIT where it is given. GUI tests get a
# QApplication on the offscreen platform from tests/support/gui_main.cpp. UNITY compiles the
# files BATCH at a time (14 unless told): for files that share no names outside their unnamed
# namespaces. -DPARVELA_TEST_UNITY=OFF compiles every file alone, to look for names that meet.
# Test code is compiled without optimisation (the code under test keeps its own): optimising the
# expanded assertions took half of a test file's compile and saves nothing at run time.
function(parvela_test_flags target)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE
    PARVELA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PARVELA_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    PARVELA_SHIPPED_DATA="${CMAKE_SOURCE_DIR}/data"
    PARVELA_BIN_DIR="${PARVELA_PROGRAM_DIR}")
  # -fPIC: Qt asks it of whatever links Qt; the tests without Qt are built alike, or the
  # precompiled headers they share would be refused.
  target_compile_options(${target} PRIVATE -O0 -fPIC)
  # A null pointer the test code itself follows stops the test with AddressSanitizer's report; the
  # check on every member access was a tenth of a test file's compile. Nor are the test code's own
  # variables poisoned as each scope ends (an eighth of its compile): the redzones around them stay,
  # so code under test that writes past a buffer a test lends it is still caught, and the inline
  # functions the code under test shares with the tests run as the libraries compiled them.
  if(PARVELA_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=null -fno-sanitize-address-use-after-scope)
    # The same check of every access in less code: a call to the runtime's check in place of an
    # inline copy of it, a tenth of a test file's compile. The code under test keeps its inline
    # checks: its loops run them far more often (outlined, the decoding suite took 60 % longer).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE --param=asan-instrumentation-with-call-threshold=0)
    endif()
  endif()
  # A failed assertion names its file and line by itself, and a sanitizer's report keeps the lines
  # of the code under test; without line tables a test file compiles a tenth faster.
  if(NOT PARVELA_TEST_LINES)
    target_compile_options(${target} PRIVATE -g0)
  endif()
endfunction()

# parvela_program_libraries(<out> <libs...>) lists the program's own static libraries among <libs>
# and those they link, leaving out imported ones and the tests' own.
function(parvela_program_libraries out)
  set(_todo ${ARGN})
  set(_seen)
  set(_keep)
  while(_todo)
    list(POP_FRONT _todo _lib)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _lib "${_lib}")
    if(NOT TARGET ${_lib} OR _lib IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_lib})
    get_target_property(_imported ${_lib} IMPORTED)
    if(_imported)
      continue()
    endif()
    get_target_property(_type ${_lib} TYPE)
    get_target_property(_dir ${_lib} SOURCE_DIR)
    if(_type STREQUAL "STATIC_LIBRARY" AND NOT _dir MATCHES "^${CMAKE_SOURCE_DIR}/tests(/|$)")
      list(APPEND _keep ${_lib})
    endif()
    get_target_property(_deps ${_lib} INTERFACE_LINK_LIBRARIES)
    if(_deps)
      list(APPEND _todo ${_deps})
    endif()
  endwhile()
  set(${out} ${_keep} PARENT_SCOPE)
endfunction()

option(PARVELA_TEST_UNITY "Compile the test files a few to a unit where their targets ask" ON)
function(parvela_test)
  cmake_parse_arguments(T "GUI;UNITY;PER_CASE" "NAME;BATCH;MAX_CASES" "SOURCES;LIBS;SPLIT" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Test executables are never shipped: a fixed load address spares every test process the
  # millions of start-up relocations of the sanitizers' data, and the linker writing them.
  target_link_options(${T_NAME} PRIVATE -no-pie)
  set_property(TARGET ${T_NAME} PROPERTY PARVELA_TEST ON)
  # Each unit pays a few seconds of its own (the precompiled header read in, the templates every
  # test file instantiates generated again): two units of a suite compiled as one took a quarter less.
  if(NOT DEFINED T_BATCH)
    set(T_BATCH 14)
  endif()
  if(T_UNITY AND PARVELA_TEST_UNITY)
    # Most of a test file's compile time goes on generating the inline and template functions of
    # the headers (standard library, Qt, GoogleTest, the model) that every file repeats; a few
    # files to a unit generate them once.
    set_target_properties(${T_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${T_BATCH})
    # Fixtures in unnamed namespaces are fine; GCC only warns about them outside the main file.
    target_compile_options(${T_NAME} PRIVATE -Wno-subobject-linkage)
  endif()
  parvela_test_flags(${T_NAME})
  # The program's libraries go into the link whole and ahead of the test objects. An inline or
  # template function that both compile (std::string's members, the model's containers) is taken
  # from the first object that holds it: the unoptimised copies of the test objects made the code
  # under test run them too, and a decoding suite took 40 % more processor time.
  parvela_program_libraries(_program_libs ${T_LIBS})
  if(_program_libs)
    list(TRANSFORM _program_libs REPLACE "(.+)" "$<TARGET_FILE:\\1>")
    list(JOIN _program_libs " " _program_files)
    target_link_options(${T_NAME} PRIVATE "SHELL:-Wl,--whole-archive ${_program_files} -Wl,--no-whole-archive")
  endif()
  if(T_GUI)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} parvela_test_support parvela_test_gui_main GTest::gtest
                          GTest::gmock Qt6::Widgets)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} parvela_test_support GTest::gtest_main GTest::gmock)
  endif()
  # Tests with windows share the precompiled headers that hold Qt's; the others share the ones without.
  if(T_GUI OR "parvela_ui" IN_LIST T_LIBS)
    # The same Qt modules as the host, whose definitions the header was built with.
    target_link_libraries(${T_NAME} PRIVATE Qt6::PrintSupport Qt6::Test)
    target_precompile_headers(${T_NAME} REUSE_FROM parvela_test_pch_gui)
  else()
    target_precompile_headers(${T_NAME} REUSE_FROM parvela_test_pch)
  endif()
  # Listed right after the link, where the build runs in parallel; at test time the listing of
  # every executable would run one after another before the first test starts.
  if(T_PER_CASE)
    gtest_discover_tests(${T_NAME}
      DISCOVERY_MODE POST_BUILD
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PARVELA_HOME=;LC_ALL=C.UTF-8"
                 TIMEOUT 300)
  else()
    # A sanitized process takes a quarter of a second to start and check for leaks, one with windows
    # half a second: a suite's cases share one process. A long suite of windowed cases is split in a
    # few, or it would end the run alone.
    set(_max_cases 0)
    if(DEFINED T_MAX_CASES)
      set(_max_cases ${T_MAX_CASES})
    elseif(T_GUI)
      set(_max_cases 8)
    endif()
    string(REPLACE ";" "," _split "${T_SPLIT}")
    set(_suites "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_suites.cmake")
    set(_include "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_suites_include.cmake")
    add_custom_command(TARGET ${T_NAME} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -D "EXE=$<TARGET_FILE:${T_NAME}>" -D "OUT=${_suites}"
              -D "WORKDIR=${CMAKE_CURRENT_BINARY_DIR}" -D TIMEOUT=600 -D MAX_CASES=${_max_cases}
              -D "SPLIT=${_split}" -D "COSTS=${CMAKE_SOURCE_DIR}/tests/support/ctest-costs.txt"
              -P ${CMAKE_SOURCE_DIR}/cmake/ParvelaSuiteTests.cmake
      VERBATIM)
    file(WRITE "${_include}"
      "if(EXISTS \"${_suites}\")\n  include(\"${_suites}\")\nelse()\n  add_test(${T_NAME}_NOT_BUILT ${T_NAME}_NOT_BUILT)\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_include}")
  endif()
endfunction()
