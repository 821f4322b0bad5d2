#!/usr/bin/env bash
# Builds the playground and serves it on this machine only, at
# http://127.0.0.1:PORT/ (8000 unless given); Ctrl-C stops it.
# The port is tried first, so that a port in use (or no port at all) fails
# at once, in one line, before anything is built. The site is built beside
# build/web and takes its place only once complete, so that a server still
# running on the old build never finds it gone or half made.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
port="${1:-8000}"
serve="$root/web/serve.mjs"
# The server itself listens on the port, on the page's source folder, and
# lets it go: its own line and status when it cannot. (The server's file is
# not the first argument, which would run it as the command.)
node --input-type=module -e '
  import { pathToFileURL } from "node:url";
  const [port, site, file] = process.argv.slice(1);
  const { serve } = await import(pathToFileURL(file).href);
  try {
    (await serve(site, port)).close();
  } catch (error) {
    console.error(error.message);
    process.exit(error.status ?? 1);
  }' "$port" "$root/web" "$serve"
site="$root/build/web"
new="$root/build/web.new"
old="$root/build/web.old"
# A build that fails leaves nothing beside build/web.
trap 'rm -rf "$new"' EXIT
bash "$root/scripts/build-web.sh" "$new"
rm -rf "$old"
if [ -e "$site" ]; then mv -T "$site" "$old"; fi
mv -T "$new" "$site"
trap - EXIT
rm -rf "$old"
exec node "$serve" "$site" "$port"
