#!/bin/sh
# Builds everything in build/ (or $1, with further arguments passed to CMake) and runs every test.
set -e
cd "$(dirname "$0")/.."
BUILD=${1:-build}
if [ $# -gt 0 ]; then shift; fi
# ccache, where the machine has it, only makes repeated builds quicker; with paths taken
# relative to the clone, a fresh clone of the same sources finds what an earlier one compiled.
LAUNCHER=
if command -v ccache >/dev/null 2>&1; then
    LAUNCHER=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
    CCACHE_BASEDIR=$(pwd)
    CCACHE_NOHASHDIR=1
    export CCACHE_BASEDIR CCACHE_NOHASHDIR
fi
# The tests need line numbers in a backtrace, not full debug information: -g1 compiles about a
# sixth quicker and makes objects several times smaller, so the test programs link quicker too.
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
    $LAUNCHER "$@" >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
# A suite that keeps a processor busy asks for one of the "cpus" listed here, one per processor; a
# suite that mostly waits on timers and peers asks for none (see trevolan_test), so up to two of
# those run beside each busy one.
CPUS=$(nproc)
printf '{"version": {"major": 1, "minor": 0}, "local": [{"cpus": [{"id": "0", "slots": %s}]}]}\n' "$CPUS" \
    >"$BUILD/cpus.json"
cd "$BUILD" && ctest --output-on-failure -j"$((CPUS * 3))" --resource-spec-file cpus.json
