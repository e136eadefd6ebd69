#!/bin/sh
# Builds the program in build/ and starts it from the staged runtime tree.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
exec build/stage/bin/trevolan "$@"
