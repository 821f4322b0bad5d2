#!/usr/bin/env bash
# Installs what is missing, then builds stream2trs twice, plainly and with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test in
# both builds, then builds the playground and tests it (its converters
# against the native programs, its page in a headless Chromium), then fuzzes
# the whole of stream2trs, trs2ari's conversion and the prover for a minute
# each. Under
# CI=true a test that did not run (skipped) fails the run; with
# STREAM2TRS_WERROR=ON a compiler warning fails the build.
#
# The last line says what passed ("all passed: build/test 403 tests, ...")
# or which step failed ("FAILED: build/sanitize ctest (status 8): ..."), and
# the exit status is the failing step's. The same line is left in
# build/test-summary.txt, from which .ci/run continues it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
summary_file="$root/build/test-summary.txt"

passed=()    # what has passed so far, in order
step=""      # what runs now, named if it fails
failure=""   # what the failing step found, when it knows
step_log=""  # where the step's whole output is kept

# Runs on every exit, a failure under set -e included.
finish() {
  local status=$?
  local line
  if [ "$status" -eq 0 ]; then
    line="all passed: $(join_passed)"
  else
    line="FAILED: ${step:-scripts/test.sh} (status $status)${failure:+: $failure}"
    if [ -n "$step_log" ] && [ -f "$step_log" ]; then
      line+="; its output is in ${step_log#"$root"/}"
    fi
  fi
  mkdir -p "$(dirname "$summary_file")"
  printf '%s\n' "$line" >"$summary_file"
  echo
  echo "$line"
  exit "$status"
}
join_passed() {
  local out="" item
  for item in "${passed[@]}"; do out+="${out:+, }$item"; done
  echo "$out"
}
rm -f "$summary_file"
trap finish EXIT

step="installing what is missing"
bash "$root/scripts/install-deps.sh" --tests --fuzz --web --browser

# From ctest's log: how many tests failed, and the names of the first few.
failed_tests() {
  local counts names
  counts="$(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1 of \2 tests failed/p' "$1" |
            tail -n 1)"
  names="$(sed -n '/^The following tests FAILED:/,$ s/^[[:space:]]*[0-9]* - \(.*\) (.*)$/\1/p' "$1" |
           head -n 5 | awk 'NR > 1 { printf ", " } { printf "%s", $0 }')"
  echo "${counts:-ctest did not finish}${names:+: $names}"
}
# From ctest's log: how many tests did not run (skipped or disabled).
not_run() {
  awk '/^The following tests did not run:/ { listed = 1; next }
       listed && /^[[:space:]]*[0-9]+ - / { count++; next }
       { listed = 0 }
       END { print count + 0 }' "$1"
}

run_suite() {
  local dir="$1"; shift
  local name="${dir#"$root"/}"
  echo "== build $(basename "$dir") =="
  step="$name configure" failure="" step_log=""
  cmake -S "$root" -B "$dir" -DBUILD_TESTING=ON -DSTREAM2TRS_WERROR="${STREAM2TRS_WERROR:-OFF}" \
    "$@" >/dev/null
  step="$name build"
  cmake --build "$dir" -j"$jobs"
  local log="$dir/ctest.log"
  step="$name ctest" step_log="$log"
  local status=0
  (cd "$dir" && ctest -j"$jobs" --output-on-failure --timeout 300) 2>&1 | tee "$log" || status=$?
  if [ "$status" -ne 0 ]; then
    failure="$(failed_tests "$log")"
    return "$status"
  fi
  local skipped
  skipped="$(not_run "$log")"
  if [ "${CI:-}" = "true" ] && grep -q "did not run" "$log"; then
    echo "some tests skipped themselves under CI=true; that counts as a failure" >&2
    failure="$skipped tests did not run, which CI=true does not allow"
    return 1
  fi
  local count
  count="$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)"
  if [ "$skipped" -eq 0 ]; then
    passed+=("$name ${count:-?} tests")
  else
    passed+=("$name ${count:-?} tests ($skipped did not run)")
  fi
}

run_suite "$root/build/test"
run_suite "$root/build/sanitize" -DSTREAM2TRS_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

echo "== playground =="
step="playground" failure="" step_log="$root/build/test/playground.log"
bash "$root/scripts/test-web.sh" "$root/build/test" 2>&1 | tee "$step_log"
# Each check of the playground ends with "NAME: ok" when it passes.
checks="$(grep -cE '^[a-z][a-z ]*: ok( |$)' "$step_log" || true)"
passed+=("playground $checks checks")

# Each fuzz run leaves libFuzzer's output in build/fuzz/fuzz-PROGRAM.log,
# whose "Done N runs" line counts the inputs it ran.
fuzz_runs=""
for program in stream2trs trs2ari trsprove productivity; do
  step="fuzz $program" failure="" step_log="$root/build/fuzz/fuzz-$program.log"
  bash "$root/scripts/fuzz.sh" "$program" 60
  runs="$(sed -n 's/^Done \([0-9]*\) runs in .*/\1/p' "$step_log" | tail -n 1)"
  fuzz_runs+="${fuzz_runs:+, }$program ${runs:-?} inputs"
done
passed+=("fuzz $fuzz_runs")
