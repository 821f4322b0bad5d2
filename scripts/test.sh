#!/usr/bin/env bash
# Installs what is missing, then builds stream2trs twice, plainly and with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test in
# both builds, then builds the playground and tests it (its converters
# against the native programs, its page in a headless Chromium), then fuzzes
# the whole of stream2trs, trs2ari's conversion and the prover for a minute
# each. Under
# CI=true a test that did not run (skipped) fails the run; with
# STREAM2TRS_WERROR=ON a compiler warning fails the build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

bash "$root/scripts/install-deps.sh" --tests --fuzz --web --browser

run_suite() {
  local dir="$1"; shift
  echo "== build $(basename "$dir") =="
  cmake -S "$root" -B "$dir" -DBUILD_TESTING=ON -DSTREAM2TRS_WERROR="${STREAM2TRS_WERROR:-OFF}" \
    "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  local log="$dir/ctest.log"
  local status=0
  (cd "$dir" && ctest -j"$jobs" --output-on-failure --timeout 300) 2>&1 | tee "$log" || status=$?
  [ "$status" -eq 0 ] || return "$status"
  if [ "${CI:-}" = "true" ] && grep -q "did not run" "$log"; then
    echo "some tests skipped themselves under CI=true; that counts as a failure" >&2
    return 1
  fi
}

run_suite "$root/build/test"
run_suite "$root/build/sanitize" -DSTREAM2TRS_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

echo "== playground =="
bash "$root/scripts/test-web.sh" "$root/build/test"

bash "$root/scripts/fuzz.sh" stream2trs 60
bash "$root/scripts/fuzz.sh" trs2ari 60
bash "$root/scripts/fuzz.sh" trsprove 60
