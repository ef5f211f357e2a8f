#!/bin/bash
# Later starts of the program on a data folder a first one is using (a double click on the
# launcher, the same folder by another path): each raises the first window and ends by
# itself without changing a file; the first goes on and its session's end writes as always.
#   two_starts_test.sh PROGRAM DATA_DIR
set -euo pipefail
program=$1 source=$2
work=$(mktemp -d)
first="" tracer=""
cleanup() {
    [ -n "$first" ] && kill -KILL "$first" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

root=$work/root
mkdir -p "$root/Velondo7" "$work/runtime"
chmod 700 "$work/runtime"
cp -r "$source/Velondo7/Dati" "$source/Velondo7/Impostazioni" "$root/Velondo7/"
for d in Grafica Piano Suoni; do ln -s "$source/Velondo7/$d" "$root/Velondo7/$d"; done
ln -s "$root" "$work/link"
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
snapshot() { (cd "$root" && find . -printf '%p %y %s %m %T@ %l\n' | sort); }

# A start that takes the folder, traced for the files it opens: its main window has loaded
# once it has read the student's name, the last file of its start-up.
start_first() {
    first="" tracer=""
    rm -f "$work/trace"
    VELONDO_DATA_ROOT=$root strace -f -qq -e trace=openat -o "$work/trace" "$program" \
        2>"$work/first.err" &
    tracer=$!
    for i in $(seq 600); do   # up to a minute on a busy machine
        [ -z "$first" ] && first=$(awk -v t=$tracer '$4 == t && $2 == "(velondo)" {print $1}' \
            /proc/[0-9]*/stat 2>/dev/null || true)
        grep -q 'Dati/Nome.txt' "$work/trace" 2>/dev/null && break
        kill -0 "$tracer" 2>/dev/null || fail "a start ended by itself: $(cat "$work/first.err")"
        sleep 0.1
    done
    [ -n "$first" ] || fail "the program did not start"
    grep -q 'Dati/Nome.txt' "$work/trace" || fail "a start did not load"
    compgen -G "$work/runtime/velondo-*.socket" >/dev/null || fail "a start does not listen"
}
end_first() {
    kill -TERM "$first"
    local status=0
    wait "$tracer" || status=$?
    first=""
    [ "$status" = 0 ] || fail "the program ended with $status after SIGTERM"
}

start_first
locks=$(compgen -G "$work/runtime/velondo-*.lock" || true)   # what holds the folder
before=$(snapshot)

starts=0
for path in "$root" "$work/link" "$root/Velondo7/.."; do
    status=0
    VELONDO_DATA_ROOT=$path timeout 60 "$program" 2>"$work/second.err" || status=$?
    [ "$status" = 0 ] || fail "a later start on $path ended with $status (124: it did not end)"
    grep -q "già aperto" "$work/second.err" || fail "a later start said: $(cat "$work/second.err")"
    grep -q "primo piano" "$work/second.err" || fail "the first window was not raised"
    [ "$(snapshot)" = "$before" ] || fail "a later start on $path changed the data"
    kill -0 "$first" 2>/dev/null || fail "the first start ended"
    starts=$((starts + 1))
done

# The first still owns its data: the session's end writes its options as at the exit.
rm "$root/Velondo7/Dati/Opzioni.txt"
end_first
[ -f "$root/Velondo7/Dati/Opzioni.txt" ] || fail "the first start did not write its options"

# Nothing a killed Velondo leaves stops the next one: not a lock file cut short while it
# was written, nor a socket nobody answers.
for lock in $locks; do : >"$lock"; done
kills=0
for delay in 0 0.05 0.2 0.5 1; do
    VELONDO_DATA_ROOT=$root "$program" 2>/dev/null &
    victim=$!
    sleep "$delay"
    kill -KILL "$victim" 2>/dev/null || true
    wait "$victim" 2>/dev/null || true
    kills=$((kills + 1))
    start_first
    end_first
done
echo "later starts on one data folder: $starts, each raised the first window and changed" \
    "nothing; starts after $kills killed ones all took the folder"
