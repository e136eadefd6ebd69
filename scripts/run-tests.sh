#!/bin/sh
# Builds everything in build/ (or $1) and runs every test.
set -e
cd "$(dirname "$0")/.."
BUILD=${1:-build}
shift 2>/dev/null || true
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
cd "$BUILD" && ctest --output-on-failure -j"$(nproc)"
