#!/usr/bin/env bash
# Builds the release program and prints how it compares with cat (and with
# wc -l on one very long line): instructions, median wall time, peak
# resident set; then the peak resident set of trs2ari on large systems of
# several shapes, and its work on hostile names against ordinary ones;
# then the prover's table on its corpora and the examples; then how
# welldefined decides the project's specifications and generated ones, with
# the work of its analysis.
# Installs valgrind and time when they are missing.
# Usage: bench/run.sh [--quick]   (--quick: few runs, targets not judged)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

bash "$root/scripts/install-deps.sh" --bench
dir="$root/build/bench"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" --target stream2trs trs2ari trsprove welldefined >/dev/null
cc -O2 -Wall -Wextra -o "$dir/runner" "$root/bench/runner.c"
python3 "$root/bench/bench.py" "$@" "$dir/stream2trs" "$dir/runner" "$dir/inputs"
python3 "$root/bench/trs2ari_memory.py" "$@" "$dir/trs2ari" "$dir/inputs"
python3 "$root/bench/prover_table.py" "$@" "$dir/trsprove" "$dir/stream2trs" "$root/examples" \
  "$root/tests/prover/corpus/streams" "$root/tests/prover/corpus/tpdb"
python3 "$root/bench/welldefined_table.py" "$@" "$dir/welldefined" "$root/examples" \
  "$root/tests/prover/streams_by_hand" "$root/tests/welldefined/known_streams" "$root/tests/cases" \
  "$root/tests/explain"
