#!/usr/bin/env bash
# Peak memory of the editor with the every-sign-kind score open: the process's high-water mark
# (VmHWM) once it has stopped growing, that is once the score is read and its window drawn.
#
#   bench/peak-memory.sh [BUILD_DIR]     (default build/release)
set -euo pipefail

build=${1:-build/release}
work=$(mktemp -d "${TMPDIR:-/tmp}/ks-peak-memory.XXXXXX")
editor_pid=
cleanup() {
    [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

score="$work/every-sign-kind.ks"
"$build/bench_every_sign_kind" --write-score "$score"

QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/kinescriber" "$score" >"$work/editor.log" 2>&1 &
editor_pid=$!

high_water() { awk '/^VmHWM:/ { print $2 }' "/proc/$editor_pid/status"; }

# Waits until the mark has stayed the same for three seconds (two minutes at most).
last=0 steady=0
for _ in $(seq 1 240); do
    sleep 0.5
    if ! kill -0 "$editor_pid" 2>/dev/null; then
        echo "peak-memory: the editor ended early:" >&2
        cat "$work/editor.log" >&2
        exit 1
    fi
    now=$(high_water)
    if [ "$now" = "$last" ]; then
        steady=$((steady + 1))
        [ "$steady" -ge 6 ] && break
    else
        steady=0
        last=$now
    fi
done
printf 'peak memory of the editor with %s (%s bytes) open: %d kB (%.1f MB)\n' \
    "$(basename "$score")" "$(stat -c %s "$score")" "$last" "$(echo "$last / 1024" | bc -l)"
