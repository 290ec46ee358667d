# lumox_library(NAME DEPS dep... [PCH header...] [NO_PCH file...]): a static
# library from every source file of the calling folder (recursively). New files
# are picked up on the next build. PCH adds headers to the library's
# precompiled header; NO_PCH names files that GCC compiles without it: with
# the precompiled header GCC 12 reports a false -Warray-bounds inside
# libstdc++'s inlined string concatenation in them (the plain build reports
# nothing), so those files keep the plain build.
set(LUMOX_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# Precompiled headers: the Qt, JSON and test-framework headers make up nearly all
# of what each source file compiles (about 200,000 lines a file), so each target
# compiles them once. Off unless asked for, so that an existing build folder keeps
# the objects it has; scripts/setup.sh asks for it when it configures a new one.
option(LUMOX_PCH "Precompile the common headers of each target" OFF)
set(LUMOX_PCH_STD <algorithm> <atomic> <chrono> <cstdint> <functional> <map> <memory> <mutex>
    <optional> <string> <string_view> <thread> <vector>)
set(LUMOX_PCH_CORE <QObject> <QString> <QStringList> <QVariant> <QPointer> <QTimer>)
set(LUMOX_PCH_GUI <QImage> <QColor>)
set(LUMOX_PCH_QUICK <QQuickItem> <QQuickWindow> <QQmlEngine>)
set(LUMOX_PCH_JSON <nlohmann/json.hpp>)
set(LUMOX_PCH_TEST <QTest> <gtest/gtest.h> <gmock/gmock.h>)

# Unity builds: each library and test program compiles its sources in batches
# of eight, so the Qt and JSON code that every file inlines is generated once a
# batch, not once a file (half the library build time at -O2). Off unless
# asked for, because an edit then recompiles its whole batch; scripts/setup.sh
# asks for it when it configures a new build folder. Files of one batch share
# one translation unit: names at file scope (in unnamed namespaces too) must
# differ across the files of a folder.
option(LUMOX_UNITY "Compile each library's and test program's sources in batches" OFF)

# Test programs only drive the optimised libraries; compiled without
# optimisation they build in less than half the time and run as fast.
set(LUMOX_TEST_OPTIONS ${LUMOX_WARNINGS} -O0)

function(lumox_precompile target)
  if(LUMOX_PCH)
    target_precompile_headers(${target} PRIVATE ${LUMOX_PCH_STD} ${ARGN})
  endif()
endfunction()

# lumox_share_precompiled(GROUP TARGET header...): targets made alike (the same
# flags, definitions and libraries) share one precompiled header: the first
# target of GROUP compiles it, the others reuse it.
function(lumox_share_precompiled group target)
  if(NOT LUMOX_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY LUMOX_PCH_OWNER_${group})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    lumox_precompile(${target} ${ARGN})
    set_property(GLOBAL PROPERTY LUMOX_PCH_OWNER_${group} ${target})
  endif()
endfunction()

function(lumox_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PCH;NO_PCH" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${LUMOX_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  lumox_precompile(${name} ${LUMOX_PCH_CORE} ${ARG_PCH})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${LUMOX_UNITY} UNITY_BUILD_BATCH_SIZE 8)
  if(ARG_NO_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${ARG_NO_PCH} PROPERTIES SKIP_PRECOMPILE_HEADERS ON
                                SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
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
  target_compile_options(${target} PRIVATE ${LUMOX_TEST_OPTIONS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE lumox_all lumox_test_support GTest::gtest GTest::gmock)
  lumox_share_precompiled(tests ${target} ${LUMOX_PCH_CORE} ${LUMOX_PCH_GUI} ${LUMOX_PCH_QUICK}
                          ${LUMOX_PCH_JSON} ${LUMOX_PCH_TEST})
  # In batches, as the libraries: each batch compiles the gtest, Qt and JSON
  # templates that every test file instantiates once, not once a file.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${LUMOX_UNITY} UNITY_BUILD_BATCH_SIZE 8)
  add_dependencies(lumox_test_programs ${target})
  target_compile_definitions(${target} PRIVATE
    LUMOX_SOURCE_DIR="${PROJECT_SOURCE_DIR}" LUMOX_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # The shared test main picks the offscreen platform; paths come as compile definitions.
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${kind}/${folder}/"
    PROPERTIES LABELS ${kind})
endfunction()
