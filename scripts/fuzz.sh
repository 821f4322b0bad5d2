#!/usr/bin/env bash
# Builds the fuzz target with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it from the committed seeds for
# SECONDS (default 60). New inputs go to build/fuzz/corpus, and an input the
# run rejects is saved in build/fuzz/artifacts. Further arguments go to
# libFuzzer, e.g. -jobs=2 -workers=2.
# Usage: fuzz.sh [SECONDS] [libFuzzer flags...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true

bash "$root/scripts/install-deps.sh" --fuzz

dir="$root/build/fuzz"
cmake -S "$root" -B "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DSTREAM2TRS_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" --target fuzz_program
mkdir -p "$dir/corpus" "$dir/artifacts"

echo "== fuzz for $seconds s =="
# Inputs up to 32 KiB hold a full table of 100 lines of 255 bytes.
"$dir/tests/fuzz/fuzz_program" "$dir/corpus" "$root/tests/fuzz/corpus" \
  -max_total_time="$seconds" -max_len=32768 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$dir/artifacts/" "$@"
