#!/usr/bin/env bash
# Start-up benchmark: the time from process start to the first paint of the main window, and
# the resident memory at that moment, for zarudava against a bare Qt Widgets window built in
# the same tree (build/bench/bare_window). The two are run alternately so that a change in the
# machine's load touches both alike; the medians and the ratios zarudava / bare are printed.
# Beside them the bare window with one line of Chinese text, also alternated: how much of the
# distance any window with text must go.
#
#   bench/startup.sh [bank-file [bank-password]]
#
# Without a bank file zarudava runs on the sample bank. Either way it runs from a copy of the
# program folder in a temporary folder, so build/app is left as it is. The script runs itself
# under its own Xvfb server with a 1280x1024 screen (the program switches the display mode
# of a smaller one). Hold the build lock while measuring so that no build runs alongside:
#
#   flock /work/build.lock bench/startup.sh
#
# RUNS (default 15) runs of each program; BUILD_DIR the build folder (default build).
set -euo pipefail
script=$(readlink -f "$0")
if [ -z "${ZR_BENCH_IN_XVFB:-}" ]; then
    ZR_BENCH_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$script" "$@"
fi
cd "$(dirname "$script")/.."
export LC_ALL=C

bank=${1:-}
password=${2:-}
runs=${RUNS:-15}
build=$(readlink -f "${BUILD_DIR:-build}")
bare=$build/bench/bare_window
for f in "$build/app/zarudava" "$bare"; do
    [ -x "$f" ] || { echo "missing $f: build first" >&2; exit 2; }
done
if [ -n "$bank" ] && [ ! -f "$bank" ]; then
    echo "no bank file $bank" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
app=$work/app
cp -a "$build/app" "$app"
rm -f "$app"/data/sys.htm-wal "$app"/data/sys.htm-shm
if [ -n "$bank" ]; then
    cp "$bank" "$app/data/sys.htm"
fi
if [ -n "$password" ]; then
    scrambled=$("$build/bin/bankcli" scramble "$password")
    sed -i "s/^user_pid=.*/user_pid=$scrambled/" "$app/main.ini"
fi
log=$work/stderr.log

# Prints "<ms> <resident kB>" of one start of $1 (with the argument $2, if any), launched from
# its own folder.
measure() {
    local exe=$1 arg=${2:-} out
    # The launch moment is read by the shell that then becomes the program, so the time
    # covers loading the libraries as well.
    if ! out=$(cd "$(dirname "$exe")" &&
        timeout 120 bash -c 'ZR_REPORT_FIRST_PAINT=$EPOCHREALTIME exec "$0" $1' "$exe" "$arg" 2>>"$log"); then
        echo "a run of $exe failed:" >&2
        tail -n 20 "$log" >&2
        exit 1
    fi
    sed -n 's/^first-paint ms=\([0-9.]*\) rss_kb=\([0-9]*\)$/\1 \2/p' <<<"$out"
}

# Median of the numbers on standard input.
median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One unmeasured start of each fills the file cache.
measure "$bare" >/dev/null
measure "$app/zarudava" >/dev/null

: >"$work/bare.txt" && : >"$work/text.txt" && : >"$work/app.txt"
for ((i = 1; i <= runs; i++)); do
    measure "$bare" >>"$work/bare.txt"
    measure "$bare" --text >>"$work/text.txt"
    measure "$app/zarudava" >>"$work/app.txt"
done
for f in bare text app; do
    if [ "$(wc -l <"$work/$f.txt")" -ne "$runs" ]; then
        echo "a run printed no first-paint report; stderr:" >&2
        tail -n 20 "$log" >&2
        exit 1
    fi
done

bare_ms=$(cut -d' ' -f1 "$work/bare.txt" | median)
bare_kb=$(cut -d' ' -f2 "$work/bare.txt" | median)
text_ms=$(cut -d' ' -f1 "$work/text.txt" | median)
text_kb=$(cut -d' ' -f2 "$work/text.txt" | median)
app_ms=$(cut -d' ' -f1 "$work/app.txt" | median)
app_kb=$(cut -d' ' -f2 "$work/app.txt" | median)
echo "start to first paint of the main window, median of $runs runs each"
echo "bank: ${bank:-sample bank} ($(du -h "$app/data/sys.htm" | cut -f1))"
awk -v bm="$bare_ms" -v bk="$bare_kb" -v tm="$text_ms" -v tk="$text_kb" \
    -v am="$app_ms" -v ak="$app_kb" 'BEGIN {
    printf "%-26s %10s %14s\n", "", "time ms", "resident MB"
    printf "%-26s %10.1f %14.1f\n", "bare window", bm, bk / 1024
    printf "%-26s %10.1f %14.1f\n", "bare window, one text line", tm, tk / 1024
    printf "%-26s %10.1f %14.1f\n", "zarudava", am, ak / 1024
    printf "%-26s %9.2fx %13.2fx\n", "ratio", am / bm, ak / bk
    printf "%-26s %9.2fx %13.2fx\n", "text line / bare window", tm / bm, tk / bk
}'
