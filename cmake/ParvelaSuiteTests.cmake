# Run after a test executable is linked: one CTest test per GoogleTest suite of it, each running the
# suite's cases in one process. The tests it writes into OUT are read by CTest through the include
# file parvela_test() names.
#   cmake -D EXE=<test executable> -D OUT=<file> -D WORKDIR=<folder> -D TIMEOUT=<seconds>
#         [-D MAX_CASES=<n> [-D SPLIT=<suite>,<suite>...]] [-D COSTS=<file>] -P ParvelaSuiteTests.cmake
# With MAX_CASES, a suite of more cases is split into processes of at most that many, by GoogleTest's
# sharding (`exe:Suite.*:2/3` runs the second third): one long suite would otherwise end the run alone.
# SPLIT, where given, names the only suites split so; short suites are not worth a process each.
# With COSTS (CTest's record of test times, as tests/support/ctest-costs.txt keeps it), the suites
# recorded under a second share a process, a few seconds of them to one (`exe:A.*:B.*` runs A and B):
# a sanitized process costs 0.05-0.1 s of processor time to start and to check for leaks, more than
# most short suites' cases take, and three in four suites are that short. A suite not recorded yet
# runs alone. A shared entry's recorded time counts a share to each of its suites.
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

# Recorded times in milliseconds, by suite of this executable (CMake's arithmetic has no fractions).
set(_ms_sotto 1000)   # a suite recorded under this shares a process
set(_ms_insieme 4000) # the most a shared process's suites were recorded to take together
if(COSTS AND EXISTS "${COSTS}")
  file(STRINGS "${COSTS}" _righe_costi)
  foreach(_riga IN LISTS _righe_costi)
    if(_riga STREQUAL "---")
      break()
    endif()
    if(NOT _riga MATCHES "^([^ ]+) [0-9]+ ([0-9]+)(\\.([0-9]*))?$")
      continue()
    endif()
    set(_nome "${CMAKE_MATCH_1}")
    set(_intero "${CMAKE_MATCH_2}")
    string(SUBSTRING "${CMAKE_MATCH_4}000" 0 3 _millesimi)
    math(EXPR _ms "${_intero} * 1000 + 1${_millesimi} - 1000")
    string(FIND "${_nome}" ":" _due_punti)
    string(SUBSTRING "${_nome}" 0 ${_due_punti} _exe_riga)
    if(NOT _exe_riga STREQUAL _exe_name)
      continue()
    endif()
    math(EXPR _dopo "${_due_punti} + 1")
    string(SUBSTRING "${_nome}" ${_dopo} -1 _filtro)
    # A shard's time is not the suite's.
    if(_filtro MATCHES ":[0-9]+/[0-9]+$")
      continue()
    endif()
    string(REPLACE ":" ";" _membri "${_filtro}")
    list(LENGTH _membri _n_membri)
    math(EXPR _ms "${_ms} / ${_n_membri}")
    foreach(_m IN LISTS _membri)
      if(_m MATCHES "^(.+)\\.\\*$")
        string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_1}" _key)
        set(_ms_${_key} ${_ms})
      endif()
    endforeach()
  endforeach()
endif()

set(_text "")
# The suites that share processes, gathered in the order listed.
set(_gruppo "")
set(_ms_gruppo 0)
macro(_chiudi_gruppo)
  if(_gruppo)
    list(JOIN _gruppo ".*:" _filtro)
    set(_filtro "${_filtro}.*")
    set(_name "${_exe_name}:${_filtro}")
    string(APPEND _text
      "add_test([=[${_name}]=] \"${EXE}\" [==[--gtest_filter=${_filtro}]==])\n"
      "set_tests_properties([=[${_name}]=] PROPERTIES WORKING_DIRECTORY \"${WORKDIR}\" "
      "ENVIRONMENT \"${_env}\" TIMEOUT ${TIMEOUT})\n")
  endif()
  set(_gruppo "")
  set(_ms_gruppo 0)
endmacro()

foreach(_s IN LISTS _suites)
  string(MAKE_C_IDENTIFIER "${_s}" _key)
  set(_shards 1)
  if(MAX_CASES AND _cases_${_key} GREATER MAX_CASES AND (NOT SPLIT OR _s IN_LIST SPLIT))
    math(EXPR _shards "(${_cases_${_key}} + ${MAX_CASES} - 1) / ${MAX_CASES}")
  endif()
  if(_shards EQUAL 1 AND DEFINED _ms_${_key} AND _ms_${_key} LESS _ms_sotto)
    math(EXPR _ms_gruppo "${_ms_gruppo} + ${_ms_${_key}}")
    if(_gruppo AND _ms_gruppo GREATER _ms_insieme)
      _chiudi_gruppo()
      set(_ms_gruppo ${_ms_${_key}})
    endif()
    list(APPEND _gruppo "${_s}")
    continue()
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
_chiudi_gruppo()

# Every suite listed runs in exactly one entry (its shards count once): read back from what was
# written, so that a suite left out, which would never run, stops the build instead.
string(REGEX MATCHALL "add_test\\(\\[=\\[[^]]*\\]=\\] [^\n]*" _scritti "${_text}")
foreach(_riga IN LISTS _scritti)
  if(_riga MATCHES ":([0-9]+)/[0-9]+\\]=\\]" AND NOT CMAKE_MATCH_1 EQUAL 1)
    continue()
  endif()
  if(NOT _riga MATCHES "--gtest_filter=([^]]*)\\]==\\]")
    message(FATAL_ERROR "${EXE}: an entry without its filter: ${_riga}")
  endif()
  string(REPLACE ":" ";" _membri "${CMAKE_MATCH_1}")
  foreach(_m IN LISTS _membri)
    string(REGEX REPLACE "\\.\\*$" "" _m "${_m}")
    string(MAKE_C_IDENTIFIER "${_m}" _key)
    math(EXPR _corse_${_key} "0${_corse_${_key}} + 1")
  endforeach()
endforeach()
foreach(_s IN LISTS _suites)
  string(MAKE_C_IDENTIFIER "${_s}" _key)
  if(NOT "${_corse_${_key}}" EQUAL 1)
    message(FATAL_ERROR "${EXE}: suite ${_s} runs in ${_corse_${_key}} entries instead of one")
  endif()
endforeach()

file(WRITE "${OUT}.new" "${_text}")
file(RENAME "${OUT}.new" "${OUT}")
