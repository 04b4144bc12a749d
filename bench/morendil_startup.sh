#!/usr/bin/env bash
# Morendil's start-up, measured on the built program under a virtual display:
#   - cold start: from launching the program to the login window on screen, that is
#     the main window and the login both mapped and drawn into (goal <= 0.1 s), timed
#     by bench/window_watch, which starts the program and watches the display's
#     events (no polling); a bare Qt window with a dialog, timed the same way, is
#     given beside it for the machine's own pace,
#   - resident memory once the login is passed and the main window unlocked (goal <= 45 MB).
# Usage: bench/morendil_startup.sh [BUILD_DIR] [RUNS]   (default build, 5 runs)
# BUILD_DIR must be configured with -DBUILD_BENCH=ON (it holds bin/window_watch and
# bin/bare_window). Needs xvfb-run, xauth, xdotool and, to build the watcher,
# libxcb-damage0-dev (apt-get install -y xvfb xauth xdotool libxcb-damage0-dev).
# Not run by CI.
set -euo pipefail

if [[ "${1:-}" != --inside ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$@"
fi
shift
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
runs=${2:-5}
bin=$(realpath "$build/bin/morendil")
watch=$(realpath "$build/bin/window_watch")
bare=$(realpath "$build/bin/bare_window")
[[ -x $bin ]] || { echo "no program at $bin" >&2; exit 2; }
[[ -x $watch && -x $bare ]] || { echo "no $watch or $bare: configure with -DBUILD_BENCH=ON" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "xdotool is needed" >&2; exit 2; }

work=$(mktemp -d)
pid=
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

# Visible windows of the running program: the main window, then its login or dialog.
windows() { { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; } | wc -l; }
# Waits until the program shows `want` windows (at most 10 s); fails otherwise.
wait_windows() {
    local want=$1 cmp=${2:-ge} i
    for ((i = 0; i < 2000; i++)); do
        local n
        n=$(windows)
        if [[ $cmp == ge && $n -ge $want ]] || [[ $cmp == eq && $n -eq $want ]]; then return 0; fi
        sleep 0.005
    done
    echo "the program did not show $want window(s)" >&2
    exit 1
}
# Waits until a visible window of the program has a title containing `name` (at most 10 s).
wait_named() {
    local i
    for ((i = 0; i < 2000; i++)); do
        xdotool search --onlyvisible --pid "$pid" --name "$1" >/dev/null 2>&1 && return 0
        sleep 0.005
    done
    echo "the program did not show the window \"$1\"" >&2
    exit 1
}
# Gives the keyboard to the program's dialog (the visible window that is not the
# main window; no window manager runs under Xvfb to do it), so that what is typed
# next reaches it.
focus_newest() {
    local w
    for w in $({ xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }); do
        [[ $(xdotool getwindowname "$w" 2>/dev/null) == Morendil\ [0-9]* ]] && continue
        xdotool windowfocus --sync "$w" 2>/dev/null || true
        return 0
    done
}
password=bench1

# A first run makes the installation: the password, typed twice, then the school.
"$bin" >/dev/null 2>&1 &
pid=$!
wait_named "كلمة المرور"
sleep 0.3
focus_newest
xdotool type --delay 10 "$password"; xdotool key Tab; xdotool type --delay 10 "$password"; xdotool key Return
sleep 0.5; xdotool key Return  # the confirmation box
wait_named "معلومات المدرس"
sleep 1  # the installation is not measured: time enough for the window to take the keys
focus_newest
for v in 16001 w d c l dep ecole cem dir; do xdotool type --delay 20 "$v"; xdotool key Tab; done
xdotool key space
wait_windows 1 eq
kill "$pid"; wait "$pid" 2>/dev/null || true
pid=

# Waits until the process `pid` (started by the watcher, not a child of this
# script) has gone, so that the next run finds the store free.
gone() { while kill -0 "$pid" 2>/dev/null; do sleep 0.01; done; sleep 0.3; }

starts=()
bares=()
rss=()
for ((r = 1; r <= runs; r++)); do
    # The bare window first, for the pace of the machine at this moment.
    out=$("$watch" 2 "$bare")
    pid=$(head -1 <<<"$out")
    bares+=($(tail -1 <<<"$out" | cut -d. -f1))
    kill "$pid"; gone

    out=$("$watch" 2 "$bin")
    pid=$(head -1 <<<"$out")
    starts+=($(tail -1 <<<"$out" | cut -d. -f1))
    sleep 0.2
    focus_newest
    xdotool type --delay 5 "$password"; xdotool key Return
    wait_windows 1 eq
    sleep 0.5
    rss+=($(awk '/^VmRSS/ {print int($2 / 1024)}' "/proc/$pid/status"))
    kill "$pid"; gone
    pid=
    printf 'run %d: login on screen after %d ms (bare window %d ms), %d MB resident after login\n' \
        "$r" "${starts[-1]}" "${bares[-1]}" "${rss[-1]}"
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
start_ms=$(median "${starts[@]}")
bare_ms=$(median "${bares[@]}")
rss_mb=$(median "${rss[@]}")
verdict() { if (($1 <= $2)); then echo "within"; else echo "OVER"; fi; }
echo "cold start to login: median $start_ms ms (goal 100 ms: $(verdict "$start_ms" 100)); bare Qt window and dialog: median $bare_ms ms"
echo "resident after login: median $rss_mb MB (goal 45 MB: $(verdict "$rss_mb" 45))"
