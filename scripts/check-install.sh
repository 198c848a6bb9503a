#!/usr/bin/env bash
# Installs a built tree into a fresh prefix and starts the installed program offscreen: it must
# find every library it loads and still be running after a few seconds.
# Usage: scripts/check-install.sh <build folder>
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
program="$prefix/bin/Quor"
if ldd "$program" | grep -q "not found"; then
    ldd "$program" | grep "not found"
    exit 1
fi
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$prefix/config" HOME="$prefix"
status=0
timeout 10 "$program" -nologo || status=$?
if [ "$status" -ne 124 ]; then
    echo "the installed program ended by itself with status $status"
    exit 1
fi
echo "the installed program starts"
