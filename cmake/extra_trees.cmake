# Tests that live in the other build trees ./test makes, run from here so one summary covers all.
if(EXTRA_TEST_DIR_M32)
  foreach(_t sokoban_rules_tests morpion_rules_tests morpion_saved_game_tests campaign_tests)
    add_test(NAME m32.${_t} COMMAND ${EXTRA_TEST_DIR_M32}/bin/${_t})
  endforeach()
endif()
if(EXTRA_TEST_DIR_FUZZ)
  foreach(_n fuzz_png fuzz_hde fuzz_strings fuzz_regions_file fuzz_faction_files fuzz_tga fuzz_secondary_files fuzz_campaign_file)
    set(_f ${EXTRA_TEST_DIR_FUZZ}/bin/${_n})
    set(_corpus ${CMAKE_BINARY_DIR}/fuzz-corpus/${_n})
    file(MAKE_DIRECTORY ${_corpus})
    add_test(NAME fuzz.${_n}
             COMMAND ${_f} -max_total_time=${FUZZ_SECONDS} -rss_limit_mb=2048 ${_corpus}
                     ${CMAKE_SOURCE_DIR}/fuzz/seeds/${_n})
  endforeach()
endif()
