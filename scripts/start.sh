#!/usr/bin/env bash
# Builds the program (release) and what it needs, not the tests or benchmarks, and starts it.
# Arguments go to the program (a document to open, -nologo for no splash window).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${QUOR_BUILD_DIR:-build/release}
launcher=()
# The precompiled headers are included with -include, which ccache can cache when told so.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUOR_TESTS=OFF -DQUOR_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target Quor --parallel "${QUOR_JOBS:-$(nproc)}"
exec "$build/app/Quor" "$@"
