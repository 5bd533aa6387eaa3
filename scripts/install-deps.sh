#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and only those
# that are missing; a second run does nothing and takes well under a second.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkgconf
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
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
# Another apt (an unattended upgrade, a second set-up) may hold the package
# lock: wait for it, up to NORVEK_APT_LOCK_WAIT seconds (default 600),
# rather than fail at once.
# dpkg's lock is waited for by apt itself; the lists' lock of an update is
# not, so the update is tried again while another apt holds it.
wait=${NORVEK_APT_LOCK_WAIT:-600}
lock=(-o "DPkg::Lock::Timeout=$wait")
deadline=$((SECONDS + wait))
told=
until output=$("${sudo[@]}" apt-get "${lock[@]}" update -qq 2>&1); do
  if [[ $output != *"Could not get lock"* ]] || ((SECONDS >= deadline)); then
    printf '%s\n' "$output" >&2
    exit 1
  fi
  [[ -n $told ]] || echo "Another apt holds the package lock; waiting for it (up to $wait s)"
  told=yes
  sleep 2
done
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
