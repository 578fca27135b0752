#!/usr/bin/env bash
# Set-up, build and run on Debian 12:  ./build.sh run      opens the window;
#                                      ./build.sh test     runs every test;
#                                      ./build.sh windows  cross-builds build-windows
#                                                          and tests it under Wine.
# Installs the Debian packages that are missing (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-run}

# shellcheck source=packages.sh
source ./packages.sh
packages=("${linux_packages[@]}")
# The Windows build and its tests under Wine.
[ "$mode" != run ] && packages+=("${windows_packages[@]}")
# Japanese input through a real input method on the X server.
[ "$mode" = test ] && packages+=("${input_method_packages[@]}")

configure_build() {  # dir, extra cmake arguments...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

install_missing "${packages[@]}"
case "$mode" in
  run)
    configure_build build -DCMAKE_BUILD_TYPE=Release
    # A first run has designs to look at; a data file already there is the user's.
    if [ ! -e build/ZORE.txt ] && [ ! -L build/ZORE.txt ]; then
      cp examples/ZORE.txt build/ZORE.txt
      echo "build/ZORE.txt: the example designs of examples/ZORE.txt copied there"
    fi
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
    tests/core/mechfile/fuzz/run_fuzz.sh build-fuzz 60
    # The real window on a real X server.
    unset QT_QPA_PLATFORM
    tests/views/qt/xvfb_smoke.sh build/MechTalvrin
    # Hiragana in the name box with Mozc under Fcitx 5 and under IBus.
    tests/views/qt/ime_check.sh build/MechTalvrin fcitx
    tests/views/qt/ime_check.sh build/MechTalvrin ibus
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
