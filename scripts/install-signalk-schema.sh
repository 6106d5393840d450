#!/usr/bin/env bash
# Installs the Signal K project's schema (npm @signalk/signalk-schema), which the
# tests check orika's Signal K stream against, into a folder outside the source
# tree: $1, by default ~/.cache/orika/signalk-schema. Without npm, as root it
# installs Debian's; otherwise it names what is missing. Prints the folder.
set -euo pipefail
VERSION=1.8.2
dir="${1:-${XDG_CACHE_HOME:-$HOME/.cache}/orika/signalk-schema}"
if [ -f "$dir/node_modules/@signalk/signalk-schema/package.json" ] &&
   grep -q "\"version\": \"$VERSION\"" "$dir/node_modules/@signalk/signalk-schema/package.json"; then
  echo "$dir"
  exit 0
fi
if ! command -v npm >/dev/null; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "the Signal K schema needs npm: sudo apt-get install npm" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update -q >&2
  apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends npm >&2
fi
mkdir -p "$dir"
npm install --prefix "$dir" --no-audit --no-fund --no-save --loglevel=error "@signalk/signalk-schema@$VERSION" >&2
echo "$dir"
