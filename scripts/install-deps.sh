#!/usr/bin/env bash
# Installs the Debian packages the programs and their tests need, when missing;
# further packages named as arguments (the packaging check's tools) too.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config qt6-base-dev libqt6sql6-sqlite libsodium-dev libsqlite3-dev
      qt6-translations-l10n libgtest-dev xvfb xauth imagemagick poppler-utils ccache lld xdotool
      libxlsxwriter-dev pxlib-dev zlib1g-dev libfontconfig-dev "$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
