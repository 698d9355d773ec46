# Warnings and sanitizers for every target of the project (not for third-party code).
add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE -Wall -Wextra)
if(WARNINGS_AS_ERRORS)
  target_compile_options(project_options INTERFACE -Werror)
endif()

if(SANITIZE)
  set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()

if(BUILD_FUZZERS)
  # Every library a fuzzer links is instrumented for coverage and checked, not only the entry points.
  set(_fz -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${_fz})
  add_link_options(-fsanitize=address,undefined)
endif()
