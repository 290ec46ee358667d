#!/usr/bin/env bash
# Builds the unit and QML tests with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer in build-sanitize/ and runs them; a report fails
# its test. Arguments go to ctest (scripts/sanitize.sh -R settings).
# CMAKE_BUILD_PARALLEL_LEVEL limits the parallel jobs (default: one per
# processor), CTEST_PARALLEL_LEVEL the parallel tests.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-sanitize
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMOX_SANITIZE=ON -DLUMOX_BENCH=OFF -DLUMOX_PCH=ON -DLUMOX_UNITY=ON
fi
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target lumox_test_programs lumox_fuzzers
export QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY
# Qt is built without frame pointers: only the slow unwinder gives the whole
# allocation stacks that the leak suppressions match.
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0:detect_stack_use_after_return=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$dir" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" -L "unit|qml|fuzz" "$@"
