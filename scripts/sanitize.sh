#!/usr/bin/env bash
# The unit tests and the scenarios once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in their own folder (build-asan/, a Debug build):
# an access out of bounds, a use after free, a leak of our own, an overflow or a
# bad cast fails the test that ran into it. SANITIZE_TESTS=unit runs the unit
# tests alone (for a machine too slow for both).
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
launcher=(); command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Warnings are the normal build's business: the sanitizers' instrumentation
# can make the compiler warn where the normal build does not.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWARNINGS_AS_ERRORS=OFF "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null

here=$PWD
# Leaks that a system library keeps until exit are its own (scripts/sanitize.supp);
# any other leak fails.
export LSAN_OPTIONS="suppressions=$here/scripts/sanitize.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# The test lists are read from the test programs as they are built, under the same options.
cmake --build build-asan -j"${JOBS:-$(nproc)}"
cd build-asan
skip='^$'
[ "${SANITIZE_TESTS:-all}" = unit ] && skip='^scenario\.'
export QT_QPA_PLATFORM=offscreen
# Left to the normal build: the crash test, which kills its child after fixed
# times and needs the child to get far enough between kills.
unsanitized='^CrashSafety\.'
# The last handler's tests throw through Qt's own frames, as a failing window
# handler does; what Qt holds on those frames (a guarded pointer's count, a
# string) is never freed. They run without the leak check.
ctest --output-on-failure -j"${JOBS:-$(nproc)}" -E "^LastHandler\.|$skip|$unsanitized"
ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j"${JOBS:-$(nproc)}" -R '^LastHandler\.'
