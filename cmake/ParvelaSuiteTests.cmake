# Run after a test executable is linked: one CTest test per GoogleTest suite of it, each running the
# suite's cases in one process. The tests it writes into OUT are read by CTest through the include
# file parvela_test() names.
#   cmake -D EXE=<test executable> -D OUT=<file> -D WORKDIR=<folder> -D TIMEOUT=<seconds>
#         [-D MAX_CASES=<n> [-D SPLIT=<suite>,<suite>...]] -P ParvelaSuiteTests.cmake
# With MAX_CASES, a suite of more cases is split into processes of at most that many, by GoogleTest's
# sharding (`exe:Suite.*:2/3` runs the second third): one long suite would otherwise end the run alone.
# SPLIT, where given, names the only suites split so; short suites are not worth a process each.
string(REPLACE "," ";" SPLIT "${SPLIT}")
cmake_policy(SET CMP0057 NEW)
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
      string(MAKE_C_IDENTIFIER "${_suite}" _key)
      if(NOT DEFINED _cases_${_key})
        set(_cases_${_key} 0)
        list(APPEND _suites "${_suite}")
      endif()
      math(EXPR _cases_${_key} "${_cases_${_key}} + 1")
    endif()
  endif()
endforeach()

# One value, its items joined by semicolons: given as separate arguments, all but the first would be
# read as further property names.
set(_env "QT_QPA_PLATFORM=offscreen;PARVELA_HOME=;LC_ALL=C.UTF-8")

# Named by their executable too: a suite may have cases in two executables.
get_filename_component(_exe_name "${EXE}" NAME)
set(_text "")
foreach(_s IN LISTS _suites)
  string(MAKE_C_IDENTIFIER "${_s}" _key)
  set(_shards 1)
  if(MAX_CASES AND _cases_${_key} GREATER MAX_CASES AND (NOT SPLIT OR _s IN_LIST SPLIT))
    math(EXPR _shards "(${_cases_${_key}} + ${MAX_CASES} - 1) / ${MAX_CASES}")
  endif()
  foreach(_i RANGE 1 ${_shards})
    set(_name "${_exe_name}:${_s}.*")
    set(_shard_env "")
    if(_shards GREATER 1)
      string(APPEND _name ":${_i}/${_shards}")
      math(EXPR _index "${_i} - 1")
      set(_shard_env ";GTEST_TOTAL_SHARDS=${_shards};GTEST_SHARD_INDEX=${_index}")
    endif()
    string(APPEND _text
      "add_test([=[${_name}]=] \"${EXE}\" [==[--gtest_filter=${_s}.*]==])\n"
      "set_tests_properties([=[${_name}]=] PROPERTIES WORKING_DIRECTORY \"${WORKDIR}\" "
      "ENVIRONMENT \"${_env}${_shard_env}\" TIMEOUT ${TIMEOUT})\n")
  endforeach()
endforeach()
file(WRITE "${OUT}.new" "${_text}")
file(RENAME "${OUT}.new" "${OUT}")
