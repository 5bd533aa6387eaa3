#!/usr/bin/env bash
# The calculator as a browser page: installs what is missing, builds the page
# (CMake preset `web`, emscripten) into build/web/site/ and serves it on
# http://127.0.0.1:8080/ until Ctrl+C, each file precompressed where the
# browser accepts it (scripts/serve_site.py).
#
#   scripts/web.sh [--port N]   build and serve
#   scripts/web.sh --test       build, then run the web preset's tests: the
#                               core under Node and the page in headless
#                               Chromium against the native program
#   scripts/web.sh --measure    build, then print the page's figures
#   scripts/web.sh --screenshot build, then take docs/screenshots/web.png
set -euo pipefail
cd "$(dirname "$0")/.."

mode=serve
port=8080
while (($#)); do
  case $1 in
    --test) mode=test ;;
    --measure) mode=measure ;;
    --screenshot) mode=screenshot ;;
    --port)
      port=${2:?--port needs a number}
      shift
      ;;
    *)
      echo "usage: $0 [--port N | --test | --measure | --screenshot]" >&2
      exit 2
      ;;
  esac
  shift
done

extras=(web python3)
[[ $mode == serve ]] || extras+=(chromium)
bash scripts/install-deps.sh "${extras[@]}"
# Node and npm may come from elsewhere than Debian; Debian's only where
# there are none.
command -v node >/dev/null && command -v npm >/dev/null || bash scripts/install-deps.sh nodejs npm

# NORVEK_WEB_PRESET names another web preset (default: web; CI: ci-web),
# NORVEK_PRESET the native one whose program the tests compare with
# (default: default; CI: ci-release, built already).
web=${NORVEK_WEB_PRESET:-web}
native=${NORVEK_PRESET:-default}
cmake --preset "$web" -DNORVEK_NATIVE_PROGRAM="$PWD/build/$native/src/app/norvek" >/dev/null
cmake --build --preset "$web"

if [[ $mode == serve ]]; then
  echo "Serving the page on http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec python3 scripts/serve_site.py --port "$port" "build/$web/site"
fi

# The tests compare with the native program, and drive Chromium through the
# exact playwright-core of the lockfile (npm ci never rewrites it).
bash scripts/install-deps.sh
cmake --preset "$native" >/dev/null
cmake --build --preset "$native" --target norvek
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

case $mode in
  test) exec bash scripts/ctest.sh "$web" ;;
  measure) exec env NORVEK_SITE="build/$web/site" node tests/web/measure.mjs ;;
  screenshot)
    exec env NORVEK_SITE="build/$web/site" node tests/web/screenshot.mjs docs/screenshots/web.png
    ;;
esac
