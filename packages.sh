# The Debian packages that the builds and their tests need, each named once,
# and their installation. Sourced by build.sh and
# tests/windows/run_windows_tests.sh.

# The window tests on an X server, on Linux and under Wine.
x_packages=(xvfb xdotool x11-utils imagemagick fonts-ipafont-gothic locales)
# The Linux build and its tests.
linux_packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev nettle-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev clang libclang-rt-14-dev poppler-utils librsvg2-bin "${x_packages[@]}")
# The name box's hiragana through Fcitx 5 and IBus with Mozc (tests/views/qt/ime_check.sh).
input_method_packages=(fcitx5 fcitx5-mozc fcitx5-frontend-qt6 ibus ibus-mozc dbus-daemon dbus-bin)
# The Windows build and its tests under Wine.
windows_packages=(g++-mingw-w64-x86-64-posix wine64 googletest "${x_packages[@]}")

# Installs those of the named packages that are missing (as root, or
# through sudo).
install_missing() {  # package...
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}
