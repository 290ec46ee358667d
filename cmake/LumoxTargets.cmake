# lumox_library(NAME DEPS dep...): a static library from every source file of
# the calling folder (recursively). New files are picked up on the next build.
set(LUMOX_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

function(lumox_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${LUMOX_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY LUMOX_LIBRARIES ${name})
endfunction()

# lumox_test_folder(KIND DIR): one test executable per folder below tests/KIND,
# built from every *.cpp in it and linked against every library of src/.
# Each gtest case becomes one ctest test.
function(lumox_test_executable kind dir)
  get_filename_component(folder ${dir} NAME)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT sources)
    return()
  endif()
  set(target ${kind}_${folder})
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${LUMOX_WARNINGS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE lumox_all lumox_test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    LUMOX_SOURCE_DIR="${PROJECT_SOURCE_DIR}" LUMOX_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # The shared test main picks the offscreen platform; paths come as compile definitions.
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${kind}/${folder}/"
    PROPERTIES LABELS ${kind})
endfunction()
