# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the run and test scripts: installs the Debian packages the build
# needs, but only when one of them is missing.

hodgson_packages=(
  cmake ninja-build g++ pkg-config
  libicu-dev
  qt6-base-dev libgl-dev libqt6svg6 qt6-svg-dev qt6-translations-l10n
  libhpdf-dev
  libpoppler-cpp-dev libxml2-dev libfreetype-dev
  libgtest-dev libgmock-dev libbenchmark-dev libfribidi-dev
  libfontconfig-dev nlohmann-json3-dev
  fonts-liberation2 fonts-dejavu-core
  dpkg-dev file
  help2man
  lintian man-db fontconfig appstream
)

# The desktop suite: a display, a window manager, real input events, the
# clipboard and the accessibility bus the suite reads the window through.
hodgson_desktop_packages=(
  xvfb xauth openbox xdotool xclip
  dbus dbus-daemon dbus-x11 at-spi2-core python3 python3-pyatspi
)

# The web edition: Emscripten compiles the libraries to WebAssembly; the
# page's tests drive it in headless Chromium.
hodgson_web_packages=(emscripten cmake ninja-build)
hodgson_web_test_packages=(chromium chromium-driver python3-selenium python3 nodejs poppler-utils)

# Configures a build folder with Ninja; a folder configured earlier with
# another generator is configured anew.
configure_build() {
  local folder=$1
  shift
  if [ -f "$folder/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$folder/CMakeCache.txt"; then
    rm -rf "$folder/CMakeCache.txt" "$folder/CMakeFiles"
  fi
  cmake -S . -B "$folder" -G Ninja "$@"
}

ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# npm, which installs the web tests' axe-core: Debian's package, unless the
# node installed already brings its own npm (a nodejs from outside Debian
# conflicts with Debian's npm).
ensure_npm() {
  [ -x /usr/bin/npm ] || ensure_packages npm
}
