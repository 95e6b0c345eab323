#!/usr/bin/env bash
# Set-up, build, play and test in one place.
#   ./nomvale.sh play [GAME OPTIONS]   build everything and start the game
#   ./nomvale.sh test                  build everything and run every test
#   ./nomvale.sh web [build|bench]     build the web page into build-web/site and serve it
#                                      (build: only build; bench: measure its frames and download)
#   ./nomvale.sh levels                build, then measure the level table into docs/levels/
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config libcli11-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsqlite3-dev
  libpng-dev libjpeg-dev libfreetype-dev libvorbis-dev libogg-dev fonts-dejavu-core
  xfonts-base)
# The tests and the benchmarks (the game builds without them), and what checks
# the installed menu entry and AppStream metadata.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  desktop-file-utils appstream xvfb)

# The web page: emscripten, a header-only picture and sound decoder, and
# pngquant to compress the pictures; Node.js packs and serves it. Its tests
# drive Debian's Chromium.
WEB_PACKAGES=(emscripten libstb-dev pngquant)
WEB_TEST_PACKAGES=(chromium)

install_packages() {  # install_packages [PACKAGE...] (default: the desktop's)
  local missing=()
  [ $# -eq 0 ] && set -- "${PACKAGES[@]}"
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs() { nproc 2>/dev/null || echo 2; }

# Node.js and npm come with emscripten's dependencies or were there already
# (a newer Node.js from elsewhere is left alone).
need_command() {  # need_command COMMAND PACKAGE
  command -v "$1" >/dev/null 2>&1 || install_packages "$2"
}

# The page needs the desktop build's content generator, then emscripten.
build_web() {  # build_web [cmake options...]
  install_packages "${PACKAGES[@]}" "${WEB_PACKAGES[@]}"
  need_command node nodejs
  [ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(jobs)" --target content
  # emcc's optimizer needs Debian's Node.js modules.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  emcmake cmake -S web -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DNOMVALE_CONTENT_DIR="$PWD/build/content" "$@" >/dev/null
  cmake --build build-web -j "$(jobs)"
}

# playwright-core at the version of web/package-lock.json; it drives Debian's
# Chromium and downloads no browser of its own.
web_test_setup() {
  install_packages "${WEB_TEST_PACKAGES[@]}"
  need_command npm npm
  (cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
}

# One browser test file at a time where Node.js can be told so (each starts Chromium).
web_tests() {
  local flags=()
  node --test-concurrency=1 -e 0 >/dev/null 2>&1 && flags=(--test-concurrency=1)
  (cd web && node --test "${flags[@]}" tests/)
}

# The game as `cmake --install` puts it, staged in a temporary folder: its menu
# entry and AppStream metadata validate, and its binary starts from there and
# finds the installed content.
check_install() {  # check_install BUILD_DIR
  local stage prefix
  stage=$(mktemp -d "${TMPDIR:-/tmp}/nomvale-install.XXXXXX")
  DESTDIR="$stage" cmake --install "$1" >/dev/null
  prefix="$stage$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$1/CMakeCache.txt")"
  desktop-file-validate "$prefix"/share/applications/*.desktop
  appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml
  if command -v groff >/dev/null; then groff -man -ww -z "$prefix"/share/man/man6/nomvale.6; fi
  local answers
  answers=$(printf 'level 1\nstep 1\nquit\n' |
    "$prefix/bin/nomvale" --headless --verbose --data-dir "$stage/data" 2>"$stage/log")
  if ! grep -qF "content from $prefix/share/nomvale/content" "$stage/log" || grep -q "missing" "$stage/log" ||
     [ "$(grep -c '"ok":true' <<<"$answers")" -ne 2 ]; then
    echo "the installed game did not start with its content:" >&2
    cat "$stage/log" >&2
    echo "$answers" >&2
    rm -rf "$stage"
    return 1
  fi
  rm -rf "$stage"
  echo "installed files validate; the installed game starts and finds its content"
}

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$(jobs)"
}

cmd=${1:-play}
[ $# -gt 0 ] && shift
case "$cmd" in
  play)
    install_packages
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    exec ./build/nomvale "$@"
    ;;
  test)
    install_packages "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOMVALE_WERROR=ON -DNOMVALE_TESTS=ON -DNOMVALE_BENCH=ON
    ctest --test-dir build --output-on-failure -j "$(jobs)"
    check_install build
    # The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DNOMVALE_WERROR=ON -DNOMVALE_SANITIZE=ON -DNOMVALE_TESTS=ON -DNOMVALE_BENCH=OFF \
      -DNOMVALE_CONTENT_FROM="$PWD/build/content"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan-suppressions.txt" \
      ctest --test-dir build-sanitize --output-on-failure -j "$(jobs)"
    # The web page in Chromium, on a phone-sized page with touch.
    build_web -DNOMVALE_WERROR=ON
    web_test_setup
    web_tests
    ;;
  web)
    sub=${1:-serve}
    case "$sub" in
      build) build_web ;;
      serve)
        build_web
        exec node web/serve.mjs build-web/site
        ;;
      bench)
        build_web
        web_test_setup
        (cd web && node bench/frames.mjs && node bench/download.mjs)
        ;;
      *)
        echo "usage: $0 web [build|bench]" >&2
        exit 2
        ;;
    esac
    ;;
  levels)
    # The level table as a person plays it: the per-level table, its plot and its CSV.
    install_packages
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ./build/nomvale-lab --player human --runs 200 --seed 1 --quiet --stalls build/lab-stalls \
      --table-csv docs/levels/levels.csv --plot docs/levels/levels.png "$@" > docs/levels/levels.txt
    echo "docs/levels/levels.txt, levels.csv and levels.png written"
    ;;
  *)
    echo "usage: $0 play [GAME OPTIONS] | test | web [build|bench] | levels" >&2
    exit 2
    ;;
esac
