#!/usr/bin/env bash
# Configures and builds everything into build/ (warnings are errors under CI).
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF; [ "${CI:-}" = "true" ] && werror=ON
# A compiler cache makes a rebuild after switching branches or a fresh clone cheap.
launcher=(); command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DWARNINGS_AS_ERRORS=$werror "${launcher[@]}" >/dev/null
cmake --build build -j"$(nproc)"
