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
