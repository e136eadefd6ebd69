#!/bin/sh
# Builds the libFuzzer targets with clang in their own build folder and runs each one for
# SECONDS (default 600), one after the other, at the lowest priority:
#
#     scripts/run-fuzz.sh [SECONDS] [TARGET ...]
#
# Each target starts from the seeds recorded from simulated-panel traffic (tests/fuzz/seeds,
# made by scripts/record-fuzz-seeds.py) and grows its corpus in build-fuzz/corpus/<target>.
# Findings (crash-*, leak-*, timeout-*) land in build-fuzz/findings/<target>; a summary line
# per target (executions, coverage, findings) is printed at the end and kept in
# build-fuzz/fuzz-summary.txt. FUZZ_BUILD_DIR chooses another build folder, FUZZ_JOBS the
# build's parallel jobs (default 2).
set -eu
seconds=${1:-600}
[ $# -gt 0 ] && shift
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
targets=${*:-"fuzz_frames fuzz_collector fuzz_store fuzz_greeting fuzz_usbreports fuzz_panelsim"}

if [ ! -f "$build/CMakeCache.txt" ]; then
    launcher=
    command -v ccache >/dev/null 2>&1 && launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
    CC=clang CXX=clang++ nice -n 19 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo $launcher
fi
nice -n 19 cmake --build "$build" -j"${FUZZ_JOBS:-2}" --target fuzz_targets

summary="$build/fuzz-summary.txt"
: >"$summary"
for t in $targets; do
    corpus="$build/corpus/$t"
    findings="$build/findings/$t"
    mkdir -p "$corpus" "$findings"
    seeds="$root/tests/fuzz/seeds/$t"
    [ -d "$seeds" ] || seeds=
    log="$build/fuzz-$t.log"
    echo "== $t: $seconds s"
    rc=0
    nice -n 19 "$build/tests/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
        -rss_limit_mb=1024 -artifact_prefix="$findings/" "$corpus" $seeds >"$log" 2>&1 || rc=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    found=$(find "$findings" -type f | wc -l)
    line="$t: seconds=$seconds executions=${runs:-?} coverage=${cov:-?} corpus=$(ls "$corpus" | wc -l) findings=$found exit=$rc"
    echo "$line" | tee -a "$summary"
done
echo "summary in $summary"
