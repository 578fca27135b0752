#!/usr/bin/env bash
# Set-up, build and run on Debian 12:  ./build.sh run      opens the window;
#                                      ./build.sh test     runs every test;
#                                      ./build.sh windows  cross-builds build-windows
#                                                          and tests it under Wine.
# Installs the Debian packages that are missing (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-run}

packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev fonts-ipafont-gothic xvfb xdotool x11-utils
  imagemagick clang libclang-rt-14-dev locales poppler-utils)
# The Windows build and its tests under Wine.
[ "$mode" != run ] && packages+=(g++-mingw-w64-x86-64-posix wine64 googletest)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

configure_build() {  # dir, extra cmake arguments...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

install_missing
case "$mode" in
  run)
    configure_build build -DCMAKE_BUILD_TYPE=Release
    exec build/MechTalvrin
    ;;
  test)
    export QT_QPA_PLATFORM=offscreen
    configure_build build -DCMAKE_BUILD_TYPE=Release
    (cd build && ctest --output-on-failure -j "$(nproc)")
    # The same tests once more under the address and undefined-behaviour sanitizers.
    configure_build build-asan -DCMAKE_BUILD_TYPE=Debug -DTALVRIN_SANITIZE=ON -DTALVRIN_BENCH=OFF
    (cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$(nproc)")
    # A bounded fuzzing run of the line reader and record parser.
    tests/fuzz/run_fuzz.sh build-fuzz 60
    # The real window on a real X server.
    unset QT_QPA_PLATFORM
    tests/gui/xvfb_smoke.sh build/MechTalvrin
    # The Windows build, tested under Wine.
    tests/windows/run_windows_tests.sh build
    ;;
  windows)
    tests/windows/run_windows_tests.sh build
    ;;
  *)
    echo "usage: $0 run|test|windows" >&2
    exit 2
    ;;
esac
