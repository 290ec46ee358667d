#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang and libFuzzer (plus
# AddressSanitizer and UndefinedBehaviorSanitizer) in build-fuzz/ and runs
# each in turn for a while:
#   scripts/fuzz.sh                 every target for 60 seconds
#   scripts/fuzz.sh 600 ics shelf_file   those two, ten minutes each
# Inputs that reach new code are kept in build-fuzz/tests/fuzz/found/<name>/;
# an input that breaks a reader is written as
# build-fuzz/tests/fuzz/<name>-crash-<hash> and ends that target's run. Every
# target runs whatever another one found; the script fails at the end when
# any target did, naming them. Mend the reader, then add the input to
# tests/fuzz/corpus/<name>/ so that every build replays it.
# CMAKE_BUILD_PARALLEL_LEVEL limits the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
dir=build-fuzz
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh needs clang++ (Debian: clang, libclang-rt-dev)" >&2
  exit 2
fi
if [ ! -f "$dir/build.ninja" ]; then
  CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMOX_FUZZ=ON -DLUMOX_BENCH=OFF -DLUMOX_PCH=ON
fi
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target lumox_fuzzers
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for src in tests/fuzz/*_fuzz.cpp; do names+=("$(basename "$src" _fuzz.cpp)"); done
fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
broken=()
for name in "${names[@]}"; do
  found="$dir/tests/fuzz/found/$name"
  mkdir -p "$found"
  echo "== $name: $seconds s"
  if ! "$dir/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$dir/tests/fuzz/$name-" "$found" "tests/fuzz/corpus/$name"; then
    broken+=("$name")
  fi
done
if [ ${#broken[@]} -gt 0 ]; then
  echo "fuzz.sh: broken by an input: ${broken[*]} (see $dir/tests/fuzz/<name>-crash-*)" >&2
  exit 1
fi
echo "fuzz.sh: ${#names[@]} targets ran, none broken"
