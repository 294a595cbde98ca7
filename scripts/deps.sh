# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the run and test scripts: installs the Debian packages the build
# needs, but only when one of them is missing.

hodgson_packages=(
  cmake make g++ pkg-config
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
