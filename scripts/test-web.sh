#!/usr/bin/env bash
# Builds the playground and tests it: the WebAssembly converters against the
# native programs of NATIVE_DIR (build/test unless given) on every case and
# example, the page's rewriter against the mathematics of the examples, and
# the page itself in a headless Chromium, which leaves a screenshot in
# build/web-test/playground.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
native="${1:-$root/build/test}"

bash "$root/scripts/install-deps.sh" --web --browser
bash "$root/scripts/build-web.sh"
node "$root/tests/web/converter_check.mjs" "$root/build/web" "$root/tests/cases" "$root/examples" \
  "$native/stream2trs" "$native/trs2ari"
node "$root/tests/web/streams_check.mjs" "$root/build/web" "$root/tests/cases" "$root/examples"
# The browser is Debian's Chromium: the test packages must not fetch their own.
(cd "$root/tests/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
node "$root/tests/web/browser_check.mjs" "$root/build/web" "$root/examples" "$root/tests/cases" \
  "$root/build/web-test" "$native/trs2ari"
