#!/usr/bin/env bash
# Builds the playground into build/web/, or into the folder given (which it
# empties first): both programs' own sources compiled to WebAssembly with
# Emscripten from the same CMake project, the module that runs them, and the
# page with the shipped examples and the manual page.
# Usage: build-web.sh [SITE_DIR]
# The prover is built twice from the same objects: as build/web-wasm/trsprove.js
# for Node.js, which the tests hold to the native program, and as an ES module
# for the page's worker; both load the same trsprove.wasm, which the site
# carries. JOBS, when set, bounds the compilers run at once.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

bash "$root/scripts/install-deps.sh" --web
# Emscripten's optimizer finds its Node.js modules here on Debian.
export NODE_PATH=/usr/share/nodejs
dir="$root/build/web-wasm"
emcmake cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j"${JOBS:-$(nproc)}" --target stream2trs trs2ari trsprove trsprove_web >/dev/null
site="${1:-$root/build/web}"
rm -rf "$site"
mkdir -p "$site"
cp "$dir"/stream2trs.js "$dir"/stream2trs.wasm "$dir"/trs2ari.js "$dir"/trs2ari.wasm "$site"/
# Both links of the prover must have made one module, or the page would run
# another program than the one tested.
cmp -s "$dir"/trsprove.wasm "$dir"/trsprove_web.wasm ||
  { echo "build-web.sh: the page's trsprove.wasm differs from the tested one" >&2; exit 1; }
cp "$dir"/trsprove_web.js "$site"/trsprove.js
cp "$dir"/trsprove.wasm "$site"/trsprove.wasm
cp "$root"/web/converter.js "$root"/web/wasm_run.js "$root"/web/streams.js "$root"/web/prefix_worker.js \
  "$root"/web/prover.js "$root"/web/prove_worker.js "$root"/web/verdict.js "$root"/web/app.js \
  "$root"/web/outcome.js "$root"/web/share.js "$root"/web/style.css "$site"/
mandoc -Thtml -Ofragment "$root/stream2trs.1" >"$dir/stream2trs.1.html"
node "$root/web/assemble.mjs" "$root/web" "$dir/stream2trs.1.html" "$root/examples" "$site"
node "$root/web/compress.mjs" "$site"
echo "built $site"
