#!/usr/bin/env bash
# Builds stream2trs and converts one shipped example (the Thue-Morse sequence
# unless another file is named) into its rewriting system.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
example="${1:-$root/examples/thue_morse.spec}"

bash "$root/scripts/install-deps.sh"
# The first build takes a minute or so; say so, away from the output.
echo "building stream2trs in build/run ..." >&2
cmake -S "$root" -B "$root/build/run" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build/run" -j"$(nproc)" >/dev/null
"$root/build/run/stream2trs" < "$example"
