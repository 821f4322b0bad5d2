#!/usr/bin/env bash
# Reports the line coverage of src/ that a fuzz corpus reaches: builds the
# fuzz target with clang's source-based coverage, runs every input of the
# given corpus folders once, and prints llvm-cov's report for src/.
# Usage: fuzz-coverage.sh CORPUS_DIR... (default: the committed seeds)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -gt 0 ] || set -- "$root/tests/fuzz/corpus"

bash "$root/scripts/install-deps.sh" --fuzz --coverage

dir="$root/build/fuzz-coverage"
cmake -S "$root" -B "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DSTREAM2TRS_FUZZ=ON -DSTREAM2TRS_COVERAGE=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" --target fuzz_program
rm -f "$dir"/*.profraw
LLVM_PROFILE_FILE="$dir/run-%p.profraw" "$dir/tests/fuzz/fuzz_program" -runs=0 "$@" 2>"$dir/runs.log" ||
  { tail -20 "$dir/runs.log" >&2; exit 1; }
llvm-profdata merge -sparse "$dir"/*.profraw -o "$dir/fuzz.profdata"
# Unit-test files are not in the fuzz target; the program entry is replaced
# by the target's own, so it is left out too.
llvm-cov report "$dir/tests/fuzz/fuzz_program" -instr-profile="$dir/fuzz.profdata" \
  "$root/src" -ignore-filename-regex='(_test\.cc|src/driver/main\.cc)$'
