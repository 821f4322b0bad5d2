#!/usr/bin/env bash
# Builds the playground and tests it: the WebAssembly converters against the
# native programs of NATIVE_DIR (build/test unless given; built in
# build/web-native when it holds none) on every case and
# example, the WebAssembly prover against the native one on the examples and
# a sample of its corpora, the page's rewriter against the mathematics of
# the examples, its words for each outcome and its share links, the file
# server on a site of its own, and the page itself in a headless Chromium,
# which leaves a screenshot in build/web-test/playground.png. JOBS, when
# set, bounds the compilers run at once.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh" --web --browser
native="${1:-$root/build/test}"
if [ $# -eq 0 ] && { [ ! -x "$native/stream2trs" ] || [ ! -x "$native/trs2ari" ] ||
                     [ ! -x "$native/trsprove" ]; }; then
  # Run on its own, it builds the native programs it compares with.
  native="$root/build/web-native"
  cmake -S "$root" -B "$native" -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$native" -j"${JOBS:-$(nproc)}" --target stream2trs trs2ari trsprove >/dev/null
fi
bash "$root/scripts/build-web.sh"
node "$root/tests/web/converter_check.mjs" "$root/build/web" "$root/tests/cases" "$root/examples" \
  "$native/stream2trs" "$native/trs2ari" "$root/tests/trs2ari/cases"
node "$root/tests/web/trsprove_check.mjs" "$root/build/web-wasm/trsprove.js" "$native/trsprove" \
  "$root/examples" "$root/tests/prover/corpus/streams" "$root/tests/prover/corpus/tpdb"
node "$root/tests/web/page_prover_check.mjs" "$root/build/web" "$native/trsprove" "$root/examples"
node "$root/tests/web/streams_check.mjs" "$root/build/web" "$root/tests/cases" "$root/examples"
node "$root/tests/web/page_words_check.mjs" "$root/build/web"
node "$root/tests/web/verdict_check.mjs" "$root/build/web"
node "$root/tests/web/server_check.mjs"
# The browser is Debian's Chromium: the test packages must not fetch their own.
(cd "$root/tests/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
node "$root/tests/web/browser_check.mjs" "$root/build/web" "$root/examples" "$root/tests/cases" \
  "$root/build/web-test" "$native/trs2ari" "$native/trsprove" "$native/stream2trs" \
  "$root/tests/prover/streams_by_hand" -- "$root/tests/prover/corpus/streams" "$root/tests/prover/corpus/tpdb"
