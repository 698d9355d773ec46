# project_run_folder(PROGRAM [ASSETS FILE...]): lays out build/run/PROGRAM with the program and the
# data files it reads from its current directory, drawn by `make_assets PROGRAM`. Sets
# PROGRAM_RUN_DIR for the end-to-end tests.
function(project_run_folder program)
  cmake_parse_arguments(R "" "" "ASSETS" ${ARGN})
  set(dir ${CMAKE_BINARY_DIR}/run/${program})
  set(outputs "")
  if(R_ASSETS)
    list(TRANSFORM R_ASSETS PREPEND ${dir}/ OUTPUT_VARIABLE outputs)
    add_custom_command(
      OUTPUT ${outputs}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND make_assets ${program} ${dir}
      DEPENDS make_assets
      COMMENT "Drawing the pictures of ${program}")
  endif()
  add_custom_target(${program}_run_folder ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${program}> ${dir}/${program}
    DEPENDS ${program} ${outputs})
  set(${program}_RUN_DIR ${dir} PARENT_SCOPE)
endfunction()

# project_add_end_to_end(PROGRAM SCRIPT [NAME NAME]): the script drives the built program from its
# run folder on a private X display, as a person would. The test is PROGRAM.NAME (NAME defaults to
# end_to_end); a script ending with 77 is reported as skipped.
function(project_add_end_to_end program script)
  cmake_parse_arguments(E "" "NAME" "" ${ARGN})
  if(NOT E_NAME)
    set(E_NAME end_to_end)
  endif()
  add_test(NAME ${program}.${E_NAME}
           COMMAND ${CMAKE_SOURCE_DIR}/e2e/xvfb.sh ${script} ${${program}_RUN_DIR} $<TARGET_FILE:close_window>)
  # Qt and GTK keep some allocations for the life of the process: not ours to report.
  set_tests_properties(${program}.${E_NAME} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" TIMEOUT 120
                       SKIP_RETURN_CODE 77)
endfunction()

# project_add_without_display(PROGRAM): started where there is no display, the program says so in
# one line and ends with exit code 1.
function(project_add_without_display program)
  add_test(NAME ${program}.without_display
           COMMAND ${CMAKE_SOURCE_DIR}/e2e/without_display.sh $<TARGET_FILE:${program}> ${program})
  set_tests_properties(${program}.without_display PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" TIMEOUT 60)
endfunction()
