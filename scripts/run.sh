#!/usr/bin/env bash
# Installs what is missing, builds, and starts one program in the current folder:
#   run.sh talvarin | run.sh morendil | run.sh circo   (its store is created in ./data on first start)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prog=${1:-talvarin}
case "$prog" in talvarin|morendil|circo) ;; *) echo "usage: $0 talvarin|morendil|circo" >&2; exit 2;; esac
"$here/install-deps.sh"
"$here/build.sh"
exec "$here/../build/bin/$prog"
