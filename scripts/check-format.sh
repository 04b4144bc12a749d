#!/usr/bin/env bash
# Formatting: every C++ file changed since the format base is as clang-format 14
# writes it with the project's .clang-format. The base is the commit named in
# .format-base (the commit that formatted the whole tree; its hash is also in
# .git-blame-ignore-revs); FORMAT_BASE in the environment overrides it. Without
# a base the check is skipped. Files changed in the working tree count too.
set -euo pipefail
cd "$(dirname "$0")/.."

base=${FORMAT_BASE:-}
if [ -z "$base" ] && [ -f .format-base ]; then
  base=$(grep -v '^[[:space:]]*#' .format-base | tr -d '[:space:]' | head -c 64)
fi
if [ -z "$base" ]; then
  echo "format check skipped: no .format-base (the commit the whole tree was formatted in)"
  exit 0
fi
if ! git rev-parse -q --verify "$base^{commit}" >/dev/null; then
  echo "format check: the base $base is not a commit of this clone" >&2
  exit 1
fi

formatter=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$formatter" ] || ! "$formatter" --version | grep -q 'version 14\.'; then
  echo "format check: clang-format 14 is needed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

# Added, copied, modified or renamed since the base, and new files not yet committed.
mapfile -t files < <({
  git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h'
  git ls-files --others --exclude-standard -- '*.cpp' '*.h'
} | sort -u)
if [ ${#files[@]} -eq 0 ]; then
  echo "format check: no C++ file changed since $(git rev-parse --short "$base")"
  exit 0
fi
echo "format check: ${#files[@]} C++ files changed since $(git rev-parse --short "$base")"
"$formatter" --style=file --dry-run -Werror "${files[@]}"
