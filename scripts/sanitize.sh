#!/usr/bin/env bash
# Builds the test programs with AddressSanitizer and UndefinedBehaviorSanitizer in a build folder of
# their own and runs them under ctest. Any report fails the run: ASan stops at its first error,
# UBSan is made to stop too, and LeakSanitizer reports what is still allocated at the end. Freed
# memory is filled far enough (max_free_fill_size) that a read of a widget already being destroyed
# meets the fill rather than the old contents.
#
#   ./scripts/sanitize.sh                       every ctest entry that runs a program of this build
#   ./scripts/sanitize.sh labels_tests ...      only the entries of these programs (or entry names)
#
# The entries come from the test files ctest itself reads, so a new test program is never left out.
# An entry runs here when its command names a file this build makes (a test program, the program
# the kill trial starts, a tool): that is every GoogleTest program, the LibreOffice entries among
# them (labelled office: their program is ours even if the office suite is not). Left out, and named
# as the run starts: the fence, which reads the built libraries rather than running them, and the
# fuzz targets, which clang builds as projects of their own with these sanitizers already and
# every test pass runs.
#
# ORV_SANITIZE_BUILD_DIR changes the build folder (default build-sanitize/), ORV_JOBS the parallel
# jobs (default all cores); extra ctest arguments go in ORV_CTEST_ARGS (e.g. "-LE office").
# The one suppression, a leak inside the print system's own library, is in lsan-suppressions.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORV_SANITIZE_BUILD_DIR:-$root/build-sanitize}
jobs=${ORV_JOBS:-$(nproc)}

flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
      "${launcher[@]}" >/dev/null

# Each entry with the files of this build its command names, "name<TAB>file file ...", read from
# ctest's own test files; a file counts when the build has a step that makes it.
ninja -C "$build" -t targets all | sed 's/: .*//' | sort -u > "$build/sanitize-outputs.txt"
entries=$(find "$build" -name CTestTestfile.cmake -print0 | xargs -0 awk -v build="$build/" '
  NR == FNR { made[$0] = 1; next }
  /^add_test\(/ {
    name = $0; sub(/^add_test\(\[=\[/, "", name); sub(/\]=\].*$/, "", name)
    files = ""; rest = $0
    while (match(rest, /"[^"]*"/)) {
      arg = substr(rest, RSTART + 1, RLENGTH - 2); rest = substr(rest, RSTART + RLENGTH)
      if (index(arg, build) == 1) arg = substr(arg, length(build) + 1)
      if (arg in made) files = files " " arg
    }
    print name "\t" substr(files, 2)
  }' "$build/sanitize-outputs.txt")

chosen=() files=() left_out=()
while IFS=$'\t' read -r name made; do
  if [ -z "$made" ]; then
    left_out+=("$name")
    continue
  fi
  if (($#)); then
    wanted=0
    for arg in "$@"; do
      for file in $name $made; do
        [ "$(basename "$file")" = "$arg" ] && wanted=1
      done
    done
    ((wanted)) || continue
  fi
  chosen+=("$name")
  files+=($made)
done <<< "$entries"
if ((${#chosen[@]} == 0)); then
  echo "sanitize.sh: no test entry runs a program named $*" >&2
  exit 2
fi
((${#left_out[@]} == 0)) || echo "Left out, running no program of this build: ${left_out[*]}"
echo "Under the sanitizers: ${#chosen[@]} entries"

mapfile -t targets < <(printf '%s\n' "${files[@]}" | sort -u)
cmake --build "$build" --parallel "$jobs" --target "${targets[@]}"

regex="^($(IFS='|'; echo "${chosen[*]}"))\$"
cd "$build"
ASAN_OPTIONS=max_free_fill_size=4096 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0 \
  ctest --output-on-failure --parallel "$jobs" -R "$regex" ${ORV_CTEST_ARGS:-}
