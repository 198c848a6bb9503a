#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${QUOR_TEST_BUILD_DIR:-build/test}
# ccache, when installed, makes a second build of unchanged sources almost free.
launcher=()
# The precompiled headers are included with -include, which ccache can cache when told so.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUOR_SANITIZE=ON "${launcher[@]}" >/dev/null
jobs=${QUOR_JOBS:-$(nproc)}
cmake --build "$build" --parallel "$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" "$@"

# Each file includes what it uses: every source, and each header its own source does not include
# first, parsed on its own with clang, warnings as errors, in a build without unity batches and
# precompiled headers (both hide a missing include; scripts/compile-alone.py).
alone=${QUOR_ALONE_BUILD_DIR:-build/alone}
cmake -S . -B "$alone" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DQUOR_UNITY=OFF \
    -DQUOR_PCH=OFF >/dev/null
python3 scripts/compile-alone.py "$alone" "$jobs"

# The parallel search and its thread pool once more under the thread sanitizer: a core-only build
# of just those tests (the sanitizers cannot share one build).
tsan=${QUOR_TSAN_BUILD_DIR:-build/tsan}
cmake -S . -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUOR_SANITIZE_THREAD=ON -DQUOR_CORE_ONLY=ON \
    -DQUOR_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$tsan" --target QuorSearchThreadTests --parallel "$jobs"
TSAN_OPTIONS=halt_on_error=1 "$tsan/tests/QuorSearchThreadTests" --gtest_brief=1

# The fuzz targets built with clang, as the fuzzing build makes them, and each run once over its
# damaged-file corpus: a core-only build (the targets that need Qt are replayed by ctest above).
fuzz=${QUOR_FUZZ_BUILD_DIR:-build/fuzz}
cmake -S . -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DQUOR_FUZZ=ON \
    -DQUOR_CORE_ONLY=ON -DQUOR_TESTS=OFF -DQUOR_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$fuzz" --target QuorFuzzTargets --parallel "$jobs"
ctest --test-dir "$fuzz" --output-on-failure --parallel "$jobs"
