#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and the tests need and
# the machine lacks. With --web it also unpacks the source of CaDiCaL, the
# one Debian's libcadical-dev is built from, into build/deps/ for the
# WebAssembly prover.
# Usage: install-deps.sh [--tests] [--fuzz] [--coverage] [--bench] [--web] [--browser]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

wanted=()
web=0
need_command() { command -v "$1" >/dev/null 2>&1 || wanted+=("$2"); }
need_package() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed" || wanted+=("$1"); }

need_command g++ g++
need_command cmake cmake
need_command make make
# The prover's SAT solver, a static library and its header.
need_package libcadical-dev
for wanted_for in "$@"; do
  case "$wanted_for" in
    --tests)
      need_package libgtest-dev
      need_command python3 python3
      need_command groff groff-base
      need_command maude maude
      need_command lintian lintian
      ;;
    --fuzz)  # clang with libFuzzer and the sanitizer runtimes
      need_command clang++ clang
      need_package libclang-rt-dev
      ;;
    --bench)
      need_command valgrind valgrind
      need_command python3 python3
      [ -x /usr/bin/time ] || wanted+=(time)
      ;;
    --web)  # Emscripten and the Node.js it runs on; mandoc for the manual page;
            # dpkg-source to unpack CaDiCaL's source package
      need_command emcc emscripten
      need_command node nodejs
      need_command mandoc mandoc
      need_command dpkg-source dpkg-dev
      web=1
      ;;
    --browser)  # the browser test: Chromium, driven through npm's packages
      need_command chromium chromium
      need_command node nodejs
      need_command npm npm
      ;;
    --coverage)
      need_command llvm-profdata llvm
      need_command llvm-cov llvm
      ;;
    *) echo "install-deps.sh: unknown option $wanted_for" >&2; exit 2 ;;
  esac
done

if [ ${#wanted[@]} -gt 0 ]; then
  echo "installing: ${wanted[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q </dev/null
  $sudo apt-get install -y -q --no-install-recommends "${wanted[@]}" </dev/null
fi

if [ "$web" -eq 1 ]; then
  bash "$root/scripts/fetch-cadical-source.sh"
fi
