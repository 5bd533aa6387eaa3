#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and only those
# that are missing; a second run does nothing and takes well under a second.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkgconf
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev
  libpng-dev zlib1g-dev
  libeigen3-dev librsvg2-dev fonts-dejavu-core
  librandom123-dev ngspice
  libsdl2-dev xvfb xdotool imagemagick
  console-data
  tmux
  scdoc man-db groff-base dpkg-dev file
)
# Optional extras, installed only when asked for: `install-deps.sh web`
# adds the toolchain of the web preset (emscripten, binaryen's wasm-opt, and
# brotli for the precompressed site).
web_packages=(emscripten binaryen brotli)
# Extra packages a caller asks for, e.g. the tools of the front-end tests.
for extra in "$@"; do
  if [[ "$extra" == web ]]; then packages+=("${web_packages[@]}"); else packages+=("$extra"); fi
done

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
((${#missing[@]} == 0)) && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
((EUID == 0)) || sudo=(sudo)
# console-data asks a keymap question unless the front end is non-interactive.
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
