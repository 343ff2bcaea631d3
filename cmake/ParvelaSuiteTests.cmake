# Run after a test executable is linked: one CTest test per GoogleTest suite of it, each running the
# suite's cases in one process. The tests it writes into OUT are read by CTest through the include
# file parvela_test() names.
#   cmake -D EXE=<test executable> -D OUT=<file> -D WORKDIR=<folder> -D TIMEOUT=<seconds> -P ParvelaSuiteTests.cmake
execute_process(COMMAND "${EXE}" --gtest_list_tests
  OUTPUT_VARIABLE _listed
  RESULT_VARIABLE _rc
  TIMEOUT 60)
if(NOT _rc EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${_rc}):\n${_listed}")
endif()

string(REPLACE ";" "\\;" _listed "${_listed}")
string(REPLACE "\n" ";" _lines "${_listed}")
set(_suites)
set(_suite "")
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^([^ #][^ ]*)\\.")
    set(_suite "${CMAKE_MATCH_1}")
  elseif(_line MATCHES "^  ([^ ]+)" AND NOT _suite STREQUAL "")
    # A suite of disabled cases only stays out, as its cases do.
    if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_" AND NOT _suite MATCHES "(^|/)DISABLED_")
      list(APPEND _suites "${_suite}")
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES _suites)

# Named by their executable too: a suite may have cases in two executables.
get_filename_component(_exe_name "${EXE}" NAME)
set(_text "")
foreach(_s IN LISTS _suites)
  set(_name "${_exe_name}:${_s}.*")
  string(APPEND _text
    "add_test([=[${_name}]=] \"${EXE}\" [==[--gtest_filter=${_s}.*]==])\n"
    "set_tests_properties([=[${_name}]=] PROPERTIES WORKING_DIRECTORY \"${WORKDIR}\" "
    "ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen]==] [==[PARVELA_HOME=]==] [==[LC_ALL=C.UTF-8]==] TIMEOUT ${TIMEOUT})\n")
endforeach()
file(WRITE "${OUT}.new" "${_text}")
file(RENAME "${OUT}.new" "${OUT}")
