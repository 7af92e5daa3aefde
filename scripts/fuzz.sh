#!/usr/bin/env bash
# Builds the fuzz targets (libFuzzer with the address and undefined-behaviour sanitizers) in
# their own build folder and runs each for the given number of seconds (default 60).
#   scripts/fuzz.sh 600            # each target ten minutes, one after the other
#   ZR_FUZZ_PARALLEL=1 scripts/fuzz.sh 600   # all at once
# New inputs go to build-fuzz/corpus/<target>; a crashing input is written to
# build-fuzz/findings/<target>/ and makes the script fail. Copy a fixed finding into
# tests/fuzz/corpus/<target>/ so the test command replays it from then on.
# ZR_BUILD_LOCK names a lock file to hold while building, on a machine shared with others.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
targets=(codec settings csv)

# clang and its fuzzing runtime are needed here only, not by the normal build.
packages=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$build_dir/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZR_FUZZ=ON
fi
lock=()
[ -z "${ZR_BUILD_LOCK:-}" ] || lock=(flock "$ZR_BUILD_LOCK")
"${lock[@]}" cmake --build "$build_dir" -j 2 --target "${targets[@]/#/fuzz_}"

run() {
    local t=$1
    mkdir -p "$build_dir/corpus/$t" "$build_dir/findings/$t"
    local start=$SECONDS
    if "$build_dir/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=65536 \
        -artifact_prefix="$build_dir/findings/$t/" "$build_dir/corpus/$t" "tests/fuzz/corpus/$t" \
        >"$build_dir/fuzz_$t.log" 2>&1; then
        echo "$t: $((SECONDS - start)) s, $(grep -c . <(ls "$build_dir/corpus/$t")) inputs, no finding"
    else
        echo "$t: finding after $((SECONDS - start)) s, see $build_dir/findings/$t/ and $build_dir/fuzz_$t.log"
        return 1
    fi
}
status=0
if [ -n "${ZR_FUZZ_PARALLEL:-}" ]; then
    pids=()
    for t in "${targets[@]}"; do run "$t" & pids+=($!); done
    for pid in "${pids[@]}"; do wait "$pid" || status=1; done
else
    for t in "${targets[@]}"; do run "$t" || status=1; done
fi
exit $status
