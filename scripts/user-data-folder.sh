#!/usr/bin/env bash
# Prints the user's own orika data folder, $XDG_DATA_HOME/orika (by default
# ~/.local/share/orika), and makes it on the first run with the empty folders
# orika writes into: ADDIT (your chart additions), GPSLG (track logs), ROUTE.
# Folders and files already there are left as they are.
set -euo pipefail
base="${XDG_DATA_HOME:-}"
# A relative XDG_DATA_HOME is to be ignored, as the XDG base directory rules say.
if [[ "$base" != /* ]]; then
  if [[ -z "${HOME:-}" ]]; then
    echo "user-data-folder.sh: HOME is not set, so there is no place for your data" >&2
    exit 1
  fi
  base="$HOME/.local/share"
fi
folder="$base/orika"
mkdir -p "$folder/ADDIT" "$folder/GPSLG" "$folder/ROUTE"
printf '%s\n' "$folder"
