#!/usr/bin/env bash
# Set-up, build, play and test in one place.
#   ./nomvale.sh play [GAME OPTIONS]   build everything and start the game
#   ./nomvale.sh test                  build everything and run every test
#   ./nomvale.sh levels                build, then measure the level table into docs/levels/
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsqlite3-dev
  libpng-dev libjpeg-dev libfreetype-dev libvorbis-dev libogg-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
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
    install_packages
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOMVALE_WERROR=ON
    ctest --test-dir build --output-on-failure -j "$(jobs)"
    # The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DNOMVALE_WERROR=ON -DNOMVALE_SANITIZE=ON -DNOMVALE_BENCH=OFF \
      -DNOMVALE_CONTENT_FROM="$PWD/build/content"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-sanitize --output-on-failure -j "$(jobs)"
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
    echo "usage: $0 play [GAME OPTIONS] | test | levels" >&2
    exit 2
    ;;
esac
