#!/usr/bin/env bash
# Builds the playground into build/web/, or into the folder given (which it
# empties first): both programs' own sources compiled to WebAssembly with
# Emscripten from the same CMake project, the module that runs them, and the
# page with the shipped examples and the manual page.
# Usage: build-web.sh [SITE_DIR]
# The prover is built beside them, as build/web-wasm/trsprove.js for
# Node.js with its trsprove.wasm; the page does not use it yet. JOBS, when
# set, bounds the compilers run at once.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

bash "$root/scripts/install-deps.sh" --web
# Emscripten's optimizer finds its Node.js modules here on Debian.
export NODE_PATH=/usr/share/nodejs
dir="$root/build/web-wasm"
emcmake cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j"${JOBS:-$(nproc)}" --target stream2trs trs2ari trsprove >/dev/null
site="${1:-$root/build/web}"
rm -rf "$site"
mkdir -p "$site"
cp "$dir"/stream2trs.js "$dir"/stream2trs.wasm "$dir"/trs2ari.js "$dir"/trs2ari.wasm "$site"/
cp "$root"/web/converter.js "$root"/web/streams.js "$root"/web/prefix_worker.js "$root"/web/app.js \
  "$root"/web/outcome.js "$root"/web/share.js "$root"/web/style.css "$site"/
mandoc -Thtml -Ofragment "$root/stream2trs.1" >"$dir/stream2trs.1.html"
node "$root/web/assemble.mjs" "$root/web" "$dir/stream2trs.1.html" "$root/examples" "$site"
node "$root/web/compress.mjs" "$site"
echo "built $site"
