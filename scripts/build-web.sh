#!/usr/bin/env bash
# Builds the programs' own sources to WebAssembly with Emscripten, from the
# same CMake project, and puts the converters into build/web/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

bash "$root/scripts/install-deps.sh" --web
# Emscripten's optimizer finds its Node.js modules here on Debian.
export NODE_PATH=/usr/share/nodejs
dir="$root/build/web-wasm"
emcmake cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" --target stream2trs trs2ari >/dev/null
site="$root/build/web"
mkdir -p "$site"
cp "$dir"/stream2trs.js "$dir"/stream2trs.wasm "$dir"/trs2ari.js "$dir"/trs2ari.wasm "$site"/
cp "$root"/web/converter.js "$site"/
echo "built $site"
