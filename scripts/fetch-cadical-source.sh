#!/usr/bin/env bash
# Unpacks Debian's source package of CaDiCaL, the version that the installed
# libcadical-dev is built from, into build/deps/cadical/, where the
# WebAssembly build compiles it, so that the prover solves with the same
# solver in the page as on the command line. apt reads a source list, lists
# and a cache of this script's own, so the machine's apt sources stay as
# they are. Nothing is fetched when that version is already unpacked.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

version="$(dpkg-query -W -f='${source:Version}' libcadical-dev)"
deps="$root/build/deps"
source_dir="$deps/cadical"
stamp="$deps/cadical.version"
if [ -f "$source_dir/src/cadical.hpp" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$version" ]; then
  exit 0
fi

echo "fetching the source of cadical $version"
work="$deps/cadical-download"
rm -rf "$work"
mkdir -p "$work/lists/partial" "$work/cache/archives/partial"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
  >"$work/sources.list"
apt_options=(-q -o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=-
  -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache")
# As root apt hands downloads to its own unprivileged user, which may not
# reach a folder under the work tree; the files it fetches are checked
# against the signed index either way.
[ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" update </dev/null
(cd "$work" && apt-get "${apt_options[@]}" source --download-only "cadical=$version" </dev/null)
# apt has checked every file against the signed index; dpkg-source would
# only warn that it has no key for the uploader's signature.
dpkg-source --no-check -x "$work"/cadical_*.dsc "$work/source" </dev/null
rm -rf "$source_dir"
mv "$work/source" "$source_dir"
echo "$version" >"$stamp"
rm -rf "$work"
