# What this tree builds for the others to run, and the tests of the other build trees ./test makes,
# run from the main tree so one summary covers all. Each tree writes the names of its test programs
# and fuzz targets into its build folder; the main tree reads them, so no list is kept twice.
foreach(_list PROJECT_TEST_PROGRAMS PROJECT_FUZZ_TARGETS)
  get_property(_names GLOBAL PROPERTY ${_list})
  string(REPLACE ";" "\n" _text "${_names}")
  string(TOLOWER ${_list} _file)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${_file}.txt CONTENT "${_text}\n" @ONLY)
endforeach()

# project_read_tree_list(TREE LIST VAR): the names another tree wrote, re-read when they change.
function(project_read_tree_list tree list var)
  set(_file ${tree}/${list}.txt)
  if(NOT EXISTS ${_file})
    message(FATAL_ERROR "configure ${tree} first: ${_file} is missing")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_file})
  file(STRINGS ${_file} _names)
  set(${var} ${_names} PARENT_SCOPE)
endfunction()

if(EXTRA_TEST_DIR_M32)
  project_read_tree_list(${EXTRA_TEST_DIR_M32} project_test_programs _m32_programs)
  foreach(_t IN LISTS _m32_programs)
    add_test(NAME m32.${_t} COMMAND ${EXTRA_TEST_DIR_M32}/bin/${_t})
  endforeach()
endif()
if(EXTRA_TEST_DIR_FUZZ)
  project_read_tree_list(${EXTRA_TEST_DIR_FUZZ} project_fuzz_targets _fuzz_targets)
  foreach(_n IN LISTS _fuzz_targets)
    set(_corpus ${CMAKE_BINARY_DIR}/fuzz-corpus/${_n})
    file(MAKE_DIRECTORY ${_corpus})
    add_test(NAME fuzz.${_n}
             COMMAND ${EXTRA_TEST_DIR_FUZZ}/bin/${_n} -max_total_time=${FUZZ_SECONDS} -rss_limit_mb=2048 ${_corpus}
                     ${CMAKE_SOURCE_DIR}/fuzz/seeds/${_n})
  endforeach()
endif()
