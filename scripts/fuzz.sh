#!/usr/bin/env bash
# Builds a fuzz target with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it from its committed seeds for
# SECONDS (default 60): stream2trs, the whole program (the default),
# trs2ari, its conversion, trsprove, the prover, or productivity, the
# analysis of welldefined. New inputs go to
# build/fuzz/corpus (for trs2ari build/fuzz/corpus-trs2ari, for trsprove
# build/fuzz/corpus-trsprove, for productivity build/fuzz/corpus-productivity),
# and an input the run rejects is saved in build/fuzz/artifacts
# (build/fuzz/artifacts-trs2ari, -trsprove, -productivity). libFuzzer's
# own output goes to build/fuzz/fuzz-PROGRAM.log (follow it with tail -f);
# the script shows how many inputs ran, or on a failure the end of that log.
# Further arguments go to libFuzzer, e.g. -jobs=2 -workers=2.
# Usage: fuzz.sh [stream2trs|trs2ari|trsprove|productivity] [SECONDS] [libFuzzer flags...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=stream2trs
case "${1:-}" in
  stream2trs|trs2ari|trsprove|productivity) program="$1"; shift ;;
esac
seconds="${1:-60}"
shift || true

dir="$root/build/fuzz"
case "$program" in
  stream2trs)
    target=fuzz_program seeds="$root/tests/fuzz/corpus"
    corpus="$dir/corpus" artifacts="$dir/artifacts"
    # Inputs up to 32 KiB hold a full table of 100 lines of 255 bytes.
    max_len=32768
    ;;
  trs2ari)
    target=fuzz_trs2ari seeds="$root/tests/fuzz/corpus_trs2ari"
    corpus="$dir/corpus-trs2ari" artifacts="$dir/artifacts-trs2ari"
    # Room for terms nested past the limit of 1000 levels, and for many rules.
    max_len=65536
    ;;
  trsprove)
    target=fuzz_trsprove seeds="$root/tests/fuzz/corpus_trsprove"
    corpus="$dir/corpus-trsprove" artifacts="$dir/artifacts-trsprove"
    # Small systems: the prover's effort, not the reader, is what counts.
    max_len=512
    ;;
  productivity)
    target=fuzz_productivity seeds="$root/tests/fuzz/corpus_productivity"
    corpus="$dir/corpus-productivity" artifacts="$dir/artifacts-productivity"
    # Choices for a few functions and their terms.
    max_len=256
    ;;
esac

# The log of this run only: a run that fails before the fuzzer starts leaves
# none, so no earlier run's log is read as its own.
log="$dir/fuzz-$program.log"
rm -f "$log"

bash "$root/scripts/install-deps.sh" --fuzz

cmake -S "$root" -B "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DSTREAM2TRS_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" --target "$target"
mkdir -p "$corpus" "$artifacts"

echo "== fuzz $program for $seconds s (libFuzzer's output in ${log#"$root"/}) =="
# libFuzzer writes a log per job (fuzz-N.log) into the current folder: let
# that be the build folder, not wherever the script was started.
cd "$dir"
status=0
"$dir/tests/fuzz/$target" "$corpus" "$seeds" \
  -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$@" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  # The sanitizer's report, the input that failed and where it was saved.
  tail -n 60 "$log" >&2
  echo "fuzz $program: failed with status $status; the whole output is in $log" >&2
  exit "$status"
fi
# A run in one process ends with "Done N runs in S second(s)"; under -fork=N
# the last statistics line (#N: ...) counts the inputs of all the workers;
# under -jobs=N each job writes a log of its own, fuzz-N.log.
runs="$(sed -n 's/^Done \([0-9]*\) runs in .*/\1/p' "$log" | tail -n 1)"
[ -n "$runs" ] || runs="$(sed -n 's/^#\([0-9]*\):\{0,1\}[[:space:]].*/\1/p' "$log" | tail -n 1)"
if [ -n "$runs" ]; then
  echo "fuzz $program: $runs inputs run, nothing found"
else
  echo "fuzz $program: nothing found (each job's output is in $dir/fuzz-N.log)"
fi
