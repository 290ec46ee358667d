# Checked builds, each in a build folder of its own:
#   LUMOX_SANITIZE (scripts/sanitize.sh): AddressSanitizer (leaks included) and
#     UndefinedBehaviorSanitizer in every target; any report ends the process
#     with an error, so a test that provokes one fails.
#   LUMOX_FUZZ (scripts/fuzz.sh; clang): the same, plus libFuzzer's coverage
#     instrumentation, so tests/fuzz builds real fuzz targets.
option(LUMOX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(LUMOX_FUZZ "Build the fuzz targets with libFuzzer (clang only; implies LUMOX_SANITIZE)" OFF)
if(LUMOX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "LUMOX_FUZZ needs clang (libFuzzer): configure with CXX=clang++")
  endif()
  set(LUMOX_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(LUMOX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
