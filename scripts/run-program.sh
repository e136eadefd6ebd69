#!/bin/sh
# Builds the program in build/ and starts it from the staged runtime tree as a demonstration:
# a simulated panel listens on a free loopback port, and the program runs on its own demo data
# folder, where the demo plant's LAN address points at that panel. The panel stops with the
# program. Arguments are passed on (e.g. "debug"). TREVOLAN_EDITION=3 builds the edition with the
# live view.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo ${TREVOLAN_EDITION:+-DTREVOLAN_EDITION=$TREVOLAN_EDITION} >/dev/null
# Only the program, its data and the simulated panel: the tests are built by run-tests.sh.
cmake --build build -j"$(nproc)" --target trevolan trevolan-panelsim
bin=build/stage/bin

out=$(mktemp)
"$bin/trevolan-panelsim" --lan 0 --model 12 --quiet >"$out" 2>&1 &
panel=$!
trap 'kill "$panel" 2>/dev/null; rm -f "$out"' EXIT INT TERM

# The panel prints "LAN 127.0.0.1:PORT" once it listens.
address=
for _ in $(seq 50); do
  address=$(sed -n 's/^LAN \(127\.0\.0\.1:[0-9]*\)$/\1/p' "$out")
  [ -n "$address" ] && break
  kill -0 "$panel" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$address" ]; then
  echo "the simulated panel did not start:" >&2
  cat "$out" >&2
  exit 1
fi
echo "simulated panel on $address"
"$bin/trevolan" "$@" --demo "$address"
