#!/usr/bin/env bash
# Builds the window test programs with AddressSanitizer and UndefinedBehaviorSanitizer in a build
# folder of their own and runs them under ctest. Any report fails the run: ASan stops at its first
# error, and UBSan is made to stop too. Freed memory is filled far enough (max_free_fill_size) that a
# read of a widget already being destroyed meets the fill rather than the old contents.
#
#   ./scripts/sanitize.sh                       every window test program
#   ./scripts/sanitize.sh giftswin_tests ...    only these
#
# ORV_SANITIZE_BUILD_DIR changes the build folder (default build-sanitize/); extra ctest arguments go
# in ORV_CTEST_ARGS (e.g. "-R giftswin"). The packages are those of scripts/packages.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORV_SANITIZE_BUILD_DIR:-$root/build-sanitize}

window_tests=(widgets_tests shell_tests budgetwin_tests budgetmain_tests checklistswin_tests events_tests
              giftswin_tests giftsmain_tests guestswin_tests familyedit_tests importerwin_tests
              invitations_tests paper_tests reports_tests seatingwin_tests stationerydesign_tests)
if (($#)); then
  window_tests=("$@")
fi

flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
      "${launcher[@]}" >/dev/null

targets=()
for target in "${window_tests[@]}"; do
  targets+=(--target "$target")
done
cmake --build "$build" --parallel "${ORV_JOBS:-$(nproc)}" "${targets[@]}"

regex="^($(IFS='|'; echo "${window_tests[*]}"))\$"
cd "$build"
ASAN_OPTIONS=max_free_fill_size=4096 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure --parallel "${ORV_JOBS:-$(nproc)}" -R "$regex" ${ORV_CTEST_ARGS:-}
