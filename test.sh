#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless:
# the GoogleTest suites, then the Debian package's check (tools/package-check.sh),
# then the link and parser suites under ThreadSanitizer,
# the whole suite under AddressSanitizer + UndefinedBehaviorSanitizer, and the
# fuzz targets for a bounded time. `./test.sh --quick` runs only the first step.
set -euo pipefail
cd "$(dirname "$0")"
export QT_QPA_PLATFORM=offscreen
JOBS=$(nproc)
FUZZ_SECONDS=${XBAR_FUZZ_SECONDS:-60}

# Where the time goes, in every log: each step's wall time, and the total at the end.
START=$SECONDS
STEP_NAME=""
STEP_START=$SECONDS
TIMES=()
end_step() {
  if [ -n "$STEP_NAME" ]; then
    local took=$((SECONDS - STEP_START))
    TIMES+=("$(printf '%5d s  %s' "$took" "$STEP_NAME")")
    printf -- '--- %s: %d s\n' "$STEP_NAME" "$took"
  fi
}
step() {
  end_step
  STEP_NAME="$*"
  STEP_START=$SECONDS
  printf '\n=== %s ===\n' "$*"
}
summary() {
  end_step
  STEP_NAME=""
  echo
  echo "Time by step:"
  printf '%s\n' "${TIMES[@]}"
  printf '%5d s  total\n' "$((SECONDS - START))"
}
trap 'rc=$?; if [ $rc -ne 0 ]; then summary; fi' EXIT

step "packages (tools/install-deps.sh)"
tools/install-deps.sh

# Totals of every ctest run, for the closing line.
TOTAL_RUN=0
TOTAL_FAILED=0
run_ctest() {
  local log
  log=$(mktemp)
  local rc=0
  ctest "$@" 2>&1 | tee "$log" || rc=$?
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
  rm -f "$log"
  if [ -n "$line" ]; then
    TOTAL_FAILED=$((TOTAL_FAILED + $(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")))
    TOTAL_RUN=$((TOTAL_RUN + $(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")))
  fi
  return $rc
}

step "build (RelWithDebInfo)"
[ -f build/build.ninja ] || cmake --preset default >/dev/null
cmake --build --preset default -- -j"$JOBS"
step "tests (RelWithDebInfo)"
run_ctest --test-dir build --output-on-failure -j"$JOBS"

if [ "${1:-}" = "--quick" ]; then
  summary
  trap - EXIT
  echo "tests: $((TOTAL_RUN - TOTAL_FAILED)) passed, $TOTAL_FAILED failed"
  exit 0
fi

step "Debian package: build, contents, and the extracted programs in a scratch root"
# Packaged from the build above: the programs just tested, stripped.
tools/package-check.sh "$(tools/package.sh build | tail -n 1)"

step "link and parser tests under ThreadSanitizer"
[ -f build-tsan/build.ninja ] || cmake --preset tsan >/dev/null
cmake --build --preset tsan --target link_tests core_logic_test protocol_link_test -- -j"$JOBS"
for t in link_tests core_logic_test protocol_link_test; do
  echo "--- $t"
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" build-tsan/tests/$t --gtest_brief=1
done

step "whole suite under AddressSanitizer + UndefinedBehaviorSanitizer"
[ -f build-asan/build.ninja ] || cmake --preset asan >/dev/null
# The test programs and what they start (the simulator, the password tool, the
# layouts); not the console's own program or the packaging.
cmake --build --preset asan --target xbar_all_tests -- -j"$JOBS"
ASAN_OPTIONS="detect_leaks=0" UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1" \
  run_ctest --test-dir build-asan --output-on-failure -j"$JOBS"

step "fuzz targets, ${FUZZ_SECONDS}s each"
[ -f build-fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target xbar_fuzz_targets -- -j"$JOBS"
for f in build-fuzz/fuzz/*_fuzz; do
  [ -x "$f" ] || continue
  corpus="build-fuzz/corpus/$(basename "$f")"
  mkdir -p "$corpus"
  echo "--- $(basename "$f")"
  "$f" -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=2048 -print_final_stats=1 "$corpus" 2>&1 | tail -n 4
done

summary
trap - EXIT
echo
echo "All checks passed."
echo "tests: $((TOTAL_RUN - TOTAL_FAILED)) passed, $TOTAL_FAILED failed"
