#!/usr/bin/env bash
# Builds the program (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${QUOR_BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel "$(nproc)"
if [ ! -x "$build/app/Quor" ]; then
    echo "Quor: the application window is not built yet; only the core library and its tests exist." >&2
    exit 1
fi
exec "$build/app/Quor" "$@"
