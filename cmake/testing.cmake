# GoogleTest built from Debian's sources, so it matches this tree's flags (32-bit, sanitizers).
set(_gtest_src /usr/src/googletest)
if(NOT EXISTS ${_gtest_src}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found in ${_gtest_src}: install libgtest-dev")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${_gtest_src} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)

# project_add_test(NAME name SOURCES ... LIBS ... [WIDGET]) builds one test program and registers
# its cases with CTest. WIDGET runs it on Qt's offscreen platform.
function(project_add_test)
  cmake_parse_arguments(T "WIDGET" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set(_env "")
  if(NOT T_WIDGET)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main project_options)
  else()
    target_sources(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/platform/tests/qt_test_main.cpp)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Widgets GTest::gtest project_options)
    # Qt's own caches and font setup allocate once per process and keep it: not our leaks.
    set(_env "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${_env}")
  if(NOT T_WIDGET)
    set_property(GLOBAL APPEND PROPERTY PROJECT_TEST_PROGRAMS ${T_NAME})
  endif()
endfunction()
