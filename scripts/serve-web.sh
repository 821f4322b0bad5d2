#!/usr/bin/env bash
# Builds the playground and serves it on this machine only, at
# http://127.0.0.1:PORT/ (8000 unless given); Ctrl-C stops it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build-web.sh"
exec node "$root/web/serve.mjs" "$root/build/web" "${1:-8000}"
