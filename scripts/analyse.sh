#!/usr/bin/env bash
# Static analysis of the programs' own code (platform/, canteen/, school/) with
# cppcheck (circo/ too): warnings, style and performance. Any finding fails. What is not
# reported, and why, is in scripts/cppcheck.supp; a finding that is noise at one
# place only is suppressed there by a commented "// cppcheck-suppress ID".
set -euo pipefail
cd "$(dirname "$0")/.."
# Our own headers are read (-I); Qt's are not, the qt library file of cppcheck
# standing in for them (its macros, its containers, which calls return errors).
cppcheck --quiet --error-exitcode=1 -j"${JOBS:-$(nproc)}" \
  --enable=warning,style,performance --std=c++20 --library=qt --inline-suppr \
  -I platform -I canteen -I school -I circo \
  --suppress=missingIncludeSystem --suppressions-list=scripts/cppcheck.supp \
  --template='{file}:{line}: {severity}/{id}: {message}' \
  platform canteen school circo
echo "analysis: no finding"
