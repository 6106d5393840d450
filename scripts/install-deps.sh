#!/usr/bin/env bash
# Installs the Debian packages orika needs: "build" for the program, "test" for
# the test suite as well. As root it runs apt-get; otherwise it names what is missing.
set -euo pipefail

BUILD_PACKAGES=(g++ cmake make pkg-config libsdl2-dev libx11-dev libpng-dev zlib1g-dev libexpat1-dev unifont libwebsockets-dev nlohmann-json3-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev socat xvfb gpsd gpsd-clients python3-ais gpsbabel libxml2-utils python3-nmea2 python3-ephem python3-shapely gdal-bin python3 python3-gdal time gmt gmt-gshhg-full clang libclang-rt-14-dev xdg-user-dirs chromium chromium-driver python3-selenium python3-websocket python3-pil)

case "${1:-build}" in
  build) wanted=("${BUILD_PACKAGES[@]}") ;;
  test) wanted=("${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "usage: $0 [build|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# The tests also run the Signal K project's NMEA 0183 parser, which their set-up
# installs with npm: Debian's Node.js and npm, unless a Node.js with its own npm
# (which Debian's npm package would conflict with) is there already.
if [ "${1:-build}" = test ] && ! command -v npm >/dev/null; then
  missing+=(nodejs npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "orika needs these Debian packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get -o DPkg::Lock::Timeout=600 update -q
apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
