#!/usr/bin/env bash
# Builds the Debian packages from build/, installs them, starts each installed
# program headless from its menu launcher until its main window is up (the login
# follows it), then removes the packages and checks that nothing they installed
# is left. Run after scripts/build.sh, as root (CI does).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
"$here/install-deps.sh" dpkg-dev desktop-file-utils x11-utils file

desktop-file-validate "$root"/packaging/*.desktop

cd "$root/build"
rm -f ./*.deb
cpack -G DEB >/dev/null
debs=(./talvarin_*.deb ./morendil_*.deb)
ls -l "${debs[@]}"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${debs[@]}" >/dev/null
installed=$(dpkg -L talvarin morendil | sort -u)

check_start() {  # program title
    local prog=$1 title=$2 home
    home=$(mktemp -d)
    HOME=$home QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" bash -c '
        '"$prog"' >"$HOME/out.log" 2>&1 &
        pid=$!
        for _ in $(seq 1 100); do
            if xwininfo -root -tree | grep -q "\"'"$title"' "; then kill $pid; wait $pid 2>/dev/null; exit 0; fi
            kill -0 $pid 2>/dev/null || { echo "the program ended:"; cat "$HOME/out.log"; exit 1; }
            sleep 0.2
        done
        echo "no window titled '"$title"' after 20 s"; kill $pid; exit 1'
    if [ ! -f "$home/Documents/$title/data/$prog.sqlite" ]; then
        echo "$prog: no store in $home/Documents/$title/data" >&2
        exit 1
    fi
    [ -d "$home/Documents/$title/doc" ] || { echo "$prog: no doc folder" >&2; exit 1; }
    echo "$prog: installed program started in $home/Documents/$title"
    rm -rf "$home"
}
check_start talvarin Talvarin
check_start morendil Morendil

DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq talvarin morendil >/dev/null
left=0
while IFS= read -r f; do
    [ -f "$f" ] || [ -L "$f" ] || continue
    echo "left after removal: $f" >&2
    left=1
done <<<"$installed"
[ $left -eq 0 ] && echo "packages removed cleanly"
exit $left
